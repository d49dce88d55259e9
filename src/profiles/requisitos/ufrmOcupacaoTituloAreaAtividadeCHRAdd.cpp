/*
 * Edits which responsibilities, knowledge items, specialist items and skills are linked to one
 * function at one career-plan level, on three tabs. The module dmCHR does the reading and writing;
 * buttons trigger actions, whose handlers call it for one row or go through emMassa for a whole
 * list. The knowledge and skill tabs share one dataset and one set of generic actions, so mudouAba
 * must filter by type whenever the tab changes. After commands, row moves and tab changes,
 * atualizaAcoes works out again what is enabled and which way each toggle button goes. Grid
 * layouts are restored on the first show and saved in done().
 */
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"

#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "session/udm.h"
#include "profiles/requisitos/udmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "profiles/requisitos/ufrmOrderResp.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <memory>

namespace talvane {

using namespace talvane::data;
using profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd;
using Lista = TdmOcupacaoTituloAreaAtividadeCHRAdd::Lista;

namespace {

// Both fields are put in every grid by grade(), so the responsibility, generic and specialist
// datasets must each have them.
const QString kTemAgora = QStringLiteral("calcTemAgora");
const QString kEstaEm = QStringLiteral("calcEstaEm");
const QString kTituloTemAgora = QStringLiteral("Está no Plano de Carreira Atual?");

// Builds one of the four list grids: tick, item text, status of use. Only the text field and two
// titles differ between lists; changes go through the actions, so the grid itself is read-only and
// ignores the Delete key.
ui::DBGrid* grade(QWidget* pai, const QString& nome, DataSource* fonte, const QString& campo, const QString& titulo,
                  const QString& tituloStatus) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    // The tick column as wide as its title.
    const int tick = g->horizontalHeader()->fontMetrics().horizontalAdvance(kTituloTemAgora) + 24;
    // The 360 of the status column is only a starting width, since the last section stretches. In
    // a grid of 1200 pixels with a tick title of 200, the first two columns take 224 and 520 and
    // the status gets about 456.
    g->setColumns({{kTemAgora, kTituloTemAgora, tick}, {campo, titulo, 520}, {kEstaEm, tituloStatus, 360}});
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The caller passes the noun with its article ("a Habilidade", "o Conhecimento Generico"), because
// the gender changes with the list.
QCheckBox* caixaStatus(QWidget* pai, const QString& oque, const QString& nome) {
    auto* c = new QCheckBox(QStringLiteral("Carregar Status de Uso (Ajuda a saber aonde está sendo usado ") + oque + QStringLiteral(")"), pai);
    c->setObjectName(nome);
    return c;
}

// The toggle button of a list: it shows the action it would run.
void mostraAcao(QPushButton* b, QAction* a) {
    // The values are copied, not bound: a later change to the action reaches the button only when
    // atualizaAcoes calls this again.
    b->setText(a->text());
    b->setToolTip(a->toolTip());
    b->setStatusTip(a->statusTip());
    b->setEnabled(a->isEnabled());
}

// Tool tip and status tip are set together, so a change of tab cannot leave one of them speaking
// of the other list.
void dica(QAction* a, const QString& texto) {
    a->setToolTip(texto);
    a->setStatusTip(texto);
}

} // namespace

TfrmOcupacaoTituloAreaAtividadeCHRAdd::TfrmOcupacaoTituloAreaAtividadeCHRAdd(Sessao& sessao, QWidget* owner, int EmpresaID, int TituloID,
                                                                             int AreaAtividadeID, int FamiliaID, int TituloPlanoCarreiraID,
                                                                             int TituloAreaAtividadeID, int PageIndex)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmOcupacaoTituloAreaAtividadeCHRAdd"));
    setWindowTitle(QStringLiteral("Adicionar C.H.R ao Plano de Carreira"));
    resize(1200, 760);
    // The size set above remains as the one the window returns to when the user leaves the
    // maximized state.
    setWindowState(windowState() | Qt::WindowMaximized);

    // The module comes first, because the data sources take its datasets and the header labels its
    // texts.
    dmCHR = new TdmOcupacaoTituloAreaAtividadeCHRAdd(sessao, EmpresaID, TituloID, AreaAtividadeID, FamiliaID, TituloPlanoCarreiraID,
                                                     TituloAreaAtividadeID, this);
    dtsAtividade = new DataSource(dmCHR->cdsAtividade, this);
    dtsGenerico = new DataSource(dmCHR->cdsGenerico, this);
    dtsEspecialista = new DataSource(dmCHR->cdsEspecialista, this);
    for (DataSource* s : {dtsAtividade, dtsGenerico, dtsEspecialista}) s->setAutoEdit(false);

    // ---- header ----
    lblTitulo = ui::rotulo(this, QStringLiteral("Configuração C.H.R vínculado à Plano de Carreira"), QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblTitulo->setFont(grande);
    // Copied from the title label to keep the bold, then set back to the window's own size: with a
    // 10 point font the title gets 14 and the captions 10.
    QFont negrito = lblTitulo->font();
    negrito.setPointSizeF(font().pointSizeF());
    auto* cabecalho = new QGridLayout;
    // Puts a bold caption in column 0 and its value in column 1 of the given row, and returns the
    // value label for the member that keeps it.
    auto valor = [&](int linha, const QString& rotulo, const QString& nome, const QString& texto) {
        QLabel* r = ui::rotulo(this, rotulo);
        r->setFont(negrito);
        QLabel* v = ui::rotulo(this, texto, nome);
        cabecalho->addWidget(r, linha, 0);
        cabecalho->addWidget(v, linha, 1);
        return v;
    };
    // The three texts are read once, before abre() is called, so the module's constructor must
    // already have filled them.
    lblCargo = valor(0, QStringLiteral("Cargo:"), QStringLiteral("lblCargo"), dmCHR->Cargo);
    lblPlano = valor(1, QStringLiteral("Plano de Carreira:"), QStringLiteral("lblPlano"), dmCHR->Plano);
    lblFuncao = valor(2, QStringLiteral("Função:"), QStringLiteral("lblFuncao"), dmCHR->Funcao);
    cabecalho->setColumnStretch(1, 1);

    // ---- actions ----
    actSelecionarResp = ui::acaoNaJanela(this, "actSelecionarResp", QStringLiteral("Víncular"),
                                         QStringLiteral("Víncular Responsabilidade Selecionada ao Plano de Carreira"),
                                         access::Tag::Inclui);
    actRemoverResp = ui::acaoNaJanela(this, "actRemoverResp", QStringLiteral("Remover Vínculo"),
                                      QStringLiteral("Remover Vínculo da Responsabilidade Selecionada ao Plano de Carreira"),
                                      access::Tag::ExcluiImportaExporta);
    actSelecionarTodasResp = ui::acaoNaJanela(this, "actSelecionarTodasResp", QStringLiteral("Víncular Todas"),
                                              QStringLiteral("Víncular Todas as Responsabilidade"), access::Tag::Inclui);
    actRemoverTodasResp = ui::acaoNaJanela(this, "actRemoverTodasResp", QStringLiteral("Remover Todas"),
                                           QStringLiteral("Remover o vínculo de Todas Responsabilidades"),
                                           access::Tag::ExcluiImportaExporta);
    // Ordering changes links that already exist, so it asks for the saving right and not for that
    // of a creation or a removal.
    actOrdenar = ui::acaoNaJanela(this, "actOrdenar", QStringLiteral("Ordenar"), QStringLiteral("Ordenar Responsabilidades"),
                                  access::Tag::Salva);
    actOrdenar->setStatusTip(QStringLiteral("Para o Gestor que gosta de organizar."));
    // The four generic actions serve both the knowledge and the skill tab. Their hints stay empty
    // here because mudouAba fills them in for the current tab, the first time at the end of this
    // constructor.
    actSelecionarGenerico = ui::acaoNaJanela(this, "actSelecionarGenerico", QStringLiteral("Víncular"), QString(),
                                             access::Tag::Inclui);
    actRemoverGenerico = ui::acaoNaJanela(this, "actRemoverGenerico", QStringLiteral("Remover Vínculo"), QString(),
                                          access::Tag::ExcluiImportaExporta);
    actSelecionarTodosGenerico = ui::acaoNaJanela(this, "actSelecionarTodosGenerico", QStringLiteral("Víncular Todos"),
                                                  QString(), access::Tag::Inclui);
    actRemoverTodosGenerico = ui::acaoNaJanela(this, "actRemoverTodosGenerico", QStringLiteral("Remover Todos"), QString(),
                                               access::Tag::ExcluiImportaExporta);
    actSelecionarEspecialista = ui::acaoNaJanela(
        this, "actSelecionarEspecialista", QStringLiteral("Víncular"),
        QStringLiteral("Víncular o Conhecimento Especialita Selecionado  ao Plano de Carreira"), access::Tag::Inclui);
    actRemoverEspecialista = ui::acaoNaJanela(this, "actRemoverEspecialista", QStringLiteral("Remover Vínculo"),
                                              QStringLiteral("Remover Vínculo do Conhecmento Especialista Selecionado"),
                                              access::Tag::ExcluiImportaExporta);

    // A toggle button starts without text, as mostraAcao gives it the text of the action it stands
    // for. The minimum width keeps it from shrinking when the shorter "Víncular" replaces "Remover
    // Vínculo".
    auto alterna = [](QWidget* pai, const QString& nome) {
        QPushButton* b = ui::botao(pai, QString(), nome);
        b->setAutoDefault(false);
        b->setMinimumWidth(130);
        return b;
    };
    // Unlike a toggle button, this kind is tied to one action for good. Auto-default is off so
    // that Enter elsewhere in the dialog does not start a command.
    auto botaoAcao = [](QWidget* pai, QAction* a, const QString& nome) {
        QPushButton* b = ui::botao(pai, a, nome);
        b->setAutoDefault(false);
        return b;
    };

    pgcCHR = new QTabWidget(this);
    pgcCHR->setObjectName(QStringLiteral("pgcCHR"));

    // ---- responsibilities ----
    tabResponsabilidade = new QWidget(pgcCHR);
    tabResponsabilidade->setObjectName(QStringLiteral("tabResponsabilidade"));
    {
        auto* l = new QVBoxLayout(tabResponsabilidade);
        btnResp = alterna(tabResponsabilidade, QStringLiteral("btnResp"));
        btnTodasResp = botaoAcao(tabResponsabilidade, actSelecionarTodasResp, QStringLiteral("btnTodasResp"));
        btnRemoverTodasResp = botaoAcao(tabResponsabilidade, actRemoverTodasResp, QStringLiteral("btnRemoverTodasResp"));
        btnOrdenar = botaoAcao(tabResponsabilidade, actOrdenar, QStringLiteral("btnOrdenar"));
        chkStatusResp = caixaStatus(tabResponsabilidade, QStringLiteral("a Responsabilidade"), QStringLiteral("chkStatusResp"));
        l->addLayout(ui::linhaBotoes({btnResp, btnTodasResp, btnRemoverTodasResp, btnOrdenar}, {}));
        l->addWidget(chkStatusResp);
        dbgResponsabilidade = grade(tabResponsabilidade, QStringLiteral("dbgResponsabilidade"), dtsAtividade, QStringLiteral("Atividade"),
                                    QStringLiteral("Responsabilidades"), QStringLiteral("Status de Uso da Responsabilidade"));
        l->addWidget(dbgResponsabilidade, 1);
    }
    // The order of the addTab calls matters: aba(), mudouAba and atualizaAcoes take 0 as
    // responsibilities, 1 as knowledge and 2 as skills, and PageIndex uses the same numbers.
    pgcCHR->addTab(tabResponsabilidade, QStringLiteral("Responsabilidade"));

    // ---- knowledge, with the specialist items of the current one ----
    tabConhecimento = new QWidget(pgcCHR);
    tabConhecimento->setObjectName(QStringLiteral("tabConhecimento"));
    {
        auto* l = new QVBoxLayout(tabConhecimento);
        btnConhecimento = alterna(tabConhecimento, QStringLiteral("btnConhecimento"));
        btnTodosConhecimento = botaoAcao(tabConhecimento, actSelecionarTodosGenerico, QStringLiteral("btnTodosConhecimento"));
        btnRemoverTodosConhecimento = botaoAcao(tabConhecimento, actRemoverTodosGenerico, QStringLiteral("btnRemoverTodosConhecimento"));
        chkStatusConhecimento = caixaStatus(tabConhecimento, QStringLiteral("o Conhecimento Generico"), QStringLiteral("chkStatusConhecimento"));
        l->addLayout(ui::linhaBotoes({btnConhecimento, btnTodosConhecimento, btnRemoverTodosConhecimento}, {}));
        l->addWidget(chkStatusConhecimento);
        dbgConhecimento = grade(tabConhecimento, QStringLiteral("dbgConhecimento"), dtsGenerico, QStringLiteral("Descricao"),
                                QStringLiteral("Conhecimento Genérico"), QStringLiteral("Status de Uso do Conhecimento Genérico"));
        // With stretch 3 here and 2 for the specialist box, 500 pixels of height to share out
        // become 300 and 200.
        l->addWidget(dbgConhecimento, 3);
        gbEspecialista = ui::grupo(tabConhecimento, QString(), QStringLiteral("gbEspecialista"));
        auto* le = new QVBoxLayout(gbEspecialista);
        btnEspecialista = alterna(gbEspecialista, QStringLiteral("btnEspecialista"));
        chkStatusEspecialista = caixaStatus(gbEspecialista, QStringLiteral("o Conhecimento Espcialista"), QStringLiteral("chkStatusEspecialista"));
        le->addLayout(ui::linhaBotoes({btnEspecialista}, {}));
        le->addWidget(chkStatusEspecialista);
        dbgEspecialista = grade(gbEspecialista, QStringLiteral("dbgEspecialista"), dtsEspecialista, QStringLiteral("Descricao"),
                                QStringLiteral("Conhecimento Especialista"), QStringLiteral("Status do Uso do Conhecimento Genérico"));
        le->addWidget(dbgEspecialista, 1);
        l->addWidget(gbEspecialista, 2);
    }
    pgcCHR->addTab(tabConhecimento, QStringLiteral("Conhecimento"));

    // ---- skills ----
    tabHabilidade = new QWidget(pgcCHR);
    tabHabilidade->setObjectName(QStringLiteral("tabHabilidade"));
    {
        auto* l = new QVBoxLayout(tabHabilidade);
        btnHabilidade = alterna(tabHabilidade, QStringLiteral("btnHabilidade"));
        // The same two actions stand behind the whole-list buttons of the knowledge tab; the tab
        // open at the moment of the click decides which list they work on.
        btnTodasHabilidade = botaoAcao(tabHabilidade, actSelecionarTodosGenerico, QStringLiteral("btnTodasHabilidade"));
        btnRemoverTodasHabilidade = botaoAcao(tabHabilidade, actRemoverTodosGenerico, QStringLiteral("btnRemoverTodasHabilidade"));
        chkStatusHabilidade = caixaStatus(tabHabilidade, QStringLiteral("a Habilidade"), QStringLiteral("chkStatusHabilidade"));
        l->addLayout(ui::linhaBotoes({btnHabilidade, btnTodasHabilidade, btnRemoverTodasHabilidade}, {}));
        l->addWidget(chkStatusHabilidade);
        // This grid and dbgConhecimento read the same source, so they hold the same rows and the
        // same current row. Only the type filter set by mudouAba makes them show skills here and
        // knowledge there.
        dbgHabilidade = grade(tabHabilidade, QStringLiteral("dbgHabilidade"), dtsGenerico, QStringLiteral("Descricao"),
                              QStringLiteral("Habilidade"), QStringLiteral("Status de Uso da Habilidade"));
        l->addWidget(dbgHabilidade, 1);
    }
    pgcCHR->addTab(tabHabilidade, QStringLiteral("Habilidade"));

    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    // Shows counts and not a percentage: the third of 40 items reads "3 / 40". The bar stays
    // hidden except while emMassa runs.
    pbProgresso->setFormat(QStringLiteral("%v / %m"));
    pbProgresso->hide();
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(lblTitulo);
    root->addLayout(cabecalho);
    root->addWidget(pgcCHR, 1);
    root->addLayout(ui::linhaBotoes({pbProgresso}, {btnFechar}));

    // ---- behaviour ----
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { accept(); });
    ui::aoMudarAba(pgcCHR, [this](int i) { mudouAba(i); });

    // Evaluated when an action runs, not when it is connected, so it follows the open tab. On tab
    // 0 it would give Conhecimento, but atualizaAcoes keeps the generic actions disabled there.
    auto lista = [this] { return aba() == 2 ? TdmOcupacaoTituloAreaAtividadeCHRAdd::Habilidade : TdmOcupacaoTituloAreaAtividadeCHRAdd::Conhecimento; };
    // One item chosen or removed: the actions follow the lists, as after every command, also after an error.
    ui::aposCadaComando(this, [this] { atualizaAcoes(); });
    constexpr ui::Ampulheta kAmpulheta = ui::Ampulheta::Sim;
    ui::aoAcionar(actSelecionarResp, [this] {
        dmCHR->escolhe(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade);
    }, kAmpulheta);
    ui::aoAcionar(actRemoverResp, [this] {
        dmCHR->remove(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade);
    }, kAmpulheta);
    ui::aoAcionar(actSelecionarGenerico, [this, lista] {
        dmCHR->escolhe(lista());
    }, kAmpulheta);
    ui::aoAcionar(actRemoverGenerico, [this, lista] {
        dmCHR->remove(lista());
    }, kAmpulheta);
    ui::aoAcionar(actSelecionarEspecialista, [this] {
        dmCHR->escolhe(TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista);
    }, kAmpulheta);
    ui::aoAcionar(actRemoverEspecialista, [this] {
        dmCHR->remove(TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista);
    }, kAmpulheta);
    // The whole-list actions do not ask for the wait cursor, because emMassa first puts a question
    // to the user and sets its own cursor after the answer.
    ui::aoAcionar(actSelecionarTodasResp, [this] { emMassa(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade, true); });
    ui::aoAcionar(actRemoverTodasResp, [this] { emMassa(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade, false); });
    ui::aoAcionar(actSelecionarTodosGenerico, [this, lista] { emMassa(lista(), true); });
    ui::aoAcionar(actRemoverTodosGenerico, [this, lista] { emMassa(lista(), false); });
    ui::aoAcionar(actOrdenar, [this] {
        ui::executa([this] {
            // The unique_ptr frees the window as soon as it closes, or when an exception passes,
            // instead of leaving it to its parent. The link's ID is asked from the module at each
            // opening.
            auto frm = std::make_unique<TfrmOrderResp>(sessao_, this, dmCHR->TituloAreaAtividadeID());
            ui::execModal(frm.get());
        });
    });

    // A toggle button runs the action it shows; a double click clicks it.
    const std::array<std::tuple<QPushButton*, QAction*, QAction*, ui::DBGrid*>, 4> alternancias{{
        {btnResp, actSelecionarResp, actRemoverResp, dbgResponsabilidade},
        {btnConhecimento, actSelecionarGenerico, actRemoverGenerico, dbgConhecimento},
        {btnHabilidade, actSelecionarGenerico, actRemoverGenerico, dbgHabilidade},
        {btnEspecialista, actSelecionarEspecialista, actRemoverEspecialista, dbgEspecialista},
    }};
    // Runs parallel to alternancias: entry i names the list of row i there, so both must keep the
    // same order. The check boxes below pick from it by position as well.
    const std::array<Lista, 4> listas{TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade, TdmOcupacaoTituloAreaAtividadeCHRAdd::Conhecimento,
                                      TdmOcupacaoTituloAreaAtividadeCHRAdd::Habilidade, TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista};
    for (size_t i = 0; i < alternancias.size(); ++i) {
        // Structured bindings cannot be captured by name before C++20, hence the captures of the
        // form "remove = remove" in the lambdas.
        auto [botao, escolhe, remove, grid] = alternancias[i];
        const Lista l = listas[i];
        // The direction is decided at the click: a current row already chosen triggers the
        // removal, else the choice. The button asks for no right of its own, since the triggered
        // action carries the tag.
        ui::aoClicar(botao, access::Tag::Nenhuma,
                     [this, l, escolhe = escolhe, remove = remove] { (dmCHR->escolhido(l) ? remove : escolhe)->trigger(); });
        // Going through the button makes the double click obey the same enabled state: with no
        // rows or no right to write, nothing happens.
        ui::aoDuploCliqueRegistro(grid, access::Tag::Nenhuma, [botao = botao] {
            if (botao->isEnabled()) botao->click();
        });
    }
    // Each list has its own switch, so the status of use can be on for skills and off for
    // knowledge although both come from one dataset.
    const std::array<std::pair<QCheckBox*, Lista>, 4> caixas{{{chkStatusResp, listas[0]}, {chkStatusConhecimento, listas[1]},
                                                              {chkStatusHabilidade, listas[2]}, {chkStatusEspecialista, listas[3]}}};
    for (auto [caixa, l] : caixas)
        ui::aoAlternar(caixa, [this, l = l](bool on) {
            ui::executa([this, l, on] { dmCHR->setStatusUso(l, on); }, ui::Ampulheta::Sim);
            atualizaAcoes();
        });

    // Enabled states depend on the number of rows and the toggles on the current row, so moving,
    // reloading and changing data each call for a new look.
    for (DataSource* s : {dtsAtividade, dtsGenerico, dtsEspecialista}) {
        connect(s, &DataSource::scrolled, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes);
        connect(s, &DataSource::dataReset, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes);
        connect(s, &DataSource::dataSetChanged, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes);
    }
    // The specialist title depends on the current knowledge row and on whether there are
    // specialist rows at all. Moving inside the specialist list changes neither, so its scrolled
    // signal is not connected.
    connect(dtsGenerico, &DataSource::scrolled, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaEspecialista);
    connect(dtsGenerico, &DataSource::dataReset, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaEspecialista);
    connect(dtsEspecialista, &DataSource::dataReset, this, &TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaEspecialista);

    // The lists, and the first tab with its type; errors reach the caller.
    dmCHR->abre();
    {
        // Tab 0 is already current, so setCurrentIndex(0) would emit nothing while 1 or 2 would
        // run mudouAba. With signals blocked, the explicit call below runs it exactly once in each
        // case. The clamp turns -1 into 0 and 7 into 2.
        const QSignalBlocker b(pgcCHR);
        pgcCHR->setCurrentIndex(std::clamp(PageIndex, 0, 2));
    }
    mudouAba(pgcCHR->currentIndex());
}

// The sources are children and are deleted by the base destructor, when this part of the object is
// gone; a signal sent then would call atualizaAcoes on members that have ended.
TfrmOcupacaoTituloAreaAtividadeCHRAdd::~TfrmOcupacaoTituloAreaAtividadeCHRAdd() {
    // The datasets go after the window: their sources must not reach it.
    for (DataSource* s : {dtsAtividade, dtsGenerico, dtsEspecialista}) s->disconnect(this);
}

int TfrmOcupacaoTituloAreaAtividadeCHRAdd::aba() const { return pgcCHR->currentIndex(); }

// The tabs are measured at every show, because the page control has its real width only once the
// window is laid out.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    ajustaAbas();
    // A show event also comes when a minimized window returns. Restoring the layouts again then
    // would undo column changes made since the opening.
    if (mostrado_) return;
    mostrado_ = true;
    gradesConfig(QStringLiteral("ABRIR"));
    // Comes after the layouts are restored, since the title is written into the columns the grid
    // has at that moment.
    atualizaEspecialista();
    atualizaAcoes();
}

// The resize() in the constructor comes before pgcCHR exists, which works because Qt holds back
// the resize event of a hidden widget until it is shown.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::resizeEvent(QResizeEvent* event) {
    ui::TfrmBase::resizeEvent(event);
    ajustaAbas();
}

// Each tab takes an equal share of the page control's width, less 10 pixels.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::ajustaAbas() {
    // With three tabs, 1200 pixels give 400 - 10 = 390 each, and 1000 give 333 - 10 = 323. At 30
    // pixels or less the result is not positive and the old style stays.
    const int largura = int(std::lround(double(pgcCHR->width()) / pgcCHR->count())) - 10;
    if (largura <= 0) return;
    pgcCHR->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(largura));
}

// The grid layout store: the four grids in this order.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::gradesConfig(const QString& comando) {
    for (ui::DBGrid* g : {dbgResponsabilidade, dbgConhecimento, dbgHabilidade, dbgEspecialista})
        if (!Tdm::SalvaGridConfig(comando, objectName(), 0, g)) break;   // said once, not per grid
}

// QDialog brings accept, reject and the close button here, so one place saves the layouts. A
// window that was never shown has restored nothing and must not overwrite what is stored; clearing
// the flag lets a reopened window restore again.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::done(int r) {
    if (mostrado_) gradesConfig(QStringLiteral("SALVAR"));
    mostrado_ = false;
    ui::TfrmBase::done(r);
}

// Brings the shared generic list in line with the tab. Tab 0 leaves the filter as it was, because
// responsibilities have their own dataset; it takes the knowledge hints, which do no harm while
// those actions are disabled.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::mudouAba(int indice) {
    ui::executa([this, indice] {
        if (indice == 1) dmCHR->filtraTipo(QStringLiteral("C"));
        else if (indice == 2) dmCHR->filtraTipo(QStringLiteral("H"));
        // The generic actions speak of the tab's items.
        if (indice == 2) {
            dica(actSelecionarGenerico, QStringLiteral("Víncular o Habilidade Selecionada  ao Plano de Carreira"));
            dica(actRemoverGenerico, QStringLiteral("Remover Vínculo do Habilidade Selecionada ao Plano de Carreira"));
            dica(actSelecionarTodosGenerico, QStringLiteral("Víncular Todas as Habilidades"));
            dica(actRemoverTodosGenerico, QStringLiteral("Remover o vínculo de todas as Habilidades"));
        } else {
            dica(actSelecionarGenerico, QStringLiteral("Víncular o Conhecimento Selecionado  ao Plano de Carreira"));
            dica(actRemoverGenerico, QStringLiteral("Remover Vínculo do Conhecimento Selecionado ao Plano de Carreira"));
            dica(actSelecionarTodosGenerico, QStringLiteral("Víncular todos os Conhecimentos Genéricos"));
            dica(actRemoverTodosGenerico, QStringLiteral("Remover vínculo de todos os Conhecimentos Genéricos"));
        }
        // Must follow filtraTipo, as the new filter can make another item current and the title
        // names that item.
        atualizaEspecialista();
    }, ui::Ampulheta::Sim);
    atualizaAcoes();
}

// The specialist column names the current knowledge item, or says there is none.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaEspecialista() {
    // A negative index means the grid has no such column, so there is no title to write.
    const int coluna = dbgEspecialista->columnOfField(QStringLiteral("Descricao"));
    if (coluna < 0) return;
    ClientDataSet* g = dmCHR->cdsGenerico;
    QString titulo;
    // The checks run before the field is read: an inactive or empty generic list has no current
    // item to name. An item "Estatística" gives the title Conhecimento Especialista de
    // "Estatística": with the quotes and the colon.
    if (dmCHR->linhas(TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista) == 0 || !g->active() || g->isEmpty())
        titulo = QStringLiteral("Nenhum Conhecimento Especialita Encontrado");
    else
        titulo = QStringLiteral("Conhecimento Especialista de \"") + g->fieldByName(QStringLiteral("Descricao")).asString() +
                 QStringLiteral("\":");
    QList<ui::GridColumn> colunas = dbgEspecialista->columns();
    for (ui::GridColumn& c : colunas)
        if (c.fieldName.compare(QLatin1String("Descricao"), Qt::CaseInsensitive) == 0) {
            // This runs at every move in the knowledge list, so an unchanged title leaves before
            // setColumns sets all the columns anew.
            if (c.title == titulo) return;
            c.title = titulo;
        }
    dbgEspecialista->setColumns(colunas);
}

// Choose / remove follow the current row; both need rows, the whole-list
// actions more than one.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::atualizaAcoes() {
    const bool escreve = access::podeEscrever(this);
    const int resp = dmCHR->linhas(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade);
    const Lista generica = aba() == 2 ? TdmOcupacaoTituloAreaAtividadeCHRAdd::Habilidade : TdmOcupacaoTituloAreaAtividadeCHRAdd::Conhecimento;
    // On tab 0 the generic list still holds the rows of its last filter, so its count is replaced
    // by 0 and not asked for. Likewise specialist items count only on tab 1, where their grid is.
    const int gen = aba() == 0 ? 0 : dmCHR->linhas(generica);
    const int esp = aba() == 1 ? dmCHR->linhas(TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista) : 0;
    for (auto [a, n] : {std::pair{actSelecionarResp, resp}, std::pair{actRemoverResp, resp}, std::pair{actSelecionarGenerico, gen},
                        std::pair{actRemoverGenerico, gen}, std::pair{actSelecionarEspecialista, esp}, std::pair{actRemoverEspecialista, esp}})
        a->setEnabled(escreve && n > 0);
    // With 0 rows everything is off, with 1 only the single choice and removal are on, and from 2
    // the whole-list actions join them.
    for (auto [a, n] : {std::pair{actSelecionarTodasResp, resp}, std::pair{actRemoverTodasResp, resp},
                        std::pair{actSelecionarTodosGenerico, gen}, std::pair{actRemoverTodosGenerico, gen}})
        a->setEnabled(escreve && n > 1);
    actOrdenar->setEnabled(escreve);
    // The toggles come after all the setEnabled calls, because mostraAcao copies the enabled state
    // as it is now.
    mostraAcao(btnResp, dmCHR->escolhido(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade) ? actRemoverResp : actSelecionarResp);
    QAction* g = aba() != 0 && dmCHR->escolhido(generica) ? actRemoverGenerico : actSelecionarGenerico;
    // Both buttons get the same action, since only one of their tabs is visible at a time and the
    // list behind them is shared.
    mostraAcao(btnConhecimento, g);
    mostraAcao(btnHabilidade, g);
    mostraAcao(btnEspecialista,
               dmCHR->escolhido(TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista) ? actRemoverEspecialista : actSelecionarEspecialista);
}

// Chooses or removes every item of one list after a question, with a progress bar. The int must be
// a value of Lista, as it is cast without a check.
void TfrmOcupacaoTituloAreaAtividadeCHRAdd::emMassa(int lista, bool escolher) {
    const auto l = Lista(lista);
    // Indexed by the value of Lista, so the enum must number responsibilities, knowledge and
    // skills 0, 1 and 2. The second index is 0 for removing and 1 for choosing: removing all
    // skills reads pergunta[2][0].
    static const QString pergunta[3][2] = {
        {QStringLiteral("Tem certeza que deseja remover o vínculo de todas as Responsabilidades?"),
         QStringLiteral("Tem certeza que deseja víncular todas as Responsabilidades?")},
        {QStringLiteral("Tem certeza que deseja remover o vínculo de todos os Conhecimentos Genéricos?"),
         QStringLiteral("Tem certeza que deseja selecionar todos os Conhecimentos Genéricos?")},
        {QStringLiteral("Tem certeza que deseja remover o vínculo de todas as Habilidades?"),
         QStringLiteral("Tem certeza que deseja selecionar todas as Habilidades?")},
    };
    // Specialist items have no row in the table, so this exit must stay ahead of the lookup.
    if (l == TdmOcupacaoTituloAreaAtividadeCHRAdd::Especialista) return;
    const QString texto = pergunta[int(l)][escolher ? 1 : 0] + QStringLiteral("\nEsse processo pode levar um tempo.");
    if (!ui::messages().ask(QStringLiteral("Atenção"), texto, ui::Icon::Question, false)) return;

    bool ok = false;
    {
        // The cursor lasts for this block only, so the error message below is shown with the
        // normal one.
        ui::WaitCursor espera;
        // The grids stay still while the list is walked.
        for (ClientDataSet* ds : {dmCHR->cdsAtividade, dmCHR->cdsGenerico, dmCHR->cdsEspecialista}) ds->disableControls();
        pbProgresso->setValue(0);
        pbProgresso->show();
        // A failure is told in the window's own words once the grids follow again.
        ok = ui::executaSemAviso([&] {
            const auto progresso = [this](int feito, int total) {
                pbProgresso->setMaximum(total);
                pbProgresso->setValue(feito);
                // The walk keeps the event loop waiting, so update() would draw nothing until the
                // end; repaint() draws each step at once.
                pbProgresso->repaint();
            };
            if (escolher) dmCHR->escolheTodos(l, progresso);
            else dmCHR->removeTodos(l, progresso);
        });
        // Each disableControls needs its enableControls. This part relies on executaSemAviso
        // reporting a failure through its result, so that the grids come back and the bar is
        // hidden in that case too.
        for (ClientDataSet* ds : {dmCHR->cdsAtividade, dmCHR->cdsGenerico, dmCHR->cdsEspecialista}) ds->enableControls();
        pbProgresso->hide();
    }
    if (!ok) ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Ocorreu um erro, tente novamente."), ui::Icon::Information);
    // Needed after success and failure alike, as the walk may have changed the current knowledge
    // item while the controls were off.
    atualizaEspecialista();
}

} // namespace talvane
