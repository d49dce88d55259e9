// The occurrence windows driven as a user would: the employee record's tab
// (item 243, defaults, the double click, the validation question answered
// No), occurrence-only mode, the management window (visibility, refusals,
// a team without active members), the window of responsibilities at the
// edges of its date window, the summary and the report launcher.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/ui/abrejanela.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/ocorrencias/PainelOcorrencias.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/localtrabalho/udmColaboradorLocal.h"
#include "people/ocorrencias/udmGestaoOcorrencias.h"
#include "people/ocorrencias/udmOcorrencias.h"
#include "people/ocorrencias/ufrmGestaoOcorrencias.h"
#include "people/ocorrencias/ufrmOcorrencia.h"
#include "people/ocorrencias/ufrmOcorrenciaResumo.h"
#include "people/ocorrencias/ufrmRelatorioOcorrencias.h"
#include "people/janelas_people.h"
#include "core/ui/registro.h"
#include "core/data/datasource.h"
#include "session/udm.h"
#include "testdata.h"
#include "moduletest.h"
#include "testdb.h"
#include "texto.h"
#include "lista_colaboradores.h"
#include "teclado.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QToolButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using talvane::test::marca;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Drives the occurrence windows against a database on the default engine. SetUp creates Ana with
// one occurrence registered by each of two users of the same access group. entra() signs one of
// them in with a chosen level of item 243, after which a test builds a window on dm->sessao, acts
// on it by mouse and keyboard and checks widgets, datasets and stored rows. Level 1 shows the
// occurrences of both users; level 0 or unread rights show just the user's own. msgs records
// messages and supplies the answers to questions, dialogs and file choosers.
class OcorrenciasJanelas : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestDatabase::defaultEngine());
        c = &db->conn();
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        tipo = int(testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Saúde")).cria());
        grupo = int(testdata::grupoAcesso(*c, empresa).nome(QStringLiteral("RH")).cria());
        // Both users sit in the same group, so a level given to the group applies to either of
        // them. Their own person rows have no employment, which keeps them out of the counts of
        // active employees checked later.
        eu = int(testdata::usuario(*c, empresa, testdata::pessoa(*c, empresa).nome(QStringLiteral("Usuário")).cria(), grupo).email(QStringLiteral("eu@x")).cria());
        colega = int(testdata::usuario(*c, empresa, testdata::pessoa(*c, empresa).nome(QStringLiteral("Usuário")).cria(), grupo).email(QStringLiteral("colega@x")).cria());
        ana = ativo(QStringLiteral("Ana"));
        ocorrencia(ana, eu, QStringLiteral("minha"), QDate(2026, 5, 1));
        ocorrencia(ana, colega, QStringLiteral("do colega"), QDate(2026, 5, 2));
    }
    // A test that stops at a failed ASSERT skips its own delete and leaves a window behind.
    // Remaining dialogs go before the module, since they were built on its session.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) delete w;
        module.reset();
    }
    // Creates a person with an employment, which is what makes the windows here count the person
    // as active. A person made without this step, such as "Candidata", is not counted.
    int ativo(const QString& nome) {
        const int p = int(testdata::pessoa(*c, empresa).nome(nome).cria());
        testdata::vinculo(*c, empresa, p).admissao(QDate(2020, 1, 2)).cria();
        return p;
    }
    // Writes an occurrence and returns its id. Without a reminder date neither DataAviso nor
    // AviseMe is set; with one, both are, so a dated reminder made here is also switched on.
    int ocorrencia(int pessoa, int usuario, const QString& texto, const QDate& data, const QVariant& aviso = QVariant()) {
        auto o = testdata::ocorrencia(*c, pessoa, tipo).texto(texto).data(data).com(QStringLiteral("UsuarioID"), usuario);
        if (aviso.isValid()) o.com(QStringLiteral("DataAviso"), aviso).com(QStringLiteral("AviseMe"), true);
        return int(o.cria());
    }
    // Signs `usuario` in; nivel243: level of item 243 (-1 no row), nullopt: rights never read.
    void entra(int usuario, std::optional<int> nivel243) {
        // Adds a row without looking for an existing one. A test that signs in several times must
        // delete the rows of item 243 first, as the loops below do, or levels of earlier rounds
        // would remain.
        if (nivel243 && *nivel243 >= 0) testdata::nivelAcesso(*c, grupo, 243, *nivel243).cria();
        c->forceClose();
        // The module is made on the first call and reused later in the same test. Later calls
        // change the user and read the rights again.
        if (!module) {
            ConnectionSettings web;
            web.engine = Engine::MySQL;
            module = test::novoModulo(db->settings(), web);
        }
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        dm->UsuarioID = usuario;
        // The same address whichever user signs in. The new occurrence test expects it as the
        // default reminder address.
        dm->sessao.Email = QStringLiteral("eu@x");
        dm->CarregaDireitos();
        // Replaces the rights just read with empty ones, so it has to come after
        // CarregaDireitos(), which would otherwise fill them again.
        if (!nivel243) dm->sessao.direitos = access::DireitosAcesso();
    }
    // The cell of `campo` in the grid's row of the dataset's current record.
    static QModelIndex celula(ui::DBGrid* grade, ClientDataSet* ds, const char* campo) {
        // recNo() counts from 1 and model rows from 0, so record 1 is row 0. The column is found
        // by field name and does not depend on the order of the columns.
        return grade->model()->index(ds->recNo() - 1, grade->columnOfField(QLatin1String(campo)));
    }
    // The date typed into the picker (a click at its start, the digits) and
    // the field left with Tab, which ends the edit.
    static void digitaData(QDateEdit* campo, const QDate& d) {
        // The date goes in as digits without separators: 12 January 2027 is typed as 12012027.
        test::digitaData(campo, d.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(campo, Qt::Key_Tab);
        // Read after Tab, so the check also catches a picker that changed the typed date when the
        // edit ended.
        EXPECT_EQ(campo->date(), d) << campo->objectName().toStdString();
    }
    // The occurrence list as the menu opens it (through the window registry),
    // for the signed-in user `eu` at level 1 with one occurrence of Ana's to
    // remember from today; not shown yet.
    TfrmOcorrencia* listaComLembrete() {
        // Signs in before adding the occurrence. "Today" is taken from the database server, and
        // the reminder three days later falls well inside the list's window of 30 days.
        entra(eu, 1);
        const QDate hoje = dataHoraServidor(*c).date();
        ocorrencia(ana, eu, QStringLiteral("lembrar"), hoje, hoje.addDays(3));
        people::registerJanelas(registro);
        // The cast gives null if the registry built nothing or a window of another type, so
        // callers assert the result before using it.
        return qobject_cast<TfrmOcorrencia*>(registro.criaJanela(QStringLiteral("frmOcorrencia"), nullptr, dm->sessao));
    }
    // Kept in the fixture so that it lives as long as the windows a test creates through it.
    ui::RegistroJanelas registro;
    // The button named `nome` of `janela` clicked.
    static void clica(QWidget* janela, const char* nome) {
        // Searches for QAbstractButton, so tool buttons and push buttons are found alike. A
        // missing button fails the test here instead of clicking through a null pointer.
        auto* b = janela->findChild<QAbstractButton*>(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The entry chosen in a list cell that a click opens (the type, the
    // location): the click, the entry chosen in the list box over the cell,
    // Enter.
    static void escolheNaCelula(ui::DBGrid* grade, const QModelIndex& i, const QString& texto) {
        test::clicaCelula(grade, i);
        // Choosing an entry may already end the edit and destroy the list box. The QPointer shows
        // that, and Enter is sent only if the box is still there.
        const QPointer<QComboBox> lista = test::editorSobreACelula<QComboBox>(grade, i);
        ASSERT_NE(lista, nullptr) << "no list over the cell";
        test::escolheNaLista(lista, texto);
        if (lista) QTest::keyClick(lista, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Reads one field of the whole dataset and sorts the result, so expected lists must be written
    // in sorted order, "do colega" before "minha". It leaves the dataset past its last record.
    static QStringList textos(ClientDataSet* ds, const QString& campo = QStringLiteral("Ocorrencia")) {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(campo).asString();
        out.sort();
        return out;
    }

    std::unique_ptr<TestDatabase> db;
    // Declared after db, so it is destroyed first if TearDown has not already released it.
    std::unique_ptr<Tdm> module;
    // Borrowed from db, which owns the connection; it must not be deleted here.
    SqlConnection* c = nullptr;
    ui::ScriptedMessages msgs;
    int empresa = 0, tipo = 0, grupo = 0, eu = 0, colega = 0, ana = 0;
};

// Checks the record's occurrence tab at three levels. Unreadable rights must behave like level 0,
// the narrower view, so a failure to read them does not widen what is shown.
TEST_F(OcorrenciasJanelas, AbaDoRegistroSegueOItem243) {
    struct Caso {
        const char* nome;
        std::optional<int> nivel;
        QStringList vistas;
    };
    for (const Caso& k : {Caso{"nível 0", 0, {QStringLiteral("minha")}},
                          Caso{"direitos ilegíveis", std::nullopt, {QStringLiteral("minha")}},
                          Caso{"nível 1", 1, {QStringLiteral("do colega"), QStringLiteral("minha")}}}) {
        SCOPED_TRACE(k.nome);
        // Clears the level of the previous round, since entra() adds a new row and does not
        // replace an old one.
        c->execute(QStringLiteral("DELETE FROM GrupoAcessoItem WHERE ItemID = 243"));
        entra(eu, k.nivel);
        QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao);
        f->show();
        test::escolhePessoa(f, ana);
        clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabOcorrencia"));
        EXPECT_EQ(textos(test::controle<TdmOcorrencias>(f, "dmOcorrencias")->cdsOcorrencia), k.vistas);
        // The window goes before the next round signs in again, so that the next one is built on
        // the new rights.
        delete f.data();
    }
    // A user who registered nothing sees nothing, and no validation command.
    c->execute(QStringLiteral("DELETE FROM GrupoAcessoItem WHERE ItemID = 243"));
    // A third user in the same group who registered none of Ana's two occurrences. At level 0 the
    // list must be empty, and the validation command has nothing to act on and is hidden.
    const int outro = int(testdata::usuario(*c, empresa, testdata::pessoa(*c, empresa).nome(QStringLiteral("Usuário")).cria(), grupo).email(QStringLiteral("o@x")).cria());
    entra(outro, 0);
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao);
    f->show();
    test::escolhePessoa(f, ana);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabOcorrencia"));
    EXPECT_TRUE(test::controle<TdmOcorrencias>(f, "dmOcorrencias")->cdsOcorrencia->isEmpty());
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnValidarOcorrencia")->isVisible());
    delete f.data();
}

// Follows one occurrence through a refused and an accepted validation, a double click without a
// reminder date, and a new occurrence saved without text. The steps build on each other, so their
// order matters.
TEST_F(OcorrenciasJanelas, AbaNovaOcorrenciaDuploCliqueEValidacaoRecusada) {
    entra(eu, 0);
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao);
    f->show();
    test::escolhePessoa(f, ana);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabOcorrencia"));
    people::PainelOcorrencias* p = test::controle<people::PainelOcorrencias>(f, "pnlOcorrencias");
    ClientDataSet* ds = test::controle<TdmOcorrencias>(f, "dmOcorrencias")->cdsOcorrencia;
    // At level 0 the tab lists "minha" alone, so the commands below can only act on that one.
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnValidarOcorrencia")->isVisible());
    EXPECT_EQ(test::controle<QPushButton>(f, "btnValidarOcorrencia")->text(),
              QStringLiteral("Validar Ocorrência Selecionada"));

    // The validation question answered No changes nothing.
    msgs.answers.enqueue(false);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnValidarOcorrencia"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja Validar a Ocorrência selecionada?")));
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("Validado")).asBoolean());
    EXPECT_EQ(test::controle<QPushButton>(f, "btnValidarOcorrencia")->text(),
              QStringLiteral("Validar Ocorrência Selecionada"));
    // Yes validates, in the database too, and the command turns.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnValidarOcorrencia"), Qt::LeftButton);
    // Read through SQL and not from the window's dataset, so the validation must have been written
    // to the database.
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT Validado FROM ColaboradorOcorrencia WHERE Ocorrencia = 'minha'")).toBool());
    EXPECT_EQ(test::controle<QPushButton>(f, "btnValidarOcorrencia")->text(),
              QStringLiteral("Remover Validação da Ocorrência Seleionada"));

    // Double click on an occurrence without a reminder date: ticked, refused, left in edit.
    msgs.clear();
    test::duploClique(test::controle<talvane::ui::DBGrid>(p, "grdOcorrencia"),
                      celula(test::controle<talvane::ui::DBGrid>(p, "grdOcorrencia"), ds, "DataFim"));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário informar a data do aviso.")));
    EXPECT_TRUE(ds->isEditing());
    // The double click set the flag in the record being edited before the save was refused. The
    // change is therefore still pending, and the cancel below has to discard it.
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("AviseMe")).asBoolean());
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabOcorrencia"));
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnCancelarOcorrencia")), Qt::LeftButton);
    EXPECT_FALSE(ds->isEditing());

    // A new occurrence: today, today, the user's e-mail; saved without text it is refused.
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnNovaOcorrencia")), Qt::LeftButton);
    // The defaults are compared with the server's date, which can differ from the date of the
    // machine running the test.
    const QDate hoje = dataHoraServidor(*c).date();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DataOcorrencia")).asDate(), hoje);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DataFim")).asDate(), hoje);
    EXPECT_EQ(test::controle<QLineEdit>(p, "edtEmailAviso")->text(), QStringLiteral("eu@x"));
    msgs.clear();
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabDados"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"),
             test::controle<QWidget>(f, "tabOcorrencia")); // back where its "Salvar" is
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnSalvarOcorrencia")), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário preencher uma ocorrência.")));
    delete f.data();
}

// Opens the employee window in the mode that shows one person's occurrences. Its state is read
// inside the dialog handler, because the window frees itself once closed and may be gone when the
// checks run.
TEST_F(OcorrenciasJanelas, ModoSoOcorrenciasMostraSoASuaAba) {
    entra(eu, 1);
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao);
    QStringList abasVisiveis;
    // The flags start at the opposite of what is expected, and pessoas at -1, so the checks fail
    // if the handler never runs.
    bool listaVisivel = true, nomeHabilitado = true, novoVisivel = true;
    int pessoas = -1;
    msgs.dialogs[QStringLiteral("frmColaboradores")] = [&](QDialog*) {
        // Lets pending events run first, so that tabs and fields are read in their final state.
        QApplication::processEvents();
        for (int i = 0; i < test::controle<QTabWidget>(f, "pgcDetalhe")->count(); ++i)
            if (test::controle<QTabWidget>(f, "pgcDetalhe")->isTabVisible(i))
                abasVisiveis << test::controle<QTabWidget>(f, "pgcDetalhe")->widget(i)->objectName();
        listaVisivel = test::controle<QTabWidget>(f, "pgcPadrao")
                           ->isTabVisible(
                               test::controle<QTabWidget>(f, "pgcPadrao")->indexOf(test::controle<QWidget>(f, "tabLista")));
        nomeHabilitado = f->findChild<QLineEdit*>(QStringLiteral("dbedtNome"))->isEnabled();
        novoVisivel = test::controle<QAction>(f, "dsNovo")->isVisible();
        pessoas = test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->recordCount();
        return int(QDialog::Accepted);
    };
    // Handed over as the occurrence list hands it: it frees itself once closed.
    ui::janelaLivre(f.data());
    // The person is set before the timer starts, because the timer is what opens the window on
    // that person.
    f->vColaboradorIDBusca = ana;
    test::controle<QTimer>(f, "tmrOcorrencia")->start();
    // The opening comes from a timer, so the test keeps the event loop running for up to 3 seconds
    // until something has been recorded.
    QTRY_VERIFY_WITH_TIMEOUT(msgs.saw(QString()) || !msgs.recorded.isEmpty(), 3000);
    EXPECT_EQ(abasVisiveis, QStringList{QStringLiteral("tabOcorrencia")});
    EXPECT_FALSE(listaVisivel);
    EXPECT_FALSE(nomeHabilitado);
    EXPECT_FALSE(novoVisivel);
    EXPECT_EQ(pessoas, 1);
    if (f) {
        // Level 1 shows both of Ana's occurrences in this mode too. The check is skipped when the
        // window has already freed itself.
        EXPECT_EQ(textos(test::controle<TdmOcorrencias>(f, "dmOcorrencias")->cdsOcorrencia).size(), 2);
    }
    if (f) f->close();
    // The window may be deleted later through the event loop, so the test waits for the pointer to
    // turn null before it asks whether one is still open.
    QTRY_VERIFY(f.isNull());
    EXPECT_EQ(ui::janelaAberta<TfrmColaboradores>(), nullptr);
}

// Covers the management window from end to end: what each level sees, the refusal to save without
// a type, the deletion question and the filters by team and name.
TEST_F(OcorrenciasJanelas, GestaoVisibilidadeRecusasEEquipeSemAtivos) {
    const int bia = ativo(QStringLiteral("Bia"));
    const int equipe = int(testdata::equipe(*c, empresa).nome(QStringLiteral("Sem ativos")).cria());
    // The team's single member has no employment, so filtering by this team finds no active
    // employee.
    testdata::membro(*c, equipe, int(testdata::pessoa(*c, empresa).nome(QStringLiteral("Candidata")).cria())).cria();
    for (auto [nivel, vistas] : {std::pair{std::optional<int>(0), QStringList{QStringLiteral("minha")}},
                                 std::pair{std::optional<int>(), QStringList{QStringLiteral("minha")}},
                                 std::pair{std::optional<int>(1), QStringList{QStringLiteral("do colega"), QStringLiteral("minha")}}}) {
        c->execute(QStringLiteral("DELETE FROM GrupoAcessoItem WHERE ItemID = 243"));
        entra(eu, nivel);
        QPointer<TfrmGestaoOcorrencias> g = new TfrmGestaoOcorrencias(dm->sessao);
        g->show();
        // One visible occurrence stands for the user's own view and two for the full view, so the
        // size of the expected list gives the expected filter.
        EXPECT_EQ(g->FiltraUsuarioResponsavel(), vistas.size() == 1);
        // Ana and Bia are the two with an employment. The two users and "Candidata" are also
        // people of the company but are not counted.
        EXPECT_EQ(test::controle<QLabel>(g, "lblQtd")->text(), QStringLiteral("Qtd de colaboradores: 2"));
        EXPECT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Ana"));
        EXPECT_EQ(textos(test::controle<TdmOcorrencias>(g, "dmOcorrencias")->cdsOcorrencia), vistas);
        delete g.data();
    }
    // No new sign-in is needed: the last round of the loop left the session at level 1.
    QPointer<TfrmGestaoOcorrencias> g = new TfrmGestaoOcorrencias(dm->sessao);
    g->show();
    // The next employee, then a new occurrence without a type.
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabDetalhe"));
    QTest::mouseClick(test::controle<QPushButton>(g, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Bia"));
    EXPECT_EQ(test::controle<TdmOcorrencias>(g, "dmOcorrencias")->colaborador(), bia);
    clica(g, "spdNovo");
    ClientDataSet* ds = test::controle<TdmOcorrencias>(g, "dmOcorrencias")->cdsOcorrencia;
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(g, "grdOcorrencia");
    // Typing goes through the cell editor, so the text reaches the dataset the same way a clerk's
    // would.
    ASSERT_TRUE(test::digitaNaCelula(grade, celula(grade, ds, "Ocorrencia"), QStringLiteral("Atraso")));
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"),
             test::controle<QWidget>(g, "tabLista")); // leaving posts: refused, "Detalhe" stays
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário informar um tipo para a Ocorrência")));
    EXPECT_EQ(test::controle<QTabWidget>(g, "pgcGestao")->currentWidget(), test::controle<QWidget>(g, "tabDetalhe"));
    escolheNaCelula(grade, celula(grade, ds, "lkTipo"), QStringLiteral("Saúde"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ColaboradorOcorrenciaTipoID")).asInteger(), tipo);
    clica(g, "spdSalvar");
    // Bia had no occurrences, so a count of 1 shows that the new one was stored once and under
    // her.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrencia WHERE ColaboradorID = :p"),
                        {{QStringLiteral("p"), bia}}).toInt(), 1);
    // Delete asks, No keeps it.
    msgs.clear();
    // No answer was queued, and the unscripted question counts as No, so the record must still be
    // there.
    clica(g, "spdExcluir");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Confirma exclusão da ocorrência?")));
    EXPECT_EQ(ds->recordCount(), 1);

    // A team without active members empties the list; the tabs then stay.
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabLista"));
    test::escolheNaLista(test::controle<QComboBox>(g, "cbEquipe"), QStringLiteral("Sem ativos"));
    // The combo shows names, and this checks that the chosen name led to the right team id.
    EXPECT_EQ(g->EquipeFiltrada(), equipe);
    EXPECT_EQ(test::controle<QLabel>(g, "lblQtd")->text(), QStringLiteral("Qtd de colaboradores: 0"));
    // With nobody in the list there is no person whose detail could be shown, so the click must
    // leave the window on "Lista".
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabDetalhe"));
    EXPECT_EQ(test::controle<QTabWidget>(g, "pgcGestao")->currentWidget(), test::controle<QWidget>(g, "tabLista"));
    QTest::mouseClick(test::controle<QToolButton>(g, "spdLimpar"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLabel>(g, "lblQtd")->text(), QStringLiteral("Qtd de colaboradores: 2"));
    // Capitals are typed on purpose: "BI" must find "Bia", so case is ignored. The count changes
    // without Enter or a button.
    QTest::keyClicks(test::controle<QLineEdit>(g, "edtNome"), QStringLiteral("BI"));
    EXPECT_EQ(test::controle<QLabel>(g, "lblQtd")->text(), QStringLiteral("Qtd de colaboradores: 1"));
    // Back on "Lista" from "Detalhe", the filters are cleared.
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabDetalhe"));
    EXPECT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Bia"));
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabLista"));
    EXPECT_TRUE(test::controle<QLineEdit>(g, "edtNome")->text().isEmpty());
    EXPECT_EQ(test::controle<QLabel>(g, "lblQtd")->text(), QStringLiteral("Qtd de colaboradores: 2"));
    delete g.data();
}

// "Próximo Colaborador" while the occurrence being typed is refused: the
// window stays on the person whose occurrences it shows, so a new occurrence
// cannot go to another person.
TEST_F(OcorrenciasJanelas, ProximoComOcorrenciaRecusadaFicaNaPessoa) {
    // Gives the window a second active person, so that "Próximo" has somewhere to go after Ana.
    const int bia = ativo(QStringLiteral("Bia"));
    entra(eu, 1);
    QPointer<TfrmGestaoOcorrencias> g = new TfrmGestaoOcorrencias(dm->sessao);
    g->show();
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabDetalhe"));
    ASSERT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Ana"));
    // Remembered before the refused move and compared with the state after it.
    const int primeira = test::controle<TdmOcorrencias>(g, "dmOcorrencias")->colaborador();
    clica(g, "spdNovo");
    ClientDataSet* ds = test::controle<TdmOcorrencias>(g, "dmOcorrencias")->cdsOcorrencia;
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(g, "grdOcorrencia");
    // No type: refused.
    ASSERT_TRUE(test::digitaNaCelula(grade, celula(grade, ds, "Ocorrencia"), QStringLiteral("Atraso")));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(g, "btnProximo"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário informar um tipo para a Ocorrência")));
    // The name shown, the person whose occurrences are loaded and the current row of the employee
    // list must all still be Ana. If one of them moved alone, the pending occurrence could be
    // saved under another person.
    EXPECT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Ana"));
    EXPECT_EQ(test::controle<TdmOcorrencias>(g, "dmOcorrencias")->colaborador(), primeira);
    EXPECT_EQ(test::controle<TdmGestaoOcorrencias>(g, "dmGestaoOcorrencias")
                  ->cdsColaborador->fieldByName(QStringLiteral("ColaboradorID"))
                  .asInteger(),
              primeira);
    // Typed, the occurrence is saved for Ana and the next person comes.
    escolheNaCelula(grade, celula(grade, ds, "lkTipo"), QStringLiteral("Saúde"));
    // The same button now saves the pending occurrence as part of moving on; "Salvar" is not
    // pressed.
    QTest::mouseClick(test::controle<QPushButton>(g, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Bia"));
    EXPECT_EQ(test::controle<TdmOcorrencias>(g, "dmOcorrencias")->colaborador(), bia);
    // The text is part of the condition because Ana already has two occurrences from SetUp.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrencia WHERE ColaboradorID = :p AND "
                                       "Ocorrencia = 'Atraso'"), {{QStringLiteral("p"), ana}}).toInt(), 1);
    delete g.data();
}

// A double click toggles the reminder (and saves it) only in the employee
// record's occurrence tab. In the management window the grid has no such
// action: a double click on "Data Término" or "Ocorrência" opens the cell to
// edit it, and what is stored afterwards is what the clerk typed, the
// reminder as it was.
TEST_F(OcorrenciasJanelas, DuploCliqueSoAlternaOAvisoNaAbaDoRegistro) {
    // An occurrence with the reminder on, dated and addressed. With a date present the toggle in
    // the record's tab can be saved, unlike the double click without a date in the earlier test.
    const int lembrete = int(testdata::ocorrencia(*c, ana, tipo)
                                 .texto(QStringLiteral("lembrete"))
                                 .data(QDate(2026, 5, 3))
                                 .com(QStringLiteral("UsuarioID"), eu)
                                 .com(QStringLiteral("AviseMe"), true)
                                 .com(QStringLiteral("DataAviso"), QDate(2026, 6, 1))
                                 .com(QStringLiteral("EmailAviso"), QStringLiteral("eu@x"))
                                 .cria());
    entra(eu, 1);
    const QVariantMap chave{{QStringLiteral("o"), lembrete}};
    // Reads one column of the reminder straight from the database and then drops the test's
    // connection. The column name is put into the text because SQL parameters can stand for values
    // but not for identifiers.
    auto guardado = [&](const char* coluna) {
        const QVariant v = c->scalar(
            QStringLiteral("SELECT %1 FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaID = :o")
                .arg(QLatin1String(coluna)),
            chave);
        c->forceClose();
        return v;
    };
    // Finds the row by its occurrence text, so the order of the rows does not matter, and returns
    // an invalid index if there is none. Callers assert isValid() before clicking.
    auto celulaDo = [](ui::DBGrid* g, const QString& texto, const char* campo) {
        const int coluna = g->columnOfField(QStringLiteral("Ocorrencia"));
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, coluna).data().toString() == texto)
                return g->model()->index(r, g->columnOfField(QString::fromLatin1(campo)));
        return QModelIndex();
    };

    // Taken before any window opens, to compare with the end date after both double clicks and the
    // save.
    const QString fimAntes = guardado("DataFim").toString();
    QPointer<TfrmGestaoOcorrencias> g = new TfrmGestaoOcorrencias(dm->sessao);
    g->show();
    // Qt gives keyboard focus to widgets of the active window, and the cell editors opened below
    // need it.
    QApplication::setActiveWindow(g);
    clicaAba(test::controle<QTabWidget>(g, "pgcGestao"), test::controle<QWidget>(g, "tabDetalhe"));
    ASSERT_EQ(test::controle<QLabel>(g, "pnlNome")->text(), QStringLiteral("Ana"));
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(g, "grdOcorrencia");
    ClientDataSet* ds = test::controle<TdmOcorrencias>(g, "dmOcorrencias")->cdsOcorrencia;
    msgs.clear();
    // The date cell is opened and left with Escape, while the text cell is opened, changed and
    // confirmed. One pass so covers both a cancelled and a completed edit.
    for (const char* campo : {"DataFim", "Ocorrencia"}) {
        SCOPED_TRACE(campo);
        const QModelIndex celula = celulaDo(grade, QStringLiteral("lembrete"), campo);
        ASSERT_TRUE(celula.isValid());
        test::duploClique(grade, celula);
        QLineEdit* editor = test::editorSobreACelula<QLineEdit>(grade, celula);
        ASSERT_NE(editor, nullptr) << "the double click opens the cell to edit it";
        // Checked in the dataset and in the database: the double click must neither change the
        // flag on screen nor store a change.
        EXPECT_TRUE(ds->fieldByName(QStringLiteral("AviseMe")).asBoolean());
        EXPECT_TRUE(guardado("AviseMe").toBool());
        if (QLatin1String(campo) == QLatin1String("DataFim")) {
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::processEvents();
            continue;
        }
        // Selecting the old text makes the typed text replace it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("lembrete revisto"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    auto* salvar = g->findChild<QToolButton*>(QStringLiteral("spdSalvar"));
    ASSERT_NE(salvar, nullptr);
    // Asserted so that a save command left disabled by the edit is reported here and not as an
    // unchanged row later.
    ASSERT_TRUE(salvar->isEnabled());
    QTest::mouseClick(salvar, Qt::LeftButton);
    EXPECT_EQ(guardado("Ocorrencia").toString(), QStringLiteral("lembrete revisto"))
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(guardado("AviseMe").toBool());
    // The end date was opened for editing but cancelled, so the save must store it unchanged.
    EXPECT_EQ(guardado("DataFim").toString(), fimAntes);
    delete g.data();

    // The employee record's tab: the double click toggles the reminder and saves it.
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao);
    f->show();
    QApplication::setActiveWindow(f);
    // Ana is the one active employee in this test and is expected to be current as soon as the
    // window opens, so she is not picked in the list.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")
                  ->fieldByName(QStringLiteral("ColaboradorID"))
                  .asInteger(),
              ana);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabOcorrencia"));
    ui::DBGrid* aba = test::controle<talvane::ui::DBGrid>(test::controle<people::PainelOcorrencias>(f, "pnlOcorrencias"),
                                                          "grdOcorrencia");
    // Looks for the text saved in the first half, so this half depends on that save having worked.
    const QModelIndex celula = celulaDo(aba, QStringLiteral("lembrete revisto"), "DataFim");
    ASSERT_TRUE(celula.isValid());
    test::duploClique(aba, celula);
    // No save button is pressed: the double click alone has to write the flag as off.
    EXPECT_FALSE(guardado("AviseMe").toBool()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    delete f.data();
}

// Tests the reminder window day by day at both ends. Reminders on 13 December 2026 and 12 January
// 2027 belong to it, while those on 12 December and 13 January, one day outside, do not.
TEST_F(OcorrenciasJanelas, MinhaResponsabilidadeNasBordasDaJanelaDeDatas) {
    entra(eu, 0);
    ocorrencia(ana, eu, QStringLiteral("véspera"), QDate(2026, 12, 1), QDate(2026, 12, 12));
    ocorrencia(ana, eu, QStringLiteral("primeiro dia"), QDate(2026, 12, 1), QDate(2026, 12, 13));
    ocorrencia(ana, eu, QStringLiteral("último dia"), QDate(2026, 12, 1), QDate(2027, 1, 12));
    ocorrencia(ana, eu, QStringLiteral("dia seguinte"), QDate(2026, 12, 1), QDate(2027, 1, 13));
    // Its reminder on 20 December lies inside the window, so it is left out for its user alone.
    ocorrencia(ana, colega, QStringLiteral("do colega"), QDate(2026, 12, 1), QDate(2026, 12, 20));
    // The 30 is the number of days the window opens with, from today to today plus 30.
    QPointer<TfrmOcorrencia> w = new TfrmOcorrencia(dm->sessao, nullptr, 30);
    const QDate hoje = dataHoraServidor(*c).date();
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpInicio")->date(), hoje);
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), hoje.addDays(30));
    w->show();
    // 13/12/2026 + 30 days.
    digitaData(test::controle<QDateEdit>(w, "dtpTermino"), QDate(2027, 1, 12));
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2026, 12, 13));
    EXPECT_EQ(textos(test::controle<talvane::data::ClientDataSet>(w, "cdsOcorrencia")),
              (QStringList{QStringLiteral("primeiro dia"), QStringLiteral("último dia")}));
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnEditar")->isVisible());
    // Coupled pickers; nothing listed hides the edit command (no reminder date is never listed).
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2030, 1, 1));
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpTermino")->date(), QDate(2030, 1, 1));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsOcorrencia")->isEmpty());
    EXPECT_FALSE(test::controle<QPushButton>(w, "btnEditar")->isVisible());
    digitaData(test::controle<QDateEdit>(w, "dtpInicio"), QDate(2000, 1, 1));
    digitaData(test::controle<QDateEdit>(w, "dtpTermino"), QDate(2040, 1, 1));
    // Four of the user's occurrences have a reminder date. "minha" from SetUp has none and the
    // colleague's belongs to someone else, so neither counts even over forty years.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsOcorrencia")->recordCount(), 4);
    // The coupling the other way round: an end typed before the start pulls the start back to the
    // same day.
    digitaData(test::controle<QDateEdit>(w, "dtpTermino"), QDate(1999, 1, 1));
    EXPECT_EQ(test::controle<QDateEdit>(w, "dtpInicio")->date(), QDate(1999, 1, 1));
    delete w.data();
}

// Checks that the summary builds its columns from the company's occurrence types and counts
// according to item 243.
TEST_F(OcorrenciasJanelas, ResumoTemUmaColunaPorTipoESegueOItem243) {
    // Created after "Saúde" but expected before it, which shows that the type columns follow the
    // title and not the order of creation.
    testdata::tipoOcorrencia(*c, empresa).nome(QStringLiteral("Atrasos")).cria();
    entra(eu, 0);
    QPointer<TfrmOcorrenciaResumo> r = new TfrmOcorrenciaResumo(dm->sessao);
    r->show();
    digitaData(test::controle<QDateEdit>(r, "dtpDe"), QDate(2026, 1, 1));
    digitaData(test::controle<QDateEdit>(r, "dtpAte"), QDate(2026, 12, 31));
    QApplication::processEvents();
    const QList<ui::GridColumn> cols = test::controle<talvane::ui::DBGrid>(r, "grdResumo")->columns();
    // Two fixed columns, the first of them hidden, and then one per type, so two types make four.
    // Asserted because the columns are read by index below.
    ASSERT_EQ(cols.size(), 4);
    EXPECT_FALSE(cols[0].visible);
    EXPECT_EQ(cols[2].title, QStringLiteral("Atrasos"));
    EXPECT_EQ(cols[3].title, QStringLiteral("Saúde"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsResumo")->recordCount(), 1);
    // The type fields are numbered from 1 in the order of their columns, so "1" is "Atrasos" and
    // "2" is "Saúde". Ana has two occurrences of "Saúde", but level 0 counts the one registered by
    // the signed-in user.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsResumo")->fieldByName(QStringLiteral("2")).asInteger(),
              1); // only the user's own
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(r, "cdsResumo")->fieldByName(QStringLiteral("1")).asInteger(), 0);
    delete r.data();
}

// A branch and a team with long names: the launcher keeps its width.
TEST_F(OcorrenciasJanelas, NomesLongosDeFilialEEquipeNaoAlarganOLancador) {
    entra(eu, 1);
    // Measured on a launcher opened before the long names exist, then compared with one opened
    // after.
    int largura = 0;
    {
        QPointer<TfrmRelatorioOcorrencias> l = new TfrmRelatorioOcorrencias(dm->sessao);
        l->show();
        largura = l->width();
        delete l.data();
    }
    // Ninety capital W, a wide letter, give a name far longer than the combo boxes would show.
    const QString longo = QString(90, QLatin1Char('W'));
    testdata::empresa(*c).nome(longo).matriz(empresa).cria();
    const int equipe = int(testdata::equipe(*c, empresa).nome(longo).cria());
    testdata::membro(*c, equipe, testdata::pessoa(*c, empresa).nome(QStringLiteral("Membro")).cria()).cria();
    QPointer<TfrmRelatorioOcorrencias> l = new TfrmRelatorioOcorrencias(dm->sessao);
    l->show();
    // Two entries in each combo prove that the long names were loaded. Without this the width
    // could match simply because they were missing.
    ASSERT_EQ(test::controle<QComboBox>(l, "cbFilial")->count(), 2);
    ASSERT_EQ(test::controle<QComboBox>(l, "cbEquipe")->count(), 2);
    EXPECT_EQ(l->width(), largura);
    delete l.data();
}

// Takes the report launcher through its refusals in the order they are checked, first the type and
// then the employee, and on to the preview, the workbook and the empty result.
TEST_F(OcorrenciasJanelas, LancadorPedeTipoEColaboradorEAvisaResultadoVazio) {
    entra(eu, 1);
    QPointer<TfrmRelatorioOcorrencias> l = new TfrmRelatorioOcorrencias(dm->sessao);
    l->show();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(l, "cdsTipo")->recordCount(), 1);
    // Ana is the only person with an employment, so the list of employees has a single entry.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(l, "cdsColaborador")->recordCount(), 1);
    QTest::mouseClick(test::controle<QPushButton>(l, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência.")));
    clica(l, "btnTodosTipo");
    // Cleared between attempts, so that the message found belongs to the last click.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(l, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário selecionar ao menos um Colaborador.")));
    // Indicators need no employee: the preview opens.
    msgs.clear();
    // button(3) takes the id within the group, not a position on screen. This grouping is the one
    // for indicators, which brings the Excel command and hides the employee list.
    test::clicaCaixa(test::controle<QButtonGroup>(l, "rgAgrupamento")->button(3));
    EXPECT_TRUE(test::controle<QPushButton>(l, "btnExcel")->isVisible());
    EXPECT_FALSE(test::controle<QGroupBox>(l, "gbColaboradores")->isVisible());
    // Ticking this box hides the period, so the indicators run without a date range.
    marca(test::controle<QCheckBox>(l, "cbData"));
    EXPECT_FALSE(test::controle<QGroupBox>(l, "gbPeriodo")->isVisible());
    QTest::mouseClick(test::controle<QPushButton>(l, "btnOK"), Qt::LeftButton);
    EXPECT_FALSE(msgs.saw(QStringLiteral("Necessário selecionar ao menos um Colaborador.")));
    bool preview = false;
    // The preview is recognised by the record of its opening: an entry of kind "dialog" with the
    // report's caption. Other messages may be recorded as well, so the whole list is searched.
    for (const auto& m : msgs.recorded) preview = preview || (m.kind == QStringLiteral("dialog") && m.caption == QStringLiteral("Relatório de Ocorrências"));
    EXPECT_TRUE(preview);
    // "Gerar Excel": without a type it stops; with one it writes the workbook chosen.
    clica(l, "btnNenhumTipo");
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(l, "btnExcel"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário selecionar ao menos um Tipo de Ocorrência.")));
    clica(l, "btnTodosTipo");
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("indicadores.xlsx"));
    // Queued after the refused attempt, so it answers the file chooser of the click that is meant
    // to succeed.
    msgs.files.enqueue(xlsx);
    QTest::mouseClick(test::controle<QPushButton>(l, "btnExcel"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(xlsx));
    // By employee over a period without occurrences: the empty-result message and no preview.
    test::clicaCaixa(test::controle<QButtonGroup>(l, "rgAgrupamento")->button(0));
    // Unticked again to bring the period back, because the next step depends on the dates typed
    // there.
    marca(test::controle<QCheckBox>(l, "cbData"), false);
    // The occurrences of this test are from May 2026, so the first month of 2030 holds none.
    digitaData(test::controle<QDateEdit>(l, "dtpDe"), QDate(2030, 1, 1));
    digitaData(test::controle<QDateEdit>(l, "dtpAte"), QDate(2030, 2, 1));
    clica(l, "btnTodosColaborador");
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(l, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Não há nenhum registro de Ocorrencia nas Configurações selecionadas.")));
    // The empty result must stop before the preview, so no dialog may have been recorded since the
    // last clear.
    for (const auto& m : msgs.recorded) EXPECT_NE(m.kind, QStringLiteral("dialog"));
    delete l.data();
}

// Covers the layout of the notes panel and then the whole life of a work location: refusal,
// choice, dates, clearing a date, adding a location from its register and deletion.
TEST_F(OcorrenciasJanelas, AbaLocalDeTrabalhoENotasEmTrintaPorCento) {
    const int local = int(testdata::localTrabalho(*c, empresa).titulo(QStringLiteral("Galpão Norte")).cria());
    entra(eu, 1);
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao);
    f->resize(1100, 800);
    f->show();
    test::escolhePessoa(f, ana);
    clicaAba(test::controle<QTabWidget>(f, "pgcPadrao"), test::controle<QWidget>(f, "tabDetalhe"));
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabOcorrencia"));
    QApplication::processEvents();
    QWidget* notas = test::controle<QWidget>(test::controle<people::PainelOcorrencias>(f, "pnlOcorrencias"), "pnlObs");
    // The height is 30 percent of the tab, cut to a whole number: a tab 655 high gives 196.5, so
    // 196. Rounding up in the window would fail here.
    EXPECT_EQ(notas->height(), int(test::controle<QWidget>(f, "tabOcorrencia")->height() * 0.3));
    // Resized a second time to show that the share is worked out again and not fixed when the
    // window opens.
    f->resize(1100, 950);
    QApplication::processEvents();
    EXPECT_EQ(notas->height(), int(test::controle<QWidget>(f, "tabOcorrencia")->height() * 0.3));

    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), test::controle<QWidget>(f, "tabLocalTrabalho"));
    // Ana has no work location yet, so there is no start date to clear.
    EXPECT_FALSE(test::controle<QAction>(f, "actLimparDataInicio")->isEnabled());
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnNovoLocal")), Qt::LeftButton);
    msgs.clear();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnSalvarLocal")), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário selecionar um local de trabalho.")));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabLocalTrabalho"));
    ClientDataSet* ds = test::controle<TdmColaboradorLocal>(f, "dmColaboradorLocal")->cdsCLT;
    ui::DBGrid* grdLocal = test::controle<ui::DBGrid>(f, "grdLocal");
    escolheNaCelula(grdLocal, celula(grdLocal, ds, "lkLocal"), QStringLiteral("Galpão Norte"));
    // The user picks a title and the record must hold the id of that location.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("LocalTrabalhoID")).asInteger(), local);
    // Free dates: the end before the start.
    ASSERT_TRUE(test::digitaNaCelula(grdLocal, celula(grdLocal, ds, "DataInicio"), QStringLiteral("01062026"),
                                     test::Teclas::PorTecla));
    // The end, 1 January 2026, is before the start, 1 June 2026. The window is expected to accept
    // this, and the count of 1 after saving confirms it.
    ASSERT_TRUE(test::digitaNaCelula(grdLocal, celula(grdLocal, ds, "DataTermino"), QStringLiteral("01012026"),
                                     test::Teclas::PorTecla));
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnSalvarLocal")), Qt::LeftButton);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorLocalTrabalho WHERE ColaboradorID = :p"),
                        {{QStringLiteral("p"), ana}}).toInt(), 1);
    EXPECT_EQ(test::controle<QLabel>(f, "lblObsLocal")->text(),
              QStringLiteral("   Observação do local de trabalho \"Galpão Norte\":"));
    EXPECT_TRUE(test::controle<QAction>(f, "actLimparDataTermino")->isEnabled());
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnLimparDataTermino")), Qt::LeftButton);
    // Read from the database right after the click: clearing the date must store a null without a
    // separate save.
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT DataTermino FROM ColaboradorLocalTrabalho WHERE ColaboradorID = :p"),
                          {{QStringLiteral("p"), ana}}).isNull());
    // The register of locations opens modally; its new location is offered afterwards.
    test::permiteComando(dm->sessao, "actCadastroLocalTrabalho", "frmLocalTrabalho");
    // Adds a location while the register counts as open, as a user would inside it. The combo's
    // dataset can reach 2 rows only if it is read again after the dialog ends.
    msgs.dialogs[QStringLiteral("frmLocalTrabalho")] = [&](QDialog*) {
        testdata::localTrabalho(*c, empresa).titulo(QStringLiteral("Loja Centro")).cria();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnCadastraLocal")), Qt::LeftButton);
    EXPECT_EQ(test::controle<TdmColaboradorLocal>(f, "dmColaboradorLocal")->cdsLT->recordCount(), 2);
    // Deleting asks; Yes removes the row.
    msgs.answers.enqueue(true);
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("btnExcluirLocal")), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Tem certeza que deseja excluir o local de trabalho selecionado?")));
    // The single row of the table was Ana's, so zero means that it was removed from the database
    // and not just from the grid.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorLocalTrabalho")).toInt(), 0);
    delete f.data();
}

// Opens the list through the window registry and follows the edit command to the employee record
// and back.
TEST_F(OcorrenciasJanelas, PainelAbreMinhaResponsabilidadeEEditarAbreORegistro) {
    QPointer<TfrmOcorrencia> o = listaComLembrete();
    ASSERT_FALSE(o.isNull());
    const QDate hoje = dataHoraServidor(*c).date();
    EXPECT_EQ(test::controle<QDateEdit>(o, "dtpTermino")->date(), hoje.addDays(30));
    o->show();
    // Level 1 could show more, but a row needs a reminder date inside the window. The two
    // occurrences from SetUp have none, so one row remains.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(o, "cdsOcorrencia")->recordCount(), 1);
    // Editing opens the record on the person, only its occurrences; the list is read again after it closes.
    test::permiteComando(dm->sessao, "actColaborador", "frmColaboradores");
    bool abriu = false;
    msgs.dialogs[QStringLiteral("frmColaboradores")] = [&](QDialog* d) {
        auto* f = qobject_cast<TfrmColaboradores*>(d);
        // Evaluated while the record is open: it must hold one person and already stand on the
        // occurrence tab.
        abriu = f && test::controle<talvane::data::ClientDataSet>(f, "cdsColaborador")->recordCount() == 1 &&
                test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget() == test::controle<QWidget>(f, "tabOcorrencia");
        // Removes the reminder behind the list's back. The list still holds the old row, so it can
        // become empty only by being read again once the record closes.
        c->execute(QStringLiteral("UPDATE ColaboradorOcorrencia SET DataAviso = NULL WHERE Ocorrencia = 'lembrar'"));
        d->close();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QPushButton>(o, "btnEditar"), Qt::LeftButton);
    // The record opens after the click has returned, so the test waits for the handler with the
    // event loop running.
    QTRY_VERIFY_WITH_TIMEOUT(abriu, 3000);
    QTRY_VERIFY(test::controle<talvane::data::ClientDataSet>(o, "cdsOcorrencia")->isEmpty());
    EXPECT_FALSE(test::controle<QPushButton>(o, "btnEditar")->isVisible());
    delete o.data();
}

// The list closed while the record it opened is still on its way: closing
// frees the record with it, and the record's end does not read the list of a
// window already being destroyed.
TEST_F(OcorrenciasJanelas, FecharAListaComORegistroPorAbrir) {
    QPointer<TfrmOcorrencia> o = listaComLembrete();
    ASSERT_FALSE(o.isNull());
    o->show();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(o, "cdsOcorrencia")->recordCount(), 1);
    test::permiteComando(dm->sessao, "actColaborador", "frmColaboradores");
    QTest::mouseClick(test::controle<QPushButton>(o, "btnEditar"), Qt::LeftButton);
    // The click has already created the record as a child of the list, but its opening waits for
    // the event loop, which has not run since. This is the moment the test needs.
    QPointer<TfrmColaboradores> aberto = o->findChild<TfrmColaboradores*>();
    ASSERT_FALSE(aberto.isNull());
    o->close();
    // Deleting a null QPointer's data is harmless, so this works whether or not close() has
    // already freed the window.
    delete o.data();
    // As a child of the list, the record must be gone with it, leaving nothing to open later.
    EXPECT_TRUE(aberto.isNull());
}

} // namespace
