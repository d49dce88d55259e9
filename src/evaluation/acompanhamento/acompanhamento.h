#pragma once
// What the follow-up window shows of a started campaign, read in a few
// grouped statements: the open and answered logins, the figures of the
// evaluation and campaign, the invitations, the latest answers and the
// participants of its tabs. Nothing here writes.

#include "core/access/sessao.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

struct FigurasCampanha {
    QString Tipo;                  // 'D' performance evaluation, else a survey
    int abertas = 0;               // logins of the campaign's evaluators not answered (Bloqueado false)
    int respondidas = 0;
    int avaliados = 0;
    int avaliadoresInternos = 0;   // with a ColaboradorID
    int avaliadoresExternos = 0;
    int grupos = 0;
    int textoSimples = 0, textoLongo = 0, unicaEscolha = 0, multiplaEscolha = 0;
    int naoEnviados = 0;           // logins with Enviado 0
    int emails = 0;                // sum of Contador
};
FigurasCampanha carregaFiguras(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID);
inline FigurasCampanha carregaFiguras(const Sessao& sessao, int avaliacaoID, int avaliacaoCampanhaID) {
    return carregaFiguras(*sessao.conexao, avaliacaoID, avaliacaoCampanhaID);
}

// One answered login of the campaign.
struct RespostaRecente {
    int AvaliacaoAvaliadoresLoginID = 0;
    int AvaliacaoAvaliadoresID = 0;
    QString NomeAvaliador;         // the external evaluator's Nome, or the employee's
    QString NomeAvaliado;          // empty when the login names no evaluated person
    QDateTime DataRespondido;
};
// Most recently answered first.
std::vector<RespostaRecente> ultimasRespostas(data::SqlConnection& c, int avaliacaoCampanhaID);
inline std::vector<RespostaRecente> ultimasRespostas(const Sessao& sessao, int avaliacaoCampanhaID) {
    return ultimasRespostas(*sessao.conexao, avaliacaoCampanhaID);
}

// "Nome ( Avaliou Fulano )" / "Nome", and "Respondido em dd/mm/yyyy às hh:nn".
QString tituloResposta(const RespostaRecente& r);
QString dataResposta(const RespostaRecente& r);

} // namespace talvane::evaluation
