/*
 * Loads a company's course rows that can expire, works out their expiry dates, and turns the rows
 * that pass the chosen options into a printable report. carregaCursosValidade produces the list,
 * linhasRelatorio filters it through mantemNoRelatorio into a row source, and
 * relatorioVencimentoTreinamento lays that source out, so they run in that order. Nothing is kept
 * between calls: connection, options, clock and row source come from the caller.
 */
#include "evaluation/vencimentos/cursostreinamento.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/report/bandedreport.h"
#include "core/ui/utils_report.h"
#include "evaluation/treinamentos/treinamento.h"
#include "leave/ferias/relatoriosferias.h"

namespace talvane::evaluation {

using namespace talvane::report;

// The columns are read by position, r[0] to r[6], so a change to the SELECT list must be matched
// in the loop. The ColaboradorCursosID tie-break keeps rows with equal title and name in a fixed
// order.
QList<CursoValidade> carregaCursosValidade(data::SqlConnection& c, int EmpresaID) {
    data::SqlQuery q(
        &c, QStringLiteral("SELECT cc.ColaboradorID, cc.TreinamentoID, co.Nome, cc.Titulo, cc.DataRenovacao, "
                           "t.Validade, t.TipoValidade FROM ColaboradorCursos cc JOIN Treinamento t ON "
                           "t.TreinamentoID = cc.TreinamentoID JOIN Colaborador co ON co.ColaboradorID = "
                           "cc.ColaboradorID WHERE t.EmpresaID = :EmpresaID AND t.Validade IS NOT NULL AND "
                           "t.Validade > 0 ORDER BY cc.Titulo COLLATE PTBR, co.Nome COLLATE PTBR, cc.ColaboradorCursosID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<CursoValidade> out;
    out.reserve(q.recordCount());
    for (const auto& r : q.rows()) {
        CursoValidade cv;
        cv.ColaboradorID = r[0].toInt();
        cv.TreinamentoID = r[1].toInt();
        cv.Nome = r[2].toString();
        cv.Titulo = r[3].toString();
        cv.DataRenovacao = data::coerceToFieldType(r[4], data::FieldType::Date).toDate();
        // The expiry is worked out here from the renewal date and the training's Validade and
        // TipoValidade, so choosing rows by expiry is left to mantemNoRelatorio.
        cv.Vencimento = VencimentoTreinamento(cv.DataRenovacao, r[5].toInt(), r[6].toString());
        out.append(std::move(cv));
    }
    return out;
}

QStringList titulosComValidade(data::SqlConnection& c, int EmpresaID) {
    data::SqlQuery q(&c,
                     QStringLiteral("SELECT Titulo FROM Treinamento WHERE EmpresaID = :EmpresaID AND Validade IS NOT NULL "
                                    "AND Validade > 0 ORDER BY Titulo COLLATE PTBR"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.value(0).toString();
    return out;
}

// Compares whole days. With hoje 10 March and Dias 15, limite is 25 March: an expiry on 9 March
// counts as expired, 10 to 25 March as expiring, and 26 March is kept only when Vencendo and
// TodasNaoVencidas are both set.
bool mantemNoRelatorio(const QDate& v, const QDate& hoje, const OpcoesVencimento& o) {
    if (!v.isValid()) return o.Vencidas;   // no renewal date: counts as expired
    const QDate limite = hoje.addDays(o.Dias);
    if (o.Vencidas && !o.Vencendo) return v < hoje;
    if (!o.Vencidas && o.Vencendo) return o.TodasNaoVencidas ? v >= hoje : (v >= hoje && v <= limite);
    if (o.Vencidas && o.Vencendo) return o.TodasNaoVencidas ? true : v <= limite;
    return false;
}

int linhasRelatorio(const QList<CursoValidade>& cursos, const OpcoesVencimento& o, const QDateTime& agora,
                    MemoryRowSource& linhas) {
    linhas.setFields({QStringLiteral("Nome"), QStringLiteral("Titulo"), QStringLiteral("Validade"), QStringLiteral("calcValidade"),
                      QStringLiteral("calcVencido")});
    linhas.clearRows();
    int n = 0;
    for (const CursoValidade& cv : cursos) {
        if (!mantemNoRelatorio(cv.Vencimento, agora.date(), o)) continue;
        // The values follow the order given to setFields. A missing expiry goes in as a null
        // QVariant instead of an invalid date; such a row gets this far only when Vencidas is on.
        linhas.addRow({cv.Nome, cv.Titulo, cv.Vencimento.isValid() ? QVariant(cv.Vencimento) : QVariant(),
                       StatusValidade(cv.Vencimento, agora, QStringLiteral("Venceu")), TreinamentoVencido(cv.Vencimento, agora)});
        ++n;
    }
    return n;
}

Document relatorioVencimentoTreinamento(MemoryRowSource& linhas, const QImage& logo) {
    BandedReport r;
    leave::molduraFerias(r, logo, QStringLiteral("Vencimento de Treinamentos"));
    // The two numbers of a column are its left edge and width: 16.2 + 3.7 = 19.9, the position the
    // footer total is right-aligned to, so resizing the last column means moving the total too.
    ListBand& l = ListaColunas(r, &linhas,
                               {{QStringLiteral("Nome"), QStringLiteral("Colaborador"), 1.1, 6.4},
                                {QStringLiteral("Titulo"), QStringLiteral("Treinamento"), 7.6, 6.2},
                                {QStringLiteral("Validade"), QStringLiteral("Vencimento"), 13.9, 2.2},
                                {QStringLiteral("calcValidade"), QStringLiteral("Status"), 16.2, 3.7}});
    l.footer.height = 0.8;
    l.footer.total(Aggregate::Count, 19.9, 0.25, QString(), FontSpec(QStringLiteral("Arial"), 9, true), Align::Right).format =
        [](const QVariant& v) { return QStringLiteral("Total de treinamentos: ") + v.toString(); };
    r.generate();
    return r.takeDocument();
}

} // namespace talvane::evaluation
