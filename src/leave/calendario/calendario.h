#pragma once
// The event calendar's data: the event lists of a company for the selected
// branches (read once per refresh, every date), the per-day tests that narrow
// them to one cell, the career-plan milestones of a date range (one query per
// grid), and the grid's first day. The branches travel as bound integers.

#include "core/access/sessao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// The kinds, in the order a day cell lists them.
enum class TipoEvento {
    Aniversario,
    AniversarioCasa,
    PlanoCarreira,
    Treinamento,
    Feriado,
    Ocorrencia,
    Emprestimo,
    Experiencia,
    FeriasSaida,
    FeriasRetorno,
    Exame,
    CNH,
};

// One row of an event list; the fields a kind does not use stay empty.
struct EventoCalendario {
    TipoEvento tipo = TipoEvento::Aniversario;
    QDate data;          // the event's date (birth or admission date for anniversaries)
    int chave = 0;       // ColaboradorID, TreinamentoID, FeriadoID, ColaboradorOcorrenciaID, EmprestimoParcelaID...
    int colaboradorID = 0;
    QString nome;        // the person's name
    QString titulo;      // holiday, occurrence, loan, training or exam title
    QString obs;         // a holiday's observation
    QString tipoFeriado; // 'N', 'E', 'M'
    int temAcima = 0;    // probation: periods of the same employment ending later / earlier
    int temAbaixo = 0;
    QTime inicio, termino;
};

// The lists of one refresh, indexed by the date a cell compares.
class EventosCalendario {
public:
    void adiciona(EventoCalendario e);
    // The rows of `tipo` that a cell of `dia` lists, in list order (the
    // career plan is not among them: see planoCarreira).
    QList<const EventoCalendario*> doDia(TipoEvento tipo, const QDate& dia) const;
    int total(TipoEvento tipo) const;

private:
    static int chaveMesDia(const QDate& d) { return d.month() * 100 + d.day(); }
    std::vector<EventoCalendario> linhas_;
    QHash<int, QHash<qint64, QList<int>>> indice_;   // kind -> date key -> rows
    QHash<int, int> totais_;
};

// The per-cell tests of the anniversaries.
// A birthday shows on the day and month of the birth, from the year after it.
bool aniversarioNoDia(const QDate& nascimento, const QDate& dia);
// A company anniversary: the day and month of the admission, in a later year.
bool aniversarioCasaNoDia(const QDate& admissao, const QDate& dia);
// "1 ano" / "n anos" of a company anniversary, "n anos" of a birthday.
QString textoAnos(int anos, bool casa);

// The grid's first day: the Sunday before the first of the month of `data`
// (a week earlier when the first is itself a Sunday).
QDate inicioGrade(const QDate& data);

// The branches' ids to filter with; an empty list means the signed-in company.
QList<int> filiaisOuEmpresa(const QList<int>& filiais, int empresaID);

// Every list but the career plan, for the company and branches.
EventosCalendario carregaEventos(data::SqlConnection& c, int empresaID, const QList<int>& filiais);

// Career-plan milestones between two dates (inclusive): active employees of
// the company whose level ends then (admission plus the level's last month).
// `data` is the milestone's date; ordered by name.
QList<EventoCalendario> planoCarreira(data::SqlConnection& c, int empresaID, const QDate& de, const QDate& ate);

// A training's load: its days, the course time (each day's end minus its
// start, breaks included) and the breaks, in minutes.
struct CargaTreinamento {
    int dias = 0;
    int minutosCurso = 0;
    int minutosIntervalo = 0;
};
// The load of a training of the company (nothing for another company's).
CargaTreinamento cargaTreinamento(data::SqlConnection& c, int TreinamentoID, int EmpresaID);

// The same on the session's central database, for the windows.
inline EventosCalendario carregaEventos(const Sessao& s, int empresaID, const QList<int>& filiais) {
    return carregaEventos(*s.conexao, empresaID, filiais);
}
inline QList<EventoCalendario> planoCarreira(const Sessao& s, int empresaID, const QDate& de, const QDate& ate) {
    return planoCarreira(*s.conexao, empresaID, de, ate);
}
inline CargaTreinamento cargaTreinamento(const Sessao& s, int TreinamentoID, int EmpresaID) {
    return cargaTreinamento(*s.conexao, TreinamentoID, EmpresaID);
}

} // namespace talvane::leave
