#pragma once
// "Atualizador - Plano de Carreira": raises the salaries of the company's
// career-plan levels by one percentage, first as a simulation of the signed-in
// user ("&Simular"), then applied to the levels ("&Aplicar"); "&Fechar"
// discards a simulation that was not applied. Opened from the occupations
// window; its caller frees it.

#include "core/ui/ufrmFechamentoGuardado.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TFrmAtualizadorPlanoCarreira : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    TFrmAtualizadorPlanoCarreira(Sessao& sessao, QWidget* owner);
    ~TFrmAtualizadorPlanoCarreira() override;

private:
    data::ClientDataSet* cdsNiveis;      // the levels; calcRevisao the revision as a whole number
    data::ClientDataSet* cdsSimulacao;   // the user's rows of PlanoCarreiraAjuste
    QRadioButton *rbTodos, *rbSomenteCom;
    QComboBox* cmbCargo;                 // positions not hidden; item data TituloID (0 for none)
    QLineEdit* edtPercentual;
    QPlainTextEdit* memMotivo;
    QPushButton *btnSimular, *btnAplicar, *btnFechar;
    ui::DBGrid *dbgNiveis, *dbgSimulacao;

public:
    bool simulado() const { return simulado_; }
    bool aplicado() const { return aplicado_; }

    void simular();
    void aplicar();
    // Keeps the levels of the chosen position (none chosen: every level shown stays).
    void filtraCargo();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void abreNiveis();
    void abreSimulacao();
    void mostraNiveis();
    bool preparaFechamento() override;

    bool simulado_ = false, aplicado_ = false;
};

} // namespace talvane
