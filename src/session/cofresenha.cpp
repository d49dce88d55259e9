#include "session/cofresenha.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace talvane {

namespace {

const QString kServico = QStringLiteral("Talvane");
// A keyring that has to be unlocked asks the user; one that never answers is
// given up after this long.
constexpr int kEsperaMs = 60000;

struct Resposta {
    bool terminou = false;
    QKeychain::Error erro = QKeychain::OtherError;
    QString texto;
};

// Runs a job to its end (or the time-out) while the window keeps repainting.
std::shared_ptr<Resposta> executa(QKeychain::Job* job) {
    auto r = std::make_shared<Resposta>();
    job->setAutoDelete(true);
    job->setInsecureFallback(false);   // never a file in place of the keyring
    QEventLoop laco;
    QPointer<QEventLoop> guarda(&laco);
    QObject::connect(job, &QKeychain::Job::finished, job, [r, guarda](QKeychain::Job* j) {
        r->terminou = true;
        r->erro = j->error();
        if (auto* leitura = qobject_cast<QKeychain::ReadPasswordJob*>(j)) r->texto = leitura->textData();
        if (guarda) guarda->quit();
    });
    QTimer::singleShot(kEsperaMs, &laco, &QEventLoop::quit);
    job->start();
    if (!r->terminou) laco.exec(QEventLoop::ExcludeUserInputEvents);
    return r;
}

class CofreDesktop : public CofreSenhas {
public:
    bool guarda(const QString& chave, const QString& senha) override {
        auto* job = new QKeychain::WritePasswordJob(kServico);
        job->setKey(chave);
        job->setTextData(senha);
        const auto r = executa(job);
        return r->terminou && r->erro == QKeychain::NoError;
    }
    std::optional<QString> le(const QString& chave) override {
        auto* job = new QKeychain::ReadPasswordJob(kServico);
        job->setKey(chave);
        const auto r = executa(job);
        if (!r->terminou || r->erro != QKeychain::NoError) return std::nullopt;
        return r->texto;
    }
    void apaga(const QString& chave) override {
        auto* job = new QKeychain::DeletePasswordJob(kServico);
        job->setKey(chave);
        executa(job);
    }
};

CofreSenhas* instalado = nullptr;

} // namespace

CofreSenhas& cofreSenhas() {
    static CofreDesktop desktop;
    return instalado ? *instalado : desktop;
}

CofreSenhas* setCofreSenhas(CofreSenhas* cofre) {
    CofreSenhas* anterior = instalado;
    instalado = cofre;
    return anterior;
}

} // namespace talvane
