#pragma once
// The sign-in window: e-mail and password against table Usuario, then the
// signed-in user and company in the main data module's session, the sign-in
// log, the installer's leftover folder and the update check. Shown modally by
// the main window the first time it is shown; rejected means the user
// cancelled and the program ends.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane {

class Tdm;

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    // Signs the user in on `dm`: its central database, its session.
    explicit TfrmLogin(Tdm& dm, QWidget* owner = nullptr);

private:
    QLabel* img = nullptr;
    QLabel* lblBuild = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSenha = nullptr;
    QPushButton* btnConfirmar = nullptr;
    QPushButton* btnCancelar = nullptr;

public:
    bool ValidarCamposLogin();
    // Credentials against the stored password hashes; on a match fills the
    // module's session and writes the sign-in log. False when nothing
    // matched, or when the users could not be read or the session could not
    // be filled (a message was shown for these two; `dadosFalharam` tells
    // which).
    bool ValidarUsuario(bool* dadosFalharam = nullptr);
    bool VerificarUsuarioAtivo();
    void GravarLogAcesso();
    // Deletes the files (not the subfolders) directly inside `pasta`.
    static void LimparTempBancos(const QString& pasta);

    // The remembered e-mail: <client folder>/<executable>.ini, section Login,
    // key Email; in the user's configuration folder when the client folder
    // cannot be written.
    static QString arquivoIni();
    static QString emailLembrado();
    // The e-mail shown when the window opens instead of the remembered one
    // (the administrator just created by the first run).
    void sugereEmail(const QString& email) { emailSugerido_ = email; }

public slots:
    void btnConfirmarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Tdm& dm_;
    bool saindo_ = false;
    QString emailSugerido_;
};

} // namespace talvane
