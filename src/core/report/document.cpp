/*
 * Gives access to the texts and pictures of a laid-out document, and pools the fonts and pictures
 * its items share. Page queries return an empty result or zero for an index out of range. Pool
 * entries are appended and not reordered, so an index stays good until clear() empties the pools
 * together with the pages. toQFont() turns a font description into a Qt font.
 */
#include "core/report/document.h"

#include <QFontDatabase>
#include <QHash>

namespace talvane::report {

namespace {
struct FamilyChoice {
    QString family;
    QFont::Weight weight;
};

FamilyChoice chooseFamily(const QString& family) {
    static QHash<QString, FamilyChoice> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd()) return *it;
    FamilyChoice c{family, QFont::Normal};
    if (!QFontDatabase::hasFamily(family)) {
        // The leading space makes the suffix a whole word, so a name ending in Semibold does not
        // match Bold. An uninstalled family "Foo Light" becomes "Foo" with light weight.
        static const struct { const char* suffix; QFont::Weight weight; } weights[] = {
            {" Light", QFont::Light}, {" Semilight", QFont::Light}, {" Semibold", QFont::DemiBold},
            {" Bold", QFont::Bold}, {" Black", QFont::Black}};
        for (const auto& w : weights) {
            const QString suffix = QLatin1String(w.suffix);
            if (family.endsWith(suffix, Qt::CaseInsensitive)) {
                c = {family.left(family.size() - suffix.size()), w.weight};
                break;
            }
        }
    }
    cache.insert(family, c);
    return c;
}
} // namespace

QFont toQFont(const FontSpec& f) {
    const FamilyChoice c = chooseFamily(f.family);
    QFont font(c.family);
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : 10);
    // Bold raises a lighter weight to Bold but never lowers a heavier one, so a Black family stays
    // Black.
    font.setWeight(f.bold ? (c.weight > QFont::Bold ? c.weight : QFont::Bold) : c.weight);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setKerning(true);
    return font;
}

QStringList Document::pageTexts(int index) const {
    QStringList out;
    if (index < 0 || index >= pageCount()) return out;
    for (const PageItem& it : pages_[size_t(index)].items)
        if (it.kind == PageItem::Kind::Text) out << it.text;
    return out;
}

std::vector<PlacedText> Document::placedTexts(int index) const {
    std::vector<PlacedText> out;
    if (index < 0 || index >= pageCount()) return out;
    for (const PageItem& it : pages_[size_t(index)].items)
        if (it.kind == PageItem::Kind::Text) out.push_back({it.text, it.x1, it.y1, it.align, it.font});
    return out;
}

// Texts are split by newlines and pages by form feeds: A and B on one page and C on the next give
// A, newline, B, form feed, C.
QString Document::allText() const {
    QStringList pages;
    for (int i = 0; i < pageCount(); ++i) pages << pageTexts(i).join(QLatin1Char('\n'));
    return pages.join(QLatin1Char('\f'));
}

int Document::pictureCount(int index) const {
    if (index < 0 || index >= pageCount()) return 0;
    int n = 0;
    for (const PageItem& it : pages_[size_t(index)].items)
        if (it.kind == PageItem::Kind::Picture) ++n;
    return n;
}

void Document::clear() {
    pages_.clear();
    fonts_.clear();
    images_.clear();
    imageKeys_.clear();
}

int Document::fontIndex(const FontSpec& f) {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == f) return int(i);
    fonts_.push_back(f);
    fonts_.back().color = Qt::black; // colour travels with each text
    return int(fonts_.size() - 1);
}

int Document::imageIndex(const QImage& img) {
    // The same picture placed on many rows (a yes/no mark, a logo on every
    // page) is stored once and embedded once in the PDF.
    const qint64 key = img.cacheKey();
    // Copies of a QImage share a cache key until one is modified; equal pictures loaded separately
    // have different keys and are stored twice.
    auto it = imageKeys_.find(key);
    if (it != imageKeys_.end()) return it->second;
    images_.push_back(img);
    imageKeys_.emplace(key, int(images_.size() - 1));
    return int(images_.size() - 1);
}

} // namespace talvane::report
