/*
 * Builds and guards the datasets behind the three holiday windows. The register loads state and
 * city names into hashes, derives its display fields from them and checks the date before a post.
 * The classification fills two in-memory lists, the cities filtered by the current state, next to
 * the company's holidays. The lookup keeps fetched holidays in memory with a mark on each, and
 * hands the marked ones on in the form importaFeriados takes.
 */
#include "leave/feriados/udmFeriados.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_date.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"
#include "leave/mensagens.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

ClientDataSet* dadosFeriados(QObject* dono, const Sessao& sessao, bool comObservacao) {
    auto* ds = leave::conjunto(dono, sessao, QStringLiteral("cdsFeriado"), leave::consultas::feriados(comObservacao));
    // The table and key tell the dataset where its changes are written and which row each one
    // belongs to.
    ds->setUpdateTable(QStringLiteral("Feriado"));
    ds->setKeyFields(QStringLiteral("FeriadoID"));
    return ds;
}

// ---- the register ----------------------------------------------------------------------

TdmFeriado::TdmFeriado(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFeriado"));
    cdsFeriado = dadosFeriados(this, sessao, true);
    cdsFeriado->addCalculatedField(QStringLiteral("calcDiaSemana"), FieldType::String, 20);
    cdsFeriado->addCalculatedField(QStringLiteral("calcSigla"), FieldType::String, 5);
    cdsFeriado->addCalculatedField(QStringLiteral("calcCidade"), FieldType::String, 120);
    // The handlers are connected before abre() opens the dataset, so the rows it loads get their
    // calculated fields.
    cdsFeriado->onCalcFields.liga(this, [this](ClientDataSet& ds) { calcula(ds); });
    cdsFeriado->onNewRecord.liga(this,
                                 [this](ClientDataSet& ds) { ds.fieldByName("EmpresaID").setValue(sessao_.EmpresaID); });
    cdsFeriado->beforePost.liga(this, [this](ClientDataSet& ds) { antesDeGravar(ds); });
}

TdmFeriado::~TdmFeriado() = default;

// The name hashes are filled before the dataset opens because calcula() reads them for the rows.
// Calling it again refreshes everything: the hashes are cleared, and the dataset is closed before
// its parameter is set and it is reopened.
void TdmFeriado::abre() {
    siglas_.clear();
    cidades_.clear();
    data::SqlQuery q = leave::consulta(sessao_, leave::consultas::siglasEstados());
    for (; !q.eof(); q.next()) siglas_.insert(q.value(0).toInt(), q.value(1).toString());
    q = leave::consulta(sessao_, leave::consultas::nomesCidades());
    for (; !q.eof(); q.next()) cidades_.insert(q.value(0).toInt(), q.value(1).toString());
    cdsFeriado->close();
    cdsFeriado->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsFeriado->open();
}

// Derives the display fields of the current row. An id below 1 means no state or city and shows a
// dash; an id missing from the hash gives an empty text, the default of QHash::value.
void TdmFeriado::calcula(ClientDataSet& ds) {
    const QDate d = ds.fieldByName("Data").asDate();
    ds.fieldByName("calcDiaSemana").setValue(d.isValid() ? NomeDiaSemana(d) : QStringLiteral(" - "));
    const int estado = ds.fieldByName("EstadoID").asInteger();
    const int cidade = ds.fieldByName("CidadeID").asInteger();
    ds.fieldByName("calcSigla").setValue(estado >= 1 ? siglas_.value(estado) : QStringLiteral(" - "));
    ds.fieldByName("calcCidade").setValue(cidade >= 1 ? cidades_.value(cidade) : QStringLiteral(" - "));
}

// Runs before each post of the register. The missing date is tested first, because the year checks
// that follow are taken from that date.
void TdmFeriado::antesDeGravar(ClientDataSet& ds) {
    data::Field& campoData = ds.fieldByName("Data");
    auto recusa = [this](const QString& texto) {
        data::recusa(aoRecusar, {texto, QStringLiteral("Data"), QStringLiteral("Atenção")});
    };
    if (campoData.isNull() || !campoData.asDate().isValid()) recusa(QStringLiteral("Necessário informar a data do feriado."));
    // Without a filter callback the date's own year is used and the next test passes. With the
    // filter at 2024, a date of 2025-01-01 is refused.
    const int ano = anoFiltro ? anoFiltro() : campoData.asDate().year();
    if (campoData.asDate().year() != ano)
        recusa(QStringLiteral("Necessário informar o ano do feriado igual ao filtro (%1).").arg(ano));
    // Ano is derived from the date, so the two agree in a saved row.
    ds.fieldByName("Ano").setValue(campoData.asDate().year());
}

// ---- the classification ----------------------------------------------------------------

TdmClassFeriados::TdmClassFeriados(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmClassFeriados"));
    cdsFeriado = dadosFeriados(this, sessao, false);
    // The field order here is the order in which abre() passes its values to adicionaLinha, so
    // both must change together.
    cdsEstado = leave::listaMemoria(this, QStringLiteral("cdsEstado"),
                                    {{QStringLiteral("icalcSelecionado"), FieldType::Boolean},
                                     {QStringLiteral("EstadoID"), FieldType::Integer},
                                     {QStringLiteral("Sigla"), FieldType::String},
                                     {QStringLiteral("Estado"), FieldType::String}});
    cdsCidade = leave::listaMemoria(this, QStringLiteral("cdsCidade"),
                                    {{QStringLiteral("icalcSelecionado"), FieldType::Boolean},
                                     {QStringLiteral("CidadeID"), FieldType::Integer},
                                     {QStringLiteral("EstadoID"), FieldType::Integer},
                                     {QStringLiteral("Cidade"), FieldType::String}});
}

TdmClassFeriados::~TdmClassFeriados() = default;

// Meant to run once per object: it appends to the lists without emptying them and connects a
// scroll handler.
void TdmClassFeriados::abre() {
    // The grids are told once, when both lists are filled, not at each
    // of the country's cities appended.
    cdsEstado->disableControls();
    cdsCidade->disableControls();
    data::SqlQuery q = leave::consulta(sessao_, leave::consultas::estadosPorNome());
    // The leading false is the mark; the query's columns must come as EstadoID, Sigla and Estado.
    for (; !q.eof(); q.next()) leave::adicionaLinha(cdsEstado, {false, q.value(0), q.value(1), q.value(2)});
    q = leave::consulta(sessao_, leave::consultas::cidadesComNome());
    for (; !q.eof(); q.next()) leave::adicionaLinha(cdsCidade, {false, q.value(0), q.value(1), q.value(2)});
    // Merging the log makes the loaded rows the starting state, so they do not count as pending
    // changes.
    cdsEstado->mergeChangeLog();
    cdsCidade->mergeChangeLog();
    cdsEstado->enableControls();
    cdsCidade->enableControls();
    // Names in the order people read them (accents and case aside).
    cdsEstado->setIndexFieldNames(QStringLiteral("Estado"));
    cdsCidade->setIndexFieldNames(QStringLiteral("Cidade"));
    // The cities follow the chosen state from here on. Set while the
    // lists were filled, the filter was evaluated over every city at
    // each city appended (seconds for a whole country).
    cdsEstado->afterScroll.liga(this, [this](ClientDataSet& e) {
        // With no state the filter asks for EstadoID=-1, which is meant to leave the city list
        // empty.
        cdsCidade->setFilter(QStringLiteral("EstadoID=%1").arg(e.isEmpty() ? -1 : e.fieldByName("EstadoID").asInteger()));
        cdsCidade->setFiltered(true);
    });
    cdsEstado->first();
    // Fired by hand so the city filter is set for the first state even if first() did not move the
    // cursor.
    cdsEstado->afterScroll.dispara(*cdsEstado);
    cdsFeriado->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsFeriado->open();
}

// ---- the public-holiday lookup ---------------------------------------------------------

TdmFeriadoWebServiceSeleciona::TdmFeriadoWebServiceSeleciona(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmFeriadoWebServiceSeleciona"));
    cdsTempFeriado = new ClientDataSet(this, QStringLiteral("cdsTempFeriado"));
    cdsTempFeriado->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean);
    // The width equals the 200 characters to which importaFeriados cuts a title.
    cdsTempFeriado->addField(QStringLiteral("Feriado"), FieldType::String, 200);
    cdsTempFeriado->addField(QStringLiteral("Data"), FieldType::Date);
    cdsTempFeriado->addField(QStringLiteral("Descricao"), FieldType::Memo);
    cdsTempFeriado->createDataSet();
}

void TdmFeriadoWebServiceSeleciona::esvazia() {
    // Pending changes are dropped first, then the rows that remain are removed from the top until
    // none is left. The final merge keeps those removals from standing as changes.
    cdsTempFeriado->cancelUpdates();
    while (!cdsTempFeriado->isEmpty()) {
        cdsTempFeriado->first();
        cdsTempFeriado->remove();
    }
    cdsTempFeriado->mergeChangeLog();
}

// Adds to the rows already there, so a fresh search needs esvazia() first. A missing name or
// description becomes an empty text, and a missing date a null of date type, which importaFeriados
// later passes over.
void TdmFeriadoWebServiceSeleciona::acrescenta(const QList<leave::Holiday>& lista) {
    for (const leave::Holiday& h : lista)
        leave::adicionaLinha(cdsTempFeriado, {true, h.Name.value_or(QString()),
                                              h.Date ? QVariant(*h.Date) : QVariant(QMetaType(QMetaType::QDate)),
                                              h.Description.value_or(QString())});
    cdsTempFeriado->mergeChangeLog();
}

void TdmFeriadoWebServiceSeleciona::marcaTodos(bool marca) {
    // The current title is read next, which needs a row to read from.
    if (cdsTempFeriado->isEmpty()) return;
    const QString atual = cdsTempFeriado->fieldByName("Feriado").asString();
    // Controls are off during the walk, so the grid does not follow the cursor row by row.
    cdsTempFeriado->disableControls();
    for (cdsTempFeriado->first(); !cdsTempFeriado->eof(); cdsTempFeriado->next()) {
        cdsTempFeriado->edit();
        cdsTempFeriado->fieldByName("icalcSelecionado").setValue(marca);
        cdsTempFeriado->post();
    }
    cdsTempFeriado->locate(QStringLiteral("Feriado"), atual);
    cdsTempFeriado->enableControls();
}

// Walks the rows and returns copies of the marked ones. The position is kept by record number, as
// nothing is edited and the order cannot change meanwhile.
QList<leave::FeriadoImportado> TdmFeriadoWebServiceSeleciona::marcados() {
    QList<leave::FeriadoImportado> lista;
    const int atual = cdsTempFeriado->recNo();
    cdsTempFeriado->disableControls();
    for (cdsTempFeriado->first(); !cdsTempFeriado->eof(); cdsTempFeriado->next())
        if (cdsTempFeriado->fieldByName("icalcSelecionado").asBoolean())
            lista << leave::FeriadoImportado{cdsTempFeriado->fieldByName("Feriado").asString(),
                                             cdsTempFeriado->fieldByName("Data").asDate(),
                                             cdsTempFeriado->fieldByName("Descricao").asString()};
    // An empty list has no record to go back to.
    if (atual > 0) cdsTempFeriado->setRecNo(atual);
    cdsTempFeriado->enableControls();
    return lista;
}

} // namespace talvane
