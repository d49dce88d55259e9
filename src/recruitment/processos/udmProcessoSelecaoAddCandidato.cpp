/*
 * Holds the list of people who can still be added to one selection process. The process is fixed
 * at construction; abre binds it with the company and reads the rows, and candidatoAtual then
 * gives the chosen key.
 */
#include "recruitment/processos/udmProcessoSelecaoAddCandidato.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"
#include "recruitment/processos/processos.h"

namespace talvane {

using recruitment::s;

TdmProcessoSelecaoAddCandidato::TdmProcessoSelecaoAddCandidato(Sessao& sessao, int ProcessoSelecaoID, QObject* parent)
    : QObject(parent), sessao_(sessao), processo_(ProcessoSelecaoID) {
    setObjectName(s("dmProcessoSelecaoAddCandidato"));
    cdsLista = recruitment::conjuntoCentral(sessao, this, s("cdsLista"), recruitment::sqlCandidatosDisponiveis());
}

// Closes first, so it can be called again after someone was added and the list has changed.
void TdmProcessoSelecaoAddCandidato::abre() {
    cdsLista->close();
    cdsLista->setParam(s("E"), sessao_.EmpresaID);
    cdsLista->setParam(s("P"), processo_);
    cdsLista->open();
}

int TdmProcessoSelecaoAddCandidato::candidatoAtual() const {
    if (!cdsLista->active() || cdsLista->isEmpty()) return 0;
    return cdsLista->fieldByName(s("ColaboradorID")).asInteger();
}

} // namespace talvane
