#include "ufrmPadraoGrade.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::makeAction;
using talvane::ui::showError;
using talvane::ui::WaitCursor;

TfrmPadraoGrade::TfrmPadraoGrade(Sessao& sessao, QWidget* parent) : ui::TfrmBase(sessao, parent) {
    setObjectName(QStringLiteral("frmPadraoGrade"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Padrão Grade"));
    setFixedSize(617, 403);

    cdsPadrao = new ClientDataSet(this, QStringLiteral("cdsPadrao"));
    cdsPadrao->setConnection(sessao_.conexao);
    dsPadrao = new DataSource(cdsPadrao, this);
    dsPadrao->setObjectName(QStringLiteral("dsPadrao"));

    dbgPadrao = new ui::DBGrid(this);
    dbgPadrao->setObjectName(QStringLiteral("dbgPadrao"));
    dbgPadrao->setDataSource(dsPadrao);
    dbgPadrao->setRowSelect(false);   // cells are edited in place
    // The Delete key runs the window's delete command, which asks once.
    dbgPadrao->setDeleteKeyEnabled(false);
    dbgPadrao->setConfirmDelete(false);
    dbgPadrao->installEventFilter(this);

    dsNovo = makeAction(this, QStringLiteral("dsNovo"), QStringLiteral("&Novo"), QString(), 1);
    dsSalvar = makeAction(this, QStringLiteral("dsSalvar"), QStringLiteral("Salvar"), QString(), 2);
    dsExcluir = makeAction(this, QStringLiteral("dsExcluir"), QStringLiteral("Excluir"), QString(), 4);
    actFechar = makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                           QStringLiteral("Fechar Formulário"), 0);
    auto* toolBox = new QWidget(this);
    toolBox->setObjectName(QStringLiteral("pnlFerramentas"));
    auto* tl = new QHBoxLayout(toolBox);
    tl->setContentsMargins(2, 2, 2, 2);
    spdNovo = ui::actionButton(dsNovo, QStringLiteral("spdNovo"), toolBox);
    spdSalvar = ui::actionButton(dsSalvar, QStringLiteral("spdSalvar"), toolBox);
    spdExcluir = ui::actionButton(dsExcluir, QStringLiteral("spdExcluir"), toolBox);
    spdFechar = ui::actionButton(actFechar, QStringLiteral("spdFechar"), toolBox);
    tl->addWidget(spdNovo);
    tl->addWidget(spdSalvar);
    tl->addWidget(spdExcluir);
    tl->addStretch(1);
    tl->addWidget(spdFechar);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(toolBox);
    root->addWidget(dbgPadrao, 1);

    cdsPadrao->afterInsert = [this](ClientDataSet&) { cdsPadraoAfterInsert(); };
    cdsPadrao->afterEdit = [this](ClientDataSet&) { cdsPadraoAfterEdit(); };
    cdsPadrao->afterCancel = [this](ClientDataSet&) { cdsPadraoAfterCancel(); };
    cdsPadrao->afterPost = [this](ClientDataSet&) { cdsPadraoAfterPost(); };
    cdsPadrao->beforeDelete = [this](ClientDataSet&) { cdsPadraoBeforeDelete(); };
    cdsPadrao->afterDelete = [this](ClientDataSet&) { cdsPadraoAfterDelete(); };
    cdsPadrao->onReconcileError = [this](ClientDataSet&, const UpdateError& e) { return cdsPadraoReconcileError(e); };

    connect(dsNovo, &QAction::triggered, this, [this] { runAction([this] { cdsPadrao->insert(); }); });
    connect(dsSalvar, &QAction::triggered, this, [this] { runAction([this] { cdsPadrao->post(); }); });
    connect(dsExcluir, &QAction::triggered, this, [this] { runAction([this] { cdsPadrao->remove(); }); });
    connect(actFechar, &QAction::triggered, this, &QWidget::close);
    connect(dsPadrao, &DataSource::stateChanged, this, &TfrmPadraoGrade::updateActions);
    connect(dsPadrao, &DataSource::dataReset, this, &TfrmPadraoGrade::updateActions);
    connect(dsPadrao, &DataSource::dataSetChanged, this, &TfrmPadraoGrade::updateActions);
    updateActions();
}

TfrmPadraoGrade::~TfrmPadraoGrade() {
    cdsPadrao->clearEventHandlers();
    disconnect(dsPadrao, nullptr, this, nullptr);
}

void TfrmPadraoGrade::inicializa() {
    WaitCursor wait;
    try {
        cdsPadrao->close();
        cdsPadrao->open();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

void TfrmPadraoGrade::setRecordButtons(bool enabled) {
    botoesHabilitados_ = enabled;
    updateActions();
}

void TfrmPadraoGrade::aplicaDireitos() {
    ui::TfrmBase::aplicaDireitos();
    updateActions();
}

void TfrmPadraoGrade::updateActions() {
    const bool writable = cdsPadrao->active() && !cdsPadrao->readOnly();
    // A command that access control withheld (hidden) stays disabled.
    auto habilita = [](QAction* a, bool on) { a->setEnabled(on && a->isVisible()); };
    habilita(dsNovo, writable && botoesHabilitados_);
    // Delete removes a saved row: not while one is being edited or inserted.
    habilita(dsExcluir, writable && botoesHabilitados_ && cdsPadrao->state() == DataSetState::Browse &&
                            !cdsPadrao->isEmpty());
    habilita(dsSalvar, cdsPadrao->isEditing());
}

// ---- record cycle --------------------------------------------------------------------------

void TfrmPadraoGrade::cdsPadraoAfterInsert() { setRecordButtons(false); }

void TfrmPadraoGrade::cdsPadraoAfterEdit() { setRecordButtons(false); }

void TfrmPadraoGrade::cdsPadraoAfterCancel() { setRecordButtons(true); }

void TfrmPadraoGrade::cdsPadraoAfterPost() {
    // A record corrected in the update-error dialog is posted while an apply
    // runs; that apply takes the correction.
    if (aplicando_) return;
    WaitCursor wait;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        {
            QScopedValueRollback<bool> applying(aplicando_, true);
            cdsPadrao->applyUpdates(-1);
        }
        // A record whose apply failed stays pending: the buttons stay as they are.
        if (cdsPadrao->changeCount() > 0) return;
        cdsPadrao->refresh();
        setRecordButtons(true);
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

void TfrmPadraoGrade::cdsPadraoBeforeDelete() {
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir este registro?"))) throw Abort();
}

void TfrmPadraoGrade::cdsPadraoAfterDelete() {
    WaitCursor wait;
    try {
        QScopedValueRollback<bool> applying(aplicando_, true);
        cdsPadrao->applyUpdates(0);
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

ReconcileAction TfrmPadraoGrade::cdsPadraoReconcileError(const UpdateError& error) {
    return ui::UpdateErrorDialog::reconcile(*cdsPadrao, error, this);
}

bool TfrmPadraoGrade::FormCloseQuery() {
    // A pending edit is posted (and applied); changes still pending, such as
    // a deletion or a record whose apply failed, are applied now. The window
    // stays open, with its changes, while any of them could not be applied.
    try {
        if (cdsPadrao->isEditing()) cdsPadrao->post();
        if (cdsPadrao->active() && cdsPadrao->changeCount() > 0) {
            WaitCursor wait;
            QScopedValueRollback<bool> applying(aplicando_, true);
            cdsPadrao->applyUpdates(-1);
        }
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        showError(errorText(e));
        return false;
    }
    return !cdsPadrao->active() || cdsPadrao->changeCount() == 0;
}

void TfrmPadraoGrade::FormClose() { cdsPadrao->close(); }

void TfrmPadraoGrade::closeEvent(QCloseEvent* event) {
    if (!fechamentoAceito_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    {
        QScopedValueRollback<bool> accepted(fechamentoAceito_, true);
        QDialog::closeEvent(event);
    }
    if (event->isAccepted()) FormClose();
}

void TfrmPadraoGrade::done(int result) {
    // Escape, accept() and reject() close the window too: the same rules apply.
    if (!fechamentoAceito_ && !FormCloseQuery()) return;
    {
        QScopedValueRollback<bool> accepted(fechamentoAceito_, true);
        QDialog::done(result);
    }
    FormClose();
}

void TfrmPadraoGrade::runAction(const std::function<void()>& work) {
    try {
        work();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
    updateActions();
}

} // namespace talvane

namespace talvane {

bool TfrmPadraoGrade::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgPadrao && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // While a cell is edited the keys go to its editor, not to the grid.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
            if (dsExcluir->isVisible() && dsExcluir->isEnabled()) dsExcluir->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace talvane
