/*
 * Builds the queries behind the CV list and runs the small reads and writes that go with it, on
 * the CV site's web database and, for an import, on the central one. The two sql functions return
 * text alone, whose :EmpresaID the caller binds. The web writes put the expected old state in the
 * WHERE clause and learn from the affected row count whether they took effect. Marks are read by
 * leMarcasCurriculo and handed back unchanged to gravaMarcasCurriculo, which compares them with
 * the row.
 */
#include "recruitment/curriculoscadastrados/curriculocadastrado.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "recruitment/bancoCentral.h"


namespace talvane::recruitment {


// The LEFT JOINs keep a CV whose state or city is empty or unknown; its Estado or Cidade is then
// null.
QString sqlCurriculosCadastrados() {
    return QStringLiteral(
               "SELECT u.idUsuario, u.nome, u.sobreNome, u.email, u.telefone, u.celular, u.sexo, u.cpf, u.indicadoPor, "
               "u.dataCadastro, u.EmpresaID, u.curriculumDisponivel, u.validado, u.favorito, u.obs, u.qtdEnvioEmail, "
               "u.Enviar, u.ultimoEnvio, u.idEstado, u.idCidade, e.nome AS Estado, c.nome AS Cidade "
               "FROM usuario u LEFT JOIN estado e ON e.idEstado = u.idEstado "
               "LEFT JOIN cidade c ON c.idCidade = u.idCidade WHERE ") +
           regraCurriculosEmpresa(QStringLiteral("u"));
}

// Table and key names cannot be bound as parameters, so they are put into the text itself and must
// be constants of the program, not user input.
QString sqlSecaoCurriculo(const QString& tabela, const QString& chave) {
    return QStringLiteral("SELECT s.%2, s.idUsuario FROM %1 s JOIN usuario u ON u.idUsuario = s.idUsuario "
                          "WHERE u.EmpresaID = :EmpresaID")
        .arg(tabela, chave);
}

// Test and write are one statement, so of two users asking at the same moment one gets a count of
// 1 and the other 0.
bool solicitaAtualizacaoCurriculo(BancoWeb& banco, int idUsuario, int EmpresaID) {
    return banco.comando(QStringLiteral("UPDATE usuario SET Enviar = 1, EmpresaIDSolicitante = :EmpresaID "
                                        "WHERE idUsuario = :idUsuario AND (Enviar = 0 OR Enviar IS NULL)"),
                         {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("idUsuario"), idUsuario}}) > 0;
}

QVariantMap leMarcasCurriculo(BancoWeb& banco, int idUsuario) {
    const QList<QVariantMap> linhas =
        banco.consulta(QStringLiteral("SELECT idUsuario, validado, favorito, obs FROM usuario WHERE idUsuario = :id"),
                       {{QStringLiteral("id"), idUsuario}});
    if (linhas.isEmpty()) throw data::DatabaseError(kExcluido);
    return linhas.first();
}

void gravaMarcasCurriculo(BancoWeb& banco, const QVariantMap& lida, int validado, int favorito, const QString& obs) {
    // The <=> operator is MySQL's null-safe equality: a mark that was null when read still
    // matches, where a plain = would yield null and reject the row.
    const qint64 n = banco.comando(
        QStringLiteral("UPDATE usuario SET validado = :validado, favorito = :favorito, obs = :obs "
                       "WHERE idUsuario = :id AND validado <=> :lValidado AND favorito <=> :lFavorito AND obs <=> :lObs"),
        {{QStringLiteral("validado"), validado},
         {QStringLiteral("favorito"), favorito},
         {QStringLiteral("obs"), obs},
         {QStringLiteral("id"), lida.value(QStringLiteral("idusuario"))},
         {QStringLiteral("lValidado"), lida.value(QStringLiteral("validado"))},
         {QStringLiteral("lFavorito"), lida.value(QStringLiteral("favorito"))},
         {QStringLiteral("lObs"), lida.value(QStringLiteral("obs"))}});
    if (n > 0) return;
    // Nothing changed: the row is gone, or another user changed it since it was read.
    const QList<QVariantMap> agora = banco.consulta(QStringLiteral("SELECT 1 FROM usuario WHERE idUsuario = :id"),
                                                    {{QStringLiteral("id"), lida.value(QStringLiteral("idusuario"))}});
    // The second query decides just which message the exception carries.
    throw data::DatabaseError(agora.isEmpty() ? kExcluido : kAlterado);
}

// MAX over no rows gives null, which toInt turns into 0; if people 12 and 40 came from the same
// CV, the result is 40.
int pessoaImportada(data::SqlConnection& c, int EmpresaID, int idUsuario) {
    return c.scalar(QStringLiteral("SELECT MAX(ColaboradorID) FROM Colaborador WHERE EmpresaID = :EmpresaID "
                                   "AND idUsuario = :idUsuario"),
                    {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("idUsuario"), idUsuario}})
        .toInt();
}

void gravaCpfImportado(data::SqlConnection& c, int ColaboradorID, const QString& cpf) {
    const QVariantMap p = {{QStringLiteral("ColaboradorID"), ColaboradorID}, {QStringLiteral("CPF"), cpf.trimmed()}};
    data::Transaction t(c);
    // Updating first leaves the other columns of an existing document row alone; the insert runs
    // when no row was touched.
    if (c.execute(QStringLiteral("UPDATE ColaboradorDocumento SET CPF = :CPF WHERE ColaboradorID = :ColaboradorID"), p) == 0)
        c.execute(QStringLiteral("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:ColaboradorID, :CPF)"), p);
    t.commit();
}

// ---- the same on the session's central database --------------------------------------------


int pessoaImportada(const Sessao& s, int EmpresaID, int idUsuario) { return pessoaImportada(central(s), EmpresaID, idUsuario); }
void gravaCpfImportado(const Sessao& s, int ColaboradorID, const QString& cpf) { return gravaCpfImportado(central(s), ColaboradorID, cpf); }

} // namespace talvane::recruitment
