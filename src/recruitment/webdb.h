#pragma once
// Access to the CV site's web database (MySQL). Every fetch and every
// statement runs on a fresh connection: the connection is closed before the
// work opens it and closed again right after, also when the work fails, so a
// broken connection never lingers between two operations.

#include "core/data/connection.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

class BancoWeb {
public:
    explicit BancoWeb(data::SqlConnection& conexao) : conexao_(conexao) {}
    // The session's web database; throws when it is not configured.
    explicit BancoWeb(const Sessao& sessao);

    // Runs `trabalho` on a freshly opened connection and closes it afterwards
    // whatever happens.
    void executa(const std::function<void(data::SqlConnection&)>& trabalho);

    // Every row of a SELECT (values bound), keyed by column name in lower case.
    QList<QVariantMap> consulta(const QString& sql, const QVariantMap& parametros = {});
    // A statement that returns no rows; the rows affected.
    qint64 comando(const QString& sql, const QVariantMap& parametros = {});

    data::SqlConnection& conexao() { return conexao_; }

private:
    data::SqlConnection& conexao_;
};

// The talent-bank visibility rule: the web user (alias `u`) is looking for a
// job and either belongs to no company, to the company bound as
// :EmpresaID, or was registered more than 30 whole days before the start of
// the web server's current day (the registering company's exclusivity).
QString regraBancoTalentos(const QString& alias = QStringLiteral("u"));

// The CVs of the company bound as :EmpresaID: registered through its link or
// shared with it, whatever their availability.
QString regraCurriculosEmpresa(const QString& alias = QStringLiteral("u"));

// The one rule matching a person's CPF with a web user's: the texts compared
// after trimming (the site and the central database both keep stray blanks).
bool mesmoCpf(const QString& cpfColaborador, const QString& cpfUsuarioWeb);
// The SQL form of the same rule for the web user's column (alias `u`), the
// person's CPF bound as :CPF through cpfParaConsulta().
QString regraCpf(const QString& alias = QStringLiteral("u"));
QString cpfParaConsulta(const QString& cpf);

// Reads the web users whose CPF is, by that rule, one of `cpfs` (blank ones
// ignored), in key order and in batches of bound values: `linha` gets each
// one's trimmed CPF and its row, whose columns are idUsuario then `colunas`
// (e.g. "ultimoEnvio, qtdEnvioEmail"). Rows the server's own comparison
// matches (it ignores case and trailing blanks) but the rule does not are left out.
void leUsuariosWebPorCpf(BancoWeb& banco, const QStringList& cpfs, const QString& colunas,
                         const std::function<void(const QString& cpf, const std::vector<QVariant>& linha)>& linha);

} // namespace talvane::recruitment
