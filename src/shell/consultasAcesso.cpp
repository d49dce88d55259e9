/*
 * Runs the SQL behind sign-in, passwords, accounts and access groups. The functions taking a
 * connection do the work; those taking a session obtain its connection through central, add the
 * session's account where needed and forward. The functions in consultas return only statement
 * text, whose named parameters the user of the text must bind. Deleting an account takes two
 * calls: recusaExclusaoUsuario gives the reason against it, and excluiUsuario deletes without
 * asking again.
 */
#include "shell/consultasAcesso.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_text.h"

#include <QList>

namespace talvane::shell {

using namespace talvane::data;

// Several accounts may share a login, so the password decides among them: if accounts 4 and 9 have
// the same login and the password fits only 9, the loop skips 4 and returns 9. The inner join
// leaves out an account whose company row is missing. The Ativo flag is not looked at here;
// usuarioAtivo answers that.
std::optional<ContaEntrada> procuraContaEntrada(SqlConnection& c, const QString& email, const QString& senha) {
    SqlQuery q(&c, QStringLiteral("SELECT u.UsuarioID, u.EmpresaID, e.NomeFantasia, u.Nome, u.GrupoAcessoID, u.Senha "
                                  "FROM Usuario u JOIN Empresa e ON e.EmpresaID = u.EmpresaID "
                                  "WHERE LOWER(u.Email) = LOWER(:email) ORDER BY u.UsuarioID"));
    q.bind(QStringLiteral("email"), email);
    q.open();
    for (; !q.eof(); q.next()) {
        if (!VerificaSenha(senha, q.value(QStringLiteral("Senha")).toString())) continue;
        ContaEntrada u;
        u.usuarioID = q.value(QStringLiteral("UsuarioID")).toInt();
        u.empresaID = q.value(QStringLiteral("EmpresaID")).toInt();
        u.nomeFantasia = q.value(QStringLiteral("NomeFantasia")).toString();
        u.nome = q.value(QStringLiteral("Nome")).toString();
        u.grupoAcessoID = q.value(QStringLiteral("GrupoAcessoID")).toInt();
        return u;
    }
    return std::nullopt;
}

bool usuarioAtivo(SqlConnection& c, int usuarioID) {
    const QVariant ativo =
        c.scalar(QStringLiteral("SELECT Ativo FROM Usuario WHERE UsuarioID = :id"), {{QStringLiteral("id"), usuarioID}});
    return !ativo.isNull() && ativo.toBool();
}

// One row is kept for each pair of company and account: the count decides between inserting it and
// updating it.
void gravaLogAcesso(SqlConnection& c, int empresaID, int usuarioID, const QString& versaoAplicativo, int versaoUpdate) {
    Transaction tx(c);
    const QVariantMap chave{{QStringLiteral("EmpresaID"), empresaID}, {QStringLiteral("UsuarioID"), usuarioID}};
    const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM LogAcesso WHERE EmpresaID = :EmpresaID AND UsuarioID = :UsuarioID"),
                           chave).toInt();
    QVariantMap p = chave;
    p.insert(QStringLiteral("VersaoAplicativo"), versaoAplicativo);
    p.insert(QStringLiteral("VersaoUpdate"), versaoUpdate);
    if (n == 0) {
        c.execute(QStringLiteral("INSERT INTO LogAcesso (EmpresaID, UsuarioID, VersaoAplicativo, VersaoUpdate) "
                                 "VALUES (:EmpresaID, :UsuarioID, :VersaoAplicativo, :VersaoUpdate)"), p);
    } else {
        // Added in this branch because the INSERT has no such parameter; on a first sign-in the
        // column gets whatever the table itself supplies.
        p.insert(QStringLiteral("ultimoAcesso"), dataHoraServidor(c));
        c.execute(QStringLiteral("UPDATE LogAcesso SET VersaoAplicativo = :VersaoAplicativo, VersaoUpdate = :VersaoUpdate, "
                                 "ultimoAcesso = :ultimoAcesso WHERE EmpresaID = :EmpresaID AND UsuarioID = :UsuarioID"), p);
    }
    tx.commit();
}

QString nomeUsuario(SqlConnection& c, int usuarioID) {
    SqlQuery q(&c, QStringLiteral("SELECT Nome FROM Usuario WHERE UsuarioID = :UsuarioID"));
    q.bind(QStringLiteral("UsuarioID"), usuarioID).open();
    return q.eof() ? QString() : q.value(0).toString();
}

bool confereSenhaAtual(SqlConnection& c, int usuarioID, const QString& senha) {
    SqlQuery q(&c, QStringLiteral("SELECT Senha FROM Usuario WHERE UsuarioID = :UsuarioID"));
    q.bind(QStringLiteral("UsuarioID"), usuarioID).open();
    const QString hash = q.eof() ? QString() : q.value(0).toString();
    // A missing account and a NULL hash both arrive here as an empty string, and the test stops
    // before VerificaSenha is called.
    return !hash.isEmpty() && VerificaSenha(senha, hash);
}

void gravaNovaSenha(SqlConnection& c, int usuarioID, const QString& senha) {
    const qint64 n = c.execute(QStringLiteral("UPDATE Usuario SET Senha = :Senha WHERE UsuarioID = :UsuarioID"),
                               {{QStringLiteral("Senha"), HashSenha(senha)}, {QStringLiteral("UsuarioID"), usuarioID}});
    // An UPDATE that matches no row is not an SQL error, so without this test a missing account
    // would look like a successful change.
    if (n < 1) throw DatabaseError(QStringLiteral("Usuário não encontrado: a senha não foi alterada."));
}

// Only the stored login is lowered in the statement; an `email` passed as "ANA" would not match a
// stored "ana". An `excetoUsuarioID` that no account has excludes nothing.
bool emailEmUso(SqlConnection& c, const QString& email, int excetoUsuarioID) {
    SqlQuery q(&c, QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE LOWER(Email) = :Email AND UsuarioID <> :UsuarioID"));
    q.bind(QStringLiteral("Email"), email).bind(QStringLiteral("UsuarioID"), excetoUsuarioID);
    q.open();
    return !q.eof() && q.value(0).toInt() > 0;
}

// An open admission has an admission date and no termination date. Someone dismissed and hired
// again has one closed row and one open row, which counts 1 and gives true.
bool colaboradorAdmitido(SqlConnection& c, int colaboradorID) {
    SqlQuery q(&c, QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :ColaboradorID "
                                  "AND DataAdmissao IS NOT NULL AND DataRescisao IS NULL"));
    q.bind(QStringLiteral("ColaboradorID"), colaboradorID).open();
    return !q.eof() && q.value(0).toInt() > 0;
}

namespace {

// Columns of other tables that name an account and keep it from being deleted
// (restricting references to Usuario).
struct Referencia {
    QString tabela;
    QString coluna;
};

// Collects the foreign keys to Usuario that block a deletion; keys with another delete action are
// passed over. A table with two such columns appears twice, once for each. The answer covers the
// tables present in the schema registry at the time of the call.
QList<Referencia> referenciasRestritivas() {
    QList<Referencia> out;
    for (const TableDef* t : SchemaRegistry::instance().tables())
        for (const ForeignKeyDef& fk : t->foreignKeys())
            if (fk.refTable.compare(QLatin1String("Usuario"), Qt::CaseInsensitive) == 0 &&
                (fk.onDelete == OnDelete::NoAction || fk.onDelete == OnDelete::Restrict))
                out.append({t->name(), fk.column});
    return out;
}

} // namespace

// The first reason found is returned, so the specific ones come before the general scan of
// references. An account that validated a profile and is also the signed-in one is reported as
// ValidouPerfilIdeal.
RecusaExclusaoUsuario recusaExclusaoUsuario(SqlConnection& c, int usuarioID, int usuarioConectadoID) {
    using Motivo = RecusaExclusaoUsuario::Motivo;
    // Table and column names come from the schema, never from the user.
    auto existe = [&](const QString& tabela, const QString& coluna) {
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :UsuarioID").arg(tabela, coluna),
                                    {{QStringLiteral("UsuarioID"), usuarioID}});
        return n.toInt() > 0;
    };
    if (existe(QStringLiteral("AreaAtividadePerfilIdeal"), QStringLiteral("UsuarioIDValidado")))
        return {Motivo::ValidouPerfilIdeal, {}};
    if (existe(QStringLiteral("Colaborador"), QStringLiteral("UsuarioID"))) return {Motivo::RecusouColaborador, {}};
    // A connected id of 0 or less means there is no account to compare with, and the test is
    // passed over.
    if (usuarioConectadoID > 0 && usuarioID == usuarioConectadoID) return {Motivo::Conectado, {}};
    for (const Referencia& r : referenciasRestritivas()) {
        // Skips the table by name, so it does not come back as a plain Vinculo. Colaborador is not
        // skipped: another blocking column of it can still be reported here.
        if (r.tabela.compare(QLatin1String("AreaAtividadePerfilIdeal"), Qt::CaseInsensitive) == 0) continue;
        if (existe(r.tabela, r.coluna)) return {Motivo::Vinculo, r.tabela};
    }
    // The default value carries Motivo::Nenhum, meaning that no reason was found.
    return {};
}

// Levels already set are not touched, and a second run adds nothing: with 100 catalogue items and
// 97 rows in the group, it inserts 3. The cast gives the parameter a definite type in the select
// list, where no column comparison does so.
void completaItensGrupo(SqlConnection& c, int grupoAcessoID) {
    SqlQuery q(&c, QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                                  "SELECT CAST(:GrupoAcessoID AS INTEGER), i.ItemID, 0 FROM Item i "
                                  "WHERE NOT EXISTS (SELECT 1 FROM GrupoAcessoItem gai "
                                  "WHERE gai.GrupoAcessoID = :GrupoAcessoID AND gai.ItemID = i.ItemID)"));
    q.bind(QStringLiteral("GrupoAcessoID"), grupoAcessoID);
    q.exec();
}

// The count and the deletion share one transaction. A group that does not exist has no accounts,
// deletes no rows and still gives true.
bool excluiGrupoAcesso(SqlConnection& c, int grupoAcessoID) {
    Transaction t(c);
    const int usuarios = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE GrupoAcessoID = :g"),
                                  {{QStringLiteral("g"), grupoAcessoID}})
                             .toInt();
    // Leaves without a commit; nothing has been written at this point.
    if (usuarios > 0) return false;
    // The group's levels go with it (the reference cascades).
    c.execute(QStringLiteral("DELETE FROM GrupoAcesso WHERE GrupoAcessoID = :g"), {{QStringLiteral("g"), grupoAcessoID}});
    t.commit();
    return true;
}

// ---- the session's forms ----------------------------------------------------------------------

namespace {

// Turns a session without a connection into a DatabaseError, so the forwarding functions below
// need no null test of their own.
SqlConnection& central(const Sessao& s) {
    if (!s.conexao) throw DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    return *s.conexao;
}

} // namespace

// Does not go through central: a missing connection gives an empty name here instead of an
// exception.
QString nomeUsuario(const Sessao& s) { return s.conexao ? nomeUsuario(*s.conexao, s.UsuarioID) : QString(); }
bool confereSenhaAtual(const Sessao& s, const QString& senha) { return confereSenhaAtual(central(s), s.UsuarioID, senha); }
void gravaNovaSenha(const Sessao& s, const QString& senha) { gravaNovaSenha(central(s), s.UsuarioID, senha); }
bool emailEmUso(const Sessao& s, const QString& email, int excetoUsuarioID) {
    return emailEmUso(central(s), email, excetoUsuarioID);
}
bool colaboradorAdmitido(const Sessao& s, int colaboradorID) { return colaboradorAdmitido(central(s), colaboradorID); }
RecusaExclusaoUsuario recusaExclusaoUsuario(const Sessao& s, int usuarioID) {
    return recusaExclusaoUsuario(central(s), usuarioID, s.UsuarioID);
}
void completaItensGrupo(const Sessao& s, int grupoAcessoID) { completaItensGrupo(central(s), grupoAcessoID); }
bool excluiGrupoAcesso(const Sessao& s, int grupoAcessoID) { return excluiGrupoAcesso(central(s), grupoAcessoID); }

// The log is deleted by `usuarioID` but the account by the list's current record, so the caller
// must have the list positioned on that same account.
void excluiUsuario(const Sessao& s, ClientDataSet& usuarios, int usuarioID) {
    SqlConnection& conn = central(s);
    // The transaction object lives inside the try block, so it is already destroyed when the
    // handler cancels the list's changes and closes the connection.
    try {
        const data::Suspensao reconcilia(usuarios.onReconcileError); // a failure rolls everything back instead
        Transaction t(conn);
        // Goes first so that no log row still names the account when its own deletion is applied.
        conn.execute(consultas::excluiLogAcesso(), {{QStringLiteral("UsuarioID"), usuarioID}});
        // Marks the deletion in the list; applyUpdatesOrAbort then sends it to the database within
        // the open transaction.
        usuarios.remove();
        usuarios.applyUpdatesOrAbort(0);
        t.commit();
    } catch (...) {
        // Brings the deleted record back into the list. Other changes still pending in it are
        // cancelled too.
        if (usuarios.changeCount() > 0) usuarios.cancelUpdates();
        // This is the session's own connection, so the closing reaches everything else that uses
        // it.
        conn.close();
        throw;
    }
}

namespace consultas {

// PTBR is a collation the database must know; without it the statement fails. The same holds for
// the other lists ordered with it.
QString colaboradoresDaEmpresa() {
    return QStringLiteral(
        "SELECT ColaboradorID, Nome FROM Colaborador WHERE EmpresaID = :EmpresaID ORDER BY Nome COLLATE PTBR");
}

// The id breaks ties, so groups of the same name keep a steady order between openings.
QString gruposParaEscolha() {
    return QStringLiteral("SELECT GrupoAcessoID, Grupo FROM GrupoAcesso WHERE EmpresaID = :EmpresaID ORDER BY Grupo COLLATE "
                          "PTBR, GrupoAcessoID");
}

// The cast keeps a text column named Senha in the result, so the list has the field although no
// hash is read.
QString usuariosDaEmpresa() {
    return QStringLiteral("SELECT UsuarioID, EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, "
                          "CAST(NULL AS VARCHAR(255)) AS Senha, CriadoEm, Ativo, GrupoPermissaoID, Diretor "
                          "FROM Usuario WHERE EmpresaID = :EmpresaID ORDER BY Nome COLLATE PTBR");
}

QString excluiLogAcesso() { return QStringLiteral("DELETE FROM LogAcesso WHERE UsuarioID = :UsuarioID"); }

QString gruposAcesso() {
    return QStringLiteral("SELECT GrupoAcessoID, Grupo, EmpresaID, Descricao FROM GrupoAcesso "
                          "WHERE EmpresaID = :EmpresaID ORDER BY Grupo COLLATE PTBR, GrupoAcessoID");
}

namespace {
// The group's rows joined with the catalogue; only the level is written back,
// by the row's key.
QString itensGrupo() {
    // Ends inside the WHERE clause so that callers can append a further condition or an ordering;
    // what they append must begin with a space. The inner join drops a level whose item is not in
    // the catalogue.
    return QStringLiteral(
        "SELECT gai.GrupoAcessoItemID, gai.GrupoAcessoID, gai.ItemID, gai.NivelAcesso, i.Nome, i.Recurso, i.Descricao, "
        "i.FormularioPai, i.NomeFormPai, i.CampoLogico, i.TipoSys "
        "FROM GrupoAcessoItem gai JOIN Item i ON i.ItemID = gai.ItemID "
        "WHERE gai.GrupoAcessoID = :GrupoAcessoID");
}
} // namespace

// A parent item is one with no parent window: NomeFormPai is NULL, empty or made up of spaces,
// which TRIM reduces to empty.
QString itensPaiDoGrupo() {
    return itensGrupo() + QStringLiteral(" AND (i.NomeFormPai IS NULL OR TRIM(i.NomeFormPai) = '') "
                                         "ORDER BY i.Recurso, i.Nome COLLATE PTBR");
}

// Adds no condition, so parent and child items come mixed, ordered by description alone.
QString itensDoGrupo() { return itensGrupo() + QStringLiteral(" ORDER BY i.Descricao COLLATE PTBR"); }

} // namespace consultas

} // namespace talvane::shell
