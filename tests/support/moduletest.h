#pragma once
// The main data module on a test database, installed as the tests' current
// module `dm` while it lives, and the fixture most window and data-module
// tests start from: a fresh database on the test's engine with two companies,
// the module on it and the first company signed in.

#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"

#include <QPointer>
#include <memory>

namespace talvane::test {

// The current fixture's main data module: what the tests hand the windows
// and modules that take one, and read the signed-in session from. Null when
// no module is current or the current one was destroyed.
extern QPointer<Tdm> dm;

// A main data module on `central` (the web database `web`), made the current
// `dm` when none is: for a fixture that keeps the module itself.
std::unique_ptr<Tdm> novoModulo(const data::ConnectionSettings& central,
                                const data::ConnectionSettings& web = data::ConnectionSettings(data::Engine::MySQL));

// Builds a Tdm on `central` (the web database left unconfigured unless given)
// and installs it as `dm`; on destruction the module that was installed
// before comes back and this one goes.
class InstalledModule {
public:
    explicit InstalledModule(const data::ConnectionSettings& central,
                             const data::ConnectionSettings& web = data::ConnectionSettings(data::Engine::MySQL));
    ~InstalledModule();
    InstalledModule(const InstalledModule&) = delete;
    InstalledModule& operator=(const InstalledModule&) = delete;

    Tdm* get() const { return module_.get(); }
    Tdm* operator->() const { return module_.get(); }

private:
    QPointer<Tdm> previous_;
    std::unique_ptr<Tdm> module_;
};

// A fresh database on the test's engine with the company `empresa` (signed in
// as dm->EmpresaID) and a second one, `outra`; the main data module on it is
// installed as `dm` until TearDown. Rows the module must see when it is built
// go in beforeModule().
class SignedInCompanyTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual void beforeModule() {}

    // The module's central connection.
    data::SqlConnection& c() { return *dm->sqlConnMSSQL; }
    // The number a COUNT (or any integer) query returns there, with its bound values.
    qint64 conta(const QString& sql, const QVariantMap& valores = {}) { return count(c(), sql, valores); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<InstalledModule> module;
    int empresa = 0, outra = 0;
};

// Adds to the session's rights a window item of `comando` (its window
// `formulario`) at `nivel`: for tests that go through a window into the window
// of another command, which asks that command's rights first.
void permiteComando(Sessao& sessao, const char* comando, const char* formulario, int nivel = 4);

// Rights that hold only the window item of `comando` (its window
// `formulario`) at `nivel`: a window opened as a group at that level opens it.
access::DireitosAcesso direitosDaJanela(const char* comando, const char* formulario, int nivel);

} // namespace talvane::test
