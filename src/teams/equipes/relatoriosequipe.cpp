/*
 * Lays out the two team reports as documents built in memory. For the ideal team,
 * leDadosEquipeIdeal gathers the data and relatorioEquipeIdeal prints it without touching the
 * database. For the statistics, the caller passes in the computed Estatistica and the images,
 * which desenhaGraficosEstatistica can draw from its percentages. Both reports follow the same
 * course: set up the page, attach header and footer callbacks, generate the body, take the
 * document. The positions are fixed coordinates that depend on one another, so moving a column
 * means adjusting the wrap widths beside it.
 */
#include "teams/equipes/relatoriosequipe.h"

#include "teams/equipes/cadastroequipe.h"

#include "core/chart/chart.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "teams/pecas.h"

#include <QColor>
#include <algorithm>

namespace talvane::teams {

using report::Align;
using report::FontSpec;
using report::ReportWriter;

namespace {

// Runs as the page header callback, so the title is set only while it is still empty. The last
// setYPos places the start of the body at 2.6 below the section top, clear of the rule at 1.9.
void cabecalhoEquipe(ReportWriter& w, const QImage& logo, const QString& titulo) {
    if (w.title().isEmpty()) w.setTitle(titulo); // its heading is its title
    const double topo = w.sectionTop();
    if (!logo.isNull()) w.picture(QRectF(w.sectionLeft(), topo, 6.0, 1.6), logo, true);
    w.printAt(titulo, w.pageWidth() / 2, topo + 1.0, Align::Center, FontSpec(QStringLiteral("Arial"), 16, true));
    w.hLine(w.sectionLeft(), w.sectionRight(), topo + 1.9, 0.04);
    w.setYPos(topo + 2.6);
}

// Menor leaves the switch and takes the red of the final return, as would any value outside the
// three cases.
QColor corDe(CorQuantidade c) {
    switch (c) {
    case CorQuantidade::Maior: return QColor(0, 0, 255);
    case CorQuantidade::Igual: return QColor(0, 128, 0);
    case CorQuantidade::Menor: break;
    }
    return QColor(255, 0, 0);
}

} // namespace

// Gives nothing in two cases: no linked ideal team, or no team with this key in this company. The
// link is read first because its EquipeIdealID selects the requirements and its Titulo is printed.
std::optional<DadosEquipeIdeal> leDadosEquipeIdeal(data::SqlConnection& c, int EmpresaID, int EquipeID,
                                                   const Pontuador& pontua) {
    const auto vinculo = vinculoEquipeIdeal(c, EmpresaID, EquipeID);
    if (!vinculo) return std::nullopt;
    DadosEquipeIdeal d;
    data::SqlQuery q(&c, QStringLiteral("SELECT Nome FROM Equipe WHERE EquipeID = :E AND EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("E"), EquipeID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    if (q.recordCount() == 0) return std::nullopt;
    d.NomeEquipe = q.rows()[0][0].toString();
    d.TituloEquipeIdeal = vinculo->Titulo;
    const QList<MembroFuncoes> membros = leMembrosFuncoes(c, EmpresaID, EquipeID);
    // Counts the members leMembrosFuncoes returns, the same list the requirements are checked
    // against.
    d.QtdMembros = int(membros.size());
    d.requisitos = verificaEquipeIdeal(leRequisitos(c, EmpresaID, vinculo->EquipeIdealID), membros,
                                       leFuncoesEmpresa(c, EmpresaID), pontua);
    return d;
}

// The format always shows two decimals, so a score of 50 prints as "50,00 %".
QString textoCompatibilidade(double pontuacao) { return fmt::formatFloat(QStringLiteral("0.00"), pontuacao) + u(" %"); }

report::Document relatorioEquipeIdeal(const DadosEquipeIdeal& d, const QImage& logo) {
    report::PageSetup ps;
    ps.marginTop = 1.0;
    // Widens the bottom margin by the footer's height plus 0.5 so that the body ends above what
    // ImprimeRodapeProjeto prints.
    ps.marginBottom = RodapeProjetoMargem + 0.5;
    ReportWriter w(ps);
    // Captures logo by reference, which holds because the writer is local and the document is
    // generated before this function returns.
    w.onPageHeader = [&](ReportWriter& r) { cabecalhoEquipe(r, logo, QStringLiteral("Equipe Ideal")); };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare")); };
    const FontSpec normal(QStringLiteral("Arial"), 10);
    const FontSpec negrito(QStringLiteral("Arial"), 10, true);
    w.generate([&](ReportWriter& r) {
        const double x0 = r.sectionLeft() + 0.3;
        r.setFont(negrito);
        r.printLeft(QStringLiteral("Equipe:"), x0);
        r.printLeft(QStringLiteral("Qtd. de Membros:"), 13.5);
        r.setFont(normal);
        // The count is printed before the team name because the name may wrap onto further lines,
        // while the count belongs on the first. The name's width ends at 13.3, just short of the
        // label at 13.5.
        r.printLeft(QString::number(d.QtdMembros), 16.6);
        // Long names wrap in the room they have.
        r.printWrapped(d.NomeEquipe, x0 + 1.6, 13.3 - x0 - 1.6);
        r.newLine();
        r.newLine();
        r.setFont(negrito);
        r.printLeft(QStringLiteral("Equipe Ideal:"), x0);
        r.setFont(normal);
        r.printWrapped(d.TituloEquipeIdeal, x0 + 2.5, r.sectionRight() - x0 - 2.5);
        r.newLine();
        for (const ResultadoRequisito& req : d.requisitos) {
            // Asks for 2.0 of vertical room before each requirement, so that its area and column
            // headings are not begun at the very foot of a page.
            r.keepSpace(2.0);
            r.newLine();
            r.setFont(negrito);
            r.printLeft(QStringLiteral("Área:"), x0);
            r.setFont(normal);
            r.printWrapped(req.requisito.Area, x0 + 1.2, r.sectionRight() - x0 - 1.2);
            r.newLine();
            r.setFont(negrito);
            r.printLeft(QStringLiteral("Colaborador"), x0 + 0.5);
            r.printCenter(QStringLiteral("Compatibilidade"), 15.0);
            r.hLine(x0, r.sectionRight() - 0.3, r.yPos() + 0.12);
            r.newLine();
            r.setYPos(r.yPos() + 0.15);
            r.setFont(normal);
            for (const auto& [nome, p] : req.atendem) {
                // The score goes first, on the line where the name starts, since a long name may
                // move the position down. The name's room ends at 13.8, leaving space for the
                // score centred at 15.0.
                r.printCenter(textoCompatibilidade(p), 15.0);
                r.printWrapped(nome, x0 + 0.5, 13.8 - x0 - 0.5);
                r.newLine();
            }
            // Without any member holding the function, the quantity footer is left out altogether
            // instead of showing 0 found.
            if (req.algumComFuncao) {
                r.setFont(negrito);
                r.printLeft(QStringLiteral("Qtd. Ideal:"), x0 + 0.5);
                r.setFont(normal);
                r.printLeft(QString::number(req.requisito.Qtd), x0 + 2.6);
                r.setFont(negrito);
                r.printLeft(QStringLiteral("Qtd. Encontrado:"), 11.0);
                // The colour compares found with required: 1 found of 2 is red, 2 of 2 green, 3 of
                // 2 blue.
                r.setFont(normal.withBold(true).withColor(corDe(corQuantidade(req.encontrados, req.requisito.Qtd))));
                r.printLeft(QString::number(req.encontrados), 14.2);
                r.setFont(normal);
                r.newLine();
            }
        }
    });
    return w.takeDocument();
}

// One image per entry of graficosEstatistica, in the same order. Slice colours go by position:
// grey for the first label, blue for the second.
QList<QImage> desenhaGraficosEstatistica(const PercentuaisEstatistica& p) {
    QList<QImage> r;
    for (const GraficoPar& g : graficosEstatistica(p)) {
        chart::ChartSpec s;
        s.kind = chart::ChartKind::Pie;
        s.title = g.titulo;
        s.categories = {g.rotulo1, g.rotulo2};
        s.series = {chart::Series{g.titulo, {g.valor1, g.valor2}, QColor(), std::nullopt, {}}};
        s.sliceColors = {QColor(192, 192, 192), QColor(136, 136, 255)};
        s.legendTitle = QStringLiteral("Legenda:");
        s.showLabels = true;
        s.decimals = 1;
        // The chart page scales by this 560 to 380 ratio; change the size in both places or the
        // picture no longer fills its frame.
        r << chart::renderChart(s, QSize(560, 380));
    }
    return r;
}

// Prints from the rows of est, which calculaEstatistica has already sorted, and expects graficos
// ready drawn. EstiloDescisao is part of each row but has no column here.
report::Document relatorioEstatisticaEquipe(const Estatistica& est, const QString& NomesEquipes, const QImage& logo,
                                            const QList<QImage>& graficos) {
    report::PageSetup ps;
    ps.orientation = report::Orientation::Landscape;
    ps.marginBottom = RodapeProjetoMargem + 0.5;
    ReportWriter w(ps);
    w.onPageHeader = [&](ReportWriter& r) { cabecalhoEquipe(r, logo, QString::fromUtf8("Estatísticas da Equipe")); };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare")); };
    const FontSpec normal(QStringLiteral("Arial"), 8);
    const FontSpec negrito(QStringLiteral("Arial"), 8, true);
    const FontSpec cab(QStringLiteral("Arial"), 10, true);
    // Columns: name, then the seven labels.
    const double xs[] = {1.2, 7.2, 10.0, 12.8, 15.6, 18.4, 21.6, 24.4};
    // Titles, xs and the row values v below are matched by index, so a new column needs an entry
    // in all three, in the same place, and the loops' 8 raised.
    const QString titulos[] = {u("Colaborador(es)"), u("Ação"), u("Comunicação"), u("Estabilidade"), u("Referenciais"),
                               u("Orientação"), u("Lente"), u("Follow Up")};
    w.generate([&](ReportWriter& r) {
        // Called again after each page break inside the table. It leaves the normal font set,
        // which the rows rely on.
        auto cabecalhoTabela = [&] {
            r.setFont(negrito);
            r.fillRect(QRectF(r.sectionLeft(), r.lineTop(), r.sectionRight() - r.sectionLeft(), r.lineHeight()),
                       QColor(220, 220, 220));
            for (int i = 0; i < 8; ++i) r.printLeft(titulos[i], xs[i]);
            r.newLine();
            r.setFont(normal);
        };
        r.setFont(cab);
        r.printLeft(QStringLiteral("Equipe(s):"), 1.2);
        r.setFont(normal.withSize(10));
        // The width allows for the start at 3.4: lines end 0.6 short of the right edge.
        for (const QString& l : r.wrapText(NomesEquipes, r.sectionRight() - 4.0)) {
            r.printLeft(l, 3.4);
            r.newLine();
        }
        r.newLine();
        cabecalhoTabela();
        for (const LinhaEstatistica& l : est.linhas) {
            // Tested before the row is drawn, so a new page opens with the column titles and not
            // in the middle of a row.
            if (r.linesLeft() < 2) {
                r.newPage();
                cabecalhoTabela();
            }
            // Long texts wrap inside their columns; the row's rule follows its last line.
            const QString v[] = {l.Nome, l.Acao, l.Comunicao, l.Estabilidade, l.Referencias, l.Orientacao, l.Lente, l.FollowUp};
            QStringList partes[8];
            // Starts at 1 so that a row takes at least one line even if its texts wrap to nothing.
            int n = 1;
            for (int i = 0; i < 8; ++i) {
                // A column ends 0.2 before the next one starts: the name column has 7.2 - 0.2 -
                // 1.2 = 5.8. The last one runs to the section's right edge.
                const double fim = i < 7 ? xs[i + 1] - 0.2 : r.sectionRight();
                partes[i] = r.wrapText(v[i], fim - xs[i]);
                n = std::max(n, int(partes[i].size()));
            }
            for (int k = 0; k < n; ++k) {
                // Advances before every line but the first, so after the loop the position is
                // still on the row's last line, where the rule is drawn.
                if (k > 0) r.newLine();
                for (int i = 0; i < 8; ++i)
                    if (k < partes[i].size()) r.printLeft(partes[i][k], xs[i]);
            }
            r.hLine(r.sectionLeft(), r.sectionRight(), r.lineBottom(), 0.01, QColor(200, 200, 200));
            r.newLine();
        }
        r.newLine();
        r.setFont(negrito);
        r.printLeft(QStringLiteral("Obs.: "), 1.2);
        r.setFont(normal.withItalic(true));
        r.printLeft(QStringLiteral("Colaboradores Travados não aparecem na contagem dos gráficos"), 2.2);

        // The charts, four to a row.
        r.newPage();
        r.setFont(cab);
        r.printLeft(u("Gráficos referente a:"), 1.2);
        r.setFont(normal.withSize(10));
        r.printWrapped(NomesEquipes, 5.6, r.sectionRight() - 5.6);
        r.newLine();
        // The height follows the images' proportions: 6.4 wide gives about 4.34 high. Four columns
        // with gaps of 0.2 reach from 1.2 to 27.4.
        const double larg = 6.4, alt = larg * 380.0 / 560.0;
        double y = r.yPos();
        for (int i = 0; i < graficos.size(); ++i) {
            const int col = i % 4;
            // y moves only at the start of a row, so the room check below can break a page there
            // and never between two pies of one row. Seven pies give rows of four and three.
            if (col == 0 && i > 0) y += alt + 0.3;
            if (y + alt > r.sectionBottom()) {
                r.newPage();
                y = r.yPos();
            }
            r.picture(QRectF(1.2 + col * (larg + 0.2), y, larg, alt), graficos[i], true);
        }
    });
    return w.takeDocument();
}

} // namespace talvane::teams
