#include "core/ui/idioma.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    talvane::ui::aplicaIdiomaPortugues();
    return talvane::executaCliente(app);
}
