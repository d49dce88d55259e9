#include "webdb.h"

#include "core/data/sqlquery.h"

namespace talvane::recruitment {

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
    return QStringLiteral("(TRIM(%1.cpf) = :CPF AND :CPF <> '')").arg(a);
}

QString cpfParaConsulta(const QString& cpf) { return cpf.trimmed(); }

} // namespace talvane::recruitment
