#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresResponder.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/campanhas/udmAvaliacaoAvaliadoresResponder.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

TfrmAvaliacaoAvaliadoresResponder::TfrmAvaliacaoAvaliadoresResponder(Sessao& sessao, QWidget* parent, int avaliadoresID)
    : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmAvaliacaoAvaliadoresResponder"));
    setWindowTitle(QString::fromUtf8("Responder Avaliação"));
    resize(560, 340);
    dm_ = new TdmAvaliacaoAvaliadoresResponder(sessao_, this);
    cdsLogin = dm_->cdsLogin;
    dtsLogin = new data::DataSource(cdsLogin, this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::rotulo(this, QString::fromUtf8("Avaliações Respondidas:"), QStringLiteral("lblLista")));
    grdLogin = new ui::DBGrid(this);
    grdLogin->setObjectName(QStringLiteral("grdLogin"));
    grdLogin->setDataSource(dtsLogin);
    grdLogin->setReadOnly(true);
    grdLogin->setColumns({{QStringLiteral("calcQuestionario"), QString::fromUtf8("Questionário"), 480}});
    v->addWidget(grdLogin, 1);
    actResponder = ui::makeAction(this, QStringLiteral("actResponder"),
                                  QString::fromUtf8("Responder o Questionário Selecionado"),
                                  QString::fromUtf8("Responder o Questionário Selecionado"), access::Tag::Nenhuma);
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({ui::botao(this, actResponder, QStringLiteral("btnResponder"))}, {btnFechar}));

    auto estado = [this] { actResponder->setEnabled(cdsLogin->active() && !cdsLogin->isEmpty()); };
    connect(dtsLogin, &data::DataSource::scrolled, this, estado);
    connect(dtsLogin, &data::DataSource::dataReset, this, estado);
    ui::aoAcionar(actResponder, [this] { responde(); });
    ui::aoDuploCliqueRegistro(grdLogin, access::Tag::Nenhuma, [this] {
        if (actResponder->isEnabled()) actResponder->trigger();
    });
    ui::fechaAoClicar(btnFechar, this);
    ui::executa([this, avaliadoresID] { dm_->abre(avaliadoresID); });
    estado();
}

void TfrmAvaliacaoAvaliadoresResponder::responde() {
    if (!cdsLogin->active() || cdsLogin->isEmpty()) return;
    if (!ui::confirm(QString::fromUtf8("Para responder o questionário o sistema irá abrir o nevagador padrão de internet do "
                                       "seu computador.\n\nTem certeza que deseja responder o questionário selecionado?")))
        return;
    evaluation::abreNavegador(evaluation::urlLogin(evaluation::baseSiteQuestionario(),
                                                   cdsLogin->fieldByName(QStringLiteral("Login")).asString(),
                                                   cdsLogin->fieldByName(QStringLiteral("Senha")).asString()));
    accept();
}

} // namespace talvane
