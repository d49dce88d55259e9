#pragma once
// The financial summary of teams: each chosen team's salaries (members and
// leader, each person once), its benefits grouped by benefit and terms with
// the company's cost and the employees' deductions, the grand totals, the
// people of each team; its page layout ("rvpResumoFinanceiroEquipe") and its
// spreadsheet export (sheet "Colaboradores").

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace talvane::data {
class SqlConnection;
}
namespace talvane {
class TdmBeneficio;
}

namespace talvane::payroll {

struct OpcoesResumoEquipe {
    bool MostrarColaborador = true;
    bool Cargo = true;
    bool DataAdmissao = true;
    bool Salario = true;
    bool Beneficio = true;
    bool Total = true;
    bool pessoas = true;  // load the people (the people list or the export)
};

// One benefit group of a team (the layout of the server's #TempBeneficio).
struct GrupoBeneficio {
    bool AgregarSalario = false;
    int BeneficioID = 0;
    QString BeneficioNome;
    int QtdColaborador = 0;
    double CustoEmpresa = 0;       // the company cost of the group's first person
    double CustoEmpresaSoma = 0;
    QString CustoEmpresaString;
    double Desconto = 0;           // per cent of the terms
    double ValorDescontoDinheiro = 0;
    double ValorDescontado = 0;
    QString ValorDescontadoString;
    int EquipeID = 0;
    QString TipoValor;
};

struct PessoaEquipe {
    int Lider = 0;  // 1 for the team's leader
    int ColaboradorID = 0;
    QString Nome;
    int EquipeID = 0;
    QDate DataAdmissao;
    QString Titulo;
    double Salario = 0;
    QString calcTitulo, calcDataAdmissao, calcSalario;
};

struct EquipeResumo {
    int EquipeID = 0;
    QString Nome;
    int LiderID = 0;
    int calcQtdMembros = 0;           // people of the team, the leader included, each once
    double calcSalarioTotal = 0;
    QString calcSalarioTotalString;
    QString calcSalario;              // the leader, with the salary when asked
    std::vector<GrupoBeneficio> grupos;  // by benefit name
    std::vector<PessoaEquipe> pessoas;   // by name
};

struct ResumoEquipes {
    OpcoesResumoEquipe opcoes;
    std::vector<EquipeResumo> equipes;  // by name
    double agregado = 0, descontos = 0, salario = 0, pago = 0;
    // Report parameters.
    QString Agregado, Desconto, Salario, Pago, Equipe, DiasUteis;
};

// The teams of `EmpresaID` with members whose ids are in `ListaEquipe`.
// Amounts through `beneficio`'s rules; variable benefits by the month of `hoje`.
ResumoEquipes carregaResumoEquipes(data::SqlConnection& c, int EmpresaID, TdmBeneficio& beneficio,
                                   const QStringList& ListaEquipe, const OpcoesResumoEquipe& opcoes, const QDate& hoje);

report::Document relatorioResumoEquipes(const ResumoEquipes& r, const QImage& logo);

// The sheet "Colaboradores": per team a merged title row, a header row and
// its people, three blank rows between teams. Throws excel::ExcelExportError.
void exportaResumoEquipes(const ResumoEquipes& r, const QString& arquivo);

// ---- on the session: its central connection and company ------------------------------------

inline ResumoEquipes carregaResumoEquipes(const Sessao& s, TdmBeneficio& beneficio, const QStringList& ListaEquipe,
                                         const OpcoesResumoEquipe& opcoes, const QDate& hoje) {
    return carregaResumoEquipes(*s.conexao, s.EmpresaID, beneficio, ListaEquipe, opcoes, hoje);
}

// The company's teams with members, by name, with their member count.
struct EquipeDoResumo {
    int EquipeID = 0;
    QString Nome;
    int Qtd = 0;
};
QList<EquipeDoResumo> leEquipesDoResumo(const Sessao& s);

} // namespace talvane::payroll
