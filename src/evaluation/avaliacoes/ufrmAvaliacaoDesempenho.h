#pragma once
// "Cadastro e Gestão de Avaliação": the company's evaluations (the master
// models in the administrator edition) with their question tree, their
// campaigns and the participant cards of each campaign.
//
// Rights: the window's level (item 145) tags the record commands; item 149 at
// level 1 lets the cards show answers, item 150 at level 1 lets the user ask
// for invitations and answer from the client. Web logins are created while
// cards are built only when the level allows inserts: a read-only user sees
// the cards without writing.

#include "core/ui/ufrmBase.h"
#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"
#include "core/data/recusa.h"

#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmAvaliacaoDesempenho;

class TfrmAvaliacaoDesempenho : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmAvaliacaoDesempenho(Sessao& sessao, QWidget* parent = nullptr);
    ~TfrmAvaliacaoDesempenho() override;

    // Rights read on show.
    int NivelAcessoFormulario = 0;
    bool VisualizarRespostas = false;
    bool PodeGerarLoginSenha = false;
    // The level allows inserts: cards may create logins.
    bool podeInserir() const;

    // Questionnaire (shared with the tree rows and the editors).
    bool PodeMecherPergunta(int AvaliacaoID);
    void PreencheTituloSubTitulo();
    // Rebuilds the tree after a change made through it.
    void atualizaPerguntas();
    int avaliacaoAtual() const;
    int campanhaAtual() const;

private:
    // List and record.
    QTabWidget* pgcPrincipal;          // "Lista", "Detalhes"
    QWidget* tsLista;
    QWidget* tsDetalhes;
    QTabWidget* pgcDetalhes;           // "Configurações", "Perguntas", "Campanhas"
    QWidget* tsConfiguracoes;
    QWidget* tsPerguntas;
    QWidget* tsCampanhas;
    QTabWidget* pgcCampanhas;          // "Configuração de Campanha", "Avaliados", "Avaliadores"
    QWidget* tsConfigCampanha;
    QWidget* tsAvaliados;
    QWidget* tsAvaliadores;

    QRadioButton* rbNaoIniciado;       // "Processo de avaliação não iniciado"
    QRadioButton* rbIniciado;          // "Processo  de avaliação já iniciado"
    ui::DBGrid* grdAvaliacao;
    QLabel* lblTotal;
    QLabel* lblObservacao;
    QPlainTextEdit* memObsLista;
    QLineEdit* edtTitulo;
    QPlainTextEdit* memObs;
    QPlainTextEdit* memTextoIniciar;
    QPlainTextEdit* memTextoFinalizar;
    QButtonGroup* rdgTipoAvaliacao;    // 0 "Pesquisa de Satisfação" ('S'), 1 "Avaliação de Desempenho" ('D')
    QRadioButton* rbTipoS;
    QRadioButton* rbTipoD;
    QCheckBox* chkAutoAvaliar;

    // The module's (udmAvaliacaoDesempenho), which the window binds onto.
    data::ClientDataSet* cdsAvaliacao;
    data::DataSource* dtsAvaliacao;
    data::ClientDataSet* cdsCampanha;
    data::DataSource* dtsCampanha;
    ui::DBGrid* grdCampanha;
    QLabel* lblObsCampanha;
    QPlainTextEdit* memObsCampanha;

    // Question tree.
    QLabel* pnlCarregandoPerguntas;    // "CARREGANDO . . ."
    QScrollArea* sbPerguntas;

    std::vector<QPointer<QWidget>> linhasArvore;   // the tree's rows, in order
    bool arvoreCarregada = false;

private:
    // Cards.
    QLabel* pnlCarregandoAvaliados;
    QLabel* pnlCarregandoAvaliadores;
    QScrollArea* sbAvaliados;
    QScrollArea* sbAvaliadores;
    QLabel* lblTotalAvaliados;
    QLabel* lblTotalAvaliadores;

    std::vector<QPointer<TfraColaboradorAvaliacao>> cartoesAvaliados;
    std::vector<QPointer<TfraColaboradorAvaliacao>> cartoesAvaliadores;
    std::vector<QPointer<TfraColaboradorAvaliacao>>& cartoesDaAba();

private:
    // Commands.
    QAction* dsNovo;
    QAction* dsSalvar;
    QAction* dsCancelar;
    QAction* dsExcluir;
    QAction* actNovaCampanha;
    QAction* actSalvarCampanha;
    QAction* actCancelarCampanha;
    QAction* actExcluirCampanha;
    QAction* actPlay;
    QAction* actDuplicarCampanha;
    QAction* actAcompanhamento;
    QAction* actRelatorioResp;
    QAction* actRespostaTexto;
    QAction* actImprimir;
    QAction* actExportar;
    QAction* actNovoGrupoPerguntas;
    QAction* actNovoAvaliadorAvaliado;
    QAction* actNovoAvaliadorExterno;
    QAction* actExcluirAvaliadorAvaliado;
    QAction* actSelecionarTodos;
    QAction* actRemoverSelecaoTodos;
    QAction* actEnviarEmailSelecionado;
    QAction* actAtualizar;
    QAction* actFechar;

public:
    // Rebuilds the cards of the tab shown (CarregarParticipantes).
    void CarregarParticipantes();

protected:
    void aplicaDireitos() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Every tab of the detail and campaign page controls: (control width ÷
    // number of tabs, rounded) − 5 pixels wide; again whenever they resize.
    void ajustaLarguraAbas();
    // The scroll box the wheel moves: the card list of the card tab shown, or
    // the question tree on "Perguntas"; none elsewhere.
    QScrollArea* areaRolavelMostrada() const;
    void montaLista();
    void montaConfiguracoes();
    void montaPerguntas();
    void montaCampanhas();
    QWidget* montaAbaParticipantes(QWidget* aba, QLabel*& carregando, QScrollArea*& area, QLabel*& total, bool avaliadores);
    void abreDados();
    void aplicaFiltroLista();
    void mostraObservacao();
    void mostraTipo();
    void atualizaAcoesCampanha();
    void atualizaAcoesParticipantes();
    void abreCampanhas(const QVariant& manter = QVariant());
    void postaPendentes();
    void novaAvaliacao();
    void salvaAvaliacao();
    void excluiAvaliacao();
    void tipoAlterado(int indice);
    void salvaCampanha();
    void excluiCampanha();
    void iniciaCampanha();
    void duplicaCampanha();
    void novoGrupo();
    void novoParticipante();
    void novoAvaliadorExterno();
    void excluiParticipantes();
    void marcaTodos(bool marcar);
    void enviaSelecionados();
    void exporta();
    void baixaUserx();
    // A tab change `pode` refuse (the tab turns back silently), followed by `entra`.
    void guardaAbas(QTabWidget* abas, int& atual, std::function<bool()> pode, std::function<void()> entra);
    // Turns to these pages (nullptr: that row of tabs stays) past their guards, as the current ones.
    void vaiParaAbas(QWidget* principal, QWidget* detalhe, QWidget* campanha);

    TdmAvaliacaoDesempenho* dm_;
    int abaPrincipal_ = 0, abaDetalhe_ = 0, abaCampanha_ = 0;
    bool mudandoAba_ = false;
    bool mudandoTipo_ = false;
};

} // namespace talvane
