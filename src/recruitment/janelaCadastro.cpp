/*
 * Guards the switches between a list page and a detail page, undoing a switch that is not allowed.
 */
#include "recruitment/janelaCadastro.h"

#include "core/data/clientdataset.h"
#include "core/ui/mudanca.h"

#include <QScopedValueRollback>
#include <QTabWidget>

namespace talvane::recruitment {

void ligaPaginasListaDetalhe(QObject* janela, QTabWidget* paginas, QWidget* lista, QWidget* detalhe,
                             data::ClientDataSet* registros, bool& trocando, std::function<void()> abreDetalhe,
                             std::function<bool()> podeSair, std::function<void()> abreLista) {
    // `trocando` is captured by reference, so the flag must live as long as this connection; the
    // callbacks are moved into the handler.
    ui::aoMudarAba(paginas, [=, &trocando, abreDetalhe = std::move(abreDetalhe), podeSair = std::move(podeSair),
                             abreLista = std::move(abreLista)](int) {
        if (trocando) return;
        // Calling `setCurrentWidget` below changes the page again and re-enters this handler; the
        // flag makes that inner call return at once, and the rollback restores it on every exit.
        QScopedValueRollback<bool> g(trocando, true);
        if (paginas->currentWidget() == detalhe) {
            if (!registros->active() || registros->isEmpty()) {
                paginas->setCurrentWidget(lista);
                return;
            }
            abreDetalhe();
        } else {
            if (!podeSair()) {
                paginas->setCurrentWidget(detalhe);
                return;
            }
            abreLista();
        }
    });
}

} // namespace talvane::recruitment
