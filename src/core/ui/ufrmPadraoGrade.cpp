#include "core/ui/ufrmPadraoGrade.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/formkit.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::WaitCursor;
using talvane::ui::executa;

TfrmPadraoGrade::TfrmPadraoGrade(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent), cdsPadrao(new ClientDataSet(this, QStringLiteral("cdsPadrao"))), ciclo_(cdsPadrao, this) {
    setObjectName(QStringLiteral("frmPadraoGrade"));
    setWindowTitle(QStringLiteral("Padrão Grade"));
    setFixedSize(617, 403);

    cdsPadrao->setConnection(sessao_.conexao);
    dsPadrao = new DataSource(cdsPadrao, this);
    dsPadrao->setObjectName(QStringLiteral("dsPadrao"));

    dbgPadrao = new ui::DBGrid(this);
    dbgPadrao->setObjectName(QStringLiteral("dbgPadrao"));
    dbgPadrao->setDataSource(dsPadrao);
    dbgPadrao->setRowSelect(false);   // cells are edited in place

    QWidget* toolBox = ui::CicloRegistro::criaComandos(this, QStringLiteral("pnlFerramentas"), QString(),
                                                       {&dsNovo, &dsSalvar, nullptr, &dsExcluir, &actFechar},
                                                       {&spdNovo, &spdSalvar, nullptr, &spdExcluir, &spdFechar});
    // The Delete key runs the window's delete command, which asks once.
    ui::CicloRegistro::excluiPelaTecla(dbgPadrao, dsExcluir);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(toolBox);
    root->addWidget(dbgPadrao, 1);

    cdsPadrao->afterInsert.liga(this, [this](ClientDataSet&) { cdsPadraoAfterInsert(); });
    cdsPadrao->afterEdit.liga(this, [this](ClientDataSet&) { cdsPadraoAfterEdit(); });
    cdsPadrao->afterCancel.liga(this, [this](ClientDataSet&) { cdsPadraoAfterCancel(); });
    cdsPadrao->afterPost.liga(this, [this](ClientDataSet&) { cdsPadraoAfterPost(); });
    cdsPadrao->beforeDelete.liga(this, [this](ClientDataSet&) { cdsPadraoBeforeDelete(); });
    cdsPadrao->afterDelete.liga(this, [this](ClientDataSet&) { cdsPadraoAfterDelete(); });
    cdsPadrao->onReconcileError.liga(this,
                                     [this](ClientDataSet&, const UpdateError& e) { return cdsPadraoReconcileError(e); });

    ui::aoAcionar(dsNovo, [this] { comando([this] { cdsPadrao->insert(); }); });
    ui::aoAcionar(dsSalvar, [this] { comando([this] { cdsPadrao->post(); }); });
    ui::aoAcionar(dsExcluir, [this] { comando([this] { cdsPadrao->remove(); }); });
    ui::aoAcionar(actFechar, [this] { close(); });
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
    executa(
        [this] {
            cdsPadrao->close();
            cdsPadrao->open();
        },
        ui::Ampulheta::Sim);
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
    if (ciclo_.aplicando()) return;
    bool foraDaLista = false; // the row saved is not among the rows read again
    {
        WaitCursor wait;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        executa([this, &foraDaLista] {
            ciclo_.aplica();
            // A record whose apply failed stays pending: the buttons stay as they are.
            if (cdsPadrao->changeCount() > 0) return;
            const QVariantList salvo = ciclo_.chaveAtual();
            cdsPadrao->refresh();
            setRecordButtons(true);
            foraDaLista = !salvo.isEmpty() && ciclo_.chaveAtual() != salvo;
        });
    }
    // The row that took its place is not passed off as the one saved.
    if (foraDaLista)
        ui::showInfo(QStringLiteral("O registro foi salvo, mas não faz parte da lista exibida. Ele deixou de ser mostrado."),
                     QStringLiteral("Atenção"));
}

void TfrmPadraoGrade::cdsPadraoBeforeDelete() { ciclo_.confirmaExclusao(); }

void TfrmPadraoGrade::cdsPadraoAfterDelete() { executa([this] { ciclo_.aplica(0); }, ui::Ampulheta::Sim); }

ReconcileAction TfrmPadraoGrade::cdsPadraoReconcileError(const UpdateError& error) { return ciclo_.reconcilia(error); }

bool TfrmPadraoGrade::FormCloseQuery() {
    if (!ui::confirmaEdicao(this)) return false;
    // A pending edit is posted (and applied); changes still pending, such as
    // a deletion or a record whose apply failed, are applied now. While any
    // of them could not be saved the user chooses between discarding them and
    // staying in the window with them.
    if (ciclo_.postaEdicao() && (!ciclo_.pendente() || ciclo_.aplicaPendentes())) return true;
    return ui::CicloRegistro::descartaAoFechar([this] { ui::CicloRegistro::descartaTudo(cdsPadrao); });
}

void TfrmPadraoGrade::FormClose() { cdsPadrao->close(); }

void TfrmPadraoGrade::closeEvent(QCloseEvent* event) {
    if (!ciclo_.fechamento([this] { return FormCloseQuery(); }, [&] { QDialog::closeEvent(event); })) {
        event->ignore();
        return;
    }
    if (event->isAccepted()) FormClose();
}

void TfrmPadraoGrade::done(int result) {
    // Escape, accept() and reject() close the window too: the same rules apply.
    if (ciclo_.fechamento([this] { return FormCloseQuery(); }, [&] { QDialog::done(result); })) FormClose();
}

void TfrmPadraoGrade::comando(const std::function<void()>& work) {
    // The cell or field being typed first: a text that is not a value stops the command.
    if (!ui::confirmaEdicao(this)) return;
    executa(work);
    updateActions();
}

} // namespace talvane
