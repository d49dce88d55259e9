#pragma once
// Health-plan price lines: the checks of a new line, the line a cell of the
// price table designates (the column's plan label and the row's age
// bracket), and ages as the plan rules count them.

#include <QDate>
#include <QString>
#include <vector>

namespace talvane::payroll {

struct LinhaPlano {
    int PlanoSaudeID = 0;
    int BeneficioID = 0;
    QString Plano;
    QString Acomodacao;
    int IdadeInicio = 0;
    int IdadeFim = 0;
    double Valor = 0;
    bool valorVazio = false;
};

// "<Plano> - <Acomodacao>", the title of the line's column in the price table.
QString rotuloPlano(const QString& plano, const QString& acomodacao);
// "0018": the two-digit start and end ages, the key of the line's row.
QString chaveFaixa(int inicio, int fim);
// "00 a 18", the row's text.
QString textoFaixa(const QString& chave);

// The refusal of a new line, or empty when it may be saved; checks in order:
// plan, accommodation, value, start age, end age, an exact duplicate among
// `outras` (lines of the same benefit). Overlapping brackets are allowed.
QString verificaLinhaPlano(const LinhaPlano& l, const std::vector<LinhaPlano>& outras);

// The line a cell designates: the last line of `linhas` whose label is
// `rotulo` and whose bracket key is `chave`; nullptr for none.
const LinhaPlano* linhaDesignada(const std::vector<LinhaPlano>& linhas, const QString& rotulo, const QString& chave);

// Age in whole years counting years of 365.25 days.
int idadePlano(const QDate& nascimento, const QDate& hoje);

} // namespace talvane::payroll
