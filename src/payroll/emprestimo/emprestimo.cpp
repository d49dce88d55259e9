/*
 * Checks loans and instalments, generates instalment rows and writes them together with the loan's
 * change stamp. The checks return a refusal naming the field to focus, or nothing when the input
 * is accepted. geraParcelas expects input that verificaConfigParcelas has passed, and its rows are
 * checked again one by one in insereParcelas. Both writers stamp the loan inside the same
 * transaction as its instalments, so neither is committed without the other.
 */
#include "payroll/emprestimo/emprestimo.h"
#include "core/access/conjuntosessao.h"

#include "payroll/folha/consultasFolha.h"
#include "core/data/relogio.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"

#include <algorithm>

namespace talvane::payroll {

using namespace talvane::data;

namespace {
const QString kTituloParcela = QStringLiteral("Atenção");
}

std::optional<data::Recusa> verificaParcela(const QDate& DataVencimento, const QVariant& Valor) {
    if (!DataVencimento.isValid())
        return data::Recusa{QStringLiteral("Necessário informar uma Data do Vencimento da Parcela."),
                            QStringLiteral("DataVencimento"), kTituloParcela};
    if (Valor.isNull() || !Valor.isValid())
        return data::Recusa{QStringLiteral("Necessário informar um Valor da Parcela."), QStringLiteral("Valor"),
                            kTituloParcela};
    // Written as a negated comparison so that NaN is refused too, along with zero, negatives and
    // text that does not convert.
    if (!(Valor.toDouble() > 0))
        return data::Recusa{QStringLiteral("Necessário informar um Valor da Parcela maior que zero."),
                            QStringLiteral("Valor"), kTituloParcela};
    return std::nullopt;
}

std::optional<data::Recusa> verificaEmprestimo(const QString& Titulo, int ColaboradorID) {
    if (Titulo.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar um título."), QStringLiteral("Titulo"), kTituloParcela};
    if (ColaboradorID <= 0)
        return data::Recusa{QStringLiteral("Necessário selecionar um colaborador."), QStringLiteral("ColaboradorID"),
                            kTituloParcela};
    return std::nullopt;
}

QDate proximoVencimento(const QDate& anterior) { return anterior.addMonths(1); }

// Only blank fields are refused here; whether the texts are numbers is not tested. The down
// payment counts only when its box is ticked.
std::optional<data::Recusa> verificaConfigParcelas(const ConfigParcelas& c) {
    if (c.considerarEntrada && c.valorEntrada.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar um valor de entrada."), QStringLiteral("edtValorEntrada"),
                            kTituloParcela};
    if (c.valorParcela.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar o valor da parcela."), QStringLiteral("edtValorParcela"),
                            kTituloParcela};
    if (c.quantidade.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar a quantidade de parcelas."),
                            QStringLiteral("edtQtdParcelas"), kTituloParcela};
    return std::nullopt;
}

// With a down payment of 500, instalments of 200, quantity 3 and a start on 31/01/2023, the rows
// are 500 on dataEntrada, then 200 on 31/01, 28/02 and 28/03. Each date comes from the previous
// one, so a day shortened by February stays shortened.
QList<ParcelaNova> geraParcelas(const ConfigParcelas& c) {
    QList<ParcelaNova> r;
    if (c.considerarEntrada) r.append({QString(), QVariant(c.valorEntrada.trimmed().toDouble()), c.dataEntrada});
    const int n = c.quantidade.trimmed().toInt();
    const double valor = c.valorParcela.trimmed().toDouble();
    QDate vencimento = c.inicio;
    for (int k = 0; k < n; ++k) {
        if (k > 0) vencimento = proximoVencimento(vencimento);
        r.append({QString(), QVariant(valor), vencimento});
    }
    return r;
}

// Opens no transaction of its own; the writers here call it before their commit.
void carimbaEmprestimo(SqlConnection& c, int EmprestimoID, int UsuarioID, const QDateTime& agora) {
    c.execute(QStringLiteral("UPDATE Emprestimo SET UltimaAlteracao = :A, UsuarioIDAlteracao = :U WHERE EmprestimoID = :E"),
              {{QStringLiteral("A"), agora}, {QStringLiteral("U"), UsuarioID}, {QStringLiteral("E"), EmprestimoID}});
}

std::optional<data::Recusa> insereParcelas(SqlConnection& c, int EmprestimoID, const QList<ParcelaNova>& parcelas,
                                           int UsuarioID, const QDateTime& agora) {
    // All rows are checked before the transaction starts, so a refusal of the last row leaves none
    // of the earlier ones inserted.
    for (const ParcelaNova& p : parcelas)
        if (std::optional<data::Recusa> r = verificaParcela(p.DataVencimento, p.Valor)) return r;
    Transaction tx(c);
    for (const ParcelaNova& p : parcelas)
        c.execute(QStringLiteral("INSERT INTO EmprestimoParcela (EmprestimoID, Descricao, Valor, DataVencimento) "
                                 "VALUES (:E, :D, :V, :Venc)"),
                  {{QStringLiteral("E"), EmprestimoID},
                   {QStringLiteral("D"), p.Descricao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.Descricao)},
                   {QStringLiteral("V"), p.Valor.toDouble()},
                   {QStringLiteral("Venc"), p.DataVencimento}});
    // The stamp is written even when the list of instalments is empty.
    carimbaEmprestimo(c, EmprestimoID, UsuarioID, agora);
    tx.commit();
    return std::nullopt;
}

QList<int> numeraParcelas(QList<ParcelaOrdem> parcelas) {
    QList<int> ordem(parcelas.size());
    for (int i = 0; i < parcelas.size(); ++i) ordem[i] = i;
    // Sorts positions, not rows, so the numbers can be returned in the caller's order. Rows
    // without a due date go last; on equal dates the lower key goes first, and rows without a key
    // follow, in their given order thanks to the stable sort.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const ParcelaOrdem &x = parcelas[a], &y = parcelas[b];
        if (x.vencimento != y.vencimento) {
            if (!x.vencimento.isValid()) return false;
            if (!y.vencimento.isValid()) return true;
            return x.vencimento < y.vencimento;
        }
        return x.id > 0 && (y.id <= 0 || x.id < y.id);
    });
    QList<int> numeros(parcelas.size());
    // Turns the sorted positions back into numbers. Keys 7, 5 and 0 due 10/03, 10/02 and 10/03
    // sort as positions 1, 0, 2, which gives the numbers 2, 1, 3.
    for (int pos = 0; pos < ordem.size(); ++pos) numeros[ordem[pos]] = pos + 1;
    return numeros;
}

// ---- the window's lists and writes ----------------------------------------------------------

ListasEmprestimo criaListasEmprestimo(QObject* dono, const Sessao& s) {
    ListasEmprestimo l;
    l.Emprestimo = conjuntoNaSessao(dono, s, QStringLiteral("cdsEmprestimo"), consultas::emprestimos());
    // Only the loans and the instalments get an update table and key; the employee and user lists
    // are set up without them.
    l.Emprestimo->setUpdateTable(QStringLiteral("Emprestimo"));
    l.Emprestimo->setKeyFields(QStringLiteral("EmprestimoID"));
    l.Colaborador = conjuntoNaSessao(dono, s, QStringLiteral("cdsColaborador"), consultas::colaboradoresDoEmprestimo());
    l.Usuario = conjuntoNaSessao(dono, s, QStringLiteral("cdsUsuario"), consultas::usuariosDaEmpresa());
    l.Parcela = conjuntoNaSessao(dono, s, QStringLiteral("cdsParcela"), consultas::parcelasDoEmprestimo());
    l.Parcela->setUpdateTable(QStringLiteral("EmprestimoParcela"));
    l.Parcela->setKeyFields(QStringLiteral("EmprestimoParcelaID"));
    return l;
}

QDateTime agoraEmSegundos(const Sessao& s) {
    const QDateTime a = dataHoraServidor(*s.conexao);
    // Rebuilt without milliseconds: 14:05:09.730 becomes 14:05:09.
    return QDateTime(a.date(), QTime(a.time().hour(), a.time().minute(), a.time().second()));
}

bool aplicaParcelas(const Sessao& s, ClientDataSet& parcelas, int EmprestimoID) {
    Transaction tx(*s.conexao);
    // A positive result leaves before the stamp and the commit, so the loan is not marked as
    // changed by a refused apply.
    if (parcelas.applyUpdates(-1) > 0) return false;
    carimbaEmprestimo(*s.conexao, EmprestimoID, s.UsuarioID, agoraEmSegundos(s));
    tx.commit();
    return true;
}

} // namespace talvane::payroll
