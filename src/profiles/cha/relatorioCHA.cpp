/*
 * Reads competence data into plain structures and lays them out as printable documents, two steps
 * that meet only in those structures: the layout functions run no query. The order of the printed
 * lines is therefore the ORDER BY of the queries. Each layout function creates a ReportWriter with
 * the same page setup, installs the header and footer callbacks, draws inside generate and hands
 * over the result with takeDocument. The drawing helpers move the print position downwards and
 * leave the normal text font set, which the code after them relies on.
 */
#include "profiles/cha/relatorioCHA.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/reportwriter.h"
#include "core/ui/Utils.h"

#include <QHash>

namespace talvane::profiles {

using namespace talvane::data;
using namespace talvane::report;

namespace {

// Returns the first column of the rows, in query order; no rows give an empty list. The keys of
// `params` must be the parameter names used in the SQL.
QStringList textos(SqlConnection& c, const QString& sql, const QVariantMap& params) {
    SqlQuery q(&c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    QStringList r;
    for (const auto& l : q.rows()) r << l[0].toString();
    return r;
}

// Knowledge items (id, text) and the specialist items (item id, text) under
// them, joined in order.
std::vector<ItemComEspecialistas> comEspecialistas(SqlConnection& c, const QString& sqlItens, const QString& sqlEspecialistas,
                                                   const QVariantMap& params) {
    std::vector<ItemComEspecialistas> out;
    // Item id to index in `out`. An index stays valid while the vector grows, where a pointer to
    // an element would not.
    QHash<qint64, size_t> pos;
    SqlQuery q(&c, sqlItens);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.open();
    for (const auto& l : q.rows()) {
        // Taken before the push_back, so out.size() is the index the new item is about to get: 0
        // for the first one.
        pos.insert(l[0].toLongLong(), out.size());
        out.push_back({l[1].toString(), {}});
    }
    // Without items there is nothing to attach specialists to, so the second query is skipped.
    if (out.empty()) return out;
    SqlQuery e(&c, sqlEspecialistas);
    for (auto it = params.begin(); it != params.end(); ++it) e.bind(it.key(), it.value());
    e.open();
    for (const auto& l : e.rows()) {
        // A specialist whose item is not in the first result is dropped. This happens in
        // dadosColetaCH, where the specialist query covers the whole group but the item query
        // takes only Tipo 'C'.
        const auto it = pos.constFind(l[0].toLongLong());
        // Rows of different items may be mixed, yet each list keeps the query's order: with items
        // 3 and 7, the rows (7, A), (3, B), (7, C) give B to item 3 and A, C to item 7.
        if (it != pos.constEnd()) out[*it].especialistas << l[1].toString();
    }
    return out;
}

PageSetup paginaSheets() {
    PageSetup s;
    s.marginLeft = 1.0;
    s.marginRight = 1.0;
    s.marginTop = 1.0;
    // Tied to the footer's own constant, so a change of the footer margin also moves the end of
    // the body.
    s.marginBottom = RodapeProjetoMargem + 0.3;
    return s;
}

const FontSpec kTextoCHA(QStringLiteral("Arial"), 10);
const FontSpec kSecaoCHA(QStringLiteral("Arial"), 12, true);
const QColor kCinzaCHA(233, 233, 233);

void rodape(ReportWriter& r) { ImprimeRodapeProjeto(r, QStringLiteral("Desenvolvido por: MORVWare")); }

// A section heading on a grey bar; kept with at least one line under it.
void secao(ReportWriter& r, const QString& titulo) {
    r.setFont(kSecaoCHA);
    // Asked for before drawing, so that the bar, the title and the start of the content are not
    // split. Of the 2.5 line heights, one is the heading and the rest is for what follows.
    r.keepSpace(r.lineHeight() * 2.5);
    // Drawn before the title, which would otherwise be covered. The bar reaches 0.05 beyond the
    // line on both sides: a line of height 0.5 at 4.0 gets a bar from 3.95 to 4.55.
    r.fillRect(QRectF(r.sectionLeft(), r.lineTop() - 0.05, r.sectionRight() - r.sectionLeft(), r.lineHeight() + 0.1), kCinzaCHA);
    r.printLeft(titulo, r.sectionLeft() + 0.2);
    r.newLine();
    r.setFont(kTextoCHA);
}

// One line of text (wrapped) at `x`, after an empty tick box or a mark
// ("•", "–") when given.
void linha(ReportWriter& r, const QString& texto, double x, bool caixa, bool italico = false,
           const QString& marca = QString()) {
    r.setFont(italico ? kTextoCHA.withItalic(true) : kTextoCHA);
    // The indent clears the 0.35 wide box, leaving 0.25 before the text. It is also taken off the
    // wrapping width, so the text still ends at the right edge of the section.
    const double recuo = caixa || !marca.isEmpty() ? 0.6 : 0;
    const QStringList partes = r.wrapText(texto, r.sectionRight() - x - recuo);
    // Room for the whole wrapped item, so the box or mark stays with all its lines. It must come
    // before lineTop is read for the box, since the position can change here.
    r.keepSpace(r.lineHeight() * partes.size());
    if (caixa) r.rectangle(QRectF(x, r.lineTop() + 0.05, 0.35, 0.35), 0.02);
    if (!marca.isEmpty()) r.printLeft(marca, x);
    for (int i = 0; i < partes.size(); ++i) {
        // Moves down only between the parts; the newLine after the loop ends the last one.
        if (i > 0) r.newLine();
        r.printLeft(partes[i], x + recuo);
    }
    r.newLine();
    if (caixa) r.setYPos(r.yPos() + 0.15);   // room between the boxes
    // Undoes the italic font for whoever prints next.
    r.setFont(kTextoCHA);
}

} // namespace

// ---- "Coleta de C.H." ----------------------------------------------------------------------

DadosColetaCH dadosColetaCH(SqlConnection& c, int GrupoCHAID) {
    DadosColetaCH d;
    const QVariantMap p{{QStringLiteral("G"), GrupoCHAID}};
    // Both queries get the same parameter :G. The specialist query does not test Tipo;
    // comEspecialistas discards the rows that belong to skills.
    d.conhecimentos = comEspecialistas(
        c,
        QStringLiteral("SELECT GenericoCHAID, Descricao FROM GenericoCHA WHERE GrupoCHAID = :G AND Tipo = 'C' "
                       "ORDER BY Descricao COLLATE PTBR, GenericoCHAID"),
        QStringLiteral("SELECT e.GenericoCHAID, e.Descricao FROM EspecialistaCHA e "
                       "JOIN GenericoCHA g ON g.GenericoCHAID = e.GenericoCHAID "
                       "WHERE g.GrupoCHAID = :G ORDER BY e.Descricao COLLATE PTBR, e.EspecialistaCHAID"),
        p);
    // Skills are read as plain texts, because the sheet prints no specialist items under them.
    d.habilidades = textos(c,
                           QStringLiteral("SELECT Descricao FROM GenericoCHA WHERE GrupoCHAID = :G AND Tipo = 'H' "
                                          "ORDER BY Descricao COLLATE PTBR, GenericoCHAID"),
                           p);
    return d;
}

Document relatorioColetaCH(const DadosColetaCH& d, const QImage& logo) {
    ReportWriter w(paginaSheets());
    // The callback holds its own QImage; the class shares its data implicitly, so no pixels are
    // copied.
    w.onPageHeader = [logo](ReportWriter& r) { ImprimeCabecalhoFolha(r, logo, QStringLiteral("Coleta de C.H.")); };
    w.onPageFooter = rodape;
    w.generate([&](ReportWriter& r) {
        r.setFont(kTextoCHA);
        r.printLeft(QStringLiteral("Nome: _______________________________________________   Data: __/__/____"),
                    r.sectionLeft() + 0.2);
        r.newLine(2);
        r.printLeft(QStringLiteral("Função:________________________________________________________________"),
                    r.sectionLeft() + 0.2);
        r.newLine(2);
        secao(r, QStringLiteral("Conhecimento"));
        for (const ItemComEspecialistas& i : d.conhecimentos) {
            linha(r, i.Descricao, r.sectionLeft() + 0.3, true);
            // An item's text starts at 0.3 + 0.6 = 0.9, so a box at 1.3 stands visibly inside it.
            for (const QString& e : i.especialistas) linha(r, e, r.sectionLeft() + 1.3, true, true);
        }
        r.newLine();
        secao(r, QStringLiteral("Habilidade"));
        for (const QString& h : d.habilidades) linha(r, h, r.sectionLeft() + 0.3, true);
    });
    return w.takeDocument();
}

// ---- "Preenchimento de C.H.R" --------------------------------------------------------------

Document relatorioPreenchimentoCHR(const QImage& logo) {
    ReportWriter w(paginaSheets());
    w.onPageHeader = [logo](ReportWriter& r) { ImprimeCabecalhoFolha(r, logo, QStringLiteral("Preenchimento de C.H.R")); };
    w.onPageFooter = rodape;
    // A labelled box from the print position down to `base`.
    auto caixa = [](ReportWriter& r, const QString& rotulo, double base) {
        // Read before the label is printed, as it is the reference for the frame's upper edge.
        const double topo = r.lineTop();
        r.setFont(kTextoCHA.withBold(true));
        r.printLeft(rotulo, r.sectionLeft() + 0.2);
        r.setFont(kTextoCHA);
        // The frame starts 0.1 above the line and is 0.1 taller to make up for it, so it ends
        // exactly at `base`: from 10 to 18 it starts at 9.9 with height 8.1.
        r.rectangle(QRectF(r.sectionLeft(), topo - 0.1, r.sectionRight() - r.sectionLeft(), base - topo + 0.1), 0.02);
        // For a box that ends 0.2 above the section's bottom this position lies beyond the bottom,
        // so a new page has to come before more printing.
        r.setYPos(base + 0.8);
    };
    w.generate([&](ReportWriter& r) {
        const double x = r.sectionLeft() + 0.2;
        r.setFont(kTextoCHA);
        r.printWrapped(QStringLiteral("Preencha os campos abaixo de acordo com o Conhecimento, Habilidade e a "
                                      "Responsabilidade do colaborador"),
                       x, r.sectionRight() - x);
        r.newLine(2);
        r.printLeft(QStringLiteral("Data: __/__/____"), x);
        r.newLine(2);
        r.printLeft(QStringLiteral("Nome Colaborador:________________________________________________"), x);
        r.newLine(2);
        r.printLeft(QStringLiteral("Cargo:___________________________"), x);
        r.newLine(2);
        r.printLeft(QStringLiteral("Funções:_______________________________________________________________________"), x);
        r.newLine(2);
        for (int i = 0; i < 2; ++i) {
            r.printLeft(QStringLiteral("_______________________________________________________________________________"), x);
            r.newLine(2);
        }
        // Halves what is left of the page after the lines above. With the position at 9 and the
        // bottom at 27 the middle is 18: the first box ends at 17.6 and printing resumes at 18.4,
        // the same 0.4 on both sides.
        const double meio = r.yPos() + (r.sectionBottom() - r.yPos()) / 2;
        caixa(r, QStringLiteral("Conhecimentos:"), meio - 0.4);
        caixa(r, QStringLiteral("Habilidades:"), r.sectionBottom() - 0.2);
        r.newPage();
        // Calculated again, because the new page has no lines to fill in above the boxes and so
        // gives them more height.
        const double meio2 = r.yPos() + (r.sectionBottom() - r.yPos()) / 2;
        caixa(r, QStringLiteral("Responsabilidades:"), meio2 - 0.4);
        caixa(r, QStringLiteral("Outras informações:"), r.sectionBottom() - 0.2);
    });
    return w.takeDocument();
}

// ---- the sheets of one function ------------------------------------------------------------

DadosFuncaoCHA dadosFuncaoCHA(SqlConnection& c, int AreaAtividadeID) {
    DadosFuncaoCHA d;
    const QVariantMap p{{QStringLiteral("A"), AreaAtividadeID}};
    // The LEFT JOIN keeps a function that has no family; an inner join would make it look as if it
    // did not exist.
    SqlQuery f(&c, QStringLiteral("SELECT a.Area, a.Objetivo, f.Familia FROM AreaAtividade a "
                                  "LEFT JOIN Familia f ON f.FamiliaID = a.FamiliaID WHERE a.AreaAtividadeID = :A"));
    f.bind(QStringLiteral("A"), AreaAtividadeID);
    f.open();
    // Must stay ahead of the reads of row 0 below, and stops before the other queries are run.
    if (f.rows().empty()) throw DatabaseError(QStringLiteral("Função não encontrada."));
    d.Area = f.rows()[0][0].toString();
    d.Objetivo = f.rows()[0][1].toString();
    d.Familia = f.rows()[0][2].toString();
    // The id that joins the two queries is that of the link row, not of the catalogue item. This
    // limits the specialists to those chosen for this function, where the catalogue may hold more
    // under the same item.
    d.conhecimentos = comEspecialistas(
        c,
        QStringLiteral(
            "SELECT l.AreaAtividadeCHAGenericoID, g.Descricao FROM AreaAtividadeCHAGenerico l "
            "JOIN GenericoCHA g ON g.GenericoCHAID = l.GenericoCHAID "
            "WHERE l.AreaAtividadeID = :A AND g.Tipo = 'C' ORDER BY g.Descricao COLLATE PTBR, l.AreaAtividadeCHAGenericoID"),
        QStringLiteral("SELECT s.AreaAtividadeCHAGenericoID, e.Descricao FROM AreaAtividadeCHAEspecialista s "
                       "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID "
                       "JOIN EspecialistaCHA e ON e.EspecialistaCHAID = s.EspecialistaCHAID "
                       "WHERE l.AreaAtividadeID = :A ORDER BY e.Descricao COLLATE PTBR, s.AreaAtividadeCHAEspecialistaID"),
        p);
    d.habilidades = textos(c,
                           QStringLiteral("SELECT g.Descricao FROM AreaAtividadeCHAGenerico l "
                                          "JOIN GenericoCHA g ON g.GenericoCHAID = l.GenericoCHAID "
                                          "WHERE l.AreaAtividadeID = :A AND g.Tipo = 'H' "
                                          "ORDER BY g.Descricao COLLATE PTBR, l.AreaAtividadeCHAGenericoID"),
                           p);
    // Table and column names cannot be bound as parameters, so they are put into the SQL text and
    // must be fixed names from the code, as in the calls below. `extra` needs its leading space: "
    // AND Tipo = 'E'" gives "WHERE AreaAtividadeID = :A AND Tipo = 'E' ORDER BY". The placeholders
    // are filled by number, so %4 may stand before %3.
    auto lista = [&](const char* coluna, const char* tabela, const char* chave, const char* extra) {
        return textos(c,
                      QStringLiteral("SELECT %1 FROM %2 WHERE AreaAtividadeID = :A%4 ORDER BY %1 COLLATE PTBR, %3")
                          .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela), QString::fromLatin1(chave),
                               QString::fromLatin1(extra)),
                      p);
    };
    d.atividades = lista("Atividade", "Atividade", "AtividadeID", "");
    d.resultados = lista("ResultadoEsperado", "AreaAtividadeResultadoE", "AreaAtividadeResultadoID", "");
    d.recursos = lista("RecursoNecessario", "AreaAtividadeRecurso", "AreaAtividadeRecursoID", "");
    d.desafios = lista("PrincipaisDesafios", "AreaAtividadeDesafios", "AreaAtividadeDesafiosID", "");
    // Both contact lists come from one table, split by Tipo; a row with another Tipo appears in
    // neither.
    d.contatosExternos = lista("ContatoExigido", "AreaAtividadeContato", "AreaAtividadeContatoID", " AND Tipo = 'E'");
    d.contatosInternos = lista("ContatoExigido", "AreaAtividadeContato", "AreaAtividadeContatoID", " AND Tipo = 'I'");
    return d;
}

namespace {

// "Função:" and "Objetivo:" under the header (the family is not printed).
void identificacao(ReportWriter& r, const DadosFuncaoCHA& d) {
    const double x = r.sectionLeft() + 0.2;
    // Both values start in the same column, 2.2 to the right of the captions, and wrap within it.
    const double valor = x + 2.2;
    r.setFont(kTextoCHA.withBold(true));
    r.printLeft(QStringLiteral("Função:"), x);
    r.setFont(kTextoCHA);
    r.printWrapped(d.Area, valor, r.sectionRight() - valor);
    r.newLine();
    r.setFont(kTextoCHA.withBold(true));
    r.printLeft(QStringLiteral("Objetivo:"), x);
    r.setFont(kTextoCHA);
    r.printWrapped(d.Objetivo, valor, r.sectionRight() - valor);
    r.newLine(2);
}

// An empty list still prints its heading and the blank line, so the sheet keeps the same sections
// for every function.
void secaoLista(ReportWriter& r, const QString& titulo, const QStringList& itens) {
    secao(r, titulo);
    for (const QString& i : itens) linha(r, i, r.sectionLeft() + 0.3, false, false, QStringLiteral("•"));
    r.newLine();
}

} // namespace

Document relatorioFuncaoCHA(const DadosFuncaoCHA& d, const QImage& logo) {
    ReportWriter w(paginaSheets());
    w.onPageHeader = [logo](ReportWriter& r) { ImprimeCabecalhoFolha(r, logo, QStringLiteral("Relatório de Função")); };
    w.onPageFooter = rodape;
    w.generate([&](ReportWriter& r) {
        identificacao(r, d);
        secao(r, QStringLiteral("Conhecimento"));
        // Written out instead of using secaoLista because of the second level, which is set in
        // italics with a dash.
        for (const ItemComEspecialistas& i : d.conhecimentos) {
            linha(r, i.Descricao, r.sectionLeft() + 0.3, false, false, QStringLiteral("•"));
            for (const QString& e : i.especialistas) linha(r, e, r.sectionLeft() + 1.3, false, true, QStringLiteral("–"));
        }
        r.newLine();
        secaoLista(r, QStringLiteral("Habilidade"), d.habilidades);
        secaoLista(r, QStringLiteral("Responsabilidade"), d.atividades);
        secaoLista(r, QStringLiteral("Resultado Esperado"), d.resultados);
        secaoLista(r, QStringLiteral("Recurso Necessário"), d.recursos);
        secaoLista(r, QStringLiteral("Principais Desafios"), d.desafios);
        secaoLista(r, QStringLiteral("Contato Exigido Externo"), d.contatosExternos);
        secaoLista(r, QStringLiteral("Contato Exigido Interno"), d.contatosInternos);
    });
    return w.takeDocument();
}

// Uses only Area, Objetivo and atividades of the data; the other lists may be empty without
// effect.
Document relatorioFuncaoResp(const DadosFuncaoCHA& d, const QImage& logo) {
    ReportWriter w(paginaSheets());
    w.onPageHeader = [logo](ReportWriter& r) { ImprimeCabecalhoFolha(r, logo, QStringLiteral("Relatório de Função")); };
    w.onPageFooter = rodape;
    w.generate([&](ReportWriter& r) {
        identificacao(r, d);
        secaoLista(r, QStringLiteral("Responsabilidade"), d.atividades);
        // "Responsabilidades Adicionais": ruled lines to write on.
        secao(r, QStringLiteral("Responsabilidades Adicionais"));
        r.keepSpace(8 * 0.9);
        // Read after keepSpace, which may have changed the position. The lines, the frame and the
        // final position are all measured from it.
        const double topo = r.lineTop();
        for (int i = 1; i <= 8; ++i)
            r.line(r.sectionLeft() + 0.3, topo + i * 0.9, r.sectionRight() - 0.3, topo + i * 0.9, 0.01, Qt::darkGray);
        // Eight lines at 0.9 put the last one at 7.2 below `topo`; the frame is 7.6 high and so
        // leaves 0.4 under it.
        r.rectangle(QRectF(r.sectionLeft(), topo, r.sectionRight() - r.sectionLeft(), 8 * 0.9 + 0.4), 0.02);
        r.setYPos(topo + 8 * 0.9 + 1.0);
    });
    return w.takeDocument();
}

// The session's connection must be set, as it is dereferenced directly; the same goes for the
// function variant below.
DadosColetaCH dadosColetaCH(const Sessao& sessao, int GrupoCHAID) {
    return dadosColetaCH(*sessao.conexao, GrupoCHAID);
}

DadosFuncaoCHA dadosFuncaoCHA(const Sessao& sessao, int AreaAtividadeID) {
    return dadosFuncaoCHA(*sessao.conexao, AreaAtividadeID);
}

} // namespace talvane::profiles
