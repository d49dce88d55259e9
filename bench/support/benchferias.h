#pragma once
// A company for the vacation benchmarks: employees admitted over the last
// twelve years, some of them dismissed, with their employment rows; after the
// periods exist, bookings on most periods that have fallen due. Header-only so
// that the benchmarks that use it need nothing more to build.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <stdexcept>
#include <vector>

namespace talvane::bench {

namespace detail {

// Inserts rows of `cols` values with multi-row INSERT statements of up to 200 rows.
inline void insereEmLotes(data::SqlConnection& c, const QString& inicio, int cols,
                          const std::vector<std::vector<QVariant>>& linhas) {
    const bool sqlite = c.engine() == data::Engine::SQLite;
    QString grupo = QStringLiteral("(");
    for (int i = 0; i < cols; ++i) grupo += i ? QStringLiteral(", ?") : QStringLiteral("?");
    grupo += QLatin1Char(')');
    for (size_t pos = 0; pos < linhas.size(); pos += 200) {
        const size_t n = std::min<size_t>(200, linhas.size() - pos);
        QString sql = inicio;
        for (size_t r = 0; r < n; ++r) sql += (r ? QStringLiteral(", ") : QString()) + grupo;
        QSqlQuery q(c.db());
        if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
        int i = 0;
        for (size_t r = 0; r < n; ++r)
            for (const QVariant& v : linhas[pos + r]) q.bindValue(i++, data::bindableValue(v, sqlite));
        if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    }
}

} // namespace detail

// A company with `empregados` employees; returns its EmpresaID. One employee in
// ten is dismissed; admissions are spread over the last twelve years.
inline int criaEmpresaComEmpregados(data::SqlConnection& c, int empregados, const QDate& hoje, quint32 semente = 42) {
    QRandomGenerator rnd(semente);
    data::Transaction t(c);
    data::SqlQuery e(&c, QStringLiteral("INSERT INTO Empresa (NomeFantasia, RazaoSocial) VALUES ('Bench', 'Bench Ltda')"));
    e.exec();
    const int empresa = int(e.lastInsertId());

    std::vector<std::vector<QVariant>> pessoas;
    pessoas.reserve(size_t(empregados));
    for (int i = 0; i < empregados; ++i) pessoas.push_back({empresa, QStringLiteral("Colaborador %1").arg(i + 1)});
    detail::insereEmLotes(c, QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome) VALUES "), 2, pessoas);

    data::SqlQuery ids(&c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"));
    ids.bind(QStringLiteral("E"), empresa);
    ids.open();
    std::vector<std::vector<QVariant>> vinculos;
    vinculos.reserve(ids.rows().size());
    const QVariant semData(QMetaType(QMetaType::QDate));
    for (const auto& row : ids.rows()) {
        const QDate admissao = hoje.addDays(-qint64(rnd.bounded(12 * 365)));
        QVariant rescisao = semData;
        if (rnd.bounded(10) == 0) {
            const qint64 dias = admissao.daysTo(hoje);
            rescisao = admissao.addDays(1 + qint64(rnd.bounded(quint32(std::max<qint64>(dias, 1)))));
        }
        vinculos.push_back({empresa, row[0], 2000.0 + rnd.bounded(8000), QStringLiteral("M"), admissao, admissao, rescisao});
    }
    detail::insereEmLotes(c, QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisao (EmpresaID, ColaboradorID, Salario, Tipo, "
                                            "DataAdmissao, DataInicioFerias, DataRescisao) VALUES "),
                          7, vinculos);
    t.commit();
    return empresa;
}

// Bookings on the company's periods that have fallen due: 30 days taken on
// most, 10 on some, none on the rest. Returns how many were written.
inline int criaGozos(data::SqlConnection& c, int empresa, const QDate& hoje, quint32 semente = 7) {
    QRandomGenerator rnd(semente);
    data::Transaction t(c);
    data::SqlQuery q(&c, QStringLiteral("SELECT cf.ColaboradorFeriasID, cf.DataSistema FROM ColaboradorFerias cf "
                                        "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                                        "WHERE c.EmpresaID = :E AND cf.DataSistema < :H"));
    q.bind(QStringLiteral("E"), empresa).bind(QStringLiteral("H"), hoje);
    q.open();
    std::vector<std::vector<QVariant>> gozos;
    for (const auto& row : q.rows()) {
        const int sorte = int(rnd.bounded(10));
        if (sorte < 2) continue;
        const QDate vencimento = data::coerceToFieldType(row[1], data::FieldType::Date).toDate();
        const int dias = sorte < 8 ? 30 : 10;
        const QDate inicio = vencimento.addDays(rnd.bounded(300));
        gozos.push_back({row[0], dias, 0, 0, 0, inicio, inicio.addDays(dias - 1), inicio.addDays(dias), inicio.addDays(-30),
                         inicio.addDays(-2)});
    }
    detail::insereEmLotes(c, QStringLiteral("INSERT INTO ColaboradorFeriasGozo (ColaboradorFeriasID, DiasConceder, "
                                            "DiasAbonoPecuniario, AbonoPecuniario, DiasDescontar, PeriodoGozoInicio, "
                                            "PeriodoGozoFim, DataRetorno, DataEmissao, DataPagamento) VALUES "),
                          10, gozos);
    t.commit();
    return int(gozos.size());
}

} // namespace talvane::bench
