#pragma once
// "Importar Colaboradores": the time clock's employee list read into a
// preview, each clock code matched to a person of the company (the code
// equal to CodigoPonto, case ignored, else the first person by name whose
// name contains the clock name as plain text), links corrected by hand
// ("Amarrar Colaborador") against the company's active employees, and the
// codes saved into Colaborador.CodigoPonto in one transaction ("&Salvar").

#include "core/ui/ufrmBase.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmImportarColaboradores;

class TfrmImportarColaboradores : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmImportarColaboradores(Sessao& sessao, QWidget* AOwner);

private:
    QAction* actImport;
    QAction* actAmarrar;
    // The preview: icalcCodigoPonto, icalcNome, icalcNomeTalentos, icalcColaboradorID, icalcStatus.
    data::ClientDataSet* cdsImportados;
    data::DataSource* dtsImportados;
    ui::DBGrid* dbgImportados;
    QRadioButton* rbAmbos;
    QRadioButton* rbVinculados;
    QRadioButton* rbPendentes;
    // The company's active employees: ColaboradorID, Nome, Filial.
    data::ClientDataSet* cdsColaboradores;
    data::DataSource* dtsColaboradores;
    ui::DBGrid* dbgColaboradores;
    QLineEdit* edtBuscar;
    QPushButton* btnLimparFiltro;
    QPushButton* btnAmarrar;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

public:
    void Importar();
    bool LeArquivo(const QString& caminho);
    void Filtra(int modo);   // 0 "Ambos", 1 "Já Vinculados", 2 "Pendentes"
    bool Amarrar();
    bool Salvar();

private:
    bool lido_ = false;
    TdmImportarColaboradores* dm_;
};

} // namespace talvane
