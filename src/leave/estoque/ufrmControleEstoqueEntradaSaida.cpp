/*
 * Collects stock entries or issues in two editable grids and records the chosen kind as one batch.
 * The radio group decides both which page is visible and which dataset Processar turns into a
 * batch. Rows are added, edited and removed in the data module's datasets, and the operations are
 * recorded when Processar passes the batch to leave::gravaOperacoes. A row still being edited has
 * to be posted before the batch is built or the window decides whether anything would be lost, so
 * Processar and Cancelar both start with checkBrowseMode.
 */
#include "leave/estoque/ufrmControleEstoqueEntradaSaida.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/recusas.h"
#include "leave/estoque/estoque.h"
#include "leave/estoque/udmControleEstoqueEntradaSaida.h"
#include "leave/mensagens.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::Field;
using data::FieldType;

namespace {

// Rows a look-up's list shows: 20 of more than 24 items, 25 of more than 24
// employees, else all of them.
int linhasLista(const data::Field& f) {
    // With 24 items the result is 24, with 25 items it is 20, and with 25 employees it is 25. A
    // field without a look-up dataset gives 0, for which abreLista leaves the combo's row limit as
    // it is.
    const int n = f.lookupDataSet ? f.lookupDataSet->recordCount() : 0;
    const bool item = f.fieldName().compare(QStringLiteral("lkItem"), Qt::CaseInsensitive) == 0;
    return n > 24 ? (item ? 20 : 25) : n;
}

// Opens the cell's editor and, for a look-up, its list, showing `linhas` rows
// (0: all).
void abreLista(ui::DBGrid* g, const QModelIndex& i, int linhas) {
    // The order matters: edit() creates the editor, and indexWidget() can return it only
    // afterwards. If no editor opened, or it is not a combo box, the cast gives null and no list
    // is shown.
    g->setCurrentIndex(i);
    g->edit(i);
    if (auto* combo = qobject_cast<QComboBox*>(g->indexWidget(i))) {
        if (linhas > 0) combo->setMaxVisibleItems(linhas);
        combo->showPopup();
    }
}

ui::DBGrid* grade(QWidget* pai, const QString& nome, data::DataSource* fonte) {
    auto* g = new ui::DBGrid(pai);
    g->setObjectName(nome);
    g->setRowSelect(false);
    g->setSortOnTitleClick(false);
    g->setDeleteKeyEnabled(false);
    g->setDataSource(fonte);
    g->dataModel()->setEditable(true);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // A click on a look-up cell (item, employee) opens its list at once.
    ui::aoClicarItem(g, access::Tag::Nenhuma, [g](const QModelIndex& i) {
        // A column may have no field, hence the null test. The name prefix decides the rest:
        // lkItem and lkColaborador open their lists on a click, while Qtd or Data wait for one of
        // the edit triggers set above.
        const data::Field* f = g->fieldAt(i.column());
        if (f && f->fieldName().startsWith(QStringLiteral("lk"), Qt::CaseInsensitive)) abreLista(g, i, linhasLista(*f));
    });
    return g;
}

} // namespace

TfrmControleEstoqueEntradaSaida::TfrmControleEstoqueEntradaSaida(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmControleEstoqueEntradaSaida"));
    setWindowTitle(QStringLiteral("Entrada e Saída de Itens"));
    resize(980, 620);

    // The dataset pointers below are shortcuts into the module, which is created with this window
    // as its owner. Both data sources and the handlers further down use them, so they are set
    // first.
    dm_ = new TdmControleEstoqueEntradaSaida(sessao, this);
    cdsItens = dm_->cdsItens;
    cdsColaboradores = dm_->cdsColaboradores;
    cdsEntrada = dm_->cdsEntrada;
    cdsSaida = dm_->cdsSaida;
    dtsEntrada_ = new data::DataSource(cdsEntrada, this);
    dtsSaida_ = new data::DataSource(cdsSaida, this);

    // Commands.
    actNovoEntrada = ui::makeAction(this, QStringLiteral("actNovoEntrada"), QStringLiteral("&Novo"),
                                    QStringLiteral("Inserir Nova Entrada de Item"), access::Tag::Inclui);
    actSalvarEntrada = ui::makeAction(this, QStringLiteral("actSalvarEntrada"), QStringLiteral("&Salvar"),
                                      QStringLiteral("Salvar Entrada do Item Selecionado"), access::Tag::Salva);
    actExcluirEntrada = ui::makeAction(this, QStringLiteral("actExcluirEntrada"), QStringLiteral("&Excluir"),
                                       QStringLiteral("Excluir Entrada do Item Selecionado"),
                                       access::Tag::ExcluiImportaExporta);
    actNovoSaida = ui::makeAction(this, QStringLiteral("actNovoSaida"), QStringLiteral("&Novo"),
                                  QStringLiteral("Inserir Nova Saída de Item"), access::Tag::Inclui);
    actSalvarSaida = ui::makeAction(this, QStringLiteral("actSalvarSaida"), QStringLiteral("&Salvar"),
                                    QStringLiteral("Salvar Saída do Item Selecionado"), access::Tag::Salva);
    actExcluirSaida = ui::makeAction(this, QStringLiteral("actExcluirSaida"), QStringLiteral("&Excluir"),
                                     QStringLiteral("Excluir Saída do Item Selecionado"), access::Tag::ExcluiImportaExporta);
    actRemoverColaborador = ui::makeAction(this, QStringLiteral("actRemoverColaborador"),
                                           QStringLiteral("Remover Colaborador"),
                                           QStringLiteral("Remover Vínculo de Colaborador a Saída"), access::Tag::Salva);

    // Layout.
    auto* gbOperacao = ui::grupo(this, QStringLiteral("Operação:"), QStringLiteral("gbOperacao"));
    auto* lo = new QHBoxLayout(gbOperacao);
    rdgOperacao = new QButtonGroup(this);
    rdgOperacao->setObjectName(QStringLiteral("rdgOperacao"));
    ui::opcao(rdgOperacao, lo, QStringLiteral("Entrada de Itens"), QStringLiteral("rbEntradaItens"), EntradaItens);
    ui::opcao(rdgOperacao, lo, QStringLiteral("Saída de Itens"), QStringLiteral("rbSaidaItens"), SaidaItens);
    rdgOperacao->button(EntradaItens)->setChecked(true);
    lo->addStretch(1);

    pgcOperacao = new QStackedWidget(this);
    pgcOperacao->setObjectName(QStringLiteral("pgcOperacao"));
    auto* pgEntrada = new QWidget;
    auto* pgSaida = new QWidget;
    // The order of these two calls is part of the logic: the radio button ids are used directly as
    // page indexes, so the entry page must be at the index equal to EntradaItens and the issue
    // page at the one equal to SaidaItens.
    pgcOperacao->addWidget(pgEntrada);
    pgcOperacao->addWidget(pgSaida);
    dbgEntrada = grade(pgEntrada, QStringLiteral("dbgEntrada"), dtsEntrada_);
    dbgEntrada->setColumns({{QStringLiteral("lkItem"), QStringLiteral("Item"), 300},
                            {QStringLiteral("Qtd"), QStringLiteral("Quantidade"), 90},
                            {QStringLiteral("Data"), QStringLiteral("Data"), 100},
                            {QStringLiteral("ValorUnitario"), QStringLiteral("Valor Unitário"), 110},
                            {QStringLiteral("calcUltimaCompra"), QStringLiteral("Data da Última Compra"), 150},
                            {QStringLiteral("calcValorUnitarioUltima"), QStringLiteral("Valor da Última Compra"), 150}});
    dbgSaida = grade(pgSaida, QStringLiteral("dbgSaida"), dtsSaida_);
    dbgSaida->setColumns({{QStringLiteral("lkItem"), QStringLiteral("Item"), 300},
                          {QStringLiteral("Qtd"), QStringLiteral("Quantidade"), 90},
                          {QStringLiteral("lkColaborador"), QStringLiteral("Colaborador"), 280},
                          {QStringLiteral("Data"), QStringLiteral("Data"), 100}});
    // Both pages share this layout: the caption takes the spare width, the buttons follow it in
    // the order given, and the grid below takes the spare height.
    auto pagina = [](QWidget* pg, const QString& titulo, ui::DBGrid* g, std::initializer_list<QWidget*> botoes) {
        auto* l = new QVBoxLayout(pg);
        l->setContentsMargins(0, 0, 0, 0);
        auto* topo = new QHBoxLayout;
        topo->addWidget(new QLabel(titulo, pg), 1);
        for (QWidget* b : botoes) topo->addWidget(b);
        l->addLayout(topo);
        l->addWidget(g, 1);
    };
    pagina(pgEntrada, QStringLiteral("(Insira aqui os Itens e a Quantidade de entrada)"), dbgEntrada,
           {ui::botao(pgEntrada, actNovoEntrada, QStringLiteral("btnNovoEntrada")),
            ui::botao(pgEntrada, actSalvarEntrada, QStringLiteral("btnSalvarEntrada")),
            ui::botao(pgEntrada, actExcluirEntrada, QStringLiteral("btnExcluirEntrada"))});
    pagina(pgSaida, QStringLiteral("(Insira aqui os Itens e a Quantidade de saída)"), dbgSaida,
           {ui::botao(pgSaida, actNovoSaida, QStringLiteral("btnNovoSaida")),
            ui::botao(pgSaida, actSalvarSaida, QStringLiteral("btnSalvarSaida")),
            ui::botao(pgSaida, actExcluirSaida, QStringLiteral("btnExcluirSaida")),
            ui::botao(pgSaida, actRemoverColaborador, QStringLiteral("btnRemoverColaborador"))});
    mmObs = new QPlainTextEdit(this);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setMaximumHeight(80);
    btnProcessar = ui::botao(this, QStringLiteral("&Processar Operação"), QStringLiteral("btnProcessar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(gbOperacao);
    raiz->addWidget(pgcOperacao, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Observação:"), this));
    raiz->addWidget(mmObs);
    raiz->addLayout(ui::linhaBotoes({btnProcessar, btnCancelar}));

    // A refused row: the cursor goes to the field refused.
    dm_->aoRecusarLinha = [this](ClientDataSet& ds, const data::Recusa& r) {
        ui::mostraRecusa(r, nullptr);
        if (r.campo.isEmpty()) return;
        // One handler serves both datasets, so the address of the refusing one picks the grid.
        ui::DBGrid* g = &ds == cdsEntrada ? dbgEntrada : dbgSaida;
        const int coluna = g->columnOfField(r.campo);
        // A refused field may have no column in the grid, in which case the message alone is
        // shown. Record numbers start at 1 and model rows at 0, so record 3 is row 2.
        if (coluna >= 0) {
            g->setFocus();
            g->setCurrentIndex(g->model()->index(ds.recNo() - 1, coluna));
        }
    };
    // The current row's employee can change by posting, by moving to another row or by editing the
    // record, so all three events recompute whether the remove command is enabled.
    cdsSaida->afterPost.liga(this, [this](ClientDataSet&) { atualizaRemoverColaborador(); });
    connect(cdsSaida, &ClientDataSet::scrolled, this, [this] { atualizaRemoverColaborador(); });
    connect(cdsSaida, &ClientDataSet::recordChanged, this, [this] { atualizaRemoverColaborador(); });

    // Switching the choice toggles two buttons, one off and one on. The test on ligado reacts to
    // the newly chosen one and ignores the other.
    ui::aoAlternarGrupo(rdgOperacao, [this](int id, bool ligado) {
        if (ligado) pgcOperacao->setCurrentIndex(id);
    });
    ui::aoAcionar(actNovoEntrada, [this] { novaLinha(cdsEntrada, dbgEntrada); });
    ui::aoAcionar(actNovoSaida, [this] { novaLinha(cdsSaida, dbgSaida); });
    // This settles the row being edited in the grid's dataset; recording the stock operation
    // itself is left to Processar. The same holds for the issue grid.
    ui::aoAcionar(actSalvarEntrada, [this] { ui::executa([this] { cdsEntrada->checkBrowseMode(); }); });
    ui::aoAcionar(actSalvarSaida, [this] { ui::executa([this] { cdsSaida->checkBrowseMode(); }); });
    ui::aoAcionar(actExcluirEntrada, [this] {
        excluiLinha(cdsEntrada, QStringLiteral("Tem certeza que deseja remover a entrada do item selecionado?"));
    });
    ui::aoAcionar(actExcluirSaida, [this] {
        excluiLinha(cdsSaida, QStringLiteral("Tem certeza que deseja remover a saída do item selecionado?"));
    });
    ui::aoAcionar(actRemoverColaborador, [this] {
        ui::executa([this] {
            // This return leaves the inner function only, so the state of the command is still
            // refreshed afterwards.
            if (cdsSaida->isEmpty()) return;
            // A field can be changed only while the dataset is editing. A row already being edited
            // or inserted is used as it stands, and the cleared employee stays pending until the
            // row is posted.
            if (!cdsSaida->isEditing()) cdsSaida->edit();
            cdsSaida->fieldByName(QStringLiteral("ColaboradorID")).clear();
        });
        atualizaRemoverColaborador();
    });
    ui::aoClicar(btnProcessar, access::Tag::Inclui, [this] { Processar(); });
    ui::aoClicar(btnCancelar, access::Tag::Cancela, [this] { Cancelar(); });

    ui::executa(
        [this] {
            // The first radio button was checked before the toggle handler was connected, so the
            // matching page has to be selected here explicitly.
            pgcOperacao->setCurrentIndex(rdgOperacao->checkedId());
            dm_->abre();
        },
        ui::Ampulheta::Sim);
    // Run outside the guarded block so that the command gets a correct state even when opening
    // failed; the dataset is then inactive and the command is disabled.
    atualizaRemoverColaborador();
}

TfrmControleEstoqueEntradaSaida::~TfrmControleEstoqueEntradaSaida() = default;

void TfrmControleEstoqueEntradaSaida::atualizaRemoverColaborador() {
    // The tests run from left to right, so the field is not read on a closed or empty dataset. An
    // id of 0 counts as no employee.
    actRemoverColaborador->setEnabled(cdsSaida->active() && !cdsSaida->isEmpty() &&
                                      cdsSaida->fieldByName(QStringLiteral("ColaboradorID")).asInteger() > 0);
}

void TfrmControleEstoqueEntradaSaida::novaLinha(ClientDataSet* ds, ui::DBGrid* g) {
    // The pending row is posted before a new one is appended. If it is refused, the steps after it
    // do not run, no row is added and the method returns, leaving the cursor on the refused field.
    // The new row starts with today's date.
    if (!ui::executa([ds] {
            ds->checkBrowseMode();
            ds->append();
            ds->fieldByName(QStringLiteral("Data")).setAsDate(QDate::currentDate());
        }))
        return;
    // The cursor goes to the item and its list opens at once, once the grid shows the new row.
    const int linhas = linhasLista(ds->fieldByName(QStringLiteral("lkItem")));
    g->setFocus();
    // A zero timer runs once control is back in the event loop. The grid is its context object, so
    // the call is dropped if the grid is destroyed first. The row count was worked out beforehand
    // and is captured by value.
    QTimer::singleShot(0, g, [g, ds, linhas] {
        // Without a current record, recNo() - 1 would not name a row, so nothing is opened.
        if (ds->recNo() < 1) return;
        abreLista(g, g->model()->index(ds->recNo() - 1, g->columnOfField(QStringLiteral("lkItem"))), linhas);
    });
}

void TfrmControleEstoqueEntradaSaida::excluiLinha(ClientDataSet* ds, const QString& pergunta) {
    // A first row that is still being inserted can be removed although the dataset has no stored
    // rows, hence the isEditing test.
    if (ds->isEmpty() && !ds->isEditing()) return;
    if (!ui::messages().ask(QStringLiteral("Atenção"), pergunta, ui::Icon::Question, false)) return;
    ui::executa([ds] {
        // A row being inserted is not stored yet, so cancelling it is enough. Calling remove() is
        // for rows already in the dataset, including one being edited.
        if (ds->state() == data::DataSetState::Insert) ds->cancel();
        else ds->remove();
    });
    atualizaRemoverColaborador();
}

bool TfrmControleEstoqueEntradaSaida::Processar() {
    // Pending rows of both grids are kept first, with their checks.
    if (!ui::executa([this] {
            // Both grids are settled although one of them is processed. A refused pending row on
            // the hidden page therefore stops the processing too.
            cdsEntrada->checkBrowseMode();
            cdsSaida->checkBrowseMode();
        }))
        return false;
    // The checked radio button selects the rows to record. Rows typed in the other grid are not
    // part of the batch, and a successful run closes the window without recording them.
    const bool entrada = rdgOperacao->checkedId() == EntradaItens;
    const std::optional<QList<leave::LinhaOperacao>> lote = dm_->lote(entrada);
    // An absent batch ends the method before any question is asked. The reference below points
    // into lote, which therefore has to live until the rows are written.
    if (!lote) return false;
    const QList<leave::LinhaOperacao>& linhas = *lote;
    if (!ui::messages().ask(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja processar ?"), ui::Icon::Question, false))
        return false;
    const QString obs = mmObs->toPlainText();
    // Trimming serves this test only: a note of three spaces counts as empty and raises the
    // question, but if the user goes on, the text is passed on untrimmed. Declining moves the
    // focus to the note and keeps the rows.
    if (obs.trimmed().isEmpty() &&
        !ui::messages().ask(QStringLiteral("Atenção"),
                            QStringLiteral("Uma Observação pode ser bom para ter controle de como adquiriu a entrada ou saída "
                                           "dos itens.\n\nTem certeza que deseja processar sem adicionar uma Observação?"),
                            ui::Icon::Question, false)) {
        mmObs->setFocus();
        return false;
    }
    // The whole batch or nothing: a second run after an error records nothing twice.
    if (!ui::executaSemAviso([&] { leave::gravaOperacoes(sessao_, entrada ? 'E' : 'S', linhas, sessao_.UsuarioID, obs); })) {
        ui::messages().show(QStringLiteral("Aviso"),
                            QStringLiteral("Ocorreu um erro no processamento.\n\n"
                                           "Tente novamente e caso o problema persista entrem contato com o GrupoMORV."),
                            ui::Icon::Error);
        return false;
    }
    leave::atencao(QStringLiteral("Operações Realizadas com Sucesso."));
    // Reached only after the batch was written, so an accepted result tells the caller that
    // operations were recorded.
    accept();
    return true;
}

bool TfrmControleEstoqueEntradaSaida::Cancelar() {
    // The entry grid's pending row is kept first; the question guards typed
    // entries only, issue rows are dropped with the window.
    if (!ui::executa([this] { cdsEntrada->checkBrowseMode(); })) return false;
    // With no entry rows the question is skipped and the window closes at once. Answering no keeps
    // the window and its rows.
    if (!cdsEntrada->isEmpty() &&
        !ui::messages().ask(QStringLiteral("Atenção"),
                            QStringLiteral("Tem certeza que deseja cancelar a operação?\n\nAtenção: Os dados serão perdidos."),
                            ui::Icon::Question, false))
        return false;
    reject();
    return true;
}

} // namespace talvane
