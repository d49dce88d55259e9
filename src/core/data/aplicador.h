#pragma once
// Applies a client dataset's pending changes to its update table, in one
// transaction with a savepoint per record, and reconciles the records that
// fail: the row as the database holds it now is read for the reconcile
// handler, a merge or correction is tried again on top of it, and the
// records cancelled or re-read are put back in the dataset's rows. It knows
// the dataset only through the change log it is handed (registroalteracoes.h).
// Internal to core/data: callers use ClientDataSet::applyUpdates.

#include "core/data/registroalteracoes.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace talvane::data {

class Field;
class TableDef;

class Aplicador {
public:
    explicit Aplicador(RegistroAlteracoes& registro);

    // Writes the changes and merges the outcome into the dataset's rows (the
    // view is the caller's to rebuild). Returns the number of records that
    // failed; without a reconcile handler, more failures than maxErrors
    // (when not -1) throw at once, rolling everything back.
    int aplica(int maxErrors);
    // The server's message of the first record that failed.
    const QString& primeiroErro() const { return primeiroErro_; }

private:
    using Row = LinhaCache;
    struct ApplyContext;

    void applyRow(Row& r, UpdateKind kind, ApplyContext& ctx);
    QString keyCondition(const Row& r, const QStringList& keys, QVariantMap* params) const;
    bool readCurrent(const Row& r, const ApplyContext& ctx, QVariantMap* out) const;
    void rebaseRow(Row& r, const QVariantMap& current);
    QVariantMap rowMap(const Row& r, bool original) const;
    bool reReadRow(Row& r, const QString& table, const QStringList& keys);

    Field& fieldByName(const QString& name) const { return registro_.campo(name); }
    Field* findField(const QString& name) const { return registro_.procuraCampo(name); }
    void computeCalcFields(Row& r) { registro_.recalcula(r); }

    RegistroAlteracoes& registro_;
    const std::vector<std::unique_ptr<Field>>& fields_;
    SqlConnection* connection_;
    QString primeiroErro_;
};

} // namespace talvane::data
