/*
 * Prepares the datasets behind the user account window and enforces the rules for saving an
 * account. The constructor only configures them; abre loads them for the session's company. From
 * then on the account dataset drives the logic through two events: a new record gets its defaults
 * from novoRegistro, and each post passes through validaGravacao, which either refuses it through
 * recusa or completes the record with the normalised login, the person's name and, for a new
 * account, the password hash.
 */
#include "shell/udmCadastroUsuario.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/utils/utils_text.h"
#include "shell/Senha.h"
#include "shell/consultasAcesso.h"
#include "shell/dadosSessao.h"
#include "shell/mensagens.h"

namespace talvane {

using namespace talvane::data;

namespace {

// Heads each refusal; the blank line sets the reason apart as its own paragraph.
const QString kImpossivelCriar = QStringLiteral("Impossível criar usuario de acesso.\n\n");

} // namespace

TdmCadastroUsuario::TdmCadastroUsuario(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmCadastroUsuario"));

    cdsColaborador = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsColaborador"),
                                            shell::consultas::colaboradoresDaEmpresa());
    cdsColaborador->setReadOnly(true);

    // Must be created before cdsUsuario, whose lookup field is given this dataset.
    cdsGrupoAcesso = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsGrupoAcesso"),
                                            shell::consultas::gruposParaEscolha());
    cdsGrupoAcesso->setReadOnly(true);

    // The stored password hashes are not read: Senha is empty in the list and
    // receives a new hash only when a password is set.
    cdsUsuario = shell::conjuntoCentral(sessao_, this, QStringLiteral("cdsUsuario"), shell::consultas::usuariosDaEmpresa());
    cdsUsuario->setUpdateTable(QStringLiteral("Usuario"));
    cdsUsuario->setKeyFields(QStringLiteral("UsuarioID"));
    cdsUsuario->setFilterCaseInsensitive(true);
    cdsUsuario->addField(QStringLiteral("Senha"), FieldType::String, 255);
    Field* fCriado = cdsUsuario->addField(QStringLiteral("CriadoEm"), FieldType::Date);
    fCriado->displayLabel = QStringLiteral("Criado Em");
    // Shows the group's name by matching the account's GrupoAcessoID with the same field in
    // cdsGrupoAcesso; the account itself stores just the ID.
    Field* fGrupo = cdsUsuario->addLookupField(QStringLiteral("GrupoAcesso"), FieldType::String,
                                               QStringLiteral("GrupoAcessoID"), cdsGrupoAcesso,
                                               QStringLiteral("GrupoAcessoID"), QStringLiteral("Grupo"), 50);
    fGrupo->displayLabel = QStringLiteral("Grupo de Acesso");

    cdsUsuario->onNewRecord.liga(this, [this](ClientDataSet&) { novoRegistro(); });
    cdsUsuario->beforePost.liga(this, [this](ClientDataSet&) { validaGravacao(); });
}

TdmCadastroUsuario::~TdmCadastroUsuario() = default;

QString TdmCadastroUsuario::normalizaEmail(const QString& email) { return email.trimmed().toLower(); }

QString TdmCadastroUsuario::mensagemEmailEmUso() {
    return QStringLiteral("O Email Informado já está sendo utilizado por outro Usuário.");
}

// Can be called again to reload: each dataset is closed before its company parameter is set, then
// reopened. Accounts come last, so the groups their lookup field needs are already loaded.
void TdmCadastroUsuario::abre() {
    for (ClientDataSet* ds : {cdsColaborador, cdsGrupoAcesso, cdsUsuario}) {
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        ds->open();
    }
}

// Normalises the login itself, so callers may pass it as typed. excetoUsuarioID leaves one account
// out of the search; a new account has none to leave out and passes 0.
bool TdmCadastroUsuario::emailEmUso(const QString& email, int excetoUsuarioID) {
    const bool emUso = shell::emailEmUso(sessao_, normalizaEmail(email), excetoUsuarioID);
    fechaConexao(sessao_);
    return emUso;
}

void TdmCadastroUsuario::novoRegistro() {
    cdsUsuario->fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
    cdsUsuario->fieldByName(QStringLiteral("CriadoEm")).setAsDate(dataHoraServidor(sessao_).date());
    cdsUsuario->fieldByName(QStringLiteral("Ativo")).setAsBoolean(true);
    cdsUsuario->fieldByName(QStringLiteral("Diretor")).setAsBoolean(false);
}

// Never returns, so each check in validaGravacao can be a plain `if`: the code after it may assume
// that the check passed.
void TdmCadastroUsuario::recusa(const QString& motivo, const QString& campo) {
    data::recusa(aoRecusar, {kImpossivelCriar + motivo, campo, shell::kAtencao});
}

// Runs before each post. The checks on the record's own values come first, and those that query
// the database come last, so an incomplete record is refused without a query.
void TdmCadastroUsuario::validaGravacao() {
    Field& fEmail = cdsUsuario->fieldByName(QStringLiteral("Email"));
    Field& fColaborador = cdsUsuario->fieldByName(QStringLiteral("ColaboradorID"));
    const bool novo = cdsUsuario->state() == DataSetState::Insert;
    const QString email = normalizaEmail(fEmail.asString());
    // A new account's password is what was typed; an existing one keeps the
    // stored hash unless a new one was set.
    const QString senha = novo && senhaDigitada ? senhaDigitada().trimmed() : QString();

    if (email.isEmpty()) recusa(QStringLiteral("É preciso informar um Email."), QStringLiteral("Email"));
    // senha is also empty when senhaDigitada is unset, so a new account without that callback is
    // refused here. Edits skip the check.
    if (novo && senha.isEmpty()) recusa(QStringLiteral("É preciso informar uma Senha."), QStringLiteral("Senha"));
    if (EmailInvalido(email)) recusa(QStringLiteral("É preciso informar um Email Válido."), QStringLiteral("Email"));
    if (fColaborador.isNull() || fColaborador.asInteger() <= 0)
        recusa(QStringLiteral("É preciso selecionar um Colaborador."), QStringLiteral("ColaboradorID"));
    if (cdsUsuario->fieldByName(QStringLiteral("GrupoAcessoID")).asInteger() <= 0)
        recusa(QStringLiteral("É preciso selecionar um Grupo de Acesso."), QStringLiteral("GrupoAcessoID"));
    const int colaborador = fColaborador.asInteger();
    if (novo) {
        if (emailEmUso(email, 0)) recusa(mensagemEmailEmUso(), QStringLiteral("Email"));
        const bool admitido = shell::colaboradorAdmitido(sessao_, colaborador);
        // Closed before the result is tested, because recusa does not return and a close placed
        // after it would be skipped. emailEmUso has already closed the connection after its own
        // read.
        fechaConexao(sessao_);
        if (!admitido) recusa(QStringLiteral("O Colaborador selecionado está demitido."), QStringLiteral("ColaboradorID"));
        // The hash covers the trimmed and shortened text. Any later comparison must trim and cut
        // the typed password in the same way, or a long password would not match.
        cdsUsuario->fieldByName(QStringLiteral("Senha")).setAsString(HashSenha(senha.left(TamanhoMaximoSenha)));
    }
    // Written back only when normalising changed something.
    if (fEmail.asString() != email) fEmail.setAsString(email);
    // The name is copied from the loaded persons at every save, so cdsColaborador must be open. A
    // null lookup result is stored as null; a longer name is cut to 150 characters.
    const QVariant nome = cdsColaborador->lookup(QStringLiteral("ColaboradorID"), {colaborador}, QStringLiteral("Nome"));
    cdsUsuario->fieldByName(QStringLiteral("Nome")).setValue(nome.isNull() ? nome : QVariant(nome.toString().left(150)));
}

} // namespace talvane
