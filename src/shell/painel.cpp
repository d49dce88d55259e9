/*
 * Counts company data for a dashboard with aggregate SQL that runs in the database. The count
 * functions that depend on a date cut the moment they are given down to a calendar day, compute
 * the day bounds here and bind them, so the SQL never reads a clock. The helpers at the top bind
 * the values and turn the single result row into integers that are read by position. Events take a
 * longer path: eventosPorDia merges five grouped queries in memory and contaEventos adds up its
 * days. The session overloads at the end only supply connection, company and server time to the
 * same functions.
 */
#include "shell/painel.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

namespace talvane::painel {

using data::SqlConnection;
using data::SqlQuery;

namespace {

// SUM over no rows is NULL in SQL, so a company without data reads as 0 here.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(v.toLongLong()); }

// A date read back from a grouped result (a date, a date-time or ISO text).

// Month and day as one number (March 5 -> 305), the key the anniversary
// queries group and filter by.
int mesDia(const QDate& d) { return d.month() * 100 + d.day(); }

// The month-day keys whose anniversary falls on `d`: its own, and 29 February
// on 28 February of a year without it.
QList<int> chavesDoDia(const QDate& d) {
    // 28 February 2025 gives 228 and 229. In 2024 the 28th gives only 228, because the 29th exists
    // and brings 229 itself, so nobody is counted on both days.
    QList<int> k{mesDia(d)};
    if (d.month() == 2 && d.day() == 28 && !QDate::isLeapYear(d.year())) k << 229;
    return k;
}

// The SQL counterpart of mesDia: both must build the same number, or the keys computed here would
// match no row.
QString mesDiaSql(const SqlConnection& c, const QString& coluna) {
    const auto& d = c.dialect();
    return QStringLiteral("(%1 * 100 + %2)").arg(d.monthOf(coluna), d.dayOf(coluna));
}

// The condition "`expr` is one of the month-day keys bound as :md".
QString naLista(const SqlConnection& c, const QString& expr) { return c.dialect().inKeyList(expr, QStringLiteral("md")); }

// `valores` with the month-day keys bound as :md.
QVariantMap comLista(const SqlConnection& c, QVariantMap valores, const QList<int>& chaves) {
    // The bound form of the list comes from the same dialect that writes the condition in naLista,
    // so the two belong together on one connection. The map is a copy; the caller's stays
    // unchanged.
    valores.insert(QStringLiteral("md"), c.dialect().keyList(chaves));
    return valores;
}

// The rows a query returns with its bound values.
std::vector<std::vector<QVariant>> linhas(SqlConnection& c, const QString& sql, const QVariantMap& valores) {
    // Keys of `valores` are parameter names without the colon. A name that occurs several times in
    // the SQL, as :EmpresaID often does, is bound once.
    SqlQuery q(&c, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    q.open();
    return q.rows();
}

// The columns of the one row a counting query returns, as whole numbers (0 for NULL).
QList<int> contagens(SqlConnection& c, const QString& sql, const QVariantMap& valores) {
    QList<int> r;
    // Callers index the result without checking its size. That holds because their queries are
    // aggregates without an outer GROUP BY, or a SELECT of scalar subqueries, which return one row
    // even when nothing matches.
    const auto rs = linhas(c, sql, valores);
    if (!rs.empty())
        for (const QVariant& v : rs.front()) r << inteiro(v);
    return r;
}

} // namespace

QDate aniversarioNoAno(const QDate& data, int ano) {
    // An invalid date stays invalid instead of becoming a day of `ano`. 29 February 2020 gives 28
    // February for 2023 and 29 February for 2024.
    if (!data.isValid()) return {};
    if (data.month() == 2 && data.day() == 29 && !QDate::isLeapYear(ano)) return QDate(ano, 2, 28);
    return QDate(ano, data.month(), data.day());
}

Colaboradores contaColaboradores(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // One pass over the company's employment rows feeds all four sums, and a row may count in
    // several: someone admitted 20 days ago is in both Exp45 and Exp90. A NULL date fails its
    // comparison and adds 0. :Amanha is exclusive, which keeps today's rows whatever their time
    // and leaves out future admissions.
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT SUM(CASE WHEN DataRescisao IS NULL THEN 1 ELSE 0 END) AS Admitidos, "
        "SUM(CASE WHEN DataRescisao >= :Desde30 THEN 1 ELSE 0 END) AS Demitidos, "
        "SUM(CASE WHEN DataAdmissao >= :Desde45 AND DataAdmissao < :Amanha THEN 1 ELSE 0 END) AS Exp45, "
        "SUM(CASE WHEN DataAdmissao >= :Desde90 AND DataAdmissao < :Amanha THEN 1 ELSE 0 END) AS Exp90 "
        "FROM ColaboradorAdmissaoRescisao WHERE EmpresaID = :EmpresaID"),
        {{QStringLiteral("Desde30"), hoje.addDays(-30)},
         {QStringLiteral("Desde45"), hoje.addDays(-45)},
         {QStringLiteral("Desde90"), hoje.addDays(-90)},
         {QStringLiteral("Amanha"), hoje.addDays(1)},
         {QStringLiteral("EmpresaID"), empresaId}});
    // The indexes follow the order of the SELECT list; a column added or moved there must be moved
    // here too.
    Colaboradores r;
    r.admitidos = n[0];
    r.demitidos30 = n[1];
    r.experiencia45 = n[2];
    r.experiencia90 = n[3];
    return r;
}

Avaliacoes contaAvaliacoes(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // The two counts come from different tables, so each is a scalar subquery of one SELECT. The
    // campaign range includes :Desde and excludes :Hoje, so a campaign begun today is not counted
    // yet.
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Avaliacao WHERE EmpresaID = :EmpresaID AND Iniciado = :Iniciado) AS Andamento, "
        "(SELECT COUNT(*) FROM AvaliacaoCampanha ac JOIN Avaliacao a ON a.AvaliacaoID = ac.AvaliacaoID "
        " WHERE a.EmpresaID = :EmpresaID AND ac.DataInicio >= :Desde AND ac.DataInicio < :Hoje) AS Aplicadas"),
        {{QStringLiteral("EmpresaID"), empresaId},
         {QStringLiteral("Iniciado"), true},
         {QStringLiteral("Desde"), hoje.addDays(-30)},
         {QStringLiteral("Hoje"), hoje}});
    // Fills the struct in the order its fields are declared, which has to stay the order of the
    // SELECT list.
    return {n[0], n[1]};
}

Aniversarios contaAniversarios(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // Anniversaries in the current year only: early in January the last days
    // of December are this year's December, still to come.
    QList<int> chaves;
    for (int k = 1; k <= 7; ++k) {
        const QDate d = hoje.addDays(-k);
        // On 3 January only the 2nd and the 1st pass; the five days before them belong to last
        // year.
        if (d.year() == hoje.year()) chaves << chavesDoDia(d);
    }
    Aniversarios r;
    // On 1 January no day passes, so both counts are 0 and no query is sent with an empty key
    // list.
    if (chaves.isEmpty()) return r;
    // EXISTS counts a person once however many open employment rows there are, while the join in
    // the second count yields one per open row. Both conditions share the single list bound as
    // :md.
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND c.Rejeitado = :Nao "
        "  AND c.DataNascimento IS NOT NULL AND %1 "
        "  AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
        "              AND a.DataRescisao IS NULL)) AS Nascimento, "
        "(SELECT COUNT(*) FROM Colaborador c JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
        "  WHERE c.EmpresaID = :EmpresaID AND c.Rejeitado = :Nao AND a.DataRescisao IS NULL "
        "  AND a.DataAdmissao IS NOT NULL AND %2) AS Empresa")
        .arg(naLista(c, mesDiaSql(c, QStringLiteral("c.DataNascimento"))),
             naLista(c, mesDiaSql(c, QStringLiteral("a.DataAdmissao")))),
        comLista(c, {{QStringLiteral("EmpresaID"), empresaId}, {QStringLiteral("Nao"), false}}, chaves));
    r.aniversariantes7 = n[0];
    r.empresa7 = n[1];
    return r;
}

Estoque contaEstoque(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // The LEFT JOIN keeps items without any movement; their balance is 0, which is below any
    // positive minimum. With 10 in, 7 out and a minimum of 5 the balance 3 counts; a balance equal
    // to the minimum does not. EstoqueMinimo is in the GROUP BY so that HAVING can compare with
    // it.
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM EstoqueItemOperacao o JOIN EstoqueItem i ON i.EstoqueItemID = o.EstoqueItemID "
        "        WHERE i.EmpresaID = :EmpresaID AND o.DataHora >= :Desde AND o.DataHora < :Hoje) AS Movimentacao, "
        "(SELECT COUNT(*) FROM (SELECT i.EstoqueItemID FROM EstoqueItem i "
        "   LEFT JOIN EstoqueItemOperacao o ON o.EstoqueItemID = i.EstoqueItemID "
        "   WHERE i.EmpresaID = :EmpresaID GROUP BY i.EstoqueItemID, i.EstoqueMinimo "
        "   HAVING COALESCE(SUM(CASE WHEN o.Operacao = :Entrada THEN o.Qtd ELSE 0 END), 0) "
        "        - COALESCE(SUM(CASE WHEN o.Operacao = :Saida THEN o.Qtd ELSE 0 END), 0) < i.EstoqueMinimo) x) AS Abaixo"),
        {{QStringLiteral("EmpresaID"), empresaId},
         {QStringLiteral("Desde"), hoje.addDays(-7)},
         {QStringLiteral("Hoje"), hoje},
         {QStringLiteral("Entrada"), QStringLiteral("E")},
         {QStringLiteral("Saida"), QStringLiteral("S")}});
    // The query returns movements first while the struct declares them second, so the fields are
    // set by name.
    Estoque r;
    r.movimentacao7 = n[0];
    r.abaixoMinimo = n[1];
    return r;
}

Ocorrencias contaOcorrencias(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // WHERE already limits the rows to the 30-day range, so COUNT(*) is the larger figure and the
    // SUM picks the last 7 days out of it.
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT SUM(CASE WHEN o.DataCadastro >= :Desde7 THEN 1 ELSE 0 END) AS Ocor7, COUNT(*) AS Ocor30 "
        "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND o.DataCadastro >= :Desde30 AND o.DataCadastro < :Amanha"),
        {{QStringLiteral("Desde7"), hoje.addDays(-7)},
         {QStringLiteral("Desde30"), hoje.addDays(-30)},
         {QStringLiteral("Amanha"), hoje.addDays(1)},
         {QStringLiteral("EmpresaID"), empresaId}});
    return {n[0], n[1]};
}

QList<int> eventosPorDia(SqlConnection& c, int empresaId, const QDate& hoje, int dias) {
    QList<int> porDia(dias, 0);
    if (dias <= 0) return porDia;
    // With 30 days from 10 March, `fim` is 9 April and the last day counted is 8 April.
    const QDate fim = hoje.addDays(dias); // exclusive

    // The month-day keys of the whole window, each once.
    QList<int> chaves;
    // A window longer than a year meets the same month and day twice, hence the check for repeats.
    for (int i = 0; i < dias; ++i)
        for (int k : chavesDoDia(hoje.addDays(i)))
            if (!chaves.contains(k)) chaves << k;

    // Work anniversaries by month-day and admission year, birthdays by month-day.
    QHash<int, QHash<int, int>> admissoes; // month-day -> admission year -> count
    {
        // The year is kept in the grouping because the admission's own year can only be left out
        // day by day later: a window that starts in December has days of two years.
        const QString md = mesDiaSql(c, QStringLiteral("a.DataAdmissao"));
        const QString ano = c.dialect().yearOf(QStringLiteral("a.DataAdmissao"));
        const auto rs = linhas(c, QStringLiteral(
            "SELECT %1 AS MesDia, %2 AS Ano, COUNT(*) AS Qtd "
            "FROM ColaboradorAdmissaoRescisao a JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID "
            "WHERE c.EmpresaID = :EmpresaID AND a.DataRescisao IS NULL AND a.DataAdmissao IS NOT NULL AND %3 "
            "GROUP BY %1, %2").arg(md, ano, naLista(c, md)), comLista(c, {{QStringLiteral("EmpresaID"), empresaId}}, chaves));
        for (const auto& row : rs) admissoes[inteiro(row[0])][inteiro(row[1])] += inteiro(row[2]);
    }
    QHash<int, int> nascimentos; // month-day -> count
    {
        // Birthdays need no year. EXISTS keeps a person with several open employment rows at one
        // birthday.
        const QString md = mesDiaSql(c, QStringLiteral("c.DataNascimento"));
        const auto rs = linhas(c, QStringLiteral(
            "SELECT %1 AS MesDia, COUNT(*) AS Qtd FROM Colaborador c "
            "WHERE c.EmpresaID = :EmpresaID AND c.DataNascimento IS NOT NULL AND %2 "
            "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
            "            AND a.DataRescisao IS NULL) "
            "GROUP BY %1").arg(md, naLista(c, md)), comLista(c, {{QStringLiteral("EmpresaID"), empresaId}}, chaves));
        for (const auto& row : rs) nascimentos[inteiro(row[0])] += inteiro(row[1]);
    }

    // Dated rows: training days, holidays and occurrences, by date.
    QHash<QDate, int> datados;
    // Each statement passed in must return the date first and the count second, and use
    // :EmpresaID, :Inicio and :Fim.
    auto somaPorData = [&](const QString& sql) {
        const auto rs = linhas(c, sql, {{QStringLiteral("EmpresaID"), empresaId},
                                        {QStringLiteral("Inicio"), hoje},
                                        {QStringLiteral("Fim"), fim}});
        // Adding instead of assigning merges the three sources, and also groups that differ only
        // in time of day, since the key is the calendar date.
        for (const auto& row : rs) datados[data::toDate(row[0])] += inteiro(row[1]);
    };
    somaPorData(QStringLiteral(
        "SELECT td.Data, COUNT(*) FROM TreinamentoData td JOIN Treinamento t ON t.TreinamentoID = td.TreinamentoID "
        "WHERE t.EmpresaID = :EmpresaID AND td.Data >= :Inicio AND td.Data < :Fim GROUP BY td.Data"));
    somaPorData(QStringLiteral(
        "SELECT Data, COUNT(*) FROM Feriado WHERE EmpresaID = :EmpresaID AND Data >= :Inicio AND Data < :Fim "
        "GROUP BY Data"));
    somaPorData(QStringLiteral(
        "SELECT o.DataOcorrencia, COUNT(*) FROM ColaboradorOcorrencia o "
        "JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND o.DataOcorrencia >= :Inicio AND o.DataOcorrencia < :Fim "
        "GROUP BY o.DataOcorrencia"));

    // Walks the window once and looks each day up in the three maps; a day or key that is absent
    // adds 0.
    for (int i = 0; i < dias; ++i) {
        const QDate d = hoje.addDays(i);
        int f = datados.value(d);
        for (int k : chavesDoDia(d)) {
            f += nascimentos.value(k);
            const auto porAno = admissoes.value(k);
            // An admission on 5 March 2025 adds nothing on that day and one event on 5 March 2026.
            // The year compared is that of the day `d`, not of today.
            for (auto it = porAno.cbegin(); it != porAno.cend(); ++it)
                if (it.key() != d.year()) f += it.value();
        }
        porDia[i] = f;
    }
    return porDia;
}

Eventos contaEventos(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QList<int> porDia = eventosPorDia(c, empresaId, agora.date(), 30);
    Eventos r;
    // The periods are nested: with 2 events today, 1 in three days and 1 in ten, the results are
    // 2, 3 and 4.
    for (int i = 0; i < porDia.size(); ++i) {
        if (i == 0) r.hoje += porDia[i];
        if (i < 7) r.ate7 += porDia[i];
        r.ate30 += porDia[i];
    }
    return r;
}

Exames contaExames(SqlConnection& c, int empresaId, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // The expiry date is computed in SQL because the validity differs per exam type. An exam done
    // on 1 March with 30 days expires on 31 March: that day it still counts as AVencer, and from 1
    // April as Vencidos.
    const QString vencimento = c.dialect().addDays(QStringLiteral("e.DataRealizado"), QStringLiteral("m.DiasValidade"));
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT SUM(CASE WHEN %1 >= :Hoje AND %1 <= :Ate30 THEN 1 ELSE 0 END) AS AVencer, "
        "SUM(CASE WHEN %1 < :Hoje THEN 1 ELSE 0 END) AS Vencidos "
        "FROM MedicinaOcupacionalExam e JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
        "WHERE m.EmpresaID = :EmpresaID AND m.DiasValidade > 0 AND e.DataRealizado IS NOT NULL").arg(vencimento),
        {{QStringLiteral("Hoje"), hoje},
         {QStringLiteral("Ate30"), hoje.addDays(30)},
         {QStringLiteral("EmpresaID"), empresaId}});
    Exames r;
    r.aVencer30 = n[0];
    r.vencidos = n[1];

    // A separate query, because joining the log to the first one would repeat an exam for each of
    // its log rows and inflate those sums. Here each logged change counts, so an exam renewed
    // twice in the period adds 2.
    const QList<int> l = contagens(c, QStringLiteral(
        "SELECT COUNT(*) FROM MedicinaOcupacionalExamLog l "
        "JOIN MedicinaOcupacionalExam e ON e.MedicinaOcupacionalExamID = l.MedicinaOcupacionalExamID "
        "JOIN MedicinaOcupacional m ON m.MedicinaOcupacionalID = e.MedicinaOcupacionalID "
        "WHERE m.EmpresaID = :EmpresaID AND m.DiasValidade > 0 AND l.DataNova >= :Desde AND l.DataNova < :Amanha"),
        {{QStringLiteral("EmpresaID"), empresaId},
         {QStringLiteral("Desde"), hoje.addDays(-30)},
         {QStringLiteral("Amanha"), hoje.addDays(1)}});
    r.renovados30 = l[0];
    return r;
}

Equipes contaEquipes(SqlConnection& c, int empresaId) {
    // The membership test is on the person and not on the company's teams, so belonging to any
    // team excludes all of that person's open rows.
    const QList<int> n = contagens(c, QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Equipe WHERE EmpresaID = :EmpresaID) AS Equipes, "
        "(SELECT COUNT(*) FROM Colaborador c JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
        " WHERE c.EmpresaID = :EmpresaID AND a.DataRescisao IS NULL "
        " AND NOT EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.ColaboradorID = c.ColaboradorID)) AS SemEquipe"),
        {{QStringLiteral("EmpresaID"), empresaId}});
    return {n[0], n[1]};
}

// ---- the session's company -----------------------------------------------------

namespace {

SqlConnection& central(const Sessao& s) {
    // Checked before the pointer is dereferenced, so a session without a connection ends in an
    // exception.
    if (!s.conexao) throw std::runtime_error("Módulo de dados não disponível.");
    return *s.conexao;
}

// The count `conta` of the session's company at the server's "now".
template <class R>
R agora(const Sessao& s, R (*conta)(SqlConnection&, int, const QDateTime&)) {
    // The server time is read on the same connection that runs the count, so a wrong clock on the
    // client does not shift the day bounds.
    SqlConnection& c = central(s);
    return conta(c, s.EmpresaID, data::dataHoraServidor(c));
}

} // namespace

// The pointer type of `conta` selects the overload taking connection, company and time, so these
// wrappers do not call themselves.
Colaboradores contaColaboradores(const Sessao& s) { return agora<Colaboradores>(s, &contaColaboradores); }
Avaliacoes contaAvaliacoes(const Sessao& s) { return agora<Avaliacoes>(s, &contaAvaliacoes); }
Aniversarios contaAniversarios(const Sessao& s) { return agora<Aniversarios>(s, &contaAniversarios); }
Estoque contaEstoque(const Sessao& s) { return agora<Estoque>(s, &contaEstoque); }
Ocorrencias contaOcorrencias(const Sessao& s) { return agora<Ocorrencias>(s, &contaOcorrencias); }
Eventos contaEventos(const Sessao& s) { return agora<Eventos>(s, &contaEventos); }
Exames contaExames(const Sessao& s) { return agora<Exames>(s, &contaExames); }
// This count depends on no date, so it skips agora and the reading of the server time.
Equipes contaEquipes(const Sessao& s) { return contaEquipes(central(s), s.EmpresaID); }

} // namespace talvane::painel
