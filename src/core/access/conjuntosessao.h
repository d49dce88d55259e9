#pragma once
// The one way a data file makes a dataset on the session's central database
// for a window: the folders' own factories are this, under their names.

#include "core/access/sessao.h"

#include <QString>

class QObject;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

// A dataset over `sql` on the session's central database, named `nome`,
// owned by `dono`, not yet open; with `tabela` and `chave` it writes its
// changes back to that table by that key.
data::ClientDataSet* conjuntoNaSessao(QObject* dono, const Sessao& sessao, const QString& nome, const QString& sql,
                                      const QString& tabela = QString(), const QString& chave = QString());

} // namespace talvane
