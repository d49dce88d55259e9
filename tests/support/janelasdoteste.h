#pragma once
// The windows a test binary's folder and the folders below it register, in the
// process's registry, before any test database is made: the access catalogue
// of a test database is theirs, and a window opens another folder's window
// through the registry only where that folder is linked. Each folder's tests
// define it (tests/<folder>/janelas.cpp); a binary that defines none registers
// no window.

namespace talvane::test {
void registraJanelasDoTeste();
}
