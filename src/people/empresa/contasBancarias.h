#pragma once
// The bank list and the bank accounts of a company and its branches, shared
// by the company data modules, and the checks of an account before it is
// posted. No widgets here.

#include <QString>

#include <functional>

class QObject;

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::people {

// The bank list of every window that picks a bank: BancoID, Numero, Nome and
// NomeExibicao ("(104) Caixa Econômica Federal"), by name.
QString sqlListaBancos();
// "cdsBanco": that list, read only.
data::ClientDataSet* criaListaBancos(QObject* dono, data::SqlConnection* c);

// "cdsEmpresaBanco": the EmpresaBanco rows the WHERE clause `filtro` chooses
// (it may use :EmpresaID), by EmpresaBancoID, updatable, with the bank's name
// looked up from `bancos` as NomeBanco, in the list's form "(104) Caixa...",
// and as Banco, the name alone (messages, the company report).
data::ClientDataSet* criaContasBancarias(QObject* dono, data::SqlConnection* c, const QString& filtro,
                                         data::ClientDataSet* bancos);

// The first refusal of the current account row: no bank, a blank agency or a
// blank account number, each with the window's own text. Empty when all is well.
// `coluna` receives the field of the grid column refused (NomeBanco, Agencia
// or ContaCorrente).
QString recusaContaBancaria(data::ClientDataSet& conta, const QString& semBanco, const QString& semAgencia,
                            const QString& semConta, QString* coluna = nullptr);

// Saves the account row being edited: post, apply, read the accounts again
// (then `releitura`, e.g. a filter) and stand on the saved row. False when a
// change stays unapplied; refusals and errors are raised.
bool gravaConta(data::ClientDataSet& contas, const std::function<void()>& releitura = {});

} // namespace talvane::people
