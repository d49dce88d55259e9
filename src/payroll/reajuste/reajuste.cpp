/*
 * Holds the salary arithmetic and the career-level rules as functions without shared state. The
 * new salary and the percentage are two directions of one calculation, both starting from
 * baseReajuste, which brings the current salary into the unit of the new type. The level functions
 * compare monthly amounts and treat a smaller ordem as a higher level.
 */
#include "payroll/reajuste/reajuste.h"

#include <algorithm>
#include <cmath>

namespace talvane::payroll {

// Works on the magnitude and puts the sign back at the end, so ties move away from zero on both
// sides. For 1,005, x is 100,4999...; adding 0,5 and the push takes it just past 101, floor gives
// 101 and the result is 1,01.
double arredonda(double valor, int casas) {
    const double p = std::pow(10.0, casas);
    const double x = std::fabs(valor) * p;
    // The small push makes amounts such as 1,005 (held as 1,00499...) round
    // up as written; relative to the amount, it stays far below what parts a
    // computed amount from a half cent (a ten-thousandth of a cent on a
    // hundred thousand reais) while covering the binary error of a few steps.
    const double r = std::floor(x + 0.5 + 1e-12 * std::max(1.0, x)) / p;
    return valor < 0 ? -r : r;
}

TipoSalario tipoSalario(const QString& letra) {
    return letra.trimmed().compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0 ? TipoSalario::Mensal
                                                                                   : TipoSalario::Horista;
}

QString letraTipo(TipoSalario t) { return t == TipoSalario::Mensal ? QStringLiteral("M") : QStringLiteral("H"); }

QString nomeTipo(TipoSalario t) {
    return t == TipoSalario::Mensal ? QStringLiteral("Mensalista") : QStringLiteral("Horista");
}

// An hourly 10,00 becomes 2200,00 a month, and a monthly 2200,00 becomes 10,00 an hour. The result
// is not rounded, so that callers round only once, at the end.
double baseReajuste(double salarioAtual, TipoSalario atual, TipoSalario novo) {
    if (atual == novo) return salarioAtual;
    return atual == TipoSalario::Horista ? salarioAtual * kHorasMes : salarioAtual / kHorasMes;
}

// For example, 10,00 an hour moved to monthly with 5% gives 2200 * 1,05 = 2310,00.
double salarioReajustado(double salarioAtual, TipoSalario atual, TipoSalario novo, double porcentagem) {
    return arredonda(baseReajuste(salarioAtual, atual, novo) * (1.0 + porcentagem / 100.0));
}

// From 2000 to 2100 gives 105 - 100 = 5. Because of the two decimals, the way back may not return
// the same salary: 3000,00 to 3000,10 is 0,0033%, which rounds to 0.
double porcentagemReajuste(double salarioAtual, TipoSalario atual, TipoSalario novo, double novoSalario) {
    const double base = baseReajuste(salarioAtual, atual, novo);
    if (base == 0) return 0;
    return arredonda(novoSalario * 100.0 / base - 100.0);
}

double equivalenteMensal(double salario, TipoSalario t) {
    return t == TipoSalario::Horista ? salario * kHorasMes : salario;
}

QString letraMotivo(Motivo m) {
    switch (m) {
    case Motivo::Dissidio: return QStringLiteral("D");
    case Motivo::Meritismo: return QStringLiteral("M");
    case Motivo::Outros: break;
    }
    return QStringLiteral("O");
}

QString nomeMotivo(Motivo m) {
    switch (m) {
    case Motivo::Dissidio: return QStringLiteral("Dissídio");
    case Motivo::Meritismo: return QStringLiteral("Meritismo");
    case Motivo::Outros: break;
    }
    return QStringLiteral("Outros");
}

// An unknown or empty letter gives "-" and is not counted as "Outros".
QString nomeMotivoLetra(const QString& letra) {
    const QString l = letra.trimmed().toUpper();
    if (l == QLatin1String("D")) return nomeMotivo(Motivo::Dissidio);
    if (l == QLatin1String("M")) return nomeMotivo(Motivo::Meritismo);
    if (l == QLatin1String("O")) return nomeMotivo(Motivo::Outros);
    return QStringLiteral("-");
}

// The new salary must already be monthly, as the level's end is. The end itself still belongs to
// the level: with an end of 3000, a salary of 3000 is green, and 3000,01 is blue at ordem 1 and
// red elsewhere.
Indicador indicadorNivel(double mensalNovo, double salarioFimNivel, int ordemNivel, bool temNivel, Motivo m) {
    if (!temNivel || m == Motivo::Dissidio) return Indicador::Cinza;
    if (mensalNovo <= salarioFimNivel) return Indicador::Verde;
    return ordemNivel == 1 ? Indicador::Azul : Indicador::Vermelho;
}

QString dicaIndicador(Indicador i) {
    switch (i) {
    case Indicador::Cinza:
        return QStringLiteral("Este reajuste não afetará o plano de carreira do colaborador ou o colaborador não tem "
                              "nenhum plano vinculado.");
    case Indicador::Verde:
        return QStringLiteral("Reajuste OK | Com este reajuste o colaborador continua com o mesmo plano de carreira, "
                              "ou seja, o reajuste não ultrapassou o salario final do plano de carreira.");
    case Indicador::Azul:
        return QStringLiteral("Colaborador atingiu o topo do plano de carreira | Com este reajuste o colaborador "
                              "atinge o topo do plano de carreira. Obs:(Talvez seja a hora de mudar de cargo).");
    case Indicador::Vermelho: break;
    }
    return QStringLiteral("Colaborador mudando de plano de carreira | Com este reajuste o colaborador passará a outro "
                          "plano de carreira, pois o seu salário ultrapassou o valor final do plano.");
}

QString corIndicador(Indicador i) {
    switch (i) {
    case Indicador::Cinza: return QStringLiteral("C0C0C0");
    case Indicador::Verde: return QStringLiteral("33FF99");
    case Indicador::Azul: return QStringLiteral("6699FF");
    case Indicador::Vermelho: break;
    }
    return QStringLiteral("FA7883");
}

// With levels 1, 2 and 3, the one above 3 is 2, and 1 has none. Among equal ordem values the first
// in the list wins. The result points into niveis, so it is valid only while that vector lives
// unchanged.
const NivelCarreira* proximoNivelAcima(const std::vector<NivelCarreira>& niveis, const NivelCarreira& atual) {
    const NivelCarreira* melhor = nullptr;
    for (const NivelCarreira& n : niveis) {
        if (n.tituloID != atual.tituloID || n.ordem >= atual.ordem) continue;
        if (!melhor || n.ordem > melhor->ordem) melhor = &n;
    }
    return melhor;
}

// Returns a position in the list, not a level id. With three levels, current at position 0
// proposes 1, and current at position 2 stays at 2 through the min. An id of 0 or less counts as
// no current level and never matches.
int indiceNivelProposto(const std::vector<NivelCarreira>& niveisOrdemDesc, int nivelAtualID) {
    const int n = int(niveisOrdemDesc.size());
    if (n == 0) return -1;
    for (int i = 0; i < n; ++i)
        if (niveisOrdemDesc[size_t(i)].id == nivelAtualID && nivelAtualID > 0) return std::min(i + 1, n - 1);
    return n > 1 ? 1 : 0;
}

} // namespace talvane::payroll
