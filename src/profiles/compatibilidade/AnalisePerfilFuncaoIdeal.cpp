#include "profiles/compatibilidade/AnalisePerfilFuncaoIdeal.h"

#include <cmath>
#include <cstdlib>

namespace talvane::profiles {

namespace {

// Class weights and the weights of the partial scores.
constexpr double kPesoFundamental = 0.9;
constexpr double kPesoPreferencial = 0.1;
constexpr double kPesoOpcional = 0;

// Both greater than 0, both less than 0, or both 0.
bool mesmoLado(std::int32_t i, std::int32_t e) {
    return (i > 0 && e > 0) || (i < 0 && e < 0) || (i == 0 && e == 0);
}

// Exactly one of the two is 0 (called after mesmoLado failed).
bool umZero(std::int32_t i, std::int32_t e) { return i == 0 || e == 0; }

struct Par {
    std::int32_t i;
    std::int32_t e;
    std::uint8_t classe;
};

double pontuaSinais(const Par (&p)[4]) {
    double s = 0;
    for (const Par& f : p) {
        if (mesmoLado(f.i, f.e)) s += 2.5;
        else if (umZero(f.i, f.e)) s += 1.25;
    }
    return s;
}

// A class weight: peso * n * 100 / T / 100 / n, in this order; 0 where that
// would divide by zero.
double pesoClasse(double peso, double n, double total) {
    if (n == 0 || total == 0) return 0;
    return peso * n * 100 / total / 100 / n;
}

double pontuaFatoresPonderados(const Par (&p)[4]) {
    double nF = 0, nP = 0, nO = 0;
    for (const Par& f : p) {
        switch (f.classe) {
        case ClasseFundamental: nF += 1; break;
        case ClassePreferencial: nP += 1; break;
        case ClasseOpcional: nO += 1; break;
        default: break;
        }
    }
    const double total = kPesoFundamental * nF + kPesoPreferencial * nP + kPesoOpcional * nO;
    const double wF = pesoClasse(kPesoFundamental, nF, total);
    const double wP = pesoClasse(kPesoPreferencial, nP, total);
    const double wO = pesoClasse(kPesoOpcional, nO, total);
    double s = 0;
    double w = 0;  // factor A without a class weighs 0
    for (const Par& f : p) {
        switch (f.classe) {
        case ClasseFundamental: w = wF; break;
        case ClassePreferencial: w = wP; break;
        case ClasseOpcional: w = wO; break;
        default: break;  // keeps the weight of the factor before
        }
        if (mesmoLado(f.i, f.e)) s += 10 * w;
        else if (umZero(f.i, f.e)) s += 10 * w / 2;
    }
    return s;
}

// Same order of two values in the person and in the ideal.
bool mesmaOrdem(std::int32_t e1, std::int32_t e2, std::int32_t i1, std::int32_t i2) {
    return (e1 > e2 && i1 > i2) || (e1 < e2 && i1 < i2);
}

double pontuaRelacoes(const Fatores& i, const Fatores& e) {
    double s = 0;
    if (mesmaOrdem(e.A, e.C, i.A, i.C)) s += (e.A == 0 || e.C == 0) ? 1.25 : 2.5;
    else if (e.A == e.C) s += 1.25;

    if (e.A == e.R) s += 1.75;
    else if (mesmaOrdem(e.A, e.R, i.A, i.R)) s += DistanciaFator(e.A, e.R) > 3 ? 3.5 : 1.75;

    if (e.E == e.R) s += 2;
    else if (mesmaOrdem(e.E, e.R, i.E, i.R)) s += 4;
    return s;
}

double pontuaProximidade(const Par (&p)[4]) {
    double s = 0;
    for (const Par& f : p) {
        if ((f.i >= 0 && f.e >= 0) || (f.i <= 0 && f.e <= 0)) s += DistanciaFator(f.i, f.e) <= 2 ? 2.5 : 1.25;
    }
    return s;
}

} // namespace

std::int64_t DistanciaFator(std::int32_t a, std::int32_t b) {
    if (a == 0) return 0;
    return std::llabs(std::int64_t(a) - std::int64_t(b));
}

Compatibilidade calculaCompatibilidade(const PerfilIdeal& ideal, const Fatores& pessoa) {
    const Fatores& i = ideal.valores;
    const Par pares[4] = {{i.A, pessoa.A, ideal.ClasseA},
                          {i.C, pessoa.C, ideal.ClasseC},
                          {i.E, pessoa.E, ideal.ClasseE},
                          {i.R, pessoa.R, ideal.ClasseR}};
    Compatibilidade r;
    r.S1 = pontuaSinais(pares);
    r.S2 = pontuaFatoresPonderados(pares);
    r.S3 = pontuaRelacoes(i, pessoa);
    r.S4 = pontuaProximidade(pares);
    const double soma = 0.03 * r.S1 + 0.93 * r.S2 + 0.01 * r.S3 + 0.03 * r.S4;
    const double indice = soma * 100 / 10;
    r.indice = std::isfinite(indice) ? indice : -1;
    return r;
}

void AnalisePerfilFuncaoIdeal::DefinePerfilIdeal(std::int32_t A, std::int32_t C, std::int32_t E, std::int32_t R,
                                                 std::uint8_t ClasseA, std::uint8_t ClasseC, std::uint8_t ClasseE,
                                                 std::uint8_t ClasseR) {
    ideal_ = PerfilIdeal{{A, C, E, R}, ClasseA, ClasseC, ClasseE, ClasseR};
}

void AnalisePerfilFuncaoIdeal::DefinePerfilColaborador(std::int32_t A, std::int32_t C, std::int32_t E,
                                                       std::int32_t R) {
    pessoa_ = Fatores{A, C, E, R};
}

double AnalisePerfilFuncaoIdeal::CalculaIndiceCompatibilidade() const { return Calcula().indice; }

} // namespace talvane::profiles
