/*
 * Reads salary levels of peer companies and the benefit catalogue from the database, averages the
 * levels in memory and lays both out as a printable document. The readers fill plain structs;
 * calculaResultadoPesquisa then turns the peers' rows into averaged levels for one template
 * position, and relatorioPesquisaSalarial calls it position by position while it draws. The peers'
 * rows are read once for the whole survey, so the averaging and the drawing need no connection.
 * The overloads that take a Sessao forward to those that take a connection.
 */
#include "profiles/pesquisasalarial/pesquisaSalarial.h"
#include "profiles/pecasRelatorio.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {

// The peers of the company bound as :C1, :C2 and :C3 (see the header).
const char* kPares =
    "SELECT DISTINCT m.EmpresaID FROM PesquisaSalarioGrupoEmpresa m "
    "JOIN Empresa pe ON pe.EmpresaID = m.EmpresaID "
    "WHERE m.PesquisaSalarioGrupoID IN (SELECT g.PesquisaSalarioGrupoID FROM PesquisaSalarioGrupoEmpresa g "
    "  JOIN Empresa ge ON ge.EmpresaID = g.EmpresaID WHERE ge.EmpresaID = :C1 OR ge.EmpresaIDPai = :C2) "
    "AND m.EmpresaID <> :C3 AND pe.TipoPesquisaSalario = 'P' "
    "AND EXISTS (SELECT 1 FROM UsuarioPCWeb u WHERE u.EmpresaID = m.EmpresaID AND u.Etapa = 4)";

// The companies of the survey groups that name the company bound as :C, itself included.
const char* kGrupo =
    "SELECT m.EmpresaID FROM PesquisaSalarioGrupoEmpresa m WHERE m.PesquisaSalarioGrupoID IN "
    "(SELECT g.PesquisaSalarioGrupoID FROM PesquisaSalarioGrupoEmpresa g WHERE g.EmpresaID = :C)";

// The one company id goes under three names because kPares uses it in three places, each with its
// own parameter. A statement that embeds kPares needs this call before it is opened.
void bindPares(SqlQuery& q, int EmpresaID) {
    for (const char* n : {"C1", "C2", "C3"}) q.bind(QLatin1String(n), EmpresaID);
}

QString nivel(int k) { return QStringLiteral("Nivel ") + QString::number(k); }

} // namespace

// The nearest whole number is tried first: 1500.0000004 gives 1500, where a bare ceil would give
// 1501. 1500.2 lies 0.2 away from 1500 and goes up to 1501.
double arredondaPesquisa(double v) {
    const double inteiro = std::round(v);
    if (std::abs(v - inteiro) < 1e-6) return inteiro;
    return std::ceil(v);
}

// With two rows at level 1, 'M' 2000 to 3000 and 'H' 10 to 15, the sums are 2000 + 2200 = 4200 and
// 3000 + 3300 = 6300, so the means are 2100 and 3150.
std::vector<ResultadoPesquisa> calculaResultadoPesquisa(const std::vector<LinhaPesquisa>& linhas, int TituloIDPai) {
    std::vector<ResultadoPesquisa> out;
    if (TituloIDPai == 0) return out;
    // Holds pointers into `linhas`, not copies, so the caller's vector must stay unchanged during
    // the call.
    QHash<int, std::vector<const LinhaPesquisa*>> porNivel;
    for (const LinhaPesquisa& l : linhas)
        if (l.TituloIDPai == TituloIDPai) porNivel[l.Ordem].push_back(&l);
    // Levels 1 and 2 are tried even when they have no rows; from 3 on the first gap ends the loop.
    // With rows at 1, 2 and 4, level 4 is not reached.
    for (int i = 1; i < 3 || porNivel.contains(i); ++i) {
        const auto it = porNivel.constFind(i);
        if (it == porNivel.constEnd()) continue;
        double inicio = 0, fim = 0;
        for (const LinhaPesquisa* l : *it) {
            if (l->Tipo == QLatin1String("M")) {
                inicio += l->SalarioInicio;
                fim += l->SalarioFim;
            } else if (l->Tipo == QLatin1String("H")) {
                inicio += kHorasMes * l->SalarioInicio;
                fim += kHorasMes * l->SalarioFim;
            }
        }
        // Cannot be 0, since a key enters porNivel only together with a row. A third row of
        // another type in the example above would make the mean 4200 / 3 = 1400.
        const double n = double(it->size());
        ResultadoPesquisa r;
        r.Ordem = i;
        r.SalarioInicio = inicio > 0 ? arredondaPesquisa(inicio / n) : 0;
        r.SalarioFim = fim > 0 ? arredondaPesquisa(fim / n) : 0;
        // A level with just one mean at 0 stays in the result; only a pair of zeros drops it.
        if (r.SalarioInicio == 0 && r.SalarioFim == 0) continue;
        // Taken from the rounded monthly amount, so that the hourly and monthly columns agree:
        // 2100 / 220 is about 9.55.
        r.SalarioInicioH = r.SalarioInicio / kHorasMes;
        r.SalarioFimH = r.SalarioFim / kHorasMes;
        out.push_back(r);
    }
    // The sort is stable, so levels with the same starting salary keep their survey order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ResultadoPesquisa& a, const ResultadoPesquisa& b) { return a.SalarioInicio > b.SalarioInicio; });
    // Numbering has to wait for the sort. A survey level 3 with the highest starting salary ends
    // up as "Nivel 1", and its former number is not kept.
    for (size_t k = 0; k < out.size(); ++k) {
        out[k].Ordem = int(k) + 1;
        out[k].Titulo = nivel(out[k].Ordem);
    }
    return out;
}

// Only SalarioInicio has to be present; a null SalarioFim reads as 0 and still takes part in the
// mean. The survey reference comes through a LEFT JOIN, so a peer without one keeps its rows.
std::vector<LinhaPesquisa> leLinhasPesquisa(SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT t.TituloIDPai, p.Ordem, p.SalarioInicio, p.SalarioFim, p.Tipo, ps.Referente "
                                  "FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID "
                                  "JOIN Familia f ON f.FamiliaID = t.FamiliaID "
                                  "JOIN Empresa e ON e.EmpresaID = f.EmpresaID "
                                  "LEFT JOIN PesquisaSalario ps ON ps.PesquisaSalarioID = e.PesquisaSalarioID "
                                  "WHERE p.SalarioInicio IS NOT NULL AND t.Visible = 1 AND t.TituloIDPai IS NOT NULL "
                                  "AND f.EmpresaID IN (%1) "
                                  "ORDER BY t.TituloIDPai, p.Ordem, p.TituloPlanoCarreiraID")
                       .arg(QLatin1String(kPares)));
    bindPares(q, EmpresaID);
    q.open();
    std::vector<LinhaPesquisa> out;
    // The braces fill LinhaPesquisa by position, so the SELECT columns and the struct's members
    // must stay in the same order.
    for (const auto& r : q.rows())
        out.push_back({r[0].toInt(), r[1].toInt(), r[2].toDouble(), r[3].toDouble(), r[4].toString(), r[5].toString()});
    return out;
}

// Takes two queries: the first counts the finished entries (the divisor), the second counts the
// marks per catalogue row. The division is in integers and drops the fraction: 2 marks over 3
// entries give 200 / 3 = 66.
std::vector<BeneficioPesquisa> leBeneficiosPesquisa(SqlConnection& c, int EmpresaID) {
    int entradas = 0;
    {
        SqlQuery q(&c, QStringLiteral("SELECT COUNT(*) FROM UsuarioPCWeb u WHERE u.Etapa = 4 AND u.EmpresaID IN (%1)")
                           .arg(QLatin1String(kGrupo)));
        q.bind(QStringLiteral("C"), EmpresaID);
        q.open();
        if (!q.rows().empty()) entradas = q.rows().front()[0].toInt();
    }
    // Catalogue rows are those without a company. A company's own marks are tied to them by the
    // Beneficio value, not by a key.
    SqlQuery q(&c,
               QStringLiteral("SELECT b.BeneficioAcento, (SELECT COUNT(*) FROM PesquisaSalarioBeneficio x "
                              "  WHERE x.Beneficio = b.Beneficio AND x.Visible = 1 AND x.EmpresaID IN (%1) "
                              "  AND EXISTS (SELECT 1 FROM UsuarioPCWeb u WHERE u.EmpresaID = x.EmpresaID AND u.Etapa = 4)) "
                              "FROM PesquisaSalarioBeneficio b "
                              "WHERE b.EmpresaID IS NULL AND b.PesquisaSalarioBeneficioID <> 17 "
                              "ORDER BY b.BeneficioAcento COLLATE PTBR, b.PesquisaSalarioBeneficioID")
                   .arg(QLatin1String(kGrupo)));
    q.bind(QStringLiteral("C"), EmpresaID);
    q.open();
    std::vector<BeneficioPesquisa> out;
    for (const auto& r : q.rows()) {
        // No finished entry in the group: nobody offers anything, rather than a division by zero.
        const int resultado = entradas > 0 ? 100 * r[1].toInt() / entradas : 0;
        out.push_back({r[0].toString(), resultado});
    }
    // Stable, so benefits with equal shares keep the alphabetical order of the query.
    std::stable_sort(out.begin(), out.end(),
                     [](const BeneficioPesquisa& a, const BeneficioPesquisa& b) { return a.Resultado > b.Resultado; });
    return out;
}

// A position without a template reads TituloIDPai as 0. calculaResultadoPesquisa answers that with
// no levels, and the report then leaves the position out.
std::vector<CargoPesquisa> cargosFamiliaPesquisa(SqlConnection& c, int FamiliaID) {
    SqlQuery q(&c,
               QStringLiteral("SELECT t.Titulo, t.TituloIDPai FROM Titulo t WHERE t.FamiliaID = :F "
                              "AND (t.Ocultar IS NULL OR t.Ocultar = FALSE) ORDER BY t.Titulo COLLATE PTBR, t.TituloID"));
    q.bind(QStringLiteral("F"), FamiliaID);
    q.open();
    std::vector<CargoPesquisa> out;
    for (const auto& r : q.rows()) out.push_back({r[0].toString(), r[1].toInt()});
    return out;
}

namespace {
const FontSpec kTituloPesquisa(QStringLiteral("Segoe UI"), 18, true);
const FontSpec kCargo(QStringLiteral("Segoe UI"), 13, true);
const FontSpec kColunas(QStringLiteral("Segoe UI"), 11, true);
const FontSpec kLinha(QStringLiteral("Segoe UI Light"), 11);
const FontSpec kBeneficio(QStringLiteral("Segoe UI"), 11);

} // namespace

// The header and footer callbacks are set before generate, which produces the pages that use them.
// The header lambda keeps its own copy of the logo.
Document relatorioPesquisaSalarial(const std::vector<CargoPesquisa>& cargos, const std::vector<LinhaPesquisa>& linhas,
                                   const std::vector<BeneficioPesquisa>& beneficios, const QImage& logo) {
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;   // the maker's footer stays clear
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Resultado Pesquisa Salarial"));
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoTitulo(r, logo, QStringLiteral("Resultado Pesquisa Salarial"), kTituloPesquisa, 3);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([&](ReportWriter& r) {
        const double W = r.pageWidth();
        for (const CargoPesquisa& cargo : cargos) {
            const auto niveis = calculaResultadoPesquisa(linhas, cargo.TituloIDPai);
            if (niveis.empty()) continue;
            r.setFont(kLinha);
            // Keeps a position's block together: one line per level plus 7 for the title, the
            // headings and the gaps, so 3 levels ask for 10 lines. The row font is set beforehand
            // for this count.
            if (r.linesLeft() < int(niveis.size()) + 7) r.newPage();
            r.setFont(kCargo);
            r.clearTabs();
            // A long position title wraps above its rule.
            r.printWrapped(cargo.Titulo, 1.6, W - 2.2);
            r.hLine(1.5, W - 0.5, r.lineBottom());
            r.newLine();
            // Five equal columns from 2 on end at 2 + (W - 2.5) = W - 0.5, where the rule under
            // the title ends too.
            const double col = (W - 2.5) / 5;
            // Smaller where the installed face is wider than the cells allow.
            const char* const colunas[] = {"Plano de Carreira", "Salário de Início", "Salário Final", "Início Hora",
                                           "Final Hora"};
            // One size serves the five headings: it carries over from title to title and only
            // shrinks, by half a point at a time, down to 7 at the least.
            FontSpec cabeca = kColunas;
            for (const char* t : colunas)
                while (cabeca.pointSize > 7 && r.textWidth(QString::fromUtf8(t), cabeca) > col - 0.2) cabeca.pointSize -= 0.5;
            r.setFont(cabeca);
            r.clearTabs();
            r.setTab(2, Align::Left, col);
            for (int i = 0; i < 4; ++i) r.setTab(-1, Align::Center, col);
            for (const char* t : colunas) r.tab(QString::fromUtf8(t));
            r.newLine();
            r.setFont(kLinha);
            for (const ResultadoPesquisa& n : niveis) {
                r.restartTabs();
                r.tab(n.Titulo);
                r.tab(reais(n.SalarioInicio));
                r.tab(reais(n.SalarioFim));
                r.tab(reais(n.SalarioInicioH));
                r.tab(reais(n.SalarioFimH));
                r.newLine();
            }
            r.newLine(2);
        }

        // The benefits start on a page of their own, but when no position had a result the current
        // page is still empty and is used as it is.
        if (!r.pageBodyEmpty()) r.newPage();
        r.setFont(kCargo);
        r.clearTabs();
        r.setTab(1.5, Align::Left, W - 2, 0.1, BorderBottom);
        r.tab(QString::fromUtf8("Benefícios"));
        r.newLine();
        r.setFont(kColunas);
        r.clearTabs();
        // The cells join at 2 + 10 = 12, and the second ends at 12 + (W - 12.5) = W - 0.5.
        r.setTab(2, Align::Left, 10);
        r.setTab(-1, Align::Center, W - 12.5);
        r.tab(QString::fromUtf8("Benefício"));
        r.tab(QStringLiteral("Resultado %"));
        r.newLine();
        r.setFont(kBeneficio);
        for (const BeneficioPesquisa& b : beneficios) {
            // A long benefit wraps; the share stays on its first line.
            const QStringList partes = r.textWidth(b.BeneficioAcento) <= 9.8 ? QStringList{b.BeneficioAcento}
                                                                            : r.wrapText(b.BeneficioAcento, 9.8);
            r.restartTabs();
            // value(0) yields an empty string if the wrapping returned no parts, where an index
            // would be out of range.
            r.tab(partes.value(0));
            r.tab(fmt::formatFloat(QStringLiteral("##0"), b.Resultado) + QStringLiteral(" % "));
            for (int i = 1; i < partes.size(); ++i) {
                r.newLine();
                r.printLeft(partes[i], 2.1);
            }
            r.newLine();
        }
    });
    return w.takeDocument();
}

std::vector<LinhaPesquisa> leLinhasPesquisa(const Sessao& sessao, int EmpresaID) {
    return leLinhasPesquisa(*sessao.conexao, EmpresaID);
}

std::vector<BeneficioPesquisa> leBeneficiosPesquisa(const Sessao& sessao, int EmpresaID) {
    return leBeneficiosPesquisa(*sessao.conexao, EmpresaID);
}

std::vector<CargoPesquisa> cargosFamiliaPesquisa(const Sessao& sessao, int FamiliaID) {
    return cargosFamiliaPesquisa(*sessao.conexao, FamiliaID);
}

} // namespace talvane::profiles
