#pragma once
// The employee record's "Ocupações" tab: the person's position (the same
// field as the header's drop-down), the functions the person performs in the
// signed-in company with the compatibility of the first two options, the
// person's activities of the selected function, and the commands that add,
// remove and copy them through the dialogs TfrmColaboradorAreaAtividade, TfrmColaboradorAtividade and
// TfrmColaboradorSeleciona (each in the file of its name).
// Installed by the record on itself through its FichaColaborador.
//
// The change of position: while the person holds functions, a new position
// is confirmed twice; No puts the previous one back, Yes saves the person with
// the new position and removes every function and activity of the person in
// one transaction (nothing is left half done when the save is refused or the
// edit cancelled afterwards). A position changed by a raise locks both
// drop-downs (FichaColaborador::bloqueiaCargoComReajuste).

#include <QObject>
#include <QVariant>

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace talvane {

class FichaColaborador;

namespace ui {
class DBGrid;
}

namespace people {

class TdmOcupacaoColaborador;

class AbaOcupacao : public QObject {
    Q_OBJECT
public:
    explicit AbaOcupacao(FichaColaborador& ficha);

    // Loading the tab for the current person: the add command follows the
    // position, the first sub-tab is shown and the functions are read.
    void carrega();
    // Reads the functions of the current person again.
    void AbreFuncoesColaborador();
    // Reads the activities of the selected function again.
    void AbreAtividades();
    // AreaAtividadeID of the selected function of the person; 0 when none.
    int AreaAtividadeIDSelecionada() const;

    void NovaAreaAtividade();
    void ExcluirAreaAtividade();
    void ExportarAreaAtividade();
    void NovoAtividade();
    void ExcluirAtividade();
    void ExcluirTodas();
    // The compatibility report of the person and the selected function.
    void RelatorioCompatibilidade();

private:
    TdmOcupacaoColaborador* const dm;

    QComboBox* dblkTitulo;
    QLabel* lblInfoCargo;
    QTabWidget* pgcOcupacao;
    QWidget* tabAreaAtividade;
    QWidget* tabAtividades;
    ui::DBGrid* grdAreaAtividade;
    ui::DBGrid* grdAtividades;
    QLabel* lblAtividadesPara;
    QLabel* lblTotalAtividades;
    QPlainTextEdit* mmoAtividade;

    QAction* actNovaAreaAtividade;
    QAction* actExcluirAreaAtividade;
    QAction* actExportarAreaAtividade;
    QAction* actNovoAtividade;
    QAction* actExcluirAtividade;
    QAction* actExcluirTodas;

    void criaTela();
    void criaComandos();
    int pessoa() const;
    bool temCargo() const;
    void habilitaFuncoes();
    void habilitaAtividades();
    void mostraAtividade();
    void subAbaMudou(int indice);
    void postaPessoa();

    // The position rule: what the person's position was before this edit.
    void lembraCargo();
    void cargoAlterado();
    void voltaCargo(const QVariant& anterior);

    FichaColaborador& w_;
    int pessoaConhecida_ = 0;
    QVariant cargoConhecido_;
    bool tratandoCargo_ = false;
    bool mudandoSubAba_ = false;
};

// The tab of a record window (nullptr when it has none).
AbaOcupacao* abaOcupacao(QWidget& janela);
AbaOcupacao* instalaOcupacao(FichaColaborador& ficha);

} // namespace people
} // namespace talvane
