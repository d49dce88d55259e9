/*
 * Converts a QTextDocument to RTF text and RTF text back to a document. The writer walks the
 * document twice, first to collect the font families and then to write each paragraph with its
 * runs. The reader makes one pass over the text with a stack of states, one per open brace, and
 * gathers characters of equal format into a run before inserting them. Paragraph properties are
 * kept outside that stack and applied when the paragraph ends. What the reader does not know it
 * skips, and input without an RTF header becomes plain text.
 */
#include "scriptRtf.h"

#include <QFont>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace talvane::teams {

namespace {

// RTF measures in twips, 1440 to the inch; at 96 pixels to the inch that is 15 per pixel. Writer
// and reader share the factor, so a margin of 40 px goes out as 600 and comes back as 40.
constexpr double kTwipsPorPixel = 15.0;

// Turns text into RTF body characters that the reader below maps back to the same text, one UTF-16
// unit at a time.
QString escapa(const QString& texto) {
    QString r;
    r.reserve(texto.size() + 8);
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += QLatin1Char('\\');
            r += ch;
        } else if (u == '\t') {
            // The space ends the control word and is swallowed by the reader. Without it a
            // following letter would become part of the word, as in \tabela.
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

// The font table and the runs must both get their family from here, so that a run's family is
// found in the table.
QString familiaDe(const QTextCharFormat& f, const QFont& padrao) {
    const QStringList fam = f.fontFamilies().toStringList();
    if (!fam.isEmpty() && !fam.first().isEmpty()) return fam.first();
    return padrao.family();
}

// fontPointSize is 0 when the run sets no size, and pointSizeF is -1 when the default font is
// sized in pixels; 10 points is the last resort.
double tamanhoDe(const QTextCharFormat& f, const QFont& padrao) {
    const double p = f.fontPointSize();
    if (p > 0) return p;
    return padrao.pointSizeF() > 0 ? padrao.pointSizeF() : 10.0;
}

} // namespace

QString documentoParaRtf(const QTextDocument& documento) {
    // The default family takes index 0 of the table, the one \deff0 points to.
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
        // Written between paragraphs and not after the last: three blocks give two \par, and the
        // reader, which starts a block at each \par, ends up with three again.
        if (!primeiro) r += QStringLiteral("\\par\n");
        primeiro = false;
        const QTextBlockFormat bf = b.blockFormat();
        // Paragraph properties carry over in RTF, so each paragraph starts from a reset and zero
        // indents need not be written.
        r += QStringLiteral("\\pard");
        // \pntext holds a literal bullet for readers that do not know \pn. Leitor skips that text
        // and takes the bullet from \pnlvlblt. Any list is written this way, whatever its style.
        if (b.textList()) r += QStringLiteral("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}");
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) r += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight) r += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify) r += QStringLiteral("\\qj");
        else r += QStringLiteral("\\ql");
        auto twips = [](double px) { return int(std::lround(px * kTwipsPorPixel)); };
        if (bf.textIndent() != 0) r += QStringLiteral("\\fi%1").arg(twips(bf.textIndent()));
        if (bf.leftMargin() != 0) r += QStringLiteral("\\li%1").arg(twips(bf.leftMargin()));
        if (bf.rightMargin() != 0) r += QStringLiteral("\\ri%1").arg(twips(bf.rightMargin()));
        r += QLatin1Char(' ');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat cf = fr.charFormat();
            // Each run is a group of its own, so bold, italic and underline end at its closing
            // brace and need no switching off. \fs counts half-points: 10.5 points become \fs21.
            r += QStringLiteral("{\\f%1\\fs%2").arg(fontes.indexOf(familiaDe(cf, padrao)))
                     .arg(int(std::lround(tamanhoDe(cf, padrao) * 2)));
            if (cf.fontWeight() >= QFont::Bold) r += QStringLiteral("\\b");
            if (cf.fontItalic()) r += QStringLiteral("\\i");
            if (cf.fontUnderline()) r += QStringLiteral("\\ul");
            r += QLatin1Char(' ') + escapa(fr.text()) + QLatin1Char('}');
        }
    }
    r += QStringLiteral("\n}");
    return r;
}

namespace {

// What a brace group scopes. An opening brace copies the state and the closing one drops the copy,
// so a change inside a group does not reach the text after it.
struct Estado {
    QTextCharFormat formato;
    // Drops the group's text and formatting; nested groups inherit it through the copy.
    bool ignorar = false;
    bool tabelaFontes = false;
    bool grupoPn = false;     // inside {\*\pn ...}
    int uc = 1;
};

// Properties of the paragraph being read, indents in twips. They are not part of Estado because
// the bullet is set inside the \pn group and has to outlast its closing brace.
struct Paragrafo {
    Qt::Alignment alinhamento = Qt::AlignLeft;
    int fi = 0, li = 0, ri = 0;
    bool marcador = false;
};

// Reads one text once: le() starts from the position the object was built with. It keeps
// references to the document and the text, so both must outlive it.
class Leitor {
public:
    Leitor(QTextDocument& d, const QString& t) : doc_(d), texto_(t), cursor_(&d) {}

    void le() {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        pilha_.push_back(Estado{});
        const int n = int(texto_.size());
        while (i_ < n) {
            const QChar ch = texto_[i_];
            if (ch == QLatin1Char('{')) {
                pilha_.push_back(pilha_.back());
                // A group nested in \pn is not itself the \pn group, but it still inherits
                // `ignorar`, so the text of \pntxtb stays out of the document.
                pilha_.back().grupoPn = false;
                ++i_;
                // "{\*" marks a destination the reader may skip.
                if (i_ + 1 < n && texto_[i_] == QLatin1Char('\\') && texto_[i_ + 1] == QLatin1Char('*')) {
                    i_ += 2;
                    // Consumed by the next control word, which decides the fate of the group: \pn
                    // and \fonttbl are read, other words cause it to be skipped.
                    estrela_ = true;
                }
            } else if (ch == QLatin1Char('}')) {
                // Keeps a font entry whose group closes without the usual semicolon.
                if (pilha_.back().tabelaFontes && !nomeFonte_.isEmpty()) fechaFonte();
                descarrega();
                // The bottom state stays even if there are too many closing braces, so estado()
                // has something to return.
                if (pilha_.size() > 1) pilha_.pop_back();
                ++i_;
            } else if (ch == QLatin1Char('\\')) {
                controle();
            } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                // Line breaks in the source are not text, which lets the writer put one after
                // \par.
                ++i_;
            } else {
                caractere(ch);
                ++i_;
            }
        }
        // The last paragraph has no \par after it, so its text and properties are settled here.
        descarrega();
        aplicaParagrafo();
    }

private:
    Estado& estado() { return pilha_.back(); }

    void caractere(QChar ch) {
        Estado& e = estado();
        if (e.tabelaFontes) {
            if (ch == QLatin1Char(';')) fechaFonte();
            else if (!e.ignorar || fonteAtual_ >= 0) nomeFonte_ += ch;
            return;
        }
        if (e.ignorar) return;
        if (pular_ > 0) {
            --pular_;
            return;
        }
        if (!pendente_.isEmpty() && formatoPendente_ != e.formato) descarrega();
        if (pendente_.isEmpty()) formatoPendente_ = e.formato;
        pendente_ += ch;
    }

    // Files the name under the number the file gave it, padding gaps with empty names: if \f5
    // comes first, entries 0 to 4 stay empty until defined.
    void fechaFonte() {
        if (fonteAtual_ >= 0) {
            while (fontes_.size() <= fonteAtual_) fontes_ << QString();
            fontes_[fonteAtual_] = nomeFonte_.trimmed();
        }
        nomeFonte_.clear();
        fonteAtual_ = -1;
    }

    void descarrega() {
        if (pendente_.isEmpty()) return;
        // Uses the format the run began with, as the state may have changed since.
        cursor_.insertText(pendente_, formatoPendente_);
        pendente_.clear();
    }

    void aplicaParagrafo() {
        QTextBlockFormat b = cursor_.blockFormat();
        b.setAlignment(par_.alinhamento);
        b.setTextIndent(par_.fi / kTwipsPorPixel);
        b.setLeftMargin(par_.li / kTwipsPorPixel);
        b.setRightMargin(par_.ri / kTwipsPorPixel);
        cursor_.setBlockFormat(b);
        if (par_.marcador) {
            // Consecutive bulleted paragraphs share one list; a bullet after a plain paragraph
            // starts a new one.
            if (QTextList* anterior = listaAnterior(); anterior) anterior->add(cursor_.block());
            else cursor_.createList(QTextListFormat::ListDisc);
            // createList resets the indent the list itself gives; keep ours.
            QTextBlockFormat depois = cursor_.blockFormat();
            depois.setTextIndent(par_.fi / kTwipsPorPixel);
            depois.setLeftMargin(par_.li / kTwipsPorPixel);
            depois.setRightMargin(par_.ri / kTwipsPorPixel);
            cursor_.setBlockFormat(depois);
        }
    }

    QTextList* listaAnterior() {
        const QTextBlock anterior = cursor_.block().previous();
        return anterior.isValid() ? anterior.textList() : nullptr;
    }

    void paragrafo() {
        if (estado().ignorar || estado().tabelaFontes) return;
        // The order matters: the pending text and the properties belong to the block now ending,
        // so both must be settled before the cursor moves to a new one.
        descarrega();
        aplicaParagrafo();
        QTextBlockFormat limpo;
        cursor_.insertBlock(limpo, estado().formato);
        // A new block after a list item joins the list; take it out.
        if (QTextList* l = cursor_.block().textList()) l->remove(cursor_.block());
        // Set again because leaving a list changes the block's indent.
        cursor_.setBlockFormat(limpo);
        // Paragraph properties carry on until the next \pard.
    }

    // Starts at the backslash and leaves the position after the whole control, including its
    // parameter and one delimiting space.
    void controle() {
        const int n = int(texto_.size());
        ++i_;
        if (i_ >= n) return;
        const QChar ch = texto_[i_];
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
                // Two hex digits name one byte: \'e9 is 233, é. If they are not hex, both are
                // passed over and nothing is inserted.
                const int b = texto_.mid(i_, 2).toInt(&ok, 16);
                i_ += 2;
                if (ok) caractere(QChar::fromLatin1(char(b)));
                break;
            }
            default: break;
            }
            return;
        }
        const int inicio = i_;
        while (i_ < n && texto_[i_].isLetter() && texto_[i_].unicode() < 128) ++i_;
        const QString palavra = texto_.mid(inicio, i_ - inicio);
        bool temP = false;
        int p = 0;
        const int inicioNum = i_;
        if (i_ < n && texto_[i_] == QLatin1Char('-')) ++i_;
        while (i_ < n && texto_[i_].isDigit()) ++i_;
        // A minus without digits is no parameter; the position goes back so that it is read as
        // text. \fi-300 gives the word fi with -300.
        if (i_ > inicioNum && !(i_ == inicioNum + 1 && texto_[inicioNum] == QLatin1Char('-'))) {
            temP = true;
            p = texto_.mid(inicioNum, i_ - inicioNum).toInt();
        } else {
            i_ = inicioNum;
        }
        // One space belongs to the control word; a second one is text.
        if (i_ < n && texto_[i_] == QLatin1Char(' ')) ++i_;
        palavraControle(palavra, temP, p);
    }

    // The order of the tests is the logic: font table first, then the bullet definition, then
    // groups to skip, and formatting words only for what remains.
    void palavraControle(const QString& w, bool temP, int p) {
        Estado& e = estado();
        const bool estrela = estrela_;
        estrela_ = false;
        if (w == QLatin1String("fonttbl")) {
            e.tabelaFontes = true;
            e.ignorar = false;
            return;
        }
        if (e.tabelaFontes) {
            if (w == QLatin1String("f") && temP) {
                fonteAtual_ = p;
                nomeFonte_.clear();
            }
            return;
        }
        if (w == QLatin1String("pn") && estrela) {
            // The bullet definition of the paragraph: read its kind, skip its text.
            e.grupoPn = true;
            e.ignorar = true;
            return;
        }
        if (e.grupoPn) {
            if (w == QLatin1String("pnlvlblt")) par_.marcador = true;
            return;
        }
        static const QSet<QString> ignorados{
            QStringLiteral("pntext"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
            QStringLiteral("pict"), QStringLiteral("object"), QStringLiteral("header"), QStringLiteral("footer"),
            QStringLiteral("fldinst"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
            QStringLiteral("generator"), QStringLiteral("themedata"), QStringLiteral("latentstyles"),
            QStringLiteral("rsidtbl"), QStringLiteral("xmlnstbl"), QStringLiteral("datastore")};
        if (estrela || ignorados.contains(w)) {
            e.ignorar = true;
            return;
        }
        if (e.ignorar) return;
        // \b and \b1 switch on, \b0 switches off.
        const bool liga = !temP || p != 0;
        if (w == QLatin1String("par")) paragrafo();
        else if (w == QLatin1String("pard")) {
            descarrega();
            // Clears the bullet too, so each list paragraph has to bring its own \pn group after
            // \pard, as the writer does.
            par_ = Paragrafo{};
        } else if (w == QLatin1String("line")) caractere(QChar::LineSeparator);
        else if (w == QLatin1String("tab")) caractere(QLatin1Char('\t'));
        else if (w == QLatin1String("b")) e.formato.setFontWeight(liga ? QFont::Bold : QFont::Normal);
        else if (w == QLatin1String("i")) e.formato.setFontItalic(liga);
        else if (w == QLatin1String("ul")) e.formato.setFontUnderline(liga);
        else if (w == QLatin1String("ulnone")) e.formato.setFontUnderline(false);
        else if (w == QLatin1String("fs") && temP && p > 0) e.formato.setFontPointSize(p / 2.0);
        else if (w == QLatin1String("f") && temP) {
            // A number the font table did not define leaves the current family as it is.
            if (p >= 0 && p < fontes_.size() && !fontes_[p].isEmpty()) e.formato.setFontFamilies({fontes_[p]});
        } else if (w == QLatin1String("plain")) e.formato = QTextCharFormat();
        else if (w == QLatin1String("ql")) par_.alinhamento = Qt::AlignLeft;
        else if (w == QLatin1String("qc")) par_.alinhamento = Qt::AlignHCenter;
        else if (w == QLatin1String("qr")) par_.alinhamento = Qt::AlignRight;
        else if (w == QLatin1String("qj")) par_.alinhamento = Qt::AlignJustify;
        else if (w == QLatin1String("fi") && temP) par_.fi = p;
        else if (w == QLatin1String("li") && temP) par_.li = p;
        else if (w == QLatin1String("ri") && temP) par_.ri = p;
        else if (w == QLatin1String("uc") && temP) e.uc = p;
        else if (w == QLatin1String("u") && temP) {
            caractere(QChar(char16_t(p < 0 ? p + 65536 : p)));
            pular_ = e.uc;
        } else if (w == QLatin1String("bullet")) caractere(QChar(0x2022));
        else if (w == QLatin1String("emdash")) caractere(QChar(0x2014));
        else if (w == QLatin1String("endash")) caractere(QChar(0x2013));
    }

    QTextDocument& doc_;
    const QString& texto_;
    QTextCursor cursor_;
    QList<Estado> pilha_;
    QStringList fontes_;
    int fonteAtual_ = -1;
    QString nomeFonte_;
    Paragrafo par_;
    bool estrela_ = false;
    int i_ = 0;
    int pular_ = 0;
    QString pendente_;
    QTextCharFormat formatoPendente_;
};

} // namespace

void rtfParaDocumento(QTextDocument& documento, const QString& rtf) {
    // Trimming lets the header be found after leading blanks. Plain text is passed on untrimmed,
    // so it keeps its own.
    const QString t = rtf.trimmed();
    if (!t.startsWith(QLatin1String("{\\rtf"))) {
        documento.setPlainText(rtf);
        return;
    }
    Leitor(documento, t).le();
}

} // namespace talvane::teams
