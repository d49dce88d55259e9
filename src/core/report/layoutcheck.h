#pragma once
// What is wrong on a laid-out page as a reader sees it: a text cut by the box
// it was given (unless the layout cuts it on purpose), a text whose ink runs
// off the paper's printable area, and a text whose ink overlaps another text
// or a rule of the same page. Texts are measured as the outputs draw them;
// tests call this on every report with long values.

#include "document.h"

#include <QString>
#include <vector>

namespace talvane::report {

struct LayoutFault {
    enum class Kind { Clipped, OffPage, Overlap };
    Kind kind = Kind::Clipped;
    int page = 0;          // 1-based
    QString text;
    QString other;         // Overlap: the other text, or "(rule)"
    QString describe() const;
};

// The printable area: the paper less this margin on each side (cm), what
// printers leave unprinted.
constexpr double kPrintableMargin = 0.3;

std::vector<LayoutFault> layoutFaults(const Document& doc);

} // namespace talvane::report
