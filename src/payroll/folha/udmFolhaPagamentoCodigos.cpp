/*
 * Maintains the catalogue of payroll items and writes a chosen item, or a freely typed entry, into
 * a payroll record. Edits live in cdsItem until salva checks, posts and applies them, and both
 * saving and deleting end with a refresh so that the rows shown are the stored ones. Deletion
 * takes two steps: verificaExclusao gives the reason against it, and exclui then removes the row.
 * seleciona turns the current row into a payroll line and passes it to adicionaLancamento, which
 * writes the line with the tax tables of the run.
 */
#include "payroll/folha/udmFolhaPagamentoCodigos.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/format/brformat.h"
#include "core/utils/utils_dataset.h"
#include "payroll/folha/consultasFolha.h"
#include "payroll/folha/udmFolhaPagamento.h"

namespace talvane::payroll {

const QString kMsgItemPadrao =
    QStringLiteral("Itens padrão são oferecidos a todas as empresas e não podem ser alterados nem excluídos.");

void adicionaLancamento(Sessao& sessao, int FolhaPagamentoID, const QDate& Referencia, const LinhaFolha& linha,
                        const Avisar& avisar) {
    // The date decides which tax rows apply, so a missing one is replaced by the record's own
    // reference read from the database, not by today's date.
    QDate data = Referencia;
    if (!data.isValid())
        data = sessao.conexao
                   ->scalar(consultas::referenciaFolha(), {{QStringLiteral("ID"), FolhaPagamentoID}})
                   .toDate();
    avisaRecusa(avisar, [&] { adicionaLinha(*sessao.conexao, tabelasImposto(sessao), FolhaPagamentoID, linha, data); });
}

// Stops at the first failed check, so an entry lacking both Codigo and Valor is refused for Codigo
// alone. The two type letters must match exactly: a lower-case p is refused like an empty one.
// Valor is only tested for being present; whether it is a number is for leValor to tell.
std::optional<data::Recusa> verificaLancamento(const EntradaLancamento& e) {
    if (e.Codigo.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar uma Código de Referência."), QStringLiteral("Codigo"),
                            QStringLiteral("Atenção")};
    if (e.Descricao.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar uma Descrição."), QStringLiteral("Descricao"),
                            QStringLiteral("Atenção")};
    if (e.TipoValor != QLatin1String("P") && e.TipoValor != QLatin1String("N"))
        return data::Recusa{QStringLiteral("Necessário informar um Tipo de Valor."), QStringLiteral("TipoValor"),
                            QStringLiteral("Atenção")};
    if (e.TipoDesconto != QLatin1String("A") && e.TipoDesconto != QLatin1String("D"))
        return data::Recusa{QStringLiteral("Necessário informar um Tipo de Desconto."), QStringLiteral("TipoDesconto"),
                            QStringLiteral("Atenção")};
    if (e.Valor.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar um Valor."), QStringLiteral("ValorReferencia"),
                            QStringLiteral("Atenção")};
    return std::nullopt;
}

// Either pointer may be null when the caller does not need that result. On failure the number
// behind valor is left untouched, so a previous value survives a bad entry.
bool leValor(const QString& texto, double* valor, QString* erro) {
    double v = 0;
    if (fmt::parseNumber(texto, &v)) {
        if (valor) *valor = v;
        return true;
    }
    if (erro) *erro = QStringLiteral("'%1' não é um valor numérico válido.").arg(texto.trimmed());
    return false;
}

QString mensagemItemUsado(const QString& descricao) {
    return QStringLiteral("O item \"%1\" já foi usado. Não é possível excluír.").arg(descricao);
}

} // namespace talvane::payroll

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamentoCodigos::TdmFolhaPagamentoCodigos(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFolhaPagamentoCodigos"));
    cdsItem = CriaDataSet(this, QStringLiteral("cdsItem"),
                          QStringLiteral("SELECT FolhaPagamentoItemID, Codigo, Descricao, Bonificacao, TipoValor, "
                                         "TipoDesconto, ValorReferencia, EmpresaID, Padrao FROM FolhaPagamentoItem "
                                         "WHERE EmpresaID = :EmpresaID OR Padrao = TRUE ORDER BY Descricao COLLATE PTBR"),
                          sessao.conexao);
    // Applied changes go to this one table, with rows identified by the key named next.
    cdsItem->setUpdateTable(QStringLiteral("FolhaPagamentoItem"));
    cdsItem->setKeyFields(QStringLiteral("FolhaPagamentoItemID"));
    cdsItem->addCalculatedField(QStringLiteral("calcTipoDesconto"), data::FieldType::String, 30);
    cdsItem->addCalculatedField(QStringLiteral("calcTipoValor"), data::FieldType::String, 30);
    // Only the exact letters A and P select the first text of each pair. Any other content,
    // including the empty fields of a new item, shows the second.
    cdsItem->onCalcFields.liga(this, [](ClientDataSet& ds) {
        ds[QStringLiteral("calcTipoDesconto")].setValue(ds[QStringLiteral("TipoDesconto")].asString() == QLatin1String("A")
                                                            ? QStringLiteral("Adicionar ao Salário")
                                                            : QStringLiteral("Descontar do Salário"));
        ds[QStringLiteral("calcTipoValor")].setValue(ds[QStringLiteral("TipoValor")].asString() == QLatin1String("P")
                                                         ? QStringLiteral("Porcentagem")
                                                         : QStringLiteral("Valor Normal (R$)"));
    });
    // Without EmpresaID a new row would match neither half of the query's WHERE and would vanish
    // at the refresh after saving. Padrao false keeps it an item of this company alone.
    cdsItem->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds[QStringLiteral("EmpresaID")].setValue(sessao_.EmpresaID);
        ds[QStringLiteral("Padrao")].setValue(false);
        ds[QStringLiteral("Bonificacao")].setValue(false);
    });
}

TdmFolhaPagamentoCodigos::~TdmFolhaPagamentoCodigos() = default;

void TdmFolhaPagamentoCodigos::abre() { AbreDataSetEmpresa(cdsItem, sessao_.EmpresaID); }

// A row being inserted is never reported as standard, and a closed or empty dataset answers false
// before its field is read.
bool TdmFolhaPagamentoCodigos::itemPadrao() const {
    return cdsItem->active() && !cdsItem->isEmpty() && cdsItem->state() != data::DataSetState::Insert &&
           (*cdsItem)[QStringLiteral("Padrao")].asBoolean();
}

void TdmFolhaPagamentoCodigos::novo() { cdsItem->append(); }

// Returns a refusal with the item still in edit, so the user can correct it; an empty result means
// it was stored or there was nothing to store. Failures while applying leave as exceptions.
std::optional<data::Recusa> TdmFolhaPagamentoCodigos::salva() {
    ClientDataSet& d = *cdsItem;
    // An item posted whose apply failed is still pending: it is applied again.
    if (!d.isEditing()) {
        if (d.changeCount() == 0) return std::nullopt;
        // Taken before the refresh, which reloads the rows; the locate afterwards brings the
        // cursor back to the saved item.
        const QString descricao = d[QStringLiteral("Descricao")].asString();
        d.applyUpdatesOrAbort(0);
        d.refresh();
        d.locate(QStringLiteral("Descricao"), descricao);
        return std::nullopt;
    }
    // A value refused in its field is told as refused, not as missing.
    d.checkPendingRefusal();
    payroll::EntradaLancamento e;
    e.Codigo = d[QStringLiteral("Codigo")].asString();
    e.Descricao = d[QStringLiteral("Descricao")].asString();
    e.TipoValor = d[QStringLiteral("TipoValor")].asString();
    e.TipoDesconto = d[QStringLiteral("TipoDesconto")].asString();
    // The stored value is already numeric and the check asks only whether there is one, so any
    // non-blank text serves here. A value of 0 therefore passes, while null is refused as missing.
    e.Valor = d[QStringLiteral("ValorReferencia")].isNull() ? QString() : QStringLiteral("x");
    if (auto r = payroll::verificaLancamento(e)) return r;
    const QString descricao = e.Descricao;
    // Once posted the dataset is no longer editing, so if the apply below fails, the next call
    // takes the pending branch above.
    d.post();
    d.applyUpdatesOrAbort(0);
    d.refresh();
    d.locate(QStringLiteral("Descricao"), descricao);
    return std::nullopt;
}

// Needs a current row. The standard-item test comes first and spares the query; the count then
// covers payroll lines of all records, whatever their month.
std::optional<QString> TdmFolhaPagamentoCodigos::verificaExclusao() const {
    if (itemPadrao()) return payroll::kMsgItemPadrao;
    const int id = (*cdsItem)[QStringLiteral("FolhaPagamentoItemID")].asInteger();
    const int usos = sessao_.conexao
                         ->scalar(QStringLiteral("SELECT COUNT(*) FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoItemID = :ID"),
                                  {{QStringLiteral("ID"), id}})
                         .toInt();
    if (usos > 0) return payroll::mensagemItemUsado((*cdsItem)[QStringLiteral("Descricao")].asString());
    return std::nullopt;
}

// Makes no check of its own: verificaExclusao has to be asked first, on the same current row.
void TdmFolhaPagamentoCodigos::exclui() {
    cdsItem->remove();
    cdsItem->applyUpdatesOrAbort(0);
    cdsItem->refresh();
}

// The line gets the item's values as they are now, along with its id; that id is what
// verificaExclusao later counts as a use.
void TdmFolhaPagamentoCodigos::seleciona(int FolhaPagamentoID, const QDate& Referencia) {
    const ClientDataSet& d = *cdsItem;
    const payroll::LinhaFolha l = payroll::linhaLancamento(
        d[QStringLiteral("TipoValor")].asString(), d[QStringLiteral("TipoDesconto")].asString(),
        d[QStringLiteral("ValorReferencia")].asFloat(), d[QStringLiteral("Bonificacao")].asBoolean(),
        d[QStringLiteral("Codigo")].asInteger(), d[QStringLiteral("Descricao")].asString(),
        d[QStringLiteral("FolhaPagamentoItemID")].asInteger());
    payroll::adicionaLancamento(sessao_, FolhaPagamentoID, Referencia, l, avisar);
}

} // namespace talvane
