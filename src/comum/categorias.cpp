/*
 * Supplies the category register's queries, its datasets and the checks and deletions behind its
 * delete command. The two queries feed client datasets that the window's data module opens after
 * setting :EmpresaID. Functions taking a connection hold the SQL; their namesakes taking a Sessao
 * check that a connection exists and pass it on. Deleting an occurrence type joins a direct DELETE
 * of its occurrences and the dataset's own write in one transaction.
 */
#include "comum/categorias.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"

namespace talvane::comum {

QString consultaCategorias() {
    return QStringLiteral("SELECT CategoriaID, EmpresaID, Titulo, Obs, Tipo FROM Categoria "
                          "WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR");
}

// The id breaks ties, so types with equal names keep a fixed order between reads.
QString consultaTiposOcorrencia() {
    return QStringLiteral("SELECT ColaboradorOcorrenciaTipoID, Tipo, EmpresaID, Padrao "
                          "FROM ColaboradorOcorrenciaTipo WHERE EmpresaID = :EmpresaID ORDER BY Tipo COLLATE PTBR, "
                          "ColaboradorOcorrenciaTipoID");
}

namespace {

// Every column that names a category, with the refusal shown when a row of it
// still names the one being deleted. The course and budget texts come first so
// that a category of those kinds is refused with its own kind's words. Stock
// items are not listed: the schema clears their category.
struct UsoCategoria {
    const char* tabela;
    const char* coluna;
    const char* onde;
};
const UsoCategoria kUsos[] = {
    {"ColaboradorCursos", "CategoriaID", "em curso/formação do colaborador"},
    {"BudgetCategoria", "CategoriaID", "em orçamento de um budget"},
    {"BudgetOperacao", "CategoriaID", "em lançamento de um budget"},
    {"TituloPlanoCarreiraInstrucao", "CategoriaID", "em formação exigida de um plano de carreira"},
    {"Categoria", "CategoriaIDPai", "como modelo de outra categoria"},
};

} // namespace

QString usoDaCategoria(data::SqlConnection& c, const QVariant& CategoriaID) {
    // The order of kUsos decides the message: a category used by a BudgetCategoria row and also as
    // another's model gets the budget text. Table and column names cannot be bound as parameters,
    // so they are inserted from kUsos, while the id is bound.
    for (const UsoCategoria& u : kUsos) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id")
                                .arg(QString::fromLatin1(u.tabela), QString::fromLatin1(u.coluna));
        if (c.scalar(sql, {{QStringLiteral("id"), CategoriaID}}).toLongLong() > 0)
            return QStringLiteral("Impossível excluir categoria, pois ela está sendo usado %1.").arg(QString::fromUtf8(u.onde));
    }
    return QString();
}

qint64 contaOcorrenciasDoTipo(data::SqlConnection& c, const QVariant& ColaboradorOcorrenciaTipoID) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaTipoID = :id"),
                    {{QStringLiteral("id"), ColaboradorOcorrenciaTipoID}})
        .toLongLong();
}

// Uses the same condition as contaOcorrenciasDoTipo, which supplies the number quoted to the user
// before this runs; keep the two conditions alike.
void excluiOcorrenciasDoTipo(data::SqlConnection& c, const QVariant& ColaboradorOcorrenciaTipoID) {
    c.execute(QStringLiteral("DELETE FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaTipoID = :id"),
              {{QStringLiteral("id"), ColaboradorOcorrenciaTipoID}});
}

// ---- the session's forms ----------------------------------------------------------------------

namespace {

data::SqlConnection& central(const Sessao& s) {
    if (!s.conexao) throw data::DatabaseError(QStringLiteral("Módulo de dados não disponível."));
    return *s.conexao;
}

// Takes a session without a connection, unlike central(), so the window can still be built;
// opening the list must then be guarded with temBancoCentral().
data::ClientDataSet* lista(const Sessao& s, QObject* dono, const QString& nome, const QString& sql, const QString& tabela,
                           const QString& chave) {
    auto* ds = new data::ClientDataSet(dono, nome);
    ds->setObjectName(nome);
    ds->setConnection(s.conexao);
    ds->setCommandText(sql);
    // The SELECT serves reading; this table and key tell applyUpdates where changes are written.
    ds->setUpdateTable(tabela);
    ds->setKeyFields(chave);
    return ds;
}

} // namespace

bool temBancoCentral(const Sessao& s) { return s.conexao != nullptr; }

data::ClientDataSet* criaCategorias(const Sessao& s, QObject* dono) {
    return lista(s, dono, QStringLiteral("cdsCategoria"), consultaCategorias(), QStringLiteral("Categoria"),
                 QStringLiteral("CategoriaID"));
}

data::ClientDataSet* criaTiposOcorrencia(const Sessao& s, QObject* dono) {
    return lista(s, dono, QStringLiteral("cdsOcorrenciaTipo"), consultaTiposOcorrencia(),
                 QStringLiteral("ColaboradorOcorrenciaTipo"), QStringLiteral("ColaboradorOcorrenciaTipoID"));
}

QString usoDaCategoria(const Sessao& s, const QVariant& CategoriaID) { return usoDaCategoria(central(s), CategoriaID); }

qint64 contaOcorrenciasDoTipo(const Sessao& s, const QVariant& ColaboradorOcorrenciaTipoID) {
    return contaOcorrenciasDoTipo(central(s), ColaboradorOcorrenciaTipoID);
}

// The id picks the occurrences, but tipos.remove() takes the current row, so the cursor must stand
// on that same type.
bool excluiTipoOcorrencia(const Sessao& s, data::ClientDataSet& tipos, const QVariant& ColaboradorOcorrenciaTipoID) {
    data::SqlConnection& c = central(s);
    try {
        // The occurrences and their type go together, or neither does.
        data::Transaction t(c);
        // Occurrences go first, so none is left naming a type already deleted.
        excluiOcorrenciasDoTipo(c, ColaboradorOcorrenciaTipoID);
        tipos.remove();
        // An error count of zero is not enough: a change still in the log means the type was not
        // written, and a commit would then lose its occurrences alone.
        if (tipos.applyUpdates(0) > 0 || tipos.changeCount() > 0) {
            tipos.cancelUpdates();
            return false;   // rolled back
        }
        t.commit();
        return true;
    } catch (...) {
        // Leaving the try block has already ended the transaction uncommitted. The list's pending
        // deletion is undone here, or a later apply would send it again.
        if (tipos.active() && tipos.changeCount() > 0) tipos.cancelUpdates();
        throw;
    }
}

} // namespace talvane::comum
