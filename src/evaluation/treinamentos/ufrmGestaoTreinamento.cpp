/*
 * Drives the training window: a list page and a details page whose tabs cover the training with
 * its class days, its participants, notifications and classes. The data lives in the datasets of
 * TdmGestaoTreinamento; widgets are bound to them through data sources, and dataset signals come
 * back to refresh labels and commands. Edits are posted into a dataset and then written with
 * aplica, so changing page, starting a training and closing go through gravaPendentes first.
 * paginaAnterior_, detalheAnterior_ and mudandoPagina_ track navigation, and
 * TotalAtualizacaoMembros tells whether enrolments changed since the details were opened.
 */
#include "evaluation/treinamentos/ufrmGestaoTreinamento.h"

#include "core/data/clientdataset.h"
#include "core/ui/confirmaedicao.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "core/utils/utils_text.h"
#include "evaluation/treinamentos/udmGestaoTreinamento.h"
#include "evaluation/treinamentos/ufrmConfigEnvioNotificacao.h"
#include "evaluation/treinamentos/ufrmConfigTreinamento.h"
#include "evaluation/treinamentos/ufrmDataFinalizacaoTurma.h"
#include "evaluation/treinamentos/ufrmGerenciadorArquivos.h"
#include "evaluation/treinamentos/ufrmValidadeTreinamento.h"
#include "evaluation/pecas.h"
#include "leave/gradeferias.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using evaluation::s;

using data::ClientDataSet;

namespace {

// Both the status cells of the class grid and the legend under it take their colour from here, so
// the two cannot drift apart.
QColor corTurma(bool concluida) { return utils::corParaQColor(HexParaCor(concluida ? QStringLiteral("FA7883") : QStringLiteral("6699FF"))); }

QLabel* legenda(QWidget* pai, const QString& texto, const QColor& cor) {
    auto* l = new QLabel(QStringLiteral("■ ") + texto, pai);
    // The colour's name() has the "#rrggbb" form that a style sheet accepts. It applies to the
    // whole label, the square and the text.
    l->setStyleSheet(QStringLiteral("color: %1").arg(cor.name()));
    return l;
}

// The id given to each button is one of the module's filter constants, so checkedId() can be
// passed to the module without any translation.
QRadioButton* radio(QButtonGroup* g, QBoxLayout* l, const QString& texto, const QString& nome, int id) {
    return ui::opcao(g, l, texto, nome, id);
}

} // namespace

// The build order matters: the module comes first because the pages bind to its datasets, then the
// actions because the pages put them on buttons, then the pages, then ligaAcoes, which connects
// what the others created. Data is opened last, when each handler has its widgets.
TfrmGestaoTreinamento::TfrmGestaoTreinamento(Sessao& sessao, QWidget* owner) : ui::TfrmFechamentoGuardado(sessao, owner) {
    setObjectName(QStringLiteral("frmGestaoTreinamento"));
    setWindowTitle(s("Gestão de Treinamentos"));
    resize(1100, 700);
    dmTreinamento = new TdmGestaoTreinamento(sessao_, this);
    // The module reports a refused value through this callback instead of touching widgets;
    // mostraRecusa shows the text and moves the focus to the field concerned.
    dmTreinamento->aoRecusar = [this](const data::Recusa& r) { mostraRecusa(r.texto, r.campo, r.titulo); };
    // These three data sources are members because gravaTreinamento, gravaTurma and configuraDias
    // hand them to GravaSeEditando as well as binding fields to them.
    dtsTreinamento = new data::DataSource(dmTreinamento->cdsTreinamento, this);
    dtsData = new data::DataSource(dmTreinamento->cdsData, this);
    dtsTurma = new data::DataSource(dmTreinamento->cdsTurma, this);

    actNovo = ui::acao(this, "actNovo", QStringLiteral("&Novo"), QStringLiteral("Novo Treinamento"), access::Tag::Inclui);
    dsSalvar = ui::acao(this, "dsSalvar", QStringLiteral("&Salvar"), QStringLiteral("Salvar Treinamento"),
                        access::Tag::Salva);
    actCancelar = ui::acao(this, "actCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"),
                           access::Tag::Cancela);
    dsExcluir = ui::acao(this, "dsExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir Treinamento"),
                         access::Tag::ExcluiImportaExporta);
    actProximo = ui::acao(this, "actProximo", s("&Próximo>>"), s("Próxima página"), access::Tag::Nenhuma);
    actNovoData = ui::acao(this, "actNovoData", QStringLiteral("Nova Data"), QStringLiteral("Inserir um dia de aula"),
                           access::Tag::Inclui);
    actSalvarData = ui::acao(this, "actSalvarData", QStringLiteral("Salvar Data"), QStringLiteral("Salvar o dia de aula"),
                             access::Tag::Salva);
    actCancelarData = ui::acao(this, "actCancelarData", QStringLiteral("Cancelar Data"),
                               QStringLiteral("Cancelar o dia de aula"), access::Tag::Cancela);
    actExcluirData = ui::acao(this, "actExcluirData", QStringLiteral("Excluir Data"),
                              QStringLiteral("Excluir o dia de aula"), access::Tag::ExcluiImportaExporta);
    actConfig = ui::acao(this, "actConfig", QStringLiteral("Configurar Treinamentos"),
                         QStringLiteral("Configurar Treinamentos"), access::Tag::Inclui);
    actColaboradorPaticipa = ui::acao(this, "actColaboradorPaticipa", QStringLiteral(">"),
                                      QStringLiteral("Inscrever o colaborador selecionado"), access::Tag::Outra);
    actColaboradorPaticipaTodos = ui::acao(this, "actColaboradorPaticipaTodos", QStringLiteral(">>"),
                                           QStringLiteral("Inscrever todos os colaboradores listados"), access::Tag::Outra);
    actExcluirParticipante = ui::acao(this, "actExcluirParticipante", QStringLiteral("<"),
                                      QStringLiteral("Remover Participante Selecionado"), access::Tag::Outra);
    actExcluirParticipanteTodos = ui::acao(this, "actExcluirParticipanteTodos", QStringLiteral("<<"),
                                           QStringLiteral("Remover Todos Participantes"), access::Tag::Outra);
    actSalvarParticipantes = ui::acao(
        this, "actSalvarParticipantes", QStringLiteral("Salvar Participantes"),
        s("Salvar Participantes | Caso tenha adicionado um novo participante, você precisa salvar para "
          "que o mesmo tenha um registro nos cursos e formação."),
        access::Tag::Nenhuma);
    actFinalizarTreinamento = ui::acao(
        this, "actFinalizarTreinamento", QStringLiteral("Concluir &Treinamento"),
        s("Concluir Treinamento|É possível ao concluir o treinamento víncular o mesmo aos Cursos e "
          "Treinamento dos Colaboradores Envolvidos"),
        access::Tag::Outra);
    actValidade = ui::acao(
        this, "actValidade", QStringLiteral("Definir validade"),
        s("Definir validade | Definir uma validade para o treinamento selecionado. (Obs. Treinamentos com "
          "validade não podem ser finalizados)"),
        access::Tag::Nenhuma);
    actGerenciador = ui::acao(
        this, "actGerenciador", QStringLiteral("&Gerenciar Arquivos"),
        s("Gerenciar Arquivos | Tela Responsavel por Gerenciar os Arquivos do Treinamento Selecionado"), access::Tag::Outra);
    actNotificacao = ui::acao(this, "actNotificacao", s("Ir para Notificações"), s("Ir para Notificações"),
                              access::Tag::Nenhuma);
    actNovaMensagem = ui::acao(this, "actNovaMensagem", QStringLiteral("&Novo"), s("Novo | Cadastrar Nova Notificação"),
                               access::Tag::Inclui);
    actEditarMensagem = ui::acao(this, "actEditarMensagem", QStringLiteral("Editar"),
                                 QStringLiteral("Editar | Editar a Mensagem Selecionada"), access::Tag::Outra);
    actExcluirMensagem = ui::acao(this, "actExcluirMensagem", s("Excluír"), s("Excluír | Excluír a Notíficação Selecionada"),
                                  access::Tag::ExcluiImportaExporta);
    actDuplicar = ui::acao(this, "actDuplicar", QStringLiteral("Duplicar"),
                           s("Duplicar | Criar uma Notificação Igual à Selecionada"), access::Tag::Inclui);
    dsInserirTurma = ui::acao(this, "dsInserirTurma", QStringLiteral("Nova Turma"), QStringLiteral("Nova Turma"),
                              access::Tag::Nenhuma);
    dsSalvarTurma = ui::acao(this, "dsSalvarTurma", QStringLiteral("&Salvar"), s("Salvar Alterações na Turma"),
                             access::Tag::Nenhuma);
    dsCancelarTurma = ui::acao(this, "dsCancelarTurma", QStringLiteral("&Cancelar"), s("Cancelar Alterações na Turma"),
                               access::Tag::Nenhuma);
    dsExluirTurma = ui::acao(this, "dsExluirTurma", QStringLiteral("Excluir Turma"), QStringLiteral("Excluir Turma"),
                             access::Tag::Nenhuma);
    actFinalizarTurma = ui::acao(this, "actFinalizarTurma", QStringLiteral("Concluir Turma"),
                                 QStringLiteral("Concluir a turma selecionada"), access::Tag::Nenhuma);
    actAddColaboradorTurma = ui::acao(this, "actAddColaboradorTurma", QStringLiteral("Adicionar Colaborador"),
                                      QStringLiteral("Adicionar Colaborador"), access::Tag::Nenhuma);
    actRemoveColaboradorTurma = ui::acao(this, "actRemoveColaboradorTurma", QStringLiteral("Remover Colaborador"),
                                         QStringLiteral("Remover Colaborador"), access::Tag::Nenhuma);
    actFechar = ui::acao(this, "actFechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar"), access::Tag::Nenhuma);

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    // The pages are created without a parent; addTab puts them into the tab widget, which then
    // owns them.
    tabLista = new QWidget;
    tabLista->setObjectName(QStringLiteral("tabLista"));
    tabDetalhes = new QWidget;
    tabDetalhes->setObjectName(QStringLiteral("tabDetalhes"));
    pgcPrincipal->addTab(tabLista, QStringLiteral("Lista"));
    pgcPrincipal->addTab(tabDetalhes, QStringLiteral("Detalhes"));
    pgcDetalhes = new QTabWidget(tabDetalhes);
    pgcDetalhes->setObjectName(QStringLiteral("pgcDetalhes"));
    tabTreinamento = new QWidget;
    tabTreinamento->setObjectName(QStringLiteral("tabTreinamento"));
    tabColaboradores = new QWidget;
    tabColaboradores->setObjectName(QStringLiteral("tabColaboradores"));
    tabNotificacoes = new QWidget;
    tabNotificacoes->setObjectName(QStringLiteral("tabNotificacoes"));
    tabTurmas = new QWidget;
    tabTurmas->setObjectName(QStringLiteral("tabTurmas"));
    pgcDetalhes->addTab(tabTreinamento, QStringLiteral("Treinamento"));
    pgcDetalhes->addTab(tabColaboradores, QStringLiteral("Colaboradores Inscritos"));
    pgcDetalhes->addTab(tabNotificacoes, s("Notificações"));
    pgcDetalhes->addTab(tabTurmas, QStringLiteral("Turmas"));
    // The notifications' commands answer their access keys from within their tab.
    ui::comandosDeDetalhe(tabNotificacoes, tabNotificacoes);
    auto* ld = new QVBoxLayout(tabDetalhes);
    ld->addWidget(pgcDetalhes);

    montaLista();
    montaTreinamento();
    montaParticipantes();
    montaNotificacoes();
    montaTurmas();

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcPrincipal, 1);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actNovo, QStringLiteral("btnNovo")), ui::botao(this, dsSalvar, QStringLiteral("btnSalvar")),
                                  ui::botao(this, actCancelar, QStringLiteral("btnCancelar")),
                                  ui::botao(this, dsExcluir, QStringLiteral("btnExcluir")),
                                  ui::botao(this, actProximo, QStringLiteral("btnProximo"))},
                                 {ui::botao(this, actValidade, QStringLiteral("btnValidade")),
                                  ui::botao(this, actFinalizarTreinamento, QStringLiteral("btnFinalizarTreinamento")),
                                  ui::botao(this, actGerenciador, QStringLiteral("btnGerenciador")),
                                  ui::botao(this, actNotificacao, QStringLiteral("btnNotificacao")),
                                  ui::botao(this, actFechar, QStringLiteral("btnFechar"))}));

    ligaAcoes();

    {
        // The inner block limits the wait cursor to the opening of the data.
        ui::WaitCursor espera;
        dmTreinamento->PodeInserir = false;
        ui::executa([this] {
            dmTreinamento->abre();
            for (const char* f : {"Inicio", "Termino", "Intervalo"})
                dmTreinamento->cdsData->fieldByName(QString::fromLatin1(f)).displayFormat = QStringLiteral("hh:nn");
            dmTreinamento->cdsEmail->fieldByName(QStringLiteral("Hora")).displayFormat = QStringLiteral("hh:nn");
            for (const char* f : {"DataCadastro", "DataConclusao"})
                dmTreinamento->cdsTurma->fieldByName(QString::fromLatin1(f)).displayFormat = QStringLiteral("dd/mm/yyyy");
            cbxEquipe->clear();
            // The list of teams is copied into the combo once, with each EquipeID as item data for
            // CarregaCandidatos to read. The loop leaves the dataset at its end, hence the first()
            // after it.
            ClientDataSet* eq = dmTreinamento->cdsEquipe;
            for (eq->first(); !eq->eof(); eq->next())
                cbxEquipe->addItem(eq->fieldByName(QStringLiteral("Nome")).asString(), eq->fieldByName(QStringLiteral("EquipeID")).asInteger());
            eq->first();
        });
        // Without a team to choose, listing by team makes no sense: the option for all admitted
        // employees is selected and the whole group is locked.
        if (cbxEquipe->count() == 0) {
            rdgListar->button(TdmGestaoTreinamento::TodosAdmitidos)->setChecked(true);
            for (QAbstractButton* b : rdgListar->buttons()) b->setEnabled(false);
        }
        // The starting tabs are set before treinamentoMudou, because habilitaTurmas looks at the
        // page on display when it enables the member commands.
        pgcPrincipal->setCurrentWidget(tabLista);
        pgcDetalhes->setCurrentWidget(tabTreinamento);
        treinamentoMudou();
    }
}

TfrmGestaoTreinamento::~TfrmGestaoTreinamento() {
    // The module was created with this window as owner, so its datasets can still exist after this
    // destructor's body. Clearing their handlers first keeps them from calling into a window that
    // is already being taken apart.
    for (ClientDataSet* ds : dmTreinamento->findChildren<ClientDataSet*>()) ds->clearEventHandlers();
}

// ---- pages -----------------------------------------------------------------------------------

void TfrmGestaoTreinamento::montaLista() {
    // Builds the list page: search box, status filter, grid and a read-only description of the
    // current training.
    ClientDataSet* t = dmTreinamento->cdsTreinamento;
    ui::OpcoesBusca ob;
    ob.dica = s("Buscar treinamentos pelo título");
    const ui::LinhaBusca busca = ui::linhaBusca(tabLista, ob);
    edtBuscar = busca.busca;
    auto* gbExibir = ui::grupo(tabLista, QStringLiteral("Exibir:"), QStringLiteral("rdgExibir"));
    auto* le = new QHBoxLayout(gbExibir);
    rdgExibir = new QButtonGroup(this);
    rdgExibir->setObjectName(QStringLiteral("rdgExibir"));
    // The button is checked before aoEscolher is connected further down, so building the page does
    // not start a filter on datasets that are not open yet.
    radio(rdgExibir, le, QStringLiteral("Todos"), QStringLiteral("rbTodos"), TdmGestaoTreinamento::Todos)->setChecked(true);
    radio(rdgExibir, le, QStringLiteral("Abertos"), QStringLiteral("rbAbertos"), TdmGestaoTreinamento::Abertos);
    radio(rdgExibir, le, s("Já Concluído"), QStringLiteral("rbConcluido"), TdmGestaoTreinamento::JaConcluido);
    radio(rdgExibir, le, QStringLiteral("Com Validade"), QStringLiteral("rbComValidade"), TdmGestaoTreinamento::ComValidade);
    dbgTreinamento = leave::gradeDe(tabLista, QStringLiteral("dbgTreinamento"), t);
    dbgTreinamento->setColumns({{QStringLiteral("Codigo"), s("Código"), 110},
                                {QStringLiteral("Titulo"), s("Título"), 420},
                                {QStringLiteral("calcTotalParticipantes"), QStringLiteral("Total Participantes"), 130},
                                {QStringLiteral("calcArquivos"), QStringLiteral("Arquivos"), 80},
                                {QStringLiteral("calcValidade"), QStringLiteral("Validade"), 120}});
    lblDescricao = ui::rotulo(tabLista, s("Descrição do Treinamento:"), QStringLiteral("lblDescricao"));
    memDescricaoLista = ui::campoMemo(tabLista, QStringLiteral("memDescricaoLista"), dtsTreinamento, QStringLiteral("Descricao"), 110);
    // The same Descricao field can be edited on the details page through memDescricao; here it is
    // for reading.
    memDescricaoLista->setReadOnly(true);
    auto* l = new QVBoxLayout(tabLista);
    auto* topo = new QHBoxLayout;
    topo->addLayout(busca.linha, 1);
    topo->addWidget(gbExibir);
    l->addLayout(topo);
    l->addWidget(dbgTreinamento, 1);
    l->addWidget(lblDescricao);
    l->addWidget(memDescricaoLista);

    // Shared by the search box and the filter buttons. The training being edited is written first,
    // because filtering may move the list off its row; if that save fails, the filter is not
    // applied. The labels and commands are refreshed in both cases.
    auto refiltra = [this] {
        ui::executa([this] {
            gravaTreinamento();
            dmTreinamento->filtraLista(rdgExibir->checkedId(), edtBuscar->text());
        });
        treinamentoMudou();
    };
    // Filters on every change of the text, so each keystroke, and also the clear() in actNovo,
    // goes through refiltra.
    connect(edtBuscar, &QLineEdit::textChanged, this, refiltra);
    ui::aoEscolher(rdgExibir, access::Tag::Nenhuma, [refiltra](int) { refiltra(); });
    // Changing the page from here passes through mudouPagina like a click on the tab, with the
    // same saving and the same refusals.
    ui::aoDuploClique(dbgTreinamento, access::Tag::Nenhuma,
                      [this](const QModelIndex&) { pgcPrincipal->setCurrentWidget(tabDetalhes); });
}

void TfrmGestaoTreinamento::montaTreinamento() {
    auto* gb = ui::grupo(tabTreinamento, QStringLiteral("Treinamento"), QStringLiteral("gbTreinamento"));
    // The form helper binds each field it creates to dtsTreinamento, so typing goes straight into
    // the current training's row.
    ui::Formulario f(gb, dtsTreinamento);
    edtCodigo = f.texto(s("Código:"), QStringLiteral("edtCodigo"), QStringLiteral("Codigo"));
    edtTitulo = f.texto(s("Título:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    edtLocal = f.texto(QStringLiteral("Local:"), QStringLiteral("edtLocal"), QStringLiteral("Local"));
    memDescricao = f.memo(s("Descrição:"), QStringLiteral("memDescricao"), QStringLiteral("Descricao"), 90);

    auto* gbDias = ui::grupo(tabTreinamento, QStringLiteral("Dias do Treinamento"), QStringLiteral("gbDias"));
    auto* fonteDatas = dtsData;
    dbgDatas = new ui::DBGrid(gbDias);
    dbgDatas->setObjectName(QStringLiteral("dbgDatas"));
    dbgDatas->setDataSource(fonteDatas);
    dbgDatas->setRowSelect(false);
    // Days are typed in the grid itself. Its own delete key is off, so a day is removed through
    // actExcluirData, which checks that the training may change, asks, and writes the removal at
    // once.
    dbgDatas->dataModel()->setEditable(true);
    dbgDatas->setConfirmDelete(false);
    dbgDatas->setDeleteKeyEnabled(false);
    dbgDatas->setColumns({{QStringLiteral("Data"), QStringLiteral("Data"), 110},
                          {QStringLiteral("calcDiaSemana"), QStringLiteral("Dia da Semana"), 130},
                          {QStringLiteral("Inicio"), s("Início"), 80},
                          {QStringLiteral("Termino"), s("Término"), 80},
                          {QStringLiteral("Intervalo"), QStringLiteral("Intervalo"), 80}});
    // These three labels are filled by CalculaTotais; the text given here lasts until its first
    // call.
    lblTotalDias = ui::rotulo(gbDias, QStringLiteral("Total de Dias: 0"), QStringLiteral("lblTotalDias"));
    lblCargaHoraria = ui::rotulo(gbDias, QString(), QStringLiteral("lblCargaHoraria"));
    lblTotalIntervalo = ui::rotulo(gbDias, QString(), QStringLiteral("lblTotalIntervalo"));
    auto* ldias = new QVBoxLayout(gbDias);
    ldias->addWidget(new QLabel(QStringLiteral("Para os campos de hora utilizar os valores para 24 horas no formato hh:mm "
                                               "(h=Hora,m=Minuto)"),
                                gbDias));
    ldias->addWidget(dbgDatas, 1);
    ldias->addLayout(ui::linhaBotoes({ui::botao(gbDias, actNovoData, QStringLiteral("btnNovoData")),
                                      ui::botao(gbDias, actSalvarData, QStringLiteral("btnSalvarData")),
                                      ui::botao(gbDias, actCancelarData, QStringLiteral("btnCancelarData")),
                                      ui::botao(gbDias, actExcluirData, QStringLiteral("btnExcluirData"))},
                                     {ui::botao(gbDias, actConfig, QStringLiteral("btnConfig"))}));
    auto* tot = new QHBoxLayout;
    tot->addWidget(lblTotalDias);
    tot->addSpacing(20);
    tot->addWidget(lblCargaHoraria);
    tot->addSpacing(20);
    tot->addWidget(lblTotalIntervalo);
    tot->addStretch(1);
    ldias->addLayout(tot);
    auto* l = new QVBoxLayout(tabTreinamento);
    l->addWidget(gb);
    l->addWidget(gbDias, 1);
}

// Builds the enrolment tab: candidates on the left, participants on the right and the four
// transfer buttons between them. Who is listed on the left depends on the radio group and the team
// combo.
void TfrmGestaoTreinamento::montaParticipantes() {
    auto* gbListar = ui::grupo(tabColaboradores, QStringLiteral("Listar Colaboradores:"), QStringLiteral("rdgListar"));
    auto* ll = new QHBoxLayout(gbListar);
    rdgListar = new QButtonGroup(this);
    rdgListar->setObjectName(QStringLiteral("rdgListar"));
    radio(rdgListar, ll, QStringLiteral("Todos Admitidos"), QStringLiteral("rbTodosAdmitidos"), TdmGestaoTreinamento::TodosAdmitidos)
        ->setChecked(true);
    radio(rdgListar, ll, QStringLiteral("De uma Equipe"), QStringLiteral("rbDeUmaEquipe"), TdmGestaoTreinamento::DeUmaEquipe);
    cbxEquipe = new QComboBox(gbListar);
    cbxEquipe->setObjectName(QStringLiteral("cbxEquipe"));
    // Hidden to match the option checked above; choosing "De uma Equipe" makes it visible.
    cbxEquipe->setVisible(false);
    ll->addWidget(cbxEquipe, 1);
    dbgCandidatos = leave::gradeDe(tabColaboradores, QStringLiteral("dbgCandidatos"), dmTreinamento->cdsCandidato);
    dbgCandidatos->setColumns({{QStringLiteral("Nome"), QStringLiteral("Colaboradores"), 300}});
    auto* fonteP = new data::DataSource(dmTreinamento->cdsParticipante, this);
    dbgParticipantes = new ui::DBGrid(tabColaboradores);
    dbgParticipantes->setObjectName(QStringLiteral("dbgParticipantes"));
    dbgParticipantes->setDataSource(fonteP);
    dbgParticipantes->setRowSelect(false);
    // Makes the grid editable as a whole; the rule set next then decides row by row, asking the
    // module.
    dbgParticipantes->dataModel()->setEditable(true);
    // Saved participants and those of a concluded training show their date read-only.
    dbgParticipantes->dataModel()->setRowEditable([dm = dmTreinamento](int linha) { return dm->participanteEditavel(linha); });
    dbgParticipantes->setDeleteKeyEnabled(false);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ui::botao(tabColaboradores, actColaboradorPaticipa, QStringLiteral("btnParticipa")));
    botoes->addWidget(ui::botao(tabColaboradores, actColaboradorPaticipaTodos, QStringLiteral("btnParticipaTodos")));
    botoes->addWidget(ui::botao(tabColaboradores, actExcluirParticipante, QStringLiteral("btnExcluirParticipante")));
    botoes->addWidget(ui::botao(tabColaboradores, actExcluirParticipanteTodos, QStringLiteral("btnExcluirParticipanteTodos")));
    botoes->addStretch(1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(dbgCandidatos, 1);
    meio->addLayout(botoes);
    meio->addWidget(dbgParticipantes, 1);
    auto* l = new QVBoxLayout(tabColaboradores);
    l->addWidget(gbListar);
    l->addLayout(meio, 1);
    l->addLayout(ui::linhaBotoes({ui::botao(tabColaboradores, actSalvarParticipantes, QStringLiteral("btnSalvarParticipantes"))}));

    ui::aoEscolher(rdgListar, access::Tag::Nenhuma, [this](int id) {
        cbxEquipe->setVisible(id == TdmGestaoTreinamento::DeUmaEquipe);
        // A combo that has teams but no selection would leave the list without a team to filter
        // by, so the first one is taken.
        if (id == TdmGestaoTreinamento::DeUmaEquipe && cbxEquipe->currentIndex() < 0 && cbxEquipe->count() > 0)
            cbxEquipe->setCurrentIndex(0);
        CarregaCandidatos();
    });
    ui::aoMudarIndice(cbxEquipe, [this] {
        // The combo also changes index while the constructor fills it. At that point the group
        // stands on all admitted employees, so this test avoids loading candidates too early.
        if (rdgListar->checkedId() == TdmGestaoTreinamento::DeUmaEquipe) CarregaCandidatos();
    });
    // Double-clicking a candidate goes through the action, so it follows the same enabled state
    // and access tag as the ">" button.
    ui::aoDuploClique(dbgCandidatos, access::tagOf(actColaboradorPaticipa), [this](const QModelIndex&) {
        if (actColaboradorPaticipa->isEnabled()) actColaboradorPaticipa->trigger();
    });
}

// Builds the notifications tab: a grid of messages and the body of the selected one, both
// read-only here. Writing a message takes place in the dialog opened by novaMensagem.
void TfrmGestaoTreinamento::montaNotificacoes() {
    dbgNotificacoes = leave::gradeDe(tabNotificacoes, QStringLiteral("dbgNotificacoes"), dmTreinamento->cdsEmail);
    dbgNotificacoes->setColumns({{QStringLiteral("Assunto"), QStringLiteral("Assunto"), 380},
                                 {QStringLiteral("Data"), QStringLiteral("Data"), 100},
                                 {QStringLiteral("Hora"), QStringLiteral("Hora"), 70},
                                 {QStringLiteral("Enviado"), QStringLiteral("Enviado"), 70},
                                 {QStringLiteral("QtdDestinatarios"), s("Qtd. de Destinatários"), 150}});
    auto* fonte = new data::DataSource(dmTreinamento->cdsEmail, this);
    memDetalhesEmail = ui::campoMemo(tabNotificacoes, QStringLiteral("memDetalhesEmail"), fonte, QStringLiteral("Descricao"), 120);
    memDetalhesEmail->setReadOnly(true);
    auto* l = new QVBoxLayout(tabNotificacoes);
    l->addLayout(ui::linhaBotoes({ui::botao(tabNotificacoes, actNovaMensagem, QStringLiteral("btnNovaMensagem")),
                                  ui::botao(tabNotificacoes, actEditarMensagem, QStringLiteral("btnEditarMensagem")),
                                  ui::botao(tabNotificacoes, actExcluirMensagem, QStringLiteral("btnExcluirMensagem")),
                                  ui::botao(tabNotificacoes, actDuplicar, QStringLiteral("btnDuplicar"))},
                                 {}));
    l->addWidget(dbgNotificacoes, 1);
    l->addWidget(new QLabel(QStringLiteral("Detalhes do E-mail"), tabNotificacoes));
    l->addWidget(memDetalhesEmail);
    ui::aoDuploClique(dbgNotificacoes, access::tagOf(actEditarMensagem), [this](const QModelIndex&) {
        // The enabled test keeps a double click from doing what the button would refuse at that
        // moment.
        if (actEditarMensagem->isEnabled()) actEditarMensagem->trigger();
    });
}

void TfrmGestaoTreinamento::montaTurmas() {
    // Builds the classes tab, which has two pages of its own: the classes with their title and
    // notes, and the members of the selected class. The second page depends on the class selected
    // on the first.
    lblTurmas = ui::rotulo(tabTurmas, QStringLiteral("Turmas do treinamento:"), QStringLiteral("lblTurmas"));
    pgcTurmas = new QTabWidget(tabTurmas);
    pgcTurmas->setObjectName(QStringLiteral("pgcTurmas"));
    tabTurmasLista = new QWidget;
    tabTurmasLista->setObjectName(QStringLiteral("tabTurmasLista"));
    ui::comandosDeDetalhe(tabTurmasLista, tabTurmasLista);   // the classes' own Salvar and Cancelar
    tabTurmaParticipantes = new QWidget;
    tabTurmaParticipantes->setObjectName(QStringLiteral("tabTurmaParticipantes"));
    pgcTurmas->addTab(tabTurmasLista, QStringLiteral("Turmas"));
    pgcTurmas->addTab(tabTurmaParticipantes, QStringLiteral("Participantes"));

    auto* gbFiltro = ui::grupo(tabTurmasLista, QStringLiteral("Filtro das turmas:"), QStringLiteral("rdgFiltroTurma"));
    auto* lf = new QHBoxLayout(gbFiltro);
    rdgFiltroTurma = new QButtonGroup(this);
    rdgFiltroTurma->setObjectName(QStringLiteral("rdgFiltroTurma"));
    // Checked before the handler is connected at the end of this method, so no filtering happens
    // while the page is being built.
    radio(rdgFiltroTurma, lf, QStringLiteral("Todas"), QStringLiteral("rbTodas"), TdmGestaoTreinamento::TodasTurmas)->setChecked(true);
    radio(rdgFiltroTurma, lf, QStringLiteral("Abertas"), QStringLiteral("rbAbertas"), TdmGestaoTreinamento::TurmasAbertas);
    radio(rdgFiltroTurma, lf, QStringLiteral("Concluidas"), QStringLiteral("rbConcluidas"), TdmGestaoTreinamento::TurmasConcluidas);
    dbgTurmas = leave::gradeDe(tabTurmasLista, QStringLiteral("dbgTurmas"), dmTreinamento->cdsTurma);
    dbgTurmas->setColumns({{QStringLiteral("Concluido"), QStringLiteral("Status"), 60},
                           {QStringLiteral("Titulo"), s("Título"), 320},
                           {QStringLiteral("DataCadastro"), QStringLiteral("Data do Cadastro"), 120},
                           {QStringLiteral("calcDataConclusao"), s("Data da Conclusão"), 120}});
    // Colours the cells of the "Concluido" column alone; an empty QColor for the other columns
    // leaves them as they are. The value is read from the row being painted, not from the
    // dataset's current row, which may be another one.
    leave::pintaCelulas(dbgTurmas, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgTurmas->fieldAt(i.column());
        if (!f || f->fieldName().compare(QStringLiteral("Concluido"), Qt::CaseInsensitive) != 0) return {};
        return corTurma(dmTreinamento->cdsTurma->valueAt(i.row(), f->index()).toBool());
    });
    // This label and the two "Nenhum colaborador encontrado." ones below are shown and hidden by
    // habilitaTurmas as the lists empty and fill.
    pnlSemTurma = ui::rotulo(tabTurmasLista, QStringLiteral("Nenhuma turma encontrada."), QStringLiteral("pnlSemTurma"));
    auto* gbTurma = ui::grupo(tabTurmasLista, QString(), QStringLiteral("gbTurma"));
    ui::Formulario f(gbTurma, dtsTurma);
    edtTituloTurma = f.texto(s("Título:"), QStringLiteral("edtTituloTurma"), QStringLiteral("Titulo"));
    lblObsTurma = ui::rotulo(gbTurma, s("Observações da turma: \"-\""), QStringLiteral("lblObsTurma"));
    f.layout()->addRow(lblObsTurma);
    memObsTurma = ui::campoMemo(gbTurma, QStringLiteral("memObsTurma"), dtsTurma, QStringLiteral("Obs"), 80);
    f.layout()->addRow(memObsTurma);
    auto* legendaL = new QHBoxLayout;
    legendaL->addWidget(new QLabel(QStringLiteral("Legenda:"), tabTurmasLista));
    legendaL->addWidget(legenda(tabTurmasLista, QStringLiteral("Abertas"), corTurma(false)));
    legendaL->addWidget(legenda(tabTurmasLista, QStringLiteral("Concluidas"), corTurma(true)));
    legendaL->addStretch(1);
    auto* lt = new QVBoxLayout(tabTurmasLista);
    lt->addWidget(gbFiltro);
    lt->addLayout(ui::linhaBotoes({ui::botao(tabTurmasLista, dsInserirTurma, QStringLiteral("btnInserirTurma")),
                                   ui::botao(tabTurmasLista, dsSalvarTurma, QStringLiteral("btnSalvarTurma")),
                                   ui::botao(tabTurmasLista, dsCancelarTurma, QStringLiteral("btnCancelarTurma")),
                                   ui::botao(tabTurmasLista, dsExluirTurma, QStringLiteral("btnExcluirTurma")),
                                   ui::botao(tabTurmasLista, actFinalizarTurma, QStringLiteral("btnFinalizarTurma"))},
                                  {}));
    lt->addWidget(dbgTurmas, 1);
    lt->addWidget(pnlSemTurma);
    lt->addWidget(gbTurma);
    lt->addLayout(legendaL);

    // Candidates and members have separate datasets; adicionaMembro and removeMembro move a person
    // from one side to the other.
    dbgCandidatosTurma = leave::gradeDe(tabTurmaParticipantes, QStringLiteral("dbgCandidatosTurma"), dmTreinamento->cdsCandidatoTurma);
    dbgCandidatosTurma->setColumns({{QStringLiteral("Nome"), QStringLiteral("Colaboradores"), 300}});
    dbgMembrosTurma = leave::gradeDe(tabTurmaParticipantes, QStringLiteral("dbgMembrosTurma"), dmTreinamento->cdsTurmaColaborador);
    dbgMembrosTurma->setColumns({{QStringLiteral("Nome"), QStringLiteral("Participantes da turma"), 300}});
    auto* bm = new QVBoxLayout;
    bm->addStretch(1);
    bm->addWidget(ui::botao(tabTurmaParticipantes, actAddColaboradorTurma, QStringLiteral("btnAddColaboradorTurma")));
    bm->addWidget(ui::botao(tabTurmaParticipantes, actRemoveColaboradorTurma, QStringLiteral("btnRemoveColaboradorTurma")));
    bm->addStretch(1);
    pnlSemCandidatoTurma =
        ui::rotulo(tabTurmaParticipantes, QStringLiteral("Nenhum colaborador encontrado."), QStringLiteral("pnlSemCandidatoTurma"));
    pnlSemMembroTurma =
        ui::rotulo(tabTurmaParticipantes, QStringLiteral("Nenhum colaborador encontrado."), QStringLiteral("pnlSemMembroTurma"));
    auto* lc = new QVBoxLayout;
    lc->addWidget(dbgCandidatosTurma, 1);
    lc->addWidget(pnlSemCandidatoTurma);
    auto* lm = new QVBoxLayout;
    lm->addWidget(dbgMembrosTurma, 1);
    lm->addWidget(pnlSemMembroTurma);
    auto* lp = new QHBoxLayout(tabTurmaParticipantes);
    lp->addLayout(lc, 1);
    lp->addLayout(bm);
    lp->addLayout(lm, 1);

    auto* l = new QVBoxLayout(tabTurmas);
    l->addWidget(lblTurmas);
    l->addWidget(pgcTurmas, 1);

    ui::aoEscolher(rdgFiltroTurma, access::Tag::Nenhuma, [this](int id) {
        // A class being typed is saved before the filter changes the rows. If the save fails the
        // filter is skipped, and the commands are still brought up to date.
        ui::executa([&] {
            gravaTurma();
            dmTreinamento->filtraTurmas(id);
        });
        habilitaTurmas();
    });
    ui::aoMudarAba(pgcTurmas, [this](int i) {
        // Moving back to the list of classes needs no work; the rest prepares the members page.
        if (i != pgcTurmas->indexOf(tabTurmaParticipantes)) return;
        // The members page needs a class, and one that has been written, since its members are
        // read for it. With an empty list ok stays false and nothing is run.
        bool ok = !dmTreinamento->cdsTurma->isEmpty();
        if (ok) ok = ui::executa([this] {
            gravaTurma();
            dmTreinamento->recarregaMembros();
        });
        if (!ok) {
            // Going back to the list with signals blocked keeps this handler from running a second
            // time for its own correction.
            QSignalBlocker b(pgcTurmas);
            pgcTurmas->setCurrentWidget(tabTurmasLista);
        }
        habilitaTurmas();
    });
    ui::aoDuploClique(dbgCandidatosTurma, access::tagOf(actAddColaboradorTurma), [this](const QModelIndex&) {
        if (actAddColaboradorTurma->isEnabled()) actAddColaboradorTurma->trigger();
    });
    ui::aoDuploClique(dbgMembrosTurma, access::tagOf(actRemoveColaboradorTurma), [this](const QModelIndex&) {
        if (actRemoveColaboradorTurma->isEnabled()) actRemoveColaboradorTurma->trigger();
    });
}

// ---- behaviour -------------------------------------------------------------------------------

void TfrmGestaoTreinamento::ligaAcoes() {
    // Connects dataset signals, tab changes and actions to the methods below. Most commands follow
    // one pattern: the work runs inside ui::executa, which gives false on failure, and the refresh
    // comes after it so that the buttons match the data either way.
    TdmGestaoTreinamento* m = dmTreinamento;
    ClientDataSet* t = m->cdsTreinamento;
    // Both moving to another training and starting or ending an edit call the same refresh, as
    // either can change which commands apply.
    connect(t, &ClientDataSet::scrolled, this, [this] { treinamentoMudou(); });
    connect(t, &ClientDataSet::stateChanged, this, [this] { treinamentoMudou(); });
    // Totals depend on the whole set of days, so they are worked out again whenever that set is
    // loaded anew.
    connect(m->cdsData, &ClientDataSet::dataReset, this, [this] { CalculaTotais(); });
    connect(m->cdsTurma, &ClientDataSet::scrolled, this, [this] { habilitaTurmas(); });
    connect(m->cdsTurma, &ClientDataSet::stateChanged, this, [this] { habilitaTurmas(); });
    connect(m->cdsParticipante, &ClientDataSet::dataReset, this, [this] { habilitaParticipantes(); });
    connect(m->cdsCandidato, &ClientDataSet::dataReset, this, [this] { habilitaParticipantes(); });
    ui::aoMudarAba(pgcPrincipal, [this](int i) { mudouPagina(i); });
    // The previous tab is remembered by hand, because the signal brings just the new index.
    // Leaving the participants tab saves the dates typed there; entering it loads the candidates,
    // which are not kept up to date while it is hidden.
    ui::aoMudarAba(pgcDetalhes, [this](int i) {
        const int anterior = detalheAnterior_;
        detalheAnterior_ = i;
        if (anterior == pgcDetalhes->indexOf(tabColaboradores) && i != anterior) salvaParticipantes(true);
        if (i == pgcDetalhes->indexOf(tabColaboradores)) CarregaCandidatos();
    });

    ui::aoAcionar(actNovo, [this] {
        // What is being typed (the training, a day, a class) is saved first.
        if (!gravaPendentes()) return;
        ui::executa([this] {
            // The filter and search are reset before the row is appended, so the new training
            // cannot be hidden by them. The order also matters because clear() can run refiltra,
            // which saves the training being edited: after append() that would be the blank row.
            rdgExibir->button(TdmGestaoTreinamento::Todos)->setChecked(true);
            edtBuscar->clear();
            dmTreinamento->filtraLista(TdmGestaoTreinamento::Todos, QString());
            dmTreinamento->cdsTreinamento->append();
            // While this flag is set mudouPagina returns at once. Otherwise the move to the
            // details would call gravaPendentes and try to write the training before anything was
            // typed in it.
            mudandoPagina_ = true;
            pgcPrincipal->setCurrentWidget(tabDetalhes);
            pgcDetalhes->setCurrentWidget(tabTreinamento);
            mudandoPagina_ = false;
            // mudouPagina was bypassed, so the page it would have recorded is set here; a later
            // refusal returns to this index.
            paginaAnterior_ = pgcPrincipal->indexOf(tabDetalhes);
            dmTreinamento->filtraDetalhes();
            // Enrolments need a training that has been written, so this tab is hidden until the
            // save, which makes it visible again.
            pgcDetalhes->setTabVisible(pgcDetalhes->indexOf(tabColaboradores), false);
            edtCodigo->setFocus();
        });
    });
    ui::aoAcionar(dsSalvar, [this] {
        // The training, with a day or class being typed beside it.
        if (gravaPendentes()) {
            // As the register always did: right after a save the participants
            // tab is offered and the classes tab hidden, whatever the validity;
            // the validity rule applies again at the next change of page.
            pgcDetalhes->setTabVisible(pgcDetalhes->indexOf(tabColaboradores), true);
            pgcDetalhes->setTabVisible(pgcDetalhes->indexOf(tabTurmas), false);
        }
        // Runs after a refused save too, so the commands show that the edit is still open.
        treinamentoMudou();
    });
    ui::aoAcionar(actCancelar, [this] {
        ClientDataSet* ds = dmTreinamento->cdsTreinamento;
        // Read before cancel(), which ends the Insert state; afterwards there would be no way to
        // tell a new training from a changed one.
        const bool inserindo = ds->state() == data::DataSetState::Insert;
        if (ds->isEditing()) ds->cancel();
        // A cancelled new training leaves nothing to show in the details, so the list comes back.
        // The cancel comes first, because the page change saves whatever is still being edited.
        if (inserindo) pgcPrincipal->setCurrentWidget(tabLista);
        ui::executa([this] { dmTreinamento->filtraDetalhes(); });
        treinamentoMudou();
    });
    ui::aoAcionar(dsExcluir, [this] { excluiTreinamento(); });
    ui::aoAcionar(actProximo, [this] {
        // A training that cannot be saved stops the move, so the user stays beside the field to
        // correct.
        if (!ui::executa([this] { gravaTreinamento(); })) return;
        if (pgcPrincipal->currentWidget() == tabLista) {
            pgcPrincipal->setCurrentWidget(tabDetalhes);
            return;
        }
        // Looks for the next visible tab to the right. From the training tab at 0 with the
        // participants tab at 1 hidden, the notifications at 2 come next; from the last visible
        // tab nothing happens.
        for (int i = pgcDetalhes->currentIndex() + 1; i < pgcDetalhes->count(); ++i)
            if (pgcDetalhes->isTabVisible(i)) {
                pgcDetalhes->setCurrentIndex(i);
                return;
            }
    });

    ui::aoAcionar(actNovoData, [this] {
        ui::executa([this] {
            // The training is written before a day is added under it. verificaEditavel comes next,
            // so a training that may not change gets no new row.
            gravaTreinamento();
            dmTreinamento->verificaEditavel();
            dmTreinamento->cdsData->append();
            dbgDatas->setFocus();
        });
    });
    ui::aoAcionar(actSalvarData, [this] {
        ClientDataSet* d = dmTreinamento->cdsData;
        ui::executa([&] {
            // This leaves the lambda alone; CalculaTotais below still runs.
            if (!d->isEditing()) return;
            // Post moves the typed day into the dataset, aplica writes it, and the refresh
            // followed by filtraDetalhes shows the days of the current training as they are now
            // stored.
            d->post();
            dmTreinamento->aplica(d);
            d->refresh();
            dmTreinamento->filtraDetalhes();
        });
        CalculaTotais();
    });
    ui::aoAcionar(actCancelarData, [this] {
        if (dmTreinamento->cdsData->isEditing()) dmTreinamento->cdsData->cancel();
        CalculaTotais();
    });
    ui::aoAcionar(actExcluirData, [this] {
        ClientDataSet* d = dmTreinamento->cdsData;
        if (d->isEmpty()) return;
        ui::executa([&] {
            // The right to change the training is checked before the question, so the user is not
            // asked to confirm something that would then be refused.
            dmTreinamento->verificaEditavel();
            if (!ui::confirmaExclusao(s("o dia selecionado"))) return;
            d->remove();
            dmTreinamento->aplica(d);
            d->refresh();
            dmTreinamento->filtraDetalhes();
        });
        CalculaTotais();
    });
    ui::aoAcionar(actConfig, [this] { configuraDias(); });

    ui::aoAcionar(actValidade, [this] { defineValidade(); });
    ui::aoAcionar(actFinalizarTreinamento, [this] { concluiTreinamento(); });
    ui::aoAcionar(actGerenciador, [this] { gerenciaArquivos(); });
    ui::aoAcionar(actNotificacao, [this] {
        // The outer page goes first: its handler selects the training tab when coming from the
        // list, and the second line then moves on to the notifications. Swapped, the user would
        // end up on the training tab.
        pgcPrincipal->setCurrentWidget(tabDetalhes);
        pgcDetalhes->setCurrentWidget(tabNotificacoes);
    });

    ui::aoAcionar(actColaboradorPaticipa, [this] { incluiParticipantes(false); });
    ui::aoAcionar(actColaboradorPaticipaTodos, [this] { incluiParticipantes(true); });
    ui::aoAcionar(actExcluirParticipante, [this] { removeParticipantes(false); });
    ui::aoAcionar(actExcluirParticipanteTodos, [this] { removeParticipantes(true); });
    ui::aoAcionar(actSalvarParticipantes, [this] { salvaParticipantes(true); });

    ui::aoAcionar(actNovaMensagem, [this] { novaMensagem(0); });
    ui::aoAcionar(actEditarMensagem, [this] {
        ClientDataSet* e = dmTreinamento->cdsEmail;
        // With no message in the list the id is 0, the same value that "Novo" passes, so editing
        // then opens a new message.
        novaMensagem(e->isEmpty() ? 0 : e->fieldByName(QStringLiteral("TreinamentoEmailID")).asInteger());
    });
    ui::aoAcionar(actExcluirMensagem, [this] {
        ClientDataSet* e = dmTreinamento->cdsEmail;
        if (e->isEmpty()) return;
        if (!ui::confirm(s("Tem Certeza que Deseja Excluír esta Notificação?"))) return;
        const int id = e->fieldByName(QStringLiteral("TreinamentoEmailID")).asInteger();
        ui::executa([&] { dmTreinamento->excluiNotificacao(id); });
    });
    ui::aoAcionar(actDuplicar, [this] {
        ClientDataSet* e = dmTreinamento->cdsEmail;
        if (e->isEmpty()) return;
        const int id = e->fieldByName(QStringLiteral("TreinamentoEmailID")).asInteger();
        int novo = 0;
        // On failure nothing was duplicated and there is no row to select or edit, so the command
        // ends here.
        if (!ui::executa([&] { novo = dmTreinamento->duplicaNotificacao(id); })) return;
        // Moves the list to the copy, so the selection agrees with the message offered for
        // editing.
        dmTreinamento->cdsEmail->locate(QStringLiteral("TreinamentoEmailID"), novo);
        if (ui::confirm(s("Notificãção Duplicada com Sucesso!\nDeseja Edita-la Agora?"))) novaMensagem(novo);
    });

    ui::aoAcionar(dsInserirTurma, [this] {
        // The class commands carry no access tag, so write permission is checked in the code, here
        // and in the handlers that change members.
        if (!access::podeEscrever(this)) return;
        ui::executa([this] {
            // The title field is on the list page; without this step the focus would go to a
            // widget out of sight when the members page is open.
            pgcTurmas->setCurrentWidget(tabTurmasLista);
            dmTreinamento->cdsTurma->append();
            edtTituloTurma->setFocus();
        });
        habilitaTurmas();
    });
    ui::aoAcionar(dsSalvarTurma, [this] {
        ui::executa([this] { gravaTurma(); });
        habilitaTurmas();
    });
    ui::aoAcionar(dsCancelarTurma, [this] {
        if (dmTreinamento->cdsTurma->isEditing()) dmTreinamento->cdsTurma->cancel();
        habilitaTurmas();
    });
    ui::aoAcionar(dsExluirTurma, [this] { excluiTurma(); });
    ui::aoAcionar(actFinalizarTurma, [this] { concluiTurma(); });
    ui::aoAcionar(actAddColaboradorTurma, [this] {
        ClientDataSet* c = dmTreinamento->cdsCandidatoTurma;
        if (c->isEmpty() || !access::podeEscrever(this)) return;
        // The id is taken before the call, since adding a member may reload the very list it is
        // read from.
        const int id = c->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
        ui::executa([&] { dmTreinamento->adicionaMembro(id); }, ui::Ampulheta::Sim);
        habilitaTurmas();
    });
    ui::aoAcionar(actRemoveColaboradorTurma, [this] {
        ClientDataSet* c = dmTreinamento->cdsTurmaColaborador;
        if (c->isEmpty() || !access::podeEscrever(this)) return;
        const int id = c->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
        ui::executa([&] { dmTreinamento->removeMembro(id); }, ui::Ampulheta::Sim);
        habilitaTurmas();
    });
    ui::aoAcionar(actFechar, [this] { close(); });
}

// Shows the module's message and then takes the user to the field it names. A field not handled
// below gets the message alone.
void TfrmGestaoTreinamento::mostraRecusa(const QString& texto, const QString& campo, const QString& titulo) {
    ui::showInfo(texto, titulo);
    if (campo == QLatin1String("Titulo")) {
        // Both a training and a class have a "Titulo" field, and the name alone does not tell them
        // apart. A class being edited means the refusal came from it; otherwise it concerns the
        // training.
        if (dmTreinamento->cdsTurma->isEditing()) {
            pgcTurmas->setCurrentWidget(tabTurmasLista);
            edtTituloTurma->setFocus();
        } else {
            pgcPrincipal->setCurrentWidget(tabDetalhes);
            pgcDetalhes->setCurrentWidget(tabTreinamento);
            edtTitulo->setFocus();
        }
    } else if (campo == QLatin1String("Inicio") || campo == QLatin1String("Termino")) {
        pgcDetalhes->setCurrentWidget(tabTreinamento);
        dbgDatas->setFocus();
        // Puts the grid's current cell on the refused time in the current row. Either index can be
        // negative when the column or the row is not found, and then just the grid gets the focus.
        const int col = dbgDatas->columnOfField(campo);
        const int row = dbgDatas->dataModel()->currentRow();
        if (col >= 0 && row >= 0) dbgDatas->setCurrentIndex(dbgDatas->model()->index(row, col));
    } else if (campo == QLatin1String("DataRenovacao")) {
        pgcDetalhes->setCurrentWidget(tabColaboradores);
    }
}

// Brings labels, commands and detail lists in line with the current training. It is called from
// dataset signals and at the end of most commands, so it has to cope with an empty list, and it
// returns at once while the dataset is closed.
void TfrmGestaoTreinamento::treinamentoMudou() {
    TdmGestaoTreinamento* m = dmTreinamento;
    ClientDataSet* t = m->cdsTreinamento;
    if (!t->active()) return;
    const bool temLinhas = !t->isEmpty();
    const QString titulo = temLinhas ? t->fieldByName(QStringLiteral("Titulo")).asString() : QString();
    lblDescricao->setText(s("Descrição do Treinamento \"%1\":").arg(titulo));
    lblTurmas->setText(s("Turmas do treinamento \"%1\":").arg(titulo));
    const bool concluido = m->concluido();
    actGerenciador->setEnabled(temLinhas);
    actNotificacao->setEnabled(temLinhas);
    // Concluding requires a training without validity that is not concluded yet; defining a
    // validity requires an open training and write permission.
    actFinalizarTreinamento->setEnabled(temLinhas && !concluido && m->semValidade());
    actValidade->setEnabled(temLinhas && !concluido && access::podeEscrever(this));
    // While a training is being typed, deleting is off: the edit has to be saved or cancelled
    // first.
    dsExcluir->setEnabled(temLinhas && !t->isEditing());
    // Runs on every move and change of the list: a detail that cannot be read
    // is told here and goes no further into the operation that moved it.
    if (!t->isEditing()) ui::executa([m] { m->filtraDetalhes(); });
    CalculaTotais();
    habilitaParticipantes();
    habilitaTurmas();
}

// The two tabs exclude each other: a training with validity shows the participants, one without
// shows the classes. Notifications are shown for both.
void TfrmGestaoTreinamento::abasPorValidade() {
    const bool sem = dmTreinamento->semValidade();
    pgcDetalhes->setTabVisible(pgcDetalhes->indexOf(tabColaboradores), !sem);
    pgcDetalhes->setTabVisible(pgcDetalhes->indexOf(tabTurmas), sem);
}

// These two report what abasPorValidade and the save or new commands last decided about the tabs.
bool TfrmGestaoTreinamento::abaParticipantesVisivel() const { return pgcDetalhes->isTabVisible(pgcDetalhes->indexOf(tabColaboradores)); }
bool TfrmGestaoTreinamento::abaTurmasVisivel() const { return pgcDetalhes->isTabVisible(pgcDetalhes->indexOf(tabTurmas)); }

// Handles each change between the list and the details. By the time it runs the tab has already
// changed, so refusing the move means setting the old page again. paginaAnterior_ holds the last
// page accepted and is updated near the end, once nothing can refuse any more.
void TfrmGestaoTreinamento::mudouPagina(int indice) {
    if (mudandoPagina_) return;
    const int lista = pgcPrincipal->indexOf(tabLista);
    // Pending edits are written whichever way the user is going, before any of the rows are
    // filtered or reloaded.
    const bool ok = gravaPendentes();
    if (!ok || (indice != lista && dmTreinamento->cdsTreinamento->isEmpty())) {
        // The list cannot be left while it is empty or while an edit is refused.
        QSignalBlocker b(pgcPrincipal);
        pgcPrincipal->setCurrentIndex(paginaAnterior_);
        return;
    }
    // Entering from the list starts a new visit: the count of enrolment changes returns to zero
    // and the training tab is shown first.
    if (indice != lista && paginaAnterior_ == lista) {
        TotalAtualizacaoMembros = 0;
        QSignalBlocker b(pgcDetalhes);
        pgcDetalhes->setCurrentWidget(tabTreinamento);
        // With the signals blocked, the handler that records the previous tab did not run, so it
        // is recorded here. A stale value could make the next tab change save participants as if
        // their tab were being left.
        detalheAnterior_ = pgcDetalhes->currentIndex();
    } else if (indice == lista && paginaAnterior_ != lista) {
        // A refused save of the participants keeps their page, with the
        // dates typed so far.
        if (pgcDetalhes->currentWidget() == tabColaboradores && !salvaParticipantes(true)) {
            QSignalBlocker b(pgcPrincipal);
            pgcPrincipal->setCurrentIndex(paginaAnterior_);
            pgcDetalhes->setCurrentWidget(tabColaboradores);
            return;
        }
        // The list shows the number of participants per training, so it is read again when an
        // enrolment changed during this visit. When none did, the reload is spared.
        if (TotalAtualizacaoMembros != 0) ui::executa([this] { dmTreinamento->recarregaTreinamentos(); });
    }
    paginaAnterior_ = indice;
    // Details first, then the tabs, then the commands: the last step judges what the first two
    // have put on display.
    ui::executa([this] { dmTreinamento->filtraDetalhes(); });
    abasPorValidade();
    treinamentoMudou();
}

// Writes the class, the training and the class days, in that order, and returns false when any of
// them fails. All three share one guarded call, so a failure skips the ones after it and what was
// typed there stays pending.
bool TfrmGestaoTreinamento::gravaPendentes() {
    return ui::executa([this] {
        // A class being typed is saved first, as its own Save does (reading
        // the trainings again would drop it).
        gravaTurma();
        gravaTreinamento();
        // Reading the trainings again re-filters the days, which posts a
        // day being typed without writing it: what is posted is written here.
        ClientDataSet* d = dmTreinamento->cdsData;
        if (d->isEditing()) d->post();
        // The count also catches days posted earlier by a move to another row. With no changes the
        // refresh is left out, so the current day keeps its place.
        if (d->changeCount() > 0) {
            dmTreinamento->aplica(d);
            d->refresh();
            dmTreinamento->filtraDetalhes();
        }
    });
}

// Has no guard of its own: a refusal travels up to the caller, so each call has to be made inside
// ui::executa.
void TfrmGestaoTreinamento::gravaTurma() {
    // Likewise a class: posted by its Save, a move or a filter, and written.
    ClientDataSet* t = dmTreinamento->cdsTurma;
    if (!t->active()) return;
    GravaSeEditando(t, dtsTurma);
    // The count is tested after posting, so it covers the row just typed as well as rows posted
    // before. When it is zero, nothing is written.
    if (t->changeCount() > 0) dmTreinamento->aplica(t);
}

// Like gravaTurma, it lets a failure pass to the caller. A successful write is followed by reading
// the list again, so values shown in the grid come from the database.
void TfrmGestaoTreinamento::gravaTreinamento() {
    // A training posted is written at once, also when a move or another
    // command posted it.
    ClientDataSet* t = dmTreinamento->cdsTreinamento;
    GravaSeEditando(t, dtsTreinamento);
    // Many commands call this as a first step; with nothing changed it ends here and the list is
    // not reloaded.
    if (t->changeCount() == 0) return;
    dmTreinamento->aplica(t);
    dmTreinamento->recarregaTreinamentos();
}

// Takes the totals from the module and shows them; the count of days, the course hours including
// breaks, and the breaks alone each have a label. The hours are also kept in TotalCargaHoraria.
void TfrmGestaoTreinamento::CalculaTotais() {
    const evaluation::TotaisDias t = dmTreinamento->totais();
    lblTotalDias->setText(QStringLiteral("Total de Dias: %1").arg(t.Dias));
    lblCargaHoraria->setText(s("Carga Horária do Curso (Somando os Intervalos): ") + HorasMinutosTexto(t.Horas, t.Minutos, 0));
    lblTotalIntervalo->setText(QStringLiteral("Total de Intervalo: ") + HorasMinutosTexto(t.HorasIntervalo, t.MinutosIntervalo, 0));
    TotalCargaHoraria = t.CargaHoraria();
}

// Loads the people who can be enrolled and adapts the participants grid to the validity of the
// training. It is called on entering the tab, on a change of filter and after each enrolment or
// removal.
void TfrmGestaoTreinamento::CarregaCandidatos() {
    ui::executa([this] {
        // Without a selected team 0 is passed, together with the filter chosen in the radio group.
        const int equipe = cbxEquipe->currentIndex() >= 0 ? cbxEquipe->currentData().toInt() : 0;
        dmTreinamento->carregaCandidatos(rdgListar->checkedId(), equipe);
    });
    // The renewal date is shown and typed only for a training with validity.
    const bool com = !dmTreinamento->semValidade();
    if (com)
        dbgParticipantes->setColumns({{QStringLiteral("Nome"), QStringLiteral("Participantes"), 260},
                                      {QStringLiteral("DataRenovacao"), s("Data Ultima Renovação"), 150}});
    else
        dbgParticipantes->setColumns({{QStringLiteral("Nome"), QStringLiteral("Participantes"), 300}});
    // Saving participants concerns the renewal dates, so the button appears together with that
    // column. The shortcut in salvaParticipantes follows the same rule.
    actSalvarParticipantes->setVisible(com);
    actSalvarParticipantes->setEnabled(access::podeEscrever(this));
    habilitaParticipantes();
}

// The single transfers need one row and the "all" transfers at least two, where they differ from
// the single ones. With one candidate ">" is on and ">>" is off. A dataset that is not open counts
// as zero rows.
void TfrmGestaoTreinamento::habilitaParticipantes() {
    const int candidatos = dmTreinamento->cdsCandidato->active() ? dmTreinamento->cdsCandidato->recordCount() : 0;
    const int inscritos = dmTreinamento->cdsParticipante->active() ? dmTreinamento->cdsParticipante->recordCount() : 0;
    actColaboradorPaticipa->setEnabled(candidatos >= 1);
    actColaboradorPaticipaTodos->setEnabled(candidatos >= 2);
    actExcluirParticipante->setEnabled(inscritos >= 1);
    actExcluirParticipanteTodos->setEnabled(inscritos >= 2);
}

// Sets the class commands, the "none found" labels and the caption of the notes from the current
// class. It runs on moves and edits of the class dataset and after each class command.
void TfrmGestaoTreinamento::habilitaTurmas() {
    ClientDataSet* t = dmTreinamento->cdsTurma;
    if (!t->active()) return;
    const bool temTurma = !t->isEmpty();
    const bool escreve = access::podeEscrever(this);
    // Joins three conditions: write permission, a class selected and that class not concluded.
    // Concluding it and changing its members all depend on this value.
    const bool aberta = escreve && temTurma && !dmTreinamento->turmaConcluida();
    const bool editando = t->isEditing();
    dsInserirTurma->setEnabled(escreve);
    // A class being typed hides the label as well, since the form below is then in use.
    pnlSemTurma->setVisible(!temTurma && !editando);
    const QString titulo = temTurma ? t->fieldByName(QStringLiteral("Titulo")).asString() : QString();
    lblObsTurma->setText(s("Observações da turma: \"%1\"").arg(titulo.isEmpty() ? QStringLiteral("-") : titulo));
    actFinalizarTurma->setEnabled(temTurma && aberta && !editando);
    dsExluirTurma->setEnabled(escreve && temTurma && !editando);
    // Stays on for changes that were posted but not written, which a move to another row can leave
    // behind. Cancelling applies just to an edit still open.
    dsSalvarTurma->setEnabled(editando || t->changeCount() > 0);
    dsCancelarTurma->setEnabled(editando);
    // Members are added and removed on their own page, so both commands are off while the list of
    // classes is showing.
    const bool membros = pgcTurmas->currentWidget() == tabTurmaParticipantes;
    const bool semCandidato = !dmTreinamento->cdsCandidatoTurma->active() || dmTreinamento->cdsCandidatoTurma->isEmpty();
    const bool semMembro = !dmTreinamento->cdsTurmaColaborador->active() || dmTreinamento->cdsTurmaColaborador->isEmpty();
    pnlSemCandidatoTurma->setVisible(semCandidato);
    pnlSemMembroTurma->setVisible(semMembro);
    actAddColaboradorTurma->setEnabled(membros && aberta && !dmTreinamento->cdsCandidatoTurma->isEmpty());
    actRemoveColaboradorTurma->setEnabled(membros && aberta && dmTreinamento->cdsTurmaColaborador->active() &&
                                          !dmTreinamento->cdsTurmaColaborador->isEmpty());
}

// Writes the participants' renewal dates. The result tells the caller whether it may go on, not
// whether something was saved; avisa asks for a message when something was.
bool TfrmGestaoTreinamento::salvaParticipantes(bool avisa) {
    // Without validity there are no dates to save, and without write permission none can be. Both
    // give true, so leaving the page or closing the window is not held up.
    if (dmTreinamento->semValidade() || !access::podeEscrever(this)) return true;
    int n = 0;
    const bool ok = ui::executa([&] { n = dmTreinamento->salvaParticipantes(); }, ui::Ampulheta::Sim);
    // With n at 0 nothing needed writing, and the user leaves the tab without a message.
    if (ok && n > 0 && avisa) ui::showInfo(QStringLiteral("Participantes salvos com sucesso."));
    return ok;
}

// Enrols the selected candidate, or all those listed. The editable check comes first, so a
// training that may not change is refused before any button or list is touched.
void TfrmGestaoTreinamento::incluiParticipantes(bool todos) {
    if (!ui::executa([this] { dmTreinamento->verificaEditavel(); })) return;
    QAction* a = todos ? actColaboradorPaticipaTodos : actColaboradorPaticipa;
    // Turned off while the work runs, to keep a second click from starting it again.
    // CarregaCandidatos at the end turns it back on if there are still enough candidates.
    a->setEnabled(false);
    ClientDataSet* c = dmTreinamento->cdsCandidato;
    // The ids are collected before the first enrolment, so the loop below does not depend on a
    // dataset that may change under it.
    QList<int> ids;
    if (todos) {
        for (c->first(); !c->eof(); c->next()) ids << c->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    } else if (!c->isEmpty()) {
        ids << c->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    }
    ui::WaitCursor espera;
    // Each person has a separate guarded call. Of three candidates with the second one failing,
    // the first and third are enrolled, the count goes up by 2 and one error is shown.
    for (int id : ids) {
        bool inserido = false;
        ui::executa([&] { inserido = dmTreinamento->inscreve(id); });
        if (inserido) ++TotalAtualizacaoMembros;
        else ui::showError(QStringLiteral("Ocorreu um erro ao inserir o colaborador, tente novamente."));
    }
    // Participants are read before the candidates, as CarregaCandidatos ends by setting the
    // buttons from the size of both lists.
    ui::executa([this] { dmTreinamento->recarregaParticipantes(); });
    CarregaCandidatos();
}

// Removes the selected participant, or all of them, after a question. For a training with validity
// the question also warns that the record in the employees' courses is removed.
void TfrmGestaoTreinamento::removeParticipantes(bool todos) {
    if (!ui::executa([this] { dmTreinamento->verificaEditavel(); })) return;
    ClientDataSet* p = dmTreinamento->cdsParticipante;
    if (p->isEmpty()) return;
    const bool com = !dmTreinamento->semValidade();
    QString pergunta;
    if (todos) {
        if (com) pergunta = s("Se você remover os participantes, o registro do treinamento de seus cursos e formações serão removidos.\n\n");
        pergunta += s("Tem certeza que deseja remover todos os participantes?");
    } else {
        if (com) pergunta = s("Se você remover o participante, o registro do treinamento será removido de seus cursos e formação.\n\n");
        pergunta += s("Tem certeza que deseja remover o participante selecionado?");
    }
    if (!ui::confirm(pergunta)) return;
    // Both buttons go off after the answer, so cancelling leaves them as they were.
    // CarregaCandidatos sets them again from the new lists, also when the removal fails.
    actExcluirParticipante->setEnabled(false);
    actExcluirParticipanteTodos->setEnabled(false);
    const int id = todos ? 0 : p->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    ui::executa([&] {
        dmTreinamento->removeParticipante(id);
        // Goes up by one even when everyone is removed, since mudouPagina just tests for a value
        // other than zero. A failed removal skips it.
        ++TotalAtualizacaoMembros;
        dmTreinamento->recarregaParticipantes();
    });
    CarregaCandidatos();
}

// Deletes the current training. A refusal, a "no" or a failed write ends the lambda early, and the
// refresh after it still runs.
void TfrmGestaoTreinamento::excluiTreinamento() {
    ClientDataSet* t = dmTreinamento->cdsTreinamento;
    if (t->isEmpty()) return;
    ui::executa([&] {
        // Checked before the question, so the user is asked just about a training that can be
        // deleted.
        dmTreinamento->verificaExclusao();
        if (!ui::confirmaExclusao(s("o treinamento selecionado"))) return;
        t->remove();
        dmTreinamento->aplica(t);
        // After the list, the four detail datasets are read again too, so rows of the deleted
        // training do not stay on screen.
        dmTreinamento->recarregaTreinamentos();
        dmTreinamento->cdsData->refresh();
        dmTreinamento->cdsParticipante->refresh();
        dmTreinamento->cdsEmail->refresh();
        dmTreinamento->cdsTurma->refresh();
        pgcPrincipal->setCurrentWidget(tabLista);
    });
    treinamentoMudou();
}

void TfrmGestaoTreinamento::concluiTreinamento() {
    // What is still being typed has to be in the database before the training is concluded, so a
    // refused save ends the command.
    if (!gravaPendentes()) return;
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja concluir o treinamento?"))) return;
    const bool ok = ui::executa(
        [this] {
            // A "no" here does not cancel anything: the training is concluded in both cases, and
            // the answer decides whether it is linked to the participants' courses.
            const bool vincular =
                ui::confirm(QStringLiteral("Deseja vincular este treinamento ao Cursos e Treinamentos dos colaboradores participantes?"));
            CalculaTotais();
            dmTreinamento->concluiTreinamento(vincular);
        },
        ui::Ampulheta::Sim);
    if (!ok) return;
    // Goes back to the list after success; a failure returned earlier and leaves the user on the
    // same page.
    pgcPrincipal->setCurrentWidget(tabLista);
    ui::showInfo(s("Treinamento concluído com sucesso."), s("Atenção"));
    treinamentoMudou();
}

// The base class applies the access rights first. The state of the data is then applied on top, as
// a right alone does not make a command available for an empty list or a concluded training.
void TfrmGestaoTreinamento::aplicaDireitos() {
    ui::TfrmBase::aplicaDireitos();
    actSalvarParticipantes->setEnabled(access::podeEscrever(this));
    treinamentoMudou();
}

// The training is written before the dialog opens, because the dialog works on the same module and
// its datasets.
void TfrmGestaoTreinamento::defineValidade() {
    if (!access::podeEscrever(this)) return;
    if (!ui::executa([this] { gravaTreinamento(); })) return;
    auto dlg = std::make_unique<TfrmValidadeTreinamento>(sessao_, this, dmTreinamento);
    ui::execModal(dlg.get());
    // Validity decides the columns of the participants grid, so it is rebuilt when it is the one
    // on display. Otherwise entering its tab does that.
    if (pgcPrincipal->currentWidget() == tabDetalhes && pgcDetalhes->currentWidget() == tabColaboradores) CarregaCandidatos();
    treinamentoMudou();
}

// Opens the generator of class days. Everything typed so far, the training and its days, is
// written first, because the generator writes to the database directly and the list of days is
// reloaded afterwards.
void TfrmGestaoTreinamento::configuraDias() {
    if (!ui::executa([this] {
            dmTreinamento->verificaEditavel();
            gravaTreinamento();
            GravaSeEditando(dmTreinamento->cdsData, dtsData);
            dmTreinamento->aplica(dmTreinamento->cdsData);
        }))
        return;
    // Read after the save, so that a training typed a moment ago has been written by now. An id
    // below 1 means there is no training to generate days for.
    const int id = dmTreinamento->TreinamentoID();
    if (id < 1) return;
    ui::executa([&] {
        auto dlg = std::make_unique<TfrmConfigTreinamento>(sessao_, this, id);
        ui::execModal(dlg.get());
    });
    // Runs whether the dialog was confirmed or cancelled; the dataset has no part in what the
    // generator writes and has to be read again to show it.
    ui::executa([this] {
        dmTreinamento->cdsData->refresh();
        dmTreinamento->filtraDetalhes();
    });
    CalculaTotais();
}

// Opens the file manager for the current training; without one, a message says that it has to be
// selected first.
void TfrmGestaoTreinamento::gerenciaArquivos() {
    const int id = dmTreinamento->TreinamentoID();
    if (id < 1) {
        ui::showInfo(QStringLiteral("Necessario selecionar um treinamento"));
        return;
    }
    ui::executa(
        [&] {
        auto dlg = std::make_unique<TfrmGerenciadorArquivos>(sessao_, this, id);
        ui::execModal(dlg.get());
        },
        ui::Ampulheta::Sim);
    // The list has a column about the files, so it is read again after files may have been added
    // or deleted.
    ui::executa([this] { dmTreinamento->recarregaTreinamentos(); });
    treinamentoMudou();
}

// Opens the notification dialog for the current training. An id of 0 stands for a new message;
// another value is the message to edit.
void TfrmGestaoTreinamento::novaMensagem(int TreinamentoEmailID) {
    const int id = dmTreinamento->TreinamentoID();
    if (id < 1) return;
    ui::executa(
        [&] {
        auto dlg = std::make_unique<TfrmConfigEnvioNotificacao>(sessao_, this, TreinamentoEmailID, id);
        ui::execModal(dlg.get());
        },
        ui::Ampulheta::Sim);
    // Read again even after a cancel, as the window does not look at how the dialog ended.
    ui::executa([this] { dmTreinamento->recarregaNotificacoes(); });
}

// Deletes the selected class after a question. The early returns inside the lambda skip the
// deletion but not the final habilitaTurmas.
void TfrmGestaoTreinamento::excluiTurma() {
    ClientDataSet* t = dmTreinamento->cdsTurma;
    if (t->isEmpty() || !access::podeEscrever(this)) return;
    ui::executa([&] {
        if (dmTreinamento->turmaConcluida()) {
            ui::showInfo(s("Não é possivel excluir uma turma concluida."));
            return;
        }
        // The number of members is asked for this one class and added to the question when it is
        // above zero, so the user knows that people are enrolled in it.
        const int n = dmTreinamento->membrosTurma(dmTreinamento->TreinamentoTurmaID());
        QString pergunta = QStringLiteral("Deseja mesmo excluir essa turma?");
        if (n > 0) pergunta += QStringLiteral("\n\nEssa turma possui %1 colaboradores participantes.").arg(n);
        if (!ui::confirm(pergunta)) return;
        t->remove();
        dmTreinamento->aplica(t);
        // With the class gone the selection falls on another one or on none, and the member lists
        // are read again to match.
        dmTreinamento->recarregaMembros();
    });
    habilitaTurmas();
}

// Concludes the selected class in three steps: a warning that it cannot be changed afterwards, the
// completion date, and the write. The first line repeats the conditions of the button, so the
// method holds them on its own as well.
void TfrmGestaoTreinamento::concluiTurma() {
    if (dmTreinamento->cdsTurma->isEmpty() || dmTreinamento->turmaConcluida() || !access::podeEscrever(this)) return;
    if (!ui::confirm(s("Ao concluir uma turma você não poderá mais realizar nenhuma alteração na mesma.\n\n"
                       "Deseja mesmo concluir essa turma?")))
        return;
    auto dlg = std::make_unique<TfrmDataFinalizacaoTurma>(sessao_, this);
    const bool confirmou = ui::execModal(dlg.get()) == QDialog::Accepted;
    // A cancelled dialog gives a null date, which the validity test below turns into a silent end
    // of the command.
    const QDate data = confirmou ? dlg->data() : QDate();
    if (!data.isValid()) return;
    if (ui::executa([&] { dmTreinamento->concluiTurma(data); })) ui::showInfo(QStringLiteral("Turma concluida com sucesso."));
    habilitaTurmas();
}

// Called before the window closes; false keeps it open. The order is the edit in progress first,
// then the class, training and days, and last the participants.
bool TfrmGestaoTreinamento::preparaFechamento() {
    // A refused or failed save keeps the window open with what was typed.
    if (!ui::confirmaEdicao(this) || !gravaPendentes()) return false;
    // Participants are saved here when their tab is the one on display; leaving that tab earlier
    // has already started its own save.
    if (pgcPrincipal->currentWidget() == tabDetalhes && pgcDetalhes->currentWidget() == tabColaboradores)
        return salvaParticipantes(true);
    return true;
}

} // namespace talvane
