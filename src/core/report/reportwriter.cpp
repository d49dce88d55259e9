/*
 * Runs a caller's body function that prints at a moving position and collects the result as page
 * items, in centimetres, in one document. The plain form of generating repeats the body until the
 * page count it was told agrees with the one it produced, then draws the footers over the finished
 * pages. The form with a sink finishes, hands over and releases each page as the next one starts.
 * Both share the print position, font, tabs and pending heading, which each pass resets, so a body
 * must be able to run more than once with the same result. A page break can move a heading with
 * nothing after it to the new page.
 */
#include "core/report/reportwriter.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace talvane::report {

namespace {
// Text is measured at the resolution the PDF output uses, so widths and line
// heights match what is drawn.
constexpr double kMeasureDpi = 1200.0;
// Upper limit for stored pictures: one placed 2.54 cm wide keeps at most 300 pixels across.
constexpr double kPictureDpi = 300.0;
// Slack in centimetres for comparisons against the page bottom, so that rounding in repeated
// additions does not cause a break when a line fits exactly.
constexpr double kEps = 1e-6;

double pxToCm(double px) { return px / kMeasureDpi * 2.54; }
double cmToPx(double cm) { return cm / 2.54 * kMeasureDpi; }
} // namespace

// Entries are held by pointer, so a reference from get() and the last pointer stay valid while the
// vector grows. The cache lives as long as the writer and so serves all passes.
struct ReportWriter::FontCache {
    struct Entry {
        FontSpec spec;
        // Measures in pixels at the measuring resolution; the metrics next to it are already
        // converted to centimetres.
        QFontMetricsF fm;
        FontMetrics cm;
    };
    QImage reference;
    std::vector<std::unique_ptr<Entry>> entries;
    Entry* last = nullptr;
    QHash<QString, QImage> scaled;   // pictures scaled for their rectangles

    FontCache() : reference(1, 1, QImage::Format_ARGB32) {
        // Qt wants dots per metre: 1200 / 0.0254 rounds to 47244. The one-pixel image is never
        // drawn on, it only gives the font metrics this resolution.
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        reference.setDotsPerMeterX(dpm);
        reference.setDotsPerMeterY(dpm);
    }

    Entry& get(const FontSpec& f) {
        // Line positions ask for the current font's metrics over and over, so the last entry is
        // tried before the search.
        if (last && last->spec == f) return *last;
        for (auto& e : entries)
            if (e->spec == f) return *(last = e.get());
        QFontMetricsF fm(toQFont(f), &reference);
        FontMetrics m{pxToCm(fm.ascent()), pxToCm(fm.descent()), pxToCm(fm.lineSpacing())};
        entries.push_back(std::make_unique<Entry>(Entry{f, fm, m}));
        return *(last = entries.back().get());
    }
};

// What a hook may change and the body must get back. The print position is left out because a page
// header is meant to move it.
struct ReportWriter::SavedState {
    FontSpec font;
    double lineHeight;
    std::vector<Tab> tabs;
    int tabIndex;
};

ReportWriter::ReportWriter(const PageSetup& setup)
    : setup_(setup), doc_(setup.orientation), fonts_(std::make_unique<FontCache>()) {}

ReportWriter::~ReportWriter() = default;

// Outside a run this replaces the document, dropping pages not yet taken. During a run the pages
// stay, and the document takes the new orientation only when the next pass creates it.
void ReportWriter::setPageSetup(const PageSetup& s) {
    setup_ = s;
    if (!running_) doc_ = emptyDocument(s.orientation);
}

double ReportWriter::pageWidth() const {
    return setup_.orientation == Orientation::Portrait ? kA4Width : kA4Height;
}

double ReportWriter::pageHeight() const {
    return setup_.orientation == Orientation::Portrait ? kA4Height : kA4Width;
}

Document ReportWriter::emptyDocument(Orientation o) const {
    Document d(o);
    d.setTitle(title_);
    return d;
}

void ReportWriter::setTitle(const QString& title) {
    title_ = title;
    doc_.setTitle(title);
}

// An empty document with the same title takes the place of the moved one, so the writer can be
// used again.
Document ReportWriter::takeDocument() {
    Document d = std::move(doc_);
    doc_ = emptyDocument(setup_.orientation);
    return d;
}

// ---- running ----------------------------------------------------------------

bool ReportWriter::generate(const std::function<void(ReportWriter&)>& body) {
    // A destructor does the reset so that the flags are also cleared when the body or a hook
    // throws.
    struct Running {
        ReportWriter& w;
        ~Running() { w.running_ = false; w.inFooterPass_ = false; w.hookDepth_ = 0; }
    } guard{*this};
    running_ = true;
    aborted_ = false;

    int previous = 0;
    // Example: a body printing the total sees 0 in the first pass and makes 9 pages; the second is
    // told 9, makes 9, and the loop ends. If the wider text made 10, a third would follow. A body
    // that did not ask runs once, and four passes are the limit for a count that keeps changing.
    for (int pass = 0;; ++pass) {
        knownTotal_ = previous;
        totalAsked_ = false;
        layoutOnce(body);
        if (aborted_) break;
        const int count = doc_.pageCount();
        if (!totalAsked_ || count == previous || pass >= 3) break;
        previous = count;
    }

    if (!aborted_) {
        inFooterPass_ = true;
        // Footers run after the body has settled, so the total they get is the real count and
        // asking for it causes no further pass.
        knownTotal_ = doc_.pageCount();
        if (onPageFooter)
            for (int i = 0; i < doc_.pageCount() && !aborted_; ++i) runFooter(i);
        inFooterPass_ = false;
    }
    if (aborted_) {
        doc_ = emptyDocument(setup_.orientation);
        return false;
    }
    return true;
}

bool ReportWriter::generate(const std::function<void(ReportWriter&)>& body, const PageSink& sink) {
    if (!sink) return generate(body);
    struct Running {
        ReportWriter& w;
        ~Running() {
            w.running_ = false;
            w.inFooterPass_ = false;
            w.hookDepth_ = 0;
            w.sink_ = nullptr;
            w.handing_ = false;
        }
    } guard{*this};
    running_ = true;
    aborted_ = false;
    lateTotal_ = false;
    sink_ = &sink;
    // One pass over the body. It begins by handing pages out; totalPages() can clear that flag on
    // the way, and the rest of the pass then only counts. The last page has no successor to finish
    // it, so it is finished here after the body returns.
    auto pass = [&](int known, bool totalKnown) {
        knownTotal_ = known;
        totalKnown_ = totalKnown;
        totalAsked_ = false;
        handing_ = true;
        handed_ = 0;
        layoutOnce(body);
        if (!aborted_ && page_ >= 0) finishStreamedPage();
    };
    pass(0, false);
    // The total was asked for before anything went out: this pass counted.
    if (!aborted_ && !handing_) pass(doc_.pageCount(), true);
    if (aborted_) {
        doc_ = emptyDocument(setup_.orientation);
        return false;
    }
    return true;
}

// The page being laid out is complete: its footer is drawn (the body's state
// kept aside), it goes to the sink and its items are dropped.
void ReportWriter::finishStreamedPage() {
    const int index = page_;
    if (onPageFooter) {
        // runFooter() resets the font and tabs before its hook saves them, so the hook's own
        // restore would bring back those defaults and not the body's state. The body still has
        // pages to print, hence this outer copy.
        SavedState body{font_, fixedLineHeight_, tabs_, tabIndex_};
        const double x = x_, y = y_;
        inFooterPass_ = true;
        runFooter(index);
        inFooterPass_ = false;
        font_ = body.font;
        fixedLineHeight_ = body.lineHeight;
        tabs_ = std::move(body.tabs);
        tabIndex_ = body.tabIndex;
        x_ = x;
        y_ = y;
        page_ = index;
    }
    // The footer has run by now. A total first asked for in the footer of page one is therefore
    // still in time: it clears the flag before that page goes out.
    if (handing_ && !aborted_) {
        if ((*sink_)(doc_, index)) ++handed_;
        else aborted_ = true;
    }
    // Also done while only counting, so that memory does not grow with the number of pages. The
    // page's place in the document stays, since later pages go on by index.
    doc_.releasePage(index);
}

void ReportWriter::runFooter(int index) {
    page_ = index;
    font_ = FontSpec();
    fixedLineHeight_ = 0;
    tabs_.clear();
    tabIndex_ = 0;
    x_ = sectionLeft();
    // The top of the footer's first line, in the default font, touches the bottom of the body
    // section.
    y_ = sectionBottom() + metrics(font_).ascent;
    runHook(onPageFooter);
}

void ReportWriter::layoutOnce(const std::function<void(ReportWriter&)>& body) {
    doc_ = emptyDocument(setup_.orientation);
    // No page yet: startPage() then neither looks for a heading to carry nor finishes a page of
    // the pass before.
    page_ = -1;
    font_ = FontSpec();
    fixedLineHeight_ = 0;
    tabs_.clear();
    tabIndex_ = 0;
    hookDepth_ = 0;
    heading_ = Heading();
    carrying_ = false;
    carried_ = false;
    headingShift_ = 0;
    startPage();
    if (!aborted_ && body) body(*this);
}

namespace {
// The distance may be negative, as it is for a heading going from the foot of one page to the top
// of the next.
void moveDown(PageItem& it, double dy) {
    it.y1 += dy;
    // A text's x2 and y2 are its horizontal clip box.
    if (it.kind != PageItem::Kind::Text) it.y2 += dy;
}
} // namespace

void ReportWriter::startPage() {
    // A heading with nothing after it on this page goes to the next one.
    std::vector<PageItem> carried;
    double carriedTop = 0;
    // Kept because the header on the new page moves the position; the body's distance below a
    // carried heading is worked out from it.
    const double yBefore = y_;
    if (page_ >= 0 && heading_.pending && heading_.page == page_) {
        std::vector<PageItem>& items = target().items;
        // Only a heading with something above it on its page is moved. One that opens the page
        // would gain no room by moving.
        if (heading_.movable && heading_.firstItem < items.size()) {
            carried.assign(std::make_move_iterator(items.begin() + std::ptrdiff_t(heading_.firstItem)),
                           std::make_move_iterator(items.end()));
            items.erase(items.begin() + std::ptrdiff_t(heading_.firstItem), items.end());
            carriedTop = heading_.top;
        }
        // Left behind (it opens its page), it is no longer pending, unless it
        // goes on being printed on the new page.
        if (carried.empty()) heading_.pending = heading_.depth > 0;
    }
    headingShift_ = 0;
    carried_ = false;
    carrying_ = !carried.empty();
    struct Carrying {
        bool& flag;
        ~Carrying() { flag = false; }
    } carryingGuard{carrying_};

    // Must come after the heading's items are taken out, or they would go out with the old page
    // and be released with it.
    if (sink_ && page_ >= 0) finishStreamedPage();
    if (aborted_) return;
    doc_.addPage();
    ++page_;
    x_ = sectionLeft();
    y_ = sectionTop() + metrics(font_).ascent;
    tabIndex_ = 0;
    bodyEmpty_ = true;
    bodyTop_ = std::nan("");
    if (onPageHeader) runHook(onPageHeader);
    x_ = sectionLeft();
    if (!heading_.pending) return;
    // Where the heading would have started had it begun on this page.
    const double top = !std::isnan(bodyTop_) ? bodyTop_ : heading_.ascent > 0 ? y_ - heading_.ascent : lineTop();
    // Fetched again because adding a page and running the header may have changed where the items
    // are.
    std::vector<PageItem>& items = target().items;
    heading_.page = page_;
    heading_.firstItem = items.size();
    heading_.top = top;
    // A heading moves once at most; a second break leaves it where it is.
    heading_.movable = false;
    if (carried.empty()) return;
    const double dy = top - carriedTop;
    for (PageItem& it : carried) {
        moveDown(it, dy);
        items.push_back(std::move(it));
    }
    // Example: a heading with its top at 25.0 and the body at 26.2 goes to a top of 2.0. The shift
    // is -23.0, so the body continues at 3.2, the same 1.2 below the top.
    y_ = yBefore + dy;
    // The carried items were added without markBody(), so the flag is set by hand.
    bodyEmpty_ = false;
    carried_ = true;
    headingShift_ = dy;
}

void ReportWriter::beginHeading() {
    // Read before the call below, which sets the pending state. Only the first of several joined
    // headings sets the ascent, as the group is placed by its top.
    const bool starts = !headingPending();
    beginHeading(lineTop());
    if (starts && heading_.depth > 0) heading_.ascent = metrics(font_).ascent;
}

// Notes where the heading's items begin on the page, so that startPage() can lift everything from
// there on. Calls from hooks and footers are ignored, because their items are not part of the
// body's flow.
void ReportWriter::beginHeading(double top) {
    if (hookDepth_ > 0 || inFooterPass_ || !running_ || aborted_ || page_ < 0) return;
    // Headings one after the other (a group's, then its first question's)
    // keep together.
    if (!(heading_.pending && heading_.page == page_)) {
        heading_.pending = true;
        heading_.page = page_;
        heading_.firstItem = target().items.size();
        heading_.top = top;
        heading_.ascent = 0;
        // Decided at the start: once the heading has printed something, the page would no longer
        // count as empty.
        heading_.movable = !bodyEmpty_;
    }
    ++heading_.depth;
}

// Closes one level only. The heading stays pending, so that a break straight after it still takes
// it along.
void ReportWriter::endHeading() {
    if (hookDepth_ > 0 || inFooterPass_ || !running_) return;
    if (heading_.depth > 0) --heading_.depth;
}

void ReportWriter::runHook(const Hook& hook) {
    // A hook's fonts and tabs are its own: the body continues with its own
    // once the hook returns (the print position is kept, so a header decides
    // where the body starts).
    SavedState saved{font_, fixedLineHeight_, tabs_, tabIndex_};
    // While the count is above zero, newLine() and newPage() start no page, so a header cannot
    // trigger itself again.
    struct Depth {
        int& d;
        Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(hookDepth_);
    hook(*this);
    font_ = saved.font;
    fixedLineHeight_ = saved.lineHeight;
    tabs_ = std::move(saved.tabs);
    tabIndex_ = saved.tabIndex;
}

// Asking is what makes a further pass necessary, so this const method has to record it. While the
// first pass runs the answer is 0; outside a run it is the document's actual count.
int ReportWriter::totalPages() const {
    if (!running_) return doc_.pageCount();
    auto* self = const_cast<ReportWriter*>(this);
    if (sink_) {
        // Streaming: footers run as pages complete, so they ask too.
        self->totalAsked_ = true;
        if (!totalKnown_ && self->handing_) {
            self->handing_ = false;   // go on counting
            // Example: a body that asks for the first time on page three has two pages out
            // already, and they cannot be called back. The run is aborted, and lateTotal_ tells
            // this case from a sink that refused a page.
            if (handed_ > 0) {        // pages without the total are out already
                self->lateTotal_ = true;
                self->aborted_ = true;
            }
        }
        return knownTotal_;
    }
    if (!inFooterPass_) self->totalAsked_ = true;
    return knownTotal_;
}

void ReportWriter::newPage() {
    // Hooks draw on their own page; the footer pass has every page already.
    if (aborted_ || hookDepth_ > 0 || inFooterPass_ || !running_) return;
    startPage();
}

Page& ReportWriter::target() { return doc_.pageAt(page_); }

// ---- print position ---------------------------------------------------------

double ReportWriter::lineHeight() const {
    return fixedLineHeight_ > 0 ? fixedLineHeight_ : metrics(font_).lineSpacing;
}

double ReportWriter::lineTop() const { return y_ - metrics(font_).ascent; }

double ReportWriter::lineBottom() const { return y_ + metrics(font_).descent; }

// After a break startPage() has already put the position on the first line, so the step that
// overflowed is not repeated and the remaining steps count from there. In hooks and footers the
// position may run past the section's bottom.
void ReportWriter::newLine(int n) {
    for (int i = 0; i < n && !aborted_; ++i) {
        y_ += lineHeight();
        x_ = sectionLeft();
        tabIndex_ = 0;
        if (hookDepth_ == 0 && !inFooterPass_ && running_ && lineBottom() > sectionBottom() + kEps) startPage();
    }
}

// Lines that still fit below the current one, which is not counted itself. The slack keeps 1.0 cm
// of room at 0.5 cm a line from coming out as 1 when the division gives 1.9999999.
int ReportWriter::linesLeft() const {
    const double h = lineHeight();
    if (h <= 0) return 0;
    const double room = sectionBottom() - lineBottom();
    return room < 0 ? 0 : int(std::floor(room / h + kEps));
}

void ReportWriter::keepSpace(double cm) {
    // The space is counted from the bottom of the current line. On a page without body content
    // nothing happens, since a block taller than a page would otherwise leave a blank page and
    // still not fit.
    if (lineBottom() + cm > sectionBottom() + kEps && !bodyEmpty_) newPage();
}

// ---- fonts ------------------------------------------------------------------

void ReportWriter::setFont(const FontSpec& f) { font_ = f; }

// Turns underlining off but keeps the current colour.
void ReportWriter::setFont(const QString& family, double pointSize, bool bold, bool italic) {
    FontSpec f = font_;
    f.family = family;
    f.pointSize = pointSize;
    f.bold = bold;
    f.italic = italic;
    f.underline = false;
    font_ = f;
}

void ReportWriter::setBold(bool on) { font_.bold = on; }
void ReportWriter::setItalic(bool on) { font_.italic = on; }
void ReportWriter::setUnderline(bool on) { font_.underline = on; }
void ReportWriter::setFontSize(double pointSize) { font_.pointSize = pointSize; }
void ReportWriter::setFontColor(const QColor& c) { font_.color = c; }

FontMetrics ReportWriter::metrics(const FontSpec& f) const { return fonts_->get(f).cm; }

double ReportWriter::textWidth(const QString& text) const { return textWidth(text, font_); }

double ReportWriter::textWidth(const QString& text, const FontSpec& f) const {
    return pxToCm(fonts_->get(f).fm.horizontalAdvance(text));
}

int ReportWriter::fontIndex(const FontSpec& f) {
    // The remembered index is checked against the document's table because every pass starts a new
    // document, in which it may be missing or belong to another font.
    if (fontIdx_ >= 0 && fontIdx_ < int(doc_.fonts().size()) && doc_.fonts()[size_t(fontIdx_)] == f)
        return fontIdx_;
    return fontIdx_ = doc_.fontIndex(f);
}

// ---- text -------------------------------------------------------------------

void ReportWriter::addText(const QString& text, double x, double y, Align align, const FontSpec& f,
                           double clipLeft, double clipRight, bool cutOnPurpose) {
    // Empty text leaves no item and does not mark the body as begun.
    if (aborted_ || page_ < 0 || text.isEmpty()) return;
    PageItem it;
    it.kind = PageItem::Kind::Text;
    it.align = align;
    it.font = fontIndex(f);
    it.color = f.color.isValid() ? f.color.rgba() : 0xff000000;
    it.x1 = x;
    it.y1 = y;
    // Equal limits, such as the 0 and 0 passed by the simple print methods, mean no clipping.
    if (clipRight > clipLeft) {
        it.x2 = clipLeft;
        it.y2 = clipRight;
        it.cutOnPurpose = cutOnPurpose;
    }
    it.text = text;
    target().items.push_back(std::move(it));
    markBody();
}

void ReportWriter::printLeft(const QString& text, double x) { addText(text, x, y_, Align::Left, font_, 0, 0); }

void ReportWriter::printCenter(const QString& text, double x) {
    addText(text, x, y_, Align::Center, font_, 0, 0);
}

void ReportWriter::printRight(const QString& text, double x) {
    addText(text, x, y_, Align::Right, font_, 0, 0);
}

void ReportWriter::print(const QString& text) {
    addText(text, x_, y_, Align::Left, font_, 0, 0);
    x_ += textWidth(text);
}

void ReportWriter::printAt(const QString& text, double x, double y, Align align) {
    addText(text, x, y, align, font_, 0, 0);
}

void ReportWriter::printAt(const QString& text, double x, double y, Align align, const FontSpec& f,
                           double clipLeft, double clipRight, bool cutOnPurpose) {
    addText(text, x, y, align, f, clipLeft, clipRight, cutOnPurpose);
}

namespace {

// The length of the longest start of `s` no wider than `maxPx` (at least one
// character, and never the first half of a surrogate pair); the whole length
// when all of it fits. The search starts from `palpite` (the length of the
// line before, lines of one word being alike) and steps away from it
// doubling, then halves the bracket found: a few measurements of starts
// about a line long, so a word of any length is cut in time proportional to
// its length.
qsizetype prefixoQueCabe(const QFontMetricsF& fm, QStringView s, double maxPx, qsizetype palpite) {
    const qsizetype n = s.size();
    auto cabe = [&](qsizetype k) { return fm.horizontalAdvance(s.left(k).toString()) <= maxPx; };
    qsizetype cabeAte = 1;   // a length that fits (one character is taken whatever its width)
    qsizetype naoCabe = n + 1; // a length known not to fit (n + 1: none known)
    const qsizetype inicio = std::clamp<qsizetype>(palpite, 1, n);
    if (inicio > 1 && !cabe(inicio)) {
        naoCabe = inicio;
        // Steps back by 1, 2, 4 and so on from the guess. With a guess of 100 and 90 fitting, it
        // tries 99, 98, 96, 92 and 84, which leaves 84 to 92 to halve.
        for (qsizetype passo = 1;; passo *= 2) {
            const qsizetype k = inicio - passo;
            if (k <= 1) break;
            if (cabe(k)) {
                cabeAte = k;
                break;
            }
            naoCabe = k;
        }
    } else {
        cabeAte = inicio;
        // The same outwards. From a guess of 1 with 100 fitting it tries 2, 3, 5 and so on up to
        // 65 and 129; from a guess of 100 it measures only 100 and 101.
        for (qsizetype passo = 1; cabeAte < n; passo *= 2) {
            const qsizetype k = std::min(n, inicio + passo);
            if (!cabe(k)) {
                naoCabe = k;
                break;
            }
            cabeAte = k;
        }
        if (cabeAte == n) return n;
    }
    // From here cabeAte fits, or is the single character always taken, and naoCabe is a measured
    // length that does not fit. Halving keeps both true until they are neighbours.
    while (naoCabe - cabeAte > 1) {
        const qsizetype meio = cabeAte + (naoCabe - cabeAte) / 2;
        (cabe(meio) ? cabeAte : naoCabe) = meio;
    }
    // A cut inside a surrogate pair goes back one unit. At length 1 it goes forward and takes the
    // whole pair, even if too wide, since a cut of zero would never advance.
    if (cabeAte < n && s[cabeAte - 1].isHighSurrogate()) cabeAte += cabeAte == 1 ? 1 : -1;
    return cabeAte;
}

} // namespace

QStringList ReportWriter::wrapText(const QString& text, double width) const {
    return wrapText(text, width, font_);
}

// Gives at least one line, an empty one for empty text, and keeps blank lines as empty entries.
// Spaces at the start of a paragraph and runs of them are lost, because words are rejoined with
// one space.
QStringList ReportWriter::wrapText(const QString& text, double width, const FontSpec& f) const {
    QStringList lines;
    const QFontMetricsF& fm = fonts_->get(f).fm;
    const double maxPx = cmToPx(width);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString para : paragraphs) {
        if (para.endsWith(QLatin1Char('\r'))) para.chop(1);
        if (para.trimmed().isEmpty()) {
            lines << QString();
            continue;
        }
        QString current;
        const QStringList words = para.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (current.isEmpty() || fm.horizontalAdvance(candidate) <= maxPx) {
                current = candidate;
            } else {
                lines << current;
                current = word;
            }
            // A single word wider than the column is cut where it overflows.
            if (current.size() > 1 && fm.horizontalAdvance(current) > maxPx) {
                QStringView resto(current);
                qsizetype cut = 1;
                // Each cut is the guess for the next. The rest that fits stays as the current
                // line, so the following words can join it. The view points into the current
                // string, which must not change until the loop is done.
                while (resto.size() > 1 && (cut = prefixoQueCabe(fm, resto, maxPx, cut)) < resto.size()) {
                    lines << resto.left(cut).toString();
                    resto = resto.mid(cut);
                }
                current = resto.toString();
            }
        }
        lines << current;
    }
    return lines;
}

// Moves down between lines but not after the last, so the caller continues on the last line
// printed. A long text can run on to new pages.
int ReportWriter::printWrapped(const QString& text, double x, double width) {
    const QStringList lines = wrapText(text, width);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) newLine();
        printLeft(lines[i], x);
    }
    return int(lines.size());
}

// ---- tabs -------------------------------------------------------------------

void ReportWriter::clearTabs() {
    tabs_.clear();
    tabIndex_ = 0;
}

void ReportWriter::setTab(double left, Align align, double width, double margin, int borders, const QColor& shade) {
    // A negative left edge joins the tab to the right edge of the one before, or to the section's
    // left edge for the first.
    if (left < 0) left = tabs_.empty() ? sectionLeft() : tabs_.back().left + tabs_.back().width;
    tabs_.push_back({left, width, margin, align, borders, shade});
}

void ReportWriter::tab(const QString& text) {
    // Text beyond the last tab is dropped; newLine() starts again at the first.
    if (tabIndex_ >= int(tabs_.size())) return;
    const Tab& t = tabs_[size_t(tabIndex_++)];
    const double top = lineTop(), bottom = lineBottom();
    const double right = t.left + t.width;
    // Drawn before the text, which would otherwise be covered by the shading.
    if (t.shade.isValid()) fillRect(QRectF(t.left, top, t.width, bottom - top), t.shade);
    double anchor = t.left + t.margin;
    if (t.align == Align::Center) anchor = t.left + t.width / 2;
    else if (t.align == Align::Right) anchor = right - t.margin;
    // The text is clipped to the cell less its margins: a right-aligned tab at 2 cm, 4 cm wide
    // with a 0.1 margin, has its anchor at 5.9 and clips from 2.1 to 5.9.
    addText(text, anchor, y_, t.align, font_, t.left + t.margin, right - t.margin);
    if (t.borders & BorderTop) hLine(t.left, right, top);
    if (t.borders & BorderBottom) hLine(t.left, right, bottom);
    if (t.borders & BorderLeft) line(t.left, top, t.left, bottom);
    if (t.borders & BorderRight) line(right, top, right, bottom);
    x_ = right;
}

// ---- graphics ---------------------------------------------------------------

void ReportWriter::line(double x1, double y1, double x2, double y2, double width, const QColor& color) {
    if (aborted_ || page_ < 0) return;
    PageItem it;
    it.kind = PageItem::Kind::Line;
    it.x1 = x1;
    it.y1 = y1;
    it.x2 = x2;
    it.y2 = y2;
    it.width = width;
    it.color = color.rgba();
    target().items.push_back(std::move(it));
    markBody();
}

void ReportWriter::rectangle(const QRectF& r, double penWidth, const QColor& pen, const QColor& fill) {
    if (aborted_ || page_ < 0) return;
    PageItem it;
    it.kind = PageItem::Kind::Rect;
    it.x1 = r.left();
    it.y1 = r.top();
    it.x2 = r.right();
    it.y2 = r.bottom();
    it.width = penWidth;
    it.color = pen.rgba();
    // Without a valid fill colour the value is 0, which is fully transparent.
    it.fill = fill.isValid() ? fill.rgba() : 0;
    target().items.push_back(std::move(it));
    markBody();
}

void ReportWriter::picture(const QRectF& r, const QImage& image, bool keepAspect) {
    if (aborted_ || page_ < 0 || image.isNull() || r.width() <= 0 || r.height() <= 0) return;
    // Rounded up, so that a very small rectangle still gets at least one pixel.
    const int maxW = int(std::ceil(r.width() / 2.54 * kPictureDpi));
    const int maxH = int(std::ceil(r.height() / 2.54 * kPictureDpi));
    QImage img = image;
    // Pictures are only made smaller; one with fewer pixels than the limit is stored as it is.
    if (image.width() > maxW || image.height() > maxH) {
        // The target size and aspect mode are part of the key, because the same picture may be
        // placed in different rectangles. A logo repeated on each page, or in each pass, is scaled
        // once while its entry lasts.
        const QString key = QStringLiteral("%1:%2:%3:%4").arg(image.cacheKey()).arg(maxW).arg(maxH).arg(keepAspect);
        auto found = fonts_->scaled.constFind(key);
        if (found != fonts_->scaled.constEnd()) {
            img = *found;
        } else {
            img = image.scaled(maxW, maxH, keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
            // Emptied as a whole once it holds more than 256 pictures, which bounds the memory; a
            // picture needed again is simply scaled anew.
            if (fonts_->scaled.size() > 256) fonts_->scaled.clear();
            fonts_->scaled.insert(key, img);
        }
    }
    PageItem it;
    it.kind = PageItem::Kind::Picture;
    it.image = doc_.imageIndex(img);
    it.x1 = r.left();
    it.y1 = r.top();
    it.x2 = r.right();
    it.y2 = r.bottom();
    it.keepAspect = keepAspect;
    target().items.push_back(std::move(it));
    markBody();
}

QImage ReportWriter::decodeImage(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QImage();
    return QImage::fromData(bytes);
}

// False means that the bytes gave no image. True does not promise an item on the page, since a
// rectangle without area is still skipped.
bool ReportWriter::picture(const QRectF& r, const QByteArray& bytes, bool keepAspect) {
    const QImage img = decodeImage(bytes);
    if (img.isNull()) return false;
    picture(r, img, keepAspect);
    return true;
}

} // namespace talvane::report
