#pragma once
// The answers report of a started campaign (its options dialog is
// ufrmRelatorioAvaliacaoGraficoRespostasSelecionaGrafico): the report window, which reads, scores and lays the
// report out while it is created and opens the preview; it is never shown
// and its caller releases it at once.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QObject>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioAvaliacaoGraficoRespostas : public QObject {
    Q_OBJECT
public:
    // IndexGrafico 0 draws bars, 1 a pie; cbRespostas adds the text answers,
    // cbAvaliador names the evaluator beside each.
    TfrmRelatorioAvaliacaoGraficoRespostas(Sessao& sessao, QWidget* AOwner, int AvaliacaoID, int AvaliacaoCampanhaID,
                                           int IndexGrafico, bool cbRespostas, bool cbAvaliador);

    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane
