#include "core/settings.h"

#include "core/data/arquivoprivado.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace talvane {

using data::ConnectionSettings;
using data::DatabaseError;
using data::Engine;

QString AppSettings::configDir() {
    const QString env = qEnvironmentVariable("TALVANE_CONFIG_DIR");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Talvane");
}

QString AppSettings::configFile() { return configDir() + QStringLiteral("/talvane.conf"); }

QString AppSettings::dataDir() {
    const QString env = qEnvironmentVariable("TALVANE_DATA_DIR");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Talvane");
}

// An existing settings file of an older version loses the access of others
// before anything is read from it.
static void keepPrivate(const QString& file) {
    if (QFile::exists(file)) data::criaArquivoPrivado(file);
}

// The folder (0700) and the file (0600) exist, private, before the first
// write: QSettings then replaces the file keeping its permissions.
static void prepareToWrite() {
    data::criaPastaPrivada(AppSettings::configDir());
    data::criaArquivoPrivado(AppSettings::configFile());
}

ConnectionSettings AppSettings::readConnection(const QString& group, Engine defaultEngine) {
    const QString file = configFile();
    keepPrivate(file);
    QSettings s(file, QSettings::IniFormat);
    if (s.status() == QSettings::FormatError)
        throw DatabaseError(QStringLiteral("O arquivo de configuração %1 está corrompido.").arg(file));
    s.beginGroup(group);
    ConnectionSettings c;
    c.engine = defaultEngine;
    const QString engine = s.value(QStringLiteral("Engine")).toString();
    if (!engine.isEmpty() && !data::parseEngine(engine, &c.engine))
        throw DatabaseError(QStringLiteral("O arquivo de configuração %1 indica um banco de dados desconhecido em [%2] Engine: "
                                           "\"%3\". Use sqlite, postgresql ou mysql.")
                                .arg(file, group, engine));
    c.database = s.value(QStringLiteral("Database")).toString();
    c.host = s.value(QStringLiteral("Host")).toString();
    c.port = s.value(QStringLiteral("Port"), 0).toInt();
    c.user = s.value(QStringLiteral("User")).toString();
    c.password = s.value(QStringLiteral("Password")).toString();
    c.options = s.value(QStringLiteral("Options")).toString();
    return c;
}

void AppSettings::writeConnection(const QString& group, const ConnectionSettings& c) {
    prepareToWrite();
    const QString file = configFile();
    {
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(group);
        s.setValue(QStringLiteral("Engine"), data::engineName(c.engine));
        s.setValue(QStringLiteral("Database"), c.database);
        s.setValue(QStringLiteral("Host"), c.host);
        s.setValue(QStringLiteral("Port"), c.port);
        s.setValue(QStringLiteral("User"), c.user);
        s.setValue(QStringLiteral("Password"), c.password);
        s.setValue(QStringLiteral("Options"), c.options);
        s.endGroup();
        s.sync();
    }
}

ConnectionSettings AppSettings::central() {
    ConnectionSettings c = readConnection(QStringLiteral("Central"), Engine::SQLite);
    if (c.engine == Engine::SQLite && c.database.isEmpty()) {
        data::criaPastaPrivada(dataDir());
        c.database = dataDir() + QStringLiteral("/talvane.db");
    }
    if (c.engine == Engine::MySQL)
        throw DatabaseError(QStringLiteral("O arquivo de configuração %1 indica MySQL para o banco central; "
                                           "use sqlite ou postgresql.").arg(configFile()));
    if (c.engine == Engine::PostgreSQL && c.database.isEmpty())
        throw DatabaseError(QStringLiteral("O arquivo de configuração %1 não informa o nome do banco PostgreSQL "
                                           "([Central] Database).").arg(configFile()));
    return c;
}

ConnectionSettings AppSettings::web() { return readConnection(QStringLiteral("Web"), Engine::MySQL); }

QString AppSettings::repositorioUrl() {
    QString url = value(QStringLiteral("Servicos/RepositorioUrl")).toString().trimmed();
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    return url;
}

void AppSettings::setRepositorioUrl(const QString& url) { setValue(QStringLiteral("Servicos/RepositorioUrl"), url); }

QVariant AppSettings::value(const QString& key, const QVariant& defaultValue) {
    QSettings s(configFile(), QSettings::IniFormat);
    return s.value(key, defaultValue);
}

void AppSettings::setValue(const QString& key, const QVariant& value) {
    prepareToWrite();
    QSettings s(configFile(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

void AppSettings::remove(const QString& key) {
    if (!QFile::exists(configFile())) return;
    keepPrivate(configFile());
    QSettings s(configFile(), QSettings::IniFormat);
    s.remove(key);
    s.sync();
}

} // namespace talvane
