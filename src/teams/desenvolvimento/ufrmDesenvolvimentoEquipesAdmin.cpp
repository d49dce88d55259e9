/*
 * Maintains the team development packages: list, details and meetings sit on three tabs over
 * datasets that belong to one data module. The constructor builds and binds the widgets; the first
 * show opens the data. User tab changes go through MudaPagina, which stores typed indicators,
 * refuses the change during a package edit and reads the data of the page entered. The flag
 * trocando_ marks tab changes made by the code, and paginaAtual_ must follow each of them. Package
 * edits end in Salvar or Cancelar; participants and meetings are written through teams helpers or
 * the meeting window, after which the lists are read again.
 */
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"

#include "core/ui/ajustetela.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/access/controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/exclusao.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/udmDesenvolvimentoEquipesAdmin.h"
#include "teams/desenvolvimento/graficoPassos.h"
#include "teams/desenvolvimento/telaPacotes.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"
#include "teams/desenvolvimento/ufrmRelatorioGestaoEncontroSelEncontro.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QScopeGuard>
#include <QAction>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

// Builds in a fixed order: data module, dataset pointers, data sources, actions, pages, wiring.
// Each stage uses pointers set by the one before, so a widget bound to a dataset must come after
// that dataset's pointer is filled. Nothing is opened here; showEvent does that through abre.
TfrmDesenvolvimentoEquipesAdmin::TfrmDesenvolvimentoEquipesAdmin(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmDesenvolvimentoEquipesAdmin"));
    setWindowTitle(QStringLiteral("Desenvolvimento de Equipes"));
    resize(1180, 860);
    dm_ = new TdmDesenvolvimentoEquipesAdmin(sessao_, this);
    // These are borrowed pointers to datasets that live in dm_. The window opens, closes and edits
    // them but does not delete them.
    cdsGestaoEncontro = dm_->cdsGestaoEncontro;
    cdsEmpresa = dm_->cdsEmpresa;
    cdsUsuarios = dm_->cdsUsuarios;
    cdsAnalistaVorstico = dm_->cdsAnalistaVorstico;
    cdsGEI = dm_->cdsGEI;
    cdsGEE = dm_->cdsGEE;
    // The handler reads the widget pointers when a refusal arrives, not now, which is why it can
    // be set before the widgets below exist.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        const QString& campo = r.campo;
        // The refused field decides where the focus goes: "DataMeta" leads to edtDataMeta, and a
        // name outside the four listed falls through to the indicators grid. The casts give the
        // branches of the conditional one common pointer type.
        QWidget* w = campo == QLatin1String("EmpresaID") ? static_cast<QWidget*>(cbxEmpresa)
                     : campo == QLatin1String("Titulo") ? static_cast<QWidget*>(edtTitulo)
                     : campo == QLatin1String("DataMeta") ? static_cast<QWidget*>(edtDataMeta)
                     : campo == QLatin1String("EncontroFinalizado") ? static_cast<QWidget*>(chkPacoteFinalizado)
                                                                    : static_cast<QWidget*>(grdIndicadores);
        if (w) w->setFocus();
    };
    dsGestaoEncontro = new data::DataSource(cdsGestaoEncontro, this);
    dsGEE = new data::DataSource(cdsGEE, this);

    // ---- actions and tool bar -------------------------------------------------------------------
    actNovo = ui::acao(this, "actNovo", QStringLiteral("&Novo"), QStringLiteral("Inserir Novo Desenvolvimento"),
                       access::Tag::Inclui);
    actSalvar = ui::acao(this, "actSalvar", QStringLiteral("&Salvar"), QStringLiteral("Salvar Desenvolvimento Selecionado"),
                         access::Tag::Salva);
    actCancelar = ui::acao(this, "actCancelar", QStringLiteral("&Cancelar"),
                           QStringLiteral("Cancelar Edição do Desenvolvimento Selecionado"), access::Tag::Cancela);
    actExcluir = ui::acao(this, "actExcluir", QStringLiteral("&Excluir"),
                          QStringLiteral("Excluir Desenvolvimento Selecionado"), access::Tag::ExcluiImportaExporta);
    actRelEncontro = ui::acao(this, "actRelEncontro", QStringLiteral("Relatório de Encontros"),
                              QStringLiteral("Relatório de Encontros"), access::Tag::Nenhuma);
    actFechar = ui::acao(this, "actFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar Formulário"),
                         access::Tag::Nenhuma);
    actNovoIndicador = ui::acao(this, "actNovoIndicador", QStringLiteral("&Novo"), QStringLiteral("Inserir Novo Indicador"),
                                access::Tag::Inclui);
    actEditarIndicador = ui::acao(this, "actEditarIndicador", QStringLiteral("Editar"),
                                  QStringLiteral("Editar Indicador Selecionado"), access::Tag::Salva);
    actSalvarIndicador = ui::acao(this, "actSalvarIndicador", QStringLiteral("&Salvar"),
                                  QStringLiteral("Salvar Indicador Selecionado"), access::Tag::Salva);
    actExcluirIndicador = ui::acao(this, "actExcluirIndicador", QStringLiteral("&Excluir"),
                                   QStringLiteral("Excluir Indicador Selecionado"), access::Tag::ExcluiImportaExporta);
    actConcluirCancelarIndicador = ui::acao(this, "actConcluirCancelarIndicador", QStringLiteral("Concluir"),
                                            QStringLiteral("Concluir / Cancelar Indicador Selecionado"), access::Tag::Outra);
    actNovoEncontro = ui::acao(this, "actNovoEncontro", QStringLiteral("Novo Encontro"),
                               QStringLiteral("Inserir Novo Encontro"), access::Tag::Inclui);
    actEditarEncontro = ui::acao(this, "actEditarEncontro", QStringLiteral("Editar Encontro"),
                                 QStringLiteral("Editar Encontro Selecionado"), access::Tag::Salva);
    actExcluirEncontro = ui::acao(this, "actExcluirEncontro", QStringLiteral("Excluir Encontro"),
                                  QStringLiteral("Excluir Encontro Selecionado"), access::Tag::ExcluiImportaExporta);

    auto* tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tlbPrincipal"));
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {actNovo, actSalvar, actCancelar, actExcluir, actRelEncontro, actFechar}) tb->addAction(a);

    // The order of the addTab calls below is part of the logic: pgDesenvolvimentos, pgDetalhes and
    // pgEncontros are used as tab indexes, and the index from the tab signal goes straight to
    // MudaPagina. A tab inserted or moved needs those constants changed with it.
    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->setTabPosition(QTabWidget::South);

    // ---- "Desenvolvimentos" ------------------------------------------------------------------------
    auto* tsLista = new QWidget;
    auto* vl = new QVBoxLayout(tsLista);
    // The helper makes the radio buttons and their group. The buttons are kept as members for abre
    // and Salvar, while the group is used once more in the wiring, where the id of the chosen
    // button becomes the filter mode.
    const teams::FiltroPacotes filtro = teams::criaFiltroPacotes(tsLista, this);
    rbAbertos = filtro.rbAbertos;
    rbConcluidos = filtro.rbConcluidos;
    rbTodos = filtro.rbTodos;
    grdPacotes = new ui::DBGrid(tsLista);
    grdPacotes->setObjectName(QStringLiteral("grdPacotes"));
    grdPacotes->setDataSource(dsGestaoEncontro);
    grdPacotes->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título da Meta"), 600},
                            {QStringLiteral("calcTotalPassos"), QStringLiteral("Passos"), 80}});
    // The list is for choosing a package; its fields are edited on the details page, which is
    // bound to the same data source and so follows the row selected here.
    grdPacotes->setReadOnly(true);
    grdPacotes->setDeleteKeyEnabled(false);
    vl->addWidget(filtro.grupo);
    vl->addWidget(grdPacotes, 1);
    pgcPrincipal->addTab(tsLista, QStringLiteral("Desenvolvimentos"));

    // ---- "Detalhes" -------------------------------------------------------------------------------
    auto* tsDetalhes = new QWidget;
    auto* gd = new QGridLayout(tsDetalhes);
    auto* gbPacote = new QWidget(tsDetalhes);
    ui::Formulario f(gbPacote, dsGestaoEncontro);
    cbxEmpresa = f.lookup(QStringLiteral("Empresa:"), QStringLiteral("cbxEmpresa"), QStringLiteral("EmpresaID"), cdsEmpresa,
                          QStringLiteral("EmpresaID"), QStringLiteral("RazaoSocial"));
    edtTitulo = f.texto(QStringLiteral("Título da Meta:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    edtDataMeta = f.data(QStringLiteral("Data Meta:"), QStringLiteral("edtDataMeta"), QStringLiteral("DataMeta"));
    cbxUsuario = f.lookup(QStringLiteral("Usuário Responsável:"), QStringLiteral("cbxUsuario"), QStringLiteral("UsuarioID"),
                          cdsUsuarios, QStringLiteral("UsuarioID"), QStringLiteral("Nome"));
    chkMetasFinalizadas = f.check(QStringLiteral("Metas Finalizadas"), QStringLiteral("chkMetasFinalizadas"),
                                  QStringLiteral("EncontroFinalizado"));
    memObjetivo = f.memo(QStringLiteral("Descritivo da Meta:"), QStringLiteral("memObjetivo"), QStringLiteral("Objetivo"), 90);
    gd->addWidget(gbPacote, 0, 0);

    auto* gbIndicadores = ui::grupo(tsDetalhes, QStringLiteral("Indicadores:"), QStringLiteral("gbIndicadores"));
    auto* vi = new QVBoxLayout(gbIndicadores);
    auto* hi = new QHBoxLayout;
    // Button names derive from the action names by dropping the first three letters:
    // "actNovoIndicador" gives "NovoIndicador" and then "btnNovoIndicador". An action without a
    // three-letter prefix would lose part of its name.
    for (QAction* a : {actNovoIndicador, actEditarIndicador, actSalvarIndicador, actExcluirIndicador, actConcluirCancelarIndicador})
        hi->addWidget(ui::actionButton(a, QStringLiteral("btn") + a->objectName().mid(3), gbIndicadores));
    hi->addStretch(1);
    vi->addLayout(hi);
    grdIndicadores = new ui::DBGrid(gbIndicadores);
    grdIndicadores->setObjectName(QStringLiteral("grdIndicadores"));
    // The data source is a child of the dataset itself, so it lasts as long as cdsGEI and needs no
    // member here.
    grdIndicadores->setDataSource(new data::DataSource(cdsGEI, cdsGEI));
    // "Indicador" must stay the second column: the new-indicator action puts the cursor on column
    // 1, counted from 0, so that the text can be typed at once.
    grdIndicadores->setColumns({{QStringLiteral("Feito"), QStringLiteral("Concluído"), 70},
                                {QStringLiteral("Indicador"), QStringLiteral("Indicador"), 420}});
    // Unlike the grids of packages and meetings, this one is not set read-only: indicators are
    // typed in its cells. They stay in cdsGEI until a save, a page change or the closing of the
    // window applies them.
    grdIndicadores->setRowSelect(false);
    grdIndicadores->setDeleteKeyEnabled(false);
    grdIndicadores->setSortOnTitleClick(false);
    vi->addWidget(grdIndicadores);
    gd->addWidget(gbIndicadores, 0, 1);

    auto* gbProgresso = new QWidget(tsDetalhes);
    auto* fp = new QFormLayout(gbProgresso);
    // The captions sit closer to their bars here than in the goals viewer.
    const teams::BarrasPacote barras = teams::criaBarrasPacote(fp, gbProgresso, 1);
    pbPassos = barras.pbPassos;
    pbLinhaTempo = barras.pbLinhaTempo;
    lblAvisoLinhaTempo = barras.lblAvisoLinhaTempo;
    // The chart view is made once; atualizaGrafico later replaces what it shows.
    chtPassos = teams::criaGraficoPassos(gbProgresso, 240);
    fp->addRow(chtPassos);
    gd->addWidget(gbProgresso, 1, 0);

    auto* gbParticipantes = new QWidget(tsDetalhes);
    auto* gp = new QGridLayout(gbParticipantes);
    lstEmpresa = new QListWidget(gbParticipantes);
    lstEmpresa->setObjectName(QStringLiteral("lstEmpresa"));
    // Extended selection lets several employees be moved with one click; escolhidos reads the
    // selection of either list.
    lstEmpresa->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstEncontro = new QListWidget(gbParticipantes);
    lstEncontro->setObjectName(QStringLiteral("lstEncontro"));
    lstEncontro->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblNaoParticipantes = ui::rotulo(gbParticipantes, QStringLiteral("Não participantes: 0"), QStringLiteral("lblNaoParticipantes"));
    lblParticipantes = ui::rotulo(gbParticipantes, QStringLiteral("Participantes: 0"), QStringLiteral("lblParticipantes"));
    btnAdicionar = ui::botao(gbParticipantes, QStringLiteral(">"), QStringLiteral("btnAdicionar"));
    btnAdicionar->setToolTip(QStringLiteral("Adicionar Colaborador Selecionado"));
    btnAdicionarTodos = ui::botao(gbParticipantes, QStringLiteral(">>"), QStringLiteral("btnAdicionarTodos"));
    btnAdicionarTodos->setToolTip(QStringLiteral("Adicionar Todos Colaboradores"));
    btnRemover = ui::botao(gbParticipantes, QStringLiteral("<"), QStringLiteral("btnRemover"));
    btnRemover->setToolTip(QStringLiteral("Remover Integrante Selecionado"));
    btnRemoverTodos = ui::botao(gbParticipantes, QStringLiteral("<<"), QStringLiteral("btnRemoverTodos"));
    btnRemoverTodos->setToolTip(QStringLiteral("Remover Todos Integrantes"));
    // The participant buttons write at once and follow the rule of the bit-map
    // buttons: tag 1, withheld below change.
    for (QPushButton* b : {btnAdicionar, btnAdicionarTodos, btnRemover, btnRemoverTodos}) access::usaRegraDeBotao(b);
    auto* botoesP = new QVBoxLayout;
    botoesP->addStretch(1);
    for (QPushButton* b : {btnAdicionar, btnAdicionarTodos, btnRemover, btnRemoverTodos}) botoesP->addWidget(b);
    botoesP->addStretch(1);
    gp->addWidget(new QLabel(QStringLiteral("Colaborador(es) da Empresa:"), gbParticipantes), 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("Colaborador(es) no Encontro:"), gbParticipantes), 0, 2);
    gp->addWidget(lblNaoParticipantes, 1, 0);
    gp->addWidget(lblParticipantes, 1, 2);
    gp->addWidget(lstEmpresa, 2, 0);
    gp->addLayout(botoesP, 2, 1);
    gp->addWidget(lstEncontro, 2, 2);
    // Bound to the same field as chkMetasFinalizadas, EncontroFinalizado, so both boxes show and
    // change one value of the package.
    chkPacoteFinalizado = ui::campoCheck(gbParticipantes, QStringLiteral("Pacote Finalizado?"), QStringLiteral("chkPacoteFinalizado"),
                                         dsGestaoEncontro, QStringLiteral("EncontroFinalizado"));
    gp->addWidget(chkPacoteFinalizado, 3, 2);
    gd->addWidget(gbParticipantes, 1, 1);
    gd->setColumnStretch(0, 1);
    gd->setColumnStretch(1, 1);
    pgcPrincipal->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    // The package, its indicators, chart and participants scroll on a screen
    // shorter than they need; the command bar stays in view.
    ui::rolagemNaPagina(tsDetalhes);

    // ---- "Encontros" ------------------------------------------------------------------------------
    auto* tsEncontros = new QWidget;
    auto* ve = new QVBoxLayout(tsEncontros);
    auto* ht = new QHBoxLayout;
    ht->addWidget(new QLabel(QStringLiteral("Titulo da Meta:"), tsEncontros));
    lblTituloEncontros = ui::rotulo(tsEncontros, QString(), QStringLiteral("lblTituloEncontros"));
    // The caption is bound to the package's data source, so the meetings page names the current
    // package without code of its own on a page change.
    ui::bindLabel(lblTituloEncontros, dsGestaoEncontro, QStringLiteral("Titulo"));
    ht->addWidget(lblTituloEncontros, 1);
    ve->addLayout(ht);
    auto* he = new QHBoxLayout;
    for (QAction* a : {actNovoEncontro, actEditarEncontro, actExcluirEncontro})
        he->addWidget(ui::actionButton(a, QStringLiteral("btn") + a->objectName().mid(3), tsEncontros));
    he->addStretch(1);
    ve->addLayout(he);
    grdEncontros = new ui::DBGrid(tsEncontros);
    grdEncontros->setObjectName(QStringLiteral("grdEncontros"));
    grdEncontros->setDataSource(dsGEE);
    grdEncontros->setColumns({{QStringLiteral("Efetivado"), QStringLiteral("Efetivado?"), 80},
                              {QStringLiteral("EncontroNum"), QStringLiteral("Nº"), 50},
                              {QStringLiteral("Data"), QStringLiteral("Data"), 90},
                              {QStringLiteral("HoraInicio"), QStringLiteral("Hora Início"), 80},
                              {QStringLiteral("HoraFim"), QStringLiteral("Hora Fim"), 80},
                              {QStringLiteral("Passos"), QStringLiteral("Passos"), 60},
                              {QStringLiteral("calcHorasEncontro"), QStringLiteral("Duração"), 120},
                              {QStringLiteral("Tema"), QStringLiteral("Tema"), 400}});
    // Meetings are not edited in the grid. They are created and changed in their own window, and
    // this list is read again after it closes.
    grdEncontros->setReadOnly(true);
    grdEncontros->setDeleteKeyEnabled(false);
    grdEncontros->setSortOnTitleClick(false);
    ve->addWidget(grdEncontros, 1);
    ve->addWidget(new QLabel(QStringLiteral("Detalhes do Encontro:"), tsEncontros));
    memDetalhesEncontro = ui::campoMemo(tsEncontros, QStringLiteral("memDetalhesEncontro"), dsGEE, QStringLiteral("Detalhes"), 120);
    // Shows the details of the meeting selected in the grid above, through the same data source,
    // and like the grid does not take typing.
    memDetalhesEncontro->setReadOnly(true);
    ve->addWidget(memDetalhesEncontro);
    pgcPrincipal->addTab(tsEncontros, QStringLiteral("Encontros"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(tb);
    v->addWidget(pgcPrincipal, 1);

    // ---- wiring -----------------------------------------------------------------------------------
    ui::aoAcionar(actNovo, [this] { Novo(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actSalvar, [this] { Salvar(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actCancelar, [this] { Cancelar(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actExcluir, [this] { Excluir(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actRelEncontro, [this] { RelatorioEncontros(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actFechar, [this] { reject(); });
    ui::aoAcionar(actNovoEncontro, [this] { NovoEncontro(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actEditarEncontro, [this] { EditarEncontro(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actExcluirEncontro, [this] { ExcluirEncontro(); }, ui::Ampulheta::Sim);
    // The double click goes through the action, so it runs the same code as the button and does
    // nothing while atualizaAcoesEncontro has the action disabled.
    ui::aoDuploCliqueRegistro(grdEncontros, access::tagOf(actEditarEncontro), [this] {
        if (actEditarEncontro->isEnabled()) actEditarEncontro->trigger();
    });
    ui::aoEscolher(filtro.botoes, access::Tag::Nenhuma, [this](int id) { FiltraPacotes(id); });
    ui::aoDuploCliqueRegistro(grdPacotes, access::Tag::Nenhuma, [this] {
        if (!cdsGestaoEncontro->isEmpty()) MudaPagina(pgDetalhes);
    });
    // Tab changes made by the code arrive here too. With trocando_ set they are ignored; otherwise
    // putting back a refused tab would start another MudaPagina from inside the first.
    ui::aoMudarAba(pgcPrincipal, [this](int i) {
        if (trocando_) return;
        ui::executa([this, i] { MudaPagina(i); });
    });
    ui::aoClicar(
        btnAdicionar, access::Tag::Inclui, [this] { AdicionaParticipantes(false); }, ui::Ampulheta::Sim);
    ui::aoClicar(
        btnAdicionarTodos, access::Tag::Inclui, [this] { AdicionaParticipantes(true); }, ui::Ampulheta::Sim);
    ui::aoClicar(
        btnRemover, access::Tag::Inclui, [this] { RemoveParticipantes(false); }, ui::Ampulheta::Sim);
    ui::aoClicar(
        btnRemoverTodos, access::Tag::Inclui, [this] { RemoveParticipantes(true); }, ui::Ampulheta::Sim);
    // An indicator needs the key of a stored package, so a package in edit is saved first. For a
    // new one, Salvar also reopens cdsGEI under the new key, and only then is the row appended.
    ui::aoAcionar(actNovoIndicador, [this] {
        gravaPacoteSeEditando();
        if (pacoteAtual() <= 0) return;
        cdsGEI->append();
        // The record number counts from 1 and the model's rows from 0: a new indicator that is
        // record 5 sits in row 4.
        grdIndicadores->setCurrentIndex(grdIndicadores->model()->index(cdsGEI->recNo() - 1, 1));
        grdIndicadores->setFocus();
    }, ui::Ampulheta::Sim);
    ui::aoAcionar(actEditarIndicador, [this] {
        if (cdsGEI->active() && !cdsGEI->isEmpty()) cdsGEI->edit();
    }, ui::Ampulheta::Sim);
    // Shared end of the indicator actions. Changes are applied before the refresh, because the
    // refresh reads the rows again from the database; a refused update aborts first, so the
    // refresh is not reached and the typed rows stay.
    auto aplicaIndicadores = [this] {
        if (cdsGEI->changeCount() > 0) cdsGEI->applyUpdatesOrAbort();
        cdsGEI->refresh();
        atualizaAcaoIndicador();
    };
    ui::aoAcionar(actSalvarIndicador, [this, aplicaIndicadores] {
        // A row still being typed must be posted before it can be applied with the other changes.
        if (cdsGEI->isEditing()) cdsGEI->post();
        aplicaIndicadores();
    }, ui::Ampulheta::Sim);
    ui::aoAcionar(actExcluirIndicador, [this, aplicaIndicadores] {
        if (!cdsGEI->active() || cdsGEI->isEmpty()) return;
        // Asked first, a new indicator too: "Não" keeps what was typed.
        const bool novo = cdsGEI->state() == data::DataSetState::Insert;
        if (!ui::excluiRegistro(*cdsGEI,
                                {.pergunta = ui::pergunta(ui::textoExclusao(QStringLiteral("o indicador selecionado")))}))
            return;
        // An indicator still in insert was not stored, so dropping it leaves nothing to apply and
        // only the action needs refreshing. For a stored one the deletion must still be sent to
        // the database.
        if (novo) atualizaAcaoIndicador();
        else aplicaIndicadores();
    }, ui::Ampulheta::Sim);
    // One action both concludes and reopens: it inverts Feito, posts and applies at once. A row
    // with Feito false becomes true, and atualizaAcaoIndicador then changes the caption from
    // "Concluir" to "Cancelar".
    auto concluiIndicador = [this, aplicaIndicadores] {
        if (!cdsGEI->active() || cdsGEI->isEmpty()) return;
        cdsGEI->edit();
        cdsGEI->fieldByName(QStringLiteral("Feito")).setAsBoolean(!cdsGEI->fieldByName(QStringLiteral("Feito")).asBoolean());
        cdsGEI->post();
        aplicaIndicadores();
    };
    ui::aoAcionar(actConcluirCancelarIndicador, concluiIndicador, ui::Ampulheta::Sim);
    // As with the meetings, the double click uses the action, which is disabled while a row is
    // being edited, so a double click made while typing does not flip Feito.
    ui::aoDuploCliqueRegistro(grdIndicadores, access::tagOf(actConcluirCancelarIndicador), [this] {
        if (actConcluirCancelarIndicador->isEnabled()) actConcluirCancelarIndicador->trigger();
    });
    // Both signals are needed: moving to another row can change Feito and thus the caption, while
    // starting or ending an edit changes whether the action is enabled without any move.
    connect(cdsGEI, &ClientDataSet::scrolled, this, [this] { atualizaAcaoIndicador(); });
    connect(cdsGEI, &ClientDataSet::stateChanged, this, [this] { atualizaAcaoIndicador(); });
    // Enter in a field does not press a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

// The handlers are cleared on all six datasets before the connection closes, so that no dataset
// event runs code of a window that is being destroyed.
TfrmDesenvolvimentoEquipesAdmin::~TfrmDesenvolvimentoEquipesAdmin() {
    for (ClientDataSet* d : {cdsGestaoEncontro, cdsEmpresa, cdsUsuarios, cdsAnalistaVorstico, cdsGEI, cdsGEE}) d->clearEventHandlers();
    fechaConexao(sessao_);
}

// Key of the current package, as the data module gives it. The callers take zero or less to mean
// that there is no stored package to work on.
int TfrmDesenvolvimentoEquipesAdmin::pacoteAtual() const { return dm_->pacoteAtual(); }

// A window can be shown more than once, but its data is opened on the first show only. The flag is
// set before abre runs, so a show event that arrives during the opening, or after a failed one,
// does not start it again.
void TfrmDesenvolvimentoEquipesAdmin::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] { abre(); }, ui::Ampulheta::Sim);
}

// First load of the window. The lookup datasets are opened before the packages whose fields refer
// to them, and the filter is chosen last because it works on the packages already read.
void TfrmDesenvolvimentoEquipesAdmin::abre() {
    // With trocando_ set, the tab signal does not reach MudaPagina, which would otherwise look at
    // datasets that are not open yet.
    trocando_ = true;
    pgcPrincipal->setCurrentIndex(pgDesenvolvimentos);
    trocando_ = false;
    paginaAtual_ = pgDesenvolvimentos;
    cdsAnalistaVorstico->open();
    cdsUsuarios->setParam(QStringLiteral("E"), sessao_.EmpresaID);
    cdsUsuarios->open();
    cdsEmpresa->setParam(QStringLiteral("E"), sessao_.EmpresaID);
    cdsEmpresa->open();
    abrePacotes();
    // The initial filter is applied through the callback, so FiltraPacotes also records its mode
    // in filtro_.
    teams::filtroInicialPacotes(*cdsGestaoEncontro, rbConcluidos, rbTodos, [this](int modo) { FiltraPacotes(modo); });
    grdPacotes->resizeColumnsToContents();
    atualizaAcoesEncontro();
}

// Reads the packages again for the company and user of the session. Closing loses the current row,
// so a caller that goes on with the same package must keep its key beforehand and locate it
// afterwards.
void TfrmDesenvolvimentoEquipesAdmin::abrePacotes() {
    cdsGestaoEncontro->close();
    cdsGestaoEncontro->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsGestaoEncontro->setParam(QStringLiteral("UsuarioID"), sessao_.UsuarioID);
    cdsGestaoEncontro->open();
}

// Applies a filter mode to the packages already read, without a new query here, and remembers it.
// Mode 2 shows every package; Salvar relies on that value.
void TfrmDesenvolvimentoEquipesAdmin::FiltraPacotes(int modo) {
    filtro_ = modo;
    teams::filtraPacotes(*cdsGestaoEncontro, modo);
}

// Moves to a page in four steps: refuse if not allowed, store the indicators when leaving the
// details, switch the tab, then load the new page. If storing or loading throws, the scope guards
// put the tab back, so the tab shown and paginaAtual_ stay in agreement.
void TfrmDesenvolvimentoEquipesAdmin::MudaPagina(int pagina) {
    // Without a package there is nothing to show on another page, and a package in edit must be
    // saved or cancelled first. Example: on page 0 with an empty list, a click on tab 1 ends with
    // the tab set back to 0. Asking for the page already current is not refused and loads it
    // again.
    const bool recusa = pagina != paginaAtual_ &&
                        (cdsGestaoEncontro->isEmpty() || (cdsGestaoEncontro->isEditing() && !trocando_));
    if (recusa) {
        trocando_ = true;
        pgcPrincipal->setCurrentIndex(paginaAtual_);
        trocando_ = false;
        return;
    }
    if (pagina != paginaAtual_ && paginaAtual_ == pgDetalhes) {
        // The indicators typed go with the package: stored on the way out of
        // its details (the next details read them again); refused, the details stay.
        auto fica = qScopeGuard([this] {
            trocando_ = true;
            pgcPrincipal->setCurrentIndex(paginaAtual_);
            trocando_ = false;
        });
        gravaIndicadores();
        // Reached only if the indicators were stored; from here on the tab may change. If
        // gravaIndicadores throws, the guard restores the details tab, and paginaAtual_ has not
        // been touched yet.
        fica.dismiss();
    }
    // Kept because vaiPara overwrites paginaAtual_ before the page is loaded, and the guard below
    // needs the page to return to.
    const int anterior = paginaAtual_;
    const auto vaiPara = [this](int p) {
        trocando_ = true;
        pgcPrincipal->setCurrentIndex(p);
        trocando_ = false;
        paginaAtual_ = p;
    };
    vaiPara(pagina);
    // A page that could not be read is not left on screen empty.
    auto volta = qScopeGuard([&] { vaiPara(anterior); });
    // The list page needs no loading, as its packages are already open. The other two read the
    // data of the current package and can throw.
    if (pagina == pgDetalhes) entraDetalhes();
    else if (pagina == pgEncontros) abreEncontros();
    volta.dismiss();
}

// Loads everything the details page shows for the current package: meetings with the chart,
// participants, indicators and bars. Cancelar also uses it to bring the stored state back on
// screen.
void TfrmDesenvolvimentoEquipesAdmin::entraDetalhes() {
    gravaIndicadores(); // read again below: what was typed is stored first
    abreEncontros();
    carregaParticipantes();
    cdsGEI->close();
    cdsGEI->setParam(QStringLiteral("GE"), pacoteAtual());
    cdsGEI->open();
    atualizaAcaoIndicador();
    atualizaBarras();
}

// Reads the meetings of the current package, then redraws the chart and sets the meeting actions
// from the result. The package cursor must already be on the right row, since the key comes from
// pacoteAtual; that is why callers locate the package first.
void TfrmDesenvolvimentoEquipesAdmin::abreEncontros() {
    cdsGEE->close();
    cdsGEE->setParam(QStringLiteral("GE"), pacoteAtual());
    cdsGEE->open();
    atualizaAcoesEncontro();
    atualizaGrafico();
}

// The keys are sorted before the values are looked up, so both lists run in the order of the
// meeting numbers and match position by position: keys 3, 1, 2 become 1, 2, 3, with the
// accumulated values fetched in that same order.
void TfrmDesenvolvimentoEquipesAdmin::atualizaGrafico() {
    QList<int> nums, acc;
    for (auto it = dm_->acumulados().begin(); it != dm_->acumulados().end(); ++it) nums << it.key();
    std::sort(nums.begin(), nums.end());
    for (int n : nums) acc << dm_->acumulados().value(n);
    teams::trocaGraficoPassos(chtPassos, nums, acc);
}

void TfrmDesenvolvimentoEquipesAdmin::atualizaBarras() {
    teams::mostraBarrasPacote({pbPassos, pbLinhaTempo, lblAvisoLinhaTempo}, sessao_, pacoteAtual());
}

// Fills both lists from the database and sets captions and buttons by their sizes. With 3
// employees outside and none inside, the two add buttons are enabled and the two remove buttons
// disabled.
void TfrmDesenvolvimentoEquipesAdmin::carregaParticipantes() {
    const int ge = pacoteAtual();
    // Without a current package there is no row to take the company from, so the session's company
    // is used.
    const int empresa = cdsGestaoEncontro->isEmpty() ? sessao_.EmpresaID
                                                     : cdsGestaoEncontro->fieldByName(QStringLiteral("EmpresaID")).asInteger();
    auto enche = [](QListWidget* l, const QList<teams::ParticipanteLista>& p) {
        l->clear();
        for (const auto& x : p) {
            // An item created with the list as parent adds itself to it and belongs to it. The
            // employee's key travels in the user role, where escolhidos reads it back.
            auto* it = new QListWidgetItem(x.Nome, l);
            it->setData(Qt::UserRole, x.ColaboradorID);
        }
    };
    const auto fora = teams::colaboradoresElegiveis(sessao_, ge, empresa);
    // A package that is not stored yet has no participants to ask for, so its list is simply
    // empty.
    const auto dentro = ge > 0 ? teams::participantes(sessao_, ge, empresa) : QList<teams::ParticipanteLista>{};
    enche(lstEmpresa, fora);
    enche(lstEncontro, dentro);
    ColaboradorEmpresa = int(fora.size());
    ColaboradorEncontro = int(dentro.size());
    lblNaoParticipantes->setText(QStringLiteral("Não participantes: %1").arg(ColaboradorEmpresa));
    lblParticipantes->setText(QStringLiteral("Participantes: %1").arg(ColaboradorEncontro));
    btnAdicionar->setEnabled(ColaboradorEmpresa > 0);
    btnAdicionarTodos->setEnabled(ColaboradorEmpresa > 0);
    btnRemover->setEnabled(ColaboradorEncontro > 0);
    btnRemoverTodos->setEnabled(ColaboradorEncontro > 0);
}

// Makes sure that the package is stored before something that depends on its key is written. It
// does nothing when no edit is open; a save that fails raises Abort, which stops the caller before
// it writes.
void TfrmDesenvolvimentoEquipesAdmin::gravaPacoteSeEditando() {
    if (cdsGestaoEncontro->isEditing() && !Salvar()) throw data::Abort();
}

namespace {
// The employees chosen in a list: all, the selected ones, or the first.
QList<int> escolhidos(QListWidget* l, bool todos) {
    QList<int> ids;
    for (int i = 0; i < l->count(); ++i)
        if (todos || l->item(i)->isSelected()) ids << l->item(i)->data(Qt::UserRole).toInt();
    // With nothing selected the first employee is taken, so a click on ">" in a list of three
    // without a selection moves the top one. Only an empty list gives an empty result.
    if (ids.isEmpty() && l->count() > 0) ids << l->item(0)->data(Qt::UserRole).toInt();
    return ids;
}
} // namespace

void TfrmDesenvolvimentoEquipesAdmin::AdicionaParticipantes(bool todos) {
    // The choice is read before the save: saving a new package reloads both lists and would lose
    // the selection.
    const QList<int> ids = escolhidos(lstEmpresa, todos);
    gravaPacoteSeEditando();
    const int ge = pacoteAtual();
    // Nothing is written without a stored package or without employees.
    if (ge <= 0 || ids.isEmpty()) return;
    // The company is that of the package, not of the session, the same one that
    // carregaParticipantes uses for a current package.
    teams::adicionaParticipantes(sessao_, ge, cdsGestaoEncontro->fieldByName(QStringLiteral("EmpresaID")).asInteger(), ids);
    carregaParticipantes();
}

void TfrmDesenvolvimentoEquipesAdmin::RemoveParticipantes(bool todos) {
    // Read before the save for the same reason as when adding: Salvar may refill the lists.
    const QList<int> ids = escolhidos(lstEncontro, todos);
    gravaPacoteSeEditando();
    const int ge = pacoteAtual();
    if (ge <= 0 || ids.isEmpty()) return;
    teams::removeParticipantes(sessao_, ge, cdsGestaoEncontro->fieldByName(QStringLiteral("EmpresaID")).asInteger(), ids);
    carregaParticipantes();
}

// Starts a new package on the details page. Every part that showed the previous package is emptied
// by hand, since MudaPagina, which loads the page's data, is bypassed here.
void TfrmDesenvolvimentoEquipesAdmin::Novo() {
    // The indicators typed for the package on screen are stored before the
    // new one empties their list; a refusal keeps them on screen.
    gravaIndicadores();
    trocando_ = true;
    pgcPrincipal->setCurrentIndex(pgDetalhes);
    paginaAtual_ = pgDetalhes;
    cdsGestaoEncontro->append();
    trocando_ = false;
    // Remembers that the edit began as a new package; Cancelar uses it to choose between returning
    // to the list and reloading the details.
    Insert = true;
    pbPassos->setValue(0);
    pbPassos->setToolTip(QString());
    pbLinhaTempo->setValue(0);
    pbLinhaTempo->setToolTip(QString());
    lblAvisoLinhaTempo->hide();
    // Key 0 belongs to no stored package, so meetings and indicators start empty but open. Salvar
    // reopens the indicators with the real key once there is one.
    for (ClientDataSet* d : {cdsGEE, cdsGEI}) {
        d->close();
        d->setParam(QStringLiteral("GE"), 0);
        d->open();
    }
    atualizaGrafico();
    atualizaAcoesEncontro();
    carregaParticipantes();
    edtTitulo->setFocus();
}

// Posts, applies, reads the list again and returns to the saved package. Refusals leave by
// exception, before the list is read again. With no edit open it counts as saved.
bool TfrmDesenvolvimentoEquipesAdmin::Salvar() {
    if (!cdsGestaoEncontro->isEditing()) return true;
    // Must be read before the post, which ends the insert state.
    const bool novo = cdsGestaoEncontro->state() == data::DataSetState::Insert;
    // A refused check keeps the edit (the post raises Abort before anything
    // changes), except the finalisation's, which cancels it.
    cdsGestaoEncontro->post();
    cdsGestaoEncontro->applyUpdatesOrAbort();
    // The key is taken after the update has been applied and before abrePacotes closes the
    // dataset, because it is the only way back to this package.
    const int chave = pacoteAtual();
    abrePacotes();
    bool listado = cdsGestaoEncontro->locate(QStringLiteral("GestaoEncontroID"), chave);
    if (!listado) {
        // Out of the current filter: show every package.
        rbTodos->setChecked(true);
        FiltraPacotes(2);
        listado = cdsGestaoEncontro->locate(QStringLiteral("GestaoEncontroID"), chave);
    }
    if (!listado) {
        // Saved for another responsible user, whom the user neither is nor
        // takes part with: the list no longer holds it, and the user is told.
        Insert = false;
        trocando_ = true;
        pgcPrincipal->setCurrentIndex(pgDesenvolvimentos);
        trocando_ = false;
        paginaAtual_ = pgDesenvolvimentos;
        ui::showInfo(QStringLiteral("O desenvolvimento foi salvo, mas não aparece nesta lista: ela mostra os "
                                    "desenvolvimentos de que você é o responsável ou um participante."),
                     QStringLiteral("Atenção"));
        return true;
    }
    // Novo opened the indicators with key 0 and listed participants for a package not yet stored.
    // Both are read again under the real key, so that what is added next belongs to this package.
    if (novo) {
        cdsGEI->close();
        cdsGEI->setParam(QStringLiteral("GE"), chave);
        cdsGEI->open();
        Insert = false;
        carregaParticipantes();
    }
    atualizaBarras();
    return true;
}

// Posts the row being typed and applies the pending indicators; a closed dataset has nothing to
// store. applyUpdates returns the number of refused rows, so with one refusal the result is 1 and
// Abort stops the page change or new package that asked for the save.
void TfrmDesenvolvimentoEquipesAdmin::gravaIndicadores() {
    if (!cdsGEI->active()) return;
    if (cdsGEI->isEditing()) cdsGEI->post();
    if (cdsGEI->changeCount() > 0 && cdsGEI->applyUpdates() > 0) throw data::Abort();
}

// Drops the package edit only. A new package has no details left to show, so the list comes back;
// an existing one is loaded again. Since entraDetalhes stores pending indicators first, those
// survive the cancelling of the package.
void TfrmDesenvolvimentoEquipesAdmin::Cancelar() {
    if (!cdsGestaoEncontro->isEditing()) return;
    // Copied first, because the member is cleared before the branch below needs it.
    const bool novo = Insert;
    cdsGestaoEncontro->cancel();
    Insert = false;
    if (novo) {
        trocando_ = true;
        pgcPrincipal->setCurrentIndex(pgDesenvolvimentos);
        trocando_ = false;
        paginaAtual_ = pgDesenvolvimentos;
        grdPacotes->resizeColumnsToContents();
    } else if (paginaAtual_ == pgDetalhes) {
        entraDetalhes();
    }
}

// Deletes the current package after confirmation. The meetings are counted in the database at that
// point, and a single one is enough to refuse the deletion.
void TfrmDesenvolvimentoEquipesAdmin::Excluir() {
    const int ge = pacoteAtual();
    if (ge <= 0) return;
    if (!ui::confirmaExclusao(QStringLiteral("o registro selecionado"))) return;
    if (teams::quantidadeEncontros(sessao_, ge) > 0) {
        teams::atencao(QStringLiteral("Impossível excluir, poís existem encontros vínculados a esse desenvolvimento."));
        return;
    }
    // Participants and indicators go with the package (schema cascade).
    cdsGestaoEncontro->remove();
    // The removal so far exists only in the dataset; this sends it to the database. If it is
    // refused, Abort leaves the page unchanged.
    cdsGestaoEncontro->applyUpdatesOrAbort();
    trocando_ = true;
    pgcPrincipal->setCurrentIndex(pgDesenvolvimentos);
    trocando_ = false;
    // The tab signal was ignored above, so the current page has to be recorded here, or the next
    // MudaPagina would compare with the wrong page.
    paginaAtual_ = pgDesenvolvimentos;
}

// The report needs a stored package, whose key is handed to the window where the meeting is
// chosen.
void TfrmDesenvolvimentoEquipesAdmin::RelatorioEncontros() {
    if (!cdsGestaoEncontro->active() || pacoteAtual() <= 0) {
        teams::atencao(QStringLiteral("Necessário selecionar um Desenvolvimento."));
        return;
    }
    TfrmRelatorioGestaoEncontroSelEncontro sel(sessao_, this, pacoteAtual());
    ui::execModal(&sel);
}

// Creates a meeting in its own window and then reads everything that depends on it again. The step
// total is asked from the database both before, to refuse, and after, to offer the finalisation.
void TfrmDesenvolvimentoEquipesAdmin::NovoEncontro() {
    const int ge = pacoteAtual();
    if (ge <= 0) return;
    // A total of 99 still allows a meeting; 100 does not.
    if (teams::passosPacote(sessao_, ge) > 99) {
        teams::atencao(QStringLiteral("Impossível criar novo encontro, poís os encontros já atingiram 100 passos."));
        return;
    }
    const int n = teams::quantidadeEncontros(sessao_, ge);
    // Stays 0 for the first meeting, which has no predecessor.
    int anterior = 0;
    if (n > 0) {
        anterior = teams::ultimoEncontro(sessao_, ge);
    }
    {
        // The zero stands where EditarEncontro passes the key of the meeting being edited, and n
        // == 0 marks the first meeting, as k == 1 does there. The inner block destroys the window
        // before the lists are read again.
        TfrmDesenvolvimentoEquipesEncontros folha(sessao_, this, ge, anterior, 0, n, n == 0, false, false, true);
        ui::execModal(&folha);
    }
    abrePacotes();
    // Must come before abreEncontros and atualizaBarras: both use the current package, and
    // reopening the list has lost the row.
    cdsGestaoEncontro->locate(QStringLiteral("GestaoEncontroID"), ge);
    abreEncontros();
    atualizaBarras();
    // Asked only when the total is exactly 100. Even then the package is finalised only if no
    // meeting is still pending in Efetivado.
    if (teams::passosPacote(sessao_, ge) == 100 &&
        ui::confirm(QStringLiteral("O desenvolvimento acaba de atingir 100 passos. Gostaria de finalizar o pacote?"))) {
        if (teams::temEncontroNaoEfetivado(sessao_, ge)) {
            teams::atencao(QStringLiteral("É preciso Efetivar todos encontros antes de finalizar o pacote."));
        } else {
            // The edit must be opened first, since Salvar returns at once when the package is not
            // being edited.
            cdsGestaoEncontro->edit();
            cdsGestaoEncontro->fieldByName(QStringLiteral("EncontroFinalizado")).setAsBoolean(true);
            Salvar();
        }
    }
}

// Opens the selected meeting together with the one before it. Number, key and flags are read from
// the row before the window runs, because the key is needed after the list has been reopened.
void TfrmDesenvolvimentoEquipesAdmin::EditarEncontro() {
    const int ge = pacoteAtual();
    if (ge <= 0 || !cdsGEE->active() || cdsGEE->isEmpty()) return;
    const int k = cdsGEE->fieldByName(QStringLiteral("EncontroNum")).asInteger();
    const int atual = cdsGEE->fieldByName(QStringLiteral("GestaoEncontroEncontroID")).asInteger();
    const bool efetivado = cdsGEE->fieldByName(QStringLiteral("Efetivado")).asBoolean();
    const bool preparar = cdsGEE->fieldByName(QStringLiteral("Preparar")).asBoolean();
    int anterior = 0;
    // The predecessor is found by number: editing meeting 3 looks up number 2, and meeting 1 keeps
    // the key 0.
    if (k > 1) {
        anterior = teams::encontroDeNumero(sessao_, ge, k - 1);
    }
    {
        TfrmDesenvolvimentoEquipesEncontros folha(sessao_, this, ge, anterior, atual, teams::quantidadeEncontros(sessao_, ge), k == 1,
                                                  true, efetivado, preparar);
        ui::execModal(&folha);
    }
    abrePacotes();
    cdsGestaoEncontro->locate(QStringLiteral("GestaoEncontroID"), ge);
    abreEncontros();
    // Reopening the meetings loses the row, so the cursor goes back to the one just edited.
    cdsGEE->locate(QStringLiteral("GestaoEncontroEncontroID"), atual);
    atualizaBarras();
}

// Only the last meeting can be deleted, which keeps the numbers without gaps: of 4 meetings,
// number 3 is refused because 3 < 4, while number 4 passes.
void TfrmDesenvolvimentoEquipesAdmin::ExcluirEncontro() {
    const int ge = pacoteAtual();
    if (ge <= 0 || !cdsGEE->active() || cdsGEE->isEmpty()) return;
    if (cdsGEE->fieldByName(QStringLiteral("EncontroNum")).asInteger() < teams::quantidadeEncontros(sessao_, ge)) {
        teams::atencao(QStringLiteral("Impossível excluir, poís já existe um encontro após o encontro selecionado."));
        return;
    }
    if (!ui::confirmaExclusao(QStringLiteral("o encontro selecionado"))) return;
    // Deleted by key directly through the session, not through cdsGEE, hence the reopening of
    // packages and meetings below.
    teams::excluiEncontro(sessao_, cdsGEE->fieldByName(QStringLiteral("GestaoEncontroEncontroID")).asInteger());
    abrePacotes();
    cdsGestaoEncontro->locate(QStringLiteral("GestaoEncontroID"), ge);
    abreEncontros();
    atualizaBarras();
}

// Editing and deleting need a meeting to act on, while creating needs only a stored package.
// Called after the meetings are read, so that the buttons match the list.
void TfrmDesenvolvimentoEquipesAdmin::atualizaAcoesEncontro() {
    const bool tem = cdsGEE->active() && !cdsGEE->isEmpty();
    actEditarEncontro->setEnabled(tem);
    actExcluirEncontro->setEnabled(tem);
    actNovoEncontro->setEnabled(pacoteAtual() > 0);
}

// Sets caption and state of the conclude action from the current indicator. Feito is read only
// when there is a row. During an edit the action is disabled, because it would post the half-typed
// row along with the change.
void TfrmDesenvolvimentoEquipesAdmin::atualizaAcaoIndicador() {
    const bool tem = cdsGEI->active() && !cdsGEI->isEmpty();
    const bool feito = tem && cdsGEI->fieldByName(QStringLiteral("Feito")).asBoolean();
    actConcluirCancelarIndicador->setText(feito ? QStringLiteral("Cancelar") : QStringLiteral("Concluir"));
    actConcluirCancelarIndicador->setEnabled(tem && !cdsGEI->isEditing());
}

// Gate for closing the window: each return before the base call keeps it open. The order is to
// commit the text in the editors, look for unsaved work, ask, then save or discard.
void TfrmDesenvolvimentoEquipesAdmin::done(int r) {
    // A text still in its editor (a field, an indicator's cell) counts as typed:
    // committed first; a text that is not a value keeps the window open.
    if (!ui::confirmaEdicao(this)) return;
    // What is typed and not yet stored: an edited package (a new one too), a
    // package whose changes were not applied, indicators typed in the grid.
    // The user is asked; nothing goes without his word.
    const bool pacote = cdsGestaoEncontro->active() &&
                        (cdsGestaoEncontro->isEditing() || cdsGestaoEncontro->changeCount() > 0);
    // Two conditions are needed: a row still being typed is not counted as a change yet, and a
    // posted row that was not applied is no longer being edited.
    const bool indicadores = cdsGEI->active() && (cdsGEI->isEditing() || cdsGEI->changeCount() > 0);
    if (pacote || indicadores) {
        if (ui::confirm(QStringLiteral("Gostaria de salvar as alterações?"))) {
            // A refused save keeps the window open with the edit.
            const bool salvo = ui::executa(
                [this, pacote, indicadores] {
                    // Indicators go first. If any is refused, the package is not attempted and the
                    // window stays open.
                    if (indicadores) {
                        if (cdsGEI->isEditing()) cdsGEI->post();
                        if (cdsGEI->changeCount() > 0 && cdsGEI->applyUpdates() > 0) return false;
                    }
                    if (!pacote) return true;
                    // A package in edit takes the full path of Salvar; one already posted but not
                    // applied has just its pending changes sent.
                    if (cdsGestaoEncontro->isEditing()) return Salvar();
                    return cdsGestaoEncontro->applyUpdates() == 0;
                },
                ui::Ampulheta::Sim);
            if (!salvo) return;
        } else {
            // Discarding takes two steps for each dataset: cancel drops the row being typed, and
            // cancelUpdates then drops the posted changes that were not applied.
            if (indicadores) {
                if (cdsGEI->isEditing()) cdsGEI->cancel();
                cdsGEI->cancelUpdates();
            }
            if (pacote) {
                if (cdsGestaoEncontro->isEditing()) cdsGestaoEncontro->cancel();
                cdsGestaoEncontro->cancelUpdates();
            }
        }
    }
    // The base class closes the window only after any package edit still open has been dropped.
    if (cdsGestaoEncontro->active() && cdsGestaoEncontro->isEditing()) cdsGestaoEncontro->cancel();
    ui::TfrmBase::done(r);
}

} // namespace talvane
