#pragma once
// The evaluation window's commands that open the campaign follow-up, the
// answers report, the text answers report and the blank questionnaire.

namespace talvane {
class TfrmAvaliacaoDesempenho;
}

namespace talvane::evaluation {

// Connects actAcompanhamento, actRelatorioResp, actRespostaTexto and actImprimir.
void ligaAcoesRelatorios(TfrmAvaliacaoDesempenho* janela);

} // namespace talvane::evaluation
