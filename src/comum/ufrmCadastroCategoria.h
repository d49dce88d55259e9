#pragma once
// The company's category register (shared by several subsystems): one table of categories for courses and
// education ("C"), budget expenses ("B") and stock items ("E"), kept one kind
// at a time, and a fourth view in which the company's occurrence types are
// kept instead. The radio group rdgTipo chooses the view; callers that need
// one kind set it before showing the window and disable or hide it:
//
//     TfrmCadastroCategoria frm(sessao, this);
//     frm->mostraVisao(TfrmCadastroCategoria::Budget, TfrmCadastroCategoria::Escolha::Fixa);
//     ui::execModal(&frm);
//
// A category still named by any row (employee courses, budget allocations and
// operations, stock items, education required by career plans, categories
// copied from it) is not deleted. Deleting an occurrence type deletes its
// occurrences, after two confirmations, in one transaction with the type.

#include "core/ui/ufrmBase.h"

#include <QGroupBox>

class QAction;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

// The radio group "Tipo de Categoria": one choice out of four, by index.
class TRadioGroupTipoCategoria : public QGroupBox {
public:
    explicit TRadioGroupTipoCategoria(QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);        // -1 clears the choice
    QStringList items() const;
    QButtonGroup* buttonGroup() const { return grupo_; }

private:
    QButtonGroup* grupo_;
};

class TdmCadastroCategoria;

class TfrmCadastroCategoria : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    enum Visao { CursosFormacao = 0, Budget = 1, Estoque = 2, Ocorrencias = 3 };
    // What the caller leaves of the choice of the view: the user may pick
    // another, sees it fixed, or does not see it.
    enum class Escolha { Livre, Fixa, Oculta };

    explicit TfrmCadastroCategoria(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmCadastroCategoria() override;

    // Shows `visao` as a choice in rdgTipo would, the choice left as `escolha` says.
    void mostraVisao(Visao visao, Escolha escolha);

public:
private:
    TRadioGroupTipoCategoria* rdgTipo;
    QLabel* lblLista;                    // "  Lista de Categorias"
    ui::DBGrid* dbgCategoria;            // the list of the view: "Título", or the occurrence type
    QLabel* lblObs;                      // Observação da Categoria "<title>":
    QPlainTextEdit* mmoObs;

    // The module's (udmCadastroCategoria), which the window binds onto.
    data::ClientDataSet* cdsCategoria;   // the company's categories, by title
    data::ClientDataSet* cdsOcorrenciaTipo; // the company's occurrence types, by name
    data::DataSource* dtsCategoria;
    data::DataSource* dtsOcorrenciaTipo;
    data::DataSource* dtsLista;          // the list's source: one of the two above

    QAction* actNovo;                    // "&Novo", tag 1
    QAction* actSalvar;                  // "Salvar", tag 2
    QAction* actCancelar;                // "&Cancelar", tag 3
    QAction* actExcluir;                 // "&Excluir", tag 4
    QAction* actFechar;                  // "&Fechar"
public:
    // The letter of the view's kind: "C", "B" or "E" ("E" for any other index).
    static QString letraTipo(int itemIndex);
    bool visaoOcorrencias() const;
    // The dataset the commands act on.
    data::ClientDataSet* dataSetAtual() const;

    // The commands. Each reports to the user and returns whether it did its work.
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    TdmCadastroCategoria* dm_;
    void abre();
    void ajustaVisao();
    void atualizaRotuloObs();
    void atualizaAcoes();
    void focaTitulo();
    void confirmaCelula();
    bool gravaPendente();               // posts and applies a pending edit; false when refused
    bool excluiCategoria();
    bool excluiOcorrenciaTipo();
    bool fechamentoPermitido();

    int visaoAtual_ = -1;
    bool fechamentoAceito_ = false;
};

} // namespace talvane
