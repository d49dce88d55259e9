#pragma once
// "Relatório de Equipe": the choice of teams (all, or the ticked ones) and of
// the closing list of employees without a team; the report itself is
// TfrmRelatorioEquipeRelatorio.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace talvane {

class TfrmRelatorioEquipe : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioEquipe(Sessao& sessao, QWidget* AOwner = nullptr);

private:
    QCheckBox* chkTodasEquipes;        // "Exibir todas equipes"
    QWidget* pnlEquipes;
    QTableWidget* grdEquipes;          // "Selecionado", Nome, "Qtd. Membros"
    QCheckBox* chkSemEquipe;           // "Exibir Colaboradores sem equipe no final do relatório"
    QPushButton* btnGerar;
    QPushButton* btnFechar;

public:
    void GerarRelatorio();
    void AjustaAltura();
    const report::Document& documento() const { return doc_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void abre();
    bool aberto_ = false;
    report::Document doc_;
};

} // namespace talvane
