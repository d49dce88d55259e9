/*
 * Builds one of the two work-location reports and shows it in the preview, handing back the
 * document, the row total and whether it was generated. Index 0 uses the employee id, any other
 * value the location id.
 */
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorio.h"

#include "core/ui/comando.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "session/logotipo.h"

namespace talvane {

TfrmLocalTrabalhoRelatorio::Resultado TfrmLocalTrabalhoRelatorio::gera(Sessao& sessao, QWidget* AOwner, int Index,
                                                                      int ColaboradorID, int LocalTrabalhoID) {
    Resultado r;
    ui::executa([&] {
        {
            // The inner block ends the wait cursor before the preview opens.
            ui::WaitCursor espera;
            const QImage logo = LogotipoOuVazio(sessao);   // told once; the report goes on without the logo
            if (Index == 0)
                r.documento = people::relatorioLocalPorColaborador(sessao, ColaboradorID, logo);
            else
                r.documento = people::relatorioColaboradorPorLocal(sessao, LocalTrabalhoID, logo, &r.Total);
        }
        // Set once the document is complete, so an error while reading leaves it false.
        r.gerado = true;
        report::showPreview(r.documento, AOwner,
                            Index == 0 ? QStringLiteral("Locais de Trabalho do Colaborador")
                                       : QStringLiteral("Colaboradores por Local de Trabalho"));
    });
    return r;
}

} // namespace talvane
