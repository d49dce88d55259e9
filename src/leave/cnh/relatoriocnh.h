#pragma once
// Driving-licence expiry reports: the rows first (bound values, fixed filter
// fragments), then the banded layouts. Both reports list active employees
// only (an employment row of the company without a termination).

#include "core/access/sessao.h"
#include "core/report/bandedreport.h"
#include "core/report/document.h"

#include <QDate>
#include <QDateTime>
#include <QImage>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

enum class OpcaoCNH { Vencidas = 0, VencidasMesAno = 1, AVencer = 2 };

// The report of each option: "rvpCNHVencidas", "rvpCNHVencerMesAno", "rvpCNHVencer".
QString nomeRelatorioCNH(OpcaoCNH opcao);
// "Janeiro" .. "Dezembro".
QString nomeMes(int mes);

// Active employees with a licence in the option, by CNHValidade; the rows
// carry Nome, CNHNumero, CNHCategoria, CNHValidade, CNHEmissao and
// calcDiasParaVencer (days from `agora`; days since expiry for Vencidas).
int carregaCNHColaborador(data::SqlConnection& c, int EmpresaID, OpcaoCNH opcao, int mes, int ano, const QDateTime& agora,
                          report::MemoryRowSource& linhas);
report::Document relatorioCNHColaborador(report::MemoryRowSource& linhas, const QImage& logo, OpcaoCNH opcao, int mes, int ano);

// Team selection: the company's teams with a licence among their active
// members or their leader.
struct EquipeCNH {
    int EquipeID = 0;
    QString Nome;
    int QtdMembros = 0;
    bool Lider = false;
};
QList<EquipeCNH> equipesComCNH(data::SqlConnection& c, int EmpresaID);

// Rows of a team's members (or of its leader) whose licence passes the
// filter: expired up to `agora`'s date, or from `inicio` to `fim`. Each row:
// Nome, CNHValidade, CNHCategoria, calcStatus, calcControleStatus.
int carregaCNHEquipe(data::SqlConnection& c, int EquipeID, bool lider, bool somenteVencidas, const QDate& inicio,
                     const QDate& fim, const QDateTime& agora, report::MemoryRowSource& linhas);
// The same on the session's central database, for the windows.
inline int carregaCNHColaborador(const Sessao& s, int EmpresaID, OpcaoCNH opcao, int mes, int ano, const QDateTime& agora,
                                 report::MemoryRowSource& linhas) {
    return carregaCNHColaborador(*s.conexao, EmpresaID, opcao, mes, ano, agora, linhas);
}
inline QList<EquipeCNH> equipesComCNH(const Sessao& s, int EmpresaID) { return equipesComCNH(*s.conexao, EmpresaID); }
inline int carregaCNHEquipe(const Sessao& s, int EquipeID, bool lider, bool somenteVencidas, const QDate& inicio,
                            const QDate& fim, const QDateTime& agora, report::MemoryRowSource& linhas) {
    return carregaCNHEquipe(*s.conexao, EquipeID, lider, somenteVencidas, inicio, fim, agora, linhas);
}
// "CNH Vencidas Anterior à dd/mm/yyyy" or "Período de dd/mm/yyyy à dd/mm/yyyy".
QString tituloCNHEquipe(bool somenteVencidas, const QDate& inicio, const QDate& fim, const QDate& hoje);
report::Document relatorioCNHEquipe(report::MemoryRowSource& membros, report::MemoryRowSource& lider, const QImage& logo,
                                    const QString& nomeEquipe, const QString& titulo, int total);

} // namespace talvane::leave
