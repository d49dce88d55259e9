#include "digitado.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QTime>
#include <QVariantMap>

#include <cmath>
#include <exception>

namespace talvane::test {

using namespace talvane::data;

namespace {

QString digitos(const QString& s) {
    QString d;
    for (QChar ch : s)
        if (ch.isDigit()) d += ch;
    return d;
}

} // namespace

bool igual(const Digitado& d, const QVariant& v) {
    if (v.isNull() != d.esperado.isNull()) return false;
    if (d.esperado.isNull()) return true;
    switch (d.tipo) {
    case FieldType::Date:
    case FieldType::DateTime: return toDate(v) == toDate(d.esperado);
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency: return std::fabs(v.toDouble() - d.esperado.toDouble()) < 0.005;
    case FieldType::Boolean: return coerceToFieldType(v, FieldType::Boolean).toBool() == d.esperado.toBool();
    case FieldType::Time: {
        // To the minute, however the engine writes the seconds.
        auto minuto = [](const QVariant& x) {
            const QTime t = coerceToFieldType(x, FieldType::Time).toTime();
            return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : x.toString().left(5);
        };
        return minuto(v) == minuto(d.esperado);
    }
    default: break;
    }
    if (d.soDigitos) return digitos(v.toString()) == digitos(d.esperado.toString());
    return v.toString().trimmed().compare(d.esperado.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

qint64 maiorChave(SqlConnection& c, const QString& tabela, const QStringList& chaves) {
    if (chaves.size() != 1 || tabela.isEmpty()) return -1;
    try {
        return c.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(chaves[0], tabela)).toLongLong();
    } catch (const std::exception&) {
        return -1;
    }
}

Digitado registraCampo(SqlConnection& c, Field* f, const QString& campo, bool soDigitos) {
    ClientDataSet* ds = f->dataSet();
    Digitado d;
    d.campo = campo;
    d.tabela = f->originTable.isEmpty() ? ds->updateTable() : f->originTable;
    d.coluna = f->originColumn.isEmpty() ? f->fieldName() : f->originColumn;
    d.chaves = ds->keyFieldNames();
    d.tipo = f->dataType();
    d.soDigitos = soDigitos;
    d.ds = ds;
    if (ds->state() == DataSetState::Insert) {
        d.acima = maiorChave(c, d.tabela, d.chaves);
    } else {
        for (const QString& k : d.chaves) d.valoresChave << ds->fieldByName(k).value();
    }
    return d;
}

QString procura(SqlConnection& c, const Digitado& d) {
    try {
        if (d.chaves.isEmpty()) return QStringLiteral("(a lista não tem chave)");
        QVariantMap p;
        QString onde;
        if (d.valoresChave.isEmpty()) {
            if (d.acima < 0) return QStringLiteral("(registro novo de chave composta)");
            onde = QStringLiteral("%1 > :acima").arg(d.chaves[0]);
            p.insert(QStringLiteral("acima"), d.acima);
        } else {
            QStringList partes;
            for (int i = 0; i < d.chaves.size(); ++i) {
                partes << QStringLiteral("%1 = :k%2").arg(d.chaves[i]).arg(i);
                p.insert(QStringLiteral("k%1").arg(i), d.valoresChave[i]);
            }
            onde = partes.join(QStringLiteral(" AND "));
        }
        SqlQuery q(&c);
        q.setCommandText(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(d.coluna, d.tabela, onde));
        for (auto it = p.cbegin(); it != p.cend(); ++it) q.params().set(it.key(), it.value());
        q.open();
        QStringList achados;
        for (; !q.eof(); q.next()) {
            if (igual(d, q.value(0))) return QString();
            achados << (q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString());
        }
        return achados.isEmpty() ? QStringLiteral("nenhuma linha") : achados.join(QStringLiteral(", "));
    } catch (const std::exception& e) {
        return QStringLiteral("(erro ao ler: %1)").arg(QString::fromUtf8(e.what()));
    }
}

QString registroNaTela(const Digitado& d) {
    ClientDataSet* ds = d.ds.data();
    if (!ds || !ds->active() || d.chaves.isEmpty()) return QString();
    if (ds->isEmpty()) return QStringLiteral("nenhum registro");
    QVariantList agora;
    for (const QString& k : d.chaves) {
        const Field* f = ds->findField(k);
        if (!f) return QString();
        agora << f->value();
    }
    auto texto = [&agora] {
        QStringList t;
        for (const QVariant& v : agora) t << (v.isNull() ? QStringLiteral("null") : v.toString());
        return QStringLiteral("o registro de chave ") + t.join(QStringLiteral("/"));
    };
    if (d.valoresChave.isEmpty()) {
        // A new row: its key is given by the save, above the highest before it.
        if (d.acima < 0 || agora.size() != 1) return QString();
        if (agora[0].isNull()) return ds->state() == DataSetState::Insert ? QString() : texto();
        return agora[0].toLongLong() > d.acima ? QString() : texto();
    }
    for (int i = 0; i < agora.size(); ++i)
        if (agora[i].toString() != d.valoresChave.value(i).toString()) return texto();
    return QString();
}

} // namespace talvane::test
