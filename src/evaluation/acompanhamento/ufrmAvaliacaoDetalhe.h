#pragma once
// "Detalhes de Avaliação": the follow-up of one started campaign. The tab
// "Estatísticas" shows the open and answered logins, the figures of the
// evaluation and campaign, the invitations and the latest answers; the
// participant tabs show the cards of the evaluated persons and of every
// login of the evaluators; "Gráficos" scores one choice question at a time.
//
// The window only reads: its cards are built without creating logins (the
// evaluation window's evaluator tab does that) and without their selection
// box or send command. Only the answered list a row or card opens gives
// answered logins their identifier for the site's view page.

#include "core/chart/chart.h"
#include "core/ui/ufrmBase.h"
#include "evaluation/acompanhamento/acompanhamento.h"
#include "evaluation/pontuacao.h"
#include "evaluation/acompanhamento/ufraRespostas.h"
#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"

#include <QFrame>
#include <QPointer>
#include <vector>

class QAction;
class QButtonGroup;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;

namespace talvane {

class TfrmAvaliacaoDetalhe : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAvaliacaoDetalhe(Sessao& sessao, QWidget* AOwner, int AvaliacaoID, int AvaliacaoCampanhaID);

private:
    QTabWidget* pgcDetalhe;
    QWidget* tsEstatisticas;
    QWidget* tsAvaliados;
    QWidget* tsAvaliadores;
    QWidget* tsGraficos;
    QAction* actFechar;
    QLabel* pnlCarregando;         // "CARREGANDO . . ."

    // "Estatísticas"
    QChartView* chtRespostas;

public:
    chart::ChartSpec graficoRespostas;   // "Sem Responder", "Já Respondidas"
private:
    QLabel* lblAtencao;
    QLabel* lblTipo;
    QLabel* lblTotalAvaliados;
    QLabel* lblInterno;
    QLabel* lblExterno;
    QLabel* lblTotalGrupos;
    QLabel* lblTextoSimples;
    QLabel* lblTextoLongo;
    QLabel* lblUnicaEscolha;
    QLabel* lblMultiplaEscolha;
    QLabel* imgEmail;              // the hint tells whether every invitation went
    QLabel* lblTotalEmails;
    QScrollArea* sbRespostas;      // "Últimas Respostas"
private:
    std::vector<QPointer<TfraRespostas>> respostas;

private:
    // Participant tabs
    QScrollArea* sbAvaliados;
    QScrollArea* sbAvaliadores;

private:
    std::vector<QPointer<TfraColaboradorAvaliacao>> cartoesAvaliados;
    std::vector<QPointer<TfraColaboradorAvaliacao>> cartoesAvaliadores;

private:
    // "Gráficos"
    QComboBox* cbPergunta;         // "Pergunta (única ou múltipla escolha)"
    QComboBox* cbAvaliador;        // "Todos Avaliadores", then the evaluators of the question
    QButtonGroup* rdgTipoGrafico;  // 0 "Coluna", 1 "Pizza"
    QRadioButton* rbColuna;
    QRadioButton* rbPizza;
    QAction* actProcessar;         // "&Processar"
    QPushButton* btnProcessar;
    QLabel* lblNotaMinima;
    QLabel* lblTotalResp;
    QLabel* lblAceitacao;
    QChartView* chtGrafico;

public:
    chart::ChartSpec graficoPergunta;    // the chart of the last scoring
    evaluation::Pontuacao pontuacao;     // the last scoring

    const evaluation::FigurasCampanha& figuras() const { return figuras_; }
    void actProcessarExecute();

protected:
    // The wheel over a card list scrolls eight steps per notch.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaEstatisticas();
    void montaParticipantes(QWidget* aba, QScrollArea*& area);
    void montaGraficos();
    void abre();
    void mostraFiguras();
    void abaMudou(int indice);
    void carregaParticipantes(bool avaliados);
    void preencheAvaliadores();
    void tipoGrafico();
    int questaoAtual() const;

    int avaliacaoID_, campanhaID_;
    bool visualizarRespostas_ = false;
    evaluation::FigurasCampanha figuras_;
    evaluation::RespostasCampanha dados_;
    bool avaliadosCarregados_ = false, avaliadoresCarregados_ = false;
    bool preenchendo_ = false;
};

} // namespace talvane
