/*
 * Builds the client datasets the talent bank window binds to, with the handlers that fill their
 * calculated fields, the defaults of new rows and the conflicts on saving. The constructor opens
 * none of them; the abre methods set the parameters and open them when the window asks. The flags
 * of both lists are worked out from the shared fatos, so leFatos has to run before the people or
 * the ranking are opened, or the columns show the previous facts. pessoa gives the current key,
 * which a new document row takes as its owner.
 */
#include "recruitment/bancocandidatos/udmColaboradoresProcessoSelecao.h"

#include "core/data/clientdataset.h"
#include "core/data/controlessuspensos.h"
#include "core/data/field.h"
#include "core/ui/updateerrordialog.h"
#include "core/utils/utils_dataset.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

#include <QWidget>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;

namespace {

// The flags both lists show.
void camposBanco(ClientDataSet* ds) {
    // Both lists use the same field names, but each dataset fills them in its own onCalcFields
    // handler; a flag added here needs a value in both.
    ds->addCalculatedField(s("calcCol"), FieldType::Boolean);
    ds->addCalculatedField(s("calcImportado"), FieldType::Boolean);
    ds->addCalculatedField(s("calcCurriculo"), FieldType::Boolean);
    ds->addCalculatedField(s("calcPreMapeado"), FieldType::Boolean);
}

} // namespace

TdmColaboradoresProcessoSelecao::TdmColaboradoresProcessoSelecao(Sessao& sessao, QWidget* janela)
    : QObject(janela), sessao_(sessao) {
    setObjectName(s("dmColaboradoresProcessoSelecao"));
    const auto reconcilia = ui::UpdateErrorDialog::reconciliador(janela);

    // The people of the company who are not rejected; the list filters in memory.
    cdsC = conjuntoCentral(sessao, this, s("cdsC"), consultas::pessoasNaoRejeitadas());
    cdsC->setUpdateTable(s("Colaborador"));
    cdsC->setKeyFields(s("ColaboradorID"));
    cdsC->addCalculatedField(s("Col"), FieldType::Integer);
    cdsC->addCalculatedField(s("Criterios"), FieldType::Integer);
    camposBanco(cdsC);
    // Runs per row and looks the person up in fatos, so no query is made here. Col is 1 with any
    // employment record, ended ones included, and null otherwise; a person without criteria gets
    // 0, the default of the hash.
    cdsC->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int id = inteiro(ds.fieldByName(s("ColaboradorID")));
        const bool col = fatos.comVinculo.contains(id);
        ds.fieldByName(s("Col")).setValue(col ? QVariant(1) : QVariant());
        ds.fieldByName(s("Criterios")).setValue(fatos.criterios.value(id));
        ds.fieldByName(s("calcCol")).setValue(col);
        ds.fieldByName(s("calcImportado")).setValue(inteiro(ds.fieldByName(s("idUsuario"))) > 0);
        ds.fieldByName(s("calcCurriculo")).setValue(!ds.fieldByName(s("Curriculo")).asString().trimmed().isEmpty());
        ds.fieldByName(s("calcPreMapeado")).setValue(fatos.preMapeados.contains(id));
    });
    cdsC->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(s("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(s("ProcessoSelecao")).setValue(true);
    });
    cdsC->onReconcileError.liga(this, reconcilia);

    // The person's document row; people with an employment record have none here.
    cdsCD = conjuntoCentral(sessao, this, s("cdsCD"), consultas::documentoDeCandidato());
    cdsCD->setUpdateTable(s("ColaboradorDocumento"));
    cdsCD->setKeyFields(s("ColaboradorDocumentoID"));
    // pessoa() is 0 while a new person is being typed, so such a row carries no real owner; its
    // values are handed over with the person's first save instead.
    cdsCD->onNewRecord.liga(this, [this](ClientDataSet& ds) { ds.fieldByName(s("ColaboradorID")).setValue(pessoa()); });
    cdsCD->onReconcileError.liga(this, reconcilia);

    // The criteria one can rank by: at least one knowledge or skill and one experience item.
    cdsCA = conjuntoCentral(sessao, this, s("cdsCA"), consultas::criteriosRanqueaveis());

    cdsCAC = conjuntoCentral(sessao, this, s("cdsCAC"), sqlRanking());
    cdsCAC->setReadOnly(true);
    cdsCAC->addCalculatedField(s("calcRanking"), FieldType::String, 20);
    cdsCAC->addCalculatedField(s("calcEstrelas"), FieldType::Float);
    camposBanco(cdsCAC);
    cdsCAC->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int id = inteiro(ds.fieldByName(s("ColaboradorID")));
        const double rank = ds.fieldByName(s("Rank")).asFloat();
        ds.fieldByName(s("calcRanking")).setValue(formataCentesimos(paraCentesimos(rank)) + s(" % "));
        ds.fieldByName(s("calcEstrelas")).setValue(rank);
        // Here Col comes from the ranking query, where 1 means an open employment record; in cdsC
        // an ended record counts too.
        ds.fieldByName(s("calcCol")).setValue(inteiro(ds.fieldByName(s("Col"))) == 1);
        ds.fieldByName(s("calcImportado")).setValue(inteiro(ds.fieldByName(s("idUsuario"))) > 0);
        ds.fieldByName(s("calcCurriculo")).setValue(!ds.fieldByName(s("Curriculo")).asString().trimmed().isEmpty());
        ds.fieldByName(s("calcPreMapeado")).setValue(fatos.preMapeados.contains(id));
    });

    cdsEstado = conjuntoCentral(sessao, this, s("cdsEstado"), consultas::estados());
    cdsEstado->setIndexFieldNames(s("Estado")); // accents and case aside
}

TdmColaboradoresProcessoSelecao::~TdmColaboradoresProcessoSelecao() = default;

void TdmColaboradoresProcessoSelecao::leFatos() { fatos = leFatosPessoas(sessao_, sessao_.EmpresaID); }

void TdmColaboradoresProcessoSelecao::abrePessoas() {
    ControlesSuspensos suspensos(*cdsC);
    cdsC->close();
    cdsC->setParam(s("E"), sessao_.EmpresaID);
    cdsC->open();
}

int TdmColaboradoresProcessoSelecao::pessoa() const {
    // The state test matters because an inserted row has no stored key yet; callers take 0 as "no
    // stored person".
    if (!cdsC->active() || cdsC->isEmpty() || cdsC->state() == DataSetState::Insert) return 0;
    return inteiro(cdsC->fieldByName(s("ColaboradorID")));
}

void TdmColaboradoresProcessoSelecao::abreDocumentos(int ColaboradorID) {
    // Without a stored person the key asked for is -1, so the dataset is still opened and can take
    // the row appended for a new person.
    AbreDataSetComParametro(s("P"), ColaboradorID > 0 ? ColaboradorID : -1, nullptr, cdsCD);
}

void TdmColaboradoresProcessoSelecao::abreCriterios() {
    AbreDataSetComParametro(s("E"), sessao_.EmpresaID, nullptr, cdsCA);
}

void TdmColaboradoresProcessoSelecao::abreRanking(int CriterioAvaliacaoID) {
    cdsCAC->close();
    cdsCAC->setParam(s("EmpresaID"), sessao_.EmpresaID);
    cdsCAC->setParam(s("CriterioAvaliacaoID"), CriterioAvaliacaoID);
    cdsCAC->open();
}

void TdmColaboradoresProcessoSelecao::abreEstados() {
    // The states do not depend on the person or the company, so one read serves the window's life.
    if (!cdsEstado->active()) cdsEstado->open();
}

} // namespace talvane
