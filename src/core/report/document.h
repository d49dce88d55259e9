#pragma once
// A laid-out report: pages of placed texts, lines, rectangles and pictures,
// every position in centimetres from the top-left corner of the paper. The
// writer fills it; the outputs (PDF, printer, preview) only draw it, so a
// report is laid out once and rendered as often as needed. Tests read the
// placed texts page by page.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

namespace talvane::report {

enum class Align : quint8 { Left, Center, Right };
enum class Orientation : quint8 { Portrait, Landscape };

// A4 in centimetres.
constexpr double kA4Width = 21.0;
constexpr double kA4Height = 29.7;

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    FontSpec() = default;
    FontSpec(QString fam, double size, bool b = false, bool i = false)
        : family(std::move(fam)), pointSize(size), bold(b), italic(i) {}
    FontSpec withBold(bool b) const { FontSpec f = *this; f.bold = b; return f; }
    FontSpec withItalic(bool i) const { FontSpec f = *this; f.italic = i; return f; }
    FontSpec withSize(double s) const { FontSpec f = *this; f.pointSize = s; return f; }
    FontSpec withColor(const QColor& c) const { FontSpec f = *this; f.color = c; return f; }
    bool operator==(const FontSpec& o) const {
        return family == o.family && pointSize == o.pointSize && bold == o.bold && italic == o.italic &&
               underline == o.underline;
    }
};

// The Qt font for a spec. Families missing on this machine that name a
// weight ("Segoe UI Light", "Segoe UI Semibold") fall back to the base family
// with that weight, so the look survives font substitution.
QFont toQFont(const FontSpec& f);

// One text as placed on a page: `x` is the anchor of the alignment (left
// edge, centre or right edge), `y` the baseline.
struct PlacedText {
    QString text;
    double x = 0;
    double y = 0;
    Align align = Align::Left;
    int font = 0;                  // index into Document::fonts()
};

// One drawing operation of a page. Kept small: a 10,000-row list is a few
// tens of thousands of these.
struct PageItem {
    enum class Kind : quint8 { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    Align align = Align::Left;
    int font = -1;                 // Text: index into fonts (colour comes from `color`)
    int image = -1;                // Picture: index into images
    QRgb color = 0xff000000;       // Text colour; Line and Rect outline colour
    QRgb fill = 0;                 // Rect fill (alpha 0: none)
    // Text: (x1, y1) anchor and baseline; when y2 > x2 the text is clipped
    //       to the horizontal box from x2 to y2.
    // Line: from (x1, y1) to (x2, y2). Rect and Picture: the rectangle.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0;              // Line and Rect: pen width (Rect: 0 = no outline)
    bool keepAspect = false;       // Picture: fit inside the rectangle, centred
    bool cutOnPurpose = false;     // Text: the layout means it to be cut by its box
    QString text;
};

struct Page {
    std::vector<PageItem> items;
};

class Document {
public:
    Document() = default;
    explicit Document(Orientation o) : orientation_(o) {}

    Orientation orientation() const { return orientation_; }
    // The report's name, which a PDF carries as its title and a viewer shows.
    const QString& title() const { return title_; }
    void setTitle(const QString& t) { title_ = t; }
    double pageWidth() const { return orientation_ == Orientation::Portrait ? kA4Width : kA4Height; }
    double pageHeight() const { return orientation_ == Orientation::Portrait ? kA4Height : kA4Width; }

    int pageCount() const { return int(pages_.size()); }
    const Page& page(int index) const { return pages_[size_t(index)]; }       // 0-based
    const std::vector<FontSpec>& fonts() const { return fonts_; }
    const std::vector<QImage>& images() const { return images_; }

    // The texts of one page (0-based) in the order they were placed.
    QStringList pageTexts(int index) const;
    std::vector<PlacedText> placedTexts(int index) const;
    // Every text of every page, pages separated by a form feed.
    QString allText() const;
    // Pictures placed on a page (0-based).
    int pictureCount(int index) const;

    // ---- building (used by the writer) ------------------------------------
    void clear();
    Page& addPage() { pages_.emplace_back(); return pages_.back(); }
    Page& pageAt(int index) { return pages_[size_t(index)]; }
    // Drops a page's items once it has been written (a streamed report): the
    // page stays counted, empty.
    void releasePage(int index) { std::vector<PageItem>().swap(pages_[size_t(index)].items); }
    int fontIndex(const FontSpec& f);
    int imageIndex(const QImage& img);

private:
    Orientation orientation_ = Orientation::Portrait;
    QString title_;
    std::vector<Page> pages_;
    std::vector<FontSpec> fonts_;
    std::vector<QImage> images_;
    std::unordered_map<qint64, int> imageKeys_;
};

} // namespace talvane::report
