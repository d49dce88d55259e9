#pragma once
// The code-drawn report writer. A report is a body function that prints with
// a print position in centimetres on an A4 page: text left-aligned, centred
// or right-aligned at an x position on the current line, lines, rectangles,
// pictures in rectangles and tab columns. Lines advance by the height of the
// current font; when a new line passes the bottom of the section (the page
// less its margins) a new page starts. The page header hook runs at the top
// of every page while laying out; the page footer hook runs for every page
// once the body is done, so it knows the total page count ("Página 2 / 5").
//
// The result is a Document (see document.h), written to PDF, a printer or
// the preview by output.h / preview.h. Or the pages are streamed: each page
// is handed to a sink as soon as it is complete (its footer drawn) and then
// dropped, so writing a report of any length holds one page (writePdf with
// a writer and a body, output.h).
//
// The body may be run more than once: when a header hook (or the body) asks
// for the total page count while laying out, the layout is repeated with the
// count of the previous pass until it is stable. Bodies therefore start from
// the beginning of their data (first()) and keep no state of their own
// across runs.

#include "core/report/document.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace talvane::report {

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 1.0;
    double marginTop = 1.0;
    double marginRight = 1.0;
    double marginBottom = 1.0;
};

// Borders of a tab cell.
enum TabBorder { NoBorder = 0, BorderTop = 1, BorderBottom = 2, BorderLeft = 4, BorderRight = 8, BorderAll = 15 };

// Metrics of a font in centimetres.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;
};

class ReportWriter {
public:
    using Hook = std::function<void(ReportWriter&)>;

    explicit ReportWriter(const PageSetup& setup = PageSetup());
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // ---- page geometry (cm) ------------------------------------------------
    const PageSetup& pageSetup() const { return setup_; }
    void setPageSetup(const PageSetup& s);           // before generate()
    double pageWidth() const;
    double pageHeight() const;
    double marginLeft() const { return setup_.marginLeft; }
    double marginTop() const { return setup_.marginTop; }
    double marginRight() const { return setup_.marginRight; }
    double marginBottom() const { return setup_.marginBottom; }
    double sectionLeft() const { return setup_.marginLeft; }
    double sectionTop() const { return setup_.marginTop; }
    double sectionRight() const { return pageWidth() - setup_.marginRight; }
    double sectionBottom() const { return pageHeight() - setup_.marginBottom; }

    // ---- running -----------------------------------------------------------
    Hook onPageHeader;   // top of every page, while laying out
    Hook onPageFooter;   // every page, after the body, with the total known

    // Lays the report out. False when the body or a hook called abort(); the
    // document is then empty. Exceptions of the body reach the caller.
    bool generate(const std::function<void(ReportWriter&)>& body);

    // Receives a streamed page (0-based index into the document being laid
    // out); false stops the report (generate() returns false).
    using PageSink = std::function<bool(const Document& doc, int index)>;
    // Lays the report out handing each page to `sink` once complete, footer
    // included, and keeping none of them: the document ends with as many
    // pages as were handed over, all empty (its fonts and pictures kept).
    // The footer of a page runs when the next one starts (or the body ends).
    // A report that asks for the total page count by the end of its first
    // page is laid out once more without handing anything over, to count;
    // one that asks only later cannot be streamed: the layout stops,
    // generate() returns false and totalAskedTooLate() tells why (lay it out
    // whole instead).
    bool generate(const std::function<void(ReportWriter&)>& body, const PageSink& sink);
    bool totalAskedTooLate() const { return lateTotal_; }
    // Stops the report: drawing is ignored from now on and generate() returns
    // false. The body should return as soon as it can (see aborted()).
    void abort() { aborted_ = true; }
    bool aborted() const { return aborted_; }

    const Document& document() const { return doc_; }
    Document takeDocument();
    // The report's name, given to every document the writer lays out (the
    // title of its PDF).
    void setTitle(const QString& title);
    const QString& title() const { return title_; }

    // ---- pages -------------------------------------------------------------
    int currentPage() const { return page_ + 1; }    // 1-based
    // Total number of pages. Known in footer hooks and after generate();
    // while laying out it is the count of the previous pass (0 on the first),
    // and asking for it makes the layout run again once the count is known.
    int totalPages() const;
    void newPage();
    // Whether the body printed nothing on this page yet (header excepted).
    bool pageBodyEmpty() const { return bodyEmpty_; }

    // ---- print position ----------------------------------------------------
    double xPos() const { return x_; }
    double yPos() const { return y_; }               // baseline of the current line
    void setXPos(double x) { x_ = x; }
    void setYPos(double y) { y_ = y; }
    void gotoXY(double x, double y) { x_ = x; y_ = y; }
    double lineHeight() const;                       // of the current font, or as set
    void setLineHeight(double cm) { fixedLineHeight_ = cm; }   // 0: from the font
    double lineTop() const;
    double lineBottom() const;
    // Moves down n lines, back to the left of the section; a line that would
    // end below the section starts a new page instead (not in hooks).
    void newLine(int n = 1);
    // Lines of the current height that still fit below the current one.
    int linesLeft() const;
    // Starts a new page unless `cm` centimetres fit below the current line.
    void keepSpace(double cm);

    // ---- headings ------------------------------------------------------------
    // What the body prints between beginHeading() and endHeading() is a
    // heading: it keeps with what follows it. While nothing else has been
    // printed after it on its page, a new page (asked for or started by a
    // line that does not fit) takes it along: its drawings move to the top of
    // the new page's body, below the page header, keeping their places
    // relative to each other, and the print position moves with them. So a
    // group or question heading never stays alone at a page's foot. Headings
    // printed one after the other move together. A heading that already
    // starts at the top of its page's body stays where it is. Calls nest;
    // inside hooks they are ignored.
    void beginHeading();
    // The heading's top at `top` cm, for layers that keep their own position.
    void beginHeading(double top);
    void endHeading();
    // Where the body starts on the page being begun (set by a page header hook
    // that keeps its own position); otherwise the top of the print position's
    // line once the header hook has run.
    void setBodyTop(double cm) { bodyTop_ = cm; }
    // Whether a heading waits for what follows it on this page.
    bool headingPending() const { return heading_.pending && heading_.page == page_; }
    // True while a page break takes a heading along (header hook included).
    bool carryingHeading() const { return carrying_; }
    // Whether the last new page took a heading along, and how far down it
    // moved it (0 when none moved).
    bool headingCarried() const { return carried_; }
    double headingShift() const { return headingShift_; }

    // ---- fonts -------------------------------------------------------------
    void setFont(const FontSpec& f);
    void setFont(const QString& family, double pointSize, bool bold = false, bool italic = false);
    const FontSpec& font() const { return font_; }
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setFontSize(double pointSize);
    void setFontColor(const QColor& c);
    FontMetrics metrics(const FontSpec& f) const;
    double textWidth(const QString& text) const;     // current font
    double textWidth(const QString& text, const FontSpec& f) const;

    // ---- text on the current line --------------------------------------------
    void printLeft(const QString& text, double x);
    void printCenter(const QString& text, double x);
    void printRight(const QString& text, double x);
    // Prints at the print position and moves it past the text.
    void print(const QString& text);
    // Text with its anchor at (x, baseline y), in the current font or a given one.
    void printAt(const QString& text, double x, double y, Align align = Align::Left);
    // With a box (clipRight > clipLeft) the text is cut at its edges; the
    // page check (layoutFaults) reports a text cut so unless `cutOnPurpose`.
    void printAt(const QString& text, double x, double y, Align align, const FontSpec& f,
                 double clipLeft = 0, double clipRight = 0, bool cutOnPurpose = false);
    // Word-wraps text (paragraphs split at '\n') into `width` from x. The first
    // line goes on the current line; each further line follows a newLine(),
    // so the print position ends on the last line printed. Returns the number
    // of lines printed.
    int printWrapped(const QString& text, double x, double width);
    QStringList wrapText(const QString& text, double width) const;
    QStringList wrapText(const QString& text, double width, const FontSpec& f) const;

    // ---- tabs ----------------------------------------------------------------
    void clearTabs();
    // A column from `left` (negative: right after the previous tab) `width`
    // wide; text is aligned inside it, `margin` from its edges. Borders are
    // drawn from the top to the bottom of the line; `shade` fills the cell.
    void setTab(double left, Align align, double width, double margin = 0.1, int borders = NoBorder,
                const QColor& shade = QColor());
    // Prints text in the next tab cell of the current line.
    void tab(const QString& text);
    void restartTabs() { tabIndex_ = 0; }
    int tabCount() const { return int(tabs_.size()); }

    // ---- graphics --------------------------------------------------------------
    static constexpr double kDefaultLineWidth = 0.01;
    void line(double x1, double y1, double x2, double y2, double width = kDefaultLineWidth,
              const QColor& color = Qt::black);
    void hLine(double x1, double x2, double y, double width = kDefaultLineWidth, const QColor& color = Qt::black) {
        line(x1, y, x2, y, width, color);
    }
    // Outline (penWidth > 0) and/or fill (valid colour).
    void rectangle(const QRectF& r, double penWidth = kDefaultLineWidth, const QColor& pen = Qt::black,
                   const QColor& fill = QColor());
    void fillRect(const QRectF& r, const QColor& fill) { rectangle(r, 0, Qt::black, fill); }
    // The picture stretched into the rectangle, or fitted and centred with
    // keepAspect. Large pictures are scaled down to 300 dots per inch of the
    // rectangle, so the document never holds a camera-sized photo per row.
    void picture(const QRectF& r, const QImage& image, bool keepAspect = false);
    // Decodes JPEG (or PNG/BMP) bytes and places them; false, with nothing
    // drawn, when the bytes are empty or not a picture.
    bool picture(const QRectF& r, const QByteArray& bytes, bool keepAspect = false);
    static QImage decodeImage(const QByteArray& bytes);

private:
    struct Tab {
        double left, width, margin;
        Align align;
        int borders;
        QColor shade;
    };
    struct FontCache;
    struct SavedState;

    void layoutOnce(const std::function<void(ReportWriter&)>& body);
    void startPage();
    void runFooter(int index);
    void finishStreamedPage();
    void runHook(const Hook& hook);
    Page& target();
    void addText(const QString& text, double x, double y, Align align, const FontSpec& f, double clipLeft,
                 double clipRight, bool cutOnPurpose = false);
    void markBody() {
        if (hookDepth_ > 0) return;
        bodyEmpty_ = false;
        if (heading_.depth == 0) heading_.pending = false;   // the heading has its row
    }
    int fontIndex(const FontSpec& f);

    PageSetup setup_;
    Document emptyDocument(Orientation o) const;
    Document doc_;
    QString title_;
    std::unique_ptr<FontCache> fonts_;

    // layout state
    int page_ = -1;
    int knownTotal_ = 0;
    bool totalAsked_ = false;
    bool inFooterPass_ = false;
    bool aborted_ = false;
    bool running_ = false;
    // streaming
    const PageSink* sink_ = nullptr;
    bool handing_ = false;       // pages of this pass go to the sink
    bool totalKnown_ = false;    // knownTotal_ is the count of a counting pass
    bool lateTotal_ = false;
    int handed_ = 0;
    int hookDepth_ = 0;
    bool bodyEmpty_ = true;
    double x_ = 0, y_ = 0;
    double fixedLineHeight_ = 0;
    FontSpec font_;
    int fontIdx_ = -1;
    std::vector<Tab> tabs_;
    int tabIndex_ = 0;
    // The heading printed last, while nothing follows it on its page.
    struct Heading {
        int depth = 0;           // beginHeading() calls not yet ended
        bool pending = false;    // printed, and nothing printed after it yet
        bool movable = false;    // the body printed something above it on its page
        int page = -1;
        size_t firstItem = 0;    // its first drawing on that page
        double top = 0;
        double ascent = 0;       // of the font it began in (its line's top to its baseline)
    } heading_;
    double bodyTop_ = 0;
    bool carrying_ = false;
    bool carried_ = false;
    double headingShift_ = 0;
};

} // namespace talvane::report
