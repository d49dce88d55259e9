#pragma once
// "Avaliação de Promoção": the sheet an evaluator fills in by hand to judge a
// promotion to a career-plan level: the position and the level, blanks for
// the employee's current position and level, the employee, the date and the
// evaluator, then one tick-box line per experience the level requires.

#include "core/report/document.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace talvane::profiles {

// Lays the sheet out; an empty logo prints the header rule only.
report::Document relatorioPromocao(const QString& Cargo, const QString& Plano, const QStringList& experiencias,
                                   const QImage& logo);

} // namespace talvane::profiles
