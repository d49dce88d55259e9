// The meeting sheet through its commands: opening and leaving a new meeting,
// the steps check, the checks outside planning mode, carry-over, the
// stopwatch, reversal; the script editor and the chart picker; the meeting
// e-mail on the loopback SMTP server (STARTTLS and AUTH required).

#include "desenvolvimento_fixture.h"
#include "controle.h"
#include "teclado.h"
#include "pyserver.h"
#include "cancelaespera.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "teams/desenvolvimento/scriptRtf.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipeEncontroEmail.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosScript.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosVisualizarGZ.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

using namespace talvane;
using namespace talvane::test;

namespace {

// Fixture for the sheet tests: novo and edita put the real form on the fixture's session, the
// tests drive it through its fields, actions and buttons, and the tables are then read back to see
// what was stored. ui::ScriptedMessages records the message boxes and hands out queued answers, so
// an answer has to be enqueued before the command that asks for it.
class Encontros : public DesenvolvimentoTest {
protected:
    using Folha = TfrmDesenvolvimentoEquipesEncontros;
    // The sheet as the administration opens it for a new meeting.
    std::unique_ptr<Folha> novo(int ge, int anterior, int total) {
        // The connection is closed before the form is built, here and in edita, yet the tests go
        // on querying through c() while the sheet is open, so closing it does not end its use.
        c().close();
        // The 0 stands where edita passes the id of an existing meeting; the sheet inserts the row
        // itself and keeps its id in vGEE2. total == 0 marks the package's first meeting: novo(ge,
        // 0, 0) passes true, novo(ge, um, 1) passes false. The last three flags have the order
        // seen in edita: existing, efetivado, preparar.
        auto f = std::make_unique<Folha>(dm->sessao, nullptr, ge, anterior, 0, total, total == 0, false, false, true);
        f->show();
        return f;
    }
    // ... and for an existing one.
    std::unique_ptr<Folha> edita(int ge, int anterior, int atual, int total, int k, bool efetivado, bool preparar) {
        c().close();
        // k is the number of the meeting being opened, and only whether it is 1 reaches the form.
        // With k == 1 the tests pass 0 as anterior, since no meeting comes before it.
        auto f = std::make_unique<Folha>(dm->sessao, nullptr, ge, anterior, atual, total, k == 1, true, efetivado, preparar);
        f->show();
        return f;
    }
    int contaEncontros(int ge) { return int(numeros(ge).size()); }
    // A field of the sheet typed over after a click into it, and left with Tab.
    static void preenche(QLineEdit* campo, const QString& texto) {
        // The order matters: the click gives the field the focus, the old text is replaced, and
        // Tab then leaves the field, which is when the sheet takes in or refuses the value.
        // Without the Tab the entry would still be pending.
        clicaNoCampo(campo);
        substituiNoCampo(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
};

// The row is inserted as the sheet opens, so numeros already gives 1 and 2 before anything is
// saved. Leaving by the window's close or by the cancel action has to delete it again, and the
// next meeting has to get number 2 once more.
TEST_P(Encontros, OpeningAndLeavingANewMeetingLeavesNoRowAndNoGap) {
    const int ge = pacote(u("P"), hoje.addDays(3), usuario);
    const int um = encontro(ge, 1, 20);
    // The recorder has to exist before the sheet is built, because the deadline warning comes up
    // while the sheet is opening.
    ui::ScriptedMessages msgs;
    auto f = novo(ge, um, 1);
    // Whole 24-hour periods from now to the start of the target day: 2 and some hours.
    EXPECT_EQ(msgs.texts(), QStringList{u("A data meta irá vencer em 2 dia(s).")});
    EXPECT_EQ(test::controle<QLabel>(f, "lblRestam")->text(), u("2 Dia(s)"));
    // The deadline's colour is held in the style sheet, so the test looks for the name of yellow,
    // "#ffff00", inside that text.
    EXPECT_TRUE(test::controle<QFrame>(f, "shpPrazo")->styleSheet().contains(QColor(Qt::yellow).name()));
    EXPECT_EQ(numeros(ge), (QList<int>{1, 2}));
    EXPECT_EQ(test::controle<QGroupBox>(f, "gbEncontroAtual")->title(), u("2º Encontro"));
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(numeros(ge), QList<int>{1});
    // Through "&Cancelar", with a task already written: meeting and task go.
    f = novo(ge, um, 1);
    // The keys below are sent to QApplication::focusWidget(), which is null while no window of the
    // application is active, so the test waits for the activation first.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // Tab 0 holds the tasks of the current meeting and tab 1 its lessons.
    clicaAba(f->findChild<QTabWidget*>(u("pgcAtual")), 0);
    aperta(f.get(), test::controle<QAction>(f, "actNovaTarefa2"));
    // Sending a key to a null widget would bring the whole run down, so a missing focus stops the
    // test here instead.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Each key to where the keyboard is at that moment: the new row's task.
    for (const char ch : std::string("rascunho")) QTest::keyClick(QApplication::focusWidget(), ch);
    aperta(f.get(), test::controle<QAction>(f, "actSalvarTarefa2"));
    // The task has to be seen in the table first; otherwise the count of 0 after the cancel could
    // simply mean that it was never stored.
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontroEncontroTarefa WHERE Tarefa = 'rascunho'")).toInt(), 1);
    aperta(f.get(), test::controle<QAction>(f, "actCancelar"));
    EXPECT_EQ(numeros(ge), QList<int>{1});
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontroEncontroTarefa")).toInt(), 0);
    // Saved as a plan, the next number follows without a gap.
    f = novo(ge, um, 1);
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    EXPECT_EQ(numeros(ge), (QList<int>{1, 2}));
}

// The package holds 80 steps: a new meeting of 30 is refused in planning
// mode too, and the stored 30-step meeting saved again unchanged is not.
TEST_P(Encontros, StepsCheckCountsTheEditedMeetingOnce) {
    // The target day is two days back, so the sheet opens with the overdue message and label
    // instead of a count of days left.
    const int ge = pacote(u("P"), hoje.addDays(-2), usuario);
    const int um = encontro(ge, 1, 50);
    // The package now stands at 50 + 30 = 80 steps, and this second meeting is the one opened for
    // editing.
    const int dois = encontro(ge, 2, 30, false);
    ui::ScriptedMessages msgs;
    auto f = edita(ge, um, dois, 2, 2, false, true);
    EXPECT_EQ(msgs.texts(), QStringList{u("A data meta já passou em 2 dia(s).")});
    EXPECT_EQ(test::controle<QLabel>(f, "lblRestam")->text(), u("Já venceu"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotalPassos")->text(), u("80"));
    msgs.clear();
    // The stored 30 has to be taken out before the typed 30 is added: 80 - 30 + 30 = 80 passes,
    // while counting both would give 110 and be refused.
    preenche(test::controle<QLineEdit>(f, "edtPassos"), u("30")); // the same steps typed again
    // Typing an equal value must still put the dataset into edit; if it did not, the save below
    // would have no change to check and would prove nothing.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsGEE2")->isEditing());
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_FALSE(f->isVisible());

    data::SqlQuery(&c(), u("UPDATE GestaoEncontroEncontro SET Passos = 20 WHERE GestaoEncontroEncontroID = :I")).bind(u("I"), dois).exec();
    // Package at 70 + 10 = 80; a new meeting of 30 is refused (planning mode).
    const int tres = encontro(ge, 3, 10);
    f = novo(ge, tres, 3);
    msgs.clear();
    test::controle<QLineEdit>(f, "edtPassos")->setFocus();
    test::controle<QLineEdit>(f, "edtPassos")->selectAll();
    QTest::keyClicks(test::controle<QLineEdit>(f, "edtPassos"), u("30"));
    // Return ends the entry here instead of the Tab used by preenche, and the label has to follow:
    // 80 stored plus 30 typed is 110.
    QTest::keyClick(test::controle<QLineEdit>(f, "edtPassos"), Qt::Key_Return);
    EXPECT_EQ(test::controle<QLabel>(f, "lblPassosTotal")->text(), u("Total de Passos: 110"));
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    // 110 is over the limit of 100, so the save is refused with this one message and the sheet
    // stays open for a correction.
    EXPECT_EQ(msgs.texts(), QStringList{u("O total de passos por desenvolvimento não pode ultrapassar de 100.")});
    EXPECT_TRUE(f->isVisible());
    // 80 + 20 is exactly 100 and is accepted: the limit itself is still allowed, and only a total
    // above it is refused.
    preenche(test::controle<QLineEdit>(f, "edtPassos"), u("20"));
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    EXPECT_FALSE(f->isVisible());
    // Read back from the database: 50 + 20 + 10 + 20 = 100.
    EXPECT_EQ(teams::passosPacote(c(), ge), 100);
}

// Outside planning mode (effectuating) every field is checked, in order.
TEST_P(Encontros, EffectuatingChecksTheMeetingInOrder) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    ui::ScriptedMessages msgs;
    auto f = novo(ge, 0, 0);
    // With 0 as the previous meeting the left-hand box has nothing to show, so it is disabled and
    // its title says so.
    EXPECT_EQ(test::controle<QGroupBox>(f, "gbEncontroAnterior")->title(), u("Não existe encontro anterior"));
    EXPECT_FALSE(test::controle<QGroupBox>(f, "gbEncontroAnterior")->isEnabled());
    // One step of the sequence: the field to fill, the text for it, and the message that
    // effectuating must then give. The steps build on one another, each leaving its value in the
    // sheet for the next. A null field means the sheet is tried as it stands.
    struct Passo {
        QLineEdit* campo;
        const char* texto;
        const char* mensagem;
    };
    // The expected order is theme, start, end, steps. A start of 00:00:00 gets the same message as
    // an empty one, so midnight counts as not filled in. Each valid value moves the refusal on to
    // the next field.
    const Passo passos[] = {
        {nullptr, "", "O tema deve ser preenchido."},
        {test::controle<QLineEdit>(f, "edtTema"), "Abertura", "A hora do início do encontro deve ser preenchida."},
        {test::controle<QLineEdit>(f, "edtHoraInicio"), "00:00:00", "A hora do início do encontro deve ser preenchida."},
        {test::controle<QLineEdit>(f, "edtHoraInicio"), "08:00:00", "A hora do fim do encontro deve ser preenchida."},
        {test::controle<QLineEdit>(f, "edtHoraFim"), "09:00:00", "Os passos do encontro deve ser preenchido."},
    };
    // The invalid step count is typed before the loop, yet its message comes only in the last row
    // of the table: the checks on theme and times have to win while they still fail.
    preenche(test::controle<QLineEdit>(f, "edtPassos"), u("-1"));
    for (const Passo& p : passos) {
        if (p.campo) preenche(p.campo, u(p.texto));
        // Cleared after the field is filled, so that a message raised by the typing cannot be
        // taken for the answer of the effectuating command.
        msgs.clear();
        aperta(f.get(), test::controle<QAction>(f, "actEfetivar"));
        ASSERT_FALSE(msgs.recorded.isEmpty()) << p.mensagem;
        // Only the first message is compared, since it shows which check stopped the command.
        EXPECT_EQ(msgs.recorded.first().text, u(p.mensagem));
        EXPECT_EQ(msgs.recorded.first().caption, u("Atenção"));
        EXPECT_TRUE(f->isVisible());
    }
    preenche(test::controle<QLineEdit>(f, "edtPassos"), u("25"));
    msgs.clear();
    // This yes is for the confirmation question, which comes only once all the checks have passed;
    // the refused attempts above needed no answer.
    msgs.answers.enqueue(true);
    aperta(f.get(), test::controle<QAction>(f, "actEfetivar"));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Deseja realmente efetivar o encontro?"), u("Procedimento realizado com sucesso.")}));
    EXPECT_FALSE(f->isVisible());
    // The queries need no WHERE because this test makes a single meeting. Effectuating sets
    // Efetivado and clears Preparar, with which the sheet was opened.
    EXPECT_TRUE(valor(u("SELECT Efetivado FROM GestaoEncontroEncontro")).toBool());
    EXPECT_FALSE(valor(u("SELECT Preparar FROM GestaoEncontroEncontro")).toBool());
    EXPECT_EQ(valor(u("SELECT Tema FROM GestaoEncontroEncontro")).toString(), u("Abertura"));
}

// Times are typed as a clerk types them: digits alone ("0900", "930",
// "083015") are taken as with the colon and shown with it; what is no time is
// refused, naming what was typed, and kept in the field to be corrected.
TEST_P(Encontros, TimesAreTakenAsDigitsAsWellAsWithTheColon) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    ui::ScriptedMessages msgs;
    auto f = novo(ge, 0, 0);
    // "2560" would split into hour 25 and minute 60, "09" has two digits and "12345" five, while
    // the digit-only entries accepted below have three, four or six.
    for (const char* errado : {"2560", "09", "12345"}) {
        SCOPED_TRACE(errado);
        msgs.clear();
        preenche(test::controle<QLineEdit>(f, "edtHoraFim"), u(errado));
        EXPECT_TRUE(msgs.saw(u("'%1' não é uma hora válida.").arg(u(errado)))) << msgs.texts().join(u(" | ")).toStdString();
        EXPECT_EQ(test::controle<QLineEdit>(f, "edtHoraFim")->text(), u(errado));
    }
    // The end time comes first because its field still holds the refused "12345" from the loop
    // above. "930" is read as 9 and 30, "083015" as 08, 30 and 15, and a single-digit hour is
    // shown with a leading zero.
    const struct {
        const char *campo, *digitado, *mostrado;
    } casos[] = {
        {"edtHoraFim", "1030", "10:30"},         {"edtHoraInicio", "0900", "09:00"}, {"edtHoraInicio", "930", "09:30"},
        {"edtHoraInicio", "083015", "08:30:15"}, {"edtHoraInicio", "7:45", "07:45"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.digitado);
        msgs.clear();
        preenche(test::controle<QLineEdit>(f, k.campo), u(k.digitado));
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
        EXPECT_EQ(test::controle<QLineEdit>(f, k.campo)->text(), u(k.mostrado));
    }
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    // The start field was typed four times, so the last entry, "7:45", is the one stored; the end
    // keeps the "1030" that replaced the refused text.
    EXPECT_EQ(valor(u("SELECT HoraInicio FROM GestaoEncontroEncontro")).toTime(), QTime(7, 45));
    EXPECT_EQ(valor(u("SELECT HoraFim FROM GestaoEncontroEncontro")).toTime(), QTime(10, 30));
}

// One sheet goes through all the steps in turn, and each step relies on the rows left by the one
// before: the carry-over leaves one task behind to be reopened, and the tasks it moved are the
// ones flipped afterwards.
TEST_P(Encontros, CarryOverTicksAndStopwatchThroughTheSheet) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    const int um = encontro(ge, 1, 10);
    tarefa(um, u("aberta A"), false);
    // The done task sits between two open ones, so the carry-over has to pick by state and still
    // keep the order A, C.
    tarefa(um, u("feita B"), true);
    tarefa(um, u("aberta C"), false);
    ui::ScriptedMessages msgs;
    auto f = novo(ge, um, 1);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsGEET1")->recordCount(), 3);
    // Selects row 0, "aberta A". The confirm and cancel actions follow the state of the selected
    // task: an open one can be confirmed, a done one reopened. The column is found by its field
    // name, so the test does not depend on the column order.
    clicaCelula(test::controle<talvane::ui::DBGrid>(f, "grdTarefas1"),
                test::controle<talvane::ui::DBGrid>(f, "grdTarefas1")
                    ->model()
                    ->index(0, test::controle<talvane::ui::DBGrid>(f, "grdTarefas1")->columnOfField(u("Tarefa"))));
    EXPECT_TRUE(test::controle<QAction>(f, "actConfirmarTarefa")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "actCancelarTarefa")->isVisible());
    // The open tasks are moved, not copied: of the three in the previous meeting one stays and two
    // appear under vGEE2, the id of the new meeting. Both the tables and the sheet's datasets have
    // to show this.
    aperta(f.get(), test::controle<QAction>(f, "actJogarTarefa"));
    EXPECT_EQ(tarefasDe(um), QStringList{u("feita B")});
    EXPECT_EQ(tarefasDe(f->vGEE2), (QStringList{u("aberta A"), u("aberta C")}));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsGEET2")->recordCount(), 2);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsGEET1")->recordCount(), 1);
    // The done task of the previous meeting is reopened by its cancel button.
    EXPECT_TRUE(test::controle<QAction>(f, "actCancelarTarefa")->isVisible());
    aperta(f.get(), test::controle<QAction>(f, "actCancelarTarefa"));
    EXPECT_FALSE(valor(u("SELECT Feita FROM GestaoEncontroEncontroTarefa WHERE Tarefa = 'feita B'")).toBool());
    // A double click on a current task flips it and saves it.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "grdTarefas2"),
                test::controle<talvane::ui::DBGrid>(f, "grdTarefas2")
                    ->model()
                    ->index(0, test::controle<talvane::ui::DBGrid>(f, "grdTarefas2")->columnOfField(u("Tarefa"))));
    EXPECT_TRUE(valor(u("SELECT Feita FROM GestaoEncontroEncontroTarefa WHERE Tarefa = 'aberta A'")).toBool());
    // The stopwatch stamps the server's time of day.
    msgs.clear();
    // The click returns only after the question has been answered, so the answer is queued first.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnCronometrar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja iniciar o encontro?")});
    // The same button starts and ends the meeting, and its caption tells which comes next. The
    // first click fills HoraInicio, the second fills HoraFim and brings the starting caption back.
    EXPECT_EQ(test::controle<QPushButton>(f, "btnCronometrar")->text(), u("Encerrar Encontro"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsGEE2")->fieldByName(u("HoraInicio")).asTime().isValid());
    // The stamp has to be in whole seconds, with no milliseconds left in it.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsGEE2")->fieldByName(u("HoraInicio")).asTime().msec(), 0);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnCronometrar"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QPushButton>(f, "btnCronometrar")->text(), u("Iníciar Encontro"));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsGEE2")->fieldByName(u("HoraFim")).asTime().isValid());
}

// Reversal reopens the meeting for editing; closing afterwards asks about
// pending edits instead of dropping them.
TEST_P(Encontros, ReversalThenCloseAsksAboutEdits) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    const int um = encontro(ge, 1, 30);
    ui::ScriptedMessages msgs;
    // Opened as effectuated and out of planning, the sheet is read-only and offers the reversal in
    // place of effectuating; after the reversal actEfetivar is back.
    auto f = edita(ge, 0, um, 1, 1, true, false);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsGEE2")->readOnly());
    EXPECT_TRUE(test::controle<QAction>(f, "actEstornar")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "actEfetivar")->isVisible());
    msgs.clear();
    msgs.answers.enqueue(true);
    aperta(f.get(), test::controle<QAction>(f, "actEstornar"));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Deseja realmente estornar o encontro?"), u("Procedimento realizado com sucesso.")}));
    EXPECT_FALSE(valor(u("SELECT Efetivado FROM GestaoEncontroEncontro")).toBool());
    // The package's only meeting has 30 steps, and once it is reversed they no longer count in
    // this total.
    EXPECT_EQ(test::controle<QLabel>(f, "lblTotalPassos")->text(), u("0"));
    EXPECT_TRUE(test::controle<QAction>(f, "actEfetivar")->isVisible());
    // This edit also shows that the dataset is no longer read-only. It is left unsaved, so the
    // close below has something to ask about.
    preenche(test::controle<QLineEdit>(f, "edtTema"), u("Novo tema"));
    msgs.clear();
    // The yes makes the close save the edit first, which the query on Tema confirms.
    msgs.answers.enqueue(true);
    f->close();
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja salvar as alterações?")});
    EXPECT_EQ(valor(u("SELECT Tema FROM GestaoEncontroEncontro")).toString(), u("Novo tema"));
}

// The target date typed is kept with the package until a command stores it:
// leaving the field stores nothing and asks nothing; "Salvar" stores it once
// confirmed; a date typed and left unsaved is asked about as the sheet closes.
TEST_P(Encontros, TargetDateIsStoredByItsCommandNotByLeavingTheField) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    const int um = encontro(ge, 1, 30, false);
    ui::ScriptedMessages msgs;
    auto f = edita(ge, 0, um, 1, 1, false, true);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // (A look at the sheet as it opens on the laptop's area of the tests.)
    retrato(f.get(), u("encontro"));
    auto* campo = test::controle<QLineEdit>(f, "edtDataMeta");
    // Types a date as the user does: the edit button first, then the field. The click may put the
    // cursor anywhere, so home(false) takes it to the start without selecting. Only digits are
    // sent, and the field shows the slashes: "05032030" has to read "05/03/2030".
    const auto digitaData = [&](const QDate& d) {
        clicaBotao(test::controle<QPushButton>(f, "btnEditarDataMeta"));
        clicaNoCampo(campo);
        campo->home(false);
        QTest::keyClicks(campo, d.toString(u("ddMMyyyy")));
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(campo->text(), d.toString(u("dd/MM/yyyy")));
    };
    // Reads the date from the table, not from the field, to tell what is stored from what is only
    // typed.
    const auto meta = [&] {
        return valor(u("SELECT DataMeta FROM GestaoEncontro WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toDate();
    };
    msgs.clear();
    digitaData(hoje.addDays(40));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    // The field shows the day 40 days ahead while the table still has the one 10 days ahead.
    EXPECT_EQ(meta(), hoje.addDays(10));
    msgs.answers.enqueue(true);
    clicaBotao(test::controle<QPushButton>(f, "btnSalvarDataMeta"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja alterar a data meta?")});
    EXPECT_EQ(meta(), hoje.addDays(40));
    // With the date stored nothing is left to save, and the button goes away again.
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnSalvarDataMeta")->isVisible());

    // Typed again and left unsaved: closing asks; "No" leaves the stored date.
    digitaData(hoje.addDays(50));
    msgs.clear();
    // The no drops the typed date but does not stop the closing: the sheet goes away and the table
    // keeps the date confirmed earlier.
    msgs.answers.enqueue(false);
    f->close();
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja salvar as alterações?")});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(meta(), hoje.addDays(40));
}

// The script editor: the sheet's button and saves wait for it; the styles
// apply to the selection; the script is stored as RTF; blanks clear it.
TEST_P(Encontros, ScriptEditor) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    const int um = encontro(ge, 1, 30, false);
    ui::ScriptedMessages msgs;
    auto f = edita(ge, 0, um, 1, 1, false, true);
    aperta(f.get(), test::controle<QAction>(f, "actScript"));
    // The script window does not block the sheet, so the test can use both at once. While it is
    // open its action is disabled, which keeps a second window from being opened for the same
    // meeting.
    auto* s = f->janelaScript();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(test::controle<QAction>(f, "actScript")->isEnabled());
    EXPECT_EQ(test::controle<QLabel>(s, "lblEncontroNum")->text(), u("Script do encontro Nº 1"));
    msgs.clear();
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    // The same message, which speaks of effectuating, also stops a plain save while the script
    // window is open, and the sheet stays visible.
    EXPECT_EQ(msgs.texts(), QStringList{u("É preciso fechar a tela de script antes de efetivar.")});
    EXPECT_TRUE(f->isVisible());
    test::controle<QTextEdit>(s, "Editor")->setFocus();
    QTest::keyClicks(test::controle<QTextEdit>(s, "Editor"), u("Roteiro do dia"));
    // "Roteiro do dia" has 14 characters, and columns are counted from 1, so the cursor after the
    // last one is at column 15.
    EXPECT_EQ(test::controle<QLabel>(s, "lblPosicao")->text(), u("Line:   1   Col:  15"));
    // Bold on a selection styles only it.
    QTextCursor cur = test::controle<QTextEdit>(s, "Editor")->textCursor();
    // Positions 0 to 7 cover "Roteiro". textCursor() gives a copy, so a change to cur reaches the
    // editor only through setTextCursor.
    cur.setPosition(0);
    cur.setPosition(7, QTextCursor::KeepAnchor);
    test::controle<QTextEdit>(s, "Editor")->setTextCursor(cur);
    QTest::mouseClick(test::controle<QToolButton>(s, "btnNegrito"), Qt::LeftButton);
    // Position 3 is inside the bold word and 12 is inside "dia": the button has to follow the text
    // at the cursor, not the last click on it.
    cur.setPosition(3);
    test::controle<QTextEdit>(s, "Editor")->setTextCursor(cur);
    EXPECT_TRUE(test::controle<QToolButton>(s, "btnNegrito")->isChecked());
    cur.setPosition(12);
    test::controle<QTextEdit>(s, "Editor")->setTextCursor(cur);
    EXPECT_FALSE(test::controle<QToolButton>(s, "btnNegrito")->isChecked());
    // Nothing is selected now; alignment belongs to the paragraph, so the cursor standing in it is
    // enough.
    QTest::mouseClick(test::controle<QToolButton>(s, "btnCentro"), Qt::LeftButton);
    // Closing the script window is what stores the text; no save command of the sheet comes
    // between this and the query below.
    s->close();
    // Lets events still queued after the closing run before the action and the stored script are
    // looked at.
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::controle<QAction>(f, "actScript")->isEnabled());
    const QString rtf = valor(u("SELECT Script FROM GestaoEncontroEncontro")).toString();
    EXPECT_TRUE(rtf.startsWith(u("{\\rtf1"))) << rtf.toStdString();
    // The stored RTF is loaded into a document again, so the test compares text, weight and
    // alignment and does not depend on how the RTF itself is written.
    QTextDocument lido;
    teams::rtfParaDocumento(lido, rtf);
    EXPECT_EQ(lido.toPlainText(), u("Roteiro do dia"));
    EXPECT_GE(lido.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(lido.begin().blockFormat().alignment() & Qt::AlignHCenter);
    // Reopened it shows the stored script; blanks only store an empty script.
    aperta(f.get(), test::controle<QAction>(f, "actScript"));
    // The window is fetched anew, because the earlier pointer belongs to the one that was closed.
    s = f->janelaScript();
    EXPECT_EQ(test::controle<QTextEdit>(s, "Editor")->toPlainText(), u("Roteiro do dia"));
    test::controle<QTextEdit>(s, "Editor")->selectAll();
    QTest::keyClicks(test::controle<QTextEdit>(s, "Editor"), u("   "));
    s->close();
    QCoreApplication::processEvents();
    // Three blanks typed over the whole text are stored as NULL, not as an RTF document holding
    // blanks.
    EXPECT_TRUE(valor(u("SELECT Script FROM GestaoEncontroEncontro")).isNull());
    msgs.clear();
    aperta(f.get(), test::controle<QAction>(f, "actSalvar"));
    EXPECT_FALSE(f->isVisible());
}

// The three participants cover the three outcomes: Ana has an analysis with a chart file, Valter
// an analysis without one, and Bruno an analysis only in another company, which must not count
// here.
TEST_P(Encontros, ChartPickerAndAnalysisFiles) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    const int um = encontro(ge, 1, 10, false);
    const int bruno = pessoa(u("Bruno ALVES"));
    const int ana = pessoa(u("Ana Lima"));
    const int valter = pessoa(u("Valter Reis"));
    for (int p : {bruno, ana, valter}) participa(ge, p);
    // The id is kept because the file row below hangs on this analysis through HistoricoAPRID.
    const int hAna = int(testdata::analise(c(), empresa, ana).fatores(u("1"), u("2"), u("3"), u("4")).realizadaEm(QDateTime(QDate(2025, 1, 1), QTime(8, 0))).cria());
    testdata::linha(c(), u("HistoricoAprArquivo")).com(u("HistoricoAPRID"), hAna).com(u("Tipo"), u("GZ - Gráfico Vórstico"))
        .com(u("Arquivo"), u("mapas/9/gz.pdf")).com(u("Liberado"), true).cria();
    testdata::analise(c(), empresa, valter).fatores(u("1"), u("2"), u("3"), u("4")).cria();
    testdata::analise(c(), outra, bruno).fatores(u("1"), u("2"), u("3"), u("4")).cria();   // another company's
    ui::ScriptedMessages msgs;
    auto f = edita(ge, 0, um, 1, 1, false, true);
    QStringList abertos;
    // Replaces the opening of the file, so the path is only collected and no viewer is started.
    f->abreArquivo = [&](const QString& p) { abertos << p; };
    QStringList vistos;
    // Runs in place of the user while the picker is open, and is found by the dialog's name, which
    // is what makes the cast to its class valid. The visible names are copied out here because the
    // dialog belongs to the command that opened it.
    msgs.dialogs[u("frmDesenvolvimentoEquipesEncontrosVisualizarGZ")] = [&](QDialog* d) {
        auto* p = static_cast<TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ*>(d);
        vistos = p->visiveis();
        // The filter ignores case and matches inside the name: "al" is in "ALVES" and "Valter",
        // while in "Ana Lima" a space parts the two letters.
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtBuscar"), u("al"));
        EXPECT_EQ(p->visiveis(), (QStringList{u("Bruno ALVES"), u("Valter Reis")}));
        QTest::mouseClick(test::controle<QPushButton>(p, "btnLimparFiltro"), Qt::LeftButton);
        EXPECT_EQ(p->visiveis().size(), 3);
        // The button lifts the filter but leaves the text in the field, so the test has to clear
        // it by hand; otherwise the next keys would be added to "al".
        EXPECT_EQ(test::controle<QLineEdit>(p, "edtBuscar")->text(), u("al"));
        test::controle<QLineEdit>(p, "edtBuscar")->clear();
        QTest::keyClicks(test::controle<QLineEdit>(p, "edtBuscar"), u("LIMA"));
        EXPECT_EQ(p->visiveis(), QStringList{u("Ana Lima")});
        QTest::mouseClick(test::controle<QPushButton>(p, "btnVisualizar"), Qt::LeftButton);
        return d->result();
    };
    msgs.clear();
    aperta(f.get(), test::controle<QAction>(f, "actVisualizarGZ"));
    // The names come in alphabetical order, although Bruno was created before Ana.
    EXPECT_EQ(vistos, (QStringList{u("Ana Lima"), u("Bruno ALVES"), u("Valter Reis")}));
    EXPECT_EQ(abertos, QStringList{u("mapas/9/gz.pdf")});
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    // The sheet's method is called directly for the two who have no chart. It returns false both
    // times, but the messages differ: Bruno has no analysis in this company, Valter has one
    // without a chart.
    EXPECT_FALSE(f->VisualizarGZ(bruno));
    EXPECT_FALSE(f->VisualizarGZ(valter));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Colaborador Bruno ALVES não possui Historico APR."),
                                         u("Colaborador Valter Reis não possui Gráfico Vórstico.")}));
}

// A task or a lesson of the current meeting is started on that meeting and
// refused while blank, the row staying open for the user to fill in.
TEST_P(Encontros, BlankTaskOrLessonIsRefusedOnTheCurrentMeeting) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    ui::ScriptedMessages msgs;
    auto f = novo(ge, 0, 0);
    // The meeting's id is known as soon as the sheet opens, before any save, so tasks and lessons
    // can point to it at once.
    ASSERT_GT(f->vGEE2, 0);
    auto* abas = f->findChild<QTabWidget*>(u("pgcAtual"));
    ASSERT_NE(abas, nullptr);
    // One of the two lists of the current meeting: its tab, its new and save actions, its dataset
    // and the message that refuses a blank row.
    struct Lista {
        int aba;
        QAction* nova;
        QAction* salvar;
        data::ClientDataSet* ds;
        const char* mensagem;
    };
    const Lista listas[] = {
        {0, test::controle<QAction>(f, "actNovaTarefa2"), test::controle<QAction>(f, "actSalvarTarefa2"),
         test::controle<talvane::data::ClientDataSet>(f, "cdsGEET2"), "A tarefa deve ser preenchida."},
        {1, test::controle<QAction>(f, "actNovaLicao2"), test::controle<QAction>(f, "actSalvarLicao2"),
         test::controle<talvane::data::ClientDataSet>(f, "cdsGEEL2"), "A lição deve ser preenchida."},
    };
    for (const Lista& l : listas) {
        // On the second pass the blank task row is still being edited. With the messages cleared
        // before the tab is changed, the comparison below also shows that moving on to the lessons
        // brings no message about that task.
        msgs.clear();
        clicaAba(abas, l.aba);
        aperta(f.get(), l.nova);
        ASSERT_TRUE(l.ds->isEditing()) << l.mensagem;
        // The link to the meeting is already filled in when the row starts, not first when it is
        // saved.
        EXPECT_EQ(l.ds->fieldByName(u("GestaoEncontroEncontroID")).asInteger(), f->vGEE2) << l.mensagem;
        aperta(f.get(), l.salvar);
        EXPECT_EQ(msgs.texts(), QStringList{u(l.mensagem)});
        EXPECT_TRUE(l.ds->isEditing()) << l.mensagem;
    }
}

// "Nova" by the mouse, then the text typed at once: it goes into the new
// row's task (or lesson), not to the button, and "Salvar" stores it.
TEST_P(Encontros, ANewTaskOrLessonTakesWhatIsTypedRightAfter) {
    const int ge = pacote(u("P"), hoje.addDays(10), usuario);
    ui::ScriptedMessages msgs;
    auto f = novo(ge, 0, 0);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    auto* abas = f->findChild<QTabWidget*>(u("pgcAtual"));
    ASSERT_NE(abas, nullptr);
    // Here the buttons are looked up by name and clicked with the mouse, and the query counts rows
    // holding exactly the typed text.
    struct Lista {
        int aba;
        const char* nova;
        const char* salvar;
        const char* texto;
        const char* sql;
    };
    const Lista listas[] = {
        {0, "btnNovaTarefa2", "btnSalvarTarefa2", "Tarefa nova",
         "SELECT COUNT(*) FROM GestaoEncontroEncontroTarefa WHERE Tarefa = 'Tarefa nova'"},
        {1, "btnNovaLicao2", "btnSalvarLicao2", "Licao aprendida",
         "SELECT COUNT(*) FROM GestaoEncontroEncontroLicao WHERE Licao = 'Licao aprendida'"},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nova);
        msgs.clear();
        clicaAba(abas, l.aba);
        auto* nova = f->findChild<QPushButton*>(u(l.nova));
        auto* salvar = f->findChild<QPushButton*>(u(l.salvar));
        ASSERT_TRUE(nova && salvar);
        // A mouse click can leave the focus on the button itself, so the sheet has to move it into
        // the new row before the first key arrives.
        QTest::mouseClick(nova, Qt::LeftButton);
        // Each key to where the keyboard is at that moment, as a keyboard types.
        for (const char ch : std::string(l.texto)) QTest::keyClick(QApplication::focusWidget(), ch);
        QTest::mouseClick(salvar, Qt::LeftButton);
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u("|")).toStdString();
        // Matching the whole text means that a first letter lost on the way to the row would give
        // 0 here.
        EXPECT_EQ(valor(u(l.sql)).toInt(), 1);
    }
}

// Fixture for the e-mail form: a Python mail server runs beside the test and writes what it
// receives to a file, which recebidas reads back. The database gets the mail settings, an analyst
// and a package with participants, goals, two meetings and a task. The port is stored as 0 at
// first, so a test has to call porta before a send can reach a server.
class EmailEncontro : public DesenvolvimentoTest {
protected:
    void SetUp() override {
        DesenvolvimentoTest::SetUp();
        saida = caixa.filePath(u("mensagens.jsonl"));
        smtp = std::make_unique<PyServer>(u("smtp_server.py"), QStringList{u("starttls"), saida, PyServer::dir() + u("test-cert.pem"),
                                                                          PyServer::dir() + u("test-key.pem"), u("rh@empresa.com.br")});
        // A port above 0 tells that the server is up; otherwise its own error text is shown and
        // the test stops here.
        ASSERT_GT(smtp->port(), 0) << smtp->error().toStdString();
        // The row's id is kept so that porta can change this row later.
        parametros = int(testdata::linha(c(), u("Parametros")).com(u("Tipo"), u("T2")).com(u("Host"), u("127.0.0.1"))
                             .com(u("Porta"), 0).com(u("Senha"), u("segredo")).com(u("Email"), u("rh@empresa.com.br")).cria());
        const int analista = int(testdata::linha(c(), u("AnalistaVorstico")).com(u("Nome"), u("Coach")).com(u("Email"), u("coach@x.com")).cria());
        // The angle brackets here, the "&" in a goal and the brackets in the task are there to
        // show whether the message escapes what comes from the database.
        ge = pacote(u("Vendas <Sul>"), QDate(2026, 12, 1), usuario, false, 0, analista);
        // João has no address: he has to be named among the recipients but must not leave an empty
        // entry in the address field.
        for (const auto& [nome, email] : {std::pair{"Maria Souza", "maria@x.com"}, std::pair{"João Sem Email", ""},
                                          std::pair{"Ana Dias", "ana@x.com"}})
            participa(ge, pessoa(u(nome), u(email)));
        indicador(ge, u("Meta & cia"), true);
        indicador(ge, u("Outra"), false);
        // The two meetings add up to 40 + 20 = 60 steps, and the e-mail is about the second one.
        encontro(ge, 1, 40);
        gee = encontro(ge, 2, 20);
        tarefa(gee, u("Ligar <já>"), false);
        c().close();
    }
    // Each line of the server's file is one message as a JSON object. The blank piece after the
    // last line break is skipped, and a file that cannot be opened gives an empty list, so a test
    // can also use this to show that nothing arrived.
    QList<QJsonObject> recebidas() const {
        QList<QJsonObject> r;
        QFile f(saida);
        if (!f.open(QIODevice::ReadOnly)) return r;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.trimmed().isEmpty()) r << QJsonDocument::fromJson(l).object();
        return r;
    }
    // Changes the stored port between attempts. A form that is already open picks up the new value
    // at its next send, as the first e-mail test shows.
    void porta(int p) {
        data::SqlQuery(&c(), u("UPDATE Parametros SET Porta = :P WHERE ParametrosID = :I")).bind(u("P"), p).bind(u("I"), parametros).exec();
        c().close();
    }
    // Members are destroyed in reverse order, so the server object goes before the temporary
    // directory that holds its output file.
    QTemporaryDir caixa;
    QString saida;
    std::unique_ptr<PyServer> smtp;
    int parametros = 0, ge = 0, gee = 0;
};

// The same form makes three attempts, on port 0, on a dead port and on the real one, so the test
// also shows that a failed attempt does not spoil the next.
TEST_P(EmailEncontro, SendsOneEscapedHtmlPartOverStartTls) {
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipeEncontroEmail w(dm->sessao, nullptr, ge,
                                             valor(u("SELECT AnalistaVorsticoID FROM GestaoEncontro")).toInt(), gee);
    // The server uses this test certificate, so the form is given it as the authority to check
    // against; the system's own authorities would not know it.
    w.opcoesRede.caFile = PyServer::dir() + u("test-cert.pem");
    w.opcoesRede.responseTimeoutMs = 10000;
    w.show();
    EXPECT_EQ(test::controle<QLabel>(w, "lblDestinatarios")->text(),
              u("Enviar E-mail para: Maria Souza, João Sem Email e Ana Dias"));
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtCCO")->text(), u("maria@x.com, ana@x.com"));
    // The focus starts in the address fields; Tab goes through them, then to the buttons.
    auto proximo = [](QWidget* x) {
        // The focus chain also holds widgets that Tab passes over, such as labels, so the walk
        // goes on until one accepts focus by Tab.
        do x = x->nextInFocusChain();
        while (!(x->focusPolicy() & Qt::TabFocus));
        return x;
    };
    EXPECT_EQ(proximo(&w), test::controle<QLineEdit>(w, "edtPara"));
    EXPECT_EQ(proximo(test::controle<QLineEdit>(w, "edtPara")), test::controle<QLineEdit>(w, "edtCC"));
    EXPECT_EQ(proximo(test::controle<QLineEdit>(w, "edtCC")), test::controle<QLineEdit>(w, "edtCCO"));
    EXPECT_EQ(proximo(test::controle<QLineEdit>(w, "edtCCO")), test::controle<QPushButton>(w, "btnEnviar"));
    // The main recipient is the analyst of the package; the participants are only in the blind
    // copy field.
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtPara")->text(), u("coach@x.com"));
    // Port 0 stops with the port message, an information box titled
    // "Atenção", and no question.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    // The port is checked before the confirmation question, so no answer has been queued for this
    // click.
    EXPECT_EQ(msgs.texts(), QStringList{u("Parametro Porta está desconfigurado.\n\nEntre em contato com o programador do sistema.")});
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Information);
    // A port nobody listens on: the error is shown and the form stays for another try.
    porta(1);
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    // The confirmation question comes first and the error second; the connection is tried only
    // after the yes.
    ASSERT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(msgs.recorded[1].caption, u("Aviso"));
    EXPECT_TRUE(w.isVisible());
    porta(smtp->port());
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza que deseja enviar o E-mail?"), u("E-mail enviado com sucesso!")}));
    EXPECT_EQ(msgs.recorded.last().caption, u("Confirmação"));
    EXPECT_FALSE(w.isVisible());
    const auto m = recebidas();
    // Exactly one message: the two failed attempts must not have left anything at the server.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0][u("tls")].toBool());
    EXPECT_EQ(m[0][u("subject")].toString(), u("Tarefas para a próxima semana"));
    QStringList rcpt;
    for (const auto& v : m[0][u("rcpt_tos")].toArray()) rcpt << v.toString();
    // The envelope names everyone, the main recipient first and then the blind copies. The bcc
    // field of the received message has to be null, so that the recipients do not see one another.
    EXPECT_EQ(rcpt, (QStringList{u("coach@x.com"), u("maria@x.com"), u("ana@x.com")}));
    EXPECT_TRUE(m[0][u("bcc")].isNull());
    // One body part, HTML (a multipart container around it holds nothing else).
    QList<QJsonObject> partes;
    for (const auto& v : m[0][u("parts")].toArray())
        if (!v.toObject()[u("type")].toString().startsWith(u("multipart/"))) partes << v.toObject();
    ASSERT_EQ(partes.size(), 1);
    EXPECT_EQ(partes[0][u("type")].toString(), u("text/html"));
    const QString corpo = partes[0][u("text")].toString();
    EXPECT_TRUE(corpo.contains(u("<br>Olá <b>Pessoal</b>,<br><br>")));
    EXPECT_TRUE(corpo.contains(u("encontro número 2: ")));
    // 40 steps from the first meeting plus 20 from the second.
    EXPECT_TRUE(corpo.contains(u("<b>Total de passos dados até hoje: </b>60<br>")));
    EXPECT_TRUE(corpo.contains(u("<b>Título da Meta: </b>Vendas &lt;Sul&gt;<br>")));
    // A reached goal gets a green X and an open one a red underscore; the open task further down
    // is marked in the same way as an open goal.
    EXPECT_TRUE(corpo.contains(u("(<b style=\"color:green;\"> X </b>) - Meta &amp; cia</li>")));
    EXPECT_TRUE(corpo.contains(u("(<b style=\"color:red;\"> _ </b>) - Outra</li>")));
    EXPECT_TRUE(corpo.contains(u("(<b style=\"color:red;\"> _ </b>) - Ligar &lt;já&gt;</li>")));
    EXPECT_TRUE(corpo.contains(u("enviar E-mail para: <b>coach@x.com</b>")));
}

// A mail server that never answers, or answers a byte at a time: the send
// waits in the box, whose "Cancelar" ends it at once; the form stays for
// another try.
TEST_P(EmailEncontro, ASendThatHangsIsCancelledFromItsBoxAndTheFormStays) {
    for (const char* modo : {"mudo", "gota"}) {
        SCOPED_TRACE(modo);
        PyServer servidor(u("gotejador.py"), {QString::fromLatin1(modo)});
        ASSERT_GT(servidor.port(), 0) << servidor.error().toStdString();
        porta(servidor.port());
        ui::ScriptedMessages msgs;
        TfrmDesenvolvimentoEquipeEncontroEmail w(dm->sessao, nullptr, ge,
                                                 valor(u("SELECT AnalistaVorsticoID FROM GestaoEncontro")).toInt(), gee);
        // No response timeout is set here, unlike in the other e-mail tests, so the form runs with
        // its own default and the cancel has to be what ends the send.
        w.opcoesRede.caFile = PyServer::dir() + u("test-cert.pem");
        w.show();
        msgs.answers.enqueue(true);
        // Has to exist before the click, because the click returns only when the send is over; it
        // is this object that presses the cancel button meanwhile.
        talvane::test::CancelaEspera cancela;
        QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
        EXPECT_TRUE(cancela.vista());
        EXPECT_EQ(cancela.texto(), u("Enviando o e-mail..."));
        // The send has to end within 2000 ms of the press on cancel, without waiting for the
        // silent or dripping server.
        EXPECT_LT(cancela.desdeOClique(), 2000);
        EXPECT_TRUE(msgs.saw(u("A transferência foi cancelada."))) << msgs.texts().join(u(" | ")).toStdString();
        EXPECT_FALSE(msgs.saw(u("E-mail enviado com sucesso!")));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(recebidas().isEmpty());
    }
}

// The counterpart of the dead port: there the form stays for another try, while a server that was
// reached and said no closes it once the notice has been shown.
TEST_P(EmailEncontro, AServerThatRefusesTheMessageClosesTheFormAfterTheNotice) {
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipeEncontroEmail w(dm->sessao, nullptr, ge,
                                             valor(u("SELECT AnalistaVorsticoID FROM GestaoEncontro")).toInt(), gee);
    w.opcoesRede.caFile = PyServer::dir() + u("test-cert.pem");
    w.opcoesRede.responseTimeoutMs = 10000;
    porta(smtp->port());
    w.show();
    // The server is reached but refuses the recipient: not the user's to correct here.
    test::controle<QLineEdit>(w, "edtPara")->selectAll();
    // Replaces the analyst's address, selected just before, with one that the test server turns
    // down.
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtPara"), u("recusado@x.com"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(w, "btnEnviar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza que deseja enviar o E-mail?"),
                                         u("Falha ao enviar email. Tente novamente mais tarde.\n\n"
                                           "Em caso dúvidas entre em contato com o desenvolvedor.")}));
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[1].caption, u("Aviso"));
    // The refusal comes with the error icon, whereas the message about port 0 is only information.
    EXPECT_EQ(msgs.recorded[1].icon, ui::Icon::Error);
    EXPECT_FALSE(w.isVisible());
    // One refused main recipient stops the whole message; it is not delivered to the blind copies
    // alone.
    EXPECT_TRUE(recebidas().isEmpty());
}

// A TEST_P runs only through an instantiation: this line and the next run the tests of both
// fixtures once for each engine in testEngines(), with engineParamName giving the runs their
// names.
INSTANTIATE_TEST_SUITE_P(Engines, Encontros, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, EmailEncontro, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
