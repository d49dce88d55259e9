#pragma once
// "Cadastro de Local de Trabalho": the company's work locations. Saves and
// deletions stay pending in the window and are applied together when it
// closes. Opened with its caller as owner (the main window, or the employee
// record, which re-reads its own location list afterwards), shown modally;
// its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/localtrabalho/udmLocalTrabalho.h"

#include <QDialog>

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmLocalTrabalho : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmLocalTrabalho(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmLocalTrabalho() override;

private:
    TdmLocalTrabalho* const dmLocalTrabalho;   // the window's data

    data::ClientDataSet* cdsLocalTrabalho;
    data::DataSource* dtsLocalTrabalho;
    ui::DBGrid* dbgLocalTrabalho;          // one editable column, "Título"
    QLabel* lblObs;                        // Observação do local "..."
    QPlainTextEdit* memoObs;
    QAction* actNovo;                      // tag 1
    QAction* actSalvar;                    // tag 2
    QAction* actExcluir;                   // tag 4
    QAction* actCancelar;                  // tag 3
    QAction* actFechar;

public:
    // A deleted location, or a saved one whose writing failed, is still pending (the module's flag).
    bool& PrecisaDarApplyUpdate = dmLocalTrabalho->PrecisaDarApplyUpdate;

    // The commands' work (false when refused or failed).
    bool Novo();
    bool Salvar();
    bool Excluir();
    void Cancelar();
    // The closing's work: posts a pending edit and applies the pending
    // changes; true when the window may close.
    bool PodeFechar();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void atualizaRotulo();
    // Writes the pending changes; false, with what failed shown, when some stay.
    bool gravaAlteracoes();
    void liberaConexao();

    bool aberto_ = false;
    bool fechando_ = false;
};

} // namespace talvane
