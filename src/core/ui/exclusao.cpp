#include "core/ui/exclusao.h"

#include "core/data/clientdataset.h"
#include "core/ui/messages.h"

namespace talvane::ui {

std::function<bool()> pergunta(const QString& texto) {
    return [texto] { return confirm(texto); };
}

bool excluiRegistro(data::ClientDataSet& ds, const Exclusao& e) {
    if (e.verifica) e.verifica();
    const bool sim = e.pergunta ? e.pergunta() : confirm(QStringLiteral("Tem certeza que deseja excluir este registro?"));
    if (!sim) return false;
    if (e.verificaDepois) e.verificaDepois();
    // Certain now: what was typed goes with the record.
    if (ds.isEditing()) ds.cancel();
    if (e.exclui) e.exclui();
    else ds.remove();
    return true;
}

} // namespace talvane::ui
