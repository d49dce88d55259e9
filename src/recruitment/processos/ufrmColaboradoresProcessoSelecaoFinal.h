#pragma once
// "Gestão de Processo de Seleção": the recruiter's desk. Lists the company's
// candidates, employees or rejected people by selection process, criterion
// and name or CPF, with the mean ranking as stars; edits the person's basic
// data and documents; records interviews; applies criteria (criteria cards);
// hires through the admission window and rejects with a reason.
//
// Shown modally and freed by its caller. Hire and
// reject need level 5 of this window, delete level 4.

#include "core/ui/ufrmFechamentoGuardado.h"
#include "recruitment/processos/processos.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
enum class Ampulheta;
} // namespace talvane::ui

namespace talvane {

class TdmColaboradoresProcessoSelecaoFinal;

class TfrmColaboradoresProcessoSelecaoFinal : public ui::TfrmFechamentoGuardado {
    Q_OBJECT
public:
    explicit TfrmColaboradoresProcessoSelecaoFinal(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmColaboradoresProcessoSelecaoFinal() override;

private:
    // The module's datasets (udmColaboradoresProcessoSelecaoFinal), which the window binds onto.
    data::ClientDataSet *cdsLista, *cdsCD, *cdsEntrevista, *cdsPC, *cdsPCLK, *cdsCACicalc;
    data::DataSource *dtsLista, *dtsCD, *dtsEntrevista;

public:
    // Set while typed search text is taken in: the list's calculated fields wait.
    bool cancelaCalcFields = false;

private:
    QTimer* tmrFiltro;
    QTimer* tmrFoto;

    QAction *actNovo, *dsSalvar, *dsCancelar, *dsExcluir, *actProcessoSelecao, *actAnexarCurriculo, *actVisualizarCurriculo,
        *actAplicarCriterio, *actGerenciarCA, *actContratar, *actRejeitarColaborador, *actFechar;
    QAction *actNovaEntrevista, *actSalvarEntrevista, *actCancelarEntrevista, *actExcluirEntrevista;
    QTabWidget *pgcPadrao, *pgcDetalhe;
    QWidget *tabLista, *tabDetalhe, *tabDadosBasicos, *tabCriterios, *tabEntrevistas;
    QButtonGroup *rdgTipo, *rdgOpcao, *rdgBusca;
    QComboBox *cbxProcesso, *cbxCriterio;
    QLineEdit *edtBuscar, *edtNome;
    ui::DBGrid *dbgLista, *dbgEntrevistas;
    QLabel *imgFoto, *lblCarregando, *lblSemCriterio;
    QScrollArea* sbCriterios;
    QPushButton *btnSalvarContato, *btnSalvarCPF, *btnSalvarRG;

public:
    void FiltraCandidatos();
    int consultas() const { return consultas_; }   // list queries run so far
    void montaFrames();
    int pessoa() const;
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();
    bool Contratar();
    bool Rejeitar();
    bool AplicarCriterio();
    bool AnexarCurriculo();
    bool VisualizarCurriculo();
    bool SalvarDocumentos();
    bool CarregaFoto();
    bool TrocaFoto(const QString& arquivo);
    bool NovaEntrevista();
    bool SalvarEntrevista();
    bool ExcluirEntrevista();
    // The list's per-person facts, read once per refresh.
    void atualizaListas();

protected:
    void showEvent(QShowEvent* e) override;
    // Closing saves what is pending of the person, the documents and the interviews.
    bool preparaFechamento() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaLista();
    void criaDetalhe();
    void abreDetalhe();
    void abreDocumentos();
    void abreEntrevistas();
    bool gravaPendentes();
    bool documentosPendentes() const;
    // The documents as stored, read again; a CPF another person holds is told.
    void documentosGravados();
    // A command on the current person: refused while `acao` (when given) is
    // disabled; pending changes are stored first, and without a stored person
    // `trabalho` does not run.
    bool naPessoa(QAction* acao, ui::Ampulheta ampulheta, const std::function<bool(int)>& trabalho);
    void recusa(const QString& texto, QWidget* foco);
    // The person's pending change saved as the clerk enters a document field:
    // the details stay in front and the field keeps the focus, to be typed into.
    bool salvaAoEntrar(QWidget* campo);
    void aoDigitar();
    void colunasVisiveis();
    QList<QWidget*> documentos_;   // the CPF and identity card editors
    TdmColaboradoresProcessoSelecaoFinal* dm_;
    int consultas_ = 0;
    bool iniciado_ = false;
    bool trocando_ = false;
    int colunasDoTipo_ = 0;      // the kind of list whose columns the list shows
    bool ficaNoDetalhe_ = false; // the list read again behind the details, which stay in front
};


} // namespace talvane
