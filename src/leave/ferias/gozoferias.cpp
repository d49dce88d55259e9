/*
 * Computes the dates and texts of a vacation booking, decides whether the period's balance allows
 * it, and writes it to ColaboradorFeriasGozo. The date functions work on plain values and fill a
 * DatasGozo, which travels inside NovoGozo to the confirmation text and the insert. Writing goes
 * from the session overload of insereGozo to the connection one, which locks the period, sums its
 * used days, asks recusaGozo and hands over to gravaGozo. gravaGozo builds its INSERT from
 * colunasGozo and valoresGozo, two lists paired by position. It neither checks the balance nor
 * opens a transaction, so a direct caller must do both first.
 */
#include "leave/ferias/gozoferias.h"

#include "core/data/connection.h"
#include "core/data/dialect.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/utils/utils_date.h"
#include "leave/ferias/ferias.h"

#include <set>
#include <utility>

namespace talvane::leave {

using data::SqlQuery;

namespace {

// The null keeps the QDate type, so the column is bound as an absent date rather than as an
// untyped value.
QVariant dataOuNula(const QDate& d, bool usar) {
    return usar && d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QString diaComSemana(const QDate& d) { return fmt::date(d) + QStringLiteral(" (") + NomeDiaSemana(d) + QLatin1Char(')'); }

} // namespace

QDate dataRetornoFerias(const QDate& fimGozo, bool podeSabado) {
    // With a rest ending on a Friday, r starts at Saturday: it stays there when podeSabado is set,
    // otherwise the loop passes Saturday and Sunday and stops on Monday.
    QDate r = fimGozo.addDays(1);
    while (r.dayOfWeek() == Qt::Sunday || (r.dayOfWeek() == Qt::Saturday && !podeSabado)) r = r.addDays(1);
    return r;
}

DatasGozo calculaDatasGozo(DatasGozo d, int diasConceder, Abono abono, bool podeSabado) {
    // The first day counts as a rest day: 20 days from 1 March end on 20 March. With 0 days, fim
    // falls on the day before inicio, a reversed range that colegasEmFerias answers with an empty
    // list.
    d.fim = d.inicio.addDays(diasConceder - 1);
    switch (abono) {
    case Abono::NoFinal:
        d.abonoInicio = d.fim.addDays(1);
        d.abonoFim = d.abonoInicio.addDays(kDiasAbono - 1);
        break;
    case Abono::NoInicio:
        // For a rest starting on 11 March the allowance runs from 1 to 10 March; both branches
        // below arrive at the day before inicio.
        d.abonoInicio = d.inicio.addDays(-kDiasAbono);
        d.abonoFim = diasConceder != 0 ? d.inicio.addDays(-1) : d.abonoInicio.addDays(kDiasAbono - 1);
        break;
    case Abono::Sem:
        break;
    }
    // The return is counted from the end of the rest, not of the allowance, so with NoFinal it can
    // fall on one of the allowance days.
    d.retorno = dataRetornoFerias(d.fim, podeSabado);
    return d;
}

QDate abonoFimDigitado(const QDate& abonoInicio, Abono abono, bool temDiasConceder, const QDate& inicioGozo) {
    if (abono == Abono::NoInicio && temDiasConceder) return inicioGozo.addDays(-1);
    return abonoInicio.addDays(kDiasAbono - 1);
}

double valorDigitado(const QString& texto) {
    QString t = texto.trimmed();
    // Grouping dots must go before the comma becomes a point, or the decimal point would be
    // removed too: "1.234,56" becomes "1234,56", then "1234.56". A dot is thus never read as a
    // decimal mark: "12.50" gives 1250.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// ---- colleagues --------------------------------------------------------------------------

std::vector<ColegaFerias> colegasEmFerias(data::SqlConnection& c, int ColaboradorID, const QDate& inicio, const QDate& fim) {
    std::vector<ColegaFerias> out;
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) return out;
    // Two ranges overlap when each starts no later than the other ends: for a new rest from 10 to
    // 20, a colleague's 5 to 25 matches because 5 <= 20 and 25 >= 10. A booking without an end
    // date counts as its first day alone. Ordering by key after the name keeps colleagues with the
    // same name apart.
    SqlQuery q(&c, QStringLiteral(
                       "SELECT c.ColaboradorID, c.Nome, e.Nome AS EquipeNome "
                       "FROM EquipeMembro eu "
                       "JOIN EquipeMembro outro ON outro.EquipeID = eu.EquipeID AND outro.ColaboradorID <> eu.ColaboradorID "
                       "JOIN Equipe e ON e.EquipeID = eu.EquipeID "
                       "JOIN Colaborador c ON c.ColaboradorID = outro.ColaboradorID "
                       "JOIN ColaboradorFerias cf ON cf.ColaboradorID = outro.ColaboradorID "
                       "JOIN ColaboradorFeriasGozo g ON g.ColaboradorFeriasID = cf.ColaboradorFeriasID "
                       "WHERE eu.ColaboradorID = :ColaboradorID AND g.PeriodoGozoInicio IS NOT NULL "
                       "AND g.PeriodoGozoInicio <= :Fim AND COALESCE(g.PeriodoGozoFim, g.PeriodoGozoInicio) >= :Inicio "
                       "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID, e.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID).bind(QStringLiteral("Inicio"), inicio).bind(QStringLiteral("Fim"), fim);
    q.open();
    for (; !q.eof(); q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QString avisoColegasEmFerias(const std::vector<ColegaFerias>& colegas) {
    if (colegas.empty()) return {};
    QStringList nomes;
    std::set<int> vistos;
    // A colleague has several entries when they share more than one team or have more than one
    // overlapping booking; insert reports true just for the first, which keeps the list's order.
    for (const ColegaFerias& c : colegas)
        if (vistos.insert(c.ColaboradorID).second) nomes << QStringLiteral("-") + c.Nome;
    return QStringLiteral("As férias irá conflitar com os seguintes membros da equipe \"") + colegas.front().EquipeNome +
           QStringLiteral(":\n\n") + nomes.join(QLatin1Char('\n')) + QStringLiteral("\n\nTem certeza que deseja continuar?");
}

// ---- the booking ------------------------------------------------------------------------------

std::optional<data::Recusa> recusaGozo(const NovoGozo& g, int saldoAntes) {
    const int dias = g.DiasConceder + g.DiasAbonoPecuniario + g.DiasDescontar;
    const QString campo = QStringLiteral("DiasConceder");
    // Using the balance up exactly is allowed: with 30 days left, 20 of rest plus 10 of allowance
    // leave 0 and pass, while 21 plus 10 are refused. This test comes first, so a period already
    // below zero gets this message even for a booking of no days.
    if (saldoAntes - dias < 0)
        return data::Recusa{
            QStringLiteral("Impossível efetivar férias:\n\n - O saldo de férias precisa ser maior ou igual a zero."), campo,
            QStringLiteral("Atenção")};
    if (g.DiasAbonoPecuniario == 0 && g.DiasDescontar == 0 && g.DiasConceder == 0)
        return data::Recusa{QStringLiteral("Impossível efetivar férias:\n\n- É preciso informar Dias de Férias a Conceder, "
                                           "Dias de Férias a Descontar ou Dias de Abono Pecuniário."),
                            campo, QStringLiteral("Atenção")};
    return std::nullopt;
}

// The base class is initialized before the members, so r.texto is read before r is moved into
// recusa.
GozoRecusado::GozoRecusado(data::Recusa r, int s)
    : std::runtime_error(r.texto.toStdString()), recusa(std::move(r)), saldo(s) {}

int diasUsadosPeriodo(data::SqlConnection& c, int ColaboradorFeriasID) {
    // SUM over no rows is NULL; COALESCE turns it into 0 for a period without bookings.
    return c.scalar(QStringLiteral("SELECT COALESCE(SUM(DiasConceder + DiasAbonoPecuniario + DiasDescontar), 0) "
                                   "FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasID = :P"),
                    {{QStringLiteral("P"), ColaboradorFeriasID}})
        .toInt();
}

qint64 insereGozo(data::SqlConnection& c, const NovoGozo& g) {
    data::Transaction t(c);
    // Two bookings of the same period wait for each other here, so the second
    // one reads the first one's days.
    if (c.dialect().engine() == data::Engine::PostgreSQL)
        c.execute(QStringLiteral("SELECT ColaboradorFeriasID FROM ColaboradorFerias WHERE ColaboradorFeriasID = :P FOR UPDATE"),
                  {{QStringLiteral("P"), g.ColaboradorFeriasID}});
    else
        c.execute(QStringLiteral("UPDATE ColaboradorFerias SET ColaboradorFeriasID = ColaboradorFeriasID WHERE ColaboradorFeriasID = :P"),
                  {{QStringLiteral("P"), g.ColaboradorFeriasID}});
    // This has to stay after the lock: a sum read earlier could miss a booking that commits while
    // this one waits.
    const int saldo = kDiasPorPeriodo - diasUsadosPeriodo(c, g.ColaboradorFeriasID);
    // Throwing here leaves the function before the INSERT and before commit; the balance travels
    // with the refusal so the caller can show the current figure.
    if (std::optional<data::Recusa> r = recusaGozo(g, saldo)) throw GozoRecusado(std::move(*r), saldo);

    const qint64 id = gravaGozo(c, g);
    t.commit();
    return id;
}

// Position i here belongs to position i in valoresGozo. A column added, removed or moved in one
// list needs the same change in the other, or values land in the wrong columns.
const QStringList& colunasGozo() {
    static const QStringList colunas = {
        QStringLiteral("ColaboradorFeriasID"),   QStringLiteral("DiasConceder"),          QStringLiteral("DiasAbonoPecuniario"),
        QStringLiteral("AbonoPecuniario"),       QStringLiteral("DiasDescontar"),         QStringLiteral("PeriodoGozoInicio"),
        QStringLiteral("PeriodoGozoFim"),        QStringLiteral("AbonoPecuniarioInicio"), QStringLiteral("AbonoPecuniarioFim"),
        QStringLiteral("DataRetorno"),           QStringLiteral("DataEmissao"),           QStringLiteral("DataPagamento"),
        QStringLiteral("ValorPagamento"),        QStringLiteral("obs"),                   QStringLiteral("ColaboradorFeriasColetivaID")};
    return colunas;
}

QVariantList valoresGozo(const NovoGozo& g) {
    // The day counts decide which dates are stored, not the AbonoPecuniario choice. A booking that
    // merely discounts days stores all five dates as NULL, even if the dialog had filled them in.
    const bool comAbono = g.DiasAbonoPecuniario > 0, comGozo = g.DiasConceder > 0;
    return {g.ColaboradorFeriasID,
            g.DiasConceder,
            g.DiasAbonoPecuniario,
            int(g.AbonoPecuniario),
            g.DiasDescontar,
            dataOuNula(g.datas.inicio, comGozo),
            dataOuNula(g.datas.fim, comGozo),
            dataOuNula(g.datas.abonoInicio, comAbono),
            dataOuNula(g.datas.abonoFim, comAbono),
            dataOuNula(g.datas.retorno, comGozo),
            g.DataEmissao,
            g.DataPagamento,
            g.ValorPagamento,
            g.obs,
            g.ColaboradorFeriasColetivaID > 0 ? QVariant(g.ColaboradorFeriasColetivaID) : QVariant(QMetaType(QMetaType::Int))};
}

qint64 gravaGozo(data::SqlConnection& c, const NovoGozo& g) {
    const QStringList& colunas = colunasGozo();
    QStringList marcas;
    // Placeholders are numbered from the column list, :v0 to :v14 for the present 15 columns, and
    // the bind loop below uses the same numbers.
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral(":v%1").arg(i);
    SqlQuery q(&c, QStringLiteral("INSERT INTO ColaboradorFeriasGozo (%1) VALUES (%2)")
                       .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    const QVariantList valores = valoresGozo(g);
    for (int i = 0; i < valores.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), valores.at(i));
    q.exec();
    return q.lastInsertId();
}

QString textoConfirmacaoGozo(const NovoGozo& g, int saldo) {
    QString t = QStringLiteral("Confirma efetivação das férias:\n\n");
    if (g.DiasConceder != 0)
        t += QStringLiteral("Período de Gozo de %1 dia(s):\n").arg(g.DiasConceder) +
             QStringLiteral(" - Início : ") + diaComSemana(g.datas.inicio) + QLatin1Char('\n') +
             QStringLiteral(" - Término: ") + diaComSemana(g.datas.fim) + QLatin1Char('\n') +
             QStringLiteral(" - Data do Retorno: ") + diaComSemana(g.datas.retorno) + QStringLiteral("\n\n");
    // The allowance block follows the choice here, while valoresGozo stores its dates by
    // DiasAbonoPecuniario; the caller must keep the two in step for the text to match the row.
    if (g.AbonoPecuniario != Abono::Sem)
        t += QStringLiteral("Abono Pecuniário de 10 dias:\n") +
             QStringLiteral(" - Início : ") + diaComSemana(g.datas.abonoInicio) + QLatin1Char('\n') +
             QStringLiteral(" - Término: ") + diaComSemana(g.datas.abonoFim) + QStringLiteral("\n\n");
    // saldo is printed as given under a "remaining" label, so it is the balance after this
    // booking, unlike the saldoAntes that recusaGozo takes.
    t += QStringLiteral("- Dias a Descontar de Férias: %1\n- Saldo de Férias restantes: %2").arg(g.DiasDescontar).arg(saldo);
    return t;
}

qint64 insereGozo(const Sessao& s, const NovoGozo& g, std::optional<GozoRecusado>& recusado) {
    // Clearing first keeps a refusal from an earlier attempt from being taken for this one. Just
    // GozoRecusado is turned into a result; other exceptions pass through to the caller.
    recusado.reset();
    try {
        return insereGozo(*s.conexao, g);
    } catch (const GozoRecusado& e) {
        recusado = e;
        return 0;
    }
}

} // namespace talvane::leave
