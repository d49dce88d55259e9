#pragma once
// The two printed reports of teams: the detailed compatibility of a team
// with its ideal team, and the trait statistics of chosen teams (landscape:
// the member table, then the chart page).

#include "core/access/sessao.h"
#include "teams/equipes/compatibilidadeequipe.h"
#include "teams/equipes/estatisticaequipe.h"

#include "core/report/document.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::teams {

struct DadosEquipeIdeal {
    QString NomeEquipe;
    int QtdMembros = 0;
    QString TituloEquipeIdeal;
    QList<ResultadoRequisito> requisitos;
};

// The team, its members and its linked ideal team with the check of every
// requirement; nothing when the team has no linked ideal team of the company.
std::optional<DadosEquipeIdeal> leDadosEquipeIdeal(data::SqlConnection& c, int EmpresaID, int EquipeID,
                                                   const Pontuador& pontua);
inline std::optional<DadosEquipeIdeal> leDadosEquipeIdeal(const Sessao& sessao, int EmpresaID, int EquipeID,
                                                          const Pontuador& pontua) {
    return leDadosEquipeIdeal(*sessao.conexao, EmpresaID, EquipeID, pontua);
}

// A score as the report prints it: "50,01 %".
QString textoCompatibilidade(double pontuacao);

// "Equipe Ideal": per requirement its area, the members that meet it with
// their scores and, when some member holds the function, the footer
// "Qtd. Ideal:" / "Qtd. Encontrado:" (red below, blue above, green equal).
report::Document relatorioEquipeIdeal(const DadosEquipeIdeal& dados, const QImage& logo);

// "Estatísticas da Equipe": the member table, then a page with the charts.
report::Document relatorioEstatisticaEquipe(const Estatistica& est, const QString& NomesEquipes, const QImage& logo,
                                            const QList<QImage>& graficos);

// The seven pies of the statistics, drawn in memory.
QList<QImage> desenhaGraficosEstatistica(const PercentuaisEstatistica& p);

} // namespace talvane::teams
