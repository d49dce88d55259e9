#pragma once
// "Gestão de Férias Coletivas": the company's collective vacations with their
// days and number of employees, the employees of one of them, adding one
// (TfrmFeriasColetivasAdd) and removing one employee or the whole of it.

#include "core/ui/ufrmBase.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmFerias;

class TdmFeriasColetivas;

class TfrmFeriasColetivas : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFeriasColetivas(Sessao& sessao, QWidget* AOwner);

    void Adicionar();
    // "&Excluir": the whole collective vacation selected. True when removed.
    bool Excluir();
    // "&Remover Colaborador da Férias Coletiva": the employee selected on the second tab.
    bool RemoverColaborador();
    // Loads the second tab for the selected collective vacation (only when the list has rows).
    bool AbreGestao();

private:
    data::ClientDataSet* cdsFC = nullptr;
    data::ClientDataSet* cdsFCColaborador = nullptr;
    QTabWidget* pgcFerias = nullptr;
    ui::DBGrid* dbgFC = nullptr;
    ui::DBGrid* dbgColaborador = nullptr;
    QLineEdit* edtInicio = nullptr;
    QLineEdit* edtTermino = nullptr;
    QLineEdit* edtRetorno = nullptr;
    QLineEdit* edtDias = nullptr;
    QPlainTextEdit* mObs = nullptr;
    QPushButton* btnAdicionar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnRemoverColaborador = nullptr;
    QPushButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void recarrega(bool gerarPeriodos);
    void mostraDetalhes();

    TdmFerias& ferias_;
    bool emGestao_ = false;
    TdmFeriasColetivas* dm_;
};

} // namespace talvane
