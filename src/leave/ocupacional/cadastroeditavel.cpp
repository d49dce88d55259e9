/*
 * Adds editing to a simple register and writes its deletions through. The command, the tab guard
 * and the enabled state all read the same dataset, and the lambdas keep pointers to the register's
 * parts, so those must outlive the connections.
 */
#include "leave/ocupacional/cadastroeditavel.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/formkit.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/mudanca.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

namespace talvane::leave {

QAction* acaoEditar(const PartesCadastro& cadastro, const QString& dica, std::function<QWidget*()> foco) {
    TfrmCadSimples* f = &cadastro.janela;
    data::ClientDataSet* cds = cadastro.cds;
    QTabWidget* abas = cadastro.abas;
    QWidget* tabLista = cadastro.tabLista;
    QWidget* tabDetalhe = cadastro.tabDetalhe;
    QAction* editar = ui::makeAction(f, QStringLiteral("dsEditar"), QStringLiteral("E&ditar"), dica, access::Tag::Nenhuma);
    auto* spdEditar = ui::actionButton(editar, QStringLiteral("spdEditar"), cadastro.spdNovo->parentWidget());
    if (auto* barra = qobject_cast<QHBoxLayout*>(cadastro.spdNovo->parentWidget()->layout()))
        barra->insertWidget(barra->indexOf(cadastro.spdNovo) + 1, spdEditar);

    ui::aoAcionar(editar, [cds, abas, tabDetalhe, foco] {
        if (!cds->active() || cds->isEmpty()) return;
        // The tab changes only if entering edit succeeded; a record already in edit is kept as it
        // is.
        if (ui::executa([cds] {
                if (!cds->isEditing()) cds->edit();
            })) {
            abas->setCurrentWidget(tabDetalhe);
            foco()->setFocus();
        }
    });
    // Sends the user back to the list when there is nothing to show. A new record in an empty list
    // counts as editing, so it may stay.
    ui::aoMudarAba(abas, [cds, abas, tabLista, tabDetalhe](int) {
        if (abas->currentWidget() == tabDetalhe && !cds->isEditing() && cds->isEmpty()) abas->setCurrentWidget(tabLista);
    });
    auto estado = [cds, editar] { editar->setEnabled(cds->active() && !cds->isEmpty() && !cds->isEditing()); };
    QObject::connect(cadastro.dts, &data::DataSource::stateChanged, f, estado);
    QObject::connect(cadastro.dts, &data::DataSource::dataReset, f, estado);
    // The signals report later changes only, so the first state is set by hand.
    estado();
    return editar;
}

void gravaExclusao(TfrmCadSimples& janela, data::ClientDataSet& cds) {
    TfrmCadSimples* f = &janela;
    data::ClientDataSet* c = &cds;
    ui::executa([f, c] {
        // Any error count above 0 aborts, which skips both the reread and the new total.
        if (c->applyUpdates(0) > 0) throw data::Abort();
        c->refresh();
        f->AtualizaTotalRegistros();
    });
}

} // namespace talvane::leave
