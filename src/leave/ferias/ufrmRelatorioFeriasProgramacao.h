#pragma once
// "Relatório de Programação de Férias": the bookings whose rest starts within
// a range, for the chosen teams (or everyone), listed plainly or grouped by
// team, branch or month.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRelatorioFeriasProgramacao;

class TfrmRelatorioFeriasProgramacao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioFeriasProgramacao(Sessao& sessao, QWidget* AOwner);

    bool Gerar();
    void AlternaSelecao();            // double click on a team
    void MarcaTodas(bool marcar);     // "Selecionar Todos" / "Remover Seleção"
    const report::Document& documento() const { return doc_; }
    QString nomeRelatorio;            // the report laid out last
    QString parametroEquipes;         // its "Equipes" parameter
    QString parametroPeriodo;         // its "Periodo" parameter

private:
    data::ClientDataSet* cdsEquipe = nullptr;   // the module's (udmRelatoriosFerias)
    ui::DBGrid* dbgEquipe = nullptr;
    QDateEdit* dtpInicio = nullptr;
    QDateEdit* dtpFim = nullptr;
    QCheckBox* ckIgnorarEquipes = nullptr;
    QButtonGroup* rdgAgrupamento = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnRemoverSelecao = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    report::Document doc_;
    bool mostrado_ = false;
    TdmRelatorioFeriasProgramacao* dm_;
};

} // namespace talvane
