#pragma once
// Stock of a company: the rules every stock window and report shares, as
// plain functions of the data (and, for reads and writes, of a connection).
// The current stock of an item is always its entries less its issues; it is
// never stored and may go below zero.

#include "core/data/recusa.h"
#include "core/access/sessao.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::leave {

// ---- items ------------------------------------------------------------------------------

enum class StatusEstoque { Normal = 0, NoLimite = 1, Abaixo = 2 };

// Below minimum when the stock is under the minimum, at the limit when equal.
StatusEstoque statusEstoque(qint64 saldo, qint64 minimo);

// The company's items with the totals of their movements ("TotalEntrada",
// "TotalSaida", 0 without movements), the category title ("CategoriaTitulo",
// null without category) and the count of movements ("TotalOperacao"), in
// one statement with the parameter :EmpresaID; `condicao` is appended to the
// WHERE (a fixed fragment of the caller, "" for every item). Ordered by title.
QString sqlItensEstoque(const QString& condicao = QString());
// Fixed conditions for sqlItensEstoque.
QString condicaoAbaixoMinimo();              // stock under the minimum
QString condicaoEPI();                       // PPE items
QString condicaoCategoria(bool semCategoria); // :CategoriaID, or no category

// "calcCategoria": the category's title, or " - " without one.
QString textoCategoria(const QVariant& CategoriaID, const QString& titulo);

// An item as the editor saves it.
struct ItemEstoque {
    QString Titulo;
    QVariant EstoqueMinimo;     // null when empty
    QString Unidade;
    bool EPI = false;
    QString CodigoEPI;
    QVariant VidaEPI;           // null when empty
};
// The editor's checks in their order; nothing when the item may be saved.
std::optional<data::Recusa> validaItem(const ItemEstoque& item);
// The item as it is stored: the unit upper-cased and, for an item that is
// not PPE, without code and useful life.
ItemEstoque normalizaItem(ItemEstoque item);

// Deletes one movement. Returns the rows deleted.
int excluiOperacaoEstoque(data::SqlConnection& c, int EstoqueItemOperacaoID);
// Movements of an item.
int contaOperacoesItem(data::SqlConnection& c, int EstoqueItemID);
// Deletes an item of the company with its movements, in one transaction.
void excluiItemEstoque(data::SqlConnection& c, int EmpresaID, int EstoqueItemID);

// ---- entries and issues -----------------------------------------------------------------

// One row of a batch.
struct LinhaOperacao {
    int EstoqueItemID = 0;
    QVariant Qtd;               // null when empty
    QDate Data;
    QVariant ValorUnitario;     // entries only; null when empty
    int ColaboradorID = 0;      // issues only; 0 for none
};
// The row checks before a row is kept ('E' entry, 'S' issue), with the
// field the cursor goes to; nothing when the row is good.
std::optional<data::Recusa> validaLinhaOperacao(char operacao, const LinhaOperacao& l);

// Writes a batch of movements of one kind in one transaction: all rows or,
// after an error, none. `DataHora` is the server's moment of recording.
// The stock is not consulted. Returns the rows written.
int gravaOperacoes(data::SqlConnection& c, char operacao, const QList<LinhaOperacao>& linhas, int UsuarioID,
                   const QString& Obs, const QDateTime& DataHora);

// The last purchase of an item: the date and unit price of its latest entry.
struct UltimaCompra {
    QDate Data;
    double ValorUnitario = 0;
};
// The last purchase of every item of the company that has entries, by item.
QHash<int, UltimaCompra> ultimasCompras(data::SqlConnection& c, int EmpresaID);

// The same on the session's central database, for the windows; the batch is
// recorded at the server's moment.
inline QHash<int, UltimaCompra> ultimasCompras(const Sessao& s, int EmpresaID) { return ultimasCompras(*s.conexao, EmpresaID); }
int gravaOperacoes(const Sessao& s, char operacao, const QList<LinhaOperacao>& linhas, int UsuarioID, const QString& Obs);

// ---- reports ----------------------------------------------------------------------------

// The movement report's period on the recording moment: from the start day
// at 00:00 up to (not including) the day after the end day, so the whole
// end day counts.
struct PeriodoRegistro {
    QDateTime de;
    QDateTime ate;   // exclusive
};
PeriodoRegistro periodoRegistro(const QDate& inicio, const QDate& fim);

// The PPE expiry status of a last delivery: days left = VidaEPI less the
// whole days from the delivery to today.
int diasRestantesEPI(const QDate& entrega, int VidaEPI, const QDate& hoje);
// "Vence hoje", "Venceu há N dia(s)", "Irá vencer em N dia(s)".
QString statusVencimentoEPI(int diasRestantes);

} // namespace talvane::leave
