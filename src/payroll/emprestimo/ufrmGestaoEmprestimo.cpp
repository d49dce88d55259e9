/*
 * Runs the loan window: a list tab and a details tab over the datasets of TdmGestaoEmprestimo.
 * Buttons lead to methods such as Novo and NovaParcela, which save pending work through
 * gravaEmprestimo and gravaParcela before they go on. Posting a record applies it to the database
 * from its afterPost handler, and a failure there throws Abort, which ends the surrounding
 * ui::executa with false. Instalments depend on a stored loan, so the loan is written first.
 * abaAtual_ holds the accepted tab, and mudandoAba_ silences the tab and scroll handlers while the
 * code itself moves the tab or the cursor.
 */
#include "payroll/emprestimo/ufrmGestaoEmprestimo.h"

#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/exclusao.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "payroll/banco.h"
#include "payroll/folha/consultasFolha.h"
#include "payroll/emprestimo/emprestimo.h"
#include "payroll/emprestimo/udmGestaoEmprestimo.h"
#include "payroll/emprestimo/ufrmEmprestimoConfigParcelas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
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

namespace {

// A dataset holding something not yet in the database: an open edit, or
// changes posted and not applied (an apply refused by a conflict).
bool pendente(const ClientDataSet* ds) { return ds->active() && (ds->isEditing() || ds->changeCount() > 0); }

} // namespace

TfrmGestaoEmprestimo::TfrmGestaoEmprestimo(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmGestaoEmprestimo"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Gestão de Empréstimo"));
    resize(980, 640);
    dm_ = new TdmGestaoEmprestimo(sessao_, this);
    cdsEmprestimo = dm_->cdsEmprestimo;
    cdsColaborador = dm_->cdsColaborador;
    cdsUsuario = dm_->cdsUsuario;
    cdsParcela = dm_->cdsParcela;
    dtsEmprestimo = new DataSource(cdsEmprestimo, this);
    dtsParcela = new DataSource(cdsParcela, this);

    // Commands.
    actInsert = ui::acaoNaJanela(this, "actInsert", QStringLiteral("&Novo"), QStringLiteral("Novo Empréstimo"),
                                 access::Tag::Nenhuma);
    ui::aoAcionar(actInsert, [this] { Novo(); });
    dsSalvar = ui::acaoNaJanela(this, "dsSalvar", QStringLiteral("&Salvar"), QStringLiteral("Salvar Edição do Empréstimo"),
                                access::Tag::Nenhuma);
    ui::aoAcionar(dsSalvar, [this] { Salvar(); });
    dsCancelar = ui::acaoNaJanela(this, "dsCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar Edição"),
                                  access::Tag::Nenhuma);
    ui::aoAcionar(dsCancelar, [this] { Cancelar(); });
    dsExcluir = ui::acaoNaJanela(this, "dsExcluir", QStringLiteral("&Excluir"),
                                 QStringLiteral("Excluir Empréstimo Selecionado"), access::Tag::Nenhuma);
    ui::aoAcionar(dsExcluir, [this] { Excluir(); });
    actNovaParcela = ui::acaoNaJanela(this, "actNovaParcela", QStringLiteral("Nova Parcela"),
                                      QStringLiteral("Inserir Nova Parcela"), access::Tag::Nenhuma);
    ui::aoAcionar(actNovaParcela, [this] { NovaParcela(); });
    actSalvarParcela = ui::acaoNaJanela(this, "actSalvarParcela", QStringLiteral("Salvar Parcela"),
                                        QStringLiteral("Salvar Parcela Selecionada"), access::Tag::Nenhuma);
    ui::aoAcionar(actSalvarParcela, [this] { SalvarParcela(); });
    actCancelarParcela = ui::acaoNaJanela(this, "actCancelarParcela", QStringLiteral("Cancelar Parcela"),
                                          QStringLiteral("Cancelar Edição da Parcela"), access::Tag::Nenhuma);
    ui::aoAcionar(actCancelarParcela, [this] { CancelarParcela(); });
    actExcluirParcela = ui::acaoNaJanela(this, "actExcluirParcela", QStringLiteral("Excluir Parcela"),
                                         QStringLiteral("Excluir Parcela Selecionada"), access::Tag::Nenhuma);
    ui::aoAcionar(actExcluirParcela, [this] { ExcluirParcela(); });
    actConfigurarPag = ui::acaoNaJanela(this, "actConfigurarPag", QStringLiteral("Parcelas Automáticas"),
                                        QStringLiteral("Configurar Parcelas Automática"), access::Tag::Nenhuma);
    ui::aoAcionar(actConfigurarPag, [this] { ConfigurarParcelas(); });
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QString(),
                               access::Tag::Nenhuma);
    addAction(actFechar);
    ui::aoAcionar(actFechar, [this] { close(); });
    access::escreve({actInsert, dsSalvar, dsExcluir, actNovaParcela, actSalvarParcela, actExcluirParcela, actConfigurarPag});

    // Layout.
    auto* barra = new QHBoxLayout;
    for (QAction* a : {actInsert, dsSalvar, dsCancelar, dsExcluir})
        barra->addWidget(ui::actionButton(a, QStringLiteral("spd") + a->objectName(), this));
    barra->addStretch(1);
    barra->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), this));
    pgcEmprestimo = new QTabWidget(this);
    pgcEmprestimo->setObjectName(QStringLiteral("pgcEmprestimo"));

    auto* tsLista = new QWidget(pgcEmprestimo);
    tsLista->setObjectName(QStringLiteral("tsListagem"));
    auto* ll = new QVBoxLayout(tsLista);
    ll->addWidget(ui::rotulo(tsLista, QStringLiteral("Listagem de Empréstimos:")));
    dbgEmprestimo = new ui::DBGrid(tsLista);
    dbgEmprestimo->setObjectName(QStringLiteral("dbgEmprestimo"));
    dbgEmprestimo->setDataSource(dtsEmprestimo);
    dbgEmprestimo->setReadOnly(true);
    dbgEmprestimo->setDeleteKeyEnabled(false);
    dbgEmprestimo->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título"), 360},
                               {QStringLiteral("calcTotalParcela"), QStringLiteral("Total Parcelas"), 110},
                               {QStringLiteral("calcValorTotal"), QStringLiteral("Valor Empréstimo"), 140}});
    // The double click just moves the tab; mudouAba then opens the instalments of the loan.
    ui::aoDuploCliqueRegistro(dbgEmprestimo, access::Tag::Nenhuma, [this] { pgcEmprestimo->setCurrentIndex(AbaDetalhes); });
    ll->addWidget(dbgEmprestimo, 1);
    pgcEmprestimo->addTab(tsLista, QStringLiteral("Listagem"));

    auto* tsDet = new QWidget(pgcEmprestimo);
    tsDet->setObjectName(QStringLiteral("tsDetalhes"));
    auto* ld = new QVBoxLayout(tsDet);
    auto* form = new QFormLayout;
    ui::Formulario f(form, dtsEmprestimo);
    edtTitulo = f.texto(QStringLiteral("Título:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    cbxColaborador = f.lookup(QStringLiteral("Colaborador:"), QStringLiteral("cbxColaborador"), QStringLiteral("ColaboradorID"),
                              cdsColaborador, QStringLiteral("ColaboradorID"), QStringLiteral("Nome"));
    mmoObs = f.memo(QStringLiteral("Observação:"), QStringLiteral("mmoObs"), QStringLiteral("Obs"), 80);
    lblDataCadastro = ui::rotulo(tsDet, QString(), QStringLiteral("lblDataCadastro"));
    f.linha(QStringLiteral("Data do Cadastro:"), lblDataCadastro);
    lblUltimaAlteracao = ui::rotulo(tsDet, QString(), QStringLiteral("lblUltimaAlteracao"));
    lblUsuario = ui::rotulo(tsDet, QString(), QStringLiteral("lblUsuario"));
    auto* linhaAlt = new QHBoxLayout;
    linhaAlt->addWidget(lblUltimaAlteracao);
    linhaAlt->addWidget(new QLabel(QStringLiteral("Por:"), tsDet));
    linhaAlt->addWidget(lblUsuario, 1);
    f.linha(QStringLiteral("Últ. Alteração:"), linhaAlt);
    ld->addLayout(form);
    auto* barraParc = new QHBoxLayout;
    for (QAction* a : {actNovaParcela, actSalvarParcela, actCancelarParcela, actExcluirParcela, actConfigurarPag}) {
        // mid(3) drops the leading "act", so actNovaParcela gets a button named spdNovaParcela;
        // the main bar above keeps the whole action name.
        auto* b = ui::actionButton(a, QStringLiteral("spd") + a->objectName().mid(3), tsDet);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barraParc->addWidget(b);
    }
    barraParc->addStretch(1);
    ld->addLayout(barraParc);
    dbgParcela = new ui::DBGrid(tsDet);
    dbgParcela->setObjectName(QStringLiteral("dbgParcela"));
    dbgParcela->setDataSource(dtsParcela);
    dbgParcela->setRowSelect(false);
    dbgParcela->setDeleteKeyEnabled(false);
    // ExcluirParcela asks the question itself, so the grid must not ask as well.
    dbgParcela->setConfirmDelete(false);
    dbgParcela->setColumns({{QStringLiteral("calcNumParcela"), QStringLiteral("Num. Parcela"), 90},
                            {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 200},
                            {QStringLiteral("Valor"), QStringLiteral("Valor"), 110},
                            {QStringLiteral("DataVencimento"), QStringLiteral("Dt. Vencimento"), 110},
                            {QStringLiteral("DataPagamento"), QStringLiteral("Dt. Pagamento"), 110},
                            {QStringLiteral("FormaPag"), QStringLiteral("Forma"), 140},
                            {QStringLiteral("Obs"), QStringLiteral("Observações"), 200}});
    ld->addWidget(dbgParcela, 1);
    auto* rodape = new QHBoxLayout;
    lblNumParcelas = ui::rotulo(tsDet, QString(), QStringLiteral("lblNumParcelas"));
    lblValorTotal = ui::rotulo(tsDet, QString(), QStringLiteral("lblValorTotal"));
    rodape->addWidget(lblNumParcelas);
    rodape->addSpacing(20);
    rodape->addWidget(lblValorTotal);
    rodape->addStretch(1);
    ld->addLayout(rodape);
    pgcEmprestimo->addTab(tsDet, QStringLiteral("Detalhes"));

    auto* root = new QVBoxLayout(this);
    root->addLayout(barra);
    root->addWidget(pgcEmprestimo, 1);

    // Dataset events.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        // A loan column sends the focus to its own input; other columns belong to an instalment,
        // where the focus goes to the grid and then to the refused cell.
        if (r.campo == QLatin1String("Titulo") || r.campo == QLatin1String("ColaboradorID")) {
            atencao(r.texto, r.campo == QLatin1String("Titulo") ? static_cast<QWidget*>(edtTitulo) : cbxColaborador);
            return;
        }
        atencao(r.texto, dbgParcela);
        const int col = dbgParcela->columnOfField(r.campo), lin = dbgParcela->dataModel()->currentRow();
        if (col >= 0 && lin >= 0) dbgParcela->setCurrentIndex(dbgParcela->model()->index(lin, col));
    };
    cdsEmprestimo->afterPost.liga(this, [this](ClientDataSet& ds) {
        // applyUpdates returns the number of rows that failed. Throwing here tells whoever posted
        // that the loan is not in the database; its change stays in the log, where pendente still
        // finds it.
        if (ds.applyUpdates(-1) > 0) throw Abort();
    });
    cdsEmprestimo->afterScroll.liga(this, [this](ClientDataSet&) {
        atualizaRotulos();
        // A new current loan needs its own instalments, but just while the details tab shows. The
        // mudandoAba_ test stops the refresh and locate in atualizaParcelas from calling it again.
        if (abaAtual_ == AbaDetalhes && !mudandoAba_) atualizaParcelas();
    });
    cdsParcela->afterPost.liga(this, [this](ClientDataSet&) { aplicaParcelas(); });
    for (ClientDataSet* ds : {cdsEmprestimo, cdsParcela})
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    for (DataSource* s : {dtsEmprestimo, dtsParcela}) {
        connect(s, &DataSource::stateChanged, this, &TfrmGestaoEmprestimo::atualizaAcoes);
        connect(s, &DataSource::dataReset, this, &TfrmGestaoEmprestimo::atualizaAcoes);
    }
    ui::aoMudarAba(pgcEmprestimo, [this](int i) { mudouAba(i); });
    // Comes last: opening the datasets can fire the handlers linked above, and they use the
    // labels, grids and actions.
    abre();
}

TfrmGestaoEmprestimo::~TfrmGestaoEmprestimo() = default;

void TfrmGestaoEmprestimo::abre() {
    if (!payroll::temBanco(sessao_)) return;
    ui::executa([this] { dm_->abre(); }, ui::Ampulheta::Sim);
    pgcEmprestimo->setCurrentIndex(AbaListagem);
    atualizaRotulos();
    atualizaAcoes();
}

int TfrmGestaoEmprestimo::emprestimoAtual() const { return dm_->emprestimoAtual(); }

void TfrmGestaoEmprestimo::atencao(const QString& texto, QWidget* foco) {
    // The tab is moved with its handler silenced, since mudouAba could save or reread records in
    // the middle of a refusal.
    mudandoAba_ = true;
    pgcEmprestimo->setCurrentIndex(AbaDetalhes);
    abaAtual_ = AbaDetalhes;
    mudandoAba_ = false;
    ui::messages().show(QStringLiteral("Atenção"), texto, ui::Icon::Information);
    if (foco) foco->setFocus();
}

void TfrmGestaoEmprestimo::numeraParcelas() { dm_->numeraParcelas(); }

void TfrmGestaoEmprestimo::atualizaParcelas() {
    // Instalments typed and not stored are saved before the list is read
    // again; refused, they stay on screen as typed.
    if (pendente(cdsParcela) && !gravaParcela()) return;
    // Kept before the refresh below, which may leave the cursor on another loan.
    const int id = emprestimoAtual();
    ui::executa([this, id] {
        dm_->abreParcelas(id);
        numeraParcelas();
        cdsParcela->refresh();     // the numbers into the calculated field
        // This refresh brings the loan's totals and stamp from the database. A loan being edited
        // is left alone, as rereading it would put the typed values at risk.
        if (!pendente(cdsEmprestimo)) {
            // Refresh and locate move the cursor, and afterScroll would otherwise start this
            // method again.
            mudandoAba_ = true;
            cdsEmprestimo->refresh();
            if (id > 0) cdsEmprestimo->locate(QStringLiteral("EmprestimoID"), id);
            mudandoAba_ = false;
        }
    });
    atualizaRotulos();
    atualizaAcoes();
}

void TfrmGestaoEmprestimo::atualizaRotulos() {
    // With no current loan the dates and user become blank and the totals 0, so values of a former
    // loan do not linger.
    const bool tem = cdsEmprestimo->active() && !cdsEmprestimo->isEmpty();
    const auto dh = [&](const char* campo) {
        const QDateTime d = tem ? cdsEmprestimo->fieldByName(QLatin1String(campo)).asDateTime() : QDateTime();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
    };
    lblDataCadastro->setText(dh("DataCadastro"));
    lblUltimaAlteracao->setText(dh("UltimaAlteracao"));
    const int usuario = tem ? cdsEmprestimo->fieldByName(QStringLiteral("UsuarioIDAlteracao")).asInteger() : 0;
    // Qt guesses the format of a label's text by default, and a user name containing tags would be
    // rendered as rich text.
    lblUsuario->setTextFormat(Qt::PlainText);
    lblUsuario->setText(usuario > 0 ? cdsUsuario->lookup(QStringLiteral("UsuarioID"), {usuario}, QStringLiteral("Nome")).toString()
                                    : QString());
    lblNumParcelas->setText(QStringLiteral("Nº de Parcelas: %1").arg(tem ? cdsEmprestimo->fieldByName(QStringLiteral("calcTotalParcela")).asInteger() : 0));
    lblValorTotal->setText(QStringLiteral("Valor Total: %1")
                               .arg(fmt::money(tem ? cdsEmprestimo->fieldByName(QStringLiteral("calcValorTotal")).asFloat() : 0)));
}

// Sets the buttons from three facts: unsaved work in the loan, unsaved work in an instalment, and
// a loan open on the details tab. With an instalment in edit, its save and cancel buttons are on
// while the new, delete and automatic instalment buttons are off.
void TfrmGestaoEmprestimo::atualizaAcoes() {
    const bool ativo = cdsEmprestimo->active();
    const bool editando = ativo && pendente(cdsEmprestimo);
    const bool parcEditando = pendente(cdsParcela);
    const bool detalhe = abaAtual_ == AbaDetalhes && ativo && !cdsEmprestimo->isEmpty();
    actInsert->setEnabled(ativo && !editando && !parcEditando);
    dsSalvar->setEnabled(editando);
    dsCancelar->setEnabled(editando);
    dsExcluir->setEnabled(ativo && !cdsEmprestimo->isEmpty() && !editando);
    actNovaParcela->setEnabled(detalhe && !parcEditando);
    actSalvarParcela->setEnabled(parcEditando);
    actCancelarParcela->setEnabled(parcEditando);
    actExcluirParcela->setEnabled(detalhe && cdsParcela->active() && !cdsParcela->isEmpty() && !parcEditando);
    actConfigurarPag->setEnabled(detalhe && !parcEditando);
}

// Decides whether a tab change stands. By the time it runs the tab has already moved, so a refused
// change is undone by volta, which goes back to abaAtual_; that field is updated on the accepted
// paths.
void TfrmGestaoEmprestimo::mudouAba(int indice) {
    if (mudandoAba_) return;
    const auto volta = [this] {
        mudandoAba_ = true;
        pgcEmprestimo->setCurrentIndex(abaAtual_);
        mudandoAba_ = false;
    };
    if (abaAtual_ == AbaListagem && indice == AbaDetalhes) {
        // An empty list has no loan to show, except while a new one is being inserted.
        if (cdsEmprestimo->isEmpty() && cdsEmprestimo->state() != DataSetState::Insert) {
            volta();
            return;
        }
        // Set before the reread, because atualizaAcoes, called at its end, enables the instalment
        // buttons by this field.
        abaAtual_ = indice;
        atualizaParcelas();
    } else if (indice == AbaListagem) {
        // Leaving the details saves both records, the loan first; if either is refused the user
        // stays where the edit is.
        if (!gravaEmprestimo() || !gravaParcela()) {
            volta();
            return;
        }
        abaAtual_ = indice;
    }
    atualizaAcoes();
}

// Settles the loan's pending work in one of two ways. An open edit is posted, and afterPost
// applies it; changes posted earlier but not accepted are applied again directly, since no post
// would fire for them. An Abort from the post passes through to the caller.
bool TfrmGestaoEmprestimo::aplicaEmprestimo() {
    if (!pendente(cdsEmprestimo)) return true;
    if (cdsEmprestimo->isEditing()) cdsEmprestimo->post();   // applied by its afterPost
    else if (cdsEmprestimo->applyUpdates(-1) > 0) return false;
    return cdsEmprestimo->changeCount() == 0;
}

bool TfrmGestaoEmprestimo::gravaEmprestimo() {
    if (!pendente(cdsEmprestimo)) return true;
    // Asked before the save: afterwards the key exists and a new loan looks like an old one.
    const bool novo = emprestimoAtual() <= 0;
    const bool ok = ui::executa([this] { return aplicaEmprestimo(); });
    if (ok && novo) atualizaParcelas();   // the new loan's key came from its insert
    atualizaAcoes();
    return ok;
}

// Runs from the afterPost of cdsParcela, or from gravaParcela when a posted change still waits. It
// has no result to test: failure is signalled by Abort, which also stops the code that posted.
void TfrmGestaoEmprestimo::aplicaParcelas() {
    // The stamp below writes the loan's row: an edit of it still open here
    // would then meet that row changed under it, so the edit goes first.
    if (!aplicaEmprestimo()) throw Abort();
    // Read after the loan is saved, since a new loan gets its key then.
    const int id = emprestimoAtual();
    if (!payroll::aplicaParcelas(sessao_, *cdsParcela, id)) throw Abort();
    // The loan as stored now (its stamp and totals), so that its next edit
    // starts from the row the database holds.
    const QScopedValueRollback guarda(mudandoAba_, true);
    // The guard keeps afterScroll from rereading the instalments at this point; it restores the
    // flag when the method ends, by exception too.
    cdsEmprestimo->refresh();
    if (id > 0) cdsEmprestimo->locate(QStringLiteral("EmprestimoID"), id);
    // Queued until control returns to the event loop: atualizaParcelas closes and reopens
    // cdsParcela, which must not happen inside that dataset's own afterPost.
    QMetaObject::invokeMethod(this, [this] { atualizaParcelas(); }, Qt::QueuedConnection);
}

// True means that no instalment change is left pending, either because it was stored or because
// there was none.
bool TfrmGestaoEmprestimo::gravaParcela() {
    if (!pendente(cdsParcela)) return true;
    // A loan edit that cannot be saved keeps the instalment in edit too.
    if (!gravaEmprestimo()) return false;
    const bool ok = ui::executa([this] {
        // A change left in the log by a refused apply has no edit to post, so it is applied
        // directly.
        if (cdsParcela->isEditing()) cdsParcela->post();   // applied by its afterPost
        else aplicaParcelas();
        return cdsParcela->changeCount() == 0;
    });
    atualizaAcoes();
    return ok;
}

bool TfrmGestaoEmprestimo::Novo() {
    // Pending work is stored first; a refusal gives up the new loan and leaves the edit as it was.
    if (!gravaParcela() || !gravaEmprestimo()) return false;
    // The handler is silenced because mudouAba would send the window back: an empty list that is
    // not yet in insert has no details to show.
    mudandoAba_ = true;
    pgcEmprestimo->setCurrentIndex(AbaDetalhes);
    abaAtual_ = AbaDetalhes;
    mudandoAba_ = false;
    if (!ui::executa([this] { cdsEmprestimo->append(); })) return false;
    // A new loan has no key, so it starts with an empty instalment list and no numbers; an unsaved
    // first instalment then shows 0 + 1 = 1.
    ui::executa([this] { dm_->abreParcelas(-1); });
    dm_->numeraParcelas(true);
    atualizaRotulos();
    edtTitulo->setFocus();
    atualizaAcoes();
    return true;
}

bool TfrmGestaoEmprestimo::Salvar() {
    const bool ok = gravaEmprestimo();
    atualizaRotulos();
    atualizaAcoes();
    return ok;
}

bool TfrmGestaoEmprestimo::Cancelar() {
    if (!pendente(cdsEmprestimo)) return false;
    // Asked before the cancel, which removes the new record and can leave the cursor on another
    // loan.
    const bool novo = emprestimoAtual() <= 0;
    if (cdsEmprestimo->isEditing()) cdsEmprestimo->cancel();
    // A loan posted but refused by the database is no longer in edit; dropping the log undoes it
    // as well.
    if (cdsEmprestimo->changeCount() > 0) cdsEmprestimo->cancelUpdates();
    if (novo) pgcEmprestimo->setCurrentIndex(AbaListagem);
    atualizaRotulos();
    atualizaAcoes();
    return true;
}

bool TfrmGestaoEmprestimo::Excluir() {
    // Without a stored key there is nothing to delete in the database; a new loan is dropped
    // through Cancelar.
    if (emprestimoAtual() <= 0) return false;
    // Separates two results that ok alone would not: the user declining, where ok is true and
    // excluido false, and a deletion that failed.
    bool excluido = false;
    const bool ok = ui::executa([this, &excluido] {
        excluido = ui::excluiRegistro(*cdsEmprestimo, {.pergunta = [] { return ui::confirmaExclusao(QString()); }});
        if (!excluido) return true;
        if (cdsEmprestimo->applyUpdates(-1) > 0) return false;
        cdsEmprestimo->refresh();
        return true;
    });
    if (ok && !excluido) return false;
    pgcEmprestimo->setCurrentIndex(AbaListagem);
    atualizaRotulos();
    atualizaAcoes();
    return ok;
}

bool TfrmGestaoEmprestimo::NovaParcela() {
    // An instalment carries the key of its loan, so a new loan is stored first; with no key above
    // 0 the method stops.
    if (!gravaEmprestimo() || emprestimoAtual() <= 0) return false;
    if (!gravaParcela()) return false;
    if (!ui::executa([this] { cdsParcela->append(); })) return false;
    // Puts the cursor on the description of the new row, ready for typing, provided the grid has
    // that column and a current row.
    const int col = dbgParcela->columnOfField(QStringLiteral("Descricao")), lin = dbgParcela->dataModel()->currentRow();
    if (col >= 0 && lin >= 0) {
        dbgParcela->setFocus();
        dbgParcela->setCurrentIndex(dbgParcela->model()->index(lin, col));
    }
    atualizaAcoes();
    return true;
}

bool TfrmGestaoEmprestimo::SalvarParcela() {
    const bool ok = gravaParcela();
    atualizaAcoes();
    return ok;
}

bool TfrmGestaoEmprestimo::CancelarParcela() {
    if (!pendente(cdsParcela)) return false;
    if (cdsParcela->isEditing()) cdsParcela->cancel();
    if (cdsParcela->changeCount() > 0) cdsParcela->cancelUpdates();
    atualizaAcoes();
    return true;
}

bool TfrmGestaoEmprestimo::ExcluirParcela() {
    if (!cdsParcela->active() || cdsParcela->isEmpty()) return false;
    // A new instalment not saved yet is asked about too, then dropped: nothing to store.
    const bool nova = cdsParcela->state() == DataSetState::Insert;
    bool excluido = false;
    const bool ok = ui::executa([this, nova, &excluido] {
        // The deletion stamps the loan's row: the loan's own edit is saved first.
        const auto gravaAntes = [this] {
            if (!gravaEmprestimo()) throw data::Abort();
        };
        excluido = ui::excluiRegistro(
            *cdsParcela, {.pergunta = [] { return ui::confirmaExclusao(QStringLiteral("a parcela selecionada")); },
                          .verificaDepois = gravaAntes});
        // Nothing goes to the database when the user declined or the row had not been stored;
        // otherwise the deletion is applied, and a failure makes ok false.
        return !excluido || nova || payroll::aplicaParcelas(sessao_, *cdsParcela, emprestimoAtual());
    });
    if (ok && !excluido) return false;
    // Reread so that the remaining rows are numbered anew: with the second of five gone, the old
    // third becomes 2.
    atualizaParcelas();
    return ok;
}

bool TfrmGestaoEmprestimo::ConfigurarParcelas() {
    // The dialog writes straight to the database for the loan it asks this window for, so the loan
    // must be stored and no instalment left in edit.
    if (!gravaEmprestimo() || !gravaParcela() || emprestimoAtual() <= 0) return false;
    return ui::executa([this] {
        auto dlg = std::make_unique<TfrmEmprestimoConfigParcelas>(sessao_, this);
        ui::execModal(dlg.get());
        // Read again whether or not the dialog was accepted, so a true result means it ran, not
        // that instalments were created.
        atualizaParcelas();
    });
}

void TfrmGestaoEmprestimo::closeEvent(QCloseEvent* event) {
    // fechando_ is set by done once the work is saved, so a close that follows does not save
    // again. If a save fails the event is ignored and the window stays open.
    if (!fechando_ && !(gravaParcela() && gravaEmprestimo())) {
        event->ignore();
        return;
    }
    ui::TfrmBase::closeEvent(event);
}

void TfrmGestaoEmprestimo::done(int result) {
    // Esc and the dialog's accept or reject arrive here without a close event, so the same check
    // is needed. The flag is set before the base call, which may close the window and bring
    // closeEvent.
    if (!fechando_ && !(gravaParcela() && gravaEmprestimo())) return;
    fechando_ = true;
    ui::TfrmBase::done(result);
}

} // namespace talvane
