/*
 * Prepares three read-only datasets over the web database and runs their queries on request. The
 * constructor fixes each connection and SQL text, and the company key for the list. Later calls
 * set at most one key parameter and pass the dataset to abreNaWeb, which reopens it inside
 * BancoWeb's executa. Calling the same method again is how a caller picks up rows changed
 * elsewhere.
 */
#include "recruitment/candidatosweb/udmCandidatos.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "recruitment/consultasWeb.h"
#include "recruitment/webdb.h"

namespace talvane::recruitment {

using data::ClientDataSet;
using data::FieldType;

TdmCandidatos::TdmCandidatos(Sessao& sessao, ClientDataSet* cdsPadrao, QObject* parent)
    : QObject(parent), sessao_(sessao), cdsPadrao_(cdsPadrao) {
    setObjectName(QStringLiteral("dmCandidatos"));
    // The list: the CVs of the company, newest first. Web users are neither
    // created nor deleted here.
    cdsPadrao->setConnection(sessao_.web);
    cdsPadrao->setCommandText(consultas::curriculosDaEmpresa());
    cdsPadrao->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsPadrao->setReadOnly(true);
    cdsPadrao->setFilterCaseInsensitive(true);

    cdsApr = new ClientDataSet(this, QStringLiteral("cdsApr"));
    cdsApr->setConnection(sessao_.web);
    cdsApr->setCommandText(consultas::mapeamentosDoUsuario());
    cdsApr->setReadOnly(true);

    cdsAprArquivo = new ClientDataSet(this, QStringLiteral("cdsAprArquivo"));
    cdsAprArquivo->setConnection(sessao_.web);
    cdsAprArquivo->setCommandText(consultas::arquivosDoMapeamento());
    cdsAprArquivo->addCalculatedField(QStringLiteral("calcLiberado"), FieldType::String, 3);
    // A null flag counts as not released: null and 0 give "Não", 1 gives "Sim".
    cdsAprArquivo->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const QVariant v = ds.fieldValue(QStringLiteral("Liberado"));
        ds.fieldByName(QStringLiteral("calcLiberado"))
            .setValue(!v.isNull() && v.toInt() > 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    });
    cdsAprArquivo->setReadOnly(true);
}

TdmCandidatos::~TdmCandidatos() = default;

// The close comes first so that a dataset still open for an earlier key is queried again with the
// parameter just set. Errors are not handled here and reach the caller.
void TdmCandidatos::abreNaWeb(ClientDataSet* ds) {
    // Refused with "O banco de dados de currículos da web não está configurado." without one.
    BancoWeb(sessao_).executa([ds](data::SqlConnection&) {
        ds->close();
        ds->open();
    });
}

void TdmCandidatos::abreLista() { abreNaWeb(cdsPadrao_); }

void TdmCandidatos::abreAnalises(int idUsuario) {
    cdsApr->setParam(QStringLiteral("idUsuario"), idUsuario);
    abreNaWeb(cdsApr);
}

// The key must be set before the open, because the query reads it at that moment.
void TdmCandidatos::abreArquivos(const QVariant& idApr) {
    cdsAprArquivo->setParam(QStringLiteral("idApr"), idApr);
    abreNaWeb(cdsAprArquivo);
}

} // namespace talvane::recruitment
