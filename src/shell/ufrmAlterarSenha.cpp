/*
 * Builds the modal dialog in which the signed-in user replaces his password, and runs the change
 * as a chain of checks that ends in the store. A click on the change button, or Enter in the last
 * field, reaches Alterar, which calls ValidaCamposSenha, VerificaSenhaAtual and GravaNovaSenha in
 * that order and stops at the first one that returns false. The refusals found here go through
 * avisa, which also puts the focus on the field to correct. The steps that use the session's
 * connection close it afterwards, so it is not held while the user types.
 */
#include "shell/ufrmAlterarSenha.h"
#include "core/access/sessaobanco.h"

#include "shell/Senha.h"
#include "shell/consultasAcesso.h"
#include "shell/mensagens.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/Utils.h"
#include "core/ui/textolimitado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;
using talvane::ui::Icon;
using talvane::ui::messages;

namespace {
using shell::kAviso;
}

TfrmAlterarSenha::TfrmAlterarSenha(Sessao& sessao, QWidget* owner) : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmAlterarSenha"));
    setWindowTitle(QStringLiteral("Alterar Senha"));

    // The three password editors share the masking, the length limit and this window's event
    // filter; without the filter, eventFilter would not see their Enter key.
    auto senha = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        ui::limitaTexto(e, TamanhoMaximoSenha);
        e->installEventFilter(this);
        return e;
    };
    lblNomeUsuario = new QLabel(this);
    lblNomeUsuario->setTextFormat(Qt::PlainText);
    lblNomeUsuario->setObjectName(QStringLiteral("lblNomeUsuario"));
    edtSenhaAtual = senha("edtSenhaAtual");
    edtNovaSenha = senha("edtNovaSenha");
    edtConfirmaSenha = senha("edtConfirmaSenha");
    btnAlterar = ui::botao(this, QStringLiteral("Al&terar"), QStringLiteral("btnAlterar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    // Enter is handled per field, not by a default button.
    for (QPushButton* b : {btnAlterar, btnCancelar}) {
        // A QPushButton inside a dialog is auto-default unless told otherwise, so both properties
        // are cleared; otherwise Enter could still press one of the buttons.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> linhas[] = {{"Usuário:", lblNomeUsuario},
                                                       {"Senha atual:", edtSenhaAtual},
                                                       {"Nova senha:", edtNovaSenha},
                                                       {"Confirme Nova Senha:", edtConfirmaSenha}};
    int r = 0;
    for (const auto& [texto, campo] : linhas) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        // The cast gives null for the name label, so only the editors become the buddy of their
        // caption.
        if (auto* e = qobject_cast<QLineEdit*>(campo)) l->setBuddy(e);
        grid->addWidget(l, r, 0);
        grid->addWidget(campo, r, 1);
        ++r;
    }
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(ui::linhaBotoes({btnAlterar, btnCancelar}));
    setFixedWidth(360);

    ui::aoClicar(btnAlterar, access::Tag::Nenhuma, [this] { Alterar(); });
    ui::fechaAoClicar(btnCancelar, this);

    ui::executa([this] { lblNomeUsuario->setText(RetornaNomeUsuario()); });
}

TfrmAlterarSenha::~TfrmAlterarSenha() { fechaConexao(); }

int TfrmAlterarSenha::executa(Sessao& sessao, QWidget* owner) {
    // The QPointer turns null if the dialog is destroyed while it runs, for instance along with
    // its owner; the delete below then does nothing instead of touching a dead object.
    QPointer<TfrmAlterarSenha> frm = new TfrmAlterarSenha(sessao, owner);
    const int r = ui::execModal(frm);
    delete frm.data();
    return r;
}

void TfrmAlterarSenha::fechaConexao() {
    talvane::fechaConexao(sessao_);
}

void TfrmAlterarSenha::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    edtSenhaAtual->setFocus();
}

// Enter walks from the current password to the new one, then to the confirmation, and there starts
// the change. Returning true consumes the key, so the dialog does not act on it as well.
bool TfrmAlterarSenha::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edtSenhaAtual) {
                edtNovaSenha->setFocus();
                return true;
            }
            if (watched == edtNovaSenha) {
                edtConfirmaSenha->setFocus();
                return true;
            }
            if (watched == edtConfirmaSenha) {
                // Alterar disables the button while it runs, so a further Enter in that time is
                // swallowed without starting a second change.
                if (btnAlterar->isEnabled()) Alterar();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TfrmAlterarSenha::RetornaNomeUsuario() {
    const QString nome = shell::nomeUsuario(sessao_);
    fechaConexao();
    return nome;
}

// The result is false in every case, which lets a check show its warning and fail in a single
// return statement.
bool TfrmAlterarSenha::avisa(const QString& texto, QLineEdit* foco) {
    messages().show(kAviso, texto, Icon::Warning);
    if (foco) foco->setFocus();
    return false;
}

// Empty fields are reported before the length, from top to bottom, so one warning appears at a
// time. The length is taken after trimming: " abcd " counts 4 characters and is refused, "abcde"
// counts 5 and passes.
bool TfrmAlterarSenha::ValidaCamposSenha() {
    if (edtSenhaAtual->text().trimmed().isEmpty()) return avisa(QStringLiteral("Informe a senha atual."), edtSenhaAtual);
    if (edtNovaSenha->text().trimmed().isEmpty()) return avisa(QStringLiteral("Informe a nova senha."), edtNovaSenha);
    if (edtConfirmaSenha->text().trimmed().isEmpty())
        return avisa(QStringLiteral("Informe a confirmação da nova senha."), edtConfirmaSenha);
    if (edtNovaSenha->text().trimmed().size() < TamanhoMinimoSenha)
        return avisa(QStringLiteral("A senha deve conter no mínimo 5 digitos!\n\n"
                                    "Dica: Para aumentar sua segurança informe números e caracteres especiais em sua senha!"),
                     edtNovaSenha);
    return true;
}

bool TfrmAlterarSenha::VerificaSenhaAtual() {
    const bool confere = shell::confereSenhaAtual(sessao_, edtSenhaAtual->text().trimmed());
    // Closed before the warning, which may wait on the screen for as long as the user likes.
    fechaConexao();
    if (confere) return true;
    return avisa(QStringLiteral("Senha Atual inválida!"), edtSenhaAtual);
}

bool TfrmAlterarSenha::GravaNovaSenha() {
    const QString nova = edtNovaSenha->text().trimmed();
    // Both texts are trimmed but compared with their letter case: "abcde " agrees with "abcde",
    // while "Abcde" does not.
    if (nova != edtConfirmaSenha->text().trimmed())
        return avisa(QStringLiteral("A Nova Senha não confere, digite novamente."), edtNovaSenha);
    shell::gravaNovaSenha(sessao_, nova);   // refuses a missing account
    fechaConexao();
    return true;
}

void TfrmAlterarSenha::Alterar() {
    btnAlterar->setEnabled(false);
    const bool ok = ui::executa([this] { return ValidaCamposSenha() && VerificaSenhaAtual() && GravaNovaSenha(); },
                                ui::Ampulheta::Sim);
    // Also covers a step that ended in an error before it reached its own closing of the
    // connection.
    fechaConexao();
    btnAlterar->setEnabled(true);
    if (!ok) return;
    messages().show(kAviso, QStringLiteral("Senha alterada com sucesso!"), Icon::Information);
    // Reached only after the new password was stored; after a refusal the dialog stays open with
    // the button enabled again.
    accept();
}

} // namespace talvane
