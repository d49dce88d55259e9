#include "payroll/planosaude/planosaude.h"

#include <cmath>

namespace talvane::payroll {

QString rotuloPlano(const QString& plano, const QString& acomodacao) { return plano + QStringLiteral(" - ") + acomodacao; }

QString chaveFaixa(int inicio, int fim) {
    return QStringLiteral("%1%2").arg(inicio, 2, 10, QLatin1Char('0')).arg(fim, 2, 10, QLatin1Char('0'));
}

QString textoFaixa(const QString& chave) { return chave.left(2) + QStringLiteral(" a ") + chave.right(2); }

QString verificaLinhaPlano(const LinhaPlano& l, const std::vector<LinhaPlano>& outras) {
    if (l.Plano.trimmed().isEmpty()) return QStringLiteral("Necessário informar um Plano.");
    if (l.Acomodacao.trimmed().isEmpty()) return QStringLiteral("Necessário informar uma Acomodação.");
    if (l.valorVazio || l.Valor == 0) return QStringLiteral("Necessário informar um Valor para o Plano.");
    if (l.IdadeInicio < 0) return QStringLiteral("Necessário informar uma Idade de Início.");
    if (l.IdadeFim == 0 || l.IdadeFim <= l.IdadeInicio) return QStringLiteral("Necessário informar uma Idade Final válida.");
    for (const LinhaPlano& o : outras)
        if (o.PlanoSaudeID != l.PlanoSaudeID && o.Plano == l.Plano && o.Acomodacao == l.Acomodacao &&
            o.IdadeInicio == l.IdadeInicio && o.IdadeFim == l.IdadeFim)
            return QStringLiteral("Impossível inserir, poís ja existe um plano com os mesmos valores.");
    return QString();
}

const LinhaPlano* linhaDesignada(const std::vector<LinhaPlano>& linhas, const QString& rotulo, const QString& chave) {
    const LinhaPlano* r = nullptr;
    for (const LinhaPlano& l : linhas)
        if (rotuloPlano(l.Plano, l.Acomodacao) == rotulo && chaveFaixa(l.IdadeInicio, l.IdadeFim) == chave) r = &l;
    return r;
}

int idadePlano(const QDate& nascimento, const QDate& hoje) {
    if (!nascimento.isValid()) return 0;
    return int(std::floor(nascimento.daysTo(hoje) / 365.25));
}

} // namespace talvane::payroll
