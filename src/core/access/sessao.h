#pragma once
// Who is working and where: the central and web connections, the signed-in
// company and user, and the user's rights. One session is filled at sign-in
// and handed to every window and data module in its constructor; nothing
// below the application reads it from a global. The data modules the whole
// run shares are kept in it too (`modulos`). The settings of the client are
// process-wide (AppSettings).

#include "core/access/direitos.h"
#include "core/access/modulossessao.h"

#include <QDateTime>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane {

struct Sessao {
    data::SqlConnection* conexao = nullptr;   // the central database
    data::SqlConnection* web = nullptr;       // the web database; may be unconfigured
    int EmpresaID = 0;
    int UsuarioID = 0;
    int GrupoAcessoID = 0;
    QString Email;
    QString NomeFantasia;
    QString NomeColaborador;
    QDateTime DataHoraLogado;
    access::DireitosAcesso direitos;
    // The run's shared data modules (the main window's, start-up's), by class.
    ModulosSessao modulos;
};

} // namespace talvane
