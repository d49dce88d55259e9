#include "ufrmRelatorioCompatibilidadeCHRGerar.h"

#include "core/access/sessaobanco.h"

#include "core/data/connection.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/cha/relatorioCHA.h"
#include "profiles/saidaRelatorio.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "profiles/gradeNomes.h"

namespace talvane {

TfrmRelatorioCompatibilidadeCHRGerar::TfrmRelatorioCompatibilidadeCHRGerar(Sessao& sessao, QWidget* owner,
                                                                           int ColaboradorID, bool Curso)
    : ui::TfrmBase(sessao, owner) {
    setObjectName(QStringLiteral("frmRelatorioCompatibilidadeCHRGerar"));
    gerou_ = ui::executa([&] {
        // The company's logo is read (and its absence told) as for the other
        // designed reports, though this layout prints no logo band.
        profiles::logotipoSheetsCHA(sessao_, sessao_.EmpresaID);
        TdmVorstum vorstum(sessao_);
        {
            ui::WaitCursor espera;
            dados_ = profiles::dadosCompatibilidadeCHR(sessao_, vorstum, sessao_.EmpresaID, ColaboradorID, Curso);
            fechaConexao(sessao_);
            doc_ = profiles::relatorioCompatibilidadeCHR(dados_);
        }
        profiles::enviaRelatorio(owner ? owner : this, doc_, QStringLiteral("Compatibilidade C.H.R"),
                                 QStringLiteral("Compatibilidade CHR.pdf"));
    });
}

} // namespace talvane
