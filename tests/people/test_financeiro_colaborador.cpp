// The employee record's money and working-time pages, driven through the
// record window from a person typed in as a user does: the bank fields, the
// benefit list with its texts and totals and the guards of its commands, the
// vacation periods with the booking deletion and the restart, the payroll
// list and its payslip command, the schedule with its defaults and the
// contractual-hours clear commands, and the time mirror of the finance tab.

#include "botoes.h"
#include "controle.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "leave/gradeferias.h"
#include "leave/ferias/udmFerias.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/beneficio/ufrmBeneficioVariavel.h"
#include "people/financeiro/udmFinanceiroColaborador.h"
#include "people/financeiro/udmHorarioColaborador.h"
#include "people/financeiro/ufraFinanceiroColaborador.h"
#include "people/financeiro/ufraGestaoFinanceira.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "schemacheck.h"
#include "testdb.h"
#include "imagens.h"
#include "texto.h"
#include "teclado.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QFormLayout>
#include <QToolButton>
#include <QScopeGuard>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>

using talvane::test::clicaCelula;
using talvane::test::clicaAba;
using talvane::test::marca;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::people::AbasFinanceiras;
using talvane::test::retrato;
using talvane::test::TestDatabase;
using talvane::test::countAndClose;
using talvane::test::dm;

namespace {

// The value comes from the row the dataset stands on, so a caller first positions it with first(),
// next(), locate() or setRecNo(). The helper neither moves the dataset nor checks that it has a
// row.
QString texto(ClientDataSet* ds, const char* campo) { return ds->fieldByName(QString::fromLatin1(campo)).asString(); }

// The trigger that makes the next period insert fail, as a database refusal would.
void falhaAoGerarPeriodos(SqlConnection& c) {
    // The two engines need different statements. PostgreSQL cannot hold the body in the trigger,
    // so a function is created first and the trigger calls it. The other branch uses SQLite's
    // inline body with RAISE(ABORT). Both raise the text "falha simulada", which the restart test
    // looks for in the messages shown. The trigger fires on each insert until it is dropped.
    if (c.engine() == Engine::PostgreSQL) {
        // CREATE FUNCTION without OR REPLACE fails when the function is already there, and
        // dropping the trigger leaves the function behind. One call per test database is therefore
        // the limit on PostgreSQL.
        c.execute(QStringLiteral("CREATE FUNCTION falha_periodo() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'falha simulada'; "
                                 "END $$ LANGUAGE plpgsql"));
        c.execute(QStringLiteral("CREATE TRIGGER falha_periodo BEFORE INSERT ON ColaboradorFerias FOR EACH ROW EXECUTE FUNCTION "
                                 "falha_periodo()"));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER falha_periodo BEFORE INSERT ON ColaboradorFerias BEGIN "
                                 "SELECT RAISE(ABORT, 'falha simulada'); END"));
    }
}

// Fixture shared by the tests below. SetUp() prepares a company, a job title, an access group and
// the session, but no person and no window. A test then calls abreComPessoaNova(), which fills
// pessoa, w, abas and fin, and after it admite(), entra() and the other helpers that read those
// fields. Rows written straight into the tables reach the window only after the module caches are
// refreshed or the page is entered again.
class FinanceiroColaborador : public ::testing::Test {
protected:
    // The order matters: the company, title and group rows are written first, then the module is
    // created on the same database settings, then the rights are loaded, and last the benefit and
    // vacation modules are built from the session. Every test starts from a database of its own.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(TestDatabase::defaultEngine());
        empresa = db->createCompany(QStringLiteral("Matriz Ltda"));
        const qint64 familia = testdata::familia(db->conn(), empresa).nome(QStringLiteral("Adm")).exibir(true).cria();
        titulo = int(testdata::cargo(db->conn(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        grupo = int(testdata::grupoAcesso(db->conn(), empresa).nome(QStringLiteral("RH")).cria());
        db->conn().forceClose();
        ConnectionSettings web;
        web.engine = Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        // CarregaDireitos() receives no arguments, so the company and the group have to be in
        // place before it runs. A test that writes another access level afterwards must call it
        // again, as ConsultaNaoDaPlanoBeneficioNemGozo does.
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        dm->CarregaDireitos();
        // The reference day is asked through the test database's connection. Admissions and
        // bookings are written as offsets from it, so expectations such as "three periods" hold on
        // whatever day the tests run.
        hoje = dataHoraServidor(db->conn()).date();
        db->conn().forceClose();
        // The run's benefit and vacation modules, as the main window creates them after sign-in.
        modBeneficio = new TdmBeneficio(dm->sessao);
        // Working days and month are pinned so that daily benefits have a fixed result: a
        // deduction of 10,00 a day gives 10 × 22 = 220,00, and the label under the list names
        // March with 22 days.
        modBeneficio->diasUteis = [] { return 22; };
        modBeneficio->mesAtual = [] { return 3; };
        modFerias = new TdmFerias(dm->sessao);
        // The session is given the modules, but the fixture keeps ownership and deletes them in
        // TearDown().
        dm->sessao.modulos.guarda(modBeneficio);
        dm->sessao.modulos.guarda(modFerias);
    }
    // Teardown runs against the order of creation: the window first, while the modules and the
    // session it was built from still exist, then the two modules, then the main module. The
    // window is tested for null because a test may have deleted it already; the QPointer is then
    // empty.
    void TearDown() override {
        if (w) delete w.data();
        delete modBeneficio;
        delete modFerias;
        module.reset();
    }
    SqlConnection& c() { return db->conn(); }
    // The person bound as :p.
    QVariantMap daPessoa() const { return {{QStringLiteral("p"), pessoa}}; }

    // The record opened, and the person typed in and saved as a user does.
    void abreComPessoaNova(const QString& nome = QStringLiteral("Rita Souza")) {
        // The window takes its rights and company from the session, so any change to those has to
        // come before this line.
        w = new TfrmColaboradores(dm->sessao);
        w->resize(1280, 860);
        w->show();
        // Without an active window Qt gives no widget the keyboard focus, and the fields would not
        // behave as they do under a user's hands.
        QApplication::setActiveWindow(w);
        QTest::mouseClick(test::controle<QToolButton>(w, "spdNovo"), Qt::LeftButton);
        test::clicaNoCampo(test::controle<QLineEdit>(w, "dbedtNome"));
        QTest::keyClicks(test::controle<QLineEdit>(w, "dbedtNome"), nome);
        test::escolheNaLista(test::controle<QComboBox>(w, "dblkTitulo"), QStringLiteral("Analista"));
        QTest::mouseClick(test::controle<QToolButton>(w, "spdSalvar"), Qt::LeftButton);
        // A refused save leaves the dataset in edit mode, so this assertion catches the refusal
        // and prints the messages shown. A fatal assertion in a helper leaves just the helper:
        // GoogleTest marks the test as failed, yet the test body continues with its next
        // statement.
        ASSERT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->isEditing())
            << msgs.texts().join(QLatin1Char('|')).toStdString();
        // The key is read from the saved record. Later rows and the :p queries hang on it, so it
        // must be positive before the test goes on.
        pessoa = w->cdsPadraoColaboradorID().asInteger();
        ASSERT_GT(pessoa, 0);
        abas = w->findChild<AbasFinanceiras*>();
        fin = w->findChild<TfraGestaoFinanceira*>();
        ASSERT_NE(abas, nullptr);
        ASSERT_NE(fin, nullptr);
    }
    // The employment row the admission window would write, with its salary in the benefit module.
    int admite(double salario, const QDate& admissao) {
        // Needs pessoa, hence a person already saved or created. The row goes straight into the
        // table, so the connection is closed and refreshCAR() called afterwards; otherwise the
        // percentage deductions would be worked out without this salary. The returned key is what
        // the payroll test ties its payment records to.
        const int id = int(testdata::vinculo(c(), empresa, pessoa).salario(salario).admissao(admissao).cria());
        c().forceClose();
        modBeneficio->refreshCAR();
        return id;
    }
    // The finance tab's sub-tab entered as the user enters it, so that it is
    // read afresh: when it is the page in front already, the record's
    // personal data first, then the finance tab again.
    void entra(QWidget* subAba) {
        // The detour is needed when both the outer and the inner page are already in front:
        // clicking a tab that is current changes no page, so nothing would be read. When either
        // differs, the clicks below change a page by themselves.
        if (test::controle<QTabWidget>(w, "pgcDetalhe")->currentWidget() == test::controle<QWidget>(w, "tabGestaoCusto") &&
            test::controle<QTabWidget>(fin, "pgcGestaoCusto")->currentWidget() == subAba)
            clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabDados"));
        clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabGestaoCusto"));
        clicaAba(test::controle<QTabWidget>(fin, "pgcGestaoCusto"), subAba);
        // Catches an entry that was turned back, so that a test does not go on to check lists of a
        // page that is not shown.
        ASSERT_EQ(test::controle<QTabWidget>(fin, "pgcGestaoCusto")->currentWidget(), subAba);
    }
    // The row `linha` of the grid clicked (in its first column shown).
    static void clicaLinha(ui::DBGrid* g, int linha) {
        // Hidden columns are skipped because a hidden cell has no area on screen to click. The
        // loop is bounded by the column count, so a grid with all its columns hidden ends it too,
        // and the row check below then fails.
        int coluna = 0;
        while (coluna < g->model()->columnCount() && g->isColumnHidden(coluna)) ++coluna;
        clicaCelula(g, g->model()->index(linha, coluna));
        ASSERT_EQ(g->currentIndex().row(), linha);
    }
    // The button named `nome` of the record clicked.
    void clica(const char* nome) {
        // The lookup goes by object name and accepts both push buttons and tool buttons. A wrong
        // name fails with that name in the output instead of a click on a null pointer.
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The schedule's cell of `campo` typed into as the user does: a click on
    // the cell, the first key opens its editor, the text typed over, Tab.
    void digitaHora(const char* campo, const QString& hora) {
        // The editor is found below through the application's focus widget, which is null while no
        // window is active.
        QApplication::setActiveWindow(w);
        ui::DBGrid* g = test::controle<ui::DBGrid>(w, "grdHorario");
        clicaCelula(g, g->model()->index(0, g->columnOfField(QLatin1String(campo))));
        // This zero serves to open the editor and remains in it as text. Selecting everything
        // before typing replaces it; otherwise "07:48" would be typed after a stray 0.
        QTest::keyClick(g, Qt::Key_0);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Focus still on the grid would mean that no editor opened, and the hour would then be
        // typed into the grid itself.
        ASSERT_NE(editor, g);
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, hora);
        // Tab leaves the cell, which is what hands the typed text to the dataset. The row is not
        // saved by it; the tests press "btnSalvarHorarios" for that.
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // A benefit of the company (one type for all).
    int beneficio(const QString& nome, const QVariantMap& colunas = {}) {
        // The type is created at the first benefit and its key kept in tipo, where zero means not
        // created yet. Later benefits of the same test reuse it.
        if (!tipo)
            tipo = int(testdata::linha(c(), QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), empresa)
                           .com(QStringLiteral("Titulo"), QStringLiteral("Geral")).cria());
        auto l = testdata::linha(c(), QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo).com(QStringLiteral("Nome"), nome);
        // Extra columns are set on the Beneficio row, the company's definition. Deductions that
        // belong to one person go through daPessoa(beneficioID, colunas) instead.
        for (auto it = colunas.begin(); it != colunas.end(); ++it) l.com(it.key(), it.value());
        return int(l.cria());
    }
    // Overload that writes, unlike daPessoa() without arguments, which just returns the query
    // parameter. It links the benefit to the current person, and the columns given here, such as
    // TipoValor, Desconto or CustoEmpresa, belong to that person's row. Neither the module caches
    // nor the open list learn of it until gravado() or a new entry into the page.
    int daPessoa(int beneficioID, const QVariantMap& colunas = {}) {
        auto l = testdata::linha(c(), QStringLiteral("ColaboradorBeneficio"))
                     .com(QStringLiteral("ColaboradorID"), pessoa)
                     .com(QStringLiteral("BeneficioID"), beneficioID);
        for (auto it = colunas.begin(); it != colunas.end(); ++it) l.com(it.key(), it.value());
        return int(l.cria());
    }
    // What the benefit dialogs do after writing: the module's caches follow.
    void gravado() {
        // The connection used for the writes is closed before the caches are read again.
        // BeneficioDeOutroAtendenteComSeusValores leaves this helper out, because there the caches
        // have to be behind the database.
        c().forceClose();
        modBeneficio->Refresh();
        modBeneficio->refreshPS();
    }
    // The benefit row whose title starts with `inicio`.
    bool linhaBeneficio(const QString& inicio) {
        // Walks the list that the window itself shows, so the search moves the user's current row:
        // it stays on the match, or at the end when there is none. The comparison is by prefix
        // because the title can carry a suffix, such as the plan in brackets.
        ClientDataSet* ds = dmFinanceiro()->cdsBeneficio;
        for (ds->first(); !ds->eof(); ds->next())
            if (texto(ds, "calcTituloBeneficio").startsWith(inicio)) return true;
        return false;
    }

    // The pages' lists and the time mirror's sub-tabs, found in the record.
    QTabWidget* pgcEspelho() { return test::controle<QTabWidget>(w, "pgcEspelho"); }
    // Looked up in the window at each call, so no pointer to it is kept that could outlive the
    // window.
    TdmFinanceiroColaborador* dmFinanceiro() {
        return test::controle<TdmFinanceiroColaborador>(w, "dmFinanceiroColaborador");
    }
    TdmHorarioColaborador* dmHorario() { return test::controle<TdmHorarioColaborador>(w, "dmHorarioColaborador"); }

    // Declared before the module so that it is destroyed after it, since members go in reverse
    // order. The database thus outlives what works on it, even if TearDown() did not reset the
    // module.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    // Stands in for the user at message boxes and dialogs. Questions take their reply from the
    // answers queue, and with an empty queue the reply is No, which the tests use for their
    // refusals. A handler in dialogs, keyed by the dialog's name, decides what happens in that
    // dialog. What was shown is kept in recorded until clear().
    ScriptedMessages msgs;
    TdmBeneficio* modBeneficio = nullptr;   // the run's modules the session keeps
    TdmFerias* modFerias = nullptr;
    // A QPointer because one test deletes the window itself; the pointer then turns null and
    // TearDown() does not delete it twice.
    QPointer<TfrmColaboradores> w;
    // This pointer and fin refer to children of the window, found again at each opening. They are
    // plain pointers and dangle once the window is gone.
    AbasFinanceiras* abas = nullptr;
    TfraGestaoFinanceira* fin = nullptr;
    // Zero means not created yet. SetUp() fills the first three, pessoa comes with the person, and
    // tipo with the first benefit.
    int empresa = 0, titulo = 0, grupo = 0, pessoa = 0, tipo = 0;
    // The day obtained through the database connection in SetUp(), not the local clock.
    QDate hoje;
};

TEST_F(FinanceiroColaborador, SubAbasVisiveisEBancoGravadoComAPessoa) {
    // The bank is written before the window is built, so that the combo box can offer it. The
    // entry picked further down, "(341) Banco Exemplo", is made of the number in parentheses and
    // the name.
    const qint64 banco = testdata::linha(c(), QStringLiteral("Banco"))
                             .com(QStringLiteral("Numero"), QStringLiteral("341"))
                             .com(QStringLiteral("Nome"), QStringLiteral("Banco Exemplo"))
                             .cria();
    c().forceClose();
    abreComPessoaNova();
    // Every sub-tab is offered, the time mirror and the schedule tab included.
    for (QWidget* aba : {test::controle<QWidget>(fin, "TabBanco"), test::controle<QWidget>(fin, "tabAdmissaoRescisao"),
                         test::controle<QWidget>(fin, "tabBeneficio"), test::controle<QWidget>(fin, "tabReajuste"),
                         test::controle<QWidget>(fin, "tabFerias"), test::controle<QWidget>(fin, "tabPontos"),
                         test::controle<QWidget>(fin, "tabSalario")})
        EXPECT_TRUE(test::controle<QTabWidget>(fin, "pgcGestaoCusto")
                        ->isTabVisible(test::controle<QTabWidget>(fin, "pgcGestaoCusto")->indexOf(aba)))
            << aba->objectName().toStdString();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(
        test::controle<QTabWidget>(w, "pgcDetalhe")
            ->isTabVisible(test::controle<QTabWidget>(w, "pgcDetalhe")->indexOf(test::controle<QWidget>(w, "tabHorarios"))));

    // Entering the finance tab shows its first sub-tab, the bank data.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabGestaoCusto"));
    // No sub-tab was clicked here, so this checks the page that the finance tab brings up by
    // itself. entra() is not used because it would click one.
    EXPECT_EQ(test::controle<QTabWidget>(fin, "pgcGestaoCusto")->currentWidget(), test::controle<QWidget>(fin, "TabBanco"));
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("dblkBanco"));
    ASSERT_NE(combo, nullptr);
    test::escolheNaLista(combo, QStringLiteral("(341) Banco Exemplo"));
    auto* agencia = w->findChild<QLineEdit*>(QStringLiteral("dbedtAgencia"));
    auto* conta_ = w->findChild<QLineEdit*>(QStringLiteral("dbedtContaCorrente"));
    ASSERT_TRUE(agencia && conta_);
    QTest::keyClicks(agencia, QStringLiteral("0123"));
    QTest::keyClicks(conta_, QStringLiteral("45678-9"));
    QTest::mouseClick(test::controle<QToolButton>(w, "spdSalvar"), Qt::LeftButton);
    // All three columns are matched in one row, so a save that stored part of them counts zero.
    // The branch is compared as text: the leading zero of "0123" has to survive the way from the
    // field to the table.
    EXPECT_EQ(countAndClose(c(),
                            QStringLiteral(
                                "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :p AND BancoID = %1 AND Agencia = '0123' "
                                "AND ContaCorrente = '45678-9'")
                                .arg(banco),
                            daPessoa()),
              1)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// The tab's "&Novo" has nothing to do while the person is employed: its
// access key from within the tab says so by the button, where the clerk
// looks (and in the status bar), and nothing began (the record is not a new
// person the clerk would type a name into).
TEST_F(FinanceiroColaborador, TeclaDoNovoDesabilitadoDaAbaAvisaENaoComecaNada) {
    abreComPessoaNova();
    // The employment is written behind the open window. The following entra() reads the page
    // afresh, and the open employment is what switches the command off.
    admite(2500, hoje.addYears(-1));
    entra(test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    // A precondition of the test: with the command enabled, the key would start a record and the
    // notice would have no cause.
    ASSERT_FALSE(test::controle<QAction>(fin, "actNovoDetalheAdmissaoRescisao")->isEnabled());
    w->activateWindow();
    // An access key needs a window that is really active and a widget with focus inside the tab,
    // so the test waits for the activation and then clicks into the grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* grade = test::controle<QWidget>(fin, "tabAdmissaoRescisao")->findChild<ui::DBGrid*>();
    ASSERT_NE(grade, nullptr);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(grade->hasFocus());
    // Cleared so that the last check, that no message box came up, covers just what follows the
    // key press.
    msgs.clear();
    test::teclaDeAcesso(grade, Qt::Key_N);
    auto* barra = w->findChild<QStatusBar*>();
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->currentMessage(), QStringLiteral("\"Novo\" não está disponível agora."));
    auto* nota = w->findChild<QLabel*>(QStringLiteral("notaComandoIndisponivel"));
    ASSERT_NE(nota, nullptr);
    EXPECT_TRUE(nota->isVisible());
    EXPECT_EQ(nota->text(), QStringLiteral("\"Novo\" não está disponível agora."));
    // By the button: just under it, where the clerk pressed its key.
    QAbstractButton* novo = test::botaoQueAperta(fin, test::controle<QAction>(fin, "actNovoDetalheAdmissaoRescisao"));
    ASSERT_NE(novo, nullptr);
    // Both points are in screen coordinates, since the button and the note may have different
    // parents. The note's top left corner is compared with the button's bottom left corner, with 8
    // pixels of play for frames and margins.
    const QPoint sob = novo->mapToGlobal(QPoint(0, novo->height())), canto = nota->mapToGlobal(QPoint(0, 0));
    EXPECT_LE(std::abs(canto.x() - sob.x()), 8);
    EXPECT_LE(std::abs(canto.y() - sob.y()), 8);
    // Had the key reached the record's own "Novo", the dataset would be in insert mode and the
    // name field empty.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->isEditing());
    EXPECT_EQ(test::controle<QLineEdit>(w, "dbedtNome")->text(), QStringLiteral("Rita Souza"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// Builds seven benefits that differ in kind, then checks the text and numbers of each row, the two
// totals, and the guards of the edit, delete and insert commands. The salary of 2000 given here is
// the base of the percentage deduction.
TEST_F(FinanceiroColaborador, BeneficiosTextosETotais) {
    abreComPessoaNova();
    admite(2000, hoje.addYears(-1));
    // The monthly rows of the variable benefits are keyed by the real current month. The fixed
    // month of the fixture serves the daily calculation alone, so the two must not be mixed.
    const QDate mes = QDate::currentDate();
    // Without benefits both totals are zero.
    entra(test::controle<QWidget>(fin, "tabBeneficio"));
    // An empty list must still format both totals as amounts, not leave the label blank or as it
    // was designed.
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAgregado")->text(),
              QStringLiteral("Total Agregado: R$ 0,00   |   Total Descontado: R$ 0,00   "));
    EXPECT_EQ(test::controle<QLabel>(w, "lblDiasUteis")->text(),
              QString::fromUtf8("Calculos do Tipo de Valor \"Diário\" são calculados com base em Março (22 dias úteis)"));

    const QString diario = QString::fromUtf8("Diário");
    daPessoa(beneficio(QStringLiteral("Vale Refeição")),
             {{QStringLiteral("TipoValor"), diario}, {QStringLiteral("ValorDesconto"), 10.0}});
    // Desconto is a percentage of the salary while ValorDesconto is an amount: 5% of 2000 gives
    // 100,00. The result is already monthly, so although the type is daily it is neither
    // multiplied by the 22 days nor shown per day.
    daPessoa(beneficio(QStringLiteral("Vale Transporte")), {{QStringLiteral("TipoValor"), diario}, {QStringLiteral("Desconto"), 5.0}});
    // CustoEmpresa enters the aggregated total because AgregarSalario is set on this same row.
    daPessoa(beneficio(QStringLiteral("Seguro")), {{QStringLiteral("TipoValor"), QStringLiteral("Mensal")},
                                                   {QStringLiteral("CustoEmpresa"), 80.0},
                                                   {QStringLiteral("AgregarSalario"), true}});
    // Variable benefits: without a row for this month; with a row whose add-to-salary flag is empty; configured.
    const int semMes = beneficio(QStringLiteral("Bônus Sem Mês"));
    // Same month, previous year: a lookup that compared just the month would wrongly find this row
    // and show its cost of 9.
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), semMes)
        .com(QStringLiteral("Ano"), mes.year() - 1).com(QStringLiteral("Mes"), mes.month()).com(QStringLiteral("CustoEmpresa"), 9.0).cria();
    // The QVariant built from the type alone is a null of type bool, so the column is written as
    // NULL rather than false. The row then counts as not configured: the title gets its suffix and
    // the cost of 9 is shown as zero, even though a row exists for this month.
    const int semFlag = beneficio(QStringLiteral("Bônus Vazio"), {{QStringLiteral("AgregarSalario"), QVariant(QMetaType(QMetaType::Bool))}});
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), semFlag)
        .com(QStringLiteral("Ano"), mes.year()).com(QStringLiteral("Mes"), mes.month()).com(QStringLiteral("CustoEmpresa"), 9.0).cria();
    const int configurado = beneficio(QStringLiteral("Comissão"), {{QStringLiteral("AgregarSalario"), true}});
    // The cost and both deductions stand on the monthly row, not on the person's. They appear in
    // the list's value columns, while the deduction text stays "Sem desconto" and the totals leave
    // them out.
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), configurado)
        .com(QStringLiteral("Ano"), mes.year()).com(QStringLiteral("Mes"), mes.month()).com(QStringLiteral("CustoEmpresa"), 50.0)
        .com(QStringLiteral("Desconto"), 2.5).com(QStringLiteral("ValorDesconto"), 7.0).cria();
    for (int b : {semMes, semFlag, configurado}) daPessoa(b);
    // A health plan of a dependant.
    const int saude = beneficio(QStringLiteral("Saúde"));
    // Plan, accommodation and age range are joined into the title, which for this row reads
    // "Saúde( Ouro-Enfermaria[Idade de 0 a 18 anos] )".
    const int linhaPlano = int(testdata::linha(c(), QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), saude)
                                   .com(QStringLiteral("Plano"), QStringLiteral("Ouro")).com(QStringLiteral("Acomodacao"), QStringLiteral("Enfermaria"))
                                   .com(QStringLiteral("IdadeInicio"), 0).com(QStringLiteral("IdadeFim"), 18).com(QStringLiteral("Valor"), 120.0).cria());
    const qint64 filho = testdata::dependente(c(), pessoa).nome(QStringLiteral("Lia Souza")).cria();
    // The link to the dependant is what brings a name into the row; the other six have an empty
    // name.
    daPessoa(saude, {{QStringLiteral("PlanoSaudeID"), linhaPlano}, {QStringLiteral("ColaboradorDependenteID"), filho}});
    gravado();
    // Another sub-tab first, so that the next call is a real change of page and reads the list
    // with the new rows.
    entra(test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    entra(test::controle<QWidget>(fin, "tabBeneficio"));
    ClientDataSet* ds = dmFinanceiro()->cdsBeneficio;
    // Three ordinary benefits, three variable ones and the health plan. Rows that cannot be fully
    // worked out, such as the one without a configured month, are listed too.
    ASSERT_EQ(ds->recordCount(), 7);

    // One expected row of the list. The title is also the key used to find it, so it has to match
    // in full, suffix and spaces included. The text custoColaborador is the deduction as the clerk
    // reads it, and dependente is empty for the employee's own benefits.
    struct Caso {
        const char* titulo;
        bool variavel, plano, agregar;
        double custo, desconto, valorDesconto;
        const char* custoColaborador;
        const char* dependente;
    };
    // Two deductions are worked out here: Vale Refeição takes 10,00 × 22 working days = 220,00,
    // and Vale Transporte takes 5% of 2000 = 100,00. Together they make the 320,00 of the total
    // deducted, while the 80,00 aggregated come from Seguro. The 50 of Comissão is in neither.
    const Caso casos[] = {
        {"Vale Refeição", false, false, false, 0, 0, 10, "R$ 10,00 por dia (Total R$ 220,00)", ""},
        {"Vale Transporte", false, false, false, 0, 5, 0, "R$ 100,00 por mês", ""},
        {"Seguro", false, false, true, 80, 0, 0, "Sem desconto", ""},
        {"Bônus Sem Mês", true, false, false, 0, 0, 0, "Sem desconto", ""},
        {"Bônus Vazio (Benefício váriavel não configurado)", true, false, false, 0, 0, 0, "Sem desconto", ""},
        {"Comissão", true, false, true, 50, 2.5, 7, "Sem desconto", ""},
        {"Saúde( Ouro-Enfermaria[Idade de 0 a 18 anos] )", false, true, false, 0, 0, 0, "Sem desconto", "Lia Souza"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        ASSERT_TRUE(ds->locate(QStringLiteral("calcTituloBeneficio"), QString::fromUtf8(caso.titulo)));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("OK3")).asBoolean(), caso.variavel);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("OK2")).asBoolean(), caso.plano);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("OK")).asBoolean(), caso.agregar);
        EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("calcCustoEmpresa")).asFloat(), caso.custo);
        EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("calcDesconto")).asFloat(), caso.desconto);
        EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("calcValorDesconto")).asFloat(), caso.valorDesconto);
        EXPECT_EQ(texto(ds, "calcSalarioDescS"), QString::fromUtf8(caso.custoColaborador));
        EXPECT_EQ(texto(ds, "Nome"), QString::fromUtf8(caso.dependente));
    }
    // The rows' own columns make the totals: variable benefits add nothing.
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAgregado")->text(),
              QStringLiteral("Total Agregado: R$ 80,00   |   Total Descontado: R$ 320,00   "));
    // The note under the grid follows the row.
    ASSERT_TRUE(ds->locate(QStringLiteral("calcTituloBeneficio"), QStringLiteral("Seguro")));
    // Moving the dataset with locate() is enough to change the label; no click on the grid is
    // needed.
    EXPECT_EQ(test::controle<QLabel>(w, "lblObsBeneficio")->text(), QString::fromUtf8(" Observação do benefício Seguro:"));
    retrato(w, QStringLiteral("financeiro-beneficios"));

    // A variable benefit is not edited; deleting asks, then the row and the totals go.
    ASSERT_TRUE(ds->locate(QStringLiteral("calcTituloBeneficio"), QStringLiteral("Comissão")));
    // The refusal depends on the current row, which is why the dataset is placed on a variable
    // benefit first.
    talvane::test::pressiona(test::controle<QAction>(w, "actEditarBeneficio"));
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Impossível editar benefício varíavel.")));
    ASSERT_TRUE(ds->locate(QStringLiteral("calcTituloBeneficio"), QStringLiteral("Vale Refeição")));
    // No answer is queued, so the confirmation gets No and the seven rows must remain.
    talvane::test::pressiona(test::controle<QAction>(w, "actDeletarBeneficio")); // No
    EXPECT_EQ(ds->recordCount(), 7);
    // The reply has to be queued before the key is sent, because the question is asked and
    // answered while the key press is being handled.
    msgs.answers.enqueue(true);
    ASSERT_TRUE(ds->locate(QStringLiteral("calcTituloBeneficio"), QStringLiteral("Vale Refeição")));
    // The Delete key in the grid must take the same road as the command, with the question first.
    // Afterwards the deducted total falls by the 220,00 of this benefit, from 320,00 to 100,00,
    // without the page being entered again.
    QTest::keyClick(test::controle<ui::DBGrid>(w, "grdBeneficio"), Qt::Key_Delete);
    EXPECT_EQ(ds->recordCount(), 6);
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAgregado")->text(),
              QStringLiteral("Total Agregado: R$ 80,00   |   Total Descontado: R$ 100,00   "));
    // Typing into the note and the Insert key go to the benefit dialog; the grid writes nothing.
    int dialogos = 0;
    // Counts the openings and closes the dialog as cancelled, so nothing is written by it.
    msgs.dialogs[QStringLiteral("frmBeneficioInserir")] = [&](QDialog*) { ++dialogos; return int(QDialog::Rejected); };
    ASSERT_TRUE(ds->locate(QStringLiteral("calcTituloBeneficio"), QStringLiteral("Seguro")));
    // One character is typed, so one opening is expected from the note; the Insert key gives the
    // second. The count of six rows below shows that the grid did not add an empty line of its
    // own.
    QTest::keyClicks(test::controle<QPlainTextEdit>(w, "dbmmObsBeneficio"), QStringLiteral("x"));
    QTest::keyClick(test::controle<ui::DBGrid>(w, "grdBeneficio"), Qt::Key_Insert);
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(ds->recordCount(), 6);
    // A null override cursor shows that a wait cursor, if one was set during the commands, was
    // also taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Two clerks: the run's benefit caches were read before another clerk, on a
// connection of their own, gave the person a benefit. Opening the benefits
// again shows its deduction and the totals with it, not "Sem desconto".
TEST_F(FinanceiroColaborador, BeneficioDeOutroAtendenteComSeusValores) {
    abreComPessoaNova();
    admite(2000, hoje.addYears(-1));
    entra(test::controle<QWidget>(fin, "tabBeneficio"));
    // This first opening matters: it makes the page read the empty state before the other clerk
    // writes.
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAgregado")->text(),
              QStringLiteral("Total Agregado: R$ 0,00   |   Total Descontado: R$ 0,00   "));

    daPessoa(beneficio(QStringLiteral("Seguro")), {{QStringLiteral("TipoValor"), QStringLiteral("Mensal")},
                                                   {QStringLiteral("ValorDesconto"), 35.0},
                                                   {QStringLiteral("CustoEmpresa"), 150.0},
                                                   {QStringLiteral("AgregarSalario"), true}});
    // Just the connection is closed. Since gravado() is not called, the caches still lack the
    // benefit, and opening the page has to bring them up to date by itself.
    c().forceClose();
    entra(test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    entra(test::controle<QWidget>(fin, "tabBeneficio"));
    ClientDataSet* ds = dmFinanceiro()->cdsBeneficio;
    ASSERT_EQ(ds->recordCount(), 1);
    // A monthly amount is shown as it stands, with no multiplication by working days. The total
    // below adds the company's 150,00 because AgregarSalario is set.
    EXPECT_EQ(texto(ds, "calcSalarioDescS"), QStringLiteral("R$ 35,00 por mês"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalAgregado")->text(),
              QStringLiteral("Total Agregado: R$ 150,00   |   Total Descontado: R$ 35,00   "));
}

// Goes through the same commands as the configuration grows: nothing configured, a plan held by a
// dependant, a plan of the employee's own, and a variable benefit for the month. gravado() follows
// each group of writes so that the guards see the new state.
TEST_F(FinanceiroColaborador, GuardasDosPlanosEDoBeneficioVariavel) {
    abreComPessoaNova();
    admite(2000, hoje.addYears(-1));
    entra(test::controle<QWidget>(fin, "tabBeneficio"));
    QStringList abertos;
    // Each handler notes its dialog's name and cancels it. The name is captured by value, as the
    // loop variable is gone by the time the handler runs; the list is captured by reference and
    // lives as long as the test.
    for (const char* nome : {"frmPlanoSaudeSeleciona", "frmBeneficioVariavel"})
        msgs.dialogs[QString::fromLatin1(nome)] = [&abertos, nome](QDialog*) {
            abertos << QString::fromLatin1(nome);
            return int(QDialog::Rejected);
        };
    const QString semPlano = QString::fromUtf8("Não existe nenhum plano de sáude configurado.\n\nPara configurar vá até o menu "
                                               "Cadastros -> Benefícios na tela inicial do sistema.");
    const QString semDependente = QString::fromUtf8("Impossível adicionar plano de saúde, pois não foi encontrado nenhum dependente "
                                                    "cadastrado.");
    const QString semVariavel = QString::fromUtf8("Não foi encontrado nenhum benefício varíavel cadastrado.\n\nPara cadastrar acesse "
                                                  "o Menu Cadastros->Benefícios.");
    const QString jaTem = QString::fromUtf8("O colaborador Rita Souza já possui plano de saúde configurado.");

    // Nothing configured: each command is refused with its text, even with other benefits present.
    daPessoa(beneficio(QStringLiteral("Seguro")));
    gravado();
    // One command and its expected outcome, which is either a message or a dialog, not both. An
    // empty mensagem selects the dialog, and dialogo is then the name to be found.
    struct Passo {
        QAction* acao;
        QString mensagem;   // empty: the dialog opens
        const char* dialogo;
    };
    // Messages and opened dialogs are cleared before each step, so a result cannot come from the
    // step before. After the run msgs holds what the last command showed, which the check on its
    // size relies on.
    auto roda = [&](const std::vector<Passo>& passos) {
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.acao->objectName().toStdString());
            msgs.clear();
            abertos.clear();
            talvane::test::pressiona(p.acao);
            if (p.mensagem.isEmpty()) {
                EXPECT_EQ(abertos, QStringList{QString::fromLatin1(p.dialogo)}) << msgs.texts().join(QLatin1Char('|')).toStdString();
            } else {
                EXPECT_TRUE(msgs.saw(p.mensagem)) << msgs.texts().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(abertos.isEmpty());
            }
        }
    };
    // With neither plans nor dependants present, the dependant's command reports the missing
    // dependant, not the missing plan.
    roda({{test::controle<QAction>(w, "actInserirPlanoSaude"), semPlano, ""},
          {test::controle<QAction>(w, "actInserirPLanoSaudeDepen"), semDependente, ""},
          {test::controle<QAction>(w, "actInserirBeneficioVariavel"), semVariavel, ""}});
    // One message for the last command: the refusal is said once and no question comes with it.
    EXPECT_EQ(msgs.recorded.size(), 1);

    // A plan of a dependant does not count as the employee's own; a dependant opens the dependants' picker.
    const int saude = beneficio(QStringLiteral("Saúde"));
    // A plan row alone turns the "nothing configured" refusal off. The age range of 0 to 99 keeps
    // the person's age from playing a part.
    const int linha = int(testdata::linha(c(), QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), saude)
                              .com(QStringLiteral("Plano"), QStringLiteral("Ouro")).com(QStringLiteral("Acomodacao"), QStringLiteral("Quarto"))
                              .com(QStringLiteral("IdadeInicio"), 0).com(QStringLiteral("IdadeFim"), 99).com(QStringLiteral("Valor"), 300.0).cria());
    const qint64 filho = testdata::dependente(c(), pessoa).nome(QStringLiteral("Lia Souza")).cria();
    // ColaboradorDependenteID marks the plan as the dependant's. The employee's command must look
    // at that column and still open the picker.
    daPessoa(saude, {{QStringLiteral("PlanoSaudeID"), linha}, {QStringLiteral("ColaboradorDependenteID"), filho}});
    gravado();
    roda({{test::controle<QAction>(w, "actInserirPlanoSaude"), QString(), "frmPlanoSaudeSeleciona"},
          {test::controle<QAction>(w, "actInserirPLanoSaudeDepen"), QString(), "frmPlanoSaudeSeleciona"}});
    // With an own plan the employee's command says so and opens nothing.
    daPessoa(saude, {{QStringLiteral("PlanoSaudeID"), linha}});
    gravado();
    roda({{test::controle<QAction>(w, "actInserirPlanoSaude"), jaTem, ""}});

    // A variable benefit: the picker gives it to the person shown in the record, named explicitly.
    const int bonus = beneficio(QStringLiteral("Bônus"));
    const QDate mes = QDate::currentDate();
    // The row is for the real current month, which makes the benefit count as configured now.
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), bonus)
        .com(QStringLiteral("Ano"), mes.year()).com(QStringLiteral("Mes"), mes.month()).com(QStringLiteral("CustoEmpresa"), 10.0).cria();
    gravado();
    // Replaces the cancelling handler from above. It acts inside the dialog: Yes is queued for the
    // confirmation, the selection is made, and the dialog's own result is returned so that the
    // caller continues as after a real choice. The cast relies on this name belonging to that
    // class.
    msgs.dialogs[QStringLiteral("frmBeneficioVariavel")] = [&](QDialog* d) {
        msgs.answers.enqueue(true);
        static_cast<TfrmBeneficioVariavel*>(d)->SelecionarBeneficio();
        return d->result();
    };
    talvane::test::pressiona(test::controle<QAction>(w, "actInserirBeneficioVariavel"));
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Confirma a seleção do Benefício \"Bônus\" para o Colaborador \"Rita Souza\"?")))
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        countAndClose(
            c(),
            QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio WHERE ColaboradorID = :p AND BeneficioID = %1").arg(bonus),
            daPessoa()),
        1);
    // The list on screen must show the new benefit without the page being entered again; the count
    // before it looked at the table alone.
    EXPECT_TRUE(linhaBeneficio(QString::fromUtf8("Bônus")));
}

// A user who may only consult the record (window level 1) is offered none of
// the commands that give the person a health plan or a variable benefit or
// book an enjoyment: their buttons are out of reach, a click on them opens
// no dialog, and nothing is written, whatever the dialog would do.
TEST_F(FinanceiroColaborador, ConsultaNaoDaPlanoBeneficioNemGozo) {
    constexpr int kItemColaboradores = 5;
    // The person is written straight into the table, because abreComPessoaNova() types and saves
    // through the window, which a user of level 1 may not do.
    pessoa = int(testdata::pessoa(c(), empresa).nome(QStringLiteral("Rita Souza")).cargo(titulo).cria());
    admite(2000, hoje.addYears(-2).addDays(-20));
    // The plan, the dependant, the variable benefit and the vacation periods are all supplied so
    // that every command would have something to work on. A disabled button is then due to the
    // access level and not to missing data.
    const int saude = beneficio(QStringLiteral("Saúde"));
    testdata::linha(c(), QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), saude)
        .com(QStringLiteral("Plano"), QStringLiteral("Ouro")).com(QStringLiteral("Acomodacao"), QStringLiteral("Quarto"))
        .com(QStringLiteral("IdadeInicio"), 0).com(QStringLiteral("IdadeFim"), 99).com(QStringLiteral("Valor"), 300.0).cria();
    testdata::dependente(c(), pessoa).nome(QStringLiteral("Lia Souza")).cria();
    const int bonus = beneficio(QStringLiteral("Bônus"));
    const QDate mes = QDate::currentDate();
    testdata::linha(c(), QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), bonus)
        .com(QStringLiteral("Ano"), mes.year()).com(QStringLiteral("Mes"), mes.month()).com(QStringLiteral("CustoEmpresa"), 10.0).cria();
    // The level is tied to the group that SetUp() gave the session, so it takes effect when the
    // rights are loaded again further down, before the window is built.
    testdata::nivelAcesso(c(), grupo, kItemColaboradores, 1).cria();
    c().forceClose();
    modFerias->geraFerias();
    gravado();
    dm->CarregaDireitos();
    // Without a period the booking command would have nothing to book on, and the test would prove
    // little about access.
    ASSERT_GT(countAndClose(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :p"), daPessoa()),
              0);

    w = new TfrmColaboradores(dm->sessao);
    w->resize(1280, 860);
    w->show();
    // Confirms that the level reached the window before the buttons are judged. The next line
    // confirms that the record opened on the person prepared above, since none is picked in this
    // test.
    ASSERT_FALSE(access::podeEscrever(w));
    ASSERT_EQ(w->cdsPadraoColaboradorID().asInteger(), pessoa);
    abas = w->findChild<AbasFinanceiras*>();
    fin = w->findChild<TfraGestaoFinanceira*>();
    ASSERT_TRUE(abas && fin);

    // Each dialog, were it opened, does what a user would do in it: the
    // variable benefit is chosen and given.
    QStringList abertos;
    for (const char* nome : {"frmPlanoSaudeSeleciona", "frmFeriasGozar"})
        msgs.dialogs[QString::fromLatin1(nome)] = [&abertos, nome](QDialog*) {
            abertos << QString::fromLatin1(nome);
            return int(QDialog::Rejected);
        };
    // This handler would really write the benefit. If the dialog ever opened, the count of the
    // person's benefits at the end would no longer be zero.
    msgs.dialogs[QStringLiteral("frmBeneficioVariavel")] = [&](QDialog* d) {
        abertos << QStringLiteral("frmBeneficioVariavel");
        msgs.answers.enqueue(true);
        static_cast<TfrmBeneficioVariavel*>(d)->SelecionarBeneficio();
        return d->result();
    };

    // Pairs each button with the sub-tab it sits on. The button is searched inside that page, so
    // one of the same name elsewhere in the window would not be taken.
    const struct {
        const char* botao;
        QWidget* aba;
    } casos[] = {{"btnInserirPlanoSaude", test::controle<QWidget>(fin, "tabBeneficio")},
                 {"btnInserirPLanoSaudeDepen", test::controle<QWidget>(fin, "tabBeneficio")},
                 {"btnInserirBeneficioVariavel", test::controle<QWidget>(fin, "tabBeneficio")},
                 {"btnGozarFerias", test::controle<QWidget>(fin, "tabFerias")}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.botao);
        entra(caso.aba);
        ASSERT_EQ(test::controle<QTabWidget>(fin, "pgcGestaoCusto")->currentWidget(), caso.aba);
        auto* b = caso.aba->findChild<QAbstractButton*>(QString::fromLatin1(caso.botao));
        ASSERT_NE(b, nullptr);
        // Checked after the page has been entered, since loading the lists can change the state of
        // the commands.
        EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(test::alcancavel(b));
        EXPECT_TRUE(abertos.isEmpty()) << abertos.join(QLatin1Char(',')).toStdString();
        abertos.clear();
    }
    EXPECT_EQ(
        countAndClose(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio WHERE ColaboradorID = :p"), daPessoa()), 0);
    // A booking row knows its period but not the person, so the person is reached through the
    // join.
    EXPECT_EQ(countAndClose(c(),
                            QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo g JOIN ColaboradorFerias f ON "
                                           "f.ColaboradorFeriasID = g.ColaboradorFeriasID WHERE f.ColaboradorID = :p"),
                            daPessoa()),
              0);
}

// Follows one person through the vacation page: generated periods, bookings and their balance,
// deletion of a booking, and the restart of the count, first failing and then succeeding.
TEST_F(FinanceiroColaborador, FeriasPeriodosGozosEReinicio) {
    abreComPessoaNova();
    // Two years and 20 days of employment give three periods: two complete years and the one that
    // began 20 days ago.
    admite(2000, hoje.addYears(-2).addDays(-20));
    c().forceClose();
    modFerias->geraFerias();
    ASSERT_EQ(countAndClose(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :p"), daPessoa()),
              3);
    // Keys in order of DataSistema, kept for two uses: attaching bookings to the first period, and
    // checking after the restart that the old rows were replaced rather than kept.
    const QList<QVariant> periodos = [&] {
        QList<QVariant> ids;
        for (qint64 id : testdata::chaves(c(), QStringLiteral("SELECT ColaboradorFeriasID FROM ColaboradorFerias WHERE ColaboradorID = :p "
                                                                "ORDER BY DataSistema"),
                                          {{QStringLiteral("p"), pessoa}}))
            ids << id;
        return ids;
    }();
    // The first period: a booking from a collective vacation and one starting tomorrow.
    const qint64 coletiva = testdata::linha(c(), QStringLiteral("ColaboradorFeriasColetiva")).com(QStringLiteral("EmpresaID"), empresa)
                               .com(QStringLiteral("DataInicio"), hoje.addDays(-40)).com(QStringLiteral("DataFim"), hoje.addDays(-31)).cria();
    // Both ends count: from 40 to 31 days ago is 10 days. The link to the collective vacation is
    // what later forbids deleting this booking.
    testdata::gozo(c(), periodos[0]).dias(10).inicio(hoje.addDays(-40)).fim(hoje.addDays(-31)).coletiva(coletiva).cria();
    // Five days, from tomorrow to the fifth day ahead, and no collective vacation, so this one may
    // be deleted.
    testdata::gozo(c(), periodos[0]).dias(5).inicio(hoje.addDays(1)).fim(hoje.addDays(5)).cria();
    c().forceClose();
    // The vacation module is refreshed after the rows were written directly, before the page is
    // opened.
    modFerias->refreshFerias();

    entra(test::controle<QWidget>(fin, "tabFerias"));
    ClientDataSet* cf = dmFinanceiro()->cdsCF;
    ClientDataSet* cfg = dmFinanceiro()->cdsCFG;
    ASSERT_EQ(cf->recordCount(), 3);
    cf->first();
    EXPECT_TRUE(texto(cf, "calcPeriodoAquisitivo").startsWith(QStringLiteral("de ")));
    EXPECT_EQ(texto(cf, "calcTotalDiasGozados"), QStringLiteral("-1 Dia(s)"));
    // The balance takes off both bookings, the one still to come included: 30 − 10 − 5 = 15.
    EXPECT_EQ(texto(cf, "calcSaldoFerias"), QStringLiteral("15 Dia(s)"));
    // The bookings list follows the current period: two rows here, none after moving on to the
    // second.
    EXPECT_EQ(cfg->recordCount(), 2);
    cf->next();
    EXPECT_EQ(texto(cf, "calcTotalDiasGozados"), QStringLiteral("Nenhum"));
    EXPECT_EQ(texto(cf, "calcSaldoFerias"), QStringLiteral("30 Dia(s)"));
    EXPECT_EQ(cfg->recordCount(), 0);
    // The second period is past due and without bookings: its start is painted.
    ASSERT_TRUE(cf->fieldByName(QStringLiteral("calcEstaVencida")).asBoolean());
    EXPECT_EQ(leave::corCelula(test::controle<ui::DBGrid>(w, "grdFerias"),
                               test::controle<ui::DBGrid>(w, "grdFerias")->model()->index(1, 1)),
              leave::corVencida());
    retrato(w, QStringLiteral("financeiro-ferias"));

    // Bookings: none selected without a period; a collective one is refused; another is deleted after Yes.
    clicaLinha(test::controle<ui::DBGrid>(w, "grdFerias"), 0);
    // The first booking must be the collective one; the assertion after the click makes sure that
    // the refusal is tested on the right row.
    clicaLinha(test::controle<ui::DBGrid>(w, "grdGozo"), 0);
    ASSERT_GT(cfg->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger(), 0);
    talvane::test::pressiona(test::controle<QAction>(w, "actExcluirGozo"));
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Impossível excluír um Gozo de Férias configurado através de Férias Coletivas.\n\nSe "
                                           "necessário, vá até a Gestão de Férias Coletivas para excluír este registro.")));
    EXPECT_EQ(cfg->recordCount(), 2);
    // The last row is the five-day booking. The command without a queued answer comes first and
    // must leave both rows.
    clicaLinha(test::controle<ui::DBGrid>(w, "grdGozo"), cfg->recordCount() - 1);
    talvane::test::pressiona(test::controle<QAction>(w, "actExcluirGozo")); // No
    EXPECT_EQ(cfg->recordCount(), 2);
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(w, "actExcluirGozo"));
    EXPECT_EQ(cfg->recordCount(), 1);
    // The balance is worked out again as soon as the booking is gone: 30 − 10 = 20.
    EXPECT_EQ(texto(cf, "calcSaldoFerias"), QStringLiteral("20 Dia(s)"));

    // The person's bookings.
    const QString reservas = QStringLiteral(
        "SELECT COUNT(*) FROM ColaboradorFeriasGozo g JOIN ColaboradorFerias f ON f.ColaboradorFeriasID = "
        "g.ColaboradorFeriasID WHERE f.ColaboradorID = :p");
    // Restart: both warnings; a failure half-way keeps the old periods and says why.
    falhaAoGerarPeriodos(c());
    c().forceClose();
    msgs.clear();
    // One Yes for two questions: the first warning is accepted, and the second finds the queue
    // empty and gets No. Both are recorded, and nothing may change.
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(w, "actReiniciarContagemFerias")); // Yes, then No
    EXPECT_EQ(msgs.recorded.size(), 2);
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Esse processo não tem volta.")));
    msgs.clear();
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(w, "actReiniciarContagemFerias"));
    // The database's own text has to reach the user, not a general failure notice.
    EXPECT_TRUE(msgs.saw(QStringLiteral("falha simulada"))) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAndClose(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :p"), daPessoa()),
              3);
    // The one left is the collective booking; the other was deleted above.
    EXPECT_EQ(countAndClose(c(), reservas, daPessoa()), 1);
    EXPECT_EQ(cf->recordCount(), 3);
    // The failed run must also give back the normal cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Without the failure the periods come back at once, without their bookings.
    c().execute(QStringLiteral("DROP TRIGGER falha_periodo") +
                (c().engine() == Engine::PostgreSQL ? QStringLiteral(" ON ColaboradorFerias") : QString()));
    c().forceClose();
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    talvane::test::pressiona(test::controle<QAction>(w, "actReiniciarContagemFerias"));
    EXPECT_EQ(cf->recordCount(), 3) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // The count of three alone could mean that nothing happened. The first two old keys must be
    // gone, which shows that the periods were written anew.
    EXPECT_EQ(
        countAndClose(
            c(),
            QStringLiteral("SELECT COUNT(*) FROM ColaboradorFerias WHERE ColaboradorID = :p AND ColaboradorFeriasID IN (%1, %2)")
                .arg(periodos[0].toLongLong())
                .arg(periodos[1].toLongLong()),
            daPessoa()),
        0);
    // The restart takes the collective booking too, although the delete command refuses that one.
    EXPECT_EQ(countAndClose(c(), reservas, daPessoa()), 0);

    // A candidate has no periods: booking asks for one.
    cf->close();
    // Reopened with 0, the list has no period, so the booking command finds nothing selected.
    dmFinanceiro()->abreFerias(0);
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(w, "actGozarFerias"));
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Necessário selecionar uma férias.")));
}

// Checks which payment records the list admits, their order, and the payslip command with and
// without a record.
TEST_F(FinanceiroColaborador, FolhaDePagamentoEHolerite) {
    abreComPessoaNova();
    // A candidate: an empty list, and the payslip asks for a record.
    entra(test::controle<QWidget>(fin, "tabSalario"));
    EXPECT_EQ(dmFinanceiro()->cdsFolha->recordCount(), 0);
    talvane::test::pressiona(test::controle<QAction>(w, "actHolerite"));
    // The messages were not cleared before, so exactly one also means that creating the person and
    // opening the page showed none.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded.first().caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(msgs.recorded.first().text, QStringLiteral("Selecione um Pagamento."));

    // Only the validated records of the open employment row, by reference.
    const int antigo = admite(1500, hoje.addYears(-3));
    // Ends the first employment by writing its dismissal date. It closes a year before the second
    // begins, so just one employment is open when the list is read.
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :d WHERE ColaboradorAdmissaoRescisaoID = :id"),
                {{QStringLiteral("d"), hoje.addYears(-2)}, {QStringLiteral("id"), antigo}});
    const int atual = admite(2000, hoje.addYears(-1));
    // The employment key is a parameter because the list is expected to separate records by it,
    // not by the person alone; all four records belong to the same person.
    auto folha = [&](int car, const QDate& ref, bool validado) {
        testdata::linha(c(), QStringLiteral("FolhaPagamento")).com(QStringLiteral("ColaboradorID"), pessoa)
            .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), car).com(QStringLiteral("Referencia"), ref)
            .com(QStringLiteral("SalarioBase"), 2000.0).com(QStringLiteral("Validado"), validado).cria();
    };
    // March is written before January so that the expected order cannot come from the order of
    // insertion. February is left out as not validated, and January 2024 as belonging to the ended
    // employment, which leaves 01/2025 and 03/2025.
    folha(atual, QDate(2025, 3, 1), true);
    folha(atual, QDate(2025, 1, 1), true);
    folha(atual, QDate(2025, 2, 1), false);
    folha(antigo, QDate(2024, 1, 1), true);
    c().forceClose();
    entra(test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    entra(test::controle<QWidget>(fin, "tabSalario"));
    ClientDataSet* ds = dmFinanceiro()->cdsFolha;
    QStringList refs;
    for (ds->first(); !ds->eof(); ds->next()) refs << texto(ds, "calcReferencia");
    EXPECT_EQ(refs, (QStringList{QStringLiteral("01/2025"), QStringLiteral("03/2025")}));
    retrato(w, QStringLiteral("financeiro-folha"));
    // With a record the payslip is produced (its preview is a recorded window), with no notice.
    msgs.clear();
    // A double click on the first record is expected to do what the payslip command does. Success
    // shows as the absence of two notices: no payment selected, and a report without records.
    test::duploClique(test::controle<ui::DBGrid>(w, "grdFolha"),
                      test::controle<ui::DBGrid>(w, "grdFolha")->model()->index(0, 0));
    EXPECT_FALSE(msgs.saw(QStringLiteral("Selecione um Pagamento.")));
    EXPECT_FALSE(msgs.saw(QStringLiteral("O filtro não retorno registros."))) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// Covers the defaults of a new schedule, the weekly total, the rule of one schedule row per
// person, and the commands that clear the contractual hours.
TEST_F(FinanceiroColaborador, HorarioComPadroesELimpezaDaCargaHoraria) {
    abreComPessoaNova();
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabHorarios"));
    EXPECT_TRUE(test::controle<QAction>(w, "actNovoHorario")->isEnabled());
    ClientDataSet* h = dmHorario()->cdsHorario;

    // The quick configuration chooses the new row's defaults.
    struct Caso {
        // The two numbers are button ids in the groups for days and hours, followed by the values
        // the new row must take. When jornadaHabilitada is false the hours group is disabled and
        // the value of horas is not used.
        int dias, horas;
        const char* semana;
        const char* sabado;
        const char* total;
        bool jornadaHabilitada;
    };
    // Weekly totals: 5 × 08:48 = 44:00, 5 × 08:00 = 40:00, and 5 × 08:00 plus 04:00 on Saturday =
    // 44:00. Lunch and coffee are not taken off.
    const Caso casos[] = {{0, 0, "08:48", "00:00", "44:00", true}, {0, 1, "08:00", "00:00", "40:00", true}, {1, 0, "08:00", "04:00", "44:00", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.total);
        marca(test::controle<QButtonGroup>(w, "rgDias")->button(caso.dias));
        // Skipped in the third case, where choosing the days has disabled the hours group and a
        // click would have no effect.
        if (caso.dias == 0) marca(test::controle<QButtonGroup>(w, "rgHoras")->button(caso.horas));
        EXPECT_EQ(test::controle<QGroupBox>(w, "rgHoras")->isEnabled(), caso.jornadaHabilitada);
        clica("btnNovoHorario");
        ASSERT_EQ(h->recordCount(), 1);
        EXPECT_EQ(h->fieldByName(QStringLiteral("Segunda")).displayText(), QString::fromLatin1(caso.semana));
        EXPECT_EQ(h->fieldByName(QStringLiteral("Sexta")).displayText(), QString::fromLatin1(caso.semana));
        EXPECT_EQ(h->fieldByName(QStringLiteral("Sabado")).displayText(), QString::fromLatin1(caso.sabado));
        EXPECT_EQ(h->fieldByName(QStringLiteral("Domingo")).displayText(), QStringLiteral("00:00"));
        EXPECT_EQ(h->fieldByName(QStringLiteral("Almoco")).displayText(), QStringLiteral("01:00"));
        EXPECT_EQ(h->fieldByName(QStringLiteral("Cafe")).displayText(), QStringLiteral("00:00"));
        EXPECT_EQ(texto(h, "calcTotalHoras"), QString::fromLatin1(caso.total));
        // The new row dropped: the focus in its list, the record's "Cancelar".
        QApplication::setActiveWindow(w);
        clicaCelula(test::controle<ui::DBGrid>(w, "grdHorario"),
                    test::controle<ui::DBGrid>(w, "grdHorario")->model()->index(0, 0));
        QTest::mouseClick(test::controle<QToolButton>(w, "spdCancelar"), Qt::LeftButton);
        // The list must be empty again before the next case, because the command for a new
        // schedule is not available while a row exists.
        ASSERT_EQ(h->recordCount(), 0);
    }
    // Saved at once; a second row is never started.
    marca(test::controle<QButtonGroup>(w, "rgDias")->button(0));
    marca(test::controle<QButtonGroup>(w, "rgHoras")->button(0));
    clica("btnNovoHorario");
    // Friday typed into its cell.
    digitaHora("Sexta", QStringLiteral("07:48"));
    EXPECT_EQ(h->fieldByName(QStringLiteral("Sexta")).displayText(), QStringLiteral("07:48"));
    // Four days of 08:48 make 35:12, and Friday's 07:48 brings the week to 43:00. The total
    // follows the edit before anything is saved.
    EXPECT_EQ(texto(h, "calcTotalHoras"), QStringLiteral("43:00"));
    clica("btnSalvarHorarios");
    // The company is part of the condition: the schedule row must carry it as well as the person.
    EXPECT_EQ(
        countAndClose(
            c(),
            QStringLiteral("SELECT COUNT(*) FROM ColaboradorHorario WHERE ColaboradorID = :p AND EmpresaID = %1").arg(empresa),
            daPessoa()),
        1);
    EXPECT_FALSE(test::controle<QAction>(w, "actNovoHorario")->isEnabled());
    // Called directly, past the disabled command, to show that the module itself refuses a second
    // row and does not leave the dataset in insert mode.
    dmHorario()->novoHorario();
    EXPECT_EQ(h->recordCount(), 1);
    EXPECT_FALSE(h->isEditing());
    retrato(w, QStringLiteral("horarios"));

    // The contractual hours: each field under its label, its clear button beside it.
    auto* grupo = w->findChild<QGroupBox*>(QStringLiteral("grpCargaHoraria"));
    ASSERT_NE(grupo, nullptr);
    // The layout has to be a form layout, because the labels are found through it and not by their
    // names.
    auto* form = qobject_cast<QFormLayout*>(grupo->layout());
    ASSERT_NE(form, nullptr);
    const struct {
        const char* campo;
        const char* rotulo;
        QAction* limpar;
    } cargas[] = {{"CargaHorariaInicio", "Hora Início:", test::controle<QAction>(w, "actLimparHoraInicio")},
                  {"CargaHorariaFim", "Hora Término:", test::controle<QAction>(w, "actLimparHoraTermino")},
                  {"CargaHorariaInterInicio", "Intervalo Início:", test::controle<QAction>(w, "actIntervaloInicio")},
                  {"CargaHorariaInterFim", "Intervalo Término:", test::controle<QAction>(w, "actIntervaloTermino")}};
    for (const auto& k : cargas) {
        // The edit's object name is the field name with the prefix "dbedt", so the table above
        // needs just the field.
        auto* campo = grupo->findChild<QLineEdit*>(QStringLiteral("dbedt") + QLatin1String(k.campo));
        ASSERT_NE(campo, nullptr) << k.campo;
        // Field and clear button share a small container, and it is the container that the form
        // knows as the labelled field. Asking for the label of the edit itself would find none.
        QWidget* caixa = campo->parentWidget();
        auto* rotulo = qobject_cast<QLabel*>(form->labelForField(caixa));
        ASSERT_NE(rotulo, nullptr) << k.campo;
        EXPECT_EQ(rotulo->text(), QString::fromUtf8(k.rotulo));
        bool botao = false;
        // The button is recognised by the action it carries, so its own name does not matter.
        for (QToolButton* b : caixa->findChildren<QToolButton*>()) botao |= b->defaultAction() == k.limpar;
        EXPECT_TRUE(botao) << k.campo;
    }

    // Clearing a contractual hour asks first. The hour typed and saved first.
    auto* inicio = grupo->findChild<QLineEdit*>(QStringLiteral("dbedtCargaHorariaInicio"));
    // The field may lie on a page that is not in front, and a click needs it visible.
    test::trazPagina(inicio);
    test::clicaNoCampo(inicio);
    // Just the digits are typed, without the colon.
    test::substitui(inicio, QStringLiteral("0800"));
    QTest::mouseClick(test::botaoDaAcao(w, test::controle<QAction>(w, "dsSalvar")), Qt::LeftButton);
    ASSERT_EQ(
        countAndClose(
            c(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :p AND CargaHorariaInicio IS NOT NULL"),
            daPessoa()),
        1);
    msgs.clear();
    talvane::test::pressiona(test::controle<QAction>(w, "actLimparHoraInicio")); // No
    // value(0) returns an empty entry when nothing was recorded, so a missing question fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(msgs.recorded.value(0).text, QString::fromUtf8("Confirma limpar o campo Hora Início?"));
    EXPECT_EQ(
        countAndClose(
            c(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :p AND CargaHorariaInicio IS NOT NULL"),
            daPessoa()),
        1);
    msgs.answers.enqueue(true);
    // On Yes the command also saves: the column is NULL in the table at once, and the record is
    // not left in edit mode.
    talvane::test::pressiona(test::controle<QAction>(w, "actLimparHoraInicio"));
    EXPECT_EQ(
        countAndClose(
            c(), QStringLiteral("SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :p AND CargaHorariaInicio IS NOT NULL"),
            daPessoa()),
        0)
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsColaborador")->isEditing());
    msgs.clear();
    // This field was never filled, and the question comes all the same. Its text names the field,
    // which shows that the command is tied to the right one.
    talvane::test::pressiona(test::controle<QAction>(w, "actIntervaloTermino"));
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("Confirma limpar o campo Intervalo Término?")));
}

// Feeds punches for three months and compares the monthly totals, the daily rows and the colours
// of the meal cell, then changes the schedule and reads the mirror again.
TEST_F(FinanceiroColaborador, EspelhoDePontoDosCasosDoDia) {
    abreComPessoaNova();
    // Monday to Friday 08:48, lunch 01:00, no coffee.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabHorarios"));
    // No configuration is chosen, so this rests on the form's initial choice being the week of
    // 08:48 a day. All expected overtime and absence below is measured against it.
    clica("btnNovoHorario");
    clica("btnSalvarHorarios");
    ASSERT_EQ(countAndClose(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorHorario WHERE ColaboradorID = :p"), daPessoa()),
              1);

    // A reason with the action "T". Used in place of a punched time, it makes the day count as the
    // scheduled hours.
    const qint64 trabalho = testdata::linha(c(), QStringLiteral("MotivoRelogioPonto")).com(QStringLiteral("EmpresaID"), empresa)
                                .com(QStringLiteral("Titulo"), QStringLiteral("Curso Externo")).com(QStringLiteral("Acao"), QStringLiteral("T")).cria();
    // Writes one row per entry in the order given. An entry "T" gets the reason instead of a time,
    // so its place among the day's punches comes from its position in the list.
    auto batidas = [&](const QDate& d, const QStringList& horas) {
        for (const QString& h : horas) {
            auto l = testdata::linha(c(), QStringLiteral("ColaboradorPonto")).com(QStringLiteral("ColaboradorID"), pessoa).com(QStringLiteral("Data"), d);
            if (h == QStringLiteral("T")) l.com(QStringLiteral("MotivoRelogioPontoID"), trabalho);
            else l.com(QStringLiteral("Horario"), QTime::fromString(h, QStringLiteral("HH:mm")));
            l.cria();
        }
    };
    // March 2025: Monday the 3rd onwards.
    batidas(QDate(2025, 3, 3), {"08:00", "12:00", "13:00", "17:48"});
    // 04:00 in the morning and 04:30 in the afternoon make 08:30, which is 18 minutes short and
    // counts as absence.
    batidas(QDate(2025, 3, 4), {"08:00", "12:00", "13:00", "17:30"});
    // 08:40 is 8 minutes short, and the day is expected without absence: a small difference is
    // tolerated.
    batidas(QDate(2025, 3, 5), {"08:00", "12:00", "13:00", "17:40"});
    // The exit is replaced by the reason, so the day is credited with 08:48 and gives neither
    // overtime nor absence, although the last punch is at 19:00.
    batidas(QDate(2025, 3, 6), {"08:00", "T", "13:00", "19:00"});
    // A single punch makes no interval: the day shows its entry but has no worked time and adds
    // nothing to the month.
    batidas(QDate(2025, 3, 7), {"08:00"});
    // The short lunch gives 04:00 + 05:18 = 09:18, which is 30 minutes of overtime.
    batidas(QDate(2025, 3, 10), {"08:00", "12:00", "12:30", "17:48"});
    // April: one long day, 02:30 of overtime.
    batidas(QDate(2025, 4, 1), {"07:00", "12:00", "13:00", "19:18"});
    // May: two short days, 05:00 and 05:05 of absence.
    batidas(QDate(2025, 5, 5), {"08:00", "10:00", "11:00", "12:48"});
    // 02:00 + 01:43 = 03:43, which is 05:05 short. With the 05:00 of the day before, the month
    // passes ten hours, so the sum and its formatting are tested with two-digit hours.
    batidas(QDate(2025, 5, 6), {"08:00", "10:00", "11:00", "12:43"});
    c().forceClose();

    entra(test::controle<QWidget>(fin, "tabPontos"));
    ClientDataSet* meses = dmHorario()->cdsMeses;
    EXPECT_EQ(pgcEspelho()->currentWidget(), test::controle<QWidget>(w, "tabMeses"));
    // One row for each month with punches. The list starts on the first, March, which the last
    // part of this test relies on.
    ASSERT_EQ(meses->recordCount(), 3);
    EXPECT_EQ(meses->recNo(), 1);
    struct Mes {
        const char* data;
        const char* total;
        const char* extra;
        const char* falta;
        const char* banco;
    };
    // March adds 08:48, 08:30, 08:40, 08:48 and 09:18 to 44:04. The bank of hours is overtime less
    // absence: 00:30 − 00:18 = + 00:12 in March, and 00:00 − 10:05 = - 10:05 in May, with the sign
    // written apart from the hours.
    const Mes esperados[] = {{"Março - 2025", "44:04", "00:30", "00:18", "+ 00:12"}, {"Abril - 2025", "11:18", "02:30", "00:00", "+ 02:30"},
                            {"Maio - 2025", "07:31", "00:00", "10:05", "- 10:05"}};
    meses->first();
    for (const Mes& m : esperados) {
        SCOPED_TRACE(m.data);
        EXPECT_EQ(texto(meses, "calcData"), QString::fromUtf8(m.data));
        EXPECT_EQ(texto(meses, "icalcTotalHoras"), QString::fromLatin1(m.total));
        EXPECT_EQ(texto(meses, "icalcHorasExtra"), QString::fromLatin1(m.extra));
        EXPECT_EQ(texto(meses, "icalcHorasFalta"), QString::fromLatin1(m.falta));
        EXPECT_EQ(texto(meses, "icalcBancoHoras"), QString::fromLatin1(m.banco));
        meses->next();
    }
    retrato(w, QStringLiteral("espelho-meses"));

    // The mirror of March (its row clicked), day by day.
    clicaLinha(test::controle<ui::DBGrid>(w, "grdMeses"), 0);
    // The days shown are those of the month selected in the first sub-tab, so the row is clicked
    // before the change of page.
    clicaAba(pgcEspelho(), test::controle<QWidget>(w, "tabEspelho"));
    ClientDataSet* dias = dmHorario()->cdsEspelho;
    // Every day of March has a row, with or without punches. This is why the record number can
    // serve as the day of the month below.
    ASSERT_EQ(dias->recordCount(), 31);
    // The expected cells of one day. Empty strings mean that the cell stays blank, which differs
    // from "00:00": a day without worked time shows no zeros.
    struct Dia {
        int dia;
        const char* semana;
        const char* celulas[4];
        const char* trabalhadas;
        const char* refeicao;
        const char* extras;
        const char* falta;
    };
    // Chosen to cover a free Saturday, an exact day, an absence, a tolerated difference, a day
    // with a reason, a lone punch, and overtime from a short lunch.
    const Dia casos[] = {
        {1, "Sábado", {"", "", "", ""}, "", "", "", ""},
        {3, "Segunda-Feira", {"08:00", "12:00", "13:00", "17:48"}, "08:48", "01:00", "00:00", "00:00"},
        {4, "Terça-Feira", {"08:00", "12:00", "13:00", "17:30"}, "08:30", "01:00", "00:00", "00:18"},
        {5, "Quarta-Feira", {"08:00", "12:00", "13:00", "17:40"}, "08:40", "01:00", "00:00", "00:00"},
        {6, "Quinta-Feira", {"08:00", "Curso Externo", "13:00", "19:00"}, "08:48", "01:00", "00:00", "00:00"},
        {7, "Sexta-Feira", {"08:00", "", "", ""}, "", "", "", ""},
        {10, "Segunda-Feira", {"08:00", "12:00", "12:30", "17:48"}, "09:18", "00:30", "00:30", "00:00"},
    };
    for (const Dia& d : casos) {
        SCOPED_TRACE(d.dia);
        dias->setRecNo(d.dia);
        // The day is padded to two digits, so 3 becomes "03/03" and 10 becomes "10/03".
        EXPECT_EQ(texto(dias, "calcDia"), QStringLiteral("%1/03").arg(d.dia, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(texto(dias, "calcSemana"), QString::fromUtf8(d.semana));
        const char* const campos[4] = {"calcEntrada1", "calcSaida1", "calcEntrada2", "calcSaida2"};
        for (int s = 0; s < 4; ++s) EXPECT_EQ(texto(dias, campos[s]), QString::fromUtf8(d.celulas[s])) << campos[s];
        EXPECT_EQ(texto(dias, "calcHorasTrabalhadas"), QString::fromLatin1(d.trabalhadas));
        EXPECT_EQ(texto(dias, "calcHorasRefeicao"), QString::fromLatin1(d.refeicao));
        EXPECT_EQ(texto(dias, "HorasExtras"), QString::fromLatin1(d.extras));
        EXPECT_EQ(texto(dias, "HorasFalta"), QString::fromLatin1(d.falta));
    }
    // The meal cell: green for 01:00, red for 00:30 (outside 01:00 ± 11 minutes), none without a worked time.
    auto cor = [&](int dia) {
        // Row numbers start at zero, hence day less one; column 7 is the meal cell. The colour is
        // asked of the grid's colouring code, so no pixel has to be read.
        return leave::corCelula(test::controle<ui::DBGrid>(w, "grdEspelho"),
                                test::controle<ui::DBGrid>(w, "grdEspelho")->model()->index(dia - 1, 7));
    };
    EXPECT_EQ(cor(3), QColor(0x33, 0xFF, 0x99));
    EXPECT_EQ(cor(10), QColor(0xFA, 0x78, 0x83));
    // An invalid colour means that the cell is left unpainted.
    EXPECT_FALSE(cor(7).isValid());
    dias->setRecNo(3);
    retrato(w, QStringLiteral("espelho-dias"));

    // The schedule saved in "Horários" counts at the next entry: without work on Mondays, the 3rd is all overtime.
    clicaAba(test::controle<QTabWidget>(w, "pgcDetalhe"), test::controle<QWidget>(w, "tabHorarios"));
    // The form is visited again after the mirror was read, so the mirror's figures rest on the old
    // schedule at this point.
    digitaHora("Segunda", QStringLiteral("00:00"));
    clica("btnSalvarHorarios");
    // These three checks make sure that the change was really stored: no edit pending, no change
    // waiting, and the new value in place. A later failure then points to the mirror and not to
    // the save.
    ASSERT_FALSE(dmHorario()->cdsHorario->isEditing());
    ASSERT_EQ(dmHorario()->cdsHorario->changeCount(), 0);
    ASSERT_EQ(dmHorario()->cdsHorario->fieldByName(QStringLiteral("Segunda")).displayText(), QStringLiteral("00:00"));
    entra(test::controle<QWidget>(fin, "tabAdmissaoRescisao"));
    entra(test::controle<QWidget>(fin, "tabPontos"));
    // Each entry starts on the months again, even though the days were in front when the page was
    // left.
    EXPECT_EQ(pgcEspelho()->currentWidget(), test::controle<QWidget>(w, "tabMeses"));
    clicaAba(pgcEspelho(), test::controle<QWidget>(w, "tabEspelho"));
    // No month was clicked this time; the days are those of the first row, March. With zero hours
    // expected on Mondays, the full 08:48 of the 3rd becomes overtime.
    dias->setRecNo(3);
    EXPECT_EQ(texto(dias, "HorasExtras"), QStringLiteral("08:48"));
}

// Without a month there is nothing to build days from, so the request for the days is turned back
// to the months page.
TEST_F(FinanceiroColaborador, EspelhoSemMesesNaoAbreOsDias) {
    abreComPessoaNova();
    entra(test::controle<QWidget>(fin, "tabPontos"));
    EXPECT_EQ(dmHorario()->cdsMeses->recordCount(), 0);
    clicaAba(pgcEspelho(), test::controle<QWidget>(w, "tabEspelho"));
    // clicaAba() did ask for the days; the page in front afterwards shows that the change was
    // undone.
    EXPECT_EQ(pgcEspelho()->currentWidget(), test::controle<QWidget>(w, "tabMeses"));
    EXPECT_EQ(dmHorario()->cdsEspelho->recordCount(), 0);
}

// Closing the record after the benefit list was shown: the list is still sent
// events while the window is taken down, after other pages of the finance tab
// are gone, and none of those is read then. Freed memory is filled, so that
// reading one fails here and not by chance.
TEST_F(FinanceiroColaborador, FecharAJanelaNaoLePaginasJaDesfeitas) {
    // A glibc setting, made before the window exists so that it covers what the window later
    // frees. A pointer read from released memory then holds the fill pattern instead of its old,
    // still plausible value.
    mallopt(M_PERTURB, 0xA5);
    // The setting is global to the process. The guard resets it on each way out of the test,
    // including an assertion that returns early, so later tests run with normal memory handling.
    const auto restaura = qScopeGuard([] { mallopt(M_PERTURB, 0); });
    abreComPessoaNova();
    entra(test::controle<QWidget>(fin, "tabBeneficio"));
    // The case depends on the list having been shown, as a grid that was never visible might not
    // get the same events at teardown.
    ASSERT_TRUE(test::controle<ui::DBGrid>(w, "grdBeneficio")->isVisible());
    // Deleted here rather than in TearDown(), so that the window goes while the fill is still
    // active. The QPointer turns null by itself, and TearDown() then skips the window.
    delete w.data();
    EXPECT_TRUE(w.isNull());
}

} // namespace
