// The goals viewer (package texts, task filters, printed task list) and the
// two reports (meeting report through its picker, teams report through its
// selection window), read from the recorded pages.

#include "desenvolvimento_fixture.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/ui/dbgrid.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipes.h"
#include "teams/equipes/ufrmRelatorioEquipe.h"
#include "teams/desenvolvimento/ufrmRelatorioGestaoEncontro.h"
#include "teams/desenvolvimento/ufrmRelatorioGestaoEncontroSelEncontro.h"
#include "teclado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

using namespace talvane;
using namespace talvane::test;

namespace {

// Writes packages, meetings, tasks, people and teams to the database, then opens the real windows,
// clicks through them and reads back their datasets, labels, messages and recorded report pages.
// Each window test seeds its rows and closes the connection before it creates the window, and puts
// a ScriptedMessages in place first so that message boxes can be checked. The days-left test is
// the exception: it calls the report's reading and drawing functions directly with a chosen time.
// Every test runs once per database engine.
class Relatorios : public DesenvolvimentoTest {
protected:
    static QString textos(const report::Document& d) { return d.allText(); }
};

// Where a view draws the tick box of a cell: the rectangle the user clicks.
struct CaixaDaCelula : QStyledItemDelegate {
    // Asks the style for the box's place instead of assuming an offset, so the click follows
    // whatever style is in use. The struct derives from the delegate because initStyleOption is
    // protected there.
    QRect retangulo(QAbstractItemView* v, const QModelIndex& i) const {
        QStyleOptionViewItem o;
        o.initFrom(v->viewport());
        o.rect = v->visualRect(i);
        o.widget = v;
        // Must come before the style is asked: it copies the item's check state into the option,
        // and without that the style leaves no room for a box.
        initStyleOption(&o, i);
        return v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, v);
    }
};

TEST_P(Relatorios, GoalsViewerTextsFiltersAndTaskList) {
    // One package for each wording: past its date, finished though past its date, due today, and
    // due later. Only the first gets meetings, and its id is kept to find its row later.
    const int ge = pacote(u("Vencido"), hoje.addDays(-3), usuario);
    pacote(u("Concluído"), hoje.addDays(-3), usuario, true);
    pacote(u("Hoje"), hoje, usuario);
    pacote(u("Futuro"), hoje.addDays(12), usuario);
    // The two meetings give 30 + 25 = 55 steps, the value expected in the list and on the progress
    // bar.
    const int um = encontro(ge, 1, 30, true, hoje.addDays(-20));
    const int dois = encontro(ge, 2, 25, true, hoje.addDays(-5));
    tarefa(um, u("antiga feita"), true);
    tarefa(um, u("antiga aberta"), false);
    tarefa(dois, u("recente aberta"), false);
    licao(dois, u("ouvir mais"));
    participa(ge, eu);
    c().close();
    ui::ScriptedMessages msgs;
    TfrmDesenvolvimentoEquipes w(dm->sessao);
    w.show();
    // The click lands 6 pixels from the left edge, on the indicator, because a radio button or
    // check box wider than its contents can ignore a click at its centre.
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbTodos"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbTodos")->height() / 2));
    retrato(&w, "metas-lista");
    // Keyed by title, so the checks do not depend on the order of the rows.
    QMap<QString, QString> situacao, concluido;
    for (test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->first();
         !test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->eof();
         test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->next()) {
        situacao[test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->fieldByName(u("Titulo")).asString()] =
            test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")
                ->fieldByName(u("calcDiasRestam"))
                .asString();
        concluido[test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")
                      ->fieldByName(u("Titulo"))
                      .asString()] = test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")
                                         ->fieldByName(u("calcPorcentagem"))
                                         .asString();
    }
    EXPECT_EQ(situacao[u("Vencido")], u("Venceu a 3 Dia(s)"));
    EXPECT_EQ(situacao[u("Concluído")], u("Já concluído"));
    // Today's midnight is less than 24 hours back at any hour, so the whole-period count is 0.
    EXPECT_EQ(situacao[u("Hoje")], u("Vence Hoje"));
    // Whole 24-hour periods from now to the start of the target day: 11 and some hours.
    EXPECT_EQ(situacao[u("Futuro")], u("Irá vencer em 11 Dia(s)"));
    EXPECT_EQ(concluido[u("Vencido")], u("55 %"));
    // A package without meetings shows 0 %, not an empty text.
    EXPECT_EQ(concluido[u("Futuro")], u("0 %"));

    {
        const int f =
            test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->fieldByName(u("GestaoEncontroID")).index();
        // The row is searched by id because the order of the list is not taken for granted. The
        // row number found in the dataset is then used as the row of the grid's model.
        int linha = 0;
        while (linha < test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->recordCount() &&
               test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->valueAt(linha, f).toInt() != ge)
            ++linha;
        // Ends the test if the package is not listed, so that the double click never aims at a row
        // past the end.
        ASSERT_LT(linha, test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->recordCount());
        test::duploClique(test::controle<talvane::ui::DBGrid>(w, "grdPacotes"),
                          test::controle<talvane::ui::DBGrid>(w, "grdPacotes")->model()->index(linha, 0));
    }
    // The double click must have moved to the details tab; the values below are read from the
    // package it opened.
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(), 1);
    EXPECT_EQ(test::controle<QLabel>(w, "lblTotalEncontros")->text(), u("2"));
    EXPECT_EQ(test::controle<QLabel>(w, "lblAvisoLinhaTempo")->text(), u("Ultrapassou a Data Meta!"));
    EXPECT_EQ(test::controle<QProgressBar>(w, "pbPassos")->value(), 55);
    retrato(&w, "metas-detalhes");
    clicaAba(test::controle<QTabWidget>(w, "pgcPrincipal"), 2);
    // Walks the dataset afresh at each call, so each result reflects the filters set just before
    // it.
    auto tarefas = [&] {
        QStringList r;
        for (test::controle<talvane::data::ClientDataSet>(w, "cdsGEET")->first();
             !test::controle<talvane::data::ClientDataSet>(w, "cdsGEET")->eof();
             test::controle<talvane::data::ClientDataSet>(w, "cdsGEET")->next())
            r << test::controle<talvane::data::ClientDataSet>(w, "cdsGEET")->fieldByName(u("Tarefa")).asString();
        return r;
    };
    // With no filter on, the tasks of both meetings are listed, the older meeting's first. The
    // date pickers stay disabled until the date filter is ticked.
    EXPECT_EQ(tarefas(), (QStringList{u("antiga feita"), u("antiga aberta"), u("recente aberta")}));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGEEL")->recordCount(), 1);
    EXPECT_FALSE(test::controle<QDateEdit>(w, "dtpInicio")->isEnabled());
    // Both pickers on the meeting's day keep its tasks.
    const auto digitaDia = [](QDateEdit* campo, const QDate& d) {
        test::digitaData(campo, d.toString(u("ddMMyyyy")));
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkFiltrarData"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkFiltrarData")->height() / 2));
    EXPECT_TRUE(test::controle<QDateEdit>(w, "dtpInicio")->isEnabled());
    digitaDia(test::controle<QDateEdit>(w, "dtpInicio"), hoje.addDays(-5));
    digitaDia(test::controle<QDateEdit>(w, "dtpFim"), hoje.addDays(-5));
    // Start and end are both inclusive: with both on the day of the second meeting its task stays,
    // while the one from 20 days back drops out.
    EXPECT_EQ(tarefas(), QStringList{u("recente aberta")});
    // The date filter is switched off again so that the finished-tasks filter is tested alone.
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkFiltrarData"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkFiltrarData")->height() / 2));
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbTarefasConcluidas"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbTarefasConcluidas")->height() / 2));
    EXPECT_EQ(tarefas(), QStringList{u("antiga feita")});
    // The printed list holds the tasks as shown, dated by their meeting.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnImprimirTarefas"), Qt::LeftButton);
    const QString doc = textos(w.documento());
    EXPECT_TRUE(doc.contains(u("Tarefas")));
    EXPECT_TRUE(doc.contains(u("Vencido")));
    // The date printed is that of the task's meeting, 20 days back, not today's.
    EXPECT_TRUE(doc.contains(hoje.addDays(-20).toString(u("dd/MM/yyyy")) + u(" - antiga feita")));
    // Both open tasks have this word in their text, so one check rules out the two of them.
    EXPECT_FALSE(doc.contains(u("aberta")));
    QTest::mouseClick(test::controle<QRadioButton>(w, "rbTarefasNaoConcluidas"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QRadioButton>(w, "rbTarefasNaoConcluidas")->height() / 2));
    EXPECT_EQ(tarefas(), (QStringList{u("antiga aberta"), u("recente aberta")}));
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkFiltrarData"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkFiltrarData")->height() / 2));
    // Yesterday to today contains neither meeting, as they were 20 and 5 days ago, so both filters
    // together leave nothing.
    digitaDia(test::controle<QDateEdit>(w, "dtpInicio"), hoje.addDays(-1));
    digitaDia(test::controle<QDateEdit>(w, "dtpFim"), hoje);
    EXPECT_TRUE(tarefas().isEmpty());
    // Cleared so that the comparison below sees only what the print button reports. An empty list
    // gives a message.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnImprimirTarefas"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Não há tarefas para imprimir.")});
}

TEST_P(Relatorios, MeetingReportThroughThePicker) {
    const int ge = pacote(u("Metas de vendas"), hoje.addDays(-2), usuario);
    const int um = encontro(ge, 1, 30, true, hoje.addDays(-30), u("Abertura "));
    const int dois = encontro(ge, 2, 20, true, hoje.addDays(-10), u("Meio "));
    encontro(ge, 3, 10, false, hoje.addDays(-1), u("Fim "));
    tarefa(um, u("Mapear clientes"), true);
    tarefa(dois, u("Visitar 5 lojas"), false);
    licao(dois, u("Chegar cedo"));
    c().close();
    ui::ScriptedMessages msgs;
    TfrmRelatorioGestaoEncontroSelEncontro sel(dm->sessao, nullptr, ge);
    sel.show();
    ASSERT_EQ(test::controle<QTableWidget>(sel, "grdEncontros")->rowCount(), 3);
    // All the meetings start ticked, so the loop below has to untick them to reach the empty
    // selection.
    EXPECT_EQ(sel.ContaEncontrosSelecionados(), 3);
    for (int i = 0; i < 3; ++i)
        test::marcaItem(test::controle<QTableWidget>(sel, "grdEncontros"),
                        test::controle<QTableWidget>(sel, "grdEncontros")->model()->index(i, 0), false);
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnGerar"), Qt::LeftButton);
    // With nothing ticked the picker explains why and stays open for another try.
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos 1 encontro.")});
    EXPECT_TRUE(sel.isVisible());
    // A double click ticks meeting 2 again; meeting 1 by its box.
    test::duploClique(test::controle<QTableWidget>(sel, "grdEncontros"),
                      test::controle<QTableWidget>(sel, "grdEncontros")->model()->index(1, 2));
    // marcaItem without its last argument ticks the box; the loop above passed false to untick it.
    test::marcaItem(test::controle<QTableWidget>(sel, "grdEncontros"),
                    test::controle<QTableWidget>(sel, "grdEncontros")->model()->index(0, 0));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(sel, "btnGerar"), Qt::LeftButton);
    // The picker hides itself once the report is made, and its document can still be read
    // afterwards. The messages are printed on failure to show what held it back.
    EXPECT_FALSE(sel.isVisible()) << msgs.texts().join(u(" | ")).toStdString();
    const QString t = sel.documento().allText();
    EXPECT_TRUE(t.contains(u("Metas e Indicadores de Performance")));
    EXPECT_TRUE(t.contains(u("Metas de vendas")));
    EXPECT_TRUE(t.contains(u("Venceu há 2 dia(s)")));
    // 30 + 20 + 10, so meeting 3 counts in the total although it was left out of the report.
    EXPECT_TRUE(t.contains(u("60")));   // total of the package, all meetings
    EXPECT_TRUE(t.contains(u("1 º Encontro")));
    EXPECT_TRUE(t.contains(u("2 º Encontro")));
    EXPECT_FALSE(t.contains(u("3 º Encontro")));
    // Meeting 2 was ticked first, yet the report follows the order of the meetings, not of the
    // clicks.
    EXPECT_LT(t.indexOf(u("1 º Encontro")), t.indexOf(u("2 º Encontro")));
    EXPECT_TRUE(t.contains(u("Mapear clientes")));
    EXPECT_TRUE(t.contains(u("Visitar 5 lojas")));
    EXPECT_TRUE(t.contains(u("Chegar cedo")));
    EXPECT_TRUE(t.contains(u("Detalhes do encontro 2")));
    // Task one is done and task two is not, so the first page needs at least a picture for each.
    EXPECT_EQ(sel.documento().pictureCount(0) >= 2, true);   // the done and not-done pictures
    // The missing logo was announced once; the report went on to "Opções".
    int caixas = 0;
    // Each comparison adds 1 when true, which counts the message boxes shown since the last clear.
    for (const auto& r : msgs.recorded) caixas += r.kind == u("show");
    EXPECT_EQ(caixas, 1);
    EXPECT_TRUE(msgs.saw(u("logotipo")));
}

// "Restam:" counts calendar days from the server's date, at any hour: a target
// of tomorrow is one day away in the afternoon too, today's is due today.
TEST_P(Relatorios, MeetingReportDaysLeftAreCalendarDays) {
    // A fixed day, passed on together with the hour, keeps the cases independent of the clock of
    // the machine running them.
    const QDate dia(2026, 3, 10);
    struct Caso {
        const char* hora;
        // Serves twice: as the offset of the target date from the fixed day and as the number of
        // days expected back.
        int meta;
        const char* restam;
    };
    const Caso casos[] = {
        {"08:00", 1, "1 dia(s)"},
        {"15:30", 1, "1 dia(s)"},
        {"23:59", 1, "1 dia(s)"},
        {"15:30", 0, "Vence Hoje!"},
        {"00:30", -1, "Venceu há 1 dia(s)"},
        {"15:30", 3, "3 dia(s)"},
    };
    for (const Caso& k : casos) {
        // The hour and the offset make each title distinct, as the packages of all the cases pile
        // up in the same database.
        const int ge = pacote(u("Meta %1 %2").arg(k.hora).arg(k.meta), dia.addDays(k.meta), usuario);
        const QDateTime agora(dia, QTime::fromString(u(k.hora), u("HH:mm")));
        const teams::PacoteRel p = teams::leRelatorioEncontros(c(), ge, {}, agora);
        // At 23:59 a target of tomorrow is one minute away and still counts 1. This differs from
        // diasRestantes, which counts whole 24-hour periods and gives 0 for tomorrow in the
        // afternoon.
        EXPECT_EQ(p.DiasRestam, k.meta) << k.hora << " " << k.meta;
        const QStringList pagina = teams::relatorioGestaoEncontro(p, QImage()).pageTexts(0);
        // contains on a string list matches whole entries, so "1 dia(s)" is not satisfied by
        // "Venceu há 1 dia(s)".
        EXPECT_TRUE(pagina.contains(u(k.restam))) << k.hora << " " << k.meta << ": " << pagina.join(u(" | ")).toStdString();
    }
}

TEST_P(Relatorios, TeamsReportSelectionAndTexts) {
    const int cargo = int(testdata::cargo(c(), empresa, testdata::familia(c(), empresa).cria()).nome(u("Analista")).cria());
    // Leads Zeta but is a member of no team, to check that a leader is not listed among those
    // without one.
    const int lider = pessoa(u("Líder Sem Equipe"));
    const int ana = pessoa(u("Ana"));
    // Only Ana gets a job title, so the report has both a title and "Sem Cargo" to print.
    data::SqlQuery(&c(), u("UPDATE Colaborador SET TituloID = :T WHERE ColaboradorID = :I")).bind(u("T"), cargo).bind(u("I"), ana).exec();
    const int bia = pessoa(u("Bia"));
    const int caio = pessoa(u("Caio"));
    pessoa(u("Davi Livre"));
    // Zeta is created before Alfa, so an order by name cannot be mistaken for the order of
    // creation.
    const int zeta = int(testdata::equipe(c(), empresa).nome(u("Zeta")).lider(lider).cria());
    const int alfa = int(testdata::equipe(c(), empresa).nome(u("Alfa")).cria());
    const int meio = int(testdata::equipe(c(), empresa).nome(u("Meio")).cria());
    // A team without members, which must not appear in the selection grid.
    testdata::equipe(c(), empresa).nome(u("Vazia")).cria();
    testdata::membro(c(), zeta, ana).cria();
    testdata::membro(c(), alfa, bia).cria();
    testdata::membro(c(), meio, caio).cria();
    c().close();
    ui::ScriptedMessages msgs;
    TfrmRelatorioEquipe w(dm->sessao);
    w.show();
    // The window starts short with the team panel hidden; the click on the check box opens the
    // panel and grows it to 420.
    EXPECT_EQ(w.height(), 125);
    EXPECT_FALSE(test::controle<QWidget>(w, "pnlEquipes")->isVisible());
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkTodasEquipes"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkTodasEquipes")->height() / 2));
    EXPECT_EQ(w.height(), 420);
    ASSERT_EQ(test::controle<QTableWidget>(w, "grdEquipes")->rowCount(), 3); // teams with members, by name
    EXPECT_EQ(test::controle<QTableWidget>(w, "grdEquipes")->item(0, 1)->text(), u("Alfa"));
    // No team starts ticked, so generating at once must ask for a selection.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar ao menos uma equipe.")});
    // Zeta and Alfa ticked: those two, in name order, then those without a team.
    test::clicaCelula(test::controle<QTableWidget>(w, "grdEquipes"),
                      test::controle<QTableWidget>(w, "grdEquipes")->model()->index(2, 1));
    // By name the rows are Alfa 0, Meio 1 and Zeta 2. Zeta is clicked first to show that the
    // report does not follow the order of the clicks.
    test::clicaCelula(test::controle<QTableWidget>(w, "grdEquipes"),
                      test::controle<QTableWidget>(w, "grdEquipes")->model()->index(0, 1));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    const report::Document& d = w.documento();
    const QString t = d.allText();
    EXPECT_TRUE(t.contains(u("Equipes")));
    EXPECT_TRUE(t.contains(u("Alfa")));
    EXPECT_TRUE(t.contains(u("Zeta")));
    EXPECT_FALSE(t.contains(u("Meio")));
    EXPECT_LT(t.indexOf(u("Alfa")), t.indexOf(u("Zeta")));
    EXPECT_TRUE(t.contains(u("Líder Sem Equipe")));     // as leader of Zeta
    EXPECT_TRUE(t.contains(u("Analista")));
    EXPECT_TRUE(t.contains(u("Colaborador Sem Equipe")));
    // Everything from this heading on is the part for people without a team. The check above
    // reports a missing heading, in which case indexOf gives -1 and the checks below mean nothing.
    const int semEquipe = int(t.indexOf(u("Colaborador Sem Equipe")));
    EXPECT_TRUE(t.mid(semEquipe).contains(u("Davi Livre")));
    EXPECT_TRUE(t.mid(semEquipe).contains(u("Eu Mesmo")));
    EXPECT_FALSE(t.mid(semEquipe).contains(u("Líder Sem Equipe")));   // a leader is not "without team"
    // Caio's team was not ticked, but he does have one, so he must not turn up here either.
    EXPECT_FALSE(t.mid(semEquipe).contains(u("Caio")));
    // "Sem Cargo" in red, a title in black.
    bool vermelho = false, preto = false;
    // All pages are searched because the texts may fall on any of them.
    for (int p = 0; p < d.pageCount(); ++p)
        for (const auto& it : d.page(p).items) {
            // fromRgba keeps the alpha value, so the text has to be fully opaque red to match.
            if (it.text == u("Sem Cargo") && QColor::fromRgba(it.color) == QColor(Qt::red)) vermelho = true;
            if (it.text == u("Analista") && QColor::fromRgba(it.color) == QColor(Qt::black)) preto = true;
        }
    EXPECT_TRUE(vermelho);
    EXPECT_TRUE(preto);
}

// A team is ticked by a click on its tick box as by a click on its name,
// and a second click on the box unticks it.
TEST_P(Relatorios, TeamsReportTickBoxTicksItsTeam) {
    // Each team gets one member named after it, so a member's name in the report shows that the
    // team was included.
    for (const char* nome : {"Alfa", "Beta", "Gama"})
        testdata::membro(c(), int(testdata::equipe(c(), empresa).nome(u(nome)).cria()), pessoa(u(nome) + u(" Membro"))).cria();
    c().close();
    ui::ScriptedMessages msgs;
    TfrmRelatorioEquipe w(dm->sessao);
    w.show();
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkTodasEquipes"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkTodasEquipes")->height() / 2));
    ASSERT_EQ(test::controle<QTableWidget>(w, "grdEquipes")->rowCount(), 3);
    QTableWidget* g = test::controle<QTableWidget>(w, "grdEquipes");
    // Gives the centre of the tick box in column 0. The check inside catches a cell without a box,
    // where the click would land on nothing useful.
    const auto caixa = [g](int linha) {
        const QRect r = CaixaDaCelula().retangulo(g, g->model()->index(linha, 0));
        EXPECT_FALSE(r.isEmpty());
        return r.center();
    };
    // Reads the state from column 0 and the name from column 1, in row order, whatever the order
    // of the clicks.
    const auto marcadas = [g] {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, 0)->checkState() == Qt::Checked) r << g->item(i, 1)->text();
        return r;
    };
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, caixa(0));
    // Gama is ticked by its name in column 1, between two ticks by the box, to show that both ways
    // lead to the same state.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 1)).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, caixa(1));
    EXPECT_EQ(marcadas(), (QStringList{u("Alfa"), u("Beta"), u("Gama")}));
    // Only Beta is clicked again, so the other two must keep their ticks.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, caixa(1));
    EXPECT_EQ(marcadas(), (QStringList{u("Alfa"), u("Gama")}));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    // Part of the text is enough to cover the different wordings of the selection message.
    EXPECT_FALSE(msgs.saw(u("Necessário selecionar"))) << msgs.texts().join(u(" | ")).toStdString();
    const QString t = w.documento().allText();
    EXPECT_TRUE(t.contains(u("Alfa Membro")));
    EXPECT_TRUE(t.contains(u("Gama Membro")));
    EXPECT_FALSE(t.contains(u("Beta Membro")));
}

TEST_P(Relatorios, TeamsReportWithoutTeams) {
    testdata::equipe(c(), empresa).nome(u("Vazia")).cria();
    c().close();
    ui::ScriptedMessages msgs;
    TfrmRelatorioEquipe w(dm->sessao);
    w.show();
    // The only team has no members, so there is nothing to report and a message is expected.
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Não há coloboradores e/ou equipes para gerar o relatório.")});
    QTest::mouseClick(test::controle<QCheckBox>(w, "chkTodasEquipes"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(w, "chkTodasEquipes")->height() / 2));
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(w, "btnGerar"), Qt::LeftButton);
    // With an empty grid the wording differs from "ao menos uma equipe", which is expected where
    // teams are listed but none is ticked.
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar uma equipe.")});
}

// Runs each TEST_P above once for every engine that testEngines() returns, with engineParamName
// supplying the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, Relatorios, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
