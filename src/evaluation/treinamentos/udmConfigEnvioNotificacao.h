#pragma once
// The data of "Configurações do Envio de Notificações": one scheduled notice
// of a training and the company's employees with an e-mail address, each
// marked when a recipient of it. The notice's rule: its date and hour come
// from the window's pickers when it is posted, and a subject and a message
// are required ("Necessario Informar um Assunto", "Necessario Informar uma
// Mensagem", through `aoRecusar` with the column, then data::Abort). The
// window (ufrmConfigEnvioNotificacao) binds onto the datasets.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmConfigEnvioNotificacao : public QObject {
    Q_OBJECT
public:
    explicit TdmConfigEnvioNotificacao(Sessao& sessao, QObject* parent = nullptr);
    ~TdmConfigEnvioNotificacao() override;

    data::ClientDataSet* cdsNotificacao; // the notice (TreinamentoEmail)
    data::ClientDataSet* cdsColaborador; // Nome, Email, calcSelecionado; read-only

    data::AoRecusar aoRecusar;
    // The date and the typed hour ("HH:mm") the notice is posted with.
    std::function<QDate()> dataEnvio;
    std::function<QString()> horaEnvio;

    // Opens notice `TreinamentoEmailID` in edit, or appends a new unsent one
    // of training `TreinamentoID` (when the key is 0 or the row is gone);
    // then the recipients and the employees. True when an existing notice was opened.
    bool abre(int TreinamentoEmailID, int TreinamentoID);
    int TreinamentoEmailID() const;
    // Posts and applies the notice being edited and opens it again in edit.
    void salva();
    // Toggles employee `ColaboradorID` as a recipient.
    void alternaDestinatario(int ColaboradorID);
    // Adds (true) or removes (false) every listed employee, in one transaction.
    void marcaTodos(bool incluir);
    // The recipients read again, the list on `ColaboradorID`.
    void relista(int ColaboradorID);

private:
    void carregaDestinatarios();

    Sessao& sessao_;
    QSet<int> destinatarios_;
};

} // namespace talvane
