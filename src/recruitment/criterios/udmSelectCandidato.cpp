/*
 * Supports choosing a person and then sorting the company's criteria into those to apply and those
 * left out. abrePessoas comes first, because abreCriterios takes the person from the current row
 * of cdsCol. After that, move shifts rows between cdsL and the in-memory cdsCNA, copying only the
 * key and the title.
 */
#include "recruitment/criterios/udmSelectCandidato.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

namespace talvane {

using namespace talvane::data;
using recruitment::s;

TdmSelectCandidato::TdmSelectCandidato(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmSelectCandidato"));
    namespace consultas = recruitment::consultas;
    cdsCol = recruitment::conjuntoCentral(sessao, this, s("cdsCol"), consultas::pessoasParaAplicacao());
    cdsCol->addCalculatedField(s("calcCol"), FieldType::Boolean);
    cdsCol->onCalcFields.liga(
        this, [](ClientDataSet& ds) { ds.fieldByName(s("calcCol")).setValue(ds.fieldByName(s("Col")).asInteger() == 1); });
    cdsL = recruitment::conjuntoCentral(sessao, this, s("cdsL"), consultas::criteriosDaEmpresa());
    cdsCNA = new ClientDataSet(this, s("cdsCNA"));
    cdsCNA->addField(s("CriterioAvaliacaoID"), FieldType::Integer);
    cdsCNA->addField(s("Titulo"), FieldType::String, 200);
    cdsCA = recruitment::conjuntoCentral(sessao, this, s("cdsCA"), consultas::criteriosDaPessoa());
}

TdmSelectCandidato::~TdmSelectCandidato() = default;

void TdmSelectCandidato::abrePessoas() {
    cdsCol->setParam(s("E"), sessao_.EmpresaID);
    cdsCol->open();
}

int TdmSelectCandidato::pessoa() const {
    if (!cdsCol->active() || cdsCol->isEmpty()) return 0;
    return cdsCol->fieldByName(s("ColaboradorID")).asInteger();
}

void TdmSelectCandidato::abreCriterios() {
    cdsL->close();
    cdsL->setParam(s("E"), sessao_.EmpresaID);
    cdsL->open();
    cdsCA->close();
    cdsCA->setParam(s("E"), sessao_.EmpresaID);
    // Without a current person the parameter is 0, the value pessoa returns for a closed or empty
    // list.
    cdsCA->setParam(s("P"), pessoa());
    cdsCA->open();
    cdsCNA->close();
    // Recreating the memory dataset empties it, so calling abreCriterios again drops the choices
    // made so far.
    cdsCNA->createDataSet();
}

void TdmSelectCandidato::move(bool paraAplicar, bool todos) {
    ClientDataSet* de = paraAplicar ? cdsL : cdsCNA;
    ClientDataSet* para = paraAplicar ? cdsCNA : cdsL;
    if (!de->active() || de->isEmpty()) return;
    // Read before the move, because de->remove() takes this row away and the key is needed to find
    // it in the target.
    const int atual = de->fieldByName(s("CriterioAvaliacaoID")).asInteger();
    auto moveLinha = [&] {
        para->append();
        para->fieldByName(s("CriterioAvaliacaoID")).setValue(de->fieldByName(s("CriterioAvaliacaoID")).value());
        para->fieldByName(s("Titulo")).setValue(de->fieldByName(s("Titulo")).value());
        para->post();
        de->remove();
    };
    if (todos) {
        // Each pass removes the row it copied, so the loop ends when the source is empty. With 4,
        // 7 and 9 listed and 7 current, the three are appended in that order and the target then
        // stands on 7.
        de->first();
        while (!de->isEmpty()) moveLinha();
    } else {
        moveLinha();
    }
    para->locate(s("CriterioAvaliacaoID"), atual);
}

} // namespace talvane
