#pragma once
// The vacation reports on periods and bookings: the due report (periods not
// used up, past due, due within 30 days, or due later) and the schedule of
// bookings whose rest starts within a range, listed plainly or grouped by
// team, branch or month. Rows first, then the layout; the windows only ask
// for the choices and show the preview.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "core/report/rowsource.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

namespace talvane::data {
class SqlConnection;
}
namespace talvane::report {
class BandedReport;
}

namespace talvane {
class TdmFerias;
}

namespace talvane::leave {

// The company logo in the page header and the standard footer of a banded report.
void molduraFerias(report::BandedReport& r, const QImage& logo, const QString& titulo);
// The company's logo for a vacation report. Without one, or with stored bytes
// that are no picture, the notice is shown once and the report goes on
// without a logo (a null image).
QImage logotipoRelatorio(const Sessao& sessao);

// ---- due report ------------------------------------------------------------------------

// 0 past due, 1 due from today to 30 days ahead, 2 due later.
QString tituloVencimento(int tipo);   // "Férias Vencidas", "Férias a Vencer em 30 dias", "Outras Férias a Vencer"

// Periods not used up (no booking, or bookings using under 30 days) of the
// company's employees with an open employment record, in the due window of
// `tipo` measured from `hoje`, with the period list's calculated columns
// (from `ferias`); ordered by due day (DataSistema) or by name. Returns the
// number of rows.
int carregaVencimento(data::SqlConnection& c, int EmpresaID, int tipo, const QDate& hoje, const TdmFerias& ferias,
                      bool porNome, report::MemoryRowSource& linhas);
report::Document relatorioVencimento(report::MemoryRowSource& linhas, const QImage& logo, const QString& titulo);
inline int carregaVencimento(const Sessao& s, int EmpresaID, int tipo, const QDate& hoje, const TdmFerias& ferias, bool porNome,
                             report::MemoryRowSource& linhas) {
    return carregaVencimento(*s.conexao, EmpresaID, tipo, hoje, ferias, porNome, linhas);
}

// ---- schedule report ---------------------------------------------------------------------

enum class Agrupamento { Listagem = 0, Equipe = 1, Empresa = 2, Mes = 3 };

struct FiltroProgramacao {
    QDate inicio, fim;             // rest starting within, both included
    bool ignorarEquipes = false;   // all the company's employees
    QList<int> equipes;            // selected teams (members only)
    Agrupamento agrupamento = Agrupamento::Listagem;
};

struct DadosProgramacao {
    // Bookings: EmpresaIDFilial, ColaboradorID, EmpresaID, Nome, PeriodoGozoInicio,
    // PeriodoGozoFim, DiasConceder, EquipeID, MesInicio, AnoInicio, calcMesExtenso,
    // and the group's title and count (GrupoTitulo, GrupoQtd) ordered by group.
    report::MemoryRowSource gozos;
    int totalGozos = 0;            // distinct bookings found
    int totalListados = 0;         // distinct bookings the rows print (by team, of members only)
    // The masters of the groupings, each with its Qtd, in their order.
    report::MemoryRowSource equipes;   // Qtd, EquipeID, Nome
    report::MemoryRowSource filiais;   // Qtd, EmpresaID, RazaoSocial, NomeFantasia
    report::MemoryRowSource meses;     // Qtd, MesInicio, AnoInicio, calcTitulo
};

void carregaProgramacao(data::SqlConnection& c, int EmpresaID, const FiltroProgramacao& f, DadosProgramacao& d);
inline void carregaProgramacao(const Sessao& s, int EmpresaID, const FiltroProgramacao& f, DadosProgramacao& d) {
    carregaProgramacao(*s.conexao, EmpresaID, f, d);
}
// "Período de 01/07/2024 até 31/07/2024".
QString textoPeriodoProgramacao(const QDate& inicio, const QDate& fim);
// "Listagem de Colaboradores" or "Equipes Selecionadas: A, B".
QString textoEquipesProgramacao(bool ignorarEquipes, const QStringList& nomes);
// The report of the grouping: "rvpFeriasGozoProgramacao", "...Equipe", "...Empresa", "...Mes".
QString nomeRelatorioProgramacao(Agrupamento a);
report::Document relatorioProgramacao(DadosProgramacao& d, Agrupamento a, const QImage& logo, const QString& periodo,
                                      const QString& equipes);

} // namespace talvane::leave
