#include "people/admissao/ufrmRelDesligamento.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/saidarelatorio.h"
#include "people/admissao/relatorioExperiencia.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelDesligamento::TfrmRelDesligamento(Sessao& sessao, QWidget* AOwner) : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelDesligamento"));
    QImage logo;
    ui::executa([&] {
        {
            ui::WaitCursor espera;
            // Without a logo the questionnaire is not printed (the notice was shown).
            CarregaLogotipoEmpresa(logo, sessao);
            doc_ = people::relatorioDesligamento(logo);
        }
        talvane::fechaConexao(sessao);
        gerado_ = true;
        ui::enviaRelatorio(AOwner, doc_, QStringLiteral("Entrevista de Desligamento"), QStringLiteral("Entrevista de Desligamento.pdf"));
    });
}

} // namespace talvane
