#include "payroll/emprestimo/udmRelatorioEmprestimoParcelasData.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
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
    cdsEmprestimo->createDataSet();
}

TdmRelatorioEmprestimoParcelasData::~TdmRelatorioEmprestimoParcelasData() { cdsEmprestimo->clearEventHandlers(); }

void TdmRelatorioEmprestimoParcelasData::abre() {
    const auto lista = payroll::leEmprestimosEscolha(sessao_);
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
    cdsEmprestimo->mergeChangeLog();
    cdsEmprestimo->first();
    cdsEmprestimo->enableControls();
}

void TdmRelatorioEmprestimoParcelasData::alternaSelecao() {
    if (cdsEmprestimo->isEmpty()) return;
    Field& f = cdsEmprestimo->fieldByName(QStringLiteral("icalcSelecionado"));
    cdsEmprestimo->edit();
    f.setValue(!f.asBoolean());
    cdsEmprestimo->post();
    cdsEmprestimo->mergeChangeLog();
}

void TdmRelatorioEmprestimoParcelasData::marcaTodos(bool marcado) {
    if (cdsEmprestimo->isEmpty()) return;
    const quint64 marca = cdsEmprestimo->bookmark();
    cdsEmprestimo->disableControls();
    for (cdsEmprestimo->first(); !cdsEmprestimo->eof(); cdsEmprestimo->next()) {
        cdsEmprestimo->edit();
        cdsEmprestimo->fieldByName(QStringLiteral("icalcSelecionado")).setValue(marcado);
        cdsEmprestimo->post();
    }
    cdsEmprestimo->mergeChangeLog();
    cdsEmprestimo->gotoBookmark(marca);
    cdsEmprestimo->enableControls();
}

QList<int> TdmRelatorioEmprestimoParcelasData::selecionados() {
    QList<int> lista;
    const quint64 marca = cdsEmprestimo->isEmpty() ? 0 : cdsEmprestimo->bookmark();
    cdsEmprestimo->disableControls();
    for (cdsEmprestimo->first(); !cdsEmprestimo->eof(); cdsEmprestimo->next())
        if (cdsEmprestimo->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean())
            lista << cdsEmprestimo->fieldByName(QStringLiteral("EmprestimoID")).asInteger();
    if (marca) cdsEmprestimo->gotoBookmark(marca);
    cdsEmprestimo->enableControls();
    return lista;
}

} // namespace talvane
