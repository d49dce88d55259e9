/*
 * Loads two budget lists for the session's company: one dataset held in memory, with a mark on
 * each row, and one query dataset reopened with the EmpresaID parameter. The constructor only
 * gives them their structure; abre brings the rows. The marking methods then work on the in-memory
 * rows, and selecionados turns the marked ones into key strings.
 */
#include "payroll/budget/udmRelatorioBudgetSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/utils/marcas.h"
#include "payroll/budget/consultasBudget.h"
#include "payroll/budget/relatoriobudget.h"
#include "payroll/pecas.h"

namespace talvane {

using namespace talvane::data;

TdmRelatorioBudgetSeleciona::TdmRelatorioBudgetSeleciona(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRelatorioBudgetSeleciona"));
    cdsBudgetDetalhe = new ClientDataSet(this, QStringLiteral("cdsBudgetDetalhe"));
    cdsBudgetDetalhe->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsBudgetDetalhe->addField(QStringLiteral("BudgetID"), FieldType::Integer);
    cdsBudgetDetalhe->addField(QStringLiteral("Titulo"), FieldType::String, 300);
    cdsBudgetDetalhe->createDataSet();
    cdsBudgetLog = payroll::criaBudgetsPorTitulo(this, sessao_);
}

TdmRelatorioBudgetSeleciona::~TdmRelatorioBudgetSeleciona() = default;

void TdmRelatorioBudgetSeleciona::abre() {
    cdsBudgetLog->close();
    cdsBudgetLog->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsBudgetLog->open();
    const QList<QPair<int, QString>> budgets = payroll::leBudgetsPorTitulo(sessao_);
    // Controls are held off during the load, so a bound grid does not follow each append; they
    // come back once the cursor is on the first row.
    cdsBudgetDetalhe->disableControls();
    for (const auto& [id, titulo] : budgets) {
        cdsBudgetDetalhe->append();
        cdsBudgetDetalhe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(false);
        cdsBudgetDetalhe->fieldByName(QStringLiteral("BudgetID")).setValue(id);
        cdsBudgetDetalhe->fieldByName(QStringLiteral("Titulo")).setValue(titulo);
        cdsBudgetDetalhe->post();
    }
    // The loaded rows become the baseline, so filling the list does not count as a pending change.
    cdsBudgetDetalhe->mergeChangeLog();
    cdsBudgetDetalhe->first();
    cdsBudgetDetalhe->enableControls();
}

void TdmRelatorioBudgetSeleciona::alternaSelecao() { utils::alternaMarca(cdsBudgetDetalhe); }

void TdmRelatorioBudgetSeleciona::marcaTodos(bool marcado) { utils::marcaTodas(cdsBudgetDetalhe, marcado); }

QStringList TdmRelatorioBudgetSeleciona::selecionados() {
    QStringList lista;
    for (int id : utils::chavesMarcadas(cdsBudgetDetalhe, QStringLiteral("BudgetID"))) lista << QString::number(id);
    return lista;
}

// Reads the deletion log on each call and counts its entries; no number is kept between calls.
int TdmRelatorioBudgetSeleciona::excluidos() const { return int(payroll::leLogExclusao(sessao_).size()); }

} // namespace talvane
