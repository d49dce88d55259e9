#include "profiles/colaboradores/ufrmRelatorioColaboradoresMapeados.h"

namespace talvane {

TfrmRelatorioColaboradoresMapeados::TfrmRelatorioColaboradoresMapeados(Sessao& sessao, QWidget* parent, bool)
    : TfrmRelatorioOpcoes(sessao, parent, QStringLiteral("frmRelatorioColaboradoresMapeados"),
                          QStringLiteral("Colaboradores Mapeados"),
                          {{QStringLiteral("Mapeados"), QStringLiteral("rbMapeados")},
                           {QStringLiteral("Não Mapeados"), QStringLiteral("rbNaoMapeados")},
                           {QStringLiteral("Ambos"), QStringLiteral("rbAmbos")}},
                          QStringLiteral("Não foi encontrado nenhum colaborador na opção selecionada."),
                          QStringLiteral("ColaboradoresMapeados.pdf")),
      rbMapeados(opcao(0)),
      rbNaoMapeados(opcao(1)),
      rbAmbos(opcao(2)) {
    resize(380, 200);
    // The logo is read once, when the window is created.
    leLogo();
}

bool TfrmRelatorioColaboradoresMapeados::le(int opcao) {
    dados_ = profiles::colaboradoresMapeados(sessao_, sessao_.EmpresaID, profiles::OpcaoMapeados(opcao));
    return !dados_.linhas.empty();
}

report::Document TfrmRelatorioColaboradoresMapeados::monta(const QImage& logo) {
    return profiles::relatorioColaboradoresMapeados(dados_, logo);
}

} // namespace talvane
