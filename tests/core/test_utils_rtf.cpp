// The common RTF reader: text it shows or skips, and what each kind of reading keeps.

#include "core/utils/utils_rtf.h"
#include "texto.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

using talvane::utils::LeituraRtf;
using talvane::utils::leRtf;

namespace {

const LeituraRtf kRelatorio{.cores = true};
const LeituraRtf kEditor{.fontes = true, .recuosEMarcadores = true};

QString texto(const char* rtf, const LeituraRtf& leitura) {
    QTextDocument d;
    leRtf(d, u(rtf), leitura);
    return d.toPlainText();
}

} // namespace

TEST(LeituraRtf, TextShownAndSkippedByEitherReading)
{
    struct Case { const char* rtf; const char* esperado; };
    const Case cases[] = {
        // \'hh is code page 1252: 0x80..0x9F are the euro, dashes and curly quotes, not control codes.
        {"{\\rtf1\\ansi\\ansicpg1252 \\'93cita\\'e7\\'e3o\\'94 \\'80 5 \\'96 6}", "“citação” € 5 – 6"},
        {"{\\rtf1 \\ldblquote a\\rdblquote  \\lquote b\\rquote  \\emdash\\endash\\bullet}", "“a” ‘b’ —–•"},
        // Headers, footnotes and document info are not the text.
        {"{\\rtf1{\\header cabe\\'e7alho\\par}{\\footnote nota}{\\headerl esq}texto{\\info{\\author Fulano}} fim}",
         "texto fim"},
        // A \u inside a skipped group does not swallow the text after the group.
        {"{\\rtf1 a {\\*\\desconhecido \\u8226?}bcd}", "a bcd"},
        {"{\\rtf1\\uc2 \\u20320\\'3f\\'3fX \\u-3913??}", "\u4F60X \uF0B7"},
        {"{\\rtf1 linha\\\ncontinua\\par fim}", "linha\ncontinua\nfim"},
        {"  texto {\\b simples}  ", "  texto {\\b simples}  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texto(c.rtf, kRelatorio), u(c.esperado)) << c.rtf;
        EXPECT_EQ(texto(c.rtf, kEditor), u(c.esperado)) << c.rtf;
    }
}

TEST(LeituraRtf, EachReadingKeepsItsOwnProperties)
{
    const char* rtf = "{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New Roman;}{\\f1 Arial;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}"
                      "\\pard\\li600\\fi-300\\qr\\f0\\cf1 vermelho\\par"
                      "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item\\par\\pard fim}";
    QTextDocument relatorio, editor;
    leRtf(relatorio, u(rtf), kRelatorio);
    leRtf(editor, u(rtf), kEditor);

    // The report keeps the colour, and shows a bullet's own text where it has no lists.
    QTextBlock b = relatorio.begin();
    QTextCharFormat f = b.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(f.fontFamilies().toStringList().isEmpty());
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(b.blockFormat().leftMargin(), 0);
    EXPECT_EQ(b.next().text(), u("·\titem"));
    EXPECT_EQ(b.next().textList(), nullptr);

    // The editor keeps the font (its name, not the panose digits before it), the indents and the list.
    b = editor.begin();
    f = b.begin().fragment().charFormat();
    EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{u("Times New Roman")});
    EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(b.blockFormat().leftMargin(), 40);
    EXPECT_EQ(b.blockFormat().textIndent(), -20);
    EXPECT_EQ(b.next().text(), u("item"));
    EXPECT_NE(b.next().textList(), nullptr);
    EXPECT_EQ(b.next().next().textList(), nullptr);
    EXPECT_EQ(b.next().next().blockFormat().leftMargin(), 0);   // \pard ends the indents
}
