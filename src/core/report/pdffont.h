#pragma once
// Font programs for embedding in a PDF, built from the tables of an
// sfnt (TrueType / OpenType) font as QRawFont::fontTable() returns them.

#include <QByteArray>
#include <functional>
#include <vector>

namespace talvane::report::pdf {

// Returns the bytes of one table of the font, empty when the font has none;
// the tag is four characters ("glyf", "cvt ").
using TableReader = std::function<QByteArray(const char* tag)>;

// A TrueType font file with the same glyph ids as the original, holding the
// outlines of the glyphs marked in `used` (and the glyphs composite glyphs
// are made of); every other glyph is empty, and the font ends after the last
// glyph kept. Empty when the font has no TrueType outlines (no glyf/loca) or
// its tables are damaged.
QByteArray subsetTrueType(const TableReader& table, const std::vector<bool>& used);

// The whole font rebuilt as an OpenType file from the tables a PDF viewer
// reads (for fonts with CFF outlines, which are embedded whole).
QByteArray wholeOpenType(const TableReader& table);

// The PostScript name from the font's name table (empty when it has none).
QByteArray postScriptName(const QByteArray& nameTable);

} // namespace talvane::report::pdf
