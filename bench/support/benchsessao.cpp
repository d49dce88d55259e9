#include "benchsessao.h"

namespace talvane::bench {

QPointer<Tdm> dm;

BenchSessao::BenchSessao(const data::ConnectionSettings& settings, int empresaId)
    : principal_(settings, data::ConnectionSettings(data::Engine::MySQL)), anterior_(dm) {
    dm = &principal_;
    dm->EmpresaID = empresaId;
}

BenchSessao::~BenchSessao() { dm = anterior_; }

int benchJanelas(int& argc, char** argv, const std::function<void(data::Engine)>& medir, bool plataformaDoAmbiente) {
    if (!plataformaDoAmbiente || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchMotores(medir);
    return 0;
}

} // namespace talvane::bench
