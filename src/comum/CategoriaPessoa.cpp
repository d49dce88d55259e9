#include "comum/CategoriaPessoa.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane::comum {

using data::SqlConnection;
using data::SqlQuery;

CategoriaPessoa categoriaPessoa(bool rejeitado, const std::vector<PeriodoEmprego>& periodos) {
    if (rejeitado) return CategoriaPessoa::Rejeitado;
    if (periodos.empty()) return CategoriaPessoa::Candidato;
    bool aberto = false, ativo = false, encerrado = false;
    for (const PeriodoEmprego& p : periodos) {
        if (!p.DataRescisao.isValid()) {
            aberto = true;
            if (p.DataAdmissao.isValid()) ativo = true;
        } else if (p.DataAdmissao.isValid()) {
            encerrado = true;
        }
    }
    if (ativo) return CategoriaPessoa::Ativo;
    if (encerrado && !aberto) return CategoriaPessoa::Demitido;
    return CategoriaPessoa::Nenhuma;
}

CategoriaPessoa categoriaPessoa(SqlConnection& c, int ColaboradorID) {
    SqlQuery p(&c, QStringLiteral("SELECT Rejeitado FROM Colaborador WHERE ColaboradorID = :ColaboradorID"));
    p.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    p.open();
    if (p.eof()) return CategoriaPessoa::Nenhuma;
    const bool rejeitado = p.value(0).toBool();
    SqlQuery q(&c, QStringLiteral("SELECT ar.DataAdmissao, ar.DataRescisao FROM ColaboradorAdmissaoRescisao ar "
                                  "JOIN Colaborador c ON c.ColaboradorID = ar.ColaboradorID "
                                  "WHERE ar.ColaboradorID = :ColaboradorID AND ar.EmpresaID = c.EmpresaID"));
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    q.open();
    std::vector<PeriodoEmprego> periodos;
    for (; !q.eof(); q.next()) periodos.push_back({q.value(0).toDate(), q.value(1).toDate()});
    return categoriaPessoa(rejeitado, periodos);
}

namespace {

// `semRejeitados` false: the employment records alone decide.
QString condicao(CategoriaPessoa categoria, const QString& alias, const QString& parametroEmpresa, bool semRejeitados) {
    const QString a = alias;
    const QString naoRejeitado =
        semRejeitados ? QStringLiteral("COALESCE(%1.Rejeitado, FALSE) = FALSE").arg(a) : QStringLiteral("1 = 1");
    // Employment rows of the person in the person's own company. The person's
    // key drives the look-up: the unary plus keeps the planner from walking the
    // company's rows by (EmpresaID, DataRescisao) for every person.
    auto existe = [&a](const QString& alias2, const QString& condicao) {
        return QStringLiteral("EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao %2 WHERE %2.ColaboradorID = "
                              "%1.ColaboradorID AND +%2.EmpresaID = %1.EmpresaID%3)")
            .arg(a, alias2, condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao);
    };
    const QString ativo = existe(QStringLiteral("car_a"),
                                 QStringLiteral("car_a.DataAdmissao IS NOT NULL AND car_a.DataRescisao IS NULL"));
    const QString aberto = existe(QStringLiteral("car_o"), QStringLiteral("car_o.DataRescisao IS NULL"));
    const QString encerrado = existe(QStringLiteral("car_d"),
                                     QStringLiteral("car_d.DataAdmissao IS NOT NULL AND car_d.DataRescisao IS NOT NULL"));
    const QString algum = existe(QStringLiteral("car_x"), QString());
    switch (categoria) {
    case CategoriaPessoa::Ativo:
        return QStringLiteral("(%1 AND %2)").arg(naoRejeitado, ativo);
    case CategoriaPessoa::Demitido:
        if (!parametroEmpresa.isEmpty())
            return QStringLiteral("(%1 AND %2.ColaboradorID IN (SELECT car_d.ColaboradorID FROM ColaboradorAdmissaoRescisao car_d "
                                  "WHERE car_d.EmpresaID = :%3 AND car_d.DataRescisao IS NOT NULL AND car_d.DataAdmissao IS NOT NULL) "
                                  "AND NOT %4)")
                .arg(naoRejeitado, a, parametroEmpresa, aberto);
        return QStringLiteral("(%1 AND %2 AND NOT %3)").arg(naoRejeitado, encerrado, aberto);
    case CategoriaPessoa::Candidato:
        return QStringLiteral("(%1 AND NOT %2)").arg(naoRejeitado, algum);
    case CategoriaPessoa::Rejeitado:
        return QStringLiteral("(COALESCE(%1.Rejeitado, FALSE) = TRUE)").arg(a);
    case CategoriaPessoa::Nenhuma:
        break;
    }
    return QStringLiteral("(%1 AND %2 AND NOT %3 AND NOT (%4 AND NOT %5))")
        .arg(naoRejeitado, algum, ativo, encerrado, aberto);
}

} // namespace

QString condicaoCategoriaSQL(CategoriaPessoa categoria, const QString& alias, const QString& parametroEmpresa) {
    return condicao(categoria, alias, parametroEmpresa, true);
}

QString condicaoEmpregoSQL(CategoriaPessoa categoria, const QString& alias) {
    return condicao(categoria, alias, QString(), false);
}

CategoriaPessoa categoriaDoModoLista(int modo) {
    switch (modo) {
    case 1: return CategoriaPessoa::Demitido;
    case 2: return CategoriaPessoa::Candidato;
    default: return CategoriaPessoa::Ativo;
    }
}

QString nomeCategoriaPessoa(CategoriaPessoa categoria) {
    switch (categoria) {
    case CategoriaPessoa::Ativo: return QStringLiteral("Contratado");
    case CategoriaPessoa::Demitido: return QStringLiteral("Demitido");
    case CategoriaPessoa::Candidato: return QStringLiteral("Candidato");
    case CategoriaPessoa::Rejeitado: return QStringLiteral("Rejeitado");
    case CategoriaPessoa::Nenhuma: break;
    }
    return QString();
}

} // namespace talvane::comum
