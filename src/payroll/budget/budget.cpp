/*
 * Writes budget rows together with their log text, checks what the user typed, and computes the
 * figures behind the budget charts. A logged write opens a Transaction, reads the row through
 * leLinha, changes it, builds the description from the column table in tabelaLog and calls
 * BudgetLog before the commit, so leaving early drops the change and its log row together. The
 * checks and calculaBurndown touch no database: the caller reads the inputs first, for example
 * with categoriasDoBudget or gastoPorDiaBudget, and passes them in. The writers do not run the
 * checks themselves, so a caller has to do that beforehand.
 */
#include "payroll/budget/budget.h"
#include "core/access/conjuntosessao.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "payroll/budget/consultasBudget.h"
#include "payroll/pecas.h"

#include <cmath>

namespace talvane::payroll {

using namespace talvane::data;

namespace {

// Ties a log type to its table, its key column and the columns worth describing. The order of
// colunas is the order of the text in the log, and a column left out of it can change without
// being mentioned there.
struct TabelaLog {
    const char* tabela;
    const char* chave;
    // Columns described in the log, with their captions.
    QList<QPair<QString, QString>> colunas;
};

// The tables are function statics, built once and alive until the program ends, which is why a
// reference can be returned and its strings kept by pointer.
const TabelaLog& tabelaLog(TipoLogBudget tipo) {
    static const TabelaLog budget{"Budget", "BudgetID",
                                  {{QStringLiteral("Titulo"), QStringLiteral("Título")},
                                   {QStringLiteral("DataInicio"), QStringLiteral("Início")},
                                   {QStringLiteral("DataTermino"), QStringLiteral("Término")},
                                   {QStringLiteral("EquipeID"), QStringLiteral("Equipe")},
                                   {QStringLiteral("Obs"), QStringLiteral("Observação")}}};
    static const TabelaLog orcamento{"BudgetCategoria", "BudgetCategoriaID",
                                     {{QStringLiteral("CategoriaID"), QStringLiteral("Categoria")},
                                      {QStringLiteral("Orcamento"), QStringLiteral("Valor")}}};
    static const TabelaLog operacao{"BudgetOperacao", "BudgetOperacaoID",
                                    {{QStringLiteral("Titulo"), QStringLiteral("Título")},
                                     {QStringLiteral("CategoriaID"), QStringLiteral("Categoria")},
                                     {QStringLiteral("Valor"), QStringLiteral("Valor")},
                                     {QStringLiteral("Data"), QStringLiteral("Data")},
                                     {QStringLiteral("Obs"), QStringLiteral("Observação")}}};
    // Operacao leaves the switch and is returned below it, so the function has a result on every
    // path.
    switch (tipo) {
    case TipoLogBudget::Budget: return budget;
    case TipoLogBudget::Orcamento: return orcamento;
    case TipoLogBudget::Operacao: break;
    }
    return operacao;
}

// Turns a column value into log text. Ids such as EquipeID or CategoriaID have no case of their
// own and appear as plain numbers, so moving a budget from team 4 to team 7 reads "Equipe: 4 ->
// 7".
QString textoValor(const QString& coluna, const QVariant& v) {
    // Tested first, because a null amount would otherwise convert to 0 and be logged as money
    // instead of as empty.
    if (v.isNull() || !v.isValid()) return QStringLiteral("(vazio)");
    // Money is recognised by column name, not by type, so an amount column added to tabelaLog has
    // to be added here too.
    if (coluna == QLatin1String("Orcamento") || coluna == QLatin1String("Valor")) return fmt::money(v.toDouble());
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Decides whether a column counts as changed. Null and invalid are the same thing here, and a null
// equals only another null, so going from empty to 0 is logged as a change.
bool mesmoValor(const QVariant& a, const QVariant& b) {
    const bool na = a.isNull() || !a.isValid(), nb = b.isNull() || !b.isValid();
    if (na || nb) return na == nb;
    // One double is enough to compare as numbers, so an integer 100 read before and a 100.0 read
    // after do not count as a change, nor does a rounding difference below 1e-9.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
    // If either side is a pure date the time of the other is ignored, so the same day held as
    // QDate and as QDateTime is equal.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) return a.toDate() == b.toDate();
    return a.toString() == b.toString();
}

// The row of `tipo` by key as the database holds it now (empty when gone).
QVariantMap leLinha(SqlConnection& c, TipoLogBudget tipo, const QVariant& chave) {
    const TabelaLog& t = tabelaLog(tipo);
    // Table and key names cannot be bound as parameters, so they are put into the text; they come
    // only from the constants in tabelaLog, while the key value is bound.
    SqlQuery q(&c, QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(QLatin1String(t.tabela), QLatin1String(t.chave)));
    q.bind(QStringLiteral("K"), chave);
    q.open();
    QVariantMap r;
    if (q.eof()) return r;
    // Names are stored in lower case and valorDe lowers the name it looks for, so lookups do not
    // depend on how the database spells a column. Read the map through valorDe, since a direct
    // lookup of "BudgetID" would find nothing.
    for (int i = 0; i < int(q.columns().size()); ++i) r.insert(q.columns()[size_t(i)].name.toLower(), q.value(i));
    return r;
}

// A column the row does not have gives an invalid QVariant, not an error. Budget rows have no
// CategoriaID, for instance, and BudgetLog then stores NULL for it.
QVariant valorDe(const QVariantMap& linha, const QString& coluna) { return linha.value(coluna.toLower()); }

} // namespace

// ---- the change log ----------------------------------------------------------------------------

QString comentarioLogBudget(TipoLogBudget tipo, QChar acao) {
    // Any letter other than 'I' and 'E' falls through to the wording for a change.
    const bool ins = acao == QLatin1Char('I'), exc = acao == QLatin1Char('E');
    switch (tipo) {
    case TipoLogBudget::Budget:
        return ins ? QStringLiteral("Budget inserido") : exc ? QStringLiteral("Budget excluído") : QStringLiteral("Budget alterado");
    case TipoLogBudget::Orcamento:
        return ins ? QStringLiteral("Orçamento inserido")
                   : exc ? QStringLiteral("Orçamento excluído") : QStringLiteral("Orçamento alterado");
    case TipoLogBudget::Operacao: break;
    }
    return ins ? QStringLiteral("Operação inserida") : exc ? QStringLiteral("Operação excluída") : QStringLiteral("Operação alterada");
}

// Opens no transaction of its own: the caller must hold one and commit it after this call, or the
// log row could outlive or miss its change. A CategoriaID that is invalid, null, zero or negative
// is stored as a NULL of integer type.
void BudgetLog(SqlConnection& c, int BudgetID, int UsuarioID, TipoLogBudget tipo, QChar acao, const QString& Descricao,
               const QVariant& CategoriaID) {
    const QDateTime agora = dataHoraServidor(c);
    c.execute(QStringLiteral("INSERT INTO BudgetLog (BudgetID, UsuarioID, Comentario, DataHora, Acao, Descricao, CategoriaID) "
                             "VALUES (:B, :U, :C, :D, :A, :Desc, :Cat)"),
              {{QStringLiteral("B"), BudgetID},
               {QStringLiteral("U"), idOuNulo(UsuarioID)},
               {QStringLiteral("C"), comentarioLogBudget(tipo, acao)},
               {QStringLiteral("D"), agora},
               {QStringLiteral("A"), QString(acao)},
               {QStringLiteral("Desc"), Descricao},
               {QStringLiteral("Cat"), CategoriaID.isValid() && !CategoriaID.isNull() && CategoriaID.toInt() > 0
                                           ? QVariant(CategoriaID.toInt())
                                           : QVariant(QMetaType(QMetaType::Int))}});
}

// Lists every described column, empty ones included, as "(vazio)", so an insertion or deletion
// leaves a full picture of the row.
QString descreveLinhaBudget(TipoLogBudget tipo, const QVariantMap& linha) {
    QStringList partes;
    for (const auto& [coluna, rotulo] : tabelaLog(tipo).colunas)
        partes << QStringLiteral("%1: %2").arg(rotulo, textoValor(coluna, valorDe(linha, coluna)));
    return partes.join(QStringLiteral("; "));
}

// Both maps must come from leLinha, or at least have lower-case keys. With only the title changed
// from A to B the result is "Título: A -> B"; with nothing changed it is a fixed sentence, so the
// log text is never blank.
QString descreveAlteracaoBudget(TipoLogBudget tipo, const QVariantMap& antes, const QVariantMap& depois) {
    QStringList partes;
    for (const auto& [coluna, rotulo] : tabelaLog(tipo).colunas) {
        const QVariant a = valorDe(antes, coluna), d = valorDe(depois, coluna);
        if (mesmoValor(a, d)) continue;
        partes << QStringLiteral("%1: %2 -> %3").arg(rotulo, textoValor(coluna, a), textoValor(coluna, d));
    }
    if (partes.isEmpty()) return QStringLiteral("Sem alteração de valores");
    return partes.join(QStringLiteral("; "));
}

// Handles the dataset's current row only, and tabelaLog(tipo) must match the table the dataset
// updates. A return of 0 means that no row failed, which covers both a logged change and having
// nothing pending.
int aplicaComLog(ClientDataSet& ds, SqlConnection& c, TipoLogBudget tipo, QChar acao, int UsuarioID) {
    if (ds.changeCount() == 0) return 0;
    const TabelaLog& t = tabelaLog(tipo);
    const QString chave = QString::fromLatin1(t.chave);
    Transaction tx(c);
    QVariantMap antes;
    // The old version has to be read before applyUpdates, because afterwards the database already
    // holds the new one and the comparison would find no difference. An insertion has no old
    // version.
    if (acao != QLatin1Char('I')) antes = leLinha(c, tipo, ds.fieldValue(chave));
    // With -1 there is no limit on errors, so the apply does not stop at the first failing row and
    // the count covers them all.
    const int falhas = ds.applyUpdates(-1);
    if (falhas > 0) return falhas;     // nothing applied: the transaction rolls back empty
    const QVariant id = ds.fieldValue(chave);
    // The row is read back from the database, so the log describes what was stored and not what
    // the dataset was asked to store.
    const QVariantMap depois = leLinha(c, tipo, id);
    // Without the row there is no BudgetID to log under, so the applied change is committed
    // without a log row.
    if (depois.isEmpty()) {
        tx.commit();
        return 0;
    }
    const int budget = valorDe(depois, QStringLiteral("BudgetID")).toInt();
    const QString descricao = acao == QLatin1Char('I') ? descreveLinhaBudget(tipo, depois)
                                                       : descreveAlteracaoBudget(tipo, antes, depois);
    BudgetLog(c, budget, UsuarioID, tipo, acao, descricao, valorDe(depois, QStringLiteral("CategoriaID")));
    tx.commit();
    return 0;
}

namespace {

// Shared by the three deletions below. Returning false leaves the transaction uncommitted with
// nothing written in it.
bool exclui(SqlConnection& c, TipoLogBudget tipo, int id, int UsuarioID) {
    const TabelaLog& t = tabelaLog(tipo);
    Transaction tx(c);
    // Read before the DELETE, since the description, the BudgetID and the CategoriaID of the log
    // row all come from the row about to vanish.
    const QVariantMap linha = leLinha(c, tipo, id);
    if (linha.isEmpty()) return false;
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(QLatin1String(t.tabela), QLatin1String(t.chave)),
              {{QStringLiteral("K"), id}});
    BudgetLog(c, valorDe(linha, QStringLiteral("BudgetID")).toInt(), UsuarioID, tipo, QLatin1Char('E'),
              descreveLinhaBudget(tipo, linha), valorDe(linha, QStringLiteral("CategoriaID")));
    tx.commit();
    return true;
}

} // namespace

bool excluiBudget(SqlConnection& c, int BudgetID, int UsuarioID) { return exclui(c, TipoLogBudget::Budget, BudgetID, UsuarioID); }
bool excluiOrcamento(SqlConnection& c, int id, int UsuarioID) { return exclui(c, TipoLogBudget::Orcamento, id, UsuarioID); }
bool excluiOperacao(SqlConnection& c, int id, int UsuarioID) { return exclui(c, TipoLogBudget::Operacao, id, UsuarioID); }

// Runs in the order operation, employee links, log, because the links need the new key and the
// description needs the stored row. An empty Obs is saved as NULL and therefore logged as
// "(vazio)".
int insereOperacao(SqlConnection& c, const NovaOperacao& op, const QList<int>& colaboradores) {
    Transaction tx(c);
    SqlQuery q(&c, QStringLiteral("INSERT INTO BudgetOperacao (BudgetID, CategoriaID, Valor, Data, Titulo, Obs, UsuarioID) "
                                  "VALUES (:B, :C, :V, :D, :T, :O, :U)"));
    q.bind(QStringLiteral("B"), op.BudgetID)
        .bind(QStringLiteral("C"), op.CategoriaID)
        .bind(QStringLiteral("V"), op.Valor)
        .bind(QStringLiteral("D"), op.Data)
        .bind(QStringLiteral("T"), op.Titulo.trimmed())
        .bind(QStringLiteral("O"), op.Obs.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(op.Obs))
        .bind(QStringLiteral("U"), idOuNulo(op.UsuarioID));
    q.exec();
    // Taken from the statement that inserted the operation, before the link inserts run, so that
    // it is the operation's key and not that of a link.
    const int id = int(q.lastInsertId());
    for (int col : colaboradores)
        c.execute(QStringLiteral("INSERT INTO BudgetOperacaoCol (BudgetOperacaoID, ColaboradorID) VALUES (:O, :C)"),
                  {{QStringLiteral("O"), id}, {QStringLiteral("C"), col}});
    QString descricao = descreveLinhaBudget(TipoLogBudget::Operacao, leLinha(c, TipoLogBudget::Operacao, id));
    // Employees are not a column of the row, so only their number is added by hand; two of them
    // give "; Colaboradores: 2".
    descricao += QStringLiteral("; Colaboradores: %1").arg(colaboradores.size());
    BudgetLog(c, op.BudgetID, op.UsuarioID, TipoLogBudget::Operacao, QLatin1Char('I'), descricao, op.CategoriaID);
    tx.commit();
    return id;
}

// ---- checks ------------------------------------------------------------------------------------

std::optional<data::Recusa> verificaBudget(const QString& Titulo) {
    // Trimmed before the test, so a title made only of spaces is refused.
    if (Titulo.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar um título."), QStringLiteral("Titulo"),
                            QStringLiteral("Atenção")};
    return std::nullopt;
}

std::optional<data::Recusa> verificaOrcamento(int CategoriaID, const QVariant& Orcamento, int categoriaGravada,
                                              const QList<int>& categoriasDoBudget) {
    if (CategoriaID <= 0)
        return data::Recusa{QStringLiteral("Necessário informar uma categoria para investimento."),
                            QStringLiteral("CategoriaID"), QStringLiteral("Atenção")};
    // Written as not greater than zero, instead of less than or equal, so that a NaN is refused as
    // well.
    if (Orcamento.isNull() || !Orcamento.isValid() || !(Orcamento.toDouble() > 0))
        return data::Recusa{QStringLiteral("Necessário informar um valor para o orçamento maior que zero."),
                            QStringLiteral("Orcamento"), QStringLiteral("Atenção")};
    // The row's own stored category is exempt, or saving it unchanged would clash with itself.
    // With allocations for 3 and 5, a row stored as 3 may stay 3 or become 7 but not 5, while a
    // new row (0 stored) can take neither 3 nor 5.
    if (CategoriaID != categoriaGravada && categoriasDoBudget.contains(CategoriaID))
        return data::Recusa{QStringLiteral("Categoria já utilizada neste budget."), QStringLiteral("CategoriaID"),
                            QStringLiteral("Atenção")};
    return std::nullopt;
}

// The first failing check decides which message and field come back, so the order of the tests is
// visible to the user.
std::optional<data::Recusa> verificaOperacao(const NovaOperacao& op, const QDate& inicioBudget) {
    if (op.Titulo.trimmed().isEmpty())
        return data::Recusa{QStringLiteral("Necessário informar um título."), QStringLiteral("Titulo"),
                            QStringLiteral("Atenção")};
    if (op.CategoriaID <= 0)
        return data::Recusa{QStringLiteral("Necessário informar uma categoria."), QStringLiteral("CategoriaID"),
                            QStringLiteral("Atenção")};
    if (!(op.Valor > 0))
        return data::Recusa{QStringLiteral("Necessário informar um valor gasto maior que zero."), QStringLiteral("Valor"),
                            QStringLiteral("Atenção")};
    // The start day itself is accepted. When the budget has no valid start, only the operation's
    // date has to be valid.
    if (!op.Data.isValid() || (inicioBudget.isValid() && op.Data < inicioBudget))
        return data::Recusa{QStringLiteral("Necessário informar uma data maior ou igual a data de início do budget."),
                            QStringLiteral("Data"), QStringLiteral("Atenção")};
    return std::nullopt;
}

// The date just edited wins and the other follows it, leaving a range of one day. If either date
// is invalid, both stay as they are.
void ajustaDatasBudget(QDate& inicio, QDate& termino, bool mudouInicio) {
    if (!inicio.isValid() || !termino.isValid()) return;
    if (mudouInicio && inicio > termino) termino = inicio;
    if (!mudouInicio && termino < inicio) inicio = termino;
}

// ---- charts ------------------------------------------------------------------------------------

Burndown calculaBurndown(const QDate& inicio, const QDate& termino, double total, const QMap<QDate, double>& gastoPorDia,
                         const QDate& hoje) {
    Burndown b;
    if (!inicio.isValid() || !termino.isValid()) return b;
    // QMap keeps its keys sorted, so the last key is the latest day with spending.
    const QDate ultimaOperacao = gastoPorDia.isEmpty() ? QDate() : gastoPorDia.lastKey();
    const QDate fim = ultimaOperacao.isValid() && ultimaOperacao > termino ? ultimaOperacao : termino;
    const int n = int(inicio.daysTo(fim));
    b.dias = n;
    // Also protects the division below. Equal dates with no later operation give 0 and reversed
    // dates a negative count; dias keeps that value and the lists stay empty.
    if (n <= 0) return b;
    const double passo = total / n;
    double ideal = total, restante = total;
    for (int k = 1; k <= n; ++k) {
        const QDate dia = inicio.addDays(k - 1);
        // Days without spending up to the last operation still get a point, at the unchanged
        // remainder. After it only today gets one, so the line does not run on into days to come.
        if (ultimaOperacao.isValid() && dia <= ultimaOperacao) {
            restante -= gastoPorDia.value(dia, 0.0);
            b.real << QPointF(k, restante);
        } else if (dia == hoje) {
            b.real << QPointF(k, restante);
        }
        // Added before the step is taken off, so day 1 shows the full total.
        b.ideal << QPointF(k, ideal);
        b.rotulosIdeal << QStringLiteral("Dia %1").arg(k);
        ideal -= passo;
    }
    return b;
}

// SUM over no rows is NULL, which converts to 0 for a budget without allocations.
double totalOrcadoBudget(SqlConnection& c, int BudgetID) {
    return c.scalar(QStringLiteral("SELECT SUM(Orcamento) FROM BudgetCategoria WHERE BudgetID = :B"), {{QStringLiteral("B"), BudgetID}})
        .toDouble();
}

QMap<QDate, double> gastoPorDiaBudget(SqlConnection& c, int BudgetID) {
    SqlQuery q(&c, QStringLiteral("SELECT Data, SUM(Valor) FROM BudgetOperacao WHERE BudgetID = :B AND Data IS NOT NULL "
                                  "GROUP BY Data"));
    q.bind(QStringLiteral("B"), BudgetID);
    q.open();
    QMap<QDate, double> r;
    // Adds instead of assigning, so groups whose Data values fall on the same calendar day end up
    // in one entry.
    for (; !q.eof(); q.next()) r[q.value(0).toDate()] += q.value(1).toDouble();
    return r;
}

// Grouping by id as well as title keeps two categories with the same title as separate slices. The
// inner join leaves out operations that have no matching category.
QList<FatiaGasto> gastoPorCategoriaBudget(SqlConnection& c, int BudgetID) {
    SqlQuery q(&c, QStringLiteral("SELECT o.CategoriaID, c.Titulo, SUM(o.Valor) FROM BudgetOperacao o "
                                  "JOIN Categoria c ON c.CategoriaID = o.CategoriaID WHERE o.BudgetID = :B "
                                  "GROUP BY o.CategoriaID, c.Titulo ORDER BY c.Titulo COLLATE PTBR, o.CategoriaID"));
    q.bind(QStringLiteral("B"), BudgetID);
    q.open();
    QList<FatiaGasto> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return r;
}

int operacoesBudget(SqlConnection& c, int BudgetID, int CategoriaID) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM BudgetOperacao WHERE BudgetID = :B");
    QVariantMap p{{QStringLiteral("B"), BudgetID}};
    // Zero or a negative id means all categories; the parameter is added only together with its
    // condition.
    if (CategoriaID > 0) {
        sql += QStringLiteral(" AND CategoriaID = :C");
        p.insert(QStringLiteral("C"), CategoriaID);
    }
    return c.scalar(sql, p).toInt();
}

// Rounds to cents first, so floating-point residue does not pick the colour: 0.3 budgeted against
// 0.1 + 0.2 spent leaves a tiny negative number, which rounds to zero and gives Atingiu, while
// 0.006 rounds to 0.01 and gives Dentro.
SituacaoRestante situacaoRestante(double restante) {
    const double r = std::round(restante * 100.0) / 100.0;
    if (r < 0) return SituacaoRestante::Ultrapassou;
    if (r > 0) return SituacaoRestante::Dentro;
    return SituacaoRestante::Atingiu;
}

// Supplies the list that verificaOrcamento tests against; it includes the category of the row
// being edited.
QList<int> categoriasDoBudget(data::SqlConnection& c, int BudgetID) {
    QList<int> categorias;
    data::SqlQuery q(&c, consultas::categoriasDoBudget());
    q.bind(QStringLiteral("B"), BudgetID);
    q.open();
    for (; !q.eof(); q.next()) categorias << q.value(0).toInt();
    return categorias;
}

SaldoCategoria saldoCategoriaBudget(data::SqlConnection& c, int BudgetID, int CategoriaID) {
    // Both statements use the same two parameter names, so one map serves them.
    const QVariantMap chave{{QStringLiteral("B"), BudgetID}, {QStringLiteral("C"), CategoriaID}};
    SaldoCategoria s;
    s.orcado = c.scalar(consultas::orcadoDaCategoria(), chave).toDouble();
    s.gasto = c.scalar(consultas::gastoDaCategoria(), chave).toDouble();
    return s;
}

// ---- the windows' lists and choices ------------------------------------------------------------

ListasBudget criaListasBudget(QObject* dono, const Sessao& s) {
    ListasBudget l;
    l.B = conjuntoNaSessao(dono, s, QStringLiteral("cdsB"), consultas::budgets());
    // The statement also selects computed totals, so the table and key to write to are named
    // explicitly; BC gets the same below. The remaining lists are given neither.
    l.B->setUpdateTable(QStringLiteral("Budget"));
    l.B->setKeyFields(QStringLiteral("BudgetID"));
    l.Equipe = conjuntoNaSessao(dono, s, QStringLiteral("cdsEquipe"), consultas::equipesComMembros());
    l.Categoria = conjuntoNaSessao(dono, s, QStringLiteral("cdsCategoria"), consultas::categoriasBudget());
    l.BC = conjuntoNaSessao(dono, s, QStringLiteral("cdsBC"), consultas::orcamentosDoBudget());
    l.BC->setUpdateTable(QStringLiteral("BudgetCategoria"));
    l.BC->setKeyFields(QStringLiteral("BudgetCategoriaID"));
    l.OP = conjuntoNaSessao(dono, s, QStringLiteral("cdsOP"), consultas::operacoesDoBudget());
    l.OPC = conjuntoNaSessao(dono, s, QStringLiteral("cdsOPC"), consultas::colaboradoresDasOperacoes());
    l.Log = conjuntoNaSessao(dono, s, QStringLiteral("cdsLog"), consultas::historicoDoBudget());
    return l;
}

QString nomeEquipe(const Sessao& s, int EquipeID) {
    return s.conexao->scalar(consultas::nomeEquipe(), {{QStringLiteral("E"), EquipeID}}).toString();
}

QList<QPair<int, QString>> leColaboradoresOperacao(const Sessao& s, int EquipeID) {
    // The two statements differ in their filter but both return id and name in that order and both
    // take :EmpresaID, so the binding and the reading below are shared. Only the team statement
    // has :Equipe.
    SqlQuery q(s.conexao);
    if (EquipeID > 0) {
        q.setCommandText(consultas::membrosDaEquipe());
        q.bind(QStringLiteral("Equipe"), EquipeID);
    } else {
        q.setCommandText(consultas::colaboradoresAdmitidos());
    }
    q.bind(QStringLiteral("EmpresaID"), s.EmpresaID);
    q.open();
    QList<QPair<int, QString>> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

} // namespace talvane::payroll
