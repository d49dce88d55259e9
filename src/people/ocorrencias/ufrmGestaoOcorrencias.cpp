/*
 * Lets the user pick an employee from a filtered list and edit that person's occurrences on a
 * second tab. The employee dataset drives the window: moving or resetting it leads to aposMover,
 * which loads the occurrences of the current person and updates the count and the name. Before a
 * move, a filter or a tab change, pending occurrences are applied, and a failure keeps the user
 * where they were. The constructor connects everything before it loads the types, the filter lists
 * and the employees, while the combo boxes are filled on the first show. Two fields guard against
 * re-entry: carregando_ silences the filters and abaAtual_ remembers the last accepted tab.
 */
#include "people/ocorrencias/ufrmGestaoOcorrencias.h"

#include "people/ocorrencias/PainelOcorrencias.h"
#include "comum/ufrmCadastroCategoria.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbgrid.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/mudanca.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmGestaoOcorrencias::TfrmGestaoOcorrencias(Sessao& sessao, QWidget* parent)
    : ui::TfrmBase(sessao, parent), dmGestao(new TdmGestaoOcorrencias(sessao, this)),
      dmOcorrencias(new TdmOcorrencias(sessao, this)) {
    setObjectName(QStringLiteral("frmGestaoOcorrencias"));
    setWindowTitle(QStringLiteral("Gestão de Ocorrências"));
    resize(1000, 680);
    // Chosen before any post can happen, so the refusals of the shared data module use this
    // window's wording.
    dmOcorrencias->textos = TdmOcorrencias::Textos::Gestao;
    dtsColaborador = new DataSource(dmGestao->cdsColaborador, this);

    auto* layout = new QVBoxLayout(this);
    pgcGestao = new QTabWidget(this);
    pgcGestao->setObjectName(QStringLiteral("pgcGestao"));
    pgcGestao->setTabPosition(QTabWidget::South);
    layout->addWidget(pgcGestao, 1);

    // ---- "Lista"
    tabLista = new QWidget;
    tabLista->setObjectName(QStringLiteral("tabLista"));
    pgcGestao->addTab(tabLista, QStringLiteral("Lista"));
    auto* ll = new QVBoxLayout(tabLista);
    auto* filtros = ui::grupo(tabLista, QStringLiteral("Filtros:"), QStringLiteral("gbFiltros"));
    auto* fl = new QHBoxLayout(filtros);
    edtNome = new QLineEdit(filtros);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setToolTip(QStringLiteral("Busca por : Nome"));
    cbEquipe = new QComboBox(filtros);
    cbEquipe->setObjectName(QStringLiteral("cbEquipe"));
    cbEquipe->setMinimumWidth(200);
    cbFilial = new QComboBox(filtros);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    cbFilial->setMinimumWidth(200);
    spdLimpar = new QToolButton(filtros);
    spdLimpar->setObjectName(QStringLiteral("spdLimpar"));
    spdLimpar->setText(QStringLiteral("X"));
    spdLimpar->setToolTip(QStringLiteral("Limpar Filtro"));
    fl->addWidget(new QLabel(QStringLiteral("Nome:"), filtros));
    fl->addWidget(edtNome, 1);
    fl->addWidget(new QLabel(QStringLiteral("Equipe:"), filtros));
    fl->addWidget(cbEquipe);
    fl->addWidget(new QLabel(QStringLiteral("Filial:"), filtros));
    fl->addWidget(cbFilial);
    fl->addWidget(spdLimpar);
    ll->addWidget(filtros);
    ll->addWidget(ui::rotulo(tabLista, QStringLiteral("Colaboradores:")));
    grdColaboradores = new ui::DBGrid(tabLista);
    grdColaboradores->setObjectName(QStringLiteral("grdColaboradores"));
    grdColaboradores->setReadOnly(true);
    grdColaboradores->setDataSource(dtsColaborador);
    grdColaboradores->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 600}});
    ll->addWidget(grdColaboradores, 1);
    lblQtd = ui::rotulo(tabLista, QStringLiteral("Qtd de colaboradores: 0"), QStringLiteral("lblQtd"));
    ll->addWidget(lblQtd);

    // ---- "Detalhe"
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(QStringLiteral("tabDetalhe"));
    pgcGestao->addTab(tabDetalhe, QStringLiteral("Detalhe"));
    auto* dl = new QVBoxLayout(tabDetalhe);
    dl->addWidget(ui::rotulo(tabDetalhe, QStringLiteral("Lista de Ocorrências do Colaborador:")));
    pnlNome = ui::rotulo(tabDetalhe, QString(), QStringLiteral("pnlNome"));
    pnlNome->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt; padding: 4px;"));
    painel = new people::PainelOcorrencias(sessao, dmOcorrencias, tabDetalhe);
    // A refusal can arise while the list tab is in front, for instance when a filter saves the
    // occurrences first; the panel uses this to show its editor.
    painel->mostraEditor = [this] { pgcGestao->setCurrentWidget(tabDetalhe); };
    painel->painelNotas()->setMaximumHeight(150);
    // The toolbar buttons and btnValidar share the panel's actions, so enabling or disabling an
    // action affects its button without code here.
    auto ferramenta = [this](QAction* a, const char* nome) { return ui::actionButton(a, QString::fromLatin1(nome), tabDetalhe); };
    btnValidar = ui::botao(tabDetalhe, painel->comando(people::PainelOcorrencias::Comando::Validar),
                           QStringLiteral("btnValidarOcorrencia"));
    btnTipoOcorrencia = ui::botao(tabDetalhe, QStringLiteral("Gerenciar Tipo Ocorrência"), QStringLiteral("btnTipoOcorrencia"));
    auto* barra = new QHBoxLayout;
    barra->addWidget(pnlNome, 1);
    barra->addWidget(ferramenta(painel->comando(people::PainelOcorrencias::Comando::Excluir), "spdExcluir"));
    barra->addWidget(ferramenta(painel->comando(people::PainelOcorrencias::Comando::Cancelar), "spdCancelar"));
    barra->addWidget(ferramenta(painel->comando(people::PainelOcorrencias::Comando::Salvar), "spdSalvar"));
    barra->addWidget(ferramenta(painel->comando(people::PainelOcorrencias::Comando::Nova), "spdNovo"));
    barra->addWidget(btnValidar);
    barra->addWidget(btnTipoOcorrencia);
    dl->addLayout(barra);
    dl->addWidget(painel, 1);
    pnlNavegacao = new QWidget(tabDetalhe);
    pnlNavegacao->setObjectName(QStringLiteral("pnlNavegacao"));
    auto* nav = new QHBoxLayout(pnlNavegacao);
    btnAnterior = ui::botao(pnlNavegacao, QStringLiteral("<<"), QStringLiteral("btnAnterior"));
    btnAnterior->setToolTip(QStringLiteral("Colaborador Anterior"));
    btnProximo = ui::botao(pnlNavegacao, QStringLiteral(">>"), QStringLiteral("btnProximo"));
    btnProximo->setToolTip(QStringLiteral("Próximo Colaborador"));
    nav->addStretch(1);
    nav->addWidget(btnAnterior);
    nav->addWidget(btnProximo);
    nav->addStretch(1);
    dl->addWidget(pnlNavegacao);

    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    layout->addLayout(ui::linhaBotoes({btnFechar}));

    // close(), not reject(): the question below is asked on the close.
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { close(); });
    // Closing with an occurrence being typed asks whether to save it.
    ui::perguntaAoFechar(this, [this] {
        // The answer is true just when no edit is open and no change is left unapplied. A post
        // that goes through followed by an apply that leaves one change still gives false.
        return ui::executa([this] {
            if (dmOcorrencias->cdsOcorrencia->isEditing()) dmOcorrencias->cdsOcorrencia->post();
            dmOcorrencias->aplica();
            return !dmOcorrencias->cdsOcorrencia->isEditing() && dmOcorrencias->cdsOcorrencia->changeCount() == 0;
        });
    });
    connect(edtNome, &QLineEdit::textChanged, this, [this] { Filtra(); });
    ui::aoMudarIndice(cbEquipe, [this] { Filtra(); });
    ui::aoMudarIndice(cbFilial, [this] { Filtra(); });
    ui::aoClicar(spdLimpar, access::Tag::Nenhuma, [this] { spdLimparClick(); });
    // A double click merely changes the tab. The occurrences are already those of the current
    // employee, since aposMover loaded them when the list moved.
    ui::aoDuploCliqueRegistro(grdColaboradores, access::Tag::Nenhuma, [this] {
        if (!dmGestao->cdsColaborador->isEmpty()) pgcGestao->setCurrentWidget(tabDetalhe);
    });
    // Both signals are needed: scrolled reports a move between employees, dataReset a list that
    // was replaced, where the current person may differ without any move.
    connect(dmGestao->cdsColaborador, &ClientDataSet::scrolled, this, [this] { aposMover(); });
    connect(dmGestao->cdsColaborador, &ClientDataSet::dataReset, this, [this] { aposMover(); });
    ui::aoMudarAba(pgcGestao, [this](int i) { mudouAba(i); });
    // Another person only after the occurrences of this one are saved: a
    // refused occurrence keeps the user on its person.
    dmGestao->cdsColaborador->beforeScroll.liga(this, [this](ClientDataSet&) {
        // The exception leaves the dataset before it moves, so the grid, the two navigation
        // buttons and the occurrences stay on the same person.
        if (!salvaOcorrencias()) throw data::Abort();
    });
    // The buttons move the employee dataset and nothing else; saving happens in beforeScroll and
    // loading in aposMover, the same path as a move in the grid.
    ui::aoClicar(btnAnterior, access::Tag::Nenhuma, [this] { dmGestao->cdsColaborador->prior(); });
    ui::aoClicar(btnProximo, access::Tag::Nenhuma, [this] { dmGestao->cdsColaborador->next(); });
    ui::aoClicar(btnTipoOcorrencia, access::Tag::Nenhuma, [this] { GerenciarTipoOcorrencia(); });

    pgcGestao->setCurrentWidget(tabLista);
    ui::executa([this] {
        ui::WaitCursor espera;
        // The types are opened first because loading the employees can reach aposMover, which
        // reads occurrences whose lkTipo looks its type up in that table.
        dmOcorrencias->abreTipos();
        dmGestao->abreListas();
        dmGestao->carregaColaboradores(0);
    });
}

TfrmGestaoOcorrencias::~TfrmGestaoOcorrencias() {
    // The data modules have this window as parent and outlive this body. A signal raised while
    // they are torn down would otherwise run aposMover on a window already partly destroyed.
    dmGestao->cdsColaborador->disconnect(this);
    dmOcorrencias->cdsOcorrencia->disconnect(this);
}

void TfrmGestaoOcorrencias::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Filling a combo box adds at least its prompt item, so the count is above 0 afterwards and
    // later shows keep the user's choice.
    if (cbEquipe->count() == 0) {
        CarregaEquipes();
        CarregaFiliais();
    }
    AjustaLayout();
}

void TfrmGestaoOcorrencias::resizeEvent(QResizeEvent* event) {
    ui::TfrmBase::resizeEvent(event);
    AjustaLayout();
}

void TfrmGestaoOcorrencias::AjustaLayout() {
    // The navigation buttons stay centred under the occurrences.
    if (!pnlNavegacao) return;
    // The layout holds a stretch, the two buttons and a stretch, so count() is 4 and items 0 and 3
    // receive equal weight. An item added at either end would shift these positions.
    auto* nav = static_cast<QHBoxLayout*>(pnlNavegacao->layout());
    nav->setStretch(0, 1);
    nav->setStretch(nav->count() - 1, 1);
}

void TfrmGestaoOcorrencias::CarregaEquipes() {
    // Clearing and adding items changes the current index, which would start the filter for each
    // list being filled.
    QSignalBlocker b(cbEquipe);
    cbEquipe->clear();
    // The prompt carries 0, the value Filtra passes on while no team is chosen. It must stay
    // first, because clearing the filter selects index 0.
    cbEquipe->addItem(QStringLiteral("Selecione uma Equipe"), 0);
    ClientDataSet* ds = dmGestao->cdsEquipe;
    if (!ds->active()) return;
    for (ds->first(); !ds->eof(); ds->next())
        cbEquipe->addItem(ds->fieldByName(QStringLiteral("Nome")).asString(),
                          ds->fieldByName(QStringLiteral("EquipeID")).asInteger());
}

void TfrmGestaoOcorrencias::CarregaFiliais() {
    QSignalBlocker b(cbFilial);
    cbFilial->clear();
    cbFilial->addItem(QStringLiteral("Selecione uma Filial"), 0);
    ClientDataSet* ds = dmGestao->cdsFilial;
    // With the dataset closed the box keeps the prompt alone, so no branch can be chosen.
    if (!ds->active()) return;
    for (ds->first(); !ds->eof(); ds->next())
        cbFilial->addItem(ds->fieldByName(QStringLiteral("NomeFantasia")).asString(),
                          ds->fieldByName(QStringLiteral("EmpresaID")).asInteger());
}

// Applies what is pending and tells whether the window may leave the current person. With no open
// edit and no change it answers true without touching the database; otherwise a change still
// counted after the apply gives false.
bool TfrmGestaoOcorrencias::salvaOcorrencias() {
    ClientDataSet* o = dmOcorrencias->cdsOcorrencia;
    if (!o->active() || (!o->isEditing() && o->changeCount() == 0)) return true;
    return ui::executa([this] {
        dmOcorrencias->aplica();
        return dmOcorrencias->cdsOcorrencia->changeCount() == 0;
    });
}

void TfrmGestaoOcorrencias::Filtra() {
    // spdLimparClick changes three controls in a row and sets this flag so that their signals do
    // not filter three times.
    if (carregando_) return;
    // The filter may show another person: the occurrences are saved first.
    if (!salvaOcorrencias()) return;
    // Errors while filtering leave the list as it is.
    ui::executaSemAviso(
        [this] { dmGestao->filtra(edtNome->text(), cbEquipe->currentData().toInt(), cbFilial->currentData().toInt()); });
    // Also runs after a filter that failed, so the count and the name agree with the list as it
    // really is.
    aposMover();
}

void TfrmGestaoOcorrencias::spdLimparClick() {
    {
        // The flag returns to its former value at the end of this block. The block must close
        // before Filtra is called, which would otherwise return at once and leave the old filter
        // on.
        QScopedValueRollback<bool> g(carregando_, true);
        edtNome->clear();
        cbEquipe->setCurrentIndex(0);
        cbFilial->setCurrentIndex(0);
    }
    Filtra();
    edtNome->setFocus();
}

// Brings the count, the occurrences and the name in line with the current employee. It may run
// several times for one action, through scrolled, dataReset and the direct call in Filtra, so it
// has to be harmless to repeat.
void TfrmGestaoOcorrencias::aposMover() {
    ClientDataSet* ds = dmGestao->cdsColaborador;
    const int n = ds->active() ? ds->recordCount() : 0;
    lblQtd->setText(QStringLiteral("Qtd de colaboradores: %1").arg(n));
    const bool tem = n > 0;
    // An empty or closed list gives -1, for which no occurrences are read.
    const int id = tem ? ds->fieldByName(QStringLiteral("ColaboradorID")).asInteger() : -1;
    // Reading is skipped when this person's occurrences are already loaded. If a filter leaves
    // person 12 current, the rows and the position in them stay; moving to 15 reads again.
    if (id != dmOcorrencias->colaborador() || !dmOcorrencias->cdsOcorrencia->active()) {
        ui::executa([this, id] { dmOcorrencias->carrega(id); });
        painel->atualizaValidacao();
    }
    // The name is the one of the person whose occurrences are shown: when the
    // occurrences of the previous one could not be saved, they stay with it.
    const int mostrado = dmOcorrencias->colaborador();
    // Stays empty when nobody is shown, that is when the list is empty and the loaded id is not
    // above 0.
    QString nome;
    if (mostrado == id) nome = tem ? ds->fieldByName(QStringLiteral("Nome")).asString() : QString();
    else if (mostrado > 0)
        nome = ds->lookup(QStringLiteral("ColaboradorID"), {mostrado}, QStringLiteral("Nome")).toString();
    pnlNome->setTextFormat(Qt::PlainText);
    pnlNome->setText(nome);
}

void TfrmGestaoOcorrencias::mudouAba(int index) {
    // Ends a notification for the tab already accepted, so its occurrences are not applied again.
    if (index == abaAtual_) return;
    // No tab change while the list is empty.
    if (!dmGestao->cdsColaborador->active() || dmGestao->cdsColaborador->isEmpty()) {
        // Going back to the former tab is itself a tab change; with the signal blocked it does not
        // come through here again.
        QSignalBlocker b(pgcGestao);
        pgcGestao->setCurrentIndex(abaAtual_);
        return;
    }
    if (pgcGestao->widget(abaAtual_) == tabDetalhe) {
        // Leaving the occurrences posts and applies a pending edit.
        if (!ui::executa([this] { dmOcorrencias->aplica(); })) {
            QSignalBlocker b(pgcGestao);
            pgcGestao->setCurrentIndex(abaAtual_);
            return;
        }
    }
    // Recorded after the checks have passed, because the returns above use the old value to find
    // the tab to go back to.
    abaAtual_ = index;
    if (pgcGestao->widget(index) == tabLista) {
        // Coming back to the list removes an active filter and shows the employees unfiltered
        // again. A name made of spaces alone is trimmed to nothing and does not count as a filter.
        const bool filtro = !edtNome->text().trimmed().isEmpty() || cbEquipe->currentIndex() > 0 ||
                            cbFilial->currentIndex() > 0;
        if (filtro) spdLimparClick();
    }
    AjustaLayout();
}

void TfrmGestaoOcorrencias::GerenciarTipoOcorrencia() {
    // The right to manage categories is checked before anything is built, so a refusal costs no
    // dialog.
    if (!ui::podeAbrirComando(QStringLiteral("actCategoria"), sessao_)) return;
    ui::executa([this] {
        QPointer<TfrmCadastroCategoria> cadastro;
        {
            // The wait cursor covers the building of the dialog and ends with this block, before
            // the user starts working in it.
            ui::WaitCursor espera;
            cadastro = new TfrmCadastroCategoria(sessao_, this);
            cadastro->mostraVisao(TfrmCadastroCategoria::Ocorrencias, TfrmCadastroCategoria::Escolha::Oculta);
        }
        ui::execModal(cadastro.data());
        delete cadastro.data();
        // The same person is read again after the types, so that a type renamed or added in the
        // dialog appears in the occurrences on screen.
        const int id = dmOcorrencias->colaborador();
        dmOcorrencias->abreTipos();
        dmOcorrencias->carrega(id);
    });
}

} // namespace talvane
