// Payroll computation against hand-worked cases: INSS bracket, percentage and
// fixed benefits with their rounding thresholds, IRRF with dependants, a bonus
// line, deleting the salary line, missing tax tables leaving nothing written,
// the termination total of an employment row and the next-month copy; on
// every engine.

#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "folha_fixture.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/tabelas_impostos.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::payroll;
using talvane::test::FolhaTest;

namespace {

const QVariant kSemValor = QVariant(QMetaType(QMetaType::Double));
const QDate kJaneiro(2024, 1, 1);

class Folha : public FolhaTest {
protected:
    void SetUp() override {
        FolhaTest::SetUp();
        tabelas = TabelasImposto::carrega(c());
    }
    int cria(int colaborador, const QDate& ref = kJaneiro) {
        return avisaRecusa([this](const AvisoFolha& a) { avisos << a.texto; },
                           [&] { return criaFolhaPagamento(c(), tabelas, int(empresa), colaborador, ref); });
    }
    QVariantMap cabecalho(int id) {
        SqlQuery q(&c(), QStringLiteral("SELECT * FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        QVariantMap m;
        for (int i = 0; i < int(q.columns().size()); ++i) m.insert(q.columns()[size_t(i)].name.toLower(), q.value(i));
        return m;
    }
    double h(int id, const char* coluna) { return cabecalho(id).value(QString::fromLatin1(coluna).toLower()).toDouble(); }
    const LinhaFolha* linha(const std::vector<LinhaFolha>& ls, const QString& descricao) {
        for (const LinhaFolha& l : ls)
            if (l.Descricao == descricao) return &l;
        return nullptr;
    }

    TabelasImposto tabelas;
    QStringList avisos;
};

TEST_P(Folha, SalaryOnlyFollowsTheBracketsAndStoresItsTotals) {
    const int ana = empregado(3000);
    const int id = cria(ana);
    // INSS 105.90 + 112.9212 + 39.9984 = 258.8196 (its effective rate on the line), 258.82 in
    // cents; IRRF base 3000 - 258.82 = 2741.18 in the 7.5 % bracket: 205.5885 - 169.44 = 36.1485,
    // 36.15 (half up); FGTS 8 %.
    const auto ls = carregaLinhas(c(), id);
    ASSERT_EQ(ls.size(), 3u);
    EXPECT_EQ(ls[0].Codigo, 1);
    EXPECT_EQ(ls[0].Descricao, QStringLiteral("SALÁRIO"));
    EXPECT_DOUBLE_EQ(ls[0].ValorReferencia, 30);
    EXPECT_DOUBLE_EQ(ls[0].Vencimento, 3000);
    EXPECT_EQ(ls[1].Descricao, QStringLiteral("INSS"));
    EXPECT_NEAR(ls[1].ValorReferencia * 3000, 258.8196, 1e-9);
    EXPECT_NEAR(ls[1].Desconto, 258.82, 1e-9);
    EXPECT_EQ(ls[2].Codigo, 3);
    EXPECT_DOUBLE_EQ(ls[2].ValorReferencia, 7.5);
    EXPECT_NEAR(ls[2].Desconto, 36.15, 1e-9);

    const QVariantMap f = cabecalho(id);
    EXPECT_EQ(f.value("referencia").toDate(), kJaneiro);
    EXPECT_EQ(f.value("colaboradoradmissaorescisaoid").toInt(), vinculo);
    EXPECT_EQ(f.value("tituloid").toInt(), cargo);
    EXPECT_FALSE(f.value("validado").toBool());
    EXPECT_EQ(f.value("hashnum").toString().size(), 14);
    EXPECT_NEAR(f.value("basefgts").toDouble(), 3000, 1e-9);
    EXPECT_NEAR(f.value("baseinss").toDouble(), 3000, 1e-9);
    EXPECT_NEAR(f.value("baseirrf").toDouble(), 2741.18, 1e-9);
    EXPECT_NEAR(f.value("fgts").toDouble(), 240, 1e-9);
    EXPECT_NEAR(f.value("faixairrf").toDouble(), 7.5, 1e-9);
    EXPECT_NEAR(f.value("totaldesconto").toDouble(), 294.97, 1e-9);
    EXPECT_NEAR(f.value("salarioliquido").toDouble(), 2705.03, 1e-9);
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_P(Folha, BenefitsAndDependants) {
    const int ana = empregado(5000);
    dependentes(ana, 2);
    beneficio(ana, QString::fromUtf8("Vale Transporte ção"), 6.0, kSemValor);
    beneficio(ana, QStringLiteral("Meio por cento"), 0.5, kSemValor);       // rounds to 0: no line
    beneficio(ana, QStringLiteral("Seis decimos"), 0.6, kSemValor);         // rounds to 1: 0.006
    beneficio(ana, QStringLiteral("Academia"), kSemValor, 150.0);
    beneficio(ana, QStringLiteral("Quarenta centavos"), kSemValor, 0.40);  // rounds to 0: no line
    beneficio(ana, QStringLiteral("Plano sem desconto"), 0.0, kSemValor);
    const int id = cria(ana);

    const auto ls = carregaLinhas(c(), id);
    ASSERT_EQ(ls.size(), 6u);
    const LinhaFolha* vt = linha(ls, QString::fromUtf8("VALE TRANSPORTE çãO"));   // a-z only upper-cased
    ASSERT_TRUE(vt);
    EXPECT_TRUE(vt->Porcentagem);
    EXPECT_DOUBLE_EQ(vt->ValorReferencia, 0.06);
    EXPECT_NEAR(vt->Desconto, 300, 1e-9);
    const LinhaFolha* seis = linha(ls, QStringLiteral("SEIS DECIMOS"));
    ASSERT_TRUE(seis);
    EXPECT_DOUBLE_EQ(seis->ValorReferencia, 0.006);
    EXPECT_NEAR(seis->Desconto, 30, 1e-9);
    const LinhaFolha* academia = linha(ls, QStringLiteral("ACADEMIA"));
    ASSERT_TRUE(academia);
    EXPECT_FALSE(academia->Porcentagem);
    EXPECT_DOUBLE_EQ(academia->ValorReferencia, 0);
    EXPECT_DOUBLE_EQ(academia->Desconto, 150);
    EXPECT_FALSE(linha(ls, QStringLiteral("MEIO POR CENTO")));
    EXPECT_FALSE(linha(ls, QStringLiteral("QUARENTA CENTAVOS")));

    // INSS 378.8232 + 999.97 x 14 % = 518.819, 518.82; IRRF base 5000 - 518.82 - 2 x 189.59 =
    // 4102.00, its bracket 22.5 %: 922.95 - 662.77 = 260.18.
    const LinhaFolha* irrf = linha(ls, QStringLiteral("IRRF"));
    ASSERT_TRUE(irrf);
    EXPECT_NEAR(irrf->Desconto, 260.18, 1e-9);
    EXPECT_NEAR(h(id, "BaseIRRF"), 4102.00, 1e-9);
    EXPECT_NEAR(h(id, "TotalDesconto"), 518.82 + 300 + 30 + 150 + 260.18, 1e-9);
    EXPECT_NEAR(h(id, "SalarioLiquido"), 5000 - (518.82 + 300 + 30 + 150 + 260.18), 1e-9);
    EXPECT_NEAR(h(id, "FaixaIRRF"), 22.5, 1e-9);
}

TEST_P(Folha, VariableBenefitTakesTheMonthsValue) {
    const int ana = empregado(3000);
    const int b = beneficio(ana, QStringLiteral("Variavel"), kSemValor, kSemValor, 1);
    for (auto [mes, pct] : {std::pair{1, 2.0}, std::pair{2, 4.0}})
        testdata::linha(c(), QStringLiteral("BeneficioVariavel"))
            .com(QStringLiteral("BeneficioID"), b)
            .com(QStringLiteral("Ano"), 2024)
            .com(QStringLiteral("Mes"), mes)
            .com(QStringLiteral("Desconto"), pct)
            .cria();
    const auto ls = carregaLinhas(c(), cria(ana, QDate(2024, 2, 1)));
    const LinhaFolha* v = linha(ls, QStringLiteral("VARIAVEL"));
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->ValorReferencia, 0.04);
    EXPECT_NEAR(v->Desconto, 120, 1e-9);
}

TEST_P(Folha, NegativeTaxAfterDependantsGivesNoIrrfLine) {
    const int ana = empregado(2500);
    dependentes(ana, 3);
    const int id = cria(ana);
    EXPECT_FALSE(linha(carregaLinhas(c(), id), QStringLiteral("IRRF")));
    EXPECT_DOUBLE_EQ(h(id, "FaixaIRRF"), 0);
    // INSS 105.90 + 1088.00 x 9 % = 203.82; the tax after dependants is below 0.
    EXPECT_NEAR(h(id, "TotalDesconto"), 203.82, 1e-9);
}

// The contribution as the law charges it, worked by hand: from March 2020
// each bracket's rate on its part of the base, up to the ceiling; before,
// the rate of the bracket holding the base on all of it, up to the ceiling;
// the set of brackets is the one in force in the month. The line's rate is
// the effective one. A year without rows is told and gives 0.
TEST_P(Folha, InssContributionIsTheLawsAndAYearWithoutRowsIsTold) {
    const struct {
        QDate mes;
        double base, inss;
    } casos[] = {
        {QDate(2024, 6, 1), 1412.00, 105.90},       // the first bracket's edge: 7,5 %
        {QDate(2024, 6, 1), 1412.01, 105.9009},     // one cent into the second: + 0,0009
        {QDate(2024, 6, 1), 3000.00, 258.8196},     // 105,90 + 112,9212 + 39,9984
        {QDate(2024, 6, 1), 7786.02, 908.8618},     // the ceiling
        {QDate(2024, 6, 1), 9000.00, 908.8618},     // above it: the ceiling's contribution
        {QDate(2020, 2, 1), 2000.00, 180.00},       // February 2020, former table: 9 % on all
        {QDate(2020, 2, 1), 7000.00, 671.1166},     // 11 % of the ceiling 6.101,06
        {QDate(2020, 3, 1), 3000.00, 281.637},      // March 2020: 78,375 + 94,014 + 109,248
        {QDate(2023, 4, 1), 1310.00, 98.37},        // January's brackets: 97,65 + 8,00 x 9 %
        {QDate(2023, 5, 1), 1310.00, 98.25},        // from May the first bracket ends at 1.320,00
    };
    // The delivered brackets of every year.
    TabelasImposto entregues;
    for (const TabelaOficialINSS& t : tabelasOficiaisINSS())
        for (const FaixaOficialINSS& f : t.faixas)
            entregues.inss.push_back({t.Ano, f.ValorInicio, f.ValorFinal, f.Aliquota, t.mesInicio});
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mes.toString(Qt::ISODate).toStdString() + " " + std::to_string(k.base));
        EXPECT_NEAR(contribuicaoINSS(entregues, k.mes, k.base), k.inss, 1e-6);
        EXPECT_NEAR(aliquotaINSS(entregues, k.mes, k.base) * k.base, k.inss, 1e-6);
    }
    // A month without its set is refused, the table and the year named.
    try {
        aliquotaINSS(tabelas, QDate(2019, 6, 1), 3000);
        ADD_FAILURE() << "no refusal";
    } catch (const FolhaRecusada& e) {
        EXPECT_EQ(e.aviso.texto, mensagemTabelaNaoConfigurada(QStringLiteral("INSS"), 2019));
        EXPECT_TRUE(e.aviso.texto.startsWith(QStringLiteral("Tabela de INSS não configurada para o ano de 2019.\r\r")));
    }
}

TEST_P(Folha, RefusalsLeaveNothingWritten) {
    const int ana = empregado(3000);
    const int semCargo = empregado(3000, QStringLiteral("Bia"), false);
    const int saiu = empregado(3000, QStringLiteral("Caio"), true, QDate(2023, 12, 20));
    const int saiNoMes = empregado(3000, QStringLiteral("Duda"), true, QDate(2024, 1, 17));
    struct Caso {
        const char* nome;
        int colaborador;
        QDate ref;
        QString mensagem;
    } casos[] = {
        {"no position", semCargo, kJaneiro, kMsgSemCargo},
        {"left in an earlier month", saiu, kJaneiro, kMsgSemVinculo},
        {"admitted later", ana, QDate(2019, 5, 1), kMsgSemVinculo},
        {"no INSS, FGTS or IRRF of the year: INSS told first", ana, QDate(2025, 1, 1),
         mensagemTabelaNaoConfigurada("INSS", 2025)},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        try {
            cria(k.colaborador, k.ref);
            ADD_FAILURE() << "created";
        } catch (const FolhaRecusada& e) {
            EXPECT_EQ(e.aviso.texto, k.mensagem);
        }
    }
    // FGTS missing while IRRF is there.
    c().execute(QStringLiteral("DELETE FROM FGTS"));
    tabelas = TabelasImposto::carrega(c());
    EXPECT_THROW(cria(ana), FolhaRecusada);
    EXPECT_EQ(count("FolhaPagamento"), 0);
    EXPECT_EQ(count("FolhaPagamentoDetalhe"), 0);

    // One who leaves during the month is paid for it.
    testdata::linha(c(), QStringLiteral("FGTS")).com(QStringLiteral("Ano"), 2024).com(QStringLiteral("Aliquota"), 0.08).cria();
    tabelas = TabelasImposto::carrega(c());
    const int id = cria(saiNoMes, QDate(2024, 1, 17));
    EXPECT_EQ(cabecalho(id).value("referencia").toDate(), QDate(2024, 1, 17));
}

TEST_P(Folha, LineChangesRecomputeAndStoreTheTotals) {
    const int ana = empregado(3000);
    const int id = cria(ana);

    // A bonus earning raises total earnings and net pay, no base.
    LinhaFolha bonus;
    bonus.Codigo = 50;
    bonus.Descricao = QStringLiteral("PREMIO");
    bonus.ValorReferencia = 1;
    bonus.Vencimento = 500;
    bonus.Bonificacao = true;
    insereLinhas(c(), id, {bonus});
    TotaisFolha t = calcularFolhaComIRRF(c(), tabelas, id, kJaneiro);
    EXPECT_NEAR(t.BaseINSS, 3000, 1e-9);
    EXPECT_NEAR(t.TotalVencimento, 3500, 1e-9);
    // The bonus stays out of the base: INSS 258.82, IRRF 36.15.
    EXPECT_NEAR(t.SalarioLiquido, 3500 - 258.82 - 36.15, 1e-9);
    EXPECT_NEAR(h(id, "SalarioLiquido"), 3500 - 258.82 - 36.15, 1e-9);

    // An earning raises the base: INSS is computed again on it (378.8196,
    // 378.82) and IRRF moves up a bracket (base 3621.18: 543.177 - 381.44).
    LinhaFolha extra = bonus;
    extra.Codigo = 60;
    extra.Descricao = QStringLiteral("HORA EXTRA");
    extra.Vencimento = 1000;
    extra.Bonificacao = false;
    insereLinhas(c(), id, {extra});
    t = calcularFolhaComIRRF(c(), tabelas, id, kJaneiro);
    EXPECT_NEAR(t.BaseINSS, 4000, 1e-9);
    const auto ls = carregaLinhas(c(), id);
    EXPECT_NEAR(linha(ls, "INSS")->Desconto, 378.82, 1e-9);
    EXPECT_NEAR(linha(ls, "INSS")->ValorReferencia * 4000, 378.8196, 1e-9);
    EXPECT_NEAR(linha(ls, "IRRF")->Desconto, 161.74, 1e-9);
    EXPECT_EQ(std::count_if(ls.begin(), ls.end(), [](const LinhaFolha& l) { return l.Descricao == "IRRF"; }), 1);

    // Deleting the salary line (the other earnings gone too) leaves base 0.
    c().execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :ID AND Codigo IN (1, 60)"),
                {{QStringLiteral("ID"), id}});
    t = calcularFolhaComIRRF(c(), tabelas, id, kJaneiro);
    EXPECT_DOUBLE_EQ(t.BaseFGTS, 0);
    EXPECT_DOUBLE_EQ(t.FGTS, 0);
    EXPECT_DOUBLE_EQ(t.FaixaIRRF, 0);
    EXPECT_DOUBLE_EQ(t.TotalDesconto, 0);
    EXPECT_FALSE(linha(carregaLinhas(c(), id), "IRRF"));
    EXPECT_NEAR(h(id, "SalarioLiquido"), 500, 1e-9);
}

// A record the previous versions stored (INSS as the bracket's 12 % on all of
// 3.000,00; an IRRF line, a fixed deduction and totals with fractions of a
// cent) keeps its lines and totals through an upgrade; recomputing it puts
// the law's contribution in cents and its effective rate on the line, the
// IRRF and the fixed deduction in cents and totals that are the sums of the
// lines.
TEST_P(Folha, AStoredRecordKeepsItsFiguresUntilRecomputed) {
    const int id = cria(empregado(3000));
    const QVariantMap p{{QStringLiteral("ID"), id}};
    c().execute(QStringLiteral("UPDATE FolhaPagamentoDetalhe SET ValorReferencia = 0.12, Desconto = 360 "
                               "WHERE FolhaPagamentoID = :ID AND Descricao = 'INSS'"), p);
    c().execute(QStringLiteral("UPDATE FolhaPagamentoDetalhe SET Desconto = 36.14853 "
                               "WHERE FolhaPagamentoID = :ID AND Descricao = 'IRRF'"), p);
    LinhaFolha fixa;
    fixa.Codigo = 70;
    fixa.Descricao = QStringLiteral("DIARIAS");
    fixa.Desconto = 12.345;
    fixa.Desconta = true;
    insereLinhas(c(), id, {fixa});
    c().execute(QStringLiteral("UPDATE FolhaPagamento SET TotalDesconto = 408.49353, SalarioLiquido = 2591.50647 "
                               "WHERE FolhaPagamentoID = :ID"), p);
    c().execute(QStringLiteral("UPDATE SchemaVersao SET Assinatura = ''"));
    data::SchemaManager(data::SchemaRegistry::instance()).ensure(c());
    EXPECT_DOUBLE_EQ(linha(carregaLinhas(c(), id), "INSS")->ValorReferencia, 0.12);
    EXPECT_DOUBLE_EQ(linha(carregaLinhas(c(), id), "INSS")->Desconto, 360);
    EXPECT_DOUBLE_EQ(linha(carregaLinhas(c(), id), "IRRF")->Desconto, 36.14853);
    EXPECT_DOUBLE_EQ(linha(carregaLinhas(c(), id), "DIARIAS")->Desconto, 12.345);
    EXPECT_DOUBLE_EQ(h(id, "TotalDesconto"), 408.49353);
    EXPECT_DOUBLE_EQ(h(id, "SalarioLiquido"), 2591.50647);

    calcularFolhaComIRRF(c(), tabelas, id, kJaneiro);
    const auto ls = carregaLinhas(c(), id);
    EXPECT_NEAR(linha(ls, "INSS")->Desconto, 258.82, 1e-9);
    EXPECT_NEAR(linha(ls, "INSS")->ValorReferencia * 3000, 258.8196, 1e-6);
    EXPECT_NEAR(linha(ls, "IRRF")->Desconto, 36.15, 1e-9);
    EXPECT_NEAR(linha(ls, "DIARIAS")->Desconto, 12.35, 1e-9);
    EXPECT_NEAR(h(id, "TotalDesconto"), 258.82 + 36.15 + 12.35, 1e-9);
    EXPECT_NEAR(h(id, "SalarioLiquido"), 3000 - (258.82 + 36.15 + 12.35), 1e-9);
}

TEST_P(Folha, AMissingIrrfTableOnRecomputeChangesNothing) {
    const int id = cria(empregado(3000));
    c().execute(QStringLiteral("DELETE FROM IRRF"));
    EXPECT_THROW(calcularFolhaComIRRF(c(), tabelas, id, kJaneiro), FolhaRecusada);
    EXPECT_THROW(insereIRRF(c(), kJaneiro, id, 0, 2640), FolhaRecusada);
    EXPECT_EQ(count("FolhaPagamentoDetalhe", "Descricao = 'IRRF'"), 1);
}

TEST_P(Folha, BenefitWithIdTwoIsNotTakenForInss) {
    // Pad the benefit keys so that the next one is 2.
    const int ana = empregado(3000);
    int b = 0;
    while (b < 2) b = beneficio(ana, QStringLiteral("B%1").arg(b + 1), 1.0, kSemValor);
    c().execute(QStringLiteral("DELETE FROM ColaboradorBeneficio WHERE BeneficioID <> 2"));
    const auto ls = carregaLinhas(c(), cria(ana));
    ASSERT_EQ(std::count_if(ls.begin(), ls.end(), [](const LinhaFolha& l) { return l.Codigo == 2; }), 2);
    EXPECT_NEAR(linha(ls, "INSS")->Desconto, 258.82, 1e-9);
    EXPECT_NEAR(linha(ls, "B2")->Desconto, 30, 1e-9);
}

TEST_P(Folha, TerminationTotalIsTheSumOverValidatedTerminationPayrolls) {
    const int ana = empregado(3000, QStringLiteral("Ana"), true, QDate(2024, 1, 17));
    const int a = cria(ana, QDate(2024, 1, 17));
    const int b = cria(ana, QDate(2024, 1, 17));
    const int aberto = cria(ana, QDate(2024, 1, 17));
    const QString custos = QStringLiteral(
        "UPDATE FolhaPagamento SET Demissao = TRUE, Validado = :V, AvisoPrevio = 1000.10, MultaFGTS = 200.05, "
        "FeriasProporcional = 300, DecimoTerceiroProporcional = 250, Multa = 0, OutrosEncargos = 0.01 "
        "WHERE FolhaPagamentoID = :ID");
    for (int id : {a, b}) c().execute(custos, {{QStringLiteral("V"), true}, {QStringLiteral("ID"), id}});
    c().execute(custos, {{QStringLiteral("V"), false}, {QStringLiteral("ID"), aberto}});
    atualizaValorDemissao(c(), vinculo);
    EXPECT_NEAR(c().scalar(QStringLiteral("SELECT ValorDemissao FROM ColaboradorAdmissaoRescisao "
                                          "WHERE ColaboradorAdmissaoRescisaoID = :ID"),
                           {{QStringLiteral("ID"), vinculo}})
                    .toDouble(),
                2 * 1750.16, 1e-6);

    // A row without a termination date is left alone.
    const int bia = empregado(3000, QStringLiteral("Bia"));
    const int f = cria(bia);
    c().execute(custos, {{QStringLiteral("V"), true}, {QStringLiteral("ID"), f}});
    const QString valor = QStringLiteral("SELECT ValorDemissao FROM ColaboradorAdmissaoRescisao "
                                         "WHERE ColaboradorAdmissaoRescisaoID = :ID");
    const QVariant antes = c().scalar(valor, {{QStringLiteral("ID"), vinculo}});
    atualizaValorDemissao(c(), vinculo);
    EXPECT_EQ(c().scalar(valor, {{QStringLiteral("ID"), vinculo}}), antes);
    EXPECT_LT(antes.toDouble(), 1);
}

TEST_P(Folha, NextMonthCopyClampsTheDayAndRollsBackOnFailure) {
    const int ana = empregado(3000);
    const int jan31 = cria(ana, QDate(2024, 1, 31));
    const int mar31 = cria(ana, QDate(2024, 3, 31));
    c().execute(QStringLiteral("UPDATE FolhaPagamento SET Validado = TRUE, Demissao = TRUE, Multa = 10"));
    const QList<int> novos = copiaPagamentoProximoMes(c(), {jan31, mar31});
    ASSERT_EQ(novos.size(), 2);
    const QVariantMap fev = cabecalho(novos[0]);
    EXPECT_EQ(fev.value("referencia").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(cabecalho(novos[1]).value("referencia").toDate(), QDate(2024, 4, 30));
    EXPECT_TRUE(fev.value("validado").toBool());
    EXPECT_FALSE(fev.value("demissao").toBool());
    EXPECT_TRUE(fev.value("multa").isNull());
    EXPECT_NEAR(fev.value("salarioliquido").toDouble(), 2705.03, 1e-9);
    EXPECT_EQ(carregaLinhas(c(), novos[0]).size(), carregaLinhas(c(), jan31).size());

    // A failure in the middle leaves nothing of the copy.
    const int antes = count("FolhaPagamento");
    const int linhasAntes = count("FolhaPagamentoDetalhe");
    EXPECT_THROW(copiaPagamentoProximoMes(c(), {jan31, 999999}), DatabaseError);
    EXPECT_THROW(copiaPagamentoProximoMes(c(), {jan31, jan31}), DatabaseError);   // listed twice
    EXPECT_EQ(count("FolhaPagamento"), antes);
    EXPECT_EQ(count("FolhaPagamentoDetalhe"), linhasAntes);

    // The new keys come back in the order asked for, each with its own record's lines.
    const QList<int> invertidos = copiaPagamentoProximoMes(c(), {mar31, jan31});
    ASSERT_EQ(invertidos.size(), 2);
    EXPECT_EQ(cabecalho(invertidos[0]).value("referencia").toDate(), QDate(2024, 4, 30));
    EXPECT_EQ(cabecalho(invertidos[1]).value("referencia").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(carregaLinhas(c(), invertidos[0]).size(), carregaLinhas(c(), mar31).size());
    EXPECT_EQ(count("FolhaPagamentoDetalhe"), linhasAntes + int(carregaLinhas(c(), jan31).size() + carregaLinhas(c(), mar31).size()));

    // Deleting a record takes its lines.
    excluiFolhaPagamento(c(), novos[0]);
    EXPECT_EQ(count("FolhaPagamentoDetalhe", QStringLiteral("FolhaPagamentoID = %1").arg(novos[0])), 0);
    EXPECT_EQ(count("FolhaPagamento", QStringLiteral("FolhaPagamentoID = %1").arg(novos[0])), 0);
}

TEST_P(Folha, PayslipIdsAreTheValidatedRecordsOfThePeriod) {
    const int ana = empregado(3000);
    const int jan = cria(ana, QDate(2024, 1, 1));
    const int fev = cria(ana, QDate(2024, 2, 1));
    const int mar = cria(ana, QDate(2024, 3, 31));
    cria(ana, QDate(2024, 2, 10));  // not validated
    c().execute(QStringLiteral("UPDATE FolhaPagamento SET Validado = TRUE WHERE FolhaPagamentoID IN (:A, :B, :C)"),
                {{QStringLiteral("A"), jan}, {QStringLiteral("B"), fev}, {QStringLiteral("C"), mar}});
    EXPECT_EQ(retornaFolhaPagamentoIDRelatorioHolerite(c(), ana, QDate(2024, 1, 1), QDate(2024, 3, 31)),
              (QList<int>{jan, fev, mar}));
    EXPECT_EQ(retornaFolhaPagamentoIDRelatorioHolerite(c(), ana, QDate(2024, 2, 1), QDate(2024, 2, 29)),
              (QList<int>{fev}));
    EXPECT_TRUE(retornaFolhaPagamentoIDRelatorioHolerite(c(), ana, QDate(2024, 4, 1), QDate(2024, 4, 30)).isEmpty());

    // Many employees in one read: each one's list as the single read gives it;
    // an employee without a record of the period has no entry.
    const int bia = empregado(2500, QStringLiteral("Bia"));
    const int caio = empregado(2000, QStringLiteral("Caio"));
    const int biaFev = cria(bia, QDate(2024, 2, 1));
    cria(caio, QDate(2024, 2, 1));  // not validated
    c().execute(QStringLiteral("UPDATE FolhaPagamento SET Validado = TRUE WHERE FolhaPagamentoID = :A"), {{QStringLiteral("A"), biaFev}});
    for (const auto& [ini, fim] : {std::pair{QDate(2024, 1, 1), QDate(2024, 3, 31)}, std::pair{QDate(2024, 2, 1), QDate(2024, 2, 29)},
                                   std::pair{QDate(2024, 4, 1), QDate(2024, 4, 30)}}) {
        const QHash<int, QList<int>> todas = retornaFolhasPagamentoPorColaborador(c(), {caio, ana, bia}, ini, fim);
        for (int colaborador : {ana, bia, caio}) {
            const QList<int> uma = retornaFolhaPagamentoIDRelatorioHolerite(c(), colaborador, ini, fim);
            EXPECT_EQ(todas.contains(colaborador), !uma.isEmpty()) << colaborador;
            EXPECT_EQ(todas.value(colaborador), uma) << colaborador;
        }
    }
    EXPECT_EQ(retornaFolhasPagamentoPorColaborador(c(), {bia}, QDate(2024, 1, 1), QDate(2024, 12, 31)).keys(), QList<int>{bia});
}

// The month's tax in cents decides: R$ 10,00 or less is not withheld, so a
// tax a hair above 10,00 that is 10,00 in cents is not either, while 10,005
// rounds half up to a withheld 10,01; one cent into a taxed bracket gives a
// tax of 0,00, and no line.
TEST(FolhaRegras, IrrfOfTenReaisOrLessIsNotWithheld) {
    const std::vector<FaixaIRRF> tabela{{QDate(2024, 1, 1), QDate(2024, 12, 31), 0, 1000.00, 0, 0, 50, 0},
                                        {QDate(2024, 1, 1), QDate(2024, 12, 31), 1000.01, 1e9, 0.10, 100.00, 50, 0}};
    const struct {
        double rendimento;
        int dependentes;
        bool linha;
        double imposto;
    } casos[] = {
        {2000.00, 0, true, 100.00},
        {1100.05, 0, true, 10.01},   // 10,005
        {1100.01, 0, false, 0},      // 10,001
        {1100.00, 0, false, 0},      // 10,00
        {1150.00, 1, false, 0},      // 10,00 after a dependant
        {1000.01, 0, false, 0},      // 0,001
        {1000.00, 0, false, 0},      // the exempt bracket
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rendimento);
        const CalculoIRRF r = calculaIRRF(tabela, k.rendimento, 0, k.dependentes, QDate(2024, 6, 1));
        EXPECT_EQ(r.linha, k.linha);
        EXPECT_NEAR(r.imposto, k.imposto, 1e-9);
        EXPECT_NEAR(r.base, k.rendimento - 50 * k.dependentes, 1e-9);
    }
}

// The monthly reduction of the tax from January 2026, by the month's taxable
// earnings: up to 5.000,00 the whole 312,89, never more than the tax; from
// 5.000,01 to 7.350,00 978,62 - 0,133145 x the earnings, in cents (half up);
// none above, nor before 2026.
TEST(FolhaRegras, IrrfReductionFrom2026) {
    const struct {
        QDate dia;
        double rendimento, imposto, reducao;
    } casos[] = {
        {QDate(2025, 12, 31), 4000.00, 200.00, 0},    // not yet in force
        {QDate(2026, 1, 1), 5000.00, 312.89, 312.89}, // the whole reduction
        {QDate(2026, 1, 1), 4000.00, 167.90, 167.90}, // no more than the tax
        {QDate(2026, 6, 1), 1000.00, 0, 0},           // no tax, no reduction
        {QDate(2026, 6, 1), 5000.01, 400.00, 312.89}, // 312,89367
        {QDate(2026, 6, 1), 5000.01, 100.00, 100.00}, // limited to the tax
        {QDate(2026, 6, 1), 6000.00, 564.85, 179.75}, // 978,62 - 798,87
        {QDate(2026, 6, 1), 5500.00, 348.10, 246.32}, // 246,3225
        {QDate(2026, 6, 1), 7349.99, 884.13, 0.01},   // 0,0055814
        {QDate(2026, 6, 1), 7350.00, 884.13, 0},      // 0,00425
        {QDate(2026, 6, 1), 7350.01, 884.13, 0},      // past the end
        {QDate(2031, 3, 1), 6000.00, 564.85, 179.75}, // no end in the law
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.dia.toString(Qt::ISODate).toStdString() + " " + std::to_string(k.rendimento));
        EXPECT_NEAR(reducaoIRRF(k.dia, k.rendimento, k.imposto), k.reducao, 1e-9);
    }
}

// The IRRF base of deductions larger than the income is 0, not negative, and
// the rate applied is kept as the law writes it (27,5, not 0,275 x 100 =
// 27,500000000000004); the reduction comes off the table's tax before the
// R$ 10,00 rule.
TEST(FolhaRegras, IrrfBaseNeverNegativeRateRoundedReductionBeforeTheMinimum) {
    std::vector<FaixaIRRF> tabela;
    for (const TabelaOficialIRRF& o : tabelasOficiaisIRRF())
        if (QDate::fromString(QString::fromLatin1(o.inicio), Qt::ISODate) == QDate(2025, 5, 1))
            for (const FaixaOficialIRRF& f : o.faixas)
                tabela.push_back({QDate(2025, 5, 1), QDate(2026, 12, 31), f.ValorInicio, f.ValorFinal, f.Aliquota,
                                  f.DeduzirIR, o.DescontoDependente, o.DescontoSimplificado});
    ASSERT_EQ(tabela.size(), 5u);
    const CalculoIRRF pequeno = calculaIRRF(tabela, 300.00, 22.50, 0, QDate(2025, 11, 1));
    EXPECT_FALSE(pequeno.linha);
    EXPECT_EQ(pequeno.base, 0.0);
    const CalculoIRRF semRenda = calculaIRRF(tabela, 0, 0, 3, QDate(2025, 11, 1));
    EXPECT_EQ(semRenda.base, 0.0);

    const CalculoIRRF alto = calculaIRRF(tabela, 10000.00, 951.63, 0, QDate(2025, 11, 1));
    ASSERT_TRUE(alto.linha);
    EXPECT_EQ(faixaIRRF(alto), 27.5);
    EXPECT_EQ(linhaIRRF(alto).ValorReferencia, 27.5);
    for (double aliquota : {0.075, 0.15, 0.225, 0.275}) {
        CalculoIRRF r;
        r.linha = true;
        r.aliquota = aliquota;
        EXPECT_EQ(faixaIRRF(r), aliquota == 0.075 ? 7.5 : aliquota == 0.15 ? 15.0 : aliquota == 0.225 ? 22.5 : 27.5);
    }
    EXPECT_EQ(faixaIRRF(pequeno), 0.0);

    // 6.000,00 in 2026 against 2025: 564,85 less 179,75, 385,10; in 2025 the whole 564,85.
    const CalculoIRRF antes = calculaIRRF(tabela, 6000.00, 641.51, 0, QDate(2025, 12, 1));
    const CalculoIRRF depois = calculaIRRF(tabela, 6000.00, 641.51, 0, QDate(2026, 12, 1));
    EXPECT_NEAR(antes.imposto, 564.85, 1e-9);
    EXPECT_EQ(antes.reducao, 0.0);
    EXPECT_NEAR(depois.imposto, 385.10, 1e-9);
    EXPECT_NEAR(depois.reducao, 179.75, 1e-9);
    EXPECT_NEAR(depois.base, 5358.49, 1e-9);
    // 7.349,99: 884,13 less 0,01 is withheld; a tax the reduction brings to 10,00 or less is not.
    EXPECT_NEAR(calculaIRRF(tabela, 7349.99, 830.51, 0, QDate(2026, 12, 1)).imposto, 884.12, 1e-9);
    // Base 3.824,40 (large deductions): 22,5 % - 675,49 = 185,00, withheld in 2025; in 2026 less 179,75
    // leaves 5,25, not withheld.
    EXPECT_NEAR(calculaIRRF(tabela, 6000.00, 2175.60, 0, QDate(2025, 12, 1)).imposto, 185.00, 1e-9);
    const CalculoIRRF quase = calculaIRRF(tabela, 6000.00, 2175.60, 0, QDate(2026, 12, 1));
    EXPECT_NEAR(quase.base, 3824.40, 1e-9);
    EXPECT_FALSE(quase.linha);
    EXPECT_EQ(quase.imposto, 0.0);
}

// Over every month of the delivered years, salaries around the brackets'
// edges, dependants and, on half of them, a percentage earning and deduction:
// every line's amount is whole cents, the totals are the sums of the lines as
// the payslip prints them and the net is earnings less deductions, to the cent.
TEST(FolhaRegras, TotalsAreTheSumsOfThePrintedLinesInEveryMonth) {
    TabelasImposto t;
    for (const TabelaOficialINSS& o : tabelasOficiaisINSS())
        for (const FaixaOficialINSS& f : o.faixas) t.inss.push_back({o.Ano, f.ValorInicio, f.ValorFinal, f.Aliquota, o.mesInicio});
    for (const TaxaOficialFGTS& o : taxasOficiaisFGTS()) t.fgts.push_back({o.Ano, o.Aliquota});
    // Cents as printed: the payslip's text read back.
    const auto impresso = [](double v) {
        double lido = 0;
        EXPECT_TRUE(fmt::parseNumber(fmt::number(v, 2), &lido));
        return qint64(std::llround(lido * 100));
    };
    const auto emCentavos = [](double v) { return std::abs(v * 100 - double(std::llround(v * 100))) < 1e-6; };
    const double salarios[] = {1.00,    1045.00, 1212.01, 1518.00, 1903.98, 2089.61, 2203.48, 2500.00, 2826.66,
                               3000.00, 3036.01, 3134.40, 3333.33, 4000.03, 4190.83, 4190.84, 4664.69, 5555.55,
                               6101.06, 6433.57, 7087.23, 7786.02, 8157.41, 12345.67};
    QStringList falhas;
    int folhas = 0;
    for (const PeriodoIRRF& p : periodosOficiaisIRRF()) {
        std::vector<FaixaIRRF> irrf;
        for (const FaixaOficialIRRF& f : p.tabela->faixas)
            irrf.push_back({p.DataInicio, p.DataTermino, f.ValorInicio, f.ValorFinal, f.Aliquota, f.DeduzirIR,
                            p.tabela->DescontoDependente, p.tabela->DescontoSimplificado});
        for (QDate mes(p.DataInicio.year(), p.DataInicio.month(), 1); mes <= p.DataTermino; mes = mes.addMonths(1))
            for (double salario : salarios)
                for (int dependentes : {0, 1, 3})
                    for (bool porcentagens : {false, true}) {
                        std::vector<LinhaFolha> linhas{linhaSalario(salario), linhaINSS(aliquotaINSS(t, mes, salario))};
                        if (porcentagens) {
                            linhas.push_back(linhaLancamento("P", "A", 12.5, false, 40, "ADICIONAL"));
                            linhas.push_back(linhaLancamento("P", "D", 3.33, false, 41, "CONVENIO"));
                        }
                        const TotaisFolha r = calculaFolha(linhas, t, irrf, dependentes, mes);
                        ++folhas;
                        qint64 vencimentos = 0, descontos = 0;
                        bool centavos = emCentavos(r.FGTS);
                        for (const LinhaFolha& l : linhas) {
                            centavos = centavos && emCentavos(l.Vencimento) && emCentavos(l.Desconto);
                            vencimentos += impresso(l.Vencimento);
                            descontos += impresso(l.Desconto);
                        }
                        if (!centavos || impresso(r.TotalVencimento) != vencimentos || impresso(r.TotalDesconto) != descontos ||
                            impresso(r.SalarioLiquido) != vencimentos - descontos)
                            falhas << QStringLiteral("%1 %2 %3 dependentes%4: %5 - %6 = %7")
                                          .arg(mes.toString(QStringLiteral("MM/yyyy")), fmt::number(salario, 2))
                                          .arg(dependentes)
                                          .arg(porcentagens ? QStringLiteral(" com porcentagens") : QString())
                                          .arg(fmt::number(r.TotalVencimento, 2), fmt::number(r.TotalDesconto, 2),
                                               fmt::number(r.SalarioLiquido, 2));
                    }
    }
    EXPECT_EQ(folhas, 84 * int(std::size(salarios)) * 3 * 2);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << ": " << falhas.mid(0, 10).join(QStringLiteral("; ")).toStdString();
}

TEST(FolhaRegras, RoundingAndUpperCase) {
    EXPECT_EQ(arredondaPar(0.5), 0);
    EXPECT_EQ(arredondaPar(0.6), 1);
    EXPECT_EQ(arredondaPar(1.5), 2);
    EXPECT_EQ(arredondaPar(2.5), 2);
    EXPECT_EQ(arredondaPar(0.4), 0);
    EXPECT_EQ(maiusculasAZ(QString::fromUtf8("plano saúde [a - b]")), QString::fromUtf8("PLANO SAúDE [A - B]"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Folha, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
