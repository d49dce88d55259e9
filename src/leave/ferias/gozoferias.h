#pragma once
// Booking a vacation against one acquisition period: the dates the booking
// dialog computes while the user types (rest end, cash-allowance days, the
// return day), the texts it shows, the colleagues of the employee's teams who
// are away in the same days, and the insert, which checks the period's balance
// again inside its own transaction.

#include "core/access/sessao.h"
#include "core/data/recusa.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// Placement of the cash allowance (AbonoPecuniario): index of the dialog's choice.
enum class Abono { Sem = 0, NoFinal = 1, NoInicio = 2 };
// Days a cash allowance converts.
constexpr int kDiasAbono = 10;

// The first working day after the last rest day: the next day, moved past a
// Sunday and, unless the employee may return on a Saturday, past a Saturday.
// Holidays are not considered.
QDate dataRetornoFerias(const QDate& fimGozo, bool podeSabado);

// The dates of one booking as the dialog shows them.
struct DatasGozo {
    QDate inicio;        // first rest day (typed)
    QDate fim;           // last rest day
    QDate abonoInicio;   // first allowance day
    QDate abonoFim;      // last allowance day
    QDate retorno;       // return to work
};

// Recomputes the dates after a change of the days or of the allowance choice:
// rest end = start + days - 1; "No Final" puts the allowance right after the
// rest, "No Início" in the ten days before it; "Sem Abono" leaves the
// allowance dates as they were. Then the return day.
DatasGozo calculaDatasGozo(DatasGozo datas, int diasConceder, Abono abono, bool podeSabado);
// After the user typed the allowance start: its end follows by 9 days, except
// for "No Início" with rest days, which ends the day before the rest.
QDate abonoFimDigitado(const QDate& abonoInicio, Abono abono, bool temDiasConceder, const QDate& inicioGozo);

// The balance while typing: the period's balance at opening less every day
// this booking uses.
inline int saldoGozo(int saldoOriginal, int descontar, int conceder, int abono) {
    return saldoOriginal - descontar - conceder - abono;
}

// An amount typed in the Brazilian format ("1.234,56", "1234,5"); 0 when it
// is not a number.
double valorDigitado(const QString& texto);

// ---- colleagues on vacation -------------------------------------------------------

struct ColegaFerias {
    int ColaboradorID = 0;
    QString Nome;
    QString EquipeNome;
};

// Bookings of the other members of every team the employee is a member of
// whose rest overlaps the days from `inicio` to `fim` (both included): a
// colleague's rest that starts before and ends after the new one counts too.
// One entry per booking and team, ordered by colleague name; empty when `fim`
// lies before `inicio` (no rest days).
std::vector<ColegaFerias> colegasEmFerias(data::SqlConnection& c, int ColaboradorID, const QDate& inicio, const QDate& fim);
// "As férias irá conflitar com os seguintes membros da equipe "<team>:..."
// naming each colleague once, in order; empty without colleagues.
QString avisoColegasEmFerias(const std::vector<ColegaFerias>& colegas);

// ---- the booking ----------------------------------------------------------------------

struct NovoGozo {
    int ColaboradorFeriasID = 0;
    int DiasConceder = 0;
    int DiasAbonoPecuniario = 0;
    Abono AbonoPecuniario = Abono::Sem;
    int DiasDescontar = 0;
    DatasGozo datas;                 // rest dates stored only with rest days, allowance dates only with allowance days
    QDate DataEmissao;
    QDate DataPagamento;
    double ValorPagamento = 0;
    QString obs;
    int ColaboradorFeriasColetivaID = 0;   // 0: an ordinary booking
};

// What a booking may not store, given the balance its period has before it:
// more days than that balance, or no days at all (rest, discounted or
// allowance). Every writer of a booking asks it (the booking dialog before
// its question, the insert inside its transaction, collective vacations for
// each employee); nothing when the booking may be stored.
std::optional<data::Recusa> recusaGozo(const NovoGozo& g, int saldoAntes);

// A booking the rule refused when it was about to be written (another
// booking of the period was written since the dialog read the balance).
class GozoRecusado : public std::runtime_error {
public:
    GozoRecusado(data::Recusa recusa, int saldo);
    data::Recusa recusa;
    int saldo;                       // the balance left before this booking
};

// Days already used on the period, read from the database.
int diasUsadosPeriodo(data::SqlConnection& c, int ColaboradorFeriasID);

// Writes the booking in one transaction after reading the period's used days
// again (the period's row is locked first where the engine allows it) and
// returns its key. Raises GozoRecusado, with nothing written, when recusaGozo
// refuses it against the balance read there; database errors reach the
// caller.
qint64 insereGozo(data::SqlConnection& c, const NovoGozo& g);

// Writes the booking row only, returning its key: for a caller that checked
// the period's balance inside its own transaction (collective vacations).
qint64 gravaGozo(data::SqlConnection& c, const NovoGozo& g);
// The columns of a booking row and its values in their order, as gravaGozo
// writes them (rest dates only with rest days, allowance dates only with
// allowance days): for writers of many bookings at once.
const QStringList& colunasGozo();
QVariantList valoresGozo(const NovoGozo& g);

// "Confirma efetivação das férias:..." for the confirmation box.
QString textoConfirmacaoGozo(const NovoGozo& g, int saldo);

// The same on the session's central database, for the windows.
inline std::vector<ColegaFerias> colegasEmFerias(const Sessao& s, int ColaboradorID, const QDate& inicio, const QDate& fim) {
    return colegasEmFerias(*s.conexao, ColaboradorID, inicio, fim);
}
// insereGozo; a refused booking comes back in `recusado` (nothing written, 0
// returned), empty when it was written.
qint64 insereGozo(const Sessao& s, const NovoGozo& g, std::optional<GozoRecusado>& recusado);

} // namespace talvane::leave
