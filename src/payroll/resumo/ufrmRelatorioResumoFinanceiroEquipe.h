#pragma once
// The financial summary of teams ("rvpResumoFinanceiroEquipe") or, with
// `xml`, its spreadsheet export: TfrmRelatorioResumoFinanceiroEquipe::gera
// reads the teams through the run's benefit module (moduloBeneficio) and opens
// the preview, or asks for a file name, writes the workbook and opens it with
// the desktop's handler.

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/resumo/resumoequipe.h"

#include <QStringList>

class QWidget;

namespace talvane {

namespace TfrmRelatorioResumoFinanceiroEquipe {

struct Resultado {
    payroll::ResumoEquipes dados;
    report::Document documento;
    bool gerado = false;
    QString arquivo;   // the workbook written
};

Resultado gera(Sessao& sessao, QWidget* AOwner, const QStringList& ListaEquipe, bool MostrarColaborador, bool Cargo,
               bool DataAdmissao, bool Salario, bool Beneficio, bool Total, bool xml);

} // namespace TfrmRelatorioResumoFinanceiroEquipe

} // namespace talvane
