#include "core/data/schemamanager.h"
#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "core/data/textoportugues.h"

#include <QCryptographicHash>
#include <algorithm>
#include <optional>
#include <QHash>
#include <QPair>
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

// What the live database holds of every table, read from the catalogue with
// one query per kind rather than one per table (on a server the catalogue's
// views cost a round trip and a plan each, hundreds of times over on an
// upgrade). A table's entry is what existingColumns and its primary key
// would have read of it alone, until the table itself is altered. (SQLite's
// virtual tables are left out: their module may not be loaded here, and no
// definition is one.)
struct LiveCatalogue {
    QHash<QString, QSet<QString>> columns;      // by table name as the catalogue matches it
    QHash<QString, QStringList> primaryKeys;    // key columns in key order

    // SQLite matches a table name in any case; the server's catalogue holds
    // the folded (lower-case) name, which the per-table queries asked for.
    QString key(const QString& table) const { return table.toLower(); }
    QSet<QString> columnsOf(const QString& table) const { return columns.value(key(table)); }
    QStringList primaryKeyOf(const QString& table) const { return primaryKeys.value(key(table)); }
};

LiveCatalogue readCatalogue(SqlConnection& c) {
    LiveCatalogue out;
    const bool sqlite = c.engine() == Engine::SQLite;
    {
        SqlQuery q(&c);
        if (sqlite)
            q.setCommandText(QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                            "WHERE m.type = 'table' AND m.sql NOT LIKE 'CREATE VIRTUAL %'"));
        else
            q.setCommandText(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                            "WHERE table_schema = current_schema()"));
        q.open();
        for (; !q.eof(); q.next()) {
            // A name the server keeps in mixed case (quoted) is not the folded name asked for.
            const QString t = q.value(0).toString();
            out.columns[sqlite ? t.toLower() : t].insert(q.value(1).toString().toLower());
        }
    }
    if (sqlite) {
        SqlQuery q(&c, QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                      "WHERE m.type = 'table' AND m.sql NOT LIKE 'CREATE VIRTUAL %' AND p.pk > 0 "
                                      "ORDER BY m.name, p.pk"));
        q.open();
        for (; !q.eof(); q.next()) out.primaryKeys[q.value(0).toString().toLower()] << q.value(1).toString();
    } else {
        // The primary keys and the key columns are read apart and matched
        // here: the server plans the join of the two views over a whole schema
        // badly (most of a second where either alone takes milliseconds).
        QSet<QPair<QString, QString>> keys;  // constraint and table
        {
            SqlQuery q(&c, QStringLiteral("SELECT constraint_name, table_name FROM information_schema.table_constraints "
                                          "WHERE table_schema = current_schema() AND constraint_type = 'PRIMARY KEY'"));
            q.open();
            for (; !q.eof(); q.next()) keys.insert({q.value(0).toString(), q.value(1).toString()});
        }
        SqlQuery q(&c, QStringLiteral("SELECT constraint_name, table_name, column_name FROM information_schema.key_column_usage "
                                      "WHERE constraint_schema = current_schema() ORDER BY table_name, ordinal_position"));
        q.open();
        for (; !q.eof(); q.next()) {
            const QString t = q.value(1).toString();
            if (keys.contains({q.value(0).toString(), t})) out.primaryKeys[t] << q.value(2).toString();
        }
    }
    return out;
}

QString sqlText(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// What the database says of a table to whoever reads its catalogue (PostgreSQL).
void commentOn(SqlConnection& c, const QString& table, const QString& text) {
    if (c.engine() != Engine::PostgreSQL) return;
    c.execute(QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(table, text.isEmpty() ? QStringLiteral("NULL") : sqlText(text)));
}

const QString kSchemaVersaoComment = QStringLiteral(
    "The version and definition fingerprint this database was last brought to, and when (one row).");

QString createSchemaVersao(SqlConnection& c) {
    ColumnDef quando;
    quando.type = ColType::DateTime;
    return QStringLiteral("CREATE TABLE SchemaVersao (Versao INTEGER NOT NULL PRIMARY KEY, Assinatura VARCHAR(64), "
                          "AtualizadoEm %1)").arg(c.dialect().columnType(quando));
}

// The table made anew on SQLite, which cannot add a primary key to a table:
// a table of the definition under another name takes every row (in the order
// they were written, so a generated key follows it), the old table goes and the
// new one takes its name. Columns the definition does not know are carried
// over as they are. Indexes are made afterwards by the caller.
void rebuildSqliteTable(SqlConnection& c, const TableDef& t, const SchemaRegistry& reg) {
    // Dropping a table that other tables reference would run their delete rules.
    {
        SqlQuery q(&c, QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                                      "WHERE m.type = 'table' AND lower(f.\"table\") = lower(:t) AND lower(m.name) <> lower(:t)"));
        q.params().set(QStringLiteral("t"), t.name());
        q.open();
        if (!q.eof())
            throw DatabaseError(QStringLiteral("A tabela %1 não pode ser refeita com chave primária: a tabela %2 a referencia.")
                                    .arg(t.name(), q.value(0).toString()));
    }
    struct Live { QString name, type, dflt; bool notNull; };
    QList<Live> live;
    {
        SqlQuery q(&c, QStringLiteral("SELECT name, type, dflt_value, \"notnull\" FROM pragma_table_info(:t) ORDER BY cid"));
        q.params().set(QStringLiteral("t"), t.name());
        q.open();
        for (; !q.eof(); q.next())
            live.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0});
    }
    const QString novo = t.name() + QStringLiteral("_refeita");
    QStringList parts;
    for (const auto& col : t.columns()) {
        ColumnDef def = col;
        const bool existing = std::any_of(live.begin(), live.end(),
                                          [&](const Live& l) { return l.name.compare(col.name, Qt::CaseInsensitive) == 0; });
        // A column new to the table follows the additive upgrade's rule: NOT NULL only with a default.
        if (!existing && !def.identity && def.notNull && def.defaultValue.isEmpty()) def.notNull = false;
        parts << SchemaManager::columnDefinition(def, c);
    }
    QStringList copied;
    for (const auto& l : live) {
        copied << l.name;
        if (t.findColumn(l.name)) continue;
        QString extra = l.name + QLatin1Char(' ') + l.type;
        if (!l.dflt.isEmpty()) extra += QStringLiteral(" DEFAULT ") + l.dflt;
        if (l.notNull) extra += QStringLiteral(" NOT NULL");
        parts << extra;
    }
    if (!t.hasIdentity()) parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKeyColumns().join(QStringLiteral(", ")));
    for (const auto& fk : t.foreignKeys())
        parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)%4")
                     .arg(fk.column, fk.refTable, refColumnOf(fk, reg), onDeleteText(fk.onDelete));
    c.execute(QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(novo, parts.join(QStringLiteral(",\n  "))));
    const QString cols = copied.join(QStringLiteral(", "));
    c.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(novo, cols, t.name()));
    c.execute(QStringLiteral("DROP TABLE %1").arg(t.name()));
    c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(novo, t.name()));
}

// Gives an existing table the primary key of its definition: a generated key
// numbers the rows already there; a key of the row's own columns needs them
// filled and distinct, as the unique index it replaces kept them. That index,
// named as the definition would have named it, goes: the key's index serves.
void addPrimaryKey(SqlConnection& c, const TableDef& t, const SchemaRegistry& reg) {
    const QStringList key = t.primaryKeyColumns();
    if (c.engine() == Engine::SQLite) {
        rebuildSqliteTable(c, t, reg);
    } else if (t.hasIdentity()) {
        const ColumnDef* col = t.findColumn(t.primaryKey());
        if (existingColumns(c, t.name()).contains(col->name.toLower()))
            throw DatabaseError(QStringLiteral("A tabela %1 já tem a coluna %2 sem ser a sua chave primária.")
                                    .arg(t.name(), col->name));
        c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.name(), SchemaManager::columnDefinition(*col, c)));
    } else {
        for (const QString& k : key)
            c.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(t.name(), k));
        c.execute(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(t.name(), key.join(QStringLiteral(", "))));
    }
    const QString replaced = t.indexName(IndexDef{QString(), key, true});
    const bool defined = std::any_of(t.indexes().begin(), t.indexes().end(),
                                     [&](const IndexDef& ix) { return t.indexName(ix) == replaced; });
    if (!defined) c.execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(replaced));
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
        h.addData(("|key:" + t->primaryKeyColumns().join(QLatin1Char(',')) + "|note:" + t->note()).toUtf8());
        for (const auto& c : t->columns())
            h.addData(QStringLiteral("|%1:%2:%3:%4:%5:%6").arg(c.name).arg(int(c.type)).arg(c.size)
                          .arg(c.notNull).arg(c.identity).arg(c.defaultValue).toUtf8());
        for (const auto& ix : t->indexes()) h.addData((t->indexName(ix) + ix.columns.join(QLatin1Char(','))).toUtf8());
        for (const auto& fk : t->foreignKeys()) h.addData((fk.column + fk.refTable + QString::number(int(fk.onDelete))).toUtf8());
    }
    for (const auto& s : reg_.seeders()) h.addData(s.first.toUtf8());
    for (const QString& s : objetosTextoPostgres()) h.addData(s.toUtf8());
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
    if (!t.primaryKeyColumns().isEmpty() && !t.hasIdentity())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKeyColumns().join(QStringLiteral(", ")));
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
    const bool hadSchemaVersao = tables.contains(QStringLiteral("schemaversao"));
    if (!hadSchemaVersao) {
        c.execute(createSchemaVersao(c));
        c.execute(QStringLiteral("INSERT INTO SchemaVersao (Versao, Assinatura) VALUES (0, '')"));
    }
    const int current = c.scalar(QStringLiteral("SELECT Versao FROM SchemaVersao")).toInt();
    const QString currentFp = c.scalar(QStringLiteral("SELECT Assinatura FROM SchemaVersao")).toString();
    if (currentFp == fp && current >= targetVersion()) {
        tx.commit();
        return;
    }

    // Read when a table that was there already is first looked at: a new
    // database has none.
    std::optional<LiveCatalogue> catalogue;
    const auto live = [&]() -> const LiveCatalogue& {
        if (!catalogue) catalogue = readCatalogue(c);
        return *catalogue;
    };

    // Databases of earlier versions kept the version without a key and its
    // moment as text; the one row is written again at the end. (One made just
    // now has its key.)
    if (hadSchemaVersao && live().primaryKeyOf(QStringLiteral("SchemaVersao")).isEmpty()) {
        c.execute(QStringLiteral("DROP TABLE SchemaVersao"));
        c.execute(createSchemaVersao(c));
        c.execute(QStringLiteral("INSERT INTO SchemaVersao (Versao, Assinatura) VALUES (:v, :a)"),
                  {{QStringLiteral("v"), current}, {QStringLiteral("a"), currentFp}});
    }
    commentOn(c, QStringLiteral("SchemaVersao"), kSchemaVersaoComment);

    const bool pg = c.engine() == Engine::PostgreSQL;
    // The order and search of names (an SQLite connection registers its own).
    if (pg)
        for (const QString& s : objetosTextoPostgres()) c.execute(s);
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
            // A key defined since the database was made.
            bool rebuilt = false;
            if (!t->primaryKeyColumns().isEmpty() && live().primaryKeyOf(t->name()).isEmpty()) {
                addPrimaryKey(c, *t, reg_);
                rebuilt = true;
            }
            // Additive upgrade: columns and indexes defined since the database was made
            // (the table given its key is read again: the key may have brought columns).
            const QSet<QString> cols = rebuilt ? existingColumns(c, t->name()) : live().columnsOf(t->name());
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
        commentOn(c, t->name(), t->note());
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
    c.execute(QStringLiteral("UPDATE SchemaVersao SET Versao = :v, Assinatura = :a, AtualizadoEm = %1")
                  .arg(c.dialect().nowExpression()),
              {{QStringLiteral("v"), targetVersion()}, {QStringLiteral("a"), fp}});
    tx.commit();
}

} // namespace talvane::data
