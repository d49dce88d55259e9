// The competence catalogue window: groups, knowledge and skill items and
// specialist items through the window's commands, the navigation refusals,
// the confirmations of edits, template mode, the delete guards (a table), the
// search (case, apostrophes), the text import (Windows-1252, blank lines, a
// line too long) and the "CV" layout; the user's rights in template mode.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "profiles/cha/udmCHA.h"
#include "profiles/cha/ufrmCHA.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;

using talvane::test::retrato;

namespace {

using talvane::test::alcancavel;
using talvane::test::clicaAba;
using talvane::test::clicaNoCampo;

using talvane::test::digita;
using talvane::test::dm;

// Works the catalogue window through its commands, tabs and fields and checks the result both in
// the data sets of dmCHA and in the tables. The data form a tree: a group holds items, an item is
// knowledge ("C") or skill ("H"), and specialist items hang under an item. A test seeds that tree
// with grupo, item and especialista, opens the window with abre, and queues in msgs the answers
// and files before the command that will ask for them. Rows written to the tables after the window
// is open are not seen until its lists are read again.
class CHATest : public talvane::test::SignedInCompanyTest {
protected:
    // The window goes first, while the base and sessaoPropria still exist: the fixture's members
    // are destroyed only after TearDown, so a window using that session never outlives it.
    void TearDown() override {
        if (frm) {
            frm->close();
            delete frm.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }

    // An invalid emp, the default, means the test's own company. A QVariant that is null but has a
    // type counts as valid and passes through, so the group is stored with no company, which makes
    // it a template. With pai at 0 the parent column is left out.
    qint64 grupo(const QString& nome, QVariant emp = {}, int pai = 0) {
        auto l = testdata::linha(c(), u("GrupoCHA")).com(u("Nome"), nome);
        l.com(u("EmpresaID"), emp.isValid() ? emp : QVariant(empresa));
        if (pai) l.com(u("GrupoCHAIDPai"), pai);
        return l.cria();
    }
    // tipo is "C" for an item of the knowledge page and "H" for one of the skill page. The item
    // takes the test's own company even if its group has another.
    qint64 item(qint64 g, const QString& desc, const char* tipo) {
        return testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), g)
            .com(u("Descricao"), desc).com(u("Tipo"), QString::fromLatin1(tipo)).cria();
    }
    // Here g is the key of the item the specialist hangs under, not of a group as in item().
    qint64 especialista(qint64 g, const QString& desc) {
        return testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), g)
            .com(u("Descricao"), desc).cria();
    }
    // The family is created on the first call and kept in familia, so further functions in the
    // same test share it.
    qint64 funcao() {
        if (!familia) familia = testdata::familia(c(), empresa).cria();
        return testdata::funcao(c(), empresa, familia).cria();
    }
    // Returns the key of the link row and not of the function or the item, because a specialist
    // choice is stored under that link.
    qint64 requer(qint64 f, qint64 g) {
        return testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), f).com(u("GenericoCHAID"), g).cria();
    }

    // A session of the test's own, which the window keeps until TearDown closes it.
    std::optional<Sessao> sessaoPropria;
    // Without a session of its own the window runs on dm->sessao. One passed in must stay alive as
    // long as the window does, which a local of the test would not. "CV" as edicao asks for the
    // reduced layout, which admin overrides.
    TfrmCHA* abre(bool admin = false, const QString& edicao = u("T"), Sessao* sessao = nullptr) {
        frm = new TfrmCHA(sessao ? *sessao : dm->sessao, nullptr, admin, edicao);
        frm->show();
        return frm.data();
    }
    // The row of `ds` whose `campo` shows `texto` chosen by a click on it, in
    // the grid of the page in front that shows `ds`.
    void escolhe(ClientDataSet* ds, const char* campo, const QString& texto) {
        talvane::test::escolheRegistro<ui::DBGrid>(frm, ds, u(campo), texto, u(campo));
    }
    void escolheGrupo(const QString& nome) {
        // The grid has to be on the page in front to be clicked, so the groups tab is brought
        // forward, but only when it is not there already.
        if (test::controle<QTabWidget>(frm, "pgcCHA")->currentWidget() != test::controle<QWidget>(frm, "tabGrupos"))
            clicaAba(test::controle<QTabWidget>(frm, "pgcCHA"), test::controle<QWidget>(frm, "tabGrupos"));
        escolhe(test::controle<talvane::profiles::TdmCHA>(frm, "dmCHA")->cdsGrupo, "Nome", nome);
    }
    void escolheItem(const QString& desc) {
        escolhe(test::controle<talvane::profiles::TdmCHA>(frm, "dmCHA")->cdsGenerico, "Descricao", desc);
    }
    // Gives what the data set holds now, in list order: one group, one page's type, and whatever
    // the search leaves.
    QStringList itens() const {
        QStringList r;
        ClientDataSet* ds = test::controle<talvane::profiles::TdmCHA>(frm, "dmCHA")->cdsGenerico;
        const int f = ds->fieldByName(u("Descricao")).index();
        for (int i = 0; i < ds->recordCount(); ++i) r << ds->valueAt(i, f).toString();
        return r;
    }
    // Opens the items tab of a group by double-clicking it in the list.
    void abreItensDe(const QString& nome) {
        escolheGrupo(nome);
        // escolheGrupo has made the group the current row, so its position gives the cell to
        // double-click. The cell's rectangle is in viewport coordinates, and so the click goes to
        // the viewport.
        const int linha = test::controle<talvane::ui::DBGrid>(frm, "dbgGrupo")->dataModel()->currentRow();
        const QRect r = test::controle<talvane::ui::DBGrid>(frm, "dbgGrupo")
                            ->visualRect(test::controle<talvane::ui::DBGrid>(frm, "dbgGrupo")->model()->index(linha, 0));
        QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(frm, "dbgGrupo")->viewport(), Qt::LeftButton, {}, r.center());
        // A failure here leaves this helper only; the calling test carries on with the groups tab
        // in front.
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcCHA")->currentWidget(), test::controle<QWidget>(frm, "tabCHA"));
    }

    ScriptedMessages msgs;
    QPointer<TfrmCHA> frm;
    // 0 until funcao() needs a family.
    qint64 familia = 0;
};

// The group of the other company is seeded first, so the 0 records below show that it is filtered
// out and not merely that the table is empty.
TEST_P(CHATest, GroupsItemsAndSpecialistsAreKeptThroughTheWindow) {
    grupo(u("Outra empresa"), outra);
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), u("Cadastro de Conhecimentos / Habilididades"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabGrupos"));
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->recordCount(), 0);

    // Without a group the items tab stays shut, by tab or double click.
    clicaAba(test::controle<QTabWidget>(f, "pgcCHA"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabGrupos"));
    // There is no row whose rectangle could be asked for, so the double click lands at a fixed
    // point where the first row would be.
    QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(f, "dbgGrupo")->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabGrupos"));

    // A new group being typed keeps the tab shut too.
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGrupo"));
    digita(test::controle<QLineEdit>(f, "edtNome"), u("Finanças"));
    clicaAba(test::controle<QTabWidget>(f, "pgcCHA"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabGrupos"));
    // The refusal leaves the new group as it was: neither saved nor thrown away, so it can still
    // be saved below.
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->state(), DataSetState::Insert);
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGrupo"));
    // Saving a new group asks nothing; the confirmation belongs to changes of a stored one.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->fieldByName(u("Nome")).asString(),
              u("Finanças"));
    // After the save the row carries the key the database stored it under, and the query below
    // looks the group up by it.
    const int g = test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->fieldByName(u("GrupoCHAID")).asInteger();
    EXPECT_GT(g, 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GrupoCHA WHERE GrupoCHAID = :g AND EmpresaID = :e AND UltimaAtualizacao IS NOT NULL"),
                    {{u("g"), g}, {u("e"), empresa}}), 1);

    // A second group: the list stands on the new one, found by its own key.
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGrupo"));
    digita(test::controle<QLineEdit>(f, "edtNome"), u("Administração"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGrupo"));
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->fieldByName(u("Nome")).asString(),
              u("Administração"));
    // Finanças and Administração; the other company's group is still left out.
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->recordCount(), 2);
    retrato(f, "cha-grupos");

    // Items of the chosen group: the knowledge page first.
    abreItensDe(u("Finanças"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcItens")->currentWidget(), test::controle<QWidget>(f, "tabConhecimentos"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblGrupo")->text(), u("Finanças"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGenerico"));
    // A specialist item needs the key of its parent, which the item being typed does not have yet.
    // The box opens once the item is saved and then carries its name in the title.
    EXPECT_FALSE(test::controle<QGroupBox>(f, "gbEspecialista")->isEnabled());
    digita(test::controle<QLineEdit>(f, "edtConhecimento"), u("Contabilidade"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGenerico"));
    EXPECT_TRUE(test::controle<QGroupBox>(f, "gbEspecialista")->isEnabled());
    EXPECT_EQ(test::controle<QGroupBox>(f, "gbEspecialista")->title(), u("Conhecimento especialista de Contabilidade:"));
    const int k =
        test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGenerico->fieldByName(u("GenericoCHAID")).asInteger();
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoEspecialista"));
    digita(test::controle<QLineEdit>(f, "edtEspecialista"), u("Custos"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarEspecialista"));
    retrato(f, "cha-conhecimentos");
    // Looking it up by k proves that the specialist hangs under Contabilidade, not just that some
    // row was written.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EspecialistaCHA WHERE GenericoCHAID = :k AND Descricao = 'Custos' AND EmpresaID = :e"),
                    {{u("k"), k}, {u("e"), empresa}}), 1);

    // The skill page: new items take "H"; the knowledge item is not listed there.
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcItens")->currentWidget(), test::controle<QWidget>(f, "tabHabilidades"));
    EXPECT_TRUE(itens().isEmpty());
    // The same command serves both pages, and the page in front decides the type of the new item:
    // the query below expects 'H' with no field having been filled in for it.
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGenerico"));
    digita(test::controle<QLineEdit>(f, "edtHabilidade"), u("Negociação"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGenerico"));
    EXPECT_EQ(itens(), QStringList{u("Negociação")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE GrupoCHAID = :g AND Tipo = 'H' AND Descricao = :d"),
                    {{u("g"), g}, {u("d"), u("Negociação")}}), 1);

    // Back to the groups; the other group's items are its own.
    clicaAba(test::controle<QTabWidget>(f, "pgcCHA"), 0);
    abreItensDe(u("Administração"));
    // Empty although Finanças has one item of each type: the list follows the group that was
    // opened.
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

// Leaving the groups tab with a change pending goes through the same save as the command, question
// included, so the answer decides whether the tab opens.
TEST_P(CHATest, ChangesAreConfirmedAndAnEditedGroupIsSavedBeforeItsItemsOpen) {
    grupo(u("Finanças"));
    auto* f = abre();
    escolheGrupo(u("Finanças"));
    // The text goes in after the existing name, which makes "Finanças II", the name looked up
    // further down.
    digita(test::controle<QLineEdit>(f, "edtNome"), u(" II"));
    // No keeps the edit open; the items tab stays shut.
    msgs.answers.enqueue(false);
    clicaAba(test::controle<QTabWidget>(f, "pgcCHA"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabGrupos"));
    EXPECT_EQ(msgs.recorded.value(0).text, u("Tem certeza que deseja alterar o registro?"));
    // After No the change is still pending, neither saved nor undone, so the second attempt has
    // something to save.
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->state(), DataSetState::Edit);
    // Yes saves, then opens the items.
    msgs.answers.enqueue(true);
    clicaAba(test::controle<QTabWidget>(f, "pgcCHA"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabCHA"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GrupoCHA WHERE Nome = :n"), {{u("n"), u("Finanças II")}}), 1);

    // An item's change has its own question.
    const qint64 g = test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->grupoAtual();
    item(g, u("Contabilidade"), "C");
    // The item above was written straight to the table while the window was open, so the list is
    // read again before the item can be chosen.
    test::controle<talvane::profiles::TdmCHA>(frm, "dmCHA")->abreItens();
    msgs.clear();
    escolheItem(u("Contabilidade"));
    digita(test::controle<QLineEdit>(f, "edtConhecimento"), u(" Geral"));
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGenerico"));
    // One text in all: the item was changed after a single question, worded differently from the
    // one for a group.
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que alterar o registro selecionado?")});
    EXPECT_EQ(itens(), QStringList{u("Contabilidade Geral")});

    // A row copied from a template is not changed.
    c().execute(u("UPDATE GenericoCHA SET GenericoCHAIDPai = 7"));
    // The parent key was also set behind the window's back; without reading the list again the
    // item would still look like one of the company's own.
    test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->abreItens();
    msgs.clear();
    escolheItem(u("Contabilidade Geral"));
    digita(test::controle<QLineEdit>(f, "edtConhecimento"), u("!"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGenerico"));
    // The refusal is the only text, so the check for a template's copy comes before the question,
    // and no answer had to be queued.
    EXPECT_EQ(msgs.texts(), QStringList{u("Impossível alterar conhecimento de uma matriz.")});
}

TEST_P(CHATest, TemplateModeKeepsTemplateGroupsWithoutCompany) {
    grupo(u("Da empresa"));
    // A null QVariant with a type, unlike an invalid one, makes grupo() store NULL as the company.
    grupo(u("Modelo"), QVariant(QMetaType(QMetaType::Int)));
    auto* f = abre(true);
    EXPECT_TRUE(f->Admin());
    // The template groups alone (the delivered templates among them).
    EXPECT_EQ(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->recordCount(),
              conta(u("SELECT COUNT(*) FROM GrupoCHA WHERE EmpresaID IS NULL")));
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->locate(u("Nome"), u("Modelo")));
    EXPECT_FALSE(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->locate(u("Nome"), u("Da empresa")));
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGrupo"));
    digita(test::controle<QLineEdit>(f, "edtNome"), u("Novo modelo"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGrupo"));
    // The new group takes no company although the session belongs to one; the item created under
    // it further down must do the same.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GrupoCHA WHERE Nome = 'Novo modelo' AND EmpresaID IS NULL")), 1);
    abreItensDe(u("Novo modelo"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGenerico"));
    digita(test::controle<QLineEdit>(f, "edtConhecimento"), u("Item modelo"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarGenerico"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE Descricao = 'Item modelo' AND EmpresaID IS NULL")), 1);
}

TEST_P(CHATest, RightsApplyInTemplateModeToo) {
    grupo(u("Modelo"), QVariant(QMetaType(QMetaType::Int)));
    // A copy, so the narrowed rights stay in this test and dm->sessao keeps its own. It is a
    // member because the window uses it until TearDown.
    sessaoPropria = dm->sessao;
    sessaoPropria->direitos = access::DireitosAcesso({{23, u("actCHA"), u("frmCHA"), {}, {}, u("T"), false, 1}});
    auto* f = abre(true, u("T"), &*sessaoPropria);
    // Being opened as admin does not bring the writing commands back: the session's rights still
    // switch them off. The report stays visible, since it changes nothing.
    for (QAction* a : {test::controle<QAction>(f, "actNovoGrupo"), test::controle<QAction>(f, "actSalvarGrupo"),
                       test::controle<QAction>(f, "actExcluirGrupo"), test::controle<QAction>(f, "actNovoGenerico"),
                       test::controle<QAction>(f, "actImportaConhecimento")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(test::controle<QAction>(f, "actRelatorioColeta")->isVisible());
    // The data set is closed to changes as well, so the name field cannot get round the disabled
    // commands.
    EXPECT_TRUE(test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo->readOnly());
}

// Each guard through the window's delete command: what it says and what is left.
TEST_P(CHATest, DeleteGuardsInOrder) {
    // Says which row a case tries to delete, and so which tab, command and table the switch below
    // uses.
    enum Linha { Grupo, Conhecimento, Habilidade, Especialista };
    struct Caso {
        const char* nome;
        Linha linha;
        // Receives the keys of the group, the knowledge item, the skill and the specialist item,
        // in that order, and adds the link the case is about. It runs before the window opens.
        std::function<void(qint64 g, qint64 k, qint64 h, qint64 e)> prepara;
        bool resposta;              // the answer to the question, when one is asked
        QStringList esperado;       // every box shown, in order
        bool removido;
    };
    const QString qGrupo = u("Tem certeza que deseja excluir o grupo selecionado?");
    const QString qConhecimento = u("Tem certeza que deseja excluir o conhecimento genérico selecionado?");
    const QString qHabilidade = u("Tem certeza que deseja excluir a habilidade selecionada?");
    const QString qEspecialista = u("Tem certeza que deseja excluir o conhecimento especialista selecionado?");
    // For the cases where nothing is linked: either the deletion goes through or the user declines
    // it.
    auto nada = [](qint64, qint64, qint64, qint64) {};
    auto pessoa = [this] { return testdata::pessoa(c(), empresa).cria(); };
    // Creates a new employee on each call and returns the key of the link, under which a
    // specialist item of that employee is stored.
    auto possui = [this, pessoa](qint64 item) {
        return testdata::linha(c(), u("ColaboradorCHAGenerico")).com(u("ColaboradorID"), pessoa()).com(u("GenericoCHAID"), item).cria();
    };
    // The first case is refused before any question. In each other case the question comes first
    // and the guard speaks after Yes, so a refusal there shows two boxes, and a declined or
    // successful deletion shows one.
    const Caso casos[] = {
        {"group copied from a template", Grupo,
         [this](qint64 g, qint64, qint64, qint64) { c().execute(u("UPDATE GrupoCHA SET GrupoCHAIDPai = 5 WHERE GrupoCHAID = :g"), {{u("g"), g}}); },
         true, {u("Impossível excluir grupo de uma matriz.")}, false},
        {"group, declined", Grupo, nada, false, {qGrupo}, false},
        {"group whose item a function requires", Grupo,
         [this](qint64, qint64 k, qint64, qint64) { requer(funcao(), k); }, true,
         {qGrupo, u("Impossível excluir grupo Finanças, poís o mesmo se encontra vínculado a uma Área.")}, false},
        {"group whose only function link is a specialist item", Grupo,
         [this](qint64, qint64, qint64, qint64 e) {
             // The choice hangs under the function's link to an item of another group.
             const qint64 fora = item(grupo(u("Outro")), u("Fora"), "C");
             // Finanças itself has no item that a function requires; the link goes to "Fora" in
             // another group.
             const qint64 l = requer(funcao(), fora);
             // Custos, a specialist of Finanças, is chosen under that foreign link. A guard that
             // looked only at the group's generic items would find nothing and let the group go.
             testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), l).com(u("EspecialistaCHAID"), e).cria();
         },
         true, {qGrupo, u("Impossível excluir grupo Finanças, poís o mesmo se encontra vínculado a uma Área.")}, false},
        {"group whose item an employee holds", Grupo,
         [this, possui](qint64, qint64, qint64 h, qint64) { possui(h); }, true,
         {qGrupo, u("Impossível excluir grupo Finanças, poís o mesmo se encontra vínculado a um colaborador.")}, false},
        {"free group", Grupo, nada, true, {qGrupo}, true},
        {"knowledge item a function requires", Conhecimento,
         [this](qint64, qint64 k, qint64, qint64) { requer(funcao(), k); }, true,
         {qConhecimento, u("Impossível excluir o conhecimento Contabilidade, poís o mesmo se encontra vínculado a uma Área.")}, false},
        {"knowledge item an employee holds", Conhecimento,
         [this, possui](qint64, qint64 k, qint64, qint64) { possui(k); }, true,
         {qConhecimento, u("Impossível excluir a conhecimento Contabilidade, poís o mesmo se encontra vínculado a um colaborador.")}, false},
        {"knowledge item a criterion weights", Conhecimento,
         [this](qint64, qint64 k, qint64, qint64) {
             // This criterion is not deleted between cases, which does no harm: the guard concerns
             // its link to the item, and that is cleared each round.
             const qint64 cr = testdata::linha(c(), u("CriterioAvaliacao")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("C1")).cria();
             testdata::linha(c(), u("CriterioAvaliacaoCH")).com(u("CriterioAvaliacaoID"), cr).com(u("GenericoCHAID"), k).cria();
         },
         true, {qConhecimento, u("Impossível excluir o conhecimento Contabilidade, poís o mesmo se encontra vínculado a um critério de avaliação.")}, false},
        {"free knowledge item", Conhecimento, nada, true, {qConhecimento}, true},
        {"knowledge item, declined", Conhecimento, nada, false, {qConhecimento}, false},
        {"skill a function requires", Habilidade,
         [this](qint64, qint64, qint64 h, qint64) { requer(funcao(), h); }, true,
         {qHabilidade, u("Impossível excluir a habilidade Negociação, poís o mesmo se encontra vínculado a uma Área.")}, false},
        {"skill an employee holds", Habilidade, [this, possui](qint64, qint64, qint64 h, qint64) { possui(h); }, true,
         {qHabilidade, u("Impossível excluir a habilidade Negociação, poís o mesmo se encontra vínculado a um colaborador.")}, false},
        {"specialist item a function chose", Especialista,
         [this](qint64, qint64 k, qint64, qint64 e) {
             // The specialist's parent item is linked as well, since the choice hangs under that
             // link, but the message must name Custos, the row being deleted.
             const qint64 l = requer(funcao(), k);
             testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), l).com(u("EspecialistaCHAID"), e).cria();
         },
         true, {qEspecialista, u("Impossível excluir o conhecimento Custos, poís o mesmo se encontra vínculado a uma Área.")}, false},
        {"specialist item an employee holds", Especialista,
         [this, possui](qint64, qint64 k, qint64, qint64 e) {
             // h is the key of the employee's link to the item here, not a skill as in the
             // neighbouring cases.
             const qint64 h = possui(k);
             testdata::linha(c(), u("ColaboradorCHAEspecialista")).com(u("ColaboradorCHAGenericoID"), h).com(u("EspecialistaCHAID"), e).cria();
         },
         true, {qEspecialista, u("Impossível excluir o conhecimento Custos, poís o mesmo se encontra vínculado a um colaborador.")}, false},
        {"free specialist item", Especialista, nada, true, {qEspecialista}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The links are removed before the groups, so that no guard finds traces of the case
        // before. Items and specialists go with their groups, which the unfiltered count of
        // EspecialistaCHA below relies on.
        c().execute(u("DELETE FROM CriterioAvaliacaoCH"));
        c().execute(u("DELETE FROM ColaboradorCHAGenerico"));
        c().execute(u("DELETE FROM AreaAtividadeCHAGenerico"));
        c().execute(u("DELETE FROM GrupoCHA"));
        const qint64 g = grupo(u("Finanças"));
        const qint64 k = item(g, u("Contabilidade"), "C");
        const qint64 h = item(g, u("Negociação"), "H");
        const qint64 e = especialista(k, u("Custos"));
        // Runs on rows created afresh for this case, and before abre, so the window opens with the
        // link already in the tables.
        caso.prepara(g, k, h, e);
        auto* f = abre();
        msgs.clear();
        // An answer can be left unused: the first case queues Yes but is refused without a
        // question. Left in the queue, that Yes would answer the next case, which must be
        // declined.
        msgs.answers.clear();
        msgs.answers.enqueue(caso.resposta);
        qint64 resta = 0;
        switch (caso.linha) {
        case Grupo:
            // No group is chosen beforehand. The window opens standing on Finanças, even in the
            // case that also has a group "Outro", and the messages name it.
            talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirGrupo"));
            EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabGrupos"));
            resta = conta(u("SELECT COUNT(*) FROM GrupoCHA WHERE GrupoCHAID = :i"), {{u("i"), g}});
            if (caso.removido) {
                EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EspecialistaCHA")), 0);   // items go with the group
            }
            break;
        case Conhecimento:
            abreItensDe(u("Finanças"));
            escolheItem(u("Contabilidade"));
            talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirGenerico"));
            // Counted by key, so resta is 1 when the row was kept and 0 when it was deleted,
            // whatever else the table holds.
            resta = conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE GenericoCHAID = :i"), {{u("i"), k}});
            break;
        case Habilidade:
            abreItensDe(u("Finanças"));
            clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 1);
            // Negociação is the only skill of the group, so the page opens standing on it and
            // nothing has to be chosen.
            talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirGenerico"));
            resta = conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE GenericoCHAID = :i"), {{u("i"), h}});
            break;
        case Especialista:
            abreItensDe(u("Finanças"));
            // Choosing the parent item fills the specialist list, where Custos is the only row and
            // so the one deleted.
            escolheItem(u("Contabilidade"));
            talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirEspecialista"));
            resta = conta(u("SELECT COUNT(*) FROM EspecialistaCHA WHERE EspecialistaCHAID = :i"), {{u("i"), e}});
            break;
        }
        EXPECT_EQ(msgs.texts(), caso.esperado);
        EXPECT_EQ(resta, caso.removido ? 0 : 1);
        // Each case opens its own window. This one is freed before the next abre overwrites frm.
        f->close();
        delete f;
    }
}

// Two of the five names contain "abc" in the knowledge page, and a third belongs to a skill, which
// must not turn up among them.
TEST_P(CHATest, SearchIsAPlainCaseInsensitiveSubstring) {
    const qint64 g = grupo(u("Geral"));
    for (const char* d : {"ABC Contábil", "Gestão d'água", "xyzabcq", "Outros"}) item(g, u(d), "C");
    item(g, u("abc habilidade"), "H");
    auto* f = abre();
    abreItensDe(u("Geral"));
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtBuscaConhecimento")->toolTip(), u("Digite para filtrar a(s) atividade(s)"));
    digita(test::controle<QLineEdit>(f, "edtBuscaConhecimento"), u("abc"));
    // "ABC Contábil" matches in spite of its capitals, and "xyzabcq" although the text is in the
    // middle of the word.
    EXPECT_EQ(itens(), (QStringList{u("ABC Contábil"), u("xyzabcq")}));
    test::controle<QLineEdit>(f, "edtBuscaConhecimento")->clear();
    // The apostrophe has to be taken as an ordinary character and not as the end of a quoted text
    // in a filter. The blanks around it are dropped, and "Á" matches "á".
    digita(test::controle<QLineEdit>(f, "edtBuscaConhecimento"), u(" D'ÁGUA "));
    EXPECT_EQ(itens(), QStringList{u("Gestão d'água")});
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    QTest::mouseClick(test::controle<QPushButton>(f, "btnLimparConhecimento"), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtBuscaConhecimento")->text().isEmpty());
    // The four knowledge items again; the skill is not among them.
    EXPECT_EQ(itens().size(), 4);
    // Where the platform gives the test no active window nothing can hold the focus, so having no
    // focus widget is accepted too.
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtBuscaConhecimento")->hasFocus() || !QApplication::focusWidget());
    // The skill page has its own box, emptied when the page opens.
    digita(test::controle<QLineEdit>(f, "edtBuscaConhecimento"), u("zzz"));
    // "zzz" matches nothing, so if the text were carried over to this page the list would be empty
    // instead of showing the skill.
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 1);
    EXPECT_EQ(itens(), QStringList{u("abc habilidade")});
    EXPECT_EQ(test::controle<QGroupBox>(f, "gbHabilidade")->title(), u("Habilidades:"));
}

TEST_P(CHATest, ImportAddsTrimmedLinesOfAWindows1252FileAllOrNothing) {
    grupo(u("Geral"));
    QTemporaryDir dir;
    // Writes the bytes exactly as given, because the encoding and the line ends are what is
    // tested. The file is closed when f goes out of scope, before the window reads it.
    auto arquivo = [&](const char* nome, const QByteArray& bytes) {
        const QString p = dir.filePath(QString::fromLatin1(nome));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    };
    // Three names among blank lines, one of them made of blanks and a tab, with CRLF, LF and a
    // lone CR as line ends. The quotes and the euro sign sit at bytes where Windows-1252 differs
    // from Latin-1. The literals are split because a hex escape would otherwise swallow the
    // following "c" or "a" as another digit.
    const QString bom = arquivo("bom.txt", QByteArray("Gest\xe3o de \x93" "custos\x94\r\n\r\n   \t \r\n  Cota\xe7\xe3o em \x80  \nLideran\xe7" "a\r"));
    // The third line is one character over the limit of 500. The two good lines before it show
    // whether anything is kept when a later line is refused.
    const QString longo = arquivo("longo.txt", QByteArray("Primeira\r\nSegunda\r\n") + QByteArray(501, 'x') + "\r\n");
    auto* f = abre();
    abreItensDe(u("Geral"));

    // No to the question, then a cancelled file: nothing.
    talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
    EXPECT_EQ(msgs.recorded.value(0).text,
              u("Tem certeza que deseja importar conhecimentos de um arquivo de texto (.txt)?\n\n"
                "Obs.: Cada linha do arquivo de texto equivale a um conhecimento."));
    // Yes to the question, but no file is queued, so the file dialog counts as cancelled.
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
    EXPECT_EQ(msgs.recorded.last().kind, u("open"));
    EXPECT_EQ(msgs.recorded.last().caption, u("Selecione um arquivo de texto"));
    EXPECT_TRUE(itens().isEmpty());

    // A line too long: refused with its number, and nothing is imported.
    msgs.clear();
    msgs.answers.enqueue(true);
    msgs.files.enqueue(longo);
    talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
    EXPECT_TRUE(msgs.saw(u("A linha 3 do arquivo tem 501 caracteres; o limite é 500."))) << msgs.texts().join('\n').toStdString();
    // Primeira and Segunda were valid and still are not in the table: one bad line stops the whole
    // file.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE EmpresaID = :e"), {{u("e"), empresa}}), 0);
    EXPECT_TRUE(itens().isEmpty());

    msgs.answers.enqueue(true);
    msgs.files.enqueue(bom);
    talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
    // The file has Gestão, Cotação and Liderança in that order; the list shows them by name,
    // trimmed and without the blank lines.
    EXPECT_EQ(itens(), (QStringList{u("Cotação em €"), u("Gestão de “custos”"), u("Liderança")}));
    // The rows are also checked for type and group: an import fills the group that is open.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE Tipo = 'C' AND EmpresaID = :e AND GrupoCHAID = :g"),
                    {{u("e"), empresa}, {u("g"), test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->grupoAtual()}}),
              3);

    // The skill page imports skills.
    clicaAba(test::controle<QTabWidget>(f, "pgcItens"), 1);
    msgs.clear();
    msgs.answers.enqueue(true);
    msgs.files.enqueue(bom);
    talvane::test::aperta(f, test::controle<QAction>(f, "actImportHabilidade"));
    EXPECT_EQ(msgs.recorded.value(0).text,
              u("Tem certeza que deseja importar habilidades de um arquivo de texto (.txt)?\n\n"
                "Obs.: Cada linha do arquivo de texto equivale a uma habilidade."));
    // The same three names go in again as skills, beside the knowledge items already stored under
    // them.
    EXPECT_EQ(itens().size(), 3);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE Tipo = 'H' AND EmpresaID = :e"), {{u("e"), empresa}}), 3);
}

// A UTF-8 file (with or without a byte-order mark) is read as UTF-8, not as
// Windows-1252 mojibake; a file over the bound is refused before reading.
TEST_P(CHATest, ImportReadsUtf8AndRefusesAFileOverTheBound) {
    grupo(u("Geral"));
    QTemporaryDir dir;
    auto arquivo = [&](const char* nome, const QByteArray& bytes) {
        const QString p = dir.filePath(QString::fromLatin1(nome));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    };
    // Begins with the UTF-8 byte-order mark, which must not become part of the name: the list
    // shows plain "Competência".
    const QString utf8 = arquivo("utf8.txt", QByteArray("\xef\xbb\xbf" "Compet\xc3\xaancia\r\n"));
    // Has no mark, so the encoding has to be recognised from the bytes themselves. Read as
    // Windows-1252, the "ç" would turn into the two characters "Ã§".
    const QString semMarca = arquivo("sem.txt", QByteArray("Negocia\xc3\xa7\xc3\xa3o \xe2\x80\x93 b\xc3\xa1sica\n"));
    const QString grande = dir.filePath(u("grande.txt"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 1 << 30 is 1,073,741,824 bytes, the 1 GB that the message names. The size is set without
        // writing any content, so making the file stays quick.
        ASSERT_TRUE(f.resize(qint64(1) << 30));
    }
    auto* f = abre();
    abreItensDe(u("Geral"));
    // Each round queues its own Yes and its own file. The second import adds to the first, so both
    // names are listed afterwards.
    for (const QString& p : {utf8, semMarca}) {
        msgs.answers.enqueue(true);
        msgs.files.enqueue(p);
        talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
    }
    EXPECT_EQ(itens(), (QStringList{u("Competência"), u("Negociação – básica")}));

    msgs.clear();
    msgs.answers.enqueue(true);
    msgs.files.enqueue(grande);
    // Times the refusal: it has to come from the file's size, and reading a gigabyte first would
    // be likely to go past the two seconds.
    QElapsedTimer relogio;
    relogio.start();
    talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
    EXPECT_LT(relogio.elapsed(), 2000);
    EXPECT_TRUE(msgs.saw(u("O arquivo grande.txt tem 1 GB e não foi lido: o limite para um arquivo de texto a importar é 8 MB.")))
        << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(itens().size(), 2);

    // What is not a regular file is refused unread: /dev/zero reports no
    // size and never ends; a pipe would wait for a writer.
    const QString fila = dir.filePath(u("fila.txt"));
    // encodeName gives the path in the bytes the file system expects, and mkfifo returns 0 on
    // success. Nobody opens the pipe for writing, so a window that tried to read it would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    for (const QString& especial : {u("/dev/zero"), fila}) {
        msgs.clear();
        msgs.answers.enqueue(true);
        msgs.files.enqueue(especial);
        talvane::test::aperta(f, test::controle<QAction>(f, "actImportaConhecimento"));
        EXPECT_TRUE(msgs.saw(u("não é um arquivo comum e não foi lido."))) << msgs.texts().join('\n').toStdString();
        // Still the two names from the UTF-8 files.
        EXPECT_EQ(itens().size(), 2);
    }
}

// The window opens straight on the items of the first group, with no group list to choose from.
// Only "A primeiro" has an item, so its presence shows which group was opened.
TEST_P(CHATest, EditionCVShowsOnlyTheFirstGroupsItems) {
    const qint64 a = grupo(u("A primeiro"));
    grupo(u("B segundo"));
    item(a, u("Conhecimento de A"), "C");
    auto* f = abre(false, u("CV"));
    // The tab bar is hidden as well, so there is no way back to the groups page.
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcCHA")->tabBar()->isVisible());
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHA")->currentWidget(), test::controle<QWidget>(f, "tabCHA"));
    EXPECT_FALSE(test::controle<QGroupBox>(f, "gbEspecialista")->isVisible());
    EXPECT_FALSE(test::controle<QWidget>(f, "pnlGrupo")->isVisible());
    EXPECT_FALSE(test::controle<QLabel>(f, "lblGrupo")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "actRelatorioColeta")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "actRelatorioPreenchimento")->isVisible());
    EXPECT_EQ(itens(), QStringList{u("Conhecimento de A")});
    // Template mode never takes the reduced layout.
    f->close();
    // Freed before the second abre, which overwrites frm.
    delete f;
    auto* m = abre(true, u("CV"));
    // Admin wins over "CV": the tab bar is back, and with it the way to the groups.
    EXPECT_TRUE(test::controle<QTabWidget>(m, "pgcCHA")->tabBar()->isVisible());
}

TEST_P(CHATest, ClosingSavesPendingEdits) {
    const qint64 g = grupo(u("Geral"));
    item(g, u("Contabilidade"), "C");
    auto* f = abre();
    abreItensDe(u("Geral"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoGenerico"));
    // Typed but never saved by command; the row is still a new one when the window closes.
    digita(test::controle<QLineEdit>(f, "edtConhecimento"), u("Novo item"));
    f->close();
    // Nothing was queued in msgs, as a new row needs no confirmation: closing alone stores it.
    // TearDown frees the closed window.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM GenericoCHA WHERE Descricao = 'Novo item'")), 1);
}

// "Excluir" on a group, knowledge item or specialist item just started asks
// the question a saved one gets: "Não" keeps it with what was typed, "Sim"
// drops it and deletes nothing stored.
TEST_P(CHATest, ExcluirUmNovoPerguntaAntesDeDescartar) {
    // A stored row is seeded at each level, so a deletion that hit it instead of the draft would
    // show in the counts.
    const qint64 g = grupo(u("Finanças"));
    const qint64 k = item(g, u("Contabilidade"), "C");
    especialista(k, u("Custos"));
    auto* f = abre();
    // Makes the window the active one, so that a click can give a field the keyboard focus.
    QApplication::setActiveWindow(f);
    // The knowledge and skill pages each show their own "Novo" and "Excluir"
    // of the one set of item commands: the buttons are those of the box the
    // user works in.
    struct Caso {
        const char* novo;
        const char* excluir;
        QWidget* caixa;
        QLineEdit* campo;
        ClientDataSet* ds;
        QString pergunta;
        const char* tabela;
    };
    const Caso casos[] = {
        {"spdNovoGrupo", "spdExcluirGrupo", test::controle<QWidget>(f, "pnlGrupo"), test::controle<QLineEdit>(f, "edtNome"),
         test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo,
         u("Tem certeza que deseja excluir o grupo selecionado?"), "GrupoCHA"},
        {"spdNovoGenerico", "spdExcluirGenerico", test::controle<QGroupBox>(f, "gbConhecimento"),
         test::controle<QLineEdit>(f, "edtConhecimento"), test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGenerico,
         u("Tem certeza que deseja excluir o conhecimento genérico selecionado?"), "GenericoCHA"},
        {"spdNovoEspecialista", "spdExcluirEspecialista", test::controle<QGroupBox>(f, "gbEspecialista"),
         test::controle<QLineEdit>(f, "edtEspecialista"),
         test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsEspecialista,
         u("Tem certeza que deseja excluir o conhecimento especialista selecionado?"), "EspecialistaCHA"},
    };
    // Inside the loop c is the case and hides the fixture's c(), so the tables are counted through
    // conta.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.novo);
        // The group case runs on the tab the window opens with. The other two need the items tab
        // with Contabilidade current, as the parent a new specialist hangs under; the tab is
        // opened once and kept.
        if (c.ds != test::controle<talvane::profiles::TdmCHA>(f, "dmCHA")->cdsGrupo &&
            test::controle<QTabWidget>(f, "pgcCHA")->currentWidget() != test::controle<QWidget>(f, "tabCHA")) {
            abreItensDe(u("Finanças"));
            escolheItem(u("Contabilidade"));
        }
        auto* novo = c.caixa->findChild<QAbstractButton*>(QString::fromLatin1(c.novo));
        auto* excluir = c.caixa->findChild<QAbstractButton*>(QString::fromLatin1(c.excluir));
        // findChild gives null for a name missing from the box, and this stops the test before a
        // null button is clicked.
        ASSERT_TRUE(novo && excluir);
        ASSERT_TRUE(alcancavel(novo));
        // Counts the whole table before the draft is started; the same count after Sim must not
        // differ in either direction.
        const qint64 guardadas = conta(u("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabela)));
        QTest::mouseClick(novo, Qt::LeftButton);
        ASSERT_EQ(c.ds->state(), DataSetState::Insert);
        clicaNoCampo(c.campo);
        QTest::keyClicks(c.campo, u("Rascunho"));
        ASSERT_TRUE(alcancavel(excluir));
        msgs.clear();
        // No comes first and Yes second, on the same draft: the second click is only meaningful if
        // the first one left the draft in place.
        msgs.answers.enqueue(false);
        QTest::mouseClick(excluir, Qt::LeftButton);
        EXPECT_EQ(msgs.texts(), QStringList{c.pergunta});
        // Still a new row with its text, so the question by itself neither saved nor dropped
        // anything.
        EXPECT_EQ(c.ds->state(), DataSetState::Insert);
        EXPECT_EQ(c.campo->text(), u("Rascunho"));
        msgs.clear();
        msgs.answers.enqueue(true);
        QTest::mouseClick(excluir, Qt::LeftButton);
        EXPECT_EQ(msgs.texts(), QStringList{c.pergunta});
        // Back to browsing: the draft is gone from the data set, not just hidden.
        EXPECT_EQ(c.ds->state(), DataSetState::Browse);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabela))), guardadas);
    }
    // Custos hangs under Contabilidade in Finanças, so it would also have gone if either of those
    // had been deleted.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EspecialistaCHA WHERE Descricao = 'Custos'")), 1);
}

// Repeats the whole suite for each engine that testEngines() returns, so a difference between
// databases shows under that engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, CHATest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
