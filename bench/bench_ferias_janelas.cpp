// The vacation windows on the benchmark company of 10,000 employees with their
// periods and bookings: the management window's first list (counts from the
// vacation module's lookups), a collective vacation for every employee in one
// transaction, and the due report laid out and written to PDF; on SQLite and,
// when a server is given, PostgreSQL. Each figure has a baseline doing the
// plainest form of the same work in the same run.

#include "benchcompany.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "benchferias.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_date.h"
#include "leave/feriascoletivas.h"
#include "leave/ferias.h"
#include "leave/relatoriosferias.h"
#include "leave/udmFerias.h"
#include "leave/ufrmGestaoFeriasFinal.h"
#include "session/udm.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    const int periodos = leave::prcAtualizaFeriasEmpresa(db.conn(), empresa.empresaId, hoje);
    const int gozos = criaGozos(db.conn(), empresa.empresaId, hoje);
    std::printf("  (%d periods, %d bookings ready)\n", periodos, gozos);
    std::fflush(stdout);
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    {
        TdmFerias ferias(dm->sessao);
        dm->sessao.modulos.guarda(&ferias);

        // ---- management window: the first list ----
        Stopwatch base;
        SqlQuery lista(dm->sqlConnMSSQL, QStringLiteral(
            "SELECT c.ColaboradorID, c.Nome, (SELECT COUNT(*) FROM ColaboradorFerias cf WHERE cf.ColaboradorID = c.ColaboradorID) "
            "FROM Colaborador c WHERE c.EmpresaID = :E AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE "
            "a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) ORDER BY c.Nome"));
        lista.bind(QStringLiteral("E"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        const auto [frm, tJanela] = mostraJanela<TfrmGestaoFeriasFinal>(dm->sessao, nullptr);
        std::printf("  (%d employees listed, %d by the plain query)\n", frm->cdsColaborador->recordCount(), lista.recordCount());
        delete frm;
        benchFigura("Vacation management first list", engine, tJanela, tBase, 0.5, "<=0.5 s");

        // ---- due report to PDF ----
        QTemporaryDir pasta;
        Stopwatch baseRel;
        report::MemoryRowSource simples;
        {
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral(
                "SELECT c.Nome, cf.* FROM ColaboradorFerias cf JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                "WHERE c.EmpresaID = :E AND cf.DataSistema < :H ORDER BY cf.DataSistema"));
            q.bind(QStringLiteral("E"), empresa.empresaId).bind(QStringLiteral("H"), hoje);
            q.open();
        }
        const double tBaseRel = baseRel.seconds();
        Stopwatch rel;
        report::MemoryRowSource linhas;
        const int n = leave::carregaVencimento(*dm->sqlConnMSSQL, empresa.empresaId, 0, hoje, ferias, false, linhas);
        const double tLinhas = rel.seconds();
        const report::Document doc = leave::relatorioVencimento(linhas, QImage(), leave::tituloVencimento(0));
        const double tLayout = rel.seconds();
        report::writePdf(doc, pasta.filePath(QStringLiteral("vencidas.pdf")));
        const double tRel = rel.seconds();
        std::printf("  (%d periods past due on %d pages: rows %.3f s, layout %.3f s, PDF %.3f s)\n", n, doc.pageCount(), tLinhas,
                    tLayout - tLinhas, tRel - tLayout);
        benchFigura("Vacation due report to PDF", engine, tRel, tBaseRel, 5.0, "<=5 s");

        // ---- a collective vacation for every employee ----
        leave::PedidoColetiva p;
        p.EmpresaID = empresa.empresaId;
        p.inicio = hoje.addDays(20);
        p.dias = 1;
        {
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral(
                "SELECT c.ColaboradorID, c.Nome, a.DataAdmissao, a.DataInicioFerias FROM Colaborador c JOIN "
                "ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID WHERE c.EmpresaID = :E AND "
                "a.DataRescisao IS NULL AND a.DataInicioFerias IS NOT NULL ORDER BY c.Nome"));
            q.bind(QStringLiteral("E"), empresa.empresaId);
            q.open();
            for (; !q.eof(); q.next()) {
                leave::ParticipanteColetiva e;
                e.ColaboradorID = q.value(0).toInt();
                e.Nome = q.value(1).toString();
                e.AnosDeEmpresa = AnosEntreDatas(coerceToFieldType(q.value(2), FieldType::Date).toDate(), hoje);
                e.DataInicioFerias = coerceToFieldType(q.value(3), FieldType::Date).toDate();
                e.NovaContagem = p.inicio;
                e.Valor = 100;
                p.participantes.push_back(e);
            }
        }
        // Baseline: the same number of booking rows written in one batch.
        Stopwatch baseCol;
        {
            Transaction t(*dm->sqlConnMSSQL);
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT MIN(ColaboradorFeriasID) FROM ColaboradorFerias"));
            q.open();
            const QVariant periodo = q.value(0);
            testdata::Lote lote(*dm->sqlConnMSSQL);
            for (size_t i = 0; i < p.participantes.size(); ++i)
                lote.add(testdata::gozo(*dm->sqlConnMSSQL, periodo).dias(0).emissao(hoje).pagamento(hoje));
            lote.fecha();
            // Not kept: the rows only measure the batch.
        }
        const double tBaseCol = baseCol.seconds();
        Stopwatch col;
        const leave::ResultadoColetiva r = leave::efetivaFeriasColetivas(*dm->sqlConnMSSQL, p, QDateTime::currentDateTime());
        const double tCol = col.seconds();
        std::printf("  (%d employees booked, %lld left out without a period)\n", r.incluidos, qlonglong(r.semPeriodo.size()));
        benchFigura("Collective vacation for every employee", engine, tCol, tBaseCol, 2 * tBaseCol,
                    "<=2x baseline (one transaction, written in bulk)");
        Stopwatch rem;
        leave::removeFeriasColetivas(*dm->sqlConnMSSQL, r.ColaboradorFeriasColetivaID);
        benchFigura("Collective vacation removed for every employee", engine, rem.seconds(), tBaseCol, 0, "one transaction (figure)");
        dm->sessao.modulos.solta(&ferias);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
