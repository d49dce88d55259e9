#pragma once
// The statements the windows read the web CV database with: the company's
// CVs and their analyses, and the site's states, cities, areas and
// professions.

#include <QString>

namespace talvane::recruitment::consultas {

// The company's CVs (:EmpresaID, the shared visibility rule), newest first.
QString curriculosDaEmpresa();
// The analyses of web user :idUsuario, newest first.
QString mapeamentosDoUsuario();
// The files of analysis :idApr, by type.
QString arquivosDoMapeamento();
// The site's states and cities, by name.
QString estadosWeb();
QString cidadesWeb();
// The site's areas of activity and professions, by name.
QString areasWeb();
QString profissoesWeb();

} // namespace talvane::recruitment::consultas
