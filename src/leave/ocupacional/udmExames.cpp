/*
 * Turns a dataset supplied by the caller into the company's exam-type register and ties the rules
 * of ocupacional.h to its events. The constructor only configures and links; abre then sets the
 * company and loads the rows. A save takes the validity from a callback rather than from the
 * record, and writes the checked number back before the post.
 */
#include "leave/ocupacional/udmExames.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "leave/consultasCadastros.h"
#include "leave/ocupacional/ocupacional.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TdmExames::TdmExames(Sessao& sessao, ClientDataSet* cdsPadrao, QObject* parent)
    : QObject(parent), sessao_(sessao), cdsPadrao_(cdsPadrao) {
    setObjectName(QStringLiteral("dmExames"));
    cdsPadrao->setCommandText(leave::consultas::exames());
    cdsPadrao->setUpdateTable(QStringLiteral("MedicinaOcupacional"));
    cdsPadrao->setKeyFields(QStringLiteral("MedicinaOcupacionalID"));
    cdsPadrao->addCalculatedField(QStringLiteral("calcDias"), FieldType::String, 30);
    cdsPadrao->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcDias")).setValue(
            leave::textoValidade(ds.fieldByName(QStringLiteral("DiasValidade")).asInteger()));
    });
    cdsPadrao->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("DiasValidade")).setValue(0);
        ds.fieldByName(QStringLiteral("MudaCargo")).setValue(false);
    });
    cdsPadrao->beforePost.liga(this, [this](ClientDataSet& ds) {
        // With no callback assigned the text is empty, which validaTipoExame refuses, so the
        // window has to set it before saving. The record is changed only once the check has
        // passed.
        const int dias = leave::validaTipoExame(ds.fieldByName(QStringLiteral("Titulo")).asString(),
                                                textoDiasValidade ? textoDiasValidade() : QString(), aoRecusar);
        ds.fieldByName(QStringLiteral("Titulo")).setValue(ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed());
        ds.fieldByName(QStringLiteral("DiasValidade")).setValue(dias);
    });
    // Ahead of the record cycle's question: a kept type is refused without one.
    cdsPadrao->beforeDelete.ligaAntes(this, [this](ClientDataSet& ds) {
        leave::validaExclusaoTipoExame(ds.fieldByName(QStringLiteral("Titulo")).asString(), aoRecusar);
    });
}

void TdmExames::abre() {
    // Closing first makes the call work as a reload too.
    cdsPadrao_->close();
    cdsPadrao_->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsPadrao_->open();
}

} // namespace talvane
