#include "people/relatorios/ufrmRelatorioColaboradoresAdmitidos.h"

#include "core/access/sessaobanco.h"
#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "people/relatorios/relatorioContatos.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioColaboradoresAdmitidos::Resultado TfrmRelatorioColaboradoresAdmitidos::gera(Sessao& sessao, QWidget* AOwner,
                                                                                        int ItemIndex) {
    Resultado r;
    const bool comFoto = ItemIndex == 0;
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);   // told; the list prints without the logo
        std::vector<people::LinhaContato> linhas;
        {
            ui::WaitCursor espera;
            linhas = people::contatosAdmitidos(sessao, comFoto);
            talvane::fechaConexao(sessao);
        }
        if (linhas.empty()) {
            ui::showInfo(QStringLiteral("Necessário haver colaborador admitido."), QStringLiteral("Atenção"));
            return;
        }
        r.total = int(linhas.size());
        {
            ui::WaitCursor espera;
            r.documento = people::relatorioContatos(linhas, logo, comFoto);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QStringLiteral("Contatos"), QStringLiteral("Contatos"));
    });
    return r;
}

} // namespace talvane
