#include "payroll/budget/udmRelatorioBudgetSeleciona.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "payroll/budget/consultasBudget.h"
#include "payroll/budget/relatoriobudget.h"
#include "payroll/pecas.h"

namespace talvane {

using namespace talvane::data;

TdmRelatorioBudgetSeleciona::TdmRelatorioBudgetSeleciona(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRelatorioBudgetSeleciona"));
    cdsBudgetDetalhe = new ClientDataSet(this, QStringLiteral("cdsBudgetDetalhe"));
    cdsBudgetDetalhe->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsBudgetDetalhe->addField(QStringLiteral("BudgetID"), FieldType::Integer);
    cdsBudgetDetalhe->addField(QStringLiteral("Titulo"), FieldType::String, 300);
    cdsBudgetDetalhe->createDataSet();
    cdsBudgetLog = payroll::criaBudgetsPorTitulo(this, sessao_);
}

TdmRelatorioBudgetSeleciona::~TdmRelatorioBudgetSeleciona() {
    cdsBudgetDetalhe->clearEventHandlers();
    cdsBudgetLog->clearEventHandlers();
}

void TdmRelatorioBudgetSeleciona::abre() {
    cdsBudgetLog->close();
    cdsBudgetLog->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsBudgetLog->open();
    const QList<QPair<int, QString>> budgets = payroll::leBudgetsPorTitulo(sessao_);
    cdsBudgetDetalhe->disableControls();
    for (const auto& [id, titulo] : budgets) {
        cdsBudgetDetalhe->append();
        cdsBudgetDetalhe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(false);
        cdsBudgetDetalhe->fieldByName(QStringLiteral("BudgetID")).setValue(id);
        cdsBudgetDetalhe->fieldByName(QStringLiteral("Titulo")).setValue(titulo);
        cdsBudgetDetalhe->post();
    }
    cdsBudgetDetalhe->mergeChangeLog();
    cdsBudgetDetalhe->first();
    cdsBudgetDetalhe->enableControls();
}

void TdmRelatorioBudgetSeleciona::alternaSelecao() {
    if (cdsBudgetDetalhe->isEmpty()) return;
    Field& f = cdsBudgetDetalhe->fieldByName(QStringLiteral("icalcSelecionado"));
    cdsBudgetDetalhe->edit();
    f.setValue(!f.asBoolean());
    cdsBudgetDetalhe->post();
    cdsBudgetDetalhe->mergeChangeLog();
}

void TdmRelatorioBudgetSeleciona::marcaTodos(bool marcado) {
    if (cdsBudgetDetalhe->isEmpty()) return;
    const quint64 marca = cdsBudgetDetalhe->bookmark();
    cdsBudgetDetalhe->disableControls();
    for (cdsBudgetDetalhe->first(); !cdsBudgetDetalhe->eof(); cdsBudgetDetalhe->next()) {
        cdsBudgetDetalhe->edit();
        cdsBudgetDetalhe->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcado);
        cdsBudgetDetalhe->post();
    }
    cdsBudgetDetalhe->mergeChangeLog();
    cdsBudgetDetalhe->gotoBookmark(marca);
    cdsBudgetDetalhe->enableControls();
}

QStringList TdmRelatorioBudgetSeleciona::selecionados() {
    QStringList lista;
    const quint64 marca = cdsBudgetDetalhe->isEmpty() ? 0 : cdsBudgetDetalhe->bookmark();
    cdsBudgetDetalhe->disableControls();
    for (cdsBudgetDetalhe->first(); !cdsBudgetDetalhe->eof(); cdsBudgetDetalhe->next())
        if (cdsBudgetDetalhe->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean())
            lista << cdsBudgetDetalhe->fieldByName(QStringLiteral("BudgetID")).asString();
    if (marca) cdsBudgetDetalhe->gotoBookmark(marca);
    cdsBudgetDetalhe->enableControls();
    return lista;
}

int TdmRelatorioBudgetSeleciona::excluidos() const { return int(payroll::leLogExclusao(sessao_).size()); }

} // namespace talvane
