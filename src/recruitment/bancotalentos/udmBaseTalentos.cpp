/*
 * Runs the candidate search against the web database and keeps beside it the set of people the
 * company already has, so that a found row can be marked as imported. lePessoas fills that set and
 * has to run before busca for the marks to be right, since both the calculated field and importado
 * look rows up in it. abreLocais loads the places the search inputs offer, while the chosen
 * professions live in memory only. fechaWeb drops just the connection; fecha drops the result as
 * well.
 */
#include "recruitment/bancotalentos/udmBaseTalentos.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "recruitment/consultasWeb.h"
#include "recruitment/pecas.h"
#include "recruitment/webdb.h"

#include <stdexcept>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using recruitment::BancoWeb;
using recruitment::kSemWeb;
using recruitment::s;

TdmBaseTalentos::TdmBaseTalentos(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmBaseTalentos"));
    cdsCandidato = new ClientDataSet(this, s("cdsCandidato"));
    cdsCandidato->setConnection(sessao_.web);
    cdsCandidato->addCalculatedField(s("Importado"), FieldType::Boolean);
    // Worked out from pessoas_ as it stands when the row is calculated; a later addition to the
    // set does not show on a row until that row is calculated again, which marcaImportado brings
    // about.
    cdsCandidato->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(s("Importado"))
            .setValue(pessoas_.contem(ds.fieldByName(s("cpf")).asString(), ds.fieldByName(s("idUsuario")).asInteger()));
    });

    cdsEstado = new ClientDataSet(this, s("cdsEstado"));
    cdsEstado->setConnection(sessao_.web);
    cdsEstado->setCommandText(recruitment::consultas::estadosWeb());
    cdsEstado->setReadOnly(true);
    cdsCidade = new ClientDataSet(this, s("cdsCidade"));
    cdsCidade->setConnection(sessao_.web);
    cdsCidade->setCommandText(recruitment::consultas::cidadesWeb());
    cdsCidade->setReadOnly(true);

    cdsArea = new ClientDataSet(this, s("cdsArea"));
    cdsArea->addField(s("icalcidProfissao"), FieldType::Integer);
    cdsArea->addField(s("icalcProfissao"), FieldType::String, 75);
    cdsArea->createDataSet();
}

TdmBaseTalentos::~TdmBaseTalentos() = default;

void TdmBaseTalentos::lePessoas() { pessoas_ = recruitment::PessoasDaEmpresa::le(sessao_); }

void TdmBaseTalentos::abreLocais() {
    if (!sessao_.web) throw std::runtime_error(kSemWeb);
    BancoWeb banco(*sessao_.web);
    banco.executa([this](data::SqlConnection&) { cdsCidade->open(); });
    banco.executa([this](data::SqlConnection&) { cdsEstado->open(); });
}

void TdmBaseTalentos::busca(const recruitment::FiltroBancoTalentos& f) {
    if (!sessao_.web) throw std::runtime_error(kSemWeb);
    QVariantMap p;
    const QString sql = recruitment::sqlBuscaTalentos(f, sessao_.EmpresaID, &p);
    // Closed before the new command and parameters are set, so the rows of the previous search are
    // gone even if the open below fails.
    cdsCandidato->close();
    cdsCandidato->setCommandText(sql);
    for (auto it = p.begin(); it != p.end(); ++it) cdsCandidato->setParam(it.key(), it.value());
    BancoWeb(*sessao_.web).executa([this](data::SqlConnection&) { cdsCandidato->open(); });
}

void TdmBaseTalentos::fechaWeb() {
    if (sessao_.web && sessao_.web->isOpen()) sessao_.web->forceClose();
}

void TdmBaseTalentos::fecha() {
    fechaWeb();
    cdsCandidato->close();
}

bool TdmBaseTalentos::importado() const {
    if (!cdsCandidato->active() || cdsCandidato->isEmpty()) return false;
    return pessoas_.contem(cdsCandidato->fieldByName(s("cpf")).asString(),
                           cdsCandidato->fieldByName(s("idUsuario")).asInteger());
}

void TdmBaseTalentos::marcaImportado(const QString& cpf, int idUsuario) {
    // Added before the test for a current row, so the set is right even when no result is open.
    pessoas_.adiciona(cpf, idUsuario);
    if (!cdsCandidato->active() || cdsCandidato->isEmpty()) return;
    // The calculated field is worked out again.
    data::Field& f = cdsCandidato->fieldByName(s("cpf"));
    // Writing cpf back unchanged is enough to have the row recalculated; the merge then keeps this
    // edit from staying behind as a pending change.
    cdsCandidato->edit();
    f.setValue(f.value());
    cdsCandidato->post();
    cdsCandidato->mergeChangeLog();
}

} // namespace talvane
