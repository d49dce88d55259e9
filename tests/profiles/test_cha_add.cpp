// The wizard of a function's competences: the step buttons and tabs, one
// button of each pair by the tick, double clicks, the search per step, the
// specialist item whose knowledge item is not required yet (both links, or
// neither), no duplicate link, failures reported, removals with their
// specialist choices, the link operations of an unshown instance, and the
// "CV" layout.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/cha/udmCHAAdd.h"
#include "profiles/cha/ufrmCHAAdd.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;

using talvane::test::retrato;

namespace {

using talvane::test::clicaAba;

using talvane::test::digita;
using talvane::test::dm;

// Each test starts signed in, with two functions of one family and no groups or items; those come
// from catalogo() or from the test itself. The form works on funcao, while outraFuncao is there to
// prove that links of another function are kept apart.
class CHAAddTest : public talvane::test::SignedInCompanyTest {
protected:
    // The base goes first, because the rows created below use its connection and company.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        const qint64 familia = testdata::familia(c(), empresa).cria();
        funcao = int(testdata::funcao(c(), empresa, familia).nome(u("Analista")).cria());
        outraFuncao = int(testdata::funcao(c(), empresa, familia).nome(u("Gerente")).cria());
    }
    // frm is null when a test opened no form through abre(), or when the form has already been
    // destroyed, so the guard covers both cases.
    void TearDown() override {
        if (frm) {
            // close() may leave the form alive, may schedule its deletion or may destroy it. The
            // QPointer is read again afterwards, so in the last case delete gets null and does
            // nothing; in the second, destroying the object also drops its pending event.
            frm->close();
            delete frm.data();
        }
        // Deferred deletions need an event loop to run, and none is running here. They are flushed
        // by hand so that no widget waiting for deletion outlives what the base tears down next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Leaving emp out gives an invalid QVariant, which stands for the test's own company; pass
    // another id to create a group that the wizard must not list.
    qint64 grupo(const QString& nome, const QVariant& emp = {}) {
        return testdata::linha(c(), u("GrupoCHA")).com(u("Nome"), nome).com(u("EmpresaID"), emp.isValid() ? emp : QVariant(empresa)).cria();
    }
    // tipo decides the step that shows the item: "C" rows appear on the knowledge step, "H" rows
    // on the skills step.
    qint64 item(qint64 g, const QString& d, const char* tipo) {
        return testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), g).com(u("Descricao"), d)
            .com(u("Tipo"), QString::fromLatin1(tipo)).cria();
    }
    // Here g is the id of a knowledge item, not of a group as in item().
    qint64 especialista(qint64 g, const QString& d) {
        return testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), g).com(u("Descricao"), d).cria();
    }
    // Counts in the database instead of asking the form, so a tick shown without a stored row is
    // noticed. Links of outraFuncao are left out, and a duplicate would show as 2.
    qint64 links(qint64 g) {
        return conta(u("SELECT COUNT(*) FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeID = :a AND GenericoCHAID = :g"),
                     {{u("a"), funcao}, {u("g"), g}});
    }
    // A specialist choice has no function of its own; it hangs on the link row, so the function is
    // reached through the join. A choice therefore counts only while its link row exists.
    qint64 especialistas(qint64 e) {
        return conta(u("SELECT COUNT(*) FROM AreaAtividadeCHAEspecialista s JOIN AreaAtividadeCHAGenerico l "
                       "ON l.AreaAtividadeCHAGenericoID = s.AreaAtividadeCHAGenericoID WHERE l.AreaAtividadeID = :a AND s.EspecialistaCHAID = :e"),
                     {{u("a"), funcao}, {u("e"), e}});
    }
    // A catalogue: "Administração" (one knowledge item) and "Finanças"
    // (Contabilidade with two specialist items, Direito, and a skill).
    void catalogo() {
        // This group is created first and also sorts first by name. The tests count on it being
        // the current row when the wizard opens. It has no skill, which gives an empty skills
        // step.
        adm = grupo(u("Administração"));
        item(adm, u("Processos"), "C");
        fin = grupo(u("Finanças"));
        contab = item(fin, u("Contabilidade"), "C");
        custos = especialista(contab, u("Custos"));
        tributos = especialista(contab, u("Tributos"));
        direito = item(fin, u("Direito"), "C");
        excel = item(fin, u("Excel"), "H");
    }
    // The raw pointer is for convenience: TearDown deletes the form through frm. Call it once per
    // test, since a second call would overwrite frm and leave the first form undeleted.
    TfrmCHAAdd* abre(const QString& edicao = u("T")) {
        frm = new TfrmCHAAdd(dm->sessao, nullptr, false, funcao, edicao);
        frm->show();
        return frm.data();
    }
    // Moves the dataset's current row, which is the row the form's buttons then act on. A failed
    // ASSERT returns from this helper alone, so the test goes on with the old row after reporting
    // the failure.
    void escolhe(ClientDataSet* ds, const char* campo, const QString& valor) { ASSERT_TRUE(ds->locate(u(campo), valor)); }
    // Clicks the row that is current in the dataset, so escolhe() followed by this acts on the
    // chosen item.
    void duploClique(DBGrid* g) {
        // A negative current row is raised to 0, which lets a test double-click an empty grid as
        // well.
        const int linha = std::max(0, g->dataModel()->currentRow());
        // Column 1 is aimed at because column 0 of the knowledge grid holds the tick. The event
        // goes to the viewport, as visualRect() is in viewport coordinates.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
    }
    // Rows are read by index, without stepping through the dataset, so the row picked with
    // escolhe() remains current. The order of the rows is part of what callers compare.
    QStringList lista(ClientDataSet* ds) const {
        QStringList r;
        const int f = ds->fieldByName(u("Descricao")).index();
        for (int i = 0; i < ds->recordCount(); ++i) r << ds->valueAt(i, f).toString();
        return r;
    }
    // (Anterior, Próximo, Finalizar) enabled.
    std::tuple<bool, bool, bool> botoes() const {
        return {test::controle<QPushButton>(frm, "btnAnterior")->isEnabled(),
                test::controle<QPushButton>(frm, "btnProximo")->isEnabled(),
                test::controle<QPushButton>(frm, "btnFinalizar")->isEnabled()};
    }

    // Collects the messages shown while a test runs; an empty list is how the tests check that
    // nothing was reported.
    ScriptedMessages msgs;
    // Turns null by itself when the form is destroyed, which TearDown relies on.
    QPointer<TfrmCHAAdd> frm;
    int funcao = 0, outraFuncao = 0;
    // These stay 0 until catalogo() runs, so a test that builds its own rows must not use them.
    qint64 adm = 0, fin = 0, contab = 0, custos = 0, tributos = 0, direito = 0, excel = 0;
};

TEST_P(CHAAddTest, StepButtonsAndTabs) {
    catalogo();
    // Makes three groups in the database, of which the form may list two: the count below fails if
    // another company's group gets in.
    grupo(u("De outra empresa"), outra);
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), u("Adicionar Conhecimentos e Habilidades "));
    EXPECT_EQ(f->etapa(), 0);
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGrupo->recordCount(), 2);
    // The first step has nothing before it and cannot finish yet, so Próximo is the one button
    // enabled.
    EXPECT_EQ(botoes(), std::make_tuple(false, true, false));

    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton); // Administração
    EXPECT_EQ(f->etapa(), 1);
    EXPECT_EQ(botoes(), std::make_tuple(true, true, false));
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico), QStringList{u("Processos")});
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(f->etapa(), 2);
    EXPECT_EQ(botoes(), std::make_tuple(true, false, true));
    // Administração has a "C" item and no "H" item, so the same dataset that held Processos must
    // now be empty.
    EXPECT_TRUE(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico).isEmpty());
    QTest::mouseClick(test::controle<QPushButton>(f, "btnAnterior"), Qt::LeftButton);
    EXPECT_EQ(botoes(), std::make_tuple(true, true, false));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnAnterior"), Qt::LeftButton);
    EXPECT_EQ(f->etapa(), 0);
    EXPECT_EQ(botoes(), std::make_tuple(false, true, false));

    // Another group: the next step shows its items, not the previous group's.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGrupo, "Nome", u("Finanças"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico),
              (QStringList{u("Contabilidade"), u("Direito")}));
    // Tab indexes start at 0, so 2 is the skills step. The jump comes from a tab click, yet the
    // buttons and the items must change just as they do with Próximo.
    clicaAba(test::controle<QTabWidget>(frm, "pgcEtapas"), 2);
    EXPECT_EQ(f->etapa(), 2);
    EXPECT_EQ(botoes(), std::make_tuple(true, false, true));
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico), QStringList{u("Excel")});
    clicaAba(test::controle<QTabWidget>(frm, "pgcEtapas"), 0);
    EXPECT_EQ(botoes(), std::make_tuple(false, true, false));
    // A double click on a group opens its knowledge step.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGrupo, "Nome", u("Administração"));
    // The cell is addressed directly instead of through duploClique(), which aims at column 1. Row
    // 0 is Administração, the group just chosen.
    QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(f, "dbgGrupo")->viewport(), Qt::LeftButton, {},
                       test::controle<talvane::ui::DBGrid>(f, "dbgGrupo")
                           ->visualRect(test::controle<talvane::ui::DBGrid>(f, "dbgGrupo")->model()->index(0, 0))
                           .center());
    EXPECT_EQ(f->etapa(), 1);
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico), QStringList{u("Processos")});
    EXPECT_FALSE(talvane::test::alcancavel(test::controle<QPushButton>(f, "btnFinalizar"))); // disabled on step 2
    // Moving between steps, by button, tab or double click, must not close the wizard.
    EXPECT_TRUE(f->isVisible());
}

TEST_P(CHAAddTest, WithoutGroupsNoTabOpensAndTheStepIsEmpty) {
    auto* f = abre();
    // With no group the tab click is refused and the step stays 0, whereas Próximo below does
    // advance, to an empty step.
    clicaAba(test::controle<QTabWidget>(frm, "pgcEtapas"), 1);
    EXPECT_EQ(f->etapa(), 0);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(f->etapa(), 1);
    EXPECT_TRUE(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico).isEmpty());
    // With no current row there is nothing to tick or untick, so both buttons of each pair are
    // hidden, not just one.
    for (QPushButton* b : {test::controle<QPushButton>(f, "btnSelecionarConhecimento"),
                           test::controle<QPushButton>(f, "btnRemoverConhecimento"),
                           test::controle<QPushButton>(f, "btnSelecionarEspecialista"),
                           test::controle<QPushButton>(f, "btnRemoverEspecialista")})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    // On an empty grid the double click must neither select nor remove, and must not raise a
    // message.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgConhecimento"));
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST_P(CHAAddTest, SelectingAndRemovingItems) {
    catalogo();
    // Another function's link does not tick the item here.
    testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), outraFuncao).com(u("GenericoCHAID"), direito).cria();
    // Opened after the other function's link is written, so that link is already in the database
    // when the form loads its ticks.
    auto* f = abre();
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGrupo, "Nome", u("Finanças"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico, "Descricao", u("Direito"));
    // Direito is linked to outraFuncao at this point; a tick here would mean that the function was
    // ignored.
    EXPECT_FALSE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->genericoSelecionado());
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnSelecionarConhecimento")->isVisible());
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnRemoverConhecimento")->isVisible());
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgConhecimento")->model()->headerData(0, Qt::Horizontal).toString(),
              u("Selecionado?"));

    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarConhecimento"), Qt::LeftButton);
    EXPECT_EQ(links(direito), 1);
    // Writing the link must not move the current row. Direito is second after Contabilidade, so a
    // reload that fell back to the first row would show up here.
    EXPECT_EQ(
        test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico->fieldByName(u("Descricao")).asString(),
        u("Direito"));
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->genericoSelecionado());
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnSelecionarConhecimento")->isVisible());
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnRemoverConhecimento")->isVisible());
    // A stale "Selecionar" (the link written meanwhile) adds no duplicate.
    EXPECT_FALSE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->selecionaGenerico());
    EXPECT_EQ(links(direito), 1);
    // A double click on a ticked row removes it.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgConhecimento"));
    EXPECT_EQ(links(direito), 0);
    EXPECT_FALSE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->genericoSelecionado());

    // A specialist item of a knowledge item not required yet: both links at once.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico, "Descricao", u("Contabilidade"));
    // The box title follows the current knowledge item, as does the specialist list checked next.
    EXPECT_EQ(test::controle<QGroupBox>(f, "gbEspecialista")->title(), u("Conhecimento especialista de Contabilidade:"));
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsEspecialista),
              (QStringList{u("Custos"), u("Tributos")}));
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsEspecialista, "Descricao", u("Tributos"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarEspecialista"), Qt::LeftButton);
    // Contabilidade had no link before the click: one press on a specialist item takes
    // links(contab) from 0 to 1 and especialistas(tributos) from 0 to 1, leaving Custos alone.
    EXPECT_EQ(links(contab), 1);
    EXPECT_EQ(especialistas(tributos), 1);
    EXPECT_EQ(especialistas(custos), 0);
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->genericoSelecionado());
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->especialistaSelecionado());
    EXPECT_TRUE(test::controle<QPushButton>(f, "btnRemoverEspecialista")->isVisible());
    retrato(f, "cha-add-etapa2");
    // The second one goes under the same link.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsEspecialista, "Descricao", u("Custos"));
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgEspecialista"));
    // Still 1: the link made for Tributos is reused for Custos.
    EXPECT_EQ(links(contab), 1);
    EXPECT_EQ(especialistas(custos), 1);
    // The same gesture on the now ticked row undoes the choice, so a double click works as a
    // toggle.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgEspecialista"));
    EXPECT_EQ(especialistas(custos), 0);

    // Removing the knowledge item takes its specialist choices with it;
    // choosing it again starts with none ticked.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverConhecimento"), Qt::LeftButton);
    EXPECT_EQ(links(contab), 0);
    // Custos was already unticked above, so what this proves is that Tributos went from 1 to 0.
    EXPECT_EQ(especialistas(custos) + especialistas(tributos), 0);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarConhecimento"), Qt::LeftButton);
    EXPECT_EQ(links(contab), 1);
    // The row is located again so that the check below is about Tributos, the item that was ticked
    // before the removal.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsEspecialista, "Descricao", u("Tributos"));
    EXPECT_FALSE(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->especialistaSelecionado());

    // Skills on step 3.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtBuscaHabilidade")->toolTip(), u("Digite para filtrar a(s) habilidade(s)"));
    // Excel is the sole skill of Finanças, hence row 0, and needs no escolhe() first.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgHabilidade"));
    EXPECT_EQ(links(excel), 1);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

TEST_P(CHAAddTest, FailedWritesAreReportedAndLeaveNothing) {
    catalogo();
    auto* f = abre();
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGrupo, "Nome", u("Finanças"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    // Another workstation deleted the specialist item: neither link stays.
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico, "Descricao", u("Contabilidade"));
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsEspecialista, "Descricao", u("Custos"));
    // Deleted behind the form's back: its dataset still shows Custos, so the button remains usable
    // and the write fails in the database.
    c().execute(u("DELETE FROM EspecialistaCHA WHERE EspecialistaCHAID = :e"), {{u("e"), custos}});
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarEspecialista"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Ocorreu um erro ao adicionar.")});
    // Contabilidade itself still exists, so its link alone could have been stored. Zero shows that
    // the two writes stand or fall together.
    EXPECT_EQ(links(contab), 0);
    EXPECT_EQ(especialistas(custos) + especialistas(tributos), 0);
    // And the knowledge item itself.
    msgs.clear();
    escolhe(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico, "Descricao", u("Direito"));
    // Direito is used because no specialist item refers to it; Contabilidade still has Tributos
    // under it.
    c().execute(u("DELETE FROM GenericoCHA WHERE GenericoCHAID = :g"), {{u("g"), direito}});
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSelecionarConhecimento"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList{u("Ocorreu um erro ao adicionar.")});
    // value(0) returns a default entry when nothing was recorded, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(msgs.recorded.value(0).caption, u("Atenção"));
}

TEST_P(CHAAddTest, SearchPerStep) {
    const qint64 g = grupo(u("Geral"));
    // "abc" occurs in a knowledge item and in a skill, so the last search can tell whether the
    // filter keeps to the items of its own step.
    for (const char* d : {"ABC Contábil", "Gestão d'água", "Outros"}) item(g, u(d), "C");
    item(g, u("abc habilidade"), "H");
    auto* f = abre();
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtBuscaConhecimento")->toolTip(),
              u("Digite para filtrar o(s) conhecimento(s)"));
    // One search covers three things: a match in the middle of the text, upper case against lower
    // case including the accented letter, and an apostrophe that must not break the filter.
    digita(test::controle<QLineEdit>(f, "edtBuscaConhecimento"), u("D'Á"));
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico),
              QStringList{u("Gestão d'água")});
    QTest::mouseClick(test::controle<QPushButton>(f, "btnLimparConhecimento"), Qt::LeftButton);
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico).size(), 3);
    digita(test::controle<QLineEdit>(f, "edtBuscaConhecimento"), u("nada"));
    EXPECT_TRUE(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico).isEmpty());
    // A search without matches leaves no current row, so the select button hides as it does on an
    // empty step.
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnSelecionarConhecimento")->isVisible());
    // The next step empties both boxes.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnProximo"), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtBuscaConhecimento")->text().isEmpty());
    digita(test::controle<QLineEdit>(f, "edtBuscaHabilidade"), u("ABC"));
    // "ABC Contábil" also matches the text but is a knowledge item, so it must stay out.
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico),
              QStringList{u("abc habilidade")});
}

TEST_P(CHAAddTest, LinkOperationsOfAnUnshownInstance) {
    catalogo();
    // Lives on the stack and is not stored in frm, so TearDown leaves it alone. The name hides the
    // fixture's links() in this test, which is why the count further down is written
    // this->links().
    TfrmCHAAdd links(dm->sessao, nullptr, true, funcao);
    ASSERT_TRUE(links.InserirConhecimentoGenericoAreaAtividadade(funcao, contab));
    // This is the id of the link row, not of the knowledge item; the specialist operations below
    // take it as their first argument.
    const int l = links.PegaConhecimentoGenericoID(contab);
    EXPECT_GT(l, 0);
    EXPECT_EQ(links.VerificaConhecimentoGenericoCadadastrado(funcao, contab), 1);
    EXPECT_EQ(links.VerificaConhecimentoGenericoCadadastrado(outraFuncao, contab), 0);
    ASSERT_TRUE(links.InserirConhecimentoEspecialistaAreaAtividadade(l, custos));
    ASSERT_TRUE(links.InserirConhecimentoEspecialistaAreaAtividadade(l, tributos));
    // Runs after the two specialist inserts and before the checks that are expected to see them;
    // keep that order.
    test::controle<talvane::profiles::TdmCHAAdd>(links, "dmCHAAdd")->carregaVinculos();
    EXPECT_EQ(links.VerificaConhecimentoEspecialistaCadadastrado(l, custos), 1);
    // Link id 0 matches no link, so the answer is 0 although Custos is chosen under l.
    EXPECT_EQ(links.VerificaConhecimentoEspecialistaCadadastrado(0, custos), 0);
    EXPECT_TRUE(links.ExcluirConhecimentoEspecialista(l, custos));
    EXPECT_EQ(especialistas(custos), 0);
    EXPECT_EQ(especialistas(tributos), 1);
    // Custos is already gone, so Tributos is what this call has left to remove. The link row
    // itself is deleted afterwards, once no specialist choice hangs on it.
    EXPECT_TRUE(links.ExcluirTodosConhecimentoEspecialista(l));
    EXPECT_EQ(especialistas(tributos), 0);
    EXPECT_TRUE(links.ExcluirConhecimentoGenerico(funcao, contab));
    EXPECT_EQ(this->links(contab), 0);
    // A database refusal is a false result, not an error.
    EXPECT_FALSE(links.InserirConhecimentoGenericoAreaAtividadade(funcao, 999999));
    // In both refused calls one id is real and 999999 matches no row, first as the knowledge item
    // and here as the link. These operations just return false; the error message seen in the
    // failure test belongs to the buttons.
    EXPECT_FALSE(links.InserirConhecimentoEspecialistaAreaAtividadade(999999, custos));
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST_P(CHAAddTest, EditionCVShowsTheFirstGroupsKnowledge) {
    catalogo();
    auto* f = abre(u("CV"));
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcEtapas")->tabBar()->isVisible());
    EXPECT_FALSE(test::controle<QGroupBox>(f, "gbEspecialista")->isVisible());
    // The form opens straight on the knowledge step, with no click. Since the tabs are hidden, the
    // group cannot be changed there, and the first one, Administração, applies.
    EXPECT_EQ(f->etapa(), 1);
    // In the "T" layout Anterior is enabled on this same step; here there is no group step to go
    // back to.
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnAnterior")->isEnabled());
    EXPECT_EQ(lista(test::controle<talvane::profiles::TdmCHAAdd>(f, "dmCHAAdd")->cdsGenerico), QStringList{u("Processos")});
}

// TEST_P only defines the tests; this line makes them run, once for each engine that testEngines()
// returns, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, CHAAddTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
