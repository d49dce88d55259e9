#include "payroll/pecas.h"

#include "core/format/brformat.h"

#include <QLineEdit>

namespace talvane::payroll {

QString decimalOuVazio(const QVariant& v) { return v.isNull() ? QString() : fmt::decimal(v.toDouble()); }

QVariant valorDaCaixa(const QLineEdit* e) {
    double v = 0;
    const QString t = e->text().trimmed();
    if (t.isEmpty() || !fmt::parseNumber(t, &v)) return QVariant();
    return v;
}

} // namespace talvane::payroll
