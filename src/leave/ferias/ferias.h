#pragma once
// Vacation rules: acquisition periods of twelve months, each worth 30 days,
// used up by bookings (rest days, cash-allowance days and deducted days).
//
// The rules over one period and its bookings are plain functions of the data
// and of the moment they are asked at, so the data module, the reports and the
// tests share them. The company-wide work (creating the missing periods and the
// three due counts) takes the connection and the company and runs in SQL.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// Days every acquisition period is worth.
constexpr int kDiasPorPeriodo = 30;

// One booking against a period (ColaboradorFeriasGozo).
struct GozoFerias {
    int ColaboradorFeriasGozoID = 0;
    int ColaboradorFeriasID = 0;
    int DiasConceder = 0;
    int DiasAbonoPecuniario = 0;
    int DiasDescontar = 0;
    QDate PeriodoGozoInicio;   // empty when no rest days were granted
    QDate DataRetorno;         // empty when no rest days were granted
    int diasUsados() const { return DiasConceder + DiasAbonoPecuniario + DiasDescontar; }
};

// One acquisition period (ColaboradorFerias) as the data module holds it.
struct PeriodoFerias {
    int ColaboradorFeriasID = 0;
    int ColaboradorID = 0;
    QDate PeriodoAquisitivoInicio;
    QDate PeriodoAquisitivoFim;
    QDate DataSistema;         // the day the period falls due
    int QtdDiasVencido = 0;    // days from the load's today to DataSistema (negative: past due)
};

using Gozos = std::vector<const GozoFerias*>;

// ---- one period ---------------------------------------------------------------

// "de 01/02/2023 a 31/01/2024".
QString formataPeriodoAquisitivo(const QDate& DataInicio, const QDate& DataFim);
// The period shape every writer uses: end = start + 12 months - 1 day, due
// (DataSistema and DataPrevista) = start + 12 months.
QDate fimPeriodoAquisitivo(const QDate& inicio);
QDate vencimentoPeriodoAquisitivo(const QDate& inicio);
// Latest start date of the vacation: the period's end + 12 calendar months
// (the day kept, or the month's last day) - 31 days.
QDate dataLimite(const QDate& PeriodoAquisitivoFim);

// Sum of the bookings' rest, allowance and deducted days.
int diasUsados(const Gozos& gozos);
// 30 - used days; negative when the bookings exceed 30.
int saldoFerias(const Gozos& gozos);
// Days used so far at `agora`, walking the bookings in order: a booking that
// starts at `agora`'s day or later marks the period with -1 (a booking not yet
// begun); of the others, the first adds its full days, and a later one adds
// only the days elapsed since its start when those are fewer than the running
// total. 0 without bookings.
int diasGozados(const Gozos& gozos, const QDateTime& agora);
// Due and not used up: QtdDiasVencido < 0 and 0 <= diasGozados <= 29.
bool feriasEstaVencida(const PeriodoFerias& p, const Gozos& gozos, const QDateTime& agora);
// Latest DataRetorno among the bookings; empty when none carries one.
QDate ultimoRetorno(const Gozos& gozos);

// ---- per-employee counts (a period at a time) -----------------------------------

bool contaComoVencida(const PeriodoFerias& p, const Gozos& gozos, const QDateTime& agora);
bool contaComoAVencer(const PeriodoFerias& p, const Gozos& gozos, const QDateTime& agora);
bool contaComoGozada(const Gozos& gozos, const QDateTime& agora);
bool contaComoProgramada(const Gozos& gozos, const QDateTime& agora);
// Start dates (dd/mm/yyyy) of the bookings with rest days that start at
// `agora`'s day or later, in order.
QStringList datasProgramadas(const Gozos& gozos, const QDateTime& agora);

// ---- creating the company's periods ------------------------------------------------

// Employment row as the generation reads it.
struct VinculoFerias {
    int ColaboradorID = 0;
    QDate DataInicioFerias;
    QDate DataRescisao;        // empty while employed
};

// Period to create.
struct NovoPeriodo {
    int ColaboradorID = 0;
    QDate PeriodoAquisitivoInicio;
    QDate PeriodoAquisitivoFim;
    QDate DataSistema;
    bool operator==(const NovoPeriodo&) const = default;
};

// Consecutive periods from each row's counting start (each begins on the
// previous one's due day) that have begun by `hoje` and, for a terminated row,
// before its termination date; those whose employee already has a period
// beginning on the same day are left out. `existentes` holds (ColaboradorID,
// PeriodoAquisitivoInicio) pairs.
std::vector<NovoPeriodo> periodosFaltantes(const std::vector<VinculoFerias>& vinculos,
                                           const std::vector<std::pair<int, QDate>>& existentes,
                                           const QDate& hoje);

// The periods' creation procedure: writes the company's missing periods
// (periodosFaltantes of its employees' employment rows) in one transaction and
// returns how many it wrote. Running it again writes nothing. Raises
// DatabaseError; nothing is written then.
int prcAtualizaFeriasEmpresa(data::SqlConnection& c, int EmpresaID, const QDate& hoje);
// The same for some employees of the company only (their employment rows and
// periods alone are read): what a save of one employee's admission,
// termination or counting start needs. An empty list writes nothing.
int prcAtualizaFeriasColaboradores(data::SqlConnection& c, int EmpresaID, const QList<int>& ColaboradorIDs,
                                   const QDate& hoje);

// The company's employees whose periods are behind `hoje`, from one grouped
// statement that reads no period row into the client: an employment row whose
// counting start has come (before its termination) without a period beginning
// on it, or an employee whose latest period has fallen due by `hoje` (before
// the row's termination) with nothing after it. Periods are created back to
// back, so an employee found by neither has every period the generation would
// create as far as the due counts go; the generation of those found
// (prcAtualizaFeriasColaboradores) brings them up to date, filling any gap too.
// Raises DatabaseError.
QList<int> colaboradoresComFeriasPendentes(data::SqlConnection& c, int EmpresaID, const QDate& hoje);

// ---- company counts -------------------------------------------------------------

enum class VencimentoFerias {
    Vencidas,     // DataSistema before today
    Em30Dias,     // DataSistema from today to today + 30
    Em6Meses,     // DataSistema 1 to 6 calendar months ahead (month boundaries crossed)
};

// Periods not used up (no booking, or bookings using under 30 days) of the
// company's employees with an employment row without termination, whose due
// day matches the window. Raises DatabaseError.
int contaFeriasEmpresa(data::SqlConnection& c, int EmpresaID, VencimentoFerias janela, const QDate& hoje);

} // namespace talvane::leave
