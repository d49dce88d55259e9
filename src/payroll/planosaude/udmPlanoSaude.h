#pragma once
// Data of the health-plan windows: one benefit's price lines and its header
// (name, range of lives), the company's health-plan benefits and an
// employee's dependants for the plan wizard, the plan given to a person, and
// the rows of the expired-plan report.

#include "payroll/planosaude/planosaude.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <vector>

namespace talvane {

struct Sessao;
class TdmBeneficio;

// The run's benefit module, the one the session keeps (the main window's), or
// a new one owned by `dono` when the session keeps none.
TdmBeneficio& moduloBeneficio(Sessao& sessao, QObject* dono);
// The same for work that reads the caches and must see what any clerk stored
// since they were read (the benefit reports, the financial summaries): the
// run's module has its four caches read again first; a new one has just read them.
TdmBeneficio& moduloBeneficioAtual(Sessao& sessao, QObject* dono);

class TdmPlanoSaude : public QObject {
    Q_OBJECT
public:
    explicit TdmPlanoSaude(Sessao& sessao, QObject* owner = nullptr);

    // ---- the register ----
    struct Cabecalho {
        int BeneficioID = 0;
        QString Nome;
        int VidasInicio = 0;
        int VidasFim = 0;
        bool existe = false;
    };
    // The benefit of a type of the signed-in company.
    Cabecalho cabecalho(int BeneficioID);
    // Its lines by Plano, Acomodacao, IdadeInicio, IdadeFim.
    std::vector<payroll::LinhaPlano> linhas(int BeneficioID);
    // Checks the line against the benefit's lines and inserts it; the refusal
    // text (nothing written) or empty.
    QString insereLinha(const payroll::LinhaPlano& l);
    // Deletes a line: the refusal text when it no longer exists or an
    // employee holds it, else empty.
    QString excluiLinha(int PlanoSaudeID);
    // Those two refusals without deleting.
    QString verificaExclusaoLinha(int PlanoSaudeID);
    // Saves the header; the refusal text or empty.
    QString salvaCabecalho(const Cabecalho& c);
    // Deletes the benefit when it has no name and no line (made only to
    // configure a plan); true when deleted.
    bool excluiSeVazio(int BeneficioID);

    // ---- the wizard ----
    struct BeneficioPlano {
        int BeneficioID = 0;
        QString Tipo;
        QString Nome;
        QString Config;   // "De 1 a 30 Vidas/Beneficiários "
    };
    std::vector<BeneficioPlano> beneficiosPlano();
    struct Dependente {
        int ColaboradorDependenteID = 0;
        QString Parentesco, Nome, Sexo;
        QDate DataNascimento;
        int ColaboradorBeneficioID = 0;   // a benefit row of the dependant, 0 when none
    };
    std::vector<Dependente> dependentes(int ColaboradorID);
    QString nomeColaborador(int ColaboradorID);
    // The ColaboradorBeneficio row of a plan: cost = the line's Valor in cents.
    void inserePlano(int ColaboradorID, const payroll::LinhaPlano& linha, int ColaboradorDependenteID);

    // ---- the expired-plan report ----
    struct Vencido {
        QString Nome;
        int ColaboradorID = 0;
        int PlanoSaudeID = 0;
        QString Beneficio;
        int Idade = 0;
        QString Plano, Faixa;
        double Valor = 0;
        QString NovoPlano, NovaFaixa, NovoBeneficio;
        double NovoValor = 0;
        bool temNovo = false;
    };
    // Employees with a birth date whose own plan's bracket no longer holds
    // their age on `hoje`, each with the first line of the same benefit
    // (by plan, accommodation and ages) that does.
    std::vector<Vencido> vencidos(const QDate& hoje);

private:
    Sessao& sessao_;
};

} // namespace talvane
