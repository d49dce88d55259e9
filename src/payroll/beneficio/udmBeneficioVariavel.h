#pragma once
// Data of the variable-benefit window: a benefit's month rows with their
// checks, its name and add-to-salary flag, the company's variable benefits
// for the picker, and the employee benefit row the picker gives.

#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

namespace talvane {

struct Sessao;

namespace payroll {

struct MesVariavel {
    int BeneficioVariavelID = 0;
    int BeneficioID = 0;
    int Mes = 0;
    int Ano = 0;
    QVariant CustoEmpresa, Desconto, ValorDesconto;   // null when empty
};

// The refusal of a month row, or empty; checks in order: month, year, company
// cost (empty, negative), one deduction kind (none, both), negative values.
QString verificaMesVariavel(const MesVariavel& m);

} // namespace payroll

class TdmBeneficioVariavel : public QObject {
    Q_OBJECT
public:
    explicit TdmBeneficioVariavel(Sessao& sessao, QObject* owner = nullptr);

    struct Beneficio {
        int BeneficioID = 0;
        QString Nome;
        bool AgregarSalario = false;
        bool existe = false;
    };
    // A benefit of a type of the signed-in company.
    Beneficio beneficio(int BeneficioID);
    void gravaBeneficio(const Beneficio& b);

    // Month rows by Ano and Mes.
    std::vector<payroll::MesVariavel> meses(int BeneficioID);
    // Checks and inserts (key 0) or updates; the refusal text, or empty.
    QString gravaMes(payroll::MesVariavel& m);
    void excluiMes(int BeneficioVariavelID);

    // The company's benefits that have month rows, by Nome.
    std::vector<Beneficio> variaveis();
    QString nomeColaborador(int ColaboradorID);
    // The employee's row of a variable benefit: name as remark, "Mensal",
    // the chosen month row; no amounts.
    void insereColaborador(int ColaboradorID, const Beneficio& b, int BeneficioVariavelID);

private:
    Sessao& sessao_;
};

} // namespace talvane
