/*
 * Prepares the e-mail about a meeting and sends it once the user confirms. The first show runs
 * carrega, which puts the analyst's address in the To field and the participants' addresses in
 * blind copy, and keeps their names in nomes_. EnviarEmail then works from the three edits, so
 * changes made by the user count, and builds the body from leResumo. Because leResumo passes on
 * nomes_, the loading has to come before the sending.
 */
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipeEncontroEmail.h"

#include "core/ui/comando.h"
#include "core/ui/esperarede.h"
#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/analise/emailAnalise.h"
#include "profiles/analise/ufrmColaboradorEmail.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

// Only the three keys are kept here; nothing is read from the database until the form is shown.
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
    // This call fills in the three edit pointers, so it has to come before any use of them.
    profiles::criaCamposEndereco(gb, new QFormLayout(gb), edtPara, edtCC, edtCCO);
    v->addWidget(gb);
    v->addStretch(1);
    // Created after the address fields: the tab order follows.
    btnEnviar = ui::botao(this, QStringLiteral("&Enviar Email"), QStringLiteral("btnEnviar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnEnviar, btnFechar}));
    ui::aoClicar(btnEnviar, access::Tag::Nenhuma, [this] { EnviarEmail(); });
    ui::fechaAoClicar(btnFechar, this);
}

// The session's connection is closed when the form goes away, not after each load or send.
TfrmDesenvolvimentoEquipeEncontroEmail::~TfrmDesenvolvimentoEquipeEncontroEmail() {
    fechaConexao(sessao_);
}

// A window can get several show events. The flag keeps later ones from overwriting addresses the
// user has typed, and as it is set before the loading, a load that fails is not repeated on the
// next show.
void TfrmDesenvolvimentoEquipeEncontroEmail::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    if (carregado_) return;
    carregado_ = true;
    carrega();
}

// Everyone's name is kept, but blank addresses are dropped. Three participants, one of them
// without an address, give three names in the label and the summary and two addresses in edtCCO.
void TfrmDesenvolvimentoEquipeEncontroEmail::carrega() {
    ui::executa([this] {
        nomes_.clear();
        QStringList enderecos;
        for (const auto& [nome, email] : teams::destinatariosPacote(sessao_, vGestaoEncontroID)) {
            nomes_ << nome;
            if (const QString m = email.trimmed(); !m.isEmpty()) enderecos << m;
        }
        // With the label's default format, a name containing markup would be rendered as rich
        // text; as plain text it is shown as it was entered.
        lblDestinatarios->setTextFormat(Qt::PlainText);
        lblDestinatarios->setText(teams::rotuloDestinatarios(nomes_));
        edtCCO->setText(enderecos.join(QStringLiteral(", ")));
        edtPara->setText(teams::emailAnalista(sessao_, vAnalistaVorstico));
        edtCC->clear();
    });
}

teams::ResumoEncontroEmail TfrmDesenvolvimentoEquipeEncontroEmail::leResumo() {
    return teams::leResumoEncontroEmail(sessao_, vGestaoEncontroID, vGestaoEncontroEncontroID, vAnalistaVorstico, nomes_);
}

// The lambda only notes in fecha whether the form is finished, and accept runs after executa has
// returned. If the user declines the confirmation, fecha stays false and the form remains open
// with its addresses.
void TfrmDesenvolvimentoEquipeEncontroEmail::EnviarEmail() {
    bool fecha = false;
    ui::executa(
        [&] {
            const profiles::ParametrosEmail p = teams::parametrosEmail(sessao_);
            if (!profiles::confirmaEnvio(p, {edtPara, edtCC, edtCCO})) return;
            const net::SmtpAccount conta = profiles::contaSmtp(p);   // TLS always
            // A message built for this send only: one text/html part.
            mensagem_ = profiles::novaMensagem(p, {edtPara, edtCC, edtCCO});
            // The message is a member, so mensagem() still gives the last one built after the
            // sending has ended, whether it went through or not.
            mensagem_.subject = QStringLiteral("Tarefas para a próxima semana");
            mensagem_.html = teams::corpoEmailEncontro(leResumo());
            // Handles pending events, repaints among them, so that the window is up to date before
            // the sending starts.
            QCoreApplication::processEvents();
            // Not reaching the server is the user's to correct: that error is shown and the form
            // stays. Any other failure of the send closes it after the notice.
            ui::EsperaRede espera(QStringLiteral("Enviando o e-mail..."), this);
            if (!teams::enviaEmailEncontro(conta, mensagem_, espera.opcoes(profiles::opcoesEnvio(opcoesRede)))) {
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
