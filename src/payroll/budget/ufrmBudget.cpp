/*
 * Runs the budget window: a list of budgets, and a details tab with allocations by category,
 * operations, charts and a log. The datasets belong to a TdmBudget, and their scroll, post and
 * cancel events drive the refresh of labels, pickers and commands. Leaving a tab, starting a
 * record or closing goes through gravaPendentes first, which saves the budget and then its
 * allocations. Three flags keep the window's own changes from being taken for the user's:
 * mudandoAba_ for tabs, carregandoBudget_ for the date pickers and recarregando_ for the refresh
 * of totals.
 */
#include "payroll/budget/ufrmBudget.h"

#include "comum/ufrmCadastroCategoria.h"
#include "core/access/sessaobanco.h"
#include "core/chart/chart.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/exclusao.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"
#include "core/ui/seletordata.h"
#include "core/ui/updateerrordialog.h"
#include "core/utils/utils_text.h"
#include "payroll/banco.h"
#include "payroll/budget/budget.h"
#include "payroll/budget/udmBudget.h"
#include "payroll/budget/consultasBudget.h"
#include "payroll/budget/ufrmBudgetOperacao.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsSimpleTextItem>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <memory>

namespace talvane {


using namespace talvane::data;
using payroll::TipoLogBudget;

namespace {

// The same three colours paint the grid cell, the total's label and the legend, so a change here
// keeps them in step.
const QColor kUltrapassou(255, 128, 128);
const QColor kDentro(0, 111, 0);
const QColor kAtingiu(86, 107, 254);

// Atingiu leaves the switch by break and shares the final return, which also gives a colour to a
// value outside the three cases.
QColor corRestante(double restante) {
    switch (payroll::situacaoRestante(restante)) {
    case payroll::SituacaoRestante::Ultrapassou: return kUltrapassou;
    case payroll::SituacaoRestante::Dentro: return kDentro;
    case payroll::SituacaoRestante::Atingiu: break;
    }
    return kAtingiu;
}

// The "Total Restante" cell painted by the remaining amount, in white.
ui::CellStyle estiloRestante(const QModelIndex& indice) {
    // Takes the field's raw value through FieldValueRole and not the displayed text, so the money
    // format does not disturb the number.
    ui::CellStyle e;
    e.background = corRestante(indice.data(ui::DataSetTableModel::FieldValueRole).toDouble());
    e.text = Qt::white;
    return e;
}

// The id given here is what checkedId() later returns: Processar compares it with the chart kinds,
// and aplicaFiltroLog uses it as an index into its tables.
QRadioButton* radio(QButtonGroup* g, QBoxLayout* l, const QString& texto, const QString& nome, int id) {
    return ui::opcao(g, l, texto, nome, id);
}

} // namespace

// The order matters: the layout needs the data sources and the actions, and abre needs the layout,
// because mostraBudget writes to the labels, memos and pickers. Opening the datasets before
// criaLayout would send their events to widgets not yet created.
TfrmBudget::TfrmBudget(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmBudget"));
    setWindowTitle(QStringLiteral("Gestão de Budget"));
    resize(1100, 720);
    criaDataSets();
    criaAcoes();
    criaLayout();
    tmrDetalheBudget = new QTimer(this);
    tmrDetalheBudget->setObjectName(QStringLiteral("tmrDetalheBudget"));
    tmrDetalheBudget->setInterval(100);
    tmrDetalheBudget->setSingleShot(false);
    // The timer repeats, so the first timeout stops it and the switch happens once. Detalhes is
    // made current before Lista is hidden; hiding the current tab first would leave the choice of
    // the next one to QTabWidget.
    connect(tmrDetalheBudget, &QTimer::timeout, this, [this] {
        tmrDetalheBudget->stop();
        pgcBudget->setCurrentIndex(AbaDetalhes);
        pgcBudget->setTabVisible(AbaLista, false);
    });
    abre();
}

// The handlers capture this window and touch its widgets, while the datasets live in dm_, a child
// destroyed later by the base class. Clearing the handlers here stops an event fired during that
// teardown from reaching a half-destroyed window.
TfrmBudget::~TfrmBudget() {
    for (ClientDataSet* ds : {cdsB, cdsBC, cdsOP}) ds->clearEventHandlers();
}

// Restricts the window to one budget: it moves to the row, hides the commands to create and
// delete, and lets the timer move to the details. When the budget is not in the list it returns
// false before changing anything.
bool TfrmBudget::mostraSomente(int BudgetID) {
    if (!cdsB->locate(QStringLiteral("BudgetID"), BudgetID)) return false;
    actNovoBudget->setVisible(false);
    actExcluirBudget->setVisible(false);
    tmrDetalheBudget->start();
    return true;
}

// ---- datasets ----------------------------------------------------------------------------------

void TfrmBudget::criaDataSets() {
    dm_ = new TdmBudget(sessao_, this);
    cdsB = dm_->cdsB;
    cdsEquipe = dm_->cdsEquipe;
    cdsCategoria = dm_->cdsCategoria;
    cdsBC = dm_->cdsBC;
    cdsOP = dm_->cdsOP;
    cdsOPC = dm_->cdsOPC;
    cdsLog = dm_->cdsLog;
    // The data module asks for the dates through these callbacks, because the pickers are not
    // bound to fields. They are set before the pickers exist and so must not be called until
    // criaLayout has run.
    dm_->dataInicio = [this] { return dtpInicio->date(); };
    dm_->dataTermino = [this] { return dtpTermino->date(); };
    // Shows why a save was refused and puts the user on the field to correct. A refused title
    // belongs to the budget form; the other fields are looked for in the allocations grid.
    dm_->aoRecusar = [this](const data::Recusa& r) {
        atencao(r.texto);
        if (r.campo == QLatin1String("Titulo")) {
            // The tabs move with mudandoAba_ set, or mudouAba would call gravaPendentes and try
            // the refused save again. The previous value is put back, not false, because the
            // refusal may arrive while a tab change is already under the flag. abaAtual_ is set by
            // hand since mudouAba was skipped.
            const bool antes = mudandoAba_;
            mudandoAba_ = true;
            pgcBudget->setCurrentIndex(AbaDetalhes);
            pgcDetalhe->setCurrentIndex(SubLista);
            mudandoAba_ = antes;
            abaAtual_ = AbaDetalhes;
            edtTitulo->setFocus();
        } else {
            // The grid has a column for CategoriaNome but none for CategoriaID, so a refusal on
            // the key is shown on the name.
            focaCampoOrcamento(r.campo == QLatin1String("CategoriaID") ? QStringLiteral("CategoriaNome") : r.campo);
        }
    };

    dtsB = new DataSource(cdsB, this);
    dtsBC = new DataSource(cdsBC, this);
    dtsOP = new DataSource(cdsOP, this);
    dtsOPC = new DataSource(cdsOPC, this);
    dtsLog = new DataSource(cdsLog, this);

    // Each move to another budget redraws its header data. The detail lists are read again only
    // with Detalhes in front, and not during a guarded tab change or recarregaTotais, whose
    // refresh also moves the cursor.
    cdsB->afterScroll.liga(this, [this](ClientDataSet&) {
        mostraBudget();
        if (abaAtual_ == AbaDetalhes && !mudandoAba_ && !recarregando_) abreDetalhes();
    });
    // The date pickers and the list's memo are filled by hand, so a cancelled edit has to be
    // written back to them from the restored row.
    cdsB->afterCancel.liga(this, [this](ClientDataSet&) { mostraBudget(); });

    // The allocations' totals read again once one is written.
    cdsBC->afterPost.liga(this, [this](ClientDataSet&) { QTimer::singleShot(0, this, [this] { recarregaTotais(); }); });
    for (ClientDataSet* ds : {cdsB, cdsBC}) ds->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(this));

    // Collaborators are loaded for the whole budget and narrowed here to the current operation.
    // Operation 7 gives the filter BudgetOperacaoID=7; with no operation the key is -1, which
    // leaves the list empty. The panel is hidden whenever nothing is left to show.
    cdsOP->afterScroll.liga(this, [this](ClientDataSet& ds) {
        if (!cdsOPC->active()) return;
        cdsOPC->setFilter(QStringLiteral("BudgetOperacaoID=%1").arg(ds.isEmpty() ? -1 : ds.fieldByName(QStringLiteral("BudgetOperacaoID")).asInteger()));
        cdsOPC->setFiltered(true);
        pnlColaboradores->setVisible(!cdsOPC->isEmpty());
    });
}

void TfrmBudget::criaAcoes() {
    // The objectName of an action is also the source of its button's name in the layout, so
    // renaming one renames the other.
    actNovoBudget = ui::acaoNaJanela(this, "actNovoBudget", QStringLiteral("&Novo"), QStringLiteral("Inserir Novo Budget"),
                                     access::Tag::Inclui);
    ui::aoAcionar(actNovoBudget, [this] { NovoBudget(); });
    actSalvarBudget = ui::acaoNaJanela(this, "actSalvarBudget", QStringLiteral("&Salvar"),
                                       QStringLiteral("Salvar Budget Selecionado"), access::Tag::Salva);
    ui::aoAcionar(actSalvarBudget, [this] { SalvarBudget(); });
    actCancelarBudget = ui::acaoNaJanela(this, "actCancelarBudget", QStringLiteral("&Cancelar"),
                                         QStringLiteral("Cancelar Edição do Budget Selecionado"), access::Tag::Cancela);
    ui::aoAcionar(actCancelarBudget, [this] { CancelarBudget(); });
    actExcluirBudget = ui::acaoNaJanela(this, "actExcluirBudget", QStringLiteral("&Excluir"),
                                        QStringLiteral("Excluir Budget Selecionado"), access::Tag::ExcluiImportaExporta);
    ui::aoAcionar(actExcluirBudget, [this] { ExcluirBudget(); });
    actRemoverEquipe = ui::acaoNaJanela(this, "actRemoverEquipe", QStringLiteral("Remover Vínculo de Equipe"),
                                        QStringLiteral("Remover Vínculo de Equipe"), access::Tag::ExcluiImportaExporta);
    ui::aoAcionar(actRemoverEquipe, [this] { RemoverEquipe(); });
    actNovoBudgetOrcamento = ui::acaoNaJanela(this, "actNovoBudgetOrcamento", QStringLiteral("&Novo"),
                                              QStringLiteral("Inserir Novo Orçamento"), access::Tag::Inclui);
    ui::aoAcionar(actNovoBudgetOrcamento, [this] { NovoOrcamento(); });
    actSalvarBudgetOrcamento = ui::acaoNaJanela(this, "actSalvarBudgetOrcamento", QStringLiteral("&Salvar"),
                                                QStringLiteral("Salvar Orçamento Selecionado"), access::Tag::Salva);
    ui::aoAcionar(actSalvarBudgetOrcamento, [this] { SalvarOrcamento(); });
    actCancelarBudgetOrcamento = ui::acaoNaJanela(this, "actCancelarBudgetOrcamento", QStringLiteral("&Cancelar"),
                                                  QStringLiteral("Cancelar Edição do Orçamento Selecionado"),
                                                  access::Tag::Cancela);
    ui::aoAcionar(actCancelarBudgetOrcamento, [this] { CancelarOrcamento(); });
    actExcluirBudgetOrcamento = ui::acaoNaJanela(this, "actExcluirBudgetOrcamento", QStringLiteral("&Excluir"),
                                                 QStringLiteral("Excluir Orçamento Selecionado"),
                                                 access::Tag::ExcluiImportaExporta);
    ui::aoAcionar(actExcluirBudgetOrcamento, [this] { ExcluirOrcamento(); });
    // The name actCategoria appears again as text in EditarCategorias, where it is the key of the
    // permission check; the two must stay equal.
    actCategoria = ui::acaoNaJanela(this, "actCategoria", QStringLiteral("Categorias"),
                                    QStringLiteral("Editar Categorias para Budget"), access::Tag::Outra);
    ui::aoAcionar(actCategoria, [this] { EditarCategorias(); });
    actNovaOperacao = ui::acaoNaJanela(this, "actNovaOperacao", QStringLiteral("Nova Operação"),
                                       QStringLiteral("Adicionar Nova Operação de Saída do Budget Selecionado"),
                                       access::Tag::Inclui);
    ui::aoAcionar(actNovaOperacao, [this] { NovaOperacao(); });
    actExcluirOPeracao = ui::acaoNaJanela(this, "actExcluirOPeracao", QStringLiteral("Excluir Operação"),
                                          QStringLiteral("Excluir Operação Selecionada"), access::Tag::ExcluiImportaExporta);
    ui::aoAcionar(actExcluirOPeracao, [this] { ExcluirOperacao(); });
    actProcessar = ui::acaoNaJanela(this, "actProcessar", QStringLiteral("&Processar"), QStringLiteral("Processar Gráfico"),
                                    access::Tag::Nenhuma);
    ui::aoAcionar(actProcessar, [this] { Processar(); });
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), QString(),
                               access::Tag::Nenhuma);
    addAction(actFechar);
    ui::aoAcionar(actFechar, [this] { close(); });
}

// ---- layout ------------------------------------------------------------------------------------

void TfrmBudget::criaLayout() {
    pgcBudget = new QTabWidget(this);
    pgcBudget->setObjectName(QStringLiteral("pgcBudget"));
    // Pages are added in the order of AbaLista and AbaDetalhes, because the rest of the window
    // uses those constants as tab indexes.
    pgcBudget->addTab(criaAbaLista(), QStringLiteral("Lista"));
    pgcBudget->addTab(criaAbaDetalhes(), QStringLiteral("Detalhes"));
    pgcBudget->widget(AbaLista)->setObjectName(QStringLiteral("tsLista"));
    pgcBudget->widget(AbaDetalhes)->setObjectName(QStringLiteral("tsDetalhes"));

    auto* barra = new QHBoxLayout;
    // Button names come from the action's name with its first three letters replaced:
    // actNovoBudget becomes spdNovoBudget.
    for (QAction* a : {actNovoBudget, actSalvarBudget, actCancelarBudget, actExcluirBudget})
        barra->addWidget(ui::actionButton(a, QStringLiteral("spd") + a->objectName().mid(3), this));
    barra->addStretch(1);
    barra->addWidget(ui::actionButton(actFechar, QStringLiteral("spdFechar"), this));

    auto* root = new QVBoxLayout(this);
    root->addLayout(barra);
    root->addWidget(pgcBudget, 1);

    // Connected after both tab widgets have their pages. Adding the first page already changes the
    // current index, and with the handlers attached that would run the save and reload logic
    // during construction.
    ui::aoMudarAba(pgcBudget, [this](int i) { mudouAba(i); });
    ui::aoMudarAba(pgcDetalhe, [this](int i) { mudouSubAba(i); });
    // Any change of state or reload in these three datasets recomputes the commands, so code that
    // edits or posts need not enable buttons itself.
    for (DataSource* s : {dtsB, dtsBC, dtsOP}) {
        connect(s, &DataSource::stateChanged, this, &TfrmBudget::atualizaAcoes);
        connect(s, &DataSource::dataReset, this, &TfrmBudget::atualizaAcoes);
    }
}

QWidget* TfrmBudget::criaAbaLista() {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    dbgB = new ui::DBGrid(w);
    dbgB->setObjectName(QStringLiteral("dbgB"));
    dbgB->setDataSource(dtsB);
    dbgB->setReadOnly(true);
    dbgB->setDeleteKeyEnabled(false);
    dbgB->setColumns({{QStringLiteral("Titulo"), QStringLiteral("Título"), 320},
                      {QStringLiteral("DataInicio"), QStringLiteral("Data Início"), 100},
                      {QStringLiteral("DataTermino"), QStringLiteral("Data Término"), 100},
                      {QStringLiteral("calcTotalOrcado"), QStringLiteral("Total de Orçamento"), 140},
                      {QStringLiteral("calcTotalGasto"), QStringLiteral("Total Gasto"), 140},
                      {QStringLiteral("calcRestante"), QStringLiteral("Total Restante"), 140}});
    // Column 5 counts from zero and is calcRestante, the last one above. Inserting or moving a
    // column means changing this number too.
    dbgB->setCellStyle([](const QModelIndex& i) { return i.column() == 5 ? estiloRestante(i) : ui::CellStyle(); });
    // A double click merely changes the tab; mudouAba then does the saving and the loading, the
    // same as for a click on the tab.
    ui::aoDuploCliqueRegistro(dbgB, access::Tag::Nenhuma, [this] { pgcBudget->setCurrentIndex(AbaDetalhes); });
    l->addWidget(dbgB, 1);

    auto* legenda = new QHBoxLayout;
    const std::pair<QColor, QString> itens[] = {{kUltrapassou, QStringLiteral("Ultrapassou o Orçamento")},
                                                {kDentro, QStringLiteral("Dentro do Orçamento")},
                                                {kAtingiu, QStringLiteral("Atingiu o Orçamento")}};
    for (const auto& [cor, texto] : itens) {
        auto* amostra = new QLabel(w);
        amostra->setFixedSize(14, 14);
        amostra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(cor.name()));
        legenda->addWidget(amostra);
        legenda->addWidget(new QLabel(texto, w));
        legenda->addSpacing(12);
    }
    legenda->addStretch(1);
    l->addLayout(legenda);

    lblObsBudget = ui::rotulo(w, QString(), QStringLiteral("lblObsBudget"));
    l->addWidget(lblObsBudget);
    // Read-only and not bound to the data source: mostraBudget copies the Obs field into it on
    // each scroll. Editing happens in mmoObs on the details tab.
    mmoObsLista = new QPlainTextEdit(w);
    mmoObsLista->setObjectName(QStringLiteral("mmoObsLista"));
    mmoObsLista->setReadOnly(true);
    mmoObsLista->setMaximumHeight(90);
    l->addWidget(mmoObsLista);
    return w;
}

// Builds the four sub-tabs. It needs the actions and data sources to exist already, and the pages
// must be added in the order of the sub-tab constants, since SubLista and SubLog are used as
// indexes.
QWidget* TfrmBudget::criaAbaDetalhes() {
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    auto* cab = new QHBoxLayout;
    lblTituloDetalhe = ui::rotulo(w, QString(), QStringLiteral("lblTituloDetalhe"));
    QFont f = lblTituloDetalhe->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTituloDetalhe->setFont(f);
    cab->addWidget(lblTituloDetalhe, 1);
    lblTotalOrcamento = ui::rotulo(w, QString(), QStringLiteral("lblTotalOrcamento"));
    lblTotalGasto = ui::rotulo(w, QString(), QStringLiteral("lblTotalGasto"));
    lblTotalRestante = ui::rotulo(w, QString(), QStringLiteral("lblTotalRestante"));
    for (QLabel* r : {lblTotalGasto, lblTotalOrcamento, lblTotalRestante}) cab->addWidget(r);
    l->addLayout(cab);

    pgcDetalhe = new QTabWidget(w);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    l->addWidget(pgcDetalhe, 1);

    // "Lista": the budget and its allocations.
    auto* tsLista = new QWidget(pgcDetalhe);
    tsLista->setObjectName(QStringLiteral("tsDetalheLista"));
    auto* ll = new QHBoxLayout(tsLista);
    auto* esquerda = new QVBoxLayout;
    auto* form = new QFormLayout;
    // Controls made through fb are tied to a field of dtsB and follow the current row by
    // themselves. The date pickers below are merely placed in the form, so mostraBudget writes
    // them and mudouData stores them.
    ui::Formulario fb(form, dtsB);
    edtTitulo = fb.texto(QStringLiteral("Título:"), QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    dtpInicio = new ui::SeletorData(tsLista);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpTermino = new ui::SeletorData(tsLista);
    dtpTermino->setObjectName(QStringLiteral("dtpTermino"));
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    fb.linha(QStringLiteral("Data Início:"), dtpInicio);
    // This notice and the one for the team are shown by atualizaTravas when the budget has
    // operations, together with the disabling of the matching controls.
    lblTravaInicio = ui::rotulo(tsLista, QStringLiteral("Data de Início Travada, pois já existem operações  vínculadas a este Budget"),
                                QStringLiteral("lblTravaInicio"));
    lblTravaInicio->setStyleSheet(QStringLiteral("color: #a00000;"));
    fb.linha(QString(), lblTravaInicio);
    fb.linha(QStringLiteral("Data Término"), dtpTermino);
    // Stores the team's EquipeID in the budget while showing its Nome from cdsEquipe.
    cbxEquipe = fb.lookup(QStringLiteral("Víncular Equipe:"), QStringLiteral("cbxEquipe"), QStringLiteral("EquipeID"), cdsEquipe,
                          QStringLiteral("EquipeID"), QStringLiteral("Nome"));
    auto* btnRemover = ui::actionButton(actRemoverEquipe, QStringLiteral("spdRemoverEquipe"), tsLista);
    btnRemover->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fb.linha(QString(), btnRemover);
    lblTravaEquipe = ui::rotulo(tsLista, QStringLiteral("Vínculo de Equipe Travado, poís já existem operações vínculadas a este budget"),
                                QStringLiteral("lblTravaEquipe"));
    lblTravaEquipe->setStyleSheet(QStringLiteral("color: #a00000;"));
    fb.linha(QString(), lblTravaEquipe);
    mmoObs = fb.memo(QStringLiteral("Observação:"), QStringLiteral("mmoObs"), QStringLiteral("Obs"), 140);
    esquerda->addLayout(form);
    esquerda->addStretch(1);
    ll->addLayout(esquerda, 1);

    auto* gbOrc = ui::grupo(tsLista, QStringLiteral("Orçamento por Categoria:"), QStringLiteral("gbOrcamento"));
    auto* lo = new QVBoxLayout(gbOrc);
    auto* barraOrc = new QHBoxLayout;
    // The same naming rule as in the window's main bar applies to these buttons.
    for (QAction* a : {actNovoBudgetOrcamento, actSalvarBudgetOrcamento, actCancelarBudgetOrcamento, actExcluirBudgetOrcamento,
                       actCategoria})
        barraOrc->addWidget(ui::actionButton(a, QStringLiteral("spd") + a->objectName().mid(3), gbOrc));
    barraOrc->addStretch(1);
    lo->addLayout(barraOrc);
    // The category budgets' commands answer their access keys from within the group.
    ui::comandosDeDetalhe(gbOrc, gbOrc);
    dbgBC = new ui::DBGrid(gbOrc);
    dbgBC->setObjectName(QStringLiteral("dbgBC"));
    dbgBC->setDataSource(dtsBC);
    // Cells are edited in place, so the grid selects cells and not rows.
    dbgBC->setRowSelect(false);
    // The Delete key is off so that an allocation is removed through ExcluirOrcamento, which first
    // looks for operations using its category.
    dbgBC->setDeleteKeyEnabled(false);
    dbgBC->setConfirmDelete(false);
    dbgBC->setColumns({{QStringLiteral("CategoriaNome"), QStringLiteral("Categoria de Investimento"), 240},
                       {QStringLiteral("Orcamento"), QStringLiteral("Orçamento"), 130}});
    // A click on the category opens its drop-down at once.
    ui::aoClicarItem(dbgBC, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        // Other columns keep their normal click, and a closed or read-only dataset opens no
        // editor. edit() puts the editor in focus, which is why the combo is then looked for as
        // the application's focus widget; if something else holds the focus, no drop-down opens.
        if (i.column() != dbgBC->columnOfField(QStringLiteral("CategoriaNome")) || !cdsBC->active() || cdsBC->readOnly())
            return;
        dbgBC->edit(i);
        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->isVisible())
            combo->showPopup();
    });
    lo->addWidget(dbgBC, 1);
    lblTotalOrcado = ui::rotulo(gbOrc, QString(), QStringLiteral("lblTotalOrcado"));
    lo->addWidget(lblTotalOrcado);
    ll->addWidget(gbOrc, 1);
    pgcDetalhe->addTab(tsLista, QStringLiteral("Lista"));

    // "Detalhes": the operations.
    auto* tsOp = new QWidget(pgcDetalhe);
    tsOp->setObjectName(QStringLiteral("tsOperacoes"));
    auto* lop = new QVBoxLayout(tsOp);
    auto* barraOp = new QHBoxLayout;
    for (QAction* a : {actNovaOperacao, actExcluirOPeracao}) {
        auto* b = ui::actionButton(a, QStringLiteral("spd") + a->objectName().mid(3), tsOp);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        barraOp->addWidget(b);
    }
    barraOp->addStretch(1);
    lop->addLayout(barraOp);
    auto* linhaOp = new QHBoxLayout;
    dbgOP = new ui::DBGrid(tsOp);
    dbgOP->setObjectName(QStringLiteral("dbgOP"));
    dbgOP->setDataSource(dtsOP);
    // Operations are created in a dialog and deleted by a command, so this grid only displays
    // them.
    dbgOP->setReadOnly(true);
    dbgOP->setDeleteKeyEnabled(false);
    dbgOP->setColumns({{QStringLiteral("BudgetOperacaoID"), QStringLiteral("Operação ID"), 90},
                       {QStringLiteral("Data"), QStringLiteral("Data"), 90},
                       {QStringLiteral("Valor"), QStringLiteral("Valor"), 110},
                       {QStringLiteral("Titulo"), QStringLiteral("Título"), 220},
                       {QStringLiteral("CategoriaNome"), QStringLiteral("Categoria"), 150},
                       {QStringLiteral("calcQtdColaborador"), QStringLiteral("Qtd. Vínculo Colaborador"), 180},
                       {QStringLiteral("NomeUsuario"), QStringLiteral("Cadastrada Por"), 150}});
    linhaOp->addWidget(dbgOP, 3);
    pnlColaboradores = ui::grupo(tsOp, QStringLiteral("Colaborador(es) Vínculados:"), QStringLiteral("pnlColaboradores"));
    auto* lc = new QVBoxLayout(pnlColaboradores);
    dbgOPC = new ui::DBGrid(pnlColaboradores);
    dbgOPC->setObjectName(QStringLiteral("dbgOPC"));
    dbgOPC->setDataSource(dtsOPC);
    dbgOPC->setReadOnly(true);
    dbgOPC->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 220}});
    lc->addWidget(dbgOPC);
    // Stays hidden until the scroll handler of cdsOP finds collaborators for the current
    // operation.
    pnlColaboradores->setVisible(false);
    linhaOp->addWidget(pnlColaboradores, 1);
    lop->addLayout(linhaOp, 1);
    pgcDetalhe->addTab(tsOp, QStringLiteral("Detalhes"));

    // "Situação em Gráficos".
    auto* tsGraf = new QWidget(pgcDetalhe);
    tsGraf->setObjectName(QStringLiteral("tsGraficos"));
    auto* lg = new QVBoxLayout(tsGraf);
    auto* gbTipo = ui::grupo(tsGraf, QStringLiteral("Tipo de Gráfico:"), QStringLiteral("rdgTipoGrafico"));
    auto* lt = new QHBoxLayout(gbTipo);
    rdgTipoGrafico = new QButtonGroup(gbTipo);
    rdgTipoGrafico->setObjectName(QStringLiteral("rdgTipoGrafico"));
    radio(rdgTipoGrafico, lt, QStringLiteral("Burndown de Gastos"), QStringLiteral("rdgTipoGraficoBurndown"), GraficoBurndown);
    radio(rdgTipoGrafico, lt, QStringLiteral("Gastos por Orçamento"), QStringLiteral("rdgTipoGraficoPizza"), GraficoPizza);
    lt->addStretch(1);
    auto* btnProcessar = ui::botao(gbTipo, actProcessar, QStringLiteral("btnProcessar"));
    lt->addWidget(btnProcessar);
    lg->addWidget(gbTipo);
    stkGrafico = new QStackedWidget(tsGraf);
    stkGrafico->setObjectName(QStringLiteral("stkGrafico"));
    chtBurndown = new QChartView(stkGrafico);
    chtBurndown->setObjectName(QStringLiteral("chtBurndown"));
    chtBurndown->setRenderHint(QPainter::Antialiasing);
    chtPizza = new QChartView(stkGrafico);
    chtPizza->setObjectName(QStringLiteral("chtPizza"));
    chtPizza->setRenderHint(QPainter::Antialiasing);
    imgCarregando = new QLabel(QStringLiteral("Carregando..."), stkGrafico);
    imgCarregando->setObjectName(QStringLiteral("imgCarregando"));
    imgCarregando->setAlignment(Qt::AlignCenter);
    // The pages are addressed by number elsewhere: 0 is the burndown, 1 the pie, 2 the loading
    // text and 3 a blank page. Adding a page before the end would shift the numbers used by
    // limpaGraficos, Processar and the drawing methods.
    stkGrafico->addWidget(chtBurndown);
    stkGrafico->addWidget(chtPizza);
    stkGrafico->addWidget(imgCarregando);
    stkGrafico->addWidget(new QWidget(stkGrafico));
    stkGrafico->setCurrentIndex(3);
    lg->addWidget(stkGrafico, 1);
    pgcDetalhe->addTab(tsGraf, QStringLiteral("Situação em Gráficos"));

    // "Log".
    auto* tsLog = new QWidget(pgcDetalhe);
    tsLog->setObjectName(QStringLiteral("tsLog"));
    auto* llog = new QVBoxLayout(tsLog);
    auto* filtros = new QHBoxLayout;
    auto* gbFT = ui::grupo(tsLog, QStringLiteral("Filtro de Tipo de Ação:"), QStringLiteral("rdgFiltroTipo"));
    auto* lft = new QHBoxLayout(gbFT);
    rdgFiltroTipo = new QButtonGroup(gbFT);
    rdgFiltroTipo->setObjectName(QStringLiteral("rdgFiltroTipo"));
    // The position of each text is its radio id and must match the tipos table in aplicaFiltroLog:
    // Orçamentos is 2 here and selects the third pattern there. The acoes list below follows the
    // same rule.
    const QStringList tipos{QStringLiteral("Todas"), QStringLiteral("Budget"), QStringLiteral("Orçamentos"), QStringLiteral("Operações")};
    for (int i = 0; i < tipos.size(); ++i) radio(rdgFiltroTipo, lft, tipos[i], QStringLiteral("rdgFiltroTipo%1").arg(i), i);
    auto* gbFA = ui::grupo(tsLog, QStringLiteral("Filtro de Ação:"), QStringLiteral("rdgFiltroAcao"));
    auto* lfa = new QHBoxLayout(gbFA);
    rdgFiltroAcao = new QButtonGroup(gbFA);
    rdgFiltroAcao->setObjectName(QStringLiteral("rdgFiltroAcao"));
    const QStringList acoes{QStringLiteral("Todas"), QStringLiteral("Inserção"), QStringLiteral("Alteração"), QStringLiteral("Exclusão")};
    for (int i = 0; i < acoes.size(); ++i) radio(rdgFiltroAcao, lfa, acoes[i], QStringLiteral("rdgFiltroAcao%1").arg(i), i);
    // Both groups start on Todas, and this is done before the handlers are attached, so building
    // the page applies no filter.
    rdgFiltroTipo->button(0)->setChecked(true);
    rdgFiltroAcao->button(0)->setChecked(true);
    ui::aoEscolher(rdgFiltroTipo, access::Tag::Nenhuma, [this](int) { aplicaFiltroLog(); });
    ui::aoEscolher(rdgFiltroAcao, access::Tag::Nenhuma, [this](int) { aplicaFiltroLog(); });
    filtros->addWidget(gbFT);
    filtros->addWidget(gbFA);
    llog->addLayout(filtros);
    dbgLog = new ui::DBGrid(tsLog);
    dbgLog->setObjectName(QStringLiteral("dbgLog"));
    dbgLog->setDataSource(dtsLog);
    dbgLog->setReadOnly(true);
    dbgLog->setColumns({{QStringLiteral("NomeUsuario"), QStringLiteral("Usuário Responsável"), 200},
                        {QStringLiteral("Comentario"), QStringLiteral("Comentário"), 260},
                        {QStringLiteral("DataHora"), QStringLiteral("Data e Hora"), 150}});
    llog->addWidget(dbgLog, 1);
    mmoDescricaoLog = new QPlainTextEdit(tsLog);
    mmoDescricaoLog->setObjectName(QStringLiteral("mmoDescricaoLog"));
    mmoDescricaoLog->setReadOnly(true);
    mmoDescricaoLog->setMaximumHeight(100);
    // The memo shows the full Descricao of the current log row, which the grid has no column for.
    ui::bindMemo(mmoDescricaoLog, dtsLog, QStringLiteral("Descricao"));
    llog->addWidget(mmoDescricaoLog);
    pgcDetalhe->addTab(tsLog, QStringLiteral("Log de Modificação, Exclusão e Inserção"));

    // The flag tells mudouData which end of the period the user has just changed: true for the
    // start, false for the end.
    ui::aoTerminarData(dtpInicio, [this](const QDate&) { mudouData(true); });
    ui::aoTerminarData(dtpTermino, [this](const QDate&) { mudouData(false); });
    // Their dates are the budget's: a date refused stops its save.
    ui::recusaImpedeGravacao(dtpInicio, cdsB);
    ui::recusaImpedeGravacao(dtpTermino, cdsB);
    return w;
}

// ---- opening and tabs --------------------------------------------------------------------------

void TfrmBudget::abre() {
    // Without a database the datasets stay closed; the other methods test active() before they
    // rely on rows.
    if (!payroll::temBanco(sessao_)) return;
    ui::executa([this] {
        // These three depend on the company alone. Teams and categories come before the budgets,
        // so the lookup rows are there when the first budget is shown.
        for (ClientDataSet* ds : {cdsEquipe, cdsCategoria, cdsB}) {
            ds->close();
            ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
            ds->open();
        }
        for (ClientDataSet* ds : {cdsBC, cdsOP, cdsOPC, cdsLog}) {
            ds->close();
            ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
            // No budget has been chosen yet, so the detail lists are opened on -1, the same key
            // abreDetalhes uses for a budget not yet saved. They are then active and have their
            // fields, and abreDetalhes later changes just the BudgetID.
            ds->setParam(QStringLiteral("BudgetID"), -1);
            ds->open();
        }
    }, ui::Ampulheta::Sim);
    pgcBudget->setCurrentIndex(AbaLista);
    mostraBudget();
    atualizaAcoes();
}

int TfrmBudget::budgetAtual() const { return dm_->budgetAtual(); }

QDateTime TfrmBudget::dataHoraCriacao() const { return dm_->dataHoraCriacao(); }

// Called after the tab widget has already moved, so a refusal has to move it back. abaAtual_ still
// holds the tab being left and changes only once the move is accepted.
void TfrmBudget::mudouAba(int indice) {
    if (mudandoAba_) return;
    const int anterior = abaAtual_;
    // Returns to the previous tab under the flag; otherwise this setCurrentIndex would call
    // mudouAba again from inside itself.
    const auto volta = [this, anterior] {
        mudandoAba_ = true;
        pgcBudget->setCurrentIndex(anterior);
        mudandoAba_ = false;
    };
    // With no budget there is nothing to detail, so the list cannot be left. An insert in progress
    // is the exception, since its row is the one to be filled in.
    if (anterior == AbaLista && indice != AbaLista && cdsB->isEmpty() && cdsB->state() != DataSetState::Insert) {
        volta();
        return;
    }
    // A refused save keeps the user on the tab where the data was typed.
    if (!gravaPendentes()) {
        volta();
        return;
    }
    abaAtual_ = indice;
    if (indice == AbaDetalhes) {
        // The details open on their first sub-tab. The flag keeps mudouSubAba from saving again,
        // as gravaPendentes has just run.
        mudandoAba_ = true;
        pgcDetalhe->setCurrentIndex(SubLista);
        mudandoAba_ = false;
        abreDetalhes();
        limpaGraficos();
    } else {
        // Back on the list, the rows and their calculated totals are read again. The key is taken
        // before the refresh and located after it, so the same budget stays selected; a key of
        // zero or less has no row to find.
        ui::executa([this] {
            const int id = budgetAtual();
            cdsB->refresh();
            if (id > 0) cdsB->locate(QStringLiteral("BudgetID"), id);
        });
    }
    mostraBudget();
    atualizaAcoes();
}

void TfrmBudget::mudouSubAba(int indice) {
    if (mudandoAba_) return;
    gravaPendentes();
    // The log is read each time its tab opens, so it includes what the save just above and earlier
    // commands recorded.
    if (indice == SubLog) {
        ui::executa([this] {
            cdsLog->close();
            cdsLog->setParam(QStringLiteral("BudgetID"), budgetAtual());
            cdsLog->open();
            aplicaFiltroLog();
        });
    }
}

void TfrmBudget::abreDetalhes() {
    // Allocations typed and not stored are saved before the lists are read
    // again; refused, they stay as typed.
    if (pendente(cdsBC) && !gravaOrcamento()) return;
    ui::executa([this] {
        // A budget being inserted has no key yet, so its lists are opened on -1 and come up empty.
        const int id = cdsB->state() == DataSetState::Insert ? -1 : budgetAtual();
        for (ClientDataSet* ds : {cdsBC, cdsOP, cdsOPC, cdsLog}) {
            ds->close();
            ds->setParam(QStringLiteral("BudgetID"), id);
            ds->open();
        }
        // The rows are new, so the choices on the log page are applied to them again.
        aplicaFiltroLog();
        // cdsOP opened before cdsOPC, so any scroll it fired then met the collaborators of the
        // previous load. Firing the event once more, with both lists loaded, filters the new
        // collaborators and decides whether the panel shows.
        cdsOP->afterScroll.dispara(*cdsOP);
    });
    atualizaTotais();
    atualizaTravas();
}

// Copies the current budget into the controls that are not bound to fields, and clears them when
// there is none.
void TfrmBudget::mostraBudget() {
    // While this is set mudouData returns at once, so filling the pickers does not put the budget
    // into edit or write dates to it.
    carregandoBudget_ = true;
    const bool tem = cdsB->active() && !cdsB->isEmpty();
    const QString titulo = tem ? cdsB->fieldByName(QStringLiteral("Titulo")).asString() : QString();
    lblObsBudget->setText(QStringLiteral("   Observação do Budget \"%1\":").arg(titulo));
    mmoObsLista->setPlainText(tem ? cdsB->fieldByName(QStringLiteral("Obs")).asString() : QString());
    const QDate inicio = tem ? cdsB->fieldByName(QStringLiteral("DataInicio")).asDate() : QDate();
    const QDate termino = tem ? cdsB->fieldByName(QStringLiteral("DataTermino")).asDate() : QDate();
    // A missing date shows as today on the picker; the field itself is not written here.
    dtpInicio->setDate(inicio.isValid() ? inicio : QDate::currentDate());
    dtpTermino->setDate(termino.isValid() ? termino : QDate::currentDate());
    carregandoBudget_ = false;
    atualizaTotais();
}

// Reads the budgets' totals again (after an allocation or an operation changed).
void TfrmBudget::recarregaTotais() {
    // A refresh replaces the rows, so it is left out while the budget has an open edit or held
    // changes. The totals then stay as they were until a later call.
    if (!cdsB->active() || pendente(cdsB)) return;
    const int id = budgetAtual();
    // The refresh and the locate both move the cursor. With this set the scroll handler still
    // redraws the budget but does not reopen the detail lists, which would lose the user's place
    // in them.
    recarregando_ = true;
    ui::executa([this, id] {
        cdsB->refresh();
        if (id > 0) cdsB->locate(QStringLiteral("BudgetID"), id);
    });
    recarregando_ = false;
    mostraBudget();
}

// Rewrites the header labels and the allocations' total. The remaining amount is worked out here
// and not taken from calcRestante: 1,000 budgeted and 1,200 spent give -200, and corRestante picks
// the colour from that figure. With no budget the amounts are zero and the title is empty.
void TfrmBudget::atualizaTotais() {
    const bool tem = cdsB->active() && !cdsB->isEmpty();
    const double orcado = tem ? cdsB->fieldByName(QStringLiteral("calcTotalOrcado")).asFloat() : 0;
    const double gasto = tem ? cdsB->fieldByName(QStringLiteral("calcTotalGasto")).asFloat() : 0;
    lblTituloDetalhe->setText(tem ? cdsB->fieldByName(QStringLiteral("Titulo")).asString() : QString());
    lblTotalGasto->setText(QStringLiteral("Total Gasto: %1").arg(fmt::money(gasto)));
    lblTotalOrcamento->setText(QStringLiteral("Total de Orçamento: %1").arg(fmt::money(orcado)));
    lblTotalRestante->setText(QStringLiteral("Total Restante: %1").arg(fmt::money(orcado - gasto)));
    lblTotalRestante->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(corRestante(orcado - gasto).name()));
    lblTotalOrcado->setText(QStringLiteral("Total Orçado: %1").arg(fmt::money(orcado)));
}

// Locks the start date and the team once a budget has operations. The count comes from a query and
// not from cdsOP, so each call costs a trip to the database; a budget without a key skips it and
// counts as having none.
void TfrmBudget::atualizaTravas() {
    const int id = budgetAtual();
    int operacoes = 0;
    if (id > 0) ui::executa([&] { operacoes = payroll::operacoesBudget(sessao_, id); });
    const bool temOp = operacoes > 0;
    const bool temEquipe = cdsB->active() && !cdsB->isEmpty() && cdsB->fieldByName(QStringLiteral("EquipeID")).asInteger() > 0;
    const bool gravavel = cdsB->active() && !cdsB->readOnly();
    // Two conditions must hold: no operations, and a dataset that can be written. A read-only
    // dataset therefore disables the controls without showing the notices, which speak of
    // operations.
    dtpInicio->setEnabled(!temOp && gravavel);
    lblTravaInicio->setVisible(temOp);
    cbxEquipe->setEnabled(!temOp && gravavel);
    lblTravaEquipe->setVisible(temOp);
    // Removing the team needs a team to be set, and is barred by the same lock as choosing one.
    actRemoverEquipe->setEnabled(temEquipe && !temOp);
    actExcluirOPeracao->setEnabled(temOp);
}

// Works out every command's state afresh from the datasets, so it can be called at any moment and
// as often as needed. Create and delete wait for a pending budget to be saved or cancelled, and
// save and cancel are enabled only while there is one.
void TfrmBudget::atualizaAcoes() {
    const bool ativo = cdsB->active();
    const bool editando = pendente(cdsB);
    const bool gravavel = ativo && !cdsB->readOnly();
    // Requires a stored key, so a budget still being inserted can be neither deleted nor given
    // operations.
    const bool tem = ativo && !cdsB->isEmpty() && budgetAtual() > 0;
    actNovoBudget->setEnabled(gravavel && !editando);
    actSalvarBudget->setEnabled(editando);
    actCancelarBudget->setEnabled(editando);
    actExcluirBudget->setEnabled(gravavel && tem && !editando);
    const bool orcEditando = pendente(cdsBC);
    const bool detalhe = abaAtual_ == AbaDetalhes && tem;
    // A new budget not yet saved takes an allocation too: "Novo" saves it first.
    const bool novoPendente = abaAtual_ == AbaDetalhes && gravavel && editando && budgetAtual() <= 0;
    // One new allocation at a time: while a row is being typed or held, it must be saved or
    // cancelled before another begins.
    actNovoBudgetOrcamento->setEnabled((detalhe || novoPendente) && !orcEditando);
    actSalvarBudgetOrcamento->setEnabled(orcEditando);
    actCancelarBudgetOrcamento->setEnabled(orcEditando);
    actExcluirBudgetOrcamento->setEnabled(detalhe && cdsBC->active() && !cdsBC->isEmpty() && !orcEditando);
    actNovaOperacao->setEnabled(detalhe);
    // The locks matter only on a stored budget in the details, and testing this first spares the
    // list tab their query.
    if (detalhe) atualizaTravas();
}

// ---- budget commands ---------------------------------------------------------------------------

void TfrmBudget::atencao(const QString& texto) { ui::messages().show(QStringLiteral("Atenção"), texto, ui::Icon::Information); }

// Leaves an insert or an edit already open as it is, and does nothing on an empty list, so callers
// can use it before writing any field.
void TfrmBudget::editaBudget() {
    if (cdsB->active() && !cdsB->isEditing() && !cdsB->isEmpty()) cdsB->edit();
}

void TfrmBudget::mudouData(bool inicio) {
    // Leaves out the changes the window itself makes to the pickers and the cases with no budget
    // to write to. An empty dataset is accepted while it is editing, because a first budget may be
    // under insertion.
    if (carregandoBudget_ || !cdsB->active() || cdsB->readOnly() || (cdsB->isEmpty() && !cdsB->isEditing())) return;
    QDate i = dtpInicio->date(), t = dtpTermino->date();
    // Takes both dates by reference and may change either, so the pickers and the fields below use
    // i and t and not what was typed.
    payroll::ajustaDatasBudget(i, t, inicio);
    carregandoBudget_ = true;
    dtpInicio->setDate(i);
    dtpTermino->setDate(t);
    carregandoBudget_ = false;
    // Both fields are written together, even if one date changed, so the row holds the adjusted
    // pair. They stay in the open edit until the budget is saved.
    ui::executa([&] {
        editaBudget();
        cdsB->fieldByName(QStringLiteral("DataInicio")).setAsDate(i);
        cdsB->fieldByName(QStringLiteral("DataTermino")).setAsDate(t);
    });
}

// An open edit, or changes posted and still held (their apply refused).
bool TfrmBudget::pendente(const ClientDataSet* ds) { return ds->active() && (ds->isEditing() || ds->changeCount() > 0); }

// Saves the budget if there is something to save, and returns true when nothing is pending. An
// open edit is posted; a row already posted whose apply was refused is sent again through
// reaplicaBudget.
bool TfrmBudget::gravaBudget() {
    if (!pendente(cdsB)) return true;
    return ui::executa([this] {
        if (cdsB->isEditing()) cdsB->post();   // applied by its afterPost
        else if (!dm_->reaplicaBudget()) return false;
        // post() may end normally although the apply was refused, so success is judged by no
        // change being left in the log.
        return cdsB->changeCount() == 0;
    });
}

bool TfrmBudget::gravaOrcamento() {
    if (!pendente(cdsBC)) return true;
    // Text still in a cell editor is not yet in the dataset. Moving the focus to the grid closes
    // the editor and hands the value over before the post.
    if (dbgBC->isEditingCell()) dbgBC->setFocus();
    return ui::executa([this] {
        if (cdsBC->isEditing()) {
            cdsBC->post();   // applied by its afterPost
        } else if (!dm_->reaplicaOrcamento()) {
            return false;
        }
        // As for the budget, a change still held means the row was not stored.
        return cdsBC->changeCount() == 0;
    });
}

// The budget goes first because its allocations need its key. If it is refused, the allocations
// are not tried and remain as typed.
bool TfrmBudget::gravaPendentes() { return gravaBudget() && gravaOrcamento(); }

// Starts a budget on the details tab. Pending work is saved first, and a refusal leaves the window
// where it was.
bool TfrmBudget::NovoBudget() {
    if (!gravaPendentes()) return false;
    // Moved by hand under the flag: mudouAba would turn the change down on an empty list, as the
    // insert has not begun yet. abaAtual_ is therefore set here as well.
    mudandoAba_ = true;
    pgcBudget->setCurrentIndex(AbaDetalhes);
    pgcDetalhe->setCurrentIndex(SubLista);
    mudandoAba_ = false;
    abaAtual_ = AbaDetalhes;
    const bool ok = ui::executa([this] { cdsB->append(); });
    if (!ok) return false;
    // The dataset is now inserting, so this opens the detail lists on -1 and clears what the
    // previous budget showed.
    abreDetalhes();
    mostraBudget();
    limpaGraficos();
    edtTitulo->setFocus();
    atualizaAcoes();
    return true;
}

bool TfrmBudget::SalvarBudget() {
    const bool ok = gravaBudget();
    if (ok) {
        mostraBudget();
        // A new budget has its key by now, so the lists that were opened on -1 are read again for
        // the real one.
        abreDetalhes();
    }
    atualizaAcoes();
    return ok;
}

bool TfrmBudget::CancelarBudget() {
    if (!pendente(cdsB)) return false;
    // Read before the cancel: afterwards the new row is gone and budgetAtual would speak of
    // another budget.
    const bool inserindo = budgetAtual() <= 0;
    // Two stages, since both may exist: cancel() drops the edit in progress, and cancelUpdates()
    // drops rows posted earlier whose apply was refused.
    if (cdsB->isEditing()) cdsB->cancel();
    if (cdsB->changeCount() > 0) cdsB->cancelUpdates();
    // A cancelled insert leaves nothing to detail, so the window returns to the list. This comes
    // after the cancel, so mudouAba finds no budget left to save.
    if (inserindo) pgcBudget->setCurrentIndex(AbaLista);
    mostraBudget();
    atualizaAcoes();
    return true;
}

// Deletes the selected budget after asking. The deletion goes through payroll::excluiBudget and
// the list is then refreshed; a budget without a key is turned away at once.
bool TfrmBudget::ExcluirBudget() {
    const int id = budgetAtual();
    if (id <= 0) return false;
    bool excluido = false;
    const bool ok = ui::executa(
        [&] {
        const auto apaga = [&] {
            payroll::excluiBudget(sessao_, id);
            cdsB->refresh();
        };
        excluido = ui::excluiRegistro(
            *cdsB,
            {.pergunta = [] { return ui::confirmaExclusao(QStringLiteral("o budget selecionado")); }, .exclui = apaga});
        },
        ui::Ampulheta::Sim);
    // Finishing without a deletion means the user said no, so nothing on screen changes. An error
    // goes on instead, and the window is brought up to date before false is returned.
    if (ok && !excluido) return false;
    // mostraSomente may have hidden the list tab; with its budget gone, the list has to be
    // reachable again.
    pgcBudget->setTabVisible(AbaLista, true);
    pgcBudget->setCurrentIndex(AbaLista);
    mostraBudget();
    atualizaAcoes();
    return ok;
}

bool TfrmBudget::RemoverEquipe() {
    if (budgetAtual() <= 0) return false;
    // Clears the team and posts at once, without waiting for Salvar. The whole row is posted, so
    // other changes typed in the budget are stored with it.
    const bool ok = ui::executa([this] {
        editaBudget();
        cdsB->fieldByName(QStringLiteral("EquipeID")).clear();
        cdsB->post();
        return cdsB->changeCount() == 0;
    });
    // The combo is blanked by hand so that it shows no team even if it does not follow the cleared
    // field.
    cbxEquipe->setCurrentIndex(-1);
    atualizaTravas();
    atualizaAcoes();
    return ok;
}

// ---- allocations -------------------------------------------------------------------------------

void TfrmBudget::focaCampoOrcamento(const QString& campo) {
    // A refused field may have no column in this grid, and the grid may have no current row;
    // either gives a negative index and the focus stays where it is.
    const int coluna = dbgBC->columnOfField(campo);
    const int linha = dbgBC->dataModel()->currentRow();
    if (coluna < 0 || linha < 0) return;
    dbgBC->setFocus();
    dbgBC->setCurrentIndex(dbgBC->model()->index(linha, coluna));
}

bool TfrmBudget::NovoOrcamento() {
    // The order of the two tests counts: saving first gives a new budget its key, so the second
    // test passes for a budget that was unsaved a moment ago.
    if (!gravaPendentes() || budgetAtual() <= 0) return false;
    // An allocation must name a category. With none registered the user is offered the register,
    // and the list is checked again afterwards because that window can be closed without adding
    // one.
    if (cdsCategoria->isEmpty()) {
        const bool sim = ui::messages().ask(QStringLiteral("Atenção"),
            QStringLiteral("Necessário cadastrar uma Categoria antes de adicionar um orçamento.\n\nDeseja fazer isso agora?"),
            ui::Icon::Question, false);
        if (!sim) return false;
        EditarCategorias();
        if (cdsCategoria->isEmpty()) return false;
    }
    const bool ok = ui::executa([this] { cdsBC->append(); });
    if (!ok) return false;
    // The cell must be current before it is edited, as edit() below works on the grid's current
    // index.
    focaCampoOrcamento(QStringLiteral("CategoriaNome"));
    // The category's drop-down opens at once (F2, then Alt+Down in the editor).
    dbgBC->edit(dbgBC->currentIndex());
    if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->isVisible()) combo->showPopup();
    atualizaAcoes();
    return true;
}

// Does not refresh the totals itself: the afterPost handler of cdsBC schedules recarregaTotais
// once control is back in the event loop.
bool TfrmBudget::SalvarOrcamento() {
    const bool ok = gravaOrcamento();
    atualizaAcoes();
    return ok;
}

bool TfrmBudget::CancelarOrcamento() {
    if (!pendente(cdsBC)) return false;
    // As in CancelarBudget, the open edit and the rows held after a refused apply are dropped
    // separately.
    if (cdsBC->isEditing()) cdsBC->cancel();
    if (cdsBC->changeCount() > 0) cdsBC->cancelUpdates();
    atualizaAcoes();
    return true;
}

bool TfrmBudget::ExcluirOrcamento() {
    if (!cdsBC->active() || cdsBC->isEmpty()) return false;
    // A new row, never written, is asked about too and then dropped (id 0: no uses to look for).
    const int id = cdsBC->fieldByName(QStringLiteral("BudgetCategoriaID")).asInteger();
    // The category matters as well as the row's key, because operations are counted by budget and
    // category. A row with no category yet cannot have any, and skips the query.
    const int categoria = cdsBC->fieldByName(QStringLiteral("CategoriaID")).asInteger();
    if (id > 0 && categoria > 0) {
        int usadas = 0;
        ui::executa([&] { usadas = payroll::operacoesBudget(sessao_, budgetAtual(), categoria); });
        // An allocation whose category is in use stays, and the user is told why before any
        // question is asked.
        if (usadas > 0) {
            atencao(QStringLiteral("Impossível excluir orçamento selecionado, pois a categoria já possui operações."));
            return false;
        }
    }
    bool excluido = false;
    const bool ok = ui::executa([&] {
        const auto apaga = [&] {
            payroll::excluiOrcamento(sessao_, id);
            cdsBC->refresh();
        };
        excluido = ui::excluiRegistro(
            *cdsBC,
            {.pergunta = [] { return ui::confirmaExclusao(QStringLiteral("o orçamento selecionado")); }, .exclui = apaga});
    });
    // Finishing without a deletion is the user's no, and nothing needs reading again. After a
    // deletion or an error the totals and commands are brought up to date.
    if (ok && !excluido) return false;
    recarregaTotais();
    atualizaAcoes();
    return ok;
}

bool TfrmBudget::EditarCategorias() {
    // Permission is checked here as well, since NovoOrcamento calls this method directly and not
    // through the action.
    if (!ui::podeAbrirComando(QStringLiteral("actCategoria"), sessao_)) return false;
    // Both datasets must have no changes waiting, because cdsBC is read again after the dialog.
    if (!gravaPendentes()) return false;
    return ui::executa([this] {
        auto frm = std::make_unique<TfrmCadastroCategoria>(sessao_, this);
        frm->mostraVisao(TfrmCadastroCategoria::Budget, TfrmCadastroCategoria::Escolha::Fixa);
        ui::execModal(frm.get());
        // Categories are refreshed before the allocations, which show their names, so a category
        // renamed in the dialog appears under its new name in the grid.
        cdsCategoria->refresh();
        if (cdsBC->active()) cdsBC->refresh();
    });
}

// ---- operations --------------------------------------------------------------------------------

bool TfrmBudget::NovaOperacao() {
    // The operation is recorded against a stored budget, so a pending one is saved first and must
    // then have a key.
    if (!gravaPendentes() || budgetAtual() <= 0) return false;
    // An operation draws on an allocation, so a budget without any is stopped here with an
    // explanation.
    if (!cdsBC->active() || cdsBC->isEmpty()) {
        atencao(QStringLiteral("É necessário configurar orçamentos antes de criar operações."));
        return false;
    }
    return ui::executa([this] {
        auto dlg = std::make_unique<TfrmBudgetOperacao>(sessao_, this, budgetAtual());
        ui::execModal(dlg.get());
        // The lists are read again whether or not the dialog stored anything. abreDetalhes must be
        // called as well, because recarregaTotais keeps the scroll handler from reopening the
        // details.
        recarregaTotais();
        abreDetalhes();
        atualizaAcoes();
    });
}

bool TfrmBudget::ExcluirOperacao() {
    if (!cdsOP->active() || cdsOP->isEmpty()) return false;
    if (!ui::confirmaExclusao(QStringLiteral("a operação selecionada"))) return false;
    // The key is taken before the reloads below, which replace the rows of cdsOP.
    const int id = cdsOP->fieldByName(QStringLiteral("BudgetOperacaoID")).asInteger();
    const bool ok = ui::executa([this, id] { payroll::excluiOperacao(sessao_, id); });
    // Runs after a failed deletion too, so the window shows what the database holds in either
    // case.
    recarregaTotais();
    abreDetalhes();
    atualizaAcoes();
    return ok;
}

// ---- charts ------------------------------------------------------------------------------------

void TfrmBudget::limpaGraficos() {
    // Replaces both charts with empty ones, so a budget just opened does not show another's
    // figures. setChart gives the old chart back to the caller, so it is deleted here, and after
    // the swap, when the view no longer uses it.
    for (QChartView* v : {chtBurndown, chtPizza}) {
        QChart* antigo = v->chart();
        v->setChart(new QChart());
        delete antigo;
    }
    stkGrafico->setCurrentIndex(3);
}

// Draws the chart chosen in the radio group. With none chosen checkedId() is negative and nothing
// is done, as for a budget without a key.
bool TfrmBudget::Processar() {
    const int tipo = rdgTipoGrafico->checkedId();
    if (tipo < 0 || budgetAtual() <= 0) return false;
    stkGrafico->setCurrentIndex(2);
    // Lets the loading page paint before the queries block the window. User input is left out, so
    // a second click cannot start another run from inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool ok = ui::executa([this, tipo] {
        if (tipo == GraficoBurndown) desenhaBurndown();
        else desenhaPizza();
    });
    // On failure the blank page replaces the loading text, which would otherwise stay on screen;
    // on success the drawing method has already chosen its page.
    if (!ok) stkGrafico->setCurrentIndex(3);
    return ok;
}

void TfrmBudget::desenhaBurndown() {
    const int id = budgetAtual();
    // The period comes from the current row, the total and the daily spending from queries, and
    // today's date from the server, so a wrong clock on the workstation does not move the chart.
    const payroll::Burndown b = payroll::calculaBurndown(
        cdsB->fieldByName(QStringLiteral("DataInicio")).asDate(), cdsB->fieldByName(QStringLiteral("DataTermino")).asDate(),
        payroll::totalOrcadoBudget(sessao_, id), payroll::gastoPorDiaBudget(sessao_, id), dataHoraServidor(sessao_).date());
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("Burndown de Gastos"));
    auto* ideal = new QLineSeries(chart);
    ideal->setName(QStringLiteral("Projeção de Gasto Ideal"));
    QPen pi(QColor(0, 64, 128));
    pi.setWidth(3);
    ideal->setPen(pi);
    ideal->setPointsVisible(true);
    ideal->setColor(QColor(0, 64, 128));
    for (const QPointF& p : b.ideal) ideal->append(p);
    // Colours each point apart from its line: the points are plain blue and the line keeps the
    // darker blue set above.
    for (int i = 0; i < ideal->count(); ++i) ideal->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, QColor(Qt::blue));
    auto* real = new QLineSeries(chart);
    real->setName(QStringLiteral("Gastos Reais"));
    QPen pr(Qt::red);
    pr.setWidth(2);
    real->setPen(pr);
    real->setPointsVisible(true);
    for (const QPointF& p : b.real) real->append(p);
    chart->addSeries(ideal);
    chart->addSeries(real);
    auto* eixoX = new QValueAxis(chart);
    eixoX->setLabelFormat(QStringLiteral("%d"));
    // An axis needs some width: a b.dias of 1 would give 1 to 1, and max makes it 1 to 2.
    eixoX->setRange(1, std::max(2, b.dias));
    eixoX->setTitleText(QStringLiteral("Dia"));
    auto* eixoY = new QValueAxis(chart);
    // Starting from 0 and 1 keeps zero on the axis and the range above nothing, even when both
    // series are empty or flat at zero.
    double minimo = 0, maximo = 1;
    for (const auto* s : {&b.ideal, &b.real})
        for (const QPointF& p : *s) {
            minimo = std::min(minimo, p.y());
            maximo = std::max(maximo, p.y());
        }
    // Leaves 5% of room above the highest point: values between -200 and 1,000 give -200 to 1,050,
    // which applyNiceNumbers then rounds to even steps.
    eixoY->setRange(minimo, maximo * 1.05);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    eixoY->applyNiceNumbers();
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    // Series and axes must both belong to the chart before they are attached, so this comes after
    // addSeries and addAxis.
    for (QLineSeries* s : {ideal, real}) {
        s->attachAxis(eixoX);
        s->attachAxis(eixoY);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(true);
    // "Legenda" at the left of the legend's line.
    auto* legenda = new QGraphicsSimpleTextItem(QStringLiteral("Legenda"), chart);
    QFont fonte = chart->legend()->font();
    fonte.setBold(true);
    legenda->setFont(fonte);
    legenda->setZValue(10);
    QLegend* l = chart->legend();
    // Centres the text on the legend's height, 8 units in from its left edge. A legend at left 10
    // and top 300 with height 40, and a text 16 high, give position 18, 312.
    const auto posiciona = [legenda, l] {
        const QRectF g = l->geometry();
        legenda->setPos(g.left() + 8, g.top() + (g.height() - legenda->boundingRect().height()) / 2);
    };
    // The legend's place changes with the window's size, so the text follows each change; the
    // direct call below sets the first position. The chart is the connection's context, so the
    // link ends when the chart is deleted.
    connect(l, &QGraphicsWidget::geometryChanged, chart, posiciona);
    posiciona();
    // The new chart is complete before it takes the old one's place, so an error in the queries
    // leaves the previous chart untouched.
    QChart* antigo = chtBurndown->chart();
    chtBurndown->setChart(chart);
    delete antigo;
    stkGrafico->setCurrentIndex(0);
}

void TfrmBudget::desenhaPizza() {
    const QList<payroll::FatiaGasto> fatias = payroll::gastoPorCategoriaBudget(sessao_, budgetAtual());
    chart::ChartSpec spec;
    spec.kind = chart::ChartKind::Pie;
    spec.title = QStringLiteral("Gastos por Orçamento");
    spec.showLabels = true;
    spec.decimals = 2;
    spec.legendTitle = QStringLiteral("Legenda");
    chart::Series s;
    // Category, value and colour are added in the same pass, because a slice is matched to its
    // name and colour by position. Colours are drawn anew on each run, so a category may change
    // colour between two runs.
    for (const auto& f : fatias) {
        spec.categories << f.categoria;
        s.values << f.valor;
        spec.sliceColors << utils::corParaQColor(::CorAleatoria());
    }
    spec.series << s;
    QChart* chart = chart::createChart(spec);
    QChart* antigo = chtPizza->chart();
    chtPizza->setChart(chart);
    delete antigo;
    stkGrafico->setCurrentIndex(1);
}

// ---- log ---------------------------------------------------------------------------------------

void TfrmBudget::aplicaFiltroLog() {
    // Called also while the log is closed, as a choice of radio can come before any load;
    // abreDetalhes and mudouSubAba apply the choices once it is open.
    if (!cdsLog->active()) return;
    QStringList partes;
    // Indexed by radio id. Entry 0 stands for Todas and is null, which is why the tests below
    // require an id above zero; they also leave out -1, given when nothing is checked.
    static const char* const tipos[] = {nullptr, "%Budget%", "%Orçamento%", "%Operação%"};
    static const char* const acoes[] = {nullptr, "I", "A", "E"};
    const int t = rdgFiltroTipo->checkedId(), a = rdgFiltroAcao->checkedId();
    // The patterns hold accented letters and are read as UTF-8, while the action codes are plain
    // ASCII. Orçamentos with Exclusão gives Comentario like '%Orçamento%' and Acao = 'E'.
    if (t > 0 && t < 4) partes << QStringLiteral("Comentario like '%1'").arg(QString::fromUtf8(tipos[t]));
    if (a > 0 && a < 4) partes << QStringLiteral("Acao = '%1'").arg(QLatin1String(acoes[a]));
    cdsLog->setFilter(partes.join(QStringLiteral(" and ")));
    // With Todas in both groups there are no conditions, so the filter is switched off instead of
    // being applied empty.
    cdsLog->setFiltered(!partes.isEmpty());
}

// ---- closing -----------------------------------------------------------------------------------

void TfrmBudget::closeEvent(QCloseEvent* event) {
    // A refused save keeps the window open with what was typed. fechando_ means done() has already
    // saved, so the save is not tried twice.
    if (!fechando_ && !gravaPendentes()) {
        event->ignore();
        return;
    }
    ui::TfrmBase::closeEvent(event);
}

void TfrmBudget::done(int result) {
    if (!fechando_ && !gravaPendentes()) return;
    // Set before the base class closes the window, so a close event raised from there goes
    // straight through.
    fechando_ = true;
    ui::TfrmBase::done(result);
}

} // namespace talvane
