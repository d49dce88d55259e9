/*
 * Computes monthly payroll records and keeps them in the database. TabelasImposto holds the INSS
 * and FGTS rows in memory, while IRRF rows are read for a given date. calculaFolha is the centre:
 * working in memory, it sets the INSS rate on a record's lines, derives the IRRF line and gets the
 * totals through recalcularFolha. criaFolhaPagamento builds the lines and stores the result.
 * calcularFolhaComIRRF reloads a stored record, recalculates it and writes back the differences;
 * it has to follow a change to the lines, as in adicionaLinha and excluiLinha. A tax table with no
 * usable row stops the calculation with FolhaRecusada.
 */
#include "payroll/folha/folha.h"
#include "payroll/folha/tabelas_impostos.h"
#include "payroll/pecas.h"
#include "payroll/reajuste/reajuste.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace talvane::payroll {

using data::SqlConnection;
using data::SqlQuery;

// Thrown by criaFolhaPagamento when the employee has no employment row covering the month, or
// belongs to another company.
const QString kMsgSemVinculo =
    QStringLiteral("Ocorreu um erro ao gerar folha da pagamento. Por favor, entre em contato com o suporte.");
// Thrown by criaFolhaPagamento when the employee's TituloID is null or not positive.
const QString kMsgSemCargo =
    QStringLiteral("[E001]Necessário configurar um Cargo para o funcionário para poder gerar Folha de Pagamento.");

// Shared by the INSS, FGTS and IRRF refusals. The first arg fills %1 with the table's name and the
// second fills %2 with the year, so the order of the two calls matters.
QString mensagemTabelaNaoConfigurada(const QString& tabela, int ano) {
    return QStringLiteral("Tabela de %1 não configurada para o ano de %2.\r\r"
                          "Entre em contato com o suporte: a tabela do ano chega com uma atualização do sistema.\r\r"
                          "Depois que a tabela for incluída, feche o sistema e abra-o de novo para usá-la.\r\r"
                          "Para o suporte: como incluir a tabela sem atualização está descrito no arquivo "
                          "tabelas-impostos.md, na pasta do programa.")
        .arg(tabela)
        .arg(ano);
}

namespace {

// The column order is a contract: the placeholders in insereLinhas and the SELECT in
// copiaPagamentoProximoMes list their values in this same order. A column added here must be added
// in both, at the same position.
const QString kColunasLinha = QStringLiteral(
    "FolhaPagamentoID, FolhaPagamentoItemID, Codigo, Descricao, ValorReferencia, Vencimento, Desconto, "
    "Porcentagem, Desconta, Bonificacao, Agregar");

// Null, zero and negative keys are all stored as NULL, typed as an integer so that the parameter
// keeps its type.
QVariant itemOuNulo(const QVariant& v) {
    return (v.isNull() || v.toInt() <= 0) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt());
}

} // namespace

// ---- tax tables ----------------------------------------------------------------------------

TabelasImposto TabelasImposto::carrega(SqlConnection& c) {
    // Rows keep the order of their keys. The INSS calculation walks a year's brackets in this
    // order, so they must have been inserted from the lowest to the highest. A row without
    // MesInicio counts from January.
    TabelasImposto t;
    SqlQuery qi(&c, QStringLiteral("SELECT Ano, ValorInicio, ValorFinal, Aliquota, MesInicio FROM INSS ORDER BY INSSID"));
    qi.open();
    for (; !qi.eof(); qi.next())
        t.inss.push_back({qi.value(0).toInt(), numeroOuZero(qi.value(1)), numeroOuZero(qi.value(2)), numeroOuZero(qi.value(3)),
                          qi.value(4).isNull() ? 1 : qi.value(4).toInt()});
    SqlQuery qf(&c, QStringLiteral("SELECT Ano, Aliquota FROM FGTS ORDER BY FGTSID"));
    qf.open();
    for (; !qf.eof(); qf.next()) t.fgts.push_back({qf.value(0).toInt(), numeroOuZero(qf.value(1))});
    return t;
}

// Looks at the year alone; which of the year's sets applies to a month is settled in faixasINSS.
bool TabelasImposto::temINSS(int ano) const {
    return std::any_of(inss.begin(), inss.end(), [ano](const FaixaINSS& f) { return f.Ano == ano; });
}

// Returns the brackets of one single period, lowest first, or an empty vector when no period
// covers the date. It doesn't refuse by itself: calculaFolha and insereIRRF turn the empty table
// into FolhaRecusada.
std::vector<FaixaIRRF> carregaTabelaIRRF(SqlConnection& c, const QDate& data) {
    SqlQuery q(&c, QStringLiteral("SELECT DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, "
                                  "DescontoDependente, DescontoSimplificado FROM IRRF WHERE DataInicio <= :Data "
                                  "AND (DataTermino IS NULL OR DataTermino >= :Data) ORDER BY ValorInicio, IRPFID"));
    q.bind(QStringLiteral("Data"), data);
    q.open();
    std::vector<FaixaIRRF> r;
    for (; !q.eof(); q.next())
        r.push_back({data::toDate(q.value(0)), data::toDate(q.value(1)), numeroOuZero(q.value(2)), numeroOuZero(q.value(3)),
                     numeroOuZero(q.value(4)), numeroOuZero(q.value(5)), numeroOuZero(q.value(6)),
                     numeroOuZero(q.value(7))});
    // An open period goes on under a later one: only the latest begun counts,
    // and of two begun the same day the one with an end (written for it).
    const auto depois = [](const FaixaIRRF& a, const FaixaIRRF& b) {
        // Orders by later start first, so min_element below yields the latest period. With one
        // open period begun in January and another begun in May, a date in June matches both in
        // the query and May's is kept.
        if (a.DataInicio != b.DataInicio) return a.DataInicio > b.DataInicio;
        return a.DataTermino.isValid() && !b.DataTermino.isValid();
    };
    // min_element on an empty range returns end(), which must not be dereferenced.
    if (r.empty()) return r;
    // Taken by value, not by reference: erase_if moves elements within r while the lambda is still
    // comparing against it.
    const FaixaIRRF vigente = *std::min_element(r.begin(), r.end(), depois);
    // Keeps the rows with the same start and the same end as the chosen period, where two open
    // ends count as equal. What is left is the full set of brackets of that period.
    std::erase_if(r, [&](const FaixaIRRF& f) {
        return f.DataInicio != vigente.DataInicio || f.DataTermino.isValid() != vigente.DataTermino.isValid() ||
               (f.DataTermino.isValid() && f.DataTermino != vigente.DataTermino);
    });
    return r;
}

namespace {

// The brackets in force in the month of `referencia`, in table order
// (ascending): the year's set with the latest first month not after it. None
// when the year has no rows.
std::vector<const FaixaINSS*> faixasINSS(const TabelasImposto& t, const QDate& referencia) {
    const int ano = referencia.year();
    // Zero means no set found, since months start at 1. With sets starting in months 1 and 5,
    // April picks 1 and June picks 5. A year whose first set starts after the reference month also
    // ends with zero and gives no brackets.
    int mes = 0;
    for (const FaixaINSS& f : t.inss)
        if (f.Ano == ano && f.MesInicio <= referencia.month()) mes = std::max(mes, f.MesInicio);
    // The pointers lead into t.inss, so the result is valid only while that table exists and isn't
    // changed.
    std::vector<const FaixaINSS*> faixas;
    if (mes == 0) return faixas;
    for (const FaixaINSS& f : t.inss)
        if (f.Ano == ano && f.MesInicio == mes) faixas.push_back(&f);
    return faixas;
}

// The ceiling is the highest ValorFinal of the set, or 0 for an empty set, which calculaFolha
// reads as no ceiling.
double tetoDas(const std::vector<const FaixaINSS*>& faixas) {
    double teto = 0;
    for (const FaixaINSS* f : faixas) teto = std::max(teto, f->ValorFinal);
    return teto;
}

} // namespace

double tetoINSS(const TabelasImposto& t, const QDate& referencia) { return tetoDas(faixasINSS(t, referencia)); }

// Returns the month's contribution unrounded; rounding to cents happens when recalcularFolha
// applies the rate. Refuses when no brackets are in force for the month.
double contribuicaoINSS(const TabelasImposto& t, const QDate& referencia, double base) {
    const std::vector<const FaixaINSS*> faixas = faixasINSS(t, referencia);
    if (faixas.empty())
        throw FolhaRecusada(
            {mensagemTabelaNaoConfigurada(QStringLiteral("INSS"), referencia.year()), AvisoFolha::Tipo::Informacao});
    const double teto = tetoDas(faixas);
    // A negative base counts as zero and one above the ceiling is cut to it, so the contribution
    // stops growing there.
    const double b = std::min(std::max(base, 0.0), teto);
    // Before March 2020 the rate of the bracket that holds the base applied to the whole base.
    // With brackets of 7.5% up to 1000 and 9% up to 2000, a base of 1500 gives 0.09 * 1500 = 135.
    if (referencia < QDate(2020, 3, 1)) {
        for (const FaixaINSS* f : faixas)
            if (f->ValorFinal >= b) return f->Aliquota * b;
        return 0;
    }
    // From March 2020 each rate applies only to the slice inside its bracket. With the same
    // brackets, 1500 gives 75 on the first 1000 and 45 on the next 500, in all 120. The slices are
    // measured from the previous bracket's end, not from ValorInicio, which is why the brackets
    // must come in ascending order.
    double total = 0, anterior = 0;
    for (const FaixaINSS* f : faixas) {
        if (b > anterior) total += f->Aliquota * (std::min(b, f->ValorFinal) - anterior);
        anterior = f->ValorFinal;
    }
    return total;
}

// Turns the contribution into a single rate over the whole base, because the INSS line stores a
// rate and not an amount: 120 on 1500 gives 0.08. Above the ceiling the rate falls as the base
// grows. A base of zero gives rate 0 instead of a division by zero, but a missing table is still
// refused.
double aliquotaINSS(const TabelasImposto& t, const QDate& referencia, double base) {
    const double contribuicao = contribuicaoINSS(t, referencia, base);
    return base > 0 ? contribuicao / base : 0;
}

// Uses the row of the latest year not after Ano, so a rate stays in force until a newer row
// replaces it. With rows for 2015 and 2020, the year 2024 takes 2020's and 2014 is refused. Of two
// rows of the same year the first read wins.
double retornaValorFGTS(const TabelasImposto& t, double SalarioBase, int Ano) {
    const TaxaFGTS* vigente = nullptr;
    for (const TaxaFGTS& f : t.fgts)
        if (f.Ano <= Ano && (!vigente || f.Ano > vigente->Ano)) vigente = &f;
    if (vigente) return arredonda(vigente->Aliquota * SalarioBase);
    throw FolhaRecusada({mensagemTabelaNaoConfigurada(QStringLiteral("FGTS"), Ano), AvisoFolha::Tipo::Informacao});
}

// Takes the gross income, not the base after deductions, and the tax already worked out from the
// table. Returns how much to take off that tax, or 0 when no reduction has begun by the date or
// there is no tax.
double reducaoIRRF(const QDate& data, double rendimento, double imposto) {
    // The reduction in force on the date: the latest begun by then.
    static const std::vector<std::pair<QDate, const ReducaoOficialIRRF*>> reducoes = [] {
        // Built once, on the first call. It keeps pointers to the entries of reducoesOficiaisIRRF,
        // so those must stay in place for as long as the program runs.
        std::vector<std::pair<QDate, const ReducaoOficialIRRF*>> r;
        for (const ReducaoOficialIRRF& o : reducoesOficiaisIRRF())
            r.emplace_back(QDate::fromString(QString::fromLatin1(o.inicio), Qt::ISODate), &o);
        return r;
    }();
    // The last match wins, so the official list has to be in ascending order of start date for
    // this to be the latest one begun.
    const ReducaoOficialIRRF* vigente = nullptr;
    for (const auto& [inicio, r] : reducoes)
        if (inicio <= data) vigente = r;
    if (!vigente || imposto <= 0) return 0;
    // Up to isencaoAte the reduction is the fixed maximum; from there to parcialAte it shrinks as
    // the income rises; beyond that it stays 0.
    double reducao = 0;
    if (rendimento <= vigente->isencaoAte) reducao = vigente->reducaoMaxima;
    else if (rendimento <= vigente->parcialAte) reducao = arredonda(vigente->constante - vigente->fator * rendimento);
    // The reduction can cancel the tax but not exceed it: with 200 of tax and a reduction of 250,
    // the result is 200 and nothing is left to withhold. The lower limit covers a formula that
    // goes below zero.
    return std::clamp(reducao, 0.0, imposto);
}

// The rate as a percentage, so 0.275 becomes 27.5. It is 0 when no tax is withheld, even if the
// base falls in a taxed bracket.
double faixaIRRF(const CalculoIRRF& irrf) { return irrf.linha ? arredonda(irrf.aliquota * 100, 4) : 0; }

// Returns base, rate, reduction and tax. linha is set only when there is tax to withhold; on the
// other paths base may be filled while imposto and aliquota keep their initial values, and callers
// must test linha before making an IRRF line.
CalculoIRRF calculaIRRF(const std::vector<FaixaIRRF>& tabela, double rendimento, double inss, int dependentes,
                        const QDate& data) {
    CalculoIRRF r;
    if (tabela.empty()) return r;
    // The legal deductions, INSS plus an amount for each dependent, compete with the simplified
    // discount, and the larger of the two is used, not their sum. With 500 of INSS, two dependents
    // at 190 and a simplified discount of 600, the legal side wins with 880. Both per-table
    // amounts come from the first bracket's row.
    const double legais = inss + dependentes * tabela.front().DescontoDependente;
    // Deductions larger than the income leave no base, never a negative one.
    r.base = arredonda(std::max(0.0, rendimento - std::max(legais, tabela.front().DescontoSimplificado)));
    // The first bracket whose ValorFinal reaches the base decides, so the table must be in
    // ascending order and its last row must reach the highest bases. A bracket with no rate ends
    // the search with no tax.
    for (const FaixaIRRF& f : tabela) {
        if (f.ValorFinal < r.base) continue;
        if (f.Aliquota <= 0) return r;
        // The tax in cents, less the month's reduction; R$ 10,00 or less is
        // not withheld (Lei nº 9.430/1996, art. 67).
        const double tabelado = arredonda(f.Aliquota * r.base - f.DeduzirIR);
        // The reduction is looked up by the income before deductions, while the tax came from the
        // base after them.
        r.reducao = reducaoIRRF(data, rendimento, tabelado);
        const double imposto = arredonda(tabelado - r.reducao);
        if (imposto <= kDispensaIRRF) return r;
        // Set together with aliquota and imposto, past the last early return, so a dispensed tax
        // leaves no rate behind.
        r.linha = true;
        r.aliquota = f.Aliquota;
        r.imposto = imposto;
        return r;
    }
    return r;
}

// ---- lines and totals ----------------------------------------------------------------------

bool ehLinhaINSS(int Codigo, const QString& Descricao) {
    // Both code and description must match, so another line that shares only one of them isn't
    // treated as the INSS contribution.
    return Codigo == kCodigoINSS && Descricao == QLatin1String("INSS");
}

// The INSS line stores its rate as a fraction, so 0.08 is shown as 8. The IRRF line already holds
// a percentage from faixaIRRF and passes through unchanged.
double referenciaExibida(int Codigo, const QString& Descricao, double ValorReferencia) {
    return ehLinhaINSS(Codigo, Descricao) ? arredonda(ValorReferencia * 100) : ValorReferencia;
}

LinhaFolha linhaSalario(double salario) {
    LinhaFolha l;
    l.Codigo = kCodigoSalario;
    l.Descricao = QStringLiteral("SALÁRIO");
    l.ValorReferencia = 30;
    l.Vencimento = salario;
    return l;
}

// Carries only the rate. Desconto is filled in by recalcularFolha, which applies the rate to the
// record's base.
LinhaFolha linhaINSS(double aliquota) {
    LinhaFolha l;
    l.Codigo = kCodigoINSS;
    l.Descricao = QStringLiteral("INSS");
    l.ValorReferencia = aliquota;
    l.Porcentagem = true;
    l.Desconta = true;
    return l;
}

// Unlike the INSS line this one is a fixed amount: Porcentagem isn't set here, so recalcularFolha
// rounds imposto but doesn't derive it again from the reference.
LinhaFolha linhaIRRF(const CalculoIRRF& irrf) {
    LinhaFolha l;
    l.Codigo = kCodigoIRRF;
    l.Descricao = QStringLiteral("IRRF");
    l.ValorReferencia = faixaIRRF(irrf);
    l.Desconto = irrf.imposto;
    l.Desconta = true;
    return l;
}

// Sorts the lines and rewrites their amounts in place, then returns the totals. It works no tax
// out: the IRRF line must already be among the lines, the bracket is just passed through, and FGTS
// is left for the caller. Percentage lines get their amount from ValorReferencia, so whatever
// amount they held before is replaced.
TotaisFolha recalcularFolha(std::vector<LinhaFolha>& linhas, double FaixaIRRF) {
    // The stable sort keeps lines of equal code in their previous order, which matches the order
    // carregaLinhas reads them in.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaFolha& a, const LinhaFolha& b) { return a.Codigo < b.Codigo; });
    TotaisFolha t;
    // What is paid and withheld is whole cents: every line's amount is
    // rounded when it is computed (half up, as the acts round), and the bases
    // and totals are sums of those amounts.
    for (LinhaFolha& l : linhas)
        if (!l.Porcentagem) {
            l.Vencimento = arredonda(l.Vencimento);
            l.Desconto = arredonda(l.Desconto);
        }
    // A percentage earning is that share of the other earnings' base; it
    // joins the base unless it is a bonus.
    double base = 0;
    for (const LinhaFolha& l : linhas)
        if (!l.Desconta && !l.Bonificacao && !l.Porcentagem) base += l.Vencimento;
    base = arredonda(base);
    // Percentage earnings are gathered apart so that they don't build on each other. On a base of
    // 1000, two lines of 10% give 100 each and the base becomes 1200, not 1210. A percentage bonus
    // is paid on the same 1000 but leaves the base as it was.
    double acrescimos = 0;
    for (LinhaFolha& l : linhas)
        if (!l.Desconta && l.Porcentagem) {
            l.Vencimento = arredonda(base * l.ValorReferencia);
            if (!l.Bonificacao) acrescimos += l.Vencimento;
        }
    base = arredonda(base + acrescimos);
    t.BaseFGTS = base;
    t.BaseINSS = base;
    // Deductions are worked out after the percentage earnings, on the enlarged base. Only the INSS
    // line's amount lowers BaseIRRF; other percentage deductions reduce the net pay alone.
    double inss = 0;
    for (LinhaFolha& l : linhas) {
        if (ehLinhaINSS(l.Codigo, l.Descricao)) {
            l.Desconto = arredonda(base * l.ValorReferencia);
            inss = l.Desconto;
        } else if (l.Porcentagem && l.Desconta) {
            l.Desconto = arredonda(base * l.ValorReferencia);
        }
    }
    t.BaseIRRF = arredonda(base - inss);
    for (const LinhaFolha& l : linhas) {
        // Bonuses are included here, although they were kept out of the bases.
        t.TotalVencimento += l.Vencimento;
        t.TotalDesconto += l.Desconto;
    }
    t.TotalVencimento = arredonda(t.TotalVencimento);
    t.TotalDesconto = arredonda(t.TotalDesconto);
    t.SalarioLiquido = arredonda(t.TotalVencimento - t.TotalDesconto);
    t.FaixaIRRF = FaixaIRRF;
    return t;
}

TotaisFolha calculaFolha(std::vector<LinhaFolha>& linhas, const TabelasImposto& t, const std::vector<FaixaIRRF>& irrf,
                         int dependentes, const QDate& data) {
    // The work is done on a copy, so a refusal part way leaves the caller's lines as they were.
    std::vector<LinhaFolha> novas = linhas;
    // This first run is needed just for the base, which the INSS rate depends on; the run after
    // the rate is set gives the actual INSS amount.
    TotaisFolha primeira = recalcularFolha(novas, 0);
    // The INSS line's rate is the effective rate of the month's contribution
    // on the current base; the base leaves out deductions, so it is the same
    // once the rate is set.
    for (LinhaFolha& l : novas)
        if (ehLinhaINSS(l.Codigo, l.Descricao)) l.ValorReferencia = aliquotaINSS(t, data, primeira.BaseINSS);
    primeira = recalcularFolha(novas, 0);
    // The first pass takes the year's FGTS, so a year without it is told
    // before the IRRF table is looked at.
    retornaValorFGTS(t, primeira.BaseFGTS, data.year());
    // Checked after INSS and FGTS, so when several tables are missing the user is told of INSS
    // first, if the record has that line, then FGTS, then IRRF.
    if (irrf.empty())
        throw FolhaRecusada({mensagemTabelaNaoConfigurada(QStringLiteral("IRRF"), data.year()),
                             AvisoFolha::Tipo::Informacao});
    // An earlier IRRF line is dropped before the new one is added, so recalculating doesn't pile
    // them up, and a tax that is no longer due disappears.
    std::erase_if(novas, [](const LinhaFolha& l) { return l.Descricao == QLatin1String("IRRF"); });
    // BaseINSS here is still the full base, not yet cut to the ceiling, and serves as the income.
    // Its difference from BaseIRRF is exactly the INSS withheld, because recalcularFolha subtracts
    // nothing else.
    const CalculoIRRF r = calculaIRRF(irrf, primeira.BaseINSS, primeira.BaseINSS - primeira.BaseIRRF, dependentes, data);
    if (r.linha) novas.push_back(linhaIRRF(r));
    // The last run brings the IRRF line into the deductions and the net pay.
    TotaisFolha totais = recalcularFolha(novas, faixaIRRF(r));
    // Replaces the plain base less INSS with the one the tax was charged on, after dependents or
    // the simplified discount.
    totais.BaseIRRF = r.base;
    // The contribution base is what INSS is charged on: the earnings up to
    // the month's ceiling (all of them when the year has no table).
    if (const double teto = tetoINSS(t, data); teto > 0) totais.BaseINSS = std::min(totais.BaseINSS, teto);
    // FGTS is charged on the whole base; the INSS ceiling applied just above doesn't limit it.
    totais.FGTS = retornaValorFGTS(t, totais.BaseFGTS, data.year());
    linhas = std::move(novas);
    return totais;
}

// ---- benefits ------------------------------------------------------------------------------

QString maiusculasAZ(const QString& texto) {
    // Changes only the letters a to z; accented ones stay as they are, so "saúde" becomes "SAúDE".
    QString r = texto;
    for (QChar& ch : r)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 'a' + 'A');
    return r;
}

// Rounds to a whole number, with halves going to the even neighbour: 0.5 gives 0, 1.5 gives 2 and
// 2.5 gives 2. This differs from the half-up rounding used for money.
double arredondaPar(double v) {
    const double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Turns a benefit into a deduction line, or into nothing when it has no percentage and no amount
// to charge. The percentage is tried first, so a benefit with both is charged by percentage.
std::optional<LinhaFolha> linhaBeneficio(const BeneficioFolha& b) {
    LinhaFolha l;
    l.Codigo = b.BeneficioID;
    QString nome = b.Nome;
    if (b.PlanoSaudeID > 0) nome += QStringLiteral("[") + b.Plano + QStringLiteral(" - ") + b.Acomodacao + QStringLiteral("]");
    l.Descricao = maiusculasAZ(nome);
    l.Desconta = true;
    const bool variavel = b.BeneficioVariavelID > 0;
    // The rounding serves the test alone; the line takes the unrounded value, so 6.5 is stored as
    // 0.065. A variable benefit takes the month's percentage instead of the fixed one. Desconto
    // stays unset here because recalcularFolha works it out.
    if (arredondaPar(numeroOuZero(b.Desconto)) > 0 || (variavel && b.VariavelPercentual > 0)) {
        l.Porcentagem = true;
        l.ValorReferencia = (variavel ? b.VariavelPercentual : numeroOuZero(b.Desconto)) / 100.0;
        return l;
    }
    if (arredondaPar(numeroOuZero(b.ValorDesconto)) > 0 || (variavel && b.VariavelValor > 0)) {
        l.Desconto = variavel ? b.VariavelValor : numeroOuZero(b.ValorDesconto);
        return l;
    }
    return std::nullopt;
}

std::vector<BeneficioFolha> carregaBeneficios(SqlConnection& c, int ColaboradorID, int Ano, int Mes) {
    // The month's values of a variable benefit: its first row of that month.
    SqlQuery q(&c, QStringLiteral(
        "SELECT cb.BeneficioID, b.Nome, cb.PlanoSaudeID, ps.Plano, ps.Acomodacao, cb.Desconto, cb.ValorDesconto, "
        "cb.BeneficioVariavelID, "
        "(SELECT bv.Desconto FROM BeneficioVariavel bv WHERE bv.BeneficioID = cb.BeneficioID AND bv.Ano = :Ano "
        " AND bv.Mes = :Mes ORDER BY bv.BeneficioVariavelID LIMIT 1) AS VarDesconto, "
        "(SELECT bv.ValorDesconto FROM BeneficioVariavel bv WHERE bv.BeneficioID = cb.BeneficioID AND bv.Ano = :Ano "
        " AND bv.Mes = :Mes ORDER BY bv.BeneficioVariavelID LIMIT 1) AS VarValor "
        "FROM ColaboradorBeneficio cb JOIN Beneficio b ON b.BeneficioID = cb.BeneficioID "
        "LEFT JOIN PlanoSaude ps ON ps.PlanoSaudeID = cb.PlanoSaudeID "
        "WHERE cb.ColaboradorID = :ColaboradorID ORDER BY cb.ColaboradorBeneficioID"));
    // Ano and Mes each appear in both subqueries but are bound once by name. Both subqueries pick
    // their row by the same order, so percentage and amount come from the same row of the month.
    q.bind(QStringLiteral("Ano"), Ano).bind(QStringLiteral("Mes"), Mes).bind(QStringLiteral("ColaboradorID"), ColaboradorID);
    q.open();
    std::vector<BeneficioFolha> r;
    r.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        BeneficioFolha b;
        b.BeneficioID = q.value(0).toInt();
        b.Nome = q.value(1).toString();
        // The plan is joined with a LEFT JOIN, so a benefit without one is still read; its null
        // key becomes 0 and linhaBeneficio then leaves the plan out of the description.
        b.PlanoSaudeID = q.value(2).toInt();
        b.Plano = q.value(3).toString();
        b.Acomodacao = q.value(4).toString();
        b.Desconto = q.value(5);
        b.ValorDesconto = q.value(6);
        b.BeneficioVariavelID = q.value(7).toInt();
        b.VariavelPercentual = numeroOuZero(q.value(8));
        b.VariavelValor = numeroOuZero(q.value(9));
        r.push_back(std::move(b));
    }
    return r;
}

// ---- stored records ------------------------------------------------------------------------

int retornaQtdDependentes(SqlConnection& c, int ColaboradorID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorDependente WHERE ColaboradorID = :ColaboradorID"),
                    {{QStringLiteral("ColaboradorID"), ColaboradorID}})
        .toInt();
}

// Writes the lines with one INSERT of many rows. The amounts go in as given, so percentage lines
// should have been through recalcularFolha or be recalculated afterwards.
void insereLinhas(SqlConnection& c, int FolhaPagamentoID, const std::vector<LinhaFolha>& linhas) {
    // Without rows the statement would end at VALUES, which isn't valid SQL.
    if (linhas.empty()) return;
    QString sql = QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (") + kColunasLinha + QStringLiteral(") VALUES ");
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (i) sql += QLatin1Char(',');
        // arg replaces each %1 in the group with the row number, so row 2 gets :F2, :I2 and so on;
        // the binding loop below builds the same names.
        sql += QStringLiteral("(:F%1,:I%1,:C%1,:D%1,:R%1,:V%1,:X%1,:P%1,:T%1,:B%1,:A%1)").arg(i);
    }
    SqlQuery q(&c, sql);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaFolha& l = linhas[i];
        const QString n = QString::number(i);
        q.bind(QStringLiteral("F") + n, FolhaPagamentoID)
            .bind(QStringLiteral("I") + n, itemOuNulo(l.FolhaPagamentoItemID))
            .bind(QStringLiteral("C") + n, l.Codigo)
            .bind(QStringLiteral("D") + n, l.Descricao)
            .bind(QStringLiteral("R") + n, l.ValorReferencia)
            .bind(QStringLiteral("V") + n, l.Vencimento)
            .bind(QStringLiteral("X") + n, l.Desconto)
            .bind(QStringLiteral("P") + n, l.Porcentagem)
            .bind(QStringLiteral("T") + n, l.Desconta)
            .bind(QStringLiteral("B") + n, l.Bonificacao)
            .bind(QStringLiteral("A") + n, l.Agregar.isNull() ? QVariant(QMetaType(QMetaType::Bool)) : QVariant(l.Agregar.toBool()));
    }
    q.exec();
}

// FolhaPagamentoDetalheID is filled in here, and a nonzero value is how calcularFolhaComIRRF later
// tells stored lines from new ones.
std::vector<LinhaFolha> carregaLinhas(SqlConnection& c, int FolhaPagamentoID) {
    SqlQuery q(&c, QStringLiteral("SELECT FolhaPagamentoDetalheID, FolhaPagamentoItemID, Codigo, Descricao, "
                                  "ValorReferencia, Vencimento, Desconto, Porcentagem, Desconta, Bonificacao, Agregar "
                                  "FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :ID "
                                  "ORDER BY Codigo, FolhaPagamentoDetalheID"));
    q.bind(QStringLiteral("ID"), FolhaPagamentoID);
    q.open();
    std::vector<LinhaFolha> r;
    for (; !q.eof(); q.next()) {
        LinhaFolha l;
        l.FolhaPagamentoDetalheID = q.value(0).toLongLong();
        l.FolhaPagamentoItemID = q.value(1);
        l.Codigo = q.value(2).toInt();
        l.Descricao = q.value(3).toString();
        l.ValorReferencia = numeroOuZero(q.value(4));
        l.Vencimento = numeroOuZero(q.value(5));
        l.Desconto = numeroOuZero(q.value(6));
        l.Porcentagem = q.value(7).toBool();
        l.Desconta = q.value(8).toBool();
        l.Bonificacao = q.value(9).toBool();
        l.Agregar = q.value(10);
        r.push_back(std::move(l));
    }
    return r;
}

void insereSalario(SqlConnection& c, int FolhaPagamentoID, double Salario) {
    insereLinhas(c, FolhaPagamentoID, {linhaSalario(Salario)});
}

void insereINSS(SqlConnection& c, const TabelasImposto& t, const QDate& referencia, int FolhaPagamentoID,
                double SalarioBase) {
    insereLinhas(c, FolhaPagamentoID, {linhaINSS(aliquotaINSS(t, referencia, SalarioBase))});
}

// Stores the benefit lines without recalculating the record; percentage lines stay without an
// amount until calcularFolhaComIRRF runs.
void insereBeneficios(SqlConnection& c, int FolhaPagamentoID, int ColaboradorID, int Ano, int Mes) {
    std::vector<LinhaFolha> linhas;
    for (const BeneficioFolha& b : carregaBeneficios(c, ColaboradorID, Ano, Mes))
        if (auto l = linhaBeneficio(b)) linhas.push_back(*l);
    insereLinhas(c, FolhaPagamentoID, linhas);
}

// Replaces the record's IRRF line and returns the bracket as a percentage. The totals in
// FolhaPagamento aren't updated here.
double insereIRRF(SqlConnection& c, const QDate& Data, int FolhaPagamentoID, int ColaboradorID,
                  double SalarioDescontandoINSS) {
    // The table is checked before the transaction starts, so a refusal leaves the old IRRF line in
    // place.
    const std::vector<FaixaIRRF> tabela = carregaTabelaIRRF(c, Data);
    if (tabela.empty())
        throw FolhaRecusada({mensagemTabelaNaoConfigurada(QStringLiteral("IRRF"), Data.year()),
                             AvisoFolha::Tipo::Informacao});
    // The income is the base less INSS plus the record's INSS line.
    const double inss = numeroOuZero(c.scalar(QStringLiteral("SELECT SUM(Desconto) FROM FolhaPagamentoDetalhe "
                                                    "WHERE FolhaPagamentoID = :ID AND Codigo = :Codigo AND Descricao = 'INSS'"),
                                     {{QStringLiteral("ID"), FolhaPagamentoID}, {QStringLiteral("Codigo"), int(kCodigoINSS)}}));
    // With 4500 passed in and 500 of INSS stored, the income handed over is 5000; calculaIRRF then
    // subtracts the INSS itself, so passing 4500 would deduct it twice.
    const CalculoIRRF r = calculaIRRF(tabela, SalarioDescontandoINSS + inss, inss, retornaQtdDependentes(c, ColaboradorID),
                                      Data);
    data::Transaction tx(c);
    c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :ID AND Descricao = 'IRRF'"),
              {{QStringLiteral("ID"), FolhaPagamentoID}});
    if (r.linha) insereLinhas(c, FolhaPagamentoID, {linhaIRRF(r)});
    tx.commit();
    return faixaIRRF(r);
}

namespace {

void gravaTotais(SqlConnection& c, int FolhaPagamentoID, const TotaisFolha& t) {
    c.execute(QStringLiteral("UPDATE FolhaPagamento SET BaseFGTS = :BaseFGTS, BaseINSS = :BaseINSS, "
                             "BaseIRRF = :BaseIRRF, TotalVencimento = :TotalVencimento, TotalDesconto = :TotalDesconto, "
                             "SalarioLiquido = :SalarioLiquido, FGTS = :FGTS, FaixaIRRF = :FaixaIRRF "
                             "WHERE FolhaPagamentoID = :ID"),
              {{QStringLiteral("BaseFGTS"), t.BaseFGTS},
               {QStringLiteral("BaseINSS"), t.BaseINSS},
               {QStringLiteral("BaseIRRF"), t.BaseIRRF},
               {QStringLiteral("TotalVencimento"), t.TotalVencimento},
               {QStringLiteral("TotalDesconto"), t.TotalDesconto},
               {QStringLiteral("SalarioLiquido"), t.SalarioLiquido},
               {QStringLiteral("FGTS"), t.FGTS},
               {QStringLiteral("FaixaIRRF"), t.FaixaIRRF},
               {QStringLiteral("ID"), FolhaPagamentoID}});
}

} // namespace

// Creates an unvalidated record for the month of Referencia and returns its key. The salary and
// TituloID are copied into the record, so later changes to the employee don't alter it.
int criaFolhaPagamento(SqlConnection& c, const TabelasImposto& t, int EmpresaID, int ColaboradorID,
                       const QDate& Referencia) {
    // The whole month decides who is employed: someone admitted on the 20th, or terminated on the
    // 1st, still gets a record for it.
    const QDate eom = fimDoMes(Referencia);
    const QDate inicioMes(eom.year(), eom.month(), 1);
    // The employment row: the first by key admitted by the month's end and
    // not terminated before the month.
    SqlQuery qv(&c, QStringLiteral(
        "SELECT a.ColaboradorAdmissaoRescisaoID, a.Salario, c.TituloID FROM ColaboradorAdmissaoRescisao a "
        "JOIN Colaborador c ON c.ColaboradorID = a.ColaboradorID "
        "WHERE a.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID AND a.DataAdmissao <= :Fim "
        "AND (a.DataRescisao IS NULL OR a.DataRescisao >= :Inicio) "
        "ORDER BY a.ColaboradorAdmissaoRescisaoID") + c.dialect().limit(1));
    qv.bind(QStringLiteral("ColaboradorID"), ColaboradorID)
        .bind(QStringLiteral("EmpresaID"), EmpresaID)
        .bind(QStringLiteral("Fim"), eom)
        .bind(QStringLiteral("Inicio"), inicioMes);
    qv.open();
    if (qv.eof()) throw FolhaRecusada({kMsgSemVinculo, AvisoFolha::Tipo::Alerta});
    const int vinculo = qv.value(0).toInt();
    const double salario = numeroOuZero(qv.value(1));
    const int titulo = qv.value(2).toInt();
    if (titulo <= 0) throw FolhaRecusada({kMsgSemCargo, AvisoFolha::Tipo::Alerta});

    // Lines and figures first, in memory: a missing table refuses before anything is written.
    std::vector<LinhaFolha> linhas;
    linhas.push_back(linhaSalario(salario));
    // The rate from the bare salary is a starting value; calculaFolha sets it again from the full
    // base. The call also refuses early when the INSS table has no brackets for the month.
    linhas.push_back(linhaINSS(aliquotaINSS(t, Referencia, salario)));
    for (const BeneficioFolha& b : carregaBeneficios(c, ColaboradorID, eom.year(), eom.month()))
        if (auto l = linhaBeneficio(b)) linhas.push_back(*l);
    const TotaisFolha totais =
        calculaFolha(linhas, t, carregaTabelaIRRF(c, Referencia), retornaQtdDependentes(c, ColaboradorID), Referencia);

    // The header goes first because the lines need its generated key. Both share one transaction,
    // so a record isn't committed without its lines.
    data::Transaction tx(c);
    SqlQuery qh(&c, QStringLiteral(
        "INSERT INTO FolhaPagamento (ColaboradorID, Referencia, TituloID, ColaboradorAdmissaoRescisaoID, SalarioBase, "
        "HashNum, TotalVencimento, TotalDesconto, SalarioLiquido, BaseFGTS, BaseINSS, BaseIRRF, FGTS, FaixaIRRF, "
        "Validado, Demissao, AvisoPrevio, MultaFGTS, FeriasProporcional, DecimoTerceiroProporcional, Multa, "
        "OutrosEncargos) VALUES (:ColaboradorID, :Referencia, :TituloID, :Vinculo, :SalarioBase, :HashNum, "
        ":TotalVencimento, :TotalDesconto, :SalarioLiquido, :BaseFGTS, :BaseINSS, :BaseIRRF, :FGTS, :FaixaIRRF, "
        "FALSE, FALSE, 0, 0, 0, 0, 0, 0)"));
    qh.bind(QStringLiteral("ColaboradorID"), ColaboradorID)
        .bind(QStringLiteral("Referencia"), Referencia)
        .bind(QStringLiteral("TituloID"), titulo)
        .bind(QStringLiteral("Vinculo"), vinculo)
        .bind(QStringLiteral("SalarioBase"), salario)
        .bind(QStringLiteral("HashNum"), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")))
        .bind(QStringLiteral("TotalVencimento"), totais.TotalVencimento)
        .bind(QStringLiteral("TotalDesconto"), totais.TotalDesconto)
        .bind(QStringLiteral("SalarioLiquido"), totais.SalarioLiquido)
        .bind(QStringLiteral("BaseFGTS"), totais.BaseFGTS)
        .bind(QStringLiteral("BaseINSS"), totais.BaseINSS)
        .bind(QStringLiteral("BaseIRRF"), totais.BaseIRRF)
        .bind(QStringLiteral("FGTS"), totais.FGTS)
        .bind(QStringLiteral("FaixaIRRF"), totais.FaixaIRRF);
    qh.exec();
    const int id = int(qh.lastInsertId());
    insereLinhas(c, id, linhas);
    tx.commit();
    return id;
}

namespace {

// Reserves n consecutive keys of a table's generated key inside the caller's
// transaction and returns the first: the sequence moves past them
// (PostgreSQL), or the table's counter does (SQLite).
qint64 reservaChaves(SqlConnection& c, const QString& tabela, int n) {
    // The table's name and key come from the registered schema because they are placed directly in
    // the SQL text below, where they can't be bound as values.
    const data::TableDef* t = data::SchemaRegistry::instance().find(tabela);
    if (!t || !t->hasIdentity()) throw data::DatabaseError(QStringLiteral("%1: a tabela não gera chaves.").arg(tabela));
    const QString chave = t->primaryKey();
    if (c.engine() == data::Engine::PostgreSQL) {
        const QString seq = c.scalar(QStringLiteral("SELECT pg_get_serial_sequence(:T, :K)"),
                                     {{QStringLiteral("T"), t->name().toLower()}, {QStringLiteral("K"), chave.toLower()}})
                                .toString();
        // nextval takes the first key and setval moves the sequence to the last one. For 3 keys
        // with 101 next, setval returns 103 and the first is 103 - 3 + 1 = 101.
        const qint64 ultima = c.scalar(QStringLiteral("SELECT setval(CAST(:S AS regclass), nextval(CAST(:S AS regclass)) + :N - 1)"),
                                       {{QStringLiteral("S"), seq}, {QStringLiteral("N"), n}})
                                  .toLongLong();
        return ultima - n + 1;
    }
    // Takes the larger of the highest key in the table and the counter, so keys of deleted rows
    // aren't handed out again. With 50 as the larger and 3 wanted, the counter goes to 53 and the
    // first key is 51; an empty table with no counter starts at 1.
    const qint64 maior = c.scalar(QStringLiteral("SELECT MAX(k) FROM (SELECT MAX(%1) AS k FROM %2 UNION ALL "
                                                 "SELECT seq FROM sqlite_sequence WHERE name = :T COLLATE NOCASE)")
                                      .arg(chave, t->name()),
                                  {{QStringLiteral("T"), t->name()}})
                             .toLongLong();
    // The UPDATE touches no row while the table has no entry in sqlite_sequence, and then the
    // entry is inserted instead.
    if (c.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = :U WHERE name = :T COLLATE NOCASE"),
                  {{QStringLiteral("U"), maior + n}, {QStringLiteral("T"), t->name()}}) == 0)
        c.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:T, :U)"),
                  {{QStringLiteral("U"), maior + n}, {QStringLiteral("T"), t->name()}});
    return maior + 1;
}

} // namespace

// Recalculates a stored record and saves the changed lines and the totals. data chooses the tax
// tables, so it should be a date in the record's month.
TotaisFolha calcularFolhaComIRRF(SqlConnection& c, const TabelasImposto& t, int FolhaPagamentoID, const QDate& data) {
    const int colaborador =
        c.scalar(QStringLiteral("SELECT ColaboradorID FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"),
                 {{QStringLiteral("ID"), FolhaPagamentoID}})
            .toInt();
    // The lines as stored are kept beside the working copy, to tell afterwards which ones changed.
    // Being const, the vector also keeps the pointers held in antes valid.
    const std::vector<LinhaFolha> guardadas = carregaLinhas(c, FolhaPagamentoID);
    std::vector<LinhaFolha> linhas = guardadas;
    const TotaisFolha totais =
        calculaFolha(linhas, t, carregaTabelaIRRF(c, data), retornaQtdDependentes(c, colaborador), data);

    data::Transaction tx(c);
    // calculaFolha has already dropped the old IRRF line from linhas, so its stored row goes too;
    // if tax is still due, the new line comes back with key 0 and is inserted.
    c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :ID AND Descricao = 'IRRF'"),
              {{QStringLiteral("ID"), FolhaPagamentoID}});
    QHash<qint64, const LinhaFolha*> antes;
    for (const LinhaFolha& l : guardadas) antes.insert(l.FolhaPagamentoDetalheID, &l);
    std::vector<LinhaFolha> novas;
    for (const LinhaFolha& l : linhas) {
        if (l.FolhaPagamentoDetalheID == 0) {
            novas.push_back(l);
            continue;
        }
        // A percentage line follows the current base (the INSS line's rate as
        // well); a line stored with fractions of a cent gets its amount in cents.
        const LinhaFolha* a = antes.value(l.FolhaPagamentoDetalheID);
        // Unchanged lines cause no UPDATE. Description, code and flags aren't compared because
        // calculaFolha doesn't change them on a stored line.
        if (a && a->Desconto == l.Desconto && a->Vencimento == l.Vencimento && a->ValorReferencia == l.ValorReferencia)
            continue;
        c.execute(QStringLiteral("UPDATE FolhaPagamentoDetalhe SET Desconto = :Desconto, Vencimento = :Vencimento, "
                                 "ValorReferencia = :ValorReferencia WHERE FolhaPagamentoDetalheID = :ID"),
                  {{QStringLiteral("Desconto"), l.Desconto},
                   {QStringLiteral("Vencimento"), l.Vencimento},
                   {QStringLiteral("ValorReferencia"), l.ValorReferencia},
                   {QStringLiteral("ID"), l.FolhaPagamentoDetalheID}});
    }
    insereLinhas(c, FolhaPagamentoID, novas);
    gravaTotais(c, FolhaPagamentoID, totais);
    tx.commit();
    return totais;
}

TotaisFolha adicionaLinha(SqlConnection& c, const TabelasImposto& t, int FolhaPagamentoID, const LinhaFolha& linha,
                          const QDate& data) {
    // The outer transaction spans both the insert and the recalculation, so a refusal such as a
    // missing tax table is thrown before this commit.
    data::Transaction tx(c);
    insereLinhas(c, FolhaPagamentoID, {linha});
    const TotaisFolha r = calcularFolhaComIRRF(c, t, FolhaPagamentoID, data);
    tx.commit();
    return r;
}

TotaisFolha excluiLinha(SqlConnection& c, const TabelasImposto& t, int FolhaPagamentoID, qint64 FolhaPagamentoDetalheID,
                        const QDate& data) {
    data::Transaction tx(c);
    // The record's key is part of the condition, so a line that belongs to another record isn't
    // deleted. The recalculation runs even if no line matched.
    c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoDetalheID = :ID "
                             "AND FolhaPagamentoID = :Folha"),
              {{QStringLiteral("ID"), FolhaPagamentoDetalheID}, {QStringLiteral("Folha"), FolhaPagamentoID}});
    const TotaisFolha r = calcularFolhaComIRRF(c, t, FolhaPagamentoID, data);
    tx.commit();
    return r;
}

// Builds a line from a user's entry: "P" in TipoValor makes it a percentage and "D" in
// TipoDesconto a deduction; other values mean a fixed amount and an earning.
LinhaFolha linhaLancamento(const QString& TipoValor, const QString& TipoDesconto, double valor, bool Bonificacao,
                           int Codigo, const QString& Descricao, const QVariant& FolhaPagamentoItemID) {
    LinhaFolha l;
    l.Codigo = Codigo;
    l.Descricao = Descricao;
    l.Bonificacao = Bonificacao;
    l.FolhaPagamentoItemID = FolhaPagamentoItemID;
    l.Porcentagem = TipoValor == QLatin1String("P");
    l.Desconta = TipoDesconto == QLatin1String("D");
    // A percentage typed as 5 is kept as 0.05, the form recalcularFolha multiplies by. For
    // percentage lines the money columns are provisional until that runs.
    l.ValorReferencia = l.Porcentagem ? valor / 100.0 : 1;
    if (l.Desconta)
        l.Desconto = l.Porcentagem ? valor / 100.0 : valor;
    else if (!l.Porcentagem)
        l.Vencimento = valor;
    return l;
}

// Returns the keys of the validated records only, with both ends of the period included.
QList<int> retornaFolhaPagamentoIDRelatorioHolerite(SqlConnection& c, int ColaboradorID, const QDate& ReferenciaInicio,
                                                     const QDate& ReferenciaFim) {
    SqlQuery q(&c, QStringLiteral("SELECT FolhaPagamentoID FROM FolhaPagamento WHERE ColaboradorID = :ColaboradorID "
                                  "AND Validado = TRUE AND Referencia >= :Inicio AND Referencia <= :Fim "
                                  "ORDER BY FolhaPagamentoID"));
    q.bind(QStringLiteral("ColaboradorID"), ColaboradorID)
        .bind(QStringLiteral("Inicio"), ReferenciaInicio)
        .bind(QStringLiteral("Fim"), ReferenciaFim);
    q.open();
    QList<int> ids;
    for (; !q.eof(); q.next()) ids << q.value(0).toInt();
    return ids;
}

// Does the search above for many employees in one query. An employee with no validated record in
// the period has no entry in the result, so look keys up with value() or contains().
QHash<int, QList<int>> retornaFolhasPagamentoPorColaborador(SqlConnection& c, const QList<int>& ColaboradorIDs,
                                                            const QDate& ReferenciaInicio, const QDate& ReferenciaFim) {
    QHash<int, QList<int>> r;
    if (ColaboradorIDs.isEmpty()) return r;
    const data::Dialect& dia = c.dialect();
    SqlQuery q(&c, QStringLiteral("SELECT ColaboradorID, FolhaPagamentoID FROM FolhaPagamento WHERE ") +
                       dia.inKeyList(QStringLiteral("ColaboradorID"), QStringLiteral("IDs")) +
                       QStringLiteral(" AND Validado = TRUE AND Referencia >= :Inicio AND Referencia <= :Fim "
                                      "ORDER BY FolhaPagamentoID"));
    q.bind(QStringLiteral("IDs"), dia.keyList(ColaboradorIDs))
        .bind(QStringLiteral("Inicio"), ReferenciaInicio)
        .bind(QStringLiteral("Fim"), ReferenciaFim);
    q.open();
    for (; !q.eof(); q.next()) r[q.value(0).toInt()] << q.value(1).toInt();
    return r;
}

// The lines go before the record they refer to, in one transaction, so lines aren't left without
// their record.
void excluiFolhaPagamento(SqlConnection& c, int FolhaPagamentoID) {
    data::Transaction tx(c);
    const QVariantMap p{{QStringLiteral("ID"), FolhaPagamentoID}};
    c.execute(QStringLiteral("DELETE FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :ID"), p);
    c.execute(QStringLiteral("DELETE FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"), p);
    tx.commit();
}

// Sums the termination amounts of the row's validated termination records. It is recomputed from
// scratch, so repeating the call is harmless, and the outer COALESCE gives 0 when no record
// qualifies. Rows without DataRescisao are left alone.
void atualizaValorDemissao(SqlConnection& c, int ColaboradorAdmissaoRescisaoID) {
    c.execute(QStringLiteral(
                  "UPDATE ColaboradorAdmissaoRescisao SET ValorDemissao = (SELECT "
                  "COALESCE(SUM(COALESCE(f.AvisoPrevio, 0) + COALESCE(f.MultaFGTS, 0) + COALESCE(f.FeriasProporcional, 0) "
                  "+ COALESCE(f.DecimoTerceiroProporcional, 0) + COALESCE(f.Multa, 0) + COALESCE(f.OutrosEncargos, 0)), 0) "
                  "FROM FolhaPagamento f WHERE f.ColaboradorAdmissaoRescisaoID = :ID AND f.Demissao = TRUE "
                  "AND f.Validado = TRUE) "
                  "WHERE ColaboradorAdmissaoRescisaoID = :ID AND DataRescisao IS NOT NULL"),
              {{QStringLiteral("ID"), ColaboradorAdmissaoRescisaoID}});
}

// Copies records to the following month, lines included, and returns the new keys in the order of
// the list given. Amounts are copied as stored, with no recalculation. The copies are marked
// validated and not as termination, and the termination amounts aren't carried over.
QList<int> copiaPagamentoProximoMes(SqlConnection& c, const QList<int>& FolhaPagamentoIDs) {
    QList<int> novos;
    if (FolhaPagamentoIDs.isEmpty()) return novos;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    data::Transaction tx(c);
    const int n = int(FolhaPagamentoIDs.size());
    // The keys are fixed before anything is inserted, so headers and lines can each be copied by
    // one statement and still agree on which copy is whose.
    const qint64 primeiro = reservaChaves(c, QStringLiteral("FolhaPagamento"), n);
    // The copies take the reserved keys in the order of the records' own keys:
    // the record with the k-th smallest key gets primeiro + k - 1. The list
    // travels as one value; every statement pairs the keys the same way.
    const data::Dialect& dia = c.dialect();
    const QString chaves = dia.keyList(FolhaPagamentoIDs);
    const QString filtro = dia.inKeyList(QStringLiteral("FolhaPagamentoID"), QStringLiteral("IDs"));
    // Ends at "m.origem = " so that each statement adds its own column. ROW_NUMBER starts at 1,
    // hence Base is bound as primeiro - 1.
    const QString mapa = QStringLiteral(" JOIN (SELECT FolhaPagamentoID AS origem, :Base + ROW_NUMBER() OVER "
                                        "(ORDER BY FolhaPagamentoID) AS novo FROM FolhaPagamento WHERE ") +
                         filtro + QStringLiteral(") m ON m.origem = ");
    {
        // Every listed record must exist (a repeated key counts once, so it fails too).
        SqlQuery conta(&c, QStringLiteral("SELECT COUNT(*) FROM FolhaPagamento WHERE ") + filtro);
        conta.bind(QStringLiteral("IDs"), chaves);
        conta.open();
        if (conta.value(0).toInt() != n) throw data::DatabaseError(QStringLiteral("Pagamento a copiar não encontrado."));
    }
    SqlQuery qh(&c, QStringLiteral(
        "INSERT INTO FolhaPagamento (FolhaPagamentoID, ColaboradorID, TituloID, ColaboradorAdmissaoRescisaoID, "
        "SalarioBase, TotalVencimento, TotalDesconto, SalarioLiquido, BaseFGTS, BaseINSS, FGTS, BaseIRRF, FaixaIRRF, "
        "Referencia, HashNum, Validado, Demissao) "
        "SELECT m.novo, f.ColaboradorID, f.TituloID, f.ColaboradorAdmissaoRescisaoID, f.SalarioBase, "
        "f.TotalVencimento, f.TotalDesconto, f.SalarioLiquido, f.BaseFGTS, f.BaseINSS, f.FGTS, f.BaseIRRF, f.FaixaIRRF, ") +
        dia.addMonths(QStringLiteral("f.Referencia"), QStringLiteral("1")) +
        QStringLiteral(", :HashNum, TRUE, FALSE FROM FolhaPagamento f") + mapa + QStringLiteral("f.FolhaPagamentoID"));
    qh.bind(QStringLiteral("Base"), primeiro - 1).bind(QStringLiteral("IDs"), chaves).bind(QStringLiteral("HashNum"), stamp);
    qh.exec();
    // The lines' own keys are generated anew; the ORDER BY is there to hand them out in the
    // original order, which settles ties between equal codes in carregaLinhas.
    SqlQuery ql(&c, QStringLiteral("INSERT INTO FolhaPagamentoDetalhe (") + kColunasLinha +
                        QStringLiteral(") SELECT m.novo, d.FolhaPagamentoItemID, d.Codigo, d.Descricao, "
                                       "d.ValorReferencia, d.Vencimento, d.Desconto, d.Porcentagem, d.Desconta, "
                                       "d.Bonificacao, d.Agregar FROM FolhaPagamentoDetalhe d") +
                        mapa + QStringLiteral("d.FolhaPagamentoID ORDER BY d.FolhaPagamentoDetalheID"));
    ql.bind(QStringLiteral("Base"), primeiro - 1).bind(QStringLiteral("IDs"), chaves);
    ql.exec();
    tx.commit();
    // The new keys in the order asked for.
    QList<int> ordem = FolhaPagamentoIDs;
    // A key's position in the sorted list is its rank in ROW_NUMBER less one. For the list 30, 10,
    // 20 with primeiro at 101, the result is 103, 101, 102. This relies on the keys being
    // distinct, which the count above has enforced.
    std::sort(ordem.begin(), ordem.end());
    novos.reserve(n);
    for (int id : FolhaPagamentoIDs)
        novos << int(primeiro + (std::lower_bound(ordem.cbegin(), ordem.cend(), id) - ordem.cbegin()));
    return novos;
}

} // namespace talvane::payroll
