#pragma once
// Build constants of the client: the edition and its update numbers.

#include <QString>

namespace talvane {

// "T" talent-management edition, "CV" recruitment-only edition, "A" administrator edition.
inline const QString EdicaoSistema = QStringLiteral("T");
// The client's own update number per edition, compared with Atualizacao.Versao.
constexpr int VersaoUpdateEdicaoT = 202;
constexpr int VersaoUpdateEdicaoCV = 2;
// Which picture the splash shows: edition "T"'s when true, edition "CV"'s when false.
constexpr bool SplashEdicaoT = true;

} // namespace talvane
