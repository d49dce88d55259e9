#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"

#include "core/access/controle.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_codificacao.h"
#include "core/utils/utils_file.h"
#include "evaluation/campanhas/campanha.h"
#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresResponder.h"
#include "evaluation/campanhas/ufrmAvaliacaoAvaliadoresRespostas.h"
#include "evaluation/pecas.h"

#include <QAction>
#include <QSizePolicy>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace talvane {

namespace ev = evaluation;

namespace {
using evaluation::s;
const QString kSemEmail = QStringLiteral("ATENÇÃO: Não tem e-mail empresarial cadastrado");
} // namespace

TfraColaboradorAvaliacao::TfraColaboradorAvaliacao(Sessao& sessao, QWidget* parent, const DadosCartao& dados,
                                                   const ContextoCartao& contexto, int TamanhoWidth)
    : QFrame(parent), sessao_(sessao), dados_(dados), contexto_(contexto) {
    setObjectName(QStringLiteral("fraColaboradorAvaliacao"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* externo = new QHBoxLayout(this);
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlCartao"));
    externo->addWidget(painel);
    externo->addStretch(1);

    // [selection] [photo] [name, e-mail, counters] [commands]
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(4, 2, 4, 2);
    ckSeleciona = new QCheckBox(painel);
    ckSeleciona->setObjectName(QStringLiteral("ckSeleciona"));
    linha->addWidget(ckSeleciona);
    lblFoto = new QLabel(painel);
    lblFoto->setObjectName(QStringLiteral("lblFoto"));
    lblFoto->setFixedSize(56, 56);
    lblFoto->setScaledContents(true);
    linha->addWidget(lblFoto);
    auto* texto = new QVBoxLayout;
    linha->addLayout(texto, 1);
    auto* nome = new QHBoxLayout;
    lblNome = new QLabel(painel);
    lblNome->setTextFormat(Qt::PlainText);
    lblNome->setText(dados_.Nome);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setStyleSheet(QStringLiteral("font-weight: bold"));
    nome->addWidget(lblNome);
    imgExterno = new QLabel(painel);
    imgExterno->setObjectName(QStringLiteral("imgExterno"));
    imgExterno->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    imgExterno->setToolTip(s("Avaliador externo: esta pessoa não tem cadastro no sistema."));
    nome->addWidget(imgExterno);
    nome->addStretch(1);
    texto->addLayout(nome);
    semEmail_ = dados_.Email.trimmed().isEmpty();
    lblEmail = new QLabel(painel);
    lblEmail->setTextFormat(Qt::PlainText);
    lblEmail->setText(semEmail_ ? kSemEmail : dados_.Email);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    if (semEmail_) lblEmail->setStyleSheet(QStringLiteral("color: red"));
    texto->addWidget(lblEmail);
    auto* contadores = new QHBoxLayout;
    auto contador = [&](const QString& rotuloTexto, const QString& nomeItem, QLabel*& rot, QLabel*& valor) {
        rot = ui::rotulo(painel, rotuloTexto, QStringLiteral("lbl") + nomeItem);
        valor = ui::rotulo(painel, QStringLiteral("0"), QStringLiteral("lblQtd") + nomeItem);
        valor->setStyleSheet(QStringLiteral("font-weight: bold"));
        rot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        valor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        contadores->addWidget(rot);
        contadores->addWidget(valor);
        contadores->addSpacing(12);
    };
    contador(s("Qtd. Avaliação Disponível:"), QStringLiteral("Disponivel"), lblDisponivel, lblQtdDisponivel);
    contador(s("Qtd. Avaliação Respondida:"), QStringLiteral("Respondida"), lblRespondida, lblQtdRespondida);
    contador(s("Qtd. E-mail enviado:"), QStringLiteral("Emails"), lblEmails, lblQtdEmails);
    contadores->addStretch(1);
    texto->addLayout(contadores);

    // Sending writes the evaluator's logins and asks the mailer for them, as
    // the window's "Enviar Login(s) e Senha(s)" does: a change, not for a user
    // who only consults. Answering signs in on the site as the evaluator and
    // writes answers: an operation on the campaign.
    actGerarSenha = ui::makeAction(this, QStringLiteral("actGerarSenha"), QStringLiteral("Enviar"),
                                   s("Enviar Login(s) e Senha(s) Para Responder Avaliação(ões)"), access::Tag::Salva);
    actResponderQuestionario = ui::makeAction(this, QStringLiteral("actResponderQuestionario"), QStringLiteral("Responder"),
                                              s("Responder Questionário"), access::Tag::Outra);
    actVisualizarResp = ui::makeAction(this, QStringLiteral("actVisualizarResp"), QStringLiteral("Respostas"),
                                       QStringLiteral("Visualizar Respostas"), access::Tag::Nenhuma);
    actGerarSenhaAutomatico = ui::makeAction(this, QStringLiteral("actGerarSenhaAutomatico"), QString(), QString(),
                                             access::Tag::Nenhuma);
    btnGerarSenha = ui::actionButton(actGerarSenha, QStringLiteral("btnGerarSenha"), painel);
    btnResponder = ui::actionButton(actResponderQuestionario, QStringLiteral("btnResponder"), painel);
    btnVisualizar = ui::actionButton(actVisualizarResp, QStringLiteral("btnVisualizar"), painel);
    for (QToolButton* b : {btnGerarSenha, btnResponder, btnVisualizar}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        linha->addWidget(b);
    }

    painel->setFixedWidth(std::max(820, painel->sizeHint().width()));
    // Centred in the list: a left margin of half the spare width.
    const int margem = painel->width() < TamanhoWidth ? (TamanhoWidth - painel->width()) / 2 : 0;
    externo->setContentsMargins(margem, 4, 4, 4);

    const bool avaliador = dados_.Tipo == ev::Avaliador;
    const bool eExterno = avaliador && dados_.AvaliacaoAvaliadoresID > 0 && dados_.ColaboradorID <= 0;
    imgExterno->setVisible(eExterno);
    for (QLabel* l : {lblDisponivel, lblRespondida, lblEmails, lblQtdDisponivel, lblQtdRespondida, lblQtdEmails})
        l->setVisible(avaliador);
    // The cards come after the window's rights were applied: a level that
    // takes the sending away hides it here as it hides the window's own.
    const bool envia = contexto_.PodeGerarLoginSenha && !access::nivelRetem(this, access::tagOf(actGerarSenha));
    actGerarSenha->setVisible(avaliador && envia);
    // Answering from the client signs in on the site as the evaluator: it
    // needs the login right, not only a card, and a level that keeps it.
    const bool responde = contexto_.PodeGerarLoginSenha && !access::nivelRetem(this, access::tagOf(actResponderQuestionario));
    actResponderQuestionario->setVisible(avaliador && dados_.AvaliacaoAvaliadoresID > 0 && responde);
    actVisualizarResp->setVisible(contexto_.VisualizarRespostas);

    QPixmap foto;
    if (!dados_.Foto.isEmpty()) foto.loadFromData(dados_.Foto, "JPG");
    const QString pastaTemporaria = foto.isNull() ? PastaTemporaria(nullptr) : QString();
    if (!pastaTemporaria.isEmpty()) {
        const QString userx = QDir(pastaTemporaria).filePath(QStringLiteral("userx.png"));
        QByteArray bytes;
        if (QFile::exists(userx) &&
            utils::leArquivoLimitado(userx, ev::kLimiteUserx, QStringLiteral("uma foto"), &bytes).isEmpty())
            foto.loadFromData(bytes);
    }
    if (!foto.isNull()) lblFoto->setPixmap(foto);
    mostraContagem();

    ui::aoMarcar(ckSeleciona, access::Tag::Nenhuma, [this](bool) { ckSelecionaClick(); });
    ui::aoAcionar(actGerarSenha, [this] { actGerarSenhaExecute(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actResponderQuestionario, [this] { actResponderQuestionarioExecute(); }, ui::Ampulheta::Sim);
    ui::aoAcionar(actVisualizarResp, [this] { actVisualizarRespExecute(); }, ui::Ampulheta::Sim);
    ckSelecionaClick();
}

bool TfraColaboradorAvaliacao::selecionado() const { return ckSeleciona->isChecked(); }

void TfraColaboradorAvaliacao::marca(bool marcado) {
    ckSeleciona->setChecked(marcado);
    ckSelecionaClick();
}

void TfraColaboradorAvaliacao::somenteLeitura() {
    ckSeleciona->hide();
    actGerarSenha->setVisible(false);
}

void TfraColaboradorAvaliacao::ckSelecionaClick() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QApplication::palette().color(ckSeleciona->isChecked() ? QPalette::Inactive : QPalette::Active,
                                                              ckSeleciona->isChecked() ? QPalette::Highlight : QPalette::Light));
    setPalette(p);
}

void TfraColaboradorAvaliacao::mostraContagem() {
    lblQtdDisponivel->setText(QString::number(dados_.disponiveis));
    lblQtdRespondida->setText(QString::number(dados_.respondidas));
    lblQtdEmails->setText(QString::number(dados_.emails));
}

void TfraColaboradorAvaliacao::atualizaContagem() {
    if (dados_.Tipo != ev::Avaliador) return;
    const ev::ContagemAvaliador n = ev::contagemAvaliador(sessao_, dados_.AvaliacaoAvaliadoresID);
    dados_.disponiveis = n.disponiveis;
    dados_.respondidas = n.respondidas;
    dados_.emails = n.emails;
    mostraContagem();
}

void TfraColaboradorAvaliacao::geraLogins() {
    // A user who may not insert sees the cards without writing.
    if (!contexto_.podeInserir) return;
    ev::gerarLoginsAvaliador(sessao_, dados_.AvaliacaoAvaliadoresID,
                             [](const data::Recusa& r) { ui::showInfo(r.texto, r.titulo); });
}

void TfraColaboradorAvaliacao::actGerarSenhaExecute() {
    geraLogins();
    atualizaContagem();
    const ev::ContagemAvaliador n = ev::contagemAvaliador(sessao_, dados_.AvaliacaoAvaliadoresID);
    if (n.abertas == 0) {
        ui::showInfo(s("O avaliador selecionado já respondeu todas avaliações."), s("Atenção"));
        return;
    }
    if (semEmail_) {
        ui::showInfo(s("O avaliador selecionado não tem nenhum e-mail registrado."), s("Atenção"));
        return;
    }
    if (!ui::confirm(s("Tem realmente certeza que deseja enviar a(s) senha(s) por e-mail?"))) return;
    ev::solicitaEnvio(sessao_, dados_.AvaliacaoAvaliadoresID);
    ui::showInfo(s("Foi solicitado o envio do e-mail com sucesso.\n\nObs.: Em no máximo 3 minutos o e-mail será enviado "
                   "por nosso servidor."),
                 s("Atenção"));
}

void TfraColaboradorAvaliacao::actGerarSenhaAutomaticoExecute() {
    geraLogins();
    ev::solicitaEnvio(sessao_, dados_.AvaliacaoAvaliadoresID);
}

void TfraColaboradorAvaliacao::actResponderQuestionarioExecute() {
    geraLogins();
    atualizaContagem();
    if (ev::contagemAvaliador(sessao_, dados_.AvaliacaoAvaliadoresID).abertas == 0) {
        ui::showInfo(s("Não há questionário disponível para responder."), s("Atenção"));
        return;
    }
    auto f = std::make_unique<TfrmAvaliacaoAvaliadoresResponder>(sessao_, this, dados_.AvaliacaoAvaliadoresID);
    ui::execModal(f.get());
}

void TfraColaboradorAvaliacao::actVisualizarRespExecute() {
    const int respondidas = dados_.Tipo == ev::Avaliador
                                ? ev::contagemAvaliador(sessao_, dados_.AvaliacaoAvaliadoresID).respondidas
                                : ev::respondidasAvaliado(sessao_, dados_.AvaliacaoAvaliadosID);
    if (respondidas == 0) {
        ui::showInfo(s("Nenhumá avaliação foi respondida pelo avaliador selecionado."), s("Atenção"));
        return;
    }
    auto f = std::make_unique<TfrmAvaliacaoAvaliadoresRespostas>(sessao_, this, dados_.AvaliacaoAvaliadoresID,
                                                                 dados_.AvaliacaoAvaliadosID, dados_.Tipo);
    ui::execModal(f.get());
}

} // namespace talvane
