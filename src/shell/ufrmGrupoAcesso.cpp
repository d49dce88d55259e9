/*
 * Edits access groups and the access level each group has for the system's items, in a modal
 * window with a list page and a details page. FormShow opens the groups; entering the details page
 * completes the group's items and loads them into a parent and a child list, which two tabs share
 * through filters. Posting a row triggers its afterPost handler, which applies it to the database
 * at once. Two flags tie this together: aplicando_ stops a post made during an apply from starting
 * another, and mudandoPagina_ silences tab changes made by code. Pending levels are written before
 * the group, tab or window is left.
 */
#include "shell/ufrmGrupoAcesso.h"
#include "shell/dadosSessao.h"
#include "core/access/sessaobanco.h"

#include "core/access/controle.h"
#include "shell/consultasAcesso.h"
#include "shell/udmGrupoAcesso.h"
#include "shell/ufrmPrincipal.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/Utils.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;
using ui::WaitCursor;

namespace {

const QString kGrupoAcessoID = QStringLiteral("GrupoAcessoID");
const QString kNivelAcesso = QStringLiteral("NivelAcesso");
// Title of the lower list while no group's levels are loaded; itemPaiAfterScroll replaces it with
// kTituloFilhoDe plus the description of the current upper row.
const QString kTituloFilho = QStringLiteral("Níveis de Acesso Filho:");
const QString kTituloFilhoDe = QStringLiteral("Níveis de Acesso Filho de: ");

// Lets repaints and timers run in the middle of a save. Clicks and keys stay queued, so the user
// cannot start a second command before the first one ends.
void processaMensagens() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Common setup of the four level lists. The 0-4 and 0-1 tabs each have a parent and a child grid,
// but both parent grids share one data source and both child grids another, so the two tabs have
// the same current row and edit state.
ui::DBGrid* gradeNivel(QWidget* parent, const QString& nome, DataSource* fonte, const QList<ui::GridColumn>& colunas) {
    auto* g = new ui::DBGrid(parent);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setColumns(colunas);
    g->setRowSelect(false);          // cells are edited in place (the level only)
    g->setDeleteKeyEnabled(false);   // rows are never deleted one by one
    g->setConfirmDelete(false);
    return g;
}

} // namespace

TfrmGrupoAcesso::TfrmGrupoAcesso(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmGrupoAcesso"));
    setWindowTitle(QStringLiteral("Configuração de Grupo de Acesso"));
    resize(820, 620);

    // ---- data ---------------------------------------------------------------------------
    dm_ = new TdmGrupoAcesso(sessao_, this);
    // Shortcuts to the module's datasets, so dm_ must be created before them and before the data
    // sources built on them.
    cdsGrupoAcesso = dm_->cdsGrupoAcesso;
    cdsItemPai = dm_->cdsItemPai;
    cdsItemFilho = dm_->cdsItemFilho;
    dtsGrupoAcesso = new DataSource(cdsGrupoAcesso, this);
    dtsGrupoAcesso->setObjectName(QStringLiteral("dtsGrupoAcesso"));

    dtsItemPai = new DataSource(cdsItemPai, this);
    dtsItemPai->setObjectName(QStringLiteral("dtsItemPai"));

    dtsItemFilho = new DataSource(cdsItemFilho, this);
    dtsItemFilho->setObjectName(QStringLiteral("dtsItemFilho"));

    for (ClientDataSet* ds : {cdsItemPai, cdsItemFilho})
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));

    // ---- commands -----------------------------------------------------------------------
    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"), QStringLiteral("Novo"),
                             access::Tag::Inclui);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), QStringLiteral("Salvar"),
                               access::Tag::Salva);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar"), access::Tag::Cancela);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"), QStringLiteral("Excluir"),
                                access::Tag::ExcluiImportaExporta);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), access::Tag::Nenhuma);
    for (QAction* a : {actNovo, actSalvar, actCancelar, actExcluir, actFechar}) addAction(a);

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    auto* bl = new QHBoxLayout(barra);
    bl->setContentsMargins(2, 2, 2, 2);
    spdNovo = ui::actionButton(actNovo, QStringLiteral("spdNovo"), barra);
    spdSalvar = ui::actionButton(actSalvar, QStringLiteral("spdSalvar"), barra);
    spdCancelar = ui::actionButton(actCancelar, QStringLiteral("spdCancelar"), barra);
    spdExcluir = ui::actionButton(actExcluir, QStringLiteral("spdExcluir"), barra);
    spdFechar = ui::actionButton(actFechar, QStringLiteral("spdFechar"), barra);
    bl->addLayout(ui::linhaBotoes({spdNovo, spdSalvar, spdCancelar, spdExcluir}, {spdFechar}));

    // ---- pages ----------------------------------------------------------------------------
    pgcGrupoAcesso = new QTabWidget(this);
    pgcGrupoAcesso->setObjectName(QStringLiteral("pgcGrupoAcesso"));
    pgcGrupoAcesso->setTabPosition(QTabWidget::South);
    // Pages are created without a parent because addTab gives them to the tab widget.
    tabGrupoAcesso = new QWidget;
    tabGrupoAcesso->setObjectName(QStringLiteral("tabGrupoAcesso"));
    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    pgcGrupoAcesso->addTab(tabGrupoAcesso, QStringLiteral("Grupo de Acesso"));
    pgcGrupoAcesso->addTab(tabDetalhes, QStringLiteral("Detalhes"));

    // Page "Grupo de Acesso": the groups and the description of the current one.
    grdGrupoAcesso = new ui::DBGrid(tabGrupoAcesso);
    grdGrupoAcesso->setObjectName(QStringLiteral("grdGrupoAcesso"));
    grdGrupoAcesso->setDataSource(dtsGrupoAcesso);
    grdGrupoAcesso->setColumns({{QStringLiteral("Grupo"), QStringLiteral("Grupo"), 400, true}});
    // Groups are edited on the details page, whose editors are bound to this same data source and
    // so follow the row selected here.
    grdGrupoAcesso->setReadOnly(true);
    grdGrupoAcesso->setDeleteKeyEnabled(false);
    grdGrupoAcesso->horizontalHeader()->setStretchLastSection(true);
    mmoDescricaoLista = ui::campoMemo(tabGrupoAcesso, QStringLiteral("mmoDescricaoLista"), dtsGrupoAcesso,
                                      QStringLiteral("Descricao"));
    mmoDescricaoLista->setReadOnly(true);
    auto* ll = new QVBoxLayout(tabGrupoAcesso);
    ll->addWidget(grdGrupoAcesso, 3);
    ll->addWidget(ui::rotulo(tabGrupoAcesso, QStringLiteral("Descrição do Grupo:"), QStringLiteral("lblDescricaoLista")));
    ll->addWidget(mmoDescricaoLista, 1);

    // Page "Detalhes": name and description, then the levels on two tabs.
    edtGrupo = ui::campoTexto(tabDetalhes, QStringLiteral("edtGrupo"), dtsGrupoAcesso, QStringLiteral("Grupo"));
    mmoDescricao = ui::campoMemo(tabDetalhes, QStringLiteral("mmoDescricao"), dtsGrupoAcesso, QStringLiteral("Descricao"));
    mmoDescricao->setFixedHeight(64);
    auto* lblGrupo = ui::rotulo(tabDetalhes, QStringLiteral("Nome do Grupo:"), QStringLiteral("lblGrupo"));
    lblGrupo->setBuddy(edtGrupo);
    auto* lblDescricao = ui::rotulo(tabDetalhes, QStringLiteral("Descrição do Grupo:"), QStringLiteral("lblDescricao"));
    lblDescricao->setBuddy(mmoDescricao);

    pgcNivel = new QTabWidget(tabDetalhes);
    pgcNivel->setObjectName(QStringLiteral("pgcNivel"));
    tabNivel04 = new QWidget;
    tabNivel04->setObjectName(QStringLiteral("tabNivel04"));
    tabNivel01 = new QWidget;
    tabNivel01->setObjectName(QStringLiteral("tabNivel01"));
    pgcNivel->addTab(tabNivel04, QStringLiteral("Nível de Acesso 0 a 4"));
    pgcNivel->addTab(tabNivel01, QStringLiteral("Nível de Acesso 0 a 1"));

    // The graded scale applies to the parent list of the first tab only. Child items are yes/no on
    // both tabs, which is why the lower list there carries the 0-1 legend.
    const QString legenda04 =
        QStringLiteral("0 - Sem Acesso    1 - Consulta    2 - Inclusão    3 - Alteração    4 - Exclusão");
    const QString legenda01 = QStringLiteral("0 - Sem Acesso    1 - Com Acesso");
    const ui::GridColumn colRecurso{QStringLiteral("Recurso"), QStringLiteral("Recurso"), 220, true};
    const ui::GridColumn colDescricao{QStringLiteral("Descricao"), QStringLiteral("Descrição"), 340, true};
    const ui::GridColumn colNivel{kNivelAcesso, QStringLiteral("Nível de Acesso"), 110, true};

    grdPai04 = gradeNivel(tabNivel04, QStringLiteral("grdPai04"), dtsItemPai, {colRecurso, colDescricao, colNivel});
    grdFilho04 = gradeNivel(tabNivel04, QStringLiteral("grdFilho04"), dtsItemFilho, {colDescricao, colNivel});
    lblFilho04 = ui::rotulo(tabNivel04, kTituloFilho, QStringLiteral("lblFilho04"));
    auto* l04 = new QVBoxLayout(tabNivel04);
    l04->addWidget(ui::rotulo(tabNivel04, legenda04, QStringLiteral("lblLegendaPai04")));
    l04->addWidget(ui::rotulo(tabNivel04, QStringLiteral("Níveis de Acesso Pai:"), QStringLiteral("lblPai04")));
    l04->addWidget(grdPai04, 3);
    l04->addWidget(ui::rotulo(tabNivel04, legenda01, QStringLiteral("lblLegendaFilho04")));
    l04->addWidget(lblFilho04);
    l04->addWidget(grdFilho04, 2);

    grpPaiFilho = ui::grupo(tabNivel01, QStringLiteral("Níveis de Acesso Pai e Filho:"), QStringLiteral("grpPaiFilho"));
    grdPai01 = gradeNivel(grpPaiFilho, QStringLiteral("grdPai01"), dtsItemPai, {colRecurso, colDescricao, colNivel});
    grdFilho01 = gradeNivel(grpPaiFilho, QStringLiteral("grdFilho01"), dtsItemFilho, {colDescricao, colNivel});
    lblFilho01 = ui::rotulo(grpPaiFilho, QStringLiteral("  Filho:"), QStringLiteral("lblFilho01"));
    auto* lg = new QVBoxLayout(grpPaiFilho);
    lg->addWidget(ui::rotulo(grpPaiFilho, QStringLiteral("  Pai:"), QStringLiteral("lblPai01")));
    lg->addWidget(grdPai01, 3);
    lg->addWidget(lblFilho01);
    lg->addWidget(grdFilho01, 2);
    auto* l01 = new QVBoxLayout(tabNivel01);
    l01->addWidget(ui::rotulo(tabNivel01, legenda01, QStringLiteral("lblLegenda01")));
    l01->addWidget(grpPaiFilho, 1);

    auto* ld = new QVBoxLayout(tabDetalhes);
    ld->addWidget(lblGrupo);
    ld->addWidget(edtGrupo);
    ld->addWidget(lblDescricao);
    ld->addWidget(mmoDescricao);
    ld->addWidget(pgcNivel, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(barra);
    root->addWidget(pgcGrupoAcesso, 1);

    // ---- filters ----------------------------------------------------------------------------
    cdsItemPai->setFilterPredicate([this](ClientDataSet& ds) { return itemPaiVisivel(ds); });
    cdsItemPai->setFiltered(true);
    // The predicates depend on things the datasets do not watch: the tab shown and, here, the
    // current upper row. When one of those changes, aplicaFiltroPai or itemPaiAfterScroll must set
    // the predicate again.
    cdsItemFilho->setFilterPredicate([this](ClientDataSet& ds) { return itemFilhoVisivel(ds); });
    cdsItemFilho->setFiltered(true);

    // ---- events -----------------------------------------------------------------------------
    // The record rules are the module's; a refused post puts the focus on its editor.
    dm_->aoRecusar = [this](ClientDataSet& ds, const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        if (&ds == cdsGrupoAcesso) {
            // The name editor sits on the details page and cannot take the focus while that page
            // is hidden, so the page is shown first.
            mostraPagina(pgcGrupoAcesso, tabDetalhes);
            edtGrupo->setFocus();
            return;
        }
        // A level: its list's level column, on the tab shown.
        const bool aba01 = pgcNivel->currentWidget() == tabNivel01;
        // Both tabs edit the same two datasets, so the dataset alone does not tell which grid the
        // user is looking at; the current tab decides.
        ui::DBGrid* grade = &ds == cdsItemPai ? (aba01 ? grdPai01 : grdPai04) : (aba01 ? grdFilho01 : grdFilho04);
        grade->setFocus();
    };
    cdsGrupoAcesso->afterPost.liga(this, [this](ClientDataSet&) { grupoAfterPost(); });
    cdsGrupoAcesso->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    cdsItemPai->afterPost.liga(this, [this](ClientDataSet& d) { nivelAfterPost(d, true); });
    // The lower list follows the upper one through this event: each move to another parent row
    // filters the children again.
    cdsItemPai->afterScroll.liga(this, [this](ClientDataSet&) { itemPaiAfterScroll(); });
    cdsItemFilho->afterPost.liga(this, [this](ClientDataSet& d) { nivelAfterPost(d, false); });

    ui::aoAcionar(actNovo, [this] { runAction(&TfrmGrupoAcesso::actNovoExecute); });
    ui::aoAcionar(actSalvar, [this] { runAction(&TfrmGrupoAcesso::actSalvarExecute); });
    ui::aoAcionar(actCancelar, [this] { runAction(&TfrmGrupoAcesso::actCancelarExecute); });
    ui::aoAcionar(actExcluir, [this] { runAction(&TfrmGrupoAcesso::actExcluirExecute); });
    // Closing does not go through runAction: close() leads to closeEvent, where FormCloseQuery
    // does its own saving and error handling.
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoDuploCliqueRegistro(grdGrupoAcesso, access::Tag::Nenhuma,
                              [this] { runAction(&TfrmGrupoAcesso::grdGrupoAcessoDblClick); });
    // Reacts to tab changes made by the user. Those made by mostraPagina are skipped, because the
    // code that calls it does the saving and loading itself.
    ui::aoMudarAba(pgcGrupoAcesso, [this] {
        if (!mudandoPagina_) runAction(&TfrmGrupoAcesso::pgcGrupoAcessoChange);
    });
    ui::aoMudarAba(pgcNivel, [this] {
        if (!mudandoPagina_) runAction(&TfrmGrupoAcesso::pgcNivelChange);
    });
    connect(dtsGrupoAcesso, &DataSource::dataReset, this, &TfrmGrupoAcesso::updateActions);
    connect(dtsGrupoAcesso, &DataSource::scrolled, this, &TfrmGrupoAcesso::updateActions);
    for (DataSource* s : {dtsGrupoAcesso, dtsItemPai, dtsItemFilho})
        connect(s, &DataSource::stateChanged, this, &TfrmGrupoAcesso::updateActions);
    // Entering a level list saves the group being edited.
    for (ui::DBGrid* g : {grdPai04, grdFilho04, grdPai01, grdFilho01}) g->installEventFilter(this);

    // The lower lists stay disabled until itemPaiAfterScroll finds children for the current upper
    // row.
    grdFilho04->setEnabled(false);
    grdFilho01->setEnabled(false);
    updateActions();
}

TfrmGrupoAcesso::~TfrmGrupoAcesso() {
    // No dataset event may reach a half-destroyed window.
    for (ClientDataSet* ds : {cdsGrupoAcesso, cdsItemPai, cdsItemFilho}) {
        ds->clearEventHandlers();
        // The filter predicates capture this window just as the event handlers do, so they have to
        // be dropped too.
        ds->setFilterPredicate(nullptr);
    }
    for (DataSource* s : {dtsGrupoAcesso, dtsItemPai, dtsItemFilho}) disconnect(s, nullptr, this, nullptr);
}

// ---- showing and closing ---------------------------------------------------------------------

void TfrmGrupoAcesso::aplicaDireitos() {
    // If applying the rights changes the current tab, the change must not save or load anything,
    // as it was not the user's choice.
    QScopedValueRollback<bool> guard(mudandoPagina_, true);
    ui::TfrmBase::aplicaDireitos();
}

void TfrmGrupoAcesso::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    FormShow();
}

void TfrmGrupoAcesso::FormShow() {
    // A window receives a show event each time it is shown again. Without this flag the groups
    // would be reopened and the user sent back to the first page.
    if (mostrado_) return;
    // Set before the work starts, so an opening that fails is not tried again by a later show
    // event.
    mostrado_ = true;
    ui::executa([this] {
        dm_->abreGrupos();
        mostraPagina(pgcGrupoAcesso, tabGrupoAcesso);
        mostraPagina(pgcNivel, tabNivel04);
    }, ui::Ampulheta::Sim);
    updateActions();
}

// Decides whether the window may close, and closes the central connection when it may. A group
// being edited is posted or cancelled as the user answers, then level edits are written, then
// whatever is still pending in the three datasets is applied again. An error or a remaining change
// gives false.
bool TfrmGrupoAcesso::FormCloseQuery() {
    const bool gravado = ui::executa([this] {
        if (cdsGrupoAcesso->active() && cdsGrupoAcesso->isEditing()) {
            if (ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Deseja salvar as alterações?"),
                                   ui::Icon::Question, false))
                cdsGrupoAcesso->post();
            else
                cdsGrupoAcesso->cancel();
        }
        gravaNiveisPendentes();
        // Changes whose apply failed are tried once more; the window stays
        // open while any of them is still pending.
        bool pendente = false;
        for (ClientDataSet* ds : {cdsGrupoAcesso, cdsItemPai, cdsItemFilho}) {
            if (!ds->active() || ds->changeCount() == 0) continue;
            WaitCursor wait;
            // Posts made by the update-error dialog during this apply must not start an apply of
            // their own through the afterPost handlers.
            QScopedValueRollback<bool> applying(aplicando_, true);
            const int falhas = ds->applyUpdates(-1);
            // A single failure is enough to keep the window open, but the loop goes on with the
            // other datasets. If the groups report 1 failure and both level lists apply in full,
            // pendente stays true and the result is false.
            pendente = pendente || falhas > 0 || ds->changeCount() > 0;
        }
        return !pendente;
    });
    if (!gravado) return false;
    closeCentralConnection();
    return true;
}

void TfrmGrupoAcesso::closeEvent(QCloseEvent* event) {
    if (!fechamentoAceito_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject(), which comes back through done(). With the flag set,
    // done() does not ask and save a second time; the flag is cleared again on return.
    QScopedValueRollback<bool> accepted(fechamentoAceito_, true);
    QDialog::closeEvent(event);
}

void TfrmGrupoAcesso::done(int result) {
    // Escape and reject() close the window too: the same rules apply.
    if (!fechamentoAceito_ && !FormCloseQuery()) return;
    QScopedValueRollback<bool> accepted(fechamentoAceito_, true);
    QDialog::done(result);
}

void TfrmGrupoAcesso::closeCentralConnection() {
    // Refused (and harmless) while a transaction or a temporary table is in use.
    talvane::fechaConexao(sessao_);
}

bool TfrmGrupoAcesso::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && cdsGrupoAcesso->active() && cdsGrupoAcesso->isEditing()) {
        for (ui::DBGrid* g : {grdPai04, grdFilho04, grdPai01, grdFilho01})
            if (watched == g) {
                // The group must be saved before its levels are edited, since they are loaded by
                // its key. If the post is refused, aoRecusar takes the focus back to the name
                // editor. The focus event itself is still passed on.
                runAction(&TfrmGrupoAcesso::actSalvarExecute);
                break;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- groups ----------------------------------------------------------------------------------

int TfrmGrupoAcesso::grupoAtual() const {
    // Zero stands for "no saved group": the dataset is closed, has no rows, or is on a new row not
    // yet posted. Callers test for it before loading, completing or deleting anything.
    if (!cdsGrupoAcesso->active() || cdsGrupoAcesso->isEmpty() || cdsGrupoAcesso->state() == DataSetState::Insert)
        return 0;
    return cdsGrupoAcesso->fieldByName(kGrupoAcessoID).asInteger();
}

// Finishes the saving of a group: applies it, reads the groups again, returns to the same one and
// loads its levels. A group whose upper list comes back empty, such as a new one, gets its items
// created and is loaded a second time.
void TfrmGrupoAcesso::grupoAfterPost() {
    // A record corrected in the update-error dialog is posted while an apply
    // runs; that apply takes the correction.
    if (aplicando_) return;
    ui::executa([this] {
        {
            QScopedValueRollback<bool> applying(aplicando_, true);
            // A failed apply leaves the record pending with the user's values.
            cdsGrupoAcesso->applyUpdatesOrAbort(-1);
        }
        // With a change still pending the row stays as the user left it; the refresh below is
        // reached only when the change log is empty.
        if (cdsGrupoAcesso->changeCount() > 0) return;
        // The key is what identifies the group: names may repeat. A new
        // group holds the key its insert generated.
        const QVariant id = cdsGrupoAcesso->fieldByName(kGrupoAcessoID).value();
        // The key was read before this call because the refresh may leave the cursor on another
        // row; locate then brings it back.
        cdsGrupoAcesso->refresh();
        if (!id.isNull()) cdsGrupoAcesso->locate(kGrupoAcessoID, id);
        processaMensagens();
        AtivaPaginaDetalhe();
        // Empty is judged after the filter, so it means no item for the tab shown and this
        // TipoSys.
        if (cdsItemPai->active() && cdsItemPai->isEmpty()) {
            PreencheGrupoAcessoItems();
            AtivaPaginaDetalhe();
        }
    }, ui::Ampulheta::Sim);
    updateActions();
}

void TfrmGrupoAcesso::PreencheGrupoAcessoItems() {
    processaMensagens();
    const int grupo = grupoAtual();
    // Completing the group's items writes them: a user who may only consult
    // sees the rows the group has.
    if (grupo <= 0 || !access::podeEscrever(this)) return;
    WaitCursor wait;
    // Works from the session and the group's key, without the window's datasets. The lists show
    // the new rows only after AtivaPaginaDetalhe opens them again, so callers run it next.
    shell::completaItensGrupo(sessao_, grupo);
}

// Loads the levels of the current group, or closes both lists when there is none. Edits still open
// belong to the rows now loaded, so they are written before the lists are reopened.
void TfrmGrupoAcesso::AtivaPaginaDetalhe() {
    gravaNiveisPendentes();
    const int grupo = grupoAtual();
    if (grupo <= 0) {
        fechaListasNivel();
        return;
    }
    WaitCursor wait;
    dm_->abreNiveis(grupo);
    aplicaFiltroPai();
}

void TfrmGrupoAcesso::fechaListasNivel() {
    dm_->fechaNiveis();
    grdFilho04->setEnabled(false);
    grdFilho01->setEnabled(false);
    lblFilho04->setText(kTituloFilho);
    lblFilho01->setText(QStringLiteral("  Filho:"));
}

void TfrmGrupoAcesso::gravaNiveisPendentes() { dm_->gravaNiveisPendentes(); }

// ---- levels ------------------------------------------------------------------------------------

// Upper list: the tab's kind of item (graded or yes/no), of the window's module.
bool TfrmGrupoAcesso::itemPaiVisivel(ClientDataSet& ds) const {
    // Splits one dataset between the two tabs. With TipoSys "T" and the 0-4 tab shown, a "T" row
    // with CampoLogico false is visible; the same row with CampoLogico true appears on the 0-1 tab
    // instead.
    const bool logico = pgcNivel->currentWidget() == tabNivel01;
    return ds.fieldByName(QStringLiteral("CampoLogico")).asBoolean() == logico &&
           ds.fieldByName(QStringLiteral("TipoSys")).asString() == TipoSys;
}

// Lower lists: the child items of the current upper row's window. A row
// without a window of its own has no children.
bool TfrmGrupoAcesso::itemFilhoVisivel(ClientDataSet& ds) const {
    if (!cdsItemPai->active() || cdsItemPai->isEmpty()) return false;
    const QString pai = cdsItemPai->fieldByName(QStringLiteral("FormularioPai")).asString().trimmed();
    // Blanks around either name are ignored. Without the test for an empty parent name, a row with
    // a blank FormularioPai would match every item whose NomeFormPai is blank.
    return !pai.isEmpty() && ds.fieldByName(QStringLiteral("NomeFormPai")).asString().trimmed() == pai;
}

void TfrmGrupoAcesso::aplicaFiltroPai() {
    if (!cdsItemPai->active()) return;
    // Setting the predicate again re-evaluates it for the tab now shown.
    cdsItemPai->setFilterPredicate([this](ClientDataSet& ds) { return itemPaiVisivel(ds); });
    cdsItemPai->setFiltered(true);
}

void TfrmGrupoAcesso::itemPaiAfterScroll() {
    // The upper list can scroll while the lower one is closed; there is nothing to filter then.
    if (!cdsItemFilho->active()) return;
    // Leaving the parent row leaves its child rows too (a refusal of the range
    // check cancelled the edit and was told).
    shell::encerraEdicao(*cdsItemFilho);
    // Re-evaluates the lower lists' filter for the current upper row.
    cdsItemFilho->setFilterPredicate([this](ClientDataSet& ds) { return itemFilhoVisivel(ds); });
    cdsItemFilho->setFiltered(true);

    // Counted after the filter was set again, so this tells whether the current upper row has
    // children.
    const bool temFilhos = !cdsItemFilho->isEmpty();
    const bool aba01 = pgcNivel->currentWidget() == tabNivel01;
    grdFilho04->setEnabled(temFilhos && !aba01);
    grdFilho01->setEnabled(temFilhos && aba01);
    if (temFilhos) {
        // Only the grid on the visible tab is fitted; pgcNivelChange sets the upper filter again
        // when the other tab is chosen.
        ui::DBGrid* grade = aba01 ? grdFilho01 : grdFilho04;
        AjustaColunasGrid(grade);
        // Fitted to the contents, but never narrower than the column's title.
        for (int c = 0; c < grade->dataModel()->columnCount(); ++c)
            grade->setColumnWidth(c, qMax(grade->columnWidth(c), grade->horizontalHeader()->sectionSizeHint(c)));
    }

    const QString descricao = cdsItemPai->active() && !cdsItemPai->isEmpty()
                                  ? cdsItemPai->fieldByName(QStringLiteral("Descricao")).asString()
                                  : QString();
    lblFilho04->setText(kTituloFilhoDe + descricao);
    lblFilho01->setText(kTituloFilhoDe + descricao);
}

// Applies a level as soon as its row is posted, so each changed level is written without a
// separate save. listaPai tells the upper list from the lower one.
void TfrmGrupoAcesso::nivelAfterPost(ClientDataSet& ds, bool listaPai) {
    if (aplicando_) return;
    ui::executa([this, &ds, listaPai] {
        {
            QScopedValueRollback<bool> applying(aplicando_, true);
            ds.applyUpdatesOrAbort(-1);
        }
        // The groups are refreshed only after an upper-list change that was fully applied, and
        // only when no group is being edited or pending, so that the refresh cannot touch unsaved
        // work.
        if (listaPai && ds.changeCount() == 0 && cdsGrupoAcesso->active() && !cdsGrupoAcesso->isEditing() &&
            cdsGrupoAcesso->changeCount() == 0)
            cdsGrupoAcesso->refresh();
    }, ui::Ampulheta::Sim);
}

// ---- commands ------------------------------------------------------------------------------------

void TfrmGrupoAcesso::runAction(void (TfrmGrupoAcesso::*work)()) {
    // Runs the command under the common error handling. An error or Abort ends the command here,
    // and the buttons are updated afterwards in either case.
    ui::executa([this, work] { (this->*work)(); });
    updateActions();
}

void TfrmGrupoAcesso::actNovoExecute() {
    // Open level edits belong to the group being left, so they are written before the cursor moves
    // to the new row.
    gravaNiveisPendentes();
    cdsGrupoAcesso->append();
    // The new group has no saved key yet, so there are no levels to show until grupoAfterPost
    // loads them.
    fechaListasNivel();
    mostraPagina(pgcGrupoAcesso, tabDetalhes);
    edtGrupo->setFocus();
}

void TfrmGrupoAcesso::actSalvarExecute() {
    gravaNiveisPendentes();
    // Posting is the whole save: grupoAfterPost applies the row and reloads the levels.
    if (cdsGrupoAcesso->active() && cdsGrupoAcesso->isEditing()) cdsGrupoAcesso->post();
}

void TfrmGrupoAcesso::actCancelarExecute() {
    // An edited group takes precedence; level edits are cancelled only when no group is being
    // edited. Levels already posted were applied by nivelAfterPost and are not undone here.
    if (cdsGrupoAcesso->active() && cdsGrupoAcesso->isEditing()) {
        cdsGrupoAcesso->cancel();
        mostraPagina(pgcGrupoAcesso, tabGrupoAcesso);
        return;
    }
    for (ClientDataSet* ds : {cdsItemPai, cdsItemFilho})
        if (ds->active() && ds->isEditing()) ds->cancel();
}

void TfrmGrupoAcesso::actExcluirExecute() {
    // An empty list still goes on when a row is being edited: that is a first group not yet
    // posted.
    if (!cdsGrupoAcesso->active() || (cdsGrupoAcesso->isEmpty() && !cdsGrupoAcesso->isEditing())) return;
    if (!ui::confirmaExclusao(QStringLiteral("o Grupo Acesso selecionado"))) return;
    // Settles a group edit in progress before the key is read, because grupoAtual gives 0 for a
    // row still being inserted.
    cdsGrupoAcesso->checkBrowseMode();
    const int grupo = grupoAtual();
    if (grupo <= 0) return;
    WaitCursor wait;
    // No level edit may stay open for a group that is about to disappear.
    gravaNiveisPendentes();
    // The group's levels go with it (the reference cascades).
    if (!shell::excluiGrupoAcesso(sessao_, grupo)) {
        ui::atencao(QStringLiteral("Impossível Excluir Grupo de Acesso.\n\n"
                                   "O mesmo ja está vinculado com um ou mais Colaboradores."));
        return;
    }
    // The lists still show rows of the deleted group, so they are closed before the groups are
    // read again.
    fechaListasNivel();
    cdsGrupoAcesso->refresh();
    mostraPagina(pgcGrupoAcesso, tabGrupoAcesso);
}

void TfrmGrupoAcesso::grdGrupoAcessoDblClick() {
    if (grupoAtual() <= 0) return;
    // mostraPagina does not trigger pgcGrupoAcessoChange, so the items are completed and loaded
    // explicitly below.
    mostraPagina(pgcGrupoAcesso, tabDetalhes);
    mostraPagina(pgcNivel, tabNivel04);
    PreencheGrupoAcessoItems();
    AtivaPaginaDetalhe();
}

void TfrmGrupoAcesso::pgcGrupoAcessoChange() {
    WaitCursor wait;
    const bool gravado = ui::executa([this] {
        if (cdsGrupoAcesso->active()) {
            // Changing page drops a new group that was not saved, but posts an edited one.
            if (cdsGrupoAcesso->state() == DataSetState::Insert) cdsGrupoAcesso->cancel();
            else if (cdsGrupoAcesso->state() == DataSetState::Edit) cdsGrupoAcesso->post();
        }
        gravaNiveisPendentes();
    });
    if (!gravado) {
        // The group could not be saved: back to its details.
        mostraPagina(pgcGrupoAcesso, tabDetalhes);
        // Leaves the command before any levels are loaded; the failure was already dealt with by
        // the inner ui::executa.
        throw Abort();
    }
    if (pgcGrupoAcesso->currentWidget() != tabDetalhes) return;
    mostraPagina(pgcNivel, tabNivel04);
    PreencheGrupoAcessoItems();
    AtivaPaginaDetalhe();
}

void TfrmGrupoAcesso::pgcNivelChange() {
    // Must come before the filter changes: the row being edited belongs to the previous tab and is
    // hidden by the new filter.
    gravaNiveisPendentes();
    aplicaFiltroPai();
}

void TfrmGrupoAcesso::mostraPagina(QTabWidget* pages, QWidget* page) {
    // The previous value is restored on return, so a call made while the guard is already set does
    // not release it early.
    QScopedValueRollback<bool> guard(mudandoPagina_, true);
    pages->setCurrentWidget(page);
}

void TfrmGrupoAcesso::updateActions() {
    // An action that access control took away (hidden) stays disabled.
    auto set = [](QAction* a, bool on) {
        // Hidden actions are skipped, so a later state change cannot enable them again.
        if (a->isVisible()) a->setEnabled(on);
    };
    const bool ativo = cdsGrupoAcesso->active();
    const bool editando = ativo && cdsGrupoAcesso->isEditing();
    // Novo and Excluir need a writable dataset. Excluir also needs a row, or a first group still
    // being inserted.
    const bool gravavel = ativo && !cdsGrupoAcesso->readOnly();
    // A level being edited is saved or cancelled by the same commands.
    const bool nivelEditando = (cdsItemPai->active() && cdsItemPai->isEditing()) ||
                               (cdsItemFilho->active() && cdsItemFilho->isEditing());
    set(actNovo, gravavel);
    set(actSalvar, editando || nivelEditando);
    set(actCancelar, editando || nivelEditando);
    set(actExcluir, gravavel && (!cdsGrupoAcesso->isEmpty() || editando));
}

// ---- the main window's command ---------------------------------------------------------------------

void actGrupoAcessoExecute(Sessao& sessao, TfrmPrincipal* principal) {
    std::unique_ptr<TfrmGrupoAcesso> frm(new TfrmGrupoAcesso(sessao, principal));
    // Must be set before the window is shown, because itemPaiVisivel compares each item with it
    // when the lists are loaded.
    frm->TipoSys = QStringLiteral("T");
    ui::execModal(frm.get());
    // Destroys the window and its datasets before the main window works out access again.
    frm.reset();
    // The levels just edited may belong to the signed-in user's own group. Without a main window
    // there is nothing to update.
    if (principal) principal->ComputaAcessoUsuario();
}

} // namespace talvane
