#pragma once
// "Cadastro de Filiais": the branches of the signed-in company (Empresa rows
// whose EmpresaMatrizID is the session's company) with their bank accounts. Branches
// are created and edited in TfrmEmpresaFilialAdicionar, which works on this
// window's datasets. Opened with its caller as owner (the main window, or the
// employee record, which posts its own pending edit first and re-reads its
// branch list afterwards), shown modally; its caller frees it.

#include "core/ui/ufrmBase.h"
#include "people/digitado.h"
#include "people/empresa/udmEmpresaFilial.h"

#include <QDialog>
#include <QModelIndex>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}


namespace talvane {

class TfrmEmpresaFilialAdicionar;

class TfrmEmpresaFilial : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmEmpresaFilial(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmEmpresaFilial() override;

private:
    // The branch dialog edits the current branch and its accounts with the window's data and commands.
    friend class TfrmEmpresaFilialAdicionar;

    // The window's data: the datasets below are the module's.
    TdmEmpresaFilial* const dmEmpresaFilial;

    data::ClientDataSet* cdsMatriz;        // the head office (read only)
    data::ClientDataSet* cdsFilial;        // its branches
    data::ClientDataSet* cdsEmpresaBanco;  // accounts of the head office and the branches, shown per branch
    data::ClientDataSet* cdsBanco;         // the bank list
    data::DataSource* dtsFilial;
    data::DataSource* dtsEmpresaBanco;

    QLabel* lblRazaoSocialMatriz;
    QLabel* lblNomeFantasiaMatriz;
    QLabel* lblWebSiteMatriz;
    QLabel* lblQtdBancos;
    ui::DBGrid* dbgFilial;
    QLabel* lblTotal;
    QPushButton* btnFechar;

    QAction* actNovaFilial;                // tag 1
    QAction* actEditarFilial;              // tag 5
    QAction* actExcluirFilial;             // tag 4
    QAction* actNovoBanco;                 // tag 1 (buttons in the edit dialog)
    QAction* actSalvarBanco;               // tag 2
    QAction* actCancelarBanco;             // tag 3
    QAction* actExcluirBanco;              // tag 4
public:
    // The commands' work; false when refused, answered No or failed.
    bool NovaFilial();                     // appends, asks about the import, opens the dialog
    bool EditarFilial();
    bool ExcluirFilial();
    // Posts a pending branch edit (running its checks) and applies it.
    bool SalvarFilial();
    bool NovoBanco();
    bool SalvarBanco();
    bool ExcluirBanco();
    // Drops every change of accounts and branch not yet applied.
    void CancelaAlteracoes();

    // Re-reads the head office, the branches and the accounts.
    void Carrega();
    QString textoTotal() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void filtraBancos();
    void atualizaTotal();
    bool abreDialogo();

    // The edit dialog while it is open (for the field focus of the checks).
    QPointer<TfrmEmpresaFilialAdicionar> dialogo;
    bool aberto_ = false;
};

} // namespace talvane
