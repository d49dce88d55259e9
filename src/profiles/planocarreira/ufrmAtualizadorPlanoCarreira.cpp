/*
 * Runs a salary adjustment in two steps: simular() turns the listed levels and a percentage into
 * stored simulation rows, and aplicar() commits them after a confirmation. Two grids share the
 * same area, one for the levels and one for the simulation, and just one is visible at a time. The
 * position filter on cdsNiveis also decides which levels get simulated. simulado_ and aplicado_
 * record how far the user got; preparaFechamento() uses them to decide whether closing needs a
 * question before the pending rows are discarded.
 */
#include "profiles/planocarreira/ufrmAtualizadorPlanoCarreira.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/pecasJanela.h"
#include "profiles/planocarreira/atualizadorplanocarreira.h"
#include "profiles/ocupacao/ocupacao.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace talvane {

using namespace talvane::data;

namespace {

void erro(const QString& texto) { ui::messages().show(QStringLiteral("Erro"), texto, ui::Icon::Error); }

} // namespace

TFrmAtualizadorPlanoCarreira::TFrmAtualizadorPlanoCarreira(Sessao& sessao, QWidget* owner) : ui::TfrmFechamentoGuardado(sessao, owner) {
    setObjectName(QStringLiteral("FrmAtualizadorPlanoCarreira"));
    setWindowTitle(QStringLiteral("Atualizador - Plano de Carreira"));
    resize(1000, 620);

    cdsNiveis = profiles::criaNiveisReajuste(sessao, this);
    cdsSimulacao = profiles::criaSimulacaoUsuario(sessao, this);

    auto* root = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* opcoes = new QGroupBox(QStringLiteral("Atualizar:   "), this);
    opcoes->setObjectName(QStringLiteral("rdgAtualizar"));
    auto* lo = new QHBoxLayout(opcoes);
    auto* grupo = new QButtonGroup(opcoes);
    rbTodos = ui::opcao(grupo, lo, QStringLiteral("Todos"), QStringLiteral("rbTodos"), 0);
    rbSomenteCom = ui::opcao(grupo, lo, QStringLiteral("Somente com"), QStringLiteral("rbSomenteCom"), 1);
    rbTodos->setChecked(true);
    topo->addWidget(opcoes);
    auto* campos = new QFormLayout;
    cmbCargo = new QComboBox(this);
    cmbCargo->setObjectName(QStringLiteral("cmbCargo"));
    cmbCargo->setMinimumWidth(320);
    // Starts disabled to match rbTodos, which is checked above before its toggle handler is
    // connected; from then on that handler keeps the two in step.
    cmbCargo->setEnabled(false);
    // Routes the combo's key presses and focus loss through eventFilter(), which clears the choice
    // or applies the filter.
    cmbCargo->installEventFilter(this);
    campos->addRow(QStringLiteral("Cargo:"), cmbCargo);
    edtPercentual = new QLineEdit(this);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    edtPercentual->setMaximumWidth(120);
    campos->addRow(QStringLiteral("% Reajuste"), edtPercentual);
    topo->addLayout(campos);
    auto* lm = new QVBoxLayout;
    lm->addWidget(new QLabel(QStringLiteral("Motivo:"), this));
    memMotivo = new QPlainTextEdit(this);
    memMotivo->setObjectName(QStringLiteral("memMotivo"));
    memMotivo->setMaximumHeight(70);
    lm->addWidget(memMotivo);
    topo->addLayout(lm, 1);
    root->addLayout(topo);

    dbgNiveis = profiles::gradeLeitura(this, QStringLiteral("dbgNiveis"), cdsNiveis,
                      {{QStringLiteral("Titulo"), QStringLiteral("Cargo"), 280},
                       {QStringLiteral("calcRevisao"), QStringLiteral("Revisão"), 70},
                       {QStringLiteral("UltimaAtualizacao"), QStringLiteral("Última Atualização"), 140},
                       {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 200},
                       {QStringLiteral("SalarioInicio"), QStringLiteral("Salário Início"), 120},
                       {QStringLiteral("SalarioFim"), QStringLiteral("Salário Fim"), 120}});
    root->addWidget(dbgNiveis, 1);
    dbgSimulacao = profiles::gradeLeitura(this, QStringLiteral("dbgSimulacao"), cdsSimulacao,
                         {{QStringLiteral("Titulo"), QStringLiteral("Cargo"), 200},
                          {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 140},
                          {QStringLiteral("DataAjuste"), QStringLiteral("Data"), 150},
                          {QStringLiteral("Percentual"), QStringLiteral("% Reajuste"), 80},
                          {QStringLiteral("Revisao"), QStringLiteral("Revisão"), 60},
                          {QStringLiteral("SalarioInicioAnterior"), QStringLiteral("R$ Inicial Anterior"), 115},
                          {QStringLiteral("SalarioFimAnterior"), QStringLiteral("R$ Final Anterior"), 115},
                          {QStringLiteral("SalarioInicioAtualizado"), QStringLiteral("R$ Inicial Atualizado"), 125},
                          {QStringLiteral("SalarioFimAtualizado"), QStringLiteral("R$ Final Atualizado"), 125},
                          {QStringLiteral("Motivo"), QStringLiteral("Motivo")}});
    // Hidden until simular() has rows to show; both grids have stretch 1, so whichever is visible
    // takes the whole area.
    dbgSimulacao->hide();
    root->addWidget(dbgSimulacao, 1);

    btnSimular = ui::botao(this, QStringLiteral("&Simular"), QStringLiteral("btnSimular"));
    btnAplicar = ui::botao(this, QStringLiteral("&Aplicar"), QStringLiteral("btnAplicar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    root->addLayout(ui::linhaBotoes({btnSimular, btnAplicar, btnFechar}));

    // Runs in both directions. Going back to all positions clears the choice, drops the filter and
    // reads the levels again; going to a single position just enables the combo, and the list
    // stays whole until a position is chosen.
    ui::aoAlternar(rbTodos, [this](bool todos) {
        ui::executa([this, todos] {
            cmbCargo->setEnabled(!todos);
            if (todos) {
                // Row 0 is the blank entry with data 0, for which filtraCargo() does nothing, so
                // this reset cannot set a new filter.
                cmbCargo->setCurrentIndex(0);
                cdsNiveis->setFiltered(false);
                abreNiveis();
            }
            mostraNiveis();
        });
    });
    ui::aoEscolherLista(cmbCargo, [this] { ui::executa([this] { filtraCargo(); }); });
    ui::aoClicar(
        btnSimular, access::Tag::Outra, [this] { simular(); }, ui::Ampulheta::Sim);
    ui::aoClicar(
        btnAplicar, access::Tag::Outra, [this] { aplicar(); }, ui::Ampulheta::Sim);
    ui::fechaAoClicar(btnFechar, this);

    ui::executa([this] {
        const auto cargos = profiles::cargosVisiveis(sessao_, sessao_.EmpresaID);
        // The blank entry must stay first: the resets elsewhere select index 0 and count on its
        // data being 0, meaning no position.
        cmbCargo->addItem(QString(), 0);
        for (const auto& [id, nome] : cargos) cmbCargo->addItem(nome, id);
        abreNiveis();
    });
}

// Both datasets are created with this window as parent; their handlers are removed before the
// window's own parts go away.
TFrmAtualizadorPlanoCarreira::~TFrmAtualizadorPlanoCarreira() {
    cdsNiveis->clearEventHandlers();
    cdsSimulacao->clearEventHandlers();
}

void TFrmAtualizadorPlanoCarreira::abreNiveis() {
    // Closing first makes open() run the query again with the parameter set below, which is how a
    // repeated call refreshes the levels.
    cdsNiveis->close();
    cdsNiveis->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsNiveis->open();
}

// Called after simulating and again after applying, so the grid reflects what was just written.
// The rows are limited to the session's company and user, the same pair given to the functions
// that write them.
void TFrmAtualizadorPlanoCarreira::abreSimulacao() {
    cdsSimulacao->close();
    cdsSimulacao->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsSimulacao->setParam(QStringLiteral("UsuarioID"), sessao_.UsuarioID);
    cdsSimulacao->open();
}

void TFrmAtualizadorPlanoCarreira::mostraNiveis() {
    dbgSimulacao->hide();
    dbgNiveis->show();
}

void TFrmAtualizadorPlanoCarreira::filtraCargo() {
    const int cargo = cmbCargo->currentData().toInt();
    // The blank entry leaves everything as it is, including a filter set earlier; that one is
    // lifted by rbTodos.
    if (cargo <= 0) return;
    // The position is captured by value because the predicate is kept by the dataset and runs
    // after this method has returned.
    cdsNiveis->setFilterPredicate([cargo](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("TituloID")).asInteger() == cargo; });
    cdsNiveis->setFiltered(true);
    mostraNiveis();
}

// Gives the position combo its keyboard behaviour. Period and Backspace select the blank entry,
// while Enter applies the filter at once. These keys return true, so neither the combo nor the
// dialog acts on them as well.
bool TFrmAtualizadorPlanoCarreira::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == cmbCargo) {
        if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Period || k->key() == Qt::Key_Backspace) {
                cmbCargo->setCurrentIndex(0);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                ui::executa([this] { filtraCargo(); });
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            // Leaving the combo applies the choice too. The event is not consumed here, since the
            // combo still needs it for its own focus handling.
            ui::executa([this] { filtraCargo(); });
        }
    }
    return ui::TfrmFechamentoGuardado::eventFilter(objeto, evento);
}

// Checks the input from cheapest to dearest: the text, the number, its range and the loaded levels
// come before the database is asked about pending rows. Each refusal returns before anything is
// written or a flag changes.
void TFrmAtualizadorPlanoCarreira::simular() {
    const QString texto = edtPercentual->text().trimmed();
    if (texto.isEmpty()) {
        erro(QStringLiteral("Informe a porcentagem de reajuste!"));
        return;
    }
    double p = 0;
    if (!fmt::parseNumber(texto, &p)) {
        erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
        return;
    }
    // Negative values are not refused as such: by the message below, -10 is above the limit and
    // -100 is not.
    if (!profiles::percentualReajusteValido(p)) {
        erro(QStringLiteral("A porcentagem de reajuste deve ser maior que -100."));
        return;
    }
    if (!cdsNiveis->active() || cdsNiveis->isEmpty()) {
        erro(QStringLiteral("Nenhum registro foi encontrado!"));
        return;
    }
    // The question appears only when this user already has pending rows in this company. Answering
    // no keeps those rows and the current flags.
    if (profiles::simulacoesPendentes(sessao_, sessao_.EmpresaID, sessao_.UsuarioID) > 0 &&
        !ui::confirm(QStringLiteral("Deseja sobrescrever a simulação atual?")))
        return;
    // The levels shown, as they are listed.
    std::vector<profiles::NivelReajuste> niveis;
    niveis.reserve(size_t(cdsNiveis->recordCount()));
    // Field positions are looked up once, so the loop can read each row by number through
    // valueAt() without moving the current record.
    const int fNivel = cdsNiveis->fieldByName(QStringLiteral("TituloPlanoCarreiraID")).index();
    const int fCargo = cdsNiveis->fieldByName(QStringLiteral("TituloID")).index();
    const int fRev = cdsNiveis->fieldByName(QStringLiteral("Revisao")).index();
    const int fIni = cdsNiveis->fieldByName(QStringLiteral("SalarioInicio")).index();
    const int fFim = cdsNiveis->fieldByName(QStringLiteral("SalarioFim")).index();
    for (int i = 0; i < cdsNiveis->recordCount(); ++i)
        niveis.push_back({cdsNiveis->valueAt(i, fNivel).toInt(), cdsNiveis->valueAt(i, fCargo).toInt(),
                          profiles::revisaoNumero(cdsNiveis->valueAt(i, fRev)), cdsNiveis->valueAt(i, fIni).toDouble(),
                          cdsNiveis->valueAt(i, fFim).toDouble()});
    profiles::simulaReajuste(sessao_, sessao_.EmpresaID, sessao_.UsuarioID, niveis, p, memMotivo->toPlainText(),
                             QDateTime::currentDateTime());
    // Must follow simulaReajuste(), because the grid shows the stored rows and not the vector
    // built here.
    abreSimulacao();
    dbgNiveis->hide();
    dbgSimulacao->show();
    simulado_ = true;
    // A new simulation needs applying again. After simulate, apply and simulate, the flags are
    // true and false, so closing asks once more.
    aplicado_ = false;
}

void TFrmAtualizadorPlanoCarreira::aplicar() {
    // Pending rows alone are not enough: this window must have run a simulation itself, so rows
    // left from an earlier one cannot be applied unseen. The count then covers a simulation whose
    // rows are no longer there.
    if (!simulado_ || profiles::simulacoesPendentes(sessao_, sessao_.EmpresaID, sessao_.UsuarioID) == 0) {
        erro(QStringLiteral("Nenhum registro encontrado"));
        return;
    }
    if (!ui::confirm(QStringLiteral("Tem certeza que deseja aplicar o reajuste para os registros acima?"))) return;
    profiles::aplicaReajuste(sessao_, sessao_.EmpresaID, sessao_.UsuarioID, QDateTime::currentDateTime());
    abreSimulacao();
    ui::messages().show(QStringLiteral("Confirmação"), QStringLiteral("Reajuste realizado com sucesso!"), ui::Icon::Information);
    // Reached only when applying and reloading did not throw; otherwise closing still treats the
    // simulation as unapplied.
    aplicado_ = true;
}

// A simulation not applied is discarded (after asking); the user's pending rows go.
bool TFrmAtualizadorPlanoCarreira::preparaFechamento() {
    // The question depends on the flags, but the discard below does not: it also runs when nothing
    // was simulated here, which clears pending rows left from before.
    if (simulado_ && !aplicado_ &&
        !ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja fechar e cancelar a simulação acima?"),
                            ui::Icon::Question, false))
        return false;
    // If the discard fails, false is returned as for a refused question, and the close does not go
    // ahead.
    if (!ui::executa([this] { profiles::descartaSimulacao(sessao_, sessao_.EmpresaID, sessao_.UsuarioID); }))
        return false;
    return true;
}

} // namespace talvane
