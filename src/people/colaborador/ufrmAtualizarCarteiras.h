#pragma once
// "Atualizando Carteiras": work-booklet updates for the company's active
// employees. A date (and a reason) typed per row becomes one
// ColaboradorCarteiraAtualizacao row on "&Confirmar". Created with an owner,
// shown modally and released by the creator.

#include "core/ui/ufrmBase.h"
#include "people/colaborador/udmAtualizarCarteiras.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmAtualizarCarteiras : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmAtualizarCarteiras(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmAtualizarCarteiras() override;

private:
    TdmAtualizarCarteiras* const dmAtualizarCarteiras;   // the list and the saving

    data::ClientDataSet* cdsColaboradores;   // the active employees with the typed dates
    data::DataSource* dtsColaboradores;
    ui::DBGrid* grdColaboradores;
    QLineEdit* edtBusca;                      // "Buscar por:"
    QComboBox* cbListar;                      // "Listar Colaboradores:"
    QPushButton* btnLimparFiltro;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    void Filtra();
    // Saves the typed dates; true when saved (the dialog then closes).
    bool Confirmar();

private:
    void carrega();
};

} // namespace talvane
