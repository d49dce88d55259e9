#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresRespostas.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/campanhas/udmAvaliacaoAvaliadoresRespostas.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

TfrmAvaliacaoAvaliadoresRespostas::TfrmAvaliacaoAvaliadoresRespostas(Sessao& sessao, QWidget* parent, int avaliadoresID,
                                                                     int avaliadosID, int tipo)
    : ui::TfrmBase(sessao, parent), avaliadoresID_(avaliadoresID), avaliadosID_(avaliadosID), tipo_(tipo) {
    setObjectName(QStringLiteral("frmAvaliacaoAvaliadoresRespostas"));
    setWindowTitle(QStringLiteral("Visualizar Respostas"));
    resize(560, 340);
    dm_ = new TdmAvaliacaoAvaliadoresRespostas(sessao_, tipo_, this);
    cdsRespondidas = dm_->cdsRespondidas;
    dtsRespondidas = new data::DataSource(cdsRespondidas, this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this, QString::fromUtf8("Avaliações Respondidas:"), QStringLiteral("lblLista")));
    grdRespondidas = new ui::DBGrid(this);
    grdRespondidas->setObjectName(QStringLiteral("grdRespondidas"));
    grdRespondidas->setDataSource(dtsRespondidas);
    grdRespondidas->setReadOnly(true);
    grdRespondidas->setColumns({{QStringLiteral("calcAvaliacao"), QString::fromUtf8("Avaliação"), 480}});
    v->addWidget(grdRespondidas, 1);
    actVisualizar = ui::makeAction(this, QStringLiteral("actVisualizar"),
                                   QStringLiteral("Visualizar Questionário Respodido"),
                                   QStringLiteral("Visualizar Questionário Respodido"), access::Tag::Nenhuma);
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({ui::botao(this, actVisualizar, QStringLiteral("btnVisualizar"))}, {btnFechar}));
    ui::aoAcionar(actVisualizar, [this] { actVisualizarExecute(); });
    ui::aoDuploCliqueRegistro(grdRespondidas, access::Tag::Nenhuma, [this] { actVisualizar->trigger(); });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this] { abre(); }, ui::Ampulheta::Sim);
}

void TfrmAvaliacaoAvaliadoresRespostas::abre() { dm_->abre(tipo_ == 2 ? avaliadoresID_ : avaliadosID_); }

void TfrmAvaliacaoAvaliadoresRespostas::visualizaLogin(int AvaliacaoAvaliadoresLoginID) {
    if (cdsRespondidas->active() && cdsRespondidas->locate(QStringLiteral("AvaliacaoAvaliadoresLoginID"), AvaliacaoAvaliadoresLoginID))
        actVisualizarExecute();
}

void TfrmAvaliacaoAvaliadoresRespostas::actVisualizarExecute() {
    if (!cdsRespondidas->active() || cdsRespondidas->isEmpty()) return;
    evaluation::abreNavegador(evaluation::urlVisualiza(evaluation::baseSiteQuestionario(),
                                                       cdsRespondidas->fieldByName(QStringLiteral("IDUnico")).asString()));
}

} // namespace talvane
