/*
 * Reads the contact rows with one SQL statement and lays them out as a banded report. The rows
 * pass through an in-memory row source, whose column names are what the detail band's fields ask
 * for, and generate() then draws the bands into a document. Reading and drawing are separate
 * calls, each with its own photo flag. The two flags should agree: rows read without photos but
 * drawn with them show the placeholder for each person.
 */
#include "people/relatorios/relatorioContatos.h"

#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"

#include <QPainter>

namespace talvane::people {

using namespace talvane::data;
using namespace talvane::report;

// EXISTS, unlike a join, keeps one row per person even when several open employment rows match. A
// null Rejeitado counts as not rejected, and the id breaks ties between equal names so that the
// order is stable.
std::vector<LinhaContato> contatosAdmitidos(SqlConnection& c, int EmpresaID, bool comFoto) {
    c.ensureOpen();
    // The %1 marker becomes either the photo column or nothing, so photo bytes are not fetched for
    // a list without photos. The company number is bound, not pasted into the text.
    SqlQuery q(&c, QStringLiteral("SELECT c.Nome, c.Telefone, c.Celular, c.Email%1 FROM Colaborador c "
                                  "WHERE c.EmpresaID = :E AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) "
                                  "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao car "
                                  "WHERE car.ColaboradorID = c.ColaboradorID AND car.DataRescisao IS NULL) "
                                  "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID")
                       .arg(comFoto ? QStringLiteral(", c.Foto") : QString()));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<LinhaContato> out;
    for (; !q.eof(); q.next()) {
        LinhaContato l;
        l.Nome = q.value(0).toString();
        l.Telefone = q.value(1).toString();
        l.Celular = q.value(2).toString();
        l.Email = q.value(3).toString();
        // Column 4 is in the result only when the photo was selected, so the read depends on the
        // same flag as the SQL.
        if (comFoto) l.Foto = q.value(4).toByteArray();
        out.push_back(std::move(l));
    }
    return out;
}

// The picture is painted on the first call and kept, so later rows share it. Its 120 by 150 pixels
// have the same 4:5 proportion as the 1.6 by 2.0 frame in the list.
QImage fotoAusente() {
    static const QImage img = [] {
        QImage i(120, 150, QImage::Format_RGB32);
        i.fill(QColor(235, 235, 235));
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawEllipse(QPointF(60, 55), 26, 28);
        // This ellipse runs from y 92 to 182 and is cut off by the image's lower edge at 150,
        // which leaves a pair of shoulders.
        p.drawEllipse(QRectF(18, 92, 84, 90));
        p.setPen(QPen(QColor(150, 150, 150), 2));
        p.setBrush(Qt::NoBrush);
        // A 2 pixel pen centred on 1 covers 0 to 2, so the border lies wholly inside the image.
        p.drawRect(QRectF(1, 1, 118, 148));
        return i;
    }();
    return img;
}

Document relatorioContatos(const std::vector<LinhaContato>& linhas, const QImage& logo, bool comFoto) {
    // The values added below must keep this column order, and the detail band looks them up by
    // these exact names.
    MemoryRowSource rows({QStringLiteral("N"), QStringLiteral("Nome"), QStringLiteral("Telefone"),
                          QStringLiteral("Celular"), QStringLiteral("Email"), QStringLiteral("Foto")});
    int n = 0;
    for (const auto& l : linhas)
        rows.addRow({++n, l.Nome, l.Telefone, l.Celular, l.Email, l.Foto});

    const FontSpec titulo(QStringLiteral("Segoe UI Semibold"), 18, true);
    const FontSpec cab(QStringLiteral("Segoe UI Semibold"), 9, true);
    const FontSpec val(QStringLiteral("Segoe UI Light"), 8);
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Contatos"));
    r.title.height = 3.6;
    r.title.onDraw = [logo, titulo](BandContext& ctx) {
        ReportWriter& w = ctx.writer;
        // Without a logo its space stays blank; the rule and the title keep their positions.
        if (!logo.isNull()) w.picture(QRectF(1.0, ctx.top + 0.1, 8.0, 1.7), logo);
        w.hLine(1.0, w.pageWidth() - 1.0, ctx.top + 2.0, 0.03);
        w.printAt(QStringLiteral("Contatos"), w.pageWidth() / 2, ctx.top + 3.0, Align::Center, titulo);
    };
    r.pageFooter.height = 2.8;
    r.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };

    // Columns: number, photo (with photos), name, telephone, mobile, e-mail.
    const double xNum = 1.0, xFoto = 1.9, xNome = comFoto ? 4.0 : 1.9;
    // A column's wrap width is the distance to the next column less a gap of 0.2. The name gets
    // 10.0 - 4.0 - 0.2 = 5.8 with photos and 9.5 - 1.9 - 0.2 = 7.4 without.
    const double xTel = comFoto ? 10.0 : 9.5, xCel = comFoto ? 12.6 : 12.3, xMail = comFoto ? 15.2 : 15.1;
    // The band holds a pointer to the local row source, so the report must be generated before
    // this function returns.
    ListBand& l = r.addList(&rows);
    l.header.height = 0.95;
    l.header.repeatOnNewPage = true;
    if (comFoto) l.header.text(xFoto, 0.5, QStringLiteral("Foto"), cab);
    l.header.text(xNome, 0.5, QStringLiteral("Nome"), cab);
    l.header.text(xTel, 0.5, QStringLiteral("Telefone"), cab);
    l.header.text(xCel, 0.5, QStringLiteral("Celular"), cab);
    l.header.text(xMail, 0.5, QStringLiteral("E-mail"), cab);
    l.header.line(1.0, 0.85, 20.0, 0.85, 0.02);
    Band& d = l.detail();
    // With photos the row must hold a picture that ends at 0.15 + 2.0 = 2.15, hence 2.3.
    const double alto = comFoto ? 2.3 : 0.6;
    const double base = comFoto ? 1.2 : 0.42;
    d.height = alto;
    d.field(xNum, base, QStringLiteral("N"), val);
    if (comFoto) {
        d.pictureExpression(QRectF(xFoto, 0.15, 1.6, 2.0), [](const BandContext& ctx) {
            // A photo that decodes to a null image gets the placeholder instead of an empty frame.
            const QImage i = ReportWriter::decodeImage(ctx.value(QStringLiteral("Foto")).toByteArray());
            return i.isNull() ? fotoAusente() : i;
        }, true);
    }
    // Long names, numbers and addresses wrap; the row's rule follows its last line.
    d.field(xNome, base, QStringLiteral("Nome"), val, Align::Left, xTel - xNome - 0.2).wrap = true;
    d.field(xTel, base, QStringLiteral("Telefone"), val, Align::Left, xCel - xTel - 0.2).wrap = true;
    d.field(xCel, base, QStringLiteral("Celular"), val, Align::Left, xMail - xCel - 0.2).wrap = true;
    d.field(xMail, base, QStringLiteral("Email"), val, Align::Left, 20.0 - xMail).wrap = true;
    d.onDraw = [](BandContext& ctx) { ctx.writer.hLine(1.0, 20.0, ctx.top + ctx.height); };

    r.summary.height = 1.0;
    r.summary.line(1.0, 0.2, 5.0, 0.2, 0.02);
    // The total is the size of the input, so it equals the last sequence number, or 0 for an empty
    // list.
    r.summary.text(1.0, 0.75, QStringLiteral("Total: %1").arg(linhas.size()), cab);
    r.generate();
    return r.takeDocument();
}

// The session's connection is dereferenced, so it must be set. It is opened by the other overload
// when needed and is not closed here.
std::vector<LinhaContato> contatosAdmitidos(const Sessao& s, bool comFoto) {
    return contatosAdmitidos(*s.conexao, s.EmpresaID, comFoto);
}

} // namespace talvane::people
