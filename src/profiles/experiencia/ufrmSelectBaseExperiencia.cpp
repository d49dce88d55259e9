/*
 * Lets the user tick experiences and confirm them for a criterion or a career level, and add, edit
 * or delete experiences on the way. The data module holds the rows, the search and the ticks; this
 * window turns clicks into calls on it and brings its widgets up to date afterwards. Each load or
 * search is followed by aposCarga, which sets the notice, the enabled state of the controls and
 * the description. A reload empties the ticks, so the editor path saves them before and restores
 * them after. Confirming writes to the database for a level, but only hands the list to a callback
 * for a criterion.
 */
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/controlessuspensos.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/experiencia/ufrmCadastroExperiencia.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;
using profiles::TdmBaseExperiencia;

namespace {
void aviso(const QString& texto) { ui::messages().show(QStringLiteral("Aviso"), texto, ui::Icon::Information); }
} // namespace

TfrmSelectBaseExperiencia::TfrmSelectBaseExperiencia(Sessao& sessao, QWidget* owner, int CriterioAvaliacaoID, int PlanoID,
                                                     std::function<void(const QList<profiles::ExperienciaEscolhida>&)> aoAdicionar)
    : ui::TfrmBase(sessao, owner), aoAdicionar(std::move(aoAdicionar)) {
    setObjectName(QStringLiteral("frmSelectBaseExperiencia"));
    setWindowTitle(QStringLiteral("Seleção da Base de Experiência"));
    resize(620, 560);

    // Created first, because the data source, and through it the grid and the memo, are built on
    // its dataset.
    dmBaseExperiencia = new TdmBaseExperiencia(sessao, CriterioAvaliacaoID, PlanoID, this);
    dtsBaseExperiencia = new DataSource(dmBaseExperiencia->cdsBaseExperiencia, this);
    // The controls only display the rows; changes go through the data module or the editor window.
    dtsBaseExperiencia->setAutoEdit(false);

    lblSelecione = ui::rotulo(this, QStringLiteral("Selecione as Experiências:"), QStringLiteral("lblSelecione"));
    actNovaExperiencia = ui::makeAction(this, QStringLiteral("actNovaExperiencia"), QStringLiteral("Nova Experiência"),
                                        QStringLiteral("Adicionar uma nova experiência na base."), access::Tag::Inclui);
    actEditar = ui::makeAction(this, QStringLiteral("actEditar"), QStringLiteral("Editar"),
                               QStringLiteral("Alterar informações da experiência selecionada."), access::Tag::Salva);
    actExcluir = ui::makeAction(this, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"),
                                QStringLiteral("Deletar a experiência selecionada."), access::Tag::ExcluiImportaExporta);
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnlBarra"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    for (auto [a, n] : {std::pair{actNovaExperiencia, "spdNovaExperiencia"}, std::pair{actEditar, "spdEditar"},
                        std::pair{actExcluir, "spdExcluir"}}) {
        addAction(a);
        QToolButton* b = ui::actionButton(a, QString::fromLatin1(n), barra);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        lb->addWidget(b);
    }
    lb->addStretch(1);

    ui::OpcoesBusca ob;
    ob.dica = QStringLiteral("Busca por : Nome");
    ui::LinhaBusca busca = ui::linhaBusca(this, ob);
    edtBuscar = busca.busca;
    // static_cast makes no check at run time, so linhaBusca has to supply a QPushButton as its
    // clear button.
    btnLimparFiltro = static_cast<QPushButton*>(busca.limpar);
    // The search box starts empty; its textChanged handler enables this button once there is text.
    btnLimparFiltro->setEnabled(false);

    dbgExperiencia = new ui::DBGrid(this);
    dbgExperiencia->setObjectName(QStringLiteral("dbgExperiencia"));
    dbgExperiencia->setDataSource(dtsBaseExperiencia);
    dbgExperiencia->setReadOnly(true);
    // Deletion has to go through ExcluirExperiencia, with its refusal check and question, and not
    // straight from the grid.
    dbgExperiencia->setDeleteKeyEnabled(false);
    dbgExperiencia->setSortOnTitleClick(false);
    dbgExperiencia->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral(" "), 30},
                                {QStringLiteral("Experiencia"), QStringLiteral("Experiência")}});
    dbgExperiencia->horizontalHeader()->setStretchLastSection(true);
    lblAviso = ui::rotulo(this, QString(), QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    lblAviso->hide();
    lblDescricao = ui::rotulo(this, QString(), QStringLiteral("lblDescricao"));
    mmoDescricao = new QPlainTextEdit(this);
    mmoDescricao->setObjectName(QStringLiteral("mmoDescricao"));
    mmoDescricao->setReadOnly(true);
    mmoDescricao->setMaximumHeight(110);
    ui::bindMemo(mmoDescricao, dtsBaseExperiencia, QStringLiteral("Descricao"));

    btnSelecionarTodos = ui::botao(this, QStringLiteral("&Selecionar Todos"), QStringLiteral("btnSelecionarTodos"));
    btnRemoverSelecao = ui::botao(this, QStringLiteral("&Remover Seleção"), QStringLiteral("btnRemoverSelecao"));
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    // Keeps Enter, for example in the search box, from pressing one of these buttons.
    for (QPushButton* b : {btnSelecionarTodos, btnRemoverSelecao, btnConfirmar, btnFechar}) b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblSelecione);
    root->addWidget(barra);
    root->addLayout(busca.linha);
    root->addWidget(dbgExperiencia, 1);
    root->addWidget(lblAviso);
    root->addWidget(lblDescricao);
    root->addWidget(mmoDescricao);
    root->addLayout(ui::linhaBotoes({btnSelecionarTodos, btnRemoverSelecao}, {btnConfirmar, btnFechar}));

    ui::aoAcionar(actNovaExperiencia, [this] { NovaExperiencia(); });
    ui::aoAcionar(actEditar, [this] { EditarExperiencia(); });
    ui::aoAcionar(actExcluir, [this] { ExcluirExperiencia(); });
    ui::aoClicar(btnSelecionarTodos, access::Tag::Nenhuma, [this] { SelecionarTodos(true); });
    ui::aoClicar(btnRemoverSelecao, access::Tag::Nenhuma, [this] { SelecionarTodos(false); });
    ui::aoClicar(btnConfirmar, access::Tag::Inclui, [this] { Confirmar(); });
    ui::fechaAoClicar(btnFechar, this);
    // A click on any cell toggles the row's tick.
    ui::aoClicarItem(dbgExperiencia, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        // Only the click's validity matters here: alterna works on the dataset's current row, not
        // on the index.
        if (!i.isValid()) return;
        ui::executa([this] { dmBaseExperiencia->alterna(); });
    });
    // Runs at each keystroke. The filter works on the rows already loaded, and aposCarga follows
    // because a search can leave the list empty or fill it again.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        btnLimparFiltro->setEnabled(!t.isEmpty());
        ui::executa([this, t] {
            dmBaseExperiencia->busca(t);
            aposCarga();
        });
    });
    // The description depends on the current row, so it is refreshed when the row changes, when
    // its data changes and when the list is rebuilt.
    connect(dtsBaseExperiencia, &DataSource::scrolled, this, &TfrmSelectBaseExperiencia::atualizaDescricao);
    connect(dtsBaseExperiencia, &DataSource::recordChanged, this, &TfrmSelectBaseExperiencia::atualizaDescricao);
    connect(dtsBaseExperiencia, &DataSource::dataReset, this, &TfrmSelectBaseExperiencia::atualizaDescricao);

    // Comes last, since aposCarga touches the labels, buttons and actions created above. Key 0
    // means that no particular row is wanted.
    recarrega(0);
}

// The data source is a child object and is destroyed only after this destructor has run.
// Disconnecting now keeps a late signal from calling atualizaDescricao on a window that is already
// partly gone.
TfrmSelectBaseExperiencia::~TfrmSelectBaseExperiencia() { dtsBaseExperiencia->disconnect(this); }

void TfrmSelectBaseExperiencia::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    profiles::animaAbertura(this, 250);
}

// Loads the list (no ticks), standing on `ficarEm` when it is listed.
void TfrmSelectBaseExperiencia::recarrega(int ficarEm) {
    ui::executa([this, ficarEm] {
        dmBaseExperiencia->abre();
        if (ficarEm > 0) dmBaseExperiencia->cdsBaseExperiencia->locate(QStringLiteral("BaseExperienciaID"), ficarEm);
    }, ui::Ampulheta::Sim);
    // Stands outside the guarded call, so that the controls match the list after a failed load
    // too.
    aposCarga();
}

// Brings the widgets in line with the list. A closed dataset gives no notice but disables editing,
// deleting, ticking and confirming, just as an empty one does; "Nova Experiência" stays as it is,
// because it needs no row.
void TfrmSelectBaseExperiencia::aposCarga() {
    const QString texto = dmBaseExperiencia->aviso();
    lblAviso->setText(texto);
    lblAviso->setVisible(!texto.isEmpty());
    ClientDataSet* ds = dmBaseExperiencia->cdsBaseExperiencia;
    const bool linhas = ds->active() && !ds->isEmpty();
    // The list mixes an action with buttons, whose only common base here is QObject. qobject_cast
    // gives null for the buttons, which then take the QWidget branch.
    for (QObject* o : {static_cast<QObject*>(actEditar), static_cast<QObject*>(btnConfirmar),
                       static_cast<QObject*>(btnSelecionarTodos), static_cast<QObject*>(btnRemoverSelecao)}) {
        if (auto* a = qobject_cast<QAction*>(o)) a->setEnabled(linhas);
        else static_cast<QWidget*>(o)->setEnabled(linhas);
    }
    actExcluir->setEnabled(linhas);
    atualizaDescricao();
}

void TfrmSelectBaseExperiencia::atualizaDescricao() {
    ClientDataSet* ds = dmBaseExperiencia->cdsBaseExperiencia;
    // The field is read only when there is a row; otherwise the label shows empty quotes.
    const QString d = ds->active() && !ds->isEmpty() ? ds->fieldByName(QStringLiteral("Descricao")).asString() : QString();
    lblDescricao->setText(QStringLiteral("Descrição da Experiência '") + d + QStringLiteral("':"));
}

// Acts on the rows the search leaves visible: "Remover Seleção" does not clear a tick on a hidden
// row.
void TfrmSelectBaseExperiencia::SelecionarTodos(bool marcar) {
    ui::executa([this, marcar] { dmBaseExperiencia->marcaTodos(marcar); });
}

// Opens the editor; afterwards the list is read again (standing on `id` after
// an edit) and the rows ticked before are ticked again when still listed.
bool TfrmSelectBaseExperiencia::abreEditor(int id) {
    // Taken before the editor opens, as a copy, because recarrega empties the set in the data
    // module.
    const QSet<int> marcados = dmBaseExperiencia->marcados();
    // The unique_ptr destroys the editor when this method returns; the parent alone would keep it
    // until this window goes.
    auto editor = std::make_unique<TfrmCadastroExperiencia>(sessao_, this, id);
    ui::execModal(editor.get());
    // Reloads however the editor was closed, since "Criar várias" may have added several
    // experiences before a plain close.
    recarrega(id);
    ui::executa([this, &marcados] { dmBaseExperiencia->defineMarcados(marcados); });
    return true;
}

bool TfrmSelectBaseExperiencia::NovaExperiencia() {
    // The method can be called without the action, so it checks the enabled state itself.
    if (!actNovaExperiencia->isEnabled()) return false;
    return abreEditor(0);
}

bool TfrmSelectBaseExperiencia::EditarExperiencia() {
    ClientDataSet* ds = dmBaseExperiencia->cdsBaseExperiencia;
    if (!actEditar->isEnabled() || !ds->active() || ds->isEmpty()) return false;
    // The key is read before the editor opens and serves twice: to load the record and to find its
    // row again after the reload.
    return abreEditor(ds->fieldByName(QStringLiteral("BaseExperienciaID")).asInteger());
}

bool TfrmSelectBaseExperiencia::ExcluirExperiencia() {
    ClientDataSet* ds = dmBaseExperiencia->cdsBaseExperiencia;
    if (!actExcluir->isEnabled() || !ds->active() || ds->isEmpty()) return false;
    const bool ok = ui::executa([this] {
        // Comes before the question, so the user is not asked to confirm a deletion that would be
        // refused.
        const QString recusa = dmBaseExperiencia->recusaExclusao();
        if (!recusa.isEmpty()) {
            aviso(recusa);
            return false;
        }
        // A level requirement goes with the experience (the schema deletes it): the user is told first.
        const int niveis = dmBaseExperiencia->niveisQueExigem();
        QString pergunta = QStringLiteral("Deseja mesmo excluir esta experiência?");
        // With 3 levels the text reads "Esta experiência é exigida por 3 níveis de plano de
        // carreira, ...", a blank line and then the question; with 0 only the question is shown.
        if (niveis > 0)
            pergunta = (niveis == 1 ? QStringLiteral("Esta experiência é exigida por 1 nível de plano de carreira, "
                                                     "que deixará de exigi-la.")
                                    : QStringLiteral("Esta experiência é exigida por %1 níveis de plano de carreira, "
                                                     "que deixarão de exigi-la.")
                                          .arg(niveis)) +
                       QStringLiteral("\n\n") + pergunta;
        if (!ui::confirm(pergunta)) return false;
        // Set at each deletion: the one of the deletion before is replaced.
        dmBaseExperiencia->cdsBaseExperiencia->onReconcileError.substitui(this, ui::UpdateErrorDialog::reconciliador(this));
        // Needs the reconcile handler set just before, as the deletion is applied inside this
        // call. The module then reloads the list and restores the other ticks itself.
        dmBaseExperiencia->exclui();
        return true;
    }, ui::Ampulheta::Sim);
    // Also runs after a refusal, a "no" or an error, so the notice and the buttons reflect the
    // list as it now stands.
    aposCarga();
    return ok;
}

// Returns true only after the experiences were handed over and the window accepted. An error or an
// empty selection leaves the window open with the ticks in place, so the user can correct it and
// confirm again.
bool TfrmSelectBaseExperiencia::Confirmar() {
    if (!btnConfirmar->isEnabled()) return false;
    ClientDataSet* ds = dmBaseExperiencia->cdsBaseExperiencia;
    // Filled in by either branch of the lambda. It is tested after the lambda has ended, when the
    // wait cursor and the suspended controls are already released and a message can be shown.
    int n = 0;
    const bool ok = ui::executa([&] {
        ui::WaitCursor espera;
        data::ControlesSuspensos suspensos(*ds);
        if (dmBaseExperiencia->modoNivel()) {
            n = dmBaseExperiencia->gravaNivel();
        } else {
            // Kept in the member as well as passed on, and assigned before the callback runs.
            // Nothing is written to the database by this branch itself.
            escolhidas_ = dmBaseExperiencia->escolhidas();
            n = int(escolhidas_.size());
            // An empty std::function would throw when called, so a window opened without a
            // callback just keeps the list. The callback is not called with an empty list.
            if (n > 0 && aoAdicionar) aoAdicionar(escolhidas_);
        }
    });
    if (!ok) return false;
    if (n == 0) {
        aviso(QStringLiteral("Necessário selecionar pelo menos uma experiência"));
        return false;
    }
    // Shown before accept, so the user reads it while the window is still open.
    aviso(QStringLiteral("Experiência(s) adicionada(s) com sucesso."));
    accept();
    return true;
}

} // namespace talvane
