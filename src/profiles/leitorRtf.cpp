/*
 * Turns RTF text into the contents of a QTextDocument in one pass from left to right.
 * carregaRichText picks plain text or RTF; for RTF, Leitor::le sends each character to the group
 * stack, to controle for a backslash, or to caractere as text. controle cuts out one control
 * symbol or word, and palavraControle applies it to the state on top of the stack. Text gathers in
 * a pending run while its format stays the same, and descarrega writes that run, so whatever
 * inserts a block or ends the text must flush first.
 */
#include "leitorRtf.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace talvane::profiles {

namespace {

// Code page 1252 from 0x80 to 0x9F; the other bytes are Latin-1.
QChar cp1252(unsigned char b) {
    // Bytes without a character in the code page map to U+FFFD, the replacement character. Byte
    // 0x93 gives index 19, U+201C, the opening double quote.
    static const char16_t kAlto[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (b >= 0x80 && b <= 0x9F) return QChar(kAlto[b - 0x80]);
    return QChar(b);
}

// Groups whose content is not text of the document.
const QSet<QString>& destinosIgnorados() {
    // Built once, on the first call, and shared by later ones. A word in this set mutes the rest
    // of its group, nested groups included.
    static const QSet<QString> k{
        QStringLiteral("fonttbl"),    QStringLiteral("stylesheet"),  QStringLiteral("info"),
        QStringLiteral("pict"),       QStringLiteral("object"),      QStringLiteral("header"),
        QStringLiteral("headerl"),    QStringLiteral("headerr"),     QStringLiteral("headerf"),
        QStringLiteral("footer"),     QStringLiteral("footerl"),     QStringLiteral("footerr"),
        QStringLiteral("footerf"),    QStringLiteral("footnote"),    QStringLiteral("fldinst"),
        QStringLiteral("listtable"),  QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),  QStringLiteral("xmlnstbl"),    QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("filetbl"),    QStringLiteral("revtbl"),      QStringLiteral("nonshppict"),
        QStringLiteral("pgdsctbl"),   QStringLiteral("mmathPr"),     QStringLiteral("operator"),
        QStringLiteral("author"),     QStringLiteral("title"),       QStringLiteral("subject"),
    };
    return k;
}

// What a group inherits and its closing brace undoes: '{' pushes a copy of the top state and '}'
// drops it, so bold set inside a group ends with it.
struct Estado {
    QTextCharFormat formato;
    bool ignorar = false;
    bool tabelaCores = false;
    int uc = 1;   // characters that stand for a \u character
};

// Serves a single call of le(). It keeps references to both the document and the text, so both
// must outlive it.
class Leitor {
public:
    Leitor(QTextDocument& d, const QString& t) : doc_(d), texto_(t), cursor_(&d) {}

    void le() {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        // The base state stays on the stack for the whole run, so estado() always has an element
        // to return.
        pilha_.push_back(Estado{});
        const int n = int(texto_.size());
        while (i_ < n) {
            const QChar ch = texto_[i_];
            if (ch == QLatin1Char('{')) {
                pilha_.push_back(pilha_.back());
                // Text and ignored state are inherited, but not this flag: only the brace of the
                // group that holds \colortbl may close a colour.
                pilha_.back().tabelaCores = false;
                ++i_;
            } else if (ch == QLatin1Char('}')) {
                // Closes a last colour written without ';'. After a table that did end in ';' this
                // adds one invalid entry, which \cf treats like an index past the end.
                if (pilha_.back().tabelaCores) fechaCor();
                descarrega();
                // A surplus '}' must not remove the base state.
                if (pilha_.size() > 1) pilha_.pop_back();
                ++i_;
            } else if (ch == QLatin1Char('\\')) {
                controle();
            } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                // Raw line breaks only wrap the source; paragraphs come from \par.
                ++i_;
            } else {
                caractere(ch);
                ++i_;
            }
        }
        descarrega();
    }

private:
    Estado& estado() { return pilha_.back(); }

    void caractere(QChar ch) {
        Estado& e = estado();
        if (e.tabelaCores) {
            if (ch == QLatin1Char(';')) fechaCor();
            return;
        }
        if (e.ignorar) return;
        if (pularCaracteres_ > 0) {
            --pularCaracteres_;
            return;
        }
        // The format is compared only when a character arrives, so switching bold on and off with
        // no text between makes no empty run.
        if (!pendente_.isEmpty() && formatoPendente_ != e.formato) descarrega();
        if (pendente_.isEmpty()) formatoPendente_ = e.formato;
        pendente_ += ch;
    }

    void descarrega() {
        if (pendente_.isEmpty()) return;
        cursor_.insertText(pendente_, formatoPendente_);
        pendente_.clear();
    }

    void paragrafo() {
        if (estado().ignorar || estado().tabelaCores) return;
        descarrega();
        // The new paragraph takes over the current block format, so alignment lasts until \pard or
        // another alignment word.
        cursor_.insertBlock(cursor_.blockFormat(), estado().formato);
    }

    // Sets the whole current paragraph, even when the word comes after some of its text.
    void alinha(Qt::Alignment a) {
        if (estado().ignorar) return;
        descarrega();
        QTextBlockFormat b = cursor_.blockFormat();
        b.setAlignment(a);
        cursor_.setBlockFormat(b);
    }

    void fechaCor() {
        // The position in the list is the number \cf uses. An entry with no component, such as the
        // usual empty first one, becomes an invalid colour, meaning the default.
        // \red255\green0\blue0; is stored as QColor(255, 0, 0).
        cores_ << (corTem_ ? QColor(vermelho_, verde_, azul_) : QColor());
        corTem_ = false;
        vermelho_ = verde_ = azul_ = 0;
    }

    // Starts at the backslash and leaves i_ after the whole control, delimiter included.
    void controle() {
        const int n = int(texto_.size());
        ++i_;   // the backslash
        if (i_ >= n) return;
        const QChar ch = texto_[i_];
        // isLetter() also accepts accented letters, but control words are ASCII, so those take the
        // symbol branch.
        if (!ch.isLetter() || ch.unicode() > 127) {
            ++i_;
            switch (ch.unicode()) {
            case '\\': case '{': case '}': caractere(ch); break;
            case '~': caractere(QChar(0x00A0)); break;
            case '_': caractere(QLatin1Char('-')); break;
            case '*': estado().ignorar = true; break;
            case '\r': case '\n': paragrafo(); break;
            case '\'': {
                bool ok = false;
                // Two hex digits follow: \'e7 is byte 0xE7, "ç". i_ moves past them even if they
                // are not valid hex.
                const int b = texto_.mid(i_, 2).toInt(&ok, 16);
                i_ += 2;
                if (ok) caractere(cp1252(static_cast<unsigned char>(b)));
                break;
            }
            default: break;   // \- and other symbols: nothing to show
            }
            return;
        }
        const int inicio = i_;
        while (i_ < n && texto_[i_].isLetter() && texto_[i_].unicode() < 128) ++i_;
        const QString palavra = texto_.mid(inicio, i_ - inicio);
        bool temParametro = false;
        int parametro = 0;
        const int inicioNumero = i_;
        if (i_ < n && texto_[i_] == QLatin1Char('-')) ++i_;
        while (i_ < n && texto_[i_].isDigit()) ++i_;
        // A '-' with no digit after it is not a number; i_ goes back so that it is read as text.
        // In \fs24 the word is "fs" and the parameter 24.
        if (i_ > inicioNumero && !(i_ == inicioNumero + 1 && texto_[inicioNumero] == QLatin1Char('-'))) {
            temParametro = true;
            parametro = texto_.mid(inicioNumero, i_ - inicioNumero).toInt();
        } else {
            i_ = inicioNumero;
        }
        // Just one space is swallowed; a second one is text of the document.
        if (i_ < n && texto_[i_] == QLatin1Char(' ')) ++i_;   // the delimiter belongs to the word
        palavraControle(palavra, temParametro, parametro);
    }

    // The reference e stays valid throughout, since nothing called from here pushes or pops a
    // state.
    void palavraControle(const QString& w, bool temP, int p) {
        Estado& e = estado();
        if (destinosIgnorados().contains(w)) {
            e.ignorar = true;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            e.tabelaCores = true;
            return;
        }
        if (e.tabelaCores) {
            if (w == QLatin1String("red")) vermelho_ = p, corTem_ = true;
            else if (w == QLatin1String("green")) verde_ = p, corTem_ = true;
            else if (w == QLatin1String("blue")) azul_ = p, corTem_ = true;
            return;
        }
        // A toggle is on without a parameter or with a nonzero one: \b and \b1 switch bold on, \b0
        // off.
        const bool liga = !temP || p != 0;
        if (w == QLatin1String("par")) paragrafo();
        else if (w == QLatin1String("line")) caractere(QChar::LineSeparator);
        else if (w == QLatin1String("tab")) caractere(QLatin1Char('\t'));
        else if (w == QLatin1String("b")) e.formato.setFontWeight(liga ? QFont::Bold : QFont::Normal);
        else if (w == QLatin1String("i")) e.formato.setFontItalic(liga);
        else if (w == QLatin1String("ul")) e.formato.setFontUnderline(liga);
        else if (w == QLatin1String("ulnone")) e.formato.setFontUnderline(false);
        else if (w == QLatin1String("fs") && temP && p > 0) e.formato.setFontPointSize(p / 2.0);
        else if (w == QLatin1String("cf") && temP) {
            // Index 0, an index outside the table and an entry without components all fall back to
            // the default text colour.
            if (p > 0 && p < cores_.size() && cores_[p].isValid()) e.formato.setForeground(cores_[p]);
            else e.formato.clearForeground();
        } else if (w == QLatin1String("plain")) e.formato = QTextCharFormat();
        else if (w == QLatin1String("pard")) alinha(Qt::AlignLeft);
        else if (w == QLatin1String("ql")) alinha(Qt::AlignLeft);
        else if (w == QLatin1String("qc")) alinha(Qt::AlignHCenter);
        else if (w == QLatin1String("qr")) alinha(Qt::AlignRight);
        else if (w == QLatin1String("qj")) alinha(Qt::AlignJustify);
        else if (w == QLatin1String("uc") && temP) e.uc = p;
        else if (w == QLatin1String("u") && temP) {
            // The parameter is a signed 16-bit number, so the upper half arrives negative: -4064 +
            // 65536 = 61472, which is U+F020. The skip count is set after the character is added,
            // or the character itself would be swallowed.
            caractere(QChar(char16_t(p < 0 ? p + 65536 : p)));
            pularCaracteres_ = e.uc;
        } else if (w == QLatin1String("emdash")) caractere(QChar(0x2014));
        else if (w == QLatin1String("endash")) caractere(QChar(0x2013));
        else if (w == QLatin1String("bullet")) caractere(QChar(0x2022));
        else if (w == QLatin1String("lquote")) caractere(QChar(0x2018));
        else if (w == QLatin1String("rquote")) caractere(QChar(0x2019));
        else if (w == QLatin1String("ldblquote")) caractere(QChar(0x201C));
        else if (w == QLatin1String("rdblquote")) caractere(QChar(0x201D));
        // Any other word changes nothing shown here.
    }

    QTextDocument& doc_;
    const QString& texto_;
    QTextCursor cursor_;
    QList<Estado> pilha_;
    QList<QColor> cores_;
    int vermelho_ = 0, verde_ = 0, azul_ = 0;
    bool corTem_ = false;
    int i_ = 0;
    int pularCaracteres_ = 0;
    QString pendente_;
    // Meaningful only while pendente_ holds text; it is set again by the first character of each
    // run.
    QTextCharFormat formatoPendente_;
};

} // namespace

// An empty text takes the plain branch and empties the document. Plain text keeps its outer
// spaces; the trimmed copy serves the test and the RTF reader.
void carregaRichText(QTextDocument& documento, const QString& texto) {
    if (!texto.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        documento.setPlainText(texto);
        return;
    }
    // The trimmed temporary lives until the end of this statement, which is as long as Leitor
    // needs its reference. Keeping the reader in a variable would leave that reference dangling.
    Leitor(documento, texto.trimmed()).le();
}

} // namespace talvane::profiles
