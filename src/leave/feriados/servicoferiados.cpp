/*
 * Asks the public-holiday service for a year's holidays and turns its XML answer into Holiday
 * values. The settings are read into a configuration, the call builds the SOAP action and options
 * from it, and the envelope that comes back goes to a static parser that needs neither network nor
 * settings. The parser returns the complete list or raises an error, not a partial list.
 */
#include "leave/feriados/servicoferiados.h"

#include "core/net/network.h"
#include "core/settings.h"
#include "session/senhasservico.h"

#include <QXmlStreamReader>
#include <stdexcept>

namespace talvane::leave {

ConfiguracaoServicoFeriados ConfiguracaoServicoFeriados::lida() {
    ConfiguracaoServicoFeriados c;
    c.url = AppSettings::value(QStringLiteral("Servicos/FeriadoUrl")).toString().trimmed();
    c.ns = AppSettings::value(QStringLiteral("Servicos/FeriadoNamespace")).toString().trimmed();
    c.usuario = AppSettings::value(QStringLiteral("Servicos/FeriadoUsuario")).toString();
    // The password comes through senhaServico, which is given the setting names of both the
    // password and its user.
    c.senha = senhaServico(QStringLiteral("Servicos/FeriadoSenha"), QStringLiteral("Servicos/FeriadoUsuario"));
    return c;
}

namespace {

std::optional<HolidayType> tipoDe(const QString& t) {
    // The order must match HolidayType, because the index found is cast to it: "Regional" is at
    // index 2 and becomes HolidayType::Regional. A name outside the list leaves the type unset.
    static const char* const nomes[] = {"National", "Municipal", "Regional", "Religious", "Optional"};
    for (int i = 0; i < 5; ++i)
        if (t == QLatin1String(nomes[i])) return HolidayType(i);
    return std::nullopt;
}

// A dateTime of the service: its date part as written (no time-zone shift).
std::optional<QDate> dataDe(const QString& t) {
    // Ten characters cover the date: "2024-12-25T00:00:00" is cut to "2024-12-25".
    const QDate d = QDate::fromString(t.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

} // namespace

QList<Holiday> ServicoFeriados::leRespostaNationalHolidays(const QByteArray& envelope) {
    QList<Holiday> out;
    QXmlStreamReader x(envelope);
    // Holiday elements count only inside the result element; those elsewhere in the envelope are
    // passed over.
    bool noResultado = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("GetNationalHolidaysResult")) noResultado = true;
        else if (x.isEndElement() && x.name() == QLatin1String("GetNationalHolidaysResult")) noResultado = false;
        else if (noResultado && x.isStartElement() && x.name() == QLatin1String("Holiday")) {
            Holiday h;
            // Reads the children up to the holiday's own end tag. A syntax error makes atEnd()
            // true, so the nested loops also finish on a truncated answer.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == QLatin1String("Holiday")) break;
                if (!x.isStartElement()) continue;
                const QString nome = x.name().toString();
                if (nome == QLatin1String("Municipality")) {
                    Municipality m;
                    while (!x.atEnd()) {
                        x.readNext();
                        if (x.isEndElement() && x.name() == QLatin1String("Municipality")) break;
                        if (!x.isStartElement()) continue;
                        // readElementText() leaves the reader on the child's end tag, so the loop
                        // goes on with the next sibling.
                        if (x.name() == QLatin1String("Id")) m.Id = x.readElementText();
                        else if (x.name() == QLatin1String("Name")) m.Name = x.readElementText();
                        else x.skipCurrentElement();
                    }
                    h.municipality = m;
                } else if (nome == QLatin1String("Name")) {
                    h.Name = x.readElementText();
                } else if (nome == QLatin1String("Date")) {
                    h.Date = dataDe(x.readElementText());
                } else if (nome == QLatin1String("Description")) {
                    h.Description = x.readElementText();
                } else if (nome == QLatin1String("Type")) {
                    h.Type = tipoDe(x.readElementText().trimmed());
                } else {
                    // The whole subtree is skipped, so a Name nested in an unknown element is not
                    // taken for the holiday's name.
                    x.skipCurrentElement();
                }
            }
            out << h;
        }
    }
    // Checked after the loops, since the reader reports malformed XML through its state and not by
    // an exception.
    if (x.hasError())
        throw net::NetError(net::NetError::Kind::Protocol,
                            QStringLiteral("Resposta inválida do serviço de feriados: %1").arg(x.errorString()));
    return out;
}

QList<Holiday> ServicoFeriados::GetNationalHolidays(int year, const std::function<bool(qint64, qint64)>& progresso) const {
    if (config_.url.isEmpty())
        throw std::runtime_error(QStringLiteral("O serviço de feriados oficiais não está configurado ([Servicos] FeriadoUrl em %1).")
                                     .arg(AppSettings::configFile())
                                     .toStdString());
    const QString operacao = QStringLiteral("GetNationalHolidays");
    QString ns = config_.ns;
    // The action is joined with its own "/", so one trailing slash is dropped here; the envelope
    // still gets the namespace exactly as configured.
    if (ns.endsWith(QLatin1Char('/'))) ns.chop(1);
    net::Options o(kLimiteResposta);
    o.connectTimeoutMs = 10000;
    o.responseTimeoutMs = 30000;
    o.progress = progresso;
    if (!config_.usuario.isEmpty()) {
        o.user = config_.usuario;
        o.password = config_.senha;
    }
    const QByteArray env = net::soapCallEnvelope(config_.url, ns + QLatin1Char('/') + operacao, config_.ns, operacao,
                                                 {{QStringLiteral("year"), QString::number(year)}}, o);
    return leRespostaNationalHolidays(env);
}

} // namespace talvane::leave
