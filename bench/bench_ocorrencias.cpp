// Occurrences on a 10,000-person company (8,000 active employees) with
// 100,000 occurrences over three years: the summary built, the management
// window's first list, a record change in the employee record with the
// occurrence tab active, and the by-employee report of 10,000 occurrences to
// PDF; each beside a baseline doing the same work the plainest way, on
// SQLite and, when a server is given, PostgreSQL.

#include "benchcolaboradores.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/clientdataset.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "people/ocorrencias/ocorrencias.h"
#include "people/ocorrencias/relatorioOcorrencias.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "people/ocorrencias/ufrmGestaoOcorrencias.h"
#include "people/ocorrencias/ufrmOcorrenciaResumo.h"
#include "session/udm.h"
#include "testdata.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

const QDate kHoje(2026, 12, 13);

void resultado(const char* nome, Engine e, double figura, double base, double alvo) {
    const QByteArray alvoTexto = QStringLiteral("< %1 s").arg(alvo, 0, 'f', 2).toUtf8();
    benchFigura(nome, e, figura, base, alvo, alvoTexto.constData());
}

struct Dados {
    int empresa = 0;
    QList<int> tipos;
    QList<int> ativos;
};

Dados gera(SqlConnection& c) {
    Dados d;
    const PessoasGeradas g = geraColaboradores(c, 10000);
    d.empresa = g.empresaID;
    Transaction t(c);
    for (const char* n : {"Saúde", "Transporte", "Carga Horária", "Outras", "Financeiro"})
        d.tipos << int(testdata::tipoOcorrencia(c, d.empresa).nome(QString::fromUtf8(n)).padrao(true).cria());
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID FROM Colaborador c WHERE c.EmpresaID = :e AND EXISTS (SELECT 1 "
                                  "FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND "
                                  "a.DataRescisao IS NULL) ORDER BY c.ColaboradorID"));
    q.bind(QStringLiteral("e"), d.empresa).open();
    for (; !q.eof(); q.next()) d.ativos << q.value(0).toInt();
    const int grupo = int(testdata::grupoAcesso(c, d.empresa).cria());
    testdata::usuario(c, d.empresa, d.ativos.first(), grupo).email(QStringLiteral("rh@bench")).cria();
    QRandomGenerator rnd(17);
    testdata::Lote lote(c);
    for (int i = 0; i < 100000; ++i) {
        const QDate data = kHoje.addDays(-int(rnd.bounded(3 * 365)));
        lote.add(testdata::ocorrencia(c, d.ativos[int(rnd.bounded(d.ativos.size()))], d.tipos[int(rnd.bounded(d.tipos.size()))])
                     .texto(QStringLiteral("Ocorrência %1 registrada para acompanhamento").arg(i))
                     .data(data)
                     .validado(rnd.bounded(2) == 0)
                     .com(QStringLiteral("UsuarioID"), 1 + int(rnd.bounded(3)))
                     .com(QStringLiteral("Obs"), i % 5 == 0 ? QStringLiteral("Observação da ocorrência") : QString()));
    }
    lote.fecha();
    t.commit();
    // A database in use has its statistics (autovacuum gathers them within a
    // minute of a load this size); without them the report's first reads
    // plan for empty tables and take minutes.
    if (c.engine() == Engine::PostgreSQL) c.execute(QStringLiteral("ANALYZE"));
    return d;
}

void run(Engine engine) {
    std::printf("%s, 10,000 persons, 100,000 occurrences\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    const Dados d = gera(db.conn());
    db.conn().forceClose();
    BenchSessao principal(db.settings(), d.empresa);
    dm->UsuarioID = 1;
    access::DireitoItem todas;
    todas.ItemID = 243;
    todas.NivelAcesso = 1;
    dm->sessao.direitos = access::DireitosAcesso({todas});
    ui::ScriptedMessages msgs;
    SqlConnection& c = *dm->sqlConnMSSQL;

    // Summary over the last 1000 days: the window shown (one grouped query);
    // baseline: the same occurrences' (person, type) pairs read and counted in memory.
    {
        Stopwatch base;
        SqlQuery q(&c, QStringLiteral("SELECT o.ColaboradorID, o.ColaboradorOcorrenciaTipoID FROM ColaboradorOcorrencia o "
                                      "JOIN Colaborador p ON p.ColaboradorID = o.ColaboradorID WHERE p.EmpresaID = :e "
                                      "AND o.DataOcorrencia >= :de AND o.DataOcorrencia <= :ate"));
        q.bind(QStringLiteral("e"), d.empresa)
            .bind(QStringLiteral("de"), QDate::currentDate().addDays(-1000))
            .bind(QStringLiteral("ate"), QDate::currentDate())
            .open();
        QHash<qint64, int> n;
        for (; !q.eof(); q.next()) ++n[q.value(0).toLongLong() * 16 + q.value(1).toInt()];
        const double b = base.seconds();
        const auto [r, f] = mostraJanela<TfrmOcorrenciaResumo>(dm->sessao);
        std::printf("  summary rows %d\n", test::controle<talvane::data::ClientDataSet>(r, "cdsResumo")->recordCount());
        resultado("Occurrence summary 1000 days", engine, f, b, 1.0);
        delete r;
    }
    // The management window's first list; baseline: the active employees read alone.
    {
        Stopwatch base;
        SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :e AND "
                                      "EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = "
                                      "c.ColaboradorID AND a.DataRescisao IS NULL) ORDER BY c.Nome"));
        q.bind(QStringLiteral("e"), d.empresa).open();
        const double b = base.seconds();
        const auto [g, f] = mostraJanela<TfrmGestaoOcorrencias>(dm->sessao);
        resultado("Occurrence management first list", engine, f, b, 0.5);
        delete g;
    }
    // The employee record: next record with the occurrence tab active; baseline:
    // next record with the personal-data tab active.
    {
        auto* f = new TfrmColaboradores(dm->sessao);
        f->show();
        f->findChild<talvane::data::ClientDataSet*>(QStringLiteral("cdsColaborador"))->first();
        f->findChild<QTabWidget*>(QStringLiteral("pgcPadrao"))
            ->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tabDetalhe")));
        auto passo = [&](QWidget* aba) {
            test::controle<QTabWidget>(f, "pgcDetalhe")->setCurrentWidget(aba);
            QCoreApplication::processEvents();
            double pior = 0;
            for (int i = 0; i < 50; ++i) {
                Stopwatch k;
                test::controle<QAction>(f, "actProximo")->trigger();
                QCoreApplication::processEvents();
                pior = std::max(pior, k.seconds());
            }
            return pior;
        };
        const double b = passo(test::controle<QWidget>(f, "tabDados"));
        const double o = passo(test::controle<QWidget>(f, "tabOcorrencia"));
        resultado("Employee record next record, occurrence tab (slowest of 50)", engine, o, b, 0.05);
        delete f;
    }
    // The by-employee report of 10,000 occurrences to PDF; baseline: the same
    // rows as one plain list without groups, pictures or notes.
    {
        people::SelecaoOcorrencias s;
        s.tipos = d.tipos;
        s.colaboradores = d.ativos;
        s.de = kHoje.addDays(-364);
        s.ate = kHoje;
        // Narrow the period until about 10,000 occurrences remain.
        const auto v = people::visibilidadeOcorrencias(dm->sessao);
        std::vector<people::LinhaRelatorio> linhas;
        for (int dias = 365; dias > 0; dias -= 10) {
            s.de = kHoje.addDays(-dias + 1);
            linhas = people::linhasRelatorio(c, d.empresa, v, people::AgrupamentoOcorrencias::Colaborador, s);
            if (linhas.size() <= 10500) break;
        }
        QTemporaryDir dir;
        Stopwatch base;
        {
            report::MemoryRowSource rows(QStringList{QStringLiteral("Nome"), QStringLiteral("Ocorrencia")});
            for (const auto& l : linhas) rows.addRow({l.nome, l.ocorrencia});
            report::BandedReport r;
            report::ListBand& lista = r.addList(&rows);
            lista.detail().height = 0.55;
            lista.detail().field(1.2, 0.05, QStringLiteral("Nome"));
            lista.detail().field(8.0, 0.05, QStringLiteral("Ocorrencia"));
            r.generate();
            report::writePdf(r.document(), dir.filePath(QStringLiteral("base.pdf")));
        }
        const double b = base.seconds();
        Stopwatch t;
        linhas = people::linhasRelatorio(c, d.empresa, v, people::AgrupamentoOcorrencias::Colaborador, s);
        const double leitura = t.seconds();
        const report::Document doc = people::relatorioOcorrencias(people::AgrupamentoOcorrencias::Colaborador, linhas, QImage());
        const double layout = t.seconds() - leitura;
        report::writePdf(doc, dir.filePath(QStringLiteral("ocorrencias.pdf")));
        const double f = t.seconds();
        std::printf("  report rows %zu, pages %d: read %.2f s, layout %.2f s, PDF %.2f s\n", linhas.size(), doc.pageCount(),
                    leitura, layout, f - leitura - layout);
        resultado("Occurrence report by employee to PDF", engine, f, b, 5.0);
    }
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
}

} // namespace

int main(int argc, char** argv) {
    registerBenchTables();
    return benchJanelas(argc, argv, [&](Engine e) { run(e); }, true);
}
