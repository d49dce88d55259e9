#pragma once
// The statements the candidate windows read and write with: the selection
// process register, the selection-process desk, the talent bank, the
// rejection, the pre-mapping questionnaire and the central reads of the web
// CV import.

#include <QString>

namespace talvane::recruitment::consultas {

// ---- selection processes ------------------------------------------------------------

// The company's processes (:E), every column, by title.
// The states by name (EstadoID, Estado).
QString estados();

QString processosSelecao();
// The requirements of process :P, in their order.
QString requisitosDoProcesso();
// The people of process :P with their name and CV, by name.
QString candidatosDoProcesso();
// The company's functions (:E), by name.
QString funcoesDaEmpresa();
// Removes one person from a process (:ID).
QString excluiCandidatoDoProcesso();

// ---- the selection-process desk -----------------------------------------------------

// The document rows of person :P.
QString documentosDaPessoa();
// The interviews of person :P, newest first.
QString entrevistasDaPessoa();
// The company's processes (:E), key and title, by title.
QString titulosProcessos();
// The same with a first row "Todos" of key 0.
QString processosComTodos();
// Deletes person :P.
QString excluiPessoa();
// How many other people (not :P) of the company (:E) carry the CPF :CPF.
QString outrosComCpf();
// The criteria applied to person :P, one row each with its count, by title
// descending.
QString criteriosAplicadosNaPessoa();

// ---- the talent bank ----------------------------------------------------------------

// The company's people (:E) who are not rejected, with the list's columns, by name.
QString pessoasNaoRejeitadas();
// The document row of person :P while they have no employment record.
QString documentoDeCandidato();
// The company's criteria (:E) one can rank by: at least one knowledge or
// skill item and one experience item.
QString criteriosRanqueaveis();
// The mean of each criterion applied to person :P (an unconfirmed
// application counts 0), highest first.
QString mediasDaPessoa();
// The functions with an ideal-profile option in the company (:E), by name.
QString funcoesComPerfilIdeal();

// ---- people -------------------------------------------------------------------------

// The name of person :P.
QString nomePessoa();

// ---- the web CV import (central database) -------------------------------------------

// The company's people (:EmpresaID) imported from a web user.
QString pessoasComUsuarioWeb();
// The CPFs of the company's people (:EmpresaID).
QString cpfsDaEmpresa();

} // namespace talvane::recruitment::consultas
