#pragma once
// Passwords of the outside services the installation names in talvane.conf:
// the file repository's FTP account ([Web] FtpSenha), the CV site's photo
// account ([Web] FotosSenha) and the public-holiday service ([Servicos]
// FeriadoSenha). They live in the desktop's keyring (CofreSenhas), never in
// the file: a value found in the file (an older version, or written there by
// hand when the installation was set up) moves to the keyring at start-up
// and leaves the file. Where no keyring answers, the value stays in the file
// (the service needs it and nothing else could give it back) and start-up
// says so in a box and in the log.

#include <QString>
#include <QStringList>

namespace talvane {

// The settings keys of the passwords ("Web/FtpSenha", "Web/FotosSenha", "Servicos/FeriadoSenha").
const QStringList& chavesSenhaServico();

// The password of `chave` (one of the keys above): the file's value while it
// is still there, else the keyring's. The keyring is asked only when the
// account's user is set (`chaveUsuario`); empty when nothing is kept.
QString senhaServico(const QString& chave, const QString& chaveUsuario);
// Keeps the password in the keyring; false (nothing kept) when no keyring answers.
bool guardaSenhaServico(const QString& chave, const QString& senha);

// Moves every service password of the file to the keyring and removes it
// from the file; one the keyring would not take stays, and so does one the
// file could not be rewritten without (its reason in `falhaGravacao`).
// Returns the keys left in the file; those the keyring would not take are
// also added to `semCofre`.
QStringList retiraSenhasServicoDoArquivo(QString* falhaGravacao = nullptr, QStringList* semCofre = nullptr);

} // namespace talvane
