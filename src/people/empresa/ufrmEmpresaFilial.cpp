/*
 * Lists the branches of the signed-in company under a summary of its head office, and holds the
 * commands that add, edit and delete them. The datasets belong to the data module, and the edit
 * dialog works on the same ones, so a branch or account typed there is a pending change of this
 * window's data. Carrega fills the window on the first show and again after the dialog closes or a
 * branch is deleted. The account commands are created here but shown in the dialog, and their work
 * needs the branch saved first, because an account is tied to it by EmpresaID.
 */
#include "people/empresa/ufrmEmpresaFilial.h"
#include "people/empresa/ufrmEmpresaFilialAdicionar.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/exclusao.h"
#include "core/ui/comando.h"
#include "core/ui/perguntafechamento.h"
#include "people/empresa/janelasEmpresa.h"
#include "people/empresa/ufrmEmpresa.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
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
#include <memory>


namespace talvane {

using namespace talvane::data;
using talvane::ui::errorText;
using talvane::ui::showError;


TfrmEmpresaFilial::TfrmEmpresaFilial(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmEmpresaFilial(new TdmEmpresaFilial(sessao, this)) {
    setObjectName(QStringLiteral("frmEmpresaFilial"));
    setWindowTitle(QStringLiteral("Cadastro de Filiais"));
    resize(640, 480);

    // The module's datasets; the window shows what the module refuses, with
    // the focus on the refused field of the edit dialog.
    cdsMatriz = dmEmpresaFilial->cdsMatriz;
    cdsFilial = dmEmpresaFilial->cdsFilial;
    cdsBanco = dmEmpresaFilial->cdsBanco;
    cdsEmpresaBanco = dmEmpresaFilial->cdsEmpresaBanco;
    // The message comes first and the focus second. A refusal on "Agencia" goes to that column of
    // the accounts grid, while one on "RazaoSocial" goes to focaCampo, which looks up the widget
    // named "edtRazaoSocial". With no dialog open there is nothing to focus, so the message is all
    // the user gets.
    dmEmpresaFilial->aoRecusar = [this](const people::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        if (!dialogo) return;
        if (r.campo == QStringLiteral("NomeBanco") || r.campo == QStringLiteral("Agencia") ||
            r.campo == QStringLiteral("ContaCorrente"))
            people::focaColunaGrade(dialogo->dbgBanco, r.campo);
        else
            dialogo->focaCampo(r.campo);
    };
    // The dialog binds its fields and its grid to these two sources, so both must exist before
    // abreDialogo can run.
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
                                   QStringLiteral("Inserir Nova Filial"), access::Tag::Inclui);
    actEditarFilial = ui::makeAction(this, QStringLiteral("actEditarFilial"), QStringLiteral("&Editar"),
                                     QStringLiteral("Editar Filial Selecionada"), access::Tag::Outra);
    actExcluirFilial = ui::makeAction(this, QStringLiteral("actExcluirFilial"), QStringLiteral("E&xcluir"),
                                      QStringLiteral("Excluir Filial Selecionada"), access::Tag::ExcluiImportaExporta);
    // The dialog takes these four actions for its own accounts bar. Triggered there, they still
    // run this window's methods, so they must live as long as the window, not the dialog.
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
    // Neither typing nor the Delete key may change a branch in the list: edits go through the
    // dialog, and deletion through ExcluirFilial with its question.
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

    cdsFilial->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    cdsEmpresaBanco->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));

    ui::aoAcionar(actNovaFilial, [this] { NovaFilial(); });
    ui::aoAcionar(actEditarFilial, [this] { EditarFilial(); });
    ui::aoAcionar(actExcluirFilial, [this] { ExcluirFilial(); });
    ui::aoAcionar(actNovoBanco, [this] { NovoBanco(); });
    ui::aoAcionar(actSalvarBanco, [this] { SalvarBanco(); });
    // This cancels the account row being edited and leaves the branch's own pending edit alone;
    // CancelaAlteracoes is the one that drops both.
    ui::aoAcionar(actCancelarBanco, [this] {
        if (cdsEmpresaBanco->isEditing()) cdsEmpresaBanco->cancel();
    });
    ui::aoAcionar(actExcluirBanco, [this] { ExcluirBanco(); });
    // A double click edits as the command does, under its level.
    ui::aoDuploCliqueRegistro(dbgFilial, access::Tag::Nenhuma, [this] { actEditarFilial->trigger(); });
    ui::fechaAoClicar(btnFechar, this);
}

// The refusal handler captures this window and reads dialogo, so it is detached before the members
// are destroyed.
TfrmEmpresaFilial::~TfrmEmpresaFilial() { dmEmpresaFilial->aoRecusar = nullptr; }

// A window can be shown more than once, but the data is loaded on the first show alone. The flag
// is set before the load, so a failed load is not repeated on the next show.
void TfrmEmpresaFilial::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] { Carrega(); }, ui::Ampulheta::Sim);
}

// While the edit dialog is open the request to close is ignored, because closing would shut the
// datasets the dialog is working on.
void TfrmEmpresaFilial::done(int result) {
    if (dialogo) return;
    ui::executaSemAviso([this] { dmEmpresaFilial->fecha(); });
    QDialog::done(result);
}

// The labels are copies, not bound to the dataset, so they have to be set again after every load.
// The module must load first, since the rest reads its rows; an empty head office gives blank
// labels.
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
    // A closed dataset counts as zero branches, which disables Edit just as an empty list does.
    const int n = cdsFilial->active() ? cdsFilial->recordCount() : 0;
    // The level may have withheld the command: only a granted one is enabled.
    if (actEditarFilial->isVisible()) actEditarFilial->setEnabled(n > 0);
}

// Returns true however the dialog was closed, so callers learn that it was shown, not that
// anything was saved.
bool TfrmEmpresaFilial::abreDialogo() {
    auto dlg = std::make_unique<TfrmEmpresaFilialAdicionar>(sessao_, this);
    // Set before the modal loop starts, because the refusal handler, NovoBanco and done all test
    // it while the dialog runs.
    dialogo = dlg.get();
    ui::execModal(dlg.get());
    // Cleared before the reload, so a refusal raised from here on does not try to focus a dialog
    // that has finished.
    dialogo = nullptr;
    ui::executa([this] {
        // A branch left in insert or edit state by an unsaved dialog is dropped before the lists
        // are read again.
        if (cdsFilial->isEditing()) cdsFilial->cancel();
        Carrega();
    });
    return true;
}

// The new row is appended before the question is asked. Answering No only skips the import: the
// dialog still opens, on the row as append left it. If the append or the import fails, the dialog
// does not open.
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

bool TfrmEmpresaFilial::EditarFilial() {
    if (!cdsFilial->active() || cdsFilial->isEmpty()) return false;
    return abreDialogo();
}

bool TfrmEmpresaFilial::SalvarFilial() {
    // The dialog calls this both when saving and when the focus enters the accounts, so it can run
    // several times for one branch.
    return ui::executa([&] {
        if (!dmEmpresaFilial->gravaFilial()) return false;
        atualizaTotal();
        return true;
    });
}

bool TfrmEmpresaFilial::NovoBanco() {
    // A new branch is saved first, so that its accounts have its id.
    if (!SalvarFilial()) return false;
    // Without a stored id the new account would belong to no branch, so none is appended.
    if (cdsFilial->isEmpty() || cdsFilial->fieldByName(QStringLiteral("EmpresaID")).isNull()) return false;
    return ui::executa([&] {
        cdsEmpresaBanco->append();
        if (dialogo) {
            dialogo->dbgBanco->setFocus();
            const int col = dialogo->dbgBanco->columnOfField(QStringLiteral("NomeBanco"));
            // recNo counts from 1 and model rows from 0, so the third account, recNo 3, is row 2.
            // A negative column means the grid does not show the field.
            if (col >= 0)
                dialogo->dbgBanco->setCurrentIndex(dialogo->dbgBanco->model()->index(cdsEmpresaBanco->recNo() - 1, col));
        }
        return true;
    });
}

// The dialog saves the account before the branch, so false here stops its save with the dialog
// still open.
bool TfrmEmpresaFilial::SalvarBanco() {
    return ui::executa([&] { return dmEmpresaFilial->gravaConta(); });
}

bool TfrmEmpresaFilial::ExcluirBanco() {
    if (!cdsEmpresaBanco->active() || cdsEmpresaBanco->isEmpty()) return false;
    if (!ui::confirmaExclusao(QStringLiteral("o banco selecionado"))) return false;
    return ui::executa([&] { return dmEmpresaFilial->excluiConta(); });
}

bool TfrmEmpresaFilial::ExcluirFilial() {
    if (!cdsFilial->active() || cdsFilial->isEmpty()) return false;
    // Whether the branch went; a failure (shown) reads the lists again as the database holds them.
    auto exclui = [&] {
        const Field& id = cdsFilial->fieldByName(QStringLiteral("EmpresaID"));
        // A branch still being inserted has nothing stored to delete, so cancelling the row is
        // enough and the employees are not counted.
        if (cdsFilial->state() == DataSetState::Insert || id.isNull()) {
            if (!ui::confirmaExclusao(QStringLiteral("a filial selecionada"))) return false;
            cdsFilial->cancel();
            atualizaTotal();
            return true;
        }
        // Linked employees do not block the deletion, they only change the question: with 0 the
        // usual text is asked, with 3 the user reads "Atualmente 3 colaborador(es)" and must
        // confirm that.
        const int n = dmEmpresaFilial->colaboradoresDaFilialAtual();
        const QString pergunta = n == 0 ? ui::textoExclusao(QStringLiteral("a filial selecionada"))
                                        : QStringLiteral("Atualmente %1 colaborador(es) estão vínculados a está filial.\n\n"
                                                         "Tem realmente certeza que deseja excluir a filial selecionada?")
                                              .arg(n);
        if (!ui::excluiRegistro(*cdsFilial, {.pergunta = ui::pergunta(pergunta),
                                             .exclui = [this] { dmEmpresaFilial->excluiFilialAtual(); }}))
            return false;
        Carrega();
        return true;
    };
    // Two results are kept apart. Answering No ends normally with feito false, and nothing is
    // reloaded. A failure makes executa return false before feito is assigned, so the lists are
    // reloaded and the result is still false.
    bool feito = false;
    if (!ui::executa([&] { feito = exclui(); })) ui::executaSemAviso([this] { Carrega(); });
    return feito;
}

// Called by the dialog when it is cancelled or closed unsaved. The total is refreshed because
// dropping a branch that was being inserted changes the count.
void TfrmEmpresaFilial::CancelaAlteracoes() {
    dmEmpresaFilial->cancelaAlteracoes();
    atualizaTotal();
}

} // namespace talvane
