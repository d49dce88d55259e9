#include "core/report/output.h"

#include "core/report/kerning.h"
#include "core/report/pdfwriter.h"
#include "core/report/reportwriter.h"

#include "core/data/gravador.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <vector>

namespace talvane::report {

namespace {
QPageLayout layoutFor(const Document& doc) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.orientation() == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

// Whether the PDF file Qt's engine printed is whole: its last cross-reference
// table starts where "startxref" says, holds the entries it announces and is
// followed by the trailer, and the file ends with "%%EOF". A write the engine
// lost (a full disk) shifts or cuts what follows it, so this finds it.
bool pdfInteiro(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    const qint64 tailStart = std::max<qint64>(0, size - 1024);
    if (!f.seek(tailStart)) return false;
    const QByteArray tail = f.read(size - tailStart);
    const qsizetype sx = tail.lastIndexOf("startxref");
    if (sx < 0 || !tail.mid(sx).trimmed().endsWith("%%EOF")) return false;
    const QList<QByteArray> parts = tail.mid(sx).simplified().split(' ');
    bool ok = false;
    const qint64 xref = parts.value(1).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= tailStart + sx || !f.seek(xref)) return false;
    const QByteArray head = f.read(64);
    const qsizetype firstEntry = head.indexOf('\n', head.indexOf('\n') + 1) + 1;
    const QList<QByteArray> words = head.left(firstEntry).simplified().split(' ');
    if (firstEntry <= 0 || words.size() != 3 || words[0] != "xref") return false;
    const qint64 entries = words[2].toLongLong(&ok);
    if (!ok || entries < 1 || !f.seek(xref + firstEntry + 20 * entries)) return false;
    return f.read(7) == "trailer";
}

// Draws every page of [from, to] (0-based) on a paged device.
bool renderPages(const Document& doc, QPainter& painter, QPagedPaintDevice& device, double dpi, int from, int to) {
    bool first = true;
    for (int i = from; i <= to; ++i) {
        if (!first && !device.newPage()) return false;
        first = false;
        renderPage(doc, i, painter, dpi);
    }
    return true;
}
} // namespace

namespace {
// A page's texts are laid out from the font's own glyphs and kerned advances,
// without the full text layout: a payslip run writes hundreds of thousands of
// short Latin texts, and shaping each was a quarter of the time. A text with a
// character the font has no glyph for, or a font the system can only imitate
// (bold or italic made up from the regular face), goes the full way, which
// finds a substitute font; so does every text of a font whose kerning table
// does not give the layout's kerning.
class Glifos {
public:
    explicit Glifos(const QFont& fonte) : fonte_(fonte), raw_(QRawFont::fromFont(fonte)) {
        direto_ = raw_.isValid() && (!fonte.bold() || raw_.weight() >= QFont::DemiBold) &&
                  (fonte.style() == QFont::StyleNormal || raw_.style() != QFont::StyleNormal) &&
                  kerningDaFonteConfere(fonte);
    }

    // Measures the text from the font's glyphs and keeps them for coloca();
    // false when the text must take the full layout.
    bool prepara(const QString& texto, double& largura) const {
        if (!direto_ || texto.isEmpty()) return false;
        const QList<quint32> g = raw_.glyphIndexesForString(texto);
        if (g.isEmpty() || g.contains(0u)) return false;
        avancos_ = raw_.advancesForGlyphIndexes(g, QRawFont::KernedAdvances);
        double x = 0;
        for (const QPointF& a : avancos_) x += a.x();
        largura = x;
        glifos_ = g;
        return true;
    }

    // Places the glyphs of the last prepared text with their left edge at `origem`.
    void coloca(const QPointF& origem, QList<quint32>& glifos, QList<QPointF>& posicoes) const {
        QPointF p = origem;
        for (qsizetype i = 0; i < glifos_.size(); ++i) {
            glifos.append(glifos_[i]);
            posicoes.append(p);
            p += avancos_[i];
        }
    }

    const QRawFont& raw() const { return raw_; }
    bool sublinhado() const { return fonte_.underline(); }

private:
    QFont fonte_;
    QRawFont raw_;
    bool direto_ = false;
    mutable QList<quint32> glifos_;
    mutable QList<QPointF> avancos_;
};

// Texts drawn from glyphs are gathered per font and colour and drawn as one
// glyph run each: the PDF engine writes a run's font, colour and matrix once,
// so a page of short texts costs one run per font instead of one per text.
// The batch is drawn before any line, rectangle or picture, so what is drawn
// over what stays as laid out. Underlined texts are drawn one by one (a run
// underlines from its first glyph to its last).
class Lote {
public:
    void adiciona(const Glifos* g, QRgb cor, const QPointF& origem) {
        Grupo* grupo = nullptr;
        for (Grupo& x : grupos_)
            if (x.glifos == g && x.cor == cor) { grupo = &x; break; }
        if (!grupo) grupo = &grupos_.emplace_back(Grupo{g, cor, {}, {}});
        g->coloca(origem, grupo->indices, grupo->posicoes);
    }
    void desenha(QPainter& painter) {
        for (Grupo& x : grupos_) {
            if (x.indices.isEmpty()) continue;
            QGlyphRun run;
            run.setRawFont(x.glifos->raw());
            run.setGlyphIndexes(x.indices);
            run.setPositions(x.posicoes);
            painter.setPen(QColor::fromRgba(x.cor));
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        grupos_.clear();
    }
    bool vazio() const { return grupos_.empty(); }

private:
    struct Grupo {
        const Glifos* glifos;
        QRgb cor;
        QList<quint32> indices;
        QList<QPointF> posicoes;
    };
    std::vector<Grupo> grupos_;
};
} // namespace

void renderPage(const Document& doc, int index, QPainter& painter, double dpi) {
    if (index < 0 || index >= doc.pageCount()) return;
    const double s = dpi / 2.54;
    std::vector<QFont> fonts;
    fonts.reserve(doc.fonts().size());
    for (const FontSpec& f : doc.fonts()) fonts.push_back(toQFont(f));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentFont = -1;
    std::unique_ptr<QFontMetricsF> fm;
    std::vector<std::unique_ptr<Glifos>> glifos(fonts.size());
    Lote lote;
    QRgb corTexto = 0;
    bool temCorTexto = false;   // the painter's pen is the text colour `corTexto`
    for (const PageItem& it : doc.page(index).items) {
        if (it.kind != PageItem::Kind::Text && !lote.vazio()) {
            lote.desenha(painter);
            temCorTexto = false;
        }
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.font != currentFont) {
                currentFont = it.font;
                painter.setFont(fonts[size_t(it.font)]);
                fm = std::make_unique<QFontMetricsF>(painter.font(), painter.device());
                // The painter's font carries the device's resolution.
                if (!glifos[size_t(it.font)]) glifos[size_t(it.font)] = std::make_unique<Glifos>(painter.font());
            }
            const Glifos* g = glifos[size_t(it.font)].get();
            double x = it.x1 * s;
            double w = 0;
            const bool clipped = it.y2 > it.x2;
            const bool direto = !clipped && g->prepara(it.text, w);
            if (!direto && (it.align != Align::Left || clipped)) w = fm->horizontalAdvance(it.text);
            if (it.align == Align::Center) x -= w / 2;
            else if (it.align == Align::Right) x -= w;
            const QPointF at(x, it.y1 * s);
            if (direto && !g->sublinhado()) {
                lote.adiciona(g, it.color, at);
                continue;
            }
            if (!temCorTexto || corTexto != it.color) {   // a pen change writes state into the page
                painter.setPen(QColor::fromRgba(it.color));
                corTexto = it.color;
                temCorTexto = true;
            }
            if (direto) {
                QList<quint32> indices;
                QList<QPointF> posicoes;
                // The run's decorations start at the point it is drawn at,
                // so the glyphs are placed relative to the text's origin.
                g->coloca(QPointF(0, 0), indices, posicoes);
                QGlyphRun run;
                run.setRawFont(g->raw());
                run.setGlyphIndexes(indices);
                run.setPositions(posicoes);
                run.setUnderline(true);
                painter.drawGlyphRun(at, run);
            } else if (clipped && (x < it.x2 * s - 0.5 || x + w > it.y2 * s + 0.5)) {
                painter.save();
                const double top = at.y() - fm->ascent() - fm->leading() - 1;
                painter.setClipRect(QRectF(it.x2 * s, top, (it.y2 - it.x2) * s, fm->height() + fm->leading() + 2));
                painter.drawText(at, it.text);
                painter.restore();
            } else {
                painter.drawText(at, it.text);
            }
            break;
        }
        case PageItem::Kind::Line: {
            QPen pen(QColor::fromRgba(it.color));
            pen.setWidthF(std::max(it.width * s, 1.0));
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            temCorTexto = false;
            painter.drawLine(QPointF(it.x1 * s, it.y1 * s), QPointF(it.x2 * s, it.y2 * s));
            break;
        }
        case PageItem::Kind::Rect: {
            const QRectF r(QPointF(it.x1 * s, it.y1 * s), QPointF(it.x2 * s, it.y2 * s));
            if (qAlpha(it.fill) != 0) painter.fillRect(r, QColor::fromRgba(it.fill));
            if (it.width > 0) {
                QPen pen(QColor::fromRgba(it.color));
                pen.setWidthF(std::max(it.width * s, 1.0));
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                temCorTexto = false;
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        }
        case PageItem::Kind::Picture: {
            const QImage& img = doc.images()[size_t(it.image)];
            QRectF r(QPointF(it.x1 * s, it.y1 * s), QPointF(it.x2 * s, it.y2 * s));
            if (it.keepAspect && img.width() > 0 && img.height() > 0) {
                QSizeF fitted = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
                r = QRectF(r.center().x() - fitted.width() / 2, r.center().y() - fitted.height() / 2,
                           fitted.width(), fitted.height());
            }
            painter.drawImage(r, img);
            break;
        }
        }
    }
    lote.desenha(painter);
    painter.restore();
}

bool writePdf(const Document& doc, const QString& path, QString* error, const QString& title) {
    if (error) error->clear();
    // Written beside the target and renamed over it once it is on the disk:
    // a failed write leaves the old file as it was.
    data::Gravador file(path);
    if (file.abre()) {
        if (!writePdfTo(doc, file.dispositivo(), title)) file.falha(QStringLiteral("erro ao gerar o PDF"));
        else if (file.conclui()) return true;
    }
    if (error) *error = file.erro();
    return false;
}

bool writePdf(ReportWriter& writer, const std::function<void(ReportWriter&)>& body, const QString& path,
              QString* error, const QString& title) {
    if (error) error->clear();
    {
        data::Gravador file(path);
        if (!file.abre()) {
            if (error) *error = file.erro();
            return false;
        }
        bool writeFailed = false;
        PdfStream pdf(file.dispositivo(), writer.pageSetup().orientation, title);
        const bool laidOut = writer.generate(body, [&](const Document& doc, int index) {
            if (pdf.writePage(doc, index)) return true;
            writeFailed = true;
            return false;
        });
        if (laidOut && pdf.finish() && file.conclui()) return true;
        if (writeFailed || laidOut) {
            if (file.erro().isEmpty()) file.falha(QStringLiteral("erro ao gerar o PDF"));
            if (error) *error = file.erro();
            return false;
        }
        file.descarta();
    }
    if (writer.totalAskedTooLate()) {
        if (!writer.generate(body)) return false;
        return writePdf(writer.takeDocument(), path, error, title);
    }
    return false;
}

void preparePrinter(const Document& doc, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc));
}

bool printDocument(const Document& doc, QPrinter& printer, QString* error) {
    if (error) error->clear();
    preparePrinter(doc, printer);
    int from = 0, to = doc.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage() - 1, 0, std::max(to, 0));
        if (printer.toPage() > 0) to = std::clamp(printer.toPage() - 1, from, to);
    }
    auto draw = [&] {
        if (doc.pageCount() == 0) return true;
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        const bool ok = renderPages(doc, painter, printer, printer.resolution(), from, to);
        painter.end();
        return ok;
    };
    // Printing to a file (the print dialog's "print to file", the preview's
    // print): Qt's PDF engine writes the file itself and does not tell a failed
    // write. It prints to the writer's temporary file instead, which is checked
    // whole and renamed over the file the user named.
    const QString target = printer.outputFileName();
    const QPaintEngine* engine = printer.paintEngine();
    if (target.isEmpty() || !engine || engine->type() != QPaintEngine::Pdf) {
        if (draw()) return true;
        if (error) *error = QStringLiteral("Não foi possível imprimir o relatório.");
        return false;
    }
    if (doc.pageCount() == 0) return true;
    data::Gravador file(target);
    if (!file.abre()) {
        if (error) *error = file.erro();
        return false;
    }
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(file.temporario());
    if (printer.outputFormat() != format) printer.setOutputFormat(format);
    const bool drawn = draw();
    printer.setOutputFileName(target);
    if (printer.outputFormat() != format) printer.setOutputFormat(format);
    if (!drawn) file.falha(QStringLiteral("a impressão falhou"));
    else if (!pdfInteiro(file.temporario())) file.falha(QStringLiteral("o arquivo impresso ficou incompleto"));
    else if (file.conclui()) return true;
    if (error) *error = file.erro();
    return false;
}

} // namespace talvane::report
