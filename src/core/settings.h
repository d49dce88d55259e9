#pragma once
// Settings of the client: the database connections and the addresses of the
// outside services. They live in talvane.conf (INI format) in the user's
// configuration folder, or in the folder named by TALVANE_CONFIG_DIR; the
// folder is created 0700 and the file is written through the one writer
// (core/arquivo/gravador.h), 0600 whatever the umask, since it may hold the
// central database's password. A write that fails throws DatabaseError with
// the reason and leaves the file as it was.
// Nothing here is built into the program: an absent file means the embedded
// SQLite database in the user's data folder and no web database.

#include "core/data/connection.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace talvane {

class AppSettings {
public:
    static QString configDir();
    static QString configFile();
    static QString dataDir();

    // Throws DatabaseError with a message naming the file on invalid settings.
    static data::ConnectionSettings central();
    static data::ConnectionSettings web();      // engine MySQL; database empty when not configured

    // The web address of the file repository ([Servicos] RepositorioUrl): the
    // stored paths of documents and pictures are paths below it. Ends with "/";
    // empty when not configured.
    static QString repositorioUrl();
    static void setRepositorioUrl(const QString& url);

    static QVariant value(const QString& key, const QVariant& defaultValue = QVariant());
    // Throw DatabaseError with the reason when the file cannot be written.
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);   // a key, or a whole group

    // A value of another settings file of the client (INI format), read and
    // written as talvane.conf is.
    static QVariant valueIn(const QString& file, const QString& key, const QVariant& defaultValue = QVariant());
    static void setValueIn(const QString& file, const QString& key, const QVariant& value);

    static data::ConnectionSettings readConnection(const QString& group, data::Engine defaultEngine);
    // The driver options of a connection group with its TLS settings added.
    // PostgreSQL: SslMode (libpq's sslmode: disable, allow, prefer, require,
    // verify-ca, verify-full; absent: libpq's default, prefer), SslCa, SslCert,
    // SslKey (files). MySQL/MariaDB: SslCa, SslCert, SslKey, SslCipher (any of
    // them turns TLS on; none: no TLS, as before). `valor` reads a key of the
    // group. Throws DatabaseError on an unknown mode or a value holding ";".
    static QString comOpcoesTls(const QString& opcoes, data::Engine engine,
                                const std::function<QString(const char*)>& valor, const QString& arquivo,
                                const QString& grupo);
    static void writeConnection(const QString& group, const data::ConnectionSettings& s);
};

} // namespace talvane
