/*
 * Runs SQL against the CV web database and builds the conditions that decide which CVs a company
 * sees and which web users match a CPF. consulta, comando and leUsuariosWebPorCpf hand their work
 * to executa, which opens the connection and closes it again. The rule functions return SQL text
 * with the table alias filled in, and the caller binds :EmpresaID or :CPF.
 */
#include "recruitment/webdb.h"
#include "core/access/sessao.h"

#include "core/data/sqlquery.h"

#include <QSet>

namespace talvane::recruitment {

namespace {

data::SqlConnection& webDa(const Sessao& sessao) {
    // Checked here because conexao_ is a reference: a null pointer has to become an error before
    // the constructor binds it.
    if (!sessao.web)
        throw data::DatabaseError(QStringLiteral("O banco de dados de currículos da web não está configurado."));
    return *sessao.web;
}

} // namespace

BancoWeb::BancoWeb(const Sessao& sessao) : conexao_(webDa(sessao)) {}

// The work must not call executa, consulta or comando on the same connection: the inner call would
// close it under the outer one.
void BancoWeb::executa(const std::function<void(data::SqlConnection&)>& trabalho) {
    conexao_.forceClose();
    try {
        conexao_.open();
        trabalho(conexao_);
    } catch (...) {
        conexao_.forceClose();
        throw;
    }
    conexao_.forceClose();
}

QList<QVariantMap> BancoWeb::consulta(const QString& sql, const QVariantMap& parametros) {
    QList<QVariantMap> linhas;
    executa([&](data::SqlConnection& c) {
        data::SqlQuery q(&c, sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it) q.bind(it.key(), it.value());
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QVariantMap linha;
            // Two columns whose names differ only in case share one key, and the later value wins.
            for (int i = 0; i < int(q.columns().size()); ++i) linha.insert(q.columns()[i].name.toLower(), q.value(i));
            linhas << linha;
        }
    });
    return linhas;
}

qint64 BancoWeb::comando(const QString& sql, const QVariantMap& parametros) {
    qint64 n = 0;
    executa([&](data::SqlConnection& c) {
        data::SqlQuery q(&c, sql);
        for (auto it = parametros.begin(); it != parametros.end(); ++it) q.bind(it.key(), it.value());
        n = q.exec();
    });
    return n;
}

QString regraBancoTalentos(const QString& a) {
    // A CV registered on 1 March at 10:00 counts 30 whole days on 1 April and 31 on 2 April, so
    // this last condition opens it to other companies from 2 April.
    return QStringLiteral("(%1.curriculumDisponivel = 0 AND (%1.EmpresaID IS NULL OR %1.EmpresaID = 0 "
                          "OR %1.EmpresaID = :EmpresaID OR TIMESTAMPDIFF(DAY, %1.dataCadastro, CURDATE()) > 30))")
        .arg(a);
}

QString regraCurriculosEmpresa(const QString& a) {
    return QStringLiteral("(%1.EmpresaID = :EmpresaID OR EXISTS (SELECT 1 FROM usuarioEmpresa ue "
                          "WHERE ue.idUsuario = %1.idUsuario AND ue.EmpresaID = :EmpresaID))")
        .arg(a);
}

bool mesmoCpf(const QString& a, const QString& b) {
    const QString x = a.trimmed();
    return !x.isEmpty() && x == b.trimmed();
}

QString regraCpf(const QString& a) {
    // Without the test on :CPF, a blank CPF would match web users whose own CPF is blank.
    return QStringLiteral("(TRIM(%1.cpf) = :CPF AND :CPF <> '')").arg(a);
}

QString cpfParaConsulta(const QString& cpf) { return cpf.trimmed(); }

void leUsuariosWebPorCpf(BancoWeb& banco, const QStringList& cpfs, const QString& colunas,
                         const std::function<void(const QString& cpf, const std::vector<QVariant>& linha)>& linha) {
    QStringList unicos;
    QSet<QString> vistos;
    for (const QString& cpf : cpfs) {
        const QString t = cpfParaConsulta(cpf);
        if (t.isEmpty() || vistos.contains(t)) continue;
        vistos.insert(t);
        unicos << t;
    }
    if (unicos.isEmpty()) return;
    // 1200 distinct CPFs take three queries, of 500, 500 and 200. ORDER BY sorts within one query,
    // so the idUsuario order starts again with each batch.
    constexpr int kPorConsulta = 500;
    banco.executa([&](data::SqlConnection& c) {
        for (int i = 0; i < unicos.size(); i += kPorConsulta) {
            const QStringList parte = unicos.mid(i, kPorConsulta);
            QStringList marcas;
            for (int k = 0; k < parte.size(); ++k) marcas << QStringLiteral(":c%1").arg(k);
            data::SqlQuery q(&c, QStringLiteral("SELECT idUsuario, TRIM(cpf)%1 FROM usuario WHERE TRIM(cpf) IN (%2) "
                                                "ORDER BY idUsuario")
                                     .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas,
                                          marcas.join(QStringLiteral(", "))));
            for (int k = 0; k < parte.size(); ++k) q.bind(QStringLiteral("c%1").arg(k), parte[k]);
            q.open();
            for (const auto& l : q.rows()) {
                const QString cpf = l[1].toString().trimmed();
                // The set that dropped duplicates above now serves as the exact, case-sensitive
                // comparison.
                if (vistos.contains(cpf)) linha(cpf, l);
            }
        }
    });
}

} // namespace talvane::recruitment
