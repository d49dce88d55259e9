/*
 * Sets up the datasets of budget editing and attaches their rules as event handlers. Posting a
 * budget or an allocation runs in two steps: beforePost records whether it is an insertion or a
 * change, fills in the user and validates, then afterPost applies the change together with its log
 * row. The recorded action stays in a member, so the reapply methods can try again with the same
 * log action.
 */
#include "payroll/budget/udmBudget.h"

#include "core/access/sessaobanco.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "payroll/budget/budget.h"

namespace talvane {

using namespace talvane::data;
using payroll::TipoLogBudget;

// The datasets come from criaListasBudget; this constructor adds fields, read-only flags and
// handlers. cdsCategoria has to be assigned before the lookup field of cdsBC, which refers to it.
TdmBudget::TdmBudget(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmBudget"));
    const payroll::ListasBudget listas = payroll::criaListasBudget(this, sessao_);
    cdsB = listas.B;
    cdsB->addCalculatedField(QStringLiteral("calcTotalOrcado"), FieldType::Currency);
    cdsB->addCalculatedField(QStringLiteral("calcTotalGasto"), FieldType::Currency);
    cdsB->addCalculatedField(QStringLiteral("calcRestante"), FieldType::Currency);

    cdsEquipe = listas.Equipe;
    cdsEquipe->setReadOnly(true);
    cdsCategoria = listas.Categoria;
    cdsCategoria->setReadOnly(true);

    cdsBC = listas.BC;
    cdsBC->addLookupField(QStringLiteral("CategoriaNome"), FieldType::String, QStringLiteral("CategoriaID"), cdsCategoria,
                          QStringLiteral("CategoriaID"), QStringLiteral("Titulo"), 150);

    cdsOP = listas.OP;
    cdsOP->setReadOnly(true);
    cdsOP->addCalculatedField(QStringLiteral("calcQtdColaborador"), FieldType::String, 20);
    cdsOP->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const int n = ds.fieldByName(QStringLiteral("QtdColaborador")).asInteger();
        ds.fieldByName(QStringLiteral("calcQtdColaborador")).setValue(n == 0 ? QStringLiteral("Todos") : QString::number(n));
    });
    cdsOPC = listas.OPC;
    cdsOPC->setReadOnly(true);
    cdsLog = listas.Log;
    cdsLog->setReadOnly(true);
    cdsLog->setFilterCaseInsensitive(true);

    // Budgets.
    cdsB->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const double orcado = ds.fieldByName(QStringLiteral("TotalOrcamento")).asFloat();
        const double gasto = ds.fieldByName(QStringLiteral("TotalGasto")).asFloat();
        ds.fieldByName(QStringLiteral("calcTotalOrcado")).setValue(orcado);
        ds.fieldByName(QStringLiteral("calcTotalGasto")).setValue(gasto);
        // The remainder goes negative when more is spent than budgeted: 1000 less 1250 gives -250.
        ds.fieldByName(QStringLiteral("calcRestante")).setValue(orcado - gasto);
    });
    cdsB->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // The server clock is read once, so both dates and the creation stamp come from the same
        // instant.
        const QDateTime agora = dataHoraServidor(sessao_);
        // Rebuilding the time drops the milliseconds, 14:03:27.845 becoming 14:03:27, so the
        // member and the DataHora field hold the same whole second.
        dataHoraCriacao_ = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        ds.fieldByName(QStringLiteral("EmpresaID")).setValue(sessao_.EmpresaID);
        ds.fieldByName(QStringLiteral("DataInicio")).setAsDate(agora.date());
        // A budget started on 10 January ends on 9 February unless the pickers say otherwise when
        // it is posted.
        ds.fieldByName(QStringLiteral("DataTermino")).setAsDate(agora.date().addDays(30));
        ds.fieldByName(QStringLiteral("DataHora")).setAsDateTime(dataHoraCriacao_);
    });
    cdsB->beforePost.liga(this, [this](ClientDataSet& ds) {
        // The action must be noted before the post, while the dataset state still tells an
        // insertion from an edit; afterPost and reaplicaBudget use it.
        acaoBudget_ = ds.state() == DataSetState::Insert ? QLatin1Char('I') : QLatin1Char('A');
        ds.fieldByName(QStringLiteral("UsuarioIDAlter")).setValue(sessao_.UsuarioID);
        // The period callbacks are optional. When set, they overwrite the dates in the record on
        // each post, including the defaults of a new one.
        if (dataInicio) ds.fieldByName(QStringLiteral("DataInicio")).setAsDate(dataInicio());
        if (dataTermino) ds.fieldByName(QStringLiteral("DataTermino")).setAsDate(dataTermino());
        if (const std::optional<data::Recusa> r = payroll::verificaBudget(
                ds.fieldByName(QStringLiteral("Titulo")).asString()))
            data::recusa(aoRecusar, *r);
    });
    cdsB->afterPost.liga(this, [this](ClientDataSet& ds) {
        // A result above zero means the change was not applied, and Abort stops the post sequence
        // here.
        if (payroll::aplicaComLog(sessao_, ds, TipoLogBudget::Budget, acaoBudget_) > 0) throw Abort();
    });

    // Allocations.
    cdsBC->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("BudgetID")).setValue(budgetAtual()); });
    cdsBC->beforePost.liga(this, [this](ClientDataSet& ds) {
        acaoOrcamento_ = ds.state() == DataSetState::Insert ? QLatin1Char('I') : QLatin1Char('A');
        ds.fieldByName(QStringLiteral("UsuarioIDAlter")).setValue(sessao_.UsuarioID);
        // The categories in use are read again at each post, for the budget the allocation belongs
        // to.
        const QList<int> categorias = payroll::categoriasDoBudget(sessao_,
                                                                  ds.fieldByName(QStringLiteral("BudgetID")).asInteger());
        const Field& cat = ds.fieldByName(QStringLiteral("CategoriaID"));
        // The check receives the new category, the amount and the former category, which is 0 for
        // an insertion. Changing category 5 to 8 passes 8 as the new and 5 as the old.
        if (const std::optional<data::Recusa> r = payroll::verificaOrcamento(
                cat.asInteger(), ds.fieldValue(QStringLiteral("Orcamento")),
                ds.state() == DataSetState::Insert ? 0 : cat.oldValue().toInt(), categorias))
            data::recusa(aoRecusar, *r);
    });
    cdsBC->afterPost.liga(this, [this](ClientDataSet& ds) {
        if (payroll::aplicaComLog(sessao_, ds, TipoLogBudget::Orcamento, acaoOrcamento_) > 0) throw Abort();
    });
}

TdmBudget::~TdmBudget() = default;

// A closed or empty dataset and a null key all give -1. New allocations take their BudgetID from
// here, so a budget must be current before one is started.
int TdmBudget::budgetAtual() const {
    if (!cdsB->active() || cdsB->isEmpty()) return -1;
    const QVariant v = cdsB->fieldValue(QStringLiteral("BudgetID"));
    return v.isNull() ? -1 : v.toInt();
}

// Relies on acaoBudget_ from the last post of a budget, so it makes sense only after one.
bool TdmBudget::reaplicaBudget() { return payroll::aplicaComLog(sessao_, *cdsB, TipoLogBudget::Budget, acaoBudget_) == 0; }

// Same for the allocations, with the action kept apart so that posting a budget in between does
// not change it.
bool TdmBudget::reaplicaOrcamento() {
    return payroll::aplicaComLog(sessao_, *cdsBC, TipoLogBudget::Orcamento, acaoOrcamento_) == 0;
}

} // namespace talvane
