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

namespace {
using evaluation::s;
}

TfrmRelatorioAvaliacaoGraficoRespostas::Resultado TfrmRelatorioAvaliacaoGraficoRespostas::gera(
    Sessao& sessao, QWidget* AOwner, int AvaliacaoID, int AvaliacaoCampanhaID, int IndexGrafico, bool cbRespostas,
    bool cbAvaliador) {
    Resultado r;
    ui::executa([&] {
        // Without a logo the user is told and the report goes on without it.
        const QImage logo = LogotipoOuVazio(sessao);
        {
            ui::WaitCursor espera;
            const evaluation::DadosRelatorioRespostas dados = evaluation::dadosRelatorioRespostas(
                sessao, AvaliacaoID, AvaliacaoCampanhaID, IndexGrafico, cbRespostas, cbAvaliador);
            r.documento = evaluation::relatorioRespostas(dados, logo);
        }
        fechaConexao(sessao);
        r.gerado = true;
        report::showPreview(r.documento, AOwner, s("Relatório de Respostas"));
    });
    return r;
}

} // namespace talvane
