#pragma once
// The data of the signed-in company's own windows: "Dados da Empresa"
// (TfrmEmpresa: the company row, its bank accounts, the state and city lists)
// and "Missão, Visão e Valores" (TfrmMVV: the company's three texts). The
// module holds the datasets, statements and rules and needs no widget; the
// windows build their widgets over these datasets and show what the module
// refuses (`aoRecusar`).

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmEmpresa : public QObject {
    Q_OBJECT
public:
    explicit TdmEmpresa(Sessao& sessao, QObject* parent = nullptr);
    ~TdmEmpresa() override;

    data::ClientDataSet* cdsEmpresa;        // the row of the session's company
    data::ClientDataSet* cdsBanco;          // the bank list (read only)
    data::ClientDataSet* cdsEmpresaBanco;   // the company's accounts; NomeBanco looked up
    data::ClientDataSet* cdsEstado;         // states
    data::ClientDataSet* cdsCidade;         // cities
    data::ClientDataSet* cdsMVV;            // EmpresaID, Missao, Visao, Valores of the company

    people::AoRecusar aoRecusar;

    // Opens the company row, the banks, the accounts, the states and cities;
    // the row is left in edit unless read only.
    void abre();
    void editaEmpresa();
    // Refuses a blank or invalid tax number (column CNPJ).
    void verificaCNPJ();
    // Checks, posts and applies the company row; the session takes the new
    // trade name. Refusals and database errors are raised.
    void grava();
    // Drops pending changes and closes the datasets.
    void fecha();

    // Names for the company report.
    QString nomeEstado(const QVariant& EstadoID);
    QString nomeCidade(const QVariant& CidadeID);
    // One entry per account: bank, branch office, account, note.
    QList<QStringList> contasBancarias();

    // "Missão, Visão e Valores": opened in edit; saved with grava.
    void abreMVV();
    void gravaMVV();

private:
    Sessao& sessao_;
};

} // namespace talvane
