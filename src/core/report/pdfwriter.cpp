#include "core/report/pdfwriter.h"

#include "core/report/kerning.h"
#include "core/report/pdffont.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QIODevice>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// File layout: header; then, page after page, the images a page shows first
// (each written once), the page's content stream and its page object; at the
// end the fonts (subsets of the glyphs the pages used), the one resource
// dictionary every page shares, the page tree, the catalog, /Info and the
// cross-reference table. Objects 1-4 are reserved up front so pages can point
// at the page tree and the resources before they are written.

namespace talvane::report {

namespace {

constexpr double kPt = 72.0 / 2.54;       // points per centimetre
constexpr double kLayoutDpi = 1200;        // resolution the report layout measures texts at (ReportWriter)
constexpr double kHairline = 72.0 / 1200;  // thinnest pen, as the preview draws at 1200 dpi
constexpr double kItalicSkew = 0.21;       // slant of an italic made up from an upright face
constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kResources = 4;

// ---- numbers --------------------------------------------------------------

void appendInt(QByteArray& b, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    b.append(buf, r.ptr - buf);
}

// A number with at most `decimals` (0..3) decimals, without trailing zeros.
void appendNum(QByteArray& b, double v, int decimals = 2) {
    static const long long scale[] = {1, 10, 100, 1000};
    const long long f = scale[decimals];
    long long n = std::llround(v * double(f));
    if (n < 0) {
        b.append('-');
        n = -n;
    }
    appendInt(b, n / f);
    long long frac = n % f;
    if (frac == 0) return;
    char digits[3];
    for (int i = decimals - 1; i >= 0; --i) {
        digits[i] = char('0' + frac % 10);
        frac /= 10;
    }
    int d = decimals;
    while (d > 0 && digits[d - 1] == '0') --d;
    b.append('.');
    b.append(digits, d);
}

// "r g b" in 0..1.
void appendRgb(QByteArray& b, QRgb c) {
    appendNum(b, qRed(c) / 255.0, 3);
    b.append(' ');
    appendNum(b, qGreen(c) / 255.0, 3);
    b.append(' ');
    appendNum(b, qBlue(c) / 255.0, 3);
}

// Zlib, by default at its fastest level (pages and images); a valid
// FlateDecode stream once qCompress's four-byte length prefix is dropped.
QByteArray deflate(const QByteArray& data, int level = 1) {
    QByteArray z = qCompress(data, level);
    z.remove(0, 4);
    return z;
}

// A PDF text string: literal when plain ASCII, UTF-16BE with its mark otherwise.
QByteArray textString(const QString& s) {
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() > 126) { ascii = false; break; }
    QByteArray out;
    if (ascii) {
        out.append('(');
        for (QChar c : s) {
            const char ch = char(c.unicode());
            if (ch == '(' || ch == ')' || ch == '\\') out.append('\\');
            out.append(ch);
        }
        out.append(')');
        return out;
    }
    out.append("<FEFF");
    for (QChar c : s) out.append(QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper());
    out.append('>');
    return out;
}

// A name object's characters: printable ASCII without delimiters.
QByteArray cleanName(const QByteArray& in) {
    QByteArray out;
    for (char c : in)
        if (c > 32 && c < 127 && !std::strchr("()<>[]{}/%#", c)) out.append(c);
    return out.isEmpty() ? QByteArray("Font") : out;
}

quint16 be16(const QByteArray& b, qsizetype at) {
    return at + 2 <= b.size() ? quint16((quint8(b[at]) << 8) | quint8(b[at + 1])) : 0;
}

// ---- the file ---------------------------------------------------------------

class Output {
public:
    explicit Output(QIODevice& dev) : dev_(dev) { offsets_.push_back(0); }

    int reserve() {
        offsets_.push_back(-1);
        return int(offsets_.size()) - 1;
    }
    QByteArray& buf() { return buf_; }
    void begin(int obj) {
        offsets_[size_t(obj)] = written_ + buf_.size();
        appendInt(buf_, obj);
        buf_.append(" 0 obj\n");
    }
    void end() {
        buf_.append("\nendobj\n");
        if (buf_.size() > (1 << 16)) flush();
    }
    // A stream object; `dict` holds the dictionary's entries but /Length.
    void stream(int obj, const QByteArray& dict, const QByteArray& data) {
        begin(obj);
        buf_.append("<<");
        buf_.append(dict);
        buf_.append("/Length ");
        appendInt(buf_, data.size());
        buf_.append(">>\nstream\n");
        if (data.size() > (1 << 16)) {
            flush();
            put(data);
        } else {
            buf_.append(data);
        }
        buf_.append("\nendstream");
        end();
    }
    bool flush() {
        put(buf_);
        buf_.clear();
        return ok_;
    }
    void finish(int infoObj) {
        const qint64 xref = written_ + buf_.size();
        buf_.append("xref\n0 ");
        appendInt(buf_, qint64(offsets_.size()));
        buf_.append("\n0000000000 65535 f \n");
        char line[32];
        for (size_t i = 1; i < offsets_.size(); ++i) {
            std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(std::max<qint64>(offsets_[i], 0)));
            buf_.append(line, 20);
        }
        const QByteArray id = QCryptographicHash::hash(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) +
                                                           QByteArray::number(xref), QCryptographicHash::Md5).toHex();
        buf_.append("trailer\n<</Size ");
        appendInt(buf_, qint64(offsets_.size()));
        buf_.append("/Root ");
        appendInt(buf_, kCatalog);
        buf_.append(" 0 R/Info ");
        appendInt(buf_, infoObj);
        buf_.append(" 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n");
        appendInt(buf_, xref);
        buf_.append("\n%%EOF\n");
        flush();
    }
    bool ok() const { return ok_; }

private:
    void put(const QByteArray& data) {
        if (data.isEmpty()) return;
        if (ok_ && dev_.write(data) != data.size()) ok_ = false;
        written_ += data.size();
    }

    QIODevice& dev_;
    QByteArray buf_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;   // by object number
    bool ok_ = true;
};

// ---- fonts ------------------------------------------------------------------

// One font face as embedded: every raw font of the same face (at any size)
// shares it.
struct Face {
    QRawFont raw;                 // at unitsPerEm pixels: metrics in font units
    double upem = 1000;
    int obj = 0;                  // the Type0 font object
    QByteArray resource;          // "/F1"
    int weight = 400;             // the face's own weight class and slant,
    bool italic = false;          // not what a request made of it
    std::vector<double> widths;   // advance in thousandths of the em by glyph id; < 0: unused
    std::vector<QString> unicode; // the text a glyph stands for

    // Read once from the font's tables, for the direct path: advances (hmtx),
    // kerning pairs (kern, horizontal format 0) and the glyphs of characters
    // met so far.
    std::vector<quint16> advances;
    std::unordered_map<quint32, qint16> kerning;    // left << 16 | right
    std::vector<quint32> glyphOf;                    // by UTF-16 unit; kNoGlyph: not looked up yet
    static constexpr quint32 kNoGlyph = 0xffffffffu;

    void readTables() {
        const QByteArray hhea = raw.fontTable("hhea"), hmtx = raw.fontTable("hmtx"), maxp = raw.fontTable("maxp");
        const int metrics = be16(hhea, 34), glyphs = be16(maxp, 4);
        if (metrics > 0 && hmtx.size() >= metrics * 4) {
            advances.resize(size_t(std::max(glyphs, metrics)));
            for (int g = 0; g < int(advances.size()); ++g) advances[size_t(g)] = be16(hmtx, std::min(g, metrics - 1) * 4);
        }
        const QByteArray kern = raw.fontTable("kern");
        if (be16(kern, 0) == 0) {
            qsizetype at = 4;
            for (int t = be16(kern, 2); t > 0 && at + 14 <= kern.size(); --t) {
                const qsizetype length = be16(kern, at + 2);
                const quint16 coverage = be16(kern, at + 4);
                if ((coverage & 0xff07) == 0x0001) {   // format 0, horizontal, kerning values, not cross-stream
                    const int pairs = be16(kern, at + 6);
                    for (int i = 0; i < pairs && at + 14 + i * 6 + 6 <= kern.size(); ++i) {
                        const qsizetype p = at + 14 + qsizetype(i) * 6;
                        kerning[(quint32(be16(kern, p)) << 16) | be16(kern, p + 2)] += qint16(be16(kern, p + 4));
                    }
                }
                if (length < 6) break;
                at += length;
            }
        }
        glyphOf.assign(0x10000, kNoGlyph);
    }
    quint32 glyph(QChar c) {
        quint32& g = glyphOf[c.unicode()];
        if (g == kNoGlyph) {
            int n = 1;
            quint32 found = 0;
            if (!raw.glyphIndexesForChars(&c, 1, &found, &n) || n != 1) found = 0;
            g = found;
        }
        return g;
    }
    int kern(quint32 left, quint32 right) const {
        if (kerning.empty()) return 0;
        const auto it = kerning.find((left << 16) | right);
        return it == kerning.end() ? 0 : it->second;
    }
    double width(quint32 g) {
        if (g >= widths.size()) grow(g);
        double& w = widths[g];
        if (w < 0) {
            double units = 0;
            if (g < advances.size()) units = advances[g];
            else units = raw.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics).value(0).x();
            w = std::round(std::max(0.0, units * 1000 / upem) * 1000) / 1000;   // as written to /W
        }
        return w;
    }
    void note(quint32 g, const QString& text) {
        if (g >= widths.size()) grow(g);
        if (unicode[g].isEmpty()) unicode[g] = text;
    }
    void note(quint32 g, QChar c) {
        if (g >= widths.size()) grow(g);
        if (unicode[g].isEmpty()) unicode[g] = QString(c);
    }

private:
    void grow(quint32 g) {
        widths.resize(size_t(g) + 1, -1);
        unicode.resize(size_t(g) + 1);
    }
};

// A glyph of a text as placed: x from the text's left edge, dy above the baseline, in points.
struct Glyph {
    int face;
    quint32 index;
    double x, dy, size;
    bool synthBold, synthItalic;
};

// The state a run of text operators has set, so unchanged settings are not
// written again. One per text object being built.
struct TextState {
    QByteArray b;
    int face = -1;
    double size = -1;
    bool fillKnown = false, strokeKnown = false;
    QRgb fill = 0, stroke = 0;
    int alpha = 255;
    int mode = 0;                 // text rendering mode: 0 fill, 2 fill and stroke
    double lineWidth = -1;
    long long lineX = 0, lineY = 0;   // origin of the current text line, in hundredths of a point
    bool plain = true;            // the text line matrix is a plain translation
    bool inBatch = false;         // listed among the faces of the texts gathered

    void reset() {
        QByteArray keep = std::move(b);
        keep.clear();
        *this = TextState();
        b = std::move(keep);
    }
};

// The pen and fill state lines and rectangles set.
struct PaintState {
    bool fillKnown = false, strokeKnown = false;
    QRgb fill = 0, stroke = 0;
    double lineWidth = -1;
    int cap = -1, join = -1;
    int alpha = 255;
};

// Pages are written as they come (writePage), the fonts and the document's
// shared objects at the end (finish). The document a page comes from may grow
// between pages (a streamed report adds fonts and pictures as it goes); its
// font and picture indexes stay what they were.
class Writer {
public:
    Writer(Orientation orientation, Output& out) : out_(out) {
        const Document paper(orientation);
        pageW_ = std::round(paper.pageWidth() * kPt);
        pageH_ = std::round(paper.pageHeight() * kPt);
        faceStates_.reserve(8);
        layoutDevice_ = QImage(1, 1, QImage::Format_Mono);
        layoutDevice_.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        layoutDevice_.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
    }

    void begin();
    bool writePage(const Document& doc, int index);
    bool finish(const QString& title);

private:
    struct SpecFont {
        bool ready = false;
        QFont font;               // for the full layout (at kLayoutDpi)
        std::unique_ptr<QFontMetricsF> metrics;
        QRawFont raw;             // the direct path's font, at unitsPerEm pixels
        int face = -1;
        bool direct = false;
        bool bold = false, italic = false, underline = false;
        double size = 10;         // points
        double ascent = 0, descent = 0;       // points
        double underlinePos = 0, underlineWidth = 0;   // points
    };

    SpecFont& spec(int index);
    int faceFor(const QRawFont& raw);
    bool placeDirect(SpecFont& f, const QString& text, double& width);
    void placeLayout(SpecFont& f, const QString& text, double& width);
    void text(const PageItem& it);
    void emitRun(TextState& s, const Glyph* g, size_t n, QRgb colour, double x0, double y0);
    void flushTexts();
    void line(const PageItem& it);
    void rect(const PageItem& it);
    void picture(const PageItem& it);
    int imageObject(int index);
    void writePage(const Page& page);
    void writeFont(Face& face);
    QByteArray alphaState(int alpha);
    void setAlpha(QByteArray& b, int& current, int alpha);
    void setStroke(QByteArray& b, QRgb color, double width);

    const Document* doc_ = nullptr;        // the document of the page being written
    Output& out_;
    double pageW_ = 595, pageH_ = 842;
    std::vector<SpecFont> specs_;
    std::vector<std::unique_ptr<Face>> faces_;
    QHash<QString, int> faceByEngine_;     // family, style, weight, slant of a raw font
    QHash<QByteArray, int> faceByFile_;    // the face's own name and header
    std::vector<int> images_;              // image object by document image; 0: not written yet
    std::map<int, QByteArray> alphas_;     // ExtGState name by alpha
    std::vector<int> pages_;
    QImage layoutDevice_;

    // The page being built.
    QByteArray content_;
    PaintState paint_;
    std::vector<TextState> faceStates_;    // by face
    std::vector<int> facesInBatch_;
    TextState clipState_;
    QByteArray clipped_, underlines_;
    std::vector<Glyph> glyphs_;
};

Writer::SpecFont& Writer::spec(int index) {
    SpecFont& f = specs_[size_t(index)];
    if (f.ready) return f;
    f.ready = true;
    const FontSpec& fs = doc_->fonts()[size_t(index)];
    const QFont q = toQFont(fs);
    f.size = q.pointSizeF() > 0 ? q.pointSizeF() : 10;
    f.bold = q.bold();
    f.italic = q.style() != QFont::StyleNormal;
    f.underline = q.underline();
    f.font = q;
    f.metrics = std::make_unique<QFontMetricsF>(f.font, &layoutDevice_);
    // The font as the layout measured it: at the layout's resolution, where
    // the pixel size is whole (7 pt at 1200 dpi is 117 px, 7.02 pt), so texts
    // take exactly the widths the layout gave them.
    QRawFont raw = QRawFont::fromFont(QFont(q, &layoutDevice_));
    if (raw.isValid() && raw.pixelSize() > 0) f.size = raw.pixelSize() * 72 / kLayoutDpi;
    if (raw.isValid()) {
        f.face = faceFor(raw);
        const Face& face = *faces_[size_t(f.face)];
        f.raw = face.raw;
        f.direct = (!f.bold || face.weight >= 600) && (!f.italic || face.italic) &&
                   kerningDaFonteConfere(QFont(q, &layoutDevice_));
        const double k = f.size / face.upem;
        f.ascent = f.raw.ascent() * k;
        f.descent = f.raw.descent() * k;
        f.underlinePos = f.raw.underlinePosition() * k;
        f.underlineWidth = std::max(f.raw.lineThickness() * k, kHairline);
    } else {
        f.ascent = f.metrics->ascent() * 72 / kLayoutDpi;
        f.descent = f.metrics->descent() * 72 / kLayoutDpi;
        f.underlinePos = f.metrics->underlinePos() * 72 / kLayoutDpi;
        f.underlineWidth = std::max(f.metrics->lineWidth() * 72 / kLayoutDpi, kHairline);
    }
    return f;
}

int Writer::faceFor(const QRawFont& raw) {
    const QString engineKey = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                              QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
    const auto known = faceByEngine_.constFind(engineKey);
    if (known != faceByEngine_.constEnd()) return *known;

    const QByteArray head = raw.fontTable("head");
    const QByteArray name = raw.fontTable("name");
    QByteArray ps = pdf::postScriptName(name);
    if (ps.isEmpty()) ps = (raw.familyName() + QLatin1Char('-') + raw.styleName()).toLatin1();
    const QByteArray fileKey = ps + '\n' + head.mid(8, 4) + head.mid(20, 16);   // checksum adjustment, dates
    const auto same = faceByFile_.constFind(fileKey);
    if (same != faceByFile_.constEnd()) {
        faceByEngine_.insert(engineKey, *same);
        return *same;
    }

    auto face = std::make_unique<Face>();
    face->raw = raw;
    face->upem = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
    face->raw.setPixelSize(face->upem);
    face->obj = out_.reserve();
    face->resource = "/F" + QByteArray::number(int(faces_.size()) + 1);
    const QByteArray os2 = raw.fontTable("OS/2");
    const quint16 macStyle = be16(head, 44);
    face->weight = os2.size() >= 6 ? be16(os2, 4) : ((macStyle & 1) ? 700 : 400);
    face->italic = (macStyle & 2) || (os2.size() >= 64 && (be16(os2, 62) & 1));
    face->readTables();
    const int index = int(faces_.size());
    faces_.push_back(std::move(face));
    faceStates_.emplace_back();
    faceByEngine_.insert(engineKey, index);
    faceByFile_.insert(fileKey, index);
    return index;
}

// The usual case: the font maps every character to a glyph, and the kerned
// advances of its own glyphs place them, without the full text layout.
bool Writer::placeDirect(SpecFont& f, const QString& text, double& width) {
    if (!f.direct) return false;
    Face& face = *faces_[size_t(f.face)];
    if (face.advances.empty()) return false;
    const size_t first = glyphs_.size();
    const double k = f.size / face.upem;
    qint64 x = 0;   // font units
    quint32 previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate()) return false;
        const quint32 g = face.glyph(c);
        if (g == 0 || g >= face.advances.size()) {
            glyphs_.resize(first);
            return false;
        }
        if (i > 0) x += face.kern(previous, g);
        if (g >= face.unicode.size() || face.unicode[g].isEmpty()) face.note(g, c);
        glyphs_.push_back({f.face, g, double(x) * k, 0, f.size, false, false});
        x += face.advances[g];
        previous = g;
    }
    width = double(x) * k;
    return true;
}

// A text with a character the font lacks, or in a bold or italic the system
// only imitates: the full layout finds substitute fonts; each of their faces
// is embedded as it is, imitated weights and slants drawn as such.
void Writer::placeLayout(SpecFont& f, const QString& text, double& width) {
    const double k = 72 / kLayoutDpi;
    width = f.metrics->horizontalAdvance(text) * k;
    QTextLayout layout(text, f.font, &layoutDevice_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(1e7);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const double baseline = line.ascent();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont rf = run.rawFont();
        if (!rf.isValid()) continue;
        const int fi = faceFor(rf);
        Face& face = *faces_[size_t(fi)];
        const bool synthBold = f.bold && face.weight < 600;
        const bool synthItalic = f.italic && !face.italic;
        const double size = rf.pixelSize() * k;
        const QList<quint32> idx = run.glyphIndexes();
        const QList<QPointF> pos = run.positions();
        // What each glyph stands for, from the face's own character map.
        for (qsizetype i = 0; i < text.size(); ++i) {
            QString ch(text[i]);
            if (text[i].isHighSurrogate() && i + 1 < text.size()) ch += text[++i];
            const QList<quint32> g = rf.glyphIndexesForString(ch);
            if (!g.isEmpty() && g[0] != 0 && idx.contains(g[0])) face.note(g[0], ch);
        }
        for (qsizetype i = 0; i < idx.size(); ++i) {
            face.width(idx[i]);
            glyphs_.push_back({fi, idx[i], pos[i].x() * k, (baseline - pos[i].y()) * k, size, synthBold, synthItalic});
        }
    }
}

void Writer::text(const PageItem& it) {
    if (it.text.isEmpty() || it.font < 0 || size_t(it.font) >= doc_->fonts().size()) return;
    if (size_t(it.font) >= specs_.size()) specs_.resize(doc_->fonts().size());
    SpecFont& f = spec(it.font);
    glyphs_.clear();
    double width = 0;
    if (!placeDirect(f, it.text, width)) {
        glyphs_.clear();
        placeLayout(f, it.text, width);
    }
    double x = it.x1 * kPt;
    if (it.align == Align::Center) x -= width / 2;
    else if (it.align == Align::Right) x -= width;
    const double y = pageH_ - it.y1 * kPt;
    const bool clip = it.y2 > it.x2 && (x < it.x2 * kPt - 0.03 || x + width > it.y2 * kPt + 0.03);

    auto emitAll = [&](auto&& stateFor) {
        size_t i = 0;
        while (i < glyphs_.size()) {
            size_t j = i + 1;
            const Glyph& a = glyphs_[i];
            while (j < glyphs_.size() && glyphs_[j].face == a.face && glyphs_[j].dy == a.dy &&
                   glyphs_[j].size == a.size && glyphs_[j].synthBold == a.synthBold &&
                   glyphs_[j].synthItalic == a.synthItalic)
                ++j;
            emitRun(stateFor(a.face), &glyphs_[i], j - i, it.color, x, y);
            i = j;
        }
    };
    QByteArray* underlineTo = &underlines_;
    if (clip) {
        clipState_.reset();
        emitAll([&](int) -> TextState& { return clipState_; });
        clipped_.append("q ");
        appendNum(clipped_, it.x2 * kPt);
        clipped_.append(' ');
        appendNum(clipped_, y - f.descent - 2);
        clipped_.append(' ');
        appendNum(clipped_, (it.y2 - it.x2) * kPt);
        clipped_.append(' ');
        appendNum(clipped_, f.ascent + f.descent + 4);
        clipped_.append(" re W n\nBT\n");
        clipped_.append(clipState_.b);
        clipped_.append("ET\n");
        underlineTo = &clipped_;
    } else {
        emitAll([&](int face) -> TextState& {
            TextState& s = faceStates_[size_t(face)];
            if (!s.inBatch) {
                s.inBatch = true;
                facesInBatch_.push_back(face);
            }
            return s;
        });
    }
    if (f.underline && width > 0) {
        QByteArray& u = *underlineTo;
        if (qAlpha(it.color) != 255) u.append("q " + alphaState(qAlpha(it.color)) + " gs ");
        appendRgb(u, it.color);
        u.append(" RG 0 J ");
        appendNum(u, f.underlineWidth, 3);
        u.append(" w ");
        const double uy = y - f.underlinePos;
        appendNum(u, x);
        u.append(' ');
        appendNum(u, uy);
        u.append(" m ");
        appendNum(u, x + width);
        u.append(' ');
        appendNum(u, uy);
        u.append(" l S");
        if (qAlpha(it.color) != 255) u.append(" Q");
        u.append('\n');
    }
    if (clip) clipped_.append("Q\n");
}

// One run of glyphs of one face and size: positioned once, then shown as one
// string whose kerning (and any other difference between the face's advances
// and the layout) is written as position adjustments.
void Writer::emitRun(TextState& s, const Glyph* g, size_t n, QRgb colour, double x0, double y0) {
    if (n == 0) return;
    const Face& face = *faces_[size_t(g->face)];
    QByteArray& b = s.b;
    if (s.face != g->face || s.size != g->size) {
        b.append(face.resource);
        b.append(' ');
        appendNum(b, g->size, 3);
        b.append(" Tf\n");
        s.face = g->face;
        s.size = g->size;
    }
    setAlpha(b, s.alpha, qAlpha(colour));
    const QRgb rgb = colour | 0xff000000u;
    if (!s.fillKnown || s.fill != rgb) {
        appendRgb(b, rgb);
        b.append(" rg\n");
        s.fillKnown = true;
        s.fill = rgb;
    }
    const int mode = g->synthBold ? 2 : 0;
    if (g->synthBold) {
        if (!s.strokeKnown || s.stroke != rgb) {
            appendRgb(b, rgb);
            b.append(" RG\n");
            s.strokeKnown = true;
            s.stroke = rgb;
        }
        const double lw = g->size / 30;
        if (s.lineWidth != lw) {
            appendNum(b, lw, 3);
            b.append(" w\n");
            s.lineWidth = lw;
        }
    }
    if (s.mode != mode) {
        appendInt(b, mode);
        b.append(" Tr\n");
        s.mode = mode;
    }

    const long long px = std::llround((x0 + g->x) * 100), py = std::llround((y0 + g->dy) * 100);
    if (g->synthItalic || !s.plain) {
        b.append(g->synthItalic ? "1 0 0.21 1 " : "1 0 0 1 ");
        appendNum(b, px / 100.0);
        b.append(' ');
        appendNum(b, py / 100.0);
        b.append(" Tm\n");
        s.plain = !g->synthItalic;
    } else {
        appendNum(b, (px - s.lineX) / 100.0);
        b.append(' ');
        appendNum(b, (py - s.lineY) / 100.0);
        b.append(" Td\n");
    }
    s.lineX = px;
    s.lineY = py;

    // Pen position in thousandths of the em, against where each glyph belongs.
    const double toEm = 1000 / g->size;
    const double start = g->x;
    double pen = 0;
    b.append("[(");
    for (size_t i = 0; i < n; ++i) {
        const double target = (g[i].x - start) * toEm;
        const double d = pen - target;
        if (d >= 0.5 || d <= -0.5) {
            const long long adj = std::llround(d);
            b.append(')');
            appendInt(b, adj);
            b.append('(');
            pen -= double(adj);
        }
        const quint32 gi = g[i].index;
        for (const char c : {char(gi >> 8), char(gi & 0xff)}) {
            switch (c) {
            case '(': case ')': case '\\': b.append('\\'); b.append(c); break;
            case '\r': b.append("\\r"); break;
            case '\n': b.append("\\n"); break;
            default: b.append(c);
            }
        }
        pen += faces_[size_t(g[i].face)]->width(gi);
    }
    b.append(")]TJ\n");
}

// The texts gathered since the last line, rectangle or picture: one text
// object per face, then the clipped texts, then underlines.
void Writer::flushTexts() {
    const bool any = !facesInBatch_.empty() || !clipped_.isEmpty() || !underlines_.isEmpty();
    if (!any) return;
    if (paint_.alpha != 255) {   // text objects start from opaque
        content_.append(alphaState(255) + " gs\n");
        paint_.alpha = 255;
    }
    for (int fi : facesInBatch_) {
        TextState& s = faceStates_[size_t(fi)];
        content_.append("BT\n");
        content_.append(s.b);
        if (s.mode != 0) content_.append("0 Tr\n");
        if (s.alpha != 255) content_.append(alphaState(255) + " gs\n");
        content_.append("ET\n");
        s.reset();
    }
    facesInBatch_.clear();
    content_.append(clipped_);
    content_.append(underlines_);
    clipped_.clear();
    underlines_.clear();
    paint_ = PaintState();   // the texts set colours and pen widths of their own
}

QByteArray Writer::alphaState(int alpha) {
    auto it = alphas_.find(alpha);
    if (it == alphas_.end()) it = alphas_.emplace(alpha, "/GA" + QByteArray::number(alpha)).first;
    return it->second;
}

void Writer::setAlpha(QByteArray& b, int& current, int alpha) {
    if (current == alpha) return;
    b.append(alphaState(alpha));
    b.append(" gs\n");
    current = alpha;
}

// The stroke's opacity, colour and width (`width` in centimetres, at least a
// hairline), each written only when it changes.
void Writer::setStroke(QByteArray& b, QRgb color, double width) {
    setAlpha(b, paint_.alpha, qAlpha(color));
    const QRgb rgb = color | 0xff000000u;
    if (!paint_.strokeKnown || paint_.stroke != rgb) {
        appendRgb(b, rgb);
        b.append(" RG\n");
        paint_.strokeKnown = true;
        paint_.stroke = rgb;
    }
    const double lw = std::max(width * kPt, kHairline);
    if (paint_.lineWidth != lw) {
        appendNum(b, lw, 3);
        b.append(" w\n");
        paint_.lineWidth = lw;
    }
}

void Writer::line(const PageItem& it) {
    if (qAlpha(it.color) == 0) return;
    QByteArray& b = content_;
    setStroke(b, it.color, it.width);
    if (paint_.cap != 2) {
        b.append("2 J\n");
        paint_.cap = 2;
    }
    appendNum(b, it.x1 * kPt);
    b.append(' ');
    appendNum(b, pageH_ - it.y1 * kPt);
    b.append(" m ");
    appendNum(b, it.x2 * kPt);
    b.append(' ');
    appendNum(b, pageH_ - it.y2 * kPt);
    b.append(" l S\n");
}

void Writer::rect(const PageItem& it) {
    QByteArray& b = content_;
    const double x = std::min(it.x1, it.x2) * kPt, w = std::abs(it.x2 - it.x1) * kPt;
    const double y = pageH_ - std::max(it.y1, it.y2) * kPt, h = std::abs(it.y2 - it.y1) * kPt;
    auto box = [&](const char* op) {
        appendNum(b, x);
        b.append(' ');
        appendNum(b, y);
        b.append(' ');
        appendNum(b, w);
        b.append(' ');
        appendNum(b, h);
        b.append(op);
    };
    if (qAlpha(it.fill) != 0) {
        setAlpha(b, paint_.alpha, qAlpha(it.fill));
        const QRgb rgb = it.fill | 0xff000000u;
        if (!paint_.fillKnown || paint_.fill != rgb) {
            appendRgb(b, rgb);
            b.append(" rg\n");
            paint_.fillKnown = true;
            paint_.fill = rgb;
        }
        box(" re f\n");
    }
    if (it.width > 0 && qAlpha(it.color) != 0) {
        setStroke(b, it.color, it.width);
        if (paint_.join != 0) {
            b.append("0 j\n");
            paint_.join = 0;
        }
        box(" re S\n");
    }
}

void Writer::picture(const PageItem& it) {
    if (it.image < 0 || size_t(it.image) >= doc_->images().size()) return;
    if (size_t(it.image) >= images_.size()) images_.resize(doc_->images().size(), 0);
    const QImage& img = doc_->images()[size_t(it.image)];
    if (img.isNull()) return;
    QRectF r(QPointF(it.x1 * kPt, it.y1 * kPt), QPointF(it.x2 * kPt, it.y2 * kPt));
    r = r.normalized();
    if (it.keepAspect) {
        const QSizeF fitted = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
        r = QRectF(r.center().x() - fitted.width() / 2, r.center().y() - fitted.height() / 2, fitted.width(),
                   fitted.height());
    }
    imageObject(it.image);
    QByteArray& b = content_;
    b.append("q ");
    appendNum(b, r.width(), 3);
    b.append(" 0 0 ");
    appendNum(b, r.height(), 3);
    b.append(' ');
    appendNum(b, r.left(), 3);
    b.append(' ');
    appendNum(b, pageH_ - r.bottom(), 3);
    b.append(" cm /Im");
    appendInt(b, it.image + 1);
    b.append(" Do Q\n");
}

// An image is written the first time a page shows it: RGB, with its alpha as
// a soft mask when it has any.
int Writer::imageObject(int index) {
    int& obj = images_[size_t(index)];
    if (obj) return obj;
    const QImage& src = doc_->images()[size_t(index)];
    const int w = src.width(), h = src.height();
    QByteArray rgb, alpha;
    rgb.resize(qsizetype(w) * h * 3);
    bool translucent = false;
    if (src.hasAlphaChannel()) {
        const QImage img = src.convertToFormat(QImage::Format_RGBA8888);
        alpha.resize(qsizetype(w) * h);
        char* c = rgb.data();
        char* a = alpha.data();
        for (int y = 0; y < h; ++y) {
            const uchar* line = img.constScanLine(y);
            for (int x = 0; x < w; ++x, line += 4) {
                *c++ = char(line[0]);
                *c++ = char(line[1]);
                *c++ = char(line[2]);
                *a++ = char(line[3]);
                translucent |= line[3] != 255;
            }
        }
    } else {
        const QImage img = src.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < h; ++y) std::memcpy(rgb.data() + qsizetype(y) * w * 3, img.constScanLine(y), size_t(w) * 3);
    }
    obj = out_.reserve();
    QByteArray dict = "/Type/XObject/Subtype/Image/Width " + QByteArray::number(w) + "/Height " + QByteArray::number(h) +
                      "/BitsPerComponent 8/Filter/FlateDecode";
    if (translucent) {
        const int mask = out_.reserve();
        out_.stream(mask, dict + "/ColorSpace/DeviceGray", deflate(alpha));
        dict += "/SMask " + QByteArray::number(mask) + " 0 R";
    }
    out_.stream(obj, dict + "/ColorSpace/DeviceRGB", deflate(rgb));
    return obj;
}

void Writer::writePage(const Page& page) {
    content_.clear();
    paint_ = PaintState();
    for (const PageItem& it : page.items) {
        if (it.kind == PageItem::Kind::Text) {
            text(it);
            continue;
        }
        flushTexts();
        switch (it.kind) {
        case PageItem::Kind::Line: line(it); break;
        case PageItem::Kind::Rect: rect(it); break;
        case PageItem::Kind::Picture: picture(it); break;
        case PageItem::Kind::Text: break;
        }
    }
    flushTexts();
    const int contents = out_.reserve(), obj = out_.reserve();
    out_.stream(contents, "/Filter/FlateDecode", deflate(content_));
    out_.begin(obj);
    QByteArray& b = out_.buf();
    b.append("<</Type/Page/Parent ");
    appendInt(b, kPages);
    b.append(" 0 R/Resources ");
    appendInt(b, kResources);
    b.append(" 0 R/Contents ");
    appendInt(b, contents);
    b.append(" 0 R>>");
    out_.end();
    pages_.push_back(obj);
}

// A Type0 font over a CIDFont with the face's used glyphs (same glyph ids,
// CIDToGIDMap /Identity), their widths, a descriptor, the embedded subset and
// a ToUnicode map for copying and searching text.
void Writer::writeFont(Face& face) {
    std::vector<bool> used(face.widths.size(), false);
    for (size_t g = 0; g < face.widths.size(); ++g) used[g] = face.widths[g] >= 0;
    const pdf::TableReader tables = [&](const char* tag) { return face.raw.fontTable(tag); };
    QByteArray file = pdf::subsetTrueType(tables, used);
    bool cff = false;
    if (file.isEmpty()) {
        file = pdf::wholeOpenType(tables);
        cff = !file.isEmpty();
    }

    const QByteArray head = face.raw.fontTable("head");
    QByteArray ps = cleanName(pdf::postScriptName(face.raw.fontTable("name")));
    if (ps == "Font") ps = cleanName((face.raw.familyName() + QLatin1Char('-') + face.raw.styleName()).toLatin1());
    QByteArray tag;
    {
        QByteArray seed = ps;
        for (size_t g = 0; g < used.size(); ++g)
            if (used[g]) seed += QByteArray::number(qulonglong(g)) + ',';
        const QByteArray h = QCryptographicHash::hash(seed, QCryptographicHash::Md5);
        for (int i = 0; i < 6; ++i) tag.append(char('A' + quint8(h[i]) % 26));
    }
    const QByteArray baseFont = "/" + (cff ? ps : tag + "+" + ps);

    const int cid = out_.reserve(), descriptor = out_.reserve(), toUnicode = out_.reserve();
    const int fontFile = file.isEmpty() ? 0 : out_.reserve();
    QByteArray& b = out_.buf();

    out_.begin(face.obj);
    b.append("<</Type/Font/Subtype/Type0/BaseFont" + baseFont + "/Encoding/Identity-H/DescendantFonts[" +
             QByteArray::number(cid) + " 0 R]/ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>");
    out_.end();

    out_.begin(cid);
    b.append("<</Type/Font/Subtype/");
    b.append(cff ? "CIDFontType0" : "CIDFontType2");
    b.append("/BaseFont" + baseFont + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
             QByteArray::number(descriptor) + " 0 R");
    if (!cff) b.append("/CIDToGIDMap/Identity");
    b.append("/W[");
    for (size_t g = 0; g < used.size();) {
        if (!used[g]) { ++g; continue; }
        appendInt(b, qint64(g));
        b.append('[');
        for (; g < used.size() && used[g]; ++g) {
            appendNum(b, face.widths[g], 3);
            b.append(' ');
        }
        b.append("]\n");
    }
    b.append("]>>");
    out_.end();

    const double k = 1000 / face.upem;
    auto s16 = [&](qsizetype at) { return double(qint16(be16(head, at))) * k; };
    const QByteArray post = face.raw.fontTable("post");
    double italicAngle = post.size() >= 8 ? qint16(be16(post, 4)) + be16(post, 6) / 65536.0 : 0;
    int flags = 32;
    if (face.italic) flags |= 64;
    out_.begin(descriptor);
    b.append("<</Type/FontDescriptor/FontName" + baseFont + "/Flags ");
    appendInt(b, flags);
    b.append("/FontBBox[");
    appendNum(b, s16(36), 0);
    b.append(' ');
    appendNum(b, s16(38), 0);
    b.append(' ');
    appendNum(b, s16(40), 0);
    b.append(' ');
    appendNum(b, s16(42), 0);
    b.append("]/ItalicAngle ");
    appendNum(b, italicAngle, 2);
    b.append("/Ascent ");
    appendNum(b, face.raw.ascent() * k, 0);
    b.append("/Descent ");
    appendNum(b, -face.raw.descent() * k, 0);
    b.append("/CapHeight ");
    appendNum(b, (face.raw.capHeight() > 0 ? face.raw.capHeight() : face.raw.ascent()) * k, 0);
    b.append("/StemV ");
    appendInt(b, face.weight >= 600 ? 120 : 80);
    if (fontFile) {
        b.append(cff ? "/FontFile3 " : "/FontFile2 ");
        appendInt(b, fontFile);
        b.append(" 0 R");
    }
    b.append(">>");
    out_.end();

    QByteArray cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<size_t> mapped;
    for (size_t g = 0; g < used.size(); ++g)
        if (used[g] && !face.unicode[g].isEmpty()) mapped.push_back(g);
    for (size_t i = 0; i < mapped.size(); i += 100) {
        const size_t n = std::min<size_t>(100, mapped.size() - i);
        cmap += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t j = i; j < i + n; ++j) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%04X>", unsigned(mapped[j]));
            cmap += hex;
            cmap += '<';
            for (QChar c : face.unicode[mapped[j]]) {
                std::snprintf(hex, sizeof hex, "%04X", unsigned(c.unicode()));
                cmap += hex;
            }
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    out_.stream(toUnicode, "/Filter/FlateDecode", deflate(cmap));

    if (fontFile) {
        const QByteArray kind = cff ? QByteArray("/Subtype/OpenType") : "/Length1 " + QByteArray::number(file.size());
        out_.stream(fontFile, "/Filter/FlateDecode" + kind, deflate(file, 9));   // once per face: worth the time
    }
}

void Writer::begin() {
    out_.buf().append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    for (int i = 0; i < kResources; ++i) out_.reserve();
}

bool Writer::writePage(const Document& doc, int index) {
    doc_ = &doc;
    writePage(doc.page(index));
    return out_.flush();
}

bool Writer::finish(const QString& title) {
    QByteArray& b = out_.buf();
    if (pages_.empty()) {   // a document without pages still makes a valid file: one blank page
        Page blank;
        writePage(blank);
    }

    for (auto& face : faces_) writeFont(*face);

    out_.begin(kResources);
    b.append("<</ProcSet[/PDF/Text/ImageB/ImageC]");
    if (!faces_.empty()) {
        b.append("/Font<<");
        for (const auto& face : faces_) b.append(face->resource + ' ' + QByteArray::number(face->obj) + " 0 R");
        b.append(">>");
    }
    bool anyImage = false;
    for (size_t i = 0; i < images_.size(); ++i) {
        if (!images_[i]) continue;
        b.append(anyImage ? " " : "/XObject<<");
        anyImage = true;
        b.append("/Im" + QByteArray::number(qulonglong(i + 1)) + ' ' + QByteArray::number(images_[i]) + " 0 R");
    }
    if (anyImage) b.append(">>");
    if (!alphas_.empty()) {
        b.append("/ExtGState<<");
        for (const auto& [alpha, name] : alphas_) {
            b.append(name + "<</CA ");
            appendNum(b, alpha / 255.0, 3);
            b.append("/ca ");
            appendNum(b, alpha / 255.0, 3);
            b.append(">>");
        }
        b.append(">>");
    }
    b.append(">>");
    out_.end();

    out_.begin(kPages);
    b.append("<</Type/Pages/MediaBox[0 0 ");
    appendNum(b, pageW_, 0);
    b.append(' ');
    appendNum(b, pageH_, 0);
    b.append("]/Count ");
    appendInt(b, qint64(pages_.size()));
    b.append("/Kids[");
    for (size_t i = 0; i < pages_.size(); ++i) {
        appendInt(b, pages_[i]);
        b.append(i % 10 == 9 ? " 0 R\n" : " 0 R ");
        if (b.size() > (1 << 16)) out_.flush();
    }
    b.append("]>>");
    out_.end();

    out_.begin(kCatalog);
    b.append("<</Type/Catalog/Pages ");
    appendInt(b, kPages);
    b.append(" 0 R>>");
    out_.end();

    out_.begin(kInfo);
    b.append("<</Creator(Talvane)/Producer(Talvane)");
    if (!title.isEmpty()) b.append("/Title" + textString(title));
    b.append("/CreationDate(D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
             "Z)>>");
    out_.end();

    out_.finish(kInfo);
    return out_.ok();
}

} // namespace

bool writePdfTo(const Document& doc, QIODevice& out, const QString& title) {
    PdfStream pdf(out, doc.orientation(), title);
    pdf.setDocumentTitle(doc.title());
    for (int p = 0; p < doc.pageCount(); ++p)
        if (!pdf.writePage(doc, p)) return false;
    return pdf.finish();
}

struct PdfStream::Impl {
    Impl(QIODevice& dev, Orientation o) : out(dev), writer(o, out) {}
    Output out;
    Writer writer;
    QString title;
    QString documentTitle;
};

PdfStream::PdfStream(QIODevice& out, Orientation orientation, const QString& title)
    : d_(std::make_unique<Impl>(out, orientation)) {
    d_->title = title;
    d_->writer.begin();
}

PdfStream::~PdfStream() = default;

bool PdfStream::writePage(const Document& doc, int index) {
    d_->documentTitle = doc.title();
    return d_->writer.writePage(doc, index);
}

void PdfStream::setDocumentTitle(const QString& title) { d_->documentTitle = title; }

bool PdfStream::finish() { return d_->writer.finish(d_->title.isEmpty() ? d_->documentTitle : d_->title); }

} // namespace talvane::report
