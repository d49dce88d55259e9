#pragma once
// The employee record's "C.H.A" tab: the person's knowledge ("C -
// Conhecimento", with the specialist knowledge held under the selected item),
// skills ("H - Habilidades") and the attitude texts of the newest behavioural
// analysis ("A - Atitude", never of a director for a user who is not one).
// Items are added in TfrmCHAAddCliente and removed here. Installed by the
// record on itself through its FichaColaborador.

#include <QObject>

class QAction;
class QPlainTextEdit;
class QTabWidget;

namespace talvane {

class FichaColaborador;

namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}

namespace people {

class TdmCHAColaborador;

class AbaCHA : public QObject {
    Q_OBJECT
public:
    explicit AbaCHA(FichaColaborador& ficha);

    // Entering the tab: its first visible sub-tab, loaded; another detail tab
    // (or the list page) when none is visible.
    void AtivaAba();
    // The current sub-tab loaded.
    void pgcCHAChange();
    // The remove commands follow the lists.
    void ControlaBotaoExcluirCHA();

private:
    TdmCHAColaborador* dmCHA;
    data::DataSource* dtsCHAGenerico;
    data::DataSource* dtsCHAEspecialista;

    QTabWidget* pgcCHA;
    QWidget* tabConhecimento;      // "C - Conhecimento"
    QWidget* tabHabilidade;        // "H - Habilidades"
    QWidget* tabAtitude;           // "A - Atitude"
    ui::DBGrid* grdConhecimentoGenerico;
    ui::DBGrid* grdConhecimentoEspecialista;
    ui::DBGrid* grdHabilidade;
    QPlainTextEdit* memAcao;
    QPlainTextEdit* memComunicacao;
    QPlainTextEdit* memEstabilidade;
    QPlainTextEdit* memResponsabilidade;

    QAction* actAdicionarCGenerico;
    QAction* actRemoverConhecimentoGenerico;
    QAction* actAdicionarEspecialista;
    QAction* actRemoverConhecimentoEspecialista;
    QAction* actAdicionarHabilidade;
    QAction* actRemoverHabilidade;

    void criaTela();
    void ligaComandos();
    void AtivaAbaConhecimentos();
    void AtivaAbaHabilidades();
    void AtivaAbaAtitudes();
    void seguirGenerico();
    void outraPessoa();
    void adicionar();
    void removerGenerico();
    void removerEspecialista();
    int pessoa() const;

    FichaColaborador& w_;
    bool carregando_ = false;   // the sub-tab is being loaded: list signals wait
};

// The tab of a record window (nullptr when it has none).
AbaCHA* abaCHA(QWidget& janela);
AbaCHA* instalaCHA(FichaColaborador& ficha);

} // namespace people
} // namespace talvane
