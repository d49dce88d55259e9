#pragma once
// The short readings derived from one behavioural analysis (HistoricoAPR):
// the mapping date, the reference behavioural type, energy, morale, use of
// potential and decision style. Plain functions for reports, and one call
// that puts them on a dataset of analyses as calculated fields.
//
// Two variants differ in two texts: the employee record writes the low
// morale prefix " Baixo " and the decision styles with "@ ", the
// person-function compatibility report writes "Baixo " and the styles bare.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

enum class VarianteLeitura { Colaborador, RelatorioCompatibilidade };

// A factor of HistoricoAPR (a signed whole number written as text, blanks
// around it allowed): false when the text is empty or not a whole number.
bool fatorDeTexto(const QVariant& texto, int* valor);

// "Mapeado em Segunda-Feira, 5 de Março de 2018"; empty for an empty date.
QString TextoMapeadoEm(const QDateTime& RealizadoEm);
// From ECP + ENS: "Baixo" 0-46, "Médio" 47-86, "Alto" 87-106, "Muito Alto"
// 107-184, empty otherwise.
QString TextoEnergia(int ECP, int ENS);
// From ECP - ENS: "Alto " with the band text (1-5, 6-10, 11-1000 above),
// "Equilibrado", or the low prefix with the band text (1-4, 5-9, 10-1000
// below); beyond 1000 the prefix alone.
QString TextoMoral(int ECP, int ENS, VarianteLeitura variante);
// From EDMAX - |EDMIN|: "Sobrecarregado " / "Equilibrado" / "Sub-Aproveitado "
// with the band text, bands as for morale.
QString TextoAproveitamento(int EDMAX, int EDMIN);
// From ED: "Muito Objetivo" 21 and above, "Objetivo" 1-20, empty at 0,
// "Subjetivo" -1 to -20, "Muito Subjetivo" -21 and below ("@ " before each
// in the employee record).
QString TextoDecisao(int ED, VarianteLeitura variante);

// The reference type of four factors (TdmVorstum::RetornaTCReferencia).
using TipoReferencia = std::function<QString(int A, int C, int E, int R)>;

// Adds the calculated fields of the readings to a dataset of analyses that is
// not open yet and computes them on every row: calcEnergia, calcMoral,
// calcAproveitamento and calcDecisao, and in the employee record's variant
// also calcMapeadoEm and calcTCReferencia (from `tipo`; without it the type
// stays empty). The dataset needs ECP, ENS, EDMAX, EDMIN, ED (null reads 0)
// and, for the record's variant, RealizadoEm, A, C, E, R. A factor that is
// not a whole number leaves the type empty and is logged; the other readings
// are still given. A handler the dataset already had runs first.
void instalaLeituras(data::ClientDataSet& analises, VarianteLeitura variante, TipoReferencia tipo = {});

} // namespace talvane::profiles
