#include "moduletest.h"

#include "core/access/direitos.h"

#include <QCoreApplication>
#include <QEvent>

namespace talvane::test {

QPointer<Tdm> dm;

std::unique_ptr<Tdm> novoModulo(const data::ConnectionSettings& central, const data::ConnectionSettings& web) {
    auto modulo = std::make_unique<Tdm>(central, web);
    if (!dm) dm = modulo.get();
    return modulo;
}

InstalledModule::InstalledModule(const data::ConnectionSettings& central, const data::ConnectionSettings& web)
    : previous_(dm), module_(std::make_unique<Tdm>(central, web)) {
    dm = module_.get();
}

InstalledModule::~InstalledModule() {
    // Windows closed during the test (deleted later) go while the session
    // they hold is still alive, not in some later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dm = previous_;
    module_.reset();
}

void SignedInCompanyTest::SetUp() {
    // The two companies are written by the first test of the process on each
    // engine; the others start from a copy of its database.
    struct Empresas {
        int empresa = 0, outra = 0;
    };
    const Empresas e = semeiaUmaVez<Empresas>(db, GetParam(), QStringLiteral("SignedInCompanyTest"), [this] {
        return Empresas{db->createCompany(), db->createCompany(QStringLiteral("Outra"))};
    });
    empresa = e.empresa;
    outra = e.outra;
    beforeModule();
    db->conn().forceClose();
    module = std::make_unique<InstalledModule>(db->settings());
    dm->EmpresaID = empresa;
}

void SignedInCompanyTest::TearDown() { module.reset(); }

void permiteComando(Sessao& sessao, const char* comando, const char* formulario, int nivel) {
    std::vector<access::DireitoItem> itens = sessao.direitos.itens();
    access::DireitoItem d;
    d.ItemID = 900000 + int(itens.size());   // an id no catalogue item takes
    d.Nome = QString::fromUtf8(comando);
    d.FormularioPai = QString::fromUtf8(formulario);
    d.TipoSys = QStringLiteral("T");
    d.NivelAcesso = nivel;
    itens.push_back(d);
    sessao.direitos = access::DireitosAcesso(std::move(itens));
}

access::DireitosAcesso direitosDaJanela(const char* comando, const char* formulario, int nivel) {
    access::DireitoItem d;
    d.ItemID = 1;
    d.Nome = QString::fromUtf8(comando);
    d.FormularioPai = QString::fromUtf8(formulario);
    d.TipoSys = QStringLiteral("T");
    d.NivelAcesso = nivel;
    return access::DireitosAcesso({d});
}

} // namespace talvane::test
