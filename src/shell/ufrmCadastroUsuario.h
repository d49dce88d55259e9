#pragma once
// User accounts of the signed-in company: the list filtered by active state,
// the details of one account (login, person, access group, flags), a new
// account, a new password or login for an existing one, and the deletion of
// an account together with its sign-in log.
//
// The login (Email) is unique over the whole table, compared without regard
// to case, and stored trimmed and in lower case, as the sign-in types it. The
// password is never kept: Senha receives HashSenha of the trimmed text, at
// most TamanhoMaximoSenha characters. Every post is applied at once.
//
// The main window opens it with TfrmCadastroUsuario::executa(sessao, this):
// created with the main window as owner, shown modally through ui::execModal and
// released when it returns.

#include "core/ui/ufrmBase.h"

#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmCadastroUsuario;

class TfrmCadastroUsuario : public ui::TfrmBase {
    Q_OBJECT
public:
    // Reads the company's persons, access groups and accounts; an error is
    // shown ("Aviso", error icon) and leaves the window empty.
    explicit TfrmCadastroUsuario(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmCadastroUsuario() override;

    // Creates the window with `owner`, runs it modally and releases it.
    // Returns the dialog's result code.
    static int executa(Sessao& sessao, QWidget* owner);

    // The refusal of a deletion when records of `tabela` name the account, in
    // words a user knows ("...vinculado a folhas de pagamento.").
    static QString mensagemVinculo(const QString& tabela);

    // True from the moment a new account is started until it is saved,
    // cancelled or deleted.
    bool bNovoRegistro = false;

private:
    // The module's (udmCadastroUsuario), which holds the save checks.
    data::ClientDataSet* cdsUsuario;        // accounts of the company, by Nome
    data::ClientDataSet* cdsColaborador;    // persons of the company, by Nome
    data::ClientDataSet* cdsGrupoAcesso;    // access groups of the company, by Grupo
    data::DataSource* dtsUsuario;

    QGroupBox* rgFiltro;                    // "Filtrar por:"
    QRadioButton* rbAtivos;
    QRadioButton* rbInativos;
    QRadioButton* rbTodos;

    QTabWidget* pgcUsuario;                 // tabs at the bottom
    QWidget* tabUsuarios;                   // "Usuários": the list
    QWidget* tabDetalhes;                   // "Detalhes": the fields
    ui::DBGrid* dbgUsuario;
    QLineEdit* edtEmail;
    QLineEdit* edtSenha;                    // the typed password of a new account (never the stored hash)
    QComboBox* cbbColaborador;
    QComboBox* cbbGrupoAcesso;
    QCheckBox* chkAtivo;
    QCheckBox* chkDiretor;

    QAction* actNovo;                       // tag 1
    QAction* actSalvar;                     // tag 2
    QAction* actCancelar;                   // tag 3
    QAction* actExcluir;                    // tag 4
    QAction* actTrocarSenha;                // tag 5
    QAction* actTrocarEmail;                // tag 5
    QAction* actFechar;
    QToolButton* btnTrocarSenha;
    QToolButton* btnTrocarEmail;

public:
    enum class Filtro { Ativos, Inativos, Todos };
    void Filtra(Filtro filtro);

    // The commands (what the actions run).
    void Novo();
    void Salvar();
    void Cancelar();
    void Excluir();
    void TrocarSenha();
    void TrocarEmail();

protected:
    // The rights find the list page current.
    void aplicaDireitos() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void abreDados();
    void cdsUsuarioBeforeInsert();
    void cdsUsuarioAfterPost();
    void cdsUsuarioAfterCancel();

    // Deletion refusals: the reason and the closing sentences, then false.
    bool recusaExclusao(const QString& motivo);
    bool podeExcluir(int usuarioID);

    // Applies the pending changes; true when every one reached the database.
    bool aplicaAlteracoes();
    void mostraPagina(QWidget* pagina);
    void paginaMudou(int index);
    void ajustaColunas();
    void atualizaComandos();
    void executaComando(void (TfrmCadastroUsuario::*comando)());
    bool podeFechar();
    void fechaConexao();

    TdmCadastroUsuario* dm_;
    Filtro filtro_ = Filtro::Ativos;
    bool trocaSenhaLiberada_ = false;       // once per visit of the details page
    bool trocaEmailLiberada_ = false;
    bool mudandoPagina_ = false;            // the window changes the page itself
    int paginaAnterior_ = 0;
    bool acessoAplicado_ = false;
    bool gravado_ = false;                  // the last post was applied in full
    bool fechamentoAceito_ = false;
};

} // namespace talvane
