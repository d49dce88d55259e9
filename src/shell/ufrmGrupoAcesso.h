#pragma once
// Access groups of the signed-in company and the level of every access item
// in a group. Page "Grupo de Acesso" lists the groups; page "Detalhes" edits
// the group's name and description and, on two tabs, the levels: window items
// 0 to 4 and yes/no items 0 to 1, each parent item above and its child items
// below. Levels are applied to the database as soon as a row is left, by the
// row's key, and only the level is written. A group receives a level-0 row
// for every catalogue item it lacks each time it is opened here.

#include "core/ui/ufrmBase.h"

#include <QString>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmGrupoAcesso;
class TfrmPrincipal;

class TfrmGrupoAcesso : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmGrupoAcesso(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmGrupoAcesso() override;

    // Module whose items the lists show ("T" this client, "P" the other module).
    QString TipoSys = QStringLiteral("T");

    // Adds a level-0 row for every catalogue item the current group has no row
    // for (whatever its module), in one statement.
    void PreencheGrupoAcessoItems();
    // Reopens the child-item and window-item lists for the current group and
    // applies the level tab's filter; closes them when there is no saved group.
    void AtivaPaginaDetalhe();

    // The company's groups on the first page. Runs once, when the window is
    // first shown, after the base applied the user's rights.
    void FormShow();

private:
    // Commands, with their access tags in the property "Tag".
    QAction* actNovo;       // "&Novo", 1
    QAction* actSalvar;     // "&Salvar", 2
    QAction* actCancelar;   // "&Cancelar", 3
    QAction* actExcluir;    // "&Excluir", 4
    QAction* actFechar;     // "&Fechar", 0
    QToolButton* spdNovo;
    QToolButton* spdSalvar;
    QToolButton* spdCancelar;
    QToolButton* spdExcluir;
    QToolButton* spdFechar;

    // Data: the module's datasets (udmGrupoAcesso, which holds their rules).
    data::ClientDataSet* cdsGrupoAcesso;   // the company's groups
    data::ClientDataSet* cdsItemPai;       // the group's rows of top-level items
    data::ClientDataSet* cdsItemFilho;     // every row of the group (child items shown)
    data::DataSource* dtsGrupoAcesso;
    data::DataSource* dtsItemPai;
    data::DataSource* dtsItemFilho;

    // Pages, tabs at the bottom.
    QTabWidget* pgcGrupoAcesso;
    QWidget* tabGrupoAcesso;               // "Grupo de Acesso"
    QWidget* tabDetalhes;                  // "Detalhes"
    ui::DBGrid* grdGrupoAcesso;
    QPlainTextEdit* mmoDescricaoLista;     // description of the current group (read only)
    QLineEdit* edtGrupo;                   // "Nome do Grupo:"
    QPlainTextEdit* mmoDescricao;          // "Descrição do Grupo:"

    QTabWidget* pgcNivel;
    QWidget* tabNivel04;                   // "Nível de Acesso 0 a 4"
    QWidget* tabNivel01;                   // "Nível de Acesso 0 a 1"
    ui::DBGrid* grdPai04;                  // "Níveis de Acesso Pai:"
    ui::DBGrid* grdFilho04;                // "Níveis de Acesso Filho:"
    QLabel* lblFilho04;
    QGroupBox* grpPaiFilho;                // "Níveis de Acesso Pai e Filho:"
    ui::DBGrid* grdPai01;                  // "  Pai:"
    ui::DBGrid* grdFilho01;                // "  Filho:"
    QLabel* lblFilho01;

protected:
    // The rights may hide tabs: the pages they turn to are not the user's changes.
    void aplicaDireitos() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Record cycle of the group list.
    void grupoAfterPost();
    // Levels: applied after the post (the module checks the range before it).
    void nivelAfterPost(data::ClientDataSet& ds, bool listaPai);
    void itemPaiAfterScroll();
    void aplicaFiltroPai();
    bool itemPaiVisivel(data::ClientDataSet& ds) const;
    bool itemFilhoVisivel(data::ClientDataSet& ds) const;

    // Commands.
    void actNovoExecute();
    void actSalvarExecute();
    void actCancelarExecute();
    void actExcluirExecute();
    void grdGrupoAcessoDblClick();
    void pgcGrupoAcessoChange();
    void pgcNivelChange();

    // Shows a page or tab from code: not a change by the user.
    void mostraPagina(QTabWidget* pages, QWidget* page);
    void fechaListasNivel();
    void gravaNiveisPendentes();
    bool FormCloseQuery();
    void closeCentralConnection();
    void updateActions();
    int grupoAtual() const;          // key of the current saved group; 0 when none
    void runAction(void (TfrmGrupoAcesso::*work)());

    TdmGrupoAcesso* dm_;
    bool mostrado_ = false;
    bool mudandoPagina_ = false;     // a page or tab is being shown from code
    bool fechamentoAceito_ = false;
    bool aplicando_ = false;         // an apply is running
};

// The main window's "&Grupos de Acessos" command: creates the window on the
// session, owned by the main window, sets TipoSys to "T", shows it modally (ui::execModal),
// releases it and re-applies the signed-in user's access to the main window's
// commands.
void actGrupoAcessoExecute(Sessao& sessao, TfrmPrincipal* principal);

} // namespace talvane
