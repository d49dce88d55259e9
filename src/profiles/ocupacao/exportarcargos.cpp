/*
 * Copies a template family with its positions, functions, competences, ideal profiles,
 * responsibilities and, on request, career plans to a company, in one transaction. The work is a
 * chain of INSERT ... SELECT statements run through Copia, which supplies the same ids to each.
 * Copied rows note their template's key in an ...IDPai column, and later statements join on it to
 * find the copies, so the order of the steps is fixed. Career levels have no such column and are
 * matched by position and Ordem. Last, a family that is not a master loses its links, and the new
 * family's id is returned.
 */
#include "profiles/ocupacao/exportarcargos.h"

#include "core/access/sessao.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

namespace talvane {

using data::DatabaseError;
using data::SqlConnection;
using data::SqlQuery;

namespace {

// Template groups that hold an item linked to a function of the template family.
const char* const kGruposDaFamilia =
    "SELECT gi.GrupoCHAID FROM GenericoCHA gi "
    "JOIN AreaAtividadeCHAGenerico gl ON gl.GenericoCHAID = gi.GenericoCHAID "
    "JOIN AreaAtividade ga ON ga.AreaAtividadeID = gl.AreaAtividadeID "
    "WHERE ga.FamiliaID = :FamiliaID";

// The company's copy of a template row, by its ...IDPai link (the first one
// should there ever be two).
QString copiaDoGrupo(const QString& modelo) {
    // `modelo` is SQL text, such as "gi.GrupoCHAID", put into a subquery that is evaluated for
    // each outer row. The result is NULL when the company has no copy of that row.
    return QStringLiteral("(SELECT MIN(xg.GrupoCHAID) FROM GrupoCHA xg WHERE xg.EmpresaID = :EmpresaID "
                          "AND xg.GrupoCHAIDPai = %1)").arg(modelo);
}
QString copiaDoItem(const QString& modelo) {
    // Gives NULL for an item the company has not copied, which the caller that links functions to
    // items filters out with IS NOT NULL.
    return QStringLiteral("(SELECT MIN(xi.GenericoCHAID) FROM GenericoCHA xi WHERE xi.EmpresaID = :EmpresaID "
                          "AND xi.GenericoCHAIDPai = %1)").arg(modelo);
}
QString copiaDoEspecialista(const QString& modelo) {
    // Works like the two lookups above, for specialist items; it too needs the company's copies to
    // be inserted before it is used.
    return QStringLiteral("(SELECT MIN(xe.EspecialistaCHAID) FROM EspecialistaCHA xe WHERE xe.EmpresaID = :EmpresaID "
                          "AND xe.EspecialistaCHAIDPai = %1)").arg(modelo);
}

// A template position-function link (tl) matched with its copy (cl): the
// copied position and function of the new family, at the level of the same
// Ordem (or both without a level). `juncoes` adds joins on tl.
QString ligacaoCopiada(const QString& juncoes) {
    // `juncoes` is pasted right before the next JOIN, so it must end with a space, and it may
    // refer only to tl and its own tables. The text ends inside a WHERE, so the caller can add
    // just more conditions or an ORDER BY. The level joins are LEFT so that links without a level
    // are kept; a template link at Ordem 2 pairs with the copied link whose level also has Ordem
    // 2.
    return QStringLiteral(
        "FROM TituloAreaAtividade tl %1"
        "JOIN Titulo tt ON tt.TituloID = tl.TituloID AND tt.FamiliaID = :FamiliaID "
        "JOIN Titulo ct ON ct.TituloIDPai = tt.TituloID AND ct.FamiliaID = :Nova "
        "JOIN AreaAtividade ca ON ca.AreaAtividadeIDPai = tl.AreaAtividadeID AND ca.FamiliaID = :Nova "
        "JOIN TituloAreaAtividade cl ON cl.TituloID = ct.TituloID AND cl.AreaAtividadeID = ca.AreaAtividadeID "
        "LEFT JOIN TituloPlanoCarreira tpl ON tpl.TituloPlanoCarreiraID = tl.TituloPlanoCarreiraID "
        "LEFT JOIN TituloPlanoCarreira cpl ON cpl.TituloPlanoCarreiraID = cl.TituloPlanoCarreiraID "
        "WHERE ((tl.TituloPlanoCarreiraID IS NULL AND cl.TituloPlanoCarreiraID IS NULL) OR tpl.Ordem = cpl.Ordem) ")
        .arg(juncoes);
}

// Runs the statements of one export, so that none of them has to bind its parameters itself. It
// holds a reference to the connection and lives for a single call.
class Copia {
public:
    Copia(SqlConnection& c, int familia, int empresa) : c_(c), familia_(familia), empresa_(empresa) {}
    // Stays 0 until the family is inserted; a statement that uses :Nova must run after it is set.
    int nova = 0;

    qint64 exec(const QString& sql) {
        SqlQuery q(&c_, sql);
        // Binds only the parameters the statement really has, so each one may use any part of the
        // three names, in any letter case. A parameter with another name would stay unbound.
        for (const QString& nome : q.params().names()) {
            if (nome.compare(QLatin1String("FamiliaID"), Qt::CaseInsensitive) == 0) q.bind(nome, familia_);
            else if (nome.compare(QLatin1String("EmpresaID"), Qt::CaseInsensitive) == 0) q.bind(nome, empresa_);
            else if (nome.compare(QLatin1String("Nova"), Qt::CaseInsensitive) == 0) q.bind(nome, nova);
        }
        const qint64 n = q.exec();
        // Overwritten by each statement, so an id must be read right after the insert that made
        // it.
        ultimo_ = q.lastInsertId();
        return n;
    }
    qint64 ultimoID() const { return ultimo_; }

private:
    SqlConnection& c_;
    int familia_;
    int empresa_;
    qint64 ultimo_ = 0;
};

} // namespace

// The caller passes an existing template family and the company that receives the copy. An
// exception from any step leaves the function before the commit at its end. Each call makes a new
// family, even if the company copied the same template before; only the competences are shared
// between such copies.
int ExportarCargosFuncoes(SqlConnection& c, int familiaId, int empresaId, bool planoCarreira) {
    data::Transaction tx(c);
    Copia k(c, familiaId, empresaId);

    // 1. The family (its key is this insert's own; offered in the position
    //    lookups as its template is), its positions and functions.
    k.exec(QStringLiteral(
        "INSERT INTO Familia (EmpresaID, Codigo, Familia, Descricao, Matriz, UltimaAtualizacao, UltimaAtualizacaoCliente, "
        "FamiliaIDPai, flag_Exibir) SELECT CAST(:EmpresaID AS INTEGER), Codigo, Familia, Descricao, Matriz, UltimaAtualizacao, "
        "UltimaAtualizacaoCliente, FamiliaID, flag_Exibir FROM Familia WHERE FamiliaID = :FamiliaID"));
    k.nova = int(k.ultimoID());
    // A template that does not exist makes the SELECT give no row, which SQL does not treat as an
    // error. The id is therefore checked before any later step uses it as :Nova.
    if (k.nova <= 0) throw DatabaseError(QStringLiteral("Família modelo %1 não encontrada.").arg(familiaId));
    // Positions note their template in TituloIDPai, which the career plan step relies on. The
    // CASTs give the parameters a type, as nothing else in a select list does.
    k.exec(QStringLiteral(
        "INSERT INTO Titulo (EmpresaID, FamiliaID, Codigo, Titulo, Descricao, UltimaAtualizacao, TituloIDPai) "
        "SELECT CAST(:EmpresaID AS INTEGER), CAST(:Nova AS INTEGER), Codigo, Titulo, Descricao, UltimaAtualizacao, TituloID "
        "FROM Titulo WHERE FamiliaID = :FamiliaID ORDER BY TituloID"));
    // AreaAtividadeIDPai is the link most later joins go through: together with FamiliaID = :Nova
    // it leads from a template function to its copy in this family and not to one made by an
    // earlier export.
    k.exec(QStringLiteral(
        "INSERT INTO AreaAtividade (EmpresaID, FamiliaID, Area, UltimaAtualizacao, AreaAtividadeIDPai) "
        "SELECT CAST(:EmpresaID AS INTEGER), CAST(:Nova AS INTEGER), Area, UltimaAtualizacao, AreaAtividadeID "
        "FROM AreaAtividade WHERE FamiliaID = :FamiliaID ORDER BY AreaAtividadeID"));

    // 2. Competences: groups, items and specialist items copied once per company.
    const QString grupos = QString::fromLatin1(kGruposDaFamilia);
    // NOT EXISTS skips the groups this company has already copied. If the family uses groups 5 and
    // 8 and the company has a copy of 5, only 8 is inserted.
    k.exec(QStringLiteral(
        "INSERT INTO GrupoCHA (EmpresaID, Nome, GrupoCHAIDPai) "
        "SELECT CAST(:EmpresaID AS INTEGER), g.Nome, g.GrupoCHAID FROM GrupoCHA g WHERE g.GrupoCHAID IN (%1) "
        "AND NOT EXISTS (SELECT 1 FROM GrupoCHA x WHERE x.EmpresaID = :EmpresaID AND x.GrupoCHAIDPai = g.GrupoCHAID) "
        "ORDER BY g.GrupoCHAID").arg(grupos));
    // Takes all items of the chosen groups, also those that no function of the family uses. In the
    // text %2 comes before %1, but the numbers decide: %1 is the group list and %2 the lookup of
    // the copied group. That lookup finds a row because the groups were inserted just before.
    k.exec(QStringLiteral(
        "INSERT INTO GenericoCHA (EmpresaID, GrupoCHAID, Descricao, Tipo, UltimaAtualizacao, GenericoCHAIDPai) "
        "SELECT CAST(:EmpresaID AS INTEGER), %2, gi.Descricao, gi.Tipo, gi.UltimaAtualizacao, gi.GenericoCHAID "
        "FROM GenericoCHA gi WHERE gi.GrupoCHAID IN (%1) "
        "AND NOT EXISTS (SELECT 1 FROM GenericoCHA x WHERE x.EmpresaID = :EmpresaID AND x.GenericoCHAIDPai = gi.GenericoCHAID) "
        "ORDER BY gi.GenericoCHAID").arg(grupos, copiaDoGrupo(QStringLiteral("gi.GrupoCHAID"))));
    // Follows the same pattern one level down: the parent is the company's copy of the item, so it
    // has to come after the items.
    k.exec(QStringLiteral(
        "INSERT INTO EspecialistaCHA (EmpresaID, GenericoCHAID, Descricao, UltimaAtualizacao, EspecialistaCHAIDPai) "
        "SELECT CAST(:EmpresaID AS INTEGER), %2, s.Descricao, s.UltimaAtualizacao, s.EspecialistaCHAID "
        "FROM EspecialistaCHA s JOIN GenericoCHA gi ON gi.GenericoCHAID = s.GenericoCHAID WHERE gi.GrupoCHAID IN (%1) "
        "AND NOT EXISTS (SELECT 1 FROM EspecialistaCHA x WHERE x.EmpresaID = :EmpresaID "
        "                AND x.EspecialistaCHAIDPai = s.EspecialistaCHAID) "
        "ORDER BY s.EspecialistaCHAID").arg(grupos, copiaDoItem(QStringLiteral("s.GenericoCHAID"))));

    // 3. The copied functions' links to the company's items, the specialist
    //    choices under them and the functions' ideal profiles.
    k.exec(QStringLiteral(
        "INSERT INTO AreaAtividadeCHAGenerico (AreaAtividadeID, GenericoCHAID, AreaAtividadeCHAGenericoIDPai) "
        "SELECT ca.AreaAtividadeID, %1, l.AreaAtividadeCHAGenericoID FROM AreaAtividadeCHAGenerico l "
        "JOIN AreaAtividade ta ON ta.AreaAtividadeID = l.AreaAtividadeID AND ta.FamiliaID = :FamiliaID "
        "JOIN AreaAtividade ca ON ca.AreaAtividadeIDPai = ta.AreaAtividadeID AND ca.FamiliaID = :Nova "
        "WHERE %1 IS NOT NULL ORDER BY l.AreaAtividadeCHAGenericoID").arg(copiaDoItem(QStringLiteral("l.GenericoCHAID"))));
    // The copied link is found through AreaAtividadeCHAGenericoIDPai. Another copy of the same
    // template can hold links with the same parent, so the join on ca keeps only those of the new
    // family. arg() fills both places of %1, and choices whose specialist item has no copy in the
    // company are left out.
    k.exec(QStringLiteral(
        "INSERT INTO AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID, "
        "AreaAtividadeCHAEspecialistaIDPai) "
        "SELECT cl.AreaAtividadeCHAGenericoID, %1, s.AreaAtividadeCHAEspecialistaID FROM AreaAtividadeCHAEspecialista s "
        "JOIN AreaAtividadeCHAGenerico l ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID "
        "JOIN AreaAtividade ta ON ta.AreaAtividadeID = l.AreaAtividadeID AND ta.FamiliaID = :FamiliaID "
        "JOIN AreaAtividadeCHAGenerico cl ON cl.AreaAtividadeCHAGenericoIDPai = l.AreaAtividadeCHAGenericoID "
        "JOIN AreaAtividade ca ON ca.AreaAtividadeID = cl.AreaAtividadeID AND ca.FamiliaID = :Nova "
        "WHERE %1 IS NOT NULL ORDER BY s.AreaAtividadeCHAEspecialistaID")
        .arg(copiaDoEspecialista(QStringLiteral("s.EspecialistaCHAID"))));
    // Both column lists pair up by position, so a new column must go in the same place in each.
    // Validation and approval values are carried over as they stand in the template, including the
    // user and the date. Functions without an ideal profile simply give no row.
    k.exec(QStringLiteral(
        "INSERT INTO AreaAtividadePerfilIdeal (EmpresaID, FamiliaID, AreaAtividadeID, PermitirValidar, ValidadoCliente, "
        "UsuarioIDValidado, ValidadoNaData, AprovadoCliente, ObsAprovadoCliente, Orientacao, Estilo, FollowUp, "
        "ObsParaCliente, ObsParaAdmin, AnalistaVorsticoID, APos, ANeg, ATipoPos, ATipoNeg, CPos, CNeg, CTipoPos, CTipoNeg, "
        "EPos, ENeg, ETipoPos, ETipoNeg, RPos, RNeg, RTipoPos, RTipoNeg, AAPIIDPai) "
        "SELECT CAST(:EmpresaID AS INTEGER), CAST(:Nova AS INTEGER), ca.AreaAtividadeID, p.PermitirValidar, "
        "p.ValidadoCliente, p.UsuarioIDValidado, p.ValidadoNaData, p.AprovadoCliente, p.ObsAprovadoCliente, p.Orientacao, "
        "p.Estilo, p.FollowUp, p.ObsParaCliente, p.ObsParaAdmin, p.AnalistaVorsticoID, p.APos, p.ANeg, p.ATipoPos, "
        "p.ATipoNeg, p.CPos, p.CNeg, p.CTipoPos, p.CTipoNeg, p.EPos, p.ENeg, p.ETipoPos, p.ETipoNeg, p.RPos, p.RNeg, "
        "p.RTipoPos, p.RTipoNeg, p.AreaAtividadePerfilIdealID FROM AreaAtividadePerfilIdeal p "
        "JOIN AreaAtividade ca ON ca.AreaAtividadeIDPai = p.AreaAtividadeID AND ca.FamiliaID = :Nova "
        "WHERE p.FamiliaID = :FamiliaID ORDER BY p.AreaAtividadePerfilIdealID"));

    // 4. Responsibilities: every copied function gets its own copies, also
    //    when the company copied the same template before.
    k.exec(QStringLiteral(
        "INSERT INTO Atividade (AreaAtividadeID, Atividade, UltimaAtualizacao, AtividadeIDPai) "
        "SELECT ca.AreaAtividadeID, t.Atividade, t.UltimaAtualizacao, t.AtividadeID FROM Atividade t "
        "JOIN AreaAtividade ta ON ta.AreaAtividadeID = t.AreaAtividadeID AND ta.FamiliaID = :FamiliaID "
        "JOIN AreaAtividade ca ON ca.AreaAtividadeIDPai = ta.AreaAtividadeID AND ca.FamiliaID = :Nova "
        "ORDER BY t.AtividadeID"));

    // 5. Career plans: levels, position-function links and their choices.
    if (planoCarreira) {
        // Runs before the position-function links, which look up their new level among these rows.
        // The level keeps no key of its template, so its Ordem within the position must be copied
        // unchanged.
        k.exec(QStringLiteral(
            "INSERT INTO TituloPlanoCarreira (TituloID, Titulo, SalarioInicio, SalarioFim, Mes, MesFim, Ordem, ReajusteMax) "
            "SELECT ct.TituloID, l.Titulo, l.SalarioInicio, l.SalarioFim, l.Mes, l.MesFim, l.Ordem, l.ReajusteMax "
            "FROM TituloPlanoCarreira l JOIN Titulo tt ON tt.TituloID = l.TituloID AND tt.FamiliaID = :FamiliaID "
            "JOIN Titulo ct ON ct.TituloIDPai = tt.TituloID AND ct.FamiliaID = :Nova ORDER BY l.TituloPlanoCarreiraID"));
        // The subquery picks the level of the copied position that has the same Ordem as the
        // template's level, and MAX reduces it to one value. For a link without a level tpl.Ordem
        // is NULL, nothing matches and the new link has no level either. If position 7 was copied
        // as 90, a link at its level of Ordem 2 gets the level of 90 with Ordem 2.
        k.exec(QStringLiteral(
            "INSERT INTO TituloAreaAtividade (TituloID, AreaAtividadeID, TituloPlanoCarreiraID) "
            "SELECT ct.TituloID, ca.AreaAtividadeID, "
            " (SELECT MAX(cp.TituloPlanoCarreiraID) FROM TituloPlanoCarreira cp WHERE cp.TituloID = ct.TituloID "
            "  AND cp.Ordem = tpl.Ordem) "
            "FROM TituloAreaAtividade tl "
            "JOIN Titulo tt ON tt.TituloID = tl.TituloID AND tt.FamiliaID = :FamiliaID "
            "JOIN Titulo ct ON ct.TituloIDPai = tt.TituloID AND ct.FamiliaID = :Nova "
            "JOIN AreaAtividade ca ON ca.AreaAtividadeIDPai = tl.AreaAtividadeID AND ca.FamiliaID = :Nova "
            "LEFT JOIN TituloPlanoCarreira tpl ON tpl.TituloPlanoCarreiraID = tl.TituloPlanoCarreiraID "
            "ORDER BY tl.TituloID, tl.TituloPlanoCarreiraID, tl.TituloAreaAtividadeID"));
        // The choices of each template link go to its copy, pointing to the
        // copies made in this family.
        k.exec(QStringLiteral("INSERT INTO TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID) "
                              "SELECT cl.TituloAreaAtividadeID, cat.AtividadeID ") +
               ligacaoCopiada(QStringLiteral(
                   "JOIN TituloAreaAtividadeAtividade taa ON taa.TituloAreaAtividadeID = tl.TituloAreaAtividadeID "
                   "JOIN Atividade cat ON cat.AtividadeIDPai = taa.AtividadeID "
                   "JOIN AreaAtividade caf ON caf.AreaAtividadeID = cat.AreaAtividadeID AND caf.FamiliaID = :Nova ")) +
               QStringLiteral("ORDER BY cl.TituloAreaAtividadeID, taa.TAAAtividadeID"));
        // Does for the competence choices what the statement above does for responsibilities: cg
        // is the copy of the chosen link, and cgf makes sure it belongs to the new family. It
        // needs the links of step 3 and the position-function links just inserted.
        k.exec(QStringLiteral("INSERT INTO TAAAACHAGenerico (TituloAreaAtividadeID, AreaAtividadeCHAGenericoID) "
                              "SELECT cl.TituloAreaAtividadeID, cg.AreaAtividadeCHAGenericoID ") +
               ligacaoCopiada(QStringLiteral(
                   "JOIN TAAAACHAGenerico tg ON tg.TituloAreaAtividadeID = tl.TituloAreaAtividadeID "
                   "JOIN AreaAtividadeCHAGenerico cg ON cg.AreaAtividadeCHAGenericoIDPai = tg.AreaAtividadeCHAGenericoID "
                   "JOIN AreaAtividade cgf ON cgf.AreaAtividadeID = cg.AreaAtividadeID AND cgf.FamiliaID = :Nova ")) +
               QStringLiteral("ORDER BY cl.TituloAreaAtividadeID, tg.TAAAACHAGenericoID"));
    }

    // 6. A copy of a family that is not a master family keeps no link to the template.
    const QVariant matriz = c.scalar(QStringLiteral("SELECT Matriz FROM Familia WHERE FamiliaID = :Nova"),
                                     {{QStringLiteral("Nova"), k.nova}});
    // The flag is read from the copy, which took it from the template. A NULL converts to false,
    // so such a family is treated as not being a master.
    if (!matriz.toBool()) {
        // The links can be cleared only now, because steps 3 to 5 join on them. The company's
        // groups, items and specialist items keep theirs: the NOT EXISTS tests of a later export
        // need them to avoid copying the same competences again.
        k.exec(QStringLiteral("UPDATE Familia SET Matriz = FALSE, FamiliaIDPai = NULL, UltimaAtualizacao = NULL "
                              "WHERE FamiliaID = :Nova"));
        k.exec(QStringLiteral("UPDATE Titulo SET TituloIDPai = NULL, UltimaAtualizacao = NULL WHERE FamiliaID = :Nova"));
        // Responsibilities are reached through the functions of the new family, so those of the
        // template and of other copies are not touched.
        k.exec(QStringLiteral("UPDATE Atividade SET AtividadeIDPai = NULL, UltimaAtualizacao = NULL WHERE AreaAtividadeID IN "
                              "(SELECT AreaAtividadeID FROM AreaAtividade WHERE FamiliaID = :Nova)"));
        // Goes through two tables to reach the family: from the specialist choice to the
        // function's competence link, and from there to the function.
        k.exec(QStringLiteral("UPDATE AreaAtividadeCHAEspecialista SET AreaAtividadeCHAEspecialistaIDPai = NULL "
                              "WHERE AreaAtividadeCHAGenericoID IN (SELECT l.AreaAtividadeCHAGenericoID "
                              "FROM AreaAtividadeCHAGenerico l JOIN AreaAtividade a ON a.AreaAtividadeID = l.AreaAtividadeID "
                              "WHERE a.FamiliaID = :Nova)"));
        k.exec(QStringLiteral("UPDATE AreaAtividadeCHAGenerico SET AreaAtividadeCHAGenericoIDPai = NULL WHERE AreaAtividadeID IN "
                              "(SELECT AreaAtividadeID FROM AreaAtividade WHERE FamiliaID = :Nova)"));
        // The updates above select by FamiliaID and not by the parent links, so clearing these
        // does not depend on their order.
        k.exec(QStringLiteral("UPDATE AreaAtividade SET AreaAtividadeIDPai = NULL, UltimaAtualizacao = NULL "
                              "WHERE FamiliaID = :Nova"));
    }
    tx.commit();
    return k.nova;
}

// Same export on the session's own connection. The company is still the caller's argument and is
// not taken from the session.
int ExportarCargosFuncoes(const Sessao& sessao, int familiaId, int empresaId, bool planoCarreira) {
    // Tested before the pointer is dereferenced, so a session without a connection ends in a
    // DatabaseError with a readable message.
    if (!sessao.conexao) throw DatabaseError(QStringLiteral("A sessão não tem banco de dados central."));
    return ExportarCargosFuncoes(*sessao.conexao, familiaId, empresaId, planoCarreira);
}

} // namespace talvane
