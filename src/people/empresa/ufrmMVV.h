#pragma once
// "Missão, Visão e Valores": the signed-in company's mission, vision and
// values texts. Opened by the main-window command with the main window as
// owner, shown modally; its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/empresa/udmEmpresa.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}

namespace talvane {

class TfrmMVV : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmMVV(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmMVV() override;

private:
    TdmEmpresa* const dmEmpresa;         // the window's data
    data::ClientDataSet* cdsEmpresa;     // its cdsMVV: EmpresaID, Missao, Visao, Valores of the company
    data::DataSource* dtsEmpresa;
    QTabWidget* pgcMVV;
    QPlainTextEdit* memoMissao;
    QPlainTextEdit* memoVisao;
    QPlainTextEdit* memoValores;
    QPushButton* btnSalvar;              // tag 2
    QPushButton* btnCancelar;

public:
    // "&Salvar": posts, applies and closes; false (window open) when the
    // apply failed, with the error shown.
    bool Salvar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool aberto_ = false;
};

} // namespace talvane
