/*
 * Collects the first company and its administrator for a database that has no users yet, and has
 * them created in one call. Confirming checks the fields in form order, then passes them to
 * criaPrimeiroUsoSeVazio, which either creates the records or answers with a text when another
 * client did so first. Both outcomes accept the dialog; a failed check or a failed creation leaves
 * it open with the typed data. Leaving by cancel asks for confirmation once something has been
 * typed.
 */
#include "shell/ufrmPrimeiroUso.h"

#include "shell/Senha.h"
#include "core/ui/comando.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "core/data/field.h"
#include "core/ui/textolimitado.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

TfrmPrimeiroUso::TfrmPrimeiroUso(Sessao& sessao, QWidget* owner) : QDialog(owner), sessao_(sessao) {
    setObjectName(QStringLiteral("frmPrimeiroUso"));
    setWindowTitle(QStringLiteral("Primeiro Acesso"));
    auto* v = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral(
        "Este banco de dados ainda não tem usuários.\n"
        "Informe a empresa e o administrador que terá acesso a todas as funções do sistema."), this);
    intro->setWordWrap(true);
    v->addWidget(intro);

    auto* gbEmpresa = new QGroupBox(QStringLiteral("Empresa"), this);
    auto* fe = new QFormLayout(gbEmpresa);
    edtNomeFantasia = new QLineEdit(gbEmpresa);
    edtNomeFantasia->setObjectName(QStringLiteral("edtNomeFantasia"));
    ui::limitaTexto(edtNomeFantasia, 150);
    edtRazaoSocial = new QLineEdit(gbEmpresa);
    edtRazaoSocial->setObjectName(QStringLiteral("edtRazaoSocial"));
    ui::limitaTexto(edtRazaoSocial, 150);
    fe->addRow(QStringLiteral("Nome Fantasia:"), edtNomeFantasia);
    fe->addRow(QStringLiteral("Razão Social:"), edtRazaoSocial);
    v->addWidget(gbEmpresa);

    auto* gbAdmin = new QGroupBox(QStringLiteral("Administrador"), this);
    auto* fa = new QFormLayout(gbAdmin);
    edtNome = new QLineEdit(gbAdmin);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    ui::limitaTexto(edtNome, 150);
    edtEmail = new QLineEdit(gbAdmin);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    ui::limitaTexto(edtEmail, 150);
    edtSenha = new QLineEdit(gbAdmin);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // The same limit as the password edit of the sign-in window, so a password that fits here can
    // be typed there.
    ui::limitaTexto(edtSenha, TamanhoMaximoSenha);
    edtConfirmaSenha = new QLineEdit(gbAdmin);
    edtConfirmaSenha->setObjectName(QStringLiteral("edtConfirmaSenha"));
    edtConfirmaSenha->setEchoMode(QLineEdit::Password);
    ui::limitaTexto(edtConfirmaSenha, TamanhoMaximoSenha);
    fa->addRow(QStringLiteral("Nome:"), edtNome);
    fa->addRow(QStringLiteral("E-mail (Login do Sistema):"), edtEmail);
    fa->addRow(QStringLiteral("Senha:"), edtSenha);
    fa->addRow(QStringLiteral("Confirme a Senha:"), edtConfirmaSenha);
    v->addWidget(gbAdmin);

    auto* botoes = new QDialogButtonBox(this);
    btnCriar = botoes->addButton(QStringLiteral("C&riar"), QDialogButtonBox::AcceptRole);
    btnCriar->setObjectName(QStringLiteral("btnCriar"));
    btnCancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    v->addWidget(botoes);
    disconnect(botoes, &QDialogButtonBox::accepted, nullptr, nullptr);
    // Creating is tied to this handler and not to the dialog's accept(), so the window stays open
    // until the data passes and the creation has run.
    ui::aoClicar(btnCriar, access::Tag::Nenhuma, [this] { btnCriarClick(); });
    ui::fechaAoClicar(btnCancelar, this);
    // Height 0 lets the layout's minimum decide the height; only the width is chosen here.
    resize(460, 0);
}

// Returns the first problem found, or an empty string when the data can be used. The Razão Social
// is not checked, because btnCriarClick fills it in when blank.
QString TfrmPrimeiroUso::Valida() const {
    if (edtNomeFantasia->text().trimmed().isEmpty()) return QStringLiteral("Informe o nome fantasia da empresa.");
    if (edtNome->text().trimmed().isEmpty()) return QStringLiteral("Informe o nome do administrador.");
    if (edtEmail->text().trimmed().isEmpty()) return QStringLiteral("Informe o e-mail do administrador.");
    if (EmailInvalido(edtEmail->text().trimmed())) return QStringLiteral("Informe um e-mail válido.");
    const QString senha = edtSenha->text().trimmed();
    // Spaces around the password do not count: abcd with two spaces on each side is 8 characters
    // typed but 4 here, and is refused, while abcde passes.
    if (senha.size() < 5)
        return QStringLiteral("A senha deve conter no mínimo 5 digitos!\n\n"
                              "Dica: Para aumentar sua segurança informe números e caracteres especiais em sua senha!");
    if (senha != edtConfirmaSenha->text().trimmed()) return QStringLiteral("A confirmação não confere com a senha.");
    return {};
}

// Looks at the raw text, so even a single space counts as typed, unlike in Valida.
bool TfrmPrimeiroUso::algoDigitado() const {
    for (const QLineEdit* e : {edtNomeFantasia, edtRazaoSocial, edtNome, edtEmail, edtSenha, edtConfirmaSenha})
        if (!e->text().isEmpty()) return true;
    return false;
}

// Escape and the window's close button also arrive here through QDialog, so they ask the same
// question. An untouched form closes at once, and a No returns before QDialog::reject, keeping the
// window and its data.
void TfrmPrimeiroUso::reject() {
    if (algoDigitado() &&
        !ui::messages().ask(
            QStringLiteral("Atenção"),
            QStringLiteral("Tem certeza que deseja cancelar a operação?\n\nAtenção: Os dados serão perdidos."),
            ui::Icon::Question, false))
        return;
    QDialog::reject();
}

void TfrmPrimeiroUso::btnCriarClick() {
    const QString problema = Valida();
    if (!problema.isEmpty()) {
        ui::showWarning(problema, QStringLiteral("Aviso"));
        return;
    }
    // Empty means this client created the records; a text means another one was first and is the
    // message to show.
    std::optional<QString> jaFeito;
    const bool criada = ui::executaComAviso(QStringLiteral("Não foi possível criar a empresa e o administrador.\n\n"), [&] {
        DadosPrimeiroUso d;
        d.nomeFantasia = edtNomeFantasia->text();
        // A blank Razão Social takes the Nome Fantasia: Padaria Sol with nothing below it is
        // passed as both names.
        d.razaoSocial = edtRazaoSocial->text().trimmed().isEmpty() ? edtNomeFantasia->text() : edtRazaoSocial->text();
        d.nome = edtNome->text();
        d.email = edtEmail->text();
        d.senha = edtSenha->text();
        jaFeito = criaPrimeiroUsoSeVazio(sessao_, d);
        // Set only when this client created the administrator. It is trimmed and in lower case,
        // the form the sign-in window gives a typed e-mail.
        if (!jaFeito) emailCriado_ = d.email.trimmed().toLower();
    });
    // executaComAviso has already told the user; the fields keep their text for another try.
    if (!criada) return;
    if (jaFeito) {
        // Another client was first: its administrator signs in.
        ui::showInfo(*jaFeito);
        // Accepted although nothing was created here, so acceptance alone does not tell the two
        // outcomes apart; emailCriado_ is left as it was.
        accept();
        return;
    }
    ui::showInfo(QStringLiteral("Empresa e administrador criados. Entre com o e-mail e a senha informados."));
    accept();
}

} // namespace talvane
