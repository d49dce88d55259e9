#pragma once
// What a command does, as access control sees it: the "Tag" of actions and
// buttons. A window's level takes commands away by this kind (level 1 every
// kind but none; level 2 delete/import/export and other; level 3
// delete/import/export).

namespace talvane::access {

enum class Tag : int {
    Nenhuma = 0,              // not subject to the window's level
    Inclui = 1,               // creates a record
    Salva = 2,                // saves an edit
    Cancela = 3,              // cancels an edit
    ExcluiImportaExporta = 4, // deletes, imports or exports
    Outra = 5,                // other record operations
};

} // namespace talvane::access
