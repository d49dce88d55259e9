#pragma once
// The statements the occupations windows' dialogs, the career-plan pickers
// and the salary updater read and write with.

#include <QString>

namespace talvane::profiles::consultas {

// ---- the occupations window's dialogs -----------------------------------------------

// The company's teams (:EmpresaID) not linked to position :TituloID yet, by name.
QString equipesSemCargo();
// Links team :EquipeID to position :TituloID.
QString insereEquipeCargo();
// The positions of family :FamiliaID of the company (:EmpresaID) that
// position :TituloID may report to: not itself and not already, by title.
QString cargosParaReporte();
// The title of position :TituloID.
QString tituloDoCargo();
// Position :TituloID reports to :Reporte.
QString insereReporte();
// The name of family :f.
QString nomeFamilia();

// ---- the career-plan pickers --------------------------------------------------------

// The company's course categories (:EmpresaID), by title.
QString categoriasCurso();
// A level's (:P) education requirement: category :C with status :S.
QString insereInstrucao();
// The company's trainings (:E) without validity that level :P does not have
// yet, by title.
QString treinamentosSemValidade();
// Links training :T to level :P.
QString insereTreinamentoNivel();

// ---- the salary updater -------------------------------------------------------------

// The pending simulation of the user (:EmpresaID, :UsuarioID) with its
// position and level titles, by date.
QString simulacaoDoUsuario();
// The company's positions (:EmpresaID) that are not hidden, by title.
QString cargosVisiveis();

} // namespace talvane::profiles::consultas
