/*
 * Shows the development packages in three tabs: the list, the details of one package, and its
 * tasks and lessons. The current record of cdsGestaoEncontro links them: a double click or a
 * change of tab goes through MudaPagina, which fills the new page from that record. The list is
 * loaded by abre on the first show, and FiltraTarefas reloads the tasks when a task filter
 * changes. trocando_ marks the tab changes made by the code itself, so that they do not start
 * MudaPagina again.
 */
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipes.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/saidaRelatorio.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/udmDesenvolvimentoEquipes.h"
#include "teams/desenvolvimento/graficoPassos.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"
#include "teams/desenvolvimento/telaPacotes.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

namespace {
// Makes a grid for display only: besides the read-only cells, the delete key is switched off, so a
// row cannot be removed from the keyboard.
ui::DBGrid* gradeDesenvolvimento(QWidget* pai, const QString& nome, ClientDataSet* d, const QList<ui::GridColumn>& colunas) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(new data::DataSource(d, d));   // owned by the dataset: its end must not reach a grid being destroyed
    g->setColumns(colunas);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    return g;
}
} // namespace

// Builds all three pages first and connects the handlers at the end. Adding the first tab and
// checking the default filter both emit signals, which would otherwise start queries on a
// half-built window with no package loaded.
TfrmDesenvolvimentoEquipes::TfrmDesenvolvimentoEquipes(Sessao& sessao, QWidget* AOwner) : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmDesenvolvimentoEquipes"));
    setWindowTitle(QStringLiteral("Metas e Indicadores de Performance"));
    resize(1100, 780);
    // The module is a child of the window, and the dataset pointers copied below are only
    // shortcuts into it, so nothing here may delete them.
    dm_ = new TdmDesenvolvimentoEquipes(sessao_, this);
    cdsGestaoEncontro = dm_->cdsGestaoEncontro;
    cdsAnalistaVorstico = dm_->cdsAnalistaVorstico;
    cdsGEE = dm_->cdsGEE;
    cdsGEET = dm_->cdsGEET;
    cdsGEEL = dm_->cdsGEEL;

    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    pgcPrincipal->setTabPosition(QTabWidget::South);

    auto* tsLista = new QWidget;
    auto* vl = new QVBoxLayout(tsLista);
    const teams::FiltroPacotes filtro = teams::criaFiltroPacotes(tsLista, this);
    rbAbertos = filtro.rbAbertos;
    rbConcluidos = filtro.rbConcluidos;
    rbTodos = filtro.rbTodos;
    grdPacotes = gradeDesenvolvimento(tsLista, QStringLiteral("grdPacotes"), cdsGestaoEncontro,
                       {{QStringLiteral("Titulo"), QStringLiteral("Meta"), 460},
                        {QStringLiteral("DataMeta"), QStringLiteral("Data Meta"), 100},
                        {QStringLiteral("calcPorcentagem"), QStringLiteral("Concluído"), 90},
                        {QStringLiteral("calcDiasRestam"), QStringLiteral("Situação"), 220}});
    vl->addWidget(filtro.grupo);
    vl->addWidget(grdPacotes, 1);
    pgcPrincipal->addTab(tsLista, QStringLiteral("Desenvolvimentos"));

    auto* tsDetalhes = new QWidget;
    auto* gd = new QGridLayout(tsDetalhes);
    auto* info = new QWidget(tsDetalhes);
    auto* fi = new QFormLayout(info);
    auto rot = [info](const char* nome) {
        auto* l = ui::rotulo(info, QString(), QLatin1String(nome));
        l->setWordWrap(true);
        return l;
    };
    lblTitulo = rot("lblTitulo");
    lblObjetivo = rot("lblObjetivo");
    lblDataMeta = rot("lblDataMeta");
    lblResponsavel = rot("lblResponsavel");
    lblTotalEncontros = rot("lblTotalEncontros");
    chkPacoteFinalizado = new QCheckBox(QStringLiteral("Pacote Finalizado?"), info);
    chkPacoteFinalizado->setObjectName(QStringLiteral("chkPacoteFinalizado"));
    // This box only mirrors the package's state, which entraDetalhes sets; disabled, it cannot be
    // ticked by the user.
    chkPacoteFinalizado->setEnabled(false);
    fi->addRow(QStringLiteral("Titulo da Meta:"), lblTitulo);
    fi->addRow(QStringLiteral("Descritivo da Meta:"), lblObjetivo);
    fi->addRow(QStringLiteral("Data Meta:"), lblDataMeta);
    fi->addRow(QStringLiteral("Responsável:"), lblResponsavel);
    fi->addRow(QStringLiteral("Total de Encontros:"), lblTotalEncontros);
    fi->addRow(chkPacoteFinalizado);
    const teams::BarrasPacote barras = teams::criaBarrasPacote(fi, info);
    pbPassos = barras.pbPassos;
    pbLinhaTempo = barras.pbLinhaTempo;
    lblAvisoLinhaTempo = barras.lblAvisoLinhaTempo;
    lblAvisoLinhaTempo->setWordWrap(true);
    gd->addWidget(info, 0, 0);
    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Colaborador(es) no Encontro:"), tsDetalhes));
    lstParticipantes = new QListWidget(tsDetalhes);
    lstParticipantes->setObjectName(QStringLiteral("lstParticipantes"));
    direita->addWidget(lstParticipantes);
    gd->addLayout(direita, 0, 1);
    chtPassos = teams::criaGraficoPassos(tsDetalhes, 260);
    gd->addWidget(chtPassos, 1, 0, 1, 2);
    pgcPrincipal->addTab(tsDetalhes, QStringLiteral("Detalhes"));

    auto* tsTarefas = new QWidget;
    auto* vt = new QVBoxLayout(tsTarefas);
    lblTituloTarefas = ui::rotulo(tsTarefas, QString(), QStringLiteral("lblTituloTarefas"));
    QFont ft = lblTituloTarefas->font();
    ft.setBold(true);
    lblTituloTarefas->setFont(ft);
    vt->addWidget(lblTituloTarefas);
    auto* gbT = ui::grupo(tsTarefas, QStringLiteral("Tarefas do Encontro:"), QStringLiteral("gbTarefas"));
    auto* vgt = new QVBoxLayout(gbT);
    grdTarefas = gradeDesenvolvimento(gbT, QStringLiteral("grdTarefas"), cdsGEET,
                       {{QStringLiteral("Feita"), QStringLiteral("Concluído"), 80},
                        {QStringLiteral("Data"), QStringLiteral("Criado Em"), 90},
                        {QStringLiteral("Tarefa"), QStringLiteral("Tarefa"), 500}});
    vgt->addWidget(grdTarefas, 1);
    auto* hFiltro = new QHBoxLayout;
    auto* gbFT = ui::grupo(gbT, QStringLiteral("Filtro:"), QStringLiteral("rdgFiltroTarefas"));
    auto* hft = new QHBoxLayout(gbFT);
    auto* filtroT = new QButtonGroup(this);
    rbTarefasTodas = ui::opcao(filtroT, hft, QStringLiteral("Todos"), QStringLiteral("rbTarefasTodas"), 0);
    rbTarefasConcluidas = ui::opcao(filtroT, hft, QStringLiteral("Concluídas"), QStringLiteral("rbTarefasConcluidas"), 1);
    rbTarefasNaoConcluidas = ui::opcao(filtroT, hft, QStringLiteral("Não Concluídas"), QStringLiteral("rbTarefasNaoConcluidas"), 2);
    rbTarefasTodas->setChecked(true);
    hFiltro->addWidget(gbFT);
    chkFiltrarData = new QCheckBox(QStringLiteral("Filtrar por Data de Criação"), gbT);
    chkFiltrarData->setObjectName(QStringLiteral("chkFiltrarData"));
    dtpInicio = new ui::SeletorData(gbT);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim = new ui::SeletorData(gbT);
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    // The dates stay disabled until chkFiltrarData is ticked, since they have no bearing on the
    // task list before that.
    for (QDateEdit* d : {dtpInicio, dtpFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    hFiltro->addWidget(chkFiltrarData);
    hFiltro->addWidget(dtpInicio);
    hFiltro->addWidget(new QLabel(QStringLiteral("a"), gbT));
    hFiltro->addWidget(dtpFim);
    hFiltro->addStretch(1);
    btnImprimirTarefas = ui::botao(gbT, QStringLiteral("Imprimir Tarefas"), QStringLiteral("btnImprimirTarefas"));
    hFiltro->addWidget(btnImprimirTarefas);
    vgt->addLayout(hFiltro);
    vt->addWidget(gbT, 2);
    auto* gbL = ui::grupo(tsTarefas, QStringLiteral("Lições Aprendidas:"), QStringLiteral("gbLicoes"));
    auto* vgl = new QVBoxLayout(gbL);
    grdLicoes = gradeDesenvolvimento(gbL, QStringLiteral("grdLicoes"), cdsGEEL, {{QStringLiteral("Licao"), QStringLiteral("Lição"), 600}});
    vgl->addWidget(grdLicoes);
    vt->addWidget(gbL, 1);
    pgcPrincipal->addTab(tsTarefas, QStringLiteral("Lições / Tarefas"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcPrincipal);

    // The id of the chosen radio button is passed on as the filter mode, so the ids given by
    // criaFiltroPacotes and the modes of teams::filtraPacotes must agree.
    ui::aoEscolher(filtro.botoes, access::Tag::Nenhuma, [this](int id) { FiltraPacotes(id); });
    // Page numbers follow the order of the addTab calls: 0 is the list, 1 the details, 2 the tasks
    // and lessons. Moving a tab means changing the numbers here and in MudaPagina. A double click
    // on an empty list is ignored.
    ui::aoDuploCliqueRegistro(grdPacotes, access::Tag::Nenhuma, [this] {
        if (!cdsGestaoEncontro->isEmpty()) MudaPagina(1);
    });
    // Only a change made by the user gets past this test. Without it, the setCurrentIndex inside
    // MudaPagina would call MudaPagina a second time and load the page twice.
    ui::aoMudarAba(pgcPrincipal, [this](int i) {
        if (!trocando_) ui::executa([this, i] { MudaPagina(i); });
    });
    // The id is not used, because FiltraTarefas reads the state of the radio buttons itself.
    ui::aoEscolher(filtroT, access::Tag::Nenhuma, [this](int) { FiltraTarefas(); });
    // The tasks are reloaded in both directions: ticking narrows them to the period, and unticking
    // brings back those outside it.
    ui::aoAlternar(chkFiltrarData, [this](bool on) {
        dtpInicio->setEnabled(on);
        dtpFim->setEnabled(on);
        if (on) dtpInicio->setFocus();
        ui::executa([this] { FiltraTarefas(); });
    });
    for (QDateEdit* d : {dtpInicio, dtpFim})
        ui::aoTerminarData(d, [this](const QDate&) { FiltraTarefas(); });
    ui::aoClicar(
        btnImprimirTarefas, access::Tag::Nenhuma, [this] { ImprimirTarefas(); }, ui::Ampulheta::Sim);
    // Enter in a field does not press a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

// The datasets belong to dm_, a child that QObject deletes only after this body has run and the
// window's own members are gone. Removing the handlers now keeps a dataset that closes at that
// point from calling into a window already destroyed.
TfrmDesenvolvimentoEquipes::~TfrmDesenvolvimentoEquipes() {
    for (ClientDataSet* d : {cdsGestaoEncontro, cdsAnalistaVorstico, cdsGEE, cdsGEET, cdsGEEL}) d->clearEventHandlers();
    fechaConexao(sessao_);
}

// The flag lets only the first show load the data, so a later one keeps the page, filters and
// dates the user has chosen. It is set before abre, so a failed opening is not repeated by the
// next show event.
void TfrmDesenvolvimentoEquipes::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (aberto_) return;
    aberto_ = true;
    ui::executa([this] { abre(); }, ui::Ampulheta::Sim);
}

// The packages are opened before the initial filter is chosen, because that choice is handed the
// dataset to look at. The lambda lets the shared helper apply its mode through FiltraPacotes, the
// same way as a click on a radio button.
void TfrmDesenvolvimentoEquipes::abre() {
    trocando_ = true;
    pgcPrincipal->setCurrentIndex(0);
    trocando_ = false;
    dm_->abrePacotes();
    teams::filtroInicialPacotes(*cdsGestaoEncontro, rbConcluidos, rbTodos, [this](int modo) { FiltraPacotes(modo); });
    // The signals of both dates stay blocked until the method ends, so setting them starts no task
    // query. The period runs from 90 days before today to 90 days after, which makes 181 days with
    // today included.
    const QSignalBlocker b1(dtpInicio), b2(dtpFim);
    dtpInicio->setDate(dm_->hoje().addDays(-90));
    dtpFim->setDate(dm_->hoje().addDays(90));
}

void TfrmDesenvolvimentoEquipes::FiltraPacotes(int modo) { teams::filtraPacotes(*cdsGestaoEncontro, modo); }

// Goes to a page and loads what it shows. paginaAtual_ holds the last page accepted and changes
// only once the move is allowed, so it is where a refused move returns to.
void TfrmDesenvolvimentoEquipes::MudaPagina(int pagina) {
    // Without a package there is nothing to show on the other pages. When the user clicks a tab,
    // the widget has already switched by now, so the old page has to be selected again.
    if (pagina != paginaAtual_ && cdsGestaoEncontro->isEmpty()) {
        trocando_ = true;
        pgcPrincipal->setCurrentIndex(paginaAtual_);
        trocando_ = false;
        return;
    }
    trocando_ = true;
    // After a double click the tab has still to be changed, whereas after a click on a tab it
    // already has been and this call does nothing.
    pgcPrincipal->setCurrentIndex(pagina);
    trocando_ = false;
    paginaAtual_ = pagina;
    // Pages 1 and 2 are loaded again on each visit, since the current package may have changed in
    // between. Going back to page 0 reloads nothing, so the list keeps its filter and its current
    // record.
    if (pagina == 1) entraDetalhes();
    else if (pagina == 2) entraTarefas();
}

// Fills the details page from the current package: the labels come from its record, while the
// participants, meetings, chart and bars are read anew with its key.
void TfrmDesenvolvimentoEquipes::entraDetalhes() {
    const int ge = cdsGestaoEncontro->fieldByName(QStringLiteral("GestaoEncontroID")).asInteger();
    lblTitulo->setText(cdsGestaoEncontro->fieldByName(QStringLiteral("Titulo")).asString());
    lblObjetivo->setText(cdsGestaoEncontro->fieldByName(QStringLiteral("Objetivo")).asString());
    lblDataMeta->setText(fmt::date(cdsGestaoEncontro->fieldByName(QStringLiteral("DataMeta")).asDate()));
    lblResponsavel->setText(cdsGestaoEncontro->fieldByName(QStringLiteral("lkAnalistaVorstico")).asString());
    chkPacoteFinalizado->setChecked(cdsGestaoEncontro->fieldByName(QStringLiteral("EncontroFinalizado")).asBoolean());
    lstParticipantes->clear();
    for (const auto& p : teams::participantes(sessao_, ge, cdsGestaoEncontro->fieldByName(QStringLiteral("EmpresaID")).asInteger()))
        lstParticipantes->addItem(p.Nome);
    // Closed before the new key is set, so that the count and the chart below come from this
    // package's meetings and not from those of the package seen before.
    cdsGEE->close();
    cdsGEE->setParam(QStringLiteral("GE"), ge);
    cdsGEE->open();
    lblTotalEncontros->setText(QString::number(cdsGEE->recordCount()));
    // The two lists run in parallel, one entry for each meeting in the order of the dataset. The
    // chart gets running totals, so steps of 10, 20 and 15 are drawn as 10, 30 and 45, and
    // changing the order of the rows would change the curve.
    QList<int> nums, passos;
    for (cdsGEE->first(); !cdsGEE->eof(); cdsGEE->next()) {
        nums << cdsGEE->fieldByName(QStringLiteral("EncontroNum")).asInteger();
        passos << cdsGEE->fieldByName(QStringLiteral("Passos")).asInteger();
    }
    teams::trocaGraficoPassos(chtPassos, nums, teams::passosAcumulados(passos));
    // The braces fill the structure by position, so the order must stay: steps, timeline, then the
    // timeline's notice.
    teams::mostraBarrasPacote({pbPassos, pbLinhaTempo, lblAvisoLinhaTempo}, sessao_, ge);
}

// The task filters are not reset here, so a status or period chosen for one package still applies
// to the next one. The lessons take only the package's key and ignore those filters.
void TfrmDesenvolvimentoEquipes::entraTarefas() {
    const int ge = cdsGestaoEncontro->fieldByName(QStringLiteral("GestaoEncontroID")).asInteger();
    lblTituloTarefas->setText(cdsGestaoEncontro->fieldByName(QStringLiteral("Titulo")).asString());
    FiltraTarefas();
    dm_->abreLicoes(ge);
}

// Runs the task query again with the filters as they now stand. Without a current package there is
// no key to query with, so the method leaves and the grid keeps what it had.
void TfrmDesenvolvimentoEquipes::FiltraTarefas() {
    if (!cdsGestaoEncontro->active() || cdsGestaoEncontro->isEmpty()) return;
    using teams::consultas::SituacaoTarefa;
    const SituacaoTarefa situacao = rbTarefasConcluidas->isChecked()      ? SituacaoTarefa::Concluidas
                                    : rbTarefasNaoConcluidas->isChecked() ? SituacaoTarefa::NaoConcluidas
                                                                          : SituacaoTarefa::Todas;
    // The two dates are passed even while the period is switched off; the flag before them tells
    // whether they are to count.
    dm_->abreTarefas(cdsGestaoEncontro->fieldByName(QStringLiteral("GestaoEncontroID")).asInteger(),
                     chkFiltrarData->isChecked(), situacao, dtpInicio->date(), dtpFim->date());
}

// Prints the rows now loaded in cdsGEET, so the report follows the filters on the page: with
// "Concluídas" chosen, only finished tasks are printed. An empty list gets a notice instead of an
// empty report.
void TfrmDesenvolvimentoEquipes::ImprimirTarefas() {
    if (!cdsGEET->active() || cdsGEET->isEmpty()) {
        teams::atencao(QStringLiteral("Não há tarefas para imprimir."));
        return;
    }
    const QImage logo = profiles::logotipoRelatorio(sessao_);
    QList<teams::TarefaRel> tarefas;
    // The loop moves the cursor of the same dataset the grid shows. The record number is kept and
    // set again afterwards, so the user's selected row does not jump to the end of the list.
    const int atual = cdsGEET->recNo();
    for (cdsGEET->first(); !cdsGEET->eof(); cdsGEET->next())
        tarefas << teams::TarefaRel{cdsGEET->fieldByName(QStringLiteral("Tarefa")).asString(),
                                    cdsGEET->fieldByName(QStringLiteral("Feita")).asBoolean(),
                                    cdsGEET->fieldByName(QStringLiteral("Data")).asDate()};
    cdsGEET->setRecNo(atual);
    // The document is kept in a member, so it outlives this call, until the next printing replaces
    // it.
    doc_ = teams::relatorioTarefas(cdsGestaoEncontro->fieldByName(QStringLiteral("Titulo")).asString(), tarefas, logo);
    profiles::enviaRelatorio(this, doc_, QStringLiteral("Tarefas"), QStringLiteral("Tarefas.pdf"));
}

} // namespace talvane
