#pragma once
// The company the window sweeps run on: rows every kind of window needs before
// it has something to show or edit, and the signed-in user with every item at
// the highest level, so no command is withheld.

#include "core/access/direitos.h"
#include "core/ui/registro.h"

#include <QString>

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

// What a clerk finds in a company in use, beyond semeiaVarredura: a collective
// vacation with its bookings, a salary raise of the past, documents and a
// dependant, so that the commands that act on such rows have one to act on;
// and a row in every register whose detail grid opens only on a record (an
// applied evaluation criterion with its weighted items, a selection process,
// a loan, an answer format, a budget, a benefit, an evaluation, a training
// with a validity whose course is due for renewal), with rows in those grids
// and the choices their cells offer (a bank, a course category).
void semeiaEmUso(data::SqlConnection& c, int empresa);

// Every item of the catalogue as a right: windows at `nivelJanelas`, child
// items granted (1).
std::vector<access::DireitoItem> direitosDoCatalogo(int nivelJanelas);

// Signs `usuario` of `empresa` in on the installed `dm` with every catalogue
// item at its highest level.
void entraComTodosOsDireitos(int empresa, int usuario);

// A window the sweeps open: a command of the bar, or a window opened by name.
struct Alvo {
    QString nome;
    ui::CriaJanela cria;
};

// Every registered window: the commands that create one, then the windows
// opened by name.
std::vector<Alvo> alvosRegistrados();

// Creates the window (not yet shown); null with the reason when it cannot be
// driven: it refused to open, failed, or the command runs its own window.
QWidget* criaAlvo(const Alvo& a, Sessao& sessao, QString* motivo);

} // namespace test
} // namespace talvane
