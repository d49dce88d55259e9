#include "teams/equipes/ufrmRelatorioEquipeRelatorio.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/saidaRelatorio.h"
#include "teams/equipes/consultasEquipes.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {


TfrmRelatorioEquipeRelatorio::Resultado TfrmRelatorioEquipeRelatorio::gera(Sessao& sessao, QWidget* AOwner,
                                                                          const QList<int>& ListaEqupes, bool SemEquipe) {
    Resultado r;
    const QImage logo = profiles::logotipoRelatorio(sessao);
    r.documento = teams::relatorioEquipes(teams::leRelatorioEquipes(sessao, sessao.EmpresaID, ListaEqupes, SemEquipe), logo);
    profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Equipes"), QStringLiteral("Equipes.pdf"));
    return r;
}

} // namespace talvane
