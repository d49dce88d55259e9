// The booklet-update dialog when a row cannot be written: cancelling it in the
// update-error dialog saves nothing, says which people were not saved, keeps
// every typed date in the list, and a second confirmation without that row
// saves the others.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/colaborador/ufrmAtualizarCarteiras.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "testdb.h"
#include "teclado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaCelula;
using talvane::test::marca;
using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Two people get the same date, one of them is deleted behind the open window, and the dialog is
// confirmed twice. The first confirmation must write no row at all, and the second, with the
// missing person's date emptied, must write exactly one. The datasets and buttons are the window's
// own, found by object name, while c looks at the tables directly to check what was really stored.
TEST(AtualizarCarteiras, ACancelledRowIsReportedAndItsDatesStay) {
    TestDatabase db;
    SqlConnection& c = db.conn();
    const int empresa = db.createCompany();
    const int ana = int(testdata::pessoa(c, empresa).nome(QStringLiteral("Ana")).cria());
    const int bruno = int(testdata::pessoa(c, empresa).nome(QStringLiteral("Bruno")).cria());
    for (int p : {ana, bruno}) testdata::vinculo(c, empresa, p).cria();
    c.forceClose();
    Tdm modulo(db.settings(), ConnectionSettings(Engine::MySQL));
    dm = &modulo;
    dm->EmpresaID = empresa;
    ui::ScriptedMessages msgs;

    TfrmAtualizarCarteiras w(dm->sessao);
    w.show();
    ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(w, "cdsColaboradores");
    ASSERT_EQ(ds->recordCount(), 2);
    // A date typed in each row's cell.
    ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(w, "grdColaboradores");
    for (int linha = 0; linha < 2; ++linha) {
        clicaCelula(grade, grade->model()->index(linha, grade->columnOfField(QStringLiteral("DataAtualizacao"))));
        QTest::keyClick(grade, Qt::Key_F2);
        // F2 opens the cell editor as a child of the viewport, so it can only be looked up after
        // that key and anew for each row.
        auto* editor = grade->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Digits only, day first: 01 06 2024 is expected to be read as 1 June 2024.
        QTest::keyClicks(editor, QStringLiteral("01062024"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Deletes the closed editor now; if it were still a child of the viewport, findChild on
        // the next row could return it instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(ds->locate(QStringLiteral("ColaboradorID"), bruno));
    ASSERT_EQ(ds->fieldByName(QStringLiteral("DataAtualizacao")).asDate(), QDate(2024, 6, 1));

    // Bruno leaves the database meanwhile: his row fails, and the user cancels it.
    c.execute(QStringLiteral("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :p"), {{QStringLiteral("p"), bruno}});
    // The row that links him to the company went first. The window loaded its list earlier, so it
    // still shows Bruno with his typed date.
    c.execute(QStringLiteral("DELETE FROM Colaborador WHERE ColaboradorID = :p"), {{QStringLiteral("p"), bruno}});
    c.forceClose();
    int falhas = 0;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        ++falhas;
        marca(d->findChild<QRadioButton*>(QStringLiteral("rbCancelar")));
        // The dialog is accepted, not rejected: the choice to cancel is carried by the radio
        // button marked above.
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
    EXPECT_EQ(falhas, 1);
    EXPECT_FALSE(msgs.saw(QStringLiteral("Dados salvos com sucesso.")));
    ASSERT_TRUE(msgs.saw(QStringLiteral("Nenhuma data foi salva")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Bruno")));
    EXPECT_FALSE(msgs.saw(QStringLiteral("Ana")));
    EXPECT_TRUE(w.isVisible());
    // Ana's row was valid, yet it must not be stored either: one cancelled row holds back the
    // whole confirmation.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorCarteiraAtualizacao")).toInt(), 0);
    c.forceClose();
    for (int p : {ana, bruno}) {
        ASSERT_TRUE(ds->locate(QStringLiteral("ColaboradorID"), p));
        EXPECT_EQ(ds->fieldByName(QStringLiteral("DataAtualizacao")).asDate(), QDate(2024, 6, 1)) << p;
    }

    // Bruno's date cleared: Ana's is saved.
    msgs.clear();
    // Searched by the name shown, so the test does not depend on the grid's order; -1 means not
    // found and stops the test before an index is built from it.
    int linhaBruno = -1;
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        if (grade->model()->index(linha, grade->columnOfField(QStringLiteral("Nome"))).data().toString() ==
            QStringLiteral("Bruno"))
            linhaBruno = linha;
    ASSERT_GE(linhaBruno, 0);
    ASSERT_TRUE(talvane::test::digitaNaCelula(
        grade, grade->model()->index(linhaBruno, grade->columnOfField(QStringLiteral("DataAtualizacao"))), QString()));
    ASSERT_TRUE(ds->locate(QStringLiteral("ColaboradorID"), bruno));
    // The emptied cell must reach the dataset as null, since that is what keeps Bruno's row out of
    // the second save.
    ASSERT_TRUE(ds->fieldByName(QStringLiteral("DataAtualizacao")).isNull());
    QTest::mouseClick(test::controle<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Dados salvos com sucesso.")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ColaboradorID FROM ColaboradorCarteiraAtualizacao")).toInt(), ana);
    // The query above reads a single value, so the count is needed to prove that Ana's row is the
    // only one.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorCarteiraAtualizacao")).toInt(), 1);
    c.forceClose();
    // modulo is local to this test, so the shared pointer is cleared before it is destroyed.
    dm = nullptr;
}

} // namespace
