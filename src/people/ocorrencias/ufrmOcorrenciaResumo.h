#pragma once
// "Resumo de Ocorrências": per active employee the number of occurrences of
// each type in a period (today - 1000 days to today at first), for the whole
// company or a branch, optionally one team; one column per type, fixed when
// the window is shown. Counts follow the occurrence visibility rule.

#include "core/ui/ufrmBase.h"

#include "people/ocorrencias/ocorrencias.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmOcorrenciaResumo;

class TfrmOcorrenciaResumo : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmOcorrenciaResumo(Sessao& sessao, QWidget* AOwner = nullptr);

private:
    data::ClientDataSet* cdsResumo; // the module's (udmOcorrenciaResumo): ColaboradorID, Nome, then "1", "2"... per type
    data::DataSource* dtsResumo;
    QDateEdit* dtpDe;
    QDateEdit* dtpAte;
    QComboBox* cbFilial;
    QComboBox* cbEquipe;
    QLineEdit* edtLocalizar;
    QToolButton* spdLimpar;
    ui::DBGrid* grdResumo;
    QLabel* pnlCarregando;
    QPushButton* btnAtualizar;
    QPushButton* btnExcel;
    QPushButton* btnFechar;

public:
    const std::vector<people::TipoOcorrencia>& tipos() const;
    // Rebuilds the result from one grouped query.
    void MontaResumo();
    void LocalizaNome();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void preparaColunas();
    TdmOcorrenciaResumo* dm_;
    bool mostrado_ = false;
};

} // namespace talvane
