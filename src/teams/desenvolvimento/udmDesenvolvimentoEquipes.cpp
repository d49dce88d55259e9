/*
 * Creates the datasets behind the goals viewer and opens them on request. Opening the package list
 * first reads the server's time and the steps of the company's packages into members; the
 * calculated columns then draw on these for each row instead of querying again. Tasks and lessons
 * are reopened for one package at a time by closing, setting the parameters and opening. The task
 * query has no text until its first opening, because its wording depends on the filters chosen.
 */
#include "teams/desenvolvimento/udmDesenvolvimentoEquipes.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "teams/desenvolvimento/desenvolvimento.h"

namespace talvane {

using data::ClientDataSet;

// The analysts' dataset is created before the packages' because the lookup field takes a pointer
// to it.
TdmDesenvolvimentoEquipes::TdmDesenvolvimentoEquipes(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmDesenvolvimentoEquipes"));
    cdsAnalistaVorstico = teams::novoDataSet(this, sessao_, QStringLiteral("cdsAnalistaVorstico"), teams::consultas::nomesAnalistas());
    cdsGestaoEncontro = teams::novoDataSet(this, sessao_, QStringLiteral("cdsGestaoEncontro"), teams::consultas::pacotesVisualizacao());
    cdsGestaoEncontro->setReadOnly(true);
    cdsGestaoEncontro->addCalculatedField(QStringLiteral("calcPorcentagem"), data::FieldType::String, 20);
    cdsGestaoEncontro->addCalculatedField(QStringLiteral("calcDiasRestam"), data::FieldType::String, 60);
    cdsGestaoEncontro->addLookupField(QStringLiteral("lkAnalistaVorstico"), data::FieldType::String, QStringLiteral("AnalistaVorsticoID"),
                                      cdsAnalistaVorstico, QStringLiteral("AnalistaVorsticoID"), QStringLiteral("Nome"), 120);
    // Both values are refreshed on each opening, so all rows are measured against the same
    // instant. Before the first opening agora_ is null and hoje() returns an invalid date.
    cdsGestaoEncontro->beforeOpen.liga(this, [this](ClientDataSet&) {
        agora_ = dataHoraServidor(sessao_);
        passos_ = teams::passosPorPacote(sessao_, sessao_.EmpresaID);
    });
    cdsGestaoEncontro->onCalcFields.liga(this, [this](ClientDataSet& d) {
        // A package missing from the hash yields 0 and shows "0 %".
        d.fieldByName(QStringLiteral("calcPorcentagem"))
            .setAsString(QStringLiteral("%1 %").arg(passos_.value(d.fieldByName(QStringLiteral("GestaoEncontroID")).asInteger())));
        d.fieldByName(QStringLiteral("calcDiasRestam"))
            .setAsString(teams::situacaoPacote(d.fieldByName(QStringLiteral("EncontroFinalizado")).asBoolean(),
                                               teams::diasRestantes(agora_, d.fieldByName(QStringLiteral("DataMeta")).asDate())));
    });
    cdsGEE = teams::novoDataSet(this, sessao_, QStringLiteral("cdsGEE"), teams::consultas::passosDosEncontros());
    cdsGEET = teams::novoDataSet(this, sessao_, QStringLiteral("cdsGEET"), QString());
    cdsGEEL = teams::novoDataSet(this, sessao_, QStringLiteral("cdsGEEL"), teams::consultas::licoesDoPacote());
    for (ClientDataSet* d : {cdsGEE, cdsGEET, cdsGEEL}) d->setReadOnly(true);
}

TdmDesenvolvimentoEquipes::~TdmDesenvolvimentoEquipes() = default;

// The analysts are opened first so that the lookup column has names to find when the package rows
// arrive.
void TdmDesenvolvimentoEquipes::abrePacotes() {
    cdsAnalistaVorstico->open();
    cdsGestaoEncontro->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsGestaoEncontro->setParam(QStringLiteral("UsuarioID"), sessao_.UsuarioID);
    cdsGestaoEncontro->open();
}

// The statement is rebuilt on each call, since both the date filter and the situation change its
// text. Inicio and Fim are bound under the same flag that goes into building the text, and the two
// uses must stay in step; without the flag the dates passed in are ignored.
void TdmDesenvolvimentoEquipes::abreTarefas(int GE, bool filtraData, teams::consultas::SituacaoTarefa situacao,
                                            const QDate& inicio, const QDate& fim) {
    cdsGEET->close();
    cdsGEET->setCommandText(teams::consultas::tarefasDoPacote(filtraData, situacao));
    cdsGEET->setParam(QStringLiteral("GE"), GE);
    if (filtraData) {
        // Meeting dates are dates: the whole of both days is in.
        cdsGEET->setParam(QStringLiteral("Inicio"), inicio);
        cdsGEET->setParam(QStringLiteral("Fim"), fim);
    }
    cdsGEET->open();
}

// GE is bound anew between close and open, so the lessons are read again for the package asked
// for.
void TdmDesenvolvimentoEquipes::abreLicoes(int GE) {
    cdsGEEL->close();
    cdsGEEL->setParam(QStringLiteral("GE"), GE);
    cdsGEEL->open();
}

} // namespace talvane
