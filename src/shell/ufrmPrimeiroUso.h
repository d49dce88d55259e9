#pragma once
// First run of a new database: before anyone can sign in, one dialog creates
// the first company and its administrator (a person of that company, an
// access group with every catalogue item at its highest level, and the user
// account). Nothing is built in: the administrator chooses the password.

#include "shell/consultasEmpresa.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace talvane {

// The writes (existeUsuario, criaPrimeiroUso) are in shell/consultasEmpresa.h.

class TfrmPrimeiroUso : public QDialog {
    Q_OBJECT
public:
    // Creates them on the session's central database.
    explicit TfrmPrimeiroUso(Sessao& sessao, QWidget* owner = nullptr);

private:
    QLineEdit* edtNomeFantasia = nullptr;
    QLineEdit* edtRazaoSocial = nullptr;
    QLineEdit* edtNome = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtConfirmaSenha = nullptr;
    QPushButton* btnCriar = nullptr;
    QPushButton* btnCancelar = nullptr;

public:
    // The typed data, or the first problem with it (empty when all is well).
    QString Valida() const;
    // The administrator's e-mail as the sign-in takes it, once created
    // (empty before, and when another client created the first company).
    QString emailCriado() const { return emailCriado_; }

public slots:
    void btnCriarClick();
    // "Cancelar", Esc and the title bar's button: with something typed, the
    // user is asked before it is dropped; "Não" keeps the dialog as it is.
    void reject() override;

private:
    bool algoDigitado() const;

    Sessao& sessao_;
    QString emailCriado_;
};

} // namespace talvane
