#pragma once
// The captions of the folder's information boxes, and the usual "Atenção" box.

#include "core/ui/messages.h"

#include <QString>

namespace talvane::profiles {

inline const QString kAtencao = QStringLiteral("Atenção");
inline const QString kAviso = QStringLiteral("Aviso");
// "Atenção" with the text, as an information box.
using ui::atencao;

} // namespace talvane::profiles
