#pragma once
// "Relatório de Rotatividade na Empresa": the selection (period, layout,
// branch) and the report itself (TfrmRelatorioRotatividadeColaborador::gera).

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

namespace TfrmRelatorioRotatividadeColaborador {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

// `Lista`: the listing; otherwise grouped by month (which needs the logo).
Resultado gera(Sessao& sessao, QWidget* AOwner, const QDate& DataInicio, const QDate& DataTermino, bool Lista,
               int FilialID);

} // namespace TfrmRelatorioRotatividadeColaborador

class TfrmRelatorioRotatividadeColaboradorSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioRotatividadeColaboradorSeleciona(Sessao& sessao, QWidget* parent = nullptr);

private:
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QRadioButton* rgO[2];          // 'Listagem', 'Agrupado por mês'
    QComboBox* dblkFilial;         // "Todos" (0), the company, its branches
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void btnGerarClick();
    // The last report made (empty when refused).
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

} // namespace talvane
