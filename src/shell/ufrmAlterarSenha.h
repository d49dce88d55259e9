#pragma once
// The signed-in user changes his own password: the current one is checked
// against the stored hash, the new one (at least 5 characters, at most
// TamanhoMaximoSenha, trimmed, letter case kept) must be typed twice, and only
// its salted hash is stored.
//
// The main window opens it with TfrmAlterarSenha::executa(sessao, this):
// created with the main window as owner, shown modally through ui::execModal and released
// when it returns.

#include "core/ui/ufrmBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane {

class TfrmAlterarSenha : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmAlterarSenha(Sessao& sessao, QWidget* owner = nullptr);
    ~TfrmAlterarSenha() override;

    // Creates the window with `owner`, runs it modally and releases it.
    static int executa(Sessao& sessao, QWidget* owner);

    static constexpr int TamanhoMinimoSenha = 5;

private:
    QLabel* lblNomeUsuario;      // the signed-in user's name
    QLineEdit* edtSenhaAtual;
    QLineEdit* edtNovaSenha;
    QLineEdit* edtConfirmaSenha;
    QPushButton* btnAlterar;     // "Al&terar"
    QPushButton* btnCancelar;    // "&Cancelar"
public:
    // The Nome of the signed-in user's account (empty when there is none).
    QString RetornaNomeUsuario();
    // Every field filled and the new password long enough; otherwise a
    // warning, the focus on the field, and false.
    bool ValidaCamposSenha();
    // The typed current password is the signed-in user's.
    bool VerificaSenhaAtual();
    // New password and confirmation agree; stores the new password's hash.
    bool GravaNovaSenha();
    // "Al&terar": the three steps, then the success message and the closing.
    void Alterar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fechaConexao();
    bool avisa(const QString& texto, QLineEdit* foco);
};

} // namespace talvane
