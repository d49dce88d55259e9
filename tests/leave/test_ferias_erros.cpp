// The vacation management's employee filter with the central connection gone:
// the error is shown, the filter choices come back, and the filter works
// again once the connection is back.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/ui/scriptedmessages.h"
#include "ferias_fixture.h"
#include "leave/ferias/ufrmGestaoFeriasFinal.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace talvane;
using talvane::test::dm;

namespace {

// Inherits the window fixture unchanged; a suite name of its own lets the tests here be
// instantiated per engine apart from the other window tests.
class FeriasErros : public test::FeriasJanelaTest {};

TEST_P(FeriasErros, EmployeeFilterShowsTheErrorAndKeepsItsChoices) {
    pessoa(QStringLiteral("Ana"));
    pessoa(QStringLiteral("Bia"));
    modulo();
    ui::ScriptedMessages msgs;
    auto frm = std::make_unique<TfrmGestaoFeriasFinal>(dm->sessao, nullptr);
    frm->show();
    // Taken by value, so the good settings are still at hand after setSettings replaces them.
    const data::ConnectionSettings boa = c().settings();
    // SQLite whichever engine the test runs on, so the failure is the same one each time: a folder
    // that does not exist.
    data::ConnectionSettings quebrada(data::Engine::SQLite);
    quebrada.database = QStringLiteral("/talvane-pasta-que-nao-existe/banco.db");
    c().setSettings(quebrada);
    msgs.clear();
    EXPECT_NO_THROW(QTest::mouseClick(test::controle<QButtonGroup>(frm, "rdgFiltro")->button(1), Qt::LeftButton));
    // Put back before the checks, so that a failed expectation cannot leave the connection
    // pointing at the missing folder.
    c().setSettings(boa);
    EXPECT_TRUE(msgs.saw(QString::fromUtf8("A pasta do banco de dados não existe"))) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(frm->isVisible());
    for (QAbstractButton* b : test::controle<QButtonGroup>(frm, "rdgFiltro")->buttons())
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // With the connection back the same choice reads the list.
    msgs.clear();
    // Button 0 and not the button 1 that failed: this choice must list both Ana and Bia, hence the
    // count of 2 below.
    QTest::mouseClick(test::controle<QButtonGroup>(frm, "rdgFiltro")->button(0), Qt::LeftButton);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->active());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, FeriasErros, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
