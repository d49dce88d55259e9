#pragma once
// The page "Plano de Carreira e Funções" of the occupations window: the ladder
// of levels of the current position with their salary and time ranges, and
// per level its functions with the chosen responsibilities, knowledge and
// skills ("Função e C.H.R"), the required experiences, trainings and
// education; the promotion sheet, the job description of a level and the
// salary-survey consultation.
//
// The occupations window (TfrmOcupacao) hosts one page and tells it the
// current family and position:
//
//     auto* pagina = new TfraPlanoCarreira(sessao, parent);
//     pagina->abreCargo(FamiliaID, TituloID);   // 0: none
//     pagina->entra();                          // the page is being shown
//
// Its actions are children of the page, so the host's AplicaControleAcesso
// reaches them through the window.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}
namespace talvane::profiles {
class TdmPlanoCarreira;
struct RecusaPlano;
}

namespace talvane {

class TfraPlanoCarreira : public QWidget {
    Q_OBJECT
public: // interface: what the position register hosting the page uses
    TfraPlanoCarreira(Sessao& sessao, QWidget* parent);
    ~TfraPlanoCarreira() override;

    // The current family and position (0: none); the levels are read again
    // when the position changes.
    void abreCargo(int FamiliaID, int TituloID);
    // Entering the page: the levels are shown on "Plano de Carreira" and the
    // survey result is hidden.
    void entra();
    // Posts a level still being edited. False when a save rule refused it:
    // the level stays in edit and the page is shown.
    bool postaPendentes();
    void fecha();
    // The functions page changed functions or removed a responsibility: the
    // level's lists are read again.
    void atualizaFuncoes();
    // Reads the plans again (after the plan updater ran).
    void recarregaPlanos();

private:
    profiles::TdmPlanoCarreira* dmPlano = nullptr;

    QTabWidget* pgcPlano;   // "Plano de Carreira", "Função e C.H.R", "Experiências de Trabalho", ...
    QWidget *tabPlano, *tabFuncaoCHR, *tabExperiencia, *tabTreinamento, *tabInstrucao;
    QTabWidget* pgcCHR;     // "Função", "Responsabilidade", "Conhecimento", "Habilidade"
    QWidget *tabFuncao, *tabResponsabilidade, *tabConhecimento, *tabHabilidade;
    QLabel* lblObservacao;
    ui::DBGrid *dbgPlano, *dbgFuncao, *dbgResponsabilidade, *dbgConhecimento, *dbgEspecialista, *dbgHabilidade;
    ui::DBGrid *dbgExperiencia, *dbgTreinamento, *dbgInstrucao;
    QList<QLabel*> lblNivel;    // the level's name on the four requirement pages
    QList<QLabel*> lblFuncao;   // the function's name on "Responsabilidade", "Conhecimento", "Habilidade"

private:
    // The salary-survey result.
    QGroupBox* pnlPesquisa;     // "Resultado da pesquisa salarial"
    QLabel* lblReferencia;      // "(Pesquisa realizada em ...)"
    QLabel* lblNenhumResultado;
    ui::DBGrid* dbgPesquisa;
    QLabel *lblHoraInicio, *lblHoraFim;
    QPushButton* btnEsconder;

    QAction *actNovoPlano, *actSalvarPlano, *actCancelarPlano, *actExcluirPlano;
    QAction *actRelFuncao, *actResultPesq, *actRelatorioPesquisaSalario;
    QAction *actNovoFuncaoTitulo, *actExcluirFuncaoTitulo, *actGerenciarCHN, *actOrder;
    QAction *actNovoCriterio, *actExcluirCriterio, *actRelPromocao;
    QAction *actNovoTreinamento, *actExcluirTreinamento;
    QAction *actAddGrauInstrucao, *actDeleteGrauInstrucao;

public:
    // The last promotion sheet laid out (for tests and the preview).
    const report::Document& promocao() const { return promocao_; }

signals:
    // A refusal asks the host to show this page.
    void mostrarPagina();
    // A level was saved or deleted (the host's positions show whether they have a plan).
    void niveisAlterados();

private:
    void mostraRecusa(const profiles::RecusaPlano& r);
    void mudouPagina(int indice);
    void mudouCHR(int indice);
    void atualizaRotulos();
    void atualizaAcoes();
    void atualizaHora();
    void focaCampo(const QString& campo);
    void consultaPesquisa();
    void imprimePromocao();
    void gerenciaCHR();
    void recarregaCHR();

    Sessao& sessao_;
    int paginaAtual_ = 0, chrAtual_ = 0;
    report::Document promocao_;
    data::DataSource *dtsPlano, *dtsFuncao, *dtsResponsabilidade, *dtsGenerico, *dtsEspecialista;
    data::DataSource *dtsExperiencia, *dtsTreinamento, *dtsInstrucao, *dtsPesquisa;
};

} // namespace talvane
