/*
 * Loads the company's teams into an in-memory list where the user can mark those to report on.
 * Every row starts unmarked, and the log is merged so that loading does not count as a change.
 */
#include "teams/equipes/udmRelatorioEstatisticaEquipe.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "teams/equipes/consultasEquipes.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TdmRelatorioEstatisticaEquipe::TdmRelatorioEstatisticaEquipe(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRelatorioEstatisticaEquipe"));
    cdsEquipe = new ClientDataSet(this, QStringLiteral("cdsEquipe"));
    cdsEquipe->addField(QStringLiteral("EquipeID"), FieldType::Integer);
    cdsEquipe->addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsEquipe->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsEquipe->createDataSet();
}

void TdmRelatorioEstatisticaEquipe::abre() {
    // The query runs before the controls are disabled, so if it throws the grid is not left frozen
    // and the rows already shown stay as they were.
    const QList<QPair<int, QString>> equipes = teams::equipesPorNome(sessao_);
    cdsEquipe->disableControls();
    for (const auto& [id, nome] : equipes) {
        cdsEquipe->append();
        cdsEquipe->fieldByName(QStringLiteral("EquipeID")).setValue(id);
        cdsEquipe->fieldByName(QStringLiteral("Nome")).setValue(nome);
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(false);
        cdsEquipe->post();
    }
    cdsEquipe->mergeChangeLog();
    cdsEquipe->first();
    cdsEquipe->enableControls();
}

} // namespace talvane
