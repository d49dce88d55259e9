/*
 * Maintains evaluation criteria: a group's title, note, percentages and function in cdsCA, with
 * weighted knowledge, skill and experience items in cdsC, cdsH and cdsE. Opening the detail page
 * loads the items of the current group. Added items live in memory under negative keys until
 * Salvar collects them, writes them with the group and reloads everything through reabre. Some
 * removals reach the database at once, which is why Cancelar may have to rebuild items. Four flags
 * tie the methods together: PodeAdicionar, trocandoPagina_, listaEAberta_ and forcaGravar_.
 */
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "core/ui/exclusao.h"
#include "core/ui/janelaaberta.h"
#include "recruitment/dadosSessao.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/edicao.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "profiles/experiencia/ufrmCadastroExperiencia.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/criterios/udmCriterioAvaliacao.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/criterios/ufrmCriterioAvaliacaoFuncao.h"
#include "recruitment/pecas.h"

#include <QAction>
#include <QApplication>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {
using recruitment::s;
using recruitment::atencao;

using recruitment::aviso;

using recruitment::inteiro;

// Code writes the columns the user only reads.
void escreve(ClientDataSet* ds, const QString& campo, const QVariant& valor) {
    Field& f = ds->fieldByName(campo);
    // The flag is put back to its earlier value rather than set to true, so a column that the user
    // may edit, such as a weight, stays editable.
    const bool ro = f.readOnly;
    f.readOnly = false;
    f.setValue(valor);
    f.readOnly = ro;
}

// Rows not stored yet carry keys below 0, one each.
int proximaChaveProvisoria() {
    // One falling sequence (-1, -2, -3) serves all three item lists and all windows of this class.
    // The sign is what counts: pendentes takes a key of 0 or less as an item still to be stored.
    static int n = 0;
    return --n;
}
} // namespace

TfrmCriterioAvaliacao::TfrmCriterioAvaliacao(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(s("frmCriterioAvaliacao"));
    setWindowTitle(s("Cadastro de Critério de Avaliação"));
    resize(860, 640);

    dm_ = new TdmCriterioAvaliacao(sessao_, this);
    // The module asks at the moment of need, so the answer follows the flag. Methods that add or
    // remove rows by code raise it for just that stretch.
    dm_->podeAdicionar = [this] { return PodeAdicionar; };
    dm_->aoRecusar = [](const data::Recusa& r) { ui::mostraRecusa(r, nullptr); };
    cdsCA = dm_->cdsCA;
    cdsC = dm_->cdsC;
    cdsH = dm_->cdsH;
    cdsE = dm_->cdsE;
    cdsF = dm_->cdsF;
    dtsCA = new DataSource(cdsCA, this);
    dtsC = new DataSource(cdsC, this);
    dtsH = new DataSource(cdsH, this);
    dtsE = new DataSource(cdsE, this);

    actNovo = ui::makeAction(this, s("actNovo"), s("&Novo"), s("Novo Grupo de Avaliação"), access::Tag::Inclui);
    dsSalvar = ui::makeAction(this, s("dsSalvar"), s("&Salvar"), s("Salvar Grupo de Avaliação"), access::Tag::Salva);
    dsCancelar = ui::makeAction(this, s("dsCancelar"), s("&Cancelar"), s("Cancelar Edição do Grupo de Avaliação"),
                                access::Tag::Cancela);
    dsExcluir = ui::makeAction(this, s("dsExcluir"), s("&Excluir"), s("Excluir Grupo de Avaliação"),
                               access::Tag::ExcluiImportaExporta);
    actFechar = ui::makeAction(this, s("actFechar"), s("&Fechar"), s("Fechar"), access::Tag::Nenhuma);
    actAddFuncao = ui::makeAction(this, s("actAddFuncao"), s("Adicionar Função"),
                                  s("Adicionar uma função ao critério de avaliação."), access::Tag::Salva);
    actExcluirFuncao = ui::makeAction(this, s("actExcluirFuncao"), s("Remover Função"),
                                      s("Remover a função vinculada ao critério de avaliação."),
                                      access::Tag::ExcluiImportaExporta);
    actNovaBase = ui::makeAction(this, s("actNovaBase"), s("Adicionar Experiência"),
                                 s("Selecionar experiências necessárias para este critério de Avaliação"),
                                 access::Tag::Inclui);
    actExcluirE = ui::makeAction(this, s("actExcluirE"), s("Remover Experiência"),
                                 s("Remove a experiência selecionada do critério de avaliação."),
                                 access::Tag::ExcluiImportaExporta);

    addActions({actNovo, dsSalvar, dsCancelar, dsExcluir, actFechar});
    auto* barra = ui::barraAcoes(this, s("ToolBar1"),
                                 {{actNovo, "spdNovo"},
                                  {dsSalvar, "spdSalvar"},
                                  {dsCancelar, "spdCancelar"},
                                  {dsExcluir, "spdExcluir"},
                                  {actFechar, "spdFechar"}});

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(s("pgcPadrao"));
    // Both pages use the data sources and actions made above, and the wiring below needs the
    // finished pages, so this order must be kept.
    criaLista();
    criaDetalhe();
    auto* root = new QVBoxLayout(this);
    root->addWidget(barra);
    root->addWidget(pgcPadrao, 1);

    ligaComandosCadastro(this, actNovo, dsSalvar, dsCancelar, dsExcluir, actFechar);
    ui::aoAcionar(actAddFuncao, [this] { AdicionarFuncao(); });
    ui::aoAcionar(actExcluirFuncao, [this] { RemoverFuncao(); });
    ui::aoAcionar(actNovaBase, [this] { NovaBase(); });
    ui::aoAcionar(actExcluirE, [this] { ExcluirExperiencia(); });
    // The second function decides whether an open edit may be left: with nothing being edited it
    // agrees at once, otherwise only when Salvar succeeds.
    ligaPaginasListaDetalhe(this, pgcPadrao, tabLista, tabDetalhe, cdsCA, trocandoPagina_, [this] { AbreDetalhe(); },
                            [this] { return !editando() || Salvar(); }, [this] { AbreLista(); });
    connect(dtsCA, &DataSource::stateChanged, this, [this] {
        const bool ed = editando();
        dsSalvar->setEnabled(ed);
        // After Cancelar has rebuilt the items of a stored function, forcaGravar_ keeps this
        // button off: the old weights are gone and the group has to be saved again.
        dsCancelar->setEnabled(ed && !forcaGravar_);
        actNovo->setEnabled(!ed);
    });
    auto obsLista = [this] {
        const QString t = cdsCA->active() && !cdsCA->isEmpty() ? cdsCA->fieldByName(s("Titulo")).asString() : QString();
        lblObsLista->setText(s("   Observação do Grupo de Avaliação \"") + t + s("\":"));
    };
    connect(dtsCA, &DataSource::scrolled, this, obsLista);
    connect(dtsCA, &DataSource::dataReset, this, obsLista);

    ui::executa([this] {
        cdsF->setParam(s("EmpresaID"), sessao_.EmpresaID);
        cdsF->open();
        cdsCA->setParam(s("EmpresaID"), sessao_.EmpresaID);
        cdsCA->open();
    }, ui::Ampulheta::Sim);
    // Set by hand, along with the label below, so that the window starts in the browsing state
    // whatever signals came while the datasets opened.
    dsSalvar->setEnabled(false);
    dsCancelar->setEnabled(false);
    pgcPadrao->setCurrentWidget(tabLista);
    obsLista();
}

TfrmCriterioAvaliacao::~TfrmCriterioAvaliacao() {
    // The module is a child object and is destroyed after this body, when the window's own members
    // are already gone. Its handlers capture the window, so they are dropped first.
    for (ClientDataSet* ds : {cdsCA, cdsC, cdsH, cdsE, cdsF}) ds->clearEventHandlers();
}

void TfrmCriterioAvaliacao::criaLista() {
    tabLista = new QWidget;
    tabLista->setObjectName(s("tabLista"));
    pgcPadrao->addTab(tabLista, s("Lista"));
    auto* l = new QVBoxLayout(tabLista);
    l->addWidget(ui::rotulo(tabLista, s("  Grupos de Avaliação:")));
    dbgLista = new ui::DBGrid(tabLista);
    dbgLista->setObjectName(s("dbgLista"));
    dbgLista->setDataSource(dtsCA);
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setColumns({{s("Titulo"), s("Título"), 500}});
    dbgLista->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(dbgLista, 3);
    lblObsLista = ui::rotulo(tabLista, QString(), s("lblObsLista"));
    l->addWidget(lblObsLista);
    mmoObsLista = new QPlainTextEdit(tabLista);
    mmoObsLista->setObjectName(s("mmoObsLista"));
    // Shown under the list, typed on the detail page: the binding keeps it read only.
    ui::bindMemo(mmoObsLista, dtsCA, s("Obs"))->setReadOnly(true);
    l->addWidget(mmoObsLista, 1);
    ui::aoDuploCliqueRegistro(dbgLista, access::Tag::Nenhuma, [this] {
        // Changing the page is enough: the page wiring set up in the constructor loads the items
        // through AbreDetalhe.
        if (cdsCA->active() && !cdsCA->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
    });
}

void TfrmCriterioAvaliacao::criaDetalhe() {
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(s("tabDetalhe"));
    pgcPadrao->addTab(tabDetalhe, s("Detalhes"));
    auto* l = new QVBoxLayout(tabDetalhe);
    ui::Formulario f(new QFormLayout, dtsCA);
    l->addLayout(f.layout());
    edtTitulo = f.texto(s("  Título:"), s("edtTitulo"), s("Titulo"));
    mmoObs = f.memo(s("  Observação:"), s("mmoObs"), s("Obs"), 70);
    lblFuncao = ui::rotulo(tabDetalhe, QString(), s("lblFuncao"));
    ui::bindLabel(lblFuncao, dtsCA, s("calcFuncao"));
    auto* btnAdd = ui::botao(tabDetalhe, actAddFuncao, s("btnAddFuncao"));
    auto* btnRem = ui::botao(tabDetalhe, actExcluirFuncao, s("btnExcluirFuncao"));
    f.linha(s("  Função Cadastrada:"), lblFuncao, {btnAdd, btnRem});
    lblPlano = ui::rotulo(tabDetalhe, QString(), s("lblPlano"));
    ui::bindLabel(lblPlano, dtsCA, s("calcPlano"));
    f.linha(QString(), lblPlano);

    pgcItens = new QTabWidget(tabDetalhe);
    pgcItens->setObjectName(s("pgcItens"));
    // Builds one item tab: grid, Peso column and a notice under it. The notice label is handed
    // back through the reference, which fills pnAvisoC, pnAvisoH or pnAvisoE for atualizaAvisos.
    auto grade = [this](QWidget* aba, DataSource* fonte, const char* nome, const QString& campo, const QString& titulo,
                        QLabel*& avisoAba, const QString& textoAviso) {
        auto* v = new QVBoxLayout(aba);
        auto* g = new ui::DBGrid(aba);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte);
        g->setDeleteKeyEnabled(false);
        g->setSortOnTitleClick(false);
        // Whole-row selection is off because the weight is typed into its own cell.
        g->setRowSelect(false);
        g->setColumns({{campo, titulo, 480}, {s("Peso"), s("Peso"), 70}});
        v->addWidget(g, 1);
        avisoAba = aviso(aba, textoAviso, QString::fromLatin1(nome) + s("Aviso"));
        v->addWidget(avisoAba);
        return g;
    };
    tabConhecimentos = new QWidget;
    tabHabilidades = new QWidget;
    tabExperiencias = new QWidget;
    tabConhecimentos->setObjectName(s("tabConhecimentos"));
    tabHabilidades->setObjectName(s("tabHabilidades"));
    tabExperiencias->setObjectName(s("tabExperiencias"));
    dbgC = grade(tabConhecimentos, dtsC, "dbgC", s("Descricao"), s("Conhecimento"), pnAvisoC, s("Necessário cadastrar uma função."));
    dbgH = grade(tabHabilidades, dtsH, "dbgH", s("Descricao"), s("Habilidade"), pnAvisoH, s("Necessário cadastrar uma função."));
    dbgE = grade(tabExperiencias, dtsE, "dbgE", s("Experiencia"), s("Experiência"), pnAvisoE, s("Nenhuma experiência cadastrada."));
    pnAvisoC->setObjectName(s("pnAvisoC"));
    pnAvisoH->setObjectName(s("pnAvisoH"));
    pnAvisoE->setObjectName(s("pnAvisoE"));
    // The cast relies on the builder above having given the tab a QVBoxLayout; another layout type
    // there would break it.
    static_cast<QVBoxLayout*>(tabExperiencias->layout())
        ->addLayout(ui::linhaBotoes({ui::botao(tabExperiencias, actNovaBase, s("btnNovaBase")),
                                     ui::botao(tabExperiencias, actExcluirE, s("btnExcluirE"))}));
    pgcItens->addTab(tabConhecimentos, s("Conhecimentos"));
    pgcItens->addTab(tabHabilidades, s("Habilidades"));
    pgcItens->addTab(tabExperiencias, s("Base de Experiência"));
    l->addWidget(pgcItens, 1);

    auto* pct = new QHBoxLayout;
    // Two separate form layouts over the same data source, since each percentage sits in its own
    // group box and a layout can belong to just one widget.
    ui::Formulario fh(new QFormLayout, dtsCA);
    edtHabilidades = fh.numero(s("% do Critério:"), s("edtHabilidades"), s("Habilidades"));
    ui::Formulario fe(new QFormLayout, dtsCA);
    edtExperiencias = fe.numero(s("% do Critério:"), s("edtExperiencias"), s("Experiencias"));
    auto* gh = ui::grupo(tabDetalhe, s("Referentes: Habilidades Humanas"), s("gbHabilidades"));
    gh->setLayout(fh.layout());
    auto* ge = ui::grupo(tabDetalhe, s("Referentes: Experiência de Vida"), s("gbExperiencias"));
    ge->setLayout(fe.layout());
    pct->addWidget(gh);
    pct->addWidget(ge);
    l->addLayout(pct);
    l->addWidget(ui::rotulo(tabDetalhe, s("A Soma das Porcentagens (%) devem ser : 100%")));
    QLabel* atn = ui::rotulo(tabDetalhe,
                             s("Atenção: Os conhecimentos, habilidades e experiências que forem pontuados \"0\", não serão "
                               "considerados na avaliação."),
                             s("lblAtencao"));
    atn->setStyleSheet(s("font-weight: bold;"));
    l->addWidget(atn);
}

int TfrmCriterioAvaliacao::criterioAtual() const {
    // 0 stands for no current group. RemoverFuncao and ExcluirExperiencia take a key above 0 as a
    // stored group and skip their database checks otherwise.
    if (!cdsCA->active() || cdsCA->isEmpty()) return 0;
    return inteiro(cdsCA->fieldByName(s("CriterioAvaliacaoID")));
}

// True for a changed stored group and for a new one alike; Cancelar and Excluir look at the Insert
// state to tell them apart.
bool TfrmCriterioAvaliacao::editando() const { return cdsCA->active() && cdsCA->isEditing(); }

void TfrmCriterioAvaliacao::abreItensCH(int criterio) {
    for (ClientDataSet* ds : {cdsC, cdsH}) {
        // Closed first, so that the open runs the query with the new parameter.
        ds->close();
        ds->setParam(s("CriterioAvaliacao"), criterio);
        ds->open();
    }
}

void TfrmCriterioAvaliacao::abreItensE(int criterio) {
    cdsE->close();
    cdsE->setParam(s("CriterioAvaliacao"), criterio);
    cdsE->open();
    // Remembers that the experiences were loaded for this group. Salvar passes it to the
    // validation, so a list that was never opened can be told from one that is open and empty.
    listaEAberta_ = true;
}

void TfrmCriterioAvaliacao::atualizaAvisos() {
    // A closed list counts as empty, and it is tested first so that isEmpty is asked just of an
    // open dataset.
    pnAvisoC->setVisible(!cdsC->active() || cdsC->isEmpty());
    pnAvisoH->setVisible(!cdsH->active() || cdsH->isEmpty());
    pnAvisoE->setVisible(!cdsE->active() || cdsE->isEmpty());
    actExcluirE->setEnabled(cdsE->active() && !cdsE->isEmpty());
}

void TfrmCriterioAvaliacao::atualizaBotaoFuncao() {
    // A criterion holds one function at most, so exactly one of the two buttons shows: add when
    // the key is not above 0, remove when it is.
    const bool tem = cdsCA->active() && !cdsCA->isEmpty() && inteiro(cdsCA->fieldByName(s("AreaAtividadeID"))) > 0;
    actAddFuncao->setVisible(!tem);
    actExcluirFuncao->setVisible(tem);
}

void TfrmCriterioAvaliacao::AbreDetalhe() {
    ui::executa([this] {
        const int id = criterioAtual();
        // Experiences do not depend on the function and are loaded in each case; knowledge and
        // skills come from it, so without a function their lists stay closed and their notices
        // appear.
        abreItensE(id);
        if (inteiro(cdsCA->fieldByName(s("AreaAtividadeID"))) > 0) {
            abreItensCH(id);
        } else {
            cdsC->close();
            cdsH->close();
        }
    }, ui::Ampulheta::Sim);
    atualizaBotaoFuncao();
    atualizaAvisos();
    pgcItens->setCurrentWidget(tabConhecimentos);
}

void TfrmCriterioAvaliacao::AbreLista() { pgcItens->setCurrentWidget(tabConhecimentos); }

void TfrmCriterioAvaliacao::CarregaItensFuncao() {
    const int area = inteiro(cdsCA->fieldByName(s("AreaAtividadeID")));
    // Without a function nothing is touched; a caller that wants the lists closed does that
    // itself, as AdicionarFuncao does.
    if (area <= 0) return;
    // The function's items are appended to whatever this loads, with no test for duplicates.
    // Stored items of an earlier function must therefore be deleted before, as RemoverFuncao and
    // Cancelar do.
    abreItensCH(criterioAtual());
    // Raised while rows are appended and put back on each way out, an exception included.
    QScopedValueRollback<bool> g(PodeAdicionar, true);
    for (auto [ds, tipo] : {std::pair{cdsC, 'C'}, std::pair{cdsH, 'H'}}) {
        for (const auto& [generico, descricao] : itensDaFuncao(sessao_, area, QLatin1Char(tipo))) {
            ds->append();
            // A function with three knowledge items and two skills yields five rows, for example
            // with keys -1 to -5, all with weight 0. None of them counts as weighted until the
            // user types a weight.
            escreve(ds, s("CriterioAvaliacaoCHID"), proximaChaveProvisoria());
            escreve(ds, s("GenericoCHAID"), generico);
            escreve(ds, s("Descricao"), descricao);
            escreve(ds, s("Peso"), 0);
            ds->post();
        }
        ds->first();
    }
    atualizaAvisos();
}

void TfrmCriterioAvaliacao::recusa(const QString& texto, const QString& campo) {
    atencao(texto);
    // The page is brought to the front before the focus is set, since a field on a hidden page
    // cannot take it. A field name other than these three leaves the focus alone.
    pgcPadrao->setCurrentWidget(tabDetalhe);
    if (campo == s("Titulo")) edtTitulo->setFocus();
    else if (campo == s("Habilidades")) edtHabilidades->setFocus();
    else if (campo == s("Experiencias")) edtExperiencias->setFocus();
}

bool TfrmCriterioAvaliacao::Novo() {
    // The method can be called without going through the action, so the action's state is
    // respected here too.
    if (!actNovo->isEnabled()) return false;
    return ui::executa([this] {
        // A group still being edited is saved first; if that is refused, no new one is started and
        // the user stays on the old one.
        if (editando() && !Salvar()) return false;
        gravaPesosDigitados();
        {
            // Marks the page change as made by code for the page wiring. The inner block lowers
            // the flag again before the new group is appended.
            QScopedValueRollback<bool> g(trocandoPagina_, true);
            pgcPadrao->setCurrentWidget(tabDetalhe);
        }
        cdsCA->append();
        // The lists still hold the items of the group shown before, so they are closed and the
        // experience list counts as not yet opened.
        for (ClientDataSet* ds : {cdsC, cdsH, cdsE}) ds->close();
        listaEAberta_ = false;
        atualizaAvisos();
        atualizaBotaoFuncao();
        pgcItens->setCurrentWidget(tabConhecimentos);
        edtTitulo->setFocus();
        return true;
    });
}

namespace {
// Counts the weights above 0: weights 0, 3 and 5 give 2, and a closed list gives 0. Values are
// read by row number, so the grid's current row does not move.
int pontuados(ClientDataSet* ds) {
    if (!ds->active()) return 0;
    const int f = ds->fieldByName(s("Peso")).index();
    int n = 0;
    for (int i = 0; i < ds->recordCount(); ++i) n += ds->valueAt(i, f).toInt() > 0 ? 1 : 0;
    return n;
}
// Collects item key and weight of the rows not stored yet: with row keys 12, -1 and -2, the last
// two are returned. Stored rows are left out because the module writes their weights as they are
// posted. A closed list gives an empty result.
QList<ItemNovo> pendentes(ClientDataSet* ds, const QString& chave, const QString& item) {
    QList<ItemNovo> r;
    if (!ds->active()) return r;
    const int k = ds->fieldByName(chave).index(), i = ds->fieldByName(item).index(), p = ds->fieldByName(s("Peso")).index();
    for (int n = 0; n < ds->recordCount(); ++n)
        if (ds->valueAt(n, k).toInt() <= 0) r.push_back({ds->valueAt(n, i).toInt(), ds->valueAt(n, p).toInt()});
    return r;
}
} // namespace

bool TfrmCriterioAvaliacao::Salvar() {
    if (!editando()) return false;
    return ui::executa([this] {
        // Rows still being edited are posted first, so that their weights are in the lists when
        // they are counted and collected below.
        for (ClientDataSet* ds : {cdsC, cdsH, cdsE})
            if (ds->active() && ds->isEditing()) ds->post();
        // An editor still holding typed text hands it over when it loses the focus.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        PesosCriterio p;
        p.habilidades = inteiro(cdsCA->fieldByName(s("Habilidades")));
        p.experiencias = inteiro(cdsCA->fieldByName(s("Experiencias")));
        // Knowledge and skills share one count, as they share one percentage; experiences are
        // counted apart.
        p.chPontuados = pontuados(cdsC) + pontuados(cdsH);
        p.listaEAberta = listaEAberta_ && cdsE->active();
        p.eLinhas = cdsE->active() ? cdsE->recordCount() : 0;
        p.ePontuados = pontuados(cdsE);
        DadosCriterio d;
        d.CriterioAvaliacaoID = criterioAtual();
        d.EmpresaID = sessao_.EmpresaID;
        d.Titulo = cdsCA->fieldByName(s("Titulo")).asString();
        d.Obs = cdsCA->fieldByName(s("Obs")).asString();
        d.Habilidades = p.habilidades;
        d.Experiencias = p.experiencias;
        d.AreaAtividadeID = inteiro(cdsCA->fieldByName(s("AreaAtividadeID")));
        // A refusal writes nothing and leaves the edit open, with the focus in the field at fault
        // where recusa knows it.
        if (auto r = validaCriterio(d.Titulo, d.AreaAtividadeID, p)) {
            recusa(r->texto, r->campo);
            return false;
        }
        // One moment is taken for the whole save, so what is written and what DataHora keeps
        // agree.
        const QDateTime agora = QDateTime::currentDateTime();
        const int id = gravaCriterio(sessao_, d,
                                     pendentes(cdsC, s("CriterioAvaliacaoCHID"), s("GenericoCHAID")) +
                                         pendentes(cdsH, s("CriterioAvaliacaoCHID"), s("GenericoCHAID")),
                                     pendentes(cdsE, s("CriterioAvaliacaoBEID"), s("BaseExperienciaID")), agora);
        // Fractions of a second are dropped: 14:05:09.730 is kept as 14:05:09.
        DataHora = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        // Lowered before the reload, because the state handler reads it to decide whether Cancelar
        // is available.
        forcaGravar_ = false;
        reabre(id);
        return true;
    }, ui::Ampulheta::Sim);
}

void TfrmCriterioAvaliacao::reabre(int ficarEm) {
    // Read before the dataset closes, to know afterwards whether the detail page needs its items
    // again.
    const bool detalhe = pgcPadrao->currentWidget() == tabDetalhe;
    // After a save the group has already been written by gravaCriterio, not by this dataset, so
    // dropping the local edit loses nothing.
    if (cdsCA->isEditing()) cdsCA->cancel();
    cdsCA->close();
    cdsCA->open();
    // With 0, as after a deletion, no group is looked for.
    if (ficarEm > 0) cdsCA->locate(s("CriterioAvaliacaoID"), ficarEm);
    // Loads the items again, which replaces the provisional negative keys by the stored ones.
    if (detalhe) AbreDetalhe();
    dsSalvar->setEnabled(false);
    dsCancelar->setEnabled(false);
    actNovo->setEnabled(true);
}

bool TfrmCriterioAvaliacao::Cancelar() {
    if (!editando()) return false;
    return ui::executa([this] {
        const bool inserindo = cdsCA->state() == DataSetState::Insert;
        // The function as edited must be read before the cancel, which brings the stored one back;
        // comparing the two then shows whether it was changed.
        vAreaID = inserindo ? -1 : inteiro(cdsCA->fieldByName(s("AreaAtividadeID")));
        cdsCA->cancel();
        if (inserindo) {
            // A new group has no stored items to return to, so its lists are closed and the list
            // page comes back.
            for (ClientDataSet* ds : {cdsC, cdsH, cdsE}) ds->close();
            pgcPadrao->setCurrentWidget(tabLista);
            return true;
        }
        const int armazenada = inteiro(cdsCA->fieldByName(s("AreaAtividadeID")));
        // With function 7 stored and removed during the edit, 7 is compared with no function, so
        // the items are rebuilt. With 7 on both sides, a plain reload is enough.
        if (armazenada != vAreaID) {
            // The stored items went with the removal: the stored function's
            // items come back with weight 0 and must be weighted and saved.
            ExcluiItensCH(sessao_, criterioAtual());
            CarregaItensFuncao();
            ui::messages().show(s("Aviso"), s("As pontuações anteriores foram perdidas.\r\rSerá necessário repontuar antes "
                                              "de continuar."),
                                ui::Icon::Information);
            // Raised before edit, whose state change makes the handler in the constructor decide
            // about the cancel button.
            forcaGravar_ = true;
            cdsCA->edit();
            dsCancelar->setEnabled(false);
            atualizaBotaoFuncao();
            return true;
        }
        // Reading the items again drops experiences that were added but not saved.
        AbreDetalhe();
        return true;
    });
}

bool TfrmCriterioAvaliacao::Excluir() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa(
        [this] {
        // A new group not saved yet is asked about too, then dropped.
        const bool novo = cdsCA->state() == DataSetState::Insert;
        // Taken before the record goes, as the check and the deletion both need it afterwards.
        const int id = criterioAtual();
        // An empty text means the group may be deleted. Otherwise the reason is shown and Abort
        // leaves the whole operation, so the deletion never starts.
        const auto recusada = [&] {
            const QString r = recusaExclusaoCriterio(sessao_, id);
            if (!r.isEmpty()) {
                atencao(r);
                throw Abort();
            }
        };
        const bool excluido = ui::excluiRegistro(
            *cdsCA, {.verifica = recusada,
                     .pergunta = ui::pergunta(ui::textoExclusao(s("o grupo de avaliação selecionado"))),
                     .exclui = [&] { excluiCriterio(sessao_, id); }});
        if (!excluido) return false;
        // A new group was never in the database, so there is nothing to read again once it has
        // been dropped.
        if (!novo) reabre(0);
        QScopedValueRollback<bool> g(trocandoPagina_, true);
        pgcPadrao->setCurrentWidget(tabLista);
        return true;
        },
        ui::Ampulheta::Sim);
}

bool TfrmCriterioAvaliacao::AdicionarFuncao() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        if (!cdsC->active() && !cdsH->active()) abreItensCH(criterioAtual());
        ui::execModal(std::make_unique<TfrmCriterioAvaliacaoFuncao>(sessao_, this, criterioAtual()).get());
        // The choice is read from the group's own field rather than from the dialog's result, so
        // closing the picker without a choice ends here: the lists close and their notices return.
        if (inteiro(cdsCA->fieldByName(s("AreaAtividadeID"))) <= 0) {
            cdsC->close();
            cdsH->close();
        } else {
            CarregaItensFuncao();
        }
        atualizaBotaoFuncao();
        atualizaAvisos();
        return true;
    });
}

void TfrmCriterioAvaliacao::defineFuncao(int AreaAtividadeID) {
    // A field can be set just while the record is being edited. The change stays in memory until
    // Salvar writes it.
    if (!editando()) cdsCA->edit();
    cdsCA->fieldByName(s("AreaAtividadeID")).setValue(AreaAtividadeID);
}

bool TfrmCriterioAvaliacao::RemoverFuncao() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        const int id = criterioAtual();
        // An applied criterion keeps its function, since its applications rest on these items. A
        // group without a key cannot have been applied, so the count is skipped.
        if (id > 0 && contaAplicacoes(sessao_, id) > 0) {
            atencao(s("Impossível excluir função, pois o critério de avaliação já foi aplicado."));
            return false;
        }
        if (!ui::confirm(s("Tem certeza que deseja remover esta função?\r\rSe remover a função, todas as informações de "
                           "conhecimentos e habilidades deste critério de avaliação serão perdidos!")))
            return false;
        // Deleted from the database now, not at the save. This is why Cancelar cannot simply
        // restore the items and has to rebuild them with weight 0.
        if (id > 0) ExcluiItensCH(sessao_, id);
        if (!editando()) cdsCA->edit();
        // The removal of the function itself is still an edit and waits for Salvar.
        cdsCA->fieldByName(s("AreaAtividadeID")).clear();
        cdsC->close();
        cdsH->close();
        atualizaBotaoFuncao();
        atualizaAvisos();
        if (ui::confirm(s("Função removida com sucesso!\r\rDeseja adicionar outra função?"), s("Atenção")))
            AdicionarFuncao();
        return true;
    });
}

void TfrmCriterioAvaliacao::adicionaExperiencias(const QList<QPair<int, QString>>& lista) {
    QScopedValueRollback<bool> g(PodeAdicionar, true);
    // The list must be open both for the duplicate test and for the append.
    if (!cdsE->active()) abreItensE(criterioAtual());
    for (const auto& [id, texto] : lista) {
        if (cdsE->locate(s("BaseExperienciaID"), id)) continue;  // already weighted here
        cdsE->append();
        escreve(cdsE, s("CriterioAvaliacaoBEID"), proximaChaveProvisoria());
        escreve(cdsE, s("BaseExperienciaID"), id);
        escreve(cdsE, s("Experiencia"), texto);
        escreve(cdsE, s("Peso"), 0);
        cdsE->post();
    }
    listaEAberta_ = true;
    // The new rows exist only in memory, and Salvar returns at once unless the group is being
    // edited. Without this step they could not be saved.
    if (!editando()) cdsCA->edit();
    atualizaAvisos();
}

bool TfrmCriterioAvaliacao::NovaBase() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        if (!cdsE->active()) abreItensE(criterioAtual());
        // The picker hands its choice back through this function, which keeps just key and text;
        // adding the rows, with the duplicate test, is left to adicionaExperiencias.
        auto frm = std::make_unique<TfrmSelectBaseExperiencia>(sessao_, this, criterioAtual(), 0,
                                                               [this](const QList<profiles::ExperienciaEscolhida>& l) {
            QList<QPair<int, QString>> lista;
            for (const auto& e : l) lista.push_back({e.BaseExperienciaID, e.Experiencia});
            adicionaExperiencias(lista);
        });
        ui::execModal(frm.get());
        return true;
    });
}

bool TfrmCriterioAvaliacao::ExcluirExperiencia() {
    return ui::executa([this] {
        // A closed list, an empty one and a row without an experience key are refused alike,
        // before any question is asked.
        if (!cdsE->active() || cdsE->isEmpty() || inteiro(cdsE->fieldByName(s("BaseExperienciaID"))) <= 0) {
            atencao(s("Não existe nenhuma experiência para ser excluída."));
            return false;
        }
        const int id = criterioAtual();
        // An experience of a criterion used in a selection process stays. A new group has no key
        // yet and cannot be in use.
        if (id > 0 && contaProcessos(sessao_, id) > 0) {
            atencao(s("Impossível excluir experiência, pois o critério de avaliação está sendo usado em um processo de "
                      "seleção."));
            return false;
        }
        if (!ui::confirmaExclusao(s("esta experiência"))) return false;
        // A key above 0 marks a stored row, which is deleted from the database at once, so
        // Cancelar does not bring it back. A row with a negative key just leaves the list.
        const int be = inteiro(cdsE->fieldByName(s("CriterioAvaliacaoBEID")));
        if (be > 0)
            excluiExperienciaDoCriterio(sessao_, be);
        {
            QScopedValueRollback<bool> g(PodeAdicionar, true);
            cdsE->remove();
            // Folds the removal into the dataset's base data, so it is not kept as a change still
            // to be applied.
            cdsE->mergeChangeLog();
        }
        atualizaAvisos();
        return true;
    });
}

void TfrmCriterioAvaliacao::reject() {
    // Closing saves an open edit first, and a refused save keeps the window open with the typed
    // data.
    if (editando() && !Salvar()) return;
    if (!ui::executa([this] { gravaPesosDigitados(); })) return;
    ui::TfrmBase::reject();
}

// Covers weights typed while the group itself is not being edited: Salvar does not run its own
// posting then, so Novo and reject call this before the lists are left.
void TfrmCriterioAvaliacao::gravaPesosDigitados() {
    // A weight typed into an item of a stored group is written as its row is
    // posted (the module's afterPost): posted before the lists close.
    for (ClientDataSet* ds : {cdsC, cdsH, cdsE})
        if (ds->active() && ds->isEditing()) ds->post();
}

// ---- the function picker ---------------------------------------------------------------

} // namespace talvane
