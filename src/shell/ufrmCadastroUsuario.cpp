/*
 * Lists the user accounts and edits them on a details page, over the client datasets of a data
 * module. Commands run through executaComando, which afterwards closes the connection and fits the
 * actions to the record. A post fires cdsUsuarioAfterPost, which sends the change to the database
 * and leaves the outcome in gravado_, where the commands that change a password or login read it.
 * The filter, the visible page and the dataset's state together decide what is enabled. Closing
 * first posts and applies what is pending, and is refused while anything remains.
 */
#include "shell/ufrmCadastroUsuario.h"

#include "core/ui/comando.h"
#include "core/access/controle.h"
#include "shell/Senha.h"
#include "shell/consultasAcesso.h"
#include "shell/mensagens.h"
#include "shell/udmCadastroUsuario.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/schema.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/Utils.h"
#include "core/ui/mudanca.h"
#include "core/ui/textolimitado.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::Icon;
using talvane::ui::errorText;
using talvane::ui::makeAction;
using talvane::ui::messages;
using talvane::ui::showError;
using talvane::ui::WaitCursor;

namespace {

using shell::kAtencao;
using shell::kAviso;
// Appended by recusaExclusao to each refused deletion, to point the user to deactivating the
// account instead.
const QString kFechoExclusao = QStringLiteral("\n\nCaso necessário é possível desativar esse usuário."
                                              "\n\nEm caso de dúvidas entre em contato com o GrupoMORV.");
// The login's length, as the sign-in takes it and the column keeps it.
constexpr int kTamanhoMaximoEmail = 150;

} // namespace

TfrmCadastroUsuario::TfrmCadastroUsuario(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCadastroUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuário"));
    resize(720, 460);

    // ---- data --------------------------------------------------------------
    dm_ = new TdmCadastroUsuario(sessao_, this);
    // These members point to the module's own datasets, so the handlers hooked below also react to
    // changes the module makes.
    cdsUsuario = dm_->cdsUsuario;
    cdsColaborador = dm_->cdsColaborador;
    cdsGrupoAcesso = dm_->cdsGrupoAcesso;
    dtsUsuario = new DataSource(cdsUsuario, this);
    dtsUsuario->setObjectName(QStringLiteral("dtsUsuario"));

    // ---- commands ----------------------------------------------------------
    actNovo = makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"), QStringLiteral("Inserir Novo Usuário"),
                         access::Tag::Inclui);
    actSalvar = makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                           QStringLiteral("Salvar Usuário Selecionado"), access::Tag::Salva);
    actCancelar = makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                             QStringLiteral("Cancelar Edição do Usuário Selecionado"), access::Tag::Cancela);
    actExcluir = makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                            QStringLiteral("Excluir Usuáruo Selecionado"), access::Tag::ExcluiImportaExporta);
    actTrocarSenha = makeAction(this, QStringLiteral("actTrocarSenha"), QStringLiteral("&Trocar Senha"), QString(),
                                access::Tag::Outra);
    // Changing a login is a record operation like changing a password: the
    // window's access level governs it.
    actTrocarEmail = makeAction(this, QStringLiteral("actTrocarEmail"), QStringLiteral("T&rocar E-mail"), QString(),
                                access::Tag::Outra);
    actFechar = makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QStringLiteral("Fechar Formulário"),
                           access::Tag::Nenhuma);
    for (QAction* a : {actNovo, actSalvar, actCancelar, actExcluir, actTrocarSenha, actTrocarEmail, actFechar})
        addAction(a);

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnlBotoes"));
    auto* bl = new QHBoxLayout(barra);
    bl->setContentsMargins(2, 2, 2, 2);
    bl->addWidget(ui::actionButton(actNovo, QStringLiteral("btnNovo"), barra));
    bl->addWidget(ui::actionButton(actSalvar, QStringLiteral("btnSalvar"), barra));
    bl->addWidget(ui::actionButton(actCancelar, QStringLiteral("btnCancelar"), barra));
    bl->addWidget(ui::actionButton(actExcluir, QStringLiteral("btnExcluir"), barra));
    bl->addStretch(1);
    bl->addWidget(ui::actionButton(actFechar, QStringLiteral("btnFechar"), barra));

    // ---- filter --------------------------------------------------------------
    rgFiltro = new QGroupBox(QStringLiteral("Filtrar por:"), this);
    rgFiltro->setObjectName(QStringLiteral("rgFiltro"));
    auto* fl = new QHBoxLayout(rgFiltro);
    rbAtivos = new QRadioButton(QStringLiteral("Ativos"), rgFiltro);
    rbAtivos->setObjectName(QStringLiteral("rbAtivos"));
    rbInativos = new QRadioButton(QStringLiteral("Inativos"), rgFiltro);
    rbInativos->setObjectName(QStringLiteral("rbInativos"));
    rbTodos = new QRadioButton(QStringLiteral("Todos"), rgFiltro);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbAtivos->setChecked(true);
    fl->addWidget(rbAtivos);
    fl->addWidget(rbInativos);
    fl->addWidget(rbTodos);
    fl->addStretch(1);

    // ---- pages ---------------------------------------------------------------
    pgcUsuario = new QTabWidget(this);
    pgcUsuario->setObjectName(QStringLiteral("pgcUsuario"));
    pgcUsuario->setTabPosition(QTabWidget::South);
    tabUsuarios = new QWidget;
    tabUsuarios->setObjectName(QStringLiteral("tabUsuarios"));
    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    pgcUsuario->addTab(tabUsuarios, QStringLiteral("Usuários"));
    pgcUsuario->addTab(tabDetalhes, QStringLiteral("Detalhes"));

    dbgUsuario = new ui::DBGrid(tabUsuarios);
    dbgUsuario->setObjectName(QStringLiteral("dbgUsuario"));
    dbgUsuario->setDataSource(dtsUsuario);
    dbgUsuario->setReadOnly(true);
    // With the Delete key off in the grid, a deletion has to come through Excluir, which checks
    // first whether the account may go.
    dbgUsuario->setDeleteKeyEnabled(false);
    dbgUsuario->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome")},
                            {QStringLiteral("GrupoAcesso"), QStringLiteral("Grupo de Acesso")},
                            {QStringLiteral("Email"), QStringLiteral("Email")},
                            {QStringLiteral("CriadoEm"), QStringLiteral("Criado Em")}});
    auto* ll = new QVBoxLayout(tabUsuarios);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(dbgUsuario);

    edtEmail = new QLineEdit(tabDetalhes);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtSenha = new QLineEdit(tabDetalhes);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    ui::limitaTexto(edtSenha, TamanhoMaximoSenha);
    cbbColaborador = new QComboBox(tabDetalhes);
    cbbColaborador->setObjectName(QStringLiteral("cbbColaborador"));
    cbbGrupoAcesso = new QComboBox(tabDetalhes);
    cbbGrupoAcesso->setObjectName(QStringLiteral("cbbGrupoAcesso"));
    // A long name (up to 250 characters) does not widen the window: the
    // lists, which take their widest text's width, stay within a laptop screen.
    for (QComboBox* c : {cbbColaborador, cbbGrupoAcesso}) c->setMaximumWidth(460);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo?"), tabDetalhes);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkDiretor = new QCheckBox(QStringLiteral("Diretor?"), tabDetalhes);
    chkDiretor->setObjectName(QStringLiteral("chkDiretor"));
    btnTrocarSenha = ui::actionButton(actTrocarSenha, QStringLiteral("btnTrocarSenha"), tabDetalhes);
    btnTrocarEmail = ui::actionButton(actTrocarEmail, QStringLiteral("btnTrocarEmail"), tabDetalhes);
    btnTrocarSenha->setAutoRaise(false);
    btnTrocarEmail->setAutoRaise(false);

    auto linha = [](QWidget* campo, QToolButton* botao) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(campo, 1);
        h->addWidget(botao);
        return w;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("E-mail (Login do Sistema):"), linha(edtEmail, btnTrocarEmail));
    form->addRow(QStringLiteral("Senha:"), linha(edtSenha, btnTrocarSenha));
    form->addRow(QStringLiteral("Colaborador:"), cbbColaborador);
    form->addRow(QStringLiteral("Grupo de Acesso:"), cbbGrupoAcesso);
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkAtivo);
    flags->addWidget(chkDiretor);
    flags->addStretch(1);
    form->addRow(QString(), flags);
    auto* dl = new QVBoxLayout(tabDetalhes);
    dl->addLayout(form);
    dl->addStretch(1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(barra);
    root->addWidget(rgFiltro);
    root->addWidget(pgcUsuario, 1);

    // ---- bindings and events ---------------------------------------------------
    ui::bindLineEdit(edtEmail, dtsUsuario, QStringLiteral("Email"));
    ui::bindLookupCombo(cbbColaborador, dtsUsuario, QStringLiteral("ColaboradorID"), cdsColaborador,
                        QStringLiteral("ColaboradorID"), QStringLiteral("Nome"));
    ui::bindLookupCombo(cbbGrupoAcesso, dtsUsuario, QStringLiteral("GrupoAcessoID"), cdsGrupoAcesso,
                        QStringLiteral("GrupoAcessoID"), QStringLiteral("Grupo"));
    ui::bindCheckBox(chkAtivo, dtsUsuario, QStringLiteral("Ativo"));
    ui::bindCheckBox(chkDiretor, dtsUsuario, QStringLiteral("Diretor"));

    // The save checks are the module's: it reads the typed password when a
    // new account is posted, and a refusal puts the focus on its editor.
    dm_->senhaDigitada = [this] { return edtSenha->text(); };
    // Leads a refusal back to its editor. "Senha", "ColaboradorID" and "GrupoAcessoID" have their
    // own; "Email" and any other field name end at the login editor, so there is a place for the
    // focus in every case.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        const QString& campo = r.campo;
        QWidget* foco = campo == QLatin1String("Senha")           ? static_cast<QWidget*>(edtSenha)
                        : campo == QLatin1String("ColaboradorID") ? static_cast<QWidget*>(cbbColaborador)
                        : campo == QLatin1String("GrupoAcessoID") ? static_cast<QWidget*>(cbbGrupoAcesso)
                                                                  : static_cast<QWidget*>(edtEmail);
        // The page comes first, because an editor on a hidden page cannot show the focus it is
        // given.
        mostraPagina(tabDetalhes);
        foco->setFocus();
    };

    // The window shows the details page for a new account and notes it is new.
    cdsUsuario->beforeInsert.liga(this, [this](ClientDataSet&) { cdsUsuarioBeforeInsert(); }); // window's own reaction
    cdsUsuario->onNewRecord.liga(this, [this](ClientDataSet&) { bNovoRegistro = true; });      // window's own reaction
    cdsUsuario->afterPost.liga(this, [this](ClientDataSet&) { cdsUsuarioAfterPost(); });
    cdsUsuario->afterCancel.liga(this, [this](ClientDataSet&) { cdsUsuarioAfterCancel(); });
    cdsUsuario->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));

    ui::aoAcionar(actNovo, [this] { executaComando(&TfrmCadastroUsuario::Novo); });
    ui::aoAcionar(actSalvar, [this] { executaComando(&TfrmCadastroUsuario::Salvar); });
    ui::aoAcionar(actCancelar, [this] { executaComando(&TfrmCadastroUsuario::Cancelar); });
    ui::aoAcionar(actExcluir, [this] { executaComando(&TfrmCadastroUsuario::Excluir); });
    ui::aoAcionar(actTrocarSenha, [this] { executaComando(&TfrmCadastroUsuario::TrocarSenha); });
    ui::aoAcionar(actTrocarEmail, [this] { executaComando(&TfrmCadastroUsuario::TrocarEmail); });
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoClicar(rbAtivos, access::Tag::Nenhuma, [this] { Filtra(Filtro::Ativos); });
    ui::aoClicar(rbInativos, access::Tag::Nenhuma, [this] { Filtra(Filtro::Inativos); });
    ui::aoClicar(rbTodos, access::Tag::Nenhuma, [this] { Filtra(Filtro::Todos); });
    ui::aoMudarAba(pgcUsuario, [this](int i) { paginaMudou(i); });
    ui::aoDuploCliqueRegistro(dbgUsuario, access::Tag::Nenhuma, [this] {
        if (!cdsUsuario->isEmpty()) mostraPagina(tabDetalhes);
    });
    // A change of state, a move to another row and a reload each alter what the commands may do,
    // so all three signals lead to the same refit.
    for (auto sig : {&DataSource::stateChanged, &DataSource::scrolled, &DataSource::dataReset})
        connect(dtsUsuario, sig, this, &TfrmCadastroUsuario::atualizaComandos);

    // Only the active accounts at first.
    cdsUsuario->setFilterPredicate([this](ClientDataSet& ds) {
        if (filtro_ == Filtro::Todos) return true;
        const Field& ativo = ds.fieldByName(QStringLiteral("Ativo"));
        // An account without the flag cannot sign in: it counts as inactive.
        const bool ehAtivo = !ativo.isNull() && ativo.asBoolean();
        return filtro_ == Filtro::Ativos ? ehAtivo : !ehAtivo;
    });

    // Opening comes last, when the bindings, handlers and filter test are in place, so the first
    // load already passes through them.
    abreDados();
    atualizaComandos();
}

// The dataset and its source are child objects that outlive this destructor's body. Their handlers
// are cut first, so that an event during their own destruction does not call into a window already
// half gone.
TfrmCadastroUsuario::~TfrmCadastroUsuario() {
    cdsUsuario->clearEventHandlers();
    disconnect(dtsUsuario, nullptr, this, nullptr);
    fechaConexao();
}

int TfrmCadastroUsuario::executa(Sessao& sessao, QWidget* owner) {
    // The guarded pointer becomes null if the window dies during the modal run, which keeps the
    // delete from releasing it twice.
    QPointer<TfrmCadastroUsuario> frm = new TfrmCadastroUsuario(sessao, owner);
    const int r = ui::execModal(frm);
    delete frm.data();
    return r;
}

void TfrmCadastroUsuario::fechaConexao() {
    // Refused (and harmless) while a transaction or a temporary table is in use.
    talvane::fechaConexao(sessao_);
}

void TfrmCadastroUsuario::abreDados() {
    ui::executa([this] {
        dm_->abre();
        // Switched on only after a successful opening. If the opening fails, the guard reports it,
        // the dataset stays inactive and the connection is still closed below.
        cdsUsuario->setFiltered(true);
    });
    fechaConexao();
}

void TfrmCadastroUsuario::aplicaDireitos() {
    mostraPagina(tabUsuarios);
    ui::TfrmBase::aplicaDireitos();
}

void TfrmCadastroUsuario::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Only the first showing resets the list; showing the window again keeps the filter and the
    // record the user was on.
    if (acessoAplicado_) return;
    acessoAplicado_ = true;
    Filtra(Filtro::Ativos);
    fechaConexao();
    atualizaComandos();
}

// ---- filter and pages ------------------------------------------------------------------------

void TfrmCadastroUsuario::Filtra(Filtro filtro) {
    ui::executa([this, filtro] {
        // The new choice must be stored before the filter is switched, since the filter test reads
        // it for each row.
        filtro_ = filtro;
        QRadioButton* rb = filtro == Filtro::Ativos ? rbAtivos : filtro == Filtro::Inativos ? rbInativos : rbTodos;
        // Needed when the call comes from code, as from showEvent, and not from a click on the
        // button itself.
        if (!rb->isChecked()) rb->setChecked(true);
        if (cdsUsuario->active()) {
            // The predicate reads filtro_: switching it off and on re-evaluates every row.
            cdsUsuario->setFiltered(false);
            cdsUsuario->setFiltered(true);
            // The account that was current may have left the list under the new filter, so the
            // list starts again at its first row.
            cdsUsuario->first();
        }
        mostraPagina(tabUsuarios);
        ajustaColunas();
    });
}

void TfrmCadastroUsuario::mostraPagina(QWidget* pagina) {
    {
        // Marks the change as the window's own, so paginaMudou lets it through even when the list
        // is empty, as when the first account is being added. The rollback restores the former
        // value and not simply false, which keeps nested calls correct.
        QScopedValueRollback<bool> proprio(mudandoPagina_, true);
        if (pgcUsuario->currentWidget() != pagina) pgcUsuario->setCurrentWidget(pagina);
    }
    // Recorded even when the page was already in front, so the place to return to matches what is
    // shown.
    paginaAnterior_ = pgcUsuario->currentIndex();
}

void TfrmCadastroUsuario::paginaMudou(int index) {
    // The user may change the page only while the list shows some account.
    if (!mudandoPagina_ && cdsUsuario->isEmpty() && !cdsUsuario->isEditing()) {
        // With no account under Inativos, for example, a click on the details tab jumps back to
        // the list. The flag is set during the jump, so the page change it causes is not turned
        // back in its turn.
        QScopedValueRollback<bool> proprio(mudandoPagina_, true);
        pgcUsuario->setCurrentIndex(paginaAnterior_);
        return;
    }
    paginaAnterior_ = index;
    // Each visit of a page allows one change of password and of login.
    trocaSenhaLiberada_ = true;
    // A page change made by the window itself also passes here and frees both commands. Code that
    // wants them blocked must therefore clear the flags after it has changed the page, not before.
    trocaEmailLiberada_ = true;
    atualizaComandos();
}

void TfrmCadastroUsuario::ajustaColunas() {
    if (!cdsUsuario->active()) return;
    // The fitting walks the rows; the current account stays current.
    const quint64 marca = cdsUsuario->bookmark();
    AjustaColunasGrid(dbgUsuario);
    // The bookmark was taken before the fitting; an empty list has no row to go back to.
    if (!cdsUsuario->isEmpty()) cdsUsuario->gotoBookmark(marca);
}

// Derives the whole state from the dataset, so it can be called at any time and as often as
// needed. During an insert, for example, saving, cancelling and deleting are on, while adding and
// the two change commands are off.
void TfrmCadastroUsuario::atualizaComandos() {
    const bool ativo = cdsUsuario->active();
    const bool editando = cdsUsuario->isEditing();
    const bool inserindo = cdsUsuario->state() == DataSetState::Insert;
    const bool gravavel = ativo && !cdsUsuario->readOnly();
    // An account that is already stored: a row being inserted does not count, because it has no
    // login or password to change yet.
    const bool existente = ativo && !inserindo && !cdsUsuario->isEmpty();
    // A command withheld by the access level stays off.
    auto liga = [](QAction* a, bool on) { a->setEnabled(on && a->isVisible()); };
    liga(actNovo, gravavel && !editando);
    liga(actSalvar, editando);
    liga(actCancelar, editando);
    // Deleting is also offered during an insert, where Excluir merely drops the unsaved row.
    liga(actExcluir, gravavel && (existente || inserindo));
    liga(actTrocarSenha, gravavel && existente && trocaSenhaLiberada_);
    liga(actTrocarEmail, gravavel && existente && trocaEmailLiberada_);

    // Login and password are typed only for a new account; an existing one
    // changes them through the two commands.
    edtEmail->setReadOnly(!inserindo);
    // The binding has a read-only state of its own, so it is set together with the editor's to
    // keep the two in step.
    if (auto* b = ui::bindingOf(edtEmail)) b->setReadOnly(!inserindo);
    edtSenha->setReadOnly(!inserindo);
    // A typed password belongs to the insert in progress only. Without this it would stay in the
    // editor and could be taken for the next new account.
    if (!inserindo && !edtSenha->text().isEmpty()) edtSenha->clear();
}

// Errors are not caught here: they pass on to the caller after the closing work below has run.
void TfrmCadastroUsuario::executaComando(void (TfrmCadastroUsuario::*comando)()) {
    // After the command, a failed one too: the connection closed and the
    // commands fitted to the record.
    const auto depois = qScopeGuard([this] {
        fechaConexao();
        atualizaComandos();
    });
    (this->*comando)();
}

// ---- record cycle ------------------------------------------------------------------------------

void TfrmCadastroUsuario::Novo() {
    // Adding the row fires cdsUsuarioBeforeInsert, which brings up the details page, and that page
    // change frees both change commands. The flags are therefore cleared after this call; set
    // earlier, they would be overwritten.
    cdsUsuario->append();
    trocaSenhaLiberada_ = false;
    trocaEmailLiberada_ = false;
    atualizaComandos();
    edtSenha->clear();
    // The login editor takes the focus last, once its page is in front and atualizaComandos has
    // made it writable.
    edtEmail->setFocus();
}

// The post carries the whole save: the module's checks run first, and cdsUsuarioAfterPost then
// sends the row to the database. Nothing happens when no edit is open.
void TfrmCadastroUsuario::Salvar() {
    if (cdsUsuario->isEditing()) cdsUsuario->post();
}

void TfrmCadastroUsuario::Cancelar() {
    if (cdsUsuario->isEditing()) cdsUsuario->cancel();
}

// Hooked to the dataset and not to the command, so any way of starting an insert shows the page
// where it is filled in.
void TfrmCadastroUsuario::cdsUsuarioBeforeInsert() { mostraPagina(tabDetalhes); }

bool TfrmCadastroUsuario::aplicaAlteracoes() {
    WaitCursor espera;
    const int falhas = cdsUsuario->applyUpdates(-1);
    fechaConexao();
    // Both conditions are needed. If one record failed and the user then dropped it in the error
    // dialog, no change is pending any more, yet the record was not written and the result must be
    // false.
    return falhas == 0 && cdsUsuario->changeCount() == 0;
}

void TfrmCadastroUsuario::cdsUsuarioAfterPost() {
    // Read before the refresh, which reloads the rows and can move the current position; the
    // address then finds the saved account again.
    const QString email = cdsUsuario->fieldByName(QStringLiteral("Email")).asString();
    // Cleared first, so an error inside the guarded block leaves it false.
    gravado_ = false;
    ui::executa([&] {
        gravado_ = aplicaAlteracoes();
        // The rows are read again only when no change is pending, so a change that could not be
        // applied stays in the dataset for another attempt.
        if (cdsUsuario->changeCount() == 0) {
            cdsUsuario->refresh();
            // The search may fail: an account just made inactive is no longer listed under Ativos.
            // The comparison of addresses further down then keeps whatever row is current from
            // being taken for the saved one.
            cdsUsuario->locate(QStringLiteral("Email"), email, LocateCaseInsensitive);
        }
    });
    fechaConexao();
    // The signed-in user's own group takes effect at once.
    if (gravado_ && !cdsUsuario->isEmpty() &&
        cdsUsuario->fieldByName(QStringLiteral("UsuarioID")).asInteger() == sessao_.UsuarioID && sessao_.UsuarioID > 0 &&
        cdsUsuario->fieldByName(QStringLiteral("Email")).asString().compare(email, Qt::CaseInsensitive) == 0)
        sessao_.GrupoAcessoID = cdsUsuario->fieldByName(QStringLiteral("GrupoAcessoID")).asInteger();
    // From here on the steps are the same for a save that failed: the typed password is wiped and
    // the list comes back to the front.
    bNovoRegistro = false;
    edtSenha->clear();
    mostraPagina(tabUsuarios);
    ajustaColunas();
}

// Leaves the window as it is after a save, except that no row was rewritten and the columns need
// no new fitting.
void TfrmCadastroUsuario::cdsUsuarioAfterCancel() {
    bNovoRegistro = false;
    edtSenha->clear();
    mostraPagina(tabUsuarios);
}

// ---- change commands ---------------------------------------------------------------------

void TfrmCadastroUsuario::TrocarSenha() {
    // A call while the command is off does nothing, such as a second change before the user has
    // visited another page.
    if (!actTrocarSenha->isEnabled()) return;
    QString texto;
    if (!messages().inputText(QStringLiteral("Trocar Senha"), QStringLiteral("Digite a nova senha:"), &texto, true))
        return;
    // TfrmAlterarSenha also trims the current password before it checks it, so spaces at the ends
    // must not enter the hash here either.
    texto = texto.trimmed();
    if (texto.isEmpty()) {
        messages().show(kAviso, QStringLiteral("A senha não foi alterada pois foi informado uma senha vazia."),
                        Icon::Information);
        return;
    }
    // The limit is tested here because the text comes from an input box and not from edtSenha,
    // which has its limit set in the constructor.
    if (texto.size() > TamanhoMaximoSenha) {
        messages().show(kAviso,
                        QStringLiteral("A senha não foi alterada pois a senha pode ter no máximo %1 caracteres.")
                            .arg(TamanhoMaximoSenha),
                        Icon::Information);
        return;
    }
    // Computed before the edit starts, so a failure here leaves the account untouched. Only the
    // hash goes into the field, not the typed text.
    const QString hash = HashSenha(texto);
    cdsUsuario->edit();
    cdsUsuario->fieldByName(QStringLiteral("Senha")).setAsString(hash);
    // A refused post does not get as far as cdsUsuarioAfterPost, where the flag is otherwise
    // reset. A true left over from an earlier save would then announce a success that did not
    // happen.
    gravado_ = false;
    cdsUsuario->post();   // the save checks run; a refusal leaves the account in edit
    if (!gravado_) return;   // not applied: the error was shown
    messages().show(kAviso, QStringLiteral("Senha Alterada com Sucesso!"), Icon::Information);
    mostraPagina(tabUsuarios);
    // Must stay last: showing the list can count as a page visit, which would free the command
    // again.
    trocaSenhaLiberada_ = false;
}

void TfrmCadastroUsuario::TrocarEmail() {
    if (!actTrocarEmail->isEnabled()) return;
    QString texto;
    if (!messages().inputText(QStringLiteral("Trocar E-mail"), QStringLiteral("Informe o novo E-mail:"), &texto,
                              false))
        return;
    // Normalised before the tests, so that the emptiness, the length and the search for duplicates
    // all concern the text that would be stored.
    const QString email = TdmCadastroUsuario::normalizaEmail(texto);
    if (email.isEmpty()) {
        messages().show(kAviso, QStringLiteral("O E-mail não foi alterada pois foi informado um E-mail vazio."),
                        Icon::Information);
        return;
    }
    // An address of exactly 150 characters is still accepted; one of 151 is refused.
    if (email.size() > kTamanhoMaximoEmail) {
        messages().show(kAviso,
                        QStringLiteral("O E-mail não foi alterado pois o E-mail pode ter no máximo %1 caracteres.")
                            .arg(kTamanhoMaximoEmail),
                        Icon::Information);
        return;
    }
    const int usuario = cdsUsuario->fieldByName(QStringLiteral("UsuarioID")).asInteger();
    // Asked before the edit begins, so an address already in use is reported without leaving the
    // account in an open edit.
    if (dm_->emailEmUso(email, usuario)) {
        messages().show(kAviso, TdmCadastroUsuario::mensagemEmailEmUso(), Icon::Information);
        mostraPagina(tabDetalhes);
        edtEmail->setFocus();
        return;
    }
    cdsUsuario->edit();
    cdsUsuario->fieldByName(QStringLiteral("Email")).setAsString(email);
    // Reset for the same reason as in TrocarSenha: after a refused post, nothing else would clear
    // an old true.
    gravado_ = false;
    cdsUsuario->post();   // the save checks run: an invalid address is refused there
    if (!gravado_) return;
    messages().show(kAviso, QStringLiteral("E-mail Alterado com Sucesso!"), Icon::Information);
    mostraPagina(tabUsuarios);
    // Cleared after the page change, which may have set it again.
    trocaEmailLiberada_ = false;
}

// ---- deletion --------------------------------------------------------------------------------

bool TfrmCadastroUsuario::recusaExclusao(const QString& motivo) {
    // The constant false lets podeExcluir show the reason and refuse in one statement.
    messages().show(kAtencao, motivo + kFechoExclusao, Icon::Information);
    return false;
}

// Turns the first obstacle reported by the query into a message. Every reason except Nenhum
// returns false through recusaExclusao, so a true result means the user has seen no message yet.
bool TfrmCadastroUsuario::podeExcluir(int usuarioID) {
    using Motivo = shell::RecusaExclusaoUsuario::Motivo;
    const shell::RecusaExclusaoUsuario r = shell::recusaExclusaoUsuario(sessao_, usuarioID);
    switch (r.motivo) {
    case Motivo::ValidouPerfilIdeal:
        return recusaExclusao(QStringLiteral(
            "Impossível excluir o Usuário, pois o mesmo já validou um mapeamento de perfil ideal."));
    case Motivo::RecusouColaborador:
        return recusaExclusao(QStringLiteral("Impossível excluir o Usuário, pois o mesmo já recusou um colaborador."));
    case Motivo::Conectado:
        return recusaExclusao(QStringLiteral(
            "Impossível excluir o Usuário selecionado, pois encontra-se logado no sistema atualmente."));
    case Motivo::Vinculo:
        // Any other record that names the account and keeps the database from
        // deleting it: a clear refusal instead of the server's error.
        return recusaExclusao(mensagemVinculo(r.tabela));
    case Motivo::Nenhum:
        break;
    }
    return true;
}

// Translates a table name into words for the message, ignoring letter case: "logacesso" gives
// "acessos ao sistema". The names in the list are distinct, so at most one matches although the
// loop runs to its end.
QString TfrmCadastroUsuario::mensagemVinculo(const QString& tabela) {
    // Records that may name an account, as the user knows them.
    static const struct { const char* tabela; const char* registros; } kNomes[] = {
        {"Arquivos", "arquivos anexados"},
        {"AtualizacaoErroLog", "registros de erros de atualização"},
        {"BudgetLog", "histórico de orçamentos"},
        {"BudgetOperacao", "operações de orçamento"},
        {"Colaborador", "colaboradores"},
        {"ColaboradorAdmissaoRescisao", "admissões e rescisões"},
        {"ColaboradorEntrevista", "entrevistas"},
        {"ColaboradorOcorrencia", "ocorrências de colaboradores"},
        {"Equipe", "equipes"},
        {"EstoqueItemOperacao", "movimentações de estoque"},
        {"FolhaPagamento", "folhas de pagamento"},
        {"GestaoEncontro", "encontros de gestão de equipes"},
        {"HistoricoAPR", "análises de perfil"},
        {"LogAcesso", "acessos ao sistema"},
        {"LogOcupacao", "histórico de ocupações"},
        {"PlanoCarreiraAjuste", "ajustes de plano de carreira"},
        {"PreMapeamento", "pré-mapeamentos"},
    };
    // Stays in place when the table is not in the list, so the message is complete for a table
    // added later too.
    QString registros = QStringLiteral("outros registros do sistema");
    for (const auto& n : kNomes)
        if (tabela.compare(QLatin1String(n.tabela), Qt::CaseInsensitive) == 0) registros = QString::fromUtf8(n.registros);
    return QStringLiteral("Impossível excluir o Usuário, pois o mesmo está vinculado a %1.").arg(registros);
}

void TfrmCadastroUsuario::Excluir() {
    if (!cdsUsuario->active()) return;
    // A new account not saved yet is asked about, then dropped.
    if (cdsUsuario->state() == DataSetState::Insert) {
        // The row exists only in the client dataset, so neither the check for linked records nor
        // the deletion on the server is passed along.
        ui::excluiRegistro(*cdsUsuario, {});
        return;
    }
    if (cdsUsuario->isEmpty()) return;
    // Taken before the deletion starts, since both steps below need it and the row may no longer
    // be current by then.
    const int usuario = cdsUsuario->fieldByName(QStringLiteral("UsuarioID")).asInteger();
    const bool excluido = ui::excluiRegistro(*cdsUsuario, {
        .verifica = [&] {
            // podeExcluir has already told the user the reason, so the exception only has to end
            // the deletion. The connection is closed before the throw, because nothing after it
            // would run.
            const bool pode = podeExcluir(usuario);
            fechaConexao();
            if (!pode) throw Abort();
        },
        // The sign-in log and the account go together, or neither does.
        .exclui = [&] {
            WaitCursor espera;
            shell::excluiUsuario(sessao_, *cdsUsuario, usuario);
        },
    });
    // False covers a user who declined as well as a refused check; in both cases the list and the
    // page stay as they were.
    if (!excluido) return;
    cdsUsuario->refresh();
    fechaConexao();
    bNovoRegistro = false;
    mostraPagina(tabUsuarios);
    ajustaColunas();
}

// ---- closing ---------------------------------------------------------------------------------

bool TfrmCadastroUsuario::podeFechar() {
    // An open edit is saved on closing, not thrown away. If the post is refused, the window stays
    // open with the account still in edit, and the refusal shows which field to correct.
    if (!ui::executa([this] {
            if (cdsUsuario->isEditing()) cdsUsuario->post();
        }))
        return false;
    // A dataset that never opened has nothing to lose and must not hold the window open.
    if (!cdsUsuario->active() || cdsUsuario->changeCount() == 0) {
        fechaConexao();
        return true;
    }
    // Starts as false, so an error during this new attempt keeps the window open. The attempt
    // concerns changes that an earlier save could not apply.
    bool ok = false;
    ui::executa([&] {
        aplicaAlteracoes();
        // Records the user chose to drop in the update-error dialog no longer hold the window.
        ok = cdsUsuario->changeCount() == 0;
    });
    fechaConexao();
    // The window may stay open after a failed attempt, so the commands must fit the record as it
    // is now.
    atualizaComandos();
    return ok;
}

// Runs podeFechar unless the closing was already accepted in done; an ignored event leaves the
// window as it is.
void TfrmCadastroUsuario::closeEvent(QCloseEvent* event) {
    if (!fechamentoAceito_ && !podeFechar()) {
        event->ignore();
        return;
    }
    // QDialog answers a close event by rejecting the dialog, which leads into done. The flag tells
    // done that the question is settled, so saving and its messages do not run twice.
    QScopedValueRollback<bool> aceito(fechamentoAceito_, true);
    QDialog::closeEvent(event);
}

// Escape and a direct accept or reject come through here without a close event, so the same
// question is asked. Returning without calling the base keeps the dialog running.
void TfrmCadastroUsuario::done(int result) {
    if (!fechamentoAceito_ && !podeFechar()) return;
    // Covers the opposite direction, a close event raised while the base finishes the dialog. The
    // rollback clears the flag afterwards, so a later closing is checked afresh.
    QScopedValueRollback<bool> aceito(fechamentoAceito_, true);
    QDialog::done(result);
}

} // namespace talvane
