// The occupations window through its commands: families (save refusals, new
// family then positions, deletion guards and their lists, the stronger
// question for a derived family, the silent "No"), positions (save and delete
// rules as tables, hiding, the columns), the revision, departments and
// reporting-line dialogs, duplication, the page refusals, hosting of the
// functions page, edition "CV" and the closing order.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/ui/dbgrid.h"
#include "core/ui/janelaaberta.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/updateerrordialog.h"
#include "moduletest.h"
#include "profiles/ocupacao/exportarcargos.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "profiles/ocupacao/ufrmSelecionarDepSetor.h"
#include "profiles/ocupacao/ufrmReporte.h"
#include "profiles/ocupacao/ufrmRevisaoCargo.h"
#include "profiles/ocupacao/ufrmExibeRelacao.h"
#include "profiles/funcoes/ufrmOcupacaoFuncoes.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;

using talvane::test::retrato;

namespace {

using talvane::test::clicaAba;

using talvane::test::digita;
using talvane::test::digitaNaCelula;
using talvane::test::dm;

// Empties a bound line edit as the user does (select all, Backspace).
void apaga(QLineEdit* e) {
    e->setFocus();
    e->selectAll();
    // A real key press makes the line edit report a user edit, which setting the text from code
    // would not. On a field that is already empty it changes nothing, so callers need not check
    // first.
    QTest::keyClick(e, Qt::Key_Backspace);
}

// Fixture that owns one occupations window at a time and drives it through its controls, by name.
// The helpers act on frm, so abre() has to come before any of them.
class OcupacaoJanela : public talvane::test::SignedInCompanyTest {
protected:
    void TearDown() override {
        // frm is null when the test has deleted the window itself, so it is not freed twice.
        // close() may be refused, as the closing tests show, and the delete therefore does not
        // depend on its result.
        if (frm) {
            frm->close();
            delete frm.data();
        }
        // Delivers the remaining deferred deletions before the base class takes down the session
        // and the connection.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // The default code is shared by several families in the same test, so tests tell families
    // apart by id or by name, not by code.
    qint64 familia(const QString& nome, const QString& codigo = u("F1")) {
        return testdata::familia(c(), empresa).nome(nome).codigo(codigo).cria();
    }
    qint64 cargo(qint64 f, const QString& nome, const QString& codigo = u("C1")) {
        return testdata::cargo(c(), empresa, f).nome(nome).codigo(codigo).cria();
    }
    // The salary range follows from the order: level 1 goes from 1000 to 1500, level 2 from 2000
    // to 3000.
    qint64 nivel(qint64 t, int ordem) {
        return testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), t).com(u("Titulo"), u("Nível %1").arg(ordem))
            .com(u("Ordem"), ordem).com(u("SalarioInicio"), 1000.0 * ordem).com(u("SalarioFim"), 1500.0 * ordem).cria();
    }

    // Overwrites frm, and TearDown frees only the last window. A test that opens a second one must
    // delete the first before calling this again.
    TfrmOcupacao* abre(const QString& edicao = u("T")) {
        frm = new TfrmOcupacao(dm->sessao, nullptr, edicao);
        frm->show();
        return frm.data();
    }
    // Opens "Detalhe" of a family by double-clicking it in the list.
    void abreFamilia(const QString& nome) {
        // The list can be double-clicked only while its page is shown. Going back to it from
        // "Detalhe" is itself a step of the window: a family edited there is written when it is
        // left for another.
        if (test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget() != test::controle<QWidget>(frm, "tabLista"))
            clicaAba(test::controle<QTabWidget>(frm, "pgcPrincipal"), test::controle<QWidget>(frm, "tabLista"));
        ASSERT_TRUE(
            talvane::test::duploCliqueNoRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgFamilia"), u("Familia"), nome))
            << nome.toStdString();
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_EQ(test::controle<QTabWidget>(frm, "pgcPrincipal")->currentWidget(),
                  test::controle<QWidget>(frm, "tabDetalhe"));
    }
    // Positions of the family in "Detalhe"; the data set is inactive while no family is open
    // there.
    ClientDataSet* cargos() { return test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsTitulo; }
    // A click on the row of the grid whose `campo` holds `valor`: the first
    // cell the grid shows of it.
    static void clicaRegistro(ui::DBGrid* g, ClientDataSet* ds, const char* campo, const QVariant& valor) {
        // valueAt() takes a field index, not a grid column, so the field is looked up in the data
        // set.
        const int coluna = ds->fieldByName(u(campo)).index();
        int linha = 0;
        while (linha < ds->recordCount() && ds->valueAt(linha, coluna) != valor) ++linha;
        // When no record matches, linha ends equal to recordCount() and the helper stops here,
        // before a cell that does not exist is clicked. The click below uses the same number as
        // grid row, so the grid must show the records in data set order.
        ASSERT_LT(linha, ds->recordCount()) << campo << " " << valor.toString().toStdString();
        talvane::test::clicaCelula(g, g->model()->index(linha, 0));
        // Checks that the click really moved the current record, since the field helpers below
        // read whichever record is current.
        ASSERT_EQ(ds->fieldByName(u(campo)).value(), valor);
    }
    // A click on the row of the position `id` in the positions grid.
    void clicaCargo(qint64 id) {
        clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo"), cargos(), "TituloID", id);
    }
    // A click on the row of the family `id` in the list of families.
    void clicaFamilia(qint64 id) {
        clicaRegistro(test::controle<talvane::ui::DBGrid>(frm, "dbgFamilia"),
                      test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia, "FamiliaID", id);
    }
    // Reads the current position, so clicaCargo() or a new row has to come first.
    QString campoCargo(const char* campo) { return cargos()->fieldByName(u(campo)).asString(); }
    // Types into a cell of the positions grid and confirms with Enter.
    void digitaCelula(const char* campo, const QString& texto) {
        // Writes to the current row. After actNovoTitulo that is the new row, which is why the
        // tests can fill it field by field without clicking it.
        const int col = test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo")->columnOfField(u(campo));
        const int linha = test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo")->dataModel()->currentRow();
        ASSERT_TRUE(digitaNaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo"),
                                   test::controle<talvane::ui::DBGrid>(frm, "dbgTitulo")->model()->index(linha, col), texto))
            << campo;
    }

    ScriptedMessages msgs;
    // A QPointer turns null when the window is destroyed, which is what TearDown relies on after a
    // test has deleted it.
    QPointer<TfrmOcupacao> frm;
};

// Goes through the life of a new family in order: insertion, two refused saves, a good save, and
// the first position, which is possible only once the family has an id.
TEST_P(OcupacaoJanela, ANewFamilyIsSavedThenTakesPositionsTypedInTheGrid) {
    auto* f = abre();
    EXPECT_EQ(f->windowTitle(), u("Cadastro de Ocupações"));
    // The open window can be found by its type; the functions page test checks that this lookup
    // gives null again after deletion.
    EXPECT_EQ(ui::janelaAberta<TfrmOcupacao>(), f);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
    // No family: "Lista" cannot be left.
    clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tabLista"));

    talvane::test::aperta(f, test::controle<QAction>(f, "actNovo"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCargos")->currentWidget(), test::controle<QWidget>(f, "tabCargos"));
    EXPECT_FALSE(test::controle<QCheckBox>(f, "chkPadrao")->isChecked());
    // While the family is being inserted the pages stay and the positions are closed to writing.
    clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabCargosPlano"));
    EXPECT_FALSE(test::controle<QAction>(f, "actNovoTitulo")->isEnabled());

    struct Caso {
        const char* codigo;
        const char* nome;
        const char* texto;
        // Name of the control that should receive the focus after the refusal, namely the field
        // left empty.
        const char* foco;
    };
    const Caso recusas[] = {{"", "Vendas", "Campo Código deve ser informado.", "edtCodigo"},
                            {"VD", "", "Campo Família deve ser informado.", "edtFamilia"}};
    for (const Caso& r : recusas) {
        // A refusal leaves the typed texts in place, so both fields are emptied before the next
        // case is typed.
        apaga(test::controle<QLineEdit>(f, "edtCodigo"));
        apaga(test::controle<QLineEdit>(f, "edtFamilia"));
        digita(test::controle<QLineEdit>(f, "edtCodigo"), u(r.codigo));
        digita(test::controle<QLineEdit>(f, "edtFamilia"), u(r.nome));
        msgs.clear();
        talvane::test::aperta(f, test::controle<QAction>(f, "dsSalvar"));
        // Fatal on purpose: the next line reads the first recorded message, which must exist.
        ASSERT_EQ(msgs.texts(), QStringList{u(r.texto)});
        EXPECT_EQ(msgs.recorded.first().caption, u("Aviso"));
        // The refused row stays in insertion, so the user can complete it and save again.
        EXPECT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsFamilia->state(),
                  DataSetState::Insert);
        // Where the test window never becomes active, Qt has no focus widget at all; the focus is
        // then not checked.
        EXPECT_TRUE(test::controle<QLineEdit>(f, r.foco)->hasFocus() || !QApplication::focusWidget()) << r.texto;
    }
    // Neither refusal may have left a row behind in the database.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Familia WHERE EmpresaID = :e"), {{u("e"), empresa}}), 0);
    // After the last refusal the code still holds "VD" and the family name is empty, so only the
    // code has to be cleared.
    apaga(test::controle<QLineEdit>(f, "edtCodigo"));
    digita(test::controle<QLineEdit>(f, "edtCodigo"), u("VD"));
    digita(test::controle<QLineEdit>(f, "edtFamilia"), u("Vendas"));
    msgs.clear();
    talvane::test::aperta(f, test::controle<QAction>(f, "dsSalvar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    // The id exists only after the save. The page of functions and the new positions depend on it.
    const int fam = test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->familiaAtual();
    ASSERT_GT(fam, 0);
    // The box chkPadrao was left unticked, and the family is stored with flag_Exibir false.
    EXPECT_FALSE(c().scalar(u("SELECT flag_Exibir FROM Familia WHERE FamiliaID = :f"), {{u("f"), fam}}).toBool());
    EXPECT_EQ(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes")->familiaID(), fam);

    // Positions right away, typed in the grid.
    ASSERT_TRUE(test::controle<QAction>(f, "actNovoTitulo")->isEnabled());
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoTitulo"));
    digitaCelula("Codigo", u("V01"));
    digitaCelula("Titulo", u("Vendedor"));
    talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarTitulo"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    // Besides the two typed values, the query checks those nobody typed: the family, the company,
    // Ocultar set to FALSE rather than null, and the time of the update.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :f AND EmpresaID = :e AND Codigo = 'V01' "
                      "AND Titulo = 'Vendedor' AND Ocultar = FALSE AND UltimaAtualizacao IS NOT NULL"),
                    {{u("f"), fam}, {u("e"), empresa}}), 1);
    retrato(f, "ocupacao-cargos");
}

// One position for each rule: used by a person, with a level, copied from a template, and free of
// all three.
TEST_P(OcupacaoJanela, PositionSaveRefusalsAndDeleteRules) {
    const qint64 fam = familia(u("Comercial"));
    const qint64 comPessoa = cargo(fam, u("Gerente"), u("G1"));
    testdata::pessoa(c(), empresa).nome(u("Candidata")).cargo(comPessoa).cria();   // a candidate counts too
    const qint64 comNiveis = cargo(fam, u("Analista"), u("A1"));
    // A single level is enough to block the deletion, although one level does not yet count as a
    // configured plan in the columns test.
    nivel(comNiveis, 1);
    // A filled TituloIDPai is what marks the position as copied. It closes the code, the name and
    // the description to typing and blocks the deletion.
    const qint64 derivado = testdata::cargo(c(), empresa, fam).nome(u("Modelo")).codigo(u("M1")).com(u("TituloIDPai"), 3).cria();
    const qint64 livre = cargo(fam, u("Auxiliar"), u("X1"));
    auto* f = abre();
    abreFamilia(u("Comercial"));
    EXPECT_EQ(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes")->familiaID(), fam);
    ASSERT_EQ(cargos()->recordCount(), 4);

    // Save refusals.
    struct Recusa { const char* codigo; const char* titulo; const char* texto; };
    // The second case types one space as the title: blank text counts as not informed, just like
    // the empty code.
    for (const Recusa& r : {Recusa{"", "Novo", "Campo Código deve ser informado."}, Recusa{"N1", " ", "Campo Título deve ser informado."}}) {
        talvane::test::aperta(f, test::controle<QAction>(f, "actNovoTitulo"));
        digitaCelula("Codigo", u(r.codigo));
        digitaCelula("Titulo", u(r.titulo));
        msgs.clear();
        talvane::test::aperta(f, test::controle<QAction>(f, "actSalvarTitulo"));
        EXPECT_EQ(msgs.texts(), QStringList{u(r.texto)});
        EXPECT_EQ(cargos()->state(), DataSetState::Insert);
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCargos")->currentWidget(), test::controle<QWidget>(f, "tabCargos"));
        // The refused row would otherwise stay in insertion; cancelling lets the next case start
        // with a new one.
        talvane::test::aperta(f, test::controle<QAction>(f, "actCancelarTitulo"));
    }

    // A position copied from a template keeps its code, name and description; an own one is typed in the grid.
    auto editavel = [&](qint64 id, const char* campo) {
        // The click also makes the position current, and the checks of the description box after
        // each call depend on that.
        clicaCargo(id);
        const QModelIndex i = test::controle<talvane::ui::DBGrid>(f, "dbgTitulo")
                                  ->model()
                                  ->index(test::controle<talvane::ui::DBGrid>(f, "dbgTitulo")->dataModel()->currentRow(),
                                          test::controle<talvane::ui::DBGrid>(f, "dbgTitulo")->columnOfField(u(campo)));
        // Asks the model whether the cell accepts typing, so a closed cell is checked without
        // changing data.
        return bool(test::controle<talvane::ui::DBGrid>(f, "dbgTitulo")->model()->flags(i) & Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editavel(derivado, "Codigo"));
    EXPECT_FALSE(editavel(derivado, "Titulo"));
    // The description box follows the current position, here still the copied one.
    EXPECT_TRUE(test::controle<QPlainTextEdit>(f, "memDescricaoTitulo")->isReadOnly());
    EXPECT_TRUE(editavel(livre, "Titulo"));
    EXPECT_FALSE(test::controle<QPlainTextEdit>(f, "memDescricaoTitulo")->isReadOnly());

    // Deletion: the refusals come before the question; declining says nothing more.
    struct Exclusao {
        qint64 id;
        bool sim;
        // The only message expected, be it a refusal or the question. Any further message makes
        // the comparison of the whole list fail.
        const char* texto;
        bool excluido;
        // Page shown afterwards. The refusal about levels moves the user to the career plan page,
        // where they can be removed.
        const char* pagina;
    };
    // The blocked positions are given a "yes", so only the rule can keep them. The free one is
    // declined first and deleted second, which needs it to survive the first try.
    const Exclusao casos[] = {
        {comPessoa, true,
         "É impossível Título/Ocupação, pois está sendo utlizada por alguns colaboradores utilizando.\n\n"
         "Em caso de dúvidas entrar em contato com o GrupoMORV.",
         false, "tabCargos"},
        {comNiveis, true, "Remova o vínculo de Plano de Carreira antes de excluir.", false, "tabPlanoCarreira"},
        {derivado, true, "Impossível excluir um cargo matriz.", false, "tabCargos"},
        {livre, false, "Tem certeza que deseja excluir o Título/Cargo Selecionado?", false, "tabCargos"},
        {livre, true, "Tem certeza que deseja excluir o Título/Cargo Selecionado?", true, "tabCargos"},
    };
    for (const Exclusao& e : casos) {
        // The case with levels ends on another page, and the next click needs the positions grid
        // in view.
        clicaAba(test::controle<QTabWidget>(f, "pgcCargos"), test::controle<QWidget>(f, "tabCargos"));
        clicaCargo(e.id);
        msgs.clear();
        // A refusal asks nothing and leaves its queued answer behind. Without this, the unused
        // "yes" of the copied position would answer the question that is meant to be declined.
        msgs.answers.clear();
        msgs.answers.enqueue(e.sim);
        talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirRegistro"));
        EXPECT_EQ(msgs.texts(), QStringList{u(e.texto)}) << e.id;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Titulo WHERE TituloID = :t"), {{u("t"), e.id}}), e.excluido ? 0 : 1) << e.texto;
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCargos")->currentWidget(), test::controle<QWidget>(f, e.pagina))
            << e.texto;
    }
}

// Covers the calculated columns first and then moves one position between the shown and the hidden
// list.
TEST_P(OcupacaoJanela, HidingPositionsAndTheirColumns) {
    const qint64 fam = familia(u("Comercial"));
    const qint64 umNivel = cargo(fam, u("A - um nível"), u("A"));
    nivel(umNivel, 1);
    const qint64 doisNiveis = cargo(fam, u("B - dois níveis"), u("B"));
    nivel(doisNiveis, 1);
    nivel(doisNiveis, 2);
    // The time of day is stored too, but the column is expected to show only the day, 07/05/2024.
    c().execute(u("UPDATE Titulo SET Revisao = '03', DataUltimaRevisao = :d WHERE TituloID = :t"),
                {{u("d"), QDateTime(QDate(2024, 5, 7), QTime(9, 0))}, {u("t"), doisNiveis}});
    const qint64 nulo = cargo(fam, u("C - ocultar nulo"), u("C"));
    c().execute(u("UPDATE Titulo SET Ocultar = NULL WHERE TituloID = :t"), {{u("t"), nulo}});
    auto* f = abre();
    abreFamilia(u("Comercial"));
    ASSERT_EQ(cargos()->recordCount(), 3);   // null Ocultar is shown
    retrato(f, "ocupacao-cargos-colunas");

    // The calculated fields are read from the current record, so the row is clicked before its
    // three values are collected.
    auto linha = [&](qint64 t) {
        clicaCargo(t);
        return QStringList{cargos()->fieldByName(u("calcPlanoConfigurado")).asBoolean() ? u("sim") : u("não"),
                           campoCargo("calcRevisao"), campoCargo("calcRevisaoAplicada")};
    };
    // The plan counts as configured with two levels and not with one. Without a revision the texts
    // are "Nenhuma" and a dash between spaces, not empty strings.
    EXPECT_EQ(linha(umNivel), (QStringList{u("não"), u("Nenhuma"), u(" - ")}));
    EXPECT_EQ(linha(doisNiveis), (QStringList{u("sim"), u("03"), u("07/05/2024")}));

    clicaCargo(nulo);
    // One button serves both directions: its default action is actOcultar in the list of shown
    // positions and actHabilitar in the list of hidden ones.
    EXPECT_EQ(test::controle<QToolButton>(f, "btnOcultar")->defaultAction(), test::controle<QAction>(f, "actOcultar"));
    talvane::test::clicaBotao(test::controle<QToolButton>(f, "btnOcultar"));
    EXPECT_TRUE(c().scalar(u("SELECT Ocultar FROM Titulo WHERE TituloID = :t"), {{u("t"), nulo}}).toBool());
    // The position leaves the list at once, 3 to 2, without the family being opened again.
    EXPECT_EQ(cargos()->recordCount(), 2);
    talvane::test::marca(test::controle<QRadioButton>(f, "rbOcultos"));
    ASSERT_EQ(cargos()->recordCount(), 1);
    EXPECT_EQ(test::controle<QToolButton>(f, "btnOcultar")->defaultAction(), test::controle<QAction>(f, "actHabilitar"));
    talvane::test::clicaBotao(test::controle<QToolButton>(f, "btnOcultar"));
    // toBool() gives false for null as well, so this line says only that the position is no longer
    // hidden.
    EXPECT_FALSE(c().scalar(u("SELECT Ocultar FROM Titulo WHERE TituloID = :t"), {{u("t"), nulo}}).toBool());
    // It was the only hidden position, so showing it again empties the list, which sets up the
    // next check.
    EXPECT_EQ(cargos()->recordCount(), 0);
    // No position shown: the other position pages stay shut.
    clicaAba(test::controle<QTabWidget>(f, "pgcCargos"), 2);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCargos")->currentWidget(), test::controle<QWidget>(f, "tabCargos"));
    talvane::test::marca(test::controle<QRadioButton>(f, "rbHabilitados"));
    // All three are back, including the one whose Ocultar started as null.
    EXPECT_EQ(cargos()->recordCount(), 3);
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

// Each family has one thing that may hold it back, and the loop tries to delete them in turn.
// People and ideal profiles open a box with the list; a position shows only when the deletion
// itself fails.
TEST_P(OcupacaoJanela, FamilyDeletionGuardsListWhatKeepsTheFamily) {
    const qint64 comPessoas = familia(u("A com pessoas"));
    const qint64 t = cargo(comPessoas, u("Caixa"));
    // Bruno is created before Ana, yet the box is expected to list Ana first, so the order does
    // not come from the ids.
    testdata::pessoa(c(), empresa).nome(u("Bruno")).cargo(t).cria();
    testdata::pessoa(c(), empresa).nome(u("Ana")).cargo(t).cria();
    const qint64 comPerfil = familia(u("B com perfil"));
    const qint64 fn = testdata::funcao(c(), empresa, comPerfil).nome(u("Atendimento")).cria();
    testdata::perfilIdeal(c(), empresa, comPerfil, fn).cria();
    const qint64 comCargo = familia(u("C com cargo"));
    cargo(comCargo, u("Só um cargo"));
    // A filled FamiliaIDPai makes the window ask the stronger question about a "familia matriz".
    const qint64 derivada = testdata::familia(c(), empresa).nome(u("D derivada")).codigo(u("D")).com(u("FamiliaIDPai"), 405).cria();
    familia(u("E vazia"));

    // Both lists grow over all the cases and are compared once, after the loop.
    QStringList rotulos, linhas;
    // Runs while the box is open, the only time its label, data and grid can be read. Each record
    // becomes one text with its fields joined by "|".
    msgs.dialogs[u("FrmExibeRelacao")] = [&](QDialog* d) {
        auto* r = static_cast<TFrmExibeRelacao*>(d);
        rotulos << test::controle<QLabel>(r, "lblRelacao")->text();
        ClientDataSet* ds = test::controle<talvane::data::ClientDataSet>(r, "cdsRelacao");
        for (int i = 0; i < ds->recordCount(); ++i) {
            QStringList l;
            for (int k = 0; k < ds->fieldCount(); ++k) l << ds->valueAt(i, k).toString();
            linhas << l.join(u("|"));
        }
        // A list with a single field gets one wide column. The people come with two fields, name
        // and position, and the profiles with one.
        EXPECT_EQ(test::controle<talvane::ui::DBGrid>(r, "dbgRelacao")->columnWidth(0), ds->fieldCount() == 1 ? 600 : 200);
        return int(QDialog::Rejected);
    };
    auto* f = abre();
    struct Caso { const char* familia; bool sim; QStringList textos; bool excluida; };
    // The first two expect no message because the box replaces the question. "C com cargo" is
    // asked and answered "yes", and only then refused. A declined question, as in "D derivada", is
    // followed by nothing.
    const Caso casos[] = {
        {"A com pessoas", true, {}, false},
        {"B com perfil", true, {}, false},
        {"C com cargo", true, {u("Tem certeza que deseja excluir este registro?"), u("Familia sendo utilizada.")}, false},
        {"D derivada", false, {u("Tem certeza que deseja excluir uma familia matriz?")}, false},
        {"E vazia", true, {u("Tem certeza que deseja excluir este registro?")}, true},
    };
    for (const Caso& k : casos) {
        abreFamilia(u(k.familia));
        msgs.clear();
        // The first two cases never use their queued "yes", which must not pass to the next
        // family.
        msgs.answers.clear();
        msgs.answers.enqueue(k.sim);
        talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirOcupacao"));
        EXPECT_EQ(msgs.texts(), k.textos) << k.familia;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Familia WHERE Familia = :f"), {{u("f"), u(k.familia)}}), k.excluida ? 0 : 1);
        if (k.excluida) {
            // After a deletion "Detalhe" has no family left to show, so the window returns to the
            // list by itself.
            EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(),
                      test::controle<QWidget>(f, "tabLista"));
        }
        clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tabLista"));
    }
    // Exactly two entries: the box opened for people and for the profile and for none of the other
    // three.
    EXPECT_EQ(rotulos, (QStringList{u("Essa família está relacionada com um ou mais colaboradores. Remova o vínculo para poder excluir."),
                                    u("Essa família está relacionada com Perfil Ideal. É necessário remover o vínculo para poder excluir.")}));
    EXPECT_EQ(linhas, (QStringList{u("Ana|Caixa"), u("Bruno|Caixa"), u("Atendimento")}));
    // The failed deletion left the family in the list, as it was.
    EXPECT_TRUE(
        test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsFamilia->locate(u("Familia"), u("C com cargo")));
    // The refused deletion must not stay as a pending change, or a later write would try it again.
    EXPECT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsFamilia->changeCount(), 0);
    (void)derivada;
}

TEST_P(OcupacaoJanela, DuplicatingACopiedFamilyThroughTheWindow) {
    // Family 406 is not created by this test, so it has to be in the test database already; an
    // UPDATE that matched no row would not fail here.
    c().execute(u("UPDATE Familia SET Matriz = TRUE WHERE FamiliaID = 406"));
    // Gives the id of the company's own copy, which is the one looked up in the list below.
    const int tomada = ExportarCargosFuncoes(c(), 406, empresa, true);
    const qint64 propria = familia(u("Própria"));
    auto* f = abre();
    clicaFamilia(propria);
    // Duplication is offered for the copied family only, not for one the company created itself.
    EXPECT_FALSE(test::controle<QAction>(f, "actDuplicarFamilia")->isEnabled());
    clicaFamilia(tomada);
    EXPECT_TRUE(test::controle<QAction>(f, "actDuplicarFamilia")->isEnabled());
    talvane::test::aperta(f, test::controle<QAction>(f, "actDuplicarFamilia")); // declined
    // No answer is queued at this point, and an unanswered question counts as "no": nothing is
    // added and no second message appears.
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja duplicar a família selecionada?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Familia WHERE EmpresaID = :e"), {{u("e"), empresa}}), 2);
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actDuplicarFamilia"));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Deseja duplicar a família selecionada?"), u("Duplicação realizada com sucesso.")}));
    // The list is read again after the copy: the own family, the copied one and its duplicate.
    EXPECT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsFamilia->recordCount(), 3);
    retrato(f, "ocupacao-lista-duplicada");
    // The duplicate keeps the full name and gets " (Novo*)" at the end, which makes it possible to
    // open it by name.
    abreFamilia(u("Exemplo: Esquadrias e serviços (associada) (Novo*)"));
    retrato(f, "ocupacao-cargos-duplicada");
    clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tabLista"));
    // In LIKE only % is a wildcard here; the asterisk is part of the name.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Familia WHERE EmpresaID = :e AND Familia LIKE '%(Novo*)' AND flag_Exibir = TRUE"),
                    {{u("e"), empresa}}), 1);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tabLista"));
}

// Keeps "Vendedor" as the current position throughout; the three dialogs act on it one after the
// other.
TEST_P(OcupacaoJanela, RevisionDepartmentsAndReportingLines) {
    const qint64 fam = familia(u("Comercial"));
    const qint64 gerente = cargo(fam, u("Gerente"), u("G"));
    const qint64 vendedor = cargo(fam, u("Vendedor"), u("V"));
    cargo(fam, u("Supervisor"), u("S"));
    // The position of another family, like the team of another company below, exists only to show
    // that the dialogs do not offer it.
    cargo(familia(u("Outra"), u("O")), u("Alheio"), u("H"));
    const qint64 eq1 = testdata::equipe(c(), empresa).nome(u("Loja")).cria();
    testdata::equipe(c(), empresa).nome(u("Depósito")).cria();
    testdata::equipe(c(), outra).nome(u("De outra empresa")).cria();
    auto* f = abre();
    abreFamilia(u("Comercial"));
    clicaCargo(vendedor);

    // Revision: "01" proposed when there is none; a cleared text stores none.
    QString proposta;
    // The handler runs during the aperta() call further down, while the dialog is open. It
    // captures by reference, so what it notes in proposta can be checked afterwards.
    msgs.dialogs[u("frmRevisaoCargo")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmRevisaoCargo*>(d);
        proposta = test::controle<QLabel>(r, "lblRevisaoAnterior")->text() + u("/") +
                   test::controle<QLineEdit>(r, "edtNovaRevisao")->text();
        // The date and time typed from the start of the field.
        talvane::test::clicaNoCampo(test::controle<QDateTimeEdit>(r, "edtData")->findChild<QLineEdit*>(),
                                    QPoint(2, test::controle<QDateTimeEdit>(r, "edtData")->height() / 2));
        // The digits fill the sections one after the other: 01, 08, 2024, then 08, 30, 00, that is
        // 01/08/2024 at 08:30:00. This works only with the cursor in the first section, hence the
        // click near the left edge.
        QTest::keyClicks(test::controle<QDateTimeEdit>(r, "edtData"), u("01082024083000"));
        talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnConfirmar"));
        // Gives back what the click on the button produced instead of a fixed code, so a dialog
        // that refused to close would not count as accepted.
        return r->result();
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actRevisao"));
    EXPECT_EQ(proposta, u("Nenhuma/01"));
    EXPECT_EQ(campoCargo("Revisao"), u("01"));
    EXPECT_EQ(campoCargo("calcRevisaoAplicada"), u("01/08/2024"));
    msgs.dialogs[u("frmRevisaoCargo")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmRevisaoCargo*>(d);
        proposta = test::controle<QLabel>(r, "lblRevisaoAnterior")->text() + u("/") +
                   test::controle<QLineEdit>(r, "edtNovaRevisao")->text();
        talvane::test::substitui(test::controle<QLineEdit>(r, "edtNovaRevisao"), QString());
        talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnConfirmar"));
        return r->result();
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actRevisao"));
    // The text after the slash is empty: a new number is proposed only for a position without a
    // revision, so "01" is not followed by "02".
    EXPECT_EQ(proposta, u("01/"));
    // Stored as null rather than as an empty text, and shown as "Nenhuma" again.
    EXPECT_TRUE(c().scalar(u("SELECT Revisao FROM Titulo WHERE TituloID = :t"), {{u("t"), vendedor}}).isNull());
    EXPECT_EQ(campoCargo("calcRevisao"), u("Nenhuma"));

    // Departments: the company's teams not yet linked; the teams register is not reachable without its hook.
    clicaAba(test::controle<QTabWidget>(f, "pgcCargos"), 2);
    ASSERT_EQ(test::controle<QTabWidget>(f, "pgcCargos")->currentWidget(), test::controle<QWidget>(f, "tabProcesso"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblCargoProcesso")->text(), u("Cargo: Vendedor"));
    QStringList oferecidas;
    // Starts as true so that the check below passes only if the handler ran and found the button
    // disabled.
    bool adicionarHabilitado = true;
    // The hook as the shell may have set it is put back when the test ends.
    struct Gancho {
        // The hook is static and shared by all the tests in the process. Restoring it in a
        // destructor also covers an ASSERT that leaves the test early.
        decltype(TfrmSelecionarDepSetor::abreCadastroEquipe) anterior = TfrmSelecionarDepSetor::abreCadastroEquipe;
        ~Gancho() { TfrmSelecionarDepSetor::abreCadastroEquipe = anterior; }
    } gancho;
    TfrmSelecionarDepSetor::abreCadastroEquipe = nullptr;
    msgs.dialogs[u("frmSelecionarDepSetor")] = [&](QDialog* d) {
        auto* s = static_cast<TfrmSelecionarDepSetor*>(d);
        adicionarHabilitado = test::controle<QPushButton>(s, "btnAdicionarEquipe")->isEnabled();
        for (int i = 0; i < test::controle<talvane::data::ClientDataSet>(s, "cdsEquipe")->recordCount(); ++i)
            oferecidas << test::controle<talvane::data::ClientDataSet>(s, "cdsEquipe")->valueAt(i, 2).toString();
        EXPECT_TRUE(talvane::test::clicaCelulaQueMostra(test::controle<talvane::ui::DBGrid>(s, "dbgEquipe"), u("Loja")));
        talvane::test::clicaBotao(test::controle<QPushButton>(s, "btnConfirmar"));
        return s->result();
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoDep"));
    EXPECT_FALSE(adicionarHabilitado);
    // Sorted by name, although "Loja" was created first, and without the team of the other
    // company.
    EXPECT_EQ(oferecidas, (QStringList{u("Depósito"), u("Loja")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeTitulo WHERE TituloID = :t AND EquipeID = :e"),
                    {{u("t"), vendedor}, {u("e"), eq1}}), 1);
    // The removal below acts on the current link, so there has to be exactly one.
    ASSERT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsEquipeTitulo->recordCount(), 1);
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actDelDep"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja mesmo remover este departamento/setor do cargo \"Vendedor\"?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM EquipeTitulo WHERE TituloID = :t"), {{u("t"), vendedor}}), 0);

    // With the teams register hooked, "Adicionar equipe" opens it and the list is read again.
    int abertos = 0;
    // Stands in for the register: it adds a team while the selection dialog is still open, so the
    // team can appear only if the dialog reads its list again.
    TfrmSelecionarDepSetor::abreCadastroEquipe = [&](QWidget*, Sessao&) {
        ++abertos;
        testdata::equipe(c(), empresa).nome(u("Nova equipe")).cria();
    };
    msgs.dialogs[u("frmSelecionarDepSetor")] = [&](QDialog* d) {
        auto* s = static_cast<TfrmSelecionarDepSetor*>(d);
        EXPECT_TRUE(test::controle<QPushButton>(s, "btnAdicionarEquipe")->isEnabled());
        talvane::test::clicaBotao(test::controle<QPushButton>(s, "btnAdicionarEquipe"));
        // Cleared after the click, so the list holds only what the dialog shows once the register
        // has returned.
        oferecidas.clear();
        for (int i = 0; i < test::controle<talvane::data::ClientDataSet>(s, "cdsEquipe")->recordCount(); ++i)
            oferecidas << test::controle<talvane::data::ClientDataSet>(s, "cdsEquipe")->valueAt(i, 2).toString();
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoDep"));
    TfrmSelecionarDepSetor::abreCadastroEquipe = nullptr;
    EXPECT_EQ(abertos, 1);
    // "Loja" is offered again because its link was removed above.
    EXPECT_EQ(oferecidas, (QStringList{u("Depósito"), u("Loja"), u("Nova equipe")}));

    // Reporting lines: other positions of the family, filtered by name.
    clicaAba(test::controle<QTabWidget>(f, "pgcCargos"), 3);
    ASSERT_EQ(test::controle<QTabWidget>(f, "pgcCargos")->currentWidget(), test::controle<QWidget>(f, "tabReporte"));
    QStringList listados;
    msgs.dialogs[u("frmReporte")] = [&](QDialog* d) {
        auto* r = static_cast<TfrmReporte*>(d);
        for (int i = 0; i < test::controle<talvane::data::ClientDataSet>(r, "cdsCargo")->recordCount(); ++i)
            listados << test::controle<talvane::data::ClientDataSet>(r, "cdsCargo")->valueAt(i, 1).toString();
        // Typed in capitals to show that the filter ignores case: "GER" finds "Gerente" and leaves
        // out "Supervisor".
        digita(test::controle<QLineEdit>(r, "edtFiltro"), u("GER"));
        // The number of filtered records is appended as text, which is the "1" at the end of the
        // expected list.
        listados << QString::number(test::controle<talvane::data::ClientDataSet>(r, "cdsCargo")->recordCount());
        talvane::test::clicaBotao(test::controle<QPushButton>(r, "btnSelecionar"));
        return r->result();
    };
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoReporte"));
    // "Vendedor" is missing because a position is not offered as its own superior, and "Alheio"
    // because it belongs to another family.
    EXPECT_EQ(listados, (QStringList{u("Gerente"), u("Supervisor"), u("1")}));
    EXPECT_EQ(msgs.texts(), (QStringList{u("Tem certeza?"), u("Reporte adicionado com sucesso.")}));
    ASSERT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsTituloReporte->recordCount(), 1);
    // The filter left one record, so the button must have linked "Gerente" without a click on the
    // row.
    EXPECT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")
                  ->cdsTituloReporte->fieldByName(u("TituloIDReporte"))
                  .asInteger(),
              gerente);
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(f, test::controle<QAction>(f, "actExcluirReport"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o reporte selecionado?")});
    // Counts the whole table, without a filter, so no other reporting line may exist in the test
    // database.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloReporte")), 0);
    EXPECT_EQ(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsTituloReporte->recordCount(), 0);
}

// The first window shows when the functions page gets and loses its family; the second is opened
// in edition "CV", where that page is the only one in view.
TEST_P(OcupacaoJanela, FunctionsPageFollowsTheFamilyAndEditionCVShowsOnlyIt) {
    const qint64 a = familia(u("A primeira"));
    const qint64 b = familia(u("B segunda"));
    {
        auto* f = abre();
        abreFamilia(u("B segunda"));
        EXPECT_EQ(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes")->familiaID(), b);
        clicaAba(test::controle<QTabWidget>(f, "pgcDetalhe"), 1);
        EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabFuncoes"));
        EXPECT_EQ(test::controle<QTabWidget>(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes"), "pgcFuncoes")
                      ->currentIndex(),
                  0);
        retrato(f, "ocupacao-funcoes");
        // Back on the list, another family closes the page until "Detalhe" shows it.
        clicaAba(test::controle<QTabWidget>(f, "pgcPrincipal"), test::controle<QWidget>(f, "tabLista"));
        clicaFamilia(a);
        // 0 means that no family is loaded. Merely selecting another family in the list closes the
        // page and the positions; they are opened again from "Detalhe".
        EXPECT_EQ(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes")->familiaID(), 0);
        EXPECT_FALSE(test::controle<talvane::profiles::TdmOcupacao>(f, "dmOcupacao")->cdsTitulo->active());
        retrato(f, "ocupacao-lista");
        f->close();
        EXPECT_EQ(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes")->familiaID(), 0);
        delete f; // freed by the code that opened it
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first window must be gone from the lookup before the second one is opened.
    EXPECT_EQ(ui::janelaAberta<TfrmOcupacao>(), nullptr);

    // No family is chosen in this edition: the window goes straight to the functions of the first
    // family in the list, "A primeira".
    auto* f = abre(u("CV"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcPrincipal")->currentWidget(), test::controle<QWidget>(f, "tabDetalhe"));
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcDetalhe")->currentWidget(), test::controle<QWidget>(f, "tabFuncoes"));
    // The tab bars are hidden as well, so the user has no way to the list or to the positions.
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcPrincipal")->tabBar()->isVisible());
    EXPECT_FALSE(test::controle<QTabWidget>(f, "pgcDetalhe")->tabBar()->isVisible());
    EXPECT_FALSE(test::controle<QWidget>(f, "pnlFamilia")->isVisible());
    EXPECT_FALSE(test::controle<QWidget>(f, "pnlBotoesFamilia")->isVisible());
    EXPECT_FALSE(test::controle<QTabWidget>(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes"), "pgcFuncoes")
                     ->isTabVisible(1));
    EXPECT_EQ(test::controle<talvane::TfraOcupacaoFuncoes>(f, "fraFuncoes")->familiaID(), a);
}

// A family renamed and left for another in the list is written at once.
TEST_P(OcupacaoJanela, AFamilyLeftForAnotherIsWrittenAtOnce) {
    const qint64 comercial = familia(u("Comercial"));
    familia(u("Industrial"));
    auto* f = abre();
    abreFamilia(u("Comercial"));
    apaga(test::controle<QLineEdit>(f, "edtFamilia"));
    digita(test::controle<QLineEdit>(f, "edtFamilia"), u("Comercial e Vendas"));
    // No save command is given in between; going back to the list and opening another family is
    // what writes the new name.
    abreFamilia(u("Industrial"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    // Read from the database, since the data set would show the typed name even if it had not been
    // written.
    EXPECT_EQ(c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = :f"), {{u("f"), comercial}}).toString(),
              u("Comercial e Vendas"));
}

// Closing first meets a position that cannot be saved and then one that can, together with an
// edited family.
TEST_P(OcupacaoJanela, ClosingPostsPendingEditsAndStaysOpenOnARefusal) {
    const qint64 fam = familia(u("Comercial"));
    auto* f = abre();
    abreFamilia(u("Comercial"));
    // The top bar opens the salary updater.
    QString atualizador;
    // The dialog is only noted and rejected, so nothing is updated.
    msgs.dialogs[u("FrmAtualizadorPlanoCarreira")] = [&](QDialog* d) {
        atualizador = d->windowTitle();
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(f, test::controle<QAction>(f, "actAtualizarPlanoCarreira"));
    EXPECT_EQ(atualizador, u("Atualizador - Plano de Carreira"));
    msgs.clear();
    talvane::test::aperta(f, test::controle<QAction>(f, "actNovoTitulo"));
    digitaCelula("Codigo", u("K1"));
    // The new position has a code but no title. The close is refused with the same message as the
    // save command, and the row stays open for typing.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(msgs.texts(), QStringList{u("Campo Título deve ser informado.")});
    EXPECT_TRUE(f->isVisible());
    // Completes the same row, still current after the refusal, so the code "K1" is not typed
    // again.
    digitaCelula("Titulo", u("Caixa"));
    apaga(test::controle<QLineEdit>(f, "edtFamilia"));
    digita(test::controle<QLineEdit>(f, "edtFamilia"), u("Comercial e Vendas"));
    msgs.clear();
    // Two edits are pending now, the position and the family name, and one close writes both
    // without a question.
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Titulo WHERE FamiliaID = :f AND Titulo = 'Caixa'"), {{u("f"), fam}}), 1);
    EXPECT_EQ(c().scalar(u("SELECT Familia FROM Familia WHERE FamiliaID = :f"), {{u("f"), fam}}).toString(), u("Comercial e Vendas"));
}

// A position typed in the grid and saved, that another user changed
// meanwhile, stays pending after "Revisar" in the conflict box; closing the
// window tries it again and, while it cannot be written, keeps the window and
// the typed name.
TEST_P(OcupacaoJanela, ClosingKeepsAPositionLeftPendingByAConflict) {
    const qint64 fam = familia(u("Comercial"));
    const qint64 t = cargo(fam, u("Vendedor"));
    auto* f = abre();
    abreFamilia(u("Comercial"));
    clicaCargo(t);
    // Written straight to the database after the window has read the row, as another user would
    // do. The window still holds "Vendedor" as the old value, which no longer matches when it
    // saves.
    c().execute(u("UPDATE Titulo SET Titulo = 'Vendedor externo' WHERE TituloID = :t"), {{u("t"), t}});
    int conflitos = 0;
    msgs.dialogs[u("UpdateErrorDialog")] = [&](QDialog*) {
        ++conflitos;   // "Revisar", the choice the box starts on
        return int(QDialog::Accepted);
    };
    digitaCelula("Titulo", u("Vendedor interno"));
    QTest::mouseClick(f->findChild<QToolButton*>(u("spdSalvarTitulo")), Qt::LeftButton);
    EXPECT_EQ(conflitos, 1) << "one box for one save";
    // Fatal, because closing proves nothing below unless the position is still pending.
    ASSERT_GT(cargos()->changeCount(), 0);
    msgs.clear();
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(conflitos, 2) << "closing tries the pending position again";
    // Both values survive the second conflict: the typed one in the grid and the other user's in
    // the database.
    EXPECT_EQ(campoCargo("Titulo"), u("Vendedor interno"));
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM Titulo WHERE TituloID = :t"), {{u("t"), t}}).toString(), u("Vendedor externo"));
    // "Manter o meu valor" writes it; then the window closes.
    msgs.dialogs[u("UpdateErrorDialog")] = [&](QDialog* d) {
        // Replaces the first handler, so the third attempt is settled in favour of the typed name
        // and the close can go through.
        static_cast<ui::UpdateErrorDialog*>(d)->setAction(ReconcileAction::Merge);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(f->close());
    EXPECT_EQ(c().scalar(u("SELECT Titulo FROM Titulo WHERE TituloID = :t"), {{u("t"), t}}).toString(), u("Vendedor interno"));
}

// Runs each window test once per database engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, OcupacaoJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
