/*
 * Reads, filters and writes the people behind the candidate list. leFatosPessoas gathers a
 * company's facts into sets and maps, situacaoWebPorCpf adds what the site knows by CPF, and
 * pessoaListada then decides person by person without touching a database. Creation and deletion
 * run in transactions, and recusaExclusaoPessoa supplies the reason that should stop a deletion
 * before excluiPessoa is called. The functions at the end repeat these on the session's
 * connection, beside two that read criteria and functions.
 */
#include "recruitment/bancocandidatos/listaCandidatos.h"
#include "recruitment/consultasCandidatos.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "people/colaborador/ExclusaoColaborador.h"
#include "recruitment/webdb.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"

#include <algorithm>

namespace talvane::recruitment {

using data::SqlConnection;
using data::SqlQuery;

namespace {

// Runs a query that must contain :E, the company, and passes each row to linha in result order.
// Values are reached by position, so a callback depends on the order of the SELECT columns.
void le(SqlConnection& c, const QString& sql, int EmpresaID, const std::function<void(const std::vector<QVariant>&)>& linha) {
    SqlQuery q(&c, sql);
    q.bind(s("E"), EmpresaID);
    q.open();
    for (const auto& r : q.rows()) linha(r);
}

// The columns a new person may be given by its creator.
const char* const kColunasNovas[] = {"Nome", "Apelido", "Email", "Telefone", "Celular", "CelularAlternativo",
                                     "DataNascimento", "Sexo", "idUsuario"};
// The documents a new person's page takes before its first save.
const char* const kColunasDocumento[] = {"CPF", "RGNumero", "RGOrgaoExpedidor", "RGEmissaoEstadoID", "RGEmissao",
                                         "RGDocOrigem1", "RGDocOrigem2"};

// The columns of `colunas` that `campos` holds (any case), with their values;
// nulls left out, and blank texts with `semBrancos`.
void colunasDe(const char* const* colunas, size_t n, const QVariantMap& campos, QStringList& nomes, QVariantMap& valores,
               bool semBrancos = false) {
    // The loop runs over the permitted columns, so a key of campos outside that list is ignored
    // and never reaches the SQL.
    for (size_t i = 0; i < n; ++i) {
        const QString nome = QString::fromLatin1(colunas[i]);
        for (auto it = campos.begin(); it != campos.end(); ++it) {
            if (it.key().compare(nome, Qt::CaseInsensitive) != 0 || it.value().isNull()) continue;
            // Only text can be blank; a date or number passes this test whatever its value.
            if (semBrancos && it.value().typeId() == QMetaType::QString && it.value().toString().trimmed().isEmpty()) continue;
            // The spelling of the list is stored, not the caller's: a key "cpf" comes out as
            // "CPF", in the names and in the values alike, which lets insere find the value again.
            nomes << nome;
            valores.insert(nome, it.value());
        }
    }
}

// Names serve both as columns and as parameters: EmpresaID and Nome give "(EmpresaID, Nome) VALUES
// (:EmpresaID, :Nome)". They go into the SQL as text, so they must come from constants in the
// code; only the values are bound.
void insere(SqlConnection& c, const QString& tabela, const QStringList& nomes, const QVariantMap& valores, qint64* id) {
    QStringList marcas;
    for (const QString& n : nomes) marcas << QLatin1Char(':') + n;
    SqlQuery q(&c, s("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(s(", ")), marcas.join(s(", "))));
    for (const QString& n : nomes) q.bind(n, valores.value(n));
    q.exec();
    // Callers that do not need the generated key pass null.
    if (id) *id = q.lastInsertId();
}

} // namespace

// One pass per fact for the whole company, so the list can be filtered without a query per person.
// People without a given fact are simply absent from its set or map.
FatosPessoas leFatosPessoas(SqlConnection& c, int EmpresaID) {
    FatosPessoas f;
    le(c, s("SELECT r.ColaboradorID, MIN(CASE WHEN r.DataRescisao IS NULL THEN 1 ELSE 0 END) FROM "
            "ColaboradorAdmissaoRescisao r JOIN Colaborador p ON p.ColaboradorID = r.ColaboradorID WHERE p.EmpresaID = :E "
            "GROUP BY r.ColaboradorID"),
       EmpresaID, [&](const auto& r) {
           // The MIN is 1 only if all of the person's admission records lack a DataRescisao.
           // Records with one closed and one open give 0: the person enters comVinculo but not
           // ativos.
           const int id = r[0].toInt();
           f.comVinculo.insert(id);
           if (r[1].toInt() == 1) f.ativos.insert(id);
       });
    le(c, s("SELECT a.ColaboradorID, COUNT(*) FROM CriterioAvaliacaoColaborador a JOIN Colaborador p ON "
            "p.ColaboradorID = a.ColaboradorID WHERE p.EmpresaID = :E GROUP BY a.ColaboradorID"),
       EmpresaID, [&](const auto& r) { f.criterios.insert(r[0].toInt(), r[1].toInt()); });
    le(c, s("SELECT DISTINCT u.ColaboradorID FROM Usuario u JOIN Colaborador p ON p.ColaboradorID = u.ColaboradorID "
            "WHERE p.EmpresaID = :E"),
       EmpresaID, [&](const auto& r) { f.usuarios.insert(r[0].toInt()); });
    f.preMapeados = lePreMapeados(c, EmpresaID);
    le(c, s("SELECT d.ColaboradorID, d.CPF FROM ColaboradorDocumento d JOIN Colaborador p ON p.ColaboradorID = "
            "d.ColaboradorID WHERE p.EmpresaID = :E ORDER BY d.ColaboradorDocumentoID"),
       EmpresaID, [&](const auto& r) {
           const QString cpf = r[1].toString().trimmed();
           // Rows come by ascending document id, so the first non-blank CPF is kept and later ones
           // do not replace it.
           if (!cpf.isEmpty() && !f.cpf.contains(r[0].toInt())) f.cpf.insert(r[0].toInt(), cpf);
       });
    return f;
}

// Filters on the company stored in PreMapeamento itself, where the other facts go through the
// person's row.
QSet<int> lePreMapeados(SqlConnection& c, int EmpresaID) {
    QSet<int> r;
    le(c, s("SELECT DISTINCT ColaboradorID FROM PreMapeamento WHERE EmpresaID = :E"), EmpresaID,
       [&](const auto& l) { r.insert(l[0].toInt()); });
    return r;
}

QHash<QString, SituacaoWebCpf> situacaoWebPorCpf(const Sessao& sessao, const QStringList& cpfs) {
    // Without a configured site database the result is empty, and pessoaListada then finds nobody
    // unavailable.
    if (!sessao.web || sessao.web->settings().database.isEmpty()) return {};
    BancoWeb web(*sessao.web);
    return situacaoWebPorCpf(web, cpfs);
}

QHash<QString, SituacaoWebCpf> situacaoWebPorCpf(BancoWeb& web, const QStringList& cpfs) {
    QHash<QString, SituacaoWebCpf> r;
    leUsuariosWebPorCpf(web, cpfs, s("curriculumDisponivel"), [&](const QString& cpf, const std::vector<QVariant>& l) {
        // Several site users can share a CPF and are folded into one entry. It keeps the first
        // non-zero id, and one row with the mark is enough to set indisponivel, which later rows
        // do not clear.
        SituacaoWebCpf& u = r[cpf];
        if (u.idUsuario == 0) u.idUsuario = l[0].toInt();   // key order: the lowest first
        if (l[2].toInt() == 1) u.indisponivel = true;
    });
    return r;
}

// Applies three tests in turn: kind of person, criteria, availability. The first that fails drops
// the person.
bool pessoaListada(int id, const FiltroLista& f, const FatosPessoas& fatos, const QHash<QString, SituacaoWebCpf>& web) {
    switch (f.tipo) {
    case TipoPessoa::Candidato:
        // An admission record, even a closed one, or a user account means the person is no longer
        // a candidate.
        if (fatos.comVinculo.contains(id) || fatos.usuarios.contains(id)) return false;
        break;
    case TipoPessoa::Colaborador:
        if (!fatos.ativos.contains(id)) return false;
        break;
    case TipoPessoa::Ambos:
        break;
    }
    // value() gives 0 for a person missing from the map, which is how people without criteria are
    // recognised.
    if (f.opcao == OpcaoCriterios::SemCriterios && fatos.criterios.value(id) > 0) return false;
    // Availability is tested for candidates only; with the other kinds the filter has no effect,
    // even when switched on.
    if (f.aplicaDisponibilidade && f.tipo == TipoPessoa::Candidato) {
        const auto cpf = fatos.cpf.constFind(id);
        // Without a CPF nobody on the site can say the person is taken.
        const bool indisponivel = cpf != fatos.cpf.constEnd() && web.value(*cpf).indisponivel;
        // Keeps those whose state matches the filter. Someone not marked on the site gives false,
        // so Indisponiveis drops the person and the other setting keeps them.
        if (indisponivel != (f.disponibilidade == Disponibilidade::Indisponiveis)) return false;
    }
    return true;
}

// Builds the column list for a table alias: "c" gives "c.ColaboradorID, c.EmpresaID, c.Nome, ...".
// sqlRanking replaces the text "c.Nome," in it, so Nome must keep a column after it.
QString colunasPessoa(const QString& a) {
    QStringList c;
    for (const char* n : {"ColaboradorID", "EmpresaID", "Nome", "Apelido", "Email", "Telefone", "Celular",
                          "CelularAlternativo", "DataNascimento", "Sexo", "CriadoEm", "AtualizadoEm", "ProcessoSelecao",
                          "DataHora", "Curriculo", "idUsuario", "Rejeitado"})
        c << a + QLatin1Char('.') + QLatin1String(n);
    return c.join(s(", "));
}

// Ranks the non-rejected people of :EmpresaID who were assessed on :CriterioAvaliacaoID. Criterios
// counts their assessments on all criteria, while Rank averages the chosen one, a missing score
// counting as 0: 80 and NULL give 40.
QString sqlRanking() {
    const QString comuns =
        s("SELECT %1, %2 AS Col, (SELECT COUNT(*) FROM CriterioAvaliacaoColaborador n WHERE n.ColaboradorID = "
          "c.ColaboradorID) AS Criterios, (SELECT AVG(COALESCE(k.PontuacaoRanking, 0)) FROM CriterioAvaliacaoColaborador k "
          "WHERE k.ColaboradorID = c.ColaboradorID AND k.CriterioAvaliacaoID = :CriterioAvaliacaoID) AS Rank "
          "FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) "
          "AND EXISTS (SELECT 1 FROM CriterioAvaliacaoColaborador a WHERE a.ColaboradorID = c.ColaboradorID AND "
          "a.CriterioAvaliacaoID = :CriterioAvaliacaoID) AND %3");
    // A UNION orders by its columns' names; the name's order is the first column's collation.
    const QString cols = colunasPessoa(s("c")).replace(s("c.Nome,"), s("c.Nome COLLATE PTBR AS Nome,"));
    // Col 0 marks people with neither admission nor user account, Col 1 those with an open
    // admission. No one can meet both conditions, so UNION ALL brings no duplicates; a person
    // whose admissions are all closed is in neither half. Both halves share cols, as a UNION needs
    // matching columns.
    return comuns.arg(cols, s("0"),
                      s("NOT EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID) "
                        "AND NOT EXISTS (SELECT 1 FROM Usuario usu WHERE usu.ColaboradorID = c.ColaboradorID)")) +
           s(" UNION ALL ") +
           comuns.arg(cols, s("1"),
                      s("EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao r WHERE r.ColaboradorID = c.ColaboradorID AND "
                        "r.DataRescisao IS NULL)")) +
           s(" ORDER BY Rank DESC, Nome");
}

// Writes the person and the document row together and returns the new id. campos cannot override
// the company or the time stamps, since kColunasNovas does not list them.
int gravaNovaPessoa(SqlConnection& c, int EmpresaID, const QVariantMap& campos, const QDateTime& agora,
                    const QVariantMap& documentos) {
    // Drops the milliseconds, so 10:15:30.750 is stored as 10:15:30, and the three time columns
    // get the same value.
    const QDateTime segundo = agora.addMSecs(-agora.time().msec());
    QStringList nomes{s("EmpresaID"), s("ProcessoSelecao"), s("DataHora"), s("CriadoEm"), s("AtualizadoEm")};
    QVariantMap valores{{s("EmpresaID"), EmpresaID},
                        {s("ProcessoSelecao"), true},
                        {s("DataHora"), segundo},
                        {s("CriadoEm"), segundo},
                        {s("AtualizadoEm"), segundo}};
    colunasDe(kColunasNovas, std::size(kColunasNovas), campos, nomes, valores);
    data::Transaction tx(c);
    qint64 id = 0;
    insere(c, s("Colaborador"), nomes, valores, &id);
    // Its document row, with what was typed into it before this first save.
    QStringList docs{s("ColaboradorID")};
    // The document row needs the key just generated, which is why the person is inserted first.
    QVariantMap docValores{{s("ColaboradorID"), id}};
    // Blank texts are left out here, so an untouched field does not enter the INSERT. The person's
    // own columns above keep theirs.
    colunasDe(kColunasDocumento, std::size(kColunasDocumento), documentos, docs, docValores, true);
    insere(c, s("ColaboradorDocumento"), docs, docValores, nullptr);
    tx.commit();
    return int(id);
}

// The candidate's variant: its own message about the curriculum, and selection processes do not
// stand in the way.
QString recusaExclusaoPessoa(SqlConnection& c, int ColaboradorID) {
    return recusaExclusaoPessoa(c, ColaboradorID,
                                s("Para excluír este candidato é necessário antes excluir o curriculum vitae."), false);
}

// Returns the text to show, or an empty string when nothing prevents the deletion. The curriculum
// is checked first, so its message wins when there are links as well.
QString recusaExclusaoPessoa(SqlConnection& c, int ColaboradorID, const QString& mensagemCurriculo, bool comProcessos) {
    const QString cv =
        c.scalar(s("SELECT Curriculo FROM Colaborador WHERE ColaboradorID = :P"), {{s("P"), ColaboradorID}}).toString();
    if (!cv.trimmed().isEmpty()) return mensagemCurriculo;
    auto vinculos = people::vinculosColaborador(c, ColaboradorID);
    // excluiPessoa deletes the ProcessoSelecaoColaborador rows itself, so without comProcessos
    // they do not count. With it, a single process entry is enough to refuse.
    if (!comProcessos)
        std::erase_if(vinculos, [](const people::VinculoColaborador& v) {
            return v.tabela.compare(s("ProcessoSelecaoColaborador"), Qt::CaseInsensitive) == 0;
        });
    return vinculos.empty() ? QString() : people::mensagemVinculos(vinculos);
}

// Deletes without asking: the checks belong to recusaExclusaoPessoa. The process entries go first,
// so that none still refers to the person when that row is removed, and one commit covers both.
void excluiPessoa(SqlConnection& c, int ColaboradorID) {
    data::Transaction tx(c);
    c.execute(s("DELETE FROM ProcessoSelecaoColaborador WHERE ColaboradorID = :P"), {{s("P"), ColaboradorID}});
    c.execute(s("DELETE FROM Colaborador WHERE ColaboradorID = :P"), {{s("P"), ColaboradorID}});
    tx.commit();
}

// The row stays and is only marked, which takes the person out of sqlRanking. The date comes from
// the database's own clock: its expression is put into the SQL as text, since a bound value could
// not be evaluated there.
void rejeitaPessoa(SqlConnection& c, int ColaboradorID, int UsuarioID) {
    c.execute(s("UPDATE Colaborador SET Rejeitado = TRUE, UsuarioID = :U, DataRejeitado = %1 WHERE ColaboradorID = :P")
                  .arg(c.dialect().nowExpression()),
              {{s("U"), UsuarioID}, {s("P"), ColaboradorID}});
}

QString mensagemFotoGrande(const QString& telefone) {
    return s("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de 50KB por foto.\r\rCaso tenha "
             "dúvidas de como redimencionar ou converter sua foto entre em contato:\r\r-Telefone ") +
           telefone + s(".");
}

// ---- the same on the session's central database --------------------------------------------


FatosPessoas leFatosPessoas(const Sessao& s, int EmpresaID) { return leFatosPessoas(central(s), EmpresaID); }
// The session variants add only central(), which throws a DatabaseError before any SQL runs if the
// session has no connection.
QSet<int> lePreMapeados(const Sessao& s, int EmpresaID) { return lePreMapeados(central(s), EmpresaID); }
int gravaNovaPessoa(const Sessao& s, int EmpresaID, const QVariantMap& campos, const QDateTime& agora,
                    const QVariantMap& documentos) {
    return gravaNovaPessoa(central(s), EmpresaID, campos, agora, documentos);
}
QString recusaExclusaoPessoa(const Sessao& s, int ColaboradorID) { return recusaExclusaoPessoa(central(s), ColaboradorID); }
QString recusaExclusaoPessoa(const Sessao& s, int ColaboradorID, const QString& mensagemCurriculo, bool comProcessos) { return recusaExclusaoPessoa(central(s), ColaboradorID, mensagemCurriculo, comProcessos); }
void excluiPessoa(const Sessao& s, int ColaboradorID) { return excluiPessoa(central(s), ColaboradorID); }
void rejeitaPessoa(const Sessao& s, int ColaboradorID, int UsuarioID) { return rejeitaPessoa(central(s), ColaboradorID, UsuarioID); }

// Returns the criterion ids in the order the query delivers them, so the ranking lies in the SQL
// and not here. No assessments give an empty list.
QList<int> criteriosPorMedia(const Sessao& s, int ColaboradorID) {
    SqlQuery q(&central(s), consultas::mediasDaPessoa());
    // The parameter s hides the text helper s() in this function, hence QStringLiteral.
    q.bind(QStringLiteral("P"), ColaboradorID);
    q.open();
    QList<int> criterios;
    for (; !q.eof(); q.next()) criterios << q.value(0).toInt();
    return criterios;
}

// Pairs the first two columns of each row, an id and a text, for the company bound to :E. A list
// keeps the query's order, which a hash would lose.
QList<QPair<int, QString>> funcoesComPerfilIdeal(const Sessao& s, int EmpresaID) {
    SqlQuery q(&central(s), consultas::funcoesComPerfilIdeal());
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    QList<QPair<int, QString>> funcoes;
    for (; !q.eof(); q.next()) funcoes.append({q.value(0).toInt(), q.value(1).toString()});
    return funcoes;
}

} // namespace talvane::recruitment
