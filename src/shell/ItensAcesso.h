#pragma once
// The access-item catalogue delivered with the database (table Item): the
// window items of the commands and the child items of their windows, as every
// subsystem declares them in the registry of commands and windows
// (core/ui/registro.h, janelas_<folder>.cpp), plus the items that windows read
// by a fixed id. The schema's seeder (schema_shell.cpp) writes the items of the
// windows registered in the process into every database: the programs register
// every window before the schema.
//
// Ids never change: databases already hold levels for them. Id ranges: 1-999
// the window items of the main-window commands (whatever subsystem owns them)
// and the fixed-id items (145, 165, 243); the child items by subsystem: people
// 1000-1999, profiles 2000-2999, teams 3000-3999, recruitment 4000-4999,
// evaluation 5000-5999, payroll 6000-6999, leave 7000-7999.

#include "core/access/itens.h"

#include <QString>
#include <vector>

namespace talvane {

// The whole catalogue (every folder's windows registered), ordered by id;
// throws std::logic_error on a repeated id.
std::vector<ItemAcesso> catalogoItensAcesso();

} // namespace talvane
