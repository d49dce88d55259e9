#pragma once
// The datasets of the shell's windows on the session's central database: the
// window names the statement (from the folder's query files) and gets a
// dataset already bound to the session, so no window reaches the connection.

#include "core/access/sessao.h"

#include <QString>

class QObject;

namespace talvane::data { class ClientDataSet; }

namespace talvane::shell {

// Whether the session has a central database (a window without one shows
// nothing and reads nothing).
bool temBancoCentral(const Sessao& sessao);

// A dataset named `nome`, child of `dono`, reading `sql` from the session's
// central database.
data::ClientDataSet* conjuntoCentral(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql);

// Ends the edit of `ds` (checkBrowseMode): a refusal of its checks, which
// cancelled the edit and told the user, ends it quietly; other errors go on.
void encerraEdicao(data::ClientDataSet& ds);

} // namespace talvane::shell
