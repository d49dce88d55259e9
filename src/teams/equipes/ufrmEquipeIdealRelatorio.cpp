#include "teams/equipes/ufrmEquipeIdealRelatorio.h"

#include "cadastroequipe.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

TfrmEquipeIdealRelatorio::TfrmEquipeIdealRelatorio(Sessao& sessao, QWidget* AOwner, int EquipeID, teams::Pontuador pontua)
    : ui::TfrmBase(sessao, AOwner), vEquipeID(EquipeID) {
    setObjectName(QStringLiteral("frmEquipeIdealRelatorio"));
    setWindowTitle(QStringLiteral("Equipe Ideal"));
    ui::executa([&] {
        if (!pontua) pontua = teams::pontuadorEmpresa(sessao_, sessao_.EmpresaID);
        const auto dados = teams::leDadosEquipeIdeal(sessao_, sessao_.EmpresaID, vEquipeID, pontua);
        if (!dados) return;
        const QImage logo = LogotipoOuVazio(sessao_);
        documento_ = teams::relatorioEquipeIdeal(*dados, logo);
        gerado_ = true;
        profiles::enviaRelatorio(this, documento_, QStringLiteral("Equipe Ideal"), QStringLiteral("EquipeIdeal.pdf"));
    });
}

} // namespace talvane
