// The vacation windows on the benchmark company of 10,000 employees with their
// periods and bookings: the management window's first list (counts from the
// vacation module's lookups), a collective vacation for every employee in one
// transaction, and the due report laid out and written to PDF; on SQLite and,
// when a server is given, PostgreSQL. Each figure has a baseline doing the
// plainest form of the same work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "benchferias.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_date.h"
#include "leave/ferias/feriascoletivas.h"
#include "leave/ferias/ferias.h"
#include "leave/ferias/gozoferias.h"
#include "leave/ferias/relatoriosferias.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ferias/ufrmGestaoFeriasFinal.h"
#include "session/udm.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// One prepared statement run once per row, as plain code writes rows.
class PorLinha {
public:
    // The statement is prepared once here, so each later call only binds values and executes. A
    // statement the database rejects throws at construction, before a row has been written. The
    // engine is remembered because bindableValue needs it for each value.
    PorLinha(SqlConnection& c, const QString& sql) : q_(c.db()), sqlite_(c.engine() == Engine::SQLite) {
        if (!q_.prepare(sql)) throw DatabaseError(q_.lastError().text());
    }
    // Values bind by position, so their order must match the question marks in the SQL. A failed
    // row throws, which leaves the caller's transaction without its commit. The affected row count
    // is returned for the caller that adds up deleted periods.
    qint64 exec(const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i) q_.bindValue(i, bindableValue(valores[i], sqlite_));
        if (!q_.exec()) throw DatabaseError(q_.lastError().text());
        return q_.numRowsAffected();
    }

private:
    QSqlQuery q_;
    bool sqlite_;
};

// Periods and bookings are generated first, then the list and the report are timed, and the
// collective vacation comes last because it writes to the tables those two read. Both the baseline
// and the module's own version of it are removed again after being timed.
void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    const int periodos = leave::prcAtualizaFeriasEmpresa(db.conn(), empresa.empresaId, hoje);
    const int gozos = criaGozos(db.conn(), empresa.empresaId, hoje);
    std::printf("  (%d periods, %d bookings ready)\n", periodos, gozos);
    std::fflush(stdout);
    // The generating connection is closed before the session below is opened with the same
    // settings.
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    {
        // modulos is handed the address of a local object, so the matching solta at the end of
        // this block has to run before ferias is destroyed.
        TdmFerias ferias(dm->sessao);
        dm->sessao.modulos.guarda(&ferias);

        // ---- management window: the first list ----
        Stopwatch base;
        // One statement does it all: employees with an open admission, by name, each with a
        // correlated count of periods. EXISTS keeps an employee with two open admissions from
        // being listed twice, as a join would.
        SqlQuery lista(dm->sqlConnMSSQL, QStringLiteral(
            "SELECT c.ColaboradorID, c.Nome, (SELECT COUNT(*) FROM ColaboradorFerias cf WHERE cf.ColaboradorID = c.ColaboradorID) "
            "FROM Colaborador c WHERE c.EmpresaID = :E AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE "
            "a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) ORDER BY c.Nome"));
        lista.bind(QStringLiteral("E"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        const auto [frm, tJanela] = mostraJanela<TfrmGestaoFeriasFinal>(dm->sessao, nullptr);
        std::printf("  (%d employees listed, %d by the plain query)\n",
                    test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->recordCount(), lista.recordCount());
        // The window stays alive until its record count has been printed, since the dataset is
        // looked up inside it; the caller then deletes it.
        delete frm;
        benchFigura("Vacation management first list", engine, tJanela, tBase, 0.5, "<=0.5 s");

        // ---- due report to PDF ----
        QTemporaryDir pasta;
        Stopwatch baseRel;
        report::MemoryRowSource simples;
        {
            // The comparison is strict, so a period whose DataSistema is today is not read. This
            // base time covers the query alone, without layout or PDF.
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral(
                "SELECT c.Nome, cf.* FROM ColaboradorFerias cf JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                "WHERE c.EmpresaID = :E AND cf.DataSistema < :H ORDER BY cf.DataSistema"));
            q.bind(QStringLiteral("E"), empresa.empresaId).bind(QStringLiteral("H"), hoje);
            q.open();
        }
        const double tBaseRel = baseRel.seconds();
        // One stopwatch runs through all three steps, so its readings are cumulative and the
        // printed parts are differences. Readings of 0.4, 1.0 and 1.9 s print as rows 0.4, layout
        // 0.6 and PDF 0.9, while the reported result is the whole 1.9.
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
        // Baseline and module both take their dates from this one request, so they book the same
        // days: a single day, starting 20 days from today.
        p.inicio = hoje.addDays(20);
        p.dias = 1;
        {
            // Employees without a counting start are left out, because the under-a-year path needs
            // the old start to know which periods to remove.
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
                // Both dates pass through coerceToFieldType first, so the code does not depend on
                // the type in which the engine returns a date. Years are counted up to today, not
                // up to the start of the vacation; the baseline compares the result with 1 to
                // decide whether counting restarts.
                e.AnosDeEmpresa = AnosEntreDatas(coerceToFieldType(q.value(2), FieldType::Date).toDate(), hoje);
                e.DataInicioFerias = coerceToFieldType(q.value(3), FieldType::Date).toDate();
                // The new counting start is filled in for everyone, but the baseline reads it only
                // for employees with less than a year.
                e.NovaContagem = p.inicio;
                e.Valor = 100;
                p.participantes.push_back(e);
            }
        }
        // The former baseline, kept for its ratio: as many booking rows
        // written in one batch and rolled back. It writes one table of the
        // three and commits nothing, so it is not the same work.
        Stopwatch baseAntiga;
        {
            // This transaction has no commit, so its rows are gone when the block ends and the
            // next baseline starts from the same data.
            Transaction t(*dm->sqlConnMSSQL);
            // All these rows hang on one existing period, the one with the lowest key; the batch
            // needs a valid period, not the right one for each employee.
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral("SELECT MIN(ColaboradorFeriasID) FROM ColaboradorFerias"));
            q.open();
            const QVariant periodo = q.value(0);
            testdata::Lote lote(*dm->sqlConnMSSQL);
            for (size_t i = 0; i < p.participantes.size(); ++i)
                lote.add(testdata::gozo(*dm->sqlConnMSSQL, periodo).dias(0).emissao(hoje).pagamento(hoje));
            lote.fecha();
        }
        const double tBaseAntiga = baseAntiga.seconds();
        // Baseline: the same rows the plainest way, one prepared statement
        // per row, committed: the header, each employee's booking on the
        // period the collective vacation takes, and for those under a year
        // the new counting start, the removal of the periods after the old
        // one and the new period. The periods are chosen beforehand, untimed
        // (the figure reads them too). The rows are then removed, untimed,
        // so the figure finds the same data.
        SqlConnection& cx = *dm->sqlConnMSSQL;
        // Maps an employee to the period to be booked. Rows arrive in key order and the first one
        // wins, so an employee with periods 7 and 9 in range gets 7.
        QHash<int, int> periodoDe;
        {
            SqlQuery q(&cx, QStringLiteral("SELECT cf.ColaboradorFeriasID, cf.ColaboradorID FROM ColaboradorFerias cf JOIN Colaborador c "
                                           "ON c.ColaboradorID = cf.ColaboradorID WHERE c.EmpresaID = :E AND "
                                           "cf.PeriodoAquisitivoInicio >= :L ORDER BY cf.ColaboradorFeriasID"));
            // The vacation starts 20 days from now, so the limit lies 345 days before today. A
            // period that began 300 days ago qualifies, one that began 350 days ago does not, and
            // one exactly on the limit does.
            q.bind(QStringLiteral("E"), empresa.empresaId).bind(QStringLiteral("L"), p.inicio.addDays(-365));
            q.open();
            for (; !q.eof(); q.next())
                if (!periodoDe.contains(q.value(1).toInt())) periodoDe.insert(q.value(1).toInt(), q.value(0).toInt());
        }
        const QDateTime agoraBase = QDateTime::currentDateTime();
        int coletivaBase = 0, linhasBase = 0;
        qint64 removidosBase = 0;
        // The clock starts before the transaction and the five prepares, and is read after the
        // block closes, so preparation and commit both count towards the baseline.
        Stopwatch baseCol;
        {
            Transaction t(cx);
            PorLinha cab(cx, QStringLiteral("INSERT INTO ColaboradorFeriasColetiva (EmpresaID, DataInicio, DataFim, DataRetorno, Hash) "
                                            "VALUES (?, ?, ?, ?, ?)"));
            cab.exec({p.EmpresaID, p.inicio, p.fim(), p.retorno(), agoraBase.toString(QStringLiteral("yyyyMMddHHmmss"))});
            // The header goes in first because its key is stored in every booking and new period
            // below. MAX finds that key as long as keys grow with each insert and nothing else
            // adds headers meanwhile.
            coletivaBase = cx.scalar(QStringLiteral("SELECT MAX(ColaboradorFeriasColetivaID) FROM ColaboradorFeriasColetiva")).toInt();
            QStringList marcas;
            // One question mark per column of colunasGozo, so three columns would give "?, ?, ?".
            // Since binding is positional, valoresGozo has to deliver its values in that same
            // column order.
            for (int k = 0; k < leave::colunasGozo().size(); ++k) marcas << QStringLiteral("?");
            PorLinha gozo(cx, QStringLiteral("INSERT INTO ColaboradorFeriasGozo (%1) VALUES (%2)")
                                  .arg(leave::colunasGozo().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
            // In SQL the right-hand sides of SET see the row as it was before the update, so
            // DataInicioFeriasOld receives the former start even though DataInicioFerias changes
            // in the same statement.
            PorLinha contagem(cx, QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataInicioFeriasOld = DataInicioFerias, "
                                                 "DataInicioFerias = ? WHERE ColaboradorID = ? AND DataRescisao IS NULL"));
            // Strictly later: the period that begins on the old counting start itself is kept.
            PorLinha remove(cx, QStringLiteral("DELETE FROM ColaboradorFerias WHERE ColaboradorID = ? AND PeriodoAquisitivoInicio > ?"));
            PorLinha periodo(cx, QStringLiteral("INSERT INTO ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, "
                                                "PeriodoAquisitivoFim, DataSistema, DataPrevista, ColaboradorFeriasColetivaID) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"));
            for (const leave::ParticipanteColetiva& e : p.participantes) {
                const auto it = periodoDe.constFind(e.ColaboradorID);
                // An employee with no period in range gets no booking and no new count, so
                // linhasBase can be lower than the number of participants.
                if (it == periodoDe.constEnd()) continue;
                leave::NovoGozo g;
                g.ColaboradorFeriasID = *it;
                g.DiasConceder = p.dias;
                g.datas.inicio = p.inicio;
                g.datas.fim = p.fim();
                g.datas.retorno = p.retorno();
                g.DataEmissao = agoraBase.date();
                g.DataPagamento = agoraBase.date();
                g.ValorPagamento = e.Valor;
                g.obs = QStringLiteral("Férias Coletivas gerado pelo sistema");
                g.ColaboradorFeriasColetivaID = coletivaBase;
                gozo.exec(leave::valoresGozo(g));
                ++linhasBase;
                // From one full year on, the booking is all there is to write. Below that, the
                // three statements that follow restart the count.
                if (e.AnosDeEmpresa >= 1) continue;
                contagem.exec({e.NovaContagem, e.ColaboradorID});
                // The removal must come before the new period is inserted. With an old start 100
                // days ago and a new one 20 days ahead, the new period is also later than the old
                // start and would be deleted with the rest. The old start comes from the list read
                // earlier, so the update just above does not affect it.
                removidosBase += remove.exec({e.ColaboradorID, e.DataInicioFerias});
                const QDate vence = leave::vencimentoPeriodoAquisitivo(e.NovaContagem);
                periodo.exec({e.ColaboradorID, e.NovaContagem, leave::fimPeriodoAquisitivo(e.NovaContagem), vence, vence, coletivaBase});
            }
            t.commit();
        }
        const double tBaseCol = baseCol.seconds();
        leave::removeFeriasColetivas(cx, coletivaBase);
        // SQLite: the log the baseline's writes grew is written back untimed,
        // as it stood before them.
        if (cx.engine() == Engine::SQLite) cx.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::printf("  (baseline: %d bookings one by one, %lld periods removed by new counts)\n", linhasBase,
                    qlonglong(removidosBase));
        Stopwatch col;
        const leave::ResultadoColetiva r = leave::efetivaFeriasColetivas(*dm->sqlConnMSSQL, p, QDateTime::currentDateTime());
        const double tCol = col.seconds();
        // The size is cast because qsizetype is not long long on every platform, while %lld
        // expects exactly that.
        std::printf("  (%d employees booked, %lld left out without a period)\n", r.incluidos, qlonglong(r.semPeriodo.size()));
        std::printf("  (former baseline, the bookings alone in one batch rolled back: %.3f s, ratio %.2f)\n", tBaseAntiga,
                    tBaseAntiga > 0 ? tCol / tBaseAntiga : 0.0);
        // The limit is relative to this run: a baseline of 3 s allows 6 s.
        benchFigura("Collective vacation for every employee", engine, tCol, tBaseCol, 2 * tBaseCol,
                    "<=2x baseline (one transaction, written in bulk)");
        // The ratio printed for the removal is against the time taken to write the rows one by
        // one, not against another way of removing them.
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
