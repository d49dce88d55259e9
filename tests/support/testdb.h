#pragma once
// A fresh database per test, with the whole schema and its seed rows: SQLite by
// default, PostgreSQL when TALVANE_TEST_PG is set (the server comes from
// TALVANE_TEST_PG_SERVER, a libpq connection string that `make test` exports).
// The schema is built once per run into a template (a file, or a template
// database) and copied for each test, so tests stay fast.

#include "core/data/connection.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>

namespace talvane::test {

class TestDatabase {
public:
    // engine: SQLite, or PostgreSQL (requires TALVANE_TEST_PG_SERVER).
    explicit TestDatabase(data::Engine engine = defaultEngine(), bool withSchema = true);
    // The rows a fixture writes before each of its tests, written once per
    // process: a copy of the template `semente` kept on this engine by an
    // earlier test of the process (guardaSemente), or, when there is none
    // yet, a database with the schema only, on which the fixture writes its
    // rows and then keeps it as that template. semeado() tells which.
    TestDatabase(data::Engine engine, const QString& semente);
    ~TestDatabase();

    // Copied from the template of its seed (the fixture's rows are there).
    bool semeado() const { return semeado_; }
    // Keeps what this database holds now as the template of its seed, for the
    // next database of the same seed and engine (this one goes on as it is).
    void guardaSemente();

    data::SqlConnection& conn() { return *conn_; }
    const data::ConnectionSettings& settings() const { return settings_; }
    data::Engine engine() const { return settings_.engine; }

    // A company (head office) named `nomeFantasia`, "<nomeFantasia> Ltda"; returns its EmpresaID.
    int createCompany(const QString& nomeFantasia = QStringLiteral("Empresa Teste"));

    static data::Engine defaultEngine();      // PostgreSQL when TALVANE_TEST_PG is set
    static bool postgresAvailable();          // a server to test against
    static data::ConnectionSettings pgServerSettings(const QString& database);

private:
    // The database made from the schema's template, or from `semeado` (a seed's) when given.
    void abre(data::Engine engine, bool withSchema, const QString& semeado);

    data::ConnectionSettings settings_;
    std::unique_ptr<data::SqlConnection> conn_;
    QString dropDatabase_;
    QString tempDir_;
    QString semente_;
    bool semeado_ = false;
};

// What a fixture keeps of its seeded rows (their ids, say: `Ids`) for the
// tests whose database is a copy of its template: the values of the test that
// wrote them, per seed and engine. `semeia` writes the rows on `db` (a new
// TestDatabase of the seed) and returns what is kept.
template <class Ids, class Semeia>
Ids semeiaUmaVez(std::unique_ptr<TestDatabase>& db, data::Engine engine, const QString& semente, Semeia semeia) {
    static std::map<std::pair<QString, int>, Ids> guardados;
    db = std::make_unique<TestDatabase>(engine, semente);
    const std::pair<QString, int> chave{semente, int(engine)};
    if (db->semeado()) return guardados.at(chave);
    Ids ids = semeia();
    db->guardaSemente();
    guardados[chave] = ids;
    return ids;
}

// Engines a data-layer test runs on: SQLite always, PostgreSQL when a server is available.
std::vector<data::Engine> testEngines();
QString engineTestName(data::Engine e);

} // namespace talvane::test
