#pragma once
// What is wrong on a laid-out page as a reader sees it: a text cut by the box
// it was given (unless the layout cuts it on purpose), a text whose ink runs
// off the paper's printable area, a text whose ink overlaps another text or a
// rule of the same page, and two texts of one bold font side by side on one
// line, the left one without a box (column headings, labels), less than two
// blanks of the font apart, on paper or as a screen draws the page at 100 or
// 150 dpi (hinted glyphs are wider there): they read as one phrase ("Data
// Admissão Data Rescisão"). Texts are measured as the outputs draw them;
// tests call this on every report they print.

#include "core/report/document.h"

#include <QString>
#include <vector>

namespace talvane::report {

struct LayoutFault {
    enum class Kind { Clipped, OffPage, Overlap };
    Kind kind = Kind::Clipped;
    int page = 0;          // 1-based
    QString text;
    QString other;         // Overlap: the other text, or "(rule)"
    int dpi = 0;           // Overlap: the resolution two texts of a line run together at; 0: they overlap
    QString describe() const;
};

// The printable area: the paper less this margin on each side (cm), what
// printers leave unprinted.
constexpr double kPrintableMargin = 0.3;

// The resolutions texts side by side are measured at: the paper's (the
// layout's) and a screen's at 150 and 100 dpi.
constexpr int kResolucoesDeVerificacao[] = {1200, 150, 100};

std::vector<LayoutFault> layoutFaults(const Document& doc);

} // namespace talvane::report
