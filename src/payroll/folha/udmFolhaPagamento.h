#pragma once
// Domain data module (payroll), created by the main window after sign-in and
// alive for the rest of the run.
//
// Its creation loads the tax tables shared by all companies, each on a fresh
// connection: INSS brackets per year, the FGTS rate per year and the IRRF
// brackets (the payroll computation reloads IRRF for the date it computes).
// The computation itself lives in payroll/folha.h as functions of a
// connection; the module's operations run them on the session's connection
// with the tables it holds.

#include "core/access/sessao.h"
#include "payroll/folha/folha.h"

#include <QDate>
#include <QList>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFolhaPagamento : public QObject {
    Q_OBJECT
public:
    // Loads the three tables from the session's central database; database
    // errors reach the caller.
    explicit TdmFolhaPagamento(Sessao& sessao, QObject* owner = nullptr);
    ~TdmFolhaPagamento() override;

    data::ClientDataSet* cdsINSS = nullptr;  // INSSID, Ano, ValorInicio, ValorFinal, Aliquota (by key)
    data::ClientDataSet* cdsFGTS = nullptr;  // FGTSID, Ano, Aliquota
    data::ClientDataSet* cdsIRRF = nullptr;  // IRPFID, DataInicio, DataTermino, ValorInicio, ValorFinal, Aliquota, DeduzirIR, DescontoDependente

    // The INSS and FGTS rows as loaded.
    const payroll::TabelasImposto& tabelas() const { return tabelas_; }
    // Told when a year has no INSS rows (the computation goes on).
    payroll::Avisar avisar;

    bool verificaTabelaINSS(int Ano) const { return tabelas_.temINSS(Ano); }
    void insereSalario(int FolhaPagamentoID, double Salario);
    void insereINSS(int Ano, int FolhaPagamenID, double SalarioBase);
    void insereBeneficios(int FolhaPagamentoID, int ColaboradorID, int Ano, int Mes);
    double insereIRRF(const QDate& Data, int FolhaPagamentoID, int ColaboradorID, double SalarioDescontandoINSS);
    double retornaValorFGTS(double SalarioBase, int Ano) const;
    int retornaQtdDependentes(int ColaboradorID);
    QList<int> retornaFolhaPagamentoIDRelatorioHolerite(int ColaboradorID, const QDate& ReferenciaInicio,
                                                        const QDate& ReferenciaFim);

private:
    Sessao& sessao_;
    payroll::TabelasImposto tabelas_;
};

} // namespace talvane

namespace talvane::payroll {
// The tax tables of the run: those the session's payroll module loaded when
// it keeps one, otherwise read now from the session's database.
TabelasImposto tabelasImposto(Sessao& sessao);
// retornaFolhaPagamentoIDRelatorioHolerite on the session's connection.
inline QList<int> retornaFolhaPagamentoIDRelatorioHolerite(const Sessao& s, int ColaboradorID,
                                                           const QDate& ReferenciaInicio, const QDate& ReferenciaFim) {
    return retornaFolhaPagamentoIDRelatorioHolerite(*s.conexao, ColaboradorID, ReferenciaInicio, ReferenciaFim);
}
}
