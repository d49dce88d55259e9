// Salary adjustments and benefits on the benchmark company of 10,000
// employees with 50,000 employee benefits and two adjustments per employee:
// the collective adjustment's first list, a simulation of every row, apply
// for every employee in one transaction, the employee benefit amounts and
// the benefit register's kinds (2,000 benefits) answered from the benefit
// module's lookups; on SQLite and, when a server
// is given, PostgreSQL. Each figure has a baseline doing the plainest form
// of the same work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/beneficio/udmCadastroBeneficio.h"
#include "payroll/reajuste/udmReajusteSalarial.h"
#include "payroll/reajuste/ufrmReajusteSalarial.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// One prepared statement run once per row, as plain code writes rows.
class PorLinha {
public:
    // Prepares once and throws DatabaseError if the driver refuses the SQL, so an existing
    // PorLinha can be executed straight away. The engine is asked here only, not again for each
    // value.
    PorLinha(SqlConnection& c, const QString& sql) : q_(c.db()), sqlite_(c.engine() == Engine::SQLite) {
        if (!q_.prepare(sql)) throw DatabaseError(q_.lastError().text());
    }
    // Binds by position: valores must hold one value per question mark, in the order they stand in
    // the SQL. A failed row throws, which leaves the caller's Transaction uncommitted.
    void exec(const QVariantList& valores) {
        for (int i = 0; i < valores.size(); ++i) q_.bindValue(i, bindableValue(valores[i], sqlite_));
        if (!q_.exec()) throw DatabaseError(q_.lastError().text());
    }

private:
    QSqlQuery q_;
    bool sqlite_;
};

// Positions with career levels for everyone, five benefits per employee and
// two adjustments per active employment.
void preencheReajustes(SqlConnection& c, int empresa, const QDate& hoje) {
    // One transaction holds the whole fill. A Transaction that goes out of scope without commit is
    // rolled back, so an exception here leaves no half-filled company.
    Transaction t(c);
    const QVariant familia = testdata::familia(c, empresa).nome(QStringLiteral("Geral")).exibir(true).cria();
    // The two vectors are tied by position: cargo k owns niveis[3k] to niveis[3k + 2], in the
    // order Ordem 3, 2, 1. The lookup further down depends on this, so the loops may not be
    // reordered alone.
    std::vector<int> cargos, niveis;
    for (int k = 0; k < 20; ++k) {
        const int cargo = int(testdata::cargo(c, empresa, familia).nome(QStringLiteral("Cargo %1").arg(k + 1)).cria());
        cargos.push_back(cargo);
        // Ordem falls as pay rises, and each range starts where the one below ends: Ordem 3 covers
        // 1000 to 2000, Ordem 2 covers 2000 to 3000, Ordem 1 covers 3000 to 4000.
        for (int o = 3; o >= 1; --o)
            niveis.push_back(int(testdata::linha(c, QStringLiteral("TituloPlanoCarreira"))
                                     .com(QStringLiteral("TituloID"), cargo)
                                     .com(QStringLiteral("Titulo"), QStringLiteral("Nível %1").arg(o))
                                     .com(QStringLiteral("Ordem"), o)
                                     .com(QStringLiteral("SalarioInicio"), 1000.0 * (4 - o))
                                     .com(QStringLiteral("SalarioFim"), 1000.0 * (5 - o))
                                     .cria()));
    }
    const std::vector<int> beneficios = addMonthlyBenefits(c, empresa, 100.0, 2.0);
    // Takes open employments only, so adjustments are never attached to a finished one. The fixed
    // order makes the spread of positions and benefits by i the same for the same data.
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, a.ColaboradorAdmissaoRescisaoID FROM Colaborador c JOIN "
                                  "ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID WHERE "
                                  "c.EmpresaID = :E AND a.DataRescisao IS NULL ORDER BY c.ColaboradorID"));
    q.bind(QStringLiteral("E"), empresa);
    q.open();
    testdata::Lote cb(c), rj(c);
    int i = 0;
    SqlQuery up(&c, QStringLiteral("UPDATE Colaborador SET TituloID = :T, TituloPlanoCarreiraID = :N WHERE ColaboradorID = :C"));
    // i counts rows of the query, not employee numbers; positions, levels, sixth benefits and
    // dates are all derived from it.
    for (; !q.eof(); q.next(), ++i) {
        const int col = q.value(0).toInt(), vinculo = q.value(1).toInt();
        // Row 25 gets k = 5 and level index 5 * 3 + 25 % 3 = 16, the Ordem 2 level of the sixth
        // position. As 20 and 3 share no factor, 60 consecutive rows use every pair of position
        // and level once.
        const int k = i % int(cargos.size());
        up.bind(QStringLiteral("T"), cargos[size_t(k)]).bind(QStringLiteral("N"), niveis[size_t(k * 3 + i % 3)])
            .bind(QStringLiteral("C"), col);
        up.exec();
        // Five benefits each, a sixth for the first ones: 50,000 rows in all.
        const int quantos = int(beneficios.size()) + (i < 50000 - 5 * q.recordCount() ? 1 : 0);
        for (int j = 0; j < quantos; ++j) {
            // The index wraps, so a sixth row (j = 5) repeats the first benefit for the same
            // employee.
            const int b = beneficios[size_t(j % int(beneficios.size()))];
            cb.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio"))
                       .com(QStringLiteral("ColaboradorID"), col)
                       .com(QStringLiteral("BeneficioID"), b)
                       .com(QStringLiteral("CustoEmpresa"), 100.0)
                       .com(QStringLiteral("Desconto"), 2.0)
                       .com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("AgregarSalario"), b % 2 == 0));
        }
        // The first pass is the more recent adjustment: 1.5 percent with motive D, 200 to 499 days
        // back. The second is 2.5 percent with motive M, 400 to 699 days back. Row 350 gets 250
        // and 450 days. The spread by i % 300 keeps employees from all sharing the same dates.
        for (int r = 0; r < 2; ++r)
            rj.add(testdata::linha(c, QStringLiteral("ColaboradorReajuste"))
                       .com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), vinculo)
                       .com(QStringLiteral("ColaboradorID"), col)
                       .com(QStringLiteral("PorcentReajuste"), 1.5 + r)
                       .com(QStringLiteral("Motivo"), r == 0 ? QStringLiteral("D") : QStringLiteral("M"))
                       .com(QStringLiteral("TipoPosterior"), QStringLiteral("M"))
                       .com(QStringLiteral("DataReajuste"), hoje.addDays(-200 * (r + 1) - i % 300)));
    }
    // Both batches are closed inside the transaction, so whatever closing still writes is
    // committed with the rest.
    cb.fecha();
    rj.fecha();
    t.commit();
    std::printf("  (%d employees with levels, %d employee benefits, %d adjustments)\n", i, cb.total(), rj.total());
}

// Fills a new database, then measures in a fixed order on one session. The order matters: the
// simulation needs the opened list, the apply needs the simulated rows, and the register part
// reuses the benefit module built for the amounts. Each measurement prints its row counts or sums
// beside the times, so a figure obtained from too few rows can be noticed.
void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    preencheReajustes(db.conn(), empresa.empresaId, hoje);
    // The data was written through db's own connection. It is closed before the session is built
    // from the same settings, and the measurements below go through dm->sqlConnMSSQL.
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    // Nobody sits at the screen, so a reply is queued before each call that may ask for
    // confirmation. The queue is consumed in order, which is why each enqueue stands just before
    // its call.
    ui::ScriptedMessages msgs;
    {
        // ---- collective adjustment: the first list ----
        Stopwatch base;
        // Same company and same open employments as the collective list, but only three columns
        // and no window.
        SqlQuery lista(dm->sqlConnMSSQL, QStringLiteral(
            "SELECT c.ColaboradorID, c.Nome, a.Salario FROM Colaborador c JOIN ColaboradorAdmissaoRescisao a ON "
            "a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL WHERE c.EmpresaID = :E ORDER BY c.Nome"));
        lista.bind(QStringLiteral("E"), empresa.empresaId);
        lista.open();
        const double tBase = base.seconds();
        const auto [frm, tJanela] = mostraJanela<TfrmReajusteSalarial>(dm->sessao, nullptr);
        std::printf("  (%zu employees listed, %d by the plain query)\n", frm->visiveis().size(), lista.recordCount());
        benchFigura("Collective adjustment first list", engine, tJanela, tBase, 0.5, "<=0.5 s");

        // ---- a simulation of every row ----
        Stopwatch baseSim;
        // Pure arithmetic in memory, with no database and no window. The factor 1.05 is the same 5
        // percent typed into the window below, and printing the sum lets it be compared with the
        // window's new payroll.
        double soma = 0;
        for (const auto& l : test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas)
            soma += l.Salario * 1.05;
        const double tBaseSim = baseSim.seconds();
        // The choices are made before the stopwatch starts, so reactions to them stay out of the
        // figure. Merit and 5 percent are repeated as literals in the baseline's log row; change
        // them together.
        test::controle<QRadioButton>(frm, "rbMeritismo")->setChecked(true);
        test::controle<QLineEdit>(frm, "edtPorcentagem")->setText(QStringLiteral("5"));
        msgs.answers.enqueue(true);
        Stopwatch sim;
        frm->Simular();
        // Pending events are handled while the clock still runs, so repainting queued by the
        // simulation counts as part of it.
        QApplication::processEvents();
        const double tSim = sim.seconds();
        std::printf("  (new payroll %.2f, plain sum %.2f)\n", frm->totais().folhaNova, soma);
        benchFigura("Collective adjustment simulation of every row", engine, tSim, tBaseSim, 0.5, "<=0.5 s");

        // ---- apply for every employee ----
        // The former baseline, kept for its ratio: one update per employee
        // of the salary to itself, rolled back. It writes one table of the
        // three and commits nothing, so it is not the same work.
        Stopwatch baseAntiga;
        {
            Transaction t(*dm->sqlConnMSSQL);
            SqlQuery up(dm->sqlConnMSSQL, QStringLiteral(
                "UPDATE ColaboradorAdmissaoRescisao SET Salario = Salario WHERE ColaboradorAdmissaoRescisaoID = :ID"));
            for (const auto& l : test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas) {
                up.bind(QStringLiteral("ID"), l.ColaboradorAdmissaoRescisaoID);
                up.exec();
            }
        }
        // Read after the block has closed, so the rollback is included in the time.
        const double tBaseAntiga = baseAntiga.seconds();
        // Baseline: the same rows the plainest way, one prepared statement
        // per row, committed: each employee's history row and salary, the
        // level of those whose level changes, the log row. The rows are put
        // back afterwards, untimed, so the figure finds the same data.
        SqlConnection& cx = *dm->sqlConnMSSQL;
        // The highest keys before the baseline writes. If the maximum is 20,000, the cleanup
        // deletes from 20,001 on. An empty table gives 0, so every row the baseline adds is
        // removed. This relies on new keys being larger than the existing ones.
        const qint64 ultimoReajuste = cx.scalar(QStringLiteral("SELECT COALESCE(MAX(ColaboradorReajusteID), 0) FROM ColaboradorReajuste")).toLongLong();
        const qint64 ultimoLog = cx.scalar(QStringLiteral("SELECT COALESCE(MAX(ReajusteLogID), 0) FROM ReajusteLog")).toLongLong();
        // These are pointers into the module's linhas, not copies. That vector must not grow or be
        // reloaded while they are read; after the apply only the size of this list is used.
        std::vector<const payroll::LinhaReajusteColetivo*> simuladas;
        // visiveis gives indexes into linhas, not rows. Only rows both selected and simulated are
        // kept, as the others have no new salary to write.
        for (int i : frm->visiveis()) {
            const auto& l = test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas[size_t(i)];
            if (l.selecionado && l.simulado) simuladas.push_back(&l);
        }
        // An id of zero or less stands for no position or level and is written as a typed NULL:
        // nulo(7) binds 7, nulo(0) binds NULL. Binding 0 would store a key that names no row.
        const auto nulo = [](int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int)); };
        Stopwatch baseApl;
        {
            Transaction t(cx);
            // The statements are prepared after the stopwatch has started, so preparing them is
            // part of the baseline.
            PorLinha hist(cx, QStringLiteral(
                "INSERT INTO ColaboradorReajuste (ColaboradorAdmissaoRescisaoID, ColaboradorID, SalarioAnterior, PorcentReajuste, "
                "TipoAnterior, TipoPosterior, SalarioPosterior, Motivo, DataReajuste, TituloIDDe, TituloIDPara, "
                "TituloPlanoCarreiraIDDe, TituloPlanoCarreiraIDPara) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            PorLinha sal(cx, QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = ? WHERE ColaboradorAdmissaoRescisaoID = ?"));
            PorLinha niv(cx, QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = ? WHERE ColaboradorID = ?"));
            const QDate dia = QDate::currentDate();
            for (const payroll::LinhaReajusteColetivo* l : simuladas) {
                // The adjustment changes the amount, not the kind of salary, so one letter fills
                // both the previous and the later type.
                const QString tipo = payroll::letraTipo(payroll::tipoSalario(l->Tipo));
                // Thirteen values in exactly the column order of the INSERT. The position is the
                // same before and after; only the level may move, from TituloPlanoCarreiraID to
                // NovoNivelID.
                hist.exec({l->ColaboradorAdmissaoRescisaoID, l->ColaboradorID, l->Salario, payroll::arredonda(l->PctSimulado), tipo,
                           tipo, l->NovoSalario, l->LetraSimulada, dia, nulo(l->TituloID), nulo(l->TituloID),
                           nulo(l->TituloPlanoCarreiraID), nulo(l->NovoNivelID)});
                sal.exec({l->NovoSalario, l->ColaboradorAdmissaoRescisaoID});
                // An unchanged level costs no statement. The cleanup uses the same condition, so
                // it restores exactly the levels touched here.
                if (l->NovoNivelID != l->TituloPlanoCarreiraID) niv.exec({nulo(l->NovoNivelID), l->ColaboradorID});
            }
            // One log row for the whole adjustment, written after the loop and inside the same
            // transaction as the employees' rows.
            PorLinha log(cx, QStringLiteral("INSERT INTO ReajusteLog (UsuarioIDResp, DataReajuste, Porcentagem, TipoReajuste, "
                                            "EmpresaID) VALUES (?, ?, ?, ?, ?)"));
            log.exec({dm->sessao.UsuarioID, QDateTime::currentDateTime(), 5.0, QStringLiteral("M"), dm->EmpresaID});
            t.commit();
        }
        const double tBaseApl = baseApl.seconds();
        {
            // The baseline wrote to the database only, so the rows in memory still hold the old
            // salary and level and serve as the source for the restore. Without this step a salary
            // of 2000 would already stand at 2100 when the window applies its own change, and the
            // history would hold every adjustment twice.
            Transaction t(cx);
            cx.execute(QStringLiteral("DELETE FROM ColaboradorReajuste WHERE ColaboradorReajusteID > :A"),
                       {{QStringLiteral("A"), ultimoReajuste}});
            cx.execute(QStringLiteral("DELETE FROM ReajusteLog WHERE ReajusteLogID > :A"), {{QStringLiteral("A"), ultimoLog}});
            PorLinha sal(cx, QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET Salario = ? WHERE ColaboradorAdmissaoRescisaoID = ?"));
            PorLinha niv(cx, QStringLiteral("UPDATE Colaborador SET TituloPlanoCarreiraID = ? WHERE ColaboradorID = ?"));
            for (const payroll::LinhaReajusteColetivo* l : simuladas) {
                sal.exec({l->Salario, l->ColaboradorAdmissaoRescisaoID});
                if (l->NovoNivelID != l->TituloPlanoCarreiraID) niv.exec({nulo(l->TituloPlanoCarreiraID), l->ColaboradorID});
            }
            t.commit();
        }
        // SQLite: the log the baseline's writes grew is written back untimed,
        // as it stood before them.
        if (cx.engine() == Engine::SQLite) cx.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        msgs.answers.enqueue(true);
        Stopwatch apl;
        const bool ok = frm->AplicarReajuste();
        const double tApl = apl.seconds();
        // The count shows the window's own history rows on top of the earlier ones, since those of
        // the baseline were deleted above.
        std::printf("  (applied: %s; %lld adjustments now)\n", ok ? "yes" : "no",
                    dm->sqlConnMSSQL->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorReajuste")).toLongLong());
        // The window keeps its list after writing: untimed, it must be what a new read gives.
        {
            Stopwatch relida;
            TdmReajusteSalarial lido(dm->sessao);
            // Reads with the same equipe as the window's module, so both lists cover the same
            // people and can be compared index by index.
            lido.carrega(test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->equipe());
            const double tRelida = relida.seconds();
            // Sizes are compared first, which lets the loop index both lists with the same k. It
            // stops at the first difference, and a different order of the same people counts as
            // one.
            bool igual = lido.linhas.size() ==
                         test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas.size();
            for (size_t k = 0; igual && k < lido.linhas.size(); ++k) {
                const auto &a = test::controle<talvane::TdmReajusteSalarial>(frm, "dmReajusteSalarial")->linhas[k],
                           &b = lido.linhas[k];
                // Amounts are compared with no tolerance: a kept salary that differs from the
                // stored one by a fraction of a cent gives NO. A new field that writing can change
                // needs adding here, or its difference goes unnoticed.
                igual = a.ColaboradorID == b.ColaboradorID && a.Salario == b.Salario && a.TituloPlanoCarreiraID == b.TituloPlanoCarreiraID &&
                        a.Plano == b.Plano && a.UltimoReajuste == b.UltimoReajuste && a.UltimoMotivo == b.UltimoMotivo &&
                        a.Porcentagem == b.Porcentagem && a.Tempo == b.Tempo && a.Tipo == b.Tipo && a.NivelFim == b.NivelFim;
            }
            std::printf("  (list kept after writing equals a new read: %s; a new read takes %.3f s, not done)\n",
                        igual ? "yes" : "NO", tRelida);
        }
        std::printf("  (%zu rows; former baseline, one rolled-back update per employee: %.3f s, ratio %.2f)\n",
                    simuladas.size(), tBaseAntiga, tBaseAntiga > 0 ? tApl / tBaseAntiga : 0.0);
        // The limit comes from this run's baseline instead of a fixed time: a baseline of 1.5 s
        // allows 3.0 s.
        benchFigura("Collective adjustment applied to every employee", engine, tApl, tBaseApl, 2 * tBaseApl,
                    "<=2x baseline (one transaction, written in bulk)");
        // simuladas points at rows reached through this window, so it may not be dereferenced from
        // here on.
        delete frm;

        // ---- employee benefit amounts from the module's lookups ----
        SqlQuery ids(dm->sqlConnMSSQL, QStringLiteral("SELECT ColaboradorBeneficioID FROM ColaboradorBeneficio"));
        ids.open();
        std::vector<int> linhas;
        for (; !ids.eof(); ids.next()) linhas.push_back(ids.value(0).toInt());
        // Started before the module is constructed, so the cost of loading its lookups is part of
        // the figure and not hidden as preparation.
        Stopwatch ben;
        TdmBeneficio beneficio(dm->sessao);
        double total = 0;
        for (int id : linhas) total += beneficio.retornaDescontoSalario(id) + beneficio.retornaCustoEmpresa(id);
        const double tBen = ben.seconds();
        // Baseline: a query per row, timed on 2,000 rows and scaled to all of them.
        const int amostra = std::min<int>(2000, int(linhas.size()));
        Stopwatch baseBen;
        // The left join keeps a benefit whose employee has no open employment; it comes back with
        // a null salary. The statement is created once and only bound and opened again per row.
        SqlQuery q(dm->sqlConnMSSQL, QStringLiteral(
            "SELECT cb.Desconto, cb.ValorDesconto, cb.CustoEmpresa, a.Salario FROM ColaboradorBeneficio cb LEFT JOIN "
            "ColaboradorAdmissaoRescisao a ON a.ColaboradorID = cb.ColaboradorID AND a.DataRescisao IS NULL "
            "WHERE cb.ColaboradorBeneficioID = :ID"));
        for (int k = 0; k < amostra; ++k) {
            q.bind(QStringLiteral("ID"), linhas[size_t(k)]);
            q.open();
        }
        // If 2,000 queries take 0.4 s and there are 50,000 rows, the baseline is 0.4 * 50,000 /
        // 2,000 = 10 s. An empty table gives 0 instead of a division by zero.
        const double tBaseBen = amostra > 0 ? baseBen.seconds() * double(linhas.size()) / amostra : 0;
        std::printf("  (%zu employee benefit rows, amounts %.2f; baseline scaled from %d queries)\n", linhas.size(), total,
                    amostra);
        benchFigura("Employee benefit amounts from the module's lookups", engine, tBen, tBaseBen, 0,
                  "no query per row (figure)");

        // ---- the benefit register's kinds from the module's lookups ----
        {
            SqlConnection& c = *dm->sqlConnMSSQL;
            Transaction t(c);
            for (int k = 0; k < 2000; ++k) {
                // Every benefit gets a type row of its own; only the titles repeat, k = 0 to 99
                // all giving "Tipo 0".
                const QVariant tipoK = testdata::linha(c, QStringLiteral("BeneficioTipo"))
                                           .com(QStringLiteral("EmpresaID"), dm->EmpresaID)
                                           .com(QStringLiteral("Titulo"), QStringLiteral("Tipo %1").arg(k / 100))
                                           .cria();
                const QVariant b = testdata::linha(c, QStringLiteral("Beneficio"))
                                       .com(QStringLiteral("BeneficioTipoID"), tipoK)
                                       .com(QStringLiteral("Nome"), QStringLiteral("Registro %1").arg(k))
                                       .com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                                       .cria();
                // A quarter of the benefits get a health plan, a quarter a variable amount, and
                // half neither: k = 5 is a plan, 6 is variable, 4 and 7 are plain. Both flags thus
                // meet true and false cases.
                if (k % 4 == 1)
                    testdata::linha(c, QStringLiteral("PlanoSaude")).com(QStringLiteral("BeneficioID"), b)
                        .com(QStringLiteral("Plano"), QStringLiteral("Basico")).com(QStringLiteral("Acomodacao"), QStringLiteral("Enf"))
                        .com(QStringLiteral("IdadeInicio"), 0).com(QStringLiteral("IdadeFim"), 99).com(QStringLiteral("Valor"), 90.0).cria();
                else if (k % 4 == 2)
                    testdata::linha(c, QStringLiteral("BeneficioVariavel")).com(QStringLiteral("BeneficioID"), b)
                        .com(QStringLiteral("Ano"), 2024).com(QStringLiteral("Mes"), 1).com(QStringLiteral("CustoEmpresa"), 1.0).cria();
            }
            t.commit();
        }
        // The module was built before these plans and variable amounts existed, so its lookups are
        // refreshed first; otherwise the register could be answered from old contents.
        beneficio.refreshPS();
        beneficio.refreshBV();
        // Registered with the session so that the register's module can find these lookups. The
        // registration must end before beneficio is destroyed, and solta below does that once the
        // register is gone.
        dm->sessao.modulos.guarda(&beneficio);
        Stopwatch reg;
        int planos = 0, variaveis = 0, linhasRegistro = 0;
        {
            TdmCadastroBeneficio cadastro(dm->sessao, false);
            cadastro.abre();
            ClientDataSet* ds = cadastro.cdsBeneficio;
            // With the filter off, recordCount and the row numbers given to valueAt cover the
            // whole register.
            ds->setFiltered(false);
            // The field positions are looked up by name once; the loop then reads by number,
            // without a name search per row.
            const int fp = ds->fieldByName(QStringLiteral("calcPlanoSaude")).index();
            const int fv = ds->fieldByName(QStringLiteral("calcBeneficioVariavel")).index();
            linhasRegistro = ds->recordCount();
            for (int r = 0; r < linhasRegistro; ++r) {
                planos += ds->valueAt(r, fp).toBool();
                variaveis += ds->valueAt(r, fv).toBool();
            }
        }
        const double tReg = reg.seconds();
        dm->sessao.modulos.solta(&beneficio);
        // Baseline: the list, then two EXISTS queries per benefit, timed on 500 and scaled.
        Stopwatch baseReg;
        SqlQuery listaReg(dm->sqlConnMSSQL, QStringLiteral("SELECT b.BeneficioID FROM Beneficio b JOIN BeneficioTipo t ON "
                                                        "t.BeneficioTipoID = b.BeneficioTipoID WHERE t.EmpresaID = :E"));
        listaReg.bind(QStringLiteral("E"), dm->EmpresaID);
        listaReg.open();
        std::vector<int> bids;
        for (; !listaReg.eof(); listaReg.next()) bids.push_back(listaReg.value(0).toInt());
        // The list is read in full, so its time is kept apart and not scaled. With 0.02 s for the
        // list, 0.1 s for 500 benefits and 2,000 benefits in all, the baseline is 0.02 + 0.1 * 4 =
        // 0.42 s.
        const double tLista = baseReg.seconds();
        const int amostraReg = std::min<int>(500, int(bids.size()));
        Stopwatch porLinha;
        SqlQuery ps(dm->sqlConnMSSQL, QStringLiteral("SELECT COUNT(*) FROM PlanoSaude WHERE BeneficioID = :B"));
        SqlQuery bv(dm->sqlConnMSSQL, QStringLiteral("SELECT COUNT(*) FROM BeneficioVariavel WHERE BeneficioID = :B"));
        for (int k = 0; k < amostraReg; ++k) {
            ps.bind(QStringLiteral("B"), bids[size_t(k)]);
            ps.open();
            bv.bind(QStringLiteral("B"), bids[size_t(k)]);
            bv.open();
        }
        const double tBaseReg =
            tLista + (amostraReg > 0 ? porLinha.seconds() * double(bids.size()) / amostraReg : 0);
        std::printf("  (%d benefits in the register, %d health plans, %d variable; baseline scaled from %d rows)\n",
                    linhasRegistro, planos, variaveis, amostraReg);
        benchFigura("Benefit register kinds from the module's lookups", engine, tReg, tBaseReg, 0,
                    "no query per row (figure)");
    }
}

} // namespace

// The lambda runs once for each engine handed to it. It holds empregados by reference, which works
// because the variable outlives the call to benchJanelas.
int main(int argc, char** argv) {
    const int empregados = 10000;
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
