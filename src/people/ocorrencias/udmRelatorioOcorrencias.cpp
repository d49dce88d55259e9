/*
 * Keeps two in-memory tables whose rows carry a Boolean tick, one of occurrence types and one of
 * employees, and turns indicator rows into a third table for the caller. The constructor creates
 * the first two with their fields, so a window can bind to them before anything is loaded. A
 * loader fetches its rows through the session, rebuilds its table with the ticks off and ends on
 * the first record. The branch filter works on the employees already loaded and runs no new query.
 */
#include "people/ocorrencias/udmRelatorioOcorrencias.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"

namespace talvane {

using namespace talvane::data;

namespace {

ClientDataSet* listaMarcavel(QObject* dono, const char* nome, const QList<QPair<QString, FieldType>>& campos) {
    auto* ds = new ClientDataSet(dono, QString::fromLatin1(nome));
    // Text fields get a length of 250 and the other types 0, so "Tipo" is created with 250 and
    // "ColaboradorID" with 0.
    for (const auto& [n, t] : campos) ds->addField(n, t, t == FieldType::String ? 250 : 0);
    ds->createDataSet();
    return ds;
}

} // namespace

TdmRelatorioOcorrencias::TdmRelatorioOcorrencias(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmRelatorioOcorrencias"));
    cdsTipo = listaMarcavel(this, "cdsTipo",
                            {{QStringLiteral("ColaboradorOcorrenciaTipoID"), FieldType::Integer},
                             {QStringLiteral("Tipo"), FieldType::String},
                             {QStringLiteral("icalcSelecionado"), FieldType::Boolean}});
    cdsColaborador = listaMarcavel(this, "cdsColaborador",
                                   {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                    {QStringLiteral("Nome"), FieldType::String},
                                    {QStringLiteral("EmpresaIDFilial"), FieldType::Integer},
                                    {QStringLiteral("icalcSelecionado"), FieldType::Boolean}});
}

void TdmRelatorioOcorrencias::carregaTipos() {
    // Fetched before the table is rebuilt, so an exception here leaves the previous list in place.
    const std::vector<people::TipoOcorrencia> tipos = people::tiposComOcorrencias(sessao_);
    cdsTipo->createDataSet();
    for (const people::TipoOcorrencia& t : tipos) {
        cdsTipo->append();
        cdsTipo->fieldByName(QStringLiteral("ColaboradorOcorrenciaTipoID")).setValue(t.id);
        cdsTipo->fieldByName(QStringLiteral("Tipo")).setValue(t.nome);
        cdsTipo->fieldByName(QStringLiteral("icalcSelecionado")).setValue(false);
        cdsTipo->post();
    }
    // The appended rows become the baseline; otherwise each loaded row would count as a pending
    // insert.
    cdsTipo->mergeChangeLog();
    cdsTipo->first();
}

void TdmRelatorioOcorrencias::carregaColaboradores(int EquipeID) {
    const std::vector<people::PessoaOcorrencias> pessoas = people::colaboradoresComOcorrencias(sessao_, EquipeID);
    // A branch filter left from the previous team would otherwise still apply to the rows appended
    // below.
    cdsColaborador->setFiltered(false);
    cdsColaborador->createDataSet();
    for (const people::PessoaOcorrencias& p : pessoas) {
        cdsColaborador->append();
        cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).setValue(p.ColaboradorID);
        cdsColaborador->fieldByName(QStringLiteral("Nome")).setValue(p.Nome);
        cdsColaborador->fieldByName(QStringLiteral("EmpresaIDFilial")).setValue(p.EmpresaIDFilial);
        cdsColaborador->fieldByName(QStringLiteral("icalcSelecionado")).setValue(false);
        cdsColaborador->post();
    }
    cdsColaborador->mergeChangeLog();
    cdsColaborador->first();
}

void TdmRelatorioOcorrencias::filtraFilial(int FilialID) {
    if (FilialID > 0) {
        // The branch is captured by value because the predicate is evaluated after this call has
        // returned.
        cdsColaborador->setFilterPredicate([FilialID](ClientDataSet& ds) {
            return ds.fieldByName(QStringLiteral("EmpresaIDFilial")).asInteger() == FilialID;
        });
        cdsColaborador->setFiltered(true);
    } else {
        cdsColaborador->setFiltered(false);
    }
}

std::unique_ptr<ClientDataSet> TdmRelatorioOcorrencias::tabelaIndicadores(const std::vector<people::Indicador>& linhas) {
    // Created without an owner: the returned pointer alone deletes the table.
    auto ds = std::make_unique<ClientDataSet>(nullptr, QStringLiteral("cdsIndicadores"));
    people::preencheIndicadores(*ds, linhas);
    return ds;
}

} // namespace talvane
