#pragma once
// "Admissão / Rescisão": creates or edits one employment row of a person, with
// the person's position and career level, the probation periods, the
// termination cost and the vacation-count start. A thin window over
// TdmAdmissaoRescisao (udmAdmissaoRescisao.h), which holds the rows and the
// rules.
//
// The caller creates it with new, giving the person and the row (0 or less:
// a new row), and shows it modally; its caller frees it.
// Callers: the employee record's admission sub-tab (new row, or its newest
// row; it also hands in its person row for the advance box) and the hire of
// the recruitment windows (new row; the advance box is hidden then).

#include "core/ui/ufrmBase.h"
#include "people/digitado.h"
#include "people/admissao/udmAdmissaoRescisao.h"

#include <QDate>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmAdmissaoRescisao : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    // `cdsPessoaRegistro`: the person row of the employee record (its
    // SalarioVale is the advance box); nullptr when opened without that
    // window: the box is hidden.
    explicit TfrmAdmissaoRescisao(Sessao& sessao, QWidget* parent = nullptr, int ColaboradorID = 0,
                                  int AdmissaoRescisaoID = 0, data::ClientDataSet* cdsPessoaRegistro = nullptr);
    ~TfrmAdmissaoRescisao() override;

private:
    TdmAdmissaoRescisao* const dmAdmissaoRescisao;

public:
    // ---- given by the creator -------------------------------------------------------------
    int ColaboradorID = 0;
    int AdmissaoRescisaoID = 0;

private:
    data::ClientDataSet* cdsPessoaRegistro = nullptr;

public:
    // DataInicioFerias as it was at opening; 01/01/1000 when it was empty.
    QDate DtInicioFerias = people::kSemInicioFerias;

private:
    // ---- datasets ---------------------------------------------------------------------
    data::ClientDataSet* cdsAdmissaoRescisao;
    data::DataSource* dtsAdmissaoRescisao;
    data::ClientDataSet* cdsColaborador;
    data::DataSource* dtsColaborador;
    data::ClientDataSet* cdsExperiencia;
    data::DataSource* dtsExperiencia;

    // ---- widgets ------------------------------------------------------------------------
    QLineEdit* edtDataAdmissao;
    QLineEdit* edtDataRescisao;
    QLineEdit* edtDataInicioFerias;
    QLabel* lblPrimeiraFerias;
    QLabel* lblNotaFerias;
    QLineEdit* edtValorDemissao;
    QPushButton* btnCustoRescisao;
    QComboBox* cbTipo;                  // "Mensalista" 'M', "Horista" 'H'
    QLabel* lblSalario;
    QLineEdit* edtSalario;
    QPlainTextEdit* mmObservacao;
    QComboBox* cbTitulo;
    QCheckBox* chkPlanoCarreira;
    QComboBox* cbPlanoCarreira;
    QLabel* lblSalarioInicio;
    QLabel* lblSalarioFim;
    QLabel* lblNotaPlano;
    QComboBox* cbTipoPagamento;
    QCheckBox* chkVale;
    QLabel* lblValorVale;
    QCheckBox* chkValeTransporte;
    QCheckBox* chkDescontaVT;
    QCheckBox* chkOutrosValores;
    QWidget* pnlOutrosValores;
    QLineEdit* edtValorPorFora;
    ui::DBGrid* grdExperiencia;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    // ---- commands ------------------------------------------------------------------------
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* act3030;
    QAction* act4040;
    QAction* actFolhaPagamento;
    QAction* actNovaExperiencia;
    QAction* actSalvarExperiencia;
    QAction* actCancelarExperiencia;
    QAction* actExcluirExperiencia;

public:
    void actSalvarExecute();
    void actFolhaPagamentoExecute();
    void GeraPeriodosExperiencia(int n);
    void AtualizaCustoRescisao();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void abre();
    void criaCampos();
    void mostraTipo();
    void mostraPrimeiraFerias();
    void mostraVale();
    void mostraValeTransporte();
    void atualizaPlanos();
    void mostraFaixa();
    void aplicaTravaReajuste();
    void focaCampo(const QString& campo);

    data::DataSource* dtsPessoaRegistro_ = nullptr;
    bool aberto_ = false;
    bool inicioFeriasVazio_ = false;
    people::Digitado digitado_;
};

} // namespace talvane
