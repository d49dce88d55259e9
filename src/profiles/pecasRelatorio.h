#pragma once
// Small pieces the folder's printouts share.

#include <QString>

namespace talvane::report {
class ReportWriter;
}

namespace talvane::profiles {

// An amount in reais: "R$ 1.234,50".
QString reais(double v);
// A bold label at `x` and its value `larguraRotulo` further right, on the current line.
void rotuloValor(report::ReportWriter& r, const QString& rotulo, const QString& valor, double x, double larguraRotulo);

} // namespace talvane::profiles
