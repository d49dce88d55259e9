#pragma once
// What the analysis e-mail reads and sends, apart from its window: the
// mail-server settings (table Parametros), the person's address and the
// analysis files published for her, the message's text, the downloads of the
// published files and the sending itself.

#include "core/net/network.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvane {

struct Sessao;

namespace data {
class SqlConnection;
}

namespace profiles {

// The mail-server settings row the analysis e-mail uses (the lowest key).
struct ParametrosEmail {
    bool existe = false;
    QString Host, Senha, Email;
    int Porta = 0;
};
ParametrosEmail leParametrosEmail(data::SqlConnection& c);
ParametrosEmail leParametrosEmail(const Sessao& sessao);
// The first failing check, in order Host, Senha, E-mail, Porta, as its
// message; empty when the settings are complete.
QString verificaParametros(const ParametrosEmail& p);
// The SMTP account of those settings; TLS always (STARTTLS required off port 465).
net::SmtpAccount contaSmtp(const ParametrosEmail& p);

// One file published (Liberado) for an analysis in the file repository.
struct ArquivoPublicado {
    int id = 0;
    QString tipo;
    QString arquivo;
};
// What the window offers for one person's analysis: her address, whether the
// analysis is hers, and its published files in key order.
struct AnaliseParaEmail {
    QString email;
    bool existe = false;
    QList<ArquivoPublicado> arquivos;
};
AnaliseParaEmail leAnaliseParaEmail(const Sessao& sessao, int historicoAPRID, int colaboradorID);

// The message's HTML part for the ticked entries (texts HTML-escaped).
QString corpoMensagemHtml(const QString& nome, const QStringList& anexos, const QString& slogan,
                          const QString& email, const QString& telefone);
// "Arquivo da Análise..." for one entry, "Arquivos da Análise..." for more.
QString assuntoMensagem(const QString& nome, int anexos);

// The largest published analysis file downloaded to be attached.
constexpr qint64 kLimiteAnexoAnalise = qint64(32) << 20;
// Downloads `url` into `local`, at most kLimiteAnexoAnalise bytes (a larger
// file is stopped as it arrives); false with the network's reason in `erro`.
[[nodiscard]] bool baixaArquivo(const QString& url, const QString& local, const net::Options& opcoes, QString* erro);
// Sends the message. A server that cannot be reached (connection, timeout,
// TLS) and a send the user cancelled are errors thrown on; a refusal by the server (the account, the
// domain, an address) comes back as its text; nothing when sent.
// The options of an e-mail's send: `base` (a test's certificate, its waits)
// with a time limit of the whole send when it has none, so that a server that
// never answers, or answers a byte at a time, ends the wait by itself.
constexpr int kTempoEnvioEmailMs = 5 * 60'000;
net::Options opcoesEnvio(net::Options base);

[[nodiscard]] std::optional<QString> enviaMensagem(const net::SmtpAccount& conta, const net::MailMessage& mensagem,
                                                   const net::Options& opcoes);

} // namespace profiles
} // namespace talvane
