/*
 * Sums a face's kerned glyph advances over one sample string, compares the total with the width
 * the full text layout gives, and keeps the verdict per face in a mutex-guarded table.
 */
#include "core/report/kerning.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <cmath>

namespace talvane::report {

bool kerningDaFonteConfere(const QFont& fonte) {
    const QRawFont raw = QRawFont::fromFont(fonte);
    if (!raw.isValid() || raw.pixelSize() <= 0) return true;
    // Size is left out of the key, so the first size probed decides for the whole face; the
    // tolerance below scales with pixel size.
    const QString chave = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                          QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
    static QMutex trava;
    static QHash<QString, bool> conferidas;
    {
        // Held only for the lookup: two threads may both measure a new face, and the later insert
        // just replaces the earlier.
        QMutexLocker l(&trava);
        const auto it = conferidas.constFind(chave);
        if (it != conferidas.cend()) return *it;
    }
    static const QString amostra = QStringLiteral("AVATAR To Yo P. LT Wa Tw Ty Av F, r. y. Vo");
    bool confere = true;
    const QList<quint32> glifos = raw.glyphIndexesForString(amostra);
    // Glyph 0 means the face lacks a character; the comparison is then skipped and true is cached.
    if (!glifos.isEmpty() && !glifos.contains(0u)) {
        // At a pixel size of 200, the two widths may differ by at most 1 pixel.
        double direto = 0;
        for (const QPointF& a : raw.advancesForGlyphIndexes(glifos, QRawFont::KernedAdvances)) direto += a.x();
        const double layout = QFontMetricsF(fonte).horizontalAdvance(amostra);
        // Rounding aside, a kerning pair left out or changed moves a text by
        // a few hundredths of the em.
        confere = std::abs(direto - layout) <= raw.pixelSize() * 0.005;
    }
    QMutexLocker l(&trava);
    conferidas.insert(chave, confere);
    return confere;
}

} // namespace talvane::report
