#pragma once
// The settings file config.txt through which the projects program finds the
// local database of the offline copy: a check line with the MD5 digest of the
// clear values, then one scrambled value per line, each line ended by CR LF.
// The password line is kept (so a file still has 7 lines for a server login)
// but holds an empty value: the password lives in the desktop's keyring.

#include <QString>

namespace talvane::offline {

struct ConfigOffline {
    int empresaId = 0;
    QString tipoAut;      // "0" server login, "1" the operating-system account
    QString banco;
    QString servidor;
    QString login;        // type 0 only
};

// The scrambled form of a value: "." before the number of each character.
QString criptografaConfig(const QString& texto);
// The clear value; throws utils::UtilsError when a piece is not a number of the map.
QString desCriptografaConfig(const QString& texto);

// Writes the file (5 lines for type "1", 7 for type "0"); throws UtilsError on failure.
void gravaConfig(const QString& arquivo, const ConfigOffline& c);

enum class LeituraConfig { Ok, LinhasInvalidas, Alterado };
// Reads a file; the result says whether it may be used (a file far larger than
// a settings file, or a device without end, is LinhasInvalidas without being
// read through). Throws UtilsError when
// the file cannot be read or a value cannot be unscrambled.
LeituraConfig leConfig(const QString& arquivo, ConfigOffline* c);

// The password of a server login, kept in the desktop's keyring under the
// server, database and login it belongs to; never in a file. False (and
// nothing kept) when no keyring answers: the password is then asked for
// again when the copy next connects.
bool guardaSenhaOffline(const QString& servidor, const QString& banco, const QString& login, const QString& senha);
// The kept password: the keyring's, else the one [Offline] of the settings
// file still holds for the same server, database and login (a keyring that
// would not take it); empty when neither keeps one.
QString senhaOfflineGuardada(const QString& servidor, const QString& banco, const QString& login);

// Older versions kept the password in [Offline] of the settings file: it goes
// to the keyring and the group leaves the file. A password the keyring does
// not take stays in the file (nothing else could give it back), and so does
// one the file could not be rewritten without (the reason in `falhaGravacao`).
enum class SenhaDoArquivo { Nenhuma, Retirada, FicaSemCofre, FicaSemGravacao };
SenhaDoArquivo retiraSenhaDoArquivo(QString* falhaGravacao = nullptr);

} // namespace talvane::offline
