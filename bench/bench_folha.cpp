// Payroll of a company of 10,000 employees with benefits, dependants and the
// tax tables: a month's records created, computed and saved through the
// computation functions; all of them copied to the next month in one
// transaction; the closing screen's month list and employee list first shown;
// every payslip laid out and written to PDF. On SQLite and, when a server is
// given (TALVANE_BENCH_PG_SERVER), PostgreSQL. Each figure is printed with a
// baseline measured in the same run (the simplest way to do the same work).

#include "benchdata.h"
#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/document.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "payroll/folha.h"
#include "payroll/holerite.h"
#include "payroll/udmFechamentoFolhaPagamento.h"
#include "payroll/ufrmFechamentoFolhaPagamento.h"
#include "testdata.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

void resultado(const char* nome, Engine e, double figura, double base, const char* alvo, bool cumpriu) {
    std::printf("%s: %.3f s  baseline %.3f s  ratio %.2f  target %s\n", nome, figura, base, base > 0 ? figura / base : 0.0,
                alvo);
    std::printf("RESULT|%s|%s|%.3f|%.3f|%.2f|%s|%s|%.0f\n", nome, qPrintable(motorTexto(e)), figura, base,
                base > 0 ? figura / base : 0.0, alvo, cumpriu ? "yes" : "no", peakMemoryMiB());
    std::fflush(stdout);
}

// The year's tables are the benchmark's own, whether or not the database was
// delivered with that year.
void tabelas(SqlConnection& c, int ano) {
    const QVariantMap a{{QStringLiteral("Ano"), ano}};
    c.execute(QStringLiteral("DELETE FROM INSS WHERE Ano = :Ano"), a);
    c.execute(QStringLiteral("DELETE FROM FGTS WHERE Ano = :Ano"), a);
    c.execute(QStringLiteral("DELETE FROM IRRF WHERE DataInicio <= :Fim AND DataTermino >= :Inicio"),
              {{QStringLiteral("Inicio"), QDate(ano, 1, 1)}, {QStringLiteral("Fim"), QDate(ano, 12, 31)}});
    const double inss[][3] = {{0, 1412.00, 0.075}, {1412.01, 2666.68, 0.09}, {2666.69, 4000.03, 0.12}, {4000.04, 7786.02, 0.14}};
    for (const auto& f : inss)
        testdata::linha(c, QStringLiteral("INSS")).com("Ano", ano).com("ValorInicio", f[0]).com("ValorFinal", f[1]).com("Aliquota", f[2]).cria();
    testdata::linha(c, QStringLiteral("FGTS")).com("Ano", ano).com("Aliquota", 0.08).cria();
    const double irrf[][4] = {{0, 2259.20, 0, 0}, {2259.21, 2826.65, 0.075, 169.44}, {2826.66, 3751.05, 0.15, 381.44},
                              {3751.06, 4664.68, 0.225, 662.77}, {4664.69, 9999999, 0.275, 896.00}};
    for (const auto& f : irrf)
        testdata::linha(c, QStringLiteral("IRRF"))
            .com("DataInicio", QDate(ano, 1, 1)).com("DataTermino", QDate(ano, 12, 31))
            .com("ValorInicio", f[0]).com("ValorFinal", f[1]).com("Aliquota", f[2]).com("DeduzirIR", f[3])
            .com("DescontoDependente", 189.59).cria();
}

// The company: positions, employees with a position and an open employment
// row, 0 to 3 dependants, 1 to 3 of four benefits (percentage and fixed).
int empresa(SqlConnection& c, int n, const QDate& referencia) {
    QRandomGenerator rng(29);
    Transaction tx(c);
    tabelas(c, referencia.year());
    const int e = int(testdata::empresa(c).nome(QStringLiteral("Folha de Medição")).cria());
    const qint64 familia = testdata::familia(c, e).cria();
    std::vector<qint64> cargos;
    for (int k = 0; k < 5; ++k) cargos.push_back(testdata::cargo(c, e, familia).nome(QStringLiteral("Cargo %1").arg(k)).cria());
    const qint64 tipo = testdata::linha(c, QStringLiteral("BeneficioTipo")).com("EmpresaID", e).com("Titulo", QStringLiteral("Geral")).cria();
    const struct { const char* nome; double pct; double fixo; } bs[] = {
        {"Vale Transporte", 6, 0}, {"Plano de Saúde", 0, 180}, {"Vale Refeição", 0, 45.5}, {"Previdência", 2.5, 0}};
    std::vector<qint64> beneficios;
    for (const auto& b : bs)
        beneficios.push_back(testdata::linha(c, QStringLiteral("Beneficio")).com("BeneficioTipoID", tipo).com("Nome", QString::fromUtf8(b.nome)).cria());

    const qint64 primeiro = testdata::reservaChaves(c, QStringLiteral("Colaborador"), n);
    testdata::Lote pessoas(c), vinculos(c), dependentes(c), cbs(c);
    vinculos.depoisDe(pessoas);
    dependentes.depoisDe(pessoas);
    cbs.depoisDe(pessoas);
    for (int i = 0; i < n; ++i) {
        const qint64 id = primeiro + i;
        pessoas.add(testdata::pessoa(c, e).chave(id).nome(QStringLiteral("Colaborador %1").arg(i, 5, 10, QLatin1Char('0')))
                        .cargo(cargos[size_t(i % 5)]));
        vinculos.add(testdata::vinculo(c, e, id).salario(1500.0 + rng.bounded(9000)).admissao(QDate(2015, 1, 5).addDays(i % 2000)));
        for (int d = 0, nd = int(rng.bounded(4)); d < nd; ++d) dependentes.add(testdata::dependente(c, id));
        for (int k = 0; k < 4; ++k) {
            if (rng.bounded(3) == 0 && k > 0) continue;
            cbs.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio"))
                        .com("ColaboradorID", id).com("BeneficioID", beneficios[size_t(k)])
                        .com("Desconto", bs[k].pct).com("ValorDesconto", bs[k].fixo));
        }
    }
    pessoas.fecha();
    vinculos.fecha();
    dependentes.fecha();
    cbs.fecha();
    tx.commit();
    return e;
}

void run(Engine engine, int n) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", n);
    BenchDatabase db(engine);
    SqlConnection& c = db.conn();
    const QDate hoje = QDate::currentDate();
    const QDate referencia(hoje.year(), hoje.month(), 1);
    const int e = empresa(c, n, referencia);
    const auto ids = testdata::chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
                                      {{QStringLiteral("E"), e}});
    c.execute(QStringLiteral("ANALYZE"));  // statistics, as a database in use has them
    std::printf("  (company ready)\n");

    // 1. A month's payroll: create, compute and save every record.
    const payroll::TabelasImposto t = payroll::TabelasImposto::carrega(c);
    Stopwatch s1;
    const payroll::LoteFolha lote = payroll::criaFolhasPagamento(c, t, e, {}, referencia, true, {});
    const double criar = s1.seconds();
    std::printf("  (%lld records, %lld refused)\n", qlonglong(lote.criados.size()), qlonglong(lote.recusados.size()));
    // For comparison: the same month one record at a time, as the window creates it.
    {
        const int amostra = std::min<int>(500, int(ids.size()));
        Stopwatch um;
        Transaction tx(c);  // rolled back: not committed
        for (int i = 0; i < amostra; ++i) payroll::criaFolhaPagamento(c, t, e, int(ids[size_t(i)]), referencia, {});
        std::printf("  (one record at a time: %.2f ms per record)\n", um.seconds() * 1000 / amostra);
    }
    // Baseline: the same number of headers and lines written as plain rows.
    Stopwatch b1;
    {
        Transaction tx(c);
        SqlQuery h(&c, QStringLiteral("INSERT INTO FolhaPagamento (ColaboradorID, Referencia, SalarioBase, Validado) "
                                      "VALUES (:C, :R, :S, FALSE)"));
        SqlQuery l(&c, QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (FolhaPagamentoID, Codigo, Descricao, Vencimento) "
                                      "VALUES (:F,1,'X',1),(:F,2,'X',1),(:F,3,'X',1),(:F,4,'X',1),(:F,5,'X',1)"));
        for (qint64 id : ids) {
            h.bind("C", id).bind("R", referencia.addYears(-5)).bind("S", 1000.0);
            h.exec();
            l.bind("F", h.lastInsertId());
            l.exec();
        }
        tx.commit();
    }
    const double base1 = b1.seconds();
    c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID IN (SELECT FolhaPagamentoID FROM FolhaPagamento WHERE Referencia = :R)"),
              {{QStringLiteral("R"), referencia.addYears(-5)}});
    c.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE Referencia = :R"), {{QStringLiteral("R"), referencia.addYears(-5)}});
    resultado("Payroll month create+compute+save 10000", engine, criar, base1, "<=10 s", criar <= 10);

    // 2. The copy to the next month, one transaction.
    const auto folhas = testdata::chaves(c, QStringLiteral("SELECT FolhaPagamentoID FROM FolhaPagamento WHERE Referencia = :R ORDER BY FolhaPagamentoID"),
                                         {{QStringLiteral("R"), referencia}});
    QList<int> lista;
    for (qint64 f : folhas) lista << int(f);
    Stopwatch s2;
    payroll::copiaPagamentoProximoMes(c, lista);
    const double copiar = s2.seconds();
    Stopwatch b2;  // baseline: the headers alone, one set-based statement
    {
        Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO FolhaPagamento (ColaboradorID, Referencia, SalarioBase, Validado) "
                                 "SELECT ColaboradorID, :N, SalarioBase, FALSE FROM FolhaPagamento WHERE Referencia = :R"),
                  {{QStringLiteral("N"), referencia.addYears(-5)}, {QStringLiteral("R"), referencia}});
        tx.commit();
    }
    const double base2 = b2.seconds();
    c.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE Referencia = :R"), {{QStringLiteral("R"), referencia.addYears(-5)}});
    resultado("Payroll next-month copy 10000", engine, copiar, base2, "printed", true);

    // 3. The closing screen: month list and the month's 10,000 employees first shown.
    Sessao sessao;
    sessao.conexao = &c;
    sessao.EmpresaID = e;
    Stopwatch s3;
    {
        TfrmFechamentoFolhaPagamento w(sessao, nullptr);
        w.show();
        w.dmFechamento->cdsMes->locate(QStringLiteral("Mes"), referencia.month());
        w.pgcPadrao->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    const double fechamento = s3.seconds();
    Stopwatch b3;  // baseline: reading the same employee rows once
    {
        SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, t.Titulo FROM Colaborador c "
                                      "LEFT JOIN Titulo t ON t.TituloID = c.TituloID WHERE c.EmpresaID = :E ORDER BY c.Nome"));
        q.bind("E", e);
        q.open();
    }
    const double base3 = b3.seconds();
    resultado("Payroll closing lists first shown 10000", engine, fechamento, base3, "<=0.5 s", fechamento <= 0.5);

    // 4. Every payslip of the month to PDF.
    QTemporaryDir dir;
    Stopwatch s4;
    {
        const payroll::DadosHolerites d = payroll::carregaHolerites(c, e, lista);
        const double leitura = s4.seconds();
        const report::Document doc = payroll::relatorioHolerite(d, QImage());
        const double layout = s4.seconds() - leitura;
        report::writePdf(doc, dir.filePath(QStringLiteral("holerites.pdf")));
        if (!qEnvironmentVariableIsEmpty("TALVANE_KEEP_REPORT"))   // to look at the pages
            QFile::copy(dir.filePath(QStringLiteral("holerites.pdf")), qEnvironmentVariable("TALVANE_KEEP_REPORT"));
        std::printf("  (payslips: read %.2f s, laid out %.2f s, PDF %.2f s, %d pages)\n", leitura, layout,
                    s4.seconds() - leitura - layout, doc.pageCount());
    }
    const double pdf = s4.seconds();
    Stopwatch b4;  // baseline: a PDF of as many pages with one line each
    {
        QPdfWriter w(dir.filePath(QStringLiteral("base.pdf")));
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        for (int i = 0; i < lista.size(); ++i) {
            if (i) w.newPage();
            p.drawText(200, 200, QStringLiteral("Holerite %1").arg(i));
        }
    }
    const double base4 = b4.seconds();
    resultado("Payslips to PDF 10000", engine, pdf, base4, "<=5 s", pdf <= 5);
    c.forceClose();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ScriptedMessages mensagens;  // no box blocks the run
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    benchMotores([&](Engine e) { run(e, n); });
    return 0;
}
