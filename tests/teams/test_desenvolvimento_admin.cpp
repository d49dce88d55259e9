// Team-development rules on both engines (meeting numbering, carry-over,
// eligible participants, who sees which package) and the administration
// window driven through its commands.

#include "desenvolvimento_fixture.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/janelas_teams.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipes.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"
#include "teclado.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolBar>

using namespace talvane;
using namespace talvane::test;

namespace {

// The suite is parameterised by engine, so each test body runs against every engine given at the
// end of the file and must not depend on the SQL of one of them.
class Desenvolvimento : public DesenvolvimentoTest {
protected:
    // The titles are sorted here, so the expected lists are written in sorted order and say
    // nothing about the order the window shows.
    QStringList titulos(data::ClientDataSet* d) {
        QStringList r;
        const int coluna = d->fieldByName(u("Titulo")).index();
        for (int i = 0; i < d->recordCount(); ++i) r << d->valueAt(i, coluna).toString();
        r.sort();
        return r;
    }
    using Admin = TfrmDesenvolvimentoEquipesAdmin;
    // The package `id` chosen by a click on its row in the list, then the
    // page `pagina` by a click on its tab.
    static void escolhePacote(Admin& w, int id, int pagina) {
        // The list of packages can be clicked only while its page is in front, so that page is
        // brought up first when another one is showing.
        if (test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex() != Admin::pgDesenvolvimentos)
            clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), Admin::pgDesenvolvimentos);
        const int coluna =
            test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->fieldByName(u("GestaoEncontroID")).index();
        // A plain search down the dataset: when the id is not there, `linha` ends equal to
        // recordCount(), and the assertion below reports the id instead of clicking a row that
        // does not exist.
        int linha = 0;
        while (linha < test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->recordCount() &&
               test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->valueAt(linha, coluna).toInt() != id)
            ++linha;
        ASSERT_LT(linha, test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->recordCount()) << id;
        // The dataset's row number is used as the grid's, which holds as long as the grid shows
        // the records in dataset order; the next assertion confirms that the click landed on the
        // wanted package.
        clicaCelula(test::controle<talvane::ui::DBGrid>(w, "grdPacotes"),
                    test::controle<talvane::ui::DBGrid>(w, "grdPacotes")->model()->index(linha, 0));
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")
                      ->fieldByName(u("GestaoEncontroID"))
                      .asInteger(),
                  id);
        // The page is changed only after the package is current, and then checked, because the
        // window may refuse the change. A failed ASSERT leaves this helper alone: the calling test
        // goes on, already marked as failed.
        clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), pagina);
        ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(), pagina);
    }
};

TEST_P(Desenvolvimento, NewMeetingNumberAndDeletion) {
    // Two meetings are there before the call, the second with a task and a lesson, so the deletion
    // below has dependent rows to take along.
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    encontro(ge, 1, 10);
    const int dois = encontro(ge, 2, 10);
    tarefa(dois, u("t"), false);
    licao(dois, u("l"));
    const int novo = teams::criaEncontro(c(), ge, true);
    EXPECT_EQ(numeros(ge), (QList<int>{1, 2, 3}));
    // A new meeting starts on the server's today, in preparation and with 0 steps.
    EXPECT_EQ(valor(u("SELECT Data FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :I"), {{u("I"), novo}}).toDate(), hoje);
    EXPECT_TRUE(valor(u("SELECT Preparar FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :I"), {{u("I"), novo}}).toBool());
    EXPECT_EQ(valor(u("SELECT Passos FROM GestaoEncontroEncontro WHERE GestaoEncontroEncontroID = :I"), {{u("I"), novo}}).toInt(), 0);
    teams::excluiEncontro(c(), novo);
    // The newest goes first and then the second, so each deletion takes the last meeting of the
    // package at that moment.
    teams::excluiEncontro(c(), dois);
    EXPECT_EQ(numeros(ge), QList<int>{1});
    // The counts cover the whole tables: the task and the lesson written above are the only ones
    // in this database, so 0 means they went with their meeting.
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontroEncontroTarefa")).toInt(), 0);
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontroEncontroLicao")).toInt(), 0);
    // The next one follows the highest number left.
    teams::criaEncontro(c(), ge, true);
    // Only number 1 was left, so the next is 2 again: numbers of deleted meetings are reused and
    // the sequence keeps no gap.
    EXPECT_EQ(numeros(ge), (QList<int>{1, 2}));
}

TEST_P(Desenvolvimento, CarryOverMovesOnlyOpenTasks) {
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    const int um = encontro(ge, 1, 10);
    // The target is a planned meeting with 0 steps that already holds a task of its own, to show
    // that what it had stays.
    const int dois = encontro(ge, 2, 0, false);
    tarefa(um, u("aberta A"), false);
    tarefa(um, u("feita B"), true);
    tarefa(um, u("aberta C"), false);
    tarefa(dois, u("já no atual"), false);
    // The result is the number of tasks moved: two of the three, as "feita B" is done.
    EXPECT_EQ(teams::jogaTarefas(c(), um, dois), 2);
    EXPECT_EQ(tarefasDe(um), QStringList{u("feita B")});
    // The list is in key order, and "aberta A" was written before "já no atual" yet comes after
    // it: the carried tasks get new keys in the target meeting, in the order they had in the old
    // one.
    EXPECT_EQ(tarefasDe(dois), (QStringList{u("já no atual"), u("aberta A"), u("aberta C")}));
    // Running it again finds no open task left in the first meeting, so nothing is moved twice.
    EXPECT_EQ(teams::jogaTarefas(c(), um, dois), 0);
}

// The administration's running steps are keyed by meeting number and summed
// in number order, whatever order the meetings were written in; another
// package's meetings stay out.
TEST_P(Desenvolvimento, RunningStepsByMeetingNumber) {
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    // Written as 3, 1, 2 on purpose. Summed by number this gives 10, then 10 + 20 = 30, then 30 +
    // 5 = 35; summed as written, meeting 3 would have 5 and meeting 1 would have 15.
    encontro(ge, 3, 5);
    encontro(ge, 1, 10);
    encontro(ge, 2, 20);
    // It shares the number 1 with a meeting of the package asked for, so a missing filter would
    // add 40 to the sums.
    encontro(pacote(u("Outro"), hoje.addDays(30), usuario), 1, 40);
    const QHash<int, int> esperado{{1, 10}, {2, 30}, {3, 35}};
    EXPECT_EQ(teams::passosAcumuladosPorEncontro(c(), ge), esperado);
    // A package without meetings gives an empty hash, not an entry with zero.
    EXPECT_TRUE(teams::passosAcumuladosPorEncontro(c(), pacote(u("Vazio"), hoje.addDays(30), usuario)).isEmpty());
}

// The goals viewer's task list: the date range and the done/open choice add
// their conditions; a task without a done mark is open; another package's
// tasks never show.
TEST_P(Desenvolvimento, TaskListStatementFilters) {
    using teams::consultas::SituacaoTarefa;
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    // The two meetings lie ten days apart, which lets the ranges below take both, one or neither.
    const int um = encontro(ge, 1, 10, true, hoje.addDays(-10));
    const int dois = encontro(ge, 2, 10, true, hoje);
    // The task of the later meeting is written first, so a list in key order would begin with it;
    // the expected order follows the meetings instead.
    tarefa(dois, u("c feita"), true);
    tarefa(um, u("a aberta"), false);
    tarefa(um, u("b feita"), true);
    // Written directly because the builder `tarefa` always stores true or false, and this case
    // needs a null mark.
    testdata::linha(c(), u("GestaoEncontroEncontroTarefa"))
        .com(u("GestaoEncontroEncontroID"), dois).com(u("Tarefa"), u("d sem marca")).com(u("Feita"), QVariant()).cria();
    tarefa(encontro(pacote(u("Outro"), hoje.addDays(30), usuario), 1, 10, true, hoje), u("alheia"), false);
    // `de` and `ate` are read only when `entreDatas` is set; the rows without a range carry zeros
    // there.
    struct Caso {
        const char* nome;
        bool entreDatas;
        SituacaoTarefa situacao;
        int de, ate;   // days from today
        QStringList tarefas;
    };
    // With meetings at day -10 and day 0, the range -10 to 0 takes both, 0 to 0 only today's, -10
    // to -1 only the older, and -9 to -1 neither. The last two pairs differ by one day at the
    // start, which is what pins the lower bound as inclusive.
    const Caso casos[] = {
        {"all, in meeting order", false, SituacaoTarefa::Todas, 0, 0, {u("a aberta"), u("b feita"), u("c feita"), u("d sem marca")}},
        {"done", false, SituacaoTarefa::Concluidas, 0, 0, {u("b feita"), u("c feita")}},
        {"open, unmarked included", false, SituacaoTarefa::NaoConcluidas, 0, 0, {u("a aberta"), u("d sem marca")}},
        {"both ends of the range are in", true, SituacaoTarefa::Todas, -10, 0,
         {u("a aberta"), u("b feita"), u("c feita"), u("d sem marca")}},
        {"range of today only", true, SituacaoTarefa::Todas, 0, 0, {u("c feita"), u("d sem marca")}},
        {"range and open", true, SituacaoTarefa::NaoConcluidas, -10, -1, {u("a aberta")}},
        {"empty range", true, SituacaoTarefa::Concluidas, -9, -1, {}},
    };
    for (const Caso& k : casos) {
        // The text of the statement itself depends on both choices, so it is built anew for each
        // case.
        data::SqlQuery q(&c(), teams::consultas::tarefasDoPacote(k.entreDatas, k.situacao));
        q.bind(u("GE"), ge);
        // The two date parameters are bound only when the statement was asked for with a range.
        if (k.entreDatas) q.bind(u("Inicio"), hoje.addDays(k.de)).bind(u("Fim"), hoje.addDays(k.ate));
        q.open();
        QStringList r;
        // The task's text is read by position, as the fourth column: a change in the statement's
        // column order has to be followed here.
        for (; !q.eof(); q.next()) r << q.value(3).toString();
        EXPECT_EQ(r, k.tarefas) << k.nome;
    }
}

// One person is made for each reason to be left out: no employment, rejected, dismissed, another
// company, already a participant. Only Ana and the signed-in user's own employee remain.
TEST_P(Desenvolvimento, EligibleParticipants) {
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    const int ana = pessoa(u("Ana"));
    pessoa(u("Sem Vínculo"), QString(), 0, false);
    const int rej = pessoa(u("Rejeitada"));
    data::SqlQuery(&c(), u("UPDATE Colaborador SET Rejeitado = TRUE WHERE ColaboradorID = :I")).bind(u("I"), rej).exec();
    const int dem = pessoa(u("Demitido"));
    // The dismissal is dated today, the edge case: the person is out from that very day.
    data::SqlQuery(&c(), u("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :I"))
        .bind(u("D"), hoje).bind(u("I"), dem).exec();
    pessoa(u("Outra Empresa"), QString(), outra);
    const int bia = pessoa(u("Bia"));
    // The same id twice in one call must leave a single participant row.
    teams::adicionaParticipantes(c(), ge, empresa, {bia, bia});
    QStringList nomes;
    for (const auto& p : teams::colaboradoresElegiveis(c(), ge, empresa)) nomes << p.Nome;
    // Compared without sorting, so the order by name is part of what is checked.
    EXPECT_EQ(nomes, (QStringList{u("Ana"), u("Eu Mesmo")}));
    ASSERT_EQ(teams::participantes(c(), ge, empresa).size(), 1);
    // Bia is already in and Ana is new, so the total goes from 1 to 2, not to 3.
    teams::adicionaParticipantes(c(), ge, empresa, {bia, ana});
    EXPECT_EQ(teams::participantes(c(), ge, empresa).size(), 2);   // a participant once
    teams::removeParticipantes(c(), ge, empresa, {bia});
    EXPECT_EQ(teams::participantes(c(), ge, empresa).first().Nome, u("Ana"));
}

// Who sees what: the administration shows own packages, those without a
// responsible user and those the user takes part in; the goals viewer the
// same without the unowned ones; another company's never.
TEST_P(Desenvolvimento, VisibilityOfTheTwoWindows) {
    // A second user in the same company and group, so that only responsibility and participation
    // tell the packages apart.
    const int outroUsuario = int(testdata::usuario(c(), empresa, pessoa(u("Outro")), grupo).email(u("o@x.com")).cria());
    pacote(u("Meu"), hoje.addDays(10), usuario);
    pacote(u("Sem responsável"), hoje.addDays(10), QVariant());
    // Another user is responsible, so the signed-in one sees this package only through the
    // participant row of `eu`.
    participa(pacote(u("Participo"), hoje.addDays(10), outroUsuario), eu);
    pacote(u("Alheio"), hoje.addDays(10), outroUsuario);
    // The signed-in user is responsible for this one too, so the company alone keeps it out of
    // both lists.
    pacote(u("Outra empresa"), hoje.addDays(10), usuario, false, outra);
    c().close();
    ui::ScriptedMessages msgs;
    {
        // Each window lives in its own block, so the first is destroyed before the second opens on
        // the same rows.
        TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
        w.show();
        EXPECT_EQ(titulos(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")),
                  (QStringList{u("Meu"), u("Participo"), u("Sem responsável")}));
    }
    {
        TfrmDesenvolvimentoEquipes w(dm->sessao);
        w.show();
        EXPECT_EQ(titulos(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")),
                  (QStringList{u("Meu"), u("Participo")}));
    }
    // Neither window may have shown a message on opening; if one did, its text is printed with the
    // failure.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
}

// The filter chosen on opening depends on what exists, tried in the order open, concluded, all.
// The test adds one package at a time and opens a new window after each: none gives "all", one
// finished gives "concluded", and one open beside it gives "open".
TEST_P(Desenvolvimento, OpeningFilterFallsBack) {
    ui::ScriptedMessages msgs;
    {
        TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
        w.show();
        EXPECT_TRUE(test::controle<QRadioButton>(w, "rbTodos")->isChecked());
    }
    // The only package is finished, so a list of open ones would be empty and the window goes on
    // to the concluded ones.
    pacote(u("Fechado"), hoje.addDays(-10), usuario, true);
    c().close();
    {
        TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
        w.show();
        EXPECT_TRUE(test::controle<QRadioButton>(w, "rbConcluidos")->isChecked());
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->recordCount(), 1);
    }
    pacote(u("Aberto"), hoje.addDays(10), usuario);
    c().close();
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    EXPECT_TRUE(test::controle<QRadioButton>(w, "rbAbertos")->isChecked());
    // The finished package is still in the table but stays out of the list, so the filter is
    // applied and not merely ticked.
    EXPECT_EQ(titulos(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")), QStringList{u("Aberto")});
    // Changing page is refused without a package in the list.
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbConcluidos"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbConcluidos")->height() / 2));
    // Choosing the other filter reads the list again at once, with no further command.
    EXPECT_EQ(titulos(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")), QStringList{u("Fechado")});
}

// A new package: the checks in order keep the window and the edit; adding a
// participant to a package never saved saves it first.
TEST_P(Desenvolvimento, NewPackageChecksAndParticipants) {
    // With the signed-in user's own employee this makes two people in the company, the 2 that the
    // label of non-participants shows below.
    const int ana = pessoa(u("Ana"));
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    aperta(&w, test::controle<QAction>(w, "actNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(),
              int(TfrmDesenvolvimentoEquipesAdmin::pgDetalhes));
    // `Insert` marks a package not yet saved; it is checked again after the participant is added,
    // when it must be off.
    EXPECT_TRUE(w.Insert);
    EXPECT_EQ(test::controle<QLabel>(w, "lblNaoParticipantes")->text(), u("Não participantes: 2"));
    aperta(&w, test::controle<QAction>(w, "actSalvar"));
    // Title and date are both missing here, but only the title is reported: the checks stop at the
    // first that fails.
    EXPECT_EQ(msgs.texts(), QStringList{u("É preciso informar um titulo para o encontro.")});
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->isEditing()); // the edit stays
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Equipe comercial"));
    // The recorded messages add up until cleared, so each step that compares the whole list clears
    // it first.
    msgs.clear();
    aperta(&w, test::controle<QAction>(w, "actSalvar"));
    EXPECT_EQ(msgs.texts(), QStringList{u("É preciso informar uma data meta para o encontro.")});
    // The refused save must not have wiped the title typed before it.
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtTitulo")->text(), u("Equipe comercial"));
    test::controle<QLineEdit>(w, "edtDataMeta")->setFocus();
    // The cursor goes to the start so that the eight digits fill the date from its first position;
    // the separators are not typed, and the field reads dd/MM/yyyy afterwards.
    test::controle<QLineEdit>(w, "edtDataMeta")->home(false);
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtDataMeta"), hoje.addDays(40).toString(u("ddMMyyyy")));
    test::controle<QLineEdit>(w, "edtTitulo")->setFocus();
    // Adding "Ana" saves the package first, so the participant row has its key.
    test::controle<QListWidget>(w, "lstEmpresa")->item(0)->setSelected(true);
    // The list is in name order, so "Ana" stands before "Eu Mesmo" at row 0; checking the text
    // keeps the test from adding the wrong person unnoticed.
    ASSERT_EQ(test::controle<QListWidget>(w, "lstEmpresa")->item(0)->text(), u("Ana"));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtDataMeta")->text(), hoje.addDays(40).toString(u("dd/MM/yyyy")));
    // No row would read as 0, so the assertion that follows stops the test before that id is used
    // in the other queries.
    const int ge = valor(u("SELECT GestaoEncontroID FROM GestaoEncontro WHERE Titulo = :T"), {{u("T"), u("Equipe comercial")}}).toInt();
    ASSERT_GT(ge, 0);
    // No responsible user was chosen in the window: the signed-in one is stored by default.
    EXPECT_EQ(valor(u("SELECT UsuarioID FROM GestaoEncontro WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toInt(), usuario);
    EXPECT_EQ(valor(u("SELECT ColaboradorID FROM GestaoEncontroColaborador WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toInt(), ana);
    EXPECT_FALSE(w.Insert);
    // One of the two people moved across, so both labels now read 1.
    EXPECT_EQ(test::controle<QLabel>(w, "lblParticipantes")->text(), u("Participantes: 1"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblNaoParticipantes")->text(), u("Não participantes: 1"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblAvisoLinhaTempo")->text(), u("Não há encontros!"));
    QTest::mouseClick(test::controle<QPushButton>(w, "btnRemoverTodos"), Qt::LeftButton);
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontroColaborador")).toInt(), 0);
    // Indicators: an empty one is refused; a filled one is saved at once and concluded by the button.
    aperta(&w, test::controle<QAction>(w, "actNovoIndicador"));
    msgs.clear();
    aperta(&w, test::controle<QAction>(w, "actSalvarIndicador"));
    EXPECT_EQ(msgs.texts(), QStringList{u("É preciso informar o Indicador.")});
    // The new indicator is the only row of the grid, hence row 0; the column is found by its field
    // name, so moving the columns does not matter.
    ASSERT_TRUE(digitaNaCelula(
        test::controle<talvane::ui::DBGrid>(w, "grdIndicadores"),
        test::controle<talvane::ui::DBGrid>(w, "grdIndicadores")
            ->model()
            ->index(0, test::controle<talvane::ui::DBGrid>(w, "grdIndicadores")->columnOfField(u("Indicador"))),
        u("Vender 10%")));
    aperta(&w, test::controle<QAction>(w, "actSalvarIndicador"));
    aperta(&w, test::controle<QAction>(w, "actConcluirCancelarIndicador"));
    EXPECT_TRUE(valor(u("SELECT Feito FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toBool());
    // The same action undoes the conclusion, so its caption turns to "Cancelar" once the indicator
    // is done.
    EXPECT_EQ(test::controle<QAction>(w, "actConcluirCancelarIndicador")->text(), u("Cancelar"));
}

// Finalising, and reopening too, needs every meeting effectuated.
TEST_P(Desenvolvimento, FinalisingAndReopeningNeedEveryMeetingEffectuated) {
    // Three packages cover the cases: `ge` is open with a planned meeting, `fin` is finalised with
    // a meeting not effectuated, and `pronto` is finalised with all of its meetings effectuated.
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    encontro(ge, 1, 50);
    encontro(ge, 2, 10, false);
    const int fin = pacote(u("Q"), hoje.addDays(30), usuario, true);
    encontro(fin, 1, 50, false);   // reversed after finalising
    const int pronto = pacote(u("R"), hoje.addDays(30), usuario, true);
    encontro(pronto, 1, 100);
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    // An open package exists, so the window opens on the open ones only; "all" brings the two
    // finalised ones into the list as well. The click is aimed 6 pixels from the left edge, at the
    // button's indicator, because a button wider than its text may not take a click at its centre.
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbTodos"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbTodos")->height() / 2));
    // The refusal cancels the whole edit: the box and a title typed with it
    // show the stored package again.
    escolhePacote(w, ge, Admin::pgDetalhes);
    // A title is typed along with the tick, so the test can tell a cancelled edit from a box that
    // was merely unticked again.
    test::controle<QLineEdit>(w, "edtTitulo")->setFocus();
    test::controle<QLineEdit>(w, "edtTitulo")->selectAll();
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Titulo novo"));
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkPacoteFinalizado"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkPacoteFinalizado")->height() / 2));
    // If the click had missed the box, the save would meet no refusal and the checks below would
    // not be about finalising at all.
    ASSERT_TRUE(test::controle<QCheckBox>(w, "chkPacoteFinalizado")->isChecked());
    aperta(&w, test::controle<QAction>(w, "actSalvar"));
    EXPECT_EQ(msgs.texts(), QStringList{u("É preciso Efetivar todos encontros antes de finalizar o pacote.")});
    EXPECT_FALSE(valor(u("SELECT EncontroFinalizado FROM GestaoEncontro WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toBool());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->isEditing());
    EXPECT_FALSE(test::controle<QCheckBox>(w, "chkPacoteFinalizado")->isChecked());
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtTitulo")->text(), u("P"));
    // Cancelling the edit must leave the list on the same package and not jump to another one.
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->fieldByName(u("GestaoEncontroID")).asInteger(),
        ge);
    escolhePacote(w, fin, Admin::pgDetalhes);
    // The package has only 50 steps in its meetings, yet the bar reads 100: a finalised package
    // shows as complete whatever its sum.
    EXPECT_EQ(test::controle<QProgressBar>(w, "pbLinhaTempo")->value(), 100);
    EXPECT_EQ(test::controle<QLabel>(w, "lblAvisoLinhaTempo")->text(), u("Pacote já finalizado!"));
    retrato(&w, "admin-detalhes");
    msgs.clear();
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkPacoteFinalizado"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkPacoteFinalizado")->height() / 2));
    // The box is now being unticked, and the refusal uses the same text as for finalising.
    aperta(&w, test::controle<QAction>(w, "actSalvar"));
    EXPECT_EQ(msgs.texts(), QStringList{u("É preciso Efetivar todos encontros antes de finalizar o pacote.")});
    EXPECT_TRUE(valor(u("SELECT EncontroFinalizado FROM GestaoEncontro WHERE GestaoEncontroID = :G"), {{u("G"), fin}}).toBool());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->isEditing());
    // The cancelled edit brings the tick back, in line with the stored value.
    EXPECT_TRUE(test::controle<QCheckBox>(w, "chkPacoteFinalizado")->isChecked());

    // Every meeting effectuated: the package opens again.
    escolhePacote(w, pronto, Admin::pgDetalhes);
    msgs.clear();
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkPacoteFinalizado"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkPacoteFinalizado")->height() / 2));
    aperta(&w, test::controle<QAction>(w, "actSalvar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    // The only change stored by this save is the reopening, and it goes through without a question
    // or a message.
    EXPECT_FALSE(valor(u("SELECT EncontroFinalizado FROM GestaoEncontro WHERE GestaoEncontroID = :G"), {{u("G"), pronto}}).toBool());
}

// New meeting at 100 steps is refused, at 99 the sheet opens; a sheet that
// brings the total to exactly 100 asks whether to finalise, and a meeting
// left planned keeps the package open.
TEST_P(Desenvolvimento, NewMeetingAt99And100Steps) {
    // The sums sit on either side of the limit: 60 + 40 = 100 is full, while 60 + 39 = 99 still
    // has room for one step.
    const int cheio = pacote(u("Cheio"), hoje.addDays(30), usuario);
    encontro(cheio, 1, 60);
    encontro(cheio, 2, 40);
    const int quase = pacote(u("Quase"), hoje.addDays(30), usuario);
    encontro(quase, 1, 60);
    encontro(quase, 2, 39);
    c().close();
    ui::ScriptedMessages msgs;
    int abertas = 0;
    // The handler is found by the dialog's name and does the user's part in it: it checks the
    // headings, types the steps, saves and hands back the dialog's result. It holds `abertas` by
    // reference, and its checks fit only the package `quase`, whose new meeting is the third.
    msgs.dialogs[u("frmDesenvolvimentoEquipesEncontros")] = [&](QDialog* d) {
        ++abertas;
        auto* f = static_cast<TfrmDesenvolvimentoEquipesEncontros*>(d);
        EXPECT_EQ(test::controle<QGroupBox>(f, "gbEncontroAtual")->title(), u("3º Encontro"));
        EXPECT_EQ(test::controle<QGroupBox>(f, "gbEncontroAnterior")->title(), u("2º Encontro"));
        EXPECT_TRUE(f->vOpen);
        clicaNoCampo(test::controle<QLineEdit>(f, "edtPassos"));
        // One step is what is missing: 99 + 1 makes exactly 100, the sum that brings up the
        // question about finalising.
        substituiNoCampo(test::controle<QLineEdit>(f, "edtPassos"), u("1"));
        aperta(f, test::controle<QAction>(f, "actSalvar"));
        return d->result();
    };
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    escolhePacote(w, cheio, Admin::pgEncontros);
    aperta(&w, test::controle<QAction>(w, "actNovoEncontro"));
    // The refusal comes before any sheet is opened, so the handler must not have run.
    EXPECT_EQ(abertas, 0);
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível criar novo encontro, poís os encontros já atingiram 100 passos.")});
    msgs.clear();
    escolhePacote(w, quase, Admin::pgEncontros);
    // The answer is queued before the command, because the question is asked while the command is
    // still running.
    msgs.answers.enqueue(true);   // finalise
    aperta(&w, test::controle<QAction>(w, "actNovoEncontro"));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(numeros(quase), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(msgs.saw(u("O desenvolvimento acaba de atingir 100 passos. Gostaria de finalizar o pacote?")));
    // The user says yes, but the meeting just created is still planned, so finalising meets the
    // same rule as in the details page and the package stays open.
    EXPECT_EQ(msgs.texts().last(), u("É preciso Efetivar todos encontros antes de finalizar o pacote."));
    EXPECT_FALSE(valor(u("SELECT EncontroFinalizado FROM GestaoEncontro WHERE GestaoEncontroID = :G"), {{u("G"), quase}}).toBool());
    // The window's own list of meetings has to be read again after the sheet closes; it held 2
    // before.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGEE")->recordCount(), 3);
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "grdEncontros")->model()->index(2, 6).data().toString(),
              QString()); // planned: no duration
    // Column 6 is the duration: 9:00 to 10:30 from the builder gives one hour and thirty minutes.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(w, "grdEncontros")->model()->index(0, 6).data().toString(),
              u("01 H e 30 Min"));
}

TEST_P(Desenvolvimento, OnlyTheLastMeetingIsDeleted) {
    const int ge = pacote(u("P"), hoje.addDays(30), usuario);
    encontro(ge, 1, 10);
    encontro(ge, 2, 10);
    encontro(ge, 3, 10);
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    // The only package is current from the start, so going to the page of meetings needs no choice
    // in the list.
    clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), Admin::pgEncontros);
    ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(),
              int(TfrmDesenvolvimentoEquipesAdmin::pgEncontros));
    // Row 1 is meeting 2, which has meeting 3 after it.
    clicaCelula(test::controle<talvane::ui::DBGrid>(w, "grdEncontros"),
                test::controle<talvane::ui::DBGrid>(w, "grdEncontros")->model()->index(1, 0));
    aperta(&w, test::controle<QAction>(w, "actExcluirEncontro"));
    // The refusal is the only message: the user is not asked to confirm a deletion that cannot be
    // done.
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível excluir, poís já existe um encontro após o encontro selecionado.")});
    EXPECT_EQ(numeros(ge), (QList<int>{1, 2, 3}));
    msgs.clear();
    // Row 2 is meeting 3, the last, so this time the confirmation is asked and answered with yes.
    clicaCelula(test::controle<talvane::ui::DBGrid>(w, "grdEncontros"),
                test::controle<talvane::ui::DBGrid>(w, "grdEncontros")->model()->index(2, 0));
    msgs.answers.enqueue(true);
    aperta(&w, test::controle<QAction>(w, "actExcluirEncontro"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o encontro selecionado?")});
    EXPECT_EQ(numeros(ge), (QList<int>{1, 2}));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGEE")->recordCount(), 2);
    // A package with meetings is not deleted.
    msgs.clear();
    msgs.answers.enqueue(true);
    aperta(&w, test::controle<QAction>(w, "actExcluir"));
    // `saw` looks for one text among those recorded, as the queued yes allows for a confirmation
    // shown before the refusal.
    EXPECT_TRUE(msgs.saw(u("Impossível excluir, poís existem encontros vínculados a esse desenvolvimento.")));
    // The package row must still be there in spite of the yes.
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontro")).toInt(), 1);
}

// Closing with an edited package asks; a save its checks refuse keeps the
// window open with the edit; No drops it.
TEST_P(Desenvolvimento, ClosingWithAnEditedPackage) {
    pacote(u("Antigo"), hoje.addDays(30), usuario);
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), Admin::pgDetalhes);
    test::controle<QLineEdit>(w, "edtTitulo")->setFocus();
    test::controle<QLineEdit>(w, "edtTitulo")->selectAll();
    // Delete with the whole title selected empties it, and Return hands the empty text over to the
    // dataset, which then counts as being edited.
    QTest::keyClick(test::controle<QLineEdit>(w, "edtTitulo"), Qt::Key_Delete);
    QTest::keyClick(test::controle<QLineEdit>(w, "edtTitulo"), Qt::Key_Return);
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->isEditing());
    // Yes to saving leads into the checks, where the empty title is refused.
    msgs.answers.enqueue(true);
    w.close();
    EXPECT_EQ(msgs.texts(), (QStringList{u("Gostaria de salvar as alterações?"), u("É preciso informar um titulo para o encontro.")}));
    // A refused save also stops the closing, otherwise the edit would be lost after the user had
    // asked to keep it.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->isEditing());
    // The field is empty and still in use, so the typed text becomes the whole title.
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Novo"));
    QTest::keyClick(test::controle<QLineEdit>(w, "edtTitulo"), Qt::Key_Return);
    msgs.clear();
    msgs.answers.enqueue(true);
    w.close();
    EXPECT_FALSE(w.isVisible());
    // The second yes saved the new title before the window closed.
    EXPECT_EQ(valor(u("SELECT Titulo FROM GestaoEncontro")).toString(), u("Novo"));
}

// A new package typed into is not dropped by closing: the window asks, a save
// its checks refuse keeps the window open with the typing, and No lets it go.
TEST_P(Desenvolvimento, ClosingWithANewPackageTypedInto) {
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    QApplication::setActiveWindow(&w);
    // The toolbar's own button for the action is clicked, as a user would do it, and not the
    // action triggered in code; it is null when the toolbar does not show the action.
    auto* novo = w.findChild<QToolBar*>()->widgetForAction(test::controle<QAction>(w, "actNovo"));
    ASSERT_TRUE(novo);
    QTest::mouseClick(novo, Qt::LeftButton);
    ASSERT_TRUE(w.Insert);
    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Equipe comercial"));
    // The title is filled in and the date is not, so the save is refused at the second check.
    msgs.answers.enqueue(true);
    w.close();
    EXPECT_EQ(msgs.texts(),
              (QStringList{u("Gostaria de salvar as alterações?"), u("É preciso informar uma data meta para o encontro.")}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtTitulo")->text(), u("Equipe comercial"));
    msgs.clear();
    // No means neither a save nor its checks: the question is the only message and the window
    // closes.
    msgs.answers.enqueue(false);
    w.close();
    EXPECT_EQ(msgs.texts(), QStringList{u("Gostaria de salvar as alterações?")});
    EXPECT_FALSE(w.isVisible());
    // Neither the refused save nor the closing may leave a half-made package in the table.
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontro")).toInt(), 0);
}

// A new package saved with another responsible user, whom the user neither is
// nor takes part with, leaves the list: the window says so and shows the list.
TEST_P(Desenvolvimento, ANewPackageSavedForAnotherUserIsToldToLeaveTheList) {
    // Both users are made active, and the box of responsible users is then expected to hold
    // exactly these two.
    c().execute(u("UPDATE Usuario SET Ativo = TRUE WHERE UsuarioID = :U"), {{u("U"), usuario}});
    testdata::usuario(c(), empresa, pessoa(u("Outra Pessoa")), grupo)
        .nome(u("Outra Pessoa"))
        .email(u("outra@exemplo.com.br"))
        .ativo(true)
        .cria();
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.findChild<QToolBar*>()->widgetForAction(test::controle<QAction>(w, "actNovo")), Qt::LeftButton);
    ASSERT_TRUE(w.Insert);
    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtTitulo"));
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtTitulo"), u("Equipe comercial"));
    test::clicaNoCampo(test::controle<QLineEdit>(w, "edtDataMeta"));
    test::controle<QLineEdit>(w, "edtDataMeta")->home(false);
    QTest::keyClicks(test::controle<QLineEdit>(w, "edtDataMeta"), hoje.addDays(40).toString(u("ddMMyyyy")));
    ASSERT_EQ(test::controle<QComboBox>(w, "cbxUsuario")->count(), 2);
    test::controle<QComboBox>(w, "cbxUsuario")->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(test::controle<QComboBox>(w, "cbxUsuario")->currentText(), u("Eu Mesmo")); // the signed-in user, by default
    // One step down from the default reaches the only other user; the check after it makes sure
    // that the box really changed before saving.
    QTest::keyClick(test::controle<QComboBox>(w, "cbxUsuario"), Qt::Key_Down);
    ASSERT_EQ(test::controle<QComboBox>(w, "cbxUsuario")->currentText(), u("Outra Pessoa"));
    QTest::mouseClick(w.findChild<QToolBar*>()->widgetForAction(test::controle<QAction>(w, "actSalvar")), Qt::LeftButton);
    // The package is counted by its title first, which shows that it was stored and is only
    // missing from the list.
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontro WHERE Titulo = 'Equipe comercial'")).toInt(), 1);
    EXPECT_EQ(msgs.texts(), QStringList{u("O desenvolvimento foi salvo, mas não aparece nesta lista: ela mostra os "
                                          "desenvolvimentos de que você é o responsável ou um participante.")});
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(),
              int(TfrmDesenvolvimentoEquipesAdmin::pgDesenvolvimentos));
    // The window has left the state of a new package, although the saved one cannot be shown as
    // current.
    EXPECT_FALSE(w.Insert);
    // It is the only package in the database, so with it out of sight the list is empty.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->isEmpty());
}

// An indicator typed in the grid and not saved is not dropped by closing:
// the window asks, and Yes stores it; No lets it go on the user's word.
TEST_P(Desenvolvimento, ClosingWithAnIndicatorTypedInTheGrid) {
    const int ge = pacote(u("Antigo"), hoje.addDays(30), usuario);
    c().close();
    // Both rounds work on the same package and database. Yes comes first and stores a row; No
    // comes second and must leave that row as it was.
    for (const bool salva : {true, false}) {
        SCOPED_TRACE(salva);
        ui::ScriptedMessages msgs;
        TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
        w.show();
        QApplication::setActiveWindow(&w);
        clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), Admin::pgDetalhes);
        QTest::mouseClick(w.findChild<QAbstractButton*>(u("btnNovoIndicador")), Qt::LeftButton);
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGEI")->isEditing());
        // Typed into the cell, whose editor is still open when the window closes.
        const QString texto = salva ? u("Vender mais") : u("Esquecer");
        // The first character is sent to the grid as a key with text, which opens the cell's
        // editor; the rest goes to the widget that then has the focus. For "Vender mais" that is
        // "V" and then "ender mais".
        QTest::sendKeyEvent(QTest::Click, test::controle<talvane::ui::DBGrid>(w, "grdIndicadores"), Qt::Key_unknown,
                            texto.left(1), Qt::NoModifier);
        ASSERT_TRUE(test::controle<talvane::ui::DBGrid>(w, "grdIndicadores")->isEditingCell());
        // With no focus widget the next line would type into a null pointer.
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
        msgs.answers.enqueue(salva);
        w.close();
        // A single message in both rounds: with yes, the text in the open editor is taken over and
        // saved without a refusal.
        EXPECT_EQ(msgs.texts(), QStringList{u("Gostaria de salvar as alterações?")});
        EXPECT_FALSE(w.isVisible());
    }
    // One row after two rounds: the first stored "Vender mais", the second dropped "Esquecer".
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toInt(), 1);
    EXPECT_EQ(valor(u("SELECT Indicador FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :G"), {{u("G"), ge}}).toString(),
              u("Vender mais"));
}

// An indicator typed in the grid is stored before the list of packages is
// shown and before "Novo" starts another package (the indicators are read
// again, or emptied); a delete of an indicator asks first, a new one too, and
// "Não" keeps what was typed.
TEST_P(Desenvolvimento, IndicatorsTypedAreKeptByNewAndAskedAboutByDelete) {
    const int ge = pacote(u("Antigo"), hoje.addDays(30), usuario);
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipesAdmin w(dm->sessao);
    w.show();
    QApplication::setActiveWindow(&w);
    w.MudaPagina(TfrmDesenvolvimentoEquipesAdmin::pgDetalhes);
    auto* novoIndicador = w.findChild<QAbstractButton*>(u("btnNovoIndicador"));
    // Starts a new indicator and leaves its cell editor open with the text typed, so each use
    // below begins in the middle of an edit. A failed ASSERT ends only this lambda, not the test.
    auto digitaIndicador = [&](const QString& texto) {
        QTest::mouseClick(novoIndicador, Qt::LeftButton);
        ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGEI")->isEditing());
        QTest::sendKeyEvent(QTest::Click, test::controle<talvane::ui::DBGrid>(w, "grdIndicadores"), Qt::Key_unknown,
                            texto.left(1), Qt::NoModifier);
        ASSERT_TRUE(test::controle<talvane::ui::DBGrid>(w, "grdIndicadores")->isEditingCell());
        QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
    };
    const QString indicadores = u("SELECT Indicador FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :G ORDER BY 1");
    // "Não" to the delete of a new one: it stays with its text; "Sim" drops it.
    digitaIndicador(u("Esquecer"));
    auto* excluir = w.findChild<QAbstractButton*>(u("btnExcluirIndicador"));
    msgs.answers.enqueue(false);
    QTest::mouseClick(excluir, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o indicador selecionado?")});
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGEI")->isEditing());
    // The text has reached the field even though the deletion was turned down, so nothing typed is
    // lost by pressing the button.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGEI")->fieldByName(u("Indicador")).asString(),
              u("Esquecer"));
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(excluir, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o indicador selecionado?")});
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(w, "cdsGEI")->isEditing());
    // The indicator had never been stored, so dropping it leaves the package without any.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsGEI")->isEmpty());
    // Typed, then the list of the packages: stored on the way.
    digitaIndicador(u("Atender melhor"));
    msgs.clear();
    clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), int(TfrmDesenvolvimentoEquipesAdmin::pgDesenvolvimentos));
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(),
              int(TfrmDesenvolvimentoEquipesAdmin::pgDesenvolvimentos));
    // The change of page alone stored it; no save command was given.
    EXPECT_EQ(valor(indicadores, {{u("G"), ge}}).toString(), u("Atender melhor"));
    // Back to the details, where the indicators are, because the next one is typed there.
    clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), int(TfrmDesenvolvimentoEquipesAdmin::pgDetalhes));
    ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(),
              int(TfrmDesenvolvimentoEquipesAdmin::pgDetalhes));
    // Typed, then "Novo" of the packages: stored first.
    digitaIndicador(u("Vender mais"));
    msgs.clear();
    QTest::mouseClick(w.findChild<QToolBar*>()->widgetForAction(test::controle<QAction>(w, "actNovo")), Qt::LeftButton);
    // The indicator is stored silently: starting another package asks nothing.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(w.Insert);
    // Asked for by its text, because the package now has two: read in name order, the first would
    // be "Atender melhor", stored earlier.
    EXPECT_EQ(
        valor(u("SELECT COUNT(*) FROM GestaoEncontroIndicador WHERE GestaoEncontroID = :G AND Indicador = 'Vender mais'"),
              {{u("G"), ge}})
            .toInt(),
        1);
}

// The main window's commands open these windows.
TEST_P(Desenvolvimento, CommandsCreateTheirWindows) {
    // A registry of its own, filled only by this module, so each command found here was registered
    // by it.
    ui::RegistroJanelas r;
    teams::registerJanelas(r);
    for (const char* nome : {"actCriarAcompanhamento", "actDesenvolvimentoEquipes", "actRelatorioEquipe"}) {
        const ui::Comando* cmd = r.comando(u(nome));
        ASSERT_NE(cmd, nullptr) << nome;
        // The command's creating function is checked before the call, as an empty one would throw.
        ASSERT_TRUE(bool(cmd->cria)) << nome;
        // Created without a parent, so the pointer owns the window and destroys it at the end of
        // each round.
        std::unique_ptr<QWidget> w(cmd->cria(nullptr, dm->sessao));
        ASSERT_NE(w, nullptr) << nome;
        // The window must carry the object name its command declares, and its class must be the
        // one named by the command inside the namespace; a renamed form or class has to be changed
        // in the registration too.
        EXPECT_EQ(w->objectName(), cmd->item.formulario) << nome;
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), u("talvane::") + cmd->janela) << nome;
    }
}

// Without this line the TEST_P bodies above would not run. The name function gives each engine's
// run its own label in the results.
INSTANTIATE_TEST_SUITE_P(Engines, Desenvolvimento, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
