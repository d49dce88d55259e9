#pragma once
// The printouts of team development, rows first and layout second: the
// meeting report of a package ("Metas e Indicadores de Performance"), the task
// list of the goals viewer ("Tarefas") and the teams report ("Equipes").
// Keys are bound as values, never written into a statement's text.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::teams {

struct TarefaRel {
    QString Tarefa;
    bool Feita = false;
    QDate Data;        // the meeting's date
};

struct EncontroRel {
    int EncontroNum = 0;
    QString Tema;
    QDate Data;
    int Passos = 0;
    QString Detalhes;
    QList<TarefaRel> tarefas;
    QStringList licoes;
};

struct PacoteRel {
    QString Titulo;
    QDate DataMeta;
    int TotalPassos = 0;
    int DiasRestam = 0;
    QString Objetivo;
    QList<EncontroRel> encontros;
};

// The package with the chosen meetings in ascending number; `hoje` the server's date.
PacoteRel leRelatorioEncontros(data::SqlConnection& c, int GestaoEncontroID, const QList<int>& encontros, const QDateTime& agora);
inline PacoteRel leRelatorioEncontros(const Sessao& sessao, int GestaoEncontroID, const QList<int>& encontros,
                                      const QDateTime& agora) {
    return leRelatorioEncontros(*sessao.conexao, GestaoEncontroID, encontros, agora);
}
report::Document relatorioGestaoEncontro(const PacoteRel& p, const QImage& logo);

// The task list as shown: "Data - Tarefa" per line with its done picture.
report::Document relatorioTarefas(const QString& TituloMeta, const QList<TarefaRel>& tarefas, const QImage& logo);

struct MembroRel {
    QString Nome;
    QString Titulo;    // the position's title; empty without one
};
struct EquipeRel {
    int EquipeID = 0;
    QString Nome;
    QString Lider;
    QList<MembroRel> membros;
};
struct RelatorioEquipes {
    QList<EquipeRel> equipes;
    bool semEquipe = false;
    QList<MembroRel> colaboradoresSemEquipe;
};
// Teams of the company that have members (those of `equipes`; all when empty),
// by name, and, when asked, the company's employees with an open employment
// record that are neither members nor leaders of any team.
RelatorioEquipes leRelatorioEquipes(data::SqlConnection& c, int EmpresaID, const QList<int>& equipes, bool semEquipe);
inline RelatorioEquipes leRelatorioEquipes(const Sessao& sessao, int EmpresaID, const QList<int>& equipes,
                                           bool semEquipe) {
    return leRelatorioEquipes(*sessao.conexao, EmpresaID, equipes, semEquipe);
}
report::Document relatorioEquipes(const RelatorioEquipes& r, const QImage& logo);
// The position text of a line: the title, or "Sem Cargo".
QString tituloOuSemCargo(const QString& titulo);

} // namespace talvane::teams
