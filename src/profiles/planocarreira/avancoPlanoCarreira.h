#pragma once
// Where employees stand in their career plans: the advancement analysis
// (time in company and in position, room for a raise, the next level and
// whether the employee qualifies for it) and the expiry of career-plan
// changes.

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

struct NivelAvanco {
    int TituloPlanoCarreiraID = 0;
    int TituloID = 0;
    QString Titulo;
    int Ordem = 0;                 // the lowest is the top of the plan
    int Mes = 0, MesFim = 0;
    double SalarioInicio = 0, SalarioFim = 0;
};

// A change of position, for the time in the present position.
struct MudancaCargo {
    QDate DataReajuste;
    int TituloIDDe = 0, TituloIDPara = 0;
};

struct ColaboradorAvanco {
    int ColaboradorID = 0;
    QString Nome, Cargo, PlanoCarreira;
    int TituloID = 0, TituloPlanoCarreiraID = 0;
    double Salario = 0;
    QDate DataAdmissao;
    QByteArray Foto;
    std::vector<MudancaCargo> mudancas;   // by DataReajuste, then key
};

struct CalculoAvanco {
    QString TempoEmpresa, TempoCargo;
    QString ReajusteDisp;          // "12.50 %", "0% (Salário Acima do Máximo)", " - " with no salary
    double NovoSalario = 0;
    bool temNovoSalario = false;
    QString NovoPlanoCarreira, NovoTempoNecessario, NovoSalarioMin, NovoSalarioMax, Situacao, TempoNecessarioReal;
    bool StatusSituacao = false;
};

// The calculated fields of one employee on reference date `R`, from the
// levels of the company (any order).
CalculoAvanco calculaAvanco(const ColaboradorAvanco& c, const std::vector<NivelAvanco>& niveis, const QDate& R);

// The company's levels.
std::vector<NivelAvanco> niveisAvanco(data::SqlConnection& c, int EmpresaID);
std::vector<NivelAvanco> niveisAvanco(const Sessao& sessao, int EmpresaID);
// People in a level with an open employment row, once each, by name: those of
// `ids` (EquipeID 0) or the members and the leader of team EquipeID.
std::vector<ColaboradorAvanco> colaboradoresAvanco(data::SqlConnection& c, int EmpresaID, int EquipeID,
                                                   const QList<int>& ids);
std::vector<ColaboradorAvanco> colaboradoresAvanco(const Sessao& sessao, int EmpresaID, int EquipeID,
                                                   const QList<int>& ids);

struct EquipeAvanco {
    int EquipeID = 0;
    QString Nome;
    bool temLider = false;
    int Qtd = 0;                   // members
};
// Teams with a member or a leader in a career plan, by name.
std::vector<EquipeAvanco> equipesAvanco(data::SqlConnection& c, int EmpresaID);
std::vector<EquipeAvanco> equipesAvanco(const Sessao& sessao, int EmpresaID);
struct PessoaAvanco {
    int ColaboradorID = 0;
    QString Nome;
};
// People in a level with an open employment row, by name.
std::vector<PessoaAvanco> pessoasAvanco(data::SqlConnection& c, int EmpresaID);
std::vector<PessoaAvanco> pessoasAvanco(const Sessao& sessao, int EmpresaID);

// "Análise de Plano de Carreira": one card per employee. `equipe` is the
// "Equipe: <name>" line (empty in the employee mode).
report::Document relatorioAvanco(const std::vector<ColaboradorAvanco>& pessoas, const std::vector<NivelAvanco>& niveis,
                                 const QDate& R, const QString& equipe, const QImage& logo);

// ---- expiry ------------------------------------------------------------------

// One move of an employee into a career-plan level: `Data` is the change's
// date plus the new level's maximum months.
struct VencimentoPlano {
    int ColaboradorID = 0;
    QString Nome, Cargo;
    QDate DataReajuste;
    int Expiracao = 0;
    QString PlanoDe, PlanoPara;
    QDate Data;
};

// Every move of the company's people into a level (adjustment rows with a
// level after the change), by name, then the most recent change first.
std::vector<VencimentoPlano> vencimentosPlano(data::SqlConnection& c, int EmpresaID);
std::vector<VencimentoPlano> vencimentosPlano(const Sessao& sessao, int EmpresaID);
// Per employee the most recent move whose expiry falls from `de` to `ate`.
std::vector<VencimentoPlano> vencimentosNoPeriodo(const std::vector<VencimentoPlano>& todos, const QDate& de, const QDate& ate);

report::Document relatorioVencimento(const std::vector<VencimentoPlano>& linhas, const QDate& hoje, const QImage& logo);

} // namespace talvane::profiles
