#pragma once
// The list page and the detail page of a register window, on one tab widget.
// The detail page opens only on a record of `registros` (otherwise back to
// the list) and then runs `abreDetalhe`; leaving it needs `podeSair` to say
// yes (it stores pending changes), otherwise the detail page stays; any other
// page then runs `abreLista`. `trocando` is the window's own flag: while it
// is set (the window switches pages itself) a switch runs nothing.

#include <functional>

class QObject;
class QTabWidget;
class QWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::recruitment {

void ligaPaginasListaDetalhe(QObject* janela, QTabWidget* paginas, QWidget* lista, QWidget* detalhe,
                             data::ClientDataSet* registros, bool& trocando, std::function<void()> abreDetalhe,
                             std::function<bool()> podeSair, std::function<void()> abreLista);

} // namespace talvane::recruitment
