#pragma once
// Asking the company's people to fill in or update their CV on the CV site:
// the people who can be asked, their web CVs found by CPF, the update
// requests and the creation of web accounts. The site mails the requests;
// the client only writes the web rows, always in one transaction per batch.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace talvane::data {
class SqlConnection;
}

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

class BancoWeb;

// One person of the company who has a CPF and an e-mail.
struct PessoaSolicitacao {
    int ColaboradorID = 0;
    QString Nome, Email, EmailPessoal, Telefone, Celular, Endereco, Bairro, Sexo, CEP;
    QString CPF;                  // as stored
    QDate DataNascimento;         // invalid when none
    bool Colaborador = false;     // an active employee; false: a candidate
    QVariant QtdEmailCV, UltimoEnvio;  // the central request figures (null when none)
};

// The people of `empresa` with a CPF and an e-mail (Email or EmailPessoal):
// the active employees and the candidates (no admission at all), by name.
// Dismissed people are neither.
QList<PessoaSolicitacao> lePessoasSolicitacao(data::SqlConnection& c, int empresa);
QList<PessoaSolicitacao> lePessoasSolicitacao(const Sessao& s, int empresa);

// A web user found by CPF, with the site's request figures.
struct UsuarioWebCpf {
    int idUsuario = 0;
    QVariant ultimoEnvio, qtdEnvioEmail;
};

// The web users whose CPF matches one of `cpfs` (the shared CPF rule: texts
// compared after trimming), keyed by the trimmed CPF; of two users with one
// CPF the older (lower idUsuario) counts. Only those rows, and only these
// columns, are read.
QHash<QString, UsuarioWebCpf> usuariosWebPorCpf(BancoWeb& banco, const QStringList& cpfs);

// Display choices of the list. Edition "T": 0 "Todos", 1 employees with a web
// CV, 2 employees without, 3 candidates with, 4 candidates without. Edition
// "CV": 0 every candidate, 1 candidates with, 2 candidates without.
QStringList escolhasExibicao(const QString& edicao);
bool exibeNaEscolha(const QString& edicao, int escolha, bool colaborador, bool temCV);

// The figures "Último e-mail Enviado" / "Qtd. E-mail Enviado" of a row under
// choice `escolhaT` of the "T" list (edition "CV" always counts as "Todos"):
// "Todos" shows the central figures, replaced by the web user's when there is
// one; employees with a web CV show the central figures, none when fewer
// than one e-mail was counted; the other choices show none.
struct FigurasEnvio {
    QVariant ultimoEnvio, qtdEnvio;
};
FigurasEnvio figurasEnvio(int escolhaT, const PessoaSolicitacao& p, const UsuarioWebCpf* web);

// The code written to TipoSistema: "CV" in the recruitment edition, "T" otherwise.
QString tipoSistema(const QString& edicao);

// Sizes of the web columns the account takes from the person.
constexpr int kTamanhoEmailWeb = 45;

// Flags the web users for an update e-mail: Enviar, AtualizaColaborador and
// Atualizar 1, a new 100-character LinkVerificacao each, LinkExpiracao
// `expiracao`, EmpresaIDSolicitante `empresa`, TipoSistema `tipo`. One
// transaction: a failure changes no row. Returns the rows changed.
int solicitaAtualizacao(BancoWeb& banco, const QList<int>& idUsuarios, int empresa, const QString& tipo,
                        const QDate& expiracao, const std::function<void(int feitos, int total)>& progresso = {});

// A web account to create for a person.
struct NovaConta {
    QString Nome;                 // the person's whole name (for messages)
    QString nome, sobreNome, email, telefone, celular, endereco, bairro, sexo, cep, cpf;
    QDate dataNascimento;
};
// The account of a person: the trimmed Email, else EmailPessoal; first and
// last word of the name; the texts cut to the site's column sizes (the
// e-mail is never cut: see emailLongo).
NovaConta contaDe(const PessoaSolicitacao& p);
// True when the account's e-mail does not fit the site's column.
bool emailLongo(const NovaConta& conta);

struct ResultadoContas {
    QList<int> criadas;           // idUsuario of the new accounts
    QStringList jaPossuem;        // names of the people who already had a web CV: no account made
};

// Creates the accounts in one transaction. Each gets a new 7-character
// password and a new 100-character link token, expiry `expiracao`, the
// company as owner and requester, the registration time of the web server.
// Senha_Primeiro_Acesso holds the password in clear: the site's invitation
// e-mail sends it. senha holds what the site's login compares: in edition
// "CV" the web server's MD5 of the password (computed in the insert, so the
// password itself is never written there); in edition "T" the password as
// generated, the format that edition's site reads (see src/recruitment/README.md). People whose CPF already has a web
// user when the batch runs (or repeats a CPF earlier in the batch) get no
// account and are named in the result. A failure leaves no account.
ResultadoContas criaContas(BancoWeb& banco, const QList<NovaConta>& contas, int empresa, const QString& edicao,
                           const QDate& expiracao, const std::function<void(int feitos, int total)>& progresso = {});

} // namespace talvane::recruitment
