// The employee record's "Ocupações" tab through the window: the change of
// position guarded by its two questions (No keeps everything; Yes saves the
// position and drops every function and activity together, so a later cancel
// or a refused save leaves nothing half done), removing one function, adding
// functions and activities through their dialogs, copying a function to
// another person (also when the copy fails half way), and the raise lock on
// both position drop-downs.

#include "botoes.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "people/ocupacao/abaOcupacaoColaborador.h"
#include "people/ocupacao/udmOcupacaoColaborador.h"
#include "people/ocupacao/ufrmColaboradorAreaAtividade.h"
#include "people/ocupacao/ufrmColaboradorAtividade.h"
#include "people/ocupacao/ufrmColaboradorSeleciona.h"
#include "people/colaborador/ufrmColaboradores.h"
#include "profiles/compatibilidade/udmVorstum.h"
#include "schemacheck.h"
#include "session/udm.h"
#include "moduletest.h"
#include "testdata.h"
#include "testdb.h"
#include "imagens.h"
#include "lista_colaboradores.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::people::AbaOcupacao;
using talvane::test::retrato;
using talvane::test::TestDatabase;

namespace {

using talvane::test::clicaAba;

using talvane::test::countAndClose;
using talvane::test::dm;

// Both texts are compared whole, accents and line breaks included, so a change of wording in the
// window has to be repeated here.
const char* kPergunta1 = "Tem certeza que deseja alterar o título/Cargo deste colaborador?";
const char* kPergunta2 =
    "Ao alterar o título/Cargo todos os dados (Área de Atividade, Atividade/Responsabilidade) vinculados a ela serão "
    "excluidos.\n\nDeseja realmente confirmar esta operação?";

// What every test starts from (the ids of the rows SetUp writes).
struct IdsOcupacao {
    // Plain ints, so SetUp can take over the whole set in one assignment; 0 means the row has not
    // been written yet.
    int empresa = 0, analista = 0, gerente = 0, grupo = 0, vendas = 0, compras = 0;
    // atender and cobrar belong to vendas, cotar to compras; ana and bia hold ColaboradorID
    // values.
    int atender = 0, cobrar = 0, cotar = 0, ana = 0, bia = 0;
};

// Runs once per database engine. The ids come in as a base class, so the tests read them as bare
// names and SetUp can replace them all by assigning to that part of the object.
class OcupacaoColaborador : public ::testing::TestWithParam<Engine>, protected IdsOcupacao {
protected:
    // The rows are written by the first test of the process on each engine;
    // the others start from a copy of its database.
    void SetUp() override {
        // The lambda runs semeia on this fixture and returns a copy of the ids it filled in. The
        // assignment hands the same ids to a fixture that received a database copy and did not run
        // semeia itself. db has to be set before the lambda runs, because semeia writes through
        // it.
        static_cast<IdsOcupacao&>(*this) = test::semeiaUmaVez<IdsOcupacao>(db, GetParam(), u("OcupacaoColaborador"), [this] {
            semeia();
            return static_cast<const IdsOcupacao&>(*this);
        });
    }
    // The order follows the keys: the company comes first, then the family, then the positions and
    // functions that need both, then activities, and people last.
    void semeia() {
        empresa = db->createCompany(u("Matriz Ltda"));
        const qint64 familia = testdata::familia(c(), empresa).nome(u("Adm")).exibir(true).cria();
        analista = int(testdata::cargo(c(), empresa, familia).nome(u("Analista")).cria());
        gerente = int(testdata::cargo(c(), empresa, familia).nome(u("Gerente")).cria());
        grupo = int(testdata::grupoAcesso(c(), empresa).nome(u("RH")).cria());
        vendas = int(testdata::funcao(c(), empresa, familia).nome(u("Vendas")).cria());
        compras = int(testdata::funcao(c(), empresa, familia).nome(u("Compras")).cria());
        atender = atividade(vendas, u("Atender clientes"));
        cobrar = atividade(vendas, u("Cobrar pedidos em atraso"));
        cotar = atividade(compras, u("Cotar fornecedores"));
        // Ana performs both functions with their activities; Bia sells too.
        ana = pessoa(u("Ana Souza"), analista);
        bia = pessoa(u("Bia Lima"), analista);
        // Ends with two functions and three activities for Ana (two in Vendas, one in Compras) and
        // one of each for Bia. The tests compare against these totals, so a row added here changes
        // their expected numbers.
        for (auto [quem, area, ativ] : {std::tuple{ana, vendas, atender}, std::tuple{ana, vendas, cobrar},
                                        std::tuple{ana, compras, cotar}, std::tuple{bia, vendas, atender}}) {
            // Ana's Vendas comes up twice, once per activity. The first pass counts 0 and writes
            // the function; the second counts 1 and goes straight to the activity. The four tuples
            // thus give three ColaboradorArea rows and four ColaboradorAtividade rows.
            if (!countAndClose(c(), "SELECT COUNT(*) FROM ColaboradorArea WHERE ColaboradorID = :P AND AreaAtividadeID = :A",
                       {{u("P"), quem}, {u("A"), area}}))
                funcao(quem, area);
            testdata::linha(c(), u("ColaboradorAtividade")).com(u("ColaboradorID"), quem).com(u("AreaAtividadeID"), area)
                .com(u("AtividadeID"), ativ).cria();
        }
    }
    // The window was built on the module's session, so it goes first. frm is empty when a test
    // stopped before abre() or the window is already gone.
    void TearDown() override {
        if (frm) delete frm.data();
        module.reset();
    }
    SqlConnection& c() { return db->conn(); }

    // Writes an activity to the catalogue of a function; it belongs to no person until a
    // ColaboradorAtividade row links the two.
    int atividade(int area, const QString& texto) {
        return int(testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), area).com(u("Atividade"), texto).cria());
    }
    // With empregado false only the person is written, without the employment row; the copy tests
    // use this for someone who starts with no ties at all.
    int pessoa(const QString& nome, int titulo, bool empregado = true) {
        const int id = int(testdata::pessoa(c(), empresa).nome(nome).cargo(titulo).cria());
        if (empregado)
            testdata::vinculo(c(), empresa, id).salario(1).inicioFerias(QDate(2020, 3, 2)).admissao(QDate(2020, 3, 2)).cria();
        return id;
    }
    // Writes the function alone. Its activities are separate rows, so a person may hold a function
    // with none.
    void funcao(int quem, int area) {
        testdata::linha(c(), u("ColaboradorArea")).com(u("ColaboradorID"), quem).com(u("EmpresaID"), empresa)
            .com(u("AreaAtividadeID"), area).cria();
    }
    // Counts in the table and not in the window's dataset, so the result shows what was really
    // saved.
    int funcoes(int quem) { return countAndClose(c(), "SELECT COUNT(*) FROM ColaboradorArea WHERE ColaboradorID = :P", {{u("P"), quem}}); }
    // An area of 0, the default, counts the person's activities across all functions.
    int atividades(int quem, int area = 0) {
        return area ? countAndClose(c(), "SELECT COUNT(*) FROM ColaboradorAtividade WHERE ColaboradorID = :P AND AreaAtividadeID = :A",
                            {{u("P"), quem}, {u("A"), area}})
                    : countAndClose(c(), "SELECT COUNT(*) FROM ColaboradorAtividade WHERE ColaboradorID = :P", {{u("P"), quem}});
    }
    // The helper returns the query's single number, which here is a position id and not a count.
    int cargoGravado(int quem) {
        return countAndClose(c(), "SELECT TituloID FROM Colaborador WHERE ColaboradorID = :P", {{u("P"), quem}});
    }

    // Opens the window on the seeded database. Rows a test wants there from the start have to be
    // written before this call. The steps depend on each other: the module first, then company,
    // group and user, then the rights, and last the window, which is built on the resulting
    // session.
    TfrmColaboradores* abre() {
        c().forceClose();
        if (!module) {
            ConnectionSettings web;
            // The second connection gets an engine and nothing else; the data the tests use comes
            // through db->settings().
            web.engine = Engine::MySQL;
            module = test::novoModulo(db->settings(), web);
        }
        dm->EmpresaID = empresa;
        dm->GrupoAcessoID = grupo;
        dm->UsuarioID = 0;
        dm->CarregaDireitos();
        frm = new TfrmColaboradores(dm->sessao);
        // A fixed size keeps the layout the same from run to run, and the window has to be shown
        // because the helpers click at real positions.
        frm->resize(1280, 860);
        frm->show();
        // Belongs to this window, so it must not be used after frm is deleted.
        aba = people::abaOcupacao(*frm);
        return frm.data();
    }
    // The person picked in the list, the detail page, then the tab.
    void abreOcupacao(int quem) {
        // May be called again with another person while the window is open, as the raise test
        // does; the tabs are then clicked again from wherever the window stands.
        test::escolhePessoa(frm, quem);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
        clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabOcupacao"));
        // A window may turn a tab change back, so the arrival is checked. In a helper, ASSERT
        // leaves the helper and not the test that called it.
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcDetalhe")->currentWidget(),
                  test::controle<QWidget>(frm, "tabOcupacao"));
    }
    // Pending events are handled first, so the rectangle is measured after any refresh or layout
    // still waiting. The click lands in the middle of the row's first column.
    void clicaLinha(ui::DBGrid* g, int linha, Qt::KeyboardModifiers mod = {}) {
        QApplication::processEvents();
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, r.center());
    }
    // Picks the area by its name in the function list.
    void escolheFuncao(const QString& nome) {
        // Looks the name up in the dataset and uses the record's index as the grid row, which
        // holds as long as the grid shows the records in dataset order.
        ClientDataSet* f = dmOcupacao()->cdsAreaAtividade;
        for (int i = 0; i < f->recordCount(); ++i)
            if (f->displayTextAt(i, f->fieldByName(u("Area")).index()) == nome) {
                clicaLinha(test::controle<ui::DBGrid>(frm, "grdAreaAtividade"), i);
                // Confirms that the click reached the tab's own idea of the selected function,
                // which the commands act on. Any name but Vendas is taken for Compras, so a third
                // function would need its own case here.
                ASSERT_EQ(aba->AreaAtividadeIDSelecionada(), nome == u("Vendas") ? vendas : compras);
                return;
            }
        // Reached when no record carries the name, so a missing function fails here and not in a
        // later step.
        FAIL() << nome.toStdString();
    }
    // The entry of `id` chosen in the list box as the user chooses it: a
    // click on its arrow opens the list, a click on the entry chooses it (the
    // window may put the previous one back: what the box shows afterwards is
    // the test's to check).
    static void escolhe(QComboBox* cb, int id) {
        // The entry is found by its stored id and not by its text; findData gives -1 when the list
        // does not offer it. ASSERT needs a function returning void, which is why a failure cannot
        // be passed back to the caller.
        const int i = cb->findData(id);
        ASSERT_GE(i, 0);
        ASSERT_TRUE(talvane::test::alcancavel(cb)) << cb->objectName().toStdString();
        // The box fills its own style option in a protected method, so the test builds one with
        // just what the style needs to place the arrow.
        QStyleOptionComboBox o;
        o.initFrom(cb);
        o.subControls = QStyle::SC_All;
        QRect seta = cb->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, cb);
        // A style may report no rectangle for the arrow; a click in the middle of the box is used
        // then.
        if (!seta.isValid() || seta.isEmpty()) seta = cb->rect();
        QTest::mouseClick(cb, Qt::LeftButton, {}, seta.center());
        // The list opens as a popup of its own, possibly a few events after the click, so the test
        // waits up to five seconds instead of looking at once.
        QAbstractItemView* lista = cb->view();
        ASSERT_TRUE(QTest::qWaitFor([lista] { return lista->isVisible(); }, 5000)) << "the list did not open";
        const QModelIndex entrada = lista->model()->index(i, cb->modelColumn(), lista->rootIndex());
        // An entry far down a long list lies outside the viewport and could not be clicked without
        // this.
        lista->scrollTo(entrada, QAbstractItemView::PositionAtCenter);
        // The pointer moved over the entry (a move the list sees, whatever
        // the pointer's last place), then the click.
        const QRect r = lista->visualRect(entrada).intersected(lista->viewport()->rect());
        const QPoint p = r.center();
        // Qt's popup makes the entry under the moving pointer the current one, and the release of
        // the button picks it. Two different points make sure that at least one of them counts as
        // a move.
        QTest::mouseMove(lista->viewport(), r.topLeft() + QPoint(1, 1));
        QTest::mouseMove(lista->viewport(), p);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
        (void)QTest::qWaitFor([lista] { return !lista->isVisible(); }, 5000);
    }
    // Gives the texts as displayed, in dataset order, so a comparison with a list checks the
    // sorting too. It reads by record index, and the field need not be a column of the grid.
    QStringList listadas(ClientDataSet* ds, const char* campo) {
        QStringList out;
        for (int i = 0; i < ds->recordCount(); ++i) out << ds->displayTextAt(i, ds->fieldByName(u(campo)).index());
        return out;
    }

    // The tab's sub-tabs and lists, found in the record.
    QTabWidget* pgcOcupacao() { return test::controle<QTabWidget>(frm, "pgcOcupacao"); }
    // Looked up under the current window at each call, so nothing is kept from a window that is
    // gone.
    people::TdmOcupacaoColaborador* dmOcupacao() {
        return test::controle<people::TdmOcupacaoColaborador>(frm, "dmOcupacaoColaborador");
    }

    // Declared first and therefore destroyed last, after the module and the window that use the
    // database.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    // Stands in for the user at message boxes: answers is the queue of replies, recorded keeps
    // what was shown, and dialogs holds a function per dialog name that works the dialog while it
    // is open.
    ui::ScriptedMessages msgs;
    // Turns null by itself when the window is deleted, which TearDown relies on.
    QPointer<TfrmColaboradores> frm;
    AbaOcupacao* aba = nullptr;
};

// Either drop-down changes the same field; No to either question puts the
// previous position back and touches nothing.
TEST_P(OcupacaoColaborador, NoToEitherQuestionKeepsThePositionAndEveryFunction) {
    // respostas holds the replies in the order the questions come; segundaPergunta tells whether
    // the second question is expected at all.
    struct Caso {
        const char* nome;
        QList<bool> respostas;
        bool segundaPergunta;
        bool peloCabecalho;
    } casos[] = {{"no to the first, on the tab", {false}, false, false},
                 {"yes then no, on the tab", {true, false}, true, false},
                 {"yes then no, in the header", {true, false}, true, true}};
    abre();
    abreOcupacao(ana);
    // Vendas was written before Compras, so this order shows that the list is sorted by name. It
    // also makes sure there is something to lose before the questions are put.
    ASSERT_EQ(listadas(dmOcupacao()->cdsAreaAtividade, "Area"), (QStringList{u("Compras"), u("Vendas")}));
    // The cases share one window, so each must leave the person as it found her, or the next one
    // starts from a wrong state.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        msgs.clear();
        // The replies are queued before the choice is made, since the questions come up while
        // escolhe is still running.
        for (bool r : caso.respostas) msgs.answers.enqueue(r);
        if (caso.peloCabecalho) {
            clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
            escolhe(test::controle<QComboBox>(frm, "dblkTitulo"), gerente);
        } else {
            escolhe(test::controle<QComboBox>(frm, "dblkTituloOcupacao"), gerente);
        }
        // Checks that a No to the first question stops the second from being asked. It is an
        // ASSERT because the lines below index into the list.
        ASSERT_EQ(msgs.recorded.size(), caso.segundaPergunta ? 2 : 1);
        EXPECT_EQ(msgs.recorded[0].text, u(kPergunta1));
        EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
        if (caso.segundaPergunta) {
            EXPECT_EQ(msgs.recorded[1].text, u(kPergunta2));
            EXPECT_EQ(msgs.recorded[1].caption, u("Aviso"));
            EXPECT_EQ(msgs.recorded[1].icon, ui::Icon::Warning);
        }
        // The position is compared in the dataset and in both boxes, since a box could go on
        // showing Gerente after the field was put back.
        EXPECT_EQ(
            test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->fieldByName(u("TituloID")).asInteger(),
            analista);
        EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTitulo")->currentText(), u("Analista"));
        EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTituloOcupacao")->currentText(), u("Analista"));
        // Saving now would write any change left behind by the refusal, so the table is checked
        // after the click and not before.
        QTest::mouseClick(test::controle<QToolButton>(frm, "spdSalvar"), Qt::LeftButton);
        EXPECT_EQ(cargoGravado(ana), analista);
        EXPECT_EQ(funcoes(ana), 2);
        EXPECT_EQ(atividades(ana), 3);
        // The header case ends on another tab; going back gives the next round the same starting
        // point.
        clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabOcupacao"));
    }
}

// Yes to both: the person is saved with the new position and left with no
// function and no activity; other people keep theirs; a cancel afterwards
// has nothing to undo. A pending edit of another field is saved with it.
TEST_P(OcupacaoColaborador, YesToBothSavesThePositionAndDropsTheFunctionsTogether) {
    abre();
    abreOcupacao(ana);
    retrato(frm, "ocupacao-funcoes");
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
    // Looked up directly and asserted, so a missing field ends the test before the pointer is
    // used.
    auto* apelido = frm->findChild<QLineEdit*>(u("dbedtApelido"));
    ASSERT_NE(apelido, nullptr);
    apelido->setFocus();
    QTest::keyClicks(apelido, u("Aninha"));
    // The pending edit must exist before the position is changed, otherwise the later check on the
    // nickname would prove little.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->isEditing());
    msgs.answers = QQueue<bool>({true, true});
    escolhe(test::controle<QComboBox>(frm, "dblkTitulo"), gerente);
    EXPECT_TRUE(msgs.saw(u(kPergunta2)));
    // The save button has not been pressed: the second Yes alone ended the edit and wrote the
    // record.
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->isEditing());
    EXPECT_EQ(cargoGravado(ana), gerente);
    EXPECT_EQ(countAndClose(c(), "SELECT COUNT(*) FROM Colaborador WHERE ColaboradorID = :P AND Apelido = 'Aninha'", {{u("P"), ana}}), 1);
    EXPECT_EQ(funcoes(ana), 0);
    EXPECT_EQ(atividades(ana), 0);
    // Bia holds Vendas as well, so a removal that went by function and not by person would show
    // here.
    EXPECT_EQ(funcoes(bia), 1);
    EXPECT_EQ(atividades(bia), 1);

    // Nothing is left to cancel afterwards ("Cancelar" is not offered): the
    // position and the removal were written together.
    test::controle<QComboBox>(frm, "dblkTitulo")->setFocus();
    // A disabled button means the window sees no edit in progress that could be undone.
    EXPECT_FALSE(test::controle<QToolButton>(frm, "spdCancelar")->isEnabled());
    EXPECT_EQ(cargoGravado(ana), gerente);
    EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTitulo")->currentText(), u("Gerente"));
    EXPECT_EQ(funcoes(ana), 0);
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabOcupacao"));
    EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTituloOcupacao")->currentText(), u("Gerente"));
    // The list on the tab has to follow the table. Without a row there is nothing to remove or
    // copy, while adding stays possible because the person still has a position.
    EXPECT_TRUE(dmOcupacao()->cdsAreaAtividade->isEmpty());
    EXPECT_FALSE(test::controle<QAction>(frm, "actExcluirAreaAtividade")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(frm, "actExportarAreaAtividade")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(frm, "actNovaAreaAtividade")->isEnabled());
    // With no function left a further change asks nothing.
    msgs.clear();
    // No reply is queued, and none should be needed. Unlike the change confirmed above, this one
    // waits for the save button.
    escolhe(test::controle<QComboBox>(frm, "dblkTituloOcupacao"), analista);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    QTest::mouseClick(test::controle<QToolButton>(frm, "spdSalvar"), Qt::LeftButton);
    EXPECT_EQ(cargoGravado(ana), analista);
}

// A save the record refuses (no name) writes nothing: the functions stay and
// the previous position comes back, with the rest of the edit kept.
TEST_P(OcupacaoColaborador, ARefusedSaveLeavesThePositionAndTheFunctions) {
    abre();
    abreOcupacao(ana);
    clicaAba(test::controle<QTabWidget>(frm, "pgcDetalhe"), test::controle<QWidget>(frm, "tabDados"));
    // Empties the name as a user would, by clicking the field, selecting its text and deleting it;
    // this is what makes the record refuse the save.
    talvane::test::clicaNoCampo(test::controle<QLineEdit>(frm, "dbedtNome"));
    test::controle<QLineEdit>(frm, "dbedtNome")->selectAll();
    QTest::keyClick(test::controle<QLineEdit>(frm, "dbedtNome"), Qt::Key_Delete);
    test::controle<QComboBox>(frm, "dblkTitulo")->setFocus();
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->isEditing());
    // Both questions get a Yes, so the change is stopped by the save itself and not by a reply.
    msgs.answers = QQueue<bool>({true, true});
    escolhe(test::controle<QComboBox>(frm, "dblkTitulo"), gerente);
    EXPECT_TRUE(msgs.saw(u("Campo Nome deve ser informado.")));
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->isEditing());
    // Only the position goes back to its old value. The emptied name a few lines below shows that
    // the edit as a whole was not cancelled.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->fieldByName(u("TituloID")).asInteger(),
              analista);
    EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTitulo")->currentText(), u("Analista"));
    EXPECT_TRUE(
        test::controle<talvane::data::ClientDataSet>(frm, "cdsColaborador")->fieldByName(u("Nome")).asString().isEmpty());
    // The table still holds two functions and three activities, so the removal was not written
    // ahead of the refused save.
    EXPECT_EQ(cargoGravado(ana), analista);
    EXPECT_EQ(funcoes(ana), 2);
    EXPECT_EQ(atividades(ana), 3);
    // The edit that survived can still be cancelled, and that brings the stored name back.
    QTest::mouseClick(test::controle<QToolButton>(frm, "spdCancelar"), Qt::LeftButton);
    EXPECT_EQ(frm->cdsPadraoNome().asString(), u("Ana Souza"));
}

// Removing one function takes only its activities; either No stops it.
// The list's compatibility columns: the person's newest analysis against the
// first two options of each function's ideal profile, as the per-function
// calculation gives them; empty for a function without a profile and for a
// person whose newest analysis has a factor that is not a whole number.
TEST_P(OcupacaoColaborador, CompatibilityColumnsFollowTheNewestAnalysis) {
    // Only Vendas gets an ideal profile, which makes Compras the row whose columns must stay
    // empty. The profile is placed under a family of its own.
    const int pid = int(testdata::perfilIdeal(c(), empresa, testdata::familia(c(), empresa).nome(u("Outra")).cria(), vendas)
                            .revisado(true)
                            .cria());
    int n = 0;
    // The second option is the first with every sign turned, so the two give clearly different
    // results and swapped columns would be noticed. The third is there to show that two columns
    // are filled although more options exist.
    for (const auto& o : {QList<int>{8, -3, 5, 2}, QList<int>{-8, 3, -5, -2}, QList<int>{1, 1, 1, 1}})
        testdata::opcaoPerfil(c(), pid, ++n).fatores(o[0], o[1], o[2], o[3]).cria();
    // The older analysis equals the second option exactly, while the newer one, 7, -2, 4, 1, is
    // one step from the first option, 8, -3, 5, 2, in each factor. Using the wrong analysis would
    // therefore change the columns.
    testdata::analise(c(), empresa, ana).fatores(u("-8"), u("3"), u("-5"), u("-2"))
        .realizadaEm(QDateTime(QDate(2019, 5, 1), QTime(9, 0))).cria();
    testdata::analise(c(), empresa, ana).fatores(u("7"), u("-2"), u("4"), u("1"))
        .realizadaEm(QDateTime(QDate(2021, 5, 1), QTime(9, 0))).cria();
    // The x is the factor that is not a number; the other three match Ana's, so it alone accounts
    // for the empty result.
    testdata::analise(c(), empresa, bia).fatores(u("7"), u("x"), u("4"), u("1"))
        .realizadaEm(QDateTime(QDate(2021, 5, 1), QTime(9, 0))).cria();
    abre();
    // The expected values come from the calculation for a single function, run on the same
    // session. The test proves that the list agrees with it and does not fix the percentages
    // themselves.
    TdmVorstum porFuncao(dm->sessao);
    const QStringList esperado = porFuncao.CalculaCompatibilidadePerfil(vendas, ana, empresa);
    ASSERT_EQ(esperado.size(), 3);
    // With equal values the test could not tell the two columns apart.
    ASSERT_NE(esperado[0], esperado[1]);

    abreOcupacao(ana);
    // Kept across the change of person below, which relies on the window refilling this dataset
    // and not replacing it.
    ClientDataSet* f = dmOcupacao()->cdsAreaAtividade;
    EXPECT_EQ(listadas(f, "Area"), (QStringList{u("Compras"), u("Vendas")}));
    // Compras comes first and is empty; Vendas carries the calculated text with a percent sign
    // added by the list.
    EXPECT_EQ(listadas(f, "Opcao1"), (QStringList{QString(), esperado[0] + u(" %")}));
    EXPECT_EQ(listadas(f, "Opcao2"), (QStringList{QString(), esperado[1] + u(" %")}));
    retrato(frm, "ocupacao-compatibilidade");
    // The next person in the list gets their own values, not Ana's.
    test::escolhePessoa(frm, bia);
    // Picking a person takes place in the list, so the detail page has to be brought back; its
    // inner tab is not clicked again.
    clicaAba(test::controle<QTabWidget>(frm, "pgcPadrao"), test::controle<QWidget>(frm, "tabDetalhe"));
    QApplication::processEvents();
    EXPECT_EQ(listadas(f, "Area"), QStringList{u("Vendas")});
    // One row with an empty text, which is not the same as no row: Bia keeps her function even
    // though nothing could be calculated.
    EXPECT_EQ(listadas(f, "Opcao1"), QStringList{QString()});
    EXPECT_TRUE(porFuncao.CalculaCompatibilidadePerfil(vendas, bia, empresa).isEmpty());
}

TEST_P(OcupacaoColaborador, RemovingOneFunctionKeepsTheOthers) {
    abre();
    abreOcupacao(ana);
    // The cases build on each other. The first two end in a No and leave two functions and two
    // Vendas activities; the third removes Vendas, leaving one function and none of its
    // activities. It must stay last, since Vendas cannot be picked afterwards.
    struct Caso {
        QList<bool> respostas;
        int funcoes, atividadesVendas;
    } casos[] = {{{false}, 2, 2}, {{true, false}, 2, 2}, {{true, true}, 1, 0}};
    for (const Caso& caso : casos) {
        msgs.clear();
        msgs.answers = QQueue<bool>(caso.respostas);
        // Picked anew in each round, so the command does not depend on what the previous round
        // left selected.
        escolheFuncao(u("Vendas"));
        ASSERT_TRUE(test::controle<QAction>(frm, "actExcluirAreaAtividade")->isEnabled());
        talvane::test::pressiona(test::controle<QAction>(frm, "actExcluirAreaAtividade"));
        // value() gives an empty record when no message was shown, so the check fails with a
        // readable difference and does not read past the end.
        EXPECT_EQ(msgs.recorded.value(0).text, u("Tem certeza que deseja excluir a Área de Atividade deste colaborador?"));
        if (caso.respostas.size() > 1) {
            EXPECT_EQ(msgs.recorded.value(1).text,
                      u("Ao excluir a Área de Atividade todos os dados (Área de Atividade, Atividade/Responsabilidade) "
                        "vinculados a ela serão excluidos.\n\nDeseja realmente confirmar esta operação?"));
        }
        EXPECT_EQ(funcoes(ana), caso.funcoes);
        EXPECT_EQ(atividades(ana, vendas), caso.atividadesVendas);
        // The Compras activity stays in all three rounds, including the one that removes Vendas.
        EXPECT_EQ(atividades(ana, compras), 1);
        // The list in the window must agree with the table after a refusal as well as after a
        // removal.
        EXPECT_EQ(dmOcupacao()->cdsAreaAtividade->recordCount(), caso.funcoes);
    }
    EXPECT_EQ(listadas(dmOcupacao()->cdsAreaAtividade, "Area"), QStringList{u("Compras")});
    EXPECT_EQ(atividades(bia, vendas), 1);
}

// A person without a position cannot add functions; giving one enables the
// command at once. The dialog offers only the functions the person lacks; the
// activities sub-tab needs a function; the activity dialog filters, counts,
// adds several rows and stays open; removing all needs two activities.
TEST_P(OcupacaoColaborador, FunctionsAndActivitiesThroughTheirDialogs) {
    // Created without the pessoa helper, because that one gives a position and Caio must start
    // without any.
    const int caio = int(testdata::pessoa(c(), empresa).nome(u("Caio Novo")).cria());
    testdata::vinculo(c(), empresa, caio).salario(1).inicioFerias(QDate(2020, 3, 2)).admissao(QDate(2020, 3, 2)).cria();
    // A third activity for Vendas, so the dialog has two names for the filter to find and one to
    // leave out. It exists in this test alone.
    const int conferir = atividade(vendas, u("Conferir notas"));
    abre();
    abreOcupacao(caio);
    EXPECT_FALSE(test::controle<QAction>(frm, "actNovaAreaAtividade")->isEnabled());
    // No function: the activities stay out of reach.
    clicaAba(pgcOcupacao(), test::controle<QWidget>(frm, "tabAtividades"));
    // The click on the sub-tab is turned back, so the functions page is still the current one.
    EXPECT_EQ(pgcOcupacao()->currentWidget(), test::controle<QWidget>(frm, "tabAreaAtividade"));
    // There are no functions to lose, hence no question; the add command is enabled before the
    // position has been saved.
    escolhe(test::controle<QComboBox>(frm, "dblkTituloOcupacao"), analista);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_TRUE(test::controle<QAction>(frm, "actNovaAreaAtividade")->isEnabled());

    // Caio holds nothing: both functions are offered, then only the one left.
    QTest::mouseClick(test::controle<QToolButton>(frm, "spdSalvar"), Qt::LeftButton);
    // Lives outside the handler, which fills it while the dialog is open; the test reads it after
    // the dialog has closed. Each opening replaces the list.
    QStringList oferecidas;
    // The same handler serves both openings of the dialog. It holds references to locals of this
    // test, so it may run only while the test body does.
    msgs.dialogs[u("frmColaboradorAreaAtividade")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmColaboradorAreaAtividade*>(d);
        EXPECT_EQ(w->windowTitle(), u("Área de Atividade"));
        oferecidas = listadas(test::controle<talvane::ui::DBGrid>(w, "grdAreaAtividade")->dataSet(), "Area");
        retrato(w, "dialogo-area-atividade");
        // In the first opening Vendas is the second row. In the second it is no longer offered,
        // indexOf gives -1 and no row is aimed at; the test then counts on the one remaining row,
        // Compras, being added.
        clicaLinha(test::controle<talvane::ui::DBGrid>(w, "grdAreaAtividade"), oferecidas.indexOf(u("Vendas")));
        QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionar"), Qt::LeftButton);
        return d->result();
    };
    talvane::test::pressiona(test::controle<QAction>(frm, "actNovaAreaAtividade"));
    EXPECT_EQ(oferecidas, (QStringList{u("Compras"), u("Vendas")}));
    EXPECT_EQ(listadas(dmOcupacao()->cdsAreaAtividade, "Area"), QStringList{u("Vendas")});
    talvane::test::pressiona(test::controle<QAction>(frm, "actNovaAreaAtividade"));
    EXPECT_EQ(oferecidas, QStringList{u("Compras")});
    // Both functions are in the table without another press of the save button: the dialog's
    // additions are written at once.
    EXPECT_EQ(funcoes(caio), 2);

    // The activities page shows those of the function selected here, which its heading then names.
    escolheFuncao(u("Vendas"));
    clicaAba(pgcOcupacao(), test::controle<QWidget>(frm, "tabAtividades"));
    ASSERT_EQ(pgcOcupacao()->currentWidget(), test::controle<QWidget>(frm, "tabAtividades"));
    EXPECT_EQ(test::controle<QLabel>(frm, "lblAtividadesPara")->text(), u("Atividades padrão para: Vendas"));
    // The three spaces at the end are part of the label's text.
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalAtividades")->text(), u("Total de Atividades: 0   "));
    EXPECT_TRUE(test::controle<QAction>(frm, "actNovoAtividade")->isEnabled());
    EXPECT_FALSE(test::controle<QAction>(frm, "actExcluirAtividade")->isEnabled());

    // The checks inside the handler run only if the dialog opens, so the calls are counted and
    // compared with 1 afterwards.
    int chamadas = 0;
    msgs.dialogs[u("frmColaboradorAtividade")] = [&](QDialog* d) {
        ++chamadas;
        auto* w = static_cast<TfrmColaboradorAtividade*>(d);
        EXPECT_EQ(w->windowTitle(), u("Atividades"));
        EXPECT_EQ(test::controle<QLabel>(w, "lblArea")->text(), u("Vendas"));
        EXPECT_EQ(test::controle<QLabel>(w, "lblColaborador")->text(), u("Caio Novo"));
        // Atender, Cobrar and Conferir: all three are offered because Caio has no activity yet.
        EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Atividade(s): 3"));
        EXPECT_FALSE(test::controle<QLabel>(w, "lblEncontrado")->isVisibleTo(w));
        // " CO " finds "Cobrar..." and "Conferir..." whatever the case.
        QTest::keyClicks(test::controle<QLineEdit>(w, "edtAtividade"), u(" CO "));
        // The spaces around the typed text do not count, and the letters match in either case.
        // Atender clientes does not contain them and drops out.
        EXPECT_EQ(test::controle<QLabel>(w, "lblEncontrado")->text(), u("Encontrado 2 Atividade(s)"));
        EXPECT_TRUE(test::controle<QLabel>(w, "lblEncontrado")->isVisibleTo(w));
        EXPECT_EQ(listadas(test::controle<talvane::ui::DBGrid>(w, "grdAtividade")->dataSet(), "Atividade"),
                  (QStringList{u("Cobrar pedidos em atraso"), u("Conferir notas")}));
        // The second row, then the one left; each leaves the list and the record follows at once.
        clicaLinha(test::controle<talvane::ui::DBGrid>(w, "grdAtividade"), 1);
        retrato(w, "dialogo-atividades");
        QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionar"), Qt::LeftButton);
        // This label is in the window behind, so the record is refreshed while the dialog is still
        // open.
        EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalAtividades")->text(), u("Total de Atividades: 1   "));
        // The total drops from 3 to 2 and the number found from 2 to 1, since the added row leaves
        // both the full set and the filtered one.
        EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Atividade(s): 2"));
        EXPECT_EQ(listadas(test::controle<talvane::ui::DBGrid>(w, "grdAtividade")->dataSet(), "Atividade"),
                  QStringList{u("Cobrar pedidos em atraso")});
        EXPECT_EQ(test::controle<QLabel>(w, "lblEncontrado")->text(), u("Encontrado 1 Atividade(s)"));
        // A double click on the row adds it without the button.
        QTest::mouseDClick(test::controle<talvane::ui::DBGrid>(w, "grdAtividade")->viewport(), Qt::LeftButton, {},
                           test::controle<talvane::ui::DBGrid>(w, "grdAtividade")
                               ->visualRect(test::controle<talvane::ui::DBGrid>(w, "grdAtividade")->model()->index(0, 0))
                               .center());
        EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalAtividades")->text(), u("Total de Atividades: 2   "));
        // One activity is left in total and none is found: Atender clientes is still available but
        // hidden by the filter.
        EXPECT_EQ(test::controle<QLabel>(w, "lblTotal")->text(), u("Total de Atividade(s): 1"));
        EXPECT_EQ(test::controle<QLabel>(w, "lblEncontrado")->text(), u("Encontrado 0 Atividade(s)"));
        // The dialog stays; an empty list refuses the addition.
        EXPECT_TRUE(w->isVisible());
        // The list shows no row although an activity remains behind the filter, so there is
        // nothing selected to add.
        QTest::mouseClick(test::controle<QPushButton>(w, "btnAdicionar"), Qt::LeftButton);
        EXPECT_TRUE(msgs.saw(u("Necessário selecionar ao menos uma atividade.")));
        // Clearing the filter empties the field, hides the number found and brings Atender
        // clientes back.
        QTest::mouseClick(test::controle<QToolButton>(w, "btnLimpar"), Qt::LeftButton);
        EXPECT_TRUE(test::controle<QLineEdit>(w, "edtAtividade")->text().isEmpty());
        EXPECT_FALSE(test::controle<QLabel>(w, "lblEncontrado")->isVisibleTo(w));
        EXPECT_EQ(listadas(test::controle<talvane::ui::DBGrid>(w, "grdAtividade")->dataSet(), "Atividade"),
                  QStringList{u("Atender clientes")});
        QTest::mouseClick(test::controle<QPushButton>(w, "btnFechar"), Qt::LeftButton);
        return d->result();
    };
    talvane::test::pressiona(test::controle<QAction>(frm, "actNovoAtividade"));
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(atividades(caio, vendas), 2);
    // Sorted by name and not by the order of adding, in which Conferir notas came first.
    EXPECT_EQ(listadas(dmOcupacao()->cdsAC2, "Atividade"),
              (QStringList{u("Cobrar pedidos em atraso"), u("Conferir notas")}));
    EXPECT_TRUE(test::controle<QAction>(frm, "actExcluirTodas")->isEnabled());

    // One removed: a single activity left, removing all is off.
    clicaLinha(test::controle<ui::DBGrid>(frm, "grdAtividades"), 1);
    // The box beside the list shows the text of the activity clicked, which confirms the row
    // before it is removed.
    EXPECT_EQ(test::controle<QPlainTextEdit>(frm, "mmoAtividade")->toPlainText(), u("Conferir notas"));
    retrato(frm, "ocupacao-atividades");
    msgs.answers = QQueue<bool>({true});
    talvane::test::pressiona(test::controle<QAction>(frm, "actExcluirAtividade"));
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja excluir a atividade selecionada?")));
    EXPECT_EQ(countAndClose(c(), "SELECT COUNT(*) FROM ColaboradorAtividade WHERE ColaboradorID = :P AND AtividadeID = :A",
                    {{u("P"), caio}, {u("A"), conferir}}),
              0);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalAtividades")->text(), u("Total de Atividades: 1   "));
    EXPECT_TRUE(test::controle<QAction>(frm, "actExcluirAtividade")->isEnabled());
    // The single removal stays enabled with one activity left; removing all needs at least two.
    EXPECT_FALSE(test::controle<QAction>(frm, "actExcluirTodas")->isEnabled());

    // Two again, then all of them in one go (Ana's stay).
    testdata::linha(c(), u("ColaboradorAtividade")).com(u("ColaboradorID"), caio).com(u("AreaAtividadeID"), vendas)
        .com(u("AtividadeID"), atender).cria();
    // The row above was written straight to the table, behind the window's back. Leaving the page,
    // picking the function and coming back makes the window read it.
    clicaAba(pgcOcupacao(), test::controle<QWidget>(frm, "tabAreaAtividade"));
    escolheFuncao(u("Vendas"));
    clicaAba(pgcOcupacao(), test::controle<QWidget>(frm, "tabAtividades"));
    // Enabled only if the window sees two activities, Cobrar and the new Atender, so this also
    // proves that the reload worked.
    ASSERT_TRUE(test::controle<QAction>(frm, "actExcluirTodas")->isEnabled());
    msgs.answers = QQueue<bool>({true});
    talvane::test::pressiona(test::controle<QAction>(frm, "actExcluirTodas"));
    EXPECT_TRUE(msgs.saw(u("Tem certeza que deseja excluir todas atividades?")));
    EXPECT_EQ(atividades(caio, vendas), 0);
    // Ana holds two activities of the same function, so a removal that ignored the person would be
    // caught here.
    EXPECT_EQ(atividades(ana, vendas), 2);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblTotalAtividades")->text(), u("Total de Atividades: 0   "));
}

// Copying a function: to a person who lacks it, the function and every
// activity; to one who holds it, only the missing activities. Rejected people
// and the person itself are not offered.
TEST_P(OcupacaoColaborador, CopyingAFunctionToAnotherPerson) {
    // Her absence from the offered names below shows that rejected people are left out.
    const int dora = int(testdata::pessoa(c(), empresa).nome(u("Dora Rejeitada")).rejeitado(true).cria());
    // Has no employment row and is still offered, so a person need not be employed to receive a
    // copy.
    const int edu = pessoa(u("Edu Novo"), analista, false);
    abre();
    abreOcupacao(ana);
    struct Caso {
        int para;
        const char* nome;
        // Edu starts with nothing and gets one function and two activities. Bia already holds
        // Vendas with Atender, so only Cobrar is added: still one function, and 1 + 1 = 2
        // activities. A copy that ignored what she has would give 2 and 3.
        int funcoesDepois, atividadesDepois;
    } casos[] = {{edu, "Edu Novo", 1, 2}, {bia, "Bia Lima", 1, 2}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        msgs.clear();
        QStringList oferecidos;
        QString pergunta;
        // Set again in each round because it refers to variables of that round.
        msgs.dialogs[u("frmColaboradorSeleciona")] = [&](QDialog* d) {
            auto* w = static_cast<TfrmColaboradorSeleciona*>(d);
            EXPECT_EQ(w->windowTitle(), u("Colaborador(es)"));
            for (int i = 0; i < test::controle<QComboBox>(w, "dblkColaborador")->count(); ++i)
                oferecidos << test::controle<QComboBox>(w, "dblkColaborador")->itemText(i);
            // The box starts on its first name, Bia. Choosing Edu moves it, while choosing Bia
            // picks the entry that is already current.
            EXPECT_EQ(test::controle<QComboBox>(w, "dblkColaborador")->currentIndex(), 0);
            escolhe(test::controle<QComboBox>(w, "dblkColaborador"), caso.para);
            // Read after the choice, since the text names the person chosen, and before the
            // export, which ends the dialog.
            pergunta = w->pergunta();
            retrato(w, "dialogo-seleciona");
            // Queued right before the press, so this reply goes to the question about the export.
            msgs.answers.enqueue(true);
            QTest::mouseClick(test::controle<QPushButton>(w, "btnExportar"), Qt::LeftButton);
            return d->result();
        };
        escolheFuncao(u("Vendas"));
        talvane::test::pressiona(test::controle<QAction>(frm, "actExportarAreaAtividade"));
        EXPECT_EQ(oferecidos, (QStringList{u("Bia Lima"), u("Edu Novo")}));
        EXPECT_EQ(pergunta, u("Tem certeza que deseja exportar a Área de Atividade \"Vendas\" e suas respectivas "
                              "Atividades / Responsabilidades do Colaborador \"Ana Souza\" para o Colaborador \"%1\"?")
                                .arg(u(caso.nome)));
        // The text the dialog builds has to be the one really put to the user, not just equal to
        // the expected wording.
        EXPECT_TRUE(msgs.saw(pergunta));
        // If the success message is missing, the messages that did appear are printed with the
        // failure.
        EXPECT_TRUE(msgs.saw(u("A exportação foi realizada com sucesso!"))) << msgs.texts().join(u("|")).toStdString();
        EXPECT_EQ(countAndClose(c(), "SELECT COUNT(*) FROM ColaboradorArea WHERE ColaboradorID = :P AND AreaAtividadeID = :A",
                        {{u("P"), caso.para}, {u("A"), vendas}}),
                  caso.funcoesDepois);
        EXPECT_EQ(atividades(caso.para, vendas), caso.atividadesDepois);
        // Only the selected function is copied; Ana's Compras activity must not come along.
        EXPECT_EQ(atividades(caso.para, compras), 0);
    }
    EXPECT_EQ(funcoes(dora), 0);
    // The person copied from keeps all three activities: the function is copied, not moved.
    EXPECT_EQ(atividades(ana), 3);
}

// A copy that fails half way leaves the other person as it was and says so.
TEST_P(OcupacaoColaborador, AFailedCopyWritesNothing) {
    // Starts without functions, so any row found at the end can only come from the failed copy.
    const int edu = pessoa(u("Edu Novo"), analista, false);
    abre();
    abreOcupacao(ana);
    // Picked while the activities table can still be read, so that the failure comes from the copy
    // and not from opening the tab.
    escolheFuncao(u("Vendas"));
    // The activities cannot be read any more: the function's own row comes first, then the copy fails.
    c().execute(u("ALTER TABLE ColaboradorAtividade RENAME TO ColaboradorAtividadeFora"));
    c().forceClose();
    msgs.dialogs[u("frmColaboradorSeleciona")] = [&](QDialog* d) {
        auto* w = static_cast<TfrmColaboradorSeleciona*>(d);
        escolhe(test::controle<QComboBox>(w, "dblkColaborador"), edu);
        msgs.answers.enqueue(true);
        QTest::mouseClick(test::controle<QPushButton>(w, "btnExportar"), Qt::LeftButton);
        return d->result();
    };
    talvane::test::pressiona(test::controle<QAction>(frm, "actExportarAreaAtividade"));
    EXPECT_TRUE(msgs.saw(u("Ocorreu um erro ao exportar!\n\nTente novamente.")));
    // The function's row was written before the failure, so a count of 0 means it was taken back.
    EXPECT_EQ(funcoes(edu), 0);
    // Until the table has its name back atividades() cannot be used, which is why the check above
    // looks at the functions alone.
    c().execute(u("ALTER TABLE ColaboradorAtividadeFora RENAME TO ColaboradorAtividade"));
    c().forceClose();
}

// A raise that changed the position locks both drop-downs with their notes.
TEST_P(OcupacaoColaborador, ARaiseLocksBothPositionDropDowns) {
    // The raise goes from Analista to Gerente, while Ana's own record keeps Analista: the row in
    // this table is enough to set the lock.
    c().execute(u("INSERT INTO ColaboradorReajuste (ColaboradorID, TituloIDDe, TituloIDPara) VALUES (:c, :de, :para)"),
                {{u("c"), ana}, {u("de"), analista}, {u("para"), gerente}});
    abre();
    // Going from Ana to Bia and back shows that the lock is worked out again for each person, both
    // when it has to be lifted and when it has to return.
    for (auto [quem, travado] : {std::pair{ana, true}, std::pair{bia, false}, std::pair{ana, true}}) {
        abreOcupacao(quem);
        EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTitulo")->isEnabled(), !travado);
        EXPECT_EQ(test::controle<QComboBox>(frm, "dblkTituloOcupacao")->isEnabled(), !travado);
        EXPECT_EQ(test::controle<QLabel>(frm, "lblInfoCargo")->isVisibleTo(frm), travado);
        EXPECT_EQ(test::controle<QLabel>(frm, "lblInfoCargoOcupacao")->isVisibleTo(frm), travado);
        // The note keeps the same text for every person; what changes is whether it is shown.
        EXPECT_EQ(test::controle<QLabel>(frm, "lblInfoCargoOcupacao")->text(),
                  u("(Atenção: Cargo só poderá ser alterado com Reajuste Salárial)"));
        if (travado) retrato(frm, "ocupacao-trava");
    }
}

// Every test above runs once for each engine that testEngines() returns, and the engine becomes
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OcupacaoColaborador, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
