// "Editar Equipes" of the employee record opens the team register, a door the
// shell joins between the people and teams folders.
#include "botoes.h"
#include "controle.h"
#include "core/access/direitos.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "session/udm.h"
#include "testdata.h"
#include "texto.h"

#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;

namespace {

class PortaEquipe : public talvane::test::SignedInCompanyTest {};

TEST_P(PortaEquipe, EmployeeRecordOpensTheRegister) {
    ui::ScriptedMessages msgs;
    ASSERT_TRUE(bool(TfrmColaboradores::abreCadastroEquipe));
    // The door asks the rights of the teams command, as the main window does.
    dm->sessao.direitos = access::DireitosAcesso({{11, u("actEquipe"), u("frmEquipe"), {}, {}, u("T"), false, 1}});
    // A person to open the record on.
    testdata::vinculo(c(), empresa, testdata::pessoa(c(), empresa).nome(u("Ana Souza")).cria()).cria();
    bool aberto = false;
    msgs.dialogs[u("frmEquipe")] = [&](QDialog*) {
        aberto = true;
        return int(QDialog::Rejected);
    };
    QPointer<TfrmColaboradores> f = new TfrmColaboradores(dm->sessao, nullptr);
    f->show();
    // "Editar Equipes" beside the person's team, on the record's details.
    talvane::test::clicaComando(f, test::controle<QAction>(f, "actEditarEquipe"));
    EXPECT_TRUE(aberto);
    f->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, PortaEquipe, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
