#pragma once
// First run of a new database: before anyone can sign in, one dialog creates
// the first company and its administrator (a person of that company, an
// access group with every catalogue item at its highest level, and the user
// account). Nothing is built in: the administrator chooses the password.

#include "core/data/connection.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace talvane {

// True when the database holds at least one user account.
bool existeUsuario(data::SqlConnection& c);

struct DadosPrimeiroUso {
    QString nomeFantasia;
    QString razaoSocial;
    QString nome;       // the administrator's name
    QString email;
    QString senha;
};

// Another client created the first company and administrator first.
class PrimeiroUsoJaFeito : public data::DatabaseError {
public:
    PrimeiroUsoJaFeito();
};

// Writes the company, the administrators' group with every item at its highest
// level, the person and the account in one transaction. Returns the user id.
// The users are counted again inside that transaction, holding the table's
// write lock, so of two clients creating at once on an empty database the
// second waits for the first and is refused with PrimeiroUsoJaFeito.
int criaPrimeiroUso(data::SqlConnection& c, const DadosPrimeiroUso& d);

class TfrmPrimeiroUso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrimeiroUso(QWidget* owner = nullptr);

    QLineEdit* edtNomeFantasia = nullptr;
    QLineEdit* edtRazaoSocial = nullptr;
    QLineEdit* edtNome = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtConfirmaSenha = nullptr;
    QPushButton* btnCriar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // The typed data, or the first problem with it (empty when all is well).
    QString Valida() const;

public slots:
    void btnCriarClick();
};

} // namespace talvane
