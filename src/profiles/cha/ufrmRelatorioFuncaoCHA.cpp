/*
 * Reads one function's data, lays it out as one of two sheets chosen by Tipo, sends it to the
 * output and returns it.
 */
#include "profiles/cha/ufrmRelatorioFuncaoCHA.h"
#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioFuncaoCHA::Resultado TfrmRelatorioFuncaoCHA::gera(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID, int Tipo,
                                                               int EmpresaID) {
    Resultado r;
    // Refused ahead of any reading, so the code below can treat every Tipo other than 1 as 2.
    if (Tipo != 1 && Tipo != 2) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Tipo de relatório de função inválido."),
                            ui::Icon::Information);
        return r;
    }
    ui::executa(
        [&] {
            const profiles::DadosFuncaoCHA dados = profiles::dadosFuncaoCHA(sessao, AreaAtividadeID);
            // With EmpresaID 0 the logo is not looked up at all, and a null image goes to the
            // layout.
            const QImage logo = EmpresaID > 0 ? LogotipoOuVazio(sessao, EmpresaID) : QImage();
            r.documento = Tipo == 1 ? profiles::relatorioFuncaoCHA(dados, logo) : profiles::relatorioFuncaoResp(dados, logo);
            // Serves as both the title and the file name: Tipo 2 gives "Relatório de
            // Responsabilidade.pdf".
            const QString titulo = Tipo == 1 ? QStringLiteral("Relatório de Função")
                                             : QStringLiteral("Relatório de Responsabilidade");
            profiles::enviaRelatorio(AOwner, r.documento, titulo, titulo + QStringLiteral(".pdf"));
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao);
    return r;
}

} // namespace talvane
