#include "profiles/pecasRelatorio.h"

#include "core/format/brformat.h"
#include "core/report/reportwriter.h"

namespace talvane::profiles {

QString reais(double v) { return QStringLiteral("R$ ") + fmt::formatFloat(QStringLiteral("###,##0.00"), v); }

void rotuloValor(report::ReportWriter& r, const QString& rotulo, const QString& valor, double x, double larguraRotulo) {
    r.setBold(true);
    r.printLeft(rotulo, x);
    r.setBold(false);
    r.printLeft(valor, x + larguraRotulo);
}

} // namespace talvane::profiles
