#include "ufrmRelatorioCompatibilidadePerfilFuncao.h"
#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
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

TfrmRelatorioCompatibilidadePerfilFuncao::TfrmRelatorioCompatibilidadePerfilFuncao(Sessao& sessao, QWidget* AOwner,
                                                                                   int ColaboradorID, int EmpresaID,
                                                                                   int AreaAtividadeID)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadePerfilFuncao"));
    setWindowTitle(QStringLiteral("Compatibilidade Perfil com Função"));
    ui::executa(
        [&] {
            dados_ = profiles::leDadosCompatibilidade(sessao, ColaboradorID, EmpresaID, AreaAtividadeID);
            documento_ = profiles::relatorioCompatibilidade(dados_);
            gerado_ = true;
            profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, QStringLiteral("Compatibilidade Perfil vs Função"),
                                     QStringLiteral("Compatibilidade Perfil vs Função.pdf"));
        },
        ui::Ampulheta::Sim);
    fechaConexao(sessao);
}

TfrmRelatorioCompatibilidadePerfilFuncao::~TfrmRelatorioCompatibilidadePerfilFuncao() = default;

} // namespace talvane
