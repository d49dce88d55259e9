#include "varredor.h"

// The one table of what the sweeps cannot reach, with why: a control of a
// window a sweep never typed into, ticked or pressed. A sweep fails on what it
// could not reach and this table does not name, so a grid, field or command
// that becomes unreachable is seen: the seed gives it rows, a preparation
// step reaches it, or an entry here says why a user cannot reach it there.
// The window is the command of the bar or the window opened by name (a modal
// window: its object name); the control is as the sweep names it in its list
// of what it could not reach (printed by every run).

namespace talvane::test {

std::vector<Inalcancavel> inalcancaveisCelulas();
std::vector<Inalcancavel> inalcancaveisDatas();
std::vector<Inalcancavel> inalcancaveisDigitado();
std::vector<Inalcancavel> inalcancaveisErros();
std::vector<Inalcancavel> inalcancaveisExclusao();
std::vector<Inalcancavel> inalcancaveisMarcacao();
std::vector<Inalcancavel> inalcancaveisNiveis();

const std::vector<Inalcancavel>& inalcancaveis() {
    static const std::vector<Inalcancavel> v = [] {
        std::vector<Inalcancavel> todos;
        for (const std::vector<Inalcancavel>& parte : {
                 inalcancaveisCelulas(),
                 inalcancaveisDatas(),
                 inalcancaveisDigitado(),
                 inalcancaveisErros(),
                 inalcancaveisExclusao(),
                 inalcancaveisMarcacao(),
                 inalcancaveisNiveis(),
             })
            todos.insert(todos.end(), parte.begin(), parte.end());
        return todos;
    }();
    return v;
}

} // namespace talvane::test
