#pragma once
// Small pieces the folder's windows and printouts share.

#include <QString>

namespace talvane::teams {

// A UTF-8 literal as a QString.
inline QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace talvane::teams
