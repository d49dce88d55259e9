/*
 * Edits a tree of positions, with the candidates in a grid on the left and the chart on the right.
 * Adicionar and Remover take ids from the grid's cursor and the selected node, hand them to the
 * data module and then have Recarrega rebuild the whole tree, so item pointers obtained earlier
 * are no longer valid after it. The id kept in each item under Qt::UserRole ties the tree to the
 * stored rows. The search box filters the candidates, and atualizaAvisos keeps the labels in step
 * with that list.
 */
#include "people/empresa/ufrmOrganograma.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/ui/comando.h"
#include "core/data/datasource.h"
#include "people/empresa/janelasEmpresa.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace talvane {

using namespace talvane::data;
using talvane::people::NoOrganograma;

namespace {

// Builds the item and, by recursion, its whole subtree in the order of filhos. The result has no
// parent yet: the caller owns it until it is added to a tree or to another item.
QTreeWidgetItem* criaItem(const NoOrganograma& no) {
    auto* it = new QTreeWidgetItem(QStringList{no.titulo});
    it->setData(0, Qt::UserRole, no.tituloID);
    for (const NoOrganograma& f : no.filhos) it->addChild(criaItem(f));
    return it;
}

// Searches depth first, testing the item itself before its children, and returns the first match.
// A null start is accepted, so a search in an empty tree simply finds nothing.
QTreeWidgetItem* procura(QTreeWidgetItem* it, int tituloID) {
    if (!it) return nullptr;
    if (it->data(0, Qt::UserRole).toInt() == tituloID) return it;
    for (int i = 0; i < it->childCount(); ++i)
        if (QTreeWidgetItem* achou = procura(it->child(i), tituloID)) return achou;
    return nullptr;
}

} // namespace

TfrmOrganograma::TfrmOrganograma(Sessao& sessao, QWidget* AOwner)
    : ui::TfrmBase(sessao, AOwner), dmOrganograma(new TdmOrganograma(sessao, this)) {
    setObjectName(QStringLiteral("frmOrganograma"));
    setWindowTitle(QStringLiteral("Cadastro do Organograma de Cargos"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(860, 540);

    cdsCargo = dmOrganograma->cdsCargo;
    dtsCargo = new DataSource(cdsCargo, this);
    dtsCargo->setObjectName(QStringLiteral("dtsCargo"));

    // Left: the candidates.
    auto* esquerda = new QVBoxLayout;
    ui::OpcoesBusca opcoesBusca;
    opcoesBusca.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(this, opcoesBusca);
    edtBuscar = busca.busca;
    btnLimparFiltro = qobject_cast<QPushButton*>(busca.limpar);
    // The box starts empty; the textChanged handler below switches the button from then on.
    btnLimparFiltro->setEnabled(false);
    esquerda->addLayout(busca.linha);
    dbgCargo = new ui::DBGrid(this);
    dbgCargo->setObjectName(QStringLiteral("dbgCargo"));
    dbgCargo->setReadOnly(true);
    // The rows are only there to be picked, so the Delete key is turned off as well as editing.
    dbgCargo->setDeleteKeyEnabled(false);
    dbgCargo->setDataSource(dtsCargo);
    dbgCargo->setColumns({{QStringLiteral("Codigo"), QStringLiteral("Código"), 70},
                          {QStringLiteral("Titulo"), QStringLiteral("Cargo"), 250}});
    esquerda->addWidget(dbgCargo, 1);
    lblNenhumCargo = new QLabel(QStringLiteral("Nenhum cargo encontrado."), this);
    lblNenhumCargo->setObjectName(QStringLiteral("lblNenhumCargo"));
    lblNenhumCargo->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(lblNenhumCargo);
    auto* familia = new QHBoxLayout;
    familia->addWidget(new QLabel(QStringLiteral("Família:"), this));
    lblFamilia = new QLabel(this);
    lblFamilia->setObjectName(QStringLiteral("lblFamilia"));
    familia->addWidget(lblFamilia, 1);
    esquerda->addLayout(familia);

    // Middle: add and remove.
    actAdicionar = ui::makeAction(this, QStringLiteral("actAdicionar"), QStringLiteral(">>"),
                                  QStringLiteral("Adicionar | Adiciona o cargo selecionado ao organograma ao lado."),
                                  access::Tag::Inclui);
    actRemover = ui::makeAction(this, QStringLiteral("actRemover"), QStringLiteral("<<"),
                                QStringLiteral("Remover | Remove o cargo selecionado do organograma."),
                                access::Tag::ExcluiImportaExporta);
    // The button and the double click both go through the action, which leaves a single path into
    // Adicionar.
    spdAdicionar = ui::actionButton(actAdicionar, QStringLiteral("spdAdicionar"), this);
    spdRemover = ui::actionButton(actRemover, QStringLiteral("spdRemover"), this);
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(spdAdicionar);
    meio->addWidget(spdRemover);
    meio->addStretch(1);

    // Right: the chart.
    tvOrganograma = new QTreeWidget(this);
    tvOrganograma->setObjectName(QStringLiteral("tvOrganograma"));
    tvOrganograma->setHeaderHidden(true);
    tvOrganograma->setSelectionMode(QAbstractItemView::SingleSelection);
    tvOrganograma->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addLayout(meio);
    corpo->addWidget(tvOrganograma, 1);

    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    QHBoxLayout* rodape = ui::linhaBotoes({btnFechar});

    auto* v = new QVBoxLayout(this);
    v->addLayout(corpo, 1);
    v->addLayout(rodape);

    ui::aoAcionar(actAdicionar, [this] { Adicionar(); });
    ui::aoAcionar(actRemover, [this] { Remover(); });
    // A double click adds as the command does, under its level.
    ui::aoDuploCliqueRegistro(dbgCargo, access::Tag::Nenhuma, [this] { actAdicionar->trigger(); });
    ui::fechaAoClicar(btnFechar, this);
    // The button follows the raw text and the filter the trimmed one: three spaces enable the
    // button but leave the list unfiltered. The predicate captures the text by copy because it
    // stays in use after this handler returns.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        btnLimparFiltro->setEnabled(!t.isEmpty());
        const QString texto = t.trimmed();
        cdsCargo->setFilterPredicate([texto](ClientDataSet& ds) {
            return data::contemTexto(ds.fieldByName(QStringLiteral("Titulo")).asString(), texto);
        });
        cdsCargo->setFiltered(!texto.isEmpty());
        // A new filter can empty the list or change its current row, so the labels are refreshed
        // here without relying on afterScroll.
        atualizaAvisos();
    });
    // Moving to another candidate has to show that candidate's family.
    cdsCargo->afterScroll.liga(this, [this](ClientDataSet&) { atualizaAvisos(); });

    // The chart is built when the window is created.
    ui::executa([this] { Recarrega(-1); });
}

TfrmOrganograma::~TfrmOrganograma() = default;

// The chart has a single root, so the search starts at the first top-level item; with no chart
// that item is null and the result is null too.
QTreeWidgetItem* TfrmOrganograma::itemDoCargo(int tituloID) const {
    return procura(tvOrganograma->topLevelItem(0), tituloID);
}

// A negative selecionar picks the root. An id that is not in the chart makes no selection here.
void TfrmOrganograma::Recarrega(int selecionar) {
    // Read before the tree is cleared: if the read throws, the old tree stays on screen.
    const NoOrganograma raiz = dmOrganograma->organograma();
    tvOrganograma->clear();
    // A root id of 0 means that there is no chart, and the tree stays empty.
    if (raiz.tituloID != 0) {
        tvOrganograma->addTopLevelItem(criaItem(raiz));
        tvOrganograma->expandAll();
        QTreeWidgetItem* alvo = selecionar < 0 ? tvOrganograma->topLevelItem(0) : itemDoCargo(selecionar);
        if (alvo) tvOrganograma->setCurrentItem(alvo);
    }
    // Remembers the current candidate so that reopening the list can return to it; 0 means there
    // was no row to return to.
    int atual = 0;
    if (cdsCargo->active() && !cdsCargo->isEmpty()) atual = cdsCargo->fieldByName(QStringLiteral("TituloID")).asInteger();
    carregaCandidatos(atual);
}

// The labels are refreshed after each reopening, because the new list may be empty or stand on
// another row.
void TfrmOrganograma::carregaCandidatos(int posicionarEm) {
    dmOrganograma->abreCandidatos(posicionarEm);
    atualizaAvisos();
}

void TfrmOrganograma::atualizaAvisos() {
    // A dataset not opened yet counts as empty, which also keeps the family field from being read
    // without a current row.
    const bool vazio = !cdsCargo->active() || cdsCargo->isEmpty();
    lblNenhumCargo->setVisible(vazio);
    lblFamilia->setText(vazio ? QString() : cdsCargo->fieldByName(QStringLiteral("Familia")).asString());
}

// Puts the current candidate under the selected node, or makes it the root when the chart is
// empty; that is the one case where no selection is needed.
void TfrmOrganograma::Adicionar() {
    QTreeWidgetItem* pai = tvOrganograma->currentItem();
    const bool arvoreVazia = tvOrganograma->topLevelItemCount() == 0;
    if (!arvoreVazia && !pai) {
        ui::showInfo(QStringLiteral("Necessário selecionar o cargo pai no organogrma."));
        return;
    }
    if (!cdsCargo->active() || cdsCargo->isEmpty()) {
        ui::showInfo(QStringLiteral("Nenhum cargo para ser adicionado."));
        return;
    }
    const bool feito = ui::executa([&] {
        // The id has to be read before next() moves the cursor. With candidates 4, 7 and 9, adding
        // 7 leaves seguinte at 9; adding 9 reaches the end and leaves it at 0.
        const int cargo = cdsCargo->fieldByName(QStringLiteral("TituloID")).asInteger();
        // The candidate after the one added takes the cursor (the first when it was the last).
        int seguinte = 0;
        cdsCargo->next();
        if (!cdsCargo->eof()) seguinte = cdsCargo->fieldByName(QStringLiteral("TituloID")).asInteger();
        // Taken from the item now, because Recarrega clears the tree and deletes the item pai
        // points to. A parent of 0 goes with the first position of an empty chart.
        const int tituloPai = arvoreVazia ? 0 : pai->data(0, Qt::UserRole).toInt();
        dmOrganograma->adiciona(tituloPai, cargo);
        // The parent stays selected, so several children can be added one after another; a new
        // root is selected itself.
        Recarrega(arvoreVazia ? cargo : tituloPai);
        // Recarrega has already reopened the candidates at the row the cursor stood on; this
        // second opening places them by seguinte instead.
        carregaCandidatos(seguinte);
    });
    // After a failure (shown) the chart is read again as the database holds it.
    if (!feito) ui::executaSemAviso([this] { Recarrega(-1); });
}

void TfrmOrganograma::Remover() {
    QTreeWidgetItem* no = tvOrganograma->currentItem();
    // Together with the next check this guarantees that no is not null below: a chart needs a
    // selection, and an empty chart ends the method.
    if (tvOrganograma->topLevelItemCount() > 0 && !no) {
        ui::showInfo(QStringLiteral("Necessário selecionar um cargo do organograma para ser excluido."));
        return;
    }
    if (tvOrganograma->topLevelItemCount() == 0) {
        ui::showInfo(QStringLiteral("Nenhum cargo para ser removido."));
        return;
    }
    const QString pergunta = QStringLiteral("Se remover o cargo \"%1\" do organograma,\n"
                                            " todos os seus filhos serão excluidos também.\n\nDeseja mesmo remove-lo?")
                                 .arg(no->text(0));
    // Nothing is written before this answer, since removing a node takes its descendants with it.
    if (!ui::confirm(pergunta)) return;
    ui::executa([&] {
        const int cargo = no->data(0, Qt::UserRole).toInt();
        // The parent's id must be read before Recarrega deletes the items. It becomes the new
        // selection; for the root there is no parent, and -1 asks for whatever root is left. If
        // remove throws, the reload is skipped and the tree stays as it was.
        QTreeWidgetItem* acima = no->parent();
        const int selecionar = acima ? acima->data(0, Qt::UserRole).toInt() : -1;
        dmOrganograma->remove(cargo);
        Recarrega(selecionar);
    });
}

} // namespace talvane
