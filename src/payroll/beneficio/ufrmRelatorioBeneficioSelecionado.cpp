#include "payroll/beneficio/ufrmRelatorioBeneficioSelecionado.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioBeneficioSelecionado::TfrmRelatorioBeneficioSelecionado(Sessao& sessao, QWidget* AOwner, int BeneficioID)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelatorioBeneficioSelecionado"));
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);  // told when there is none; the report goes on
        // The run\'s module, or one of this window\'s own.
        TdmBeneficio& beneficio = moduloBeneficio(sessao, this);
        {
            ui::WaitCursor espera;
            dados_ = payroll::carregaRelatorioBeneficio(sessao, beneficio, BeneficioID, QDate::currentDate());
            doc_ = payroll::relatorioBeneficio(dados_, logo);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Relatório de Beneficios"), QStringLiteral("RelatorioBeneficio.pdf"));
    });
}

} // namespace talvane
