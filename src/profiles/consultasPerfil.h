#pragma once
// The statements the profile windows read with: the analysis mail, the ideal
// profile's report text and the person-function compatibility picker.

#include <QString>

namespace talvane::profiles::consultas {

// The mail server settings, first row first.
QString parametrosEmail();
// Analysis :H when it is person :P's.
QString analiseDaPessoa();
// The e-mail address of person :P.
QString emailDaPessoa();
// The released files of analysis :H, in their order.
QString arquivosLiberados();
// The report text of ideal-profile option :ID of the company (:EmpresaID).
QString relatorioPerfilIdeal();
// The functions whose ideal profile the company (:EmpresaID) reviewed, by name.
QString funcoesComPerfilRevisado();
// The name of person :P and the number of their analyses in company :EmpresaID.
QString nomeEAnalises();

} // namespace talvane::profiles::consultas
