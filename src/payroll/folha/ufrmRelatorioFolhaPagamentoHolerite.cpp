#include "payroll/folha/ufrmRelatorioFolhaPagamentoHolerite.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

namespace {
const QString kSemRegistros = QStringLiteral("O filtro não retorno registros.");
}

TfrmRelatorioFolhaPagamentoHolerite::TfrmRelatorioFolhaPagamentoHolerite(Sessao& sessao, QWidget* AOwner,
                                                                         const QList<int>& FolhaPagamentoIDs)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelatorioFolhaPagamentoHolerite"));
    if (FolhaPagamentoIDs.isEmpty()) {
        ui::showWarning(kSemRegistros);
        return;
    }
    ui::executa([&] {
        {
            ui::WaitCursor espera;
            dados_ = payroll::carregaHolerites(sessao, FolhaPagamentoIDs);
        }
        if (dados_.registros.empty()) {
            ui::showWarning(kSemRegistros);
            return;
        }
        const QImage logo = LogotipoOuVazio(sessao);  // told once; the payslips go on without it
        {
            ui::WaitCursor espera;
            doc_ = payroll::relatorioHolerite(dados_, logo);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Holerite"), QStringLiteral("Holerite.pdf"));
    });
}

} // namespace talvane
