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

TfrmRelDesligamento::Resultado TfrmRelDesligamento::gera(Sessao& sessao, QWidget* AOwner) {
    Resultado r;
    QImage logo;
    ui::executa([&] {
        {
            ui::WaitCursor espera;
            // Without a logo the questionnaire is not printed (the notice was shown).
            CarregaLogotipoEmpresa(logo, sessao);
            r.documento = people::relatorioDesligamento(logo);
        }
        talvane::fechaConexao(sessao);
        r.gerado = true;
        ui::enviaRelatorio(AOwner, r.documento, QStringLiteral("Entrevista de Desligamento"), QStringLiteral("Entrevista de Desligamento.pdf"));
    });
    return r;
}

} // namespace talvane
