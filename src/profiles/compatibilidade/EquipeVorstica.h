#pragma once
// Rules of the reference behavioural types (table EquipeVorstica): the sign
// pattern and factor orders four factor values ask of a type, as a predicate
// on a row held in memory, and the flexibility text of one factor.

#include <QString>

#include <vector>

namespace talvane::profiles {

// One row of EquipeVorstica, as the lookup reads it.
struct LinhaEquipeVorstica {
    QString A, C, E, R;   // "+", "-" or "média"
    QString AC, AR, ER;   // "A>C", "A<C", "A=C"... or "variável"
    QString TCReferencia;
};

// "+" for a value above 0, "média" for 0, "-" below 0.
QString RetornaSinalFator(int valor);
// The first letter, ">" / "<" / "=" by the two values, the second letter ("A>C").
QString ComparaFatores(int v1, int v2, QChar l1, QChar l2);

// What four factor values ask of a reference type. A zero factor counts as
// "-" except in an all-zero profile (four "média") and in the pattern
// +, -, -, 0 (R stays "média").
class FiltroEquipeVorstica {
public:
    FiltroEquipeVorstica(int A, int C, int E, int R);

    // Mode 1: the four signs, AC and AR (each the profile's order or
    // "variável"); mode 2: also ER; mode 3: as mode 2 with AC also "A>C".
    bool aceita(const LinhaEquipeVorstica& linha, int modo) const;
    // The same condition as the filter text of a client dataset, as written
    // in the log of a failed look-up.
    QString texto(int modo) const;

    QString sinalA, sinalC, sinalE, sinalR;
    QString ordemAC, ordemAR, ordemER;
};

// MontaFiltroEquipeVorstica: the filter of four values in one mode.
inline QString MontaFiltroEquipeVorstica(int A, int C, int E, int R, int Modo) {
    return FiltroEquipeVorstica(A, C, E, R).texto(Modo);
}

// The reference type of four values among `linhas` (in table order): mode 1;
// when that leaves no row or several, mode 2; then mode 3. The first row left
// wins; empty when none is left.
QString tipoReferencia(const std::vector<LinhaEquipeVorstica>& linhas, int A, int C, int E, int R);

// The flexibility text of a factor: Valor is the person's signed value, IF
// its flexibility index. "-Inflexível (Rígido e sem escolha)" when Valor
// equals |IF| and is not 0; "-Muito Flexível(50%)" when both are 0;
// "-Menor Flexibilidade(F%)" for |IF| from 1 to 20, "-Maior
// Flexibilidade(F%)" from 21 to 40 (F written like "12" or "12,5"); empty otherwise.
QString RetornaTextoFlexibilidade(int Valor, double IF);

} // namespace talvane::profiles
