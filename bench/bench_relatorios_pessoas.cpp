// People reports on the 10,000-employee company:
//  - the employee statement of 200 people with every section, to PDF (< 5 s),
//    each section read for all of them in one statement; baseline: the same
//    statement read person by person (about twenty statements per person);
//  - the monthly birthday list per team with photos, to PDF (< 2 s); baseline:
//    the same rows with a statement per row for its photo;
//  - the turnover listing of a year to PDF and the three charts of 12 months
//    rendered (< 2 s); baseline: the month-by-month counting, a statement per
//    month and chart.
// PostgreSQL is measured too when TALVANE_BENCH_PG_SERVER is set.

#include "benchcompany.h"
#include "benchdata.h"
#include "benchsessao.h"

#include "core/access/sessao.h"
#include "core/chart/chart.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/output.h"
#include "core/utils/utils_date.h"
#include "people/relatorios/aniversariantes.h"
#include "people/relatorios/extratoColaborador.h"
#include "people/rotatividade/rotatividade.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

void resultado(const char* nome, const char* motor, double figura, double base, double alvo, const char* alvoTexto) {
    std::printf("RESULT|%s|%s|%.3f|%.3f|%.2f|%s|%s|%.0f\n", nome, motor, figura, base, base > 0 ? figura / base : 0.0,
                alvoTexto, figura < alvo ? "yes" : "no", peakMemoryMiB());
    std::fflush(stdout);
}

QByteArray jpeg(int i) {
    QImage img(240, 300, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((i * 37) % 360, 120, 200));
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 85);
    return b;
}

void mede(Engine engine) {
    const char* motor = engine == Engine::SQLite ? "sqlite" : "pg";
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    Stopwatch g;
    const BenchCompany empresa = createBenchCompany(db.conn(), 10000, hoje);
    data::SqlConnection& c = db.conn();
    // Photos for the people born in the birthday month.
    const int mes = hoje.month();
    {
        data::Transaction t(c);
        data::SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E AND %1 = :M")
                                 .arg(c.dialect().monthOf(QStringLiteral("DataNascimento"))));
        q.bind(QStringLiteral("E"), empresa.empresaId).bind(QStringLiteral("M"), mes);
        q.open();
        int i = 0;
        for (const auto& r : q.rows())
            c.execute(QStringLiteral("UPDATE Colaborador SET Foto = :F WHERE ColaboradorID = :C"),
                      {{QStringLiteral("F"), jpeg(i++)}, {QStringLiteral("C"), r[0]}});
        t.commit();
    }
    bench::report(QStringLiteral("generate company (%1 employees)").arg(empresa.colaboradores), g.seconds());
    c.forceClose();
    QTemporaryDir pasta;

    Sessao sessao;
    sessao.conexao = &c;
    sessao.EmpresaID = empresa.empresaId;
    sessao.UsuarioID = 1;

    // ---- statement ----------------------------------------------------------------------
    QList<int> ids;
    {
        data::SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID FROM Colaborador c WHERE c.EmpresaID = :E AND EXISTS "
                                            "(SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
                                            "AND a.DataRescisao IS NULL) ORDER BY c.Nome"));
        q.bind(QStringLiteral("E"), empresa.empresaId);
        q.open();
        for (const auto& r : q.rows()) {
            if (ids.size() == 200) break;
            ids << r[0].toInt();
        }
    }
    people::SecoesExtrato s;
    s.pessoais = s.secundarios = s.cha = s.financeiro = s.outros = true;
    auto extrato = [&](bool agrupado) {
        std::vector<people::PessoaExtrato> ps;
        if (agrupado) {
            ps = people::carregaExtrato(c, sessao, ids, s, hoje);
        } else {
            for (int id : ids) {
                auto um = people::carregaExtrato(c, sessao, {id}, s, hoje);
                for (auto& p : um) ps.push_back(std::move(p));
            }
        }
        const report::Document d = people::relatorioExtrato(ps, s, QImage());
        report::writePdf(d, pasta.filePath(QStringLiteral("extrato.pdf")));
        c.close();
        return d.pageCount();
    };
    extrato(true);   // warms the connection and the fonts
    Stopwatch b1;
    extrato(false);
    const double base1 = b1.seconds();
    Stopwatch f1;
    const int paginas = extrato(true);
    const double fig1 = f1.seconds();
    bench::report(QStringLiteral("statement of 200 people, every section, %1 pages, to PDF").arg(paginas), fig1, QStringLiteral("< 5 s"));
    bench::report(QStringLiteral("  baseline: person by person"), base1);
    resultado("Employee statement 200 people to PDF", motor, fig1, base1, 5.0, "<5 s");

    // ---- birthdays per team with photos ---------------------------------------------------
    auto aniversario = [&](bool agrupado, int* linhas) {
        auto l = people::aniversariantes(c, empresa.empresaId, people::TipoAniversario::PorEquipe, mes, 0, hoje, agrupado);
        if (!agrupado)
            for (auto& x : l) {
                data::SqlQuery q(&c, QStringLiteral("SELECT Foto FROM Colaborador WHERE ColaboradorID = :C"));
                q.bind(QStringLiteral("C"), x.ColaboradorID);
                q.open();
                x.Foto = q.rows().empty() ? QByteArray() : q.rows()[0][0].toByteArray();
            }
        *linhas = int(l.size());
        const report::Document d = people::relatorioAniversariantes(people::TipoAniversario::PorEquipe, l, QStringLiteral("Aniversariantes"),
                                                                    QStringLiteral("Parabéns"), true, QImage());
        report::writePdf(d, pasta.filePath(QStringLiteral("aniv.pdf")));
        c.close();
        return d.pageCount();
    };
    int linhas = 0;
    aniversario(true, &linhas);
    Stopwatch b2;
    aniversario(false, &linhas);
    const double base2 = b2.seconds();
    Stopwatch f2;
    const int pag2 = aniversario(true, &linhas);
    const double fig2 = f2.seconds();
    bench::report(QStringLiteral("birthdays per team with photos, %1 rows, %2 pages, to PDF").arg(linhas).arg(pag2), fig2,
                  QStringLiteral("< 2 s"));
    bench::report(QStringLiteral("  baseline: a statement per row for its photo"), base2);
    resultado("Birthdays per team with photos to PDF", motor, fig2, base2, 2.0, "<2 s");

    // ---- turnover -------------------------------------------------------------------------
    const QDate de = hoje.addYears(-1), ate = hoje;
    auto rotatividade = [&](bool agrupado) {
        const people::FiltroRotatividade f{empresa.empresaId, 0};
        const auto r = people::leRotatividade(c, f, de, ate);
        const report::Document d = people::relatorioRotatividadeLista(r, people::quadroAtual(c, f), de, ate, QImage());
        report::writePdf(d, pasta.filePath(QStringLiteral("rot.pdf")));
        people::SerieRotatividade serie;
        if (agrupado) {
            serie = people::serieRotatividade(c, empresa.empresaId, de, ate);
        } else {
            for (QDate m(de.year(), de.month(), 1); m <= ate; m = m.addMonths(1)) {
                people::MesGrafico grafico{m};
                const QDate fim(m.year(), m.month(), m.daysInMonth());
                for (const char* col : {"DataAdmissao", "DataRescisao"}) {
                    data::SqlQuery q(&c, QStringLiteral("SELECT COUNT(*), SUM(ValorDemissao) FROM ColaboradorAdmissaoRescisao "
                                                        "WHERE EmpresaID = :E AND %1 >= :A AND %1 <= :B").arg(QString::fromLatin1(col)));
                    q.bind(QStringLiteral("E"), empresa.empresaId).bind(QStringLiteral("A"), m).bind(QStringLiteral("B"), fim);
                    q.open();
                    if (QByteArray(col) == "DataAdmissao") {
                        grafico.admitidos = q.rows()[0][0].toInt();
                    } else {
                        grafico.demitidos = q.rows()[0][0].toInt();
                        grafico.custo = q.rows()[0][1].toDouble();
                    }
                }
                serie.meses.push_back(grafico);
            }
        }
        for (int i = 0; i < 3; ++i) {
            chart::ChartSpec sp;
            sp.kind = chart::ChartKind::Line;
            sp.showLegend = false;
            chart::Series se;
            for (const auto& m : serie.meses) {
                sp.categories << NomeMes(m.mes.month());
                se.values << (i == 0 ? m.admitidos : i == 1 ? m.demitidos : m.custo);
            }
            sp.series << se;
            chart::renderChart(sp, QSize(1200, 600));
        }
        c.close();
        return int(r.admitidos.size() + r.demitidos.size());
    };
    rotatividade(true);
    Stopwatch b3;
    rotatividade(false);
    const double base3 = b3.seconds();
    Stopwatch f3;
    const int rows3 = rotatividade(true);
    const double fig3 = f3.seconds();
    bench::report(QStringLiteral("turnover listing of a year (%1 rows) to PDF and three 12-month charts").arg(rows3), fig3,
                  QStringLiteral("< 2 s"));
    bench::report(QStringLiteral("  baseline: a statement per month and chart"), base3);
    resultado("Turnover listing of a year and three charts", motor, fig3, base3, 2.0, "<2 s");
}

} // namespace

int main(int argc, char** argv) {
    return benchJanelas(argc, argv, [&](Engine e) { mede(e); }, true);
}
