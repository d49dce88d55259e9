/*
 * Supplies the lists for closing a month's payroll, in three levels: the months of a year, the
 * employees of the current month and the validated records of the current employee. The order of
 * calls matters: atualizaMeses fills cdsMes, abreColaboradores reads the month cdsMes stands on,
 * and abreFolhas reads the current rows of both. These methods don't call one another, so after a
 * move in an upper list the caller reopens the lower ones. Copying and deleting go to the payroll
 * functions, and no list is reread afterwards.
 */
#include "payroll/folha/udmFechamentoFolhaPagamento.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "payroll/folha/folha.h"
#include "payroll/pecas.h"

#include <QHash>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using data::SqlQuery;

namespace {

using payroll::fimDoMes;

} // namespace

TdmFechamentoFolhaPagamento::TdmFechamentoFolhaPagamento(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFechamentoFolhaPagamento"));
    // cdsMes and cdsColaborador have no SQL of their own: their fields are declared here, and the
    // methods below append the rows by hand. A field added here also needs its value set in the
    // matching fill loop.
    cdsMes = new ClientDataSet(this, QStringLiteral("cdsMes"));
    cdsMes->addField(QStringLiteral("Mes"), FieldType::Integer);
    cdsMes->addField(QStringLiteral("QtdFunc"), FieldType::Integer);
    cdsMes->addField(QStringLiteral("calcDataReferencia"), FieldType::Date);
    cdsMes->addField(QStringLiteral("calcMesRef"), FieldType::String, 20);
    cdsMes->addField(QStringLiteral("calcQtdFolha"), FieldType::Integer);
    cdsMes->addField(QStringLiteral("calcDataExibe"), FieldType::String, 40);
    cdsColaborador = new ClientDataSet(this, QStringLiteral("cdsColaborador"));
    cdsColaborador->addField(QStringLiteral("ColaboradorID"), FieldType::Integer);
    cdsColaborador->addField(QStringLiteral("Nome"), FieldType::String, 150);
    cdsColaborador->addField(QStringLiteral("Titulo"), FieldType::String, 150);
    cdsColaborador->addField(QStringLiteral("calcFolhaPgtoVerificada"), FieldType::Boolean);
    cdsColaborador->addField(QStringLiteral("calcQtdFolhaPgto"), FieldType::Integer);
    // The join to Colaborador limits the records to the session's company. The four parameters
    // have no values until abreFolhas sets them, so the dataset is opened there.
    cdsFolha = CriaDataSet(this, QStringLiteral("cdsFolha"),
                           QStringLiteral("SELECT f.* FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                          "WHERE f.ColaboradorID = :ColaboradorID AND c.EmpresaID = :EmpresaID "
                                          "AND f.Validado = TRUE AND f.Referencia >= :Inicio AND f.Referencia <= :Fim "
                                          "ORDER BY f.Referencia, f.FolhaPagamentoID"),
                           sessao.conexao);
    cdsFolha->setReadOnly(true);
}

TdmFechamentoFolhaPagamento::~TdmFechamentoFolhaPagamento() = default;

// From 2016 to the year after `hoje`, both included: a date in 2025 gives 2016 to 2026.
QList<int> TdmFechamentoFolhaPagamento::anos(const QDate& hoje) {
    QList<int> r;
    for (int a = 2016; a <= hoje.year() + 1; ++a) r << a;
    return r;
}

// Rebuilds cdsMes from two queries, employees per month and paid groups per month, matched in
// memory by month number. Ends on the first month, which mesAtual then returns.
void TdmFechamentoFolhaPagamento::atualizaMeses(int ano, const QDate& hoje) {
    ano_ = ano;
    cdsMes->close();
    cdsMes->createDataSet();
    // A past year shows all its months, the current one up to the month after `hoje`, a later one
    // none. On 15/03/2025, 2024 gives 12, 2025 gives 4 and 2026 gives 0; in December the sum of 13
    // is cut to 12.
    const int meses = ano < hoje.year() ? 12 : ano == hoje.year() ? std::min(12, hoje.month() + 1) : 0;
    // Without months the UNION below would have no branch and the SQL would be invalid. The
    // dataset stays closed, which mesAtual reports as a null date.
    if (meses == 0) {
        cdsMes->close();
        return;
    }
    // The company's employees with an employment row in the month, per month:
    // the same people, counted once each, that the month's detail lists
    // (abreColaboradores), those without a position among them, whom the
    // month cannot pay until they get one. SQLite keeps dates as ISO texts
    // (a cast would make them numbers);
    // PostgreSQL needs the type of a parameter that no column gives.
    const bool pg = sessao_.conexao->engine() == data::Engine::PostgreSQL;
    const QString data = pg ? QStringLiteral("CAST(:%1 AS DATE)") : QStringLiteral(":%1");
    QString meio;
    QVariantMap p{{QStringLiteral("EmpresaID"), sessao_.EmpresaID}};
    for (int m = 1; m <= meses; ++m) {
        if (m > 1) meio += QStringLiteral(" UNION ALL ");
        // For m = 2 this adds "SELECT 2 AS Mes, :I2 AS Inicio, :F2 AS Fim", with a cast around
        // each parameter on PostgreSQL. The month's number is part of the parameter names because
        // one statement carries the limits of all the months.
        meio += QStringLiteral("SELECT %1 AS Mes, %2 AS Inicio, %3 AS Fim")
                    .arg(m)
                    .arg(data.arg(QStringLiteral("I%1").arg(m)), data.arg(QStringLiteral("F%1").arg(m)));
        p.insert(QStringLiteral("I%1").arg(m), QDate(ano, m, 1));
        p.insert(QStringLiteral("F%1").arg(m), fimDoMes(QDate(ano, m, 1)));
    }
    // An employment row counts when it overlaps the month: admitted by its last day and not ended
    // before its first. One ended on 10/03 counts in March but not in April. EXISTS keeps a person
    // with two such rows at one.
    SqlQuery q(sessao_.conexao,
               QStringLiteral("SELECT m.Mes, (SELECT COUNT(*) FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND EXISTS "
                              "(SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID "
                              "AND a.DataAdmissao <= m.Fim AND (a.DataRescisao IS NULL OR a.DataRescisao >= m.Inicio))) "
                              "AS QtdFunc "
                              "FROM (") +
                   meio + QStringLiteral(") m ORDER BY m.Mes"));
    for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
    q.open();
    // Paid: (Referencia, employee) groups of the company's validated records.
    SqlQuery qp(sessao_.conexao, QStringLiteral(
        "SELECT f.Referencia, f.ColaboradorID FROM FolhaPagamento f JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND f.Validado = TRUE AND f.Referencia >= :Inicio AND f.Referencia <= :Fim "
        "GROUP BY f.Referencia, f.ColaboradorID"));
    qp.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID)
        .bind(QStringLiteral("Inicio"), QDate(ano, 1, 1))
        .bind(QStringLiteral("Fim"), QDate(ano, 12, 31));
    qp.open();
    QHash<int, int> pagos;
    // Adds one per group, not per record: two records of an employee on the same Referencia add 1,
    // on two dates of the month they add 2.
    for (; !qp.eof(); qp.next()) ++pagos[qp.value(0).toDate().month()];

    // Controls stay off while rows are appended, so bound views don't follow each one; the
    // enableControls at the end must always be reached.
    cdsMes->disableControls();
    for (; !q.eof(); q.next()) {
        const int m = q.value(0).toInt();
        cdsMes->append();
        ClientDataSet& d = *cdsMes;
        d[QStringLiteral("Mes")].setValue(m);
        d[QStringLiteral("QtdFunc")].setValue(q.value(1).toInt());
        d[QStringLiteral("calcDataReferencia")].setValue(QDate(ano, m, 1));
        d[QStringLiteral("calcMesRef")].setValue(NomeMes(m));
        // A month without paid groups has no key in the hash, and value() gives 0 for it.
        d[QStringLiteral("calcQtdFolha")].setValue(pagos.value(m));
        d[QStringLiteral("calcDataExibe")].setValue(NomeMes(m) + QStringLiteral(" de ") + QString::number(ano));
        d.post();
    }
    // The rows just filled become the dataset's base data instead of pending inserts.
    cdsMes->mergeChangeLog();
    cdsMes->first();
    cdsMes->enableControls();
}

// First day of the month cdsMes stands on, or a null date when it is closed or empty. Callers test
// isValid() before deriving the month's end from it.
QDate TdmFechamentoFolhaPagamento::mesAtual() const {
    if (!cdsMes->active() || cdsMes->isEmpty()) return QDate();
    return (*cdsMes)[QStringLiteral("calcDataReferencia")].asDate();
}

// Lists the people employed in the current month, each marked with whether payroll records exist.
// Without a current month the dataset is left open and empty.
void TdmFechamentoFolhaPagamento::abreColaboradores() {
    const QDate ini = mesAtual();
    cdsColaborador->close();
    cdsColaborador->createDataSet();
    if (!ini.isValid()) return;
    const QDate fim = fimDoMes(ini);
    // The date test must stay the same as in atualizaMeses, or QtdFunc and this list would
    // disagree. GROUP BY merges several employment rows of one person, and the LEFT JOIN keeps
    // people without a position, with an empty Titulo.
    SqlQuery q(sessao_.conexao,
               QStringLiteral("SELECT c.ColaboradorID, c.Nome, t.Titulo FROM Colaborador c "
                              "JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = c.ColaboradorID "
                              "LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
                              "WHERE c.EmpresaID = :EmpresaID AND a.DataAdmissao <= :Fim AND (a.DataRescisao IS NULL OR "
                              "a.DataRescisao >= :Inicio) "
                              "GROUP BY c.ColaboradorID, c.Nome, t.Titulo ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID"));
    q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID).bind(QStringLiteral("Inicio"), ini).bind(QStringLiteral("Fim"), fim);
    q.open();
    // The first (Referencia, employee) group of the month and its size.
    SqlQuery qp(sessao_.conexao, QStringLiteral(
        "SELECT f.ColaboradorID, f.Referencia, COUNT(*) FROM FolhaPagamento f "
        "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
        "WHERE c.EmpresaID = :EmpresaID AND f.Validado = TRUE AND f.Referencia >= :Inicio AND f.Referencia <= :Fim "
        "GROUP BY f.ColaboradorID, f.Referencia ORDER BY f.ColaboradorID, f.Referencia"));
    qp.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID).bind(QStringLiteral("Inicio"), ini).bind(QStringLiteral("Fim"), fim);
    qp.open();
    QHash<int, int> pagos;
    for (; !qp.eof(); qp.next()) {
        const int id = qp.value(0).toInt();
        // Rows come ordered by employee and then date, so only the earliest group is kept: 2
        // records on 05/03 and 1 on 20/03 give 2.
        if (!pagos.contains(id)) pagos.insert(id, qp.value(2).toInt());
    }
    cdsColaborador->disableControls();
    for (; !q.eof(); q.next()) {
        const int id = q.value(0).toInt();
        ClientDataSet& d = *cdsColaborador;
        d.append();
        d[QStringLiteral("ColaboradorID")].setValue(id);
        d[QStringLiteral("Nome")].setValue(q.value(1));
        d[QStringLiteral("Titulo")].setValue(q.value(2));
        d[QStringLiteral("calcFolhaPgtoVerificada")].setValue(pagos.contains(id));
        d[QStringLiteral("calcQtdFolhaPgto")].setValue(pagos.value(id));
        d.post();
    }
    cdsColaborador->mergeChangeLog();
    cdsColaborador->first();
    cdsColaborador->enableControls();
}

// Opens the current employee's records in the current month. With no employee the id is 0, and
// with no month both limits are 01/01/1900, so the dataset still opens, with its columns.
void TdmFechamentoFolhaPagamento::abreFolhas() {
    const QDate ini = mesAtual();
    const int id = cdsColaborador->active() && !cdsColaborador->isEmpty()
                       ? (*cdsColaborador)[QStringLiteral("ColaboradorID")].asInteger()
                       : 0;
    // Closed first, so that open() runs the query again with the new parameters.
    cdsFolha->close();
    cdsFolha->setParam(QStringLiteral("ColaboradorID"), id);
    cdsFolha->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsFolha->setParam(QStringLiteral("Inicio"), ini.isValid() ? ini : QDate(1900, 1, 1));
    cdsFolha->setParam(QStringLiteral("Fim"), ini.isValid() ? fimDoMes(ini) : QDate(1900, 1, 1));
    cdsFolha->open();
}

QList<int> TdmFechamentoFolhaPagamento::folhasDoMes(int ColaboradorID) const { return holerites(ColaboradorID); }

QList<int> TdmFechamentoFolhaPagamento::holerites(int ColaboradorID) const {
    const QDate ini = mesAtual();
    if (!ini.isValid()) return {};
    return payroll::retornaFolhaPagamentoIDRelatorioHolerite(*sessao_.conexao, ColaboradorID, ini, fimDoMes(ini));
}

// All or nothing: returns false, with nothing copied, as soon as one chosen employee has no entry
// for the month. Without a current month the map is empty, so any choice fails; an empty choice
// goes through and returns true. Ids are appended per entry of the list, so each employee should
// appear once.
bool TdmFechamentoFolhaPagamento::copia(const QList<int>& colaboradores) {
    // One read for every employee chosen (a whole month of them is common).
    const QDate ini = mesAtual();
    const QHash<int, QList<int>> folhas =
        ini.isValid() ? payroll::retornaFolhasPagamentoPorColaborador(*sessao_.conexao, colaboradores, ini, fimDoMes(ini))
                      : QHash<int, QList<int>>();
    QList<int> ids;
    for (int c : colaboradores) {
        const auto delas = folhas.constFind(c);
        if (delas == folhas.constEnd()) return false;
        ids += *delas;
    }
    // Reached only after every employee was found, so one call receives the ids of all of them, in
    // the order chosen.
    payroll::copiaPagamentoProximoMes(*sessao_.conexao, ids);
    return true;
}

// Takes the record's own id, not the current row. The open lists and their counts keep the old
// state until they are opened again.
void TdmFechamentoFolhaPagamento::excluiFolha(int FolhaPagamentoID) {
    payroll::excluiFolhaPagamento(*sessao_.conexao, FolhaPagamentoID);
}

} // namespace talvane
