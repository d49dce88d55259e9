#pragma once
// "Solicitação de Preenchimento e Atualização de Curriculum Vitae": asks the
// company's people, through the CV site, to fill in or update their CV.
// Shown modally by the candidates list and the employee record, freed by its caller.
//
// The list holds the people with a CPF and an e-mail; a person has a web CV
// when a web user has the same CPF. For those the update request flags the
// web rows; for the others the account creation makes web accounts. Both run
// as one transaction on the web database, with a progress bar.

#include "core/ui/ufrmBase.h"
#include "recruitment/solicitacaocurriculo/solicitacaoCurriculo.h"

#include <QHash>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
class DataSource;
} // namespace talvane::data
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmColaboradoresAtualizaoPreenchimentoCV;

class TfrmColaboradoresAtualizaoPreenchimentoCV : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmColaboradoresAtualizaoPreenchimentoCV(Sessao& sessao, QWidget* owner);
    ~TfrmColaboradoresAtualizaoPreenchimentoCV() override;

private:
    // The module's list (udmColaboradoresAtualizaoPreenchimentoCV): icalcSelecionado, Col, calcTemCV, Nome, calcUltimoEnvio,
    // calcQtdEnvio, ColaboradorID, calcCPF, calcidUsuario (empty without a web CV).
    data::ClientDataSet* cdsC;
    data::DataSource* dtsC;
    ui::DBGrid* dbgColaboradores;
    QLabel* lblTotal;                  // "Total listados: n    "
    QLabel* lblSomenteCandidatos;      // edition "CV"
    QLabel* lblValidadeLink;           // edition "T"
    QGroupBox* rdgExibir;              // edition "T"
    QGroupBox* rgCV;                   // edition "CV"
    QButtonGroup* opcoesExibir;
    QButtonGroup* opcoesCV;
    QProgressBar* pbProgresso;
    QLabel* lblProgresso;

    QAction* actSelecionarTodos;
    QAction* actRemoverSelecaoTodos;
    QAction* actSolicitarAtualizacao;
    QAction* actSolicitarCadastro;
    QPushButton* Button1;              // "&Fechar"
public:
    // Reads the people, their web CVs and shows the list (done when the window
    // is first shown). False after an error, which was shown.
    bool AbreListas();
    // The display choice of the edition (index into its items).
    void setExibicao(int escolha);
    int exibicao() const;

    void MarcaTodos(bool marca);
    int ContaSelecionados();
    void actSolicitarAtualizacaoExecute();
    void actSolicitarCadastroExecute();

    // The account creation paces itself: this pause after every listed row,
    // selected or not, with the window's events (not the user's) going on and
    // the progress bar moving. Tests shorten it.
    static int pausaPorLinhaMs;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void preencheLista();
    void aplicaExibicao();
    void atualizaFiguras();
    void atualizaAcoes();
    void atualizaTotal();
    void alternaSelecao();
    void progresso(const QString& texto, int feitos, int total);
    void fimProgresso();
    // The selected rows of the list as shown, in list order.
    QList<int> selecionados();

    TdmColaboradoresAtualizaoPreenchimentoCV* dm_;
    QString edicao_;
    bool aberta_ = false;
};

} // namespace talvane
