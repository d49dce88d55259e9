#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresRespostas.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/consultasAvaliacao.h"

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
    cdsRespondidas = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsRespondidas"), evaluation::consultas::loginsRespondidos(tipo_ == 2));
    cdsRespondidas->addCalculatedField(QStringLiteral("calcAvaliacao"), data::FieldType::String, 300);
    cdsRespondidas->onCalcFields = [this](ClientDataSet& ds) {
        QString t;
        if (tipo_ == 2) {
            const QString nome = ds.fieldByName(QStringLiteral("NomeAvaliado")).asString();
            t = nome.isEmpty() ? QString::fromUtf8("Avaliação de Satisfação") : QString::fromUtf8("Avaliação de Desempenho: ") + nome;
        } else {
            t = QString::fromUtf8("Avaliação feita por: ") + ds.fieldByName(QStringLiteral("NomeAvaliador")).asString();
        }
        ds.fieldByName(QStringLiteral("calcAvaliacao")).setValue(t);
    };
    cdsRespondidas->setReadOnly(true);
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

void TfrmAvaliacaoAvaliadoresRespostas::abre() {
    cdsRespondidas->setParam(QStringLiteral("P"), tipo_ == 2 ? avaliadoresID_ : avaliadosID_);
    cdsRespondidas->open();
    // Each answered login gets its identifier once, the first time it is listed.
    std::vector<int> semID;
    for (cdsRespondidas->first(); !cdsRespondidas->eof(); cdsRespondidas->next())
        if (cdsRespondidas->fieldByName(QStringLiteral("IDUnico")).asString().isEmpty())
            semID.push_back(cdsRespondidas->fieldByName(QStringLiteral("AvaliacaoAvaliadoresLoginID")).asInteger());
    if (!semID.empty() && evaluation::preencheIDUnico(sessao_, semID) > 0) {
        cdsRespondidas->close();
        cdsRespondidas->open();
    }
    cdsRespondidas->first();
}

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
