// Trainings on the benchmark company of 10,000 employees, each holding the
// course rows of two trainings with validity: the renewal window's first list,
// the expiry report of every course to PDF, and the completion of a training
// with 1,000 participants (linking each to the training); on SQLite and, when
// a server is given, PostgreSQL. Each figure has a baseline doing the plainest
// form of the same work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "evaluation/vencimentos/cursostreinamento.h"
#include "evaluation/treinamentos/udmGestaoTreinamento.h"
#include "evaluation/treinamentos/ufrmGestaoTreinamento.h"
#include "evaluation/vencimentos/ufrmRenovarTreinamento.h"
#include "session/udm.h"
#include "testdata.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// The key of the training without validity, which the completion works on, and the number of
// course rows written for the other two.
struct Dados {
    int semValidade = 0;
    int cursos = 0;
};

// Two trainings with validity with a course row for every employee (renewed
// over the last three years), and a training without validity with 1,000
// participants and a week of class days.
Dados criaTreinamentos(SqlConnection& c, int empresaId, const QDate& hoje) {
    const QList<int> ids = colaboradoresDaEmpresa(c, empresaId);
    Dados d;
    Transaction t(c);
    const int nr = int(testdata::treinamento(c, empresaId).titulo(QStringLiteral("NR-35 Trabalho em altura")).validade(2, QStringLiteral("A")).cria());
    const int epi = int(testdata::treinamento(c, empresaId).titulo(QStringLiteral("Uso de EPI")).validade(6, QStringLiteral("M")).cria());
    // Its code and title reappear as the literal 'INT-01 - Integração' in the completion baseline;
    // change them together. No course rows are created for it here, so those counted later come
    // from the completion.
    d.semValidade = int(testdata::treinamento(c, empresaId).titulo(QStringLiteral("Integração")).codigo(QStringLiteral("INT-01")).cria());
    testdata::Lote lote(c);
    for (int i = 0; i < ids.size(); ++i) {
        // Spreads the dates evenly from today to 1094 days back. As 37 and 1095 share no factor,
        // 1095 employees in a row get 1095 different days; employee 30 gets 1110 % 1095 = 15 days
        // ago.
        lote.add(testdata::cursoTreinamento(c, nr, ids[i], QStringLiteral("NR-35 Trabalho em altura"), hoje.addDays(-((i * 37) % 1095))));
        // The same spread over one year: employee 30 gets 390 % 365 = 25 days ago. The different
        // multiplier keeps an employee's two dates from moving in step.
        lote.add(testdata::cursoTreinamento(c, epi, ids[i], QStringLiteral("Uso de EPI"), hoje.addDays(-((i * 13) % 365))));
        d.cursos += 2;
        // The first 1,000 employees take part. A smaller company would have fewer participants,
        // and the completion figure would then no longer fit its label.
        if (i < 1000) lote.add(testdata::participante(c, d.semValidade, ids[i]));
    }
    // Five days in a row from today, 8:00 to 12:00. The spans add up to 20 hours, the CargaHoraria
    // that the baseline insert writes.
    for (int k = 0; k < 5; ++k)
        lote.add(testdata::linha(c, QStringLiteral("TreinamentoData"))
                     .com(QStringLiteral("TreinamentoID"), d.semValidade).com(QStringLiteral("Data"), hoje.addDays(k))
                     .com(QStringLiteral("Inicio"), QTime(8, 0)).com(QStringLiteral("Termino"), QTime(12, 0))
                     .com(QStringLiteral("Intervalo"), QTime(0, 15)));
    lote.fecha();
    t.commit();
    return d;
}

// Three separate blocks on one session. The completion comes last because it changes the data: it
// writes course rows, which the baseline then deletes and writes again.
void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    const Dados dados = criaTreinamentos(db.conn(), empresa.empresaId, hoje);
    std::printf("  (%d course rows of trainings with validity ready)\n", dados.cursos);
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    // Shared by the baselines of the list and the report. The filter on Validade leaves out the
    // training without validity.
    const QString sqlCursos = QStringLiteral(
        "SELECT cc.ColaboradorID, cc.TreinamentoID, co.Nome, cc.Titulo, cc.DataRenovacao, t.Validade, t.TipoValidade "
        "FROM ColaboradorCursos cc JOIN Treinamento t ON t.TreinamentoID = cc.TreinamentoID JOIN Colaborador co ON "
        "co.ColaboradorID = cc.ColaboradorID WHERE t.EmpresaID = :E AND t.Validade > 0 ORDER BY cc.Titulo, co.Nome");
    {
        // Baseline: the course rows by the plain query.
        Stopwatch base;
        // Stays open after its time is taken, because its record count is printed next to the
        // window's.
        SqlQuery lista(dm->sqlConnMSSQL, sqlCursos);
        lista.bind(QStringLiteral("E"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        // Returns the shown window together with the time it took. The window has no parent, so
        // this block deletes it.
        const auto [frm, tJanela] = mostraJanela<TfrmRenovarTreinamento>(dm->sessao, nullptr);
        std::printf("  (%d courses listed, %d by the plain query)\n",
                    test::controle<talvane::data::ClientDataSet>(frm, "cdsCursos")->recordCount(), lista.recordCount());
        benchFigura("Training renewal first list", engine, tJanela, tBase, 0.5, "<=0.5 s");
        delete frm;
    }
    {
        QTemporaryDir pasta;
        Stopwatch base;
        {
            SqlQuery q(dm->sqlConnMSSQL, sqlCursos);
            q.bind(QStringLiteral("E"), empresa.empresaId);
            // Opening the query is the whole baseline; layout and PDF output have no counterpart
            // in it, so the ratio to the report is expected to be large.
            q.open();
        }
        const double tBase = base.seconds();
        Stopwatch rel;
        evaluation::OpcoesVencimento o;
        o.TodasNaoVencidas = true;   // every course: the largest report
        report::MemoryRowSource linhas;
        // The stopwatch is already running, so loading the courses counts towards the report.
        const auto cursos = evaluation::carregaCursosValidade(*dm->sqlConnMSSQL, empresa.empresaId);
        // Fills linhas and returns the number of courses printed below. The report reads its rows
        // from linhas, so this has to come first.
        const int n = evaluation::linhasRelatorio(cursos, o, QDateTime::currentDateTime(), linhas);
        const report::Document doc = evaluation::relatorioVencimentoTreinamento(linhas, QImage());
        report::writePdf(doc, pasta.filePath(QStringLiteral("vencimento.pdf")));
        const double tRel = rel.seconds();
        std::printf("  (%d courses on %d pages)\n", n, doc.pageCount());
        benchFigura("Training expiry report to PDF", engine, tRel, tBase, 5.0, "<=5 s");
    }
    {
        auto* frm = new TfrmGestaoTreinamento(dm->sessao, nullptr);
        frm->show();
        QApplication::processEvents();
        // Moves the module's dataset to the training with the 1,000 participants. It must happen
        // before the action is triggered, and it stays outside the timed part.
        test::controle<talvane::TdmGestaoTreinamento>(frm, "dmGestaoTreinamento")
            ->cdsTreinamento->locate(QStringLiteral("TreinamentoID"), dados.semValidade);
        // Two confirmations, queued in advance because the trigger below does not return to this
        // code until the completion is over.
        msgs.answers << true << true;
        Stopwatch conclui;
        // Qt runs directly connected slots inside trigger, so the completion is done when it
        // returns. A disabled action would do nothing, which would show as 0 rows in the count
        // printed below.
        test::controle<QAction>(frm, "actFinalizarTreinamento")->trigger();
        const double tConclui = conclui.seconds();
        delete frm;
        // Read before the baseline deletes these rows; afterwards the count would describe the
        // baseline's work instead.
        const qint64 escritos = dm->sqlConnMSSQL->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE TreinamentoID = :T"),
                                                         {{QStringLiteral("T"), dados.semValidade}}).toLongLong();
        // Baseline: the same 1,000 course rows and the update, as plain statements in one transaction.
        dm->sqlConnMSSQL->execute(QStringLiteral("DELETE FROM ColaboradorCursos WHERE TreinamentoID = :T"),
                                  {{QStringLiteral("T"), dados.semValidade}});
        // Started after the rows are deleted, so clearing them is not charged to the baseline.
        Stopwatch base;
        {
            Transaction t(*dm->sqlConnMSSQL);
            // A single INSERT ... SELECT: the server copies the participants itself and no rows
            // travel to the client, which makes this the cheapest form of the work.
            dm->sqlConnMSSQL->execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, CargaHoraria, Situacao, Titulo, "
                                                     "TreinamentoID) SELECT ColaboradorID, 20, 'Concluído', 'INT-01 - Integração', "
                                                     "TreinamentoID FROM TreinamentoColaborador WHERE TreinamentoID = :T"),
                                      {{QStringLiteral("T"), dados.semValidade}});
            dm->sqlConnMSSQL->execute(QStringLiteral("UPDATE Treinamento SET Concluido = TRUE WHERE TreinamentoID = :T"),
                                      {{QStringLiteral("T"), dados.semValidade}});
            // The commit is inside the timed block, so the cost of making the rows permanent is
            // counted.
            t.commit();
        }
        const double tBase = base.seconds();
        std::printf("  (%lld course rows written by the completion)\n", static_cast<long long>(escritos));
        benchFigura("Training completion with 1000 participants", engine, tConclui, tBase, 1.0, "<=1 s");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
