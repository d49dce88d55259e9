/*
 * Filters the rows of a collective salary adjustment and simulates it in memory, without saving
 * anything. filtraLinhas returns indexes into the row vector and simula takes such indexes as the
 * visible rows, so the vector must not be reordered or shortened between the two. simula writes
 * its results into the rows, and corSimulacao reads them afterwards, so it should be given the
 * same reason.
 */
#include "payroll/reajuste/reajustecoletivo.h"
#include "core/data/textoportugues.h"

#include "core/format/brformat.h"
#include "profiles/ocupacao/ocupacao.h"

#include <cmath>

namespace talvane::payroll {

// Uses the average year length: 10000 days / 365,25 = 27,4, shown as "27 anos".
QString textoIdade(const QDate& nascimento, const QDate& hoje) {
    if (!nascimento.isValid()) return QStringLiteral("-");
    return QString::number(int(std::floor(nascimento.daysTo(hoje) / 365.25))) + QStringLiteral(" anos");
}

// Counts changes of calendar year, not full years: from 31 December to the next day is already 1.
// The caller must check the date first, as an invalid QDate has year 0.
int anosDeCalendario(const QDate& ultimoReajuste, const QDate& hoje) { return hoje.year() - ultimoReajuste.year(); }

QString textoTempoDeCasa(const QDate& admissao, const QDate& hoje) {
    if (!admissao.isValid()) return QStringLiteral("-");
    // 30,4375 is 365,25 / 12, the average month. For 800 days this gives 26 months, shown as "2
    // Anos e 2 Meses".
    const int meses = int(std::floor(admissao.daysTo(hoje) / 30.4375));
    if (meses < 12) return QString::number(meses) + QStringLiteral(" Meses");
    const int anos = meses / 12, resto = meses % 12;
    if (resto == 0) return QString::number(anos) + QStringLiteral(" Anos");
    return QString::number(anos) + QStringLiteral(" Anos e ") + QString::number(resto) + QStringLiteral(" Meses");
}

QString textoUltimoReajuste(const LinhaReajusteColetivo& l) {
    return l.UltimoReajuste.isValid() ? fmt::date(l.UltimoReajuste) : QStringLiteral("-");
}

std::vector<int> filtraLinhas(const std::vector<LinhaReajusteColetivo>& linhas, const FiltroReajuste& f) {
    const QString nome = f.nome.trimmed();
    // A filter counts as active only if it can be applied: a blank name or an invalid percentage
    // switches it off, so it doesn't empty the list.
    const bool porNome = f.filtroNome && !nome.isEmpty();
    const bool porDissidio = f.motivo == Motivo::Dissidio && f.opcao != OpcaoDissidio::Todos && f.porcentagemValida;
    const bool algum = porNome || f.semReajuste || f.maisDeUmAno || porDissidio;
    std::vector<int> r;
    r.reserve(linhas.size());
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaReajusteColetivo& l = linhas[size_t(i)];
        // Active filters are joined by "or": with the name and semReajuste both on, a row matching
        // either one is kept. With none active every row passes. For the agreement filter, a row
        // that already has 3 passes when 5 is asked, and one that has 5 doesn't.
        const bool passa = !algum || (porNome && data::contemTexto(l.Nome, nome)) || (f.semReajuste && l.Reajustado == 0) ||
                           (f.maisDeUmAno && l.Tempo >= 1) || (porDissidio && l.Porcentagem < f.porcentagem);
        if (passa) r.push_back(i);
    }
    return r;
}

TotaisSimulacao simula(std::vector<LinhaReajusteColetivo>& linhas, const std::vector<int>& visiveis,
                       double porcentagem, Motivo motivo, OpcaoDissidio opcao, const NiveisPorCargo& niveis) {
    TotaisSimulacao t;
    // All rows are cleared, also those not visible, so that no figures from an earlier simulation
    // remain on a row now filtered out.
    for (LinhaReajusteColetivo& l : linhas) {
        l.simulado = false;
        l.PctSimulado = l.ValorReajuste = l.NovoSalario = 0;
        l.MotivoSimulado.clear();
        l.LetraSimulada.clear();
        l.NovoNivelID = 0;
        l.NovoNivel.clear();
    }
    for (int i : visiveis) {
        LinhaReajusteColetivo& l = linhas[size_t(i)];
        t.folhaAnterior += l.Salario;
        // Visible rows left unselected enter both payroll totals with their present salary, so the
        // two totals differ only by the adjustments. Rows filtered out enter neither.
        if (!l.selecionado) {
            t.folhaNova += l.Salario;
            continue;
        }
        double pct = porcentagem;
        // Only what is still lacking is given: with 6% asked and 4% already received, 2%; with 7%
        // received, 0 and not a cut. A row at 0 still counts as simulated.
        if (motivo == Motivo::Dissidio && opcao == OpcaoDissidio::Diferenca) pct = std::max(0.0, porcentagem - l.Porcentagem);
        l.simulado = true;
        l.PctSimulado = pct;
        // Not rounded: the amount is the salary's share, the new salary the sum.
        l.ValorReajuste = l.Salario * pct / 100.0;
        l.NovoSalario = l.Salario + l.ValorReajuste;
        t.totalReajuste += l.ValorReajuste;
        t.folhaNova += l.NovoSalario;
        switch (motivo) {
        case Motivo::Dissidio: l.MotivoSimulado = QStringLiteral("Dissídio"); break;
        case Motivo::Meritismo: l.MotivoSimulado = QStringLiteral("Meritísmo"); break;
        case Motivo::Outros: l.MotivoSimulado = QStringLiteral("Outro"); break;
        }
        l.LetraSimulada = letraMotivo(motivo);
        // The present level is the starting value and stays if no higher one is found below.
        l.NovoNivelID = l.TituloPlanoCarreiraID;
        l.NovoNivel = l.Plano;
        const double mensal = equivalenteMensal(l.NovoSalario, tipoSalario(l.Tipo));
        // The level's end is monthly, so an hourly salary is converted first: 15 an hour is 3300
        // and passes an end of 3000. Ordem 1 is the top and has nothing above it, and an end of 0
        // means there is no limit to pass.
        if (motivo != Motivo::Dissidio && l.NivelFim > 0 && mensal > l.NivelFim && l.NivelOrdem >= 2) {
            // proximoNivelAcima compares only tituloID and ordem, so the other fields can keep
            // their defaults.
            NivelCarreira atual;
            atual.id = l.TituloPlanoCarreiraID;
            atual.tituloID = l.TituloID;
            atual.ordem = l.NivelOrdem;
            const auto it = niveis.constFind(l.TituloID);
            if (it != niveis.constEnd())
                if (const NivelCarreira* acima = proximoNivelAcima(*it, atual)) {
                    l.NovoNivelID = acima->id;
                    l.NovoNivel = acima->titulo;
                }
        }
    }
    return t;
}

// Needs the results of simula; an empty string means no colour. It compares with the level's end
// as simula does, so a red row is one for which simula looked for a higher level.
QString corSimulacao(const LinhaReajusteColetivo& l, Motivo motivo) {
    if (!l.simulado || motivo == Motivo::Dissidio) return QString();
    const double mensal = equivalenteMensal(l.NovoSalario, tipoSalario(l.Tipo));
    if (l.NivelFim > 0 && mensal > l.NivelFim) return l.NivelOrdem < 2 ? QStringLiteral("6699FF") : QStringLiteral("FA7883");
    return l.NovoSalario > 0 ? QStringLiteral("33FF99") : QString();
}

// Both ends are scaled by the same factor: 1000 to 1500 with 10% becomes 1100 to 1650. The
// previous reajusteMax is kept only when none can be derived from the new ends.
FaixaNivel faixaReajustada(double inicio, double fim, double reajusteMaxAtual, double porcentagem) {
    const double f = 1.0 + porcentagem / 100.0;
    const double ni = inicio * f, nf = fim * f;
    // The level rules of the occupations register: ends rounded to cents and
    // ReajusteMax derived from the ends as stored, so the row keeps its rule.
    FaixaNivel r;
    r.inicio = profiles::arredondaDecimal(ni);
    r.fim = profiles::arredondaDecimal(nf);
    r.reajusteMax = profiles::reajusteMaximo(r.inicio, r.fim).value_or(reajusteMaxAtual);
    return r;
}

} // namespace talvane::payroll
