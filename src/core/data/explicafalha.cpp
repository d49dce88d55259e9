#include "core/data/explicafalha.h"

#include <QStringList>
#include <initializer_list>

namespace talvane::data {

namespace {

bool contemAlgum(const QString& t, std::initializer_list<const char*> partes) {
    for (const char* p : partes)
        if (t.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

FalhaExplicada explicaFalha(const QString& texto) {
    FalhaExplicada f;
    f.detalhes = texto.trimmed();
    const QString& t = texto;
    // Order matters: a lost connection may mention a timeout, and a lock wait
    // ends in a statement being cancelled. A full disk's text names a data
    // file, whose digits may look like another failure's code: it comes first.
    if (contemAlgum(t, {"database or disk is full", "No space left on device", "(53100)", "could not extend file",
                        "disk full"})) {
        f.tipo = TipoFalha::DiscoCheio;
        f.titulo = QStringLiteral("Disco cheio");
        f.mensagem = QStringLiteral("O disco onde fica o banco de dados está cheio e a gravação não pôde ser feita. "
                                    "Nada foi salvo. Peça ao responsável pelo servidor que libere espaço no disco "
                                    "e tente de novo.");
    } else if (contemAlgum(t, {"readonly database", "read-only transaction", "(25006)", "read-only option"})) {
        f.tipo = TipoFalha::SomenteLeitura;
        f.titulo = QStringLiteral("Banco somente para leitura");
        f.mensagem = QStringLiteral("O banco de dados está aberto somente para leitura e não aceita gravações. "
                                    "Nada foi salvo. Peça ao responsável pelo banco de dados que o libere para "
                                    "gravação e tente de novo.");
    } else if (contemAlgum(t, {"deadlock", "40P01", "could not serialize", "40001", "serialization failure"})) {
        f.tipo = TipoFalha::GravacaoCruzada;
        f.titulo = QStringLiteral("Gravação interrompida");
        f.mensagem = QStringLiteral("Outro usuário estava gravando o mesmo registro ao mesmo tempo e o servidor "
                                    "interrompeu esta gravação para que a dele terminasse. Nada desta gravação foi "
                                    "salvo e o que você digitou continua na tela. Clique em \"Salvar\" de novo.");
    } else if (contemAlgum(t, {"lock timeout", "55P03", "could not obtain lock", "database is locked",
                               "database table is locked", "Lock wait timeout"})) {
        f.tipo = TipoFalha::RegistroBloqueado;
        f.titulo = QStringLiteral("Registro em uso");
        f.mensagem = QStringLiteral("O registro está sendo gravado por outro usuário neste momento e não ficou livre "
                                    "a tempo. Nada foi perdido: o que você digitou continua na tela. Aguarde alguns "
                                    "instantes e clique em \"Salvar\" de novo.");
    } else if (contemAlgum(t, {"password authentication failed", "28P01", "28000", "pg_hba.conf", "Access denied for user",
                               "authentication failed"})) {
        f.tipo = TipoFalha::AcessoRecusado;
        f.titulo = QStringLiteral("Acesso recusado");
        f.mensagem = QStringLiteral("O servidor do banco de dados recusou o acesso: o usuário ou a senha do banco "
                                    "configurados neste computador não conferem. Confira a configuração da conexão "
                                    "ou peça ao responsável pelo sistema.");
    } else if (contemAlgum(t, {"(42501)", "permission denied for", "must be owner of", "insufficient privilege",
                               "command denied to user"})) {
        f.tipo = TipoFalha::SemPermissao;
        f.titulo = QStringLiteral("Sem permissão");
        f.mensagem = QStringLiteral("O usuário do banco de dados configurado neste computador não tem permissão "
                                    "para esta operação. Nada foi salvo. Peça ao responsável pelo banco de dados "
                                    "que conceda a permissão; a atualização do banco, ao abrir uma nova versão do "
                                    "sistema, precisa do usuário dono das tabelas.");
    } else if (contemAlgum(t, {"terminating connection", "server closed the connection", "57P01", "57P02", "57P03",
                               "08006", "08001", "08003", "no connection to the server", "could not connect",
                               "Connection refused", "connection to server", "could not send data", "could not receive data",
                               "server has gone away", "Lost connection", "Can't connect", "the database system is",
                               "A conexão com o banco de dados foi perdida"})) {
        f.tipo = TipoFalha::ConexaoPerdida;
        f.titulo = QStringLiteral("Conexão perdida");
        f.mensagem = QStringLiteral("A conexão com o servidor do banco de dados foi perdida ou o servidor não está "
                                    "respondendo. Nada desta operação foi salvo; o que você digitou e não cancelou continua na tela. "
                                    "Verifique a rede e tente de novo em instantes: o sistema conecta-se outra vez "
                                    "sozinho. Se o problema continuar, chame o responsável pelo servidor.");
    } else if (contemAlgum(t, {"timeout expired", "statement timeout", "57014", "timed out", "canceling statement"})) {
        f.tipo = TipoFalha::TempoEsgotado;
        f.titulo = QStringLiteral("Tempo esgotado");
        f.mensagem = QStringLiteral("O servidor do banco de dados demorou demais para responder e a operação foi "
                                    "interrompida. Nada foi salvo; tente de novo em instantes.");
    }
    return f;
}

} // namespace talvane::data
