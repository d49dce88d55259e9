// The planned-vacation lists (which list a planned day falls in, the people
// of a team only, the preview's search and PDF export), who is away within a
// range, and the team printout (exclusive range, four people a page, the
// colleague warning, the last day of each part, the messages).

#include "core/report/document.h"
#include "gerarelatorio.h"
#include "controle.h"
#include "core/ui/dbgrid.h"
#include "ferias_fixture.h"
#include "leave/ferias/feriasequipe.h"
#include "leave/ferias/listasferias.h"
#include "leave/ferias/previewferias.h"
#include "leave/ferias/ufrmFeriasAtual.h"
#include "leave/ferias/ufrmRelatorioFerias.h"
#include "leave/ferias/ufrmRelatorioFerias2.h"
#include "moduletest.h"
#include "teclado.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace talvane;
using namespace talvane::leave;
using talvane::test::d;
using talvane::test::dm;

namespace {

// The helpers keep the tests short: one writes a vacation period with whatever planning columns a
// case needs, the other loads a list and returns just the names, in the order of the list.
class Listas : public talvane::test::FeriasJanelaTest {
protected:
    // A period with its planning columns.
    int plano(int colaborador, const QVariantMap& colunas, const QDate& vencimento = QDate(2024, 1, 10)) {
        auto p = testdata::periodoFerias(c(), colaborador).vencimento(vencimento);
        // The keys of the map are used as column names, so a case sets exactly the columns it is
        // about.
        for (auto it = colunas.begin(); it != colunas.end(); ++it) p.com(it.key(), it.value());
        return int(p.cria());
    }
    // An empty id list means no restriction, so the people of the whole company are considered.
    // The day is passed in, which lets a test fix it.
    QStringList nomes(ListaPlanejada l, const QDate& hoje, const QList<int>& ids = {}) {
        report::MemoryRowSource linhas;
        carregaListaPlanejada(c(), empresa, l, hoje, ids, linhas);
        QStringList n;
        // first() and next() tell whether there is a row to read, so a list without rows gives an
        // empty result and value() is not called.
        for (bool ok = linhas.first(); ok; ok = linhas.next()) n << linhas.value(QStringLiteral("Nome")).toString();
        return n;
    }
};

TEST_P(Listas, PlannedDayDecidesTheList) {
    // A fixed day in the middle of a month leaves room for planned days before it, on it and after
    // it within the same month.
    const QDate hoje = d("2024-10-15");
    const auto prevista = [&](const char* nome, const char* dia) {
        return plano(pessoa(u(nome)), {{QStringLiteral("DataPrevista"), d(dia)}});
    };
    prevista("Dia 20", "2024-10-20");
    // February goes in before November, and below "Dia 10" before "Hoje". Both pairs are expected
    // the other way round, so the order must come from the list and not from the insertion.
    prevista("Fevereiro", "2025-02-05");
    prevista("Novembro", "2024-11-20");
    prevista("Dia 10", "2024-10-10");
    prevista("Hoje", "2024-10-15");
    prevista("Fim do Mes", "2024-10-31");
    const int saiu = pessoa(u("Saiu Dia 3"));
    // Planned for 01/10 and gone since 03/10: the departure takes him out of the overdue list,
    // although his planned day has passed, and puts him among those on vacation.
    plano(saiu, {{QStringLiteral("DataPrevista"), d("2024-10-01")}, {QStringLiteral("DataSaida"), d("2024-10-03")}});
    const int rejeitado = pessoa(u("Rejeitado"));
    c().execute(QStringLiteral("UPDATE Colaborador SET Rejeitado = TRUE WHERE ColaboradorID = :C"), {{QStringLiteral("C"), rejeitado}});
    // His planned day would put him in this month's list next to "Dia 20", so his absence there
    // shows that rejected people are left out.
    plano(rejeitado, {{QStringLiteral("DataPrevista"), d("2024-10-20")}});

    // Ordered by days late, and by planned day.
    EXPECT_EQ(nomes(ListaPlanejada::Vencidas, hoje), (QStringList{u("Hoje"), u("Dia 10")}));
    // This list begins tomorrow, because a day planned for today already counts as due, and it
    // includes the last day of the month.
    EXPECT_EQ(nomes(ListaPlanejada::EsteMes, hoje), (QStringList{u("Dia 20"), u("Fim do Mes")}));
    EXPECT_EQ(nomes(ListaPlanejada::OutrasAVencer, hoje), (QStringList{u("Novembro"), u("Fevereiro")}));
    report::MemoryRowSource em;
    ASSERT_EQ(carregaListaPlanejada(c(), empresa, ListaPlanejada::EmFerias, hoje, {}, em), 1);
    em.first();
    // No return was stored for him, so it is worked out from the departure: 03/10 plus 30 days is
    // 02/11.
    EXPECT_EQ(em.value(QStringLiteral("RetornoPrevisto")).toDate(), d("2024-11-02"));
    // Given people only.
    EXPECT_EQ(nomes(ListaPlanejada::EmFerias, hoje, {saiu}), QStringList{u("Saiu Dia 3")});
    // He has a plan but no departure, so the list limited to him must be empty and not fall back
    // to the others.
    EXPECT_TRUE(nomes(ListaPlanejada::EmFerias, hoje, {rejeitado}).isEmpty());

    report::MemoryRowSource v;
    carregaListaPlanejada(c(), empresa, ListaPlanejada::Vencidas, hoje, {}, v);
    const QString texto = relatorioListaPlanejada(v, ListaPlanejada::Vencidas, QImage()).allText();
    EXPECT_TRUE(texto.contains(u("Férias Vencidas")));
    // From 10/10 to 15/10 are five days.
    EXPECT_TRUE(texto.contains(u("Venceu a 5 dia(s)")));
    EXPECT_TRUE(texto.contains(u("10/10/2024")));
}

TEST_P(Listas, TeamWindowListsOnlyItsPeopleAndThePreviewSearchesAndExports) {
    // The window is not given a day, so this test has to work from the real date. Three days ago
    // puts all three people in the overdue list.
    const QDate hoje = QDate::currentDate();
    const int lider = pessoa(u("Lider Luis"));
    const int membro1 = pessoa(u("Membro Mara"));
    const int fora = pessoa(u("Fora Fabio"));
    for (int p : {lider, membro1, fora}) plano(p, {{QStringLiteral("DataPrevista"), hoje.addDays(-3)}});
    // The leader is given to the team itself and has no member row, yet the list of the window
    // must contain him.
    const int eq = equipe(u("Vendas"), lider);
    membro(eq, membro1);

    QTemporaryDir pasta;
    bool procurou = false;
    // The function stands in for the user while the preview is open and is found by the dialog's
    // name, which is also what makes the cast below valid. It stays registered, so it runs again
    // for the second window, and the folder and flag it refers to must live until then.
    msgs.dialogs[QStringLiteral("frmPreviewFerias")] = [&](QDialog* w) {
        auto* p = static_cast<TfrmPreviewFerias*>(w);
        // The search ignores upper and lower case, and -1 means not found.
        procurou = p->Localiza(u("membro mara")) == 0 && p->Localiza(u("Ninguém")) == -1;
        // The file name must be queued before the export, which takes it from there instead of
        // asking.
        msgs.files.enqueue(pasta.filePath(QStringLiteral("ferias.pdf")));
        p->ExportaPdf();
        return int(QDialog::Accepted);
    };
    TfrmRelatorioFerias porEquipe(dm->sessao, nullptr, QStringList(), eq);
    porEquipe.show();
    EXPECT_EQ(porEquipe.vListaColaborador, (QStringList{QString::number(lider), QString::number(membro1)}));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(porEquipe, "rdgOpcoes")->button(0));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(porEquipe, "btnGerar"), msgs))
        << msgs.texts().join(u(" | ")).toStdString();
    const QString texto = porEquipe.documento().allText();
    EXPECT_TRUE(texto.contains(u("Lider Luis")));
    EXPECT_TRUE(texto.contains(u("Membro Mara")));
    EXPECT_FALSE(texto.contains(u("Fora Fabio")));
    // The flag starts as false, so this also fails if the preview was not opened at all.
    EXPECT_TRUE(procurou);
    // QFile gives a size of 0 for a file that does not exist, so this covers a missing file as
    // well as an empty one.
    EXPECT_GT(QFile(pasta.filePath(QStringLiteral("ferias.pdf"))).size(), 0);

    // From the menu: the whole company.
    TfrmRelatorioFerias todos(dm->sessao, nullptr, QStringList(), 0);
    todos.show();
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(todos, "rdgOpcoes")->button(0));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(todos, "btnGerar"), msgs));
    EXPECT_TRUE(todos.documento().allText().contains(u("Fora Fabio")));
    // Nobody here has a departure date, so the list of people on vacation is empty and a message
    // takes the place of the report.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(todos, "rdgOpcoes")->button(3));
    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(todos, "btnGerar"), msgs));
    EXPECT_EQ(msgs.recorded.last().text, u("Não há colaborador em férias."));
}

TEST_P(Listas, AwayWithinARange) {
    const int a = pessoa(u("Primeira Parte"));
    plano(a, {{QStringLiteral("DataPrevista"), d("2024-07-01")}, {QStringLiteral("DataSaida"), d("2024-07-02")},
              {QStringLiteral("RetornoPrevistoPrimeira"), d("2024-07-20")}, {QStringLiteral("Obs"), u("Viagem")}});
    const int b = pessoa(u("Segunda Parte"));
    // The first part, in May, lies outside the range asked for. The second begins on 31/07, the
    // last day of the range, and is what brings this person in.
    plano(b, {{QStringLiteral("DataSaida"), d("2024-05-02")}, {QStringLiteral("RetornoPrevistoPrimeira"), d("2024-05-20")},
              {QStringLiteral("DataPrevistaSegunda"), d("2024-07-31")}, {QStringLiteral("DataSaidaSegunda"), d("2024-07-31")},
              {QStringLiteral("RetornoPrevistoSegunda"), d("2024-08-09")}});
    report::MemoryRowSource l;
    // The range includes both its ends. The moment used for counting the days left is passed
    // separately, here 10/07 at 09:00.
    ASSERT_EQ(carregaFeriasAtual(c(), empresa, d("2024-07-01"), d("2024-07-31"), QDateTime(d("2024-07-10"), QTime(9, 0)), l), 2);
    l.first();
    EXPECT_EQ(l.value(QStringLiteral("Nome")).toString(), u("Primeira Parte"));
    // From 09:00 on 10/07 to the start of 20/07 are nine days and fifteen hours, and the whole
    // days are shown.
    EXPECT_EQ(l.value(QStringLiteral("calcDias")).toString(), u("9 Dia(s)"));
    EXPECT_EQ(l.value(QStringLiteral("calcMemo")).toInt(), 1);
    // The stored date is the last day away, so the return shown is the day after it, 20/07 plus 1.
    EXPECT_EQ(l.value(QStringLiteral("calcDataRetorno")).toString(), u("21/07/2024"));
    l.next();
    // The row carries the dates of the part that falls in the range, not those of the first part
    // in May.
    EXPECT_EQ(l.value(QStringLiteral("DataSaida")).toDate(), d("2024-07-31"));
    EXPECT_EQ(l.value(QStringLiteral("DataRetorno")).toDate(), d("2024-08-09"));
    EXPECT_EQ(textoDiasFeriasAtual(d("2024-07-10"), QDateTime(d("2024-07-10"), QTime(9, 0))), u("Ultimo Dia"));
    EXPECT_TRUE(relatorioFeriasAtual(l, QImage(), 2).allText().contains(u("Total: 2")));
}

TEST_P(Listas, TeamPrintout) {
    const QDate de = d("2024-01-01"), ate = d("2024-12-31");
    const int eq = equipe(u("Produção"));
    QList<int> pessoas;
    // Five people are one more than a page holds, which forces a second page. Their starts are a
    // month apart, from 01/04 to 01/08, so their 20-day rests do not overlap.
    for (int i = 1; i <= 5; ++i) {
        const int p = pessoa(u("Pessoa %1").arg(i));
        membro(eq, p);
        pessoas << p;
        plano(p, {{QStringLiteral("DataPrevista"), d("2024-03-01").addMonths(i)}, {QStringLiteral("DiasPrimeiraFerias"), 20},
                  {QStringLiteral("RetornoPrevistoPrimeira"), d("2024-03-21").addMonths(i)}});
    }
    // Pessoa 1 leaves with a second part; its first part starts on Pessoa 2's first day.
    c().execute(QStringLiteral("UPDATE ColaboradorFerias SET DataPrevista = :D, DiasPrimeiraFerias = 18, DataPrevistaSegunda = :S, "
                               "DiasSegundaFerias = 10, "
                               "DataRetorno = :R WHERE ColaboradorID = :C"),
                {{QStringLiteral("D"), d("2024-05-01")}, {QStringLiteral("S"), d("2024-09-02")}, {QStringLiteral("R"), d("2024-05-05")},
                 {QStringLiteral("C"), pessoas[0]}});
    // Planned exactly on "De:": not printed.
    const int noLimite = pessoa(u("No Limite"));
    // He belongs to the team like the others, so only his planned day can keep him off the
    // printout.
    membro(eq, noLimite);
    plano(noLimite, {{QStringLiteral("DataPrevista"), de}, {QStringLiteral("DiasPrimeiraFerias"), 10}});

    DadosFeriasEquipe dados;
    // The data is loaded once and then used for several questions. It does not follow later
    // changes, which is why it is loaded again below after a new team is added.
    carregaFeriasEquipe(c(), empresa, dados);
    EXPECT_EQ(planoNoIntervalo(dados, noLimite, de, ate), nullptr);
    // Must stop the test when it fails, because the next line reads through the pointer.
    ASSERT_NE(planoNoIntervalo(dados, pessoas[0], de, ate), nullptr);
    // Pessoa 1 now rests from 01/05 to 18/05 and Pessoa 2 starts on 01/05 too. The others start in
    // June or later, and the person asked about is not counted.
    EXPECT_EQ(colegasSaindoJunto(dados, eq, pessoas[0], *planoNoIntervalo(dados, pessoas[0], de, ate)), 1);

    report::Document doc;
    QString msg;
    ASSERT_TRUE(relatorioFeriasEquipe(dados, eq, de, ate, QImage(), doc, &msg));
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList p1 = doc.pageTexts(0), p2 = doc.pageTexts(1);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(p1.contains(u("Pessoa %1").arg(i))) << i;
    EXPECT_TRUE(p2.contains(u("Pessoa 5")));
    EXPECT_FALSE(doc.allText().contains(u("No Limite")));
    EXPECT_TRUE(p1.contains(u("Férias")));
    EXPECT_TRUE(p1.contains(u("Produção")));
    // The last day is start + days - 1 (not the stored return), with its weekday.
    EXPECT_TRUE(p1.contains(u("18/05/2024")));
    EXPECT_TRUE(p1.contains(u("Sábado")));
    // Pessoa 1 has ten days planned from 02/09, so a second part is printed after the first.
    EXPECT_TRUE(p1.contains(u("Divisão de Férias Parcial 2")));
    EXPECT_TRUE(p1.contains(u("Existe(m) 1 colaborador(es) saindo em férias junto(s) com o Pessoa 1.")));
    EXPECT_TRUE(p1.contains(u("Pendente")));

    // A leader who is also a member is printed twice.
    const int outra = equipe(u("Apoio"), pessoas[4]);
    membro(outra, pessoas[4]);
    carregaFeriasEquipe(c(), empresa, dados);
    ASSERT_TRUE(relatorioFeriasEquipe(dados, outra, de, ate, QImage(), doc, &msg));
    EXPECT_TRUE(doc.allText().contains(u("Pessoa 5 (Líder)")));
    // The count compares whole strings, so "Pessoa 5 (Líder)" is not included and the plain name
    // is the entry as a member.
    EXPECT_EQ(doc.pageTexts(0).count(u("Pessoa 5")), 1);

    // Nothing planned in the range.
    EXPECT_FALSE(relatorioFeriasEquipe(dados, eq, d("2030-01-01"), d("2030-12-31"), QImage(), doc, &msg));
    EXPECT_EQ(msg, u("Nenhuma férias encontrada na equipe selecionada."));
    // Team 0 stands for all teams, and the message then does not speak of a selected team.
    EXPECT_FALSE(relatorioFeriasEquipe(dados, 0, d("2030-01-01"), d("2030-12-31"), QImage(), doc, &msg));
    EXPECT_EQ(msg, u("Nenhuma férias encontrada."));

    // "Todos" through the window: each team on its own page; without a logo the
    // notice is shown and the pages come out anyway.
    TfrmRelatorioFerias2 frm(dm->sessao, nullptr);
    frm.show();
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(frm, "dbgEquipe")->isVisible());
    // With all teams chosen there is nothing to pick, so the team grid disappears.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgFiltro")->button(0));
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(frm, "dbgEquipe")->isVisible());
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpDe"), de);
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpAte"), ate);
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa")));
    // One page for "Apoio" and two for the five people of "Produção". "Apoio" comes first although
    // it was created later.
    EXPECT_EQ(frm.documento().pageCount(), 3);
    EXPECT_TRUE(frm.documento().pageTexts(0).contains(u("Apoio")));
}

TEST_P(Listas, AwayWindowKeepsItsRangeInOrder) {
    const QDate hoje = QDate::currentDate();
    // Somebody who leaves in three days and is due back in twenty lies within the window's first
    // range but outside the narrow one tried below.
    plano(pessoa(u("Saindo")), {{QStringLiteral("DataSaida"), hoje.addDays(3)}, {QStringLiteral("RetornoPrevistoPrimeira"), hoje.addDays(20)}});
    TfrmFeriasAtual frm(dm->sessao, nullptr);
    frm.show();
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDe")->date(), hoje);
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), hoje.addDays(30));
    // "De :" after "Até :" moves "Até :"; "Até :" before "De :" moves "De :".
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpDe"), hoje.addDays(40));
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpAte")->date(), hoje.addDays(40));
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpAte"), hoje.addDays(-2));
    // Both ends now stand on the day before yesterday, a range of one day before the departure, so
    // the report must find nobody.
    EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpDe")->date(), hoje.addDays(-2));
    msgs.clear();
    EXPECT_FALSE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_EQ(msgs.recorded.last().text, u("Não há nenhum registro de Coloboradores em Férias no período de data selecionado."));
    // Widening the range to ten days from now takes in the departure on the third day.
    talvane::test::digitaDataESai(test::controle<QDateEdit>(frm, "dtpAte"), hoje.addDays(10));
    ASSERT_TRUE(talvane::test::geraRelatorio(test::controle<QPushButton>(frm, "btnGerar"), msgs));
    EXPECT_TRUE(frm.documento().allText().contains(u("Saindo")));
    // The days are counted from the present moment to the start of the return day. During the day
    // a part of today is gone and 19 whole days remain; exactly at midnight it would be 20, so
    // both are accepted.
    EXPECT_TRUE(frm.documento().allText().contains(u("19 Dia(s)")) || frm.documento().allText().contains(u("20 Dia(s)")));
}

// Runs the tests of this class once for each engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Listas, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
