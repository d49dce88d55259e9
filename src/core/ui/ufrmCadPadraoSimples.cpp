#include "core/ui/ufrmCadPadraoSimples.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::makeAction;
using talvane::ui::WaitCursor;
using talvane::ui::executa;

namespace {

// Lets the window paint a status text before a long operation.
void repaintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

TfrmCadSimples::TfrmCadSimples(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent), cdsPadrao(new ClientDataSet(this, QStringLiteral("cdsPadrao"))), ciclo_(cdsPadrao, this) {
    setObjectName(QStringLiteral("frmCadSimples"));
    setWindowTitle(QStringLiteral("Form Padrão Simples"));
    resize(776, 499);

    // Records: the dataset on the central connection, filters without case.
    cdsPadrao->setConnection(sessao_.conexao);
    cdsPadrao->setFilterCaseInsensitive(true);
    dtsPadrao = new DataSource(cdsPadrao, this);
    dtsPadrao->setObjectName(QStringLiteral("dtsPadrao"));
    sdsNumTotRegistro.setConnection(sessao_.conexao);

    // Tool bar: the record commands on the left, Close on the right.
    QWidget* toolBar = ui::CicloRegistro::criaComandos(this, QStringLiteral("ToolBar1"), QStringLiteral("Inserir"),
                                                       {&dsNovo, &dsSalvar, &dsCancelar, &dsExcluir, &actFechar},
                                                       {&spdNovo, &spdSalvar, &spdCancelar, &spdExcluir, &spdFechar});

    // Pages.
    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));
    pgcPadrao->setTabPosition(QTabWidget::South);
    tabLista = new QWidget;
    tabLista->setObjectName(QStringLiteral("tabLista"));
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(QStringLiteral("tabDetalhe"));
    pgcPadrao->addTab(tabLista, QStringLiteral("Lista"));
    pgcPadrao->addTab(tabDetalhe, QStringLiteral("Detalhe"));

    // Filter bar and list.
    auto* filterBar = new QWidget(tabLista);
    filterBar->setObjectName(QStringLiteral("pnlFiltro"));
    actLimpar = makeAction(this, QStringLiteral("actLimpar"), QStringLiteral("Limpar"), QStringLiteral("Limpar"),
                           access::Tag::Nenhuma);
    ui::OpcoesBusca busca;
    busca.nomeRotulo = QStringLiteral("lblBuscar");
    busca.nomeBusca = QStringLiteral("edtFiltro");
    busca.nomeLimpar = QStringLiteral("btnLimpar");
    busca.acaoLimpar = actLimpar;
    const ui::LinhaBusca linhaBusca = ui::linhaBusca(filterBar, busca);
    lblBuscar = linhaBusca.rotulo;
    edtFiltro = linhaBusca.busca;
    rbLocalizar = new QRadioButton(QStringLiteral("Localizar"), filterBar);
    rbLocalizar->setObjectName(QStringLiteral("rbLocalizar"));
    rbLocalizar->setChecked(true);
    rbFiltrar = new QRadioButton(QStringLiteral("Filtrar"), filterBar);
    rbFiltrar->setObjectName(QStringLiteral("rbFiltrar"));
    rbFiltrar->setToolTip(QStringLiteral("Os dados serão filtrados de acordo com a palavra"));
    QHBoxLayout* fl = linhaBusca.linha;
    fl->setContentsMargins(4, 4, 4, 4);
    filterBar->setLayout(fl);
    fl->addWidget(rbLocalizar);
    fl->addWidget(rbFiltrar);

    DBGrid1 = new ui::DBGrid(tabLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(dtsPadrao);
    ui::CicloRegistro::excluiPelaTecla(DBGrid1, dsExcluir);
    auto* ll = new QVBoxLayout(tabLista);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(filterBar);
    ll->addWidget(DBGrid1, 1);

    // Status bar.
    stsPadrao = new QStatusBar(this);
    stsPadrao->setObjectName(QStringLiteral("stsPadrao"));
    stsPadrao->setSizeGripEnabled(false);
    const int widths[3] = {120, 120, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(stsPadrao);
        panels_[i]->setObjectName(QStringLiteral("stsPadraoPanel%1").arg(i));
        if (i < 2) panels_[i]->setFixedWidth(widths[i]);
        else panels_[i]->setMinimumWidth(widths[i]);
        stsPadrao->addWidget(panels_[i], i == 2 ? 1 : 0);
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(toolBar);
    root->addWidget(pgcPadrao, 1);
    root->addWidget(stsPadrao);

    // Events. The handlers are virtual: a descendant's override runs.
    ligaEventos();

    // Every command runs through the command path: refused by the level, the
    // focused editor committed first (Cancel drops what was typed), the error
    // guard. New leaves the record, so its details are saved first as well.
    ui::aoAcionar(dsNovo, [this] {
        if (!podeSairDoRegistro()) return;
        comando([this] { cdsPadrao->insert(); });
    });
    ui::aoAcionar(dsSalvar, [this] {
        gravaAPedido([this] {
            comando([this] {
                if (cdsPadrao->isEditing()) cdsPadrao->post();
                // The list of the focused field, when it is another one.
                ClientDataSet* foco = dataSetEmFoco();
                if (foco && foco != cdsPadrao && foco->isEditing()) foco->post();
                if (!gravaDetalhes()) throw Abort();
            });
        });
    });
    ui::aoAcionar(dsCancelar, [this] {
        executa([this] { ciclo_.cancela(dataSetEmFoco()); });
        updateActions();
    });
    ui::aoAcionar(dsExcluir, [this] { comando([this] { cdsPadrao->remove(); }); });
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoAcionar(actLimpar, [this] { actLimparExecute(); });
    ui::aoClicar(rbLocalizar, access::Tag::Nenhuma, [this] { rbLocalizarClick(); });
    ui::aoDuploCliqueRegistro(DBGrid1, access::Tag::Nenhuma, [this] { DBGrid1DblClick(); });
    connect(dtsPadrao, &DataSource::stateChanged, this, &TfrmCadSimples::updateActions);
    connect(dtsPadrao, &DataSource::dataReset, this, &TfrmCadSimples::updateActions);
    connect(dtsPadrao, &DataSource::scrolled, this, &TfrmCadSimples::updateActions);
    connect(dtsPadrao, &DataSource::dataSetChanged, this, &TfrmCadSimples::updateActions);
    focoApp_ = connect(qApp, &QApplication::focusChanged, this, [this] { acompanhaFoco(); });
    updateActions();
}

void TfrmCadSimples::registraDetalhe(ClientDataSet* ds, std::function<bool()> aguarda) {
    if (!ds || detalhes_.contains(ds)) return;
    detalhes_ << ds;
    if (aguarda) aguardam_.insert(ds, std::move(aguarda));
    connect(ds, &ClientDataSet::stateChanged, this, &TfrmCadSimples::updateActions);
    // Save follows the list's pending changes too: a row's post announces the
    // new state before its own apply (afterPost) stores it, and an apply or a
    // discard (cancelUpdates) changes no state.
    connect(ds, &ClientDataSet::recordChanged, this, &TfrmCadSimples::updateActions);
    connect(ds, &ClientDataSet::dataReset, this, &TfrmCadSimples::updateActions);
    connect(ds, &ClientDataSet::scrolled, this, &TfrmCadSimples::updateActions);
}

bool TfrmCadSimples::gravaDetalhes() {
    if (gravandoDetalhes_) return true;
    QScopedValueRollback<bool> guarda(gravandoDetalhes_, true);
    for (const QPointer<ClientDataSet>& p : std::as_const(detalhes_)) {
        ClientDataSet* ds = p.data();
        if (!ds || !ds->active()) continue;
        if (const auto a = aguardam_.value(ds); a && a()) continue;   // stored with the record's first save
        const bool ok = executa([ds] {
            if (ds->isEditing()) ds->post();   // a refusal throws, with its message shown
            // A list whose post does not apply is applied here; failed rows go
            // to its reconcile step and stay pending.
            if (ds->changeCount() > 0 && ds->applyUpdates(-1) > 0) return false;
            return !ds->isEditing() && ds->changeCount() == 0;
        });
        if (!ok) {
            updateActions();
            return false;
        }
    }
    updateActions();
    return true;
}

bool TfrmCadSimples::podeSairDoRegistro() { return ui::confirmaEdicao(this) && gravaDetalhes(); }

void TfrmCadSimples::ligaEventos() {
    cdsPadrao->afterOpen.liga(this, [this](ClientDataSet&) { cdsPadraoAfterOpen(); });
    cdsPadrao->beforeInsert.liga(this, [this](ClientDataSet&) { cdsPadraoBeforeInsert(); });
    cdsPadrao->onNewRecord.liga(this, [this](ClientDataSet&) { cdsPadraoNewRecord(); });
    cdsPadrao->afterInsert.liga(this, [this](ClientDataSet&) { cdsPadraoAfterInsert(); });
    cdsPadrao->beforeEdit.liga(this, [this](ClientDataSet&) { cdsPadraoBeforeEdit(); });
    cdsPadrao->afterScroll.liga(this, [this](ClientDataSet&) { cdsPadraoAfterScroll(); });
    cdsPadrao->afterPost.liga(this, [this](ClientDataSet&) { cdsPadraoAfterPost(); });
    cdsPadrao->afterCancel.liga(this, [this](ClientDataSet&) { cdsPadraoAfterCancel(); });
    cdsPadrao->beforeDelete.liga(this, [this](ClientDataSet&) { cdsPadraoBeforeDelete(); });
    cdsPadrao->afterDelete.liga(this, [this](ClientDataSet&) { cdsPadraoAfterDelete(); });
    cdsPadrao->onReconcileError.liga(this,
                                     [this](ClientDataSet&, const UpdateError& e) { return cdsPadraoReconcileError(e); });
    // A record left unsaved keeps the user on it until "Salvar" or "Cancelar",
    // ahead of what the dataset's module does on leaving a record.
    cdsPadrao->beforeScroll.ligaAntes(this, [this](ClientDataSet&) { recusaSeNaoSalvo(); });
    // Moving to another record saves the details of the one being left; a
    // failure keeps the record (the move is refused).
    cdsPadrao->beforeScroll.liga(this, [this](ClientDataSet&) {
        if (!gravaDetalhes()) throw Abort();
    });
}

void TfrmCadSimples::usaDataSet(ClientDataSet* ds) {
    if (!ds || ds == cdsPadrao) return;
    ClientDataSet* propria = cdsPadrao;
    propria->clearEventHandlers();
    cdsPadrao = ds;
    cdsPadrao->setFilterCaseInsensitive(true);
    ligaEventos();
    ciclo_ = ui::CicloRegistro(cdsPadrao, this);
    dtsPadrao->setDataSet(cdsPadrao);
    if (propria->parent() == this) delete propria;
}

TfrmCadSimples::~TfrmCadSimples() {
    // No handler may reach a half-destroyed window.
    cdsPadrao->clearEventHandlers();
    disconnect(dtsPadrao, nullptr, this, nullptr);
    disconnect(focoApp_);
    disconnect(focoEstado_);
}

void TfrmCadSimples::inicializa() {
    panels_[2]->clear();
    AtualizaTotalRegistros();
}

void TfrmCadSimples::AtualizaTotalRegistros() {
    const bool contou = executa([this] {
        if (sSQLTotRegistro.trimmed().isEmpty())
            throw DatabaseError(QStringLiteral("Comando de contagem de registros não definido."));
        if (!sdsNumTotRegistro.connection()) {
            sdsNumTotRegistro.setConnection(sessao_.conexao ? sessao_.conexao : cdsPadrao->connection());
        }
        if (sdsNumTotRegistro.commandText() != sSQLTotRegistro) sdsNumTotRegistro.setCommandText(sSQLTotRegistro);
        if (sdsNumTotRegistro.params().has(QStringLiteral("EmpresaID")))
            sdsNumTotRegistro.params().set(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        sdsNumTotRegistro.open();
        const QVariant total = sdsNumTotRegistro.eof() ? QVariant(0) : sdsNumTotRegistro.value(0);
        panels_[0]->setText(QStringLiteral("Total Registro(s): ") + total.toString());
        iTotRegistroGeral = total.toInt();
        bNovoRegistro = false;
        sdsNumTotRegistro.close();
    });
    if (!contou) sdsNumTotRegistro.close();
}

void TfrmCadSimples::closeCentralConnection() {
    // Refused (and harmless) while a transaction or a temporary table is in use.
    if (sessao_.conexao) sessao_.conexao->close();
}

void TfrmCadSimples::mostraPosicao() {
    panels_[1]->setText(QStringLiteral("Registro: %1/%2").arg(cdsPadrao->recNo()).arg(cdsPadrao->recordCount()));
}

// ---- record cycle --------------------------------------------------------------------------

void TfrmCadSimples::cdsPadraoAfterOpen() { closeCentralConnection(); }

void TfrmCadSimples::cdsPadraoBeforeInsert() {
    recusaSeNaoSalvo();
    pgcPadrao->setCurrentWidget(tabDetalhe);
}

void TfrmCadSimples::gravaAPedido(const std::function<void()>& trabalho) {
    QScopedValueRollback<bool> pedida(gravacaoPedida_, true);
    trabalho();
}

void TfrmCadSimples::recusaSeNaoSalvo() {
    if (!naoSalvo_ || !cdsPadrao->isEditing()) return;
    ui::showInfo(QStringLiteral("O registro não foi salvo. Clique em \"Salvar\" para gravá-lo ou em \"Cancelar\" "
                                "para descartar as alterações."),
                 QStringLiteral("Atenção"));
    throw Abort();
}

void TfrmCadSimples::voltaAoNaoSalvo() {
    executa([this] { cdsPadrao->edit(); });
    naoSalvo_ = cdsPadrao->isEditing();
    if (naoSalvo_) panels_[2]->setText(QStringLiteral("Registro não salvo"));
    updateActions();
}

void TfrmCadSimples::cdsPadraoNewRecord() { bNovoRegistro = true; }

void TfrmCadSimples::cdsPadraoAfterInsert() {
    novoHabilitado_ = false;
    updateActions();
}

void TfrmCadSimples::cdsPadraoBeforeEdit() {
    novoHabilitado_ = false;
    updateActions();
    panels_[2]->setText(QStringLiteral("Registro sendo alterado"));
}

void TfrmCadSimples::cdsPadraoAfterScroll() {
    if (cdsPadrao->state() == DataSetState::Insert) panels_[2]->setText(QStringLiteral("Registro sendo cadastrado"));
    else mostraPosicao();
}

void TfrmCadSimples::cdsPadraoAfterPost() {
    // A record corrected in the update-error dialog is posted while an apply
    // runs; that apply takes the correction, so nothing starts here.
    if (ciclo_.aplicando()) return;
    // A record an apply left unsaved is applied again only when the user asks
    // for it ("Salvar"); any other step that posts it (another page of the
    // window, a command that saves the record before its own work) leaves it
    // as it is: on screen, in edit, unsaved.
    if (naoSalvo_ && !gravacaoPedida_ && registroAtualPendente()) {
        voltaAoNaoSalvo();
        return;
    }
    naoSalvo_ = false;
    QVariantList foraDaLista; // the record saved, when the list read again no longer holds it
    {
        WaitCursor wait;
        panels_[2]->setText(QStringLiteral("Salvando dados..."));
        repaintNow();
        executa([this, &foraDaLista] {
            aplicaRegistro();
            // Records whose apply failed stay pending with the user's values;
            // re-reading would need them applied first.
            if (cdsPadrao->changeCount() == 0) {
                // The list read again keeps the record saved on screen; one
                // that left the list is not replaced by whichever record took
                // its place.
                const QVariantList salvo = ciclo_.chaveAtual();
                cdsPadrao->refresh();
                if (!salvo.isEmpty() && ciclo_.chaveAtual() != salvo) foraDaLista = salvo;
            }
            AtualizaTotalRegistros();
            bNovoRegistro = false;
        });
        closeCentralConnection();
        panels_[2]->clear();
    }
    // A record the apply left pending (a conflict the user chose to review, a
    // lost connection) is not shown as saved: it goes back to editing with the
    // user's values, "Salvar" tries again and "Cancelar" discards it.
    if (cdsPadrao->active() && cdsPadrao->state() == DataSetState::Browse && registroAtualPendente()) {
        voltaAoNaoSalvo();
        if (naoSalvo_) return;
    }
    novoHabilitado_ = true;
    updateActions();
    mostraPosicao();
    if (!foraDaLista.isEmpty()) {
        registroSalvoForaDaLista(foraDaLista);
        updateActions();
        mostraPosicao();
    }
}

void TfrmCadSimples::registroSalvoForaDaLista(const QVariantList&) {
    pgcPadrao->setCurrentWidget(tabLista);
    ui::showInfo(QStringLiteral("O registro foi salvo, mas não faz parte da lista exibida. Ele deixou de ser mostrado."),
                 QStringLiteral("Atenção"));
}

void TfrmCadSimples::gravaComORegistro(std::function<void()> trabalho) { gravaJunto_ = std::move(trabalho); }

void TfrmCadSimples::aplicaComORegistro(ClientDataSet* ds, const std::function<void()>& desfaz) {
    const auto antes = ds->snapshotChanges();
    try {
        ds->applyUpdatesOrAbort(0);
    } catch (...) {
        ds->restoreChanges(*antes);
        if (desfaz) desfaz();
        throw;
    }
}

void TfrmCadSimples::aplicaRegistro() {
    if (!gravaJunto_ || !cdsPadrao->connection()) {
        ciclo_.aplica();
        return;
    }
    // The record and what goes with it in one transaction: a failure of
    // either stores neither, and the rows go back to what was typed.
    const auto antes = cdsPadrao->snapshotChanges();
    Transaction tx(*cdsPadrao->connection());
    ciclo_.aplica();
    if (cdsPadrao->changeCount() > 0) {
        // The record failed (its dialog was shown): what did apply stays, the
        // work that goes with it waits for the next save.
        tx.commit();
        return;
    }
    try {
        gravaJunto_();
        tx.commit();
    } catch (...) {
        cdsPadrao->restoreChanges(*antes);
        throw;
    }
}

bool TfrmCadSimples::registroAtualPendente() const {
    if (cdsPadrao->changeCount() == 0 || cdsPadrao->isEmpty()) return false;
    for (int i = 0; i < cdsPadrao->fieldCount(); ++i) {
        const Field* f = cdsPadrao->field(i);
        if (!f->isData()) continue;
        const QVariant agora = f->value(), lido = f->oldValue();
        if (agora != lido || agora.isNull() != lido.isNull()) return true;
    }
    return false;
}

void TfrmCadSimples::cdsPadraoAfterCancel() {
    // Cancelling a record left unsaved by a failed apply discards the change:
    // the window shows the record as the database holds it (as last read,
    // when the database cannot be reached, or when the window is closing).
    naoSalvo_ = false;
    if (registroAtualPendente()) {
        executa([this] { cdsPadrao->cancelUpdates(); });
        if (!descartandoAoFechar_) executa([this] { cdsPadrao->refresh(); });
    }
    novoHabilitado_ = true;
    updateActions();
    panels_[2]->clear();
    mostraPosicao();
}

void TfrmCadSimples::cdsPadraoBeforeDelete() { ciclo_.confirmaExclusao(); }

void TfrmCadSimples::cdsPadraoAfterDelete() {
    --iTotRegistroGeral;
    panels_[0]->setText(QStringLiteral("Total Registro(s): %1").arg(iTotRegistroGeral));
}

ReconcileAction TfrmCadSimples::cdsPadraoReconcileError(const UpdateError& error) {
    return ciclo_.reconcilia(error);
}

bool TfrmCadSimples::FormCloseQuery() {
    if (!ui::confirmaEdicao(this)) return false;
    // A record left unsaved by a failed apply is not saved by closing, and a
    // save the closing could not make keeps nothing out of reach: the user
    // chooses between discarding what was typed and staying on it.
    if (naoSalvo_ && cdsPadrao->isEditing()) return descartaAoFechar();
    return gravaAoFechar() || descartaAoFechar();
}

bool TfrmCadSimples::gravaAoFechar() {
    if (!ciclo_.postaEdicao()) return false;
    // The post's apply failed and left the record on screen, unsaved: the
    // user was just told why.
    if (cdsPadrao->isEditing()) return false;
    if (!gravaDetalhes()) return false;
    if (!ciclo_.pendente()) return true;

    // Deletions, and changes whose apply failed, are applied now; the window
    // stays open while any of them is still pending.
    panels_[2]->setText(QStringLiteral("Salvando dados..."));
    repaintNow();
    const bool ok = ciclo_.aplicaPendentes();
    panels_[2]->clear();
    closeCentralConnection();
    if (!ok && !cdsPadrao->isEditing()) {
        novoHabilitado_ = true;
        updateActions();
        mostraPosicao();
    }
    return ok;
}

bool TfrmCadSimples::descartaAoFechar() {
    return ui::CicloRegistro::descartaAoFechar([this] {
        QScopedValueRollback<bool> fechando(descartandoAoFechar_, true);
        for (const QPointer<ClientDataSet>& p : std::as_const(detalhes_)) ui::CicloRegistro::descartaTudo(p.data());
        ui::CicloRegistro::descartaTudo(cdsPadrao);
    }) && !cdsPadrao->isEditing();
}

void TfrmCadSimples::closeEvent(QCloseEvent* event) {
    if (!ciclo_.fechamento([this] { return FormCloseQuery(); }, [&] { QDialog::closeEvent(event); })) event->ignore();
}

void TfrmCadSimples::done(int result) {
    // Escape, accept() and reject() close the window too: the same rules apply.
    ciclo_.fechamento([this] { return FormCloseQuery(); }, [&] { QDialog::done(result); });
}

void TfrmCadSimples::rbLocalizarClick() {
    edtFiltro->clear();
    executa([this] { cdsPadrao->setFiltered(false); });
    edtFiltro->setFocus();
}

void TfrmCadSimples::actLimparExecute() { edtFiltro->clear(); }

void TfrmCadSimples::DBGrid1DblClick() {}

// ---- commands ------------------------------------------------------------------------------

void TfrmCadSimples::comando(const std::function<void()>& work) {
    // Reached also by trigger() from code: the focused editor is committed here too.
    if (!ui::confirmaEdicao(this)) return;
    executa(work);
    updateActions();
}

ClientDataSet* TfrmCadSimples::dataSetEmFoco() const {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco)) return cdsPadrao;   // a control of another window
    for (QWidget* w = foco; w && w != this; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<ui::DBGrid*>(w)) {
            if (ClientDataSet* ds = grid->dataSet()) return ds;
            break;
        }
        if (ui::FieldBinding* b = ui::bindingOf(w)) {
            ClientDataSet* ds = b->dataSource() ? b->dataSource()->activeDataSet() : nullptr;
            // A detail waiting for the record's first save is part of the record's edit.
            if (const auto a = ds ? aguardam_.value(ds) : std::function<bool()>(); a && a()) return cdsPadrao;
            if (ds) return ds;
            break;
        }
    }
    return cdsPadrao;
}

void TfrmCadSimples::aplicaDireitos() {
    ui::TfrmBase::aplicaDireitos();
    updateActions();
}

data::DataSource* TfrmCadSimples::fonteEmFoco() const {
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco)) return nullptr;
    for (QWidget* w = foco; w && w != this; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<ui::DBGrid*>(w)) return grid->dataSource();
        if (ui::FieldBinding* b = ui::bindingOf(w)) return b->dataSource();
    }
    return nullptr;
}

void TfrmCadSimples::acompanhaFoco() {
    DataSource* fonte = fonteEmFoco();
    if (fonte == dtsPadrao) fonte = nullptr;   // followed already
    if (fonte != fonteFoco_) {
        disconnect(focoEstado_);
        fonteFoco_ = fonte;
        if (fonte) focoEstado_ = connect(fonte, &DataSource::stateChanged, this, &TfrmCadSimples::updateActions);
    }
    updateActions();
}

void TfrmCadSimples::updateActions() {
    const bool active = cdsPadrao->active();
    const bool writable = active && !cdsPadrao->readOnly();
    const bool editing = cdsPadrao->isEditing();
    auto habilita = [](QAction* a, bool on) { a->setEnabled(on && a->isVisible()); };
    habilita(dsNovo, writable && novoHabilitado_);
    // Save acts on the record and on its details.
    bool detalheEditado = false;
    for (const QPointer<ClientDataSet>& d : std::as_const(detalhes_))
        if (d && d->active() && (d->isEditing() || d->changeCount() > 0)) detalheEditado = true;
    const ClientDataSet* emFoco = dataSetEmFoco();
    habilita(dsSalvar, editing || detalheEditado || (emFoco && emFoco->isEditing()));
    // Cancel acts on the focused control's dataset: enabled while that one is edited.
    const ClientDataSet* foco = dataSetEmFoco();
    habilita(dsCancelar, foco && foco->isEditing());
    // Delete removes a saved record: not while one is being edited or inserted.
    habilita(dsExcluir, writable && cdsPadrao->state() == DataSetState::Browse && !cdsPadrao->isEmpty());
}

} // namespace talvane
