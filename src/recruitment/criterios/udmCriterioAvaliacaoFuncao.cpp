/*
 * Feeds a two-level picker, families and then their functions, in which at most one function is
 * chosen. The choice lives in selecionada_, where 0 means none, and not in the dataset. The
 * icalcSelecionado column is worked out from it, so a change of choice while the list is open is
 * followed by a refresh.
 */
#include "recruitment/criterios/udmCriterioAvaliacaoFuncao.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/utils/utils_dataset.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

namespace talvane {

using namespace talvane::data;
using recruitment::inteiro;
using recruitment::s;

TdmCriterioAvaliacaoFuncao::TdmCriterioAvaliacaoFuncao(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmCriterioAvaliacaoFuncao"));
    cdsFamilia = recruitment::conjuntoCentral(sessao, this, s("cdsFamilia"), recruitment::consultas::familiasComItens());
    cdsFuncao = recruitment::conjuntoCentral(sessao, this, s("cdsFuncao"), recruitment::consultas::funcoesComItens());
    cdsFuncao->addCalculatedField(s("icalcSelecionado"), FieldType::Boolean);
    cdsFuncao->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(s("icalcSelecionado")).setValue(inteiro(ds.fieldByName(s("AreaAtividadeID"))) == selecionada_);
    });
}

TdmCriterioAvaliacaoFuncao::~TdmCriterioAvaliacaoFuncao() = default;

void TdmCriterioAvaliacaoFuncao::abreFamilias() {
    cdsFamilia->setParam(s("E"), sessao_.EmpresaID);
    cdsFamilia->open();
}

void TdmCriterioAvaliacaoFuncao::abreFuncoes(int FamiliaID) {
    // Cleared before the list opens, so that the rows are calculated without the previous family's
    // choice.
    selecionada_ = 0;
    AbreDataSetComParametro(s("FamiliaID"), FamiliaID, nullptr, cdsFuncao);
}

void TdmCriterioAvaliacaoFuncao::alterna() {
    if (!cdsFuncao->active() || cdsFuncao->isEmpty()) return;
    const int id = cdsFuncao->fieldByName(s("AreaAtividadeID")).asInteger();
    // With 7 chosen, calling this on 7 gives 0, and calling it on 9 gives 9, which drops 7 without
    // a separate step.
    selecionada_ = selecionada_ == id ? 0 : id;
    cdsFuncao->refresh();
    // The refresh may move the current row, so the key read beforehand brings the user back to it.
    cdsFuncao->locate(s("AreaAtividadeID"), id);
}

void TdmCriterioAvaliacaoFuncao::limpaSelecao() {
    selecionada_ = 0;
    if (cdsFuncao->active()) cdsFuncao->refresh();
}

} // namespace talvane
