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
#include "core/ui/scriptedmessages.h"
#include "payroll/folha.h"
#include "payroll/tabelas_impostos.h"
#include "payroll/ufrmFechamentoFolhaPagamento.h"
#include "payroll/ufrmFolhaPagamento.h"
#include "pastas.h"
#include "schemacheck.h"
#include "testdata.h"
#include "testdb.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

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
    for (const TabelaOficialINSS& t : tabelasOficiaisINSS()) {
        SCOPED_TRACE(t.Ano);
        anosINSS << t.Ano;
        EXPECT_FALSE(QString::fromUtf8(t.fonte).isEmpty());
        ASSERT_EQ(t.faixas.size(), 4u);
        EXPECT_EQ(t.faixas[0].ValorInicio, 0);
        const double aliquotas[] = {0.075, 0.09, 0.12, 0.14};
        for (size_t i = 0; i < t.faixas.size(); ++i) {
            EXPECT_DOUBLE_EQ(t.faixas[i].Aliquota, aliquotas[i]);
            EXPECT_LT(t.faixas[i].ValorInicio, t.faixas[i].ValorFinal);
            if (i) {
                EXPECT_NEAR(t.faixas[i].ValorInicio, t.faixas[i - 1].ValorFinal + 0.01, 1e-9);
            }
        }
    }
    EXPECT_EQ(anosINSS, (QList<int>{2020, 2021, 2022, 2023, 2024, 2025}));

    QList<int> anosFGTS;
    for (const TaxaOficialFGTS& t : taxasOficiaisFGTS()) {
        anosFGTS << t.Ano;
        EXPECT_DOUBLE_EQ(t.Aliquota, 0.08);
        EXPECT_FALSE(QString::fromUtf8(t.fonte).isEmpty());
    }
    EXPECT_EQ(anosFGTS, anosINSS);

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
        w->pgcPadrao->setCurrentIndex(1);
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

// A line of the payroll window's grid.
struct Linha {
    double referencia = 0, vencimento = 0, desconto = 0;
};

// Payslips worked by hand from the acts' tables and the computation's rules:
// INSS is the rate of the bracket holding the contractual salary, applied to
// the whole salary (above the ceiling, the top rate); IRRF is rate × (salary −
// INSS − dependants × 189,59) − deduction, with the bracket taken from the
// salary less INSS; FGTS is 8 % of the salary.
TEST_P(TabelasImposto, NewDatabasePaysAMonthOfEveryDeliveredYearAsWorkedByHand) {
    const struct Caso {
        const char* nome;
        QDate mes;
        double salario;
        int dependentes;
        double aliquotaINSS, inss;  // rate (fraction) and amount
        double faixaIRRF, irrf;     // rate in per cent and amount; 0 and 0: no IRRF line
        double fgts, liquido;
        const char* liquidoTexto;
    } casos[] = {
        // 2020 (from March): 3.134,40 bracket 12 % -> 360,00; IR base 2.640,00: 7,5 % - 142,80 = 55,20.
        {"Ana", QDate(2020, 6, 1), 3000.00, 0, 0.12, 360.00, 7.5, 55.20, 240.00, 2584.80, "R$ 2.584,80"},
        // 2021: 6.433,57 bracket 14 % -> 700,00; IR base 4.300,00: 22,5 % - 636,13 = 331,37.
        {"Bruno", QDate(2021, 3, 1), 5000.00, 0, 0.14, 700.00, 22.5, 331.37, 400.00, 3968.63, "R$ 3.968,63"},
        // 2022: 2.427,35 bracket 9 % -> 180,00; IR base 1.820,00: exempt, no line.
        {"Carla", QDate(2022, 9, 1), 2000.00, 0, 0.09, 180.00, 0, 0, 160.00, 1820.00, "R$ 1.820,00"},
        // 2023 before May: 7.507,49 bracket 14 % -> 560,00; IR base 3.440,00: 15 % - 354,80 = 161,20.
        {"Davi", QDate(2023, 3, 1), 4000.00, 0, 0.14, 560.00, 15, 161.20, 320.00, 3278.80, "R$ 3.278,80"},
        // 2023 from May, two dependants: 15 % x (3.440,00 - 379,18) - 370,40 = 88,723.
        {"Eva", QDate(2023, 8, 1), 4000.00, 2, 0.14, 560.00, 15, 88.723, 320.00, 3351.277, "R$ 3.351,28"},
        // January 2024 still on the May 2023 table: 9 % -> 234,00; IR base 2.366,00: 7,5 % - 158,40 = 19,05.
        {"Fabio", QDate(2024, 1, 1), 2600.00, 0, 0.09, 234.00, 7.5, 19.05, 208.00, 2346.95, "R$ 2.346,95"},
        // From February 2024: 7,5 % x 2.366,00 - 169,44 = 8,01.
        {"Gil", QDate(2024, 6, 1), 2600.00, 0, 0.09, 234.00, 7.5, 8.01, 208.00, 2357.99, "R$ 2.357,99"},
        // The README's example of the simplified discount the table cannot hold: 4.000,03 bracket 12 % ->
        // 338,88; IR base 2.485,12: 7,5 % - 169,44 = 16,944 (the law charges nothing).
        {"Jonas", QDate(2024, 6, 1), 2824.00, 0, 0.12, 338.88, 7.5, 16.944, 225.92, 2468.176, "R$ 2.468,18"},
        // 2025 before May: 8.157,41 bracket 14 % -> 1.120,00; IR base 6.880,00: 27,5 % - 896,00 = 996,00.
        {"Hugo", QDate(2025, 2, 1), 8000.00, 0, 0.14, 1120.00, 27.5, 996.00, 640.00, 5884.00, "R$ 5.884,00"},
        // 2025 from May, above the ceiling: 14 % of 10.000,00; IR base 8.600,00: 27,5 % - 908,73 = 1.456,27.
        {"Iara", QDate(2025, 7, 1), 10000.00, 0, 0.14, 1400.00, 27.5, 1456.27, 800.00, 7143.73, "R$ 7.143,73"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString nome = QString::fromLatin1(k.nome);
        const int id = empregado(nome, k.salario, k.dependentes);
        auto w = fechamento(k.mes, nome);

        QMap<QString, Linha> linhas;
        QString liquido, fgts, faixa;
        bool aberta = false;
        msgs.dialogs[QStringLiteral("frmFolhaPagamento")] = [&](QDialog* d) {
            auto* f = static_cast<TfrmFolhaPagamento*>(d);
            aberta = true;
            ClientDataSet& l = *f->cdsFPD;
            for (l.first(); !l.eof(); l.next())
                linhas.insert(l[QStringLiteral("Descricao")].asString(),
                              {l[QStringLiteral("ValorReferencia")].asFloat(), l[QStringLiteral("Vencimento")].asFloat(),
                               l[QStringLiteral("Desconto")].asFloat()});
            liquido = f->findChild<QLabel*>(QStringLiteral("lblSalarioLiquido"))->text();
            fgts = f->findChild<QLabel*>(QStringLiteral("lblFGTS"))->text();
            faixa = f->findChild<QLabel*>(QStringLiteral("lblFaixaIRRF"))->text();
            msgs.answers.enqueue(true);
            f->actSalvar->trigger();
            return d->result();
        };
        w->actGerarFolhaPagamento->trigger();
        ASSERT_TRUE(aberta) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada")));

        // The window's payslip.
        EXPECT_EQ(linhas.size(), k.irrf > 0 ? 3 : 2);
        EXPECT_DOUBLE_EQ(linhas.value(QStringLiteral("SALÁRIO")).vencimento, k.salario);
        EXPECT_DOUBLE_EQ(linhas.value(QStringLiteral("INSS")).referencia, k.aliquotaINSS);
        EXPECT_NEAR(linhas.value(QStringLiteral("INSS")).desconto, k.inss, 1e-6);
        EXPECT_EQ(linhas.contains(QStringLiteral("IRRF")), k.irrf > 0);
        EXPECT_NEAR(linhas.value(QStringLiteral("IRRF")).referencia, k.faixaIRRF, 1e-9);
        EXPECT_NEAR(linhas.value(QStringLiteral("IRRF")).desconto, k.irrf, 1e-6);
        EXPECT_EQ(liquido, QString::fromLatin1(k.liquidoTexto));
        EXPECT_EQ(fgts, fmt::money(k.fgts));
        EXPECT_EQ(faixa, fmt::number(k.faixaIRRF, 2));

        // The saved record.
        EXPECT_TRUE(cabecalho("Validado", id).toBool());
        EXPECT_EQ(cabecalho("Referencia", id).toDate(), k.mes);
        EXPECT_NEAR(cabecalho("BaseINSS", id).toDouble(), k.salario, 1e-6);
        EXPECT_NEAR(cabecalho("BaseIRRF", id).toDouble(), k.salario - k.inss, 1e-6);
        EXPECT_NEAR(cabecalho("TotalDesconto", id).toDouble(), k.inss + k.irrf, 1e-6);
        EXPECT_NEAR(cabecalho("SalarioLiquido", id).toDouble(), k.liquido, 1e-6);
        EXPECT_NEAR(cabecalho("FGTS", id).toDouble(), k.fgts, 1e-6);
        EXPECT_NEAR(cabecalho("FaixaIRRF", id).toDouble(), k.faixaIRRF, 1e-9);
        msgs.clear();
    }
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

    // The template's figures: 12 % of 3.000,00; IR base 2.640,00: 15 % - 225,00 = 171,00.
    msgs.clear();
    fechamento(QDate(2026, 1, 1), QStringLiteral("Ana"))->actGerarFolhaPagamento->trigger();
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(msgs.saw(QStringLiteral("não configurada")));
    EXPECT_NEAR(cabecalho("TotalDesconto", id).toDouble(), 360.00 + 171.00, 1e-6);
    EXPECT_NEAR(cabecalho("FGTS", id).toDouble(), 240.00, 1e-6);
}

// ---- delivery on create and on upgrade -----------------------------------------------------

int contaINSS(SqlConnection& c, int ano) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM INSS WHERE Ano = :A"), {{QStringLiteral("A"), ano}}).toInt();
}
int contaIRRF(SqlConnection& c, const QDate& dia) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM IRRF WHERE DataInicio <= :D AND DataTermino >= :D"),
                    {{QStringLiteral("D"), dia}})
        .toInt();
}

// A database made from nothing carries every delivered row once.
TEST_P(TabelasImposto, ANewDatabaseHasEveryDeliveredYear) {
    talvane::test::TestDatabase vazia(GetParam(), false);
    SchemaManager(SchemaRegistry::instance()).ensure(vazia.conn());
    SqlConnection& n = vazia.conn();
    for (int ano = 2020; ano <= 2025; ++ano) {
        SCOPED_TRACE(ano);
        EXPECT_EQ(contaINSS(n, ano), 4);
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
            EXPECT_EQ(contaINSS(c(), ano), 4) << ano;
            EXPECT_EQ(count(QStringLiteral("FGTS"), QStringLiteral("Ano = %1").arg(ano)), 1) << ano;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TabelasImposto, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
