/*
 * Loads the script of one meeting and writes it straight back to its row; abre has to run first,
 * as gravaScript refuses to work on a dataset that is not open.
 */
#include "teams/desenvolvimento/udmDesenvolvimentoEquipesEncontrosScript.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"

namespace talvane {

TdmDesenvolvimentoEquipesEncontrosScript::TdmDesenvolvimentoEquipesEncontrosScript(Sessao& sessao, QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("dmDesenvolvimentoEquipesEncontrosScript"));
    cdsGEE2 = teams::novoDataSet(this, sessao, QStringLiteral("cdsGEE2"), teams::consultas::scriptDoEncontro(),
                                 QStringLiteral("GestaoEncontroEncontro"), QStringLiteral("GestaoEncontroEncontroID"));
}

void TdmDesenvolvimentoEquipesEncontrosScript::abre(int GestaoEncontroEncontroID) {
    cdsGEE2->setParam(QStringLiteral("GEE"), GestaoEncontroEncontroID);
    cdsGEE2->open();
}

QString TdmDesenvolvimentoEquipesEncontrosScript::script() const {
    return cdsGEE2->isEmpty() ? QString() : cdsGEE2->fieldByName(QStringLiteral("Script")).asString();
}

// An edit is started only when there is something to change, so the editing state tells the end of
// the method whether to write. Clearing a script that is already null starts none and gives false,
// while an empty but non-null `rtf` is stored as empty text.
bool TdmDesenvolvimentoEquipesEncontrosScript::gravaScript(bool apaga, const QString& rtf) {
    if (!cdsGEE2->active() || cdsGEE2->isEmpty()) return false;
    if (apaga) {
        if (!cdsGEE2->fieldByName(QStringLiteral("Script")).isNull()) {
            cdsGEE2->edit();
            cdsGEE2->fieldByName(QStringLiteral("Script")).clear();
        }
    } else if (!rtf.isNull()) {
        cdsGEE2->edit();
        cdsGEE2->fieldByName(QStringLiteral("Script")).setAsString(rtf);
    }
    if (!cdsGEE2->isEditing()) return false;
    cdsGEE2->post();
    // post only ends the edit in the dataset; this call sends it on, and the refresh makes
    // script() return the stored row.
    cdsGEE2->applyUpdatesOrAbort(0);
    cdsGEE2->refresh();
    return true;
}

} // namespace talvane
