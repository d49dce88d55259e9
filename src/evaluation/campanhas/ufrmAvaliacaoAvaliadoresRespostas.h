#pragma once
// "Visualizar Respostas": the answered logins of an evaluator (kind 2) or
// naming an evaluated person (kind 1); each gets its unique identifier the
// first time it is listed, and the chosen one is shown on the site's view
// page in the default browser.

#include "core/ui/ufrmBase.h"

class QAction;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmAvaliacaoAvaliadoresRespostas;

class TfrmAvaliacaoAvaliadoresRespostas : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    TfrmAvaliacaoAvaliadoresRespostas(Sessao& sessao, QWidget* parent, int AvaliacaoAvaliadoresID,
                                      int AvaliacaoAvaliadosID, int Tipo);
    // Opens the site's view page of the answered login `AvaliacaoAvaliadoresLoginID`
    // without showing the list; nothing when the login has no answer.
    void visualizaLogin(int AvaliacaoAvaliadoresLoginID);

public:
private:
    // The module's (udmAvaliacaoAvaliadoresRespostas): answered logins with their "Avaliação" text
    data::ClientDataSet* cdsRespondidas;
    data::DataSource* dtsRespondidas;
    ui::DBGrid* grdRespondidas;
    QAction* actVisualizar;                // "Visualizar Questionário Respodido"
    QPushButton* btnFechar;

public:
    void actVisualizarExecute();

private:
    void abre();
    int avaliadoresID_, avaliadosID_, tipo_;
    TdmAvaliacaoAvaliadoresRespostas* dm_;
};

} // namespace talvane
