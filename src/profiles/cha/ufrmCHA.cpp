/*
 * Shows and edits a catalogue in three levels: groups, the items of the current group (type "C" or
 * "H") and the specialist items under the current item. The TdmCHA module holds the three datasets
 * and carries out the commands; data sources tie them to the grids and editors, and the window
 * decides when a command or a page change may run. The handlers for tabs, pages, search, focus and
 * closing save pending edits before moving on, and stay where they are when a save fails.
 * abaAtual_ and paginaAtual_ hold the last accepted page, to which a refused change returns. After
 * commands and dataset signals, atualizaAcoes works out again which actions are enabled.
 */
#include "profiles/cha/ufrmCHA.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/cha/udmCHA.h"
#include "profiles/udmUtils.h"
#include "profiles/cha/ufrmRelatorioColetaCH.h"
#include "profiles/cha/ufrmRelatorioPreenchimentoCHR.h"
#include "profiles/pecasJanela.h"
#include "profiles/mensagens.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace talvane {

using namespace talvane::data;
using profiles::TdmCHA;

namespace {

using profiles::atencao;

// One-column grid. The vertical bar is always shown, so the width left for the column does not
// jump when a search shortens the list.
ui::DBGrid* grade(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo, const QString& titulo) {
    ui::DBGrid* g = profiles::grade(pai, nome, fonte, {{campo, titulo}});
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return g;
}

QLineEdit* editor(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo) {
    return ui::campoTexto(pai, nome, fonte, campo);
}

// isAncestorOf is false for the widget itself, hence the separate comparison. A null widget, which
// focusChanged gives when focus enters or leaves the application, counts as outside.
bool dentro(QWidget* w, QWidget* caixa) { return w && (w == caixa || caixa->isAncestorOf(w)); }

} // namespace

// Builds in a fixed order: the module, its data sources, the actions, the widgets that use them,
// and the signals last, so that adding the tabs does not run the navigation handlers on a
// half-built window. No data is opened here; showEvent does that, and the closing atualizaAcoes
// sets the actions for datasets that are still closed.
TfrmCHA::TfrmCHA(Sessao& sessao, QWidget* owner, bool Admin, const QString& edicao)
    : ui::TfrmFechamentoGuardado(sessao, owner), edicao_(edicao) {
    setObjectName(QStringLiteral("frmCHA"));
    setWindowTitle(QStringLiteral("Cadastro de Conhecimentos / Habilididades"));
    resize(860, 640);

    dmCHA = new TdmCHA(sessao, Admin, this);
    // The module puts its questions and refusals through these two callbacks, so they must be set
    // before the first command runs. The answer to the question goes back to the module as the
    // return value.
    dmCHA->aoConfirmar = [](const QString& t) { return ui::confirm(t); };
    dmCHA->aoRecusar = [](const QString& t) { atencao(t); };
    for (ClientDataSet* ds : {dmCHA->cdsGrupo, dmCHA->cdsGenerico, dmCHA->cdsEspecialista})
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    dtsGrupo = profiles::fonteNomeada(this, dmCHA->cdsGrupo, "dtsGrupo");
    dtsGenerico = profiles::fonteNomeada(this, dmCHA->cdsGenerico, "dtsGenerico");
    dtsEspecialista = profiles::fonteNomeada(this, dmCHA->cdsEspecialista, "dtsEspecialista");

    actNovoGrupo = ui::acaoNaJanela(this, "actNovoGrupo", "&Novo", "Inserir Novo Grupo", access::Tag::Inclui);
    actSalvarGrupo = ui::acaoNaJanela(this, "actSalvarGrupo", "&Salvar", "Salvar Grupo Selecionado", access::Tag::Salva);
    actCancelarGrupo = ui::acaoNaJanela(this, "actCancelarGrupo", "&Cancelar", "Cancelar Edição do Grupo Selecionado",
                                        access::Tag::Cancela);
    actExcluirGrupo = ui::acaoNaJanela(this, "actExcluirGrupo", "&Excluir", "Excluir Grupo Selecionado",
                                       access::Tag::ExcluiImportaExporta);
    actNovoGenerico = ui::acaoNaJanela(this, "actNovoGenerico", "&Novo", "Inserir Novo Genérico", access::Tag::Inclui);
    actSalvarGenerico = ui::acaoNaJanela(this, "actSalvarGenerico", "&Salvar", "Salvar Generico Selecionado",
                                         access::Tag::Salva);
    actCancelarGenerico = ui::acaoNaJanela(this, "actCancelarGenerico", "&Cancelar",
                                           "Cancelar Edição do Genérico Selecionado", access::Tag::Cancela);
    actExcluirGenerico = ui::acaoNaJanela(this, "actExcluirGenerico", "&Excluir", "Excluir Genérico Selecionado",
                                          access::Tag::ExcluiImportaExporta);
    actNovoEspecialista = ui::acaoNaJanela(this, "actNovoEspecialista", "&Novo", "Inserir Novo Especialista",
                                           access::Tag::Inclui);
    actSalvarEspecialista = ui::acaoNaJanela(this, "actSalvarEspecialista", "&Salvar", "Salvar Especialista Selecionado",
                                             access::Tag::Salva);
    actCancelarEspecialista = ui::acaoNaJanela(this, "actCancelarEspecialista", "&Cancelar",
                                               "Cancelar Edição do Especialista Selecionado", access::Tag::Cancela);
    actExcluirEspecialista = ui::acaoNaJanela(this, "actExcluirEspecialista", "&Excluir", "Excluir Especialista Selecionado",
                                              access::Tag::ExcluiImportaExporta);
    actImportaConhecimento = ui::acaoNaJanela(this, "actImportaConhecimento", "Importar",
                                              "Importar Conhecimento de Arquivo de Texto (.txt)", access::Tag::Outra);
    actImportHabilidade = ui::acaoNaJanela(this, "actImportHabilidade", "Importar",
                                           "Importar Habildiade de Arquivo de Texto (.txt)", access::Tag::Outra);
    actRelatorioColeta = ui::acaoNaJanela(this, "actRelatorioColeta", "&Relatório de Coleta C.H.", "", access::Tag::Nenhuma);
    actRelatorioPreenchimento = ui::acaoNaJanela(this, "actRelatorioPreenchimento", "Relatório de &Preenchimento C.H.R",
                                                 "Formulário para Preenchimento de C.H.R.", access::Tag::Nenhuma);
    actFechar = ui::acaoNaJanela(this, "actFechar", "&Fechar", "Fechar Formulário", access::Tag::Nenhuma);

    // Toolbar: group commands and the sheets at the left, close at the right.
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnlTopo"));
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    pnlGrupo = ui::barraAcoes(topo, QStringLiteral("pnlGrupo"),
                     {{actNovoGrupo, "spdNovoGrupo"}, {actSalvarGrupo, "spdSalvarGrupo"},
                      {actCancelarGrupo, "spdCancelarGrupo"}, {actExcluirGrupo, "spdExcluirGrupo"}});
    lt->addWidget(pnlGrupo);
    lt->addWidget(ui::actionButton(actRelatorioColeta, QStringLiteral("spdRelatorioColeta"), topo));
    lt->addWidget(ui::actionButton(actRelatorioPreenchimento, QStringLiteral("spdRelatorioPreenchimento"), topo));
    lt->addStretch(1);
    lt->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), topo));
    // The search for children is recursive, so it also reaches the buttons inside pnlGrupo. It has
    // to come after the last button was added, or later ones would keep their own style.
    for (QToolButton* b : topo->findChildren<QToolButton*>()) b->setToolButtonStyle(Qt::ToolButtonTextOnly);

    pgcCHA = new QTabWidget(this);
    pgcCHA->setObjectName(QStringLiteral("pgcCHA"));

    // "Grupos".
    tabGrupos = new QWidget(pgcCHA);
    tabGrupos->setObjectName(QStringLiteral("tabGrupos"));
    auto* lg = new QVBoxLayout(tabGrupos);
    dbgGrupo = grade(tabGrupos, QStringLiteral("dbgGrupo"), dtsGrupo, QStringLiteral("Nome"), QStringLiteral("Grupo"));
    lg->addWidget(dbgGrupo, 1);
    ui::Formulario fg(new QFormLayout, dtsGrupo);
    lg->addLayout(fg.layout());
    edtNome = editor(tabGrupos, QStringLiteral("edtNome"), dtsGrupo, QStringLiteral("Nome"));
    fg.linha(QStringLiteral("Nome:"), edtNome);
    pgcCHA->addTab(tabGrupos, QStringLiteral("Grupos"));

    // "Conhecimentos e Habilidades".
    tabCHA = new QWidget(pgcCHA);
    tabCHA->setObjectName(QStringLiteral("tabCHA"));
    auto* lc = new QVBoxLayout(tabCHA);
    lblGrupo = new QLabel(tabCHA);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    QFont negrito = lblGrupo->font();
    negrito.setBold(true);
    // Scales whatever font the label inherited: 10 points become 13.
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    lblGrupo->setFont(negrito);
    ui::bindLabel(lblGrupo, dtsGrupo, QStringLiteral("Nome"));
    lc->addWidget(lblGrupo);
    pgcItens = new QTabWidget(tabCHA);
    pgcItens->setObjectName(QStringLiteral("pgcItens"));
    lc->addWidget(pgcItens, 1);

    // Builds the same box for either item page. Both boxes are bound to dtsGenerico and share its
    // four edit actions, so the grids show one dataset and only the "C" or "H" filter tells the
    // pages apart. The suffix keeps the object names distinct ("Habilidade" gives dbgHabilidade,
    // edtHabilidade and edtBuscaHabilidade), and the created controls come back through the
    // pointer arguments, which may not be null.
    auto caixaItens = [this](QWidget* pagina, const QString& titulo, const QString& nomeCaixa, QAction* importar,
                             const QString& sufixo, const QString& rotuloBusca, QLineEdit** busca,
                             QPushButton** limpar, ui::DBGrid** g, QLineEdit** edt) {
        auto* gb = ui::grupo(pagina, titulo, nomeCaixa);
        auto* l = new QVBoxLayout(gb);
        l->addWidget(ui::barraDeDetalhe(gb, QStringLiteral("pnl") + sufixo,
                           {{actNovoGenerico, "spdNovoGenerico"}, {actSalvarGenerico, "spdSalvarGenerico"},
                            {actCancelarGenerico, "spdCancelarGenerico"}, {actExcluirGenerico, "spdExcluirGenerico"},
                            {importar, "spdImportar"}}));
        ui::OpcoesBusca ob;
        ob.nomeBusca = QStringLiteral("edtBusca") + sufixo;
        ob.nomeLimpar = QStringLiteral("btnLimpar") + sufixo;
        ob.dica = QStringLiteral("Digite para filtrar a(s) atividade(s)");
        ui::LinhaBusca lb = ui::linhaBusca(gb, ob);
        lb.rotulo->setText(rotuloBusca);
        *busca = lb.busca;
        *limpar = static_cast<QPushButton*>(lb.limpar);
        l->addLayout(lb.linha);
        *g = grade(gb, QStringLiteral("dbg") + sufixo, dtsGenerico, QStringLiteral("Descricao"), QStringLiteral("Descrição"));
        l->addWidget(*g, 1);
        *edt = editor(gb, QStringLiteral("edt") + sufixo, dtsGenerico, QStringLiteral("Descricao"));
        auto* le = new QHBoxLayout;
        le->addWidget(new QLabel(QStringLiteral("Descrição:"), gb));
        le->addWidget(*edt, 1);
        l->addLayout(le);
        return gb;
    };

    tabConhecimentos = new QWidget(pgcItens);
    tabConhecimentos->setObjectName(QStringLiteral("tabConhecimentos"));
    auto* lk = new QVBoxLayout(tabConhecimentos);
    gbConhecimento = caixaItens(tabConhecimentos, QStringLiteral("Conhecimento Genérico:"), QStringLiteral("gbConhecimento"),
                                actImportaConhecimento, QStringLiteral("Conhecimento"),
                                QStringLiteral("Buscar Conhecimento:"), &edtBuscaConhecimento, &btnLimparConhecimento,
                                &dbgConhecimento, &edtConhecimento);
    // With stretch 3 here and 2 for the specialist box, spare height is shared three fifths to two
    // fifths.
    lk->addWidget(gbConhecimento, 3);
    gbEspecialista = ui::grupo(tabConhecimentos, QStringLiteral("Conhecimento Especialista de:"), QStringLiteral("gbEspecialista"));
    auto* le = new QVBoxLayout(gbEspecialista);
    le->addWidget(ui::barraDeDetalhe(gbEspecialista, QStringLiteral("pnlEspecialista"),
                        {{actNovoEspecialista, "spdNovoEspecialista"}, {actSalvarEspecialista, "spdSalvarEspecialista"},
                         {actCancelarEspecialista, "spdCancelarEspecialista"},
                         {actExcluirEspecialista, "spdExcluirEspecialista"}}));
    dbgEspecialista = grade(gbEspecialista, QStringLiteral("dbgEspecialista"), dtsEspecialista, QStringLiteral("Descricao"),
                            QStringLiteral("Descrição"));
    le->addWidget(dbgEspecialista, 1);
    edtEspecialista = editor(gbEspecialista, QStringLiteral("edtEspecialista"), dtsEspecialista,
                             QStringLiteral("Descricao"));
    auto* lee = new QHBoxLayout;
    lee->addWidget(new QLabel(QStringLiteral("Descrição:"), gbEspecialista));
    lee->addWidget(edtEspecialista, 1);
    le->addLayout(lee);
    lk->addWidget(gbEspecialista, 2);
    pgcItens->addTab(tabConhecimentos, QStringLiteral("Conhecimentos"));

    tabHabilidades = new QWidget(pgcItens);
    tabHabilidades->setObjectName(QStringLiteral("tabHabilidades"));
    auto* lh = new QVBoxLayout(tabHabilidades);
    gbHabilidade = caixaItens(tabHabilidades, QStringLiteral("Habilidades:"), QStringLiteral("gbHabilidade"),
                              actImportHabilidade, QStringLiteral("Habilidade"), QStringLiteral("Buscar Habilidade:"),
                              &edtBuscaHabilidade, &btnLimparHabilidade, &dbgHabilidade, &edtHabilidade);
    lh->addWidget(gbHabilidade, 1);
    pgcItens->addTab(tabHabilidades, QStringLiteral("Habilidades"));
    pgcCHA->addTab(tabCHA, QStringLiteral("Conhecimentos e Habilidades"));

    auto* root = new QVBoxLayout(this);
    root->addWidget(topo);
    root->addWidget(pgcCHA, 1);

    // Commands: each leaves the actions as the datasets now allow, also after an error.
    ui::aposCadaComando(this, [this] { atualizaAcoes(); });
    constexpr ui::Ampulheta kAmpulheta = ui::Ampulheta::Sim;
    // Changing the tab runs mudouAba, which puts the old tab back when a pending item cannot be
    // saved. The second test therefore looks at where the window really ended up: a new group is
    // started only if the groups tab was reached.
    ui::aoAcionar(actNovoGrupo, [this] {
        if (pgcCHA->currentWidget() != tabGrupos) pgcCHA->setCurrentWidget(tabGrupos);
        if (pgcCHA->currentWidget() == tabGrupos) {
            dmCHA->novoGrupo();
            edtNome->setFocus();
        }
    }, kAmpulheta);
    ui::aoAcionar(actSalvarGrupo, [this] { dmCHA->salvaGrupo(); }, kAmpulheta);
    ui::aoAcionar(actCancelarGrupo, [this] {
        dmCHA->cancela(dmCHA->cdsGrupo);
        pgcCHA->setCurrentWidget(tabGrupos);
    }, kAmpulheta);
    // After a successful delete the tab is changed with signals blocked, so mudouAba does not try
    // to save item edits that belonged to the deleted group. Because the handler is skipped,
    // abaAtual_ has to be set by hand; otherwise the next click on a tab would be compared with a
    // stale index.
    ui::aoAcionar(actExcluirGrupo, [this] {
        if (dmCHA->excluiGrupo()) {
            const QSignalBlocker b(pgcCHA);
            pgcCHA->setCurrentWidget(tabGrupos);
            abaAtual_ = 0;
        }
    }, kAmpulheta);
    // The searches are cleared silently, since a live textChanged would run filtra in the middle
    // of the command. The specialist box is closed because a new item has no stored key yet for
    // specialist items to hang on.
    ui::aoAcionar(actNovoGenerico, [this] {
        {
            const QSignalBlocker b1(edtBuscaConhecimento), b2(edtBuscaHabilidade);
            edtBuscaConhecimento->clear();
            edtBuscaHabilidade->clear();
        }
        dmCHA->novoGenerico();
        gbEspecialista->setEnabled(false);
        descricaoDaPagina()->setFocus();
    }, kAmpulheta);
    ui::aoAcionar(actSalvarGenerico, [this] { dmCHA->salvaGenerico(); }, kAmpulheta);
    // Cancelling an insert leaves another item current, so the specialist list is opened again for
    // it.
    ui::aoAcionar(actCancelarGenerico, [this] {
        dmCHA->cancela(dmCHA->cdsGenerico);
        dmCHA->abreEspecialistas();
    }, kAmpulheta);
    ui::aoAcionar(actExcluirGenerico, [this] { dmCHA->excluiGenerico(); }, kAmpulheta);
    ui::aoAcionar(actNovoEspecialista, [this] { if (dmCHA->novoEspecialista()) edtEspecialista->setFocus(); }, kAmpulheta);
    ui::aoAcionar(actSalvarEspecialista, [this] { dmCHA->salvaEspecialista(); }, kAmpulheta);
    ui::aoAcionar(actCancelarEspecialista, [this] { dmCHA->cancela(dmCHA->cdsEspecialista); }, kAmpulheta);
    ui::aoAcionar(actExcluirEspecialista, [this] { dmCHA->excluiEspecialista(); }, kAmpulheta);
    // Both actions run the same importa; the type comes from the page that is open, not from the
    // action.
    for (QAction* importar : {actImportaConhecimento, actImportHabilidade}) {
        ui::aoAcionar(importar, [this] { importa(); }, kAmpulheta);
    }
    ui::aoAcionar(actRelatorioColeta, [this] { relatorioColeta(); }, kAmpulheta);
    ui::aoAcionar(actRelatorioPreenchimento, [this] { relatorioPreenchimento(); }, kAmpulheta);
    ui::aoAcionar(actFechar, [this] { close(); });

    // Navigation.
    ui::aoMudarAba(pgcCHA, [this](int i) { mudouAba(i); });
    ui::aoMudarAba(pgcItens, [this](int i) { mudouPagina(i); });
    // A group being edited must be saved before the items page opens, and a failed save keeps the
    // user on the list. A group still in Insert passes this test, but the tab change then runs
    // mudouAba, which refuses it.
    ui::aoDuploCliqueRegistro(
        dbgGrupo, access::Tag::Nenhuma,
        [this] {
        if (dmCHA->temGrupo() && (dmCHA->cdsGrupo->state() != DataSetState::Edit || dmCHA->salvaGrupo()))
            pgcCHA->setCurrentWidget(tabCHA);
        },
        ui::Ampulheta::Sim);
    // Runs on every keystroke. Code that clears a search box for its own reasons must block the
    // signals first, as the handlers here do, or the list is filtered an extra time. The actions
    // are refreshed afterwards because filtra may have saved the item being edited.
    for (QLineEdit* e : {edtBuscaConhecimento, edtBuscaHabilidade})
        connect(e, &QLineEdit::textChanged, this, [this] {
            ui::executa([this] { filtra(); }, ui::Ampulheta::Sim);
            atualizaAcoes();
        });
    for (auto [limpar, busca] : {std::pair{btnLimparConhecimento, edtBuscaConhecimento}, std::pair{btnLimparHabilidade, edtBuscaHabilidade}})
        ui::aoClicar(limpar, access::Tag::Nenhuma, [busca] { busca->setFocus(); });
    // This signal belongs to the application, so focoMudou also hears about focus moving in other
    // windows and has to sort those out itself. The destructor cuts the connection.
    connect(qApp, &QApplication::focusChanged, this, &TfrmCHA::focoMudou);

    for (DataSource* s : {dtsGrupo, dtsGenerico, dtsEspecialista}) {
        connect(s, &DataSource::stateChanged, this, &TfrmCHA::atualizaAcoes);
        connect(s, &DataSource::dataReset, this, &TfrmCHA::atualizaAcoes);
        connect(s, &DataSource::scrolled, this, &TfrmCHA::atualizaAcoes);
    }
    connect(dtsGenerico, &DataSource::scrolled, this, &TfrmCHA::atualizaEspecialista);
    connect(dtsGenerico, &DataSource::dataReset, this, &TfrmCHA::atualizaEspecialista);
    // Keeps the box title in step with an existing item's Descricao as it changes. During an
    // insert the box is already disabled, so there is nothing to follow.
    connect(dtsGenerico, &DataSource::recordChanged, this, [this] {
        if (dmCHA->cdsGenerico->state() != DataSetState::Insert) atualizaEspecialista();
    });
    atualizaAcoes();
}

// The child widgets are destroyed later, by the base classes, and may still move the focus or
// raise dataset signals. Cutting the connections first keeps those from reaching handlers of an
// object whose own part is already gone.
TfrmCHA::~TfrmCHA() {
    disconnect(qApp, nullptr, this, nullptr);
    for (DataSource* s : {dtsGrupo, dtsGenerico, dtsEspecialista}) s->disconnect(this);
}

bool TfrmCHA::Admin() const { return dmCHA->Admin(); }

// A window gets a show event each time it is shown again, so mostrado_ limits the loading to the
// first. The groups are opened before ProcessaTelaCV, which needs a current group to open the
// items of.
void TfrmCHA::showEvent(QShowEvent* event) {
    ui::TfrmFechamentoGuardado::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    ui::executa([this] {
        {
            const QSignalBlocker b(pgcCHA);
            pgcCHA->setCurrentWidget(tabGrupos);
            abaAtual_ = 0;
        }
        dmCHA->abreGrupos();
        if (!Admin() && edicao_ == QLatin1String("CV")) ProcessaTelaCV();
    }, ui::Ampulheta::Sim);
    atualizaAcoes();
}

// Reduces the window to the item pages of the first group: the tab bar, the group commands, the
// sheets and the specialist box are hidden. With no tab bar there is no way back to the groups tab
// by hand. The tab is switched with signals blocked, so mudouAba and its checks are skipped, and
// abaAtual_ and abreItens must be handled here instead.
void TfrmCHA::ProcessaTelaCV() {
    pgcCHA->tabBar()->hide();
    lblGrupo->hide();
    actRelatorioColeta->setVisible(false);
    actRelatorioPreenchimento->setVisible(false);
    pnlGrupo->hide();
    gbEspecialista->hide();
    if (dmCHA->temGrupo()) dmCHA->cdsGrupo->first();
    {
        const QSignalBlocker b(pgcCHA);
        pgcCHA->setCurrentWidget(tabCHA);
        abaAtual_ = pgcCHA->currentIndex();
    }
    abreItens();
}

// ---- navigation ------------------------------------------------------------------------------

void TfrmCHA::mudouAba(int indice) {
    // The tab widget has already changed page when this runs, so a refusal means putting the old
    // page back. Equal indexes mean there is nothing to leave or load.
    if (indice == abaAtual_) return;
    bool permitido = true;
    ui::executa([&] {
        if (indice == pgcCHA->indexOf(tabCHA)) {
            // Not while a new group is being typed, nor without a group; a
            // changed group is saved first.
            if (!dmCHA->temGrupo() || dmCHA->cdsGrupo->state() == DataSetState::Insert) {
                permitido = false;
                return;
            }
            if (dmCHA->cdsGrupo->state() == DataSetState::Edit && !dmCHA->salvaGrupo()) {
                permitido = false;
                return;
            }
            // Recorded before the items are read, so trouble while reading leaves the user on the
            // new tab rather than undoing the change.
            abaAtual_ = indice;
            abreItens();
        } else {
            // Leaving the items tab saves pending items and specialist items first; a failed save
            // keeps the tab.
            permitido = gravaTudo();
            if (permitido) abaAtual_ = indice;
        }
    }, ui::Ampulheta::Sim);
    // permitido starts as true, so the second test covers work cut short before abaAtual_ was set:
    // going from tab 1 to 0, abaAtual_ is still 1 and the window returns to tab 1. The signals are
    // blocked so that this return is not handled as another change.
    if (!permitido || abaAtual_ != indice) {
        const QSignalBlocker b(pgcCHA);
        pgcCHA->setCurrentIndex(abaAtual_);
    }
    atualizaAcoes();
}

// The knowledge page of the current group's items.
void TfrmCHA::abreItens() {
    {
        const QSignalBlocker b(pgcItens);
        pgcItens->setCurrentWidget(tabConhecimentos);
        paginaAtual_ = 0;
        const QSignalBlocker b1(edtBuscaConhecimento), b2(edtBuscaHabilidade);
        edtBuscaConhecimento->clear();
        edtBuscaHabilidade->clear();
    }
    // The filter is set before the items are opened, so the first list shown is already limited to
    // "C" with no search text, matching the page and the cleared boxes.
    dmCHA->filtraItens(QStringLiteral("C"));
    dmCHA->abreItens();
    atualizaEspecialista();
}

void TfrmCHA::mudouPagina(int indice) {
    if (indice == paginaAtual_) return;
    bool permitido = false;
    ui::executa([&] {
        // permitido starts as false and turns true only after the save, so a failed or interrupted
        // save sends the user back to the previous page.
        if (!gravaTudo()) return;
        permitido = true;
        // Must come before the calls below, because buscaDaPagina and paginaHabilidade read it.
        // Going from 0 to 1, edtBuscaHabilidade is the box cleared and "H" the filter set; with
        // the old value the page being left would be handled instead.
        paginaAtual_ = indice;
        QLineEdit* busca = buscaDaPagina();
        {
            const QSignalBlocker b(busca);
            busca->clear();
        }
        dmCHA->filtraItens(paginaHabilidade() ? QStringLiteral("H") : QStringLiteral("C"));
        dmCHA->abreEspecialistas();
    }, ui::Ampulheta::Sim);
    if (!permitido) {
        const QSignalBlocker b(pgcItens);
        pgcItens->setCurrentIndex(paginaAtual_);
    }
    atualizaEspecialista();
    atualizaAcoes();
}

// Index 1 relies on the order in which the constructor added the pages to pgcItens. The test reads
// the accepted page, not the visible one, so while a change is still being decided it answers for
// the page being left.
bool TfrmCHA::paginaHabilidade() const { return paginaAtual_ == 1; }
QLineEdit* TfrmCHA::buscaDaPagina() const { return paginaHabilidade() ? edtBuscaHabilidade : edtBuscaConhecimento; }
QLineEdit* TfrmCHA::descricaoDaPagina() const { return paginaHabilidade() ? edtHabilidade : edtConhecimento; }

void TfrmCHA::filtra() {
    if (!dmCHA->cdsGenerico->active()) return;
    // An item being edited is saved before the list changes under it. When it cannot be saved, the
    // previous filter stays in force although the box already shows the new text.
    if (dmCHA->cdsGenerico->isEditing() && !dmCHA->salvaGenerico()) return;
    dmCHA->filtraItens(paginaHabilidade() ? QStringLiteral("H") : QStringLiteral("C"), buscaDaPagina()->text());
}

// Saves pending item and specialist edits; false when one could not be saved.
bool TfrmCHA::gravaTudo() {
    // The item goes first because the specialist items belong to it; if it fails, the specialist
    // save is not tried.
    return dmCHA->salvaPendente(dmCHA->cdsGenerico) && dmCHA->salvaPendente(dmCHA->cdsEspecialista);
}

void TfrmCHA::focoMudou(QWidget* antes, QWidget* agora) {
    if (!isVisible()) return;
    const bool antesNaCaixa = dentro(antes, gbEspecialista), agoraNaCaixa = dentro(agora, gbEspecialista);
    // Entering the specialist box from elsewhere in this window saves the item being edited, then
    // reopens the specialist list for it. For example, a move from edtConhecimento to
    // dbgEspecialista gives antesNaCaixa false and agoraNaCaixa true. A move between two controls
    // inside the box makes both true and saves nothing.
    if (!antesNaCaixa && agoraNaCaixa && antes && antes->window() == window() && dmCHA->cdsGenerico->active() &&
        dmCHA->cdsGenerico->isEditing()) {
        ui::executa([this] {
            if (dmCHA->salvaGenerico()) dmCHA->abreEspecialistas();
        }, ui::Ampulheta::Sim);
        atualizaAcoes();
    } else if (antesNaCaixa && !agoraNaCaixa && agora && agora->window() == window() && dmCHA->cdsEspecialista->active() &&
               dmCHA->cdsEspecialista->isEditing()) {
        // Only a move to another control of this window leaves the box: a box
        // over the window (a question about this very record) or another
        // window takes the keyboard for a while, and the clerk comes back to
        // the record as he left it.
        ui::executa([this] { dmCHA->salvaEspecialista(); }, ui::Ampulheta::Sim);
        atualizaAcoes();
    }
}

void TfrmCHA::atualizaEspecialista() {
    ClientDataSet* g = dmCHA->cdsGenerico;
    // The box opens only for a stored item: a row must exist, not be in the middle of an insert,
    // and have a positive key. Otherwise the title is left without a name, as "Conhecimento
    // especialista de :".
    const bool item = g->active() && !g->isEmpty() && g->state() != DataSetState::Insert && dmCHA->genericoAtual() > 0;
    gbEspecialista->setEnabled(item);
    gbEspecialista->setTitle(QStringLiteral("Conhecimento especialista de ") +
                             (item ? g->fieldByName(QStringLiteral("Descricao")).asString() : QString()) + QStringLiteral(":"));
}

// Derives every state afresh from the datasets, so it can be called at any moment and in any
// order. It runs from their own signals and must not change them, or it would set itself off
// again.
void TfrmCHA::atualizaAcoes() {
    ClientDataSet* gr = dmCHA->cdsGrupo;
    ClientDataSet* ge = dmCHA->cdsGenerico;
    ClientDataSet* es = dmCHA->cdsEspecialista;
    // Items can be added or imported only under a stored group, so one still being inserted does
    // not count. The import actions, unlike actNovoGenerico, stay enabled during an item edit
    // because importa saves it first.
    const bool grupo = dmCHA->temGrupo() && gr->state() != DataSetState::Insert;
    actNovoGrupo->setEnabled(gr->active() && !gr->isEditing());
    actSalvarGrupo->setEnabled(gr->isEditing());
    actCancelarGrupo->setEnabled(gr->isEditing());
    actExcluirGrupo->setEnabled(dmCHA->temGrupo());
    actNovoGenerico->setEnabled(grupo && ge->active() && !ge->isEditing());
    actSalvarGenerico->setEnabled(ge->isEditing());
    actCancelarGenerico->setEnabled(ge->isEditing());
    actExcluirGenerico->setEnabled(ge->active() && !ge->isEmpty());
    actImportaConhecimento->setEnabled(grupo && ge->active());
    actImportHabilidade->setEnabled(grupo && ge->active());
    actNovoEspecialista->setEnabled(dmCHA->genericoAtual() > 0 && es->active() && !es->isEditing());
    actSalvarEspecialista->setEnabled(es->isEditing());
    actCancelarEspecialista->setEnabled(es->isEditing());
    actExcluirEspecialista->setEnabled(es->active() && !es->isEmpty());
}

// ---- import and sheets -----------------------------------------------------------------------

void TfrmCHA::importa() {
    if (!dmCHA->temGrupo() || !dmCHA->cdsGenerico->active()) return;
    // Pending edits are saved before anything else, as the refresh after the import reads the
    // items again.
    if (!gravaTudo()) return;
    // Read once, so that the filter and the question text speak of the same type.
    const bool h = paginaHabilidade();
    {
        const QSignalBlocker b1(edtBuscaConhecimento), b2(edtBuscaHabilidade);
        edtBuscaConhecimento->clear();
        edtBuscaHabilidade->clear();
    }
    dmCHA->filtraItens(h ? QStringLiteral("H") : QStringLiteral("C"));
    const QString msg =
        h ? QStringLiteral("Tem certeza que deseja importar habilidades de um arquivo de texto (.txt)?\n\n"
                           "Obs.: Cada linha do arquivo de texto equivale a uma habilidade.")
          : QStringLiteral("Tem certeza que deseja importar conhecimentos de um arquivo de texto (.txt)?\n\n"
                           "Obs.: Cada linha do arquivo de texto equivale a um conhecimento.");
    TdmUtils utils(sessao_);
    // Asks first and opens the file dialog only after a yes; a no is passed on as an empty path.
    utils.escolheArquivo = [](const QString& pergunta) {
        if (!ui::messages().ask(QStringLiteral("Atenção"), pergunta, ui::Icon::Question, false)) return QString();
        return ui::messages().openFileName(QStringLiteral("Selecione um arquivo de texto"),
                                           QStringLiteral("Arquivo de Texto (.txt) (*.txt)"),
                                           QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    };
    // The lists are read again only when something was imported; a count of zero leaves them as
    // they are.
    if (utils.ImportaConhecimentoHabilidade(dmCHA->cdsGenerico, msg) > 0) {
        dmCHA->cdsGenerico->refresh();
        dmCHA->abreEspecialistas();
    }
}

void TfrmCHA::relatorioColeta() {
    // The sheet is made from the group's key, so a group still being inserted is refused along
    // with having no group at all.
    if (dmCHA->grupoAtual() <= 0 || dmCHA->cdsGrupo->state() == DataSetState::Insert) {
        atencao(QStringLiteral("Necessário selecionar um grupo."));
        return;
    }
    TfrmRelatorioColetaCH::gera(sessao_, this, dmCHA->grupoAtual());
}

void TfrmCHA::relatorioPreenchimento() { TfrmRelatorioPreenchimentoCHR::gera(sessao_, this); }

// ---- closing ---------------------------------------------------------------------------------

// Pending generic, specialist and group edits are saved, in that order; when
// one cannot be, the window stays open with it.
bool TfrmCHA::preparaFechamento() {
    // Stays false if an error cuts the saving short, so the window does not close over a record
    // that was not written.
    bool ok = false;
    ui::executa([&] {
        ok = dmCHA->salvaPendente(dmCHA->cdsGenerico) && dmCHA->salvaPendente(dmCHA->cdsEspecialista) &&
             dmCHA->salvaPendente(dmCHA->cdsGrupo);
    });
    if (!ok) {
        atualizaAcoes();
        return false;
    }
    // Reached only when all three saves succeeded. The datasets are closed before the connection
    // they were loaded through.
    dmCHA->fechaTudo();
    fechaConexao(sessao_);
    return true;
}

} // namespace talvane
