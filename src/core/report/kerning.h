#pragma once
// Whether texts may be placed from a font's own glyph advances and its
// kerning table (the fast way the preview and the PDF writer take) and still
// land where the layout measured them: the layout shapes texts and kerns from
// the font's positioning table where it has one, which some fonts fill
// differently from their old kerning table, or alone.

class QFont;

namespace talvane::report {

// True when the font's kerned glyph advances agree with the layout's widths on
// pairs that kern in most Latin faces; probed once per face and cached. The
// font carries the resolution of the device it is measured on.
bool kerningDaFonteConfere(const QFont& fonte);

} // namespace talvane::report
