#pragma once
// The employee record's working time: the person's schedule row
// (ColaboradorHorario: expected hours per weekday, meal break and coffee
// allowance) and the time mirror of the finance tab, the person's months with
// punches and one line per day of a month, worked out as in the time sheet
// (leave/espelhoColaborador.h) but with a fixed tolerance of 11 minutes.
//
// The schedule and the punches are read for one person when the tab is
// entered; the mirror lives in memory only.

#include "core/access/sessao.h"
#include "leave/ponto/espelhoColaborador.h"

#include <QDate>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmHorarioColaborador : public QObject {
    Q_OBJECT
public:
    explicit TdmHorarioColaborador(Sessao& sessao, QObject* parent = nullptr);

    // The tolerance of the mirror's overtime, absence and meal-break comparisons.
    static constexpr int kTolerancia = 11;

    // ---- schedule ---------------------------------------------------------------------------
    // The person's ColaboradorHorario row, with calcTotalHoras ("Horas Semanais").
    data::ClientDataSet* cdsHorario;
    void abreHorario(int ColaboradorID);
    bool temHorario() const;
    // Quick configuration of a new row: "Segunda à Sexta" (0) or "Segunda à
    // Sábado" (1); "44 Horas Semana" (0) or "40 Horas Semana" (1).
    int diasRapido = 0;
    int horasRapido = 0;
    // A new row with the defaults of the quick configuration; nothing while
    // the person has a row already.
    void novoHorario();
    // Posts the row and writes it at once.
    void salvaHorario();
    // Weekly total of the seven weekday values, "hh:nn" (hours with at least two digits).
    static QString totalHoras(const int minutos[7]);

    // ---- time mirror ------------------------------------------------------------------------
    // Mes, Ano, calcData, icalcTotalHoras, icalcHorasExtra, icalcHorasFalta, icalcBancoHoras.
    data::ClientDataSet* cdsMeses;
    // calcDia, calcSemana, calcEntrada1, calcSaida1, calcEntrada2, calcSaida2,
    // calcHorasTrabalhadas, calcHorasRefeicao, HorasExtras, HorasFalta.
    data::ClientDataSet* cdsEspelho;
    // Reads the person's schedule and punches, lists the months holding
    // punches and totals each of them; the first month is current.
    void CalculaEspelhoMeses(int ColaboradorID);
    // The day lines of the month starting at `inicio`, then that month's
    // totals into the current month row.
    void MontaEspelhoPonto(const QDate& inicio);
    // The first day of the current month row; invalid without one.
    QDate inicioMesAtual() const;
    // The line computed for row `linha` of cdsEspelho and its schedule (for the colours).
    const leave::DiaPonto* dia(int linha) const { return espelho_.dia(linha); }
    const leave::JornadaDia& jornadaDoDia(int linha) const { return espelho_.jornadaDoDia(linha); }

private:
    Sessao& sessao_;
    int colaboradorHorario_ = 0;
    leave::EspelhoColaborador espelho_;
};

} // namespace talvane
