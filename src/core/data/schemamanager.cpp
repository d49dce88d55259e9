#include "schemamanager.h"
#include "connection.h"
#include "schema.h"
#include "sqlquery.h"

#include <QCryptographicHash>
#include <QSet>

namespace talvane::data {

namespace {

QString onDeleteText(OnDelete d) {
    switch (d) {
    case OnDelete::Cascade: return QStringLiteral(" ON DELETE CASCADE");
    case OnDelete::SetNull: return QStringLiteral(" ON DELETE SET NULL");
    case OnDelete::Restrict: return QStringLiteral(" ON DELETE RESTRICT");
    case OnDelete::NoAction: break;
    }
    return QString();
}

QString refColumnOf(const ForeignKeyDef& fk, const SchemaRegistry& reg) {
    if (!fk.refColumn.isEmpty()) return fk.refColumn;
    if (const TableDef* t = reg.find(fk.refTable)) return t->primaryKey();
    return fk.column;
}

QString fkName(const TableDef& t, const ForeignKeyDef& fk) {
    QString n = QStringLiteral("fk_%1_%2").arg(t.name(), fk.column).toLower();
    if (n.size() > 60) n = n.left(50) + QLatin1Char('_') + QString::number(qHash(n) % 100000);
    return n;
}

QSet<QString> existingTables(SqlConnection& c) {
    SqlQuery q(&c);
    if (c.engine() == Engine::SQLite)
        q.setCommandText(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    else
        q.setCommandText(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"));
    q.open();
    QSet<QString> out;
    for (; !q.eof(); q.next()) out.insert(q.value(0).toString().toLower());
    return out;
}

QSet<QString> existingColumns(SqlConnection& c, const QString& table) {
    SqlQuery q(&c);
    if (c.engine() == Engine::SQLite) {
        q.setCommandText(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    } else {
        q.setCommandText(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                        "WHERE table_schema = current_schema() AND table_name = :t"));
    }
    q.params().set(QStringLiteral("t"), c.engine() == Engine::SQLite ? table : table.toLower());
    q.open();
    QSet<QString> out;
    for (; !q.eof(); q.next()) out.insert(q.value(0).toString().toLower());
    return out;
}

} // namespace

SchemaManager::SchemaManager(SchemaRegistry& registry) : reg_(registry) {
    for (const auto& u : registry.upgrades()) migrations_.append({u.version, u.description, u.run});
}

void SchemaManager::addMigration(Migration m) { migrations_.append(std::move(m)); }

int SchemaManager::targetVersion() const {
    int v = 1;
    for (const auto& m : migrations_) v = std::max(v, m.version);
    return v;
}

QString SchemaManager::fingerprint() const {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const TableDef* t : reg_.tables()) {
        h.addData(t->name().toUtf8());
        for (const auto& c : t->columns())
            h.addData(QStringLiteral("|%1:%2:%3:%4:%5:%6").arg(c.name).arg(int(c.type)).arg(c.size)
                          .arg(c.notNull).arg(c.identity).arg(c.defaultValue).toUtf8());
        for (const auto& ix : t->indexes()) h.addData((t->indexName(ix) + ix.columns.join(QLatin1Char(','))).toUtf8());
        for (const auto& fk : t->foreignKeys()) h.addData((fk.column + fk.refTable + QString::number(int(fk.onDelete))).toUtf8());
    }
    for (const auto& s : reg_.seeders()) h.addData(s.first.toUtf8());
    h.addData(QByteArray::number(targetVersion()));
    return QString::fromLatin1(h.result().toHex());
}

QString SchemaManager::columnDefinition(const ColumnDef& col, SqlConnection& c) {
    const Dialect& d = c.dialect();
    if (col.identity) return d.identityColumn(col.name);
    QString s = col.name + QLatin1Char(' ') + d.columnType(col);
    if (!col.defaultValue.isEmpty()) s += QStringLiteral(" DEFAULT ") + col.defaultValue;
    if (col.notNull) s += QStringLiteral(" NOT NULL");
    return s;
}

QStringList SchemaManager::createTableStatements(const TableDef& t, SqlConnection& c, bool inlineForeignKeys) {
    const auto& reg = SchemaRegistry::instance();
    QStringList parts;
    for (const auto& col : t.columns()) parts << columnDefinition(col, c);
    if (!t.primaryKey().isEmpty() && !t.hasIdentity()) parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey());
    if (inlineForeignKeys)
        for (const auto& fk : t.foreignKeys())
            parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)%4")
                         .arg(fk.column, fk.refTable, refColumnOf(fk, reg), onDeleteText(fk.onDelete));
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(t.name(), parts.join(QStringLiteral(",\n  ")));
    for (const auto& ix : t.indexes())
        out << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), t.indexName(ix), t.name(), ix.columns.join(QStringLiteral(", ")));
    return out;
}

void SchemaManager::ensure(SqlConnection& c, const std::function<void(int, int)>& progress) {
    c.ensureOpen();
    const QString fp = fingerprint();
    Transaction tx(c);

    QSet<QString> tables = existingTables(c);
    if (!tables.contains(QStringLiteral("schemaversao"))) {
        c.execute(QStringLiteral("CREATE TABLE SchemaVersao (Versao INTEGER NOT NULL, Assinatura VARCHAR(64), AtualizadoEm VARCHAR(30))"));
        c.execute(QStringLiteral("INSERT INTO SchemaVersao (Versao, Assinatura, AtualizadoEm) VALUES (0, '', '')"));
    }
    const int current = c.scalar(QStringLiteral("SELECT Versao FROM SchemaVersao")).toInt();
    const QString currentFp = c.scalar(QStringLiteral("SELECT Assinatura FROM SchemaVersao")).toString();
    if (currentFp == fp && current >= targetVersion()) {
        tx.commit();
        return;
    }

    const bool pg = c.engine() == Engine::PostgreSQL;
    const QList<const TableDef*> ordered = reg_.tablesInDependencyOrder();
    const int total = int(ordered.size()) + int(reg_.seeders().size());
    int done = 0;
    QList<const TableDef*> created;
    QList<QPair<const TableDef*, ForeignKeyDef>> pendingFks;

    for (const TableDef* t : ordered) {
        if (!tables.contains(t->name().toLower())) {
            for (const QString& s : createTableStatements(*t, c, !pg)) c.execute(s);
            created << t;
            if (pg)
                for (const auto& fk : t->foreignKeys()) pendingFks.append({t, fk});
        } else {
            // Additive upgrade: columns and indexes defined since the database was made.
            const QSet<QString> cols = existingColumns(c, t->name());
            for (const auto& col : t->columns()) {
                if (cols.contains(col.name.toLower())) continue;
                ColumnDef added = col;
                if (added.identity) { added.identity = false; added.notNull = false; }
                if (added.notNull && added.defaultValue.isEmpty()) added.notNull = false;
                QString def = columnDefinition(added, c);
                if (!pg)
                    for (const auto& fk : t->foreignKeys())
                        if (fk.column.compare(col.name, Qt::CaseInsensitive) == 0)
                            def += QStringLiteral(" REFERENCES %1 (%2)%3")
                                       .arg(fk.refTable, refColumnOf(fk, reg_), onDeleteText(fk.onDelete));
                c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t->name(), def));
                if (pg)
                    for (const auto& fk : t->foreignKeys())
                        if (fk.column.compare(col.name, Qt::CaseInsensitive) == 0) pendingFks.append({t, fk});
            }
            for (const auto& ix : t->indexes())
                c.execute(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                              .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), t->indexName(ix), t->name(),
                                   ix.columns.join(QStringLiteral(", "))));
        }
        if (progress) progress(++done, total);
    }
    for (const auto& p : pendingFks)
        c.execute(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)%6")
                      .arg(p.first->name(), fkName(*p.first, p.second), p.second.column, p.second.refTable,
                           refColumnOf(p.second, reg_), onDeleteText(p.second.onDelete)));

    // Numbered migrations for changes that are not additive.
    QList<Migration> todo = migrations_;
    std::sort(todo.begin(), todo.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });
    for (const auto& m : todo)
        if (m.version > current && current > 0) m.run(c);

    for (const auto& s : reg_.seeders()) {
        s.second(c);
        if (progress) progress(++done, total);
    }
    c.execute(QStringLiteral("UPDATE SchemaVersao SET Versao = :v, Assinatura = :a, AtualizadoEm = :d"),
              {{QStringLiteral("v"), targetVersion()}, {QStringLiteral("a"), fp},
               {QStringLiteral("d"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
    tx.commit();
}

} // namespace talvane::data
