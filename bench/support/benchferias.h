#pragma once
// A company for the vacation benchmarks: employees admitted over the last
// twelve years, some of them dismissed, with their employment rows; after the
// periods exist, bookings on most periods that have fallen due. Header-only so
// that the benchmarks that use it need nothing more to build.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "testdata.h"

#include <QDate>
#include <QRandomGenerator>

namespace talvane::bench {

// A company with `empregados` employees; returns its EmpresaID. One employee in
// ten is dismissed; admissions are spread over the last twelve years.
inline int criaEmpresaComEmpregados(data::SqlConnection& c, int empregados, const QDate& hoje, quint32 semente = 42) {
    QRandomGenerator rnd(semente);
    data::Transaction t(c);
    const int empresa = int(testdata::empresa(c).nome(QStringLiteral("Bench")).cria());

    testdata::Lote lote(c);
    for (int i = 0; i < empregados; ++i) lote.add(testdata::pessoa(c, empresa).nome(QStringLiteral("Colaborador %1").arg(i + 1)));
    lote.fecha();

    const auto ids = testdata::chaves(c, QStringLiteral("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :E ORDER BY ColaboradorID"),
                                      {{QStringLiteral("E"), empresa}});
    for (qint64 id : ids) {
        const QDate admissao = hoje.addDays(-qint64(rnd.bounded(12 * 365)));
        QDate rescisao;
        if (rnd.bounded(10) == 0) {
            const qint64 dias = admissao.daysTo(hoje);
            rescisao = admissao.addDays(1 + qint64(rnd.bounded(quint32(std::max<qint64>(dias, 1)))));
        }
        lote.add(testdata::vinculo(c, empresa, id).admissao(admissao).rescisao(rescisao).salario(2000.0 + rnd.bounded(8000)));
    }
    lote.fecha();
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
    testdata::Lote gozos(c);
    for (const auto& row : q.rows()) {
        const int sorte = int(rnd.bounded(10));
        if (sorte < 2) continue;
        const QDate vencimento = data::coerceToFieldType(row[1], data::FieldType::Date).toDate();
        const int dias = sorte < 8 ? 30 : 10;
        const QDate inicio = vencimento.addDays(rnd.bounded(300));
        gozos.add(testdata::gozo(c, row[0])
                      .dias(dias)
                      .inicio(inicio)
                      .fim(inicio.addDays(dias - 1))
                      .retorno(inicio.addDays(dias))
                      .emissao(inicio.addDays(-30))
                      .pagamento(inicio.addDays(-2)));
    }
    gozos.fecha();
    t.commit();
    return gozos.total();
}

} // namespace talvane::bench
