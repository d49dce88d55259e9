/*
 * Shows the company's stock items in one tab and the movements of the selected item in another,
 * and starts the windows that change either. The data lives in dmEstoque: the filters here turn
 * into calls to abreItens, buscaItem, ordena and abreOperacoes, and the datasets' events bring the
 * labels, notes and enabled commands up to date through atualizaItem. Data is first read when the
 * window is shown, not when it is built, so a caller can preset the item filter in between. After
 * an editor or movement window closes, the items are read again and the cursor goes back to the
 * item that was selected.
 */
#include "leave/estoque/ufrmControleEstoque.h"
#include "leave/estoque/ufrmControleEstoqueAddItem.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

#include "comum/ufrmCadastroCategoria.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/exclusao.h"
#include "core/ui/messages.h"
#include "core/ui/principal.h"
#include "core/ui/registro.h"
#include "core/ui/seletordata.h"
#include "core/ui/updateerrordialog.h"
#include "leave/estoque/estoque.h"
#include "leave/gradeferias.h"
#include "leave/estoque/udmControleEstoque.h"
#include "leave/estoque/ufrmControleEstoqueEntradaSaida.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace talvane {

using data::ClientDataSet;

namespace {

// These labels start without text; atualizaItem writes the selected item's values into them.
QLabel* negrito(QWidget* pai, const QString& nome) {
    auto* l = ui::rotulo(pai, QString(), nome);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The legend of the status column: a coloured square and its text.
QWidget* legendaEstoque(QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Legenda da Coluna Status:"), w));
    // The last two colours repeat those of corStatus, so a change there has to be made here as
    // well. Normal is drawn white here, while corStatus gives no colour at all for it.
    const std::pair<QColor, QString> itens[] = {{QColor(255, 255, 255), QStringLiteral("Normal")},
                                                {QColor(255, 255, 213), QStringLiteral("Estoque no Límite")},
                                                {QColor(255, 147, 147), QStringLiteral("Abaixo do Estoque Mínimo")}};
    for (const auto& [cor, texto] : itens) {
        auto* q = new QLabel(w);
        q->setFixedSize(14, 14);
        // QColor::name gives the hexadecimal form a style sheet takes: QColor(255, 255, 213)
        // becomes "#ffffd5".
        q->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray").arg(cor.name()));
        l->addWidget(q);
        l->addWidget(new QLabel(texto, w));
    }
    l->addStretch(1);
    return w;
}

} // namespace

// Turns the number in calcStatus into a cell colour. Normal, and any number outside the three
// cases, gives an invalid QColor, the same answer the grid's painter gives for columns it does not
// colour.
QColor TfrmControleEstoque::corStatus(int status) {
    switch (static_cast<leave::StatusEstoque>(status)) {
    case leave::StatusEstoque::NoLimite: return QColor(255, 255, 213);
    case leave::StatusEstoque::Abaixo: return QColor(255, 147, 147);
    case leave::StatusEstoque::Normal: break;
    }
    return {};
}

TfrmControleEstoque::TfrmControleEstoque(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmControleEstoque"));
    setWindowTitle(QStringLiteral("Controle de Estoque"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1200, 760);
    // The data module is a child of the window, so it outlives the destructor's body and goes with
    // the other children afterwards.
    dmEstoque = new TdmControleEstoque(sessao, this);
    ClientDataSet* itens = dmEstoque->cdsItem;
    dtsItem_ = new data::DataSource(itens, this);

    // Commands.
    actEntradaSaida = ui::makeAction(this, QStringLiteral("actEntradaSaida"), QStringLiteral("Entrada / Saída de Itens"),
                                     QStringLiteral("Entrada de Saída de Itens"), access::Tag::Inclui);
    actNovoItem = ui::makeAction(this, QStringLiteral("actNovoItem"), QStringLiteral("&Novo Item"),
                                 QStringLiteral("Inserir Novo Item"), access::Tag::Inclui);
    actEditarItem = ui::makeAction(this, QStringLiteral("actEditarItem"), QStringLiteral("Editar &Item"),
                                   QStringLiteral("Editar Item Selecionado"), access::Tag::Salva);
    actExcluirItem = ui::makeAction(this, QStringLiteral("actExcluirItem"), QStringLiteral("&Excluir Item"),
                                    QStringLiteral("Excluir Item Selecionado"), access::Tag::ExcluiImportaExporta);
    actExcluirOperacao = ui::makeAction(this, QStringLiteral("actExcluirOperacao"), QStringLiteral("Excluir Operação"),
                                        QStringLiteral("Excluir Operação Selecionada"), access::Tag::ExcluiImportaExporta);
    actFechar = ui::makeAction(this, QStringLiteral("actFechar"), QStringLiteral("&Fechar"),
                               QStringLiteral("Fechar Formulário"), access::Tag::Nenhuma);

    auto* barra = new QHBoxLayout;
    // The button takes the action's name with its first three letters replaced: "actNovoItem"
    // gives "btnNovoItem".
    for (QAction* a : {actEntradaSaida, actNovoItem, actEditarItem, actExcluirItem})
        barra->addWidget(ui::botao(this, a, QStringLiteral("btn") + a->objectName().mid(3)));
    // The main window's four report commands: its own actions when it runs
    // (hidden when the user may not use them); on their own, the registry's.
    auto relatorio = [this, barra](const char* comando) -> QPushButton* {
        const QString nome = QString::fromLatin1(comando);
        const QString botaoNome = QStringLiteral("btn") + nome.mid(3);
        QPushButton* b = nullptr;
        QAction* daPrincipal = nullptr;
        // Climbs from the parent upwards and stops at the first ancestor that has an action of
        // this name anywhere below it. Without a parent the loop does not run, and the button is
        // built from the registry.
        for (QWidget* w = parentWidget(); w && !daPrincipal; w = w->parentWidget())
            daPrincipal = w->findChild<QAction*>(nome);
        if (daPrincipal) {
            b = ui::botao(this, daPrincipal, botaoNome);
        } else {
            const ui::Comando* cmd = ui::RegistroJanelas::instance().comando(nome);
            // A command the registry does not know shows its own name as the caption.
            b = ui::botao(this, cmd ? QString(cmd->caption) : nome, botaoNome);
            // With a main window running, a missing action means the button stays hidden. Without
            // one, the button opens the report itself; the name is captured by value because the
            // click comes long after this lambda has returned.
            if (ui::janelaPrincipal()) b->setVisible(false);   // the command was removed for this user
            else ui::aoClicar(b, access::Tag::Nenhuma, [this, nome] { abreRelatorio(nome); });
        }
        barra->addWidget(b);
        return b;
    };
    btnRelComprovanteEntregaEPI = relatorio("actRelComprovanteEntregaEPI");
    btnRelEntregaEPI = relatorio("actRelEntregaEPI");
    btnRelVencimentoEPI = relatorio("actRelVencimentoEPI");
    btnRelComprovanteEntregaUniforme = relatorio("actRelComprovanteEntregaUniforme");
    barra->addStretch(1);
    barra->addWidget(ui::botao(this, actFechar, QStringLiteral("btnFechar")));

    // Tab "Lista de Itens".
    pgcEstoque = new QTabWidget(this);
    pgcEstoque->setObjectName(QStringLiteral("pgcEstoque"));
    tabLista = new QWidget;
    tabLista->setObjectName(QStringLiteral("tabLista"));
    tabControle = new QWidget;
    tabControle->setObjectName(QStringLiteral("tabControle"));
    pgcEstoque->addTab(tabLista, QStringLiteral("Lista de Itens"));
    pgcEstoque->addTab(tabControle, QStringLiteral("Controle de Itens"));

    auto* gbExibir = ui::grupo(tabLista, QStringLiteral("Exibir"), QStringLiteral("rdgExibir"));
    auto* le = new QHBoxLayout(gbExibir);
    rdgExibir = new QButtonGroup(this);
    rdgExibir->setObjectName(QStringLiteral("rdgExibir"));
    ui::opcao(rdgExibir, le, QStringLiteral("Todos"), QStringLiteral("rbTodos"), TdmControleEstoque::Todos);
    ui::opcao(rdgExibir, le, QStringLiteral("Abaixo Estoque Mínimo"), QStringLiteral("rbAbaixoMinimo"), TdmControleEstoque::AbaixoMinimo);
    ui::opcao(rdgExibir, le, QStringLiteral("EPI"), QStringLiteral("rbEPI"), TdmControleEstoque::EPI);
    ui::opcao(rdgExibir, le, QStringLiteral("Categoria"), QStringLiteral("rbCategoria"), TdmControleEstoque::Categoria);
    // Checked before the handlers are connected further down, so this first choice does not read
    // any data.
    rdgExibir->button(0)->setChecked(true);

    pnCategoria = new QWidget(tabLista);
    pnCategoria->setObjectName(QStringLiteral("pnCategoria"));
    cbxCategoria = new QComboBox(pnCategoria);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    cbxCategoria->setMinimumWidth(220);
    chkSemCategoria = new QCheckBox(QStringLiteral("Exibir apenas sem categoria."), pnCategoria);
    chkSemCategoria->setObjectName(QStringLiteral("chkSemCategoria"));
    auto* lc = new QHBoxLayout(pnCategoria);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Selecione a categoria:"), pnCategoria));
    lc->addWidget(cbxCategoria);
    lc->addWidget(chkSemCategoria);
    lc->addStretch(1);
    // The category panel starts hidden; AplicaExibir shows it only while the "Categoria" choice is
    // active.
    pnCategoria->setVisible(false);

    edtBuscar = new QLineEdit(tabLista);
    edtBuscar->setObjectName(QStringLiteral("edtBuscar"));
    btnLimparBusca = ui::botao(tabLista, QStringLiteral("Limpar"), QStringLiteral("btnLimparBusca"));
    cbxOrdenar = new QComboBox(tabLista);
    cbxOrdenar->setObjectName(QStringLiteral("cbxOrdenar"));
    cbxOrdenar->addItems({QStringLiteral("Título"), QStringLiteral("Unidade"), QStringLiteral("Estoque Minimo")});
    cbxTipoOrdenacao = new QComboBox(tabLista);
    cbxTipoOrdenacao->setObjectName(QStringLiteral("cbxTipoOrdenacao"));
    cbxTipoOrdenacao->addItems({QStringLiteral("Crescente"), QStringLiteral("Decrescente")});
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar Item"), tabLista));
    busca->addWidget(edtBuscar, 1);
    busca->addWidget(btnLimparBusca);
    busca->addSpacing(20);
    busca->addWidget(new QLabel(QStringLiteral("Ordenar por:"), tabLista));
    busca->addWidget(cbxOrdenar);
    busca->addWidget(new QLabel(QStringLiteral("Tipo Ordenação:"), tabLista));
    busca->addWidget(cbxTipoOrdenacao);

    dbgItens = leave::gradeDe(tabLista, QStringLiteral("dbgItens"), itens);
    dbgItens->setDataSource(dtsItem_);
    // The list is for viewing only. Deleting goes through ExcluirItem, which asks first, and
    // sorting goes through the two combo boxes, so the grid's own Delete key and title click are
    // off.
    dbgItens->setReadOnly(true);
    dbgItens->setDeleteKeyEnabled(false);
    dbgItens->setSortOnTitleClick(false);
    dbgItens->setColumns({{QStringLiteral("EPI"), QStringLiteral("EPI"), 40},
                          {QStringLiteral("calcStatusTexto"), QStringLiteral("Status"), 50},
                          {QStringLiteral("Titulo"), QStringLiteral("Título"), 340},
                          {QStringLiteral("EstoqueMinimo"), QStringLiteral("Estoque Mínimo"), 110},
                          {QStringLiteral("Unidade"), QStringLiteral("Unidade"), 80},
                          {QStringLiteral("calcSaldoEstoque"), QStringLiteral("Estoque Atual"), 100},
                          {QStringLiteral("calcCategoria"), QStringLiteral("Categoria"), 180},
                          {QStringLiteral("Patrimonio"), QStringLiteral("Nº Patrimônio"), 120}});
    // Colours only the status column. The column shows calcStatusTexto, but the colour comes from
    // the number in calcStatus, read for the row being painted and not for the dataset's current
    // record.
    leave::pintaCelulas(dbgItens, [this](const QModelIndex& i) -> QColor {
        const data::Field* f = dbgItens->fieldAt(i.column());
        if (!f || f->fieldName().compare(QStringLiteral("calcStatusTexto"), Qt::CaseInsensitive) != 0) return {};
        const data::Field* s = dmEstoque->cdsItem->findField(QStringLiteral("calcStatus"));
        return corStatus(dmEstoque->cdsItem->valueAt(i.row(), s->index()).toInt());
    });
    lblObs = ui::rotulo(tabLista, QStringLiteral("  Observação do Item"), QStringLiteral("lblObs"));
    mmObs = new QPlainTextEdit(tabLista);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->setReadOnly(true);
    mmObs->setMaximumHeight(70);
    auto* l1 = new QVBoxLayout(tabLista);
    auto* topo = new QHBoxLayout;
    topo->addWidget(gbExibir);
    topo->addWidget(pnCategoria, 1);
    l1->addLayout(topo);
    l1->addLayout(busca);
    l1->addWidget(dbgItens, 1);
    l1->addWidget(legendaEstoque(tabLista));
    l1->addWidget(lblObs);
    l1->addWidget(mmObs);

    // Tab "Controle de Itens".
    lblTituloItem = negrito(tabControle, QStringLiteral("lblTituloItem"));
    lblEstoqueMinimo = negrito(tabControle, QStringLiteral("lblEstoqueMinimo"));
    lblEstoqueAtual = negrito(tabControle, QStringLiteral("lblEstoqueAtual"));
    auto* gbOperacao = ui::grupo(tabControle, QStringLiteral("Filtro de Operações:"), QStringLiteral("rdgOperacao"));
    auto* lo = new QHBoxLayout(gbOperacao);
    rdgOperacao = new QButtonGroup(this);
    rdgOperacao->setObjectName(QStringLiteral("rdgOperacao"));
    ui::opcao(rdgOperacao, lo, QStringLiteral("Todas"), QStringLiteral("rbTodas"), TdmControleEstoque::Todas);
    ui::opcao(rdgOperacao, lo, QStringLiteral("Entrada"), QStringLiteral("rbEntrada"), TdmControleEstoque::Entrada);
    ui::opcao(rdgOperacao, lo, QStringLiteral("Saída"), QStringLiteral("rbSaida"), TdmControleEstoque::Saida);
    rdgOperacao->button(0)->setChecked(true);
    chkFiltroData = new QCheckBox(QStringLiteral("Aplicar Filtro de Data"), tabControle);
    chkFiltroData->setObjectName(QStringLiteral("chkFiltroData"));
    dtpInicio = new ui::SeletorData(tabControle);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFim = new ui::SeletorData(tabControle);
    dtpFim->setObjectName(QStringLiteral("dtpFim"));
    for (QDateEdit* d : {dtpInicio, dtpFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(gbOperacao);
    filtros->addWidget(chkFiltroData);
    filtros->addWidget(new QLabel(QStringLiteral("De:"), tabControle));
    filtros->addWidget(dtpInicio);
    filtros->addWidget(new QLabel(QStringLiteral("Até:"), tabControle));
    filtros->addWidget(dtpFim);
    filtros->addStretch(1);
    filtros->addWidget(ui::botao(tabControle, actExcluirOperacao, QStringLiteral("btnExcluirOperacao")));
    dbgOperacoes = leave::gradeDe(tabControle, QStringLiteral("dbgOperacoes"), dmEstoque->cdsOperacao);
    dbgOperacoes->setReadOnly(true);
    // As in the item list, the Delete key is off, so a movement is removed only through
    // ExcluirOperacao and its question.
    dbgOperacoes->setDeleteKeyEnabled(false);
    dbgOperacoes->setColumns({{QStringLiteral("Registro"), QStringLiteral("Registro Nº"), 80},
                              {QStringLiteral("Data"), QStringLiteral("Data"), 90},
                              {QStringLiteral("calcIcone"), QStringLiteral(" "), 26},
                              {QStringLiteral("calcOperacao"), QStringLiteral("Operação"), 80},
                              {QStringLiteral("Qtd"), QStringLiteral("Quantidade"), 80},
                              {QStringLiteral("calcColaborador"), QStringLiteral("Vínculo com Colaborador"), 260},
                              {QStringLiteral("calcUsuario"), QStringLiteral("Usuário"), 120},
                              {QStringLiteral("calcValorUnitario"), QStringLiteral("Valor Unitário"), 100}});
    mmObsOperacao = new QPlainTextEdit(tabControle);
    mmObsOperacao->setObjectName(QStringLiteral("mmObsOperacao"));
    mmObsOperacao->setReadOnly(true);
    mmObsOperacao->setMaximumHeight(70);
    auto* cab = new QHBoxLayout;
    cab->addWidget(lblTituloItem, 1);
    cab->addWidget(new QLabel(QStringLiteral("Estoque Mínimo:"), tabControle));
    cab->addWidget(lblEstoqueMinimo);
    cab->addSpacing(20);
    cab->addWidget(new QLabel(QStringLiteral("Estoque Atual:"), tabControle));
    cab->addWidget(lblEstoqueAtual);
    auto* l2 = new QVBoxLayout(tabControle);
    l2->addLayout(cab);
    l2->addLayout(filtros);
    l2->addWidget(dbgOperacoes, 1);
    l2->addWidget(new QLabel(QStringLiteral("  Observação da Movimentação Selecionada:"), tabControle));
    l2->addWidget(mmObsOperacao);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addWidget(pgcEstoque, 1);

    // Behaviour.
    ui::aoAcionar(actFechar, [this] { close(); });
    ui::aoAcionar(actNovoItem, [this] { NovoItem(); });
    ui::aoAcionar(actEditarItem, [this] { EditarItem(); });
    ui::aoAcionar(actExcluirItem, [this] { ExcluirItem(); });
    ui::aoAcionar(actEntradaSaida, [this] { EntradaSaida(); });
    ui::aoAcionar(actExcluirOperacao, [this] { ExcluirOperacao(); });
    ui::aoDuploCliqueRegistro(dbgItens, access::Tag::Nenhuma, [this] {
        // A double click does not go through the action, so its enabled state is tested here: with
        // no item to edit, nothing opens.
        if (actEditarItem->isEnabled()) EditarItem();
    });
    // Changing the choice reports two buttons, the one switched off and the one switched on. Only
    // the second is acted on, so the items are read once per change.
    ui::aoAlternarGrupo(rdgExibir, [this](int, bool ligado) {
        if (ligado) AplicaExibir();
    });
    ui::aoMudarIndice(cbxCategoria, [this](int) {
        // While another choice is active the category plays no part in the list, so a change of
        // index needs no new reading.
        if (rdgExibir->checkedId() == TdmControleEstoque::Categoria) AplicaExibir();
    });
    ui::aoAlternar(chkSemCategoria, [this](bool ligado) {
        // The chosen category does not matter while only items without one are listed, so its
        // combo box is disabled for that time.
        cbxCategoria->setEnabled(!ligado);
        AplicaExibir();
    });
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        ui::executa([&] {
            // The previous search is lifted first, whatever was typed. Text made only of spaces
            // therefore just restores the full list.
            dmEstoque->buscaItem(QString());
            if (!t.trimmed().isEmpty()) {
                if (rdgExibir->checkedId() != TdmControleEstoque::Todos) rdgExibir->button(TdmControleEstoque::Todos)->setChecked(true);
                dmEstoque->buscaItem(t);
            }
            atualizaItem();
        });
    });
    ui::aoClicar(btnLimparBusca, access::Tag::Nenhuma, [this] { edtBuscar->clear(); });
    auto ordena = [this](int) {
        // The index of cbxOrdenar is passed on as it is, so the order of its entries is part of
        // the contract with ordena. In the second box, index 1 is "Decrescente".
        ui::executa([this] { dmEstoque->ordena(cbxOrdenar->currentIndex(), cbxTipoOrdenacao->currentIndex() == 1); });
    };
    ui::aoMudarIndice(cbxOrdenar, ordena);
    ui::aoMudarIndice(cbxTipoOrdenacao, ordena);
    // Both events are needed: scrolled covers a move to another item, and dataReset covers the
    // contents being replaced under the cursor.
    connect(itens, &ClientDataSet::scrolled, this, [this] { atualizaItem(); });
    connect(itens, &ClientDataSet::dataReset, this, [this] { atualizaItem(); });
    // Keeps the movement's note and the delete command in step with the selected row. A closed or
    // empty dataset clears the note and disables the command.
    connect(dmEstoque->cdsOperacao, &ClientDataSet::scrolled, this, [this] {
        ClientDataSet* op = dmEstoque->cdsOperacao;
        mmObsOperacao->setPlainText(op->active() && !op->isEmpty() ? op->fieldByName(QStringLiteral("Obs")).asString() : QString());
        actExcluirOperacao->setEnabled(op->active() && !op->isEmpty());
    });
    ui::aoMudarAba(pgcEstoque, [this](int) {
        if (pgcEstoque->currentWidget() != tabControle) return;
        // Without an item there are no movements to show, so the window returns to the list. That
        // switch reports another tab change, which the first test of this handler ends at once.
        if (!dmEstoque->cdsItem->active() || dmEstoque->cdsItem->isEmpty()) {
            pgcEstoque->setCurrentWidget(tabLista);
            return;
        }
        // Every visit to the tab starts with all movements and no date filter. The signals are
        // held back so that the resets do not each trigger a reading; the one call below does it.
        // The two dates keep their values.
        chkFiltroData->blockSignals(true);
        chkFiltroData->setChecked(false);
        chkFiltroData->blockSignals(false);
        rdgOperacao->blockSignals(true);
        rdgOperacao->button(TdmControleEstoque::Todas)->setChecked(true);
        rdgOperacao->blockSignals(false);
        FiltraOperacoes();
    });
    ui::aoAlternarGrupo(rdgOperacao, [this](int, bool ligado) {
        if (ligado) FiltraOperacoes();
    });
    ui::aoAlternar(chkFiltroData, [this] { FiltraOperacoes(); });
    ui::aoTerminarData(dtpInicio, [this](const QDate& d) {
        // Keeps the range in order by moving the other end: with 01/05 to 10/05 set, a start of
        // 15/05 moves the end to 15/05 too. The movements are read again only when the date filter
        // is on.
        if (d > dtpFim->date()) dtpFim->setDate(d);
        if (chkFiltroData->isChecked()) FiltraOperacoes();
    });
    ui::aoTerminarData(dtpFim, [this](const QDate& d) {
        // The same rule from the other side: an end before the start pulls the start back to it.
        if (d < dtpInicio->date()) dtpInicio->setDate(d);
        if (chkFiltroData->isChecked()) FiltraOperacoes();
    });
    atualizaItem();
}

// The datasets belong to dmEstoque and are destroyed only after this body has run. Their handlers
// point at this window and its widgets, so they are removed first, before an event from a closing
// dataset can reach them.
TfrmControleEstoque::~TfrmControleEstoque() {
    dmEstoque->cdsItem->clearEventHandlers();
    dmEstoque->cdsOperacao->clearEventHandlers();
}

int TfrmControleEstoque::exibir() const { return rdgExibir->checkedId(); }

// An index without a button is ignored. Called before the window is shown, it only records the
// choice and sets the panel's visibility; the items are read for it later, in abre.
void TfrmControleEstoque::setExibir(int indice) {
    if (QAbstractButton* b = rdgExibir->button(indice)) b->setChecked(true);
}

void TfrmControleEstoque::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    // A show event can come more than once, for instance when the window is hidden and shown
    // again. The data is loaded on the first one only, so later ones keep the user's filters and
    // position.
    if (aberto_) return;
    aberto_ = true;
    abre();
}

// Sets the starting state once: the date range, the list tab, the categories and then the items.
// The categories come before the items because AplicaExibir takes the category id from the combo
// box.
void TfrmControleEstoque::abre() {
    ui::executa(
        [this] {
            const QDate hoje = QDate::currentDate();
            // Setting the dates here is no choice of the user, so their signals are held back. The
            // range covers the last 30 days: on 31/03 it starts at 01/03.
            dtpInicio->blockSignals(true);
            dtpFim->blockSignals(true);
            dtpInicio->setDate(hoje.addDays(-30));
            dtpFim->setDate(hoje);
            dtpInicio->blockSignals(false);
            dtpFim->blockSignals(false);
            pgcEstoque->setCurrentWidget(tabLista);
            encheCategorias();
            cbxCategoria->blockSignals(true);
            cbxCategoria->setCurrentIndex(cbxCategoria->count() > 0 ? 0 : -1);
            cbxCategoria->blockSignals(false);
        },
        ui::Ampulheta::Sim);
    // The items are read once, for the choice a caller may have preset.
    abrindo_ = true;
    // cdsItem is still closed at this point, and AplicaExibir returns early on a closed dataset
    // unless abrindo_ is set. The flag goes down right after, so it covers this call alone.
    AplicaExibir();
    abrindo_ = false;
    dmEstoque->cdsItem->first();
    atualizaItem();
}

void TfrmControleEstoque::encheCategorias() {
    // The stock categories read again; the chosen one stays when it still exists.
    const QVariant escolhida = cbxCategoria->currentData();
    // The chosen id was read from the combo box before this point, because the refill below
    // empties it.
    dmEstoque->abreCategorias();
    // Clearing and refilling the box changes its index several times. Without the block each
    // change could reach the handler and read the items again with a half-filled list.
    cbxCategoria->blockSignals(true);
    cbxCategoria->clear();
    ClientDataSet* cat = dmEstoque->cdsCategoria;
    for (cat->first(); !cat->eof(); cat->next())
        cbxCategoria->addItem(cat->fieldByName(QStringLiteral("Titulo")).asString(),
                              cat->fieldByName(QStringLiteral("CategoriaID")).asInteger());
    // The category is found again by its id, so it stays chosen even if its title or place in the
    // list changed. If it is gone, the first entry is taken, or -1 when there are no categories.
    const int i = escolhida.isValid() ? cbxCategoria->findData(escolhida) : -1;
    cbxCategoria->setCurrentIndex(i >= 0 ? i : (cbxCategoria->count() > 0 ? 0 : -1));
    cbxCategoria->blockSignals(false);
}

// Reads the items again for the choice, category and check box now on the window. It serves the
// handlers of all three and the first opening.
void TfrmControleEstoque::AplicaExibir() {
    const int escolha = rdgExibir->checkedId();
    pnCategoria->setVisible(escolha == TdmControleEstoque::Categoria);
    // Before the first opening only the panel's visibility is set, which lets setExibir be called
    // on a window not yet shown.
    if (!dmEstoque->cdsItem->active() && !abrindo_) return;
    ui::executa(
        [&] {
            // An empty selection gives an invalid QVariant, whose toInt is 0. In that case the
            // first category is taken, with signals held back so that this method is not entered
            // again.
            if (escolha == TdmControleEstoque::Categoria && cbxCategoria->currentData().toInt() <= 0 && cbxCategoria->count() > 0) {
                cbxCategoria->blockSignals(true);
                cbxCategoria->setCurrentIndex(0);
                cbxCategoria->blockSignals(false);
            }
            dmEstoque->abreItens(escolha, cbxCategoria->currentData().toInt(), chkSemCategoria->isChecked());
        },
        ui::Ampulheta::Sim);
    atualizaItem();
}

// Brings everything that depends on the selected item up to date in both tabs. With the dataset
// closed or without rows, the texts are emptied and the edit and delete commands are disabled.
void TfrmControleEstoque::atualizaItem() {
    ClientDataSet* ds = dmEstoque->cdsItem;
    const bool linhas = ds->active() && !ds->isEmpty();
    const QString titulo = linhas ? ds->fieldByName(QStringLiteral("Titulo")).asString() : QString();
    lblObs->setText(QStringLiteral("  Observação do Item \"%1\":").arg(titulo));
    mmObs->setPlainText(linhas ? ds->fieldByName(QStringLiteral("Obs")).asString() : QString());
    actEditarItem->setEnabled(linhas);
    actExcluirItem->setEnabled(linhas);
    lblTituloItem->setText(titulo);
    lblEstoqueMinimo->setText(linhas ? ds->fieldByName(QStringLiteral("EstoqueMinimo")).asString() : QString());
    lblEstoqueAtual->setText(linhas ? ds->fieldByName(QStringLiteral("calcSaldoEstoque")).asString() : QString());
}

// Reads the selected item's movements with the filters of the second tab. The two dates are always
// passed, but the check box tells whether they are to count.
void TfrmControleEstoque::FiltraOperacoes() {
    ui::executa([this] {
        dmEstoque->abreOperacoes(dmEstoque->itemAtual(), rdgOperacao->checkedId(), chkFiltroData->isChecked(), dtpInicio->date(),
                                 dtpFim->date());
        ClientDataSet* op = dmEstoque->cdsOperacao;
        // The note and the delete command are set here directly, without relying on the scrolled
        // event to come after a new reading.
        mmObsOperacao->setPlainText(!op->isEmpty() ? op->fieldByName(QStringLiteral("Obs")).asString() : QString());
        actExcluirOperacao->setEnabled(!op->isEmpty());
    });
    atualizaItem();
}

// Runs the item editor for a new or the selected item and then refreshes the list. The refresh
// does not depend on whether the editor saved or was cancelled.
void TfrmControleEstoque::abreEditor(bool editar) {
    ui::executa([&] {
        // Taken before the list is read again, since the reading loses the cursor. After a new
        // item is added, the cursor therefore goes back to the item selected before, not to the
        // new one.
        const int atual = dmEstoque->itemAtual();
        auto editor = std::make_unique<TfrmControleEstoqueAddItem>(sessao_, this, editar, atual);
        ui::execModal(editor.get());
        // The categories are read again because they may have changed while the editor was open,
        // and this must precede abreItens, which uses the category then chosen.
        encheCategorias();
        dmEstoque->abreItens(rdgExibir->checkedId(), cbxCategoria->currentData().toInt(), chkSemCategoria->isChecked());
        if (atual > 0) dmEstoque->cdsItem->locate(QStringLiteral("EstoqueItemID"), atual);
    });
    atualizaItem();
}

void TfrmControleEstoque::NovoItem() { abreEditor(false); }

void TfrmControleEstoque::EditarItem() {
    // An id of 0 or less means there is no item to edit, so the editor does not open.
    if (dmEstoque->itemAtual() > 0) abreEditor(true);
}

// Runs the entry and issue window and reads the items again whether or not a batch was stored,
// with the cursor returned to the same item by its id.
void TfrmControleEstoque::EntradaSaida() {
    ui::executa([&] {
        const int atual = dmEstoque->itemAtual();
        auto janela = std::make_unique<TfrmControleEstoqueEntradaSaida>(sessao_, this);
        ui::execModal(janela.get());
        dmEstoque->abreItens(rdgExibir->checkedId(), cbxCategoria->currentData().toInt(), chkSemCategoria->isChecked());
        if (atual > 0) dmEstoque->cdsItem->locate(QStringLiteral("EstoqueItemID"), atual);
    });
    // The movements shown in the second tab may have grown by the batch, so they are read again if
    // that tab is open. Otherwise the next visit to the tab reads them.
    if (pgcEstoque->currentWidget() == tabControle) FiltraOperacoes();
    atualizaItem();
}

void TfrmControleEstoque::ExcluirOperacao() {
    ClientDataSet* op = dmEstoque->cdsOperacao;
    if (!op->active() || op->isEmpty()) return;
    // The question carries an extra warning that the item's balance changes with the removal;
    // without a yes, nothing is touched.
    if (!ui::confirmaExclusao(
            QStringLiteral("a operação selecionada"),
            QStringLiteral("\n\nAtenção: Ao remover uma operação ela irá afetar o saldo do item selecionado.")))
        return;
    ui::executa([this] { dmEstoque->excluiOperacaoAtual(); });
    // The list is read again with the same filters, which also refreshes the note, the delete
    // command and the item labels.
    FiltraOperacoes();
}

void TfrmControleEstoque::ExcluirItem() {
    if (dmEstoque->itemAtual() <= 0) return;
    ui::executa([this] {
        // The count decides the question. With 0 movements it is a plain confirmation; with 3, the
        // text says that 3 movements exist and will be deleted along with the item.
        const int n = dmEstoque->contaOperacoesAtual();
        const QString texto = n == 0 ? QStringLiteral("Tem certeza que deseja remover o item selecionado?")
                                     : QStringLiteral("Foi identificado que existe %1 operação(ões) no item selecionado.\n\n"
                                                      "Ao excluir esse item todas as operações serão excluidas.\n\n"
                                                      "Tem certeza que deseja excluir, mesmo assim?")
                                           .arg(n);
        // A no leaves only the lambda, so atualizaItem below still runs.
        if (!ui::messages().ask(QStringLiteral("Atenção"), texto, ui::Icon::Question, false)) return;
        dmEstoque->excluiItemAtual();
        // The second tab would be showing the movements of an item that no longer exists, so the
        // window goes back to the list.
        pgcEstoque->setCurrentWidget(tabLista);
    });
    atualizaItem();
}

// Used by the report buttons only when there is no main window. A command that is not registered,
// or has no creator, does nothing.
void TfrmControleEstoque::abreRelatorio(const QString& comando) {
    const ui::Comando* cmd = ui::RegistroJanelas::instance().comando(comando);
    if (!cmd || !cmd->cria) return;
    ui::executa([&] {
        // The unique_ptr destroys the report window when the lambda ends, after the modal run.
        // Only a window that is a QDialog is run.
        const std::unique_ptr<QWidget> janela(cmd->cria(this, sessao_));
        if (auto* dlg = qobject_cast<QDialog*>(janela.get())) ui::execModal(dlg);
    });
}

} // namespace talvane
