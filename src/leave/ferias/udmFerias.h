#pragma once
// Domain data module (vacations), created by the main window after sign-in and
// alive for the rest of the run.
//
// It holds the signed-in company's acquisition periods (cdsCF, with
// QtdDiasVencido = days from the database's today to DataSistema) and bookings
// (cdsCFG, with the period's ColaboradorID), and answers every question about
// a period or an employee from them, through lookups rebuilt whenever either
// list opens; only the company counts and the generations reach the database.
//
// The run's module (the main window's) reads its lists at their first use, not
// when it is created: the sign-in and the dashboard need only the company
// counts, which are aggregate statements.

#include "leave/ferias/ferias.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <functional>
#include <vector>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

struct Sessao;

class TdmFerias : public QObject {
    Q_OBJECT
public:
    enum class Leitura {
        Agora,          // the constructor opens both lists
        NoPrimeiroUso,  // the first operation over them (or refreshFerias) opens them
    };
    // Opens both lists for the session's company (or leaves them for their
    // first use); database errors reach the caller.
    explicit TdmFerias(Sessao& sessao, QObject* owner = nullptr, Leitura leitura = Leitura::Agora);
    ~TdmFerias() override;

    data::ClientDataSet* cdsCF = nullptr;   // periods of the company's employees, in key order
    data::ClientDataSet* cdsCFG = nullptr;  // their bookings, by period and key

    // Counts of acquisition periods of the company's active employees not used
    // up (no booking, or under 30 days used): past due; due from today to 30
    // days ahead; due 1 to 6 calendar months ahead. A failure reaches the
    // caller: a count that could not be made is never shown as zero.
    int retornaQtdFeriasVencidasEmpresa(int EmpresaID);
    int retornaQtdFeriasVenceEm30DiasEmpresa(int EmpresaID);
    int retornaQtdFeriasVenceEm6MesEmpresa(int EmpresaID);
    // Creates the company's missing acquisition periods (prcAtualizaFeriasEmpresa
    // with the session's company, in one transaction), then refreshFerias. A
    // failure is not raised: the lists keep their contents and
    // ultimoErroGeraFerias() tells, for the caller to say it in its window.
    void geraFerias();
    // The dashboard's generation, before it reads the counts: only the
    // employees whose periods are behind the server's date
    // (colaboradoresComFeriasPendentes: one grouped statement) are generated,
    // so a refresh that finds nothing reads no period. The saves that change
    // what periods follow from (admission, termination, counting start,
    // collective vacations) generate their employees' periods themselves; this
    // catches the periods that begin as days pass and rows written elsewhere
    // (an import, another program). The lists are read again at their next
    // use, as each refresh brings in what others changed. Returns the periods
    // created; failures as geraFerias (0 then).
    int geraFeriasPendentes();
    const QString& ultimoErroGeraFerias() const { return ultimoErro_; }
    // Reopens the company's periods and bookings.
    void refreshFerias();

    // Operations over the lists. An unknown period gives empty dates, a balance
    // of 30 and 0 days used.
    static QString formataPeriodoAquisitivo(const QDate& DataInicio, const QDate& DataFim);
    QString retornaPeriodoAquisitivo(int ColaboradorFeriasID) const;
    QDate retornaPeriodoAquisitivoInicio(int ColaboradorFeriasID) const;
    QDate retornaPeriodoAquisitivoFim(int ColaboradorFeriasID) const;
    static QDate retornaDataLimite(const QDate& PeriodoAquisitivoFim);
    int retornaSaldoFeriasInteiro(int ColaboradorFeriasID) const;
    int retornaDiasGozados(int ColaboradorFeriasID) const;
    // Days used as the period list and the due report show them: "Nenhum" for
    // 0, "Programada" for a booking not yet begun (-1), else "N Dia(s)".
    static QString textoDiasGozados(int dias);
    bool verificaFeriasEstaVencida(int ColaboradorFeriasID) const;
    QString retornaDatasProgramadas(int ColaboradorID) const;
    int retornaQtdFeriasVencidas(int ColaboradorID) const;
    int retornaQtdFeriasAVencer(int ColaboradorID) const;
    int retornaQtdFeriasGozadas(int ColaboradorID) const;
    int retornaQtdFeriasProgramadas(int ColaboradorID) const;
    QDate retornaUltimaFeriasAVencer(int ColaboradorID) const;
    // Number of the employee's periods.
    int retornaQtdPeriodos(int ColaboradorID) const;

    // The workstation's moment the rules compare with (tests fix it).
    std::function<QDateTime()> agora;

private:
    // Opens the lists when they were never read or are due for a reload.
    void garanteListas() const;
    void indexaPeriodos();
    void indexaGozos();
    const leave::PeriodoFerias* periodo(int ColaboradorFeriasID) const;
    leave::Gozos gozos(int ColaboradorFeriasID) const;
    int contaPorColaborador(int ColaboradorID,
                            const std::function<bool(const leave::PeriodoFerias&, const leave::Gozos&)>& conta) const;
    int contaEmpresa(int EmpresaID, leave::VencimentoFerias janela);

    Sessao& sessao_;

    std::vector<leave::PeriodoFerias> periodos_;
    QHash<int, int> periodoPorID_;                   // ColaboradorFeriasID -> index
    QHash<int, std::vector<int>> periodosPorColaborador_;
    std::vector<leave::GozoFerias> gozos_;
    QHash<int, std::vector<int>> gozosPorPeriodo_;   // ColaboradorFeriasID -> indexes in key order
    QString ultimoErro_;
    bool listasAtuais_ = false;   // the lists were read and no reload is due
};

// The run's vacation module, the one the session keeps (the main window's);
// otherwise (a window run on its own) a module of the session's company owned
// by `dono`.
TdmFerias& moduloFerias(Sessao& sessao, QObject* dono);

} // namespace talvane
