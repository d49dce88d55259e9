#pragma once
// Building a team from needs: the search that scores every participant
// against every need, ranks and pre-selects by one of two criteria, the
// manual toggle of a candidate, and the writing of the new team. Functions of
// plain rows (the wizard holds them in memory datasets) and of a scorer.

#include "core/access/sessao.h"
#include "teams/equipes/compatibilidadeequipe.h"

#include <QList>
#include <QSet>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::teams {

// A need of the new team.
struct Necessidade {
    int AreaAtividadePerfilIdealID = 0;
    QString Area;
    int Qtd = 0;
    int AreaAtividadeID = 0;
    int Prioridade = 0;
    double Comp = 0;             // minimum first-option score, in percent
    int Situacao = -1;           // -1 not searched, 0 enough found, 1 some, 2 none
    int SituacaoSelecionado = 0; // candidates selected for it
};

// One row of the search result: a participant for a need.
struct Candidato {
    int ColaboradorID = 0;
    QString Nome;
    int AreaAtividadePerfilIdealID = 0;
    QString Area;
    double Opcao1 = -1, Opcao2 = -1, Opcao3 = -1;   // -1: no such option
    int AreaAtividadeID = 0;
    bool Selecionado = false;
    int Situacao = 0;            // the need's position (0-based) in priority order
    bool SelecionadoParaCor = false;
};

struct Participante {
    int ColaboradorID = 0;
    QString Nome;
};

// Eligible for pre-selection: in no team and 50 or more in any of the three options.
bool elegivel(const Candidato& c, const QSet<int>& emEquipe);

// The search. `necessidades` are sorted by priority (ties by their order)
// and get their Situacao and SituacaoSelecionado; the result rows follow the
// needs in that order. Criterion 0: "Prioridade e Quantidade de
// Colaboradores"; 1: "Os mais compatíveis com a função". A person whose
// scoring fails gets no row for that need: the error's text goes to
// `avisaErro` and the search goes on.
QList<Candidato> buscaCandidatos(QList<Necessidade>& necessidades, const QList<Participante>& participantes,
                                 const Pontuador& pontua, const QSet<int>& emEquipe, int criterio,
                                 const std::function<void(const QString&)>& avisaErro = {});

// The manual toggle (double click) of result row `linha`; updates the need of
// that row (its ideal profile) in `necessidades` (in priority order).
void alternaSelecao(QList<Candidato>& candidatos, qsizetype linha, QList<Necessidade>& necessidades, int criterio);

// The distinct selected people, in result order.
QList<int> pessoasSelecionadas(const QList<Candidato>& candidatos);

// The priority of a new need: (number of needs) × 10 + 10, raised by 10 while another need holds it.
int proximaPrioridade(const QList<Necessidade>& necessidades);
// Another need than `exceto` (an index; -1 none) holds the priority.
bool prioridadeUsada(const QList<Necessidade>& necessidades, int prioridade, qsizetype exceto);

// Creates the team of the company with its members in one transaction; the new EquipeID.
int criaEquipeComMembros(data::SqlConnection& c, int EmpresaID, const QString& Nome, const QList<int>& membros);
inline int criaEquipeComMembros(const Sessao& sessao, int EmpresaID, const QString& Nome, const QList<int>& membros) {
    return criaEquipeComMembros(*sessao.conexao, EmpresaID, Nome, membros);
}

// People of the company in any team.
QSet<int> pessoasEmEquipe(data::SqlConnection& c, int EmpresaID);
inline QSet<int> pessoasEmEquipe(const Sessao& sessao, int EmpresaID) {
    return pessoasEmEquipe(*sessao.conexao, EmpresaID);
}

// Deletes a team of the signed-in company; its memberships and ideal-team
// links go with it (foreign keys).
void excluiEquipe(const Sessao& sessao, int EquipeID);
// Takes every member out of a team of the signed-in company.
void retiraMembrosEquipe(const Sessao& sessao, int EquipeID);

// An approved ideal profile of the signed-in company, offered as a need.
struct PerfilIdealAprovado {
    int AreaAtividadePerfilIdealID = 0;
    int AreaAtividadeID = 0;
    QString Nome;
};
QList<PerfilIdealAprovado> perfisIdeaisAprovados(const Sessao& sessao);

} // namespace talvane::teams
