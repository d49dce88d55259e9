/*
 * Runs the category register window: four views, chosen by radio buttons, over one list of
 * occurrence types and one of categories filtered by kind. ajustaVisao() switches views by
 * pointing the grid's source at the right list, and visaoAtual_ decides through dataSetAtual()
 * which list the commands act on. gravaPendente() posts and applies an edit at once; changing
 * view, adding a row, deleting a stored row and closing use it to clear pending work first.
 * Database work runs inside ui::executa, which keeps errors from leaving the command.
 */
#include "comum/ufrmCadastroCategoria.h"

#include "comum/categorias.h"
#include "comum/udmCadastroCategoria.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/exclusao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/updateerrordialog.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::WaitCursor;

namespace {

using ui::atencao;

// A window's "delete" key runs the window's delete command.
class TeclaExcluir : public QObject {
public:
    TeclaExcluir(QAction* acao, QObject* parent) : QObject(parent), acao_(acao) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // The numeric keypad's Del carries KeypadModifier, so that bit is ignored; Shift+Del
            // and Ctrl+Del pass through.
            if (k->key() == Qt::Key_Delete && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (acao_->isVisible() && acao_->isEnabled()) acao_->trigger();
                // Consumed even when the command is off, so the grid does not act on the key
                // itself.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction* acao_;
};

} // namespace

// ---- radio group -------------------------------------------------------------------------------

TRadioGroupTipoCategoria::TRadioGroupTipoCategoria(QWidget* parent) : QGroupBox(QStringLiteral("Tipo de Categoria"), parent) {
    setObjectName(QStringLiteral("rdgTipo"));
    grupo_ = new QButtonGroup(this);
    grupo_->setExclusive(true);
    auto* l = new QHBoxLayout(this);
    const QStringList nomes{QStringLiteral("Cursos e Formação"), QStringLiteral("Budget"), QStringLiteral("Estoque"),
                            QStringLiteral("Ocorrências")};
    // A button's id is its position, 0 to 3, and the window compares these ids with
    // CursosFormacao, Budget and Ocorrencias. The order of the labels must therefore agree with
    // those constants.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes[i], this);
        b->setObjectName(QStringLiteral("rdgTipoItem%1").arg(i));
        grupo_->addButton(b, i);
        l->addWidget(b);
    }
    l->addStretch(1);
}

// Gives -1 when no button is checked, which ajustaVisao() treats as CursosFormacao.
int TRadioGroupTipoCategoria::itemIndex() const { return grupo_->checkedId(); }

void TRadioGroupTipoCategoria::setItemIndex(int index) {
    // An index that has no button, such as -1, falls through and clears the choice.
    if (QAbstractButton* b = grupo_->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* atual = grupo_->checkedButton()) {
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted for that one call.
        grupo_->setExclusive(false);
        atual->setChecked(false);
        grupo_->setExclusive(true);
    }
}

QStringList TRadioGroupTipoCategoria::items() const {
    QStringList r;
    for (QAbstractButton* b : grupo_->buttons()) r << b->text();
    return r;
}

// ---- window ------------------------------------------------------------------------------------

TfrmCadastroCategoria::TfrmCadastroCategoria(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmCadastroCategoria"));
    setWindowTitle(QStringLiteral("Cadastro de Categorias"));
    resize(520, 560);

    // The module creates both lists and the window keeps plain pointers to them, good for as long
    // as dm_, a child of this window, lives.
    dm_ = new TdmCadastroCategoria(sessao_, this);
    cdsCategoria = dm_->cdsCategoria;
    cdsOcorrenciaTipo = dm_->cdsOcorrenciaTipo;

    dtsCategoria = new DataSource(cdsCategoria, this);
    dtsCategoria->setObjectName(QStringLiteral("dtsCategoria"));
    dtsOcorrenciaTipo = new DataSource(cdsOcorrenciaTipo, this);
    dtsOcorrenciaTipo->setObjectName(QStringLiteral("dtsOcorrenciaTipo"));
    // The grid has a source of its own, which ajustaVisao() moves between the two lists, while
    // dtsCategoria stays on the categories for the memo.
    dtsLista = new DataSource(cdsCategoria, this);
    dtsLista->setObjectName(QStringLiteral("dtsLista"));

    // Commands.
    actNovo = ui::makeAction(this, QStringLiteral("actNovo"), QStringLiteral("&Novo"),
                             QStringLiteral("Inserir Nova Categoria"), access::Tag::Inclui);
    actSalvar = ui::makeAction(this, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"),
                               QStringLiteral("Salvar Categoria Selecionada"), access::Tag::Salva);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir Categoria Selecionada"), access::Tag::ExcluiImportaExporta);
    actCancelar = ui::makeAction(this, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"),
                                 QStringLiteral("Cancelar Edição da Categoria Selecionada"), access::Tag::Cancela);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QString(),
                               access::Tag::Nenhuma);
    for (QAction* a : {actNovo, actSalvar, actExcluir, actCancelar, actFechar}) addAction(a);
    ui::aoAcionar(actNovo, [this] { Novo(); });
    ui::aoAcionar(actSalvar, [this] { Salvar(); });
    ui::aoAcionar(actExcluir, [this] { Excluir(); });
    ui::aoAcionar(actCancelar, [this] { Cancelar(); });
    ui::aoAcionar(actFechar, [this] { close(); });

    // Layout.
    rdgTipo = new TRadioGroupTipoCategoria(this);
    lblLista = new QLabel(QStringLiteral("  Lista de Categorias"), this);
    lblLista->setObjectName(QStringLiteral("lblLista"));
    dbgCategoria = new ui::DBGrid(this);
    dbgCategoria->setObjectName(QStringLiteral("dbgCategoria"));
    dbgCategoria->setDataSource(dtsLista);
    dbgCategoria->setRowSelect(false);           // titles are typed in the list
    // The grid's own deletion is off because it would bypass Excluir(), with its usage check and
    // its questions; TeclaExcluir sends the key to that command instead.
    dbgCategoria->setDeleteKeyEnabled(false);
    dbgCategoria->setConfirmDelete(false);
    dbgCategoria->setSortOnTitleClick(false);
    dbgCategoria->horizontalHeader()->setStretchLastSection(true);
    dbgCategoria->installEventFilter(new TeclaExcluir(actExcluir, this));
    lblObs = new QLabel(this);
    lblObs->setObjectName(QStringLiteral("lblObs"));
    mmoObs = new QPlainTextEdit(this);
    mmoObs->setObjectName(QStringLiteral("mmoObs"));
    mmoObs->setMaximumHeight(110);
    // Bound to the category list for good; in the occurrences view the memo is hidden, not
    // rebound.
    ui::bindMemo(mmoObs, dtsCategoria, QStringLiteral("Obs"));

    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnlBotoes"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(ui::actionButton(actNovo, QStringLiteral("spdNovo"), barra));
    lb->addWidget(ui::actionButton(actSalvar, QStringLiteral("spdSalvar"), barra));
    lb->addWidget(ui::actionButton(actExcluir, QStringLiteral("spdExcluir"), barra));
    lb->addWidget(ui::actionButton(actCancelar, QStringLiteral("spdCancelar"), barra));
    lb->addStretch(1);
    lb->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), barra));

    auto* root = new QVBoxLayout(this);
    root->addWidget(rdgTipo);
    root->addWidget(lblLista);
    root->addWidget(dbgCategoria, 1);
    root->addWidget(lblObs);
    root->addWidget(mmoObs);
    root->addWidget(barra);

    // Dataset events.
    dm_->tipoNovo = [this] { return letraTipo(rdgTipo->itemIndex()); };
    dm_->aoRecusar = [this](const data::Recusa& r) {
        atencao(r.texto);
        // The refusal about a standard type names no column, so the focus then stays where it is.
        if (!r.campo.isEmpty()) focaTitulo();
    };
    // The label quotes the current title, so it has to follow the cursor.
    cdsCategoria->afterScroll.liga(this, [this](ClientDataSet&) { atualizaRotuloObs(); });
    for (ClientDataSet* ds : {cdsCategoria, cdsOcorrenciaTipo})
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    // Both sources share these slots, which work from the window's current state and not from the
    // sender.
    for (DataSource* s : {dtsCategoria, dtsOcorrenciaTipo}) {
        connect(s, &DataSource::stateChanged, this, &TfrmCadastroCategoria::atualizaAcoes);
        connect(s, &DataSource::dataReset, this, &TfrmCadastroCategoria::atualizaAcoes);
        connect(s, &DataSource::recordChanged, this, &TfrmCadastroCategoria::atualizaRotuloObs);
    }

    // Opening comes after the widgets and handlers exist, because the events it raises use the
    // label, the grid and the actions.
    abre();
    // Chosen before the toggle handler is attached, so the first set-up comes from the explicit
    // ajustaVisao() call alone.
    rdgTipo->setItemIndex(CursosFormacao);
    ajustaVisao();
    ui::aoAlternarGrupo(rdgTipo->buttonGroup(), [this](int, bool marcado) {
        // Changing the choice toggles two buttons, one off and one on; reacting to the second sets
        // the view up once.
        if (marcado) ajustaVisao();
    });
}

TfrmCadastroCategoria::~TfrmCadastroCategoria() = default;

// Checking another button reaches ajustaVisao() through the toggle handler. Fixa leaves the group
// in sight but locked, Oculta takes it out of sight, and any other choice leaves it usable.
void TfrmCadastroCategoria::mostraVisao(Visao visao, Escolha escolha) {
    rdgTipo->setItemIndex(visao);
    if (escolha == Escolha::Fixa) rdgTipo->setEnabled(false);
    if (escolha == Escolha::Oculta) rdgTipo->setVisible(false);
}

// The same letter fills a new category's Tipo and filters the list, so a new row stays visible in
// the view it was typed in. Ocorrencias also yields "E", but that view neither filters by the
// letter nor creates categories.
QString TfrmCadastroCategoria::letraTipo(int itemIndex) {
    if (itemIndex == CursosFormacao) return QStringLiteral("C");
    if (itemIndex == Budget) return QStringLiteral("B");
    return QStringLiteral("E");
}

bool TfrmCadastroCategoria::visaoOcorrencias() const { return visaoAtual_ == Ocorrencias; }

ClientDataSet* TfrmCadastroCategoria::dataSetAtual() const {
    return visaoOcorrencias() ? cdsOcorrenciaTipo : cdsCategoria;
}

void TfrmCadastroCategoria::abre() {
    // Without a central database both lists stay closed, and atualizaAcoes() then turns off the
    // four record commands.
    if (!comum::temBancoCentral(sessao_)) return;
    ui::executa([this] { dm_->abre(); }, ui::Ampulheta::Sim);
}

void TfrmCadastroCategoria::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // need no set-up.
    if (event->spontaneous()) return;
    ajustaVisao();
}

// Sets the list, the note and the commands up for the chosen view. A pending
// edit of the view being left is saved first; when it cannot be, the choice
// goes back to that view.
void TfrmCadastroCategoria::ajustaVisao() {
    int indice = rdgTipo->itemIndex();
    if (indice < 0) indice = CursosFormacao;
    // The same view again, as when the window is shown: the filter and the buttons are refreshed,
    // with no save and no rebuilding of the columns.
    if (indice == visaoAtual_ && visaoAtual_ != -1) {
        if (!visaoOcorrencias())
            cdsCategoria->setFilter(QStringLiteral("Tipo = '%1'").arg(letraTipo(indice)));
        atualizaAcoes();
        return;
    }
    // Has to run while visaoAtual_ still names the view being left, since gravaPendente() works on
    // that view's list. On the first call the value is -1 and there is no view to save.
    if (visaoAtual_ != -1 && !gravaPendente()) {
        // Blocked so that putting the old button back does not call ajustaVisao() again.
        const QSignalBlocker bloqueio(rdgTipo->buttonGroup());
        rdgTipo->setItemIndex(visaoAtual_);
        return;
    }
    visaoAtual_ = indice;
    const bool ocorrencias = indice == Ocorrencias;
    if (ocorrencias) {
        dtsLista->setDataSet(cdsOcorrenciaTipo);
        dbgCategoria->setColumns({{QStringLiteral("Tipo"), QStringLiteral("Tipo")}});
    } else {
        cdsCategoria->setFilter(QStringLiteral("Tipo = '%1'").arg(letraTipo(indice)));
        cdsCategoria->setFiltered(true);
        // The old position may be a row the new filter hides, so the cursor goes to the first one
        // of this kind.
        if (cdsCategoria->active()) cdsCategoria->first();
        dtsLista->setDataSet(cdsCategoria);
        dbgCategoria->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título")}});
    }
    // The occurrence type query has no Obs column, so the note's label, memo and source are
    // switched off together.
    lblObs->setVisible(!ocorrencias);
    mmoObs->setVisible(!ocorrencias);
    dtsCategoria->setEnabled(!ocorrencias);
    atualizaRotuloObs();
    atualizaAcoes();
}

void TfrmCadastroCategoria::atualizaRotuloObs() {
    QString titulo;
    // A closed or empty list leaves nothing between the quotes, instead of the title of a row that
    // is gone.
    if (cdsCategoria->active() && !cdsCategoria->isEmpty())
        titulo = cdsCategoria->fieldByName(QStringLiteral("Titulo")).asString();
    lblObs->setText(QStringLiteral("Observação da Categoria \"%1\":").arg(titulo));
}

// Works out the four record commands from the current list. While a row is edited, Salvar and
// Cancelar are on and Novo is off; an open, writable, empty list offers Novo alone; a closed one
// offers none of them.
void TfrmCadastroCategoria::atualizaAcoes() {
    ClientDataSet* ds = dataSetAtual();
    const bool ativo = ds->active();
    const bool editando = ativo && ds->isEditing();
    const bool gravavel = ativo && !ds->readOnly();
    // Commands withheld by access control stay off.
    const auto liga = [](QAction* a, bool on) { a->setEnabled(a->isVisible() && on); };
    liga(actNovo, gravavel && !editando);
    liga(actSalvar, editando);
    liga(actCancelar, editando);
    liga(actExcluir, gravavel && !ds->isEmpty());
}

void TfrmCadastroCategoria::focaTitulo() {
    const int coluna = dbgCategoria->columnOfField(visaoOcorrencias() ? QStringLiteral("Tipo") : QStringLiteral("Titulo"));
    const int linha = dbgCategoria->dataModel()->currentRow();
    // A negative index means the column is not shown or there is no current row, so there is no
    // cell to go to.
    if (coluna < 0 || linha < 0) return;
    dbgCategoria->setFocus();
    const QModelIndex i = dbgCategoria->model()->index(linha, coluna);
    dbgCategoria->setCurrentIndex(i);
}

// ---- commands ----------------------------------------------------------------------------------

bool TfrmCadastroCategoria::Novo() {
    ClientDataSet* ds = dataSetAtual();
    const bool inserindo = ui::executa([this, ds] {
        // An edit in progress is saved before the new row is added; if that fails, the user stays
        // on the old row and nothing is appended.
        if (!gravaPendente()) return false;
        ds->append();
        // The title cell must become current first, because the next call opens the editor on the
        // current index.
        focaTitulo();
        dbgCategoria->edit(dbgCategoria->currentIndex());
        return true;
    });
    if (!inserindo) return false;
    atualizaAcoes();
    return true;
}

bool TfrmCadastroCategoria::Salvar() {
    ClientDataSet* ds = dataSetAtual();
    if (!ds->active()) return false;
    if (!ds->isEditing()) return true;
    const bool ok = gravaPendente();
    atualizaAcoes();
    return ok;
}

bool TfrmCadastroCategoria::Cancelar() {
    ClientDataSet* ds = dataSetAtual();
    if (!ds->active() || !ds->isEditing()) return false;
    // Drops the unposted edit in memory; the label is then redrawn because it may be quoting the
    // discarded title.
    ds->cancel();
    atualizaRotuloObs();
    atualizaAcoes();
    return true;
}

// Posts a pending edit of the current view and applies it at once; the list
// is read again afterwards, standing on the same row. False (with the user
// told why) when the post or the apply failed; a failed apply leaves the row
// pending, as the update-error dialog decided.
bool TfrmCadastroCategoria::gravaPendente() {
    ClientDataSet* ds = dataSetAtual();
    // A closed list counts as having nothing to save, so views can still be changed without a
    // database.
    if (!ds->active()) return true;
    const bool gravado = ui::executa([this, ds] {
        // Text still in the cell editor must reach the record before the post, or the title rule
        // in beforePost would judge the old value.
        confirmaCelula();
        if (ds->isEditing()) ds->post();
        // With nothing changed, the write and the reread are both skipped.
        if (ds->changeCount() == 0) return true;
        WaitCursor wait;
        const int falhas = ds->applyUpdates(-1);
        // Both tests are needed: the first catches reported errors, the second a row still waiting
        // in the change log. Refreshing comes after them, so a pending row is not reread over.
        if (falhas > 0 || ds->changeCount() > 0) return false;
        ds->refresh();
        return true;
    });
    if (!gravado) return false;
    atualizaRotuloObs();
    return true;
}

// A title still in the list's cell editor goes to the record before a save
// (the command buttons do not take the focus away from the editor).
void TfrmCadastroCategoria::confirmaCelula() {
    // With no cell being edited there is no text to carry over.
    if (!dbgCategoria->isEditingCell()) return;
    for (QLineEdit* editor : dbgCategoria->viewport()->findChildren<QLineEdit*>()) {
        // An editor that has been closed can linger as a hidden child until Qt deletes it, and its
        // old text must not be committed.
        if (!editor->isVisible()) continue;
        // Committing comes before closing, because closing alone would throw the typed text away.
        // NoHint keeps the grid from opening a neighbouring cell.
        Q_EMIT dbgCategoria->itemDelegate()->commitData(editor);
        Q_EMIT dbgCategoria->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

bool TfrmCadastroCategoria::Excluir() {
    ClientDataSet* ds = dataSetAtual();
    if (!ds->active() || ds->isEmpty()) return false;
    if (ds->state() == DataSetState::Insert) {
        // Never written: asked about as a stored one is, then dropped.
        bool descartado = false;
        ui::executa([&] {
            descartado = ui::excluiRegistro(*ds, {.pergunta = ui::pergunta(ui::textoExclusao(
                                                      visaoOcorrencias() ? QStringLiteral("o registro selecionado")
                                                                         : QStringLiteral("a categoria selecionada")))});
        });
        atualizaAcoes();
        return descartado;
    }
    // Saving first leaves the deletion as the sole pending change, so the cancelUpdates() calls
    // used after a failed deletion cannot throw away another edit. If the save fails, nothing is
    // deleted.
    if (!gravaPendente()) return false;
    const bool ok = visaoOcorrencias() ? excluiOcorrenciaTipo() : excluiCategoria();
    atualizaRotuloObs();
    atualizaAcoes();
    return ok;
}

bool TfrmCadastroCategoria::excluiCategoria() {
    bool excluida = false;
    const bool semErro = ui::executa([&] {
        const QVariant id = cdsCategoria->fieldValue(QStringLiteral("CategoriaID"));
        // Usage is checked before the question, so the user is not asked to confirm a deletion
        // that would then be refused.
        const QString uso = comum::usoDaCategoria(sessao_, id);
        if (!uso.isEmpty()) {
            atencao(uso);
            return;
        }
        if (!ui::confirmaExclusao(QStringLiteral("a categoria selecionada"))) return;
        // Removes the row from the list in memory; the database is touched by applyUpdates()
        // below.
        cdsCategoria->remove();
        WaitCursor wait;
        if (cdsCategoria->applyUpdates(0) > 0) {
            // A refused deletion brings the row back into the list, and excluida stays false.
            cdsCategoria->cancelUpdates();
            return;
        }
        excluida = true;
    });
    // Covers an exception after remove(), which skips the cancel above. Left in the change log,
    // the deletion would be sent with the next save.
    if (!semErro && cdsCategoria->active() && cdsCategoria->changeCount() > 0) cdsCategoria->cancelUpdates();
    return excluida;
}

bool TfrmCadastroCategoria::excluiOcorrenciaTipo() {
    ClientDataSet* ds = cdsOcorrenciaTipo;
    bool excluido = false;
    ui::executa([&] {
        const QVariant id = ds->fieldValue(QStringLiteral("ColaboradorOcorrenciaTipoID"));
        const QString nome = ds->fieldByName(QStringLiteral("Tipo")).asString();
        // The count chooses the dialogue: 0 asks one plain question, while 1 or more warns that
        // the occurrences go too and asks twice. With 3, the text says "3 ocorrências" in the
        // opening and again in the warning.
        const qint64 n = comum::contaOcorrenciasDoTipo(sessao_, id);
        const QString categoria = QStringLiteral("com a categoria \"%1.\"").arg(nome);
        if (n == 0) {
            if (!ui::confirmaExclusao(QStringLiteral("o registro selecionado"))) return;
        } else {
            // Each arg() applies to its own literal before the pieces are joined, so a "%1" inside
            // the type's name is left as typed.
            const QString pergunta =
                n == 1 ? QStringLiteral("Foi encontrado uma ocorrência cadastrada ") + categoria +
                             QStringLiteral("\n\nSe você confirmar a exclusão, essa ocorrência será excluída do "
                                            "colaborador.\n\nDeseja realmente continuar  a exclusão?")
                       : QStringLiteral("Foi encontrado %1 ocorrências cadastradas ").arg(n) + categoria +
                             QStringLiteral("\n\nSe você confirmar a exclusão, todas as %1 ocorrências serão "
                                            "excluídas dos colaboradores.\n\nDeseja continuar a exclusão?")
                                 .arg(n);
            if (!ui::confirm(pergunta)) return;
            // A second question, asked just when occurrences would be lost; declining either one
            // leaves everything as it was.
            if (!ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Tem realmente certeza?"),
                                    ui::Icon::Warning, false))
                return;
        }
        // Created after the questions, so the wait cursor covers the deletion and not the dialogs.
        WaitCursor wait;
        // Needs the cursor still on the type read above, as the list's current row is the one
        // removed. The dataset is not moved in between.
        excluido = comum::excluiTipoOcorrencia(sessao_, *ds, id);
    });
    return excluido;
}

// ---- closing -----------------------------------------------------------------------------------

// A pending edit of either list is saved before the window goes; when it
// cannot be, the window stays open with the edit.
bool TfrmCadastroCategoria::fechamentoPermitido() {
    const int visao = visaoAtual_;
    // Two passes suffice because the three category views share one list; lists that are closed or
    // have nothing pending are skipped.
    for (int v : {int(CursosFormacao), int(Ocorrencias)}) {
        ClientDataSet* ds = v == Ocorrencias ? cdsOcorrenciaTipo : cdsCategoria;
        if (!ds->active() || (!ds->isEditing() && ds->changeCount() == 0)) continue;
        // gravaPendente() picks its list through visaoAtual_, so the view is switched for the
        // call. From Ocorrencias, a pending category edit is saved under CursosFormacao; from
        // Budget it is saved under Budget itself.
        visaoAtual_ = v == Ocorrencias ? Ocorrencias : (visao == Ocorrencias ? CursosFormacao : visao);
        const bool ok = gravaPendente();
        // Put back before the result is tested, so a refused close leaves the window in the view
        // the user sees.
        visaoAtual_ = visao;
        if (!ok) return false;
    }
    return true;
}

void TfrmCadastroCategoria::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent rejects a visible dialog, which leads to done(). The flag keeps the
    // pending edit from being checked and saved a second time on that path.
    if (!fechamentoAceito_ && !fechamentoPermitido()) {
        event->ignore();
        return;
    }
    fechamentoAceito_ = true;
    QDialog::closeEvent(event);
}

void TfrmCadastroCategoria::done(int result) {
    // Catches the ways out that do not start with a close event, such as Esc; returning early
    // keeps the dialog open with its edit.
    if (!fechamentoAceito_ && !fechamentoPermitido()) return;
    fechamentoAceito_ = true;
    QDialog::done(result);
}

} // namespace talvane
