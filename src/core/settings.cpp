#include "core/settings.h"

#include "core/data/arquivoprivado.h"
#include "core/arquivo/leitor.h"
#include "core/data/gravador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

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

namespace {

// A settings file is a few lines; anything past this is not one.
constexpr qint64 kLimiteArquivoConfiguracao = qint64(1) << 20;

// The bytes of the settings file `arquivo` (empty when there is none),
// through the bounded reader: anything but a regular file of at most
// kLimiteArquivoConfiguracao bytes (a pipe, which would wait for a writer for
// good; a file of gigabytes; a folder) is refused before it is read, with a
// DatabaseError naming the file; `depois` ends its first sentence.
QByteArray conteudoAtual(const QString& arquivo, const QString& depois) {
    if (!QFileInfo::exists(arquivo)) return {};
    QByteArray conteudo;
    const QString recusa = talvane::arquivo::leArquivoLimitado(arquivo, kLimiteArquivoConfiguracao,
                                                               QStringLiteral("um arquivo de configuração"), &conteudo);
    if (!recusa.isEmpty())
        throw DatabaseError(QStringLiteral("Não foi possível ler o arquivo de configuração %1%2\n\n%3")
                                .arg(QDir::toNativeSeparators(arquivo), depois, recusa));
    return conteudo;
}

// Reads a settings file through QSettings; nothing is set on it, so it
// writes nothing. The file is opened by the bounded reader (a regular file of
// at most kLimiteArquivoConfiguracao bytes, refused as conteudoAtual refuses
// it) and QSettings reads that open file through its descriptor's name, so
// that no other file put under the name meanwhile is read; nothing is
// written to read it (a full disk does not stop the start-up).
QVariant leConfiguracao(const QString& arquivo, const std::function<QVariant(QSettings&)>& le) {
    if (!QFileInfo::exists(arquivo)) {
        QSettings s(arquivo, QSettings::IniFormat);
        return le(s);
    }
    QFile aberto;
    const QString recusa = talvane::arquivo::abreArquivoLimitado(arquivo, kLimiteArquivoConfiguracao,
                                                                 QStringLiteral("um arquivo de configuração"), &aberto);
    if (!recusa.isEmpty())
        throw DatabaseError(QStringLiteral("Não foi possível ler o arquivo de configuração %1.\n\n%2")
                                .arg(QDir::toNativeSeparators(arquivo), recusa));
    QSettings s(QStringLiteral("/proc/self/fd/%1").arg(aberto.handle()), QSettings::IniFormat);
    return le(s);
}

// The text of the settings file `arquivo` once `muda` changed it: QSettings
// reads and writes the INI text in a private scratch folder of its own (0700,
// removed at the end), never the user's file.
QByteArray comArquivoRascunho(const QString& arquivo, const std::function<void(QSettings&)>& muda) {
    const auto falha = [&] {
        return DatabaseError(QStringLiteral("Não foi possível preparar as configurações do arquivo %1.")
                                 .arg(QDir::toNativeSeparators(arquivo)));
    };
    const QByteArray atual = conteudoAtual(arquivo, QStringLiteral("; ele não foi alterado."));
    const QTemporaryDir rascunho;
    if (!rascunho.isValid()) throw falha();
    const QString copia = rascunho.filePath(QStringLiteral("configuracao.ini"));
    if (!atual.isEmpty() && !data::gravaArquivo(copia, atual)) throw falha();
    {
        QSettings s(copia, QSettings::IniFormat);
        if (s.status() == QSettings::FormatError)
            throw DatabaseError(QStringLiteral("O arquivo de configuração %1 está corrompido; ele não foi alterado.")
                                    .arg(QDir::toNativeSeparators(arquivo)));
        muda(s);
        s.sync();
        if (s.status() != QSettings::NoError) throw falha();
    }
    QFile f(copia);
    if (!f.exists()) return {}; // every key removed: QSettings writes no file
    if (!f.open(QIODevice::ReadOnly)) throw falha();
    return f.readAll();
}

// Changes a settings file through the one writer: the folder private (0700)
// and the file 0600 whatever the umask, the old file kept when the new one
// cannot be written, and the reason said (DatabaseError).
void alteraArquivo(const QString& arquivo, const std::function<void(QSettings&)>& muda) {
    const QByteArray novo = comArquivoRascunho(arquivo, muda);
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!data::criaPastaPrivada(pasta))
        throw DatabaseError(
            QStringLiteral("Não foi possível criar a pasta %1 para as configurações.").arg(QDir::toNativeSeparators(pasta)));
    QString erro;
    if (!data::gravaArquivo(arquivo, novo, &erro))
        throw DatabaseError(QStringLiteral("As configurações não foram gravadas. %1").arg(erro));
}

// A value placed in the driver's option text: ";" would start another option.
QString valorOpcao(const QString& valor, const QString& arquivo, const QString& grupo, const char* chave) {
    if (valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('\n')))
        throw DatabaseError(QStringLiteral("O arquivo de configuração %1 tem um valor inválido em [%2] %3 "
                                           "(não use \";\").").arg(arquivo, grupo, QLatin1String(chave)));
    return valor;
}

// A libpq connection value in quotes (quote and backslash escaped), so that a path with blanks stays one value.
QString entreAspas(QString v) {
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

QString AppSettings::comOpcoesTls(const QString& opcoes, data::Engine engine,
                                  const std::function<QString(const char*)>& valor, const QString& arquivo,
                                  const QString& grupo) {
    QStringList extra;
    const auto chave = [&](const char* nome) { return valorOpcao(valor(nome).trimmed(), arquivo, grupo, nome); };
    if (engine == data::Engine::PostgreSQL) {
        const QString modo = chave("SslMode").toLower();
        static const QStringList modos{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                       QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        if (!modo.isEmpty() && !modos.contains(modo))
            throw DatabaseError(QStringLiteral("O arquivo de configuração %1 indica um modo TLS desconhecido em [%2] SslMode: "
                                               "\"%3\". Use %4.")
                                    .arg(arquivo, grupo, modo, modos.join(QStringLiteral(", "))));
        if (!modo.isEmpty()) extra << QStringLiteral("sslmode=") + modo;
        const std::pair<const char*, const char*> arquivos[] = {
            {"SslCa", "sslrootcert"}, {"SslCert", "sslcert"}, {"SslKey", "sslkey"}};
        for (const auto& [nome, libpq] : arquivos)
            if (const QString v = chave(nome); !v.isEmpty()) extra << QLatin1String(libpq) + QLatin1Char('=') + entreAspas(v);
    } else if (engine == data::Engine::MySQL) {
        const std::pair<const char*, const char*> arquivos[] = {
            {"SslCa", "SSL_CA"}, {"SslCert", "SSL_CERT"}, {"SslKey", "SSL_KEY"}, {"SslCipher", "SSL_CIPHER"}};
        for (const auto& [nome, qt] : arquivos)
            if (const QString v = chave(nome); !v.isEmpty()) extra << QLatin1String(qt) + QLatin1Char('=') + v;
    }
    if (extra.isEmpty()) return opcoes;
    return opcoes.trimmed().isEmpty() ? extra.join(QLatin1Char(';')) : opcoes + QLatin1Char(';') + extra.join(QLatin1Char(';'));
}

ConnectionSettings AppSettings::readConnection(const QString& group, Engine defaultEngine) {
    const QString file = configFile();
    keepPrivate(file);
    ConnectionSettings c;
    c.engine = defaultEngine;
    leConfiguracao(file, [&](QSettings& s) {
        if (s.status() == QSettings::FormatError)
            throw DatabaseError(QStringLiteral("O arquivo de configuração %1 está corrompido.").arg(file));
        s.beginGroup(group);
        const QString engine = s.value(QStringLiteral("Engine")).toString();
        if (!engine.isEmpty() && !data::parseEngine(engine, &c.engine))
            throw DatabaseError(QStringLiteral("O arquivo de configuração %1 indica um banco de dados desconhecido em [%2] "
                                               "Engine: \"%3\". Use sqlite, postgresql ou mysql.")
                                    .arg(file, group, engine));
        c.database = s.value(QStringLiteral("Database")).toString();
        c.host = s.value(QStringLiteral("Host")).toString();
        c.port = s.value(QStringLiteral("Port"), 0).toInt();
        c.user = s.value(QStringLiteral("User")).toString();
        c.password = s.value(QStringLiteral("Password")).toString();
        c.options = s.value(QStringLiteral("Options")).toString();
        c.options = comOpcoesTls(
            c.options, c.engine, [&](const char* chave) { return s.value(QLatin1String(chave)).toString(); }, file, group);
        return QVariant();
    });
    return c;
}

void AppSettings::writeConnection(const QString& group, const ConnectionSettings& c) {
    alteraArquivo(configFile(), [&](QSettings& s) {
        s.beginGroup(group);
        s.setValue(QStringLiteral("Engine"), data::engineName(c.engine));
        s.setValue(QStringLiteral("Database"), c.database);
        s.setValue(QStringLiteral("Host"), c.host);
        s.setValue(QStringLiteral("Port"), c.port);
        s.setValue(QStringLiteral("User"), c.user);
        s.setValue(QStringLiteral("Password"), c.password);
        s.setValue(QStringLiteral("Options"), c.options);
        s.endGroup();
    });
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
    return valueIn(configFile(), key, defaultValue);
}

void AppSettings::setValue(const QString& key, const QVariant& value) { setValueIn(configFile(), key, value); }

void AppSettings::remove(const QString& key) {
    if (!QFile::exists(configFile())) return;
    keepPrivate(configFile());
    alteraArquivo(configFile(), [&](QSettings& s) { s.remove(key); });
}

QVariant AppSettings::valueIn(const QString& file, const QString& key, const QVariant& defaultValue) {
    return leConfiguracao(file, [&](QSettings& s) { return s.value(key, defaultValue); });
}

void AppSettings::setValueIn(const QString& file, const QString& key, const QVariant& value) {
    alteraArquivo(file, [&](QSettings& s) { s.setValue(key, value); });
}

} // namespace talvane
