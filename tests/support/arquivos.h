#pragma once
// A file's bytes as a test reads them back: empty when it cannot be opened.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace talvane::test {

inline QByteArray bytesDoArquivo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace talvane::test
