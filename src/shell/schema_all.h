#pragma once

namespace talvane {
// Defines every table of every subsystem in the schema registry, once per
// process. The access catalogue it seeds is of the windows registered before
// it (the programs call registerAllJanelas first).
void registerAllSchema();
}
