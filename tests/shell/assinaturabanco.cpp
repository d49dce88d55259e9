#include "assinaturabanco.h"

#include "core/data/connection.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace talvane::test {

namespace {

QString citado(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

QSqlQuery consulta(data::SqlConnection& c, const QString& sql) {
    c.ensureOpen();
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw std::runtime_error(("assinatura do banco: " + sql + ": " + q.lastError().text()).toStdString());
    return q;
}

} // namespace

AssinaturaBanco::AssinaturaBanco(data::SqlConnection& central)
    : c_(QStringLiteral("assinatura_%1").arg(quintptr(this), 0, 16)) {
    // A connection of its own, that nobody else closes: the embedded
    // database's counters start again with each connection, and the client
    // closes its central connection after every run of reads.
    c_.setSettings(central.settings());
    c_.open();
    const QString sql = c_.engine() == data::Engine::PostgreSQL
                            ? QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY 1");
    QSqlQuery q = consulta(c_, sql);
    while (q.next()) tabelas_ << q.value(0).toString();
    if (c_.engine() == data::Engine::PostgreSQL) {
        // One round trip: the server orders and digests each table's rows.
        QStringList partes;
        for (const QString& t : tabelas_)
            partes << QStringLiteral("SELECT %1, md5(COALESCE(string_agg(x::text, chr(10) ORDER BY x::text), '')) FROM %2 x")
                          .arg(QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''), citado(t));
        consultaPostgres_ = partes.join(QStringLiteral(" UNION ALL "));
        // Every statement that writes to a table, from any connection, moves a
        // sequence: a sequence moves outside transactions, so a write rolled
        // back is counted too (and the fingerprint then finds nothing). The
        // server's log position would move with the other databases' writes.
        consulta(c_, QStringLiteral("CREATE SEQUENCE IF NOT EXISTS talvane_teste_escritas"));
        consulta(c_, QStringLiteral("CREATE OR REPLACE FUNCTION talvane_teste_conta_escrita() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $$ BEGIN PERFORM nextval('talvane_teste_escritas'); RETURN NULL; END $$"));
        for (const QString& t : tabelas_) {
            consulta(c_, QStringLiteral("DROP TRIGGER IF EXISTS talvane_teste_escrita ON %1").arg(citado(t)));
            consulta(c_, QStringLiteral("CREATE TRIGGER talvane_teste_escrita AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                                       "FOR EACH STATEMENT EXECUTE FUNCTION talvane_teste_conta_escrita()")
                            .arg(citado(t)));
        }
    }
}

// A counter that moves with every write to the database, whichever
// connection made it: on the embedded database the rows this connection
// changed (none, unless a test writes through it) plus the commits of every
// other connection to the same file (its data version); on the server the
// statements counted by the tables' triggers.
qint64 AssinaturaBanco::contador() {
    const QString sql = c_.engine() == data::Engine::PostgreSQL
                            ? QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM talvane_teste_escritas")
                            : QStringLiteral("SELECT total_changes(), (SELECT data_version FROM pragma_data_version)");
    QSqlQuery q = consulta(c_, sql);
    if (!q.next()) return -1;
    if (c_.engine() == data::Engine::PostgreSQL) return q.value(0).toLongLong();
    return (q.value(1).toLongLong() << 40) + q.value(0).toLongLong();
}

bool AssinaturaBanco::talvezMudou() { return mudancas_ < 0 || contador() != mudancas_; }

AssinaturaBanco::Digestos AssinaturaBanco::tira() {
    mudancas_ = contador();
    return c_.engine() == data::Engine::PostgreSQL ? tiraPostgres() : tiraSQLite();
}

AssinaturaBanco::Digestos AssinaturaBanco::tiraPostgres() {
    Digestos d;
    if (consultaPostgres_.isEmpty()) return d;
    QSqlQuery q = consulta(c_, consultaPostgres_);
    while (q.next()) d.insert(q.value(0).toString(), q.value(1).toByteArray());
    return d;
}

AssinaturaBanco::Digestos AssinaturaBanco::tiraSQLite() {
    Digestos d;
    for (const QString& t : tabelas_) {
        QSqlQuery q = consulta(c_, QStringLiteral("SELECT * FROM %1").arg(citado(t)));
        std::vector<QByteArray> linhas;
        while (q.next()) {
            QByteArray l;
            const int n = q.record().count();
            for (int i = 0; i < n; ++i) {
                const QVariant v = q.value(i);
                l += v.isNull() ? QByteArray("\\N") : v.toString().toUtf8();
                l += '\x1f';
            }
            linhas.push_back(l);
        }
        std::sort(linhas.begin(), linhas.end());
        QCryptographicHash h(QCryptographicHash::Md5);
        for (const QByteArray& l : linhas) {
            h.addData(l);
            h.addData(QByteArrayView("\n"));
        }
        d.insert(t, h.result());
    }
    return d;
}

QStringList AssinaturaBanco::linhas(const QString& tabela) {
    QSqlQuery q = consulta(c_, QStringLiteral("SELECT * FROM %1").arg(citado(tabela)));
    QStringList v;
    while (q.next()) {
        QStringList colunas;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            colunas << r.fieldName(i) + QLatin1Char('=') +
                           (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        v << colunas.join(QStringLiteral(" | "));
    }
    v.sort();
    return v;
}

QStringList AssinaturaBanco::diferencas(const Digestos& antes, const Digestos& depois) {
    QStringList v;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (antes.value(it.key()) != it.value()) v << it.key();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (!depois.contains(it.key())) v << it.key();
    return v;
}

} // namespace talvane::test
