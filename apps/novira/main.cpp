/*
 * Starts the Qt application, applies the Portuguese language and hands control to executaNovira.
 */
#include "core/ui/aplicacao.h"
#include "core/ui/idioma.h"
#include "install/ufrmNovira.h"

#include <QApplication>

int main(int argc, char** argv) {
    talvane::ui::Aplicacao app(argc, argv);
    talvane::ui::aplicaIdiomaPortugues();
    return talvane::install::executaNovira(app);
}
