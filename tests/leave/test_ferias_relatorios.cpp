// The due report's conditions at their boundaries and its order, the window
// opened from the dashboard, and the schedule report's range and groupings
// read from the recorded page texts.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "ferias_fixture.h"
#include "leave/ferias/relatoriosferias.h"
#include "leave/ferias/ufrmRelatorioFeriasFinal.h"
#include "leave/ferias/ufrmRelatorioFeriasProgramacao.h"
#include "teclado.h"
#include "moduletest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::leave;
using talvane::test::d;
using talvane::test::dm;

namespace {

class Relatorios : public talvane::test::FeriasJanelaTest {
protected:
    QStringList nomesVencimento(int tipo, const QDate& hoje, bool porNome = true) {
        report::MemoryRowSource linhas;
        carregaVencimento(c(), empresa, tipo, hoje, modulo(), porNome, linhas);
        QStringList n;
        for (bool ok = linhas.first(); ok; ok = linhas.next()) n << linhas.value(QStringLiteral("Nome")).toString();
        return n;
    }
};

TEST_P(Relatorios, DueReportConditionsAtTheirBoundaries) {
    const QDate hoje = d("2024-05-15");
    struct Caso { const char* nome; const char* vencimento; int tipo; };
    const Caso casos[] = {
        {"Venceu ontem", "2024-05-14", 0},
        {"Vence hoje", "2024-05-15", 1},
        {"Vence em 30", "2024-06-14", 1},
        {"Vence em 31", "2024-06-15", 2},
        {"Vence em um ano", "2025-05-15", 2},
    };
    for (const Caso& k : casos) periodo(pessoa(u(k.nome)), d(k.vencimento));
    // Used up, 29 days used, 30 used with a return still ahead: only the second is listed.
    const int cheio = pessoa(u("Usado Inteiro"));
    gozo(periodo(cheio, d("2024-01-10")), 30, d("2024-02-01"));
    const int quase = pessoa(u("Usado 29"));
    gozo(periodo(quase, d("2024-01-10")), 29, d("2024-02-01"));
    const int volta = pessoa(u("Volta Depois"));
    gozo(periodo(volta, d("2024-01-10")), 30, d("2024-05-01"));
    const int demitido = pessoa(u("Demitido"));
    periodo(demitido, d("2024-01-10"));
    c().execute(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D WHERE ColaboradorID = :C"),
                {{QStringLiteral("D"), d("2024-04-30")}, {QStringLiteral("C"), demitido}});

    EXPECT_EQ(nomesVencimento(0, hoje), (QStringList{u("Usado 29"), u("Venceu ontem")}));
    EXPECT_EQ(nomesVencimento(1, hoje), (QStringList{u("Vence em 30"), u("Vence hoje")}));
    EXPECT_EQ(nomesVencimento(2, hoje), (QStringList{u("Vence em 31"), u("Vence em um ano")}));
    // By period: the due day first.
    EXPECT_EQ(nomesVencimento(1, hoje, false), (QStringList{u("Vence hoje"), u("Vence em 30")}));
    EXPECT_EQ(tituloVencimento(0), u("Férias Vencidas"));
    EXPECT_EQ(tituloVencimento(1), u("Férias a Vencer em 30 dias"));
    EXPECT_EQ(tituloVencimento(2), u("Outras Férias a Vencer"));
}

TEST_P(Relatorios, DueReportFromTheDashboardRunsWhileCreated) {
    const QDate hoje = QDate::currentDate();
    const int p = pessoa(u("Vencida Antiga"));
    gozo(periodo(p, hoje.addDays(-40)), 10, hoje.addDays(2));   // a booking not yet begun: -1 mark
    periodo(pessoa(u("A Vencer")), hoje.addDays(200));
    modulo();

    // From the counter: the report runs at once and goes to the preview.
    TfrmRelatorioFeriasFinal vencidas(dm->sessao, nullptr, 0);
    ASSERT_EQ(vencidas.totalLinhas(), 1);
    EXPECT_TRUE(msgs.saw(u("Adicione um logotipo à empresa")));
    EXPECT_EQ(msgs.recorded.last().kind, u("dialog"));
    const QString texto = vencidas.documento().allText();
    EXPECT_TRUE(texto.contains(u("Férias Vencidas")));
    EXPECT_TRUE(texto.contains(u("Vencida Antiga")));
    // A booking not yet begun reads as the management window shows it.
    EXPECT_TRUE(texto.contains(u("Programada")));
    EXPECT_FALSE(texto.contains(u("-1 Dia(s)")));
    EXPECT_TRUE(texto.contains(u("20 Dia(s)")));

    // "A vencer em até 6 meses" lists every period due later than 30 days.
    msgs.clear();
    TfrmRelatorioFeriasFinal outras(dm->sessao, nullptr, 2);
    EXPECT_EQ(outras.totalLinhas(), 1);
    EXPECT_TRUE(outras.documento().allText().contains(u("A Vencer")));

    msgs.clear();
    TfrmRelatorioFeriasFinal em30(dm->sessao, nullptr, 1);
    EXPECT_EQ(msgs.recorded.last().text, u("Não foi encontrado nenhum registro com o filtro selecionado."));

    // From the menu: nothing chosen yet.
    msgs.clear();
    TfrmRelatorioFeriasFinal menu(dm->sessao, nullptr, -1);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    menu.show();
    QTest::mouseClick(test::controle<QPushButton>(menu, "btnGerar"), Qt::LeftButton);
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar um relatório."));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Error);
    EXPECT_EQ(menu.totalLinhas(), 0);
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(menu, "rdgTipo")->button(2));
    QTest::mouseClick(test::controle<QPushButton>(menu, "btnGerar"), Qt::LeftButton);
    EXPECT_EQ(menu.totalLinhas(), 1);
}

class Programacao : public talvane::test::FeriasJanelaTest {
protected:
    void TearDown() override {
        delete frm.data();
        FeriasJanelaTest::TearDown();
    }
    void SetUp() override {
        FeriasJanelaTest::SetUp();
        const int filial = int(testdata::empresa(c()).nome(u("Filial Norte")).matriz(empresa).cria());
        ana = pessoa(u("Ana"));
        bruno = pessoa(u("Bruno"));
        carla = pessoa(u("Carla"));
        c().execute(QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = :F WHERE ColaboradorID = :C"),
                    {{QStringLiteral("F"), filial}, {QStringLiteral("C"), carla}});
        gozo(periodo(ana, d("2024-01-10")), 10, d("2024-07-31"));     // last day of the range
        gozo(periodo(bruno, d("2024-01-10")), 10, d("2024-06-30"));   // starts before, ends inside
        gozo(periodo(bruno, d("2023-01-10")), 5, d("2024-07-01"));
        gozo(periodo(carla, d("2024-01-10")), 15, d("2024-08-05"));
        vendas = equipe(u("Vendas"));
        loja = equipe(u("Loja"));
        membro(vendas, ana);
        membro(loja, ana);
        membro(loja, bruno);
    }
    TfrmRelatorioFeriasProgramacao* abre(const QDate& ini, const QDate& fim) {
        frm = new TfrmRelatorioFeriasProgramacao(dm->sessao, nullptr);
        frm->show();
        intervalo(ini, fim);
        return frm.data();
    }
    // The range typed into the two dates.
    void intervalo(const QDate& ini, const QDate& fim) {
        talvane::test::digitaData(test::controle<QDateEdit>(frm, "dtpInicio"), ini.toString(u("ddMMyyyy")));
        talvane::test::digitaData(test::controle<QDateEdit>(frm, "dtpFim"), fim.toString(u("ddMMyyyy")));
        EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpInicio")->date(), ini);
        EXPECT_EQ(test::controle<QDateEdit>(frm, "dtpFim")->date(), fim);
    }
    // "Gerar Relatório" pressed; true when the report was laid out (no message
    // but the notice of a missing logo).
    bool gera() {
        const qsizetype antes = msgs.recorded.size();
        QTest::mouseClick(test::controle<QPushButton>(frm, "btnGerar"), Qt::LeftButton);
        for (qsizetype i = antes; i < msgs.recorded.size(); ++i)
            if ((msgs.recorded[i].kind == u("show") || msgs.recorded[i].kind == u("notice")) &&
                !msgs.recorded[i].text.startsWith(u("Adicione um logotipo")))
                return false;
        return true;
    }
    // A team's mark turned with a double click on its row.
    void alterna(const QString& equipe) {
        data::ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(frm, "cdsEquipe");
        const int f = ds->fieldByName(QStringLiteral("Nome")).index();
        for (int r = 0; r < ds->recordCount(); ++r)
            if (ds->valueAt(r, f).toString() == equipe) {
                talvane::test::duploClique(test::controle<talvane::ui::DBGrid>(frm, "dbgEquipe"),
                                           test::controle<talvane::ui::DBGrid>(frm, "dbgEquipe")->model()->index(r, 1));
                return;
            }
        ADD_FAILURE() << "no team " << equipe.toStdString();
    }
    QStringList textos() {
        QStringList t;
        for (int i = 0; i < frm->documento().pageCount(); ++i) t << frm->documento().pageTexts(i);
        return t;
    }
    int ana = 0, bruno = 0, carla = 0, vendas = 0, loja = 0;
    QPointer<TfrmRelatorioFeriasProgramacao> frm;
};

TEST_P(Programacao, RangeAndListing) {
    abre(d("2024-07-01"), d("2024-07-31"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEquipe")->recordCount(), 2);
    // The range's last day counts; a rest begun the day before the range does not.
    ASSERT_TRUE(gera());
    EXPECT_EQ(frm->nomeRelatorio, u("rvpFeriasGozoProgramacao"));
    EXPECT_EQ(frm->parametroPeriodo, u("Período de 01/07/2024 até 31/07/2024"));
    EXPECT_EQ(frm->parametroEquipes, u("Equipes Selecionadas: Loja, Vendas"));
    QStringList t = textos();
    EXPECT_EQ(t.count(u("Ana")), 1);
    EXPECT_EQ(t.count(u("Bruno")), 1);
    EXPECT_TRUE(t.contains(u("31/07/2024")));
    EXPECT_FALSE(t.contains(u("30/06/2024")));
    EXPECT_FALSE(t.contains(u("Carla")));

    // A double click takes a team out of the selection.
    alterna(u("Vendas"));
    ASSERT_TRUE(gera());
    EXPECT_EQ(frm->parametroEquipes, u("Equipes Selecionadas: Loja"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsEquipe")->fieldByName(QStringLiteral("Nome")).asString(),
              u("Vendas"));

    // No team: refused, unless teams are ignored.
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnRemoverSelecao"), Qt::LeftButton);
    EXPECT_FALSE(gera());
    EXPECT_EQ(msgs.recorded.last().text, u("Selecione ao menos uma equipe."));
    marca(test::controle<QCheckBox>(frm, "ckIgnorarEquipes"));
    intervalo(d("2024-07-01"), d("2024-08-31"));
    ASSERT_TRUE(gera());
    EXPECT_EQ(frm->parametroEquipes, u("Listagem de Colaboradores"));
    EXPECT_TRUE(textos().contains(u("Carla")));

    // An empty range.
    intervalo(d("2025-01-01"), d("2025-01-31"));
    EXPECT_FALSE(gera());
    EXPECT_EQ(msgs.recorded.last().text, u("O filtro selecionado não trouxe registros."));
}

TEST_P(Programacao, Groupings) {
    abre(d("2024-07-01"), d("2024-08-31"));
    marca(test::controle<QCheckBox>(frm, "ckIgnorarEquipes"));

    // By team: Ana is in both teams and listed under each; Carla, in none, is not listed.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(1));
    ASSERT_TRUE(gera());
    EXPECT_EQ(frm->nomeRelatorio, u("rvpFeriasGozoProgramacaoEquipe"));
    EXPECT_TRUE(frm->parametroEquipes.isEmpty());
    QStringList t = textos();
    const int lojaPos = int(t.indexOf(u("Loja"))), vendasPos = int(t.indexOf(u("Vendas")));
    ASSERT_GE(lojaPos, 0);
    ASSERT_GT(vendasPos, lojaPos);
    EXPECT_EQ(t.count(u("Ana")), 2);
    EXPECT_GT(int(t.indexOf(u("Ana"), vendasPos)), vendasPos);
    EXPECT_GT(int(t.indexOf(u("Bruno"), lojaPos)), lojaPos);
    EXPECT_LT(int(t.indexOf(u("Bruno"), lojaPos)), vendasPos);
    EXPECT_TRUE(t.contains(u("Qtd: 2")));
    // Two bookings printed (Carla's, in no team, is not), Ana's under both teams.
    EXPECT_TRUE(t.contains(u("Total de férias programadas: 2, listadas em 3 linhas (colaborador em mais de uma equipe)")));

    // By branch: the head office and the branch.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(2));
    ASSERT_TRUE(gera());
    EXPECT_EQ(frm->nomeRelatorio, u("rvpFeriasGozoProgramacaoEmpresa"));
    t = textos();
    const int norte = int(t.indexOf(u("Filial Norte")));
    ASSERT_GE(norte, 0);
    EXPECT_GT(int(t.indexOf(u("Carla"))), norte);

    // By month.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(3));
    ASSERT_TRUE(gera());
    EXPECT_EQ(frm->nomeRelatorio, u("rvpFeriasGozoProgramacaoMes"));
    t = textos();
    const int julho = int(t.indexOf(u("Julho de 2024"))), agosto = int(t.indexOf(u("Agosto de 2024")));
    ASSERT_GE(julho, 0);
    ASSERT_GT(agosto, julho);
    EXPECT_GT(int(t.indexOf(u("Carla"))), agosto);
    EXPECT_LT(int(t.indexOf(u("Bruno"))), agosto);
}

// A member of two teams with two bookings in the range is printed twice under
// each team: each group's count is the rows under it, and the total tells the
// bookings apart from the rows printed.
TEST_P(Programacao, GroupCountsAndTotalAgreeWithTheRowsPrinted) {
    gozo(periodo(ana, d("2023-01-10")), 5, d("2024-07-10"));
    abre(d("2024-07-01"), d("2024-07-31"));
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(1));
    ASSERT_TRUE(gera());
    const QStringList t = textos();
    // Rows printed under each group, read from the page: names between two group titles.
    auto linhasDoGrupo = [&t](const QString& grupo) {
        const int inicio = int(t.indexOf(grupo));
        int n = 0;
        for (int i = inicio + 1; i >= 1 && i < t.size(); ++i) {
            if (t[i] == u("Loja") || t[i] == u("Vendas") || t[i].startsWith(u("Total de"))) break;
            if (t[i] == u("Ana") || t[i] == u("Bruno")) ++n;
        }
        return n;
    };
    struct Caso {
        const char* grupo;
        int linhas;
    };
    for (const Caso& k : {Caso{"Loja", 3}, Caso{"Vendas", 2}}) {
        ASSERT_GE(t.indexOf(u(k.grupo)), 0) << k.grupo;
        EXPECT_EQ(linhasDoGrupo(u(k.grupo)), k.linhas) << k.grupo;
        // The count printed beside the group's title.
        EXPECT_EQ(t.at(t.indexOf(u(k.grupo)) + 1), u("Qtd: %1").arg(k.linhas)) << k.grupo;
    }
    EXPECT_TRUE(t.contains(u("Total de férias programadas: 3, listadas em 5 linhas (colaborador em mais de uma equipe)")))
        << t.join(u(" | ")).toStdString();

    // Listed plainly, each booking once: the total is the rows.
    talvane::test::clicaCaixa(test::controle<QButtonGroup>(frm, "rdgAgrupamento")->button(0));
    ASSERT_TRUE(gera());
    EXPECT_TRUE(textos().contains(u("Total de férias programadas: 3")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Relatorios, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, Programacao, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
