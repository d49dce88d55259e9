#pragma once
// The financial summary of teams ("rvpResumoFinanceiroEquipe") or, with
// `xml`, its spreadsheet export: never shown itself; creating it reads the
// teams through the run's benefit module (moduloBeneficio) and opens the
// preview, or asks for a file name, writes the workbook and opens it with the
// desktop's handler. The caller releases it at once.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/resumo/resumoequipe.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace talvane {

class TfrmRelatorioResumoFinanceiroEquipe : public QObject {
    Q_OBJECT
public:
    TfrmRelatorioResumoFinanceiroEquipe(Sessao& sessao, QWidget* AOwner, const QStringList& ListaEquipe,
                                        bool MostrarColaborador, bool Cargo, bool DataAdmissao, bool Salario,
                                        bool Beneficio, bool Total, bool xml);

    const payroll::ResumoEquipes& dados() const { return dados_; }
    const report::Document& documento() const { return doc_; }
    bool gerado() const { return gerado_; }
    const QString& arquivo() const { return arquivo_; }

    // Opens a written workbook; the desktop's handler by default, tests replace it.
    static std::function<void(const QString&)> abreArquivo;

private:
    payroll::ResumoEquipes dados_;
    report::Document doc_;
    bool gerado_ = false;
    QString arquivo_;
};

} // namespace talvane
