#include "core/data/aplicador.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/linhacache.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <algorithm>
#include <cmath>

namespace talvane::data {

Aplicador::Aplicador(RegistroAlteracoes& registro)
    : registro_(registro), fields_(registro.campos()), connection_(registro.conexao()) {}

// What an apply needs of its update table, worked out once per apply, and what
// the last record applied left behind when it failed.
struct Aplicador::ApplyContext {
    QString table;
    const TableDef* td = nullptr;
    QStringList keys;
    // Set when a change or deletion found no row as it was read: `current` is
    // the row as the database holds it now (empty when the row is gone).
    bool conflict = false;
    QVariantMap current;
};

namespace {

bool sameValue(const QVariant& a, const QVariant& b) { return a == b && a.isNull() == b.isNull(); }

// Kinds of value that compare alike, of a field and of a column.
int valueFamily(FieldType t) {
    switch (t) {
    case FieldType::Integer: case FieldType::LargeInt: return 1;
    case FieldType::Float: case FieldType::Currency: return 2;
    case FieldType::String: case FieldType::Memo: return 3;
    case FieldType::Boolean: return 4;
    case FieldType::Date: return 5;
    case FieldType::DateTime: return 6;
    case FieldType::Time: return 7;
    case FieldType::Blob: return 8;
    case FieldType::Unknown: break;
    }
    return 0;
}

int valueFamily(ColType t) {
    switch (t) {
    case ColType::Integer: case ColType::BigInt: return 1;
    case ColType::Float: case ColType::Money: return 2;
    case ColType::Text: case ColType::Memo: return 3;
    case ColType::Boolean: return 4;
    case ColType::Date: return 5;
    case ColType::DateTime: return 6;
    case ColType::Time: return 7;
    case ColType::Blob: return 8;
    }
    return 0;
}

// The column of the update table a data field stands for; empty when it
// belongs to another table or the table has no such column.
QString tableColumn(const Field& f, const QString& table, const TableDef* td) {
    if (!f.isData()) return QString();
    if (!f.originTable.isEmpty()) {
        if (f.originTable.compare(table, Qt::CaseInsensitive) != 0) return QString();
        return f.originColumn.isEmpty() ? f.fieldName() : f.originColumn;
    }
    if (td) {
        const ColumnDef* c = td->findColumn(f.fieldName());
        return c ? c->name : QString();
    }
    return f.fieldName();
}

// Whether the field's value as last read is the column's value, so the column
// can be checked against it. Only a field the driver reports as read from the
// column qualifies: an expression under a column's name (a password hash left
// out of a list as a null, say) or a row built in memory was never read from
// it. A field read into a type that holds less than the column (a date-time
// shown as a date) cannot be compared either.
bool readFromColumn(const Field& f, const QString& table, const TableDef* td, const QString& column) {
    if (f.originTable.isEmpty() || f.originTable.compare(table, Qt::CaseInsensitive) != 0) return false;
    const int family = valueFamily(f.dataType());
    if (family == 0) return false;
    if (td)
        if (const ColumnDef* c = td->findColumn(column)) return valueFamily(c->type) == family;
    return true;
}

// Stamps the database writes itself, by its own clock, in the statement that
// stores the row: CriadoEm when the row is added, AtualizadoEm when it is added
// and at every change. A window's value for them is never written, and they
// are never compared with what was read (two users changing different columns
// both stand). Only columns of a table the schema knows, of a date type.
enum class Carimbo { Nenhum, Criacao, Atualizacao };

Carimbo carimboDe(const QString& column, const TableDef* td) {
    if (!td) return Carimbo::Nenhum;
    const ColumnDef* c = td->findColumn(column);
    if (!c || (c->type != ColType::DateTime && c->type != ColType::Date)) return Carimbo::Nenhum;
    if (c->name.compare(QLatin1String("CriadoEm"), Qt::CaseInsensitive) == 0) return Carimbo::Criacao;
    if (c->name.compare(QLatin1String("AtualizadoEm"), Qt::CaseInsensitive) == 0) return Carimbo::Atualizacao;
    return Carimbo::Nenhum;
}

// The server's "now" for a stamp column: a date column takes the day alone.
QString agoraDoServidor(const Dialect& d, const QString& column, const TableDef* td) {
    const ColumnDef* c = td ? td->findColumn(column) : nullptr;
    if (c && c->type == ColType::Date) {
        switch (d.engine()) {
        case Engine::SQLite: return QStringLiteral("date('now', 'localtime')");
        case Engine::PostgreSQL: return QStringLiteral("CURRENT_DATE");
        case Engine::MySQL: return QStringLiteral("CURDATE()");
        }
    }
    return d.nowExpression();
}

} // namespace

QVariantMap Aplicador::rowMap(const Row& r, bool original) const {
    QVariantMap m;
    const auto& vals = (original && !r.original.empty()) ? r.original : r.values;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->isData()) m[fields_[i]->fieldName()] = vals[i];
    return m;
}

// "Key1 = :k0 AND ..." with the row's key as last read.
QString Aplicador::keyCondition(const Row& r, const QStringList& keys, QVariantMap* params) const {
    const auto& vals = r.original.empty() ? r.values : r.original;
    QString where;
    for (int k = 0; k < keys.size(); ++k) {
        const Field& f = fieldByName(keys[k]);
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += QStringLiteral("%1 = :k%2").arg(f.originColumn.isEmpty() ? f.fieldName() : f.originColumn).arg(k);
        (*params)[QStringLiteral("k%1").arg(k)] = vals[size_t(f.index())];
    }
    return where;
}

// A change is applied by key and by the values as last read of the columns it
// changes, so a column someone else changed since the read is never silently
// overwritten, while changes of different columns by two users both stand (and
// so does a column both changed to the same value). A
// deletion is applied by key and by every updatable column as read, so a row
// someone else changed since is not deleted unseen. Memos and pictures take
// part too: both engines compare them exactly (SQLite in their canonical form,
// see Dialect::stillHolds), and a deletion sends back nothing bigger than what
// was read. Floating-point and money columns compare within a millionth of a
// millionth of the value: what a client holds may have come from PostgreSQL
// through a text form of 15 digits (servers before version 12, or a session
// with fewer float digits), which rounds the last ones; distinct amounts of
// money differ by far more than that. When no row is affected the row is read
// again by key, for the reconcile callback to show next to the user's values.
void Aplicador::applyRow(Row& r, UpdateKind kind, ApplyContext& ctx) {
    const QString& table = ctx.table;
    const TableDef* td = ctx.td;
    auto columnOf = [&](const Field& f) -> QString { return f.inUpdate ? tableColumn(f, table, td) : QString(); };
    QVariantMap params;
    QString where = keyCondition(r, ctx.keys, &params);
    const Dialect& dialect = connection_->dialect();
    int checks = 0;
    // Adds the condition that the column still holds the value read from it;
    // for a change, holding the value being written also does (someone else
    // made the same change meanwhile: nothing of theirs is overwritten).
    auto stillHolds = [&](const Field& f, const QString& col, const QVariant& was, const QVariant* now = nullptr) {
        if (!readFromColumn(f, table, td, col) || carimboDe(col, td) != Carimbo::Nenhum) return;
        auto holds = [&](const QVariant& v) {
            const QString p = QStringLiteral("o%1").arg(checks++);
            if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency) {
                if (v.isNull()) return QStringLiteral("%1 IS NULL").arg(col);
                params[p] = v;
                params[QStringLiteral("t") + p] = 1e-12 * std::abs(v.toDouble());
                return QStringLiteral("ABS(%1 - :%2) <= :t%2").arg(col, p);
            }
            params[p] = v;
            return dialect.stillHolds(col, QLatin1Char(':') + p, f.dataType());
        };
        where += QStringLiteral(" AND ");
        where += now ? QStringLiteral("(%1 OR %2)").arg(holds(was), holds(*now)) : holds(was);
    };
    auto notApplied = [&]() {
        ctx.conflict = true;
        const bool present = readCurrent(r, ctx, &ctx.current);
        return DatabaseError(present ? QStringLiteral("Registro alterado por outro usuário depois de lido.")
                                     : QStringLiteral("Registro não encontrado: foi excluído por outro usuário."));
    };
    // Reads the given fields' columns of the row as stored into the record.
    auto readBack = [&](const std::vector<size_t>& which) {
        if (which.empty()) return;
        QVariantMap kp;
        const QString kw = keyCondition(r, ctx.keys, &kp);
        for (auto it = kp.cbegin(); it != kp.cend(); ++it)
            if (it.value().isNull()) return;
        QString list;
        for (size_t i : which) list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + columnOf(*fields_[i]);
        SqlQuery back(connection_, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(list, table, kw));
        for (auto it = kp.cbegin(); it != kp.cend(); ++it) back.params().set(it.key(), it.value());
        back.open();
        if (back.eof()) return;
        for (size_t c = 0; c < which.size(); ++c) {
            r.values[which[c]] = fields_[which[c]]->coerce(back.value(int(c)));
            if (!r.original.empty()) r.original[which[c]] = r.values[which[c]];
        }
        computeCalcFields(r);
    };
    SqlQuery q(connection_);
    if (kind == UpdateKind::Delete) {
        const auto& was = r.original.empty() ? r.values : r.original;
        std::vector<bool> isKey(fields_.size(), false);
        for (const QString& k : ctx.keys) isKey[size_t(fieldByName(k).index())] = true;
        for (size_t i = 0; i < fields_.size(); ++i) {
            const QString col = columnOf(*fields_[i]);
            if (!col.isEmpty() && !isKey[i]) stillHolds(*fields_[i], col, was[i]);
        }
        q.setCommandText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where));
        for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
        if (q.exec() < 1) throw notApplied();
        return;
    }
    if (kind == UpdateKind::Modify) {
        QString set;
        int n = 0;
        std::vector<size_t> stamped;   // fields of the stamp columns, read back after the change
        for (size_t i = 0; i < fields_.size(); ++i) {
            const Field& f = *fields_[i];
            const QString col = columnOf(f);
            if (col.isEmpty()) continue;
            if (const Carimbo k = carimboDe(col, td); k != Carimbo::Nenhum) {
                if (k == Carimbo::Atualizacao) stamped.push_back(i);
                continue;
            }
            const QVariant& now = r.values[i];
            const QVariant& was = r.original.empty() ? r.values[i] : r.original[i];
            if (sameValue(now, was)) continue;
            if (!set.isEmpty()) set += QStringLiteral(", ");
            set += QStringLiteral("%1 = :v%2").arg(col).arg(n);
            params[QStringLiteral("v%1").arg(n)] = now;
            ++n;
            stillHolds(f, col, was, &now);
        }
        if (set.isEmpty()) return;
        if (td)
            for (const ColumnDef& cd : td->columns())
                if (carimboDe(cd.name, td) == Carimbo::Atualizacao)
                    set += QStringLiteral(", %1 = %2").arg(cd.name, agoraDoServidor(dialect, cd.name, td));
        q.setCommandText(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, where));
        for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
        if (q.exec() < 1) throw notApplied();
        readBack(stamped);
        return;
    }
    // Insert: the columns that have a value, so the database's defaults apply to the others.
    QString cols, vals;
    QVariantMap ip;
    int n = 0;
    std::vector<size_t> defaulted; // fields whose column took its default
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = *fields_[i];
        const QString col = columnOf(f);
        if (col.isEmpty()) continue;
        if (carimboDe(col, td) != Carimbo::Nenhum) {
            defaulted.push_back(i);
            continue;
        }
        if (r.values[i].isNull()) {
            if (const ColumnDef* cd = td ? td->findColumn(col) : nullptr; cd && !cd->defaultValue.isEmpty())
                defaulted.push_back(i);
            continue;
        }
        if (!cols.isEmpty()) { cols += QStringLiteral(", "); vals += QStringLiteral(", "); }
        cols += col;
        vals += QStringLiteral(":v%1").arg(n);
        ip[QStringLiteral("v%1").arg(n)] = r.values[i];
        ++n;
    }
    if (td)
        for (const ColumnDef& cd : td->columns()) {
            if (carimboDe(cd.name, td) == Carimbo::Nenhum) continue;
            if (!cols.isEmpty()) { cols += QStringLiteral(", "); vals += QStringLiteral(", "); }
            cols += cd.name;
            vals += agoraDoServidor(dialect, cd.name, td);
        }
    if (cols.isEmpty()) {
        q.setCommandText(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    } else {
        q.setCommandText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols, vals));
        for (auto it = ip.begin(); it != ip.end(); ++it) q.params().set(it.key(), it.value());
    }
    q.exec();
    if (td && td->hasIdentity() && q.lastInsertId() > 0) {
        if (Field* kf = findField(td->primaryKey())) {
            if (r.values[size_t(kf->index())].isNull())
                r.values[size_t(kf->index())] = kf->coerce(q.lastInsertId());
        }
    }
    // The defaults and stamps the database gave are read back, so the record
    // holds what was stored (a later change of such a column is checked against it).
    readBack(defaulted);
}

// The row as the database holds it now, read by its key: the values of the
// fields read from the update table, by field name. False when it is gone.
bool Aplicador::readCurrent(const Row& r, const ApplyContext& ctx, QVariantMap* out) const {
    out->clear();
    QVariantMap params;
    const QString where = keyCondition(r, ctx.keys, &params);
    SqlQuery q(connection_, QStringLiteral("SELECT * FROM %1 WHERE %2").arg(ctx.table, where));
    for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
    q.open();
    if (q.eof()) return false;
    for (const auto& f : fields_) {
        if (!f->isData() || f->originTable.compare(ctx.table, Qt::CaseInsensitive) != 0) continue;
        const int c = q.columnIndex(f->originColumn.isEmpty() ? f->fieldName() : f->originColumn);
        if (c >= 0) (*out)[f->fieldName()] = f->coerce(q.value(c));
    }
    return true;
}

// Takes the row as the database holds it now as the record's values as read,
// keeping the user's own changes, so applying again writes those changes onto
// the current row ("Mesclar", or a correction of a record someone else changed).
void Aplicador::rebaseRow(Row& r, const QVariantMap& current) {
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = *fields_[i];
        if (!f.isData()) continue;
        const auto it = current.constFind(f.fieldName());
        if (it == current.cend()) continue;
        if (r.original.empty()) {
            r.values[i] = *it;
            continue;
        }
        if (sameValue(r.values[i], r.original[i])) r.values[i] = *it;
        r.original[i] = *it;
    }
    computeCalcFields(r);
}

// Reads the row's values again from the table; the dataset marks it read
// (RegistroAlteracoes::relida). False when the database no longer has it.
bool Aplicador::reReadRow(Row& r, const QString& table, const QStringList& keys) {
    QVariantMap params;
    const QString where = keyCondition(r, keys, &params);
    SqlQuery q(connection_);
    q.setCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
    for (auto it = params.begin(); it != params.end(); ++it) q.params().set(it.key(), it.value());
    q.open();
    if (q.eof()) return false;
    // Only fields read from the table are read again: a column the statement
    // computes keeps its value, even when the table has a column of its name
    // (a password column the statement reads as NULL stays NULL).
    for (size_t i = 0; i < fields_.size(); ++i) {
        Field& f = *fields_[i];
        if (!f.isData() || f.originTable.compare(table, Qt::CaseInsensitive) != 0) continue;
        const int c = q.columnIndex(f.originColumn.isEmpty() ? f.fieldName() : f.originColumn);
        if (c >= 0) r.values[i] = f.coerce(q.value(c));
    }
    return true;
}

int Aplicador::aplica(int maxErrors) {
    if (!connection_) throw DatabaseError(QStringLiteral("%1: nenhuma conexão definida.").arg(registro_.nome()));
    const QString table = registro_.tabela();
    if (table.isEmpty()) throw DatabaseError(QStringLiteral("%1: tabela de atualização não definida.").arg(registro_.nome()));
    const QStringList keys = registro_.chaves();
    if (keys.isEmpty()) throw DatabaseError(QStringLiteral("%1: nenhum campo chave para atualizar a tabela %2.").arg(registro_.nome(), table));

    using Change = RegistroAlteracoes::Alteracao;
    std::vector<Change> changes = registro_.pendentes();
    // Deletions first, then changes, then new rows, each in the order they were made.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        auto rank = [](UpdateKind k) { return k == UpdateKind::Delete ? 0 : k == UpdateKind::Modify ? 1 : 2; };
        if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
        return a.linha->seq < b.linha->seq;
    });

    ApplyContext ctx;
    ctx.table = table;
    ctx.td = SchemaRegistry::instance().find(table);
    ctx.keys = keys;
    int errors = 0;
    QString firstError;
    std::vector<Row*> applied;
    std::vector<Row*> cancelled;
    std::vector<Row*> refreshed;
    bool stop = false;
    connection_->begin();
    try {
        for (const Change& c : changes) {
            if (stop) break;
            for (int attempt = 0; attempt < 3; ++attempt) {
                ctx.conflict = false;
                ctx.current.clear();
                connection_->begin(); // savepoint: a failed row leaves the others intact
                try {
                    applyRow(*c.linha, c.kind, ctx);
                    connection_->commit();
                    applied.push_back(c.linha);
                    break;
                } catch (const ConnectionLost&) {
                    connection_->rollback();
                    throw;   // the whole apply is gone with the session
                } catch (const DatabaseError& e) {
                    connection_->rollback();
                    // Any other failure of a change or deletion (a deadlock, a
                    // lock wait) also shows the row as the database holds it now.
                    if (!ctx.conflict && c.kind != UpdateKind::Insert) {
                        try {
                            readCurrent(*c.linha, ctx, &ctx.current);
                        } catch (const ConnectionLost&) {
                            throw;
                        } catch (const DatabaseError&) {
                            ctx.current.clear();
                        }
                    }
                    ++errors;
                    if (firstError.isEmpty()) firstError = e.message();
                    if (!registro_.reconciliaFalhas()) {
                        if (maxErrors >= 0 && errors > maxErrors) throw;
                        break;
                    }
                    UpdateError ue{c.kind, e.message(), rowMap(*c.linha, false), rowMap(*c.linha, true), ctx.current};
                    const ReconcileAction a = registro_.reconcilia(ue);
                    if (a == ReconcileAction::Correct || a == ReconcileAction::Merge) {
                        --errors; // tried again with the record as it is now
                        // After someone else's change, onto the row as the database holds it.
                        if (ctx.conflict && !ctx.current.isEmpty()) rebaseRow(*c.linha, ctx.current);
                        if (attempt < 2) continue;
                        ++errors;
                        break;
                    }
                    if (a == ReconcileAction::Cancel) cancelled.push_back(c.linha);
                    else if (a == ReconcileAction::Refresh) refreshed.push_back(c.linha);
                    else if (a == ReconcileAction::Abort) stop = true;
                    else if (a == ReconcileAction::Skip && maxErrors >= 0 && errors > maxErrors) stop = true;
                    break;
                }
            }
        }
        connection_->commit();
    } catch (...) {
        connection_->rollback();
        throw;
    }

    // What was applied, then the records whose changes the user chose to
    // cancel or re-read (a new record, or one the database no longer has,
    // leaves the dataset).
    registro_.aplicadas(applied);
    for (Row* r : cancelled) registro_.cancelada(*r);
    for (Row* r : refreshed) registro_.relida(*r, r->status != Row::Inserted && reReadRow(*r, table, keys));
    primeiroErro_ = firstError;
    return errors;
}

} // namespace talvane::data
