#pragma once
// A fresh database per test, with the whole schema and its seed rows: SQLite by
// default, PostgreSQL when TALVANE_TEST_PG is set (the server comes from
// TALVANE_TEST_PG_SERVER, a libpq connection string that `make test` exports).
// The schema is built once per run into a template (a file, or a template
// database) and copied for each test, so tests stay fast.

#include "core/data/connection.h"

#include <QString>
#include <memory>

namespace talvane::test {

class TestDatabase {
public:
    // engine: SQLite, or PostgreSQL (requires TALVANE_TEST_PG_SERVER).
    explicit TestDatabase(data::Engine engine = defaultEngine(), bool withSchema = true);
    ~TestDatabase();

    data::SqlConnection& conn() { return *conn_; }
    const data::ConnectionSettings& settings() const { return settings_; }
    data::Engine engine() const { return settings_.engine; }

    // A company (head office) named `nomeFantasia`, "<nomeFantasia> Ltda"; returns its EmpresaID.
    int createCompany(const QString& nomeFantasia = QStringLiteral("Empresa Teste"));

    static data::Engine defaultEngine();      // PostgreSQL when TALVANE_TEST_PG is set
    static bool postgresAvailable();          // a server to test against
    static data::ConnectionSettings pgServerSettings(const QString& database);

private:
    data::ConnectionSettings settings_;
    std::unique_ptr<data::SqlConnection> conn_;
    QString dropDatabase_;
    QString tempDir_;
};

// Engines a data-layer test runs on: SQLite always, PostgreSQL when a server is available.
std::vector<data::Engine> testEngines();
QString engineTestName(data::Engine e);

} // namespace talvane::test
