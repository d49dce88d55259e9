// Banks delivered with the database.

#include "people/schema_people.h"

#include "core/data/bulkinsert.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QVariant>

// The resource lives in a static library: its initialiser is pulled in by name.
static void carregaRecursoBancos() { Q_INIT_RESOURCE(bancos); }

namespace talvane::people {

namespace {

QByteArray leRecursoBancos() {
    carregaRecursoBancos();
    QFile f(QStringLiteral(":/people/bancos.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        throw data::DatabaseError(QStringLiteral("A lista de bancos não pôde ser lida (%1).").arg(f.errorString()));
    return f.readAll();
}

} // namespace

QList<BancoLista> bancosLista() {
    QList<BancoLista> lista;
    const QList<QByteArray> linhas = leRecursoBancos().split('\n');
    for (const QByteArray& linha : linhas) {
        if (linha.isEmpty() || linha.startsWith('#')) continue;
        const QList<QByteArray> partes = linha.split('\t');
        if (partes.size() != 2) throw data::DatabaseError(QStringLiteral("A lista de bancos está corrompida."));
        lista.append({QString::fromLatin1(partes[0]), QString::fromUtf8(partes[1])});
    }
    return lista;
}

QString digestBancos() {
    return QString::fromLatin1(QCryptographicHash::hash(leRecursoBancos(), QCryptographicHash::Sha1).toHex().left(12));
}

void seedBancos(data::SqlConnection& c) {
    // Banks already there, by their number: rows elsewhere point at their key,
    // and a name the customer typed stays.
    QSet<QString> existentes;
    {
        data::SqlQuery q(&c, QStringLiteral("SELECT Numero FROM Banco"));
        q.open();
        for (; !q.eof(); q.next()) existentes.insert(q.value(0).toString().trimmed());
    }
    QList<QVariantList> novos;
    for (const BancoLista& b : bancosLista())
        if (!existentes.contains(b.numero)) novos.append({b.numero, b.nome});
    if (novos.isEmpty()) return;
    data::BulkInsert lote(c, QStringLiteral("Banco"), {QStringLiteral("Numero"), QStringLiteral("Nome")});
    for (const QVariantList& linha : novos) lote.add(linha);
    lote.finish();
}

} // namespace talvane::people
