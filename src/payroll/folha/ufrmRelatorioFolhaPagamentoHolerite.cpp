#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

namespace {
const QString kSemRegistros = QStringLiteral("O filtro não retorno registros.");
}

TfrmRelatorioFolhaPagamentoHolerite::Resultado TfrmRelatorioFolhaPagamentoHolerite::gera(Sessao& sessao, QWidget* AOwner,
                                                                                        const QList<int>& FolhaPagamentoIDs) {
    Resultado r;
    if (FolhaPagamentoIDs.isEmpty()) {
        ui::showWarning(kSemRegistros);
        return r;
    }
    ui::executa([&] {
        {
            ui::WaitCursor espera;
            r.dados = payroll::carregaHolerites(sessao, FolhaPagamentoIDs);
        }
        if (r.dados.registros.empty()) {
            ui::showWarning(kSemRegistros);
            return;
        }
        const QImage logo = LogotipoOuVazio(sessao);  // told once; the payslips go on without it
        {
            ui::WaitCursor espera;
            r.documento = payroll::relatorioHolerite(r.dados, logo);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QStringLiteral("Holerite"), QStringLiteral("Holerite.pdf"));
    });
    return r;
}

} // namespace talvane
