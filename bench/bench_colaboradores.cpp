// The employee record over 10,000 persons (8,000 employees, 1,000 former
// employees, 1,000 candidates, each with documents, dependants and employment
// rows): the window's first list in each list mode, search keystrokes and
// moving between records; on SQLite and, when a server is given, PostgreSQL.

#include "benchcolaboradores.h"
#include "benchdata.h"
#include "core/data/clientdataset.h"
#include "people/ufrmColaboradores.h"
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

void run(Engine engine) {
    std::printf("%s, 10,000 persons\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL");
    BenchDatabase db(engine);
    Stopwatch gera;
    const PessoasGeradas g = geraColaboradores(db.conn(), 10000);
    report(QStringLiteral("generate the persons and their rows"), gera.seconds());
    db.conn().forceClose();
    ConnectionSettings web;
    web.engine = Engine::MySQL;
    Tdm modulo(db.settings(), web);
    dm = &modulo;
    dm->EmpresaID = g.empresaID;
    ui::ScriptedMessages msgs;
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
    delete f;
    std::printf("  peak memory %.1f MiB\n", peakMemoryMiB());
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
