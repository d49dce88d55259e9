// States and cities delivered with the database.

#include "schema_shell.h"

#include "core/data/connection.h"

#include <QVariant>

namespace talvane::shell {

namespace {

struct UnidadeFederativa {
    const char* sigla;
    const char* estado;  // UTF-8
    const char* capital; // UTF-8
};

// The 26 states and the Federal District, each with its capital.
constexpr UnidadeFederativa kUnidades[] = {
    {"AC", "Acre", "Rio Branco"},
    {"AL", "Alagoas", "Maceió"},
    {"AP", "Amapá", "Macapá"},
    {"AM", "Amazonas", "Manaus"},
    {"BA", "Bahia", "Salvador"},
    {"CE", "Ceará", "Fortaleza"},
    {"DF", "Distrito Federal", "Brasília"},
    {"ES", "Espírito Santo", "Vitória"},
    {"GO", "Goiás", "Goiânia"},
    {"MA", "Maranhão", "São Luís"},
    {"MT", "Mato Grosso", "Cuiabá"},
    {"MS", "Mato Grosso do Sul", "Campo Grande"},
    {"MG", "Minas Gerais", "Belo Horizonte"},
    {"PA", "Pará", "Belém"},
    {"PB", "Paraíba", "João Pessoa"},
    {"PR", "Paraná", "Curitiba"},
    {"PE", "Pernambuco", "Recife"},
    {"PI", "Piauí", "Teresina"},
    {"RJ", "Rio de Janeiro", "Rio de Janeiro"},
    {"RN", "Rio Grande do Norte", "Natal"},
    {"RS", "Rio Grande do Sul", "Porto Alegre"},
    {"RO", "Rondônia", "Porto Velho"},
    {"RR", "Roraima", "Boa Vista"},
    {"SC", "Santa Catarina", "Florianópolis"},
    {"SP", "São Paulo", "São Paulo"},
    {"SE", "Sergipe", "Aracaju"},
    {"TO", "Tocantins", "Palmas"},
};

qint64 estadoIdPorSigla(talvane::data::SqlConnection& c, const QString& sigla) {
    const QVariant v = c.scalar(QStringLiteral("SELECT EstadoID FROM Estado WHERE Sigla = :Sigla"),
                                {{QStringLiteral("Sigla"), sigla}});
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

} // namespace

void seedEstadosCidades(talvane::data::SqlConnection& c) {
    for (const auto& uf : kUnidades) {
        const QString sigla = QString::fromLatin1(uf.sigla);
        const QString estado = QString::fromUtf8(uf.estado);
        const QString capital = QString::fromUtf8(uf.capital);

        qint64 estadoId = estadoIdPorSigla(c, sigla);
        if (estadoId == 0) {
            c.execute(QStringLiteral("INSERT INTO Estado (Estado, Sigla) VALUES (:Estado, :Sigla)"),
                      {{QStringLiteral("Estado"), estado}, {QStringLiteral("Sigla"), sigla}});
            estadoId = estadoIdPorSigla(c, sigla);
        }

        const QVariantMap cidade{{QStringLiteral("EstadoID"), estadoId}, {QStringLiteral("Cidade"), capital}};
        const qint64 existentes =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM Cidade WHERE EstadoID = :EstadoID AND Cidade = :Cidade"),
                     cidade)
                .toLongLong();
        if (existentes == 0)
            c.execute(QStringLiteral("INSERT INTO Cidade (EstadoID, Cidade) VALUES (:EstadoID, :Cidade)"), cidade);
    }
}

} // namespace talvane::shell
