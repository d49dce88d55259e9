#pragma once
// The lists of "Seleção das Areas de Atividade": the CV site's areas and its
// professions (read once into memory, each with its tick). The window
// (ufrmSelecionarAreas) binds onto them.

#include "core/access/sessao.h"

#include <QList>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmSelecionarAreas : public QObject {
    Q_OBJECT
public:
    explicit TdmSelecionarAreas(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsAreas;      // web table area, by name
    data::ClientDataSet* cdsProfissao;  // idProfissao, Profissao, idArea, icalcSelecionado

    // Reads the professions (those in `escolhidas` ticked), then the areas.
    void abre(const QList<int>& escolhidas);

private:
    Sessao& sessao_;
};

} // namespace talvane
