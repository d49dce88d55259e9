#pragma once
// The signed-in company's logo for report headers.

#include "core/access/sessao.h"

class QImage;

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
