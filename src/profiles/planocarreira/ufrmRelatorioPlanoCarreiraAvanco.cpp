/*
 * Makes the advancement report in one pass: it reads the levels and the people, lays out the
 * document, sends it to the output and returns it. The people come from a team or from a list of
 * ids, depending on EquipeID. When nobody is found the user gets a notice and the caller gets an
 * empty document.
 */
#include "profiles/planocarreira/ufrmRelatorioPlanoCarreiraAvanco.h"

#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

namespace talvane {

// ---- advancement ----------------------------------------------------------------

TfrmRelatorioPlanoCarreiraAvanco::Resultado TfrmRelatorioPlanoCarreiraAvanco::gera(Sessao& sessao, QWidget* AOwner,
                                                                                  int EquipeID,
                                                                                  const QList<int>& ListaColaborador) {
    Resultado r;
    ui::executa(
        [&] {
            // The reference date is the database server's, so a wrong clock on the workstation
            // does not alter the analysis.
            const QDate R = dataHoraServidor(sessao).date();
            const auto niveis = profiles::niveisAvanco(sessao, sessao.EmpresaID);
            const auto pessoas = profiles::colaboradoresAvanco(sessao, sessao.EmpresaID, EquipeID, ListaColaborador);
            if (pessoas.empty()) {
                ui::messages().show(QStringLiteral("Atenção"),
                                    QStringLiteral("Impossível gerar relatório, pois nenhum membro da equipe selecionada "
                                                   "está incluso em um plano de carreira."),
                                    ui::Icon::Information);
                // Leaves only the lambda; gera still returns r, with its document untouched.
                return;
            }
            // The heading stays empty for a list of people, or if the team is not among those
            // returned by equipesAvanco.
            QString equipe;
            if (EquipeID > 0)
                for (const auto& e : profiles::equipesAvanco(sessao, sessao.EmpresaID))
                    if (e.EquipeID == EquipeID) equipe = QStringLiteral("Equipe: ") + e.Nome;
            const QImage logo = LogotipoOuVazio(sessao);   // runs without a logo after the notice
            r.documento = profiles::relatorioAvanco(pessoas, niveis, R, equipe, logo);
            profiles::enviaRelatorio(AOwner, r.documento, QStringLiteral("Análise de Plano de Carreira"),
                                     QStringLiteral("Avanço de Plano de Carreira.pdf"));
        },
        ui::Ampulheta::Sim);
    return r;
}

} // namespace talvane
