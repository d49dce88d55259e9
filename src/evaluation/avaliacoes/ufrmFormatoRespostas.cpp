#include "evaluation/avaliacoes/ufrmFormatoRespostas.h"
#include "evaluation/consultasAvaliacao.h"

#include "core/ui/updateerrordialog.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/pecas.h"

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
    const QVariant empresa = ev::empresaTrabalho(sessao_);
    const QString onde = ev::condicaoEmpresa(QStringLiteral("f.EmpresaID"), empresa);
    sSQLTotRegistro = evaluation::consultas::totalFormatos(onde);
    cdsPadrao->setCommandText(evaluation::consultas::formatos(onde));
    cdsPadrao->setUpdateTable(QStringLiteral("FormatoResposta"));
    cdsPadrao->setKeyFields(QStringLiteral("FormatoRespostaID"));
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

    cdsFRR = evaluation::criaDataSet(sessao_, this, QStringLiteral("cdsFRR"), evaluation::consultas::opcoesDoFormato());
    cdsFRR->setUpdateTable(QStringLiteral("FormatoRespostaResposta"));
    cdsFRR->setKeyFields(QStringLiteral("FormatoRespostaRespostaID"));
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

    aoRecusar_ = [this](const data::Recusa& r) {
        ui::showInfo(r.texto, r.titulo);
        if (r.campo.isEmpty()) return;
        pgcPadrao->setCurrentWidget(tabDetalhe);
        if (r.campo == QLatin1String("Titulo")) edtTitulo->setFocus();
        else grdRespostas->setFocus();
    };
    cdsPadrao->beforePost = [this](ClientDataSet&) { validaFormato(); };
    cdsFRR->beforePost = [this](ClientDataSet&) { validaOpcao(); };
    // An option being typed is saved when the format is left (New, another
    // format, Save, closing), as its own Save does.
    registraDetalhe(cdsFRR);
    // A failed write of an option (the format deleted by another user, a
    // conflict) is told in the update-error dialog, as the formats' own.
    cdsFRR->onReconcileError = [this](ClientDataSet& d, const data::UpdateError& e) {
        return ui::UpdateErrorDialog::reconcile(d, e, this);
    };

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
    connect(pgcPadrao, &QTabWidget::currentChanged, this, [this](int indice) {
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

int TfrmFormatoRespostas::formatoAtual() const {
    if (!cdsPadrao->active() || cdsPadrao->isEmpty()) return 0;
    return cdsPadrao->fieldByName(QStringLiteral("FormatoRespostaID")).asInteger();
}

void TfrmFormatoRespostas::abreFormatos() {
    cdsPadrao->close();
    const QVariant empresa = ev::empresaTrabalho(sessao_);
    if (!empresa.isNull()) cdsPadrao->setParam(QStringLiteral("EmpresaID"), empresa);
    cdsPadrao->open();
    abreOpcoes();
    mostraObservacao();
}

void TfrmFormatoRespostas::abreOpcoes() {
    cdsFRR->close();
    const int f = cdsPadrao->isEditing() && cdsPadrao->state() == data::DataSetState::Insert ? -1 : formatoAtual();
    cdsFRR->setParam(QStringLiteral("F"), f > 0 ? f : -1);
    cdsFRR->open();
}

void TfrmFormatoRespostas::mostraObservacao() {
    const bool vazio = !cdsPadrao->active() || cdsPadrao->isEmpty();
    lblObservacao->setText(QStringLiteral("   Observação do formato de resposta ") +
                           (vazio ? QString() : QLatin1Char('"') + cdsPadrao->fieldByName(QStringLiteral("Titulo")).asString() +
                                                    QLatin1Char('"')));
    memObsLista->setPlainText(vazio ? QString() : cdsPadrao->fieldByName(QStringLiteral("Observacao")).asString());
}

void TfrmFormatoRespostas::mostraTrava() {
    const int f = formatoAtual();
    const bool travado = f > 0 && cdsPadrao->state() != data::DataSetState::Insert &&
                         ev::opcoesUsadas(sessao_, f) > 0;
    lblTravado->setVisible(travado);
    grdRespostas->setReadOnly(travado);
}

void TfrmFormatoRespostas::postaPendentes() {
    if (cdsPadrao->isEditing()) cdsPadrao->post();
    if (cdsFRR->isEditing()) salvaOpcao();
}

void TfrmFormatoRespostas::validaFormato() {
    ev::validaFormatoMatriz(cdsPadrao->fieldValue(QStringLiteral("FormatoRespostaIDPai")), aoRecusar_);
    if (cdsPadrao->fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
        data::recusa(aoRecusar_, ev::atencao(s("Necessário informar um título."), QStringLiteral("Titulo")));
    if (cdsPadrao->state() == data::DataSetState::Insert)
        cdsPadrao->fieldByName(QStringLiteral("DataHora")).setValue(dataHoraServidor(sessao_));
}

void TfrmFormatoRespostas::validaOpcao() {
    ev::validaOpcaoMatriz(cdsFRR->fieldValue(QStringLiteral("FormatoRespostaRespostaIDPai")), aoRecusar_);
    ev::validaOpcoesLivres(sessao_, cdsFRR->fieldByName(QStringLiteral("FormatoRespostaID")).asInteger(),
                           aoRecusar_);
    const QVariant ordem = cdsFRR->fieldValue(QStringLiteral("Ordem"));
    if (ordem.isNull() || ordem.toString().trimmed().isEmpty())
        data::recusa(aoRecusar_, ev::atencao(s("Necessário informar uma ordem."), QStringLiteral("Ordem")));
    if (ordem.toInt() < 0)
        data::recusa(aoRecusar_, ev::atencao(s("Necessário informar uma ordem positiva."), QStringLiteral("Ordem")));
    const QString titulo = cdsFRR->fieldByName(QStringLiteral("Titulo")).asString();
    if (titulo.trimmed().isEmpty())
        data::recusa(aoRecusar_, ev::atencao(s("Necessário informar uma título."), QStringLiteral("TituloFRR")));
    cdsFRR->fieldByName(QStringLiteral("TituloPHP")).setValue(CodificaHTML(titulo));
}

void TfrmFormatoRespostas::novaOpcao() {
    if (cdsPadrao->isEditing()) cdsPadrao->post();
    const int f = formatoAtual();
    if (f <= 0) return;
    // Options answers use are locked: none is added to their format.
    ev::validaOpcoesLivres(sessao_, f, aoRecusar_);
    if (cdsFRR->isEditing()) salvaOpcao();
    const int n = cdsFRR->recordCount();
    cdsFRR->append();
    cdsFRR->fieldByName(QStringLiteral("FormatoRespostaID")).setValue(f);
    cdsFRR->fieldByName(QStringLiteral("Ordem")).setValue(n + 1);
    grdRespostas->setFocus();
    const int col = grdRespostas->columnOfField(QStringLiteral("Titulo"));
    if (col >= 0) grdRespostas->setCurrentIndex(grdRespostas->model()->index(cdsFRR->recNo() - 1, col));
}

void TfrmFormatoRespostas::salvaOpcao() {
    if (!cdsFRR->isEditing()) return;
    cdsFRR->post();
    if (cdsFRR->applyUpdates(0) > 0) throw data::Abort();
    cdsPadrao->refresh();
}

void TfrmFormatoRespostas::excluiOpcao() {
    if (!cdsFRR->active() || cdsFRR->isEmpty() || cdsFRR->isEditing()) return;
    ev::validaOpcaoMatriz(cdsFRR->fieldValue(QStringLiteral("FormatoRespostaRespostaIDPai")), aoRecusar_);
    ev::validaOpcoesLivres(sessao_, cdsFRR->fieldByName(QStringLiteral("FormatoRespostaID")).asInteger(),
                           aoRecusar_);
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir a resposta selecionada?"))) return;
    cdsFRR->remove();
    if (cdsFRR->applyUpdates(0) > 0) {
        cdsFRR->cancelUpdates();
        throw data::Abort();
    }
    cdsPadrao->refresh();
}

void TfrmFormatoRespostas::cdsPadraoNewRecord() {
    TfrmCadSimples::cdsPadraoNewRecord();
    cdsPadrao->fieldByName(QStringLiteral("EmpresaID")).setValue(ev::empresaTrabalho(sessao_));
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
    ui::executa([this] { abreOpcoes(); });
    mostraObservacao();
}

void TfrmFormatoRespostas::cdsPadraoBeforeDelete() {
    ev::validaExclusaoFormato(sessao_, formatoAtual(), cdsPadrao->fieldValue(QStringLiteral("FormatoRespostaIDPai")),
                              aoRecusar_);
    mostraTrava();
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir o formato de resposta selecionado?")))
        throw data::Abort();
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
