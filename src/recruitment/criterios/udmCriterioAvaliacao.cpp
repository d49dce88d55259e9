/*
 * Prepares the criteria list with its calculated names and defaults, and puts one shared set of
 * rules on the three item lists. A weight typed on a stored item passes through recordChanged,
 * which corrects it and posts the row; afterPost then hands it to gravaPesoItem. Two flags steer
 * this path: podeAdicionar lets the window's code append rows without these rules, and validando_
 * keeps a correction from setting off the change handler again.
 */
#include "recruitment/criterios/udmCriterioAvaliacao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

#include <QScopedValueRollback>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;

TdmCriterioAvaliacao::TdmCriterioAvaliacao(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmCriterioAvaliacao"));
    cdsF = conjuntoCentral(sessao, this, s("cdsF"), consultas::funcoesDoCriterio());

    cdsCA = conjuntoCentral(sessao, this, s("cdsCA"), consultas::criteriosComCargo());
    cdsCA->setUpdateTable(s("CriterioAvaliacao"));
    cdsCA->setKeyFields(s("CriterioAvaliacaoID"));
    cdsCA->addCalculatedField(s("calcFuncao"), FieldType::String, 100);
    cdsCA->addCalculatedField(s("calcCargo"), FieldType::String, 100);
    cdsCA->addCalculatedField(s("calcPlano"), FieldType::String, 50);
    // The function's name comes from cdsF, so it reads "Nenhuma" while that dataset is closed,
    // when the key is not above 0 or when the lookup finds nothing. Position and plan need no
    // lookup: their titles are already in the row, and a null key gives "Nenhum" or "-".
    cdsCA->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int area = inteiro(ds.fieldByName(s("AreaAtividadeID")));
        QString funcao = s("Nenhuma");
        if (area > 0 && cdsF->active()) {
            const QVariant v = cdsF->lookup(s("AreaAtividadeID"), {area}, s("Area"));
            if (v.isValid()) funcao = v.toString();
        }
        ds.fieldByName(s("calcFuncao")).setValue(funcao);
        ds.fieldByName(s("calcCargo"))
            .setValue(ds.fieldByName(s("TituloID")).isNull() ? s("Nenhum") : ds.fieldByName(s("TituloCargo")).asString());
        ds.fieldByName(s("calcPlano"))
            .setValue(ds.fieldByName(s("TituloPlanoCarreiraID")).isNull() ? s("-")
                                                                           : ds.fieldByName(s("TituloPlano")).asString());
    });
    cdsCA->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(s("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(s("Habilidades")).setValue(40);
        ds.fieldByName(s("Experiencias")).setValue(60);
    });

    cdsC = conjuntoCentral(sessao_, this, s("cdsC"), consultas::itensCHDoCriterio('C'));
    cdsH = conjuntoCentral(sessao_, this, s("cdsH"), consultas::itensCHDoCriterio('H'));
    cdsE = conjuntoCentral(sessao_, this, s("cdsE"), consultas::experienciasDoCriterio());
    configuraItens(cdsC, s("CriterioAvaliacaoCHID"));
    configuraItens(cdsH, s("CriterioAvaliacaoCHID"));
    configuraItens(cdsE, s("CriterioAvaliacaoBEID"));
}

TdmCriterioAvaliacao::~TdmCriterioAvaliacao() = default;

// chave is the list's key field; it tells stored rows (key above 0) from new ones, and also which
// kind of item is being saved.
void TdmCriterioAvaliacao::configuraItens(ClientDataSet* ds, const QString& chave) {
    // The user cannot start rows in the grids; only code appends them.
    ds->beforeInsert.liga(this, [this](ClientDataSet&) {
        if (!adicionando()) throw Abort();
    });
    ds->afterOpen.liga(this, [](ClientDataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.field(i)->fieldName().compare(s("Peso"), Qt::CaseInsensitive) != 0) d.field(i)->readOnly = true;
    });
    // A weight below 0 is refused and put back to 0 as it is set, on a row
    // not stored yet as on a stored one.
    const auto corrigePeso = [this](ClientDataSet& d) {
        // Setting the weight to 0 below changes the record again; the flag makes recordChanged
        // return at once, and the rollback restores it even if aoRecusar throws.
        QScopedValueRollback<bool> g(validando_, true);
        Field& peso = d.fieldByName(s("Peso"));
        if (!peso.isNull() && peso.asInteger() < 0) {
            if (aoRecusar) aoRecusar(data::Recusa{s("Peso Inválido!"), s("Peso"), s("Aviso")});
            peso.setValue(0);
        }
    };
    // This also covers a post that does not come from recordChanged. After that handler the weight
    // is already corrected, so the second check finds nothing to refuse.
    ds->beforePost.liga(this, [this, corrigePeso](ClientDataSet& d) {
        if (adicionando()) return;
        corrigePeso(d);
    });
    // A weight typed on a stored row is written at once, not when the row is
    // left: the window may close or reopen the list before that.
    connect(ds, &ClientDataSet::recordChanged, this, [this, ds, chave, corrigePeso] {
        if (validando_ || adicionando() || !ds->isEditing()) return;
        corrigePeso(*ds);
        // A row still being inserted, or one without a key, keeps its corrected weight but is not
        // posted here. On a stored row, typing -5 calls aoRecusar, sets 0, and the post then
        // writes 0.
        if (ds->state() != DataSetState::Edit || inteiro(ds->fieldByName(chave)) <= 0) return;
        ds->post();
    });
    ds->afterPost.liga(this, [this, chave](ClientDataSet& d) {
        if (adicionando()) return;
        const int id = inteiro(d.fieldByName(chave));
        if (id <= 0) return;
        // Knowledge and skills share the key CriterioAvaliacaoCHID, so the key name alone tells
        // experience items apart.
        const bool e = chave == s("CriterioAvaliacaoBEID");
        gravaPesoItem(sessao_, e, id, inteiro(d.fieldByName(s("Peso"))));
        // The weight has just been written by gravaPesoItem, so the change is merged rather than
        // left pending in the dataset.
        d.mergeChangeLog();
    });
}

} // namespace talvane
