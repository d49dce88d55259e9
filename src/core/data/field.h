#pragma once
// A field of a client dataset: a typed view of one column of the current record.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace talvane::data {

class ClientDataSet;

enum class FieldType { Unknown, Integer, LargeInt, Float, Currency, String, Memo, Boolean, Date, DateTime, Time, Blob };
enum class FieldKind { Data, Calculated, Lookup };

QString fieldTypeName(FieldType t);

class Field {
public:
    Field(ClientDataSet* ds, int index, QString name, FieldType type, FieldKind kind, int size)
        : ds_(ds), index_(index), name_(std::move(name)), type_(type), kind_(kind), size_(size) {}

    ClientDataSet* dataSet() const { return ds_; }
    int index() const { return index_; }
    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    FieldKind kind() const { return kind_; }
    bool isData() const { return kind_ == FieldKind::Data; }
    int size() const { return size_; }

    // Value of the current record (the edit buffer while editing).
    QVariant value() const;
    void setValue(const QVariant& v);
    bool isNull() const;
    void clear() { setValue(QVariant()); }
    QVariant oldValue() const; // value as last read from or applied to the server

    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QString asString() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QTime asTime() const;
    QByteArray asBytes() const;
    QString displayText() const;  // formatted for lists and labels

    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsString(const QString& v);
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDate(const QDate& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
    void setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
    void setAsTime(const QTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }

    // Presentation and editing properties.
    QString displayLabel;         // grid title; empty: the field name
    int displayWidth = 0;         // characters; 0: derived
    bool visible = true;
    bool readOnly = false;
    bool required = false;        // a post with this field empty is refused
    QString displayFormat;        // "R$ ###,##0.00", "dd/mm/yyyy", "hh:nn", "0.00"...
    bool inUpdate = true;         // sent to the server on apply
    bool inKey = false;           // identifies the row on update and delete

    // Origin of a data field when the driver reports it.
    QString originTable;
    QString originColumn;

    // Lookup fields: the value of `lookupResultField` in the row of
    // `lookupDataSet` whose `lookupKeyFields` equal this dataset's `keyFields`.
    QString keyFields;
    ClientDataSet* lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;

    // Converts a value to this field's type (used on reads from SQLite, where
    // dates are stored as text, and on writes from widgets).
    QVariant coerce(const QVariant& v) const;

private:
    friend class ClientDataSet;
    ClientDataSet* ds_;
    int index_;
    QString name_;
    FieldType type_;
    FieldKind kind_;
    int size_;
};

// Coerces a value to a field type; invalid input gives a null value.
QVariant coerceToFieldType(const QVariant& v, FieldType t);

// A value read from a date column (a date, a date and time, or their ISO
// text, as each engine returns them) as a date; invalid when null or not a date.
inline QDate toDate(const QVariant& v) { return coerceToFieldType(v, FieldType::Date).toDate(); }

} // namespace talvane::data
