/*
 * Builds and sends the e-mail that sums up one training meeting of a team package. The constructor
 * only lays out widgets; the first show loads names and addresses, and pressing the send button
 * reads the goal, indicators and tasks, turns them into an HTML body and hands the message to the
 * mail layer. The names read on that first show stay in nomes_ and later choose the greeting, so
 * the load has to come before a send. The queries run on the session's connection, which the
 * destructor closes.
 */
#include "ufrmDesenvolvimentoEquipeEncontroEmail.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/ufrmColaboradorEmail.h"
#include "teams/consultasDesenvolvimento.h"
#include "teams/desenvolvimento.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::SqlQuery;

namespace teams {

// Pure text building: it touches neither the database nor the form. Names, titles, item texts and
// the analyst's address pass through e(), since a title such as "A < B" would otherwise be read as
// markup.
QString corpoEmailEncontro(const ResumoEncontroEmail& r) {
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    // The flag picks the mark: ("Ler", true) shows as "( X ) - Ler" in green, ("Ler", false) as "(
    // _ ) - Ler" in red.
    auto item = [&e](const QPair<QString, bool>& i) {
        return (i.second ? QStringLiteral("<li>(<b style=\"color:green;\"> X </b>) - ")
                         : QStringLiteral("<li>(<b style=\"color:red;\"> _ </b>) - ")) +
               e(i.first) + QStringLiteral("</li><br>");
    };
    QStringList l;
    l << QStringLiteral("<HTML><BODY style=\"color:black;\">");
    // One participant is greeted through primeiroNome, two or more as "Pessoal". An empty list
    // takes the first branch too, with an empty name, because first() must not be called on an
    // empty list.
    if (r.participantes.size() < 2)
        l << QStringLiteral("Olá <b>") + e(r.participantes.isEmpty() ? QString() : primeiroNome(r.participantes.first())) +
                 QStringLiteral("</b>,<br><br>");
    else
        l << QStringLiteral("<br>Olá <b>Pessoal</b>,<br><br>");
    // arg() works on each fixed literal by itself and the free texts are joined with +, so a title
    // that contains "%1" is left as typed.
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

} // namespace teams

// Stores the keys without querying: GestaoEncontroID selects the package, GestaoEncontroEncontroID
// the single meeting in it, and AnalistaVorstico the analyst whose address is looked up.
TfrmDesenvolvimentoEquipeEncontroEmail::TfrmDesenvolvimentoEquipeEncontroEmail(Sessao& sessao, QWidget* AOwner,
                                                                               int GestaoEncontroID, int AnalistaVorstico,
                                                                               int GestaoEncontroEncontroID)
    : ui::TfrmBase(sessao, AOwner),
      vGestaoEncontroID(GestaoEncontroID),
      vAnalistaVorstico(AnalistaVorstico),
      vGestaoEncontroEncontroID(GestaoEncontroEncontroID) {
    setObjectName(QStringLiteral("frmDesenvolvimentoEquipeEncontroEmail"));
    setWindowTitle(QStringLiteral("Enviar Email ao Colaborador"));
    resize(560, 260);
    lblDestinatarios = ui::rotulo(this, QString(), QStringLiteral("lblDestinatarios"));
    lblDestinatarios->setWordWrap(true);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblDestinatarios);
    auto* gb = ui::grupo(this, QStringLiteral("Destinátario(s)"), QStringLiteral("gbDestinatarios"));
    // The struct is a local; only its three field pointers are kept, for carrega to fill and
    // EnviarEmail to read.
    const profiles::CamposEndereco campos = profiles::criaCamposEndereco(gb, new QFormLayout(gb));
    edtPara = campos.edtPara;
    edtCC = campos.edtCC;
    edtCCO = campos.edtCCO;
    v->addWidget(gb);
    v->addStretch(1);
    // Created after the address fields: the tab order follows.
    btnEnviar = ui::botao(this, QStringLiteral("&Enviar Email"), QStringLiteral("btnEnviar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnEnviar, btnFechar}));
    ui::aoClicar(btnEnviar, 0, [this] { EnviarEmail(); });
    ui::fechaAoClicar(btnFechar, this);
}

// Acts on the session's connection, which other holders of the same session reach too; the check
// covers a session that has none.
TfrmDesenvolvimentoEquipeEncontroEmail::~TfrmDesenvolvimentoEquipeEncontroEmail() {
    if (sessao_.conexao) sessao_.conexao->close();
}

void TfrmDesenvolvimentoEquipeEncontroEmail::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Qt sends a show event each time the window is shown again. The flag is set before loading,
    // so a later show, even after a load that failed, does not overwrite addresses the user has
    // edited.
    if (carregado_) return;
    carregado_ = true;
    carrega();
}

// Puts the analyst in Para and the participants in CCO, and leaves CC empty. A participant without
// an address is still named in the label and the greeting: with Ana and Rui, where only Ana has
// one, the label gets both names and CCO one address.
void TfrmDesenvolvimentoEquipeEncontroEmail::carrega() {
    ui::executa([this] {
        data::SqlConnection& c = *sessao_.conexao;
        nomes_.clear();
        QStringList enderecos;
        SqlQuery p(&c, teams::consultas::destinatariosDoPacote());
        p.bind(QStringLiteral("GE"), vGestaoEncontroID);
        p.open();
        for (; !p.eof(); p.next()) {
            nomes_ << p.value(0).toString();
            if (const QString m = p.value(1).toString().trimmed(); !m.isEmpty()) enderecos << m;
        }
        // QLabel guesses the format by default; plain text keeps a name with angle brackets from
        // being rendered as rich text.
        lblDestinatarios->setTextFormat(Qt::PlainText);
        lblDestinatarios->setText(teams::rotuloDestinatarios(nomes_));
        edtCCO->setText(enderecos.join(QStringLiteral(", ")));
        SqlQuery a(&c, teams::consultas::emailAnalista());
        a.bind(QStringLiteral("A"), vAnalistaVorstico);
        a.open();
        edtPara->setText(a.eof() ? QString() : a.value(0).toString());
        edtCC->clear();
    });
}

// Runs at each send, so the body shows the data as stored at that moment; only the participants
// come from the earlier load.
teams::ResumoEncontroEmail TfrmDesenvolvimentoEquipeEncontroEmail::leResumo() {
    data::SqlConnection& c = *sessao_.conexao;
    teams::ResumoEncontroEmail r;
    r.participantes = nomes_;
    SqlQuery g(&c, teams::consultas::metaDoPacote());
    g.bind(QStringLiteral("GE"), vGestaoEncontroID);
    g.open();
    // Without a goal row the title, objective and date keep the struct's defaults, and the mail is
    // still built.
    if (!g.eof()) {
        r.Titulo = g.value(0).toString();
        r.Objetivo = g.value(1).toString();
        r.DataMeta = g.value(2).toDate();
    }
    r.passos = teams::passosPacote(c, vGestaoEncontroID);
    SqlQuery e(&c, teams::consultas::numeroDoEncontro());
    e.bind(QStringLiteral("GEE"), vGestaoEncontroEncontroID);
    e.open();
    r.EncontroNum = e.eof() ? 0 : e.value(0).toInt();
    SqlQuery i(&c, teams::consultas::textosIndicadores());
    i.bind(QStringLiteral("GE"), vGestaoEncontroID);
    i.open();
    // The second column is the done flag that corpoEmailEncontro turns into the X or the
    // underscore; the tasks below use the same pair.
    for (; !i.eof(); i.next()) r.indicadores << qMakePair(i.value(0).toString(), i.value(1).toBool());
    SqlQuery t(&c, teams::consultas::textosTarefas());
    t.bind(QStringLiteral("GEE"), vGestaoEncontroEncontroID);
    t.open();
    for (; !t.eof(); t.next()) r.tarefas << qMakePair(t.value(0).toString(), t.value(1).toBool());
    SqlQuery a(&c, teams::consultas::emailAnalista());
    a.bind(QStringLiteral("A"), vAnalistaVorstico);
    a.open();
    r.emailAnalista = a.eof() ? QString() : a.value(0).toString();
    return r;
}

// A declined confirmation leaves the form open with the addresses as typed. Success, and a mail
// error other than connection, timeout or TLS, shows a message and then closes it.
void TfrmDesenvolvimentoEquipeEncontroEmail::EnviarEmail() {
    // Set inside the callback but acted on after ui::executa returns, so accept() does not run
    // while the callback is still on the stack.
    bool fecha = false;
    ui::executa(
        [&] {
            const profiles::ParametrosEmail p = profiles::leParametrosEmail(*sessao_.conexao);
            if (!profiles::confirmaEnvio(p, {edtPara, edtCC, edtCCO})) return;
            const net::SmtpAccount conta = profiles::contaSmtp(p);   // TLS always
            // A message built for this send only: one text/html part.
            mensagem_ = profiles::novaMensagem(p, {edtPara, edtCC, edtCCO});
            mensagem_.subject = QStringLiteral("Tarefas para a próxima semana");
            // Built only after the confirmation, so a cancelled send runs none of the summary
            // queries.
            mensagem_.html = teams::corpoEmailEncontro(leResumo());
            // Lets pending repaints through first, because sendMail keeps this thread until it
            // returns or throws.
            QCoreApplication::processEvents();
            try {
                net::sendMail(conta, mensagem_, opcoesRede);
            } catch (const net::NetError& e) {
                using K = net::NetError::Kind;
                // Reaching the server is the user's to correct: the form stays.
                if (e.kind() == K::Connection || e.kind() == K::Timeout || e.kind() == K::Tls) throw;
                ui::messages().show(QStringLiteral("Aviso"),
                                    QStringLiteral("Falha ao enviar email. Tente novamente mais tarde.\n\n"
                                                   "Em caso dúvidas entre em contato com o desenvolvedor."),
                                    ui::Icon::Error);
                fecha = true;
                return;
            }
            QCoreApplication::processEvents();
            ui::messages().show(QStringLiteral("Confirmação"), QStringLiteral("E-mail enviado com sucesso!"),
                                ui::Icon::Information);
            fecha = true;
        },
        ui::Ampulheta::Sim);
    if (fecha) accept();
}

} // namespace talvane
