#pragma once
// What writing a client dataset's changes needs of the dataset, and no more:
// where the changes go, its fields, the rows with changes and their values as
// last read, the reconcile handler, and the marks an apply leaves on the rows.
// The dataset hands one over to Aplicador (aplicador.h), which writes the
// changes without knowing the dataset itself.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace talvane::data {

class Field;
class SqlConnection;
struct LinhaCache;   // linhacache.h: a cached row, internal to core/data

enum class UpdateKind { Modify, Insert, Delete };
enum class ReconcileAction { Skip, Abort, Merge, Correct, Cancel, Refresh };

// One failed record of an apply, handed to the reconcile callback.
struct UpdateError {
    UpdateKind kind;
    QString message;                  // the server's message
    QVariantMap values;               // the record as the client holds it
    QVariantMap oldValues;            // the record as last read
    // When the record was changed or deleted by someone else since it was
    // read: the row as the database holds it now (empty when it is gone or
    // the failure was another).
    QVariantMap currentValues;
};

class RegistroAlteracoes {
public:
    struct Alteracao {
        LinhaCache* linha;
        UpdateKind kind;
    };

    // The dataset's name (for messages), its connection, the table its
    // changes go to and the names of its key fields (either may be empty).
    virtual QString nome() const = 0;
    virtual SqlConnection* conexao() const = 0;
    virtual QString tabela() const = 0;
    virtual QStringList chaves() const = 0;

    // The fields, one for each value of a row; by name, case-insensitive
    // (campo throws DatabaseError when there is none).
    virtual const std::vector<std::unique_ptr<Field>>& campos() const = 0;
    virtual Field* procuraCampo(const QString& nome) const = 0;
    virtual Field& campo(const QString& nome) const = 0;

    // Every row with a change not yet applied: the deleted ones first, then the
    // changed and new ones in the dataset's order.
    virtual std::vector<Alteracao> pendentes() = 0;
    // Works a row's calculated fields out again after its values changed.
    virtual void recalcula(LinhaCache& linha) = 0;

    // The reconcile handler: whether one is set, and its answer for a failure.
    virtual bool reconciliaFalhas() const = 0;
    virtual ReconcileAction reconcilia(const UpdateError& erro) = 0;

    // What the apply did with the rows, in this order: the rows written are
    // no longer pending (a deleted one leaves for good); a row cancelled is
    // back as last read (a deletion undone, a new row dropped); a row re-read
    // holds the values the applier read into it, or, when the database no
    // longer has it (or it was new), leaves the dataset.
    virtual void aplicadas(const std::vector<LinhaCache*>& linhas) = 0;
    virtual void cancelada(LinhaCache& linha) = 0;
    virtual void relida(LinhaCache& linha, bool existe) = 0;

protected:
    ~RegistroAlteracoes() = default;
};

} // namespace talvane::data
