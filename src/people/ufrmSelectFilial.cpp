/*
 * Shows the session's company and its branches in an in-memory dataset and lets the user mark one
 * (Tipo 1) or several (Tipo 2). Both constructors build the window first and then load the rows,
 * because loading fills the dataset that monta creates. Marks live in a Boolean column of that
 * dataset, so they survive changes of the search filter. Confirmar gathers them over the
 * unfiltered rows and either writes the single choice into the employee dataset or leaves the list
 * in public members. The dataset's cursor and filter are shared by marking and confirming, which
 * both save and restore them.
 */
#include "ufrmSelectFilial.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "janelasEmpresa.h"
#include "core/ui/dbgrid.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

namespace {
const QString kID = QStringLiteral("EmpresaID");
const QString kMarca = QStringLiteral("icalcSelecionado");
} // namespace

// Tipo is set in the initialiser list because monta and carrega both branch on it. The employee's
// present branch, when there is one, is marked in advance; an inactive or empty dataset or a null
// field leaves the list unmarked.
TfrmSelectFilial::TfrmSelectFilial(Sessao& sessao, QWidget* AOwner, ClientDataSet* colaborador, QLabel* lblFilial)
    : ui::TfrmBase(sessao, AOwner), Tipo(1), colaborador_(colaborador), lblColaborador_(lblFilial) {
    monta();
    QList<int> atual;
    if (colaborador && colaborador->active() && !colaborador->isEmpty()) {
        const Field& f = colaborador->fieldByName(QStringLiteral("EmpresaIDFilial"));
        if (!f.isNull()) atual << f.asInteger();
    }
    carrega(atual);
}

TfrmSelectFilial::TfrmSelectFilial(Sessao& sessao, QWidget* AOwner, const QList<int>& selecao)
    : ui::TfrmBase(sessao, AOwner), Tipo(2) {
    monta();
    carrega(selecao);
}

// The handlers go before the base class destructor runs, so no dataset event can reach a form that
// is already partly destroyed.
TfrmSelectFilial::~TfrmSelectFilial() { cdsFilial->clearEventHandlers(); }

void TfrmSelectFilial::monta() {
    setObjectName(QStringLiteral("frmSelectFilial"));
    setWindowTitle(QStringLiteral("Selecionar a Filial"));
    resize(620, 420);

    cdsFilial = new ClientDataSet(this, QStringLiteral("cdsFilial"));
    cdsFilial->addField(kID, FieldType::Integer);
    cdsFilial->addField(QStringLiteral("Matriz"), FieldType::Boolean);
    cdsFilial->addField(QStringLiteral("NomeFantasia"), FieldType::String, 150);
    cdsFilial->addField(QStringLiteral("RazaoSocial"), FieldType::String, 150);
    cdsFilial->addField(kMarca, FieldType::Boolean);
    cdsFilial->createDataSet();
    dtsFilial = new DataSource(cdsFilial, this);

    auto* topo = new QLabel(QStringLiteral(" Selecione a Filial."), this);
    QFont f = topo->font();
    f.setBold(true);
    topo->setFont(f);
    const people::LinhaBusca busca = people::montaLinhaBusca(this);
    edtBuscar = busca.edtBuscar;
    btnLimparFiltro = busca.btnLimparFiltro;

    dbgFilial = new ui::DBGrid(this);
    dbgFilial->setObjectName(QStringLiteral("dbgFilial"));
    dbgFilial->setReadOnly(true);
    dbgFilial->setDeleteKeyEnabled(false);
    dbgFilial->setSortOnTitleClick(false);
    dbgFilial->setDataSource(dtsFilial);
    dbgFilial->setColumns({{kMarca, QStringLiteral("Selecionado"), 80},
                           {QStringLiteral("Matriz"), QStringLiteral("Matriz"), 55},
                           {QStringLiteral("NomeFantasia"), QStringLiteral("Nome Fantasia"), 210},
                           {QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 210}});

    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnConfirmar = people::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = people::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal, 1);
    rodape->addWidget(btnConfirmar);
    rodape->addWidget(btnFechar);

    auto* v = new QVBoxLayout(this);
    v->addWidget(topo);
    v->addLayout(busca.linha);
    v->addWidget(dbgFilial, 1);
    v->addLayout(rodape);

    // Each change of the text installs a new predicate holding its own copy of the trimmed text,
    // then switches the filter on or off. Blank text shows every row again. A row stays when
    // either name contains the text, so "nor" finds "Loja Norte" by its trade name alone.
    connect(edtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString texto = t.trimmed();
        cdsFilial->setFilterPredicate([texto](ClientDataSet& ds) {
            return ds.fieldByName(QStringLiteral("NomeFantasia")).asString().contains(texto, Qt::CaseInsensitive) ||
                   ds.fieldByName(QStringLiteral("RazaoSocial")).asString().contains(texto, Qt::CaseInsensitive);
        });
        cdsFilial->setFiltered(!texto.isEmpty());
    });
    // With a single choice one click is enough, since it only moves the mark. With several choices
    // a click just selects the row and a double click toggles it, so walking through the list
    // changes nothing.
    if (Tipo == 1)
        connect(dbgFilial, &QAbstractItemView::clicked, this, [this] { MarcaLinhaAtual(); });
    else
        connect(dbgFilial, &ui::DBGrid::recordDoubleClicked, this, [this] { MarcaLinhaAtual(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The form deletes itself once it is closed, so it must be created with new, and its results
    // must be read before the deferred deletion runs.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

// Appends one row per company and marks those in preSelecao. The first half of the query gives the
// session's own company with Matriz 1, the second the companies that point to it with Matriz 0.
// Ordering by column 4 descending puts the head office first, and Confirmar relies on that when
// nothing is marked. Without a connection the list stays empty.
void TfrmSelectFilial::carrega(const QList<int>& preSelecao) {
    if (!sessao_.conexao) return;
    try {
        SqlQuery q(sessao_.conexao,
                   QStringLiteral("SELECT EmpresaID, NomeFantasia, RazaoSocial, 1 AS Matriz FROM Empresa "
                                  "WHERE EmpresaID = :EmpresaID "
                                  "UNION ALL "
                                  "SELECT EmpresaID, NomeFantasia, RazaoSocial, 0 AS Matriz FROM Empresa "
                                  "WHERE EmpresaMatrizID = :EmpresaID "
                                  "ORDER BY 4 DESC, 2, 1"));
        q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        q.open();
        // Keeps the grid from following every append; the catch block has to undo this if a row
        // fails midway.
        cdsFilial->disableControls();
        for (q.first(); !q.eof(); q.next()) {
            const int id = q.value(0).toInt();
            const bool matriz = q.value(3).toInt() == 1;
            cdsFilial->append();
            cdsFilial->fieldByName(kID).setValue(id);
            cdsFilial->fieldByName(QStringLiteral("Matriz")).setValue(matriz);
            cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).setValue(q.value(1));
            cdsFilial->fieldByName(QStringLiteral("RazaoSocial")).setValue(q.value(2));
            // Kind 2 with nothing chosen yet starts from the head office.
            const bool marcar = preSelecao.contains(id) || (Tipo == 2 && preSelecao.isEmpty() && matriz);
            cdsFilial->fieldByName(kMarca).setValue(marcar);
            cdsFilial->post();
        }
        // Makes the loaded rows the baseline, so they do not count as pending insertions.
        cdsFilial->mergeChangeLog();
        cdsFilial->first();
        cdsFilial->enableControls();
        // The head office is a row too: with three branches the label shows 4.
        lblTotal->setText(QStringLiteral("Total de Filiais: %1   ").arg(cdsFilial->recordCount()));
    } catch (const std::exception& e) {
        // The error may come from the query, before the controls were disabled, so they are
        // enabled again only if needed.
        if (cdsFilial->controlsDisabled()) cdsFilial->enableControls();
        ui::showError(ui::errorText(e));
    }
}

// Acts on the row under the cursor, so callers must have placed it on one.
void TfrmSelectFilial::marca(bool valor) {
    cdsFilial->edit();
    cdsFilial->fieldByName(kMarca).setValue(valor);
    cdsFilial->post();
}

// A result that is null or invalid reads as false, so a company without a value counts as
// unmarked.
bool TfrmSelectFilial::marcado(int empresaID) const {
    const QVariant v = cdsFilial->lookup(kID, {empresaID}, kMarca);
    return v.toBool();
}

// For Tipo 1 it clears all marks and sets the current one, so clicking a marked row leaves it
// marked. For Tipo 2 it flips the current row only.
void TfrmSelectFilial::MarcaLinhaAtual() {
    if (cdsFilial->isEmpty()) return;
    if (Tipo == 1) {
        // One row: every other mark goes, and the cursor comes back to the row.
        const quint64 aqui = cdsFilial->bookmark();
        const bool filtrado = cdsFilial->filtered();
        cdsFilial->disableControls();
        // A marked row may be hidden by the search text; with the filter left on it would keep its
        // mark and two rows would end up marked.
        cdsFilial->setFiltered(false);
        for (cdsFilial->first(); !cdsFilial->eof(); cdsFilial->next())
            if (cdsFilial->fieldByName(kMarca).asBoolean()) marca(false);
        cdsFilial->setFiltered(filtrado);
        // The cursor is placed after the filter is back, as the last move before marking. The
        // filter looks only at the two names, so changing the mark cannot drop the row from view.
        cdsFilial->gotoBookmark(aqui);
        marca(true);
        cdsFilial->enableControls();
    } else {
        marca(!cdsFilial->fieldByName(kMarca).asBoolean());
    }
}

// Returns true when the dialog was accepted. False means either that there was nothing to choose,
// and the dialog was rejected, or that writing to the employee failed, and it stays open.
bool TfrmSelectFilial::Confirmar() {
    // An empty view with the filter on only means that the search matched nothing; the rows behind
    // it still count, so that case goes on.
    if (cdsFilial->isEmpty() && !cdsFilial->filtered()) {
        reject();
        return false;
    }
    // Marks count in list order over every row, whatever the filter shows.
    const bool filtrado = cdsFilial->filtered();
    // Zero stands for no current row, when the search hides everything.
    const quint64 aqui = cdsFilial->isEmpty() ? 0 : cdsFilial->bookmark();
    cdsFilial->disableControls();
    cdsFilial->setFiltered(false);
    QList<int> ids;
    QStringList nomes;
    quint64 primeiroMarcado = 0;
    for (cdsFilial->first(); !cdsFilial->eof(); cdsFilial->next()) {
        if (!cdsFilial->fieldByName(kMarca).asBoolean()) continue;
        if (ids.isEmpty()) primeiroMarcado = cdsFilial->bookmark();
        ids << cdsFilial->fieldByName(kID).asInteger();
        nomes << cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
    }
    int idEscolhido = 0;
    QString nomeEscolhido;
    // If "Loja Norte" is marked but the search hides it and the cursor is on "Loja Sul", "Loja
    // Norte" is still chosen.
    if (Tipo == 1) {
        // The first marked row; with none, the row the cursor is on.
        if (primeiroMarcado) cdsFilial->gotoBookmark(primeiroMarcado);
        else if (aqui) cdsFilial->gotoBookmark(aqui);
        else cdsFilial->first();
        if (!cdsFilial->isEmpty()) {
            idEscolhido = cdsFilial->fieldByName(kID).asInteger();
            nomeEscolhido = cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
        }
    } else if (ids.isEmpty()) {
        // Nothing marked: the head office, the first row of the list.
        cdsFilial->first();
        ids << cdsFilial->fieldByName(kID).asInteger();
        nomes << cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
    }
    // The filter comes back only after the id and name were read, because the chosen row may be
    // one that it hides.
    cdsFilial->setFiltered(filtrado);
    cdsFilial->enableControls();

    if (Tipo == 2) {
        listaFilialSelecionada = ids;
        lblFilial = nomes.join(QStringLiteral(", "));
        accept();
        return true;
    }
    // Set before the employee is touched, so they hold the choice even if the write below fails.
    filialEscolhida = idEscolhido;
    nomeFilialEscolhida = nomeEscolhido;
    // An id of 0 means that no row was found; the dialog is then accepted without touching the
    // employee.
    if (idEscolhido != 0 && colaborador_ && colaborador_->active() && !colaborador_->isEmpty()) {
        const bool feito = people::executaComando([&] {
            Field& f = colaborador_->fieldByName(QStringLiteral("EmpresaIDFilial"));
            // Choosing the branch already stored does not put the record into edit mode. A real
            // change is left unposted here, for whoever owns the dataset to save or cancel.
            if (f.isNull() || f.asInteger() != idEscolhido) {
                if (!colaborador_->isEditing()) colaborador_->edit();
                colaborador_->fieldByName(QStringLiteral("EmpresaIDFilial")).setValue(idEscolhido);
            }
            if (lblColaborador_) lblColaborador_->setText(nomeEscolhido);
            return true;
        });
        if (!feito) return false;
    }
    accept();
    return true;
}

} // namespace talvane
