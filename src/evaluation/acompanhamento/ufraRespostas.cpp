#include "evaluation/acompanhamento/ufraRespostas.h"

#include "evaluation/consultasAvaliacao.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/paineisAvaliacao.h"
#include "evaluation/relatorios/relatorioRespostas.h"
#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresRespostas.h"
#include "core/data/clientdataset.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

namespace talvane {

namespace ev = evaluation;

TfraRespostas::TfraRespostas(Sessao& sessao, QWidget* AOwner, const ev::RespostaRecente& resposta, bool VisualizarRespostas)
    : QFrame(AOwner), sessao_(sessao), resposta_(resposta), visualizar_(VisualizarRespostas) {
    setObjectName(QStringLiteral("fraRespostas%1").arg(resposta.AvaliacaoAvaliadoresLoginID));
    setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 2, 6, 2);
    lblTitulo = ui::rotulo(this, ev::tituloResposta(resposta), QStringLiteral("lblTitulo"));
    lblData = ui::rotulo(this, ev::dataResposta(resposta), QStringLiteral("lblData"));
    v->addWidget(lblTitulo);
    v->addWidget(lblData);
    const QString dica = QStringLiteral("Clique Para Visualizar As Respostas");
    setToolTip(dica);
    if (visualizar_) {
        for (QLabel* l : {lblTitulo, lblData}) {
            l->installEventFilter(this);
            l->setCursor(Qt::PointingHandCursor);
        }
    }
}

void TfraRespostas::destaca(bool on) {
    QFont t = lblTitulo->font();
    t.setBold(on);
    t.setUnderline(on);
    lblTitulo->setFont(t);
    QFont d = lblData->font();
    d.setUnderline(on);
    lblData->setFont(d);
}

bool TfraRespostas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTitulo || watched == lblData) {
        switch (event->type()) {
        case QEvent::Enter: destaca(true); break;
        case QEvent::Leave: destaca(false); break;
        case QEvent::MouseButtonRelease: abreRespostas(); return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TfraRespostas::abreRespostas() {
    if (!visualizar_) return;
    ui::executa(
        [&] {
            // The evaluator's answered list, never shown: positioned on this
            // login, it opens the site's view page.
            auto lista = std::make_unique<TfrmAvaliacaoAvaliadoresRespostas>(sessao_, this, resposta_.AvaliacaoAvaliadoresID, 0,
                                                                             ev::Avaliador);
            lista->visualizaLogin(resposta_.AvaliacaoAvaliadoresLoginID);
        },
        ui::Ampulheta::Sim);
}

} // namespace talvane
