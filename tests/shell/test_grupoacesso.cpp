// The access groups window on a real database: a new group is filled with a
// level-0 row per catalogue item, catalogue items added later reach a group
// when it is next opened, levels are range-checked and written by key, the
// level lists filter by tab and module, groups with users cannot be deleted,
// and leaving the details or closing saves or discards the group as the user
// expects.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "shell/ufrmGrupoAcesso.h"
#include "shell/ufrmPrincipal.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "botoes.h"
#include "teclado.h"
#include "testdata.h"
#include "imagens.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>

using namespace talvane;
using namespace talvane::data;
using talvane::test::imagensLigadas;
using talvane::test::retrato;
using talvane::test::clicaAba;
using talvane::test::clicaCelula;
using talvane::test::digitaNaCelula;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Catalogue rows of the tests (ids above the delivered catalogue's ranges).
enum : int {
    kJanelaA = 90001,      // window item of frmA, with two child items
    kJanelaB = 90002,      // window item of frmB, no child items
    // Two children of frmA, one an action and one a tab. By description "Aba Salários" precedes
    // "Exportar", the reverse of their ids, so a list sorted by id is told apart.
    kFilhoExportar = 90003,
    kFilhoSalarios = 90004,
    kSimNaoFilial = 90005, // top-level yes/no item
    kJanelaP = 90006,      // window item of the other module
    kSimNaoP = 90007,      // yes/no item of the other module
    kSimNaoJanela = 90008, // top-level yes/no item governing a window (frmC)
    kFilhoImprimir = 90009,// child item of frmC
};

// Runs every test once per engine on a new database. SetUp writes the company and the test
// catalogue first, then installs the module and the scripted messages; the window is opened by
// each test. The tests work the window through its controls, found by object name, and read the
// outcome back with SQL on db->conn(), so a value that only the window holds does not pass for a
// saved one.
class GrupoAcessoTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        empresa = db->createCompany();
        // A window item names its own form in the sixth argument and is not logical; a child
        // leaves that empty and names the window it belongs to in the next one. "T" and "P" at the
        // end are the two modules.
        item(kJanelaA, "actA", "Cadastros", "Janela A", "frmA", "", false, "", "T");
        item(kJanelaB, "actB", "Cadastros", "Janela B", "frmB", "", false, "", "T");
        item(kFilhoExportar, "actExportar", "", "Exportar", "", "frmA", true, "Action", "T");
        item(kFilhoSalarios, "tabSalarios", "", "Aba Salários", "", "frmA", true, "Tab", "T");
        item(kSimNaoFilial, "actFilial", "Filiais", "Filial", "", "", true, "Action", "T");
        item(kJanelaP, "actP", "Recrutamento", "Janela P", "frmP", "", false, "", "P");
        item(kSimNaoP, "actPortal", "Recrutamento", "Portal", "", "", true, "Action", "P");
        // This item is both yes/no and the owner of a form, so it appears in the 0 to 1 list and
        // still has a child below it.
        item(kSimNaoJanela, "actRelatorios", "Relatórios", "Relatórios", "frmC", "", true, "Action", "T");
        item(kFilhoImprimir, "actImprimir", "", "Imprimir", "", "frmC", true, "Action", "T");
        db->conn().forceClose();
        module = std::make_unique<talvane::test::InstalledModule>(db->settings());
        // dm is used only after InstalledModule has been created. The company must be set before a
        // window opens, since new groups are saved under it.
        dm->EmpresaID = empresa;
        // Records the messages and answers questions from a queue, so no test waits for a person
        // at a dialog.
        msgs = std::make_unique<ui::ScriptedMessages>();
    }
    void TearDown() override {
        // The window goes first, while the session and the messages it uses still exist. Where a
        // test has already deleted it, the QPointer is null and the delete does nothing.
        delete frm.data();
        msgs.reset();
        module.reset();
    }

    // An empty pai is passed as a null value instead of an empty text, so top-level items have no
    // parent form at all.
    void item(int id, const char* nome, const char* recurso, const char* descricao, const char* formulario,
              const char* pai, bool logico, const char* tipo, const char* tipoSys) {
        testdata::itemAcesso(db->conn(), id, u(nome))
            .recurso(u(recurso))
            .descricao(u(descricao))
            .formularioPai(u(formulario))
            .nomeFormPai(*pai ? QVariant(u(pai)) : QVariant())
            .logico(logico)
            .tipo(u(tipo))
            .tipoSys(u(tipoSys))
            .cria();
    }
    // Counts on the test's own connection, apart from the window's datasets.
    qint64 count(const QString& sql, const QVariantMap& params = {}) { return test::count(db->conn(), sql, params); }
    // Counts the level rows of both modules, whichever module the window shows.
    qint64 niveis(int grupo) {
        return count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcessoItem WHERE GrupoAcessoID = :g"), {{"g", grupo}});
    }
    // Without a row the result is a null variant, whose toInt() is also 0. A test that must tell a
    // missing row from level 0 has to check isNull() as well.
    QVariant nivel(int grupo, int itemID) {
        return db->conn().scalar(QStringLiteral("SELECT NivelAcesso FROM GrupoAcessoItem WHERE GrupoAcessoID = :g AND ItemID = :i"),
                                 {{"g", grupo}, {"i", itemID}});
    }
    // Writes the group straight into the table, so it has no level rows until the window opens its
    // details.
    int grupoSql(const QString& nome) {
        return int(testdata::grupoAcesso(db->conn(), empresa).nome(nome).cria());
    }

    // TipoSys is set before show, because the lists are filtered by it. A window already open is
    // not closed here: tests that open several delete frm between them.
    TfrmGrupoAcesso* abre(const QString& tipoSys = QStringLiteral("T")) {
        frm = new TfrmGrupoAcesso(dm->sessao);
        frm->TipoSys = tipoSys;
        frm->show();
        return frm;
    }
    ClientDataSet& grupos() { return *test::controle<talvane::data::ClientDataSet>(frm, "cdsGrupoAcesso"); }
    // Follows the dataset's current row, so the result changes with each click in the list of
    // groups.
    int grupoAtual() { return grupos().fieldByName(QStringLiteral("GrupoAcessoID")).asInteger(); }
    // "&Novo", the name typed, "&Salvar": the key of the saved group.
    int novoGrupo(const QString& nome) {
        pressiona(test::controle<QAction>(frm, "actNovo"));
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtGrupo"), nome);
        pressiona(test::controle<QAction>(frm, "actSalvar"));
        return grupoAtual();
    }
    // A command of the window pressed with a click on its button.
    void pressiona(QAction* acao) { test::clicaComando(frm, acao); }
    // The row of `grade` whose `campo` is `valor` (column 0), or an invalid index.
    static QModelIndex linha(ui::DBGrid* grade, const QString& campo, const QVariant& valor, int coluna = 0) {
        ClientDataSet& ds = *grade->dataSet();
        const int i = ds.fieldByName(campo).index();
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.valueAt(r, i) == valor) return grade->dataModel()->index(r, coluna);
        return {};
    }
    // The row of an item chosen with a click in the list `grade`, brought forward first.
    static void escolheItem(ui::DBGrid* grade, int itemID) {
        test::trazPagina(grade);
        const QModelIndex i = linha(grade, QStringLiteral("ItemID"), itemID);
        ASSERT_TRUE(i.isValid()) << itemID;
        clicaCelula(grade, i);
    }
    // The group's details opened with a double click on its row of the list.
    void abreDetalhes(int grupo) {
        test::trazPagina(test::controle<talvane::ui::DBGrid>(frm, "grdGrupoAcesso"));
        const QModelIndex i = linha(test::controle<talvane::ui::DBGrid>(frm, "grdGrupoAcesso"),
                                    QStringLiteral("GrupoAcessoID"), grupo);
        ASSERT_TRUE(i.isValid()) << grupo;
        test::duploClique(test::controle<talvane::ui::DBGrid>(frm, "grdGrupoAcesso"), i);
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->currentWidget(),
                  test::controle<QWidget>(frm, "tabDetalhes"));
    }
    // Item ids of the test catalogue the dataset shows, in order.
    static QList<int> itensTeste(ClientDataSet& ds) {
        QList<int> out;
        for (int r = 0; r < ds.recordCount(); ++r) {
            const int id = ds.valueAt(r, ds.fieldByName(QStringLiteral("ItemID")).index()).toInt();
            if (id >= 90000) out << id;
        }
        return out;
    }
    // The grid's level cell on the item's row, for digitaNaCelula.
    static QModelIndex celulaNivel(ui::DBGrid* grade, ClientDataSet&, int itemID) {
        // The column is looked up by its field, so the helper holds when the grid's columns are
        // rearranged.
        return linha(grade, QStringLiteral("ItemID"), itemID, grade->columnOfField(QStringLiteral("NivelAcesso")));
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<talvane::test::InstalledModule> module;
    std::unique_ptr<ui::ScriptedMessages> msgs;
    // Becomes null when the window is destroyed, by a test or by the window itself.
    QPointer<TfrmGrupoAcesso> frm;
    int empresa = 0;
};

TEST_P(GrupoAcessoTest, WindowAsBuilt) {
    abre();
    EXPECT_EQ(frm->objectName(), QStringLiteral("frmGrupoAcesso"));
    EXPECT_EQ(frm->windowTitle(), u("Configuração de Grupo de Acesso"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->tabPosition(), QTabWidget::South);
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->tabText(0), QStringLiteral("Grupo de Acesso"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->tabText(1), QStringLiteral("Detalhes"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcNivel")->tabText(0), u("Nível de Acesso 0 a 4"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcNivel")->tabText(1), u("Nível de Acesso 0 a 1"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->currentWidget(),
              test::controle<QWidget>(frm, "tabGrupoAcesso"));
    const struct {
        QAction* a;
        const char* texto;
        int tag;
    } acoes[] = {{test::controle<QAction>(frm, "actNovo"), "&Novo", 1},
                 {test::controle<QAction>(frm, "actSalvar"), "&Salvar", 2},
                 {test::controle<QAction>(frm, "actCancelar"), "&Cancelar", 3},
                 {test::controle<QAction>(frm, "actExcluir"), "&Excluir", 4},
                 {test::controle<QAction>(frm, "actFechar"), "&Fechar", 0}};
    for (const auto& c : acoes) {
        EXPECT_EQ(c.a->text(), u(c.texto));
        EXPECT_EQ(c.a->property("Tag").toInt(), c.tag) << c.texto;
    }
    EXPECT_EQ(test::controle<QAction>(frm, "actFechar")->toolTip(), u("Fechar Formulário"));

    // Only the level column can be edited.
    novoGrupo(QStringLiteral("Consulta"));
    // Only now is there a group whose items can be listed, so the fields are examined on a loaded
    // dataset.
    ClientDataSet& pai = *test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai");
    // One comparison covers both directions: NivelAcesso must be editable, and each other field
    // must be read-only.
    for (int i = 0; i < pai.fieldCount(); ++i)
        EXPECT_EQ(pai.field(i)->readOnly, pai.field(i)->fieldName() != QLatin1String("NivelAcesso"))
            << pai.field(i)->fieldName().toStdString();

    // A look at the window, for whoever works on its layout.
    if (imagensLigadas()) {
        frm->resize(820, 620);
        // Chosen because it has children, so the picture shows the lower list filled as well;
        // kSimNaoJanela does the same on the other tab.
        escolheItem(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"), kJanelaA);
        retrato(frm, QStringLiteral("frmGrupoAcesso"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcNivel"), test::controle<QWidget>(frm, "tabNivel01"));
        escolheItem(test::controle<talvane::ui::DBGrid>(frm, "grdPai01"), kSimNaoJanela);
        retrato(frm, QStringLiteral("frmGrupoAcesso-01"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcGrupoAcesso"), test::controle<QWidget>(frm, "tabGrupoAcesso"));
        retrato(frm, QStringLiteral("frmGrupoAcesso-lista"));
    }
}

TEST_P(GrupoAcessoTest, NewGroupGetsALevelZeroRowPerCatalogueItem) {
    abre();
    const int grupo = novoGrupo(QStringLiteral("Gerentes"));
    ASSERT_GT(grupo, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcesso WHERE GrupoAcessoID = :g AND EmpresaID = :e"),
                    {{"g", grupo}, {"e", empresa}}),
              1);
    // Every item of both modules, once, at level 0.
    EXPECT_EQ(niveis(grupo), count(QStringLiteral("SELECT COUNT(*) FROM Item")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcessoItem WHERE GrupoAcessoID = :g AND NivelAcesso <> 0"),
                    {{"g", grupo}}),
              0);
    // The window was opened for module "T", yet the items of "P" must have their rows too.
    for (int id : {kJanelaA, kFilhoExportar, kSimNaoFilial, kJanelaP, kSimNaoP}) EXPECT_EQ(nivel(grupo, id).toInt(), 0);
    // The details of the new group are shown, with its items listed.
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->currentWidget(),
              test::controle<QWidget>(frm, "tabDetalhes"));
    // Only the window items of module "T" belong in the 0 to 4 list; the yes/no items are on the
    // other tab and the children in the lower list.
    EXPECT_EQ(itensTeste(*test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")),
              (QList<int>{kJanelaA, kJanelaB}));
    EXPECT_FALSE(grupos().isEditing());
}

TEST_P(GrupoAcessoTest, CatalogueItemAddedLaterReachesTheGroupWhenOpened) {
    abre();
    const int grupo = novoGrupo(QStringLiteral("Operadores"));
    // The details page has to be left first, so that the double click below counts as opening the
    // group again.
    clicaAba(test::controle<QTabWidget>(frm, "pgcGrupoAcesso"), test::controle<QWidget>(frm, "tabGrupoAcesso"));

    // Opened by a double click in the list.
    item(90010, "actNova", "Cadastros", "Janela Nova", "frmNova", "", false, "", "T");
    // Null confirms that no row exists before the group is opened, so the row found afterwards
    // comes from opening it.
    EXPECT_TRUE(nivel(grupo, 90010).isNull());
    abreDetalhes(grupo);
    EXPECT_EQ(nivel(grupo, 90010).toInt(), 0);
    // The check above would pass without any row, as a null value also converts to 0; this one
    // proves that the row exists.
    EXPECT_FALSE(nivel(grupo, 90010).isNull());
    EXPECT_TRUE(itensTeste(*test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")).contains(90010));

    // Opened by changing to the details page; items of the other module too.
    item(90011, "actOutra", "Recrutamento", "Outra", "frmOutra", "", false, "", "P");
    // The item is added while the details are still in front, so the page is left and entered
    // again to trigger the filling.
    clicaAba(test::controle<QTabWidget>(frm, "pgcGrupoAcesso"), test::controle<QWidget>(frm, "tabGrupoAcesso"));
    clicaAba(test::controle<QTabWidget>(frm, "pgcGrupoAcesso"), test::controle<QWidget>(frm, "tabDetalhes"));
    EXPECT_EQ(nivel(grupo, 90011).toInt(), 0);
    EXPECT_FALSE(nivel(grupo, 90011).isNull());
    // Two openings have added rows by now; equal counts show that those already present were not
    // added again.
    EXPECT_EQ(niveis(grupo), count(QStringLiteral("SELECT COUNT(*) FROM Item")));
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
}

TEST_P(GrupoAcessoTest, SavedGroupIsFoundByKeyNotByItsName) {
    // A group of the same name already exists, without levels, and sorts first.
    const int antigo = grupoSql(QStringLiteral("Administradores"));
    abre();
    const int novo = novoGrupo(QStringLiteral("Administradores"));
    EXPECT_NE(novo, antigo);
    // The new group was inserted last, so it has the highest key.
    EXPECT_EQ(novo, int(db->conn().scalar(QStringLiteral("SELECT MAX(GrupoAcessoID) FROM GrupoAcesso")).toInt()));
    EXPECT_EQ(niveis(novo), count(QStringLiteral("SELECT COUNT(*) FROM Item")));
    // A lookup by name could have hit this group first and filled it instead; it must still have
    // no levels.
    EXPECT_EQ(niveis(antigo), 0);
    // The level lists are the new group's.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")->active());
    // The rows carry the group's key, so this tells whose levels are listed even though both
    // groups have the same name.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")
                  ->fieldByName(QStringLiteral("GrupoAcessoID"))
                  .asInteger(),
              novo);
}

TEST_P(GrupoAcessoTest, BlankNameIsRefused) {
    for (const char* nome : {"", "   "}) {
        SCOPED_TRACE(nome);
        msgs->clear();
        abre();
        pressiona(test::controle<QAction>(frm, "actNovo"));
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtGrupo"), u(nome));
        pressiona(test::controle<QAction>(frm, "actSalvar"));
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("O Nome do Grupo deve ser preenchido.")});
        EXPECT_EQ(msgs->recorded.value(0).caption, u("Atenção"));
        // The refusal keeps the insert open, so the user can type a name and save again without
        // starting over.
        EXPECT_EQ(grupos().state(), DataSetState::Insert);
        EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->currentWidget(),
                  test::controle<QWidget>(frm, "tabDetalhes"));
        EXPECT_EQ(frm->focusWidget(), test::controle<QLineEdit>(frm, "edtGrupo"));
        // No group exists in this database yet, so any row found would be the refused one.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcesso")), 0);
        // Ends the pending insert before the window is destroyed, so each round starts with a new
        // window and nothing half typed.
        pressiona(test::controle<QAction>(frm, "actCancelar"));
        delete frm.data();
    }
    // An existing group renamed to blanks keeps its name.
    const int grupo = grupoSql(QStringLiteral("Vendas"));
    msgs->clear();
    abre();
    abreDetalhes(grupo);
    test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtGrupo"), QStringLiteral("  "));
    // Moves the focus away from the name, so the check below shows that the window brought it
    // back.
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoDescricao"));
    pressiona(test::controle<QAction>(frm, "actSalvar"));
    EXPECT_TRUE(msgs->saw(QStringLiteral("O Nome do Grupo deve ser preenchido.")));
    EXPECT_EQ(frm->focusWidget(), test::controle<QLineEdit>(frm, "edtGrupo"));
    // Read from the table: the blanks must not have replaced the stored name, whatever the window
    // displays.
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Grupo FROM GrupoAcesso WHERE GrupoAcessoID = :g"), {{"g", grupo}})
                  .toString(),
              QStringLiteral("Vendas"));
}

struct NivelCase {
    const char* nome;
    bool aba01;            // the "0 a 1" tab, else "0 a 4"
    int paiID;             // upper row the lower list belongs to (0: the upper list is edited)
    int itemID;
    const char* invalido;
    const char* mensagem;
    const char* valido;
    bool saiDaLinha;       // the edit is posted by leaving the row, else by "&Salvar"
};

TEST_P(GrupoAcessoTest, LevelsOutOfRangeAreRefusedAndValidOnesWrittenByKey) {
    abre();
    // A second group with a level row for each of the same items. It shows whether a level is
    // written by group and item, or by item alone.
    const int outro = novoGrupo(QStringLiteral("Outro"));
    const int grupo = novoGrupo(QStringLiteral("Editores"));
    // Each refused value is just outside its range: 5 above 4, -1 below 0, 2 above 1. Children
    // take 0 to 1 even under a window item of the 0 to 4 tab, where 2 would be valid for the
    // parent. The accepted values differ from the initial 0, so a write that never happened is
    // noticed.
    const NivelCase casos[] = {
        {"window item", false, 0, kJanelaA, "5", "Informe um Nível de Acesso de 0 a 4.", "4", true},
        {"window item, negative", false, 0, kJanelaB, "-1", "Informe um Nível de Acesso de 0 a 4.", "2", false},
        {"yes/no item", true, 0, kSimNaoFilial, "2", "Informe um Nível de Acesso de 0 a 1.", "1", true},
        {"child item", false, kJanelaA, kFilhoExportar, "2", "Informe um Nível de Acesso de 0 a 1.", "1", true},
        {"child item of a yes/no item", true, kSimNaoJanela, kFilhoImprimir, "4", "Informe um Nível de Acesso de 0 a 1.",
         "1", false},
    };
    for (const NivelCase& c : casos) {
        SCOPED_TRACE(c.nome);
        clicaAba(test::controle<QTabWidget>(frm, "pgcNivel"),
                 c.aba01 ? test::controle<QWidget>(frm, "tabNivel01") : test::controle<QWidget>(frm, "tabNivel04"));
        // Both tabs use the same two datasets, one for the upper and one for the lower lists; only
        // the grids differ.
        ClientDataSet& ds = c.paiID ? *test::controle<talvane::data::ClientDataSet>(frm, "cdsItemFilho")
                                    : *test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai");
        // The parent must be the current row before the child is looked for, because the lower
        // list holds only the children of that row.
        if (c.paiID)
            escolheItem(c.aba01 ? test::controle<talvane::ui::DBGrid>(frm, "grdPai01")
                                : test::controle<talvane::ui::DBGrid>(frm, "grdPai04"),
                        c.paiID);
        ui::DBGrid* grade = c.paiID ? (c.aba01 ? test::controle<talvane::ui::DBGrid>(frm, "grdFilho01")
                                               : test::controle<talvane::ui::DBGrid>(frm, "grdFilho04"))
                                    : (c.aba01 ? test::controle<talvane::ui::DBGrid>(frm, "grdPai01")
                                               : test::controle<talvane::ui::DBGrid>(frm, "grdPai04"));
        // A lower list is disabled while its parent has no children, and nothing could be typed
        // into it.
        ASSERT_TRUE(grade->isEnabled());
        auto posta = [&] {
            if (c.saiDaLinha) {
                ASSERT_GT(ds.recordCount(), 1);
                // recNo counts from 1 and grid rows from 0. On the first record the click goes to
                // grid row 1, on any other to row 0, so it always lands on a different row.
                clicaCelula(grade, grade->dataModel()->index(ds.recNo() == 1 ? 1 : 0, 0));
            } else {
                pressiona(test::controle<QAction>(frm, "actSalvar"));
            }
        };

        msgs->clear();
        ASSERT_TRUE(digitaNaCelula(grade, celulaNivel(grade, ds, c.itemID), u(c.invalido)));
        posta();
        EXPECT_EQ(msgs->texts(), QStringList{u(c.mensagem)});
        // The user is left in the list where the value was typed, also when "&Salvar" triggered
        // the check.
        EXPECT_EQ(frm->focusWidget(), grade);
        EXPECT_FALSE(ds.isEditing());
        // Looked up by item and not taken from the current row, which the click may have moved.
        // The refused value is gone from the dataset, leaves no pending change and never reached
        // the table.
        EXPECT_EQ(ds.lookup(QStringLiteral("ItemID"), {c.itemID}, QStringLiteral("NivelAcesso")).toInt(), 0);
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(nivel(grupo, c.itemID).toInt(), 0);

        msgs->clear();
        ASSERT_TRUE(digitaNaCelula(grade, celulaNivel(grade, ds, c.itemID), u(c.valido)));
        posta();
        EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
        EXPECT_EQ(nivel(grupo, c.itemID).toInt(), QString::fromLatin1(c.valido).toInt());
        // The other group's level of the same item is untouched.
        EXPECT_EQ(nivel(outro, c.itemID).toInt(), 0);
    }
    // Only the level was written: the catalogue row changed meanwhile keeps its text.
    db->conn().execute(QStringLiteral("UPDATE Item SET Descricao = 'Janela A revista' WHERE ItemID = :i"),
                       {{"i", int(kJanelaA)}});
    clicaAba(test::controle<QTabWidget>(frm, "pgcNivel"), test::controle<QWidget>(frm, "tabNivel04"));
    // The window still holds the description it loaded earlier. Writing the whole row back would
    // restore that old text; the level itself goes from the 4 saved in the first case to 3.
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"),
                               celulaNivel(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"),
                                           *test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai"), kJanelaA),
                               QStringLiteral("3")));
    pressiona(test::controle<QAction>(frm, "actSalvar"));
    EXPECT_EQ(nivel(grupo, kJanelaA).toInt(), 3);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Descricao FROM Item WHERE ItemID = :i"), {{"i", int(kJanelaA)}})
                  .toString(),
              QStringLiteral("Janela A revista"));
}

TEST_P(GrupoAcessoTest, LevelListsRefuseNewRowsAndDeletions) {
    abre();
    const int grupo = novoGrupo(QStringLiteral("Fixos"));
    const qint64 antes = niveis(grupo);
    // An item with two children, so the lower list also has rows to try to delete.
    escolheItem(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"), kJanelaA);
    msgs->clear();
    for (ClientDataSet* ds : {test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai"),
                              test::controle<talvane::data::ClientDataSet>(frm, "cdsItemFilho")}) {
        const int linhas = ds->recordCount();
        // Abort stops the operation without a message; the end of the test checks that none was
        // recorded.
        EXPECT_THROW(ds->append(), Abort);
        EXPECT_THROW(ds->insert(), Abort);
        EXPECT_EQ(ds->recordCount(), linhas);
        EXPECT_FALSE(ds->isEditing());
    }
    // Ctrl+Delete and Delete pressed on a row of each list (the group list
    // last: its page leaves the details).
    const auto apagaNaGrade = [](ui::DBGrid* g) {
        const int linhas = g->dataSet()->recordCount();
        test::trazPagina(g);
        // recNo - 1 turns the record number into a grid row, and max keeps it at 0 when the
        // dataset reports no current record.
        clicaCelula(g, g->dataModel()->index(std::max(0, g->dataSet()->recNo() - 1), 0));
        for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers()})
            QTest::keyClick(g, Qt::Key_Delete, mods);
        // Counted after both key presses, with and without Ctrl; no row may be gone and no
        // deletion may be waiting as a pending change.
        EXPECT_EQ(g->dataSet()->recordCount(), linhas) << g->objectName().toStdString();
        EXPECT_EQ(g->dataSet()->changeCount(), 0);
    };
    apagaNaGrade(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"));
    apagaNaGrade(test::controle<talvane::ui::DBGrid>(frm, "grdFilho04"));
    // Checked while the details page is still in front, before the group list below is brought
    // forward.
    EXPECT_FALSE(test::controle<QAction>(frm, "actSalvar")->isEnabled()); // nothing to save
    apagaNaGrade(test::controle<talvane::ui::DBGrid>(frm, "grdGrupoAcesso"));
    EXPECT_EQ(niveis(grupo), antes);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcesso")), 1);
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
}

TEST_P(GrupoAcessoTest, DeleteIsRefusedWhileUsersAreLinked) {
    // The user is linked only in the second case, and the first two groups must survive for
    // different reasons: the question was answered No, or the group is in use.
    const struct { const char* nome; bool comUsuario; bool resposta; bool excluido; } casos[] = {
        {"answer No", false, false, false},
        {"group with a user", true, true, false},
        {"group without users", false, true, true},
    };
    // Groups of the earlier cases stay in the database, so the number keeps names and e-mail
    // addresses apart.
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        const int grupo = novoGrupo(QStringLiteral("Grupo %1").arg(++n));
        // Without levels to begin with, finding none after the deletion would prove nothing.
        ASSERT_GT(niveis(grupo), 0);
        if (c.comUsuario) {
            const qint64 pessoa = testdata::pessoa(db->conn(), empresa).cria();
            testdata::usuario(db->conn(), empresa, pessoa, grupo).email(QStringLiteral("p%1@x.com").arg(n)).cria();
        }
        msgs->clear();
        // Queued before the click, because the question is asked and answered while the command
        // runs.
        msgs->answers.enqueue(c.resposta);
        pressiona(test::controle<QAction>(frm, "actExcluir"));
        ASSERT_FALSE(msgs->recorded.isEmpty());
        EXPECT_EQ(msgs->recorded[0].text, u("Tem certeza que deseja excluir o Grupo Acesso selecionado?"));
        EXPECT_EQ(msgs->recorded[0].kind, QStringLiteral("ask"));
        // The link to users is examined only after the answer Yes: the question comes first and
        // the refusal is the second message. In the other cases the question is the only one.
        if (c.comUsuario)
            EXPECT_EQ(msgs->recorded.value(1).text, u("Impossível Excluir Grupo de Acesso.\n\n"
                                                      "O mesmo ja está vinculado com um ou mais Colaboradores."));
        else
            EXPECT_EQ(msgs->recorded.size(), 1);
        const qint64 existe =
            count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcesso WHERE GrupoAcessoID = :g"), {{"g", grupo}});
        EXPECT_EQ(existe, c.excluido ? 0 : 1);
        // Its levels go with it.
        EXPECT_EQ(niveis(grupo) == 0, c.excluido);
        if (c.excluido) {
            // The row must be gone from the window's list as well, not just from the table.
            EXPECT_FALSE(grupos().locate(QStringLiteral("GrupoAcessoID"), grupo));
            EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGrupoAcesso")->currentWidget(),
                      test::controle<QWidget>(frm, "tabGrupoAcesso"));
        }
        delete frm.data();
    }
}

TEST_P(GrupoAcessoTest, LeavingDetailsDiscardsANewGroupAndSavesAnEditedOne) {
    const int grupo = grupoSql(QStringLiteral("Financeiro"));
    abre();
    pressiona(test::controle<QAction>(frm, "actNovo"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtGrupo"), QStringLiteral("Rascunho"));
    // Confirms that an insert is pending; without one, leaving the page would have nothing to
    // discard.
    ASSERT_EQ(grupos().state(), DataSetState::Insert);
    clicaAba(test::controle<QTabWidget>(frm, "pgcGrupoAcesso"), test::controle<QWidget>(frm, "tabGrupoAcesso"));
    EXPECT_FALSE(grupos().isEditing());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrupoAcesso WHERE Grupo = 'Rascunho'")), 0);
    // The draft must not remain as a row of the list either, where it would look like a saved
    // group.
    EXPECT_FALSE(grupos().locate(QStringLiteral("Grupo"), QStringLiteral("Rascunho")));

    abreDetalhes(grupo);
    test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtGrupo"), QStringLiteral("Financeiro e Contabil"));
    // Leaves the name field, then adds a second change, so the check below covers two fields of
    // one edit.
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoDescricao"));
    QTest::keyClicks(test::controle<QPlainTextEdit>(frm, "mmoDescricao"), QStringLiteral("Contas a pagar"));
    ASSERT_EQ(grupos().state(), DataSetState::Edit);
    clicaAba(test::controle<QTabWidget>(frm, "pgcGrupoAcesso"), test::controle<QWidget>(frm, "tabGrupoAcesso"));
    EXPECT_FALSE(grupos().isEditing());
    // Both columns are read in one query on the test's connection, so they come from the same
    // stored row.
    SqlQuery q(&db->conn(), QStringLiteral("SELECT Grupo, Descricao FROM GrupoAcesso WHERE GrupoAcessoID = :g"));
    q.bind(QStringLiteral("g"), grupo).open();
    EXPECT_EQ(q.value(QStringLiteral("Grupo")).toString(), u("Financeiro e Contabil"));
    EXPECT_EQ(q.value(QStringLiteral("Descricao")).toString(), QStringLiteral("Contas a pagar"));
    // Saving must not move the list to another group.
    EXPECT_EQ(grupoAtual(), grupo);
    // Neither the discarding nor the saving may ask or announce anything.
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
}

TEST_P(GrupoAcessoTest, EnteringALevelListSavesTheGroupBeingTyped) {
    const int existente = grupoSql(QStringLiteral("Compras"));
    abre();
    // A new group: saved, filled and its levels shown.
    pressiona(test::controle<QAction>(frm, "actNovo"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtGrupo"), QStringLiteral("Portaria"));
    // A click into the list of levels, still empty.
    QTest::mouseClick(test::controle<talvane::ui::DBGrid>(frm, "grdPai04")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(grupos().isEditing());
    const int novo = grupoAtual();
    // The current row must be the group just typed, not the one that was there before; the checks
    // below use its key.
    ASSERT_NE(novo, existente);
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Grupo FROM GrupoAcesso WHERE GrupoAcessoID = :g"), {{"g", novo}})
                  .toString(),
              QStringLiteral("Portaria"));
    EXPECT_GT(niveis(novo), 0);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")->active());
    EXPECT_EQ(itensTeste(*test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")),
              (QList<int>{kJanelaA, kJanelaB}));
    // An existing group being edited: saved as it is.
    abreDetalhes(existente);
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoDescricao"));
    QTest::keyClicks(test::controle<QPlainTextEdit>(frm, "mmoDescricao"), QStringLiteral("Pedidos"));
    ASSERT_EQ(grupos().state(), DataSetState::Edit);
    // This group's levels are loaded since its details were opened, so a real cell can be clicked
    // this time.
    clicaCelula(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"),
                test::controle<talvane::ui::DBGrid>(frm, "grdPai04")->dataModel()->index(0, 0));
    EXPECT_FALSE(grupos().isEditing());
    EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Descricao FROM GrupoAcesso WHERE GrupoAcessoID = :g"),
                                {{"g", existente}})
                  .toString(),
              QStringLiteral("Pedidos"));
    // The click into the levels saves the edit but must leave the same group current.
    EXPECT_EQ(grupoAtual(), existente);
    EXPECT_TRUE(msgs->recorded.isEmpty()) << msgs->texts().join(u(" | ")).toStdString();
}

TEST_P(GrupoAcessoTest, LowerListsFollowTheUpperRow) {
    abre();
    novoGrupo(QStringLiteral("Supervisores"));

    escolheItem(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"), kJanelaB);
    // Both lower lists are disabled, on the visible tab and on the hidden one, since this window
    // has no children.
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "grdFilho04")->isEnabled());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "grdFilho01")->isEnabled());
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsItemFilho")->isEmpty());

    escolheItem(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"), kJanelaA);
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(frm, "grdFilho04")->isEnabled());
    // Only the lower list on the upper item's own tab is enabled. A window item belongs to 0 to 4,
    // so the other one stays disabled although both use the same dataset.
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "grdFilho01")->isEnabled());
    EXPECT_EQ(itensTeste(*test::controle<talvane::data::ClientDataSet>(frm, "cdsItemFilho")),
              (QList<int>{kFilhoSalarios, kFilhoExportar})); // by description
    // The two captions change together, also the one above the disabled list.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFilho04")->text(), u("Níveis de Acesso Filho de: Janela A"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFilho01")->text(), u("Níveis de Acesso Filho de: Janela A"));

    // A top-level yes/no item has no window of its own, hence no children.
    clicaAba(test::controle<QTabWidget>(frm, "pgcNivel"), test::controle<QWidget>(frm, "tabNivel01"));
    escolheItem(test::controle<talvane::ui::DBGrid>(frm, "grdPai01"), kSimNaoFilial);
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "grdFilho04")->isEnabled());
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "grdFilho01")->isEnabled());
}

TEST_P(GrupoAcessoTest, UpperListFiltersByTabAndModule) {
    // The four combinations of module and tab. Each test item without a parent appears in exactly
    // one of them, and the children in none.
    const struct { const char* tipoSys; bool aba01; QList<int> itens; } casos[] = {
        {"T", false, {kJanelaA, kJanelaB}},
        {"T", true, {kSimNaoFilial, kSimNaoJanela}},
        {"P", false, {kJanelaP}},
        {"P", true, {kSimNaoP}},
    };
    // One group serves all four cases, since opening its details adds the rows of both modules.
    const int grupo = grupoSql(QStringLiteral("Todos"));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipoSys) + (c.aba01 ? " 0-1" : " 0-4"));
        abre(u(c.tipoSys));
        abreDetalhes(grupo);
        clicaAba(test::controle<QTabWidget>(frm, "pgcNivel"),
                 c.aba01 ? test::controle<QWidget>(frm, "tabNivel01") : test::controle<QWidget>(frm, "tabNivel04"));
        EXPECT_EQ(itensTeste(*test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai")), c.itens);
        delete frm.data();
    }
}

TEST_P(GrupoAcessoTest, ClosingAsksAboutAPendingGroupEdit) {
    // The answer No comes first: it leaves "Compras" stored, so the second case starts from the
    // same name.
    const struct { const char* nome; bool resposta; const char* gravado; } casos[] = {
        {"answer No", false, "Compras"},
        {"answer Yes", true, "Compras e Estoque"},
    };
    const int grupo = grupoSql(QStringLiteral("Compras"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        abreDetalhes(grupo);
        test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtGrupo"), QStringLiteral("Compras e Estoque"));
        msgs->clear();
        // The answer has to wait in the queue, because close() asks its question before it
        // returns.
        msgs->answers.enqueue(c.resposta);
        // The window closes after either answer; No drops the change and does not keep the window
        // open.
        EXPECT_TRUE(frm->close());
        EXPECT_EQ(msgs->texts().value(0), u("Deseja salvar as alterações?"));
        EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT Grupo FROM GrupoAcesso WHERE GrupoAcessoID = :g"),
                                    {{"g", grupo}})
                      .toString(),
                  u(c.gravado));
        // If closing has already destroyed the window, the QPointer is null and this does nothing.
        delete frm.data();
    }
    // A pending level edit is saved on close.
    abre();
    abreDetalhes(grupo);
    ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"),
                               celulaNivel(test::controle<talvane::ui::DBGrid>(frm, "grdPai04"),
                                           *test::controle<talvane::data::ClientDataSet>(frm, "cdsItemPai"), kJanelaB),
                               QStringLiteral("2")));
    // The level has been typed but neither saved nor left by changing row, so closing is what has
    // to post it.
    EXPECT_TRUE(frm->close());
    EXPECT_EQ(nivel(grupo, kJanelaB).toInt(), 2);
}

TEST_P(GrupoAcessoTest, OwnAccessLevelIsAppliedOnShow) {
    // The signed-in user's group may only consult this window.
    item(90020, "actGrupoAcesso", "Sistema", "Grupos de Acessos", "frmGrupoAcesso", "", false, "", "T");
    // Made with SQL, so the only level this group has is the 1 inserted next.
    const int proprio = grupoSql(QStringLiteral("Consulta"));
    db->conn().execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) VALUES (:g, 90020, 1)"),
                       {{"g", proprio}});
    dm->GrupoAcessoID = proprio;
    // The rights must be loaded before the window opens, since the window applies them when it is
    // shown.
    dm->CarregaDireitos();   // as the sign-in does
    abre();
    for (QAction* a : {test::controle<QAction>(frm, "actNovo"), test::controle<QAction>(frm, "actSalvar"),
                       test::controle<QAction>(frm, "actCancelar"), test::controle<QAction>(frm, "actExcluir")}) {
        // The commands are hidden as well as disabled, so neither a click nor a shortcut can run
        // them; closing stays possible.
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    EXPECT_TRUE(test::controle<QAction>(frm, "actFechar")->isEnabled());
    // Moving in the list does not bring the commands back.
    grupos().first();
    EXPECT_FALSE(test::controle<QAction>(frm, "actNovo")->isEnabled());
    // The dataset itself refuses changes too, so typing in a field cannot get past the hidden
    // commands.
    EXPECT_TRUE(grupos().readOnly());
}

TEST_P(GrupoAcessoTest, MainWindowCommandShowsTheWindowModallyAndReleasesIt) {
    TfrmPrincipal principal(*dm);
    // Keeps watching the dialog after the handler returns, and becomes null when it is destroyed.
    QPointer<QDialog> visto;
    QString tipoSys;
    // Registered under the dialog's object name and run in place of waiting for the user. The
    // modal state, the parent and the module can only be examined here, while the window exists;
    // the returned value becomes the dialog's result.
    msgs->dialogs[QStringLiteral("frmGrupoAcesso")] = [&](QDialog* d) {
        visto = d;
        // The cast relies on the name the handler is registered under, which belongs to
        // TfrmGrupoAcesso.
        tipoSys = static_cast<TfrmGrupoAcesso*>(d)->TipoSys;
        EXPECT_EQ(d->parentWidget(), &principal);
        EXPECT_TRUE(d->isVisible());
        return int(QDialog::Rejected);
    };
    actGrupoAcessoExecute(dm->sessao, &principal);
    EXPECT_EQ(tipoSys, QStringLiteral("T"));
    EXPECT_TRUE(msgs->saw(QStringLiteral("frmGrupoAcesso")));
    EXPECT_TRUE(visto.isNull());   // released
}

// Each test above runs once for every engine testEngines() returns, and the engine's name becomes
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, GrupoAcessoTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
