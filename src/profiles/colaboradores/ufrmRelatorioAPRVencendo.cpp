/*
 * Supplies the expiry report to the shared options form: the three choices, the reading of the
 * data and the layout. le fills dados_ and monta lays out what it holds, so le has to run first.
 */
#include "profiles/colaboradores/ufrmRelatorioAPRVencendo.h"

#include "core/access/sessaobanco.h"

namespace talvane {

// The options must stay in the order of OpcaoVencimentoAPR, because le casts the option number
// straight to it: 2 means EsteAno.
TfrmRelatorioAPRVencendo::TfrmRelatorioAPRVencendo(Sessao& sessao, QWidget* parent)
    : TfrmRelatorioOpcoes(sessao, parent, QStringLiteral("frmRelatorioAPRVencendo"),
                          QStringLiteral("Vencimento de Análise do Perfil Real"),
                          {{QStringLiteral("Vencidas"), QStringLiteral("rbVencidas")},
                           {QStringLiteral("A vencer/venceram este mês"), QStringLiteral("rbEsteMes")},
                           {QStringLiteral("A vencer este ano"), QStringLiteral("rbEsteAno")}},
                          QStringLiteral("Não há Análise do Perfil Real com vencimento no período selecionado."),
                          QStringLiteral("VencimentoAPR.pdf")),
      rbVencidas(opcao(0)),
      rbEsteMes(opcao(1)),
      rbEsteAno(opcao(2)) {
    resize(420, 200);
}

// The logo is read on the first show.
void TfrmRelatorioAPRVencendo::showEvent(QShowEvent* e) {
    TfrmRelatorioOpcoes::showEvent(e);
    if (logoLido_) return;
    // Set before leLogo, so another show event during that call does not start a second read.
    logoLido_ = true;
    leLogo();
}

// Returns false when no group was found.
bool TfrmRelatorioAPRVencendo::le(int opcao) {
    const QDate hoje = dataHoraServidor(sessao_).date();
    dados_ = profiles::vencimentoAPR(sessao_, sessao_.EmpresaID, hoje, profiles::OpcaoVencimentoAPR(opcao));
    return !dados_.grupos.empty();
}

report::Document TfrmRelatorioAPRVencendo::monta(const QImage& logo) { return profiles::relatorioVencimentoAPR(dados_, logo); }

} // namespace talvane
