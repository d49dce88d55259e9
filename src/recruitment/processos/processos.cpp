/*
 * Stores and deletes selection processes, links candidates to them, and reads what a list of
 * people needs to know about each person. Checks and writes are separate: gravaProcesso does not
 * call validaProcesso, and the writing functions do not call the recusa functions, so the caller
 * asks first. consultaCandidatos and sqlCandidatosDisponiveis only build SQL, from shared
 * condition fragments, so both agree on who is a candidate. The overloads taking a Sessao run on
 * the connection central() returns.
 */
#include "recruitment/processos/processos.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/padraolike.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/bancocandidatos/listaCandidatos.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"

#include <functional>
#include <vector>

namespace talvane::recruitment {

using namespace talvane::data;

namespace {

// NULL counts as not rejected; a plain "= FALSE" would lose those people, because a comparison
// with NULL is never true. The parentheses keep the OR apart from the conditions joined to it with
// AND. This fragment and the next both expect Colaborador under the alias c.
const char* kNaoRejeitado = "(c.Rejeitado IS NULL OR c.Rejeitado = FALSE)";
// A candidate: no employment record, and no user account of the system (a
// user's person, such as the administrator of the first run, is staff).
const char* kSemAdmissao =
    "NOT EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID) "
    "AND NOT EXISTS (SELECT 1 FROM Usuario usu WHERE usu.ColaboradorID = c.ColaboradorID)";
} // namespace

// Stops at the first field that fails and returns its message together with the field's name;
// nullopt means that every check passed. Text fields holding only spaces count as empty.
std::optional<RecusaProcesso> validaProcesso(const DadosProcesso& d) {
    if (d.Titulo.trimmed().isEmpty()) return RecusaProcesso{s("Necessário preencher um título."), s("Titulo")};
    if (d.Salario.isNull() || d.Salario.toDouble() == 0.0)
        return RecusaProcesso{s("Necessário preencher um salário."), s("Salario")};
    if (d.Periodo.trimmed().isEmpty()) return RecusaProcesso{s("Necessário preencher um Período de Trabalho."), s("Periodo")};
    if (d.AreaAtividadeID <= 0) return RecusaProcesso{s("Necessário vincular uma Função."), s("AreaAtividadeID")};
    if (d.CriterioAvaliacaoID <= 0)
        return RecusaProcesso{s("Necessário preencher um critério de avaliação."), s("CriterioAvaliacaoID")};
    return std::nullopt;
}

int gravaProcesso(SqlConnection& c, const DadosProcesso& d, const QDateTime& agora) {
    // Drops the milliseconds: 14:05:09.730 is stored as 14:05:09.
    const QDateTime carimbo(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    QVariantMap p{{s("T"), d.Titulo.trimmed()},  {s("O"), d.Obs},          {s("Pe"), d.Periodo.trimmed()},
                  {s("S"), d.Salario.toDouble()}, {s("A"), d.AreaAtividadeID}, {s("C"), d.CriterioAvaliacaoID},
                  {s("I"), d.DataInicio},         {s("F"), d.DataTermino},     {s("D"), carimbo}};
    // A positive key updates that row, anything else inserts a new one, and the key is returned
    // either way. The update leaves EmpresaID and Status alone; they are written only on
    // insertion, where Status starts as 'A'.
    if (d.ProcessoSelecaoID > 0) {
        p.insert(s("ID"), d.ProcessoSelecaoID);
        c.execute(s("UPDATE ProcessoSelecao SET Titulo = :T, Obs = :O, Periodo = :Pe, Salario = :S, AreaAtividadeID = :A, "
                    "CriterioAvaliacaoID = :C, DataInicio = :I, DataTermino = :F, DataHora = :D "
                    "WHERE ProcessoSelecaoID = :ID"),
                  p);
        return d.ProcessoSelecaoID;
    }
    // Added only on this path because the UPDATE has no :E, just as :ID is added only for the
    // UPDATE.
    p.insert(s("E"), d.EmpresaID);
    c.execute(s("INSERT INTO ProcessoSelecao (EmpresaID, Titulo, Obs, Periodo, Salario, AreaAtividadeID, "
                "CriterioAvaliacaoID, DataInicio, DataTermino, DataHora, Status) "
                "VALUES (:E, :T, :O, :Pe, :S, :A, :C, :I, :F, :D, 'A')"),
              p);
    return int(c.lastInsertedKey(s("ProcessoSelecao")));
}

// The candidate links and requirements go before the process row they refer to. One transaction
// covers the three deletions, so a failure halfway does not leave a process stripped of its
// candidates.
void excluiProcesso(SqlConnection& c, int ProcessoSelecaoID) {
    Transaction t(c);
    const QVariantMap p{{s("P"), ProcessoSelecaoID}};
    c.execute(s("DELETE FROM ProcessoSelecaoColaborador WHERE ProcessoSelecaoID = :P"), p);
    c.execute(s("DELETE FROM ProcessoSelecaoRequisitos WHERE ProcessoSelecaoID = :P"), p);
    c.execute(s("DELETE FROM ProcessoSelecao WHERE ProcessoSelecaoID = :P"), p);
    t.commit();
}

// The caller binds :E (company) and :P (process). People already in this process are left out,
// while those linked only to other processes are still offered.
QString sqlCandidatosDisponiveis() {
    return s("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :E AND ") + s(kNaoRejeitado) +
           s(" AND ") + s(kSemAdmissao) +
           s(" AND NOT EXISTS (SELECT 1 FROM ProcessoSelecaoColaborador psc WHERE psc.ColaboradorID = c.ColaboradorID "
             "AND psc.ProcessoSelecaoID = :P) ORDER BY c.Nome COLLATE PTBR");
}

// Inserts without looking for an existing link; it is sqlCandidatosDisponiveis that leaves out the
// people already in the process.
void adicionaCandidato(SqlConnection& c, int ProcessoSelecaoID, int ColaboradorID) {
    c.execute(s("INSERT INTO ProcessoSelecaoColaborador (ProcessoSelecaoID, ColaboradorID) VALUES (:P, :C)"),
              {{s("P"), ProcessoSelecaoID}, {s("C"), ColaboradorID}});
}

// Gathers conditions in w and joins them with AND at the end; each branch that uses a parameter
// also binds it, so the SQL and params stay in step. For example, type Candidato with SemCriterio
// and process 7 gives six conditions: company, process link, not rejected, no admission or user
// account, no criterion applied, and the search.
ConsultaFiltrada consultaCandidatos(const FiltroCandidatos& f) {
    ConsultaFiltrada q;
    QStringList w{s("c.EmpresaID = :E")};
    q.params.insert(s("E"), f.EmpresaID);
    if (f.ProcessoSelecaoID > 0) {
        w << s("EXISTS (SELECT 1 FROM ProcessoSelecaoColaborador psc WHERE psc.ColaboradorID = c.ColaboradorID "
               "AND psc.ProcessoSelecaoID = :PS)");
        q.params.insert(s("PS"), f.ProcessoSelecaoID);
    }
    switch (f.tipo) {
    case TipoLista::Candidato: w << s(kNaoRejeitado) << s(kSemAdmissao); break;
    // Needs an employment record still open. Someone whose records all have a DataRescisao is
    // therefore neither Candidato nor Colaborador, but does appear under Ambos.
    case TipoLista::Colaborador:
        w << s(kNaoRejeitado)
          << s("EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID "
               "AND r.DataRescisao IS NULL)");
        break;
    case TipoLista::Ambos: w << s(kNaoRejeitado); break;
    case TipoLista::Rejeitados: w << s("c.Rejeitado = TRUE"); break;
    }
    // Kept without its surrounding parentheses so that CriterioEspecifico can append one more
    // condition before closing them.
    const QString aplicada = s("SELECT 1 FROM CriterioAvaliacaoColaborador a WHERE a.ColaboradorID = c.ColaboradorID");
    switch (f.opcao) {
    case OpcaoCriterio::Todos: break;
    case OpcaoCriterio::SemCriterio: w << s("NOT EXISTS (") + aplicada + s(")"); break;
    case OpcaoCriterio::ComCriterio: w << s("EXISTS (") + aplicada + s(")"); break;
    case OpcaoCriterio::CriterioEspecifico:
        if (f.CriterioAvaliacaoID > 0) {
            w << s("EXISTS (") + aplicada + s(" AND a.CriterioAvaliacaoID = :CA)");
            q.params.insert(s("CA"), f.CriterioAvaliacaoID);
        }
        break;
    }
    // Like the list it stands for, an empty search still asks for a name (or a document row).
    // What was typed is matched as typed: a "%" or "_" in it is no wildcard.
    // A name is found as Portuguese reads it, accents and case aside ("joao" finds "João").
    q.params.insert(s("B"), padraoContem(f.porCpf ? f.busca.toUpper() : f.busca));
    // Both the column and the typed text are upper-cased, so case does not matter. The EXISTS
    // means that a person without a ColaboradorDocumento row cannot be found this way.
    if (f.porCpf)
        w << s("EXISTS (SELECT 1 FROM ColaboradorDocumento d WHERE d.ColaboradorID = c.ColaboradorID AND UPPER(d.CPF) LIKE :B") +
                 kEscapeLike + s(")");
    else w << buscaTexto(s("c.Nome"), s("B"));
    q.sql = s("SELECT c.ColaboradorID, c.EmpresaID, c.Nome, c.Apelido, c.Email, c.Telefone, c.Celular, "
              "c.CelularAlternativo, c.DataNascimento, c.Sexo, c.CriadoEm, c.AtualizadoEm, c.Curriculo, c.Rejeitado, "
              "c.ObsRejeitado FROM Colaborador c WHERE ") +
            w.join(s(" AND ")) + s(" ORDER BY c.Nome COLLATE PTBR");
    return q;
}

// Runs one query per fact for the whole company instead of several per person. A person absent
// from one of the sets or maps simply has no such record.
FatosGestao leFatosGestao(SqlConnection& c, int EmpresaID) {
    FatosGestao f;
    // Every query passed in must use :E for the company. The callbacks read columns by position,
    // so the order in each SELECT matters.
    auto ler = [&](const QString& sql, const std::function<void(const std::vector<QVariant>&)>& linha) {
        SqlQuery q(&c, sql);
        q.bind(s("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows()) linha(r);
    };
    ler(s("SELECT DISTINCT r.ColaboradorID FROM ColaboradorAdmissaoRescisao r JOIN Colaborador c ON c.ColaboradorID = "
          "r.ColaboradorID WHERE c.EmpresaID = :E"),
        [&](const auto& r) { f.admitidos.insert(r[0].toInt()); });
    ler(s("SELECT DISTINCT h.ColaboradorID FROM HistoricoAPR h JOIN Colaborador c ON c.ColaboradorID = h.ColaboradorID "
          "WHERE c.EmpresaID = :E"),
        [&](const auto& r) { f.perfis.insert(r[0].toInt()); });
    // Here the company is that of the criterion, not of the person as in the other queries.
    // DISTINCT lists a criterion applied twice just once, and because titles are appended as rows
    // arrive, the ORDER BY is what sorts each person's list.
    ler(s("SELECT DISTINCT a.ColaboradorID, ca.Titulo COLLATE PTBR AS Titulo FROM CriterioAvaliacaoColaborador a JOIN "
          "CriterioAvaliacao ca ON "
          "ca.CriterioAvaliacaoID = a.CriterioAvaliacaoID WHERE ca.EmpresaID = :E ORDER BY ColaboradorID, Titulo"),
        [&](const auto& r) { f.criterios[r[0].toInt()] << r[1].toString(); });
    // Mean of the applications; one never confirmed counts 0.
    ler(s("SELECT a.ColaboradorID, COUNT(*), SUM(COALESCE(a.PontuacaoRanking, 0)) FROM CriterioAvaliacaoColaborador a "
          "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID WHERE c.EmpresaID = :E GROUP BY a.ColaboradorID"),
        [&](const auto& r) {
            // Works in whole hundredths to keep binary fractions out of the mean. Scores 7.5 and
            // 8.5 plus two unconfirmed applications sum to 16, that is 1600; the count 4 becomes
            // 400, and the mean is 4.0. GROUP BY yields only people with at least one application,
            // so the count is never zero.
            const qint64 soma = paraCentesimos(r[2].toDouble());
            f.rank.insert(r[0].toInt(), double(divideCentesimos(soma, r[1].toLongLong() * 100)) / 100.0);
        });
    // MAX keeps just the latest interview date of each person.
    ler(s("SELECT e.ColaboradorID, MAX(e.Data) FROM ColaboradorEntrevista e JOIN Colaborador c ON c.ColaboradorID = "
          "e.ColaboradorID WHERE c.EmpresaID = :E GROUP BY e.ColaboradorID"),
        [&](const auto& r) { f.entrevistas.insert(r[0].toInt(), r[1].toDate()); });
    return f;
}

// Any admission record refuses, even one that has ended, so a person who has left the company
// cannot be hired through here either. An empty string means allowed.
QString recusaContratar(SqlConnection& c, int ColaboradorID) {
    const int n = c.scalar(s("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :P"), {{s("P"), ColaboradorID}})
                      .toInt();
    return n > 0 ? s("Impossível contratar um colaborador Admitido.") : QString();
}

// Applies the same test as recusaContratar: one admission record, open or ended, is enough to
// refuse.
QString recusaRejeitar(SqlConnection& c, int ColaboradorID) {
    const int n = c.scalar(s("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :P"), {{s("P"), ColaboradorID}})
                      .toInt();
    return n > 0 ? s("Impossível rejeitar um colaborador admitido.") : QString();
}

QString recusaExcluirPessoa(SqlConnection& c, int ColaboradorID) {
    return recusaExclusaoPessoa(c, ColaboradorID, s("Impossível excluir um colaborador que possui curriculum vitae anexo."),
                                true);
}

// The rejection lives on the person's own row, so a second one overwrites the earlier reason, user
// and date. From then on kNaoRejeitado hides the person from every list type except Rejeitados;
// links to selection processes are not touched.
void rejeitaColaborador(SqlConnection& c, int ColaboradorID, const QString& motivo, int UsuarioID) {
    c.execute(s("UPDATE Colaborador SET Rejeitado = TRUE, UsuarioID = :U, DataRejeitado = :D, ObsRejeitado = :O "
                "WHERE ColaboradorID = :P"),
              {{s("U"), UsuarioID}, {s("D"), data::dataHoraServidor(c)}, {s("O"), motivo}, {s("P"), ColaboradorID}});
}

// ---- the same on the session's central database --------------------------------------------


int gravaProcesso(const Sessao& s, const DadosProcesso& d, const QDateTime& agora) { return gravaProcesso(central(s), d, agora); }
void excluiProcesso(const Sessao& s, int ProcessoSelecaoID) { return excluiProcesso(central(s), ProcessoSelecaoID); }
void adicionaCandidato(const Sessao& s, int ProcessoSelecaoID, int ColaboradorID) { return adicionaCandidato(central(s), ProcessoSelecaoID, ColaboradorID); }
FatosGestao leFatosGestao(const Sessao& s, int EmpresaID) { return leFatosGestao(central(s), EmpresaID); }
QString recusaContratar(const Sessao& s, int ColaboradorID) { return recusaContratar(central(s), ColaboradorID); }
QString recusaRejeitar(const Sessao& s, int ColaboradorID) { return recusaRejeitar(central(s), ColaboradorID); }
QString recusaExcluirPessoa(const Sessao& s, int ColaboradorID) { return recusaExcluirPessoa(central(s), ColaboradorID); }
void rejeitaColaborador(const Sessao& s, int ColaboradorID, const QString& motivo, int UsuarioID) { return rejeitaColaborador(central(s), ColaboradorID, motivo, UsuarioID); }

// Deletes without asking recusaExcluirPessoa, so the caller has to do that first. QStringLiteral
// is used in these functions because the parameter s hides the s() string helper.
void excluiPessoaDaGestao(const Sessao& s, int ColaboradorID) {
    central(s).execute(consultas::excluiPessoa(), {{QStringLiteral("P"), ColaboradorID}});
}

int outrosComCpf(const Sessao& s, int ColaboradorID, const QString& cpf) {
    return central(s)
        .scalar(consultas::outrosComCpf(),
                {{QStringLiteral("E"), s.EmpresaID}, {QStringLiteral("P"), ColaboradorID}, {QStringLiteral("CPF"), cpf}})
        .toInt();
}

// Takes the second column of the shared query, so a change to that query's column order would
// change what is returned here.
QList<int> criteriosAplicadosNaPessoa(const Sessao& s, int ColaboradorID) {
    SqlQuery q(&central(s), consultas::criteriosAplicadosNaPessoa());
    q.bind(QStringLiteral("P"), ColaboradorID);
    q.open();
    QList<int> criterios;
    for (; !q.eof(); q.next()) criterios << q.value(1).toInt();
    return criterios;
}

// A null result converts to an empty string, so the caller gets a blank name and no error.
QString nomePessoa(const Sessao& s, int ColaboradorID) {
    return central(s).scalar(consultas::nomePessoa(), {{QStringLiteral("P"), ColaboradorID}}).toString();
}

// Expects the key of the link row, not that of the person or the process.
void excluiCandidatoDoProcesso(const Sessao& s, int ProcessoSelecaoColaboradorID) {
    central(s).execute(consultas::excluiCandidatoDoProcesso(), {{QStringLiteral("ID"), ProcessoSelecaoColaboradorID}});
}

} // namespace talvane::recruitment
