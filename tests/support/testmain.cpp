#include "core/utils/utils_text.h"

#include "janelasdoteste.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace talvane::test {
// A binary that tests no window registers none.
__attribute__((weak)) void registraJanelasDoTeste() {}
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests create many users: their passwords are hashed at the lowest cost
    // (one test checks the programs' own).
    DefineCustoSenha(CustoSenha::MinimoDeTeste);
    QApplication app(argc, argv);
    talvane::test::registraJanelasDoTeste();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
