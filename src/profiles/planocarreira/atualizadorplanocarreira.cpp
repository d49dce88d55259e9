/*
 * Raises the salaries of a company's career-plan levels in two steps: a simulation stores the old
 * and new amounts in PlanoCarreiraAjuste, and a later application copies the stored amounts to the
 * levels and updates the positions. The condition kPendentes ties the steps together, since
 * counting, discarding and applying select their rows with it. Applying computes no salaries of
 * its own, so levels edited after the simulation are overwritten with the simulated values. Once
 * applied, rows have Gerado true and fall outside the condition. The remaining functions supply
 * the lists a window shows.
 */
#include "profiles/planocarreira/atualizadorplanocarreira.h"

#include "core/data/bulkinsert.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "profiles/consultasOcupacao.h"
#include "profiles/ocupacao/ocupacao.h"

#include <stdexcept>

namespace talvane::profiles {

using data::SqlConnection;

namespace {

// The user's pending rows of the company (alias a).
const QString kPendentes = QStringLiteral("a.EmpresaID = :EmpresaID AND a.UsuarioID = :UsuarioID "
                                          "AND (a.Gerado IS NULL OR a.Gerado = FALSE)");

// The keys must match the parameter names in kPendentes.
QVariantMap parametros(int EmpresaID, int UsuarioID) {
    return {{QStringLiteral("EmpresaID"), EmpresaID}, {QStringLiteral("UsuarioID"), UsuarioID}};
}

// Drops the milliseconds: 10:15:30.750 becomes 10:15:30. The change is made on a copy, which keeps
// the date.
QDateTime aoSegundo(const QDateTime& t) {
    QDateTime r = t;
    r.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return r;
}

} // namespace

// A number too large for int also fails the conversion and gives 0. Leading zeros do not survive a
// raise: "07" reads as 7, the simulation stores 8 and the application writes "8".
int revisaoNumero(const QVariant& revisao) {
    if (revisao.isNull()) return 0;
    bool ok = false;
    const int n = revisao.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Both tables have a Titulo column, so the level's name is returned as Tipo. The visibility
// condition is built for the alias t and must follow it if the alias changes.
QString sqlNiveisReajuste() {
    return QStringLiteral(
               "SELECT t.TituloID, t.EmpresaID, p.TituloPlanoCarreiraID, t.Titulo, t.Revisao, t.UltimaAtualizacao, "
               "p.Titulo AS Tipo, p.SalarioInicio, p.SalarioFim FROM TituloPlanoCarreira p "
               "JOIN Titulo t ON t.TituloID = p.TituloID WHERE t.EmpresaID = :EmpresaID AND %1 "
               "ORDER BY t.Titulo COLLATE PTBR, t.TituloID, p.Ordem, p.TituloPlanoCarreiraID")
        .arg(condicaoCargoVisivel(QStringLiteral("t")));
}

int simulacoesPendentes(SqlConnection& c, int EmpresaID, int UsuarioID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoCarreiraAjuste a WHERE ") + kPendentes,
                    parametros(EmpresaID, UsuarioID)).toInt();
}

// The rows are picked in a subquery because kPendentes is written for the alias a.
int descartaSimulacao(SqlConnection& c, int EmpresaID, int UsuarioID) {
    return int(c.execute(QStringLiteral("DELETE FROM PlanoCarreiraAjuste WHERE PlanoCarreiraAjusteID IN "
                                        "(SELECT a.PlanoCarreiraAjusteID FROM PlanoCarreiraAjuste a WHERE ") + kPendentes +
                             QStringLiteral(")"),
                         parametros(EmpresaID, UsuarioID)));
}

int simulaReajuste(SqlConnection& c, int EmpresaID, int UsuarioID, const std::vector<NivelReajuste>& niveis,
                   double percentual, const QString& motivo, const QDateTime& agora) {
    // Checked before anything is deleted, so a refused percentage leaves the user's earlier
    // simulation in place. At exactly -100 a salary of 2000 would become 2000 - 2000 = 0.
    if (!percentualReajusteValido(percentual))
        throw std::invalid_argument("A porcentagem de reajuste deve ser maior que -100.");
    const QDateTime quando = aoSegundo(agora);
    data::Transaction tx(c);
    // The old rows go in the same transaction as the new ones are written, so they are not lost
    // without their replacement. An empty `niveis` still discards them, and the function returns
    // 0.
    descartaSimulacao(c, EmpresaID, UsuarioID);
    data::BulkInsert b(c, QStringLiteral("PlanoCarreiraAjuste"),
                       {QStringLiteral("EmpresaID"), QStringLiteral("TituloID"), QStringLiteral("TituloPlanoCarreiraID"),
                        QStringLiteral("DataAjuste"), QStringLiteral("Motivo"), QStringLiteral("Percentual"),
                        QStringLiteral("SalarioInicioAnterior"), QStringLiteral("SalarioFimAnterior"),
                        QStringLiteral("SalarioInicioAtualizado"), QStringLiteral("SalarioFimAtualizado"),
                        QStringLiteral("Revisao"), QStringLiteral("UsuarioID"), QStringLiteral("Gerado")});
    // The values follow the column list above, position by position. At 5 percent a level of 2000
    // to 3000 is stored with 2100 and 3150 as its new amounts, and revision 3 becomes 4.
    for (const NivelReajuste& n : niveis)
        b.add({EmpresaID, n.TituloID, n.TituloPlanoCarreiraID, quando, motivo, percentual, n.SalarioInicio, n.SalarioFim,
               valorReajustado(n.SalarioInicio, percentual), valorReajustado(n.SalarioFim, percentual), n.Revisao + 1,
               UsuarioID, false});
    // The bulk insert has to be finished before the commit, so that its rows belong to the
    // transaction.
    const int escritas = int(b.finish());
    tx.commit();
    return escritas;
}

// The order matters: levels and positions are updated while the rows are still pending, and the
// marking comes last. Marked earlier, the rows would no longer match kPendentes and the updates
// would find nothing.
int aplicaReajuste(SqlConnection& c, int EmpresaID, int UsuarioID, const QDateTime& agora) {
    QVariantMap p = parametros(EmpresaID, UsuarioID);
    data::Transaction tx(c);
    // Counted up front, because after the marking the same count would be 0.
    const int pendentes = simulacoesPendentes(c, EmpresaID, UsuarioID);
    if (pendentes == 0) return 0;
    // One pending row per level (a simulation replaces the user's pending
    // rows), so each level and position is joined to its row.
    c.execute(QStringLiteral("UPDATE TituloPlanoCarreira SET SalarioInicio = a.SalarioInicioAtualizado, "
                             "SalarioFim = a.SalarioFimAtualizado FROM PlanoCarreiraAjuste a "
                             "WHERE a.TituloPlanoCarreiraID = TituloPlanoCarreira.TituloPlanoCarreiraID AND ") + kPendentes,
              p);
    // :Agora exists only for the next statement, the one that names it, and is removed again
    // before the marking.
    p.insert(QStringLiteral("Agora"), aoSegundo(agora));
    // Several pending rows can belong to one position, one for each of its levels. They agree on
    // Revisao as long as the simulation was given the same revision for these levels.
    c.execute(QStringLiteral("UPDATE Titulo SET UltimaAtualizacao = :Agora, DataUltimaRevisao = :Agora, "
                             "Revisao = CAST(a.Revisao AS VARCHAR(10)) FROM PlanoCarreiraAjuste a "
                             "WHERE a.TituloID = Titulo.TituloID AND ") + kPendentes,
              p);
    p.remove(QStringLiteral("Agora"));
    c.execute(QStringLiteral("UPDATE PlanoCarreiraAjuste SET Gerado = TRUE WHERE PlanoCarreiraAjusteID IN "
                             "(SELECT a.PlanoCarreiraAjusteID FROM PlanoCarreiraAjuste a WHERE %1)").arg(kPendentes),
              p);
    tx.commit();
    return pendentes;
}

int descartaSimulacao(const Sessao& sessao, int EmpresaID, int UsuarioID) {
    return descartaSimulacao(*sessao.conexao, EmpresaID, UsuarioID);
}

int simulacoesPendentes(const Sessao& sessao, int EmpresaID, int UsuarioID) {
    return simulacoesPendentes(*sessao.conexao, EmpresaID, UsuarioID);
}

int simulaReajuste(const Sessao& sessao, int EmpresaID, int UsuarioID, const std::vector<NivelReajuste>& niveis, double percentual, const QString& motivo, const QDateTime& agora) {
    return simulaReajuste(*sessao.conexao, EmpresaID, UsuarioID, niveis, percentual, motivo, agora);
}

int aplicaReajuste(const Sessao& sessao, int EmpresaID, int UsuarioID, const QDateTime& agora) {
    return aplicaReajuste(*sessao.conexao, EmpresaID, UsuarioID, agora);
}

// Returns the data set unopened: the caller supplies :EmpresaID and opens it. The handlers are
// attached here so that they are in place by then.
data::ClientDataSet* criaNiveisReajuste(const Sessao& sessao, QObject* dono) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsNiveis"));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(sqlNiveisReajuste());
    ds->setReadOnly(true);
    // Gives the stored text revision as a number, by the same conversion that
    // NivelReajuste.Revisao expects.
    ds->addCalculatedField(QStringLiteral("calcRevisao"), data::FieldType::Integer);
    ds->onCalcFields.liga(ds, [](data::ClientDataSet& d) {
        d.fieldByName(QStringLiteral("calcRevisao")).setValue(revisaoNumero(d.fieldByName(QStringLiteral("Revisao")).value()));
    });
    ds->afterOpen.liga(ds, [](data::ClientDataSet& d) {
        for (const char* c : {"SalarioInicio", "SalarioFim"})
            d.fieldByName(QString::fromLatin1(c)).displayFormat = QStringLiteral("R$ ###,##0.00");
    });
    return ds;
}

data::ClientDataSet* criaSimulacaoUsuario(const Sessao& sessao, QObject* dono) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsSimulacao"));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(consultas::simulacaoDoUsuario());
    ds->setReadOnly(true);
    // The formats are applied after each opening, to the four money fields and the percentage.
    ds->afterOpen.liga(ds, [](data::ClientDataSet& d) {
        for (const char* c : {"SalarioInicioAnterior", "SalarioFimAnterior", "SalarioInicioAtualizado", "SalarioFimAtualizado"})
            d.fieldByName(QString::fromLatin1(c)).displayFormat = QStringLiteral("R$ ###,##0.00");
        d.fieldByName(QStringLiteral("Percentual")).displayFormat = QStringLiteral("##0.00");
    });
    return ds;
}

// Relies on the query giving the position's id first and its name second.
QList<QPair<int, QString>> cargosVisiveis(const Sessao& sessao, int EmpresaID) {
    data::SqlQuery q(sessao.conexao, consultas::cargosVisiveis());
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    QList<QPair<int, QString>> r;
    for (; !q.eof(); q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

} // namespace talvane::profiles
