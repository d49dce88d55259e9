// Collective salary adjustment: the list of active employees with values
// from the lookups, the filters, the three agreement options, the level
// move of a merit raise, the totals and colours, apply in one transaction
// (a failure part-way leaves nothing), the agreement's raise of the career
// ranges, and the simulation report read from its pages.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "payroll/reajuste/reajustecoletivo.h"
#include "payroll/reajuste/udmReajusteSalarial.h"
#include "payroll/reajuste/ufrmReajusteSalarial.h"
#include "profiles/ocupacao/ocupacao.h"
#include "testdata.h"
#include "texto.h"
#include "teclado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::payroll;
using talvane::test::dm;

namespace {

// The collective adjustment keeps the career plan's level rule on the amounts it stores.
TEST(FaixaReajustada, KeepsTheLevelRule) {
    // Both ends rise by the percentage: 3000 x 1,075 = 3225 and 4000 x 1,075 = 4300.
    const FaixaNivel n = faixaReajustada(3000, 4000, 33.33, 7.5);
    EXPECT_DOUBLE_EQ(n.inicio, 3225);
    EXPECT_DOUBLE_EQ(n.fim, 4300);
    // The stored maximum must agree with the career plan's own function on the raised ends. That
    // function's result is dereferenced, so it needs a start above zero here; the zero start is
    // tested in RangesAndTexts.
    EXPECT_DOUBLE_EQ(n.reajusteMax, *talvane::profiles::reajusteMaximo(n.inicio, n.fim));
}

// Builds a monthly row that is already selected, the state the rules expect for an employee who
// takes part. A `pct` of 0 also means "no percentage on record", because temPorcentagem is derived
// from it.
LinhaReajusteColetivo linhaReajuste(const char* nome, double salario, int reajustado = 0, int tempo = 0, double pct = 0) {
    LinhaReajusteColetivo l;
    l.Nome = u(nome);
    l.Salario = salario;
    l.Tipo = QStringLiteral("M");
    l.Reajustado = reajustado;
    l.Tempo = tempo;
    l.Porcentagem = pct;
    l.temPorcentagem = pct != 0;
    l.selecionado = true;
    return l;
}

// The conditions add up instead of narrowing each other: a row is shown when it meets at least one
// of those switched on. The expected values are indexes into `ls`, in list order.
TEST(ReajusteColetivoRegras, FilterShowsRowsMeetingAnyCondition) {
    std::vector<LinhaReajusteColetivo> ls = {linhaReajuste("Ana", 1000), linhaReajuste("Bruno", 1000, 1, 2, 0),
                                             linhaReajuste("Carla", 1000, 1, 0, 2), linhaReajuste("Davi", 1000, 1, 0, 6)};
    // With both boxes on and an agreement of 5 %, Ana enters as never adjusted, Bruno by his 2
    // years and Carla because her 2 % is below 5. Davi's 6 % keeps him out.
    struct Caso { const char* nome; bool ano; bool sem; Motivo m; OpcaoDissidio o; std::vector<int> esperado; };
    const Caso casos[] = {
        {"", false, false, Motivo::Outros, OpcaoDissidio::Todos, {0, 1, 2, 3}},   // no condition: everyone
        {" an", false, false, Motivo::Outros, OpcaoDissidio::Todos, {0}},         // trimmed, any case
        {"", false, true, Motivo::Outros, OpcaoDissidio::Todos, {0}},             // never adjusted
        {"", true, false, Motivo::Outros, OpcaoDissidio::Todos, {1}},             // a year or more
        {"", true, true, Motivo::Dissidio, OpcaoDissidio::Diferenca, {0, 1, 2}},  // below the 5 % typed
        {"", true, true, Motivo::Dissidio, OpcaoDissidio::Total, {0, 1, 2}},
        {"Davi", true, false, Motivo::Outros, OpcaoDissidio::Todos, {1, 3}},      // either condition
    };
    // The percentage is set to a valid 5 in these cases, yet under Motivo::Outros it must not
    // bring in a row. Carla's 2 % would otherwise appear in the third and fourth cases.
    for (const Caso& c : casos) {
        FiltroReajuste f;
        f.nome = u(c.nome);
        f.maisDeUmAno = c.ano;
        f.semReajuste = c.sem;
        f.motivo = c.m;
        f.opcao = c.o;
        f.porcentagem = 5;
        f.porcentagemValida = true;
        EXPECT_EQ(filtraLinhas(ls, f), c.esperado) << c.nome << " " << c.ano << " " << c.sem;
    }
}

// The same rows are simulated three times in a row, so a new simulation must replace the earlier
// result and start from Salario again, not from the last NovoSalario.
TEST(ReajusteColetivoRegras, AgreementOptionsAndTotals) {
    // 2 % already received; 7 % already received; one not selected; one not shown.
    std::vector<LinhaReajusteColetivo> ls = {linhaReajuste("Ana", 2000, 1, 0, 2), linhaReajuste("Bruno", 3000, 1, 0, 7),
                                             linhaReajuste("Carla", 1000), linhaReajuste("Davi", 5000)};
    // Carla is shown but deselected, so she gets no raise while her 1000 still counts in both
    // payroll totals. Davi is left out of `visiveis` and counts nowhere.
    ls[2].selecionado = false;
    const std::vector<int> visiveis = {0, 1, 2};
    struct Caso { OpcaoDissidio o; double pctAna; double pctBruno; };
    // The difference option gives what is missing up to the agreement: 5 - 2 = 3 for Ana, and 5 -
    // 7 would be negative, so Bruno gets 0.
    const Caso casos[] = {{OpcaoDissidio::Todos, 5, 5}, {OpcaoDissidio::Diferenca, 3, 0}, {OpcaoDissidio::Total, 5, 5}};
    for (const Caso& c : casos) {
        // For the first option the totals are 6000 before, 100 + 150 = 250 of raise and 2100 +
        // 3150 + 1000 = 6250 after. For the difference option they are 6000, 60 and 6060.
        const TotaisSimulacao t = simula(ls, visiveis, 5, Motivo::Dissidio, c.o, {});
        EXPECT_DOUBLE_EQ(ls[0].PctSimulado, c.pctAna);
        EXPECT_DOUBLE_EQ(ls[1].PctSimulado, c.pctBruno);
        EXPECT_DOUBLE_EQ(ls[1].NovoSalario, 3000 * (1 + c.pctBruno / 100));   // never lowered
        EXPECT_FALSE(ls[2].simulado);
        EXPECT_FALSE(ls[3].simulado);
        EXPECT_DOUBLE_EQ(t.folhaAnterior, 6000);                     // shown rows only
        EXPECT_DOUBLE_EQ(t.totalReajuste, ls[0].ValorReajuste + ls[1].ValorReajuste);
        // The 1000 is Carla's unchanged salary. Without it the new payroll would seem to fall when
        // someone is deselected.
        EXPECT_DOUBLE_EQ(t.folhaNova, ls[0].NovoSalario + ls[1].NovoSalario + 1000);
        EXPECT_EQ(ls[0].LetraSimulada, u("D"));
    }
    // The new salary is the salary plus its share, not rounded: 1000,10 + 5 % = 1050,105.
    std::vector<LinhaReajusteColetivo> um = {linhaReajuste("Eva", 1000.10)};
    // An empty level table is enough here, since this reason does not look for a new level.
    simula(um, {0}, 5, Motivo::Outros, OpcaoDissidio::Todos, {});
    EXPECT_DOUBLE_EQ(um[0].ValorReajuste, 1000.10 * 5 / 100);
    EXPECT_DOUBLE_EQ(um[0].NovoSalario, 1000.10 + 1000.10 * 5 / 100);
    EXPECT_EQ(um[0].MotivoSimulado, u("Outro"));
}

TEST(ReajusteColetivoRegras, MeritRaiseMovesTheLevelAndColoursTheCells) {
    // The table is keyed by the position, here 7, and a smaller Ordem means a higher level. N1 is
    // therefore the top and N3 the bottom.
    NiveisPorCargo niveis;
    niveis[7] = {{1, 7, u("N1"), 4000, 5000, 1, 0}, {2, 7, u("N2"), 3000, 4000, 2, 0}, {3, 7, u("N3"), 2000, 2050, 3, 0}};
    // The row carries its own copy of the level's order and upper end. The check against the range
    // uses that copy: the second row is at N1 with an end of 2050, although the table gives N1 an
    // end of 5000.
    auto noNivel = [&](int nivel, int ordem, double fim) {
        LinhaReajusteColetivo l = linhaReajuste("X", 2000);
        l.TituloID = 7;
        l.TituloPlanoCarreiraID = nivel;
        l.Plano = QStringLiteral("N%1").arg(nivel);
        l.NivelOrdem = ordem;
        l.NivelFim = fim;
        return l;
    };
    std::vector<LinhaReajusteColetivo> ls = {noNivel(3, 3, 2050), noNivel(1, 1, 2050), noNivel(2, 2, 3000),
                                             linhaReajuste("Sem nível", 2000)};
    // At 5 % the 2000 of these rows becomes 2100. That passes an end of 2050, so the first row
    // moves up and the second would if a level stood above it; the third stays below its 3000.
    simula(ls, {0, 1, 2, 3}, 5, Motivo::Meritismo, OpcaoDissidio::Todos, niveis);
    EXPECT_EQ(ls[0].NovoNivelID, 2);                        // largest Ordem below 3
    EXPECT_EQ(ls[0].NovoNivel, u("N2"));
    EXPECT_EQ(ls[1].NovoNivelID, 1);                        // top level stays
    EXPECT_EQ(ls[2].NovoNivelID, 2);                        // within its range
    // Three colours tell three outcomes apart: the level changes, the range is passed but no
    // higher level exists, and the salary fits. A row without a level is painted like one that
    // fits.
    EXPECT_EQ(corSimulacao(ls[0], Motivo::Meritismo), u("FA7883"));
    EXPECT_EQ(corSimulacao(ls[1], Motivo::Meritismo), u("6699FF"));
    EXPECT_EQ(corSimulacao(ls[2], Motivo::Meritismo), u("33FF99"));
    EXPECT_EQ(corSimulacao(ls[3], Motivo::Meritismo), u("33FF99"));
    // An agreement never moves a level and paints nothing.
    simula(ls, {0}, 5, Motivo::Dissidio, OpcaoDissidio::Todos, niveis);
    // The row had been moved to level 2 by the merit simulation above, so this also shows that a
    // new simulation sets the level back to the current one.
    EXPECT_EQ(ls[0].NovoNivelID, 3);
    EXPECT_EQ(corSimulacao(ls[0], Motivo::Dissidio), QString());
}

// "Tempo" counts the calendar-year boundaries crossed since the latest
// adjustment, on fixed dates: a count of elapsed days (whole years of 365)
// gives 0 for the first two and 2 for the last.
TEST(ReajusteColetivoRegras, TimeSinceTheLatestAdjustmentCountsCalendarYears) {
    // Only the year numbers matter, not the day or month: 2026 - 2023 gives 3 although the last
    // pair is a day short of three full years, and 1 January to 31 December of one year gives 0.
    struct Caso {
        QDate ultimo, hoje;
        int anos;
    } casos[] = {
        {QDate(2025, 12, 31), QDate(2026, 1, 1), 1},
        {QDate(2024, 2, 29), QDate(2025, 2, 28), 1},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), 0},
        {QDate(2026, 3, 10), QDate(2026, 3, 10), 0},
        {QDate(2023, 1, 2), QDate(2026, 1, 1), 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE((k.ultimo.toString(Qt::ISODate) + QStringLiteral(" -> ") + k.hoje.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(anosDeCalendario(k.ultimo, k.hoje), k.anos);
    }
}

TEST(ReajusteColetivoRegras, RangesAndTexts) {
    // The end is rounded to cents: 1500,004 x 1,10 = 1650,0044 is kept as 1650. The maximum is
    // then the distance between the ends, 1650 / 1100 = 1,5, which is 50 %.
    const FaixaNivel f = faixaReajustada(1000, 1500.004, 50, 10);
    EXPECT_DOUBLE_EQ(f.inicio, 1100);
    EXPECT_DOUBLE_EQ(f.fim, 1650);
    EXPECT_DOUBLE_EQ(f.reajusteMax, 50);
    // With a start of 0 there is no ratio between the ends to compute, so the maximum passed in
    // comes back unchanged while the end is still raised.
    const FaixaNivel zero = faixaReajustada(0, 1500, 33.5, 10);   // no start: ReajusteMax kept
    EXPECT_DOUBLE_EQ(zero.reajusteMax, 33.5);
    EXPECT_DOUBLE_EQ(zero.fim, 1650);

    // A fixed date keeps these texts independent of the day the test runs.
    const QDate hoje(2024, 6, 15);
    struct Caso { QDate admissao; const char* texto; };
    // The expected months fit elapsed days over an average month, not calendar months. From 15
    // January to 15 June 2024 there are 152 days, just under five months of 30,44 days, so the
    // text says 4; five days more give 5.
    const Caso casos[] = {{QDate(2024, 1, 10), "5 Meses"}, {QDate(2024, 1, 15), "4 Meses"}, {QDate(2022, 6, 15), "2 Anos"},
                          {QDate(2021, 3, 15), "3 Anos e 3 Meses"}, {QDate(), "-"}};
    for (const Caso& c : casos) EXPECT_EQ(textoTempoDeCasa(c.admissao, hoje), u(c.texto)) << c.texto;
    // The 34th birthday is the next day, so the age is still 33. An unknown birth date gives a
    // dash, not an age.
    EXPECT_EQ(textoIdade(QDate(1990, 6, 16), hoje), u("33 anos"));
    EXPECT_EQ(textoIdade(QDate(), hoje), u("-"));
}

// ---- the window --------------------------------------------------------------------

class ReajusteSalarial : public test::SignedInCompanyTest {
protected:
    // Builds a small company whose numbers the tests below depend on. The order matters: the
    // levels need the position, the people need the levels, and the adjustments need the
    // employments that pessoa() records.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // The day is taken from the database server, so the dates relative to today follow its
        // clock and not that of the machine running the test.
        hoje = data::dataHoraServidor(c()).date();
        familia = testdata::familia(c(), empresa).nome(QStringLiteral("Geral")).exibir(true).cria();
        cargo = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Analista")).cria());
        // The three ranges touch each other, and Junior starts at 0 on purpose: it is the range
        // whose ReajusteMax cannot be recomputed when an agreement raises it.
        n1 = nivel("Senior", 1, 3000, 4000);
        n2 = nivel("Pleno", 2, 2050, 3000);
        n3 = nivel("Junior", 3, 0, 2050);
        // Ana sits 50 below the end of Junior, so a 5 % raise, 2000 to 2100, is enough to push her
        // to Pleno.
        ana = pessoa("Ana Prado", 2000, n3);
        // Bruno and Carla have a position but no level. Carla's ten cents give amounts with half a
        // cent, which show whether something is rounded too early.
        bruno = pessoa("Bruno Reis", 3000, 0);
        carla = pessoa("Carla Dias", 1000.10, 0);
        // Dismissed: not listed.
        const int saiu = int(testdata::pessoa(c(), empresa).nome(u("Zeca Saiu")).cria());
        // A termination date is what makes this employment inactive. His 900 must stay untouched
        // by a collective adjustment.
        testdata::vinculo(c(), empresa, saiu).salario(900).rescisao(QDate(2023, 1, 1)).cria();
        // Bruno received 2 % within the year, and 3 % more than a year ago.
        reajuste(bruno, hoje.addDays(-30), 2, "M");
        // Exactly one year back is the edge of the period whose percentages are added up, and the
        // list test expects it to fall outside.
        reajuste(bruno, hoje.addYears(-1), 3, "O");
        const QVariant eq = testdata::equipe(c(), empresa).nome(QStringLiteral("Vendas")).cria();
        // Carla is left out of the team, so filtering by it gives two rows and not three.
        testdata::membro(c(), eq, ana).cria();
        testdata::membro(c(), eq, bruno).cria();
        equipe = eq.toInt();
    }
    void TearDown() override {
        // The window goes before the base class takes down the session and connection it uses. The
        // pointer is null when a test never opened a window, and deleting null does nothing.
        delete frm.data();
        SignedInCompanyTest::TearDown();
    }
    // Adds a level to the fixture's position, so `cargo` must already be set. The stored maximum
    // of 12,5 matches none of the ranges, which makes it visible whether a later step recomputed
    // it or left it alone.
    int nivel(const char* nome, int ordem, double inicio, double fim) {
        return int(testdata::linha(c(), QStringLiteral("TituloPlanoCarreira"))
                       .com(QStringLiteral("TituloID"), cargo)
                       .com(QStringLiteral("Titulo"), u(nome))
                       .com(QStringLiteral("Ordem"), ordem)
                       .com(QStringLiteral("SalarioInicio"), inicio)
                       .com(QStringLiteral("SalarioFim"), fim)
                       .com(QStringLiteral("ReajusteMax"), 12.5)
                       .cria());
    }
    // Creates a person in the fixture's position together with one employment that holds the
    // salary. The employment's key is kept in `vinculos`, where reajuste() and the checks of
    // written rows look it up.
    int pessoa(const char* nome, double salario, int nivelID) {
        auto p = testdata::pessoa(c(), empresa).nome(u(nome)).cargo(cargo).nascimento(QDate(1990, 1, 1));
        // Zero stands for "no level": the column is not set at all, so no row points to a level 0.
        if (nivelID > 0) p.com(QStringLiteral("TituloPlanoCarreiraID"), nivelID);
        const int id = int(p.cria());
        vinculos[id] = int(testdata::vinculo(c(), empresa, id).salario(salario).cria());
        return id;
    }
    // Writes a past adjustment straight into the history; the salary is not changed. The person
    // must already be in `vinculos`, since looking up an unknown key there inserts a 0 and the row
    // would point to no real employment.
    void reajuste(int pessoaID, const QDate& data, double pct, const char* motivo) {
        testdata::linha(c(), QStringLiteral("ColaboradorReajuste"))
            .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), vinculos[pessoaID])
            .com(QStringLiteral("ColaboradorID"), pessoaID)
            .com(QStringLiteral("PorcentReajuste"), pct)
            .com(QStringLiteral("Motivo"), QString::fromLatin1(motivo))
            .com(QStringLiteral("TipoPosterior"), QStringLiteral("M"))
            .com(QStringLiteral("DataReajuste"), data)
            .cria();
    }
    // The list is loaded when the window is built, so test data has to be written before this
    // call. A window already open must be deleted first, because the pointer is simply
    // overwritten.
    TfrmReajusteSalarial* abre() {
        frm = new TfrmReajusteSalarial(dm->sessao, nullptr);
        frm->show();
        return frm.data();
    }
    // Finds the row by person, whatever the filters show. The result refers into the window's own
    // list, so it should be read at once and not kept across a reload.
    const LinhaReajusteColetivo& linhaDe(int pessoaID) {
        for (const auto& l : test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas)
            if (l.ColaboradorID == pessoaID) return l;
        // There is no row to return a reference to, so the test ends here with a clear message
        // instead of going on with wrong data.
        throw std::runtime_error("row not listed");
    }
    // The row number counts the rows the grid shows, not those of the full list. Columns used by
    // the tests: 1 name, 3 teams, 4 salary, 6 and 7 date and reason of the latest adjustment, 9
    // level, 11 new salary, 12 new level.
    QString celula(int linhaVisivel, int coluna) {
        return test::controle<QTableView>(frm, "grdColaboradores")->model()->index(linhaVisivel, coluna).data().toString();
    }
    // Reads what is stored, not what the window holds, which is how the tests tell a simulation
    // from an applied raise. It relies on a person having a single employment, as the fixture
    // creates them.
    double salario(int pessoaID) {
        return c().scalar(QStringLiteral("SELECT Salario FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :P"),
                          {{QStringLiteral("P"), pessoaID}}).toDouble();
    }
    // The window's rows, levels and cells against a new read of the list;
    // the rows selected or not, as the window leaves them after applying.
    void confereComBanco(const char* passo, bool selecionados) {
        SCOPED_TRACE(passo);
        // A second data module reads the database with the same team filter as the window, so both
        // lists should cover the same people.
        TdmReajusteSalarial lido(dm->sessao);
        lido.carrega(test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->equipe());
        const auto& a = test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas;
        const auto& b = lido.linhas;
        // The rows are compared by index, so the sizes must match before the loop. It also means
        // the window has to keep the order of a fresh read, not just the same people.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(b[i].Nome.toStdString());
            EXPECT_EQ(a[i].ColaboradorID, b[i].ColaboradorID);
            EXPECT_EQ(a[i].Nome, b[i].Nome);
            EXPECT_EQ(a[i].DataNascimento, b[i].DataNascimento);
            EXPECT_EQ(a[i].TituloID, b[i].TituloID);
            EXPECT_EQ(a[i].TituloPlanoCarreiraID, b[i].TituloPlanoCarreiraID);
            EXPECT_EQ(a[i].Cargo, b[i].Cargo);
            EXPECT_EQ(a[i].Plano, b[i].Plano);
            EXPECT_EQ(a[i].Reajustado, b[i].Reajustado);
            EXPECT_EQ(a[i].Tempo, b[i].Tempo);
            EXPECT_EQ(a[i].temPorcentagem, b[i].temPorcentagem);
            EXPECT_EQ(a[i].Porcentagem, b[i].Porcentagem);
            EXPECT_EQ(a[i].ColaboradorAdmissaoRescisaoID, b[i].ColaboradorAdmissaoRescisaoID);
            EXPECT_EQ(a[i].Salario, b[i].Salario);
            EXPECT_EQ(a[i].DataAdmissao, b[i].DataAdmissao);
            EXPECT_EQ(a[i].Equipes, b[i].Equipes);
            EXPECT_EQ(a[i].UltimoReajuste, b[i].UltimoReajuste);
            EXPECT_EQ(a[i].UltimoMotivo, b[i].UltimoMotivo);
            EXPECT_EQ(a[i].Tipo, b[i].Tipo);
            EXPECT_EQ(a[i].NivelFim, b[i].NivelFim);
            EXPECT_EQ(a[i].NivelOrdem, b[i].NivelOrdem);
            // The mark is compared with the caller's value because a fresh read comes with
            // everyone selected, which is not how the window ends up after a merit raise.
            EXPECT_EQ(a[i].selecionado, selecionados);
            // A fresh read has no simulation, so from here on the comparison proves that applying
            // cleared the simulated values from the window's rows.
            EXPECT_EQ(a[i].simulado, b[i].simulado);
            EXPECT_EQ(a[i].PctSimulado, b[i].PctSimulado);
            EXPECT_EQ(a[i].ValorReajuste, b[i].ValorReajuste);
            EXPECT_EQ(a[i].NovoSalario, b[i].NovoSalario);
            EXPECT_EQ(a[i].MotivoSimulado, b[i].MotivoSimulado);
            EXPECT_EQ(a[i].LetraSimulada, b[i].LetraSimulada);
            EXPECT_EQ(a[i].NovoNivelID, b[i].NovoNivelID);
            EXPECT_EQ(a[i].NovoNivel, b[i].NovoNivel);
        }
        // Equal sizes plus a match for the keys of the fresh read rule out both a missing position
        // and an extra one.
        ASSERT_EQ(test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->niveis.size(),
                  lido.niveis.size());
        for (auto it = lido.niveis.cbegin(); it != lido.niveis.cend(); ++it) {
            const auto& meus =
                test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->niveis.value(it.key());
            // A position the window does not know gives an empty list, which fails here before the
            // loop can index past the end.
            ASSERT_EQ(meus.size(), it->size());
            for (size_t k = 0; k < meus.size(); ++k) {
                EXPECT_EQ(meus[k].id, (*it)[k].id);
                EXPECT_EQ(meus[k].salarioInicio, (*it)[k].salarioInicio);
                EXPECT_EQ(meus[k].salarioFim, (*it)[k].salarioFim);
                EXPECT_EQ(meus[k].reajusteMax, (*it)[k].reajusteMax);
            }
        }
        // What it shows: the cells of a window opened now (bar the selection mark).
        EXPECT_FALSE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible());
        // The second window is built but not shown; its grid is already filled. It opens without
        // filters, so the comparison works only while the window under test shows its whole list
        // too.
        TfrmReajusteSalarial nova(dm->sessao, nullptr);
        const QAbstractItemModel* m = test::controle<QTableView>(frm, "grdColaboradores")->model();
        const QAbstractItemModel* n = test::controle<QTableView>(nova, "grdColaboradores")->model();
        ASSERT_EQ(m->rowCount(), n->rowCount());
        // Colours are compared as well as texts, so a cell still painted from the simulation would
        // be caught. Column 0 holds the selection mark and is skipped.
        for (int r = 0; r < n->rowCount(); ++r)
            for (int col = 1; col < n->columnCount(); ++col)
                for (int papel : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole)})
                    EXPECT_EQ(m->index(r, col).data(papel), n->index(r, col).data(papel)) << r << "," << col;
    }
    // The percentage typed and "Simular" pressed: the totals come up.
    void simula(const QString& pct) {
        // The percentage is typed as the user writes it, with a decimal comma, and replaces what
        // the field held.
        talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtPorcentagem"), pct);
        // The answer must be waiting before the click, because a message is raised and answered
        // while the click is still being handled.
        msgs.answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
        // The totals become visible only when the simulation went through. On failure the messages
        // shown are printed, as they usually tell why; the assertion leaves this helper, not the
        // calling test.
        ASSERT_TRUE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible())
            << msgs.texts().join(u(" | ")).toStdString();
    }
    // An employee's mark turned with a double click on the row shown at `linha`.
    void alterna(int linha) {
        // The row is the one in the grid, so filters and sorting decide who is meant. Calling it
        // twice on a row puts the mark back.
        talvane::test::duploClique(test::controle<QTableView>(frm, "grdColaboradores"),
                                   test::controle<QTableView>(frm, "grdColaboradores")->model()->index(linha, 1));
    }
    // "Aplicar" pressed, the question answered Yes; true when it was applied.
    bool aplica() {
        // Older messages are dropped first, so that the success text of an earlier application
        // cannot be taken for this one.
        msgs.clear();
        msgs.answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton);
        // The result is returned and not asserted, because some tests expect the application to be
        // refused. An agreement asks twice, so those tests press the button themselves with two
        // answers queued.
        return msgs.saw(u("Reajuste Aplicado com sucesso."));
    }

    // Takes the place of the message boxes: answers are queued ahead, and the texts and icons
    // shown are recorded for the checks.
    ui::ScriptedMessages msgs;
    // Becomes null by itself when the window is destroyed, so TearDown can delete it whether or
    // not a test already did.
    QPointer<TfrmReajusteSalarial> frm;
    QDate hoje;
    QVariant familia;
    int cargo = 0, n1 = 0, n2 = 0, n3 = 0, ana = 0, bruno = 0, carla = 0, equipe = 0;
    // Maps a person's key to the key of the employment that holds the salary. Someone created
    // without pessoa() has to be added by hand.
    QHash<int, int> vinculos;
};

TEST_P(ReajusteSalarial, ListsActiveEmployeesWithTheirValuesAllSelected) {
    abre();
    EXPECT_EQ(frm->windowTitle(), u("Reajuste Salarial"));
    // Ana, Bruno and Carla; the dismissed employee is left out.
    ASSERT_EQ(frm->visiveis().size(), 3u);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalColaboradores")->text(), u("Total de Colaboradores: 3  "));
    EXPECT_EQ(celula(0, 1), u("Ana Prado"));
    EXPECT_EQ(celula(0, 3), u("'Vendas'"));
    EXPECT_EQ(celula(0, 9), u("Junior"));
    EXPECT_EQ(celula(1, 4), u("R$ 3.000,00"));
    // Of Bruno's two adjustments the more recent one supplies both the date and the reason.
    EXPECT_EQ(celula(1, 6), hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(celula(1, 7), u("Meritismo"));
    EXPECT_EQ(celula(2, 6), u("-"));
    const auto& b = linhaDe(bruno);
    EXPECT_EQ(b.Reajustado, 1);
    EXPECT_DOUBLE_EQ(b.Porcentagem, 2);             // the one of a year ago exactly is out
    // Carla has no history at all, which is the same case that shows a dash in her date column.
    EXPECT_EQ(linhaDe(carla).Reajustado, 0);
    for (const auto& l : test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas)
        EXPECT_TRUE(l.selecionado);
    EXPECT_FALSE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible());

    // Filters: the name, the boxes, a team.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtNome"));
    // The list is narrowed while typing, with no button to press, and lower case finds "Carla
    // Dias".
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtNome"), QStringLiteral("car"));
    EXPECT_EQ(frm->visiveis().size(), 1u);
    EXPECT_TRUE(test::controle<QPushButton>(frm, "btnLimparNome")->isEnabled());
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnLimparNome"), Qt::LeftButton);
    EXPECT_EQ(frm->visiveis().size(), 3u);
    marca(test::controle<QCheckBox>(frm, "ckSemReajuste"));
    EXPECT_EQ(frm->visiveis().size(), 2u);   // Ana and Carla
    // The box is cleared before the team is tried, otherwise the count of two could come from
    // either filter.
    marca(test::controle<QCheckBox>(frm, "ckSemReajuste"), false);
    talvane::test::escolheNaLista(test::controle<QComboBox>(frm, "cbTipoFiltro"),
                                  test::controle<QComboBox>(frm, "cbTipoFiltro")->itemText(1));
    // The team is found by its key and then picked by its text, so the test does not depend on its
    // position in the list.
    talvane::test::escolheNaLista(
        test::controle<QComboBox>(frm, "cbEquipe"),
        test::controle<QComboBox>(frm, "cbEquipe")->itemText(test::controle<QComboBox>(frm, "cbEquipe")->findData(equipe)));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnFiltrarEquipe"), Qt::LeftButton);
    // Ana and Bruno are the team's members.
    EXPECT_EQ(frm->visiveis().size(), 2u);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalColaboradores")->text(), u("Total de Colaboradores: 2  "));
}

// In the window, on dates that give the same answer whatever today is: the
// last day of last year is one calendar year back (whatever few days have
// passed), the first day of this year none; the "more than a year" box
// follows it.
TEST_P(ReajusteSalarial, TimeCountsTheCalendarYearsSinceTheLatestAdjustment) {
    // Together the two dates sit on either side of the same New Year, so the expected 1 and 0 hold
    // on any day the test runs.
    reajuste(carla, QDate(hoje.year() - 1, 12, 31), 1, "M");
    reajuste(ana, QDate(hoje.year(), 1, 1), 1, "M");
    abre();
    EXPECT_EQ(linhaDe(carla).Tempo, 1);
    EXPECT_EQ(linhaDe(ana).Tempo, 0);
    // The click lands near the left edge, on the box itself. A check box reacts only over its mark
    // and text, so a click in the middle of a wide one could miss.
    QTest::mouseClick(test::controle<QCheckBox>(frm, "ckMaisDeUmAno"), Qt::LeftButton, {},
                      QPoint(6, test::controle<QCheckBox>(frm, "ckMaisDeUmAno")->height() / 2));
    ASSERT_TRUE(test::controle<QCheckBox>(frm, "ckMaisDeUmAno")->isChecked());
    QStringList nomes;
    // The names are read from the grid, so this checks what the user sees. Bruno is not checked:
    // his adjustment of 30 days ago falls in last year or in this one depending on today's date.
    for (int i = 0; i < int(frm->visiveis().size()); ++i) nomes << celula(i, 1);
    EXPECT_TRUE(nomes.contains(u("Carla Dias")));
    EXPECT_FALSE(nomes.contains(u("Ana Prado")));
}

TEST_P(ReajusteSalarial, SimulationNeedsSelectionAndAValidPercentage) {
    abre();
    // The percentage typed next is valid, so the missing selection is the only reason left for the
    // refusal.
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRemoverSelecao"), Qt::LeftButton);
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("5"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Necessário selecionar ao menos um colaborador.")));
    EXPECT_FALSE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible());
    // Ana is selected again, which leaves the decimal point as the only thing wrong in the next
    // attempt.
    alterna(0);
    talvane::test::substituiNoCampo(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("5.5"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(u("Utilize vírgula para casas decimais.")));
    EXPECT_FALSE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible());
    // No simulation has succeeded so far, so applying must stop with its own message even though
    // an answer of Yes is waiting.
    EXPECT_FALSE(aplica());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário aplicar uma simulação antes."));
    simula(QStringLiteral("5,5"));
    // The totals on screen were worked out for Ana alone. Adding Bruno makes them wrong, so the
    // report must refuse to print until the simulation is run again.
    alterna(1); // a selection change makes it stale
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRelatorio"), Qt::LeftButton);
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário atualizar a simulação antes."));
}

TEST_P(ReajusteSalarial, MeritSimulationAppliedInOneGo) {
    abre();
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbMeritismo"));
    simula(QStringLiteral("5"));
    // Amounts are not rounded: 100 + 150 + 50,005.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalReajuste")->text(), u("Total de Reajuste: R$ 300,01         "));
    // 2000 + 3000 + 1000,10. The new payroll is worked out from the full amounts, 6000,10 +
    // 300,005 = 6300,105, and rounded only for display.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFolhaAnterior")->text(),
              u("Folha de Pagamento Anterior: R$ 6.000,10         "));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFolhaNova")->text(), u("Nova Folha de Pagamento: R$ 6.300,11         "));
    EXPECT_TRUE(test::controle<QWidget>(frm, "pnlLegenda")->isVisible());
    EXPECT_EQ(celula(0, 12), u("Pleno"));   // Ana: 2100 above Junior's 2050
    EXPECT_EQ(
        test::controle<QTableView>(frm, "grdColaboradores")->model()->index(0, 11).data(Qt::BackgroundRole).value<QColor>(),
        QColor(0xFA, 0x78, 0x83));
    // The cell shows 1050,105 rounded to cents, while the salary stored below keeps the half cent.
    EXPECT_EQ(celula(2, 11), u("R$ 1.050,11"));

    ASSERT_TRUE(aplica());
    EXPECT_EQ(msgs.recorded.last().text, u("Reajuste Aplicado com sucesso."));
    EXPECT_DOUBLE_EQ(salario(ana), 2100);
    // A tolerance is used because this amount has no exact binary form and has been through a
    // database column.
    EXPECT_NEAR(salario(carla), 1050.105, 1e-9);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :P"),
                         {{QStringLiteral("P"), ana}}).toInt(), n2);
    // Three rows written now plus Bruno's earlier merit raise; his other adjustment has reason "O"
    // and is not counted.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste WHERE Motivo = 'M' AND Obs IS NULL")), 4);
    // The log gets one row for the whole operation, not one per employee.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ReajusteLog WHERE TipoReajuste = 'M'")), 1);
    // Ranges are left alone by a merit raise.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT SalarioFim FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :N"),
                                {{QStringLiteral("N"), n1}}).toDouble(), 4000);
    // Once applied, the simulation is spent: its totals disappear, so the same raise is not left
    // on screen ready to be applied again.
    EXPECT_FALSE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible());
}

// Every column of what applying writes, row by row, on a varied company: a
// level move, an hourly employee at the top level, employees without a level
// or a position, a percentage whose stored form is rounded while the salary
// takes it whole, and a deselected employee who must be left as he was.
TEST_P(ReajusteSalarial, AppliedRowsFollowEachSimulatedRow) {
    // Diego is paid by the hour. After the raise he earns 21,111 an hour, which over 220 hours is
    // 4644,42 a month and passes Senior's 4000, the case of an hourly salary compared with a
    // monthly range.
    const int diego = pessoa("Diego Hora", 0, n1);
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = 20, Tipo = 'H' WHERE ColaboradorID = :P"),
                {{QStringLiteral("P"), diego}});
    // Eva has no position, which pessoa() would give her, so she is built by hand and her
    // employment is recorded for the checks below.
    const int eva = int(testdata::pessoa(c(), empresa).nome(u("Eva Sem Cargo")).cria());
    vinculos[eva] = int(testdata::vinculo(c(), empresa, eva).salario(1500).cria());
    // Fabio would reach about 2153 and leave Junior's range if he took part, so finding him
    // unchanged proves that the deselection was respected.
    const int fabio = pessoa("Fabio Fora", 2040, n3);
    // Marks the end of the existing history, so the query below returns only what this application
    // writes. COALESCE covers an empty table.
    const qint64 antes = conta(QStringLiteral("SELECT COALESCE(MAX(ColaboradorReajusteID), 0) FROM ColaboradorReajuste"));

    abre();
    ASSERT_EQ(frm->visiveis().size(), 6u);
    // The list is in name order: Ana, Bruno, Carla, Diego, Eva, Fabio, so index 5 is Fabio.
    alterna(5); // Fabio out
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbMeritismo"));
    simula(QStringLiteral("5,555"));
    ASSERT_TRUE(aplica());

    // The expected salary uses the full 5,555 %. For 2000 it gives 2111,10, whereas the rounded
    // 5,56 % would give 2111,20.
    const auto novo = [](double s) { return s + s * 5.555 / 100.0; };
    const QVariant nulo;
    struct Linha {
        int pessoa;
        double anterior;
        const char* tipo;
        double posterior;
        QVariant titulo, nivelDe, nivelPara;
    };
    // The rows stand in the order of the list, because the query below is read in the order of
    // writing and matched one by one.
    const Linha esperadas[] = {
        {ana, 2000, "M", novo(2000), cargo, n3, n2},         // above Junior's 2050: up to Pleno
        {bruno, 3000, "M", novo(3000), cargo, nulo, nulo},
        {carla, 1000.10, "M", novo(1000.10), cargo, nulo, nulo},
        {diego, 20, "H", novo(20), cargo, n1, n1},            // 4.644,42 a month, but already at the top
        {eva, 1500, "M", novo(1500), nulo, nulo, nulo},
    };
    data::SqlQuery q(&c(), QStringLiteral(
        "SELECT ColaboradorAdmissaoRescisaoID, ColaboradorID, SalarioAnterior, PorcentReajuste, TipoAnterior, TipoPosterior, "
        "SalarioPosterior, Motivo, DataReajuste, TituloIDDe, TituloIDPara, TituloPlanoCarreiraIDDe, TituloPlanoCarreiraIDPara, "
        "Obs FROM ColaboradorReajuste WHERE ColaboradorReajusteID > :A ORDER BY ColaboradorReajusteID"));
    q.bind(QStringLiteral("A"), antes);
    q.open();
    ASSERT_EQ(q.recordCount(), 5);
    // Turns null into -1 so that "no level" and a level 0 are not mistaken for each other when
    // compared.
    const auto chave = [](const QVariant& v) { return v.isNull() ? -1 : v.toInt(); };
    for (const Linha& e : esperadas) {
        SCOPED_TRACE(e.pessoa);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.value(0).toInt(), vinculos[e.pessoa]);
        EXPECT_EQ(q.value(1).toInt(), e.pessoa);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), e.anterior);
        // The history keeps the percentage with two decimals, so 5,555 appears as 5,56 although
        // the salary was raised by the unrounded value.
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 5.56);
        EXPECT_EQ(q.value(4).toString(), QString::fromLatin1(e.tipo));
        EXPECT_EQ(q.value(5).toString(), QString::fromLatin1(e.tipo));
        EXPECT_DOUBLE_EQ(q.value(6).toDouble(), e.posterior);
        EXPECT_EQ(q.value(7).toString(), u("M"));
        // The value is converted to a date before comparing, so the check does not depend on the
        // type an engine returns for the column.
        EXPECT_EQ(data::coerceToFieldType(q.value(8), data::FieldType::Date).toDate(), hoje);
        // The position is the same before and after; a raise can change the level but not the
        // position. For Eva both are null.
        EXPECT_EQ(chave(q.value(9)), chave(e.titulo));
        EXPECT_EQ(chave(q.value(10)), chave(e.titulo));
        EXPECT_EQ(chave(q.value(11)), chave(e.nivelDe));
        EXPECT_EQ(chave(q.value(12)), chave(e.nivelPara));
        EXPECT_TRUE(q.value(13).isNull());
        q.next();
        // The employment's salary and the person's level as the row says.
        EXPECT_DOUBLE_EQ(salario(e.pessoa), e.posterior);
        EXPECT_EQ(chave(c().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :P"),
                                   {{QStringLiteral("P"), e.pessoa}})),
                  chave(e.nivelPara));
    }
    // Neither the salary nor the level of the deselected employee has moved, and the count of five
    // rows above already shows that he got no history.
    EXPECT_DOUBLE_EQ(salario(fabio), 2040);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :P"),
                         {{QStringLiteral("P"), fabio}}).toInt(), n3);
    EXPECT_DOUBLE_EQ(salario(c().scalar(QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE Nome = :N"),
                                        {{QStringLiteral("N"), u("Zeca Saiu")}}).toInt()), 900);
    data::SqlQuery log(&c(), QStringLiteral("SELECT UsuarioIDResp, Porcentagem, TipoReajuste, EmpresaID FROM ReajusteLog"));
    log.open();
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.value(0).toInt(), dm->sessao.UsuarioID);
    // Unlike the history rows, the log keeps the percentage exactly as typed.
    EXPECT_DOUBLE_EQ(log.value(1).toDouble(), 5.555);
    EXPECT_EQ(log.value(2).toString(), u("M"));
    EXPECT_EQ(log.value(3).toInt(), empresa);
    // No transaction may stay open after applying, or later writes on this connection would join
    // it.
    EXPECT_EQ(c().transactionDepth(), 0);
}

// After applying, the window keeps its list without reading it again: every
// row, every level and every cell it shows must be what a new read of the
// database gives. Through the window's controls: a merit raise with one row
// deselected by double-click (a level move, a row left alone), then an
// agreement on the list so kept (every career range moves).
TEST_P(ReajusteSalarial, ListAfterApplyingIsWhatTheDatabaseHolds) {
    abre();
    // If the button were hidden, the clicks below would fail in a less obvious way, so this is
    // settled first.
    ASSERT_TRUE(test::controle<QPushButton>(frm, "btnAplicar")->isVisible());
    QTest::mouseClick(test::controle<QRadioButton>(frm, "rbMeritismo"), Qt::LeftButton);
    QTableView* grade = test::controle<QTableView>(frm, "grdColaboradores");
    // A double click as the system sends it: press and release, then the double click.
    const QPoint carlaNaGrade = grade->visualRect(grade->model()->index(2, 1)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, carlaNaGrade);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, carlaNaGrade);
    // Stops here if the double click missed, since the rest depends on one row being left out of
    // the raise.
    ASSERT_FALSE(linhaDe(carla).selecionado);
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("5"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
    ASSERT_TRUE(linhaDe(ana).simulado);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton);
    ASSERT_TRUE(msgs.saw(u("Reajuste Aplicado com sucesso.")));
    ASSERT_DOUBLE_EQ(salario(ana), 2100);
    // After a merit raise the window leaves the rows unselected, hence the false.
    confereComBanco("merit", false);
    EXPECT_EQ(linhaDe(ana).Plano, u("Pleno"));
    EXPECT_DOUBLE_EQ(linhaDe(bruno).Porcentagem, 7);   // 2 % a month ago and 5 % today
    // Carla was deselected, so she must have neither a history row nor a changed summary in the
    // window.
    EXPECT_EQ(linhaDe(carla).Reajustado, 0);

    QTest::mouseClick(test::controle<QRadioButton>(frm, "rbDissidio"), Qt::LeftButton);
    // The field still holds the 5 of the merit raise; typing without clearing it could give a
    // different number.
    test::controle<QLineEdit>(frm, "edtPorcentagem")->clear();
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("10"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
    // Two answers are queued because an agreement asks for a second confirmation.
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton);
    // Carla starts from her original 1000,10, having been left out before: 1000,10 x 1,10 =
    // 1100,11.
    ASSERT_DOUBLE_EQ(salario(carla), 1100.11);
    confereComBanco("agreement", true);   // an agreement is for everyone
    // Ana is in Pleno since the merit raise, so her row must carry the raised end of that level,
    // 3000 x 1,10, and not Junior's.
    EXPECT_DOUBLE_EQ(linhaDe(ana).NivelFim, 3300);      // Pleno's 3000 raised
}

// A row with an adjustment dated after today keeps it as its latest: the
// list after applying is still what the database holds.
TEST_P(ReajusteSalarial, ListAfterApplyingKeepsALaterDatedAdjustmentAsTheLatest) {
    // The date lies ahead of the one the application will write, so today's raise is newer as a
    // row but not by date.
    reajuste(carla, hoje.addDays(10), 1, "O");
    abre();
    QTest::mouseClick(test::controle<QRadioButton>(frm, "rbMeritismo"), Qt::LeftButton);
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("5"));
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton);
    ASSERT_TRUE(msgs.saw(u("Reajuste Aplicado com sucesso.")));
    confereComBanco("later dated", false);
    // A window that simply put today's date and reason "M" on the rows it raised would fail here.
    EXPECT_EQ(linhaDe(carla).UltimoReajuste, hoje.addDays(10));
    EXPECT_EQ(linhaDe(carla).UltimoMotivo, u("O"));
}

TEST_P(ReajusteSalarial, ApplyFailingPartWayLeavesNothingWritten) {
    abre();
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbMeritismo"));
    simula(QStringLiteral("5"));
    // The log row comes after every employee's statements.
    c().execute(QStringLiteral("DROP TABLE ReajusteLog"));
    // The missing table makes the last write fail, when the salaries, levels and history rows have
    // already been sent to the database.
    EXPECT_FALSE(aplica());
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Error);
    EXPECT_DOUBLE_EQ(salario(ana), 2000);
    EXPECT_DOUBLE_EQ(salario(carla), 1000.10);
    // Just Bruno's two adjustments from the fixture; the rows written before the failure are gone
    // with the transaction.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste")), 2);
    // Ana's move to Pleno is undone as well, so her salary and level still belong together.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :P"),
                         {{QStringLiteral("P"), ana}}).toInt(), n3);
}

TEST_P(ReajusteSalarial, AgreementRaisesEveryRangeAndNoLevel) {
    abre();
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbDissidio"));
    EXPECT_TRUE(msgs.saw(u("Se você fizer o reajuste de dissídio, todos os colaboradores e planos de carreira serão afetados.")));
    EXPECT_TRUE(test::controle<QWidget>(frm, "pnlDissidio")->isVisible());
    // An agreement covers everyone, so deselecting is switched off along with it.
    EXPECT_FALSE(test::controle<QPushButton>(frm, "btnRemoverSelecao")->isEnabled());
    // With no agreement in the log, the window shows a text and 0 % instead of a date and a
    // percentage.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblUltimoDissidio")->text(), u("Nunca foi aplicado."));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPorcentagemDissidio")->text(), u("0 %"));
    // Second option: Bruno got 2 % this year, the agreement of 5 % gives him 3 %.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgOpcaoDissidio")->button(1));
    EXPECT_TRUE(msgs.saw(u("Esta opção verifica se o colaborador teve algum reajuste durante o ano,")));
    simula(QStringLiteral("5"));
    // 5 - 2 = 3. His 3 % of a year ago does not count, or he would get nothing.
    EXPECT_DOUBLE_EQ(linhaDe(bruno).PctSimulado, 3);
    EXPECT_DOUBLE_EQ(linhaDe(ana).PctSimulado, 5);
    EXPECT_EQ(celula(0, 12), u("Junior"));    // an agreement keeps the level
    msgs.clear();
    // Both confirmations are answered here, which is why the test does not go through aplica().
    msgs.answers.enqueue(true);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton);
    ASSERT_TRUE(msgs.saw(u("Reajuste Aplicado com sucesso."))) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja aplicar o dissísio de \"5 %\" ?")));
    // 3000 x 1,03, the reduced share and not the full 5 %.
    EXPECT_DOUBLE_EQ(salario(bruno), 3090);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT TituloPlanoCarreiraID FROM Colaborador WHERE ColaboradorID = :P"),
                         {{QStringLiteral("P"), ana}}).toInt(), n3);
    // Sorted by Ordem, the rows come as Senior, Pleno and Junior.
    data::SqlQuery q(&c(), QStringLiteral("SELECT SalarioInicio, SalarioFim, ReajusteMax FROM TituloPlanoCarreira "
                                          "WHERE TituloID = :T ORDER BY Ordem"));
    q.bind(QStringLiteral("T"), cargo);
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    // The ranges rise by the full 5 % typed, even though the option chosen gave Bruno less.
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 3150);     // 3000 x 1,05
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 4200);
    // Recomputed from the new ends, 4200 / 3150 = 1,3333, replacing the 12,5 the fixture stored.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 33.33);
    q.next();
    // 2050 x 1,05. Junior's end, checked below, gives the same number, so the two ranges still
    // meet.
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2152.5);
    q.next();
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 0);        // start 0: ReajusteMax kept
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 2152.5);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 12.5);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ReajusteLog WHERE TipoReajuste = 'D'")), 1);
    // The label started at 0 %, so the window picks up the agreement just applied without being
    // reopened.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblPorcentagemDissidio")->text(), u("5,00 %"));
}

TEST_P(ReajusteSalarial, SimulationReportReadsTheRowsAndTotals) {
    abre();
    // Bruno gets no raise but stays in the list, so his 3000 must still be part of the payroll
    // totals in the report.
    alterna(1); // Bruno out
    talvane::test::clicaCaixa(test::controle<QRadioButton>(frm, "rbOutros"));
    simula(QStringLiteral("10"));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRelatorio"), Qt::LeftButton);
    // The text is taken from the finished pages, so it covers what would be printed and not just
    // the data behind it. Ana's 200 and Carla's 100,01 make the 300,01.
    const QString t = frm->doc.allText();
    EXPECT_TRUE(t.contains(u("Simulação de Reajuste Salarial")));
    EXPECT_TRUE(t.contains(u("Ana Prado")));
    EXPECT_TRUE(t.contains(u("R$ 2.200,00")));
    EXPECT_TRUE(t.contains(u("Cargo Atual")));
    EXPECT_TRUE(t.contains(u("Folha de Pagamento Anterior: + R$ 6.000,10")));
    EXPECT_TRUE(t.contains(u("Total de Reajuste: R$ 300,01")));
    EXPECT_TRUE(t.contains(u("Nova Folha de Pagamento: R$ 6.300,11")));
    // Hiding the position changes the layout and not the amounts, so the report comes out again
    // without a new simulation.
    marca(test::controle<QCheckBox>(frm, "ckExibirCargo"), false);
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRelatorio"), Qt::LeftButton);
    EXPECT_FALSE(frm->doc.allText().contains(u("Cargo Atual")));
}

// A user the group lets only consult the window prepares a raise as a clerk
// would (everyone listed, a merit raise typed and simulated: simulating stores
// nothing) and cannot apply it, by click or by access key, nor export it; with
// inclusion rights applying is still an operation withheld, with change rights
// it is applied.
TEST_P(ReajusteSalarial, ApplyIsWithheldBelowChangeLevelWhileSimulatingStaysAvailable) {
    // The order of the levels matters: those that cannot apply come first, so the log can still be
    // expected empty for them.
    const struct {
        int nivel;
        bool aplica;
        bool exporta;
    } casos[] = {{1, false, false}, {2, false, false}, {3, true, false}, {4, true, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nivel);
        // The rights start from nothing for each level, so none granted in an earlier round carry
        // over.
        dm->sessao.direitos = access::DireitosAcesso();
        test::permiteComando(dm->sessao, "actReajusteSalarial", "frmReajusteSalarial", caso.nivel);
        // The window is rebuilt so that it opens under the new rights, and the old one has to go
        // because abre() overwrites the pointer.
        delete frm.data();
        abre();
        // An access key reaches its button only in the active window.
        QApplication::setActiveWindow(frm);
        msgs.clear();
        // Counted anew in each round, because the last two both apply a raise: Ana goes from 2000
        // to 2200 and then to 2420.
        const qint64 reajustes = conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste"));
        const double salarioAna = salario(ana);
        ASSERT_EQ(frm->visiveis().size(), 3u);
        QTest::mouseClick(test::controle<QRadioButton>(frm, "rbMeritismo"), Qt::LeftButton);
        test::controle<QLineEdit>(frm, "edtPorcentagem")->clear();
        QTest::keyClicks(test::controle<QLineEdit>(frm, "edtPorcentagem"), QStringLiteral("10"));
        msgs.answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnSimular"), Qt::LeftButton);
        EXPECT_TRUE(test::controle<QLabel>(frm, "lblTotalReajuste")->isVisible());
        // The simulated salary is shown at the lowest level too, so it is the applying that is
        // withheld and not the calculation.
        EXPECT_EQ(celula(0, 11), fmt::money(salarioAna * 1.1));   // Ana's new salary

        EXPECT_EQ(test::controle<QPushButton>(frm, "btnAplicar")->isVisible(), caso.aplica);
        EXPECT_EQ(test::controle<QPushButton>(frm, "btnExcel")->isVisible(), caso.exporta);
        // Pressed by click, then by its access key, each confirmed.
        for (int vez = 0; vez < 2; ++vez) {
            msgs.answers.enqueue(true);
            if (vez == 0) {
                // A hidden button cannot be clicked by a user, so the click is sent only if the
                // button can be reached.
                if (test::alcancavel(test::controle<QPushButton>(frm, "btnAplicar")))
                    QTest::mouseClick(test::controle<QPushButton>(frm, "btnAplicar"), Qt::LeftButton);
            } else {
                test::teclaDeAcesso(frm, Qt::Key_A);   // an access key clicks its button a moment later
            }
            // The first press already applied the raise and used up the simulation, so a second
            // one would only be refused.
            if (caso.aplica) break;
        }
        // A withheld press asks nothing and leaves its answer in the queue, where it could answer
        // a question of the next round.
        msgs.answers.clear();
        if (caso.aplica) {
            EXPECT_TRUE(msgs.saw(u("Reajuste Aplicado com sucesso.")));
            // One history row for each of the three employees listed.
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste")), reajustes + 3);
            EXPECT_DOUBLE_EQ(salario(ana), salarioAna * 1.1);
        } else {
            // The question itself must not appear: the operation is stopped before asking, not
            // after a Yes.
            EXPECT_FALSE(msgs.saw(u("Tem certeza que deseja aplica o reajuste")));
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste")), reajustes);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ReajusteLog")), 0);
            EXPECT_DOUBLE_EQ(salario(ana), salarioAna);
        }
    }
}

// The window tests run once for each database engine the test setup offers. The rule tests above
// use no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ReajusteSalarial, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
