#include "people/rotatividade/rotatividade.h"
#include "people/pecas.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"

#include <QHash>

#include <algorithm>

namespace talvane::people {

using namespace talvane::data;
using namespace talvane::report;

double Rotatividade::custo() const {
    double s = 0;
    for (const auto& l : demitidos) s += l.ValorDemissao;
    return s;
}

namespace {

QString filtroPessoa(const FiltroRotatividade& f) {
    return f.FilialID > 0 ? QStringLiteral("c.EmpresaIDFilial = :F") : QStringLiteral("c.EmpresaID = :E");
}
void vinculaFiltro(SqlQuery& q, const FiltroRotatividade& f) {
    if (f.FilialID > 0)
        q.bind(QStringLiteral("F"), f.FilialID);
    else
        q.bind(QStringLiteral("E"), f.EmpresaID);
}

std::vector<LinhaRotatividade> lista(SqlConnection& c, const FiltroRotatividade& f, const char* coluna, const QDate& de,
                                     const QDate& ate) {
    SqlQuery q(&c, QStringLiteral("SELECT car.ColaboradorID, c.Nome, t.Titulo, car.DataAdmissao, car.DataRescisao, "
                                  "car.ValorDemissao FROM ColaboradorAdmissaoRescisao car "
                                  "JOIN Colaborador c ON c.ColaboradorID = car.ColaboradorID "
                                  "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                                  "WHERE car.%1 >= :De AND car.%1 <= :Ate AND %2 "
                                  "ORDER BY car.DataAdmissao DESC, c.Nome COLLATE PTBR, car.ColaboradorAdmissaoRescisaoID")
                       .arg(QString::fromLatin1(coluna), filtroPessoa(f)));
    q.bind(QStringLiteral("De"), de).bind(QStringLiteral("Ate"), ate);
    vinculaFiltro(q, f);
    q.open();
    std::vector<LinhaRotatividade> out;
    for (; !q.eof(); q.next()) {
        LinhaRotatividade l;
        l.ColaboradorID = q.value(0).toInt();
        l.Nome = q.value(1).toString();
        l.Titulo = q.value(2).toString();
        l.DataAdmissao = data::toDate(q.value(3));
        l.DataRescisao = data::toDate(q.value(4));
        l.ValorDemissao = q.value(5).toDouble();
        out.push_back(std::move(l));
    }
    return out;
}

QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

Rotatividade leRotatividade(SqlConnection& c, const FiltroRotatividade& f, const QDate& de, const QDate& ate) {
    c.ensureOpen();
    Rotatividade r;
    r.admitidos = lista(c, f, "DataAdmissao", de, ate);
    r.demitidos = lista(c, f, "DataRescisao", de, ate);
    return r;
}

int quadroAtual(SqlConnection& c, const FiltroRotatividade& f) {
    c.ensureOpen();
    SqlQuery q(&c, f.FilialID > 0
                       ? QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao car JOIN Colaborador c "
                                        "ON c.ColaboradorID = car.ColaboradorID WHERE car.DataAdmissao IS NOT NULL "
                                        "AND car.DataRescisao IS NULL AND c.EmpresaIDFilial = :F")
                       : QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao car WHERE car.DataAdmissao IS NOT NULL "
                                        "AND car.DataRescisao IS NULL AND car.EmpresaID = :E"));
    vinculaFiltro(q, f);
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}

std::vector<std::pair<QDate, QDate>> mesesDoPeriodo(const QDate& de, const QDate& ate) {
    std::vector<std::pair<QDate, QDate>> out;
    for (QDate d = de; d.isValid() && d <= ate;) {
        const QDate fimMes(d.year(), d.month(), d.daysInMonth());
        out.emplace_back(d, std::min(fimMes, ate));
        d = fimMes.addDays(1);
    }
    return out;
}

namespace {

const FontSpec kTit(QStringLiteral("Segoe UI Semibold"), 16, true);
const FontSpec kCab(QStringLiteral("Segoe UI Light"), 8, true);
const FontSpec kVal(QStringLiteral("Segoe UI Light"), 8);
const FontSpec kLista(QStringLiteral("Segoe UI Light"), 14, true);

struct ColunaR {
    const char* titulo;
    double x, larg;
};
const ColunaR kColsAdm[] = {{"Cargo", 1.2, 5.5}, {"Nome", 6.9, 8.5}, {"Data Admissão", 15.6, 3.5}};
// Each heading fits its column with room to spare, also as the screen draws
// it (wider than on paper). The grouped layout says "Tempo de Casa".
const ColunaR kColsDem[] = {{"Cargo", 1.2, 2.8},
                            {"Nome", 4.1, 3.4},
                            {"Data Admissão", 7.6, 2.7},
                            {"Data Rescisão", 10.4, 2.7},
                            {"Tempo de Empresa", 13.2, 3.3},
                            {"Custo da Rescisão", 16.6, 3.2}};
const ColunaR kColsDemMes[] = {{"Cargo", 1.2, 2.9},          {"Nome", 4.2, 3.6},           {"Data Admissão", 7.9, 2.7},
                               {"Data Rescisão", 10.7, 2.7}, {"Tempo de Casa", 13.5, 3.0}, {"Custo da Rescisão", 16.6, 3.2}};

QStringList celulasAdm(const LinhaRotatividade& l) { return {l.calcTitulo(), l.Nome, dia(l.DataAdmissao)}; }
QStringList celulasDem(const LinhaRotatividade& l) {
    return {l.calcTitulo(), l.Nome, dia(l.DataAdmissao), dia(l.DataRescisao),
            IntervaloDatasTexto(l.DataRescisao, l.DataAdmissao), dinheiro(l.ValorDemissao)};
}

} // namespace

Document relatorioRotatividadeLista(const Rotatividade& r, int quadro, const QDate& de, const QDate& ate,
                                    const QImage& logo) {
    // Both lists as rows of one banded report.
    MemoryRowSource adm({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    for (const auto& l : r.admitidos) {
        const QStringList c = celulasAdm(l);
        adm.addRow({c[0], c[1], c[2]});
    }
    MemoryRowSource dem({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                         QStringLiteral("e"), QStringLiteral("f")});
    for (const auto& l : r.demitidos) {
        const QStringList c = celulasDem(l);
        dem.addRow({c[0], c[1], c[2], c[3], c[4], c[5]});
    }
    BandedReport b;
    b.writer().setTitle(QStringLiteral("Rotatividade"));
    b.title.height = 4.0;
    const QString titulo = QStringLiteral("Período de ") + dia(de) + QStringLiteral(" à ") + dia(ate);
    b.title.onDraw = [logo, titulo](BandContext& ctx) {
        ReportWriter& w = ctx.writer;
        if (!logo.isNull()) w.picture(QRectF(1.0, ctx.top + 0.1, 8.0, 1.7), logo);
        w.printAt(QStringLiteral("Rotatividade"), w.pageWidth() / 2, ctx.top + 2.6, Align::Center,
                  FontSpec(QStringLiteral("Segoe UI Semibold"), 18, true));
        w.hLine(1.0, w.pageWidth() - 1.0, ctx.top + 3.0, 0.03);
        w.printAt(titulo, w.pageWidth() / 2, ctx.top + 3.6, Align::Center, kVal.withSize(11));
    };
    b.pageFooter.height = 2.8;
    b.pageFooter.onDraw = [](BandContext& ctx) { ImprimeRodapeRelatorio(ctx.writer); };
    auto monta = [&](RowSource* src, const char* cabecalho, const ColunaR* cols, int n) {
        ListBand& l = b.addList(src);
        l.header.height = 1.8;   // the column heads end above the first row
        l.header.repeatOnNewPage = true;
        l.header.text(1.2, 0.6, QString::fromUtf8(cabecalho), kLista);
        for (int i = 0; i < n; ++i) l.header.text(cols[i].x, 1.3, QString::fromUtf8(cols[i].titulo), kCab);
        // A row is one line high unless a long position, name or length of
        // service wraps; its rule follows under the last line.
        Band& d = l.detail();
        d.height = 0.55;
        const char* campos[] = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < n; ++i)
            d.field(cols[i].x, 0.08, QString::fromLatin1(campos[i]), kVal, Align::Left, cols[i].larg - 0.1).wrap = true;
        d.onDraw = [](BandContext& ctx) { ctx.writer.hLine(1.2, 19.8, ctx.top + ctx.height, 0.005); };
    };
    if (!r.admitidos.empty()) monta(&adm, "Admitido(s):", kColsAdm, 3);
    if (!r.demitidos.empty()) monta(&dem, "Demitido(s)", kColsDem, 6);
    Band& s = b.summary;
    s.height = 3.2;
    s.text(1.2, 0.9, QStringLiteral("Totais"), kLista);
    const FontSpec rot = kCab.withSize(10), val = kVal.withSize(10);
    // Each figure follows its label, however wide the face draws it.
    auto par = [&s, &b, rot, val](double x, double y, const QString& rotulo, const QString& valor) {
        s.text(x, y, rotulo, rot);
        s.text(x + b.writer().textWidth(rotulo, rot) + 0.2, y, valor, val);
    };
    par(1.2, 1.6, QStringLiteral("Admitido:"), QString::number(r.admitidos.size()));
    par(6.0, 1.6, QStringLiteral("Demitido:"), QString::number(r.demitidos.size()));
    par(1.2, 2.2, QStringLiteral("Admitidos Atualmente na Empresa:"), QString::number(quadro));
    par(1.2, 2.8, QStringLiteral("Total de Custo das Rescisões:"), dinheiro(r.custo()));
    b.generate();
    return b.takeDocument();
}

Document relatorioRotatividadeMensal(const std::vector<std::pair<QDate, Rotatividade>>& meses, int quadro,
                                     const QImage& logo) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Rotatividade de Colaboradores"));
    w.onPageHeader = [logo](ReportWriter& r) {
        ImprimeCabecalhoRelatorio(r, logo);
        r.setFont(QStringLiteral("Segoe UI"), 20, true);
        r.gotoXY(r.sectionLeft(), r.sectionTop() + 2.5);
        r.newLine(2);
        r.printCenter(QStringLiteral("Rotatividade de Colaboradores"), r.pageWidth() / 2);
        r.newLine(2);
    };
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    // The body keeps clear of the maker's footer.
    PageSetup ps;
    ps.marginBottom = RodapeRelatorioMargem;
    w.setPageSetup(ps);
    w.generate([&](ReportWriter& r) {
        int totAdm = 0, totDem = 0;
        double totCusto = 0;
        auto quebra = [&r](int linhas) {
            if (r.linesLeft() <= linhas) r.newPage();
        };
        auto lista = [&](const char* titulo, const ColunaR* cols, int n, const std::vector<LinhaRotatividade>& rows,
                         QStringList (*celulas)(const LinhaRotatividade&)) {
            if (rows.empty()) return;
            r.setFont(kVal);
            quebra(7);
            auto cabecalho = [&] {
                r.setFont(QStringLiteral("Segoe UI Light"), 14, true);
                r.printLeft(QString::fromUtf8(titulo), 1.2);
                r.newLine();
                r.setFont(kCab);
                for (int i = 0; i < n; ++i) r.printLeft(QString::fromUtf8(cols[i].titulo), cols[i].x);
                r.newLine();
                r.setFont(kVal);
            };
            cabecalho();
            for (const auto& l : rows) {
                if (r.linesLeft() <= 5) {
                    r.newPage();
                    cabecalho();
                }
                // Long cells wrap inside their column; the row takes as many
                // lines as its longest cell.
                const QStringList c = celulas(l);
                std::vector<QStringList> partes;
                int linhas = 1;
                for (int i = 0; i < n; ++i) {
                    partes.push_back(r.wrapText(c[i], cols[i].larg - 0.1, kVal));
                    linhas = std::max(linhas, int(partes.back().size()));
                }
                if (linhas > 1 && r.linesLeft() < linhas) {
                    r.newPage();
                    cabecalho();
                }
                for (int k = 0; k < linhas; ++k) {
                    for (int i = 0; i < n; ++i)
                        if (k < partes[size_t(i)].size())
                            r.printAt(partes[size_t(i)][k], cols[i].x, r.yPos(), Align::Left, kVal, cols[i].x,
                                      cols[i].x + cols[i].larg);
                    r.newLine();
                }
            }
            r.newLine();
        };
        for (const auto& [inicio, rot] : meses) {
            if (rot.admitidos.empty() && rot.demitidos.empty()) continue;
            r.setFont(QStringLiteral("Segoe UI"), 16, true);
            quebra(15);
            r.newLine();
            r.printLeft(NomeMes(inicio.month()) + QStringLiteral(" de ") + QString::number(inicio.year()), 1.2);
            r.newLine(2);
            lista("Admitidos:", kColsAdm, 3, rot.admitidos, celulasAdm);
            lista("Demitidos:", kColsDemMes, 6, rot.demitidos, celulasDem);
            r.setFont(QStringLiteral("Segoe UI"), 14, true);
            quebra(10);
            r.printLeft(QStringLiteral("Totais do mês:"), 1.2);
            r.newLine();
            const FontSpec rotulo(QStringLiteral("Segoe UI"), 8, true), valor(QStringLiteral("Segoe UI"), 8);
            r.setFont(valor);
            auto par = [&](const QString& a, const QString& b) {
                r.printAt(a, 1.2, r.yPos(), Align::Left, rotulo);
                r.printAt(b, 1.2 + r.textWidth(a, rotulo) + 0.1, r.yPos(), Align::Left, valor);
                r.newLine();
            };
            par(QStringLiteral("Admitido: "), QString::number(rot.admitidos.size()));
            par(QStringLiteral("Demitido: "), QString::number(rot.demitidos.size()));
            par(QStringLiteral("Custo das Rescisões: "), dinheiro(rot.custo()));
            r.newLine();
            totAdm += int(rot.admitidos.size());
            totDem += int(rot.demitidos.size());
            totCusto += rot.custo();
        }
        r.setFont(QStringLiteral("Segoe UI"), 14);
        quebra(15);
        r.setFont(QStringLiteral("Segoe UI"), 16, true);
        r.printLeft(QStringLiteral("Totais"), 1.2);
        r.newLine();
        const FontSpec rotulo(QStringLiteral("Segoe UI"), 14, true), valor(QStringLiteral("Segoe UI"), 14);
        r.setFont(valor);
        auto par = [&](const QString& a, const QString& b) {
            r.printAt(a, 1.2, r.yPos(), Align::Left, rotulo);
            r.printAt(b, 1.2 + r.textWidth(a, rotulo) + 0.1, r.yPos(), Align::Left, valor);
            r.newLine();
        };
        par(QStringLiteral("Admitido: "), QString::number(totAdm));
        par(QStringLiteral("Demitido: "), QString::number(totDem));
        par(QStringLiteral("Admitidos Atualmente na Empresa: "), QString::number(quadro));
        par(QStringLiteral("Custo das Rescisões: "), dinheiro(totCusto));
    });
    return w.takeDocument();
}

// ---- charts ------------------------------------------------------------------------

int SerieRotatividade::totalAdmitidos() const {
    int s = 0;
    for (const auto& m : meses) s += m.admitidos;
    return s;
}
int SerieRotatividade::totalDemitidos() const {
    int s = 0;
    for (const auto& m : meses) s += m.demitidos;
    return s;
}
double SerieRotatividade::totalCusto() const {
    double s = 0;
    for (const auto& m : meses) s += m.custo;
    return s;
}

SerieRotatividade serieRotatividade(SqlConnection& c, int EmpresaID, const QDate& de, const QDate& ate) {
    SerieRotatividade s;
    if (!de.isValid() || !ate.isValid() || ate < de) return s;
    // Every calendar month from the start's to the end's, both plotted.
    const QDate primeiro(de.year(), de.month(), 1);
    const QDate ultimoMes(ate.year(), ate.month(), 1);
    QHash<qint64, int> indice;
    for (QDate m = primeiro; m <= ultimoMes; m = m.addMonths(1)) {
        indice.insert(m.toJulianDay(), int(s.meses.size()));
        s.meses.push_back(MesGrafico{m});
    }
    const QDate fim(ultimoMes.year(), ultimoMes.month(), ultimoMes.daysInMonth());
    c.ensureOpen();
    for (const char* coluna : {"DataAdmissao", "DataRescisao"}) {
        const bool adm = QByteArray(coluna) == "DataAdmissao";
        SqlQuery q(&c, QStringLiteral("SELECT car.%1, car.ValorDemissao FROM ColaboradorAdmissaoRescisao car "
                                      "WHERE car.EmpresaID = :E AND car.%1 >= :De AND car.%1 <= :Ate")
                           .arg(QString::fromLatin1(coluna)));
        q.bind(QStringLiteral("E"), EmpresaID).bind(QStringLiteral("De"), primeiro).bind(QStringLiteral("Ate"), fim);
        q.open();
        for (; !q.eof(); q.next()) {
            const QDate d = data::toDate(q.value(0));
            auto it = indice.find(QDate(d.year(), d.month(), 1).toJulianDay());
            if (it == indice.end()) continue;
            MesGrafico& m = s.meses[size_t(it.value())];
            if (adm) {
                ++m.admitidos;
            } else {
                ++m.demitidos;
                m.custo += q.value(1).toDouble();
            }
        }
    }
    return s;
}

Document relatorioGraficos(const std::vector<PaginaGrafico>& paginas) {
    PageSetup ps;
    ps.orientation = Orientation::Landscape;
    ReportWriter w(ps);
    w.setTitle(QStringLiteral("Gráficos de rotatividade"));
    w.generate([&](ReportWriter& r) {
        bool primeira = true;
        for (const auto& p : paginas) {
            if (!primeira) r.newPage();
            primeira = false;
            r.gotoXY(r.sectionLeft(), r.sectionTop());
            r.setFont(QStringLiteral("Segoe UI"), 25, true);
            r.newLine(2);
            r.printCenter(p.nome, r.pageWidth() / 2);
            const double topo = r.yPos() + 1.0;
            const double base = r.sectionBottom() - 3.0;
            r.picture(QRectF(r.sectionLeft() + 0.5, topo, r.sectionRight() - r.sectionLeft() - 1.0, base - topo), p.imagem);
            r.setYPos(r.sectionBottom() - 1.5);
            const FontSpec rot(QStringLiteral("Segoe UI"), 15, true), val(QStringLiteral("Segoe UI"), 15);
            double x = r.sectionLeft() + 0.5;
            for (const auto& [a, b] : {std::pair{p.rotuloMedia, p.media}, std::pair{p.rotuloTotal, p.total}}) {
                r.printAt(a, x, r.yPos(), Align::Left, rot);
                x += r.textWidth(a, rot);
                r.printAt(b, x, r.yPos(), Align::Left, val);
                x += r.textWidth(b, val) + 1.5;
            }
        }
    });
    return w.takeDocument();
}

Rotatividade leRotatividade(const Sessao& s, int FilialID, const QDate& de, const QDate& ate) {
    return leRotatividade(*s.conexao, {s.EmpresaID, FilialID}, de, ate);
}

report::Document relatorioRotatividade(const Sessao& s, int FilialID, const QDate& de, const QDate& ate, bool lista,
                                       const QImage& logo) {
    SqlConnection& c = *s.conexao;
    const FiltroRotatividade f{s.EmpresaID, FilialID};
    const int quadro = quadroAtual(c, f);
    report::Document doc;
    if (lista) {
        doc = relatorioRotatividadeLista(leRotatividade(c, f, de, ate), quadro, de, ate, logo);
    } else {
        std::vector<std::pair<QDate, Rotatividade>> meses;
        for (const auto& [inicio, fim] : mesesDoPeriodo(de, ate)) meses.emplace_back(inicio, leRotatividade(c, f, inicio, fim));
        doc = relatorioRotatividadeMensal(meses, quadro, logo);
    }
    c.close();
    return doc;
}

SerieRotatividade serieRotatividade(const Sessao& s, const QDate& de, const QDate& ate) {
    return serieRotatividade(*s.conexao, s.EmpresaID, de, ate);
}

} // namespace talvane::people
