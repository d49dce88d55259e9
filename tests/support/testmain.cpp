#include "core/utils/utils_text.h"

#include "core/ui/aplicacao.h"
#include "core/ui/comando.h"
#include "core/ui/tamanhojanela.h"
#include "janelasdoteste.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
QtMessageHandler g_tratadorAnterior = nullptr;
}

namespace talvane::test {
// A binary that tests no window registers none.
__attribute__((weak)) void registraJanelasDoTeste() {}
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests create many users: their passwords are hashed at the lowest cost
    // (one test checks the programs' own).
    DefineCustoSenha(CustoSenha::MinimoDeTeste);
    talvane::ui::Aplicacao app(argc, argv);
    // Windows open as on the common HR laptop: 1366×768 less a task bar of 40 px
    // (the offscreen screen itself is 800×600).
    talvane::ui::defineAreaDeAbertura(QSize(1366, 728));
    // An error that leaves an event handler fails the test it happened in:
    // the programs would have shown it as an unexpected failure.
    talvane::ui::defineRelatoErroEscapado([](const QString& texto) {
        ADD_FAILURE() << "An error left an event handler: " << texto.toStdString();
    });
    g_tratadorAnterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        if (texto.contains(QLatin1String("exception thrown from an event handler")))
            ADD_FAILURE() << "Qt reported an exception from an event handler: " << texto.toStdString();
        if (g_tratadorAnterior) g_tratadorAnterior(tipo, contexto, texto);
        else fprintf(stderr, "%s\n", qUtf8Printable(texto));
    });
    talvane::test::registraJanelasDoTeste();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
