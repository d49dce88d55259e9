/*
 * Runs the modal sign-in dialog, from the typed e-mail and password to a filled session in the
 * main data module. Confirm drives the path: the fields are checked, the account is looked up, the
 * session is filled or put back as it was, the sign-in is logged, and the account must be active
 * before the dialog accepts. The order matters, because the log and the active check read the user
 * and company keys that the lookup step stores in dm_. The flag saindo_ is the one gate for
 * leaving, and it is set only by a cancel or a completed sign-in. Database steps run inside
 * ui::executaSemAviso, whose false result is turned into a message or a decision here.
 */
#include "shell/ufrmLogin.h"

#include "shell/AtualizacaoCliente.h"
#include "shell/consultasAcesso.h"
#include "shell/mensagens.h"
#include "shell/Senha.h"
#include "core/ui/comando.h"
#include "core/edicao.h"
#include "core/settings.h"
#include "session/udm.h"
#include "shell/ufrmSplash.h"
#include "core/ui/messages.h"
#include "core/ui/Utils.h"
#include "core/ui/textolimitado.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace talvane {

namespace {

using shell::kAviso;

// The text comes first and the title second, the reverse of messages().show, so most calls can
// leave the title out.
void info(const QString& texto, const QString& titulo = QStringLiteral("Aviso")) {
    ui::messages().show(titulo, texto, ui::Icon::Information);
}
void erro(const QString& texto) { ui::messages().show(kAviso, texto, ui::Icon::Error); }

// A path that does not exist is not a directory, so it gives false and arquivoIni falls back to
// the configuration folder.
bool pastaComEscrita(const QString& pasta) {
    const QFileInfo fi(pasta);
    return fi.isDir() && fi.isWritable();
}

} // namespace

// Only the last suffix is dropped: an executable named Loja.Caixa.exe gives Loja.Caixa.ini. The
// folder is tested again on each call, so reading and saving the e-mail agree only while its write
// access stays the same.
QString TfrmLogin::arquivoIni() {
    QString base = QFileInfo(executavelClienteAtualizacao()).completeBaseName();
    if (base.isEmpty()) base = QStringLiteral("talvane");
    const QString nome = base + QStringLiteral(".ini");
    const QString pasta = pastaClienteAtualizacao();
    if (pastaComEscrita(pasta)) return QDir(pasta).filePath(nome);
    return QDir(AppSettings::configDir()).filePath(nome);
}

QString TfrmLogin::emailLembrado() { return AppSettings::valueIn(arquivoIni(), QStringLiteral("Login/Email")).toString(); }

TfrmLogin::TfrmLogin(Tdm& dm, QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog), dm_(dm) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setFixedSize(500, 395);
    img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    img->setGeometry(0, 0, 500, 395);
    img->setPixmap(splashPicture(EdicaoSistema() != QLatin1String("CV"), false));

    lblBuild = new QLabel(this);
    lblBuild->setObjectName(QStringLiteral("lblBuild"));
    lblBuild->setStyleSheet(QStringLiteral("color: rgb(200,200,200);"));
    lblBuild->setGeometry(8, 6, 300, 18);

    // The panel is created after the picture label and so is drawn over it. It spans x 30 to 470
    // and y 250 to 380 inside the fixed 500 by 395 window; a change of window or picture size
    // needs these numbers changed too.
    auto* painel = new QWidget(this);
    painel->setGeometry(30, 250, 440, 130);
    painel->setAutoFillBackground(false);
    painel->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    auto* form = new QFormLayout(painel);
    form->setContentsMargins(0, 0, 0, 0);
    edtEmail = new QLineEdit(painel);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    ui::limitaTexto(edtEmail, 150);
    edtEmail->setToolTip(QStringLiteral("Insira Aqui Seu E-mail de Login"));
    edtEmail->setPlaceholderText(QStringLiteral("Insira Aqui Seu E-mail de Login"));
    // The e-mail is typed in lower case.
    // What the edit shows now: a text past the limit was already put back.
    connect(edtEmail, &QLineEdit::textEdited, this, [this] {
        const QString t = edtEmail->text();
        const QString lower = t.toLower();
        // setText does not emit textEdited, so this handler does not call itself. It does move the
        // cursor to the end, hence the saved position: typing M between a and b gives aMb with the
        // cursor at 2, and amb keeps it at 2 instead of 3.
        if (lower != t) {
            const int pos = edtEmail->cursorPosition();
            edtEmail->setText(lower);
            edtEmail->setCursorPosition(pos);
        }
    });
    edtSenha = new QLineEdit(painel);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    ui::limitaTexto(edtSenha, TamanhoMaximoSenha);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setToolTip(QStringLiteral("Insira Aqui Sua Senha"));
    edtSenha->setPlaceholderText(QStringLiteral("Insira Aqui Sua Senha"));
    form->addRow(QStringLiteral("E-mail:"), edtEmail);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnConfirmar = new QPushButton(QStringLiteral("C&onfirmar"), painel);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), painel);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them. With this off, eventFilter alone decides what Enter does in the two edits.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    form->addRow(botoes);
    setTabOrder(edtEmail, edtSenha);
    setTabOrder(edtSenha, btnConfirmar);
    setTabOrder(btnConfirmar, btnCancelar);
    ui::aoClicar(btnConfirmar, access::Tag::Nenhuma, [this] { btnConfirmarClick(); });
    ui::aoClicar(btnCancelar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false},
                 [this] { btnCancelarClick(); });
    edtEmail->installEventFilter(this);
    edtSenha->installEventFilter(this);
    // rect().center() of this window is (249, 197). On a 1920 by 1080 screen at the origin, whose
    // centre is (959, 539), the window goes to (710, 342). Without a primary screen the position
    // is left to the system.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

// Refills the fields each time the window is shown, so a typed password does not survive a new
// showing. An e-mail given through sugereEmail must be set before that and wins over the
// remembered one.
void TfrmLogin::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ui::executaSemAviso([this] {
        lblBuild->setText(QStringLiteral("Versão: ") + RetornaVersaoAplicativo());
        edtEmail->setText(emailSugerido_.isEmpty() ? emailLembrado() : emailSugerido_);
        edtSenha->clear();
        // The password after a known e-mail; the e-mail first when there is none,
        // so it is never typed into the masked field.
        if (edtEmail->text().trimmed().isEmpty()) edtEmail->setFocus();
        else edtSenha->setFocus();
    });
}

// Sees the keys of the two edits before they do. Enter moves from the e-mail to the password and
// from there confirms, and it is swallowed in either case so that the dialog does not handle it as
// well. The isEnabled test keeps Enter from starting a second sign-in while btnConfirmarClick has
// the button disabled.
bool TfrmLogin::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == edtEmail) edtSenha->setFocus();
            else if (o == edtSenha && btnConfirmar->isEnabled()) btnConfirmarClick();
            return true;
        }
        if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier)) return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmLogin::closeEvent(QCloseEvent* e) {
    // Left only through Confirm or Cancel.
    if (!saindo_) {
        e->ignore();
        return;
    }
    if (dm_.sqlConnMSSQL) dm_.sqlConnMSSQL->close();
    QDialog::closeEvent(e);
}

// QDialog calls this for Escape, so without the test that key would close the window past the rule
// in closeEvent.
void TfrmLogin::reject() {
    if (saindo_) QDialog::reject();
}

void TfrmLogin::btnCancelarClick() {
    // Must be set before the dialog closes, or closeEvent would refuse a close event that follows.
    saindo_ = true;
    if (dm_.sqlConnMSSQL) dm_.sqlConnMSSQL->close();
    QDialog::reject();
}

// Two results are kept apart: conferidos tells whether the check itself ran, validos whether both
// fields hold text. An empty field shows its own notice and takes the focus; the error below is
// for a check that failed. Text of spaces only counts as empty.
bool TfrmLogin::ValidarCamposLogin() {
    bool validos = false;
    const bool conferidos = ui::executaSemAviso([&] {
        if (edtEmail->text().trimmed().isEmpty()) {
            info(QStringLiteral("Informe o e-mail"));
            edtEmail->setFocus();
            return;
        }
        if (edtSenha->text().trimmed().isEmpty()) {
            info(QStringLiteral("Informe a senha"));
            edtSenha->setFocus();
            return;
        }
        validos = true;
    });
    if (!conferidos) erro(QStringLiteral("Erro ao válidar campos obrigátorios."));
    return validos;
}

bool TfrmLogin::ValidarUsuario(bool* dadosFalharam) {
    if (dadosFalharam) *dadosFalharam = false;
    const QString email = edtEmail->text().trimmed();
    const QString senha = edtSenha->text().trimmed();
    // The account is read into this local copy first, so the session stays untouched until a match
    // is certain. An id still at 0 after a successful read means that no account matched.
    struct Usuario {
        int id = 0, empresa = 0, grupo = 0;
        QString fantasia, nome;
    } u;
    const bool lida = ui::executaSemAviso([&] {
        if (const auto conta = shell::procuraContaEntrada(*dm_.sqlConnMSSQL, email, senha)) {
            u.id = conta->usuarioID;
            u.empresa = conta->empresaID;
            u.fantasia = conta->nomeFantasia;
            u.nome = conta->nome;
            u.grupo = conta->grupoAcessoID;
        }
    });
    if (!lida) {
        // Not a refusal of the credentials: the typed password stays.
        erro(QStringLiteral("Erro ao válidar usuário no banco de dados."));
        if (dadosFalharam) *dadosFalharam = true;
        return false;
    }
    // No message here: btnConfirmarClick shows the refusal, as dadosFalharam is still false.
    if (u.id <= 0) return false;

    // The signed-in user and company, all or nothing: a sign-in never goes on
    // with half of them.
    const QString emailAntes = dm_.Email;
    const int usuarioAntes = dm_.UsuarioID, empresaAntes = dm_.EmpresaID, grupoAntes = dm_.GrupoAcessoID;
    const QString fantasiaAntes = dm_.NomeFantasia, nomeAntes = dm_.NomeColaborador;
    const access::DireitosAcesso direitosAntes = dm_.sessao.direitos;
    // The keys are stored before the last two calls, since the company dataset is opened by
    // dm_.EmpresaID and CarregaDireitos gets no arguments. If any step fails, the values copied
    // above are put back, the rights included.
    const bool carregada = ui::executaSemAviso([&] {
        dm_.Email = email;
        dm_.UsuarioID = u.id;
        dm_.EmpresaID = u.empresa;
        dm_.NomeFantasia = u.fantasia;
        dm_.NomeColaborador = u.nome;
        dm_.GrupoAcessoID = u.grupo;
        AbreDataSetEmpresa(dm_.cdsTitulo, dm_.EmpresaID);
        dm_.CarregaDireitos();
    });
    if (!carregada) {
        dm_.sessao.direitos = direitosAntes;
        dm_.Email = emailAntes;
        dm_.UsuarioID = usuarioAntes;
        dm_.EmpresaID = empresaAntes;
        dm_.NomeFantasia = fantasiaAntes;
        dm_.NomeColaborador = nomeAntes;
        dm_.GrupoAcessoID = grupoAntes;
        erro(QStringLiteral("Erro ao recuperar dados de válidar usuário."));
        if (dadosFalharam) *dadosFalharam = true;
        return false;
    }
    // Comes after the session is filled because the log takes its keys from dm_. It also comes
    // before the active check, so an inactive account with the right password is logged too.
    GravarLogAcesso();
    return true;
}

// Checks the account in dm_.UsuarioID, so ValidarUsuario must have succeeded first. A failed read
// also returns false, with an error instead of the inactive notice, so an unknown state does not
// let the user in.
bool TfrmLogin::VerificarUsuarioAtivo() {
    bool ativo = false;
    if (!ui::executaSemAviso([&] { ativo = shell::usuarioAtivo(*dm_.sqlConnMSSQL, dm_.UsuarioID); })) {
        erro(QStringLiteral("Erro ao válidar Usuário ativo."));
        return false;
    }
    if (!ativo) {
        info(QStringLiteral("Usuário Inativo.\n\nEm caso de dúvidas entre em contato com o Administrador do "
                            "Sistema em sua Empresa."),
             QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

// The update version stays 0 for an edition other than CV or T. A failed write is shown but not
// returned, so the sign-in goes on without its log entry.
void TfrmLogin::GravarLogAcesso() {
    int versaoUpdate = 0;
    if (EdicaoSistema() == QLatin1String("CV")) versaoUpdate = VersaoUpdateEdicaoCV;
    else if (EdicaoSistema() == QLatin1String("T")) versaoUpdate = VersaoUpdateEdicaoT;
    if (!ui::executaSemAviso([&] {
            shell::gravaLogAcesso(*dm_.sqlConnMSSQL, dm_.EmpresaID, dm_.UsuarioID, RetornaVersaoAplicativo(),
                                  versaoUpdate);
        }))
        erro(QStringLiteral("Erro ao gravar log de acesso ao sistema."));
}

void TfrmLogin::LimparTempBancos(const QString& pasta) {
    QDir d(pasta);
    if (!d.exists()) return;
    // Hidden and system files are listed as well, because one left behind would make the caller's
    // rmdir fail. A file that cannot be removed is passed over.
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) d.remove(f);
}

void TfrmLogin::btnConfirmarClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnConfirmar->setEnabled(false);
    // The destructor enables the button and pops the wait cursor on every return below. Override
    // cursors are stacked, so each set needs exactly one restore.
    struct Restaura {
        TfrmLogin* w;
        ~Restaura() {
            w->btnConfirmar->setEnabled(true);
            QApplication::restoreOverrideCursor();
        }
    } restaura{this};
    // Let the disabled button and the cursor show before the database work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (!ValidarCamposLogin()) return;
    bool dadosFalharam = false;
    if (!ValidarUsuario(&dadosFalharam)) {
        // The data could not be read or loaded and a message was already shown; only a real
        // refusal clears the password.
        if (dadosFalharam) return;
        edtSenha->clear();
        info(QStringLiteral("Usuário ou senha inválido"));
        edtSenha->setFocus();
        return;
    }
    if (!VerificarUsuarioAtivo()) return;

    // Remember the e-mail (a failure is said) and tidy the installer's
    // leftover folder; neither stops the sign-in.
    ui::executaComAviso(QStringLiteral("O e-mail não foi lembrado para o próximo acesso. "),
                        [this] { AppSettings::setValueIn(arquivoIni(), QStringLiteral("Login/Email"), edtEmail->text()); });
    // rmdir removes an empty folder only, so TempBancos stays when it holds a subfolder or a file
    // that could not be deleted.
    ui::executaSemAviso([] {
        const QString temp = QDir(pastaClienteAtualizacao()).filePath(QStringLiteral("TempBancos"));
        if (QFileInfo(temp).isDir()) {
            LimparTempBancos(temp);
            QDir().rmdir(temp);
        }
    });

    // The update check reports nothing at sign-in; a failure reading the
    // published versions does not keep the user out.
    if (!ui::executaSemAviso([this] { VerificarAtualizacao(dm_.sessao); }))
        if (dm_.sqlConnMSSQL) dm_.sqlConnMSSQL->close();
    // Opens the gate in closeEvent and reject before accept() ends the dialog.
    saindo_ = true;
    if (dm_.sqlConnMSSQL) dm_.sqlConnMSSQL->close();
    accept();
}

} // namespace talvane
