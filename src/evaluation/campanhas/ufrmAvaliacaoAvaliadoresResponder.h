#pragma once
// "Responder Avaliação": the open logins of an evaluator; the chosen one is
// answered on the site's login page in the default browser.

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

class TdmAvaliacaoAvaliadoresResponder;

class TfrmAvaliacaoAvaliadoresResponder : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmAvaliacaoAvaliadoresResponder(Sessao& sessao, QWidget* parent, int AvaliacaoAvaliadoresID);

private:
    // The module's (udmAvaliacaoAvaliadoresResponder): open logins with their "Questionário" text
    data::ClientDataSet* cdsLogin;
    data::DataSource* dtsLogin;
    ui::DBGrid* grdLogin;
    QAction* actResponder;              // "Responder o Questionário Selecionado"
    QPushButton* btnFechar;

private:
    void responde();
    TdmAvaliacaoAvaliadoresResponder* dm_;
};

} // namespace talvane
