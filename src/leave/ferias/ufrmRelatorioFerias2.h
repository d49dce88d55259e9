#pragma once
// "Relatório de férias": the planned vacation of each team member, team by
// team ("Todos") or for the team chosen in the grid ("Equipe"), drawn four
// people to a page.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"
#include "leave/ferias/feriasequipe.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioFerias2;

class TfrmRelatorioFerias2 : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioFerias2(Sessao& sessao, QWidget* AOwner);

    bool Gerar();
    // "Filtro:" 0 Todos, 1 Equipe.
    void AplicaFiltro(int opcao);
    const report::Document& documento() const { return doc_; }

private:
    data::ClientDataSet* cdsEquipe = nullptr;   // the module's (udmRelatoriosFerias)
    QButtonGroup* rdgFiltro = nullptr;
    QDateEdit* dtpDe = nullptr;
    QDateEdit* dtpAte = nullptr;
    ui::DBGrid* dbgEquipe = nullptr;
    QLabel* lblTotalEquipes = nullptr;
    QWidget* pnlEquipes = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    leave::DadosFeriasEquipe dados_;
    report::Document doc_;
    bool mostrado_ = false;
    TdmRelatorioFerias2* dm_;
};

} // namespace talvane
