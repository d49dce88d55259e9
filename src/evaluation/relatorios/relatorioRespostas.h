#pragma once
// The answers report of one started campaign: per choice question a chart of
// the chosen options with its legend and, for questions that measure
// acceptance, the minimum option, the answers at or above it and the
// acceptance percentage; optionally the free-text answers, with or without
// the evaluator's name. Data first (a few statements for the whole
// campaign, charts drawn in memory), then the layout.

#include "core/access/sessao.h"
#include "core/chart/chart.h"
#include "core/report/document.h"
#include "evaluation/pontuacao.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

struct QuestaoGrafico {
    int AvaliacaoQuestaoID = 0;
    int Ordem = 0;
    QString Questao;
    QString TipoResposta;
    bool CalcularAceitacao = false;
    QStringList legenda;           // "(Ordem - 1) - Titulo" per option; none without answers
    QString calcNotaMinima;        // the three label texts, trimmed; empty unless CalcularAceitacao
    QString calcTotalResp;
    QString calcAceitacao;
    Pontuacao pontuacao;
    QImage icalcGrafico;
};
struct GrupoGrafico {
    int AvaliacaoQuestaoTituloID = 0;
    int Ordem = 0;
    QString Titulo;
    std::vector<QuestaoGrafico> questoes;
};

struct QuestaoTexto {
    int AvaliacaoQuestaoID = 0;
    int Ordem = 0;
    QString Questao;
    std::vector<std::pair<QString, QString>> respostas;   // evaluator's name (empty when not shown), answer
};
struct GrupoTexto {
    int AvaliacaoQuestaoTituloID = 0;
    int Ordem = 0;
    QString Titulo;
    std::vector<QuestaoTexto> questoes;
};

struct DadosRelatorioRespostas {
    QString Titulo;                // the evaluation's
    QString calcTipo;              // "Avaliação de Desempenho" for 'D', else "Pesquisa de Satisfação"
    QString Campanha;
    std::vector<GrupoGrafico> grupos;      // groups with choice questions, by Ordem
    bool comTextos = false;
    std::vector<GrupoTexto> gruposTexto;   // groups with text questions, by Ordem
};

// The chart of a scored question: bars (IndexGrafico 0) or a pie (1), one
// point per option in list order, each in a random colour, named by the
// option's Ordem less one (the printed legend beside the chart spells them
// out) or by its title.
enum class RotuloOpcao { Ordem, Titulo };
chart::ChartSpec graficoQuestao(const Pontuacao& p, int IndexGrafico, RotuloOpcao rotulo = RotuloOpcao::Ordem);

// Reads and scores the campaign. cbRespostas adds the text answers;
// cbAvaliador names the evaluator beside each.
DadosRelatorioRespostas dadosRelatorioRespostas(data::SqlConnection& c, int AvaliacaoID, int AvaliacaoCampanhaID,
                                                int IndexGrafico, bool cbRespostas, bool cbAvaliador);
inline DadosRelatorioRespostas dadosRelatorioRespostas(const Sessao& sessao, int AvaliacaoID,
                                                       int AvaliacaoCampanhaID, int IndexGrafico, bool cbRespostas,
                                                       bool cbAvaliador) {
    return dadosRelatorioRespostas(*sessao.conexao, AvaliacaoID, AvaliacaoCampanhaID, IndexGrafico, cbRespostas,
                                   cbAvaliador);
}

report::Document relatorioRespostas(const DadosRelatorioRespostas& d, const QImage& logo);

} // namespace talvane::evaluation
