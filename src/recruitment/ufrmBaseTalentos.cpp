/*
 * Builds the window with its title only; all other behaviour comes from ui::TfrmBase.
 */
#include "ufrmBaseTalentos.h"

namespace talvane {

TfrmBaseTalentos::TfrmBaseTalentos(Sessao& sessao, QWidget* owner)
    : ui::TfrmBase(sessao, owner) {
    setWindowTitle(QStringLiteral("Buscar Dururodi"));
}

TfrmBaseTalentos::~TfrmBaseTalentos() = default;

} // namespace talvane
