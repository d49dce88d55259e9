#pragma once
// "Relatório de Tratativa Comportamental": builds the behavioural analysis
// report while it is being created, to "Opções" (preview, printer, PDF) or,
// in e-mail mode, silently into a PDF in a private temporary folder. The
// window is never shown: a caller that calls show() on it changes nothing,
// and the caller releases it.

#include "RelatorioTratativa.h"
#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

namespace talvane {

class TfrmReportTratativaComportamental : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmReportTratativaComportamental(Sessao& sessao, QWidget* AOwner, bool Resumo, int ColaboradorID,
                                      int HistoricoAPRID, const QString& TCReferencia, int EmpresaID, int Email);
    ~TfrmReportTratativaComportamental() override;

    // E-mail mode: the PDF written (a new private folder under
    // PastaTemporaria, the name of nomeArquivoTratativa), or empty with the
    // reason in erro().
    const QString& arquivoPdf() const { return arquivoPdf_; }
    const QString& erro() const { return erro_; }
    const profiles::DadosTratativa& dados() const { return dados_; }
    const report::Document& documento() const { return documento_; }

    void setVisible(bool visible) override;

private:
    profiles::DadosTratativa dados_;
    report::Document documento_;
    QString arquivoPdf_;
    QString erro_;
};

} // namespace talvane
