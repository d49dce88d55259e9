/*
 * Runs the sheet of one team meeting, shown below the meeting before it and a summary of the
 * package both belong to. The constructor builds the data module, actions and panels; loading
 * waits for the first showEvent, which calls abre to open a stored meeting or have a new one
 * created. Commands then change the datasets bound to the widgets and store them through
 * gravaLista or gravaAtual. Task and indicator marks are stored at once, while the meeting's own
 * fields wait for a save. vEfetivado closes the sheet to changes until Estornar clears it, and
 * vDeletar records that leaving is already settled, so that done neither asks nor deletes again.
 */
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontros.h"

#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/abrejanela.h"
#include "core/ui/ajustetela.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "core/ui/mudanca.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipeEncontroEmail.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosScript.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosVisualizarGZ.h"
#include "teams/desenvolvimento/udmDesenvolvimentoEquipesEncontros.h"
#include "core/ui/acao.h"

#include <QScopeGuard>
#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;

namespace {

// Builds a grid that just displays: no typing, no Delete key, no sorting by title. The panels lift
// the read-only state for the current meeting's lists; the Delete key stays off there too, so rows
// are removed through the Excluir commands, which also store the removal.
ui::DBGrid* gradeEncontros(QWidget* pai, const QString& nome, ClientDataSet* d, const QList<ui::GridColumn>& colunas) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(new data::DataSource(d, d));   // owned by the dataset: its end must not reach a grid being destroyed
    g->setColumns(colunas);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setSortOnTitleClick(false);
    return g;
}

// One wording for the three commands that stop while the script window is visible:
// SalvarPlanejamento, Efetivar and Estornar.
QString msgScript() { return QStringLiteral("É preciso fechar a tela de script antes de efetivar."); }

} // namespace

// GE is the package, GEE1 the previous meeting and GEE2 the current one. With Editando, abre opens
// GEE2; without it the value is replaced by the ID of a row created on opening. The building order
// matters: datasets before the data sources, and both of these and the actions before the panels
// that bind to them.
TfrmDesenvolvimentoEquipesEncontros::TfrmDesenvolvimentoEquipesEncontros(Sessao& sessao, QWidget* AOwner, int GE, int GEE1,
                                                                         int GEE2, int TotalEncontros, bool Primeiro,
                                                                         bool Editando, bool Efetivado, bool Preparar)
    : ui::TfrmBase(sessao, AOwner),
      vGE(GE), vGEE1(GEE1), vGEE2(GEE2), vTotalEncontros(TotalEncontros),
      vPrimeiro(Primeiro), vEditando(Editando), vEfetivado(Efetivado), vPreparar(Preparar) {
    setObjectName(QStringLiteral("frmDesenvolvimentoEquipesEncontros"));
    setWindowTitle(QStringLiteral("Gestão de Encontros"));
    resize(1180, 900);
    dm_ = new TdmDesenvolvimentoEquipesEncontros(sessao_, this);
    // Shortcuts to the module's datasets. The suffix 1 stands for the previous meeting and 2 for
    // the current one, in the datasets as in the grids.
    cdsGE = dm_->cdsGE;
    cdsGEI = dm_->cdsGEI;
    cdsGEE1 = dm_->cdsGEE1;
    cdsGEET1 = dm_->cdsGEET1;
    cdsGEEL1 = dm_->cdsGEEL1;
    cdsGEE2 = dm_->cdsGEE2;
    cdsGEET2 = dm_->cdsGEET2;
    cdsGEEL2 = dm_->cdsGEEL2;
    // The module keeps its own copies of the current ID and the preparation flag. Whatever changes
    // vGEE2 or vPreparar later must update these too, as criaEncontro and Efetivar do.
    dm_->encontroAtual = vGEE2;
    dm_->preparar = vPreparar;
    // Shows the refusal, then moves the focus to the widget of the refused field: "Licao" goes to
    // the lessons grid, "HoraFim" to the end time, and a field not listed to the steps. It may be
    // set before the widgets exist because the pointers are read through this when a refusal
    // arrives, not now.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        const QString& campo = r.campo;
        QWidget* w = campo == QLatin1String("Tarefa") ? static_cast<QWidget*>(grdTarefas2)
                     : campo == QLatin1String("Licao") ? static_cast<QWidget*>(grdLicoes2)
                     : campo == QLatin1String("Tema") ? static_cast<QWidget*>(edtTema)
                     : campo == QLatin1String("Data") ? static_cast<QWidget*>(edtData)
                     : campo == QLatin1String("HoraInicio") ? static_cast<QWidget*>(edtHoraInicio)
                     : campo == QLatin1String("HoraFim") ? static_cast<QWidget*>(edtHoraFim)
                                                          : static_cast<QWidget*>(edtPassos);
        if (w) w->setFocus();
    };

    dsGE = new data::DataSource(cdsGE, this);
    // Typing must not open the package record by itself: its one editable field here, the target
    // date, goes through EditarDataMeta and SalvarDataMeta, which also switch the buttons.
    dsGE->setAutoEdit(false);
    dsGEE1 = new data::DataSource(cdsGEE1, this);
    dsGEE2 = new data::DataSource(cdsGEE2, this);

    // ---- actions -------------------------------------------------------------------------
    // Starting and ending the meeting stamp its times on the record: a change.
    actCronometrar = ui::acao(this, "actCronometrar", QStringLiteral("Iníciar Encontro"), QString(), access::Tag::Salva);
    actSalvar = ui::acao(this, "actSalvar", QStringLiteral("Salvar como &Planejamento"), QString(), access::Tag::Salva);
    actCancelar = ui::acao(this, "actCancelar", QStringLiteral("&Cancelar"), QString(), access::Tag::Cancela);
    actEnviarEmail = ui::acao(this, "actEnviarEmail", QStringLiteral("Enviar E-&mail"), QString());
    actVisualizarGZ = ui::acao(this, "actVisualizarGZ", QStringLiteral("Visualizar Gráfico Vórstico"), QString());
    actScript = ui::acao(this, "actScript", QStringLiteral("Sc&ript"), QStringLiteral("Visualizar Script do Encontro"));
    actEstornar = ui::acao(this, "actEstornar", QStringLiteral("Es&tornar Sessão"), QString(), access::Tag::Salva);
    actEfetivar = ui::acao(this, "actEfetivar", QStringLiteral("Salvar como E&fetivação"), QString(), access::Tag::Salva);
    // Task actions without a suffix work on the previous meeting's list, cdsGEET1; those ending in
    // 2 work on the current meeting's list, cdsGEET2.
    actConfirmarTarefa = ui::acao(this, "actConfirmarTarefa", QStringLiteral("Confirmar"),
                                  QStringLiteral("Confirmar Tarefa Selecionada"), access::Tag::Salva);
    actCancelarTarefa = ui::acao(this, "actCancelarTarefa", QStringLiteral("Cance&lar"),
                                 QStringLiteral("Cancelar Tarefa Selecionada"), access::Tag::Salva);
    actJogarTarefa = ui::acao(this, "actJogarTarefa", QStringLiteral("Enviar p/ atual"),
                              QStringLiteral("Enviar todas tarefas não concluídas para o encontro atual"),
                              access::Tag::Salva);
    actNovaTarefa2 = ui::acao(this, "actNovaTarefa2", QStringLiteral("&Nova"), QStringLiteral("Inserir Nova Tarefa"),
                              access::Tag::Inclui);
    actEditarTarefa2 = ui::acao(this, "actEditarTarefa2", QStringLiteral("Editar"),
                                QStringLiteral("Editar Tarefa Selecionada"), access::Tag::Salva);
    actSalvarTarefa2 = ui::acao(this, "actSalvarTarefa2", QStringLiteral("&Salvar"),
                                QStringLiteral("Salvar Tarefa Selecionada"), access::Tag::Salva);
    actExcluirTarefa2 = ui::acao(this, "actExcluirTarefa2", QStringLiteral("&Excluir"),
                                 QStringLiteral("Excluir Tarefa Selecionada"), access::Tag::ExcluiImportaExporta);
    actConfirmarTarefa2 = ui::acao(this, "actConfirmarTarefa2", QStringLiteral("Confirmar"),
                                   QStringLiteral("Confirmar Tarefa Selecionada"), access::Tag::Salva);
    actCancelarTarefa2 = ui::acao(this, "actCancelarTarefa2", QStringLiteral("Cance&lar"),
                                  QStringLiteral("Cancelar Tarefa Selecionada"), access::Tag::Salva);
    actNovaLicao2 = ui::acao(this, "actNovaLicao2", QStringLiteral("&Nova"), QStringLiteral("Inserir Nova Lição"),
                             access::Tag::Inclui);
    actEditarLicao2 = ui::acao(this, "actEditarLicao2", QStringLiteral("Editar"), QStringLiteral("Editar Lição Selecionada"),
                               access::Tag::Salva);
    actSalvarLicao2 = ui::acao(this, "actSalvarLicao2", QStringLiteral("&Salvar"),
                               QStringLiteral("Salvar Lição Selecionada"), access::Tag::Salva);
    actExcluirLicao2 = ui::acao(this, "actExcluirLicao2", QStringLiteral("&Excluir"),
                                QStringLiteral("Excluir Lição Selecionada"), access::Tag::ExcluiImportaExporta);

    // ---- summary -------------------------------------------------------------------------
    auto* gbResumo = ui::grupo(this, QStringLiteral("Resumo do Desenvolvimento:"), QStringLiteral("gbResumo"));
    auto* pgcResumo = new QTabWidget(gbResumo);
    pgcResumo->setObjectName(QStringLiteral("pgcResumo"));
    pgcResumo->setTabPosition(QTabWidget::South);
    // Created without a parent: addTab below hands the page to the tab widget, which then owns it.
    // The other tab pages of the sheet follow the same pattern.
    auto* tsDetalhes = new QWidget;
    auto* fd = new QFormLayout(tsDetalhes);
    auto* lblTitulo = new QLabel(tsDetalhes);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    ui::bindLabel(lblTitulo, dsGE, QStringLiteral("Titulo"));
    auto* lblObjetivo = new QLabel(tsDetalhes);
    lblObjetivo->setObjectName(QStringLiteral("lblObjetivo"));
    lblObjetivo->setWordWrap(true);
    ui::bindLabel(lblObjetivo, dsGE, QStringLiteral("Objetivo"));
    lblDataAtual = ui::rotulo(tsDetalhes, QString(), QStringLiteral("lblDataAtual"));
    edtDataMeta = ui::campoData(tsDetalhes, QStringLiteral("edtDataMeta"), dsGE, QStringLiteral("DataMeta"));
    // Locked until EditarDataMeta releases it; SalvarDataMeta locks it again once the date is
    // stored.
    ui::bindingOf(edtDataMeta)->setReadOnly(true);
    btnEditarDataMeta = ui::botao(tsDetalhes, QStringLiteral("Editar"), QStringLiteral("btnEditarDataMeta"));
    btnEditarDataMeta->setToolTip(QStringLiteral("Editar Data Meta do Desenvolvimento"));
    btnSalvarDataMeta = ui::botao(tsDetalhes, QStringLiteral("&Salvar"), QStringLiteral("btnSalvarDataMeta"));
    btnSalvarDataMeta->setToolTip(QStringLiteral("Salvar Data Meta do Desenvolvimento"));
    btnSalvarDataMeta->hide();
    // A plain coloured patch: abre paints it with the colour that corPrazo gives for the days
    // remaining.
    shpPrazo = new QFrame(tsDetalhes);
    shpPrazo->setObjectName(QStringLiteral("shpPrazo"));
    shpPrazo->setFixedSize(40, 22);
    lblRestam = ui::rotulo(tsDetalhes, QString(), QStringLiteral("lblRestam"));
    lblTotalPassos = ui::rotulo(tsDetalhes, QString(), QStringLiteral("lblTotalPassos"));
    fd->addRow(QStringLiteral("Título da Meta:"), lblTitulo);
    fd->addRow(QStringLiteral("Objetivo da Meta:"), lblObjetivo);
    fd->addRow(QStringLiteral("Data Atual:"), lblDataAtual);
    auto* linhaMeta = new QHBoxLayout;
    linhaMeta->addWidget(edtDataMeta);
    linhaMeta->addWidget(btnEditarDataMeta);
    linhaMeta->addWidget(btnSalvarDataMeta);
    linhaMeta->addSpacing(12);
    linhaMeta->addWidget(shpPrazo);
    linhaMeta->addWidget(new QLabel(QStringLiteral("Restam:"), tsDetalhes));
    linhaMeta->addWidget(lblRestam);
    linhaMeta->addStretch(1);
    fd->addRow(QStringLiteral("Data Meta:"), linhaMeta);
    fd->addRow(QStringLiteral("Total de Passos:"), lblTotalPassos);
    pgcResumo->addTab(tsDetalhes, QStringLiteral("Detalhes"));
    auto* tsIndicadores = new QWidget;
    auto* vi = new QVBoxLayout(tsIndicadores);
    // Read-only as built, so an indicator is marked here by a double click, which runs
    // InverteIndicador.
    grdIndicadores = gradeEncontros(tsIndicadores, QStringLiteral("grdIndicadores"), cdsGEI,
                           {{QStringLiteral("calcContador"), QStringLiteral("Registros"), 70},
                            {QStringLiteral("Feito"), QStringLiteral("Concluído"), 70},
                            {QStringLiteral("Indicador"), QStringLiteral("Indicador"), 600}});
    vi->addWidget(grdIndicadores);
    pgcResumo->addTab(tsIndicadores, QStringLiteral("Indicadores"));
    (new QVBoxLayout(gbResumo))->addWidget(pgcResumo);

    // ---- the two meeting panels ----------------------------------------------------------------
    auto painel = [this](QGroupBox* gb, data::DataSource* ds, ClientDataSet* t, ClientDataSet* l, bool atual,
                         ui::DBGrid** gt, ui::DBGrid** gl) {
        // Runs once per meeting. With atual false it builds the previous meeting's panel, whose
        // field names end in 1 (edtData1); with atual true it builds the current one (edtData),
        // adds the timing button and the editing commands, and keeps the fields in members, since
        // aoRecusar and the steps total need to reach them. The two grids go back through gt and
        // gl.
        auto* h = new QHBoxLayout(gb);
        auto* dados = ui::grupo(gb, QStringLiteral("Dados do Encontro:"), QString());
        auto* f = new QFormLayout(dados);
        auto* data = ui::campoData(dados, atual ? QStringLiteral("edtData") : QStringLiteral("edtData1"), ds, QStringLiteral("Data"));
        auto* ini = ui::campoTexto(dados, atual ? QStringLiteral("edtHoraInicio") : QStringLiteral("edtHoraInicio1"), ds,
                                   QStringLiteral("HoraInicio"));
        auto* fim = ui::campoTexto(dados, atual ? QStringLiteral("edtHoraFim") : QStringLiteral("edtHoraFim1"), ds,
                                   QStringLiteral("HoraFim"));
        auto* passos = ui::campoNumero(dados, atual ? QStringLiteral("edtPassos") : QStringLiteral("edtPassos1"), ds,
                                       QStringLiteral("Passos"));
        auto* tema = ui::campoTexto(dados, atual ? QStringLiteral("edtTema") : QStringLiteral("edtTema1"), ds, QStringLiteral("Tema"));
        f->addRow(QStringLiteral("Data:"), data);
        f->addRow(QStringLiteral("Hora Início:"), ini);
        f->addRow(QStringLiteral("Hora Fim:"), fim);
        if (atual) {
            btnCronometrar = ui::botao(dados, actCronometrar, QStringLiteral("btnCronometrar"));
            f->addRow(QString(), btnCronometrar);
            lblPassosTotal = ui::rotulo(dados, QString(), QStringLiteral("lblPassosTotal"));
            // The lambda is called on the spot and returns one widget holding both the steps field
            // and the total label, because a form row takes a single field. Capturing by reference
            // is fine as it does not outlive this statement.
            f->addRow(QStringLiteral("Passos:"), [&] {
                auto* w = new QWidget(dados);
                auto* hh = new QHBoxLayout(w);
                hh->setContentsMargins(0, 0, 0, 0);
                hh->addWidget(passos);
                hh->addWidget(lblPassosTotal);
                return w;
            }());
            edtData = data;
            edtHoraInicio = ini;
            edtHoraFim = fim;
            edtPassos = passos;
            edtTema = tema;
        } else {
            f->addRow(QStringLiteral("Passos:"), passos);
        }
        f->addRow(QStringLiteral("Tema:"), tema);
        auto* memo = ui::campoMemo(gb, atual ? QStringLiteral("memDetalhes") : QStringLiteral("memDetalhes1"), ds,
                                   QStringLiteral("Detalhes"));
        if (atual) memDetalhes = memo;
        auto* esquerda = new QVBoxLayout;
        esquerda->addWidget(dados);
        esquerda->addWidget(memo, 1);
        h->addLayout(esquerda, 1);
        auto* pg = new QTabWidget(gb);
        pg->setObjectName(atual ? QStringLiteral("pgcAtual") : QStringLiteral("pgcAnterior"));
        pg->setTabPosition(QTabWidget::South);
        auto* tsT = new QWidget;
        auto* vt = new QVBoxLayout(tsT);
        auto* gbT = ui::grupo(tsT, QStringLiteral("Tarefas:"), QString());
        auto* vgt = new QVBoxLayout(gbT);
        auto* botoes = new QHBoxLayout;
        // The current meeting's tasks can be created, edited and deleted; the previous meeting's
        // can just be marked or sent over to the current one.
        const QList<QAction*> acoesT = atual
            ? QList<QAction*>{actNovaTarefa2, actEditarTarefa2, actSalvarTarefa2, actExcluirTarefa2, actConfirmarTarefa2, actCancelarTarefa2}
            : QList<QAction*>{actConfirmarTarefa, actCancelarTarefa, actJogarTarefa};
        // The button's name comes from the action's: "actNovaTarefa2" loses its first three
        // characters and becomes "btnNovaTarefa2". An action named without a three-letter prefix
        // would give a truncated button name.
        for (QAction* a : acoesT) botoes->addWidget(ui::botao(gbT, a, QStringLiteral("btn") + a->objectName().mid(3)));
        // The tasks' commands answer their access keys from within the tasks.
        ui::comandosDeDetalhe(gbT, gbT);
        botoes->addStretch(1);
        vgt->addLayout(botoes);
        *gt = gradeEncontros(gbT, atual ? QStringLiteral("grdTarefas2") : QStringLiteral("grdTarefas1"), t,
                    {{QStringLiteral("Feita"), QStringLiteral("Concluído"), 70}, {QStringLiteral("Tarefa"), QStringLiteral("Tarefa"), 420}});
        // Tasks of the current meeting are typed straight into the grid, which needs cell
        // selection in place of whole rows. The previous meeting's grid keeps the read-only state
        // set by gradeEncontros.
        if (atual) {
            (*gt)->setReadOnly(false);
            (*gt)->setRowSelect(false);
        }
        vgt->addWidget(*gt);
        vt->addWidget(gbT);
        pg->addTab(tsT, QStringLiteral("Tarefas"));
        auto* tsL = new QWidget;
        auto* vl = new QVBoxLayout(tsL);
        auto* gbL = ui::grupo(tsL, QStringLiteral("Lições Aprendidas:"), QString());
        auto* vgl = new QVBoxLayout(gbL);
        if (atual) {
            auto* bl = new QHBoxLayout;
            for (QAction* a : {actNovaLicao2, actEditarLicao2, actSalvarLicao2, actExcluirLicao2})
                bl->addWidget(ui::botao(gbL, a, QStringLiteral("btn") + a->objectName().mid(3)));
            // The lessons' commands answer theirs from within the lessons.
            ui::comandosDeDetalhe(gbL, gbL);
            bl->addStretch(1);
            vgl->addLayout(bl);
        }
        *gl = gradeEncontros(gbL, atual ? QStringLiteral("grdLicoes2") : QStringLiteral("grdLicoes1"), l,
                    {{QStringLiteral("Licao"), QStringLiteral("Lição"), 480}});
        // Same opening up as for the tasks. The previous meeting's lessons have neither commands
        // nor typing, so on this sheet they are for reading.
        if (atual) {
            (*gl)->setReadOnly(false);
            (*gl)->setRowSelect(false);
        }
        vgl->addWidget(*gl);
        vl->addWidget(gbL);
        pg->addTab(tsL, QStringLiteral("Lições"));
        h->addWidget(pg, 1);
    };
    gbEncontroAnterior = ui::grupo(this, QString(), QStringLiteral("gbEncontroAnterior"));
    gbEncontroAtual = ui::grupo(this, QString(), QStringLiteral("gbEncontroAtual"));
    // Both calls must come after the actions and data sources exist, because the panel reads those
    // members while it builds its buttons and fields.
    painel(gbEncontroAnterior, dsGEE1, cdsGEET1, cdsGEEL1, false, &grdTarefas1, &grdLicoes1);
    painel(gbEncontroAtual, dsGEE2, cdsGEET2, cdsGEEL2, true, &grdTarefas2, &grdLicoes2);

    // The summary and the two meetings scroll when the screen is shorter than
    // they need; the commands below them stay in view.
    auto* pnlEncontros = new QWidget(this);
    pnlEncontros->setObjectName(QStringLiteral("pnlEncontros"));
    auto* vp = new QVBoxLayout(pnlEncontros);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->addWidget(gbResumo);
    vp->addWidget(gbEncontroAnterior, 1);
    vp->addWidget(gbEncontroAtual, 1);
    ui::rolagemNaPagina(pnlEncontros);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pnlEncontros, 1);
    QList<QWidget*> baixo;
    v->addLayout(ui::linhaBotoes({ui::botao(this, actSalvar, QStringLiteral("btnSalvar")),
                                  ui::botao(this, actCancelar, QStringLiteral("btnCancelar")),
                                  ui::botao(this, actEnviarEmail, QStringLiteral("btnEnviarEmail")),
                                  ui::botao(this, actVisualizarGZ, QStringLiteral("btnVisualizarGZ")),
                                  ui::botao(this, actScript, QStringLiteral("btnScript"))},
                                 {ui::botao(this, actEstornar, QStringLiteral("btnEstornar")),
                                  ui::botao(this, actEfetivar, QStringLiteral("btnEfetivar"))}));

    // ---- wiring ----------------------------------------------------------------------------------
    // Every command leaves the task actions as the lists and the sheet's mode now allow, also after an error.
    ui::aposCadaComando(this, [this] { atualizaAcoes(); });
    ui::aoAcionar(actCronometrar, [this] { Cronometrar(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actSalvar, [this] { SalvarPlanejamento(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actEfetivar, [this] { Efetivar(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actEstornar, [this] { Estornar(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actCancelar, [this] { Cancelar(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actScript, [this] { AbreScript(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actEnviarEmail, [this] { EnviarEmail(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actVisualizarGZ, [this] { VisualizarGraficos(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actJogarTarefa, [this] { JogarTarefas(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actConfirmarTarefa, [this] { MarcaTarefaAnterior(true); });
    ui::aoAcionar(actCancelarTarefa, [this] { MarcaTarefaAnterior(false); });
    ui::aoAcionar(actConfirmarTarefa2, [this] { MarcaTarefaAtual(true); });
    ui::aoAcionar(actCancelarTarefa2, [this] { MarcaTarefaAtual(false); });
    // A double click marks a task done or open, or an indicator, as its command does.
    ui::aoDuploCliqueRegistro(grdTarefas1, access::tagOf(actConfirmarTarefa), [this] {
        // An empty list has no current row whose mark could be read. The new mark is the opposite
        // of the stored one: a task with Feita true is passed on as false.
        if (vEfetivado || cdsGEET1->isEmpty()) return;
        MarcaTarefaAnterior(!cdsGEET1->fieldByName(QStringLiteral("Feita")).asBoolean());
    });
    ui::aoDuploCliqueRegistro(grdTarefas2, access::tagOf(actConfirmarTarefa2), [this] {
        // The extra isEditing test matters because marking stores the list: a double click inside
        // a row still being typed would otherwise save it half written.
        if (vEfetivado || !cdsGEET2->active() || cdsGEET2->isEmpty() || cdsGEET2->isEditing()) return;
        MarcaTarefaAtual(!cdsGEET2->fieldByName(QStringLiteral("Feita")).asBoolean());
    });
    ui::aoDuploCliqueRegistro(grdIndicadores, access::Tag::Outra, [this] {
        // InverteIndicador makes no checks of its own, so the finalised state and the empty list
        // are ruled out here.
        if (vEfetivado || cdsGEI->isEmpty()) return;
        InverteIndicador();
    });
    // Wires one command of a list. op is 0 to append, 1 to edit, 2 to save, and otherwise to
    // delete. The inner lambda copies d and op, since it runs long after this call has returned.
    auto lista = [this](QAction* a, ClientDataSet* d, int op) {
        ui::aoAcionar(a, [this, d, op] {
            if (!d->active()) return;
            if (op == 0) {
                // The new row stays in its editor; it reaches the database with the list's save
                // command or with gravaAtual.
                d->append();
            } else if (op == 1) {
                if (!d->isEmpty()) d->edit();
            } else if (op == 2) {
                gravaLista(d);
            } else if (!d->isEmpty()) {
                // The deletion is applied straight away instead of waiting for the sheet's save,
                // so cancelling the sheet later does not bring the row back.
                d->remove();
                gravaLista(d);
            }
        });
    };
    lista(actNovaTarefa2, cdsGEET2, 0);
    lista(actEditarTarefa2, cdsGEET2, 1);
    lista(actSalvarTarefa2, cdsGEET2, 2);
    lista(actExcluirTarefa2, cdsGEET2, 3);
    lista(actNovaLicao2, cdsGEEL2, 0);
    lista(actEditarLicao2, cdsGEEL2, 1);
    lista(actSalvarLicao2, cdsGEEL2, 2);
    lista(actExcluirLicao2, cdsGEEL2, 3);
    ui::aoClicar(btnEditarDataMeta, access::Tag::Salva, [this] { EditarDataMeta(); });
    ui::aoClicar(btnSalvarDataMeta, access::Tag::Salva, [this] { SalvarDataMeta(); });
    // Adds the steps just typed to the package total loaded by abre: with SomaPassos at 12 and 3
    // typed, the label reads "Total de Passos: 15". SomaPassos itself is left alone, so correcting
    // the 3 to 5 gives 17 and not 20.
    ui::aoTerminarEdicao(edtPassos, [this] {
        if (!cdsGEE2->active() || cdsGEE2->isEmpty()) return;
        lblPassosTotal->setText(QStringLiteral("Total de Passos: %1")
                                    .arg(cdsGEE2->fieldByName(QStringLiteral("Passos")).asInteger() + SomaPassos));
    });
    // Whether Confirmar or Cancelar is offered depends on the row under the cursor, so the actions
    // have to be worked out again when the cursor moves and not just after a command.
    for (ClientDataSet* d : {cdsGEET1, cdsGEET2, cdsGEI})
        connect(d, &ClientDataSet::scrolled, this, [this] { atualizaAcoes(); });

    // VisualizarGZ reaches the PDF viewer through this member and opens nothing when it is empty.
    abreArquivo = [this](const QString& caminho) {
        ui::abreJanela(new TfrmVisualizarArquivoPDF(sessao_, this, caminho, false));
    };
    // Enter in a field does not press a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

TfrmDesenvolvimentoEquipesEncontros::~TfrmDesenvolvimentoEquipesEncontros() {
    // The script window was given this sheet as its owner and goes first. The handlers are then
    // cleared because the datasets belong to the module, which may still be around after this body
    // ends; an event fired then would call into a sheet already being destroyed.
    if (script_) delete script_.data();
    for (ClientDataSet* d : {cdsGE, cdsGEI, cdsGEE1, cdsGEET1, cdsGEEL1, cdsGEE2, cdsGEET2, cdsGEEL2}) d->clearEventHandlers();
}

// A window can receive several show events, for instance when hidden and shown again, yet the data
// must load once. aberto_ is set before abre runs, so a message box shown during loading cannot
// start it again and a failed load is not retried.
void TfrmDesenvolvimentoEquipesEncontros::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (aberto_) return;
    aberto_ = true;
    // abre sets both flags true as its last step; if it fails on the way, they are put to false
    // here.
    if (!ui::executa([this] { abre(); }, ui::Ampulheta::Sim)) vOpen = dm_->valida = false;
}

// The steps depend on each other: the package must be open before its target date is read, and the
// meeting must be open or created before the titles are set and before the other meetings' steps
// are summed, since that sum is given vGEE2, which may have just been assigned.
void TfrmDesenvolvimentoEquipesEncontros::abre() {
    dm_->abrePacote(vGE);
    SomaPassos = teams::passosPacote(sessao_, vGE);
    lblTotalPassos->setText(QString::number(SomaPassos));
    const QDateTime agora = dataHoraServidor(sessao_);
    lblDataAtual->setText(fmt::date(agora.date()));
    const int a = teams::diasRestantes(agora, cdsGE->fieldByName(QStringLiteral("DataMeta")).asDate());
    actEstornar->setVisible(vEfetivado);
    actEfetivar->setVisible(!vEfetivado);
    // Without this a finalised meeting would open with its lists and fields editable; Estornar is
    // what lifts the lock.
    if (vEfetivado && vEditando) modoSomenteLeitura();
    // The second argument picks the side: false fills the previous meeting's datasets, true the
    // current one's. A first meeting has no predecessor, so that side is not opened.
    if (!vPrimeiro && vGEE1 > 0) dm_->abreEncontro(vGEE1, false);
    if (vEditando) dm_->abreEncontro(vGEE2, true);
    else criaEncontro();
    arrumaNomeGroupBox();
    // Must follow criaEncontro: with the ID from before the creation, the query would be told to
    // leave out the wrong meeting.
    dm_->passosOutros = teams::passosOutrosEncontros(sessao_, vGE, vGEE2);
    shpPrazo->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555; border-radius: 10px;")
                                .arg(teams::corPrazo(a).name()));
    // A negative count means the date has passed: -3 shows "Já venceu" and the message speaks of 3
    // days, the sign being turned for the text. Zero still counts as in time and shows "0 Dia(s)".
    if (a < 0) {
        lblRestam->setText(QStringLiteral("Já venceu"));
        teams::atencao(QStringLiteral("A data meta já passou em %1 dia(s).").arg(-a));
    } else {
        lblRestam->setText(QStringLiteral("%1 Dia(s)").arg(a));
        teams::atencao(QStringLiteral("A data meta irá vencer em %1 dia(s).").arg(a));
    }
    atualizaAcoes();
    vOpen = dm_->valida = true;
}

// The row is created in the database before anything is typed, which gives the tasks, the lessons
// and the script an ID to hang on. The price is that leaving without saving has to delete it
// again, which sair does while vEditando is false.
void TfrmDesenvolvimentoEquipesEncontros::criaEncontro() {
    vGEE2 = teams::criaEncontro(sessao_, vGE, vPreparar);
    // The constructor gave the module the ID it received; the module has to learn the new one as
    // well.
    dm_->encontroAtual = vGEE2;
    dm_->abreEncontro(vGEE2, true);
    cdsGEE2->edit();
}

// The number comes from the record, or is one past the total when there is no record: with 2
// meetings so far it is 3. Number 3 gives the titles "2º Encontro" and "3º Encontro"; number 1 or
// less disables the previous panel.
void TfrmDesenvolvimentoEquipesEncontros::arrumaNomeGroupBox() {
    const int k = cdsGEE2->isEmpty() ? vTotalEncontros + 1 : cdsGEE2->fieldByName(QStringLiteral("EncontroNum")).asInteger();
    if (vPrimeiro || k <= 1) {
        gbEncontroAnterior->setTitle(QStringLiteral("Não existe encontro anterior"));
        gbEncontroAnterior->setEnabled(false);
        gbEncontroAtual->setTitle(QStringLiteral("1º Encontro"));
        return;
    }
    gbEncontroAnterior->setEnabled(true);
    gbEncontroAnterior->setTitle(QStringLiteral("%1º Encontro").arg(k - 1));
    gbEncontroAtual->setTitle(QStringLiteral("%1º Encontro").arg(k));
}

// cdsGE is not in this list; the target date is kept from change by hiding both of its buttons, as
// its field starts out locked.
void TfrmDesenvolvimentoEquipesEncontros::modoSomenteLeitura() {
    for (ClientDataSet* d : {cdsGEE1, cdsGEET1, cdsGEEL1, cdsGEE2, cdsGEET2, cdsGEEL2, cdsGEI}) d->setReadOnly(true);
    btnEditarDataMeta->hide();
    btnSalvarDataMeta->hide();
}

// Used after a reversal. The previous meeting stays locked, and since atualizaAcoes looks at the
// read-only state of cdsGEET1, its mark and send commands stay disabled too.
void TfrmDesenvolvimentoEquipesEncontros::modoEditavel() {
    for (ClientDataSet* d : {cdsGEE2, cdsGEET2, cdsGEEL2, cdsGEI}) d->setReadOnly(false);
    for (ClientDataSet* d : {cdsGEE1, cdsGEET1, cdsGEEL1}) d->setReadOnly(true);
    btnEditarDataMeta->show();
    btnEditarDataMeta->setEnabled(false);
    btnSalvarDataMeta->show();
}

// Posts the row in the editor, applies what is pending and reloads. A refused apply leaves by
// exception, so the refresh is not reached and the typed rows remain for correction. It applies
// the list's whole set of pending changes, not just the current row.
void TfrmDesenvolvimentoEquipesEncontros::gravaLista(ClientDataSet* d) {
    if (d->isEditing()) d->post();
    if (d->changeCount() > 0) d->applyUpdatesOrAbort();
    d->refresh();
}

// Stores the package, then the two lists, then the meeting itself. A refusal at one step leaves by
// exception and the steps after it do not run. Lists with nothing pending are skipped, which
// spares them the reload in gravaLista.
void TfrmDesenvolvimentoEquipesEncontros::gravaAtual() {
    if (cdsGE->isEditing()) cdsGE->post();
    if (cdsGE->changeCount() > 0) cdsGE->applyUpdatesOrAbort();
    for (ClientDataSet* d : {cdsGEET2, cdsGEEL2})
        if (d->isEditing() || d->changeCount() > 0) gravaLista(d);
    if (cdsGEE2->isEditing()) cdsGEE2->post();
    if (cdsGEE2->changeCount() > 0) cdsGEE2->applyUpdatesOrAbort();
}

// A window that was closed but not yet freed does not count as open; AbreScript deals with that
// leftover.
bool TfrmDesenvolvimentoEquipesEncontros::scriptAberto() const { return script_ && script_->isVisible(); }

TfrmDesenvolvimentoEquipesEncontrosScript* TfrmDesenvolvimentoEquipesEncontros::janelaScript() const { return script_.data(); }

// Both flags change in one post, so a meeting is not stored as finalised and still in preparation.
// A non-zero result from applyUpdates is a refusal: the success message is skipped and false is
// returned.
bool TfrmDesenvolvimentoEquipesEncontros::finalizaEncontro() {
    cdsGEE2->edit();
    cdsGEE2->fieldByName(QStringLiteral("Efetivado")).setAsBoolean(true);
    cdsGEE2->fieldByName(QStringLiteral("Preparar")).setAsBoolean(false);
    cdsGEE2->post();
    if (cdsGEE2->applyUpdates() != 0) return false;
    teams::atencao(QStringLiteral("Procedimento realizado com sucesso."));
    return true;
}

// The data is stored before the script window is looked at, so when that window is open the typing
// is already saved and just the closing is put off.
void TfrmDesenvolvimentoEquipesEncontros::SalvarPlanejamento() {
    gravaAtual();
    if (scriptAberto()) {
        teams::atencao(msgScript());
        return;
    }
    // Set before accept, which ends in done: for a new meeting, done would otherwise call sair,
    // and sair would delete the row just saved.
    vDeletar = true;
    // The question is asked when the sheet is not in preparation and the meeting is not finalised
    // yet. Answering no still closes the sheet, with the meeting kept as planned.
    if (!vPreparar && !cdsGEE2->fieldByName(QStringLiteral("Efetivado")).asBoolean() &&
        ui::confirm(QStringLiteral("Deseja Efetivar o encontro?")))
        finalizaEncontro();
    accept();
}

// Unlike the planning save, this looks at the script window before storing anything. Declining the
// question further down leaves the data stored, the meeting not finalised and the sheet open.
void TfrmDesenvolvimentoEquipesEncontros::Efetivar() {
    if (scriptAberto()) {
        teams::atencao(msgScript());
        return;
    }
    // Leaves preparation in the sheet and the module together. Opening the record for edit makes
    // gravaAtual post the meeting even if nothing was typed, so the record is posted with the new
    // mode in force.
    if (vPreparar) {
        vPreparar = dm_->preparar = false;
        cdsGEE2->edit();
    }
    gravaAtual();
    if (!cdsGEE2->fieldByName(QStringLiteral("Efetivado")).asBoolean()) {
        if (!ui::confirm(QStringLiteral("Deseja realmente efetivar o encontro?"))) return;
        finalizaEncontro();
        vDeletar = true;
        accept();
    }
}

void TfrmDesenvolvimentoEquipesEncontros::Estornar() {
    if (scriptAberto()) {
        teams::atencao(msgScript());
        return;
    }
    if (!ui::confirm(QStringLiteral("Deseja realmente estornar o encontro?"))) return;
    // The reversed meeting's steps leave the package total: 20 in all with 4 here gives 16. The
    // edit handler of the steps field adds the typed value to this reduced total from then on.
    const int passos = cdsGEE2->fieldByName(QStringLiteral("Passos")).asInteger();
    lblTotalPassos->setText(QString::number(SomaPassos - passos));
    SomaPassos -= passos;
    // The flag and the lock must be released before the edit below, because modoSomenteLeitura had
    // made cdsGEE2 read-only.
    vEfetivado = false;
    modoEditavel();
    actEfetivar->setVisible(true);
    actEstornar->setVisible(false);
    const bool aberto = vOpen;
    vOpen = dm_->valida = false;   // the reversal itself is not a save of the meeting's data
    {
        // Puts both flags back at the end of the block even if the post throws; otherwise the
        // module would go on with valida off while the user keeps editing.
        const auto volta = qScopeGuard([&] { vOpen = dm_->valida = aberto; });
        cdsGEE2->edit();
        cdsGEE2->fieldByName(QStringLiteral("Efetivado")).setAsBoolean(false);
        cdsGEE2->post();
    }
    cdsGEE2->applyUpdatesOrAbort();
    teams::atencao(QStringLiteral("Procedimento realizado com sucesso."));
    // The sheet stays open for editing; closing it asks about pending edits.
}

// Settles what happens to unsaved work. Both paths return true: a refused save leaves by
// exception, which done turns into keeping the sheet open.
bool TfrmDesenvolvimentoEquipesEncontros::sair() {
    if (!vEditando) {
        // A new meeting left unsaved: its row goes.
        if (vGEE2 > 0) {
            // Open editors and pending changes are dropped first, so nothing is left waiting for a
            // row about to be deleted.
            for (ClientDataSet* d : {cdsGEE2, cdsGEET2, cdsGEEL2})
                if (d->active()) {
                    if (d->isEditing()) d->cancel();
                    d->cancelUpdates();
                }
            teams::excluiEncontro(sessao_, vGEE2);
        }
        return true;
    }
    // Typed and not stored: in an editor, or posted and not applied (a
    // refused apply keeps its rows), the target date included.
    bool pendente = false;
    // The previous meeting's tasks and the indicators are not checked, because their marks are
    // applied as soon as they are made.
    for (ClientDataSet* d : {cdsGE, cdsGEE2, cdsGEET2, cdsGEEL2})
        pendente = pendente || (d->active() && (d->isEditing() || d->changeCount() > 0));
    if (pendente) {
        if (ui::confirm(QStringLiteral("Deseja salvar as alterações?"))) {
            gravaAtual();
        } else {
            for (ClientDataSet* d : {cdsGE, cdsGEE2, cdsGEET2, cdsGEEL2})
                if (d->active()) {
                    // Both calls are needed: cancel drops the row still in its editor,
                    // cancelUpdates the rows posted but not applied.
                    if (d->isEditing()) d->cancel();
                    d->cancelUpdates();
                }
        }
    }
    return true;
}

// reject ends in done, so vDeletar is set first; without it the user would be asked again, or the
// new meeting deleted twice. If sair throws, vDeletar stays false and the sheet stays open.
void TfrmDesenvolvimentoEquipesEncontros::Cancelar() {
    if (!sair()) return;
    vDeletar = true;
    reject();
}

// Accepting, rejecting, Esc and the window's close button all come through here. The commands that
// settled matters beforehand arrive with vDeletar set and skip the questions; the other ways of
// closing go through sair first.
void TfrmDesenvolvimentoEquipesEncontros::done(int r) {
    if (!vDeletar) {
        // What is still in its editor counts as typed (a text that is not a value keeps the sheet).
        if (!ui::confirmaEdicao(this)) return;
        if (!ui::executa([this] { return sair(); }, ui::Ampulheta::Sim)) return;   // a refused save keeps the sheet
        vDeletar = true;
    }
    // The script window must not outlive the sheet that owns it. Closing may already free it,
    // hence the second test of script_ before the delete.
    if (script_) {
        script_->close();
        if (script_) delete script_.data();
    }
    for (ClientDataSet* d : {cdsGE, cdsGEI, cdsGEE1, cdsGEET1, cdsGEEL1, cdsGEE2, cdsGEET2, cdsGEEL2})
        if (d->active() && !d->isEditing()) d->close();
    ui::TfrmBase::done(r);
}

// One button for start and end, told apart by Cronometrando. The times go into the record's editor
// and reach the database with the next save; declining the question changes neither the time nor
// the state.
void TfrmDesenvolvimentoEquipesEncontros::Cronometrar() {
    if (vEfetivado) return;
    // Going through text cuts the fraction: 14:03:27.845 becomes 14:03:27.
    const auto agora = [this] {
        // The server's time of day, to the second.
        return QTime::fromString(dataHoraServidor(sessao_).time().toString(QStringLiteral("hh:mm:ss")),
                                 QStringLiteral("hh:mm:ss"));
    };
    if (!Cronometrando) {
        if (!ui::confirm(QStringLiteral("Tem certeza que deseja iniciar o encontro?"))) return;
        cdsGEE2->edit();
        cdsGEE2->fieldByName(QStringLiteral("HoraInicio")).setAsTime(agora());
        Cronometrando = true;
        actCronometrar->setText(QStringLiteral("Encerrar Encontro"));
    } else {
        if (!ui::confirm(QStringLiteral("Tem certeza que deseja encerrear o encontro?"))) return;
        cdsGEE2->edit();
        cdsGEE2->fieldByName(QStringLiteral("HoraFim")).setAsTime(agora());
        Cronometrando = false;
        actCronometrar->setText(QStringLiteral("Iníciar Encontro"));
    }
}

// The record goes into edit before the field is unlocked, because dsGE does not start an edit on
// typing.
void TfrmDesenvolvimentoEquipesEncontros::EditarDataMeta() {
    cdsGE->edit();
    ui::bindingOf(edtDataMeta)->setReadOnly(false);
    edtDataMeta->setFocus();
    btnEditarDataMeta->hide();
    btnSalvarDataMeta->show();
}

void TfrmDesenvolvimentoEquipesEncontros::SalvarDataMeta() {
    // Nothing to do when the button is hidden and no edit is open; with the button showing and no
    // edit open, just the buttons and the lock are put back.
    if (!btnSalvarDataMeta->isVisible() && !cdsGE->isEditing()) return;
    if (cdsGE->isEditing()) {
        const auto& f = cdsGE->fieldByName(QStringLiteral("DataMeta"));
        // Asks when the date differs from the one before the edit; an unchanged date is posted
        // without a question. Answering no leaves the record in edit and the field unlocked, so
        // the date can be corrected.
        if (f.asDate() != f.oldValue().toDate() && !ui::confirm(QStringLiteral("Tem certeza que deseja alterar a data meta?")))
            return;
        cdsGE->post();
        // A refusal leaves here by exception, before the buttons are switched back, so the field
        // stays open for another try.
        cdsGE->applyUpdatesOrAbort();
    }
    btnEditarDataMeta->show();
    btnEditarDataMeta->setEnabled(true);
    btnSalvarDataMeta->hide();
    ui::bindingOf(edtDataMeta)->setReadOnly(true);
}

// Stored at once, independent of the sheet's save: cancelling the sheet does not undo the mark.
void TfrmDesenvolvimentoEquipesEncontros::MarcaTarefaAnterior(bool feita) {
    if (vEfetivado || !cdsGEET1->active() || cdsGEET1->isEmpty()) return;
    cdsGEET1->edit();
    cdsGEET1->fieldByName(QStringLiteral("Feita")).setAsBoolean(feita);
    gravaLista(cdsGEET1);
}

// As for the previous meeting, the mark is stored at once, and gravaLista sends along whatever
// else is pending in the task list.
void TfrmDesenvolvimentoEquipesEncontros::MarcaTarefaAtual(bool feita) {
    if (vEfetivado || !cdsGEET2->active() || cdsGEET2->isEmpty()) return;
    cdsGEET2->edit();
    cdsGEET2->fieldByName(QStringLiteral("Feita")).setAsBoolean(feita);
    gravaLista(cdsGEET2);
}

// Expects an open, non-empty list and a meeting not finalised; the double-click handler checks
// this before calling.
void TfrmDesenvolvimentoEquipesEncontros::InverteIndicador() {
    cdsGEI->edit();
    cdsGEI->fieldByName(QStringLiteral("Feito")).setAsBoolean(!cdsGEI->fieldByName(QStringLiteral("Feito")).asBoolean());
    gravaLista(cdsGEI);
}

// Sends the previous meeting's open tasks to the current one directly in the database, so both
// lists have to be read again afterwards. The ID of the selected task is kept first, since the
// refresh can move the cursor.
void TfrmDesenvolvimentoEquipesEncontros::JogarTarefas() {
    if (vEfetivado || !cdsGEET1->active() || cdsGEET1->isEmpty()) return;
    const QVariant atual = cdsGEET1->fieldByName(QStringLiteral("GestaoEncontroEncontroTarefaID")).value();
    {
        cdsGEET1->disableControls();
        // Turns the controls back on even if the transfer or a refresh throws; otherwise the
        // previous meeting's grid would stop following its data.
        const auto reativa = qScopeGuard([this] { cdsGEET1->enableControls(); });
        // A task still being typed is stored first, as the refresh below reloads the list from the
        // database.
        if (cdsGEET2->isEditing()) gravaLista(cdsGEET2);
        teams::jogaTarefas(sessao_, vGEE1, vGEE2);
        cdsGEET1->refresh();
        cdsGEET2->refresh();
        // Returns to the task that was selected, if it is still in the previous meeting's list.
        cdsGEET1->locate(QStringLiteral("GestaoEncontroEncontroTarefaID"), atual);
    }
}

// Keeps at most one script window: a visible one is left as it is, and a closed one still in
// memory is deleted before a new one takes its place.
void TfrmDesenvolvimentoEquipesEncontros::AbreScript() {
    if (scriptAberto()) return;
    if (script_) delete script_.data();   // closed, not yet released
    auto* s = new TfrmDesenvolvimentoEquipesEncontrosScript(sessao_, this, actScript);
    script_ = s;
    s->abre(vGEE2);
    // Zero stands for a meeting whose record is not there.
    const int num = cdsGEE2->isEmpty() ? 0 : cdsGEE2->fieldByName(QStringLiteral("EncontroNum")).asInteger();
    s->mostraNumero(num);
    // The window receives the finalised state once, on opening. Estornar, which changes that
    // state, refuses to run while the window is visible, so the two cannot disagree.
    s->setSomenteLeitura(vEfetivado);
    s->setModal(false);
    // Left open beside the sheet; frees itself when the user closes it.
    ui::abreJanela(s);
}

// The e-mail window receives IDs and not this sheet's datasets, so a task still in its editor is
// stored before it opens.
void TfrmDesenvolvimentoEquipesEncontros::EnviarEmail() {
    if (cdsGEET2->isEditing()) gravaLista(cdsGEET2);
    TfrmDesenvolvimentoEquipeEncontroEmail f(sessao_, this, vGE,
                                             cdsGE->fieldByName(QStringLiteral("AnalistaVorsticoID")).asInteger(), vGEE2);
    ui::execModal(&f);
}

void TfrmDesenvolvimentoEquipesEncontros::VisualizarGraficos() {
    const QList<teams::ParticipanteLista> p = teams::participantes(sessao_, vGE, sessao_.EmpresaID);
    // With exactly one participant there is nothing to choose and the chart opens directly.
    // Several, or none, go to the picker, which calls back into VisualizarGZ for the person
    // chosen; it is modal and local, so the callback does not outlive this sheet.
    if (p.size() == 1) {
        VisualizarGZ(p.first().ColaboradorID);
        return;
    }
    TfrmDesenvolvimentoEquipesEncontrosVisualizarGZ picker(sessao_, this, p, [this](int id) { return VisualizarGZ(id); });
    ui::execModal(&picker);
}

// Returns true when there is a chart file to show. A missing analysis and an analysis without a
// file give different messages, and both return false to the caller.
bool TfrmDesenvolvimentoEquipesEncontros::VisualizarGZ(int ColaboradorID) {
    const teams::GraficoVorstico g = teams::graficoVorstico(sessao_, ColaboradorID, sessao_.EmpresaID);
    if (!g.temAnalise) {
        teams::atencao(QStringLiteral("Colaborador ") + g.nome + QStringLiteral(" não possui Historico APR."));
        return false;
    }
    const QString arquivo = g.arquivo;
    if (arquivo.isEmpty()) {
        teams::atencao(QStringLiteral("Colaborador ") + g.nome + QStringLiteral(" não possui Gráfico Vórstico."));
        return false;
    }
    if (abreArquivo) abreArquivo(arquivo);
    return true;
}

// Runs at the end of abre, after each command and when the cursor moves in the tasks or
// indicators. t1 and t2 come first in the tests, so Feita is not read from a closed or empty list.
void TfrmDesenvolvimentoEquipesEncontros::atualizaAcoes() {
    const bool t1 = cdsGEET1->active() && !cdsGEET1->isEmpty() && !vEfetivado && !cdsGEET1->readOnly();
    const bool feita1 = t1 && cdsGEET1->fieldByName(QStringLiteral("Feita")).asBoolean();
    // Confirmar and Cancelar share one place and exclude each other: a done task shows Cancelar,
    // an open one Confirmar. With an empty list feita1 is false, so Confirmar shows but is
    // disabled.
    actConfirmarTarefa->setVisible(!feita1);
    actCancelarTarefa->setVisible(feita1);
    actConfirmarTarefa->setEnabled(t1);
    actCancelarTarefa->setEnabled(t1);
    actJogarTarefa->setEnabled(t1);
    const bool t2 = cdsGEET2->active() && !cdsGEET2->isEmpty() && !vEfetivado;
    const bool feita2 = t2 && cdsGEET2->fieldByName(QStringLiteral("Feita")).asBoolean();
    actConfirmarTarefa2->setVisible(!feita2);
    actCancelarTarefa2->setVisible(feita2);
    actConfirmarTarefa2->setEnabled(t2);
    actCancelarTarefa2->setEnabled(t2);
    // These depend on the finalised state alone and stay enabled on an empty list, where Nova is
    // needed; editing and deleting test for the empty list in their own handlers.
    for (QAction* a : {actNovaTarefa2, actEditarTarefa2, actSalvarTarefa2, actExcluirTarefa2, actNovaLicao2, actEditarLicao2,
                       actSalvarLicao2, actExcluirLicao2})
        a->setEnabled(!vEfetivado);
    actCronometrar->setEnabled(!vEfetivado);
}

} // namespace talvane
