#pragma once
// Team-development packages: the readings every window of the family shows
// (package steps, running steps, days remaining, the timeline bar and the
// texts made of them) as plain functions, and the rules that write (a new
// meeting, carrying tasks over, participants, finalising) as functions of a
// connection, each in one transaction with bound values.
//
// Days remaining are whole 24-hour periods from the server's date and time to
// DataMeta (a date), truncated toward zero: the same number in every window
// and report.

#include "core/access/sessao.h"
#include "core/ui/messages.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::teams {

// ---- readings -------------------------------------------------------------------------------

// Sum of the steps of meetings 1..k for each k, the steps given in meeting order.
QList<int> passosAcumulados(const QList<int>& passosEmOrdem);
// Calendar days from `hoje` to `meta`: positive when the target is later.
int diasRestantes(const QDateTime& agora, const QDate& meta);

// The timeline bar ("Linha do Tempo") with its hint and notice.
struct LinhaTempo {
    int barra = 0;            // 0..100
    QString dica;             // the bar's hint
    QString aviso;            // the red notice; shown only when avisoVisivel
    bool avisoVisivel = false;
};
// `d` the days remaining; `g` the days from meeting 1's date to the target.
// A span of zero days (meeting 1 on the target date) with the target still
// ahead has nothing elapsed yet: 0 %.
LinhaTempo linhaDoTempo(bool finalizado, bool temEncontros, int d, int g);

// "Já concluído" / "Vence Hoje" / "Venceu a N Dia(s)" / "Irá vencer em N Dia(s)" (goals viewer).
QString situacaoPacote(bool finalizado, int dias);
// "Vence Hoje!" / "Venceu há N dia(s)" / "N dia(s)" (meeting report).
QString restamRelatorio(int dias);
// The shape of the meeting sheet: green above 5 days, yellow 1 to 5, red otherwise.
QColor corPrazo(int dias);
// "hh H e nn Min" for an effectuated meeting, empty otherwise; " - " for an end before the start.
QString duracaoEncontro(bool efetivado, const QTime& inicio, const QTime& fim);
// "Enviar E-mail para: A, B e C".
QString rotuloDestinatarios(const QStringList& nomes);
// The text before the first blank (the whole name without one).
QString primeiroNome(const QString& nome);

// ---- reading the database -------------------------------------------------------------------

// Steps of a package (0 without meetings).
int passosPacote(data::SqlConnection& c, int GestaoEncontroID);
inline int passosPacote(const Sessao& sessao, int GestaoEncontroID) {
    return passosPacote(*sessao.conexao, GestaoEncontroID);
}
// Steps of the package's meetings other than `GestaoEncontroEncontroID`.
int passosOutrosEncontros(data::SqlConnection& c, int GestaoEncontroID, int GestaoEncontroEncontroID);
inline int passosOutrosEncontros(const Sessao& sessao, int GestaoEncontroID, int GestaoEncontroEncontroID) {
    return passosOutrosEncontros(*sessao.conexao, GestaoEncontroID, GestaoEncontroEncontroID);
}
int quantidadeEncontros(data::SqlConnection& c, int GestaoEncontroID);
inline int quantidadeEncontros(const Sessao& sessao, int GestaoEncontroID) {
    return quantidadeEncontros(*sessao.conexao, GestaoEncontroID);
}
// Steps of each package of the company (packages without meetings left out).
QHash<int, int> passosPorPacote(data::SqlConnection& c, int EmpresaID);
inline QHash<int, int> passosPorPacote(const Sessao& sessao, int EmpresaID) {
    return passosPorPacote(*sessao.conexao, EmpresaID);
}
// The running steps of the package's meetings by meeting number (meetings in
// number order; of two meetings with one number, the later one's sum).
QHash<int, int> passosAcumuladosPorEncontro(data::SqlConnection& c, int GestaoEncontroID);
inline QHash<int, int> passosAcumuladosPorEncontro(const Sessao& sessao, int GestaoEncontroID) {
    return passosAcumuladosPorEncontro(*sessao.conexao, GestaoEncontroID);
}
// Some meeting of the package is not effectuated.
bool temEncontroNaoEfetivado(data::SqlConnection& c, int GestaoEncontroID);
inline bool temEncontroNaoEfetivado(const Sessao& sessao, int GestaoEncontroID) {
    return temEncontroNaoEfetivado(*sessao.conexao, GestaoEncontroID);
}
// The timeline of a stored package on the server's date `hoje`.
LinhaTempo linhaDoTempoPacote(data::SqlConnection& c, int GestaoEncontroID, const QDateTime& agora);
inline LinhaTempo linhaDoTempoPacote(const Sessao& sessao, int GestaoEncontroID, const QDateTime& agora) {
    return linhaDoTempoPacote(*sessao.conexao, GestaoEncontroID, agora);
}

// Conditions of the package lists on alias `g`, binding :EmpresaID and :UsuarioID.
// Administration: own packages, those without a responsible user, and those the
// user's own employee record takes part in.
QString condicaoPacotesAdmin();
// Goals viewer: own packages and those the user's employee record takes part in.
QString condicaoPacotesVisualizacao();

struct ParticipanteLista {
    int ColaboradorID = 0;
    QString Nome;
    QString Email;
};
// Employees offered as participants: of the company, not rejected, with an
// open employment record, not yet taking part; by name.
QList<ParticipanteLista> colaboradoresElegiveis(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID);
inline QList<ParticipanteLista> colaboradoresElegiveis(const Sessao& sessao, int GestaoEncontroID, int EmpresaID) {
    return colaboradoresElegiveis(*sessao.conexao, GestaoEncontroID, EmpresaID);
}
// The participants (rows of the company), by name.
QList<ParticipanteLista> participantes(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID);
inline QList<ParticipanteLista> participantes(const Sessao& sessao, int GestaoEncontroID, int EmpresaID) {
    return participantes(*sessao.conexao, GestaoEncontroID, EmpresaID);
}

// The employee's latest analysis in the company and its "GZ - Gráfico Vórstico" file.
struct GraficoVorstico {
    QString nome;              // the employee's name
    bool temAnalise = false;   // an analysis in the company
    QString arquivo;           // the chart's file, trimmed; empty without one
};
GraficoVorstico graficoVorstico(const Sessao& sessao, int ColaboradorID, int EmpresaID);
// The meeting before the next one of a package: the last meeting's key, 0 without one.
int ultimoEncontro(const Sessao& sessao, int GestaoEncontroID);
// The key of meeting number `EncontroNum` of a package, 0 without one.
int encontroDeNumero(const Sessao& sessao, int GestaoEncontroID, int EncontroNum);

// A dataset of the family on the session's database: its statement, update table and key.
data::ClientDataSet* novoDataSet(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                                 const QString& tabela = QString(), const QString& chave = QString());
// A box titled "Atenção" with the information icon.
using ui::atencao;

// ---- writing --------------------------------------------------------------------------------

void adicionaParticipantes(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID, const QList<int>& colaboradores);
inline void adicionaParticipantes(const Sessao& sessao, int GestaoEncontroID, int EmpresaID,
                                  const QList<int>& colaboradores) {
    adicionaParticipantes(*sessao.conexao, GestaoEncontroID, EmpresaID, colaboradores);
}
void removeParticipantes(data::SqlConnection& c, int GestaoEncontroID, int EmpresaID, const QList<int>& colaboradores);
inline void removeParticipantes(const Sessao& sessao, int GestaoEncontroID, int EmpresaID,
                                const QList<int>& colaboradores) {
    removeParticipantes(*sessao.conexao, GestaoEncontroID, EmpresaID, colaboradores);
}

// Inserts the next meeting of the package (planned, 0 steps, dated on the
// server's date) and returns its key. The number is the package's highest plus
// one, taken after locking the package row inside the insert's transaction, so
// two users never get the same number.
int criaEncontro(data::SqlConnection& c, int GestaoEncontroID, bool preparar);
inline int criaEncontro(const Sessao& sessao, int GestaoEncontroID, bool preparar) {
    return criaEncontro(*sessao.conexao, GestaoEncontroID, preparar);
}
// Deletes a meeting with its tasks and lessons, in one transaction.
void excluiEncontro(data::SqlConnection& c, int GestaoEncontroEncontroID);
inline void excluiEncontro(const Sessao& sessao, int GestaoEncontroEncontroID) {
    excluiEncontro(*sessao.conexao, GestaoEncontroEncontroID);
}
// Moves the open tasks of `de` to `para` (the done ones stay), in one transaction.
// Returns the number moved.
int jogaTarefas(data::SqlConnection& c, int de, int para);
inline int jogaTarefas(const Sessao& sessao, int de, int para) { return jogaTarefas(*sessao.conexao, de, para); }

} // namespace talvane::teams
