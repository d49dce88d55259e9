#pragma once
// The captions of the folder's message boxes.

#include <QString>

namespace talvane::shell {

inline const QString kAtencao = QStringLiteral("Atenção");
inline const QString kAviso = QStringLiteral("Aviso");

} // namespace talvane::shell
