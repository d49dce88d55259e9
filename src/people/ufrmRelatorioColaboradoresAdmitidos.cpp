/*
 * Does all its work in the constructor: it loads the logo, reads the contact rows, builds the
 * document and shows the preview. An empty list or a failure while reading or building ends it
 * early with gerado_ not set to true, so that flag tells whether doc_ holds a report. Item index 0
 * asks for photos, both in the query and in the layout.
 */
#include "people/ufrmRelatorioColaboradoresAdmitidos.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "people/relatorioContatos.h"
#include "session/logotipo.h"

#include <QImage>

namespace talvane {

TfrmRelatorioColaboradoresAdmitidos::TfrmRelatorioColaboradoresAdmitidos(Sessao& sessao, QWidget* AOwner,
                                                                         int ItemIndex)
    : QObject(AOwner), vItemIndex(ItemIndex) {
    setObjectName(QStringLiteral("frmRelatorioColaboradoresAdmitidos"));
    const bool comFoto = vItemIndex == 0;
    try {
        QImage logo;
        try {
            CarregaLogotipoEmpresa(logo, sessao);
        } catch (const data::Abort&) {
            logo = QImage();   // told; the list prints without the logo
        }
        std::vector<people::LinhaContato> linhas;
        {
            ui::WaitCursor espera;
            linhas = people::contatosAdmitidos(*sessao.conexao, sessao.EmpresaID, comFoto);
            // The rows are already in memory, so the connection is not held while the document is
            // built and previewed.
            sessao.conexao->close();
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
    } catch (const data::Abort&) {
    } catch (const std::exception& e) {
        ui::showError(ui::errorText(e));
    }
}

} // namespace talvane
