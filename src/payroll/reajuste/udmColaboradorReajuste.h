#pragma once
// Data of the individual salary adjustment: the employee's active employment
// with position and career level, the company's positions and their levels,
// and the adjustment itself, written in one transaction (salary and type of
// the employment, position and level of the person, the history row).

#include "payroll/reajuste/reajuste.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace talvane {

struct Sessao;

class TdmColaboradorReajuste : public QObject {
    Q_OBJECT
public:
    explicit TdmColaboradorReajuste(Sessao& sessao, QObject* owner = nullptr);

    // The employee and the active employment read by carrega().
    struct Colaborador {
        int ColaboradorID = 0;
        int ColaboradorAdmissaoRescisaoID = 0;
        QString Nome;
        double Salario = 0;
        payroll::TipoSalario Tipo = payroll::TipoSalario::Mensal;
        int TituloID = 0;                // 0: no position
        int TituloPlanoCarreiraID = 0;   // 0: no level
        QString Cargo;                   // "Nenhum" without a position
        QString Nivel;                   // "Nenhum" without a level
        double NivelSalarioFim = 0;
        int NivelOrdem = 0;
    };

    // Reads the employee of the signed-in company and the active employment
    // (DataRescisao empty, the latest admission when several are open).
    // False when the employee has none.
    bool carrega(int ColaboradorID);
    const Colaborador& colaborador() const { return col_; }

    // Positions of the company offered for a change: not hidden, of a family
    // shown, by Titulo.
    const std::vector<std::pair<int, QString>>& cargos();
    // Levels of a position, lowest level first (Ordem descending).
    std::vector<payroll::NivelCarreira> niveis(int TituloID);

    // What the dialog writes.
    struct Reajuste {
        double SalarioPosterior = 0;
        payroll::TipoSalario TipoPosterior = payroll::TipoSalario::Mensal;
        double PorcentReajuste = 0;
        payroll::Motivo Motivo = payroll::Motivo::Dissidio;
        QString Obs;
        QDate DataReajuste;
        int TituloIDPara = 0;               // 0 writes null
        int TituloPlanoCarreiraIDPara = 0;  // 0 writes null
        bool gravaCargo = false;            // write position and level into the person
    };
    // One transaction: the employment's Salario and Tipo, the person's
    // position and level (when asked), the ColaboradorReajuste row. Nothing
    // stays written when a statement fails; the error reaches the caller.
    void aplica(const Reajuste& r);

private:
    Sessao& sessao_;
    Colaborador col_;
    std::vector<std::pair<int, QString>> cargos_;
    bool cargosLidos_ = false;
};

} // namespace talvane
