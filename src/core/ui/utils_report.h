#pragma once
// Helpers shared by the report and list windows: the company logo, the page
// header and footer of the code-drawn reports, a thick rule, the "loading"
// window and the sliding of a window's height. Report lengths are in the
// writer's centimetres on A4.

#include <QList>
#include <QString>

class QImage;
class QWidget;

namespace talvane::report {
class ReportWriter;
struct FontSpec;
class BandedReport;
class ListBand;
class RowSource;
}

// One column of a plain list: the row field printed, its head, its left edge
// and width (cm).
struct ColunaLista {
    QString campo;
    QString titulo;
    double x;
    double largura;
};

// A list of `linhas` on A4 portrait: the column heads in Arial 9 bold on a grey
// bar from 1 to 20 cm, repeated on every page, and one 0.5 cm detail line per
// row in Arial 9 over a light rule; a text wider than its column wraps and
// the row grows.
talvane::report::ListBand& ListaColunas(talvane::report::BandedReport& r, talvane::report::RowSource* linhas,
                                        const QList<ColunaLista>& colunas);


// The page header: the logo stretched into the rectangle from (1.0, 0.5) to
// (9.0, 2.2) and, under it, a rule of 4 lines from the section's left edge + 1
// to the page width - 1, at the section's top + 2.26. An empty logo draws the
// rule only.
void ImprimeCabecalhoRelatorio(talvane::report::ReportWriter& Relatorio, const QImage& Logotipo);

// The page header of the titled reports: ImprimeCabecalhoRelatorio, two blank
// lines in the title's font, the title centred on the page and `LinhasDepois`
// blank lines.
void ImprimeCabecalhoTitulo(talvane::report::ReportWriter& Relatorio, const QImage& Logotipo, const QString& Titulo,
                            const talvane::report::FontSpec& Fonte, int LinhasDepois);

// The header of the sheets (competences, selection process documents): the
// logo kept in proportion in the rectangle from (1.0, 0.5) to (9.0, 2.2), a
// rule of 4 lines across the section at its top + 2.26, the title in Arial 16
// bold centred on the section at its top + 3.1, and the body going on at the
// top + 4.2. The title is the document's title too when it has none.
void ImprimeCabecalhoFolha(talvane::report::ReportWriter& Relatorio, const QImage& Logotipo, const QString& Titulo);

// The page footer, for the writer's footer hook: print position at 27 (2.7
// above the paper's foot, landscape too), a rule of 2 lines 0.15 over the
// tops of the footer's first line, then in Arial 10 "Página n / total"
// right-aligned at the page width less the right margin less 1, the maker's
// web address centred on 10.5 and the maker's name at the left margin + 1; on
// the next line "Desenvolvido por: MORVWare" in italic at the right, the
// maker's e-mail address centred and the maker's slogan at the left. The
// maker's texts are settings (see MakerFooter below). A report drawn by the
// writer alone gives a bottom margin of at least RodapeRelatorioMargem (cm),
// so its body ends above the rule; a banded report gives its page footer band
// the height that does the same.
void ImprimeRodapeRelatorio(talvane::report::ReportWriter& Relatorio);
inline constexpr double RodapeRelatorioMargem = 3.3;

// The common footer of the designed reports, for the writer's footer hook:
// below the section (in the bottom margin): a double rule 0.2 under the
// section's bottom, then in Arial 8 on two lines
// the maker's name (bold) and slogan at the section's left, the maker's site
// and e-mail address centred, and at the right `Credito` (for example
// "Desenvolvido por: MORVWare | Vorstum Assessment") over "Página: n / total".
// The maker's texts are settings (see MakerFooter below); empty ones print
// nothing. Reports that use it give a bottom margin of at least
// RodapeProjetoMargem (cm), so the body never runs into it.
void ImprimeRodapeProjeto(talvane::report::ReportWriter& Relatorio, const QString& Credito);
inline constexpr double RodapeProjetoMargem = 2.0;

// A thick horizontal rule: `Linhas` lines from x1 to x2, the first at y and
// each further one 0.01 lower.
void DesenhaLinhaRelatorio(talvane::report::ReportWriter& Relatorio, int Linhas, double X1, double X2, double Y);

// Shows the loading window (creating it on first use) and processes pending
// events so that it is painted. A second call shows the same window.
void MostraCarregando();
// Closes and releases the loading window; nothing when there is none.
void FechaCarregando();

// The loading window for as long as the scope lasts: shown when made, closed
// when the scope ends, by an error as well.
class Carregando {
public:
    Carregando() { MostraCarregando(); }
    ~Carregando() { FechaCarregando(); }
    Carregando(const Carregando&) = delete;
    Carregando& operator=(const Carregando&) = delete;
};

// Grows the window towards `AlturaAlvo`: false, with nothing changed, when it
// is already at least that high; otherwise `Passos` times adds 10 pixels while
// the height is more than 10 below the target, else sets it to the target, and
// returns true. A window whose size constraints keep it from growing gives false.
bool ExpandeFormulario(QWidget* Janela, int AlturaAlvo, int Passos);
// The mirror of ExpandeFormulario: subtracts 10 pixels while the height is at
// least 11 above the target, else sets it to the target.
bool RecolheFormulario(QWidget* Janela, int AlturaAlvo, int Passos);

namespace talvane::utils {

// The maker's texts of the report footer, read from the settings file
// ([Rodape] Fabricante, Site, Email, Slogan). The name defaults to
// "Grupo MORV"; the others default to empty texts (nothing printed).
struct MakerFooter {
    QString nome;
    QString site;
    QString email;
    QString slogan;
    static MakerFooter fromSettings();
};

} // namespace talvane::utils
