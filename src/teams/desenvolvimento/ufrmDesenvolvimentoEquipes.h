#pragma once
// "Metas e Indicadores de Performance": a read-only view of the packages of
// team development that concern the signed-in user (taking part in them or
// responsible for them): completion and due state, details with participants,
// bars and the steps chart, and the tasks and lessons of all meetings with a
// task filter and a printed task list.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QHash>

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace talvane {

namespace data {
class ClientDataSet;
}
namespace ui {
class DBGrid;
}

class TdmDesenvolvimentoEquipes;

class TfrmDesenvolvimentoEquipes : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmDesenvolvimentoEquipes(Sessao& sessao, QWidget* AOwner = nullptr);
    ~TfrmDesenvolvimentoEquipes() override;

private:
    // The module's datasets (udmDesenvolvimentoEquipes), which the window binds onto.
    data::ClientDataSet *cdsGestaoEncontro, *cdsAnalistaVorstico, *cdsGEE, *cdsGEET, *cdsGEEL;

    QTabWidget* pgcPrincipal;
    QRadioButton *rbAbertos, *rbConcluidos, *rbTodos;
    ui::DBGrid* grdPacotes;
    QLabel *lblTitulo, *lblObjetivo, *lblDataMeta, *lblResponsavel, *lblTotalEncontros;
    QCheckBox* chkPacoteFinalizado;
    QListWidget* lstParticipantes;
    QProgressBar* pbPassos;
    QProgressBar* pbLinhaTempo;
    QLabel* lblAvisoLinhaTempo;
    QChartView* chtPassos;
    QLabel* lblTituloTarefas;
    ui::DBGrid* grdTarefas;
    QRadioButton *rbTarefasTodas, *rbTarefasConcluidas, *rbTarefasNaoConcluidas;
    QCheckBox* chkFiltrarData;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QPushButton* btnImprimirTarefas;
    ui::DBGrid* grdLicoes;

public:
    void FiltraPacotes(int modo);
    void MudaPagina(int pagina);
    void FiltraTarefas();
    void ImprimirTarefas();
    const report::Document& documento() const { return doc_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre();
    void entraDetalhes();
    void entraTarefas();

    bool aberto_ = false;
    bool trocando_ = false;
    int paginaAtual_ = 0;
    TdmDesenvolvimentoEquipes* dm_;
    report::Document doc_;
};

} // namespace talvane
