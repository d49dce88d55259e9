// The update-error dialog as a clerk meets it after another user's save, and
// the box of a database failure, with pictures of both kept for a look
// (tests/support/imagens.h).

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/caixafalha.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/updateerrordialog.h"
#include "shell/schema_all.h"
#include "testdb.h"
#include "imagens.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::retrato;
using talvane::test::TestDatabase;

namespace {

// A person's window with two labelled fields, on the first user's connection;
// the second user changed the same person's mobile number since it was read.
TEST(ConflictDialog, ListsTheFieldInConflictByItsLabelAndOffersPlainChoices) {
    TestDatabase db(TestDatabase::defaultEngine());
    const int empresa = db.createCompany();
    db.conn().execute(QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome, Celular, Apelido) "
                                     "VALUES (:e, 'Joana Prado', '(11) 90000-0000', 'Jô')"), {{"e", empresa}});
    const int id = int(db.conn().lastInsertedKey(QStringLiteral("Colaborador")));
    ClientDataSet ds(nullptr, QStringLiteral("cdsPessoa"));
    ds.setConnection(&db.conn());
    // SELECT * brings in every column, and the check on the details table, which wants more than
    // 20 rows, depends on that.
    ds.setCommandText(QStringLiteral("SELECT * FROM Colaborador WHERE ColaboradorID = :id"));
    ds.setParam(QStringLiteral("id"), id);
    // The row must be read before the second connection updates it: the number fetched here, (11)
    // 90000-0000, is what the dialog later lists under "Valor lido antes".
    ds.open();
    // Declared after the dataset and before the window. Locals are destroyed in reverse order, so
    // the bound editors go first, then the source, then the dataset.
    DataSource fonte(&ds);
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Colaboradores"));
    auto* form = new QFormLayout(&janela);
    auto* celular = new QLineEdit(&janela);
    bindLineEdit(celular, &fonte, QStringLiteral("Celular"));
    form->addRow(QStringLiteral("Celular:"), celular);
    auto* apelido = new QLineEdit(&janela);
    bindLineEdit(apelido, &fonte, QStringLiteral("Apelido"));
    form->addRow(QStringLiteral("Apelido:"), apelido);
    janela.show();

    // A second connection with the same settings plays the other user. Its update has to fall
    // between ds.open() and ds.applyUpdates(), or there would be no conflict to show.
    SqlConnection outro(QStringLiteral("outroAtendente"));
    outro.setSettings(db.settings());
    outro.execute(QStringLiteral("UPDATE Colaborador SET Celular = '(11) 91111-1111' WHERE ColaboradorID = :id"), {{"id", id}});
    outro.forceClose();

    ScriptedMessages msgs;
    // Filled in by the handler while the dialog is up and checked after applyUpdates() returns.
    QStringList campos, cabecalhos, linha, escolhas;
    QString mensagem;
    bool detalhesOcultos = false, detalhesAbrem = false, naTela = false, volta = false;
    // Runs during ds.applyUpdates(), when reconcile brings up the dialog, so it has to be
    // registered before the save. The value it returns stands for the way the user closed the
    // dialog.
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        auto* dlg = static_cast<UpdateErrorDialog*>(d);
        campos = dlg->conflictFields();
        mensagem = dlg->message();
        QTableWidget* t = dlg->conflictsTable();
        for (int c = 0; c < t->columnCount(); ++c) {
            // Header and cell are collected in the same pass, so position n of both lists
            // describes the same column. Only row 0 is read, as one field is in conflict.
            cabecalhos << t->horizontalHeaderItem(c)->text();
            linha << t->item(0, c)->text();
        }
        // The order of these names fixes the indexes checked below: escolhas[0] is review, [1]
        // keeps mine, [2] takes the other user's.
        for (const char* n : {"rbIgnorar", "rbMesclar", "rbUsarOutro"})
            escolhas << dlg->findChild<QRadioButton*>(QLatin1String(n))->text();
        auto* detalhes = dlg->findChild<QWidget*>(QStringLiteral("pnlDetalhes"));
        // isHidden() reports the panel's own state; !isVisible() would also be true merely because
        // a parent was not on the screen yet.
        detalhesOcultos = detalhes->isHidden();
        // Skip is the preselected action. The handler never touches the radio buttons, so
        // accepting the dialog leaves the change pending.
        EXPECT_EQ(dlg->action(), ReconcileAction::Skip);
        retrato(dlg, QStringLiteral("conflito"));
        dlg->findChild<QPushButton*>(QStringLiteral("btnDetalhes"))->click();
        detalhesAbrem = detalhes->isVisible() && dlg->valuesTable()->rowCount() > 20;   // the whole record
        // Grown by "Detalhes", it stays on the screen, OK included.
        QCoreApplication::processEvents();
        // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out
        // areas such as a task bar, so the whole window has to fit in the usable part of the
        // screen.
        naTela = dlg->screen()->availableGeometry().contains(dlg->frameGeometry());
        retrato(dlg, QStringLiteral("conflito-detalhes"));
        // Closed again, it shrinks back.
        const int aberto = dlg->height();
        dlg->findChild<QPushButton*>(QStringLiteral("btnDetalhes"))->click();
        QCoreApplication::processEvents();
        volta = dlg->height() < aberto / 2;
        return int(QDialog::Accepted);
    };
    ds.onReconcileError.liga(
        &ds, [&](ClientDataSet& d, const UpdateError& e) { return UpdateErrorDialog::reconcile(d, e, &janela); });
    // post() only records the edit in the dataset; the database is first written to, and the
    // conflict found, in applyUpdates().
    ds.edit();
    ds.fieldByName("Celular").setValue(QStringLiteral("(11) 92222-2222"));
    ds.fieldByName("Apelido").setValue(QStringLiteral("Joaninha"));
    ds.post();
    // The result counts the rows that could not be applied: the single edited row, left unresolved
    // by Skip.
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("alterado por outro usuário"))) << mensagem.toStdString();
    // Celular was read as 90000-0000, is 92222-2222 here and 91111-1111 in the database, so both
    // sides changed it. Apelido went from Jô to Joaninha here while the database still holds Jô,
    // so it is not listed.
    EXPECT_EQ(campos, QStringList{QStringLiteral("Celular")});   // the nickname was changed by this user only
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at the commas of the list.
    EXPECT_EQ(cabecalhos, (QStringList{QStringLiteral("Campo"), QStringLiteral("Meu valor"),
                                       QStringLiteral("Valor gravado por outro usuário"), QStringLiteral("Valor lido antes")}));
    EXPECT_EQ(linha, (QStringList{QStringLiteral("Celular"), QStringLiteral("(11) 92222-2222"), QStringLiteral("(11) 91111-1111"),
                                  QStringLiteral("(11) 90000-0000")}));
    EXPECT_TRUE(escolhas[0].startsWith(QStringLiteral("Revisar"))) << escolhas.join('|').toStdString();
    EXPECT_TRUE(escolhas[1].startsWith(QStringLiteral("Manter o meu valor")));
    EXPECT_TRUE(escolhas[2].startsWith(QStringLiteral("Ficar com o valor gravado por outro usuário")));
    EXPECT_TRUE(detalhesOcultos);
    EXPECT_TRUE(detalhesAbrem);
    EXPECT_TRUE(naTela);
    EXPECT_TRUE(volta);
    EXPECT_EQ(ds.changeCount(), 1);   // reviewed: still pending, nothing lost
}

// A change the database refuses (a name left empty) when nobody else wrote:
// the fields changed are listed without a column of another user's values.
TEST(ConflictDialog, ARefusalWithoutAnotherUsersWriteNamesNoOtherUser) {
    TestDatabase db(TestDatabase::defaultEngine());
    const int empresa = db.createCompany();
    db.conn().execute(QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome) VALUES (:e, 'Joana Prado')"),
                      {{"e", empresa}});
    const int id = int(db.conn().lastInsertedKey(QStringLiteral("Colaborador")));
    ClientDataSet ds(nullptr, QStringLiteral("cdsPessoa"));
    ds.setConnection(&db.conn());
    ds.setCommandText(QStringLiteral("SELECT * FROM Colaborador WHERE ColaboradorID = :id"));
    ds.setParam(QStringLiteral("id"), id);
    ds.open();
    ScriptedMessages msgs;
    QStringList visiveis, linha;
    msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [&](QDialog* d) {
        QTableWidget* t = static_cast<UpdateErrorDialog*>(d)->conflictsTable();
        for (int c = 0; c < t->columnCount(); ++c)
            if (!t->isColumnHidden(c)) {
                // A hidden column still counts in columnCount(), so the loop filters by visibility
                // and keeps only what the user can see.
                visiveis << t->horizontalHeaderItem(c)->text();
                // A cell may have no item at all; it is then recorded as an empty string, which
                // keeps the row aligned with the headers.
                linha << (t->item(0, c) ? t->item(0, c)->text() : QString());
            }
        return int(QDialog::Accepted);
    };
    ds.onReconcileError.liga(
        &ds, [](ClientDataSet& d, const UpdateError& e) { return UpdateErrorDialog::reconcile(d, e, nullptr); });
    ds.edit();
    // The post below accepts the null name locally; the refusal only arrives with applyUpdates().
    ds.fieldByName("Nome").clear();
    ds.post();
    EXPECT_EQ(ds.applyUpdates(), 1);
    EXPECT_EQ(visiveis,
              (QStringList{QStringLiteral("Campo"), QStringLiteral("Meu valor"), QStringLiteral("Valor lido antes")}));
    // Three entries for three visible columns: the field, my value, empty because the name was
    // cleared, and the name as it was read.
    EXPECT_EQ(linha, (QStringList{QStringLiteral("Nome"), QString(), QStringLiteral("Joana Prado")}));
}

// "Ficar com o valor gravado por outro usuário": with another change of mine
// left, that change is written over the other user's row; with none, the row
// is read again and nothing is written (its stamp stays the other user's).
TEST(ConflictDialog, TakingTheirsWritesOnlyWhatIsLeftOfMine) {
    TestDatabase db(TestDatabase::defaultEngine());
    const int empresa = db.createCompany();
    // A fixed moment in the past, which the other user's update stores as the row's stamp. If it
    // is still there after the save, the dataset did not write the row.
    const QDateTime carimbo(QDate(2001, 2, 3), QTime(4, 5, 6));
    struct Caso {
        const char* nome;
        const char* apelido;   // mine besides the mobile number; nullptr: none
        bool escreve;
    } casos[] = {{"só o conflito", nullptr, false}, {"e o apelido", "Joaninha", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case inserts its own person, so the second one does not start from the row the
        // first one changed.
        db.conn().execute(QStringLiteral("INSERT INTO Colaborador (EmpresaID, Nome, Celular, Apelido) "
                                         "VALUES (:e, 'Joana Prado', '(11) 90000-0000', 'Jô')"), {{"e", empresa}});
        const int id = int(db.conn().lastInsertedKey(QStringLiteral("Colaborador")));
        ClientDataSet ds(nullptr, QStringLiteral("cdsPessoa"));
        ds.setConnection(&db.conn());
        ds.setCommandText(QStringLiteral("SELECT * FROM Colaborador WHERE ColaboradorID = :id"));
        ds.setParam(QStringLiteral("id"), id);
        ds.open();
        SqlConnection outro(QStringLiteral("outroAtendente"));
        outro.setSettings(db.settings());
        outro.execute(QStringLiteral("UPDATE Colaborador SET Celular = '(11) 91111-1111', AtualizadoEm = :c WHERE ColaboradorID = :id"),
                      {{"c", carimbo}, {"id", id}});
        outro.forceClose();

        ScriptedMessages msgs;
        msgs.dialogs[QStringLiteral("UpdateErrorDialog")] = [](QDialog* d) {
            // Clicking the button, instead of calling setAction(), also tests that the choice on
            // the screen reaches the reconcile action.
            d->findChild<QRadioButton*>(QStringLiteral("rbUsarOutro"))->click();
            return int(QDialog::Accepted);
        };
        ds.onReconcileError.liga(
            &ds, [](ClientDataSet& d, const UpdateError& e) { return UpdateErrorDialog::reconcile(d, e, nullptr); });
        ds.edit();
        ds.fieldByName("Celular").setValue(QStringLiteral("(11) 92222-2222"));
        if (c.apelido) ds.fieldByName("Apelido").setValue(QString::fromUtf8(c.apelido));
        ds.post();
        // Unlike Skip, this choice resolves the row, so no error is counted and no change stays
        // pending, whether or not something had to be written.
        EXPECT_EQ(ds.applyUpdates(), 0);
        EXPECT_EQ(ds.changeCount(), 0);
        // The dataset itself must now show the other user's number, without the test opening it
        // again.
        EXPECT_EQ(ds.fieldByName("Celular").asString(), QStringLiteral("(11) 91111-1111"));
        // Reads the stored value straight from the database, not from the dataset. A column name
        // cannot be a bound parameter, so it is placed in the text, while the id is bound.
        auto gravado = [&](const char* coluna) {
            return db.conn().scalar(QStringLiteral("SELECT %1 FROM Colaborador WHERE ColaboradorID = :id").arg(QLatin1String(coluna)),
                                    {{"id", id}});
        };
        EXPECT_EQ(gravado("Celular").toString(), QStringLiteral("(11) 91111-1111"));
        EXPECT_EQ(gravado("Apelido").toString(), QString::fromUtf8(c.apelido ? c.apelido : "Jô"));
        // With only the conflict, the stamp is still 2001-02-03 04:05:06, so the comparison gives
        // false, as escreve does. With the nickname left to save, the row is written and the stamp
        // differs.
        EXPECT_EQ(gravado("AtualizadoEm").toDateTime() != carimbo, c.escreve);
        db.conn().forceClose();
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    }
}

// The server gone while saving: a Portuguese message saying what happened and
// what to do, the driver's text only under "Detalhes".
TEST(FailureBox, ALostConnectionIsToldInPortugueseWithTheDriversTextUnderDetails) {
    ScriptedMessages msgs;
    // No server is involved: the text is thrown by hand below. Its line breaks and tab let the
    // test see that the details keep the driver's layout.
    const QString driver = QStringLiteral("FATAL:  terminating connection due to administrator command\n"
                                          "server closed the connection unexpectedly\n\tThis probably means the server "
                                          "terminated abnormally before or while processing the request. (57P01)");
    QString titulo, mensagem, detalhes;
    bool ocultos = false, abrem = false;
    msgs.dialogs[QString::fromLatin1(kCaixaFalha)] = [&](QDialog* d) {
        titulo = d->windowTitle();
        mensagem = d->findChild<QLabel*>(QStringLiteral("lblMensagem"))->text();
        auto* det = d->findChild<QPlainTextEdit*>(QStringLiteral("memDetalhes"));
        detalhes = det->toPlainText();
        // Read before the click on "Detalhes", as the click is what reveals the text.
        ocultos = det->isHidden();
        retrato(d, QStringLiteral("falha"));
        d->findChild<QPushButton*>(QStringLiteral("btnDetalhes"))->click();
        abrem = det->isVisible();
        retrato(d, QStringLiteral("falha-detalhes"));
        return int(QDialog::Accepted);
    };
    // executa() catches the exception, has it shown and returns false, so nothing propagates to
    // the test.
    EXPECT_FALSE(executa([&] { throw DatabaseError(driver); }));
    EXPECT_EQ(titulo, QStringLiteral("Conexão perdida"));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("A conexão com o servidor do banco de dados foi perdida"))) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QLatin1String("FATAL")));
    // Only the ends may be trimmed; the inner line breaks and the tab must come through unchanged.
    EXPECT_EQ(detalhes, driver.trimmed());
    EXPECT_TRUE(ocultos);
    EXPECT_TRUE(abrem);
    EXPECT_TRUE(msgs.texts().isEmpty());   // no plain box with the driver's text

    // Any other error is shown as it is.
    EXPECT_FALSE(executa([] { throw DatabaseError(QStringLiteral("Campo Nome deve ser informado.")); }));
    // msgs held no text up to the previous check, so this one can only come from the second call:
    // an error not recognised as a lost connection goes to the plain message box.
    EXPECT_TRUE(msgs.saw(QStringLiteral("Campo Nome deve ser informado.")));
}

} // namespace
