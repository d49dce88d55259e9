/*
 * Turns RTF text into blocks, character formats and lists of a QTextDocument in a single forward
 * pass. le() walks the text and passes each control word or symbol to controle(), while plain
 * characters go to caractere(), which gathers runs of one format that descarrega() inserts. A
 * stack of Estado copies gives each brace group its own formatting and skip flags, whereas the
 * paragraph properties sit outside the stack and are applied when a paragraph ends. Colours and
 * fonts are stored by position while their tables are read, so a table must come before the text
 * that refers to it.
 */
#include "core/utils/utils_rtf.h"

#include "core/utils/utils_codificacao.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace talvane::utils {

namespace {

// A byte of the document's code page (Windows-1252), as \'hh gives it.
QChar deCp1252(int b) {
    // Decoding all 256 byte values once gives a lookup table. It relies on the decoder returning
    // exactly one character per byte, since the byte value is the index.
    static const QString tabela = [] {
        QByteArray todos(256, '\0');
        for (int i = 0; i < 256; ++i) todos[i] = char(i);
        return decodificaWindows1252(todos);
    }();
    return tabela.at(b & 0xFF);
}

// Groups whose content is not text of the document.
const QSet<QString>& destinosIgnorados() {
    static const QSet<QString> k{
        QStringLiteral("fonttbl"),    QStringLiteral("colortbl"),    QStringLiteral("stylesheet"),
        QStringLiteral("info"),       QStringLiteral("pict"),        QStringLiteral("object"),
        QStringLiteral("header"),     QStringLiteral("headerl"),     QStringLiteral("headerr"),
        QStringLiteral("headerf"),    QStringLiteral("footer"),      QStringLiteral("footerl"),
        QStringLiteral("footerr"),    QStringLiteral("footerf"),     QStringLiteral("footnote"),
        QStringLiteral("fldinst"),    QStringLiteral("listtable"),   QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),    QStringLiteral("generator"),   QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),  QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),  QStringLiteral("filetbl"),     QStringLiteral("revtbl"),
        QStringLiteral("nonshppict"), QStringLiteral("pgdsctbl"),    QStringLiteral("mmathPr"),
        QStringLiteral("operator"),   QStringLiteral("author"),      QStringLiteral("title"),
        QStringLiteral("subject"),
    };
    return k;
}

// What a brace group inherits and may change for itself. Opening a group copies the enclosing
// state and closing it drops the copy, so bold set inside a group ends with that group.
struct Estado {
    QTextCharFormat formato;
    bool ignorar = false;
    bool tabelaCores = false;
    bool tabelaFontes = false;
    bool grupoPn = false;   // inside {\*\pn ...}
    int uc = 1;             // characters that stand for a \u character
};

// Paragraph properties: they carry on from paragraph to paragraph until the next \pard.
struct Paragrafo {
    bool alinhado = false;  // no alignment given yet: the block keeps the document's default
    Qt::Alignment alinhamento = Qt::AlignLeft;
    int fi = 0, li = 0, ri = 0;
    bool marcador = false;
};

// Serves for one reading only: le() empties the document but not the position, tables or paragraph
// properties kept in the members.
class Leitor {
public:
    Leitor(QTextDocument& d, const QString& t, const LeituraRtf& l) : doc_(d), texto_(t), leitura_(l), cursor_(&d) {}

    void le() {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        pilha_.push_back(Estado{});
        const int n = int(texto_.size());
        while (i_ < n) {
            const QChar ch = texto_[i_];
            if (ch == QLatin1Char('{')) {
                // The copy lets ignorar and tabelaFontes reach nested groups, so everything inside
                // a skipped group is skipped too. The colour table and \pn flags are cleared
                // because they concern only the words directly in their own group.
                pilha_.push_back(pilha_.back());
                pilha_.back().tabelaCores = false;
                pilha_.back().grupoPn = false;
                ++i_;
                // "{\*" marks a destination the reader may skip.
                if (i_ + 1 < n && texto_[i_] == QLatin1Char('\\') && texto_[i_ + 1] == QLatin1Char('*')) {
                    i_ += 2;
                    estado().ignorar = true;
                    // Remembered apart from ignorar because \pn is taken as a bullet definition
                    // only when the star stands right before it.
                    estrela_ = true;
                }
            } else if (ch == QLatin1Char('}')) {
                // The closing brace also ends an entry. After a final ";" this appends one more
                // invalid colour, which \cf treats as no colour.
                if (pilha_.back().tabelaCores) fechaCor();
                // Stores a name not yet ended by ";", as when a nested {\*\falt ...} group closes
                // after it. The ";" that follows then finds fonteAtual_ at -1 and stores nothing.
                if (pilha_.back().tabelaFontes && !nomeFonte_.isEmpty()) fechaFonte();
                descarrega();
                // The bottom state stays even when there are more closing than opening braces,
                // because estado() needs an element to return.
                if (pilha_.size() > 1) pilha_.pop_back();
                ++i_;
            } else if (ch == QLatin1Char('\\')) {
                controle();
            } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                // Raw line breaks in RTF source are only layout; paragraphs come from \par or from
                // a backslash before the break.
                ++i_;
            } else {
                caractere(ch);
                ++i_;
            }
        }
        descarrega();
        // The last paragraph may have no \par after it, so its properties are applied here.
        aplicaParagrafo();
    }

private:
    Estado& estado() { return pilha_.back(); }

    void caractere(QChar ch) {
        Estado& e = estado();
        if (e.tabelaCores) {
            if (ch == QLatin1Char(';')) fechaCor();
            return;
        }
        if (e.tabelaFontes) {
            if (e.ignorar) return;   // {\*\panose ...}, {\*\falt ...}: not the name
            if (ch == QLatin1Char(';')) fechaFonte();
            else nomeFonte_ += ch;
            return;
        }
        if (e.ignorar) return;
        if (pular_ > 0) {
            --pular_;
            return;
        }
        // A change of format ends the run. Text of equal format is collected and inserted in one
        // call instead of one character at a time.
        if (!pendente_.isEmpty() && formatoPendente_ != e.formato) descarrega();
        if (pendente_.isEmpty()) formatoPendente_ = e.formato;
        pendente_ += ch;
    }

    void descarrega() {
        if (pendente_.isEmpty()) return;
        cursor_.insertText(pendente_, formatoPendente_);
        pendente_.clear();
    }

    void fechaCor() {
        // An entry without components is kept as an invalid colour so that positions still match
        // \cf. With "{\colortbl;\red255\green0\blue0;}", index 0 is invalid and index 1 is red.
        cores_ << (corTem_ ? QColor(vermelho_, verde_, azul_) : QColor());
        corTem_ = false;
        vermelho_ = verde_ = azul_ = 0;
    }

    void fechaFonte() {
        // Font numbers may come in any order or with gaps, so the list is filled with empty names
        // up to the number: a first entry \f2 makes three elements, the first two empty.
        if (fonteAtual_ >= 0) {
            while (fontes_.size() <= fonteAtual_) fontes_ << QString();
            fontes_[fonteAtual_] = nomeFonte_.trimmed();
        }
        nomeFonte_.clear();
        fonteAtual_ = -1;
    }

    void recuos(QTextBlockFormat& b) const {
        b.setTextIndent(par_.fi / kTwipsPorPixel);
        b.setLeftMargin(par_.li / kTwipsPorPixel);
        b.setRightMargin(par_.ri / kTwipsPorPixel);
    }

    // Formats the block the cursor is in, using the properties in force when the paragraph ends,
    // so a \qc in mid-paragraph centres all of it.
    void aplicaParagrafo() {
        QTextBlockFormat b = cursor_.blockFormat();
        if (par_.alinhado) b.setAlignment(par_.alinhamento);
        if (leitura_.recuosEMarcadores) recuos(b);
        cursor_.setBlockFormat(b);
        if (leitura_.recuosEMarcadores && par_.marcador) {
            // Consecutive bulleted paragraphs share one list; the first of a run creates it.
            if (QTextList* anterior = listaAnterior(); anterior) anterior->add(cursor_.block());
            else cursor_.createList(QTextListFormat::ListDisc);
            // createList resets the indent the list itself gives; keep ours.
            QTextBlockFormat depois = cursor_.blockFormat();
            // The format is read again instead of reusing b, because by now it also carries the
            // block's link to its list.
            recuos(depois);
            cursor_.setBlockFormat(depois);
        }
    }

    // Null for the first block and when the block before is not a list item, so a plain paragraph
    // between bullets makes the next one start a new list.
    QTextList* listaAnterior() {
        const QTextBlock anterior = cursor_.block().previous();
        return anterior.isValid() ? anterior.textList() : nullptr;
    }

    // Ends the current paragraph. Pending text goes in first, then the block is formatted, and
    // only then is the next block opened; in another order the text or the properties would land
    // in the wrong block. par_ is left alone, so the next paragraph takes the same properties.
    void paragrafo() {
        const Estado& e = estado();
        if (e.ignorar || e.tabelaCores || e.tabelaFontes) return;
        descarrega();
        aplicaParagrafo();
        const QTextBlockFormat limpo;
        cursor_.insertBlock(limpo, e.formato);
        // A new block after a list item joins the list; take it out.
        if (QTextList* l = cursor_.block().textList()) l->remove(cursor_.block());
        // Taking a block out of a list can leave the list's indent on it, so the clean format is
        // set once more.
        cursor_.setBlockFormat(limpo);
    }

    void alinha(Qt::Alignment a) {
        par_.alinhado = true;
        par_.alinhamento = a;
    }

    // Reads one control symbol or word starting at the backslash and leaves i_ on the first
    // character after it. For "\fs24 x" the word is "fs", the parameter 24, and reading goes on at
    // "x".
    void controle() {
        const int n = int(texto_.size());
        ++i_;   // the backslash
        if (i_ >= n) return;
        const QChar ch = texto_[i_];
        if (!ch.isLetter() || ch.unicode() > 127) {
            ++i_;
            switch (ch.unicode()) {
            case '\\': case '{': case '}': caractere(ch); break;
            case '~': caractere(QChar(0x00A0)); break;
            case '_': caractere(QLatin1Char('-')); break;
            case '*': estado().ignorar = true; break;
            // With a CR LF pair only the CR is taken here; le() then drops the LF, so one
            // paragraph results.
            case '\r': case '\n': paragrafo(); break;
            case '\'': {
                bool ok = false;
                // \'e9 is byte 0xE9, shown as é. Two positions are consumed even when they are not
                // hexadecimal, and i_ may then pass the end, which the loops allow for by testing
                // i_ < n.
                const int b = texto_.mid(i_, 2).toInt(&ok, 16);
                i_ += 2;
                if (ok) caractere(deCp1252(b));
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
        if (i_ > inicioNumero && !(i_ == inicioNumero + 1 && texto_[inicioNumero] == QLatin1Char('-'))) {
            temParametro = true;
            parametro = texto_.mid(inicioNumero, i_ - inicioNumero).toInt();
        } else {
            // A hyphen with no digit after it is text: in "\tab-x" the position goes back so that
            // "-x" is shown.
            i_ = inicioNumero;
        }
        if (i_ < n && texto_[i_] == QLatin1Char(' ')) ++i_;   // the delimiter belongs to the word
        palavraControle(palavra, temParametro, parametro);
    }

    // The tables and destinations the caller reads; true when the word was one of them.
    bool tabelaOuDestino(const QString& w, bool temP, int p, bool estrela) {
        // The order of the tests matters. Once inside a table or \pn group, its words are consumed
        // here and never reach the formatting branch. The font and colour tables are tested before
        // the ignored destinations, where both also appear for callers that did not ask for them.
        Estado& e = estado();
        if (leitura_.fontes && w == QLatin1String("fonttbl")) {
            e.tabelaFontes = true;
            // Undoes a skip flag already set on this group, since caractere() would otherwise drop
            // the font names.
            e.ignorar = false;
            return true;
        }
        if (e.tabelaFontes) {
            if (w == QLatin1String("f") && temP) {
                fonteAtual_ = p;
                nomeFonte_.clear();
            }
            return true;
        }
        if (leitura_.cores && w == QLatin1String("colortbl")) {
            e.tabelaCores = true;
            return true;
        }
        if (e.tabelaCores) {
            if (w == QLatin1String("red")) vermelho_ = p, corTem_ = true;
            else if (w == QLatin1String("green")) verde_ = p, corTem_ = true;
            else if (w == QLatin1String("blue")) azul_ = p, corTem_ = true;
            return true;
        }
        if (leitura_.recuosEMarcadores && w == QLatin1String("pn") && estrela) {
            // The bullet definition of the paragraph: read its kind, skip its text.
            e.grupoPn = true;
            e.ignorar = true;
            return true;
        }
        if (e.grupoPn) {
            if (w == QLatin1String("pnlvlblt")) par_.marcador = true;
            return true;
        }
        // The text a reader without lists shows for the bullet.
        const bool textoMarcador = w == QLatin1String("pntext") && leitura_.recuosEMarcadores;
        if (textoMarcador || destinosIgnorados().contains(w)) {
            e.ignorar = true;
            return true;
        }
        return false;
    }

    void palavraControle(const QString& w, bool temP, int p) {
        const bool estrela = estrela_;
        // The star counts only for the first word after it.
        estrela_ = false;
        // Must come before the ignorar test: the font and \pn groups need their words read even
        // where text is skipped.
        if (tabelaOuDestino(w, temP, p, estrela)) return;
        Estado& e = estado();
        if (e.ignorar) return;
        // A toggle is on with no parameter or a non-zero one: \b and \b1 start bold, \b0 ends it.
        const bool liga = !temP || p != 0;
        if (w == QLatin1String("par")) paragrafo();
        else if (w == QLatin1String("pard")) {
            descarrega();
            // Text already written in the current paragraph also takes the reset properties,
            // because they are read only when the paragraph ends.
            par_ = Paragrafo{};
            alinha(Qt::AlignLeft);
        } else if (w == QLatin1String("line")) caractere(QChar::LineSeparator);
        else if (w == QLatin1String("tab")) caractere(QLatin1Char('\t'));
        else if (w == QLatin1String("b")) e.formato.setFontWeight(liga ? QFont::Bold : QFont::Normal);
        else if (w == QLatin1String("i")) e.formato.setFontItalic(liga);
        else if (w == QLatin1String("ul")) e.formato.setFontUnderline(liga);
        else if (w == QLatin1String("ulnone")) e.formato.setFontUnderline(false);
        else if (w == QLatin1String("fs") && temP && p > 0) e.formato.setFontPointSize(p / 2.0);
        else if (w == QLatin1String("f") && temP && leitura_.fontes) {
            // An unknown or unnamed font number leaves the current family as it is.
            if (p >= 0 && p < fontes_.size() && !fontes_[p].isEmpty()) e.formato.setFontFamilies({fontes_[p]});
        } else if (w == QLatin1String("cf") && temP && leitura_.cores) {
            // Index 0, an index beyond the table and an entry without components all return the
            // text to the default colour.
            if (p > 0 && p < cores_.size() && cores_[p].isValid()) e.formato.setForeground(cores_[p]);
            else e.formato.clearForeground();
        } else if (w == QLatin1String("plain")) e.formato = QTextCharFormat();
        else if (w == QLatin1String("ql")) alinha(Qt::AlignLeft);
        else if (w == QLatin1String("qc")) alinha(Qt::AlignHCenter);
        else if (w == QLatin1String("qr")) alinha(Qt::AlignRight);
        else if (w == QLatin1String("qj")) alinha(Qt::AlignJustify);
        else if (w == QLatin1String("fi") && temP && leitura_.recuosEMarcadores) par_.fi = p;
        else if (w == QLatin1String("li") && temP && leitura_.recuosEMarcadores) par_.li = p;
        else if (w == QLatin1String("ri") && temP && leitura_.recuosEMarcadores) par_.ri = p;
        else if (w == QLatin1String("uc") && temP) e.uc = p;
        else if (w == QLatin1String("u") && temP) {
            caractere(QChar(char16_t(p < 0 ? p + 65536 : p)));
            pular_ = e.uc;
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
    // Held by reference, so the caller's string must outlive the reading.
    const QString& texto_;
    const LeituraRtf leitura_;
    QTextCursor cursor_;
    QList<Estado> pilha_;
    QList<QColor> cores_;
    int vermelho_ = 0, verde_ = 0, azul_ = 0;
    bool corTem_ = false;
    QStringList fontes_;
    int fonteAtual_ = -1;
    QString nomeFonte_;
    Paragrafo par_;
    bool estrela_ = false;
    int i_ = 0;
    int pular_ = 0;
    // Text read but not yet inserted, all of it in formatoPendente_; descarrega() must run before
    // the cursor moves to another block.
    QString pendente_;
    QTextCharFormat formatoPendente_;
};

} // namespace

void leRtf(QTextDocument& documento, const QString& texto, const LeituraRtf& leitura) {
    // Trimming lets blanks before the opening brace pass the test. Plain text is handed over
    // untrimmed, keeping its outer blanks.
    const QString t = texto.trimmed();
    if (!t.startsWith(QLatin1String("{\\rtf"))) {
        documento.setPlainText(texto);
        return;
    }
    Leitor(documento, t, leitura).le();
}

} // namespace talvane::utils
