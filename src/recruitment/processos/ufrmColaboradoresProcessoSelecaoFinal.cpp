#include "ufrmColaboradoresProcessoSelecaoFinal.h"
#include "recruitment/dadosSessao.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/controlessuspensos.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/updateerrordialog.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/paginaPessoa.h"
#include "recruitment/processos/processos.h"
#include "recruitment/repositorio.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "recruitment/processos/ufrmRejeitarColaborador.h"
#include "recruitment/criterios/ufrmSelectCandidato.h"
#include "recruitment/pecas.h"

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
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {

using recruitment::atencao;
using recruitment::inteiro;

} // namespace

TfrmColaboradoresProcessoSelecaoFinal::TfrmColaboradoresProcessoSelecaoFinal(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QString::fromUtf8("frmColaboradoresProcessoSelecaoFinal"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Gestão de Processo de Seleção"));
    resize(1180, 720);

    cdsLista = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsLista"), QString());
    cdsLista->setUpdateTable(QString::fromUtf8("Colaborador"));
    cdsLista->setKeyFields(QString::fromUtf8("ColaboradorID"));
    cdsLista->addCalculatedField(QString::fromUtf8("calcPerfilMap"), FieldType::Boolean);
    cdsLista->addCalculatedField(QString::fromUtf8("calcCVAnexo"), FieldType::Boolean);
    cdsLista->addCalculatedField(QString::fromUtf8("calcContratado"), FieldType::Boolean);
    cdsLista->addCalculatedField(QString::fromUtf8("calcRank"), FieldType::Float);
    cdsLista->addCalculatedField(QString::fromUtf8("calcRankExibe"), FieldType::String, 20);
    cdsLista->addCalculatedField(QString::fromUtf8("calcUltimaEntrevista"), FieldType::Date);
    cdsLista->addCalculatedField(QString::fromUtf8("calcCriterioAvaliacao"), FieldType::Boolean);
    cdsLista->addCalculatedField(QString::fromUtf8("calcCriterio"), FieldType::String, 500);
    cdsLista->onCalcFields = [this](ClientDataSet& ds) {
        if (cancelaCalcFields) return;
        const int id = inteiro(ds.fieldByName(QString::fromUtf8("ColaboradorID")));
        ds.fieldByName(QString::fromUtf8("calcPerfilMap")).setValue(fatos_.perfis.contains(id));
        ds.fieldByName(QString::fromUtf8("calcCVAnexo")).setValue(!ds.fieldByName(QString::fromUtf8("Curriculo")).asString().isEmpty());
        ds.fieldByName(QString::fromUtf8("calcContratado")).setValue(fatos_.admitidos.contains(id));
        const double r = fatos_.rank.value(id, 0.0);
        ds.fieldByName(QString::fromUtf8("calcRank")).setValue(r);
        // The general number format: "0 %", "45,5 %", "66,67 %".
        ds.fieldByName(QString::fromUtf8("calcRankExibe")).setValue(fmt::decimal(double(paraCentesimos(r)) / 100.0) + QString::fromUtf8(" %"));
        const QDate e = fatos_.entrevistas.value(id);
        ds.fieldByName(QString::fromUtf8("calcUltimaEntrevista")).setValue(e.isValid() ? QVariant(e) : QVariant());
        const auto c = fatos_.criterios.constFind(id);
        ds.fieldByName(QString::fromUtf8("calcCriterioAvaliacao")).setValue(c != fatos_.criterios.constEnd());
        ds.fieldByName(QString::fromUtf8("calcCriterio")).setValue(c != fatos_.criterios.constEnd() ? c->join(QString::fromUtf8(", ")) : QString());
    };
    cdsLista->onNewRecord = [this](ClientDataSet& ds) {
        const QDateTime agora = QDateTime::currentDateTime();
        ds.fieldByName(QString::fromUtf8("CriadoEm")).setValue(agora);
        ds.fieldByName(QString::fromUtf8("AtualizadoEm")).setValue(agora);
        ds.fieldByName(QString::fromUtf8("EmpresaID")).setValue(sessao_.EmpresaID);
    };
    cdsLista->onReconcileError = [this](ClientDataSet& d, const UpdateError& e) { return ui::UpdateErrorDialog::reconcile(d, e, this); };
    dtsLista = new DataSource(cdsLista, this);

    cdsCD = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsCD"), consultas::documentosDaPessoa());
    cdsCD->setUpdateTable(QString::fromUtf8("ColaboradorDocumento"));
    cdsCD->setKeyFields(QString::fromUtf8("ColaboradorDocumentoID"));
    cdsCD->onNewRecord = [this](ClientDataSet& ds) { ds.fieldByName(QString::fromUtf8("ColaboradorID")).setValue(pessoa()); };
    cdsCD->onReconcileError = cdsLista->onReconcileError;
    dtsCD = new DataSource(cdsCD, this);
    cdsEntrevista = recruitment::conjuntoCentral(sessao, this, QString::fromUtf8("cdsEntrevista"), consultas::entrevistasDaPessoa());
    cdsEntrevista->setUpdateTable(QString::fromUtf8("ColaboradorEntrevista"));
    cdsEntrevista->setKeyFields(QString::fromUtf8("ColaboradorEntrevistaID"));
    cdsEntrevista->onNewRecord = [this](ClientDataSet& ds) {
        ds.fieldByName(QString::fromUtf8("ColaboradorID")).setValue(pessoa());
        ds.fieldByName(QString::fromUtf8("Data")).setValue(QDate::currentDate());
        ds.fieldByName(QString::fromUtf8("UsuarioID")).setValue(sessao_.UsuarioID);
    };
    cdsEntrevista->beforePost = [this](ClientDataSet& ds) {
        auto campo = [this](const char* nome) {
            return findChild<QWidget*>(QString::fromLatin1(nome));
        };
        if (ds.fieldByName(QString::fromUtf8("Discritivo")).asString().trimmed().isEmpty()) {
            recusa(QString::fromUtf8("Informe uma descrição para a Entrevista."), campo("edtDiscritivo"));
            throw Abort();
        }
        if (ds.fieldByName(QString::fromUtf8("Participantes")).asString().trimmed().isEmpty()) {
            recusa(QString::fromUtf8("Informe ao menos um Participante."), campo("edtParticipantes"));
            throw Abort();
        }
    };
    cdsEntrevista->onReconcileError = cdsLista->onReconcileError;
    dtsEntrevista = new DataSource(cdsEntrevista, this);

    auto lista = [this](const char* nome, const QString& sql) {
        auto* ds = recruitment::conjuntoCentral(sessao_, this, QString::fromLatin1(nome), sql);
        return ds;
    };
    cdsPC = lista("cdsPC", consultas::titulosProcessos());
    cdsEntrevista->addLookupField(QString::fromUtf8("lkProcessoSelecao"), FieldType::String, QString::fromUtf8("ProcessoSelecaoID"), cdsPC,
                                  QString::fromUtf8("ProcessoSelecaoID"), QString::fromUtf8("Titulo"), 200);
    cdsPCLK = lista("cdsPCLK", consultas::processosComTodos());
    cdsCACicalc = lista("cdsCACicalc", consultas::criteriosDaEmpresa());

    auto acao = [this](const char* nome, const char* texto, const char* dica, int tag) {
        return ui::makeAction(this, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(dica), tag);
    };
    actNovo = acao("actNovo", "&Novo", "Inserir Novo Candidato", 0);
    dsSalvar = acao("dsSalvar", "&Salvar", "Salvar Candidato Selecionado", 0);
    dsCancelar = acao("dsCancelar", "&Cancelar", "Cancelar Edição do Candidato Selecionado", 0);
    dsExcluir = acao("dsExcluir", "&Excluir", "Excluir Candidato Selecionado", 0);
    actProcessoSelecao = acao("actProcessoSelecao", "Processos Seleção", "Processos Seleção", 0);
    actAnexarCurriculo = acao("actAnexarCurriculo", "&Anexar CV", "Anexar Currículum Vitae do Candidato Selecionado", 0);
    actVisualizarCurriculo = acao("actVisualizarCurriculo", "&Visualizar CV", "Visualizar CV", 0);
    actAplicarCriterio = acao("actAplicarCriterio", "&Aplicar Critério de Avaliação",
                              "Aplicar Critério de Avaliação | Aplicar um critério de avaliação no candidato selecionado.", 0);
    actGerenciarCA = acao("actGerenciarCA", "Gerenciar Critérios", "Gerenciar Critérios", 0);
    actContratar = acao("actContratar", "&Contratar Candidato", "Contratar Candidato Selecionado", 0);
    actRejeitarColaborador = acao("actRejeitarColaborador", "&Rejeitar Candidato", "Rejeitar Candidato Selecionado", 0);
    actFechar = acao("actFechar", "&Fechar", "Fechar Formulário", 0);
    actNovaEntrevista = acao("actNovaEntrevista", "&Nova", "Nova Entrevista", 0);
    actSalvarEntrevista = acao("actSalvarEntrevista", "&Salvar", "Salvar Entrevista", 0);
    actCancelarEntrevista = acao("actCancelarEntrevista", "&Cancelar", "Cancelar Edição da Entrevista", 0);
    actExcluirEntrevista = acao("actExcluirEntrevista", "&Excluir", "Excluir Entrevista", 0);

    auto* barra = new QWidget(this);
    barra->setObjectName(QString::fromUtf8("ToolBar1"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    for (QAction* a : {actNovo, dsSalvar, dsCancelar, dsExcluir, actProcessoSelecao, actAnexarCurriculo,
                       actVisualizarCurriculo, actAplicarCriterio, actGerenciarCA, actContratar, actRejeitarColaborador,
                       actFechar}) {
        QToolButton* b = ui::actionButton(a, QString::fromUtf8("spd") + a->objectName().mid(3), barra);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        lb->addWidget(b);
    }
    lb->addStretch(1);

    tmrFiltro = new QTimer(this);
    tmrFiltro->setObjectName(QString::fromUtf8("tmrFiltro"));
    tmrFiltro->setSingleShot(true);
    tmrFiltro->setInterval(1000);
    tmrFoto = new QTimer(this);
    tmrFoto->setObjectName(QString::fromUtf8("tmrFoto"));
    tmrFoto->setSingleShot(true);
    tmrFoto->setInterval(1000);

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QString::fromUtf8("pgcPadrao"));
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
    ui::aoAcionar(actProcessoSelecao, [this] {
        if (!ui::podeAbrirComando(QString::fromUtf8("actProcessoSelecao"), sessao_)) return;
        ui::executa([this] {
            ui::execModal(new TfrmProcessoSelecao(sessao_, this));
            for (ClientDataSet* ds : {cdsPC, cdsPCLK}) ds->refresh();
        });
    });
    ui::aoAcionar(actGerenciarCA, [this] {
        if (!ui::podeAbrirComando(QString::fromUtf8("actCriterioAvaliacao"), sessao_)) return;
        ui::executa([this] {
            ui::execModal(new TfrmCriterioAvaliacao(sessao_, this));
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
    connect(tmrFiltro, &QTimer::timeout, this, [this] {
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
    connect(pgcDetalhe, &QTabWidget::currentChanged, this, [this](int) {
        if (trocando_) return;
        QScopedValueRollback<bool> g(trocando_, true);
        QWidget* aba = pgcDetalhe->currentWidget();
        if (aba == tabCriterios) {
            montaFrames();
        } else if (aba == tabEntrevistas) {
            if (!gravaPendentes() || pessoa() <= 0) {
                pgcDetalhe->setCurrentWidget(tabDadosBasicos);
                return;
            }
            abreEntrevistas();
        }
    });
}

TfrmColaboradoresProcessoSelecaoFinal::~TfrmColaboradoresProcessoSelecaoFinal() {
    for (ClientDataSet* ds : {cdsLista, cdsCD, cdsEntrevista}) ds->clearEventHandlers();
}

void TfrmColaboradoresProcessoSelecaoFinal::criaLista() {
    tabLista = new QWidget;
    tabLista->setObjectName(QString::fromUtf8("tabLista"));
    pgcPadrao->addTab(tabLista, QString::fromUtf8("Listagem de Candidatos"));
    auto* l = new QVBoxLayout(tabLista);
    auto* filtros = new QHBoxLayout;
    auto* gbTipo = ui::grupo(tabLista, QString::fromUtf8("Tipo:"), QString::fromUtf8("rdgTipo"));
    auto* lt = new QVBoxLayout(gbTipo);
    rdgTipo = new QButtonGroup(this);
    ui::opcao(rdgTipo, lt, QString::fromUtf8("Candidato"), QString::fromUtf8("rbCandidato"), 0)->setChecked(true);
    ui::opcao(rdgTipo, lt, QString::fromUtf8("Colaborador"), QString::fromUtf8("rbColaborador"), 1);
    ui::opcao(rdgTipo, lt, QString::fromUtf8("Ambos"), QString::fromUtf8("rbAmbos"), 2);
    ui::opcao(rdgTipo, lt, QString::fromUtf8("Rejeitados"), QString::fromUtf8("rbRejeitados"), 3);
    auto* gbOpcao = ui::grupo(tabLista, QString::fromUtf8("Opções de Filtro:"), QString::fromUtf8("rdgOpcao"));
    auto* lo = new QVBoxLayout(gbOpcao);
    rdgOpcao = new QButtonGroup(this);
    ui::opcao(rdgOpcao, lo, QString::fromUtf8("Exibir todos"), QString::fromUtf8("rbTodos"), 0)->setChecked(true);
    ui::opcao(rdgOpcao, lo, QString::fromUtf8("Exibir sem Critério de Avaliação"), QString::fromUtf8("rbSemCriterio"), 1);
    ui::opcao(rdgOpcao, lo, QString::fromUtf8("Exibir com Critério de Avaliação"), QString::fromUtf8("rbComCriterio"), 2);
    ui::opcao(rdgOpcao, lo, QString::fromUtf8("Exibir de um Critério Especifico"), QString::fromUtf8("rbCriterioEspecifico"), 3);
    auto* caixas = new QVBoxLayout;
    caixas->addWidget(ui::rotulo(tabLista, QString::fromUtf8("Selecione um Processo de Seleção para Filtrar")));
    cbxProcesso = new QComboBox(tabLista);
    cbxProcesso->setObjectName(QString::fromUtf8("cbxProcesso"));
    caixas->addWidget(cbxProcesso);
    caixas->addWidget(ui::rotulo(tabLista, QString::fromUtf8("Selecione um Critério de Avaliação para Filtrar")));
    cbxCriterio = new QComboBox(tabLista);
    cbxCriterio->setObjectName(QString::fromUtf8("cbxCriterio"));
    caixas->addWidget(cbxCriterio);
    auto* gbCand = ui::grupo(tabLista, QString::fromUtf8("Candidato:"), QString::fromUtf8("gbCandidato"));
    auto* lc = new QVBoxLayout(gbCand);
    auto* lr = new QHBoxLayout;
    rdgBusca = new QButtonGroup(this);
    lr->addWidget(ui::rotulo(gbCand, QString::fromUtf8("Buscar por")));
    ui::opcao(rdgBusca, lr, QString::fromUtf8("Nome"), QString::fromUtf8("rbNome"), 0)->setChecked(true);
    ui::opcao(rdgBusca, lr, QString::fromUtf8("CPF"), QString::fromUtf8("rbCPF"), 1);
    lc->addLayout(lr);
    ui::OpcoesBusca ob;
    ui::LinhaBusca busca = ui::linhaBusca(gbCand, ob);
    busca.rotulo->hide();
    edtBuscar = busca.busca;
    lc->addLayout(busca.linha);
    ui::aoClicar(static_cast<QPushButton*>(busca.limpar), 0, [this] { aoDigitar(); });
    filtros->addWidget(gbTipo);
    filtros->addWidget(gbOpcao);
    filtros->addLayout(caixas, 1);
    filtros->addWidget(gbCand, 1);
    l->addLayout(filtros);

    dbgLista = new ui::DBGrid(tabLista);
    dbgLista->setObjectName(QString::fromUtf8("dbgLista"));
    dbgLista->setDataSource(dtsLista);
    dbgLista->setReadOnly(true);
    dbgLista->setDeleteKeyEnabled(false);
    l->addWidget(dbgLista, 1);
    ui::aoDuploCliqueRegistro(dbgLista, 0, [this] {
        if (cdsLista->active() && !cdsLista->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
    });

    auto filtra = [this] { ui::executa([this] { FiltraCandidatos(); }); };
    ui::aoEscolher(rdgTipo, 0, [filtra](int) { filtra(); });
    ui::aoEscolher(rdgOpcao, 0, [filtra](int) { filtra(); });
    ui::aoEscolher(rdgBusca, 0, [filtra](int) { filtra(); });
    connect(cbxProcesso, &QComboBox::activated, this, filtra);
    connect(cbxCriterio, &QComboBox::activated, this, filtra);
    connect(edtBuscar, &QLineEdit::textEdited, this, [this] { aoDigitar(); });
}

void TfrmColaboradoresProcessoSelecaoFinal::colunasVisiveis() {
    const bool rejeitados = rdgTipo->checkedId() == 3;
    QList<ui::GridColumn> c{{QString::fromUtf8("calcCriterioAvaliacao"), QString::fromUtf8("Critério Av."), 80},
                            {QString::fromUtf8("calcCVAnexo"), QString::fromUtf8("CV Anexo"), 70},
                            {QString::fromUtf8("calcPerfilMap"), QString::fromUtf8("Perfil Mapeado"), 100},
                            {QString::fromUtf8("calcContratado"), QString::fromUtf8("Admitido"), 70, !rejeitados},
                            {QString::fromUtf8("calcUltimaEntrevista"), QString::fromUtf8("Últ. Entrevista"), 100},
                            {QString::fromUtf8("calcRank"), QString::fromUtf8("Rank"), 90},
                            {QString::fromUtf8("calcRankExibe"), QString::fromUtf8("Média Avaliação"), 100},
                            {QString::fromUtf8("Nome"), QString::fromUtf8("Nome"), 240},
                            {QString::fromUtf8("calcCriterio"), QString::fromUtf8("Critérios"), 180, !rejeitados},
                            {QString::fromUtf8("Apelido"), QString::fromUtf8("Apelido"), 120, !rejeitados},
                            {QString::fromUtf8("Email"), QString::fromUtf8("Email"), 160, !rejeitados},
                            {QString::fromUtf8("Telefone"), QString::fromUtf8("Telefone"), 110, !rejeitados},
                            {QString::fromUtf8("Celular"), QString::fromUtf8("Celular"), 110, !rejeitados},
                            {QString::fromUtf8("CriadoEm"), QString::fromUtf8("Dt. Cadastro"), 110, !rejeitados},
                            {QString::fromUtf8("ObsRejeitado"), QString::fromUtf8("Motivo Rejeição"), 200}};
    dbgLista->setColumns(c);
    const int col = dbgLista->columnOfField(QString::fromUtf8("calcRank"));
    if (col >= 0) dbgLista->setItemDelegateForColumn(col, new DelegateEstrelas(dbgLista));
}

void TfrmColaboradoresProcessoSelecaoFinal::criaDetalhe() {
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(QString::fromUtf8("tabDetalhe"));
    pgcPadrao->addTab(tabDetalhe, QString::fromUtf8("Detalhes do Candidato"));
    OpcoesPaginaPessoa o;
    o.datasAposNome = true;
    o.botoesSalvar = true;
    o.tituloRG = QString::fromUtf8(" Identidade RG");
    o.nomeOrgao = QString::fromUtf8("edtOrgao");
    o.nomeEmissao = QString::fromUtf8("edtEmissao");
    const PaginaPessoa p = criaPaginaPessoa(tabDetalhe, sessao_, dtsLista, dtsCD, o, [this] {
        if (access::podeEscrever(this)) TrocaFoto(escolheFoto(QString::fromUtf8("Jpg Image File (*.jpg)")));
    });
    imgFoto = p.foto;
    edtNome = p.nome;
    pgcDetalhe = p.abas;
    tabDadosBasicos = p.dadosBasicos;
    btnSalvarContato = p.salvarContato;
    btnSalvarCPF = p.salvarCPF;
    btnSalvarRG = p.salvarRG;
    ui::aoClicar(btnSalvarContato, 0, [this] { Salvar(); });
    ui::aoClicar(btnSalvarCPF, 0, [this] { SalvarDocumentos(); });
    ui::aoClicar(btnSalvarRG, 0, [this] { SalvarDocumentos(); });
    // A new person gets its key before its documents.
    documentos_ = p.documentos;
    for (QWidget* w : documentos_) w->installEventFilter(this);
    tabCriterios = new QWidget;
    tabCriterios->setObjectName(QString::fromUtf8("tabCriterios"));
    {
        auto* lc = new QVBoxLayout(tabCriterios);
        lblCarregando = ui::rotulo(tabCriterios, QString::fromUtf8("CARREGANDO . . ."), QString::fromUtf8("lblCarregando"));
        lblCarregando->hide();
        lblSemCriterio = ui::rotulo(tabCriterios, QString::fromUtf8("Nenhum Critério de Avaliação aplicado."), QString::fromUtf8("lblSemCriterio"));
        lblSemCriterio->setAlignment(Qt::AlignCenter);
        lblSemCriterio->hide();
        sbCriterios = new QScrollArea(tabCriterios);
        sbCriterios->setObjectName(QString::fromUtf8("sbCriterios"));
        sbCriterios->setWidgetResizable(true);
        lc->addWidget(lblCarregando);
        lc->addWidget(lblSemCriterio);
        lc->addWidget(sbCriterios, 1);
    }
    tabEntrevistas = new QWidget;
    tabEntrevistas->setObjectName(QString::fromUtf8("tabEntrevistas"));
    {
        auto* le = new QVBoxLayout(tabEntrevistas);
        auto* barra = new QHBoxLayout;
        for (QAction* a : {actNovaEntrevista, actSalvarEntrevista, actCancelarEntrevista, actExcluirEntrevista}) {
            QToolButton* b = ui::actionButton(a, QString::fromUtf8("spd") + a->objectName().mid(3), tabEntrevistas);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            barra->addWidget(b);
        }
        barra->addStretch(1);
        le->addLayout(barra);
        le->addWidget(ui::rotulo(tabEntrevistas, QString::fromUtf8("  Listagem das últimas entrevistas:")));
        dbgEntrevistas = new ui::DBGrid(tabEntrevistas);
        dbgEntrevistas->setObjectName(QString::fromUtf8("dbgEntrevistas"));
        dbgEntrevistas->setDataSource(dtsEntrevista);
        dbgEntrevistas->setReadOnly(true);
        dbgEntrevistas->setDeleteKeyEnabled(false);
        dbgEntrevistas->setColumns({{QString::fromUtf8("Data"), QString::fromUtf8("Data"), 90},
                                    {QString::fromUtf8("Participantes"), QString::fromUtf8("Participantes"), 220},
                                    {QString::fromUtf8("Discritivo"), QString::fromUtf8("Discritivo"), 260},
                                    {QString::fromUtf8("lkProcessoSelecao"), QString::fromUtf8("Processo Seleção"), 200}});
        le->addWidget(dbgEntrevistas, 1);
        ui::Formulario fe(new QFormLayout, dtsEntrevista);
        fe.data(QString::fromUtf8("Data:"), QString::fromUtf8("edtData"), QString::fromUtf8("Data"));
        fe.texto(QString::fromUtf8("Participantes:"), QString::fromUtf8("edtParticipantes"), QString::fromUtf8("Participantes"));
        fe.texto(QString::fromUtf8("Discritivo:"), QString::fromUtf8("edtDiscritivo"), QString::fromUtf8("Discritivo"));
        fe.lookup(QString::fromUtf8("Processo Seleção:"), QString::fromUtf8("cbxProcessoEntrevista"), QString::fromUtf8("ProcessoSelecaoID"), cdsPC, QString::fromUtf8("ProcessoSelecaoID"),
                  QString::fromUtf8("Titulo"));
        fe.memo(QString::fromUtf8("  Detalhes da Entrevista selecionada"), QString::fromUtf8("mmoObservacoes"), QString::fromUtf8("Observacoes"), 90);
        le->addLayout(fe.layout());
    }
    pgcDetalhe->addTab(tabCriterios, QString::fromUtf8("Critérios de Avaliação"));
    pgcDetalhe->addTab(tabEntrevistas, QString::fromUtf8("Entrevistas"));
}

void TfrmColaboradoresProcessoSelecaoFinal::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (iniciado_) return;
    iniciado_ = true;
    ui::executa([this] {
        for (ClientDataSet* ds : {cdsPCLK, cdsPC, cdsCACicalc}) {
            ds->setParam(QString::fromUtf8("E"), sessao_.EmpresaID);
            ds->open();
        }
        QSignalBlocker b1(cbxProcesso), b2(cbxCriterio);
        for (cdsPCLK->first(); !cdsPCLK->eof(); cdsPCLK->next())
            cbxProcesso->addItem(cdsPCLK->fieldByName(QString::fromUtf8("Titulo")).asString(),
                                 cdsPCLK->fieldByName(QString::fromUtf8("ProcessoSelecaoID")).asInteger());
        cbxProcesso->setCurrentIndex(0);
        for (cdsCACicalc->first(); !cdsCACicalc->eof(); cdsCACicalc->next())
            cbxCriterio->addItem(cdsCACicalc->fieldByName(QString::fromUtf8("Titulo")).asString(),
                                 cdsCACicalc->fieldByName(QString::fromUtf8("CriterioAvaliacaoID")).asInteger());
        cbxCriterio->setCurrentIndex(cbxCriterio->count() > 0 ? 0 : -1);
        FiltraCandidatos();
    }, ui::Ampulheta::Sim);
}

int TfrmColaboradoresProcessoSelecaoFinal::pessoa() const {
    if (!cdsLista->active() || cdsLista->isEmpty()) return 0;
    return inteiro(cdsLista->fieldByName(QString::fromUtf8("ColaboradorID")));
}

void TfrmColaboradoresProcessoSelecaoFinal::atualizaListas() {
    fatos_ = FatosGestao();
    fatos_ = leFatosGestao(sessao_, sessao_.EmpresaID);
}

void TfrmColaboradoresProcessoSelecaoFinal::FiltraCandidatos() {
    // The list is read again: what was typed for the current person is stored first.
    if ((cdsLista->isEditing() || documentosPendentes()) && !gravaPendentes()) return;
    ui::WaitCursor espera;
    ++consultas_;
    const int atual = pessoa();
    atualizaListas();
    FiltroCandidatos f;
    f.EmpresaID = sessao_.EmpresaID;
    f.ProcessoSelecaoID = cbxProcesso->currentIndex() >= 0 ? cbxProcesso->currentData().toInt() : 0;
    f.tipo = TipoLista(std::max(0, rdgTipo->checkedId()));
    f.opcao = OpcaoCriterio(std::max(0, rdgOpcao->checkedId()));
    f.CriterioAvaliacaoID = cbxCriterio->currentIndex() >= 0 ? cbxCriterio->currentData().toInt() : 0;
    f.porCpf = rdgBusca->checkedId() == 1;
    f.busca = edtBuscar->text();
    const ConsultaFiltrada q = consultaCandidatos(f);
    ControlesSuspensos suspensos(*cdsLista);
    cdsLista->close();
    cdsLista->setCommandText(q.sql);
    for (auto it = q.params.begin(); it != q.params.end(); ++it) cdsLista->setParam(it.key(), it.value());
    cdsLista->open();
    if (atual > 0) cdsLista->locate(QString::fromUtf8("ColaboradorID"), atual);
    if (dbgLista->columns().size() < 2 || dbgLista->property("tipo").toInt() != rdgTipo->checkedId()) {
        colunasVisiveis();
        dbgLista->setProperty("tipo", rdgTipo->checkedId());
    }
    QScopedValueRollback<bool> g(trocando_, true);
    pgcPadrao->setCurrentWidget(tabLista);
    pgcDetalhe->setCurrentWidget(tabDadosBasicos);
}

void TfrmColaboradoresProcessoSelecaoFinal::aoDigitar() {
    cancelaCalcFields = true;
    QApplication::processEvents();
    tmrFiltro->start();
}

void TfrmColaboradoresProcessoSelecaoFinal::abreDetalhe() {
    pgcDetalhe->setCurrentWidget(tabDadosBasicos);
    abreDocumentos();
    imgFoto->clear();
    tmrFoto->start();
}

void TfrmColaboradoresProcessoSelecaoFinal::abreDocumentos() {
    ui::executa([this] {
        cdsCD->close();
        cdsCD->setParam(QString::fromUtf8("P"), pessoa());
        cdsCD->open();
    });
}

void TfrmColaboradoresProcessoSelecaoFinal::abreEntrevistas() {
    ui::executa([this] {
        cdsEntrevista->close();
        cdsEntrevista->setParam(QString::fromUtf8("P"), pessoa());
        cdsEntrevista->open();
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::CarregaFoto() {
    const int id = pessoa();
    if (id <= 0) {
        imgFoto->clear();
        return false;
    }
    return ui::executa([this, id] { mostraFoto(imgFoto, fotoPessoa(sessao_, id)); });
}

bool TfrmColaboradoresProcessoSelecaoFinal::TrocaFoto(const QString& arquivo) {
    const int id = pessoa();
    if (id <= 0 || arquivo.isEmpty() || !access::podeEscrever(this)) return false;
    return ui::executa([this, id, arquivo] {
        const auto foto = leFotoEscolhida(arquivo, QString::fromUtf8("Foto selecionada ultrapassou o limite do sistema.\rO Limite máximo é de "
                                                     "50KB por foto.\r\rReduza a imagem em um editor de fotos ou peça ajuda "
                                                     "ao suporte."));
        if (!foto) return false;
        gravaFoto(sessao_, id, foto->bytes);
        CarregaFoto();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && documentos_.contains(qobject_cast<QWidget*>(o))) {
        // A new person is saved first, so that its documents have its key.
        if (cdsLista->isEditing() && !Salvar()) return false;
        if (cdsCD->active() && cdsCD->isEmpty() && pessoa() > 0 && !cdsCD->isEditing()) cdsCD->append();
    }
    return ui::TfrmBase::eventFilter(o, e);
}

void TfrmColaboradoresProcessoSelecaoFinal::recusa(const QString& texto, QWidget* foco) {
    atencao(texto);
    if (foco) foco->setFocus();
}

bool TfrmColaboradoresProcessoSelecaoFinal::naPessoa(QAction* acao, ui::Ampulheta ampulheta,
                                                    const std::function<bool(int)>& trabalho) {
    if (acao && !acao->isEnabled()) return false;
    return ui::executa([&] { return gravaPendentes() && pessoa() > 0 && trabalho(pessoa()); }, ampulheta);
}

bool TfrmColaboradoresProcessoSelecaoFinal::gravaPendentes() {
    if (cdsCD->active() && (cdsCD->isEditing() || cdsCD->changeCount() > 0) && !SalvarDocumentos()) return false;
    if (cdsLista->isEditing() && !Salvar()) return false;
    if (cdsEntrevista->active() && cdsEntrevista->isEditing() && !SalvarEntrevista()) return false;
    return true;
}

bool TfrmColaboradoresProcessoSelecaoFinal::Novo() {
    if (!actNovo->isEnabled()) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        cdsCD->close();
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

bool TfrmColaboradoresProcessoSelecaoFinal::Salvar() {
    // Only documents typed (the person was stored when they were begun): they are stored.
    if (!cdsLista->isEditing()) return documentosPendentes() && SalvarDocumentos();
    return ui::executa([this] {
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        if (cdsLista->fieldByName(QString::fromUtf8("Nome")).asString().trimmed().isEmpty()) {
            {
                QScopedValueRollback<bool> g(trocando_, true);
                pgcPadrao->setCurrentWidget(tabDetalhe);
                pgcDetalhe->setCurrentWidget(tabDadosBasicos);
            }
            recusa(QString::fromUtf8("Informe um nome para o Candidato."), edtNome);
            return false;
        }
        cdsLista->post();
        cdsLista->applyUpdates(0);
        // Found again by its key, whatever its name.
        const int id = pessoa();
        // Documents typed with the person are stored before their list is read
        // again, under the person's key (a new person's taken from its insert).
        if (documentosPendentes()) {
            if (cdsCD->isEditing()) cdsCD->post();
            for (cdsCD->first(); !cdsCD->eof(); cdsCD->next())
                if (inteiro(cdsCD->fieldByName(QString::fromUtf8("ColaboradorID"))) <= 0) {
                    cdsCD->edit();
                    cdsCD->fieldByName(QString::fromUtf8("ColaboradorID")).setValue(id);
                    cdsCD->post();
                }
            if (!SalvarDocumentos()) return false;
        }
        FiltraCandidatos();
        if (id > 0 && !cdsLista->locate(QString::fromUtf8("ColaboradorID"), id)) {
            // The filter leaves it out: list it alone so that its details stay at hand.
            cdsLista->setFilterPredicate([id](ClientDataSet& d) { return d.fieldByName(QString::fromUtf8("ColaboradorID")).asInteger() == id; });
            cdsLista->setFiltered(true);
        }
        abreDocumentos();
        return true;
    }, ui::Ampulheta::Sim);
}

bool TfrmColaboradoresProcessoSelecaoFinal::Cancelar() {
    const bool ok = ui::executa([this] {
        if (cdsLista->isEditing()) cdsLista->cancel();
        if (cdsCD->active()) {
            if (cdsCD->isEditing()) cdsCD->cancel();
            cdsCD->cancelUpdates();
        }
    });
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
        const QString r = recusaExcluirPessoa(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        if (!ui::confirm(QString::fromUtf8("Confirma exclusão?"))) return false;
        // What was typed for the person goes with it.
        if (cdsLista->isEditing()) cdsLista->cancel();
        if (cdsCD->active()) {
            if (cdsCD->isEditing()) cdsCD->cancel();
            cdsCD->cancelUpdates();
        }
        excluiPessoaDaGestao(sessao_, id);
        FiltraCandidatos();
        return true;
    }, ui::Ampulheta::Sim);
}

bool TfrmColaboradoresProcessoSelecaoFinal::Contratar() {
    return naPessoa(actContratar, ui::Ampulheta::Nao, [this](int id) {
        const QString r = recusaContratar(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        auto* w = new TfrmAdmissaoRescisao(sessao_, this);
        w->AdmissaoRescisaoID = 0;
        w->ColaboradorID = id;
        ui::execModal(w);
        FiltraCandidatos();
        cdsLista->locate(QString::fromUtf8("ColaboradorID"), id);
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::Rejeitar() {
    return naPessoa(actRejeitarColaborador, ui::Ampulheta::Nao, [this](int id) {
        const QString r = recusaRejeitar(sessao_, id);
        if (!r.isEmpty()) {
            atencao(r);
            return false;
        }
        ui::execModal(new TfrmRejeitarColaborador(sessao_, this, id));
        FiltraCandidatos();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::AplicarCriterio() {
    if (!actAplicarCriterio->isEnabled()) return false;
    if (!ui::podeAbrirComando(QString::fromUtf8("actAplicarCriterio"), sessao_)) return false;
    return ui::executa([this] {
        if (!gravaPendentes()) return false;
        const int id = pessoa();
        if (id <= 0) {
            atencao(QString::fromUtf8("Selecione um candidato."));
            return false;
        }
        auto* w = new TfrmSelectCandidato(sessao_, this);
        w->ColaboradorID = id;
        ui::execModal(w);
        FiltraCandidatos();
        cdsLista->locate(QString::fromUtf8("ColaboradorID"), id);
        montaFrames();
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::AnexarCurriculo() {
    return naPessoa(nullptr, ui::Ampulheta::Sim, [this](int id) {
        if (!cdsLista->fieldByName(QString::fromUtf8("Curriculo")).asString().isEmpty()) {
            atencao(QString::fromUtf8("Já possui CV Anexo."));
            return false;
        }
        Repositorio rep(sessao_, ConfigRepositorio::lida());
        const bool ok = rep.anexarCurriculo(id);
        FiltraCandidatos();
        cdsLista->locate(QString::fromUtf8("ColaboradorID"), id);
        return ok;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::VisualizarCurriculo() {
    return naPessoa(nullptr, ui::Ampulheta::Nao, [this](int) {
        const QString cv = cdsLista->fieldByName(QString::fromUtf8("Curriculo")).asString();
        if (cv.isEmpty()) {
            atencao(QString::fromUtf8("Não possui CV Anexo."));
            return false;
        }
        abreCurriculo(sessao_, this, cv);
        return true;
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::SalvarDocumentos() {
    if (!cdsCD->active()) return false;
    return ui::executa([this] {
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        if (cdsCD->isEditing()) cdsCD->post();
        cdsCD->applyUpdates(0);
        cdsCD->refresh();
        const QString cpf = cdsCD->isEmpty() ? QString() : cdsCD->fieldByName(QString::fromUtf8("CPF")).asString().trimmed();
        if (!cpf.isEmpty()) {
            const int outros = outrosComCpf(sessao_, pessoa(), cpf);
            if (outros > 0)
                ui::messages().show(QString::fromUtf8("Aviso de Duplicidade"),
                                    QString::fromUtf8("Foi encontrado outro cadastro na sua base de dados com o cpf \"") + cpf + QString::fromUtf8("\"."),
                                    ui::Icon::Warning);
        }
        return true;
    });
}

void TfrmColaboradoresProcessoSelecaoFinal::montaFrames() {
    const int id = pessoa();
    if (id <= 0) return;
    lblCarregando->show();
    QApplication::processEvents();
    QThread::msleep(200);
    ui::executa([this, id] {
        const QList<int> criterios = criteriosAplicadosNaPessoa(sessao_, id);
        const bool nenhum = criterios.isEmpty();
        const auto aposAtualizar = [this] {
            QTimer::singleShot(0, this, [this] {
                montaFrames();
                atualizaListas();
            });
        };
        sbCriterios->setWidget(cartoesCriterios(sessao_, id, criterios, aposAtualizar, [this] { atualizaListas(); }));
        sbCriterios->setVisible(!nenhum);
        lblSemCriterio->setVisible(nenhum);
    });
    lblCarregando->hide();
}

bool TfrmColaboradoresProcessoSelecaoFinal::NovaEntrevista() {
    if (pessoa() <= 0) {
        pgcDetalhe->setCurrentWidget(tabDadosBasicos);
        return false;
    }
    return ui::executa([this] {
        if (!cdsEntrevista->active()) abreEntrevistas();
        cdsEntrevista->append();
        if (auto* w = findChild<QWidget*>(QString::fromUtf8("edtParticipantes"))) w->setFocus();
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::SalvarEntrevista() {
    if (!cdsEntrevista->active()) return false;
    return ui::executa([this] {
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        if (cdsEntrevista->isEditing()) cdsEntrevista->post();
        cdsEntrevista->applyUpdates(0);
        cdsEntrevista->refresh();
        atualizaListas();
    });
}

bool TfrmColaboradoresProcessoSelecaoFinal::ExcluirEntrevista() {
    if (!cdsEntrevista->active() || cdsEntrevista->isEmpty()) return false;
    return ui::executa([this] {
        if (!ui::confirm(QString::fromUtf8("Confirme exclusão da entrevista?"))) return false;
        cdsEntrevista->remove();
        cdsEntrevista->applyUpdates(0);
        cdsEntrevista->refresh();
        atualizaListas();
        return true;
    });
}

void TfrmColaboradoresProcessoSelecaoFinal::reject() {
    if (!gravaPendentes()) return;
    ui::TfrmBase::reject();
}

} // namespace talvane
