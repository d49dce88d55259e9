#pragma once
// Salary adjustment rules shared by the individual adjustment dialog and the
// collective adjustment: salary units (a month counts 220 hours), rounding
// to cents, the career-level indicator and the next higher level.

#include <QString>
#include <vector>

namespace talvane::payroll {

// Hours of a month in every monthly/hourly conversion.
inline constexpr double kHorasMes = 220.0;

// Rounds to cents (or to `casas` decimals), ties away from zero: 0,125 -> 0,13;
// -0,125 -> -0,13. The binary representation of the amount is corrected
// first, so 1,005 (stored as 1,00499999...) rounds up as written.
double arredonda(double valor, int casas = 2);

// Salary type: "M" monthly; anything else is hourly.
enum class TipoSalario { Mensal, Horista };
TipoSalario tipoSalario(const QString& letra);
QString letraTipo(TipoSalario t);          // "M" / "H"
QString nomeTipo(TipoSalario t);           // "Mensalista" / "Horista"

// The amount the percentage is applied to: the current salary converted into
// the unit of the new type.
double baseReajuste(double salarioAtual, TipoSalario atual, TipoSalario novo);
// New salary for a percentage, rounded to cents.
double salarioReajustado(double salarioAtual, TipoSalario atual, TipoSalario novo, double porcentagem);
// Percentage that takes the current salary to `novoSalario` (both rounded as
// entered), rounded to two decimals; 0 when the base is 0.
double porcentagemReajuste(double salarioAtual, TipoSalario atual, TipoSalario novo, double novoSalario);
// Monthly equivalent of a salary of type `t`.
double equivalenteMensal(double salario, TipoSalario t);

// Reasons: "D" agreement (Dissídio), "M" merit, "O" other.
enum class Motivo { Dissidio, Meritismo, Outros };
QString letraMotivo(Motivo m);
QString nomeMotivo(Motivo m);              // "Dissídio" / "Meritismo" / "Outros"
QString nomeMotivoLetra(const QString& letra); // by the stored letter; "-" for none

// Career-level indicator of an adjustment.
enum class Indicador { Cinza, Verde, Azul, Vermelho };
// grey without a level (SalarioFim and Ordem 0) or for an agreement; green
// within the level's end; blue above it at the top level (Ordem 1); red above
// it at any other level.
Indicador indicadorNivel(double mensalNovo, double salarioFimNivel, int ordemNivel, bool temNivel, Motivo m);
QString dicaIndicador(Indicador i);
QString corIndicador(Indicador i);         // "C0C0C0", "33FF99", "6699FF", "FA7883"

// A career level of a position.
struct NivelCarreira {
    int id = 0;
    int tituloID = 0;
    QString titulo;
    double salarioInicio = 0;
    double salarioFim = 0;
    int ordem = 0;
    double reajusteMax = 0;
};

// The next higher level of `atual` among `niveis` (same position): the level
// with the largest Ordem below its own; nullptr when there is none.
const NivelCarreira* proximoNivelAcima(const std::vector<NivelCarreira>& niveis, const NivelCarreira& atual);

// The level proposed when a position is chosen, among its levels ordered by
// Ordem descending: the level after the current one, or the current one when
// it is last; the second level when the current one is not among them (the
// only one when there is one). -1 when the position has no level.
int indiceNivelProposto(const std::vector<NivelCarreira>& niveisOrdemDesc, int nivelAtualID);

} // namespace talvane::payroll
