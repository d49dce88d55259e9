/*
 * Loads lists of planned or current vacations into a MemoryRowSource and lays those rows out as
 * printable reports. Each kind of list takes two steps: a carrega function queries, sorts in
 * memory and fills the named fields, then a relatorio function draws bands that look the fields up
 * by name. The field names are therefore the contract between the two steps, and for the planned
 * lists both must be given the same ListaPlanejada, since it decides which fields exist. The
 * remaining functions supply titles, empty-list messages and the keys of a team's people.
 */
#include "leave/ferias/listasferias.h"

#include "core/data/textoportugues.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/bandedreport.h"
#include "core/utils/utils_date.h"
#include "leave/consultasCadastros.h"
#include "leave/ferias/relatoriosferias.h"

namespace talvane::leave {

using data::SqlQuery;
using namespace talvane::report;

namespace {

const FontSpec kRotuloLista(QStringLiteral("Arial"), 9, true);
const FontSpec kTextoLista(QStringLiteral("Arial"), 9);
const FontSpec kNomeLista(QStringLiteral("Arial"), 10, true);


// Only these people, when some are given: their keys bound as one value.
QString restricao(const data::SqlConnection& c, const QList<int>& ids, QVariantMap& p) {
    // An empty list means no restriction, and p is left alone so that no value is bound for a
    // placeholder the SQL lacks.
    if (ids.isEmpty()) return {};
    p.insert(QStringLiteral("Pessoas"), c.dialect().keyList(ids));
    return QStringLiteral(" AND ") + c.dialect().inKeyList(QStringLiteral("c.ColaboradorID"), QStringLiteral("Pessoas"));
}

} // namespace

QString mensagemListaVazia(ListaPlanejada lista) {
    switch (lista) {
    case ListaPlanejada::Vencidas: return QStringLiteral("Não há colaborador com férias vencidas.");
    case ListaPlanejada::EmFerias: return QStringLiteral("Não há colaborador em férias.");
    // Covers both EsteMes and OutrasAVencer, which share one message although their titles differ.
    default: return QStringLiteral("Não há colaborador com férias a vencer.");
    }
}

QString tituloListaPlanejada(ListaPlanejada lista) {
    switch (lista) {
    case ListaPlanejada::Vencidas: return QStringLiteral("Férias Vencidas");
    case ListaPlanejada::EsteMes: return QStringLiteral("Férias a Vencer");
    case ListaPlanejada::OutrasAVencer: return QStringLiteral("Outras Férias a Vencer");
    // EmFerias leaves the switch for the final return, so every path returns a title. Without a
    // default, compilers that check enum switches can point out a newly added list.
    case ListaPlanejada::EmFerias: break;
    }
    return QStringLiteral("Colaboradores em Férias");
}

int carregaListaPlanejada(data::SqlConnection& c, int EmpresaID, ListaPlanejada lista, const QDate& hoje,
                          const QList<int>& colaboradores, MemoryRowSource& linhas) {
    QVariantMap p{{QStringLiteral("EmpresaID"), EmpresaID}};
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    // Going one month ahead from the first and one day back gives the last day whatever the
    // month's length: for 14 February 2024, 1 March less a day is 29 February.
    const QDate fimMes = inicioMes.addMonths(1).addDays(-1);
    // Planned dates carry no time: "before the current moment" is today or earlier.
    QString condicao;
    // The first three lists divide the periods not yet left, without overlap. With hoje on 14
    // March, a plan for the 14th or earlier is in Vencidas, the 15th to the 31st in EsteMes, and 1
    // April onwards in OutrasAVencer. On the last day of a month EsteMes is empty. Each case puts
    // into p exactly the dates its condition names.
    switch (lista) {
    case ListaPlanejada::Vencidas:
        condicao = QStringLiteral("cf.DataPrevista <= :Hoje AND cf.DataSaida IS NULL");
        p.insert(QStringLiteral("Hoje"), hoje);
        break;
    case ListaPlanejada::EsteMes:
        condicao = QStringLiteral("cf.DataPrevista > :Hoje AND cf.DataPrevista <= :FimMes AND cf.DataSaida IS NULL");
        p.insert(QStringLiteral("Hoje"), hoje);
        p.insert(QStringLiteral("FimMes"), fimMes);
        break;
    case ListaPlanejada::OutrasAVencer:
        condicao = QStringLiteral("cf.DataPrevista > :FimMes AND cf.DataSaida IS NULL");
        p.insert(QStringLiteral("FimMes"), fimMes);
        break;
    case ListaPlanejada::EmFerias:
        // Goes by departures in the current month with no return recorded; someone who left in an
        // earlier month is not listed even without a return date.
        condicao = QStringLiteral("cf.DataSaida >= :InicioMes AND cf.DataSaida <= :FimMes AND cf.DataRetorno IS NULL");
        p.insert(QStringLiteral("InicioMes"), inicioMes);
        p.insert(QStringLiteral("FimMes"), fimMes);
        break;
    }
    // EXISTS asks for an admission without termination and, unlike a join, does not repeat a
    // period when an employee has several such rows. A NULL Rejeitado counts as not rejected.
    // There is no ORDER BY because the rows are sorted below.
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, cf.DataPrevista, cf.DataSaida FROM ColaboradorFerias cf "
                                  "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID "
                                  "WHERE c.EmpresaID = :EmpresaID AND COALESCE(c.Rejeitado, FALSE) = FALSE AND EXISTS (SELECT 1 FROM "
                                  "ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND "
                                  "a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) AND ") +
                       condicao + restricao(c, colaboradores, p));
    // Runs after the SQL is built because restricao, called in that expression, may add Pessoas to
    // p.
    for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
    q.open();

    struct Linha {
        int id;
        QString nome;
        QDate prevista, saida;
        qint64 dias;
    };
    std::vector<Linha> rows;
    for (; !q.eof(); q.next()) {
        const QDate prevista = data::toDate(q.value(2)), saida = data::toDate(q.value(3));
        // The direction is swapped so that the shown number is positive: planned for the 10th with
        // hoje on the 14th gives 4 days late, planned for the 31st gives 17 days left. EmFerias
        // rows do not show this value.
        const qint64 dias = lista == ListaPlanejada::Vencidas ? prevista.daysTo(hoje) : hoje.daysTo(prevista);
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), prevista, saida, dias});
    }
    // Vencidas starts with the fewest days late, that is, the most recent planned date, and equal
    // ones keep the query's order. The other lists go by date, then by name through comparaTexto.
    std::stable_sort(rows.begin(), rows.end(), [lista](const Linha& a, const Linha& b) {
        switch (lista) {
        case ListaPlanejada::Vencidas: return a.dias < b.dias;
        case ListaPlanejada::EmFerias:
            return a.saida != b.saida ? a.saida < b.saida : data::comparaTexto(a.nome, b.nome) < 0;
        default: return a.prevista != b.prevista ? a.prevista < b.prevista : data::comparaTexto(a.nome, b.nome) < 0;
        }
    });
    // The values passed to addRow below must follow this order, and relatorioListaPlanejada reads
    // the fields by these names. The day count is named DiasAtraso or FaltamDias according to the
    // list.
    if (lista == ListaPlanejada::EmFerias)
        linhas.setFields({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("DataSaida"),
                          QStringLiteral("RetornoPrevisto"), QStringLiteral("DataPrevista")});
    else
        linhas.setFields({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("DataPrevista"),
                          lista == ListaPlanejada::Vencidas ? QStringLiteral("DiasAtraso") : QStringLiteral("FaltamDias")});
    linhas.clearRows();
    for (const Linha& l : rows) {
        // The expected return is a fixed 30 days after departure, not a stored date: leaving on 1
        // March shows 31 March.
        if (lista == ListaPlanejada::EmFerias)
            linhas.addRow({l.id, l.nome, l.saida, l.saida.addDays(30), l.prevista});
        else
            linhas.addRow({l.id, l.nome, l.prevista, l.dias});
    }
    return int(rows.size());
}

Document relatorioListaPlanejada(MemoryRowSource& linhas, ListaPlanejada lista, const QImage& logo) {
    BandedReport r;
    r.writer().setTitle(QStringLiteral("Relatório de Férias"));
    const QString titulo = tituloListaPlanejada(lista);
    r.pageHeader.height = 2.6;
    // Logo and title are captured by value, so the handler holds its own copies when it is called
    // for a page.
    r.pageHeader.onDraw = [logo, titulo](BandContext& ctx) {
        // Offsets are added to the section's top because the writer's calls here take page
        // positions, unlike the band elements further down, which are placed relative to their
        // band.
        const double topo = ctx.writer.sectionTop();
        if (!logo.isNull()) ctx.writer.picture(QRectF(1.0, topo, 4.5, 1.5), logo, true);
        ctx.writer.printAt(titulo, ctx.writer.pageWidth() / 2, topo + 1.0, Align::Center, FontSpec(QStringLiteral("Arial"), 14, true));
        ctx.writer.printAt(QStringLiteral("Nome"), 1.2, topo + 2.3, Align::Left, kRotuloLista);
        ctx.writer.hLine(1.0, 20.0, topo + 2.45);
    };
    r.pageFooter.height = 1.0;
    r.pageFooter.onDraw = [](BandContext& ctx) {
        const double y = ctx.writer.sectionBottom() - 0.3;
        ctx.writer.hLine(1.0, 20.0, y - 0.45);
        ctx.writer.printAt(QStringLiteral("Página %1").arg(ctx.page()), ctx.writer.pageWidth() / 2, y, Align::Center, kTextoLista);
        ctx.writer.printAt(QStringLiteral("Relatório de Férias"), 20.0, y, Align::Right, kTextoLista);
    };
    ListBand& l = r.addList(&linhas);
    // Grouping by key rather than by name keeps two employees with the same name under separate
    // headings.
    Group& g = l.addGroup(QStringLiteral("ColaboradorID"));
    g.header.height = 0.6;
    g.header.field(1.2, 0.1, QStringLiteral("Nome"), kNomeLista);
    Band& det = l.detail();
    det.height = 0.55;
    // Builds the callback for a day count between two texts, for example "Venceu a " + 4 + "
    // dia(s)". The inner lambda must capture by value: it is called during generate, when the
    // parameters of this call no longer exist.
    const auto dias = [](const QString& campo, const QString& antes, const QString& depois) {
        return [campo, antes, depois](const BandContext& ctx) { return antes + ctx.text(campo) + depois; };
    };
    // Each case may use just the fields that carregaListaPlanejada sets for the same list:
    // DiasAtraso exists for Vencidas alone, RetornoPrevisto for EmFerias alone.
    switch (lista) {
    case ListaPlanejada::Vencidas:
        det.text(2.0, 0.05, QStringLiteral("Vencimento"), kRotuloLista);
        det.field(4.2, 0.05, QStringLiteral("DataPrevista"), kTextoLista);
        det.text(8.0, 0.05, QStringLiteral("Status"), kRotuloLista);
        det.expression(9.5, 0.05, dias(QStringLiteral("DiasAtraso"), QStringLiteral("Venceu a "), QStringLiteral(" dia(s)")), kTextoLista);
        break;
    case ListaPlanejada::EsteMes:
    case ListaPlanejada::OutrasAVencer:
        det.text(2.0, 0.05, QStringLiteral("Previsão de Saída:"), kRotuloLista);
        det.field(5.4, 0.05, QStringLiteral("DataPrevista"), kTextoLista);
        det.text(8.0, 0.05, QStringLiteral("Tempo: "), kRotuloLista);
        det.expression(9.5, 0.05, dias(QStringLiteral("FaltamDias"), QString(), QStringLiteral(" dia(s) para vencer")), kTextoLista);
        break;
    case ListaPlanejada::EmFerias:
        det.text(2.0, 0.05, QStringLiteral("Saiu em:"), kRotuloLista);
        det.field(4.0, 0.05, QStringLiteral("DataSaida"), kTextoLista);
        det.text(8.0, 0.05, QStringLiteral("Previsão para retorno:"), kRotuloLista);
        det.field(12.0, 0.05, QStringLiteral("RetornoPrevisto"), kTextoLista);
        break;
    }
    // Drawn at 0.55, the band's own height, so it closes each row at its lower edge; change both
    // together.
    det.line(1.0, 0.55, 20.0, 0.55, 0.005, QColor(200, 200, 200));
    // The bands and callbacks set up above take effect here, so anything added to the layout must
    // come before this call.
    r.generate();
    return r.takeDocument();
}

// ---- who is away ---------------------------------------------------------------------------

QString textoDiasFeriasAtual(const QDate& retorno, const QDateTime& agora) {
    // The count runs from agora to the start of the retorno day. carregaFeriasAtual passes the
    // last vacation day as retorno, hence "Ultimo Dia" for 0; a count of 5 gives "5 Dia(s)".
    const int dias = DiasEntreDatas(agora, QDateTime(retorno, QTime(0, 0)));
    return dias == 0 ? QStringLiteral("Ultimo Dia") : QString::number(dias) + QStringLiteral(" Dia(s)");
}

int carregaFeriasAtual(data::SqlConnection& c, int EmpresaID, const QDate& de, const QDate& ate, const QDateTime& agora,
                       MemoryRowSource& linhas) {
    // One row per period, even when both of its departures lie in the range. The columns come in
    // two parallel sets, 3 to 5 for the first part and 6 to 8 for the second, which the loop below
    // picks by index.
    SqlQuery q(&c, QStringLiteral("SELECT c.Nome, cf.DataSistema, cf.Obs, cf.DataPrevista, cf.DataSaida, cf.RetornoPrevistoPrimeira, "
                                  "cf.DataPrevistaSegunda, cf.DataSaidaSegunda, cf.RetornoPrevistoSegunda FROM ColaboradorFerias cf "
                                  "JOIN Colaborador c ON c.ColaboradorID = cf.ColaboradorID WHERE c.EmpresaID = :EmpresaID AND "
                                  "((cf.DataSaida >= :De AND cf.DataSaida <= :Ate) OR "
                                  "(cf.DataSaidaSegunda >= :De AND cf.DataSaidaSegunda <= :Ate))"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID).bind(QStringLiteral("De"), de).bind(QStringLiteral("Ate"), ate);
    q.open();
    struct Linha {
        QString nome;
        QDate sistema;
        QString obs;
        QDate prevista, saida, retorno;
    };
    std::vector<Linha> rows;
    for (; !q.eof(); q.next()) {
        const QDate saida1 = data::toDate(q.value(4));
        // Repeats the SQL's range test to learn which part matched. For 1 to 31 March, a period
        // with departures on 10 January and 5 March takes the second part's dates; if both
        // departures match, the first part is shown.
        const bool primeira = saida1.isValid() && saida1 >= de && saida1 <= ate;
        rows.push_back({q.value(0).toString(), data::toDate(q.value(1)), q.value(2).toString(),
                        data::toDate(q.value(primeira ? 3 : 6)), data::toDate(q.value(primeira ? 4 : 7)),
                        data::toDate(q.value(primeira ? 5 : 8))});
    }
    // Sorted here because the departure to order by is known after the part has been chosen; equal
    // dates keep the query's order.
    std::stable_sort(rows.begin(), rows.end(), [](const Linha& a, const Linha& b) { return a.saida < b.saida; });
    linhas.setFields({QStringLiteral("Nome"), QStringLiteral("DataSistema"), QStringLiteral("Obs"), QStringLiteral("DataPrevista"),
                      QStringLiteral("DataSaida"), QStringLiteral("DataRetorno"), QStringLiteral("calcDias"),
                      QStringLiteral("calcMemo"), QStringLiteral("calcDataRetorno")});
    linhas.clearRows();
    // DataRetorno holds the last vacation day, and calcDataRetorno the day after it, with no
    // weekend adjustment: the 20th gives the 21st. calcMemo is 1 when Obs has more than blanks,
    // which tells the report to print its note line.
    for (const Linha& l : rows)
        linhas.addRow({l.nome, l.sistema, l.obs, l.prevista, l.saida, l.retorno, textoDiasFeriasAtual(l.retorno, agora),
                       l.obs.trimmed().isEmpty() ? 0 : 1, fmt::date(l.retorno.addDays(1))});
    return int(rows.size());
}

Document relatorioFeriasAtual(MemoryRowSource& linhas, const QImage& logo, int total) {
    BandedReport r;
    molduraFerias(r, logo, QStringLiteral("Colaboradores em Férias"));
    ListBand& l = r.addList(&linhas);
    l.header.height = 0.65;
    l.header.repeatOnNewPage = true;
    l.header.rectangle(QRectF(1.0, 0, 19.0, 0.55), 0, Qt::black, QColor(225, 225, 225));
    // These positions repeat the x of the detail fields below, so a column has to be moved in both
    // places. The "Vencimento" column shows DataSistema.
    const QList<QPair<QString, double>> cab{{QStringLiteral("Colaborador"), 1.1}, {QStringLiteral("Saída"), 7.2},
                                            {QStringLiteral("Último Dia"), 9.6}, {QStringLiteral("Retorno"), 12.0},
                                            {QStringLiteral("Restam"), 14.4}, {QStringLiteral("Vencimento"), 17.2}};
    for (const auto& [t, x] : cab) l.header.text(x, 0.1, t, kRotuloLista);
    Band& det = l.detail();
    det.height = 0.5;
    // Starting at 1.1 with a width of 6.0, the name ends at 7.1, just short of the departure
    // column at 7.2; longer names wrap instead of running into it.
    det.field(1.1, 0.05, QStringLiteral("Nome"), kTextoLista, Align::Left, 6.0).wrap = true;
    det.field(7.2, 0.05, QStringLiteral("DataSaida"), kTextoLista);
    det.field(9.6, 0.05, QStringLiteral("DataRetorno"), kTextoLista);
    det.field(12.0, 0.05, QStringLiteral("calcDataRetorno"), kTextoLista);
    det.field(14.4, 0.05, QStringLiteral("calcDias"), kTextoLista);
    det.field(17.2, 0.05, QStringLiteral("DataSistema"), kTextoLista);
    Band& obs = l.addDetail();
    obs.height = 0.5;
    // This second detail band prints the note under its employee's row, and rows without a note
    // leave no empty line.
    obs.printWhen = [](const BandContext& ctx) { return ctx.value(QStringLiteral("calcMemo")).toInt() == 1; };
    Element& e = obs.field(1.6, 0.0, QStringLiteral("Obs"), kTextoLista, Align::Left, 18.0);
    e.wrap = true;
    l.footer.height = 0.8;
    // The total is the caller's figure, not a count of linhas; the return value of
    // carregaFeriasAtual is the matching number.
    l.footer.text(19.9, 0.25, QStringLiteral("Total: %1").arg(total), kRotuloLista, Align::Right);
    r.generate();
    return r.takeDocument();
}

QStringList colaboradoresDaEquipe(data::SqlConnection& c, int EquipeID) {
    QStringList ids;
    // A team without a leader yields 0 here and adds nothing. The leader goes in before the
    // members and nothing filters repeats, so a leader whom the member query also returns would
    // appear twice.
    const int lider = c.scalar(consultas::liderDaEquipe(), {{QStringLiteral("E"), EquipeID}}).toInt();
    if (lider > 0) ids << QString::number(lider);
    SqlQuery q(&c, consultas::membrosDaEquipe());
    q.bind(QStringLiteral("E"), EquipeID);
    q.open();
    for (; !q.eof(); q.next()) ids << q.value(0).toString();
    return ids;
}

} // namespace talvane::leave
