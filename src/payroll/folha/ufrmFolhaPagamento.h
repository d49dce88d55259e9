#pragma once
// "Configuração de Folha de Pagamento": one payroll record. Created with id 0
// it creates and computes the record of the employee for the reference date;
// otherwise it opens the stored record. The caller checks criado() before
// showing it modally and releases it afterwards. It closes only through Save
// or Cancel, unless Save is withheld from the user. A user who may only
// consult where it is opened from creates no record: the window says so and
// is not created.
//
// The admission window opens it for a termination payroll:
//
//     TfrmFolhaPagamento f(sessao, this, folhaID, colaboradorID, dataRescisao);
//     if (f->criado()) {
//         f->marcaDemissao();
//         ui::execModal(&f);
//     }
//     delete f;

#include "core/ui/ufrmBase.h"
#include "payroll/folha/udmFolhaPagamentoRegistro.h"

#include <QDate>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmFolhaPagamento : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    TfrmFolhaPagamento(Sessao& sessao, QWidget* AOwner, int FolhaPagamentoID, int ColaboradorID,
                       const QDate& MesReferencia);
    ~TfrmFolhaPagamento() override;

    // False when the record could not be created or opened (the reason was
    // shown); the window must not be shown then.
    bool criado() const { return criado_; }
    // Marks the record a termination payroll (its Demissao, left in edit for
    // the user's Save) and shows the termination panel.
    void marcaDemissao();

private:
    TdmFolhaPagamentoRegistro* const dmRegistro;

private:
    data::ClientDataSet* cdsFP;    // the record's header
    data::ClientDataSet* cdsFPD;   // its lines
    data::DataSource* dtsFP;
    data::DataSource* dtsFPD;

    QAction* actNovo;         // "Lançamento Cadastrado"
    QAction* actNovoLivre;    // "Novo Lançamento Livre"
    QAction* dsExcluir;       // "&Excluir Lançamento Selecionado"
    QAction* actSalvar;       // "Salvar"
    QAction* actCancelar;     // "&Cancelar"
    QCheckBox* dbckDemissao;  // "Demissão"
    QGroupBox* pnlDemissao;
    ui::DBGrid* dbgLancamentos;
    QLabel* lblNome;
    QLabel* lblCargo;
    QLabel* lblReferencia;
    QLabel* lblAdmissao;

public:
    // Shows the termination panel when the header's Demissao is on (755
    // pixels high; 655 without it).
    void dbckDemissaoClick();
    // Runs the recomputation and shows its figures; a refusal is shown and
    // the figures stay as they were.
    void calcularFolhaComIRRF();
    bool podeFechar = false;

    void Salvar();
    void Cancelar();
    void ExcluirLancamento();
    void NovoLancamento();
    void NovoLancamentoLivre();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    void mostraCabecalho();
    bool fechavel() const;
    bool criado_ = false;
    QList<QLabel*> valores_;
};

} // namespace talvane
