#include "payroll/ufrmRelatorioBeneficioSelecionado.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/udmBeneficio.h"
#include "payroll/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioBeneficioSelecionado::TfrmRelatorioBeneficioSelecionado(Sessao& sessao, QWidget* AOwner, int BeneficioID)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelatorioBeneficioSelecionado"));
    try {
        QImage logo;
        try {
            CarregaLogotipoEmpresa(logo, sessao);
        } catch (const data::Abort&) {
            logo = QImage();  // told; the report goes on without it
        }
        // The run\'s module, or one of this window\'s own.
        TdmBeneficio& beneficio = moduloBeneficio(sessao, this);
        {
            ui::WaitCursor espera;
            dados_ = payroll::carregaRelatorioBeneficio(*sessao.conexao, sessao.EmpresaID, beneficio, BeneficioID,
                                                        QDate::currentDate());
            doc_ = payroll::relatorioBeneficio(dados_, logo);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Relatório de Beneficios"), QStringLiteral("RelatorioBeneficio.pdf"));
    } catch (const std::exception& e) {
        ui::showError(ui::errorText(e));
    }
}

} // namespace talvane
