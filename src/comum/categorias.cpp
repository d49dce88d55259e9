#include "categorias.h"

#include "core/data/connection.h"

namespace talvane::comum {

QString consultaCategorias() {
    return QStringLiteral("SELECT CategoriaID, EmpresaID, Titulo, Obs, Tipo FROM Categoria "
                          "WHERE EmpresaID = :EmpresaID ORDER BY Titulo");
}

QString consultaTiposOcorrencia() {
    return QStringLiteral("SELECT ColaboradorOcorrenciaTipoID, Tipo, EmpresaID, Padrao "
                          "FROM ColaboradorOcorrenciaTipo WHERE EmpresaID = :EmpresaID ORDER BY Tipo");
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

void excluiOcorrenciasDoTipo(data::SqlConnection& c, const QVariant& ColaboradorOcorrenciaTipoID) {
    c.execute(QStringLiteral("DELETE FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaTipoID = :id"),
              {{QStringLiteral("id"), ColaboradorOcorrenciaTipoID}});
}

} // namespace talvane::comum
