/*
 * Runs the database work of a company's start and settings. A first run goes through
 * criaPrimeiroUso, which takes a write lock, checks that no user exists and then writes company,
 * group, person and account, each insert using the ids made before it. The company is born with
 * PrimeiroAcesso true, and ConfiguraCargosFuncoes later turns that flag off and copies the
 * template families chosen by market. Both do their writes in one transaction, so an error before
 * the commit leaves no half-made state committed. The overloads that take a Sessao check for a
 * connection and hand over to the SqlConnection ones.
 */
#include "shell/consultasEmpresa.h"

#include "shell/Senha.h"
#include "core/access/sessao.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_text.h"
#include "profiles/ocupacao/exportarcargos.h"

#include <QDate>

namespace talvane {

// Counts the accounts of the whole database with no filter by company, so a single user of any
// company makes it true. The answer holds only for the moment of the read unless the caller has
// locked the table, as criaPrimeiroUso does before asking.
bool existeUsuario(data::SqlConnection& c) {
    // COUNT(*) gives one row even on an empty table, so no users reads as 0 and the result is
    // false.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Usuario")).toInt() > 0;
}

// The message is fixed and written for the user: criaPrimeiroUsoSeVazio returns it as it stands.
// As the class derives from DatabaseError, a handler for that base also catches this refusal, so a
// caller that treats it apart must catch it first.
PrimeiroUsoJaFeito::PrimeiroUsoJaFeito()
    : data::DatabaseError(QStringLiteral("A empresa e o administrador deste banco de dados já foram criados. "
                                         "Entre com o e-mail e a senha cadastrados.")) {}

// The inserts follow the ids they need: the company first, then the group and its levels, then the
// person, and last the account, which refers to all three. Moving one up would leave it without an
// id to bind.
int criaPrimeiroUso(data::SqlConnection& c, const DadosPrimeiroUso& d) {
    // Opened before the lock, since the lock has to last until the commit at the end and cover
    // both the count and the inserts.
    data::Transaction tx(c);
    // The write lock on the users first: a second client creating at the same
    // moment waits here until this one ends, then counts the user it made.
    if (c.engine() == data::Engine::PostgreSQL)
        c.execute(QStringLiteral("LOCK TABLE Usuario IN SHARE ROW EXCLUSIVE MODE"));
    else
        c.execute(QStringLiteral("DELETE FROM Usuario WHERE 1 = 0"));   // takes the database's write lock
    // The count must come after the lock. Before it, two clients could both read zero and both go
    // on to create a company. No insert has run at this point, so the refusal leaves nothing
    // behind.
    if (existeUsuario(c)) throw PrimeiroUsoJaFeito();
    // PrimeiroAcesso is written as TRUE so that ConfiguraCargosFuncoes finds the new company
    // waiting; with FALSE its templates would not be copied.
    data::SqlQuery empresa(&c, QStringLiteral(
        "INSERT INTO Empresa (NomeFantasia, RazaoSocial, Email, PrimeiroAcesso) VALUES (:f, :r, :e, TRUE)"));
    // Names are trimmed and the e-mail is also put in lower case. The person and the account below
    // get the e-mail through the same steps, so the three rows hold the same text.
    empresa.bind(QStringLiteral("f"), d.nomeFantasia.trimmed())
        .bind(QStringLiteral("r"), d.razaoSocial.trimmed())
        .bind(QStringLiteral("e"), d.email.trimmed().toLower());
    empresa.exec();
    // Read right after the insert, before another statement runs on the connection. The group, the
    // person and the account all carry this id.
    const qint64 empresaId = empresa.lastInsertId();

    data::SqlQuery grupo(&c, QStringLiteral(
        "INSERT INTO GrupoAcesso (Grupo, EmpresaID, Descricao) VALUES ('Administradores', :e, :d)"));
    grupo.bind(QStringLiteral("e"), empresaId)
        .bind(QStringLiteral("d"), QStringLiteral("Acesso completo a todas as funções do sistema."));
    grupo.exec();
    // Used twice: the levels below are written for this group, and the account is then put in it,
    // which is how the first user gets those levels.
    const qint64 grupoId = grupo.lastInsertId();
    // Every catalogue item at its highest level: 4 for windows, 1 for single items.
    c.execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                             "SELECT :g, ItemID, CASE WHEN CampoLogico = TRUE THEN 1 ELSE 4 END FROM Item"),
              {{QStringLiteral("g"), grupoId}});

    // The person has to exist before the account, which stores its ColaboradorID.
    // usuariosComApelido joins the two tables on that column, so an account without a person would
    // not be listed.
    data::SqlQuery pessoa(&c, QStringLiteral(
        "INSERT INTO Colaborador (EmpresaID, Nome, Email) VALUES (:e, :n, :m)"));
    pessoa.bind(QStringLiteral("e"), empresaId).bind(QStringLiteral("n"), d.nome.trimmed())
        .bind(QStringLiteral("m"), d.email.trimmed().toLower());
    pessoa.exec();
    const qint64 pessoaId = pessoa.lastInsertId();

    // Ativo starts as TRUE and Diretor as FALSE, even for this first administrator: the full
    // access levels come from the group, not from the Diretor column.
    data::SqlQuery usuario(&c, QStringLiteral(
        "INSERT INTO Usuario (EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha, CriadoEm, Ativo, Diretor) "
        "VALUES (:e, :c, :g, :n, :m, :s, :d, TRUE, FALSE)"));
    usuario.bind(QStringLiteral("e"), empresaId).bind(QStringLiteral("c"), pessoaId).bind(QStringLiteral("g"), grupoId);
    usuario.bind(QStringLiteral("n"), d.nome.trimmed()).bind(QStringLiteral("m"), d.email.trimmed().toLower());
    // The day of creation by the server's clock, as every account gets it.
    const QDate hoje = data::coerceToFieldType(
        c.scalar(QStringLiteral("SELECT %1").arg(c.dialect().nowExpression())), data::FieldType::DateTime).toDateTime().date();
    // A server value that can't be read as a date and time ends up as an invalid date. Throwing
    // here, before the commit, keeps the company, group and person already inserted from being
    // committed without an account.
    if (!hoje.isValid()) throw data::DatabaseError(QStringLiteral("Não foi possível ler a data do servidor."));
    // The password is trimmed before it is hashed, so "abc " is stored as the hash of "abc". Code
    // that compares a typed password with this hash has to trim it in the same way.
    usuario.bind(QStringLiteral("s"), HashSenha(d.senha.trimmed())).bind(QStringLiteral("d"), hoje);
    usuario.exec();
    const qint64 usuarioId = usuario.lastInsertId();
    // The one point where the rows become visible to other clients. On PostgreSQL it also frees
    // the table lock, and a client waiting on it then counts this user and is refused.
    tx.commit();
    return int(usuarioId);
}

// The result has at least one family in every case, so an empty list from ConfiguraCargosFuncoes
// can only mean that there was nothing to do. For market "E": affiliated with type "P" gives 405,
// 560; affiliated with another type gives 406, 560; not affiliated gives 560 alone.
QList<int> FamiliasModeloDoMercado(const QString& mercado, const QString& mercadoTipo, bool afiliado) {
    // The comparison is exact, so a lower-case "e" or an empty market also gets 791, and the type
    // and the affiliation then play no part.
    if (mercado != QLatin1String("E")) return {791};
    QList<int> familias;
    // The affiliate's family goes in before 560 because the list is also the order of copying.
    if (afiliado) familias << (mercadoTipo == QLatin1String("P") ? 405 : 406);
    familias << 560;
    return familias;
}

// Claims the flag, reads the market, copies the families and commits, all in one transaction. An
// error while copying skips the commit, so the cleared flag is not committed without its families.
QList<int> ConfiguraCargosFuncoes(data::SqlConnection& c, int empresaId) {
    data::Transaction tx(c);
    // Clearing the flag first claims the work: a second workstation signing
    // in to the same new company waits for this transaction and then finds
    // nothing to do.
    data::SqlQuery marca(&c, QStringLiteral("UPDATE Empresa SET PrimeiroAcesso = :Nao "
                                            "WHERE EmpresaID = :EmpresaID AND PrimeiroAcesso = :Sim"));
    marca.bind(QStringLiteral("Nao"), false).bind(QStringLiteral("EmpresaID"), empresaId).bind(QStringLiteral("Sim"), true);
    // One row changed means this call won the claim. Zero means that the company doesn't exist or
    // that its flag is false or null; the function then leaves without a commit, having changed
    // nothing.
    if (marca.exec() != 1) return {};

    // No check for a missing row is needed: the UPDATE has just changed this same company inside
    // the transaction.
    data::SqlQuery empresa(&c, QStringLiteral("SELECT Mercado, MercadoTipo, AfiliadoOrtival FROM Empresa "
                                              "WHERE EmpresaID = :EmpresaID"));
    empresa.bind(QStringLiteral("EmpresaID"), empresaId);
    empresa.open();
    const QList<int> familias = FamiliasModeloDoMercado(empresa.value(QStringLiteral("Mercado")).toString(),
                                                        empresa.value(QStringLiteral("MercadoTipo")).toString(),
                                                        empresa.value(QStringLiteral("AfiliadoOrtival")).toBool());
    // Each copy uses the connection that holds the open transaction. For an affiliated company of
    // market "E" and type "P" this runs twice, with 405 and then with 560.
    for (int familia : familias) ExportarCargosFuncoes(c, familia, empresaId, true);
    tx.commit();
    return familias;
}

// The check comes before the pointer is dereferenced, so a session without a database gives an
// error that can be shown to the user.
QList<int> ConfiguraCargosFuncoes(const Sessao& s) {
    if (!s.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    return ConfiguraCargosFuncoes(*s.conexao, s.EmpresaID);
}

std::optional<QString> criaPrimeiroUsoSeVazio(const Sessao& s, const DadosPrimeiroUso& d) {
    if (!s.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    // Dereferencing the connection picks the overload defined below; passing the session on would
    // call this function again.
    return criaPrimeiroUsoSeVazio(*s.conexao, d);
}

// Turns one expected refusal into a return value. A text means that nothing was created and
// nullopt means success, so a filled optional is the negative case.
std::optional<QString> criaPrimeiroUsoSeVazio(data::SqlConnection& c, const DadosPrimeiroUso& d) {
    try {
        // The new user's id is dropped here; a caller that needs it must use criaPrimeiroUso.
        // Other database errors are not caught below and reach the caller.
        criaPrimeiroUso(c, d);
    } catch (const PrimeiroUsoJaFeito& e) {
        return e.message();
    }
    return std::nullopt;
}

} // namespace talvane

namespace talvane::shell {

// A plain read without a lock, so another workstation may finish the configuration right after it.
// ConfiguraCargosFuncoes tests the flag again in its UPDATE, which is what decides.
bool primeiroAcessoPendente(data::SqlConnection& c, int empresaID) {
    return c.scalar(QStringLiteral("SELECT PrimeiroAcesso FROM Empresa WHERE EmpresaID = :EmpresaID"),
                    {{QStringLiteral("EmpresaID"), empresaID}})
        .toBool();
}

// manterID should be the id of one of this company's rows. With an id that matches none of them,
// all of the company's settings are deleted; with SQL NULL nothing is, as a comparison with NULL
// is true for no row.
void removeOutrasNotificacoes(data::SqlConnection& c, int empresaID, const QVariant& manterID) {
    data::Transaction t(c);
    // The filter by company leaves the settings of other companies alone, whatever id is passed.
    c.execute(QStringLiteral("DELETE FROM EmpresaNotificacaoConfig WHERE EmpresaID = :e "
                             "AND EmpresaNotificacaoConfigID <> :id"),
              {{QStringLiteral("e"), empresaID}, {QStringLiteral("id"), manterID}});
    t.commit();
}

namespace consultas {

// Only the text is returned; the caller binds :EmpresaID. As the highest id comes first, passing
// the first row's id to removeOutrasNotificacoes keeps the newest settings and drops the older
// ones.
QString notificacoesDaEmpresa() {
    return QStringLiteral(
        "SELECT EmpresaNotificacaoConfigID, EmpresaID, Ferias, FeriasDiasAntes, FeriasEmails, CNH, CNHDiasAntes, "
        "CNHEmails, AniverCasa, AniverCasaDiasAntes, AniverCasaEmails, Aniver, AniverDiasAntes, AniverEmails, "
        "Exp1, Exp1De, Exp1Ate, Exp1Emails, Exp2, Exp2De, Exp2Ate, Exp2Emails, Exp3, Exp3De, Exp3Ate, Exp3Emails "
        "FROM EmpresaNotificacaoConfig WHERE EmpresaID = :EmpresaID ORDER BY EmpresaNotificacaoConfigID DESC");
}

// The inner join leaves out accounts whose ColaboradorID matches no person. The Senha column is
// not selected, so the password hashes don't travel with the list. PTBR is a collation the
// database must know, or the statement fails.
QString usuariosComApelido() {
    return QStringLiteral(
        "SELECT u.UsuarioID, u.EmpresaID, u.ColaboradorID, u.GrupoAcessoID, u.Nome, u.Email, u.CriadoEm, u.Ativo, "
        "u.GrupoPermissaoID, c.Apelido FROM Usuario u JOIN Colaborador c ON c.ColaboradorID = u.ColaboradorID "
        "WHERE u.EmpresaID = :EmpresaID ORDER BY u.Nome COLLATE PTBR");
}

} // namespace consultas

// Takes the company from the session, so the caller supplies only the row to keep.
void removeOutrasNotificacoes(const Sessao& s, const QVariant& manterID) {
    if (!s.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    removeOutrasNotificacoes(*s.conexao, s.EmpresaID, manterID);
}

} // namespace talvane::shell
