#pragma once
// The datasets of the recruitment windows on the session's central database:
// the window names the statement (from the folder's query files) and gets a
// dataset already bound to the session, so no window reaches the connection.

#include "core/access/sessao.h"

#include <QString>

class QObject;

namespace talvane::data { class ClientDataSet; }

namespace talvane::recruitment {

// Whether the session has a central database.
bool temBancoCentral(const Sessao& sessao);

// A dataset named `nome`, child of `dono`, reading `sql` from the session's
// central database.
data::ClientDataSet* conjuntoCentral(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql);

} // namespace talvane::recruitment
