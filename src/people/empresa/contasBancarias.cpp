/*
 * Builds the bank list and the account dataset that looks bank names up in it, checks an account
 * row and saves it. The two builders only configure their datasets and open neither, so the caller
 * opens them and supplies any parameter its filter names. A refusal comes back as text plus a
 * column name, which leaves the way of showing it to the data module.
 */
#include "people/empresa/contasBancarias.h"

#include "core/data/clientdataset.h"

namespace talvane::people {

using namespace talvane::data;

QString sqlListaBancos() {
    // Joining text with NULL gives NULL in SQL, so COALESCE keeps a bank without a number
    // readable, as "() Nome" instead of nothing; BancoID settles the order of equal names.
    return QStringLiteral("SELECT BancoID, Numero, Nome, '(' || COALESCE(Numero, '') || ') ' || COALESCE(Nome, '') "
                          "AS NomeExibicao FROM Banco ORDER BY Nome COLLATE PTBR, BancoID");
}

ClientDataSet* criaListaBancos(QObject* dono, SqlConnection* c) {
    auto* bancos = new ClientDataSet(dono, QStringLiteral("cdsBanco"));
    bancos->setConnection(c);
    bancos->setCommandText(sqlListaBancos());
    bancos->setReadOnly(true);
    return bancos;
}

ClientDataSet* criaContasBancarias(QObject* dono, SqlConnection* c, const QString& filtro, ClientDataSet* bancos) {
    auto* contas = new ClientDataSet(dono, QStringLiteral("cdsEmpresaBanco"));
    contas->setConnection(c);
    contas->setCommandText(
        QStringLiteral("SELECT EmpresaBancoID, BancoID, EmpresaID, Agencia, ContaCorrente, Observacao FROM EmpresaBanco "
                       "WHERE ") +
        filtro + QStringLiteral(" ORDER BY EmpresaBancoID"));
    contas->setUpdateTable(QStringLiteral("EmpresaBanco"));
    contas->setKeyFields(QStringLiteral("EmpresaBancoID"));
    contas->addLookupField(QStringLiteral("NomeBanco"), FieldType::String, QStringLiteral("BancoID"), bancos,
                           QStringLiteral("BancoID"), QStringLiteral("NomeExibicao"), 250);
    contas->addLookupField(QStringLiteral("Banco"), FieldType::String, QStringLiteral("BancoID"), bancos,
                           QStringLiteral("BancoID"), QStringLiteral("Nome"), 250);
    return contas;
}

QString recusaContaBancaria(ClientDataSet& conta, const QString& semBanco, const QString& semAgencia,
                            const QString& semConta, QString* coluna) {
    auto recusa = [coluna](const QString& campo, const QString& texto) {
        if (coluna) *coluna = campo;
        return texto;
    };
    // The first failure wins: a row with neither bank nor agency reports the bank. The column
    // given is NomeBanco, the lookup the grid shows, because BancoID has no column there.
    if (conta.fieldByName(QStringLiteral("BancoID")).isNull()) return recusa(QStringLiteral("NomeBanco"), semBanco);
    if (conta.fieldByName(QStringLiteral("Agencia")).asString().trimmed().isEmpty())
        return recusa(QStringLiteral("Agencia"), semAgencia);
    if (conta.fieldByName(QStringLiteral("ContaCorrente")).asString().trimmed().isEmpty())
        return recusa(QStringLiteral("ContaCorrente"), semConta);
    if (coluna) coluna->clear();
    return QString();
}

bool gravaConta(ClientDataSet& contas, const std::function<void()>& releitura) {
    if (!contas.isEditing()) return true;
    contas.post();
    // A change the reconcile dialog left unapplied stays pending.
    if (contas.applyUpdates() > 0) return false;
    // The key is taken before the refresh reloads the rows, and the search comes last because
    // releitura may set a filter and move the cursor.
    const QVariant id = contas.fieldValue(QStringLiteral("EmpresaBancoID"));
    contas.refresh();
    if (releitura) releitura();
    contas.locate(QStringLiteral("EmpresaBancoID"), id);
    return true;
}

} // namespace talvane::people
