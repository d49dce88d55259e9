#pragma once
// The statements the team windows read their lists with: the register's
// teams and budgets, the team-building wizard's participants, teams, members,
// job titles and ideal profiles, and the team report's and statistics' team
// lists.

#include "core/access/sessao.h"

#include <QList>
#include <QPair>
#include <QString>

namespace talvane::teams::consultas {

// Team register: the company's teams (:EmpresaID), their count, and the
// budgets of the company's teams by title.
QString totalEquipes();
QString equipes();
QString budgetsDasEquipes();

// Team-building wizard. Participants are people admitted in the company
// (:EmpresaID), not dismissed, not rejected, with an analysis in it.
// Participants in no team, by name.
QString participantesSemEquipe();
// The company's teams by name.
QString equipesPorNome();
// Members of team :EquipeID with an analysis in the company, by name.
QString membrosComAnalise();
// The participants' job titles by title, then one row 0 named :SemCargo.
QString cargosDosParticipantes();
// Participants with job title :TituloID (0: without a job title), by name.
QString participantesDoCargo();
// Deletes team :E of the company.
QString excluiEquipe();
// Removes every member of team :E of the company.
QString retiraMembrosDaEquipe();
// The company's approved ideal profiles with their area, by area.
QString perfisIdeaisAprovados();

// Team report: the company's (:E) teams with members and their member
// count, by name; their count.
QString equipesComMembros();
QString totalEquipesComMembros();

} // namespace talvane::teams::consultas

namespace talvane::teams {

// The company's teams with members (key, name, members), by name.
struct EquipeComMembros {
    int EquipeID = 0;
    QString Nome;
    int membros = 0;
};
QList<EquipeComMembros> equipesComMembros(const Sessao& sessao);
// How many of the company's teams have members.
int totalEquipesComMembros(const Sessao& sessao);
// The company's teams (key, name), by name.
QList<QPair<int, QString>> equipesPorNome(const Sessao& sessao);

} // namespace talvane::teams
