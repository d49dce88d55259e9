#pragma once
// Collective vacations: the same days booked for a group of employees under
// one ColaboradorFeriasColetiva header. Employees admitted this calendar year
// (no year boundary crossed yet) also start a new vacation count on a date the user
// gives: their counting start moves, the periods after the old start go and a
// period from the new start is written. Removing the collective vacation (or
// one employee from it) undoes that and restores the old counting start.

#include "core/access/sessao.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// Number of days, clamped to 1..30 ("Número de Dias").
int diasColetivas(const QString& texto);
// Employees aged 18 to 50, or without a birth date, may take part.
bool idadeSelecionavel(const QVariant& idade);
// Whole years from the birth date to `hoje` as the list shows them:
// floor(days / 365.25); null without a birth date.
QVariant idadeColetivas(const QDate& nascimento, const QDate& hoje);

// An employee the collective vacation may take: active, with a vacation
// counting start.
struct CandidatoColetiva {
    int ColaboradorID = 0;
    QString Nome;
    QDate DataNascimento, DataAdmissao, DataInicioFerias;
};
// The company's candidates by name, or those of one team (its members and
// its leader) when `EquipeID` is above 0.
std::vector<CandidatoColetiva> candidatosColetiva(data::SqlConnection& c, int EmpresaID, int EquipeID = 0);

struct ParticipanteColetiva {
    int ColaboradorID = 0;
    QString Nome;
    QDate DataInicioFerias;      // the current counting start
    int AnosDeEmpresa = 0;       // whole years since the admission
    QDate NovaContagem;          // new counting start (needed under one year)
    double Valor = 0;            // amount paid with the booking
};

struct PedidoColetiva {
    int EmpresaID = 0;
    QDate inicio;
    int dias = 0;
    QDate fim() const { return inicio.addDays(dias - 1); }
    QDate retorno() const { return fim().addDays(1); }
    std::vector<ParticipanteColetiva> participantes;   // in list order
};

// A refusal with its message; nothing was written.
class RecusaColetiva : public std::runtime_error {
public:
    explicit RecusaColetiva(const QString& texto);
    QString texto;
};

// The checks on the new counting starts before anything is read: employees
// under one year without a new start, or with one before the rest's start.
// Empty when all are fine, else the refusal text.
QString verificaNovasContagens(const PedidoColetiva& p);

struct ResultadoColetiva {
    int ColaboradorFeriasColetivaID = 0;
    int incluidos = 0;
    QStringList semPeriodo;      // employees left out: no period within a year before the start
};

// Writes the header, every booking, the new counting starts and periods in
// one transaction and returns the header's key (taken from its own insert;
// Hash is filled too). Each employee's booking goes on the first period in
// key order whose start lies at most 365 days before the rest's start.
// Raises RecusaColetiva (nothing written) when a new counting start is
// missing or too early, when an employee's period lacks the balance, or when
// a period the new count replaces holds bookings; database errors reach the
// caller with nothing written.
ResultadoColetiva efetivaFeriasColetivas(data::SqlConnection& c, const PedidoColetiva& p, const QDateTime& agora);

// The final message: success, naming the employees that were left out.
QString mensagemColetivaGerada(const ResultadoColetiva& r);

// Removes one employee (ColaboradorID > 0) or the whole collective vacation
// (0) in one transaction: the old counting starts come back, the bookings
// and periods it wrote go, and for the whole one the header.
void removeFeriasColetivas(data::SqlConnection& c, int ColaboradorFeriasColetivaID, int ColaboradorID = 0);

// The same on the session's central database, for the windows.
inline std::vector<CandidatoColetiva> candidatosColetiva(const Sessao& s, int EmpresaID, int EquipeID = 0) {
    return candidatosColetiva(*s.conexao, EmpresaID, EquipeID);
}
inline void removeFeriasColetivas(const Sessao& s, int ColaboradorFeriasColetivaID, int ColaboradorID = 0) {
    removeFeriasColetivas(*s.conexao, ColaboradorFeriasColetivaID, ColaboradorID);
}
// efetivaFeriasColetivas at the server's moment; a refusal comes back as its
// text in `recusa` (nothing written), which is empty when the rest was written.
ResultadoColetiva efetivaFeriasColetivas(const Sessao& s, const PedidoColetiva& p, QString& recusa);

} // namespace talvane::leave
