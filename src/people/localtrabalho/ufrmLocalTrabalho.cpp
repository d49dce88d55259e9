/*
 * Lets the user edit the company's locations, with the title in a grid cell and the note in a memo
 * below it, both bound to the same current row. The commands act on the dataset, and its events do
 * the rest: a post writes to the database immediately, a deletion only raises the pending flag.
 * Closing by any route goes through PodeFechar(), which writes what is left or asks whether to
 * discard it, and then the connection is released.
 */
#include "people/localtrabalho/ufrmLocalTrabalho.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "people/empresa/janelasEmpresa.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>


namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;

// The data module is created first because the header binds the reference PrecisaDarApplyUpdate to
// a field inside it; the member order there must be kept.
TfrmLocalTrabalho::TfrmLocalTrabalho(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmLocalTrabalho(new TdmLocalTrabalho(sessao, this)) {
    setObjectName(QStringLiteral("frmLocalTrabalho"));
    setWindowTitle(QStringLiteral("Cadastro de Local de Trabalho"));
    resize(520, 460);

    cdsLocalTrabalho = dmLocalTrabalho->cdsLocalTrabalho;
    dtsLocalTrabalho = new DataSource(cdsLocalTrabalho, this);
    dtsLocalTrabalho->setObjectName(QStringLiteral("dtsLocalTrabalho"));

    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"),
                             QStringLiteral("Inserir Novo Local de Trabalho"), access::Tag::Inclui);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                               QStringLiteral("Salvar Local de Trabalho Selecionado"), access::Tag::Salva);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir Local de Trabalho Selecionado"), access::Tag::ExcluiImportaExporta);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar Edição do Local de Trabalho Selecionado"), access::Tag::Cancela);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), access::Tag::Nenhuma);
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::actionButton(actNovo, QStringLiteral("spdNovo"), this));
    barra->addWidget(ui::actionButton(actSalvar, QStringLiteral("spdSalvar"), this));
    barra->addWidget(ui::actionButton(actExcluir, QStringLiteral("spdExcluir"), this));
    barra->addWidget(ui::actionButton(actCancelar, QStringLiteral("spdCancelar"), this));
    barra->addStretch(1);
    barra->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), this));

    dbgLocalTrabalho = new ui::DBGrid(this);
    dbgLocalTrabalho->setObjectName(QStringLiteral("dbgLocalTrabalho"));
    dbgLocalTrabalho->setRowSelect(false);
    // With the Delete key off in the grid, deleting goes through Excluir(), where the history
    // check is made.
    dbgLocalTrabalho->setDeleteKeyEnabled(false);
    dbgLocalTrabalho->setDataSource(dtsLocalTrabalho);
    dbgLocalTrabalho->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título"), 440}});
    dbgLocalTrabalho->dataModel()->setEditable(true);
    lblObs = new QLabel(this);
    lblObs->setTextFormat(Qt::PlainText);   // carries the location's title as it was typed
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

    // The module's refusals, with the focus on the list.
    dmLocalTrabalho->aoRecusar = [this](const people::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        // A refusal that names a field, such as an empty title, moves the focus to the list; the
        // refused deletion names none and leaves the focus alone.
        if (!r.campo.isEmpty()) dbgLocalTrabalho->setFocus();
    };
    // A saved location is written at once.
    cdsLocalTrabalho->afterPost.liga(this, [this](ClientDataSet&) {
        // The flag must be raised before gravaAlteracoes(), since aplica() returns at once without
        // writing when it is down. This write also carries any deletions that were waiting.
        dmLocalTrabalho->PrecisaDarApplyUpdate = true;
        gravaAlteracoes();
        atualizaRotulo();
    });
    // A deletion waits for the next save or the closing.
    cdsLocalTrabalho->afterDelete.liga(this, [this](ClientDataSet&) {
        dmLocalTrabalho->PrecisaDarApplyUpdate = true;
        atualizaRotulo();
    });
    cdsLocalTrabalho->afterScroll.liga(this, [this](ClientDataSet&) { atualizaRotulo(); });
    cdsLocalTrabalho->afterOpen.liga(this, [this](ClientDataSet&) { atualizaRotulo(); });

    ui::aoAcionar(actNovo, [this] { Novo(); });
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    ui::aoAcionar(actExcluir, [this] { Excluir(); });
    ui::aoAcionar(actCancelar, [this] { Cancelar(); });
    ui::aoAcionar(actFechar, [this] { close(); });
    atualizaRotulo();
}

// The module is a child object and outlives this part of the window, so the callback that captures
// the window is emptied first.
TfrmLocalTrabalho::~TfrmLocalTrabalho() { dmLocalTrabalho->aoRecusar = nullptr; }

void TfrmLocalTrabalho::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Show events can come more than once, and a second opening would reload the list under the
    // user. The flag is set before opening, so a failed opening is not repeated by the next show
    // event.
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] { dmLocalTrabalho->abre(); });
}

void TfrmLocalTrabalho::atualizaRotulo() {
    QString titulo;
    if (cdsLocalTrabalho->active() && !cdsLocalTrabalho->isEmpty())
        titulo = cdsLocalTrabalho->fieldByName(QStringLiteral("Titulo")).asString();
    lblObs->setText(QStringLiteral("Observação do local \"%1\":").arg(titulo));
}

// Returns true also when nothing was pending.
bool TfrmLocalTrabalho::gravaAlteracoes() {
    QStringList falhas;
    if (dmLocalTrabalho->aplica(falhas)) return true;
    // What the database refused stays pending with what was typed.
    ui::showError(QStringLiteral("Não foi possível gravar as alterações abaixo:\n\n%1").arg(falhas.join(QLatin1Char('\n'))));
    return false;
}

bool TfrmLocalTrabalho::Novo() {
    if (!ui::confirmaEdicao(this)) return false;
    return ui::executa([&] {
        cdsLocalTrabalho->append();
        dbgLocalTrabalho->setFocus();
        const int col = dbgLocalTrabalho->columnOfField(QStringLiteral("Titulo"));
        // recNo() counts from 1 and the model's rows from 0, so record 5 is row 4. The cursor
        // lands on the title cell of the new row, ready for typing.
        if (col >= 0) dbgLocalTrabalho->setCurrentIndex(dbgLocalTrabalho->model()->index(cdsLocalTrabalho->recNo() - 1, col));
        return true;
    });
}

bool TfrmLocalTrabalho::Salvar() {
    // The title being typed in the list's cell is part of what is saved.
    if (!ui::confirmaEdicao(this)) return false;
    return ui::executa([&] {
        if (cdsLocalTrabalho->isEditing()) {
            cdsLocalTrabalho->post();   // written by the post
            // The post has already run gravaAlteracoes() through afterPost, so the outcome is read
            // from the flag: still raised means the write failed. Calling it again here would show
            // the same failure twice.
            return !dmLocalTrabalho->PrecisaDarApplyUpdate;
        }
        // With no edit open, this writes waiting deletions or retries an earlier failed save; with
        // nothing pending it simply succeeds.
        return !dmLocalTrabalho->PrecisaDarApplyUpdate || gravaAlteracoes();
    });
}

bool TfrmLocalTrabalho::Excluir() {
    if (!cdsLocalTrabalho->active() || cdsLocalTrabalho->isEmpty()) return false;
    return ui::executa([&] {
        // Checked before the question, so nobody is asked to confirm a deletion that is then
        // refused.
        dmLocalTrabalho->verificaExclusao();
        if (!ui::confirmaExclusao(QStringLiteral("o local selecionado"))) return false;
        cdsLocalTrabalho->remove();
        return true;
    });
}

// Undoes only the edit in progress. Deletions already waiting stay pending; dropping them is the
// work of descarta().
void TfrmLocalTrabalho::Cancelar() {
    if (cdsLocalTrabalho->isEditing()) cdsLocalTrabalho->cancel();
    atualizaRotulo();
}

// A closed dataset has nothing to lose and lets the window go. If the open edit is posted but
// cannot be written, Salvar() has already shown why and the window stays; on the next attempt no
// edit is open, so the flow reaches the question below.
bool TfrmLocalTrabalho::PodeFechar() {
    if (!cdsLocalTrabalho->active()) return true;
    if (!ui::confirmaEdicao(this)) return false;
    if (cdsLocalTrabalho->isEditing() && !Salvar()) return false;
    QStringList falhas;
    // aplica() is called directly, not through gravaAlteracoes(), so the failures appear once,
    // inside the question. Answering no keeps the changes pending.
    if (dmLocalTrabalho->aplica(falhas)) return true;
    // What could not be written is shown; the user decides whether to stay
    // and correct it or to leave it unsaved.
    const QString texto = QStringLiteral("Não foi possível gravar as alterações abaixo:\n\n%1\n\n"
                                         "Deseja fechar mesmo assim, descartando essas alterações?")
                              .arg(falhas.join(QLatin1Char('\n')));
    if (!ui::messages().ask(QStringLiteral("Aviso"), texto, ui::Icon::Error, false)) return false;
    dmLocalTrabalho->descarta();
    return true;
}

void TfrmLocalTrabalho::liberaConexao() {
    dmLocalTrabalho->fecha();
}

void TfrmLocalTrabalho::closeEvent(QCloseEvent* event) {
    if (!fechando_ && !PodeFechar()) {
        event->ignore();
        return;
    }
    // Set before the base handler, because QDialog::closeEvent can reject the dialog and so reach
    // done(), which would otherwise run PodeFechar() a second time.
    fechando_ = true;
    liberaConexao();
    QDialog::closeEvent(event);
}

// Esc ends a dialog through reject() and done(), so the same check is needed here as in
// closeEvent().
void TfrmLocalTrabalho::done(int result) {
    if (!fechando_ && !PodeFechar()) return;
    fechando_ = true;
    liberaConexao();
    QDialog::done(result);
}

} // namespace talvane
