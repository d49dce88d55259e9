#include "ufrmLocalTrabalhoRelatorio.h"

#include "core/ui/comando.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "session/logotipo.h"

namespace talvane {

TfrmLocalTrabalhoRelatorio::TfrmLocalTrabalhoRelatorio(Sessao& sessao, QWidget* AOwner, int Index,
                                                       int ColaboradorID, int LocalTrabalhoID)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmLocalTrabalhoRelatorio"));
    ui::executa([&] {
        {
            ui::WaitCursor espera;
            const QImage logo = LogotipoOuVazio(sessao);   // told once; the report goes on without the logo
            if (Index == 0)
                doc_ = people::relatorioLocalPorColaborador(sessao, ColaboradorID, logo);
            else
                doc_ = people::relatorioColaboradorPorLocal(sessao, LocalTrabalhoID, logo, &Total);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner,
                            Index == 0 ? QStringLiteral("Locais de Trabalho do Colaborador")
                                       : QStringLiteral("Colaboradores por Local de Trabalho"));
    });
}

} // namespace talvane
