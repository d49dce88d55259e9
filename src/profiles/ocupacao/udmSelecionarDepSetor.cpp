/*
 * Keeps an in-memory list of teams, a tick on each, and turns the ticked ones into links to one
 * position. carrega fills the list and can be called again at any time; alterna flips the tick of
 * the current row, and confirma hands the ticked keys to vinculaEquipesCargo.
 */
#include "profiles/ocupacao/udmSelecionarDepSetor.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "profiles/listaMarcavel.h"
#include "profiles/ocupacao/ocupacao.h"

#include <QSet>

namespace talvane::profiles {

using namespace talvane::data;

TdmSelecionarDepSetor::TdmSelecionarDepSetor(Sessao& sessao, int TituloID, QObject* parent)
    : QObject(parent), sessao_(sessao), tituloID_(TituloID) {
    setObjectName(QStringLiteral("dmSelecionarDepSetor"));
    // Just the data columns are named here; the tick column icalcSelecionado stands before them,
    // so valueAt reads the tick at index 0 and EquipeID at index 1.
    cdsEquipe = listaMarcavel(this, QStringLiteral("cdsEquipe"),
                              {{QStringLiteral("EquipeID"), FieldType::Integer}, {QStringLiteral("Nome"), FieldType::String, 250}});
}

void TdmSelecionarDepSetor::carrega() {
    // Marks survive a reload (after teams were added).
    QSet<int> marcados;
    for (int i = 0; i < cdsEquipe->recordCount(); ++i)
        if (cdsEquipe->valueAt(i, 0).toBool()) marcados.insert(cdsEquipe->valueAt(i, 1).toInt());
    const auto equipes = equipesSemCargo(sessao_, sessao_.EmpresaID, tituloID_);
    cdsEquipe->disableControls();
    cdsEquipe->close();
    cdsEquipe->createDataSet();
    for (const auto& [id, nome] : equipes) {
        cdsEquipe->append();
        // With 3 and 7 ticked and teams 3 and 5 read back, 3 is ticked again, 5 starts clear and
        // the tick of 7 is dropped.
        cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcados.contains(id));
        cdsEquipe->fieldByName(QStringLiteral("EquipeID")).setValue(id);
        cdsEquipe->fieldByName(QStringLiteral("Nome")).setValue(nome);
        cdsEquipe->post();
    }
    cdsEquipe->first();
    cdsEquipe->enableControls();
}

void TdmSelecionarDepSetor::alterna() {
    if (!cdsEquipe->active() || cdsEquipe->isEmpty()) return;
    cdsEquipe->edit();
    Field& m = cdsEquipe->fieldByName(QStringLiteral("icalcSelecionado"));
    m.setValue(!m.asBoolean());
    cdsEquipe->post();
}

int TdmSelecionarDepSetor::confirma() {
    QList<QVariant> equipes;
    for (int i = 0; i < cdsEquipe->recordCount(); ++i)
        if (cdsEquipe->valueAt(i, 0).toBool()) equipes << cdsEquipe->valueAt(i, 1);
    return vinculaEquipesCargo(sessao_, tituloID_, equipes);
}

} // namespace talvane::profiles
