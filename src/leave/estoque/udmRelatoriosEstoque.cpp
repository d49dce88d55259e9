/*
 * Fills the in-memory lists from which the user picks what goes into a stock printout. Each class
 * builds its table in the constructor and loads it in enche, with the mark column false on every
 * row. Rows are built by position, so the order of the values in enche must follow the order of
 * the fields in the constructor. The uniform list goes further: it refuses rows that do not come
 * from enche, and it can hand back its marked rows. The category list is read straight from a
 * query, without a dataset.
 */
#include "leave/estoque/udmRelatoriosEstoque.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/listamarcavel.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using leave::kMarca;

namespace leave::epi {

// Takes the query's first column as the id and the second as the title, and keeps the query's
// order, so a change to that SQL has to keep both. Without rows the list is empty.
QList<QPair<int, QString>> categoriasComItens(const Sessao& sessao) {
    QList<QPair<int, QString>> lista;
    data::SqlQuery q = leave::consulta(sessao, leave::consultas::categoriasEstoqueComItens(),
                                       {{QStringLiteral("EmpresaID"), sessao.EmpresaID}});
    for (; !q.eof(); q.next()) lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

} // namespace leave::epi

// ---- active employees ------------------------------------------------------------------

TdmColaboradoresAtivos::TdmColaboradoresAtivos(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmColaboradoresAtivos"));
    cdsColaborador = leave::listaMemoria(this, QStringLiteral("cdsColaborador"),
                                         {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                          {QStringLiteral("Nome"), FieldType::String},
                                          {kMarca, FieldType::Boolean}});
}

// Appends one unmarked row per employee without emptying the table first, so a second call on the
// same object would list everyone twice.
void TdmColaboradoresAtivos::enche(Sessao& s) {
    data::SqlQuery q = leave::consulta(s, leave::consultas::colaboradoresEmpregados(), {{QStringLiteral("EmpresaID"), s.EmpresaID}});
    // Bound controls are held back while the rows go in, so a grid does not follow each append;
    // enableControls below must match this call.
    cdsColaborador->disableControls();
    for (; !q.eof(); q.next()) leave::adicionaLinha(cdsColaborador, {q.value(0), q.value(1), false});
    cdsColaborador->first();
    cdsColaborador->enableControls();
}

// ---- uniform declaration ---------------------------------------------------------------

TdmRelComprovanteEntregaUniformeSeleciona::TdmRelComprovanteEntregaUniformeSeleciona(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmRelComprovanteEntregaUniformeSeleciona"));
    cdsItem = leave::listaMemoria(this, QStringLiteral("cdsItem"),
                                  {{QStringLiteral("EstoqueItemID"), FieldType::Integer},
                                   {QStringLiteral("Titulo"), FieldType::String},
                                   {QStringLiteral("Unidade"), FieldType::String},
                                   {QStringLiteral("EPI"), FieldType::Boolean},
                                   {QStringLiteral("CategoriaID"), FieldType::Integer},
                                   {kMarca, FieldType::Boolean},
                                   {QStringLiteral("icalcQtd"), FieldType::Integer}});
    // Rows come from the item list only.
    cdsItem->beforeInsert.liga(this, [this](ClientDataSet&) {
        // An insert is let through only while enche has the flag up. At any other time, for
        // instance when the user moves past the last row of a grid, it is aborted.
        if (!enchendo_) throw data::Abort();
    });
}

TdmRelComprovanteEntregaUniformeSeleciona::~TdmRelComprovanteEntregaUniformeSeleciona() = default;

void TdmRelComprovanteEntregaUniformeSeleciona::enche(Sessao& sessao) {
    data::SqlQuery q = leave::consulta(sessao, leave::consultas::itensEstoqueComCategoria(),
                                       {{QStringLiteral("EmpresaID"), sessao.EmpresaID}});
    // The flag has to be up before the first row is added, since each added row passes through the
    // beforeInsert check; without it the filling itself would be aborted.
    enchendo_ = true;
    cdsItem->disableControls();
    for (; !q.eof(); q.next())
        leave::adicionaLinha(cdsItem, {q.value(0), q.value(1), q.value(2), q.value(3).toBool(), q.value(4), false, 1});
    cdsItem->first();
    cdsItem->enableControls();
    // From here on new rows are refused again. The columns are locked only now, after the filling
    // has written them; icalcQtd is left out of the list and stays open for typing.
    enchendo_ = false;
    // Only the quantity is typed in the grid.
    for (const char* campo : {"EstoqueItemID", "Titulo", "Unidade", "EPI", "CategoriaID", "icalcSelecionado"})
        cdsItem->fieldByName(QString::fromLatin1(campo)).readOnly = true;
}

// Collects the marked rows in one pass over the unfiltered table, then puts filter and cursor
// back, so the user sees the list as it was.
QList<leave::ItemDeclaracao> TdmRelComprovanteEntregaUniformeSeleciona::itensMarcados() {
    // Ends an edit still in progress before the pass, so a quantity just typed is part of the
    // result.
    cdsItem->checkBrowseMode();
    QList<leave::ItemDeclaracao> itens;
    // The current item is remembered by its id, because a row position means something else once
    // the filter is off. It stays null when no row is visible.
    const QVariant atual = cdsItem->isEmpty() ? QVariant() : cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).value();
    const bool filtrado = cdsItem->filtered();
    cdsItem->disableControls();
    // Marks on rows the filter hides count too: with three items marked and a filter showing one
    // of them, all three are returned.
    cdsItem->setFiltered(false);
    for (cdsItem->first(); !cdsItem->eof(); cdsItem->next())
        if (cdsItem->fieldByName(kMarca).asBoolean())
            itens.append({cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).asInteger(),
                          cdsItem->fieldByName(QStringLiteral("Titulo")).asString(),
                          cdsItem->fieldByName(QStringLiteral("Unidade")).asString(),
                          cdsItem->fieldByName(QStringLiteral("icalcQtd")).asInteger()});
    // The filter goes back on before the search, so the cursor can only land on a visible row.
    // When the remembered item is not found, the cursor goes to the first row.
    cdsItem->setFiltered(filtrado);
    if (atual.isNull() || !cdsItem->locate(QStringLiteral("EstoqueItemID"), atual)) cdsItem->first();
    cdsItem->enableControls();
    return itens;
}

// ---- PPE delivery report --------------------------------------------------------------

TdmRelatorioEntregaEPISeleciona::TdmRelatorioEntregaEPISeleciona(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmRelatorioEntregaEPISeleciona"));
    cdsColaborador = leave::listaMemoria(this, QStringLiteral("cdsColaborador"),
                                         {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                          {QStringLiteral("Nome"), FieldType::String},
                                          {kMarca, FieldType::Boolean},
                                          {QStringLiteral("icalcQtdSelecionado"), FieldType::Integer}});
    // Each delivery carries the ColaboradorID of the employee who received it, which is what ties
    // this list to cdsColaborador.
    cdsEPI = leave::listaMemoria(this, QStringLiteral("cdsEPI"),
                                 {{QStringLiteral("ColaboradorID"), FieldType::Integer},
                                  {QStringLiteral("EstoqueItemID"), FieldType::Integer},
                                  {QStringLiteral("Titulo"), FieldType::String},
                                  {QStringLiteral("CodigoEPI"), FieldType::String},
                                  {QStringLiteral("Qtd"), FieldType::Integer},
                                  {QStringLiteral("DataHora"), FieldType::Date},
                                  {kMarca, FieldType::Boolean}});
}

// Loads the two lists from separate queries. Nothing is marked yet, so icalcQtdSelecionado starts
// at 0 for every employee. Rows are appended without emptying either table.
void TdmRelatorioEntregaEPISeleciona::enche(Sessao& sessao) {
    cdsEPI->disableControls();
    for (const leave::EntregaEPI& e : leave::entregasEPI(sessao, sessao.EmpresaID, false))
        leave::adicionaLinha(cdsEPI, {e.ColaboradorID, e.EstoqueItemID, e.Titulo, e.CodigoEPI, e.Qtd, e.DataHora, false});
    cdsEPI->enableControls();
    cdsColaborador->disableControls();
    for (const leave::ColaboradorEPI& p : leave::colaboradoresComEPI(sessao, sessao.EmpresaID))
        leave::adicionaLinha(cdsColaborador, {p.ColaboradorID, p.Nome, false, 0});
    cdsColaborador->first();
    cdsColaborador->enableControls();
}

// ---- movement report -------------------------------------------------------------------

TdmRelatorioEstoqueMinimo::TdmRelatorioEstoqueMinimo(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("dmRelatorioEstoqueMinimo"));
    cdsItem = leave::listaMemoria(this, QStringLiteral("cdsItem"),
                                  {{QStringLiteral("EstoqueItemID"), FieldType::Integer},
                                   {QStringLiteral("Titulo"), FieldType::String},
                                   {QStringLiteral("EPI"), FieldType::Boolean},
                                   {QStringLiteral("CategoriaID"), FieldType::Integer},
                                   {kMarca, FieldType::Boolean},
                                   {QStringLiteral("icalcValida"), FieldType::Boolean}});
}

// Loads the items with both flags false, again adding to what the table already holds.
void TdmRelatorioEstoqueMinimo::enche(Sessao& sessao) {
    cdsItem->disableControls();
    // An item whose CategoriaID is 0 or less gets a null category, so 0 never stands in the column
    // as if it were a real id.
    for (const leave::ItemRelatorio& i : leave::itensRelatorio(sessao, sessao.EmpresaID))
        leave::adicionaLinha(cdsItem, {i.EstoqueItemID, i.Titulo, i.EPI, i.CategoriaID > 0 ? QVariant(i.CategoriaID) : QVariant(),
                                       false, false});
    cdsItem->first();
    cdsItem->enableControls();
}

} // namespace talvane
