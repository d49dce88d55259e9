#pragma once
// A row of the campaign follow-up's "Últimas Respostas".

#include "core/chart/chart.h"
#include "core/ui/ufrmBase.h"
#include "evaluation/acompanhamento/acompanhamento.h"
#include "evaluation/pontuacao.h"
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

// One row of "Últimas Respostas": an answered login. With the right to view
// answers, the mouse over it underlines it and a click opens the answered
// questionnaire on the site.
class TfraRespostas : public QFrame {
    Q_OBJECT
public:
    TfraRespostas(Sessao& sessao, QWidget* AOwner, const evaluation::RespostaRecente& resposta, bool VisualizarRespostas);

private:
    QLabel* lblTitulo;
    QLabel* lblData;

public:
    int AvaliacaoAvaliadoresLoginID() const { return resposta_.AvaliacaoAvaliadoresLoginID; }
    // The click on either line.
    void abreRespostas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void destaca(bool on);
    Sessao& sessao_;
    evaluation::RespostaRecente resposta_;
    bool visualizar_;
};

} // namespace talvane
