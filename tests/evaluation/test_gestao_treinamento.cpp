// The training register through its window: tabs and list filters by
// validity, the validity dialog, class days and totals, participants and
// their course rows, completion (also failing half-way), deleting, the
// class-day generator and the classes with their members.

#include "core/data/connection.h"
#include "core/data/field.h"
#include "controle.h"
#include "core/utils/utils_date.h"
#include "evaluation/treinamentos/udmGestaoTreinamento.h"
#include "evaluation/treinamentos/ufrmConfigTreinamento.h"
#include "evaluation/treinamentos/ufrmDataFinalizacaoTurma.h"
#include "evaluation/treinamentos/ufrmGestaoTreinamento.h"
#include "evaluation/treinamentos/ufrmValidadeTreinamento.h"
#include "treinamento_fixture.h"
#include "moduletest.h"

#include <functional>

#include <QAbstractButton>
#include <QAction>
#include "teclado.h"
#include "testdata.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::clicaAba;
using talvane::test::digitaNaCelula;
using talvane::test::dm;

namespace {

// Drives the training window through clicks and typing and checks three things: what the window
// shows, which messages it gives and what the database holds afterwards. A test seeds rows through
// the connection, calls abre(), picks rows with seleciona() or escolhe(), and moves between list
// and details with volta() and detalhes(). These helpers share the one window in frm, so abre()
// must come before them. Messages, confirmation answers and modal dialogs pass through msgs, where
// replies are queued before the command that asks for them.
class GestaoTreinamento : public talvane::test::TreinamentoTest {
protected:
    // The window is destroyed before the base fixture tears down, since it was built on the
    // session of dm. If it is already gone, frm is null and the delete does nothing.
    void TearDown() override {
        delete frm.data();
        TreinamentoTest::TearDown();
    }
    // Rows seeded before this call are there when the window first reads its data; rows written
    // later through the connection need a reload. The window has no parent, so the fixture owns
    // it. A second call in the same test would overwrite frm and leave the first window undeleted.
    // It is shown because escolhe() searches among visible grids.
    TfrmGestaoTreinamento* abre() {
        frm = new TfrmGestaoTreinamento(dm->sessao, nullptr);
        frm->show();
        return frm;
    }
    // The dataset belongs to the data module inside the window, so the reference is good only
    // while frm lives.
    data::ClientDataSet& lista() {
        return *test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsTreinamento;
    }
    // The row of `ds` whose `campo` holds `valor` chosen by a click on it, in
    // the grid of the page in front that shows `ds`.
    void escolhe(data::ClientDataSet& ds, const char* campo, const QVariant& valor) {
        // Several grids may be bound to the same dataset on different pages. A grid on a page
        // behind another is not visible, so the caller has to bring the right page to the front
        // first. If two visible grids showed the dataset, the last one found would be used.
        ui::DBGrid* g = nullptr;
        for (ui::DBGrid* x : frm->findChildren<ui::DBGrid*>())
            if (x->dataSet() == &ds && x->isVisible()) g = x;
        ASSERT_NE(g, nullptr) << "no grid shows " << ds.objectName().toStdString();
        // The field's index is looked up once, and the scan below then compares that column row by
        // row.
        const int f = ds.fieldByName(QString::fromLatin1(campo)).index();
        // Without a match the scan stops with linha equal to recordCount(), which the assertion
        // after it turns into a failure naming the field and value. An empty dataset ends the same
        // way, at 0. A fatal assertion in this helper returns from the helper alone, so the test
        // that called it goes on.
        int linha = 0;
        while (linha < ds.recordCount() && ds.valueAt(linha, f) != valor) ++linha;
        ASSERT_LT(linha, ds.recordCount()) << campo << " " << valor.toString().toStdString();
        // The dataset row number is used directly as the grid row, so the grid must show the
        // records in dataset order. Column 0 is enough, because the click is there to move the
        // current record.
        talvane::test::clicaCelula(g, g->model()->index(linha, 0));
        // Confirms that the click really moved the dataset to the wanted record. The window could
        // refuse the move, and later steps would then act on another row.
        ASSERT_EQ(ds.fieldByName(QString::fromLatin1(campo)).value(), valor);
    }
    // The training chosen by a click on its row in the list.
    void seleciona(int id) {
        // The list grid is visible only on its own page, so the list has to come to the front
        // before escolhe() can find it. Leaving the details this way runs whatever the window does
        // on leaving, including the save of participants.
        if (test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget() != test::controle<QWidget>(frm, "tabLista"))
            volta();
        escolhe(lista(), "TreinamentoID", id);
    }
    // A click on the tab rather than a direct change of page, so the window's own reaction to the
    // change runs. It shows the details of the training that is current in the list.
    void detalhes() {
        clicaAba(test::controle<QTabWidget>(frm, "pgcPrincipal"), test::controle<QWidget>(frm, "tabDetalhes"));
    }
    // The window may refuse this move and keep the details in front, as it does while a
    // participant lacks a renewal date. Callers that depend on the list should check the current
    // page.
    void volta() { clicaAba(test::controle<QTabWidget>(frm, "pgcPrincipal"), test::controle<QWidget>(frm, "tabLista")); }

    // Becomes null by itself when the window is destroyed, so TearDown cannot delete it twice.
    QPointer<TfrmGestaoTreinamento> frm;
};

// Validade null and 0 both mean no validity: classes and completion, no
// participants; a set validity the other way round. "Abertos" and "Com
// Validade" follow the same rule.
TEST_P(GestaoTreinamento, TabsFiltersAndActionsFollowTheValidity) {
    // The four rows cover validity null, validity 0 with a unit, a real validity of 2 years, and a
    // concluded training. The letters A to D at the start of the titles fix the order in which the
    // filters must list them.
    const int nulo = treinamento(u("A nula"));
    const int zero = treinamento(u("B zero"), 0, QStringLiteral("D"));
    const int anos = treinamento(u("C dois anos"), 2, QStringLiteral("A"));
    const int feito = treinamento(u("D concluído"), QVariant(), QStringLiteral("D"), true);
    abre();
    // The expected state for one training: its validity text, which of the two tabs shows, and
    // whether completing and setting the validity are enabled. The concluded row differs from the
    // other rows without validity in its last two flags alone: it keeps the classes tab but can be
    // neither completed nor given a validity.
    struct Caso {
        int id;
        const char* validade;
        bool participantes, turmas, concluir, definir;
    } casos[] = {
        {nulo, "Sem validade", false, true, true, true},
        {zero, "Sem validade", false, true, true, true},
        {anos, "2 Anos", true, false, false, true},
        {feito, "Sem validade", false, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        seleciona(c.id);
        // The text is calculated from number and unit: 2 with unit A reads "2 Anos", while 0 with
        // unit D reads the same as null.
        EXPECT_EQ(lista().fieldByName(QStringLiteral("calcValidade")).asString(), u(c.validade));
        EXPECT_EQ(test::controle<QAction>(frm, "actFinalizarTreinamento")->isEnabled(), c.concluir);
        EXPECT_EQ(test::controle<QAction>(frm, "actValidade")->isEnabled(), c.definir);
        // Both actions were checked on the list, where they follow the selected row. The two tabs
        // belong to the details page, so it is opened before they are read.
        detalhes();
        EXPECT_EQ(frm->abaParticipantesVisivel(), c.participantes);
        EXPECT_EQ(frm->abaTurmasVisivel(), c.turmas);
        volta();
    }
    // The filter constants double as button ids in the radio group. The last three filters split
    // the four trainings without overlap, 2 + 1 + 1: the concluded one has no validity either, yet
    // it does not count as open.
    struct Filtro {
        int exibir;
        QStringList titulos;
    } filtros[] = {
        {TdmGestaoTreinamento::Todos, {u("A nula"), u("B zero"), u("C dois anos"), u("D concluído")}},
        {TdmGestaoTreinamento::Abertos, {u("A nula"), u("B zero")}},
        {TdmGestaoTreinamento::JaConcluido, {u("D concluído")}},
        {TdmGestaoTreinamento::ComValidade, {u("C dois anos")}},
    };
    for (const Filtro& f : filtros) {
        talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(f.exibir));
        EXPECT_EQ(coluna(lista(), QStringLiteral("Titulo")), f.titulos) << f.exibir;
    }
    // The loop ended on the filter for trainings with validity, which lists just "C dois anos".
    // Going back to the full list gives the search all four titles to choose from.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgExibir")->button(TdmGestaoTreinamento::Todos));
    // Capitals typed against a lower-case word in the middle of a title: the search ignores case
    // and does not need the start of the title.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtBuscar"), "ZER");
    EXPECT_EQ(coluna(lista(), QStringLiteral("Titulo")), QStringList{u("B zero")});
    // The description label must follow the row that the search leaves current, not the one
    // selected before it.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblDescricao")->text(), u("Descrição do Treinamento \"B zero\":"));
}

// Runs the dialog four times with typed values and once more to see what it starts from. The
// accepted value comes last in the table, so the first four openings find no stored validity and
// must offer the default of 15.
TEST_P(GestaoTreinamento, ValidityDialogRefusesZeroAndEmptyAndStoresTheUnit) {
    const int id = treinamento(u("Brigada"));
    abre();
    seleciona(id);
    struct Caso {
        const char* texto;
        int tipo;   // 0 Dias, 1 Meses, 2 Anos
        bool aceito;
    } casos[] = {{"0", 0, false}, {"", 1, false}, {"000", 2, false}, {"15", 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        msgs.clear();
        QString inicial;
        // This handler stands in for the user while the modal dialog is open, and the value it
        // returns is the outcome the window receives. It captures variables of the loop body by
        // reference, so it may run only within its own round; the next round, or the assignment
        // after the loop, replaces it.
        msgs.dialogs[u("frmValidadeTreinamento")] = [&](QDialog* d) {
            auto* v = static_cast<TfrmValidadeTreinamento*>(d);
            // Read before anything is typed, so it holds what the dialog itself offered.
            inicial = test::controle<QLineEdit>(v, "edtValidade")->text();
            talvane::test::substitui(test::controle<QLineEdit>(v, "edtValidade"), QString::fromLatin1(c.texto));
            talvane::test::clicaCaixa(test::controle<QButtonGroup>(v, "rdgTipo")->button(c.tipo));
            talvane::test::clicaBotao(test::controle<QPushButton>(v, "btnConfirmar"));
            return v->result();
        };
        talvane::test::aperta(frm, test::controle<QAction>(frm, "actValidade"));
        EXPECT_EQ(inicial, u("15"));
        // The two messages exclude each other: "0", an empty text and "000" give the refusal and
        // no success, and "15" gives the success alone.
        EXPECT_EQ(msgs.saw(u("A validade não pode ser \"0\".")), !c.aceito);
        EXPECT_EQ(msgs.saw(u("Ajuste realizado com sucesso.")), c.aceito);
    }
    // Button 1, months, is stored as the letter M beside the number.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Validade = 15 AND TipoValidade = 'M'")), 1);
    EXPECT_EQ(lista().fieldByName(QStringLiteral("calcValidade")).asString(), u("15 Meses"));
    // A training that gains a validity loses the completion command at once, without being
    // selected again.
    EXPECT_FALSE(test::controle<QAction>(frm, "actFinalizarTreinamento")->isEnabled());
    // Opening it again starts from the stored validity.
    QString inicial;
    // This time the dialog is only read and then rejected, so the stored validity stays as it is.
    // Number and unit label are joined into one string, hence "15Meses" without a space.
    msgs.dialogs[u("frmValidadeTreinamento")] = [&](QDialog* d) {
        auto* v = static_cast<TfrmValidadeTreinamento*>(d);
        inicial = test::controle<QLineEdit>(v, "edtValidade")->text() +
                  test::controle<QButtonGroup>(v, "rdgTipo")->checkedButton()->text();
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actValidade"));
    EXPECT_EQ(inicial, u("15Meses"));
    detalhes();
    EXPECT_TRUE(frm->abaParticipantesVisivel());
    EXPECT_FALSE(frm->abaTurmasVisivel());
}

// Two parts: the checks made when a day is saved from the grid, then the totals over a known set
// of days. The days of the second part are written straight to the database, so the window has to
// reload them before its labels can be compared.
TEST_P(GestaoTreinamento, ClassDaysAreCheckedAndTotalled) {
    const int id = treinamento(u("Primeiros socorros"));
    abre();
    seleciona(id);
    detalhes();
    // A time of 00:00 counts as not informed, for the start as for the end, so a class cannot
    // begin or end at midnight. Equal times are refused, and 12:00 to 12:01 shows that a single
    // minute is enough.
    struct Caso {
        const char* inicio;
        const char* termino;
        const char* mensagem;   // nullptr: accepted
    } casos[] = {
        {"00:00", "12:00", "Necessário informar um horario de início para a data selecionada."},
        {"08:00", "00:00", "Necessário informar um horario de término para a data selecionada."},
        {"12:00", "12:00", "Necessário informar um horario de início menor que o horario de término para a data selecionada."},
        {"12:00", "12:01", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + "-" + c.termino);
        msgs.clear();
        talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovoData"));
        // The cell is looked up again for the end time instead of being kept, and both belong to
        // the row that the new-day command has just made current.
        ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"),
                                   celula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"), QStringLiteral("Inicio")),
                                   QString::fromLatin1(c.inicio)));
        ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"),
                                   celula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"), QStringLiteral("Termino")),
                                   QString::fromLatin1(c.termino)));
        talvane::test::aperta(frm, test::controle<QAction>(frm, "actSalvarData"));
        if (c.mensagem) {
            EXPECT_TRUE(msgs.saw(u(c.mensagem)));
            // A refused day stays in the grid as an unsaved row. It is cancelled here so the next
            // case starts from a new row of its own.
            talvane::test::aperta(frm, test::controle<QAction>(frm, "actCancelarData"));
        } else {
            EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u("|")).toStdString();
        }
    }
    // Of the four days typed, one was accepted, so one row proves that the three refusals wrote
    // nothing.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoData")), 1);
    // No date was typed, so the saved day must carry the weekday of today, the date a new row
    // starts with.
    EXPECT_EQ(test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")
                  ->cdsData->fieldByName(QStringLiteral("calcDiaSemana"))
                  .asString(),
              NomeDiaSemana(QDate::currentDate()));

    // Three mornings 07:00-12:00 with 00:30 breaks and 08:30-10:00: 16 hours of workload.
    for (int i = 1; i <= 3; ++i)
        testdata::linha(cx(), QStringLiteral("TreinamentoData"))
            .com(QStringLiteral("TreinamentoID"), id).com(QStringLiteral("Data"), QDate(2025, 5, i))
            .com(QStringLiteral("Inicio"), QTime(7, 0)).com(QStringLiteral("Termino"), QTime(12, 0))
            .com(QStringLiteral("Intervalo"), QTime(0, 30)).cria();
    // Removes the one-minute day left by the first part, found by its end time of 12:01. The three
    // mornings end at 12:00 and are not touched. Left in place, it would make five days and add a
    // minute to the workload.
    cx().execute(u("DELETE FROM TreinamentoData WHERE Termino = :T"), {{u("T"), QTime(12, 1)}});
    testdata::linha(cx(), QStringLiteral("TreinamentoData"))
        .com(QStringLiteral("TreinamentoID"), id).com(QStringLiteral("Data"), QDate(2025, 5, 5))
        .com(QStringLiteral("Inicio"), QTime(8, 30)).com(QStringLiteral("Termino"), QTime(10, 0))
        .com(QStringLiteral("Intervalo"), QTime(0, 0)).cria();
    // Rejecting the dialog generates no days, so the command serves here purely to make the window
    // read the rows written behind its back.
    msgs.dialogs[u("frmConfigTreinamento")] = [](QDialog*) { return int(QDialog::Rejected); };
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actConfig")); // reloads the days afterwards in every case
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalDias")->text(), u("Total de Dias: 4"));
    // Three mornings of 5 hours make 15:00, and the 1:30 of the last day brings it to 16:30. The
    // breaks are not taken off; they add up to 3 x 0:30 = 1:30 in the label of their own.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblCargaHoraria")->text(),
              u("Carga Horária do Curso (Somando os Intervalos): 16 Horas e 30 Minutos"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalIntervalo")->text(), u("Total de Intervalo: 1 Hora e 30 Minutos"));
    // The workload kept for later use holds the hours without the remaining 30 minutes: 16, not
    // 16.5 or 17.
    EXPECT_EQ(frm->TotalCargaHoraria, 16);
}

// A day being typed is written, not dropped, when the training beside it is
// saved or a new training is started.
TEST_P(GestaoTreinamento, ADayBeingTypedIsWrittenBySaveAndNew) {
    const int id = treinamento(u("Empilhadeira"));
    abre();
    seleciona(id);
    detalhes();
    // Types a day and stops before any save, leaving the row in edit, which is the state these
    // checks need. An assertion that fails in here returns from the lambda, not from the test.
    auto dia = [&](const char* inicio, const char* termino) {
        talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovoData"));
        ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"),
                                   celula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"), QStringLiteral("Inicio")),
                                   QString::fromLatin1(inicio)));
        ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"),
                                   celula(test::controle<talvane::ui::DBGrid>(frm, "dbgDatas"), QStringLiteral("Termino")),
                                   QString::fromLatin1(termino)));
    };
    // Counts by end time, which tells the two typed days apart: 10:00 for the one written by Save,
    // 17:00 for the one written by New.
    auto dias = [&](const char* termino) {
        return conta(u("SELECT COUNT(*) FROM TreinamentoData WHERE TreinamentoID = :T AND Termino = :F"),
                     {{u("T"), id}, {u("F"), QTime::fromString(QString::fromLatin1(termino), u("HH:mm"))}});
    };
    // Save with the title changed and a day typed.
    test::controle<QLineEdit>(frm, "edtTitulo")->setFocus();
    // Selecting the old title first makes the typing replace it. The training itself is now in
    // edit too, so the Save below has two pending records to write, the training and its day.
    test::controle<QLineEdit>(frm, "edtTitulo")->selectAll();
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), "Empilhadeira II");
    dia("08:00", "10:00");
    talvane::test::clicaBotao(frm->findChild<QPushButton*>(u("btnSalvar")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Titulo = 'Empilhadeira II'")), 1);
    EXPECT_EQ(dias("10:00"), 1);
    // "Novo" with a day typed.
    seleciona(id);
    // The day belongs to the current training, so the same training is opened again before the
    // second day is typed.
    detalhes();
    dia("13:00", "17:00");
    talvane::test::clicaBotao(frm->findChild<QPushButton*>(u("btnNovo")));
    EXPECT_EQ(dias("17:00"), 1);
    // Besides writing the pending day, New must still do its own work and leave the list on a new,
    // unsaved training.
    EXPECT_EQ(lista().state(), data::DataSetState::Insert);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// Runs the generator twice over the same week and then once with times it must refuse. The week
// holds a day that already exists, so the test covers creating, repeating and leaving existing
// rows alone.
TEST_P(GestaoTreinamento, GeneratorCreatesTheTickedDaysOnceAndChecksTheTimes) {
    const int id = treinamento(u("Integração"));
    // A day the generator finds already there keeps its own times.
    testdata::linha(cx(), QStringLiteral("TreinamentoData"))
        .com(QStringLiteral("TreinamentoID"), id).com(QStringLiteral("Data"), QDate(2025, 6, 4))
        .com(QStringLiteral("Inicio"), QTime(14, 0)).com(QStringLiteral("Termino"), QTime(16, 0)).cria();
    abre();
    seleciona(id);
    detalhes();
    // The handler captures these by reference, so the last part changes the typed times by
    // assigning to them and needs no second handler.
    QString inicio = u("07:00"), termino = u("12:00");
    msgs.dialogs[u("frmConfigTreinamento")] = [&](QDialog* d) {
        auto* g = static_cast<TfrmConfigTreinamento*>(d);
        // The expected count rests on the weekdays ticked by default, so two of them are checked
        // first: Monday is on, Sunday is off.
        EXPECT_TRUE(test::controle<QCheckBox>(g, "chkSegunda")->isChecked());
        EXPECT_FALSE(test::controle<QCheckBox>(g, "chkDomingo")->isChecked());
        talvane::test::digitaData(test::controle<QDateEdit>(g, "dtpTermino"), u("08062025")); // Sunday
        talvane::test::digitaData(test::controle<QDateEdit>(g, "dtpInicio"), u("02062025"));  // Monday
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(g, "edtHoraInicio"));
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(g, "edtHoraInicio"), inicio);
        talvane::test::clicaNoCampo(test::controle<QLineEdit>(g, "edtHoraTermino"));
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(g, "edtHoraTermino"), termino);
        talvane::test::clicaBotao(test::controle<QPushButton>(g, "btnSalvar"));
        return g->result();
    };
    // From Monday 2 to Sunday 8 June, the ticked days are the five from Monday to Friday.
    // Wednesday the 4th was there already, so the first round adds four, and the second must add
    // none. Clearing msgs forgets the messages but keeps the dialog handler, so it also answers
    // the second round.
    for (int vez = 0; vez < 2; ++vez) {
        msgs.clear();
        talvane::test::aperta(frm, test::controle<QAction>(frm, "actConfig"));
        EXPECT_TRUE(msgs.saw(u("Configuração Realizada com Sucesso"))) << vez;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoData WHERE TreinamentoID = :T"), {{u("T"), id}}), 5) << vez;
    }
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalDias")->text(), u("Total de Dias: 5"));
    // The day found there still starts at 14:00; overwriting it with the generator's 07:00 would
    // leave this count at 0.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoData WHERE Data = :D AND Inicio = :I"),
                    {{u("D"), QDate(2025, 6, 4)}, {u("I"), QTime(14, 0)}}),
              1);
    // The generator applies the grid's checks: 12:00-12:00 writes nothing.
    cx().execute(u("DELETE FROM TreinamentoData"));
    // The table has just been emptied, so the count of 0 at the end speaks for this run alone.
    // Both times become 12:00, which the grid refuses as well.
    inicio = termino = u("12:00");
    msgs.clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actConfig"));
    // A fragment is enough here, as saw() also finds text inside a longer message.
    EXPECT_TRUE(msgs.saw(u("menor que o horario de término")));
    EXPECT_FALSE(msgs.saw(u("Configuração Realizada com Sucesso")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoData")), 0);
}

// Follows participants from the candidate list through enrolment, dates, save and removal.
// Enrolling a person and giving them a course row are separate steps: the course rows appear at
// the save, and that needs a renewal date for each participant.
TEST_P(GestaoTreinamento, ParticipantsOfATrainingWithValidityGetCourseRowsOnce) {
    const int id = treinamento(u("NR-35"), 1, QStringLiteral("A"));
    // Four people for two rules: Ana and Bia are active employees, Caio is a candidate and Davi
    // was dismissed. Davi is also put in the team, so the team list must drop him for his status
    // although he is a member.
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    pessoa(u("Caio"), Tipo::Candidato);
    const int davi = pessoa(u("Davi"), Tipo::Demitido);
    const int equipe = int(testdata::equipe(cx(), empresa).nome(u("Manutenção")).cria());
    for (int p : {bia, davi}) testdata::membro(cx(), equipe, p).cria();
    abre();
    seleciona(id);
    detalhes();
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabColaboradores"));
    // Active employees only, of the company or of the chosen team.
    EXPECT_EQ(coluna(*test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsCandidato,
                     QStringLiteral("Nome")),
              (QStringList{u("Ana"), u("Bia")}));
    EXPECT_FALSE(test::controle<QComboBox>(frm, "cbxEquipe")->isVisibleTo(frm));
    // Choosing a team narrows the candidates from Ana and Bia to Bia. The team box appears
    // together with this choice and already has the one existing team selected.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgListar")->button(TdmGestaoTreinamento::DeUmaEquipe));
    EXPECT_TRUE(test::controle<QComboBox>(frm, "cbxEquipe")->isVisibleTo(frm));
    EXPECT_EQ(test::controle<QComboBox>(frm, "cbxEquipe")->currentText(), u("Manutenção"));
    EXPECT_EQ(coluna(*test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsCandidato,
                     QStringLiteral("Nome")),
              QStringList{u("Bia")});
    // The filter returns to the whole company first, because enrolling everybody takes the people
    // in the candidate list, and under the team filter that would be Bia alone.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgListar")->button(TdmGestaoTreinamento::TodosAdmitidos));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actColaboradorPaticipaTodos"));
    EXPECT_EQ(coluna(*test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsParticipante,
                     QStringLiteral("Nome")),
              (QStringList{u("Ana"), u("Bia")}));
    // People who are enrolled leave the candidate list. With nobody left in it, the command that
    // enrols a single person must be off.
    EXPECT_TRUE(test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsCandidato->isEmpty());
    EXPECT_FALSE(test::controle<QAction>(frm, "actColaboradorPaticipa")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(frm, "actSalvarParticipantes")->isVisible());

    // One date missing: nothing is written.
    data::ClientDataSet& p = *test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsParticipante;
    // Only Ana gets a date in this round. The save checks the participants as a group, so Bia's
    // missing date also holds back the row that Ana could already have.
    escolhe(p, "ColaboradorID", ana);
    ASSERT_TRUE(
        digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"),
                       celula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"), QStringLiteral("DataRenovacao")),
                       u("10012025")));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actSalvarParticipantes"));
    EXPECT_TRUE(msgs.saw(u("Necessário informar a data da Ultima renovação do colaborador.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos")), 0);

    // With Bia's date typed too, the group is complete. Ana's date was not typed again, so the
    // refused save must have left it in place.
    escolhe(p, "ColaboradorID", bia);
    ASSERT_TRUE(
        digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"),
                       celula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"), QStringLiteral("DataRenovacao")),
                       u("20022025")));
    msgs.clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actSalvarParticipantes"));
    EXPECT_TRUE(msgs.saw(u("Participantes salvos com sucesso.")));
    // The training has no code, so the course title is its plain title. Both rows are marked as
    // concluded, since such a course counts as already taken.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE TreinamentoID = :T AND Titulo = 'NR-35' AND "
                      "Situacao = :S"), {{u("T"), id}, {u("S"), u("Concluído")}}),
              2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :C AND DataRenovacao = :D"),
                    {{u("C"), ana}, {u("D"), QDate(2025, 1, 10)}}),
              1);
    // Saved participants are read-only; saving again writes nothing more.
    escolhe(p, "ColaboradorID", ana);
    // After the save the cell accepts no typing, so the helper returns false. The old date is read
    // afterwards to make sure nothing got through.
    EXPECT_FALSE(
        digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"),
                       celula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"), QStringLiteral("DataRenovacao")),
                       u("01012020")));
    EXPECT_EQ(p.fieldByName(QStringLiteral("DataRenovacao")).asDate(), QDate(2025, 1, 10));
    msgs.clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actSalvarParticipantes"));
    // With no new participant to write there is no success message, and the count stays at two
    // instead of doubling.
    EXPECT_FALSE(msgs.saw(u("Participantes salvos com sucesso.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos")), 2);

    // Removing one takes the course row with it, after the warning.
    escolhe(p, "ColaboradorID", ana);
    // The reply has to be in the queue before the command runs, because the confirmation is asked
    // inside it.
    msgs.answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actExcluirParticipante"));
    EXPECT_TRUE(msgs.saw(u("Se você remover o participante, o registro do treinamento será removido de seus cursos e formação.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :C"), {{u("C"), ana}}), 0);
    // One link remains, Bia's. Ana loses both the link and the course row and is offered as a
    // candidate again.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoColaborador")), 1);
    EXPECT_EQ(coluna(*test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsCandidato,
                     QStringLiteral("Nome")),
              QStringList{u("Ana")});
    // Back on the list the counts are reloaded.
    volta();
    // Two people were enrolled and one removed, so the total in the list must read 1 once the list
    // is back in front.
    EXPECT_EQ(lista().fieldByName(QStringLiteral("calcTotalParticipantes")).asInteger(), 1);
}

// A renewal date typed for a new participant stays while another person is
// enrolled or a participant removed (the list is read again each time), and
// is what the save writes.
TEST_P(GestaoTreinamento, DataDeRenovacaoDigitadaSobreviveAInclusaoEARemocao) {
    const int id = treinamento(u("NR-10"), 1, QStringLiteral("A"));
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    pessoa(u("Caio"));
    abre();
    seleciona(id);
    detalhes();
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabColaboradores"));
    data::ClientDataSet& c = *test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsCandidato;
    data::ClientDataSet& p = *test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsParticipante;
    escolhe(c, "ColaboradorID", ana);
    // Enrols the current candidate alone, unlike the command for everybody, which is why Ana is
    // chosen by a click just before.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actColaboradorPaticipa"));
    escolhe(p, "ColaboradorID", ana);
    ASSERT_TRUE(
        digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"),
                       celula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"), QStringLiteral("DataRenovacao")),
                       u("10012025")));

    // Another person enrolled: Ana's date is still there.
    escolhe(c, "ColaboradorID", bia);
    // Ana's date exists only in the window at this point, since no save has run. Reading the
    // participants again from the database would lose it unless it were carried over.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actColaboradorPaticipa"));
    ASSERT_EQ(coluna(p, QStringLiteral("Nome")), (QStringList{u("Ana"), u("Bia")}));
    // The list was read again, so its current row may be another one; Ana is chosen again before
    // her date is compared.
    escolhe(p, "ColaboradorID", ana);
    EXPECT_EQ(p.fieldByName(QStringLiteral("DataRenovacao")).asDate(), QDate(2025, 1, 10));

    // Bia removed: Ana's date is still there, and the save writes it.
    escolhe(p, "ColaboradorID", bia);
    // Bia has no date, so she must be gone before the save below, which refuses while a
    // participant lacks one.
    msgs.answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actExcluirParticipante"));
    ASSERT_EQ(coluna(p, QStringLiteral("Nome")), QStringList{u("Ana")});
    escolhe(p, "ColaboradorID", ana);
    EXPECT_EQ(p.fieldByName(QStringLiteral("DataRenovacao")).asDate(), QDate(2025, 1, 10));
    msgs.clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actSalvarParticipantes"));
    EXPECT_TRUE(msgs.saw(u("Participantes salvos com sucesso."))) << msgs.texts().join(u("|")).toStdString();
    // The date written is the one typed before both reloads, 10 January 2025, and it appears in
    // exactly one course row for Ana.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE ColaboradorID = :C AND DataRenovacao = :D"),
                    {{u("C"), ana}, {u("D"), QDate(2025, 1, 10)}}),
              1);
}

// Closing the window, by its button or by Esc, or going back to the list
// saves the participants first: a participant without a date keeps the
// window and the page open with every date typed so far. Esc also saves a
// training being typed.
TEST_P(GestaoTreinamento, ClosingOrLeavingSavesTheParticipantsOrStays) {
    const int id = treinamento(u("NR-12"), 1, QStringLiteral("A"));
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    abre();
    seleciona(id);
    detalhes();
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabColaboradores"));
    // Both people are enrolled, but only Ana will get a date for now. Bia's empty date is what
    // blocks the three ways out tried below.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actColaboradorPaticipaTodos"));
    data::ClientDataSet& p = *test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsParticipante;
    escolhe(p, "ColaboradorID", ana);
    ASSERT_TRUE(
        digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"),
                       celula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"), QStringLiteral("DataRenovacao")),
                       u("01032025")));

    const QString falta = u("Necessário informar a data da Ultima renovação do colaborador.");
    volta();
    EXPECT_TRUE(msgs.saw(falta));
    // The click on the list tab was refused: the main page stays on the details and the inner page
    // on the participants, where the missing date can be typed.
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhes"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhes")->currentWidget(),
              test::controle<QWidget>(frm, "tabColaboradores"));
    // The two ways of closing are wrapped as std::function because each lambda has a type of its
    // own, and the loop needs one type for its elements.
    for (auto fecha : {std::function<void()>([&] { talvane::test::aperta(frm, test::controle<QAction>(frm, "actFechar")); }),
                       std::function<void()>([&] { QTest::keyClick(frm, Qt::Key_Escape); })}) {
        msgs.clear();
        fecha();
        EXPECT_TRUE(msgs.saw(falta));
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhes")->currentWidget(),
                  test::controle<QWidget>(frm, "tabColaboradores"));
    }
    // Three refused exits in a row must have written nothing, not even for Ana, whose date is
    // complete.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos")), 0);
    escolhe(p, "ColaboradorID", ana);
    EXPECT_EQ(p.fieldByName(QStringLiteral("DataRenovacao")).asDate(), QDate(2025, 3, 1));

    escolhe(p, "ColaboradorID", bia);
    ASSERT_TRUE(
        digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"),
                       celula(test::controle<talvane::ui::DBGrid>(frm, "dbgParticipantes"), QStringLiteral("DataRenovacao")),
                       u("02032025")));
    // Bia's date removes the obstacle. The title is then changed as well, so a single Esc finds
    // both unsaved participants and an unsaved training.
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabTreinamento"));
    test::controle<QLineEdit>(frm, "edtTitulo")->setFocus();
    test::controle<QLineEdit>(frm, "edtTitulo")->selectAll();
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), "NR-12 revisada");
    QTest::keyClick(frm, Qt::Key_Escape);
    // The window closes this time, and the two counts after it show that closing saved the pending
    // work instead of dropping it.
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE TreinamentoID = :T"), {{u("T"), id}}), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Titulo = 'NR-12 revisada'")), 1);
}

// Completion links the participants (once, even on a retry) with the
// workload and "Codigo - Titulo" cut to the course column; a failure half-way
// leaves nothing written.
TEST_P(GestaoTreinamento, CompletionWithAndWithoutTheLink) {
    // Longer than the course title column, so the cut can be seen. With the code in front the full
    // text has 6 + 200 = 206 characters, and the first 150 remain: "COD - " and 144 letters.
    const QString longo = QString(200, QLatin1Char('T'));
    const int comLink = int(testdata::treinamento(cx(), empresa).titulo(longo).codigo(u("COD")).cria());
    const int semLink = treinamento(u("Sem vínculo"));
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia"));
    // Both trainings get the same two participants, so the different number of course rows at the
    // end comes from the answer about the link and from nothing else.
    for (int t : {comLink, semLink})
        for (int p : {ana, bia}) testdata::participante(cx(), t, p).cria();
    // One day of 3 hours 50 minutes. The workload written to the course must be 3, which tells
    // whole hours apart from rounding to 4.
    testdata::linha(cx(), QStringLiteral("TreinamentoData"))
        .com(QStringLiteral("TreinamentoID"), comLink).com(QStringLiteral("Data"), QDate(2025, 5, 2))
        .com(QStringLiteral("Inicio"), QTime(8, 0)).com(QStringLiteral("Termino"), QTime(11, 50)).cria();
    // A trigger makes any update of a training fail. The completion writes the course rows before
    // it marks the training, so the failure arrives when there is something to undo. PostgreSQL
    // needs a function behind the trigger, while SQLite raises the error in the trigger body.
    const bool pg = cx().engine() == data::Engine::PostgreSQL;
    if (pg) {
        cx().execute(u("CREATE FUNCTION falha_simulada() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION "
                       "'falha simulada'; END $f$"));
        cx().execute(u("CREATE TRIGGER trgFalha BEFORE UPDATE ON Treinamento FOR EACH ROW EXECUTE FUNCTION falha_simulada()"));
    } else {
        cx().execute(u("CREATE TRIGGER trgFalha BEFORE UPDATE ON Treinamento BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    }
    abre();
    seleciona(comLink);

    // Failing after the course rows were written: nothing stays.
    msgs.answers << true << true;
    // Two replies are queued, one to confirm the completion and one to link the participants to
    // their courses.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actFinalizarTreinamento"));
    EXPECT_TRUE(msgs.saw(u("falha simulada"))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_FALSE(msgs.saw(u("Treinamento concluído com sucesso.")));
    // Course rows and the concluded mark must be written in one transaction; otherwise the two
    // course rows would survive the failed update.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Concluido = TRUE")), 0);
    // PostgreSQL names the table when a trigger is dropped, SQLite takes the trigger name alone.
    // From here on, updates work again and the same completion can be retried.
    cx().execute(pg ? u("DROP TRIGGER trgFalha ON Treinamento") : u("DROP TRIGGER trgFalha"));

    // Retry, with Bia already holding a course row of this training.
    testdata::cursoTreinamento(cx(), comLink, bia, u("anterior"), QDate()).cria();
    msgs.clear();
    msgs.answers << true << true;
    // The training is chosen again so the retry starts from the right row, whatever the failed
    // attempt left current.
    seleciona(comLink);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actFinalizarTreinamento"));
    EXPECT_TRUE(msgs.saw(u("Treinamento concluído com sucesso.")));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(frm, "tabLista"));
    // Bia's earlier row is kept and Ana's is added, which makes two; linking without looking for
    // existing rows would give three.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE TreinamentoID = :T"), {{u("T"), comLink}}), 2);
    // Read for Ana, because her row was created by the completion. Bia's was seeded with another
    // title and would prove nothing about the cut or the workload.
    data::SqlQuery q(&cx(), u("SELECT Titulo, CargaHoraria FROM ColaboradorCursos WHERE ColaboradorID = :C"));
    q.bind(u("C"), ana);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value(0).toString(), (u("COD - ") + longo).left(150));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3.0);
    seleciona(comLink);
    EXPECT_FALSE(test::controle<QAction>(frm, "actFinalizarTreinamento")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(frm, "actValidade")->isEnabled());

    // Answering No to the link still concludes and writes no course row.
    msgs.clear();
    // The first reply confirms the completion, the second declines the link.
    msgs.answers << true << false;
    seleciona(semLink);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actFinalizarTreinamento"));
    EXPECT_TRUE(msgs.saw(u("Treinamento concluído com sucesso.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ColaboradorCursos WHERE TreinamentoID = :T"), {{u("T"), semLink}}), 0);
    // Both trainings count as concluded, the linked one and the unlinked one.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Concluido = TRUE")), 2);

    // A concluded training can no longer be edited.
    seleciona(semLink);
    detalhes();
    msgs.clear();
    // One typed letter is enough to leave a pending change for the save to refuse.
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), "X");
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_TRUE(msgs.saw(u("Impossível editar um treinamento concluído.")));
    // The stored title is still the old one, so the refusal came before the write.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Titulo = :T"), {{u("T"), u("Sem vínculo")}}), 1);
}

// Three trainings are each held by a different kind of record, and a fourth has only records that
// belong to it. The first three must survive a confirmed delete with a message of their own, and
// the fourth must go together with its dependents.
TEST_P(GestaoTreinamento, DeletingIsRefusedWhileAnythingNamesTheTraining) {
    const int arquivo = treinamento(u("Com arquivo"));
    testdata::linha(cx(), QStringLiteral("Arquivos"))
        .com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("TreinamentoID"), arquivo)
        .com(QStringLiteral("Titulo"), u("a.pdf")).com(QStringLiteral("NomeArquivo"), u("a.pdf"))
        .com(QStringLiteral("Bytes"), 3).com(QStringLiteral("Arquivo"), QByteArray("abc")).cria();
    const int curso = treinamento(u("Com curso"));
    const int ana = pessoa(u("Ana"));
    testdata::cursoTreinamento(cx(), curso, ana, u("Com curso"), QDate()).cria();
    // A career plan refers to a training through a level of a position, so the family, the
    // position and the level have to exist before the row that names the training.
    const int plano = treinamento(u("Com plano"));
    const int familia = int(testdata::familia(cx(), empresa).cria());
    const int cargo = int(testdata::cargo(cx(), empresa, familia).cria());
    const int nivel = int(testdata::linha(cx(), QStringLiteral("TituloPlanoCarreira"))
                              .com(QStringLiteral("TituloID"), cargo).com(QStringLiteral("Titulo"), u("Júnior"))
                              .com(QStringLiteral("Ordem"), 1).cria());
    testdata::linha(cx(), QStringLiteral("TituloPlanoCarreiraTreinamento"))
        .com(QStringLiteral("TituloPlanoCarreiraID"), nivel).com(QStringLiteral("TreinamentoID"), plano).cria();
    // Gets one row in each table that hangs from a training, down to the class members and the
    // recipients of notices. The final loop can then tell whether a level was forgotten.
    const int livre = treinamento(u("Livre"));
    testdata::participante(cx(), livre, ana).cria();
    testdata::linha(cx(), QStringLiteral("TreinamentoData")).com(QStringLiteral("TreinamentoID"), livre)
        .com(QStringLiteral("Data"), QDate(2025, 1, 2)).cria();
    const int turma = int(testdata::linha(cx(), QStringLiteral("TreinamentoTurma")).com(QStringLiteral("TreinamentoID"), livre)
                              .com(QStringLiteral("Titulo"), u("T1")).cria());
    testdata::linha(cx(), QStringLiteral("TreinamentoTurmaColaborador")).com(QStringLiteral("TreinamentoTurmaID"), turma)
        .com(QStringLiteral("ColaboradorID"), ana).cria();
    const int email = int(testdata::linha(cx(), QStringLiteral("TreinamentoEmail")).com(QStringLiteral("TreinamentoID"), livre)
                              .com(QStringLiteral("Assunto"), u("Aviso")).com(QStringLiteral("Mensagem"), u("Texto")).cria());
    testdata::linha(cx(), QStringLiteral("TreinamentoEmailColaborador")).com(QStringLiteral("TreinamentoEmailID"), email)
        .com(QStringLiteral("ColaboradorID"), ana).cria();
    abre();
    struct Caso {
        int id;
        const char* mensagem;
    } casos[] = {
        {arquivo, "Não é Possivel excluír o Treinamento, pois o mesmo possui arquivos vinculados"},
        {curso, "registrado nos cursos e formação de colaboradores"},
        {plano, "exigido em planos de carreira"},
    };
    for (const Caso& c : casos) {
        msgs.clear();
        seleciona(c.id);
        // The reply is Yes, so it is the refusal and not a declined question that keeps the
        // training.
        msgs.answers.enqueue(true);
        talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
        EXPECT_TRUE(msgs.saw(u(c.mensagem))) << c.mensagem;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE TreinamentoID = :T"), {{u("T"), c.id}}), 1);
        // A refusal given before the question would leave the Yes in the queue. It must not stay
        // there, because the delete of the free training further down relies on finding no reply.
        msgs.answers.clear();
    }
    // The loop left the training of the career plan selected, which has no files. The one with a
    // file must count 1.
    EXPECT_EQ(lista().fieldByName(QStringLiteral("calcArquivos")).asInteger(), 0);
    seleciona(arquivo);
    EXPECT_EQ(lista().fieldByName(QStringLiteral("calcArquivos")).asInteger(), 1);

    // No answer keeps it; Yes takes days, participants, classes, members, notices and recipients with it.
    seleciona(livre);
    msgs.clear();
    // With the queue empty the question counts as answered No.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja excluir o treinamento selecionado?")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE TreinamentoID = :T"), {{u("T"), livre}}), 1);
    msgs.answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE TreinamentoID = :T"), {{u("T"), livre}}), 0);
    // Whole tables can be counted without a filter, because the free training was the only one
    // with rows in these six.
    for (const char* t : {"TreinamentoData", "TreinamentoColaborador", "TreinamentoTurma", "TreinamentoTurmaColaborador",
                          "TreinamentoEmail", "TreinamentoEmailColaborador"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)), 0) << t;
}

// Covers a training from New to its first save, and the tabs it shows before and after it is
// opened again.
TEST_P(GestaoTreinamento, NewTrainingNeedsATitleAndShowsTheParticipantsTabAfterTheSave) {
    abre();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhes"));
    // The save is tried while the title is still empty. The new record must stay in edit after the
    // refusal, since the title is typed straight into it.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_TRUE(msgs.saw(u("Necessário informar um título para o treinamento.")));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), "Novo curso");
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    // The company and the open state were not typed, so the window has to fill them in. A null in
    // either column would make this count 0.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento WHERE Titulo = 'Novo curso' AND EmpresaID = :E AND Concluido = FALSE"),
                    {{u("E"), empresa}}),
              1);
    // As the register always did: right after a save the participants tab shows, whatever the validity.
    EXPECT_TRUE(frm->abaParticipantesVisivel());
    EXPECT_FALSE(frm->abaTurmasVisivel());
    // Leaving and opening the details again applies the rule for the validity: this training has
    // none, so the classes tab replaces the participants tab.
    volta();
    detalhes();
    EXPECT_FALSE(frm->abaParticipantesVisivel());
    EXPECT_TRUE(frm->abaTurmasVisivel());
}

// Classes: the legend's states, delete with members, conclusion with its
// date (not before the creation), cancel leaves the class open.
TEST_P(GestaoTreinamento, ClassesAndTheirMembers) {
    const int id = treinamento(u("Liderança"));
    // Three active employees can join a class. The dismissed person and the candidate added after
    // them must not appear among those offered.
    const int ana = pessoa(u("Ana")), bia = pessoa(u("Bia")), caio = pessoa(u("Caio"));
    pessoa(u("Davi"), Tipo::Demitido);
    pessoa(u("Edu"), Tipo::Candidato);
    abre();
    seleciona(id);
    detalhes();
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabTurmas"));
    EXPECT_TRUE(test::controle<QLabel>(frm, "pnlSemTurma")->isVisibleTo(frm));
    // The members page cannot be opened without a class.
    clicaAba(test::controle<QTabWidget>(frm, "pgcTurmas"), test::controle<QWidget>(frm, "tabTurmaParticipantes"));
    // The click was refused and the class list stays in front, because members need a class to
    // belong to.
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcTurmas")->currentWidget(), test::controle<QWidget>(frm, "tabTurmasLista"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsInserirTurma"));
    // Saving without a title must keep the new class in edit, as the title typed next goes into
    // the same record.
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvarTurma"));
    EXPECT_TRUE(msgs.saw(u("Necessario informar um titulo para a turma.")));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTituloTurma"), "Turma A");
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsSalvarTurma"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma WHERE Titulo = 'Turma A' AND Concluido = FALSE")), 1);
    EXPECT_FALSE(test::controle<QLabel>(frm, "pnlSemTurma")->isVisibleTo(frm));
    // An open class has no conclusion date, and the calculated text shows a dash between spaces in
    // its place.
    EXPECT_EQ(test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")
                  ->cdsTurma->fieldByName(QStringLiteral("calcDataConclusao"))
                  .asString(),
              u(" - "));

    // The panels under the candidate and member lists follow them.
    clicaAba(test::controle<QTabWidget>(frm, "pgcTurmas"), test::controle<QWidget>(frm, "tabTurmaParticipantes"));
    EXPECT_EQ(coluna(*test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsCandidatoTurma,
                     QStringLiteral("Nome")),
              (QStringList{u("Ana"), u("Bia"), u("Caio")}));
    EXPECT_FALSE(test::controle<QLabel>(frm, "pnlSemCandidatoTurma")->isVisibleTo(frm));
    EXPECT_TRUE(test::controle<QLabel>(frm, "pnlSemMembroTurma")->isVisibleTo(frm));
    EXPECT_EQ(test::controle<QLabel>(frm, "pnlSemMembroTurma")->text(), u("Nenhum colaborador encontrado."));
    // Each press moves the current candidate to the members, and the next one becomes current.
    // Three presses therefore empty the list of three, which turns the command off and swaps the
    // two notes for empty lists.
    for (int i = 0; i < 3; ++i) talvane::test::aperta(frm, test::controle<QAction>(frm, "actAddColaboradorTurma"));
    EXPECT_EQ(coluna(*test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsTurmaColaborador,
                     QStringLiteral("Nome")),
              (QStringList{u("Ana"), u("Bia"), u("Caio")}));
    EXPECT_FALSE(test::controle<QAction>(frm, "actAddColaboradorTurma")->isEnabled());
    EXPECT_TRUE(test::controle<QLabel>(frm, "pnlSemCandidatoTurma")->isVisibleTo(frm));
    EXPECT_FALSE(test::controle<QLabel>(frm, "pnlSemMembroTurma")->isVisibleTo(frm));
    // The test compares names, so the ids are not needed.
    Q_UNUSED(ana);
    Q_UNUSED(bia);
    Q_UNUSED(caio);

    clicaAba(test::controle<QTabWidget>(frm, "pgcTurmas"), test::controle<QWidget>(frm, "tabTurmasLista"));
    msgs.clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExluirTurma")); // answered No
    // The question carries the number of members, 3 here, so the user knows what would go with the
    // class.
    EXPECT_TRUE(msgs.saw(u("Deseja mesmo excluir essa turma?\n\nEssa turma possui 3 colaboradores participantes.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma")), 1);

    // Cancelling the date leaves it open.
    msgs.clear();
    // The completion asks for a confirmation and for a date. The confirmation gets a Yes, so the
    // class stays open because of the cancelled date dialog alone.
    msgs.answers.enqueue(true);
    msgs.dialogs[u("frmDataFinalizacaoTurma")] = [](QDialog* d) {
        talvane::test::clicaBotao(test::controle<QPushButton>(static_cast<TfrmDataFinalizacaoTurma*>(d), "btnCancelar"));
        return d->result();
    };
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actFinalizarTurma"));
    EXPECT_FALSE(msgs.saw(u("Turma concluida com sucesso.")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma WHERE Concluido = FALSE")), 1);
    // A class registered after it was held is completed on the day it was held,
    // before its registration.
    const QDate escolhida = QDate::currentDate().addDays(-3);
    // Replaces the cancelling handler under the same dialog name. The date is typed as day, month
    // and year without separators, the order the field expects.
    msgs.dialogs[u("frmDataFinalizacaoTurma")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmDataFinalizacaoTurma*>(d);
        talvane::test::digitaData(test::controle<QDateEdit>(f, "dtpData"), escolhida.toString(u("ddMMyyyy")));
        talvane::test::clicaBotao(test::controle<QPushButton>(f, "btnConfirmar"));
        return f->result();
    };
    msgs.answers.enqueue(true);
    talvane::test::aperta(frm, test::controle<QAction>(frm, "actFinalizarTurma"));
    EXPECT_TRUE(msgs.saw(u("Turma concluida com sucesso."))) << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma WHERE Concluido = TRUE AND DataConclusao IS NOT NULL")), 1);
    // The stored value is reduced to its date before the comparison. It must be the chosen day,
    // not the day the command was run.
    EXPECT_EQ(data::toDate(c().scalar(u("SELECT DataConclusao FROM TreinamentoTurma"))), escolhida);
    EXPECT_FALSE(test::controle<QAction>(frm, "actFinalizarTurma")->isEnabled());
    EXPECT_EQ(test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")
                  ->cdsTurma->fieldByName(QStringLiteral("calcDataConclusao"))
                  .asString(),
              escolhida.toString(QStringLiteral("dd/MM/yyyy")));
    // "Abertas" hides it, "Concluidas" shows it; a concluded class is neither deleted nor changed in members.
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgFiltroTurma")->button(TdmGestaoTreinamento::TurmasAbertas));
    // The only class is concluded by now, so the filter for open classes leaves the list empty and
    // the one for concluded classes shows a single row.
    EXPECT_TRUE(test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsTurma->isEmpty());
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgFiltroTurma")->button(TdmGestaoTreinamento::TurmasConcluidas));
    EXPECT_EQ(test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")->cdsTurma->recordCount(), 1);
    msgs.clear();
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsExluirTurma"));
    // The refusal comes with a message of its own instead of the question about the members.
    EXPECT_TRUE(msgs.saw(u("Não é possivel excluir uma turma concluida.")));
    clicaAba(test::controle<QTabWidget>(frm, "pgcTurmas"), test::controle<QWidget>(frm, "tabTurmaParticipantes"));
    // The members of a concluded class can still be looked at, but the command that removes them
    // is off.
    EXPECT_FALSE(test::controle<QAction>(frm, "actRemoveColaboradorTurma")->isEnabled());
}

// "Conclusão da Turma" answers each of its access keys with one command:
// Alt+C cancels at once (the class stays open), Alt+O confirms.
TEST_P(GestaoTreinamento, TheCompletionDialogsAccessKeysEachRunOneCommand) {
    const int id = treinamento(u("Liderança"));
    testdata::linha(c(), u("TreinamentoTurma"))
        .com(u("TreinamentoID"), id)
        .com(u("Titulo"), u("Turma A"))
        .com(u("DataCadastro"), QDate::currentDate().addDays(-10))
        .com(u("Concluido"), false)
        .cria();
    abre();
    // Keys pressed in a dialog reach its access keys only when its window is active, so the test
    // makes sure that windows can become active here before it goes on.
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    detalhes(); // the one training, current
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabTurmas"));
    auto* concluir = frm->findChild<QPushButton*>(u("btnFinalizarTurma"));
    ASSERT_TRUE(concluir && concluir->isEnabled());
    struct Caso {
        Qt::Key tecla;
        bool concluida;
    };
    // The order matters: Alt+C leaves the class open, so the second round still has something to
    // conclude. The other way round, the class would be concluded first and the button would be
    // off.
    for (const Caso caso : {Caso{Qt::Key_C, false}, Caso{Qt::Key_O, true}}) {
        SCOPED_TRACE(caso.tecla);
        msgs.clear();
        msgs.answers.enqueue(true);
        // Starts as false and is set inside the handler, so a dialog that never opened fails the
        // check after the click too.
        bool fechou = false;
        msgs.dialogs[u("frmDataFinalizacaoTurma")] = [&](QDialog* d) {
            // The modal window is the active one, as exec makes it.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            talvane::test::teclaDeAcesso(d, caso.tecla);
            // Read right after the key, before anything else is pressed. In Qt an access key
            // shared by two controls only moves the focus, and the dialog would still be visible
            // at this point.
            fechou = !d->isVisible();
            return d->result();
        };
        QTest::mouseClick(concluir, Qt::LeftButton);
        EXPECT_TRUE(fechou);
        EXPECT_EQ(msgs.saw(u("Turma concluida com sucesso.")), caso.concluida);
        // Counts 0 after the cancel and 1 after the confirmation.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma WHERE Concluido = TRUE")), caso.concluida ? 1 : 0);
    }
}

// A class being typed is written when the filter or the sub-page changes,
// not only by its Save.
TEST_P(GestaoTreinamento, AClassBeingTypedIsWrittenByTheFilterAndTheMembersPage) {
    const int id = treinamento(u("Liderança"));
    pessoa(u("Ana"));
    abre();
    seleciona(id);
    detalhes();
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabTurmas"));
    talvane::test::aperta(frm, test::controle<QAction>(frm, "dsInserirTurma"));
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTituloTurma"), "Turma A");
    // The filter is clicked with the new class still unsaved. Applying it reads the list again, so
    // the class has to be written first or the typed title would be lost.
    talvane::test::clicaCaixa(
        test::controle<QButtonGroup>(frm, "rdgFiltroTurma")->button(TdmGestaoTreinamento::TodasTurmas));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma WHERE Titulo = 'Turma A'")), 1);
    // The class written by the filter is still the current one, so this renames it instead of
    // starting another. The move to the members page then has a pending change to write.
    test::controle<QLineEdit>(frm, "edtTituloTurma")->selectAll();
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTituloTurma"), "Turma B");
    clicaAba(test::controle<QTabWidget>(frm, "pgcTurmas"), test::controle<QWidget>(frm, "tabTurmaParticipantes"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma WHERE Titulo = 'Turma B'")), 1);
    // One row in all: the second write updated the class and did not insert a new one.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma")), 1);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u("|")).toStdString();
}

// At level 1 (consultation) the class, validity and participant commands,
// which carry no tag, stay off and write nothing: members can be neither
// added nor removed.
TEST_P(GestaoTreinamento, ClassMembersAreReadOnlyAtLevelOne) {
    const int id = treinamento(u("Liderança"));
    const int ana = pessoa(u("Ana"));
    pessoa(u("Bia"));
    // The class already has Ana as a member, and Bia is free to be added, so both the add and the
    // remove command would have a row to act on if they were enabled.
    const int turma = int(testdata::linha(cx(), QStringLiteral("TreinamentoTurma")).com(QStringLiteral("TreinamentoID"), id)
                              .com(QStringLiteral("Titulo"), u("T1")).com(QStringLiteral("Concluido"), false).cria());
    testdata::linha(cx(), QStringLiteral("TreinamentoTurmaColaborador")).com(QStringLiteral("TreinamentoTurmaID"), turma)
        .com(QStringLiteral("ColaboradorID"), ana).cria();
    const int grupo = int(testdata::grupoAcesso(cx(), empresa).nome(u("Consulta")).cria());
    // The group gets level 1 and is made the current one, and the rights are then loaded again.
    // This has to happen before abre(), so that the window is built with the reduced rights
    // already in place.
    testdata::nivelAcesso(cx(), grupo, 57, 1).cria();
    dm->GrupoAcessoID = grupo;
    dm->CarregaDireitos();
    abre();
    seleciona(id);
    detalhes();
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhes"), test::controle<QWidget>(frm, "tabTurmas"));
    // Reading stays possible at this level: the members page opens, and only the commands on it
    // are off.
    clicaAba(test::controle<QTabWidget>(frm, "pgcTurmas"), test::controle<QWidget>(frm, "tabTurmaParticipantes"));
    for (QAction* a :
         {test::controle<QAction>(frm, "actAddColaboradorTurma"), test::controle<QAction>(frm, "actRemoveColaboradorTurma"),
          test::controle<QAction>(frm, "dsInserirTurma"), test::controle<QAction>(frm, "dsExluirTurma"),
          test::controle<QAction>(frm, "actFinalizarTurma"), test::controle<QAction>(frm, "actNovo"),
          test::controle<QAction>(frm, "actValidade"), test::controle<QAction>(frm, "actSalvarParticipantes")}) {
        // The disabled state is checked for each command, also for those whose button sits on a
        // page that is not in front. Where a button can be reached it is clicked as well, and the
        // counts at the end show that the clicks changed nothing.
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        // A button of it that could be pressed is pressed.
        if (QAbstractButton* b = talvane::test::botaoQueAperta(frm, a); b && talvane::test::alcancavel(b))
            talvane::test::clicaBotao(b);
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurmaColaborador")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TreinamentoTurma")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento")), 1);
}

// Runs the tests above once for each database engine that testEngines() returns, with the engine
// in the test name. The tests must therefore hold on each of those engines, including their SQL.
INSTANTIATE_TEST_SUITE_P(Engines, GestaoTreinamento, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
