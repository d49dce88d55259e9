#include "install/ufrmNovira.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return talvane::install::executaNovira(app);
}
