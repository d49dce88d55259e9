#pragma once

namespace talvane {
// Defines every table of every subsystem in the schema registry, once per process.
void registerAllSchema();
}
