#pragma once
// The compatibility index of a person's behavioural profile against one option
// of a function's ideal profile: four partial scores from 0 to 10 (signs,
// class-weighted signs, relations between factors, closeness of values)
// weighted 0.03, 0.93, 0.01 and 0.03, as a percentage from 0 to 100, or -1
// when the computation fails.
//
// The arithmetic is a pure function of the ideal option, its four classes and
// the person's four factors (calculaCompatibilidade), so it is reentrant and
// computing twice gives the same result. AnalisePerfilFuncaoIdeal keeps the
// three-call form (define the ideal, define the person, compute) for callers
// that score option after option.

#include <cstdint>

namespace talvane::profiles {

// Class of a factor in an ideal option; any other value means "no class".
enum ClasseFator : std::uint8_t {
    ClasseFundamental = 0,
    ClassePreferencial = 1,
    ClasseOpcional = 2,
    SemClasse = 255,
};

// Four signed factors in the order A, C, E, R.
struct Fatores {
    std::int32_t A = 0, C = 0, E = 0, R = 0;
};

// One ideal option: its values and the class of each factor (A, C, E, R).
struct PerfilIdeal {
    Fatores valores;
    std::uint8_t ClasseA = ClasseFundamental;
    std::uint8_t ClasseC = ClasseFundamental;
    std::uint8_t ClasseE = ClasseFundamental;
    std::uint8_t ClasseR = ClasseFundamental;
};

// The partial scores and the index.
struct Compatibilidade {
    double S1 = 0;       // signs
    double S2 = 0;       // class-weighted signs
    double S3 = 0;       // relations A/C, A/R, E/R
    double S4 = 0;       // closeness
    double indice = -1;  // 0..100; -1 when the computation failed
};

// The whole computation. A factor without a class takes the weight of the
// factor before it in S2; factor A without a class weighs 0. A weight whose
// count (or the total of the class weights) is 0 is 0. A non-finite result
// makes the index -1.
Compatibilidade calculaCompatibilidade(const PerfilIdeal& ideal, const Fatores& pessoa);

// The index alone.
inline double indiceCompatibilidade(const PerfilIdeal& ideal, const Fatores& pessoa) {
    return calculaCompatibilidade(ideal, pessoa).indice;
}

// |a - b| when a is not 0; 0 whenever a is 0, whatever b is (asymmetric:
// the distance of 0 and 7 is 0, of 7 and 0 is 7). Computed in 64 bits, so the
// extremes of 32-bit factors do not overflow.
std::int64_t DistanciaFator(std::int32_t a, std::int32_t b);

// The three-call form, one scorer per caller: define the ideal option, define
// the person, compute. Computing again without new definitions gives the same
// index (nothing is accumulated between calls).
class AnalisePerfilFuncaoIdeal {
public:
    void DefinePerfilIdeal(std::int32_t A, std::int32_t C, std::int32_t E, std::int32_t R, std::uint8_t ClasseA,
                           std::uint8_t ClasseC, std::uint8_t ClasseE, std::uint8_t ClasseR);
    void DefinePerfilColaborador(std::int32_t A, std::int32_t C, std::int32_t E, std::int32_t R);
    double CalculaIndiceCompatibilidade() const;
    // The partial scores of the last definitions, with the index.
    Compatibilidade Calcula() const { return calculaCompatibilidade(ideal_, pessoa_); }

private:
    PerfilIdeal ideal_;
    Fatores pessoa_;
};

} // namespace talvane::profiles
