#pragma once
// The company's logo for report headers: the one loader every report uses.

#include "core/access/sessao.h"

class QImage;

namespace talvane::data {
class SqlConnection;
}

// What a report says when the company has no logo.
enum class AvisoSemLogotipo {
    // "Adicione um logotipo à empresa para que o relatório exiba um cabeçalho." and
    // where to add it (most reports).
    Adicione,
    // The same notice opening with "É preciso adicionar um logotipo à empresa ..."
    // (the employee profile and team reports).
    EPreciso,
    // Nothing: the report prints without a logo unannounced (the stock
    // receipts, the web résumé).
    Nenhum,
};

// Reads the logo (column Logotipo, a JPEG picture) of the signed-in company's
// Empresa row into `Imagem`. When the company has no logo, shows the notice
// "Adicione um logotipo à empresa para que o relatório exiba um cabeçalho."
// (box "Atenção", information icon) and raises talvane::data::Abort, which
// stops the calling report silently; a report that prints without the logo
// catches the Abort and goes on with the empty picture. Stored bytes that are
// not a picture are taken as no logo: the notice "O logotipo da empresa não é
// uma imagem válida..." (same box), `Imagem` empty and the Abort. Database
// errors reach the caller.
void CarregaLogotipoEmpresa(QImage& Imagem, const talvane::Sessao& Sessao);

// The logo for a report that prints also without one: after the notice of a
// company without logo, an empty picture (other failures reach the caller).
QImage LogotipoOuVazio(const talvane::Sessao& Sessao);
// The same for company `EmpresaID` (a company chosen in the report).
QImage LogotipoOuVazio(const talvane::Sessao& Sessao, int EmpresaID);

// As above for company `EmpresaID` read through `Conexao` (a company chosen in
// the report, or the copy in the candidates' central database), with the
// notice `Aviso` (none for AvisoSemLogotipo::Nenhum, also for bytes that are
// not a picture).
QImage LogotipoOuVazio(talvane::data::SqlConnection& Conexao, int EmpresaID,
                       AvisoSemLogotipo Aviso = AvisoSemLogotipo::Adicione);
