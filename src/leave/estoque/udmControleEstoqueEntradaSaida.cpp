/*
 * Holds the rows of a stock entry or issue batch in memory while they are typed, and hands them
 * over as a list once they are all valid. Two datasets read from the database serve as look-ups
 * for the two in-memory tables, and a map of last purchases feeds the calculated columns of the
 * entry table. The same row check runs when a row is posted and again when lote collects the
 * batch, and both report through aoRecusarLinha. abre fills the look-ups and the map, so it has to
 * run before rows are typed.
 */
#include "leave/estoque/udmControleEstoqueEntradaSaida.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"
#include "leave/mensagens.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

// Copies the current row of either table into the struct the row check takes. Each table has only
// one of ValorUnitario and ColaboradorID, so the flag must match the dataset: the field of the
// other kind does not exist there.
static leave::LinhaOperacao linhaDeOperacao(ClientDataSet& ds, bool entrada) {
    leave::LinhaOperacao l;
    l.EstoqueItemID = ds.fieldByName(QStringLiteral("EstoqueItemID")).asInteger();
    l.Qtd = ds.fieldByName(QStringLiteral("Qtd")).value();
    l.Data = ds.fieldByName(QStringLiteral("Data")).asDate();
    if (entrada) l.ValorUnitario = ds.fieldByName(QStringLiteral("ValorUnitario")).value();
    else l.ColaboradorID = ds.fieldByName(QStringLiteral("ColaboradorID")).asInteger();
    return l;
}

TdmControleEstoqueEntradaSaida::TdmControleEstoqueEntradaSaida(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmControleEstoqueEntradaSaida"));
    // The two look-up datasets are created before the in-memory tables because the look-up fields
    // further down are given pointers to them.
    cdsItens = leave::conjunto(this, sessao, QStringLiteral("cdsItens"), leave::consultas::itensEstoque());
    cdsItens->setReadOnly(true);
    cdsColaboradores =
        leave::conjunto(this, sessao, QStringLiteral("cdsColaboradores"), leave::consultas::colaboradoresEmpregados());
    cdsColaboradores->setReadOnly(true);

    // The two grids are plain in-memory tables of the columns the batch needs.
    cdsEntrada = new ClientDataSet(this, QStringLiteral("cdsEntrada"));
    cdsEntrada->addField(QStringLiteral("EstoqueItemID"), FieldType::Integer);
    cdsEntrada->addField(QStringLiteral("Data"), FieldType::Date);
    cdsEntrada->addField(QStringLiteral("Qtd"), FieldType::Integer);
    cdsEntrada->addField(QStringLiteral("ValorUnitario"), FieldType::Float);
    // The row stores only EstoqueItemID; lkItem shows the Titulo of the cdsItens row with the same
    // id, so cdsItens must be open for a title to appear.
    cdsEntrada->addLookupField(QStringLiteral("lkItem"), FieldType::String, QStringLiteral("EstoqueItemID"), cdsItens,
                               QStringLiteral("EstoqueItemID"), QStringLiteral("Titulo"), 150);
    cdsEntrada->addCalculatedField(QStringLiteral("calcUltimaCompra"), FieldType::String, 10);
    cdsEntrada->addCalculatedField(QStringLiteral("calcValorUnitarioUltima"), FieldType::String, 20);
    // The table is created from the fields declared so far, so a new column belongs above this
    // line.
    cdsEntrada->createDataSet();
    cdsEntrada->fieldByName(QStringLiteral("ValorUnitario")).displayFormat = QStringLiteral("###,##0.00");
    // Both columns start as "-" and stay so for a row without an item or an item without a
    // purchase in compras_. A purchase with price 0 shows its date but keeps "-" as its price.
    cdsEntrada->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int item = ds.fieldByName(QStringLiteral("EstoqueItemID")).asInteger();
        const auto it = compras_.constFind(item);
        QString data = QStringLiteral("-"), valor = QStringLiteral("-");
        if (item > 0 && it != compras_.constEnd()) {
            data = fmt::date(it->Data);
            if (it->ValorUnitario > 0) valor = fmt::formatFloat(QStringLiteral("###,##0.00"), it->ValorUnitario);
        }
        ds.fieldByName(QStringLiteral("calcUltimaCompra")).setValue(data);
        ds.fieldByName(QStringLiteral("calcValorUnitarioUltima")).setValue(valor);
    });
    cdsSaida = new ClientDataSet(this, QStringLiteral("cdsSaida"));
    cdsSaida->addField(QStringLiteral("EstoqueItemID"), FieldType::Integer);
    cdsSaida->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsSaida->addField(QStringLiteral("Qtd"), FieldType::Integer);
    cdsSaida->addField(QStringLiteral("Data"), FieldType::Date);
    cdsSaida->addLookupField(QStringLiteral("lkItem"), FieldType::String, QStringLiteral("EstoqueItemID"), cdsItens,
                             QStringLiteral("EstoqueItemID"), QStringLiteral("Titulo"), 150);
    cdsSaida->addLookupField(QStringLiteral("lkColaborador"), FieldType::String, QStringLiteral("ColaboradorID"),
                             cdsColaboradores, QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), 150);
    cdsSaida->createDataSet();

    // Row checks before a row is kept.
    for (ClientDataSet* ds : {cdsEntrada, cdsSaida})
        ds->beforePost.liga(this, [this](ClientDataSet& d) {
            // The exception keeps the row from being posted. linhaValida has already passed the
            // reason to aoRecusarLinha, so nothing more is reported here.
            if (!linhaValida(d)) throw data::Abort();
        });
}

TdmControleEstoqueEntradaSaida::~TdmControleEstoqueEntradaSaida() = default;

void TdmControleEstoqueEntradaSaida::abre() {
    // This is a copy taken at opening time: purchases saved later do not show in the calculated
    // columns until abre runs again.
    compras_ = leave::ultimasCompras(sessao_, sessao_.EmpresaID);
    cdsColaboradores->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaboradores->open();
    cdsItens->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsItens->open();
}

bool TdmControleEstoqueEntradaSaida::linhaValida(ClientDataSet& ds) {
    // The kind of operation is told by the dataset's address: cdsEntrada is checked as 'E' and any
    // other dataset as 'S'.
    const bool entrada = &ds == cdsEntrada;
    const auto recusa = leave::validaLinhaOperacao(entrada ? 'E' : 'S', linhaDeOperacao(ds, entrada));
    if (!recusa) return true;
    if (aoRecusarLinha) aoRecusarLinha(ds, *recusa);
    return false;
}

// Walks the whole table from its first row and so moves the cursor. The result is either no value
// or a list with at least one row, in table order; an empty list is never returned.
std::optional<QList<leave::LinhaOperacao>> TdmControleEstoqueEntradaSaida::lote(bool entrada) {
    ClientDataSet* ds = entrada ? cdsEntrada : cdsSaida;
    // Every row of the batch passes the row checks, whatever way it was kept:
    // the first one refused stops the batch with the cursor on it.
    QList<leave::LinhaOperacao> linhas;
    for (ds->first(); !ds->eof(); ds->next()) {
        if (!linhaValida(*ds)) return std::nullopt;
        linhas.append(linhaDeOperacao(*ds, entrada));
    }
    ds->first();
    // A table without rows passes the loop without a refusal, so it needs its own test here.
    if (ds->isEmpty()) {
        if (aoRecusarLinha)
            aoRecusarLinha(*ds, {entrada ? QStringLiteral("Necessário preencher ao menos um item para entrada.")
                                         : QStringLiteral("Necessário preencher ao menos um item para saída."),
                                 QString(), QStringLiteral("Atenção")});
        return std::nullopt;
    }
    return linhas;
}

} // namespace talvane
