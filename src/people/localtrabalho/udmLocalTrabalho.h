#pragma once
// The data of the work-location windows: the register "Cadastro de Local de
// Trabalho" (TfrmLocalTrabalho: saves and deletions stay pending and are
// applied together when the window closes) and the choice of the work
// location reports (TfrmLocalTrabalhoRelatorioSeleciona). It needs no widget;
// the windows build their widgets over these datasets and show what the
// module refuses (`aoRecusar`).

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QObject>
#include <QStringList>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::people {
// Rows of the employees' location history that name the location.
int usosLocalTrabalho(data::SqlConnection& c, int localTrabalhoID);
} // namespace talvane::people

namespace talvane {

class TdmLocalTrabalho : public QObject {
    Q_OBJECT
public:
    explicit TdmLocalTrabalho(Sessao& sessao, QObject* parent = nullptr);
    ~TdmLocalTrabalho() override;

    // The company's locations (LocalTrabalhoID, EmpresaID, Titulo, Obs), by title.
    data::ClientDataSet* cdsLocalTrabalho;
    // The report choice: the active employees with a location history (kind 0:
    // ColaboradorID, Nome) or the locations active employees use (kind 1:
    // LocalTrabalhoID, Titulo).
    data::ClientDataSet* cdsLista;

    people::AoRecusar aoRecusar;

    void abre();
    // A location was saved or deleted and the changes wait for applicar().
    bool PrecisaDarApplyUpdate = false;
    // Refuses deleting a location named by employees' location history (its
    // deletion would take that history with it).
    void verificaExclusao();
    // Applies the pending changes; false when some could not be written, each
    // added to `falhas` as "\"title\": reason".
    bool aplica(QStringList& falhas);
    // Drops the pending changes.
    void descarta();
    void fecha();

    // Loads the report choice of the kind (0 or 1).
    void abreLista(int tipo);

private:
    Sessao& sessao_;
};

} // namespace talvane
