#pragma once
// The desktop's keyring in a test, installed while it lives: it keeps
// passwords in memory, or (responde = false) answers nothing at all, as on a
// machine without a keyring service.

#include "session/cofresenha.h"

#include <QMap>

namespace talvane::test {

class CofreTeste : public CofreSenhas {
public:
    CofreTeste() : anterior_(setCofreSenhas(this)) {}
    ~CofreTeste() override { setCofreSenhas(anterior_); }
    CofreTeste(const CofreTeste&) = delete;
    CofreTeste& operator=(const CofreTeste&) = delete;

    bool guarda(const QString& chave, const QString& senha) override {
        if (!responde) return false;
        senhas[chave] = senha;
        return true;
    }
    std::optional<QString> le(const QString& chave) override {
        if (!responde || !senhas.contains(chave)) return std::nullopt;
        return senhas.value(chave);
    }
    void apaga(const QString& chave) override { senhas.remove(chave); }

    bool responde = true;
    QMap<QString, QString> senhas;

private:
    CofreSenhas* anterior_;
};

} // namespace talvane::test
