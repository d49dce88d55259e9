#pragma once
// "Seleção das Areas de Atividade": picks the professions (grouped by area on
// the CV site) that narrow the talent-bank search. The left grid lists the
// areas, the right one the professions of the current area with a tick; a
// click on a profession toggles it. "&Confirmar" hands every ticked
// profession, of any area, to `aoConfirmar` and closes; "&Cancelar" closes
// without change. The opener shows it modally and releases it.

#include "core/ui/ufrmBase.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

using ProfissaoEscolhida = std::pair<int, QString>;  // idProfissao, Profissao

class TdmSelecionarAreas;

class TfrmSelecionarAreas : public ui::TfrmBase {
    Q_OBJECT
public:
    // `escolhidas`: the professions already in the search's list, ticked on opening.
    TfrmSelecionarAreas(Sessao& sessao, QWidget* owner, const QList<int>& escolhidas);
    ~TfrmSelecionarAreas() override;

    std::function<void(const QList<ProfissaoEscolhida>&)> aoConfirmar;

private:
    // The module's lists (udmSelecionarAreas), which the window binds onto.
    data::ClientDataSet* cdsAreas;      // web table area, by name
    data::ClientDataSet* cdsProfissao;  // web table profession, by name, with icalcSelecionado; shows the current area's
    data::DataSource* dsAreas;
    data::DataSource* dsProfissao;
    ui::DBGrid* dbgAreas;
    ui::DBGrid* dbgProfissao;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

public:
    // Every ticked profession, whatever area is shown, by name.
    QList<ProfissaoEscolhida> selecionadas();
    // Toggles the tick of the current profession.
    void alternaProfissao();

private:
    TdmSelecionarAreas* dm_;
    void filtraProfissoes();
};


} // namespace talvane
