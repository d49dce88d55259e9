#pragma once
// Starts one of the python test servers of tests/core/servers on 127.0.0.1 and reads
// the port it chose ("PORT <n>" on its first line). The server is killed when
// the object goes away.

#include "pastas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

class PyServer {
public:
    static QString dir() { return talvane::test::pastaFontes() + QStringLiteral("/tests/core/servers/"); }

    PyServer(const QString& script, const QStringList& args = {})
    {
        // The Debian interpreter carries the packaged server libraries.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                   : QStringLiteral("python3");
        process_.start(python, QStringList{QStringLiteral("-u"), dir() + script} + args);
        if (!process_.waitForStarted(5000)) {
            error_ = QStringLiteral("python3 could not be started: ") + process_.errorString();
            return;
        }
        QElapsedTimer timer;
        timer.start();
        QByteArray out;
        while (timer.elapsed() < 15000) {
            if (process_.canReadLine() || process_.waitForReadyRead(200)) {
                while (process_.canReadLine()) {
                    const QByteArray line = process_.readLine().trimmed();
                    if (line.startsWith("PORT ")) {
                        port_ = line.mid(5).toInt();
                        return;
                    }
                    out += line + '\n';
                }
            }
            if (process_.state() != QProcess::Running) break;
        }
        error_ = QStringLiteral("%1 did not start: %2 %3")
                     .arg(script, QString::fromUtf8(out), QString::fromUtf8(process_.readAllStandardError()));
    }

    ~PyServer()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    PyServer(const PyServer&) = delete;
    PyServer& operator=(const PyServer&) = delete;

    int port() const { return port_; }
    const QString& error() const { return error_; }

private:
    QProcess process_;
    int port_ = 0;
    QString error_;
};
