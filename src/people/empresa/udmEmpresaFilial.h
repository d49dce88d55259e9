#pragma once
// The data of the branch register (TfrmEmpresaFilial and its edit dialog
// TfrmEmpresaFilialAdicionar): the head office, its branches (Empresa rows
// whose EmpresaMatrizID is the session's company), the bank accounts of both,
// the bank, state and city lists, and the branch rules. It needs no widget;
// the windows build their widgets over these datasets and show what the
// module refuses (`aoRecusar`, with the column refused).

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QObject>
#include <QString>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::people {

// The head office's contact data and address copied into a new branch:
// WebSite, Contato, Telefone, Email, Endereco, Numero, Bairro, CEP, and
// EstadoID and CidadeID when above 0. Names and tax number are never copied.
void copiaDadosMatriz(data::ClientDataSet& matriz, data::ClientDataSet& filial);

// The first refusal of a branch's required data, checked in this order:
// legal name, trade name, tax number (blank or the unfilled pattern), valid
// tax number. `campo` receives the column refused. Empty when all is well.
QString validaFilial(const QString& razaoSocial, const QString& nomeFantasia, const QString& cnpj,
                     QString* campo = nullptr);

// Persons whose branch is the given one.
int colaboradoresDaFilial(data::SqlConnection& c, int filialID);
// In one transaction: the persons of the branch are left with no branch and
// the branch row of that head office is deleted (its bank accounts go with
// it). Returns the number of persons changed.
int excluiFilial(data::SqlConnection& c, int empresaMatrizID, int filialID);

} // namespace talvane::people

namespace talvane {

class TdmEmpresaFilial : public QObject {
    Q_OBJECT
public:
    explicit TdmEmpresaFilial(Sessao& sessao, QObject* parent = nullptr);
    ~TdmEmpresaFilial() override;

    data::ClientDataSet* cdsMatriz;        // the head office (read only)
    data::ClientDataSet* cdsFilial;        // its branches
    data::ClientDataSet* cdsEmpresaBanco;  // accounts of the head office and the branches, shown per branch
    data::ClientDataSet* cdsBanco;         // the bank list
    data::ClientDataSet* cdsEstado;        // states
    data::ClientDataSet* cdsCidade;        // cities

    people::AoRecusar aoRecusar;

    // Re-reads the head office, the branches (staying on the current one) and the accounts.
    void carrega();
    // Accounts of the head office itself.
    int qtdBancosMatriz();
    // The accounts shown are those of the current branch (none without a branch).
    void filtraBancos();
    // "Nenhuma filial cadastrada", "Total de 1 Filial", "Total de N Filiais".
    QString textoTotal() const;

    // The head office's contact and address copied into the branch being created.
    void importaMatriz();
    // Posts a pending branch edit (running its checks) and applies it; a new
    // branch is found again and its accounts shown. False when a change stays
    // pending; refusals and errors are raised.
    bool gravaFilial();
    // Persons of the current branch.
    int colaboradoresDaFilialAtual();
    // Frees the current branch's persons and deletes it (one transaction), then re-reads.
    void excluiFilialAtual();
    // Drops every change of accounts and branch not yet applied.
    void cancelaAlteracoes();

    // Posts, applies and re-reads the account being edited (false when a change stays pending).
    bool gravaConta();
    // Deletes and applies the current account (false when the deletion stays pending).
    bool excluiConta();
    void fecha();

private:
    Sessao& sessao_;
};

} // namespace talvane
