#pragma once
// Whether the session has its central database: a payroll window built
// without one (a test of its layout) shows itself empty.

#include "core/access/sessao.h"

namespace talvane::payroll {

inline bool temBanco(const Sessao& s) { return s.conexao != nullptr; }

} // namespace talvane::payroll
