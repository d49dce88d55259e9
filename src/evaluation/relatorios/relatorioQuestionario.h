#pragma once
// The blank questionnaire of an evaluation, to be filled in by hand: its
// groups in order, each group's questions, and under each choice question
// the options of its own format (a question without a format has none);
// text questions get lines to write on.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

struct QuestaoImpressa {
    int AvaliacaoQuestaoID = 0;
    int Ordem = 0;
    QString Questao;
    QString TipoResposta;
    QStringList opcoes;            // titles in Ordem order
};
struct GrupoImpresso {
    int AvaliacaoQuestaoTituloID = 0;
    int Ordem = 0;
    QString Titulo;
    std::vector<QuestaoImpressa> questoes;
};
struct DadosQuestionario {
    QString Avaliacao;             // the report parameter: the evaluation's Titulo
    QString Tipo;                  // "Pesquisa de Satisfação" for 'S', else "Avaliação de Desempenho"
    std::vector<GrupoImpresso> grupos;   // only groups with questions, by Ordem
    int questoes() const;
};

DadosQuestionario dadosQuestionario(data::SqlConnection& c, int AvaliacaoID);
inline DadosQuestionario dadosQuestionario(const Sessao& sessao, int AvaliacaoID) {
    return dadosQuestionario(*sessao.conexao, AvaliacaoID);
}
report::Document relatorioQuestionario(const DadosQuestionario& d, const QImage& logo);

} // namespace talvane::evaluation
