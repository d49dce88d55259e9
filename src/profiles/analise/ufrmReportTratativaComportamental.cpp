/*
 * Produces a person's profile summary or full report by one of two routes. With `Email` non-zero,
 * gravaPdfTratativa does the whole job and its result is taken over; with 0 the data is read, laid
 * out and passed to enviaRelatorio here. Both routes meet at fechaConexao before the result is
 * returned.
 */
#include "profiles/analise/ufrmReportTratativaComportamental.h"

#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "profiles/saidaRelatorio.h"

namespace talvane {

TfrmReportTratativaComportamental::Resultado TfrmReportTratativaComportamental::gera(
    Sessao& sessao, QWidget* AOwner, bool Resumo, int ColaboradorID, int HistoricoAPRID, const QString& TCReferencia,
    int EmpresaID, int Email) {
    Resultado resultado;
    const QString titulo = Resumo ? QStringLiteral("Resumo do Perfil") : QStringLiteral("Tratativa");
    if (Email != 0) {
        profiles::PdfTratativa r =
            profiles::gravaPdfTratativa(sessao, Resumo, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID, titulo);
        resultado.dados = std::move(r.dados);
        resultado.documento = std::move(r.documento);
        resultado.arquivoPdf = r.arquivo;
        resultado.erro = r.erro;
    } else {
        // On this route arquivoPdf and erro stay empty; only dados and documento are filled,
        // inside the lambda, which writes to `resultado` by reference.
        ui::executa(
            [&] {
                resultado.dados = profiles::leDadosTratativa(sessao, ColaboradorID, HistoricoAPRID, TCReferencia, EmpresaID);
                resultado.documento = Resumo ? profiles::relatorioResumoPerfil(resultado.dados) : profiles::relatorioTratativa(resultado.dados);
                profiles::enviaRelatorio(AOwner, resultado.documento, titulo,
                                         profiles::nomeArquivoTratativa(Resumo, resultado.dados.nome));
            },
            ui::Ampulheta::Sim);
    }
    fechaConexao(sessao);
    return resultado;
}

} // namespace talvane
