#pragma once
// "Relatório de Tratativa Comportamental": TfrmReportTratativaComportamental::gera
// builds the behavioural analysis report, to "Opções" (preview, printer, PDF)
// or, in e-mail mode, silently into a PDF in a private temporary folder.

#include "profiles/analise/RelatorioTratativa.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

namespace TfrmReportTratativaComportamental {

struct Resultado {
    profiles::DadosTratativa dados;
    report::Document documento;
    // E-mail mode: the PDF written (a new private folder under
    // PastaTemporaria, the name of nomeArquivoTratativa), or empty with the
    // reason in erro.
    QString arquivoPdf;
    QString erro;
};

// `Email` 0: to "Opções"; otherwise the PDF file only.
Resultado gera(Sessao& sessao, QWidget* AOwner, bool Resumo, int ColaboradorID, int HistoricoAPRID,
               const QString& TCReferencia, int EmpresaID, int Email);

} // namespace TfrmReportTratativaComportamental

} // namespace talvane
