/*
 * Loads stock, protective equipment (EPI) and employee data from the database and lays it out as
 * printable documents: EPI deliveries and expiries, signed receipts and declarations, stock
 * movements and items below minimum. The work is split in two: query functions take a connection
 * and return plain lists, and report functions take such lists and return a Document without
 * touching the database. Between them, selecionaVencimentos narrows the expiry list that
 * ultimasEntregasEPI builds. Tabular reports fill in-memory row sources and bind bands to them,
 * with child rows refilled for each master row while the report is generated. The receipt and the
 * uniform declaration are drawn directly on the page instead, with a running y in centimetres
 * passed from one helper to the next.
 */
#include "leave/estoque/relatoriosestoque.h"

#include "core/data/textoportugues.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "leave/estoque/estoque.h"
#include "leave/ferias/relatoriosferias.h"
#include "session/logotipo.h"

#include <algorithm>

namespace talvane::leave {

using data::SqlQuery;
using namespace talvane::report;

namespace {

// These specs are used both to print and to measure: where a column is sized from textWidth, the
// same spec must be given to the printing call, or the wrapped text beside it no longer fits the
// space left for it.
const FontSpec kNegrito(QStringLiteral("Arial"), 9, true);
const FontSpec kTexto(QStringLiteral("Arial"), 9);
const FontSpec kTituloEstoque(QStringLiteral("Arial"), 12, true);

// Coerces whatever type the driver returned to the DateTime field type before converting it, so
// the movement report works with a QDateTime rather than a raw column value.
QDateTime comoDataHora(const QVariant& v) { return data::coerceToFieldType(v, data::FieldType::DateTime).toDateTime(); }

// Active means having at least one employment row with an admission date and no termination date.
// The fragment refers to the outer alias `c`, so a query that embeds it must expose Colaborador
// under that alias. Someone dismissed and hired again counts as active, because the new open row
// is enough.
const char* const kAtivo = "EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
                           "AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL)";

// Position and the admission of the open employment row of every active employee.
const char* const kColaboradoresAtivos =
    "SELECT c.ColaboradorID, c.Nome, t.Titulo AS Cargo, (SELECT MAX(a.DataAdmissao) FROM ColaboradorAdmissaoRescisao a "
    "WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) AS DataAdmissao, d.CTPSNumero, d.CTPSSerie, "
    "e.Sigla AS UFCTPS, d.CPF, d.RGNumero FROM Colaborador c LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
    "LEFT JOIN ColaboradorDocumento d ON d.ColaboradorID = c.ColaboradorID LEFT JOIN Estado e ON e.EstadoID = d.CTPSEstadoID "
    "WHERE c.EmpresaID = :EmpresaID AND ";

// A page frame for the receipts: the logo at the top, a heading, the page number at the foot.
void cabecalhoRecibo(ReportWriter& w, const QImage& logo, const QString& titulo) {
    // Called once per employee, but only the first call finds the title empty, so the document
    // keeps one title however many pages follow.
    if (w.title().isEmpty()) w.setTitle(titulo); // its heading is its title
    // A null logo just leaves its area blank. The heading and rule below have fixed positions, so
    // the text starting at 4.4 cm lines up with or without a picture.
    if (!logo.isNull()) w.picture(QRectF(1.0, 0.8, 5.0, 1.8), logo, true);
    w.printAt(titulo, w.pageWidth() / 2, 3.4, Align::Center, FontSpec(QStringLiteral("Arial"), 11, true));
    w.hLine(1.0, w.pageWidth() - 1.0, 3.7, 0.03);
}

// A row's grey bar from 1 to 20 cm holding `campo` wrapped in `largura` from
// 1.2 cm: one band per number of lines (the last one also takes longer
// texts), each with a bar as tall as its lines. `resto` adds to each band what
// else goes on the bar's first line. The bands take `altura` below the bar.
void barraCinza(BandedReport& r, ListBand& l, const QString& campo, double largura, const FontSpec& f, double altura,
                const std::function<void(Band&, double barra)>& resto) {
    // The height of a band is set before its text is known, so one variant is prepared for each
    // line count from 1 to 4 and the right one is picked at print time.
    constexpr int kLinhas = 4;
    const double entre = r.writer().metrics(f).lineSpacing;
    for (int n = 1; n <= kLinhas; ++n) {
        Band& b = n == 1 ? l.detail() : l.addDetail();
        // The bar grows by one line spacing for each line after the first: with a spacing of 0.4
        // cm, the one-line bar is 0.6 cm tall and the three-line bar 1.4 cm.
        const double barra = 0.6 + entre * (n - 1);
        b.height = 0.1 + barra + altura;
        // Conditions are exclusive, so two variants never print for the same row: a two-line text
        // matches only n = 2, and a six-line text only n = 4, whose test is "at least". The lambda
        // runs after this function has returned, during generation, hence the captures by value.
        // The width and font must be the ones used for the field below, or the chosen bar would
        // not match the wrapped text.
        b.printWhen = [n, campo, largura, f](const BandContext& ctx) {
            const int k = int(ctx.writer.wrapText(ctx.text(campo), largura, f).size());
            return n == kLinhas ? k >= n : k == n;
        };
        b.rectangle(QRectF(1.0, 0.1, 19.0, barra), 0, Qt::black, QColor(225, 225, 225));
        b.field(1.2, 0.2, campo, f, Align::Left, largura).wrap = true;
        // Runs while the report is being built, once for each of the four variants, so that
        // whatever it adds is there whichever variant prints.
        resto(b, barra);
    }
}

// `texto` wrapped in `largura` from x, a line every 0.5 cm from the baseline
// y; returns the baseline of the last line.
double linhas(ReportWriter& w, const QString& texto, double x, double y, double largura, const FontSpec& f) {
    const QStringList l = w.wrapText(texto, largura, f);
    for (int i = 0; i < l.size(); ++i) w.printAt(l[i], x, y + 0.5 * i, Align::Left, f);
    // The last baseline lies one step less than the number of lines below y: three lines from 4.4
    // return 5.4. Taking at least one line keeps an empty text from moving y upwards, so callers
    // can add their row gap without a special case.
    return y + 0.5 * double(std::max<qsizetype>(1, l.size()) - 1);
}

// Word-wrapped paragraph from y; returns the y after it.
double paragrafo(ReportWriter& w, const QString& texto, double y, const FontSpec& f = kTexto) {
    // Leaves 1.5 cm free on both sides of the page, in line with the x where the lines are
    // printed.
    for (const QString& linha : w.wrapText(texto, w.pageWidth() - 3.0, f)) {
        w.printAt(linha, 1.5, y, Align::Left, f);
        y += 0.5;
    }
    // Unlike linhas, this returns the position one step after the last line, not the last
    // baseline, so the gap a caller adds next comes on top of that half centimetre.
    return y;
}

// Place and date line to be completed by hand. Without a state the comma is dropped too, so the
// line starts directly with the blanks.
QString dataExtensoLocal(const EmpresaRelatorio& e) {
    return (e.Estado.isEmpty() ? QString() : e.Estado + QStringLiteral(", ")) +
           QStringLiteral("_____ de ____________________ de ________");
}

} // namespace

// The outer join keeps a company that has no state; Estado is then empty and dataExtensoLocal
// leaves it out. An unknown EmpresaID returns a default-constructed EmpresaRelatorio rather than
// an error.
EmpresaRelatorio empresaRelatorio(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT e.RazaoSocial, e.NomeFantasia, e.CNPJ, s.Estado FROM Empresa e "
                                  "LEFT JOIN Estado s ON s.EstadoID = e.EstadoID WHERE e.EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    EmpresaRelatorio r;
    // Positional initialisation: the SELECT order has to follow the order of the members in
    // EmpresaRelatorio.
    if (!q.eof()) r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return r;
}

// Loads the logo with the Nenhum notice option. The receipts accept a null image, since
// cabecalhoRecibo tests for it before drawing.
QImage logotipoSilencioso(data::SqlConnection& c, int EmpresaID) {
    return LogotipoOuVazio(c, EmpresaID, AvisoSemLogotipo::Nenhum);
}

// ---- PPE delivery ------------------------------------------------------------------------

QList<EntregaEPI> entregasEPI(data::SqlConnection& c, int EmpresaID, bool porUsuario) {
    // This text goes into both the SELECT and the GROUP BY, since %1 occurs twice in the query.
    // With porUsuario, issues made by different users therefore stay on separate rows; without it
    // they merge. Quantity is a grouping key as well: two issues of 1 and one of 2 of the same
    // item give two rows, each with the latest date for its quantity, and quantities are not
    // summed.
    const QString usuario = porUsuario ? QStringLiteral(", o.UsuarioID, u.Nome") : QString();
    SqlQuery q(
        &c,
        QStringLiteral("SELECT o.ColaboradorID, o.EstoqueItemID, i.Titulo, i.CodigoEPI, o.Qtd, MAX(o.Data) AS DataHora%1 "
                       "FROM EstoqueItemOperacao o JOIN EstoqueItem i ON i.EstoqueItemID = o.EstoqueItemID "
                       "JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID %2"
                       "WHERE i.EmpresaID = :EmpresaID AND c.EmpresaID = :EmpresaID AND i.EPI = TRUE AND o.Operacao = 'S' "
                       "GROUP BY o.ColaboradorID, o.EstoqueItemID, i.Titulo, i.CodigoEPI, o.Qtd%1 "
                       "ORDER BY i.Titulo COLLATE PTBR, o.EstoqueItemID, o.Qtd")
            .arg(usuario, porUsuario ? QStringLiteral("LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID ") : QString()));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<EntregaEPI> out;
    // Column 7, the user's name, exists only when porUsuario added the two extra columns, so it is
    // read only then; otherwise Responsavel stays empty.
    for (; !q.eof(); q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toInt(),
                    data::toDate(q.value(5)), porUsuario ? q.value(7).toString() : QString()});
    return out;
}

// Lists active employees who have at least one movement of an EPI item, each once, because EXISTS
// does not multiply rows the way a join would.
QList<ColaboradorEPI> colaboradoresComEPI(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c,
               QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND ") +
                   QString::fromLatin1(kAtivo) +
                   QStringLiteral(" AND EXISTS (SELECT 1 FROM EstoqueItemOperacao o JOIN EstoqueItem i ON i.EstoqueItemID = "
                                  "o.EstoqueItemID WHERE o.ColaboradorID = c.ColaboradorID AND i.EPI = TRUE) "
                                  "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<ColaboradorEPI> out;
    // Position and admission date are left blank here; colaboradoresAtivos is the function that
    // returns the same type with both filled in.
    for (; !q.eof(); q.next()) out.append({q.value(0).toInt(), q.value(1).toString(), QString(), QDate()});
    return out;
}

// Reads all active employees of the company and narrows them to `ids` in memory. An id that is
// inactive or belongs to another company is dropped silently, and an empty list of ids gives an
// empty result. Rows come back sorted by name, not in the order of `ids`.
QList<ColaboradorDeclaracao> colaboradoresDeclaracao(data::SqlConnection& c, int EmpresaID, const QList<int>& ids) {
    // A set makes each lookup cheap and lets repeated ids count once.
    const QSet<int> quais(ids.begin(), ids.end());
    SqlQuery q(&c, QString::fromLatin1(kColaboradoresAtivos) + QString::fromLatin1(kAtivo) +
                       QStringLiteral(" ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<ColaboradorDeclaracao> out;
    for (; !q.eof(); q.next()) {
        if (!quais.contains(q.value(0).toInt())) continue;
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), data::toDate(q.value(3)), q.value(4).toString(),
                    q.value(5).toString(), q.value(6).toString(), q.value(7).toString(), q.value(8).toString()});
    }
    return out;
}

// Reduces the result of colaboradoresDeclaracao to the fields the delivery report needs, so both
// follow the same rule for who is active and the same name order.
QList<ColaboradorEPI> colaboradoresAtivos(data::SqlConnection& c, int EmpresaID, const QList<int>& ids) {
    QList<ColaboradorEPI> out;
    for (const ColaboradorDeclaracao& d : colaboradoresDeclaracao(c, EmpresaID, ids))
        out.append({d.ColaboradorID, d.Nome, d.Cargo, d.DataAdmissao});
    return out;
}

// Master and detail report: one block per employee, with the deliveries listed under it. A
// delivery is printed only if its (employee, item) pair is in `escolhidos`; the order within a
// block is the order of `entregas`, which entregasEPI sorts by item title.
Document relatorioEntregaEPI(const QString& nomeEmpresa, const QList<ColaboradorEPI>& colaboradores,
                             const QList<EntregaEPI>& entregas, const ParesEPI& escolhidos, const QImage& logo,
                             const QString& DataHoje) {
    MemoryRowSource pessoas({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("Cargo"),
                             QStringLiteral("DataAdmissao")});
    // Values are matched to the column names given above by position, so a new column has to be
    // added in the same place in both.
    for (const ColaboradorEPI& p : colaboradores) pessoas.addRow({p.ColaboradorID, p.Nome, p.Cargo, p.DataAdmissao});
    MemoryRowSource epis({QStringLiteral("Titulo"), QStringLiteral("CodigoEPI"), QStringLiteral("Qtd"), QStringLiteral("DataHora"),
                          QStringLiteral("calcResp")});
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Relatório de Entrega de EPI"));
    // A long company name wraps left of the date.
    r.title.height = 1.0;
    r.title.text(1.0, 0.1, nomeEmpresa, kTituloEstoque, Align::Left, 14.0).wrap = true;
    r.title.text(20.0, 0.2, QStringLiteral("Data: ") + DataHoje, kTexto, Align::Right);
    ListBand& l = r.addList(&pessoas);
    // The employee's bar (the name wraps left of the admission), the position
    // under it, then the column heads.
    barraCinza(r, l, QStringLiteral("Nome"), 13.6, kNegrito, 0.0, [](Band& b, double) {
        // Added to all four height variants of the bar, always on its first line. The name
        // occupies 1.2 to 14.8 cm (13.6 wide), which leaves the space up to 19.8 for this
        // right-aligned text.
        b.expression(19.8, 0.2, [](const BandContext& ctx) { return QStringLiteral("Admissão: ") + ctx.text(QStringLiteral("DataAdmissao")); },
                     kTexto, Align::Right);
    });
    // Added after the bar variants, so it follows whichever of them prints. The column heads come
    // in yet another band, so a position that wraps does not run into them.
    Band& cargo = l.addDetail();
    cargo.height = 0.5;
    cargo.expression(1.2, 0.1, [](const BandContext& ctx) {
        const QString c = ctx.text(QStringLiteral("Cargo"));
        return QStringLiteral("Cargo: ") + (c.isEmpty() ? QStringLiteral("-") : c);
    }, kTexto, Align::Left, 18.6).wrap = true;
    Band& d = l.addDetail();
    d.height = 0.6;
    // These x values are repeated by the detail fields further down; move a heading and its field
    // together.
    for (const auto& [x, t] : {std::pair{1.2, QStringLiteral("Item")}, std::pair{9.5, QStringLiteral("Código")},
                               std::pair{12.5, QStringLiteral("Qtd.")}, std::pair{14.0, QStringLiteral("Última Entrega")},
                               std::pair{16.8, QStringLiteral("Responsável")}})
        d.text(x, 0.1, t, kNegrito);
    // Called for each employee while the report is generated. It captures locals and parameters by
    // reference, which holds because generate() is called before this function returns.
    ListBand& sub = l.addChild(&epis, [&](const RowSource& m) {
        const int pessoa = m.value(QStringLiteral("ColaboradorID")).toInt();
        // One row source is reused for all employees; without clearing it, each block would also
        // repeat the items of the employees before it.
        epis.clearRows();
        for (const EntregaEPI& e : entregas)
            if (e.ColaboradorID == pessoa && escolhidos.contains({pessoa, e.EstoqueItemID}))
                epis.addRow({e.Titulo, e.CodigoEPI, e.Qtd, e.DataHora, e.Responsavel});
    });
    Band& sd = sub.detail();
    sd.height = 0.5;
    sd.field(1.2, 0.05, QStringLiteral("Titulo"), kTexto, Align::Left, 8.1).wrap = true;
    sd.field(9.5, 0.05, QStringLiteral("CodigoEPI"), kTexto, Align::Left, 2.8).wrap = true;
    sd.field(12.5, 0.05, QStringLiteral("Qtd"), kTexto, Align::Left, 1.4).wrap = true;
    sd.field(14.0, 0.05, QStringLiteral("DataHora"), kTexto);
    sd.field(16.8, 0.05, QStringLiteral("calcResp"), kTexto, Align::Left, 3.2).wrap = true;
    // An empty footer, used only as spacing between one employee's list and the next.
    sub.footer.height = 0.4;
    // Row sources and callbacks are read here, so all bands must be set up before this call, and
    // the document can be taken only after it.
    r.generate();
    return r.takeDocument();
}

// ---- PPE expiry --------------------------------------------------------------------------

QList<VencimentoEPI> ultimasEntregasEPI(data::SqlConnection& c, int EmpresaID, const QDate& hoje) {
    // The latest issue of each (employee, item) in one pass over the issues:
    // ranked by date, the first movement of the latest day stands for it.
    SqlQuery q(&c, QStringLiteral(
        "SELECT r.ColaboradorID, c.Nome, r.EstoqueItemID, i.Titulo, i.CodigoEPI, i.VidaEPI, r.Data, r.EstoqueItemOperacaoID, "
        "CASE WHEN ") + QString::fromLatin1(kAtivo) + QStringLiteral(" THEN 1 ELSE 0 END AS Ativo "
        "FROM (SELECT o.ColaboradorID, o.EstoqueItemID, o.Data, o.EstoqueItemOperacaoID, ROW_NUMBER() OVER ("
        "PARTITION BY o.ColaboradorID, o.EstoqueItemID ORDER BY o.Data DESC, o.EstoqueItemOperacaoID) AS Ordem "
        "FROM EstoqueItemOperacao o JOIN EstoqueItem x ON x.EstoqueItemID = o.EstoqueItemID WHERE x.EmpresaID = :EmpresaID "
        "AND x.EPI = TRUE AND x.VidaEPI > 0 AND o.Operacao = 'S' AND o.ColaboradorID IS NOT NULL AND o.Data IS NOT NULL) r "
        "JOIN EstoqueItem i ON i.EstoqueItemID = r.EstoqueItemID JOIN Colaborador c ON c.ColaboradorID = r.ColaboradorID "
        "WHERE r.Ordem = 1 AND c.EmpresaID = :EmpresaID"));
    // Rows with Ordem = 1 are the latest issues; when several fall on the same day, the lowest
    // EstoqueItemOperacaoID wins, so 40 is chosen over 41. Former employees are not filtered out:
    // they come back with Ativo = 0 and the caller decides. Items without a positive useful life
    // and issues without a date are excluded, so a due date can be computed for every row.
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    // The stock of the items listed.
    QHash<int, qint64> estoque;
    {
        // Stock is summed apart from the ranked query, because it needs all movements of an item
        // while that one keeps a single issue per employee. Entries add and other operations
        // subtract: 10 in and 3 out leave 7.
        SqlQuery t(&c, QStringLiteral("SELECT o.EstoqueItemID, SUM(CASE WHEN o.Operacao = 'E' THEN o.Qtd ELSE -o.Qtd END) "
                                      "FROM EstoqueItemOperacao o JOIN EstoqueItem i ON i.EstoqueItemID = o.EstoqueItemID "
                                      "WHERE i.EmpresaID = :EmpresaID AND i.EPI = TRUE AND i.VidaEPI > 0 GROUP BY o.EstoqueItemID"));
        t.bind(QStringLiteral("EmpresaID"), EmpresaID);
        t.open();
        for (; !t.eof(); t.next()) estoque.insert(t.value(0).toInt(), t.value(1).toLongLong());
    }
    QList<VencimentoEPI> out;
    out.reserve(q.recordCount());
    for (; !q.eof(); q.next()) {
        VencimentoEPI v;
        v.ColaboradorID = q.value(0).toInt();
        v.Nome = q.value(1).toString();
        v.EstoqueItemID = q.value(2).toInt();
        v.Titulo = q.value(3).toString();
        v.CodigoEPI = q.value(4).toString();
        v.VidaEPI = q.value(5).toInt();
        v.Data = data::toDate(q.value(6));
        v.EstoqueItemOperacaoID = q.value(7).toInt();
        v.Ativo = q.value(8).toInt() != 0;
        // The stock belongs to the item, so the same figure is repeated on the row of every
        // employee who received it.
        v.Estoque = estoque.value(v.EstoqueItemID);
        // diasRestantes has to be set before the status, which is derived from it. The due date is
        // the issue date plus the useful life: issued on the 1st with a life of 10 days, it falls
        // due on the 11th.
        v.diasRestantes = diasRestantesEPI(v.Data, v.VidaEPI, hoje);
        v.vencimento = v.Data.addDays(v.VidaEPI);
        v.status = statusVencimentoEPI(v.diasRestantes);
        out.append(v);
    }
    return out;
}

// Narrows the full expiry list to one kind of report and keeps its order. With tipo 0 the two
// dates are ignored.
QList<VencimentoEPI> selecionaVencimentos(const QList<VencimentoEPI>& todas, int tipo, const QDate& inicio, const QDate& fim) {
    QList<VencimentoEPI> out;
    for (const VencimentoEPI& v : todas) {
        // An item with 0 days left is not yet expired, so it belongs to the second kind. There
        // both ends of the period are included, and an item already expired stays out even if its
        // due date lies within the period.
        const bool passa = tipo == 0 ? v.diasRestantes < 0
                                     : v.diasRestantes >= 0 && v.vencimento >= inicio && v.vencimento <= fim;
        if (passa) out.append(v);
    }
    return out;
}

// Date and time come from the same QDateTime, so they cannot disagree around midnight. The hour is
// in 24-hour form, as the format carries no AM/PM marker.
QString textoGeradoEm(const QDateTime& agora) {
    return QStringLiteral("Relatório Gerado Em: ") + fmt::date(agora.date()) + QStringLiteral(" às ") +
           agora.time().toString(QStringLiteral("hh:mm"));
}

namespace {

// Uses the same convention as selecionaVencimentos: 0 for expired, other values for those still to
// expire. The same tipo must be passed to both, or the heading will not describe the rows.
QString tituloVencimentoEPI(int tipo) {
    return tipo == 0 ? QStringLiteral("EPI Vencidas") : QStringLiteral("EPI que irão Vencer");
}

// Despite the name, this writes in the title band, not in a footer. It also sets the height of
// that band, so a report that puts more text there has to enlarge it afterwards.
void rodapeGerado(BandedReport& r, const QString& GeradoEm) {
    r.title.height = 0.7;
    r.title.text(20.0, 0.1, GeradoEm, kTexto, Align::Right);
}

} // namespace

// Expiry report grouped by item, with the employees who hold it listed underneath. It sorts a
// copy, builds one master row per item from it, and then selects the detail rows from that same
// copy.
Document relatorioVencimentoEPIItem(const QList<VencimentoEPI>& linhas, const QImage& logo, const QString& GeradoEm, int tipo) {
    QList<VencimentoEPI> ordem = linhas;
    // All rows of one item must end up next to each other, because the loop below starts a new
    // item whenever the id changes. Comparing ids before names ensures this when titles are equal:
    // with items 3 and 8 both called "Luva", sorting by title and name alone could give 3, 8, 3
    // and list item 3 twice.
    std::stable_sort(ordem.begin(), ordem.end(), [](const VencimentoEPI& a, const VencimentoEPI& b) {
        const int t = data::comparaTexto(a.Titulo, b.Titulo);
        if (t != 0) return t < 0;
        if (a.EstoqueItemID != b.EstoqueItemID) return a.EstoqueItemID < b.EstoqueItemID;
        return data::comparaTexto(a.Nome, b.Nome) < 0;
    });
    // The items, each once, and under each its deliveries.
    MemoryRowSource itens({QStringLiteral("EstoqueItemID"), QStringLiteral("Titulo"), QStringLiteral("CodigoEPI"),
                           QStringLiteral("VidaEPI"), QStringLiteral("Estoque")});
    // Takes the first row of each run of equal ids. Title, code, useful life and stock are item
    // data, the same on each row of the run, so any of them would do.
    for (int i = 0; i < ordem.size(); ++i)
        if (i == 0 || ordem[i].EstoqueItemID != ordem[i - 1].EstoqueItemID)
            itens.addRow({ordem[i].EstoqueItemID, ordem[i].Titulo, ordem[i].CodigoEPI, ordem[i].VidaEPI, ordem[i].Estoque});
    MemoryRowSource rows({QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Vencimento"), QStringLiteral("calcStatus")});
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Vencimento de EPI - ") + tituloVencimentoEPI(tipo));
    rodapeGerado(r, GeradoEm);
    ListBand& li = r.addList(&itens);
    // The item's bar: its title wraps left of the code; the code, the useful
    // life and the stock go on a line of their own under it.
    barraCinza(r, li, QStringLiteral("Titulo"), 18.6, kNegrito, 0.05, [](Band&, double) {});
    Band& dados = li.addDetail();
    dados.height = 1.1;
    dados.expression(1.2, 0.05, [](const BandContext& ctx) { return QStringLiteral("Código: ") + ctx.text(QStringLiteral("CodigoEPI")); },
                     kTexto, Align::Left, 9.0).wrap = true;
    dados.expression(10.5, 0.05, [](const BandContext& ctx) {
        return QStringLiteral("Vida Útil: %1 dia(s)").arg(ctx.text(QStringLiteral("VidaEPI")));
    }, kTexto);
    dados.expression(19.8, 0.05, [](const BandContext& ctx) { return QStringLiteral("Estoque: ") + ctx.text(QStringLiteral("Estoque")); },
                     kTexto, Align::Right);
    for (const auto& [x, t] : {std::pair{1.2, QStringLiteral("Colaborador")}, std::pair{10.0, QStringLiteral("Última Entrega")},
                               std::pair{12.8, QStringLiteral("Vencimento")}, std::pair{15.3, QStringLiteral("Status")}})
        dados.text(x, 0.6, t, kNegrito);
    // Refilled for each item while generating. Scanning the sorted copy keeps the employees in
    // name order, and former employees are skipped here.
    ListBand& l = li.addChild(&rows, [&rows, &ordem](const RowSource& m) {
        rows.clearRows();
        const int item = m.value(QStringLiteral("EstoqueItemID")).toInt();
        for (const VencimentoEPI& v : ordem)
            if (v.EstoqueItemID == item && v.Ativo) rows.addRow({v.Nome, v.Data, v.vencimento, v.status});
    });
    l.footer.height = 0.3;
    Band& d = l.detail();
    d.height = 0.5;
    d.field(1.2, 0.05, QStringLiteral("Nome"), kTexto, Align::Left, 8.6).wrap = true;
    d.field(10.0, 0.05, QStringLiteral("Data"), kTexto);
    d.field(12.8, 0.05, QStringLiteral("Vencimento"), kTexto);
    d.field(15.3, 0.05, QStringLiteral("calcStatus"), kTexto, Align::Left, 4.6).wrap = true;
    r.summary.height = 0.8;
    // The deliveries printed: former employees' are left out above.
    const auto impressas = std::count_if(ordem.cbegin(), ordem.cend(), [](const VencimentoEPI& v) { return v.Ativo; });
    // The number is fixed before generation instead of being counted by a band, so its condition
    // has to stay equal to the one that fills the detail rows; otherwise the total would differ
    // from the printed lines.
    r.summary.text(19.9, 0.25, QStringLiteral("Total de entregas: %1").arg(impressas), kNegrito, Align::Right);
    r.generate();
    return r.takeDocument();
}

// Expiry report as one flat list. `linhas` is taken by value, so sorting it in place leaves the
// caller's list as it was.
Document relatorioVencimentoEPILista(QList<VencimentoEPI> linhas, const QImage& logo, const QString& GeradoEm, int tipo,
                                     int ordenacao) {
    // ordenacao 1 sorts by issue date, 2 by employee name, and other values by item title.
    std::stable_sort(linhas.begin(), linhas.end(), [ordenacao](const VencimentoEPI& a, const VencimentoEPI& b) {
        switch (ordenacao) {
        case 1:
            if (a.Data != b.Data) return a.Data < b.Data;
            break;
        case 2:
            if (const int n = data::comparaTexto(a.Nome, b.Nome); n != 0) return n < 0;
            break;
        default:
            if (const int t = data::comparaTexto(a.Titulo, b.Titulo); t != 0) return t < 0;
            break;
        }
        // Reached when the chosen key is equal. The movement id then decides, so the order of tied
        // rows does not depend on the order in which they arrived.
        return a.EstoqueItemOperacaoID < b.EstoqueItemOperacaoID;
    });
    MemoryRowSource rows({QStringLiteral("Titulo"), QStringLiteral("CodigoEPI"), QStringLiteral("Nome"), QStringLiteral("Data"),
                          QStringLiteral("Vencimento"), QStringLiteral("calcStatus")});
    for (const VencimentoEPI& v : linhas) rows.addRow({v.Titulo, v.CodigoEPI, v.Nome, v.Data, v.vencimento, v.status});
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Vencimento de EPI - ") + tituloVencimentoEPI(tipo));
    rodapeGerado(r, GeradoEm);
    // Each entry gives field, heading, x and width. A column ends 0.1 cm before the next one
    // starts (1.1 + 4.6 = 5.7, next at 5.8), so widening one means shifting those to its right;
    // the last ends at 20.0.
    ListBand& l = ListaColunas(r, &rows,
                               {{QStringLiteral("Titulo"), QStringLiteral("Item"), 1.1, 4.6},
                                {QStringLiteral("CodigoEPI"), QStringLiteral("Código"), 5.8, 1.8},
                                {QStringLiteral("Nome"), QStringLiteral("Colaborador"), 7.7, 4.6},
                                {QStringLiteral("Data"), QStringLiteral("Últ. Entrega"), 12.4, 2.0},
                                {QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), 14.5, 2.0},
                                {QStringLiteral("calcStatus"), QStringLiteral("Status"), 16.6, 3.4}});
    l.footer.height = 0.8;
    // The band counts its own rows, which works here because every row in the source is printed.
    // The label is added by the format function, so the count and its text form a single
    // right-aligned string.
    l.footer.total(Aggregate::Count, 19.9, 0.25, QString(), kNegrito, Align::Right).format = [](const QVariant& v) {
        return QStringLiteral("Total de entregas: ") + v.toString();
    };
    r.generate();
    return r.takeDocument();
}

// ---- PPE receipt and uniform declaration ------------------------------------------------

Document relatorioComprovanteEPI(const EmpresaRelatorio& empresa, const QList<ColaboradorDeclaracao>& colaboradores,
                                 const QImage& logo) {
    ReportWriter relatorio;
    relatorio.generate([&](ReportWriter& w) {
        // Declared inside the callback, so each run of the callback starts afresh. The page break
        // comes before every employee except the first, which avoids a blank page at either end.
        bool primeira = true;
        for (const ColaboradorDeclaracao& p : colaboradores) {
            if (!primeira) w.newPage();
            primeira = false;
            cabecalhoRecibo(w, logo, QStringLiteral("COMPROVANTE DE ENTREGA DE EPI (Equipamento de Proteção Individual)"));
            double y = 4.4;
            // Long names wrap left of the figures printed at the right.
            const QString cnpj = QStringLiteral("CNPJ: ") + empresa.CNPJ;
            // Printed before the company name because linhas changes y, and both must start on the
            // same baseline.
            w.printAt(cnpj, w.pageWidth() - 1.5, y, Align::Right, kTexto);
            // Of the 18 cm between the margins, the name gets what the CNPJ leaves, less a 0.3 cm
            // gap. On a page 21 cm wide, a CNPJ of 4.2 cm starts at 15.3 and the name may run from
            // 1.5 to 15.0.
            y = linhas(w, QStringLiteral("Empresa: ") + empresa.RazaoSocial, 1.5, y, 17.7 - w.textWidth(cnpj, kTexto), kNegrito);
            y += 0.6;
            y = linhas(w, QStringLiteral("Colaborador: ") + p.Nome, 1.5, y, 18.0, kNegrito);
            y += 0.6;
            const QString admissao = QStringLiteral("Admissão: ") + fmt::date(p.DataAdmissao);
            // Same arrangement as the company line: the right-hand text first, then the position
            // wrapped in the remaining width.
            w.printAt(admissao, w.pageWidth() - 1.5, y, Align::Right, kTexto);
            y = linhas(w, QStringLiteral("Cargo: ") + (p.Cargo.isEmpty() ? QStringLiteral("-") : p.Cargo), 1.5, y,
                       17.7 - w.textWidth(admissao, kTexto), kTexto);
            y += 1.0;
            y = paragrafo(w,
                          QStringLiteral("Declaro ter recebido de %1 os Equipamentos de Proteção Individual (EPI) relacionados "
                                         "abaixo, novos e em perfeitas condições de uso, e ter sido orientado sobre o seu uso "
                                         "correto, guarda e conservação. Comprometo-me a usá-los apenas para a finalidade a que "
                                         "se destinam, a responsabilizar-me por sua guarda e conservação, a comunicar qualquer "
                                         "alteração que os torne impróprios para o uso e a devolvê-los ao deixar a empresa.")
                              .arg(empresa.RazaoSocial),
                          y);
            y += 0.5;
            // Six edges for five columns: each heading uses the left edge of its column, and the
            // last value only closes the table on the right.
            const double xs[] = {1.5, 4.0, 11.0, 13.5, 15.0, 19.5};
            const char* const cab[] = {"Data", "Descrição do EPI", "Nº C.A.", "Qtd.", "Assinatura"};
            w.rectangle(QRectF(1.5, y, 18.0, 0.6), 0, Qt::black, QColor(225, 225, 225));
            // The headings are plain char literals with accents, so they are decoded as UTF-8
            // explicitly.
            for (int i = 0; i < 5; ++i) w.printAt(QString::fromUtf8(cab[i]), xs[i] + 0.1, y + 0.42, Align::Left, kNegrito);
            // Seventeen rules enclose sixteen empty rows of 0.75 cm, to be filled in by hand. The
            // table is 0.6 + 12.0 = 12.6 cm tall. Nothing here checks for the end of the page:
            // with no wrapped names and a five-line paragraph, it starts at 9.6 and the name under
            // the signature lands at 25.9, so extra rows or text push that downwards.
            for (int linha = 0; linha <= 16; ++linha) w.hLine(1.5, 19.5, y + 0.6 + linha * 0.75);
            for (double x : xs) w.line(x, y, x, y + 0.6 + 16 * 0.75);
            // Skips the head, the sixteen rows and a gap of 1.2 cm, 13.8 cm in all. The row count
            // and height repeat those of the two loops above and must change with them.
            y += 0.6 + 16 * 0.75 + 1.2;
            w.printAt(dataExtensoLocal(empresa), 1.5, y, Align::Left, kTexto);
            y += 2.0;
            w.hLine(6.0, 15.5, y);
            w.printAt(p.Nome, w.pageWidth() / 2, y + 0.5, Align::Center, kTexto);
        }
    });
    return relatorio.takeDocument();
}

// Similar in layout to the EPI receipt, but the table is filled from `itens`, the same list for
// each employee, and may continue on further pages.
Document relatorioDeclaracaoUniforme(const EmpresaRelatorio& empresa, const QList<ColaboradorDeclaracao>& colaboradores,
                                     const QList<ItemDeclaracao>& itens, const QImage& logo) {
    ReportWriter relatorio;
    relatorio.generate([&](ReportWriter& w) {
        bool primeira = true;
        for (const ColaboradorDeclaracao& p : colaboradores) {
            if (!primeira) w.newPage();
            primeira = false;
            cabecalhoRecibo(w, logo, QStringLiteral("DECLARAÇÃO DE USO E RECEBIMENTO DE UNIFORME PROFISSIONAL"));
            double y = 4.4;
            y = linhas(w, QStringLiteral("Colaborador: ") + p.Nome, 1.5, y, 18.0, kNegrito);
            y += 0.6;
            // The documents in two columns; a long one wraps in its column.
            w.printAt(QStringLiteral("CPF: ") + p.CPF, 11.0, y, Align::Left, kTexto);
            // The left column runs from 1.5 to 10.8 and the right one starts at 11.0. Only the
            // left text moves y, so the right-hand text is printed first, on the same baseline.
            // Passing the three values in one arg() call keeps a percent sequence inside one of
            // them from being taken as a placeholder.
            y = linhas(w, QStringLiteral("CTPS: %1  Série: %2  UF: %3").arg(p.CTPSNumero, p.CTPSSerie, p.UFCTPS), 1.5, y, 9.3, kTexto);
            y += 0.6;
            w.printAt(QStringLiteral("Admissão: ") + fmt::date(p.DataAdmissao), 11.0, y, Align::Left, kTexto);
            y = linhas(w, QStringLiteral("RG: ") + p.RGNumero, 1.5, y, 9.3, kTexto);
            y += 0.6;
            y = linhas(w, QStringLiteral("Cargo: ") + (p.Cargo.isEmpty() ? QStringLiteral("-") : p.Cargo), 1.5, y, 18.0, kTexto);
            y += 1.0;
            // Company name and CNPJ are substituted in a single arg() call, so neither value is
            // scanned for placeholders of the other.
            y = paragrafo(w,
                          QStringLiteral("Declaro ter recebido de %1, CNPJ %2, os uniformes e itens relacionados abaixo, nas "
                                         "quantidades indicadas, para uso exclusivo no exercício das minhas funções. Comprometo-me "
                                         "a zelar por sua conservação, a usá-los durante a jornada de trabalho e a devolvê-los ao "
                                         "deixar a empresa.")
                              .arg(empresa.RazaoSocial, empresa.CNPJ),
                          y);
            y += 0.5;
            w.rectangle(QRectF(1.5, y, 18.0, 0.6), 0, Qt::black, QColor(225, 225, 225));
            w.printAt(QStringLiteral("Qtd."), 1.7, y + 0.42, Align::Left, kNegrito);
            w.printAt(QStringLiteral("Item"), 3.5, y + 0.42, Align::Left, kNegrito);
            w.printAt(QStringLiteral("Unidade"), 16.0, y + 0.42, Align::Left, kNegrito);
            y += 0.6;
            // Every employee gets the whole list, from its first item.
            for (const ItemDeclaracao& i : itens) {
                // Tested before each item so that the closing lines still fit after the last one.
                // On a page 29.7 cm tall, a one-line item starting at 24.7 ends at 25.3, which
                // puts the date at 26.5, the signature line at 28.5 and the name at 29.0.
                if (y > w.pageHeight() - 5.0) {
                    w.newPage();
                    // A continuation page carries neither the logo nor the column heads; the items
                    // simply go on from near the top.
                    y = 2.0;
                }
                // Quantity and unit go on the item's first line, so they are printed before linhas
                // moves y to its last line.
                w.printAt(QString::number(i.Qtd), 1.7, y + 0.42, Align::Left, kTexto);
                w.printAt(i.Unidade, 16.0, y + 0.42, Align::Left, kTexto);
                // A long item wraps left of the unit; the row grows.
                y = linhas(w, i.Titulo, 3.5, y + 0.42, 12.3, kTexto) - 0.42;
                // y is back at row-top level for the item's last line, so adding 0.6 reaches the
                // bottom of the row. From 10.0, a one-line item ends at 10.6; a two-line item has
                // baselines at 10.42 and 10.92 and ends at 11.1.
                y += 0.6;
                w.hLine(1.5, 19.5, y);
            }
            y += 1.2;
            w.printAt(dataExtensoLocal(empresa), 1.5, y, Align::Left, kTexto);
            y += 2.0;
            w.hLine(6.0, 15.5, y);
            w.printAt(p.Nome, w.pageWidth() / 2, y + 0.5, Align::Center, kTexto);
        }
    });
    return relatorio.takeDocument();
}

// ---- movement and below-minimum reports -------------------------------------------------

QHash<int, QList<MovimentoEstoque>> movimentosEstoque(data::SqlConnection& c, int EmpresaID, bool comPeriodo, const QDate& inicio,
                                                      const QDate& fim, int operacao) {
    // Colaborador is joined twice: `c` is the employee the movement refers to, `uc` the employee
    // record behind the user who registered it. Outer joins keep movements that have neither.
    QString sql = QStringLiteral(
        "SELECT o.EstoqueItemOperacaoID, o.EstoqueItemID, o.Data, o.DataHora, o.Operacao, o.Qtd, o.ColaboradorID, "
        "c.Nome AS NomeColaborador, uc.Apelido, uc.Nome AS NomeUsuario, o.ValorUnitario, o.Obs "
        "FROM EstoqueItemOperacao o JOIN EstoqueItem i ON i.EstoqueItemID = o.EstoqueItemID "
        "LEFT JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID "
        "LEFT JOIN Colaborador uc ON uc.ColaboradorID = u.ColaboradorID WHERE i.EmpresaID = :EmpresaID");
    // The period filters on DataHora, not on Data, and is half-open: the end bound itself is
    // excluded. The placeholders exist only in this case, which is why they are bound under the
    // same condition below.
    if (comPeriodo) sql += QStringLiteral(" AND o.DataHora >= :De AND o.DataHora < :Ate");
    // 1 keeps entries and 2 keeps issues; other values add no condition and return both.
    if (operacao == 1) sql += QStringLiteral(" AND o.Operacao = 'E'");
    else if (operacao == 2) sql += QStringLiteral(" AND o.Operacao = 'S'");
    // Has to be appended after the optional conditions. It also decides the order inside each
    // item's list: by date, then by movement id within a day.
    sql += QStringLiteral(" ORDER BY o.EstoqueItemID, o.Data, o.EstoqueItemOperacaoID");
    SqlQuery q(&c, sql);
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    if (comPeriodo) {
        // periodoRegistro turns the two dates into the bounds expected by the half-open comparison
        // in the query.
        const PeriodoRegistro p = periodoRegistro(inicio, fim);
        q.bind(QStringLiteral("De"), p.de).bind(QStringLiteral("Ate"), p.ate);
    }
    q.open();
    QHash<int, QList<MovimentoEstoque>> out;
    for (; !q.eof(); q.next()) {
        MovimentoEstoque m;
        m.EstoqueItemOperacaoID = q.value(0).toInt();
        m.EstoqueItemID = q.value(1).toInt();
        m.Data = data::toDate(q.value(2));
        m.DataHora = comoDataHora(q.value(3));
        m.saida = q.value(4).toString() == QStringLiteral("S");
        m.Qtd = q.value(5).toInt();
        // An employee is shown only for an issue that has one; entries and issues without an
        // employee get a dash.
        m.Colaborador = m.saida && !q.value(6).isNull() ? q.value(7).toString() : QStringLiteral(" - ");
        // Prefers the nickname and falls back to the full name when the nickname is null, empty or
        // only spaces.
        m.Usuario = q.value(8).toString().trimmed().isEmpty() ? q.value(9).toString() : q.value(8).toString();
        // Kept as a QVariant so that a missing price stays distinct from zero: the report prints a
        // dash for null and a formatted number for 0.
        m.ValorUnitario = q.value(10);
        m.Obs = q.value(11).toString();
        // The list for an item is created with its first movement, so items with none have no key
        // and readers must allow for that.
        out[m.EstoqueItemID].append(m);
    }
    return out;
}

// Totals per item over all of its movements. No period is taken, so the balances in the movement
// report remain overall figures even when the movements listed under them are limited to a period.
QList<ItemRelatorio> itensRelatorio(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(
        &c, QStringLiteral(
                "SELECT i.EstoqueItemID, i.Titulo, i.Patrimonio, i.EPI, i.EstoqueMinimo, i.Unidade, i.CategoriaID, "
                "COALESCE(t.TotalEntrada, 0), COALESCE(t.TotalSaida, 0), t.Ultima FROM EstoqueItem i "
                "LEFT JOIN (SELECT o.EstoqueItemID, SUM(CASE WHEN o.Operacao = 'E' THEN o.Qtd ELSE 0 END) AS TotalEntrada, "
                "SUM(CASE WHEN o.Operacao = 'S' THEN o.Qtd ELSE 0 END) AS TotalSaida, MAX(o.Data) AS Ultima "
                "FROM EstoqueItemOperacao o JOIN EstoqueItem oi ON oi.EstoqueItemID = o.EstoqueItemID WHERE oi.EmpresaID = "
                ":EmpresaID "
                "GROUP BY o.EstoqueItemID) t ON t.EstoqueItemID = i.EstoqueItemID "
                "WHERE i.EmpresaID = :EmpresaID ORDER BY i.Titulo COLLATE PTBR, i.EstoqueItemID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<ItemRelatorio> out;
    for (; !q.eof(); q.next()) {
        ItemRelatorio i;
        i.EstoqueItemID = q.value(0).toInt();
        const QString patrimonio = q.value(2).toString().trimmed();
        // Puts the asset number in front when there is one, as in "0042 - Furadeira". The query
        // sorts by the bare title, so the printed list need not look alphabetical by this combined
        // text.
        i.Titulo = patrimonio.isEmpty() ? q.value(1).toString() : patrimonio + QStringLiteral(" - ") + q.value(1).toString();
        i.EPI = q.value(3).toBool();
        i.EstoqueMinimo = q.value(4).toInt();
        i.Unidade = q.value(5).toString();
        i.CategoriaID = q.value(6).toInt();
        i.TotalEntrada = q.value(7).toLongLong();
        i.TotalSaida = q.value(8).toLongLong();
        // Current stock, entries minus issues: 12 in and 9 out give 3. An item without movements
        // gives 0, because the query replaces missing totals with zero.
        i.calcTotal = i.TotalEntrada - i.TotalSaida;
        i.UltimaData = data::toDate(q.value(9));
        out.append(i);
    }
    return out;
}

// One block per item with its totals, followed by its movements from the map returned by
// movimentosEstoque. Items keep the order of `itens`, and `detalhes` adds the observation line.
Document relatorioMovimentacao(const QList<ItemRelatorio>& itens, const QHash<int, QList<MovimentoEstoque>>& movimentos,
                               bool detalhes, const QImage& logo) {
    MemoryRowSource rItens({QStringLiteral("EstoqueItemID"), QStringLiteral("Titulo"), QStringLiteral("EstoqueMinimo"),
                            QStringLiteral("TotalEntrada"), QStringLiteral("TotalSaida"), QStringLiteral("calcTotal"),
                            QStringLiteral("calcStatus")});
    for (const ItemRelatorio& i : itens)
        rItens.addRow({i.EstoqueItemID, i.Titulo, i.EstoqueMinimo, i.TotalEntrada, i.TotalSaida, i.calcTotal,
                       i.calcTotal < i.EstoqueMinimo ? QStringLiteral("Abaixo do Estoque Mínimo") : QString()});
    MemoryRowSource rMov({QStringLiteral("calcData"), QStringLiteral("calcOperacao"), QStringLiteral("Qtd"), QStringLiteral("calcC"),
                          QStringLiteral("calcUsuario"), QStringLiteral("ValorUnitario"), QStringLiteral("DataHora"),
                          QStringLiteral("Obs")});
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Relatório de Movimentação de Estoque"));
    ListBand& l = r.addList(&rItens);
    // The item's bar: its title wraps; the totals go on a line of their own
    // under it, then the column heads.
    barraCinza(r, l, QStringLiteral("Titulo"), 18.6, kNegrito, 0.0, [](Band&, double) {});
    Band& d = l.addDetail();
    d.height = 1.1;
    // One right-aligned string holds all four figures, so they stay together whatever their
    // length. They are substituted in a single arg() call.
    d.expression(19.8, 0.05, [](const BandContext& ctx) {
        return QStringLiteral("Mínimo: %1   Entradas: %2   Saídas: %3   Saldo: %4")
            .arg(ctx.text(QStringLiteral("EstoqueMinimo")), ctx.text(QStringLiteral("TotalEntrada")),
                 ctx.text(QStringLiteral("TotalSaida")), ctx.text(QStringLiteral("calcTotal")));
    }, kTexto, Align::Right);
    for (const auto& [x, t] : {std::pair{1.2, QStringLiteral("Data")}, std::pair{3.4, QStringLiteral("Operação")},
                               std::pair{5.4, QStringLiteral("Qtd.")}, std::pair{6.8, QStringLiteral("Colaborador")},
                               std::pair{12.6, QStringLiteral("Usuário")}, std::pair{15.6, QStringLiteral("Valor Unit.")},
                               std::pair{17.6, QStringLiteral("Registrado Em")}})
        d.text(x, 0.6, t, kNegrito);
    // Refilled for each item during generation, so the sources and the map captured by reference
    // have to live until generate() returns.
    ListBand& sub = l.addChild(&rMov, [&](const RowSource& m) {
        rMov.clearRows();
        // value() returns an empty list for an item with no movements, so its block simply gets no
        // lines.
        for (const MovimentoEstoque& mv : movimentos.value(m.value(QStringLiteral("EstoqueItemID")).toInt()))
            rMov.addRow({mv.Data.isValid() ? fmt::date(mv.Data) : QString(), mv.saida ? QStringLiteral("Saída") : QStringLiteral("Entrada"),
                         mv.Qtd, mv.Colaborador, mv.Usuario,
                         mv.ValorUnitario.isNull() ? QStringLiteral("-") : fmt::formatFloat(QStringLiteral("###,##0.00"), mv.ValorUnitario.toDouble()),
                         mv.DataHora, mv.Obs});
    });
    Band& sd = sub.detail();
    sd.height = 0.5;
    sd.field(1.2, 0.05, QStringLiteral("calcData"), kTexto);
    sd.field(3.4, 0.05, QStringLiteral("calcOperacao"), kTexto);
    sd.field(5.4, 0.05, QStringLiteral("Qtd"), kTexto, Align::Left, 1.3).wrap = true;
    sd.field(6.8, 0.05, QStringLiteral("calcC"), kTexto, Align::Left, 5.6).wrap = true;
    sd.field(12.6, 0.05, QStringLiteral("calcUsuario"), kTexto, Align::Left, 2.9).wrap = true;
    sd.field(15.6, 0.05, QStringLiteral("ValorUnitario"), kTexto, Align::Left, 1.9).wrap = true;
    sd.field(17.6, 0.05, QStringLiteral("DataHora"), kTexto, Align::Left, 2.4).wrap = true;
    if (detalhes) {
        // The movement's observation under it, when it has one.
        Band& obs = sub.addDetail();
        obs.height = 0.5;
        // Skips the band, and so its height, for movements whose observation is empty or only
        // spaces.
        obs.printWhen = [](const BandContext& ctx) { return !ctx.text(QStringLiteral("Obs")).trimmed().isEmpty(); };
        obs.expression(1.6, 0.05, [](const BandContext& ctx) { return QStringLiteral("Obs.: ") + ctx.text(QStringLiteral("Obs")); },
                       FontSpec(QStringLiteral("Arial"), 8, false, true), Align::Left, 18.2)
            .wrap = true;
    }
    sub.footer.height = 0.4;
    r.generate();
    return r.takeDocument();
}

// Flat list of the items whose stock is under their minimum. It filters `itens` itself, so the
// full list from itensRelatorio can be passed in.
Document relatorioAbaixoMinimo(const QList<ItemRelatorio>& itens, const QString& Total, const QImage& logo) {
    MemoryRowSource rows({QStringLiteral("Titulo"), QStringLiteral("Unidade"), QStringLiteral("EstoqueMinimo"),
                          QStringLiteral("calcTotal"), QStringLiteral("calcData")});
    for (const ItemRelatorio& i : itens)
        if (i.calcTotal < i.EstoqueMinimo)
            rows.addRow({i.Titulo, i.Unidade, i.EstoqueMinimo, i.calcTotal, i.UltimaData.isValid() ? fmt::date(i.UltimaData) : QString()});
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Itens Abaixo do Estoque Mínimo"));
    // As in the expiry list, each column ends 0.1 cm before the next begins, and the last reaches
    // 19.9, where the total below is aligned.
    ListBand& l = ListaColunas(r, &rows,
                               {{QStringLiteral("Titulo"), QStringLiteral("Item"), 1.1, 7.6},
                                {QStringLiteral("Unidade"), QStringLiteral("Unidade"), 8.8, 1.8},
                                {QStringLiteral("EstoqueMinimo"), QStringLiteral("Estoque Mínimo"), 10.7, 2.9},
                                {QStringLiteral("calcTotal"), QStringLiteral("Estoque Atual"), 13.8, 2.5},
                                {QStringLiteral("calcData"), QStringLiteral("Última Movimentação"), 16.4, 3.5}});
    l.footer.height = 0.8;
    // This text comes ready from the caller and is not counted here, so a figure in it must follow
    // the same below-minimum rule as the rows.
    l.footer.text(19.9, 0.25, Total, kNegrito, Align::Right);
    r.generate();
    return r.takeDocument();
}

} // namespace talvane::leave
