/*
 * Reads one career-plan level into a DescricaoCargo and draws that record as a framed sheet.
 * Reading and drawing are separate: leDescricaoCargo does the database work, and
 * relatorioDescricaoCargo needs only the filled record, a logo and a date. Drawing goes through
 * Folha, which holds the current cell layout and the position of the last row, so the order of its
 * calls decides where rows and rules land. The remaining queries find the levels a function is
 * used at, and the Sessao overloads pass the session's connection on.
 */
#include "profiles/descricaocargo/descricaoCargo.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {


// Runs a query with one integer parameter and returns its first column as texts, in the order of
// the query. No rows give an empty list. The parameter name is given without the colon.
QStringList coluna(SqlConnection& c, const QString& sql, const char* param, int valor) {
    SqlQuery q(&c, sql);
    q.bind(QString::fromLatin1(param), valor);
    q.open();
    QStringList out;
    for (const auto& r : q.rows()) out << r[0].toString();
    return out;
}

} // namespace

// The first query ties the level to the company and yields TituloID, which the department and
// reporting queries need, so it has to run first. The later queries filter by level or position
// alone and rely on that check.
DescricaoCargo leDescricaoCargo(SqlConnection& c, int EmpresaID, int Plano) {
    DescricaoCargo d;
    d.Plano = Plano;
    int TituloID = 0;
    {
        SqlQuery q(&c, QStringLiteral("SELECT p.Titulo, t.TituloID, t.Titulo, t.Codigo, t.Revisao, t.DataUltimaRevisao "
                                      "FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID "
                                      "WHERE p.TituloPlanoCarreiraID = :P AND t.EmpresaID = :E"));
        q.bind(QStringLiteral("P"), Plano).bind(QStringLiteral("E"), EmpresaID);
        q.open();
        // Leaving here keeps encontrado false and the lists empty; only Plano is set. Without this
        // return the later queries would read another company's level.
        if (q.rows().empty()) return d;
        const auto& r = q.rows().front();
        d.encontrado = true;
        d.NivelTitulo = r[0].toString();
        TituloID = r[1].toInt();
        d.Cargo = r[2].toString();
        d.Codigo = r[3].toString();
        d.Revisao = r[4].toString();
        d.DataUltimaRevisao = data::toDate(r[5]);
    }
    {
        // A level may have several functions. The order by key makes the first row the one with
        // the lowest AreaAtividadeID, and only that one fills Funcao and Objetivo.
        SqlQuery q(&c, QStringLiteral("SELECT a.Area, a.Objetivo FROM TituloAreaAtividade ta "
                                      "JOIN AreaAtividade a ON a.AreaAtividadeID = ta.AreaAtividadeID "
                                      "WHERE ta.TituloPlanoCarreiraID = :P ORDER BY a.AreaAtividadeID, ta.TituloAreaAtividadeID"));
        q.bind(QStringLiteral("P"), Plano);
        q.open();
        if (!q.rows().empty()) {
            d.Funcao = q.rows().front()[0].toString();
            d.Objetivo = q.rows().front()[1].toString();
        }
    }
    // Departments and reporting lines hang on the position, not on the level, so two levels of the
    // same position show the same ones.
    d.departamentos = coluna(c,
                             QStringLiteral("SELECT e.Nome FROM EquipeTitulo et JOIN Equipe e ON e.EquipeID = et.EquipeID "
                                            "WHERE et.TituloID = :T ORDER BY e.Nome COLLATE PTBR, et.EquipeTituloID"),
                             "T", TituloID);
    d.reportaSe = coluna(
        c,
        QStringLiteral("SELECT t.Titulo FROM TituloReporte r JOIN Titulo t ON t.TituloID = r.TituloIDReporte "
                       "WHERE r.TituloID = :T ORDER BY t.Titulo COLLATE PTBR, t.TituloID"),
        "T", TituloID);
    // Activities come from every function linked to the level, not just the one shown in Funcao.
    d.responsabilidades = coluna(
        c,
        QStringLiteral("SELECT a.Atividade FROM TituloAreaAtividadeAtividade x "
                       "JOIN TituloAreaAtividade ta ON ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                       "JOIN Atividade a ON a.AtividadeID = x.AtividadeID "
                       "WHERE ta.TituloPlanoCarreiraID = :P ORDER BY a.Atividade COLLATE PTBR, x.TAAAtividadeID"),
        "P", Plano);

    // Knowledge chosen for the level; an item with specialist choices at this
    // level goes to the specialist section with them.
    QHash<qint64, QStringList> especialistas;
    {
        // Groups the specialist choices by knowledge item. This has to be complete before the
        // knowledge items are read, because the map decides which section an item goes to.
        SqlQuery q(&c, QStringLiteral(
                           "SELECT e.GenericoCHAID, e.Descricao FROM TAAAACHAEspecialista x "
                           "JOIN TituloAreaAtividade ta ON ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
                           "JOIN AreaAtividadeCHAEspecialista ae "
                           "ON ae.AreaAtividadeCHAEspecialistaID = x.AreaAtividadeCHAEspecialistaID "
                           "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = ae.EspecialistaCHAID "
                           "WHERE ta.TituloPlanoCarreiraID = :P ORDER BY e.Descricao COLLATE PTBR, e.EspecialistaCHAID"));
        q.bind(QStringLiteral("P"), Plano);
        q.open();
        // The first access to a key creates an empty list, and appending in row order keeps the
        // descriptions sorted within each item.
        for (const auto& r : q.rows()) especialistas[r[0].toLongLong()] << r[1].toString();
    }
    // One statement serves knowledge and skills; only the :T value differs. Here :T is a type
    // letter, while in the department and reporting queries it is the position's key.
    const QString itensNivel = QStringLiteral(
        "SELECT g.GenericoCHAID, g.Descricao FROM TAAAACHAGenerico x "
        "JOIN TituloAreaAtividade ta ON ta.TituloAreaAtividadeID = x.TituloAreaAtividadeID "
        "JOIN AreaAtividadeCHAGenerico ag ON ag.AreaAtividadeCHAGenericoID = x.AreaAtividadeCHAGenericoID "
        "JOIN GenericoCHA g ON g.GenericoCHAID = ag.GenericoCHAID "
        "WHERE ta.TituloPlanoCarreiraID = :P AND g.Tipo = :T ORDER BY g.Descricao COLLATE PTBR, x.TAAAACHAGenericoID");
    {
        SqlQuery q(&c, itensNivel);
        q.bind(QStringLiteral("P"), Plano).bind(QStringLiteral("T"), QStringLiteral("C"));
        q.open();
        for (const auto& r : q.rows()) {
            const auto it = especialistas.constFind(r[0].toLongLong());
            // If the map holds item 12 with two choices, item 12 goes to especialistas with both.
            // Item 15, absent from the map, goes to conhecimentos with an empty list. An item
            // therefore lands in only one of the two sections.
            if (it == especialistas.constEnd()) d.conhecimentos.push_back({r[1].toString(), {}});
            else d.especialistas.push_back({r[1].toString(), *it});
        }
    }
    {
        SqlQuery q(&c, itensNivel);
        q.bind(QStringLiteral("P"), Plano).bind(QStringLiteral("T"), QStringLiteral("H"));
        q.open();
        // Skills are not looked up in the map, so they stay in one plain list.
        for (const auto& r : q.rows()) d.habilidades << r[1].toString();
    }
    {
        SqlQuery q(
            &c, QStringLiteral(
                    "SELECT c.Titulo, i.Status FROM TituloPlanoCarreiraInstrucao i "
                    "JOIN Categoria c ON c.CategoriaID = i.CategoriaID "
                    "WHERE i.TituloPlanoCarreiraID = :P ORDER BY c.Titulo COLLATE PTBR, i.TituloPlanoCarreiraInstrucaoID"));
        q.bind(QStringLiteral("P"), Plano);
        q.open();
        for (const auto& r : q.rows()) d.instrucao << r[0].toString() + QStringLiteral(" - ") + r[1].toString();
    }
    d.experiencias = coluna(
        c,
        QStringLiteral("SELECT b.Experiencia FROM TituloPlanoCarreiraBE x "
                       "JOIN BaseExperiencia b ON b.BaseExperienciaID = x.BaseExperienciaID "
                       "WHERE x.TituloPlanoCarreiraID = :P ORDER BY b.Experiencia COLLATE PTBR, x.TituloPlanoCarreiraBEID"),
        "P", Plano);
    d.treinamentos = coluna(c,
                            QStringLiteral("SELECT t.Titulo FROM TituloPlanoCarreiraTreinamento x "
                                           "JOIN Treinamento t ON t.TreinamentoID = x.TreinamentoID "
                                           "WHERE x.TituloPlanoCarreiraID = :P "
                                           "ORDER BY t.Titulo COLLATE PTBR, x.TituloPlanoCarreiraTreinamentoID"),
                            "P", Plano);
    return d;
}

QString textoDepartamentos(const QStringList& departamentos) {
    // The leading blank keeps the text off the cell's border, and the list is joined without
    // blanks around the slash.
    return departamentos.isEmpty() ? QStringLiteral(" - ") : QStringLiteral(" ") + departamentos.join(QLatin1Char('/'));
}

// With no positions the result is a single blank, not the dash used for departments.
QString textoReportaSe(const QStringList& cargos) { return QStringLiteral(" ") + cargos.join(QStringLiteral(", ")); }

namespace {

const FontSpec kLinhaTitulo(QStringLiteral("Segoe UI"), 12, true);
const FontSpec kTituloDescricao(QStringLiteral("Arial"), 16, true);
const FontSpec kRotuloDescricao(QStringLiteral("Arial"), 12, true);
const FontSpec kValorDescricao(QStringLiteral("Arial"), 10);
const FontSpec kNegritoDescricao(QStringLiteral("Arial"), 10, true);
const FontSpec kEspecialistaDescricao(QStringLiteral("Arial"), 8);
const FontSpec kMemo(QStringLiteral("Tahoma"), 8);
// 593 pixels at 96 per inch are about 6.18 inches, or 15.69 cm. Together with kMemo this fixes
// where long texts break, so changing either one moves the line breaks of the printed sheet.
constexpr double kLarguraMemo = 593.0 / 96.0 * 2.54;   // the memo the texts were typed in, in cm
const QString kMarcador = QStringLiteral(" ●");

// The sheet's grid: tab sets of framed cells from 0.5 cm, rows of cells and
// rules closing the boxes.
class Folha {
public:
    // The grid leaves 0.5 cm free on both sides, hence W_ - 1, and U_ is a fifth of the rest: on a
    // page 21 cm wide, 4 cm. U_ is computed from W_, so W_ must stay declared before it.
    explicit Folha(ReportWriter& r) : r_(r), W_(r.pageWidth()), U_((W_ - 1) / 5) {}

    // Replaces the current cell layout with set n, which stays in force for the following rows
    // until the next call. The widths of a set add up to W_ - 1, so the outer borders line up from
    // box to box; set 1, for example, has 1.2 + 2.6 + 1.2 = 5 units. A number without a case
    // leaves no cells defined.
    void conjunto(int n) {
        r_.clearTabs();
        larguras_.clear();
        const double m = 0.05;
        switch (n) {
        case 1:
            tab(0.5, Align::Left, 1.2 * U_, m, BorderLeft);
            tab(-1, Align::Center, 2.6 * U_, m);
            tab(-1, Align::Center, 1.2 * U_, m, BorderRight);
            break;
        case 2:
            tab(0.5, Align::Left, 3.8 * U_, m, BorderLeft | BorderRight);
            tab(-1, Align::Left, 1.2 * U_, m, BorderLeft | BorderRight);
            break;
        case 3:
            tab(0.5, Align::Left, 3.8 * U_, m, BorderLeft | BorderRight);
            tab(-1, Align::Left, 0.6 * U_, m, BorderLeft | BorderRight);
            tab(-1, Align::Left, 0.6 * U_, m, BorderLeft | BorderRight);
            break;
        case 4:
            tab(0.5, Align::Left, W_ - 1, m, BorderLeft | BorderRight);
            break;
        case 5: {
            // Six equal cells that read as three boxes: the label has the left border and its
            // value the right one, with no line between them.
            const double c = (W_ - 1) / 6;
            tab(0.5, Align::Left, c, m, BorderLeft);
            tab(-1, Align::Center, c, m, BorderRight);
            tab(-1, Align::Left, c, m, BorderLeft);
            tab(-1, Align::Center, c, m, BorderRight);
            tab(-1, Align::Center, c, m, BorderLeft);
            tab(-1, Align::Center, c, m, BorderRight);
            break;
        }
        case 7:
            tab(0.5, Align::Left, 1.0, m, BorderLeft);
            tab(-1, Align::Left, W_ - 2, m, BorderRight);
            break;
        case 8: {
            const double c = (W_ - 1) / 3;
            tab(0.5, Align::Left, c, m, BorderLeft | BorderRight);
            tab(-1, Align::Center, c, m, BorderLeft | BorderRight);
            tab(-1, Align::Center, c, m, BorderLeft | BorderRight);
            break;
        }
        }
    }

    // A row whose texts wrap inside their cells: as many rows as the longest
    // takes, the cells' borders running down beside them.
    void linhaQuebrada(const QStringList& celulas, const FontSpec& fonte) {
        std::vector<QStringList> partes;
        int n = 1;
        for (int i = 0; i < celulas.size(); ++i) {
            // The 0.1 is the 0.05 margin on both sides of the cell. A text beyond the last cell of
            // the set is measured against the page width.
            const double largura = size_t(i) < larguras_.size() ? larguras_[size_t(i)] - 0.1 : W_;
            // A text that fits stays as it is; the wrapped lines of one that
            // starts with a blank keep it, off the cell's border.
            if (r_.textWidth(celulas[i], fonte) <= largura) {
                partes.push_back({celulas[i]});
            } else {
                const bool recuo = celulas[i].startsWith(QLatin1Char(' '));
                const double espaco = recuo ? r_.textWidth(QStringLiteral(" "), fonte) : 0;
                // The blank's own width is taken off before wrapping, because it is put in front
                // of the lines afterwards and they must still fit.
                QStringList p = r_.wrapText(celulas[i], largura - espaco, fonte);
                if (recuo)
                    for (QString& l : p) l.prepend(QLatin1Char(' '));
                partes.push_back(p);
            }
            n = std::max(n, int(partes.back().size()));
        }
        for (int k = 0; k < n; ++k) {
            QStringList linhaK;
            // value(k) gives an empty text past the end of a shorter list. With three lines in one
            // cell and one in the next, the second cell is printed empty in rows two and three,
            // which keeps its borders running.
            for (const QStringList& p : partes) linhaK << p.value(k);
            linha(linhaK, fonte);
        }
    }

    // One row: each cell with its own font (the row's height is the first's).
    void linha(std::initializer_list<std::pair<QString, FontSpec>> celulas) {
        // The first cell's font sets the row's position and height, so the list must hold at least
        // one cell.
        comeca(celulas.begin()->second);
        for (const auto& [texto, fonte] : celulas) {
            r_.setFont(fonte);
            r_.tab(texto);
        }
        // The loop leaves the last cell's font active; passing the first one again lets the row's
        // bottom be measured with the font it was started with.
        termina(celulas.begin()->second);
    }
    void linha(const QStringList& celulas, const FontSpec& fonte) {
        comeca(fonte);
        for (const QString& t : celulas) r_.tab(t);
        termina(fonte);
    }
    // A rule closing the boxes under the last row printed.
    void regra() { DesenhaLinhaRelatorio(r_, 1, 0.5, r_.sectionRight() - 0.5, fundo_); }
    // The same at the top of the current line (a new page's first box).
    void regraNoTopo() {
        // If the page changed since the last row, topo_ still refers to the old page and is
        // replaced by the top of the new section. On the same page it is the last row's bottom
        // plus any blank lines.
        if (pagina_ != r_.currentPage()) {
            topo_ = r_.sectionTop();
            pagina_ = r_.currentPage();
        }
        // regra() draws at fundo_, so moving fundo_ down to topo_ puts the rule where the next box
        // begins.
        fundo_ = topo_;
        regra();
    }
    double topo() const { return topo_; }
    void branco() {
        // Only topo_ moves; fundo_ stays at the last row. A box must therefore be closed with
        // regra() before the blank line, and the next one opened with regraNoTopo() after it.
        r_.setFont(kValorDescricao);
        topo_ += r_.lineHeight();
    }
    // Fewer than five lines left: the box is closed here and goes on on a new page.
    void quebraSePreciso() {
        if (r_.linesLeft() >= 5) return;
        // The order matters: the rule closes the box on the old page, and only after newPage()
        // does regraNoTopo() notice the change of page and start from the top.
        regra();
        r_.newPage();
        regraNoTopo();
    }
    // A bulleted item and the wrapped lines that follow it.
    void item(const QString& texto, bool continuaSemMarcador) {
        // The text is broken at the memo's width, not the cell's. With continuaSemMarcador false,
        // later lines stay in the two-cell layout with an empty bullet cell and so hang under the
        // text; with true they use the full-width cell. Either way the layout is changed, so a
        // caller must choose its own set again before printing other rows.
        const QStringList linhas = quebraDescricaoCargo(texto);
        for (int i = 0; i < linhas.size(); ++i) {
            if (i == 0 || !continuaSemMarcador) {
                conjunto(7);
                linha({i == 0 ? kMarcador : QString(), QStringLiteral(" ") + linhas[i]}, kValorDescricao);
            } else {
                conjunto(4);
                linha({QStringLiteral(" ") + linhas[i]}, kValorDescricao);
            }
        }
    }

    ReportWriter& r() { return r_; }
    double W() const { return W_; }

private:
    // Rows sit right under each other whatever their fonts: a row's top is
    // the previous row's bottom (plus blank lines), on the same page.
    void comeca(const FontSpec& fonte) {
        r_.setFont(fonte);
        // Sets the baseline so that the row's top touches topo_. After a change of page topo_ is
        // out of date, and the position the writer is at is kept.
        if (pagina_ == r_.currentPage()) r_.setYPos(topo_ + r_.metrics(fonte).ascent);
        // The small tolerance stops rounding in the added heights from pushing a row that just
        // fits onto a new page.
        if (r_.lineBottom() > r_.sectionBottom() + 1e-9) r_.newPage();
        r_.restartTabs();
    }
    void termina(const FontSpec& fonte) {
        r_.setFont(fonte);
        // The bottom has to be recorded before newLine() moves the writer on. Both marks get the
        // same value, so a rule drawn now and the next row start at the same height.
        fundo_ = topo_ = r_.lineBottom();
        pagina_ = r_.currentPage();
        r_.newLine();
    }

    void tab(double x, Align a, double largura, double margem, int bordas = NoBorder) {
        r_.setTab(x, a, largura, margem, bordas);
        // The width is kept in step with the tab, so that index i in larguras_ is the cell of text
        // i in linhaQuebrada.
        larguras_.push_back(largura);
    }

    ReportWriter& r_;
    double W_, U_;
    std::vector<double> larguras_;   // of the current set of cells
    double fundo_ = 0, topo_ = 0;
    int pagina_ = 0;
};

// Prints a heading and its bulleted items, or `vazio` as the only item when there are none, and
// closes the box. It draws no rule above the heading: the closing rule of the section before
// serves as its top.
void secao(Folha& f, const QString& titulo, const QStringList& itens, const QString& vazio) {
    f.conjunto(4);
    f.linha({titulo}, kRotuloDescricao);
    if (itens.isEmpty()) {
        f.item(vazio, false);
    }
    for (const QString& it : itens) {
        f.item(it, false);
        // Space is checked after real items only, not after the `vazio` text or before the
        // heading.
        f.quebraSePreciso();
    }
    f.regra();
}

} // namespace

QStringList quebraDescricaoCargo(const QString& texto) {
    // Created on the first call and reused after that. Being separate from the writer that draws,
    // it can measure without changing the sheet's font or position.
    static ReportWriter medidor;   // only measures
    return medidor.wrapText(texto, kLarguraMemo, kMemo);
}

Document relatorioDescricaoCargo(const DescricaoCargo& d, const QImage& logo, const QDate& emissao) {
    PageSetup setup;
    // The side margins are zero because Folha keeps its own 0.5 cm on both sides.
    setup.marginLeft = 0;
    setup.marginRight = 0;
    ReportWriter w(setup);
    w.setTitle(QStringLiteral("Descrição de Cargo"));
    w.generate([&](ReportWriter& r) {
        Folha f(r);
        r.setFont(kLinhaTitulo);
        f.regraNoTopo();
        if (!logo.isNull()) {
            const FontMetrics m = r.metrics(kLinhaTitulo);
            // The logo's area starts 0.3 cm inside the box. On a page 21 cm wide it ends at (21 -
            // 1.3) / 5 = 3.94 cm, within the first title cell, which ends at 5.3. It must be
            // placed before the title rows are printed, since topo() moves down with each of them.
            r.picture(QRectF(QPointF(0.8, f.topo() + 0.5), QPointF((f.W() - 1.3) / 5, f.topo() + m.ascent + m.descent + 1.0)),
                      logo, true);
        }
        f.conjunto(1);
        // The empty rows around the title give the box its height and leave room for the logo.
        f.linha({QString(), QString(), QString()}, kLinhaTitulo);
        f.linha({QString(), QString(), QString()}, kLinhaTitulo);
        f.linha({QString(), QStringLiteral("DESCRIÇÃO DE CARGO"), QString()}, kTituloDescricao);
        f.linha({QString(), QString(), QString()}, kLinhaTitulo);
        f.regra();

        f.conjunto(2);
        f.linha({QStringLiteral(" Cargo:"), QStringLiteral(" Depto./Setor:")}, kRotuloDescricao);
        f.linhaQuebrada({QStringLiteral(" ") + d.Cargo, textoDepartamentos(d.departamentos)}, kValorDescricao);
        f.regra();
        f.conjunto(3);
        f.linha({QStringLiteral(" Reporta-se:"), QStringLiteral(" Cód."), QStringLiteral(" C.B.O.")}, kRotuloDescricao);
        f.linhaQuebrada({textoReportaSe(d.reportaSe), QString(), QStringLiteral(" ") + d.Codigo}, kValorDescricao);
        f.regra();
        f.branco();

        f.regraNoTopo();
        f.conjunto(4);
        f.linha({QStringLiteral(" Objetivo do Cargo:")}, kRotuloDescricao);
        for (const QString& l : quebraDescricaoCargo(d.Funcao + QStringLiteral(" - ") + d.Objetivo)) {
            f.linha({QStringLiteral(" ") + l}, kValorDescricao);
            // A rule under each line, not just the last, gives the objective the look of ruled
            // paper.
            f.regra();
        }
        f.branco();

        f.regraNoTopo();
        f.conjunto(4);
        f.linha({QStringLiteral(" Principais Atividades:")}, kRotuloDescricao);
        for (const QString& a : d.responsabilidades) {
            f.item(a, true);
            f.quebraSePreciso();
        }
        // The last activity may have left the bullet layout active. The full-width cell is chosen
        // again so that the four empty rows close the box without a bullet column.
        f.conjunto(4);
        for (int i = 0; i < 4; ++i) f.linha({QString()}, kValorDescricao);
        f.regra();
        f.branco();

        f.regraNoTopo();
        QStringList conhecimentos;
        for (const ConhecimentoCargo& k : d.conhecimentos) conhecimentos << k.descricao;
        secao(f, QStringLiteral(" 1  -  Grau de Instrução"), d.instrucao, QStringLiteral("Nenhuma."));
        secao(f, QStringLiteral(" 2  -  Conhecimentos"), conhecimentos, QStringLiteral("Nenhuma."));

        // Written out instead of using secao() because each item is followed by its own list of
        // specialist choices in a smaller font.
        f.conjunto(4);
        f.linha({QStringLiteral(" 3  -  Conhecimentos Especialistas")}, kRotuloDescricao);
        if (d.especialistas.empty()) f.item(QStringLiteral("Nenhum."), false);
        for (const ConhecimentoCargo& k : d.especialistas) {
            f.item(k.descricao, false);
            f.quebraSePreciso();
            QString itens;
            // The separator also follows the last choice, so two choices A and B give "A  -  B  -
            // ".
            for (const QString& e : k.especialistas) itens += e + QStringLiteral("  -  ");
            // Lines as wide as the cell less the indent, so none runs past it.
            const double recuo23 = r.textWidth(QString(7 + 16, QLatin1Char(' ')), kEspecialistaDescricao);
            // Measured with the sheet's own writer, as these lines fill the cell instead of
            // following the memo. W() - 2 is the text cell of set 7 and 0.1 its two margins. All
            // lines are wrapped for the deeper indent of 23 blanks, although those after the first
            // are indented by only 7.
            const QStringList linhas = r.wrapText(itens, f.W() - 2 - 0.1 - recuo23, kEspecialistaDescricao);
            for (int i = 0; i < linhas.size(); ++i) {
                f.conjunto(7);
                const QString recuo = QString(i == 0 ? 7 + 16 : 7, QLatin1Char(' '));
                f.linha({QString(), recuo + linhas[i]}, kEspecialistaDescricao);
                f.quebraSePreciso();
            }
        }
        f.regra();

        secao(f, QStringLiteral(" 4  -  Habilidades"), d.habilidades, QStringLiteral("Nenhuma"));
        secao(f, QStringLiteral(" 5  -  Experiências de trabalho"), d.experiencias, QStringLiteral("Nenhuma"));
        // If work experience is empty, secao() has made no space check, so it is made here before
        // the last heading.
        f.quebraSePreciso();
        secao(f, QStringLiteral(" 6  -  Treinamento Pertinente"), d.treinamentos, QStringLiteral("Nenhum"));

        f.conjunto(5);
        f.linha({QString(), QString(), QString(), QString(), QString(), QString()}, kValorDescricao);
        // This form of linha takes a font for each cell: labels plain, values bold. Both are 10
        // points. An invalid revision date prints as " - " and an empty revision as "00".
        f.linha({{QStringLiteral(" Data da Emissão"), kValorDescricao},
                 {fmt::date(emissao), kNegritoDescricao},
                 {QStringLiteral(" Data da Revisão"), kValorDescricao},
                 {d.DataUltimaRevisao.isValid() ? fmt::date(d.DataUltimaRevisao) : QStringLiteral(" - "), kNegritoDescricao},
                 {QStringLiteral("Revisão"), kValorDescricao},
                 {d.Revisao.isEmpty() ? QStringLiteral("00") : d.Revisao, kNegritoDescricao}});
        f.regra();
        f.branco();

        f.regraNoTopo();
        f.conjunto(8);
        f.linha({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}, kValorDescricao);
        const QString assinatura = QStringLiteral(" _________________________ ");
        f.linha({QStringLiteral(" "), assinatura, assinatura}, kValorDescricao);
        f.linha({QStringLiteral(" Aprovação"), QStringLiteral("Direção"), QStringLiteral("RH")}, kValorDescricao);
        f.regra();
    });
    return w.takeDocument();
}

std::vector<NivelFuncao> niveisDaFuncao(SqlConnection& c, int EmpresaID, int AreaAtividadeID) {
    // Two columns are called Titulo, so the rows are read by position: the position's title first,
    // then the level's. A NULL in Ocultar counts as not hidden, and the key settles the order of
    // levels with equal Ordem.
    SqlQuery q(&c, QStringLiteral("SELECT p.TituloPlanoCarreiraID, t.Titulo, p.Titulo, a.Area FROM TituloAreaAtividade ta "
                                  "JOIN TituloPlanoCarreira p ON p.TituloPlanoCarreiraID = ta.TituloPlanoCarreiraID "
                                  "JOIN Titulo t ON t.TituloID = p.TituloID "
                                  "JOIN AreaAtividade a ON a.AreaAtividadeID = ta.AreaAtividadeID "
                                  "WHERE ta.AreaAtividadeID = :F AND t.EmpresaID = :E "
                                  "AND (t.Ocultar IS NULL OR t.Ocultar = FALSE) "
                                  "ORDER BY p.Ordem, p.TituloPlanoCarreiraID"));
    q.bind(QStringLiteral("F"), AreaAtividadeID).bind(QStringLiteral("E"), EmpresaID);
    q.open();
    std::vector<NivelFuncao> out;
    out.reserve(q.rows().size());
    // The values fill NivelFuncao in the order its fields are declared, so reordering the fields
    // or the selected columns requires changing the other as well.
    for (const auto& r : q.rows()) out.push_back({r[0].toInt(), r[1].toString(), r[2].toString(), r[3].toString()});
    return out;
}

// Looks at neither the company nor hidden positions, so it can be true while niveisDaFuncao
// returns an empty list for the same function.
bool funcaoTemCargo(SqlConnection& c, int AreaAtividadeID) {
    SqlQuery q(&c, QStringLiteral("SELECT COUNT(*) FROM TituloAreaAtividade WHERE AreaAtividadeID = :F"));
    q.bind(QStringLiteral("F"), AreaAtividadeID);
    q.open();
    return !q.rows().empty() && q.rows().front()[0].toLongLong() > 0;
}

// The session's connection is dereferenced without a test, here and in the two overloads below, so
// it must be set before the call.
std::vector<NivelFuncao> niveisDaFuncao(const Sessao& sessao, int EmpresaID, int AreaAtividadeID) {
    return niveisDaFuncao(*sessao.conexao, EmpresaID, AreaAtividadeID);
}

bool funcaoTemCargo(const Sessao& sessao, int AreaAtividadeID) {
    return funcaoTemCargo(*sessao.conexao, AreaAtividadeID);
}

DescricaoCargo leDescricaoCargo(const Sessao& sessao, int EmpresaID, int Plano) {
    return leDescricaoCargo(*sessao.conexao, EmpresaID, Plano);
}

} // namespace talvane::profiles
