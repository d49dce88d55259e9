#pragma once
// "Renovação de Treinamentos": the course rows of trainings with validity,
// filtered by status, course and name; rows moved into the renewal list get a
// new renewal date, written for every course row of that employee and
// training in one transaction. Nothing is written before "&Renovar".

#include "core/ui/ufrmBase.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmRenovarTreinamento;

class TfrmRenovarTreinamento : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRenovarTreinamento(Sessao& sessao, QWidget* owner);
    ~TfrmRenovarTreinamento() override;

    enum Status { Todos = 0, Vencidos = 1, Vencendo = 2 }; // as TdmRenovarTreinamento::Status

private:
    // The module's (udmRenovarTreinamento), which the window binds onto.
    data::ClientDataSet* cdsCursos;      // Nome, Titulo, ColaboradorID, TreinamentoID, Validade (expiry), calcStatus
    data::ClientDataSet* cdsRenovacao;   // in memory: ..., DataRenovacao
    QButtonGroup* rdgStatus;
    QComboBox* cbxCurso;
    QLineEdit* edtBuscar;
    QPushButton* btnLimpar;
    ui::DBGrid* dbgCursos;
    ui::DBGrid* dbgRenovacao;
    QPushButton *btnMover, *btnMoverTodos, *btnVoltar, *btnVoltarTodos;
    QPushButton* btnRenovar;
    QPushButton* btnFechar;
    QLabel* pnlSemCursos;
    QLabel* pnlSemRenovacao;

public:
    void Filtra();
    void Move(bool todos);
    void Volta(bool todos);
    bool Renovar();

private:
    void habilita();
    TdmRenovarTreinamento* dm_;
};

} // namespace talvane
