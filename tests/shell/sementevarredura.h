#pragma once
// The company the window sweeps run on: rows every kind of window needs before
// it has something to show or edit, and the signed-in user with every item at
// the highest level, so no command is withheld.

#include "core/access/direitos.h"

#include <vector>

namespace talvane {
namespace data {
class SqlConnection;
}
namespace test {

// Seeds the company `empresa`: positions and functions, two people employed,
// teams, work locations, an occurrence, exams, stock, trainings, vacations and
// holidays. Returns the id of the user the sweep signs in as.
int semeiaVarredura(data::SqlConnection& c, int empresa);

// Every item of the catalogue as a right: windows at `nivelJanelas`, child
// items granted (1).
std::vector<access::DireitoItem> direitosDoCatalogo(int nivelJanelas);

// Signs `usuario` of `empresa` in on the installed `dm` with every catalogue
// item at its highest level.
void entraComTodosOsDireitos(int empresa, int usuario);

} // namespace test
} // namespace talvane
