/*
 * Shows a company's selection processes in a filterable list and edits the current one on a
 * details tab with its settings, requirements and candidates. The process dataset drives the
 * window: when it scrolls or is reset, aoRolar points the requirement and candidate datasets at
 * the new key. Moving to another tab, adding a record and generating a document first pass through
 * gravaSeEditando, so a refused save keeps the clerk where the data is. A process is written by
 * gravaProcesso and read again through reabre, while requirements are stored from their own
 * dataset's pending changes. The flag trocando_ marks moves made by the code itself, so that the
 * tab and date handlers ignore them.
 */
#include "recruitment/processos/ufrmProcessoSelecao.h"
#include "core/data/textoportugues.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/dadosSessao.h"

#include "core/ui/cicloregistro.h"
#include "core/ui/exclusao.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/gravacaoconjunta.h"
#include "core/ui/barraacoes.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/idioma.h"
#include "core/ui/seletordata.h"
#include "core/ui/updateerrordialog.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/processos/documentosProcesso.h"
#include "recruitment/janelaCadastro.h"
#include "recruitment/processos/processos.h"
#include "recruitment/processos/udmProcessoSelecao.h"
#include "recruitment/criterios/ufraCriterios.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/processos/ufrmProcessoSelecaoAddCandidato.h"
#include "recruitment/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;


namespace {
using recruitment::s;
using recruitment::atencao;
using recruitment::inteiro;

} // namespace

// Builds the widgets and the wiring only. The datasets are opened at the first showEvent, so the
// handlers connected here have to cope with closed datasets, which is why many of them test
// active() first.
TfrmProcessoSelecao::TfrmProcessoSelecao(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(s("frmProcessoSelecao"));
    setWindowTitle(s("Processo de Seleção"));
    resize(900, 640);

    // The dataset members are shortcuts to the module's own objects, and the window must not
    // delete them. The data sources below belong to the window and carry the signals that keep the
    // details in step.
    dm_ = new TdmProcessoSelecao(sessao_, this);
    cdsPS = dm_->cdsPS;
    cdsPSR = dm_->cdsPSR;
    cdsPSC = dm_->cdsPSC;
    cdsCA = dm_->cdsCA;
    cdsAA = dm_->cdsAA;
    dtsPS = new DataSource(cdsPS, this);
    dtsPSR = new DataSource(cdsPSR, this);
    dtsPSC = new DataSource(cdsPSC, this);

    actNovo = ui::acao(this, "actNovo", "&Novo", "Inserir Novo Processo de Seleção", access::Tag::Inclui);
    dsSalvar = ui::acao(this, "dsSalvar", "&Salvar", "Salvar Processo de Seleção Selecionado", access::Tag::Salva);
    dsCancelar = ui::acao(this, "dsCancelar", "&Cancelar", "Cancelar Edição do Processo de Seleção Selecionado",
                          access::Tag::Cancela);
    dsExcluir = ui::acao(this, "dsExcluir", "&Excluir", "Excluir Processo de Seleção Selecionado",
                         access::Tag::ExcluiImportaExporta);
    actDocProcessoSolicitacaoEmprego = ui::acao(this, "actDocProcessoSolicitacaoEmprego", "&Gerar Solicitação de Emprego",
                                                "Gerar Documento de Processo de Solicitação de Emprego",
                                                access::Tag::Nenhuma);
    actArquivoEntrevista = ui::acao(this, "actArquivoEntrevista", "Gerar &Histórico de Seleção",
                                    "Gerar Arquivo para Histórico da Seleção", access::Tag::Nenhuma);
    actFechar = ui::acao(this, "actFechar", "&Fechar", "Fechar Formulário", access::Tag::Nenhuma);
    actNovoRequisito = ui::acao(this, "actNovoRequisito", "&Novo", "Inserir Novo Requisito", access::Tag::Inclui);
    actSalvarRequisito = ui::acao(this, "actSalvarRequisito", "&Salvar", "Salvar Requisito Selecionado", access::Tag::Salva);
    actCancelarRequisito = ui::acao(this, "actCancelarRequisito", "&Cancelar",
                                    "Cancelar Edição do Processo do Requisito Selecionado", access::Tag::Cancela);
    actExcluirRequisito = ui::acao(this, "actExcluirRequisito", "&Excluir", "Excluir Requisito Selecionado",
                                   access::Tag::ExcluiImportaExporta);
    actExcluirCandidato = ui::acao(this, "actExcluirCandidato", "Excluir Candidato", "Excluir Candidato Selecionado",
                                   access::Tag::ExcluiImportaExporta);
    actNovoCandidato = ui::acao(this, "actNovoCandidato", "Novo Candidato", "Inserir Novo Candidato", access::Tag::Inclui);
    actVisualizarCurriculo = ui::acao(this, "actVisualizarCurriculo", "Visualizar CV",
                                      "Visualizar Curriculum Vitae do Colaborador Selecionado", access::Tag::Outra);

    auto* barra = ui::barraAcoes(this, "ToolBar1",
                             {{actNovo, "spdNovo"},
                              {dsSalvar, "spdSalvar"},
                              {dsCancelar, "spdCancelar"},
                              {dsExcluir, "spdExcluir"},
                              {actDocProcessoSolicitacaoEmprego, "spdSolicitacaoEmprego"},
                              {actArquivoEntrevista, "spdArquivoEntrevista"},
                              {actFechar, "spdFechar"}});
    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(s("pgcPadrao"));

    // ---- list ----
    tabLista = new QWidget;
    tabLista->setObjectName(s("tabLista"));
    {
        auto* l = new QVBoxLayout(tabLista);
        l->addWidget(ui::rotulo(tabLista, s("  Lista de Processo(s) de Seleção:")));
        auto* gb = ui::grupo(tabLista, s("Filtro de Status:"), s("rdgStatus"));
        auto* lg = new QHBoxLayout(gb);
        rdgStatus = new QButtonGroup(this);
        rdgStatus->setObjectName(QStringLiteral("rdgStatus"));
        // The button ids matter: Filtrar turns 0 into status "A" and 1 into "F", and Novo picks
        // button 0 by its id.
        ui::opcao(rdgStatus, lg, s("Processo em aberto"), s("rbAberto"), 0);
        ui::opcao(rdgStatus, lg, s("Processo finalizado"), s("rbFinalizado"), 1);
        l->addWidget(gb);
        ui::OpcoesBusca ob;
        ui::LinhaBusca busca = ui::linhaBusca(tabLista, ob);
        busca.rotulo->setText(s("Buscar nome:"));
        edtBuscar = busca.busca;
        l->addLayout(busca.linha);
        // Clearing a box that is already empty emits no textChanged, so the filter is applied here
        // explicitly as well.
        ui::aoClicar(static_cast<QPushButton*>(busca.limpar), access::Tag::Nenhuma, [this] {
            edtBuscar->clear();
            Filtrar();
            edtBuscar->setFocus();
        });
        dbgLista = new ui::DBGrid(tabLista);
        dbgLista->setObjectName(s("dbgLista"));
        dbgLista->setDataSource(dtsPS);
        dbgLista->setReadOnly(true);
        // The Delete key is off so that a process is removed only through Excluir, which asks
        // first and also deals with its requirements.
        dbgLista->setDeleteKeyEnabled(false);
        dbgLista->setColumns({{s("Titulo"), s("Título"), 420}, {s("DataInicio"), s("Data Início"), 110},
                              {s("DataTermino"), s("Data Término"), 110}});
        l->addWidget(dbgLista, 1);
    }
    // ---- details ----
    tabDetalhe = new QWidget;
    tabDetalhe->setObjectName(s("tabDetalhe"));
    pgcDetalhe = new QTabWidget(tabDetalhe);
    pgcDetalhe->setObjectName(s("pgcDetalhe"));
    (new QVBoxLayout(tabDetalhe))->addWidget(pgcDetalhe);
    tabConfiguracao = new QWidget;
    tabConfiguracao->setObjectName(s("tabConfiguracao"));
    {
        auto* l = new QVBoxLayout(tabConfiguracao);
        // Two forms are bound to the same process, f above the requirements group and g below it,
        // because the grid sits between them in the layout.
        ui::Formulario f(new QFormLayout, dtsPS);
        l->addLayout(f.layout());
        edtTitulo = f.texto(s("   Título:"), s("edtTitulo"), s("Titulo"));
        edtSalario = f.numero(s("   Salário:"), s("edtSalario"), s("Salario"));
        edtPeriodo = f.texto(s("   Período de Trabalho (Horário):"), s("edtPeriodo"), s("Periodo"));
        mmoObs = f.memo(s("  Observação:"), s("mmoObs"), s("Obs"), 70);
        auto* gbReq = ui::grupo(tabConfiguracao, s("Necessidades/Requisitos da Vaga:"), s("gbRequisitos"));
        auto* lr = new QVBoxLayout(gbReq);
        auto* barraReq = ui::barraAcoes(gbReq, "pnlRequisitos",
                                        {{actNovoRequisito, "spdNovoRequisito"},
                                         {actSalvarRequisito, "spdSalvarRequisito"},
                                         {actCancelarRequisito, "spdCancelarRequisito"},
                                         {actExcluirRequisito, "spdExcluirRequisito"}});
        lr->addWidget(barraReq);
        dbgRequisitos = new ui::DBGrid(gbReq);
        // "&Salvar" and "&Cancelar" typed from a field of the process are the process's.
        ui::comandosDeDetalhe(barraReq, dbgRequisitos);
        dbgRequisitos->setObjectName(s("dbgRequisitos"));
        dbgRequisitos->setDataSource(dtsPSR);
        // Unlike the other two grids this one is not read-only: requirements are typed straight
        // into its cells. Deleting still goes through ExcluirRequisito and its question.
        dbgRequisitos->setDeleteKeyEnabled(false);
        dbgRequisitos->setRowSelect(false);
        dbgRequisitos->setColumns({{s("Requisito"), s("Requisito"), 600}});
        lr->addWidget(dbgRequisitos);
        l->addWidget(gbReq, 1);
        ui::Formulario g(new QFormLayout, dtsPS);
        l->addLayout(g.layout());
        cbxFuncao = g.lookup(s("  Função Vínculada:"), s("cbxFuncao"), s("AreaAtividadeID"), cdsAA, s("AreaAtividadeID"), s("Area"));
        cbxFuncao->setMaxVisibleItems(10);
        // Built apart from the form so that g.linha can put the edit button on the same row as the
        // combo.
        cbxCriterio = ui::comboLookup(tabConfiguracao, s("cbxCriterio"), dtsPS, s("CriterioAvaliacaoID"), cdsCA,
                                      s("CriterioAvaliacaoID"), s("Titulo"));
        btnEditarCriterio = ui::botao(tabConfiguracao, s("Editar Critério de Avaliação"), s("btnEditarCriterio"));
        g.linha(s("  Critério de Avaliação:"), cbxCriterio, {btnEditarCriterio});
        dtpInicio = new ui::SeletorData(tabConfiguracao);
        dtpInicio->setObjectName(s("dtpInicio"));
        dtpTermino = new ui::SeletorData(tabConfiguracao);
        dtpTermino->setObjectName(s("dtpTermino"));
        for (QDateEdit* d : {dtpInicio, dtpTermino}) {
            d->setCalendarPopup(true);
            d->setDisplayFormat(ui::localeBrasil().dateFormat(QLocale::LongFormat));
            // The date editors are not bound to the dataset, so a finished date is copied by hand.
            // Both dates are written whichever one changed, and the record is put into edit first,
            // which enables Save and Cancel through stateChanged. Nothing is copied while
            // trocando_ is set or when there is no record to receive it.
            ui::aoTerminarData(d, [this](const QDate&) {
                if (trocando_ || !cdsPS->active() || cdsPS->isEmpty()) return;
                ui::executa([this] {
                    if (!cdsPS->isEditing()) cdsPS->edit();
                    cdsPS->fieldByName(s("DataInicio")).setValue(dtpInicio->date());
                    cdsPS->fieldByName(s("DataTermino")).setValue(dtpTermino->date());
                });
            });
        }
        g.linha(s("  Data Início:"), dtpInicio);
        g.linha(s("  Data Término:"), dtpTermino);
    }
    tabCandidatos = new QWidget;
    tabCandidatos->setObjectName(s("tabCandidatos"));
    {
        auto* l = new QVBoxLayout(tabCandidatos);
        l->addWidget(ui::rotulo(tabCandidatos, s("  Lista de Candidatos:")));
        l->addWidget(ui::barraAcoes(tabCandidatos, "pnlCandidatos",
                                {{actExcluirCandidato, "spdExcluirCandidato"},
                                 {actNovoCandidato, "spdNovoCandidato"},
                                 {actVisualizarCurriculo, "spdVisualizarCurriculo"}}));
        dbgCandidatos = new ui::DBGrid(tabCandidatos);
        dbgCandidatos->setObjectName(s("dbgCandidatos"));
        dbgCandidatos->setDataSource(dtsPSC);
        dbgCandidatos->setReadOnly(true);
        dbgCandidatos->setDeleteKeyEnabled(false);
        dbgCandidatos->setColumns({{s("calcCurriculo"), s("Curriculum Vitae Anexado?"), 170}, {s("Nome"), s("Nome"), 500}});
        l->addWidget(dbgCandidatos, 1);
    }
    pgcDetalhe->addTab(tabConfiguracao, s("Configuração"));
    pgcDetalhe->addTab(tabCandidatos, s("Candidatos"));
    pgcPadrao->addTab(tabLista, s("Lista"));
    pgcPadrao->addTab(tabDetalhe, s("Detalhes"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(barra);
    root->addWidget(pgcPadrao, 1);

    ligaComandosCadastro(this, actNovo, dsSalvar, dsCancelar, dsExcluir, actFechar);
    ui::aoAcionar(actDocProcessoSolicitacaoEmprego, [this] { GerarSolicitacaoEmprego(); });
    ui::aoAcionar(actArquivoEntrevista, [this] { GerarHistoricoSelecao(); });
    ui::aoAcionar(actNovoRequisito, [this] { NovoRequisito(); });
    ui::aoAcionar(actSalvarRequisito, [this] { SalvarRequisito(); });
    // Drops only the row being typed. Rows already posted stay pending and are stored by the next
    // gravaRequisitos.
    ui::aoAcionar(actCancelarRequisito, [this] {
        if (cdsPSR->active() && cdsPSR->isEditing()) cdsPSR->cancel();
    });
    ui::aoAcionar(actExcluirRequisito, [this] { ExcluirRequisito(); });
    ui::aoAcionar(actNovoCandidato, [this] { NovoCandidato(); });
    ui::aoAcionar(actExcluirCandidato, [this] { ExcluirCandidato(); });
    ui::aoAcionar(actVisualizarCurriculo, [this] { VisualizarCurriculo(); });
    ui::aoClicar(btnEditarCriterio, access::Tag::Nenhuma, [this] { EditarCriterio(); });
    ui::aoEscolher(rdgStatus, access::Tag::Nenhuma, [this](int) { Filtrar(); });
    // The filter runs again at each change of the text, with no need to confirm the search.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    ui::aoDuploCliqueRegistro(dbgLista, access::Tag::Nenhuma, [this] {
        if (cdsPS->active() && !cdsPS->isEmpty()) pgcPadrao->setCurrentWidget(tabDetalhe);
    });
    // A scroll and a full reset both lead to aoRolar, since either can leave another process
    // current.
    connect(dtsPS, &DataSource::scrolled, this, [this] { aoRolar(); });
    connect(dtsPS, &DataSource::dataReset, this, [this] { aoRolar(); });
    connect(dtsPS, &DataSource::stateChanged, this, [this] {
        dsSalvar->setEnabled(cdsPS->isEditing());
        dsCancelar->setEnabled(cdsPS->isEditing());
    });
    // A requirement's Save and Cancel have something to do only while one is typed.
    const auto estadoRequisito = [this] {
        const bool editando = cdsPSR->active() && cdsPSR->isEditing();
        actSalvarRequisito->setEnabled(editando);
        actCancelarRequisito->setEnabled(editando);
    };
    connect(dtsPSR, &DataSource::stateChanged, this, estadoRequisito);
    connect(dtsPSR, &DataSource::dataReset, this, estadoRequisito);
    estadoRequisito();
    // The résumé button depends on the current candidate, so it is judged again whenever that row
    // may have changed.
    connect(dtsPSC, &DataSource::scrolled, this, [this] { atualizaCurriculo(); });
    connect(dtsPSC, &DataSource::dataReset, this, [this] { atualizaCurriculo(); });
    // Without a process the details cannot be entered and the list comes back. Going to the list
    // saves what is being edited, and a refused save returns to the details. Entering the details
    // starts at the settings tab. The guard keeps the setCurrentWidget calls made here from
    // running these handlers again.
    ui::aoMudarAba(pgcPadrao, [this](int) {
        if (trocando_) return;
        QScopedValueRollback<bool> g(trocando_, true);
        if (!cdsPS->active() || cdsPS->isEmpty()) {
            pgcPadrao->setCurrentWidget(tabLista);
            return;
        }
        if (pgcPadrao->currentWidget() == tabLista) {
            if (!gravaSeEditando()) pgcPadrao->setCurrentWidget(tabDetalhe);
        } else {
            pgcDetalhe->setCurrentWidget(tabConfiguracao);
        }
    });
    // Candidates hang on the key of a stored process, so a process in edit is saved before their
    // tab is shown. If the save is refused the settings tab returns, where the refused field can
    // be corrected.
    ui::aoMudarAba(pgcDetalhe, [this](int) {
        if (trocando_ || pgcDetalhe->currentWidget() != tabCandidatos) return;
        QScopedValueRollback<bool> g(trocando_, true);
        if (!gravaSeEditando()) pgcDetalhe->setCurrentWidget(tabConfiguracao);
        else atualizaCurriculo();
    });

    // No state change has been signalled yet, so the starting state is set by hand.
    dsSalvar->setEnabled(false);
    dsCancelar->setEnabled(false);
}

// The data module has this window as its parent and is destroyed only after this body has run. Its
// datasets are cut off from their event handlers now, so that none runs during the rest of the
// teardown, when this class's part of the window no longer exists.
TfrmProcessoSelecao::~TfrmProcessoSelecao() {
    for (ClientDataSet* ds : {cdsPS, cdsPSR, cdsPSC}) ds->clearEventHandlers();
}

// A window can be shown more than once, for example after being hidden. iniciado_ lets the
// datasets open only the first time, so a later show does not read them again or change the tab in
// front.
void TfrmProcessoSelecao::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (iniciado_) return;
    iniciado_ = true;
    // The dates can be changed only above level 2 of this window.
    const access::DireitoItem* j = sessao_.direitos.janela(objectName());
    // Level 2 leaves both dates locked and level 3 frees them. A window with no entry in the
    // rights list also has them free.
    datasLiberadas_ = !j || j->NivelAcesso > 2;
    dtpInicio->setEnabled(datasLiberadas_);
    dtpTermino->setEnabled(datasLiberadas_);
    ui::executa([this] {
        dm_->abre();
    }, ui::Ampulheta::Sim);
    aoRolar();
    pgcPadrao->setCurrentWidget(tabLista);
    pgcDetalhe->setCurrentWidget(tabConfiguracao);
}

// Callers treat a key of zero or less as no stored process, which covers a record still being
// inserted.
int TfrmProcessoSelecao::processoAtual() const { return dm_->processoAtual(); }

// Brings the details in line with the current process: dates, requirements, candidates and the
// résumé button. trocando_ is held meanwhile, so that setting the dates does not put the process
// into edit.
void TfrmProcessoSelecao::aoRolar() {
    QScopedValueRollback<bool> g(trocando_, true);
    const bool tem = cdsPS->active() && !cdsPS->isEmpty();
    actArquivoEntrevista->setEnabled(tem);
    if (tem) {
        dtpInicio->setDate(cdsPS->fieldByName(s("DataInicio")).asDate());
        dtpTermino->setDate(cdsPS->fieldByName(s("DataTermino")).asDate());
    }
    const int id = tem ? processoAtual() : -1;
    ui::executa([this, id] {
        // The requirements typed for the process left are stored first; when
        // they cannot be, they stay on screen (the error said why).
        if (!gravaRequisitos()) return;
        // A list already open for the same key is left alone, which keeps its position and avoids
        // a query. With P at 12, a reset that stays on process 12 changes nothing, while moving to
        // 15 closes the list, sets P to 15 and opens it. No process and an unsaved one both use
        // -1. To force a new read, close the dataset first, as reabre does.
        for (ClientDataSet* ds : {cdsPSR, cdsPSC}) {
            if (ds->active() && ds->param(s("P")).toInt() == (id > 0 ? id : -1)) continue;
            ds->close();
            ds->setParam(s("P"), id > 0 ? id : -1);
            ds->open();
        }
    });
    atualizaCurriculo();
}

// VisualizarCurriculo relies on this enabled state as its only check, so call this after anything
// that changes the candidate list.
void TfrmProcessoSelecao::atualizaCurriculo() {
    actVisualizarCurriculo->setEnabled(cdsPSC->active() && !cdsPSC->isEmpty() &&
                                       !cdsPSC->fieldByName(s("Curriculo")).asString().isEmpty());
}

// Combines the status and the title search in one predicate. With button 1 picked and " vend "
// typed, a record must have status "F" and a title matching "vend"; with no button picked
// checkedId is -1 and the status is not tested. An empty search matches every title.
void TfrmProcessoSelecao::Filtrar() {
    // Until a status is picked the list holds every process of the company.
    const int id = rdgStatus->checkedId();
    const QString status = id == 1 ? s("F") : s("A");
    const QString texto = edtBuscar->text().trimmed();
    // The predicate is kept by the dataset and runs after this method returns, so it captures
    // copies and not references.
    cdsPS->setFilterPredicate([id, status, texto](ClientDataSet& ds) {
        if (id >= 0 && ds.fieldByName(s("Status")).asString() != status) return false;
        return texto.isEmpty() || data::contemTexto(ds.fieldByName(s("Titulo")).asString(), texto);
    });
    cdsPS->setFiltered(true);
}

// Shows the reason, then brings the settings tab forward and puts the focus on the field at fault.
// The tab moves happen under trocando_, so they do not start another save. Since the rollback
// restores the earlier value, this also works when called from a tab handler that already holds
// the flag.
void TfrmProcessoSelecao::recusa(const QString& texto, const QString& campo) {
    atencao(texto);
    {
        QScopedValueRollback<bool> g(trocando_, true);
        pgcPadrao->setCurrentWidget(tabDetalhe);
        pgcDetalhe->setCurrentWidget(tabConfiguracao);
    }
    // A field name not listed here ends at the criterion combo. A new validation on another field
    // needs its own branch.
    QWidget* w = campo == s("Titulo")      ? static_cast<QWidget*>(edtTitulo)
                 : campo == s("Salario")   ? static_cast<QWidget*>(edtSalario)
                 : campo == s("Periodo")   ? static_cast<QWidget*>(edtPeriodo)
                 : campo == s("AreaAtividadeID") ? static_cast<QWidget*>(cbxFuncao)
                                                 : static_cast<QWidget*>(cbxCriterio);
    w->setFocus();
}

// The record in edit is saved first, and a refusal stops here with nothing appended. The status is
// then set to open processes and Filtrar is called directly, so the filter is in place before the
// new record enters the list.
bool TfrmProcessoSelecao::Novo() {
    if (!actNovo->isEnabled()) return false;
    return ui::executa([this] {
        if (!gravaSeEditando()) return false;
        rdgStatus->button(0)->setChecked(true);
        Filtrar();
        cdsPS->append();
        {
            QScopedValueRollback<bool> g(trocando_, true);
            pgcPadrao->setCurrentWidget(tabDetalhe);
            pgcDetalhe->setCurrentWidget(tabConfiguracao);
            // The unbound date editors would otherwise keep the dates of the process shown before.
            // Salvar reads the dates from these editors, so today becomes the default without a
            // value in the dataset.
            dtpInicio->setDate(QDate::currentDate());
            dtpTermino->setDate(QDate::currentDate());
        }
        // Empties the grid of the previous process's requirements. The value -1 is the one aoRolar
        // uses for an unsaved process, so a later aoRolar finds the list already right and leaves
        // the rows typed in it.
        cdsPSR->close();
        cdsPSR->setParam(s("P"), -1);
        cdsPSR->open();
        edtTitulo->setFocus();
        return true;
    });
}

// True means that the caller may go on: either nothing was being edited or the save succeeded. It
// looks at the process only; requirements pending on a process that is not in edit need
// gravaRequisitos.
bool TfrmProcessoSelecao::gravaSeEditando() { return !cdsPS->isEditing() || Salvar(); }

// Requirements typed and not stored yet (a row being edited, or posted and not
// applied) go to the database before their list is read again: moving to
// another process, saving this one or closing drops nothing. A new row left
// blank is no requirement and goes. False while some remain unstored.
void TfrmProcessoSelecao::postaRequisito() {
    // Only a new row is dropped for being blank. A stored requirement whose text was erased is
    // posted as a change like any other.
    if (cdsPSR->state() == DataSetState::Insert && cdsPSR->fieldByName(s("Requisito")).asString().trimmed().isEmpty())
        cdsPSR->cancel();
    if (cdsPSR->isEditing()) cdsPSR->post();
}

// A closed list has nothing pending and counts as success. The row in edit is posted first,
// because only posted rows enter the change count.
bool TfrmProcessoSelecao::gravaRequisitos() {
    if (!cdsPSR->active()) return true;
    postaRequisito();
    // Zero errors are tolerated, and a positive result means that some row was refused. The count
    // is read once more afterwards, so success is reported only when no change is left.
    if (cdsPSR->changeCount() > 0 && cdsPSR->applyUpdates(0) > 0) return false;
    return cdsPSR->changeCount() == 0;
}

// Validates, writes through gravaProcesso and reads the lists again. The fields are gathered into
// a DadosProcesso, and the dataset's own edit is never posted: reabre cancels it once the data is
// stored. False or an exception leaves the record in edit with what was typed.
bool TfrmProcessoSelecao::Salvar() {
    if (!cdsPS->isEditing()) return false;
    return ui::executa([this] {
        // An editor may hand over its text only when it loses the focus. When Save comes from the
        // keyboard the focus is still in the field, and without this the last change could be
        // missed.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        DadosProcesso d;
        d.ProcessoSelecaoID = processoAtual();
        d.EmpresaID = sessao_.EmpresaID;
        d.Titulo = cdsPS->fieldByName(s("Titulo")).asString();
        d.Obs = cdsPS->fieldByName(s("Obs")).asString();
        d.Periodo = cdsPS->fieldByName(s("Periodo")).asString();
        d.Salario = cdsPS->fieldByName(s("Salario")).value();
        d.AreaAtividadeID = inteiro(cdsPS->fieldByName(s("AreaAtividadeID")));
        d.CriterioAvaliacaoID = inteiro(cdsPS->fieldByName(s("CriterioAvaliacaoID")));
        // Taken from the editors and not from the dataset, because a new process whose dates were
        // left untouched has them only on screen.
        d.DataInicio = dtpInicio->date();
        d.DataTermino = dtpTermino->date();
        if (auto r = validaProcesso(d)) {
            recusa(r->texto, r->campo);
            return false;
        }
        // The lists are read again after the save: typed requirements go first
        // (those of a new process once it has its key).
        const bool novo = d.ProcessoSelecaoID <= 0;
        if (!novo && !gravaRequisitos()) return false;
        const QDateTime agora = QDateTime::currentDateTime();
        // Cuts the time to whole seconds, so 14:03:27.845 is kept as 14:03:27. gravaProcesso
        // receives the uncut value.
        DataHora = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        // An existing process has had its requirements stored just above, and a new one with a
        // closed list has none, so the process can be written alone.
        if (!novo || !cdsPSR->active()) {
            reabre(gravaProcesso(sessao_, d, agora));
            return true;
        }
        // A new process and its requirements are stored together: a
        // requirement that fails stores neither, and what was typed stays.
        postaRequisito();
        int id = 0;
        // The key exists only after gravaProcesso, so the order inside is fixed: write the
        // process, give its key to the rows without one, then store the rows. If the process gets
        // key 57, each row whose ProcessoSelecaoID is empty or not positive receives 57.
        gravaJuntos(central(sessao_), {cdsPSR}, [&] {
            id = gravaProcesso(sessao_, d, agora);
            for (cdsPSR->first(); !cdsPSR->eof(); cdsPSR->next())
                if (inteiro(cdsPSR->fieldByName(s("ProcessoSelecaoID"))) <= 0) {
                    cdsPSR->edit();
                    cdsPSR->fieldByName(s("ProcessoSelecaoID")).setValue(id);
                    cdsPSR->post();
                }
            // gravaRequisitos reports a refused row by returning false, which alone would let the
            // joint write end normally. The exception turns it into a failure of the whole and
            // also skips reabre, so the typed data stays on screen.
            if (!gravaRequisitos()) throw Abort();
        });
        reabre(id);
        return true;
    }, ui::Ampulheta::Sim);
}

// Reads everything again and returns to the given process; zero means none to return to. Callers
// must have stored or discarded pending requirements beforehand, since their list is closed here.
void TfrmProcessoSelecao::reabre(int ficarEm) {
    if (cdsPS->isEditing()) cdsPS->cancel();
    cdsPS->close();
    cdsPS->open();
    if (ficarEm > 0) cdsPS->locate(s("ProcessoSelecaoID"), ficarEm);
    // Without this, aoRolar would find the lists still open for the same key and keep the old rows
    // after a save.
    for (ClientDataSet* ds : {cdsPSR, cdsPSC}) ds->close();
    aoRolar();
}

// The insert state is read before cancel(), which ends it. A cancelled new process leaves nothing
// to show, so the list comes forward; an existing one stays in the details, and aoRolar puts its
// stored dates back in the editors.
bool TfrmProcessoSelecao::Cancelar() {
    if (!cdsPS->isEditing()) return false;
    const bool inserindo = cdsPS->state() == DataSetState::Insert;
    cdsPS->cancel();
    QScopedValueRollback<bool> g(trocando_, true);
    if (inserindo) pgcPadrao->setCurrentWidget(tabLista);
    aoRolar();
    return true;
}

bool TfrmProcessoSelecao::Excluir() {
    if (!cdsPS->active() || cdsPS->isEmpty()) return false;
    return ui::executa([this] {
        const int id = processoAtual();
        // The pending requirements have to go first: reabre leads to aoRolar, which would
        // otherwise try to store them for a process that no longer exists. A record never saved
        // has no positive key, so nothing is deleted from the database for it.
        const auto apaga = [&] {
            // Requirements not stored yet go with their process.
            ui::CicloRegistro::descartaTudo(cdsPSR);
            if (id > 0) excluiProcesso(sessao_, id);
        };
        const bool excluido = ui::excluiRegistro(
            *cdsPS, {.pergunta = ui::pergunta(ui::textoExclusao(s("o processo de seleção selecionado"))), .exclui = apaga});
        if (!excluido) return false;
        reabre(0);
        QScopedValueRollback<bool> g(trocando_, true);
        pgcPadrao->setCurrentWidget(tabLista);
        return true;
    }, ui::Ampulheta::Sim);
}

// Saves the process first, so that the requirement list is open for a stored key when the row is
// appended. If the process is refused, no row is added.
bool TfrmProcessoSelecao::NovoRequisito() {
    if (!cdsPS->active() || cdsPS->isEmpty()) return false;
    return ui::executa([this] {
        if (!gravaSeEditando()) return false;
        cdsPSR->append();
        dbgRequisitos->setFocus();
        return true;
    });
}

// Posts the row being typed and sends all pending rows, not just the current one. The refresh
// comes last because it replaces the rows on screen with the stored ones.
bool TfrmProcessoSelecao::SalvarRequisito() {
    return ui::executa([this] {
        if (cdsPSR->isEditing()) cdsPSR->post();
        cdsPSR->applyUpdatesOrAbort(0);
        cdsPSR->refresh();
        return true;
    });
}

bool TfrmProcessoSelecao::ExcluirRequisito() {
    if (!cdsPSR->active() || cdsPSR->isEmpty()) return false;
    return ui::executa([this] {
        if (!ui::confirmaExclusao(s("o requisito selecionado"))) return false;
        // The removal is only a pending change until the updates are applied. Applying sends the
        // other pending requirements too.
        cdsPSR->remove();
        cdsPSR->applyUpdatesOrAbort(0);
        cdsPSR->refresh();
        return true;
    });
}

// Needs a stored process, because the add window links people to its key. The callback refreshes
// the list behind the modal window after an addition, and the window is destroyed when this method
// returns.
bool TfrmProcessoSelecao::NovoCandidato() {
    const int id = processoAtual();
    if (id <= 0) return false;
    auto w = std::make_unique<TfrmProcessoSelecaoAddCandidato>(sessao_, this, id);
    w->aposAdicionar = [this] { ui::executa([this] { cdsPSC->refresh(); }); };
    ui::execModal(w.get());
    atualizaCurriculo();
    return true;
}

bool TfrmProcessoSelecao::ExcluirCandidato() {
    if (!cdsPSC->active() || cdsPSC->isEmpty()) return false;
    return ui::executa([this] {
        if (!ui::confirmaExclusao(s("o candidato selecionado do processo de seleção"))) return false;
        // The key passed is that of the candidate's entry in this process, not the person's own.
        // The deletion bypasses the dataset, so the list is closed and opened again with the same
        // P to show it.
        excluiCandidatoDoProcesso(sessao_, cdsPSC->fieldByName(s("ProcessoSelecaoColaboradorID")).asInteger());
        cdsPSC->close();
        cdsPSC->open();
        atualizaCurriculo();
        return true;
    });
}

void TfrmProcessoSelecao::VisualizarCurriculo() {
    if (!actVisualizarCurriculo->isEnabled()) return;
    const QString cv = cdsPSC->fieldByName(s("Curriculo")).asString();
    ui::executa([this, cv] { abreCurriculo(sessao_, this, cv); });
}

// Opens the criteria window only if the user may run that command. The criteria are read again
// afterwards, whatever was done there, so that the combo offers new and renamed ones.
void TfrmProcessoSelecao::EditarCriterio() {
    if (!ui::podeAbrirComando(s("actCriterioAvaliacao"), sessao_)) return;
    ui::executa([this] {
        ui::execModal(std::make_unique<TfrmCriterioAvaliacao>(sessao_, this).get());
        cdsCA->close();
        cdsCA->open();
    });
}

// The document takes only the company's logo and no data of the process, so it can be generated
// with the list empty. An edit in progress is still saved first, and a refusal stops the document.
bool TfrmProcessoSelecao::GerarSolicitacaoEmprego() {
    return ui::executa([this] {
        if (!gravaSeEditando()) return false;
        const QImage logo = logotipoDocumentos(sessao_);
        profiles::enviaRelatorio(this, solicitacaoEmprego(logo), s("Solicitação de Emprego"), s("Solicitação de Emprego.pdf"));
        return true;
    }, ui::Ampulheta::Sim);
}

bool TfrmProcessoSelecao::GerarHistoricoSelecao() {
    // A process still being inserted has no key but is let through, because the save below gives
    // it one. For the same reason processoAtual() is asked again after the save and its earlier
    // result is not reused.
    if (processoAtual() <= 0 && !cdsPS->isEditing()) return false;
    return ui::executa([this] {
        if (!gravaSeEditando()) return false;
        const DadosHistoricoSelecao d = dadosHistoricoSelecao(sessao_, processoAtual());
        const QImage logo = logotipoDocumentos(sessao_);
        profiles::enviaRelatorio(this, historicoSelecao(d, logo), s("Histórico de Seleção"), s("Histórico de Seleção.pdf"));
        return true;
    }, ui::Ampulheta::Sim);
}

// Closing tries to store the process and then its requirements, and offers to discard whichever
// could not be stored. Returning without calling the base keeps the window open. If the save
// failed but the process is no longer in edit, there is nothing to discard and the window stays
// open without the question.
void TfrmProcessoSelecao::reject() {
    if (!gravaSeEditando()) {
        // The save was refused (or failed) and said why: the clerk may still
        // leave, discarding what was typed, or stay on it.
        if (!cdsPS->isEditing() || !ui::CicloRegistro::descartaAoFechar([this] {
                // The requirements are discarded before Cancelar, whose call to aoRolar would
                // otherwise try to store them.
                ui::CicloRegistro::descartaTudo(cdsPSR);
                Cancelar();
            }))
            return;
        ui::TfrmBase::reject();
        return;
    }
    // Requirements can be pending although the process was not in edit, so they are checked on
    // their own. Here only they are discarded, since the process is already stored.
    if (!ui::executa([this] { return gravaRequisitos(); }) &&
        !ui::CicloRegistro::descartaAoFechar([this] { ui::CicloRegistro::descartaTudo(cdsPSR); }))
        return;
    ui::TfrmBase::reject();
}

// ---- the add window ----------------------------------------------------------------------

} // namespace talvane
