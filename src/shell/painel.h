#pragma once
// The counts behind the dashboard of the main window, as plain functions of a
// connection, a company and the moment taken as "now" (the database server's
// clock in the client). The dashboard only shows what they return, so tests
// and benchmarks call them without a window.
//
// Day arithmetic: a date is "d days before today" when its calendar date is
// today's date minus d, whatever the time of day, and "d days after today"
// when it is today's date plus d. A birth or admission date on 29 February
// has its anniversary on 28 February in years without that day.

#include <QDate>
#include <QDateTime>

namespace talvane::data { class SqlConnection; }
namespace talvane { struct Sessao; }

namespace talvane::painel {

struct Colaboradores {
    int admitidos = 0;       // employment rows without a termination date
    int demitidos30 = 0;     // terminated at most 30 days ago (a future termination counts)
    int experiencia45 = 0;   // admitted 0 to 45 days ago, terminated or not
    int experiencia90 = 0;   // admitted 0 to 90 days ago, terminated or not
};
Colaboradores contaColaboradores(data::SqlConnection& c, int empresaId, const QDateTime& agora);

struct Avaliacoes {
    int emAndamento = 0;     // evaluations started
    int aplicadas30 = 0;     // campaigns begun 1 to 30 days ago
};
Avaliacoes contaAvaliacoes(data::SqlConnection& c, int empresaId, const QDateTime& agora);

struct Aniversarios {
    int aniversariantes7 = 0;  // active employees whose birthday this year was 1 to 7 days ago
    int empresa7 = 0;          // open employment rows whose admission day this year was 1 to 7 days ago
};
Aniversarios contaAniversarios(data::SqlConnection& c, int empresaId, const QDateTime& agora);

struct Estoque {
    int abaixoMinimo = 0;    // items whose entries minus issues are below the minimum stock
    int movimentacao7 = 0;   // movements dated 1 to 7 days ago
};
Estoque contaEstoque(data::SqlConnection& c, int empresaId, const QDateTime& agora);

struct Ocorrencias {
    int ocorrencias7 = 0;    // occurrences recorded 0 to 7 days ago
    int ocorrencias30 = 0;   // occurrences recorded 0 to 30 days ago
};
Ocorrencias contaOcorrencias(data::SqlConnection& c, int empresaId, const QDateTime& agora);

// Events of a day: work anniversaries (not in the admission's own year) and
// birthdays of persons with an open employment row, training days, holidays
// and occurrences dated that day.
struct Eventos {
    int hoje = 0;            // today
    int ate7 = 0;            // today and the next 6 days
    int ate30 = 0;           // today and the next 29 days
};
Eventos contaEventos(data::SqlConnection& c, int empresaId, const QDateTime& agora);
// The events of each of the `dias` days from today on (index 0 is today).
QList<int> eventosPorDia(data::SqlConnection& c, int empresaId, const QDate& hoje, int dias);

// Exams of the company's exam types with a validity above 0 days; an exam
// expires its validity in days after it was performed.
struct Exames {
    int aVencer30 = 0;       // expiring 0 to 30 days from today
    int vencidos = 0;        // expired at least 1 day ago
    int renovados30 = 0;     // date changes of such exams whose new date is 0 to 30 days ago
};
Exames contaExames(data::SqlConnection& c, int empresaId, const QDateTime& agora);

struct Equipes {
    int equipes = 0;
    int semEquipe = 0;       // open employment rows of persons in no team at all
};
Equipes contaEquipes(data::SqlConnection& c, int empresaId);

// The same counts for the session's company, "now" being the database server's
// clock. Without a central connection they throw ("Módulo de dados não
// disponível.").
Colaboradores contaColaboradores(const Sessao& s);
Avaliacoes contaAvaliacoes(const Sessao& s);
Aniversarios contaAniversarios(const Sessao& s);
Estoque contaEstoque(const Sessao& s);
Ocorrencias contaOcorrencias(const Sessao& s);
Eventos contaEventos(const Sessao& s);
Exames contaExames(const Sessao& s);
Equipes contaEquipes(const Sessao& s);

// This year's anniversary of a date (29 February falls on 28 February in a
// year without it).
QDate aniversarioNoAno(const QDate& data, int ano);

} // namespace talvane::painel
