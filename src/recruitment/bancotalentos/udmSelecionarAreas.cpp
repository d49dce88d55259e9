/*
 * Loads the areas and professions to choose from out of the web database. The professions are
 * copied row by row into an in-memory dataset, so that each can carry a tick of its own, while the
 * areas stay a read-only dataset opened straight on its query. abre adds to the profession rows
 * without emptying them first, so it is meant to run once for each instance.
 */
#include "recruitment/bancotalentos/udmSelecionarAreas.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "recruitment/consultasWeb.h"
#include "recruitment/pecas.h"
#include "recruitment/webdb.h"

#include <QSet>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using recruitment::s;

TdmSelecionarAreas::TdmSelecionarAreas(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmSelecionarAreas"));
    cdsAreas = new ClientDataSet(this, s("cdsAreas"));
    cdsAreas->setConnection(sessao_.web);
    cdsAreas->setCommandText(recruitment::consultas::areasWeb());
    cdsAreas->setReadOnly(true);

    cdsProfissao = new ClientDataSet(this, s("cdsProfissao"));
    cdsProfissao->addField(s("idProfissao"), FieldType::Integer);
    cdsProfissao->addField(s("Profissao"), FieldType::String, 75);
    cdsProfissao->addField(s("idArea"), FieldType::Integer);
    cdsProfissao->addField(s("icalcSelecionado"), FieldType::Boolean);
    cdsProfissao->createDataSet();
}

void TdmSelecionarAreas::abre(const QList<int>& escolhidas) {
    // Refused with "O banco de dados de currículos da web não está configurado." without one.
    recruitment::BancoWeb banco(sessao_);
    const QSet<int> marcadas(escolhidas.begin(), escolhidas.end());
    cdsProfissao->disableControls();
    for (const QVariantMap& p : banco.consulta(recruitment::consultas::profissoesWeb())) {
        cdsProfissao->append();
        // The keys of the query's maps are lower case, unlike the dataset's field names, and
        // QVariantMap lookups are case-sensitive: a misspelt key gives an empty value, and here id
        // 0, without any error.
        const int id = p.value(s("idprofissao")).toInt();
        cdsProfissao->fieldByName(s("idProfissao")).setValue(id);
        cdsProfissao->fieldByName(s("Profissao")).setValue(p.value(s("profissao")));
        cdsProfissao->fieldByName(s("idArea")).setValue(p.value(s("idarea")));
        // With 3 and 8 in escolhidas, profession 8 is ticked and profession 5 is not; a chosen id
        // that the query does not return gets no row.
        cdsProfissao->fieldByName(s("icalcSelecionado")).setValue(marcadas.contains(id));
        cdsProfissao->post();
    }
    cdsProfissao->enableControls();
    banco.executa([this](data::SqlConnection&) { cdsAreas->open(); });
}

} // namespace talvane
