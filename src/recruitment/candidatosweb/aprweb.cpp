/*
 * Reads and changes analyses and their file rows on the web database, detecting concurrent changes
 * without holding locks between reading and saving. The update and the release toggle put the
 * values read earlier in their WHERE clause, so a row changed meanwhile is not matched. When a
 * guarded statement affects no row, a second query finds out why and picks the error to throw. The
 * last functions prepare the callbacks through which a published mapping file is checked for and
 * registered.
 */
#include "recruitment/candidatosweb/aprweb.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "recruitment/bancoCentral.h"

namespace talvane::recruitment {

namespace {

// The edited columns with their new values, in one order.
QList<std::pair<QString, QVariant>> colunas(const AnaliseWeb& a) {
    // Each name serves as SQL column, as bind name and, in lower case, as key into a row from
    // leAnaliseWeb. idUsuario is left out because the update uses it to identify the row, not as a
    // value to change.
    return {{QStringLiteral("A"), a.A},
            {QStringLiteral("C"), a.C},
            {QStringLiteral("R"), a.R},
            {QStringLiteral("E"), a.E},
            {QStringLiteral("data_realizado"), a.data_realizado},
            {QStringLiteral("resumo_geral"), a.resumo_geral},
            {QStringLiteral("estilo_lideranca"), a.estilo_lideranca},
            {QStringLiteral("motivadores"), a.motivadores},
            {QStringLiteral("produzir_melhor"), a.produzir_melhor},
            {QStringLiteral("aspectos_risco"), a.aspectos_risco}};
}

// Two nulls are equal, and a null differs from any value. Otherwise the new value's type decides
// the comparison: a date-time read from the server equals a date on the same day, and integers
// match whatever numeric type the driver returned.
bool mesmoValor(const QVariant& lido, const QVariant& novo) {
    if (lido.isNull() || novo.isNull()) return lido.isNull() && novo.isNull();
    if (novo.metaType().id() == QMetaType::QDate) return lido.toDate() == novo.toDate();
    if (novo.metaType().id() == QMetaType::Int) return lido.toLongLong() == novo.toLongLong();
    return lido.toString() == novo.toString();
}

} // namespace

QVariantMap leAnaliseWeb(BancoWeb& banco, int idApr) {
    const QList<QVariantMap> linhas =
        banco.consulta(QStringLiteral("SELECT * FROM apr WHERE idApr = :id"), {{QStringLiteral("id"), idApr}});
    if (linhas.isEmpty()) throw data::DatabaseError(kExcluido);
    return linhas.first();
}

// Keys are in lower case, as in the rows read from the web database. Missing or null columns
// become 0, an invalid date or an empty text.
AnaliseWeb analiseDe(const QVariantMap& l) {
    AnaliseWeb a;
    a.idUsuario = l.value(QStringLiteral("idusuario")).toInt();
    a.A = l.value(QStringLiteral("a")).toInt();
    a.C = l.value(QStringLiteral("c")).toInt();
    a.R = l.value(QStringLiteral("r")).toInt();
    a.E = l.value(QStringLiteral("e")).toInt();
    a.data_realizado = l.value(QStringLiteral("data_realizado")).toDate();
    a.resumo_geral = l.value(QStringLiteral("resumo_geral")).toString();
    a.estilo_lideranca = l.value(QStringLiteral("estilo_lideranca")).toString();
    a.motivadores = l.value(QStringLiteral("motivadores")).toString();
    a.produzir_melhor = l.value(QStringLiteral("produzir_melhor")).toString();
    a.aspectos_risco = l.value(QStringLiteral("aspectos_risco")).toString();
    return a;
}

// Column list, placeholders and bind map grow in the same loop, so they cannot get out of step.
int insereAnaliseWeb(BancoWeb& banco, const AnaliseWeb& analise) {
    QString cols = QStringLiteral("idUsuario"), vals = QStringLiteral(":idUsuario");
    QVariantMap p{{QStringLiteral("idUsuario"), analise.idUsuario}};
    for (const auto& [col, valor] : colunas(analise)) {
        cols += QStringLiteral(", ") + col;
        vals += QStringLiteral(", :") + col;
        p.insert(col, valor);
    }
    qint64 id = 0;
    banco.executa([&](data::SqlConnection& c) {
        data::SqlQuery q(&c, QStringLiteral("INSERT INTO apr (%1) VALUES (%2)").arg(cols, vals));
        for (auto it = p.cbegin(); it != p.cend(); ++it) q.bind(it.key(), it.value());
        q.exec();
        // The generated key belongs to the connection that ran the INSERT, so it is read before
        // the callback ends.
        id = q.lastInsertId();
    });
    return int(id);
}

// Every column appears twice, with the new value under n_ and the value read under l_. Column A,
// for instance, adds "A = :n_A" to the SET and "AND A <=> :l_A" to the WHERE, so a change by
// someone else to any edited column stops the update.
void alteraAnaliseWeb(BancoWeb& banco, int idApr, const QVariantMap& lida, const AnaliseWeb& analise) {
    QString set, onde = QStringLiteral("idApr = :id AND idUsuario = :u");
    QVariantMap p{{QStringLiteral("id"), idApr}, {QStringLiteral("u"), analise.idUsuario}};
    for (const auto& [col, valor] : colunas(analise)) {
        if (!set.isEmpty()) set += QStringLiteral(", ");
        set += QStringLiteral("%1 = :n_%1").arg(col);
        p.insert(QStringLiteral("n_") + col, valor);
        // The null-safe <=> lets a column that was read as null match; with = the comparison would
        // yield null and the row would never be found.
        onde += QStringLiteral(" AND %1 <=> :l_%1").arg(col);
        p.insert(QStringLiteral("l_") + col, lida.value(col.toLower()));
    }
    if (banco.comando(QStringLiteral("UPDATE apr SET %1 WHERE %2").arg(set, onde), p) > 0) return;
    // The server counts only rows it changed: a row saved as it was counts
    // none. Whether it now holds these values tells the cases apart.
    const QVariantMap agora = leAnaliseWeb(banco, idApr);
    // A row that now belongs to another user counts as gone for this one.
    if (agora.value(QStringLiteral("idusuario")).toInt() != analise.idUsuario) throw data::DatabaseError(kExcluido);
    // If another user has saved exactly these values, the loop finds no difference and the save
    // counts as done.
    for (const auto& [col, valor] : colunas(analise))
        if (!mesmoValor(agora.value(col.toLower()), valor)) throw data::DatabaseError(kAlterado);
}

// The test for files is part of the DELETE, which leaves no gap between a separate check and the
// deletion. The count that follows only chooses the message; a missing row and one of another user
// both end in kExcluido.
void excluiAnaliseWeb(BancoWeb& banco, int idApr, int idUsuario) {
    const QVariantMap p{{QStringLiteral("id"), idApr}, {QStringLiteral("u"), idUsuario}};
    if (banco.comando(QStringLiteral("DELETE FROM apr WHERE idApr = :id AND idUsuario = :u AND NOT EXISTS "
                                     "(SELECT 1 FROM apr_arquivo WHERE apr_arquivo.idApr = :id)"),
                      p) > 0)
        return;
    const qint64 arquivos = banco.consulta(QStringLiteral("SELECT COUNT(*) AS n FROM apr_arquivo WHERE idApr = :id"),
                                           {{QStringLiteral("id"), idApr}})
                                .first()
                                .value(QStringLiteral("n"))
                                .toLongLong();
    if (arquivos > 0)
        throw data::DatabaseError(QStringLiteral("O mapeamento possui arquivos publicados. Exclua os arquivos antes "
                                                 "de excluir o mapeamento."));
    throw data::DatabaseError(kExcluido);
}

// A value read as null, 0 or -1 becomes 1, and 1 or 2 becomes 0. The new value always differs from
// the one read, so a matched row is always a changed row, and a count of zero needs no comparison
// of values as in alteraAnaliseWeb.
void alternaLiberadoWeb(BancoWeb& banco, int idAprArquivo, const QVariant& liberadoLido) {
    const int novo = (liberadoLido.isNull() || liberadoLido.toInt() <= 0) ? 1 : 0;
    if (banco.comando(QStringLiteral("UPDATE apr_arquivo SET Liberado = :novo "
                                     "WHERE idApr_arquivo = :id AND Liberado <=> :lido"),
                      {{QStringLiteral("novo"), novo},
                       {QStringLiteral("id"), idAprArquivo},
                       {QStringLiteral("lido"), liberadoLido}}) > 0)
        return;
    const bool existe = !banco.consulta(QStringLiteral("SELECT 1 FROM apr_arquivo WHERE idApr_arquivo = :id"),
                                        {{QStringLiteral("id"), idAprArquivo}})
                             .isEmpty();
    throw data::DatabaseError(existe ? kAlterado : kExcluido);
}

void excluiArquivoWeb(BancoWeb& banco, Repositorio& repositorio, int idAprArquivo) {
    const QList<QVariantMap> linhas = banco.consulta(
        QStringLiteral("SELECT Arquivo FROM apr_arquivo WHERE idApr_arquivo = :id"), {{QStringLiteral("id"), idAprArquivo}});
    if (linhas.isEmpty()) throw data::DatabaseError(kExcluido);
    // The file goes before the row because the row holds its name: if the removal throws, the row
    // remains and the deletion can be tried again.
    repositorio.removeArquivoPublicado(linhas.first().value(QStringLiteral("arquivo")).toString());
    banco.comando(QStringLiteral("DELETE FROM apr_arquivo WHERE idApr_arquivo = :id"), {{QStringLiteral("id"), idAprArquivo}});
}

DestinoMapeamento destinoMapeamentoWeb(const Sessao& sessao, int idUsuario, int idApr) {
    return destinoMapeamentoWeb(BancoWeb(sessao).conexao(), idUsuario, idApr);
}

// Both callbacks keep a raw pointer to `web`, so the connection must outlive the returned object.
// The keys are captured by value.
DestinoMapeamento destinoMapeamentoWeb(data::SqlConnection& web, int idUsuario, int idApr) {
    DestinoMapeamento d;
    d.pastas = {QStringLiteral("web"), QString::number(idUsuario), QString::number(idApr)};
    data::SqlConnection* c = &web;
    d.tipoPublicado = [c, idApr](const QString& tipo) {
        BancoWeb banco(*c);
        return !banco.consulta(QStringLiteral("SELECT 1 FROM apr_arquivo WHERE idApr = :a AND Tipo = :t"),
                               {{QStringLiteral("a"), idApr}, {QStringLiteral("t"), tipo}})
                    .isEmpty();
    };
    d.registra = [c, idApr](const QString& arquivo, const QString& tipo, bool liberado) {
        BancoWeb banco(*c);
        banco.comando(QStringLiteral("INSERT INTO apr_arquivo (idApr, Arquivo, Tipo, Liberado) VALUES (:a, :f, :t, :l)"),
                      {{QStringLiteral("a"), idApr},
                       {QStringLiteral("f"), arquivo},
                       {QStringLiteral("t"), tipo},
                       {QStringLiteral("l"), liberado ? 1 : 0}});
    };
    return d;
}

} // namespace talvane::recruitment
