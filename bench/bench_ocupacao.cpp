// The occupations window on a company with 200 families, 2,000 positions,
// 6,000 career-plan levels and 4,000 functions with 12,000 responsibilities:
//  - the window shows its family list (created, shown, families read): target
//    0.5 s; baseline: the plain query of the families;
//  - moving to a family's detail (positions and the functions page opened):
//    target 0.2 s; baseline: the plain query of that family's positions;
//  - applying a simulation to all 6,000 levels: target 2 s; baseline: the
//    row-by-row application (three statements per row, one transaction).
// On SQLite, then on PostgreSQL when TALVANE_BENCH_PG_SERVER is set.

#include "benchdata.h"
#include "controle.h"
#include "benchsessao.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "profiles/planocarreira/atualizadorplanocarreira.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "testdata.h"

#include <QApplication>
#include <QTabWidget>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using talvane::data::Engine;

namespace {

// Every row count and key offset below derives from these: 200 x 10 x 3 = 6,000 levels and 200 x
// 20 x 3 = 12,000 responsibilities. The last figure's title spells out 6000 as plain text, so
// change it together with them.
constexpr int kFamilias = 200, kCargosPorFamilia = 10, kNiveisPorCargo = 3, kFuncoesPorFamilia = 20, kAtividades = 3;

// Builds the company inside one transaction and returns its key. Keys of families, positions and
// functions are reserved as blocks beforehand, so child rows can name their parent while
// everything is still being queued in batches.
int empresaComOcupacoes(data::SqlConnection& c) {
    const int e = int(testdata::empresa(c).nome(QStringLiteral("Ocupações S.A.")).cria());
    data::Transaction t(c);
    const qint64 f0 = testdata::reservaChaves(c, QStringLiteral("Familia"), kFamilias);
    const qint64 t0 = testdata::reservaChaves(c, QStringLiteral("Titulo"), kFamilias * kCargosPorFamilia);
    const qint64 a0 = testdata::reservaChaves(c, QStringLiteral("AreaAtividade"), kFamilias * kFuncoesPorFamilia);
    testdata::Lote familias(c), cargos(c), niveis(c), funcoes(c), atividades(c);
    // Positions and functions refer to a family, levels to a position and responsibilities to a
    // function. These calls tell the batches that order, so that no child row goes in ahead of its
    // parent.
    cargos.depoisDe(familias);
    funcoes.depoisDe(familias);
    niveis.depoisDe(cargos);
    atividades.depoisDe(funcoes);
    for (int f = 0; f < kFamilias; ++f) {
        const qint64 fid = f0 + f;
        // The number is padded to three digits so that sorting by name matches creation order:
        // "Família 010" comes after "Família 009". This holds up to 1,000 families.
        familias.add(testdata::familia(c, e).com(QStringLiteral("FamiliaID"), fid).nome(QStringLiteral("Família %1").arg(f, 3, 10, QLatin1Char('0')))
                         .codigo(QStringLiteral("F%1").arg(f)).exibir(true));
        for (int k = 0; k < kCargosPorFamilia; ++k) {
            // Gives each position its own slot in the reserved block: family 2, position 3 gets t0
            // + 23, and the last one gets t0 + 1999, exactly filling the 2,000 keys.
            const qint64 tid = t0 + f * kCargosPorFamilia + k;
            // Revisions run from "00" to "08"; the tenth position (k = 9) wraps round to "00",
            // keeping the text at two digits.
            cargos.add(testdata::cargo(c, e, fid).com(QStringLiteral("TituloID"), tid).nome(QStringLiteral("Cargo %1-%2").arg(f).arg(k))
                           .codigo(QStringLiteral("C%1").arg(tid)).com(QStringLiteral("Revisao"), QStringLiteral("0%1").arg(k % 9))
                           .com(QStringLiteral("Ocultar"), false));
            // Level keys are not set here, which is why niveis() reads them back later. Level 2 of
            // position 3 runs from 2003 to 3003, so salaries differ both by level and by position.
            for (int o = 1; o <= kNiveisPorCargo; ++o)
                niveis.add(testdata::linha(c, QStringLiteral("TituloPlanoCarreira")).com(QStringLiteral("TituloID"), tid)
                               .com(QStringLiteral("Titulo"), QStringLiteral("Nível %1").arg(o)).com(QStringLiteral("Ordem"), o)
                               .com(QStringLiteral("SalarioInicio"), 1000.0 * o + k).com(QStringLiteral("SalarioFim"), 1500.0 * o + k)
                               .com(QStringLiteral("Mes"), 0).com(QStringLiteral("MesFim"), 12));
        }
        for (int k = 0; k < kFuncoesPorFamilia; ++k) {
            const qint64 aid = a0 + f * kFuncoesPorFamilia + k;
            funcoes.add(testdata::funcao(c, e, fid).com(QStringLiteral("AreaAtividadeID"), aid).nome(QStringLiteral("Função %1-%2").arg(f).arg(k)));
            for (int r = 0; r < kAtividades; ++r)
                atividades.add(testdata::linha(c, QStringLiteral("Atividade")).com(QStringLiteral("AreaAtividadeID"), aid)
                                   .com(QStringLiteral("Atividade"), QStringLiteral("Responsabilidade %1 da função %2").arg(r).arg(aid)));
        }
    }
    // The batches are closed parents first, and all of them before the commit, so that rows still
    // queued belong to this transaction.
    familias.fecha();
    cargos.fecha();
    funcoes.fecha();
    niveis.fecha();
    atividades.fecha();
    t.commit();
    return e;
}

// The application as a loop over the pending rows: level, position, row.
int aplicaLinhaALinha(data::SqlConnection& c, int empresa, int usuario, const QDateTime& agora) {
    // Only this user's rows not yet marked Gerado are picked up, so a second call with the same
    // user finds nothing left. The loop reads the columns by position, so reordering this list
    // means changing the r[...] indexes too.
    data::SqlQuery q(&c, QStringLiteral("SELECT PlanoCarreiraAjusteID, TituloPlanoCarreiraID, TituloID, SalarioInicioAtualizado, "
                                        "SalarioFimAtualizado, Revisao FROM PlanoCarreiraAjuste WHERE EmpresaID = :E AND UsuarioID = :U "
                                        "AND (Gerado IS NULL OR Gerado = FALSE) ORDER BY DataAjuste"));
    q.bind(QStringLiteral("E"), empresa).bind(QStringLiteral("U"), usuario);
    q.open();
    // A single transaction spans all rows, so the baseline pays for one commit and its cost lies
    // in the three statements per row.
    data::Transaction t(c);
    // The three updates are built once outside the loop and only rebound for each row.
    data::SqlQuery nivel(&c, QStringLiteral("UPDATE TituloPlanoCarreira SET SalarioInicio = :I, SalarioFim = :F WHERE TituloPlanoCarreiraID = :N"));
    // :A appears twice but is bound once, giving both date columns the same moment. A position
    // with three pending levels is updated three times, and the row latest by DataAjuste leaves
    // its revision.
    data::SqlQuery cargo(&c, QStringLiteral("UPDATE Titulo SET UltimaAtualizacao = :A, Revisao = :R, DataUltimaRevisao = :A WHERE TituloID = :T"));
    data::SqlQuery linha(&c, QStringLiteral("UPDATE PlanoCarreiraAjuste SET Gerado = TRUE WHERE PlanoCarreiraAjusteID = :P"));
    int n = 0;
    for (const auto& r : q.rows()) {
        nivel.bind(QStringLiteral("I"), r[3]).bind(QStringLiteral("F"), r[4]).bind(QStringLiteral("N"), r[1]);
        nivel.exec();
        cargo.bind(QStringLiteral("A"), agora).bind(QStringLiteral("R"), r[5].toString()).bind(QStringLiteral("T"), r[2]);
        cargo.exec();
        linha.bind(QStringLiteral("P"), r[0]);
        linha.exec();
        ++n;
    }
    t.commit();
    return n;
}

// Reads the levels in the form simulaReajuste takes. Columns are fetched by position from
// sqlNiveisReajuste() and fill NivelReajuste in field order, so a change to either that query or
// that struct must be matched here.
std::vector<profiles::NivelReajuste> niveis(data::SqlConnection& c, int empresa) {
    data::SqlQuery q(&c, profiles::sqlNiveisReajuste());
    q.bind(QStringLiteral("EmpresaID"), empresa);
    q.open();
    std::vector<profiles::NivelReajuste> r;
    r.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next())
        r.push_back({q.value(2).toInt(), q.value(0).toInt(), profiles::revisaoNumero(q.value(4)), q.value(7).toDouble(),
                     q.value(8).toDouble()});
    return r;
}

// Runs the three measurements in sequence on one freshly generated database. Each takes its
// baseline first and then the real operation, and the simulation comes last because it changes the
// salaries.
void mede(Engine engine) {
    std::printf("%s\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    Stopwatch g;
    const int empresa = empresaComOcupacoes(db.conn());
    bench::report(QStringLiteral("generate %1 families, %2 positions, %3 levels, %4 functions, %5 responsibilities")
                      .arg(kFamilias).arg(kFamilias * kCargosPorFamilia).arg(kFamilias * kCargosPorFamilia * kNiveisPorCargo)
                      .arg(kFamilias * kFuncoesPorFamilia).arg(kFamilias * kFuncoesPorFamilia * kAtividades),
                  g.seconds());
    data::SqlConnection& c = db.conn();
    Sessao sessao;
    // The session only borrows the connection. db is declared earlier and so is destroyed later,
    // which keeps this pointer valid for the whole function.
    sessao.conexao = &c;
    sessao.EmpresaID = empresa;
    sessao.UsuarioID = 1;
    ui::ScriptedMessages msgs;

    // ---- the family list ----
    c.close();
    Stopwatch b1;
    {
        data::ClientDataSet ds(nullptr, QStringLiteral("cdsFamilia"));
        ds.setConnection(&c);
        ds.setCommandText(QStringLiteral("SELECT FamiliaID, EmpresaID, Codigo, Familia, Descricao, FamiliaIDPai, Matriz, UltimaAtualizacao, "
                                         "UltimaAtualizacaoCliente, flag_Exibir FROM Familia WHERE EmpresaID = :EmpresaID ORDER BY Familia"));
        ds.setParam(QStringLiteral("EmpresaID"), empresa);
        ds.open();
    }
    // Read after the block ends, so the baseline time includes destroying the dataset as well as
    // opening it.
    const double base1 = b1.seconds();
    // Closed again, as before the baseline, so that both timings start from the same connection
    // state.
    c.close();
    const auto [frm, lista] = mostraJanela<TfrmOcupacao>(sessao, nullptr, QStringLiteral("T"));
    std::printf("  (%d families listed)\n",
                test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia->recordCount());
    benchFigura("Occupations window family list", engine, lista, base1, 0.5, "<=0.5 s");

    // ---- a family's detail ----
    test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia->setRecNo(kFamilias / 2);
    // Asked after the move to record 100, so the baseline query below reads the positions of the
    // very family the window is on. The move itself happens before either stopwatch starts.
    const int familia = test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->familiaAtual();
    Stopwatch b2;
    {
        data::SqlQuery q(&c, QStringLiteral("SELECT * FROM Titulo WHERE EmpresaID = :E AND FamiliaID = :F ORDER BY Titulo"));
        q.bind(QStringLiteral("E"), empresa).bind(QStringLiteral("F"), familia);
        q.open();
    }
    const double base2 = b2.seconds();
    Stopwatch f2;
    // Switching the tab is what triggers the detail. The processEvents call after it keeps queued
    // work and painting inside the measured time.
    test::controle<QTabWidget>(frm, "pgcPrincipal")->setCurrentWidget(test::controle<QWidget>(frm, "tabDetalhe"));
    QApplication::processEvents();
    const double detalhe = f2.seconds();
    std::printf("  (%d positions shown)\n",
                test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsTitulo->recordCount());
    benchFigura("Occupations window family detail", engine, detalhe, base2, 0.2, "<=0.2 s");
    frm->close();
    // The window is deleted here by hand, before the simulation starts, while the session and
    // connection it was given still exist.
    delete frm;

    // ---- applying a simulation to every level ----
    const auto todos = niveis(c, empresa);
    const QDateTime agora = QDateTime::currentDateTime();
    // The baseline's rows belong to user 2 and the measured ones to user 1. As aplicaLinhaALinha
    // filters by user, it leaves user 1's simulation pending. Both simulations receive the same
    // list, read before any salary was changed.
    profiles::simulaReajuste(c, empresa, 2, todos, 5, QStringLiteral("linha a linha"), agora);
    Stopwatch b3;
    const int nBase = aplicaLinhaALinha(c, empresa, 2, agora);
    const double base3 = b3.seconds();
    Stopwatch s;
    // Simulating is timed apart from applying: its time is printed for information, while the
    // reported figure covers only aplicaReajuste.
    profiles::simulaReajuste(c, empresa, 1, todos, 5, QStringLiteral("reajuste"), agora);
    const double simulacao = s.seconds();
    Stopwatch f3;
    const int n = profiles::aplicaReajuste(c, empresa, 1, agora);
    const double aplicacao = f3.seconds();
    // Both counts are printed so that the reader can confirm the two applications handled the same
    // number of rows; otherwise their times would not be comparable.
    std::printf("  (%d levels simulated in %.3f s and applied; baseline applied %d)\n", n, simulacao, nBase);
    benchFigura("Career-plan simulation applied to 6000 levels", engine, aplicacao, base3, 2.0, "<=2 s");
}

} // namespace

int main(int argc, char** argv) {
    // The engine arrives as an argument and mede creates its own database from it, so no data
    // carries over from one engine's run to the next.
    return benchJanelas(argc, argv, [&](Engine e) { mede(e); }, true);
}
