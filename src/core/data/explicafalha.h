#pragma once
// What a database failure means for the user, in Portuguese: the server's or
// the driver's own text (English, with codes) becomes a message saying what
// happened and what to do, and the original text is kept for the details.

#include <QString>

namespace talvane::data {

enum class TipoFalha {
    Outra,            // not recognised: the text is shown as it is
    ConexaoPerdida,   // the server went away or cannot be reached
    AcessoRecusado,   // the server refused the login
    TempoEsgotado,    // a connection or a statement took too long
    RegistroBloqueado,// a lock held by another user's write was not released in time
    GravacaoCruzada,  // deadlock or serialization failure: the server chose this write to stop
    DiscoCheio,       // the database's disk is full
    SomenteLeitura,   // the database (or the session) accepts no writes
    SemPermissao,     // the database user lacks a privilege (or the ownership a schema change needs)
};

struct FalhaExplicada {
    TipoFalha tipo = TipoFalha::Outra;
    QString titulo;     // caption of the box
    QString mensagem;   // what happened and what to do
    QString detalhes;   // the original text
};

// Recognises `texto` (a DatabaseError's message, possibly already with a
// Portuguese sentence before the driver's text).
FalhaExplicada explicaFalha(const QString& texto);

} // namespace talvane::data
