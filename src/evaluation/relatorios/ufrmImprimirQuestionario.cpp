#include "evaluation/relatorios/ufrmImprimirQuestionario.h"

#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "evaluation/relatorios/relatorioQuestionario.h"
#include "session/logotipo.h"

namespace talvane {

TfrmImprimirQuestionario::Resultado TfrmImprimirQuestionario::gera(Sessao& sessao, QWidget* AOwner, int AvaliacaoID) {
    Resultado r;
    // One heading, so a company without a logo is told once.
    const QImage logo = LogotipoOuVazio(sessao);
    evaluation::DadosQuestionario dados;
    {
        ui::WaitCursor espera;
        dados = evaluation::dadosQuestionario(sessao, AvaliacaoID);
    }
    fechaConexao(sessao);
    if (dados.questoes() == 0) {
        ui::showInfo(QString::fromUtf8("Questionário Incompleto"), QString::fromUtf8("Atenção"));
        return r;
    }
    r.documento = evaluation::relatorioQuestionario(dados, logo);
    r.gerado = true;
    report::showPreview(r.documento, AOwner, QString::fromUtf8("Questionário - ") + dados.Avaliacao);
    return r;
}

} // namespace talvane
