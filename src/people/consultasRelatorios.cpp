/*
 * Builds the SQL for the people report windows and runs part of it on the session's connection.
 * Each reader pairs one statement with the name of its placeholder and hands both to opcoes() or
 * pessoas(), which bind a single value, walk the rows and return them as a vector, empty when
 * nothing matches. The statement builders hold no state and only return text, so a placeholder
 * renamed in one must be renamed in its reader too.
 */
#include "people/consultasRelatorios.h"

#include "core/access/sessao.h"
#include "core/data/sqlquery.h"

#include <algorithm>

namespace talvane::people {

namespace {

// Columns are read by position, so every statement passed here must select the key first and the
// shown text second. The value bound is the session's EmpresaID.
std::vector<Opcao> opcoes(const Sessao& s, const QString& sql, const QString& parametro) {
    data::SqlQuery q(s.conexao, sql);
    q.bind(parametro, s.EmpresaID);
    q.open();
    std::vector<Opcao> r;
    for (; !q.eof(); q.next()) r.push_back({q.value(0), q.value(1).toString()});
    return r;
}

// Columns are read by name here, so the statement must give ColaboradorID and Nome, under an alias
// if need be.
std::vector<PessoaLista> pessoas(const Sessao& s, const QString& sql, const QString& parametro, const QVariant& valor) {
    data::SqlQuery q(s.conexao, sql);
    q.bind(parametro, valor);
    q.open();
    std::vector<PessoaLista> r;
    // EquipeID is optional: the category statement does not select it, and its people then get
    // lider = false without the column being looked up. Where it exists, -1 marks the leader's
    // row.
    const bool comEquipe = q.columnIndex(QStringLiteral("EquipeID")) >= 0;
    for (; !q.eof(); q.next())
        r.push_back({q.value(QStringLiteral("ColaboradorID")).toInt(), q.value(QStringLiteral("Nome")).toString(),
                     comEquipe && q.value(QStringLiteral("EquipeID")).toInt() == -1});
    return r;
}

} // namespace

std::vector<Opcao> equipesDaEmpresa(const Sessao& s) { return opcoes(s, consultas::equipesDaEmpresa(), QStringLiteral("E")); }

std::vector<Opcao> equipesComMembros(const Sessao& s) {
    return opcoes(s, consultas::equipesComMembros(), QStringLiteral("EmpresaID"));
}

std::vector<Opcao> filiaisDaEmpresa(const Sessao& s) {
    return opcoes(s, consultas::filiaisDaEmpresa(), QStringLiteral("EmpresaID"));
}

std::vector<Opcao> empresaEFiliais(const Sessao& s) {
    return opcoes(s, consultas::empresaEFiliais(), QStringLiteral("EmpresaID"));
}

std::vector<Opcao> empresaMaisFiliais(const Sessao& s) {
    // The company itself first, then its branches.
    std::vector<Opcao> r = opcoes(s, consultas::empresaMaisFiliais(), QStringLiteral("E"));
    // The statement sorts by id alone, so company 7 with branches 3 and 9 arrives as 3, 7, 9. The
    // partition moves 7 to the front and, being stable, keeps the branches in id order: 7, 3, 9.
    std::stable_partition(r.begin(), r.end(), [&](const Opcao& o) { return o.id.toInt() == s.EmpresaID; });
    return r;
}

std::vector<PessoaLista> pessoasDaCategoria(const Sessao& s, CategoriaPessoa categoria) {
    return pessoas(s, consultas::colaboradoresDaCategoria(categoria), QStringLiteral("E"), s.EmpresaID);
}

// The value bound is the team, not the company. This statement supplies EquipeID, so its entries
// can come back with lider set.
std::vector<PessoaLista> membrosEmpregadosDaEquipe(const Sessao& s, int EquipeID) {
    return pessoas(s, consultas::membrosEmpregadosDaEquipe(), QStringLiteral("Q"), EquipeID);
}

} // namespace talvane::people

namespace talvane::people::consultas {

namespace {

// Newest start first; rows without a start last on both engines.
QString ordemInicio() {
    // Appended straight after a WHERE clause, hence the leading space, and usable only where
    // ColaboradorLocalTrabalho has the alias cl. Rows with the same start are ordered by the
    // higher id first.
    return QStringLiteral(
        " ORDER BY CASE WHEN cl.DataInicio IS NULL THEN 1 ELSE 0 END, cl.DataInicio DESC, cl.ColaboradorLocalTrabalhoID DESC");
}

} // namespace

QString equipesDaEmpresa() {
    return QStringLiteral("SELECT EquipeID, Nome FROM Equipe WHERE EmpresaID = :E ORDER BY Nome COLLATE PTBR");
}

// EXISTS keeps one row per team: a team with five members is listed once, where a plain join would
// list it five times.
QString equipesComMembros() {
    return QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :EmpresaID "
                          "AND EXISTS (SELECT 1 FROM EquipeMembro em WHERE em.EquipeID = e.EquipeID) "
                          "ORDER BY e.Nome COLLATE PTBR");
}

QString empresaEFiliais() {
    return QStringLiteral("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :EmpresaID "
                          "OR EmpresaMatrizID = :EmpresaID ORDER BY EmpresaID");
}

// UNION ALL does not remove duplicates, so the second half excludes :E itself; a company recorded
// as its own EmpresaMatrizID would otherwise appear twice.
QString empresaMaisFiliais() {
    return QStringLiteral(
        "SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :E UNION ALL "
        "SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaMatrizID = :E AND EmpresaID <> :E ORDER BY 1");
}

QString filiaisDaEmpresa() {
    return QStringLiteral("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaMatrizID = :EmpresaID "
                          "AND EmpresaID <> :EmpresaID ORDER BY NomeFantasia COLLATE PTBR");
}

// The category condition is written for the alias c and follows an AND without added parentheses,
// so it must hold together as one term or the company filter would no longer cover all of it.
QString colaboradoresDaCategoria(CategoriaPessoa categoria) {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :E AND ") +
           condicaoCategoriaSQL(categoria, QStringLiteral("c")) + QStringLiteral(" ORDER BY c.Nome COLLATE PTBR");
}

QString membrosEmpregadosDaEquipe() {
    // Employed means one admission row without DataRescisao, or no admission row at all. Someone
    // with a single ended admission is left out; a second, open one brings them back. The outer
    // parentheses keep the OR inside the AND it is joined to.
    const QString ativo = QStringLiteral(
        "(EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) "
        "OR NOT EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID))");
    // Both halves call the person c because they share the same condition. ORDER BY 2 sorts the
    // union by name, with the collation set on that column in the first half. A leader who is also
    // a member gives two rows, one of them with -1.
    return QStringLiteral(
               "SELECT c.ColaboradorID, c.Nome COLLATE PTBR AS Nome, m.EquipeID FROM EquipeMembro m JOIN Colaborador c "
               "ON c.ColaboradorID = m.ColaboradorID WHERE m.EquipeID = :Q AND ") +
           ativo +
           QStringLiteral(" UNION ALL SELECT c.ColaboradorID, c.Nome, -1 AS EquipeID FROM Equipe e JOIN Colaborador c "
                          "ON c.ColaboradorID = e.ColaboradorID WHERE e.EquipeID = :Q AND ") +
           ativo + QStringLiteral(" ORDER BY 2");
}

// The left join keeps an employee without a branch, with Filial null.
QString colaboradorComFilial() {
    return QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.Foto, c.EmpresaIDFilial, f.NomeFantasia AS Filial "
                          "FROM Colaborador c LEFT JOIN Empresa f ON f.EmpresaID = c.EmpresaIDFilial "
                          "WHERE c.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID");
}

QString locaisDoColaborador() {
    return QStringLiteral("SELECT lt.Titulo, cl.DataInicio, cl.DataTermino, cl.Obs "
                          "FROM ColaboradorLocalTrabalho cl "
                          "JOIN LocalTrabalho lt ON lt.LocalTrabalhoID = cl.LocalTrabalhoID "
                          "WHERE cl.ColaboradorID = :ColaboradorID") +
           ordemInicio();
}

QString localTrabalho() {
    return QStringLiteral("SELECT Titulo, Obs FROM LocalTrabalho "
                          "WHERE LocalTrabalhoID = :LocalTrabalhoID AND EmpresaID = :EmpresaID");
}

// Unlike the team list, this needs an open admission, so people never admitted are left out.
// Someone with two periods at the location gives two rows.
QString colaboradoresAtivosDoLocal() {
    return QStringLiteral("SELECT c.Nome, f.NomeFantasia AS Filial, cl.DataInicio, cl.DataTermino, cl.Obs "
                          "FROM ColaboradorLocalTrabalho cl "
                          "JOIN Colaborador c ON c.ColaboradorID = cl.ColaboradorID "
                          "LEFT JOIN Empresa f ON f.EmpresaID = c.EmpresaIDFilial "
                          "WHERE cl.LocalTrabalhoID = :LocalTrabalhoID AND c.EmpresaID = :EmpresaID "
                          "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a "
                          "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL)") +
           ordemInicio();
}

} // namespace talvane::people::consultas
