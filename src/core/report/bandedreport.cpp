/*
 * Lays out banded list reports: callers fill bands with elements, and generate() walks the lists
 * row by row and draws through the writer. Engine::body() prints title, lists and summary, while
 * the writer's page hooks run pageStart() and pageFooter(). For each row runList() updates the
 * totals, prints details and sub-lists, then compares the next row's group keys to choose the
 * footers and headers that follow. printBand() decides on page breaks, and y_ carries the vertical
 * position from band to band. Totals and list state are found by the addresses of elements and
 * lists, so these must stay put while generate() runs.
 */
#include "core/report/bandedreport.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace talvane::report {

// ---- band building ------------------------------------------------------------

namespace {
Element textElement(double x, double y, const FontSpec& f, Align a, double width) {
    Element e;
    e.kind = Element::Kind::Text;
    // The box height stays 0 because text height comes from the font; bandHeight() works it out
    // for wrapped texts.
    e.box = QRectF(x, y, width, 0);
    e.font = f;
    e.align = a;
    return e;
}
} // namespace

Element& Band::text(double x, double y, const QString& literal, const FontSpec& f, Align a, double width) {
    Element e = textElement(x, y, f, a, width);
    e.literal = literal;
    // The reference points into a vector, so it holds only until the next element is added to this
    // band; set extra properties such as wrap or format right away.
    return elements.emplace_back(std::move(e));
}

Element& Band::field(double x, double y, const QString& name, const FontSpec& f, Align a, double width) {
    Element e = textElement(x, y, f, a, width);
    e.field = name;
    return elements.emplace_back(std::move(e));
}

Element& Band::expression(double x, double y, TextExpression expr, const FontSpec& f, Align a, double width) {
    Element e = textElement(x, y, f, a, width);
    e.expression = std::move(expr);
    return elements.emplace_back(std::move(e));
}

Element& Band::total(Aggregate kind, double x, double y, const QString& name, const FontSpec& f, Align a,
                     double width) {
    Element e = textElement(x, y, f, a, width);
    e.aggregate = kind;
    e.field = name;
    return elements.emplace_back(std::move(e));
}

Element& Band::line(double x1, double y1, double x2, double y2, double width, const QColor& color) {
    Element e;
    e.kind = Element::Kind::Line;
    // The corners are kept as given and not normalized, so a line that rises to the right has a
    // negative box height and still draws from its first point to its second.
    e.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    e.penWidth = width;
    e.color = color;
    return elements.emplace_back(std::move(e));
}

Element& Band::rectangle(const QRectF& r, double penWidth, const QColor& pen, const QColor& fill) {
    Element e;
    e.kind = Element::Kind::Rect;
    e.box = r;
    e.penWidth = penWidth;
    e.color = pen;
    e.fill = fill;
    return elements.emplace_back(std::move(e));
}

Element& Band::picture(const QRectF& r, const QImage& image, bool keepAspect) {
    Element e;
    e.kind = Element::Kind::Picture;
    e.box = r;
    e.image = image;
    e.keepAspect = keepAspect;
    return elements.emplace_back(std::move(e));
}

Element& Band::pictureField(const QRectF& r, const QString& name, bool keepAspect) {
    Element e;
    e.kind = Element::Kind::Picture;
    e.box = r;
    e.field = name;
    e.keepAspect = keepAspect;
    return elements.emplace_back(std::move(e));
}

Element& Band::pictureExpression(const QRectF& r, ImageExpression expr, bool keepAspect) {
    Element e;
    e.kind = Element::Kind::Picture;
    e.box = r;
    e.imageExpression = std::move(expr);
    e.keepAspect = keepAspect;
    return elements.emplace_back(std::move(e));
}

// The order of the calls is the nesting order: the first group added is the outermost. Groups live
// in a deque, so the returned reference survives later additions.
Group& ListBand::addGroup(const QString& field) {
    Group& g = groups.emplace_back();
    g.field = field;
    return g;
}

Group& ListBand::addGroup(std::function<QVariant(const RowSource&)> key) {
    Group& g = groups.emplace_back();
    g.key = std::move(key);
    return g;
}

// The source is not owned and must outlive the report run. reloadFn is called with the master's
// row before each pass over the child list.
ListBand& ListBand::addChild(RowSource* src, std::function<void(const RowSource& master)> reloadFn) {
    ListBand& c = children.emplace_back(src);
    c.reload = std::move(reloadFn);
    return c;
}

// ---- running --------------------------------------------------------------------

namespace {

// Totals of the aggregate elements of one footer band.
class Scope {
public:
    // Stores pointers to the band's elements, so the band must not gain or lose elements
    // afterwards.
    void collect(const Band& band) {
        for (const Element& e : band.elements)
            if (e.aggregate != Aggregate::None) {
                Acc a;
                a.element = &e;
                accs_.push_back(a);
            }
    }
    bool empty() const { return accs_.empty(); }
    void reset() {
        for (Acc& a : accs_) {
            const Element* e = a.element;
            // Assigning a fresh accumulator also wipes its element pointer, which is why that is
            // saved first and put back.
            a = Acc();
            a.element = e;
        }
    }
    void add(const RowSource& row) {
        for (Acc& a : accs_) {
            const Element& e = *a.element;
            // With no field there is no value to read, so the row itself is counted.
            if (e.field.isEmpty()) {
                ++a.count;
                continue;
            }
            const QVariant v = row.value(e.field);
            // Null values are left out of the count as well as the sum: 10, null and 20 give a
            // count of 2 and an average of 15, not 10.
            if (v.isNull() || !v.isValid()) continue;
            ++a.count;
            switch (e.aggregate) {
            case Aggregate::Sum:
            case Aggregate::Average: {
                const int t = v.typeId();
                // One value of a non-integer type turns the whole total into a double until the
                // next reset: ints 2 and 3 give the integer 5, while 2 and 3.5 give the double
                // 5.5.
                if (t != QMetaType::Int && t != QMetaType::LongLong && t != QMetaType::UInt &&
                    t != QMetaType::ULongLong && t != QMetaType::Short && t != QMetaType::Long)
                    a.integral = false;
                a.sum += v.toDouble();
                break;
            }
            case Aggregate::Min:
                // A null best means no value has been seen yet. Values that cannot be ordered
                // against it leave it unchanged.
                if (a.best.isNull() || QVariant::compare(v, a.best) == QPartialOrdering::Less) a.best = v;
                break;
            case Aggregate::Max:
                if (a.best.isNull() || QVariant::compare(v, a.best) == QPartialOrdering::Greater) a.best = v;
                break;
            default:
                break;
            }
        }
    }
    // Finds the total by element address, not by field name, so two totals of the same field stay
    // separate. With no rows added, a sum is the integer 0 and an average, minimum or maximum is
    // null.
    QVariant result(const Element* e) const {
        for (const Acc& a : accs_) {
            if (a.element != e) continue;
            switch (e->aggregate) {
            case Aggregate::Count:
                return QVariant::fromValue<qint64>(a.count);
            case Aggregate::Sum:
                if (a.integral) return QVariant::fromValue<qint64>(qint64(std::llround(a.sum)));
                return a.sum;
            case Aggregate::Average:
                return a.count ? QVariant(a.sum / double(a.count)) : QVariant();
            case Aggregate::Min:
            case Aggregate::Max:
                return a.best;
            case Aggregate::None:
                break;
            }
        }
        return QVariant();
    }

private:
    struct Acc {
        const Element* element = nullptr;
        qint64 count = 0;
        double sum = 0;
        bool integral = true;
        QVariant best;
    };
    std::vector<Acc> accs_;
};

// The last row of a list, kept so footers show the group they close (the
// source has already moved to the next group's first row).
class SnapshotRow : public RowSource {
public:
    // Called at the start of each run of the list, since the source's fields may differ after a
    // reload. Names are indexed in lower case; if two differ only in case, the later one wins.
    void attach(const RowSource& src) {
        names_ = src.fieldNames();
        index_.clear();
        for (int i = 0; i < names_.size(); ++i) index_.insert(names_[i].toLower(), i);
        source_ = &src;
    }
    // Has to run before the source moves on, as it copies whatever row the source is on now.
    void capture() { source_->readRow(values_); }
    bool first() override { return false; }
    bool next() override { return false; }
    QVariant value(const QString& field) const override {
        const int i = index_.value(field.toLower(), -1);
        // An unknown field name throws, so a misspelt name in a footer stops the report instead of
        // printing blank.
        if (i < 0) throw std::invalid_argument("field not found: " + field.toStdString());
        return size_t(i) < values_.size() ? values_[size_t(i)] : QVariant();
    }
    // Texts keep the source's own formatting when the source is on that row.
    QStringList fieldNames() const override { return names_; }

private:
    const RowSource* source_ = nullptr;
    QStringList names_;
    QHash<QString, int> index_;
    std::vector<QVariant> values_;
};

// Pairs beginRead() with endRead() on every way out of runList(), including early returns and
// exceptions.
struct ReadGuard {
    RowSource* src;
    explicit ReadGuard(RowSource* s) : src(s) { src->beginRead(); }
    ~ReadGuard() { src->endRead(); }
};

} // namespace

// Holds the state of one generate() call. The writer calls back into it for page starts and ends,
// often from inside printBand(), so y_ and bodyEmpty_ can change across a newPage() call.
class BandedReport::Engine {
public:
    Engine(BandedReport& r) : report_(r), w_(r.writer_) {
        summaryScope_.collect(r.summary);
        for (ListBand& l : r.lists) prepare(l);
    }

    void pageStart() {
        // No list is open when page one starts, so leftovers are dropped and body() can be run
        // again with the same engine.
        if (w_.currentPage() == 1) {
            repeats_.clear();
            views_.clear();
        }
        y_ = w_.sectionTop();
        bodyEmpty_ = true;
        // While this is set printBand() does not ask for a new page, which would otherwise start
        // another page from within the page start.
        inPageStart_ = true;
        // Headings the page break takes along come below the repeated ones
        // and are not repeated themselves.
        if (!w_.carryingHeading()) pendingHeads_.clear();
        // The page header reads the row of the innermost open list, or no row at all outside the
        // lists.
        printBand(report_.pageHeader, currentView(), nullptr);
        for (const Repeat& r : repeats_)
            if (std::find(pendingHeads_.begin(), pendingHeads_.end(), r.band) == pendingHeads_.end())
                printBand(*r.band, views_[r.view], nullptr);
        inPageStart_ = false;
        w_.setBodyTop(y_);
    }

    void pageFooter() {
        const Band& f = report_.pageFooter;
        if (f.isEmpty()) return;
        // Uses the declared height, the same one bodyBottom() reserves: with the section ending at
        // 28 and a height of 1.5, the footer starts at 26.5 and the body stops there.
        y_ = w_.sectionBottom() - f.height;
        inPageStart_ = true;
        printBand(f, nullptr, nullptr);
        inPageStart_ = false;
    }

    void body() {
        summaryScope_.reset();
        printBand(report_.title, nullptr, nullptr);
        for (ListBand& l : report_.lists) {
            if (w_.aborted()) return;
            runList(l, true);
        }
        printBand(report_.summary, nullptr, &summaryScope_);
    }

private:
    struct ListState {
        Scope footerScope;
        std::vector<Scope> groupScopes;
        SnapshotRow snapshot;
        bool needSnapshot = false;
    };
    struct Repeat {
        const Band* band;
        // An index rather than a row pointer, because runList() swaps the entry between the live
        // source and the snapshot while footers print.
        size_t view;                    // index in views_ of the row the band reads when repeated
    };

    void prepare(ListBand& l) {
        auto st = std::make_unique<ListState>();
        st->footerScope.collect(l.footer);
        st->groupScopes.resize(l.groups.size());
        for (size_t g = 0; g < l.groups.size(); ++g) st->groupScopes[g].collect(l.groups[g].footer);
        // Copying each row is only worth it when a list or group footer will print, so the
        // snapshot is skipped otherwise.
        st->needSnapshot = !l.footer.isEmpty();
        for (const Group& g : l.groups)
            if (!g.footer.isEmpty()) st->needSnapshot = true;
        states_.emplace(&l, std::move(st));
        for (ListBand& c : l.children) prepare(c);
    }

    const RowSource* currentView() const { return views_.empty() ? nullptr : views_.back(); }
    double bodyBottom() const {
        const double f = report_.pageFooter.isEmpty() ? 0 : report_.pageFooter.height;
        return w_.sectionBottom() - f;
    }

    static QVariant groupKey(const Group& g, const RowSource& row) {
        // The key function takes precedence; the field name is used only when no function is set.
        return g.key ? g.key(row) : row.value(g.field);
    }

    // Runs one list and, by recursion, its sub-lists. Each open list adds one entry to views_ and
    // removes it at the end, so the entry of the enclosing list is last again when this returns.
    void runList(ListBand& l, bool topLevel) {
        if (!l.source) return;
        ListState& st = *states_.at(&l);
        RowSource& src = *l.source;
        ReadGuard guard(&src);
        bool has = src.first();
        // Returns before anything is pushed on views_ or repeats_, so there is nothing to undo but
        // the read, which the guard ends.
        if (!has && !l.printWhenEmpty) return;

        views_.push_back(&src);
        const size_t repeatsAtStart = repeats_.size();
        st.footerScope.reset();
        if (st.needSnapshot) st.snapshot.attach(src);
        const double firstDetail = l.details.empty() ? 0 : l.details.front().height;

        printBand(l.header, &src, nullptr, firstDetail, true, true);
        const size_t viewIndex = views_.size() - 1;
        // Registered only after the header has printed; otherwise a page break caused by the
        // header itself would print it twice.
        if (l.header.repeatOnNewPage) repeats_.push_back({&l.header, viewIndex});

        const size_t n = l.groups.size();
        std::vector<QVariant> keys(n);
        // The value size_t(-1) marks a group with no entry in repeats_.
        std::vector<size_t> groupRepeat(n, size_t(-1));
        // A group header that starts a new page does so for every group but
        // the list's first, which follows whatever came before it.
        auto openGroups = [&](size_t from, bool listStart) {
            for (size_t g = from; g < n && !w_.aborted(); ++g) {
                keys[g] = groupKey(l.groups[g], src);
                // Totals restart when a group opens, after its previous footer has already used
                // them.
                st.groupScopes[g].reset();
                printBand(l.groups[g].header, &src, nullptr, firstDetail, !listStart, true);
                if (l.groups[g].header.repeatOnNewPage) {
                    groupRepeat[g] = repeats_.size();
                    repeats_.push_back({&l.groups[g].header, viewIndex});
                }
            }
        };

        if (has) openGroups(0, true);
        while (has && !w_.aborted()) {
            st.footerScope.add(src);
            for (Scope& s : st.groupScopes) s.add(src);
            // Rows of sub-lists are left out, so the summary totals cover the top lists only.
            if (topLevel) summaryScope_.add(src);

            for (const Band& d : l.details) printBand(d, &src, nullptr);
            for (ListBand& c : l.children) {
                if (w_.aborted()) break;
                // The reload must come before runList(), whose first() reads the freshly loaded
                // rows.
                if (c.reload) c.reload(src);
                runList(c, false);
            }
            if (st.needSnapshot) st.snapshot.capture();

            has = src.next();
            // Index of the outermost group that ends; n means none does and 0, as after the last
            // row, means all do. With two groups, going from (A, 1) to (A, 2) gives 1 and closes
            // the inner one; going from (A, 1) to (B, 1) gives 0 and closes both, though the inner
            // key is equal.
            size_t changed = 0;
            if (has) {
                changed = n;
                for (size_t g = 0; g < n; ++g)
                    if (groupKey(l.groups[g], src) != keys[g]) {
                        changed = g;
                        break;
                    }
            }
            if (changed < n) {
                // Footers of the groups that end, innermost first, on the
                // row that ended them.
                views_[viewIndex] = &st.snapshot;
                for (size_t g = n; g-- > changed;) {
                    printBand(l.groups[g].footer, &st.snapshot, &st.groupScopes[g]);
                    if (groupRepeat[g] != size_t(-1)) {
                        // Cuts the list back to where this group's header was added, after its
                        // footer, so a page started by the footer still shows the header.
                        repeats_.resize(groupRepeat[g]);
                        groupRepeat[g] = size_t(-1);
                    }
                }
                views_[viewIndex] = &src;
            }
            if (has) openGroups(changed, false);
        }

        const RowSource* footerRow = st.needSnapshot ? static_cast<const RowSource*>(&st.snapshot) : &src;
        views_[viewIndex] = footerRow;
        // The repeated heads end before the list footer prints, so a page holding just that footer
        // does not get column heads.
        repeats_.resize(repeatsAtStart);
        printBand(l.footer, footerRow, &st.footerScope);
        views_.pop_back();
    }

    // A total wins over an expression, an expression over a field, and a field over the literal. A
    // custom format receives the raw value; without one a field uses the source's own text.
    QString elementText(const Element& e, const BandContext& ctx, const Scope* scope) const {
        if (e.aggregate != Aggregate::None) {
            const QVariant v = scope ? scope->result(&e) : QVariant();
            return e.format ? e.format(v) : displayText(v);
        }
        if (e.expression) return e.expression(ctx);
        if (!e.field.isEmpty()) {
            if (!ctx.row) return QString();
            return e.format ? e.format(ctx.row->value(e.field)) : ctx.row->text(e.field);
        }
        return e.literal;
    }

    // The declared height is a minimum that wrapped texts can raise. Three lines at y 0.1 with
    // spacing 0.5, ascent 0.4 and descent 0.1 need 0.1 + 2 * 0.5 + 0.5 = 1.6, so a band of 0.6
    // grows to 1.6. Expressions of wrapped texts run here and again when drawn, so they should
    // have no side effects.
    double bandHeight(const Band& b, const BandContext& ctx, const Scope* scope) const {
        double h = b.height;
        for (const Element& e : b.elements) {
            if (e.kind != Element::Kind::Text || !e.wrap || e.box.width() <= 0) continue;
            if (e.printWhen && !e.printWhen(ctx)) continue;
            const int lines = int(w_.wrapText(elementText(e, ctx, scope), e.box.width(), e.font).size());
            const FontMetrics m = w_.metrics(e.font);
            h = std::max(h, e.box.y() + (lines - 1) * m.lineSpacing + m.ascent + m.descent);
        }
        return h;
    }

    // Prints a band at the current position, starting a new page first when
    // it does not fit (with `keepWith` cm of the next band for headers). A
    // heading (list and group headers) keeps with the band after it: when
    // that one starts a new page, the headings printed since the last row
    // move to it (ReportWriter::beginHeading).
    void printBand(const Band& b, const RowSource* row, const Scope* scope, double keepWith = 0,
                   bool honourNewPage = true, bool heading = false) {
        if (w_.aborted() || b.isEmpty()) return;
        BandContext ctx(w_, row, y_);
        if (b.printWhen && !b.printWhen(ctx)) return;
        const double h = bandHeight(b, ctx, scope);
        if (!inPageStart_) {
            // newPage() resets y_ through pageStart(), so the old position is kept for working out
            // where carried headings end.
            const double before = y_;
            const bool asked = b.newPageBefore && honourNewPage && !bodyEmpty_;
            // With the body ending at 26.5, a band of 0.5 at 25.8 that keeps 0.6 with it would
            // reach 26.9 and moves on. On an empty body it prints even if too tall, since a new
            // page would offer no more room. The small tolerance absorbs rounding when a band fits
            // exactly.
            if (asked || (y_ + h + keepWith > bodyBottom() + 1e-6 && !bodyEmpty_)) {
                w_.newPage();
                if (w_.headingCarried()) {
                    // The headings moved by this shift, so the band goes directly below them. They
                    // also count as body content.
                    y_ = before + w_.headingShift();
                    bodyEmpty_ = false;
                }
            }
            if (w_.aborted()) return;
            ctx.top = y_;
            if (heading) {
                pendingHeads_.push_back(&b);
                w_.beginHeading(ctx.top);
            }
        }
        ctx.height = h;
        for (const Element& e : b.elements) drawElement(e, ctx, scope);
        if (b.onDraw) {
            // Text is placed by its baseline, so the ascent is added to put the first line just
            // under the band's top.
            w_.gotoXY(w_.sectionLeft(), ctx.top + w_.metrics(w_.font()).ascent);
            b.onDraw(ctx);
        }
        // The next band starts below the computed height, whatever onDraw printed. An onDraw that
        // changes ctx.top moves the next band too, while changing ctx.height does not.
        y_ = ctx.top + h;
        if (!inPageStart_) {
            if (heading) w_.endHeading();
            else if (!w_.headingPending()) pendingHeads_.clear();   // the headings have their row
            bodyEmpty_ = false;
        }
    }

    void drawElement(const Element& e, const BandContext& ctx, const Scope* scope) {
        if (e.printWhen && !e.printWhen(ctx)) return;
        const double top = ctx.top;
        switch (e.kind) {
        case Element::Kind::Text: {
            const QString s = elementText(e, ctx, scope);
            if (s.isEmpty()) return;
            const double left = e.box.x(), width = e.box.width();
            // The anchor depends on the alignment: a box at 2 with width 5 gives 2 for left, 4.5
            // for center and 7 for right. Without a width the anchor is x itself.
            double anchor = left;
            if (width > 0 && e.align == Align::Center) anchor = left + width / 2;
            else if (width > 0 && e.align == Align::Right) anchor = left + width;
            const FontMetrics m = w_.metrics(e.font);
            double baseline = top + e.box.y() + m.ascent;
            // A text that fits its box is printed as it is (its own spacing kept).
            if (e.wrap && width > 0 && (s.contains(QLatin1Char('\n')) || w_.textWidth(s, e.font) > width)) {
                for (const QString& line : w_.wrapText(s, width, e.font)) {
                    w_.printAt(line, anchor, baseline, e.align, e.font, left, left + width);
                    baseline += m.lineSpacing;
                }
            } else {
                w_.printAt(s, anchor, baseline, e.align, e.font, width > 0 ? left : 0, width > 0 ? left + width : 0,
                           e.cutOnPurpose);
            }
            break;
        }
        case Element::Kind::Line:
            w_.line(e.box.left(), top + e.box.top(), e.box.right(), top + e.box.bottom(), e.penWidth, e.color);
            break;
        case Element::Kind::Rect:
            w_.rectangle(e.box.translated(0, top), e.penWidth, e.color, e.fill);
            break;
        case Element::Kind::Picture: {
            const QRectF r = e.box.translated(0, top);
            // A computed picture wins over a field, and a field over the fixed picture. A field
            // picture outside any list has no row and draws nothing.
            if (e.imageExpression) w_.picture(r, e.imageExpression(ctx), e.keepAspect);
            else if (!e.field.isEmpty()) {
                if (ctx.row) w_.picture(r, ctx.row->value(e.field).toByteArray(), e.keepAspect);
            } else w_.picture(r, e.image, e.keepAspect);
            break;
        }
        }
    }

    BandedReport& report_;
    ReportWriter& w_;
    double y_ = 0;
    bool inPageStart_ = false;   // page header, repeated heads and page footer
    bool bodyEmpty_ = true;      // nothing but headers on this page yet
    Scope summaryScope_;
    std::unordered_map<const ListBand*, std::unique_ptr<ListState>> states_;
    // One entry per open list, innermost last.
    std::vector<const RowSource*> views_;
    std::vector<Repeat> repeats_;
    std::vector<const Band*> pendingHeads_;   // headings printed since the last row on this page
};

BandedReport::BandedReport() = default;
BandedReport::~BandedReport() = default;

bool BandedReport::generate() {
    writer_.setPageSetup(page);
    Engine engine(*this);
    writer_.onPageHeader = [&engine](ReportWriter&) { engine.pageStart(); };
    writer_.onPageFooter = [&engine](ReportWriter&) { engine.pageFooter(); };
    // Declared after the engine and so destroyed before it: the hooks hold a reference to the
    // engine and must be gone first, also when an exception ends the run.
    struct Unhook {
        ReportWriter& w;
        ~Unhook() { w.onPageHeader = nullptr; w.onPageFooter = nullptr; }
    } unhook{writer_};
    return writer_.generate([&engine](ReportWriter&) { engine.body(); });
}

} // namespace talvane::report
