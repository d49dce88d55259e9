// The experience base: the picker for a career-plan level and for an
// evaluation criterion (a test double receives the chosen experiences), its
// notices, ticks kept across a new or changed experience, the delete refusal
// and the question when a level requires the experience, "&Confirmar" with
// nothing ticked; the editor's "Criar várias", Enter, the 3000 ms status and
// the refusal of an empty name.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/experiencia/udmBaseExperiencia.h"
#include "profiles/experiencia/ufrmCadastroExperiencia.h"
#include "profiles/experiencia/ufrmSelectBaseExperiencia.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::profiles;
using namespace talvane::ui;

using talvane::test::retrato;

namespace {

using talvane::test::digita;
using talvane::test::dm;

// Drives the picker window and its editor as a user would, by clicks, keys and scripted dialog
// answers, then compares what the window shows with what the tables hold. SetUp gives each test
// one career-plan level and one criterion. A test seeds experiences, links them with exigeNoNivel
// or pesaNoCriterio, and calls abre afterwards, so the links exist when the list is filled. The
// other helpers work on the window kept in frm and need abre to have run. TearDown frees that
// window; the two tests that open the editor directly free it themselves.
class BaseExperienciaTest : public talvane::test::SignedInCompanyTest {
protected:
    // The base runs first because the rows below are written through c() for the company in
    // empresa, and this class sets up neither.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // Parents come before children: the family's key goes into the cargo, and the cargo's key
        // into the level as TituloID.
        const qint64 familia = testdata::familia(c(), empresa).cria();
        const qint64 cargo = testdata::cargo(c(), empresa, familia).cria();
        // The keys are narrowed to int because the window's constructor takes the criterion and
        // the level as int.
        nivel = int(testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), cargo).com(u("Titulo"), u("Júnior")).com(u("Ordem"), 1).cria());
        criterio = int(testdata::linha(c(), u("CriterioAvaliacao")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("C1")).cria());
    }
    // The window was built on dm->sessao, so it goes before the base tears anything down. A test
    // that has already deleted it leaves the QPointer null, and the block is skipped.
    void TearDown() override {
        if (frm) {
            frm->close();
            delete frm.data();
        }
        // Objects released with deleteLater wait for an event loop, and none is running here.
        // Sending the DeferredDelete events by hand destroys them before the base cleans up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Leaving emp at 0 files the experience under the test's own company; passing outra makes a
    // row the picker must not list.
    int experiencia(const QString& nome, const QString& desc = QString(), int emp = 0) {
        return int(testdata::linha(c(), u("BaseExperiencia")).com(u("Experiencia"), nome).com(u("Descricao"), desc)
                       .com(u("EmpresaID"), emp ? emp : empresa).cria());
    }
    // Puts the experience among those the seeded level requires, which takes it out of the
    // level-mode list and makes deleting it ask the longer question.
    void exigeNoNivel(int e) {
        testdata::linha(c(), u("TituloPlanoCarreiraBE")).com(u("TituloPlanoCarreiraID"), nivel).com(u("BaseExperienciaID"), e).cria();
    }
    // With cr at 0 the link goes to the seeded criterion, which hides the experience from that
    // criterion's picker. Another key keeps it listed there but still weighted. No test here reads
    // the weight back.
    void pesaNoCriterio(int e, int cr = 0) {
        testdata::linha(c(), u("CriterioAvaliacaoBE")).com(u("CriterioAvaliacaoID"), cr ? cr : criterio)
            .com(u("BaseExperienciaID"), e).com(u("Peso"), 3).cria();
    }
    // Callers pass one key and leave the other at 0, and that choice sets the mode: a level writes
    // the ticks to the table, a criterion hands them to a callback. A second call overwrites frm,
    // so the earlier window must be deleted first or TearDown loses track of it.
    TfrmSelectBaseExperiencia* abre(int criterioID, int planoID) {
        frm = new TfrmSelectBaseExperiencia(dm->sessao, nullptr, criterioID, planoID);
        frm->show();
        return frm.data();
    }
    // Looked up again on each call, so the data set belongs to whichever window frm holds now,
    // even after a test has opened a second one.
    ClientDataSet* lista() const {
        return test::controle<talvane::profiles::TdmBaseExperiencia>(frm, "dmBaseExperiencia")->cdsBaseExperiencia;
    }
    // The list standing on the experience `nome`, reached with the arrow
    // keys (a click on a row ticks it): the focus brought to the list as the
    // Tab key brings it, then up or down row by row.
    void escolhe(const QString& nome) {
        // The grid is recognised by the data set it shows and by being visible, not by its name.
        // With no match g stays null and the check below reports it.
        talvane::ui::DBGrid* g = nullptr;
        for (talvane::ui::DBGrid* x : frm->findChildren<talvane::ui::DBGrid*>())
            if (x->dataSet() == lista() && x->isVisible()) g = x;
        // A failed ASSERT leaves this helper and not the test that called it, so the caller's next
        // expectations still run.
        ASSERT_NE(g, nullptr);
        const int f = lista()->fieldByName(u("Experiencia")).index();
        // linha counts from 0 while recNo() counts from 1, hence the recNo() - 1 below: a name in
        // the third row has linha 2 and is reached when recNo() is 3.
        int linha = 0;
        while (linha < lista()->recordCount() && lista()->valueAt(linha, f).toString() != nome) ++linha;
        ASSERT_LT(linha, lista()->recordCount()) << nome.toStdString();
        g->setFocus(Qt::TabFocusReason);
        // n allows at most one key press per row, so a list that ignores the arrows ends the loop
        // instead of hanging it, and the last check then fails. From row 0 to row 2 of 4 it
        // presses Down twice and stops with n at 2.
        for (int n = lista()->recordCount(); n > 0 && lista()->recNo() - 1 != linha; --n)
            QTest::keyClick(g, lista()->recNo() - 1 < linha ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(lista()->fieldByName(u("Experiencia")).asString(), nome);
    }
    // Reads by row index without stepping through the records, so the names come in the order of
    // the list and the row a test stands on is left alone.
    QStringList nomes() const {
        QStringList r;
        const int f = lista()->fieldByName(u("Experiencia")).index();
        for (int i = 0; i < lista()->recordCount(); ++i) r << lista()->valueAt(i, f).toString();
        return r;
    }
    // Clicks the row showing `nome` (any cell toggles its tick).
    void clica(const QString& nome) {
        // indexOf gives -1 for a name the list does not show, and the check stops there before a
        // click is aimed at a row that does not exist.
        const int linha = nomes().indexOf(nome);
        ASSERT_GE(linha, 0) << nome.toStdString();
        auto* g = test::controle<talvane::ui::DBGrid>(frm, "dbgExperiencia");
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the grid itself. Column 1 is the one headed "Experiência".
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
    }
    // The names come from escolhidas(), in list order and not in the order of the clicks.
    QStringList marcados() const {
        QStringList r;
        for (const auto& e : test::controle<talvane::profiles::TdmBaseExperiencia>(frm, "dmBaseExperiencia")->escolhidas())
            r << e.Experiencia;
        return r;
    }

    // Answers, and handlers for dialogs, must be put here before the command that needs them;
    // afterwards the recorded boxes tell what was shown.
    ScriptedMessages msgs;
    // Becomes null by itself when the window is destroyed, which both TearDown and the check that
    // a closed window still exists depend on.
    QPointer<TfrmSelectBaseExperiencia> frm;
    int nivel = 0, criterio = 0;
};

// Four experiences are seeded and two are listed: Vendas is already required by the level, and the
// last one belongs to another company.
TEST_P(BaseExperienciaTest, LevelModeListsWhatTheLevelDoesNotRequireAndWritesTicksInOneGo) {
    const int vendas = experiencia(u("Vendas"), u("Vendas no varejo"));
    experiencia(u("Auditoria"));
    experiencia(u("Logística"));
    exigeNoNivel(vendas);
    experiencia(u("De outra empresa"), {}, outra);
    auto* f = abre(0, nivel);
    EXPECT_EQ(f->windowTitle(), u("Seleção da Base de Experiência"));
    EXPECT_EQ(nomes(), (QStringList{u("Auditoria"), u("Logística")}));
    EXPECT_FALSE(test::controle<QLabel>(f, "lblAviso")->isVisible());
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnConfirmar")->isEnabled());
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgExperiencia")->model()->headerData(1, Qt::Horizontal).toString(),
              u("Experiência"));

    // Nothing ticked: the picker stays open.
    EXPECT_FALSE(f->Confirmar());
    // Confirmar returned false and raised this one message; nothing was written, as the count of 2
    // further down confirms.
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário selecionar pelo menos uma experiência")});
    EXPECT_TRUE(f->isVisible());

    // Clicked in the reverse of the list order on purpose: marcados still gives Auditoria first.
    clica(u("Logística"));
    clica(u("Auditoria"));
    EXPECT_EQ(marcados(), (QStringList{u("Auditoria"), u("Logística")}));
    clica(u("Auditoria"));                              // a second click unticks
    EXPECT_EQ(marcados(), QStringList{u("Logística")});
    // Drops the refusal recorded above, so that the success message is the only text left to
    // compare.
    msgs.clear();
    QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Experiência(s) adicionada(s) com sucesso.")});
    // The 2 are Vendas, linked before the window opened, and Logística, just confirmed. Auditoria
    // was unticked again and adds no row.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreiraBE WHERE TituloPlanoCarreiraID = :n"), {{u("n"), nivel}}), 2);
    // Delivers pending deletions now, so a window that had scheduled its own deletion on closing
    // would already be gone at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frm) << "the code that opened the window frees it";
    EXPECT_FALSE(frm->isVisible()); // closed
}

// The text depends on whether the company has experiences at all, not on the mode: a level and a
// criterion with nothing left to offer show the same sentence.
TEST_P(BaseExperienciaTest, NoticesOfAnEmptyList) {
    struct Caso {
        const char* nome;
        bool experiencias;
        bool nivelMode;
        const char* aviso;
    };
    const Caso casos[] = {
        {"no experience at all", false, true, "Não ha nenhuma experiência cadastrada!"},
        {"every one required by the level", true, true,
         "Todas as experiências cadastradas já foram vinculadas ao critério de avaliação."},
        {"every one weighted by the criterion", true, false,
         "Todas as experiências cadastradas já foram vinculadas ao critério de avaliação."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Starts each case from an empty table. The links of the case before were removed at the
        // end of its round, so nothing refers to these rows any more.
        c().execute(u("DELETE FROM BaseExperiencia"));
        if (caso.experiencias) {
            // The single experience is linked both to the level and to the criterion, so the list
            // is empty whichever mode the case opens.
            const int e = experiencia(u("Vendas"));
            exigeNoNivel(e);
            pesaNoCriterio(e);
        }
        auto* f = caso.nivelMode ? abre(0, nivel) : abre(criterio, 0);
        EXPECT_TRUE(test::controle<QLabel>(f, "lblAviso")->isVisible());
        EXPECT_EQ(test::controle<QLabel>(f, "lblAviso")->text(), u(caso.aviso));
        // With no row to tick or to stand on, confirming, ticking, unticking and editing are all
        // switched off.
        for (QWidget* b : {static_cast<QWidget*>(test::controle<QPushButton>(f, "btnConfirmar")),
                           static_cast<QWidget*>(test::controle<QPushButton>(f, "btnSelecionarTodos")),
                           static_cast<QWidget*>(test::controle<QPushButton>(f, "btnRemoverSelecao"))})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(test::controle<QAction>(f, "actEditar")->isEnabled());
        // The next round overwrites frm, so the window is freed here. The delete also nulls frm,
        // and TearDown then has nothing to do after the last case.
        f->close();
        delete f;
        c().execute(u("DELETE FROM CriterioAvaliacaoBE"));
        c().execute(u("DELETE FROM TituloPlanoCarreiraBE"));
    }
}

TEST_P(BaseExperienciaTest, CriterionModeHandsTheTickedRowsToItsCaller) {
    const int vendas = experiencia(u("Vendas"));
    experiencia(u("Auditoria"), u("Auditoria interna"));
    experiencia(u("Compras"));
    experiencia(u("Logística"));
    pesaNoCriterio(vendas);
    auto* f = abre(criterio, 0);
    QList<ExperienciaEscolhida> recebidas;
    int chamadas = 0;
    // The callback holds references to two locals of this test while the window lives until
    // TearDown, so it may be called only while the test body runs.
    f->aoAdicionar = [&](const QList<ExperienciaEscolhida>& l) {
        recebidas = l;
        ++chamadas;
    };
    EXPECT_EQ(nomes(), (QStringList{u("Auditoria"), u("Compras"), u("Logística")}));
    // The search keeps the rows containing the text; the clear button only while there is text.
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnLimparFiltro")->isEnabled());
    // Blanks around the text are dropped and case is ignored, accented letters included: "  GÍS "
    // finds the "gís" inside "Logística".
    digita(test::controle<QLineEdit>(f, "edtBuscar"), u("  GÍS "));
    EXPECT_EQ(nomes(), QStringList{u("Logística")});
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnLimparFiltro")->isEnabled());
    // A search that empties the list gives the same two notices as the links do.
    digita(test::controle<QLineEdit>(f, "edtBuscar"), u("xyz"));
    // No name contains "xyz", whether it is typed after the earlier text or in its place.
    // Experiences do exist, so the notice is the one about links and not "Não ha nenhuma
    // experiência cadastrada!".
    EXPECT_TRUE(test::controle<QLabel>(f, "lblAviso")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(f, "lblAviso")->text(),
              u("Todas as experiências cadastradas já foram vinculadas ao critério de avaliação."));
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnConfirmar")->isEnabled());
    QTest::mouseClick(test::controle<QPushButton>(f, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_EQ(nomes().size(), 3);
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnLimparFiltro")->isEnabled());

    // "Selecionar Todos" and "Remover Seleção" return to the current row.
    escolhe(u("Auditoria"));
    // The label quotes the description of the current row, "Auditoria interna", and not its name.
    EXPECT_EQ(test::controle<QLabel>(f, "lblDescricao")->text(), u("Descrição da Experiência 'Auditoria interna':"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarTodos"), Qt::LeftButton);
    EXPECT_EQ(marcados().size(), 3);
    EXPECT_EQ(lista()->fieldByName(u("Experiencia")).asString(), u("Auditoria"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverSelecao"), Qt::LeftButton);
    EXPECT_TRUE(marcados().isEmpty());
    // Compras is ticked first, yet the caller receives Auditoria first: the ticked rows are handed
    // over in list order.
    clica(u("Compras"));
    clica(u("Auditoria"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
    EXPECT_EQ(chamadas, 1);
    // The keys were not kept when these rows were seeded, so they are read back by name, which is
    // unique in this test.
    const int auditoria = int(conta(u("SELECT BaseExperienciaID FROM BaseExperiencia WHERE Experiencia = 'Auditoria'")));
    const int compras = int(conta(u("SELECT BaseExperienciaID FROM BaseExperiencia WHERE Experiencia = 'Compras'")));
    EXPECT_EQ(recebidas, (QList<ExperienciaEscolhida>{{auditoria, u("Auditoria")}, {compras, u("Compras")}}));
    // Nothing is written: the criterion keeps them until it is saved.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM CriterioAvaliacaoBE")), 1);
}

TEST_P(BaseExperienciaTest, TicksSurviveANewAndAChangedExperience) {
    for (const char* n : {"Auditoria", "Compras", "Logística", "Vendas"}) experiencia(u(n));
    auto* f = abre(0, nivel);
    clica(u("Auditoria"));
    clica(u("Compras"));
    clica(u("Vendas"));
    // A new experience through the editor: the three ticks stay, the new one is not ticked.
    msgs.dialogs[u("frmCadastroExperiencia")] = [](QDialog* d) {
        // The handler is registered under frmCadastroExperiencia, and the cast relies on receiving
        // that class and no other. It must be in place before the command that opens the editor.
        auto* e = static_cast<TfrmCadastroExperiencia*>(d);
        digita(test::controle<QLineEdit>(e, "edtExperiencia"), u("Finanças"));
        talvane::test::clicaBotao(test::controle<QPushButton>(e, "btnSalvar"));
        // Passes on the result the editor itself ended with, so a save that failed to close it
        // would not be reported as accepted.
        return d->result();
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovaExperiencia"));
    // Four seeded plus Finanças make 5. The ticks are compared by name, so a tick that slid to a
    // neighbouring row when the new one came in would show here.
    EXPECT_EQ(nomes().size(), 5);
    EXPECT_EQ(marcados(), (QStringList{u("Auditoria"), u("Compras"), u("Vendas")}));
    retrato(f, "base-experiencia");
    // A changed one: the list stands on it and the ticks stay.
    escolhe(u("Compras"));
    msgs.dialogs[u("frmCadastroExperiencia")] = [](QDialog* d) {
        auto* e = static_cast<TfrmCadastroExperiencia*>(d);
        // isVisibleTo asks whether the box would show together with its dialog. Plain isVisible
        // would also be false just because the dialog is not on screen, and would prove nothing.
        EXPECT_FALSE(test::controle<QCheckBox>(e, "chkCriarVarias")->isVisibleTo(e));
        EXPECT_EQ(test::controle<QLineEdit>(e, "edtExperiencia")->text(), u("Compras"));
        // Puts the cursor at the end with nothing selected, so the typed text extends "Compras"
        // instead of replacing it.
        test::controle<QLineEdit>(e, "edtExperiencia")->end(false);
        digita(test::controle<QLineEdit>(e, "edtExperiencia"), u(" Internacionais"));
        QTest::keyClick(test::controle<QLineEdit>(e, "edtExperiencia"), Qt::Key_Return); // Enter saves
        return d->result();
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actEditar"));
    EXPECT_EQ(lista()->fieldByName(u("Experiencia")).asString(), u("Compras Internacionais"));
    // The tick followed the experience through its change of name, so it cannot be tied to the
    // text shown.
    EXPECT_EQ(marcados(), (QStringList{u("Auditoria"), u("Compras Internacionais"), u("Vendas")}));
    // Still 5: the editor updated the stored row and did not add a second one.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BaseExperiencia WHERE EmpresaID = :e"), {{u("e"), empresa}}), 5);
    EXPECT_TRUE(msgs.saw(u("Informações atualizadas com sucesso!")));
}

TEST_P(BaseExperienciaTest, DeleteRefusedForACriterionAndAskedForALevel) {
    const int vendas = experiencia(u("Vendas"));
    const int compras = experiencia(u("Compras"));
    experiencia(u("Livre"));
    const int outroCriterio = int(testdata::linha(c(), u("CriterioAvaliacao")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("C2")).cria());
    // Vendas hangs on a second criterion on purpose. Linked to the one the window opens for, it
    // would not be listed and could not be chosen for deletion.
    pesaNoCriterio(vendas, outroCriterio);
    exigeNoNivel(compras);
    auto* f = abre(criterio, 0);

    // Weighted by a criterion: refused before any question.
    escolhe(u("Vendas"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actExcluir"));
    EXPECT_TRUE(nomes().contains(u("Vendas")));
    // No answer was queued, and the refusal is the only text recorded, so no question came before
    // it.
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível excluir experiência!\n\nEsta experiência ja foi vinculada a um critério de avaliação.")});
    EXPECT_EQ(msgs.recorded.value(0).caption, u("Aviso"));

    // Required by a level: the question says so; No keeps it.
    msgs.clear();
    escolhe(u("Compras"));
    msgs.answers.enqueue(false);
    talvane::test::aperta(f, test::controle<QAction>(f, "actExcluir"));
    EXPECT_TRUE(nomes().contains(u("Compras")));
    // The count in the text, 1, is the single link made by exigeNoNivel.
    EXPECT_EQ(msgs.texts(), QStringList{u("Esta experiência é exigida por 1 nível de plano de carreira, que deixará de exigi-la.\n\n"
                                          "Deseja mesmo excluir esta experiência?")});
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actExcluir"));
    // Yes removes the experience together with its link, the only row that table held here.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BaseExperiencia WHERE BaseExperienciaID = :b"), {{u("b"), compras}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreiraBE")), 0);

    msgs.clear();
    escolhe(u("Livre"));
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actExcluir"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja mesmo excluir esta experiência?")});
    // Of the three seeded, Compras and Livre are gone and the refused Vendas remains.
    EXPECT_EQ(nomes(), QStringList{u("Vendas")});
}

TEST_P(BaseExperienciaTest, EditorCreatesSeveralAndRefusesAnEmptyName) {
    auto* e = new TfrmCadastroExperiencia(dm->sessao, nullptr, 0);
    // Tells at the end whether the editor survived its own closing; it is not kept in frm, so
    // TearDown would not free it.
    QPointer<TfrmCadastroExperiencia> guarda(e);
    e->show();
    EXPECT_EQ(e->windowTitle(), u("Cadastro de Experiência"));
    EXPECT_TRUE(test::controle<QCheckBox>(e, "chkCriarVarias")->isVisible());
    // An empty name is refused.
    digita(test::controle<QLineEdit>(e, "edtExperiencia"), u("   "));
    // Three blanks count as no name at all.
    talvane::test::clicaBotao(test::controle<QPushButton>(e, "btnSalvar"));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário informar a experiência.")});
    // The blanks are taken out so the first name below starts in an empty field, and the recorded
    // refusal is cleared because the loop must end with no box shown.
    talvane::test::substitui(test::controle<QLineEdit>(e, "edtExperiencia"), QString());
    msgs.clear();

    // Space toggles the focused box; the same key turns it off again further down.
    QTest::keyClick(test::controle<QCheckBox>(e, "chkCriarVarias"), Qt::Key_Space);
    for (const char* n : {"Uma", "Duas", "Três"}) {
        digita(test::controle<QLineEdit>(e, "edtExperiencia"), u(n));
        digita(test::controle<QPlainTextEdit>(e, "mmoObservacoes"), u("obs ") + u(n));
        // Key_Enter is the keypad key. The edit test above saves with Key_Return, so between them
        // both keys are covered.
        QTest::keyClick(test::controle<QLineEdit>(e, "edtExperiencia"), Qt::Key_Enter);
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(test::controle<QLineEdit>(e, "edtExperiencia")->text().isEmpty());
        EXPECT_TRUE(test::controle<QPlainTextEdit>(e, "mmoObservacoes")->toPlainText().isEmpty());
        EXPECT_EQ(test::controle<QLabel>(e, "lblStatus")->text(), u("Salva com Sucesso!"));
    }
    // The interval is read from the timer, so the test does not have to wait three seconds.
    EXPECT_EQ(test::controle<QTimer>(e, "tmrStatus")->interval(), 3000);
    // While several are being created, success is told by the status label alone, with no box to
    // dismiss between one name and the next.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BaseExperiencia WHERE EmpresaID = :e"), {{u("e"), empresa}}), 3);
    // What was typed in mmoObservacoes is stored in the Descricao column.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BaseExperiencia WHERE Descricao = 'obs Três'")), 1);

    // Without "Criar várias" the window closes after saying so.
    QTest::keyClick(test::controle<QCheckBox>(e, "chkCriarVarias"), Qt::Key_Space);
    digita(test::controle<QLineEdit>(e, "edtExperiencia"), u("Quatro"));
    QTest::mouseClick(test::controle<QPushButton>(e, "btnSalvar"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Experiência salva com sucesso!.")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(guarda) << "the code that opened the editor frees it";
    EXPECT_FALSE(guarda->isVisible());
    delete guarda.data();
}

// A save the database refuses is told in the editor's own words; the editor
// stays open with what was typed, nothing is counted or written.
TEST_P(BaseExperienciaTest, EditorTellsARefusedSaveInItsOwnWordsAndKeepsTheText) {
    // A trigger makes the database itself refuse each insert, so the failure reaches the editor by
    // the same road as a real one. PostgreSQL needs a separate function for the trigger to call;
    // the $f$ quoting lets its body hold the quoted message as it is.
    if (c().engine() == Engine::PostgreSQL) {
        c().execute(u("CREATE FUNCTION falha_simulada() RETURNS trigger LANGUAGE plpgsql AS "
                      "$f$ BEGIN RAISE EXCEPTION 'falha simulada'; END $f$"));
        c().execute(u("CREATE TRIGGER falha_simulada BEFORE INSERT ON BaseExperiencia FOR EACH ROW EXECUTE FUNCTION falha_simulada()"));
    } else {
        c().execute(u("CREATE TRIGGER falha_simulada BEFORE INSERT ON BaseExperiencia BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));
    }
    auto* e = new TfrmCadastroExperiencia(dm->sessao, nullptr, 0);
    QPointer<TfrmCadastroExperiencia> guarda(e);
    e->show();
    digita(test::controle<QLineEdit>(e, "edtExperiencia"), u("Negociação"));
    digita(test::controle<QPlainTextEdit>(e, "mmoObservacoes"), u("com fornecedores"));
    QTest::mouseClick(test::controle<QPushButton>(e, "btnSalvar"), Qt::LeftButton);
    // The trigger's own text, "falha simulada", must not reach the user: this sentence is the only
    // one shown.
    EXPECT_EQ(msgs.texts(), QStringList{u("Ocorreu um erro ao salvar a Experiência, tente novamente mais tarde.")});
    ASSERT_TRUE(guarda);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(test::controle<QLineEdit>(e, "edtExperiencia")->text(), u("Negociação"));
    EXPECT_EQ(test::controle<QPlainTextEdit>(e, "mmoObservacoes")->toPlainText(), u("com fornecedores"));
    EXPECT_NE(test::controle<QLabel>(e, "lblStatus")->text(), u("Salva com Sucesso!"));
    // A null override cursor means that no wait cursor was left behind by the failed save.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BaseExperiencia WHERE EmpresaID = :e"), {{u("e"), empresa}}), 0);
    e->close();
    delete e;
}

// Runs each test above once per engine that testEngines() returns, with the engine's name in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, BaseExperienciaTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
