/*
 * Runs a three-page wizard that applies evaluation criteria to a person: choose the person, choose
 * the criterion, then fill in one tab per application. The first showEvent() loads the people and
 * may skip ahead when the caller already gave a person or a criterion. Passo2() opens the criteria
 * lists of the current person, and Passo3() creates the application and has preencheCriterios()
 * build the tabs. cdsI holds the positions of the tabs not yet validated; confirmado() shortens it
 * and reject() refuses to close while it has entries. Cancelar() removes the application created
 * here and gets past that refusal.
 */
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "core/data/textoportugues.h"
#include "recruitment/criterios/udmSelectCandidato.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/utils/utils_date.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/pecas.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {
using recruitment::s;
void aviso(const QString& t) { ui::messages().show(QString::fromUtf8("Aviso"), t, ui::Icon::Information); }

// Builds the red notice shown in place of an empty list. It is not hidden here: Filtrar() and
// ControlaBotoesLista() switch the notices on and off as the lists change.
QLabel* avisoVazio(QWidget* pai, const QString& texto, const QString& nome) {
    QLabel* l = ui::rotulo(pai, texto, nome);
    l->setStyleSheet(s("color: #a00000; font-weight: bold;"));
    return l;
}

ui::DBGrid* gradeLista(QWidget* pai, ClientDataSet* ds, const char* nome, const QList<ui::GridColumn>& colunas) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    // The data source belongs to the dataset's parent, not to the grid, so it is destroyed along
    // with that parent.
    g->setDataSource(new DataSource(ds, ds->parent()));
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setColumns(colunas);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

// ---- the wizard --------------------------------------------------------------------------

TfrmSelectCandidato::TfrmSelectCandidato(Sessao& sessao, QWidget* owner, int ColaboradorID, int CriterioID, bool Candidato)
    : ui::TfrmBase(sessao, owner), ColaboradorID(ColaboradorID), CriterioID(CriterioID), Candidato(Candidato) {
    setObjectName(s("frmSelectCandidato"));
    setWindowTitle(s("Aplicar Critério de Avaliação"));
    resize(805, 600);

    dm_ = new TdmSelectCandidato(sessao_, this);
    // Short names for the module's datasets. The grids are bound to them below, so they must be
    // set before the pages are built.
    cdsCol = dm_->cdsCol;
    cdsL = dm_->cdsL;
    cdsCNA = dm_->cdsCNA;
    cdsCA = dm_->cdsCA;

    paginas = new QStackedWidget(this);
    paginas->setObjectName(s("pgcPrincipal"));

    // Step 1.
    tsPasso1 = new QWidget;
    tsPasso1->setObjectName(s("tsPasso1"));
    {
        auto* l = new QVBoxLayout(tsPasso1);
        l->addWidget(ui::rotulo(tsPasso1, s("Selecione um Candidato:")));
        auto* filtros = new QHBoxLayout;
        auto* gbTipo = ui::grupo(tsPasso1, s("Tipo:"), s("rdgTipo"));
        auto* lt = new QHBoxLayout(gbTipo);
        rdgTipo = new QButtonGroup(this);
        rdgTipo->setObjectName(QStringLiteral("rdgTipo"));
        // The ids given here are what Filtrar() tests: 0 keeps candidates, 1 collaborators and 2
        // both. The initial checks are made before the handlers are connected further down, so
        // building the page does not start a filter before showEvent() has loaded the people.
        ui::opcao(rdgTipo, lt, s("Candidato"), s("rbCandidato"), 0)->setChecked(true);
        ui::opcao(rdgTipo, lt, s("Colaborador"), s("rbColaborador"), 1);
        ui::opcao(rdgTipo, lt, s("Ambos"), s("rbAmbos"), 2);
        auto* gbBusca = ui::grupo(tsPasso1, QString(), s("rdgBusca"));
        auto* lb = new QHBoxLayout(gbBusca);
        rdgBusca = new QButtonGroup(this);
        ui::opcao(rdgBusca, lb, s("Nome"), s("rbNome"), 0)->setChecked(true);
        ui::opcao(rdgBusca, lb, s("CPF"), s("rbCPF"), 1);
        filtros->addWidget(gbTipo);
        filtros->addWidget(gbBusca);
        l->addLayout(filtros);
        ui::OpcoesBusca ob;
        ob.textoLimpar = s("Limpar");
        ob.nomeLimpar = s("btnLimpar");
        ui::LinhaBusca busca = ui::linhaBusca(tsPasso1, ob);
        edtBuscar = busca.busca;
        btnLimpar = static_cast<QPushButton*>(busca.limpar);
        btnLimpar->setToolTip(s("Limpar o Filtro"));
        l->addLayout(busca.linha);
        dbgCol = gradeLista(tsPasso1, cdsCol, "dbgCol",
                            {{s("calcCol"), s("Colaborador?"), 90}, {s("Nome"), s("Nome"), 420}, {s("CPF"), s("CPF"), 130}});
        l->addWidget(dbgCol, 1);
        lblNenhumCandidato = avisoVazio(tsPasso1, s("Nenhum Candidato Encontrado."), s("lblNenhumCandidato"));
        l->addWidget(lblNenhumCandidato);
        btnProximo1 = ui::botao(tsPasso1, s("&Proximo >>|"), s("btnProximo1"));
        btnCancelar1 = ui::botao(tsPasso1, s("&Cancelar"), s("btnCancelar1"));
        l->addLayout(ui::linhaBotoes({btnProximo1, btnCancelar1}));
    }
    // Steps 2 and 3 open with the person's name and CV buttons.
    const auto cabecalho = [](QWidget* passo, QVBoxLayout* l, const char* n, QLabel*& nome, QPushButton*& cv,
                              QPushButton*& cvWeb) {
        // The name, CV and web CV pointers are references to the caller's members, so one lambda
        // fills both sets. With n = "2" it creates lblNome2, btnCurriculo2 and btnCurriculoWeb2.
        // The name label starts empty and gets its text when a person is known.
        nome = ui::rotulo(passo, QString(), s("lblNome") + s(n));
        nome->setStyleSheet(s("font-weight: bold;"));
        cv = ui::botao(passo, s("Visualizar Curriculo anexado"), s("btnCurriculo") + s(n));
        cvWeb = ui::botao(passo, s("Visualizar Curriculo Web"), s("btnCurriculoWeb") + s(n));
        cvWeb->setEnabled(false);
        auto* cab = new QHBoxLayout;
        cab->addWidget(nome, 1);
        cab->addWidget(cv);
        cab->addWidget(cvWeb);
        l->addLayout(cab);
    };
    // Step 2.
    tsPasso2 = new QWidget;
    tsPasso2->setObjectName(s("tsPasso2"));
    {
        auto* l = new QVBoxLayout(tsPasso2);
        cabecalho(tsPasso2, l, "2", lblNome2, btnCurriculo2, btnCurriculoWeb2);
        auto* listas = new QHBoxLayout;
        auto* esq = new QVBoxLayout;
        esq->addWidget(ui::rotulo(tsPasso2, s("Lista de Critérios:")));
        dbgL = gradeLista(tsPasso2, cdsL, "dbgL", {{s("Titulo"), s("Título"), 250}});
        esq->addWidget(dbgL, 1);
        lblNenhumL = avisoVazio(tsPasso2, s("Nenhum Critério Para Ser Aplicado."), s("lblNenhumL"));
        esq->addWidget(lblNenhumL);
        auto* meio = new QVBoxLayout;
        btnAdicionar = ui::botao(tsPasso2, s(">"), s("btnAdicionar"));
        btnAdicionar->setToolTip(s("Adicionar Critério | Adicionar o critério selecionado na lista de critérios que irão ser aplicados"));
        btnAdicionarTodos = ui::botao(tsPasso2, s(">>"), s("btnAdicionarTodos"));
        btnAdicionarTodos->setToolTip(s("Adicionar Todos | Adicionar todos os critérios na lista de critérios que irão ser aplicados"));
        btnRemover = ui::botao(tsPasso2, s("<"), s("btnRemover"));
        btnRemover->setToolTip(s("Remover Critério | Remover o critério selecionado da lista de critérios que irão ser aplicados"));
        btnRemoverTodos = ui::botao(tsPasso2, s("<<"), s("btnRemoverTodos"));
        btnRemoverTodos->setToolTip(s("Remover Todos | Remover todos os critérios da lista de critérios que irão ser aplicados"));
        meio->addStretch(1);
        for (QPushButton* b : {btnAdicionar, btnAdicionarTodos, btnRemover, btnRemoverTodos}) meio->addWidget(b);
        meio->addStretch(1);
        auto* dir = new QVBoxLayout;
        dir->addWidget(ui::rotulo(tsPasso2, s("Critérios que irão ser Aplicados:")));
        dbgCNA = gradeLista(tsPasso2, cdsCNA, "dbgCNA", {{s("Titulo"), s("Título"), 250}});
        dir->addWidget(dbgCNA, 1);
        lblNenhumCNA = avisoVazio(tsPasso2, s("Nenhum Critério Para Ser Aplicado."), s("lblNenhumCNA"));
        dir->addWidget(lblNenhumCNA);
        listas->addLayout(esq, 1);
        listas->addLayout(meio);
        listas->addLayout(dir, 1);
        l->addLayout(listas, 2);
        l->addWidget(ui::rotulo(tsPasso2, s("Critérios já Aplicados:")));
        dbgCA = gradeLista(tsPasso2, cdsCA, "dbgCA", {{s("Titulo"), s("Título"), 400}});
        l->addWidget(dbgCA, 1);
        lblNenhumCA = avisoVazio(tsPasso2, s("Nenhum Critério Foi Aplicado Neste Candidato."), s("lblNenhumCA"));
        l->addWidget(lblNenhumCA);
        btnVoltar2 = ui::botao(tsPasso2, s("|<< &Voltar"), s("btnVoltar2"));
        btnProximo2 = ui::botao(tsPasso2, s("&Proximo >>|"), s("btnProximo2"));
        btnCancelar2 = ui::botao(tsPasso2, s("&Cancelar"), s("btnCancelar2"));
        l->addLayout(ui::linhaBotoes({btnVoltar2}, {btnProximo2, btnCancelar2}));
    }
    // Step 3.
    tsPasso3 = new QWidget;
    tsPasso3->setObjectName(s("tsPasso3"));
    {
        auto* l = new QVBoxLayout(tsPasso3);
        cabecalho(tsPasso3, l, "3", lblNome3, btnCurriculo3, btnCurriculoWeb3);
        pgcCriterios = new QTabWidget(tsPasso3);
        pgcCriterios->setObjectName(s("pgcCriterios"));
        l->addWidget(pgcCriterios, 1);
        lblNaoValidados = ui::rotulo(tsPasso3, s("* - Não validados."), s("lblNaoValidados"));
        l->addWidget(lblNaoValidados);
    }
    paginas->addWidget(tsPasso1);
    paginas->addWidget(tsPasso2);
    paginas->addWidget(tsPasso3);
    // The attached CV's panel, on the left while it shows a file.
    pnCurriculo = new QWidget(this);
    pnCurriculo->setObjectName(s("pnCurriculo"));
    // The panel is as wide as the window grows: 1361 - 805 = 556 pixels. CarregaCurriculoAnexo()
    // resizes to those same two widths, so the wizard pages keep about the same room with the
    // panel shown or hidden. Change the numbers together.
    pnCurriculo->setFixedWidth(1361 - 805);
    auto* lcv = new QVBoxLayout(pnCurriculo);
    lcv->setContentsMargins(0, 0, 0, 0);
    pnCurriculo->hide();
    auto* root = new QHBoxLayout(this);
    root->addWidget(pnCurriculo);
    root->addWidget(paginas, 1);

    ui::aoEscolher(rdgTipo, access::Tag::Nenhuma, [this](int) { Filtrar(); });
    ui::aoEscolher(rdgBusca, access::Tag::Nenhuma, [this](int) {
        Filtrar();
        edtBuscar->setFocus();
    });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    // Clearing the text fires textChanged, which runs Filtrar(), so no separate call is needed.
    ui::aoClicar(btnLimpar, access::Tag::Nenhuma, [this] { edtBuscar->clear(); });
    ui::aoClicar(btnProximo1, access::Tag::Nenhuma, [this] { Passo2(); });
    ui::aoDuploCliqueRegistro(dbgCol, access::Tag::Nenhuma, [this] { Passo2(); });
    ui::fechaAoClicar(btnCancelar1, this);
    ui::fechaAoClicar(btnCancelar2, this);
    // Each step's buttons answer their access keys from within the step.
    for (QWidget* passo : {tsPasso1, tsPasso2}) ui::comandosDeDetalhe(passo, passo);
    // Going back only changes the page. The next Passo2() opens the criteria again for whichever
    // person is then current.
    ui::aoClicar(btnVoltar2, access::Tag::Nenhuma, [this] { paginas->setCurrentWidget(tsPasso1); });
    ui::aoClicar(btnProximo2, access::Tag::Outra, [this] { Passo3(); });
    ui::aoClicar(btnAdicionar, access::Tag::Nenhuma, [this] { move(true, false); });
    ui::aoClicar(btnAdicionarTodos, access::Tag::Nenhuma, [this] { move(true, true); });
    ui::aoClicar(btnRemover, access::Tag::Nenhuma, [this] { move(false, false); });
    ui::aoClicar(btnRemoverTodos, access::Tag::Nenhuma, [this] { move(false, true); });
    ui::aoDuploCliqueRegistro(dbgL, access::Tag::Nenhuma, [this] { move(true, false); });
    ui::aoDuploCliqueRegistro(dbgCNA, access::Tag::Nenhuma, [this] { move(false, false); });
    for (QPushButton* b : {btnCurriculo2, btnCurriculo3})
        ui::aoClicar(b, access::Tag::Nenhuma, [this] { CarregaCurriculoAnexo(); });
}

TfrmSelectCandidato::~TfrmSelectCandidato() = default;

int TfrmSelectCandidato::pessoa() const { return dm_->pessoa(); }

void TfrmSelectCandidato::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // A window can receive more than one show event. Loading again would reset the filter and the
    // page in the middle of the user's work, so only the first one counts.
    if (iniciado_) return;
    iniciado_ = true;
    ui::executa([this] {
        dm_->abrePessoas();
        // A preset collaborator would be hidden by the default type, "Candidato", so the type is
        // switched before filtering. Otherwise locate() below would not find the row. A preset
        // candidate needs no locate(), because Filtrar() narrows the list to that person.
        if (ColaboradorID > 0 && !Candidato) rdgTipo->button(1)->setChecked(true);
        Filtrar();
        if (ColaboradorID > 0) {
            if (!Candidato) cdsCol->locate(s("ColaboradorID"), ColaboradorID);
            // With a person but no criterion, the wizard starts at step 2 and cannot go back to
            // choose someone else. With both, it goes straight to the tabs, passing id 0 because
            // nothing was created. That path leaves usouPasso2_ unset, so Cancelar() deletes
            // nothing.
            if (CriterioID <= 0) {
                btnVoltar2->hide();
                Passo2();
            } else {
                lblNome3->setTextFormat(Qt::PlainText);
                lblNome3->setText(cdsCol->isEmpty() ? QString() : cdsCol->fieldByName(s("Nome")).asString());
                preencheCriterios(0);
                paginas->setCurrentWidget(tsPasso3);
            }
        }
    }, ui::Ampulheta::Sim);
}

// Rebuilds the filter of the people list from the type, the search field and the text, then
// updates the controls that depend on whether the list has rows. The predicate captures copies of
// these values, so it does not depend on this call's local variables.
void TfrmSelectCandidato::Filtrar() {
    const int tipo = rdgTipo->checkedId();
    const bool cpf = rdgBusca->checkedId() == 1;
    const QString texto = edtBuscar->text().trimmed();
    // A preset candidate overrides the other criteria: with ColaboradorID 7 and Candidato true,
    // preset is 7 and only rows with that id pass, whatever the type or the text. For a preset
    // collaborator it stays 0 and the normal filter applies.
    const int preset = (ColaboradorID > 0 && Candidato) ? ColaboradorID : 0;
    cdsCol->setFilterPredicate([=](ClientDataSet& ds) {
        if (preset > 0) return ds.fieldByName(s("ColaboradorID")).asInteger() == preset;
        const int col = ds.fieldByName(s("Col")).asInteger();
        // Type 2 matches neither of these two tests, so both kinds of person pass on to the text
        // search.
        if (tipo == 0 && col != 0) return false;
        if (tipo == 1 && col != 1) return false;
        if (texto.isEmpty()) return true;
        return data::contemTexto(ds.fieldByName(cpf ? s("CPF") : s("Nome")).asString(), texto);
    });
    cdsCol->setFiltered(true);
    // Tests the text untrimmed, unlike the filter: a search of spaces filters nothing but can
    // still be cleared.
    btnLimpar->setEnabled(!edtBuscar->text().isEmpty());
    btnProximo1->setEnabled(cdsCol->active() && !cdsCol->isEmpty());
    lblNenhumCandidato->setVisible(!cdsCol->active() || cdsCol->isEmpty());
}

// Brings the buttons and the empty-list notices of step 2 in line with the three lists. It must
// run after each change to them, as Passo2() and move() do.
void TfrmSelectCandidato::ControlaBotoesLista() {
    const bool l = cdsL->active() && !cdsL->isEmpty(), a = cdsCNA->active() && !cdsCNA->isEmpty();
    btnAdicionar->setEnabled(l);
    btnAdicionarTodos->setEnabled(l);
    btnRemover->setEnabled(a);
    btnRemoverTodos->setEnabled(a);
    lblNenhumL->setVisible(!l);
    lblNenhumCNA->setVisible(!a);
    lblNenhumCA->setVisible(!cdsCA->active() || cdsCA->isEmpty());
    // Also enabled when criteria are available but none has been moved across; Passo3() then tells
    // the user to add one.
    btnProximo2->setEnabled(l || a);
}

void TfrmSelectCandidato::Passo2() {
    if (!cdsCol->active() || cdsCol->isEmpty()) {
        aviso(s("Nenhum candidato selecionado."));
        return;
    }
    ui::executa([this] {
        const QString nome = cdsCol->fieldByName(s("Nome")).asString();
        // A label guesses by default whether its text is rich text. Plain text makes a name
        // containing markup characters appear exactly as stored.
        lblNome2->setTextFormat(Qt::PlainText);
        lblNome2->setText(nome);
        lblNome3->setTextFormat(Qt::PlainText);
        lblNome3->setText(nome);
        // The same condition under which CarregaCurriculoAnexo() has a file to open.
        btnCurriculo2->setEnabled(!cdsCol->fieldByName(s("Curriculo")).asString().isEmpty());
        btnCurriculo3->setEnabled(btnCurriculo2->isEnabled());
        // The lists must be open before ControlaBotoesLista() reads them.
        dm_->abreCriterios();
        ControlaBotoesLista();
        paginas->setCurrentWidget(tsPasso2);
    }, ui::Ampulheta::Sim);
}

void TfrmSelectCandidato::move(bool paraAplicar, bool todos) {
    // The source list depends on the direction. When it is closed or empty there is nothing to
    // move, which also covers a double click on an empty grid.
    ClientDataSet* de = paraAplicar ? cdsL : cdsCNA;
    if (!de->active() || de->isEmpty()) return;
    ui::executa([&] { dm_->move(paraAplicar, todos); });
    ControlaBotoesLista();
}

// Creates the application for the one criterion moved across and shows its tab. It returns false,
// staying on step 2, when no criterion or more than one is chosen; the ">>" button can move
// several, so the count is checked here.
bool TfrmSelectCandidato::Passo3() {
    if (!cdsCNA->active() || cdsCNA->isEmpty()) {
        aviso(s("Necessário adicionar ao menos um critério de avaliação."));
        return false;
    }
    if (cdsCNA->recordCount() > 1) {
        ui::messages().show(s("Atenção"), s("Selecione um critério por vez."), ui::Icon::Warning);
        return false;
    }
    return ui::executa([this] {
        // The cursor may be anywhere after the moves; this puts it on the single record before its
        // id is read.
        cdsCNA->first();
        const int criterio = cdsCNA->fieldByName(s("CriterioAvaliacaoID")).asInteger();
        // The new id is stored, and usouPasso2_ set, before the tabs are built. If building them
        // fails, Cancelar() still knows which application to remove.
        criada_ = criaAplicacao(sessao_, criterio, pessoa(), sessao_.UsuarioID, QDateTime::currentDateTime());
        usouPasso2_ = true;
        preencheCriterios(criada_);
        paginas->setCurrentWidget(tsPasso3);
        return true;
    }, ui::Ampulheta::Sim);
}

// Replaces all tabs with the applications found for the person. Passo3() passes the id it has just
// created and showEvent() passes 0, leaving the person and CriterioID to select them.
void TfrmSelectCandidato::preencheCriterios(int id) {
    ui::WaitCursor espera;
    while (pgcCriterios->count() > 0) {
        QWidget* w = pgcCriterios->widget(0);
        // removeTab() only detaches the page without deleting it, so the page must be released
        // separately. Taking index 0 each time works because the remaining tabs move down.
        pgcCriterios->removeTab(0);
        w->deleteLater();
    }
    // The old positions refer to tabs that are now gone.
    cdsI.clear();
    const QList<AplicacaoListada> aplicacoes =
        aplicacoesParaConfirmar(sessao_, id, ColaboradorID > 0 ? ColaboradorID : pessoa(), CriterioID);
    for (int i = 0; i < aplicacoes.size(); ++i) {
        const AplicacaoListada& a = aplicacoes[i];
        auto* aba = new QWidget;
        aba->setObjectName(s("Tab") + QString::number(i));
        pgcCriterios->addTab(aba, a.validado ? a.titulo : a.titulo + s(" *"));
        // The list index is also the tab position, since the tab bar was emptied first. With three
        // applications of which only the second is not validated, that tab gets " *" and cdsI
        // becomes [1].
        if (!a.validado) cdsI.push_back(i);
        MontaFrame(aba, a.id);
    }
    // A second pass, so that the frames are called only when every tab exists and cdsI is
    // complete.
    for (int i = 0; i < pgcCriterios->count(); ++i)
        if (auto* f = frame(i)) f->AlteraVisibleFechar();
}

void TfrmSelectCandidato::MontaFrame(QWidget* aba, int CriterioAvaliacaoColaboradorID) {
    auto* l = new QVBoxLayout(aba);
    l->setContentsMargins(0, 0, 0, 0);
    // The frame is created with this window as its parent, but adding it to the layout makes it a
    // child of the tab. That is what lets frame() find it there, and it is deleted together with
    // the tab.
    l->addWidget(new TfraCriterioAplicacao(sessao_, this, CriterioAvaliacaoColaboradorID));
}

// Returns null when the position has no tab or the tab holds no frame, so callers test the result.
TfraCriterioAplicacao* TfrmSelectCandidato::frame(int indice) const {
    QWidget* aba = pgcCriterios->widget(indice);
    return aba ? aba->findChild<TfraCriterioAplicacao*>() : nullptr;
}

// Marks the tab at this position as validated, which may free the window to close. A negative
// index is ignored.
void TfrmSelectCandidato::confirmado(int indice) {
    if (indice < 0) return;
    QString t = pgcCriterios->tabText(indice);
    // Removes the two characters that preencheCriterios() added: "Vendas *" becomes "Vendas". The
    // tab itself stays, so the other positions in cdsI remain valid.
    if (t.endsWith(s(" *"))) t.chop(2);
    pgcCriterios->setTabText(indice, t);
    cdsI.removeAll(indice);
    for (int i = 0; i < pgcCriterios->count(); ++i)
        if (auto* f = frame(i)) f->AlteraVisibleFechar();
}

void TfrmSelectCandidato::Cancelar() {
    ui::executa([this] {
        // Only the application this showing created goes.
        if (usouPasso2_ && criada_ > 0) excluiAplicacao(sessao_, criada_);
        // Forgets the id so that a second call cannot delete the same application again.
        criada_ = 0;
    });
    // Must be set before close(), or reject() would keep the window open while a tab is still not
    // validated.
    PodeFechar = true;
    close();
}

// Sets the width, keeps the height and centres the window on its screen, or on the primary screen
// when it has none.
void TfrmSelectCandidato::larguraCentralizada(int largura) {
    // The panel shown or hidden counts in the window's minimum width now.
    if (layout()) layout()->activate();
    resize(largura, height());
    // The position is worked out after the resize, from the new size: at 1361 wide, on a screen
    // centred at x = 960, the left edge goes to 960 - 680 = 280. QWidget:: is required because
    // this class's own move(bool, bool) hides the inherited one.
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        QWidget::move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Shows the person's attached CV in the side panel when its type can be displayed there; for other
// types it closes the panel and passes the file to abreCurriculo().
void TfrmSelectCandidato::CarregaCurriculoAnexo() {
    if (!cdsCol->active() || cdsCol->isEmpty()) return;
    const QString cv = cdsCol->fieldByName(s("Curriculo")).asString();
    if (cv.isEmpty()) return;
    // The test for a dot matters: without one, lastIndexOf() gives -1, mid(0) returns the whole
    // name, and a file called just "txt" would count as text.
    const bool texto = cv.contains(QLatin1Char('.')) && cv.mid(cv.lastIndexOf(QLatin1Char('.')) + 1) == s("txt");
    if (extensaoVisualizavel(cv) || texto) {
        ui::executa([this, cv] {
            // Afresh each time: the repository's file as it is now.
            delete visualizadorCurriculo;
            visualizadorCurriculo = new TfrmVisualizarArquivoPDF(sessao_, pnCurriculo, cv, false);
            // Makes the viewer an embedded child instead of a window of its own. Changing the
            // flags hides a widget, hence the explicit show() below.
            visualizadorCurriculo->setWindowFlags(Qt::Widget);
            pnCurriculo->layout()->addWidget(visualizadorCurriculo);
            // The panel is shown before the resize so that the layout already counts it when the
            // window is widened.
            pnCurriculo->show();
            visualizadorCurriculo->show();
            larguraCentralizada(1361);
            visualizadorCurriculo->Carrega();
        });
        return;
    }
    if (pnCurriculo->isVisible()) {
        pnCurriculo->hide();
        delete visualizadorCurriculo;
        // The pointer is cleared because the next viewable CV deletes it again before creating a
        // viewer, and deleting null does nothing.
        visualizadorCurriculo = nullptr;
    }
    larguraCentralizada(805);
    ui::executa([this, cv] { abreCurriculo(sessao_, this, cv); });
}

// On steps 1 and 2 with no tabs built there is nothing to complete, and the window closes freely.
void TfrmSelectCandidato::reject() {
    // This showing's applications must all be confirmed (or the user cancelled).
    if (pgcCriterios->count() > 0 && !cdsI.isEmpty() && !PodeFechar) {
        // Takes the user to the leftmost tab still to be validated: positions are added in rising
        // order, and removing one keeps that order.
        pgcCriterios->setCurrentIndex(cdsI.first());
        aviso(s("Necessário completar a avaliação de todos os critérios."));
        return;
    }
    ui::TfrmBase::reject();
}

} // namespace talvane
