#include "core/report/layoutcheck.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <memory>

namespace talvane::report {

namespace {

// Texts are measured at the resolution the layout measures them at.
constexpr double kDpi = 1200.0;
// Ink closer than this (cm) does not count as touching: rounding of the outputs.
constexpr double kFolga = 0.01;

double cm(double px) { return px / kDpi * 2.54; }

struct Medida {
    QImage dispositivo{1, 1, QImage::Format_ARGB32};
    std::vector<std::unique_ptr<QFontMetricsF>> fm;

    explicit Medida(const Document& doc) {
        const int dpm = int(std::lround(kDpi / 0.0254));
        dispositivo.setDotsPerMeterX(dpm);
        dispositivo.setDotsPerMeterY(dpm);
        for (const FontSpec& f : doc.fonts()) fm.push_back(std::make_unique<QFontMetricsF>(toQFont(f), &dispositivo));
    }
};

struct Tinta {
    QRectF r;              // cm
    const PageItem* item;  // null for a rule
};

// A text's ink along its line as the screen draws it at `dpi` (pixels): the
// glyphs hinted to the screen's pixels, cut by its box as the output cuts it.
// Empty when nothing of it shows.
struct NaLinha {
    double esquerda = 0, direita = 0, base = 0;
    double branco = 0; // a blank of its font
    const PageItem* item = nullptr;
};

class MedidaDeTela {
public:
    MedidaDeTela(const Document& doc, int dpi) : dpi_(dpi) {
        const int dpm = int(std::lround(dpi / 0.0254));
        dispositivo_.setDotsPerMeterX(dpm);
        dispositivo_.setDotsPerMeterY(dpm);
        for (const FontSpec& f : doc.fonts()) fm_.push_back(std::make_unique<QFontMetricsF>(toQFont(f), &dispositivo_));
    }
    bool mede(const PageItem& it, NaLinha& out) const {
        if (it.font < 0 || size_t(it.font) >= fm_.size() || it.text.trimmed().isEmpty()) return false;
        const QFontMetricsF& fm = *fm_[size_t(it.font)];
        const double s = dpi_ / 2.54;
        const double largura = fm.horizontalAdvance(it.text);
        double x = it.x1 * s;
        if (it.align == Align::Center) x -= largura / 2;
        else if (it.align == Align::Right) x -= largura;
        const QRectF justa = fm.tightBoundingRect(it.text);
        out.esquerda = x + justa.left();
        out.direita = x + justa.right();
        if (it.y2 > it.x2) {
            out.esquerda = std::max(out.esquerda, it.x2 * s);
            out.direita = std::min(out.direita, it.y2 * s);
        }
        out.base = it.y1;
        out.item = &it;
        out.branco = fm.horizontalAdvance(QLatin1Char(' '));
        return out.direita > out.esquerda;
    }

private:
    int dpi_;
    QImage dispositivo_{1, 1, QImage::Format_ARGB32};
    std::vector<std::unique_ptr<QFontMetricsF>> fm_;
};

bool sobrepoe(const QRectF& a, const QRectF& b) {
    const QRectF i = a.intersected(b);
    return i.width() > kFolga && i.height() > kFolga;
}

// A rule is measured along its length: one crossing a text for more than
// kFolga strikes it, however thin, unless it only grazes the text's edge
// (within kFolga of it, across the rule).
bool riscaTexto(const QRectF& texto, const QRectF& regra) {
    if (regra.width() >= regra.height())
        return std::min(texto.right(), regra.right()) - std::max(texto.left(), regra.left()) > kFolga &&
               regra.bottom() > texto.top() + kFolga && regra.top() < texto.bottom() - kFolga;
    return std::min(texto.bottom(), regra.bottom()) - std::max(texto.top(), regra.top()) > kFolga &&
           regra.right() > texto.left() + kFolga && regra.left() < texto.right() - kFolga;
}

} // namespace

QString LayoutFault::describe() const {
    switch (kind) {
    case Kind::Clipped: return QStringLiteral("page %1: \"%2\" is cut by its box").arg(page).arg(text);
    case Kind::OffPage: return QStringLiteral("page %1: \"%2\" runs off the printable area").arg(page).arg(text);
    case Kind::Overlap:
        if (dpi > 0) return QStringLiteral("page %1: \"%2\" runs into %3 at %4 dpi").arg(page).arg(text, other).arg(dpi);
        return QStringLiteral("page %1: \"%2\" overlaps %3").arg(page).arg(text, other);
    }
    return QString();
}

std::vector<LayoutFault> layoutFaults(const Document& doc) {
    std::vector<LayoutFault> out;
    Medida medida(doc);
    std::vector<std::unique_ptr<MedidaDeTela>> telas;
    for (int dpi : kResolucoesDeVerificacao) telas.push_back(std::make_unique<MedidaDeTela>(doc, dpi));
    const QRectF area(kPrintableMargin, kPrintableMargin, doc.pageWidth() - 2 * kPrintableMargin,
                      doc.pageHeight() - 2 * kPrintableMargin);
    for (int p = 0; p < doc.pageCount(); ++p) {
        std::vector<Tinta> textos, regras;
        for (const PageItem& it : doc.page(p).items) {
            switch (it.kind) {
            case PageItem::Kind::Text: {
                if (it.font < 0 || size_t(it.font) >= medida.fm.size() || it.text.trimmed().isEmpty()) break;
                const QFontMetricsF& fm = *medida.fm[size_t(it.font)];
                const double largura = cm(fm.horizontalAdvance(it.text));
                double esquerda = it.x1;
                if (it.align == Align::Center) esquerda -= largura / 2;
                else if (it.align == Align::Right) esquerda -= largura;
                const QRectF justa = fm.tightBoundingRect(it.text);
                QRectF tinta(esquerda + cm(justa.left()), it.y1 + cm(justa.top()), cm(justa.width()), cm(justa.height()));
                const bool caixa = it.y2 > it.x2;
                if (caixa) {
                    if (!it.cutOnPurpose && (esquerda < it.x2 - kFolga || esquerda + largura > it.y2 + kFolga))
                        out.push_back({LayoutFault::Kind::Clipped, p + 1, it.text, QString()});
                    tinta.setLeft(std::max(tinta.left(), it.x2));
                    tinta.setRight(std::min(tinta.right(), it.y2));
                    if (tinta.width() <= 0) break;
                }
                if (!area.contains(tinta.adjusted(kFolga, kFolga, -kFolga, -kFolga)))
                    out.push_back({LayoutFault::Kind::OffPage, p + 1, it.text, QString()});
                textos.push_back({tinta, &it});
                break;
            }
            case PageItem::Kind::Line: {
                const double meia = std::max(it.width, 0.005) / 2;
                regras.push_back({QRectF(QPointF(std::min(it.x1, it.x2) - meia, std::min(it.y1, it.y2) - meia),
                                         QPointF(std::max(it.x1, it.x2) + meia, std::max(it.y1, it.y2) + meia)),
                                  nullptr});
                break;
            }
            case PageItem::Kind::Rect: {
                if (it.width <= 0) break;   // a fill behind texts is not a rule
                const double meia = it.width / 2;
                const QRectF r(QPointF(it.x1, it.y1), QPointF(it.x2, it.y2));
                for (const QRectF& lado : {QRectF(r.left(), r.top(), r.width(), 0), QRectF(r.left(), r.bottom(), r.width(), 0),
                                           QRectF(r.left(), r.top(), 0, r.height()), QRectF(r.right(), r.top(), 0, r.height())})
                    regras.push_back({lado.adjusted(-meia, -meia, meia, meia), nullptr});
                break;
            }
            case PageItem::Kind::Picture: break;
            }
        }
        // Texts in order of their top edge, so each is compared only with
        // those that start above its bottom.
        std::sort(textos.begin(), textos.end(), [](const Tinta& a, const Tinta& b) { return a.r.top() < b.r.top(); });
        for (size_t i = 0; i < textos.size(); ++i) {
            for (size_t j = i + 1; j < textos.size() && textos[j].r.top() < textos[i].r.bottom(); ++j)
                if (sobrepoe(textos[i].r, textos[j].r))
                    out.push_back({LayoutFault::Kind::Overlap, p + 1, textos[i].item->text,
                                   QLatin1Char('"') + textos[j].item->text + QLatin1Char('"')});
            for (const Tinta& r : regras)
                if (riscaTexto(textos[i].r, r.r)) {
                    out.push_back({LayoutFault::Kind::Overlap, p + 1, textos[i].item->text, QStringLiteral("(rule)")});
                    break;
                }
        }
        // Texts of one bold font side by side on one line, the left one
        // without a box to keep it in its column (column headings and
        // labels): at least two blanks of the font between their inks, on
        // paper and as the screen draws them; nearer, they read as one
        // phrase. (Running text, justified word by word, is not bold.) Those
        // already found to overlap are not told again.
        for (size_t t = 0; t < telas.size(); ++t) {
            std::vector<NaLinha> linha;
            for (const Tinta& x : textos) {
                NaLinha n;
                if (telas[t]->mede(*x.item, n)) linha.push_back(n);
            }
            std::sort(linha.begin(), linha.end(), [](const NaLinha& a, const NaLinha& b) {
                return a.base != b.base ? a.base < b.base : a.esquerda < b.esquerda;
            });
            for (size_t i = 0; i < linha.size(); ++i)
                for (size_t j = i + 1; j < linha.size() && std::abs(linha[j].base - linha[i].base) < kFolga; ++j) {
                    if (linha[i].item->y2 > linha[i].item->x2 || linha[j].item->font != linha[i].item->font ||
                        !doc.fonts()[size_t(linha[i].item->font)].bold ||
                        linha[j].esquerda - linha[i].direita >= 2 * linha[i].branco)
                        continue;
                    const bool jaDito = std::any_of(out.begin(), out.end(), [&](const LayoutFault& f) {
                        return f.page == p + 1 && f.kind == LayoutFault::Kind::Overlap &&
                               ((f.text == linha[i].item->text && f.other.mid(1).chopped(1) == linha[j].item->text) ||
                                (f.text == linha[j].item->text && f.other.mid(1).chopped(1) == linha[i].item->text));
                    });
                    if (jaDito) continue;
                    LayoutFault f{LayoutFault::Kind::Overlap, p + 1, linha[i].item->text,
                                  QLatin1Char('"') + linha[j].item->text + QLatin1Char('"')};
                    f.dpi = kResolucoesDeVerificacao[t];
                    out.push_back(f);
                }
        }
    }
    return out;
}

} // namespace talvane::report
