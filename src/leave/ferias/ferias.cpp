/*
 * Works out how much of a vacation period is used, overdue, scheduled or taken, creates a
 * company's missing periods and counts those coming due. The rules on one period read only their
 * arguments and build on diasUsados, diasDesdeInicio and ultimoRetorno, with 30 days as the full
 * worth. Generation reads the employment rows and the existing periods, lets periodosFaltantes
 * work out the difference and writes it through gravaPeriodos inside the same transaction.
 * colaboradoresComFeriasPendentes finds in SQL who is behind, so its conditions have to stay in
 * step with periodosFaltantes. The current day or moment comes in from the caller; nothing here
 * reads the clock.
 */
#include "leave/ferias/ferias.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/utils/utils_date.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace talvane::leave {

using data::DatabaseError;
using data::SqlConnection;
using data::SqlQuery;

// ---- one period -----------------------------------------------------------------

QString formataPeriodoAquisitivo(const QDate& DataInicio, const QDate& DataFim) {
    return QStringLiteral("de ") + fmt::date(DataInicio) + QStringLiteral(" a ") + fmt::date(DataFim);
}

// addMonths keeps the day or falls back to the month's last one: a start on 29/02/2024 goes to
// 28/02/2025, less one day 27/02/2025.
QDate fimPeriodoAquisitivo(const QDate& inicio) { return inicio.addMonths(12).addDays(-1); }

// periodosFaltantes also uses the due day as the next period's start. Changing it without
// fimPeriodoAquisitivo would leave a gap or an overlap between neighbouring periods.
QDate vencimentoPeriodoAquisitivo(const QDate& inicio) { return inicio.addMonths(12); }

// A period ending on 31/01/2024 goes to 31/01/2025 and, less 31 days, gives 31/12/2024. An empty
// end gives an empty limit.
QDate dataLimite(const QDate& PeriodoAquisitivoFim) {
    if (!PeriodoAquisitivoFim.isValid()) return {};
    return PeriodoAquisitivoFim.addMonths(12).addDays(-31);
}

// The pointers are followed unchecked, so the list must hold no null. An empty list gives 0.
int diasUsados(const Gozos& gozos) {
    int total = 0;
    for (const GozoFerias* g : gozos) total += g->diasUsados();
    return total;
}

int saldoFerias(const Gozos& gozos) { return kDiasPorPeriodo - diasUsados(gozos); }

namespace {

// Whole days from the booking's start to `agora`; a booking without a start
// counts as begun long ago.
int diasDesdeInicio(const GozoFerias& g, const QDateTime& agora) {
    // The largest int is above any running total in diasGozados, so a booking without a start
    // (allowance or deducted days only) adds its full days there and is not taken for one yet to
    // begin.
    if (!g.PeriodoGozoInicio.isValid()) return std::numeric_limits<int>::max();
    return DiasEntreDatas(QDateTime(g.PeriodoGozoInicio, QTime(0, 0)), agora);
}

QDateTime inicioDoDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

} // namespace

// A first booking of 20 days begun 40 days ago adds 20, since the total of 0 is not above 40. A
// second one of 10 days begun 5 days ago finds 20 above 5 and adds only 5, giving 25. The result
// depends on the order of the list.
int diasGozados(const Gozos& gozos, const QDateTime& agora) {
    int resultado = 0;
    bool naoIniciado = false;
    for (const GozoFerias* g : gozos) {
        const int d = diasDesdeInicio(*g, agora);
        // Zero days elapsed counts as not begun, so a booking starting today still gives the mark
        // -1.
        if (d <= 0) {
            naoIniciado = true;
            resultado = -1;
        } else if (resultado > d) {
            resultado += d;
        } else {
            resultado += g->diasUsados();
        }
    }
    // A booking that has not begun marks the period whatever comes after it in
    // the list: adding a later booking's days to the mark would give neither
    // the mark nor a count of days.
    return naoIniciado ? -1 : resultado;
}

// A period due today has QtdDiasVencido 0 and is not overdue yet. The lower bound on gozados keeps
// out the mark -1, so a period with a booking still to begin is not overdue either; 25 days taken
// is, 30 is not.
bool feriasEstaVencida(const PeriodoFerias& p, const Gozos& gozos, const QDateTime& agora) {
    if (p.QtdDiasVencido >= 0) return false;
    const int gozados = diasGozados(gozos, agora);
    return gozados >= 0 && gozados <= kDiasPorPeriodo - 1;
}

QDate ultimoRetorno(const Gozos& gozos) {
    QDate ultimo;
    for (const GozoFerias* g : gozos)
        if (g->DataRetorno.isValid() && (!ultimo.isValid() || g->DataRetorno > ultimo)) ultimo = g->DataRetorno;
    return ultimo;
}

// Unlike feriasEstaVencida, this looks at the days booked and not at those elapsed. With exactly
// 30 days booked the period stays overdue until the last return day begins: for a return on 10/03
// it counts at 15:00 on 09/03 and no longer at 08:00 on 10/03.
bool contaComoVencida(const PeriodoFerias& p, const Gozos& gozos, const QDateTime& agora) {
    if (p.QtdDiasVencido >= 0) return false;
    if (gozos.empty()) return true;
    // Thirty deducted days use up the period by themselves, whatever the other bookings or return
    // dates say.
    int descontados = 0;
    for (const GozoFerias* g : gozos) descontados += g->DiasDescontar;
    if (descontados >= kDiasPorPeriodo) return false;
    const int usados = diasUsados(gozos);
    if (usados < kDiasPorPeriodo) return true;
    if (usados > kDiasPorPeriodo) return false;
    const QDate retorno = ultimoRetorno(gozos);
    // Without a return date no rest days are pending, so the full 30 days are already settled and
    // the period does not count.
    return retorno.isValid() && !(agora > inicioDoDia(retorno));
}

// The same balance steps as contaComoVencida for a due day still ahead. A period due today, with
// QtdDiasVencido 0, falls in neither count.
bool contaComoAVencer(const PeriodoFerias& p, const Gozos& gozos, const QDateTime& agora) {
    if (p.QtdDiasVencido <= 0) return false;
    if (gozos.empty()) return true;
    const int usados = diasUsados(gozos);
    if (usados < kDiasPorPeriodo) return true;
    if (usados > kDiasPorPeriodo) return false;
    const QDate retorno = ultimoRetorno(gozos);
    return retorno.isValid() && agora < inicioDoDia(retorno);
}

// Only a period with exactly 30 days booked can count. Without a return date, as when the 30 days
// are all allowance or deducted, it counts at once; otherwise it waits for the last return day to
// begin.
bool contaComoGozada(const Gozos& gozos, const QDateTime& agora) {
    if (gozos.empty() || diasUsados(gozos) != kDiasPorPeriodo) return false;
    const QDate retorno = ultimoRetorno(gozos);
    return !retorno.isValid() || agora > inicioDoDia(retorno);
}

// Compares with the start day's midnight, so a booking that starts today no longer counts here,
// while datasProgramadas still lists it.
bool contaComoProgramada(const Gozos& gozos, const QDateTime& agora) {
    return std::any_of(gozos.begin(), gozos.end(), [&](const GozoFerias* g) {
        return g->PeriodoGozoInicio.isValid() && inicioDoDia(g->PeriodoGozoInicio) > agora;
    });
}

QStringList datasProgramadas(const Gozos& gozos, const QDateTime& agora) {
    QStringList datas;
    // A booking with no rest days is left out even when it carries a start date.
    for (const GozoFerias* g : gozos)
        if (g->DiasConceder > 0 && g->PeriodoGozoInicio.isValid() && diasDesdeInicio(*g, agora) <= 0)
            datas << fmt::date(g->PeriodoGozoInicio);
    return datas;
}

// ---- creating the company's periods ------------------------------------------------

namespace {

// Packs employee and Julian day into one integer, the employee in the high 32 bits, so two
// different pairs cannot collide. Employee 1 on 01/01/2000 (day 2451545) gives 4294967296 +
// 2451545 = 4297418841. Callers keep empty dates out.
quint64 chave(int colaborador, const QDate& inicio) {
    return (quint64(quint32(colaborador)) << 32) | quint32(inicio.toJulianDay());
}

// Far enough for any working life; stops a wrong year from running away.
constexpr int kMaxPeriodosPorVinculo = 100;

} // namespace

// For a count starting on 01/02/2022 and hoje 10/03/2024 the walk visits 01/02/2022, 01/02/2023
// and 01/02/2024, the last one due on 01/02/2025. With a termination on 01/02/2024 the third is
// dropped, because a period must start before that day.
std::vector<NovoPeriodo> periodosFaltantes(const std::vector<VinculoFerias>& vinculos,
                                           const std::vector<std::pair<int, QDate>>& existentes,
                                           const QDate& hoje) {
    QSet<quint64> feitos;
    feitos.reserve(qsizetype(existentes.size() + vinculos.size() * 4));
    for (const auto& [colaborador, inicio] : existentes)
        if (inicio.isValid()) feitos.insert(chave(colaborador, inicio));

    std::vector<NovoPeriodo> novos;
    for (const VinculoFerias& v : vinculos) {
        if (!v.DataInicioFerias.isValid() || v.ColaboradorID <= 0) continue;
        QDate inicio = v.DataInicioFerias;
        for (int n = 0; n < kMaxPeriodosPorVinculo && inicio.isValid() && inicio <= hoje; ++n) {
            if (v.DataRescisao.isValid() && inicio >= v.DataRescisao) break;
            const QDate vencimento = vencimentoPeriodoAquisitivo(inicio);
            if (!feitos.contains(chave(v.ColaboradorID, inicio))) {
                // Recording the new key as well keeps two employment rows of one employee with the
                // same start from creating the period twice.
                feitos.insert(chave(v.ColaboradorID, inicio));
                novos.push_back({v.ColaboradorID, inicio, vencimento.addDays(-1), vencimento});
            }
            // The step is taken even when the period already exists, so a gap in the middle is
            // filled and not only the tail.
            inicio = vencimento;
        }
    }
    return novos;
}

namespace {


// Rows per INSERT statement: few round trips on a server, few parameters per
// statement on both engines.
constexpr int kLinhasPorInsert = 200;

// Each row takes five placeholders, in the column order that gravaPeriodos binds. A full statement
// carries 200 x 5 = 1000 parameters.
QString textoInsert(int linhas) {
    QString sql = QStringLiteral("INSERT INTO ColaboradorFerias (ColaboradorID, PeriodoAquisitivoInicio, "
                                 "PeriodoAquisitivoFim, DataSistema, DataPrevista) VALUES ");
    for (int i = 0; i < linhas; ++i) sql += i ? QStringLiteral(", (?, ?, ?, ?, ?)") : QStringLiteral("(?, ?, ?, ?, ?)");
    return sql;
}

// Writes in blocks: 450 periods go out as 200, 200 and 50. The full-size statement is prepared
// once and run again with new values, and only a shorter last block needs a statement of its own.
// An empty list runs nothing.
void gravaPeriodos(SqlConnection& c, const std::vector<NovoPeriodo>& novos) {
    const bool sqlite = c.engine() == data::Engine::SQLite;
    auto preparar = [&](QSqlQuery& q, int linhas) {
        if (!q.prepare(textoInsert(linhas)))
            throw DatabaseError(QStringLiteral("Erro ao gerar os períodos de férias: %1").arg(q.lastError().text()));
    };
    QSqlQuery cheio(c.db());
    bool cheioPreparado = false;
    for (size_t pos = 0; pos < novos.size(); pos += kLinhasPorInsert) {
        const int linhas = int(std::min<size_t>(kLinhasPorInsert, novos.size() - pos));
        QSqlQuery resto(c.db());
        QSqlQuery* q = &cheio;
        if (linhas == kLinhasPorInsert) {
            if (!cheioPreparado) { preparar(cheio, linhas); cheioPreparado = true; }
        } else {
            preparar(resto, linhas);
            q = &resto;
        }
        // Positions restart at 0 for each statement, so a reused one has all its old values
        // overwritten.
        int i = 0;
        for (int r = 0; r < linhas; ++r) {
            const NovoPeriodo& p = novos[pos + size_t(r)];
            q->bindValue(i++, p.ColaboradorID);
            q->bindValue(i++, data::bindableValue(p.PeriodoAquisitivoInicio, sqlite));
            q->bindValue(i++, data::bindableValue(p.PeriodoAquisitivoFim, sqlite));
            q->bindValue(i++, data::bindableValue(p.DataSistema, sqlite));
            // DataPrevista starts out equal to the due day.
            q->bindValue(i++, data::bindableValue(p.DataSistema, sqlite));
        }
        if (!q->exec())
            throw DatabaseError(QStringLiteral("Erro ao gerar os períodos de férias: %1").arg(q->lastError().text()));
    }
}

// A generation this large follows a bulk load (a new or imported company):
// the server's automatic statistics lag behind it, and the vacation queries
// planned on "empty" tables join every period with every employee.
constexpr int kPeriodosParaEstatisticas = 1000;

// Fresh PostgreSQL statistics for the tables the vacation queries plan from.
// Only a help to the planner: a refusal (another owner) is no failure.
void atualizaEstatisticas(SqlConnection& c) {
    // Called after the generation's own commit. Since the error is swallowed, a refused ANALYZE
    // changes neither the periods nor the count returned.
    if (c.engine() != data::Engine::PostgreSQL) return;
    try {
        data::Transaction t(c);
        c.execute(QStringLiteral("ANALYZE Colaborador, ColaboradorAdmissaoRescisao, ColaboradorFerias"));
        t.commit();
    } catch (const DatabaseError&) {
    }
}

} // namespace

namespace {

// The generation of the company's employees, or of those of `ids` only.
int atualizaFerias(SqlConnection& c, int EmpresaID, const QList<int>* ids, const QDate& hoje) {
    // A null list means the whole company, an empty one means nobody; mixing them up would turn a
    // save that touches no one into a full generation.
    if (ids && ids->isEmpty()) return 0;
    c.ensureOpen();
    data::Transaction t(c);

    // One filter text serves both queries below, so both must name Colaborador as c.
    const QString soAlguns =
        ids ? QStringLiteral(" AND ") + c.dialect().inKeyList(QStringLiteral("c.ColaboradorID"), QStringLiteral("Ids")) : QString();
    auto liga = [&](SqlQuery& q) {
        q.bind(QStringLiteral("EmpresaID"), EmpresaID);
        if (ids) q.bind(QStringLiteral("Ids"), c.dialect().keyList(*ids));
    };
    std::vector<VinculoFerias> vinculos;
    {
        // Terminated rows are read too: periods begun before the termination are still owed, and
        // periodosFaltantes stops at that date.
        SqlQuery q(&c, QStringLiteral(
            "SELECT car.ColaboradorID, car.DataInicioFerias, car.DataRescisao "
            "FROM ColaboradorAdmissaoRescisao car "
            "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
            "WHERE c.EmpresaID = :EmpresaID AND car.DataInicioFerias IS NOT NULL%1 "
            "ORDER BY car.ColaboradorID, car.ColaboradorAdmissaoRescisaoID").arg(soAlguns));
        liga(q);
        q.open();
        vinculos.reserve(q.rows().size());
        for (const auto& row : q.rows())
            vinculos.push_back({row[0].toInt(), data::toDate(row[1]), data::toDate(row[2])});
    }
    std::vector<std::pair<int, QDate>> existentes;
    {
        SqlQuery q(&c, QStringLiteral(
            "SELECT cf.ColaboradorID, cf.PeriodoAquisitivoInicio FROM ColaboradorFerias cf "
            "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID WHERE c.EmpresaID = :EmpresaID%1").arg(soAlguns));
        liga(q);
        q.open();
        existentes.reserve(q.rows().size());
        for (const auto& row : q.rows()) existentes.emplace_back(row[0].toInt(), data::toDate(row[1]));
    }

    const std::vector<NovoPeriodo> novos = periodosFaltantes(vinculos, existentes, hoje);
    gravaPeriodos(c, novos);
    t.commit();
    if (int(novos.size()) >= kPeriodosParaEstatisticas) atualizaEstatisticas(c);
    return int(novos.size());
}

} // namespace

int prcAtualizaFeriasEmpresa(SqlConnection& c, int EmpresaID, const QDate& hoje) {
    return atualizaFerias(c, EmpresaID, nullptr, hoje);
}

// Passes the list's address even when it is empty, which atualizaFerias needs to tell it from the
// whole company.
int prcAtualizaFeriasColaboradores(SqlConnection& c, int EmpresaID, const QList<int>& ColaboradorIDs, const QDate& hoje) {
    return atualizaFerias(c, EmpresaID, &ColaboradorIDs, hoje);
}

// Repeats in SQL the limits of periodosFaltantes: a start up to and including hoje, and before the
// termination. If the latest due day is 01/02/2024, the employee is listed from that very day on,
// not on 31/01/2024. DISTINCT is needed because an employee may have several employment rows.
QList<int> colaboradoresComFeriasPendentes(SqlConnection& c, int EmpresaID, const QDate& hoje) {
    // Each employee's next period start is the latest due day (periods are
    // back to back), read from the index on (ColaboradorID, DataSistema).
    SqlQuery q(&c, QStringLiteral(
        "SELECT DISTINCT car.ColaboradorID FROM ColaboradorAdmissaoRescisao car "
        "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
        "LEFT JOIN (SELECT cf.ColaboradorID, MAX(cf.DataSistema) AS Proximo FROM ColaboradorFerias cf "
        "  JOIN Colaborador c2 ON c2.ColaboradorID = cf.ColaboradorID WHERE c2.EmpresaID = :EmpresaID "
        "  GROUP BY cf.ColaboradorID) u ON u.ColaboradorID = car.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND car.DataInicioFerias IS NOT NULL AND car.DataInicioFerias <= :Hoje "
        "AND (car.DataRescisao IS NULL OR car.DataInicioFerias < car.DataRescisao) "
        "AND (u.Proximo IS NULL "
        "  OR (u.Proximo <= :Hoje AND (car.DataRescisao IS NULL OR u.Proximo < car.DataRescisao)) "
        "  OR NOT EXISTS (SELECT 1 FROM ColaboradorFerias f WHERE f.ColaboradorID = car.ColaboradorID "
        "    AND f.PeriodoAquisitivoInicio = car.DataInicioFerias)) "
        "ORDER BY car.ColaboradorID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.bind(QStringLiteral("Hoje"), hoje);
    q.open();
    QList<int> ids;
    ids.reserve(qsizetype(q.rows().size()));
    for (const auto& row : q.rows()) ids << row[0].toInt();
    return ids;
}

// ---- company counts -------------------------------------------------------------

int contaFeriasEmpresa(SqlConnection& c, int EmpresaID, VencimentoFerias janela, const QDate& hoje) {
    // The due window as a range of DataSistema, so the index on it serves.
    QDate de, ate; // inclusive bounds; an empty `de` means no lower bound
    switch (janela) {
    case VencimentoFerias::Vencidas:
        ate = hoje.addDays(-1);
        break;
    case VencimentoFerias::Em30Dias:
        // Both ends are included, so the window spans 31 days.
        de = hoje;
        ate = hoje.addDays(30);
        break;
    case VencimentoFerias::Em6Meses: {
        // Counting from the first of the month avoids addMonths shortening a day such as the 31st.
        // For hoje 15/03/2024 the window runs from 01/04/2024 to 30/09/2024, so it can share days
        // with the 30-day window.
        const QDate primeiroDoMes(hoje.year(), hoje.month(), 1);
        de = primeiroDoMes.addMonths(1);
        ate = primeiroDoMes.addMonths(7).addDays(-1);
        break;
    }
    }
    // The text carries :De only when there is a lower bound, and the bind below follows the same
    // test.
    const QString condicao = de.isValid() ? QStringLiteral("cf.DataSistema >= :De AND cf.DataSistema <= :Ate")
                                          : QStringLiteral("cf.DataSistema <= :Ate");
    // One pass over the window's periods: the bookings are summed per period
    // (none gives 0). A booking list aggregated apart and matched with IN lets
    // the PostgreSQL planner, misled by a low row estimate, compare every
    // period with every aggregated row; a plain join with the bookings' index
    // cannot go that way.
    SqlQuery q(&c, QStringLiteral(
        "SELECT COUNT(*) AS Qtd FROM (SELECT cf.ColaboradorFeriasID "
        "FROM ColaboradorFerias cf JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
        "LEFT JOIN ColaboradorFeriasGozo g ON g.ColaboradorFeriasID = cf.ColaboradorFeriasID "
        "WHERE c.EmpresaID = :EmpresaID AND %1 "
        "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao car "
        "WHERE car.ColaboradorID = cf.ColaboradorID AND car.DataRescisao IS NULL) "
        "GROUP BY cf.ColaboradorFeriasID "
        "HAVING COALESCE(SUM(g.DiasConceder + g.DiasAbonoPecuniario + g.DiasDescontar), 0) < 30) p")
                         .arg(condicao));
    // The literal 30 in the HAVING stands for kDiasPorPeriodo and has to change with it.
    // Employment is tested with EXISTS because joining those rows would repeat the bookings and
    // inflate their sum.
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    if (de.isValid()) q.bind(QStringLiteral("De"), de);
    q.bind(QStringLiteral("Ate"), ate);
    q.open();
    return q.rows().empty() ? 0 : int(q.rows().front()[0].toLongLong());
}

} // namespace talvane::leave
