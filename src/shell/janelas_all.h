#pragma once

namespace talvane {
// Registers every subsystem's commands, windows and access items in the
// registry of commands and windows, once per process.
void registerAllJanelas();
}
