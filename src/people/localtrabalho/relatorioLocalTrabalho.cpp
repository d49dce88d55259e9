/*
 * Builds two printed lists: the work locations of one employee, and the active employees of one
 * work location. Both take the same path: a lookup query that throws when it finds no record, a
 * list query copied into memory, a title band whose height follows its wrapped text, a shared list
 * band, and then generation. The list band holds a pointer to the rows in memory, so those must
 * stay alive until generate() has run. The Sessao overloads at the end only supply the connection
 * and the company.
 */
#include "people/localtrabalho/relatorioLocalTrabalho.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/report/reportwriter.h"
#include "people/consultasRelatorios.h"
#include "people/empresa/ufrmEmpresaRelatorio.h"

#include <algorithm>

namespace talvane::people {

using namespace talvane::report;
using talvane::data::SqlQuery;

namespace {

// These fonts serve both for drawing and for measuring wrapped text. Measure with the same one
// that draws, or the computed heights will not fit the text.
const FontSpec kRotuloLocal(QStringLiteral("Arial"), 10, true);
const FontSpec kTextoLocal(QStringLiteral("Arial"), 10);
const FontSpec kTituloLocal(QStringLiteral("Arial"), 12, true);

// Copies the open query into memory, so the number of rows is known before the layout starts; the
// title, the empty-list line and the total depend on it. An empty result still sets the field
// names and leaves zero rows.
void carregaLinhas(SqlQuery& q, MemoryRowSource& destino) {
    QStringList nomes;
    for (const auto& col : q.columns()) nomes << col.name;
    destino.setFields(nomes);
    for (q.first(); !q.eof(); q.next()) {
        QVariantList linha;
        // Values are read by position, in the order in which the names were collected, so each
        // value lands under its own field.
        for (int i = 0; i < int(nomes.size()); ++i) linha << q.value(i);
        destino.addRow(linha);
    }
}

// Column heads, detail and an empty-list line of the history lists.
struct Coluna {
    // Must equal a column name of the query behind the rows, because the detail band looks the
    // value up by it.
    QString campo;
    QString titulo;
    double x;
    double largura;
    // True lets a long value wrap and make the row taller.
    bool quebra;
};

// Rows must be loaded before this call, since the count is taken here. The band is returned by
// reference so the caller can add to its footer.
ListBand& lista(BandedReport& r, MemoryRowSource& linhas, const QList<Coluna>& colunas, const QString& vazio) {
    ListBand& l = r.addList(&linhas);
    // Without this an empty list would print no band, and the footer with the empty-list text
    // would be lost with it.
    l.printWhenEmpty = true;
    l.header.height = 0.7;
    l.header.repeatOnNewPage = true;
    // The shading runs from 1.2 to 19.8 (1.2 + 18.6), the same ends as the rule under each row.
    l.header.rectangle(QRectF(1.2, 0, 18.6, 0.6), 0, Qt::black, QColor(225, 225, 225));
    Band& det = l.detail();
    det.height = 0.55;
    for (const Coluna& c : colunas) {
        l.header.text(c.x, 0.1, c.titulo, kRotuloLocal);
        Element& e = det.field(c.x, 0.05, c.campo, kTextoLocal, Align::Left, c.largura);
        e.wrap = c.quebra;
    }
    // The row's rule follows its last line (a wrapped value grows the row).
    det.onDraw = [](BandContext& ctx) { ctx.writer.hLine(1.2, 19.8, ctx.top + ctx.height, 0.005, QColor(190, 190, 190)); };
    l.footer.height = 0.7;
    // The count is captured by value: 0 rows print the text, 3 rows leave it out.
    l.footer.text(1.4, 0.15, vazio, kTextoLocal).printWhen = [n = linhas.rowCount()](const BandContext&) { return n == 0; };
    return l;
}

} // namespace

Document relatorioLocalPorColaborador(data::SqlConnection& c, int empresaID, int colaboradorID, const QImage& logo) {
    SqlQuery qc(&c, consultas::colaboradorComFilial());
    qc.bind(QStringLiteral("ColaboradorID"), colaboradorID).bind(QStringLiteral("EmpresaID"), empresaID);
    qc.open();
    // Throws before any layout, so no report comes out for an employee the query does not match in
    // this company.
    if (qc.eof()) throw data::DatabaseError(QStringLiteral("Colaborador não encontrado."));
    const QString nome = qc.value(QStringLiteral("Nome")).toString();
    const QString filial = qc.value(QStringLiteral("Filial")).toString();
    const QImage foto = ReportWriter::decodeImage(qc.value(QStringLiteral("Foto")).toByteArray());

    SqlQuery ql(&c, consultas::locaisDoColaborador());
    ql.bind(QStringLiteral("ColaboradorID"), colaboradorID);
    ql.open();
    MemoryRowSource linhas;
    carregaLinhas(ql, linhas);

    BandedReport r;
    molduraRelatorio(r, logo, QStringLiteral("Locais de Trabalho do Colaborador"));
    Band& t = r.title;
    // The photo and the empty frame use the same rectangle, so the text beside them does not move.
    if (!foto.isNull()) t.picture(QRectF(1.2, 0.2, 2.4, 2.8), foto, true);
    else t.rectangle(QRectF(1.2, 0.2, 2.4, 2.8), 0.01, QColor(160, 160, 160));
    // Long names wrap; the lines below move down by the lines they take.
    auto abaixo = [&r](const QString& s, const FontSpec& f) {
        // Gives the extra height beyond the first line: three lines yield two line spacings, one
        // line yields 0, and max keeps an empty result from going negative. The width 12.8 must
        // match the one used to draw the texts.
        return double(std::max<qsizetype>(1, r.writer().wrapText(s, 12.8, f).size()) - 1) * r.writer().metrics(f).lineSpacing;
    };
    const QString textoFilial = filial.isEmpty() ? QStringLiteral("Não informada") : filial;
    double y = 0.5;
    t.text(4.0, y, QStringLiteral("Colaborador(a):"), kRotuloLocal);
    t.text(7.0, y, nome, kTituloLocal, Align::Left, 12.8).wrap = true;
    y += 0.7 + abaixo(nome, kTituloLocal);
    t.text(4.0, y, QStringLiteral("Filial:"), kRotuloLocal);
    t.text(7.0, y, textoFilial, kTextoLocal, Align::Left, 12.8).wrap = true;
    y += 0.7 + abaixo(textoFilial, kTextoLocal);
    t.text(4.0, y, QStringLiteral("Locais:"), kRotuloLocal);
    t.text(7.0, y, QString::number(linhas.rowCount()), kTextoLocal);
    // With one-line texts y is 1.9 here, so the height is 3.4, which clears the photo ending at
    // 3.0. Each further line adds its spacing.
    t.height = std::max(3.4, y + 1.5);

    // Each column ends before the next begins: 1.4 + 6.0 = 7.4 against 7.6, and the last ends at
    // 19.7, inside the rule. Keep this when changing a width.
    lista(r, linhas,
          {{QStringLiteral("Titulo"), QStringLiteral("Local de Trabalho"), 1.4, 6.0, true},
           {QStringLiteral("DataInicio"), QStringLiteral("Início"), 7.6, 2.2, false},
           {QStringLiteral("DataTermino"), QStringLiteral("Término"), 9.9, 2.2, false},
           {QStringLiteral("Obs"), QStringLiteral("Observação"), 12.2, 7.5, true}},
          QStringLiteral("Nenhum local de trabalho registrado para o colaborador."));
    r.generate();
    return r.takeDocument();
}

Document relatorioColaboradorPorLocal(data::SqlConnection& c, int empresaID, int localTrabalhoID, const QImage& logo,
                                      int* total) {
    SqlQuery qlocal(&c, consultas::localTrabalho());
    qlocal.bind(QStringLiteral("LocalTrabalhoID"), localTrabalhoID).bind(QStringLiteral("EmpresaID"), empresaID);
    qlocal.open();
    if (qlocal.eof()) throw data::DatabaseError(QStringLiteral("Local de trabalho não encontrado."));
    const QString titulo = qlocal.value(QStringLiteral("Titulo")).toString();
    const QString obs = qlocal.value(QStringLiteral("Obs")).toString();

    SqlQuery q(&c, consultas::colaboradoresAtivosDoLocal());
    q.bind(QStringLiteral("LocalTrabalhoID"), localTrabalhoID).bind(QStringLiteral("EmpresaID"), empresaID);
    q.open();
    MemoryRowSource linhas;
    carregaLinhas(q, linhas);
    const int n = linhas.rowCount();
    // total is optional. It is written only once the location is found, so after an exception the
    // caller's value is unchanged.
    if (total) *total = n;

    BandedReport r;
    molduraRelatorio(r, logo, QStringLiteral("Colaboradores por Local de Trabalho"));
    Band& t = r.title;
    t.text(1.2, 0.3, QStringLiteral("Local de Trabalho:"), kRotuloLocal);
    t.text(4.6, 0.3, titulo, kTituloLocal, Align::Left, 15.0).wrap = true;   // a long name wraps
    double y = 1.0 + double(std::max<qsizetype>(1, r.writer().wrapText(titulo, 15.0, kTituloLocal).size()) - 1) *
                         r.writer().metrics(kTituloLocal).lineSpacing;
    // A note of blanks only counts as none and takes no space.
    if (!obs.trimmed().isEmpty()) {
        t.text(1.2, y, QStringLiteral("Observação:"), kRotuloLocal);
        Element& e = t.text(4.6, y, obs.trimmed(), kTextoLocal, Align::Left, 15.0);
        e.wrap = true;
        y += 0.7;
    }
    t.height = y + 0.3;

    // The widths again leave a small gap between columns, and the last one ends at 15.0 + 4.7 =
    // 19.7.
    ListBand& l = lista(r, linhas,
                        {{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 1.4, 5.2, true},
                         {QStringLiteral("Filial"), QStringLiteral("Filial"), 6.8, 3.6, true},
                         {QStringLiteral("DataInicio"), QStringLiteral("Início"), 10.6, 2.1, false},
                         {QStringLiteral("DataTermino"), QStringLiteral("Término"), 12.8, 2.1, false},
                         {QStringLiteral("Obs"), QStringLiteral("Observação"), 15.0, 4.7, true}},
                        QStringLiteral("Nenhum colaborador ativo neste local de trabalho."));
    // Makes room for the total beside the empty-list text from lista(). With no rows both print:
    // the text on the left, a total of 0 on the right.
    l.footer.height = 1.0;
    l.footer.text(19.7, 0.3, QStringLiteral("Total de colaboradores: %1").arg(n), kRotuloLocal, Align::Right);
    r.generate();
    return r.takeDocument();
}

// Dereferences the session's connection without a check, so it must be set.
Document relatorioLocalPorColaborador(const Sessao& s, int colaboradorID, const QImage& logo) {
    return relatorioLocalPorColaborador(*s.conexao, s.EmpresaID, colaboradorID, logo);
}

Document relatorioColaboradorPorLocal(const Sessao& s, int localTrabalhoID, const QImage& logo, int* total) {
    return relatorioColaboradorPorLocal(*s.conexao, s.EmpresaID, localTrabalhoID, logo, total);
}

} // namespace talvane::people
