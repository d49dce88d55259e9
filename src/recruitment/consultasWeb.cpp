/*
 * Builds the SQL text for reading the web CV database; nothing is run here, so the caller binds
 * the named parameters and reads the columns.
 */
#include "recruitment/consultasWeb.h"

#include "recruitment/webdb.h"

namespace talvane::recruitment::consultas {

// The visibility condition comes from regraCurriculosEmpresa, which must get the same alias that
// the FROM clause gives usuario, here "u".
QString curriculosDaEmpresa() {
    return QStringLiteral("SELECT u.idUsuario, u.nome, u.sobreNome, u.email, u.indicadoPor "
                          "FROM usuario u WHERE ") +
           regraCurriculosEmpresa(QStringLiteral("u")) + QStringLiteral(" ORDER BY u.idUsuario DESC");
}

// idApr settles the order of analyses with the same date.
QString mapeamentosDoUsuario() {
    return QStringLiteral("SELECT idApr, idUsuario, data_realizado, A, C, R, E FROM apr "
                          "WHERE idUsuario = :idUsuario ORDER BY data_realizado DESC, idApr DESC");
}

QString arquivosDoMapeamento() {
    return QStringLiteral("SELECT idApr_arquivo, idApr, Arquivo, Tipo, Liberado FROM apr_arquivo "
                          "WHERE idApr = :idApr ORDER BY Tipo, idApr_arquivo");
}

QString estadosWeb() { return QStringLiteral("SELECT idEstado, nome FROM estado ORDER BY nome"); }

// Cities of every state come back together; idEstado lets the caller narrow them.
QString cidadesWeb() { return QStringLiteral("SELECT idCidade, nome, idEstado FROM cidade ORDER BY nome"); }

QString areasWeb() { return QStringLiteral("SELECT idArea, Area FROM area ORDER BY Area"); }

QString profissoesWeb() { return QStringLiteral("SELECT idProfissao, Profissao, idArea FROM profissao ORDER BY Profissao"); }

} // namespace talvane::recruitment::consultas
