#include "payroll/tabelas_impostos.h"

#include "core/data/connection.h"

#include <QCryptographicHash>
#include <QVariant>
#include <algorithm>

namespace talvane::payroll {

using data::SqlConnection;

namespace {

QDate dataISO(const char* s) { return QDate::fromString(QString::fromLatin1(s), Qt::ISODate); }

bool vazio(SqlConnection& c, const QString& sql, const QVariantMap& p) {
    return c.scalar(sql, p).toLongLong() == 0;
}

} // namespace

std::vector<PeriodoIRRF> periodosOficiaisIRRF() {
    std::vector<PeriodoIRRF> r;
    for (const TabelaOficialIRRF& t : tabelasOficiaisIRRF()) {
        const QDate fim = dataISO(t.termino);
        for (QDate ini = dataISO(t.inicio); ini.isValid() && ini <= fim; ini = QDate(ini.year() + 1, 1, 1))
            r.push_back({ini, std::min(fim, QDate(ini.year(), 12, 31)), &t});
    }
    return r;
}

QString digestTabelasOficiais() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    const auto n = [&h](double v) { h.addData(QByteArray::number(v, 'g', 17) + ';'); };
    for (const TabelaOficialINSS& t : tabelasOficiaisINSS()) {
        h.addData("INSS" + QByteArray::number(t.Ano) + t.fonte);
        for (const FaixaOficialINSS& f : t.faixas) {
            n(f.ValorInicio);
            n(f.ValorFinal);
            n(f.Aliquota);
        }
    }
    for (const TabelaOficialIRRF& t : tabelasOficiaisIRRF()) {
        h.addData(QByteArray("IRRF") + t.inicio + t.termino + t.fonte);
        n(t.DescontoDependente);
        for (const FaixaOficialIRRF& f : t.faixas) {
            n(f.ValorInicio);
            n(f.ValorFinal);
            n(f.Aliquota);
            n(f.DeduzirIR);
        }
    }
    for (const TaxaOficialFGTS& t : taxasOficiaisFGTS()) {
        h.addData("FGTS" + QByteArray::number(t.Ano) + t.fonte);
        n(t.Aliquota);
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

void seedTabelasImposto(SqlConnection& c) {
    data::Transaction tx(c);

    // INSS brackets go in ascending order: their keys keep that order, which
    // is the order the computation reads them in.
    for (const TabelaOficialINSS& t : tabelasOficiaisINSS()) {
        if (!vazio(c, QStringLiteral("SELECT COUNT(*) FROM INSS WHERE Ano = :Ano"), {{QStringLiteral("Ano"), t.Ano}}))
            continue;
        for (const FaixaOficialINSS& f : t.faixas)
            c.execute(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota) "
                                     "VALUES (:Ano, :ValorInicio, :ValorFinal, :Aliquota)"),
                      {{QStringLiteral("Ano"), t.Ano},
                       {QStringLiteral("ValorInicio"), f.ValorInicio},
                       {QStringLiteral("ValorFinal"), f.ValorFinal},
                       {QStringLiteral("Aliquota"), f.Aliquota}});
    }

    for (const TaxaOficialFGTS& t : taxasOficiaisFGTS()) {
        if (!vazio(c, QStringLiteral("SELECT COUNT(*) FROM FGTS WHERE Ano = :Ano"), {{QStringLiteral("Ano"), t.Ano}}))
            continue;
        c.execute(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (:Ano, :Aliquota)"),
                  {{QStringLiteral("Ano"), t.Ano}, {QStringLiteral("Aliquota"), t.Aliquota}});
    }

    // A period goes in only when no row is valid on any of its days.
    for (const PeriodoIRRF& p : periodosOficiaisIRRF()) {
        if (!vazio(c, QStringLiteral("SELECT COUNT(*) FROM IRRF WHERE DataInicio <= :Termino AND DataTermino >= :Inicio"),
                   {{QStringLiteral("Inicio"), p.DataInicio}, {QStringLiteral("Termino"), p.DataTermino}}))
            continue;
        for (const FaixaOficialIRRF& f : p.tabela->faixas)
            c.execute(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, "
                                     "DeduzirIR, DescontoDependente) VALUES (:DataInicio, :DataTermino, :ValorInicio, "
                                     ":ValorFinal, :Aliquota, :DeduzirIR, :DescontoDependente)"),
                      {{QStringLiteral("DataInicio"), p.DataInicio},
                       {QStringLiteral("DataTermino"), p.DataTermino},
                       {QStringLiteral("ValorInicio"), f.ValorInicio},
                       {QStringLiteral("ValorFinal"), f.ValorFinal},
                       {QStringLiteral("Aliquota"), f.Aliquota},
                       {QStringLiteral("DeduzirIR"), f.DeduzirIR},
                       {QStringLiteral("DescontoDependente"), p.tabela->DescontoDependente}});
    }
    tx.commit();
}

} // namespace talvane::payroll
