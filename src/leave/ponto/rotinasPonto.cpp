/*
 * Reads and deletes time-clock punches in ColaboradorPonto, and reads the weekly schedule and the
 * company's tolerance that go with them. Each function takes an SqlConnection, binds its
 * parameters and hands back plain structs or a count, so nothing is shared between calls. The
 * company routines reach EmpresaID through Colaborador, because their punch queries filter on that
 * table's column. Times of day used as durations become whole minutes on reading, and
 * gravaLimiteHoras turns minutes back into a time.
 */
#include "leave/ponto/rotinasPonto.h"

#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_date.h"
#include "leave/ponto/consultasPonto.h"

namespace talvane::leave {

using namespace talvane::data;

// Lists the distinct months by grouping in SQL, not by scanning punches here. The dialect supplies
// the year and month expressions, so the same statement serves different databases. Ordering by
// columns 1 and 2 sorts by year before month: 12/2023 comes ahead of 1/2024.
std::vector<MesPontos> fn_DataPontos(SqlConnection& c, int EmpresaID) {
    c.ensureOpen();
    const Dialect& d = c.dialect();
    const QString ano = d.yearOf(QStringLiteral("p.Data")), mes = d.monthOf(QStringLiteral("p.Data"));
    SqlQuery q(&c, QStringLiteral("SELECT DISTINCT %1 AS Ano, %2 AS Mes FROM ColaboradorPonto p "
                                  "JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID "
                                  "WHERE c.EmpresaID = :EmpresaID ORDER BY 1, 2")
                       .arg(ano, mes));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    Transaction t(c);
    q.open();
    // The rows are walked after the commit, so the loop relies on the query keeping its fetched
    // rows once the transaction has ended.
    t.commit();
    std::vector<MesPontos> meses;
    meses.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        MesPontos m;
        m.Ano = q.value(0).toInt();
        m.Mes = q.value(1).toInt();
        m.Data = QStringLiteral("%1 - %2").arg(NomeMes(m.Mes)).arg(m.Ano);
        meses.push_back(m);
    }
    return meses;
}

std::vector<PontoMapeado> fn_RetornaConteudoMapeamento(SqlConnection& c, int EmpresaID, int ColaboradorID) {
    QString sql = QStringLiteral(
        "SELECT p.ColaboradorPontoID, p.ColaboradorID, p.MotivoRelogioPontoID, p.Horario, p.Data, m.Titulo, m.Acao "
        "FROM ColaboradorPonto p JOIN Colaborador c ON c.ColaboradorID = p.ColaboradorID "
        "LEFT JOIN MotivoRelogioPonto m ON m.MotivoRelogioPontoID = p.MotivoRelogioPontoID "
        "WHERE c.EmpresaID = :EmpresaID");
    // The condition is appended only for a real person, and the bind below repeats the same test:
    // the parameter exists in the text only then. Both tests must change together.
    if (ColaboradorID > 0) sql += QStringLiteral(" AND p.ColaboradorID = :ColaboradorID");
    sql += QStringLiteral(" ORDER BY p.ColaboradorID, p.Data, p.ColaboradorPontoID");
    SqlQuery q(&c, sql);
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    if (ColaboradorID > 0) q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    c.ensureOpen();
    Transaction t(c);
    q.open();
    t.commit();
    std::vector<PontoMapeado> pontos;
    pontos.reserve(size_t(q.recordCount()));
    for (const auto& r : q.rows()) {
        PontoMapeado p;
        p.ColaboradorPontoID = r[0].toLongLong();
        p.ColaboradorID = r[1].toInt();
        // The reason comes through a LEFT JOIN, so a punch without one is still returned, with 0
        // here and empty Titulo and Acao.
        p.MotivoRelogioPontoID = r[2].isNull() ? 0 : r[2].toInt();
        // A null Horario is left as a default QTime, which is invalid, so callers can tell it from
        // midnight.
        if (!r[3].isNull()) p.Horario = coerceToFieldType(r[3], FieldType::Time).toTime();
        p.Data = data::toDate(r[4]);
        p.Titulo = r[5].toString();
        p.Acao = r[6].toString();
        pontos.push_back(std::move(p));
    }
    return pontos;
}

std::vector<MesColaborador> mesesComPontos(SqlConnection& c, int ColaboradorID) {
    c.ensureOpen();
    const Dialect& d = c.dialect();
    SqlQuery q(&c, QStringLiteral("SELECT DISTINCT %1 AS Ano, %2 AS Mes FROM ColaboradorPonto p "
                                  "WHERE p.ColaboradorID = :ColaboradorID ORDER BY 1, 2")
                       .arg(d.yearOf(QStringLiteral("p.Data")), d.monthOf(QStringLiteral("p.Data"))));
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    q.open();
    std::vector<MesColaborador> meses;
    // The query yields year, then month, while the struct declares Mes first; hence value(1)
    // before value(0).
    for (; !q.eof(); q.next()) meses.push_back({q.value(1).toInt(), q.value(0).toInt()});
    return meses;
}

qint64 pc_Estornar_Pontos_Mes(SqlConnection& c, int Mes, int Ano, int EmpresaID) {
    // An impossible month such as 13 gives an invalid QDate and throws here, before a transaction
    // is opened or a row deleted.
    const QDate inicio(Ano, Mes, 1);
    if (!inicio.isValid()) throw DatabaseError(QStringLiteral("Mês inválido: %1/%2.").arg(Mes).arg(Ano));
    Transaction t(c);
    // The range is half open: for Mes 12 and Ano 2024 it runs from 2024-12-01 up to but excluding
    // 2025-01-01, so month lengths and leap years need no care. The subselect keeps other
    // companies' punches out of the delete.
    const qint64 n = c.execute(QStringLiteral("DELETE FROM ColaboradorPonto WHERE Data >= :Inicio AND Data < :Fim "
                                              "AND ColaboradorID IN (SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :EmpresaID)"),
                               {{QStringLiteral("Inicio"), inicio},
                                {QStringLiteral("Fim"), inicio.addMonths(1)},
                                {QStringLiteral("EmpresaID"), EmpresaID}});
    t.commit();
    return n;
}

// Takes the bounds as given, without the validity check of the whole-company reversal, so the
// caller must pass valid dates.
qint64 pc_Estorna_Pontos(SqlConnection& c, int ColaboradorID, const QDate& inicio, const QDate& fim) {
    Transaction t(c);
    const qint64 n = c.execute(QStringLiteral("DELETE FROM ColaboradorPonto WHERE ColaboradorID = :ColaboradorID "
                                              "AND Data >= :Inicio AND Data < :Fim"),
                               {{QStringLiteral("ColaboradorID"), ColaboradorID},
                                {QStringLiteral("Inicio"), inicio},
                                {QStringLiteral("Fim"), fim}});
    t.commit();
    return n;
}

HorarioSemanal leHorarioSemanal(SqlConnection& c, int ColaboradorID) {
    HorarioSemanal h;
    // The column order is the contract with the loop below: Domingo lands in dia[0], matching
    // HorarioSemanal::jornada, where Qt's Sunday (7) modulo 7 gives 0. The ORDER BY makes the
    // single row taken a repeatable choice when a person has several.
    SqlQuery q(&c, QStringLiteral("SELECT Domingo, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Almoco, Cafe "
                                  "FROM ColaboradorHorario WHERE ColaboradorID = :ColaboradorID ORDER BY ColaboradorHorarioID") +
                       c.dialect().limit(1));
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    q.open();
    if (q.eof()) return h;
    // Null or unreadable times count as 0 minutes; 08:30 becomes 8 * 60 + 30 = 510.
    auto minutos = [](const QVariant& v) {
        const QTime t = coerceToFieldType(v, FieldType::Time).toTime();
        return v.isNull() || !t.isValid() ? 0 : t.hour() * 60 + t.minute();
    };
    for (int i = 0; i < 7; ++i) h.dia[i] = minutos(q.value(i));
    h.almoco = minutos(q.value(7));
    h.cafe = minutos(q.value(8));
    return h;
}

int leLimiteHoras(SqlConnection& c, int EmpresaID) {
    const QVariant v = c.scalar(consultas::limiteHorasEmpresa(), {{QStringLiteral("E"), EmpresaID}});
    // -1 keeps "no limit set" apart from a stored 00:00, which returns 0.
    if (v.isNull() || !v.isValid()) return -1;
    const QTime t = coerceToFieldType(v, FieldType::Time).toTime();
    return t.hour() * 60 + t.minute();
}

// Stores the minutes as a time of day: 90 is written as 01:30. A QTime ends at 23:59, so minutos
// must lie between 0 and 1439.
void gravaLimiteHoras(SqlConnection& c, int EmpresaID, int minutos) {
    Transaction t(c);
    c.execute(consultas::gravaLimiteHorasEmpresa(),
              {{QStringLiteral("L"), QTime(minutos / 60, minutos % 60)}, {QStringLiteral("E"), EmpresaID}});
    t.commit();
}

} // namespace talvane::leave
