// The event calendar on the benchmark company of 10,000 employees (about 830
// birthdays a month) with occurrences, loan instalments, vacation bookings,
// exams, probation periods, licences and career levels: opening the window on
// a month, moving to the next month, and one day's "Eventos da Data"; on
// SQLite and, when a server is given, PostgreSQL. Each figure has a baseline
// doing the plainest form of the same work in the same run.

#include "benchcompany.h"
#include "controle.h"
#include "benchdata.h"
#include "benchsessao.h"
#include "core/data/sqlquery.h"
#include "core/ui/scriptedmessages.h"
#include "leave/calendario/calendario.h"
#include "leave/calendario/ufrmCalendario.h"
#include "leave/calendario/ufrmCalendarioVerTudo.h"
#include "session/udm.h"
#include "testdata.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

// Loans with twelve instalments, vacation bookings, probation periods,
// licences and a career level for part of the staff; every employee in the
// head office as branch, so the calendar's first filter finds them.
void completaEventos(SqlConnection& c, int e, const QDate& hoje) {
    // The fixed seed repeats the same sequence of draws in each run. The dates still move with the
    // calendar, because the draws are offsets from today.
    QRandomGenerator rng(11);
    // Both ends are included: bounded() leaves out its upper limit, hence the + 1. For dias(-200,
    // 60) it draws 0 to 260, giving 200 days ago up to 60 days ahead.
    auto dias = [&](int de, int ate) { return hoje.addDays(de + int(rng.bounded(ate - de + 1))); };
    Transaction t(c);
    SqlQuery filial(&c, QStringLiteral("UPDATE Colaborador SET EmpresaIDFilial = EmpresaID WHERE EmpresaID = :E"));
    filial.bind(QStringLiteral("E"), e);
    filial.exec();
    // Sorted by key, so the strides below pick the same positions each time.
    const auto pessoas = testdata::chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                                            "ORDER BY ColaboradorID"), {{QStringLiteral("EmpresaID"), e}});
    // Open employments only, since the probation periods created from this list belong to people
    // still working.
    const auto vinculos = testdata::chaves(c, QStringLiteral("SELECT a.ColaboradorAdmissaoRescisaoID FROM ColaboradorAdmissaoRescisao a "
                                                             "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID "
                                                             "WHERE c.EmpresaID = :EmpresaID AND a.DataRescisao IS NULL"),
                                           {{QStringLiteral("EmpresaID"), e}});
    {
        testdata::Lote emprestimos(c);
        // Every fifth person gets one loan, 2,000 loans for 10,000 people.
        for (size_t i = 0; i < pessoas.size(); i += 5)
            emprestimos.add(testdata::linha(c, QStringLiteral("Emprestimo")).com(QStringLiteral("EmpresaID"), e)
                                .com(QStringLiteral("ColaboradorID"), pessoas[i]).com(QStringLiteral("Titulo"), QStringLiteral("Empréstimo %1").arg(i)));
        emprestimos.fecha();
    }
    // The loans were added without known keys, so the keys are read back. This has to come after
    // the batch above is closed, or rows still waiting in it would be missed.
    const auto emps = testdata::chaves(c, QStringLiteral("SELECT EmprestimoID FROM Emprestimo WHERE EmpresaID = :EmpresaID"),
                                       {{QStringLiteral("EmpresaID"), e}});
    {
        testdata::Lote parcelas(c);
        for (qint64 emp : emps) {
            // One draw per loan, then a monthly step. A loan that began 200 days ago still has its
            // twelfth instalment more than four months ahead.
            const QDate primeira = dias(-200, 60);
            for (int k = 0; k < 12; ++k)
                parcelas.add(testdata::linha(c, QStringLiteral("EmprestimoParcela")).com(QStringLiteral("EmprestimoID"), emp)
                                 .com(QStringLiteral("Descricao"), QStringLiteral("Parcela %1/12").arg(k + 1)).com(QStringLiteral("Valor"), 150.0)
                                 .com(QStringLiteral("DataVencimento"), primeira.addMonths(k)));
        }
        parcelas.fecha();
    }
    {
        testdata::Lote exp(c);
        // Every eighth employment gets two periods of 45 days that meet without gap or overlap:
        // days 0 to 44, then 45 to 89, which makes 90 days in all.
        for (size_t i = 0; i < vinculos.size(); i += 8) {
            const QDate inicio = dias(-120, 30);
            exp.add(testdata::linha(c, QStringLiteral("ColaboradorAdmissaoRescisaoExp")).com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), vinculos[i])
                        .com(QStringLiteral("DataInicio"), inicio).com(QStringLiteral("DataTermino"), inicio.addDays(44)));
            exp.add(testdata::linha(c, QStringLiteral("ColaboradorAdmissaoRescisaoExp")).com(QStringLiteral("ColaboradorAdmissaoRescisaoID"), vinculos[i])
                        .com(QStringLiteral("DataInicio"), inicio.addDays(45)).com(QStringLiteral("DataTermino"), inicio.addDays(89)));
        }
        exp.fecha();
    }
    const auto periodos = testdata::chaves(c, QStringLiteral("SELECT f.ColaboradorFeriasID FROM ColaboradorFerias f JOIN Colaborador c "
                                                             "ON c.ColaboradorID = f.ColaboradorID WHERE c.EmpresaID = :EmpresaID"),
                                           {{QStringLiteral("EmpresaID"), e}});
    {
        testdata::Lote gozos(c);
        // A leave is added to every third vacation period already there for the company.
        for (size_t i = 0; i < periodos.size(); i += 3) {
            const QDate inicio = dias(-300, 120);
            // First and last day both count, so 20 days end at start + 19 and the return is the
            // day after, start + 20.
            gozos.add(testdata::gozo(c, periodos[i]).inicio(inicio).fim(inicio.addDays(19)).retorno(inicio.addDays(20)).dias(20));
        }
        gozos.fecha();
    }
    {
        testdata::Lote docs(c);
        // Every second person gets a licence expiry between 400 days ago and 900 days ahead, so
        // the set holds expired and valid licences.
        for (size_t i = 0; i < pessoas.size(); i += 2)
            docs.add(testdata::documento(c, pessoas[i]).com(QStringLiteral("CNHValidade"), dias(-400, 900)));
        docs.fecha();
    }
    // Each row needs the key of the one before it: the job takes the family, and the career level
    // takes the job.
    const int fam = int(testdata::familia(c, e).cria());
    const int cargo = int(testdata::cargo(c, e, fam).nome(QStringLiteral("Operador")).cria());
    const int nivel = int(testdata::linha(c, QStringLiteral("TituloPlanoCarreira")).com(QStringLiteral("TituloID"), cargo)
                              .com(QStringLiteral("Titulo"), QStringLiteral("Nível I")).com(QStringLiteral("Ordem"), 3).com(QStringLiteral("MesFim"), 24).cria());
    // Job and level are set together because the level belongs to that job. The remainder test on
    // the key reaches about a third of the staff.
    SqlQuery plano(&c, QStringLiteral("UPDATE Colaborador SET TituloID = :T, TituloPlanoCarreiraID = :N WHERE EmpresaID = :E AND "
                                      "ColaboradorID % 3 = 0"));
    plano.bind(QStringLiteral("T"), cargo).bind(QStringLiteral("N"), nivel).bind(QStringLiteral("E"), e);
    plano.exec();
    t.commit();
}

// Builds the data, opens a session on it and times three steps on one calendar window. The steps
// depend on each other: the events read for the first baseline serve the second, and the day list
// opens on a day found in the grid that the month change left behind.
void run(Engine engine, int empregados) {
    std::printf("%s, %d employees\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", empregados);
    BenchDatabase db(engine);
    const QDate hoje = QDate::currentDate();
    const BenchCompany empresa = createBenchCompany(db.conn(), empregados, hoje);
    completaEventos(db.conn(), empresa.empresaId, hoje);
    db.conn().execute(QStringLiteral("ANALYZE"));   // statistics, as a database in use has them
    db.conn().forceClose();

    BenchSessao principal(db.settings(), empresa.empresaId);
    // Set before any window is built, since the windows are handed the session and no company of
    // their own.
    dm->sessao.EmpresaID = empresa.empresaId;
    ui::ScriptedMessages msgs;
    {
        SqlConnection& c = *dm->sqlConnMSSQL;
        // Connecting is done before the clock starts, so the baseline counts only the reading of
        // the lists.
        c.ensureOpen();
        // Baseline of the opening: the lists read without the window.
        Stopwatch base;
        const leave::EventosCalendario ev = leave::carregaEventos(c, empresa.empresaId, {});
        const double tBase = base.seconds();
        std::printf("  (birthdays %d, instalments %d, vacation leaves %d, exams %d, licences %d)\n", ev.total(leave::TipoEvento::Aniversario),
                    ev.total(leave::TipoEvento::Emprestimo), ev.total(leave::TipoEvento::FeriasSaida), ev.total(leave::TipoEvento::Exame),
                    ev.total(leave::TipoEvento::CNH));

        Stopwatch abre;
        auto* frm = new TfrmCalendario(dm->sessao, nullptr);
        // A fixed size keeps the room for entries, and with it the layout work, alike between
        // runs.
        frm->resize(1600, 1000);
        frm->show();
        QApplication::processEvents();
        const double tAbre = abre.seconds();
        // Adds up the entries held by the day cells; it runs after the clock has been read.
        int entradas = 0;
        for (TfraCalendario* cel : frm->findChildren<TfraCalendario*>()) entradas += int(cel->ListaObjetos.size());
        std::printf("  (%d entries in the month's grid)\n", entradas);
        benchFigura("Calendar opened on a month", engine, tAbre, tBase, 1.0, "<=1 s");

        // Baseline of the next month: the 42 days narrowed without widgets.
        Stopwatch baseMes;
        int n = 0;
        // Adding a month to a late date stays within the next month, as Qt moves 31 January to the
        // last day of February, so the grid start is that of the month the window goes to.
        const QDate inicio = leave::inicioGrade(hoje.addMonths(1));
        // Six weeks of seven days, and for each day every kind from 0 up to and including CNH. A
        // kind numbered after CNH would be left out of the count.
        for (int i = 0; i < 42; ++i)
            for (int k = 0; k <= int(leave::TipoEvento::CNH); ++k) n += int(ev.doDia(leave::TipoEvento(k), inicio.addDays(i)).size());
        const double tBaseMes = baseMes.seconds();
        while (test::controle<QTimer>(frm, "tmrRelayout")->isActive()) QApplication::processEvents();
        // The wait just above lets the layout timer of the opening run out, so its work is not
        // charged to the month change.
        Stopwatch mes;
        frm->ProximoMes();
        QApplication::processEvents();
        const double tMes = mes.seconds();
        std::printf("  (%d events next month)\n", n);
        benchFigura("Calendar next month", engine, tMes, tBaseMes, 1.0, "<=1 s");

        // The busiest day of the month shown.
        QDate dia = test::controle<TfraCalendario>(frm, "fraCalendario1_2")->MinhaData;
        // Starting at -1 lets even an empty cell win, so a day is chosen when the whole grid is
        // empty. The strict comparison keeps the first of several equally full days.
        int mais = -1;
        for (TfraCalendario* cel : frm->findChildren<TfraCalendario*>())
            if (cel->ListaObjetos.size() > mais) {
                mais = int(cel->ListaObjetos.size());
                dia = cel->MinhaData;
            }
        Stopwatch baseDia;
        // The plain form reads every birth date and compares day and month here, leaving out the
        // year: someone born on 14 May 1990 counts on any 14 May.
        SqlQuery q(&c, QStringLiteral("SELECT c.Nome, c.DataNascimento FROM Colaborador c WHERE c.EmpresaID = :E AND c.DataNascimento IS NOT NULL"));
        q.bind(QStringLiteral("E"), empresa.empresaId);
        q.open();
        int doDia = 0;
        for (; !q.eof(); q.next()) {
            const QDate d = q.value(1).toDate();
            if (d.day() == dia.day() && d.month() == dia.month()) ++doDia;
        }
        const double tBaseDia = baseDia.seconds();
        const auto [v, tVer] = mostraJanela<TfrmCalendarioVerTudo>(dm->sessao, nullptr, dia);
        std::printf("  (%s: %d entries in the cell, %d birthdays)\n", qPrintable(dia.toString(Qt::ISODate)), mais, doDia);
        benchFigura("Calendar day list (Ver Tudo)", engine, tVer, tBaseDia, 0.5, "<=0.5 s");
        // Both windows are deleted inside this block, while the session they were given still
        // exists.
        delete v;
        delete frm;
    }
}

} // namespace

int main(int argc, char** argv) {
    const int empregados = 10000;
    // benchJanelas() supplies the engine; the number of employees is the same for whichever one it
    // passes.
    return benchJanelas(argc, argv, [&](Engine e) { run(e, empregados); });
}
