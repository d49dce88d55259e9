/*
 * Gathers what an analysis e-mail needs and carries it over the network, without any window.
 * Settings read from the database pass through the check and become the SMTP account, while the
 * person's address and published files come from a separate read. The download and send wrappers
 * turn expected network failures into return values, so a caller can tell them from errors that
 * still travel as exceptions. No state is kept between calls.
 */
#include "profiles/analise/emailAnalise.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_text.h"
#include "profiles/consultasPerfil.h"

namespace talvane::profiles {

using data::SqlQuery;

// Without a row the defaults come back: empty texts and Porta 0, which verificaParametros reports
// as a missing Host. Trimming makes a setting of blanks only count as missing too.
ParametrosEmail leParametrosEmail(data::SqlConnection& c) {
    SqlQuery q(&c, consultas::parametrosEmail());
    q.open();
    ParametrosEmail p;
    if (q.eof()) return p;
    p.existe = true;
    p.Host = q.value(QStringLiteral("Host")).toString().trimmed();
    p.Senha = q.value(QStringLiteral("Senha")).toString().trimmed();
    p.Email = q.value(QStringLiteral("Email")).toString().trimmed();
    // A null or non-numeric value converts to 0, which verificaParametros rejects.
    p.Porta = q.value(QStringLiteral("Porta")).toInt();
    return p;
}

// Copies without checking, so run verificaParametros first. The sender's address doubles as the
// login user.
net::SmtpAccount contaSmtp(const ParametrosEmail& p) {
    net::SmtpAccount conta;
    conta.host = p.Host;
    conta.port = p.Porta;
    conta.user = p.Email;
    conta.password = p.Senha;
    conta.security = net::SmtpSecurity::Automatic;
    return conta;
}

QString verificaParametros(const ParametrosEmail& p) {
    const QString fim = QStringLiteral(" está desconfigurado.\n\nEntre em contato com o programador do sistema.");
    if (p.Host.isEmpty()) return QStringLiteral("Parametro Host") + fim;
    if (p.Senha.isEmpty()) return QStringLiteral("Parametro Senha") + fim;
    if (p.Email.isEmpty()) return QStringLiteral("Parametro E-mail") + fim;
    if (p.Porta <= 0) return QStringLiteral("Parametro Porta") + fim;
    return QString();
}


// Each inserted value is escaped on its own, so an entry "A & B" prints as written while the fixed
// markup stays intact. Exactly one entry selects the singular sentence; zero or several select the
// plural.
QString corpoMensagemHtml(const QString& nome, const QStringList& anexos, const QString& slogan, const QString& email,
                          const QString& telefone) {
    QStringList l;
    l << QStringLiteral("<HTML><BODY style=\"color:black;\">")
      << QStringLiteral("<h1 style=\"text-align:center;color:red\">E-mail Automático</h1>")
      << QStringLiteral("<h4 style=\"text-align:center;color:black;\">Não responda este e-mail. Em caso de dúvidas entre "
                        "em contato com o Grupo MORV.</h4>")
      << QStringLiteral("<br><br><br>Olá <b>") + PrimeiroNome(nome.trimmed()).toHtmlEscaped() + QStringLiteral("</b>,<br><br>")
      << (anexos.size() == 1 ? QStringLiteral("Estamos enviando em anexo o seguinte relatório:<br><br>")
                             : QStringLiteral("Estamos enviando em anexos os seguintes relatórios:<br><br>"));
    for (const QString& a : anexos) l << QStringLiteral("<ul><li>") + a.toHtmlEscaped() + QStringLiteral("</li></ul>");
    l << QStringLiteral("<br><br>Para maiores informações, entre em contato com nossa equipe.")
      << QStringLiteral("<br><br><br><b>Atenciosamente</b>,") << QStringLiteral("<h2>Equipe Grupo MORV</h2>")
      << slogan.toHtmlEscaped() + QStringLiteral("<br>") + email.toHtmlEscaped() + QStringLiteral(" | ") +
             telefone.toHtmlEscaped() + QStringLiteral("<br><br>")
      << QStringLiteral("</BODY></HTML>");
    return l.join(QLatin1Char('\n'));
}

// The name goes in unescaped because a subject is plain text, not HTML.
QString assuntoMensagem(const QString& nome, int anexos) {
    return (anexos == 1 ? QStringLiteral("Arquivo da Análise do Perfil Real de ")
                        : QStringLiteral("Arquivos da Análise do Perfil Real de ")) +
           nome;
}

ParametrosEmail leParametrosEmail(const Sessao& sessao) { return leParametrosEmail(*sessao.conexao); }

AnaliseParaEmail leAnaliseParaEmail(const Sessao& sessao, int historicoAPRID, int colaboradorID) {
    data::SqlConnection* c = sessao.conexao;
    AnaliseParaEmail r;
    SqlQuery h(c, consultas::analiseDaPessoa());
    h.bind(QStringLiteral("H"), historicoAPRID).bind(QStringLiteral("P"), colaboradorID);
    h.open();
    SqlQuery p(c, consultas::emailDaPessoa());
    p.bind(QStringLiteral("P"), colaboradorID);
    p.open();
    // The address is filled before the analysis is checked, so it comes back even when existe is
    // false.
    r.email = p.eof() ? QString() : p.value(QStringLiteral("Email")).toString();
    r.existe = !h.eof();
    if (!r.existe) return r;
    // This query is bound to the analysis alone. The return above is what ties the list to the
    // person, so keep it before this step.
    SqlQuery a(c, consultas::arquivosLiberados());
    a.bind(QStringLiteral("H"), historicoAPRID);
    a.open();
    for (; !a.eof(); a.next())
        r.arquivos << ArquivoPublicado{a.value(QStringLiteral("HistoricoAprArquivoID")).toInt(),
                                       a.value(QStringLiteral("Tipo")).toString(),
                                       a.value(QStringLiteral("Arquivo")).toString()};
    return r;
}

bool baixaArquivo(const QString& url, const QString& local, const net::Options& opcoes, QString* erro) {
    try {
        net::Options o = opcoes;
        // Replaces the caller's own limit: 32 << 20 is 33,554,432 bytes.
        o.maxBytes = kLimiteAnexoAnalise;
        net::httpGetToFile(url, local, o);
    } catch (const net::NetError& e) {
        if (erro) *erro = e.message();
        return false;
    }
    return true;
}

// A total of 0 or less becomes 300,000 ms; a positive one, such as 10,000, is kept.
net::Options opcoesEnvio(net::Options base) {
    if (base.totalTimeoutMs <= 0) base.totalTimeoutMs = kTempoEnvioEmailMs;
    return base;
}

// Test whether the result holds a value, not whether its text is empty: a value means refused,
// even with an empty message.
std::optional<QString> enviaMensagem(const net::SmtpAccount& conta, const net::MailMessage& mensagem, const net::Options& opcoes) {
    try {
        // A message sent brings back only the server's short replies.
        net::Options o = opcoes;
        o.maxBytes = net::kLimiteRespostaPadrao;
        net::sendMail(conta, mensagem, o);
    } catch (const net::NetError& e) {
        using K = net::NetError::Kind;
        // Not reaching the server, and a send the user cancelled, leave the form as it is.
        if (e.kind() == K::Connection || e.kind() == K::Timeout || e.kind() == K::Tls || e.kind() == K::Cancelled) throw;
        return e.message();
    }
    return std::nullopt;
}

} // namespace talvane::profiles
