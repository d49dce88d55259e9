// The occupations window by its access keys, as a clerk used to the other
// record windows works it: Alt+S saves the family being typed (the letter
// never lands in the name), and Alt+N in the positions grid adds a position,
// not a family, although both commands answer it.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;

namespace {

using talvane::test::digita;
using talvane::test::teclaDeAcesso;
using talvane::test::dm;

// Works the occupations window by key events and checks the outcome in its datasets and in the
// database. Each test creates a family row, then calls abre, which opens the window, double-clicks
// that row and ends on the detail tab; only after that are keys sent to an edit or a grid. The
// window is held in frm, shared by abre, the tests and TearDown, which destroys it before the base
// fixture tears down.
class OcupacaoTeclas : public talvane::test::SignedInCompanyTest {
protected:
    void TearDown() override {
        if (frm) {
            frm->close();
            delete frm.data();
        }
        // Ordinary event processing can leave DeferredDelete events waiting, so they are flushed
        // by type here, before the base TearDown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Returns void because the ASSERT_ macros leave the function with a bare return.
    void abre(const QString& familia) {
        frm = new TfrmOcupacao(dm->sessao, nullptr, u("T"));
        frm->show();
        // setFocus gives a widget the keyboard only in the active window, so this has to come
        // before the tests move the focus.
        QApplication::setActiveWindow(frm);
        ASSERT_TRUE(talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgFamilia"),
                                                         u("Familia"), familia))
            << familia.toStdString();
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget(),
                  test::controle<QWidget>(frm, "tabDetalhe"));
    }
    // Reads the name with a query of its own, so the check depends on what was stored and not on
    // the window's dataset.
    QString familiaGravada(qint64 id) {
        return c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = :f"), {{u("f"), id}}).toString();
    }

    QPointer<TfrmOcupacao> frm;
    ui::ScriptedMessages msgs;
};

TEST_P(OcupacaoTeclas, AltSSavesTheFamilyAsTyped) {
    const qint64 id = testdata::familia(c(), empresa).nome(u("Têxtil")).codigo(u("F1")).cria();
    abre(u("Têxtil"));
    test::controle<QLineEdit>(frm, "edtFamilia")->setFocus();
    // With the whole text selected, the first typed letter replaces Têxtil instead of extending
    // it.
    test::controle<QLineEdit>(frm, "edtFamilia")->selectAll();
    digita(test::controle<QLineEdit>(frm, "edtFamilia"), u("Confecção"));
    teclaDeAcesso(test::controle<QLineEdit>(frm, "edtFamilia"), Qt::Key_S);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtFamilia")->text(), u("Confecção"));
    EXPECT_FALSE(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia->isEditing())
        << msgs.texts().join(u("|")).toStdString();
    EXPECT_EQ(familiaGravada(id), u("Confecção"));

    // A letter that is no command of the window types nothing either.
    test::controle<QLineEdit>(frm, "edtFamilia")->setFocus();
    // Puts the caret after the last letter with nothing selected, so a letter that got through
    // would lengthen the name and fail the comparison.
    test::controle<QLineEdit>(frm, "edtFamilia")->end(false);
    teclaDeAcesso(test::controle<QLineEdit>(frm, "edtFamilia"), Qt::Key_J);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtFamilia")->text(), u("Confecção"));
    EXPECT_FALSE(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia->isEditing());
}

TEST_P(OcupacaoTeclas, AltNInThePositionsGridAddsAPosition) {
    testdata::familia(c(), empresa).nome(u("Têxtil")).codigo(u("F1")).cria();
    abre(u("Têxtil"));
    // Both commands must be enabled, otherwise the key would have a single candidate and the test
    // would prove nothing about the choice.
    ASSERT_TRUE(test::controle<QAction>(frm, "actNovo")->isEnabled());
    ASSERT_TRUE(test::controle<QAction>(frm, "actNovoTitulo")->isEnabled());
    test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo")->setFocus();
    teclaDeAcesso(test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo"), Qt::Key_N);
    EXPECT_EQ(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsTitulo->state(), DataSetState::Insert);
    EXPECT_NE(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia->state(), DataSetState::Insert);
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OcupacaoTeclas, ::testing::Values(data::Engine::SQLite),
                         talvane::test::engineParamName);

} // namespace
