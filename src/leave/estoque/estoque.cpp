/*
 * Holds the stock rules and the statements that apply them. Item queries derive the balance from
 * movements of kind 'E' (entry) and 'S' (issue), and the condition fragments narrow that one
 * query. Saving goes in steps: the validation functions return the first refusal or nothing,
 * normalizaItem prepares an item, and gravaOperacoes writes a batch without checking its rows
 * again. Writes of several statements share one transaction, committed at the end. The last
 * functions compute report periods and PPE expiry from dates passed in, without reading the clock.
 */
#include "leave/estoque/estoque.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"

#include <QHash>
#include <QMetaType>

namespace talvane::leave {

using data::SqlQuery;

namespace {

// These nulls still carry a type, unlike a plain QVariant(), so an empty parameter is bound as an
// integer or a real like the filled ones.
QVariant nuloInteiro() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant nuloReal() { return QVariant(QMetaType(QMetaType::Double)); }

} // namespace

// With a minimum of 5, a balance of 4 is Abaixo, 5 is NoLimite and 6 is Normal. The strict
// comparison matches condicaoAbaixoMinimo, so the status and the filter agree.
StatusEstoque statusEstoque(qint64 saldo, qint64 minimo) {
    if (saldo < minimo) return StatusEstoque::Abaixo;
    if (saldo == minimo) return StatusEstoque::NoLimite;
    return StatusEstoque::Normal;
}

// Movements are summed per item before the join, so each item stays one row, and the LEFT JOIN
// with COALESCE gives 0 to items never moved. The condition is placed between the WHERE and the
// ORDER BY, so it must begin with " AND" and may use the aliases i, cat and t.
QString sqlItensEstoque(const QString& condicao) {
    // The totals come from one grouped pass over the company's movements.
    return QStringLiteral(
               "SELECT i.EstoqueItemID, i.EmpresaID, i.Titulo, i.Obs, i.EstoqueMinimo, i.Unidade, i.EPI, i.CodigoEPI, "
               "i.VidaEPI, i.CategoriaID, i.Patrimonio, cat.Titulo AS CategoriaTitulo, "
               "COALESCE(t.TotalEntrada, 0) AS TotalEntrada, COALESCE(t.TotalSaida, 0) AS TotalSaida, "
               "COALESCE(t.TotalOperacao, 0) AS TotalOperacao "
               "FROM EstoqueItem i LEFT JOIN Categoria cat ON cat.CategoriaID = i.CategoriaID "
               "LEFT JOIN (SELECT o.EstoqueItemID, SUM(CASE WHEN o.Operacao = 'E' THEN o.Qtd ELSE 0 END) AS TotalEntrada, "
               "SUM(CASE WHEN o.Operacao = 'S' THEN o.Qtd ELSE 0 END) AS TotalSaida, COUNT(*) AS TotalOperacao "
               "FROM EstoqueItemOperacao o JOIN EstoqueItem oi ON oi.EstoqueItemID = o.EstoqueItemID "
               "WHERE oi.EmpresaID = :EmpresaID GROUP BY o.EstoqueItemID) t ON t.EstoqueItemID = i.EstoqueItemID "
               "WHERE i.EmpresaID = :EmpresaID") +
           condicao + QStringLiteral(" ORDER BY i.Titulo COLLATE PTBR, i.EstoqueItemID");
}

// The balance is spelled out from t because a WHERE cannot use the aliases of the select list. An
// item without movements has balance 0 and so counts as below any positive minimum.
QString condicaoAbaixoMinimo() {
    return QStringLiteral(" AND COALESCE(t.TotalEntrada, 0) - COALESCE(t.TotalSaida, 0) < i.EstoqueMinimo");
}

QString condicaoEPI() { return QStringLiteral(" AND i.EPI = TRUE"); }

// Only the form for a given category brings in :CategoriaID, which the caller must then bind; the
// other form has no parameter.
QString condicaoCategoria(bool semCategoria) {
    return semCategoria ? QStringLiteral(" AND i.CategoriaID IS NULL") : QStringLiteral(" AND i.CategoriaID = :CategoriaID");
}

// A key below 1 is treated like null, so a picker's 0 also shows as no category.
QString textoCategoria(const QVariant& CategoriaID, const QString& titulo) {
    if (CategoriaID.isNull() || CategoriaID.toInt() < 1) return QStringLiteral(" - ");
    return titulo;
}

std::optional<data::Recusa> validaItem(const ItemEstoque& item) {
    if (item.Titulo.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário preencher um título."), QStringLiteral("Titulo"),
                            QStringLiteral("Atenção")};
    // Null is tested before the number because a null variant converts to 0 and would get the
    // "greater than zero" message instead of the one for an empty field.
    if (item.EstoqueMinimo.isNull())
        return data::Recusa{QStringLiteral("Necessário preencher um estoque mínimo."), QStringLiteral("EstoqueMinimo"),
                            QStringLiteral("Atenção")};
    if (item.EstoqueMinimo.toLongLong() <= 0)
        return data::Recusa{QStringLiteral("Necessário preencher um estoque mínimo maior que zero."),
                            QStringLiteral("EstoqueMinimo"), QStringLiteral("Atenção")};
    if (item.Unidade.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário preencher uma unidade de medida."), QStringLiteral("Unidade"),
                            QStringLiteral("Atenção")};
    // The remaining checks concern PPE only. For other items the code and useful life may hold
    // anything, since normalizaItem clears them.
    if (!item.EPI) return std::nullopt;
    if (item.CodigoEPI.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar um código."), QStringLiteral("CodigoEPI"),
                            QStringLiteral("Atenção")};
    // An empty useful life is refused, while 0 is accepted as the explicit way to say there is
    // none.
    if (item.VidaEPI.isNull())
        return data::Recusa{QStringLiteral("Necessário informar a vida útil do EPI (Caso não possua, deixar 0)."),
                            QStringLiteral("VidaEPI"), QStringLiteral("Atenção")};
    if (item.VidaEPI.toLongLong() < 0)
        return data::Recusa{QStringLiteral("Necessário informar a vida útil do EPI válida (Caso não possua, deixar 0)."),
                            QStringLiteral("VidaEPI"), QStringLiteral("Atenção")};
    return std::nullopt;
}

// Works on its own copy, so the caller's item stays as typed and only the returned one is fit to
// store.
ItemEstoque normalizaItem(ItemEstoque item) {
    item.Unidade = item.Unidade.toUpper();
    if (!item.EPI) {
        item.CodigoEPI.clear();
        item.VidaEPI = QVariant();
    }
    return item;
}

int excluiOperacaoEstoque(data::SqlConnection& c, int EstoqueItemOperacaoID) {
    return int(c.execute(QStringLiteral("DELETE FROM EstoqueItemOperacao WHERE EstoqueItemOperacaoID = :ID"),
                         {{QStringLiteral("ID"), EstoqueItemOperacaoID}}));
}

int contaOperacoesItem(data::SqlConnection& c, int EstoqueItemID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM EstoqueItemOperacao WHERE EstoqueItemID = :ID"),
                    {{QStringLiteral("ID"), EstoqueItemID}})
        .toInt();
}

// Movements go first because they refer to the item. Their subquery repeats the company test, so
// with an id of another company neither statement deletes anything.
void excluiItemEstoque(data::SqlConnection& c, int EmpresaID, int EstoqueItemID) {
    const QVariantMap p{{QStringLiteral("ID"), EstoqueItemID}, {QStringLiteral("EmpresaID"), EmpresaID}};
    data::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM EstoqueItemOperacao WHERE EstoqueItemID = :ID AND EstoqueItemID IN "
                             "(SELECT EstoqueItemID FROM EstoqueItem WHERE EmpresaID = :EmpresaID)"),
              p);
    c.execute(QStringLiteral("DELETE FROM EstoqueItem WHERE EstoqueItemID = :ID AND EmpresaID = :EmpresaID"), p);
    t.commit();
}

// Any kind other than 'E' is handled as an issue. Checks run in field order and the first failure
// is returned, so the user corrects one field at a time.
std::optional<data::Recusa> validaLinhaOperacao(char operacao, const LinhaOperacao& l) {
    const bool entrada = operacao == 'E';
    if (l.EstoqueItemID < 1)
        return data::Recusa{QStringLiteral("Necessário selecionar um item."), QStringLiteral("lkItem"),
                            QStringLiteral("Atenção")};
    if (l.Qtd.isNull())
        return data::Recusa{entrada ? QStringLiteral("Necessário adicionar uma quantidade de entrada.")
                                    : QStringLiteral("Necessário adicionar uma quantidade de saída."),
                            QStringLiteral("Qtd"), QStringLiteral("Atenção")};
    if (l.Qtd.toLongLong() < 1)
        return data::Recusa{QStringLiteral("Necessário adicionar uma quantidade maior que zero."), QStringLiteral("Qtd"),
                            QStringLiteral("Atenção")};
    if (!l.Data.isValid())
        return data::Recusa{QStringLiteral("Necessário informar uma data."), QStringLiteral("Data"),
                            QStringLiteral("Atenção")};
    // Only entries need a price; an issue passes without one, and gravaOperacoes stores null for
    // it.
    if (entrada && (l.ValorUnitario.isNull() || l.ValorUnitario.toDouble() <= 0))
        return data::Recusa{QStringLiteral("Necessário informar um valor unitário maior que zero."),
                            QStringLiteral("ValorUnitario"), QStringLiteral("Atenção")};
    return std::nullopt;
}

// One statement is rebound for each row, so every parameter must be set on each turn or it would
// keep the previous row's value. Rows are expected to have passed validaLinhaOperacao. An empty
// list writes nothing and returns 0.
int gravaOperacoes(data::SqlConnection& c, char operacao, const QList<LinhaOperacao>& linhas, int UsuarioID,
                   const QString& Obs, const QDateTime& DataHora) {
    const bool entrada = operacao == 'E';
    data::Transaction t(c);
    SqlQuery q(&c, QStringLiteral("INSERT INTO EstoqueItemOperacao (EstoqueItemID, Operacao, Qtd, ColaboradorID, UsuarioID, "
                                  "DataHora, Titulo, Obs, ValorUnitario, Data) VALUES (:EstoqueItemID, :Operacao, :Qtd, "
                                  ":ColaboradorID, :UsuarioID, :DataHora, :Titulo, :Obs, :ValorUnitario, :Data)"));
    for (const LinhaOperacao& l : linhas) {
        // The kind decides two columns whatever the row holds: an entry never stores an employee,
        // and an issue never stores a price. An employee id below 1 on an issue becomes null.
        q.bind(QStringLiteral("EstoqueItemID"), l.EstoqueItemID)
            .bind(QStringLiteral("Operacao"), QString(QLatin1Char(operacao)))
            .bind(QStringLiteral("Qtd"), l.Qtd.toInt())
            .bind(QStringLiteral("ColaboradorID"), !entrada && l.ColaboradorID >= 1 ? QVariant(l.ColaboradorID) : nuloInteiro())
            .bind(QStringLiteral("UsuarioID"), UsuarioID)
            .bind(QStringLiteral("DataHora"), DataHora)
            .bind(QStringLiteral("Titulo"), QString(QLatin1String("")))
            .bind(QStringLiteral("Obs"), Obs)
            .bind(QStringLiteral("ValorUnitario"), entrada ? QVariant(l.ValorUnitario.toDouble()) : nuloReal())
            .bind(QStringLiteral("Data"), l.Data);
        q.exec();
    }
    t.commit();
    return int(linhas.size());
}

// The inner query finds each item's latest entry date and the outer one fetches the entries of
// that date, so issues play no part in either.
QHash<int, UltimaCompra> ultimasCompras(data::SqlConnection& c, int EmpresaID) {
    // The entries on each item's latest entry date; of several on that day
    // the one recorded last.
    SqlQuery q(&c, QStringLiteral(
        "SELECT o.EstoqueItemID, o.Data, o.ValorUnitario FROM EstoqueItemOperacao o JOIN "
        "(SELECT x.EstoqueItemID, MAX(x.Data) AS Ultima FROM EstoqueItemOperacao x JOIN EstoqueItem i "
        "ON i.EstoqueItemID = x.EstoqueItemID WHERE i.EmpresaID = :EmpresaID AND x.Operacao = 'E' GROUP BY x.EstoqueItemID) u "
        "ON u.EstoqueItemID = o.EstoqueItemID AND u.Ultima = o.Data WHERE o.Operacao = 'E' "
        "ORDER BY o.EstoqueItemID, o.EstoqueItemOperacaoID DESC"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QHash<int, UltimaCompra> out;
    for (; !q.eof(); q.next()) {
        const int item = q.value(0).toInt();
        // Rows of one item arrive with the highest movement key first, so the first one is kept.
        // If movements 40 and 43 share the latest date, 43 supplies the price and 40 is skipped.
        if (out.contains(item)) continue;
        out.insert(item, {data::coerceToFieldType(q.value(1), data::FieldType::Date).toDate(), q.value(2).toDouble()});
    }
    return out;
}

// From 1 to 31 March the result is 1 March 00:00 and 1 April 00:00. Compare with >= de and < ate;
// using <= would also take in a movement recorded exactly at midnight of 1 April.
PeriodoRegistro periodoRegistro(const QDate& inicio, const QDate& fim) {
    return {QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0))};
}

// With a delivery on 1 March and a life of 30 days, 11 March leaves 30 - 10 = 20, 31 March leaves
// 0 and 1 April gives -1.
int diasRestantesEPI(const QDate& entrega, int VidaEPI, const QDate& hoje) { return VidaEPI - int(entrega.daysTo(hoje)); }

QString statusVencimentoEPI(int diasRestantes) {
    if (diasRestantes == 0) return QStringLiteral("Vence hoje");
    // The sign is turned for the text, so -3 reads "Venceu há 3 dia(s)".
    if (diasRestantes < 0) return QStringLiteral("Venceu há %1 dia(s)").arg(-diasRestantes);
    return QStringLiteral("Irá vencer em %1 dia(s)").arg(diasRestantes);
}

// The server's time is read once before the batch, so all its rows share the same DataHora and do
// not depend on the workstation's clock.
int gravaOperacoes(const Sessao& s, char operacao, const QList<LinhaOperacao>& linhas, int UsuarioID, const QString& Obs) {
    data::SqlConnection& c = *s.conexao;
    return gravaOperacoes(c, operacao, linhas, UsuarioID, Obs, data::dataHoraServidor(c));
}

} // namespace talvane::leave
