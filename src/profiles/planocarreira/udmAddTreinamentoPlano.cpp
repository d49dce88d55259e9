/*
 * Keeps an in-memory list of trainings for one career-plan level and, apart from it, a set with
 * the ids of the ticked ones. Loading rebuilds the rows and restores their ticks from the set,
 * toggling changes the set and the current row together, and adding hands the sorted set to
 * adicionaTreinamentosNivel. The set, not the tick column, decides what is added.
 */
#include "profiles/planocarreira/udmAddTreinamentoPlano.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "profiles/listaMarcavel.h"
#include "profiles/ocupacao/ocupacao.h"

#include <algorithm>

namespace talvane::profiles {

TdmAddTreinamentoPlano::TdmAddTreinamentoPlano(Sessao& sessao, int TituloPlanoCarreiraID, QObject* parent)
    : QObject(parent), sessao_(sessao), plano_(TituloPlanoCarreiraID) {
    setObjectName(QStringLiteral("dmAddTreinamentoPlano"));
    cdsTreinamento = listaMarcavel(this, QStringLiteral("cdsTreinamento"),
                                   {{QStringLiteral("TreinamentoID"), data::FieldType::Integer},
                                    {QStringLiteral("Codigo"), data::FieldType::String, 40},
                                    {QStringLiteral("Titulo"), data::FieldType::String, 300}});
}

TdmAddTreinamentoPlano::~TdmAddTreinamentoPlano() = default;

void TdmAddTreinamentoPlano::carrega() {
    const auto treinamentos = treinamentosSemValidade(sessao_, sessao_.EmpresaID, plano_);
    // Collects the ids of this read, to which marcados_ is cut down at the end. With 3 and 7
    // ticked and rows 3 and 5 read, only 3 stays ticked.
    QSet<int> listados;
    cdsTreinamento->disableControls();
    cdsTreinamento->close();
    cdsTreinamento->createDataSet();
    for (const TreinamentoNivel& t : treinamentos) {
        const int id = t.id;
        listados.insert(id);
        cdsTreinamento->append();
        cdsTreinamento->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcados_.contains(id));
        cdsTreinamento->fieldByName(QStringLiteral("TreinamentoID")).setValue(id);
        cdsTreinamento->fieldByName(QStringLiteral("Codigo")).setValue(t.codigo);
        cdsTreinamento->fieldByName(QStringLiteral("Titulo")).setValue(t.titulo);
        cdsTreinamento->post();
    }
    cdsTreinamento->first();
    cdsTreinamento->enableControls();
    marcados_ &= listados;
}

void TdmAddTreinamentoPlano::alterna() {
    if (cdsTreinamento->isEmpty()) return;
    const int id = cdsTreinamento->fieldByName(QStringLiteral("TreinamentoID")).asInteger();
    // The new state comes from the set, so the set and the row's tick cannot drift apart.
    const bool marcar = !marcados_.contains(id);
    if (marcar) marcados_.insert(id);
    else marcados_.remove(id);
    cdsTreinamento->edit();
    cdsTreinamento->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcar);
    cdsTreinamento->post();
}

QList<int> TdmAddTreinamentoPlano::marcados() const {
    QList<int> l(marcados_.begin(), marcados_.end());
    // A QSet has no fixed order; sorting gives callers ascending ids.
    std::sort(l.begin(), l.end());
    return l;
}

void TdmAddTreinamentoPlano::adicionaMarcados() { adicionaTreinamentosNivel(sessao_, plano_, marcados()); }

} // namespace talvane::profiles
