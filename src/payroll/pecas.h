#pragma once
// Small pieces the folder's windows, data modules and printouts share: the
// captions of the information boxes, and how an optional amount or key is
// read from a box, shown, or written.

#include "core/ui/messages.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QLineEdit;

namespace talvane::payroll {

inline const QString kAtencao = QStringLiteral("Atenção");
inline const QString kAviso = QStringLiteral("Aviso");
// "Atenção" with the text, as an information box.
using ui::atencao;

// An amount that may be empty: 0 when null.
inline double numeroOuZero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// An amount that may be empty, as a Double (a null of the type when null).
inline QVariant nuloDouble(const QVariant& v) {
    return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v.toDouble());
}
// A key that may be missing: null (of Int) unless positive.
inline QVariant idOuNulo(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int)); }
// The last day of the month of `d`.
inline QDate fimDoMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// An amount as its box shows it: empty when null.
QString decimalOuVazio(const QVariant& v);
// The amount typed in a box: null when the box is empty or holds no number.
QVariant valorDaCaixa(const QLineEdit* e);

} // namespace talvane::payroll
