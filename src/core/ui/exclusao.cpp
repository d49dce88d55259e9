#include "core/ui/exclusao.h"

#include "core/data/clientdataset.h"
#include "core/ui/messages.h"

namespace talvane::ui {

QString textoExclusao(const QString& objeto, const QString& nota) {
    QString texto = QStringLiteral("Tem certeza que deseja excluir");
    if (!objeto.isEmpty()) texto += QLatin1Char(' ') + objeto;
    return texto + QLatin1Char('?') + nota;
}

bool confirmaExclusao(const QString& objeto, const QString& nota) { return confirm(textoExclusao(objeto, nota)); }

std::function<bool()> pergunta(const QString& texto) {
    return [texto] { return confirm(texto); };
}

bool excluiRegistro(data::ClientDataSet& ds, const Exclusao& e) {
    // A record being inserted was never stored: nothing can be using it and
    // nothing is deleted in the database, but it is what the user typed, so
    // the question comes first all the same; Yes drops it, and the delete
    // goes no further (after the drop the current record is another one).
    const bool novo = ds.state() == data::DataSetState::Insert;
    if (e.verifica && !novo) e.verifica();
    const bool sim = e.pergunta ? e.pergunta() : confirmaExclusao(QStringLiteral("este registro"));
    if (!sim) return false;
    if (novo) {
        ds.cancel();
        return true;
    }
    if (e.verificaDepois) e.verificaDepois();
    // Certain now: what was typed goes with the record.
    if (ds.isEditing()) ds.cancel();
    if (e.exclui) e.exclui();
    else ds.remove();
    return true;
}

} // namespace talvane::ui
