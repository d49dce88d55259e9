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

TfrmRelatorioColaboradoresAdmitidos::TfrmRelatorioColaboradoresAdmitidos(Sessao& sessao, QWidget* AOwner,
                                                                         int ItemIndex)
    : QObject(AOwner), vItemIndex(ItemIndex) {
    setObjectName(QStringLiteral("frmRelatorioColaboradoresAdmitidos"));
    const bool comFoto = vItemIndex == 0;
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
        total_ = int(linhas.size());
        {
            ui::WaitCursor espera;
            doc_ = people::relatorioContatos(linhas, logo, comFoto);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Contatos"), QStringLiteral("Contatos"));
    });
}

} // namespace talvane
