#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico.h"

#include "evaluation/relatorios/ufrmRelatorioAvaliacaoGraficoRespostas.h"
#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "evaluation/relatorios/relatorioRespostas.h"
#include "evaluation/pecas.h"
#include "session/logotipo.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

using evaluation::s;


TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico::TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico(
    Sessao& sessao, QWidget* AOwner, int AvaliacaoID, int AvaliacaoCampanhaID)
    : ui::TfrmBase(sessao, AOwner), avaliacaoID_(AvaliacaoID), campanhaID_(AvaliacaoCampanhaID) {
    setObjectName(QStringLiteral("frmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico"));
    setWindowTitle(s("Selecionar Tipo Gráfico"));
    auto* v = new QVBoxLayout(this);
    auto* gbTipo = ui::grupo(this, s("Tipo de Gráfico:"), QStringLiteral("gbTipoGrafico"));
    auto* lt = new QHBoxLayout(gbTipo);
    rdgTipoGrafico = new QButtonGroup(gbTipo);
    rbColuna = ui::opcao(rdgTipoGrafico, lt, QStringLiteral("Coluna"), QStringLiteral("rbColuna"), 0);
    rbPizza = ui::opcao(rdgTipoGrafico, lt, QStringLiteral("Pizza"), QStringLiteral("rbPizza"), 1);
    rbPizza->setChecked(true);
    lt->addStretch(1);
    v->addWidget(gbTipo);
    auto* gbOpcoes = ui::grupo(this, s("Opções"), QStringLiteral("gbOpcoes"));
    auto* lo = new QVBoxLayout(gbOpcoes);
    cbRespostas = new QCheckBox(s("Exibir Respostas Tipo Texto ?"), gbOpcoes);
    cbRespostas->setObjectName(QStringLiteral("cbRespostas"));
    cbRespostas->setChecked(true);
    cbAvaliador = new QCheckBox(s("Exibir Avaliador ?"), gbOpcoes);
    cbAvaliador->setObjectName(QStringLiteral("cbAvaliador"));
    lo->addWidget(cbRespostas);
    lo->addWidget(cbAvaliador);
    v->addWidget(gbOpcoes);
    btnGerar = ui::botao(this, s("&Gerar Relatório"), QStringLiteral("btnGerar"));
    btnCancelar = ui::botao(this, QStringLiteral("&Cancelar"), QStringLiteral("btnCancelar"));
    v->addLayout(ui::linhaBotoes({btnGerar, btnCancelar}));

    // The evaluator's name only goes with the text answers.
    connect(cbRespostas, &QCheckBox::toggled, this, [this](bool on) {  // view only
        cbAvaliador->setEnabled(on);
        if (!on) cbAvaliador->setChecked(false);
    });
    ui::aoClicar(btnGerar, access::Tag::Nenhuma, [this] { Gerar(); });
    ui::fechaAoClicar(btnCancelar, this);
}

void TfrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico::Gerar() {
    const auto relatorio = TfrmRelatorioAvaliacaoGraficoRespostas::gera(sessao_, this, avaliacaoID_, campanhaID_,
                                                                         rdgTipoGrafico->checkedId(),
                                                                         cbRespostas->isChecked(), cbAvaliador->isChecked());
    if (relatorio.gerado) doc_ = relatorio.documento;
}

} // namespace talvane
