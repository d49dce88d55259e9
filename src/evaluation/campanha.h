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

#include "core/data/recusa.h"

#include <QDate>
#include <QHash>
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
// Starts the campaign (Iniciada, DataInicio = the server's date) and, on the
// evaluation's first start, the evaluation (Iniciado, DataHora = the server's
// moment), in one transaction. True when the evaluation was started now.
bool iniciaCampanha(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID);

// A new, not started campaign of the same evaluation with the title given and
// every participant of the source (no logins, no answers), in one
// transaction; returns its key, taken from its own insert.
int duplicaCampanha(data::SqlConnection& c, int avaliacaoCampanhaID, const QString& titulo);

// Evaluated persons of the evaluation over all its campaigns.
int contaAvaliadosAvaliacao(data::SqlConnection& c, int avaliacaoID);
// The question asked before a change to type 'S' removes `n` evaluated persons.
QString textoMudancaTipo(int n);
// Removes every evaluated person of the evaluation (all campaigns).
void removeAvaliadosAvaliacao(data::SqlConnection& c, int avaliacaoID);

// ---- participants --------------------------------------------------------------------------

// Kind of a participant: 1 evaluated person, 2 evaluator.
enum TipoParticipante { Avaliado = 1, Avaliador = 2 };

// The participant row of an employee, 0 when none.
int participante(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID);
void insereParticipante(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID);
void removeParticipante(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoID, int avaliacaoCampanhaID);
// An external evaluator (no employee), name and address as typed.
int insereAvaliadorExterno(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID, const QString& nome,
                           const QString& email);
// ExcluirAvaliadoAvaliador: an evaluated person by employee, evaluation and
// campaign; an evaluator by its row. True when a row went.
bool excluiAvaliadoAvaliador(data::SqlConnection& c, int tipo, int colaboradorID, int avaliacaoAvaliadoresID,
                             int avaliacaoID, int avaliacaoCampanhaID);

// ---- logins --------------------------------------------------------------------------------

// GerarLoginsAvaliador: the missing logins of one evaluator of a started
// campaign (one for a survey; one per evaluated person for a performance
// evaluation, none for himself unless AutoAvaliar). Refused, nothing written,
// when the campaign is not started. Returns the logins created.
int gerarLoginsAvaliador(data::SqlConnection& c, int avaliacaoAvaliadoresID, const AoRecusar& aoRecusar);
// The same for every evaluator of a started campaign at once; 0 for a campaign
// not started.
int gerarLoginsCampanha(data::SqlConnection& c, int avaliacaoCampanhaID);

// Marks the evaluator's open logins for an invitation (Enviado 0); returns them.
int solicitaEnvio(data::SqlConnection& c, int avaliacaoAvaliadoresID);

// Gives each listed login without IDUnico one (120 characters, unique over
// all logins), in one transaction. Returns how many got one.
int preencheIDUnico(data::SqlConnection& c, const std::vector<int>& loginIDs);

// ---- counters ------------------------------------------------------------------------------

struct ContagemCampanha {
    int avaliados = 0;     // "Qtd. Avaliados"
    int avaliadores = 0;   // "Qtd. Avaliadores"
    int respostas = 0;     // "Qtd. Respostas": answered logins of its evaluators
};
// Per campaign of the evaluations of `empresa` (null: master rows), by grouped queries.
QHash<int, ContagemCampanha> contagemCampanhas(data::SqlConnection& c, const QVariant& empresa);

struct ContagemAvaliador {
    int disponiveis = 0;   // "Qtd. Avaliação Disponível:": logins of the evaluator
    int respondidas = 0;   // "Qtd. Avaliação Respondida:": answered logins
    int abertas = 0;       // open logins (Bloqueado 0)
    int emails = 0;        // "Qtd. E-mail enviado:": largest Contador, 0 when none
};
// Per evaluator of the campaign, in one grouped query.
QHash<int, ContagemAvaliador> contagemAvaliadores(data::SqlConnection& c, int avaliacaoCampanhaID);
ContagemAvaliador contagemAvaliador(data::SqlConnection& c, int avaliacaoAvaliadoresID);
// Answered logins naming an evaluated row.
int respondidasAvaliado(data::SqlConnection& c, int avaliacaoAvaliadosID);

// ---- the site's pages ----------------------------------------------------------------------

// The site's base address ([Servicos] SiteQuestionarioUrl), ending with "/";
// empty when not configured.
QString baseSiteQuestionario();
// base + "login.php?login=…&senha=…", values URL-encoded.
QUrl urlLogin(const QString& base, const QString& login, const QString& senha);
// base + "visualizaquestionario.php?id=…".
QUrl urlVisualiza(const QString& base, const QString& idUnico);
// base + "assinaturas/userx.png".
QUrl urlUserx(const QString& base);
// Opens an address in the default browser; tests replace it.
using AbreNavegador = std::function<bool(const QUrl&)>;
AbreNavegador setAbreNavegador(AbreNavegador f);
bool abreNavegador(const QUrl& url);

} // namespace talvane::evaluation
