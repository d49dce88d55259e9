/*
 * Runs the window where candidates are filtered in a list and the chosen one is edited, assessed,
 * interviewed, hired or rejected. Person, documents and interviews are separate datasets that can
 * each hold unsaved changes; gravaPendentes stores them before a command acts or the list is read
 * again. FiltraCandidatos then rereads facts and rows and returns to the list tab, unless
 * ficaNoDetalhe_ holds the detail open. trocando_ marks tab changes made by code, so that they are
 * not handled as the user's.
 */
#include "recruitment/processos/ufrmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/dadosSessao.h"

#include "core/ui/exclusao.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/controlessuspensos.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/gravacaoconjunta.h"
#include "core/format/brformat.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/perguntafechamento.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/updateerrordialog.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/paginaPessoa.h"
#include "recruitment/processos/processos.h"
#include "recruitment/processos/udmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "recruitment/processos/ufrmRejeitarColaborador.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using recruitment::s;

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {

using recruitment::atencao;
using recruitment::inteiro;

} // namespace

// Order matters here: the data module provides the dataset pointers, the data sources and actions
// built from them are used by criaLista and criaDetalhe, and the tabs those create are needed by
// the page handlers connected last. The pick lists are opened later, in the first showEvent.
TfrmColaboradoresProcessoSelecaoFinal::TfrmColaboradoresProcessoSelecaoFinal(Sessao& sessao, QWidget* owner)
    : ui::TfrmFechamentoGuardado(sessao, owner) {
    setObjectName(s("frmColaboradoresProcessoSelecaoFinal"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(s("Gestão de Processo de Seleção"));
    resize(1180, 720);

    dm_ = new TdmColaboradoresProcessoSelecaoFinal(sessao_, this);
    // The flag is read each time a row is calculated, so setting cancelaCalcFields takes effect at
    // once.
    dm_->calculosSuspensos = [this] { return cancelaCalcFields; };
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        // The box is found by name: a refusal on "Participantes" focuses edtParticipantes.
        // Renaming a box in criaDetalhe would lose the focus without any error.
        if (auto* w = findChild<QWidget*>(QStringLiteral("edt") + r.campo)) w->setFocus();
    };
    cdsLista = dm_->cdsLista;
    cdsCD = dm_->cdsCD;
    cdsEntrevista = dm_->cdsEntrevista;
    cdsPC = dm_->cdsPC;
    cdsPCLK = dm_->cdsPCLK;
    cdsCACicalc = dm_->cdsCACicalc;
    dtsLista = new DataSource(cdsLista, this);
    dtsCD = new DataSource(cdsCD, this);
    dtsEntrevista = new DataSource(cdsEntrevista, this);

    actNovo = ui::acao(this, "actNovo", "&Novo", "Inserir Novo Candidato", access::Tag::Nenhuma);
    dsSalvar = ui::acao(this, "dsSalvar", "&Salvar", "Salvar Candidato Selecionado", access::Tag::Nenhuma);
    dsCancelar = ui::acao(this, "dsCancelar", "&Cancelar", "Cancelar Edição do Candidato Selecionado", access::Tag::Nenhuma);
    dsExcluir = ui::acao(this, "dsExcluir", "&Excluir", "Excluir Candidato Selecionado", access::Tag::Nenhuma);
    actProcessoSelecao = ui::acao(this, "actProcessoSelecao", "Processos Seleção", "Processos Seleção",
                                  access::Tag::Nenhuma);
    actAnexarCurriculo = ui::acao(this, "actAnexarCurriculo", "Ane&xar CV",
                                  "Anexar Currículum Vitae do Candidato Selecionado", access::Tag::Nenhuma);
    actVisualizarCurriculo = ui::acao(this, "actVisualizarCurriculo", "&Visualizar CV", "Visualizar CV",
                                      access::Tag::Nenhuma);
    actAplicarCriterio = ui::acao(
        this, "actAplicarCriterio", "&Aplicar Critério de Avaliação",
        "Aplicar Critério de Avaliação | Aplicar um critério de avaliação no candidato selecionado.", access::Tag::Nenhuma);
    actGerenciarCA = ui::acao(this, "actGerenciarCA", "Gerenciar Critérios", "Gerenciar Critérios", access::Tag::Nenhuma);
    actContratar = ui::acao(this, "actContratar", "Con&tratar Candidato", "Contratar Candidato Selecionado",
                            access::Tag::Nenhuma);
    actRejeitarColaborador = ui::acao(this, "actRejeitarColaborador", "&Rejeitar Candidato",
                                      "Rejeitar Candidato Selecionado", access::Tag::Nenhuma);
    actFechar = ui::acao(this, "actFechar", "&Fechar", "Fechar Formulário", access::Tag::Nenhuma);
    actNovaEntrevista = ui::acao(this, "actNovaEntrevista", "&Nova", "Nova Entrevista", access::Tag::Nenhuma);
    actSalvarEntrevista = ui::acao(this, "actSalvarEntrevista", "&Salvar", "Salvar Entrevista", access::Tag::Nenhuma);
    actCancelarEntrevista = ui::acao(this, "actCancelarEntrevista", "&Cancelar", "Cancelar Edição da Entrevista",
                                     access::Tag::Nenhuma);
    actExcluirEntrevista = ui::acao(this, "actExcluirEntrevista", "&Excluir", "Excluir Entrevista", access::Tag::Nenhuma);

    auto* barra = new QWidget(this);
    barra->setObjectName(s("ToolBar1"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    for (QAction* a : {actNovo, dsSalvar, dsCancelar, dsExcluir, actProcessoSelecao, actAnexarCurriculo,
                       actVisualizarCurriculo, actAplicarCriterio, actGerenciarCA, actContratar, actRejeitarColaborador,
                       actFechar}) {
        QToolButton* b = ui::actionButton(a, s("spd") + a->objectName().mid(3), barra);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        lb->addWidget(b);
    }
    lb->addStretch(1);

    // Starting a running QTimer restarts it, so the filter runs one second after the last
    // keystroke, not once per key.
    tmrFiltro = new QTimer(this);
    tmrFiltro->setObjectName(s("tmrFiltro"));
    tmrFiltro->setSingleShot(true);
    tmrFiltro->setInterval(1000);
    // The same delay for the photo: opening several people in quick succession loads only the last
    // one's.
    tmrFoto = new QTimer(this);
    tmrFoto->setObjectName(s("tmrFoto"));
    tmrFoto->setSingleShot(true);
    tmrFoto->setInterval(1000);

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(s("pgcPadrao"));
    criaLista();
    criaDetalhe();
    auto* root = new QVBoxLayout(this);
    root->addWidget(barra);
    root->addWidget(pgcPadrao, 1);

    ligaComandosCadastro(this, actNovo, dsSalvar, dsCancelar, dsExcluir, actFechar);
    ui::aoAcionar(actContratar, [this] { Contratar(); });
    ui::aoAcionar(actRejeitarColaborador, [this] { Rejeitar(); });
    ui::aoAcionar(actAplicarCriterio, [this] { AplicarCriterio(); });
    ui::aoAcionar(actAnexarCurriculo, [this] { AnexarCurriculo(); });
    ui::aoAcionar(actVisualizarCurriculo, [this] { VisualizarCurriculo(); });
    // The other window may have added, renamed or removed processes, so the lookup behind the
    // interviews' process column is read again once it closes.
    ui::aoAcionar(actProcessoSelecao, [this] {
        if (!ui::podeAbrirComando(s("actProcessoSelecao"), sessao_)) return;
        ui::executa([this] {
            ui::execModal(std::make_unique<TfrmProcessoSelecao>(sessao_, this).get());
            for (ClientDataSet* ds : {cdsPC, cdsPCLK}) ds->refresh();
        });
    });
    ui::aoAcionar(actGerenciarCA, [this] {
        // Permission is asked under actCriterioAvaliacao, a different name from this window's own
        // action, actGerenciarCA.
        if (!ui::podeAbrirComando(s("actCriterioAvaliacao"), sessao_)) return;
        ui::executa([this] {
            ui::execModal(std::make_unique<TfrmCriterioAvaliacao>(sessao_, this).get());
            // The criteria titles shown in the list come from the cached facts, so these are read
            // again along with the pick list.
            atualizaListas();
            cdsCACicalc->refresh();
        });
    });
    ui::aoAcionar(actNovaEntrevista, [this] { NovaEntrevista(); });
    ui::aoAcionar(actSalvarEntrevista, [this] { SalvarEntrevista(); });
    ui::aoAcionar(actCancelarEntrevista, [this] {
        if (cdsEntrevista->active() && cdsEntrevista->isEditing()) cdsEntrevista->cancel();
    });
    ui::aoAcionar(actExcluirEntrevista, [this] { ExcluirEntrevista(); });
    // Names the commands that change data. Cancelling, viewing a CV, closing and the two that open
    // other windows are left out.
    access::escreve({actNovo, dsSalvar, dsExcluir, actAnexarCurriculo, actAplicarCriterio, actContratar,
                     actRejeitarColaborador, actNovaEntrevista, actSalvarEntrevista, actExcluirEntrevista});
    connect(tmrFiltro, &QTimer::timeout, this, [this] {
        // Cleared before filtering: with the flag still set, the rows about to be read would get
        // no calculated values.
        cancelaCalcFields = false;
        ui::executa([this] { FiltraCandidatos(); });
    });
    connect(tmrFoto, &QTimer::timeout, this, [this] { CarregaFoto(); });
    // "Salvar" and "Cancelar" serve the person and the documents typed for it.
    const auto estadoEdicao = [this] {
        const bool pendente = cdsLista->isEditing() || documentosPendentes();
        dsSalvar->setEnabled(pendente);
        dsCancelar->setEnabled(pendente);
    };
    connect(dtsLista, &DataSource::stateChanged, this, estadoEdicao);
    connect(dtsCD, &DataSource::stateChanged, this, estadoEdicao);
    ligaPaginasListaDetalhe(this, pgcPadrao, tabLista, tabDetalhe, cdsLista, trocando_, [this] { abreDetalhe(); },
                            [this] { return gravaPendentes(); }, [this] { FiltraCandidatos(); });
    ui::aoMudarAba(pgcDetalhe, [this](int) {
        // Tab changes made by code end here. Setting the flag next keeps the jump back to
        // tabDadosBasicos further down from entering this handler again.
        if (trocando_) return;
        QScopedValueRollback<bool> g(trocando_, true);
        QWidget* aba = pgcDetalhe->currentWidget();
        if (aba == tabCriterios) {
            montaFrames();
        } else if (aba == tabEntrevistas) {
            // Interviews belong to a stored person: both their query and the ColaboradorID of a
            // new one come from pessoa(). If something pending is refused, or there is no person,
            // the basic data tab comes back instead.
            if (!gravaPendentes() || pessoa() <= 0) {
                pgcDetalhe->setCurrentWidget(tabDadosBasicos);
                return;
            }
            abreEntrevistas();
        }
    });
}

TfrmColaboradoresProcessoSelecaoFinal::~TfrmColaboradoresProcessoSelecaoFinal() {
    // The datasets belong to dm_, a child of the window, so they are destroyed after this class's
    // own members. Their handlers reach those members, for example cancelaCalcFields through
    // calculosSuspensos, and must be gone by then.
    for (ClientDataSet* ds : {cdsLista, cdsCD, cdsEntrevista}) ds->clearEventHandlers();
}

void TfrmColaboradoresProcessoSelecaoFinal::criaLista() {
    tabLista = new QWidget;
    tabLista->setObjectName(s("tabLista"));
    pgcPadrao->addTab(tabLista, s("Listagem de Candidatos"));
    auto* l = new QVBoxLayout(tabLista);
    auto* filtros = new QHBoxLayout;
    auto* gbTipo = ui::grupo(tabLista, s("Tipo:"), s("rdgTipo"));
    auto* lt = new QVBoxLayout(gbTipo);
    rdgTipo = new QButtonGroup(this);
    rdgTipo->setObjectName(QStringLiteral("rdgTipo"));
    // The last argument of each option is its button id, which FiltraCandidatos casts to
    // TipoLista: 0 is Candidato and 3 Rejeitados. Ids and enum values have to change together.
    ui::opcao(rdgTipo, lt, s("Candidato"), s("rbCandidato"), 0)->setChecked(true);
    ui::opcao(rdgTipo, lt, s("Colaborador"), s("rbColaborador"), 1);
    ui::opcao(rdgTipo, lt, s("Ambos"), s("rbAmbos"), 2);
    ui::opcao(rdgTipo, lt, s("Rejeitados"), s("rbRejeitados"), 3);
    auto* gbOpcao = ui::grupo(tabLista, s("Opções de Filtro:"), s("rdgOpcao"));
    auto* lo = new QVBoxLayout(gbOpcao);
    rdgOpcao = new QButtonGroup(this);
    // These ids are cast to OpcaoCriterio in the same way, so 3 selects CriterioEspecifico. The
    // default is checked before the handlers are connected and therefore starts no query.
    ui::opcao(rdgOpcao, lo, s("Exibir todos"), s("rbTodos"), 0)->setChecked(true);
    ui::opcao(rdgOpcao, lo, s("Exibir sem Critério de Avaliação"), s("rbSemCriterio"), 1);
    ui::opcao(rdgOpcao, lo, s("Exibir com Critério de Avaliação"), s("rbComCriterio"), 2);
    ui::opcao(rdgOpcao, lo, s("Exibir de um Critério Especifico"), s("rbCriterioEspecifico"), 3);
    auto* caixas = new QVBoxLayout;
    caixas->addWidget(ui::rotulo(tabLista, s("Selecione um Processo de Seleção para Filtrar")));
    cbxProcesso = new QComboBox(tabLista);
    cbxProcesso->setObjectName(s("cbxProcesso"));
    caixas->addWidget(cbxProcesso);
    caixas->addWidget(ui::rotulo(tabLista, s("Selecione um Critério de Avaliação para Filtrar")));
    cbxCriterio = new QComboBox(tabLista);
    cbxCriterio->setObjectName(s("cbxCriterio"));
    caixas->addWidget(cbxCriterio);
    auto* gbCand = ui::grupo(tabLista, s("Candidato:"), s("gbCandidato"));
    auto* lc = new QVBoxLayout(gbCand);
    auto* lr = new QHBoxLayout;
    rdgBusca = new QButtonGroup(this);
    lr->addWidget(ui::rotulo(gbCand, s("Buscar por")));
    ui::opcao(rdgBusca, lr, s("Nome"), s("rbNome"), 0)->setChecked(true);
    ui::opcao(rdgBusca, lr, s("CPF"), s("rbCPF"), 1);
    lc->addLayout(lr);
    ui::OpcoesBusca ob;
    ui::LinhaBusca busca = ui::linhaBusca(gbCand, ob);
    busca.rotulo->hide();
    edtBuscar = busca.busca;
    lc->addLayout(busca.linha);
    // Clearing by button needs its own call, because QLineEdit emits textEdited only for the
    // user's typing and not when code changes the text.
    ui::aoClicar(static_cast<QPushButton*>(busca.limpar), access::Tag::Nenhuma, [this] { aoDigitar(); });
    filtros->addWidget(gbTipo);
    filtros->addWidget(gbOpcao);
    filtros->addLayout(caixas, 1);
    filtros->addWidget(gbCand, 1);
    l->addLayout(filtros);

    dbgLista = new ui::DBGrid(tabLista);
    dbgLista->setObjectName(s("dbgLista"));
    dbgLista->setDataSource(dtsLista);
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    l->addWidget(dbgLista, 1);
    // Switches the tab instead of loading the detail directly, so a double click takes the same
    // way in as a click on the tab.
    ui::aoDuploCliqueRegistro(dbgLista, access::Tag::Nenhuma, [this] {
        if (cdsLista->active() && !cdsLista->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
    });

    auto filtra = [this] { ui::executa([this] { FiltraCandidatos(); }); };
    ui::aoEscolher(rdgTipo, access::Tag::Nenhuma, [filtra](int) { filtra(); });
    ui::aoEscolher(rdgOpcao, access::Tag::Nenhuma, [filtra](int) { filtra(); });
    ui::aoEscolher(rdgBusca, access::Tag::Nenhuma, [filtra](int) { filtra(); });
    ui::aoEscolherLista(cbxProcesso, filtra);
    ui::aoEscolherLista(cbxCriterio, filtra);
    connect(edtBuscar, &QLineEdit::textEdited, this, [this] { aoDigitar(); });
}

// Chooses the grid's columns for the selected type. The fourth value switches a column off for
// rejected people, whose list drops contact data, admission and criteria titles but keeps the
// rejection reason.
void TfrmColaboradoresProcessoSelecaoFinal::colunasVisiveis() {
    const bool rejeitados = rdgTipo->checkedId() == 3;
    QList<ui::GridColumn> c{{s("calcCriterioAvaliacao"), s("Critério Av."), 80},
                            {s("calcCVAnexo"), s("CV Anexo"), 70},
                            {s("calcPerfilMap"), s("Perfil Mapeado"), 100},
                            {s("calcContratado"), s("Admitido"), 70, !rejeitados},
                            {s("calcUltimaEntrevista"), s("Últ. Entrevista"), 100},
                            {s("calcRank"), s("Rank"), 90},
                            {s("calcRankExibe"), s("Média Avaliação"), 100},
                            {s("Nome"), s("Nome"), 240},
                            {s("calcCriterio"), s("Critérios"), 180, !rejeitados},
                            {s("Apelido"), s("Apelido"), 120, !rejeitados},
                            {s("Email"), s("Email"), 160, !rejeitados},
                            {s("Telefone"), s("Telefone"), 110, !rejeitados},
                            {s("Celular"), s("Celular"), 110, !rejeitados},
                            {s("CriadoEm"), s("Dt. Cadastro"), 110, !rejeitados},
                            {s("ObsRejeitado"), s("Motivo Rejeição"), 200}};
    dbgLista->setColumns(c);
    // Applied after every setColumns, as the column list has just been replaced.
    recruitment::colunaEstrelas(dbgLista, s("calcRank"));
}

// Builds the detail tab from the shared person page and adds the criteria and interview tabs to
// it. The page's widgets are kept in members because saving, focusing and the event filter work on
// them directly.
void TfrmColaboradoresProcessoSelecaoFinal::criaDetalhe() {
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(s("tabDetalhe"));
    pgcPadrao->addTab(tabDetalhe, s("Detalhes do Candidato"));
    OpcoesPaginaPessoa o;
    o.datasAposNome = true;
    o.botoesSalvar = true;
    o.tituloRG = s(" Identidade RG");
    o.nomeOrgao = s("edtOrgao");
    o.nomeEmissao = s("edtEmissao");
    const PaginaPessoa p = criaPaginaPessoa(tabDetalhe, dtsLista, dtsCD, o, [this] {
        // Permission is checked before the file dialog opens, so a user who cannot write is not
        // asked for a picture. TrocaFoto checks again.
        if (access::podeEscrever(this)) TrocaFoto(escolheFoto(s("Jpg Image File (*.jpg)")));
    });
    imgFoto = p.foto;
    edtNome = p.nome;
    pgcDetalhe = p.abas;
    tabDadosBasicos = p.dadosBasicos;
    btnSalvarContato = p.salvarContato;
    btnSalvarCPF = p.salvarCPF;
    btnSalvarRG = p.salvarRG;
    ui::aoClicar(btnSalvarContato, access::Tag::Nenhuma, [this] { Salvar(); });
    ui::aoClicar(btnSalvarCPF, access::Tag::Nenhuma, [this] { SalvarDocumentos(); });
    ui::aoClicar(btnSalvarRG, access::Tag::Nenhuma, [this] { SalvarDocumentos(); });
    // A new person gets its key before its documents.
    documentos_ = p.documentos;
    // Focus entering one of these fields passes through eventFilter, which saves the person first.
    for (QWidget* w : documentos_) w->installEventFilter(this);
    tabCriterios = new QWidget;
    tabCriterios->setObjectName(s("tabCriterios"));
    {
        auto* lc = new QVBoxLayout(tabCriterios);
        lblCarregando = ui::rotulo(tabCriterios, s("CARREGANDO . . ."), s("lblCarregando"));
        lblCarregando->hide();
        lblSemCriterio = ui::rotulo(tabCriterios, s("Nenhum Critério de Avaliação aplicado."), s("lblSemCriterio"));
        lblSemCriterio->setAlignment(Qt::AlignCenter);
        lblSemCriterio->hide();
        sbCriterios = new QScrollArea(tabCriterios);
        sbCriterios->setObjectName(s("sbCriterios"));
        sbCriterios->setWidgetResizable(true);
        lc->addWidget(lblCarregando);
        lc->addWidget(lblSemCriterio);
        lc->addWidget(sbCriterios, 1);
    }
    tabEntrevistas = new QWidget;
    tabEntrevistas->setObjectName(s("tabEntrevistas"));
    {
        auto* le = new QVBoxLayout(tabEntrevistas);
        auto* barra = new QHBoxLayout;
        for (QAction* a : {actNovaEntrevista, actSalvarEntrevista, actCancelarEntrevista, actExcluirEntrevista}) {
            // The button name swaps the first three letters of the action's name:
            // actNovaEntrevista gives spdNovaEntrevista.
            QToolButton* b = ui::actionButton(a, s("spd") + a->objectName().mid(3), tabEntrevistas);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            barra->addWidget(b);
        }
        barra->addStretch(1);
        le->addLayout(barra);
        le->addWidget(ui::rotulo(tabEntrevistas, s("  Listagem das últimas entrevistas:")));
        dbgEntrevistas = new ui::DBGrid(tabEntrevistas);
        dbgEntrevistas->setObjectName(s("dbgEntrevistas"));
        dbgEntrevistas->setDataSource(dtsEntrevista);
        dbgEntrevistas->setReadOnly(true);
        dbgEntrevistas->setDeleteKeyEnabled(false);
        dbgEntrevistas->setColumns({{s("Data"), s("Data"), 90},
                                    {s("Participantes"), s("Participantes"), 220},
                                    {s("Discritivo"), s("Discritivo"), 260},
                                    {s("lkProcessoSelecao"), s("Processo Seleção"), 200}});
        le->addWidget(dbgEntrevistas, 1);
        ui::Formulario fe(new QFormLayout, dtsEntrevista);
        // Boxes are named "edt" plus their field, the rule the refusal handler in the constructor
        // relies on; NovaEntrevista also finds edtParticipantes by name.
        fe.data(s("Data:"), s("edtData"), s("Data"));
        fe.texto(s("Participantes:"), s("edtParticipantes"), s("Participantes"));
        fe.texto(s("Discritivo:"), s("edtDiscritivo"), s("Discritivo"));
        fe.lookup(s("Processo Seleção:"), s("cbxProcessoEntrevista"), s("ProcessoSelecaoID"), cdsPC, s("ProcessoSelecaoID"),
                  s("Titulo"));
        fe.memo(s("  Detalhes da Entrevista selecionada"), s("mmoObservacoes"), s("Observacoes"), 90);
        le->addLayout(fe.layout());
        // The interviews' commands answer their access keys from within the tab.
        ui::comandosDeDetalhe(tabEntrevistas, tabEntrevistas);
    }
    pgcDetalhe->addTab(tabCriterios, s("Critérios de Avaliação"));
    pgcDetalhe->addTab(tabEntrevistas, s("Entrevistas"));
}

void TfrmColaboradoresProcessoSelecaoFinal::showEvent(QShowEvent* e) {
    ui::TfrmFechamentoGuardado::showEvent(e);
    // Qt sends this event at every showing, for instance after hiding the window. Without the flag
    // the combo boxes would be filled twice.
    if (iniciado_) return;
    iniciado_ = true;
    ui::executa([this] {
        for (ClientDataSet* ds : {cdsPCLK, cdsPC, cdsCACicalc}) {
            ds->setParam(s("E"), sessao_.EmpresaID);
            ds->open();
        }
        // Adding the first item to an empty combo box changes its current index, which would start
        // a filter while the boxes are half filled. With the signals blocked, the list is read
        // just once, at the end.
        QSignalBlocker b1(cbxProcesso), b2(cbxCriterio);
        for (cdsPCLK->first(); !cdsPCLK->eof(); cdsPCLK->next())
            cbxProcesso->addItem(cdsPCLK->fieldByName(s("Titulo")).asString(),
                                 cdsPCLK->fieldByName(s("ProcessoSelecaoID")).asInteger());
        cbxProcesso->setCurrentIndex(0);
        for (cdsCACicalc->first(); !cdsCACicalc->eof(); cdsCACicalc->next())
            cbxCriterio->addItem(cdsCACicalc->fieldByName(s("Titulo")).asString(),
                                 cdsCACicalc->fieldByName(s("CriterioAvaliacaoID")).asInteger());
        // Without criteria nothing is selected; FiltraCandidatos then passes 0 as the criterion,
        // which makes the query ignore the criteria option.
        cbxCriterio->setCurrentIndex(cbxCriterio->count() > 0 ? 0 : -1);
        FiltraCandidatos();
    }, ui::Ampulheta::Sim);
}

int TfrmColaboradoresProcessoSelecaoFinal::pessoa() const { return dm_->pessoa(); }

// Reads only the facts behind the calculated columns. The rows themselves are not fetched again;
// FiltraCandidatos does that.
void TfrmColaboradoresProcessoSelecaoFinal::atualizaListas() {
    dm_->atualizaFatos();
}

// Rereads the list for the current choices. The call can nest: gravaPendentes may run Salvar,
// which filters again itself, but by then the person and documents are stored, so the inner call
// goes straight on to the query. A refused save leaves the list untouched, with the typed values
// still on screen.
void TfrmColaboradoresProcessoSelecaoFinal::FiltraCandidatos() {
    // The list is read again: what was typed for the current person is stored first.
    if ((cdsLista->isEditing() || documentosPendentes()) && !gravaPendentes()) return;
    ui::WaitCursor espera;
    ++consultas_;
    // Remembered before the rows are replaced, so that the cursor can return to the same person.
    // Someone the new filter leaves out is simply not found.
    const int atual = pessoa();
    // Comes before abreLista, because the rows calculate their columns from these facts as they
    // are loaded.
    atualizaListas();
    FiltroCandidatos f;
    f.EmpresaID = sessao_.EmpresaID;
    // With nothing selected the process is 0, meaning every process.
    f.ProcessoSelecaoID = cbxProcesso->currentIndex() >= 0 ? cbxProcesso->currentData().toInt() : 0;
    // checkedId() is -1 when no button is checked; the lower bound of 0 turns that into the first
    // choice instead of an invalid enum value.
    f.tipo = TipoLista(std::max(0, rdgTipo->checkedId()));
    f.opcao = OpcaoCriterio(std::max(0, rdgOpcao->checkedId()));
    f.CriterioAvaliacaoID = cbxCriterio->currentIndex() >= 0 ? cbxCriterio->currentData().toInt() : 0;
    f.porCpf = rdgBusca->checkedId() == 1;
    f.busca = edtBuscar->text();
    const ConsultaFiltrada q = consultaCandidatos(f);
    // Lasts until the method ends, so the grid does not follow the closing, reopening and
    // repositioning one by one.
    ControlesSuspensos suspensos(*cdsLista);
    dm_->abreLista(q);
    if (atual > 0) cdsLista->locate(s("ColaboradorID"), atual);
    // Columns are rebuilt only the first time and when the type changes; another search within the
    // same type leaves the grid's layout alone.
    if (dbgLista->columns().size() < 2 || colunasDoTipo_ != rdgTipo->checkedId()) {
        colunasVisiveis();
        colunasDoTipo_ = rdgTipo->checkedId();
    }
    // Set while salvaAoEntrar saves, when the user is about to type in a document field and must
    // not be thrown back to the list.
    if (ficaNoDetalhe_) return;
    QScopedValueRollback<bool> g(trocando_, true);
    pgcPadrao->setCurrentWidget(tabLista);
    pgcDetalhe->setCurrentWidget(tabDadosBasicos);
}

// Puts off the search while the user types. Keys at 0, 300 and 600 ms give one query at about 1600
// ms; until the timer fires, the calculated columns are skipped so that typing stays quick.
void TfrmColaboradoresProcessoSelecaoFinal::aoDigitar() {
    cancelaCalcFields = true;
    QApplication::processEvents();
    tmrFiltro->start();
}

void TfrmColaboradoresProcessoSelecaoFinal::abreDetalhe() {
    pgcDetalhe->setCurrentWidget(tabDadosBasicos);
    abreDocumentos();
    // The previous photo is removed at once and the new one comes a second later, so nobody is
    // shown with another person's picture in between.
    imgFoto->clear();
    tmrFoto->start();
}

void TfrmColaboradoresProcessoSelecaoFinal::abreDocumentos() {
    ui::executa([this] {
        cdsCD->close();
        cdsCD->setParam(s("P"), pessoa());
        cdsCD->open();
    });
}

// The rows are read anew, so callers arrive with nothing pending: the tab handler comes after
// gravaPendentes, and NovaEntrevista calls it only while the dataset is closed.
void TfrmColaboradoresProcessoSelecaoFinal::abreEntrevistas() {
    ui::executa([this] {
        cdsEntrevista->close();
        cdsEntrevista->setParam(s("P"), pessoa());
        cdsEntrevista->open();
    });
}

// Asks for the current person when it runs, not when the timer was started, so a delayed call
// still matches the row then selected. Returns false without a person.
bool TfrmColaboradoresProcessoSelecaoFinal::CarregaFoto() {
    const int id = pessoa();
    if (id <= 0) {
        imgFoto->clear();
        return false;
    }
    return ui::executa([this, id] { mostraFoto(imgFoto, fotoPessoa(sessao_, id)); });
}

// Replaces the photo of a stored person; one without a key yet is refused, as is an empty path.
// The picture is written directly and not through cdsLista, so Cancelar does not take it back.
bool TfrmColaboradoresProcessoSelecaoFinal::TrocaFoto(const QString& arquivo) {
    const int id = pessoa();
    if (id <= 0 || arquivo.isEmpty() || !access::podeEscrever(this)) return false;
    return ui::executa([this, id, arquivo] {
        const auto foto = leFotoEscolhida(arquivo, s("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de "
                                                     "50KB por foto.\r\rReduza a imagem em um editor de fotos ou peça ajuda "
                                                     "ao suporte."));
        // No picture came back from the reading, so nothing is written and the photo on screen
        // stays.
        if (!foto) return false;
        gravaFoto(sessao_, id, foto->bytes);
        CarregaFoto();
        return true;
    });
}

// Saves a person in edit as soon as focus enters a document field. ficaNoDetalhe_ keeps the save
// itself from triggering another one. Afterwards cdsLista is no longer in edit, so the focus set
// again by salvaAoEntrar passes through normally.
bool TfrmColaboradoresProcessoSelecaoFinal::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && !ficaNoDetalhe_ && cdsLista->isEditing() &&
        documentos_.contains(qobject_cast<QWidget*>(o))) {
        // A new person is saved first, so that its documents have its key.
        // The field has the focus again once saved: its focus is taken now.
        auto* campo = static_cast<QWidget*>(o);
        // The event is swallowed when the save worked, since the field has already received a new
        // focus event, or when a refusal moved the focus elsewhere. Otherwise the field handles it
        // as usual.
        if (salvaAoEntrar(campo) || !campo->hasFocus()) return true;
    }
    return ui::TfrmFechamentoGuardado::eventFilter(o, e);
}

// Stores the person while the user is entering a document field, then gives the field back as it
// was. Salvar clears the focus and reads the documents again, so the cursor position is noted
// first; -1 stands for a widget that is not a line edit.
bool TfrmColaboradoresProcessoSelecaoFinal::salvaAoEntrar(QWidget* campo) {
    auto* texto = qobject_cast<QLineEdit*>(campo);
    const int cursor = texto ? texto->cursorPosition() : -1;
    bool salvo = false;
    {
        // Limited to the save: later calls to FiltraCandidatos must be free to return to the list.
        QScopedValueRollback<bool> g(ficaNoDetalhe_, true);
        salvo = Salvar();
    }
    if (!salvo) return false; // refused: the refusal put the focus where it is needed
    {
        QScopedValueRollback<bool> g(trocando_, true);
        pgcPadrao->setCurrentWidget(tabDetalhe);
        pgcDetalhe->setCurrentWidget(tabDadosBasicos);
    }
    // With the mouse reason a QLineEdit does not select its whole text, as it would when entered
    // by Tab, so the next key does not overwrite it.
    campo->setFocus(Qt::MouseFocusReason);
    if (texto && cursor >= 0) texto->setCursorPosition(cursor);
    return true;
}

// The message comes first and the focus after it, so that the field is ready for typing once the
// message is closed.
void TfrmColaboradoresProcessoSelecaoFinal::recusa(const QString& texto, QWidget* foco) {
    atencao(texto);
    if (foco) foco->setFocus();
}

// Common frame of the commands that act on the current person. The order inside the condition
// counts: pending data is stored first and pessoa() is read only afterwards, because saving may
// give a new person its key. The work runs only with a key above 0. A null action skips the
// enabled test, as the two CV commands do.
bool TfrmColaboradoresProcessoSelecaoFinal::naPessoa(QAction* acao, ui::Ampulheta ampulheta,
                                                    const std::function<bool(int)>& trabalho) {
    if (acao && !acao->isEnabled()) return false;
    return ui::executa([&] { return gravaPendentes() && pessoa() > 0 && trabalho(pessoa()); }, ampulheta);
}

// Stores whatever is unsaved and stops at the first refusal, returning false so that the caller
// gives up its command. Both isEditing and changeCount are tested because a posted row has left
// edit mode yet is still only in memory. With nothing pending it returns true without touching the
// database.
bool TfrmColaboradoresProcessoSelecaoFinal::gravaPendentes() {
    if (cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0) && !SalvarDocumentos()) return false;
    if (cdsLista->isEditing() && !Salvar()) return false;
    // An interview posted and not stored yet (another one begun, another row chosen) is stored too.
    if (cdsEntrevista->active() && (cdsEntrevista->isEditing() || cdsEntrevista->changeCount() > 0) && !SalvarEntrevista())
        return false;
    return true;
}

bool TfrmColaboradoresProcessoSelecaoFinal::Novo() {
    if (!actNovo->isEnabled()) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        // Closed so that the previous person's documents are neither shown nor changed under the
        // new one; Salvar opens them again for the new key.
        cdsCD->close();
        // A filter in memory could hide the blank row about to be added.
        cdsLista->setFiltered(false);
        {
            QScopedValueRollback<bool> g(trocando_, true);
            pgcPadrao->setCurrentWidget(tabDetalhe);
            pgcDetalhe->setCurrentWidget(tabDadosBasicos);
        }
        cdsLista->append();
        imgFoto->clear();
        edtNome->setFocus();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::documentosPendentes() const {
    return cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0);
}

// Validates and posts the person, stores it together with pending documents, then reads the list
// again. Returns false if nothing was being edited, so a caller cannot take "nothing to do" for a
// save.
bool TfrmColaboradoresProcessoSelecaoFinal::Salvar() {
    // Only documents typed (the person was stored when they were begun): they are stored.
    if (!cdsLista->isEditing()) return documentosPendentes() && SalvarDocumentos();
    // A person the database refused stays on screen in edit with what was
    // typed: "Salvar" tries again, "Cancelar" drops it.
    const auto voltaAEditar = qScopeGuard([this] {
        if (!cdsLista->isEditing() && cdsLista->changeCount() > 0) ui::executa([this] { cdsLista->edit(); });
    });
    return ui::executa([this] {
        // Leaving the focused control lets it hand its typed value to the dataset before the name
        // is checked and the row posted.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        // Checked before the post, so a nameless person never leaves edit mode. The tab holding
        // the name is brought forward first, since a field on a hidden page could not take the
        // focus visibly.
        if (cdsLista->fieldByName(s("Nome")).asString().trimmed().isEmpty()) {
            {
                QScopedValueRollback<bool> g(trocando_, true);
                pgcPadrao->setCurrentWidget(tabDetalhe);
                pgcDetalhe->setCurrentWidget(tabDadosBasicos);
            }
            recusa(s("Informe um nome para o Candidato."), edtNome);
            return false;
        }
        cdsLista->post();
        // Documents typed with the person are stored with it, before their
        // list is read again, under the person's key (a new person's taken
        // from its insert). A failure of either stores neither, ends the
        // command and leaves what was typed pending.
        const bool comDocumentos = documentosPendentes();
        if (comDocumentos && cdsCD->isEditing()) cdsCD->post();
        int id = 0;
        // Person first, documents second: the insert gives the key the documents need. If it is
        // 812, a document row with ColaboradorID 0 becomes 812, while one that already has an
        // owner is left as it is.
        gravaJuntos(central(sessao_), {cdsLista, comDocumentos ? cdsCD : nullptr}, [&] {
            cdsLista->applyUpdatesOrAbort(0);
            // Found again by its key, whatever its name.
            id = pessoa();
            if (!comDocumentos) return;
            for (cdsCD->first(); !cdsCD->eof(); cdsCD->next())
                if (inteiro(cdsCD->fieldByName(s("ColaboradorID"))) <= 0) {
                    cdsCD->edit();
                    cdsCD->fieldByName(s("ColaboradorID")).setValue(id);
                    cdsCD->post();
                }
            cdsCD->applyUpdatesOrAbort(0);
        });
        // Done while the saved person is still the current row, because the check for a repeated
        // CPF asks for pessoa().
        if (comDocumentos) documentosGravados();
        // The new list may not contain the person under the current filter, so it is kept there by
        // the key noted during the save. The documents come last, because they open for whoever is
        // current by then.
        FiltraCandidatos();
        mantemPessoaNaLista(*cdsLista, id);
        abreDocumentos();
        return true;
    }, ui::Ampulheta::Sim);
}

// Drops the row in edit and also the changes already posted but not stored, for person and
// documents alike. Interviews are not touched, as they have their own cancel command.
bool TfrmColaboradoresProcessoSelecaoFinal::Cancelar() {
    const bool ok = ui::executa([this] {
        if (cdsLista->isEditing()) cdsLista->cancel();
        if (cdsLista->changeCount() > 0) cdsLista->cancelUpdates(); // a person a failed save left pending
        if (cdsCD->active()) {
            if (cdsCD->isEditing()) cdsCD->cancel();
            cdsCD->cancelUpdates();
        }
    });
    // Code makes this switch, so the tab handler must not treat it as the user leaving the detail.
    // The list comes back even if cancelling failed.
    QScopedValueRollback<bool> g(trocando_, true);
    pgcPadrao->setCurrentWidget(tabLista);
    pgcDetalhe->setCurrentWidget(tabDadosBasicos);
    return ok;
}

bool TfrmColaboradoresProcessoSelecaoFinal::Excluir() {
    if (!dsExcluir->isEnabled()) return false;
    const int id = pessoa();
    if (id <= 0) return false;
    return ui::executa([this, id] {
        // A refusal shows its reason and throws Abort, which ends the deletion there. Pending
        // documents are dropped just before the person is deleted; otherwise FiltraCandidatos
        // below would find them and try to store them for someone who no longer exists.
        const bool excluido = ui::excluiRegistro(*cdsLista, {
            .verifica = [&] {
                const QString r = recusaExcluirPessoa(sessao_, id);
                if (!r.isEmpty()) {
                    atencao(r);
                    throw Abort();
                }
            },
            .pergunta = ui::pergunta(s("Confirma exclusão?")),
            .exclui = [&] {
                // What was typed for the person goes with it.
                if (cdsCD->active()) cdsCD->cancelUpdates();
                excluiPessoaDaGestao(sessao_, id);
            },
        });
        if (!excluido) return false;
        FiltraCandidatos();
        return true;
    }, ui::Ampulheta::Sim);
}

// Asks the database whether hiring is possible instead of trusting calcContratado, which is only
// as recent as the last read of the facts.
bool TfrmColaboradoresProcessoSelecaoFinal::Contratar() {
    return naPessoa(actContratar, ui::Ampulheta::Nao, [this](int id) {
        const QString r = recusaContratar(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        auto w = std::make_unique<TfrmAdmissaoRescisao>(sessao_, this, id, 0);
        ui::execModal(w.get());
        // The dialog's result is not examined: the list is read again in either case, and true
        // means only that the dialog was shown.
        FiltraCandidatos();
        cdsLista->locate(s("ColaboradorID"), id);
        return true;
    });
}

// Works like Contratar but does not look for the person afterwards, since a rejection can take
// them out of the current list.
bool TfrmColaboradoresProcessoSelecaoFinal::Rejeitar() {
    return naPessoa(actRejeitarColaborador, ui::Ampulheta::Nao, [this](int id) {
        const QString r = recusaRejeitar(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        ui::execModal(std::make_unique<TfrmRejeitarColaborador>(sessao_, this, id).get());
        FiltraCandidatos();
        return true;
    });
}

// Does not go through naPessoa, which ends silently without a person; here the user is told to
// select a candidate.
bool TfrmColaboradoresProcessoSelecaoFinal::AplicarCriterio() {
    if (!actAplicarCriterio->isEnabled()) return false;
    if (!ui::podeAbrirComando(s("actAplicarCriterio"), sessao_)) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        const int id = pessoa();
        if (id <= 0) {
            atencao(s("Selecione um candidato."));
            return false;
        }
        auto w = std::make_unique<TfrmSelectCandidato>(sessao_, this, id);
        ui::execModal(w.get());
        FiltraCandidatos();
        cdsLista->locate(s("ColaboradorID"), id);
        // The cards are rebuilt after the list, because they are made for the person current at
        // that moment.
        montaFrames();
        return true;
    });
}

// Accepts one CV per person: a filled Curriculo is refused before the repository is used.
bool TfrmColaboradoresProcessoSelecaoFinal::AnexarCurriculo() {
    return naPessoa(nullptr, ui::Ampulheta::Sim, [this](int id) {
        if (!cdsLista->fieldByName(s("Curriculo")).asString().isEmpty()) {
            atencao(s("Já possui CV Anexo."));
            return false;
        }
        Repositorio rep(sessao_, ConfigRepositorio::lida());
        const bool ok = rep.anexarCurriculo(id);
        // Read again whether or not the attachment worked, so that the CV column reflects what is
        // stored; the result kept in ok is returned afterwards.
        FiltraCandidatos();
        cdsLista->locate(s("ColaboradorID"), id);
        return ok;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::VisualizarCurriculo() {
    return naPessoa(nullptr, ui::Ampulheta::Nao, [this](int) {
        const QString cv = cdsLista->fieldByName(s("Curriculo")).asString();
        if (cv.isEmpty()) {
            atencao(s("Não possui CV Anexo."));
            return false;
        }
        abreCurriculo(sessao_, this, cv);
        return true;
    });
}

// Stores the documents alone, for a person who already has a key. Posting only moves the typed row
// into the pending changes; applying them writes to the database. With nothing changed it still
// refreshes and checks the CPF.
bool TfrmColaboradoresProcessoSelecaoFinal::SalvarDocumentos() {
    if (!cdsCD->active()) return false;
    return ui::executa([this] {
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        if (cdsCD->isEditing()) cdsCD->post();
        cdsCD->applyUpdatesOrAbort(0);
        documentosGravados();
        return true;
    });
}

// Runs after documents are stored and rereads them, so the CPF compared is the stored one. A
// repeated CPF only brings a warning: with no other person found nothing is shown, with one or
// more the message appears, and the data stays saved either way.
void TfrmColaboradoresProcessoSelecaoFinal::documentosGravados() {
    cdsCD->refresh();
    const QString cpf = cdsCD->isEmpty() ? QString() : cdsCD->fieldByName(s("CPF")).asString().trimmed();
    if (cpf.isEmpty() || outrosComCpf(sessao_, pessoa(), cpf) == 0) return;
    ui::messages().show(s("Aviso de Duplicidade"),
                        s("Foi encontrado outro cadastro na sua base de dados com o cpf \"") + cpf + s("\"."),
                        ui::Icon::Warning);
}

// Rebuilds the criteria cards of the current person. Without one it returns and leaves the tab as
// it was.
void TfrmColaboradoresProcessoSelecaoFinal::montaFrames() {
    const int id = pessoa();
    if (id <= 0) return;
    lblCarregando->show();
    // The work below blocks the event loop, so the loading label has to be painted now. The short
    // sleep keeps it visible even when the cards are built at once.
    QApplication::processEvents();
    QThread::msleep(200);
    ui::executa([this, id] {
        const QList<int> criterios = criteriosAplicadosNaPessoa(sessao_, id);
        const bool nenhum = criterios.isEmpty();
        const auto aposAtualizar = [this] {
            // A card calls this from its own code, and setWidget deletes the previous cards.
            // Waiting for the event loop lets that call finish before the card is destroyed; with
            // the window as context, the rebuild is dropped if the window is gone.
            QTimer::singleShot(0, this, [this] {
                montaFrames();
                atualizaListas();
            });
        };
        sbCriterios->setWidget(cartoesCriterios(sessao_, id, criterios, aposAtualizar, [this] { atualizaListas(); }));
        // The card area and the "none applied" label take turns: exactly one of them is switched
        // on.
        sbCriterios->setVisible(!nenhum);
        lblSemCriterio->setVisible(nenhum);
    });
    lblCarregando->hide();
}

// Starts an interview for the current person; without one it goes back to the basic data tab.
bool TfrmColaboradoresProcessoSelecaoFinal::NovaEntrevista() {
    if (pessoa() <= 0) {
        pgcDetalhe->setCurrentWidget(tabDadosBasicos);
        return false;
    }
    return ui::executa([this] {
        if (!cdsEntrevista->active()) abreEntrevistas();
        // The interview being typed is stored first, as "Salvar" stores it.
        if ((cdsEntrevista->isEditing() || cdsEntrevista->changeCount() > 0) && !SalvarEntrevista()) return false;
        // Appended only after the save above, which refreshes the dataset. The new-record handler
        // fills in the person, today's date and the user.
        cdsEntrevista->append();
        if (auto* w = findChild<QWidget*>(s("edtParticipantes"))) w->setFocus();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::SalvarEntrevista() {
    if (!cdsEntrevista->active()) return false;
    return ui::executa([this] {
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        if (cdsEntrevista->isEditing()) cdsEntrevista->post();
        // Reached only if the post was accepted: a missing description or participant list ends
        // the command first, with the row still in edit.
        cdsEntrevista->applyUpdatesOrAbort(0);
        cdsEntrevista->refresh();
        // The date of the latest interview is one of the cached facts, so it is read again here
        // and after a deletion.
        atualizaListas();
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::ExcluirEntrevista() {
    if (!cdsEntrevista->active() || cdsEntrevista->isEmpty()) return false;
    return ui::executa([this] {
        if (!ui::confirm(s("Confirme exclusão da entrevista?"))) return false;
        // Removing affects only the rows in memory; the next line is what deletes the interview
        // from the database.
        cdsEntrevista->remove();
        cdsEntrevista->applyUpdatesOrAbort(0);
        cdsEntrevista->refresh();
        atualizaListas();
        return true;
    });
}

// Closing offers to store through the same gravaPendentes the commands use, so documents, person
// and interview are all covered.
bool TfrmColaboradoresProcessoSelecaoFinal::preparaFechamento() {
    return ui::fechaGravando(this, [this] { return gravaPendentes(); });
}

} // namespace talvane
