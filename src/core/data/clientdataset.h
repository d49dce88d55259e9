#pragma once
// The client dataset: a query's rows cached in memory, browsed, filtered,
// sorted and edited, with every change kept until it is applied to the
// database table by key. One object reads, caches and writes back: there is
// no separate query or provider object.

#include "core/data/evento.h"
#include "core/data/field.h"
#include "core/data/registroalteracoes.h"
#include "core/data/sqlquery.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace talvane::data {

class SqlConnection;
class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

struct IndexDefinition {
    QString name;
    QStringList fields;
    QStringList descFields;           // fields sorted descending
    bool caseInsensitive = false;
    bool descending = false;          // every field descending
};

class ClientDataSet : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(ClientDataSet&)>;
    using Reconcile = std::function<ReconcileAction(ClientDataSet&, const UpdateError&)>;
    using RowPredicate = std::function<bool(ClientDataSet&)>;

    explicit ClientDataSet(QObject* parent = nullptr, const QString& name = QString());
    ~ClientDataSet() override;

    // ---- source: the query and how changes go back -----------------------
    void setConnection(SqlConnection* c) { connection_ = c; }
    SqlConnection* connection() const { return connection_; }
    void setCommandText(const QString& sql);
    const QString& commandText() const { return sql_; }
    ParamList& params() { return params_; }
    void setParam(const QString& name, const QVariant& v) { params_.set(name, v); }
    QVariant param(const QString& name) const { return params_.value(name); }
    // Table the changes are applied to; empty: inferred from the key field's origin.
    void setUpdateTable(const QString& t) { updateTable_ = t; }
    QString updateTable() const;
    // Key fields ("A;B"); empty: the update table's primary key.
    void setKeyFields(const QString& k) { keyFields_ = k; }
    QStringList keyFieldNames() const;
    void setReadOnly(bool r) { readOnly_ = r || readOnlyLocked_; }
    bool readOnly() const { return readOnly_ || (consultaLocked() && !inMemoryOnly()); }
    // Read-only for good: a later setReadOnly(false) leaves the dataset read-only.
    void lockReadOnly() { readOnlyLocked_ = readOnly_ = true; }
    // Read-only for a user who may only consult: a change is refused with
    // "Nível de acesso insuficiente.", and a later setReadOnly(false) does
    // not lift it. A dataset kept only in memory (a list of what to print or
    // filter) stays writable: its changes never reach a table. With `dono`
    // the lock lasts while that object lives (a window that may only consult
    // locks a dataset of a module it shares with other windows); without
    // one, for good.
    void lockForConsultation(QObject* dono = nullptr);
    bool consultaLocked() const;
    bool readOnlyLocked() const { return readOnlyLocked_ || consultaLocked(); }
    // No query and no update table: its rows are built in memory and its
    // changes are never applied to a table.
    bool inMemoryOnly() const { return sql_.isEmpty() && updateTable_.isEmpty(); }

    // ---- in-memory definition (datasets without a query) -------------------
    Field* addField(const QString& name, FieldType type, int size = 0); // before open
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0);
    Field* addLookupField(const QString& name, FieldType type, const QString& keyFields,
                          ClientDataSet* lookup, const QString& lookupKeyFields,
                          const QString& lookupResultField, int size = 0);
    void createDataSet();             // opens an empty dataset with the defined fields

    // ---- open / close -----------------------------------------------------
    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    void refresh();                   // re-reads the rows, keeping the current record by key
    DataSetState state() const { return state_; }
    bool isEditing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }

    // ---- fields -----------------------------------------------------------
    int fieldCount() const { return int(fields_.size()); }
    Field* field(int i) const { return fields_[size_t(i)].get(); }
    Field* findField(const QString& name) const;           // case-insensitive, nullptr when absent
    Field& fieldByName(const QString& name) const;         // throws DatabaseError when absent
    Field& operator[](const QString& name) const { return fieldByName(name); }
    QVariant fieldValue(const QString& name) const { return fieldByName(name).value(); }

    // ---- navigation over the visible rows (after filter and sort) -----------
    int recordCount() const { return int(view_.size()); }
    int recNo() const { return cur_ + 1; }              // 1-based; 0 when empty
    void setRecNo(int n);
    bool isEmpty() const { return view_.empty(); }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int n);
    bool locate(const QString& keyFields, const QVariantList& values, int options = 0);
    bool locate(const QString& keyField, const QVariant& value, int options = 0) {
        return locate(keyField, QVariantList{value}, options);
    }
    QVariant lookup(const QString& keyFields, const QVariantList& values, const QString& resultField);

    // Bookmarks survive sorting and filtering (a row keeps its identity).
    quint64 bookmark() const;
    bool gotoBookmark(quint64 b);

    // ---- editing ------------------------------------------------------------
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();                    // deletes the current row
    void checkBrowseMode();           // posts a pending edit or insert
    int changeCount() const;          // rows with changes not yet applied
    // Applies pending changes to the update table in one transaction. With
    // maxErrors -1 every record is tried; failures go to the reconcile callback
    // (or, without one, raise after the successes are kept). Returns the number
    // of records that failed: a caller that does not end its operation on a
    // failure says what it does with them.
    [[nodiscard]] int applyUpdates(int maxErrors = -1);
    // applyUpdates for an operation that cannot go on without its rows
    // written: records the reconcile step left unwritten (the user has seen
    // why in its dialog) end the operation quietly with data::Abort.
    void applyUpdatesOrAbort(int maxErrors = -1);
    void cancelUpdates();             // drops every pending change

    // The rows and their pending changes as they stand (in browse), for
    // applies that run inside the caller's transaction: when that transaction
    // is rolled back, restoreChanges puts the rows back as they were, the
    // changes pending again and nothing shown as applied (no generated key),
    // except the changes the user undid in the reconcile step meanwhile,
    // which stay undone (the rows as read, a new row gone).
    class ChangeSnapshot;
    std::shared_ptr<const ChangeSnapshot> snapshotChanges() const;
    void restoreChanges(const ChangeSnapshot& snapshot);
    void mergeChangeLog();            // treats pending changes as applied

    // ---- filter and sort ----------------------------------------------------
    void setFilter(const QString& expression);   // "Campo=valor", like, and/or, is null...
    const QString& filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    void setFilterCaseInsensitive(bool on);
    void setFilterPredicate(RowPredicate p);     // a per-row filter in code
    void addIndex(const IndexDefinition& def);
    IndexDefinition* findIndex(const QString& name);
    void setIndexName(const QString& name);      // empty: natural order
    const QString& indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fields); // "A;B" ascending
    const QString& indexFieldNames() const { return indexFieldNames_; }

    // ---- controls -----------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // ---- events -------------------------------------------------------------
    // `ds->afterPost.liga(this, h)` ties h after the handlers already tied,
    // so a data module's rule and a window's reaction both run, and drops it
    // when its receiver (this) goes (evento.h).
    using Event = Evento<ClientDataSet&>;
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord, onCalcFields;
    // One handler only: a second one tied while one is tied throws
    // EventoJaTratado (its answer decides the record's fate).
    EventoUnico<ReconcileAction(ClientDataSet&, const UpdateError&)> onReconcileError{"onReconcileError"};
    // Drops every handler (a window going away must not be reached by its dataset;
    // pendingRefusal's checks stay, they belong to the bound controls).
    void clearEventHandlers();

    // ---- typed text a bound control refused -------------------------------
    // What a clerk typed into a control bound to the dataset and the field
    // refused (a date that is no date, a number with a letter) stays in the
    // control for correction, and the record it belongs to is not posted past
    // it, whatever asks for the post: a command, a page changing, a timer, a
    // detail that posts this record first. The binding layer ties a check here
    // per control (the data layer knows no widget); post() runs them before
    // anything else, beforePost included. A check that finds its text still
    // refused tells the refusal again, gives the keys back to the control and
    // throws data::Abort: the record stays in edit with what was typed.
    Event pendingRefusal;
    // Runs those checks now, while the record is being edited (post() does):
    // for a save that reads the record's values to check them before it
    // posts, so a value refused is not reported as missing.
    void checkPendingRefusal();

    // ---- for the grid model and bindings -----------------------------------
    QVariant valueAt(int visibleRow, int fieldIndex) const;
    QString displayTextAt(int visibleRow, int fieldIndex) const;
    QVariantMap currentValues() const;   // every field of the current record

Q_SIGNALS:
    void stateChanged();
    void scrolled();                     // the current record changed
    void recordChanged();                // values of the current record changed
    void dataReset();                    // rows added, removed, filtered or sorted

private:
    friend class Field;
    using Row = LinhaCache;
    // The change log handed to the applier (Aplicador, aplicador.h).
    class Alteracoes;

    QVariant readValue(const Field& f) const;
    QVariant originalValue(const Field& f) const;
    void writeValue(Field& f, const QVariant& v);
    QVariant rowValue(const Row& r, int fieldIndex) const;
    QVariant lookupValue(const Field& f, const Row& r) const;
    void buildFieldsFrom(const std::vector<ResultColumn>& cols);
    int extraFieldCount() const;
    void loadRows(SqlQuery& q);
    void startInsert(bool atEnd);
    void computeCalcFields(Row& r);
    void rebuildView(Row* keep);
    bool rowVisible(Row& r);
    Row* currentRow() const;
    void setCurrent(int index, bool fireEvents = true);
    void fire(const Event& e);
    void notify(void (ClientDataSet::*signal)());
    void checkActive() const;
    void checkWritable() const;
    QString resolveUpdateTable() const;
    void recusaTextoLongo() const;

    QString name_;
    SqlConnection* connection_ = nullptr;
    QString sql_;
    ParamList params_;
    QString updateTable_;
    QString keyFields_;
    bool readOnly_ = false;
    bool readOnlyLocked_ = false;
    bool consultaLocked_ = false;
    std::vector<QPointer<QObject>> donosConsulta_; // the windows whose lock lasts while they live

    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> definedFields_; // in-memory / calculated / lookup definitions
    std::vector<std::unique_ptr<Row>> rows_;            // live rows in natural order
    std::vector<std::unique_ptr<Row>> deleted_;         // deleted rows awaiting apply
    // Rows whose change the user undid in the reconcile step since the last
    // snapshot: restoring the snapshot leaves them undone.
    mutable std::vector<quint64> desfeitas_;
    std::vector<Row*> view_;                            // visible rows after filter and sort
    int cur_ = -1;
    bool bof_ = true, eof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<QVariant> buffer_;                      // edit buffer of the current record
    Row* editingRow_ = nullptr;
    Row* calcRow_ = nullptr;                            // row being calculated
    quint64 nextRowId_ = 1;
    quint64 changeSeq_ = 0;

    QString filterText_;
    bool filtered_ = false;
    bool filterCaseInsensitive_ = false;
    std::unique_ptr<FilterExpression> filterExpr_;
    RowPredicate filterPredicate_;
    Row* filterRow_ = nullptr;                          // row the predicate is asked about

    std::vector<IndexDefinition> indexes_;
    QString indexName_;
    QString indexFieldNames_;

    int disabled_ = 0;
    bool pendingReset_ = false;
};

} // namespace talvane::data
