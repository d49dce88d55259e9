/*
 * Builds the window that chooses a budget report, and turns the choices into one call of
 * TfrmRelatorioBudget::gera. The data module owns the reading and the marks of the budgets, and
 * the two grids show its datasets. The option buttons only switch the page and enable controls;
 * their ids are read again when GerarRelatorio runs. That method checks the choices, then goes
 * through executa, which runs the report and stores the result in the public members. The
 * constructor must create the module before the data sources, and opens the data after all
 * controls exist.
 */
#include "payroll/budget/ufrmRelatorioBudgetSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "payroll/banco.h"
#include "payroll/budget/relatoriobudget.h"
#include "payroll/budget/udmRelatorioBudgetSeleciona.h"
#include "payroll/budget/ufrmRelatorioBudget.h"
#include "payroll/pecas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace talvane {

using namespace talvane::data;

namespace {
using payroll::atencao;
} // namespace

TfrmRelatorioBudgetSeleciona::TfrmRelatorioBudgetSeleciona(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioBudgetSeleciona"));
    setWindowTitle(QStringLiteral("Relatórios de Budget"));
    resize(620, 560);

    // The module comes first because both dataset pointers are taken from it, and the data sources
    // and grids below are bound to them.
    dm_ = new TdmRelatorioBudgetSeleciona(sessao_, this);
    cdsBudgetDetalhe = dm_->cdsBudgetDetalhe;
    cdsBudgetLog = dm_->cdsBudgetLog;
    auto* dtsDetalhe = new DataSource(cdsBudgetDetalhe, this);
    auto* dtsLog = new DataSource(cdsBudgetLog, this);

    auto* root = new QVBoxLayout(this);
    auto* gbTipo = ui::grupo(this, QStringLiteral("Tipo de Relatório"), QStringLiteral("rdgTipoRelatorio"));
    auto* lt = new QHBoxLayout(gbTipo);
    rdgTipoRelatorio = new QButtonGroup(gbTipo);
    rdgTipoRelatorio->setObjectName(QStringLiteral("rdgTipoRelatorio"));
    // The button ids are this window's TipoRelatorio values, not those of
    // TfrmRelatorioBudget::Tipo. The number 1 is the log here but the detail report there, so
    // checkedId() must never be passed on as the report type.
    ui::opcao(rdgTipoRelatorio, lt, QStringLiteral("Detalhes"), QStringLiteral("rdgTipoRelatorioDetalhes"), Detalhes)->setChecked(true);
    ui::opcao(rdgTipoRelatorio, lt, QStringLiteral("Log"), QStringLiteral("rdgTipoRelatorioLog"), Log);
    lt->addStretch(1);
    root->addWidget(gbTipo);

    pgcRelatorio = new QStackedWidget(this);
    pgcRelatorio->setObjectName(QStringLiteral("pgcRelatorio"));
    // Page "Detalhes".
    auto* pDet = new QWidget(pgcRelatorio);
    pDet->setObjectName(QStringLiteral("tsDetalhes"));
    auto* ld = new QVBoxLayout(pDet);
    ld->addWidget(new QLabel(QStringLiteral("Listagem de Budget:"), pDet));
    dbgDetalhe = new ui::DBGrid(pDet);
    dbgDetalhe->setObjectName(QStringLiteral("dbgDetalhe"));
    dbgDetalhe->setDataSource(dtsDetalhe);
    dbgDetalhe->setReadOnly(true);
    dbgDetalhe->setColumns({{QStringLiteral("icalcSelecionado"), QStringLiteral("Selecionado?"), 90},
                            {QStringLiteral("Titulo"), QStringLiteral("Título"), 420}});
    // The grid is read-only, so a click is what changes a single row's mark. The clicked index is
    // ignored: the module toggles its current row, whichever column was hit.
    ui::aoClicarItem(dbgDetalhe, access::Tag::Nenhuma, [this](const QModelIndex&) { alternaSelecao(); });
    ld->addWidget(dbgDetalhe, 1);
    btnSelecionaTodos = ui::botao(pDet, QStringLiteral("&Seleciona Todos"), QStringLiteral("btnSelecionaTodos"));
    btnRemoveSelecao = ui::botao(pDet, QStringLiteral("&Remove Seleção"), QStringLiteral("btnRemoveSelecao"));
    ld->addLayout(ui::linhaBotoes({btnSelecionaTodos, btnRemoveSelecao}, {}));
    auto* gbOpc = ui::grupo(pDet, QStringLiteral("Opção de Detalhes:"), QStringLiteral("rdgOpcaoDetalhes"));
    auto* lo = new QVBoxLayout(gbOpc);
    rdgOpcaoDetalhes = new QButtonGroup(gbOpc);
    rdgOpcaoDetalhes->setObjectName(QStringLiteral("rdgOpcaoDetalhes"));
    // These ids reach gera unchanged as OpcaoRelatorio_Tipo1, so renumbering them would change
    // what the detail report shows.
    ui::opcao(rdgOpcaoDetalhes, lo, QStringLiteral("Exibir Orçamentos e Operações"), QStringLiteral("rdgOpcaoDetalhes0"), 0)->setChecked(true);
    ui::opcao(rdgOpcaoDetalhes, lo, QStringLiteral("Exibir Somente Orçamentos"), QStringLiteral("rdgOpcaoDetalhes1"), 1);
    ui::opcao(rdgOpcaoDetalhes, lo, QStringLiteral("Não Exibir Detalhes"), QStringLiteral("rdgOpcaoDetalhes2"), 2);
    ld->addWidget(gbOpc);
    // Added first, this page gets index 0 and the log page gets 1. The order must match Detalhes
    // and Log, because mostraPagina uses the enum value as the page index.
    pgcRelatorio->addWidget(pDet);
    // Page "Log".
    auto* pLog = new QWidget(pgcRelatorio);
    pLog->setObjectName(QStringLiteral("tsLog"));
    auto* ll = new QVBoxLayout(pLog);
    auto* gbTL = ui::grupo(pLog, QStringLiteral("Tipo de Log:"), QStringLiteral("rdgTipoLog"));
    auto* ltl = new QHBoxLayout(gbTL);
    rdgTipoLog = new QButtonGroup(gbTL);
    rdgTipoLog->setObjectName(QStringLiteral("rdgTipoLog"));
    // Id 0 is compared as a plain number in ajustaLog and GerarRelatorio, so it must stay with the
    // change log.
    ui::opcao(rdgTipoLog, ltl, QStringLiteral("Log de Alterações"), QStringLiteral("rdgTipoLog0"), 0)->setChecked(true);
    ui::opcao(rdgTipoLog, ltl, QStringLiteral("Log de Exclusão"), QStringLiteral("rdgTipoLog1"), 1);
    ltl->addStretch(1);
    ll->addWidget(gbTL);
    dbgLog = new ui::DBGrid(pLog);
    dbgLog->setObjectName(QStringLiteral("dbgLog"));
    dbgLog->setDataSource(dtsLog);
    dbgLog->setReadOnly(true);
    dbgLog->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título"), 480}});
    ui::aoDuploCliqueRegistro(dbgLog, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ll->addWidget(dbgLog, 1);
    gbOpcoes = ui::grupo(pLog, QStringLiteral("Opções:"), QStringLiteral("gbOpcoes"));
    auto* lop = new QVBoxLayout(gbOpcoes);
    chkExibeBudget = new QCheckBox(QStringLiteral("Exibir Log do Budget?"), gbOpcoes);
    chkExibeBudget->setObjectName(QStringLiteral("chkExibeBudget"));
    chkExibeOperacao = new QCheckBox(QStringLiteral("Exibir Log de Operações Realizadas?"), gbOpcoes);
    chkExibeOperacao->setObjectName(QStringLiteral("chkExibeOperacao"));
    chkExibeOrcamento = new QCheckBox(QStringLiteral("Exibir Log do Orçamento por Categoria?"), gbOpcoes);
    chkExibeOrcamento->setObjectName(QStringLiteral("chkExibeOrcamento"));
    for (QCheckBox* c : {chkExibeBudget, chkExibeOperacao, chkExibeOrcamento}) {
        c->setChecked(true);
        lop->addWidget(c);
    }
    ll->addWidget(gbOpcoes);
    pgcRelatorio->addWidget(pLog);
    root->addWidget(pgcRelatorio, 1);

    btnGerar = ui::botao(this, QStringLiteral("Gerar Relatório"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // Connected after the default buttons were checked, so those defaults do not run the handlers.
    // The calls to mostraPagina and ajustaLog at the end of the constructor set the starting state
    // instead.
    ui::aoEscolher(rdgTipoRelatorio, access::Tag::Nenhuma, [this](int) { mostraPagina(); });
    ui::aoEscolher(rdgTipoLog, access::Tag::Nenhuma, [this](int) { ajustaLog(); });
    ui::aoClicar(btnSelecionaTodos, access::Tag::Nenhuma, [this] { marcaTodos(true); });
    ui::aoClicar(btnRemoveSelecao, access::Tag::Nenhuma, [this] { marcaTodos(false); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { GerarRelatorio(); });
    ui::fechaAoClicar(btnFechar, this);
    abre();
    mostraPagina();
    ajustaLog();
}

TfrmRelatorioBudgetSeleciona::~TfrmRelatorioBudgetSeleciona() = default;

void TfrmRelatorioBudgetSeleciona::abre() {
    // Without a database the module is not opened, and the constructor still goes on to finish the
    // window.
    if (!payroll::temBanco(sessao_)) return;
    ui::executa([this] { dm_->abre(); }, ui::Ampulheta::Sim);
}

void TfrmRelatorioBudgetSeleciona::mostraPagina() {
    pgcRelatorio->setCurrentIndex(rdgTipoRelatorio->checkedId() == Log ? Log : Detalhes);
}

// The deletion log takes neither a budget nor section options, so the grid is disabled and the
// options are hidden while it is chosen.
void TfrmRelatorioBudgetSeleciona::ajustaLog() {
    const bool alteracoes = rdgTipoLog->checkedId() == 0;
    dbgLog->setEnabled(alteracoes);
    gbOpcoes->setVisible(alteracoes);
}

void TfrmRelatorioBudgetSeleciona::alternaSelecao() { dm_->alternaSelecao(); }

void TfrmRelatorioBudgetSeleciona::marcaTodos(bool marcado) { dm_->marcaTodos(marcado); }

// Runs one of three paths, each with its own check first, and returns false with a notice when a
// choice is missing. After the checks the result is that of ui::executa around the report.
bool TfrmRelatorioBudgetSeleciona::GerarRelatorio() {
    if (rdgTipoRelatorio->checkedId() != Log) {
        const QStringList lista = dm_->selecionados();
        if (lista.isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar ao menos um Budget."));
            return false;
        }
        // gera does not read BudgetID for the detail report, which works from lista alone. The
        // isEmpty test keeps the field from being read when there is no current row, and 0 is
        // passed then.
        const int logAtual = cdsBudgetLog->isEmpty() ? 0 : cdsBudgetLog->fieldByName(QStringLiteral("BudgetID")).asInteger();
        return ui::executa([&] {
            executa(false, false, false, logAtual, rdgOpcaoDetalhes->checkedId(), TfrmRelatorioBudget::Detalhe, lista);
        });
    }
    if (rdgTipoLog->checkedId() == 0) {
        // The change log is for the current row of the log grid, so an empty dataset leaves
        // nothing to report on.
        if (cdsBudgetLog->isEmpty()) {
            atencao(QStringLiteral("Necessário selecionar um Budget."));
            return false;
        }
        if (!chkExibeBudget->isChecked() && !chkExibeOperacao->isChecked() && !chkExibeOrcamento->isChecked()) {
            atencao(QStringLiteral("Necessário selecionar ao menos uma opção para exibir no relatório."));
            return false;
        }
        const int id = cdsBudgetLog->fieldByName(QStringLiteral("BudgetID")).asInteger();
        return ui::executa([&] {
            // The flags go in the order allocation, operation, budget, which is not the order of
            // the check boxes on screen. All three are bool, so the compiler would not notice a
            // swap.
            executa(chkExibeOrcamento->isChecked(), chkExibeOperacao->isChecked(), chkExibeBudget->isChecked(), id, 0,
                    TfrmRelatorioBudget::LogAlteracoes, {});
        });
    }
    int excluidos = 0;
    // The count is read first so that an empty deletion log ends in a notice rather than a
    // preview. A failed read returns false here, before the zero could be taken for an empty log.
    if (!ui::executa([&] { excluidos = dm_->excluidos(); })) return false;
    if (excluidos == 0) {
        atencao(QStringLiteral("Não existem log de exclusão de budget."));
        return false;
    }
    return ui::executa([&] { executa(false, false, false, 0, 0, TfrmRelatorioBudget::LogExclusao, {}); });
}

// Runs the report and keeps what it laid out.
void TfrmRelatorioBudgetSeleciona::executa(bool exibeOrcamento, bool exibeOperacao, bool exibeBudget, int BudgetID, int opcao,
                                           int tipo, const QStringList& lista) {
    // gera returns only after its preview call, so the members below still hold the previous
    // report until then, and keep it if gera throws.
    TfrmRelatorioBudget::Resultado r =
        TfrmRelatorioBudget::gera(sessao_, this, exibeOrcamento, exibeOperacao, exibeBudget, BudgetID, opcao, tipo, lista);
    documento = std::move(r.documento);
    parametros = std::move(r.parametros);
    nomeRelatorio = std::move(r.nomeRelatorio);
}

} // namespace talvane
