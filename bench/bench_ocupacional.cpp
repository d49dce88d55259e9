// Occupational health on the benchmark company of 10,000 employees with their
// exams and date changes: the management window's employee list first shown
// (both counts per row), the "há vencer em 45 dias" filter, and the licence
// report of every employee laid out and written to PDF; on SQLite and, when a
// server is given, PostgreSQL. Each figure has a baseline doing the plainest
// form of the same work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "leave/cnh/relatoriocnh.h"
#include "leave/ocupacional/ufrmGestaoOcupacional.h"
#include "core/data/clientdataset.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Every employee gets a licence, expiring from two years ago to three years ahead.
int criaCNH(SqlConnection& c, int empresaId, const QDate& hoje) {
    const QList<int> ids = colaboradoresDaEmpresa(c, empresaId);
    Transaction t(c);
    SqlQuery apaga(&c, QStringLiteral("DELETE FROM ColaboradorDocumento WHERE ColaboradorID IN "
                                      "(SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E)"));
    apaga.bind(QStringLiteral("E"), empresaId);
    apaga.exec();
    testdata::Lote lote(c);
    for (int i = 0; i < ids.size(); ++i)
        lote.add(testdata::linha(c, QStringLiteral("ColaboradorDocumento"))
                     .com(QStringLiteral("ColaboradorID"), ids[i])
                     .com(QStringLiteral("CNHNumero"), QString::number(10000000 + i))
                     .com(QStringLiteral("CNHCategoria"), QStringLiteral("B"))
                     .com(QStringLiteral("CNHValidade"), hoje.addDays((i * 37) % 1825 - 730)));
    lote.fecha();
    t.commit();
    return int(ids.size());
}

void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    const int licencas = criaCNH(db.conn(), empresa.empresaId, hoje);
    std::printf("  (%d licences ready)\n", licencas);
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    {
        // Baseline: the admitted employees alone, without counts.
        Stopwatch base;
        SqlQuery lista(dm->sqlConnMSSQL, QStringLiteral(
            "SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :E AND EXISTS (SELECT 1 FROM "
            "ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) ORDER BY c.Nome"));
        lista.bind(QStringLiteral("E"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        const auto [frm, tJanela] = mostraJanela<TfrmGestaoOcupacional>(dm->sessao, nullptr);
        std::printf("  (%d employees listed, %d by the plain query)\n",
                    test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->recordCount(), lista.recordCount());
        benchFigura("Exam management first list", engine, tJanela, tBase, 0.5, "<=0.5 s");

        Stopwatch filtro;
        test::controle<QComboBox>(frm, "cbxFiltro")->setCurrentIndex(TfrmGestaoOcupacional::AVencer45);
        QApplication::processEvents();
        const double tFiltro = filtro.seconds();
        std::printf("  (%d employees with an exam expiring within 45 days)\n",
                    test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->recordCount());
        benchFigura("Exam management 45-day filter", engine, tFiltro, tBase, 0.1, "<=0.1 s");
        delete frm;

        // Licence report of every employee (those still to expire) to PDF.
        QTemporaryDir pasta;
        Stopwatch baseRel;
        {
            SqlQuery q(dm->sqlConnMSSQL, QStringLiteral(
                "SELECT c.Nome, d.CNHValidade FROM ColaboradorDocumento d JOIN Colaborador c ON c.ColaboradorID = d.ColaboradorID "
                "WHERE c.EmpresaID = :E AND d.CNHValidade IS NOT NULL ORDER BY d.CNHValidade"));
            q.bind(QStringLiteral("E"), empresa.empresaId);
            q.open();
        }
        const double tBaseRel = baseRel.seconds();
        Stopwatch rel;
        report::MemoryRowSource linhas;
        int n = 0;
        report::Document doc;
        for (leave::OpcaoCNH o : {leave::OpcaoCNH::Vencidas, leave::OpcaoCNH::AVencer}) {
            n += leave::carregaCNHColaborador(*dm->sqlConnMSSQL, empresa.empresaId, o, 0, 0, QDateTime::currentDateTime(), linhas);
            doc = leave::relatorioCNHColaborador(linhas, QImage(), o, 0, 0);
            report::writePdf(doc, pasta.filePath(QStringLiteral("cnh%1.pdf").arg(int(o))));
        }
        const double tRel = rel.seconds();
        std::printf("  (%d licences of active employees in the two reports)\n", n);
        benchFigura("Licence report of all employees to PDF", engine, tRel, tBaseRel, 5.0, "<=5 s");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
