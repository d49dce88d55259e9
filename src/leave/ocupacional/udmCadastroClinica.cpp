/*
 * Turns a dataset supplied by the caller into the company's clinic register and attaches the
 * handlers that fill and check a record. The constructor only configures and links; abre must run
 * afterwards to set the company and load the rows. On a save the two names are checked first and
 * the number fields rewritten after, so a refusal leaves those fields as typed.
 */
#include "leave/ocupacional/udmCadastroClinica.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

#include <QRegularExpression>

namespace talvane {

using data::ClientDataSet;

// The result stays text, so leading zeros survive: "02.345-678" becomes "02345678".
QVariant TdmCadastroClinica::soDigitos(const QVariant& texto) {
    if (texto.isNull()) return QVariant();
    QString d = texto.toString();
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return d.isEmpty() ? QVariant() : QVariant(d);
}

TdmCadastroClinica::TdmCadastroClinica(Sessao& sessao, ClientDataSet* cdsPadrao, QObject* parent)
    : QObject(parent), sessao_(sessao), cdsPadrao_(cdsPadrao) {
    setObjectName(QStringLiteral("dmCadastroClinica"));
    cdsPadrao->setCommandText(leave::consultas::clinicas());
    cdsPadrao->setUpdateTable(QStringLiteral("Clinicas"));
    cdsPadrao->setKeyFields(QStringLiteral("ClinicasID"));
    cdsPadrao->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID); });
    // aoRecusar is read when a save runs, not when the handler is linked, so it may be assigned
    // after construction.
    cdsPadrao->beforePost.liga(this, [this](ClientDataSet& ds) {
        auto exige = [&](const QString& campo, const QString& texto) {
            if (ds.fieldByName(campo).asString().trimmed().isEmpty())
                data::recusa(aoRecusar, {texto, campo, QStringLiteral("Atenção")});
        };
        exige(QStringLiteral("RazaoSocial"), QStringLiteral("Necessário informar a Razão Social."));
        exige(QStringLiteral("NomeFantasia"), QStringLiteral("Necessário informar Nome Fantasia."));
        // Phones and the postal code keep their digits only; the masks show them.
        for (const QString& campo : {QStringLiteral("Telefone1"), QStringLiteral("Telefone2"), QStringLiteral("CEP")}) {
            data::Field& f = ds.fieldByName(campo);
            f.setValue(soDigitos(f.value()));
        }
    });
    cdsEstado = leave::listaEstados(this, sessao_, QStringLiteral("cdsEstado"));
    cdsCidade = leave::listaCidades(this, sessao_, QStringLiteral("cdsCidade"));
}

void TdmCadastroClinica::abre() {
    cdsEstado->open();
    cdsCidade->open();
    // Closing first lets a second call reload with the company the session holds by then.
    cdsPadrao_->close();
    cdsPadrao_->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsPadrao_->open();
}

} // namespace talvane
