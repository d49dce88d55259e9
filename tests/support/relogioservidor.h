#pragma once
// The server's clock away from the workstation's: new PostgreSQL sessions of
// this process run in a time zone whose date is not the workstation's today,
// so a value taken from the workstation's clock instead of the server's shows.
// SQLite reads the workstation's own clock: there is nothing to move.

#include "core/data/connection.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace talvane::test {

class RelogioServidorDeslocado {
public:
    explicit RelogioServidorDeslocado(data::Engine engine) {
        if (engine != data::Engine::PostgreSQL) return;
        tinha_ = qEnvironmentVariableIsSet("PGTZ");
        anterior_ = qgetenv("PGTZ");
        const QDate hoje = QDate::currentDate();
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        struct Zona { const char* nome; int horas; };
        for (const Zona z : {Zona{"Etc/GMT-14", 14}, Zona{"Etc/GMT+12", -12}}) {
            if (utc.addSecs(qint64(z.horas) * 3600).date() == hoje) continue;
            qputenv("PGTZ", z.nome);
            ativo_ = true;
            break;
        }
    }
    ~RelogioServidorDeslocado() {
        if (!ativo_) return;
        if (tinha_) qputenv("PGTZ", anterior_);
        else qunsetenv("PGTZ");
    }
    RelogioServidorDeslocado(const RelogioServidorDeslocado&) = delete;
    RelogioServidorDeslocado& operator=(const RelogioServidorDeslocado&) = delete;

    // True when the server's date differs from the workstation's.
    bool ativo() const { return ativo_; }

private:
    bool ativo_ = false;
    bool tinha_ = false;
    QByteArray anterior_;
};

} // namespace talvane::test
