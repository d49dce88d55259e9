/*
 * Reads the career plans of chosen positions and lays them out as a printable report, and also
 * lists the families and positions that have a plan to choose from. Reading builds a tree held by
 * value: positions, then their levels, then the functions of each level, then the
 * responsibilities, skills and knowledge of each function. Each query covers the whole company,
 * and lookup tables keyed by id drop the rows of positions that were not chosen and hang the rest
 * on the right branch. The queries therefore have to run from the top of the tree down. The layout
 * step needs no connection: it walks the finished tree and prints it top to bottom.
 */
#include "profiles/planocarreira/detalhePlanoCarreira.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {
// Both fragments refer to the alias t, so any query that inserts them must name Titulo as t. A
// NULL in Ocultar counts as visible.
const char* kCargoVisivel = "(t.Ocultar IS NULL OR t.Ocultar = FALSE)";
const char* kTemNivel = "EXISTS (SELECT 1 FROM TituloPlanoCarreira p WHERE p.TituloID = t.TituloID)";
} // namespace

// A family is listed when at least one of its positions is both visible and has a level. The
// EXISTS returns each family once however many positions match, so no DISTINCT is needed.
std::vector<FamiliaPlano> familiasComPlano(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT f.FamiliaID, f.Familia FROM Familia f WHERE f.EmpresaID = :E AND EXISTS ("
                                  "SELECT 1 FROM Titulo t WHERE t.FamiliaID = f.FamiliaID AND %1 AND %2) "
                                  "ORDER BY f.Familia COLLATE PTBR, f.FamiliaID")
                       .arg(QLatin1String(kCargoVisivel), QLatin1String(kTemNivel)));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<FamiliaPlano> out;
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

// Applies the same two conditions as the family list, so a listed position that belongs to a
// family of the same company finds that family there. Familia is not joined, so a position without
// a family is listed too.
std::vector<CargoPlano> cargosComPlano(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT t.TituloID, t.FamiliaID, t.Codigo, t.Titulo FROM Titulo t "
                                  "WHERE t.EmpresaID = :E AND %1 AND %2 ORDER BY t.Titulo COLLATE PTBR, t.TituloID")
                       .arg(QLatin1String(kCargoVisivel), QLatin1String(kTemNivel)));
    q.bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<CargoPlano> out;
    // Columns are read by index, so the order of the SELECT list has to match the field order of
    // the aggregate.
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toInt(), r[2].toString(), r[3].toString()});
    return out;
}

// The order of `ids` has no effect: positions come out by title, and an id given twice yields one
// entry because the ids go through a set. Ids of another company match no row and are ignored.
// Visibility is not tested here, so a hidden position is read when its id is given.
DetalhePlanos leDetalhePlanos(SqlConnection& c, int EmpresaID, const QList<int>& ids, const SecoesDetalhe& secoes) {
    DetalhePlanos d;
    const QSet<int> escolhidos(ids.begin(), ids.end());
    QHash<int, size_t> cargoPos;
    {
        // The LEFT JOIN keeps a position that has no family; an inner join would drop it from the
        // report.
        SqlQuery q(&c, QStringLiteral("SELECT t.TituloID, t.Titulo, f.Familia FROM Titulo t "
                                      "LEFT JOIN Familia f ON f.FamiliaID = t.FamiliaID "
                                      "WHERE t.EmpresaID = :E ORDER BY t.Titulo COLLATE PTBR, t.TituloID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows()) {
            if (!escolhidos.contains(r[0].toInt())) continue;
            // One family name serves the whole result, taken from the first chosen position in
            // title order.
            if (d.cargos.empty()) d.Familia = r[2].toString();
            // The size before the push is the index the new entry will get, so this line must stay
            // ahead of the push_back.
            cargoPos.insert(r[0].toInt(), d.cargos.size());
            d.cargos.push_back({r[0].toInt(), r[1].toString(), {}});
        }
    }
    // With no position found there is nothing to attach levels to, so the remaining queries are
    // skipped.
    if (d.cargos.empty()) return d;

    // Levels, from the entry level up.
    QHash<int, std::pair<size_t, size_t>> nivelPos;   // level -> (position, level index)
    {
        // The lowest Ordem is the top of the plan, so descending order puts the entry level first.
        // Orders 3, 2, 1 are read as entry, middle, top.
        SqlQuery q(&c, QStringLiteral("SELECT p.TituloPlanoCarreiraID, p.TituloID, p.Titulo, p.SalarioInicio, p.SalarioFim, "
                                      "p.Mes, p.MesFim FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID "
                                      "WHERE t.EmpresaID = :E ORDER BY p.TituloID, p.Ordem DESC, p.TituloPlanoCarreiraID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows()) {
            const auto it = cargoPos.constFind(r[1].toInt());
            if (it == cargoPos.constEnd()) continue;
            auto& niveis = d.cargos[*it].niveis;
            // Indexes are stored instead of pointers because `niveis` is still growing and a
            // push_back may move its elements.
            nivelPos.insert(r[0].toInt(), {*it, niveis.size()});
            niveis.push_back({r[2].toString(), r[3].toDouble(), r[4].toDouble(), r[5].toInt(), r[6].toInt(), {}});
        }
    }

    // Functions of the levels with their counts.
    QHash<int, FuncaoNivel*> funcaoPos;   // TituloAreaAtividadeID -> function row
    // TituloAreaAtividadeID -> level id. Specialist items are gathered per level while knowledge
    // rows carry only the link id, so this map joins the two.
    QHash<int, int> nivelDoLink;
    {
        // The three totals are counted in SQL whatever sections were asked for, so the quantity
        // columns are filled even when the matching lists are left out. Column 3 counts
        // responsibilities, column 4 generic items of type C and column 5 those of type H;
        // specialist items are not counted.
        SqlQuery q(
            &c, QStringLiteral("SELECT ta.TituloAreaAtividadeID, ta.TituloPlanoCarreiraID, a.Area, "
                               "(SELECT COUNT(*) FROM TituloAreaAtividadeAtividade x WHERE x.TituloAreaAtividadeID = "
                               "ta.TituloAreaAtividadeID), "
                               "(SELECT COUNT(*) FROM TAAAACHAGenerico x JOIN AreaAtividadeCHAGenerico ag "
                               " ON ag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID JOIN GenericoCHA g ON "
                               "g.GenericoCHAID = ag.GenericoCHAID "
                               " WHERE x.TituloAreaAtividadeID = ta.TituloAreaAtividadeID AND g.Tipo = 'C'), "
                               "(SELECT COUNT(*) FROM TAAAACHAGenerico x JOIN AreaAtividadeCHAGenerico ag "
                               " ON ag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID JOIN GenericoCHA g ON "
                               "g.GenericoCHAID = ag.GenericoCHAID "
                               " WHERE x.TituloAreaAtividadeID = ta.TituloAreaAtividadeID AND g.Tipo = 'H') "
                               "FROM TituloAreaAtividade ta JOIN AreaAtividade a ON a.AreaAtividadeID = ta.AreaAtividadeID "
                               "JOIN Titulo t ON t.TituloID = ta.TituloID WHERE t.EmpresaID = :E "
                               "ORDER BY a.Area COLLATE PTBR, ta.TituloAreaAtividadeID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows()) {
            const auto it = nivelPos.constFind(r[1].toInt());
            if (it == nivelPos.constEnd()) continue;
            FuncaoNivel f;
            f.Area = r[2].toString();
            f.TotalResponsabilidade = r[3].toInt();
            f.TotalConhecimento = r[4].toInt();
            f.TotalHabilidade = r[5].toInt();
            auto& funcoes = d.cargos[it->first].niveis[it->second].funcoes;
            funcoes.push_back(std::move(f));
            nivelDoLink.insert(r[0].toInt(), r[1].toInt());
        }
        // Pointers only once every vector has stopped growing.
        QHash<int, size_t> contagem;
        // This second pass repeats the order and the skip test of the first, so the n-th kept row
        // of a level is the n-th function of that level. Rows for levels 7, 9, 7 give indexes 0,
        // 0, 1. A change to the filter of one loop must be made in the other as well.
        for (const auto& r : q.rows()) {
            const auto it = nivelPos.constFind(r[1].toInt());
            if (it == nivelPos.constEnd()) continue;
            auto& funcoes = d.cargos[it->first].niveis[it->second].funcoes;
            // operator[] starts a level's counter at 0 and the post-increment moves it on for the
            // next row. From here on the level and function vectors must not grow, or the stored
            // pointers would dangle.
            funcaoPos.insert(r[0].toInt(), &funcoes[contagem[r[1].toInt()]++]);
        }
    }
    // The sections below only add to functions, so without any function their queries would have
    // nowhere to put their rows.
    if (funcaoPos.isEmpty()) return d;

    // The query returns links of the whole company. For a link that was not kept, value() gives a
    // null pointer and the row is passed over.
    if (secoes.responsabilidades) {
        SqlQuery q(&c, QStringLiteral("SELECT x.TituloAreaAtividadeID, a.Atividade FROM TituloAreaAtividadeAtividade x "
                                      "JOIN Atividade a ON a.AtividadeID = x.AtividadeID "
                                      "JOIN TituloAreaAtividade ta ON ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                                      "JOIN Titulo t ON t.TituloID = ta.TituloID WHERE t.EmpresaID = :E "
                                      "ORDER BY a.Atividade COLLATE PTBR, x.TAAAtividadeID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows())
            if (FuncaoNivel* f = funcaoPos.value(r[0].toInt())) f->responsabilidades << r[1].toString();
    }
    if (secoes.habilidades || secoes.conhecimentos) {
        // Specialist items chosen at a level, per generic item.
        QHash<QPair<int, int>, QStringList> especialistas;   // (level, generic) -> items
        // Specialist items are printed only beneath knowledge items, so they are read only for
        // that section. They must be complete before the generic items below, which copy their
        // lists from this map.
        if (secoes.conhecimentos) {
            SqlQuery q(&c, QStringLiteral(
                               "SELECT ta.TituloPlanoCarreiraID, e.GenericoCHAID, e.Descricao FROM TAAAACHAEspecialista x "
                               "JOIN TituloAreaAtividade ta ON ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                               "JOIN Titulo t ON t.TituloID = ta.TituloID "
                               "JOIN AreaAtividadeCHAEspecialista ae "
                               "ON ae.AreaAtividadeCHAEspecialistaID = x.AreaAtividadeCHAEspecialistaID "
                               "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = ae.EspecialistaCHAID "
                               "WHERE t.EmpresaID = :E ORDER BY e.Descricao COLLATE PTBR, e.EspecialistaCHAID"));
            q.bind(QStringLiteral("E"), EmpresaID);
            q.open();
            for (const auto& r : q.rows()) {
                QStringList& l = especialistas[{r[0].toInt(), r[1].toInt()}];
                // Several functions of one level can choose the same specialist item, which would
                // bring its text more than once under the same key. The list keeps the first, and
                // so stays in the query's order.
                if (!l.contains(r[2].toString())) l << r[2].toString();
            }
        }
        // One query serves both sections, so each branch below tests its own flag: with only
        // skills asked for, rows of type C are read and dropped. Rows of any other type are
        // ignored.
        SqlQuery q(&c,
                   QStringLiteral(
                       "SELECT x.TituloAreaAtividadeID, g.GenericoCHAID, g.Descricao, g.Tipo FROM TAAAACHAGenerico x "
                       "JOIN TituloAreaAtividade ta ON ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                       "JOIN Titulo t ON t.TituloID = ta.TituloID "
                       "JOIN AreaAtividadeCHAGenerico ag ON ag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
                       "JOIN GenericoCHA g ON g.GenericoCHAID = ag.GenericoCHAID "
                       "WHERE t.EmpresaID = :E ORDER BY g.Descricao COLLATE PTBR, x.TAAAACHAGenericoID"));
        q.bind(QStringLiteral("E"), EmpresaID);
        q.open();
        for (const auto& r : q.rows()) {
            FuncaoNivel* f = funcaoPos.value(r[0].toInt());
            if (!f) continue;
            if (r[3].toString() == QLatin1String("H")) {
                if (secoes.habilidades) f->habilidades << r[2].toString();
            } else if (r[3].toString() == QLatin1String("C") && secoes.conhecimentos) {
                // The specialist list is found by level and generic item, so two functions of one
                // level that share a generic item show the same specialists. A key with no entry
                // gives an empty list.
                f->conhecimentos.push_back({r[2].toString(), especialistas.value({nivelDoLink.value(r[0].toInt()), r[1].toInt()})});
            }
        }
    }
    return d;
}

namespace {
const FontSpec kTituloDetalhe(QStringLiteral("Arial"), 16, true);
const FontSpec kNegritoDetalhe(QStringLiteral("Arial"), 10, true);
const FontSpec kTextoDetalhe(QStringLiteral("Arial"), 9);
const FontSpec kPequeno(QStringLiteral("Arial"), 8);
const QColor kFundo(233, 233, 233);

QString reaisDetalhe(double v) { return fmt::formatFloat(QStringLiteral("R$ ###,##0.00"), v); }
} // namespace

namespace {

// A table row whose texts wrap inside their cells (0.1 cm from the edges):
// the row is as tall as its longest cell; the cells are framed (`caixa`) or
// underlined as one row. The print position ends on the row's last line.
struct CelulaTabela {
    QString texto;
    // `x` is the left edge of the cell. Centered text is placed around x + largura / 2, while
    // other text starts 0.1 inside the edge.
    double x, largura;
    Align alinhamento;
};
// Set the font before calling, since this function wraps and prints without choosing one. Cells
// are expected from left to right, because the underline runs from the first cell's left edge to
// the last one's right edge.
void linhaTabela(ReportWriter& r, const std::vector<CelulaTabela>& cs, bool caixa) {
    std::vector<QStringList> partes;
    // Starting at 1 gives a row whose texts are all empty the height of one line.
    int n = 1;
    for (const CelulaTabela& c : cs) {
        // The 0.2 is the 0.1 margin on both sides, so a cell 3.0 wide wraps its text at 2.8.
        partes.push_back(r.wrapText(c.texto, c.largura - 0.2));
        n = std::max(n, int(partes.back().size()));
    }
    // The top has to be read before the loop, which moves the print position down.
    const double topo = r.lineTop();
    for (int k = 0; k < n; ++k) {
        // The line advances only between text lines, so a row of three lines advances twice. The
        // caller makes the last newLine to leave the row.
        if (k > 0) r.newLine();
        for (size_t i = 0; i < cs.size(); ++i) {
            // Cells with fewer lines than the tallest have nothing more to print, so their text
            // stays at the top of the row.
            if (k >= partes[i].size()) continue;
            const CelulaTabela& c = cs[i];
            if (c.alinhamento == Align::Center) r.printCenter(partes[i][k], c.x + c.largura / 2);
            else r.printLeft(partes[i][k], c.x + 0.1);
        }
    }
    const double fundo = r.lineBottom();
    // front() and back() below are undefined on an empty vector.
    if (cs.empty()) return;
    if (caixa)
        for (const CelulaTabela& c : cs) r.rectangle(QRectF(c.x, topo, c.largura, fundo - topo));
    else
        r.hLine(cs.front().x, cs.back().x + cs.back().largura, fundo);
}

} // namespace

// `secoes` should match what was used to read `d`: a section that was not read has empty lists and
// prints nothing. With `agrupado` the positions follow one another, otherwise each one after the
// first starts a new page.
Document relatorioDetalhePlanos(const DetalhePlanos& d, const SecoesDetalhe& secoes, bool agrupado, const QImage& logo) {
    PageSetup ps;
    ps.marginBottom = RodapeProjetoMargem + 0.3;
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Relatório Plano de Carreira"));
    // The logo is captured by value, so the handler keeps its own QImage, which shares the pixel
    // data. A null logo leaves the space blank and the title where it is.
    w.onPageHeader = [logo](ReportWriter& r) {
        if (!logo.isNull()) r.picture(QRectF(r.sectionLeft(), r.sectionTop(), 5.0, 1.5), logo, true);
        r.setFont(kTituloDetalhe);
        r.printAt(QStringLiteral("Relatório Plano de Carreira"), r.sectionRight(), r.sectionTop() + 1.0, Align::Right);
        DesenhaLinhaRelatorio(r, 2, r.sectionLeft(), r.sectionRight(), r.sectionTop() + 1.7);
        // Puts the start of the body below the header's rule, which is drawn at 1.7.
        r.setYPos(r.sectionTop() + 2.5);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare")); };
    w.generate([&](ReportWriter& r) {
        const double L = r.sectionLeft(), R = r.sectionRight();
        auto rotulo = [&](const QString& a, const QString& b, double x) {
            r.setFont(kNegritoDetalhe);
            r.printLeft(a, x);
            r.setFont(kTextoDetalhe);
            // The current font is already the text font here, so the label is measured explicitly
            // in the bold font it was printed with. The value starts 0.2 after it and has the rest
            // of the line up to R.
            const double xv = x + r.textWidth(a, kNegritoDetalhe) + 0.2;
            r.printWrapped(b, xv, R - xv);   // a long name wraps
            r.newLine();
        };
        // An empty list prints nothing, not even its title.
        auto lista = [&](const QString& titulo, const QStringList& itens, double x) {
            if (itens.isEmpty()) return;
            r.setFont(kNegritoDetalhe.withSize(9));
            r.printLeft(titulo, x);
            r.newLine();
            r.setFont(kTextoDetalhe);
            // The comma operator makes both calls the loop body, so each item ends with its own
            // newLine. The wrap width loses 0.3 because the text starts that much further in.
            for (const QString& i : itens) r.printWrapped(QStringLiteral("• ") + i, x + 0.3, R - x - 0.3), r.newLine();
        };
        r.setFont(kNegritoDetalhe);
        rotulo(QStringLiteral("Família:"), d.Familia, L);
        r.newLine();
        bool primeiro = true;
        for (const CargoDetalhe& cargo : d.cargos) {
            // The flag keeps the first position on the page that already carries the family line.
            if (!primeiro && !agrupado) r.newPage();
            primeiro = false;
            r.setFont(kNegritoDetalhe.withSize(12));
            r.keepSpace(3.0);
            rotulo(QStringLiteral("Cargo:"), cargo.Titulo, L);
            r.clearTabs();
            // The title column takes 30% and the other four share the rest: with 18.0 between the
            // edges, w1 is 5.4 and wn is 3.15.
            const double w1 = (R - L) * 0.3, wn = (R - L - w1) / 4;
            FontSpec cabeca = kNegritoDetalhe.withSize(9);   // smaller where a head is wider than its cell
            // The size carries over from the first head to the second, so one size suits both. It
            // drops from 9 in steps of 0.5 and stops at 6.5 even if a head is still too wide.
            for (const char* t : {"Experiência Min. (mês)", "Experiência Max. (mês)"})
                while (cabeca.pointSize > 6.5 && r.textWidth(QString::fromUtf8(t), cabeca) > wn - 0.15) cabeca.pointSize -= 0.5;
            r.setFont(cabeca);
            // These widths must stay equal to the cells passed to linhaTabela below, or the rows
            // would not line up with the head.
            r.setTab(L, Align::Left, w1, 0.1, BorderAll, kFundo);
            for (int i = 0; i < 4; ++i) r.setTab(-1, Align::Center, wn, 0.05, BorderAll, kFundo);
            for (const char* t : {"Plano de Carreira", "Salário Min.", "Experiência Min. (mês)", "Salário Máx.",
                                  "Experiência Max. (mês)"})
                r.tab(QString::fromUtf8(t));
            // The rows begin under the head's cells, whose font may be the smaller.
            const double fundoCabeca = r.lineBottom();
            // newLine may open a new page, where fundoCabeca would be a height from the previous
            // one. The page number is kept so that the adjustment is made only while still on the
            // head's page.
            const int paginaCabeca = r.currentPage();
            r.newLine();
            r.setFont(kTextoDetalhe);
            if (r.currentPage() == paginaCabeca)
                r.setYPos(std::max(r.yPos(), fundoCabeca + r.metrics(kTextoDetalhe).ascent));
            for (const NivelDetalhe& n : cargo.niveis) {
                // The functions of the previous level leave other fonts and tabs behind, so both
                // are reset for each level. The row is wrapped in the font set here.
                r.setFont(kTextoDetalhe);
                r.clearTabs();
                // A long level title wraps inside its framed cell.
                linhaTabela(r, {{n.Titulo, L, w1, Align::Left}, {reaisDetalhe(n.SalarioInicio), L + w1, wn, Align::Center},
                                {QString::number(n.Mes), L + w1 + wn, wn, Align::Center},
                                {reaisDetalhe(n.SalarioFim), L + w1 + 2 * wn, wn, Align::Center},
                                {QString::number(n.MesFim), L + w1 + 3 * wn, wn, Align::Center}},
                            true);
                r.newLine();
                // A level without functions gets only its row, with neither the function head nor
                // the blank line that closes a function block.
                if (n.funcoes.empty()) continue;
                const double x = L + 0.6;
                r.setFont(kNegritoDetalhe.withSize(8));
                r.clearTabs();
                // The three count columns take 1.4 each and the name gets what is left: with 18.0
                // between the edges, 17.4 - 4.2 = 13.2. The cells below repeat these offsets, with
                // the last column at x + wf + 2.8.
                const double wf = R - x - 3 * 1.4;
                r.setTab(x, Align::Left, wf, 0.1, BorderBottom);
                for (int i = 0; i < 3; ++i) r.setTab(-1, Align::Center, 1.4, 0.05, BorderBottom);
                for (const char* t : {"Função", "Qtd. C", "Qtd. H", "Qtd. R"}) r.tab(QString::fromUtf8(t));
                r.newLine();
                for (const FuncaoNivel& f : n.funcoes) {
                    r.setFont(kTextoDetalhe);
                    // A long function name wraps above the row's rule.
                    linhaTabela(r, {{f.Area, x, wf, Align::Left},
                                    {QString::number(f.TotalConhecimento), x + wf, 1.4, Align::Center},
                                    {QString::number(f.TotalHabilidade), x + wf + 1.4, 1.4, Align::Center},
                                    {QString::number(f.TotalResponsabilidade), x + wf + 2.8, 1.4, Align::Center}},
                                false);
                    r.newLine();
                    const double xs = x + 0.5;
                    if (secoes.responsabilidades) lista(QStringLiteral("Responsabilidades"), f.responsabilidades, xs);
                    if (secoes.habilidades) lista(QStringLiteral("Habilidades"), f.habilidades, xs);
                    // `lista` takes plain texts, while a knowledge item can carry its own
                    // specialist list, so this section is printed by hand with the same indents.
                    if (secoes.conhecimentos && !f.conhecimentos.empty()) {
                        r.setFont(kNegritoDetalhe.withSize(9));
                        r.printLeft(QStringLiteral("Conhecimentos"), xs);
                        r.newLine();
                        for (const auto& k : f.conhecimentos) {
                            // Set again for each item because the specialist list of the item
                            // before leaves the smaller font active.
                            r.setFont(kTextoDetalhe);
                            r.printWrapped(QStringLiteral("• ") + k.descricao, xs + 0.3, R - xs - 0.3);
                            r.newLine();
                            if (k.especialistas.isEmpty()) continue;
                            r.setFont(kPequeno.withBold(true));
                            r.printLeft(QStringLiteral("Conhecimento Especialista"), xs + 0.8);
                            r.newLine();
                            r.setFont(kPequeno);
                            for (const QString& e : k.especialistas) {
                                r.printWrapped(QStringLiteral("- ") + e, xs + 1.1, R - xs - 1.1);
                                r.newLine();
                            }
                        }
                    }
                }
                r.newLine();
            }
            r.newLine();
        }
    });
    return w.takeDocument();
}

// The Sessao overloads pass on the session's connection. They dereference `conexao` without a
// test, so the session must hold a connection before any of them is called.
DetalhePlanos leDetalhePlanos(const Sessao& sessao, int EmpresaID, const QList<int>& ids, const SecoesDetalhe& secoes) {
    return leDetalhePlanos(*sessao.conexao, EmpresaID, ids, secoes);
}

std::vector<FamiliaPlano> familiasComPlano(const Sessao& sessao, int EmpresaID) {
    return familiasComPlano(*sessao.conexao, EmpresaID);
}

std::vector<CargoPlano> cargosComPlano(const Sessao& sessao, int EmpresaID) {
    return cargosComPlano(*sessao.conexao, EmpresaID);
}

} // namespace talvane::profiles
