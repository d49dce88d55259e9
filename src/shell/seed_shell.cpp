// States and cities delivered with the database.

#include "shell/schema_shell.h"

#include "core/data/bulkinsert.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>

// The resource lives in a static library: its initialiser is pulled in by name.
static void carregaRecursoMunicipios() { Q_INIT_RESOURCE(municipios); }

namespace talvane::shell {

namespace {

struct UnidadeFederativa {
    const char* sigla;
    const char* estado; // UTF-8
};

// The 26 states and the Federal District.
constexpr UnidadeFederativa kUnidades[] = {
    {"AC", "Acre"},          {"AL", "Alagoas"},
    {"AP", "Amapá"},         {"AM", "Amazonas"},
    {"BA", "Bahia"},         {"CE", "Ceará"},
    {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"},
    {"GO", "Goiás"},         {"MA", "Maranhão"},
    {"MT", "Mato Grosso"},   {"MS", "Mato Grosso do Sul"},
    {"MG", "Minas Gerais"},  {"PA", "Pará"},
    {"PB", "Paraíba"},       {"PR", "Paraná"},
    {"PE", "Pernambuco"},    {"PI", "Piauí"},
    {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"},
    {"RS", "Rio Grande do Sul"}, {"RO", "Rondônia"},
    {"RR", "Roraima"},       {"SC", "Santa Catarina"},
    {"SP", "São Paulo"},     {"SE", "Sergipe"},
    {"TO", "Tocantins"},
};

QByteArray leRecurso() {
    carregaRecursoMunicipios();
    QFile f(QStringLiteral(":/shell/municipios.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        throw data::DatabaseError(QStringLiteral("A lista de municípios não pôde ser lida (%1).").arg(f.errorString()));
    return f.readAll();
}

// A city's name as matched against the list: without accents, case, spaces,
// hyphens or apostrophes ("Grão Pará" is "Grão-Pará", "Santa Bárbara D'Oeste"
// is "Santa Bárbara d'Oeste").
QString chaveNome(const QString& nome) {
    const QString decomposto = nome.normalized(QString::NormalizationForm_KD);
    QString chave;
    chave.reserve(decomposto.size());
    for (const QChar ch : decomposto)
        if (ch.isLetterOrNumber()) chave += ch.toCaseFolded();
    return chave;
}

} // namespace

QList<Municipio> municipios() {
    QList<Municipio> lista;
    lista.reserve(5600);
    const QList<QByteArray> linhas = leRecurso().split('\n');
    for (const QByteArray& linha : linhas) {
        if (linha.isEmpty() || linha.startsWith('#')) continue;
        const QList<QByteArray> partes = linha.split('\t');
        if (partes.size() != 3) throw data::DatabaseError(QStringLiteral("A lista de municípios está corrompida."));
        lista.append({partes[0].toInt(), QString::fromLatin1(partes[1]), QString::fromUtf8(partes[2])});
    }
    return lista;
}

QString digestMunicipios() {
    return QString::fromLatin1(QCryptographicHash::hash(leRecurso(), QCryptographicHash::Sha1).toHex().left(12));
}

void seedEstadosCidades(data::SqlConnection& c) {
    // States, by their abbreviation.
    QHash<QString, qint64> estados;
    auto leEstados = [&] {
        estados.clear();
        data::SqlQuery q(&c, QStringLiteral("SELECT EstadoID, Sigla FROM Estado"));
        q.open();
        for (; !q.eof(); q.next()) estados.insert(q.value(1).toString().trimmed().toUpper(), q.value(0).toLongLong());
    };
    leEstados();
    bool novos = false;
    for (const auto& uf : kUnidades) {
        const QString sigla = QString::fromLatin1(uf.sigla);
        if (estados.contains(sigla)) continue;
        c.execute(QStringLiteral("INSERT INTO Estado (Estado, Sigla) VALUES (:Estado, :Sigla)"),
                  {{QStringLiteral("Estado"), QString::fromUtf8(uf.estado)}, {QStringLiteral("Sigla"), sigla}});
        novos = true;
    }
    if (novos) leEstados();

    // Cities already there: those with a code are done; one without a code
    // whose name matches a municipality of its state takes that code and keeps
    // its key (rows elsewhere point at it). Rows matching nothing stay as they are.
    QSet<int> comCodigo;
    QHash<QString, qint64> semCodigo; // state key + name key -> CidadeID (the lowest)
    {
        data::SqlQuery q(&c, QStringLiteral("SELECT CidadeID, EstadoID, Cidade, CodigoIBGE FROM Cidade ORDER BY CidadeID"));
        q.open();
        for (; !q.eof(); q.next()) {
            if (!q.value(3).isNull()) {
                comCodigo.insert(q.value(3).toInt());
                continue;
            }
            if (q.value(1).isNull()) continue;
            const QString chave = q.value(1).toString() + QLatin1Char('|') + chaveNome(q.value(2).toString());
            if (!semCodigo.contains(chave)) semCodigo.insert(chave, q.value(0).toLongLong());
        }
    }

    // The codes of matching rows first: the bulk insert holds the connection
    // (a COPY on PostgreSQL) until it finishes.
    QList<QVariantList> novas;
    for (const Municipio& m : municipios()) {
        if (comCodigo.contains(m.codigo)) continue;
        const qint64 estado = estados.value(m.uf, 0);
        if (estado == 0) continue;
        const QString chave = QString::number(estado) + QLatin1Char('|') + chaveNome(m.nome);
        if (const auto it = semCodigo.constFind(chave); it != semCodigo.constEnd()) {
            c.execute(QStringLiteral("UPDATE Cidade SET CodigoIBGE = :Codigo WHERE CidadeID = :CidadeID"),
                      {{QStringLiteral("Codigo"), m.codigo}, {QStringLiteral("CidadeID"), it.value()}});
            semCodigo.erase(it);
            continue;
        }
        novas.append({estado, m.nome, m.codigo});
    }
    if (novas.isEmpty()) return;
    data::BulkInsert lote(c, QStringLiteral("Cidade"),
                          {QStringLiteral("EstadoID"), QStringLiteral("Cidade"), QStringLiteral("CodigoIBGE")});
    for (const QVariantList& linha : novas) lote.add(linha);
    lote.finish();
}

} // namespace talvane::shell
