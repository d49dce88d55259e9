#pragma once
// The project's source and build folders, for tests that run its scripts,
// servers or programs: the build folder is the first one above the test
// binary with a CMakeCache.txt, the source folder is read from that cache
// (TALVANE_BINARY_DIR and TALVANE_SOURCE_DIR in the environment override
// them). Kept off the compile line, so that a build in another folder
// compiles the tests to the same objects and the compiler cache serves them.

#include <QString>

namespace talvane::test {

QString pastaFontes();
QString pastaBuild();

} // namespace talvane::test
