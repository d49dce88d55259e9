#pragma once
// The answers of a campaign to its choice questions and their scoring: the
// count per option of the question's format, the minimum expected option, the
// answers at or above it and the acceptance percentage. The follow-up window
// scores one question at every choice; the answers report scores each
// question once. Reading happens once per campaign; scoring is a plain
// function of what was read.

#include "core/access/sessao.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

// One option of an answer format.
struct OpcaoFormato {
    int FormatoRespostaRespostaID = 0;
    int FormatoRespostaID = 0;
    int Ordem = 0;
    QString Titulo;
};

// One answer to a choice question given through a login of the campaign.
struct RespostaEscolha {
    int AvaliacaoQuestaoID = 0;
    int AvaliacaoAvaliadoresID = 0;
    int RespostaID = 0;            // the chosen option; 0 when none
    int MinimoRespostaID = 0;      // the question's minimum option; 0 when none
    int FormatoRespostaID = 0;     // the question's format; 0 when none
};

// A choice question ('U' or 'M') of the evaluation.
struct QuestaoEscolha {
    int AvaliacaoQuestaoID = 0;
    int AvaliacaoQuestaoTituloID = 0;
    int OrdemGrupo = 0;
    int Ordem = 0;
    QString Questao;
    QString TipoResposta;
    bool CalcularAceitacao = false;
};

// An evaluator of the campaign with its display name (the external
// evaluator's Nome, else the employee's).
struct AvaliadorCampanha {
    int AvaliacaoAvaliadoresID = 0;
    QString calcNome;
};

// What scoring reads of a campaign.
struct RespostasCampanha {
    // Options of the formats the evaluation's questions use, per format in Ordem order.
    QHash<int, std::vector<OpcaoFormato>> opcoes;
    std::vector<RespostaEscolha> respostas;
    // Choice questions by their group's Ordem, then their own.
    std::vector<QuestaoEscolha> questoes;
    // Evaluators with an answer to a choice question, by name.
    std::vector<AvaliadorCampanha> avaliadores;

    // The evaluators who answered the question, by name.
    std::vector<AvaliadorCampanha> avaliadoresDaQuestao(int avaliacaoQuestaoID) const;
    const QuestaoEscolha* questao(int avaliacaoQuestaoID) const;
};

RespostasCampanha carregaRespostasCampanha(data::SqlConnection& c, int avaliacaoID, int avaliacaoCampanhaID);
inline RespostasCampanha carregaRespostasCampanha(const Sessao& sessao, int avaliacaoID, int avaliacaoCampanhaID) {
    return carregaRespostasCampanha(*sessao.conexao, avaliacaoID, avaliacaoCampanhaID);
}

// The result of scoring one question.
struct PontoGrafico {
    QString Titulo;
    int Ordem = 0;
    int contagem = 0;
};
struct Pontuacao {
    bool semRespostas = true;      // nothing to draw; the labels are the dash forms
    std::vector<PontoGrafico> pontos;   // one per option of the format, in Ordem order
    int N = 0;                     // answer rows, also those naming no listed option
    int M = 0;                     // Ordem of the minimum option, 0 when none
    int S = 0;                     // answers at or above M
    bool temMinimo = false;
    QString NotaMinima;            // the minimum option's title
    double aceitacao = 0;          // S / N * 100
    // The three labels as the follow-up window shows them.
    QString lblNotaMinima;
    QString lblTotalResp;
    QString lblAceitacao;
};

// The dash forms of the three labels.
QString notaMinimaVazia();
QString totalRespostasVazio();
QString aceitacaoVazia();

// Scores a question over the answers given (already restricted to the
// question and, when one was chosen, to one evaluator). A question without a
// minimum option counts every answer as at or above it (M = 0), so its
// acceptance is 100,00; a question of another type than 'U' draws its
// points but keeps the dash labels.
Pontuacao pontuaQuestao(const QString& tipoResposta, const std::vector<const RespostaEscolha*>& respostas,
                        const QHash<int, std::vector<OpcaoFormato>>& opcoes);

// Selects the answers of a question (of one evaluator when avaliadoresID > 0) and scores them.
Pontuacao pontuaQuestao(const RespostasCampanha& dados, int avaliacaoQuestaoID, int avaliacaoAvaliadoresID = 0);

} // namespace talvane::evaluation
