#include "ufraPainel.h"

#include "ufrmPrincipal.h"

namespace talvane {

TfraPainel::TfraPainel(TfrmPrincipal* principal, QWidget* parent) : QWidget(parent), principal_(principal) {
    setObjectName(QStringLiteral("gpPrincipal"));
}

void TfraPainel::AtualizarPainel() {
    AtualizarInformacoesColaboradores();
    AtualizarPainelAvaliacoes();
    AtualizarPainelFerias();
    AtualizarPainelAniversarios();
    AtualizarPainelEstoque();
    AtualizarPainelOcorrencias();
    AtualizarPainelEventos();
    AtualizarPainelExames();
    AtualizarPainelEquipes();
}

void TfraPainel::AtualizarInformacoesColaboradores() {}
void TfraPainel::AtualizarPainelAvaliacoes() {}
void TfraPainel::AtualizarPainelFerias() {}
void TfraPainel::AtualizarPainelAniversarios() {}
void TfraPainel::AtualizarPainelEstoque() {}
void TfraPainel::AtualizarPainelOcorrencias() {}
void TfraPainel::AtualizarPainelEventos() {}
void TfraPainel::AtualizarPainelExames() {}
void TfraPainel::AtualizarPainelEquipes() {}

} // namespace talvane
