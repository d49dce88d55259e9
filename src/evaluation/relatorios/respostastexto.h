#pragma once
// The free-text answers ('S' and 'L' questions) given on the web site, shared
// by the answers report and the text answers report. Every answer given
// through a login of an evaluator of the chosen campaigns is read, whether
// the evaluator is an employee (named by the employee's Nome) or an external
// evaluator (named by the evaluator's own Nome): an answer is never left out
// for lack of an employee record. The site stores the texts HTML-encoded;
// they come back decoded.

#include "core/access/sessao.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

struct RespostaTexto {
    int AvaliacaoCampanhaID = 0;
    int AvaliacaoQuestaoID = 0;
    QString Nome;                  // the evaluator
    QString calcResposta;          // TextoLongo for an 'L' question, else TextoSimples, decoded
};

// The answers to the listed questions given in the listed campaigns, by
// campaign, question and answer.
std::vector<RespostaTexto> carregaRespostasTexto(data::SqlConnection& c, const QList<int>& campanhas,
                                                 const QList<int>& questoes);
inline std::vector<RespostaTexto> carregaRespostasTexto(const Sessao& sessao, const QList<int>& campanhas,
                                                        const QList<int>& questoes) {
    return carregaRespostasTexto(*sessao.conexao, campanhas, questoes);
}

// "<expr> is one of `chaves`", the keys added to `p` as the one bound value
// `nome` (Dialect::inKeyList).
QString emChaves(const data::SqlConnection& c, const QString& expr, const QString& nome, const QList<int>& chaves,
                 QVariantMap& p);

} // namespace talvane::evaluation
