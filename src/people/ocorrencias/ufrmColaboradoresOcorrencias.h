#pragma once
// The employee record's tabs "Ocorrências" and "Local de Trabalho", and its
// occurrence-only mode. Installed on the window by instalaAbasOcorrencia,
// which builds both tabs, registers their loaders and follows the record's
// request of the occurrence-only mode (FichaColaborador).
//
// Occurrence-only mode: a caller creates the window and asks it for a person
// (TfrmColaboradores::mostraOcorrenciasDe); 500 ms later the window hides its
// record commands, disables the header, loads only that
// person (read-only), shows only the tab "Ocorrências" and runs modally. Its
// opener hands it over (ui::janelaLivre), so the window frees itself when it
// closes (frmColaboradores is cleared). An error
// inside its modal loop is shown.

#include "people/localtrabalho/udmColaboradorLocal.h"
#include "people/ocorrencias/udmOcorrencias.h"

#include <QObject>

class QAction;
class QLabel;
class QPushButton;

namespace talvane {
class FichaColaborador;
namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}
} // namespace talvane

namespace talvane::people {

class PainelOcorrencias;

class AbasOcorrencia : public QObject {
    Q_OBJECT
public:
    explicit AbasOcorrencia(FichaColaborador& ficha);

    bool modoOcorrencia() const { return modoOcorrencia_; }
    // The timer's work: the mode, then the window modally.
    void entraModoOcorrencia();

    // The loaders the window's tab dispatcher runs.
    void carregaOcorrencias();
    void carregaLocais();
    void atualizaLocal(); // notes label and the date-clear commands

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdmOcorrencias* dmOcorrencias;
    PainelOcorrencias* painel;
    QPushButton* btnValidar;

    TdmColaboradorLocal* dmLocal;
    data::DataSource* dtsCLT;
    ui::DBGrid* grdLocal;
    QLabel* lblObsLocal;
    QAction* actNovoLocal;
    QAction* actSalvarLocal;
    QAction* actCancelarLocal;
    QAction* actExcluirLocal;
    QAction* actLimparDataInicio;
    QAction* actLimparDataTermino;
    QAction* actCadastraLocal;

    void criaAbaOcorrencia();
    void criaAbaLocal();
    void aplicaModo();
    int pessoa() const;

    FichaColaborador& w_;
    // What the filter watches, kept here: it still sees the window's last
    // events while the window is being destroyed, when the record is no
    // longer there to ask.
    QObject* janela_ = nullptr;
    QWidget* abaOcorrencia_ = nullptr;
    bool modoOcorrencia_ = false;
};

// Builds the two tabs on the window (called once, from its constructor).
AbasOcorrencia* instalaAbasOcorrencia(FichaColaborador& ficha);

} // namespace talvane::people
