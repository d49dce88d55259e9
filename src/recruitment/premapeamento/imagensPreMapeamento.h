#pragma once
// The pictures of the pre-mapping questionnaire, drawn by the program: two
// per side on each of the four steps, each a simple scene of the side's theme.

#include <QImage>
#include <QString>

namespace talvane::recruitment {

inline constexpr int kLarguraImagemPreMapeamento = 220;
inline constexpr int kAlturaImagemPreMapeamento = 160;

// The picture `n` (0 or 1) of the side (`direito`: right) of step `etapa`
// (1 to 4); a null image for any other step or picture.
QImage imagemPreMapeamento(int etapa, bool direito, int n);

// What the picture shows, in words (its tool tip).
QString temaImagemPreMapeamento(int etapa, bool direito, int n);

} // namespace talvane::recruitment
