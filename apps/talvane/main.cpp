/*
 * Starts the client: application object, Portuguese language, then executaCliente until exit.
 */
#include "core/ui/idioma.h"
#include "shell/startup.h"

#include "core/ui/aplicacao.h"

#include <QApplication>

int main(int argc, char** argv) {
    talvane::ui::Aplicacao app(argc, argv);
    talvane::ui::aplicaIdiomaPortugues();
    return talvane::executaCliente(app);
}
