/*
 * Lists a year's payroll by month on one page and, on a second page, one month's employees with
 * the payments of the current one, and runs the commands that create, copy, delete and print those
 * payments. Three datasets of the data module feed three grids, and their cursors link them: the
 * current month decides which employees are loaded, the current employee which payments. Changing
 * the page does the loading: entering the second page loads the detail, returning to the first
 * loads the months again. After a change the detail is reloaded with the cursor put back on its
 * employee.
 */
#include "payroll/folha/ufrmFechamentoFolhaPagamento.h"

#include "core/ui/registro.h"
#include "core/access/semnivel.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_dataset.h"
#include "payroll/folha/ufrmFolhaPagamento.h"
#include "payroll/folha/ufrmFolhaPagamentoCodigos.h"
#include "payroll/folha/ufrmFolhaPagamentoEspelhoResumo.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"
#include "payroll/folha/ufrmRelatorioFolhaPagamentoHoleriteSeleciona.h"
#include "core/ui/mudanca.h"
#include "core/ui/acao.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using namespace talvane::data;

namespace {

// The legend under the month grid repeats this colour as text in its style sheet, so a change here
// has to be made there too.
const QColor kVermelhoClaro(255, 121, 121);
const QColor kVerde(0x33, 0xFF, 0x99);

// Paints a cell in a colour chosen per row, in white letters; no colour: as usual.
// A cell coloured by its row's state (`cor` of the row; invalid: the grid's
// own), in white and not hidden by the selection, since the colour is the
// cell's message; with `semTexto` the colour alone is shown.
void pintaColuna(ui::DBGrid* grade, int coluna, bool semTexto, std::function<QColor(int linha)> cor) {
    // The callback keeps its own copy of `cor` and runs whenever the grid paints, long after this
    // call has returned. Whatever `cor` captures must therefore live as long as the grid can
    // paint.
    grade->setCellStyle([coluna, semTexto, cor = std::move(cor)](const QModelIndex& i) {
        ui::CellStyle e;
        // Other columns leave with the default style, so `cor` is only asked about cells of the
        // chosen column.
        if (i.column() != coluna) return e;
        e.background = cor(i.row());
        if (!e.background.isValid()) return e;
        e.text = Qt::white;
        e.hideSelection = true;
        e.hideText = semTexto;
        return e;
    });
}

// Builds a grid that only displays. Typing is off, and so is the Delete key, so that a record
// can't be removed by a keystroke that skips the question asked by ExcluirPagamento(). `nome`
// becomes the object name.
ui::DBGrid* gradeFolha(QWidget* pai, const QString& nome, DataSource* fonte) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setReadOnly(true);
    g->setDeleteKeyEnabled(false);
    g->setDataSource(fonte);
    return g;
}

} // namespace

// The module, the data sources and the actions are made first, because the grids and buttons built
// further down take them as arguments. The page and cursor signals are connected only once both
// pages exist, since their handlers use widgets of both.
TfrmFechamentoFolhaPagamento::TfrmFechamentoFolhaPagamento(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmFechamento(new TdmFechamentoFolhaPagamento(sessao, this)) {
    setObjectName(QStringLiteral("frmFechamentoFolhaPagamento"));
    // No access levels of its own: the command that opens it decides who may use it.
    access::semNivelProprio(this);
    setWindowTitle(QStringLiteral("Folha de Pagamento"));
    resize(1100, 680);
    // Must be set before the year list is built: both the years offered and the one preselected
    // start from it. Changing it later affects the next Atualizar() but does not rebuild the year
    // list.
    hoje = QDate::currentDate();
    dtsMes = new DataSource(dmFechamento->cdsMes, this);
    dtsColaborador = new DataSource(dmFechamento->cdsColaborador, this);
    dtsFolha = new DataSource(dmFechamento->cdsFolha, this);

    actAtualizar = ui::acao(this, "actAtualizar", QStringLiteral("&Atualizar"), QStringLiteral("Atualizar"));
    ui::aoAcionar(actAtualizar, [this] { Atualizar(); });
    actGerarFolhaPagamento = ui::acao(this, "actGerarFolhaPagamento", QStringLiteral("Adicionar Novo Pagamento"),
                                      QStringLiteral("Adicionar Novo Pagamento"));
    ui::aoAcionar(actGerarFolhaPagamento, [this] { GerarFolhaPagamento(); });
    actCopiarPagamento = ui::acao(this, "actCopiarPagamento", QStringLiteral("Copiar Pagamento Próximo Mês"),
                                  QStringLiteral("Copiar Pagamento Próximo Mês"));
    ui::aoAcionar(actCopiarPagamento, [this] { CopiarPagamento(); });
    actHolerite = ui::acao(this, "actHolerite", QStringLiteral("Imprimir Holerite"), QStringLiteral("Imprimir Holerite"));
    ui::aoAcionar(actHolerite, [this] { ImprimirHolerite(); });
    actExcluirPagamento = ui::acao(this, "actExcluirPagamento", QStringLiteral("&Excluir Pagamento Selecionado"),
                                   QStringLiteral("Excluir Pagamento Selecionado"));
    ui::aoAcionar(actExcluirPagamento, [this] { ExcluirPagamento(); });
    // Just the three commands that create, copy or delete payments are passed here. The remaining
    // actions refresh, print, close or open another window.
    access::escreve({actGerarFolhaPagamento, actCopiarPagamento, actExcluirPagamento});
    actEspelho = ui::acao(this, "actEspelho", QStringLiteral("Espelho da FP"), QStringLiteral("Espelho da FP"));
    ui::aoAcionar(actEspelho, [this] {
        // The window is given this one as owner, yet the unique_ptr deletes it as soon as the
        // modal call returns. Qt takes a deleted child off its parent's list, so the two kinds of
        // ownership don't clash, and closed windows don't pile up until this one is destroyed.
        auto f = std::make_unique<TfrmFolhaPagamentoEspelhoResumo>(sessao_, this);
        ui::execModal(f.get());
    });
    actGerenciarLancamentos = ui::acao(this, "actGerenciarLancamentos", QStringLiteral("Gerenciar Lançamentos"),
                                       QStringLiteral("Gerenciar Lançamentos"));
    ui::aoAcionar(actGerenciarLancamentos, [this] {
        // Opened with false and record 0, so it is tied to no payroll record. The payroll record
        // window opens the same class with true and the id of its own record.
        auto f = std::make_unique<TfrmFolhaPagamentoCodigos>(sessao_, this, false, 0);
        ui::execModal(f.get());
    });
    actRelatorioHolerite = ui::acao(this, "actRelatorioHolerite", QStringLiteral("Relatório de Holerite"),
                                    QStringLiteral("Relatório de Holerite"));
    ui::aoAcionar(actRelatorioHolerite, [this] {
        // Asked before the window is built; when the answer is no, the command ends here and
        // nothing is opened.
        if (!ui::podeAbrirComando(QStringLiteral("actRelatorioHolerite"), sessao_)) return;
        auto f = std::make_unique<TfrmRelatorioFolhaPagamentoHoleriteSeleciona>(sessao_, this);
        ui::execModal(f.get());
    });
    actFechar = ui::acao(this, "actFechar", QStringLiteral("&Fechar"), QStringLiteral("Fechar"));
    ui::aoAcionar(actFechar, [this] { accept(); });

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));

    // Page 1: the months.
    auto* tabLista = new QWidget(pgcPadrao);
    tabLista->setObjectName(QStringLiteral("tabListagem"));
    auto* vl = new QVBoxLayout(tabLista);
    cbxAno = new QComboBox(tabLista);
    cbxAno->setObjectName(QStringLiteral("cbxAno"));
    // Each entry carries the year as a number beside its text, and Atualizar() reads that number
    // back instead of parsing the text.
    for (int a : TdmFechamentoFolhaPagamento::anos(hoje)) cbxAno->addItem(QString::number(a), a);
    // Relies on anos() offering the year of `hoje`. Without it findData() gives -1, no entry is
    // current, and Atualizar() would ask for year 0.
    cbxAno->setCurrentIndex(cbxAno->findData(hoje.year()));
    auto* linhaAno = new QHBoxLayout;
    linhaAno->addWidget(new QLabel(QStringLiteral("Exibir Folha de Pagamento do Período:"), tabLista));
    linhaAno->addWidget(cbxAno);
    linhaAno->addWidget(ui::botao(tabLista, actAtualizar, QStringLiteral("btnAtualizar")));
    linhaAno->addStretch();
    vl->addLayout(linhaAno);
    dbgMeses = gradeFolha(tabLista, QStringLiteral("dbgMeses"), dtsMes);
    // Column 2 is calcQtdFolha in the order given to setColumns() by Atualizar(), so moving the
    // columns there means changing this number. A month with 10 employees and 8 of them paid turns
    // light red; with 10 of 10 it keeps the grid's own colour.
    pintaColuna(dbgMeses, 2, false, [this](int linha) {
        ClientDataSet* d = dmFechamento->cdsMes;
        // A cell can be painted while the dataset is closed or has fewer rows than the grid still
        // shows. Such a cell gets no colour instead of a read past the end.
        if (!d->active() || linha >= d->recordCount()) return QColor();
        const int f = IndiceCampo(d, "calcQtdFolha");
        const int q = IndiceCampo(d, "QtdFunc");
        return d->valueAt(linha, f).toInt() < d->valueAt(linha, q).toInt() ? kVermelhoClaro : QColor();
    });
    vl->addWidget(dbgMeses, 1);
    auto* legenda = new QHBoxLayout;
    auto* amostra = new QLabel(tabLista);
    amostra->setFixedSize(18, 14);
    amostra->setStyleSheet(QStringLiteral("background-color: rgb(255,121,121);"));
    legenda->addWidget(amostra);
    legenda->addWidget(new QLabel(QStringLiteral("Não foi gerado Folha de Pagamento para todos os funcionários Admitidos na Data de Referência"), tabLista));
    legenda->addStretch();
    vl->addLayout(legenda);
    pgcPadrao->addTab(tabLista, QStringLiteral("Listagem de Folha de Pagamento"));

    // Page 2: the month's employees and their records.
    auto* tabDet = new QWidget(pgcPadrao);
    tabDet->setObjectName(QStringLiteral("tabDetalhe"));
    auto* vd = new QVBoxLayout(tabDet);
    lblMes = ui::rotulo(tabDet, QString(), QStringLiteral("lblMes"));
    QFont fb = lblMes->font();
    fb.setBold(true);
    fb.setPointSize(fb.pointSize() + 2);
    lblMes->setFont(fb);
    vd->addWidget(lblMes);
    vd->addWidget(new QLabel(QStringLiteral("Funcionários Admitidos:"), tabDet));
    dbgColaboradores = gradeFolha(tabDet, QStringLiteral("dbgColaboradores"), dtsColaborador);
    // Several whole rows selectable (Ctrl or Shift with the click) for the copy.
    dbgColaboradores->setRowSelect(true);
    dbgColaboradores->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Column 0 is calcFolhaPgtoVerificada in recarregaDetalhe(). Its text is hidden, so green or
    // light red is all the user sees of the value.
    pintaColuna(dbgColaboradores, 0, true, [this](int linha) {
        ClientDataSet* d = dmFechamento->cdsColaborador;
        if (!d->active() || linha >= d->recordCount()) return QColor();
        // The value is read by row number, so painting doesn't have to move the cursor. On this
        // dataset a move emits scrolled, which loads the payments again.
        return d->valueAt(linha, IndiceCampo(d, "calcFolhaPgtoVerificada")).toBool() ? kVerde : kVermelhoClaro;
    });
    vd->addWidget(dbgColaboradores, 3);
    vd->addLayout(ui::linhaBotoes({ui::botao(tabDet, actGerarFolhaPagamento, QStringLiteral("btnGerarFolhaPagamento")),
                                   ui::botao(tabDet, actCopiarPagamento, QStringLiteral("btnCopiarPagamento")),
                                   ui::botao(tabDet, actHolerite, QStringLiteral("btnHolerite"))},
                                  {}));
    vd->addWidget(new QLabel(QStringLiteral("Pagamentos do Colaborador Selecionado:"), tabDet));
    dbgFolhas = gradeFolha(tabDet, QStringLiteral("dbgFolhas"), dtsFolha);
    vd->addWidget(dbgFolhas, 2);
    vd->addLayout(ui::linhaBotoes({ui::botao(tabDet, actExcluirPagamento, QStringLiteral("btnExcluirPagamento"))}, {}));
    pgcPadrao->addTab(tabDet, QStringLiteral("Detalhe"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcPadrao, 1);
    v->addLayout(ui::linhaBotoes({ui::botao(this, actEspelho, QStringLiteral("btnEspelho")),
                                  ui::botao(this, actGerenciarLancamentos, QStringLiteral("btnGerenciarLancamentos")),
                                  ui::botao(this, actRelatorioHolerite, QStringLiteral("btnRelatorioHolerite"))},
                                 {ui::botao(this, actFechar, QStringLiteral("btnFechar"))}));

    // The one place where a page change loads data. Other code, such as the double-click on a
    // month, only switches the page and leaves the loading to this handler.
    ui::aoMudarAba(pgcPadrao, [this](int i) {
        if (i == 1) {
            // With no month to open, the first page is shown again, so the detail page never stays
            // in front without a month behind it.
            if (!AbreDetalhe()) pgcPadrao->setCurrentIndex(0);
        } else {
            Atualizar();
        }
    });
    // Keeps the lower grid in step with the upper one: a move to another employee loads that
    // employee's payments. The call is guarded because Qt does not allow an exception to leave a
    // slot.
    connect(dmFechamento->cdsColaborador, &ClientDataSet::scrolled, this, [this] {
        ui::executa([this] { dmFechamento->abreFolhas(); });
    });
    ui::aoDuploCliqueRegistro(dbgMeses, access::Tag::Nenhuma, [this] { pgcPadrao->setCurrentIndex(1); });

    // The first page was already current when its handler was connected, so nothing has loaded the
    // months yet.
    Atualizar();
}

TfrmFechamentoFolhaPagamento::~TfrmFechamentoFolhaPagamento() {
    // The module goes first among the children: unbind the grids from its datasets now.
    for (DataSource* d : {dtsMes, dtsColaborador, dtsFolha}) d->setDataSet(nullptr);
}

// Loads the months of the year chosen in the list, with `hoje` as the reference date. The columns
// are set inside the same guarded block, so an error while loading leaves them as they were.
void TfrmFechamentoFolhaPagamento::Atualizar() {
    ui::executa([this] {
        dmFechamento->atualizaMeses(cbxAno->currentData().toInt(), hoje);
        dbgMeses->setColumns({{QStringLiteral("calcMesRef"), QStringLiteral("Mês Referência"), 200},
                              {QStringLiteral("QtdFunc"), QStringLiteral("Qtd. Funcionários Admitidos"), 200},
                              {QStringLiteral("calcQtdFolha"), QStringLiteral("Qtd. Funcionários com Pagamento"), 220}});
    });
}

// The month entered is the current row of the month dataset. The result tells whether there was
// such a row, not whether the loading worked: an error in recarregaDetalhe() ends in that method's
// own guard, and true is still returned.
bool TfrmFechamentoFolhaPagamento::AbreDetalhe() {
    if (!dmFechamento->cdsMes->active() || dmFechamento->cdsMes->isEmpty()) return false;
    lblMes->setText((*dmFechamento->cdsMes)[QStringLiteral("calcDataExibe")].asString());
    recarregaDetalhe();
    return true;
}

// Loads the employees and payments again without losing the user's place. The employee's id is
// taken before the reload and looked up after it; 0 stands for "none was current", and then the
// cursor stays where the reload leaves it.
void TfrmFechamentoFolhaPagamento::recarregaDetalhe() {
    ClientDataSet* c = dmFechamento->cdsColaborador;
    const int atual = c->active() && !c->isEmpty() ? (*c)[QStringLiteral("ColaboradorID")].asInteger() : 0;
    ui::executa([&] {
        dmFechamento->abreColaboradores();
        if (atual) c->locate(QStringLiteral("ColaboradorID"), atual);
        // Called outright instead of relying on scrolled from the lines above, so that the
        // payments shown belong to the current employee however the cursor got there.
        dmFechamento->abreFolhas();
    });
    // The first entry must stay calcFolhaPgtoVerificada, as the constructor colours column 0. Both
    // sets of columns are applied outside the guarded block, so this also happens after a failed
    // load.
    dbgColaboradores->setColumns({{QStringLiteral("calcFolhaPgtoVerificada"), QStringLiteral("Folha Pagto.Verificada?"), 140},
                                  {QStringLiteral("calcQtdFolhaPgto"), QStringLiteral("Qtd. Pagamentos"), 110},
                                  {QStringLiteral("Nome"), QStringLiteral("Nome"), 380},
                                  {QStringLiteral("Titulo"), QStringLiteral("Cargo"), 260}});
    dbgFolhas->setColumns({{QStringLiteral("SalarioBase"), QStringLiteral("Salário Base"), 95},
                           {QStringLiteral("TotalVencimento"), QStringLiteral("Total Vencimentos"), 110},
                           {QStringLiteral("TotalDesconto"), QStringLiteral("Total Descontos"), 100},
                           {QStringLiteral("SalarioLiquido"), QStringLiteral("Salario Líquido"), 100},
                           {QStringLiteral("BaseFGTS"), QStringLiteral("Base FGTS"), 85},
                           {QStringLiteral("BaseINSS"), QStringLiteral("Base INSS"), 85},
                           {QStringLiteral("FGTS"), QStringLiteral("FGTS"), 80},
                           {QStringLiteral("BaseIRRF"), QStringLiteral("Base IRRF"), 85},
                           {QStringLiteral("FaixaIRRF"), QStringLiteral("Faixa IRRF"), 70},
                           {QStringLiteral("MultaFGTS"), QStringLiteral("Multa FGTS"), 80},
                           {QStringLiteral("FeriasProporcional"), QStringLiteral("Férias"), 80},
                           {QStringLiteral("DecimoTerceiroProporcional"), QStringLiteral("13º"), 80},
                           {QStringLiteral("Multa"), QStringLiteral("Multa"), 70},
                           {QStringLiteral("OutrosEncargos"), QStringLiteral("Outros Encargos"), 100},
                           {QStringLiteral("AvisoPrevio"), QStringLiteral("Aviso Prévio"), 90}});
}

// Two or more selected rows give those employees; one or none gives the employee under the cursor.
// The list is therefore empty only when the dataset is closed or has no rows, and a caller that
// has ruled this out may use first().
QList<int> TfrmFechamentoFolhaPagamento::colaboradoresSelecionados() const {
    ClientDataSet* c = dmFechamento->cdsColaborador;
    QList<int> ids;
    if (!c->active() || c->isEmpty()) return ids;
    const QModelIndexList linhas = dbgColaboradores->selectionModel()->selectedRows();
    if (linhas.size() >= 2) {
        const int f = IndiceCampo(c, "ColaboradorID");
        QList<int> ordem;
        // Qt promises no order for selectedRows(), so the rows are sorted into grid order.
        // Selecting rows 7, 2 and 5 gives the employees of rows 2, 5 and 7, and the first id is
        // that of the topmost row.
        for (const QModelIndex& i : linhas) ordem << i.row();
        std::sort(ordem.begin(), ordem.end());
        for (int r : ordem) ids << c->valueAt(r, f).toInt();
        return ids;
    }
    ids << (*c)[QStringLiteral("ColaboradorID")].asInteger();
    return ids;
}

// Creates a payment for the current employee in the current month. The record id 0 tells the
// record window to create one instead of opening one.
void TfrmFechamentoFolhaPagamento::GerarFolhaPagamento() {
    ClientDataSet* c = dmFechamento->cdsColaborador;
    if (!c->active() || c->isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Necessário selecionar um registro."), ui::Icon::Information);
        return;
    }
    auto f = std::make_unique<TfrmFolhaPagamento>(sessao_, this, 0, (*c)[QStringLiteral("ColaboradorID")].asInteger(),
                                                  dmFechamento->mesAtual());
    // The record window creates the record in its constructor, so by now it is known whether that
    // worked; if it didn't, there is nothing to show.
    if (f->criado()) ui::execModal(f.get());
    ::MostraCarregando();
    // Done whatever the user chose in the window: the record was written before it opened, and
    // cancelling may have deleted it again.
    recarregaDetalhe();
    ::FechaCarregando();
}

void TfrmFechamentoFolhaPagamento::ExcluirPagamento() {
    ClientDataSet* f = dmFechamento->cdsFolha;
    if (!f->active() || f->isEmpty()) return;
    if (!ui::confirm(QStringLiteral("Confirma Exclusão do Pagamento Selecionado?"))) return;
    // The reload below runs whether or not the deletion succeeded, so the grids end up showing
    // what is stored.
    ui::executa([&] { dmFechamento->excluiFolha((*f)[QStringLiteral("FolhaPagamentoID")].asInteger()); });
    ::MostraCarregando();
    recarregaDetalhe();
    ::FechaCarregando();
}

// Copies payments to the next month in one of two ways. For a single employee it asks first and
// checks here that there is a payment to copy. For several it goes straight to copia(), which
// reports through its result when one of them has no payment.
void TfrmFechamentoFolhaPagamento::CopiarPagamento() {
    ClientDataSet* c = dmFechamento->cdsColaborador;
    if (!c->active() || c->isEmpty()) return;
    // Holds at least one id, because a closed or empty dataset was turned away above. That is what
    // allows the calls to ids.first() below.
    const QList<int> ids = colaboradoresSelecionados();
    const bool varios = ids.size() >= 2;
    if (!varios) {
        if (!ui::confirm(QStringLiteral("Cofirma a cópia do pagamento para o próximo mês?"))) return;
        if (dmFechamento->folhasDoMes(ids.first()).isEmpty()) {
            ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Não há pagamento para copiar."), ui::Icon::Information);
            return;
        }
    }
    bool copiou = false;
    ::MostraCarregando();
    // Two outcomes are kept apart. `ok` is false when copia() broke off with an error; `copiou` is
    // false when it ran to its end but declined the copy, which gets its own message below.
    const bool ok = ui::executa([&] { copiou = dmFechamento->copia(ids); }, ui::Ampulheta::Sim);
    ::FechaCarregando();
    if (!ok) return;
    if (!copiou) {
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("Impossível processar cópia de pagamentos, pois um dos funcionário não tem um "
                                           "pagamento para ser copiado."),
                            ui::Icon::Information);
        return;
    }
    recarregaDetalhe();
    // The reload returns to the employee under the cursor, who need not be the first of a multiple
    // selection. This moves to the topmost copied employee.
    c->locate(QStringLiteral("ColaboradorID"), ids.first());
    ui::messages().show(QStringLiteral("Atenção"),
                        varios ? QStringLiteral("Todos os pagamentos foram cópiados com sucesso.")
                               : QStringLiteral("Pagamento copiado com sucesso."),
                        ui::Icon::Information);
}

// Prints by employee, not by the payment selected in the lower grid. That grid's dataset only
// serves to check that the employee has a payment at all.
void TfrmFechamentoFolhaPagamento::ImprimirHolerite() {
    ClientDataSet* f = dmFechamento->cdsFolha;
    if (!f->active() || f->isEmpty()) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Funcionário sem pagamento."), ui::Icon::Information);
        return;
    }
    const int colaborador = (*dmFechamento->cdsColaborador)[QStringLiteral("ColaboradorID")].asInteger();
    TfrmRelatorioFolhaPagamentoHolerite::gera(sessao_, this, dmFechamento->holerites(colaborador));
}

} // namespace talvane
