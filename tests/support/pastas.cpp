#include "pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace talvane::test {

QString pastaBuild()
{
    const QString env = qEnvironmentVariable("TALVANE_BINARY_DIR");
    if (!env.isEmpty()) return env;
    QDir d(QCoreApplication::applicationDirPath());
    while (!d.exists(QStringLiteral("CMakeCache.txt")) && d.cdUp()) {
    }
    return d.absolutePath();
}

QString pastaFontes()
{
    const QString env = qEnvironmentVariable("TALVANE_SOURCE_DIR");
    if (!env.isEmpty()) return env;
    QFile cache(pastaBuild() + QStringLiteral("/CMakeCache.txt"));
    if (cache.open(QIODevice::ReadOnly)) {
        const QByteArray chave = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        while (!cache.atEnd()) {
            const QByteArray linha = cache.readLine().trimmed();
            if (linha.startsWith(chave)) return QString::fromUtf8(linha.mid(chave.size()));
        }
    }
    return QString();
}

} // namespace talvane::test
