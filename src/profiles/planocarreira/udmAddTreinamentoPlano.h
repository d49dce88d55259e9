#pragma once
// The trainings a career-plan level can be given: those without validity (0
// or none) the level does not have yet, by title, each with a tick kept
// across reloads, in memory. The window (ufrmAddTreinamentoPlano) binds onto
// the list.

#include "core/access/sessao.h"

#include <QList>
#include <QObject>
#include <QSet>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::profiles {

class TdmAddTreinamentoPlano : public QObject {
    Q_OBJECT
public:
    TdmAddTreinamentoPlano(Sessao& sessao, int TituloPlanoCarreiraID, QObject* parent);
    ~TdmAddTreinamentoPlano() override;

    data::ClientDataSet* cdsTreinamento;   // icalcSelecionado, TreinamentoID, Codigo, Titulo

    // Reads the trainings again; ticks of trainings no longer listed are dropped.
    void carrega();
    // The current training ticked, or no longer.
    void alterna();
    // The ticked trainings, by key.
    QList<int> marcados() const;
    // Gives the level the ticked trainings (one transaction).
    void adicionaMarcados();

private:
    Sessao& sessao_;
    const int plano_;
    QSet<int> marcados_;
};

} // namespace talvane::profiles
