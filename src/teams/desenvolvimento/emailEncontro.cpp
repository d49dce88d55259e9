#include "teams/desenvolvimento/emailEncontro.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "profiles/analise/ufrmColaboradorEmail.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"

namespace talvane::teams {

using data::SqlQuery;

QString corpoEmailEncontro(const ResumoEncontroEmail& r) {
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    auto item = [&e](const QPair<QString, bool>& i) {
        return (i.second ? QStringLiteral("<li>(<b style=\"color:green;\"> X </b>) - ")
                         : QStringLiteral("<li>(<b style=\"color:red;\"> _ </b>) - ")) +
               e(i.first) + QStringLiteral("</li><br>");
    };
    QStringList l;
    l << QStringLiteral("<HTML><BODY style=\"color:black;\">");
    if (r.participantes.size() < 2)
        l << QStringLiteral("Olá <b>") + e(r.participantes.isEmpty() ? QString() : primeiroNome(r.participantes.first())) +
                 QStringLiteral("</b>,<br><br>");
    else
        l << QStringLiteral("<br>Olá <b>Pessoal</b>,<br><br>");
    l << QStringLiteral("Segue as informações do treinamento referente ao encontro número %1: <br><br>").arg(r.EncontroNum)
      << QStringLiteral("<b>Total de passos dados até hoje: </b>%1<br>").arg(r.passos)
      << QStringLiteral("<b>Data da Meta: </b>") + fmt::date(r.DataMeta) + QStringLiteral("<br><br>")
      << QStringLiteral("<b>Título da Meta: </b>") + e(r.Titulo) + QStringLiteral("<br>")
      << QStringLiteral("<b>Objetivo da Meta: </b>") + e(r.Objetivo) + QStringLiteral("<br>")
      << QStringLiteral("<b>Indicadores: </b><br>") << QStringLiteral("<ul>");
    for (const auto& i : r.indicadores) l << item(i);
    l << QStringLiteral("</ul>") << QStringLiteral("<br><b>Tarefas da Semana: </b><br>") << QStringLiteral("<ul>");
    for (const auto& t : r.tarefas) l << item(t);
    l << QStringLiteral("</ul>")
      << QStringLiteral("<br>Em caso de dúvidas enviar E-mail para: <b>") + e(r.emailAnalista) + QStringLiteral("</b><br>")
      << QStringLiteral("</BODY></HTML>");
    return l.join(QLatin1Char('\n'));
}

QList<QPair<QString, QString>> destinatariosPacote(const Sessao& sessao, int GestaoEncontroID) {
    SqlQuery p(sessao.conexao, consultas::destinatariosDoPacote());
    p.bind(QStringLiteral("GE"), GestaoEncontroID);
    p.open();
    QList<QPair<QString, QString>> r;
    for (; !p.eof(); p.next()) r.append({p.value(0).toString(), p.value(1).toString()});
    return r;
}

QString emailAnalista(const Sessao& sessao, int AnalistaVorstico) {
    SqlQuery a(sessao.conexao, consultas::emailAnalista());
    a.bind(QStringLiteral("A"), AnalistaVorstico);
    a.open();
    return a.eof() ? QString() : a.value(0).toString();
}

ResumoEncontroEmail leResumoEncontroEmail(const Sessao& sessao, int GestaoEncontroID, int GestaoEncontroEncontroID,
                                          int AnalistaVorstico, const QStringList& participantes) {
    data::SqlConnection& c = *sessao.conexao;
    ResumoEncontroEmail r;
    r.participantes = participantes;
    SqlQuery g(&c, consultas::metaDoPacote());
    g.bind(QStringLiteral("GE"), GestaoEncontroID);
    g.open();
    if (!g.eof()) {
        r.Titulo = g.value(0).toString();
        r.Objetivo = g.value(1).toString();
        r.DataMeta = g.value(2).toDate();
    }
    r.passos = passosPacote(c, GestaoEncontroID);
    SqlQuery e(&c, consultas::numeroDoEncontro());
    e.bind(QStringLiteral("GEE"), GestaoEncontroEncontroID);
    e.open();
    r.EncontroNum = e.eof() ? 0 : e.value(0).toInt();
    SqlQuery i(&c, consultas::textosIndicadores());
    i.bind(QStringLiteral("GE"), GestaoEncontroID);
    i.open();
    for (; !i.eof(); i.next()) r.indicadores << qMakePair(i.value(0).toString(), i.value(1).toBool());
    SqlQuery t(&c, consultas::textosTarefas());
    t.bind(QStringLiteral("GEE"), GestaoEncontroEncontroID);
    t.open();
    for (; !t.eof(); t.next()) r.tarefas << qMakePair(t.value(0).toString(), t.value(1).toBool());
    r.emailAnalista = emailAnalista(sessao, AnalistaVorstico);
    return r;
}

profiles::ParametrosEmail parametrosEmail(const Sessao& sessao) { return profiles::leParametrosEmail(*sessao.conexao); }

bool enviaEmailEncontro(const net::SmtpAccount& conta, const net::MailMessage& mensagem, const net::Options& opcoes) {
    try {
        // A message sent brings back only the server's short replies.
        net::Options o = opcoes;
        o.maxBytes = net::kLimiteRespostaPadrao;
        net::sendMail(conta, mensagem, o);
        return true;
    } catch (const net::NetError& e) {
        using K = net::NetError::Kind;
        // Not reaching the server, and a send the user cancelled, leave the form as it is.
        if (e.kind() == K::Connection || e.kind() == K::Timeout || e.kind() == K::Tls || e.kind() == K::Cancelled) throw;
        return false;
    }
}

} // namespace talvane::teams
