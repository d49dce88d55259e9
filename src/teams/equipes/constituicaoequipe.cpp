/*
 * Builds a team from a list of needs. The search sorts the needs, ranks the participants for each
 * one and pre-selects some; the user may then toggle rows, and the distinct selected people are
 * written as a new team. Candidate rows point to their need by position, so the needs must stay in
 * the order the search left them while toggling goes on. The remaining functions read who is
 * already in a team, propose priorities, and delete or empty teams of the signed-in company.
 */
#include "teams/equipes/constituicaoequipe.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"
#include "teams/equipes/consultasEquipes.h"

#include <QHash>

#include <algorithm>

namespace talvane::teams {

using data::SqlQuery;

// Exactly 50 is enough here, while atendeRequisito asks for more than 50. Missing options hold -1
// and so never qualify.
bool elegivel(const Candidato& c, const QSet<int>& emEquipe) {
    if (emEquipe.contains(c.ColaboradorID)) return false;
    return c.Opcao1 >= 50.0 || c.Opcao2 >= 50.0 || c.Opcao3 >= 50.0;
}

namespace {

// Looks for a selected row of the person other than the given one, so that a row being toggled
// does not count itself.
bool selecionadoEmOutra(const QList<Candidato>& r, int pessoa, qsizetype excetoLinha) {
    for (qsizetype i = 0; i < r.size(); ++i)
        if (i != excetoLinha && r[i].ColaboradorID == pessoa && r[i].Selecionado) return true;
    return false;
}

// Touches each row of the person, including the one being selected, so callers that select a row
// clear its own flag afterwards.
void marcaTodasParaCor(QList<Candidato>& r, int pessoa, bool valor) {
    for (Candidato& c : r)
        if (c.ColaboradorID == pessoa) c.SelecionadoParaCor = valor;
}

} // namespace

// Criterion 0 removes the people taken for a need from the pool, so they show up for one need
// only. Criterion 1 keeps the pool whole: a person may have a row under several needs but is
// pre-selected for just one, the first in priority order that has room.
QList<Candidato> buscaCandidatos(QList<Necessidade>& necessidades, const QList<Participante>& participantes,
                                 const Pontuador& pontua, const QSet<int>& emEquipe, int criterio,
                                 const std::function<void(const QString&)>& avisaErro) {
    // Sorts the caller's own list. Candidato::Situacao below stores positions in this sorted
    // order.
    std::stable_sort(necessidades.begin(), necessidades.end(),
                     [](const Necessidade& a, const Necessidade& b) { return a.Prioridade < b.Prioridade; });
    QList<Candidato> resultado;
    // A working copy, since criterion 0 shrinks it from need to need.
    QList<Participante> pool = participantes;
    // Criterion 1: the rows of each person and how many of them are selected.
    QHash<int, QList<qsizetype>> linhasPessoa;
    // Selections for each person so far, used by criterion 1 to stop a second pre-selection.
    QHash<int, int> selecoes;
    for (qsizetype i = 0; i < necessidades.size(); ++i) {
        Necessidade& n = necessidades[i];
        n.SituacaoSelecionado = 0;
        QList<Candidato> linhas;
        linhas.reserve(pool.size());
        for (const Participante& p : pool) {
            QList<double> idx;
            try {
                idx = pontua(n.AreaAtividadeID, p.ColaboradorID);
            } catch (const std::exception& e) {
                // This person gets no row for the need; the search goes on.
                if (avisaErro) avisaErro(QString::fromUtf8(e.what()));
                continue;
            }
            Candidato c;
            c.ColaboradorID = p.ColaboradorID;
            c.Nome = p.Nome;
            c.AreaAtividadePerfilIdealID = n.AreaAtividadePerfilIdealID;
            c.Area = n.Area;
            c.AreaAtividadeID = n.AreaAtividadeID;
            // The default of -1 covers profiles with fewer than three options and people without
            // scores.
            c.Opcao1 = idx.value(0, -1);
            c.Opcao2 = idx.value(1, -1);
            c.Opcao3 = idx.value(2, -1);
            c.Situacao = int(i);
            // Only the first option is held against the minimum. Even with a minimum of 0, a
            // person without scores is left out, because -1 is below it.
            if (c.Opcao1 >= n.Comp) linhas << c;
        }
        // Best first option first, then name, then ID, so that equal scores and equal names still
        // give a fixed order.
        std::stable_sort(linhas.begin(), linhas.end(), [&](const Candidato& a, const Candidato& b) {
            if (a.Opcao1 != b.Opcao1) return a.Opcao1 > b.Opcao1;
            const int k = data::comparaTexto(a.Nome, b.Nome);
            return k != 0 ? k < 0 : a.ColaboradorID < b.ColaboradorID;
        });
        int contador = 0;
        if (criterio == 0) {
            // The first Qtd rows are taken whether eligible or not. With Qtd 2 and ranked scores
            // of 90 (already in a team), 80 and 70, the rows 90 and 80 are listed, only 80 is
            // selected, and 70 stays in the pool for the next need.
            const qsizetype tomados = std::min<qsizetype>(n.Qtd, linhas.size());
            QSet<int> saem;
            for (qsizetype k = 0; k < tomados; ++k) {
                Candidato c = linhas[k];
                ++contador;
                if (elegivel(c, emEquipe)) {
                    c.Selecionado = true;
                    ++n.SituacaoSelecionado;
                }
                // People who are listed but not selected leave the pool too.
                saem.insert(c.ColaboradorID);
                resultado << c;
            }
            pool.removeIf([&](const Participante& p) { return saem.contains(p.ColaboradorID); });
        } else {
            int s = 0;
            for (const Candidato& c : linhas) {
                ++contador;
                resultado << c;
                // Positions are kept instead of references, because appending to resultado may
                // move its rows.
                const qsizetype linha = resultado.size() - 1;
                linhasPessoa[c.ColaboradorID] << linha;
                if (!elegivel(c, emEquipe)) continue;
                if (selecoes.value(c.ColaboradorID) > 0) {   // selected for another need
                    resultado[linha].SelecionadoParaCor = true;
                    continue;
                }
                // Goes on instead of leaving the loop: the remaining rows must still be listed,
                // and flagged if the person is selected for another need.
                if (s >= n.Qtd) continue;
                // Flags the person's rows under earlier needs as well. The current row is already
                // in linhasPessoa, so its flag has to be cleared again below.
                for (qsizetype k : linhasPessoa.value(c.ColaboradorID)) resultado[k].SelecionadoParaCor = true;
                resultado[linha].Selecionado = true;
                resultado[linha].SelecionadoParaCor = false;
                ++selecoes[c.ColaboradorID];
                ++n.SituacaoSelecionado;
                ++s;
            }
        }
        // Counts listed rows, not selected ones. With Qtd 3, three or more rows give 0, one or two
        // give 1, and none gives 2.
        n.Situacao = contador >= n.Qtd ? 0 : (contador > 0 ? 1 : 2);
    }
    return resultado;
}

// A row outside the list is ignored. The need's SituacaoSelecionado follows the toggle, while its
// Situacao keeps what the search found. The criterion must be the one used for the search, since
// only criterion 1 maintains the colour flags across a person's rows.
void alternaSelecao(QList<Candidato>& candidatos, qsizetype linha, QList<Necessidade>& necessidades, int criterio) {
    if (linha < 0 || linha >= candidatos.size()) return;
    Candidato& c = candidatos[linha];
    Necessidade* n = (c.Situacao >= 0 && c.Situacao < necessidades.size()) ? &necessidades[c.Situacao] : nullptr;
    if (c.Selecionado) {
        c.Selecionado = false;
        if (criterio == 1) {
            // If the person is still selected elsewhere, this row takes the flag; otherwise no
            // selection is left and the flag goes from all the person's rows.
            if (selecionadoEmOutra(candidatos, c.ColaboradorID, linha)) c.SelecionadoParaCor = true;
            else marcaTodasParaCor(candidatos, c.ColaboradorID, false);
        }
        if (n) --n->SituacaoSelecionado;
    } else {
        c.Selecionado = true;
        if (criterio == 1) marcaTodasParaCor(candidatos, c.ColaboradorID, true);
        if (n) ++n->SituacaoSelecionado;
        // Has to come after marcaTodasParaCor, which has just flagged this row too.
        c.SelecionadoParaCor = false;
    }
}

// Under criterion 1 a person can be selected by hand on several rows, so repeats are dropped and
// the first occurrence sets the order.
QList<int> pessoasSelecionadas(const QList<Candidato>& candidatos) {
    QList<int> r;
    QSet<int> vistos;
    for (const Candidato& c : candidatos)
        if (c.Selecionado && !vistos.contains(c.ColaboradorID)) {
            vistos.insert(c.ColaboradorID);
            r << c.ColaboradorID;
        }
    return r;
}

bool prioridadeUsada(const QList<Necessidade>& necessidades, int prioridade, qsizetype exceto) {
    for (qsizetype i = 0; i < necessidades.size(); ++i)
        if (i != exceto && necessidades[i].Prioridade == prioridade) return true;
    return false;
}

// Three needs propose 40; if 40 is taken, 50 is tried, and so on. The -1 excludes no position, so
// each need is compared.
int proximaPrioridade(const QList<Necessidade>& necessidades) {
    int p = int(necessidades.size()) * 10 + 10;
    while (prioridadeUsada(necessidades, p, -1)) p += 10;
    return p;
}

// An empty list creates a team without members. Repeated people are inserted once.
int criaEquipeComMembros(data::SqlConnection& c, int EmpresaID, const QString& Nome, const QList<int>& membros) {
    data::Transaction t(c);
    SqlQuery e(&c, QStringLiteral("INSERT INTO Equipe (Nome, EmpresaID) VALUES (:Nome, :EmpresaID)"));
    e.bind(QStringLiteral("Nome"), Nome).bind(QStringLiteral("EmpresaID"), EmpresaID);
    e.exec();
    // Read before the member inserts, which need this key and are inserts themselves.
    const int equipe = int(e.lastInsertId());
    SqlQuery m(&c, QStringLiteral("INSERT INTO EquipeMembro (EquipeID, ColaboradorID) VALUES (:E, :C)"));
    QSet<int> vistos;
    for (int p : membros) {
        if (vistos.contains(p)) continue;
        vistos.insert(p);
        m.bind(QStringLiteral("E"), equipe).bind(QStringLiteral("C"), p);
        m.exec();
    }
    // Reached only after the team and its members have been inserted.
    t.commit();
    return equipe;
}

// The company is tested on the person, not on the team. The set can serve as the emEquipe argument
// of buscaCandidatos.
QSet<int> pessoasEmEquipe(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT DISTINCT em.ColaboradorID FROM EquipeMembro em JOIN Colaborador c "
                                  "ON c.ColaboradorID = em.ColaboradorID WHERE c.EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QSet<int> r;
    r.reserve(q.recordCount());
    for (const auto& l : q.rows()) r.insert(l[0].toInt());
    return r;
}

// The company from the session is part of the condition, so the ID of another company's team
// matches no row. The caller is not told whether a team was deleted.
void excluiEquipe(const Sessao& sessao, int EquipeID) {
    data::SqlQuery q(sessao.conexao, consultas::excluiEquipe());
    q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    q.exec();
}

void retiraMembrosEquipe(const Sessao& sessao, int EquipeID) {
    data::SqlQuery q(sessao.conexao, consultas::retiraMembrosDaEquipe());
    q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    q.exec();
}

QList<PerfilIdealAprovado> perfisIdeaisAprovados(const Sessao& sessao) {
    data::SqlQuery q(sessao.conexao, consultas::perfisIdeaisAprovados());
    q.bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    q.open();
    QList<PerfilIdealAprovado> r;
    // Fills the struct by position, so its field order must match the column order of the query.
    for (const auto& l : q.rows()) r.append({l[0].toInt(), l[1].toInt(), l[2].toString()});
    return r;
}

} // namespace talvane::teams
