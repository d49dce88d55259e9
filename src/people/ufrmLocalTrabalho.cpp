/*
 * Edits the work locations of the current company in a grid, with a note field for the selected
 * row. Posting and deleting change only the dataset in memory and set PrecisaDarApplyUpdate; the
 * database is written in one go by PodeFechar when the window closes. Both ways of closing,
 * closeEvent and done, pass through PodeFechar, and fechando_ keeps it from running twice. The
 * label above the note follows the current row through the dataset's events.
 */
#include "ufrmLocalTrabalho.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "janelasEmpresa.h"
#include "core/access/controle.h"
#include "session/udm.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/utils/Utils.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane::people {

// Counts rows, not people: two rows for the same employee give 2. The id is passed as a bound
// parameter.
int usosLocalTrabalho(data::SqlConnection& c, int localTrabalhoID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorLocalTrabalho WHERE LocalTrabalhoID = :L"),
                    {{QStringLiteral("L"), localTrabalhoID}})
        .toInt();
}

} // namespace talvane::people

namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;

// Only builds the window and wires the events; the dataset is opened at the first show.
TfrmLocalTrabalho::TfrmLocalTrabalho(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("frmLocalTrabalho"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Local de Trabalho"));
    resize(520, 460);

    cdsLocalTrabalho = new ClientDataSet(this, QStringLiteral("cdsLocalTrabalho"));
    if (dm) cdsLocalTrabalho->setConnection(dm->sqlConnMSSQL);
    // The company filter is a parameter supplied on opening. Rows are read for one company only,
    // which is why a new row must be given its EmpresaID below.
    cdsLocalTrabalho->setCommandText(QStringLiteral("SELECT LocalTrabalhoID, EmpresaID, Titulo, Obs FROM LocalTrabalho "
                                                    "WHERE EmpresaID = :EmpresaID ORDER BY Titulo"));
    cdsLocalTrabalho->setUpdateTable(QStringLiteral("LocalTrabalho"));
    dtsLocalTrabalho = new DataSource(cdsLocalTrabalho, this);
    dtsLocalTrabalho->setObjectName(QStringLiteral("dtsLocalTrabalho"));

    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"),
                             QStringLiteral("Inserir Novo Local de Trabalho"), 1);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                               QStringLiteral("Salvar Local de Trabalho Selecionado"), 2);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir Local de Trabalho Selecionado"), 4);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar Edição do Local de Trabalho Selecionado"), 3);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), 0);
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::actionButton(actNovo, QStringLiteral("spdNovo"), this));
    barra->addWidget(ui::actionButton(actSalvar, QStringLiteral("spdSalvar"), this));
    barra->addWidget(ui::actionButton(actExcluir, QStringLiteral("spdExcluir"), this));
    barra->addWidget(ui::actionButton(actCancelar, QStringLiteral("spdCancelar"), this));
    barra->addStretch(1);
    barra->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), this));

    dbgLocalTrabalho = new ui::DBGrid(this);
    dbgLocalTrabalho->setObjectName(QStringLiteral("dbgLocalTrabalho"));
    // Cells are selected one by one rather than whole rows, since the title is typed directly in
    // the grid.
    dbgLocalTrabalho->setRowSelect(false);
    dbgLocalTrabalho->setDeleteKeyEnabled(false);
    dbgLocalTrabalho->setDataSource(dtsLocalTrabalho);
    dbgLocalTrabalho->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título"), 440}});
    dbgLocalTrabalho->dataModel()->setEditable(true);
    lblObs = new QLabel(this);
    lblObs->setObjectName(QStringLiteral("lblObs"));
    memoObs = new QPlainTextEdit(this);
    memoObs->setObjectName(QStringLiteral("memoObs"));
    memoObs->setFixedHeight(100);
    ui::bindMemo(memoObs, dtsLocalTrabalho, QStringLiteral("Obs"));

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addWidget(dbgLocalTrabalho, 1);
    v->addWidget(lblObs);
    v->addWidget(memoObs);

    // Without this a new row would not match the query's filter, and would be missing from the
    // list at the next opening.
    cdsLocalTrabalho->onNewRecord = [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(dm->EmpresaID);
    };
    // Spaces alone count as blank. The Abort stops the post after the warning, so the row remains
    // in edit for the user to complete.
    cdsLocalTrabalho->beforePost = [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty()) {
            ui::showWarning(QStringLiteral("Necessário informar um título ao local de trabalho."));
            dbgLocalTrabalho->setFocus();
            throw Abort();
        }
    };
    // A post is not yet a write to the database; the flag records that PodeFechar has updates to
    // apply.
    cdsLocalTrabalho->afterPost = [this](ClientDataSet&) {
        PrecisaDarApplyUpdate = true;
        atualizaRotulo();
    };
    cdsLocalTrabalho->afterDelete = [this](ClientDataSet&) {
        PrecisaDarApplyUpdate = true;
        atualizaRotulo();
    };
    // Moving to another row and opening the dataset change the current title without a post, so
    // they renew the label too.
    cdsLocalTrabalho->afterScroll = [this](ClientDataSet&) { atualizaRotulo(); };
    cdsLocalTrabalho->afterOpen = [this](ClientDataSet&) { atualizaRotulo(); };

    connect(actNovo, &QAction::triggered, this, [this] { Novo(); });
    connect(actSalvar, &QAction::triggered, this, [this] { Salvar(); });
    connect(actExcluir, &QAction::triggered, this, [this] { Excluir(); });
    connect(actCancelar, &QAction::triggered, this, [this] { Cancelar(); });
    connect(actFechar, &QAction::triggered, this, &QDialog::close);
    atualizaRotulo();
}

// The dataset is a child and is destroyed after this body, so its handlers, which capture the
// window, are removed first.
TfrmLocalTrabalho::~TfrmLocalTrabalho() { cdsLocalTrabalho->clearEventHandlers(); }

// Runs its work on the first show only. The access rights are applied before the data is opened,
// and an error is shown without closing the window.
void TfrmLocalTrabalho::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    try {
        AplicaControleAcesso(this, dm->sessao.direitos);
        AbreDataSetEmpresa(cdsLocalTrabalho, dm->EmpresaID);
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

// With a closed or empty dataset the title is blank and the label shows an empty pair of quotes.
void TfrmLocalTrabalho::atualizaRotulo() {
    QString titulo;
    if (cdsLocalTrabalho->active() && !cdsLocalTrabalho->isEmpty())
        titulo = cdsLocalTrabalho->fieldByName(QStringLiteral("Titulo")).asString();
    lblObs->setText(QStringLiteral("Observação do local \"%1\":").arg(titulo));
}

bool TfrmLocalTrabalho::Novo() {
    return people::executaComando([&] {
        cdsLocalTrabalho->append();
        dbgLocalTrabalho->setFocus();
        const int col = dbgLocalTrabalho->columnOfField(QStringLiteral("Titulo"));
        // Record numbers start at 1 and model rows at 0, so record 5 is row 4.
        if (col >= 0) dbgLocalTrabalho->setCurrentIndex(dbgLocalTrabalho->model()->index(cdsLocalTrabalho->recNo() - 1, col));
        return true;
    });
}

// Posts the pending edit and nothing more; with none pending it still succeeds. The database is
// written on closing.
bool TfrmLocalTrabalho::Salvar() {
    return people::executaComando([&] {
        if (cdsLocalTrabalho->isEditing()) cdsLocalTrabalho->post();
        return true;
    });
}

bool TfrmLocalTrabalho::Excluir() {
    if (!cdsLocalTrabalho->active() || cdsLocalTrabalho->isEmpty()) return false;
    return people::executaComando([&] {
        // A location still named by employees' location history stays: its
        // deletion would take that history with it.
        const Field& id = cdsLocalTrabalho->fieldByName(QStringLiteral("LocalTrabalhoID"));
        // A row never stored has no id that history could refer to, so it skips the count and goes
        // straight to the question.
        if (!id.isNull() && cdsLocalTrabalho->state() != DataSetState::Insert) {
            // The count is asked of the database, not of this window's data. With 2 rows found,
            // the warning names the title and the 2 records, and nothing is deleted.
            const int usos = people::usosLocalTrabalho(*dm->sqlConnMSSQL, id.asInteger());
            if (usos > 0) {
                ui::showWarning(QStringLiteral("O local de trabalho \"%1\" não pode ser excluído: ele consta no histórico "
                                               "de locais de trabalho de colaboradores (%2 registro(s)).")
                                    .arg(cdsLocalTrabalho->fieldByName(QStringLiteral("Titulo")).asString())
                                    .arg(usos));
                return false;
            }
        }
        if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir o local selecionado?"))) return false;
        // Removes the row in memory; afterDelete sets the flag and the deletion is sent on
        // closing.
        cdsLocalTrabalho->remove();
        return true;
    });
}

// Undoes only the edit not yet posted. Changes already posted stay and will be applied on closing.
void TfrmLocalTrabalho::Cancelar() {
    if (cdsLocalTrabalho->isEditing()) cdsLocalTrabalho->cancel();
    atualizaRotulo();
}

// Decides whether the window may close, writing the changes first. The pending edit is posted
// before the flag is tested, because that post is what may set it; a refused post keeps the window
// open.
bool TfrmLocalTrabalho::PodeFechar() {
    if (!cdsLocalTrabalho->active()) return true;
    if (cdsLocalTrabalho->isEditing() && !Salvar()) return false;
    if (!PrecisaDarApplyUpdate) return true;
    QStringList falhas;
    // Collects the failures for one message instead of asking row by row. When the new title is
    // blank, the old one names the row.
    cdsLocalTrabalho->onReconcileError = [&falhas](ClientDataSet& ds, const UpdateError& e) {
        Q_UNUSED(ds);
        const QString titulo = e.values.value(QStringLiteral("Titulo")).toString();
        const QString antigo = e.oldValues.value(QStringLiteral("Titulo")).toString();
        falhas << QStringLiteral("\"%1\": %2").arg(titulo.isEmpty() ? antigo : titulo, e.message);
        return ReconcileAction::Skip;
    };
    int erros = 0;
    try {
        erros = cdsLocalTrabalho->applyUpdates();
    } catch (const std::exception& e) {
        // An exception leaves erros at 0, as the assignment never took place, so it is raised to 1
        // to count as a failure.
        falhas << errorText(e);
        erros = std::max(erros, 1);
    }
    // The handler refers to the local list falhas and must not outlive this call.
    cdsLocalTrabalho->onReconcileError = nullptr;
    if (erros == 0 && falhas.isEmpty()) {
        PrecisaDarApplyUpdate = false;
        return true;
    }
    // What could not be written is shown; the user decides whether to stay
    // and correct it or to leave it unsaved.
    const QString texto = QStringLiteral("Não foi possível gravar as alterações abaixo:\n\n%1\n\n"
                                         "Deseja fechar mesmo assim, descartando essas alterações?")
                              .arg(falhas.join(QLatin1Char('\n')));
    // Staying leaves the flag set, so the next attempt to close applies the updates again. Leaving
    // discards what is still pending and clears it.
    if (!ui::messages().ask(QStringLiteral("Aviso"), texto, ui::Icon::Error, false)) return false;
    cdsLocalTrabalho->cancelUpdates();
    PrecisaDarApplyUpdate = false;
    return true;
}

// The dataset is closed before the connection it reads through.
void TfrmLocalTrabalho::liberaConexao() {
    cdsLocalTrabalho->close();
    if (dm) dm->sqlConnMSSQL->close();
}

// QDialog's own handling of the event goes on to done(); with fechando_ set, that call does not
// ask or write again.
void TfrmLocalTrabalho::closeEvent(QCloseEvent* event) {
    if (!fechando_ && !PodeFechar()) {
        event->ignore();
        return;
    }
    fechando_ = true;
    liberaConexao();
    QDialog::closeEvent(event);
}

// Esc comes here without a close event, so the same check is needed. Returning before
// QDialog::done keeps the window open.
void TfrmLocalTrabalho::done(int result) {
    if (!fechando_ && !PodeFechar()) return;
    fechando_ = true;
    liberaConexao();
    QDialog::done(result);
}

} // namespace talvane
