/*
 * Reads the data of one person against one function, lays out the report and sends it, all under a
 * wait cursor, then returns what was produced.
 */
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/compatibilidade/RelatorioCompatibilidade.h"
#include "profiles/saidaRelatorio.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

// ---- The report window ---------------------------------------------------------

TfrmRelatorioCompatibilidadePerfilFuncao::Resultado TfrmRelatorioCompatibilidadePerfilFuncao::gera(
    Sessao& sessao, QWidget* AOwner, int ColaboradorID, int EmpresaID, int AreaAtividadeID) {
    Resultado r;
    ui::executa(
        [&] {
            r.dados = profiles::leDadosCompatibilidade(sessao, ColaboradorID, EmpresaID, AreaAtividadeID);
            r.documento = profiles::relatorioCompatibilidade(r.dados);
            // Set before sending, so it tells that the document was laid out, not that it was
            // delivered.
            r.gerado = true;
            profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Compatibilidade Perfil vs Função"),
                                     QStringLiteral("Compatibilidade Perfil vs Função.pdf"));
        },
        ui::Ampulheta::Sim);
    // Placed after the guarded block so that the connection is closed after an error too.
    fechaConexao(sessao);
    return r;
}

} // namespace talvane
