/*
 * Turns a QTextDocument into RTF text and hands RTF back to the shared reader in core/utils.
 * Writing takes two passes over the blocks: the first gathers the font families into a table, the
 * second writes each paragraph with its format and one braced group per text fragment, which
 * refers to its font by table position. Both passes resolve a fragment's family through the same
 * helper, and this is what keeps the positions valid. The header is plain ASCII and text is
 * escaped, so the result holds no character above 0x7F.
 */
#include "teams/desenvolvimento/scriptRtf.h"

#include "core/utils/utils_rtf.h"

#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace talvane::teams {

namespace {

QString escapa(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 8);
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += QLatin1Char('\\');
            r += ch;
        } else if (u == '\t') {
            r += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n') {
            r += QStringLiteral("\\line ");
        } else if (u < 0x80) {
            r += ch;
        } else {
            r += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return r;
}

QString familiaDe(const QTextCharFormat& f, const QFont& padrao) {
    const QStringList fam = f.fontFamilies().toStringList();
    if (!fam.isEmpty() && !fam.first().isEmpty()) return fam.first();
    return padrao.family();
}

// A fragment without a size of its own reports 0, and a default font set in pixels reports -1; the
// last resort is 10 points.
double tamanhoDe(const QTextCharFormat& f, const QFont& padrao) {
    const double p = f.fontPointSize();
    if (p > 0) return p;
    return padrao.pointSizeF() > 0 ? padrao.pointSizeF() : 10.0;
}

} // namespace

QString documentoParaRtf(const QTextDocument& documento) {
    const QFont padrao = documento.defaultFont();
    // The font table: every family used, in order of first use.
    QStringList fontes{padrao.family()};
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QString fam = familiaDe(it.fragment().charFormat(), padrao); !fontes.contains(fam)) fontes << fam;

    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (int i = 0; i < fontes.size(); ++i) r += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escapa(fontes[i]));
    r += QStringLiteral("}\n");
    bool primeiro = true;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        // \par separates paragraphs instead of ending them, so the last block does not leave an
        // extra empty paragraph behind.
        if (!primeiro) r += QStringLiteral("\\par\n");
        primeiro = false;
        const QTextBlockFormat bf = b.blockFormat();
        // \pard clears what the previous paragraph set, which is why zero indents can be left out
        // below.
        r += QStringLiteral("\\pard");
        if (b.textList()) r += QStringLiteral("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}");
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) r += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight) r += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify) r += QStringLiteral("\\qj");
        else r += QStringLiteral("\\ql");
        auto twips = [](double px) { return int(std::lround(px * utils::kTwipsPorPixel)); };
        if (bf.textIndent() != 0) r += QStringLiteral("\\fi%1").arg(twips(bf.textIndent()));
        if (bf.leftMargin() != 0) r += QStringLiteral("\\li%1").arg(twips(bf.leftMargin()));
        if (bf.rightMargin() != 0) r += QStringLiteral("\\ri%1").arg(twips(bf.rightMargin()));
        r += QLatin1Char(' ');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat cf = fr.charFormat();
            // \fs counts half-points: 10.5 points is written as \fs21.
            r += QStringLiteral("{\\f%1\\fs%2").arg(fontes.indexOf(familiaDe(cf, padrao)))
                     .arg(int(std::lround(tamanhoDe(cf, padrao) * 2)));
            if (cf.fontWeight() >= QFont::Bold) r += QStringLiteral("\\b");
            if (cf.fontItalic()) r += QStringLiteral("\\i");
            if (cf.fontUnderline()) r += QStringLiteral("\\ul");
            // The space ends the last control word. Without it a text starting with "5" after
            // \fs20 would be read as \fs205.
            r += QLatin1Char(' ') + escapa(fr.text()) + QLatin1Char('}');
        }
    }
    r += QStringLiteral("\n}");
    return r;
}

void rtfParaDocumento(QTextDocument& documento, const QString& rtf) {
    utils::leRtf(documento, rtf, {.fontes = true, .recuosEMarcadores = true});
}

} // namespace talvane::teams
