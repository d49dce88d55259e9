#pragma once
// The desktop's keyring (the Secret Service or KWallet, through QtKeychain),
// where the client keeps a password it must remember: never in a file. Where
// no keyring answers, nothing is kept and the caller asks the user again.
// Tests install their own keyring with setCofreSenhas().

#include <QString>
#include <optional>

namespace talvane {

class CofreSenhas {
public:
    virtual ~CofreSenhas() = default;
    // False when no keyring answered.
    virtual bool guarda(const QString& chave, const QString& senha) = 0;
    // The password kept under `chave`; nothing when no keyring answered or it keeps none.
    virtual std::optional<QString> le(const QString& chave) = 0;
    virtual void apaga(const QString& chave) = 0;
};

CofreSenhas& cofreSenhas();
// Installs a keyring (not owned) and returns the previous one; nullptr restores the desktop's.
CofreSenhas* setCofreSenhas(CofreSenhas* cofre);

} // namespace talvane
