// The employee record over 10,000 persons (8,000 employees, 1,000 former
// employees, 1,000 candidates, each with documents, dependants and employment
// rows): the window's first list in each list mode, search keystrokes and
// moving between records; with a year of punches of every employee (two for
// one of them), benefits and vacation periods, entering the finance sub-tabs
// "Espelho Ponto" (months and one month's mirror), "Benefícios" and "Férias";
// on SQLite and, when a server is given, PostgreSQL.

#include "benchcolaboradores.h"
#include "benchdata.h"
#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/data/relogio.h"
#include "leave/ferias.h"
#include "leave/rotinasPonto.h"
#include "leave/udmFerias.h"
#include "payroll/udmBeneficio.h"
#include "people/udmFinanceiroColaborador.h"
#include "people/udmHorarioColaborador.h"
#include "people/ufraFinanceiroColaborador.h"
#include "people/ufraGestaoFinanceira.h"
#include "people/ufrmColaboradores.h"
#include "testdata.h"
#include "session/udm.h"
#include "core/ui/scriptedmessages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>

using namespace talvane;
using namespace talvane::bench;
using namespace talvane::data;

namespace {

const QTime kHoras[4] = {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 48)};

// Punches on the working days of [inicio, fim) for every person of `ids`;
// returns the rows written.
qint64 gravaPontos(SqlConnection& c, const std::vector<qint64>& ids, const QDate& inicio, const QDate& fim) {
    BulkInsert b(c, QStringLiteral("ColaboradorPonto"),
                 {QStringLiteral("ColaboradorID"), QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID")});
    const QVariant semMotivo(QMetaType(QMetaType::Int));
    qint64 n = 0;
    for (qint64 id : ids)
        for (QDate d = inicio; d < fim; d = d.addDays(1))
            if (d.dayOfWeek() <= 5)
                for (const QTime& h : kHoras) {
                    b.add({id, d, h, semMotivo});
                    ++n;
                }
    b.finish();
    return n;
}

// Three benefits of the company given to every employee, a schedule row each,
// the vacation periods, and a year of punches (two years for `primeiro`).
void geraFinanceiro(SqlConnection& c, int empresa, const std::vector<qint64>& ids) {
    Transaction t(c);
    const qint64 tipo = testdata::linha(c, QStringLiteral("BeneficioTipo")).com(QStringLiteral("EmpresaID"), empresa)
                            .com(QStringLiteral("Titulo"), QStringLiteral("Geral")).cria();
    std::vector<qint64> beneficios;
    for (const char* nome : {"Vale Refeição", "Vale Transporte", "Seguro"})
        beneficios.push_back(testdata::linha(c, QStringLiteral("Beneficio")).com(QStringLiteral("BeneficioTipoID"), tipo)
                                 .com(QStringLiteral("Nome"), QString::fromUtf8(nome)).cria());
    testdata::Lote linhas(c);
    for (qint64 id : ids) {
        linhas.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), id)
                       .com(QStringLiteral("BeneficioID"), beneficios[0]).com(QStringLiteral("TipoValor"), QString::fromUtf8("Diário"))
                       .com(QStringLiteral("ValorDesconto"), 10.0));
        linhas.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), id)
                       .com(QStringLiteral("BeneficioID"), beneficios[1]).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("Desconto"), 6.0));
        linhas.add(testdata::linha(c, QStringLiteral("ColaboradorBeneficio")).com(QStringLiteral("ColaboradorID"), id)
                       .com(QStringLiteral("BeneficioID"), beneficios[2]).com(QStringLiteral("TipoValor"), QStringLiteral("Mensal"))
                       .com(QStringLiteral("CustoEmpresa"), 80.0).com(QStringLiteral("AgregarSalario"), true));
    }
    linhas.fecha();
    testdata::Lote horarios(c);
    for (qint64 id : ids) {
        auto h = testdata::linha(c, QStringLiteral("ColaboradorHorario")).com(QStringLiteral("ColaboradorID"), id)
                     .com(QStringLiteral("EmpresaID"), empresa).com(QStringLiteral("Almoco"), QTime(1, 0)).com(QStringLiteral("Cafe"), QTime(0, 0))
                     .com(QStringLiteral("Domingo"), QTime(0, 0)).com(QStringLiteral("Sabado"), QTime(0, 0));
        for (const char* d : {"Segunda", "Terca", "Quarta", "Quinta", "Sexta"}) h.com(QString::fromLatin1(d), QTime(8, 48));
        horarios.add(h);
    }
    horarios.fecha();
    leave::prcAtualizaFeriasEmpresa(c, empresa, dataHoraServidor(c).date());
    t.commit();
    gravaPontos(c, ids, QDate(2024, 1, 1), QDate(2025, 1, 1));
    gravaPontos(c, {ids.front()}, QDate(2023, 1, 1), QDate(2024, 1, 1));
}

void run(Engine engine) {
    std::printf("%s, 10,000 persons\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    Stopwatch gera;
    const PessoasGeradas g = geraColaboradores(db.conn(), 10000);
    report(QStringLiteral("generate the persons and their rows"), gera.seconds());
    // The employees (an open employment row), by name as the list shows them.
    const std::vector<qint64> empregados = testdata::chaves(
        db.conn(), QStringLiteral("SELECT c.ColaboradorID FROM Colaborador c WHERE c.EmpresaID = :e AND EXISTS (SELECT 1 FROM "
                                  "ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) "
                                  "ORDER BY c.Nome, c.ColaboradorID"),
        {{QStringLiteral("e"), g.empresaID}});
    Stopwatch geraFin;
    geraFinanceiro(db.conn(), g.empresaID, empregados);
    const qint64 pontos = db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto")).toLongLong();
    report(QStringLiteral("generate benefits, schedules, vacation periods and %1 punches").arg(pontos), geraFin.seconds());
    db.conn().forceClose();
    ConnectionSettings web;
    web.engine = Engine::MySQL;
    Tdm modulo(db.settings(), web);
    dm = &modulo;
    dm->EmpresaID = g.empresaID;
    ui::ScriptedMessages msgs;
    // The run's benefit and vacation modules, as the main window creates them after sign-in.
    auto* beneficios = new TdmBeneficio(dm->sessao);
    auto* ferias = new TdmFerias(dm->sessao);
    dmBeneficio = beneficios;
    dmFerias = ferias;
    std::printf("  (data ready)\n");
    std::fflush(stdout);

    const char* modos[] = {"Contratados", "Demitidos", "Processo de Seleção"};
    for (int modo = 0; modo < 3; ++modo) {
        Stopwatch t;
        auto* f = new TfrmColaboradores(dm->sessao);
        if (modo > 0) f->definirModoLista(modo);
        f->show();
        QCoreApplication::processEvents();
        const double aberta = t.seconds();
        report(QStringLiteral("open the window, list \"%1\" (%2 rows)").arg(QString::fromUtf8(modos[modo]))
                   .arg(f->cdsPadrao->recordCount()),
               aberta, QStringLiteral("< 0.5 s"));
        benchResultado(QStringLiteral("Employee record open, list %1").arg(QString::fromUtf8(modos[modo])), motorTexto(engine),
                       aberta, -1, QStringLiteral("< 0.5 s"), aberta < 0.5, peakMemoryMiB());
        delete f;
    }

    auto* f = new TfrmColaboradores(dm->sessao);
    f->show();
    QCoreApplication::processEvents();
    f->rbFiltrar->click();
    double pior = 0;
    QString texto;
    for (QChar ch : QStringLiteral("Silva")) {
        Stopwatch k;
        f->edtFiltro->insert(ch);
        QCoreApplication::processEvents();
        pior = std::max(pior, k.seconds());
        texto += ch;
    }
    report(QStringLiteral("search keystrokes \"%1\", slowest (%2 rows left)").arg(texto).arg(f->cdsPadrao->recordCount()),
           pior, QStringLiteral("< 0.05 s"));
    benchResultado(QStringLiteral("Employee record search keystroke, slowest"), motorTexto(engine), pior, -1,
                   QStringLiteral("< 0.05 s"), pior < 0.05, peakMemoryMiB());
    f->edtFiltro->clear();
    f->rbLocalizar->click();
    pior = 0;
    for (QChar ch : QStringLiteral("Mari")) {
        Stopwatch k;
        f->edtFiltro->insert(ch);
        QCoreApplication::processEvents();
        pior = std::max(pior, k.seconds());
    }
    report(QStringLiteral("locate keystrokes \"Mari\", slowest"), pior, QStringLiteral("< 0.05 s"));
    f->edtFiltro->clear();

    for (bool detalhe : {false, true}) {
        f->cdsPadrao->first();
        if (detalhe) f->pgcPadrao->setCurrentWidget(f->tabDetalhe);
        QCoreApplication::processEvents();
        double total = 0;
        pior = 0;
        const int passos = 100;
        for (int i = 0; i < passos; ++i) {
            Stopwatch k;
            f->actProximo->trigger();
            QCoreApplication::processEvents();
            total += k.seconds();
            pior = std::max(pior, k.seconds());
        }
        report(QStringLiteral("next record on the %1 page, average of %2").arg(detalhe ? "detail" : "list").arg(passos),
               total / passos, QStringLiteral("< 0.05 s"));
        report(QStringLiteral("next record on the %1 page, slowest").arg(detalhe ? "detail" : "list"), pior,
               QStringLiteral("< 0.05 s"));
        benchResultado(QStringLiteral("Employee record next record on the %1 page, slowest").arg(detalhe ? "detail" : "list"),
                       motorTexto(engine), pior, -1, QStringLiteral("< 0.05 s"), pior < 0.05, peakMemoryMiB());
    }
    f->pgcDetalhe->setCurrentWidget(f->tabDadosSec);
    f->pgcDadosSec->setCurrentWidget(f->tabDependentes);
    double total = 0;
    pior = 0;
    for (int i = 0; i < 50; ++i) {
        Stopwatch k;
        f->actProximo->trigger();
        QCoreApplication::processEvents();
        total += k.seconds();
        pior = std::max(pior, k.seconds());
    }
    report(QStringLiteral("next record on the dependants tab, average of 50"), total / 50, QStringLiteral("< 0.05 s"));
    report(QStringLiteral("next record on the dependants tab, slowest"), pior, QStringLiteral("< 0.05 s"));

    // The finance sub-tabs of the employee with two years of punches.
    f->cdsPadrao->locate(QStringLiteral("ColaboradorID"), empregados.front());
    f->pgcDetalhe->setCurrentWidget(f->tabGestaoCusto);
    QCoreApplication::processEvents();
    auto* fin = f->findChild<TfraGestaoFinanceira*>();
    auto* abas = f->findChild<people::AbasFinanceiras*>();
    auto entra = [&](QWidget* aba) {
        fin->pgcGestaoCusto->setCurrentWidget(fin->TabBanco);
        QCoreApplication::processEvents();
        Stopwatch k;
        fin->pgcGestaoCusto->setCurrentWidget(aba);
        QCoreApplication::processEvents();
        return k.seconds();
    };
    double espelho = 1e9;
    for (int i = 0; i < 3; ++i) {
        double t = entra(fin->tabPontos);
        Stopwatch k;
        abas->pgcEspelho->setCurrentWidget(abas->tabEspelho);
        QCoreApplication::processEvents();
        t += k.seconds();
        espelho = std::min(espelho, t);
    }
    // The floor: the employee's punches and months read, nothing computed or shown.
    Stopwatch base;
    {
        const auto dele = leave::fn_RetornaConteudoMapeamento(db.conn(), g.empresaID, int(empregados.front()));
        const auto meses = leave::mesesComPontos(db.conn(), int(empregados.front()));
        std::printf("  (baseline read %zu punches, %zu months)\n", dele.size(), meses.size());
    }
    const double tBase = base.seconds();
    db.conn().forceClose();
    std::printf("  mirror: %lld months listed\n", static_cast<long long>(abas->dmHorario->cdsMeses->recordCount()));
    report(QStringLiteral("enter \"Espelho Ponto\" (24 months) and build one month, best of 3"), espelho, QStringLiteral("< 0.1 s"));
    benchResultado(QStringLiteral("Employee record time mirror entry and one month (2 years of punches)"), motorTexto(engine), espelho,
                   tBase, QStringLiteral("< 0.1 s"), espelho < 0.1, peakMemoryMiB());
    for (auto [aba, nome] : {std::pair{fin->tabBeneficio, "Benefícios"}, std::pair{fin->tabFerias, "Férias"}}) {
        double melhor = 1e9, pior2 = 0;
        for (int i = 0; i < 5; ++i) {
            const double t = entra(aba);
            melhor = std::min(melhor, t);
            pior2 = std::max(pior2, t);
        }
        report(QStringLiteral("enter \"%1\", slowest of 5 (best %2 s)").arg(QString::fromUtf8(nome)).arg(melhor, 0, 'f', 4), pior2,
               QStringLiteral("< 0.05 s"));
        benchResultado(QStringLiteral("Employee record enter %1 sub-tab, slowest of 5").arg(QString::fromUtf8(nome)), motorTexto(engine),
                       pior2, -1, QStringLiteral("< 0.05 s"), pior2 < 0.05, peakMemoryMiB());
    }
    std::printf("  (benefit rows %d, periods %d)\n", abas->dmFinanceiro->cdsBeneficio->recordCount(),
                abas->dmFinanceiro->cdsCF->recordCount());
    delete f;
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
    delete ferias;
    delete beneficios;
    dm = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerBenchTables();
    benchMotores([&](Engine e) { run(e); });
    return 0;
}
