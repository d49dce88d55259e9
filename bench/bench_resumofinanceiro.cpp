// Financial summaries on the benchmark company of 10,000 employees in 500
// teams with 50,000 employee benefits (one benefit of five variable): the
// team summary of every team to PDF and to .xlsx, and the summary of one
// employee; on SQLite and, when a server is given, PostgreSQL. The benefit
// module is built beforehand, as the main window does at sign-in. Baselines:
// the server grouping the same benefits with one GROUP BY query (PDF), the
// same cells written without formats (.xlsx), and the employee's plain
// queries (employee summary).

#include "benchcompany.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/sqlquery.h"
#include "core/export/planilhaformatada.h"
#include "core/report/output.h"
#include "core/ui/scriptedmessages.h"
#include "payroll/resumo/resumoequipe.h"
#include "payroll/resumo/resumofinanceiro.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// What run needs from the setup: the team keys as text, the form in which they are passed to the
// team summary, and one employee for the single summary.
struct Dados {
    QStringList equipes;
    int umColaborador = 0;
};

// Fills the company in one transaction. It needs at least one employee, since the team leaders are
// chosen modulo their number, and at least five benefits from addMonthlyBenefits.
Dados preenche(SqlConnection& c, int empresa, const QDate& hoje) {
    Dados d;
    Transaction t(c);
    const std::vector<int> beneficios = addMonthlyBenefits(c, empresa);
    // The amounts of the fifth benefit, entered for the current year and month. They are kept here
    // because the employee rows of that benefit are stored with null amounts.
    testdata::linha(c, QStringLiteral("BeneficioVariavel"))
        .com(QStringLiteral("BeneficioID"), beneficios[4])
        .com(QStringLiteral("Ano"), hoje.year())
        .com(QStringLiteral("Mes"), hoje.month())
        .com(QStringLiteral("CustoEmpresa"), 150.0)
        .com(QStringLiteral("ValorDesconto"), 12.0)
        .cria();
    const QList<int> todos = colaboradoresDaEmpresa(c, empresa);
    const std::vector<int> pessoas(todos.begin(), todos.end());
    const int nEquipes = 500;
    std::vector<int> equipes;
    for (int k = 0; k < nEquipes; ++k) {
        // The modulo lets leaders repeat when there are fewer than 500 employees. With 10,000 the
        // first 500 lead one team each.
        const int lider = pessoas[size_t(k) % pessoas.size()];
        // The number is padded to three digits, "Equipe 001" to "Equipe 500", so that sorting by
        // name matches sorting by number.
        equipes.push_back(int(testdata::equipe(c, empresa).nome(QStringLiteral("Equipe %1").arg(k + 1, 3, 10, QLatin1Char('0')))
                                  .lider(lider).cria()));
        d.equipes << QString::number(equipes.back());
    }
    testdata::Lote membros(c), cb(c);
    // Employees are dealt to the teams in turn, so 10,000 employees give 20 members per team.
    // Employee k lands in team k for the first 500, which makes each leader a member of the team
    // they lead.
    for (size_t i = 0; i < pessoas.size(); ++i) {
        membros.add(testdata::membro(c, equipes[i % equipes.size()], pessoas[i]));
        for (int j = 0; j < 5; ++j) {
            const bool variavel = j == 4;
            // Amounts vary with i to give the summary several groups per team. Members of a team
            // are 500 apart, so i % 2 is the same for all of them while i % 3 takes three values:
            // employees 0, 500 and 1000 cost 100, 120 and 110, each with discount 2. Four fixed
            // benefits with three costs and one variable benefit make 13 groups. The variable
            // benefit gets typed nulls, not zeros.
            cb.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio"))
                       .com(QStringLiteral("ColaboradorID"), pessoas[i])
                       .com(QStringLiteral("BeneficioID"), beneficios[size_t(j)])
                       .com(QStringLiteral("CustoEmpresa"), variavel ? QVariant(QMetaType(QMetaType::Double)) : QVariant(100.0 + (i % 3) * 10))
                       .com(QStringLiteral("Desconto"), variavel ? QVariant(QMetaType(QMetaType::Double)) : QVariant(2.0 + i % 2))
                       .com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("BeneficioVariavelID"), variavel ? 1 : 0)
                       .com(QStringLiteral("AgregarSalario"), j % 2 == 0));
        }
    }
    // Both batches are closed before the commit, so that their rows belong to this transaction.
    membros.fecha();
    cb.fecha();
    t.commit();
    // Taken from the middle of the list, index 5000 of 10,000, where the employee leads no team.
    d.umColaborador = pessoas[pessoas.size() / 2];
    std::printf("  (%zu employees in %d teams, %d employee benefits)\n", pessoas.size(), nEquipes, cb.total());
    return d;
}

void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    const Dados dados = preenche(db.conn(), empresa.empresaId, hoje);
    // The setup connection is closed before the session opens; all the measurements go through the
    // session's connection.
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    ui::ScriptedMessages msgs;
    QTemporaryDir dir;
    {
        // Built before the first stopwatch and shared by the three summaries, so its cost appears
        // in none of the figures.
        TdmBeneficio beneficio(dm->sessao);
        SqlConnection& c = *dm->sqlConnMSSQL;

        // ---- every team to PDF ----
        Stopwatch base;
        // Groups by the same values that tell the benefit groups apart in the setup. SUM skips
        // nulls, so the variable benefit's rows are counted by COUNT(*) but have null sums. The
        // join on DataRescisao IS NULL leaves out admissions that have ended.
        SqlQuery g(&c, QStringLiteral(
            "SELECT m.EquipeID, cb.BeneficioID, cb.AgregarSalario, cb.CustoEmpresa, cb.Desconto, cb.TipoValor, COUNT(*), "
            "SUM(cb.CustoEmpresa), SUM(a.Salario * cb.Desconto / 100) FROM EquipeMembro m "
            "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = m.ColaboradorID AND a.DataRescisao IS NULL "
            "JOIN ColaboradorBeneficio cb ON cb.ColaboradorID = m.ColaboradorID "
            "GROUP BY m.EquipeID, cb.BeneficioID, cb.AgregarSalario, cb.CustoEmpresa, cb.Desconto, cb.TipoValor"));
        g.open();
        const double tBase = base.seconds();
        Stopwatch pdf;
        // Left at its defaults and used for both the PDF and the spreadsheet, so the two figures
        // cover the same content.
        payroll::OpcoesResumoEquipe o;
        const payroll::ResumoEquipes r = payroll::carregaResumoEquipes(c, empresa.empresaId, beneficio, dados.equipes, o, hoje);
        const report::Document doc = payroll::relatorioResumoEquipes(r, QImage());
        QString erro;
        // A failed write does not stop the benchmark: the error text is printed in place of
        // "written" and the time is still reported.
        const bool ok = report::writePdf(doc, dir.filePath(QStringLiteral("equipes.pdf")), &erro);
        const double tPdf = pdf.seconds();
        size_t grupos = 0;
        // Added up over the teams so that it can be set beside the row count of the server's
        // grouping on the same printed line.
        for (const auto& e : r.equipes) grupos += e.grupos.size();
        std::printf("  (%zu teams, %zu benefit groups, %d pages, pdf %s; the server's GROUP BY gives %d rows)\n",
                    r.equipes.size(), grupos, doc.pageCount(), ok ? "written" : qPrintable(erro), g.recordCount());
        benchFigura("Team financial summary of 500 teams to PDF", engine, tPdf, tBase, 5.0, "<=5 s");

        // ---- every team to .xlsx ----
        Stopwatch baseX;
        {
            excel::PlanilhaFormatada p(dir.filePath(QStringLiteral("simples.xlsx")));
            p.adicionaAba(QStringLiteral("Colaboradores"));
            SqlQuery q(&c, QStringLiteral("SELECT c.Nome, a.DataAdmissao, a.Salario FROM EquipeMembro m JOIN Colaborador c "
                                          "ON c.ColaboradorID = m.ColaboradorID LEFT JOIN ColaboradorAdmissaoRescisao a ON "
                                          "a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL ORDER BY m.EquipeID, c.Nome"));
            q.open();
            int linha = 0;
            // Starts at the row where open leaves the cursor and counts sheet rows from 0. An
            // empty result would save a sheet without rows.
            for (; !q.eof(); q.next(), ++linha) {
                p.texto(linha, 0, q.value(0).toString());
                p.data(linha, 1, q.value(1).toDate());
                p.texto(linha, 3, q.value(2).toString());
            }
            // Saving is inside the timed block, so the baseline includes producing the file and
            // not just filling the cells.
            p.salva();
        }
        const double tBaseX = baseX.seconds();
        Stopwatch xlsx;
        // Loaded again instead of reusing r, so this figure stands alone and covers the database
        // work as well as the export.
        const payroll::ResumoEquipes rx = payroll::carregaResumoEquipes(c, empresa.empresaId, beneficio, dados.equipes, o, hoje);
        payroll::exportaResumoEquipes(rx, dir.filePath(QStringLiteral("equipes.xlsx")));
        const double tXlsx = xlsx.seconds();
        benchFigura("Team financial summary of 500 teams to xlsx", engine, tXlsx, tBaseX, 2.0, "<=2 s");

        // ---- one employee ----
        Stopwatch baseC;
        SqlQuery q1(&c, QStringLiteral("SELECT c.Nome, a.Salario FROM Colaborador c JOIN ColaboradorAdmissaoRescisao a ON "
                                       "a.ColaboradorID = c.ColaboradorID WHERE c.ColaboradorID = :C"));
        // The baseline for one employee is two keyed queries. Neither result is read here; the
        // stopwatch stops once both are open.
        q1.bind(QStringLiteral("C"), dados.umColaborador);
        q1.open();
        SqlQuery q2(&c, QStringLiteral("SELECT * FROM ColaboradorBeneficio WHERE ColaboradorID = :C"));
        q2.bind(QStringLiteral("C"), dados.umColaborador);
        q2.open();
        const double tBaseC = baseC.seconds();
        Stopwatch um;
        const payroll::ResumoFinanceiro rf =
            payroll::carregaResumoFinanceiro(c, empresa.empresaId, beneficio, dados.umColaborador, true, 0, hoje);
        // The document is laid out but not written to a file, so unlike the team figures this one
        // contains no PDF output.
        const report::Document docUm = payroll::relatorioResumoFinanceiro(rf, QImage());
        const double tUm = um.seconds();
        std::printf("  (%zu benefits, %zu adjustments, %d page(s))\n", rf.beneficios.size(), rf.reajustes.size(), docUm.pageCount());
        benchFigura("Employee financial summary of one person", engine, tUm, tBaseC, 0.5, "<=0.5 s");
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    // The lambda captures by reference, which holds because benchJanelas calls it before main's
    // locals go away. Its result becomes the exit code.
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
