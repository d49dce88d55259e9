#pragma once
// The payslip report ("rvpHolerite"): TfrmRelatorioFolhaPagamentoHolerite::gera
// loads the records, lays the payslips out and opens the preview (printing and
// PDF from there).

#include "core/access/sessao.h"
#include "core/report/document.h"
#include "payroll/folha/holerite.h"

#include <QList>

class QWidget;

namespace talvane {

namespace TfrmRelatorioFolhaPagamentoHolerite {

struct Resultado {
    payroll::DadosHolerites dados;
    report::Document documento;
    bool gerado = false;
};

// `FolhaPagamentoIDs`: the records to print (bound as parameters). None:
// "O filtro não retorno registros.". A company without a logo is told so
// once and gets the payslips without it.
Resultado gera(Sessao& sessao, QWidget* AOwner, const QList<int>& FolhaPagamentoIDs);

} // namespace TfrmRelatorioFolhaPagamentoHolerite

} // namespace talvane
