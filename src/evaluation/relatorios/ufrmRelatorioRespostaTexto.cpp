/*
 * Reads the text answers for the chosen campaigns, groups and questions, lays them out as a
 * document and opens the preview. Reading, layout, closing the connection and the preview follow
 * in that order inside one ui::executa call. The caller gets the document with a flag that tells
 * whether it was completed.
 */
#include "evaluation/relatorios/ufrmRelatorioRespostaTexto.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"
#include "session/logotipo.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace talvane {

using evaluation::s;

namespace ev = evaluation;
using data::ClientDataSet;
using data::FieldType;


TfrmRelatorioRespostaTexto::Resultado TfrmRelatorioRespostaTexto::gera(Sessao& sessao, QWidget* AOwner, int Exibicao,
                                                                      int AvaliacaoID, const QList<int>& Questoes,
                                                                      const QList<int>& Grupos, const QList<int>& Campanhas) {
    Resultado r;
    Q_UNUSED(AvaliacaoID);
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);
        {
            ui::WaitCursor espera;
            // The three lists share one type and are matched by position, campaigns first, unlike
            // this function's parameters, so a swapped pair would still compile.
            const ev::DadosRespostaTexto dados =
                ev::dadosRespostaTexto(sessao, Exibicao == 0, ev::EscolhaRespostaTexto{Campanhas, Grupos, Questoes});
            r.documento = ev::relatorioRespostaTexto(dados, logo);
        }
        fechaConexao(sessao);
        // Set once reading and layout are done, before the preview opens.
        r.gerado = true;
        report::showPreview(r.documento, AOwner, s("Relatório de Respostas Tipo Texto"));
    });
    return r;
}

} // namespace talvane
