/*
 * Decides which occurrences a user may see and counts them per employee and type. The visibility
 * is built from the session's rights and yields two halves, an SQL condition and the values it
 * binds, which have to go into the same statement. montaResumo joins that condition with the
 * company, branch, team and period, then folds the grouped rows into one line per employee. The
 * overloads taking a session only supply its connection, company and visibility.
 */
#include "people/ocorrencias/ocorrencias.h"

#include "people/CategoriaPessoa.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QHash>

namespace talvane::people {

using data::SqlQuery;

// There is a condition in either case, so callers can join it with AND without testing for an
// empty text. The alias is pasted into the SQL and must therefore be a fixed name from the code,
// not user input.
QString VisibilidadeOcorrencias::condicao(const QString& alias) const {
    if (todas) return QStringLiteral("1 = 1");
    return alias + QStringLiteral(".UsuarioID = :OcorrenciaUsuarioID");
}

// Tests the same flag as condicao, so a value is returned exactly when its placeholder was
// written.
QVariantMap VisibilidadeOcorrencias::valores() const {
    if (todas) return {};
    return {{QStringLiteral("OcorrenciaUsuarioID"), usuarioID}};
}

VisibilidadeOcorrencias visibilidadeOcorrencias(const Sessao& sessao) {
    VisibilidadeOcorrencias v;
    v.usuarioID = sessao.UsuarioID;
    v.todas = sessao.direitos.carregado() && sessao.direitos.nivel(kItemTodasOcorrencias) > 0;
    return v;
}

QString naLista(const data::SqlConnection& c, const QString& expr, const QString& nome, const QList<int>& ids,
                QVariantMap& valores) {
    // The ids travel as one value, so the number of ids adds no placeholders. The name must be
    // unique within the statement, because a second insert under it would replace the first list.
    valores.insert(nome, c.dialect().keyList(ids));
    return c.dialect().inKeyList(expr, nome);
}

void vincula(SqlQuery& q, const QVariantMap& valores) {
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
}

std::vector<TipoOcorrencia> tiposOcorrencia(data::SqlConnection& c, int empresaID) {
    SqlQuery q(&c, QStringLiteral("SELECT ColaboradorOcorrenciaTipoID, Tipo FROM ColaboradorOcorrenciaTipo "
                                  "WHERE EmpresaID = :EmpresaID ORDER BY Tipo COLLATE PTBR, ColaboradorOcorrenciaTipoID"));
    // The order of this result becomes the order of the summary's columns; the ID in the ORDER BY
    // keeps it stable when two types share a name.
    q.bind(QStringLiteral("EmpresaID"), empresaID);
    q.open();
    std::vector<TipoOcorrencia> tipos;
    for (; !q.eof(); q.next()) tipos.push_back({q.value(0).toInt(), q.value(1).toString()});
    return tipos;
}

std::vector<LinhaResumo> montaResumo(data::SqlConnection& c, int empresaID, const VisibilidadeOcorrencias& v,
                                     const std::vector<TipoOcorrencia>& tipos, const QDate& de, const QDate& ate,
                                     int filialID, int equipeID) {
    QString escopo = filialID > 0 ? QStringLiteral("c.EmpresaID = :EmpresaID AND c.EmpresaIDFilial = :FilialID")
                                  : QStringLiteral("c.EmpresaID = :EmpresaID");
    // EXISTS rather than a join: a person entered twice in the team would otherwise have each
    // occurrence counted twice.
    if (equipeID > 0)
        escopo += QStringLiteral(" AND EXISTS (SELECT 1 FROM EquipeMembro em WHERE em.EquipeID = :EquipeID "
                                 "AND em.ColaboradorID = c.ColaboradorID)");
    SqlQuery q(&c, QStringLiteral("SELECT c.ColaboradorID, c.Nome, o.ColaboradorOcorrenciaTipoID, COUNT(*) AS Qtd "
                                  "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
                                  "WHERE %1 AND %2 AND o.DataOcorrencia >= :De AND o.DataOcorrencia <= :Ate AND %3 "
                                  "GROUP BY c.ColaboradorID, c.Nome, o.ColaboradorOcorrenciaTipoID "
                                  "ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID")
                       .arg(escopo, condicaoCategoriaSQL(CategoriaPessoa::Ativo, QStringLiteral("c")),
                            v.condicao(QStringLiteral("o"))));
    q.bind(QStringLiteral("EmpresaID"), empresaID).bind(QStringLiteral("De"), de).bind(QStringLiteral("Ate"), ate);
    // These tests must match the ones that built the scope above, so that a placeholder and its
    // value appear together.
    if (filialID > 0) q.bind(QStringLiteral("FilialID"), filialID);
    if (equipeID > 0) q.bind(QStringLiteral("EquipeID"), equipeID);
    vincula(q, v.valores());
    q.open();

    // Maps a type's ID to its column. Types with the IDs 7, 3 and 9 get columns 0, 1 and 2, so a
    // count for type 3 goes to contagens[1].
    QHash<int, int> coluna;
    for (int i = 0; i < int(tipos.size()); ++i) coluna.insert(tipos[size_t(i)].id, i);
    std::vector<LinhaResumo> linhas;
    for (; !q.eof(); q.next()) {
        const int id = q.value(0).toInt();
        const auto col = coluna.constFind(q.value(2).toInt());
        if (col == coluna.constEnd()) continue;   // a type of no column (a shared old type)
        // Comparing with the last line is enough because the query sorts by name and then ID,
        // which keeps an employee's rows together and namesakes apart. With types 7 and 3, the
        // rows (5, type 7, 2), (5, type 3, 1) and (8, type 3, 4) give employee 5 the counts 2 and
        // 1, and employee 8 the counts 0 and 4.
        if (linhas.empty() || linhas.back().colaboradorID != id) {
            LinhaResumo l;
            l.colaboradorID = id;
            l.nome = q.value(1).toString().left(kTamanhoNomeResumo);
            l.contagens = QList<int>(int(tipos.size()), 0);
            linhas.push_back(std::move(l));
        }
        linhas.back().contagens[*col] += q.value(3).toInt();
    }
    return linhas;
}

// Always limited to one user's own registrations, whatever the access level, so the visibility
// condition is not needed here.
QString consultas::ocorrenciasRegistradasPeloUsuario() {
    return QStringLiteral(
        "SELECT o.ColaboradorOcorrenciaID, o.ColaboradorID, c.Nome, t.Tipo, o.Ocorrencia, o.DataCadastro, "
        "o.DataOcorrencia, o.DataFim, o.Validado, o.AviseMe, o.DataAviso, o.EmailAviso "
        "FROM ColaboradorOcorrencia o JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID "
        "JOIN ColaboradorOcorrenciaTipo t ON t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
        "WHERE o.UsuarioID = :UsuarioID AND c.EmpresaID = :EmpresaID "
        "ORDER BY o.DataCadastro DESC, o.ColaboradorOcorrenciaID DESC");
}

// Only prepares the dataset: neither :UsuarioID nor :EmpresaID is given a value in this function.
data::ClientDataSet* criaOcorrenciasDoUsuario(QObject* dono, const Sessao& sessao) {
    auto* ds = new data::ClientDataSet(dono, QStringLiteral("cdsOcorrencia"));
    ds->setObjectName(QStringLiteral("cdsOcorrencia"));
    ds->setConnection(sessao.conexao);
    ds->setCommandText(consultas::ocorrenciasRegistradasPeloUsuario());
    ds->setReadOnly(true);
    return ds;
}

std::vector<TipoOcorrencia> tiposOcorrencia(const Sessao& sessao) { return tiposOcorrencia(*sessao.conexao, sessao.EmpresaID); }

std::vector<LinhaResumo> montaResumo(const Sessao& sessao, const std::vector<TipoOcorrencia>& tipos, const QDate& de,
                                     const QDate& ate, int filialID, int equipeID) {
    return montaResumo(*sessao.conexao, sessao.EmpresaID, visibilidadeOcorrencias(sessao), tipos, de, ate, filialID,
                       equipeID);
}

} // namespace talvane::people
