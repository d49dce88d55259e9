#pragma once
// The web-registered CVs of the company: what the list reads, the company's
// marks on a CV (validated, favourite, notes), the update request the CV site
// mails, and the CPF an imported CV gives the new person.

#include "recruitment/webdb.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

// The list: the CVs of the company bound as :EmpresaID (registered through
// its link or shared with it) with the names of their state and city. The
// account's secrets (password, first-access password, request token) are not read.
QString sqlCurriculosCadastrados();

// Section rows (objective, job history, knowledge, courses, education) of the
// CVs registered through the company's link (:EmpresaID): the key of each row
// and its web user.
QString sqlSecaoCurriculo(const QString& tabela, const QString& chave);

// Asks the CV site to mail the web user an update request on behalf of the
// company: sets `Enviar` and `EmpresaIDSolicitante` only while no request is
// pending (`Enviar` 0 or empty), in one statement. False when a request is
// still pending (nothing written).
bool solicitaAtualizacaoCurriculo(BancoWeb& banco, int idUsuario, int EmpresaID);

// The company's marks on one CV (keys idusuario, validado, favorito, obs);
// throws when the web user is gone.
QVariantMap leMarcasCurriculo(BancoWeb& banco, int idUsuario);
// Writes the marks while the row still holds `lida` (as leMarcasCurriculo
// returned it); otherwise a DatabaseError saying why.
void gravaMarcasCurriculo(BancoWeb& banco, const QVariantMap& lida, int validado, int favorito, const QString& obs);

// The person of the company most recently imported from the web user (0: none).
int pessoaImportada(data::SqlConnection& c, int EmpresaID, int idUsuario);
int pessoaImportada(const Sessao& s, int EmpresaID, int idUsuario);
// Writes the CV's CPF, trimmed, into the person's document row (created when
// the person has none), in one transaction.
void gravaCpfImportado(data::SqlConnection& c, int ColaboradorID, const QString& cpf);
void gravaCpfImportado(const Sessao& s, int ColaboradorID, const QString& cpf);

} // namespace talvane::recruitment
