#pragma once
// Sending a laid-out report where the user chooses ("Opções"): the preview
// (maximised), a printer, or a PDF file. Shared with the other folders'
// reports (core/ui/saidarelatorio.h).

#include "core/ui/saidarelatorio.h"

namespace talvane::profiles {

using ui::enviaRelatorio;

} // namespace talvane::profiles
