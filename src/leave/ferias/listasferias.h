#pragma once
// The lists of planned vacations, read from the planning columns of the
// periods (DataPrevista, DataSaida, the second part...), not from bookings:
// periods past their planned day, planned for the rest of this month,
// planned for later months, employees who left this month; and who is away
// within a range of days.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "core/report/rowsource.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

enum class ListaPlanejada { Vencidas = 0, EsteMes = 1, OutrasAVencer = 2, EmFerias = 3 };

// The list's rows for the company's employees who are not rejected; with
// `colaboradores` not empty, only those people. `hoje` is the day the lists
// are measured from. Returns the number of rows.
int carregaListaPlanejada(data::SqlConnection& c, int EmpresaID, ListaPlanejada lista, const QDate& hoje,
                          const QList<int>& colaboradores, report::MemoryRowSource& linhas);
// "Não há colaborador com férias vencidas." and the others.
QString mensagemListaVazia(ListaPlanejada lista);
QString tituloListaPlanejada(ListaPlanejada lista);
report::Document relatorioListaPlanejada(report::MemoryRowSource& linhas, ListaPlanejada lista, const QImage& logo);

// A team's people as the report takes them: its leader (when it has one),
// then its members.
QStringList colaboradoresDaEquipe(data::SqlConnection& c, int EquipeID);

// Who is away between two days (both included): periods whose first or second
// departure lies in the range, with the part that lies in it; ordered by that
// departure. `agora` gives calcDias.
int carregaFeriasAtual(data::SqlConnection& c, int EmpresaID, const QDate& de, const QDate& ate, const QDateTime& agora,
                       report::MemoryRowSource& linhas);
// "Ultimo Dia" when the return is today, else the whole days to it + " Dia(s)".
QString textoDiasFeriasAtual(const QDate& retorno, const QDateTime& agora);
report::Document relatorioFeriasAtual(report::MemoryRowSource& linhas, const QImage& logo, int total);

// The same on the session's central database, for the windows.
inline int carregaListaPlanejada(const Sessao& s, int EmpresaID, ListaPlanejada lista, const QDate& hoje,
                                 const QList<int>& colaboradores, report::MemoryRowSource& linhas) {
    return carregaListaPlanejada(*s.conexao, EmpresaID, lista, hoje, colaboradores, linhas);
}
inline QStringList colaboradoresDaEquipe(const Sessao& s, int EquipeID) { return colaboradoresDaEquipe(*s.conexao, EquipeID); }
inline int carregaFeriasAtual(const Sessao& s, int EmpresaID, const QDate& de, const QDate& ate, const QDateTime& agora,
                              report::MemoryRowSource& linhas) {
    return carregaFeriasAtual(*s.conexao, EmpresaID, de, ate, agora, linhas);
}

} // namespace talvane::leave
