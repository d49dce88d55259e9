/*
 * Builds and drives the record's finance tab: it lists a person's employment and salary adjustment
 * rows and hosts sub-tabs that other modules fill. Entering the tab or changing the sub-tab leads
 * to one dispatcher, which reads the data for the person now shown or runs the loader registered
 * for that page. Commands act through the shared data module or a modal dialog, then reread or
 * refresh what the change affects. The employment list is shared state: button states, the
 * rejection command and the adjustment list are worked out after it has been read for the right
 * person.
 */
#include "people/financeiro/ufraGestaoFinanceira.h"

#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/access/sessaobanco.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/utils/utils_dataset.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/reajuste/ufrmColaboradorReajuste2.h"
#include "people/financeiro/udmAdmissaoReajuste.h"
#include "people/admissao/ufrmAdmissaoRescisao.h"
#include "people/colaborador/fichaColaborador.h"
#include "people/colaborador/udmColaboradores.h"
#include "people/admissao/ufrmRelDesligamento.h"
#include "people/admissao/ufrmRelatorioExperienciaAnalise.h"
#include "people/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;

namespace {

// The one-person salary adjustment dialog, asking the rights of its own
// command as the main window does: shown modally, then released. Without an
// open employment the dialog says why and does not open.
void abreReajusteColaborador(QWidget* dono, Sessao& sessao, int ColaboradorID) {
    if (!ui::podeAbrirComando(QStringLiteral("actReajusteSalarial"), sessao)) return;
    // The dialog is owned here and released when the function returns, also if execModal leaves by
    // an exception. Execution blocks at execModal, so callers can refresh their data straight
    // after this call.
    auto f = std::make_unique<TfrmColaboradorReajuste2>(sessao, dono, ColaboradorID);
    ui::execModal(f.get());
}

using people::kAtencao;

} // namespace

// The returned object is a child widget of the record's page, so callers must not delete it. The
// entry callback keeps a plain pointer to it and therefore relies on it living as long as the
// registration can be run.
TfraGestaoFinanceira* criaGestaoFinanceira(FichaColaborador& registro) {
    auto* f = new TfraGestaoFinanceira(registro);
    registro.registraAba(FichaColaborador::Aba::GestaoCusto, [f] { f->entraNaAba(); });
    return f;
}

// The order of construction matters. The data module comes first, then the data sources and
// actions, because the page builders bind grids, memos and buttons to them. The tab change handler
// is connected last, so adding, hiding and filling pages cannot start a load on a half-built tab.
TfraGestaoFinanceira::TfraGestaoFinanceira(FichaColaborador& registro)
    : QWidget(registro.pagina(FichaColaborador::Aba::GestaoCusto)),
      dmAdmissaoReajuste(new TdmAdmissaoReajuste(registro.sessao(), this)), sessao_(registro.sessao()),
      registro_(registro) {
    setObjectName(QStringLiteral("fraGestaoFinanceira"));
    auto* l = new QVBoxLayout(registro.pagina(FichaColaborador::Aba::GestaoCusto));
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(this);
    // Each data source feeds both the grid and the memo of its page, which keeps the observation
    // text on the row selected in the grid.
    dtsAdmissaoRescisao_ = new DataSource(dmAdmissaoReajuste->cdsAdmissaoRescisao, this);
    dtsReajuste_ = new DataSource(dmAdmissaoReajuste->cdsReajuste, this);
    // The data module shows no windows itself here: refusals and questions go out through these
    // two callbacks. Both are cleared again in the destructor.
    dmAdmissaoReajuste->aoRecusar = [](const people::Recusa& r) {
        ui::messages().show(r.titulo, r.texto, r.alerta ? ui::Icon::Warning : ui::Icon::Information);
    };
    dmAdmissaoReajuste->aoPerguntar = [](const QString& texto) {
        return ui::messages().ask(kAtencao, texto, ui::Icon::Question, false);
    };

    actNovoDetalheAdmissaoRescisao = ui::acao(this, "actNovoDetalheAdmissaoRescisao", QStringLiteral("&Novo"),
                                              QStringLiteral("Inserir Nova Admissão/Rescisão"), access::Tag::Inclui);
    actEditarDetalheAdmissaoRescisao = ui::acao(this, "actEditarDetalheAdmissaoRescisao", QStringLiteral("Editar"),
                                                QStringLiteral("Editar Admissão/Rescisão Selecionada"), access::Tag::Salva);
    actExcluirDetalheAdmissaoRescisao = ui::acao(this, "actExcluirDetalheAdmissaoRescisao", QStringLiteral("&Excluir"),
                                                 QStringLiteral("Excluir Admissão/Rescisão Selecionada"),
                                                 access::Tag::ExcluiImportaExporta);
    actExperienciaAnalise = ui::acao(this, "actExperienciaAnalise", QStringLiteral("Formulário de Análise Experiência"),
                                     QStringLiteral("Imprimir Formulário Padrão de Análise de Contrato Experiência"),
                                     access::Tag::Nenhuma);
    actNovoReajuste = ui::acao(this, "actNovoReajuste", QStringLiteral("Inserir Novo Reajuste Salarial"),
                               QStringLiteral("Inserir Novo Reajuste Salarial"), access::Tag::Inclui);
    actDeletarReajuste = ui::acao(this, "actDeletarReajuste", QStringLiteral("Excluir Reajuste Salárial Selecionado"),
                                  QStringLiteral("Excluir Reajuste Salárial Selecionado"),
                                  access::Tag::ExcluiImportaExporta);

    ui::aoAcionar(actNovoDetalheAdmissaoRescisao, [this] { NovoDetalheAdmissaoRescisao(); });
    ui::aoAcionar(actEditarDetalheAdmissaoRescisao, [this] { EditarDetalheAdmissaoRescisao(); });
    ui::aoAcionar(actExcluirDetalheAdmissaoRescisao, [this] { ExcluirDetalheAdmissaoRescisao(); });
    ui::aoAcionar(actExperienciaAnalise, [this] { ExperienciaAnalise(); });
    ui::aoAcionar(actNovoReajuste, [this] { NovoReajuste(); });
    ui::aoAcionar(actDeletarReajuste, [this] { DeletarReajuste(); });
    // The record's exit-interview command prints the blank questionnaire.
    registro_.habilitaComando(FichaColaborador::Comando::RelDesligamento, true);
    // The action belongs to the record, but its work is attached here. The rights are asked at
    // each click, before any report is generated, so a refused user ends at the return and nothing
    // is printed.
    ui::aoAcionar(registro_.comando(FichaColaborador::Comando::RelDesligamento), [this] {
        if (!ui::podeAbrirComando(QStringLiteral("actRelDesligamento"), sessao_)) return;
        ui::executa([this] { TfrmRelDesligamento::gera(sessao_, registro_.janela()); });
    });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    pgcGestaoCusto = new QTabWidget(this);
    pgcGestaoCusto->setObjectName(QStringLiteral("pgcGestaoCusto"));
    root->addWidget(pgcGestaoCusto);
    // Pages get their index from the order of these calls: "Banco" is 0, "Admissão/Rescisão" 1,
    // "Benefícios" 2, "Reajuste Salárial" 3 and so on. Later code finds pages by widget pointer
    // rather than by number, so reordering the calls changes only what the user sees and which
    // visible page is picked first.
    auto aba = [this](const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        pgcGestaoCusto->addTab(w, titulo);
        return w;
    };
    TabBanco = aba("TabBanco", QStringLiteral("Banco"));
    tabAdmissaoRescisao = aba("tabAdmissaoRescisao", QStringLiteral("Admissão/Rescisão"));
    tabBeneficio = aba("tabBeneficio", QStringLiteral("Benefícios"));
    tabReajuste = aba("tabReajuste", QStringLiteral("Reajuste Salárial"));
    tabFerias = aba("tabFerias", QStringLiteral("Férias"));
    tabPontos = aba("tabPontos", QStringLiteral("Espelho Ponto"));
    tabSalario = aba("tabSalario", QStringLiteral("Salário - Folha de Pagamento"));
    // The sub-tabs of the finance modules still to come stay hidden.
    for (QWidget* w : {TabBanco, tabBeneficio, tabFerias, tabPontos, tabSalario})
        pgcGestaoCusto->setTabVisible(pgcGestaoCusto->indexOf(w), false);
    criaAbaAdmissao();
    criaAbaReajuste();
    // Their commands answer their access keys from within the tab (the
    // person's own "&Novo" and "&Excluir" elsewhere).
    for (QWidget* w : {tabAdmissaoRescisao, tabBeneficio}) ui::comandosDeDetalhe(w, w);
    // The flag mudando_ silences this handler while entraNaAba moves the selection itself. Without
    // it, one entry would run the dispatcher twice and read the same data twice.
    ui::aoMudarAba(pgcGestaoCusto, [this](int) {
        if (!mudando_) pgcGestaoCustoChange();
    });
}

// The data module is a child object, so it is still alive while this body runs and is destroyed
// afterwards. Clearing the callbacks here ensures that nothing in its own teardown can open a
// message through them.
TfraGestaoFinanceira::~TfraGestaoFinanceira() {
    dmAdmissaoReajuste->aoRecusar = nullptr;
    dmAdmissaoReajuste->aoPerguntar = nullptr;
}

void TfraGestaoFinanceira::criaAbaAdmissao() {
    auto* l = new QVBoxLayout(tabAdmissaoRescisao);
    grdAdmissaoRescisao = new ui::DBGrid(tabAdmissaoRescisao);
    grdAdmissaoRescisao->setObjectName(QStringLiteral("grdAdmissaoRescisao"));
    grdAdmissaoRescisao->setDataSource(dtsAdmissaoRescisao_);
    // Rows change only through the commands and their dialogs, so typing and the delete key are
    // switched off in the grid. Title sorting is off as well, which leaves the rows in the order
    // of the dataset.
    grdAdmissaoRescisao->setReadOnly(true);
    grdAdmissaoRescisao->setDeleteKeyEnabled(false);
    grdAdmissaoRescisao->setSortOnTitleClick(false);
    grdAdmissaoRescisao->setColumns({{QStringLiteral("DataAdmissao"), QStringLiteral("Data Admissão"), 110},
                                     {QStringLiteral("DataRescisao"), QStringLiteral("Data Rescisão"), 110},
                                     {QStringLiteral("calcTipo"), QStringLiteral("Tipo de Salário"), 110},
                                     {QStringLiteral("Salario"), QStringLiteral("Salário Bruto"), 110},
                                     {QStringLiteral("calcCargo"), QStringLiteral("Cargo"), 200},
                                     {QStringLiteral("calcPlanoCarreira"), QStringLiteral("Plano Carreira"), 200}});
    l->addWidget(grdAdmissaoRescisao, 1);
    l->addWidget(ui::rotulo(tabAdmissaoRescisao, QStringLiteral("Observação:")));
    mmObservacao = ui::campoMemo(tabAdmissaoRescisao, QStringLiteral("dbmmObservacaoAdmissao"), dtsAdmissaoRescisao_,
                                 QStringLiteral("Observacao"), 70);
    mmObservacao->setReadOnly(true);
    l->addWidget(mmObservacao);
    // This button is bound to the record's own action, so it shares that action's enabled state
    // and the handler attached in the constructor.
    auto* bDesligamento = ui::botao(tabAdmissaoRescisao, registro_.comando(FichaColaborador::Comando::RelDesligamento), QStringLiteral("btnRelDesligamento"));
    l->addLayout(ui::linhaBotoes(
        {bDesligamento, ui::botao(tabAdmissaoRescisao, actExperienciaAnalise, QStringLiteral("btnExperienciaAnalise"))},
        {ui::botao(tabAdmissaoRescisao, actNovoDetalheAdmissaoRescisao, QStringLiteral("btnNovoDetalheAdmissaoRescisao")),
         ui::botao(tabAdmissaoRescisao, actEditarDetalheAdmissaoRescisao, QStringLiteral("btnEditarDetalheAdmissaoRescisao")),
         ui::botao(tabAdmissaoRescisao, actExcluirDetalheAdmissaoRescisao,
                   QStringLiteral("btnExcluirDetalheAdmissaoRescisao"))}));
    // A double click takes the same path as the edit button. A hidden command is skipped here, and
    // a command disabled by AtualizaBotoes is ignored by trigger() itself.
    ui::aoDuploCliqueRegistro(grdAdmissaoRescisao, access::Tag::Nenhuma, [this] {
        if (actEditarDetalheAdmissaoRescisao->isVisible()) actEditarDetalheAdmissaoRescisao->trigger();
    });
}

void TfraGestaoFinanceira::criaAbaReajuste() {
    auto* l = new QVBoxLayout(tabReajuste);
    grdReajuste = new ui::DBGrid(tabReajuste);
    grdReajuste->setObjectName(QStringLiteral("grdReajuste"));
    grdReajuste->setDataSource(dtsReajuste_);
    grdReajuste->setReadOnly(true);
    grdReajuste->setDeleteKeyEnabled(false);
    grdReajuste->setSortOnTitleClick(false);
    grdReajuste->setColumns({{QStringLiteral("DataReajuste"), QStringLiteral("Data do Reajuste"), 115},
                             {QStringLiteral("SalarioAnterior"), QStringLiteral("Salário Anterior"), 115},
                             {QStringLiteral("calcTipoAnterior"), QStringLiteral("Tipo de Salário Anterior"), 160},
                             {QStringLiteral("PorcentReajuste"), QStringLiteral("% Reajuste"), 85},
                             {QStringLiteral("calcTipoPosterior"), QStringLiteral("Tipo de Salário Posterior"), 165},
                             {QStringLiteral("SalarioPosterior"), QStringLiteral("Salário Posterior"), 115},
                             {QStringLiteral("calcMotivo"), QStringLiteral("Motivo"), 80},
                             {QStringLiteral("lkTituloDe"), QStringLiteral("Cargo Anterior"), 130},
                             {QStringLiteral("lkPlanoDe"), QStringLiteral("Plano de Carreira Anterior"), 185},
                             {QStringLiteral("lkTituloPara"), QStringLiteral("Cargo Posterior"), 130},
                             {QStringLiteral("lkPlanoPara"), QStringLiteral("Plano de Carreira Posterior"), 190}});
    l->addWidget(grdReajuste, 1);
    l->addWidget(ui::rotulo(tabReajuste, QStringLiteral("Observação do Reajuste Selecionado :")));
    mmObsReajuste = ui::campoMemo(tabReajuste, QStringLiteral("dbmmObsReajuste"), dtsReajuste_, QStringLiteral("Obs"), 70);
    mmObsReajuste->setReadOnly(true);
    l->addWidget(mmObsReajuste);
    l->addLayout(ui::linhaBotoes({ui::botao(tabReajuste, actNovoReajuste, QStringLiteral("btnNovoReajuste")),
                                  ui::botao(tabReajuste, actDeletarReajuste, QStringLiteral("btnDeletarReajuste"))}));
}

// The id is asked from the record at each call and never kept here, so every command works on the
// person shown at that moment. The commands treat zero or less as no stored person and return
// without doing anything.
int TfraGestaoFinanceira::colaboradorID() const {
    return registro_.pessoa();
}

// ---- the dispatcher --------------------------------------------------------------------------------

void TfraGestaoFinanceira::entraNaAba() {
    // The current page may be a hidden one, since only registered sub-tabs are shown. The first
    // visible page is then selected: with index 0 current and only 1 and 3 visible, the loop stops
    // at 1. If no page is visible, the selection stays as it is.
    if (!pgcGestaoCusto->isTabVisible(pgcGestaoCusto->currentIndex())) {
        for (int i = 0; i < pgcGestaoCusto->count(); ++i)
            if (pgcGestaoCusto->isTabVisible(i)) {
                mudando_ = true;
                pgcGestaoCusto->setCurrentIndex(i);
                mudando_ = false;
                break;
            }
    }
    // Called explicitly because the selection change above was silenced, and because entering with
    // an already visible page raises no change signal at all.
    pgcGestaoCustoChange();
}

void TfraGestaoFinanceira::pgcGestaoCustoChange() {
    ui::executa([this] {
        TdmAdmissaoReajuste* d = dmAdmissaoReajuste;
        const int pessoa = colaboradorID();
        // The open list is repositioned only if it holds this person's rows. After moving from
        // person 7 to person 12 the list still belongs to 7, so this step is skipped and the
        // branches below read it again.
        if (d->cdsAdmissaoRescisao->active() && d->colaboradorDaLista() == pessoa) d->vaiParaAberta();
        QWidget* aba = pgcGestaoCusto->currentWidget();
        // The registered sub-tabs are entered often, one after another: they
        // leave the connection to the main window's periodic closing instead
        // of connecting again at every entry.
        bool fecha = true;
        if (aba == tabAdmissaoRescisao) {
            // This page rereads the list at every entry and puts the cursor on the first row. The
            // buttons come last because their state is taken from the data module after the read.
            d->abreAdmissoes(pessoa);
            d->cdsAdmissaoRescisao->first();
            AtualizaBotoes();
        } else if (aba == tabReajuste) {
            // The adjustments are read only once the employment list is open for the same person.
            // A list that already matches is reused, which saves a query when switching between
            // the two pages.
            if (!d->cdsAdmissaoRescisao->active() || d->colaboradorDaLista() != pessoa) d->abreAdmissoes(pessoa);
            d->abreReajustes();
        } else if (auto it = carregadores_.find(aba); it != carregadores_.end()) {
            it.value()();
            fecha = false;
        }
        // Reached for the two built-in pages and also for a page without a loader, where nothing
        // was read. Only a registered loader clears the flag.
        if (fecha) talvane::fechaConexao(sessao_);
    });
}

// Registration is what makes a sub-tab usable. The loader is stored before the page becomes
// visible, so a dispatch caused by showing it already finds its loader. A widget that is not a
// page of this tab has index -1: its loader is kept, but nothing is shown.
void TfraGestaoFinanceira::registraSubAba(QWidget* aba, std::function<void()> carregar) {
    carregadores_.insert(aba, std::move(carregar));
    const int i = pgcGestaoCusto->indexOf(aba);
    if (i >= 0) pgcGestaoCusto->setTabVisible(i, true);
}

QWidget* TfraGestaoFinanceira::subAba(SubAba aba) const {
    switch (aba) {
    case SubAba::Banco: return TabBanco;
    case SubAba::Beneficio: return tabBeneficio;
    case SubAba::Ferias: return tabFerias;
    case SubAba::Pontos: return tabPontos;
    case SubAba::Salario: return tabSalario;
    }
    // Reached only for a value outside the enumerators handled above.
    return nullptr;
}

// Nothing is loaded here directly. The load follows from the change signal, so asking for the page
// that is already current does not read its data again.
void TfraGestaoFinanceira::mostraSubAba(SubAba aba) { pgcGestaoCusto->setCurrentWidget(subAba(aba)); }

// Call this after the employment list has been read or changed, since the three states are
// computed by the data module at the moment of the call.
void TfraGestaoFinanceira::AtualizaBotoes() {
    ui::executa([this] {
        const TdmAdmissaoReajuste::Botoes b = dmAdmissaoReajuste->estadoBotoes();
        actNovoDetalheAdmissaoRescisao->setEnabled(b.novo);
        actEditarDetalheAdmissaoRescisao->setEnabled(b.editar);
        actExcluirDetalheAdmissaoRescisao->setEnabled(b.excluir);
    });
}

void TfraGestaoFinanceira::atualizaRejeicao() {
    // A closed list counts as no employment, just like an empty one. The result is therefore
    // meaningful only after the list was read for the person shown.
    const bool temEmprego = dmAdmissaoReajuste->cdsAdmissaoRescisao->active() &&
                            !dmAdmissaoReajuste->cdsAdmissaoRescisao->isEmpty();
    // Rejecting needs a person without employment rows who is not being inserted. One row is
    // enough to disable the command, and so is a new record with none.
    registro_.habilitaComando(FichaColaborador::Comando::RejeitarColaborador, !temEmprego && !registro_.inserindo());
}

void TfraGestaoFinanceira::atualizaPessoa() {
    // The person's position and level as the database holds them now. The
    // list is read again only in the employees' mode, where an employee with
    // an open record stays; in the other modes the person would leave the
    // list under the user, so it keeps what it showed.
    ClientDataSet* p = registro_.pessoas();
    // A refresh is skipped while the user is editing or has changes not yet saved, so that
    // rereading cannot interfere with them. With changeCount() at 1, for example, the list stays
    // as it is.
    if (p->active() && !p->isEditing() && p->changeCount() == 0 && registro_.listaDeContratados())
        p->refresh();
}

void TfraGestaoFinanceira::atualizaTravaCargo() {
    TdmColaboradores& d = registro_.dados();
    // The auxiliary dataset is reread before the lock is applied, so the decision comes after the
    // adjustment just made or removed. If that dataset is closed, only the lock is applied again.
    if (d.cdsCRAux->active()) d.cdsCRAux->refresh();
    registro_.bloqueiaCargoComReajuste();
}

// ---- employment rows ----------------------------------------------------------------------------------

void TfraGestaoFinanceira::abreAdmissao(int id) {
    // An id of 0 is passed for a new row, otherwise the id of the selected one. The dialog also
    // receives the record's people dataset, and the call returns once it is closed.
    auto w = std::make_unique<TfrmAdmissaoRescisao>(sessao_, registro_.janela(), colaboradorID(), id, registro_.pessoas());
    ui::execModal(w.get());
}

// Runs after the dialog whether or not anything was saved, since the dialog's result is not
// examined. The list must be read first, because the rejection command and the buttons are both
// derived from it.
void TfraGestaoFinanceira::aposAlterarAdmissao() {
    dmAdmissaoReajuste->abreAdmissoes(colaboradorID());
    atualizaRejeicao();
    AtualizaBotoes();
    // Benefit deductions follow the new salary.
    if (TdmBeneficio* beneficio = sessao_.modulos.modulo<TdmBeneficio>()) beneficio->Refresh();
    talvane::fechaConexao(sessao_);
}

void TfraGestaoFinanceira::NovoDetalheAdmissaoRescisao() {
    if (colaboradorID() <= 0) return;
    ui::executa([this] {
        // The person is saved before the dialog opens, so the dialog works with stored data. If
        // saving leaves by an exception, neither the dialog nor the refresh runs.
        registro_.gravaPessoa();
        abreAdmissao(0);
        aposAlterarAdmissao();
    });
}

void TfraGestaoFinanceira::EditarDetalheAdmissaoRescisao() {
    if (colaboradorID() <= 0) return;
    ui::executa([this] {
        // Must come before the id is read from the current row. It returns nothing that is tested
        // here, so it can stop the edit only by throwing, which skips the dialog and the refresh.
        dmAdmissaoReajuste->verificaEdicao();
        abreAdmissao(dmAdmissaoReajuste->cdsAdmissaoRescisao->fieldByName(QStringLiteral("ColaboradorAdmissaoRescisaoID"))
                         .asInteger());
        aposAlterarAdmissao();
    });
}

void TfraGestaoFinanceira::ExcluirDetalheAdmissaoRescisao() {
    ui::executa([this] {
        // A false result means nothing was deleted, and the commands keep their state. After a
        // deletion they are recomputed from the rows left in the dataset, without a new read here.
        if (!dmAdmissaoReajuste->excluiAdmissao()) return;
        atualizaRejeicao();
        AtualizaBotoes();
    });
}

void TfraGestaoFinanceira::ExperienciaAnalise() {
    const int pessoa = colaboradorID();
    if (pessoa <= 0) return;
    // The id is captured by value, so the count and the report are certain to concern the same
    // person even if the record moves on meanwhile.
    ui::executa([this, pessoa] {
        // The form needs at least one open experience record. With a count of 0 the user gets the
        // message and no report is started.
        if (dmAdmissaoReajuste->contaExperienciasAbertas(pessoa) == 0) {
            ui::messages().show(QStringLiteral("Aviso"),
                                QStringLiteral("Impossível gerar formulário, pois o colaborador(a) \"%1\" não possui "
                                               "registro de experiência cadastrado.")
                                    .arg(registro_.nomePessoa()),
                                ui::Icon::Information);
            return;
        }
        // Set only after the check, so the message above is not shown under a wait cursor. The
        // cursor object lasts until the report call has returned.
        ui::WaitCursor espera;
        TfrmRelatorioExperienciaAnaliseRave::gera(sessao_, registro_.janela(), pessoa);
    });
}

// ---- adjustments ------------------------------------------------------------------------------------------

void TfraGestaoFinanceira::NovoReajuste() {
    if (colaboradorID() <= 0) return;
    ui::executa(
        [this] {
            // The pending edits are saved first, which also matters afterwards: atualizaPessoa
            // refreshes the person only when no edit or unsaved change is left.
            registro_.gravaPessoa();
            abreReajusteColaborador(registro_.janela(), sessao_, colaboradorID());
            atualizaTravaCargo();
            atualizaPessoa();
            // The employment rows show the new salary too.
            dmAdmissaoReajuste->abreAdmissoes(colaboradorID());
            // Comes after the employment list was read, in the same order the dispatcher uses for
            // this page.
            dmAdmissaoReajuste->abreReajustes();
        },
        ui::Ampulheta::Sim);
}

void TfraGestaoFinanceira::DeletarReajuste() {
    ui::executa([this] {
        // A refused or failed deletion returns false and leaves everything as shown. Otherwise the
        // person's data and the position lock are brought up to date, because both can depend on
        // the adjustment that is now gone.
        if (!dmAdmissaoReajuste->excluiReajuste()) return;
        atualizaPessoa();
        atualizaTravaCargo();
    });
}

} // namespace talvane
