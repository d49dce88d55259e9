/*
 * Creates the evaluation windows for the main window's commands, handing each the caller's session
 * by reference and its owner widget, and supplies the access items tied to one of them.
 */
#include "evaluation/avaliacoes/janelas_avaliacao.h"

#include "evaluation/avaliacoes/ufrmAvaliacaoDesempenho.h"
#include "evaluation/avaliacoes/ufrmFormatoRespostas.h"

namespace talvane::evaluation {

QWidget* criaFormatoRespostas(QWidget* dono, Sessao& sessao) { return new TfrmFormatoRespostas(sessao, dono); }

QWidget* criaAvaliacaoDesempenho(QWidget* dono, Sessao& sessao) { return new TfrmAvaliacaoDesempenho(sessao, dono); }

// The evaluation window looks these up by number, so 149 and 150 must change there too.
std::vector<ItemAcesso> itensAvaliacaoDesempenho() {
    const QString janela = QStringLiteral("frmAvaliacaoDesempenho");
    const QString acao = QStringLiteral("Action");
    return {itemFilho(149, QStringLiteral("actVisualizarResp"), QString::fromUtf8("Avaliação - Visualizar Respostas"), janela, acao),
            itemFilho(150, QStringLiteral("actEnviarEmailSelecionado"),
                      QString::fromUtf8("Avaliação - Enviar Login e Senha / Responder Questionário"), janela, acao)};
}

} // namespace talvane::evaluation
