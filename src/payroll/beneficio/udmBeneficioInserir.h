#pragma once
// Data of the employee-benefit dialog: the benefits offered (plain benefits
// of the company's types; every benefit for a health-plan row), one
// employee benefit row, the defaults a benefit gives it, and the save rules
// (the rounding rule that keeps one kind of deduction, then the checks).

#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

namespace talvane {

struct Sessao;

namespace payroll {

// The amounts of an employee benefit row as edited; empty values are null.
struct ValoresBeneficio {
    QString TipoValor = QStringLiteral("Mensal");
    QVariant Desconto;        // percentage
    QVariant ValorDesconto;   // fixed amount
    QVariant CustoEmpresa;
};

// Keeps one kind of deduction: Desconto rounded to a whole number at or
// below 0 with ValorDesconto rounded above 0 empties Desconto; Desconto
// rounded above 0 empties ValorDesconto. Then the checks in order; the
// refusal text, or empty when the row may be saved.
QString preparaBeneficioColaborador(ValoresBeneficio& v);

} // namespace payroll

class TdmBeneficioInserir : public QObject {
    Q_OBJECT
public:
    explicit TdmBeneficioInserir(Sessao& sessao, QObject* owner = nullptr);

    struct Opcao {
        int BeneficioID = 0;
        QString Nome;
        payroll::ValoresBeneficio padrao;   // Desconto and ValorDesconto only when above 0
        bool AgregarSalario = false;
    };
    std::vector<Opcao> beneficios(bool planoSaude);

    struct Linha {
        int ColaboradorBeneficioID = 0;
        int ColaboradorID = 0;
        int BeneficioID = 0;
        payroll::ValoresBeneficio valores;
        bool AgregarSalario = false;
        QString Obs;
        QString Dependente;   // the dependant's name, empty for the employee's own row
        bool existe = false;
    };
    // One row of an employee of the signed-in company.
    Linha linha(int ColaboradorBeneficioID);
    // Inserts (key 0) or updates the row; returns its key.
    int grava(const Linha& l);

private:
    Sessao& sessao_;
};

} // namespace talvane
