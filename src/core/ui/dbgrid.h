#pragma once
// Data grids over a client dataset: a table model that reads the dataset's
// visible rows on demand, and a table view bound to a data source whose
// selection and current record follow each other.
//
// The model keeps no copy of the rows: rowCount() is the dataset's record
// count and data() asks the dataset for one cell at a time, so a dataset of a
// hundred thousand rows costs nothing until rows are painted. Changes of the
// dataset reach the view as row insertions/removals at the end plus one
// dataChanged over the whole range, never as a model reset, so column widths,
// hidden columns and the order the user gave the columns survive every post,
// filter and sort.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>

class QPainter;
class QRect;

namespace talvane::ui {

// One column of a grid.
struct GridColumn {
    QString fieldName;
    QString title;        // empty: the field's display label, or its name
    int width = 0;        // pixels; 0: derived from the field's display width
    bool visible = true;
    // Texts the cell is chosen from (a drop-down in the cell); empty: typed.
    QStringList pickList = {};
    bool operator==(const GridColumn&) const = default;
};

// How a window marks a cell beyond the grid's own look (a colour telling the
// row's state, a picture of the value), chosen from the cell's values. The
// grid's own delegate applies it, so the cell keeps its editor, its date mask
// and the checks of what is typed into it: a window gives its grid a style
// (DBGrid::setCellStyle), never a delegate of its own.
struct CellStyle {
    QColor background = {}; // invalid: the grid's own
    QColor text = {};       // invalid: the grid's own (white on a dark background)
    bool bold = false;
    bool hideText = false;      // the text, icon and tick box are not drawn: the cell tells by its colour or picture
    bool hideSelection = false; // the background stays when the cell is selected
    // Drawn over the cell's background (a picture of the value: stars); empty: nothing.
    std::function<void(QPainter*, const QRect&)> draw = {};
};

class DataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The field's raw value (QVariant of the field's type), for any column.
    static constexpr int FieldValueRole = Qt::UserRole + 1;
    // The shade of rows with an even record number (red, green and blue 233).
    static QColor evenRowColor() { return QColor(233, 233, 233); }

    explicit DataSetTableModel(QObject* parent = nullptr);
    explicit DataSetTableModel(data::ClientDataSet* dataSet, QObject* parent = nullptr);

    data::ClientDataSet* dataSet() const { return ds_.data(); }
    void setDataSet(data::ClientDataSet* ds);

    // Columns. Without columns of its own the model shows one column per
    // visible field, in the dataset's field order, following the dataset's
    // fields whenever they change.
    const QList<GridColumn>& columns() const { return columns_; }
    void setColumns(const QList<GridColumn>& columns);
    void resetColumns();                       // back to one column per visible field
    bool hasCustomColumns() const { return custom_; }
    // Re-reads the fields' visibility and labels for default columns (after a
    // window changed them on an open dataset).
    void refreshColumns();
    // Keeps a width the user gave a column, without resetting anything.
    void recordColumnWidth(int column, int width);

    data::Field* fieldAt(int column) const;    // nullptr when the dataset lacks the field
    int columnOfField(const QString& fieldName) const;  // -1 when no column shows it
    QString titleAt(int column) const;

    // In-cell editing (off by default). Writes go through the field with the
    // field's validation; errors are shown with showError.
    void setEditable(bool on);
    bool editable() const { return editable_; }
    // Which rows may be edited (every row while unset): the cells of a row it
    // refuses are read-only, as a read-only field's are, so no editor opens on
    // them and their tick boxes do not toggle. `row` is the model's row, the
    // dataset's visible row (ClientDataSet::valueAt reads it). For a rule the
    // dataset enforces quietly (a beforeEdit that aborts on some records).
    void setRowEditable(std::function<bool(int row)> rule) { rowEditable_ = std::move(rule); }
    // Whether a write may put a browsing dataset in edit (the data source's autoEdit).
    void setAutoEdit(bool on) { autoEdit_ = on; }
    bool autoEdit() const { return autoEdit_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The titles of the columns of these fields (any case) are drawn in bold.
    void setBoldTitleFields(const QStringList& fields);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The row of the dataset's current record; -1 when there is none.
    int currentRow() const;

Q_SIGNALS:
    // The dataset's current record changed or its rows changed; `row` is currentRow().
    void currentRowChanged(int row);

private:
    void connectDataSet();
    void onDataReset();
    void onStateChanged();
    void onRecordChanged();
    bool syncStructure();            // columns and row count; true when the model was reset
    void syncRowCount();
    QList<GridColumn> defaultColumns() const;
    QStringList fieldSignature() const;
    void resolveFields();
    bool fieldEditable(const data::Field* f) const;

    QPointer<data::ClientDataSet> ds_;
    QList<QMetaObject::Connection> conns_;
    QList<GridColumn> columns_;
    std::vector<int> fieldIndex_;    // per column: the field's index in the dataset, -1 when absent
    QStringList fieldSig_;
    int rows_ = 0;
    bool custom_ = false;
    bool editable_ = false;
    bool autoEdit_ = true;
    std::function<bool(int)> rowEditable_;
    QStringList boldTitles_;
};

// Sorts a client dataset by a data field the way a grid title click does: the
// first time an ascending index named after the field is added and made
// current; afterwards the index toggles between descending and ascending.
// Calculated and lookup fields are not sorted (returns false). The rows are
// re-sorted in memory: pending changes, the filter and the current record are kept.
bool sortDataSetByField(data::ClientDataSet& ds, const QString& fieldName);

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_.data(); }
    data::ClientDataSet* dataSet() const;      // the data source's dataset while enabled
    DataSetTableModel* dataModel() const { return model_; }

    // Columns in the order shown, with their current widths.
    QList<GridColumn> columns() const;
    void setColumns(const QList<GridColumn>& columns);
    void resetColumns();
    void refreshColumns();
    int columnOfField(const QString& fieldName) const { return model_->columnOfField(fieldName); }
    data::Field* fieldAt(int column) const { return model_->fieldAt(column); }

    // The column layout (field, title, width, visibility and order) as bytes
    // to keep in a file; restoreLayout gives false and changes nothing when
    // the bytes are not a layout. Columns of fields the dataset no longer has
    // are dropped on restore.
    QByteArray saveLayout() const;
    bool restoreLayout(const QByteArray& layout);


    // Whole-row selection (default on). In-cell editing needs it off.
    bool rowSelect() const { return rowSelect_; }
    void setRowSelect(bool on);
    // A read-only grid neither edits cells nor deletes rows (default off).
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    // The Delete key asks "Excluir registro?" first (default on).
    bool confirmDelete() const { return confirmDelete_; }
    void setConfirmDelete(bool on) { confirmDelete_ = on; }
    // The Delete key deletes the current record (default on).
    bool deleteKeyEnabled() const { return deleteKeyEnabled_; }
    void setDeleteKeyEnabled(bool on) { deleteKeyEnabled_ = on; }
    // A title click sorts the dataset by the column's field (default on);
    // titleClicked is emitted either way.
    bool sortOnTitleClick() const { return sortOnTitleClick_; }
    void setSortOnTitleClick(bool on) { sortOnTitleClick_ = on; }

    // The style of each cell, chosen by `style` from the cell (an empty
    // function: the grid's own look for every cell). Replaces an earlier one.
    void setCellStyle(std::function<CellStyle(const QModelIndex&)> style);
    // The style `index` is painted with (all empty when the grid has none).
    CellStyle cellStyle(const QModelIndex& index) const;

    // A cell editor is open.
    bool isEditingCell() const { return state() == QAbstractItemView::EditingState; }

    // The Delete key's work: the confirmation (when on), then the dataset's
    // remove(). Errors are shown; an aborted deletion is silent. True when deleted.
    bool deleteCurrentRecord();
    // The title click's sorting (sortDataSetByField on the column's field),
    // with the hourglass; errors are swallowed.
    void sortByTitle(int column);

Q_SIGNALS:
    void titleClicked(int column, const QString& fieldName);
    void recordDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void onSourceChanged();
    void onTitleClicked(int logical);
    void syncToDataSet();
    void applyColumnGeometry();
    void updateEditing();
    int derivedWidth(int column) const;

    DataSetTableModel* model_;
    QPointer<data::DataSource> source_;
    QList<QMetaObject::Connection> sourceConns_;
    bool rowSelect_ = true;
    bool readOnly_ = false;
    bool confirmDelete_ = true;
    bool deleteKeyEnabled_ = true;
    bool sortOnTitleClick_ = true;
    bool syncing_ = false;
    bool applyingGeometry_ = false;
    std::function<CellStyle(const QModelIndex&)> cellStyle_;
};

} // namespace talvane::ui
