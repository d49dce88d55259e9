#pragma once
// Evaluation campaigns, their participants and the web logins of the
// questionnaire site, as functions of a connection.
//
// The contract with the site and its mailer: the client writes one login per
// evaluator of a satisfaction survey, or per evaluator and evaluated person of
// a performance evaluation, with Bloqueado 0 and Contador 0; it sets Enviado 0
// on an evaluator's open logins to ask for an invitation and gives answered
// logins a unique IDUnico. The mailer sends each login with Enviado 0 and
// Bloqueado 0 and sets Enviado 1, Contador + 1; the site writes the answers,
// Bloqueado 1 and DataRespondido.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

using data::AoRecusar;

// ---- start, duplicate, type change ---------------------------------------------------------

// The confirmation asked before a campaign starts.
QString textoConfirmaInicio();
// The start checks (ValidarInicioCampanha): empty when the campaign may
// start, else the refusal shown under "Impossível Iniciar Campanha".
QString validaInicioCampanha(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID);
inline QString validaInicioCampanha(const Sessao& sessao, int avaliacaoID, int avaliacaoCampanhaID) {
    return validaInicioCampanha(*sessao.conexao, avaliacaoID, avaliacaoCampanhaID);
}
// Starts the campaign (Iniciada, DataInicio = the server's date) and, on the
// evaluation's first start, the evaluation (Iniciado, DataHora = the server's
// moment), in one transaction. True when the evaluation was started now.
bool iniciaCampanha(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID);
inline bool iniciaCampanha(const Sessao& sessao, int avaliacaoID, int avaliacaoCampanhaID) {
    return iniciaCampanha(*sessao.conexao, avaliacaoID, avaliacaoCampanhaID);
}

// A new, not started campaign of the same evaluation with the title given and
// every participant of the source (no logins, no answers), in one
// transaction; returns its key, taken from its own insert.
int duplicaCampanha(data::SqlConnection& c, int avaliacaoCampanhaID, const QString& titulo);
inline int duplicaCampanha(const Sessao& sessao, int avaliacaoCampanhaID, const QString& titulo) {
    return duplicaCampanha(*sessao.conexao, avaliacaoCampanhaID, titulo);
}

// Evaluated persons of the evaluation over all its campaigns.
int contaAvaliadosAvaliacao(data::SqlConnection& c, int avaliacaoID);
inline int contaAvaliadosAvaliacao(const Sessao& sessao, int avaliacaoID) {
    return contaAvaliadosAvaliacao(*sessao.conexao, avaliacaoID);
}
// The question asked before a change to type 'S' removes `n` evaluated persons.
QString textoMudancaTipo(int n);
// Removes every evaluated person of the evaluation (all campaigns).
void removeAvaliadosAvaliacao(data::SqlConnection& c, int avaliacaoID);
inline void removeAvaliadosAvaliacao(const Sessao& sessao, int avaliacaoID) {
    removeAvaliadosAvaliacao(*sessao.conexao, avaliacaoID);
}

// ---- participants --------------------------------------------------------------------------

// Kind of a participant: 1 evaluated person, 2 evaluator.
enum TipoParticipante { Avaliado = 1, Avaliador = 2 };

// The participant row of an employee, 0 when none.
int participante(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID);
inline int participante(const Sessao& sessao, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID) {
    return participante(*sessao.conexao, tipo, colaboradorID, avaliacaoID, avaliacaoCampanhaID);
}
void insereParticipante(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID);
inline void insereParticipante(const Sessao& sessao, int tipo, int colaboradorID, int avaliacaoID,
                               int avaliacaoCampanhaID) {
    insereParticipante(*sessao.conexao, tipo, colaboradorID, avaliacaoID, avaliacaoCampanhaID);
}
void removeParticipante(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID);
inline void removeParticipante(const Sessao& sessao, int tipo, int colaboradorID, int avaliacaoID,
                               int avaliacaoCampanhaID) {
    removeParticipante(*sessao.conexao, tipo, colaboradorID, avaliacaoID, avaliacaoCampanhaID);
}
// An external evaluator (no employee), name and address as typed.
int insereAvaliadorExterno(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID, const QString& nome,
                           const QString& email);
inline int insereAvaliadorExterno(const Sessao& sessao, int avaliacaoID, int avaliacaoCampanhaID,
                                  const QString& nome, const QString& email) {
    return insereAvaliadorExterno(*sessao.conexao, avaliacaoID, avaliacaoCampanhaID, nome, email);
}
// ExcluirAvaliadoAvaliador: an evaluated person by employee, evaluation and
// campaign; an evaluator by its row. True when a row went.
bool excluiAvaliadoAvaliador(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoAvaliadoresID,
                             int avaliacaoID, int avaliacaoCampanhaID);
// The same on the session's database, where a row the database keeps (an
// evaluator whose logins hold answers) is false as well.
bool excluiAvaliadoAvaliador(const Sessao& sessao, int tipo, int colaboradorID, int avaliacaoAvaliadoresID,
                             int avaliacaoID, int avaliacaoCampanhaID);

// A participant of a campaign as its card shows it: the evaluated persons of
// the campaign by name, or the rows of `sqlAvaliadores` (:A the evaluation,
// :C the campaign; columns key, ColaboradorID, Nome, Email, Foto, ...).
struct ParticipanteCampanha {
    int chave = 0;             // AvaliacaoAvaliadosID or AvaliacaoAvaliadoresID
    int ColaboradorID = 0;     // 0 for an external evaluator
    QString Nome;
    QString Email;
    QByteArray Foto;
    int nomeCartao = 0;        // column `colunaNome` of the evaluators' rows; the key for evaluated persons
};
std::vector<ParticipanteCampanha> participantesCampanha(const Sessao& sessao, bool avaliados, int avaliacaoID,
                                                        int avaliacaoCampanhaID, const QString& sqlAvaliadores,
                                                        int colunaNome);
// Takes the employees of `inserir` into the campaign and those of `remover`
// out of it, in one transaction.
void alteraParticipantes(const Sessao& sessao, int tipo, const QList<int>& inserir, const QList<int>& remover,
                         int avaliacaoID, int avaliacaoCampanhaID);

// ---- logins --------------------------------------------------------------------------------

// GerarLoginsAvaliador: the missing logins of one evaluator of a started
// campaign (one for a survey; one per evaluated person for a performance
// evaluation, none for himself unless AutoAvaliar). Refused, nothing written,
// when the campaign is not started. Returns the logins created.
int gerarLoginsAvaliador(data::SqlConnection& c, int avaliacaoAvaliadoresID, const AoRecusar& aoRecusar);
inline int gerarLoginsAvaliador(const Sessao& sessao, int avaliacaoAvaliadoresID, const AoRecusar& aoRecusar) {
    return gerarLoginsAvaliador(*sessao.conexao, avaliacaoAvaliadoresID, aoRecusar);
}
// The same for every evaluator of a started campaign at once; 0 for a campaign
// not started.
int gerarLoginsCampanha(data::SqlConnection& c, int avaliacaoCampanhaID);
inline int gerarLoginsCampanha(const Sessao& sessao, int avaliacaoCampanhaID) {
    return gerarLoginsCampanha(*sessao.conexao, avaliacaoCampanhaID);
}

// Marks the evaluator's open logins for an invitation (Enviado 0); returns them.
int solicitaEnvio(data::SqlConnection& c, int avaliacaoAvaliadoresID);
inline int solicitaEnvio(const Sessao& sessao, int avaliacaoAvaliadoresID) {
    return solicitaEnvio(*sessao.conexao, avaliacaoAvaliadoresID);
}

// Gives each listed login without IDUnico one (120 characters, unique over
// all logins), in one transaction. Returns how many got one.
int preencheIDUnico(data::SqlConnection& c, const std::vector<int>& loginIDs);
inline int preencheIDUnico(const Sessao& sessao, const std::vector<int>& loginIDs) {
    return preencheIDUnico(*sessao.conexao, loginIDs);
}

// ---- counters ------------------------------------------------------------------------------

struct ContagemCampanha {
    int avaliados = 0;     // "Qtd. Avaliados"
    int avaliadores = 0;   // "Qtd. Avaliadores"
    int respostas = 0;     // "Qtd. Respostas": answered logins of its evaluators
};
// Per campaign of the evaluations of `empresa` (null: master rows), by grouped queries.
QHash<int, ContagemCampanha> contagemCampanhas(data::SqlConnection& c, const QVariant& empresa);
inline QHash<int, ContagemCampanha> contagemCampanhas(const Sessao& sessao, const QVariant& empresa) {
    return contagemCampanhas(*sessao.conexao, empresa);
}

struct ContagemAvaliador {
    int disponiveis = 0;   // "Qtd. Avaliação Disponível:": logins of the evaluator
    int respondidas = 0;   // "Qtd. Avaliação Respondida:": answered logins
    int abertas = 0;       // open logins (Bloqueado 0)
    int emails = 0;        // "Qtd. E-mail enviado:": largest Contador, 0 when none
};
// Per evaluator of the campaign, in one grouped query.
QHash<int, ContagemAvaliador> contagemAvaliadores(data::SqlConnection& c, int avaliacaoCampanhaID);
inline QHash<int, ContagemAvaliador> contagemAvaliadores(const Sessao& sessao, int avaliacaoCampanhaID) {
    return contagemAvaliadores(*sessao.conexao, avaliacaoCampanhaID);
}
ContagemAvaliador contagemAvaliador(data::SqlConnection& c, int avaliacaoAvaliadoresID);
inline ContagemAvaliador contagemAvaliador(const Sessao& sessao, int avaliacaoAvaliadoresID) {
    return contagemAvaliador(*sessao.conexao, avaliacaoAvaliadoresID);
}
// Answered logins naming an evaluated row.
int respondidasAvaliado(data::SqlConnection& c, int avaliacaoAvaliadosID);
inline int respondidasAvaliado(const Sessao& sessao, int avaliacaoAvaliadosID) {
    return respondidasAvaliado(*sessao.conexao, avaliacaoAvaliadosID);
}

// ---- the site's pages ----------------------------------------------------------------------

// The site's base address ([Servicos] SiteQuestionarioUrl), ending with "/";
// empty when not configured.
QString baseSiteQuestionario();
// base + "login.php?login=…&senha=…", values URL-encoded.
QUrl urlLogin(const QString& base, const QString& login, const QString& senha);
// base + "visualizaquestionario.php?id=…".
QUrl urlVisualiza(const QString& base, const QString& idUnico);
// base + "assinaturas/userx.png".
// The largest default evaluator picture downloaded and read (a small PNG).
constexpr qint64 kLimiteUserx = qint64(1) << 20;
QUrl urlUserx(const QString& base);
// Opens an address in the default browser; tests replace it.
using AbreNavegador = std::function<bool(const QUrl&)>;
AbreNavegador setAbreNavegador(AbreNavegador f);
bool abreNavegador(const QUrl& url);

} // namespace talvane::evaluation
