// The user-account window over a real database, on every engine: layout and
// commands, the active/inactive filter, the save checks in their order, new
// accounts (password stored as a verifiable hash of the trimmed text, login
// unique without regard to case across companies, only for admitted persons),
// the password and login change commands, the deletion refusals and the
// deletion of an account with its sign-in log in one transaction, the access
// level over the change commands and the modal opening by the main window.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "schemacheck.h"
#include "core/ui/updateerrordialog.h"
#include "shell/Senha.h"
#include "shell/ufrmCadastroUsuario.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"
#include "botoes.h"
#include "teclado.h"
#include "testdata.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <memory>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::TestDatabase;
using talvane::test::clicaAba;
using talvane::test::clicaCaixa;
using talvane::test::dm;

namespace {

// The refusals of a save share this opening; the case table of the save checks holds only the
// sentence after it, and the test joins the two to compare the whole message.
const QString kImpossivel = QStringLiteral("Impossível criar usuario de acesso.\n\n");
// The end of the deletion refusals. It brings its own blank line before it, so a test compares the
// shown text with motive + kFecho and nothing between them.
const QString kFecho = QStringLiteral("\n\nCaso necessário é possível desativar esse usuário."
                                      "\n\nEm caso de dúvidas entre em contato com o GrupoMORV.");

// What every test starts from (the ids of the rows SetUp writes).
struct IdsUsuario {
    // Plain numbers only, so that the whole struct can be copied in one assignment. An id a test
    // needs from the seeding must have its field here: in a test that starts from the copied
    // database, semeia does not run and could not fill it in.
    int empresa = 0, outra = 0, grupoAdm = 0, grupoOp = 0;
    int ana = 0, bruno = 0, carla = 0, davi = 0;
    int usuAna = 0, usuCarla = 0;
};

// Runs each test once per engine, on a database of its own with the window's real data module over
// it. The ids are inherited, not held in a member, so that the tests can name `ana` or `usuCarla`
// directly while SetUp still replaces them together. A test opens the window with abre(), acts on
// it through the helpers below, and compares the stored rows (lido, hashDe) or the record in the
// window (campo) with what it expects.
class UsuarioTest : public ::testing::TestWithParam<Engine>, protected IdsUsuario {
protected:
    // The rows are written by the first test of the process on each engine;
    // the others start from a copy of its database.
    void SetUp() override {
        // The cast picks out the base part of the fixture, so the assignment overwrites the ids
        // and leaves db, module, msgs and frm alone. The lambda hands back the same base part
        // after writing the rows, so the ids come back by the same way whether or not this test
        // wrote them.
        static_cast<IdsUsuario&>(*this) = test::semeiaUmaVez<IdsUsuario>(db, GetParam(), QStringLiteral("UsuarioTest"), [this] {
            semeia();
            return static_cast<const IdsUsuario&>(*this);
        });
        // The fixture's own connection is closed before the module is built on the same settings.
        // The tests keep to this after their direct writes too, so that no connection of the test
        // stays open beside the window's.
        db->conn().forceClose();
        module = test::novoModulo(db->settings(), ConnectionSettings(Engine::MySQL));
        // The signed-in user is Ana, an administrator of the first company. Tests depend on it:
        // the list shows that company only, her account cannot be deleted, and a change of her
        // group must reach GrupoAcessoID.
        dm->EmpresaID = empresa;
        dm->UsuarioID = usuAna;
        dm->GrupoAcessoID = grupoAdm;
    }
    // Written from the outside in, since each row takes the id of an earlier one: companies,
    // groups, persons, then accounts. The second company, with one person and one account, is
    // there to show what must not be listed and which login is already taken elsewhere.
    void semeia() {
        empresa = int(db->createCompany());
        outra = int(db->createCompany(QStringLiteral("Outra")));
        grupoAdm = grupo(empresa, QStringLiteral("Administradores"));
        grupoOp = grupo(empresa, QStringLiteral("Operadores"));
        const int grupoOutra = grupo(outra, QStringLiteral("Geral"));

        // One person for each state the save checks tell apart: Bruno has an open admission and no
        // account, so he can be given one; Carla's admission has ended; Davi never had one.
        ana = pessoa(empresa, QStringLiteral("Ana Souza"), Admissao::Aberta);
        bruno = pessoa(empresa, QStringLiteral("Bruno Lima"), Admissao::Aberta);
        carla = pessoa(empresa, QStringLiteral("Carla Dias"), Admissao::Encerrada);
        davi = pessoa(empresa, QStringLiteral("Davi Rocha"), Admissao::Nenhuma);
        const int olga = pessoa(outra, QStringLiteral("Olga Prado"), Admissao::Aberta);

        // Ana is active and Carla, below, is not, so each choice of the filter gives a different
        // list: Ana, Carla, or both.
        usuAna = usuario(empresa, ana, grupoAdm, QStringLiteral("Ana Souza"), QStringLiteral("ana@empresa.com"), true);
        // Carla left the company after her account was made; it may still be kept up.
        usuCarla = usuario(empresa, carla, grupoOp, QStringLiteral("Carla Dias"), QStringLiteral("carla@empresa.com"), false);
        // Olga's id is not kept; the tests use only her login, which must count as taken though
        // her account is in the other company.
        usuario(outra, olga, grupoOutra, QStringLiteral("Olga Prado"), QStringLiteral("olga@outra.com"), true);
    }
    void TearDown() override {
        // The window goes before the module, because it was built on the module's session. A test
        // may already have deleted it: the QPointer is then null, and deleting null does nothing.
        delete frm.data();
        module.reset();
    }

    int grupo(int emp, const QString& nome) { return int(testdata::grupoAcesso(db->conn(), emp).nome(nome).cria()); }
    enum class Admissao { Nenhuma, Aberta, Encerrada };
    // Without an admission the person gets no row of employment at all, which is a different case
    // from one whose employment has ended.
    int pessoa(int emp, const QString& nome, Admissao adm) {
        const int id = int(testdata::pessoa(db->conn(), emp).nome(nome).cria());
        if (adm == Admissao::Nenhuma) return id;
        // An open admission passes a null QDate as its end; an ended one runs from 2 March 2020 to
        // 31 May 2023.
        testdata::vinculo(db->conn(), emp, id)
            .admissao(QDate(2020, 3, 2))
            .rescisao(adm == Admissao::Encerrada ? QDate(2023, 5, 31) : QDate())
            .cria();
        return id;
    }
    // The seeded accounts share the password "senha-antiga", stored as its hash, and start with
    // the director flag off. So a tick on "Diretor?" is a real change, and a test can check that
    // the old password still opens, or no longer opens, an account.
    int usuario(int emp, int colaborador, int grupoID, const QString& nome, const QString& email, bool ativo) {
        return int(testdata::usuario(db->conn(), emp, colaborador, grupoID)
                       .nome(nome)
                       .email(email)
                       .senha(HashSenha(QStringLiteral("senha-antiga")))
                       .criadoEm(QDate(2024, 1, 10))
                       .ativo(ativo)
                       .diretor(false)
                       .cria());
    }

    // The window has no parent, so the fixture owns it through frm. Opening a second one in the
    // same test needs `delete frm.data()` first, or frm would let go of the first window without
    // freeing it.
    TfrmCadastroUsuario* abre() {
        frm = new TfrmCadastroUsuario(dm->sessao);
        frm->show();
        return frm;
    }
    // The field of the window's current record, as held in memory. It may differ from the stored
    // row while an edit is pending; lido gives the stored value.
    Field& campo(const char* nome) {
        return test::controle<talvane::data::ClientDataSet>(frm, "cdsUsuario")->fieldByName(QString::fromLatin1(nome));
    }
    // Reads through the fixture's own connection, not the window's, so the answer is what the
    // window has stored, not what it shows. The value is taken before the connection is closed
    // again.
    QVariant lido(const QString& sql, const QVariantMap& p = {}) {
        const QVariant v = db->conn().scalar(sql, p);
        db->conn().forceClose();
        return v;
    }
    // Counts the accounts of both companies: three after the seeding.
    int contaUsuarios() { return lido(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt(); }
    // Gives an empty string when no account has that login, so a test that expects a hash checks
    // first that it is not empty.
    QString hashDe(const QString& email) {
        return lido(QStringLiteral("SELECT Senha FROM Usuario WHERE Email = :m"), {{QStringLiteral("m"), email}}).toString();
    }
    // Goes to the details of the account with that login as the user does:
    // "Todos" chosen, the list in front, a double click on the account's row.
    void detalhesDe(const QString& email) {
        test::marca(test::controle<QRadioButton>(frm, "rbTodos"));
        test::trazPagina(test::controle<talvane::ui::DBGrid>(frm, "dbgUsuario"));
        QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(frm, "dbgUsuario")->model();
        int coluna = -1;
        // The column is looked up by its title, so the helper does not depend on the order of the
        // grid's columns. It stays -1 when no title matches.
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Email")) coluna = c;
        // A failed ASSERT leaves only this helper: the test that called it goes on, so failures
        // after this one may just follow from it.
        ASSERT_GE(coluna, 0);
        // Searches down from row 0 and stops at the first hit. MatchFixedString compares the whole
        // text without regard to case.
        const QModelIndexList achados = m->match(m->index(0, coluna), Qt::DisplayRole, email, 1, Qt::MatchFixedString);
        ASSERT_EQ(achados.size(), 1) << email.toStdString();
        test::duploClique(test::controle<talvane::ui::DBGrid>(frm, "dbgUsuario"), achados[0]);
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcUsuario")->currentWidget(),
                  test::controle<QWidget>(frm, "tabDetalhes"));
    }
    // A command of the window pressed with a click on its button.
    void pressiona(QAction* acao) { test::clicaComando(frm, acao); }
    // A field's text erased as the user erases it: a click into it, Ctrl+A, Delete.
    static void apaga(QLineEdit* campo) {
        test::clicaNoCampo(campo);
        // Ctrl+A comes first because Delete alone removes only what is after the cursor, and the
        // click may have put it anywhere in the text.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
    }
    // The person and the access group chosen in their lists by their names.
    void escolhePessoa(int colaborador) {
        // The list is searched by the name stored at this moment, while the window filled it
        // earlier. A person renamed in the database after abre() would not be found here by the
        // new name.
        test::escolheNaLista(test::controle<QComboBox>(frm, "cbbColaborador"),
                             lido(QStringLiteral("SELECT Nome FROM Colaborador WHERE ColaboradorID = :c"),
                                  {{QStringLiteral("c"), colaborador}})
                                 .toString());
    }
    void escolheGrupo(int grupoID) {
        test::escolheNaLista(
            test::controle<QComboBox>(frm, "cbbGrupoAcesso"),
            lido(QStringLiteral("SELECT Grupo FROM GrupoAcesso WHERE GrupoAcessoID = :g"), {{QStringLiteral("g"), grupoID}})
                .toString());
    }
    // A new account filled as the user fills it: "Novo", the login and the
    // password typed, the person and the group chosen in their lists.
    void novo(const QString& email, const QString& senha, int colaborador, int grupoID) {
        // "Novo" must leave the record in insert; if it does not, the helper stops before typing
        // into another account.
        pressiona(test::controle<QAction>(frm, "actNovo"));
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsUsuario")->state(), DataSetState::Insert);
        // A null login means the field is not touched at all; a login of blanks is typed like any
        // other. The two are separate cases of the save checks.
        if (!email.isNull()) {
            test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtEmail"));
            QTest::keyClicks(test::controle<QLineEdit>(frm, "edtEmail"), email);
        }
        // The password field is always entered, but an empty password sends no keys. For the
        // person and the group below, 0 means none is chosen.
        test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtSenha"), senha);
        if (colaborador) escolhePessoa(colaborador);
        if (grupoID) escolheGrupo(grupoID);
    }
    // Walks the window's own record set, so it sees the filter in force and the order of the list.
    // It leaves the current record at the end: campo() called afterwards reads the last account,
    // not the first.
    QStringList emailsListados() {
        QStringList out;
        ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(frm, "cdsUsuario");
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(QStringLiteral("Email")).asString();
        return out;
    }

    // Members are destroyed from the last to the first, so the database outlives the module and
    // the messages. TearDown has by then freed the window and the module in the order they need.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    // Stands in for the user before message boxes: what is shown goes to `recorded`, questions
    // take their reply from `answers`, prompts their text from `inputs`, and modal dialogs run the
    // function filed under their name in `dialogs`.
    ScriptedMessages msgs;
    // Becomes null by itself when the window is deleted, so the tests and TearDown can both delete
    // it.
    QPointer<TfrmCadastroUsuario> frm;
};

TEST_P(UsuarioTest, LayoutCommandsAndFirstList) {
    auto* f = abre();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmCadastroUsuario"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Usuário"));
    EXPECT_EQ(test::controle<QGroupBox>(f, "rgFiltro")->title(), QStringLiteral("Filtrar por:"));
    EXPECT_TRUE(test::controle<QRadioButton>(f, "rbAtivos")->isChecked());
    EXPECT_EQ(test::controle<QRadioButton>(f, "rbInativos")->text(), QStringLiteral("Inativos"));
    EXPECT_EQ(test::controle<QRadioButton>(f, "rbTodos")->text(), QStringLiteral("Todos"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->tabPosition(), QTabWidget::South);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->tabText(0), QStringLiteral("Usuários"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->tabText(1), QStringLiteral("Detalhes"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtSenha")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(test::controle<QCheckBox>(f, "chkAtivo")->text(), QStringLiteral("Ativo?"));
    EXPECT_EQ(test::controle<QCheckBox>(f, "chkDiretor")->text(), QStringLiteral("Diretor?"));

    // What is expected of one command. An empty `dica` means that the tip is not compared, as with
    // the two change commands.
    struct Acao {
        QAction* a;
        const char* nome;
        const char* texto;
        const char* dica;
        access::Tag tag;
    };
    for (const Acao& c :
         {Acao{test::controle<QAction>(f, "actNovo"), "actNovo", "&Novo", "Inserir Novo Usuário", access::Tag::Inclui},
          Acao{test::controle<QAction>(f, "actSalvar"), "actSalvar", "&Salvar", "Salvar Usuário Selecionado",
               access::Tag::Salva},
          Acao{test::controle<QAction>(f, "actCancelar"), "actCancelar", "&Cancelar",
               "Cancelar Edição do Usuário Selecionado", access::Tag::Cancela},
          Acao{test::controle<QAction>(f, "actExcluir"), "actExcluir", "&Excluir", "Excluir Usuáruo Selecionado",
               access::Tag::ExcluiImportaExporta},
          Acao{test::controle<QAction>(f, "actTrocarSenha"), "actTrocarSenha", "&Trocar Senha", "", access::Tag::Outra},
          Acao{test::controle<QAction>(f, "actTrocarEmail"), "actTrocarEmail", "T&rocar E-mail", "", access::Tag::Outra},
          Acao{test::controle<QAction>(f, "actFechar"), "actFechar", "&Fechar", "Fechar Formulário",
               access::Tag::Nenhuma}}) {
        EXPECT_EQ(c.a->objectName(), QString::fromLatin1(c.nome));
        EXPECT_EQ(c.a->text(), QString::fromUtf8(c.texto)) << c.nome;
        if (*c.dica) {
            EXPECT_EQ(c.a->toolTip(), QString::fromUtf8(c.dica)) << c.nome;
        }
        EXPECT_EQ(tagOf(c.a), c.tag) << c.nome;
    }

    // The list: active accounts of this company only, with the group's name.
    const QList<GridColumn> cols = test::controle<talvane::ui::DBGrid>(f, "dbgUsuario")->columns();
    // Fatal, because the lines below index the four columns and would read past the end of a
    // shorter list.
    ASSERT_EQ(cols.size(), 4);
    EXPECT_EQ(cols[0].title, QStringLiteral("Nome"));
    EXPECT_EQ(cols[1].title, QStringLiteral("Grupo de Acesso"));
    EXPECT_EQ(cols[2].title, QStringLiteral("Email"));
    EXPECT_EQ(cols[3].title, QStringLiteral("Criado Em"));
    // Only Ana is left: Carla is inactive and Olga belongs to the other company.
    EXPECT_EQ(emailsListados(), QStringList{QStringLiteral("ana@empresa.com")});
    // The cell is read by its row in the grid's model, so it does not matter that emailsListados
    // has just moved the current record. The account stores only the group's id; the grid must
    // show its name.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgUsuario")
                  ->dataModel()
                  ->data(test::controle<talvane::ui::DBGrid>(f, "dbgUsuario")->dataModel()->index(0, 1))
                  .toString(),
              QStringLiteral("Administradores"));
    // The seeded date, 10 January 2024, is shown with the day first.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgUsuario")
                  ->dataModel()
                  ->data(test::controle<talvane::ui::DBGrid>(f, "dbgUsuario")->dataModel()->index(0, 3))
                  .toString(),
              QStringLiteral("10/01/2024"));
    // Stored password hashes are never read into the window.
    EXPECT_TRUE(campo("Senha").isNull());
    EXPECT_TRUE(test::controle<QAction>(f, "actNovo")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(f, "actSalvar")->isEnabled());
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// A person with a name of 250 characters: the register stays the width of
// its fields, which fits a laptop screen; the name shows in the open list.
TEST_P(UsuarioTest, ALongNameDoesNotWidenTheWindow) {
    // "Maria " has 6 characters and the filling 244, which makes 250.
    const QString longo = QStringLiteral("Maria ") + QString(244, QLatin1Char('x'));
    pessoa(empresa, longo, Admissao::Aberta);
    db->conn().forceClose();
    auto* f = abre();
    auto* pessoas = test::controle<QComboBox>(f, "cbbColaborador");
    // The person was added before the window opened, so the list holds the name. findText gives -1
    // for a name that is missing or cut short, so this also shows that the item keeps its 250
    // characters.
    EXPECT_GE(pessoas->findText(longo), 0);
    EXPECT_LE(pessoas->width(), 460);
    // The smallest size the layout asks for is checked as well as the width on screen: a long item
    // could push up the first and keep the user from making the window narrower.
    EXPECT_LE(f->minimumSizeHint().width(), 1000);
    EXPECT_LE(f->width(), 1000);
}

TEST_P(UsuarioTest, FilterByActiveStateAndPagesNeedAnAccount) {
    auto* f = abre();
    clicaCaixa(test::controle<QRadioButton>(f, "rbInativos"));
    EXPECT_EQ(emailsListados(), QStringList{QStringLiteral("carla@empresa.com")});
    clicaCaixa(test::controle<QRadioButton>(f, "rbTodos"));
    EXPECT_EQ(emailsListados(), (QStringList{QStringLiteral("ana@empresa.com"), QStringLiteral("carla@empresa.com")}));
    clicaAba(test::controle<QTabWidget>(f, "pgcUsuario"), test::controle<QWidget>(f, "tabDetalhes"));
    // The details page must really be in front here, or the check below that the filter goes back
    // to the list would pass without proving anything.
    ASSERT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabDetalhes"));
    // Each choice of the filter returns to the list.
    clicaCaixa(test::controle<QRadioButton>(f, "rbAtivos"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    EXPECT_EQ(emailsListados(), QStringList{QStringLiteral("ana@empresa.com")});

    // An account without the flag cannot sign in; it is listed with the inactive ones.
    db->conn().execute(QStringLiteral("UPDATE Usuario SET Ativo = NULL WHERE UsuarioID = :u"),
                    {{QStringLiteral("u"), usuAna}});
    db->conn().forceClose();
    // The flag was changed behind the window's back, so a new window is opened to read it.
    delete frm.data();
    f = abre();
    // Ana's flag is now null, not false. The filter must not count null as active, and further
    // down it must list her beside Carla among the inactive ones.
    EXPECT_TRUE(emailsListados().isEmpty());
    // With an empty list the details page cannot be reached.
    clicaAba(test::controle<QTabWidget>(f, "pgcUsuario"), test::controle<QWidget>(f, "tabDetalhes"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    clicaCaixa(test::controle<QRadioButton>(f, "rbInativos"));
    EXPECT_EQ(emailsListados(), (QStringList{QStringLiteral("ana@empresa.com"), QStringLiteral("carla@empresa.com")}));
}

// Each case breaks one check; the earlier checks pass.
struct ChecagemCase {
    const char* nome;
    const char* email;       // nullptr: not typed
    const char* senha;
    int pessoa;              // 0 none, 1 Bruno (admitted), 2 Carla (left), 3 Davi (never admitted)
    // True chooses the group grupoOp, false leaves the group unchosen.
    bool comGrupo;
    // Only the part after kImpossivel.
    const char* motivo;
    // The object name of the field that must have the focus after the refusal.
    const char* foco;
};

TEST_P(UsuarioTest, SaveChecksInOrderRefuseAndKeepTheNewAccountOpen) {
    const ChecagemCase casos[] = {
        {"sem e-mail", nullptr, "", 0, false, "É preciso informar um Email.", "edtEmail"},
        {"e-mail em branco", "   ", "segredo", 1, true, "É preciso informar um Email.", "edtEmail"},
        {"sem senha", "novo@empresa.com", "", 0, false, "É preciso informar uma Senha.", "edtSenha"},
        {"senha em branco", "novo@empresa.com", "    ", 1, true, "É preciso informar uma Senha.", "edtSenha"},
        {"e-mail inválido", "novo.empresa.com", "segredo", 0, false, "É preciso informar um Email Válido.", "edtEmail"},
        {"sem colaborador", "novo@empresa.com", "segredo", 0, false, "É preciso selecionar um Colaborador.",
         "cbbColaborador"},
        {"sem grupo", "novo@empresa.com", "segredo", 1, false, "É preciso selecionar um Grupo de Acesso.",
         "cbbGrupoAcesso"},
        {"e-mail de outra empresa", "olga@outra.com", "segredo", 1, true,
         "O Email Informado já está sendo utilizado por outro Usuário.", "edtEmail"},
        {"e-mail de outra empresa, outra caixa", " Olga@OUTRA.com ", "segredo", 1, true,
         "O Email Informado já está sendo utilizado por outro Usuário.", "edtEmail"},
        {"e-mail da empresa, outra caixa", "ANA@empresa.com", "segredo", 1, true,
         "O Email Informado já está sendo utilizado por outro Usuário.", "edtEmail"},
        {"colaborador demitido", "novo@empresa.com", "segredo", 2, true, "O Colaborador selecionado está demitido.",
         "cbbColaborador"},
        {"colaborador nunca admitido", "novo@empresa.com", "segredo", 3, true,
         "O Colaborador selecionado está demitido.", "cbbColaborador"},
    };
    auto* f = abre();
    // Counted once before the loop and compared after it: none of the refused saves may leave a
    // row behind.
    const int antes = contaUsuarios();
    for (const ChecagemCase& c : casos) {
        SCOPED_TRACE(c.nome);
        msgs.clear();
        // Turns the case's number into a person's id: 2 gives carla, and 0 stays 0, which novo
        // takes as no choice.
        const int pessoas[] = {0, bruno, carla, davi};
        novo(c.email ? QString::fromUtf8(c.email) : QString(), QString::fromUtf8(c.senha), pessoas[c.pessoa],
             c.comGrupo ? grupoOp : 0);
        pressiona(test::controle<QAction>(f, "actSalvar"));
        // Exactly one message: the save stops at the first check that fails and does not list the
        // others.
        ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.recorded[0].icon, Icon::Information);
        EXPECT_EQ(msgs.recorded[0].text, kImpossivel + QString::fromUtf8(c.motivo));
        // Asks the window for its focus widget, which may be null; the comparison then fails with
        // an empty name and the test does not crash.
        EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabDetalhes"));
        // The refusal must leave the new record open, with what was typed, so that the user can
        // correct it.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->state(), DataSetState::Insert);
        EXPECT_TRUE(f->bNovoRegistro);
        // Each case needs a fresh record, so the refused one is dropped before the next "Novo".
        // The flag bNovoRegistro has to fall with it and the list come back.
        pressiona(test::controle<QAction>(f, "actCancelar"));
        EXPECT_FALSE(f->bNovoRegistro);
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    }
    EXPECT_EQ(contaUsuarios(), antes);
}

TEST_P(UsuarioTest, NewAccountStoresTrimmedLoginAndAVerifiableHash) {
    // `digitada` is typed, `valida` must open the account and `recusada` must not. "  Segredo
    // Forte1  " is to be stored as "Segredo Forte1", so the same words in small letters fail. The
    // third password has 20 characters and its refused form 19, which shows that the last
    // character counts too.
    struct SenhaCase { const char* digitada; const char* valida; const char* recusada; };
    // Blanks around are dropped, blanks inside kept; letter case counts; 20 characters fit.
    const SenhaCase casos[] = {
        {"  Segredo Forte1  ", "Segredo Forte1", "segredo forte1"},
        {"AbCdE", "AbCdE", "abcde"},
        {"Xy9!Xy9!Xy9!Xy9!Xy9!", "Xy9!Xy9!Xy9!Xy9!Xy9!", "Xy9!Xy9!Xy9!Xy9!Xy9"},
        {"1", "1", " 1x"},
    };
    auto* f = abre();
    // The day comes from the server, as it is compared with the CriadoEm the window stores.
    const QDate hoje = dm->DataHoraServidor().date();
    int n = 0;
    for (const SenhaCase& c : casos) {
        SCOPED_TRACE(c.digitada);
        // Gives novo1 to novo4, a login for each pass, since a second account with the same one
        // would be refused.
        const QString email = QStringLiteral("novo%1@empresa.com").arg(++n);
        pressiona(test::controle<QAction>(f, "actNovo"));
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabDetalhes"));
        EXPECT_FALSE(test::controle<QLineEdit>(f, "edtEmail")->isReadOnly());
        EXPECT_FALSE(test::controle<QLineEdit>(f, "edtSenha")->isReadOnly());
        // The change commands are for stored accounts; on a new one the login and the password are
        // typed straight into their fields, which are open here.
        EXPECT_FALSE(test::controle<QAction>(f, "actTrocarSenha")->isEnabled());
        EXPECT_FALSE(test::controle<QAction>(f, "actTrocarEmail")->isEnabled());
        EXPECT_EQ(f->focusWidget(), test::controle<QLineEdit>(f, "edtEmail"));
        EXPECT_TRUE(campo("Ativo").asBoolean());
        // Typed as a user types, with capitals and blanks around the login.
        apaga(test::controle<QLineEdit>(f, "edtEmail"));
        // 160 keys are typed and 150 stay. The 151st brings the message, whose count is the 150
        // kept plus that one key, and the test expects a single message although nine more keys
        // follow.
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtEmail"),
                         QString(160, QLatin1Char('x'))); // the field takes what the sign-in takes
        EXPECT_EQ(test::controle<QLineEdit>(f, "edtEmail")->text().size(), 150);
        // The key past the column is refused by name, never dropped without a word.
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Email: o texto tem 151 caracteres e o campo guarda no "
                                                           "máximo 150; o campo ficou como estava.")});
        // Cleared here so that the check after the save finds only messages of the save itself.
        msgs.clear();
        apaga(test::controle<QLineEdit>(f, "edtEmail"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtEmail"), QStringLiteral("  Novo%1@Empresa.COM ").arg(n));
        apaga(test::controle<QLineEdit>(f, "edtSenha"));
        QTest::keyClicks(test::controle<QLineEdit>(f, "edtSenha"), QString::fromUtf8(c.digitada));
        escolhePessoa(bruno);
        escolheGrupo(grupoOp);
        pressiona(test::controle<QAction>(f, "actSalvar"));
        ASSERT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();

        // The hash is found by the cleaned login and must exist before anything is verified
        // against it: the refused password would fail against an empty hash too and prove nothing.
        const QString hash = hashDe(email);
        ASSERT_FALSE(hash.isEmpty());
        EXPECT_TRUE(VerificaSenha(QString::fromUtf8(c.valida), hash));
        EXPECT_FALSE(VerificaSenha(QString::fromUtf8(c.recusada), hash));
        // The encoded form of an Argon2id hash starts with its own name, so a password stored as
        // plain text or by another method fails here.
        EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
        const QVariantMap p{{QStringLiteral("m"), email}};
        // Nobody typed this name: the save copies it from the person chosen in the list.
        EXPECT_EQ(lido(QStringLiteral("SELECT Nome FROM Usuario WHERE Email = :m"), p).toString(),
                  QStringLiteral("Bruno Lima"));
        EXPECT_EQ(lido(QStringLiteral("SELECT EmpresaID FROM Usuario WHERE Email = :m"), p).toInt(), empresa);
        EXPECT_TRUE(lido(QStringLiteral("SELECT Ativo FROM Usuario WHERE Email = :m"), p).toBool());
        EXPECT_EQ(coerceToFieldType(lido(QStringLiteral("SELECT CriadoEm FROM Usuario WHERE Email = :m"), p),
                                    FieldType::Date).toDate(), hoje);
        // Back on the list, on the new account, ready for the next one.
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
        EXPECT_EQ(campo("Email").asString(), email);
        // The record in the list already has the key of the stored row, so it can be opened and
        // changed without reading the list again.
        EXPECT_GT(campo("UsuarioID").asInteger(), 0);
        EXPECT_FALSE(f->bNovoRegistro);
        // The typed password must not stay in the field after the save, where it would be mixed up
        // with the next account.
        EXPECT_TRUE(test::controle<QLineEdit>(f, "edtSenha")->text().isEmpty());
        // The new account went into another group, but it is not the signed-in user's, so the
        // session's group stays.
        EXPECT_EQ(dm->GrupoAcessoID, grupoAdm);
    }
    // The password field takes no more than the limit: a longer one pasted
    // is refused by the field's name, never cut.
    pressiona(test::controle<QAction>(f, "actNovo"));
    test::clicaNoCampo(test::controle<QLineEdit>(f, "edtSenha"));
    // Four characters are typed and 24 pasted after them, so the message counts 28. The paste is
    // refused as a whole: the field goes back to "1234" and does not keep the first 20.
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtSenha"), QStringLiteral("1234"));
    msgs.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("123456789012345678901234"));
    QTest::keyClick(test::controle<QLineEdit>(f, "edtSenha"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtSenha")->text(), QStringLiteral("1234"));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Campo Senha: o texto tem 28 caracteres e o campo guarda no máximo "
                                                       "%1; o campo ficou como estava.")
                                            .arg(TamanhoMaximoSenha)});
    // Ends the new record, so that the window is not left with an open insert when it is torn
    // down.
    pressiona(test::controle<QAction>(f, "actCancelar"));
}

// Carla's admission has ended, which refuses a new account for her. The same save on her existing
// account must go through, without any message.
TEST_P(UsuarioTest, ExistingAccountOfAPersonWhoLeftCanStillBeSaved) {
    auto* f = abre();
    detalhesDe(QStringLiteral("carla@empresa.com"));
    // Login and password of an existing account are not typed over.
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtEmail")->isReadOnly());
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtSenha")->isReadOnly());
    const QString hashAntes = hashDe(QStringLiteral("carla@empresa.com"));
    // Her name changes in the database while the window is open. The save copies the name from the
    // list read at opening, so the old one is expected further down.
    db->conn().execute(QStringLiteral("UPDATE Colaborador SET Nome = 'Carla Dias Neto' WHERE ColaboradorID = :c"),
                    {{QStringLiteral("c"), carla}});
    db->conn().forceClose();
    clicaCaixa(test::controle<QCheckBox>(f, "chkDiretor"));
    // The tick alone must put the record into edit; without that, the save would have nothing to
    // write.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->state(), DataSetState::Edit);
    escolheGrupo(grupoAdm);
    pressiona(test::controle<QAction>(f, "actSalvar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    const QVariantMap p{{QStringLiteral("u"), usuCarla}};
    EXPECT_TRUE(lido(QStringLiteral("SELECT Diretor FROM Usuario WHERE UsuarioID = :u"), p).toBool());
    EXPECT_EQ(lido(QStringLiteral("SELECT GrupoAcessoID FROM Usuario WHERE UsuarioID = :u"), p).toInt(), grupoAdm);
    // The list's copy of the person's name is taken at every save (as read when the window opened).
    EXPECT_EQ(lido(QStringLiteral("SELECT Nome FROM Usuario WHERE UsuarioID = :u"), p).toString(), QStringLiteral("Carla Dias"));
    // The stored password is untouched.
    EXPECT_EQ(hashDe(QStringLiteral("carla@empresa.com")), hashAntes);
    // Another user's group is not the signed-in one's.
    EXPECT_EQ(dm->GrupoAcessoID, grupoAdm);
}

// "Atualizar" in the update-error dialog reads the account again without its
// stored password hash: the list never holds one.
TEST_P(UsuarioTest, RereadingAnAccountAfterAConflictLeavesThePasswordOut) {
    auto* f = abre();
    detalhesDe(QStringLiteral("carla@empresa.com"));
    // Checked before the conflict too, so that a hash found afterwards can only have come from
    // reading the account again.
    ASSERT_TRUE(campo("Senha").isNull());
    // Another user moves the account to a third group while this one moves it
    // to the administrators: a conflict on the group (the same value written
    // by both would be none).
    const int grupoTerceiro = grupo(empresa, QStringLiteral("Consulta"));
    db->conn().execute(QStringLiteral("UPDATE Usuario SET Diretor = TRUE, GrupoAcessoID = :g WHERE UsuarioID = :u"),
                       {{QStringLiteral("u"), usuCarla}, {QStringLiteral("g"), grupoTerceiro}});
    db->conn().forceClose();
    int conflitos = 0;
    // "Detalhes", "Descartar as minhas alterações e ler o registro gravado", OK.
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        // Counts how often the dialog appears; the handler then works its controls as the user
        // would, while it is open.
        ++conflitos;
        auto* detalhes = d->findChild<QPushButton*>(QStringLiteral("btnDetalhes"));
        // The button opens and closes the details, so it is pressed only when they are closed: a
        // second press would hide the choice needed next.
        if (!detalhes->isChecked()) QTest::mouseClick(detalhes, Qt::LeftButton);
        test::marca(d->findChild<QRadioButton*>(QStringLiteral("rbAtualizar")));
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Hands back the result the dialog set for itself when OK was pressed, so the window goes
        // on as after a real run.
        return d->result();
    };
    clicaCaixa(test::controle<QCheckBox>(f, "chkDiretor"));
    escolheGrupo(grupoAdm);
    pressiona(test::controle<QAction>(f, "actSalvar"));
    EXPECT_EQ(conflitos, 1);
    // The save may leave another account current, so Carla's is looked up before its fields are
    // read.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")
                    ->locate(QStringLiteral("Email"), QStringLiteral("carla@empresa.com")));
    EXPECT_TRUE(campo("Diretor").asBoolean());   // read again
    // Proof that the stored row won: the window had chosen grupoAdm, and the record now has the
    // third group. "Diretor" would be true either way, as both sides set it.
    EXPECT_EQ(campo("GrupoAcessoID").asInteger(), grupoTerceiro);
    EXPECT_TRUE(campo("Senha").isNull());
    // Reading one account again must not bring in the hash of another, so the whole list is
    // walked.
    for (test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->first();
         !test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->eof();
         test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->next())
        EXPECT_TRUE(campo("Senha").isNull()) << campo("Email").asString().toStdString();
}

TEST_P(UsuarioTest, OwnGroupChangeTakesEffectAtOnce) {
    auto* f = abre();
    detalhesDe(QStringLiteral("ana@empresa.com"));
    escolheGrupo(grupoOp);
    pressiona(test::controle<QAction>(f, "actSalvar"));
    // The saved account is the signed-in one, so the session must follow at once. With Carla's
    // account, in the test above, it must not.
    EXPECT_EQ(dm->GrupoAcessoID, grupoOp);
    EXPECT_EQ(lido(QStringLiteral("SELECT GrupoAcessoID FROM Usuario WHERE UsuarioID = :u"),
                   {{QStringLiteral("u"), usuAna}}).toInt(), grupoOp);
    // Deactivating one's own account is allowed.
    detalhesDe(QStringLiteral("ana@empresa.com"));
    clicaCaixa(test::controle<QCheckBox>(f, "chkAtivo"));
    pressiona(test::controle<QAction>(f, "actSalvar"));
    EXPECT_FALSE(lido(QStringLiteral("SELECT Ativo FROM Usuario WHERE UsuarioID = :u"),
                      {{QStringLiteral("u"), usuAna}}).toBool());
}

TEST_P(UsuarioTest, PasswordChangeCommand) {
    auto* f = abre();
    detalhesDe(QStringLiteral("carla@empresa.com"));
    ASSERT_TRUE(test::controle<QAction>(f, "actTrocarSenha")->isEnabled());
    const QString antes = hashDe(QStringLiteral("carla@empresa.com"));

    struct Recusa { const char* digitado; const char* mensagem; };
    // The last text has 21 characters, one more than the limit. For that case only a part of the
    // message is compared, so `mensagem` is searched for and not matched whole.
    for (const Recusa& r : {Recusa{"", "A senha não foi alterada pois foi informado uma senha vazia."},
                            Recusa{"    ", "A senha não foi alterada pois foi informado uma senha vazia."},
                            Recusa{"123456789012345678901", "no máximo 20 caracteres"}}) {
        msgs.clear();
        msgs.inputs.enqueue(QString::fromUtf8(r.digitado));
        pressiona(test::controle<QAction>(f, "actTrocarSenha"));
        // Two entries: the prompt itself, then the refusal.
        ASSERT_EQ(msgs.recorded.size(), 2);
        EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("input"));
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Trocar Senha"));
        EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("Digite a nova senha:"));
        EXPECT_TRUE(msgs.recorded[1].text.contains(QString::fromUtf8(r.mensagem))) << msgs.recorded[1].text.toStdString();
        EXPECT_EQ(hashDe(QStringLiteral("carla@empresa.com")), antes);
        // A refused password leaves no edit open, so the next case can start from the same page
        // without a cancel.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->state(), DataSetState::Browse);
    }
    // A cancelled prompt changes nothing and says nothing more.
    msgs.clear();
    // No text was queued for the prompt, which the scripted messages answer as cancelled; the
    // single entry is the prompt.
    pressiona(test::controle<QAction>(f, "actTrocarSenha"));
    EXPECT_EQ(msgs.recorded.size(), 1);

    msgs.clear();
    // Blanks around the new password are dropped here as for a new account: "Nova Senha 2" must
    // verify, and the old password must not.
    msgs.inputs.enqueue(QStringLiteral("  Nova Senha 2  "));
    pressiona(test::controle<QAction>(f, "actTrocarSenha"));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Senha Alterada com Sucesso!")));
    const QString depois = hashDe(QStringLiteral("carla@empresa.com"));
    EXPECT_TRUE(VerificaSenha(QStringLiteral("Nova Senha 2"), depois));
    EXPECT_FALSE(VerificaSenha(QStringLiteral("senha-antiga"), depois));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    // After the change the window is back on the list, and the command stays off until the details
    // page is visited again.
    EXPECT_FALSE(test::controle<QAction>(f, "actTrocarSenha")->isEnabled());
    // Another visit of the details page allows another change.
    detalhesDe(QStringLiteral("carla@empresa.com"));
    EXPECT_TRUE(test::controle<QAction>(f, "actTrocarSenha")->isEnabled());
}

TEST_P(UsuarioTest, LoginChangeCommand) {
    auto* f = abre();
    detalhesDe(QStringLiteral("carla@empresa.com"));
    // Looked up by the account's id, because the login is the very thing that changes.
    const QString consulta = QStringLiteral("SELECT Email FROM Usuario WHERE UsuarioID = :u");
    const QVariantMap p{{QStringLiteral("u"), usuCarla}};

    struct Recusa { const char* digitado; const char* mensagem; };
    // Both taken logins are written in another case than the stored ones, one from the other
    // company and one from this. Each refusal has its own wording, and the whole text is compared.
    for (const Recusa& r : {Recusa{"  ", "O E-mail não foi alterada pois foi informado um E-mail vazio."},
                            Recusa{"OLGA@outra.com", "O Email Informado já está sendo utilizado por outro Usuário."},
                            Recusa{"Ana@Empresa.com", "O Email Informado já está sendo utilizado por outro Usuário."},
                            Recusa{"carla.empresa.com", "Impossível criar usuario de acesso.\n\nÉ preciso informar um Email Válido."},
                            // 151 characters: longer than the sign-in takes.
                            Recusa{nullptr, "O E-mail não foi alterado pois o E-mail pode ter no máximo 150 caracteres."}}) {
        // 139 letters and the 12 characters of "@empresa.com" make 151, one more than fits.
        const QString digitado = r.digitado ? QString::fromUtf8(r.digitado)
                                            : QString(139, QLatin1Char('c')) + QStringLiteral("@empresa.com");
        SCOPED_TRACE(digitado.toStdString());
        msgs.clear();
        msgs.inputs.enqueue(digitado);
        pressiona(test::controle<QAction>(f, "actTrocarEmail"));
        ASSERT_EQ(msgs.recorded.size(), 2);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Trocar E-mail"));
        EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("Informe o novo E-mail:"));
        EXPECT_EQ(msgs.recorded[1].text, QString::fromUtf8(r.mensagem));
        EXPECT_EQ(lido(consulta, p).toString(), QStringLiteral("carla@empresa.com"));
        // A refusal may leave the record in edit or not, depending on the check that failed. When
        // it does, the edit is cancelled, which leads back to the list, so the details are opened
        // again for the next case.
        if (test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->isEditing()) {
            // The refused address stays in the record for correction; cancelling restores it.
            EXPECT_EQ(f->focusWidget(), test::controle<QLineEdit>(f, "edtEmail"));
            pressiona(test::controle<QAction>(f, "actCancelar"));
            detalhesDe(QStringLiteral("carla@empresa.com"));
        }
    }
    msgs.clear();
    msgs.inputs.enqueue(QStringLiteral(" Carla.Dias@Empresa.com "));
    pressiona(test::controle<QAction>(f, "actTrocarEmail"));
    EXPECT_TRUE(msgs.saw(QStringLiteral("E-mail Alterado com Sucesso!")));
    EXPECT_EQ(lido(consulta, p).toString(), QStringLiteral("carla.dias@empresa.com"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    // The list must show the new login in its cleaned form without being opened again.
    EXPECT_EQ(campo("Email").asString(), QStringLiteral("carla.dias@empresa.com"));
    // The password is untouched by a login change.
    EXPECT_TRUE(VerificaSenha(QStringLiteral("senha-antiga"), hashDe(QStringLiteral("carla.dias@empresa.com"))));
}

TEST_P(UsuarioTest, DeletionRefusals) {
    // Bruno has no account in the shared rows, so he gets one here, for this test only.
    const int usuBruno =
        usuario(empresa, bruno, grupoOp, QStringLiteral("Bruno Lima"), QStringLiteral("bruno@empresa.com"), true);
    const int funcionario = davi;
    struct Caso { const char* email; const char* motivo; };
    // Bruno validated an ideal profile, Carla rejected a person, Ana is signed in.
    test::insertRow(db->conn(), QStringLiteral("INSERT INTO AreaAtividadePerfilIdeal (EmpresaID, UsuarioIDValidado) VALUES (:e, :u)"),
                    {{QStringLiteral("e"), empresa}, {QStringLiteral("u"), usuBruno}});
    // Davi is the person rejected and Carla's account the one named as having done it; this link
    // is what must keep her account.
    db->conn().execute(QStringLiteral("UPDATE Colaborador SET Rejeitado = TRUE, UsuarioID = :u WHERE ColaboradorID = :c"),
                    {{QStringLiteral("u"), usuCarla}, {QStringLiteral("c"), funcionario}});
    db->conn().forceClose();
    auto* f = abre();
    const int antes = contaUsuarios();
    for (const Caso& c : {Caso{"bruno@empresa.com", "Impossível excluir o Usuário, pois o mesmo já validou um mapeamento de perfil ideal."},
                          Caso{"carla@empresa.com", "Impossível excluir o Usuário, pois o mesmo já recusou um colaborador."},
                          Caso{"ana@empresa.com", "Impossível excluir o Usuário selecionado, pois encontra-se logado no sistema atualmente."}}) {
        SCOPED_TRACE(c.email);
        msgs.clear();
        msgs.answers.enqueue(true);   // would confirm, but is never asked
        detalhesDe(QString::fromLatin1(c.email));
        pressiona(test::controle<QAction>(f, "actExcluir"));
        // One entry means the refusal came in place of the question: the reasons are checked
        // before the user is asked to confirm.
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.recorded[0].icon, Icon::Information);
        EXPECT_EQ(msgs.recorded[0].text, QString::fromUtf8(c.motivo) + kFecho);
        // The unused "yes" is taken out, so that it cannot answer a question in the next case.
        msgs.answers.clear();
    }
    EXPECT_EQ(contaUsuarios(), antes);
    // Ana, Bruno and Carla. The list holds only this company's accounts, while the count above
    // also includes Olga's.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->recordCount(), 3);
}

// A delete refused keeps what was typed: the signed-in user unticks
// "Diretor?" on the own account and presses "&Excluir"; the refusal comes and
// the untick is still there, to be saved or cancelled.
TEST_P(UsuarioTest, RefusedDeletionKeepsTheEditOnScreen) {
    // The flag starts off in the shared rows; it is set here so that taking the tick out is a
    // change.
    db->conn().execute(QStringLiteral("UPDATE Usuario SET Diretor = TRUE WHERE UsuarioID = :u"), {{QStringLiteral("u"), usuAna}});
    db->conn().forceClose();
    auto* f = abre();
    // Qt runs a shortcut only in the active window, and the command is given below by its access
    // key.
    QApplication::setActiveWindow(f);
    detalhesDe(QStringLiteral("ana@empresa.com"));
    ASSERT_TRUE(test::controle<QCheckBox>(f, "chkDiretor")->isChecked());
    clicaCaixa(test::controle<QCheckBox>(f, "chkDiretor"));
    ASSERT_FALSE(test::controle<QCheckBox>(f, "chkDiretor")->isChecked());
    msgs.clear();
    msgs.answers.enqueue(true);   // would confirm, but is never asked
    // Alt+E, the key of "&Excluir", pressed with the focus still in the check box. No click on the
    // button comes between the edit and the command.
    test::teclaDeAcesso(test::controle<QCheckBox>(f, "chkDiretor"), Qt::Key_E);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].text,
              QStringLiteral("Impossível excluir o Usuário selecionado, pois encontra-se logado no sistema atualmente.") + kFecho);
    EXPECT_FALSE(test::controle<QCheckBox>(f, "chkDiretor")->isChecked());
    // The edit is still pending: off in the record, on in the database, as the two checks below
    // show.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->state(), DataSetState::Edit);
    EXPECT_FALSE(campo("Diretor").asBoolean());
    EXPECT_TRUE(lido(QStringLiteral("SELECT Diretor FROM Usuario WHERE UsuarioID = :u"), {{QStringLiteral("u"), usuAna}}).toBool());
}

// Records of another table that name the account refuse its deletion in
// words the user knows, never by the table's name in the database.
TEST(UsuarioVinculos, RefusalNamesTheRecordsNotTheTable) {
    // `tabela` is the name in the database and `texto` how the message must end. The text is built
    // by a static method, so this test needs neither window nor database.
    struct Caso { const char* tabela; const char* texto; };
    // The last name is of no known table and must fall back to the general wording, so that a
    // table without words of its own is not named to the user.
    for (const Caso& c : {Caso{"FolhaPagamento", "vinculado a folhas de pagamento."},
                          Caso{"Colaborador", "vinculado a colaboradores."},
                          Caso{"Equipe", "vinculado a equipes."},
                          Caso{"EstoqueItemOperacao", "vinculado a movimentações de estoque."},
                          Caso{"TabelaQualquer", "vinculado a outros registros do sistema."}}) {
        const QString m = TfrmCadastroUsuario::mensagemVinculo(QString::fromLatin1(c.tabela));
        EXPECT_TRUE(m.startsWith(QStringLiteral("Impossível excluir o Usuário, pois o mesmo está vinculado a "))) << c.tabela;
        EXPECT_TRUE(m.endsWith(QString::fromUtf8(c.texto))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("tabela"), Qt::CaseInsensitive)) << m.toStdString();
        // This comparison minds the case: "equipes" in the text does not count as the table name
        // "Equipe".
        EXPECT_FALSE(m.contains(QString::fromLatin1(c.tabela))) << m.toStdString();
    }
}

TEST_P(UsuarioTest, DeletionRemovesTheSignInLogWithTheAccountOrNothing) {
    const int usuBruno =
        usuario(empresa, bruno, grupoOp, QStringLiteral("Bruno Lima"), QStringLiteral("bruno@empresa.com"), true);
    // Two log rows for Bruno and one for Ana: his must go with the account, hers shows that
    // nothing else is deleted.
    for (int u : {usuBruno, usuBruno, usuAna})
        test::insertRow(db->conn(), QStringLiteral("INSERT INTO LogAcesso (EmpresaID, UsuarioID, VersaoAplicativo) "
                                                   "VALUES (:e, :u, '1.0')"),
                        {{QStringLiteral("e"), empresa}, {QStringLiteral("u"), u}});
    db->conn().forceClose();
    auto logs = [this](int u) {
        return lido(QStringLiteral("SELECT COUNT(*) FROM LogAcesso WHERE UsuarioID = :u"), {{QStringLiteral("u"), u}}).toInt();
    };
    auto* f = abre();

    // No keeps everything.
    detalhesDe(QStringLiteral("bruno@empresa.com"));
    msgs.answers.enqueue(false);
    pressiona(test::controle<QAction>(f, "actExcluir"));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja excluir este registro?")));
    EXPECT_EQ(logs(usuBruno), 2);

    // A record the window does not know about keeps the database from deleting
    // the account: the log rows deleted first come back.
    db->conn().execute(QStringLiteral("CREATE TABLE VinculoTeste (VinculoTesteID INTEGER PRIMARY KEY, "
                                      "UsuarioID INTEGER REFERENCES Usuario (UsuarioID))"));
    // A row in a table the window knows nothing of, tied to Bruno by a foreign key. The window's
    // own checks pass, the user confirms, and it is the database that refuses.
    db->conn().execute(QStringLiteral("INSERT INTO VinculoTeste (VinculoTesteID, UsuarioID) VALUES (1, :u)"),
                       {{QStringLiteral("u"), usuBruno}});
    db->conn().forceClose();
    msgs.clear();
    msgs.answers.enqueue(true);
    pressiona(test::controle<QAction>(f, "actExcluir"));
    // The question and then the error.
    ASSERT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msgs.recorded[1].icon, Icon::Error);
    // Both log rows are there again: they and the account are deleted in one transaction, which
    // was rolled back as a whole.
    EXPECT_EQ(logs(usuBruno), 2);
    EXPECT_EQ(lido(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE UsuarioID = :u"), {{QStringLiteral("u"), usuBruno}}).toInt(), 1);
    EXPECT_TRUE(
        test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->locate(QStringLiteral("UsuarioID"), usuBruno));
    // The failed deletion must not stay behind as a pending change, or a later save would try it
    // again; the account is back in the list.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->changeCount(), 0);
    // The module's connection must be let go after the failure as well, with nothing left open on
    // it.
    EXPECT_FALSE(dm->sqlConnMSSQL->inUse());

    // Without it the account and its log go together; other logs stay.
    db->conn().execute(QStringLiteral("DELETE FROM VinculoTeste"));
    db->conn().forceClose();
    msgs.clear();
    msgs.answers.enqueue(true);
    detalhesDe(QStringLiteral("bruno@empresa.com"));
    pressiona(test::controle<QAction>(f, "actExcluir"));
    // Only the question this time, and no error.
    EXPECT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(logs(usuBruno), 0);
    EXPECT_EQ(lido(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE UsuarioID = :u"), {{QStringLiteral("u"), usuBruno}}).toInt(), 0);
    EXPECT_EQ(logs(usuAna), 1);
    EXPECT_FALSE(
        test::controle<talvane::data::ClientDataSet>(f, "cdsUsuario")->locate(QStringLiteral("UsuarioID"), usuBruno));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcUsuario")->currentWidget(), test::controle<QWidget>(f, "tabUsuarios"));
    EXPECT_FALSE(f->bNovoRegistro);
}

TEST_P(UsuarioTest, AccessLevelGovernsBothChangeCommands) {
    // Level 1 (consultation) and 2 (inclusion) take away the record operations.
    for (int nivel : {1, 2, 3}) {
        SCOPED_TRACE(nivel);
        const int g = grupo(empresa, QStringLiteral("Nivel %1").arg(nivel));
        // Gives 99101 to 99103, an item for each level, so that the rows of one pass do not
        // collide with those of the next.
        const int item = 99100 + nivel;
        test::insertRow(db->conn(), QStringLiteral("INSERT INTO Item (ItemID, Nome, FormularioPai, CampoLogico, TipoSys) "
                                                   "VALUES (:i, :n, 'frmCadastroUsuario', FALSE, 'T')"),
                        {{QStringLiteral("i"), item}, {QStringLiteral("n"), QStringLiteral("actCadastrarUsuario%1").arg(nivel)}});
        test::insertRow(db->conn(), QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                                   "VALUES (:g, :i, :n)"),
                        {{QStringLiteral("g"), g}, {QStringLiteral("i"), item}, {QStringLiteral("n"), nivel}});
        db->conn().forceClose();
        // The order matters: the session's group first, then the rights loaded for it, then a new
        // window, so that its commands are set up under this level.
        dm->GrupoAcessoID = g;
        dm->CarregaDireitos();   // as the sign-in does
        delete frm.data();
        auto* f = abre();
        detalhesDe(QStringLiteral("carla@empresa.com"));
        // Level 3 is the first of the three that offers the change commands.
        const bool oferece = nivel >= 3;
        EXPECT_EQ(test::controle<QAction>(f, "actTrocarEmail")->isVisible(), oferece);
        EXPECT_EQ(test::controle<QAction>(f, "actTrocarEmail")->isEnabled(), oferece);
        // isHidden tells whether the button itself was hidden; isVisible would also be false just
        // because a page or window around it is not showing.
        EXPECT_EQ(!test::controle<QToolButton>(f, "btnTrocarEmail")->isHidden(), oferece);
        EXPECT_EQ(test::controle<QAction>(f, "actTrocarSenha")->isEnabled(), oferece);
        // Deleting stays off on level 3 too, so being allowed to change an account does not bring
        // the right to delete it.
        EXPECT_EQ(test::controle<QAction>(f, "actExcluir")->isEnabled(), false);
        // A withheld command does nothing even when run (as a shortcut would
        // run it); one offered is pressed on its button.
        msgs.clear();
        // A text is ready for the prompt, so a withheld command that ran all the same would get
        // past it and leave entries in `recorded`.
        msgs.inputs.enqueue(QStringLiteral("x@y.com"));
        if (oferece) {
            pressiona(test::controle<QAction>(f, "actTrocarEmail"));
            EXPECT_FALSE(msgs.recorded.isEmpty());
        } else {
            EXPECT_FALSE(test::alcancavel(test::controle<QToolButton>(f, "btnTrocarEmail")));
            test::controle<QAction>(f, "actTrocarEmail")->trigger();
            EXPECT_TRUE(msgs.recorded.isEmpty());
        }
        // On levels 1 and 2 the text was not used; it must not wait for the prompt of the next
        // pass.
        msgs.inputs.clear();
    }
}

TEST_P(UsuarioTest, ClosingPostsAPendingEditAndStaysOpenOnRefusal) {
    auto* f = abre();
    detalhesDe(QStringLiteral("carla@empresa.com"));
    clicaCaixa(test::controle<QCheckBox>(f, "chkDiretor"));
    // Closing counts as saving: the tick was never saved by command, yet it must be in the
    // database afterwards.
    ASSERT_TRUE(f->close());
    EXPECT_TRUE(lido(QStringLiteral("SELECT Diretor FROM Usuario WHERE UsuarioID = :u"),
                     {{QStringLiteral("u"), usuCarla}}).toBool());

    delete frm.data();
    f = abre();
    // A null password types nothing, so only the password check fails; the person and the group
    // are in order.
    novo(QStringLiteral("novo@empresa.com"), QString(), bruno, grupoOp);
    // close() gives false when the window refuses to close. The refused record then stays on
    // screen, with the message saying why.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(msgs.saw(QStringLiteral("É preciso informar uma Senha.")));
}

TEST_P(UsuarioTest, MainWindowOpensItModallyAndReleasesIt) {
    QWidget principal;
    QPointer<QDialog> visto;
    // Runs in place of the modal loop, while the window is open. It keeps a guarded pointer to see
    // afterwards whether the window was freed.
    msgs.dialogs[QStringLiteral("frmCadastroUsuario")] = [&](QDialog* d) {
        visto = d;
        EXPECT_EQ(d->parentWidget(), &principal);
        EXPECT_TRUE(d->isVisible());
        return int(QDialog::Accepted);
    };
    // The dialog's result must come back to the caller unchanged.
    EXPECT_EQ(TfrmCadastroUsuario::executa(dm->sessao, &principal), int(QDialog::Accepted));
    // The window is destroyed by the time executa returns, and the main window keeps no child of
    // that type, so opening it again and again does not pile up windows.
    EXPECT_TRUE(visto.isNull());
    EXPECT_TRUE(principal.findChildren<TfrmCadastroUsuario*>().isEmpty());
    // The database connection must not stay open once the window is gone.
    EXPECT_FALSE(dm->BancoDadosConectado());
}

// The tests of the fixture run once for each engine testEngines() gives, named after it.
INSTANTIATE_TEST_SUITE_P(Engines, UsuarioTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
