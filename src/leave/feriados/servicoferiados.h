#pragma once
// Client of the public-holiday web service (SOAP 1.1, document/literal,
// service `Holiday`, port `HolidaySoap`). Only GetNationalHolidays is called.
//
// Settings ([Servicos] of talvane.conf):
//   FeriadoUrl        the service's SOAP address (the provider's host and path)
//   FeriadoNamespace  the provider's target namespace; the SOAP action of an
//                     operation is this namespace, "/" and the operation's name
//   FeriadoUsuario, FeriadoSenha   HTTP user and password, sent only when set

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace talvane::leave {

// HolidayType of the service, in its declaration order.
enum class HolidayType { National, Municipal, Regional, Religious, Optional };

struct Municipality {
    std::optional<QString> Id;
    std::optional<QString> Name;
};

// One holiday of an answer; every element is optional and only what came is set.
struct Holiday {
    std::optional<QString> Name;
    std::optional<QDate> Date;
    std::optional<QString> Description;
    std::optional<HolidayType> Type;
    std::optional<Municipality> municipality;
};

struct ConfiguracaoServicoFeriados {
    QString url;
    QString ns;
    QString usuario;
    QString senha;
    // From the settings file; an empty address means the service is not configured.
    static ConfiguracaoServicoFeriados lida();
};

class ServicoFeriados {
public:
    explicit ServicoFeriados(ConfiguracaoServicoFeriados config) : config_(std::move(config)) {}

    // The largest answer read (a year's holidays take a few kilobytes); a
    // longer one is stopped as it arrives.
    static constexpr qint64 kLimiteResposta = qint64(1) << 20;

    // The national holidays of `year`, in the order received (possibly none).
    // Raises net::NetError for a failure of the call or a fault of the service,
    // and std::runtime_error when the service is not configured. `progresso`
    // (a window's wait, ui::EsperaRede) is called while the call runs and
    // stops it by returning false.
    QList<Holiday> GetNationalHolidays(int year, const std::function<bool(qint64, qint64)>& progresso = {}) const;

    // The holidays of a GetNationalHolidays response envelope.
    static QList<Holiday> leRespostaNationalHolidays(const QByteArray& envelope);

private:
    ConfiguracaoServicoFeriados config_;
};

} // namespace talvane::leave
