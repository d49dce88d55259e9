#pragma once
// The e-mail of a meeting: what its body says, read from the package and the
// meeting, and its sending.

#include "core/access/sessao.h"
#include "core/net/network.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace talvane::profiles {
struct ParametrosEmail;
}

namespace talvane::teams {

// What the body says; texts as stored (the body escapes them).
struct ResumoEncontroEmail {
    QStringList participantes;               // names, in the order read
    int EncontroNum = 0;
    int passos = 0;                          // package steps
    QDate DataMeta;
    QString Titulo;
    QString Objetivo;
    QList<QPair<QString, bool>> indicadores; // text, done
    QList<QPair<QString, bool>> tarefas;     // text, done
    QString emailAnalista;
};
QString corpoEmailEncontro(const ResumoEncontroEmail& r);

// The summary of meeting `GestaoEncontroEncontroID` of package `GestaoEncontroID`,
// to be sent to the participants `participantes` by the analyst `AnalistaVorstico`.
ResumoEncontroEmail leResumoEncontroEmail(const Sessao& sessao, int GestaoEncontroID, int GestaoEncontroEncontroID,
                                          int AnalistaVorstico, const QStringList& participantes);

// The participants of a package (name, e-mail address as stored), in the order read.
QList<QPair<QString, QString>> destinatariosPacote(const Sessao& sessao, int GestaoEncontroID);
// The analyst's e-mail address; empty when the analyst is not found.
QString emailAnalista(const Sessao& sessao, int AnalistaVorstico);

// The mail-server settings (table Parametros) on the session's database.
profiles::ParametrosEmail parametrosEmail(const Sessao& sessao);

// Sends the message. A failure to reach the server (connection, time-out, TLS)
// reaches the caller, for the user to correct; any other failure of the send
// is false.
[[nodiscard]] bool enviaEmailEncontro(const net::SmtpAccount& conta, const net::MailMessage& mensagem,
                                      const net::Options& opcoes);

} // namespace talvane::teams
