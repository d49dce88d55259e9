#include "aplicacao.h"

#include "core/data/connection.h"
#include "core/ui/comando.h"
#include "core/ui/tamanhojanela.h"
#include "core/ui/teclasacesso.h"
#include "core/ui/textosimples.h"

namespace talvane::ui {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {
    instalaTeclasAcesso();
    instalaCabeNaTela();
}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    try {
        if (textoSimplesPorPadrao(receptor, evento)) return true;
        return QApplication::notify(receptor, evento);
    } catch (const data::Abort&) {
        // A refusal its author already explained.
        return true;
    } catch (const std::exception& e) {
        relataErroEscapado(errorText(e));
    } catch (...) {
        relataErroEscapado(QStringLiteral("Erro desconhecido."));
    }
    return true;
}

} // namespace talvane::ui
