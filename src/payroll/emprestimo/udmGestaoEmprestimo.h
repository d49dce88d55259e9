#pragma once
// The datasets of "Gestão de Empréstimo" and their rules: the company's
// loans (a new one stamped with the company, the server's time and the user;
// a loan needs a title, then a borrower, and every post stamps the change),
// the borrowers and users to choose from, and the current loan's
// instalments (a new one belongs to the current loan; each needs a due date
// and a value; numbered by due date). Refusals go through `aoRecusar` with
// the column, then data::Abort. The window (ufrmGestaoEmprestimo) binds onto
// the datasets.

#include "core/access/sessao.h"
#include "core/data/recusa.h"

#include <QHash>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmGestaoEmprestimo : public QObject {
    Q_OBJECT
public:
    explicit TdmGestaoEmprestimo(Sessao& sessao, QObject* parent = nullptr);
    ~TdmGestaoEmprestimo() override;

    data::ClientDataSet* cdsEmprestimo;  // loans with Qtd, ValorTotal; calcTotalParcela, calcValorTotal
    data::ClientDataSet* cdsColaborador; // borrowers: employees in service, by name (read-only)
    data::ClientDataSet* cdsUsuario;     // users of the company (read-only)
    data::ClientDataSet* cdsParcela;     // the current loan's instalments by due date; calcNumParcela

    // Told of a refused loan (campo "Titulo" or "ColaboradorID") or
    // instalment (campo "DataVencimento" or "Valor").
    data::AoRecusar aoRecusar;

    // Every list of the company; no loan's instalments yet.
    void abre();
    int emprestimoAtual() const;
    // The instalments of loan `EmprestimoID` (none below 1), numbered.
    void abreParcelas(int EmprestimoID);
    // The numbers of the listed instalments, by due date, read again
    // (the numbers show after a refresh); none when `limpa`.
    void numeraParcelas(bool limpa = false);

private:
    Sessao& sessao_;
    QHash<int, int> numeros_;
};

} // namespace talvane
