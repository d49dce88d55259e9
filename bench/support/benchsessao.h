#pragma once
// What the window benchmarks share: the client's main data module opened on a
// benchmark database, a window made and shown with its time taken, and the
// program's start on the offscreen platform.

#include "benchdata.h"
#include "core/data/connection.h"
#include "session/udm.h"

#include <QApplication>
#include <QPointer>
#include <functional>
#include <utility>

namespace talvane::bench {

// The current benchmark's main data module: what the benchmarks hand the
// windows and modules that take one. Null when none is current.
extern QPointer<Tdm> dm;

// The main data module on the benchmark database `settings` (no web
// database), made the current one (`dm`) on company `empresaId` for as long
// as this object lives; the one current before is put back at the end.
class BenchSessao {
public:
    BenchSessao(const data::ConnectionSettings& settings, int empresaId);
    ~BenchSessao();
    BenchSessao(const BenchSessao&) = delete;
    BenchSessao& operator=(const BenchSessao&) = delete;

private:
    Tdm principal_;
    QPointer<Tdm> anterior_;
};

// Makes a window of type `Janela` from `args`, shows it and lets it paint;
// returns the window (the caller owns it) and the seconds all of that took.
template <class Janela, class... Args>
std::pair<Janela*, double> mostraJanela(Args&&... args) {
    Stopwatch relogio;
    auto* janela = new Janela(std::forward<Args>(args)...);
    janela->show();
    QApplication::processEvents();
    return {janela, relogio.seconds()};
}

// The main of a benchmark that shows windows: a QApplication on the offscreen
// platform, then `medir` on each engine (benchMotores). With
// `plataformaDoAmbiente`, a platform named in QT_QPA_PLATFORM is kept.
int benchJanelas(int& argc, char** argv, const std::function<void(data::Engine)>& medir, bool plataformaDoAmbiente = false);

} // namespace talvane::bench
