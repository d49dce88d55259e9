#include "evaluation/avaliacoes/ufrmFormatoRespostas.h"

#include "core/ui/updateerrordialog.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "evaluation/avaliacoes/udmFormatoRespostas.h"
#include "evaluation/pecas.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
namespace ev = evaluation;

namespace {
using evaluation::s;
const QString kTrava = QStringLiteral("ATENÇÃO: Respostas Travadas | Motivo: Já foram utilizadas em uma avaliação respondida");
} // namespace

TfrmFormatoRespostas::TfrmFormatoRespostas(Sessao& sessao, QWidget* parent) : TfrmCadSimples(sessao, parent) {
    setObjectName(QStringLiteral("frmFormatoRespostas"));
    setWindowTitle(QStringLiteral("Cadastro de Formato de Resposta"));
    resize(760, 540);
    dm_ = new TdmFormatoRespostas(sessao_, cdsPadrao, this);
    sSQLTotRegistro = dm_->sqlTotalRegistros();
    inicializa();

    pgcPadrao->setTabText(0, QStringLiteral("Lista"));
    pgcPadrao->setTabText(1, QStringLiteral("Detalhes"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("Titulo"), s("Título"), 420},
                         {QStringLiteral("QtdPerguntas"), QStringLiteral("Qtd. Perguntas"), 110}});
    lblObservacao = ui::rotulo(tabLista, QStringLiteral("   Observação do formato de resposta "), QStringLiteral("lblObservacao"));
    memObsLista = new QPlainTextEdit(tabLista);
    memObsLista->setObjectName(QStringLiteral("memObsLista"));
    memObsLista->setReadOnly(true);
    memObsLista->setMaximumHeight(90);
    if (auto* v = qobject_cast<QVBoxLayout*>(tabLista->layout())) {
        v->addWidget(lblObservacao);
        v->addWidget(memObsLista);
    }
    dsNovo->setToolTip(QStringLiteral("Inserir Novo Formato de Resposta"));
    dsSalvar->setToolTip(QStringLiteral("Salvar Formato de Resposta Selecionado"));
    dsCancelar->setToolTip(s("Cancelar Edição do Formato de Resposta Selecionado"));
    dsExcluir->setToolTip(QStringLiteral("Excluir Formato de Resposta Selecionado"));
    actFechar->setToolTip(s("Fechar Formulário"));

    // Detail: the format and its options.
    auto* v = new QVBoxLayout(tabDetalhe);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ui::Formulario f(form, dtsPadrao);
    edtTitulo = f.texto(s("Título:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    memObservacao = f.memo(s("Observação:"), QStringLiteral("memObservacao"), QStringLiteral("Observacao"), 90);

    cdsFRR = dm_->cdsFRR;
    dtsFRR = new data::DataSource(cdsFRR, this);

    gbRespostas = new QGroupBox(QStringLiteral("Respostas:"), tabDetalhe);
    gbRespostas->setObjectName(QStringLiteral("gbRespostas"));
    auto* gv = new QVBoxLayout(gbRespostas);
    lblTravado = ui::rotulo(gbRespostas, kTrava, QStringLiteral("lblTravado"));
    lblTravado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblTravado->hide();
    gv->addWidget(lblTravado);
    auto* barra = new QHBoxLayout;
    actNovoFRR = ui::makeAction(this, QStringLiteral("actNovoFRR"), QStringLiteral("Inserir Nova Resposta"),
                                QStringLiteral("Inserir Nova Resposta"), access::Tag::Inclui);
    actSalvarFRR = ui::makeAction(this, QStringLiteral("actSalvarFRR"), QStringLiteral("Salvar Resposta Selecionado"),
                                  QStringLiteral("Salvar Resposta Selecionado"), access::Tag::Salva);
    actCancelFRR = ui::makeAction(this, QStringLiteral("actCancelFRR"), s("Cancelar Edição da Resposta Selecionado"),
                                  s("Cancelar Edição da Resposta Selecionado"), access::Tag::Cancela);
    actExcluirFRR = ui::makeAction(this, QStringLiteral("actExcluirFRR"), QStringLiteral("Excluir Resposta Selecionado"),
                                   QStringLiteral("Excluir Resposta Selecionado"), access::Tag::ExcluiImportaExporta);
    for (QAction* a : {actNovoFRR, actSalvarFRR, actCancelFRR, actExcluirFRR})
        barra->addWidget(ui::actionButton(a, QStringLiteral("spd") + a->objectName().mid(3), gbRespostas));
    barra->addStretch(1);
    gv->addLayout(barra);
    grdRespostas = new ui::DBGrid(gbRespostas);
    grdRespostas->setObjectName(QStringLiteral("grdRespostas"));
    grdRespostas->setDataSource(dtsFRR);
    grdRespostas->setRowSelect(false);
    grdRespostas->setDeleteKeyEnabled(false);
    grdRespostas->setColumns({{QStringLiteral("Ordem"), QStringLiteral("Ordem"), 80},
                              {QStringLiteral("Titulo"), s("Título"), 460}});
    grdRespostas->setToolTip(QStringLiteral("Quanto maior a ordem, maior o valor da resposta."));
    grdRespostas->installEventFilter(this);
    gv->addWidget(grdRespostas);
    v->addWidget(gbRespostas, 1);

    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::showInfo(r.texto, r.titulo);
        if (r.campo.isEmpty()) return;
        pgcPadrao->setCurrentWidget(tabDetalhe);
        if (r.campo == QLatin1String("Titulo")) edtTitulo->setFocus();
        else grdRespostas->setFocus();
    };
    // An option being typed is saved when the format is left (New, another
    // format, Save, closing), as its own Save does.
    registraDetalhe(cdsFRR);
    // A failed write of an option (the format deleted by another user, a
    // conflict) is told in the update-error dialog, as the formats' own.
    cdsFRR->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));

    ui::aoAcionar(actNovoFRR, [this] { novaOpcao(); });
    ui::aoAcionar(actSalvarFRR, [this] { salvaOpcao(); });
    ui::aoAcionar(actCancelFRR, [this] { if (cdsFRR->isEditing()) cdsFRR->cancel(); });
    ui::aoAcionar(actExcluirFRR, [this] { excluiOpcao(); });
    auto estadoFRR = [this] {
        const bool editando = cdsFRR->isEditing();
        const bool temLinha = cdsFRR->active() && !cdsFRR->isEmpty();
        actSalvarFRR->setEnabled(editando);
        actCancelFRR->setEnabled(editando);
        actExcluirFRR->setEnabled(temLinha && !editando);
        actNovoFRR->setEnabled(cdsPadrao->active() && (!cdsPadrao->isEmpty() || cdsPadrao->isEditing()));
    };
    connect(dtsFRR, &data::DataSource::stateChanged, this, estadoFRR);
    connect(dtsFRR, &data::DataSource::dataReset, this, estadoFRR);
    connect(dtsPadrao, &data::DataSource::stateChanged, this, estadoFRR);

    // Tabs: "Detalhes" only with a format to show; every change posts what is pending.
    ui::aoMudarAba(pgcPadrao, [this](int indice) {
        if (indice == tabAnterior_) return;
        if (pgcPadrao->currentWidget() == tabDetalhe && !cdsPadrao->isEditing() &&
            (!cdsPadrao->active() || cdsPadrao->isEmpty())) {
            pgcPadrao->setCurrentIndex(tabAnterior_);
            return;
        }
        const int anterior = tabAnterior_;
        tabAnterior_ = indice;
        // Leaving the detail posts what is pending there.
        if (pgcPadrao->currentWidget() == tabLista && !ui::executa([this] { postaPendentes(); })) {
            tabAnterior_ = anterior;
            pgcPadrao->setCurrentIndex(anterior);
            return;
        }
        if (pgcPadrao->currentWidget() == tabDetalhe) {
            ui::executa([this] { mostraTrava(); });
        } else {
            ui::executa([this] {
                const QVariant chave = cdsPadrao->fieldValue(QStringLiteral("FormatoRespostaID"));
                cdsPadrao->refresh();
                if (!chave.isNull()) cdsPadrao->locate(QStringLiteral("FormatoRespostaID"), QVariant(chave));
            });
        }
    });

    ui::executa([this] { abreFormatos(); }, ui::Ampulheta::Sim);
    pgcPadrao->setCurrentWidget(tabLista);
    estadoFRR();
}

int TfrmFormatoRespostas::formatoAtual() const { return dm_->formatoAtual(); }

void TfrmFormatoRespostas::abreFormatos() {
    dm_->abreFormatos();
    mostraObservacao();
}

void TfrmFormatoRespostas::abreOpcoes() { dm_->abreOpcoes(); }

void TfrmFormatoRespostas::mostraObservacao() {
    const bool vazio = !cdsPadrao->active() || cdsPadrao->isEmpty();
    lblObservacao->setText(QStringLiteral("   Observação do formato de resposta ") +
                           (vazio ? QString() : QLatin1Char('"') + cdsPadrao->fieldByName(QStringLiteral("Titulo")).asString() +
                                                    QLatin1Char('"')));
    memObsLista->setPlainText(vazio ? QString() : cdsPadrao->fieldByName(QStringLiteral("Observacao")).asString());
}

void TfrmFormatoRespostas::mostraTrava() {
    const bool travado = dm_->travado();
    lblTravado->setVisible(travado);
    grdRespostas->setReadOnly(travado);
}

void TfrmFormatoRespostas::postaPendentes() {
    if (cdsPadrao->isEditing()) cdsPadrao->post();
    if (cdsFRR->isEditing()) salvaOpcao();
}

void TfrmFormatoRespostas::novaOpcao() {
    if (!dm_->novaOpcao()) return;
    grdRespostas->setFocus();
    const int col = grdRespostas->columnOfField(QStringLiteral("Titulo"));
    if (col >= 0) grdRespostas->setCurrentIndex(grdRespostas->model()->index(cdsFRR->recNo() - 1, col));
}

void TfrmFormatoRespostas::salvaOpcao() { dm_->salvaOpcao(); }

void TfrmFormatoRespostas::excluiOpcao() {
    if (!cdsFRR->active() || cdsFRR->isEmpty() || cdsFRR->isEditing()) return;
    dm_->verificaExclusaoOpcao();
    if (!ui::confirmaExclusao(QStringLiteral("a resposta selecionada"))) return;
    dm_->excluiOpcao();
}

void TfrmFormatoRespostas::cdsPadraoAfterInsert() {
    TfrmCadSimples::cdsPadraoAfterInsert();
    pgcPadrao->setCurrentWidget(tabDetalhe);
    lblTravado->hide();
    grdRespostas->setReadOnly(false);
    ui::executa([this] { abreOpcoes(); });
    edtTitulo->setFocus();
}

void TfrmFormatoRespostas::cdsPadraoAfterScroll() {
    TfrmCadSimples::cdsPadraoAfterScroll();
    if (cdsPadrao->state() == data::DataSetState::Insert) return;
    ui::executa([this] {
        if (cdsFRR->isEditing()) cdsFRR->cancel();
        abreOpcoes();
        if (pgcPadrao->currentWidget() == tabDetalhe) mostraTrava();
    });
    mostraObservacao();
}

void TfrmFormatoRespostas::cdsPadraoAfterPost() {
    TfrmCadSimples::cdsPadraoAfterPost();
    ui::executa([this] { abreOpcoes(); });
    mostraObservacao();
}

void TfrmFormatoRespostas::cdsPadraoAfterCancel() {
    TfrmCadSimples::cdsPadraoAfterCancel();
    ui::executa([this] {
        // The cancel drops the answer being typed with the format's changes.
        if (cdsFRR->isEditing()) cdsFRR->cancel();
        abreOpcoes();
    });
    mostraObservacao();
}

void TfrmFormatoRespostas::cdsPadraoBeforeDelete() {
    // The module refused a format that may not go before this runs.
    mostraTrava();
    if (!ui::confirmaExclusao(QStringLiteral("o formato de resposta selecionado"))) throw data::Abort();
}

void TfrmFormatoRespostas::cdsPadraoAfterDelete() {
    TfrmCadSimples::cdsPadraoAfterDelete();
    ui::executa([this] {
        if (cdsPadrao->applyUpdates(0) > 0) throw data::Abort();
        cdsPadrao->refresh();
        AtualizaTotalRegistros();
        abreOpcoes();
    });
    mostraObservacao();
    pgcPadrao->setCurrentWidget(tabLista);
}

void TfrmFormatoRespostas::DBGrid1DblClick() {
    if (cdsPadrao->active() && !cdsPadrao->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
}

bool TfrmFormatoRespostas::eventFilter(QObject* watched, QEvent* event) {
    // Entering the option grid posts a pending format.
    if (watched == grdRespostas && event->type() == QEvent::FocusIn && cdsPadrao->isEditing())
        ui::executa([this] {
            cdsPadrao->post();
            abreOpcoes();
        });
    return TfrmCadSimples::eventFilter(watched, event);
}

bool TfrmFormatoRespostas::FormCloseQuery() {
    if (cdsFRR->isEditing() && !ui::executa([this] { salvaOpcao(); })) return false;
    return TfrmCadSimples::FormCloseQuery();
}

} // namespace talvane
