/*
 * Creates the datasets for administering packages, their indicators and their meetings, and holds
 * the rules a record must meet before it is posted. Step totals are read into hashes just before a
 * dataset opens, and the calculated fields look them up row by row. Handlers on new records fill
 * in the owner and the link to the current package, and handlers before posting check the input.
 * Each refusal goes through one shared route that carries a message, the field concerned and a
 * title.
 */
#include "teams/desenvolvimento/udmDesenvolvimentoEquipesAdmin.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"

#include <QDate>

namespace talvane {

using data::ClientDataSet;

TdmDesenvolvimentoEquipesAdmin::TdmDesenvolvimentoEquipesAdmin(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmDesenvolvimentoEquipesAdmin"));
    cdsGestaoEncontro = teams::novoDataSet(
        this, sessao_, QStringLiteral("cdsGestaoEncontro"),
        teams::consultas::pacotesAdmin(),
        QStringLiteral("GestaoEncontro"), QStringLiteral("GestaoEncontroID"));
    cdsGestaoEncontro->addCalculatedField(QStringLiteral("calcTotalPassos"), data::FieldType::Integer);
    // The totals are as old as the last opening: a package added since then is not in the hash and
    // shows 0 until the list is opened again.
    cdsGestaoEncontro->beforeOpen.liga(
        this, [this](ClientDataSet&) { passos_ = teams::passosPorPacote(sessao_, sessao_.EmpresaID); });
    cdsGestaoEncontro->onCalcFields.liga(this, [this](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("calcTotalPassos"))
            .setAsInteger(passos_.value(d.fieldByName(QStringLiteral("GestaoEncontroID")).asInteger()));
    });
    // The company and user come from the session, so a new package meets the company check in
    // validaPacote unless the field is changed afterwards.
    cdsGestaoEncontro->onNewRecord.liga(this, [this](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("UsuarioID")).setAsInteger(sessao_.UsuarioID);
        d.fieldByName(QStringLiteral("EmpresaID")).setAsInteger(sessao_.EmpresaID);
        d.fieldByName(QStringLiteral("EncontroFinalizado")).setAsBoolean(false);
    });
    cdsGestaoEncontro->beforePost.liga(this, [this](ClientDataSet& d) { validaPacote(d); });
    cdsEmpresa = teams::novoDataSet(this, sessao_, QStringLiteral("cdsEmpresa"), teams::consultas::empresaMatriz());
    cdsUsuarios = teams::novoDataSet(this, sessao_, QStringLiteral("cdsUsuarios"), teams::consultas::usuariosAtivos());
    cdsAnalistaVorstico = teams::novoDataSet(this, sessao_, QStringLiteral("cdsAnalistaVorstico"), teams::consultas::analistas());
    cdsGEI = teams::novoDataSet(this, sessao_, QStringLiteral("cdsGEI"), teams::consultas::indicadoresDoPacote(),
                                QStringLiteral("GestaoEncontroIndicador"), QStringLiteral("GestaoEncontroIndicadorID"));
    // A new indicator is tied to the package the list stands on at that moment; pacoteAtual gives
    // 0 when there is none.
    cdsGEI->onNewRecord.liga(this, [this](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("Feito")).setAsBoolean(false);
        d.fieldByName(QStringLiteral("GestaoEncontroID")).setAsInteger(pacoteAtual());
    });
    cdsGEI->beforePost.liga(this, [this](ClientDataSet& d) {
        // Trimming makes an indicator of blanks only count as empty.
        if (d.fieldByName(QStringLiteral("Indicador")).asString().trimmed().isEmpty())
            recusa(QStringLiteral("É preciso informar o Indicador."), QStringLiteral("Indicador"));
    });
    cdsGEE = teams::novoDataSet(this, sessao_, QStringLiteral("cdsGEE"), teams::consultas::encontrosDoPacote(),
                                QStringLiteral("GestaoEncontroEncontro"), QStringLiteral("GestaoEncontroEncontroID"));
    cdsGEE->setReadOnly(true);
    cdsGEE->addCalculatedField(QStringLiteral("calcSoma"), data::FieldType::Integer);
    cdsGEE->addCalculatedField(QStringLiteral("calcHorasEncontro"), data::FieldType::String, 30);
    // GE is read from the dataset's own parameter, so it must be set before opening; otherwise the
    // running totals would not belong to the meetings listed.
    cdsGEE->beforeOpen.liga(this, [this](ClientDataSet& d) {
        acumulados_ = teams::passosAcumuladosPorEncontro(sessao_, d.param(QStringLiteral("GE")).toInt());
    });
    cdsGEE->onCalcFields.liga(this, [this](ClientDataSet& d) {
        // The hash is keyed by the meeting's number within the package, not by its record id. A
        // number without an entry gives 0.
        d.fieldByName(QStringLiteral("calcSoma")).setAsInteger(acumulados_.value(d.fieldByName(QStringLiteral("EncontroNum")).asInteger()));
        d.fieldByName(QStringLiteral("calcHorasEncontro"))
            .setAsString(teams::duracaoEncontro(d.fieldByName(QStringLiteral("Efetivado")).asBoolean(),
                                                d.fieldByName(QStringLiteral("HoraInicio")).asTime(),
                                                d.fieldByName(QStringLiteral("HoraFim")).asTime()));
    });
}

TdmDesenvolvimentoEquipesAdmin::~TdmDesenvolvimentoEquipesAdmin() = default;

// Returns 0 when the list is closed or empty, so callers need not check the dataset before asking
// for the current id.
int TdmDesenvolvimentoEquipesAdmin::pacoteAtual() const {
    if (!cdsGestaoEncontro->active() || cdsGestaoEncontro->isEmpty()) return 0;
    return cdsGestaoEncontro->fieldByName(QStringLiteral("GestaoEncontroID")).asInteger();
}

// aoRecusar is read at the moment of refusal, not when the handlers are connected, so it can be
// assigned after construction.
void TdmDesenvolvimentoEquipesAdmin::recusa(const QString& texto, const QString& campo) {
    data::recusa(aoRecusar, {texto, campo, QStringLiteral("Atenção")});
}

// Runs before each post of a package, insert or edit. The checks have no return of their own, so
// stopping at the first failure rests on recusa not coming back.
void TdmDesenvolvimentoEquipesAdmin::validaPacote(ClientDataSet& d) {
    if (d.fieldByName(QStringLiteral("EmpresaID")).asInteger() <= 0)
        recusa(QStringLiteral("É preciso selecionar uma empresa."), QStringLiteral("EmpresaID"));
    if (d.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
        recusa(QStringLiteral("É preciso informar um titulo para o encontro."), QStringLiteral("Titulo"));
    const auto& meta = d.fieldByName(QStringLiteral("DataMeta"));
    // 30 December 1899 is day zero of the OLE date count, the value an empty date takes there, so
    // it is treated like null. Other dates that are present but invalid get the separate message
    // below.
    if (meta.isNull() || meta.asDate() == QDate(1899, 12, 30))
        recusa(QStringLiteral("É preciso informar uma data meta para o encontro."), QStringLiteral("DataMeta"));
    if (!meta.asDate().isValid())
        recusa(QStringLiteral("É preciso informar uma data para o encontro válida."), QStringLiteral("DataMeta"));
    // The remaining rule compares the flag with its stored value and looks for meetings under an
    // existing package id, so it concerns edits only.
    if (d.state() == data::DataSetState::Insert) return;
    // Finalising, and reopening too, needs every meeting effectuated; the
    // refusal drops the whole edit.
    const auto& fin = d.fieldByName(QStringLiteral("EncontroFinalizado"));
    // Only a change of the flag leads to the query. Going from false to true with one meeting
    // still not effectuated is refused, while correcting the title of a finalised package passes
    // without the lookup.
    if (fin.asBoolean() != fin.oldValue().toBool() &&
        teams::temEncontroNaoEfetivado(sessao_, d.fieldByName(QStringLiteral("GestaoEncontroID")).asInteger())) {
        // Cancelling comes before the refusal, so the record has already left edit mode when the
        // message is raised, and changes to other fields are lost with the flag. The field checks
        // above do not cancel.
        d.cancel();
        data::recusa(aoRecusar, {QStringLiteral("É preciso Efetivar todos encontros antes de finalizar o pacote."),
                                 QStringLiteral("EncontroFinalizado"), QStringLiteral("Atenção")});
    }
}

} // namespace talvane
