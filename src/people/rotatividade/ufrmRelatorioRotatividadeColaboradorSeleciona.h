#pragma once
// "Relatório de Rotatividade na Empresa": the selection (period, layout,
// branch) and the report itself, made while it is created and released at
// once.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "people/rotatividade/rotatividade.h"

#include <QDate>
#include <QObject>

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioRotatividadeColaborador : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioRotatividadeColaborador(Sessao& sessao, QWidget* AOwner, const QDate& DataInicio, const QDate& DataTermino,
                                         bool Lista, int FilialID);
    QDate vDataInicio, vDataTermino;
    bool vLista = true;
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

class TfrmRelatorioRotatividadeColaboradorSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioRotatividadeColaboradorSeleciona(Sessao& sessao, QWidget* parent = nullptr);
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QRadioButton* rgO[2];          // 'Listagem', 'Agrupado por mês'
    QComboBox* dblkFilial;         // "Todos" (0), the company, its branches
    QPushButton* btnGerar;
    QPushButton* btnFechar;
    void btnGerarClick();
    // The last report made (empty when refused).
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

} // namespace talvane
