#include "teams/equipes/ufrmEquipeIdealRelatorio.h"

#include "teams/equipes/cadastroequipe.h"
#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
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

TfrmEquipeIdealRelatorio::Resultado TfrmEquipeIdealRelatorio::gera(Sessao& sessao, QWidget* AOwner, int EquipeID,
                                                                    teams::Pontuador pontua) {
    Resultado r;
    ui::executa([&] {
        if (!pontua) pontua = teams::pontuadorEmpresa(sessao, sessao.EmpresaID);
        const auto dados = teams::leDadosEquipeIdeal(sessao, sessao.EmpresaID, EquipeID, pontua);
        if (!dados) return;
        const QImage logo = LogotipoOuVazio(sessao);
        r.documento = teams::relatorioEquipeIdeal(*dados, logo);
        r.gerado = true;
        profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Equipe Ideal"), QStringLiteral("EquipeIdeal.pdf"));
    });
    return r;
}

} // namespace talvane
