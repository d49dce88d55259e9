#pragma once
// The time-clock routines of the central database, as functions of a
// connection: the months holding a company's punches, the punches with their
// reasons, and the two reversals (a month of every employee, a month of one
// employee). Every value is bound; each routine runs in one transaction.

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "leave/ponto/espelhoPonto.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <vector>

namespace talvane::leave {

// A month that holds punches of the company.
struct MesPontos {
    QString Data;   // the label shown: "Janeiro - 2024"
    int Mes = 0;
    int Ano = 0;
};
// Months holding punches of the company's persons, oldest first.
std::vector<MesPontos> fn_DataPontos(data::SqlConnection& c, int EmpresaID);

// A punch with its reason.
struct PontoMapeado {
    qint64 ColaboradorPontoID = 0;
    int ColaboradorID = 0;
    int MotivoRelogioPontoID = 0;   // 0 in a time row
    QTime Horario;                  // invalid in a reason row
    QDate Data;
    QString Titulo;                 // the reason's title; empty in a time row
    QString Acao;                   // the reason's action ("T" or "F"); empty in a time row
};
// The company's punches (of one person when ColaboradorID is above 0), by
// person, date and then the clock's order (ColaboradorPontoID): a day's
// punches come in the order they were recorded.
std::vector<PontoMapeado> fn_RetornaConteudoMapeamento(data::SqlConnection& c, int EmpresaID, int ColaboradorID = 0);

// The months (year, month) holding punches of one person, oldest first.
struct MesColaborador {
    int Mes = 0;
    int Ano = 0;
};
std::vector<MesColaborador> mesesComPontos(data::SqlConnection& c, int ColaboradorID);

// Deletes the punches of that month of every person of the company; returns the rows deleted.
qint64 pc_Estornar_Pontos_Mes(data::SqlConnection& c, int Mes, int Ano, int EmpresaID);
// Deletes one person's punches dated from `inicio` up to, not including, `fim`
// (the first day of the month and the first day of the next); returns the rows deleted.
qint64 pc_Estorna_Pontos(data::SqlConnection& c, int ColaboradorID, const QDate& inicio, const QDate& fim);

// A person's weekly schedule (the first ColaboradorHorario row), in minutes:
// the expected hours per weekday and the breaks; all 0 without a row.
struct HorarioSemanal {
    int dia[7] = {0, 0, 0, 0, 0, 0, 0};   // Sunday first
    int almoco = 0, cafe = 0;
    JornadaDia jornada(const QDate& d) const {
        return JornadaDia{.esperado = dia[d.dayOfWeek() % 7], .almoco = almoco, .cafe = cafe};
    }
};
HorarioSemanal leHorarioSemanal(data::SqlConnection& c, int ColaboradorID);

// The company's tolerance for overtime and absence in minutes; -1 when it has none.
int leLimiteHoras(data::SqlConnection& c, int EmpresaID);
// Writes the company's tolerance (minutes, as a time of day) in one transaction.
void gravaLimiteHoras(data::SqlConnection& c, int EmpresaID, int minutos);

// The same on the session's central database, for the windows.
inline std::vector<MesPontos> fn_DataPontos(const Sessao& s, int EmpresaID) { return fn_DataPontos(*s.conexao, EmpresaID); }
inline qint64 pc_Estornar_Pontos_Mes(const Sessao& s, int Mes, int Ano, int EmpresaID) {
    return pc_Estornar_Pontos_Mes(*s.conexao, Mes, Ano, EmpresaID);
}
inline int leLimiteHoras(const Sessao& s, int EmpresaID) { return leLimiteHoras(*s.conexao, EmpresaID); }
inline void gravaLimiteHoras(const Sessao& s, int EmpresaID, int minutos) { gravaLimiteHoras(*s.conexao, EmpresaID, minutos); }

} // namespace talvane::leave
