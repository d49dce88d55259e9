/*
 * Builds a three-step wizard over one data module, dmCHAAdd: pick a group, then tick its knowledge
 * items, then its skill items. Both constructors create the module and then call montaTela, which
 * builds the widgets and connects them; reading waits for the first showEvent, or for a question
 * asked before it. Every step change by button, tab or double click ends in the tab widget's
 * change signal, so mudouEtapa is the place that accepts or refuses it and aplicaEtapa the one
 * that loads and filters. Knowledge and skills share cdsGenerico, refiltered by type on each step,
 * and atualizaBotoes derives the select and remove buttons from the current rows.
 */
#include "profiles/cha/ufrmCHAAdd.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/pecasJanela.h"
#include "profiles/cha/udmCHAAdd.h"
#include "core/ui/mudanca.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using profiles::TdmCHAAdd;

namespace {

// With tick the grid shows the calcExiste mark beside the description, for the item lists; without
// it, the name alone, for the groups.
ui::DBGrid* grade(QWidget* pai, const QString& nome, DataSource* fonte, bool tick) {
    if (tick)
        return profiles::grade(pai, nome, fonte,
                               {{QStringLiteral("calcExiste"), QStringLiteral("Selecionado?"), 90},
                                {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    return profiles::grade(pai, nome, fonte, {{QStringLiteral("Nome"), QStringLiteral("Grupo")}});
}

} // namespace

// The reduced mode needs both conditions: edition "CV" with Admin true still gets all three steps.
TfrmCHAAdd::TfrmCHAAdd(Sessao& sessao, QWidget* owner, bool Admin, int AreaAtividadeID, const QString& edicao)
    : ui::TfrmBase(sessao, owner), reduzidoCV_(!Admin && edicao == QLatin1String("CV")) {
    setObjectName(QStringLiteral("frmCHAAdd"));
    dmCHAAdd = new TdmCHAAdd(sessao, Admin, AreaAtividadeID, this);
    montaTela();
}

// Leaves reduzidoCV_ at its default false, so a subclass starts at the group step in every
// edition.
TfrmCHAAdd::TfrmCHAAdd(Sessao& sessao, QWidget* owner, const profiles::TabelasVinculoCHA& tabelas, int dono)
    : ui::TfrmBase(sessao, owner) {
    dmCHAAdd = new TdmCHAAdd(sessao, tabelas, dono, false, this);
    montaTela();
}

// Needs dmCHAAdd to exist already, because the data sources and callbacks below use it. It runs
// inside the constructor, so a virtual called directly from here, such as the closing
// atualizaBotoes, resolves to this class's version and not to a subclass's override.
void TfrmCHAAdd::montaTela() {
    setWindowTitle(QStringLiteral("Adicionar Conhecimentos e Habilidades "));
    resize(780, 600);

    dmCHAAdd->aoRecusar = [](const QString& t) { ui::messages().show(QStringLiteral("Atenção"), t, ui::Icon::Information); };
    dtsGrupo = new DataSource(dmCHAAdd->cdsGrupo, this);
    dtsGenerico = new DataSource(dmCHAAdd->cdsGenerico, this);
    dtsEspecialista = new DataSource(dmCHAAdd->cdsEspecialista, this);

    pgcEtapas = new QTabWidget(this);
    pgcEtapas->setObjectName(QStringLiteral("pgcEtapas"));

    tabGrupos = new QWidget(pgcEtapas);
    tabGrupos->setObjectName(QStringLiteral("tabGrupos"));
    auto* lg = new QVBoxLayout(tabGrupos);
    dbgGrupo = grade(tabGrupos, QStringLiteral("dbgGrupo"), dtsGrupo, false);
    lg->addWidget(dbgGrupo);
    pgcEtapas->addTab(tabGrupos, QStringLiteral("Etapa 1 - Grupos"));

    // Makes a group box with its select and remove buttons on top. The buttons go out through the
    // pointer parameters, while box and layout are returned so that the caller can add the search
    // line and the grid under them.
    auto caixa = [this](QWidget* pai, const QString& titulo, const QString& nome, const QString& sufixo,
                        QPushButton** sel, QPushButton** rem) {
        auto* gb = ui::grupo(pai, titulo, nome);
        auto* l = new QVBoxLayout(gb);
        *sel = ui::botao(gb, QStringLiteral("Selecionar"), QStringLiteral("btnSelecionar") + sufixo);
        *rem = ui::botao(gb, QStringLiteral("Remover Seleção"), QStringLiteral("btnRemover") + sufixo);
        l->addLayout(ui::linhaBotoes({*sel, *rem}, {}));
        return std::pair{gb, l};
    };
    // Adds a search line to a box made by caixa and hands its edit and clear button back through
    // the pointers. The sufixo keeps the object names distinct between the knowledge and the skill
    // page.
    auto busca = [](QGroupBox* gb, QVBoxLayout* l, const QString& sufixo, const QString& rotulo, const QString& dica,
                    QLineEdit** edt, QPushButton** limpar) {
        ui::OpcoesBusca ob;
        ob.nomeBusca = QStringLiteral("edtBusca") + sufixo;
        ob.nomeLimpar = QStringLiteral("btnLimpar") + sufixo;
        ob.dica = dica;
        ui::LinhaBusca lb = ui::linhaBusca(gb, ob);
        lb.rotulo->setText(rotulo);
        *edt = lb.busca;
        *limpar = static_cast<QPushButton*>(lb.limpar);
        l->addLayout(lb.linha);
    };

    tabConhecimentos = new QWidget(pgcEtapas);
    tabConhecimentos->setObjectName(QStringLiteral("tabConhecimentos"));
    auto* lk = new QVBoxLayout(tabConhecimentos);
    {
        auto [gb, l] = caixa(tabConhecimentos, QStringLiteral("Conhecimento Genérico:"), QStringLiteral("gbConhecimento"),
                             QStringLiteral("Conhecimento"), &btnSelecionarConhecimento, &btnRemoverConhecimento);
        gbConhecimento = gb;
        busca(gb, l, QStringLiteral("Conhecimento"), QStringLiteral("Buscar Conhecimento:"),
              QStringLiteral("Digite para filtrar o(s) conhecimento(s)"), &edtBuscaConhecimento, &btnLimparConhecimento);
        dbgConhecimento = grade(gb, QStringLiteral("dbgConhecimento"), dtsGenerico, true);
        l->addWidget(dbgConhecimento, 1);
        lk->addWidget(gb, 3);
    }
    {
        auto [gb, l] = caixa(tabConhecimentos, QStringLiteral("Conhecimento Especialista de:"), QStringLiteral("gbEspecialista"),
                             QStringLiteral("Especialista"), &btnSelecionarEspecialista, &btnRemoverEspecialista);
        gbEspecialista = gb;
        dbgEspecialista = grade(gb, QStringLiteral("dbgEspecialista"), dtsEspecialista, true);
        l->addWidget(dbgEspecialista, 1);
        lk->addWidget(gb, 2);
    }
    pgcEtapas->addTab(tabConhecimentos, QStringLiteral("Etapa 2 - Conhecimentos"));

    tabHabilidades = new QWidget(pgcEtapas);
    tabHabilidades->setObjectName(QStringLiteral("tabHabilidades"));
    auto* lh = new QVBoxLayout(tabHabilidades);
    {
        auto [gb, l] = caixa(tabHabilidades, QStringLiteral("Habilidade:"), QStringLiteral("gbHabilidade"),
                             QStringLiteral("Habilidade"), &btnSelecionarHabilidade, &btnRemoverHabilidade);
        gbHabilidade = gb;
        busca(gb, l, QStringLiteral("Habilidade"), QStringLiteral("Buscar Habilidade:"),
              QStringLiteral("Digite para filtrar a(s) habilidade(s)"), &edtBuscaHabilidade, &btnLimparHabilidade);
        // The same source as dbgConhecimento: the two grids are views of one dataset, and the type
        // filter set in aplicaEtapa decides which kind of item it holds at the moment.
        dbgHabilidade = grade(gb, QStringLiteral("dbgHabilidade"), dtsGenerico, true);
        l->addWidget(dbgHabilidade, 1);
        lh->addWidget(gb);
    }
    pgcEtapas->addTab(tabHabilidades, QStringLiteral("Etapa 3 - Habilidades"));

    btnAnterior = ui::botao(this, QStringLiteral("<< &Anterior"), QStringLiteral("btnAnterior"));
    btnProximo = ui::botao(this, QStringLiteral("&Próximo >>"), QStringLiteral("btnProximo"));
    btnFinalizar = ui::botao(this, QStringLiteral("&Finalizar"), QStringLiteral("btnFinalizar"));
    // Without auto-default these buttons do not become the dialog's default one, so Enter in a
    // search box does not change the step or close the window.
    for (QPushButton* b : {btnAnterior, btnProximo, btnFinalizar}) b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(pgcEtapas, 1);
    root->addLayout(ui::linhaBotoes({btnAnterior, btnProximo, btnFinalizar}));

    // The permission is asked before anything changes. "&Finalizar" goes off first and comes back
    // through botoesEtapa if the new step is the last: from step index 1 the tab moves to 2,
    // mudouEtapa runs and enables it.
    ui::aoClicar(btnProximo, access::Tag::Nenhuma, [this] {
        if (etapa() >= 2 || !podeMudarEtapa(true)) return;
        btnFinalizar->setEnabled(false);
        // The tab widget signals the change inside setCurrentIndex, so mudouEtapa sees this flag
        // as true and knows that a step button asked. It must be reset right after, or the next
        // click on a tab would pass as a button's move.
        porBotao_ = true;
        pgcEtapas->setCurrentIndex(etapa() + 1);
        porBotao_ = false;
    });
    // Asks no permission itself; the check comes in mudouEtapa, which puts the tab back on a
    // refusal.
    ui::aoClicar(btnAnterior, access::Tag::Nenhuma, [this] {
        if (etapa() <= 0) return;
        btnFinalizar->setEnabled(false);
        porBotao_ = true;
        pgcEtapas->setCurrentIndex(etapa() - 1);
        porBotao_ = false;
    });
    ui::aoClicar(btnFinalizar, access::Tag::Nenhuma, [this] { accept(); });
    ui::aoMudarAba(pgcEtapas, [this](int i) { mudouEtapa(i); });
    // This move goes through mudouEtapa with porBotao_ false, like a click on the tab. Testing for
    // a group first avoids a jump that would be undone at once.
    ui::aoDuploCliqueRegistro(dbgGrupo, access::Tag::Nenhuma, [this] {
        if (dmCHAAdd->temGrupo()) pgcEtapas->setCurrentWidget(tabConhecimentos);
    });

    // The selections: each command leaves the buttons as the lists now allow, also after an error.
    ui::aposCadaComando(this, [this] { atualizaBotoes(); });
    constexpr ui::Ampulheta kAmpulheta = ui::Ampulheta::Sim;
    // One handler serves both pages because they share cdsGenerico: the command acts on its
    // current row, whichever type is filtered in.
    for (QPushButton* selecionar : {btnSelecionarConhecimento, btnSelecionarHabilidade}) {
        ui::aoClicar(
            selecionar, access::Tag::Inclui, [this] { dmCHAAdd->selecionaGenerico(); }, kAmpulheta);
    }
    for (QPushButton* remover : {btnRemoverConhecimento, btnRemoverHabilidade}) {
        ui::aoClicar(
            remover, access::Tag::ExcluiImportaExporta, [this] { dmCHAAdd->removeGenerico(); }, kAmpulheta);
    }
    ui::aoClicar(
        btnSelecionarEspecialista, access::Tag::Inclui, [this] { dmCHAAdd->selecionaEspecialista(); }, kAmpulheta);
    ui::aoClicar(
        btnRemoverEspecialista, access::Tag::ExcluiImportaExporta, [this] { dmCHAAdd->removeEspecialista(); }, kAmpulheta);
    // The double clicks carry no tag here, since the right they need depends on whether the row is
    // ticked; duploClique works that out.
    ui::aoDuploCliqueRegistro(
        dbgConhecimento, access::Tag::Nenhuma, [this] { duploClique(dbgConhecimento, false); }, kAmpulheta);
    ui::aoDuploCliqueRegistro(
        dbgHabilidade, access::Tag::Nenhuma, [this] { duploClique(dbgHabilidade, false); }, kAmpulheta);
    ui::aoDuploCliqueRegistro(
        dbgEspecialista, access::Tag::Nenhuma, [this] { duploClique(dbgEspecialista, true); }, kAmpulheta);
    // Typing is not a button command, so the buttons are refreshed explicitly after the filter has
    // changed the current row.
    for (QLineEdit* e : {edtBuscaConhecimento, edtBuscaHabilidade})
        connect(e, &QLineEdit::textChanged, this, [this] {
            ui::executa([this] { filtra(); }, ui::Ampulheta::Sim);
            atualizaBotoes();
        });
    for (auto [limpar, edt] : {std::pair{btnLimparConhecimento, edtBuscaConhecimento}, std::pair{btnLimparHabilidade, edtBuscaHabilidade}})
        ui::aoClicar(limpar, access::Tag::Nenhuma, [edt] { edt->setFocus(); });

    // Moving to another row, reloading or changing data can each change whether the current item
    // is ticked, so all three signals refresh the buttons. The member is virtual, so a subclass's
    // override answers these signals once it is constructed.
    for (DataSource* s : {dtsGenerico, dtsEspecialista}) {
        connect(s, &DataSource::scrolled, this, &TfrmCHAAdd::atualizaBotoes);
        connect(s, &DataSource::dataReset, this, &TfrmCHAAdd::atualizaBotoes);
        connect(s, &DataSource::dataSetChanged, this, &TfrmCHAAdd::atualizaBotoes);
    }
    // The specialist list depends on the current generic item, so it is refiltered when that row
    // moves or the list is reset.
    connect(dtsGenerico, &DataSource::scrolled, this, &TfrmCHAAdd::atualizaEspecialista);
    connect(dtsGenerico, &DataSource::dataReset, this, &TfrmCHAAdd::atualizaEspecialista);
    atualizaBotoes();
}

TfrmCHAAdd::~TfrmCHAAdd() {
    // The datasets go after the window: their sources must not reach it.
    for (DataSource* s : {dtsGrupo, dtsGenerico, dtsEspecialista}) s->disconnect(this);
}

int TfrmCHAAdd::etapa() const { return pgcEtapas->currentIndex(); }

// Loading happens on the first show only; a later show keeps the step, the filters and the current
// rows. The links are read before the groups and items are opened.
void TfrmCHAAdd::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    btnAnterior->setEnabled(false);
    btnFinalizar->setEnabled(false);
    ui::executa([this] {
        dmCHAAdd->carregaVinculos();
        dmCHAAdd->abreGrupos();
        if (reduzidoCV_) {
            // The first group's knowledge items alone.
            pgcEtapas->tabBar()->hide();
            gbEspecialista->hide();
            // Keeps mudouEtapa out of this jump. porBotao_ is false here, so with an empty group
            // list it would refuse the change and put the tab back to the groups page. The page
            // still switches; etapaAtual_ and aplicaEtapa then do by hand what the signal would
            // have done.
            const QSignalBlocker b(pgcEtapas);
            pgcEtapas->setCurrentWidget(tabConhecimentos);
            etapaAtual_ = 1;
            aplicaEtapa(1);
        } else {
            // Same pattern as above: the step is set and applied directly, exactly once, whether
            // or not the tab was already on this page.
            const QSignalBlocker b(pgcEtapas);
            pgcEtapas->setCurrentWidget(tabGrupos);
            etapaAtual_ = 0;
            aplicaEtapa(0);
        }
    }, ui::Ampulheta::Sim);
    atualizaBotoes();
}

// ---- steps -----------------------------------------------------------------------------------

void TfrmCHAAdd::mudouEtapa(int indice) {
    // Nothing to do when the tab reports the step already applied.
    if (indice == etapaAtual_) return;
    // By now the tab has already moved, so a refusal has to move it back. The blocker stops that
    // correction from entering this method again.
    if (!podeMudarEtapa(porBotao_)) {
        const QSignalBlocker b(pgcEtapas);
        pgcEtapas->setCurrentIndex(etapaAtual_);
        return;
    }
    // Recorded before the step is applied, so that the field agrees with the visible tab even if
    // loading the items fails.
    etapaAtual_ = indice;
    ui::executa([this, indice] { aplicaEtapa(indice); }, ui::Ampulheta::Sim);
    atualizaBotoes();
}

// A step tab is not clicked while there is no group (the step buttons
// still move, to an empty list).
bool TfrmCHAAdd::podeMudarEtapa(bool porBotao) const { return porBotao || dmCHAAdd->temGrupo(); }

// Index 0 allows only next, 1 allows both directions, 2 allows previous and finish. In the reduced
// mode index 1 is the first step, so previous is off there, yet from index 2 it still leads back
// to 1.
void TfrmCHAAdd::botoesEtapa(int indice) {
    btnAnterior->setEnabled(indice > 0 && !(indice == 1 && reduzidoCV_));
    btnProximo->setEnabled(indice < 2);
    btnFinalizar->setEnabled(indice == 2);
}

// Brings the page for a step to its starting state: empty searches, step buttons set, items
// filtered by type. It does not touch etapaAtual_ or the tab, which its callers set first.
void TfrmCHAAdd::aplicaEtapa(int indice) {
    {
        // With the signals on, each clear of a filled box would run filtra and filter the list
        // once more before the real filter below.
        const QSignalBlocker b1(edtBuscaConhecimento), b2(edtBuscaHabilidade);
        edtBuscaConhecimento->clear();
        edtBuscaHabilidade->clear();
    }
    botoesEtapa(indice);
    if (indice == 0) return;
    // The items are opened on the first arrival at step 1 or 2; after that the open dataset is
    // only refiltered, "C" for knowledge and "H" for skills.
    if (!dmCHAAdd->cdsGenerico->active()) dmCHAAdd->abreItens();
    dmCHAAdd->filtraItens(indice == 1 ? QStringLiteral("C") : QStringLiteral("H"));
    atualizaEspecialista();
}

// Repeats the type filter of the current step together with the text of that step's own search
// box. The group step has no search, so it leaves at once.
void TfrmCHAAdd::filtra() {
    if (etapa() == 0) return;
    dmCHAAdd->filtraItens(etapa() == 1 ? QStringLiteral("C") : QStringLiteral("H"),
                          (etapa() == 1 ? edtBuscaConhecimento : edtBuscaHabilidade)->text());
    atualizaEspecialista();
}

// Narrows the specialist list to the current generic item and names that item in the box title. A
// closed or empty list leaves the name blank. It also runs on the skills step, where the box is on
// a hidden page.
void TfrmCHAAdd::atualizaEspecialista() {
    dmCHAAdd->filtraEspecialistas();
    ClientDataSet* g = dmCHAAdd->cdsGenerico;
    const QString item = g->active() && !g->isEmpty() ? g->fieldByName(QStringLiteral("Descricao")).asString() : QString();
    gbEspecialista->setTitle(QStringLiteral("Conhecimento especialista de ") + item + QStringLiteral(":"));
}

// One button of each pair: "Selecionar" for an item not required yet,
// "Remover Seleção" for one required; none on an empty list.
void TfrmCHAAdd::atualizaBotoes() {
    // Visibility follows the data and enabling follows the user's write access, so a read-only
    // user still sees from the button shown whether the item is ticked.
    const bool escreve = access::podeEscrever(this);
    ClientDataSet* g = dmCHAAdd->cdsGenerico;
    ClientDataSet* e = dmCHAAdd->cdsEspecialista;
    const bool itens = g->active() && !g->isEmpty();
    const bool marcado = dmCHAAdd->genericoSelecionado();
    // Both pairs get the same state, as they reflect the same current row; only the pair on the
    // open page is seen.
    for (auto [sel, rem] : {std::pair{btnSelecionarConhecimento, btnRemoverConhecimento},
                            std::pair{btnSelecionarHabilidade, btnRemoverHabilidade}}) {
        sel->setVisible(itens && !marcado);
        rem->setVisible(itens && marcado);
        sel->setEnabled(escreve);
        rem->setEnabled(escreve);
    }
    const bool especialistas = e->active() && !e->isEmpty();
    const bool especialistaMarcado = dmCHAAdd->especialistaSelecionado();
    btnSelecionarEspecialista->setVisible(especialistas && !especialistaMarcado);
    btnRemoverEspecialista->setVisible(especialistas && especialistaMarcado);
    btnSelecionarEspecialista->setEnabled(escreve);
    btnRemoverEspecialista->setEnabled(escreve);
}

// A double click ticks or unticks the row: the level decides as it does for
// the "select" (1) and "remove" (4) buttons.
void TfrmCHAAdd::duploClique(QObject* grade, bool especialista) {
    // Write access is checked before the lists are looked at, since either outcome of the double
    // click writes a link.
    if (!access::podeEscrever(this)) return;
    ClientDataSet* lista = especialista ? dmCHAAdd->cdsEspecialista : dmCHAAdd->cdsGenerico;
    if (lista->active() && !lista->isEmpty()) {
        // Read once, before the command changes it: the same value picks the tag to check and the
        // operation to run. A ticked row asks for the remove right and is removed, an unticked one
        // asks for the insert right and is selected.
        const bool marcado = especialista ? dmCHAAdd->especialistaSelecionado() : dmCHAAdd->genericoSelecionado();
        if (ui::permiteComando(grade, marcado ? access::Tag::ExcluiImportaExporta : access::Tag::Inclui)) {
            if (especialista) {
                if (marcado) dmCHAAdd->removeEspecialista();
                else dmCHAAdd->selecionaEspecialista();
            } else {
                if (marcado) dmCHAAdd->removeGenerico();
                else dmCHAAdd->selecionaGenerico();
            }
        }
    }
}

// ---- link operations -------------------------------------------------------------------------

bool TfrmCHAAdd::InserirConhecimentoGenericoAreaAtividadade(int AreaAtividadeID, int GenericoCHAID) {
    // This and the operations below pass straight to the data module, which exists from the
    // constructor on, so they work on a window that is never shown.
    return dmCHAAdd->InserirConhecimentoGenericoAreaAtividadade(AreaAtividadeID, GenericoCHAID);
}
bool TfrmCHAAdd::InserirConhecimentoEspecialistaAreaAtividadade(int GenericoID, int EspecialistaCHAID) {
    return dmCHAAdd->InserirConhecimentoEspecialistaAreaAtividadade(GenericoID, EspecialistaCHAID);
}
bool TfrmCHAAdd::ExcluirConhecimentoGenerico(int AreaAtividadeID, int GenericoCHAID) {
    return dmCHAAdd->ExcluirConhecimentoGenerico(AreaAtividadeID, GenericoCHAID);
}
bool TfrmCHAAdd::ExcluirConhecimentoEspecialista(int AreaAtividadeCHAGenericoID, int EspecialistaCHAID) {
    return dmCHAAdd->ExcluirConhecimentoEspecialista(AreaAtividadeCHAGenericoID, EspecialistaCHAID);
}
bool TfrmCHAAdd::ExcluirTodosConhecimentoEspecialista(int AreaAtividadeCHAGenericoID) {
    return dmCHAAdd->ExcluirTodosConhecimentoEspecialista(AreaAtividadeCHAGenericoID);
}
// The questions read the links first when the window was never shown.
int TfrmCHAAdd::PegaConhecimentoGenericoID(int GenericoCHAID) {
    // Until the first show, each question reads the links again, so a loop of calls costs one read
    // per call. Once shown, the window answers from the links it holds.
    if (!mostrado_) dmCHAAdd->carregaVinculos();
    return dmCHAAdd->PegaConhecimentoGenericoID(GenericoCHAID);
}
int TfrmCHAAdd::VerificaConhecimentoGenericoCadadastrado(int AreaAtividadeID, int GenericoCHAID) {
    if (!mostrado_) dmCHAAdd->carregaVinculos();
    return dmCHAAdd->VerificaConhecimentoGenericoCadadastrado(AreaAtividadeID, GenericoCHAID);
}
int TfrmCHAAdd::VerificaConhecimentoEspecialistaCadadastrado(int GenericoID, int EspecialistaCHAID) {
    if (!mostrado_) dmCHAAdd->carregaVinculos();
    return dmCHAAdd->VerificaConhecimentoEspecialistaCadadastrado(GenericoID, EspecialistaCHAID);
}

} // namespace talvane
