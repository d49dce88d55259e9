/*
 * Supplies the datasets behind the screen that edits selection processes. The process list drives
 * the details: processoAtual() gives new requirements their ProcessoSelecaoID, and abre opens only
 * the two pick lists and the processes, leaving requirements and candidates to be opened for a
 * chosen process. The functions are also the source of a new process's default AreaAtividadeID.
 */
#include "recruitment/processos/udmProcessoSelecao.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/ui/updateerrordialog.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/consultasCriterios.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"

#include <QDate>
#include <QWidget>

namespace talvane {

using namespace talvane::data;
using namespace talvane::recruitment;

TdmProcessoSelecao::TdmProcessoSelecao(Sessao& sessao, QWidget* janela) : QObject(janela), sessao_(sessao) {
    setObjectName(s("dmProcessoSelecao"));
    cdsPS = conjuntoCentral(sessao, this, s("cdsPS"), consultas::processosSelecao());
    cdsPS->setUpdateTable(s("ProcessoSelecao"));
    cdsPS->setKeyFields(s("ProcessoSelecaoID"));
    cdsPS->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(s("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(s("DataInicio")).setValue(QDate::currentDate());
        ds.fieldByName(s("DataTermino")).setValue(QDate::currentDate());
        ds.fieldByName(s("Status")).setValue(s("A"));
        // Moves the functions to their first row to take the default; if they are closed or empty,
        // AreaAtividadeID is left unset. cdsAA is created further down, which works because the
        // handler reads the member when a row is added, not now.
        if (cdsAA->active() && !cdsAA->isEmpty()) {
            cdsAA->first();
            ds.fieldByName(s("AreaAtividadeID")).setValue(cdsAA->fieldByName(s("AreaAtividadeID")).value());
        }
    });
    cdsPSR = conjuntoCentral(sessao, this, s("cdsPSR"), consultas::requisitosDoProcesso());
    cdsPSR->setUpdateTable(s("ProcessoSelecaoRequisitos"));
    cdsPSR->setKeyFields(s("ProcessoSelecaoRequisitosID"));
    cdsPSR->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(s("ProcessoSelecaoID")).setValue(processoAtual()); });
    cdsPSR->onReconcileError.liga(this, ui::UpdateErrorDialog::reconciliador(janela));
    cdsPSC = conjuntoCentral(sessao, this, s("cdsPSC"), consultas::candidatosDoProcesso());
    cdsPSC->addCalculatedField(s("calcCurriculo"), FieldType::Boolean);
    cdsPSC->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds.fieldByName(s("calcCurriculo")).setValue(!ds.fieldByName(s("Curriculo")).asString().isEmpty());
    });
    cdsCA = conjuntoCentral(sessao, this, s("cdsCA"), consultas::criteriosDaEmpresa());
    cdsAA = conjuntoCentral(sessao, this, s("cdsAA"), consultas::funcoesDaEmpresa());
}

TdmProcessoSelecao::~TdmProcessoSelecao() = default;

void TdmProcessoSelecao::abre() {
    // Functions open before processes, so the default is ready by the time a process can be added.
    for (ClientDataSet* ds : {cdsAA, cdsCA, cdsPS}) {
        ds->setParam(s("E"), sessao_.EmpresaID);
        ds->open();
    }
}

// Gives 0 while the list is closed or empty, so callers must check before using it as a key.
int TdmProcessoSelecao::processoAtual() const {
    if (!cdsPS->active() || cdsPS->isEmpty()) return 0;
    return inteiro(cdsPS->fieldByName(s("ProcessoSelecaoID")));
}

} // namespace talvane
