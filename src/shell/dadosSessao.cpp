/*
 * Gives the shell's windows their datasets on the session's connection, and a way to close an open
 * edit in which a refusal is not an error.
 */
#include "shell/dadosSessao.h"
#include "core/access/conjuntosessao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"

namespace talvane::shell {

bool temBancoCentral(const Sessao& sessao) { return sessao.conexao != nullptr; }

// Passes everything on to conjuntoNaSessao, which takes the owner before the session, the reverse
// of the order here.
data::ClientDataSet* conjuntoCentral(const Sessao& sessao, QObject* dono, const QString& nome, const QString& sql) {
    return conjuntoNaSessao(dono, sessao, nome, sql);
}

// Swallows data::Abort alone. After a normal return the caller can't tell whether the edit was
// accepted or refused, so it must not take the return as proof that the changes were kept.
void encerraEdicao(data::ClientDataSet& ds) {
    try {
        ds.checkBrowseMode();
    } catch (const data::Abort&) {
        // refused and told; the edit was cancelled
    }
}

} // namespace talvane::shell
