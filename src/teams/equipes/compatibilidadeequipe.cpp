/*
 * Computes how compatible a team is with the functions its members hold, and checks the members
 * against the requirement rows of an ideal team. The readers turn SQL rows into plain structs, and
 * the calculations take those structs and a Pontuador, so they need no connection themselves.
 * Averages build up in three levels: option scores to a function, functions to a member, members
 * to the team. The ideal-team check follows another path: it filters the members by the person and
 * function pairs, scores each holder for the requirement and counts those that pass.
 */
#include "teams/equipes/compatibilidadeequipe.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <QHash>

#include <memory>

namespace talvane::teams {

using data::SqlQuery;

namespace {
// Turns a NULL column into 0, which the rules below read as "none", for instance for a requirement
// without a particular option.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
} // namespace

// The board is loaded here and held by a shared_ptr that the lambda captures by value. Copies of
// the scorer therefore share one board, which lives as long as the last copy. The arguments are
// function first, person second; both are plain ints, so swapping them would still compile.
Pontuador pontuadorEmpresa(data::SqlConnection& c, int EmpresaID) {
    auto quadro = std::make_shared<profiles::QuadroCompatibilidade>(profiles::QuadroCompatibilidade::carrega(c, EmpresaID));
    return [quadro](int AreaAtividadeID, int ColaboradorID) { return quadro->indices(AreaAtividadeID, ColaboradorID); };
}

// Scores 90, 60, 30 and 100 give (90 + 60 + 30) / 3 = 60: the fourth is ignored. With two scores
// the divisor is 2, not 3. The zero check comes first because an empty list would otherwise divide
// by zero.
double CalculaCompatibilidadeArea(const QList<double>& indices) {
    const qsizetype n = std::min<qsizetype>(indices.size(), 3);
    if (n == 0) return 0;
    double soma = 0;
    for (qsizetype i = 0; i < n; ++i) soma += indices[i];
    return soma / double(n);
}

// Each function weighs the same however many options its profile has: function means of 80 and 40
// give 60. A function for which the scorer returns an empty list adds 0 but still counts in the
// divisor.
double CalculaMediaColaborador(const MembroFuncoes& membro, const Pontuador& pontua) {
    if (membro.funcoes.isEmpty()) return 0;
    double soma = 0;
    for (int f : membro.funcoes) soma += CalculaCompatibilidadeArea(pontua(f, membro.ColaboradorID));
    return soma / double(membro.funcoes.size());
}

// This is a mean of member means, so a member with many functions weighs no more than one with a
// single function. Members at 80 and 0 give 40.
double mediaEquipe(const QList<MembroFuncoes>& membros, const Pontuador& pontua) {
    if (membros.isEmpty()) return 0;
    double soma = 0;
    for (const MembroFuncoes& m : membros) soma += CalculaMediaColaborador(m, pontua);
    return soma / double(membros.size());
}

// With a comma as the decimal separator, 75,50 becomes "75,5%", 80,00 becomes "80%" and 0,50
// becomes ",5%".
QString textoMediaEquipe(int membros, double media) {
    if (membros <= 0) return QStringLiteral("--");
    if (media == 0) return QStringLiteral("0%");
    // Two decimals are always produced, so the separator stops the loop below before it reaches
    // the integer part: 100,00 is cut to "100," and not to "1".
    QString t = fmt::formatFloat(QStringLiteral("0.00"), media);
    // "##.##": no trailing zeros, no leading zero.
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    // Must follow the zero trimming, since the separator is last only once both decimals are gone.
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    // Matches only when decimals remain after the separator, so a plain "0" keeps its digit.
    if (t.startsWith(QStringLiteral("0,"))) t.remove(0, 1);
    else if (t.startsWith(QStringLiteral("-0,"))) t.remove(1, 1);
    return t + QLatin1Char('%');
}

QString rotuloMediaEquipe(int membros, double media) {
    return QStringLiteral("Média de Compatibilidade da Equipe: ") + textoMediaEquipe(membros, media);
}

// Two queries are merged in memory: the first fixes the members and their name order, the second
// adds functions to them. A member without a mapped function stays in the list with an empty
// funcoes, which mediaEquipe counts as 0.
QList<MembroFuncoes> leMembrosFuncoes(data::SqlConnection& c, int EmpresaID, int EquipeID) {
    QList<MembroFuncoes> membros;
    // Position of each person in membros. The second query comes ordered by person and not by
    // name, so its rows are placed through this map.
    QHash<int, qsizetype> pos;
    SqlQuery q(
        &c, QStringLiteral(
                "SELECT c.ColaboradorID, c.Nome FROM EquipeMembro em "
                "JOIN Colaborador c ON c.ColaboradorID = em.ColaboradorID "
                "WHERE em.EquipeID = :EquipeID AND c.EmpresaID = :EmpresaID ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
    q.bind(QStringLiteral("EquipeID"), EquipeID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    for (const auto& l : q.rows()) {
        MembroFuncoes m;
        m.ColaboradorID = inteiro(l[0]);
        m.Nome = l[1].toString();
        pos.insert(m.ColaboradorID, membros.size());
        membros << m;
    }
    // Without members there is nothing to attach functions to, so the second query is spared.
    if (membros.isEmpty()) return membros;
    // Functions of the members that have an ideal profile in the company.
    SqlQuery f(&c, QStringLiteral(
                       "SELECT ca.ColaboradorID, ca.AreaAtividadeID FROM ColaboradorArea ca "
                       "JOIN EquipeMembro em ON em.ColaboradorID = ca.ColaboradorID AND em.EquipeID = :EquipeID "
                       "WHERE ca.EmpresaID = :EmpresaID AND EXISTS (SELECT 1 FROM AreaAtividadePerfilIdeal p "
                       "WHERE p.AreaAtividadeID = ca.AreaAtividadeID AND p.EmpresaID = :EmpresaID) "
                       "ORDER BY ca.ColaboradorID, ca.ColaboradorAreaID"));
    f.bind(QStringLiteral("EquipeID"), EquipeID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    f.open();
    for (const auto& l : f.rows()) {
        const auto it = pos.constFind(inteiro(l[0]));
        // The second query does not test the company of the Colaborador row as the first one does,
        // so a person absent from the map is skipped.
        if (it != pos.cend()) membros[*it].funcoes << inteiro(l[1]);
    }
    return membros;
}

// The LEFT JOIN keeps requirements that name no option; an inner join would drop them. The company
// is tested on EquipeIdeal, so an ideal team of another company yields an empty list.
QList<Requisito> leRequisitos(data::SqlConnection& c, int EmpresaID, int EquipeIdealID) {
    SqlQuery q(&c, QStringLiteral(
                       "SELECT eip.EquipeIdealPerfilID, eip.EquipeIdealID, ai.AreaAtividadeID, a.Area, "
                       "eip.PerfilIdealCargoID, pc.Opcao, eip.Qtd FROM EquipeIdealPerfil eip "
                       "JOIN EquipeIdeal ei ON ei.EquipeIdealID = eip.EquipeIdealID "
                       "JOIN AreaAtividadePerfilIdeal ai ON ai.AreaAtividadePerfilIdealID = eip.AAPIID "
                       "JOIN AreaAtividade a ON a.AreaAtividadeID = ai.AreaAtividadeID "
                       "LEFT JOIN PerfilIdealCargo pc ON pc.PerfilIdealCargoID = eip.PerfilIdealCargoID "
                       "WHERE eip.EquipeIdealID = :EquipeIdealID AND ei.EmpresaID = :EmpresaID "
                       "ORDER BY eip.EquipeIdealPerfilID"));
    q.bind(QStringLiteral("EquipeIdealID"), EquipeIdealID).bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<Requisito> r;
    for (const auto& l : q.rows()) {
        Requisito x;
        x.EquipeIdealPerfilID = inteiro(l[0]);
        x.EquipeIdealID = inteiro(l[1]);
        x.AreaAtividadeID = inteiro(l[2]);
        x.Area = l[3].toString();
        // NULL and negative keys both become 0, the single value for "no particular option".
        x.PerfilIdealCargoID = std::max(0, inteiro(l[4]));
        // A required option whose PerfilIdealCargo row is not found also ends up as 0 here, and
        // pontuacaoRequisito then raises SemPontuacaoOpcao instead of averaging.
        x.Opcao = x.PerfilIdealCargoID > 0 ? inteiro(l[5]) : 0;
        x.Qtd = inteiro(l[6]);
        r << x;
    }
    return r;
}

// Unlike the functions read by leMembrosFuncoes, these are not limited to functions with an ideal
// profile. The pair order, person then function, must match the lookup in verificaEquipeIdeal.
QSet<QPair<int, int>> leFuncoesEmpresa(data::SqlConnection& c, int EmpresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, AreaAtividadeID FROM ColaboradorArea WHERE EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QSet<QPair<int, int>> r;
    r.reserve(q.recordCount());
    for (const auto& l : q.rows()) r.insert({inteiro(l[0]), inteiro(l[1])});
    return r;
}

// For scores 70, 40 and 90, a requirement without an option gives 200 / 3, about 66.67, over all
// options and not just the first three. Option 2 gives 40, and option 4 raises the exception.
double pontuacaoRequisito(const Requisito& r, const QList<double>& indices) {
    if (r.PerfilIdealCargoID < 1) {
        if (indices.isEmpty()) return 0;
        double soma = 0;
        for (double v : indices) soma += v;
        return soma / double(indices.size());
    }
    if (r.Opcao < 1 || r.Opcao > indices.size())
        throw SemPontuacaoOpcao(QStringLiteral("Não há pontuação para a opção %1 do perfil ideal da função \"%2\".")
                                    .arg(r.Opcao)
                                    .arg(r.Area));
    // Option numbers start at 1 and list positions at 0.
    return indices[r.Opcao - 1];
}

// Results keep the order of the requirements, one for each. Holding the function is tested before
// scoring, so a member who does not hold it can neither count nor raise SemPontuacaoOpcao.
QList<ResultadoRequisito> verificaEquipeIdeal(const QList<Requisito>& requisitos, const QList<MembroFuncoes>& membros,
                                              const QSet<QPair<int, int>>& funcoesEmpresa, const Pontuador& pontua) {
    QList<ResultadoRequisito> r;
    r.reserve(requisitos.size());
    for (const Requisito& req : requisitos) {
        ResultadoRequisito x;
        x.requisito = req;
        for (const MembroFuncoes& m : membros) {
            if (!funcoesEmpresa.contains({m.ColaboradorID, req.AreaAtividadeID})) continue;
            // Set before the score is known, so a row can tell "nobody holds the function" from
            // "holders exist but none passes".
            x.algumComFuncao = true;
            double p = 0;
            try {
                p = pontuacaoRequisito(req, pontua(req.AreaAtividadeID, m.ColaboradorID));
            } catch (const SemPontuacaoOpcao& e) {
                // The check ends here: the member is named in the box.
                throw SemPontuacaoOpcao(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), m.Nome));
            }
            if (atendeRequisito(p)) {
                ++x.encontrados;
                x.atendem << qMakePair(m.Nome, p);
            }
        }
        r << x;
    }
    return r;
}

// With 2 needed, 3 found gives Maior, 2 gives Igual and 1 gives Menor.
CorQuantidade corQuantidade(int encontrados, int necessarios) {
    if (encontrados > necessarios) return CorQuantidade::Maior;
    if (encontrados == necessarios) return CorQuantidade::Igual;
    return CorQuantidade::Menor;
}

} // namespace talvane::teams
