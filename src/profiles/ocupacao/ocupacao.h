#pragma once
// Rules of the occupations register (families, positions, career-plan levels)
// shared by the occupations window, the career-plan salary updater and the
// collective salary adjustment of payroll: the rounding of level salaries,
// the derived maximum raise, what counts as a configured career plan, the
// meaning of null flags, the removal of a family's template links and the
// duplication of a family from its template.

#include "core/access/sessao.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
}

namespace talvane::profiles {

// ---- level salaries --------------------------------------------------------------------------

// Rounds to a whole number, halves to even: 0,5 -> 0; 1,5 -> 2; 2,5 -> 2.
double arredondaInteiroPar(double valor);
// Rounds to `casas` decimals (two by default), halves away from zero, as the
// amount is written: 1,005 -> 1,01 (the binary form 1,00499... is corrected).
double arredondaDecimal(double valor, int casas = 2);
// A level's starting salary is valid when, rounded to a whole number with
// halves to even, it is above zero (0,50 is not; 0,51 is).
bool salarioInicioValido(double salarioInicio);
// The maximum raise within a level in percent: SalarioFim x 100 / SalarioInicio
// rounded to two decimals, minus 100. None when the start is 0 (no ratio).
std::optional<double> reajusteMaximo(double salarioInicio, double salarioFim);

// ---- flags and counts ------------------------------------------------------------------------

// A position has a configured career plan when it has more than one level.
inline bool planoCarreiraConfigurado(int niveis) { return niveis > 1; }
// Titulo.Ocultar: only a set true hides a position; null is shown.
inline bool cargoOculto(const QVariant& ocultar) { return !ocultar.isNull() && ocultar.toBool(); }
// Familia.flag_Exibir: only a set true offers the family's positions in the
// system-wide position lookup; null counts as 0.
inline bool familiaExibida(const QVariant& flag) { return !flag.isNull() && flag.toBool(); }
// The same two rules inside SQL, for the alias of Titulo / Familia.
QString condicaoCargoVisivel(const QString& alias);
QString condicaoCargoOculto(const QString& alias);
QString condicaoFamiliaExibida(const QString& alias);

// ---- template links ---------------------------------------------------------------------------

// Makes family `FamiliaID` and everything under it own rows, in one
// transaction: the family gets Matriz false, FamiliaIDPai and
// UltimaAtualizacao null; its positions TituloIDPai and UltimaAtualizacao
// null; its functions AreaAtividadeIDPai and UltimaAtualizacao null; their
// responsibilities AtividadeIDPai and UltimaAtualizacao null; their competence
// links AreaAtividadeCHAGenericoIDPai null and the specialist links under those
// AreaAtividadeCHAEspecialistaIDPai null. Nothing else is touched.
void removeVinculoMatriz(data::SqlConnection& c, int FamiliaID);

// The name a duplicated family gets: its own followed by " (Novo*)", the name
// cut so the whole fits the column (120 characters).
QString nomeFamiliaDuplicada(const QString& nome);

// Duplicates family `FamiliaID` of company `EmpresaID` from its template, in
// one transaction: the template (FamiliaIDPai) is copied with its career plans
// into the company, the copy (the key the copy returns, never "the newest
// family") loses its template links, is renamed with nomeFamiliaDuplicada,
// gets flag_Exibir true and FamiliaIDPai back to the template. Returns the new
// family's key. Throws data::DatabaseError when the family is not the
// company's or has no template; nothing is written then.
int duplicaFamilia(data::SqlConnection& c, int FamiliaID, int EmpresaID);

// ---- links of positions and levels ----------------------------------------------------------

// Links the teams `equipes` (EquipeID values, in this order) to position
// `TituloID`, in one transaction; returns how many were linked. Nothing is
// written when one of them fails.
int vinculaEquipesCargo(data::SqlConnection& c, int TituloID, const QList<QVariant>& equipes);
int vinculaEquipesCargo(const Sessao& sessao, int TituloID, const QList<QVariant>& equipes);
// Links the trainings `treinamentos` (in this order) to career-plan level
// `TituloPlanoCarreiraID`, in one transaction; all or none.
void adicionaTreinamentosNivel(data::SqlConnection& c, int TituloPlanoCarreiraID, const QList<int>& treinamentos);
void adicionaTreinamentosNivel(const Sessao& sessao, int TituloPlanoCarreiraID, const QList<int>& treinamentos);

// ---- what the dialogs of positions and levels read and write -------------------------------

// The company's teams not yet linked to position `TituloID`, (EquipeID, Nome).
QList<QPair<int, QString>> equipesSemCargo(const Sessao& sessao, int EmpresaID, int TituloID);
// The name of position `TituloID`.
QString tituloDoCargo(const Sessao& sessao, int TituloID);
// Positions a position may report to (:FamiliaID, :EmpresaID, :TituloID),
// read-only, by Titulo; owned by `dono`.
data::ClientDataSet* criaCargosParaReporte(const Sessao& sessao, QObject* dono);
// Position `TituloID` reports to `Reporte`.
void insereReporte(const Sessao& sessao, int TituloID, const QVariant& Reporte);
// The rows a record's relations statement lists, opened with the parameters
// it has among `params`; read-only, owned by `dono`.
data::ClientDataSet* abreRelacao(const Sessao& sessao, QObject* dono, const QString& sql, const QVariantMap& params);
// Course categories of the company (:EmpresaID), read-only; owned by `dono`.
data::ClientDataSet* criaCategoriasCurso(const Sessao& sessao, QObject* dono);
// Links course category `CategoriaID` to level `TituloPlanoCarreiraID` with `Status`.
void insereInstrucao(const Sessao& sessao, int TituloPlanoCarreiraID, int CategoriaID, const QString& Status);
// Trainings without validity (0 or none) level `TituloPlanoCarreiraID` does
// not have yet, by title.
struct TreinamentoNivel {
    int id = 0;
    QVariant codigo, titulo;
};
QList<TreinamentoNivel> treinamentosSemValidade(const Sessao& sessao, int EmpresaID, int TituloPlanoCarreiraID);

// The current time to the second: what a register row's UltimaAtualizacao holds.
QDateTime agoraSemMilissegundos();

} // namespace talvane::profiles
