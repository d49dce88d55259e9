#pragma once
// The folder's usual information boxes.

#include "core/ui/messages.h"

#include <QString>

namespace talvane::leave {

// "Atenção" with the text, as an information box.
using ui::atencao;
// "Aviso" with the text, as an information box.
inline void aviso(const QString& texto) { ui::showInfo(texto, QStringLiteral("Aviso")); }

} // namespace talvane::leave
