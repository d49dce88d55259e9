#pragma once
// "Aplicar Critério de Avaliação": the three-step wizard that applies an
// evaluation criterion to a person (choose the person, choose the criterion,
// score it); its last step shows a scoring frame (TfraCriterioAplicacao,
// ufraCriterioAplicacao.h) per application.
//
// The opener creates it with new, giving the person, the criterion (0: the
// user chooses) and whether the person is a candidate, and shows it modally;
// freed by its caller.

#include "core/ui/ufrmBase.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/criterios/ufraCriterioAplicacao.h"


class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace talvane::data {
class ClientDataSet;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmSelectCandidato;

class TfrmVisualizarArquivoPDF;
class TdmSelectCandidato;

class TfrmSelectCandidato : public ui::TfrmBase {
    Q_OBJECT
    // A criterion's page of the wizard turns the wizard's pages.
    friend class TfraCriterioAplicacao;

public: // interface
    explicit TfrmSelectCandidato(Sessao& sessao, QWidget* owner = nullptr, int ColaboradorID = 0, int CriterioID = 0,
                                 bool Candidato = true);
    ~TfrmSelectCandidato() override;

public:
    void reject() override;
    // Given by the opener.
    int ColaboradorID = 0;
    int CriterioID = 0;
    bool Candidato = true;

    bool PodeFechar = false;

private:
    QTabWidget* pgcCriterios;

public:
    QList<int> cdsI;  // indexes of the tabs not confirmed yet

private:
    // The module's datasets (udmSelectCandidato), which the window binds onto.
    data::ClientDataSet *cdsCol, *cdsL, *cdsCNA, *cdsCA;
    QStackedWidget* paginas;
    QWidget *tsPasso1, *tsPasso2, *tsPasso3;
    ui::DBGrid *dbgCol, *dbgL, *dbgCNA, *dbgCA;
    QButtonGroup *rdgTipo, *rdgBusca;
    QLineEdit* edtBuscar;
    QPushButton *btnLimpar, *btnProximo1, *btnCancelar1, *btnVoltar2, *btnProximo2, *btnCancelar2;
    QPushButton *btnAdicionar, *btnAdicionarTodos, *btnRemover, *btnRemoverTodos, *btnCurriculo2, *btnCurriculo3,
        *btnCurriculoWeb2, *btnCurriculoWeb3;

private:
    QLabel *lblNenhumCandidato, *lblNenhumL, *lblNenhumCNA, *lblNenhumCA, *lblNome2, *lblNome3, *lblNaoValidados;

public:
    int pessoa() const;
    int aplicacaoCriada() const { return criada_; }

    void Filtrar();
    void ControlaBotoesLista();
    void Passo2();
    bool Passo3();
    void preencheCriterios(int id);
    void MontaFrame(QWidget* aba, int CriterioAvaliacaoColaboradorID);
    void Cancelar();
    // The attached CV: a file the viewer shows ("pdf", "jpg", "jpeg", "bmp",
    // "gif", "png", "jpe", "txt", as written) opens in the panel on the left of
    // the window, widened to 1361 pixels; any other file is downloaded and
    // opened by the desktop, the window back to 805 pixels.
    void CarregaCurriculoAnexo();

private:
    QWidget* pnCurriculo;
    TfrmVisualizarArquivoPDF* visualizadorCurriculo = nullptr;

public:
    // Moves the current row (or all rows) between the list and the to-apply list.
    void move(bool paraAplicar, bool todos);
    // A frame confirmed the tab `indice`.
    void confirmado(int indice);
    TfraCriterioAplicacao* frame(int indice) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TdmSelectCandidato* dm_;
    bool iniciado_ = false;
    int criada_ = 0;
    bool usouPasso2_ = false;
    // The window's width, centred again on its screen.
    void larguraCentralizada(int largura);
};


} // namespace talvane
