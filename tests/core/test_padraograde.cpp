// The grid record window over a real database: its layout, opening on
// creation, applying every post and every deletion at once, the buttons the
// record cycle enables, shading of even rows and the closing rules.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/ufrmPadraoGrade.h"
#include "core/ui/updateerrordialog.h"
#include "teclado.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// Tests compare the whole list of recorded texts with this one question, which also proves that it
// was asked exactly once.
const QString kDelete = QStringLiteral("Tem certeza que deseja excluir este registro?");
// The question for a close that cannot save. Yes drops the change and closes; No leaves the window
// open with the change still in it.
const QString kDescarta = QStringLiteral("O registro não foi salvo. Deseja descartar as alterações e fechar a janela?");

// A grid window over the company's categories.
class TfrmCategoriaTeste : public TfrmPadraoGrade {
public:
    // The query and its parameter are set before inicializa(), so both are in place when it runs.
    // dm->EmpresaID must already hold the company.
    explicit TfrmCategoriaTeste(const QString& sql = QString()) : TfrmPadraoGrade(dm->sessao) {
        // The order by title fixes the rows the tests address by number: Cursos is 0, Estoque 1
        // and Orçamento 2. Titulo is column 2 of the SELECT.
        cdsPadrao->setCommandText(sql.isEmpty() ? QStringLiteral("SELECT CategoriaID, EmpresaID, Titulo, Tipo FROM Categoria "
                                                                 "WHERE EmpresaID = :EmpresaID ORDER BY Titulo")
                                                : sql);
        // A query passed in by a test may have no such parameter, as in OpeningErrorIsShown, so it
        // is set only where the SQL declares it.
        if (cdsPadrao->params().has(QStringLiteral("EmpresaID")))
            cdsPadrao->setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        inicializa();
    }
};

// Each test works on its own database, with one company and three categories. The window writes
// through the module, the tests check the stored rows through the separate connection of db, and
// msgs answers the questions and dialogs that would otherwise wait for a user.
class PadraoGradeTest : public ::testing::Test {
protected:
    // The rows go in before the module is created, and EmpresaID is set last, in time for the
    // window's constructor to read it.
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        empresa = db->createCompany();
        for (const char* t : {"Cursos", "Estoque", "Orçamento"})
            db->conn().execute(QStringLiteral("INSERT INTO Categoria (EmpresaID, Titulo, Tipo) VALUES (:e, :t, 'C')"),
                               {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), QString::fromUtf8(t)}});
        // Closed after use, as in noBanco(), so the fixture's own connection is not left open
        // while the window works.
        db->conn().forceClose();
        ConnectionSettings web;   // the web database is not configured
        web.engine = Engine::MySQL;
        module = test::novoModulo(db->settings(), web);
        dm->EmpresaID = empresa;
    }
    // The window was built on dm->sessao, so it goes before the module. The database is a member
    // declared earlier and outlives both. The check skips a window that was never opened or is
    // already gone.
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }

    // Creates and shows the window. The fixture keeps it and TearDown() deletes it, so callers
    // must not. The cast is sound because frm has just been given an object of that very type.
    TfrmCategoriaTeste* abre(const QString& sql = QString()) {
        frm = new TfrmCategoriaTeste(sql);
        frm->show();
        return static_cast<TfrmCategoriaTeste*>(frm.data());
    }
    // No event loop runs in the tests, so objects marked with deleteLater() would linger.
    // Delivering those events here makes a later check of frm meaningful: a window due for
    // deletion would be gone by then.
    static void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Counts the stored rows over the fixture's connection, so changes that the window holds only
    // in memory do not show. The condition is glued to the end of the WHERE clause and so must
    // begin with " AND".
    int noBanco(const QString& where = QString()) {
        const QVariant n = db->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM Categoria WHERE EmpresaID = :e") + where,
                                             {{QStringLiteral("e"), empresa}});
        db->conn().forceClose();
        return n.toInt();
    }
    // Writes straight to the field, past the grid's cell editor. Both callers put the dataset into
    // Insert or Edit first.
    void setTitulo(const QVariant& v) {
        test::controle<talvane::data::ClientDataSet>(frm, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).setValue(v);
    }
    // True only with New and Delete both enabled. It is not the opposite of botoesDesligados():
    // with just one of them enabled, both helpers return false, so a mixed state fails either
    // check.
    bool botoesDeRegistro() const {
        return test::controle<QAction>(frm, "dsNovo")->isEnabled() && test::controle<QAction>(frm, "dsExcluir")->isEnabled();
    }
    bool botoesDesligados() const {
        return !test::controle<QAction>(frm, "dsNovo")->isEnabled() &&
               !test::controle<QAction>(frm, "dsExcluir")->isEnabled();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int empresa = 0;
    // Answers are taken from a queue. The tests that leave it empty count on a question then being
    // answered No.
    ScriptedMessages msgs;
    // A QPointer turns null when its object is destroyed, which lets the tests tell a window that
    // was closed and hidden from one that was deleted.
    QPointer<TfrmPadraoGrade> frm;
};

TEST_F(PadraoGradeTest, LayoutAndOpeningOnCreation) {
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Padrão Grade"));
    EXPECT_EQ(f->size(), QSize(617, 403));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());   // fixed border
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->objectName(), QStringLiteral("dbgPadrao"));
    EXPECT_EQ(test::controle<talvane::data::DataSource>(f, "dsPadrao")->objectName(), QStringLiteral("dsPadrao"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->objectName(), QStringLiteral("cdsPadrao"));
    struct Botao {
        const char* button;
        const char* text;
        access::Tag tag;
    };
    // Caption and access tag are read from the button's default action, because that action, not
    // the button, is what the tests trigger and what access control hides.
    for (const Botao& b : {Botao{"spdNovo", "&Novo", access::Tag::Inclui}, Botao{"spdSalvar", "&Salvar", access::Tag::Salva},
                           Botao{"spdExcluir", "&Excluir", access::Tag::ExcluiImportaExporta},
                           Botao{"spdFechar", "&Fechar", access::Tag::Nenhuma}}) {
        auto* button = f->findChild<QToolButton*>(QLatin1String(b.button));
        ASSERT_NE(button, nullptr) << b.button;
        EXPECT_EQ(button->defaultAction()->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(tagOf(button->defaultAction()), b.tag) << b.button;
    }
    EXPECT_EQ(test::controle<QAction>(f, "actFechar")->toolTip(), QStringLiteral("Fechar Formulário"));

    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->active());
    // The three rows from SetUp() show that the company reached the query as its parameter.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 3);
    EXPECT_TRUE(botoesDeRegistro());
    EXPECT_TRUE(msgs.recorded.isEmpty());

    // Rows 2, 4, ... are shaded in red, green and blue 233; rows 1, 3, ... are not.
    QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->model();
    // The model counts rows from 0, so index 1 is the second row and the first to be shaded.
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(233, 233, 233));
    EXPECT_FALSE(m->index(2, 0).data(Qt::BackgroundRole).isValid());
    // The cells are edited in place.
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
}

// A row saved with a value the list leaves out: the window says the row
// saved is no longer shown, rather than leaving another row current as if it
// were the one just saved.
TEST_F(PadraoGradeTest, RowSavedOutOfTheListIsTold) {
    // None of the three starting titles matches 'Arquivad%', so the list opens complete and only
    // the edit below can take a row out of it.
    auto* f = abre(QStringLiteral("SELECT CategoriaID, EmpresaID, Titulo, Tipo FROM Categoria WHERE EmpresaID = :EmpresaID "
                                  "AND Titulo NOT LIKE 'Arquivad%' ORDER BY Titulo"));
    // Keyboard focus needs an active window, and the typing below goes through the cell's editor.
    QApplication::setActiveWindow(f);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 3);
    ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(f, "dbgPadrao");
    const QModelIndex estoque = g->model()->index(1, g->columnOfField(QStringLiteral("Titulo")));
    ASSERT_EQ(estoque.data().toString(), QStringLiteral("Estoque"));
    ASSERT_TRUE(test::digitaNaCelula(g, estoque, QStringLiteral("Arquivada")));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    // Looks in the database first: the row must be stored even though the list is about to drop
    // it.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Arquivada'")), 1);
    EXPECT_TRUE(
        msgs.saw(QStringLiteral("O registro foi salvo, mas não faz parte da lista exibida. Ele deixou de ser mostrado.")))
        << msgs.texts().join('\n').toStdString();
    // Three rows become two, as "Arquivada" falls under the query's NOT LIKE.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 2);
    // A row saved that stays in the list is shown as before, without a word.
    msgs.clear();
    // Cursos is still row 0 after Estoque left the list, and its new title passes the filter.
    const QModelIndex cursos = g->model()->index(0, g->columnOfField(QStringLiteral("Titulo")));
    ASSERT_TRUE(test::digitaNaCelula(g, cursos, QStringLiteral("Cursos Livres")));
    QTest::mouseClick(test::controle<QToolButton>(f, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Cursos Livres'")), 1);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    // Read from the dataset's current record, so the row just saved must also be the one left
    // current.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("Titulo")).asString(),
              QStringLiteral("Cursos Livres"));
}

// The table does not exist, so opening fails. The window is still created, reports the error once
// and stays up with a closed dataset, where New has nothing to insert into.
TEST_F(PadraoGradeTest, OpeningErrorIsShown) {
    auto* f = abre(QStringLiteral("SELECT * FROM CategoriaInexistente"));
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->active());
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isEnabled());
}

// Follows one record through insert, save, edit and cancel. New and Delete must be off while a
// change is pending and back on once it is saved or dropped.
TEST_F(PadraoGradeTest, PostIsAppliedAtOnceAndTheButtonsFollowTheCycle) {
    auto* f = abre();
    test::controle<QAction>(f, "dsNovo")->trigger();
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Insert);
    EXPECT_TRUE(botoesDesligados());
    // The tool button has no state of its own to set; it follows its default action.
    EXPECT_FALSE(test::controle<QToolButton>(f, "spdNovo")->isEnabled());
    // The test fills in the company itself, because the row is counted by it in noBanco().
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("EmpresaID")).setValue(empresa);
    setTitulo(QStringLiteral("Benefícios"));
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Benefícios'")), 1);
    // No changes left to apply: saving posted the record and sent it to the database in one step.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
    // The test never sets the key, so a value here was filled in by the save.
    EXPECT_FALSE(
        test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->fieldByName(QStringLiteral("CategoriaID")).isNull());
    EXPECT_TRUE(botoesDeRegistro());

    // Typing into a cell edits; cancelling gives the buttons back.
    QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->model();
    const int col = test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->columnOfField(QStringLiteral("Titulo"));
    // Writing through the model is enough to move the dataset from browsing to Edit, without
    // opening a cell editor.
    ASSERT_TRUE(m->setData(m->index(0, col), QStringLiteral("Cursos livres")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->state(), DataSetState::Edit);
    EXPECT_TRUE(botoesDesligados());
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->cancel();
    EXPECT_TRUE(botoesDeRegistro());
    // The cancelled title was never sent to the database.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Cursos livres'")), 0);
}

TEST_F(PadraoGradeTest, CommandsWithheldByAccessControlStayDisabledThroughTheCycle) {
    // Level 3 takes Delete from the window; a child item of level 0 takes New.
    using access::DireitoItem;
    // The rights must be in the session before the window is shown, and their entries refer to it
    // by the name frmCategoriaTeste.
    dm->sessao.direitos = access::DireitosAcesso(std::vector<DireitoItem>{
        {9001, QStringLiteral("actCategoriaTeste"), QStringLiteral("frmCategoriaTeste"), QString(), QString(),
         QStringLiteral("T"), false, 3},
        {9002, QStringLiteral("dsNovo"), QString(), QStringLiteral("frmCategoriaTeste"), QStringLiteral("Action"),
         QStringLiteral("T"), true, 0}});
    // abre() is not used here because it shows the window at once, and the name that the rights
    // refer to has to be set between creation and show().
    frm = new TfrmCategoriaTeste;
    frm->setObjectName(QStringLiteral("frmCategoriaTeste"));
    frm->show();
    auto* f = frm.data();
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isVisible());
    QAbstractItemModel* m = test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->model();
    const int col = test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->columnOfField(QStringLiteral("Titulo"));
    ASSERT_TRUE(m->setData(m->index(0, col), QStringLiteral("Cursos livres")));
    // Taking away New and Delete leaves editing and saving in place.
    EXPECT_TRUE(test::controle<QAction>(f, "dsSalvar")->isEnabled());
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Cursos livres'")), 1);
    // A second edit, a cancel and a move to the next row lead through the points where the record
    // cycle would normally enable the buttons again.
    ASSERT_TRUE(m->setData(m->index(1, col), QStringLiteral("Estoque geral")));
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->cancel();
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->next();
    EXPECT_FALSE(test::controle<QAction>(f, "dsNovo")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(f, "dsExcluir")->isEnabled());
    // With a Yes waiting, a deletion that did start would go through. No question and three rows
    // left therefore prove that triggering the disabled action did nothing.
    msgs.answers.enqueue(true);
    test::controle<QAction>(f, "dsExcluir")->trigger();
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(noBanco(), 3);
}

TEST_F(PadraoGradeTest, DeletionAsksAndIsAppliedAtOnce) {
    auto* f = abre();
    // First a No: the question is asked once and the row stays in both the list and the database.
    msgs.answers.enqueue(false);
    test::controle<QAction>(f, "dsExcluir")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{kDelete});
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 3);
    EXPECT_EQ(noBanco(), 3);

    // Clears the first question, so that the comparison below counts just the one raised by the
    // key.
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::keyClick(test::controle<talvane::ui::DBGrid>(f, "dbgPadrao"),
                    Qt::Key_Delete); // the grid's key asks only once too
    EXPECT_EQ(msgs.texts(), QStringList{kDelete});
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 2);
    // No change is left waiting, so the deletion reached the database without a separate save.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
    EXPECT_EQ(noBanco(), 2);
    // The window opens on the first row, so Cursos is the one that goes.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Cursos'")), 0);
}

// The deletion is confirmed, then refused by the database. The row has already left the list by
// then, so the test checks that Cancel in the error dialog undoes this and leaves nothing pending.
TEST_F(PadraoGradeTest, RefusedDeletionGoesToTheUpdateErrorDialog) {
    // A course row refers to the category, so the database refuses to delete it.
    const int categoria = db->conn().scalar(QStringLiteral("SELECT CategoriaID FROM Categoria WHERE Titulo = 'Cursos'")).toInt();
    db->conn().execute(QStringLiteral("INSERT INTO ColaboradorCursos (Titulo, CategoriaID) VALUES ('Excel', :c)"),
                       {{QStringLiteral("c"), categoria}});
    db->conn().forceClose();
    auto* f = abre();
    QString tipo;
    // This function runs in place of the dialog, found by name. It sets the choice a user would
    // make and returns the dialog's result code. The label is copied out here, as the dialog may
    // not outlast the call.
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        tipo = dlg->findChild<QLabel*>(QStringLiteral("lblTipo"))->text();
        dlg->setAction(ReconcileAction::Cancel);
        return int(QDialog::Accepted);
    };
    // Answers the delete question with Yes; without it the deletion would stop before reaching the
    // database.
    msgs.answers.enqueue(true);
    test::controle<QAction>(f, "dsExcluir")->trigger();
    EXPECT_EQ(tipo, QStringLiteral("Tipo de atualização: Exclusão"));
    // Cancelling the deletion brings the row back.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 0);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->recordCount(), 3);
    EXPECT_EQ(noBanco(), 3);
}

// Skip leaves the refused record pending, unlike Cancel, so the same record goes through three
// attempts: a save, a close answered with No, and a close that corrects it.
TEST_F(PadraoGradeTest, FailedPostKeepsTheButtonsAndTheWindowUntilResolved) {
    auto* f = abre();
    int dialogos = 0;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        ++dialogos;
        static_cast<UpdateErrorDialog*>(d)->setAction(ReconcileAction::Skip);
        return int(QDialog::Accepted);
    };
    test::controle<QAction>(f, "dsNovo")->trigger();
    // EmpresaID is set and Titulo is left empty, which is what the database refuses.
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")
        ->fieldByName(QStringLiteral("EmpresaID"))
        .setValue(empresa); // no title: refused
    test::controle<QAction>(f, "dsSalvar")->trigger();
    EXPECT_EQ(dialogos, 1);
    // The skipped record remains as the one pending change, and this keeps New and Delete off
    // although the post itself is over.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 1);
    EXPECT_TRUE(botoesDesligados());
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('\n').toStdString();

    // Closing tries again; still refused, it offers to discard the record, and
    // No keeps the window open with it.
    EXPECT_FALSE(f->close());
    // If close() had marked the window for deletion, it would vanish here and the next check would
    // fail.
    processaExclusoes();
    ASSERT_FALSE(frm.isNull());
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->active());
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->changeCount(), 1);
    // One dialog from the save and one from the close make two.
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(msgs.texts(), QStringList{kDescarta});

    // Corrected in the dialog, the record is saved and the window closes.
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        QApplication::setActiveWindow(dlg);
        // Column 0 of the table holds the field names, so the loop finds the Titulo row by name
        // and types into its new-value column.
        QTableWidget* t = dlg->valuesTable();
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == QLatin1String("Titulo")) {
                EXPECT_TRUE(talvane::test::digitaNaCelula(t, t->model()->index(r, UpdateErrorDialog::NewValueColumn),
                                                          QStringLiteral("Treinamentos")));
            }
        // Chosen after the value is typed, so the corrected title is in the table when the dialog
        // is accepted.
        talvane::test::clicaCaixa(dlg->findChild<QRadioButton*>(QStringLiteral("rbCorrigir")));
        return int(QDialog::Accepted);
    };
    // No answer is queued, so a discard question would count as No and keep the window open. A
    // close that succeeds therefore means the record was saved.
    EXPECT_TRUE(f->close());
    processaExclusoes();
    // The closed window is hidden, not destroyed; TearDown() deletes it.
    ASSERT_FALSE(frm.isNull());
    EXPECT_FALSE(frm->isVisible()) << "the window closed";
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Treinamentos'")), 1);
}

// Alt+F over a cell whose change the database refuses (another user removed
// the row): the discard is offered; No keeps the window and the text typed,
// Yes closes and stores nothing.
TEST_F(PadraoGradeTest, CloseThatCannotSaveOffersToDiscard) {
    auto* f = abre();
    QApplication::setActiveWindow(f);
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [](QDialog* d) {
        static_cast<UpdateErrorDialog*>(d)->setAction(ReconcileAction::Skip);
        return int(QDialog::Accepted);
    };
    // The row is removed after the window has loaded it, so the grid still shows Cursos and the
    // later update finds no row to change.
    db->conn().execute(QStringLiteral("DELETE FROM Categoria WHERE EmpresaID = :e AND Titulo = 'Cursos'"),
                       {{QStringLiteral("e"), empresa}});
    db->conn().forceClose();
    const QModelIndex celula =
        test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")
            ->model()
            ->index(0, test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->columnOfField(QStringLiteral("Titulo")));
    ASSERT_EQ(celula.data().toString(), QStringLiteral("Cursos"));
    ASSERT_TRUE(
        test::digitaNaCelula(test::controle<talvane::ui::DBGrid>(f, "dbgPadrao"), celula, QStringLiteral("Cursos livres")));

    // F is the access key of the "&Fechar" button, pressed while the grid has the focus. The queue
    // is empty, so the question counts as No.
    test::teclaDeAcesso(test::controle<talvane::ui::DBGrid>(f, "dbgPadrao"), Qt::Key_F);
    ASSERT_FALSE(frm.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{kDescarta});
    // The typed text must still be in the cell, so the refusal has not reloaded or reverted the
    // row.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->model()->index(0, celula.column()).data().toString(),
              QStringLiteral("Cursos livres"));

    // Empties the record so that the comparison after the second attempt sees one question, not
    // two, and then queues the Yes.
    msgs.clear();
    msgs.answers.enqueue(true);
    // The update-error dialog took the activation; it comes back to the window.
    QApplication::setActiveWindow(f);
    // The access key is sent to the grid, so the focus goes back there once the window is active
    // again.
    test::controle<talvane::ui::DBGrid>(f, "dbgPadrao")->setFocus();
    test::teclaDeAcesso(test::controle<talvane::ui::DBGrid>(f, "dbgPadrao"), Qt::Key_F);
    processaExclusoes();
    ASSERT_FALSE(frm.isNull());
    EXPECT_FALSE(frm->isVisible()) << "the window closed";
    EXPECT_EQ(msgs.texts(), QStringList{kDescarta});
    // Zero rows carry the new title: discarding neither updated the removed row nor inserted it
    // again.
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Cursos livres'")), 0);
}

// With an edit the database accepts, closing saves it without a question. This is the counterpart
// of the two tests above, where the save is refused.
TEST_F(PadraoGradeTest, ClosingPostsThePendingEdit) {
    auto* f = abre();
    // Held in a QPointer so that the dataset can be examined after the close without touching a
    // destroyed object.
    QPointer<ClientDataSet> cds = test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao");
    test::controle<talvane::data::ClientDataSet>(f, "cdsPadrao")->edit();
    setTitulo(QStringLiteral("Cursos e palestras"));
    // Escape in a QDialog ends in reject() and not in close(), so this route has to save the
    // pending edit as well.
    f->reject();   // Escape
    EXPECT_EQ(noBanco(QStringLiteral(" AND Titulo = 'Cursos e palestras'")), 1);
    ASSERT_FALSE(cds.isNull());
    // The dataset still exists but is closed, and this comes after the edit was stored, as the
    // count above shows.
    EXPECT_FALSE(cds->active());
    processaExclusoes();
    ASSERT_FALSE(frm.isNull());
    EXPECT_FALSE(frm->isVisible()) << "the window closed";
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

} // namespace
