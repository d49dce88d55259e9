#pragma once
// What the training windows outside the register read and write: a notice
// and the employees it may go to with its recipients, the renewal's course
// rows, renewing them, and the class-day generator. Each write runs in one
// transaction with bound values.

#include "core/access/sessao.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <array>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

namespace consultas {

// Notice :ID with its sending and texts.
QString notificacao();
// The company's (:EmpresaID) employees with an e-mail, by name.
QString colaboradoresComEmail();
// Course rows of the company's (:EmpresaID) trainings with a validity, with
// the person's name and the training's validity, by title and name.
QString cursosComValidade();

} // namespace consultas

// The employees notice `TreinamentoEmailID` goes to.
QSet<int> destinatariosNotificacao(data::SqlConnection& c, int TreinamentoEmailID);
inline QSet<int> destinatariosNotificacao(const Sessao& sessao, int TreinamentoEmailID) {
    return destinatariosNotificacao(*sessao.conexao, TreinamentoEmailID);
}
// Adds the person to the notice's recipients, or takes them out when they
// are there already.
void alternaDestinatario(data::SqlConnection& c, int TreinamentoEmailID, int ColaboradorID);
inline void alternaDestinatario(const Sessao& sessao, int TreinamentoEmailID, int ColaboradorID) {
    alternaDestinatario(*sessao.conexao, TreinamentoEmailID, ColaboradorID);
}
// Adds (`incluir`) the listed people the notice does not go to yet, or takes
// out those it goes to; one transaction.
void marcaDestinatarios(data::SqlConnection& c, int TreinamentoEmailID, const QList<int>& colaboradores, bool incluir);
inline void marcaDestinatarios(const Sessao& sessao, int TreinamentoEmailID, const QList<int>& colaboradores,
                               bool incluir) {
    marcaDestinatarios(*sessao.conexao, TreinamentoEmailID, colaboradores, incluir);
}

// A renewal: every course row of the person for the training gets the date.
struct RenovacaoCurso {
    int ColaboradorID = 0;
    int TreinamentoID = 0;
    QDate Data;
};
// Writes the renewals in one transaction.
void renovaCursos(data::SqlConnection& c, const QList<RenovacaoCurso>& renovacoes);
inline void renovaCursos(const Sessao& sessao, const QList<RenovacaoCurso>& renovacoes) {
    renovaCursos(*sessao.conexao, renovacoes);
}

// The class-day generator's choices.
struct GeracaoDias {
    int TreinamentoID = 0;
    QDate Inicio, Termino;
    std::array<bool, 7> Dias{};   // Sunday .. Saturday
    QTime HoraInicio, HoraTermino, Intervalo;
};
// Writes the days in one transaction; returns how many were created. The
// times must pass the class-day checks (VerificaDia), else DatabaseError.
int GeraDiasTreinamento(data::SqlConnection& c, const GeracaoDias& g);
inline int GeraDiasTreinamento(const Sessao& sessao, const GeracaoDias& g) {
    return GeraDiasTreinamento(*sessao.conexao, g);
}

} // namespace talvane::evaluation
