#pragma once
// The data of the main window: the company's users with calcNome ("Eu" for
// the signed-in user, else the nickname or the first name), read-only and
// never with their password hashes. The window (ufrmPrincipal) opens it once
// the user is signed in.

#include "core/access/sessao.h"

#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmPrincipal : public QObject {
    Q_OBJECT
public:
    TdmPrincipal(Sessao& sessao, QObject* parent);
    ~TdmPrincipal() override;

    data::ClientDataSet* cdsU;

    // The users of the session's company, read again.
    void abreUsuarios();

private:
    Sessao& sessao_;
};

} // namespace talvane
