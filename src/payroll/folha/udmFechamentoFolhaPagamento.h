#pragma once
// The data of the payroll closing screen (TfrmFechamentoFolhaPagamento): the
// months of a year with the employees to be paid and those paid, the
// employees of a month with their validated records, and the deletion and
// next-month copy of records. Everything is restricted to the signed-in
// company.

#include "core/access/sessao.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFechamentoFolhaPagamento : public QObject {
    Q_OBJECT
public:
    explicit TdmFechamentoFolhaPagamento(Sessao& sessao, QObject* parent = nullptr);
    ~TdmFechamentoFolhaPagamento() override;

    // Months of the chosen year: Mes, QtdFunc, calcDataReferencia,
    // calcMesRef, calcQtdFolha, calcDataExibe (in memory).
    data::ClientDataSet* cdsMes;
    // Employees of the current month: ColaboradorID, Nome, Titulo,
    // calcFolhaPgtoVerificada, calcQtdFolhaPgto (in memory).
    data::ClientDataSet* cdsColaborador;
    // Validated records of the current employee in the current month.
    data::ClientDataSet* cdsFolha;

    // The years offered: 2016 up to the current year + 1.
    static QList<int> anos(const QDate& hoje);
    // Rebuilds the month list of `ano` (months up to next month in the current
    // year, none for a later year). One statement gives every month's count.
    void atualizaMeses(int ano, const QDate& hoje);
    int ano() const { return ano_; }
    // The first day of the current month row; invalid without one.
    QDate mesAtual() const;
    // Loads the employees of the current month row.
    void abreColaboradores();
    // Loads the current employee's validated records of the month.
    void abreFolhas();

    // Ids of the employee's validated records of the current month.
    QList<int> folhasDoMes(int ColaboradorID) const;
    // Copies the employees' validated records of the month to the next month
    // in one transaction. Refuses (returns false, nothing copied) when one of
    // them has none.
    bool copia(const QList<int>& colaboradores);
    void excluiFolha(int FolhaPagamentoID);
    // The records the "Imprimir Holerite" prints for an employee.
    QList<int> holerites(int ColaboradorID) const;

private:
    Sessao& sessao_;
    int ano_ = 0;
};

} // namespace talvane
