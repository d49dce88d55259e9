// The INSS, IRRF and FGTS tables delivered with the central database: their
// values hang together; a new database pays a month of every delivered year
// through "Adicionar Novo Pagamento" exactly as the payslips worked by hand
// below; an upgrade fills the missing years and leaves a customer's own rows
// alone; a year that is not delivered is told.

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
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
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::payroll;

namespace {

QDate dataISO(const char* s) { return QDate::fromString(QString::fromLatin1(s), Qt::ISODate); }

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
    EXPECT_EQ(anosINSS, (QList<int>{2020, 2020, 2021, 2022, 2023, 2023, 2024, 2025}));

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
        ASSERT_TRUE(dataISO(t.termino).isValid());
        seguinte = dataISO(t.termino).addDays(1);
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
    EXPECT_EQ(seguinte, QDate(2026, 1, 1));
}

// Tables are cut at the turn of each year: the unit a customer keeps.
TEST(TabelasOficiais, IrrfPeriodsAreCutAtEachYear) {
    QStringList periodos;
    for (const PeriodoIRRF& p : periodosOficiaisIRRF())
        periodos << p.DataInicio.toString(Qt::ISODate) + QLatin1Char('/') + p.DataTermino.toString(Qt::ISODate);
    EXPECT_EQ(periodos, (QStringList{"2020-01-01/2020-12-31", "2021-01-01/2021-12-31", "2022-01-01/2022-12-31",
                                     "2023-01-01/2023-04-30", "2023-05-01/2023-12-31", "2024-01-01/2024-01-31",
                                     "2024-02-01/2024-12-31", "2025-01-01/2025-04-30", "2025-05-01/2025-12-31"}));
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
    // The closing screen on a month of a year, with the employee selected.
    std::unique_ptr<TfrmFechamentoFolhaPagamento> fechamento(const QDate& mes, const QString& nome) {
        auto w = std::make_unique<TfrmFechamentoFolhaPagamento>(sessao, nullptr);
        w->hoje = QDate(mes.year(), 12, 20);
        w->cbxAno->setCurrentIndex(w->cbxAno->findData(mes.year()));
        w->actAtualizar->trigger();
        w->show();
        EXPECT_TRUE(w->dmFechamento->cdsMes->locate(QStringLiteral("Mes"), mes.month()));
        clicaAba(w->pgcPadrao, 1);
        EXPECT_EQ(w->pgcPadrao->currentIndex(), 1);
        EXPECT_TRUE(w->dmFechamento->cdsColaborador->locate(QStringLiteral("Nome"), nome));
        return w;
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
// tax of R$ 10,00 or less is not withheld. Every amount is in cents, rounded
// half up when it is computed (the IRRF base takes the INSS in cents), and the
// totals are the sums of the lines. FGTS is 8 % of the salary.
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
        {"Clara", QDate(2025, 12, 1), 2100.00, 0, 2090.83, 396.31, "9,46", 3583.63, 15, 143.38, 539.69, 335.27, "R$ 3.651,14"},
    };
    QList<int> impressos;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString nome = QString::fromLatin1(k.nome);
        const int id = empregado(nome, k.salario, k.dependentes);
        auto w = fechamento(k.mes, nome);

        QMap<QString, Linha> linhas;
        QString descontos, liquido, fgts, faixa;
        bool aberta = false;
        msgs.dialogs[QStringLiteral("frmFolhaPagamentoLivre")] = [&](QDialog* d) {
            auto* l = static_cast<TfrmFolhaPagamentoLivre*>(d);
            QTest::keyClicks(l->edtCodigo, QStringLiteral("50"));
            QTest::keyClicks(l->edtDescricao, QStringLiteral("COMISSAO"));
            for (QRadioButton* r : {l->rbValorNormal, l->rbAdicionar})
                QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
            QTest::keyClicks(l->edtValor, fmt::number(k.livre, 2));
            msgs.answers.enqueue(true);
            QTest::mouseClick(l->btnAdicionar, Qt::LeftButton);
            return d->result();
        };
        msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
            auto* f = static_cast<TfrmFolhaPagamento*>(d);
            aberta = true;
            if (k.livre > 0) f->actNovoLivre->trigger();
            const QAbstractItemModel* grade = f->dbgLancamentos->model();
            const int colDescricao = f->dbgLancamentos->columnOfField(QStringLiteral("Descricao"));
            const int colReferencia = f->dbgLancamentos->columnOfField(QStringLiteral("calcReferencia"));
            ClientDataSet& l = *f->cdsFPD;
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
            if (k.livre > 0) talvane::test::retrato(f, QStringLiteral("folha-com-lancamento-livre"));
            msgs.answers.enqueue(true);
            f->actSalvar->trigger();
            return d->result();
        };
        w->actGerarFolhaPagamento->trigger();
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

        // The saved record.
        const double bruto = k.salario + k.livre;
        EXPECT_TRUE(cabecalho("Validado", id).toBool());
        EXPECT_EQ(cabecalho("Referencia", id).toDate(), k.mes);
        EXPECT_NEAR(cabecalho("BaseINSS", id).toDouble(), bruto, 1e-9);
        EXPECT_NEAR(cabecalho("BaseIRRF", id).toDouble(), k.baseIRRF, 1e-9);
        EXPECT_NEAR(cabecalho("TotalVencimento", id).toDouble(), bruto, 1e-9);
        EXPECT_NEAR(cabecalho("TotalDesconto", id).toDouble(), k.descontos, 1e-9);
        EXPECT_NEAR(cabecalho("SalarioLiquido", id).toDouble(), bruto - k.descontos, 1e-9);
        EXPECT_NEAR(cabecalho("FGTS", id).toDouble(), k.fgts, 1e-9);
        EXPECT_NEAR(cabecalho("FaixaIRRF", id).toDouble(), k.faixaIRRF, 1e-9);
        if (QByteArray(k.nome) == "Sara" || QByteArray(k.nome) == "Otto") impressos << int(cabecalho("FolhaPagamentoID", id).toInt());
        msgs.clear();
    }

    // Two of them on their payslips, as printed.
    ASSERT_EQ(impressos.size(), 2);
    const auto holerites = TfrmRelatorioFolhaPagamentoHolerite::gera(sessao, nullptr, impressos);
    ASSERT_TRUE(holerites.gerado);
    talvane::test::guardaPdf(holerites.documento, QStringLiteral("holerites-otto-sara"));
    const QStringList otto = holerites.documento.pageTexts(0);
    const QStringList sara = holerites.documento.pageTexts(1);
    // The INSS line's "Referência" is its rate in per cent, as the IRRF line's.
    for (const char* t : {"Otto", "Junho/2024", "4.000,00", "INSS", "9,47", "378,82", "IRRF", "15,00", "104,86", "483,68",
                          "3.516,32"})
        EXPECT_TRUE(otto.contains(QString::fromUtf8(t))) << t;
    for (const char* t : {"Sara", "Novembro/2025", "3.200,00", "INSS", "8,67", "277,41", "IRRF", "7,50", "12,30", "289,71",
                          "2.910,29"})
        EXPECT_TRUE(sara.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(otto.contains(QStringLiteral("0,0947")));
}

// A year with no delivered tables is told: INSS first (the computation goes
// on), then FGTS, which stops it; nothing is written. The
// SQL template of docs/tabelas-impostos.md then adds the year on this engine,
// and running it again replaces the year's rows.
TEST_P(TabelasImposto, AYearNotDeliveredIsToldUntilTheTemplateAddsIt) {
    const int id = empregado(QStringLiteral("Ana"), 3000.00);
    bool aberta = false;
    msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
        aberta = true;
        msgs.answers.enqueue(true);
        static_cast<TfrmFolhaPagamento*>(d)->actSalvar->trigger();
        return d->result();
    };
    fechamento(QDate(2026, 1, 1), QStringLiteral("Ana"))->actGerarFolhaPagamento->trigger();
    EXPECT_FALSE(aberta);
    EXPECT_EQ(msgs.texts(), (QStringList{mensagemTabelaNaoConfigurada(QStringLiteral("INSS"), 2026),
                                         mensagemTabelaNaoConfigurada(QStringLiteral("FGTS"), 2026)}));
    EXPECT_EQ(count(QStringLiteral("FolhaPagamento")), 0);

    QFile doc(talvane::test::pastaFontes() + QStringLiteral("/docs/tabelas-impostos.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString md = QString::fromUtf8(doc.readAll());
    const qsizetype ini = md.indexOf(QStringLiteral("```sql\n"));
    ASSERT_GE(ini, 0);
    const qsizetype fim = md.indexOf(QStringLiteral("```"), ini + 7);
    QStringList linhas = md.mid(ini + 7, fim - ini - 7).split(QLatin1Char('\n'));
    linhas.removeIf([](const QString& l) { return l.trimmed().startsWith(QStringLiteral("--")); });
    QStringList comandos;
    for (const QString& s : linhas.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!s.trimmed().isEmpty()) comandos << s.trimmed();
    ASSERT_EQ(comandos.first(), QStringLiteral("BEGIN"));
    ASSERT_EQ(comandos.last(), QStringLiteral("COMMIT"));
    for (int vez = 0; vez < 2; ++vez)
        for (const QString& s : comandos) c().execute(s);
    EXPECT_EQ(count(QStringLiteral("INSS"), QStringLiteral("Ano = 2026")), 4);
    EXPECT_EQ(count(QStringLiteral("FGTS"), QStringLiteral("Ano = 2026")), 1);
    EXPECT_EQ(count(QStringLiteral("IRRF"), QStringLiteral("DataInicio <= '2026-06-30' AND DataTermino >= '2026-06-30'")), 5);
    EXPECT_EQ(count(QStringLiteral("INSS"), QStringLiteral("Ano = 2025")), 4);  // other years untouched

    // The template's figures: 75,00 + 90,00 + 120,00 = 285,00; IR base 3.000,00 - 285,00 (more than
    // the simplified 250,00) = 2.715,00: 15 % - 225,00 = 182,25.
    msgs.clear();
    fechamento(QDate(2026, 1, 1), QStringLiteral("Ana"))->actGerarFolhaPagamento->trigger();
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada")));
    EXPECT_NEAR(cabecalho("TotalDesconto", id).toDouble(), 285.00 + 182.25, 1e-6);
    EXPECT_NEAR(cabecalho("FGTS", id).toDouble(), 240.00, 1e-6);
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
    for (int ano = 2020; ano <= 2025; ++ano) {
        SCOPED_TRACE(ano);
        // 2020 and 2023 have two sets of brackets: from January and from March or May.
        EXPECT_EQ(contaINSS(n, ano), ano == 2020 ? 3 + 4 : ano == 2023 ? 4 + 4 : 4);
        EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM FGTS WHERE Ano = :A"), {{QStringLiteral("A"), ano}}).toInt(), 1);
        for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(contaIRRF(n, QDate(ano, mes, 15)), 5) << mes;
    }
    EXPECT_EQ(n.scalar(QStringLiteral("SELECT COUNT(*) FROM IRRF")).toInt(), 9 * 5);
    // The brackets of a year read in key order are in ascending order.
    SqlQuery q(&n, QStringLiteral("SELECT ValorFinal FROM INSS WHERE Ano = 2024 ORDER BY INSSID"));
    q.open();
    QList<double> limites;
    for (; !q.eof(); q.next()) limites << q.value(0).toDouble();
    EXPECT_EQ(limites, (QList<double>{1412.00, 2666.68, 4000.03, 7786.02}));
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
        EXPECT_NEAR(contribuicaoINSS(t, QDate(2020, 2, 1), 2000.00, {}), 180.00, 1e-6);    // 9 %, former table
        EXPECT_NEAR(contribuicaoINSS(t, QDate(2020, 3, 1), 3000.00, {}), 281.637, 1e-6);   // progressive
        EXPECT_NEAR(contribuicaoINSS(t, QDate(2023, 5, 1), 1310.00, {}), 98.25, 1e-6);     // May's first bracket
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

INSTANTIATE_TEST_SUITE_P(Engines, TabelasImposto, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
