#pragma once
// The monthly time-sheet form, printed for each chosen employee to be filled
// in by hand: the texts of the agreed working hours, Saturday and rest days,
// the days of the month, and the laid-out report (one page per employee).
//
// Working hours: each ticked weekday gives "start às endh" and " sem
// intervalo" (interval below 1) or " com N hora(s) de intervalo"; days with
// the same text are grouped in weekday order, Monday first, one line per
// group ("Segunda-Feira, Terça-Feira 08:00 às 17:00h com 1 hora(s) de
// intervalo"). Sunday takes part like the other days, after Saturday, named
// "Domingo", so hours given for it reach the form.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// The days of the week, Monday first, as the sheet and its window abbreviate them.
inline constexpr const char* kSiglasDias[7] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};

// One weekday of "Horário de Trabalho".
struct HorarioSemana {
    bool marcado = false;
    QString inicio;      // "hh:nn"
    QString fim;
    int intervalo = 0;   // whole hours
};
// Index 0 Monday .. 6 Sunday.
using SemanaHorarios = std::array<HorarioSemana, 7>;
using SemanaMarcas = std::array<bool, 7>;

QString textoHorarioDia(const HorarioSemana& h);
QString textoHorarioTrabalho(const SemanaHorarios& semana);
// Saturday's text, with a trailing blank after "sem intervalo"; empty when Saturday is not ticked.
QString textoSabado(const HorarioSemana& sabado);
QString textoDescanso(const SemanaMarcas& descanso);
// "12.345.678/0001-90" from the 14 digits (any other text as given).
QString formataCNPJ(const QString& digitos);

struct FolhaColaborador {
    int ColaboradorID = 0;
    QString Nome;
    QString CTPS;
    QDate DataAdmissao;
    QString Titulo;
};

struct DadosFolhaPonto {
    QString RazaoSocial;       // the signed-in company's, the report's parameter
    QString razaoSocial;       // "Dados Empregador" as typed
    QString cnpj;
    QString endereco;
    QString horarioTrabalho;
    QString sabado;
    QString descanso;
    int mes = 1;
    int ano = 2000;
    QString anoTexto;          // the year as typed
};

// An employee the sheet may be printed for, as the list shows it.
struct LinhaFolhaPonto {
    QVariant ColaboradorID, Nome, EmpresaIDFilial;
    QString CTPS;           // "number/series/digit" of the first document; empty when a part is missing
    QVariant DataAdmissao;  // the latest open admission (a date, or null)
    QVariant Titulo;        // the position
};
// The company's employees with an open employment, by name.
std::vector<LinhaFolhaPonto> colaboradoresFolhaPonto(data::SqlConnection& c, int EmpresaID);
inline std::vector<LinhaFolhaPonto> colaboradoresFolhaPonto(const Sessao& s, int EmpresaID) {
    return colaboradoresFolhaPonto(*s.conexao, EmpresaID);
}

// One page per employee, every day of the month on it.
report::Document relatorioFolhaPontoMensal(const DadosFolhaPonto& dados, const std::vector<FolhaColaborador>& colaboradores);

} // namespace talvane::leave
