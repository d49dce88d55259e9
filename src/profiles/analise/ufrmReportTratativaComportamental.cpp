#include "ufrmReportTratativaComportamental.h"

#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "profiles/saidaRelatorio.h"

namespace talvane {

TfrmReportTratativaComportamental::TfrmReportTratativaComportamental(Sessao& sessao, QWidget* AOwner, bool Resumo,
                                                                     int ColaboradorID, int HistoricoAPRID,
                                                                     const QString& TCReferencia, int EmpresaID,
                                                                     int Email)
    : ui::TfrmBase(sessao, AOwner) {
    setObjectName(QStringLiteral("frmReportTratativaComportamental"));
    setWindowTitle(QStringLiteral("Relatório de Tratativa Comportamental"));
    const QString titulo = Resumo ? QStringLiteral("Resumo do Perfil") : QStringLiteral("Tratativa");
    if (Email != 0) {
        profiles::PdfTratativa r =
            profiles::gravaPdfTratativa(sessao, Resumo, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID, titulo);
        dados_ = std::move(r.dados);
        documento_ = std::move(r.documento);
        arquivoPdf_ = r.arquivo;
        erro_ = r.erro;
    } else {
        ui::executa(
            [&] {
                dados_ = profiles::leDadosTratativa(sessao, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID);
                documento_ = Resumo ? profiles::relatorioResumoPerfil(dados_) : profiles::relatorioTratativa(dados_);
                profiles::enviaRelatorio(AOwner ? AOwner : this, documento_, titulo,
                                         profiles::nomeArquivoTratativa(Resumo, dados_.nome));
            },
            ui::Ampulheta::Sim);
    }
    fechaConexao(sessao);
}

TfrmReportTratativaComportamental::~TfrmReportTratativaComportamental() = default;

// The report is done when the window exists; showing it has nothing to show.
void TfrmReportTratativaComportamental::setVisible(bool visible) {
    if (visible) return;
    ui::TfrmBase::setVisible(false);
}

} // namespace talvane
