#pragma once
// Loans and their instalments: the instalment checks, the generator of a down
// payment and monthly instalments, and the writes of a loan's instalments with
// the loan's change stamp, each in one transaction.

#include "core/data/recusa.h"
#include <optional>
#include "core/access/sessao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::payroll {

struct ParcelaNova {
    QString Descricao;
    QVariant Valor;        // money; null when not typed
    QDate DataVencimento;
};

// The instalment refusal and the field to focus ("Atenção"); none when accepted.
std::optional<data::Recusa> verificaParcela(const QDate& DataVencimento, const QVariant& Valor);

// The loan refusal (title, then borrower).
std::optional<data::Recusa> verificaEmprestimo(const QString& Titulo, int ColaboradorID);

// The due date one calendar month after `anterior`: a day missing in the next
// month becomes that month's last day (31/01 -> 28/02 or 29/02).
QDate proximoVencimento(const QDate& anterior);

// What the generation dialog typed.
struct ConfigParcelas {
    bool considerarEntrada = false;
    QString valorEntrada;      // digits only, as typed
    QDate dataEntrada;
    QString valorParcela;
    QString quantidade;
    QDate inicio;
};
// The dialog's checks (box ticked without a down payment, no instalment value,
// no quantity), then the rows: the down payment first, then the quantity of
// instalments from `inicio`, each one month after the previous due date.
std::optional<data::Recusa> verificaConfigParcelas(const ConfigParcelas& c);
QList<ParcelaNova> geraParcelas(const ConfigParcelas& c);

// Inserts the instalments of a loan and stamps the loan (UltimaAlteracao,
// UsuarioIDAlteracao) in one transaction. Every row is checked first; the
// first refusal is returned and nothing is written.
std::optional<data::Recusa> insereParcelas(data::SqlConnection& c, int EmprestimoID, const QList<ParcelaNova>& parcelas,
                                           int UsuarioID, const QDateTime& agora);

// Stamps the loan after a change of its instalments.
void carimbaEmprestimo(data::SqlConnection& c, int EmprestimoID, int UsuarioID, const QDateTime& agora);

// n of n/m: the position of an instalment among its loan's instalments ordered
// by due date (then key).
struct ParcelaOrdem {
    int id = 0;
    QDate vencimento;
};
QList<int> numeraParcelas(QList<ParcelaOrdem> parcelas);   // the numbers in the given order

// ---- on the session: its central connection and company ------------------------------------

// The writers stamp the session's user.
inline std::optional<data::Recusa> insereParcelas(const Sessao& s, int EmprestimoID, const QList<ParcelaNova>& parcelas,
                                                  const QDateTime& agora) {
    return insereParcelas(*s.conexao, EmprestimoID, parcelas, s.UsuarioID, agora);
}
inline void carimbaEmprestimo(const Sessao& s, int EmprestimoID, const QDateTime& agora) {
    carimbaEmprestimo(*s.conexao, EmprestimoID, s.UsuarioID, agora);
}

// The loan window's lists on the session's connection: loans (table
// Emprestimo), employees, users, instalments (table EmprestimoParcela).
struct ListasEmprestimo {
    data::ClientDataSet *Emprestimo, *Colaborador, *Usuario, *Parcela;
};
ListasEmprestimo criaListasEmprestimo(QObject* dono, const Sessao& s);
// The server's clock to the second (a loan's creation and change stamps).
QDateTime agoraEmSegundos(const Sessao& s);
// Applies the instalments' pending changes and stamps the loan with the
// session's user and the server's clock, in one transaction. False, nothing
// written, when the apply is refused (a conflict).
bool aplicaParcelas(const Sessao& s, data::ClientDataSet& parcelas, int EmprestimoID);

} // namespace talvane::payroll
