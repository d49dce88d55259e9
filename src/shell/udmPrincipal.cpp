/*
 * Supplies a read-only list of users with a display name worked out for each row. The constructor
 * attaches the naming rule to the calculation event, and abreUsuarios loads the rows of the
 * session's company.
 */
#include "shell/udmPrincipal.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_text.h"
#include "shell/consultasEmpresa.h"
#include "shell/dadosSessao.h"

namespace talvane {

TdmPrincipal::TdmPrincipal(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmPrincipal"));
    cdsU = shell::conjuntoCentral(sessao, this, QStringLiteral("cdsU"), shell::consultas::usuariosComApelido());
    cdsU->setParam(QStringLiteral("EmpresaID"), 0);
    cdsU->setReadOnly(true);
    cdsU->addCalculatedField(QStringLiteral("calcNome"), data::FieldType::String, 100);
    cdsU->onCalcFields.liga(this, [this](data::ClientDataSet& ds) {
        QString nome;
        // The user's own row is tested first, so it reads "Eu" even when it has an Apelido. An
        // Apelido made only of spaces counts as none and falls through to the first name.
        if (ds.fieldByName(QStringLiteral("UsuarioID")).asInteger() == sessao_.UsuarioID)
            nome = QStringLiteral("Eu");
        else if (!ds.fieldByName(QStringLiteral("Apelido")).asString().trimmed().isEmpty())
            nome = ds.fieldByName(QStringLiteral("Apelido")).asString();
        else
            nome = PrimeiroNome(ds.fieldByName(QStringLiteral("Nome")).asString());
        ds.fieldByName(QStringLiteral("calcNome")).setValue(nome);
    });
}

TdmPrincipal::~TdmPrincipal() = default;

void TdmPrincipal::abreUsuarios() { AbreDataSetEmpresa(cdsU, sessao_.EmpresaID); }

} // namespace talvane
