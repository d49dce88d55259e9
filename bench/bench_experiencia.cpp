// The probation-ending report ("Relatório de Vencimento de Experiência") with
// all four lists, on the 10,000-employee company with its recent admissions
// given probation periods: the data gathered in grouped statements, laid out
// and written as PDF, target < 5 s. The baseline gathers the same lists the
// simplest way, a statement per listed person for the teams text and one for
// the due dates (as calculated fields would), with the same layout and PDF.
//
// PostgreSQL is measured too when TALVANE_BENCH_PG_SERVER is set.

#include "benchcompany.h"
#include "benchdata.h"
#include "benchsessao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "people/admissao/relatorioExperiencia.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

QDate comoData(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The probation periods of the recent open admissions: 45 + 45 days from the
// admission for two in three of them, 30 days only for the others.
int criaExperiencias(data::SqlConnection& c, int empresa, const QDate& hoje) {
    data::Transaction t(c);
    const QVariantMap p{{QStringLiteral("E"), empresa}, {QStringLiteral("L"), hoje.addDays(-200)}};
    data::SqlQuery q(&c, QStringLiteral("SELECT car.ColaboradorAdmissaoRescisaoID, car.DataAdmissao FROM ColaboradorAdmissaoRescisao car "
                                        "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID WHERE c.EmpresaID = :E "
                                        "AND car.DataRescisao IS NULL AND car.DataAdmissao >= :L"));
    for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
    q.open();
    int n = 0;
    const QString sql = QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, DataInicio, "
                                       "DataTermino) VALUES (:a, :i, :t)");
    for (const auto& r : q.rows()) {
        const QDate a = comoData(r[1]);
        if (n % 3 == 2) {
            c.execute(sql, {{QStringLiteral("a"), r[0]}, {QStringLiteral("i"), a}, {QStringLiteral("t"), a.addDays(29)}});
        } else {
            c.execute(sql, {{QStringLiteral("a"), r[0]}, {QStringLiteral("i"), a}, {QStringLiteral("t"), a.addDays(44)}});
            c.execute(sql, {{QStringLiteral("a"), r[0]}, {QStringLiteral("i"), a.addDays(45)}, {QStringLiteral("t"), a.addDays(89)}});
        }
        ++n;
    }
    t.commit();
    return n;
}

// The same lists with a statement per listed person for the teams and the due dates.
people::ListasVencimento listasLinhaALinha(data::SqlConnection& c, int empresa, const QDate& hoje) {
    people::ListasVencimento l = people::listasVencimentoExperiencia(c, empresa, hoje, {});
    for (auto* lista : {&l.l45, &l.l90, &l.l100, &l.l180}) {
        for (people::LinhaVencimento& x : *lista) {
            std::vector<std::pair<QString, bool>> equipes;
            data::SqlQuery q(&c, QStringLiteral("SELECT e.Nome, 1 FROM Equipe e WHERE e.ColaboradorID = :c UNION ALL "
                                                "SELECT e.Nome, 0 FROM EquipeMembro m JOIN Equipe e ON e.EquipeID = m.EquipeID "
                                                "WHERE m.ColaboradorID = :c ORDER BY 1"));
            q.bind(QStringLiteral("c"), x.ColaboradorID);
            q.open();
            for (const auto& r : q.rows()) equipes.emplace_back(r[0].toString(), r[1].toInt() == 1);
            x.calcEquipe = people::textoEquipes(equipes);
            data::SqlQuery p(&c, QStringLiteral("SELECT e.DataTermino FROM ColaboradorAdmissaoRescisaoExp e "
                                                "JOIN ColaboradorAdmissaoRescisao car ON car.ColaboradorAdmissaoRescisaoID = "
                                                "e.ColaboradorAdmissaoRescisaoID WHERE car.ColaboradorID = :c ORDER BY e.DataInicio"));
            p.bind(QStringLiteral("c"), x.ColaboradorID);
            p.open();
            x.calc1Venc = x.calc2Venc = QDate();
            if (p.rows().size() == 1) x.calc1Venc = comoData(p.rows()[0][0]);
            if (p.rows().size() == 2) {
                x.calc1Venc = comoData(p.rows()[0][0]);
                x.calc2Venc = comoData(p.rows()[1][0]);
            }
        }
    }
    return l;
}

void mede(Engine engine) {
    const char* motor = engine == Engine::SQLite ? "sqlite" : "pg";
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    const int n = 10000;
    const QDate hoje = QDate::currentDate();
    Stopwatch g;
    const BenchCompany empresa = createBenchCompany(db.conn(), n, hoje);
    const int comExperiencia = criaExperiencias(db.conn(), empresa.empresaId, hoje);
    bench::report(QStringLiteral("generate company (%1 employees, %2 on probation)").arg(n).arg(comExperiencia), g.seconds());
    db.conn().forceClose();
    QTemporaryDir pasta;
    data::SqlConnection& c = db.conn();

    auto gera = [&](bool agrupado, int* linhas) {
        const people::ListasVencimento l = agrupado ? people::listasVencimentoExperiencia(c, empresa.empresaId, hoje, {})
                                                    : listasLinhaALinha(c, empresa.empresaId, hoje);
        *linhas = int(l.l45.size() + l.l90.size() + l.l100.size() + l.l180.size());
        const report::Document doc = people::relatorioVencimentoExperiencia(l, QImage(), QStringLiteral("hoje"));
        const QString pdf = pasta.filePath(agrupado ? QStringLiteral("agrupado.pdf") : QStringLiteral("linha.pdf"));
        report::writePdf(doc, pdf);
        c.close();
        return doc.pageCount();
    };
    // A first run warms the connection and the fonts.
    int linhas = 0;
    gera(true, &linhas);
    Stopwatch b;
    int linhasBase = 0;
    gera(false, &linhasBase);
    const double base = b.seconds();
    Stopwatch f;
    const int paginas = gera(true, &linhas);
    const double figura = f.seconds();
    bench::report(QStringLiteral("probation report, 4 lists, %1 rows, %2 pages, to PDF").arg(linhas).arg(paginas), figura,
                  QStringLiteral("< 5 s"));
    bench::report(QStringLiteral("  baseline: a statement per listed person (%1 rows)").arg(linhasBase), base);
    const double pico = peakMemoryMiB();
    std::printf("RESULT|Probation report to PDF 10000 employees|%s|%.3f|%.3f|%.2f|<5 s|%s|%.0f\n", motor, figura, base,
                base > 0 ? figura / base : 0.0, figura < 5.0 ? "yes" : "no", pico);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    return benchJanelas(argc, argv, [&](Engine e) { mede(e); }, true);
}
