#pragma once
// The text answers report: for the chosen campaigns (newest first), the
// chosen groups (by Ordem) and their chosen questions that have text
// answers, every answer given in that campaign, decoded, with or without the
// evaluator's name. The chosen keys travel as integer lists and are bound.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "evaluation/relatorios/relatorioRespostas.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::evaluation {

// The keys marked in the selection window.
struct EscolhaRespostaTexto {
    QList<int> campanhas;
    QList<int> grupos;
    QList<int> questoes;
};
// The refusal of the selection window, checked in this order; empty when
// the report may be made.
QString validaEscolhaRespostaTexto(const EscolhaRespostaTexto& e);

struct CampanhaTexto {
    int AvaliacaoCampanhaID = 0;
    QString Titulo;
    QDate DataInicio;
    std::vector<GrupoTexto> grupos;   // chosen groups with chosen questions answered in this campaign
};
struct DadosRespostaTexto {
    QString Avaliacao;             // the Titulo of the evaluation of the first chosen group
    std::vector<CampanhaTexto> campanhas;
};

// mostrarAvaliador: the evaluator's name goes beside each answer.
DadosRespostaTexto dadosRespostaTexto(data::SqlConnection& c, bool mostrarAvaliador, const EscolhaRespostaTexto& e);
inline DadosRespostaTexto dadosRespostaTexto(const Sessao& sessao, bool mostrarAvaliador,
                                             const EscolhaRespostaTexto& e) {
    return dadosRespostaTexto(*sessao.conexao, mostrarAvaliador, e);
}
report::Document relatorioRespostaTexto(const DadosRespostaTexto& d, const QImage& logo);

} // namespace talvane::evaluation
