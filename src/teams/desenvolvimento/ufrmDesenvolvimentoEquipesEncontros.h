#pragma once
// "Gestão de Encontros": the sheet on which one meeting of a team-development
// package is prepared, held and effectuated: the package summary and
// indicators, the previous meeting (read-only, its tasks can still be ticked
// off or carried over) and the current meeting with its times, steps, theme,
// details, tasks and lessons. It opens the script editor, a participant's
// behavioural chart and the e-mail summary.
//
// A new meeting's row is inserted when the sheet opens (numbered inside the
// insert's transaction) and deleted again when the sheet is left unsaved.

#include "core/ui/ufrmBase.h"

#include <QPointer>
#include <functional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace talvane {

namespace data {
class ClientDataSet;
class DataSource;
}
namespace ui {
class DBGrid;
}

class TdmDesenvolvimentoEquipesEncontros;
class TfrmDesenvolvimentoEquipesEncontrosScript;

class TfrmDesenvolvimentoEquipesEncontros : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmDesenvolvimentoEquipesEncontros(Sessao& sessao, QWidget* AOwner, int GE, int GEE1, int GEE2, int TotalEncontros,
                                        bool Primeiro, bool Editando, bool Efetivado, bool Preparar);
    ~TfrmDesenvolvimentoEquipesEncontros() override;

    // Shows the chart of an employee's latest analysis in the company.
    bool VisualizarGZ(int ColaboradorID);
    // Opens the file viewer on a repository path (tests replace it).
    std::function<void(const QString&)> abreArquivo;

    int vGE, vGEE1, vGEE2, vTotalEncontros;
    bool vPrimeiro, vEditando, vEfetivado, vPreparar;
    int SomaPassos = 0;
    bool Cronometrando = false;
    bool vOpen = false;
    bool vDeletar = false;

private:
    // The module's datasets (udmDesenvolvimentoEquipesEncontros), which the sheet binds onto.
    data::ClientDataSet *cdsGE, *cdsGEI, *cdsGEE1, *cdsGEET1, *cdsGEEL1, *cdsGEE2, *cdsGEET2, *cdsGEEL2;

    QGroupBox* gbEncontroAnterior;
    QGroupBox* gbEncontroAtual;
    QLabel* lblDataAtual;
    QLabel* lblRestam;
    QLabel* lblTotalPassos;
    QLabel* lblPassosTotal;     // beside "Passos:"
    QFrame* shpPrazo;
    QLineEdit* edtDataMeta;
    QLineEdit* edtPassos;
    QLineEdit* edtTema;
    QLineEdit* edtData;
    QLineEdit* edtHoraInicio;
    QLineEdit* edtHoraFim;
    QPlainTextEdit* memDetalhes;
    QPushButton* btnEditarDataMeta;
    QPushButton* btnSalvarDataMeta;
    ui::DBGrid *grdIndicadores, *grdTarefas1, *grdLicoes1, *grdTarefas2, *grdLicoes2;

private:
    QAction *actCronometrar, *actSalvar, *actCancelar, *actEnviarEmail, *actVisualizarGZ, *actScript, *actEstornar,
        *actEfetivar;

private:
    QAction *actConfirmarTarefa, *actCancelarTarefa, *actJogarTarefa;

private:
    QAction *actNovaTarefa2, *actEditarTarefa2, *actSalvarTarefa2, *actExcluirTarefa2, *actConfirmarTarefa2,
        *actCancelarTarefa2;

private:
    QAction *actNovaLicao2, *actEditarLicao2, *actSalvarLicao2, *actExcluirLicao2;
    QPushButton* btnCronometrar;

public:
    TfrmDesenvolvimentoEquipesEncontrosScript* janelaScript() const;

    // The handlers of the buttons and grids.
    void Cronometrar();
    void SalvarPlanejamento();
    void Efetivar();
    void Estornar();
    void Cancelar();
    void AbreScript();
    void EnviarEmail();
    void VisualizarGraficos();
    void JogarTarefas();
    void MarcaTarefaAnterior(bool feita);
    void MarcaTarefaAtual(bool feita);
    void InverteIndicador();
    void EditarDataMeta();
    void SalvarDataMeta();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre();
    void criaEncontro();
    void arrumaNomeGroupBox();
    void modoSomenteLeitura();
    void modoEditavel();
    void gravaAtual();
    bool finalizaEncontro();
    bool sair();
    void atualizaAcoes();
    bool scriptAberto() const;
    void gravaLista(data::ClientDataSet* d);

    TdmDesenvolvimentoEquipesEncontros* dm_;
    bool aberto_ = false;
    QPointer<TfrmDesenvolvimentoEquipesEncontrosScript> script_;
    data::DataSource *dsGE, *dsGEE1, *dsGEE2;
};

} // namespace talvane
