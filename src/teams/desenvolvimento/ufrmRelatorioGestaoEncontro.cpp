#include "teams/desenvolvimento/ufrmRelatorioGestaoEncontro.h"

#include "core/ui/comando.h"
#include "core/access/sessaobanco.h"
#include "core/data/relogio.h"
#include "core/format/brformat.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/colaboradores/relatoriosColaboradoresPerfil.h"
#include "profiles/saidaRelatorio.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/relatoriosDesenvolvimento.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {


TfrmRelatorioGestaoEncontro::Resultado TfrmRelatorioGestaoEncontro::gera(Sessao& sessao, QWidget* AOwner, int GestaoEncontroID,
                                                                        const QList<int>& GestaoEncontroEncontroID) {
    Resultado r;
    const QImage logo = profiles::logotipoRelatorio(sessao);
    const teams::PacoteRel p = teams::leRelatorioEncontros(sessao, GestaoEncontroID, GestaoEncontroEncontroID,
                                                           dataHoraServidor(sessao));
    r.documento = teams::relatorioGestaoEncontro(p, logo);
    profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Metas e Indicadores de Performance"),
                             QStringLiteral("Encontros.pdf"));
    return r;
}

} // namespace talvane
