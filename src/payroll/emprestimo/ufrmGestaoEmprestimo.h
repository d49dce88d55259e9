#pragma once
// "Gestão de Empréstimo": the company's loans to employees and their
// instalments (no interest: a loan's amount is the sum of its instalments).
// "Configurar Parcelas Automática" opens TfrmEmprestimoConfigParcelas, which
// generates a down payment and monthly instalments in one transaction.

#include "core/ui/ufrmBase.h"

#include <QDateTime>
#include <QHash>

class QAction;
class QLabel;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QTabWidget;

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

class TdmGestaoEmprestimo;

class TfrmGestaoEmprestimo : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmGestaoEmprestimo(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmGestaoEmprestimo() override;

    enum Aba { AbaListagem = 0, AbaDetalhes = 1 };

private:
    // The module's (udmGestaoEmprestimo), which the window binds onto.
    data::ClientDataSet* cdsEmprestimo;   // loans with Qtd, ValorTotal; calcTotalParcela, calcValorTotal
    data::ClientDataSet* cdsColaborador;  // borrowers: employees in service, by name
    data::ClientDataSet* cdsUsuario;      // users of the company
    data::ClientDataSet* cdsParcela;      // the selected loan's instalments by due date; calcNumParcela
    data::DataSource* dtsEmprestimo;
    data::DataSource* dtsParcela;

    QAction* actInsert;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QAction* actNovaParcela;
    QAction* actSalvarParcela;
    QAction* actCancelarParcela;
    QAction* actExcluirParcela;
    QAction* actConfigurarPag;
    QAction* actFechar;

    QTabWidget* pgcEmprestimo;
    ui::DBGrid* dbgEmprestimo;
    QLineEdit* edtTitulo;
    QComboBox* cbxColaborador;
    QPlainTextEdit* mmoObs;
    QLabel* lblDataCadastro;
    QLabel* lblUltimaAlteracao;
    QLabel* lblUsuario;
    ui::DBGrid* dbgParcela;
    QLabel* lblNumParcelas;
    QLabel* lblValorTotal;

public:
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();
    bool NovaParcela();
    bool SalvarParcela();
    bool CancelarParcela();
    bool ExcluirParcela();
    bool ConfigurarParcelas();

    // The selected loan's key (0 when none or not saved yet).
    int emprestimoAtual() const;
    // Saves a pending loan edit or applies a change still held; false when
    // refused or something is still pending.
    bool gravaEmprestimo();
    // Reads the instalments and the loans' totals again.
    void atualizaParcelas();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void abre();
    void mudouAba(int indice);
    void atualizaRotulos();
    void atualizaAcoes();
    void numeraParcelas();
    bool gravaParcela();
    // Applies the instalments' changes with the loan's stamp (the loan's own
    // pending edit saved first); throws when refused.
    void aplicaParcelas();
    // Posts and applies the loan's pending edit; false when refused.
    bool aplicaEmprestimo();
    void atencao(const QString& texto, QWidget* foco);

    TdmGestaoEmprestimo* dm_;
    int abaAtual_ = AbaListagem;
    bool mudandoAba_ = false;
    bool fechando_ = false;
};

} // namespace talvane
