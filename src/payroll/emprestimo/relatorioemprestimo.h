#pragma once
// The loan instalment report ("rvpEmprestimoParcelas"): loans with their full
// totals and, under each, the instalments that pass the filters numbered
// "n/m" among all of the loan's instalments by due date. Ids and dates are
// bound, never written into the statement.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::payroll {

enum class FiltroParcelas { Ambas = 0, AReceber = 1, JaRecebido = 2 };

struct FiltroRelatorioParcelas {
    bool ignorarPeriodo = false;
    QDate inicio, termino;                 // both included
    FiltroParcelas situacao = FiltroParcelas::Ambas;
    bool especificos = false;              // only the loans in `emprestimos`
    QList<int> emprestimos;
};

struct ParcelaRel {
    int EmprestimoParcelaID = 0;
    QString calcNum;                       // "n/m"
    QString Descricao;
    double Valor = 0;
    QDate DataVencimento, DataPagamento;
    QString FormaPag;
};
struct EmprestimoRel {
    int EmprestimoID = 0;
    QString Titulo, calcCol;
    int TotalParcelas = 0, TotalPagas = 0;
    double TotalEmprestimo = 0, TotalEmprestimoPago = 0, TotalEmprestimoFalta = 0;
    QList<ParcelaRel> parcelas;            // by due date, then value
};

// The choice list: the company's loans with at least one instalment.
struct EmprestimoEscolha {
    int EmprestimoID = 0;
    QString Titulo, Nome;
    int TotalParcelas = 0, TotalPagas = 0;
};
QList<EmprestimoEscolha> leEmprestimosEscolha(data::SqlConnection& c, int EmpresaID);

QList<EmprestimoRel> leRelatorioParcelas(data::SqlConnection& c, int EmpresaID, const FiltroRelatorioParcelas& f);
report::Document relatorioParcelas(const QList<EmprestimoRel>& linhas, const QImage& logo);

// ---- on the session: its central connection and company ------------------------------------

inline QList<EmprestimoEscolha> leEmprestimosEscolha(const Sessao& s) {
    return leEmprestimosEscolha(*s.conexao, s.EmpresaID);
}
inline QList<EmprestimoRel> leRelatorioParcelas(const Sessao& s, const FiltroRelatorioParcelas& f) {
    return leRelatorioParcelas(*s.conexao, s.EmpresaID, f);
}

} // namespace talvane::payroll
