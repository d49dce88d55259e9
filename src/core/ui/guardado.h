#pragma once
// A slot that runs its work under the error guard (ui::executa), for a signal
// whose handler can reach the database: a filter, a page change, a double
// click, a button of a window's own. A failure is shown in its box and the
// window goes on; nothing escapes into the event loop. The work takes the
// signal's arguments or none:
//
//     connect(cbxFiltro, &QComboBox::currentIndexChanged, this, ui::guardado([this] { Carrega(); }));
//     connect(rdgFiltro, &QButtonGroup::idClicked, this, ui::guardado([this](int id) { Filtra(id); }));

#include "core/ui/formkit.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace talvane::ui {

template <class Trabalho>
auto guardado(Trabalho trabalho, Ampulheta ampulheta = Ampulheta::Nao) {
    return [trabalho = std::move(trabalho), ampulheta](auto&&... args) -> void {
        executa(
            [&] {
                if constexpr (std::is_invocable_v<Trabalho&, decltype(args)...>) std::invoke(trabalho, args...);
                else std::invoke(trabalho);
            },
            ampulheta);
    };
}

} // namespace talvane::ui
