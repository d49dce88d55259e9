/*
 * Shows the branches in a searchable list and returns the ones marked, either as one branch
 * written into a person's record (Tipo 1) or as a list for the caller (Tipo 2). Both constructors
 * build the widgets with monta and then load the rows with carrega, passing the branches to mark
 * beforehand. The data module holds the rows and the marks; the window forwards clicks to it and
 * asks it for the choice in Confirmar. The results are left in public fields, which the opener
 * reads after the window closes.
 */
#include "comum/ufrmSelectFilial.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmSelectFilial::TfrmSelectFilial(Sessao& sessao, QWidget* AOwner, ClientDataSet* colaborador, QLabel* lblFilial)
    : ui::TfrmBase(sessao, AOwner), Tipo(1), dmSelectFilial(new TdmSelectFilial(sessao, 1, this)),
      colaborador_(colaborador), lblColaborador_(lblFilial) {
    // monta must come before carrega: it sets cdsFilial and creates lblTotal, and carrega uses
    // both.
    monta();
    QList<int> atual;
    // A missing, closed or empty dataset, or a null branch in the record, leaves the list empty,
    // and the data module then gets no branch to mark.
    if (colaborador && colaborador->active() && !colaborador->isEmpty()) {
        const Field& f = colaborador->fieldByName(QStringLiteral("EmpresaIDFilial"));
        if (!f.isNull()) atual << f.asInteger();
    }
    carrega(atual);
}

TfrmSelectFilial::TfrmSelectFilial(Sessao& sessao, QWidget* AOwner, const QList<int>& selecao)
    : ui::TfrmBase(sessao, AOwner), Tipo(2), dmSelectFilial(new TdmSelectFilial(sessao, 2, this)) {
    monta();
    carrega(selecao);
}

TfrmSelectFilial::~TfrmSelectFilial() = default;

void TfrmSelectFilial::monta() {
    setObjectName(QStringLiteral("frmSelectFilial"));
    setWindowTitle(QStringLiteral("Selecionar a Filial"));
    resize(620, 420);

    // The rows belong to the data module; the window keeps only a pointer for the grid, the search
    // and the counts.
    cdsFilial = dmSelectFilial->cdsFilial;
    dtsFilial = new DataSource(cdsFilial, this);

    auto* topo = new QLabel(QStringLiteral(" Selecione a Filial."), this);
    QFont f = topo->font();
    f.setBold(true);
    topo->setFont(f);
    ui::OpcoesBusca opcoesBusca;
    opcoesBusca.dica = QStringLiteral("Busca por : Nome");
    const ui::LinhaBusca busca = ui::linhaBusca(this, opcoesBusca);
    edtBuscar = busca.busca;
    btnLimparFiltro = qobject_cast<QPushButton*>(busca.limpar);

    dbgFilial = new ui::DBGrid(this);
    dbgFilial->setObjectName(QStringLiteral("dbgFilial"));
    // Rows are marked through MarcaLinhaAtual, so the grid itself accepts neither typing nor the
    // Delete key.
    dbgFilial->setReadOnly(true);
    dbgFilial->setDeleteKeyEnabled(false);
    dbgFilial->setSortOnTitleClick(false);
    dbgFilial->setDataSource(dtsFilial);
    dbgFilial->setColumns({{TdmSelectFilial::kMarca, QStringLiteral("Selecionado"), 80},
                           {QStringLiteral("Matriz"), QStringLiteral("Matriz"), 55},
                           {QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"), 210},
                           {QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 210}});

    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal, 1);
    rodape->addWidget(btnConfirmar);
    rodape->addWidget(btnFechar);

    auto* v = new QVBoxLayout(this);
    v->addWidget(topo);
    v->addLayout(busca.linha);
    v->addWidget(dbgFilial, 1);
    v->addLayout(rodape);

    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString texto = t.trimmed();
        // The text is captured by value because the predicate stays with the dataset after this
        // handler returns. A row is kept when either of its two names contains the text. Blank
        // text switches the filter off, so its predicate is not consulted.
        cdsFilial->setFilterPredicate([texto](ClientDataSet& ds) {
            return data::contemTexto(ds.fieldByName(QStringLiteral("NomeFantasia")).asString(), texto) ||
                   data::contemTexto(ds.fieldByName(QStringLiteral("RazaoSocial")).asString(), texto);
        });
        cdsFilial->setFiltered(!texto.isEmpty());
    });
    // Marking branches chooses them; the choice is written by the window that asked.
    if (Tipo == 1) ui::aoClicarItem(dbgFilial, access::Tag::Nenhuma, [this](const QModelIndex&) { MarcaLinhaAtual(); });
    else ui::aoDuploCliqueRegistro(dbgFilial, access::Tag::Nenhuma, [this] { MarcaLinhaAtual(); });
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { Confirmar(); });
    ui::fechaAoClicar(btnFechar, this);
    // The window that opens the picker reads the choice after it closes and
    // then frees it: the picker does not free itself (two owners would free
    // it twice when events run between its close and its owner's delete).
}

void TfrmSelectFilial::carrega(const QList<int>& preSelecao) {
    ui::executa([&] {
        dmSelectFilial->carrega(preSelecao);
        // The total is counted once per load, so typing in the search does not change it.
        lblTotal->setText(QStringLiteral("Total de Filiais: %1   ").arg(cdsFilial->recordCount()));
    });
}

bool TfrmSelectFilial::marcado(int empresaID) const { return dmSelectFilial->marcado(empresaID); }

void TfrmSelectFilial::MarcaLinhaAtual() { dmSelectFilial->marcaLinhaAtual(); }

bool TfrmSelectFilial::Confirmar() {
    // An empty list means there is nothing to choose only while no search is active. When a search
    // hides every row, the confirmation goes on with whatever the data module reports as chosen.
    if (cdsFilial->isEmpty() && !cdsFilial->filtered()) {
        reject();
        return false;
    }
    const TdmSelectFilial::Escolha e = dmSelectFilial->escolha();
    const QList<int>& ids = e.ids;
    const QStringList& nomes = e.nomes;
    const int idEscolhido = e.idEscolhido;
    const QString& nomeEscolhido = e.nomeEscolhido;
    // Kind 2 ends here and touches no dataset. Having nothing marked is not refused: the result is
    // then whatever escolha returned, and the window still closes as accepted.
    if (Tipo == 2) {
        listaFilialSelecionada = ids;
        lblFilial = nomes.join(QStringLiteral(", "));
        accept();
        return true;
    }
    // Stored before the record is written, so these fields hold the choice even if the write below
    // fails.
    filialEscolhida = idEscolhido;
    nomeFilialEscolhida = nomeEscolhido;
    // An id of 0 means no branch was chosen and leaves the person as it was. Both pointers are
    // QPointer, so they read as null if the caller's dataset or label was destroyed while the
    // window was open.
    if (idEscolhido != 0 && colaborador_ && colaborador_->active() && !colaborador_->isEmpty()) {
        const bool feito = ui::executa([&] {
            Field& f = colaborador_->fieldByName(QStringLiteral("EmpresaIDFilial"));
            // With 7 stored, choosing 7 writes nothing and choosing 9 writes 9. A null field is
            // written for any chosen branch. A record already in edit stays in that same edit,
            // together with its other pending changes.
            if (f.isNull() || f.asInteger() != idEscolhido) {
                if (!colaborador_->isEditing()) colaborador_->edit();
                colaborador_->fieldByName(QStringLiteral("EmpresaIDFilial")).setValue(idEscolhido);
            }
            // QLabel guesses the format by default, so a name containing something like "<b>"
            // would be rendered as markup; plain text shows it literally.
            if (lblColaborador_) lblColaborador_->setTextFormat(Qt::PlainText);
            if (lblColaborador_) lblColaborador_->setText(nomeEscolhido);
            return true;
        });
        // When the write fails the window stays open, so the user can confirm again or close it.
        if (!feito) return false;
    }
    accept();
    return true;
}

} // namespace talvane
