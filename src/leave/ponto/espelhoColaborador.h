#pragma once
// One person's time mirror in memory: his punches and weekly schedule, the
// months holding punches with their totals, and the day lines of one month,
// worked out by the day-slot engine (espelhoPonto.h). The time sheet and the
// employee record's finance tab each keep one, with their own datasets (their
// grids differ) and their own tolerance (the company limit in the time sheet,
// a fixed one in the record).
//
// The months dataset (criaMesesEspelho) has Mes, Ano, calcData,
// icalcTotalHoras, icalcHorasExtra, icalcHorasFalta, icalcBancoHoras and,
// when it has the field, ColaboradorID.
// The days dataset has calcDia, calcSemana, calcEntrada1, calcSaida1,
// calcEntrada2, calcSaida2 (cut to the field's size), calcHorasTrabalhadas,
// calcHorasRefeicao, HorasExtras and HorasFalta.

#include "leave/ponto/espelhoPonto.h"
#include "leave/ponto/rotinasPonto.h"

#include <QDate>
#include <QObject>
#include <QVariant>

#include <vector>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::leave {

// A time column's value as minutes of the day; 0 when empty or not a time.
int minutosDeHora(const QVariant& v);

// An empty months dataset owned by `dono`: calcData `larguraData` characters
// wide (the grids differ), ColaboradorID first when asked for.
data::ClientDataSet* criaMesesEspelho(QObject* dono, const QString& nome, int larguraData, bool comColaborador);

class EspelhoColaborador {
public:
    // Empties both datasets, reads the person's punches and schedule (none
    // when ColaboradorID is not above 0), lists the months holding punches,
    // oldest first, and totals each of them; the first month is current.
    void abre(data::SqlConnection& c, int EmpresaID, int ColaboradorID, data::ClientDataSet& meses,
              data::ClientDataSet& dias, int tolerancia);
    // Reads the person's punches and schedule again; the months stay as listed.
    void relePontos(data::SqlConnection& c, int EmpresaID);
    // The day lines of the month starting at `inicio` into `dias` (emptied
    // first), then that month's totals into the current row of `meses` when it
    // is that month.
    void montaDias(data::ClientDataSet& dias, data::ClientDataSet& meses, const QDate& inicio, int tolerancia);
    // Empties `dias` and forgets its lines.
    void esvaziaDias(data::ClientDataSet& dias);
    // Forgets the punches dated from `inicio` up to, not including, `fim` (after they were deleted).
    void removePontos(const QDate& inicio, const QDate& fim);

    int colaborador() const { return colaborador_; }
    // The first day of the current month row; invalid without one.
    static QDate inicioMes(const data::ClientDataSet& meses);
    // The line computed for day row `linha` and its schedule (for the grid's colours).
    const DiaPonto* dia(int linha) const;
    const JornadaDia& jornadaDoDia(int linha) const;

private:
    std::vector<DiaPonto> calculaMes(const QDate& inicio, int tolerancia, std::vector<JornadaDia>* jornadas) const;
    static void escreveTotais(data::ClientDataSet& meses, const std::vector<DiaPonto>& dias);

    int colaborador_ = 0;
    std::vector<PontoMapeado> pontos_;   // by date and clock order
    HorarioSemanal horario_;
    std::vector<DiaPonto> dias_;
    std::vector<JornadaDia> jornadas_;
};

} // namespace talvane::leave
