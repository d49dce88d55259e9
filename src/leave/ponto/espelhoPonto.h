#pragma once
// The hours of a time-clock day and of a month, worked out from the day's
// punches, the employee's expected hours and the tolerance. One plain function
// used by the time sheet and by the employee record's time mirror; nothing
// here reads the database.
//
//     leave::JornadaDia jornada{.esperado = 8 * 60, .almoco = 60, .cafe = 0};
//     const leave::DiaPonto dia = leave::calculaDiaPonto(batidasDoDia, jornada, leave::toleranciaEfetiva(limite));
//     totais.soma(dia);
//
// All values are whole minutes. Punches fill the four slots (entry, exit,
// entry, exit) in the order the clock recorded them (ColaboradorPontoID);
// a fifth and later punch of the day is not shown and counts for nothing.
//
// Rules per slot (W worked, R meal break, E expected, m the reason mode):
//   slot 1: a reason sets m ("T" or "F"); a time clears m.
//   slot 2: "T" reason: W := E, R := lunch, m := "T"; other reason: W := R := 0, m := "F";
//           time: m "T" gives W := E, R := lunch; m "F" gives W := R := 0; no m gives
//           W := slot2 - slot1; then m is cleared.
//   slot 3: "T" reason: W := E, R := lunch, m := "T"; other reason: R := 0, m := "F";
//           time: unless W was taken from the schedule, R := 0 under m "F", else
//           slot3 - slot2; then m is cleared.
//   slot 4: "T" reason: W := E, R := lunch; other reason: R := 0;
//           time: unless W was taken from the schedule or m is set,
//           W := W + (slot4 - slot3) + coffee; then overtime and absence are
//           worked out: W < E - tolerance gives an absence of E - W, W > E +
//           tolerance an overtime of W - E (the whole difference).
// "Taken from the schedule" means W was set to E by a "T" reason (or by a time
// after one). A worked morning that happens to equal E is not mistaken for it,
// so the afternoon of a half-day schedule still counts.
//
// A day whose clock times go backwards (a later punch earlier than the one
// before it) is not computed: its slots show the punches, W, R, overtime and
// absence stay empty, and it adds nothing to the month (`foraDeOrdem`). The
// punches are corrected in the punch editor.

#include <QString>

#include <optional>
#include <span>

namespace talvane::leave {

// One punch: a time of day or a reason written by the clock.
struct Batida {
    int minutos = -1;   // time of day in minutes (seconds dropped); -1 in a reason row
    QString titulo;     // the reason's title; empty in a time row
    QString acao;       // the reason's action: "T" counts the day as worked, anything else as absence

    bool motivo() const { return !titulo.isEmpty(); }
    static Batida hora(int horas, int minutos) { return Batida{horas * 60 + minutos, {}, {}}; }
    static Batida deMotivo(const QString& titulo, const QString& acao) { return Batida{-1, titulo, acao}; }
};

// What the employee is expected to do on that weekday (ColaboradorHorario).
struct JornadaDia {
    int esperado = 0;   // expected hours of the weekday
    int almoco = 0;     // expected meal break
    int cafe = 0;       // coffee break credited as worked time
};

// One line of the time sheet.
struct DiaPonto {
    QString celulas[4];                 // the four slots: "hh:nn" or a reason's title; empty when not filled
    std::optional<int> trabalhadas;   // W
    std::optional<int> refeicao;      // R
    std::optional<int> extras;        // overtime (set only on a day whose fourth slot is a time)
    std::optional<int> falta;         // absence (likewise)
    bool foraDeOrdem = false;         // clock times going backwards: nothing computed
};

// The tolerance used in the comparisons: the company limit plus one minute;
// a company without a limit counts 10 minutes.
int toleranciaEfetiva(std::optional<int> limiteEmpresa);
constexpr int kLimitePadrao = 10;

// The day's line from its punches (in clock order), the schedule and the tolerance.
DiaPonto calculaDiaPonto(std::span<const Batida> batidas, const JornadaDia& jornada, int tolerancia);

// Whether the meal break shown is within lunch ± tolerance (an empty R counts
// as 0). Only days with a worked time are coloured.
bool refeicaoNaTolerancia(const DiaPonto& dia, const JornadaDia& jornada, int tolerancia);

// Running totals of a month.
struct TotaisMes {
    int trabalhadas = 0;
    int extras = 0;
    int falta = 0;
    void soma(const DiaPonto& dia);
    int banco() const { return extras - falta; }   // overtime minus absence
};

// "hh:nn" for a time of day or a duration: hours with at least two digits.
QString textoHoras(int minutos);
// The hour bank: "+ hh:nn" or "- hh:nn".
QString textoBanco(int minutos);
// "hh:nn" or "hh:nn:ss" (hours may have one digit) as minutes of the day; -1 when not a time.
int minutosDeTexto(const QString& texto);

} // namespace talvane::leave
