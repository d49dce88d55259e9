/*
 * Shows the employees with their vacation counters on one tab and the periods and bookings of a
 * single employee on the other. AbreGestao stores that employee in colaboradorGestao_, and the
 * later reloads of the second tab use it instead of the current row of the list. A move in the
 * period grid runs periodoMudou, which narrows the loaded bookings to that period. After a command
 * that may change bookings, the shared vacation module is refreshed first, and then the bookings,
 * the periods, their filter and the counters are brought up to date from it.
 */
#include "leave/ferias/ufrmGestaoFeriasFinal.h"

#include "core/ui/comando.h"
#include "core/ui/registro.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/guardado.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/utils_grade.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "leave/gradeferias.h"
#include "leave/ferias/udmFerias.h"
#include "leave/ferias/udmGestaoFeriasFinal.h"
#include "leave/ferias/ufrmFeriasColetivas.h"
#include "leave/ferias/ufrmFeriasGozar.h"
#include "core/ui/mudanca.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

// Button ids are the positions in the list, and the handlers take the id as the option number, so
// the order of the texts is part of the filter logic. The list must not be empty, because
// button(0) is used without a check.
QButtonGroup* radios(QWidget* pai, QHBoxLayout* l, const QStringList& textos, const QString& nome) {
    auto* g = new QButtonGroup(pai);
    g->setObjectName(nome);
    int i = 0;
    for (const QString& t : textos) {
        auto* rb = new QRadioButton(t, pai);
        rb->setObjectName(nome + QString::number(i));
        g->addButton(rb, i++);
        l->addWidget(rb);
    }
    g->button(0)->setChecked(true);
    return g;
}

using leave::legenda;

// Suspends a grid's painting while its rows are reloaded or filtered.
struct SemPintura {
    // The destructor turns painting on again on every way out of the scope, also when a reload
    // throws. The widget must outlive the guard.
    QWidget* w;
    explicit SemPintura(QWidget* g) : w(g) { w->setUpdatesEnabled(false); }
    ~SemPintura() { w->setUpdatesEnabled(true); }
};

} // namespace

TfrmGestaoFeriasFinal::TfrmGestaoFeriasFinal(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), ferias_(moduloFerias(sessao, this)) {
    setObjectName(QStringLiteral("frmGestaoFeriasFinal"));
    setWindowTitle(QStringLiteral("Gestão de Férias do Colaborador"));
    resize(1250, 720);
    // Must come before the grids, which are given these datasets as they are built. The scroll
    // handlers connected there use labels and boxes created later in this constructor, so nothing
    // may be opened before it ends; the first load waits for showEvent.
    criaDataSets();

    actConfigurarGozo = ui::makeAction(this, QStringLiteral("actConfigurarGozo"),
                                       QStringLiteral("&Configurar Gozo da Férias Selecionada"), QString(),
                                       access::Tag::Inclui);
    actExcluirGozo = ui::makeAction(this, QStringLiteral("actExcluirGozo"),
                                    QStringLiteral("Excluir Gozo de Férias Selecionado"), QString(),
                                    access::Tag::ExcluiImportaExporta);
    // Opening the collective vacations is not withheld by this window's level:
    // that window applies its own ("Férias Coletivas"), and opened from here by
    // a user who may only consult it without an item of its own, it is
    // consulted too. Only the deletion goes at levels 2 and 3.
    actGerarFeriasColetivas = ui::makeAction(this, QStringLiteral("actGerarFeriasColetivas"),
                                             QStringLiteral("Gerar Férias Coletivas"), QString(), access::Tag::Nenhuma);

    auto* raiz = new QVBoxLayout(this);
    pgcGestao = new QTabWidget(this);
    pgcGestao->setObjectName(QStringLiteral("pgcGestao"));
    raiz->addWidget(pgcGestao, 1);

    // ---- first tab: the employees ----
    auto* tab1 = new QWidget(pgcGestao);
    tab1->setObjectName(QStringLiteral("tabColaboradores"));
    auto* l1 = new QVBoxLayout(tab1);
    auto* filtros = new QHBoxLayout;
    ui::OpcoesBusca ob;
    ob.nomeRotulo = QStringLiteral("lblBuscar");
    const ui::LinhaBusca busca = ui::linhaBusca(tab1, ob);
    busca.rotulo->setText(QStringLiteral("Buscar por Nome:"));
    edtBuscar = busca.busca;
    filtros->addLayout(busca.linha, 2);
    auto* gbFiltro = new QGroupBox(QStringLiteral("Filtro de Colaboradores:"), tab1);
    auto* lf = new QHBoxLayout(gbFiltro);
    rdgFiltro = radios(gbFiltro, lf, {QStringLiteral("Todos"), QStringLiteral("Férias Vencidas"), QStringLiteral("Férias a Vencer")},
                       QStringLiteral("rdgFiltro"));
    filtros->addWidget(gbFiltro);
    l1->addLayout(filtros);
    auto* linhaEquipe = new QHBoxLayout;
    linhaEquipe->addWidget(new QLabel(QStringLiteral("Filtrar Equipe:"), tab1));
    cbxEquipe = new QComboBox(tab1);
    cbxEquipe->setObjectName(QStringLiteral("cbxEquipe"));
    cbxEquipe->setMinimumWidth(260);
    linhaEquipe->addWidget(cbxEquipe);
    auto* btnLimparEquipe = ui::botao(tab1, QStringLiteral("Limpar Filtro"), QStringLiteral("btnLimparEquipe"));
    linhaEquipe->addWidget(btnLimparEquipe);
    linhaEquipe->addSpacing(30);
    // The branch choice is shown as it always was and filters nothing.
    ckSelecionarFilial = new QCheckBox(QStringLiteral("Selecionar Filial"), tab1);
    ckSelecionarFilial->setObjectName(QStringLiteral("ckSelecionarFilial"));
    cbxFilial = new QComboBox(tab1);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    cbxFilial->setEnabled(false);
    cbxFilial->setMinimumWidth(200);
    linhaEquipe->addWidget(ckSelecionarFilial);
    linhaEquipe->addWidget(cbxFilial);
    linhaEquipe->addStretch();
    l1->addLayout(linhaEquipe);

    dbgColaborador = leave::gradeDe(tab1, QStringLiteral("dbgColaborador"), cdsColaborador);
    dbgColaborador->setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), 260},
                                {QStringLiteral("Ferias"), QStringLiteral("Total de Ferias"), 90},
                                {QStringLiteral("calcFeriasVencidas"), QStringLiteral("Vencida(s)"), 80},
                                {QStringLiteral("calcFeriasAVencer"), QStringLiteral("A Vencer"), 80},
                                {QStringLiteral("calcJaGozado"), QStringLiteral("Gozada(s)"), 80},
                                {QStringLiteral("calcProgramada"), QStringLiteral("Programada(s)"), 90},
                                {QStringLiteral("calcProgramadas"), QStringLiteral("Data(s) Programada(s)"), 170},
                                {QStringLiteral("icalcEquipe"), QStringLiteral("Equipe(s)"), 300}});
    // An invalid QColor means no special colour. Only the overdue counter is painted, and only
    // from 1 upwards: yellow when the row's calc2FeriasVencida is true, the overdue colour
    // otherwise.
    leave::pintaCelulas(dbgColaborador, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgColaborador->fieldAt(i.column());
        if (!f || f->fieldName() != QStringLiteral("calcFeriasVencidas")) return {};
        if (i.data(ui::DataSetTableModel::FieldValueRole).toInt() < 1) return {};
        // Reads the row being painted through valueAt. fieldByName alone would give the current
        // record, and moving the dataset to each painted row would set off its scroll events.
        const bool segunda =
            cdsColaborador->valueAt(i.row(), cdsColaborador->fieldByName(QStringLiteral("calc2FeriasVencida")).index()).toBool();
        return segunda ? QColor(Qt::yellow) : leave::corVencida();
    });
    l1->addWidget(dbgColaborador, 1);
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(tab1, QColor(Qt::yellow), QStringLiteral("30 dias ou menos para vencer a 2ª Férias")));
    legendas->addWidget(legenda(tab1, leave::corVencida(), QStringLiteral("Férias Vencidas")));
    legendas->addStretch();
    l1->addLayout(legendas);
    pgcGestao->addTab(tab1, QStringLiteral("Listagem de Colaboradores"));

    // ---- second tab: one employee's periods and bookings ----
    auto* tab2 = new QWidget(pgcGestao);
    tab2->setObjectName(QStringLiteral("tabGestao"));
    auto* l2 = new QVBoxLayout(tab2);
    auto* cab = new QHBoxLayout;
    lblNome = ui::rotulo(tab2, QString(), QStringLiteral("lblNome"));
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 3);
    lblNome->setFont(negrito);
    cab->addWidget(lblNome, 1);
    lblVencidas = ui::rotulo(tab2, QString(), QStringLiteral("lblVencidas"));
    lblAVencer = ui::rotulo(tab2, QString(), QStringLiteral("lblAVencer"));
    lblGozadas = ui::rotulo(tab2, QString(), QStringLiteral("lblGozadas"));
    lblProgramadas = ui::rotulo(tab2, QString(), QStringLiteral("lblProgramadas"));
    for (QLabel* l : {lblVencidas, lblAVencer, lblGozadas, lblProgramadas}) cab->addWidget(l);
    l2->addLayout(cab);
    auto* gbFerias = new QGroupBox(QStringLiteral("Filtrar Férias"), tab2);
    auto* lff = new QHBoxLayout(gbFerias);
    rdgFiltrarFerias = radios(gbFerias, lff,
                              {QStringLiteral("Todas"), QStringLiteral("Vencidas"), QStringLiteral("Há vencer"), QStringLiteral("Já Gozadas")},
                              QStringLiteral("rdgFiltrarFerias"));
    lff->addStretch();
    l2->addWidget(gbFerias);
    auto* divisor = new QSplitter(Qt::Vertical, tab2);
    auto* topo = new QWidget(divisor);
    auto* lt = new QVBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    dbgFerias = leave::gradeDe(topo, QStringLiteral("dbgFerias"), cdsCF);
    dbgFerias->setColumns({{QStringLiteral("calcDataLimite"), QStringLiteral("Data Limite"), 100},
                           {QStringLiteral("calcPeriodoAquisitivo"), QStringLiteral("Período Aquisitivo Referência"), 250},
                           {QStringLiteral("DataSistema"), QStringLiteral("Gozo a Partir de"), 120},
                           {QStringLiteral("calcTotalDiasGozados"), QStringLiteral("Dias Gozados"), 110},
                           {QStringLiteral("calcSaldoFerias"), QStringLiteral("Saldo de Dias Restantes"), 160}});
    // Colours the DataSistema cell of overdue periods, again by the painted row and not by the
    // current one.
    leave::pintaCelulas(dbgFerias, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgFerias->fieldAt(i.column());
        if (!f || f->fieldName() != QStringLiteral("DataSistema")) return {};
        const int vencida = cdsCF->fieldByName(QStringLiteral("calcEstaVencida")).index();
        return cdsCF->valueAt(i.row(), vencida).toBool() ? leave::corVencida() : QColor();
    });
    lt->addWidget(dbgFerias, 1);
    lblTotalFerias = ui::rotulo(topo, QString(), QStringLiteral("lblTotalFerias"));
    lt->addWidget(lblTotalFerias);
    auto* baixo = new QWidget(divisor);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    dbgGozo = leave::gradeDe(baixo, QStringLiteral("dbgGozo"), cdsCFG);
    dbgGozo->setColumns({{QStringLiteral("DiasDescontar"), QStringLiteral("Qtd. Dias Descontar"), 130},
                         {QStringLiteral("DiasConceder"), QStringLiteral("Qtd. Dias Concender"), 130},
                         {QStringLiteral("DiasAbonoPecuniario"), QStringLiteral("Qtd. Dias Abono Pecuniário"), 175},
                         {QStringLiteral("PeriodoGozoInicio"), QStringLiteral("Período Gozo Início"), 130},
                         {QStringLiteral("PeriodoGozoFim"), QStringLiteral("Período Gozo Fim"), 120},
                         {QStringLiteral("AbonoPecuniarioInicio"), QStringLiteral("Abono Pecuniário Início"), 160},
                         {QStringLiteral("AbonoPecuniarioFim"), QStringLiteral("Abono Pecuniário Fim"), 150},
                         {QStringLiteral("DataRetorno"), QStringLiteral("Data Retorno"), 100},
                         {QStringLiteral("DataEmissao"), QStringLiteral("Data Emissão"), 100},
                         {QStringLiteral("DataPagamento"), QStringLiteral("Data Pagamento"), 100},
                         {QStringLiteral("ValorPagamento"), QStringLiteral("Valor Pagamento"), 110}});
    lb->addWidget(dbgGozo, 1);
    lb->addWidget(new QLabel(QStringLiteral("Observação das Férias Selecionada:"), baixo));
    // Shows the note of the current booking. It is filled from two places, the scroll handler of
    // cdsCFG and periodoMudou, because a new filter can change the current booking too.
    mObsGozo = new QPlainTextEdit(baixo);
    mObsGozo->setObjectName(QStringLiteral("mObsGozo"));
    mObsGozo->setReadOnly(true);
    mObsGozo->setMaximumHeight(60);
    lb->addWidget(mObsGozo);
    l2->addWidget(divisor, 1);
    l2->addLayout(ui::linhaBotoes({ui::botao(tab2, actConfigurarGozo, QStringLiteral("btnConfigurarGozo")),
                                   ui::botao(tab2, actExcluirGozo, QStringLiteral("btnExcluirGozo"))},
                                  {ui::botao(tab2, actGerarFeriasColetivas, QStringLiteral("btnGerarFeriasColetivas"))}));
    pgcGestao->addTab(tab2, QStringLiteral("Gestão das Férias do Colaborador"));

    // ---- behaviour ----
    connect(edtBuscar, &QLineEdit::textChanged, this, [this] {
        SemPintura s(dbgColaborador);
        FiltraPorTexto(cdsColaborador, edtBuscar, QStringLiteral("Nome"));
    });
    ui::aoEscolher(rdgFiltro, access::Tag::Nenhuma, [this](int id) { FiltraColaboradores(id); });
    // The item data holds the team id, and 0, the data of the first entry, loads the employees
    // without choosing a team.
    ui::aoEscolherLista(cbxEquipe, [this] {
        ui::executa([this] { CarregaColaboradores(cbxEquipe->currentData().toInt()); }, ui::Ampulheta::Sim);
    });
    // Loads the list itself after resetting the box, so the result does not depend on whether a
    // change of index made in code runs the box's handler.
    ui::aoClicar(btnLimparEquipe, access::Tag::Nenhuma, [this] {
        cbxEquipe->setCurrentIndex(0);
        ui::executa([this] { CarregaColaboradores(0); }, ui::Ampulheta::Sim);
    });
    ui::aoDuploCliqueRegistro(dbgColaborador, access::Tag::Nenhuma, [this] { AbreGestao(); });
    // A click on the second tab opens the current employee, and if there is none the view goes
    // back to the first tab. abrindoGestao_ marks the change of tab that AbreGestao makes itself,
    // which would otherwise open the same employee a second time.
    ui::aoMudarAba(pgcGestao, [this](int i) {
        if (i == 1 && !abrindoGestao_ && !AbreGestao()) pgcGestao->setCurrentIndex(0);
    });
    ui::aoEscolher(rdgFiltrarFerias, access::Tag::Nenhuma, [this](int id) { FiltraFerias(id); });
    ui::aoAcionar(actConfigurarGozo, [this] { ConfigurarGozo(); });
    ui::aoAcionar(actExcluirGozo, [this] { ExcluirGozo(); });
    ui::aoAcionar(actGerarFeriasColetivas, [this] { GerarFeriasColetivas(); });
}

// The dataset members are shortcuts to the ones held by the data module, and dm_ gets this window
// as its parent. ferias_ is passed on, so the window and dm_ work with the same vacation module.
void TfrmGestaoFeriasFinal::criaDataSets() {
    dm_ = new TdmGestaoFeriasFinal(sessao_, ferias_, this);
    cdsColaborador = dm_->cdsColaborador;
    cdsCF = dm_->cdsCF;
    cdsCFG = dm_->cdsCFG;
    cdsEquipe = dm_->cdsEquipe;
    // Each move to another period narrows the bookings again, which keeps the lower grid in step
    // with the upper one.
    cdsCF->afterScroll.liga(this, [this](ClientDataSet&) { periodoMudou(); });
    cdsCFG->afterScroll.liga(this, [this](ClientDataSet& ds) {
        // An empty dataset has no record to read the note from, so the box is cleared instead of
        // keeping the note of the previous booking.
        mObsGozo->setPlainText(ds.isEmpty() ? QString() : ds.fieldByName(QStringLiteral("obs")).asString());
    });
}

// Loads the data on the first showing only. Qt sends show events again, for instance when a
// minimised window is restored, and a second run would throw away the user's tab, filter and team.
void TfrmGestaoFeriasFinal::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    if (mostrado_) return;
    mostrado_ = true;
    pgcGestao->setCurrentIndex(0);
    edtBuscar->setFocus();
    rdgFiltro->button(0)->setChecked(true);
    ui::executa(
        [this] {
            dm_->abreEquipes();
            cbxEquipe->clear();
            // The placeholder carries 0 and the teams their EquipeID, so the box's data can go
            // straight to CarregaColaboradores.
            cbxEquipe->addItem(QStringLiteral("Selecione uma Equipe"), 0);
            for (cdsEquipe->first(); !cdsEquipe->eof(); cdsEquipe->next())
                cbxEquipe->addItem(cdsEquipe->fieldByName(QStringLiteral("Nome")).asString(),
                                   cdsEquipe->fieldByName(QStringLiteral("EquipeID")).asInteger());
            CarregaColaboradores(0);
        },
        ui::Ampulheta::Sim);
}

// Reloads the list for one team, or with 0 for no team in particular, and ends on the first row.
// Callers that want to keep the current employee must locate it again afterwards.
void TfrmGestaoFeriasFinal::CarregaColaboradores(int EquipeID) {
    SemPintura s(dbgColaborador);
    ui::WaitCursor espera;
    dm_->abreColaboradores(EquipeID);
    const int filtro = rdgFiltro->checkedId();
    // The chosen filter is applied to the new rows, so with option 1 the list still shows only
    // employees with overdue vacations. This also empties the search box, as FiltraColaboradores
    // does on each run.
    if (filtro > 0) FiltraColaboradores(filtro);
    cdsColaborador->first();
}

// Starts each filter choice from a clean list: the search text goes, the rows are reopened, and
// only then is the new condition set.
void TfrmGestaoFeriasFinal::FiltraColaboradores(int opcao) {
    SemPintura s(dbgColaborador);
    ui::WaitCursor espera;
    const QList<QAbstractButton*> botoes = rdgFiltro->buttons();
    // The choices are disabled while the list is being rebuilt, so that a second choice cannot
    // start in the middle of the first.
    for (QAbstractButton* b : botoes) b->setEnabled(false);
    // The choices come back also when the list cannot be read.
    const auto reabilita = qScopeGuard([&botoes] {
        for (QAbstractButton* b : botoes) b->setEnabled(true);
    });
    // Keeps the buttons in step when the filter is applied from code and not by a click.
    rdgFiltro->button(opcao)->setChecked(true);
    {
        // Clearing the box would emit textChanged and run the name search on the list halfway
        // through this change of filter.
        QSignalBlocker bloqueia(edtBuscar);
        edtBuscar->clear();
    }
    // Takes away what the name search may have left on the dataset. The condition of the former
    // choice is replaced further down, once the list has been reopened.
    cdsColaborador->setFiltered(false);
    cdsColaborador->setFilter(QString());
    // The stored copies follow the module's lists as they are now; a list a
    // failed read left closed is read again.
    dm_->reabreColaboradores();
    if (opcao == 1 || opcao == 2) {
        const QString campo = opcao == 1 ? QStringLiteral("icalcFeriasVencidas") : QStringLiteral("icalcFeriasAVencer");
        // The field name is captured by value because the dataset keeps the predicate after this
        // method has returned. An employee with 0 overdue and 2 upcoming vacations is dropped by
        // option 1 and kept by option 2.
        cdsColaborador->setFilterPredicate([campo](ClientDataSet& ds) { return ds.fieldByName(campo).asInteger() > 0; });
        cdsColaborador->setFiltered(true);
    } else {
        // Filtering was switched off above and stays off, so option 0 shows all rows; the old
        // predicate is removed as well.
        cdsColaborador->setFilterPredicate({});
    }
    cdsColaborador->first();
}

// Returns 0 when the list is closed or empty, which AbreGestao takes as no employee.
int TfrmGestaoFeriasFinal::colaboradorAtual() const {
    return cdsColaborador->active() && !cdsColaborador->isEmpty()
               ? cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger()
               : 0;
}

// Returns false when no employee is current, and otherwise the result of ui::executa; the tab
// handler uses it to decide whether to go back to the list.
bool TfrmGestaoFeriasFinal::AbreGestao() {
    if (colaboradorAtual() <= 0) return false;
    return ui::executa([this] {
        // Remembered because the current row of the list moves on its own: reloading or filtering
        // the list puts it on the first row while the second tab still shows this employee.
        colaboradorGestao_ = colaboradorAtual();
        lblNome->setTextFormat(Qt::PlainText);
        lblNome->setText(cdsColaborador->fieldByName(QStringLiteral("Nome")).asString());
        mostraContadores();
        // The employee's bookings, narrowed to the current period.
        recarregaGozos();
        // The periods come after the bookings: abrePeriodos ends in periodoMudou, which can narrow
        // the bookings only when they are already open.
        abrePeriodos();
        // Each employee opens with all periods shown, whatever was chosen for the one before.
        rdgFiltrarFerias->button(0)->setChecked(true);
        FiltraFerias(0);
        abrindoGestao_ = true;
        pgcGestao->setCurrentIndex(1);
        abrindoGestao_ = false;
    });
}

// The header's counters, as the employee's row of the list counts them from
// the module's lists; shown again after every command that changes bookings.
void TfrmGestaoFeriasFinal::mostraContadores() {
    // The employee opened in the second tab, who need not be the current row of the list.
    const int id = colaboradorGestao_;
    lblVencidas->setText(QStringLiteral("Vencidas: ") + QString::number(ferias_.retornaQtdFeriasVencidas(id)));
    lblAVencer->setText(QStringLiteral("A Vencer: ") + QString::number(ferias_.retornaQtdFeriasAVencer(id)));
    lblGozadas->setText(QStringLiteral("Já Gozadas: ") + QString::number(ferias_.retornaQtdFeriasGozadas(id)));
    lblProgramadas->setText(QStringLiteral("Programadas: ") + QString::number(ferias_.retornaQtdFeriasProgramadas(id)));
}

// Calls periodoMudou itself, so the total and the bookings are right even if opening the periods
// causes no scroll, as may happen when there are none.
void TfrmGestaoFeriasFinal::abrePeriodos() {
    dm_->abrePeriodos(colaboradorGestao_);
    periodoMudou();
}

// Brings the total, the bookings and the note in line with the current period. It may run before
// the bookings are open; then only the total is updated.
void TfrmGestaoFeriasFinal::periodoMudou() {
    lblTotalFerias->setText(QStringLiteral("Total de %1 Férias   ").arg(cdsCF->active() ? cdsCF->recordCount() : 0));
    if (!cdsCFG->active()) return;
    FiltraDetalhe(QStringLiteral("ColaboradorFeriasID"), cdsCF, cdsCFG);
    // Without a current period there is no id to filter by. The value -1 matches no booking, as
    // period ids below 1 are treated as none here, so the lower grid stays empty instead of
    // showing bookings that belong to no visible period.
    if (cdsCF->isEmpty()) {
        cdsCFG->setFilter(QStringLiteral("ColaboradorFeriasID=-1"));
        cdsCFG->setFiltered(true);
    }
    // The note is set here too, because the filter can put another booking on the current row
    // without the scroll handler having run.
    mObsGozo->setPlainText(cdsCFG->isEmpty() ? QString() : cdsCFG->fieldByName(QStringLiteral("obs")).asString());
}

// Options are 0 for all, 1 for overdue, 2 for VenceuHa above 0 and 3 for periods fully taken. With
// the periods closed, only the checked button changes.
void TfrmGestaoFeriasFinal::FiltraFerias(int opcao) {
    const QList<QAbstractButton*> botoes = rdgFiltrarFerias->buttons();
    for (QAbstractButton* b : botoes) b->setEnabled(false);
    rdgFiltrarFerias->button(opcao)->setChecked(true);
    if (cdsCF->active()) {
        // The current period is remembered so the user stays on it when the new filter still shows
        // it; 0 means there was none to return to.
        const int atual = cdsCF->isEmpty() ? 0 : cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger();
        switch (opcao) {
        case 1:
            cdsCF->setFilterPredicate([](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("calcEstaVencida")).asBoolean(); });
            break;
        case 2:
            // Keeps only positive values: a period with 12 in VenceuHa stays, one with 0 or -5 is
            // left out.
            cdsCF->setFilterPredicate([](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("VenceuHa")).asInteger() > 0; });
            break;
        case 3:
            // Compares for exactly 30 days: a period with 20 days taken is left out and appears
            // only once the total reaches 30.
            cdsCF->setFilterPredicate(
                [](ClientDataSet& ds) { return ds.fieldByName(QStringLiteral("calcTotalDiasGozadosInt")).asInteger() == 30; });
            break;
        default:
            cdsCF->setFilterPredicate({});
        }
        cdsCF->setFiltered(opcao > 0);
        if (atual > 0) cdsCF->locate(QStringLiteral("ColaboradorFeriasID"), atual);
        // A filter changes the number of periods and perhaps the current one, so the total and the
        // bookings are updated directly, without waiting for a scroll event.
        periodoMudou();
    }
    for (QAbstractButton* b : botoes) b->setEnabled(true);
}

// Loads the bookings by employee, across the periods. Callers follow it with abrePeriodos, which
// narrows them to the current period.
void TfrmGestaoFeriasFinal::recarregaGozos() {
    dm_->abreGozos(colaboradorGestao_);
}

// Opens the booking dialog for the current period. A closed or empty period list gives 0 and ends
// with a message.
void TfrmGestaoFeriasFinal::ConfigurarGozo() {
    const int periodo = cdsCF->active() && !cdsCF->isEmpty() ? cdsCF->fieldByName(QStringLiteral("ColaboradorFeriasID")).asInteger() : 0;
    if (periodo < 1) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar uma férias."), ui::Icon::Information);
        return;
    }
    ui::executa([&] {
        // The modal loop can outlast the dialog if something else destroys it meanwhile. QPointer
        // then turns null, and deleting a null pointer does nothing, whereas a raw pointer would
        // be deleted twice.
        QPointer<TfrmFeriasGozar> frm = new TfrmFeriasGozar(sessao_, this, colaboradorGestao_, periodo, 0);
        ui::execModal(frm.data());
        delete frm.data();
        // Runs whatever the dialog's result, so a cancelled dialog also refreshes the view. The
        // module goes first, because the counters below are read from it.
        ferias_.refreshFerias();
        recarregaGozos();
        abrePeriodos();
        // The periods have just been reopened, so the filter that is still checked is applied to
        // them again.
        FiltraFerias(rdgFiltrarFerias->checkedId());
        // Reloading the list leaves it on its first row, so the employee is kept here and located
        // again afterwards. If the list's filter no longer includes the employee, the second tab
        // still shows them through colaboradorGestao_.
        const int colaborador = colaboradorGestao_;
        CarregaColaboradores(cbxEquipe->currentData().toInt());
        cdsColaborador->locate(QStringLiteral("ColaboradorID"), colaborador);
        mostraContadores();
    });
}

// Returns false when there is no booking, when it belongs to collective vacations or when the user
// declines; otherwise it returns the result of ui::executa.
bool TfrmGestaoFeriasFinal::ExcluirGozo() {
    if (!cdsCFG->active() || cdsCFG->isEmpty()) return false;
    // An id above 0 links the booking to a collective vacation. Such a booking is refused here and
    // the user is sent to the window that manages those.
    if (cdsCFG->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger() > 0) {
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("Impossível excluír um Gozo de Férias configurado através de Férias Coletivas.\n\n"
                                           "Se necessário, vá até a Gestão de Férias Coletivas para excluír este registro."),
                            ui::Icon::Warning);
        return false;
    }
    if (!ui::confirmaExclusao(QStringLiteral("o Gozo de Férias selecionado"))) return false;
    return ui::executa([this] {
        // Deletes the booking that is current in the dataset, so it must run before the reloads
        // below, which change the current row.
        dm_->excluiGozoAtual();
        ferias_.refreshFerias();
        recarregaGozos();
        abrePeriodos();
        FiltraFerias(rdgFiltrarFerias->checkedId());
        mostraContadores();
    });
}

void TfrmGestaoFeriasFinal::GerarFeriasColetivas() {
    // The permission is checked for the window about to open, since the action itself carries no
    // access tag that would withhold it.
    if (!ui::podeAbrirComando(QStringLiteral("actFeriasColetivas"), sessao_)) return;
    ui::executa([this] {
        QPointer<TfrmFeriasColetivas> frm = new TfrmFeriasColetivas(sessao_, this);
        ui::execModal(frm.data());
        delete frm.data();
        // The window may have written or deleted bookings for several employees, so the module is
        // refreshed without looking at how the window was closed.
        ferias_.refreshFerias();
        recarregaGozos();
        // The second tab has periods and counters to renew only once an employee has been opened
        // in it.
        if (colaboradorGestao_ > 0) {
            abrePeriodos();
            FiltraFerias(rdgFiltrarFerias->checkedId());
            mostraContadores();
        }
    });
}

} // namespace talvane
