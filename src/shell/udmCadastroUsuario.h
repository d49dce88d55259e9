#pragma once
// The datasets of "Cadastro de Usuário" and the rules of saving an account:
// the company's accounts (by Nome, with the group's name as a lookup; the
// stored password hashes are never read), persons and access groups, the
// defaults of a new account, and the save checks. The window
// (ufrmCadastroUsuario) binds onto them.
//
// The save checks, in this order: a login, a password (a new account), a
// valid login, a person, an access group; for a new account, a login no other
// account has (any company, without regard to case) and an admitted person.
// A refusal shows "Impossível criar usuario de acesso." with the reason. A
// saved login is trimmed and in lower case; a new account's Senha receives
// HashSenha of the typed password, trimmed and cut to TamanhoMaximoSenha.

#include "core/data/recusa.h"
#include "core/access/sessao.h"

#include <QObject>
#include <QString>

#include <functional>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmCadastroUsuario : public QObject {
    Q_OBJECT
public:
    TdmCadastroUsuario(Sessao& sessao, QObject* parent);
    ~TdmCadastroUsuario() override;

    data::ClientDataSet* cdsUsuario;     // accounts of the company, by Nome
    data::ClientDataSet* cdsColaborador; // persons of the company, by Nome (read-only)
    data::ClientDataSet* cdsGrupoAcesso; // access groups of the company, by Grupo (read-only)

    // The password typed for a new account, asked for when it is posted; the
    // module never keeps the text, the record receives its hash. Unset: no
    // password was typed.
    std::function<QString()> senhaDigitada;
    // Told what a post refused, its field "Email", "Senha", "ColaboradorID"
    // or "GrupoAcessoID" (the post then ends quietly).
    data::AoRecusar aoRecusar;

    // Reads the session company's persons, groups and accounts.
    void abre();
    // Whether another account (any company) already has this login; closes
    // the connection after the read.
    bool emailEmUso(const QString& email, int excetoUsuarioID);

    // The login as it is kept: trimmed and in lower case (the sign-in types it so).
    static QString normalizaEmail(const QString& email);
    // "O Email Informado já está sendo utilizado por outro Usuário."
    static QString mensagemEmailEmUso();

private:
    void novoRegistro();
    void validaGravacao();
    [[noreturn]] void recusa(const QString& motivo, const QString& campo);

    Sessao& sessao_;
};

} // namespace talvane
