#pragma once
// Banded list reports on top of the writer: a page header and a page footer
// on every page, a title once, lists of rows (a header before the first row,
// repeatable as column heads on every page, detail bands per row, groups with
// a header and a footer whenever a key changes from one row to the next, a
// footer after the last row), sub-lists reloaded for every row of their master
// list, and a summary at the end. Footers of lists and groups and the summary
// can hold totals (sum, count, average, minimum, maximum) over their rows.
//
// Bands hold elements placed in centimetres: x from the paper's left edge,
// y from the band's top. Elements and bands may carry a condition; a band's
// onDraw can draw anything else with the writer.
//
//     MemoryRowSource rows(...);
//     BandedReport r;
//     r.pageHeader.height = 1.2;
//     r.pageHeader.text(1, 0.2, "Relatório", FontSpec("Arial", 16, true));
//     ListBand& list = r.addList(&rows);
//     list.header.repeatOnNewPage = true;
//     list.header.text(1, 0, "Nome", bold);
//     Group& g = list.addGroup("Equipe");
//     g.header.field(1, 0, "Equipe", bold);
//     list.detail().field(1, 0, "Nome");
//     g.footer.total(Aggregate::Count, 1, 0, QString());
//     r.generate();  // r.document() is then ready for writePdf() or showPreview()

#include "core/report/reportwriter.h"
#include "core/report/rowsource.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace talvane::report {

// What expressions, conditions and onDraw see while a band prints.
class BandContext {
public:
    BandContext(ReportWriter& w, const RowSource* r, double t) : writer(w), row(r), top(t) {}
    ReportWriter& writer;
    const RowSource* row;          // current row of the innermost list; null outside lists
    double top;                    // top of the band on the page (cm)
    double height = 0;             // height the band takes

    int page() const { return writer.currentPage(); }
    int totalPages() const { return writer.totalPages(); }
    QVariant value(const QString& field) const { return row ? row->value(field) : QVariant(); }
    QString text(const QString& field) const { return row ? row->text(field) : QString(); }
};

using Formatter = std::function<QString(const QVariant&)>;
using TextExpression = std::function<QString(const BandContext&)>;
using ImageExpression = std::function<QImage(const BandContext&)>;
using Condition = std::function<bool(const BandContext&)>;

enum class Aggregate { None, Sum, Count, Average, Min, Max };

struct Element {
    enum class Kind { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    // Text: x, y of the box, width (0: no box, x is the alignment anchor).
    // Line: from topLeft() to bottomRight(). Rect and Picture: the rectangle.
    QRectF box;
    Align align = Align::Left;
    FontSpec font;
    QString literal;               // fixed text
    QString field;                 // Text: the field's text; Picture: the field's picture bytes
    TextExpression expression;     // text computed from the context
    Formatter format;              // turns the field's value or the total into text
    Aggregate aggregate = Aggregate::None;  // a total of `field` (Count with no field: rows)
    bool wrap = false;             // Text: word-wrap into the box width; the band grows to fit
    bool cutOnPurpose = false;     // Text: a text wider than the box is meant to be cut by it
    double penWidth = ReportWriter::kDefaultLineWidth;
    QColor color = Qt::black;      // Line, Rect outline
    QColor fill;                   // Rect fill
    QImage image;                  // Picture: fixed picture
    ImageExpression imageExpression;
    bool keepAspect = false;
    Condition printWhen;           // the element prints only when true
};

struct Band {
    double height = 0;             // cm
    std::vector<Element> elements;
    Condition printWhen;           // the band prints only when true
    std::function<void(BandContext&)> onDraw;  // after the elements; print position on the band's top line
    // Starts a new page unless the page's body is still empty; on a group
    // header, for every group of its list but the first.
    bool newPageBefore = false;
    bool repeatOnNewPage = false;  // list and group headers: again at the top of each page while they last

    bool isEmpty() const { return height <= 0 && elements.empty() && !onDraw; }

    Element& text(double x, double y, const QString& literal, const FontSpec& f = FontSpec(),
                  Align a = Align::Left, double width = 0);
    Element& field(double x, double y, const QString& field, const FontSpec& f = FontSpec(), Align a = Align::Left,
                   double width = 0);
    Element& expression(double x, double y, TextExpression e, const FontSpec& f = FontSpec(),
                        Align a = Align::Left, double width = 0);
    Element& total(Aggregate kind, double x, double y, const QString& field, const FontSpec& f = FontSpec(),
                   Align a = Align::Left, double width = 0);
    Element& line(double x1, double y1, double x2, double y2, double width = ReportWriter::kDefaultLineWidth,
                  const QColor& color = Qt::black);
    Element& rectangle(const QRectF& r, double penWidth = ReportWriter::kDefaultLineWidth,
                       const QColor& pen = Qt::black, const QColor& fill = QColor());
    Element& picture(const QRectF& r, const QImage& image, bool keepAspect = false);
    Element& pictureField(const QRectF& r, const QString& field, bool keepAspect = true);
    Element& pictureExpression(const QRectF& r, ImageExpression e, bool keepAspect = false);
};

struct Group {
    QString field;                                     // a new group when this field's value changes...
    std::function<QVariant(const RowSource&)> key;     // ...or when this key changes
    Band header;
    Band footer;                                       // totals over the group's rows
};

class ListBand {
public:
    explicit ListBand(RowSource* src = nullptr) : source(src) {}

    RowSource* source = nullptr;
    // Sub-lists: reloads `source` for the master list's current row.
    std::function<void(const RowSource& master)> reload;
    Band header;                   // before the first row
    Band footer;                   // after the last row; totals over the list's rows
    bool printWhenEmpty = false;   // header and footer even when there is no row

    Band& detail() { return details.empty() ? details.emplace_back() : details.front(); }
    Band& addDetail() { return details.emplace_back(); }
    Group& addGroup(const QString& field);
    Group& addGroup(std::function<QVariant(const RowSource&)> key);
    // A list printed under every row of this one, after its detail bands.
    ListBand& addChild(RowSource* source, std::function<void(const RowSource& master)> reload);

    std::deque<Band> details;
    std::deque<Group> groups;
    std::deque<ListBand> children;
};

class BandedReport {
public:
    BandedReport();
    ~BandedReport();

    PageSetup page;
    Band pageHeader;               // top of every page
    Band title;                    // once, under the first page header
    Band pageFooter;               // bottom of every page (the body ends above it)
    Band summary;                  // once, after the lists; totals over the rows of the top lists

    ListBand& addList(RowSource* source) { return lists.emplace_back(source); }
    std::deque<ListBand> lists;    // printed one after the other

    // Lays the report out; false when a band aborted it (writer().abort()).
    bool generate();
    ReportWriter& writer() { return writer_; }
    const Document& document() const { return writer_.document(); }
    Document takeDocument() { return writer_.takeDocument(); }

private:
    class Engine;
    ReportWriter writer_;
};

} // namespace talvane::report
