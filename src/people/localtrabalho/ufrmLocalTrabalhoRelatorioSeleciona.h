#pragma once
// "Relatórios de Local de Trabalho": chooses the report and the employee or
// location it is about, then runs it. Opened by the main-window command
// "Local de &Trabalho" (reports), shown modally; its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/localtrabalho/udmLocalTrabalho.h"

#include <QDialog>

class QLabel;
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

class TfrmLocalTrabalhoRelatorioSeleciona : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmLocalTrabalhoRelatorioSeleciona(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmLocalTrabalhoRelatorioSeleciona() override;

private:
    TdmLocalTrabalho* const dmLocalTrabalho;   // the window's data (cdsLista)

    QRadioButton* rbLocalPorColaborador;   // "Local por Colaborador" (index 0)
    QRadioButton* rbColaboradorPorLocal;   // "Colaborador por Local" (index 1)
    QLabel* lblTitulo;
    data::ClientDataSet* cdsLista;
    data::DataSource* dtsLista;
    ui::DBGrid* dbgLista;
    QPushButton* btnGerarRelatorio;
    QPushButton* btnFechar;

public:
    int tipoRelatorio() const;
    // Loads the list of the chosen report type.
    void Carrega();
    // "&Gerar Relatório": runs the report of the current row.
    void GerarRelatorio();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool aberto_ = false;
};

} // namespace talvane
