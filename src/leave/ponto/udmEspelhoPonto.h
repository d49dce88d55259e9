#pragma once
// The data of the time sheet: the company's employees with a clock code, the
// tolerance, and for the employee being looked at, his punches (read when the
// detail opens, by person and date), his months with their totals and the day
// lines of one month (espelhoColaborador.h), with the company's tolerance.

#include "core/access/sessao.h"
#include "leave/ponto/espelhoColaborador.h"

#include <QObject>

#include <optional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmEspelhoPonto : public QObject {
    Q_OBJECT
public:
    TdmEspelhoPonto(Sessao& sessao, QObject* parent = nullptr);

    // ColaboradorID, Nome, CodigoPonto, Cargo.
    data::ClientDataSet* cdsColaborador;
    // ColaboradorID, Mes, Ano, calcData, icalcTotalHoras, icalcHorasExtra, icalcHorasFalta, icalcBancoHoras.
    data::ClientDataSet* cdsMeses;
    // calcDia, calcSemana, calcEntrada1, calcSaida1, calcEntrada2, calcSaida2,
    // calcHorasTrabalhadas, calcHorasRefeicao, HorasExtras, HorasFalta.
    data::ClientDataSet* cdsDias;

    // Reads the employees and the company limit (the tolerance is fixed here).
    void abreColaboradores();
    // The company limit as read (empty when the company has none), and the tolerance used.
    std::optional<int> limiteEmpresa() const { return limite_; }
    int tolerancia() const { return leave::toleranciaEfetiva(limite_); }

    // For the current employee: reads his punches and schedule, lists his
    // months and works out every month's totals; the first month is current.
    void abreDetalhe();
    // Reads the current employee's punches and schedule again (after a day
    // was corrected or the tolerance changed); the months stay as listed.
    void relePontos();
    // The day lines of the current month (and its totals again).
    void montaDias();
    // The line computed for day row `linha` of cdsDias (for the grid's colours).
    const leave::DiaPonto* dia(int linha) const { return espelho_.dia(linha); }
    const leave::JornadaDia& jornadaDoDia(int linha) const { return espelho_.jornadaDoDia(linha); }
    int colaboradorAtual() const { return espelho_.colaborador(); }
    // The first day of the current month row.
    QDate inicioMesAtual() const;

    // Deletes the current month's punches of the current employee
    // (pc_Estorna_Pontos) and removes the month row.
    void estornaMesAtual();

private:
    Sessao& sessao_;
    std::optional<int> limite_;
    leave::EspelhoColaborador espelho_;
};

} // namespace talvane
