#pragma once
// "Processo de Seleção": the company's selection processes (title, salary,
// working period, dates, function, evaluation criterion), their requirements
// and candidates, and the two documents; and the add window "Adicionar
// Candidato". Shown modally and freed by its caller.
//
// No command here finishes a process: the "Processo finalizado" list shows
// only processes some other means marked 'F'.

#include "core/ui/ufrmBase.h"

#include <QDateTime>
#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmProcessoSelecao;

class TfrmProcessoSelecao : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmProcessoSelecao(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmProcessoSelecao() override;

private:
    // The module's datasets (udmProcessoSelecao), which the window binds onto.
    data::ClientDataSet *cdsPS, *cdsPSR, *cdsPSC, *cdsCA, *cdsAA;
    data::DataSource *dtsPS, *dtsPSR, *dtsPSC;

public:
    QDateTime DataHora;

private:
    QAction *actNovo, *dsSalvar, *dsCancelar, *dsExcluir, *actDocProcessoSolicitacaoEmprego, *actArquivoEntrevista,
        *actFechar;
    QAction *actNovoRequisito, *actSalvarRequisito, *actCancelarRequisito, *actExcluirRequisito;
    QAction *actExcluirCandidato, *actNovoCandidato, *actVisualizarCurriculo;
    QTabWidget *pgcPadrao, *pgcDetalhe;
    QWidget *tabLista, *tabDetalhe, *tabConfiguracao, *tabCandidatos;
    QButtonGroup* rdgStatus;
    QLineEdit *edtBuscar, *edtTitulo, *edtSalario, *edtPeriodo;
    QPlainTextEdit* mmoObs;
    QComboBox *cbxFuncao, *cbxCriterio;
    QPushButton* btnEditarCriterio;
    QDateEdit *dtpInicio, *dtpTermino;
    ui::DBGrid *dbgLista, *dbgRequisitos, *dbgCandidatos;

public:
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();
    void Filtrar();
    bool NovoRequisito();
    bool SalvarRequisito();
    bool ExcluirRequisito();
    bool NovoCandidato();
    bool ExcluirCandidato();
    void VisualizarCurriculo();
    void EditarCriterio();
    bool GerarSolicitacaoEmprego();
    bool GerarHistoricoSelecao();
    void reject() override;

    int processoAtual() const;
    bool datasLiberadas() const { return datasLiberadas_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TdmProcessoSelecao* dm_;
    void aoRolar();
    void abreDetalhe();
    void abreCandidatos();
    void recusa(const QString& texto, const QString& campo);
    void reabre(int ficarEm);
    bool gravaSeEditando();
    bool gravaRequisitos();
    void postaRequisito();
    void atualizaCurriculo();
    bool trocando_ = false;
    bool datasLiberadas_ = true;
    bool iniciado_ = false;
};

} // namespace talvane
