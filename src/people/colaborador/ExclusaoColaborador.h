#pragma once
// What stands in the way of deleting a person, and what goes with the person.
//
// The person's own details go with the person in the same DELETE statement
// (the tables reference Colaborador with ON DELETE CASCADE): documents,
// dependants, previous jobs, own courses, work-booklet updates, work-location
// history, functions and activities, schedule, competences, team memberships,
// evaluation criteria applied and benefits. Every other record that names the
// person (employment records, behavioural analyses, a user account, teams led,
// occurrences, vacations, time punches, exams, stock deliveries, payroll,
// salary adjustments, loans, budget, evaluations, trainings, selection
// processes, interviews, pre-mappings and meetings) keeps the person: the
// deletion is refused with the list of what exists.

#include <QString>
#include <QStringList>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

struct VinculoColaborador {
    QString tabela;      // the table that names the person
    QString descricao;   // what the user is told ("Ocorrências")
    int quantidade = 0;
};

// Records other than the person's own details that name the person, with
// their counts (only tables with at least one row).
std::vector<VinculoColaborador> vinculosColaborador(data::SqlConnection& c, int ColaboradorID);

// The refusal text for those records: "Não é possível excluir o colaborador,
// pois existem registros vinculados ao mesmo:" and one "- descrição (n)" line each.
QString mensagemVinculos(const std::vector<VinculoColaborador>& vinculos);

// Tables whose rows go with the person.
QStringList tabelasExcluidasComColaborador();

} // namespace talvane::people
