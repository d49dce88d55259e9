/*
 * Loads one person's criterion applications into a dataset that is locked against editing when it
 * is built. abre can be called again for another person, since each call passes the key it is
 * given to the query.
 */
#include "recruitment/criterios/udmCriteriosColaborador.h"

#include "core/data/clientdataset.h"
#include "core/utils/utils_dataset.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

namespace talvane {

using recruitment::s;

TdmCriteriosColaborador::TdmCriteriosColaborador(const Sessao& sessao, QObject* parent) : QObject(parent) {
    setObjectName(s("dmCriteriosColaborador"));
    cdsCAF = recruitment::conjuntoCentral(sessao, this, s("cdsCAF"), recruitment::consultas::aplicacoesPorRanking());
    cdsCAF->lockReadOnly();
}

void TdmCriteriosColaborador::abre(int ColaboradorID) {
    AbreDataSetComParametro(s("P"), ColaboradorID, nullptr, cdsCAF);
}

} // namespace talvane
