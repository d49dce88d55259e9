/*
 * Shows a company's branches in a list and edits one branch at a time, with its bank accounts, in
 * a modal dialog. Both windows work on the same datasets, which belong to the data module created
 * with the list window, so the dialog holds no copy: it edits whatever row is current in
 * cdsFilial. The list window has the commands; the module does the checks and the writing, and
 * reports a refusal through aoRecusar, which shows it and moves the focus inside the open dialog.
 * A branch must be saved before an account is begun, because the account needs its id. When the
 * dialog ends, pending edits are dropped and everything is read again.
 */
#include "ufrmEmpresaFilial.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/perguntafechamento.h"
#include "janelasEmpresa.h"
#include "ufrmEmpresa.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/Utils.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;


TfrmEmpresaFilial::TfrmEmpresaFilial(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmEmpresaFilial(new TdmEmpresaFilial(sessao, this)) {
    setObjectName(QStringLiteral("frmEmpresaFilial"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    resize(640, 480);

    // The module's datasets; the window shows what the module refuses, with
    // the focus on the refused field of the edit dialog.
    cdsMatriz = dmEmpresaFilial->cdsMatriz;
    // These pointers are shortcuts to the module's datasets, which this window does not create
    // itself; the dialog reaches the same objects through them.
    cdsFilial = dmEmpresaFilial->cdsFilial;
    cdsBanco = dmEmpresaFilial->cdsBanco;
    cdsEmpresaBanco = dmEmpresaFilial->cdsEmpresaBanco;
    // The handler can run with no dialog open, for instance during a command of the list, and then
    // it only shows the message. With a dialog, the three account columns are cells of its grid,
    // so "Agencia" moves to a grid cell, while a branch column such as "CNPJ" is looked up as the
    // editor "edtCNPJ".
    dmEmpresaFilial->aoRecusar = [this](const people::Recusa& r) {
        people::mostraRecusa(r);
        if (!dialogo) return;
        if (r.campo == QStringLiteral("NomeBanco") || r.campo == QStringLiteral("Agencia") ||
            r.campo == QStringLiteral("ContaCorrente"))
            people::focaColunaGrade(dialogo->dbgBanco, r.campo);
        else
            dialogo->focaCampo(r.campo);
    };
    dtsFilial = new DataSource(cdsFilial, this);
    dtsFilial->setObjectName(QStringLiteral("dtsFilial"));
    dtsEmpresaBanco = new DataSource(cdsEmpresaBanco, this);
    dtsEmpresaBanco->setObjectName(QStringLiteral("dtsEmpresaBanco"));

    // Head office.
    auto* gbMatriz = new QGroupBox(QStringLiteral("Dados da Matriz:"), this);
    gbMatriz->setObjectName(QStringLiteral("gbMatriz"));
    auto* fm = new QFormLayout(gbMatriz);
    lblRazaoSocialMatriz = new QLabel(gbMatriz);
    lblNomeFantasiaMatriz = new QLabel(gbMatriz);
    lblWebSiteMatriz = new QLabel(gbMatriz);
    // The head office's data as it was typed.
    for (QLabel* l : {lblRazaoSocialMatriz, lblNomeFantasiaMatriz, lblWebSiteMatriz}) l->setTextFormat(Qt::PlainText);
    lblQtdBancos = new QLabel(gbMatriz);
    lblQtdBancos->setObjectName(QStringLiteral("lblQtdBancos"));
    fm->addRow(QStringLiteral("Razao Social:"), lblRazaoSocialMatriz);
    fm->addRow(QStringLiteral("Nome Fantasia:"), lblNomeFantasiaMatriz);
    fm->addRow(QStringLiteral("WebSite:"), lblWebSiteMatriz);
    fm->addRow(QStringLiteral("Qtd. Bancos Cadastrados:"), lblQtdBancos);
    fm->addRow(new QLabel(QStringLiteral("(Para editar os dados da matriz acesse o menu Configurações -> Dados da Empresa)"),
                          gbMatriz));

    // Commands.
    actNovaFilial = ui::makeAction(this, QStringLiteral("actNovaFilial"), QStringLiteral("&Nova"),
                                   QStringLiteral("Inserir Nova Filial"), 1);
    actEditarFilial = ui::makeAction(this, QStringLiteral("actEditarFilial"), QStringLiteral("&Editar"),
                                     QStringLiteral("Editar Filial Selecionada"), 5);
    actExcluirFilial = ui::makeAction(this, QStringLiteral("actExcluirFilial"), QStringLiteral("E&xcluir"),
                                      QStringLiteral("Excluir Filial Selecionada"), 4);
    // The account actions are made here although their buttons stand in the dialog: the dialog is
    // created anew each time and frees itself, while the actions and their handlers last as long
    // as this window.
    const people::AcoesBanco acoesBanco = people::criaAcoesBanco(
        this, QStringLiteral("Cancelar a Edição do Banco Selecionado"), QStringLiteral("Excluir Banco Selecionado"));
    actNovoBanco = acoesBanco.novo;
    actSalvarBanco = acoesBanco.salvar;
    actCancelarBanco = acoesBanco.cancelar;
    actExcluirBanco = acoesBanco.excluir;
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::actionButton(actNovaFilial, QStringLiteral("spdNovaFilial"), this));
    barra->addWidget(ui::actionButton(actEditarFilial, QStringLiteral("spdEditarFilial"), this));
    barra->addWidget(ui::actionButton(actExcluirFilial, QStringLiteral("spdExcluirFilial"), this));
    barra->addStretch(1);

    dbgFilial = new ui::DBGrid(this);
    dbgFilial->setObjectName(QStringLiteral("dbgFilial"));
    // The list only displays. Editing goes through the dialog, and the Delete key is off so that a
    // branch is removed by ExcluirFilial alone, with its question and its count of employees.
    dbgFilial->setReadOnly(true);
    dbgFilial->setDeleteKeyEnabled(false);
    dbgFilial->setDataSource(dtsFilial);
    dbgFilial->setColumns({{QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 230},
                           {QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"), 200},
                           {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 140}});
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal, 1);
    rodape->addWidget(btnFechar);

    auto* v = new QVBoxLayout(this);
    v->addWidget(gbMatriz);
    v->addLayout(barra);
    v->addWidget(dbgFilial, 1);
    v->addLayout(rodape);

    // Both reconcile handlers capture this window as parent of the error dialog, so the destructor
    // has to take them off the datasets again.
    cdsFilial->onReconcileError = [this](ClientDataSet& ds, const UpdateError& e) {
        return ui::UpdateErrorDialog::reconcile(ds, e, this);
    };
    cdsEmpresaBanco->onReconcileError = [this](ClientDataSet& ds, const UpdateError& e) {
        return ui::UpdateErrorDialog::reconcile(ds, e, this);
    };

    ui::aoAcionar(actNovaFilial, [this] { NovaFilial(); });
    ui::aoAcionar(actEditarFilial, [this] { EditarFilial(); });
    ui::aoAcionar(actExcluirFilial, [this] { ExcluirFilial(); });
    ui::aoAcionar(actNovoBanco, [this] { NovoBanco(); });
    ui::aoAcionar(actSalvarBanco, [this] { SalvarBanco(); });
    // Drops only the unposted edit of the current account. CancelaAlteracoes is the wider one,
    // covering the branch as well.
    ui::aoAcionar(actCancelarBanco, [this] {
        if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    });
    ui::aoAcionar(actExcluirBanco, [this] { ExcluirBanco(); });
    // A double click edits as the command does, under its level.
    ui::aoDuploCliqueRegistro(dbgFilial, 0, [this] { actEditarFilial->trigger(); });
    ui::fechaAoClicar(btnFechar, this);
}

// The module is a child of this window and is destroyed after this body has run, when the window's
// own members are already gone. Clearing the three callbacks keeps a late event of the datasets
// from calling into it.
TfrmEmpresaFilial::~TfrmEmpresaFilial() {
    cdsFilial->onReconcileError = nullptr;
    cdsEmpresaBanco->onReconcileError = nullptr;
    dmEmpresaFilial->aoRecusar = nullptr;
}

// Loads on the first show only, as a window can be shown again, for example after being minimised.
// The flag is set before Carrega, so a failed load is reported once and not repeated at the next
// show; the window stays open.
void TfrmEmpresaFilial::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    ui::WaitCursor espera;
    try {
        Carrega();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
}

// While the edit dialog is open the window refuses to close, since the dialog works on its
// datasets. An exception from fecha() is swallowed on purpose here: a failure in closing the data
// must not keep the window on screen.
void TfrmEmpresaFilial::done(int result) {
    if (dialogo) return;
    try {
        dmEmpresaFilial->fecha();
    } catch (...) {
    }
    QDialog::done(result);
}

// The module reads first and the labels are filled from its result, so the order matters. With no
// head office row the labels become blank instead of reading fields of an empty dataset. The total
// comes last because it depends on the branches just read.
void TfrmEmpresaFilial::Carrega() {
    dmEmpresaFilial->carrega();
    lblRazaoSocialMatriz->setText(cdsMatriz->isEmpty() ? QString() : cdsMatriz->fieldByName(QStringLiteral("RazaoSocial")).asString());
    lblNomeFantasiaMatriz->setTextFormat(Qt::PlainText);
    lblNomeFantasiaMatriz->setText(cdsMatriz->isEmpty() ? QString()
                                                        : cdsMatriz->fieldByName(QStringLiteral("NomeFantasia")).asString());
    lblWebSiteMatriz->setText(cdsMatriz->isEmpty() ? QString() : cdsMatriz->fieldByName(QStringLiteral("WebSite")).asString());
    lblQtdBancos->setText(QString::number(dmEmpresaFilial->qtdBancosMatriz()));
    atualizaTotal();
}

void TfrmEmpresaFilial::filtraBancos() { dmEmpresaFilial->filtraBancos(); }

QString TfrmEmpresaFilial::textoTotal() const { return dmEmpresaFilial->textoTotal(); }

void TfrmEmpresaFilial::atualizaTotal() {
    lblTotal->setText(textoTotal());
    // A closed dataset counts as zero rows. Only the edit command follows the count; deletion
    // tests for an empty list itself.
    const int n = cdsFilial->active() ? cdsFilial->recordCount() : 0;
    // The level may have withheld the command: only a granted one is enabled.
    if (actEditarFilial->isVisible()) actEditarFilial->setEnabled(n > 0);
}

// Runs the dialog on the current row of cdsFilial. The pointer is set before the modal loop, so
// that refusals can find the field to focus, and cleared after it, or done() would go on refusing
// to close this window. The result is true however the dialog ended: it says that the dialog was
// shown, not that something was saved.
bool TfrmEmpresaFilial::abreDialogo() {
    auto* dlg = new TfrmEmpresaFilialAdicionar(sessao_, this);
    dialogo = dlg;
    ui::execModal(dlg);
    dialogo = nullptr;
    try {
        // A row still in edit or insert at this point was not saved, so it is dropped before the
        // reload.
        if (cdsFilial->isEditing()) cdsFilial->cancel();
        Carrega();
    } catch (const std::exception& e) {
        showError(errorText(e));
    }
    return true;
}

// The row is appended before the question because the import writes into the current row.
// Answering No is not a refusal: the step still yields true and the dialog opens on a blank
// branch. The row stays unposted until the dialog saves it or drops it.
bool TfrmEmpresaFilial::NovaFilial() {
    const bool feito = ui::executa([&] {
        cdsFilial->append();
        const bool importar = ui::confirm(QStringLiteral("Deseja importar as informações iguais a da matriz?\n\n"
                                                         "Obs.: Isso pode facilitar o seu cadastro, assim é preciso só "
                                                         "editar as informações que irão mudar."));
        if (importar) dmEmpresaFilial->importaMatriz();
        return true;
    });
    if (!feito) return false;
    return abreDialogo();
}

// The dialog takes no id; the selected row is what it edits. With a closed or empty list there is
// nothing to edit and the result is false.
bool TfrmEmpresaFilial::EditarFilial() {
    if (!cdsFilial->active() || cdsFilial->isEmpty()) return false;
    return abreDialogo();
}

// Used by the dialog's save button, by NovoBanco and by the dialog's event filter. The total is
// renewed only after a successful write, so that a new branch is counted.
bool TfrmEmpresaFilial::SalvarFilial() {
    return ui::executa([&] {
        if (!dmEmpresaFilial->gravaFilial()) return false;
        atualizaTotal();
        return true;
    });
}

bool TfrmEmpresaFilial::NovoBanco() {
    // A new branch is saved first, so that its accounts have its id.
    if (!SalvarFilial()) return false;
    // A successful save is not enough: without a current branch, or with a null id, the account
    // would have no branch to belong to.
    if (cdsFilial->isEmpty() || cdsFilial->fieldByName(QStringLiteral("EmpresaID")).isNull()) return false;
    return ui::executa([&] {
        cdsEmpresaBanco->append();
        if (dialogo) {
            dialogo->dbgBanco->setFocus();
            // recNo() counts from 1 and the rows of the model from 0: a new account that is record
            // 3 is on row 2. A negative column means the grid does not show the field, and the
            // current cell is then left as it is.
            const int col = dialogo->dbgBanco->columnOfField(QStringLiteral("NomeBanco"));
            if (col >= 0)
                dialogo->dbgBanco->setCurrentIndex(dialogo->dbgBanco->model()->index(cdsEmpresaBanco->recNo() - 1, col));
        }
        return true;
    });
}

bool TfrmEmpresaFilial::SalvarBanco() {
    return ui::executa([&] { return dmEmpresaFilial->gravaConta(); });
}

// The test for an empty list comes before the question, so the user is never asked about an
// account that does not exist.
bool TfrmEmpresaFilial::ExcluirBanco() {
    if (!cdsEmpresaBanco->active() || cdsEmpresaBanco->isEmpty()) return false;
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir o banco selecionado?"))) return false;
    return ui::executa([&] { return dmEmpresaFilial->excluiConta(); });
}

// Takes one of two ways. A branch that was never stored, in insert state or with a null id, is
// just cancelled after the question. A stored one is deleted through the module and the lists are
// read again. False means refused, answered No or failed.
bool TfrmEmpresaFilial::ExcluirFilial() {
    if (!cdsFilial->active() || cdsFilial->isEmpty()) return false;
    try {
        const Field& id = cdsFilial->fieldByName(QStringLiteral("EmpresaID"));
        if (cdsFilial->state() == DataSetState::Insert || id.isNull()) {
            if (!ui::confirm(QStringLiteral("Tem certeza que deseja excluir a filial selecionada?"))) return false;
            cdsFilial->cancel();
            atualizaTotal();
            return true;
        }
        // Employees do not prevent the deletion, they change the question: with 0 the plain text
        // is used, with 3 it begins "Atualmente 3 colaborador(es)".
        const int n = dmEmpresaFilial->colaboradoresDaFilialAtual();
        const QString pergunta =
            n == 0 ? QStringLiteral("Tem certeza que deseja excluir a filial selecionada?")
                   : QStringLiteral("Atualmente %1 colaborador(es) estão vínculados a está filial.\n\n"
                                    "Tem realmente certeza que deseja excluir a filial selecionada?")
                         .arg(n);
        if (!ui::confirm(pergunta)) return false;
        dmEmpresaFilial->excluiFilialAtual();
        Carrega();
        return true;
    } catch (const Abort&) {
        // An Abort ends the command without a message of its own.
        return false;
    } catch (const std::exception& e) {
        showError(errorText(e));
        // After a failure the lists are read again, so that the screen shows what the database
        // holds. If that fails too, the error is dropped, since the first one has already been
        // shown.
        try {
            Carrega();
        } catch (...) {
        }
        return false;
    }
}

// The total is renewed because dropping an unsaved new branch also takes its row out of the list.
void TfrmEmpresaFilial::CancelaAlteracoes() {
    dmEmpresaFilial->cancelaAlteracoes();
    atualizaTotal();
}

// ---- the edit dialog ------------------------------------------------------------

TfrmEmpresaFilialAdicionar::TfrmEmpresaFilialAdicionar(Sessao& sessao, TfrmEmpresaFilial* frmEmpresaFilial)
    : ui::TfrmBase(sessao, frmEmpresaFilial), frm(frmEmpresaFilial),
      digitado_({frmEmpresaFilial->cdsFilial, frmEmpresaFilial->cdsEmpresaBanco}) {
    setObjectName(QStringLiteral("frmEmpresaFilialAdicionar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Inserir/Editar Filial"));

    // The fields are bound to the list window's data source, so typing changes its current row
    // directly; saving has nothing to copy back.
    const people::CamposEmpresa campos =
        people::montaCamposEmpresa(this, frm->dtsFilial, QStringLiteral("Razao Social:"), QStringLiteral("Nome Fantasia:"), false,
                                   frm->dmEmpresaFilial->cdsEstado, frm->dmEmpresaFilial->cdsCidade);
    QGroupBox* gbDetalhes = campos.gbDetalhes;
    QGroupBox* gbContato = campos.gbContato;
    QGroupBox* gbLogradouro = campos.gbLogradouro;

    // The buttons of this group use the list window's actions, so a click runs NovoBanco,
    // SalvarBanco or ExcluirBanco there, or cancels the account's edit.
    const people::GrupoBancos bancos =
        people::montaGrupoBancos(this, {frm->actNovoBanco, frm->actSalvarBanco, frm->actCancelarBanco, frm->actExcluirBanco},
                                 frm->dtsEmpresaBanco, {QStringLiteral("Banco"), 200, QString(), 50});
    QGroupBox* gbBanco = bancos.grupo;
    dbgBanco = bancos.grade;
    memoObsBanco = bancos.obs;
    dbgBanco->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The list and the note of the accounts are the accounts area.
    dbgBanco->installEventFilter(this);
    memoObsBanco->installEventFilter(this);
    // A click on the bank's cell opens the list of banks at once.
    ui::aoClicarItem(dbgBanco, 0, [this](const QModelIndex& celula) { abreListaBancos(celula); });

    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    QHBoxLayout* botoes = ui::linhaBotoes({btnSalvar, btnCancelar});

    auto* grade = new QGridLayout;
    grade->addWidget(gbDetalhes, 0, 0);
    grade->addWidget(gbContato, 1, 0);
    grade->addWidget(gbLogradouro, 2, 0);
    // The accounts take column 1 over all three rows, beside the three groups stacked in column 0.
    grade->addWidget(gbBanco, 0, 1, 3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grade, 1);
    v->addLayout(botoes);
    resize(820, 460);

    ui::aoClicar(btnSalvar, 2, [this] { Salvar(); });
    ui::aoClicar(btnCancelar, 3, [this] { Cancelar(); });
    // "&Cancelar" drops the branch's changes; the title bar's button and Esc ask first.
    digitado_.retrata();
    ui::perguntaAoFechar(this, [this] { return Salvar(); }, [this] { return digitado_.houve(); });
}

// Ignores clicks outside the bank column. The cell is put into edit mode unless its editor is
// already open; if the grid declines to edit, there is no list to show and the method stops.
void TfrmEmpresaFilialAdicionar::abreListaBancos(const QModelIndex& celula) {
    if (!celula.isValid() || celula.column() != dbgBanco->columnOfField(QStringLiteral("NomeBanco"))) return;
    if (!dbgBanco->isEditingCell() || dbgBanco->currentIndex() != celula) dbgBanco->edit(celula);
    if (!dbgBanco->isEditingCell()) return;
    // The cell's editor; an editor just closed may still wait for its deletion, hidden.
    for (QComboBox* lista : dbgBanco->viewport()->findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (!lista->isHidden()) {
            lista->showPopup();
            break;
        }
}

// Relies on the naming rule "edt" plus the column, so "RazaoSocial" finds edtRazaoSocial. It
// returns null for a column without such an editor, and focaCampo then leaves the focus alone.
QWidget* TfrmEmpresaFilialAdicionar::editorDe(const QString& campo) const {
    return findChild<QWidget*>(QStringLiteral("edt") + campo);
}

void TfrmEmpresaFilialAdicionar::focaCampo(const QString& campo) {
    if (QWidget* w = editorDe(campo)) w->setFocus();
}

bool TfrmEmpresaFilialAdicionar::areaContas(QObject* o) const { return o && (o == dbgBanco || o == memoObsBanco); }

bool TfrmEmpresaFilialAdicionar::eventFilter(QObject* watched, QEvent* event) {
    // Entering the accounts saves the branch first: a new one gets its id, so
    // that no account (not even one begun by typing its note) is left without it.
    if (areaContas(watched) && event->type() == QEvent::FocusIn && frm->cdsFilial->isEditing()) {
        if (!frm->SalvarFilial()) {
            // The refusal handler may already have moved the focus to the refused field, and that
            // choice is kept. Only when the focus is nowhere or still in the accounts does it go
            // to the legal name, so that the user is not left in an account without a branch.
            QWidget* alvo = focusWidget();
            if (!alvo || areaContas(alvo)) focaCampo(QStringLiteral("RazaoSocial"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The account goes first, then the branch, and the first refusal stops the save with the dialog
// still open. fechando_ is set before accept(), so that a close event cannot reach
// CancelaAlteracoes after a save.
bool TfrmEmpresaFilialAdicionar::Salvar() {
    if (!frm->SalvarBanco()) return false;
    if (!frm->SalvarFilial()) return false;
    fechando_ = true;
    accept();
    return true;
}

void TfrmEmpresaFilialAdicionar::Cancelar() {
    frm->CancelaAlteracoes();
    fechando_ = true;
    reject();
}

// A close that came through neither Salvar nor Cancelar counts as a cancel: the changes are
// dropped, once, before the dialog goes.
void TfrmEmpresaFilialAdicionar::closeEvent(QCloseEvent* event) {
    if (!fechando_) {
        frm->CancelaAlteracoes();
        fechando_ = true;
    }
    QDialog::closeEvent(event);
}

} // namespace talvane
