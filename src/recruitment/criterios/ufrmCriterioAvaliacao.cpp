#include "ufrmCriterioAvaliacao.h"
#include "core/ui/janelaaberta.h"
#include "recruitment/dadosSessao.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/edicao.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/experiencia/ufrmCadastroExperiencia.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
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

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {
using recruitment::atencao;

using recruitment::aviso;

using recruitment::inteiro;

// Code writes the columns the user only reads.
void escreve(ClientDataSet* ds, const QString& campo, const QVariant& valor) {
    Field& f = ds->fieldByName(campo);
    const bool ro = f.readOnly;
    f.readOnly = false;
    f.setValue(valor);
    f.readOnly = ro;
}

// Rows not stored yet carry keys below 0, one each.
int proximaChaveProvisoria() {
    static int n = 0;
    return --n;
}
} // namespace

TfrmCriterioAvaliacao::TfrmCriterioAvaliacao(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QString::fromUtf8("frmCriterioAvaliacao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Cadastro de Critério de Avaliação"));
    resize(860, 640);

    cdsF = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsF"), consultas::funcoesDoCriterio());

    cdsCA = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsCA"), consultas::criteriosComCargo());
    cdsCA->setUpdateTable(QString::fromUtf8("CriterioAvaliacao"));
    cdsCA->setKeyFields(QString::fromUtf8("CriterioAvaliacaoID"));
    cdsCA->addCalculatedField(QString::fromUtf8("calcFuncao"), FieldType::String, 100);
    cdsCA->addCalculatedField(QString::fromUtf8("calcCargo"), FieldType::String, 100);
    cdsCA->addCalculatedField(QString::fromUtf8("calcPlano"), FieldType::String, 50);
    cdsCA->onCalcFields = [this](ClientDataSet& ds) {
        const int area = inteiro(ds.fieldByName(QString::fromUtf8("AreaAtividadeID")));
        QString funcao = QString::fromUtf8("Nenhuma");
        if (area > 0 && cdsF->active()) {
            const QVariant v = cdsF->lookup(QString::fromUtf8("AreaAtividadeID"), {area}, QString::fromUtf8("Area"));
            if (v.isValid()) funcao = v.toString();
        }
        ds.fieldByName(QString::fromUtf8("calcFuncao")).setValue(funcao);
        ds.fieldByName(QString::fromUtf8("calcCargo"))
            .setValue(ds.fieldByName(QString::fromUtf8("TituloID")).isNull() ? QString::fromUtf8("Nenhum") : ds.fieldByName(QString::fromUtf8("TituloCargo")).asString());
        ds.fieldByName(QString::fromUtf8("calcPlano"))
            .setValue(ds.fieldByName(QString::fromUtf8("TituloPlanoCarreiraID")).isNull() ? QString::fromUtf8("-")
                                                                           : ds.fieldByName(QString::fromUtf8("TituloPlano")).asString());
    };
    cdsCA->onNewRecord = [this](ClientDataSet& ds) {
        ds.fieldByName(QString::fromUtf8("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QString::fromUtf8("Habilidades")).setValue(40);
        ds.fieldByName(QString::fromUtf8("Experiencias")).setValue(60);
    };
    dtsCA = new DataSource(cdsCA, this);

    auto itens = [this](const char* nome, const QString& sql) {
        auto* ds = recruitment::conjuntoCentral(sessao_, this, QString::fromLatin1(nome), sql);
        return ds;
    };
    cdsC = itens("cdsC", consultas::itensCHDoCriterio('C'));
    cdsH = itens("cdsH", consultas::itensCHDoCriterio('H'));
    cdsE = itens("cdsE", consultas::experienciasDoCriterio());
    configuraItens(cdsC, QString::fromUtf8("CriterioAvaliacaoCHID"));
    configuraItens(cdsH, QString::fromUtf8("CriterioAvaliacaoCHID"));
    configuraItens(cdsE, QString::fromUtf8("CriterioAvaliacaoBEID"));
    dtsC = new DataSource(cdsC, this);
    dtsH = new DataSource(cdsH, this);
    dtsE = new DataSource(cdsE, this);

    actNovo = ui::makeAction(this, QString::fromUtf8("actNovo"), QString::fromUtf8("&Novo"), QString::fromUtf8("Novo Grupo de Avaliação"), 1);
    dsSalvar = ui::makeAction(this, QString::fromUtf8("dsSalvar"), QString::fromUtf8("&Salvar"), QString::fromUtf8("Salvar Grupo de Avaliação"), 2);
    dsCancelar = ui::makeAction(this, QString::fromUtf8("dsCancelar"), QString::fromUtf8("&Cancelar"), QString::fromUtf8("Cancelar Edição do Grupo de Avaliação"), 3);
    dsExcluir = ui::makeAction(this, QString::fromUtf8("dsExcluir"), QString::fromUtf8("&Excluir"), QString::fromUtf8("Excluir Grupo de Avaliação"), 4);
    actFechar = ui::makeAction(this, QString::fromUtf8("actFechar"), QString::fromUtf8("&Fechar"), QString::fromUtf8("Fechar"), 0);
    actAddFuncao = ui::makeAction(this, QString::fromUtf8("actAddFuncao"), QString::fromUtf8("Adicionar Função"),
                                  QString::fromUtf8("Adicionar uma função ao critério de avaliação."), 2);
    actExcluirFuncao = ui::makeAction(this, QString::fromUtf8("actExcluirFuncao"), QString::fromUtf8("Remover Função"),
                                      QString::fromUtf8("Remover a função vinculada ao critério de avaliação."), 4);
    actNovaBase = ui::makeAction(this, QString::fromUtf8("actNovaBase"), QString::fromUtf8("Adicionar Experiência"),
                                 QString::fromUtf8("Selecionar experiências necessárias para este critério de Avaliação"), 1);
    actExcluirE = ui::makeAction(this, QString::fromUtf8("actExcluirE"), QString::fromUtf8("Remover Experiência"),
                                 QString::fromUtf8("Remove a experiência selecionada do critério de avaliação."), 4);

    addActions({actNovo, dsSalvar, dsCancelar, dsExcluir, actFechar});
    auto* barra = ui::barraAcoes(this, QString::fromUtf8("ToolBar1"),
                                 {{actNovo, "spdNovo"},
                                  {dsSalvar, "spdSalvar"},
                                  {dsCancelar, "spdCancelar"},
                                  {dsExcluir, "spdExcluir"},
                                  {actFechar, "spdFechar"}});

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QString::fromUtf8("pgcPadrao"));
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
    ligaPaginasListaDetalhe(this, pgcPadrao, tabLista, tabDetalhe, cdsCA, trocandoPagina_, [this] { AbreDetalhe(); },
                            [this] { return !editando() || Salvar(); }, [this] { AbreLista(); });
    connect(dtsCA, &DataSource::stateChanged, this, [this] {
        const bool ed = editando();
        dsSalvar->setEnabled(ed);
        dsCancelar->setEnabled(ed && dsCancelar->property("forcaGravar").toBool() == false);
        actNovo->setEnabled(!ed);
    });
    auto obsLista = [this] {
        const QString t = cdsCA->active() && !cdsCA->isEmpty() ? cdsCA->fieldByName(QString::fromUtf8("Titulo")).asString() : QString();
        lblObsLista->setText(QString::fromUtf8("   Observação do Grupo de Avaliação \"") + t + QString::fromUtf8("\":"));
    };
    connect(dtsCA, &DataSource::scrolled, this, obsLista);
    connect(dtsCA, &DataSource::dataReset, this, obsLista);

    ui::executa([this] {
        cdsF->setParam(QString::fromUtf8("EmpresaID"), sessao_.EmpresaID);
        cdsF->open();
        cdsCA->setParam(QString::fromUtf8("EmpresaID"), sessao_.EmpresaID);
        cdsCA->open();
    }, ui::Ampulheta::Sim);
    dsSalvar->setEnabled(false);
    dsCancelar->setEnabled(false);
    pgcPadrao->setCurrentWidget(tabLista);
    obsLista();
}

TfrmCriterioAvaliacao::~TfrmCriterioAvaliacao() {
    for (ClientDataSet* ds : {cdsCA, cdsC, cdsH, cdsE, cdsF}) ds->clearEventHandlers();
}

void TfrmCriterioAvaliacao::configuraItens(ClientDataSet* ds, const QString& chave) {
    // The user cannot start rows in the grids; only code appends them.
    ds->beforeInsert = [this](ClientDataSet&) {
        if (!PodeAdicionar) throw Abort();
    };
    ds->afterOpen = [](ClientDataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.field(i)->fieldName().compare(QString::fromUtf8("Peso"), Qt::CaseInsensitive) != 0) d.field(i)->readOnly = true;
    };
    ds->beforePost = [this](ClientDataSet& d) {
        if (PodeAdicionar) return;
        Field& peso = d.fieldByName(QString::fromUtf8("Peso"));
        if (!peso.isNull() && peso.asInteger() < 0) {
            ui::messages().show(QString::fromUtf8("Aviso"), QString::fromUtf8("Peso Inválido!"), ui::Icon::Information);
            peso.setValue(0);
        }
    };
    ds->afterPost = [this, chave](ClientDataSet& d) {
        if (PodeAdicionar) return;
        const int id = inteiro(d.fieldByName(chave));
        if (id <= 0) return;
        const bool e = chave == QString::fromUtf8("CriterioAvaliacaoBEID");
        gravaPesoItem(sessao_, e, id, inteiro(d.fieldByName(QString::fromUtf8("Peso"))));
        d.mergeChangeLog();
    };
}

void TfrmCriterioAvaliacao::criaLista() {
    tabLista = new QWidget;
    tabLista->setObjectName(QString::fromUtf8("tabLista"));
    pgcPadrao->addTab(tabLista, QString::fromUtf8("Lista"));
    auto* l = new QVBoxLayout(tabLista);
    l->addWidget(ui::rotulo(tabLista, QString::fromUtf8("  Grupos de Avaliação:")));
    dbgLista = new ui::DBGrid(tabLista);
    dbgLista->setObjectName(QString::fromUtf8("dbgLista"));
    dbgLista->setDataSource(dtsCA);
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    dbgLista->setColumns({{QString::fromUtf8("Titulo"), QString::fromUtf8("Título"), 500}});
    dbgLista->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(dbgLista, 3);
    lblObsLista = ui::rotulo(tabLista, QString(), QString::fromUtf8("lblObsLista"));
    l->addWidget(lblObsLista);
    mmoObsLista = new QPlainTextEdit(tabLista);
    mmoObsLista->setObjectName(QString::fromUtf8("mmoObsLista"));
    mmoObsLista->setReadOnly(true);
    ui::bindMemo(mmoObsLista, dtsCA, QString::fromUtf8("Obs"));
    l->addWidget(mmoObsLista, 1);
    ui::aoDuploCliqueRegistro(dbgLista, 0, [this] {
        if (cdsCA->active() && !cdsCA->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
    });
}

void TfrmCriterioAvaliacao::criaDetalhe() {
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(QString::fromUtf8("tabDetalhe"));
    pgcPadrao->addTab(tabDetalhe, QString::fromUtf8("Detalhes"));
    auto* l = new QVBoxLayout(tabDetalhe);
    ui::Formulario f(new QFormLayout, dtsCA);
    l->addLayout(f.layout());
    edtTitulo = f.texto(QString::fromUtf8("  Título:"), QString::fromUtf8("edtTitulo"), QString::fromUtf8("Titulo"));
    mmoObs = f.memo(QString::fromUtf8("  Observação:"), QString::fromUtf8("mmoObs"), QString::fromUtf8("Obs"), 70);
    lblFuncao = ui::rotulo(tabDetalhe, QString(), QString::fromUtf8("lblFuncao"));
    ui::bindLabel(lblFuncao, dtsCA, QString::fromUtf8("calcFuncao"));
    auto* btnAdd = ui::botao(tabDetalhe, actAddFuncao, QString::fromUtf8("btnAddFuncao"));
    auto* btnRem = ui::botao(tabDetalhe, actExcluirFuncao, QString::fromUtf8("btnExcluirFuncao"));
    f.linha(QString::fromUtf8("  Função Cadastrada:"), lblFuncao, {btnAdd, btnRem});
    lblPlano = ui::rotulo(tabDetalhe, QString(), QString::fromUtf8("lblPlano"));
    ui::bindLabel(lblPlano, dtsCA, QString::fromUtf8("calcPlano"));
    f.linha(QString(), lblPlano);

    pgcItens = new QTabWidget(tabDetalhe);
    pgcItens->setObjectName(QString::fromUtf8("pgcItens"));
    auto grade = [this](QWidget* aba, DataSource* fonte, const char* nome, const QString& campo, const QString& titulo,
                        QLabel*& avisoAba, const QString& textoAviso) {
        auto* v = new QVBoxLayout(aba);
        auto* g = new ui::DBGrid(aba);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte);
        g->setDeleteKeyEnabled(false);
        g->setSortOnTitleClick(false);
        g->setRowSelect(false);
        g->setColumns({{campo, titulo, 480}, {QString::fromUtf8("Peso"), QString::fromUtf8("Peso"), 70}});
        v->addWidget(g, 1);
        avisoAba = aviso(aba, textoAviso, QString::fromLatin1(nome) + QString::fromUtf8("Aviso"));
        v->addWidget(avisoAba);
        return g;
    };
    tabConhecimentos = new QWidget;
    tabHabilidades = new QWidget;
    tabExperiencias = new QWidget;
    dbgC = grade(tabConhecimentos, dtsC, "dbgC", QString::fromUtf8("Descricao"), QString::fromUtf8("Conhecimento"), pnAvisoC, QString::fromUtf8("Necessário cadastrar uma função."));
    dbgH = grade(tabHabilidades, dtsH, "dbgH", QString::fromUtf8("Descricao"), QString::fromUtf8("Habilidade"), pnAvisoH, QString::fromUtf8("Necessário cadastrar uma função."));
    dbgE = grade(tabExperiencias, dtsE, "dbgE", QString::fromUtf8("Experiencia"), QString::fromUtf8("Experiência"), pnAvisoE, QString::fromUtf8("Nenhuma experiência cadastrada."));
    pnAvisoC->setObjectName(QString::fromUtf8("pnAvisoC"));
    pnAvisoH->setObjectName(QString::fromUtf8("pnAvisoH"));
    pnAvisoE->setObjectName(QString::fromUtf8("pnAvisoE"));
    static_cast<QVBoxLayout*>(tabExperiencias->layout())
        ->addLayout(ui::linhaBotoes({ui::botao(tabExperiencias, actNovaBase, QString::fromUtf8("btnNovaBase")),
                                     ui::botao(tabExperiencias, actExcluirE, QString::fromUtf8("btnExcluirE"))}));
    pgcItens->addTab(tabConhecimentos, QString::fromUtf8("Conhecimentos"));
    pgcItens->addTab(tabHabilidades, QString::fromUtf8("Habilidades"));
    pgcItens->addTab(tabExperiencias, QString::fromUtf8("Base de Experiência"));
    l->addWidget(pgcItens, 1);

    auto* pct = new QHBoxLayout;
    ui::Formulario fh(new QFormLayout, dtsCA);
    edtHabilidades = fh.numero(QString::fromUtf8("% do Critério:"), QString::fromUtf8("edtHabilidades"), QString::fromUtf8("Habilidades"));
    ui::Formulario fe(new QFormLayout, dtsCA);
    edtExperiencias = fe.numero(QString::fromUtf8("% do Critério:"), QString::fromUtf8("edtExperiencias"), QString::fromUtf8("Experiencias"));
    auto* gh = ui::grupo(tabDetalhe, QString::fromUtf8("Referentes: Habilidades Humanas"), QString::fromUtf8("gbHabilidades"));
    gh->setLayout(fh.layout());
    auto* ge = ui::grupo(tabDetalhe, QString::fromUtf8("Referentes: Experiência de Vida"), QString::fromUtf8("gbExperiencias"));
    ge->setLayout(fe.layout());
    pct->addWidget(gh);
    pct->addWidget(ge);
    l->addLayout(pct);
    l->addWidget(ui::rotulo(tabDetalhe, QString::fromUtf8("A Soma das Porcentagens (%) devem ser : 100%")));
    QLabel* atn = ui::rotulo(tabDetalhe,
                             QString::fromUtf8("Atenção: Os conhecimentos, habilidades e experiências que forem pontuados \"0\", não serão "
                               "considerados na avaliação."),
                             QString::fromUtf8("lblAtencao"));
    atn->setStyleSheet(QString::fromUtf8("font-weight: bold;"));
    l->addWidget(atn);
}

int TfrmCriterioAvaliacao::criterioAtual() const {
    if (!cdsCA->active() || cdsCA->isEmpty()) return 0;
    return inteiro(cdsCA->fieldByName(QString::fromUtf8("CriterioAvaliacaoID")));
}

bool TfrmCriterioAvaliacao::editando() const { return cdsCA->active() && cdsCA->isEditing(); }

void TfrmCriterioAvaliacao::abreItensCH(int criterio) {
    for (ClientDataSet* ds : {cdsC, cdsH}) {
        ds->close();
        ds->setParam(QString::fromUtf8("CriterioAvaliacao"), criterio);
        ds->open();
    }
}

void TfrmCriterioAvaliacao::abreItensE(int criterio) {
    cdsE->close();
    cdsE->setParam(QString::fromUtf8("CriterioAvaliacao"), criterio);
    cdsE->open();
    listaEAberta_ = true;
}

void TfrmCriterioAvaliacao::atualizaAvisos() {
    pnAvisoC->setVisible(!cdsC->active() || cdsC->isEmpty());
    pnAvisoH->setVisible(!cdsH->active() || cdsH->isEmpty());
    pnAvisoE->setVisible(!cdsE->active() || cdsE->isEmpty());
    actExcluirE->setEnabled(cdsE->active() && !cdsE->isEmpty());
}

void TfrmCriterioAvaliacao::atualizaBotaoFuncao() {
    const bool tem = cdsCA->active() && !cdsCA->isEmpty() && inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID"))) > 0;
    actAddFuncao->setVisible(!tem);
    actExcluirFuncao->setVisible(tem);
}

void TfrmCriterioAvaliacao::AbreDetalhe() {
    ui::executa([this] {
        const int id = criterioAtual();
        abreItensE(id);
        if (inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID"))) > 0) {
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
    const int area = inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID")));
    if (area <= 0) return;
    abreItensCH(criterioAtual());
    QScopedValueRollback<bool> g(PodeAdicionar, true);
    for (auto [ds, tipo] : {std::pair{cdsC, 'C'}, std::pair{cdsH, 'H'}}) {
        for (const auto& [generico, descricao] : itensDaFuncao(sessao_, area, QLatin1Char(tipo))) {
            ds->append();
            escreve(ds, QString::fromUtf8("CriterioAvaliacaoCHID"), proximaChaveProvisoria());
            escreve(ds, QString::fromUtf8("GenericoCHAID"), generico);
            escreve(ds, QString::fromUtf8("Descricao"), descricao);
            escreve(ds, QString::fromUtf8("Peso"), 0);
            ds->post();
        }
        ds->first();
    }
    atualizaAvisos();
}

void TfrmCriterioAvaliacao::recusa(const QString& texto, const QString& campo) {
    atencao(texto);
    pgcPadrao->setCurrentWidget(tabDetalhe);
    if (campo == QString::fromUtf8("Titulo")) edtTitulo->setFocus();
    else if (campo == QString::fromUtf8("Habilidades")) edtHabilidades->setFocus();
    else if (campo == QString::fromUtf8("Experiencias")) edtExperiencias->setFocus();
}

bool TfrmCriterioAvaliacao::Novo() {
    if (!actNovo->isEnabled()) return false;
    return ui::executa([this] {
        if (editando() && !Salvar()) return false;
        {
            QScopedValueRollback<bool> g(trocandoPagina_, true);
            pgcPadrao->setCurrentWidget(tabDetalhe);
        }
        cdsCA->append();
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
int pontuados(ClientDataSet* ds) {
    if (!ds->active()) return 0;
    const int f = ds->fieldByName(QString::fromUtf8("Peso")).index();
    int n = 0;
    for (int i = 0; i < ds->recordCount(); ++i) n += ds->valueAt(i, f).toInt() > 0 ? 1 : 0;
    return n;
}
QList<ItemNovo> pendentes(ClientDataSet* ds, const QString& chave, const QString& item) {
    QList<ItemNovo> r;
    if (!ds->active()) return r;
    const int k = ds->fieldByName(chave).index(), i = ds->fieldByName(item).index(), p = ds->fieldByName(QString::fromUtf8("Peso")).index();
    for (int n = 0; n < ds->recordCount(); ++n)
        if (ds->valueAt(n, k).toInt() <= 0) r.push_back({ds->valueAt(n, i).toInt(), ds->valueAt(n, p).toInt()});
    return r;
}
} // namespace

bool TfrmCriterioAvaliacao::Salvar() {
    if (!editando()) return false;
    return ui::executa([this] {
        for (ClientDataSet* ds : {cdsC, cdsH, cdsE})
            if (ds->active() && ds->isEditing()) ds->post();
        // An editor still holding typed text hands it over when it loses the focus.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        PesosCriterio p;
        p.habilidades = inteiro(cdsCA->fieldByName(QString::fromUtf8("Habilidades")));
        p.experiencias = inteiro(cdsCA->fieldByName(QString::fromUtf8("Experiencias")));
        p.chPontuados = pontuados(cdsC) + pontuados(cdsH);
        p.listaEAberta = listaEAberta_ && cdsE->active();
        p.eLinhas = cdsE->active() ? cdsE->recordCount() : 0;
        p.ePontuados = pontuados(cdsE);
        DadosCriterio d;
        d.CriterioAvaliacaoID = criterioAtual();
        d.EmpresaID = sessao_.EmpresaID;
        d.Titulo = cdsCA->fieldByName(QString::fromUtf8("Titulo")).asString();
        d.Obs = cdsCA->fieldByName(QString::fromUtf8("Obs")).asString();
        d.Habilidades = p.habilidades;
        d.Experiencias = p.experiencias;
        d.AreaAtividadeID = inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID")));
        if (auto r = validaCriterio(d.Titulo, d.AreaAtividadeID, p)) {
            recusa(r->texto, r->campo);
            return false;
        }
        const QDateTime agora = QDateTime::currentDateTime();
        const int id = gravaCriterio(sessao_, d,
                                     pendentes(cdsC, QString::fromUtf8("CriterioAvaliacaoCHID"), QString::fromUtf8("GenericoCHAID")) +
                                         pendentes(cdsH, QString::fromUtf8("CriterioAvaliacaoCHID"), QString::fromUtf8("GenericoCHAID")),
                                     pendentes(cdsE, QString::fromUtf8("CriterioAvaliacaoBEID"), QString::fromUtf8("BaseExperienciaID")), agora);
        DataHora = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        dsCancelar->setProperty("forcaGravar", false);
        reabre(id);
        return true;
    }, ui::Ampulheta::Sim);
}

void TfrmCriterioAvaliacao::reabre(int ficarEm) {
    const bool detalhe = pgcPadrao->currentWidget() == tabDetalhe;
    if (cdsCA->isEditing()) cdsCA->cancel();
    cdsCA->close();
    cdsCA->open();
    if (ficarEm > 0) cdsCA->locate(QString::fromUtf8("CriterioAvaliacaoID"), ficarEm);
    if (detalhe) AbreDetalhe();
    dsSalvar->setEnabled(false);
    dsCancelar->setEnabled(false);
    actNovo->setEnabled(true);
}

bool TfrmCriterioAvaliacao::Cancelar() {
    if (!editando()) return false;
    return ui::executa([this] {
        const bool inserindo = cdsCA->state() == DataSetState::Insert;
        vAreaID = inserindo ? -1 : inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID")));
        cdsCA->cancel();
        if (inserindo) {
            for (ClientDataSet* ds : {cdsC, cdsH, cdsE}) ds->close();
            pgcPadrao->setCurrentWidget(tabLista);
            return true;
        }
        const int armazenada = inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID")));
        if (armazenada != vAreaID) {
            // The stored items went with the removal: the stored function's
            // items come back with weight 0 and must be weighted and saved.
            ExcluiItensCH(sessao_, criterioAtual());
            CarregaItensFuncao();
            ui::messages().show(QString::fromUtf8("Aviso"), QString::fromUtf8("As pontuações anteriores foram perdidas.\r\rSerá necessário repontuar antes "
                                              "de continuar."),
                                ui::Icon::Information);
            dsCancelar->setProperty("forcaGravar", true);
            cdsCA->edit();
            dsCancelar->setEnabled(false);
            atualizaBotaoFuncao();
            return true;
        }
        AbreDetalhe();
        return true;
    });
}

bool TfrmCriterioAvaliacao::Excluir() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        if (cdsCA->state() == DataSetState::Insert) {
            cdsCA->cancel();
            pgcPadrao->setCurrentWidget(tabLista);
            return true;
        }
        const int id = criterioAtual();
        const QString r = recusaExclusaoCriterio(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja excluir o grupo de avaliação selecionado?"))) return false;
        if (cdsCA->isEditing()) cdsCA->cancel();
        excluiCriterio(sessao_, id);
        reabre(0);
        QScopedValueRollback<bool> g(trocandoPagina_, true);
        pgcPadrao->setCurrentWidget(tabLista);
        return true;
    }, ui::Ampulheta::Sim);
}

bool TfrmCriterioAvaliacao::AdicionarFuncao() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        if (!cdsC->active() && !cdsH->active()) abreItensCH(criterioAtual());
        ui::execModal(new TfrmCriterioAvaliacaoFuncao(sessao_, this, criterioAtual()));
        if (inteiro(cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID"))) <= 0) {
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
    if (!editando()) cdsCA->edit();
    cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID")).setValue(AreaAtividadeID);
}

bool TfrmCriterioAvaliacao::RemoverFuncao() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        const int id = criterioAtual();
        if (id > 0 && contaAplicacoes(sessao_, id) > 0) {
            atencao(QString::fromUtf8("Impossível excluir função, pois o critério de avaliação já foi aplicado."));
            return false;
        }
        if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja remover esta função?\r\rSe remover a função, todas as informações de "
                           "conhecimentos e habilidades deste critério de avaliação serão perdidos!")))
            return false;
        if (id > 0) ExcluiItensCH(sessao_, id);
        if (!editando()) cdsCA->edit();
        cdsCA->fieldByName(QString::fromUtf8("AreaAtividadeID")).clear();
        cdsC->close();
        cdsH->close();
        atualizaBotaoFuncao();
        atualizaAvisos();
        if (ui::confirm(QString::fromUtf8("Função removida com sucesso!\r\rDeseja adicionar outra função?"), QString::fromUtf8("Atenção")))
            AdicionarFuncao();
        return true;
    });
}

void TfrmCriterioAvaliacao::adicionaExperiencias(const QList<QPair<int, QString>>& lista) {
    QScopedValueRollback<bool> g(PodeAdicionar, true);
    if (!cdsE->active()) abreItensE(criterioAtual());
    for (const auto& [id, texto] : lista) {
        if (cdsE->locate(QString::fromUtf8("BaseExperienciaID"), id)) continue;  // already weighted here
        cdsE->append();
        escreve(cdsE, QString::fromUtf8("CriterioAvaliacaoBEID"), proximaChaveProvisoria());
        escreve(cdsE, QString::fromUtf8("BaseExperienciaID"), id);
        escreve(cdsE, QString::fromUtf8("Experiencia"), texto);
        escreve(cdsE, QString::fromUtf8("Peso"), 0);
        cdsE->post();
    }
    listaEAberta_ = true;
    if (!editando()) cdsCA->edit();
    atualizaAvisos();
}

bool TfrmCriterioAvaliacao::NovaBase() {
    if (!cdsCA->active() || cdsCA->isEmpty()) return false;
    return ui::executa([this] {
        if (!cdsE->active()) abreItensE(criterioAtual());
        auto* frm = new TfrmSelectBaseExperiencia(sessao_, this, criterioAtual(), 0);
        frm->aoAdicionar = [this](const QList<profiles::ExperienciaEscolhida>& l) {
            QList<QPair<int, QString>> lista;
            for (const auto& e : l) lista.push_back({e.BaseExperienciaID, e.Experiencia});
            adicionaExperiencias(lista);
        };
        ui::execModal(frm);
        return true;
    });
}

bool TfrmCriterioAvaliacao::ExcluirExperiencia() {
    return ui::executa([this] {
        if (!cdsE->active() || cdsE->isEmpty() || inteiro(cdsE->fieldByName(QString::fromUtf8("BaseExperienciaID"))) <= 0) {
            atencao(QString::fromUtf8("Não existe nenhuma experiência para ser excluída."));
            return false;
        }
        const int id = criterioAtual();
        if (id > 0 && contaProcessos(sessao_, id) > 0) {
            atencao(QString::fromUtf8("Impossível excluir experiência, pois o critério de avaliação está sendo usado em um processo de "
                      "seleção."));
            return false;
        }
        if (!ui::confirm(QString::fromUtf8("Tem certeza que deseja excluir esta experiência?"))) return false;
        const int be = inteiro(cdsE->fieldByName(QString::fromUtf8("CriterioAvaliacaoBEID")));
        if (be > 0)
            excluiExperienciaDoCriterio(sessao_, be);
        {
            QScopedValueRollback<bool> g(PodeAdicionar, true);
            cdsE->remove();
            cdsE->mergeChangeLog();
        }
        atualizaAvisos();
        return true;
    });
}

void TfrmCriterioAvaliacao::reject() {
    if (editando() && !Salvar()) return;
    ui::TfrmBase::reject();
}

// ---- the function picker ---------------------------------------------------------------

} // namespace talvane
