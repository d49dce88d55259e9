#pragma once
// The payslip report ("rvpHolerite"): never shown itself; creating it loads
// the records, lays the payslips out and opens the preview (printing and PDF
// from there). The caller releases it at once.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/folha/holerite.h"

#include <QList>
#include <QObject>

class QWidget;

namespace talvane {

class TfrmRelatorioFolhaPagamentoHolerite : public QObject {
    Q_OBJECT
public:
    // `FolhaPagamentoIDs`: the records to print (bound as parameters). None:
    // "O filtro não retorno registros.". A company without a logo is told so
    // once and gets the payslips without it.
    TfrmRelatorioFolhaPagamentoHolerite(Sessao& sessao, QWidget* AOwner, const QList<int>& FolhaPagamentoIDs);

    const payroll::DadosHolerites& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }

private:
    payroll::DadosHolerites dados_;
    report::Document doc_;
    bool gerado_ = false;
};

} // namespace talvane
