// The INSS, IRRF and FGTS tables delivered with the central database: their
// values hang together; a new database pays a month of every delivered year
// through "Adicionar Novo Pagamento" exactly as the payslips worked by hand
// below; an upgrade fills the missing years and leaves a customer's own rows
// alone; a year that is not delivered is told.

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_date.h"
#include "payroll/folha/folha.h"
#include "payroll/folha/tabelas_impostos.h"
#include "payroll/folha/ufrmFechamentoFolhaPagamento.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "payroll/folha/ufrmFolhaPagamentoLivre.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "imagens.h"
#include "pastas.h"
#include "schemacheck.h"
#include "testdata.h"
#include "testdb.h"
#include "teclado.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::payroll;

namespace {

QDate dataISO(const char* s) { return QDate::fromString(QString::fromLatin1(s), Qt::ISODate); }

// The first year the delivered tables do not give (tabelas_impostos_dados.cpp):
// a publisher delivering a year moves it on, and no test names it.
int primeiroAnoNaoEntregue() { return ultimoAnoEntregue() + 1; }

// The rows the delivered tables give for the years from `ano` on: INSS
// brackets, FGTS rates and the IRRF rows of the periods starting then.
int linhasEntreguesDesde(int ano) {
    int n = 0;
    for (const TabelaOficialINSS& t : tabelasOficiaisINSS())
        if (t.Ano >= ano) n += int(t.faixas.size());
    for (const TaxaOficialFGTS& t : taxasOficiaisFGTS())
        if (t.Ano >= ano) ++n;
    for (const PeriodoIRRF& p : periodosOficiaisIRRF())
        if (p.DataInicio.year() >= ano) n += int(p.tabela->faixas.size());
    return n;
}

// A click on the row of a grid whose column `campo` shows `texto`.
void clicaLinhaDaGradeDoAno(ui::DBGrid* g, const char* campo, const QString& texto) {
    const int col = g->columnOfField(QString::fromLatin1(campo));
    ASSERT_GE(col, 0) << campo;
    const QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, col).data().toString() == texto) {
            test::clicaCelula(g, m->index(r, col));
            return;
        }
    ADD_FAILURE() << g->objectName().toStdString() << " shows no " << texto.toStdString();
}

// ---- the delivered values ------------------------------------------------------------------

// Brackets follow one another a cent apart, the rates rise, and every IRRF
// deduction is the one the progressive table implies (within the cent the
// acts round to): a mistyped figure breaks one of these.
TEST(TabelasOficiais, ValuesHangTogether) {
    QList<int> anosINSS;
    QMap<int, double> teto;
    for (const TabelaOficialINSS& t : tabelasOficiaisINSS()) {
        SCOPED_TRACE(t.Ano);
        SCOPED_TRACE(t.mesInicio);
        anosINSS << t.Ano;
        EXPECT_FALSE(QString::fromUtf8(t.fonte).isEmpty());
        // The former table (three brackets) until February 2020, the progressive one since.
        const bool antiga = t.Ano == 2020 && t.mesInicio < 3;
        const std::vector<double> aliquotas =
            antiga ? std::vector<double>{0.08, 0.09, 0.11} : std::vector<double>{0.075, 0.09, 0.12, 0.14};
        ASSERT_EQ(t.faixas.size(), aliquotas.size());
        EXPECT_EQ(t.faixas[0].ValorInicio, 0);
        // The sets of one year share the ceiling.
        if (teto.contains(t.Ano)) { EXPECT_DOUBLE_EQ(t.faixas.back().ValorFinal, teto[t.Ano]); }
        teto[t.Ano] = t.faixas.back().ValorFinal;
        for (size_t i = 0; i < t.faixas.size(); ++i) {
            EXPECT_DOUBLE_EQ(t.faixas[i].Aliquota, aliquotas[i]);
            EXPECT_LT(t.faixas[i].ValorInicio, t.faixas[i].ValorFinal);
            if (i) {
                EXPECT_NEAR(t.faixas[i].ValorInicio, t.faixas[i - 1].ValorFinal + 0.01, 1e-9);
            }
        }
    }
    // Every year from 2020 on, in order, none missing, up to the last delivered
    // one (that of the latest brackets); 2020 and 2023 have two sets each.
    EXPECT_GE(ultimoAnoEntregue(), 2026);
    QList<int> anosEsperados;
    for (int ano = 2020; ano <= ultimoAnoEntregue(); ++ano) {
        anosEsperados << ano;
        if (ano == 2020 || ano == 2023) anosEsperados << ano;
    }
    EXPECT_EQ(anosINSS, anosEsperados);

    QList<int> anosFGTS;
    for (const TaxaOficialFGTS& t : taxasOficiaisFGTS()) {
        anosFGTS << t.Ano;
        EXPECT_DOUBLE_EQ(t.Aliquota, 0.08);
        EXPECT_FALSE(QString::fromUtf8(t.fonte).isEmpty());
    }
    QList<int> anos;   // each INSS year once
    for (int ano : anosINSS)
        if (!anos.contains(ano)) anos << ano;
    EXPECT_EQ(anosFGTS, anos);

    QDate seguinte(2020, 1, 1);
    for (const TabelaOficialIRRF& t : tabelasOficiaisIRRF()) {
        SCOPED_TRACE(t.inicio);
        EXPECT_FALSE(QString::fromUtf8(t.fonte).isEmpty());
        EXPECT_EQ(dataISO(t.inicio), seguinte);  // no gap, no overlap
        // Only the last table is in force until an act changes it.
        ASSERT_EQ(t.termino == nullptr, &t == &tabelasOficiaisIRRF().back());
        seguinte = t.termino ? dataISO(t.termino).addDays(1) : QDate();
        EXPECT_DOUBLE_EQ(t.DescontoDependente, 189.59);
        ASSERT_EQ(t.faixas.size(), 5u);
        EXPECT_EQ(t.faixas[0].ValorInicio, 0);
        EXPECT_EQ(t.faixas[0].Aliquota, 0);
        EXPECT_EQ(t.faixas[0].DeduzirIR, 0);
        const double aliquotas[] = {0, 0.075, 0.15, 0.225, 0.275};
        for (size_t i = 1; i < t.faixas.size(); ++i) {
            const FaixaOficialIRRF& a = t.faixas[i - 1];
            const FaixaOficialIRRF& f = t.faixas[i];
            EXPECT_DOUBLE_EQ(f.Aliquota, aliquotas[i]);
            EXPECT_NEAR(f.ValorInicio, a.ValorFinal + 0.01, 1e-9);
            EXPECT_NEAR(f.DeduzirIR, a.DeduzirIR + (f.Aliquota - a.Aliquota) * a.ValorFinal, 0.01);
        }
        EXPECT_GT(t.faixas.back().ValorFinal, 1e8);  // no monthly base goes past the last bracket
    }
    EXPECT_FALSE(seguinte.isValid());

    // The monthly reduction: its full amount is the tax the table in force
    // gives on 5.000,00 less the simplified discount (22,5 % x 4.392,80 -
    // 675,49 = 312,89), which it zeroes; the partial formula starts there
    // (978,62 - 0,133145 x 5.000,00 = 312,895) and ends at nothing on 7.350,00
    // (0,00425).
    ASSERT_EQ(reducoesOficiaisIRRF().size(), 1u);
    const ReducaoOficialIRRF& r = reducoesOficiaisIRRF().front();
    EXPECT_FALSE(QString::fromUtf8(r.fonte).isEmpty());
    EXPECT_EQ(dataISO(r.inicio), QDate(2026, 1, 1));
    const TabelaOficialIRRF& vigente = tabelasOficiaisIRRF().back();
    ASSERT_LE(dataISO(vigente.inicio), QDate(2026, 1, 1));
    const double base = r.isencaoAte - vigente.DescontoSimplificado;
    int faixas = 0;
    for (const FaixaOficialIRRF& f : vigente.faixas)
        if (f.ValorInicio <= base && base <= f.ValorFinal) {
            ++faixas;
            EXPECT_NEAR(f.Aliquota * base - f.DeduzirIR, r.reducaoMaxima, 0.005);
        }
    EXPECT_EQ(faixas, 1);
    EXPECT_NEAR(r.constante - r.fator * r.isencaoAte, r.reducaoMaxima, 0.01);
    EXPECT_NEAR(r.constante - r.fator * r.parcialAte, 0, 0.005);
}

// Tables are cut at the turn of each year: the unit a customer keeps. The
// table without an end is so up to the last delivered year, and is one
// period without an end from the first year not delivered.
TEST(TabelasOficiais, IrrfPeriodsAreCutAtEachYear) {
    const std::vector<PeriodoIRRF> periodos = periodosOficiaisIRRF();
    QStringList textos;
    for (const PeriodoIRRF& p : periodos)
        textos << p.DataInicio.toString(Qt::ISODate) + QLatin1Char('/') + p.DataTermino.toString(Qt::ISODate);
    ASSERT_GE(textos.size(), 11);
    EXPECT_EQ(textos.mid(0, 10), (QStringList{"2020-01-01/2020-12-31", "2021-01-01/2021-12-31", "2022-01-01/2022-12-31",
                                              "2023-01-01/2023-04-30", "2023-05-01/2023-12-31", "2024-01-01/2024-01-31",
                                              "2024-02-01/2024-12-31", "2025-01-01/2025-04-30", "2025-05-01/2025-12-31",
                                              "2026-01-01/2026-12-31"}));
    // The years delivered since: each day once, each period inside one year.
    for (size_t i = 10; i + 1 < periodos.size(); ++i) {
        SCOPED_TRACE(textos[qsizetype(i)].toStdString());
        EXPECT_EQ(periodos[i].DataInicio, periodos[i - 1].DataTermino.addDays(1));
        EXPECT_EQ(periodos[i].DataTermino.year(), periodos[i].DataInicio.year());
    }
    EXPECT_EQ(textos.last(), QStringLiteral("%1-01-01/").arg(primeiroAnoNaoEntregue()));
    EXPECT_EQ(periodos.back().DataInicio, periodos[periodos.size() - 2].DataTermino.addDays(1));
}

// ---- payroll on a new database -------------------------------------------------------------

class TabelasImposto : public talvane::test::CompanyRowsTest {
protected:
    void SetUp() override {
        CompanyRowsTest::SetUp();
        sessao.conexao = &c();
        sessao.EmpresaID = int(empresa);
        const qint64 familia = testdata::familia(c(), empresa).cria();
        cargo = int(testdata::cargo(c(), empresa, familia).nome(QStringLiteral("Analista")).cria());
    }
    int empregado(const QString& nome, double salario, int dependentes = 0) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).cargo(cargo).cria());
        testdata::vinculo(c(), empresa, id).salario(salario).admissao(QDate(2019, 7, 1)).cria();
        for (int i = 0; i < dependentes; ++i) testdata::dependente(c(), id).cria();
        return id;
    }
    // The closing screen on a month of a year, with the employee selected, as
    // the clerk gets there: the year chosen, "Atualizar", a click on the
    // month, the detail page, a click on the employee.
    std::unique_ptr<TfrmFechamentoFolhaPagamento> fechamento(const QDate& mes, const QString& nome) {
        auto w = std::make_unique<TfrmFechamentoFolhaPagamento>(sessao, nullptr);
        w->hoje = QDate(mes.year(), 12, 20);
        w->show();
        test::escolheNaLista(test::controle<QComboBox>(w, "cbxAno"), QString::number(mes.year()));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnAtualizar")), Qt::LeftButton);
        clicaLinhaDaGradeDoAno(test::controle<talvane::ui::DBGrid>(w, "dbgMeses"), "calcMesRef", NomeMes(mes.month()));
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 1);
        clicaLinhaDaGradeDoAno(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", nome);
        return w;
    }
    // A click on the closing screen's "Adicionar Novo Pagamento".
    static void adiciona(TfrmFechamentoFolhaPagamento& w) {
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnGerarFolhaPagamento")), Qt::LeftButton);
    }
    // A click on a button of the window `d`.
    static void clica(QWidget* d, const char* botao) {
        auto* b = d->findChild<QPushButton*>(QString::fromLatin1(botao));
        ASSERT_NE(b, nullptr) << botao;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QVariant cabecalho(const char* campo, int colaborador) {
        return c().scalar(QStringLiteral("SELECT %1 FROM FolhaPagamento WHERE ColaboradorID = :C").arg(QLatin1String(campo)),
                          {{QStringLiteral("C"), colaborador}});
    }

    Sessao sessao;
    ui::ScriptedMessages msgs;
    int cargo = 0;
};

// A line of the payroll window's grid: its amounts and the "Referência" shown.
struct Linha {
    double vencimento = 0, desconto = 0;
    QString referencia;
};

// Payslips worked by hand from the acts' tables and the law's rules. INSS:
// from March 2020 each bracket's rate on the part of the salary inside it,
// summed, up to the ceiling; before, the rate of the bracket holding the
// salary on all of it, capped at the ceiling. IRRF: rate × base − deduction,
// the base being the salary less the larger of (INSS + dependants × 189,59)
// and, from May 2023, the simplified discount; the bracket is the base's; a
// tax of R$ 10,00 or less is not withheld. From January 2026 the table's tax
// is reduced: on a month's taxable earnings of up to 5.000,00 by up to 312,89
// (to nothing), from 5.000,01 to 7.350,00 by 978,62 - 0,133145 x the earnings
// (in cents, never more than the tax), above that not at all; the R$ 10,00
// rule comes after. Every amount is in cents, rounded half up when it is
// computed (the IRRF base takes the INSS in cents), and the totals are the
// sums of the lines. FGTS is 8 % of the salary. "Sal. Contr. INSS" is the
// earnings up to the ceiling, "Base Calc. IRRF" never below 0.
// The INSS line shows its effective rate in per cent, as IRRF shows its own.
TEST_P(TabelasImposto, NewDatabasePaysAMonthOfEveryDeliveredYearAsTheLawCharges) {
    const struct Caso {
        const char* nome;
        QDate mes;
        double salario;
        int dependentes;
        double livre;               // a free earning line added in the window; 0: none
        double inss;                // amount
        const char* referenciaINSS; // the rate shown, in per cent
        double baseIRRF;            // the base the IRRF table was applied to
        double faixaIRRF, irrf;     // rate in per cent and amount; 0 and 0: no IRRF line
        double descontos, fgts;
        const char* liquidoTexto;
    } casos[] = {
        // January 2020, former table: 9 % of 2.000,00 = 180,00; IR base 1.820,00: exempt.
        {"Ana", QDate(2020, 1, 1), 2000.00, 0, 0, 180.00, "9,00", 1820.00, 0, 0, 180.00, 160.00, "R$ 1.820,00"},
        // January 2020 above the ceiling: 11 % of 6.101,06 = 671,1166, 671,12; IR base 6.328,88:
        // 27,5 % - 869,36 = 871,082.
        {"Beto", QDate(2020, 1, 1), 7000.00, 0, 0, 671.12, "9,59", 6328.88, 27.5, 871.08, 1542.20, 560.00, "R$ 5.457,80"},
        // March 2020, progressive: 1.045,00 x 7,5 % + 1.044,60 x 9 % + 910,40 x 12 % = 281,637, 281,64;
        // IR base 2.718,36: 7,5 % - 142,80 = 61,077. Unrounded, the amounts add up to 342,714.
        {"Caio", QDate(2020, 3, 1), 3000.00, 0, 0, 281.64, "9,39", 2718.36, 7.5, 61.08, 342.72, 240.00, "R$ 2.657,28"},
        // The first bracket's edge: exactly 78,375, half up to 78,38.
        {"Ugo", QDate(2020, 3, 1), 1045.00, 0, 0, 78.38, "7,50", 966.62, 0, 0, 78.38, 83.60, "R$ 966,62"},
        // December 2020, one dependant: 221,637 -> 221,64; IR base 2.500,00 - 221,64 - 189,59 = 2.088,77:
        // 7,5 % - 142,80 = 13,85775.
        {"Zeca", QDate(2020, 12, 1), 2500.00, 1, 0, 221.64, "8,87", 2088.77, 7.5, 13.86, 235.50, 200.00, "R$ 2.264,50"},
        // 2021: 82,50 + 99,3132 + 132,2088 + 237,2692 (1.694,78 x 14 %) = 551,2912; IR base 4.448,71:
        // 22,5 % - 636,13.
        {"Duda", QDate(2021, 3, 1), 5000.00, 0, 0, 551.29, "11,03", 4448.71, 22.5, 364.83, 916.12, 400.00, "R$ 4.083,88"},
        // 2021 at the ceiling: 751,991 -> 751,99; IR base 5.681,58: 27,5 % - 869,36 = 693,0745.
        {"Wagner", QDate(2021, 3, 1), 6433.57, 0, 0, 751.99, "11,69", 5681.58, 27.5, 693.07, 1445.06, 514.69, "R$ 4.988,51"},
        // June 2021: 82,50 + 99,3132 = 181,8132; IR base 2.021,67: 7,5 % - 142,80 = 8,83, not withheld.
        {"Bruno", QDate(2021, 6, 1), 2203.48, 0, 0, 181.81, "8,25", 2021.67, 0, 0, 181.81, 176.28, "R$ 2.021,67"},
        // 2022: 90,90 + 70,92 (788,00 x 9 %) = 161,82; IR base 1.838,18: exempt.
        {"Enzo", QDate(2022, 9, 1), 2000.00, 0, 0, 161.82, "8,09", 1838.18, 0, 0, 161.82, 160.00, "R$ 1.838,18"},
        // January 2023: 97,65 + 114,2361 + 51,4452 = 263,3313; IR base 2.736,67: 7,5 % - 142,80.
        {"Fabi", QDate(2023, 1, 1), 3000.00, 0, 0, 263.33, "8,78", 2736.67, 7.5, 62.45, 325.78, 240.00, "R$ 2.674,22"},
        // May 2023, first bracket to 1.320,00: 99,00 + 112,6161 + 51,4452 = 263,0613; the simplified
        // discount (528,00) beats INSS: IR base 2.472,00: 7,5 % - 158,40 = 27,00.
        {"Gabi", QDate(2023, 5, 1), 3000.00, 0, 0, 263.06, "8,77", 2472.00, 7.5, 27.00, 290.06, 240.00, "R$ 2.709,94"},
        // 2024 bracket edges; the simplified discount (564,80) keeps them all exempt up to 2.666,68.
        {"Hugo", QDate(2024, 6, 1), 1412.00, 0, 0, 105.90, "7,50", 847.20, 0, 0, 105.90, 112.96, "R$ 1.306,10"},
        {"Ivo", QDate(2024, 6, 1), 1412.01, 0, 0, 105.90, "7,50", 847.21, 0, 0, 105.90, 112.96, "R$ 1.306,11"},
        {"Jade", QDate(2024, 6, 1), 2666.68, 0, 0, 218.82, "8,21", 2101.88, 0, 0, 218.82, 213.33, "R$ 2.447,86"},
        // 105,90 + 112,9212 + 160,0020 (1.333,35 x 12 %) = 378,8232; IR base 3.435,23: 15 % - 381,44 =
        // 133,8445. Unrounded, the amounts add up to 512,6677.
        {"Kaio", QDate(2024, 6, 1), 4000.03, 0, 0, 378.82, "9,47", 3435.23, 15, 133.84, 512.66, 320.00, "R$ 3.487,37"},
        // The same with a dependant: IR base 3.431,62: 133,303.
        {"Vera", QDate(2024, 6, 1), 4000.03, 1, 0, 378.82, "9,47", 3431.62, 15, 133.30, 512.12, 320.00, "R$ 3.487,91"},
        // The ceiling: 378,8232 + 3.785,99 x 14 % = 908,8618; IR base 6.877,16: 27,5 % - 896,00 = 995,219.
        {"Lara", QDate(2024, 6, 1), 7786.02, 0, 0, 908.86, "11,67", 6877.16, 27.5, 995.22, 1904.08, 622.88, "R$ 5.881,94"},
        // Above the ceiling: the ceiling's contribution; IR base 8.091,14: 27,5 % - 896,00 = 1.329,0635.
        {"Milo", QDate(2024, 6, 1), 9000.00, 0, 0, 908.86, "10,10", 8091.14, 27.5, 1329.06, 2237.92, 720.00, "R$ 6.762,08"},
        // March 2024: the simplified discount (564,80) beats INSS (258,82): IR base 2.435,20: 7,5 % - 169,44 = 13,20.
        {"Nilo", QDate(2024, 3, 1), 3000.00, 0, 0, 258.82, "8,63", 2435.20, 7.5, 13.20, 272.02, 240.00, "R$ 2.727,98"},
        // The simplified discount puts the base exactly on the exempt bracket's limit (2.259,20).
        {"Jonas", QDate(2024, 6, 1), 2824.00, 0, 0, 237.70, "8,42", 2259.20, 0, 0, 237.70, 225.92, "R$ 2.586,30"},
        // Two dependants: 378,8196 -> 378,82 + 379,18 beats 564,80; IR base 3.242,00: 15 % - 381,44 = 104,86.
        {"Otto", QDate(2024, 6, 1), 4000.00, 2, 0, 378.82, "9,47", 3242.00, 15, 104.86, 483.68, 320.00, "R$ 3.516,32"},
        // 2025 before May: 113,85 + 114,8292 + 167,6340 + 533,2838 = 929,5970; IR base 7.070,40.
        {"Pia", QDate(2025, 2, 1), 8000.00, 0, 0, 929.60, "11,62", 7070.40, 27.5, 1048.36, 1977.96, 640.00, "R$ 6.022,04"},
        // The 12 % bracket's edge: 396,3132 -> 396,31; IR base 3.626,03 (INSS beats 564,80): 15 % - 381,44 =
        // 162,4645. Unrounded, the amounts add up to 558,7777.
        {"Xena", QDate(2025, 2, 1), 4190.83, 0, 0, 396.31, "9,46", 3626.03, 15, 162.46, 558.77, 335.27, "R$ 3.632,06"},
        // 2025 from May, above the ceiling, three dependants: 951,6344 + 568,77; IR base 8.479,60.
        {"Rui", QDate(2025, 7, 1), 10000.00, 3, 0, 951.63, "9,52", 8479.60, 27.5, 1423.16, 2374.79, 800.00, "R$ 7.625,21"},
        // One cent into the 14 % bracket, two dependants: 396,3146 -> 396,31; IR base 3.415,35:
        // 15 % - 394,16 = 118,1425.
        {"Yara", QDate(2025, 7, 1), 4190.84, 2, 0, 396.31, "9,46", 3415.35, 15, 118.14, 514.45, 335.27, "R$ 3.676,39"},
        // The exempt edge: IR base 3.036,01 - 607,20 = 2.428,81, one cent into the 7,5 % bracket: a tax of
        // 0,00075, no line.
        {"Alice", QDate(2025, 7, 1), 3036.01, 0, 0, 257.73, "8,49", 2428.81, 0, 0, 257.73, 242.88, "R$ 2.778,28"},
        // November 2025: 113,85 + 114,8292 + 48,7344 = 277,4136; IR base 3.200,00 - 607,20 = 2.592,80:
        // 7,5 % - 182,16 = 12,30.
        {"Sara", QDate(2025, 11, 1), 3200.00, 0, 0, 277.41, "8,67", 2592.80, 7.5, 12.30, 289.71, 256.00, "R$ 2.910,29"},
        // 14 % bracket: 396,3132 + 1.609,17 x 14 % = 621,5970; IR base 5.178,40: 27,5 % - 908,73.
        {"Tito", QDate(2025, 11, 1), 5800.00, 0, 0, 621.60, "10,72", 5178.40, 27.5, 515.33, 1136.93, 464.00, "R$ 4.663,07"},
        // In the window: 2.100,00 and a free earning of 2.090,83 (base 4.190,83): INSS 396,3132 -> 396,31;
        // IR base 3.583,63: 15 % - 394,16 = 143,3845. Unrounded, the amounts add up to 539,6977.
        {"Clara", QDate(2025, 12, 1), 2100.00, 0, 2090.83, 396.31, "9,46", 3583.63, 15, 143.38, 539.69, 335.27,
         "R$ 3.651,14"},
        // Above the 2025 ceiling: 951,6344 on 8.157,41, the contribution base; IR base 8.500,00 - 951,63 =
        // 7.548,37: 27,5 % - 908,73 = 1.167,07175.
        {"Dora", QDate(2025, 11, 1), 8500.00, 0, 0, 951.63, "11,20", 7548.37, 27.5, 1167.07, 2118.70, 680.00, "R$ 6.381,30"},
        // The simplified discount (607,20) above the whole income: an IR base of 0,00, not -307,20.
        {"Edu", QDate(2025, 11, 1), 300.00, 0, 0, 22.50, "7,50", 0.00, 0, 0, 22.50, 24.00, "R$ 277,50"},
        // 2026, Portaria Interministerial MPS/MF nº 13/2026: 7,5 % up to 1.621,00 (121,575), 9 % up to
        // 2.902,84 (115,3656), 12 % up to 4.354,27 (174,1716), 14 % up to the ceiling 8.475,55 (576,9792).
        // IRRF: the table of May 2025, simplified discount 607,20, then the reduction.
        // The first bracket's edge: 121,575 -> 121,58; IR base 1.013,80.
        {"Abel", QDate(2026, 1, 1), 1621.00, 0, 0, 121.58, "7,50", 1013.80, 0, 0, 121.58, 129.68, "R$ 1.499,42"},
        // The 9 % bracket's edge: 236,9406 -> 236,94; IR base 2.295,64.
        {"Bela", QDate(2026, 2, 1), 2902.84, 0, 0, 236.94, "8,16", 2295.64, 0, 0, 236.94, 232.23, "R$ 2.665,90"},
        // 236,9406 + 133,16 x 12 % = 252,9198; the simplified discount puts the IR base on the exempt
        // bracket's limit, 2.428,80.
        {"Ciro", QDate(2026, 3, 1), 3036.00, 0, 0, 252.92, "8,33", 2428.80, 0, 0, 252.92, 242.88, "R$ 2.783,08"},
        // 236,9406 + 597,16 x 12 % = 308,5998; IR base 2.892,80: 15 % - 394,16 = 39,76, withheld until 2025,
        // zeroed by the reduction.
        {"Davi", QDate(2026, 4, 1), 3500.00, 0, 0, 308.60, "8,82", 2892.80, 0, 0, 308.60, 280.00, "R$ 3.191,40"},
        // The 12 % bracket's edge: 411,1122 -> 411,11; IR base 3.747,07: 15 % - 394,16 = 167,90, zeroed.
        {"Elis", QDate(2026, 5, 1), 4354.27, 0, 0, 411.11, "9,44", 3747.07, 0, 0, 411.11, 348.34, "R$ 3.943,16"},
        // 5.000,00: 411,1122 + 645,73 x 14 % = 501,5144; IR base 4.392,80: 22,5 % - 675,49 = 312,89, the
        // whole reduction.
        {"Fred", QDate(2026, 6, 1), 5000.00, 0, 0, 501.51, "10,03", 4392.80, 0, 0, 501.51, 400.00, "R$ 4.498,49"},
        // 5.000,01: 501,5158 -> 501,52; IR base 4.392,81: 312,89225 -> 312,89; the partial reduction
        // 978,62 - 0,133145 x 5.000,01 = 312,89367 -> 312,89 takes it all.
        {"Gil", QDate(2026, 7, 1), 5000.01, 0, 0, 501.52, "10,03", 4392.81, 0, 0, 501.52, 400.00, "R$ 4.498,49"},
        // Two dependants: 571,5144 -> 571,51 + 379,18 beats 607,20; IR base 4.549,31: 22,5 % - 675,49 =
        // 348,10475 -> 348,10, less 978,62 - 732,2975 = 246,3225 -> 246,32: 101,78.
        {"Heloisa", QDate(2026, 8, 1), 5500.00, 2, 0, 571.51, "10,39", 4549.31, 22.5, 101.78, 673.29, 440.00, "R$ 4.826,71"},
        // 641,5144 -> 641,51; IR base 5.358,49: 27,5 % - 908,73 = 564,85475 -> 564,85, less 978,62 - 798,87 =
        // 179,75: 385,10.
        {"Iara", QDate(2026, 9, 1), 6000.00, 0, 0, 641.51, "10,69", 5358.49, 27.5, 385.10, 1026.61, 480.00, "R$ 4.973,39"},
        // One cent below the end: 830,513 -> 830,51; IR base 6.519,48: 884,127 -> 884,13, less
        // 978,62 - 978,6144 = 0,0056 -> 0,01.
        {"Rita", QDate(2026, 10, 1), 7349.99, 0, 0, 830.51, "11,30", 6519.48, 27.5, 884.12, 1714.63, 588.00, "R$ 5.635,36"},
        // 7.350,00: 830,5144 -> 830,51; IR base 6.519,49: 884,12975 -> 884,13; the reduction is 0,00425, none.
        {"Joel", QDate(2026, 10, 1), 7350.00, 0, 0, 830.51, "11,30", 6519.49, 27.5, 884.13, 1714.64, 588.00, "R$ 5.635,36"},
        // 7.350,01: 830,5158 -> 830,52; IR base 6.519,49; no reduction.
        {"Lia", QDate(2026, 10, 1), 7350.01, 0, 0, 830.52, "11,30", 6519.49, 27.5, 884.13, 1714.65, 588.00, "R$ 5.635,36"},
        // Three dependants: 830,52 + 568,77; IR base 5.950,72: 27,5 % - 908,73 = 727,718; no reduction.
        {"Mauro", QDate(2026, 11, 1), 7350.01, 3, 0, 830.52, "11,30", 5950.72, 27.5, 727.72, 1558.24, 588.00, "R$ 5.791,77"},
        // The ceiling: 988,0914 -> 988,09; IR base 7.487,46: 2.059,0515 - 908,73 = 1.150,3215.
        {"Nina", QDate(2026, 12, 1), 8475.55, 0, 0, 988.09, "11,66", 7487.46, 27.5, 1150.32, 2138.41, 678.04, "R$ 6.337,14"},
        // Above it, one dependant: the ceiling's 988,09 on 8.475,55; IR base 9.000,00 - 1.177,68 = 7.822,32:
        // 2.151,138 - 908,73 = 1.242,408.
        {"Olga", QDate(2026, 12, 1), 9000.00, 1, 0, 988.09, "10,98", 7822.32, 27.5, 1242.41, 2230.50, 720.00, "R$ 6.769,50"},
        // In the window: 4.000,00 and a free earning of 1.500,00, the reduction on the month's 5.500,00:
        // INSS 571,51 (less than 607,20); IR base 4.892,80: 27,5 % - 908,73 = 436,79, less 246,32: 190,47.
        {"Paulo", QDate(2026, 12, 1), 4000.00, 0, 1500.00, 571.51, "10,39", 4892.80, 27.5, 190.47, 761.98, 440.00,
         "R$ 4.738,02"},
    };
    // The contribution base where the ceiling cuts the earnings.
    const QMap<QString, double> tetos{{QStringLiteral("Beto"), 6101.06},
                                      {QStringLiteral("Milo"), 7786.02},
                                      {QStringLiteral("Rui"), 8157.41},
                                      {QStringLiteral("Dora"), 8157.41},
                                      {QStringLiteral("Olga"), 8475.55}};
    const QStringList paraImprimir{QStringLiteral("Otto"), QStringLiteral("Sara"), QStringLiteral("Dora"),
                                   QStringLiteral("Edu"), QStringLiteral("Iara")};
    QMap<QString, int> impressos; // by name: the record's key
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString nome = QString::fromLatin1(k.nome);
        const int id = empregado(nome, k.salario, k.dependentes);
        auto w = fechamento(k.mes, nome);

        QMap<QString, Linha> linhas;
        QString descontos, liquido, fgts, faixa, baseINSS, baseIRRF;
        bool aberta = false;
        msgs.dialogs[QStringLiteral("frmFolhaPagamentoLivre")] = [&](QDialog* d) {
            auto* l = static_cast<TfrmFolhaPagamentoLivre*>(d);
            QTest::keyClicks(test::controle<QLineEdit>(l, "edtCodigo"), QStringLiteral("50"));
            QTest::keyClicks(test::controle<QLineEdit>(l, "edtDescricao"), QStringLiteral("COMISSAO"));
            for (QRadioButton* r :
                 {test::controle<QRadioButton>(l, "rbValorNormal"), test::controle<QRadioButton>(l, "rbAdicionar")})
                QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
            QTest::keyClicks(test::controle<QLineEdit>(l, "edtValor"), fmt::number(k.livre, 2));
            msgs.answers.enqueue(true);
            QTest::mouseClick(test::controle<QPushButton>(l, "btnAdicionar"), Qt::LeftButton);
            return d->result();
        };
        msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
            auto* f = static_cast<TfrmFolhaPagamento*>(d);
            aberta = true;
            if (k.livre > 0) clica(f, "btnNovoLivre");
            const QAbstractItemModel* grade = test::controle<talvane::ui::DBGrid>(f, "dbgLancamentos")->model();
            const int colDescricao =
                test::controle<talvane::ui::DBGrid>(f, "dbgLancamentos")->columnOfField(QStringLiteral("Descricao"));
            const int colReferencia =
                test::controle<talvane::ui::DBGrid>(f, "dbgLancamentos")->columnOfField(QStringLiteral("calcReferencia"));
            ClientDataSet& l = *test::controle<talvane::data::ClientDataSet>(f, "cdsFPD");
            int linha = 0;
            for (l.first(); !l.eof(); l.next(), ++linha) {
                EXPECT_EQ(grade->index(linha, colDescricao).data().toString(), l[QStringLiteral("Descricao")].asString());
                linhas.insert(l[QStringLiteral("Descricao")].asString(),
                              {l[QStringLiteral("Vencimento")].asFloat(), l[QStringLiteral("Desconto")].asFloat(),
                               grade->index(linha, colReferencia).data().toString()});
            }
            descontos = f->findChild<QLabel*>(QStringLiteral("lblTotalDesconto"))->text();
            liquido = f->findChild<QLabel*>(QStringLiteral("lblSalarioLiquido"))->text();
            fgts = f->findChild<QLabel*>(QStringLiteral("lblFGTS"))->text();
            faixa = f->findChild<QLabel*>(QStringLiteral("lblFaixaIRRF"))->text();
            baseINSS = f->findChild<QLabel*>(QStringLiteral("lblBaseINSS"))->text();
            baseIRRF = f->findChild<QLabel*>(QStringLiteral("lblBaseIRRF"))->text();
            if (k.livre > 0) talvane::test::retrato(f, QStringLiteral("folha-com-lancamento-livre"));
            msgs.answers.enqueue(true);
            clica(f, "btnSalvar");
            return d->result();
        };
        adiciona(*w);
        ASSERT_TRUE(aberta) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada")));

        // The window's payslip: every amount in cents, the totals their sums.
        EXPECT_EQ(linhas.size(), 2 + (k.irrf > 0 ? 1 : 0) + (k.livre > 0 ? 1 : 0));
        EXPECT_DOUBLE_EQ(linhas.value(QStringLiteral("SALÁRIO")).vencimento, k.salario);
        EXPECT_EQ(linhas.value(QStringLiteral("SALÁRIO")).referencia, QStringLiteral("30,00"));
        EXPECT_DOUBLE_EQ(linhas.value(QStringLiteral("COMISSAO")).vencimento, k.livre);
        EXPECT_NEAR(linhas.value(QStringLiteral("INSS")).desconto, k.inss, 1e-9);
        EXPECT_EQ(linhas.value(QStringLiteral("INSS")).referencia, QString::fromLatin1(k.referenciaINSS));
        EXPECT_EQ(linhas.contains(QStringLiteral("IRRF")), k.irrf > 0);
        EXPECT_NEAR(linhas.value(QStringLiteral("IRRF")).desconto, k.irrf, 1e-9);
        if (k.irrf > 0) { EXPECT_EQ(linhas.value(QStringLiteral("IRRF")).referencia, fmt::number(k.faixaIRRF, 2)); }
        EXPECT_EQ(descontos, fmt::money(k.descontos));
        EXPECT_EQ(liquido, QString::fromLatin1(k.liquidoTexto));
        EXPECT_EQ(fgts, fmt::money(k.fgts));
        EXPECT_EQ(faixa, fmt::number(k.faixaIRRF, 2));
        const double bruto = k.salario + k.livre;
        const double contribuicao = tetos.value(nome, bruto);
        EXPECT_EQ(baseINSS, fmt::money(contribuicao));
        EXPECT_EQ(baseIRRF, fmt::money(k.baseIRRF));

        // The saved record; the IRRF rate as it is written (27,5, not 27,500000000000004).
        EXPECT_TRUE(cabecalho("Validado", id).toBool());
        EXPECT_EQ(cabecalho("Referencia", id).toDate(), k.mes);
        EXPECT_NEAR(cabecalho("BaseINSS", id).toDouble(), contribuicao, 1e-9);
        EXPECT_NEAR(cabecalho("BaseIRRF", id).toDouble(), k.baseIRRF, 1e-9);
        EXPECT_NEAR(cabecalho("TotalVencimento", id).toDouble(), bruto, 1e-9);
        EXPECT_NEAR(cabecalho("TotalDesconto", id).toDouble(), k.descontos, 1e-9);
        EXPECT_NEAR(cabecalho("SalarioLiquido", id).toDouble(), bruto - k.descontos, 1e-9);
        EXPECT_NEAR(cabecalho("FGTS", id).toDouble(), k.fgts, 1e-9);
        EXPECT_EQ(cabecalho("FaixaIRRF", id).toDouble(), k.faixaIRRF);
        if (paraImprimir.contains(nome)) impressos.insert(nome, cabecalho("FolhaPagamentoID", id).toInt());
        msgs.clear();
    }

    // Some of them on their payslips, as printed, a page each.
    ASSERT_EQ(impressos.size(), paraImprimir.size());
    QList<int> ids;
    for (const QString& nome : paraImprimir) ids << impressos.value(nome);
    const auto holerites = TfrmRelatorioFolhaPagamentoHolerite::gera(sessao, nullptr, ids);
    ASSERT_TRUE(holerites.gerado);
    talvane::test::guardaPdf(holerites.documento, QStringLiteral("holerites-impressos"));
    ASSERT_EQ(holerites.documento.pageCount(), paraImprimir.size());
    const auto pagina = [&](const char* nome) {
        return holerites.documento.pageTexts(int(paraImprimir.indexOf(QString::fromLatin1(nome))));
    };
    const QStringList otto = pagina("Otto");
    const QStringList sara = pagina("Sara");
    // The INSS line's "Referência" is its rate in per cent, as the IRRF line's.
    for (const char* t : {"Otto", "Junho/2024", "4.000,00", "INSS", "9,47", "378,82", "IRRF", "15,00", "104,86", "483,68",
                          "3.516,32"})
        EXPECT_TRUE(otto.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"Sara", "Novembro/2025", "3.200,00", "INSS", "8,67", "277,41", "IRRF", "7,50", "12,30", "289,71",
                          "2.910,29"})
        EXPECT_TRUE(sara.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(otto.contains(QStringLiteral("0,0947")));
    // "Sal. Contr. INSS" is the ceiling the contribution was charged on, not the salary.
    const QStringList dora = pagina("Dora");
    for (const char* t :
         {"Dora", "Novembro/2025", "Sal. Contr. INSS", "8.157,41", "951,63", "1.167,07", "27,50", "7.548,37"})
        EXPECT_TRUE(dora.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(dora.count(QStringLiteral("8.500,00")), 4); // salary line, base, earnings total, FGTS base
    // "Base Calc. IRRF" of 0,00 where the simplified discount exceeds the income.
    const QStringList edu = pagina("Edu");
    for (const char* t : {"Edu", "Base Calc. IRRF", "0,00", "22,50", "277,50"})
        EXPECT_TRUE(edu.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(edu.filter(QRegularExpression(QStringLiteral("^-[0-9]"))).isEmpty());
    EXPECT_FALSE(edu.contains(QStringLiteral("-307,20")));
    // 2026: the table's tax less the reduction.
    const QStringList iara = pagina("Iara");
    for (const char* t : {"Iara", "Setembro/2026", "6.000,00", "641,51", "IRRF", "27,50", "385,10", "1.026,61", "4.973,39"})
        EXPECT_TRUE(iara.contains(QString::fromUtf8(t))) << t;
}

// January of the first year not delivered, the first month past the
// delivered years. The FGTS rate, the IRRF table without an end and the
// reduction go on; the
// INSS brackets change each January, so the month is refused until its set is
// in: the clerk reads INSS named, to contact the support, that the year comes
// with an update, to restart the client once it is in, and where the support
// finds how to add it by hand; nothing is written. Starting the same build
// again brings nothing. A build that delivers the year (brackets the test
// makes up, added to the delivered tables as a publisher adds them) brings it
// with its upgrade of the database, and the month is computed to the cent.
// The SQL template of docs/tabelas-impostos.md, its example year replaced by
// this one as the support fills it in and its figures left as they are, then
// replaces the year's INSS and FGTS rows and writes no IRRF row; running it
// again replaces them again.
TEST_P(TabelasImposto, TheFirstYearNotDeliveredComesWithAPublishedUpdate) {
    const int ano = primeiroAnoNaoEntregue();
    const QDate janeiro(ano, 1, 1);
    const QString doAno = QStringLiteral("Ano = %1").arg(ano);
    const int id = empregado(QStringLiteral("Ana"), 3000.00);
    const int bia = empregado(QStringLiteral("Bia"), 6000.00);
    bool aberta = false;
    msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
        aberta = true;
        msgs.answers.enqueue(true);
        clica(d, "btnSalvar");
        return d->result();
    };
    adiciona(*fechamento(janeiro, QStringLiteral("Bia")));
    EXPECT_FALSE(aberta);
    const QString semINSS = mensagemTabelaNaoConfigurada(QStringLiteral("INSS"), ano);
    EXPECT_EQ(msgs.texts(), QStringList{semINSS});
    EXPECT_TRUE(semINSS.contains(QString::fromUtf8("Tabela de INSS não configurada para o ano de %1.").arg(ano)));
    for (const char* parte : {"Entre em contato com o suporte", "atualização do sistema", "feche o sistema e abra-o de novo",
                              "tabelas-impostos.md, na pasta do programa"})
        EXPECT_TRUE(semINSS.contains(QString::fromUtf8(parte))) << parte;
    EXPECT_FALSE(semINSS.contains(QStringLiteral("docs/")));
    EXPECT_EQ(count(QStringLiteral("FolhaPagamento")), 0);

    // The client started again, the same build: nothing to bring.
    SchemaManager(SchemaRegistry::instance()).ensure(c());
    msgs.clear();
    adiciona(*fechamento(janeiro, QStringLiteral("Bia")));
    EXPECT_EQ(msgs.texts(), QStringList{semINSS});

    // The publisher's next build delivers the year: 7,5 % up to 1.700,00
    // (127,50), 9 % up to 3.050,00 (121,50), 12 % up to 4.575,00 (183,00), 14 %
    // on the rest of 6.000,00 (199,50): 631,50. IR base 6.000,00 - 631,50 =
    // 5.368,50: 27,5 % - 908,73 = 567,61, less the reduction 978,62 -
    // 0,133145 x 6.000,00 = 179,75: 387,86 (the IRRF table of May 2025, which
    // has no end, and the reduction of 2026). FGTS 8 %: 480,00.
    ASSERT_STREQ(tabelasOficiaisIRRF().back().inicio, "2025-05-01");
    TabelasEntregues novaVersao = tabelasEntregues();
    novaVersao.inss.push_back(
        {ano,
         "Portaria de teste",
         {{0.00, 1700.00, 0.075}, {1700.01, 3050.00, 0.09}, {3050.01, 4575.00, 0.12}, {4575.01, 8900.00, 0.14}}});
    novaVersao.fgts.push_back({ano, 0.08, "Lei nº 8.036/1990, art. 15"});
    EXPECT_EQ(ultimoAnoEntregue(novaVersao), ano);
    EXPECT_NE(digestTabelasOficiais(novaVersao), digestTabelasOficiais());
    const int irrfAntes = int(count(QStringLiteral("IRRF")));
    // The new client starts and brings the database up to date (its tax tables' part).
    SchemaRegistry registroNovo;
    registraTabelasImposto(registroNovo, novaVersao);
    SchemaManager(registroNovo).ensure(c());
    EXPECT_EQ(count(QStringLiteral("INSS"), doAno), 4);
    EXPECT_EQ(count(QStringLiteral("FGTS"), doAno), 1);
    EXPECT_EQ(count(QStringLiteral("IRRF")), irrfAntes); // the table without an end goes on

    msgs.clear();
    adiciona(*fechamento(janeiro, QStringLiteral("Bia")));
    ASSERT_TRUE(aberta) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada")));
    EXPECT_NEAR(cabecalho("BaseINSS", bia).toDouble(), 6000.00, 1e-9);
    EXPECT_NEAR(cabecalho("BaseIRRF", bia).toDouble(), 5368.50, 1e-9);
    EXPECT_NEAR(cabecalho("TotalDesconto", bia).toDouble(), 631.50 + 387.86, 1e-9);
    EXPECT_NEAR(cabecalho("SalarioLiquido", bia).toDouble(), 4980.64, 1e-9);
    EXPECT_NEAR(cabecalho("FGTS", bia).toDouble(), 480.00, 1e-9);
    EXPECT_EQ(cabecalho("FaixaIRRF", bia).toDouble(), 27.5);
    const int folha = cabecalho("FolhaPagamentoID", bia).toInt();
    EXPECT_NEAR(
        c().scalar(QStringLiteral(
                       "SELECT Desconto FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :F AND Descricao = 'INSS'"),
                   {{QStringLiteral("F"), folha}})
            .toDouble(),
        631.50, 1e-9);
    EXPECT_NEAR(
        c().scalar(QStringLiteral(
                       "SELECT Desconto FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :F AND Descricao = 'IRRF'"),
                   {{QStringLiteral("F"), folha}})
            .toDouble(),
        387.86, 1e-9);
    // Earlier years as before: December 2026 by its own brackets.
    c().execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe"));
    c().execute(QStringLiteral("DELETE FROM FolhaPagamento"));
    adiciona(*fechamento(QDate(2026, 12, 1), QStringLiteral("Bia")));
    EXPECT_NEAR(cabecalho("TotalDesconto", bia).toDouble(), 641.51 + 385.10, 1e-9);
    c().execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe"));
    c().execute(QStringLiteral("DELETE FROM FolhaPagamento"));
    aberta = false;

    QFile doc(talvane::test::pastaFontes() + QStringLiteral("/docs/tabelas-impostos.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString md = QString::fromUtf8(doc.readAll());
    const qsizetype ini = md.indexOf(QStringLiteral("```sql\n"));
    ASSERT_GE(ini, 0);
    const qsizetype fim = md.indexOf(QStringLiteral("```"), ini + 7);
    QStringList linhas = md.mid(ini + 7, fim - ini - 7).split(QLatin1Char('\n'));
    linhas.removeIf([](const QString& l) { return l.trimmed().startsWith(QStringLiteral("--")); });
    QString roteiro = linhas.join(QLatin1Char('\n'));
    // The example year is the one the template deletes the INSS rows of.
    const QRegularExpressionMatch exemplo =
        QRegularExpression(QStringLiteral("DELETE FROM INSS WHERE Ano = (\\d{4});")).match(roteiro);
    ASSERT_TRUE(exemplo.hasMatch());
    roteiro.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(exemplo.captured(1))), QString::number(ano));
    QStringList comandos;
    for (const QString& s : roteiro.split(QLatin1Char(';')))
        if (!s.trimmed().isEmpty()) comandos << s.trimmed();
    ASSERT_EQ(comandos.first(), QStringLiteral("BEGIN"));
    ASSERT_EQ(comandos.last(), QStringLiteral("COMMIT"));
    const QString meioDoAno = QStringLiteral("DataInicio <= '%1-06-30' AND DataTermino >= '%1-06-30'");
    const qint64 inssAnterior = count(QStringLiteral("INSS"), QStringLiteral("Ano = %1").arg(ano - 1));
    ASSERT_GT(inssAnterior, 0);
    for (int vez = 0; vez < 2; ++vez)
        for (const QString& s : comandos) c().execute(s);
    EXPECT_EQ(count(QStringLiteral("INSS"), doAno), 4);
    EXPECT_EQ(count(QStringLiteral("FGTS"), doAno), 1);
    EXPECT_EQ(count(QStringLiteral("IRRF"), meioDoAno.arg(ano)), 0); // its placeholder IRRF block is commented out
    EXPECT_EQ(count(QStringLiteral("IRRF")), irrfAntes);
    // Other years untouched.
    EXPECT_EQ(count(QStringLiteral("INSS"), QStringLiteral("Ano = %1").arg(ano - 1)), inssAnterior);
    EXPECT_EQ(count(QStringLiteral("IRRF"), meioDoAno.arg(ano - 1)), 5);
    EXPECT_EQ(count(QStringLiteral("IRRF"), QStringLiteral("DataTermino IS NULL")), 5); // the table without an end stays

    // The template's figures: 75,00 + 90,00 + 120,00 = 285,00; IR base 3.000,00 - 607,20 (the simplified
    // discount of the table in force, more than the INSS) = 2.392,80: exempt.
    msgs.clear();
    adiciona(*fechamento(janeiro, QStringLiteral("Ana")));
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada")));
    EXPECT_NEAR(cabecalho("BaseIRRF", id).toDouble(), 2392.80, 1e-6);
    EXPECT_NEAR(cabecalho("TotalDesconto", id).toDouble(), 285.00, 1e-6);
    EXPECT_NEAR(cabecalho("FGTS", id).toDouble(), 240.00, 1e-6);
}

// A new customer in December 2026: a database the program makes from nothing,
// a company, a weaver hired that year with two dependants, and December's
// payroll made through the closing screen with the mouse, as the clerk makes
// it: computed by the delivered 2026 tables and the reduction, and saved.
// 5.500,00: INSS 571,5144 -> 571,51; IR base 5.500,00 - 571,51 - 379,18 =
// 4.549,31: 22,5 % - 675,49 = 348,10, less 978,62 - 0,133145 x 5.500,00 =
// 246,32: 101,78.
TEST_P(TabelasImposto, ANewCustomerPaysDecember2026ThroughTheWindow) {
    talvane::test::TestDatabase nova(GetParam(), false);
    SqlConnection& n = nova.conn();
    SchemaManager(SchemaRegistry::instance()).ensure(n);
    const int emp = nova.createCompany(QStringLiteral("Tecelagem Nova"));
    const qint64 familia = testdata::familia(n, emp).cria();
    const int titulo = int(testdata::cargo(n, emp, familia).nome(QString::fromUtf8("Tecelã")).cria());
    const int bea = int(testdata::pessoa(n, emp).nome(QStringLiteral("Bea")).cargo(titulo).cria());
    testdata::vinculo(n, emp, bea).salario(5500.00).admissao(QDate(2026, 3, 2)).cria();
    for (int i = 0; i < 2; ++i) testdata::dependente(n, bea).cria();
    Sessao novaSessao;
    novaSessao.conexao = &n;
    novaSessao.EmpresaID = emp;

    TfrmFechamentoFolhaPagamento w(novaSessao, nullptr);
    w.hoje = QDate(2026, 12, 17);
    w.show();
    test::escolheNaLista(test::controle<QComboBox>(w, "cbxAno"), QStringLiteral("2026"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnAtualizar")), Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::ui::DBGrid>(w, "dbgMeses")->model()->rowCount(), 12);
    clicaLinhaDaGradeDoAno(test::controle<talvane::ui::DBGrid>(w, "dbgMeses"), "calcMesRef", QStringLiteral("Dezembro"));
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
    ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 1);
    clicaLinhaDaGradeDoAno(test::controle<talvane::ui::DBGrid>(w, "dbgColaboradores"), "Nome", QStringLiteral("Bea"));

    QMap<QString, QString> rotulos;
    QStringList linhas;
    msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
        for (const char* r : {"lblReferencia", "lblTotalDesconto", "lblSalarioLiquido", "lblBaseINSS", "lblBaseIRRF",
                              "lblFaixaIRRF", "lblFGTS"})
            rotulos.insert(QString::fromLatin1(r), d->findChild<QLabel*>(QString::fromLatin1(r))->text());
        const auto* g = d->findChild<ui::DBGrid*>(QStringLiteral("dbgLancamentos"));
        const int desc = g->columnOfField(QStringLiteral("Descricao")), val = g->columnOfField(QStringLiteral("Desconto"));
        for (int r = 0; r < g->model()->rowCount(); ++r)
            linhas << g->model()->index(r, desc).data().toString() + QLatin1Char('=') +
                          g->model()->index(r, val).data().toString();
        msgs.answers.enqueue(true); // "Tem certeza que deseja salvar?"
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnSalvar")), Qt::LeftButton);
        return d->result();
    };
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnGerarFolhaPagamento")), Qt::LeftButton);
    EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada"))) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rotulos.value(QStringLiteral("lblReferencia")), QStringLiteral("Dezembro/2026"));
    EXPECT_EQ(rotulos.value(QStringLiteral("lblTotalDesconto")), QStringLiteral("R$ 673,29"));
    EXPECT_EQ(rotulos.value(QStringLiteral("lblSalarioLiquido")), QStringLiteral("R$ 4.826,71"));
    EXPECT_EQ(rotulos.value(QStringLiteral("lblBaseINSS")), QStringLiteral("R$ 5.500,00"));
    EXPECT_EQ(rotulos.value(QStringLiteral("lblBaseIRRF")), QStringLiteral("R$ 4.549,31"));
    EXPECT_EQ(rotulos.value(QStringLiteral("lblFaixaIRRF")), QStringLiteral("22,50"));
    EXPECT_EQ(rotulos.value(QStringLiteral("lblFGTS")), QStringLiteral("R$ 440,00"));
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("SALÁRIO=R$ 0,00"), QStringLiteral("INSS=R$ 571,51"),
                                   QStringLiteral("IRRF=R$ 101,78")}));
    EXPECT_EQ(test::countRows(n, QStringLiteral("FolhaPagamento"),
                              QStringLiteral("Validado = TRUE AND Referencia = '2026-12-01' AND TotalDesconto = 673.29")),
              1);
    // Back on the list, December shows its employee paid.
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 0);
    const QAbstractItemModel* meses = test::controle<talvane::ui::DBGrid>(w, "dbgMeses")->model();
    const int mes = test::controle<talvane::ui::DBGrid>(w, "dbgMeses")->columnOfField(QStringLiteral("calcMesRef"));
    const int admitidos = test::controle<talvane::ui::DBGrid>(w, "dbgMeses")->columnOfField(QStringLiteral("QtdFunc"));
    const int pagos = test::controle<talvane::ui::DBGrid>(w, "dbgMeses")->columnOfField(QStringLiteral("calcQtdFolha"));
    ASSERT_EQ(meses->index(11, mes).data().toString(), QStringLiteral("Dezembro"));
    EXPECT_EQ(meses->index(11, admitidos).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(meses->index(11, pagos).data().toString(), QStringLiteral("1"));
}

// ---- delivery on create and on upgrade -----------------------------------------------------

int contaINSS(SqlConnection& c, int ano) {
    return int(test::countRows(c, QStringLiteral("INSS"), QStringLiteral("Ano = :A"), {{QStringLiteral("A"), ano}}));
}
int contaIRRF(SqlConnection& c, const QDate& dia) {
    return int(test::countRows(c, QStringLiteral("IRRF"), QStringLiteral("DataInicio <= :D AND DataTermino >= :D"),
                               {{QStringLiteral("D"), dia}}));
}

// A database made from nothing carries every delivered row once.
TEST_P(TabelasImposto, ANewDatabaseHasEveryDeliveredYear) {
    talvane::test::TestDatabase vazia(GetParam(), false);
    SchemaManager(SchemaRegistry::instance()).ensure(vazia.conn());
    SqlConnection& n = vazia.conn();
    for (int ano = 2020; ano <= ultimoAnoEntregue(); ++ano) {
        SCOPED_TRACE(ano);
        // 2020 and 2023 have two sets of brackets: from January and from March or May.
        EXPECT_EQ(contaINSS(n, ano), ano == 2020 ? 3 + 4 : ano == 2023 ? 4 + 4 : 4);
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM FGTS WHERE Ano = :A"), {{QStringLiteral("A"), ano}}).toInt(), 1);
        for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(contaIRRF(n, QDate(ano, mes, 15)), 5) << mes;
    }
    EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM IRRF")).toInt(), int(periodosOficiaisIRRF().size()) * 5);
    // From the first year not delivered on, the table without an end.
    const int proximo = primeiroAnoNaoEntregue();
    EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM IRRF WHERE DataInicio = :D AND DataTermino IS NULL"),
                       {{QStringLiteral("D"), QDate(proximo, 1, 1)}})
                  .toInt(),
              5);
    const TabelaOficialIRRF& semFim = tabelasOficiaisIRRF().back();
    for (const QDate& dia : {QDate(proximo, 1, 1), QDate(proximo + 4, 7, 15)}) {
        const std::vector<FaixaIRRF> irrf = carregaTabelaIRRF(n, dia);
        ASSERT_EQ(irrf.size(), 5u);
        EXPECT_DOUBLE_EQ(irrf[4].DeduzirIR, semFim.faixas[4].DeduzirIR);
        EXPECT_DOUBLE_EQ(irrf[4].DescontoSimplificado, semFim.DescontoSimplificado);
    }
    // The brackets of a year read in key order are in ascending order.
    SqlQuery q(&n, QStringLiteral("SELECT ValorFinal FROM INSS WHERE Ano = 2024 ORDER BY INSSID"));
    q.open();
    QList<double> limites;
    for (; !q.eof(); q.next()) limites << q.value(0).toDouble();
    EXPECT_EQ(limites, (QList<double>{1412.00, 2666.68, 4000.03, 7786.02}));
    // 2026: the brackets of the year's act, and the table of May 2025 for the whole year.
    const payroll::TabelasImposto t = payroll::TabelasImposto::carrega(n);
    QList<double> de2026;
    for (const FaixaINSS& f : t.inss)
        if (f.Ano == 2026) de2026 << f.ValorInicio << f.ValorFinal << f.Aliquota;
    EXPECT_EQ(de2026,
              (QList<double>{0, 1621.00, 0.075, 1621.01, 2902.84, 0.09, 2902.85, 4354.27, 0.12, 4354.28, 8475.55, 0.14}));
    EXPECT_DOUBLE_EQ(tetoINSS(t, QDate(2026, 12, 1)), 8475.55);
    for (const QDate& dia : {QDate(2026, 1, 1), QDate(2026, 12, 31)}) {
        const std::vector<FaixaIRRF> irrf = carregaTabelaIRRF(n, dia);
        ASSERT_EQ(irrf.size(), 5u);
        EXPECT_DOUBLE_EQ(irrf[0].ValorFinal, 2428.80);
        EXPECT_DOUBLE_EQ(irrf[4].DeduzirIR, 908.73);
        EXPECT_DOUBLE_EQ(irrf[4].DescontoSimplificado, 607.20);
        EXPECT_DOUBLE_EQ(irrf[4].DescontoDependente, 189.59);
    }
    // The IRRF rows valid on a date are one table: May 2025.
    const std::vector<FaixaIRRF> maio = carregaTabelaIRRF(n, QDate(2025, 5, 1));
    ASSERT_EQ(maio.size(), 5u);
    EXPECT_DOUBLE_EQ(maio[0].ValorFinal, 2428.80);
    EXPECT_DOUBLE_EQ(maio[4].DeduzirIR, 908.73);
    // The simplified discount of each period, none before May 2023.
    for (auto [dia, valor] : {std::pair{QDate(2023, 4, 30), 0.0}, {QDate(2023, 5, 1), 528.00}, {QDate(2024, 1, 31), 528.00},
                              {QDate(2024, 2, 1), 564.80}, {QDate(2025, 4, 30), 564.80}, {QDate(2025, 5, 1), 607.20}})
        for (const FaixaIRRF& f : carregaTabelaIRRF(n, dia)) EXPECT_DOUBLE_EQ(f.DescontoSimplificado, valor) << dia.toString().toStdString();
}

// A database of the previous version: one INSS set per year without a first
// month (2020's from March, 2023's from January) and IRRF rows without the
// simplified discount. The upgrade gives the March set its month, adds the
// sets that were missing and the discounts of the delivered periods, so
// payroll charges the law's figures; records already computed keep their
// lines.
TEST_P(TabelasImposto, UpgradeOfThePreviousVersionBringsTheMonthlySetsAndTheSimplifiedDiscount) {
    c().execute(QStringLiteral("DELETE FROM INSS WHERE (Ano = 2020 AND MesInicio = 1) OR (Ano = 2023 AND MesInicio = 5)"));
    c().execute(QStringLiteral("UPDATE INSS SET MesInicio = NULL"));
    c().execute(QStringLiteral("DELETE FROM IRRF WHERE DataInicio >= '2026-01-01'")); // not delivered then
    c().execute(QStringLiteral("UPDATE IRRF SET DescontoSimplificado = NULL"));
    ASSERT_EQ(contaINSS(c(), 2020), 4);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        c().execute(QStringLiteral("UPDATE SchemaVersao SET Assinatura = ''"));
        SchemaManager(SchemaRegistry::instance()).ensure(c());
        EXPECT_EQ(contaINSS(c(), 2020), 7);
        EXPECT_EQ(contaINSS(c(), 2023), 8);
        EXPECT_EQ(count(QStringLiteral("INSS"), QStringLiteral("Ano = 2020 AND MesInicio = 3 AND ValorFinal = 1045.00")), 1);
        const payroll::TabelasImposto t = payroll::TabelasImposto::carrega(c());
        EXPECT_NEAR(contribuicaoINSS(t, QDate(2020, 2, 1), 2000.00), 180.00, 1e-6);  // 9 %, former table
        EXPECT_NEAR(contribuicaoINSS(t, QDate(2020, 3, 1), 3000.00), 281.637, 1e-6); // progressive
        EXPECT_NEAR(contribuicaoINSS(t, QDate(2023, 5, 1), 1310.00), 98.25, 1e-6);   // May's first bracket
        EXPECT_EQ(count(QStringLiteral("IRRF"), QStringLiteral("DescontoSimplificado = 564.80")), 2 * 5);
        EXPECT_EQ(count(QStringLiteral("IRRF"), QStringLiteral("DescontoSimplificado IS NULL")), 4 * 5);
    }
}

// An upgrade of a database that keeps its own 2023 rows (and one IRRF period
// straddling 2024 and 2025) fills the other years and leaves those rows as
// they are; a second upgrade adds nothing.
TEST_P(TabelasImposto, UpgradeLeavesACustomersOwnRowsAlone) {
    for (const char* t : {"INSS", "FGTS", "IRRF"}) c().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    const qint64 inss = insert(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) VALUES (2023, 0, 50000, 0.11)"));
    const qint64 fgts = insert(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (2023, 0.09)"));
    const qint64 irrf = insert(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, "
                                              "DeduzirIR, DescontoDependente) VALUES (:I, :T, 0, 99999, 0.1, 10, 100)"),
                               {{QStringLiteral("I"), QDate(2023, 1, 1)}, {QStringLiteral("T"), QDate(2023, 12, 31)}});
    const qint64 ponte = insert(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, "
                                               "DeduzirIR, DescontoDependente) VALUES (:I, :T, 0, 99999, 0.2, 20, 200)"),
                                {{QStringLiteral("I"), QDate(2024, 11, 1)}, {QStringLiteral("T"), QDate(2025, 2, 28)}});

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        c().execute(QStringLiteral("UPDATE SchemaVersao SET Assinatura = ''"));
        SchemaManager(SchemaRegistry::instance()).ensure(c());

        EXPECT_EQ(contaINSS(c(), 2023), 1);
        EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT Aliquota FROM INSS WHERE INSSID = :ID"), {{"ID", inss}}).toDouble(), 0.11);
        EXPECT_EQ(count(QStringLiteral("FGTS"), QStringLiteral("Ano = 2023")), 1);
        EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT Aliquota FROM FGTS WHERE FGTSID = :ID"), {{"ID", fgts}}).toDouble(), 0.09);
        EXPECT_EQ(contaIRRF(c(), QDate(2023, 2, 1)), 1);
        EXPECT_EQ(contaIRRF(c(), QDate(2023, 6, 1)), 1);
        EXPECT_EQ(count(QStringLiteral("IRRF"), QStringLiteral("IRPFID IN (%1, %2)").arg(irrf).arg(ponte)), 2);
        // The periods the straddling row touches stay the customer's; the others are delivered.
        EXPECT_EQ(contaIRRF(c(), QDate(2024, 12, 1)), 1);
        EXPECT_EQ(contaIRRF(c(), QDate(2025, 1, 15)), 1);
        EXPECT_EQ(contaIRRF(c(), QDate(2024, 1, 15)), 5);
        EXPECT_EQ(contaIRRF(c(), QDate(2024, 10, 31)), 0);  // Feb-Dec 2024 touches the customer's row
        EXPECT_EQ(contaIRRF(c(), QDate(2025, 5, 1)), 5);
        EXPECT_EQ(contaIRRF(c(), QDate(2022, 12, 31)), 5);
        for (int ano : {2020, 2021, 2022, 2024, 2025}) {
            EXPECT_EQ(contaINSS(c(), ano), ano == 2020 ? 7 : 4) << ano;
            EXPECT_EQ(count(QStringLiteral("FGTS"), QStringLiteral("Ano = %1").arg(ano)), 1) << ano;
        }
    }
}

// Every row of the three tables by key, as text: what an upgrade must leave as it was.
QMap<QString, QString> linhasDasTabelas(SqlConnection& c) {
    QMap<QString, QString> r;
    for (const char* sql : {"SELECT INSSID, Ano, ValorInicio, ValorFinal, Aliquota, MesInicio FROM INSS",
                            "SELECT FGTSID, Ano, Aliquota FROM FGTS",
                            "SELECT IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                            "DescontoDependente, DescontoSimplificado FROM IRRF"}) {
        SqlQuery q(&c, QString::fromLatin1(sql));
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList valores;
            for (int i = 1; i < int(q.columns().size()); ++i) valores << q.value(i).toString();
            r.insert(QString::fromLatin1(sql).section(QLatin1Char(' '), -1) + QLatin1Char('#') + q.value(0).toString(),
                     valores.join(QLatin1Char('|')));
        }
    }
    return r;
}

// A database as the version before 2026 left it (the years up to 2025, one
// of its 2025 rows changed by the customer) gets 2026 and every year
// delivered since at the upgrade: the INSS brackets, the FGTS rates and the
// IRRF periods, and computes a 2026 payroll; every row it held stays as it
// was; the IRRF table without an end comes as the period from the first year
// not delivered on. One that keeps 2026 rows of its own (written with the
// template) keeps them, gets nothing for 2026, the later years and that
// period.
TEST_P(TabelasImposto, UpgradeBrings2026AndLeavesTheRowsThereAlone) {
    const QString semFim = QStringLiteral("DataInicio = '%1-01-01' AND DataTermino IS NULL").arg(primeiroAnoNaoEntregue());
    const auto anterior = [this] {
        c().execute(QStringLiteral("DELETE FROM INSS WHERE Ano >= 2026"));
        c().execute(QStringLiteral("DELETE FROM FGTS WHERE Ano >= 2026"));
        c().execute(QStringLiteral("DELETE FROM IRRF WHERE DataInicio >= '2026-01-01'"));
        c().execute(
            QStringLiteral("UPDATE IRRF SET DeduzirIR = 900.00 WHERE DataInicio = '2025-05-01' AND Aliquota = 0.275"));
        c().execute(QStringLiteral("UPDATE SchemaVersao SET Assinatura = ''"));
    };
    anterior();
    const QMap<QString, QString> antes = linhasDasTabelas(c());
    ASSERT_EQ(contaINSS(c(), 2026), 0);
    SchemaManager(SchemaRegistry::instance()).ensure(c());
    const QMap<QString, QString> depois = linhasDasTabelas(c());
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(depois.size(), antes.size() + linhasEntreguesDesde(2026));
    EXPECT_EQ(contaINSS(c(), 2026), 4);
    EXPECT_EQ(count(QStringLiteral("FGTS"), QStringLiteral("Ano = 2026 AND Aliquota = 0.08")), 1);
    EXPECT_EQ(contaIRRF(c(), QDate(2026, 1, 1)), 5);
    EXPECT_EQ(contaIRRF(c(), QDate(2026, 12, 31)), 5);
    EXPECT_EQ(count(QStringLiteral("IRRF"), QStringLiteral("DeduzirIR = 900.00")), 1); // the customer's change
    const payroll::TabelasImposto t = payroll::TabelasImposto::carrega(c());
    // 6.000,00 in December 2026: INSS 641,51; tax 564,85 less the reduction 179,75.
    const int ana = empregado(QStringLiteral("Ana"), 6000.00);
    criaFolhaPagamento(c(), t, int(empresa), ana, QDate(2026, 12, 1));
    EXPECT_NEAR(cabecalho("TotalDesconto", ana).toDouble(), 641.51 + 385.10, 1e-9);

    // A database with 2026 rows of its own keeps them as they are.
    c().execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe"));
    c().execute(QStringLiteral("DELETE FROM FolhaPagamento"));
    anterior();
    insert(QStringLiteral(
        "INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota, MesInicio) VALUES (2026, 0, 9000, 0.10, 1)"));
    insert(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (2026, 0.09)"));
    insert(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                          "DescontoDependente) VALUES ('2026-01-01', '2026-12-31', 0, 999999999.99, 0.2, 0, 100)"));
    const QMap<QString, QString> proprias = linhasDasTabelas(c());
    SchemaManager(SchemaRegistry::instance()).ensure(c());
    const QMap<QString, QString> depoisDasProprias = linhasDasTabelas(c());
    for (auto it = proprias.cbegin(); it != proprias.cend(); ++it)
        EXPECT_EQ(depoisDasProprias.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(depoisDasProprias.size(), proprias.size() + linhasEntreguesDesde(2027));
    EXPECT_EQ(count(QStringLiteral("IRRF"), semFim), 5);

    // A database as a version before the IRRF table had an open end left it,
    // every delivered year in, gets the period without an end, and the
    // computation of the first year not delivered reads it.
    c().execute(QStringLiteral("DELETE FROM IRRF WHERE DataTermino IS NULL"));
    c().execute(QStringLiteral("UPDATE SchemaVersao SET Assinatura = ''"));
    SchemaManager(SchemaRegistry::instance()).ensure(c());
    EXPECT_EQ(count(QStringLiteral("IRRF"), semFim), 5);
    EXPECT_EQ(carregaTabelaIRRF(c(), QDate(primeiroAnoNaoEntregue(), 1, 1)).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Engines, TabelasImposto, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
