#include "payroll/folha/tabelas_impostos.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <QCryptographicHash>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace talvane::payroll {

using data::SqlConnection;

namespace {

// The first year delivered after IRRF rows had the simplified discount's column.
constexpr int kPrimeiroAnoComSimplificado = 2026;

QDate dataISO(const char* s) { return QDate::fromString(QString::fromLatin1(s), Qt::ISODate); }

bool vazio(SqlConnection& c, const QString& sql, const QVariantMap& p) {
    return c.scalar(sql, p).toLongLong() == 0;
}

QVariant simplificado(const TabelaOficialIRRF& t) {
    return t.DescontoSimplificado > 0 ? QVariant(t.DescontoSimplificado) : QVariant(QMetaType(QMetaType::Double));
}

// Whether the year's rows from month `mes` (0: those without a month; a set
// without a month is January's) are exactly the brackets of `t`.
bool igualAoConjunto(SqlConnection& c, int ano, int mes, const TabelaOficialINSS& t) {
    data::SqlQuery q(&c, QStringLiteral("SELECT ValorInicio, ValorFinal, Aliquota FROM INSS WHERE Ano = :Ano AND ") +
                             (mes == 0 ? QStringLiteral("MesInicio IS NULL") : QStringLiteral("COALESCE(MesInicio, 1) = :Mes")) +
                             QStringLiteral(" ORDER BY INSSID"));
    q.bind(QStringLiteral("Ano"), ano);
    if (mes != 0) q.bind(QStringLiteral("Mes"), mes);
    q.open();
    std::size_t i = 0;
    for (; !q.eof(); q.next(), ++i) {
        if (i >= t.faixas.size()) return false;
        const FaixaOficialINSS& f = t.faixas[i];
        if (std::abs(q.value(0).toDouble() - f.ValorInicio) > 0.001 || std::abs(q.value(1).toDouble() - f.ValorFinal) > 0.001 ||
            std::abs(q.value(2).toDouble() - f.Aliquota) > 1e-9)
            return false;
    }
    return i == t.faixas.size();
}

} // namespace

const TabelasEntregues& tabelasEntregues() {
    static const TabelasEntregues e{tabelasOficiaisINSS(), tabelasOficiaisIRRF(), taxasOficiaisFGTS()};
    return e;
}

int ultimoAnoEntregue(const TabelasEntregues& e) {
    int ano = 0;
    for (const TabelaOficialINSS& t : e.inss) ano = std::max(ano, t.Ano);
    return ano;
}

std::vector<PeriodoIRRF> periodosOficiaisIRRF(const TabelasEntregues& e) {
    std::vector<PeriodoIRRF> r;
    const QDate ultimoDia(ultimoAnoEntregue(e), 12, 31);
    for (const TabelaOficialIRRF& t : e.irrf) {
        const QDate fim = t.termino ? dataISO(t.termino) : ultimoDia;
        QDate ini = dataISO(t.inicio);
        for (; ini.isValid() && ini <= fim; ini = QDate(ini.year() + 1, 1, 1))
            r.push_back({ini, std::min(fim, QDate(ini.year(), 12, 31)), &t});
        if (!t.termino) r.push_back({ini, QDate(), &t});
    }
    return r;
}

QString digestTabelasOficiais(const TabelasEntregues& e) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    const auto n = [&h](double v) { h.addData(QByteArray::number(v, 'g', 17) + ';'); };
    for (const TabelaOficialINSS& t : e.inss) {
        h.addData("INSS" + QByteArray::number(t.Ano) + '/' + QByteArray::number(t.mesInicio) + t.fonte);
        for (const FaixaOficialINSS& f : t.faixas) {
            n(f.ValorInicio);
            n(f.ValorFinal);
            n(f.Aliquota);
        }
    }
    for (const TabelaOficialIRRF& t : e.irrf) {
        h.addData(QByteArray("IRRF") + t.inicio + (t.termino ? t.termino : "-") + t.fonte);
        n(t.DescontoDependente);
        n(t.DescontoSimplificado);
        for (const FaixaOficialIRRF& f : t.faixas) {
            n(f.ValorInicio);
            n(f.ValorFinal);
            n(f.Aliquota);
            n(f.DeduzirIR);
        }
    }
    for (const TaxaOficialFGTS& t : e.fgts) {
        h.addData("FGTS" + QByteArray::number(t.Ano) + t.fonte);
        n(t.Aliquota);
    }
    return QString::fromLatin1(h.result().toHex().left(12));
}

void registraTabelasImposto(data::SchemaRegistry& r, const TabelasEntregues& e) {
    r.addSeeder(QStringLiteral("payroll: INSS, IRRF e FGTS ") + digestTabelasOficiais(e),
                [e](SqlConnection& c) { seedTabelasImposto(c, e); });
}

void seedTabelasImposto(SqlConnection& c, const TabelasEntregues& e) {
    data::Transaction tx(c);

    // INSS brackets go in ascending order: their keys keep that order, which
    // is the order the computation reads them in. A year's sets go in while
    // the year is still as delivered: every set it has equals the delivered
    // set of that month (none at all, the first time). A database made before
    // sets had a first month holds one set without it; when that set equals
    // a delivered set of a later month it gets that month first. A year whose
    // rows the customer keeps (other values) is left alone.
    QList<int> anos;
    for (const TabelaOficialINSS& t : e.inss)
        if (!anos.contains(t.Ano)) anos << t.Ano;
    for (int ano : anos) {
        std::vector<const TabelaOficialINSS*> conjuntos;
        for (const TabelaOficialINSS& t : e.inss)
            if (t.Ano == ano) conjuntos.push_back(&t);
        for (const TabelaOficialINSS* t : conjuntos)
            if (t->mesInicio > 1 && igualAoConjunto(c, ano, 0, *t))
                c.execute(QStringLiteral("UPDATE INSS SET MesInicio = :Mes WHERE Ano = :Ano AND MesInicio IS NULL"),
                          {{QStringLiteral("Mes"), t->mesInicio}, {QStringLiteral("Ano"), ano}});
        data::SqlQuery q(&c, QStringLiteral("SELECT DISTINCT COALESCE(MesInicio, 1) FROM INSS WHERE Ano = :Ano"));
        q.bind(QStringLiteral("Ano"), ano);
        q.open();
        QList<int> meses;
        for (; !q.eof(); q.next()) meses << q.value(0).toInt();
        const bool comoEntregue = std::all_of(meses.begin(), meses.end(), [&](int mes) {
            return std::any_of(conjuntos.begin(), conjuntos.end(), [&](const TabelaOficialINSS* t) {
                return t->mesInicio == mes && igualAoConjunto(c, ano, mes, *t);
            });
        });
        if (!comoEntregue) continue;
        for (const TabelaOficialINSS* t : conjuntos) {
            if (meses.contains(t->mesInicio)) continue;
            for (const FaixaOficialINSS& f : t->faixas)
                c.execute(QStringLiteral("INSERT INTO INSS (Ano, ValorInicio, ValorFinal, Aliquota, MesInicio) "
                                         "VALUES (:Ano, :ValorInicio, :ValorFinal, :Aliquota, :MesInicio)"),
                          {{QStringLiteral("Ano"), ano},
                           {QStringLiteral("ValorInicio"), f.ValorInicio},
                           {QStringLiteral("ValorFinal"), f.ValorFinal},
                           {QStringLiteral("Aliquota"), f.Aliquota},
                           {QStringLiteral("MesInicio"), t->mesInicio}});
        }
    }

    for (const TaxaOficialFGTS& t : e.fgts) {
        if (!vazio(c, QStringLiteral("SELECT COUNT(*) FROM FGTS WHERE Ano = :Ano"), {{QStringLiteral("Ano"), t.Ano}}))
            continue;
        c.execute(QStringLiteral("INSERT INTO FGTS (Ano, Aliquota) VALUES (:Ano, :Aliquota)"),
                  {{QStringLiteral("Ano"), t.Ano}, {QStringLiteral("Aliquota"), t.Aliquota}});
    }

    // A period goes in only when no row is valid on any of its days (a row
    // without an end is valid from its start on; a period without one, on
    // every day from its start).
    for (const PeriodoIRRF& p : periodosOficiaisIRRF(e)) {
        const bool aberto = !p.DataTermino.isValid();
        QVariantMap limites{{QStringLiteral("Inicio"), p.DataInicio}};
        if (!aberto) limites.insert(QStringLiteral("Termino"), p.DataTermino);
        if (!vazio(c,
                   QStringLiteral("SELECT COUNT(*) FROM IRRF WHERE (DataTermino IS NULL OR DataTermino >= :Inicio)") +
                       (aberto ? QString() : QStringLiteral(" AND DataInicio <= :Termino")),
                   limites))
            continue;
        for (const FaixaOficialIRRF& f : p.tabela->faixas)
            c.execute(QStringLiteral("INSERT INTO IRRF (DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, "
                                     "DeduzirIR, DescontoDependente, DescontoSimplificado) VALUES (:DataInicio, "
                                     ":DataTermino, :ValorInicio, :ValorFinal, :Aliquota, :DeduzirIR, "
                                     ":DescontoDependente, :DescontoSimplificado)"),
                      {{QStringLiteral("DataInicio"), p.DataInicio},
                       {QStringLiteral("DataTermino"),
                        p.DataTermino.isValid() ? QVariant(p.DataTermino) : QVariant(QMetaType(QMetaType::QDate))},
                       {QStringLiteral("ValorInicio"), f.ValorInicio},
                       {QStringLiteral("ValorFinal"), f.ValorFinal},
                       {QStringLiteral("Aliquota"), f.Aliquota},
                       {QStringLiteral("DeduzirIR"), f.DeduzirIR},
                       {QStringLiteral("DescontoDependente"), p.tabela->DescontoDependente},
                       {QStringLiteral("DescontoSimplificado"), simplificado(*p.tabela)}});
    }
    // A delivered period written before the simplified discount had a column
    // gets its value; rows the customer keeps (other periods, a value set) stay.
    // The periods from 2026 on were first delivered with the column: rows of
    // theirs without it are the customer's own, and stay so.
    for (const PeriodoIRRF& p : periodosOficiaisIRRF(e)) {
        if (p.tabela->DescontoSimplificado <= 0 || p.DataInicio.year() >= kPrimeiroAnoComSimplificado ||
            !p.DataTermino.isValid())
            continue;
        c.execute(QStringLiteral("UPDATE IRRF SET DescontoSimplificado = :Valor WHERE DescontoSimplificado IS NULL "
                                 "AND DataInicio = :Inicio AND DataTermino = :Termino"),
                  {{QStringLiteral("Valor"), p.tabela->DescontoSimplificado},
                   {QStringLiteral("Inicio"), p.DataInicio},
                   {QStringLiteral("Termino"), p.DataTermino}});
    }
    tx.commit();
}

} // namespace talvane::payroll
