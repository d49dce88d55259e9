#pragma once
// The record window that edits one client dataset directly in a grid. Every
// post and every deletion is applied to the database at once; rows with an
// even record number are shaded.
//
// A descendant supplies the statement and then lets the base open it (C++
// builds the base before the descendant, so the base cannot open anything
// from its own constructor):
//
//     TfrmCandidatos::TfrmCandidatos(Sessao& sessao, QWidget* parent) : TfrmPadraoGrade(sessao, parent) {
//         cdsPadrao->setCommandText(QStringLiteral("SELECT ... FROM ..."));
//         inicializa();                 // opens cdsPadrao; an error is shown in a box
//     }
//
// A descendant that handles one of the dataset's events overrides the
// protected handler below and calls the base handler first. The window
// deletes itself when it closes: create it with new.

#include "core/ui/cicloregistro.h"
#include "core/ui/ufrmBase.h"
#include <QDialog>
#include <functional>

class QAction;
class QToolButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
struct UpdateError;
enum class ReconcileAction;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmPadraoGrade : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmPadraoGrade(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmPadraoGrade() override;

protected:
    data::ClientDataSet* cdsPadrao;     // owned by the window, on the central connection
    data::DataSource* dsPadrao;
    ui::DBGrid* dbgPadrao;              // fills the window, edits in its cells

    QAction* dsNovo;                    // "&Novo", tag 1
    QAction* dsSalvar;                  // "Salvar", tag 2
    QAction* dsExcluir;                 // "Excluir", tag 4
    QAction* actFechar;                 // "&Fechar"
    QToolButton* spdNovo;
    QToolButton* spdSalvar;
    QToolButton* spdExcluir;
    QToolButton* spdFechar;

protected:
    // The base part of the creation: closes and opens cdsPadrao with the
    // hourglass; an error is shown in a box. Called by the descendant's
    // constructor after it set the statement.
    void inicializa();

    virtual void cdsPadraoAfterInsert();
    virtual void cdsPadraoAfterEdit();
    virtual void cdsPadraoAfterCancel();
    virtual void cdsPadraoAfterPost();
    virtual void cdsPadraoBeforeDelete();   // throws data::Abort when the user says No
    virtual void cdsPadraoAfterDelete();
    virtual data::ReconcileAction cdsPadraoReconcileError(const data::UpdateError& error);
    // Close requested: true when the window may close.
    virtual bool FormCloseQuery();
    // The window closes: closes cdsPadrao.
    virtual void FormClose();

    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    // The rights of the session, then the commands' enabled state again.
    void aplicaDireitos() override;

private:
    // A command of the tool bar: its work under the error guard.
    void comando(const std::function<void()>& work);
    void setRecordButtons(bool enabled);
    void updateActions();

    bool botoesHabilitados_ = true;   // New and Delete as the record cycle leaves them
    ui::CicloRegistro ciclo_;
};

} // namespace talvane
