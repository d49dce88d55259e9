// Evaluation criteria: the save checks as a table, the criteria window driven
// by its commands (a new criterion with its function, items and experiences
// written together and found by its key; a negative weight; the repair after
// cancelling a function removal; the delete refusals), and the function
// picker in edition 'CV'.

#include "recrutamento_fixture.h"
#include "controle.h"

#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "core/edicao.h"
#include "core/ui/dbgrid.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/criterios/ufrmCriterioAvaliacao.h"
#include "recruitment/criterios/ufrmCriterioAvaliacaoFuncao.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::recruitment;
using talvane::test::dm;
using namespace recrutamento;

namespace {

// One row of the weight table. The rows show the order of the values in pesos: skills percentage,
// experience percentage, number of weighted skills, whether the experience list was opened,
// experiences listed and experiences weighted. nome appears in the trace when the row fails.
struct CasoPesos {
    const char* nome;
    PesosCriterio pesos;
    const char* inicioEsperado;  // nullptr: passes
    // Compared only when a refusal is expected, so the passing rows leave it empty.
    const char* campo;
};

// The order is proved by input that breaks several rules at once: the message that comes back
// tells which check ran first. In the last two calls 50 + 60 is 110 and fails the sum, yet the
// blank title is reported first, and with a title present the missing function is.
TEST(ValidaCriterio, ChecksInTheirOrder) {
    // The two 100/0 rows with one weighted skill differ only in the flag for the opened list: with
    // true and no experiences the criterion passes, with false it is refused, so an empty list and
    // one never opened are different cases. The 50/60 row has one weighted skill and one weighted
    // experience, which clears the weight checks and leaves 110 as the only thing to report.
    const CasoPesos casos[] = {
        {"40+60 weighted passes", {40, 60, 2, true, 1, 1}, nullptr, ""},
        {"skills 0 with nothing weighted passes", {0, 100, 0, true, 2, 1}, nullptr, ""},
        {"stored list opened, 100 skills and no experience", {100, 0, 1, true, 0, 0}, nullptr, ""},
        {"no weighted skill", {40, 60, 0, true, 1, 1}, "Foi definido a porcentagem das habilidades humanas \"40%\"", "Habilidades"},
        {"experience percentage with an empty list", {40, 60, 1, true, 0, 0}, "Foi definido a porcentagem da expêriencia de vida \"60%\", mas nenhuma experiência foi adicionada.", "Experiencias"},
        {"experience percentage with the list never opened", {40, 60, 1, false, 0, 0}, "Foi definido a porcentagem da expêriencia de vida \"60%\", mas nenhuma experiência foi adicionada.", "Experiencias"},
        {"no experience list at all even at 0 %", {100, 0, 1, false, 0, 0}, "Necessário adicionar ao menos uma Base de Experiência.", "Experiencias"},
        {"experiences listed but none weighted", {40, 60, 1, true, 2, 0}, "Foi definido a porcentagem da expêriencia de vida \"60%\", mas nenhuma experiência foi pontuada.", "Experiencias"},
        {"50+60 fails on the sum only after the weights", {50, 60, 1, true, 1, 1}, "A Soma das Porcentagens (%) devem ser 100%.", "Habilidades"},
    };
    for (const CasoPesos& k : casos) {
        SCOPED_TRACE(k.nome);
        // The title and the function are valid here (0 is what counts as no function below), so a
        // refusal can only come from the weights.
        const auto r = validaCriterio(u("Critério"), 7, k.pesos);
        if (!k.inicioEsperado) {
            // The streamed part is evaluated only when the expectation fails, that is when r holds
            // a value, so dereferencing it there is sound.
            EXPECT_FALSE(r.has_value()) << r->texto.toStdString();
            continue;
        }
        // Stops the test before the two lines below dereference an empty result.
        ASSERT_TRUE(r.has_value());
        // Only the start is compared, so a row may give a shortened message. The skills row stops
        // after "40%" and its full text is checked once after the loop.
        EXPECT_TRUE(r->texto.startsWith(u(k.inicioEsperado))) << r->texto.toStdString();
        EXPECT_EQ(r->campo, u(k.campo));
    }
    // The skill message in full, with its two line breaks.
    EXPECT_EQ(ValidaPesosCriterio({40, 60, 0, true, 1, 1})->texto,
              u("Foi definido a porcentagem das habilidades humanas \"40%\", mas nenhum conhecimento e habilidade foi "
                "pontuado.\r\rpontue-os ou apenas deixe \"0%\"."));
    // Title and function come first.
    EXPECT_EQ(validaCriterio(u("  "), 7, {50, 60})->texto, u("Necessário preencher um título."));
    // Same failing percentages as the call above, now with a title, so the function check is the
    // next one to answer.
    EXPECT_EQ(validaCriterio(u("T"), 0, {50, 60})->texto, u("Necessário adicionar uma função."));
}

// Opens the real window against the fixture's database, once for each engine the suite is
// instantiated with. The window has no parent, so the test owns it and has to delete it.
class CriterioJanelaTest : public RecrutamentoTest {
protected:
    // The window goes first, then the deletions still queued are delivered by hand, because no
    // event loop runs here to do it. Only then does the base fixture take down its own part, with
    // no window left that could still use it.
    void TearDown() override {
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecrutamentoTest::TearDown();
    }
    // Overwrites frm without deleting what it pointed to, so a test that opens the window again
    // must delete the earlier one first. Session rights and the edition are set before this call
    // in the tests that depend on them.
    TfrmCriterioAvaliacao* abre() {
        frm = new TfrmCriterioAvaliacao(dm->sessao, nullptr);
        frm->show();
        return frm.data();
    }
    // A weight typed as the user types it: the grid's tab clicked, the cell's
    // editor opened (a click, F2), its text erased and the digits typed key by
    // key, Enter. Nothing is posted here: the window does that.
    void pesa(ui::DBGrid* g, int linha, int peso) {
        // The grid's direct parent is passed as the page to show, so this works only for grids
        // placed straight on a page of pgcItens. linha counts from 0.
        clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), g->parentWidget());
        const QModelIndex i = g->model()->index(linha, g->columnOfField(u("Peso")));
        QLineEdit* ed = test::abreEditorDaCelula(g, i);
        // A fatal assertion in a helper returns from the helper only. The calling test goes on,
        // and its own checks then run without the weight having been typed.
        ASSERT_NE(ed, nullptr);
        digitaPeso(ed, peso);
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Erases from the end, one Backspace for each character present at the start: a cell showing
    // "12" gets two, then the new text is typed, minus sign included. The editor stays open, so
    // the caller decides how the edit ends.
    static void digitaPeso(QLineEdit* ed, int peso) {
        QTest::keyClick(ed, Qt::Key_End);
        for (int n = int(ed->text().size()); n > 0; --n) QTest::keyClick(ed, Qt::Key_Backspace);
        test::teclas(ed, QString::number(peso));
    }
    // Turns null by itself when the window is destroyed, also when the window closes on its own,
    // which is what makes the "if (frm)" tests before a delete valid.
    QPointer<TfrmCriterioAvaliacao> frm;
};

TEST_P(CriterioJanelaTest, NewCriterionIsWrittenWithItsItemsAndFoundByItsKey) {
    const int c1 = item("C", u("Excel")), h1 = item("H", u("Comunicação"));
    // Never given a weight below, yet it is one of the three item rows expected after the save.
    item("C", u("Word"));
    const int e1 = experiencia(u("Atendimento ao público"));
    // Another criterion of the same title saved in the same second must not be taken for it.
    const int outro = criterio(u("Vendas"));
    // A QTime built from hour, minute and second has no milliseconds, so the stored moment falls
    // on a whole second.
    c().execute(u("UPDATE CriterioAvaliacao SET DataHora = :D WHERE CriterioAvaliacaoID = :ID"),
                {{u("D"), QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute(),
                                                                QTime::currentTime().second()))},
                 {u("ID"), outro}});

    abre();
    test::aperta(frm, test::controle<QAction>(frm, "actNovo"));
    ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabDetalhe"));
    // The starting percentages already add up to 100, so the later save needs only the weights.
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtHabilidades")->text(), u("40"));
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtExperiencias")->text(), u("60"));
    EXPECT_TRUE(test::controle<QLabel>(frm, "pnAvisoC")->isVisible());
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), u("Vendas"));

    // The function through its picker: family, a click on the row, "&Confirmar", Yes.
    msgs->dialogs[u("frmCriterioAvaliacaoFuncao")] = [&](QDialog* d) {
        auto* p = static_cast<TfrmCriterioAvaliacaoFuncao*>(d);
        test::escolheNaLista(test::controle<QComboBox>(p, "cbxFamilia"),
                             test::controle<QComboBox>(p, "cbxFamilia")->itemText(0));
        test::clicaCelula(test::controle<talvane::ui::DBGrid>(p, "dbgFuncao"),
                          test::controle<talvane::ui::DBGrid>(p, "dbgFuncao")->model()->index(0, 1));
        // The answer has to be in the queue before the click, because the question is raised while
        // the click is being handled.
        msgs->answers.enqueue(true);
        test::clicaBotao(test::controle<QPushButton>(p, "btnConfirmar"));
        // Hands back what the picker itself decided: had "&Confirmar" not accepted the dialog, the
        // window would see that and take no function.
        return d->result();
    };
    test::aperta(frm, test::controle<QAction>(frm, "actAddFuncao"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCA")->fieldByName(u("AreaAtividadeID")).asInteger(),
              funcao);
    // Excel and Word fill the knowledge list and Comunicação the skills list: picking the function
    // is enough to load its items.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->recordCount(), 2);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsH")->recordCount(), 1);
    // The two commands replace each other: with a function set only its removal is offered.
    EXPECT_FALSE(test::controle<QAction>(frm, "actAddFuncao")->isVisible());
    EXPECT_TRUE(test::controle<QAction>(frm, "actExcluirFuncao")->isVisible());

    // Experiences through the experience picker.
    msgs->dialogs[u("frmSelectBaseExperiencia")] = [&](QDialog* d) {
        auto* p = static_cast<TfrmSelectBaseExperiencia*>(d);
        test::clicaCelula(test::controle<talvane::ui::DBGrid>(p, "dbgExperiencia"),
                          test::controle<talvane::ui::DBGrid>(p, "dbgExperiencia")->model()->index(0, 1));
        test::clicaBotao(test::controle<QPushButton>(p, "btnConfirmar"));
        // Reports acceptance whatever state the dialog is in, unlike the function picker's
        // handler, so the proof that a row was really picked is the record count checked after the
        // command.
        return int(QDialog::Accepted);
    };
    clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), test::controle<QWidget>(frm, "tabExperiencias"));
    test::aperta(frm, test::controle<QAction>(frm, "actNovaBase"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsE")->recordCount(), 1);
    EXPECT_FALSE(test::controle<QLabel>(frm, "pnAvisoE")->isVisible());

    // Saving with nothing weighted is refused with the skill message.
    test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_TRUE(msgs->saw(u("Foi definido a porcentagem das habilidades humanas \"40%\"")));
    // The one row is the criterion prepared at the start, so the refused save left nothing behind.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacao")), 1);

    clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), test::controle<QWidget>(frm, "tabConhecimentos"));
    // The row is found by its text, not by position, so the test does not depend on how the list
    // is sorted. The click also makes Excel the dataset's current record, which the weights below
    // rely on.
    ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgC"), u("Excel")));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->fieldByName(u("GenericoCHAID")).asInteger(), c1);
    // A weight below 0 on an item not stored yet is refused as it is typed, not at "Salvar".
    msgs->clear();
    // recNo counts from 1 and grid rows from 0: record 1 is row 0.
    pesa(test::controle<talvane::ui::DBGrid>(frm, "dbgC"),
         test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->recNo() - 1, -1);
    EXPECT_TRUE(msgs->saw(u("Peso Inválido!")));
    // The refusal puts 0 in the field and does not leave the -1 that was typed.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->fieldByName(u("Peso")).asInteger(), 0);
    pesa(test::controle<talvane::ui::DBGrid>(frm, "dbgC"),
         test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->recNo() - 1, 3);
    // The skills and experience lists hold one record each, so row 0 is the right one.
    pesa(test::controle<talvane::ui::DBGrid>(frm, "dbgH"), 0, 5);
    pesa(test::controle<talvane::ui::DBGrid>(frm, "dbgE"), 0, 2);
    test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    EXPECT_FALSE(frm->editando());

    // Takes the highest key as the newest criterion, which holds as long as keys are given out in
    // rising order. The window has to arrive at the same key without mistaking the twin with the
    // same title and second for it.
    const int id = int(conta(u("SELECT MAX(CriterioAvaliacaoID) FROM CriterioAvaliacao")));
    EXPECT_NE(id, outro);
    EXPECT_EQ(frm->criterioAtual(), id);
    EXPECT_EQ(conta(u("SELECT Peso FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C AND GenericoCHAID = :G"),
                    {{u("C"), id}, {u("G"), c1}}),
              3);
    EXPECT_EQ(conta(u("SELECT Peso FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C AND GenericoCHAID = :G"),
                    {{u("C"), id}, {u("G"), h1}}),
              5);
    // Excel with 3, Comunicação with 5 and Word without a weight: unweighted items are stored too.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{u("C"), id}}), 3);
    EXPECT_EQ(conta(u("SELECT Peso FROM CriterioAvaliacaoBE WHERE CriterioAvaliacaoID = :C AND BaseExperienciaID = :B"),
                    {{u("C"), id}, {u("B"), e1}}),
              2);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFuncao")->text(), u("Assistente"));
    retrato(frm, "criterio_detalhe");
}

// The criterion's observation under the list is shown, not typed into: it is
// typed on the detail page.
TEST_P(CriterioJanelaTest, TheObservationUnderTheListTakesNoTyping) {
    criterio(u("Atendimento"));
    abre();
    ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabLista"));
    EXPECT_TRUE(test::controle<QPlainTextEdit>(frm, "mmoObsLista")->isReadOnly());
    // The click puts the user in the field first, so the keys really arrive there and are turned
    // away by the field itself.
    test::clicaNoCampo(test::controle<QPlainTextEdit>(frm, "mmoObsLista"));
    QTest::keyClicks(test::controle<QPlainTextEdit>(frm, "mmoObsLista"), u("digitado"));
    EXPECT_FALSE(test::controle<QPlainTextEdit>(frm, "mmoObsLista")->toPlainText().contains(u("digitado")));
    // The attempt must not put the record in edit mode either, or the window would believe it has
    // changes to save.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsCA")->isEditing());
}

TEST_P(CriterioJanelaTest, NegativeWeightBecomesZeroAndIsWrittenAtOnce) {
    const int cr = criterio(u("Atendimento"));
    // pesoCH returns the key of the item row, which the last query uses. The stored weight starts
    // at 4, so finding 0 there shows a write and not an untouched row.
    const int linha = pesoCH(cr, item("C", u("Excel")), 4);
    pesoBE(cr, experiencia(u("Caixa")), 1);
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->recordCount(), 1);
    pesa(test::controle<talvane::ui::DBGrid>(frm, "dbgC"), 0, -1);
    EXPECT_TRUE(msgs->saw(u("Peso Inválido!")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->fieldByName(u("Peso")).asInteger(), 0);
    // "Salvar" is not pressed anywhere in this test: the corrected weight has reached the table on
    // its own.
    EXPECT_EQ(conta(u("SELECT Peso FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoCHID = :K"), {{u("K"), linha}}), 0);
}

// A weight typed on a stored item is written at once, whatever the clerk
// does next: the list page, "Novo" (Alt+N), "Fechar" (Alt+F) with the cell's
// editor still open, or the criterion opened again.
TEST_P(CriterioJanelaTest, WeightTypedOnAStoredItemIsWrittenWhateverComesNext) {
    const int cr = criterio(u("Atendimento"));
    const int conhecimento = pesoCH(cr, item("C", u("Excel")), 3);
    const int experienciaCr = pesoBE(cr, experiencia(u("Caixa")), 1);
    // Table and key column are set into the text because SQL cannot bind names; the key's value is
    // bound as usual.
    const auto peso = [this](const char* tabela, const char* chave, int k) {
        return conta(u("SELECT Peso FROM %1 WHERE %2 = :K").arg(u(tabela), u(chave)), {{u("K"), k}});
    };
    // Enter, and the events after it, in which the grid hands the value over and closes the editor.
    const auto enter = [](QLineEdit* ed) {
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    struct Caso {
        const char* nome;
        // Receives the experience weight's editor still open and carries out everything that
        // follows. The lambdas reach the window through the member frm when they are called, so
        // they act on the window of the current round although the table is built before any
        // window is open.
        std::function<void(QLineEdit* editor)> depois;
    };
    // A table laid out by hand.
    // clang-format off
    const Caso casos[] = {
        {"the list page", [this, enter](QLineEdit* ed) {
             enter(ed);
             clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
         }},
        {"opened again", [this, enter](QLineEdit* ed) {
             enter(ed);
             clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
             clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
         }},
        {"Novo by its access key, the editor open", [this](QLineEdit* ed) { test::teclaDeAcesso(ed, Qt::Key_N); }},
        {"Fechar by its access key, the editor open", [this](QLineEdit* ed) { test::teclaDeAcesso(ed, Qt::Key_F); }},
    };
    // clang-format on
    int valor = 4;
    // valor starts at 4 and grows by 2: the knowledge row gets 4, 6, 8, 10 and the experience row
    // 5, 7, 9, 11. Each value differs from the one stored before it (3 and 1 at first), so a
    // weight that was not written cannot pass by luck.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        abre();
        test::clicaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"),
                          test::controle<talvane::ui::DBGrid>(frm, "dbgLista")->model()->index(0, 0));
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        // The controls are looked up again in each round, because each round has a new window.
        for (auto [grade, aba] :
             {std::pair{test::controle<talvane::ui::DBGrid>(frm, "dbgC"), test::controle<QWidget>(frm, "tabConhecimentos")},
              std::pair{test::controle<talvane::ui::DBGrid>(frm, "dbgE"),
                        test::controle<QWidget>(frm, "tabExperiencias")}}) {
            clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), aba);
            QLineEdit* ed = test::abreEditorDaCelula(grade, grade->model()->index(0, grade->columnOfField(u("Peso"))));
            ASSERT_NE(ed, nullptr);
            digitaPeso(ed, grade == test::controle<talvane::ui::DBGrid>(frm, "dbgC") ? valor : valor + 1);
            // The knowledge weight is finished with Enter in every case. Only the experience
            // weight is left to the case under test, so at most one editor is open when the access
            // key is pressed.
            if (grade == test::controle<talvane::ui::DBGrid>(frm, "dbgC")) enter(ed);
            else k.depois(ed);
        }
        // Read before the window is deleted below, so the values were written by the case's own
        // step and not by the cleanup.
        EXPECT_EQ(peso("CriterioAvaliacaoCH", "CriterioAvaliacaoCHID", conhecimento), valor);
        EXPECT_EQ(peso("CriterioAvaliacaoBE", "CriterioAvaliacaoBEID", experienciaCr), valor + 1);
        // "Fechar" can leave the window already destroyed or waiting for deletion. Deleting it if
        // it is still there and then flushing the queued deletions lets the next round start with
        // a single window.
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        valor += 2;
    }
}

// A weight typed into an item of a stored criterion, its cell still open, is
// written when the user then starts a new criterion or closes the window.
TEST_P(CriterioJanelaTest, AWeightTypedIsWrittenBeforeANewCriterionOrAClose) {
    const int cr = criterio(u("Atendimento"));
    const int linha = pesoCH(cr, item("H", u("Empatia")), 2);
    struct Caso {
        const char* saida;
        int peso;
    };
    // The row starts with weight 2 and the rounds type 7 and then 9, so neither round can pass on
    // an older value.
    for (const Caso& k : {Caso{"Novo", 7}, Caso{"Fechar", 9}}) {
        SCOPED_TRACE(k.saida);
        abre();
        // The user's window is the active one: the open cell has the focus.
        frm->activateWindow();
        // Without an active window the cell's editor would not hold the keyboard focus, and the
        // click on the button would not meet the situation a user creates.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), test::controle<QWidget>(frm, "tabHabilidades"));
        ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsH")->recordCount(), 1);
        QLineEdit* ed = test::abreEditorDaCelula(
            test::controle<talvane::ui::DBGrid>(frm, "dbgH"),
            test::controle<talvane::ui::DBGrid>(frm, "dbgH")
                ->model()
                ->index(0, test::controle<talvane::ui::DBGrid>(frm, "dbgH")->columnOfField(u("Peso"))));
        ASSERT_TRUE(ed);
        // With the whole text selected, the first digit typed replaces the old weight.
        ed->selectAll();
        test::digita(ed, QString::number(k.peso));
        // The button is clicked with the mouse instead of triggering its action, so the open
        // editor goes through what a real click causes. QByteArray makes the comparison go by
        // content, where two char pointers would be compared by address.
        QToolButton* b = test::botaoDaAcao(frm, QByteArray(k.saida) == "Novo" ? test::controle<QAction>(frm, "actNovo")
                                                                              : test::controle<QAction>(frm, "actFechar"));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(conta(u("SELECT Peso FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoCHID = :K"), {{u("K"), linha}}),
                  k.peso);
        if (frm) delete frm.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(CriterioJanelaTest, CancellingAFunctionRemovalReloadsTheItemsAndForcesASave) {
    const int cr = criterio(u("Atendimento"));
    pesoCH(cr, item("C", u("Excel")), 4);
    pesoCH(cr, item("H", u("Escuta")), 2);
    pesoBE(cr, experiencia(u("Caixa")), 1);
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));

    msgs->answers.enqueue(true);   // remove the function
    msgs->answers.enqueue(false);  // do not add another
    test::aperta(frm, test::controle<QAction>(frm, "actExcluirFuncao"));
    // The removal is in the database before any save, which is why cancelling cannot simply bring
    // the old weights back.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{u("C"), cr}}), 0);
    EXPECT_TRUE(test::controle<QAction>(frm, "actAddFuncao")->isVisible());

    // Cancelling restores the function on the record, but its item rows are gone, so the window
    // has to build the lists again from the function and warn that the weights are lost.
    test::aperta(frm, test::controle<QAction>(frm, "dsCancelar"));
    EXPECT_TRUE(msgs->saw(u("As pontuações anteriores foram perdidas.\r\rSerá necessário repontuar antes de continuar.")));
    EXPECT_TRUE(frm->editando());
    // The edit stays open while cancelling is switched off, so the criterion cannot be left
    // without item rows by cancelling a second time.
    EXPECT_FALSE(test::controle<QAction>(frm, "dsCancelar")->isEnabled());
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->recordCount(), 1);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsH")->recordCount(), 1);
    // Was 4 before the removal: the item has returned, its weight has not.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsC")->fieldByName(u("Peso")).asInteger(), 0);
    EXPECT_TRUE(test::controle<QAction>(frm, "actExcluirFuncao")->isVisible());

    // Weighted again and saved, the items are stored afresh.
    pesa(test::controle<talvane::ui::DBGrid>(frm, "dbgC"), 0, 1);
    test::aperta(frm, test::controle<QAction>(frm, "dsSalvar"));
    // On failure the messages shown so far and the state of the save command are printed, which
    // tells a refusal from a command that never ran.
    EXPECT_FALSE(frm->editando()) << msgs->texts().join(u(" | ")).toStdString()
                                  << test::controle<QAction>(frm, "dsSalvar")->isEnabled();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{u("C"), cr}}), 2);
}

// An applied criterion stays; one used by a selection process but never
// applied keeps its experiences, while its function can be removed and the
// criterion deleted: the processes then have no criterion until their next
// save asks for one.
TEST_P(CriterioJanelaTest, DeleteIsRefusedWhenAppliedAndAProcessLosesItsUnappliedCriterion) {
    const int aplicado = criterio(u("A aplicado"));
    aplicacao(aplicado, pessoa(u("Ana")), 50.0);
    const int emProcesso = criterio(u("B em processo"));
    pesoCH(emProcesso, item("C", u("Excel")), 1);
    pesoBE(emProcesso, experiencia(u("Caixa")), 1);
    const int vaga = processo(u("Vaga"), emProcesso);
    const int livre = criterio(u("C livre"));
    pesoCH(livre, item("C", u("Word")), 1);
    abre();
    // Looks in the table itself, so a row that has merely left the list does not count as deleted.
    auto existe = [this](int id) {
        return conta(u("SELECT COUNT(*) FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C"), {{u("C"), id}}) == 1;
    };

    msgs->clear();
    ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("A aplicado")));
    // Makes sure the click moved the current record before "Excluir" is pressed; otherwise another
    // criterion would be put to the test.
    ASSERT_EQ(frm->criterioAtual(), aplicado);
    test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    // The whole list is compared: the refusal is the only message, so no confirmation was asked
    // first.
    EXPECT_EQ(msgs->texts(), QStringList{u("Impossível excluir, pois o critério de avaliação já foi aplicado.")});
    EXPECT_TRUE(existe(aplicado));

    // Its experiences cannot be removed...
    ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("B em processo")));
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    ASSERT_EQ(frm->criterioAtual(), emProcesso);
    msgs->clear();
    clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), test::controle<QWidget>(frm, "tabExperiencias"));
    test::aperta(frm, test::controle<QAction>(frm, "actExcluirE"));
    EXPECT_TRUE(msgs->saw(u("Impossível excluir experiência, pois o critério de avaliação está sendo usado")));
    // ...but its function can be removed...
    msgs->clear();
    msgs->answers.enqueue(true);    // remove the function
    msgs->answers.enqueue(false);   // no other function
    test::aperta(frm, test::controle<QAction>(frm, "actExcluirFuncao"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{u("C"), emProcesso}}), 0);
    EXPECT_TRUE(test::controle<QAction>(frm, "actAddFuncao")->isVisible());

    // ...and the criterion deleted, after the one question, the process
    // left without criterion in the same step.
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCA")->fieldByName(u("CriterioAvaliacaoID")).asInteger(),
              emProcesso);
    msgs->clear();
    msgs->answers.enqueue(true);
    test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    // Exactly one question, with no further warning about the process that uses the criterion.
    EXPECT_EQ(msgs->texts(), QStringList{u("Tem certeza que deseja excluir o grupo de avaliação selecionado?")});
    EXPECT_FALSE(existe(emProcesso));
    // Counts 1 only if the process row still exists and its criterion is null, so deleting the
    // process along with the criterion would fail here too.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM ProcessoSelecao WHERE ProcessoSelecaoID = :P AND CriterioAvaliacaoID IS NULL"),
                    {{u("P"), vaga}}),
              1);

    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));
    ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("C livre")));
    ASSERT_EQ(frm->criterioAtual(), livre);
    msgs->answers.enqueue(true);
    test::aperta(frm, test::controle<QAction>(frm, "dsExcluir"));
    EXPECT_FALSE(existe(livre));
    // The item rows go together with their criterion.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{u("C"), livre}}), 0);
}

// "Excluir" on a criterion just started asks the question a saved one gets:
// "Não" keeps it with its title typed, "Sim" drops it and deletes nothing
// stored (the criterion that was current stays).
TEST_P(CriterioJanelaTest, ExcluirUmNovoPerguntaAntesDeDescartar) {
    const int guardado = criterio(u("Guardado"));
    abre();
    // The title field below can take the focus only in the active window.
    QApplication::setActiveWindow(frm);
    auto* novo = frm->findChild<QAbstractButton*>(u("spdNovo"));
    auto* excluir = frm->findChild<QAbstractButton*>(u("spdExcluir"));
    ASSERT_TRUE(novo && excluir);
    QTest::mouseClick(novo, Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCA")->state(), data::DataSetState::Insert);
    test::controle<QLineEdit>(frm, "edtTitulo")->setFocus();
    QTest::keyClicks(test::controle<QLineEdit>(frm, "edtTitulo"), u("Rascunho"));
    // Offered although the record has never been saved.
    ASSERT_TRUE(excluir->isEnabled());
    const QStringList pergunta{u("Tem certeza que deseja excluir o grupo de avaliação selecionado?")};
    msgs->clear();
    msgs->answers.enqueue(false);
    QTest::mouseClick(excluir, Qt::LeftButton);
    EXPECT_EQ(msgs->texts(), pergunta);
    // After "Não" the dataset is still inserting, so the draft can be continued and saved.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCA")->state(), data::DataSetState::Insert);
    EXPECT_EQ(test::controle<QLineEdit>(frm, "edtTitulo")->text(), u("Rascunho"));
    msgs->clear();
    msgs->answers.enqueue(true);
    QTest::mouseClick(excluir, Qt::LeftButton);
    EXPECT_EQ(msgs->texts(), pergunta);
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCA")->state(), data::DataSetState::Browse);
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcPadrao")->currentWidget(), test::controle<QWidget>(frm, "tabLista"));
    // One row for the company shows the draft was never stored; the next query shows that the
    // remaining row is the earlier criterion.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacao WHERE EmpresaID = :E"), {{u("E"), empresa}}), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C"), {{u("C"), guardado}}), 1);
}

// The function and experience commands write (the removals at once): the
// window's level decides them as it decides the record's own commands. At
// consultation nothing reaches a picker or the database; at change the
// additions stay and the removals (deletions) go; at full level all work.
TEST_P(CriterioJanelaTest, FunctionAndExperienceCommandsFollowTheWindowLevel) {
    // One item row and one experience row, so each removal shows up as a count going from 1 to 0.
    const int comFuncao = criterio(u("A com função"));
    pesoCH(comFuncao, item("C", u("Excel")), 3);
    pesoBE(comFuncao, experiencia(u("Caixa")), 2);
    // The last argument, 0, leaves the criterion without a function, which is what makes the add
    // command available on it.
    const int semFuncao = criterio(u("B sem função"), 40, 60, 0);
    QStringList abertos;
    for (const char* d : {"frmCriterioAvaliacaoFuncao", "frmSelectBaseExperiencia"})
        msgs->dialogs[u(d)] = [&abertos](QDialog* w) {
            abertos << w->objectName();
            return int(QDialog::Rejected);
        };
    auto linhas = [this](const char* tabela, int cr) {
        return conta(u("SELECT COUNT(*) FROM %1 WHERE CriterioAvaliacaoID = :C").arg(u(tabela)), {{u("C"), cr}});
    };
    // Brings the experiences page to the front first, whichever button is meant, so that a button
    // on that page is not taken for unreachable just because another page covers it.
    auto pressiona = [this](const char* nome) {
        auto* b = frm->findChild<QPushButton*>(u(nome));
        ASSERT_NE(b, nullptr) << nome;
        clicaAba(test::controle<QTabWidget>(frm, "pgcItens"), test::controle<QWidget>(frm, "tabExperiencias"));
        // A button the level hides or disables is out of the user's reach.
        if (test::alcancavel(b)) QTest::mouseClick(b, Qt::LeftButton);
    };
    struct Caso {
        int nivel;
        bool adiciona;   // the pickers open
        bool remove;     // the stored rows go
    };
    // The order matters: the rows are created once, before the loop, and only level 4 removes
    // them. Run earlier, it would leave the other levels nothing to keep.
    for (const Caso& k : {Caso{1, false, false}, Caso{3, true, false}, Caso{4, true, true}}) {
        SCOPED_TRACE(k.nivel);
        // The level goes into the session before the window is opened, so each round needs a new
        // window.
        dm->sessao.direitos = access::DireitosAcesso(
            {{36, u("actCriterioAvaliacao"), u("frmCriterioAvaliacao"), QString(), QString(), u("T"), false, k.nivel}});
        abertos.clear();
        abre();
        ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("B sem função")));
        ASSERT_EQ(frm->criterioAtual(), semFuncao);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        pressiona("btnAddFuncao");
        pressiona("btnNovaBase");
        // The names are compared in the order the buttons were pressed, function first and
        // experience second.
        EXPECT_EQ(abertos, k.adiciona ? QStringList({u("frmCriterioAvaliacaoFuncao"), u("frmSelectBaseExperiencia")})
                                      : QStringList());
        // Asking for a picker can leave the record in edit mode even when the picker is rejected.
        // Cancelling here lets the test move to the other criterion without a pending change.
        if (frm->editando()) test::aperta(frm, test::controle<QAction>(frm, "dsCancelar"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabLista"));

        ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("A com função")));
        ASSERT_EQ(frm->criterioAtual(), comFuncao);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        msgs->clear();
        msgs->answers.enqueue(true);   // remove the experience
        pressiona("btnExcluirE");
        // At levels 1 and 3 the button is out of reach and the answer queued for it was never
        // used. Left there, it would answer the next question and shift the two answers that
        // follow.
        msgs->answers.clear();
        msgs->answers.enqueue(true);   // remove the function
        msgs->answers.enqueue(false);  // and add no other
        pressiona("btnExcluirFuncao");
        msgs->answers.clear();
        EXPECT_EQ(linhas("CriterioAvaliacaoBE", comFuncao), k.remove ? 0 : 1);
        EXPECT_EQ(linhas("CriterioAvaliacaoCH", comFuncao), k.remove ? 0 : 1);
        // No step in the loop closes the window, so it is still there to delete, and the next
        // round sets its level before opening another.
        delete frm.data();
    }
    // Puts default rights back on the session, so the last level tried is not left on it.
    dm->sessao.direitos = access::DireitosAcesso();
}

TEST_P(CriterioJanelaTest, FunctionRemovalRefusedOnceApplied) {
    const int cr = criterio(u("Aplicado"));
    pesoCH(cr, item("C", u("Excel")), 1);
    // The application carries a null value where the deletion test passes 50.0: having been
    // applied is enough for the refusal.
    aplicacao(cr, pessoa(u("Ana")), QVariant());
    abre();
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    test::aperta(frm, test::controle<QAction>(frm, "actExcluirFuncao"));
    EXPECT_TRUE(msgs->saw(u("Impossível excluir função, pois o critério de avaliação já foi aplicado.")));
    // The row is still there, and no answer was queued, since the refusal comes before any
    // question.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoID = :C"), {{u("C"), cr}}), 1);
}

TEST_P(CriterioJanelaTest, FunctionPickerHidesTheFamilyInEditionCV) {
    // Links an item to the fixture's function, which makes it the one function the picker may
    // offer. The family and function created next have none and must stay out.
    item("C", u("Excel"));
    const int outraFamilia = int(testdata::familia(c(), empresa).nome(u("Vendas")).cria());
    testdata::funcao(c(), empresa, outraFamilia).nome(u("Sem itens")).cria();
    const int cr = criterio(u("Sem função"), 40, 60, 0);
    (void)cr;
    // Set before the window is opened, and kept in a named local so that it lasts until the end of
    // the test.
    EdicaoTemporaria edicao(u("CV"));
    abre();
    ASSERT_TRUE(test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(frm, "dbgLista"), u("Sem função")));
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    // The checks below live inside the handler and would be skipped without a sound if the picker
    // never opened; this flag turns that into a failure.
    bool aberto = false;
    msgs->dialogs[u("frmCriterioAvaliacaoFuncao")] = [&](QDialog* d) {
        auto* p = static_cast<TfrmCriterioAvaliacaoFuncao*>(d);
        aberto = true;
        EXPECT_TRUE(test::controle<QComboBox>(p, "cbxFamilia")->isHidden());
        EXPECT_EQ(test::controle<QComboBox>(p, "cbxFamilia")->count(), 1); // only the family with linked items
        // The one function listed is the one with an item, and it is there without a family having
        // been chosen.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(p, "cdsFuncao")->recordCount(), 1);
        EXPECT_TRUE(
            test::controle<QLabel>(p, "lblAtencao")->text().contains(u("Apenas serão listadas as funções que tenham")));
        // No row has been clicked, so confirming is refused. The handler then rejects the dialog
        // itself, as the refusal does not end it with a choice.
        test::clicaBotao(test::controle<QPushButton>(p, "btnConfirmar"));
        EXPECT_TRUE(msgs->saw(u("Necessário selecionar uma função!")));
        return int(QDialog::Rejected);
    };
    test::aperta(frm, test::controle<QAction>(frm, "actAddFuncao"));
    EXPECT_TRUE(aberto);
}

// Runs every CriterioJanelaTest once for each engine that testEngines() returns, with the engine
// in the test's name. The table test at the top needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, CriterioJanelaTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
