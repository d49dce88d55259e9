// Stock on the benchmark company of 10,000 employees with 2,000 items (50 of
// them protective equipment with a useful life, four kinds per employee) and
// 500,000 movements: the stock window's first list (items with their totals and
// status), a change of its sort, and the PPE expiry list of every employee
// laid out and written to PDF; on SQLite and, when a server is given,
// PostgreSQL. Each figure has a baseline doing the plainest form of the same
// work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "leave/estoque/estoque.h"
#include "leave/estoque/relatoriosestoque.h"
#include "leave/estoque/udmControleEstoque.h"
#include "leave/estoque/ufrmControleEstoque.h"
#include "session/udm.h"

#include <QApplication>
#include <QComboBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

constexpr int kItens = 2000;
constexpr int kMovimentos = 500000;

// Items and movements of the company, every value as data through the bulk path.
void criaEstoque(SqlConnection& c, int empresaId, const QDate& hoje) {
    QRandomGenerator rng(34);
    const QList<int> pessoas = colaboradoresDaEmpresa(c, empresaId);
    {
        BulkInsert itens(c, QStringLiteral("EstoqueItem"),
                         {QStringLiteral("EmpresaID"), QStringLiteral("Titulo"), QStringLiteral("EstoqueMinimo"),
                          QStringLiteral("Unidade"), QStringLiteral("EPI"), QStringLiteral("CodigoEPI"), QStringLiteral("VidaEPI"),
                          QStringLiteral("Patrimonio")});
        for (int i = 0; i < kItens; ++i) {
            const bool epi = i % 40 == 0;
            itens.add({empresaId, QStringLiteral("Item de estoque %1").arg(kItens - i, 5, 10, QLatin1Char('0')),
                       int(rng.bounded(1, 200)), i % 3 == 0 ? QStringLiteral("PR") : QStringLiteral("UN"), epi,
                       epi ? QVariant(QStringLiteral("CA%1").arg(10000 + i)) : QVariant(QMetaType(QMetaType::QString)),
                       epi ? QVariant(int(rng.bounded(30, 366))) : QVariant(QMetaType(QMetaType::Int)),
                       QStringLiteral("PT-%1").arg(i)});
        }
        itens.finish();
    }
    QList<int> ids, epis;
    {
        SqlQuery q(&c, QStringLiteral("SELECT EstoqueItemID, EPI FROM EstoqueItem WHERE EmpresaID = :E AND Titulo LIKE 'Item de estoque %'"));
        q.bind(QStringLiteral("E"), empresaId);
        q.open();
        for (; !q.eof(); q.next()) {
            ids << q.value(0).toInt();
            if (q.value(1).toBool()) epis << q.value(0).toInt();
        }
    }
    BulkInsert ops(c, QStringLiteral("EstoqueItemOperacao"),
                   {QStringLiteral("EstoqueItemID"), QStringLiteral("Operacao"), QStringLiteral("Qtd"), QStringLiteral("ColaboradorID"),
                    QStringLiteral("UsuarioID"), QStringLiteral("DataHora"), QStringLiteral("Titulo"), QStringLiteral("Obs"),
                    QStringLiteral("ValorUnitario"), QStringLiteral("Data")});
    for (int i = 0; i < kMovimentos; ++i) {
        const bool entrada = i % 2 == 0;
        // Half the issues are protective equipment handed to an employee, who
        // wears four kinds of it.
        const bool epi = !entrada && i % 4 == 1;
        const int pessoa = int(rng.bounded(quint32(pessoas.size())));
        const int item = epi ? epis[(pessoa * 7 + int(rng.bounded(4)) * 13) % epis.size()] : ids[rng.bounded(quint32(ids.size()))];
        const QDate d = hoje.addDays(-qint64(rng.bounded(730)));
        ops.add({item, entrada ? QStringLiteral("E") : QStringLiteral("S"), int(rng.bounded(1, 20)),
                 entrada ? QVariant(QMetaType(QMetaType::Int)) : QVariant(pessoas[pessoa]), 1,
                 QDateTime(d, QTime(12, 0)), QString(), QStringLiteral("Lote %1").arg(i / 50),
                 entrada ? QVariant(double(rng.bounded(100, 10000)) / 100) : QVariant(QMetaType(QMetaType::Double)), d});
    }
    ops.finish();
}

void run(Engine engine, int empregados) {
    std::printf("%s, %d employees, %d items, %d movements\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados,
                kItens, kMovimentos);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    {
        Stopwatch carga;
        criaEstoque(db.conn(), empresa.empresaId, hoje);
        std::printf("  (stock written in %.1f s)\n", carga.seconds());
    }
    if (engine == Engine::PostgreSQL) db.conn().execute(QStringLiteral("ANALYZE"));
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    {
        // Baseline: the same item statement read with no window or dataset.
        Stopwatch base;
        SqlQuery lista(dm->sqlConnMSSQL, leave::sqlItensEstoque());
        lista.bind(QStringLiteral("EmpresaID"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        const auto [frm, tJanela] = mostraJanela<TfrmControleEstoque>(dm->sessao, nullptr);
        std::printf("  (%d items listed, %d by the plain statement)\n",
                    test::controle<talvane::TdmControleEstoque>(frm, "dmControleEstoque")->cdsItem->recordCount(),
                    lista.recordCount());
        benchFigura("Stock window first list", engine, tJanela, tBase, 0.5, "<=0.5 s");

        // Sort by minimum stock, descending; baseline: sorting the minimums alone.
        QList<int> minimos;
        for (lista.first(); !lista.eof(); lista.next()) minimos << lista.value(QStringLiteral("EstoqueMinimo")).toInt();
        Stopwatch baseOrdem;
        std::sort(minimos.begin(), minimos.end(), std::greater<int>());
        const double tBaseOrdem = baseOrdem.seconds();
        Stopwatch ordem;
        test::controle<QComboBox>(frm, "cbxOrdenar")->setCurrentIndex(TdmControleEstoque::PorEstoqueMinimo);
        test::controle<QComboBox>(frm, "cbxTipoOrdenacao")->setCurrentIndex(1);
        QApplication::processEvents();
        const double tOrdem = ordem.seconds();
        benchFigura("Stock window sort change", engine, tOrdem, tBaseOrdem, 0.1, "<=0.1 s");
        delete frm;

        // PPE expiry of every employee (expired and expiring within a year) to PDF.
        QTemporaryDir pasta;
        Stopwatch baseRel;
        {
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral(
                "SELECT o.ColaboradorID, o.EstoqueItemID, MAX(o.Data) FROM EstoqueItemOperacao o JOIN EstoqueItem i "
                "ON i.EstoqueItemID = o.EstoqueItemID WHERE i.EmpresaID = :E AND i.EPI = TRUE AND i.VidaEPI > 0 "
                "AND o.Operacao = 'S' GROUP BY o.ColaboradorID, o.EstoqueItemID"));
            q.bind(QStringLiteral("E"), empresa.empresaId);
            q.open();
        }
        const double tBaseRel = baseRel.seconds();
        // The window's "Gerar Relatório" for "EPI Vencidas", "Listagem" by name.
        Stopwatch rel;
        const QList<leave::VencimentoEPI> todas = leave::ultimasEntregasEPI(*dm->sqlConnMSSQL, empresa.empresaId, hoje);
        const double tLeitura = rel.seconds();
        const auto sel = leave::selecionaVencimentos(todas, 0, hoje, hoje);
        const report::Document doc =
            leave::relatorioVencimentoEPILista(sel, QImage(), leave::textoGeradoEm(QDateTime::currentDateTime()), 0, 2);
        const double tLayout = rel.seconds();
        report::writePdf(doc, pasta.filePath(QStringLiteral("vencimento.pdf")));
        const double tRel = rel.seconds();
        std::printf("  (%d last deliveries, %d expired on %d pages: read %.2f s, laid out %.2f s, PDF %.2f s)\n", int(todas.size()),
                    int(sel.size()), doc.pageCount(), tLeitura, tLayout - tLeitura, tRel - tLayout);
        benchFigura("PPE expiry of all employees to PDF", engine, tRel, tBaseRel, 5.0, "<=5 s");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
