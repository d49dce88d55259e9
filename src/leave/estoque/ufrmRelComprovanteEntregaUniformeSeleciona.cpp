/*
 * Builds a uniform declaration from two marked lists, employees on the left and stock items with
 * an editable quantity on the right. The constructor wires the widgets, loads both datasets and
 * the category box, and then applies the first filter. Category, the EPI check box and the search
 * text all feed FiltraItens, which replaces the predicate on cdsItem and refreshes the labels.
 * Marks live in the datasets, where AlternaColaborador and AlternaItem flip them. Gerar collects
 * the marked items and employees, refuses to go on if either list is empty, and previews the
 * report held in documento.
 */
#include "leave/estoque/ufrmRelComprovanteEntregaUniformeSeleciona.h"
#include "core/data/textoportugues.h"
#include "leave/estoque/udmRelatoriosEstoque.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/ui/seletordata.h"
#include "leave/listamarcavel.h"
#include "leave/estoque/selecaoEPI.h"
#include "session/logotipo.h"
#include "core/ui/mudanca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

using namespace leave::epi;

// ---- uniform declaration ----------------------------------------------------------------

TfrmRelComprovanteEntregaUniformeSeleciona::TfrmRelComprovanteEntregaUniformeSeleciona(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelComprovanteEntregaUniformeSeleciona"));
    setWindowTitle(QStringLiteral("Comprovante de Recebimento e Uso de Uniforme"));
    resize(1040, 600);
    const ListaAtivos ativos = listaAtivos(this, QStringLiteral("Procurar:"), 300, [this] { AlternaColaborador(); });
    cdsColaborador = ativos.dados;
    dm_ = new TdmRelComprovanteEntregaUniformeSeleciona(this);
    // The same dataset the module fills and itensMarcados works for, so marks and quantities
    // entered through the grid need no copying back.
    cdsItem = dm_->cdsItem;
    const ui::LinhaBusca& busca = ativos.busca;
    edtBuscar = busca.busca;
    dbgColaborador = ativos.grade;
    lblTotal = ativos.total;

    cbxCategoria = new QComboBox(this);
    cbxCategoria->setObjectName(QStringLiteral("cbxCategoria"));
    chkRemoverEPI = new QCheckBox(QStringLiteral("Remover EPI da Listagem"), this);
    chkRemoverEPI->setObjectName(QStringLiteral("chkRemoverEPI"));
    edtProcurarItem = new QLineEdit(this);
    edtProcurarItem->setObjectName(QStringLiteral("edtProcurarItem"));
    lblCategoria = cabecalho(this, QStringLiteral("Todas"));
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    lblTotalItens = ui::rotulo(this, QString(), QStringLiteral("lblTotalItens"));
    dbgItem = leave::gradeMarcavel(this, QStringLiteral("dbgItem"), cdsItem);
    // The grid has to accept typing for the quantity column. Row selection is turned off so that a
    // single cell can be current and open its editor.
    dbgItem->setReadOnly(false);
    dbgItem->setRowSelect(false);
    dbgItem->dataModel()->setEditable(true);
    dbgItem->setColumns({{kMarca, QStringLiteral("Selecionado"), 90},
                         {QStringLiteral("icalcQtd"), QStringLiteral("Qtd Entrega"), 90},
                         {QStringLiteral("Titulo"), QStringLiteral("Título"), 260},
                         {QStringLiteral("Unidade"), QStringLiteral("Unidade"), 70},
                         {QStringLiteral("EPI"), QStringLiteral("EPI"), 40}});
    btnGerar = ui::botao(this, QStringLiteral("&Gerar Declaração"), QStringLiteral("btnGerar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));

    auto* esq = new QVBoxLayout;
    esq->addLayout(busca.linha);
    esq->addWidget(new QLabel(QStringLiteral("Listagem de Colaboradores Admitidos:"), this));
    esq->addWidget(dbgColaborador, 1);
    esq->addWidget(lblTotal, 0, Qt::AlignRight);
    auto* dir = new QVBoxLayout;
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Categoria:"), this));
    filtros->addWidget(cbxCategoria, 1);
    filtros->addWidget(chkRemoverEPI);
    dir->addLayout(filtros);
    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar:"), this));
    procura->addWidget(edtProcurarItem, 1);
    dir->addLayout(procura);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Lista de itens da Categoria:"), this));
    titulo->addWidget(lblCategoria);
    titulo->addStretch(1);
    dir->addLayout(titulo);
    dir->addWidget(dbgItem, 1);
    dir->addWidget(lblTotalItens, 0, Qt::AlignRight);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esq, 1);
    corpo->addLayout(dir, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho(this, QStringLiteral("DECLARAÇÃO DE USO E RECEBIMENTO DE UNIFORME PROFISSIONAL")));
    raiz->addLayout(corpo, 1);
    raiz->addLayout(ui::linhaBotoes({btnGerar, btnFechar}));

    // A double click on the quantity opens its editor; anywhere else on the
    // row it toggles the mark. (The view reports the double click before it
    // opens the editor, so the command path has nothing typed to commit yet.)
    ui::aoDuploClique(dbgItem, access::Tag::Nenhuma, [this](const QModelIndex& i) {
        // A column without a field gives null here and falls through to the toggle, like a column
        // other than the quantity.
        const data::Field* f = dbgItem->fieldAt(i.column());
        if (f && f->fieldName() == QStringLiteral("icalcQtd")) return;
        AlternaItem();
    });
    // These handlers are connected before the category box is filled, which is why the fill below
    // blocks its signals.
    ui::aoMudarIndice(cbxCategoria, [this] { FiltraItens(); });
    ui::aoAlternar(chkRemoverEPI, [this](bool ligado) {
        QFont f = chkRemoverEPI->font();
        f.setBold(ligado);
        chkRemoverEPI->setFont(f);
        FiltraItens();
    });
    connect(edtProcurarItem, &QLineEdit::textChanged, this, [this] { FiltraItens(); });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnFechar, this);

    // ativos is captured by reference, so this work has to finish before the constructor returns.
    ui::executa(
        [this, &ativos] {
            ativos.modulo->enche(sessao_);
            dm_->enche(sessao_);
            // Adding the first entry to an empty combo box moves its index from -1 to 0, which
            // would run FiltraItens halfway through the load.
            cbxCategoria->blockSignals(true);
            // The item data drives the filter, not the position: -1 means no category restriction
            // and 0 means items whose CategoriaID is null. The entries added in the loop carry
            // their own category id.
            cbxCategoria->addItem(QStringLiteral("Todas Categorias"), -1);
            cbxCategoria->addItem(QStringLiteral("Sem Categoria"), 0);
            for (const auto& [id, nome] : leave::epi::categoriasComItens(sessao_)) cbxCategoria->addItem(nome, id);
            cbxCategoria->setCurrentIndex(0);
            cbxCategoria->blockSignals(false);
        },
        ui::Ampulheta::Sim);
    ativos.conta();
    // Signals were blocked during the fill, so the first filter, the category label and the item
    // total have to be produced by this explicit call.
    FiltraItens();
}

void TfrmRelComprovanteEntregaUniformeSeleciona::FiltraItens() {
    // With no current entry currentData is invalid and toInt would give 0, which means "Sem
    // Categoria"; the check falls back to -1, all categories, instead.
    const int categoria = cbxCategoria->currentData().isValid() ? cbxCategoria->currentData().toInt() : -1;
    const bool semEPI = chkRemoverEPI->isChecked();
    const QString texto = edtProcurarItem->text().trimmed();
    lblCategoria->setText(categoria == -1 ? QStringLiteral("Todas") : categoria == 0 ? QStringLiteral("Sem Categoria") : cbxCategoria->currentText());
    ui::executa([&] {
        // Settles a row still being edited, such as a quantity being typed, before the filter
        // changes which rows are visible.
        cdsItem->checkBrowseMode();
        // The current item stays current while the filter still shows it.
        const QVariant atual = cdsItem->isEmpty() ? QVariant() : cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).value();
        // Filtering is switched off while the predicate is replaced and on again afterwards, so
        // the rows are evaluated against the new criteria.
        cdsItem->setFiltered(false);
        // The criteria are captured by value because the dataset keeps the predicate after this
        // method has returned and its locals are gone.
        cdsItem->setFilterPredicate([categoria, semEPI, texto](ClientDataSet& d) {
            const data::Field& cat = d.fieldByName(QStringLiteral("CategoriaID"));
            // With categoria -1 neither category test applies. With 0, a row that has a
            // CategoriaID is dropped; with 5, a row of category 7 is dropped by the next test. A
            // row must also pass the EPI and text tests to stay.
            if (categoria == 0 && !cat.isNull()) return false;
            if (categoria > 0 && cat.asInteger() != categoria) return false;
            if (semEPI && d.fieldByName(QStringLiteral("EPI")).asBoolean()) return false;
            return texto.isEmpty() || data::contemTexto(d.fieldByName(QStringLiteral("Titulo")).asString(), texto);
        });
        cdsItem->setFiltered(true);
        // atual is null when no row was visible before, and then no search is made. If the former
        // item is now filtered out, the cursor goes to the first remaining row.
        if (!atual.isNull() && !cdsItem->locate(QStringLiteral("EstoqueItemID"), atual)) cdsItem->first();
    });
    lblTotalItens->setText(QStringLiteral("Total de %1 itens  ").arg(cdsItem->recordCount()));
}

// Qt sends ActivationChange both when the window gains and when it loses activation;
// isActiveWindow keeps the gain. The active test skips the refilter while the item dataset is not
// open.
void TfrmRelComprovanteEntregaUniformeSeleciona::changeEvent(QEvent* event) {
    ui::TfrmBase::changeEvent(event);
    // Back in the window, the item list is filtered again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && cdsItem->active()) FiltraItens();
}

void TfrmRelComprovanteEntregaUniformeSeleciona::AlternaColaborador() {
    ui::executa([this] { leave::alternaMarca(cdsColaborador); });
}

// The mark field is made writable just for the toggle and read-only again afterwards, so that in
// this editable grid the mark changes through this method rather than by typing in its cell.
void TfrmRelComprovanteEntregaUniformeSeleciona::AlternaItem() {
    ui::executa([this] {
        data::Field& f = cdsItem->fieldByName(kMarca);
        f.readOnly = false;
        leave::alternaMarca(cdsItem);
        f.readOnly = true;
    });
}

// Items are checked before employees, so with both lists unmarked the user sees the item message
// alone. Either early return leaves the result false and documento unchanged.
bool TfrmRelComprovanteEntregaUniformeSeleciona::Gerar() {
    bool gerado = false;
    ui::executa(
        [&] {
            const QList<leave::ItemDeclaracao> itens = dm_->itensMarcados();
            const QList<int> pessoas = inteiros(leave::marcados(cdsColaborador, QStringLiteral("ColaboradorID")));
            if (itens.isEmpty()) {
                atencao(QStringLiteral("Necessário selecionar ao menos um Item do estoque."));
                return;
            }
            if (pessoas.isEmpty()) {
                atencao(QStringLiteral("Necessário selecionar ao menos um Colaborador."));
                return;
            }
            // The company, its employees and its logo are all taken for the session's EmpresaID,
            // while the items come from the marked rows gathered above.
            documento = leave::relatorioDeclaracaoUniforme(leave::empresaRelatorio(sessao_, sessao_.EmpresaID),
                                                           leave::colaboradoresDeclaracao(sessao_, sessao_.EmpresaID, pessoas), itens,
                                                           leave::logotipoSilencioso(sessao_, sessao_.EmpresaID));
            // Marks success as soon as the document exists; what the user does in the preview does
            // not alter the result.
            gerado = true;
            report::showPreview(documento, this, QStringLiteral("Comprovante de Recebimento e Uso de Uniforme"),
                                QStringLiteral("rvpDeclaracaoUsoRecebimentoItemEstoque"));
        },
        ui::Ampulheta::Sim);
    return gerado;
}

} // namespace talvane
