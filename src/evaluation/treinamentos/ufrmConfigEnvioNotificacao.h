#pragma once
// "Configurações do Envio de Notificações": one scheduled notice of a
// training (date, hour, copies, subject, message, description) and its
// recipients, the company's employees with an e-mail address. Recipients are
// stored as they are toggled; the notice is saved first, so a subject and a
// message are required before recipients can be chosen. The notices are sent
// by a job on the database server, not by the client.

#include "core/ui/ufrmBase.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmConfigEnvioNotificacao;

class TfrmConfigEnvioNotificacao : public ui::TfrmBase {
    Q_OBJECT
public:
    // `TreinamentoEmailID` 0 starts a new notice of the training.
    TfrmConfigEnvioNotificacao(Sessao& sessao, QWidget* owner, int TreinamentoEmailID, int TreinamentoID);
    ~TfrmConfigEnvioNotificacao() override;

private:
    // The module's (udmConfigEnvioNotificacao), which the window binds onto.
    data::ClientDataSet* cdsNotificacao;
    data::ClientDataSet* cdsColaborador;   // Nome, Email, calcSelecionado
    QDateEdit* dtpData;
    QLineEdit* edtHora;
    QLineEdit* edtCC;
    QLineEdit* edtCCO;
    QLineEdit* edtAssunto;
    QPlainTextEdit* memMensagem;
    QPlainTextEdit* memDescricao;
    ui::DBGrid* dbgColaboradores;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverSelecao;
    QPushButton* btnSalvar;
    QPushButton* btnFechar;

public:
    int TreinamentoEmailID() const;
    // Saves the notice when it is being edited (refusals shown); false when refused.
    bool SalvaNotificacao();
    // Toggles the current employee as a recipient.
    void AlternaDestinatario();
    // Adds (true) or removes (false) every listed employee, in one transaction.
    void SelecionaTodos(bool incluir);

private:
    TdmConfigEnvioNotificacao* dm_;
    data::DataSource* fonte_;
};

} // namespace talvane
