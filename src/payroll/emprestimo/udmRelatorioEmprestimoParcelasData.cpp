/*
 * Fills an in-memory dataset with the company's loans so that the user can mark some of them for a
 * report. The constructor defines the columns and creates the empty dataset, abre loads it from
 * leEmprestimosEscolha, and the remaining methods hand the marks to shared helpers in utils. The
 * marks live in the icalcSelecionado column, and selecionados turns them into a list of loan keys.
 */
#include "payroll/emprestimo/udmRelatorioEmprestimoParcelasData.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/utils/marcas.h"
#include "payroll/emprestimo/relatorioemprestimo.h"

namespace talvane {

using namespace talvane::data;

TdmRelatorioEmprestimoParcelasData::TdmRelatorioEmprestimoParcelasData(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRelatorioEmprestimoParcelasData"));
    cdsEmprestimo = new ClientDataSet(this, QStringLiteral("cdsEmprestimo"));
    cdsEmprestimo->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    cdsEmprestimo->addField(QStringLiteral("EmprestimoID"), FieldType::Integer);
    cdsEmprestimo->addField(QStringLiteral("Titulo"), FieldType::String, 100);
    cdsEmprestimo->addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsEmprestimo->addField(QStringLiteral("TotalParcelas"), FieldType::Integer);
    cdsEmprestimo->addField(QStringLiteral("TotalPagas"), FieldType::Integer);
    // Creates the dataset from the fields above, so a new column must be added before this call.
    cdsEmprestimo->createDataSet();
}

TdmRelatorioEmprestimoParcelasData::~TdmRelatorioEmprestimoParcelasData() = default;

void TdmRelatorioEmprestimoParcelasData::abre() {
    const auto lista = payroll::leEmprestimosEscolha(sessao_);
    // The controls stay detached while rows are added, so a bound grid does not follow the cursor
    // through each append.
    cdsEmprestimo->disableControls();
    for (const auto& e : lista) {
        cdsEmprestimo->append();
        cdsEmprestimo->fieldByName(QStringLiteral("icalcSelecionado")).setValue(false);
        cdsEmprestimo->fieldByName(QStringLiteral("EmprestimoID")).setValue(e.EmprestimoID);
        cdsEmprestimo->fieldByName(QStringLiteral("Titulo")).setValue(e.Titulo);
        cdsEmprestimo->fieldByName(QStringLiteral("Nome")).setValue(e.Nome);
        cdsEmprestimo->fieldByName(QStringLiteral("TotalParcelas")).setValue(e.TotalParcelas);
        cdsEmprestimo->fieldByName(QStringLiteral("TotalPagas")).setValue(e.TotalPagas);
        cdsEmprestimo->post();
    }
    // The loaded rows would otherwise count as inserts waiting to be applied; merging the log
    // makes them the dataset's starting state.
    cdsEmprestimo->mergeChangeLog();
    cdsEmprestimo->first();
    cdsEmprestimo->enableControls();
}

void TdmRelatorioEmprestimoParcelasData::alternaSelecao() { utils::alternaMarca(cdsEmprestimo); }

void TdmRelatorioEmprestimoParcelasData::marcaTodos(bool marcado) { utils::marcaTodas(cdsEmprestimo, marcado); }

QList<int> TdmRelatorioEmprestimoParcelasData::selecionados() {
    return utils::chavesMarcadas(cdsEmprestimo, QStringLiteral("EmprestimoID"));
}

} // namespace talvane
