#pragma once
// Edit widgets bound to a field of a data source. A binding shows the field of
// the current record whenever the dataset scrolls, changes the record or its
// state, and sends what the user types to the field: the first keystroke puts a
// browsing dataset in edit when the data source's autoEdit is on. A value that
// is not valid for the field (a date like 31/02/2024, letters in a number, an
// incomplete mask) is refused with a message through showErrorNotice (a box
// that leaves the keyboard to the field the user moved to; a number, money or
// date names the field by its label) and nothing is written: a line edit keeps
// the text typed, selected, for the user to correct, until the record or its
// edit ends, and the record is not posted past it, whoever posts it (the
// binding's check on the dataset's pendingRefusal tells the refusal again,
// brings the field's page forward with the keys in it, and throws
// data::Abort; so does a text still unread when the post comes). A line
// edit stores what it shows: line breaks and tabs pasted into it become one
// space, other control characters are refused with a message and the text
// stays as it was. Widgets are read-only while the
// field, the dataset or the data source is, or while autoEdit is off and the
// dataset is only browsing.
//
// The binding object is a child of the widget and dies with it; binding a
// widget again replaces its previous binding.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace talvane::ui {

// A value as it is typed for a field: dates dd/mm/yyyy, numbers with a decimal
// comma, money with two decimals, times hh:mm; empty for null.
QString fieldEditText(const data::Field& field, const QVariant& value);
// Reads typed text for a field. Empty text (or a date/time mask left blank) is
// null. False, with a message for the user in `error`, when the text is not a
// value of the field's type.
bool parseFieldText(const data::Field& field, const QString& text, QVariant* value, QString* error);
// The message for a text that is no date ("'31/02/2024' não é uma data válida.").
QString mensagemDataInvalida(const QString& texto);

class FieldBinding : public QObject {
    Q_OBJECT
public:
    ~FieldBinding() override;

    QWidget* widget() const { return widget_; }
    data::DataSource* dataSource() const { return source_.data(); }
    const QString& fieldName() const { return fieldName_; }
    // The bound field: nullptr without a dataset, when the data source is
    // disabled, or when the dataset has no such field.
    data::Field* field() const;

    // The widget's own read-only switch, on top of the field's and the data source's.
    bool readOnly() const { return ownReadOnly_; }
    void setReadOnly(bool on);
    // Whether the widget accepts input now.
    bool acceptsInput() const;

    // Shows the field's current value again.
    void refresh();
    // The text typed is not (yet) a value of the field (an incomplete
    // telephone, say): leaving the widget will refuse it.
    virtual bool typingPending() const { return false; }
    // The widget still holds a text the field refused (kept for correction,
    // until the record or its edit ends): no command runs past it.
    virtual bool holdsRefusal() const { return false; }

protected:
    FieldBinding(QWidget* widget, data::DataSource* source, const QString& fieldName);

    // Shows the field's value; nullptr: nothing to show (closed dataset, no field).
    virtual void showValue(data::Field* field) = 0;
    virtual void setWidgetReadOnly(bool readOnly) = 0;

    // The user started changing the widget: puts the dataset in edit (autoEdit).
    // False, with the value shown again, when input is not accepted.
    bool beginUserEdit();
    // Writes the user's value to the field, starting an edit when needed. On
    // an error the message is shown and the field's value shown again.
    bool writeValue(const QVariant& value);
    // Refuses the user's input: shows the message (in a box that does not take
    // the keyboard) and the field's value again.
    void reject(const QString& message);
    // Shows a refusal in a box that does not take the keyboard, and nothing else.
    void announceRefusal(const QString& message);
    // What the window calls the field: the label of the widget (its buddy,
    // its form row, the label right before it), else the field's title.
    QString caption() const;
    bool updating() const { return updating_; }

    // Event filter that makes combo boxes and check boxes ignore the user
    // while read-only, without greying them.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool blockInput_ = false;

private:
    bool computeReadOnly(const data::Field* f) const;
    // Ties the check of the bound dataset's pendingRefusal (again when the
    // source changes dataset): the dataset is not posted past a text this
    // widget refused or holds unread.
    void vigiaGravacao();
    void barraGravacao(data::ClientDataSet& ds);
    data::Ligacao vigia_;

    QWidget* widget_;
    QPointer<data::DataSource> source_;
    QString fieldName_;
    bool ownReadOnly_ = false;
    bool updating_ = false;
};

// A text line; `mask` is a Qt input mask ("99/99/9999", "(99) 9999-9999";
// 9 a required digit, 0 an optional one; "_" marks the blanks unless the mask
// names its own). A text field's size becomes the maximum length. The text is
// stored as shown, literals included; a mask left blank stores null.
FieldBinding* bindLineEdit(QLineEdit* edit, data::DataSource* source, const QString& field,
                           const QString& mask = QString());
// A number with a decimal comma (a thousands dot is accepted), right-aligned.
FieldBinding* bindNumberEdit(QLineEdit* edit, data::DataSource* source, const QString& field);
// A Brazilian telephone: the digits typed are laid out as "(11) 3333-4444"
// (landline, 10 digits with the area code) or "(11) 98765-4321" (mobile, 11)
// and stored so; left blank it stores null, and any other count of digits is
// refused as incomplete. A stored text of another layout is shown as it is.
FieldBinding* bindPhoneEdit(QLineEdit* edit, data::DataSource* source, const QString& field);
// A date typed as dd/mm/yyyy through a mask; left blank it stores null.
FieldBinding* bindDateEdit(QLineEdit* edit, data::DataSource* source, const QString& field);
// A lookup: the items are the rows of `list` (showing `displayField`), the
// field stores the chosen row's `keyField`. The items follow the list's rows
// (its filter included); showing a value stands the list on that row, as
// choosing one does.
FieldBinding* bindLookupCombo(QComboBox* combo, data::DataSource* source, const QString& field,
                              data::ClientDataSet* list, const QString& keyField, const QString& displayField);
// Fixed items: the field stores the chosen item's text, or its index.
enum class ComboStore { Text, Index };
FieldBinding* bindItemsCombo(QComboBox* combo, data::DataSource* source, const QString& field,
                             const QStringList& items, ComboStore store = ComboStore::Text);
// A Boolean field, or any field with the values stored when checked and unchecked.
FieldBinding* bindCheckBox(QCheckBox* box, data::DataSource* source, const QString& field,
                           const QVariant& checkedValue = QVariant(), const QVariant& uncheckedValue = QVariant());
FieldBinding* bindMemo(QPlainTextEdit* edit, data::DataSource* source, const QString& field);
// A picture from a blob field holding JPEG or PNG bytes (shown only).
FieldBinding* bindPicture(QLabel* label, data::DataSource* source, const QString& field);
// The field's display text (shown only).
FieldBinding* bindLabel(QLabel* label, data::DataSource* source, const QString& field);

// Keeps `list` narrowed to the rows whose `listField` equals `field` of the
// source's current record, as the record moves and as the field changes: the
// city picker of a record follows the record's state. While the field is
// empty the list shows no row. When the user changes the field in a record
// being edited, `dependentField` (the record's city) is emptied if its value
// is not among the rows' `listKeyField` (by default the same name) left. The
// narrowing lives as long as the list.
void narrowList(data::DataSource* source, const QString& field, data::ClientDataSet* list,
                const QString& listField, const QString& dependentField = QString(),
                const QString& listKeyField = QString());

// The binding of a widget; nullptr when it has none.
FieldBinding* bindingOf(const QWidget* widget);

} // namespace talvane::ui
