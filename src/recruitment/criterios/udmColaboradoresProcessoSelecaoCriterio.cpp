/*
 * Lists the applications of one criterion to one person and deletes the current one. The
 * constructor fixes the person and the criterion, and abre passes both to the query as P and C.
 * excluiAtual takes its key from the row the list stands on, so abre has to come first.
 */
#include "recruitment/criterios/udmColaboradoresProcessoSelecaoCriterio.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

namespace talvane {

using recruitment::s;

TdmColaboradoresProcessoSelecaoCriterio::TdmColaboradoresProcessoSelecaoCriterio(Sessao& sessao, int ColaboradorID,
                                                                                 int CriterioAvaliacaoID, QObject* parent)
    : QObject(parent), sessao_(sessao), colaborador_(ColaboradorID), criterio_(CriterioAvaliacaoID) {
    setObjectName(s("dmColaboradoresProcessoSelecaoCriterio"));
    cdsLista = recruitment::conjuntoCentral(sessao, this, s("cdsLista"), recruitment::consultas::listaAplicacoes());
}

void TdmColaboradoresProcessoSelecaoCriterio::abre() {
    // Closing first makes a repeated call run the query again instead of keeping the rows already
    // loaded.
    cdsLista->close();
    cdsLista->setParam(s("P"), colaborador_);
    cdsLista->setParam(s("C"), criterio_);
    cdsLista->open();
}

void TdmColaboradoresProcessoSelecaoCriterio::excluiAtual() {
    // A closed or empty list has no current row to give a key, so the call does nothing.
    if (!cdsLista->active() || cdsLista->isEmpty()) return;
    recruitment::excluiAplicacao(sessao_, cdsLista->fieldByName(s("CriterioAvaliacaoColaboradorID")).asInteger());
}

} // namespace talvane
