/*
 * Reads one person's data for the signed-in company, lays the report out and hands it to the
 * output step, returning data and document to the caller along with whether the run succeeded.
 */
#include "profiles/compatibilidade/ufrmRelatorioCompatibilidadeCHRGerar.h"

#include "core/access/sessaobanco.h"

#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/gradeNomes.h"
#include "session/logotipo.h"

namespace talvane {

TfrmRelatorioCompatibilidadeCHRGerar::Resultado TfrmRelatorioCompatibilidadeCHRGerar::gera(Sessao& sessao, QWidget* owner,
                                                                                          int ColaboradorID, bool Curso) {
    Resultado r;
    r.gerou = ui::executa([&] {
        // The company's logo is read (and its absence told) as for the other
        // designed reports, though this layout prints no logo band.
        LogotipoOuVazio(sessao);
        TdmVorstum vorstum(sessao);
        {
            // The inner block limits the wait cursor to reading and layout; it is gone before
            // enviaRelatorio deals with the user.
            ui::WaitCursor espera;
            r.dados = profiles::dadosCompatibilidadeCHR(sessao, vorstum, sessao.EmpresaID, ColaboradorID, Curso);
            // Layout needs only r.dados, so the connection is released before it.
            fechaConexao(sessao);
            r.documento = profiles::relatorioCompatibilidadeCHR(r.dados);
        }
        profiles::enviaRelatorio(owner, r.documento, QStringLiteral("Compatibilidade C.H.R"),
                                 QStringLiteral("Compatibilidade CHR.pdf"));
    });
    return r;
}

} // namespace talvane
