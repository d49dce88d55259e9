#pragma once
// "Férias Coletivas": the same days of rest for the employees chosen in a
// list of the company (or of one team). Employees aged 18 to 50, or without a
// birth date, are selected when the list loads; those with less than one whole
// year in the company need a new counting start.

#include "core/ui/ufrmBase.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmFeriasColetivasAdd;

class TfrmFeriasColetivasAdd : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFeriasColetivasAdd(Sessao& sessao, QWidget* AOwner);

    // "&Efetivar Férias Coleivas nos Col. Selecionado": true when written (the window then closes).
    bool Efetivar();
    void Cancelar();
    // Double click on the current row.
    void AlternaSelecao();
    // Reloads the list for the filter ("Todos Admitidos" or the picked team).
    void CarregaColaboradores();

private:
    data::ClientDataSet* cdsColaborador = nullptr;
    data::ClientDataSet* cdsEquipe = nullptr;
    QDateEdit* dtpInicio = nullptr;
    QLineEdit* edtDias = nullptr;
    QLabel* lblTermino = nullptr;
    QDateEdit* dtpRetorno = nullptr;
    QRadioButton* rbTodos = nullptr;
    QRadioButton* rbEquipe = nullptr;
    QLabel* lblEquipe = nullptr;
    QComboBox* cbxEquipe = nullptr;
    ui::DBGrid* dbgColaborador = nullptr;
    QPushButton* btnEfetivar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void calculaDatas();
    void ajustaDias();
    int dias() const;

    QDate hoje_;
    bool mostrado_ = false;
    TdmFeriasColetivasAdd* dm_;
};

} // namespace talvane
