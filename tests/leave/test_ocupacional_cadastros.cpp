// The exam-type and clinic registers through their windows: the standard
// types' locks and messages, the validity text and checks, delete at once;
// clinics' checks and phones kept as digits, shown masked.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "leave/ocupacional/udmOcupacional.h"
#include "leave/ocupacional/ufrmCadastroClinica.h"
#include "leave/ocupacional/ufrmExames.h"
#include "moduletest.h"
#include "testdata.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;

namespace {

using talvane::test::substitui;
using talvane::test::dm;

// Drives the two register windows as a user would, with clicks on tabs, rows and tool buttons and
// with typed keys, then checks the outcome in the controls, the recorded messages and the tables.
// Each test creates its windows on the signed-in session and keeps them in the fixture. Answers to
// a question are queued in msgs before the click that raises it, because the click runs the
// command to its end.
class Cadastros : public talvane::test::SignedInCompanyTest {
protected:
    // The windows go before the base class tears down the session they were built on. This also
    // covers a test that left early on a failed ASSERT. A window that was never created is a null
    // pointer here, and deleting null does nothing.
    void TearDown() override {
        delete exames.data();
        delete clinicas.data();
        SignedInCompanyTest::TearDown();
    }
    // Inserts the type directly, which gives the tests standard types that the window did not have
    // to create.
    void tipo(const QString& titulo, int dias) {
        testdata::tipoExame(c(), empresa).titulo(titulo).validade(dias).cria();
    }
    // The record chosen with a click on its row of the list.
    static bool vaiPara(TfrmCadSimples& w, const QString& campo, const QString& valor) {
        // Clicking the row is half of it: the dataset behind the list must also have moved to that
        // record, since the commands act on the current record and not on the highlighted row.
        return talvane::test::clicaRegistro(test::controle<talvane::ui::DBGrid>(w, "DBGrid1"), campo, valor) &&
               test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->fieldByName(campo).asString() == valor;
    }
    // A click on the tool button of the window's command.
    static void aperta(QWidget* janela, QAction* acao) {
        // The button is looked up from its action, so the command also has to be reachable on
        // screen. A failed ASSERT leaves just this helper; the calling test goes on.
        QToolButton* b = talvane::test::botaoDaAcao(janela, acao);
        ASSERT_NE(b, nullptr) << acao->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Stands in for the message boxes: it records what was shown and answers questions from its
    // queue.
    ui::ScriptedMessages msgs;
    // QPointer turns null by itself if the window is destroyed earlier, so TearDown cannot delete
    // it twice.
    QPointer<TfrmExames> exames;
    QPointer<TfrmCadastroClinica> clinicas;
};

// The two standard types are guarded differently. Admission cannot be deleted and has its title
// field disabled. Periodic opens for editing but refuses the save, and it can be deleted. Both are
// seeded before the window opens, with validities 0 and 365, so both forms of the validity text
// appear.
TEST_P(Cadastros, ExamTypesLocksChecksAndValidityText) {
    tipo(kExameAdmissional, 0);
    tipo(kExamePeriodico, 365);
    exames = new TfrmExames(dm->sessao, nullptr);
    exames->show();
    // The reference belongs to the window and stays usable only while exames exists.
    data::ClientDataSet& ds = *test::controle<talvane::data::ClientDataSet>(exames, "cdsPadrao");
    EXPECT_EQ(test::controle<QTabWidget>(exames, "pgcPadrao")->tabText(0), u("Listagem"));

    // The admission type is locked in its fields and refused on delete.
    ASSERT_TRUE(vaiPara(*exames, "Titulo", kExameAdmissional));
    EXPECT_FALSE(test::controle<QLineEdit>(exames, "edtTitulo")->isEnabled());
    // isHidden reads the label's own flag. isVisible would also be false whenever the page holding
    // the label is not the one shown.
    EXPECT_FALSE(test::controle<QLabel>(exames, "lblExamePadrao")->isHidden());
    EXPECT_FALSE(test::controle<QLabel>(exames, "lblSemValidade")->isHidden());
    EXPECT_EQ(ds.fieldByName("calcDias").asString(), u("Sem validade"));
    aperta(exames, test::controle<QAction>(exames, "dsExcluir"));
    EXPECT_TRUE(msgs.saw(u("Impossível excluír o exame padrão Exame Admissional.")));
    // Both rows are still there, so the refusal stopped the delete and did not just show a
    // message.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MedicinaOcupacional"), 2);

    // The periodic type: its fields take the edit, the save refuses it.
    ASSERT_TRUE(vaiPara(*exames, "Titulo", kExamePeriodico));
    EXPECT_TRUE(test::controle<QLineEdit>(exames, "edtDiasValidade")->isEnabled());
    EXPECT_EQ(ds.fieldByName("calcDias").asString(), u("365 dias"));
    aperta(exames, test::controle<QAction>(exames, "dsEditar"));
    EXPECT_EQ(test::controle<QTabWidget>(exames, "pgcPadrao")->currentWidget(),
              test::controle<QWidget>(exames, "tabDetalhe"));
    substitui(test::controle<QLineEdit>(exames, "edtDiasValidade"), "180");
    aperta(exames, test::controle<QAction>(exames, "dsSalvar"));
    EXPECT_TRUE(msgs.saw(u("Impossível editar o exame padrão Exame Periódico.")));
    // The refused save leaves the record in edit with 180 typed, so it has to be cancelled before
    // another command. The count then shows that 365 was never overwritten.
    aperta(exames, test::controle<QAction>(exames, "dsCancelar"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MedicinaOcupacional WHERE DiasValidade = 365"), 1);

    // A new type: a validity that is not a number, then 0.
    msgs.clear();
    aperta(exames, test::controle<QAction>(exames, "dsNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(exames, "pgcPadrao")->currentWidget(),
              test::controle<QWidget>(exames, "tabDetalhe"));
    EXPECT_EQ(test::controle<QLineEdit>(exames, "edtDiasValidade")->text(), u("0"));
    substitui(test::controle<QLineEdit>(exames, "edtTitulo"), "Audiometria");
    substitui(test::controle<QLineEdit>(exames, "edtDiasValidade"), "9x");
    aperta(exames, test::controle<QAction>(exames, "dsSalvar"));
    // last() needs a non-empty list, so this must stop the test before the next lines read it.
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_EQ(msgs.recorded.last().text, u("Dias de validade deve ser um número."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded.last().icon, ui::Icon::Error);
    // Typing 0 brings up the no-validity label before the save, so the label follows the field and
    // not the stored record.
    substitui(test::controle<QLineEdit>(exames, "edtDiasValidade"), "0");
    EXPECT_FALSE(test::controle<QLabel>(exames, "lblSemValidade")->isHidden());
    aperta(exames, test::controle<QAction>(exames, "dsSalvar"));
    EXPECT_EQ(test::controle<QTabWidget>(exames, "pgcPadrao")->currentWidget(), test::controle<QWidget>(exames, "tabLista"));
    ASSERT_TRUE(vaiPara(*exames, "Titulo", u("Audiometria")));
    EXPECT_EQ(ds.fieldByName("calcDias").asString(), u("Sem validade"));

    // The periodic type can go, after the question; at once.
    ASSERT_TRUE(vaiPara(*exames, "Titulo", kExamePeriodico));
    // Queued first, as the question comes up while the click is still being handled.
    msgs.answers.enqueue(true);
    aperta(exames, test::controle<QAction>(exames, "dsExcluir"));
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja excluir?")));
    // The row is gone from the table with no save in between.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MedicinaOcupacional WHERE Titulo = 'Exame Periódico'")), 0);
}

// One clinic goes through its whole life here: refused for a missing trade name, saved, its phone
// cleared, refused for a blank corporate name, and deleted. The steps build on each other, so
// their order matters.
TEST_P(Cadastros, ClinicChecksAndPhonesAsDigits) {
    clinicas = new TfrmCadastroClinica(dm->sessao, nullptr);
    clinicas->show();
    // An empty list keeps the list tab.
    clicaAba(test::controle<QTabWidget>(clinicas, "pgcPadrao"), test::controle<QWidget>(clinicas, "tabDetalhe"));
    EXPECT_EQ(test::controle<QTabWidget>(clinicas, "pgcPadrao")->currentWidget(),
              test::controle<QWidget>(clinicas, "tabLista"));

    aperta(clinicas, test::controle<QAction>(clinicas, "dsNovo"));
    substitui(test::controle<QLineEdit>(clinicas, "edtRazaoSocial"), "Vida Medicina Ltda");
    aperta(clinicas, test::controle<QAction>(clinicas, "dsSalvar"));
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar Nome Fantasia."));
    // Focus is given only to the active window, and some test platforms never activate one, so the
    // check is waived in that case.
    EXPECT_TRUE(test::controle<QLineEdit>(clinicas, "edtNomeFantasia")->hasFocus() || !clinicas->isActiveWindow());
    substitui(test::controle<QLineEdit>(clinicas, "edtNomeFantasia"), "Vida");
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(clinicas, "edtTelefone1"));
    // A click can leave the cursor in the middle of the mask, and the digits would then land in
    // the wrong places. Typing starts from position 0.
    test::controle<QLineEdit>(clinicas, "edtTelefone1")->setCursorPosition(0);
    QTest::keyClicks(test::controle<QLineEdit>(clinicas, "edtTelefone1"), "11987654321");
    EXPECT_EQ(test::controle<QLineEdit>(clinicas, "edtTelefone1")->text(), u("(11) 98765-4321"));
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(clinicas, "edtCEP"));
    test::controle<QLineEdit>(clinicas, "edtCEP")->setCursorPosition(0);
    QTest::keyClicks(test::controle<QLineEdit>(clinicas, "edtCEP"), "01310100");
    aperta(clinicas, test::controle<QAction>(clinicas, "dsSalvar"));
    // The mask stays in the field: (11) 98765-4321 on screen is stored as 11987654321, and the
    // postal code as its eight digits.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Clinicas WHERE Telefone1 = '11987654321' AND CEP = '01310100'"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(clinicas, "pgcPadrao")->currentWidget(),
              test::controle<QWidget>(clinicas, "tabLista"));
    // Read again after the save, so the stored digits do not replace the masked text on screen.
    EXPECT_EQ(test::controle<QLineEdit>(clinicas, "edtTelefone1")->text(), u("(11) 98765-4321"));

    // The clear button (on the detail page) puts the clinic into edit and empties the phone.
    clicaAba(test::controle<QTabWidget>(clinicas, "pgcPadrao"), test::controle<QWidget>(clinicas, "tabDetalhe"));
    QTest::mouseClick(test::controle<QPushButton>(clinicas, "btnLimparTelefone1"), Qt::LeftButton);
    // The button alone starts the edit, with no "Editar" first; otherwise the cleared phone would
    // have no open record to be saved into.
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(clinicas, "cdsPadrao")->isEditing());
    aperta(clinicas, test::controle<QAction>(clinicas, "dsSalvar"));
    // An emptied phone is stored as NULL and not as an empty string or leftover mask characters.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Clinicas WHERE Telefone1 IS NULL"), 1);

    // A corporate name of blanks is refused.
    aperta(clinicas, test::controle<QAction>(clinicas, "dsEditar"));
    substitui(test::controle<QLineEdit>(clinicas, "edtRazaoSocial"), "  ");
    aperta(clinicas, test::controle<QAction>(clinicas, "dsSalvar"));
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar a Razão Social."));
    // Leaves the edit, so that the delete below starts from the saved record.
    aperta(clinicas, test::controle<QAction>(clinicas, "dsCancelar"));

    msgs.answers.enqueue(true);
    aperta(clinicas, test::controle<QAction>(clinicas, "dsExcluir"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Clinicas"), 0);
}

// Both registers' "Editar": beside "Novo", only while a record is shown and
// none is in edit, and it opens the detail on the first field.
TEST_P(Cadastros, EditCommandFollowsTheRecordAndOpensTheDetail) {
    exames = new TfrmExames(dm->sessao, nullptr);
    clinicas = new TfrmCadastroClinica(dm->sessao, nullptr);
    struct Caso {
        TfrmCadSimples* janela;
        QAction* editar;
        QLineEdit* primeiro;
        QString tabela;
    };
    // Both windows must exist before this table is built, because it holds pointers to their
    // controls. The first field is also the one that must take the focus on editing.
    const QList<Caso> casos = {{exames, test::controle<QAction>(exames, "dsEditar"),
                                test::controle<QLineEdit>(exames, "edtTitulo"), u("MedicinaOcupacional")},
                               {clinicas, test::controle<QAction>(clinicas, "dsEditar"),
                                test::controle<QLineEdit>(clinicas, "edtRazaoSocial"), u("Clinicas")}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabela.toStdString());
        TfrmCadSimples& w = *k.janela;
        w.show();
        // The search starts at the bar holding "Novo", so an edit button placed elsewhere in the
        // window would not be found.
        QWidget* barra = test::controle<QToolButton>(w, "spdNovo")->parentWidget();
        auto* spdEditar = barra->findChild<QToolButton*>(u("spdEditar"));
        ASSERT_NE(spdEditar, nullptr);
        auto* linha = qobject_cast<QBoxLayout*>(barra->layout());
        // The position can be read only from a box layout, so a bar of another kind ends the test
        // here.
        ASSERT_NE(linha, nullptr);
        EXPECT_EQ(linha->indexOf(spdEditar), linha->indexOf(test::controle<QToolButton>(w, "spdNovo")) + 1);
        // The ampersand marks the letter after it as the keyboard shortcut.
        EXPECT_EQ(k.editar->text(), u("E&ditar"));

        // Nothing to edit: disabled, and the detail tab stays closed.
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->isEmpty());
        EXPECT_FALSE(k.editar->isEnabled());

        // A new record: disabled while it is being typed, enabled once saved.
        aperta(&w, test::controle<QAction>(w, "dsNovo"));
        EXPECT_FALSE(k.editar->isEnabled());
        substitui(k.primeiro, "Primeiro");
        // The clinic needs a trade name too, or its save would be refused. For an exam type the
        // title is enough, as its validity starts at 0.
        if (k.janela == clinicas) substitui(test::controle<QLineEdit>(clinicas, "edtNomeFantasia"), "Primeiro");
        aperta(&w, test::controle<QAction>(w, "dsSalvar"));
        // Each table starts empty, so a count of 1 is the record just typed.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1").arg(k.tabela)), 1);
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentWidget(), test::controle<QWidget>(w, "tabLista"));
        EXPECT_TRUE(k.editar->isEnabled());

        // Editing: the detail comes up with the first field focused.
        aperta(k.janela, k.editar);
        EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(w, "cdsPadrao")->isEditing());
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentWidget(), test::controle<QWidget>(w, "tabDetalhe"));
        EXPECT_TRUE(k.primeiro->hasFocus() || !w.isActiveWindow());
        EXPECT_FALSE(k.editar->isEnabled());
        aperta(&w, test::controle<QAction>(w, "dsCancelar"));
        // Cancelling keeps the saved record, so the command comes back at once.
        EXPECT_TRUE(k.editar->isEnabled());

        // Deleted at once: the list is empty again and "Editar" goes off.
        msgs.answers.enqueue(true);
        aperta(&w, test::controle<QAction>(w, "dsExcluir"));
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1").arg(k.tabela)), 0);
        EXPECT_FALSE(k.editar->isEnabled());
        // With the last record gone, the click on the detail tab must leave the list page in
        // front, as in a register that never had a record.
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), test::controle<QWidget>(w, "tabDetalhe"));
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentWidget(), test::controle<QWidget>(w, "tabLista"));
    }
}

// Repeats the window tests on each engine, so the counts read from the tables are checked against
// every one that testEngines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, Cadastros, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
