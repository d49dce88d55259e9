#pragma once
// The answers report of a started campaign (its options dialog is
// ufrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico):
// TfrmRelatorioAvaliacaoGraficoRespostas::gera reads, scores and lays the
// report out and opens the preview.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"


class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace talvane {

namespace TfrmRelatorioAvaliacaoGraficoRespostas {

struct Resultado {
    report::Document documento;
    bool gerado = false;
};

// IndexGrafico 0 draws bars, 1 a pie; cbRespostas adds the text answers,
// cbAvaliador names the evaluator beside each.
Resultado gera(Sessao& sessao, QWidget* AOwner, int AvaliacaoID, int AvaliacaoCampanhaID, int IndexGrafico,
               bool cbRespostas, bool cbAvaliador);

} // namespace TfrmRelatorioAvaliacaoGraficoRespostas

} // namespace talvane
