#pragma once
// "Cadastro de Filiais": the branches of the signed-in company (Empresa rows
// whose EmpresaMatrizID is dm->EmpresaID) with their bank accounts. Branches
// are created and edited in TfrmEmpresaFilialAdicionar, which works on this
// window's datasets. Opened with its caller as owner (the main window, or the
// employee record, which posts its own pending edit first and re-reads its
// branch list afterwards), shown modally; it frees itself when closed.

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

namespace talvane::people {

// The head office's contact data and address copied into a new branch:
// WebSite, Contato, Telefone, Email, Endereco, Numero, Bairro, CEP, and
// EstadoID and CidadeID when above 0. Names and tax number are never copied.
void copiaDadosMatriz(data::ClientDataSet& matriz, data::ClientDataSet& filial);

// The first refusal of a branch's required data, checked in this order:
// legal name, trade name, tax number (blank or the unfilled pattern), valid
// tax number. `campo` receives the column refused. Empty when all is well.
QString validaFilial(const QString& razaoSocial, const QString& nomeFantasia, const QString& cnpj,
                     QString* campo = nullptr);

// Persons whose branch is the given one.
int colaboradoresDaFilial(data::SqlConnection& c, int filialID);
// In one transaction: the persons of the branch are left with no branch and
// the branch row of that head office is deleted (its bank accounts go with
// it). Returns the number of persons changed.
int excluiFilial(data::SqlConnection& c, int empresaMatrizID, int filialID);

} // namespace talvane::people

namespace talvane {

class TfrmEmpresaFilialAdicionar;

class TfrmEmpresaFilial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresaFilial(QWidget* AOwner = nullptr);
    ~TfrmEmpresaFilial() override;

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

    // The edit dialog while it is open (for the field focus of the checks).
    QPointer<TfrmEmpresaFilialAdicionar> dialogo;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void filtraBancos();
    void atualizaTotal();
    bool abreDialogo();

    bool aberto_ = false;
};

class TfrmEmpresaFilialAdicionar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpresaFilialAdicionar(TfrmEmpresaFilial* frmEmpresaFilial);

    TfrmEmpresaFilial* frm;
    ui::DBGrid* dbgBanco;
    QPlainTextEdit* memoObsBanco;        // the note of the current account
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    // Focus on the editor of a column of the branch ("RazaoSocial"...).
    void focaCampo(const QString& campo);
    // A click on a cell of the bank column: its editor opens with the list of banks shown.
    void abreListaBancos(const QModelIndex& celula);
    bool Salvar();
    void Cancelar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* editorDe(const QString& campo) const;
    bool areaContas(QObject* o) const;
    bool fechando_ = false;
};

} // namespace talvane
