// The package administration's grid with the central connection gone: a
// double click on a package shows the error and the window stays; with the
// connection back the same double click opens the package's details.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/ui/dbgrid.h"
#include "desenvolvimento_fixture.h"
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesAdmin.h"

#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace talvane;
using namespace talvane::test;

namespace {

class DesenvolvimentoErros : public DesenvolvimentoTest {};

TEST_P(DesenvolvimentoErros, DoubleClickOnAPackageShowsTheErrorWithTheConnectionGone) {
    pacote(u("Integração"), hoje.addDays(30), usuario);
    c().close();
    ui::ScriptedMessages msgs;
    auto w = std::make_unique<TfrmDesenvolvimentoEquipesAdmin>(dm->sessao);
    w->show();
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(w, "cdsGestaoEncontro")->recordCount(), 1);
    const auto duploClique = [&] {
        const QRect r = test::controle<talvane::ui::DBGrid>(w, "grdPacotes")
                            ->visualRect(test::controle<talvane::ui::DBGrid>(w, "grdPacotes")->model()->index(0, 0));
        QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(w, "grdPacotes")->viewport(), Qt::LeftButton, {}, r.center());
    };
    const data::ConnectionSettings boa = c().settings();
    data::ConnectionSettings quebrada(data::Engine::SQLite);
    quebrada.database = u("/talvane-pasta-que-nao-existe/banco.db");
    c().setSettings(quebrada);
    msgs.clear();
    EXPECT_NO_THROW(duploClique());
    c().setSettings(boa);
    EXPECT_TRUE(msgs.saw(u("A pasta do banco de dados não existe"))) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_TRUE(w->isVisible());
    // The details that could not be read are not shown: the list stays.
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentIndex(), 0);
    // The same double click with the connection back.
    msgs.clear();
    duploClique();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u(" | ")).toStdString();
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPrincipal")->currentWidget(),
              test::controle<QTabWidget>(w, "pgcPrincipal")->widget(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, DesenvolvimentoErros, ::testing::ValuesIn(talvane::test::testEngines()), engineParamName);

} // namespace
