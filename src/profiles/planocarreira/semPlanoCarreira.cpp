/*
 * Finds employees without a career-plan level and prints them with a suggested level. One of two
 * person queries, for the whole company or for a team, goes through a shared row reader; the plan
 * levels are read separately, once for the company. The report itself needs no connection: it
 * takes both lists and matches them in memory for each person. All the person queries share one
 * condition for an open employment row, which expects the alias a and the parameter :E.
 */
#include "profiles/planocarreira/semPlanoCarreira.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {


// Columns: TituloID, Foto, ColaboradorID, Nome, Salario, DataAdmissao, Titulo, Lider.
std::vector<PessoaSemPlano> pessoas(SqlQuery& q) {
    // Fields are read by position, so every query passed in must select these eight columns in
    // this order; a further column, such as the sort key of equipeSemPlano, is ignored.
    q.open();
    std::vector<PessoaSemPlano> out;
    out.reserve(q.rows().size());
    for (const auto& r : q.rows()) {
        PessoaSemPlano p;
        p.TituloID = r[0].toInt();
        p.Foto = r[1].toByteArray();
        p.ColaboradorID = r[2].toInt();
        p.Nome = r[3].toString();
        p.Salario = r[4].toDouble();
        p.DataAdmissao = data::toDate(r[5]);
        p.Titulo = r[6].toString();
        p.Lider = r[7].toInt() != 0;
        out.push_back(std::move(p));
    }
    return out;
}

// An open employment row of the company: admitted and not terminated.
const char* kVinculoAberto = "a.EmpresaID = :E AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL";

} // namespace

std::vector<PessoaSemPlano> colaboradoresSemPlano(SqlConnection& c, int EmpresaID) {
    // The literal 0 fills the Lider column that pessoas expects. The left join keeps people
    // without a position, and the two ids after the name give namesakes and repeated employment
    // rows a fixed order.
    SqlQuery q(&c,
               QStringLiteral("SELECT c.TituloID, c.Foto, c.ColaboradorID, c.Nome, a.Salario, a.DataAdmissao, t.Titulo, 0 "
                              "FROM Colaborador c JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                              "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                              "WHERE c.EmpresaID = :E AND c.TituloPlanoCarreiraID IS NULL AND %1 "
                              "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID, a.ColaboradorAdmissaoRescisaoID")
                   .arg(QLatin1String(kVinculoAberto)));
    q.bind(QStringLiteral("E"), EmpresaID);
    return pessoas(q);
}

std::vector<EquipeSemPlano> equipesSemPlano(SqlConnection& c, int EmpresaID) {
    // EXISTS lists a team once however many of its members match. The leader's branch does not
    // look at employment rows, while equipeSemPlano does, so a team listed only for its leader can
    // still yield no people.
    SqlQuery q(&c,
               QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :E AND ("
                              "EXISTS (SELECT 1 FROM EquipeMembro m JOIN Colaborador c ON c.ColaboradorID = m.ColaboradorID "
                              "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                              "WHERE m.EquipeID = e.EquipeID AND c.TituloPlanoCarreiraID IS NULL AND %1) "
                              "OR EXISTS (SELECT 1 FROM Colaborador l WHERE l.ColaboradorID = e.ColaboradorID "
                              "AND l.TituloPlanoCarreiraID IS NULL)) ORDER BY e.Nome COLLATE PTBR, e.EquipeID")
                   .arg(QLatin1String(kVinculoAberto)));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<EquipeSemPlano> out;
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

std::vector<PessoaSemPlano> equipeSemPlano(SqlConnection& c, int EmpresaID, int EquipeID) {
    const QString colunas = QStringLiteral("c.TituloID, c.Foto, c.ColaboradorID, c.Nome, a.Salario, a.DataAdmissao, t.Titulo");
    // Members and leader come from separate halves joined by UNION ALL, which keeps both rows of a
    // leader who is also a member. The sort goes by column number: 9 is the name, 3 the person's
    // id and 8 the leader flag, so for the same person the member row comes before the leader row.
    // A column added to colunas shifts these numbers and the positions read in pessoas.
    SqlQuery q(&c, QStringLiteral("SELECT %1, 0 AS Lider, c.Nome COLLATE PTBR AS Ordem FROM EquipeMembro m "
                                  "JOIN Equipe e ON e.EquipeID = m.EquipeID "
                                  "JOIN Colaborador c ON c.ColaboradorID = m.ColaboradorID "
                                  "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                                  "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                  "WHERE m.EquipeID = :Q AND e.EmpresaID = :E AND c.TituloPlanoCarreiraID IS NULL AND %2 "
                                  "UNION ALL "
                                  "SELECT %1, 1 AS Lider, c.Nome AS Ordem FROM Equipe e "
                                  "JOIN Colaborador c ON c.ColaboradorID = e.ColaboradorID "
                                  "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                                  "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                  "WHERE e.EquipeID = :Q AND e.EmpresaID = :E AND c.TituloPlanoCarreiraID IS NULL AND %2 "
                                  "ORDER BY 9, 3, 8")
                       .arg(colunas, QLatin1String(kVinculoAberto)));
    q.bind(QStringLiteral("Q"), EquipeID).bind(QStringLiteral("E"), EmpresaID);
    return pessoas(q);
}

std::vector<NivelSugestao> niveisSugestao(SqlConnection& c, int EmpresaID) {
    // Ordem descending puts the entry level first within each position. sugestaoPlano relies on
    // this order and does not sort again.
    SqlQuery q(&c, QStringLiteral("SELECT p.TituloID, p.Titulo, p.SalarioInicio FROM TituloPlanoCarreira p "
                                  "JOIN Titulo t ON t.TituloID = p.TituloID WHERE t.EmpresaID = :E "
                                  "ORDER BY p.TituloID, p.Ordem DESC, p.TituloPlanoCarreiraID"));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<NivelSugestao> out;
    out.reserve(q.rows().size());
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString(), r[2].toDouble()});
    return out;
}

// Walks the position's levels from the entry up and keeps the last one whose minimum is strictly
// below the salary. With minimums 1000, 2000 and 3000, a salary of 2500 gives the second level,
// exactly 2000 gives the first, and 900 matches none and falls back to the entry level.
QString sugestaoPlano(const std::vector<NivelSugestao>& niveis, int TituloID, double Salario) {
    QString entrada, sugestao;
    bool algum = false;
    for (const NivelSugestao& n : niveis) {
        // A TituloID of 0 or less matches nothing, so a person without a position gets the notice.
        if (n.TituloID != TituloID || TituloID <= 0) continue;
        if (!algum) entrada = n.Titulo;
        algum = true;
        if (n.SalarioInicio < Salario) sugestao = n.Titulo;
    }
    if (!algum) return QStringLiteral("Plano de carreira não configurado para este cargo.");
    return sugestao.isEmpty() ? entrada : sugestao;
}

QImage setaSemPlano() {
    QImage img(64, 64, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the background has to be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath seta;
    // The shaft spans y 24 to 40 and the head y 10 to 54, both centred on y 32, where the tip
    // points right at x 60.
    seta.moveTo(6, 24);
    seta.lineTo(34, 24);
    seta.lineTo(34, 10);
    seta.lineTo(60, 32);
    seta.lineTo(34, 54);
    seta.lineTo(34, 40);
    seta.lineTo(6, 40);
    seta.closeSubpath();
    p.fillPath(seta, QColor(45, 90, 150));
    return img;
}

QImage silhuetaSemFoto() {
    QImage img(120, 150, QImage::Format_RGB32);
    img.fill(QColor(236, 236, 236));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(QRectF(35, 22, 50, 56));
    // The body runs from y 86 to 166 in an image 150 high, so its lower end is cut off and the
    // shape reads as shoulders.
    p.drawRoundedRect(QRectF(15, 86, 90, 80), 40, 40);
    return img;
}

namespace {

const FontSpec kTituloSemPlano(QStringLiteral("Segoe UI"), 18, true);
const FontSpec kEquipe(QStringLiteral("Segoe UI"), 15);
const FontSpec kSecaoSemPlano(QStringLiteral("Segoe UI"), 15, true);
const FontSpec kRotuloSemPlano(QStringLiteral("Segoe UI Light"), 12, true);
const FontSpec kValorSemPlano(QStringLiteral("Segoe UI Light"), 9);

} // namespace

namespace {

// Two texts side by side from `x`, each wrapped in `largura`; the print
// position ends on the last line of the longer.
void duasColunas(ReportWriter& r, const QString& a, const QString& b, double x, double largura) {
    // Wrapping 0.1 narrower than the column leaves a gap between the two texts. The wrap depends
    // on the font, so the caller sets it first.
    const QStringList pa = r.wrapText(a, largura - 0.1), pb = r.wrapText(b, largura - 0.1);
    const qsizetype n = std::max<qsizetype>({1, pa.size(), pb.size()});
    // The line advances only between rows: texts of one and three lines cause two advances, and
    // the caller starts the next line itself.
    for (qsizetype k = 0; k < n; ++k) {
        if (k > 0) r.newLine();
        if (k < pa.size()) r.printLeft(pa[k], x);
        if (k < pb.size()) r.printLeft(pb[k], x + largura);
    }
}

} // namespace

Document relatorioSemPlano(const std::vector<PessoaSemPlano>& pessoas, const std::vector<NivelSugestao>& niveis,
                           const QString& equipe, const QImage& logo, const QDate& hoje) {
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;   // the maker's footer stays clear
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Sem Plano de Carreira"));
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoTitulo(r, logo, QStringLiteral("Sem Plano de Carreira"), kTituloSemPlano, 3);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    const QImage seta = setaSemPlano(), semFoto = silhuetaSemFoto();
    // A fixed hour makes the time in the company depend on the given date alone, not on when the
    // report is run.
    const QDateTime agora(hoje, QTime(12, 0));
    w.generate([&](ReportWriter& r) {
        const double W = r.pageWidth();
        // Null, not empty, selects the list layout; an empty but non-null name still prints the
        // team line.
        if (!equipe.isNull()) {
            r.setFont(kEquipe.withBold(true));
            r.printRight(QStringLiteral("Equipe: "), W / 2);
            r.setFont(kEquipe);
            r.printWrapped(equipe, W / 2, W / 2 - 1.5);   // a long team name wraps
            r.newLine(2);
        }
        r.setFont(kSecaoSemPlano);
        r.picture(QRectF(QPointF(1.5, r.lineTop()), QPointF(2.225, r.lineBottom())), seta, true);
        r.clearTabs();
        r.setTab(2.3, Align::Left, W - 4, 0.1, BorderBottom);
        r.tab(QStringLiteral("Listagem de Colaboradores sem Plano de Carreira"));
        DesenhaLinhaRelatorio(r, 2, 1.5, W - 1.5, r.lineBottom() + 0.1);
        r.newLine(3);

        if (pessoas.empty())
            r.printAt(QStringLiteral("Nenhum colaborador desta equipe está sem plano de carreira."), 2.0, r.yPos(),
                      Align::Left, kValorSemPlano.withSize(11));
        // Leaves 5.0 on the left for the photo and 1.5 on the right. On a page 21 wide each column
        // is 7.25, from 5.0 to 12.25 and on to 19.5.
        const double larg = (W - 6.5) / 2;
        for (const PessoaSemPlano& p : pessoas) {
            r.setFont(kRotuloSemPlano);
            // The photo is drawn last, from the top of the block to its bottom, so a block should
            // not start where it would run into the next page.
            if (r.linesLeft() <= 8) r.newPage();
            r.clearTabs();
            r.setTab(5.0, Align::Left, larg, 0);
            r.setTab(-1, Align::Left, larg, 0);
            // Taken after a possible page break and before any text, so it belongs to the page the
            // block is on.
            const double topo = r.lineTop();
            r.tab(QStringLiteral("Nome"));
            r.tab(QStringLiteral("Cargo Atual"));
            r.setFont(kValorSemPlano);
            r.newLine();
            // Uses the same start and width as the tabs above, so wrapped names and positions stay
            // under their labels.
            duasColunas(r, p.Nome, p.Titulo, 5.0, larg);
            r.setFont(kRotuloSemPlano);
            r.newLine();
            r.tab(QStringLiteral("Salário"));
            r.tab(QStringLiteral("Tempo de Casa"));
            r.setFont(kValorSemPlano);
            r.newLine();
            r.tab(fmt::formatFloat(QStringLiteral("R$ ###,##0.00"), p.Salario));
            r.tab(utils::tempoDecorridoTexto(p.DataAdmissao, true, true, false, agora));
            r.setFont(kRotuloSemPlano);
            r.newLine();
            r.clearTabs();
            // 2 cm, or what the label needs in the font that stands in for the named one.
            const double rotulo = std::max(2.0, r.textWidth(QStringLiteral("Sugestão:")) + 0.15);
            r.setTab(5.0, Align::Left, rotulo, 0);
            // What the label takes beyond 2.0 is taken off the value, so the right edge stays at W
            // - 1.5: a label of 2.4 starts the value at 7.4 with width W - 8.9.
            r.setTab(-1, Align::Left, W - 8.5 - (rotulo - 2.0), 0);
            r.tab(QStringLiteral("Sugestão:"));
            r.setFont(kValorSemPlano);
            r.printWrapped(sugestaoPlano(niveis, p.TituloID, p.Salario), 5.0 + rotulo, W - 8.5 - (rotulo - 2.0));
            r.setFont(kRotuloSemPlano);
            // A missing photo and one that decodes to a null image both end up as the silhouette.
            const QImage foto = p.Foto.isEmpty() ? QImage() : ReportWriter::decodeImage(p.Foto);
            // Drawn only now because wrapped lines decide where the block ends.
            r.picture(QRectF(QPointF(2.0, topo), QPointF(4.2, r.lineBottom())), foto.isNull() ? semFoto : foto, true);
            r.newLine(2);
            r.hLine(2.0, W - 2.0, r.lineTop());
            r.newLine(2);
        }
    });
    return w.takeDocument();
}

// The Sessao overloads only pass on the session's connection, which is dereferenced unchecked and
// so must be set.
std::vector<NivelSugestao> niveisSugestao(const Sessao& sessao, int EmpresaID) {
    return niveisSugestao(*sessao.conexao, EmpresaID);
}

std::vector<EquipeSemPlano> equipesSemPlano(const Sessao& sessao, int EmpresaID) {
    return equipesSemPlano(*sessao.conexao, EmpresaID);
}

std::vector<PessoaSemPlano> colaboradoresSemPlano(const Sessao& sessao, int EmpresaID) {
    return colaboradoresSemPlano(*sessao.conexao, EmpresaID);
}

std::vector<PessoaSemPlano> equipeSemPlano(const Sessao& sessao, int EmpresaID, int EquipeID) {
    return equipeSemPlano(*sessao.conexao, EmpresaID, EquipeID);
}

} // namespace talvane::profiles
