// The vacation management window: the employee list with its counts, teams
// text, filters and due colouring; one employee's periods with their texts
// and filters; deleting a booking (collective ones refused) and booking
// through the dialog.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "ferias_fixture.h"
#include "leave/gradeferias.h"
#include "leave/ferias/ufrmFeriasGozar.h"
#include "leave/ferias/ufrmGestaoFeriasFinal.h"
#include "moduletest.h"
#include "assentada.h"
#include "teclado.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace talvane;
using talvane::test::d;
using talvane::test::dm;
using Membro = TfrmGestaoFeriasFinal::Membro;

namespace {

// A plain TEST with no window or database: textoEquipes works on the list it is given, so it runs
// once and not per engine.
TEST(GestaoFerias, TeamsText) {
    // Each row holds a team, its name, one member and the team's leader. Team 2 comes twice
    // because it has two members, and its 0 matches none of the people asked about.
    const QList<Membro> membros{{1, u("A"), 20, 10}, {2, u("B"), 10, 0}, {3, u("C"), 10, 30}, {2, u("B"), 40, 0}};
    EXPECT_EQ(TfrmGestaoFeriasFinal::textoEquipes(membros, 99), u("Sem Equipe"));
    // Person 10 leads A and is a plain member of B and C. The led team comes first behind "Líder
    // da", and the last name is joined with "e" instead of a comma.
    EXPECT_EQ(TfrmGestaoFeriasFinal::textoEquipes(membros, 10), u("Líder da A, B e C"));
    EXPECT_EQ(TfrmGestaoFeriasFinal::textoEquipes(membros, 40), u("B"));
    // Person 30 is found through the leader column alone, as no row has 30 as a member.
    EXPECT_EQ(TfrmGestaoFeriasFinal::textoEquipes(membros, 30), u("Líder da C"));
    EXPECT_EQ(TfrmGestaoFeriasFinal::textoEquipes({{1, u("A"), 5, 0}, {2, u("B"), 5, 0}}, 5), u("A e B"));
}

// Fixture for the window tests. A test first writes its people, periods and bookings, then calls
// abre, then works through the helpers, which find controls by object name. The helpers that read
// the employee list move the window's own cursor, so the current row after them is the one they
// left.
class Gestao : public talvane::test::FeriasJanelaTest {
protected:
    void SetUp() override {
        FeriasJanelaTest::SetUp();
        hoje = QDate::currentDate();
    }
    void TearDown() override {
        // The window was built on dm->sessao, so it goes before the base fixture is taken down. If
        // the test never opened it, or it is already gone, the pointer is null and delete does
        // nothing.
        delete frm.data();
        FeriasJanelaTest::TearDown();
    }
    TfrmGestaoFeriasFinal* abre() {
        modulo();
        // Overwrites the pointer without deleting the former window, so a test that opens twice
        // must delete the first one itself.
        frm = new TfrmGestaoFeriasFinal(dm->sessao, nullptr);
        frm->show();
        return frm.data();
    }
    data::ClientDataSet& lista() { return *test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador"); }
    // The employee's vacations opened with a double click on the row.
    bool abreGestaoDe(const QString& nome) {
        // The page is looked at only if the row was found and double clicked; the helper is true
        // when the window has then moved to page 1.
        return talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"),
                                                    QStringLiteral("Nome"), nome) &&
               test::controle<QTabWidget>(frm, "pgcGestao")->currentIndex() == 1;
    }
    // A click on the window's button named.
    void clica(const char* nome) {
        auto* b = frm->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        // ASSERT returns from this helper only, not from the test that called it, so the test goes
        // on without the click.
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The booking at `linha` of the bookings' grid chosen with a click.
    void gozoNaLinha(int linha) {
        talvane::test::clicaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgGozo"),
                                   test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->model()->index(linha, 1));
    }
    QStringList nomes() {
        QStringList n;
        // Walks the data set and not the painted grid, so it gives the rows that the filters
        // leave, in the list's order. The cursor ends on the first row.
        for (lista().first(); !lista().eof(); lista().next()) n << lista().fieldByName(QStringLiteral("Nome")).asString();
        lista().first();
        return n;
    }
    QVariant campo(const QString& nome, const char* c) {
        // Leaves the cursor on the row found. An unknown name gives an invalid QVariant, which
        // reads as 0, false or empty text.
        return lista().locate(QStringLiteral("Nome"), nome) ? lista().fieldValue(QString::fromLatin1(c)) : QVariant();
    }
    QColor corVencidas(const QString& nome) {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(lista().locate(QStringLiteral("Nome"), nome));
        // recNo counts from 1 and model rows from 0, so record 1 is row 0. The column is looked up
        // by field name, which keeps the helper right if the grid's columns are reordered.
        const QModelIndex i = test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador")
                                  ->model()
                                  ->index(lista().recNo() - 1, test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador")
                                                                   ->columnOfField(QStringLiteral("calcFeriasVencidas")));
        return leave::corCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgColaborador"), i);
    }

    // Read once in SetUp, so the offsets in a test all count from the same day.
    QDate hoje;
    // QPointer turns null when the window is destroyed by other means, which keeps the deletes in
    // this fixture from touching a dead object. It does not own the window.
    QPointer<TfrmGestaoFeriasFinal> frm;
};

TEST_P(Gestao, EmployeeListWithCountsTeamsAndFilters) {
    const int ana = pessoa(u("Ana Vencida"));
    periodo(ana, hoje.addDays(-100));                 // due, not used
    periodo(ana, hoje.addDays(20));                   // the last one falls due in 20 days
    const int bia = pessoa(u("Bia Vencida"));
    periodo(bia, hoje.addDays(-100));
    periodo(bia, hoje.addDays(60));
    const int caio = pessoa(u("Caio Em Dia"));
    // Thirty days starting 300 days ago use up the whole period and are long over, so this one
    // counts as already taken and not as due.
    gozo(periodo(caio, hoje.addDays(-400)), 30, hoje.addDays(-300));   // used and back
    gozo(periodo(caio, hoje.addDays(30)), 10, hoje.addDays(5));        // comes later
    const int demitido = pessoa(u("Demitido"));
    // Ended three days ago, so this employee must be missing from the names read below.
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :C"),
                {{QStringLiteral("D"), hoje.addDays(-3)}, {QStringLiteral("C"), demitido}});
    // Caio leads Alfa without being added as a member, and is a plain member of Beta, which has no
    // leader. That gives him "Líder da Alfa e Beta", while Ana, a member of both, gets "Alfa e
    // Beta".
    const int a = equipe(u("Alfa"), caio);
    membro(a, ana);
    const int b = equipe(u("Beta"));
    membro(b, caio);
    membro(b, ana);

    abre();
    EXPECT_EQ(frm->windowTitle(), u("Gestão de Férias do Colaborador"));
    EXPECT_EQ(nomes(), (QStringList{u("Ana Vencida"), u("Bia Vencida"), u("Caio Em Dia")}));
    // The two periods split into one due (100 days ago) and one still to fall due (in 20 days).
    EXPECT_EQ(campo(u("Ana Vencida"), "Ferias").toInt(), 2);
    EXPECT_EQ(campo(u("Ana Vencida"), "calcFeriasVencidas").toInt(), 1);
    EXPECT_EQ(campo(u("Ana Vencida"), "calcFeriasAVencer").toInt(), 1);
    // True for Ana because her next period is 20 days off, and false for Bia, whose next is 60
    // days off. The cell colours below split the two in the same way.
    EXPECT_TRUE(campo(u("Ana Vencida"), "calc2FeriasVencida").toBool());
    EXPECT_EQ(campo(u("Ana Vencida"), "icalcEquipe").toString(), u("Alfa e Beta"));
    EXPECT_FALSE(campo(u("Bia Vencida"), "calc2FeriasVencida").toBool());
    EXPECT_EQ(campo(u("Bia Vencida"), "icalcEquipe").toString(), u("Sem Equipe"));
    EXPECT_EQ(campo(u("Caio Em Dia"), "icalcEquipe").toString(), u("Líder da Alfa e Beta"));
    EXPECT_EQ(campo(u("Caio Em Dia"), "calcJaGozado").toInt(), 1);
    EXPECT_EQ(campo(u("Caio Em Dia"), "calcProgramada").toInt(), 1);
    EXPECT_EQ(campo(u("Caio Em Dia"), "calcProgramadas").toString(), hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy")));
    // The due cell: yellow when the next period falls due within 30 days, the due colour otherwise.
    EXPECT_EQ(corVencidas(u("Ana Vencida")), QColor(Qt::yellow));
    EXPECT_EQ(corVencidas(u("Bia Vencida")), QColor(255, 121, 121));
    // With nothing due no colour is set, which shows as an invalid QColor.
    EXPECT_FALSE(corVencidas(u("Caio Em Dia")).isValid());

    // The name search, then a count filter, which clears the search first.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtBuscar"));
    // Typed in lower case while the names have a capital V, so the search must ignore case.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), QStringLiteral("vencida"));
    EXPECT_EQ(nomes(), (QStringList{u("Ana Vencida"), u("Bia Vencida")}));
    // Button 2 keeps those with a period still to fall due. All three have one: Ana in 20 days,
    // Bia in 60, Caio in 30, although ten days of his are already booked.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltro")->button(2));
    EXPECT_TRUE(test::controle<QLineEdit>(frm, "edtBuscar")->text().isEmpty());
    EXPECT_EQ(nomes(), (QStringList{u("Ana Vencida"), u("Bia Vencida"), u("Caio Em Dia")}));
    // Button 1 keeps those with a due period. Caio drops out because his old period was fully
    // used.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltro")->button(1));
    EXPECT_EQ(nomes(), (QStringList{u("Ana Vencida"), u("Bia Vencida")}));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltro")->button(0));
    EXPECT_EQ(lista().recordCount(), 3);

    // The team filter: its members and its leader; clearing lists everyone.
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbxEquipe")->count(), 3);
    // The three entries are this prompt and the two teams, so index 0 means that no team is
    // chosen.
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbxEquipe")->itemText(0), u("Selecione uma Equipe"));
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbxEquipe"),
                                  test::controle<QComboBox>(frm, "cbxEquipe")->itemText(1));
    // Item 1 is Alfa: Ana is its member and Caio is there only as its leader.
    EXPECT_EQ(nomes(), (QStringList{u("Ana Vencida"), u("Caio Em Dia")}));
    clica("btnLimparEquipe");
    EXPECT_EQ(lista().recordCount(), 3);
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbxEquipe")->currentIndex(), 0);
    // The branch choice is there and does nothing.
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbxFilial")->isEnabled());
}

// Three periods, one for each state: partly booked ahead, overused and untouched. Choosing a
// period must also change the bookings' grid, which shows 1, 2 and 0 rows in turn.
TEST_P(Gestao, PeriodsOfOneEmployeeAndTheirFilters) {
    const int p = pessoa(u("Pedro"));
    const int vencido = periodo(p, hoje.addDays(-200));
    gozo(vencido, 10, hoje.addDays(1));                      // starts tomorrow
    const int usado = periodo(p, hoje.addDays(-600));
    gozo(usado, 20, hoje.addDays(-500));
    gozo(usado, 11, hoje.addDays(-450));                     // 31 used
    const int futuro = periodo(p, hoje.addDays(90));
    abre();
    ASSERT_TRUE(abreGestaoDe(u("Pedro")));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcGestao")->currentIndex(), 1);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblNome")->text(), u("Pedro"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalFerias")->text(), u("Total de 3 Férias   "));
    // The grid's own data set, so a click on a row moves its cursor and the field reads below
    // follow the chosen period.
    data::ClientDataSet& cf = *test::controle<talvane::ui::DBGrid>(frm, "dbgFerias")->dataSet();
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgFerias"),
                                             QStringLiteral("ColaboradorFeriasID"), vencido));
    EXPECT_EQ(cf.fieldByName(QStringLiteral("calcTotalDiasGozados")).asString(), u("Programada"));
    // 30 days less the 10 booked for tomorrow. Days count against the balance as soon as they are
    // booked, before they are taken.
    EXPECT_EQ(cf.fieldByName(QStringLiteral("calcSaldoFerias")).asString(), u("20 Dia(s)"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->dataSet()->recordCount(), 1);
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgFerias"),
                                             QStringLiteral("ColaboradorFeriasID"), usado));
    // 30 less 20 and 11 gives -1. The number keeps its sign, while the text for the user stops at
    // "Nenhum".
    EXPECT_EQ(cf.fieldByName(QStringLiteral("calcFeriasInt")).asInteger(), -1);
    EXPECT_EQ(cf.fieldByName(QStringLiteral("calcSaldoFerias")).asString(), u("Nenhum"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->dataSet()->recordCount(), 2);
    ASSERT_TRUE(talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgFerias"),
                                             QStringLiteral("ColaboradorFeriasID"), futuro));
    EXPECT_EQ(cf.fieldByName(QStringLiteral("calcTotalDiasGozados")).asString(), u("Nenhum"));
    // The expected date comes from the same function, fed with the row's own period end. This
    // checks that the field follows it, not the rule for the date itself.
    EXPECT_EQ(cf.fieldByName(QStringLiteral("calcDataLimite")).asDate(),
              TdmFerias::retornaDataLimite(cf.fieldByName(QStringLiteral("PeriodoAquisitivoFim")).asDate()));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->dataSet()->recordCount(), 0);

    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltrarFerias")->button(2)); // "Há vencer"
    EXPECT_EQ(cf.recordCount(), 1);
    EXPECT_EQ(cf.fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger(), futuro);
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgFiltrarFerias")->button(1)); // "Vencidas": the "Programada" mark is not due
    // The other two do not count either: the used period has no balance left, and the future one
    // is not due yet.
    EXPECT_EQ(cf.recordCount(), 0);
    // With no period on show the bookings' grid must be empty too, not keep the rows of the last
    // one chosen.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->dataSet()->recordCount(), 0);
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltrarFerias")->button(0));
    EXPECT_EQ(cf.recordCount(), 3);

    // No period shown: the booking command refuses.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltrarFerias")->button(1));
    msgs.clear();
    clica("btnConfigurarGozo");
    // last() may not be called on an empty list, so the test stops here if the click showed no
    // message.
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar uma férias."));
}

TEST_P(Gestao, DeletingBookingsAndBookingThroughTheDialog) {
    const int p = pessoa(u("Pedro"));
    const int per = periodo(p, hoje.addDays(-200));
    // The collective vacation that the first booking points to. Both ends count, so -50 to -41 is
    // the ten days given to that booking.
    const int h = int(testdata::linha(c(), QStringLiteral("ColaboradorFeriasColetiva"))
                          .com(QStringLiteral("EmpresaID"), empresa)
                          .com(QStringLiteral("DataInicio"), hoje.addDays(-50))
                          .com(QStringLiteral("DataFim"), hoje.addDays(-41))
                          .cria());
    testdata::gozo(c(), per).dias(10).inicio(hoje.addDays(-50)).coletiva(h).cria();
    gozo(per, 5, hoje.addDays(-20));
    abre();
    ASSERT_TRUE(abreGestaoDe(u("Pedro")));
    data::ClientDataSet& g = *test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->dataSet();
    ASSERT_EQ(g.recordCount(), 2);
    // Row 0 is the collective booking, the earlier of the two; row 1 is the employee's own five
    // days.
    gozoNaLinha(0);
    clica("btnExcluirGozo");
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(u("Impossível excluír um Gozo de Férias configurado através de Férias Coletivas.")));
    // Counted in the database itself, so a row that only left the grid would not pass for a
    // deletion.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 2);
    gozoNaLinha(1);
    msgs.clear();
    clica("btnExcluirGozo"); // answered No
    EXPECT_EQ(msgs.recorded.last().text, u("Tem certeza que deseja excluir o Gozo de Férias selecionado?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 2);
    // Queued before the click, because the question is asked and answered while the click is being
    // handled. With the queue empty the answer was No.
    msgs.answers.enqueue(true);
    clica("btnExcluirGozo");
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 1);
    // 30 less the ten collective days that remain. Before the deletion the balance was 15.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgFerias")
                  ->dataSet()
                  ->fieldByName(QStringLiteral("calcFeriasInt"))
                  .asInteger(),
              20);

    // Booking through the dialog: the lists follow the new booking.
    msgs.clear();
    // Plays the user when the dialog of this name is opened. It has to be set before the click
    // that opens it, and the value returned is the dialog's result.
    msgs.dialogs[QStringLiteral("frmFeriasGozar")] = [](QDialog* w) {
        auto* dias = w->findChild<QLineEdit*>(QStringLiteral("edtDiasDescontarFerias"));
        // Twenty is the whole balance left, so the booking brings the period to exactly zero.
        talvane::test::substituiNoCampo(dias, QStringLiteral("20"));
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmFeriasGozar*>(w), "btnEfetivar"), Qt::LeftButton);
        // Read after the click on btnEfetivar, so it carries the outcome the dialog itself has
        // set.
        return w->result();
    };
    msgs.answers.enqueue(true);
    clica("btnConfigurarGozo");
    // The 20 tells the new booking from the ten collective days still in the table.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo WHERE DiasDescontar = 20")), 1);
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(frm, "dbgFerias")
                  ->dataSet()
                  ->fieldByName(QStringLiteral("calcSaldoFerias"))
                  .asString(),
              u("Nenhum"));
}

// A delete the database refuses is told and leaves the booking on the list,
// with nothing pending that a later save would send again.
TEST_P(Gestao, RefusedBookingDeleteKeepsTheBooking) {
    // RAISE(ABORT, ...) is SQLite's own trigger syntax, so the statement below would not run on
    // another engine.
    if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "the refusal is an SQLite trigger";
    const int p = pessoa(u("Pedro"));
    const int per = periodo(p, hoje.addDays(-200));
    gozo(per, 5, hoje.addDays(-20));
    // Each delete on the bookings fails with the text "recusado", while inserts and reads go on
    // working, so the window opens and lists as usual.
    c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON ColaboradorFeriasGozo BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    abre();
    ASSERT_TRUE(abreGestaoDe(u("Pedro")));
    data::ClientDataSet& g = *test::controle<talvane::ui::DBGrid>(frm, "dbgGozo")->dataSet();
    ASSERT_EQ(g.recordCount(), 1);
    msgs.clear();
    // Without a Yes the deletion would stop at the question and never reach the trigger.
    msgs.answers.enqueue(true);
    clica("btnExcluirGozo");
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_TRUE(msgs.recorded.last().text.contains(QStringLiteral("recusado"))) << msgs.recorded.last().text.toStdString();
    // The row must be back in the window's data set, not only still in the table.
    EXPECT_EQ(g.recordCount(), 1);
    // A delete left pending would be sent again by the next save of this data set.
    EXPECT_EQ(g.changeCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 1);
}

// The header's counters follow the bookings made and deleted from the window.
TEST_P(Gestao, HeaderCountersFollowBookings) {
    const int p = pessoa(u("Pedro"));
    periodo(p, hoje.addDays(-200));
    abre();
    ASSERT_TRUE(abreGestaoDe(u("Pedro")));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblProgramadas")->text(), u("Programadas: 0"));

    // Twenty days from ten days ahead, through the booking dialog.
    msgs.dialogs[QStringLiteral("frmFeriasGozar")] = [this](QDialog* w) {
        // Shown at its final size: the event loop changes nothing.
        const QSize mostrada = w->size();
        // Lets pending events run, so that a late layout change would show as a different size in
        // the next check.
        talvane::test::esperaJanelaAssentar(w);
        EXPECT_EQ(w->size(), mostrada);
        talvane::test::substituiNoCampo(w->findChild<QLineEdit*>(QStringLiteral("edtDiasAConceder")), QStringLiteral("20"));
        // Eight digits with no separators: 7 March 2031 is typed as 07032031.
        talvane::test::digitaData(w->findChild<QDateEdit*>(QStringLiteral("dtpPeriodoGozoInicio")),
                                  hoje.addDays(10).toString(QStringLiteral("ddMMyyyy")));
        QTest::mouseClick(test::controle<QPushButton>(static_cast<TfrmFeriasGozar*>(w), "btnEfetivar"), Qt::LeftButton);
        return w->result();
    };
    msgs.answers.enqueue(true);
    clica("btnConfigurarGozo");
    // ASSERT, because the counter on the next line says nothing if the booking was not stored.
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 1);
    // It starts in ten days, so it counts as scheduled and not as taken.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblProgramadas")->text(), u("Programadas: 1"));

    msgs.answers.enqueue(true);
    // No row is clicked first: the booking just made must already be the current one in the
    // bookings' grid, or there is nothing to delete.
    clica("btnExcluirGozo");
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorFeriasGozo")), 0);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblProgramadas")->text(), u("Programadas: 0"));
}

TEST_P(Gestao, AccessLevelsHideBookingAndDeletion) {
    // The rights go into the session before the window is built, so that it opens with them. The
    // former window is deleted here because abre would only drop the pointer to it; on the first
    // round the pointer is null.
    const auto abreComNivel = [&](int nivel) {
        dm->sessao.direitos = talvane::test::direitosDaJanela("actGestaoFerias", "frmGestaoFeriasFinal", nivel);
        delete frm.data();
        abre();
    };
    // Level 1: consultation; 2 and 3: no deletion; 4: everything. "Gerar Férias
    // Coletivas" stays at every level: the collective window applies its own.
    struct Caso {
        int nivel;
        bool configurar, excluir, coletivas;
    };
    // Levels 2 and 3 expect the same here; both are run so that a change to one of them shows.
    for (const Caso& k :
         {Caso{1, false, false, true}, Caso{2, true, false, true}, Caso{3, true, false, true}, Caso{4, true, true, true}}) {
        // Adds the level to a failure message, since the checks are the same lines on every round.
        SCOPED_TRACE(k.nivel);
        abreComNivel(k.nivel);
        EXPECT_EQ(test::controle<QAction>(frm, "actConfigurarGozo")->isVisible(), k.configurar);
        EXPECT_EQ(test::controle<QAction>(frm, "actExcluirGozo")->isVisible(), k.excluir);
        EXPECT_EQ(test::controle<QAction>(frm, "actGerarFeriasColetivas")->isVisible(), k.coletivas);
        // The button is looked at as well as its action, because it must also be enabled, even at
        // level 1.
        auto* botao = frm->findChild<QAbstractButton*>(QStringLiteral("btnGerarFeriasColetivas"));
        ASSERT_NE(botao, nullptr);
        EXPECT_TRUE(botao->isEnabled());
    }
    // Puts default rights back in the session, so that nothing run on it later inherits level 4.
    dm->sessao.direitos = access::DireitosAcesso();
}

// Runs the TEST_P cases above once for each engine that testEngines returns; GetParam gives the
// engine of the current run.
INSTANTIATE_TEST_SUITE_P(Engines, Gestao, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
