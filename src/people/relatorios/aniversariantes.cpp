/*
 * Reads the birthdays and admission anniversaries of a month from the database and lays them out
 * as printable documents. There are two paths, each with rows first and layout second:
 * aniversariantes feeds relatorioAniversariantes, a banded list whose columns depend on the kind,
 * while equipesAniversario and membrosAniversario feed relatorioAniversarioEquipe, drawn line by
 * line. The layouts do no queries and print rows in the order given, so sorting belongs to the
 * reading side. Photos come from a second query over the ids found. The overloads taking a Sessao
 * pass its connection and company on.
 */
#include "people/relatorios/aniversariantes.h"

#include "core/data/textoportugues.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/dialect.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"
#include "people/ocorrencias/ocorrencias.h"
#include "people/relatorios/relatorioContatos.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace talvane::people {

using namespace talvane::data;
using namespace talvane::report;

namespace {


// Active in this company: an employment row of the company without termination.
const char* kAtivo =
    "c.EmpresaID = :E AND (c.Rejeitado IS NULL OR c.Rejeitado = FALSE) AND EXISTS (SELECT 1 FROM "
    "ColaboradorAdmissaoRescisao car WHERE car.ColaboradorID = c.ColaboradorID AND car.EmpresaID = :E "
    "AND car.DataRescisao IS NULL)";

// Maps each person's id to the raw photo bytes. Since the result is keyed by id, one entry serves
// a person who appears in several rows.
QHash<int, QByteArray> fotos(SqlConnection& c, const QList<int>& ids) {
    QHash<int, QByteArray> out;
    QVariantMap p;
    SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, Foto FROM Colaborador WHERE ") +
                       naLista(c, QStringLiteral("ColaboradorID"), QStringLiteral("P"), ids, p));
    // naLista fills p while the SQL text is being built, so the binding has to come after the
    // query's construction.
    vincula(q, p);
    q.open();
    for (; !q.eof(); q.next()) out.insert(q.value(0).toInt(), q.value(1).toByteArray());
    return out;
}

} // namespace

// Chooses one query by kind, reads it into rows, sorts them in memory and adds photos last. The
// queries all return the same seven columns in the same order, because the reading loop takes them
// by position; a column added to one must be added to the others.
std::vector<LinhaAniversario> aniversariantes(SqlConnection& c, int EmpresaID, TipoAniversario tipo, int mes,
                                              int equipeID, const QDate& hoje, bool comFoto) {
    c.ensureOpen();
    const Dialect& d = c.dialect();
    // Upper limit, exclusive, for dependants and admissions. With hoje on 10/05/2024 it is
    // 01/01/2024, so someone admitted in March 2024 isn't listed with an anniversary of 0 years.
    const QDate inicioAno(hoje.year(), 1, 1);
    // Goes into the WHERE of the per-team kinds and the dependants. When it is empty the SQL has
    // no :Q, and the binding further down follows the same condition.
    const QString equipe = equipeID > 0 ? QStringLiteral(" AND m.EquipeID = :Q") : QString();
    QString sql;
    switch (tipo) {
    case TipoAniversario::Colaborador:
        // The empty literals hold the places of the columns this kind doesn't have.
        sql = QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.DataNascimento AS Data, '' AS Equipe, '' AS Cargo, "
                             "'' AS Dependente, '' AS Parentesco FROM Colaborador c WHERE %1 AND %2 = :M")
                  .arg(QString::fromLatin1(kAtivo), d.monthOf(QStringLiteral("c.DataNascimento")));
        break;
    // The fourth marker decides the join: LEFT for all teams, nothing for a chosen team, which
    // leaves a plain inner join. A person who belongs to two teams gives two rows, one under each.
    case TipoAniversario::PorEquipe:
        // A person in no team comes once with an empty team (all teams only).
        sql = QStringLiteral("SELECT c.ColaboradorID, c.Nome, c.DataNascimento AS Data, e.Nome AS Equipe, t.Titulo AS Cargo, "
                             "'' AS Dependente, '' AS Parentesco FROM Colaborador c "
                             "%4 JOIN EquipeMembro m ON m.ColaboradorID = c.ColaboradorID "
                             "%4 JOIN Equipe e ON e.EquipeID = m.EquipeID LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                             "WHERE %1 AND %2 = :M%3")
                  .arg(QString::fromLatin1(kAtivo), d.monthOf(QStringLiteral("c.DataNascimento")), equipe,
                       equipeID > 0 ? QString() : QStringLiteral("LEFT"));
        break;
    // The active test applies to the employee, while the month and year tests apply to the
    // dependant's own birth date.
    case TipoAniversario::Dependentes:
        sql = QStringLiteral("SELECT c.ColaboradorID, c.Nome, dp.DataNascimento AS Data, e.Nome AS Equipe, '' AS Cargo, "
                             "dp.Nome AS Dependente, dp.Parentesco FROM ColaboradorDependente dp "
                             "JOIN Colaborador c ON c.ColaboradorID = dp.ColaboradorID "
                             "%4 JOIN EquipeMembro m ON m.ColaboradorID = c.ColaboradorID "
                             "%4 JOIN Equipe e ON e.EquipeID = m.EquipeID "
                             "WHERE %1 AND %2 = :M AND dp.DataNascimento < :Ano%3")
                  .arg(QString::fromLatin1(kAtivo), d.monthOf(QStringLiteral("dp.DataNascimento")), equipe,
                       equipeID > 0 ? QString() : QStringLiteral("LEFT"));
        break;
    case TipoAniversario::AdmissaoColaborador:
    case TipoAniversario::AdmissaoEquipe: {
        // Both admission kinds share this query; per team it gains the two joins, the team's name
        // and the team filter. The join text must end in a space, because WHERE follows its marker
        // directly.
        const bool porEquipe = tipo == TipoAniversario::AdmissaoEquipe;
        // People in no team are left out of the per-team list.
        sql = QStringLiteral("SELECT c.ColaboradorID, c.Nome, ca.DataAdmissao AS Data, %3 AS Equipe, '' AS Cargo, "
                             "'' AS Dependente, '' AS Parentesco FROM ColaboradorAdmissaoRescisao ca "
                             "JOIN Colaborador c ON c.ColaboradorID = ca.ColaboradorID %4"
                             "WHERE ca.EmpresaID = :E AND ca.DataRescisao IS NULL AND c.EmpresaID = :E "
                             "AND %1 = :M AND ca.DataAdmissao < :Ano%2")
                  .arg(d.monthOf(QStringLiteral("ca.DataAdmissao")), porEquipe ? equipe : QString(),
                       porEquipe ? QStringLiteral("e.Nome") : QStringLiteral("''"),
                       porEquipe ? QStringLiteral("JOIN EquipeMembro m ON m.ColaboradorID = c.ColaboradorID "
                                                  "JOIN Equipe e ON e.EquipeID = m.EquipeID ")
                                 : QString());
        break;
    }
    }
    SqlQuery q(&c, sql);
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("M"), mes);
    // Binds :Ano just for the kinds whose SQL contains it. The next test does the same for :Q, so
    // a change to a query's markers must be matched here.
    if (tipo != TipoAniversario::Colaborador && tipo != TipoAniversario::PorEquipe) q.bind(QStringLiteral("Ano"), inicioAno);
    if (equipeID > 0 && tipo != TipoAniversario::Colaborador && tipo != TipoAniversario::AdmissaoColaborador)
        q.bind(QStringLiteral("Q"), equipeID);
    q.open();
    std::vector<LinhaAniversario> out;
    for (; !q.eof(); q.next()) {
        LinhaAniversario l;
        l.ColaboradorID = q.value(0).toInt();
        l.Nome = q.value(1).toString();
        // Data holds the birth date of the person or dependant, or the admission date, according
        // to the kind; the code after this treats them alike.
        l.Data = data::toDate(q.value(2));
        l.Equipe = q.value(3).toString();
        l.Cargo = q.value(4).toString();
        l.Dependente = q.value(5).toString();
        l.Parentesco = q.value(6).toString();
        // Plain difference of years, with no look at whether the day has passed: a birth on
        // 20/12/2000 gives 24 on 01/03/2024, the age reached during the year. An invalid date
        // gives 0.
        l.Anos = l.Data.isValid() ? hoje.year() - l.Data.year() : 0;
        out.push_back(std::move(l));
    }
    // Orders: by day (per team: by position then day; admissions per team: by team then day).
    auto porDia = [](const LinhaAniversario& a, const LinhaAniversario& b) {
        // The query has already fixed the month, so the day is enough. Comparing whole dates would
        // put the oldest people first instead. Equal days fall back to the name.
        if (a.Data.day() != b.Data.day()) return a.Data.day() < b.Data.day();
        return data::comparaTexto(a.Nome, b.Nome) < 0;
    };
    if (tipo == TipoAniversario::PorEquipe)
        std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
            const int k = data::comparaTexto(a.Cargo, b.Cargo);
            return k != 0 ? k < 0 : porDia(a, b);
        });
    else if (tipo == TipoAniversario::AdmissaoEquipe && equipeID >= 0)
        std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
            const int k = data::comparaTexto(a.Equipe, b.Equipe);
            return k != 0 ? k < 0 : porDia(a, b);
        });
    else
        std::stable_sort(out.begin(), out.end(), porDia);
    // Limited to the two kinds whose layout has a photo column; relatorioAniversariantes repeats
    // the same test.
    if (comFoto && (tipo == TipoAniversario::Colaborador || tipo == TipoAniversario::PorEquipe)) {
        QList<int> ids;
        for (const auto& l : out) ids << l.ColaboradorID;
        const auto f = fotos(c, ids);
        // An id missing from the map gives empty bytes, and the layout then prints the placeholder
        // picture.
        for (auto& l : out) l.Foto = f.value(l.ColaboradorID);
    }
    return out;
}

// Turns the rows into a list with page header, footer, optional groups and a closing message. It
// first sets up the bands, whose fields look up the row source's columns by name; the drawing
// happens in generate.
Document relatorioAniversariantes(TipoAniversario tipo, const std::vector<LinhaAniversario>& linhas, const QString& titulo,
                                  const QString& mensagem, bool comFoto, const QImage& logo) {
    // The report holds a pointer to this local source, so it has to live until generate has run.
    // The names here must match those used in the fields and expressions below.
    MemoryRowSource rows({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("Dia"),
                          QStringLiteral("Data"), QStringLiteral("Equipe"), QStringLiteral("Dependente"),
                          QStringLiteral("Parentesco"), QStringLiteral("Anos"), QStringLiteral("Foto")});
    // Dates become text here: 05/03/1990 gives 05 in Dia and 05/03/1990 in Data.
    for (const auto& l : linhas)
        rows.addRow({l.ColaboradorID, l.Nome, l.Data.toString(QStringLiteral("dd")), l.Data.toString(QStringLiteral("dd/MM/yyyy")),
                     l.Equipe, l.Dependente, l.Parentesco, l.Anos, l.Foto});
    const FontSpec cab(QStringLiteral("Arial"), 10, true), val(QStringLiteral("Arial"), 10);
    const QColor prata(210, 210, 210);
    const bool foto = comFoto && (tipo == TipoAniversario::Colaborador || tipo == TipoAniversario::PorEquipe);
    const bool dep = tipo == TipoAniversario::Dependentes;
    const bool adm = tipo == TipoAniversario::AdmissaoColaborador || tipo == TipoAniversario::AdmissaoEquipe;

    BandedReport r;
    r.writer().setTitle(titulo);
    r.pageHeader.height = 3.2;
    r.pageHeader.onDraw = [logo, titulo](BandContext& ctx) {
        ReportWriter& w = ctx.writer;
        // Without a logo just the picture is skipped; the title keeps its place 2.5 below the
        // band's top.
        if (!logo.isNull()) w.picture(QRectF(1.0, ctx.top, 6.0, 1.6), logo, true);
        w.printAt(titulo, w.pageWidth() / 2, ctx.top + 2.5, Align::Center, FontSpec(QStringLiteral("Arial"), 15, true));
    };
    // Read once before the report runs and captured by value, so the pages all show the same text.
    const QString site = utils::MakerFooter::fromSettings().site;
    r.pageFooter.height = 1.2;
    r.pageFooter.onDraw = [site](BandContext& ctx) {
        ReportWriter& w = ctx.writer;
        const double y = ctx.top + 0.7;
        w.hLine(1.0, w.pageWidth() - 1.0, ctx.top + 0.2);
        w.printAt(site, 1.0, y, Align::Left, FontSpec(QStringLiteral("Arial"), 8));
        w.printAt(QString::number(ctx.page()), w.pageWidth() / 2, y, Align::Center, FontSpec(QStringLiteral("Arial"), 8));
    };
    ListBand& l = r.addList(&rows);
    l.header.height = 0.75;
    l.header.repeatOnNewPage = true;
    l.header.rectangle(QRectF(1.0, 0.05, 19.0, 0.6), 0, Qt::black, prata);
    // titulos and xs run in parallel and must have equal length, as the loop below indexes both
    // with i. The detail fields repeat the same x positions, so moving a column means changing
    // both places.
    QStringList titulos;
    std::vector<double> xs;
    if (dep) {
        titulos = {QStringLiteral("Nome"), QStringLiteral("Aniversário de"), QStringLiteral("Data"), QStringLiteral("Parentesco")};
        xs = {1.2, 8.5, 12.0, 15.0};
    } else if (adm) {
        titulos = {QStringLiteral("Nome"), QStringLiteral("Aniversário de"), QStringLiteral("Admissão")};
        xs = {1.2, 10.0, 15.0};
    } else {
        titulos = {QStringLiteral("Nome"), QStringLiteral("Dia")};
        xs = {1.2, 12.0};
        // foto is true just for the two birth kinds that reach this branch, so the other layouts
        // need no photo column.
        if (foto) {
            titulos << QStringLiteral("Foto");
            xs.push_back(15.5);
        }
    }
    // The headings sit inside their silver band (0.05 to 0.65), centred on it.
    for (int i = 0; i < titulos.size(); ++i) l.header.text(xs[size_t(i)], 0.13, titulos[i], cab);
    const bool agrupa = tipo == TipoAniversario::PorEquipe || dep || tipo == TipoAniversario::AdmissaoEquipe;
    if (agrupa) {
        // Dependants are grouped by the employee's id and not the name, so two people with the
        // same name don't share a heading.
        Group& g = l.addGroup(dep ? QStringLiteral("ColaboradorID") : QStringLiteral("Equipe"));
        g.header.height = 0.7;
        g.header.expression(1.2, 0.5, [dep](const BandContext& ctx) {
            return dep ? QStringLiteral("Colaborador: ") + ctx.text(QStringLiteral("Nome"))
                       : QStringLiteral("Equipe: ") + ctx.text(QStringLiteral("Equipe"));
        }, cab.withSize(11), Align::Left, 18.6).wrap = true;
    }
    Band& d = l.detail();
    // With photos the row must hold the picture: it starts at 0.15 and is 2.3 high, ending at 2.45
    // within 2.6. The text's base then moves to 1.4, near the picture's middle.
    d.height = foto ? 2.6 : 0.6;
    const double base = foto ? 1.4 : 0.45;
    // The employee's name stands in the group heading, so the row itself shows the dependant.
    if (dep) {
        d.field(1.2, base, QStringLiteral("Dependente"), val, Align::Left, 7.0).wrap = true;
        d.expression(8.5, base, [](const BandContext& ctx) { return ctx.text(QStringLiteral("Anos")) + QStringLiteral(" ano(s)"); }, val);
        d.field(12.0, base, QStringLiteral("Data"), val);
        d.field(15.0, base, QStringLiteral("Parentesco"), val, Align::Left, 4.8).wrap = true;
    } else if (adm) {
        d.field(1.2, base, QStringLiteral("Nome"), val, Align::Left, 8.5).wrap = true;
        d.expression(10.0, base, [](const BandContext& ctx) {
            return ctx.text(QStringLiteral("Anos")) + QStringLiteral(" ano(s) de casa");
        }, val);
        d.field(15.0, base, QStringLiteral("Data"), val);
    } else {
        d.field(1.2, base, QStringLiteral("Nome"), val, Align::Left, 10.5).wrap = true;
        d.field(12.0, base, QStringLiteral("Dia"), val);
        if (foto)
            d.pictureExpression(QRectF(15.5, 0.15, 2.0, 2.3), [](const BandContext& ctx) {
                // Bytes that give no image are replaced by the placeholder, so the photo column
                // isn't left blank.
                const QImage i = ReportWriter::decodeImage(ctx.value(QStringLiteral("Foto")).toByteArray());
                return i.isNull() ? fotoAusente() : i;
            }, true);
    }
    // Long names wrap; the row's rule follows its last line.
    d.onDraw = [](BandContext& ctx) {
        ctx.writer.hLine(1.0, 20.0, ctx.top + ctx.height, 0.005, QColor(180, 180, 180));
    };
    // The message on the last page, on a silver band as tall as its lines.
    const FontSpec fMensagem(QStringLiteral("Arial"), 12, true);
    // Counts the message's lines before the band is drawn, with at least one for an empty message.
    // The width 18.4 and the font must equal those of the text below, or the band's height won't
    // fit the wrapped lines.
    const int linhasMensagem = std::max<int>(1, int(r.writer().wrapText(mensagem, 18.4, fMensagem).size()));
    const double altoMensagem = linhasMensagem * r.writer().metrics(fMensagem).lineSpacing;
    // With two lines at a spacing of 0.5 the text takes 1.0: the rectangle runs from 0.4 to 2.0
    // and the band is 2.2 high, which leaves 0.2 below it.
    r.summary.height = altoMensagem + 1.2;
    r.summary.rectangle(QRectF(1.0, 0.4, 19.0, altoMensagem + 0.6), 0, Qt::black, QColor(225, 225, 225));
    r.summary.text(1.3, 0.7, mensagem, fMensagem, Align::Center, 18.4).wrap = true;
    // Must come before the document is taken and while rows is still in scope.
    r.generate();
    return r.takeDocument();
}

// ---- team birthdays ----------------------------------------------------------------------

std::vector<EquipeAniversario> equipesAniversario(SqlConnection& c, int EmpresaID) {
    c.ensureOpen();
    // The subquery counts all membership rows of a team, whatever the month or employment state.
    // The id in the ORDER BY keeps teams with equal names in a fixed order.
    SqlQuery q(&c, QStringLiteral("SELECT e.EquipeID, e.Nome, e.ColaboradorID, (SELECT COUNT(*) FROM EquipeMembro m "
                                  "WHERE m.EquipeID = e.EquipeID) AS Qtd FROM Equipe e WHERE e.EmpresaID = :E ORDER BY "
                                  "e.Nome COLLATE PTBR, e.EquipeID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<EquipeAniversario> out;
    for (; !q.eof(); q.next()) {
        EquipeAniversario e;
        e.EquipeID = q.value(0).toInt();
        e.Nome = q.value(1).toString();
        // A team without a leader has null here, which reads as 0 and adds nothing to Qtd. Four
        // membership rows and a leader give 5.
        e.LiderID = q.value(2).toInt();
        e.Qtd = q.value(3).toInt() + (e.LiderID > 0 ? 1 : 0);
        out.push_back(e);
    }
    return out;
}

// Joins two sets in one query, the members and the leaders, then adds admission dates and photos
// by id. Someone who is both member and leader, or belongs to several teams, comes once for each
// role and team.
std::vector<MembroAniversario> membrosAniversario(SqlConnection& c, int EmpresaID, int mes) {
    c.ensureOpen();
    const QString m = c.dialect().monthOf(QStringLiteral("c.DataNascimento"));
    // Passes a person with an open employment row or with no row at all; one whose rows are all
    // terminated fails. The query applies it to the members' half and not to the leaders'.
    const QString ativo = QStringLiteral(
        "(EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND a.DataRescisao IS NULL) "
        "OR NOT EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID))");
    // The constant in the last column tells the halves apart: 0 for a member, 1 for a leader. A
    // team without a leader drops out of the second half through the inner join.
    SqlQuery q(&c, QStringLiteral(
        "SELECT c.ColaboradorID, c.Nome, mb.EquipeID, t.Titulo, c.DataNascimento, 0 AS Lider FROM EquipeMembro mb "
        "JOIN Equipe e ON e.EquipeID = mb.EquipeID JOIN Colaborador c ON c.ColaboradorID = mb.ColaboradorID "
        "LEFT JOIN Titulo t ON t.TituloID = c.TituloID WHERE e.EmpresaID = :E AND %1 = :M AND %2 "
        "UNION ALL SELECT c.ColaboradorID, c.Nome, e.EquipeID, t.Titulo, c.DataNascimento, 1 AS Lider FROM Equipe e "
        "JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
        "WHERE e.EmpresaID = :E AND %1 = :M").arg(m, ativo));
    q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("M"), mes);
    q.open();
    std::vector<MembroAniversario> out;
    QList<int> ids;
    for (; !q.eof(); q.next()) {
        MembroAniversario x;
        x.ColaboradorID = q.value(0).toInt();
        x.Nome = q.value(1).toString();
        x.EquipeID = q.value(2).toInt();
        x.Cargo = q.value(3).toString();
        x.DataNascimento = data::toDate(q.value(4));
        x.Lider = q.value(5).toInt() == 1;
        // A person can fill several rows, so ids are kept unique before they go into the two
        // lookups by list.
        if (!ids.contains(x.ColaboradorID)) ids << x.ColaboradorID;
        out.push_back(std::move(x));
    }
    // The newest open employment row gives the admission (a person may hold more than one).
    QHash<int, QDate> admissao;
    {
        QVariantMap p;
        SqlQuery a(&c, QStringLiteral("SELECT ColaboradorID, DataAdmissao FROM ColaboradorAdmissaoRescisao WHERE "
                                      "DataRescisao IS NULL AND DataAdmissao IS NOT NULL AND ") +
                           naLista(c, QStringLiteral("ColaboradorID"), QStringLiteral("P"), ids, p));
        vincula(a, p);
        a.open();
        for (; !a.eof(); a.next()) {
            const QDate d = data::toDate(a.value(1));
            // The index creates an invalid date on a person's first row, which the next line
            // replaces. With rows of 01/03/2015 and 01/06/2020 the result is 2020, in whichever
            // order they arrive, so the query needs no ORDER BY.
            QDate& cur = admissao[a.value(0).toInt()];
            if (!cur.isValid() || d > cur) cur = d;
        }
    }
    const auto f = fotos(c, ids);
    for (auto& x : out) {
        // Someone without an open row gets an invalid date here, which the printout shows as a
        // dash.
        x.DataAdmissao = admissao.value(x.ColaboradorID);
        x.Foto = f.value(x.ColaboradorID);
    }
    // By day of the month, then name. For the same person in both roles, false sorts before true,
    // so the member row precedes the leader row. The printout keeps this order within each team.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a.DataNascimento.day() != b.DataNascimento.day()) return a.DataNascimento.day() < b.DataNascimento.day();
        const int k = data::comparaTexto(a.Nome, b.Nome);
        return k != 0 ? k < 0 : a.Lider < b.Lider;
    });
    return out;
}

// Draws straight onto the writer, team by team: a heading, one block per person with photo and
// four labelled values, then the message. It depends on the writer's current line, so the order of
// the print and newLine calls is the layout.
Document relatorioAniversarioEquipe(const std::vector<EquipeAniversario>& equipes, const std::vector<MembroAniversario>& membros,
                                    int equipeID, int mes, const QStringList& mensagem, const QImage& logo, const QDate& hoje) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Aniversariantes"));
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;   // the maker's footer stays clear
    w.setPageSetup(ps);
    // The margin and both page callbacks are set before generate, since the first page already
    // needs them.
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoTitulo(r, logo, QStringLiteral("Aniversariantes"), FontSpec(QStringLiteral("Segoe UI Light"), 18, true), 3);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([&](ReportWriter& r) {
        // The page break comes before each further team rather than after each one, so the last
        // team isn't followed by an empty page on that account.
        bool primeira = true;
        const FontSpec rot(QStringLiteral("Segoe UI Light"), 10, true), val(QStringLiteral("Segoe UI Light"), 10);
        for (const auto& e : equipes) {
            if (equipeID > 0 && e.EquipeID != equipeID) continue;
            // Holds pointers into membros, which stays unchanged for the whole call, so photos
            // aren't copied.
            std::vector<const MembroAniversario*> deles;
            for (const auto& m : membros)
                if (m.EquipeID == e.EquipeID) deles.push_back(&m);
            // Must precede the page break, or a team with no birthdays would leave a blank page.
            if (deles.empty()) continue;
            if (!primeira) r.newPage();
            primeira = false;
            FontSpec t16(QStringLiteral("Segoe UI Light"), 16);
            t16.underline = true;
            r.setFont(t16);
            r.printCenter(QStringLiteral("Aniversariantes do mês de ") + NomeMes(mes), r.pageWidth() / 2);
            r.newLine(2);
            r.setFont(QStringLiteral("Segoe UI"), 14, true);
            r.printAt(QStringLiteral("➜"), 1.5, r.yPos(), Align::Left, FontSpec(QStringLiteral("DejaVu Sans"), 14));
            r.printLeft(QStringLiteral("Equipe:"), 2.2);
            {
                // A long team name wraps above the double rule.
                const double x = 2.2 + r.textWidth(QStringLiteral("Equipe:")) + 0.2;
                const FontSpec f(QStringLiteral("Segoe UI Light"), 14);
                // The room left is the page width less the 1.5 right margin and the start x: on a
                // page 21 wide with x at 4.4, that is 15.1.
                const QStringList partes = r.wrapText(e.Nome, r.pageWidth() - 1.5 - x, f);
                for (int i = 0; i < partes.size(); ++i) {
                    if (i > 0) r.newLine();
                    r.printAt(partes[i], x, r.yPos(), Align::Left, f);
                }
            }
            // Both rules hang from the current line's bottom, so they move down with a name that
            // took more than one line.
            r.hLine(1.5, r.pageWidth() - 1.5, r.lineBottom() + 0.05, 0.02);
            r.hLine(1.5, r.pageWidth() - 1.5, r.lineBottom() + 0.12, 0.02);
            r.newLine(3);
            r.setFont(val);
            for (const MembroAniversario* m : deles) {
                // Kept before the first value is printed, because the photo is later stretched
                // from here to the last line of the text.
                const double topo = r.lineTop();
                // A long value wraps to the right edge; the print position
                // ends on its last line.
                auto linha = [&](const QString& a, const QString& b) {
                    r.printAt(a, 4.6, r.yPos(), Align::Left, rot);
                    // The value starts 0.2 after its label, whatever the label's length. A label
                    // 1.5 wide puts it at 6.3, which leaves 13.2 on a page 21 wide.
                    const double x = 4.6 + r.textWidth(a, rot) + 0.2;
                    const QStringList partes = r.wrapText(b, r.pageWidth() - 1.5 - x, val);
                    for (int i = 0; i < partes.size(); ++i) {
                        if (i > 0) r.newLine();
                        r.printAt(partes[i], x, r.yPos(), Align::Left, val);
                    }
                };
                linha(QStringLiteral("Nome:"), m->Nome);
                r.newLine(2);
                // The service time runs up to noon of hoje, a fixed hour, so the text depends on
                // the day given and not on the time of printing.
                linha(QStringLiteral("Tempo de Casa:"),
                      m->DataAdmissao.isValid() ? utils::tempoDecorridoTexto(m->DataAdmissao, true, true, false,
                                                                             QDateTime(hoje, QTime(12, 0)))
                                                : QStringLiteral(" - "));
                r.newLine(2);
                // Day from the birth date, month from mes and year from hoje: a birth on
                // 07/05/1990 printed in 2024 shows day 07 and year 2024, this year's birthday and
                // not the birth itself.
                linha(QStringLiteral("Dia do Aniversário:"), m->DataNascimento.toString(QStringLiteral("dd")) +
                                                                 QStringLiteral(" de ") + NomeMes(mes) + QStringLiteral(" de ") +
                                                                 QString::number(hoje.year()));
                r.newLine(2);
                linha(QStringLiteral("Cargo:"), m->Cargo);
                const QImage img = ReportWriter::decodeImage(m->Foto);
                // Drawn after the text because its height depends on how far the values wrapped.
                // It ends at x 4.2, clear of the labels at 4.6.
                r.picture(QRectF(1.7, topo, 2.5, r.lineBottom() - topo), img.isNull() ? fotoAusente() : img, true);
                // The leader's line comes after the photo, so it doesn't add to the photo's
                // height.
                if (m->Lider) {
                    r.newLine();
                    r.printAt(QStringLiteral("Responsável Equipe"), 4.6, r.yPos(), Align::Left,
                              FontSpec(QStringLiteral("Segoe UI Light"), 9, true));
                }
                r.newLine(2);
                // With more than 6 lines left, a double rule separates this block from what
                // follows; otherwise the page ends here and the rule isn't needed. The test also
                // runs after the team's last person, ahead of the message.
                if (r.linesLeft() > 6) {
                    DesenhaLinhaRelatorio(r, 1, 1.7, r.pageWidth() - 1.5, r.lineTop());
                    DesenhaLinhaRelatorio(r, 1, 2.0, r.pageWidth() - 1.8, r.lineBottom() - 0.2);
                    r.newLine(2);
                } else {
                    r.newPage();
                }
            }
            // The message is wrapped and printed without a font argument, so the writer's current
            // font has to be set first.
            r.setFont(val);
            for (const QString& l : mensagem)
                for (const QString& parte : r.wrapText(l, r.pageWidth() - 1.5 - 1.7)) {
                    // Tested for each wrapped piece, not once for the whole message, so a long
                    // text goes on to another page while the last five lines stay free.
                    if (r.linesLeft() <= 5) r.newPage();
                    r.printLeft(parte, 1.7);
                    r.newLine();
                }
        }
    });
    return w.takeDocument();
}

// Dereferences the session's connection, so the session must already have one; the other two
// overloads below need the same.
std::vector<LinhaAniversario> aniversariantes(const Sessao& s, TipoAniversario tipo, int mes, int equipeID,
                                              const QDate& hoje, bool comFoto) {
    return aniversariantes(*s.conexao, s.EmpresaID, tipo, mes, equipeID, hoje, comFoto);
}

std::vector<EquipeAniversario> equipesAniversario(const Sessao& s) { return equipesAniversario(*s.conexao, s.EmpresaID); }

std::vector<MembroAniversario> membrosAniversario(const Sessao& s, int mes) {
    return membrosAniversario(*s.conexao, s.EmpresaID, mes);
}

} // namespace talvane::people
