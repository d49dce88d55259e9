/*
 * Builds and drives the occupations window: a list of families, and a detail page with the
 * positions, career plan, departments, reporting lines and functions of the current one. Commands
 * go to dmOcupacao, whose refusals and questions return through callbacks, while dataset signals
 * refresh the actions and dependent pages. A tab change is checked after it happened: pending
 * edits are posted, and a refused change is put back to the index remembered in principalAtual_,
 * detalheAtual_ or cargosAtual_. familiaAberta_ holds the family the functions page was opened
 * for; 0 stands for none or an unsaved one, -1 matches no key and forces a new opening.
 */
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/ocupacao/ocupacao.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/planocarreira/udmPlanoCarreira.h"
#include "profiles/planocarreira/ufrmAtualizadorPlanoCarreira.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "profiles/ocupacao/ufrmReporte.h"
#include "profiles/ocupacao/ufrmRevisaoCargo.h"
#include "profiles/ocupacao/ufrmExibeRelacao.h"
#include "profiles/funcoes/ufrmOcupacaoFuncoes.h"
#include "profiles/planocarreira/ufraPlanoCarreira.h"
#include "profiles/pecasJanela.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using profiles::RecusaOcupacao;
using profiles::TdmOcupacao;

namespace {

// Told where abreListas or abreCargosDaFamilia answers false, since a bare false brings no text of
// its own.
const QString kProblemaInesperado = QStringLiteral("Ocorreu um problema inesperado no sistema.\n"
                                                   "Se o problema persistir entre em contato com o desenvolvedor.");

using profiles::grade;

// Shows a dialog modally and releases it.
using profiles::modal;

// The bare prefix is a starting value; cargoMudou later replaces the whole text with the prefix
// and the name of the current position.
QLabel* rotuloCargo(QWidget* pai, const QString& nome) {
    QLabel* l = ui::rotulo(pai, QStringLiteral("Cargo: "), nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The order of the steps matters. The data module and its callbacks come first, then the sources
// and actions that the widgets are bound to, then the signal connections, and the lists are opened
// last. The first data resets therefore find the labels, frames and actions that cargoMudou and
// atualizaAcoes write to already in place.
TfrmOcupacao::TfrmOcupacao(Sessao& sessao, QWidget* owner, const QString& edicao)
    : ui::TfrmFechamentoGuardado(sessao, owner), edicao_(edicao) {
    setObjectName(QStringLiteral("frmOcupacao"));
    setWindowTitle(QStringLiteral("Cadastro de Ocupações"));
    resize(1100, 720);

    dmOcupacao = new TdmOcupacao(sessao, this);
    dmOcupacao->aoConfirmar = [](const QString& t) { return ui::confirm(t); };
    dmOcupacao->aoRecusar = [this](const RecusaOcupacao& r) { mostraRecusa(r); };
    dmOcupacao->aoExibirRelacao = [this](const QString& r, const QString& s, const QVariantMap& p) { exibeRelacao(r, s, p); };
    dmOcupacao->aoAvisar = [](const QString& t) { ui::messages().show(QStringLiteral("Aviso"), t, ui::Icon::Error); };
    // These are the two datasets whose records are typed in this window, so a row that fails while
    // being applied is brought to the user in a dialog over it.
    for (ClientDataSet* ds : {dmOcupacao->cdsFamilia, dmOcupacao->cdsTitulo})
        ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));
    auto fonte = [this](ClientDataSet* ds, const char* nome) { return profiles::fonteNomeada(this, ds, nome); };
    dtsFamilia = fonte(dmOcupacao->cdsFamilia, "dtsFamilia");
    dtsTitulo = fonte(dmOcupacao->cdsTitulo, "dtsTitulo");
    dtsEquipeTitulo = fonte(dmOcupacao->cdsEquipeTitulo, "dtsEquipeTitulo");
    dtsTituloReporte = fonte(dmOcupacao->cdsTituloReporte, "dtsTituloReporte");

    actFechar = ui::acaoNaJanela(this, "actFechar", "&Fechar", "Fechar", access::Tag::Nenhuma);
    actDuplicarFamilia = ui::acaoNaJanela(this, "actDuplicarFamilia", "Duplicar Família", "Duplicar Família",
                                          access::Tag::Outra);
    actAtualizarPlanoCarreira = ui::acaoNaJanela(this, "actAtualizarPlanoCarreira", "Atualizar Plano de Carreira",
                                                 "Atualizar Plano de Carreira", access::Tag::Outra);
    actNovo = ui::acaoNaJanela(this, "actNovo", "&Novo", "Nova Família", access::Tag::Inclui);
    dsSalvar = ui::acaoNaJanela(this, "dsSalvar", "&Salvar", "Salvar Família", access::Tag::Salva);
    dsCancelar = ui::acaoNaJanela(this, "dsCancelar", "&Cancelar", "Cancelar Edição da Família", access::Tag::Cancela);
    actExcluirOcupacao = ui::acaoNaJanela(this, "actExcluirOcupacao", "&Excluir", "Excluir Família",
                                          access::Tag::ExcluiImportaExporta);
    actNovoTitulo = ui::acaoNaJanela(this, "actNovoTitulo", "&Novo", "Inserir Novo Cargo", access::Tag::Inclui);
    actSalvarTitulo = ui::acaoNaJanela(this, "actSalvarTitulo", "&Salvar", "Salvar Cargo Selecionado", access::Tag::Salva);
    actCancelarTitulo = ui::acaoNaJanela(this, "actCancelarTitulo", "&Cancelar", "Cancelar Edição do Cargo Selecionado",
                                         access::Tag::Cancela);
    actExcluirRegistro = ui::acaoNaJanela(this, "actExcluirRegistro", "&Excluir", "Excluir Cargo Selecionado",
                                          access::Tag::ExcluiImportaExporta);
    // Hiding, enabling and revising carry the tag of saving, because each of them changes a
    // position that exists.
    actOcultar = ui::acaoNaJanela(this, "actOcultar", "Ocultar Cargo", "Ocultar Cargo", access::Tag::Salva);
    actHabilitar = ui::acaoNaJanela(this, "actHabilitar", "Habilitar Cargo", "Habilitar Cargo", access::Tag::Salva);
    actRevisao = ui::acaoNaJanela(this, "actRevisao", "Atualizar Revisão", "Atualizar Revisão", access::Tag::Salva);
    actNovoDep = ui::acaoNaJanela(this, "actNovoDep", "&Novo", "Inserir Departamento / Setor", access::Tag::Inclui);
    actDelDep = ui::acaoNaJanela(this, "actDelDep", "&Excluir", "Excluir Departamento / Setor",
                                 access::Tag::ExcluiImportaExporta);
    actNovoReporte = ui::acaoNaJanela(this, "actNovoReporte", "&Novo", "Inserir Novo Reporte", access::Tag::Inclui);
    actExcluirReport = ui::acaoNaJanela(this, "actExcluirReport", "&Excluir", "Excluir Reporte",
                                        access::Tag::ExcluiImportaExporta);

    // Top bar.
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("pnlTopo"));
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), topo));
    lt->addWidget(ui::actionButton(actDuplicarFamilia, QStringLiteral("spdDuplicarFamilia"), topo));
    lt->addWidget(ui::actionButton(actAtualizarPlanoCarreira, QStringLiteral("spdAtualizarPlanoCarreira"), topo));
    lt->addStretch(1);
    pnlBotoesFamilia = ui::barraAcoes(topo, QStringLiteral("pnlBotoesFamilia"),
                             {{actNovo, "spdNovo"}, {dsSalvar, "spdSalvar"}, {dsCancelar, "spdCancelar"},
                              {actExcluirOcupacao, "spdExcluir"}});
    lt->addWidget(pnlBotoesFamilia);
    // Has to come after the bar is filled, because findChildren returns just the buttons that
    // exist at that moment.
    for (QToolButton* b : topo->findChildren<QToolButton*>()) b->setToolButtonStyle(Qt::ToolButtonTextOnly);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->setTabPosition(QTabWidget::South);

    // "Lista".
    tabLista = new QWidget(pgcPrincipal);
    tabLista->setObjectName(QStringLiteral("tabLista"));
    auto* ll = new QVBoxLayout(tabLista);
    dbgFamilia = grade(tabLista, QStringLiteral("dbgFamilia"), dtsFamilia,
                       {{QStringLiteral("Codigo"), QStringLiteral("Código"), 90},
                        {QStringLiteral("Familia"), QStringLiteral("Família")}});
    ll->addWidget(dbgFamilia);
    pgcPrincipal->addTab(tabLista, QStringLiteral("Lista"));

    // "Detalhe": the family, then its positions and functions.
    tabDetalhe = new QWidget(pgcPrincipal);
    tabDetalhe->setObjectName(QStringLiteral("tabDetalhe"));
    auto* ld = new QVBoxLayout(tabDetalhe);
    pnlFamilia = new QWidget(tabDetalhe);
    pnlFamilia->setObjectName(QStringLiteral("pnlFamilia"));
    ui::Formulario ff(pnlFamilia, dtsFamilia);
    ff.layout()->setContentsMargins(0, 0, 0, 0);
    edtCodigo = ui::campoTexto(pnlFamilia, QStringLiteral("edtCodigo"), dtsFamilia, QStringLiteral("Codigo"));
    edtCodigo->setMaximumWidth(120);
    edtFamilia = ui::campoTexto(pnlFamilia, QStringLiteral("edtFamilia"), dtsFamilia, QStringLiteral("Familia"));
    chkPadrao = ui::campoCheck(pnlFamilia, QStringLiteral("Padrão"), QStringLiteral("chkPadrao"), dtsFamilia,
                               QStringLiteral("flag_Exibir"), true, false);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(edtCodigo);
    linhaCodigo->addWidget(new QLabel(QStringLiteral("Família:"), pnlFamilia));
    linhaCodigo->addWidget(edtFamilia, 1);
    linhaCodigo->addWidget(chkPadrao);
    ff.linha(QStringLiteral("Código:"), linhaCodigo);
    memDescricao = ff.memo(QStringLiteral("Descrição:"), QStringLiteral("memDescricao"), QStringLiteral("Descricao"), 60);
    ld->addWidget(pnlFamilia);

    pgcDetalhe = new QTabWidget(tabDetalhe);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    tabCargosPlano = new QWidget(pgcDetalhe);
    tabCargosPlano->setObjectName(QStringLiteral("tabCargosPlano"));
    auto* lcp = new QVBoxLayout(tabCargosPlano);
    pgcCargos = new QTabWidget(tabCargosPlano);
    pgcCargos->setObjectName(QStringLiteral("pgcCargos"));
    lcp->addWidget(pgcCargos);

    // "Cargos".
    tabCargos = new QWidget(pgcCargos);
    tabCargos->setObjectName(QStringLiteral("tabCargos"));
    auto* lc = new QVBoxLayout(tabCargos);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtro:"), tabCargos));
    auto* grupoFiltro = new QButtonGroup(tabCargos);
    rbHabilitados = ui::opcao(grupoFiltro, filtro, QStringLiteral("Habilitados"), QStringLiteral("rbHabilitados"), 0);
    rbOcultos = ui::opcao(grupoFiltro, filtro, QStringLiteral("Ocultos"), QStringLiteral("rbOcultos"), 1);
    // Agrees with the module's initial ocultos_ = false. The toggle handler is connected further
    // down, so this first check does not run setOcultos.
    rbHabilitados->setChecked(true);
    filtro->addStretch(1);
    btnOcultar = new QToolButton(tabCargos);
    btnOcultar->setObjectName(QStringLiteral("btnOcultar"));
    btnOcultar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // One button serves two opposite actions: atualizaAcoes puts actHabilitar in its place while
    // the current position is hidden.
    btnOcultar->setDefaultAction(actOcultar);
    filtro->addWidget(btnOcultar);
    filtro->addWidget(ui::actionButton(actRevisao, QStringLiteral("spdRevisao"), tabCargos));
    lc->addWidget(ui::barraDeDetalhe(tabCargos, QStringLiteral("pnlCargos"),
                        {{actNovoTitulo, "spdNovoTitulo"}, {actSalvarTitulo, "spdSalvarTitulo"},
                         {actCancelarTitulo, "spdCancelarTitulo"}, {actExcluirRegistro, "spdExcluirRegistro"}}));
    lc->addLayout(filtro);
    dbgTitulo = grade(tabCargos, QStringLiteral("dbgTitulo"), dtsTitulo,
                      {{QStringLiteral("calcPlanoConfigurado"), QStringLiteral("Plano de Carreira Configurado?"), 190},
                       {QStringLiteral("Codigo"), QStringLiteral("Código"), 110},
                       {QStringLiteral("Titulo"), QStringLiteral("Título"), 420},
                       {QStringLiteral("calcRevisao"), QStringLiteral("Revisao"), 90},
                       {QStringLiteral("calcRevisaoAplicada"), QStringLiteral("Revisao Aplicada"), 110}});
    // Positions are typed in the grid itself, so it needs a current cell rather than a whole
    // selected row; focaCampoCargo relies on this to lead the user to one field.
    dbgTitulo->setRowSelect(false);
    dbgTitulo->setReadOnly(false);
    lc->addWidget(dbgTitulo, 1);
    auto* ldt = new QHBoxLayout;
    ldt->addWidget(new QLabel(QStringLiteral("Descrição:"), tabCargos));
    memDescricaoTitulo = ui::campoMemo(tabCargos, QStringLiteral("memDescricaoTitulo"), dtsTitulo, QStringLiteral("Descricao"), 70);
    ldt->addWidget(memDescricaoTitulo, 1);
    lc->addLayout(ldt);
    pgcCargos->addTab(tabCargos, QStringLiteral("Cargos"));

    // "Plano de Carreira e Funções": the career plan of the position has a page of its own.
    tabPlanoCarreira = new QWidget(pgcCargos);
    tabPlanoCarreira->setObjectName(QStringLiteral("tabPlanoCarreira"));
    auto* lpc = new QVBoxLayout(tabPlanoCarreira);
    lblCargoPlano = rotuloCargo(tabPlanoCarreira, QStringLiteral("lblCargoPlano"));
    lpc->addWidget(lblCargoPlano);
    fraPlano = new TfraPlanoCarreira(sessao, tabPlanoCarreira);
    lpc->addWidget(fraPlano, 1);
    pgcCargos->addTab(tabPlanoCarreira, QStringLiteral("Plano de Carreira e Funções"));

    // "Processo": the departments of the position.
    tabProcesso = new QWidget(pgcCargos);
    tabProcesso->setObjectName(QStringLiteral("tabProcesso"));
    auto* lpr = new QVBoxLayout(tabProcesso);
    lblCargoProcesso = rotuloCargo(tabProcesso, QStringLiteral("lblCargoProcesso"));
    lpr->addWidget(lblCargoProcesso);
    lpr->addWidget(ui::barraDeDetalhe(tabProcesso, QStringLiteral("pnlProcesso"), {{actNovoDep, "spdNovoDep"}, {actDelDep, "spdDelDep"}}));
    dbgDepartamento = grade(tabProcesso, QStringLiteral("dbgDepartamento"), dtsEquipeTitulo,
                            {{QStringLiteral("Nome"), QStringLiteral("Departamento / Setor")}});
    lpr->addWidget(dbgDepartamento, 1);
    pgcCargos->addTab(tabProcesso, QStringLiteral("Processo"));

    // "Reporte": the positions it reports to.
    tabReporte = new QWidget(pgcCargos);
    tabReporte->setObjectName(QStringLiteral("tabReporte"));
    auto* lr = new QVBoxLayout(tabReporte);
    lblCargoReporte = rotuloCargo(tabReporte, QStringLiteral("lblCargoReporte"));
    lr->addWidget(lblCargoReporte);
    lr->addWidget(ui::barraDeDetalhe(tabReporte, QStringLiteral("pnlReporte"),
                        {{actNovoReporte, "spdNovoReporte"}, {actExcluirReport, "spdExcluirReport"}}));
    dbgReporte = grade(tabReporte, QStringLiteral("dbgReporte"), dtsTituloReporte,
                       {{QStringLiteral("Titulo"), QStringLiteral("Reporta-se a")}});
    lr->addWidget(dbgReporte, 1);
    pgcCargos->addTab(tabReporte, QStringLiteral("Reporte"));
    for (QToolButton* b : tabCargosPlano->findChildren<QToolButton*>()) b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pgcDetalhe->addTab(tabCargosPlano, QStringLiteral("Cargos e Plano de Carreira"));

    // "Funções e Atribuições".
    tabFuncoes = new QWidget(pgcDetalhe);
    tabFuncoes->setObjectName(QStringLiteral("tabFuncoes"));
    auto* lf = new QVBoxLayout(tabFuncoes);
    fraFuncoes = new TfraOcupacaoFuncoes(sessao, tabFuncoes, edicao_);
    fraFuncoes->setObjectName(QStringLiteral("fraFuncoes"));
    lf->addWidget(fraFuncoes);
    pgcDetalhe->addTab(tabFuncoes, QStringLiteral("Funções e Atribuições"));
    ld->addWidget(pgcDetalhe, 1);
    pgcPrincipal->addTab(tabDetalhe, QStringLiteral("Detalhe"));

    auto* root = new QVBoxLayout(this);
    root->addWidget(topo);
    root->addWidget(pgcPrincipal, 1);

    // Commands: families. Each leaves the actions as the datasets now allow, also after an error.
    ui::aposCadaComando(this, [this] { atualizaAcoes(); });
    constexpr ui::Ampulheta kAmpulheta = ui::Ampulheta::Sim;
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoAcionar(actNovo, [this] {
        // Edits of the current family are posted before its pages give way to the new one. The
        // chain stops at the first refusal, and then no insert is begun.
        if (fraPlano->postaPendentes() && fraFuncoes->postaPendentes() && dmOcupacao->salvaCargo()) {
            fraFuncoes->abreFamilia(0);
            // An unsaved family also answers 0 from familiaAtual, so the comparisons in
            // entraDetalhe find no change and leave the emptied functions page alone. Once the
            // family is saved with key 12, say, 12 differs from 0 and its functions are opened.
            familiaAberta_ = 0;
            dmOcupacao->novaFamilia();
            mostraPagina(tabCargosPlano, tabCargos);
            edtCodigo->setFocus();
        }
    }, kAmpulheta);
    ui::aoAcionar(dsSalvar, [this] {
        // A refusal leaves by data::Abort and does not get to the next line. After a save,
        // entraDetalhe opens the positions and, for a family that has just received its key, the
        // functions.
        dmOcupacao->salvaFamilia();
        if (pgcPrincipal->currentWidget() == tabDetalhe) entraDetalhe();
    }, kAmpulheta);
    ui::aoAcionar(dsCancelar, [this] {
        dmOcupacao->cancelaFamilia();
        // Cancelling the insert of the first family leaves no current one, so the window goes back
        // to the list. Otherwise the cursor rests on a saved family and the detail page is filled
        // for it.
        if (!dmOcupacao->temFamilia()) mostraPagina(nullptr, nullptr);
        else if (pgcPrincipal->currentWidget() == tabDetalhe) entraDetalhe();
    }, kAmpulheta);
    ui::aoAcionar(actExcluirOcupacao, [this] {
        if (fraPlano->postaPendentes() && fraFuncoes->postaPendentes()) {
            fraFuncoes->abreFamilia(0);
            // The functions were closed just above, ahead of the delete. As -1 equals no key,
            // entraDetalhe opens them again when excluiFamilia answers false and the family stays.
            familiaAberta_ = -1;
            if (dmOcupacao->excluiFamilia()) mostraPagina(nullptr, nullptr);
            else if (pgcPrincipal->currentWidget() == tabDetalhe) entraDetalhe();
        }
    }, kAmpulheta);
    ui::aoAcionar(actDuplicarFamilia, [this] { duplica(); }, kAmpulheta);
    ui::aoAcionar(actAtualizarPlanoCarreira, [this] { abreAtualizador(); }, kAmpulheta);

    // Commands: positions.
    ui::aoAcionar(actNovoTitulo, [this] {
        if (dmOcupacao->temFamilia()) {
            // The page is brought forward before the insert, so the grid is visible when
            // focaCampoCargo puts the cursor on the new row.
            mostraPagina(tabCargosPlano, tabCargos);
            dmOcupacao->novoCargo();
            focaCampoCargo(QStringLiteral("Codigo"));
        }
    }, kAmpulheta);
    ui::aoAcionar(actSalvarTitulo, [this] { dmOcupacao->salvaCargo(); }, kAmpulheta);
    ui::aoAcionar(actCancelarTitulo, [this] { dmOcupacao->cancelaCargo(); }, kAmpulheta);
    ui::aoAcionar(actExcluirRegistro, [this] { dmOcupacao->excluiCargo(); }, kAmpulheta);
    for (auto [acao, ocultar] : {std::pair{actOcultar, true}, std::pair{actHabilitar, false}}) {
        // The flag is captured by value because the loop's variable is gone when the action fires:
        // actOcultar calls ocultaCargo(true) and actHabilitar calls ocultaCargo(false).
        ui::aoAcionar(acao, [this, ocultar] { dmOcupacao->ocultaCargo(ocultar); }, kAmpulheta);
    }
    ui::aoAcionar(actRevisao, [this] {
        // temCargo is asked after the save, since it is true for a saved position only and a new
        // row becomes one through that very save.
        if (dmOcupacao->salvaCargo() && dmOcupacao->temCargo()) modal(new TfrmRevisaoCargo(sessao_, this, *dmOcupacao));
    }, kAmpulheta);
    ui::aoAcionar(actNovoDep, [this] {
        if (dmOcupacao->temCargo()) {
            modal(new TfrmSelecionarDepSetor(sessao_, this, dmOcupacao->nomeCargo(), dmOcupacao->cargoAtual()));
            // Read again however the dialog ended, since it may have linked departments that the
            // list does not hold yet.
            dmOcupacao->abreDepartamentos();
        }
    }, kAmpulheta);
    ui::aoAcionar(actDelDep, [this] { dmOcupacao->excluiDepartamento(); }, kAmpulheta);
    ui::aoAcionar(actNovoReporte, [this] {
        if (dmOcupacao->temCargo()) {
            modal(new TfrmReporte(sessao_, this, dmOcupacao->cargoAtual(), dmOcupacao->familiaAtual()));
            dmOcupacao->abreReportes();
        }
    }, kAmpulheta);
    ui::aoAcionar(actExcluirReport, [this] { dmOcupacao->excluiReporte(); }, kAmpulheta);

    // Navigation.
    ui::aoMudarAba(pgcPrincipal, [this](int i) { mudouPrincipal(i); });
    ui::aoMudarAba(pgcDetalhe, [this](int i) { mudouDetalhe(i); });
    ui::aoMudarAba(pgcCargos, [this](int i) { mudouCargos(i); });
    ui::aoDuploCliqueRegistro(dbgFamilia, access::Tag::Nenhuma, [this] {
        // Changing the page this way still raises the tab signal, so a double click goes through
        // the same checks in mudouPrincipal as a click on the tab.
        if (dmOcupacao->temFamilia()) pgcPrincipal->setCurrentWidget(tabDetalhe);
    });
    // Listening to one button of the exclusive pair is enough: choosing "Ocultos" unchecks this
    // one, marcado arrives as false and setOcultos receives true.
    ui::aoAlternar(rbHabilitados, [this](bool marcado) {
        ui::executa([this, marcado] { dmOcupacao->setOcultos(!marcado); }, ui::Ampulheta::Sim);
        atualizaAcoes();
    });
    connect(dtsFamilia, &DataSource::scrolled, this, &TfrmOcupacao::familiaMudou);
    connect(dtsFamilia, &DataSource::dataReset, this, &TfrmOcupacao::familiaMudou);
    for (DataSource* s : {dtsFamilia, dtsTitulo, dtsEquipeTitulo, dtsTituloReporte}) {
        connect(s, &DataSource::stateChanged, this, &TfrmOcupacao::atualizaAcoes);
        connect(s, &DataSource::dataReset, this, &TfrmOcupacao::atualizaAcoes);
        connect(s, &DataSource::scrolled, this, &TfrmOcupacao::atualizaAcoes);
    }
    connect(dtsTitulo, &DataSource::scrolled, this, &TfrmOcupacao::cargoMudou);
    connect(dtsTitulo, &DataSource::dataReset, this, &TfrmOcupacao::cargoMudou);
    // The positions need this signal as well, because a change of Ocultar in the current record
    // swaps the hide and enable actions without any cursor move.
    connect(dtsTitulo, &DataSource::recordChanged, this, &TfrmOcupacao::atualizaAcoes);
    // The levels page: its refusals show it, its levels mark the positions that have a plan,
    // and it follows the functions page.
    connect(fraPlano, &TfraPlanoCarreira::mostrarPagina, this, [this] { mostraPagina(tabCargosPlano, tabPlanoCarreira); });
    connect(fraPlano, &TfraPlanoCarreira::niveisAlterados, this, [this] {
        ClientDataSet* t = dmOcupacao->cdsTitulo;
        // The refresh is there to renew the plan mark of the rows. It is skipped while a position
        // is being typed or has unapplied changes, so that reading the list again does not disturb
        // them.
        if (t->active() && !t->isEditing() && t->changeCount() == 0) ui::executa([t] { t->refresh(); });
    });
    connect(fraFuncoes, &TfraOcupacaoFuncoes::funcoesAlteradas, fraPlano, &TfraPlanoCarreira::atualizaFuncoes);
    connect(fraFuncoes, &TfraOcupacaoFuncoes::atividadeExcluida, fraPlano, &TfraPlanoCarreira::atualizaFuncoes);

    // Opening: the families of the company, on "Lista".
    {
        // The tab handlers are already connected, so without the blocker this could run
        // mudouPrincipal before the lists are open.
        const QSignalBlocker b(pgcPrincipal);
        pgcPrincipal->setCurrentWidget(tabLista);
    }
    ui::executa([this] {
        // A database failure comes back as false and is told here; other errors are left to
        // ui::executa.
        if (dmOcupacao->abreListas()) return;
        ui::showError(kProblemaInesperado);
    });
    atualizaAcoes();
}

TfrmOcupacao::~TfrmOcupacao() {
    // dmOcupacao is a child of the window, so its datasets are destroyed after this body has
    // ended. A signal raised by a source at that stage would otherwise call atualizaAcoes or
    // cargoMudou on a window already partly destroyed.
    for (DataSource* s : {dtsFamilia, dtsTitulo, dtsEquipeTitulo, dtsTituloReporte}) s->disconnect(this);
}

// The message comes first, then the user is led to the place. The career-plan flag takes
// precedence over the field, and an empty field leaves the page as it is. For example, campo
// "Titulo" with cargo set shows "Cargos" and puts the grid cursor on that column.
void TfrmOcupacao::mostraRecusa(const RecusaOcupacao& r) {
    ui::messages().show(r.titulo, r.texto, r.erro ? ui::Icon::Error : ui::Icon::Information);
    if (r.planoCarreira) {
        mostraPagina(tabCargosPlano, tabPlanoCarreira);
        return;
    }
    if (r.campo.isEmpty()) return;
    if (r.cargo) {
        mostraPagina(tabCargosPlano, tabCargos);
        focaCampoCargo(r.campo);
    } else if (pgcPrincipal->currentWidget() == tabDetalhe || edicao_ != QLatin1String("CV")) {
        // The family's fields stand above the inner tabs, so the inner pages are passed back
        // unchanged. A field other than "Codigo" leads to edtFamilia.
        mostraPagina(pgcDetalhe->currentWidget(), pgcCargos->currentWidget());
        (r.campo == QLatin1String("Codigo") ? edtCodigo : edtFamilia)->setFocus();
    }
}

void TfrmOcupacao::exibeRelacao(const QString& rotulo, const QString& sql, const QVariantMap& params) {
    modal(new TFrmExibeRelacao(sessao_, this, rotulo, sql, params));
}

// Moves the grid cursor to the given field of the current position. Codigo is the second column
// and gives index 1; a field without a column, such as Descricao, or a grid without a current row
// leaves the cell alone and just focuses the grid.
void TfrmOcupacao::focaCampoCargo(const QString& campo) {
    const int col = dbgTitulo->columnOfField(campo);
    const int linha = dbgTitulo->dataModel()->currentRow();
    if (col >= 0 && linha >= 0) dbgTitulo->setCurrentIndex(dbgTitulo->model()->index(linha, col));
    dbgTitulo->setFocus();
}

// Shows "Detalhe" with the given pages (null: "Lista"), past the refusals of the tabs.
void TfrmOcupacao::mostraPagina(QWidget* detalhe, QWidget* cargos) {
    // With the signals blocked the three tab handlers do not run, so the remembered indexes must
    // be set here by hand. A stale index would make a later click on that tab look like no change,
    // or send a refused change back to the wrong page.
    const QSignalBlocker b1(pgcPrincipal), b2(pgcDetalhe), b3(pgcCargos);
    if (!detalhe) {
        pgcPrincipal->setCurrentWidget(tabLista);
        principalAtual_ = 0;
        return;
    }
    // Taken before the switch, as afterwards the answer would be lost. Positions and functions are
    // loaded only when coming from the list, and not for a family being inserted, which has
    // neither.
    const bool entrou = pgcPrincipal->currentWidget() != tabDetalhe;
    pgcPrincipal->setCurrentWidget(tabDetalhe);
    principalAtual_ = 1;
    pgcDetalhe->setCurrentWidget(detalhe);
    detalheAtual_ = pgcDetalhe->currentIndex();
    if (cargos) {
        pgcCargos->setCurrentWidget(cargos);
        cargosAtual_ = pgcCargos->currentIndex();
    }
    if (entrou && dmOcupacao->cdsFamilia->state() != DataSetState::Insert) {
        dmOcupacao->abreCargos();
        if (familiaAberta_ != dmOcupacao->familiaAtual()) {
            familiaAberta_ = dmOcupacao->familiaAtual();
            fraFuncoes->abreFamilia(familiaAberta_);
        }
    }
}

// ---- navigation ------------------------------------------------------------------------------

void TfrmOcupacao::mudouPrincipal(int indice) {
    if (indice == principalAtual_) return;
    bool permitido = false;
    ui::executa([&] {
        if (indice == pgcPrincipal->indexOf(tabDetalhe)) {
            if (!dmOcupacao->temFamilia()) return;
            // Index and permission are set before the loading, so an error inside entraDetalhe
            // leaves the detail page showing, in agreement with principalAtual_.
            principalAtual_ = indice;
            permitido = true;
            entraDetalhe();
        } else {
            // Leaving the detail page posts the plan, the functions and the position, but not the
            // family itself, which can stay in edit while the list is shown.
            if (!fraPlano->postaPendentes() || !fraFuncoes->postaPendentes() || !dmOcupacao->salvaCargo()) return;
            principalAtual_ = indice;
            permitido = true;
        }
    }, ui::Ampulheta::Sim);
    if (!permitido) {
        const QSignalBlocker b(pgcPrincipal);
        pgcPrincipal->setCurrentIndex(principalAtual_);
    }
    atualizaAcoes();
}

// "Detalhe" shows "Cargos e Plano de Carreira" / "Cargos" of the current family.
void TfrmOcupacao::entraDetalhe() {
    {
        // Returning the inner tabs to their first pages must not count as a user's change of tab,
        // which would post edits and load pages through mudouDetalhe and mudouCargos.
        const QSignalBlocker b2(pgcDetalhe), b3(pgcCargos);
        pgcDetalhe->setCurrentWidget(tabCargosPlano);
        detalheAtual_ = pgcDetalhe->currentIndex();
        pgcCargos->setCurrentWidget(tabCargos);
        cargosAtual_ = pgcCargos->currentIndex();
    }
    // A position needs the key of a saved family, so nothing can be typed while the family is
    // being inserted. atualizaAcoes reads the same flag to disable the position commands.
    dmOcupacao->cdsTitulo->setReadOnly(dmOcupacao->cdsFamilia->state() == DataSetState::Insert);
    if (dmOcupacao->temFamilia()) {
        if (!dmOcupacao->abreCargosDaFamilia()) {
            ui::showError(kProblemaInesperado);
            // The user has been told already; the exception ends the command before the functions
            // of a family whose positions failed to open are loaded.
            throw Abort();
        }
    }
    // Coming back to the family already open costs no new reading. Commands that need one set
    // familiaAberta_ to -1 beforehand.
    if (familiaAberta_ != dmOcupacao->familiaAtual()) {
        familiaAberta_ = dmOcupacao->familiaAtual();
        fraFuncoes->abreFamilia(familiaAberta_);
    }
    edtCodigo->setFocus();
}

// Checks and restores as mudouPrincipal does, but asks for a saved family in both directions, so
// the functions of a family still being inserted cannot be reached before it is saved.
void TfrmOcupacao::mudouDetalhe(int indice) {
    if (indice == detalheAtual_) return;
    bool permitido = false;
    ui::executa([&] {
        if (!dmOcupacao->temFamilia()) return;
        // Either way a pending position and a pending function are posted first.
        if (!fraPlano->postaPendentes() || !dmOcupacao->salvaCargo() || !fraFuncoes->postaPendentes()) return;
        detalheAtual_ = indice;
        permitido = true;
        fraFuncoes->selecionaFuncoes();
    }, ui::Ampulheta::Sim);
    if (!permitido) {
        const QSignalBlocker b(pgcDetalhe);
        pgcDetalhe->setCurrentIndex(detalheAtual_);
    }
    atualizaAcoes();
}

// The pages beside "Cargos" belong to one saved position. An empty list, a refused save or a
// position without a key therefore puts the tab back to cargosAtual_. As in the other handlers,
// the result is judged after ui::executa has returned.
void TfrmOcupacao::mudouCargos(int indice) {
    if (indice == cargosAtual_) return;
    bool permitido = false;
    ui::executa([&] {
        ClientDataSet* t = dmOcupacao->cdsTitulo;
        if (!dmOcupacao->temFamilia() || !t->active() || t->isEmpty()) return;
        if (!dmOcupacao->salvaCargo() || !dmOcupacao->temCargo()) return;
        // cargosAtual_ still holds the page being left at this point, so the plan's edits are
        // posted on leaving that page and not on moves between the others.
        if (pgcCargos->widget(cargosAtual_) == tabPlanoCarreira && !fraPlano->postaPendentes()) return;
        cargosAtual_ = indice;
        permitido = true;
        QWidget* pagina = pgcCargos->widget(indice);
        // A page is filled when it is entered. The departments of all the company's positions were
        // read earlier and just need filtering, while the reporting lines are opened for the
        // current position.
        if (pagina == tabPlanoCarreira) fraPlano->entra();
        else if (pagina == tabProcesso) dmOcupacao->filtraDepartamentos();
        else if (pagina == tabReporte) dmOcupacao->abreReportes();
        // The save above may have given the position a new key or name, so the labels and the plan
        // frame are brought in line with it.
        cargoMudou();
    }, ui::Ampulheta::Sim);
    if (!permitido) {
        const QSignalBlocker b(pgcCargos);
        pgcCargos->setCurrentIndex(cargosAtual_);
    }
    atualizaAcoes();
}

// Another family: its positions and functions are closed until "Detalhe" shows them.
void TfrmOcupacao::familiaMudou() {
    // A new family is dealt with by the command that inserts it, which has emptied the functions
    // page beforehand.
    if (dmOcupacao->cdsFamilia->state() == DataSetState::Insert) return;
    const int f = dmOcupacao->familiaAtual();
    if (f == familiaAberta_) return;
    // While the detail page is showing, entraDetalhe and mostraPagina do the loading; closing the
    // positions here would empty the page under the user.
    if (pgcPrincipal->currentWidget() == tabDetalhe) return;
    dmOcupacao->fechaCargos();
    // Saves closing the functions page again on each row while the user scrolls. Going from family
    // 4, which is open, to 5 and then 6 closes it at the first step; at the second, familiaAberta_
    // is already -1.
    if (familiaAberta_ != -1) {
        fraFuncoes->abreFamilia(0);
        familiaAberta_ = -1;
    }
}

// Runs on cursor moves and resets of the positions and after a change of inner page. The dataset
// may be closed at that moment, so its fields are touched only once active has been checked.
void TfrmOcupacao::cargoMudou() {
    ClientDataSet* t = dmOcupacao->cdsTitulo;
    const QString nome = QStringLiteral("Cargo: ") + dmOcupacao->nomeCargo();
    for (QLabel* l : {lblCargoPlano, lblCargoProcesso, lblCargoReporte}) l->setText(nome);
    fraPlano->abreCargo(dmOcupacao->familiaAtual(), dmOcupacao->cargoAtual());
    if (t->active()) {
        // A position copied from a template keeps its code, name and description.
        const bool derivado = dmOcupacao->cargoDerivado();
        // readOnly belongs to the field and not to the record, so it is written for each position:
        // moving from a derived position to one of the company's own has to set it back from true
        // to false.
        for (const char* c : {"Codigo", "Titulo", "Descricao"})
            if (Field* f = t->findField(QString::fromLatin1(c))) f->readOnly = derivado;
        // The memo is locked as well when the whole dataset is read-only, as happens while the
        // family is being inserted.
        memDescricaoTitulo->setReadOnly(derivado || t->readOnly());
    }
    // Just the visible page follows the position; the other one is filled by mudouCargos on entry.
    // Reporting lines are read in Browse state alone, so typing a position does not start a query.
    if (pgcCargos->currentWidget() == tabProcesso) dmOcupacao->filtraDepartamentos();
    else if (pgcCargos->currentWidget() == tabReporte && t->state() == DataSetState::Browse) dmOcupacao->abreReportes();
}

// Works out the state of the actions from the datasets alone and keeps nothing between calls, so
// signals and commands may call it in whatever order. The conditions narrow step by step: familia
// asks for a saved family, cargos for an open and writable list of positions, cargo for a row in
// it.
void TfrmOcupacao::atualizaAcoes() {
    ClientDataSet* f = dmOcupacao->cdsFamilia;
    ClientDataSet* t = dmOcupacao->cdsTitulo;
    const bool familia = dmOcupacao->temFamilia();
    const bool inserindo = f->state() == DataSetState::Insert;
    actNovo->setEnabled(f->active() && !f->isEditing());
    dsSalvar->setEnabled(f->isEditing());
    dsCancelar->setEnabled(f->isEditing());
    actExcluirOcupacao->setEnabled(familia && !f->isEditing());
    actDuplicarFamilia->setEnabled(dmOcupacao->familiaDerivada() && !f->isEditing());
    const bool cargos = familia && !inserindo && t->active() && !t->readOnly();
    actNovoTitulo->setEnabled(cargos && !t->isEditing());
    actSalvarTitulo->setEnabled(cargos && t->isEditing());
    actCancelarTitulo->setEnabled(cargos && t->isEditing());
    const bool cargo = cargos && !t->isEmpty();
    // A row still being inserted is given up with cancel, as there is nothing stored to delete.
    actExcluirRegistro->setEnabled(cargo && t->state() != DataSetState::Insert);
    // The test of cargo comes first so that the field is not read from a closed or empty dataset.
    // Without a position oculto is false, and the button shows actOcultar, disabled.
    const bool oculto = cargo && profiles::cargoOculto(t->fieldByName(QStringLiteral("Ocultar")).value());
    btnOcultar->setDefaultAction(oculto ? actHabilitar : actOcultar);
    actOcultar->setEnabled(cargo && !oculto);
    actHabilitar->setEnabled(cargo && oculto);
    actRevisao->setEnabled(cargo);
    // Stricter than cargo, which also accepts a row not saved yet. Departments and reporting lines
    // hang on the position's key, while the revision command saves the row before it opens its
    // dialog.
    const bool atual = dmOcupacao->temCargo();
    actNovoDep->setEnabled(atual);
    actDelDep->setEnabled(atual && dmOcupacao->cdsEquipeTitulo->active() && !dmOcupacao->cdsEquipeTitulo->isEmpty());
    actNovoReporte->setEnabled(atual);
    actExcluirReport->setEnabled(atual && dmOcupacao->cdsTituloReporte->active() && !dmOcupacao->cdsTituloReporte->isEmpty());
}

// ---- commands ------------------------------------------------------------------------------------

void TfrmOcupacao::duplica() {
    mostraPagina(nullptr, nullptr);
    if (!dmOcupacao->familiaDerivada()) return;
    if (!ui::confirm(QStringLiteral("Deseja duplicar a família selecionada?"))) return;
    // Closed before the copy and marked as open for no family, so the functions are read afresh
    // for whichever family is current when the detail page is next entered.
    familiaAberta_ = -1;
    fraFuncoes->abreFamilia(0);
    dmOcupacao->duplicaFamilia();
    // This list covers the positions of the whole company, so it lacks those that the copy has
    // just created until it is read again.
    dmOcupacao->abreDepartamentos();
    ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Duplicação realizada com sucesso."), ui::Icon::Information);
}

void TfrmOcupacao::abreAtualizador() {
    // What was typed is stored before the updater opens, and the refresh after it then finds no
    // edit in progress. One refusal keeps the updater from opening.
    if (!fraPlano->postaPendentes() || !fraFuncoes->postaPendentes() || !dmOcupacao->salvaCargo()) return;
    modal(new TFrmAtualizadorPlanoCarreira(sessao_, this));
    // The updater may have changed plans, so the marks in the list of positions and the levels in
    // the plan frame are both read again.
    if (dmOcupacao->cdsTitulo->active()) dmOcupacao->cdsTitulo->refresh();
    fraPlano->recarregaPlanos();
}

// ---- showing and closing ---------------------------------------------------------------------------

void TfrmOcupacao::showEvent(QShowEvent* event) {
    ui::TfrmFechamentoGuardado::showEvent(event);
    // Qt sends a show event each time the window is shown, for instance after it was hidden; the
    // flag limits the setup of the edition to the first one.
    if (mostrado_) return;
    mostrado_ = true;
    if (edicao_ != QLatin1String("CV")) return;
    ui::executa([this] { ProcessaTelaCV(); }, ui::Ampulheta::Sim);
    atualizaAcoes();
}

// Edition "CV": only the functions page, of the first family.
void TfrmOcupacao::ProcessaTelaCV() {
    pgcPrincipal->tabBar()->hide();
    pgcDetalhe->tabBar()->hide();
    pnlFamilia->hide();
    pnlBotoesFamilia->hide();
    actDuplicarFamilia->setVisible(false);
    actAtualizarPlanoCarreira->setVisible(false);
    fraFuncoes->aplicaEdicaoCV();
    if (dmOcupacao->cdsFamilia->active() && !dmOcupacao->cdsFamilia->isEmpty()) dmOcupacao->cdsFamilia->first();
    {
        // Going through mudouPrincipal would call entraDetalhe, which opens the positions and
        // selects "Cargos". This edition needs the functions alone, so pages and indexes are set
        // directly.
        const QSignalBlocker b1(pgcPrincipal), b2(pgcDetalhe);
        pgcPrincipal->setCurrentWidget(tabDetalhe);
        principalAtual_ = 1;
        pgcDetalhe->setCurrentWidget(tabFuncoes);
        detalheAtual_ = pgcDetalhe->currentIndex();
    }
    // Without any family this is 0, the same value the other commands pass to leave the functions
    // page empty.
    familiaAberta_ = dmOcupacao->familiaAtual();
    fraFuncoes->abreFamilia(familiaAberta_);
    fraFuncoes->selecionaFuncoes();
}

// What is typed in the focused field or grid cell is committed first; then
// pending edits are posted (functions and responsibilities, positions,
// families, in this order); when one is refused the window stays open with it.
bool TfrmOcupacao::preparaFechamento() {
    if (!ui::confirmaEdicao(this)) return false;
    const bool ok = ui::executa([&] {
        // The chain stops at the first refusal: when the position is refused, the family is not
        // tried and both stay pending in the open window.
        return fraPlano->postaPendentes() && fraFuncoes->postaPendentes() && dmOcupacao->salvaCargo() &&
               dmOcupacao->salvaFamilia();
    });
    if (!ok) {
        atualizaAcoes();
        return false;
    }
    // Reached with the edits posted. Frames and datasets are closed first and the connection last,
    // after the data that was read over it.
    fraPlano->fecha();
    fraFuncoes->fecha();
    dmOcupacao->fechaTudo();
    fechaConexao(sessao_);
    return true;
}

} // namespace talvane
