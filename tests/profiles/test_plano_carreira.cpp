// The career-plan page of the occupations window, through the window: the
// level save rules as a table (derived amounts, the starting salary rounded
// half to even, every refusal with its field and page), the numbering of a
// new level, the deletion refusals, the page locks and the level's lists, the
// removal of a function from every level, the requirement dialogs, the
// training and education pickers, the promotion sheet and the salary-survey
// consultation.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/report/document.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/updateerrordialog.h"
#include "moduletest.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "profiles/planocarreira/udmPlanoCarreira.h"
#include "profiles/planocarreira/ufraPlanoCarreira.h"
#include "profiles/planocarreira/ufrmAddGrauInstrucao.h"
#include "profiles/planocarreira/ufrmAddTreinamentoPlano.h"
#include "profiles/ocupacao/ufrmOcupacao.h"
#include "profiles/perfilideal/ufrmPerfilIdealFuncaoDetalheRelatorio.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <tuple>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using namespace talvane::profiles;

using talvane::test::guardaArquivo;
using talvane::test::retrato;

namespace {

using talvane::test::clicaAba;
using talvane::test::digitaNaCelula;
using talvane::test::dm;

// Reads one field of every row as text, in the dataset's current order. The walk moves the
// dataset's own cursor, so the bookmark puts it back on the row the window had chosen; without
// that, a check made halfway through a test would change what the next click acts on. A closed
// dataset gives an empty list, which a comparison reports as a plain mismatch.
QStringList coluna(ClientDataSet* ds, const char* campo) {
    QStringList out;
    if (!ds->active()) return out;
    const quint64 b = ds->bookmark();
    for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(u(campo)).asString();
    ds->gotoBookmark(b);
    return out;
}

// The numeric counterpart of coluna(), with the same bookmark and restore. It has no test for a
// closed dataset, so the caller must pass an open one.
QList<double> valores(ClientDataSet* ds, const char* campo) {
    QList<double> out;
    const quint64 b = ds->bookmark();
    for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(u(campo)).asFloat();
    ds->gotoBookmark(b);
    return out;
}

// Fixture for every test here. SetUp writes one family and one position, the helpers add levels
// and links straight to the database, abre() opens the window on that data, and the remaining
// helpers act through the grids as a user would. Rows written after abre() are seen only when the
// window reads its lists again, so most tests prepare their data first.
class PlanoCarreiraJanela : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        familia = testdata::familia(c(), empresa).nome(u("Comercial")).codigo(u("F1")).cria();
        cargo = testdata::cargo(c(), empresa, familia).nome(u("Vendedor")).codigo(u("C1")).cria();
    }
    // Runs after a test that passed and also after one that stopped halfway, so a level may still
    // be in insert or edit. The pending level is cancelled before close(), because closing tries
    // to save it and a refusal would keep the window open. Leftover scripted answers are dropped
    // first, so that none of them replies to a question asked while closing.
    void TearDown() override {
        if (frm) {
            msgs.answers.clear();
            test::controle<talvane::profiles::TdmPlanoCarreira>(
                test::controle<talvane::TfraPlanoCarreira>(frm, "fraPlanoCarreira"), "dmPlanoCarreira")
                ->cancelaNivel();
            frm->close();
            delete frm.data();
        }
        // Objects released with deleteLater() wait for an event loop that no longer runs here.
        // Delivering their deletion now destroys them before the base class takes down what it set
        // up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
    }
    // Writes a valid level directly, bypassing the save rules of the page. Both salaries grow with
    // the order: order 2 gives 2000 to 3000, with a time in the position of 0 to 12. An empty name
    // becomes "Nível 2". Returns the new row's id.
    qint64 nivel(qint64 t, int ordem, const QString& nome = QString()) {
        return testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), t)
            .com(u("Titulo"), nome.isEmpty() ? u("Nível %1").arg(ordem) : nome).com(u("Ordem"), ordem)
            .com(u("SalarioInicio"), 1000.0 * ordem).com(u("SalarioFim"), 1500.0 * ordem).com(u("Mes"), 0)
            .com(u("MesFim"), 12).cria();
    }
    // A function is tied to a position once per level, so a function present in two levels needs
    // two calls and makes two rows. The id returned is the key that the choices of
    // responsibilities and knowledge hang from.
    qint64 vinculo(qint64 t, qint64 funcao, qint64 plano) {
        return testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), t).com(u("AreaAtividadeID"), funcao)
            .com(u("TituloPlanoCarreiraID"), plano).cria();
    }

    // Opens the window on the family and the position, on "Plano de Carreira e Funções".
    TfraPlanoCarreira* abre(qint64 t = 0) {
        // The pointer is overwritten without deleting what it held. A test that opens the window
        // twice must close and delete the first one itself, as TearDown reaches only the last.
        frm = new TfrmOcupacao(dm->sessao, nullptr, u("T"));
        // Clicks are aimed at the rectangles of cells and tabs, so the window gets a real size and
        // is shown before the first one.
        frm->resize(1280, 860);
        frm->show();
        // The path follows the window from the outside in: the family decides which positions are
        // listed, the position decides which levels are, and the plan page comes last so that it
        // opens on the right position.
        escolhe(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsFamilia, "FamiliaID", familia);
        clicaAba(test::controle<QTabWidget>(frm, "pgcPrincipal"),
                 test::controle<QTabWidget>(frm, "pgcPrincipal")->indexOf(test::controle<QWidget>(frm, "tabDetalhe")));
        // Zero means the position made in SetUp; another id must belong to the family chosen
        // above, or the grid will not list it.
        escolhe(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsTitulo, "TituloID", t ? t : cargo);
        clicaAba(test::controle<QTabWidget>(frm, "pgcCargos"),
                 test::controle<QTabWidget>(frm, "pgcCargos")->indexOf(test::controle<QWidget>(frm, "tabPlanoCarreira")));
        EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcCargos")->currentWidget(),
                  test::controle<QWidget>(frm, "tabPlanoCarreira"));
        return test::controle<talvane::TfraPlanoCarreira>(frm, "fraPlanoCarreira");
    }
    // Looked up again on each call and never cached, so it follows frm when a test replaces the
    // window. Pointers a test kept from an earlier window are dead by then.
    TfraPlanoCarreira* pagina() { return test::controle<talvane::TfraPlanoCarreira>(frm, "fraPlanoCarreira"); }
    // The row of `ds` whose `campo` holds `valor` chosen by a click on it in
    // the grid that shows `ds`, its page brought forward first when another
    // one is in front.
    void escolhe(ClientDataSet* ds, const char* campo, const QVariant& valor) {
        // Several grids may show the same dataset on different pages. The first one found is kept
        // as a fallback, and a visible one replaces it, so a hidden grid is used only when no
        // visible grid shows the data.
        ui::DBGrid* g = nullptr;
        for (ui::DBGrid* x : frm->findChildren<ui::DBGrid*>())
            if (x->dataSet() == ds && (!g || x->isVisible())) g = x;
        ASSERT_NE(g, nullptr) << "no grid shows " << ds->objectName().toStdString();
        if (!g->isVisible()) talvane::test::trazPagina(g);
        // The search compares values by row number, and that same number is then clicked in the
        // grid. This relies on the grid showing its rows in the dataset's order. The first match
        // wins, so a value used to choose a row, such as a title, has to be unique in the list.
        const int f = ds->fieldByName(u(campo)).index();
        int linha = 0;
        while (linha < ds->recordCount() && ds->valueAt(linha, f) != valor) ++linha;
        // A fatal assertion inside a helper leaves only the helper, and the test goes on after the
        // call. The field and value are printed so that a later failure can be traced back to a
        // row that was not there.
        ASSERT_LT(linha, ds->recordCount()) << campo << " " << valor.toString().toStdString();
        clicaLinha(g, linha);
        // Confirms that the click really moved the dataset. Without this, a click that landed
        // elsewhere would let the test continue on the wrong row.
        ASSERT_EQ(ds->fieldByName(u(campo)).value(), valor);
    }
    ClientDataSet* niveis() {
        return test::controle<talvane::profiles::TdmPlanoCarreira>(pagina(), "dmPlanoCarreira")->cdsPlano;
    }
    // Clicks the centre of the row's first cell with a real mouse event. The rectangle is in
    // viewport coordinates, so the event goes to the viewport and not to the grid itself.
    void clicaLinha(DBGrid* g, int linha) {
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Types into a cell of the levels grid (empty text: clears it) and confirms with Enter.
    void digitaCelula(const QString& campo, const QString& texto) {
        // Acts on the row that is current in the grid, so the level must already be chosen, or
        // just inserted, before the call. The column is found by field name, which keeps the tests
        // independent of the order of the columns; a field with no column stops here with its
        // name.
        DBGrid* g = test::controle<talvane::ui::DBGrid>(pagina(), "dbgPlano");
        const int col = g->columnOfField(campo);
        const int linha = g->dataModel()->currentRow();
        ASSERT_GE(col, 0) << campo.toStdString();
        ASSERT_TRUE(digitaNaCelula(g, g->model()->index(linha, col), texto)) << campo.toStdString();
    }
    QString campoNivel(const char* campo) { return niveis()->fieldByName(u(campo)).asString(); }
    // Gives the field name of the column holding the grid's current cell, or an empty text when
    // there is no current cell. The refusal tests use it to check that the user is taken to the
    // value that has to be corrected.
    QString colunaFocada() {
        DBGrid* g = test::controle<talvane::ui::DBGrid>(pagina(), "dbgPlano");
        const int col = g->currentIndex().column();
        return col >= 0 ? g->columns().value(col).fieldName : QString();
    }

    // Stands in for the user in message boxes and dialogs: answers is the queue of yes/no replies,
    // files the queue of file names, dialogs the handlers run in place of a modal dialog, and
    // recorded keeps what was shown.
    ScriptedMessages msgs;
    // A guarded pointer: it turns null when the window is destroyed, so TearDown can tell whether
    // a test already deleted it.
    QPointer<TfrmOcupacao> frm;
    qint64 familia = 0, cargo = 0;
};

// ---- level save rules ------------------------------------------------------------------------------

TEST_P(PlanoCarreiraJanela, LevelSaveRulesAsATable) {
    // Three levels exist beforehand so that the numbering has something to follow: the first level
    // saved from the table must get order 4.
    for (int i = 1; i <= 3; ++i) nivel(cargo, i);
    auto* p = abre();
    ASSERT_EQ(niveis()->recordCount(), 3);

    // Values typed in the cells, in the grid's order; "" empties a cell, null leaves it alone.
    struct Caso {
        const char* caso;
        const char *titulo, *inicio, *reajuste, *fim, *mes, *mesFim;
        // Holds the only message expected. The whole list of messages is compared with it, so a
        // level that breaks a rule must produce one message and no more.
        const char* recusa;      // nullptr: saved
        const char* campo;       // the column focused with the refusal
        // Read only for rows that are saved; refused rows carry zeros here that nothing looks at.
        double fimSalvo, reajusteSalvo;
    };
    // The derived amounts can be redone by hand. 1000 with a raise of 50% gives 1500. From 3000 to
    // 4000 the raise is 1000 / 3000 = 33.33%, which replaces the 10 typed before. From 1234.56 to
    // 2000 it is 765.44 / 1234.56 = 62.001%, kept as 62. From 1.5 to 10 it is 8.5 / 1.5 = 566.67%,
    // so the ratio uses the amount as typed, while the rounded amount, 2, serves only to test for
    // zero.
    const Caso casos[] = {
        {"final salary from the raise", "Júnior", "1000", "50", nullptr, "0", "12", nullptr, nullptr, 1500, 50},
        {"a typed raise gives way to both salaries", "Pleno", "3000", "10", "4000", "0", "24", nullptr, nullptr, 4000, 33.33},
        {"raise from both salaries, rounded to cents", "Sênior", "1234,56", nullptr, "2000", "6", "36", nullptr, nullptr, 2000, 62},
        {"1,5 rounds to 2: accepted", "Trainee", "1,5", nullptr, "10", "0", "1", nullptr, nullptr, 10, 566.67},
        {"0,5 rounds to 0 (half to even)", "Estágio", "0,5", nullptr, "10", "0", "1",
         "Necessário informar um salário mínimo maior que zero.", "SalarioInicio", 0, 0},
        {"2,5 rounds to 2: accepted", "Aprendiz", "2,5", nullptr, "10", "0", "1", nullptr, nullptr, 10, 300},
        {"no starting salary", "Nível", nullptr, nullptr, "1000", "0", "12",
         "Necessário informar um salário mínimo maior que zero.", "SalarioInicio", 0, 0},
        {"a zero start with a raise forms no ratio", "Nível", "0", "10", nullptr, "0", "12",
         "Necessário informar um salário mínimo maior que zero.", "SalarioInicio", 0, 0},
        {"blank title", "   ", "1000", nullptr, "2000", "0", "12", "Necessário informar um título.", "Titulo", 0, 0},
        {"no final salary", "Nível", "1000", nullptr, nullptr, "0", "12",
         "Necessário informar um salário máximo maior que zero.", "SalarioFim", 0, 0},
        {"final salary 0", "Nível", "1000", nullptr, "0", "0", "12",
         "Necessário informar um salário máximo maior que zero.", "SalarioFim", 0, 0},
        {"final equal to start", "Nível", "2000", nullptr, "2000", "0", "12",
         "Necessário informar um salário mínimo menor que o salário máximo.", "SalarioInicio", 0, 0},
        {"no minimum time", "Nível", "1000", nullptr, "2000", nullptr, "12", "Necessário informar um tempo de cargo mínimo.",
         "Mes", 0, 0},
        {"negative minimum time", "Nível", "1000", nullptr, "2000", "-1", "12",
         "Necessário informar um tempo de cargo mínimo maior que zero.", "Mes", 0, 0},
        {"no maximum time", "Nível", "1000", nullptr, "2000", "0", nullptr, "Necessário informar um tempo de cargo máximo.",
         "MesFim", 0, 0},
        {"maximum time 0", "Nível", "1000", nullptr, "2000", "0", "0",
         "Necessário informar um tempo de cargo máximo maior que zero.", "MesFim", 0, 0},
        {"minimum equal to maximum", "Nível", "1000", nullptr, "2000", "12", "12",
         "O tempo de cargo mínimo deve ser menor que o tempo de cargo máximo.", "Mes", 0, 0},
    };
    // Follows the number of levels in the database: the three made above plus one for each
    // accepted row. It gives both the next expected order and the expected row count.
    int salvos = 3;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        msgs.clear();
        // Each row starts from a fresh insert. That works only because the previous row ended in
        // browse, either by being saved or by the cancel at the bottom of the loop.
        talvane::test::aperta(p, test::controle<QAction>(p, "actNovoPlano"));
        ASSERT_EQ(niveis()->state(), DataSetState::Insert);
        // A refused level must not use up a number: after a refusal and a cancel, salvos is
        // unchanged and the next new level expects the same order again.
        EXPECT_EQ(niveis()->fieldByName(u("Ordem")).asInteger(), salvos + 1) << "a new level comes last";
        digitaCelula(u("Titulo"), u(k.titulo));
        if (k.inicio) digitaCelula(u("SalarioInicio"), u(k.inicio));
        if (k.reajuste) digitaCelula(u("ReajusteMax"), u(k.reajuste));
        if (k.fim) digitaCelula(u("SalarioFim"), u(k.fim));
        if (k.mes) digitaCelula(u("Mes"), u(k.mes));
        if (k.mesFim) digitaCelula(u("MesFim"), u(k.mesFim));
        talvane::test::aperta(p, test::controle<QAction>(p, "actSalvarPlano"));
        // An accepted row must be silent, return to browse and reach the database. The count is
        // queried directly, so a level that merely stayed in the dataset's memory would fail here.
        if (!k.recusa) {
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
            ASSERT_EQ(niveis()->state(), DataSetState::Browse);
            ++salvos;
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreira WHERE TituloID = :t"), {{u("t"), cargo}}), salvos)
                << "the level is in the database";
            // The saved level is chosen again by its title before its amounts are read, so the
            // check does not depend on where the cursor stands after saving. The accepted titles
            // in the table are all different for this reason.
            escolhe(niveis(), "Titulo", u(k.titulo));
            EXPECT_NEAR(niveis()->fieldByName(u("SalarioFim")).asFloat(), k.fimSalvo, 1e-6);
            // The tolerance is tight enough to prove the rounding: an unrounded 33.3333... differs
            // from 33.33 by about 0.003 and would fail.
            EXPECT_NEAR(niveis()->fieldByName(u("ReajusteMax")).asFloat(), k.reajusteSalvo, 1e-9);
            continue;
        }
        // A refusal has to do four things: show its single message, leave the level in insert with
        // what was typed, keep the levels page in front, and put the focus on the column at fault.
        ASSERT_EQ(msgs.texts(), QStringList{u(k.recusa)});
        EXPECT_EQ(msgs.recorded.first().caption, u("Atenção"));
        EXPECT_EQ(niveis()->state(), DataSetState::Insert) << "the level stays in edit";
        EXPECT_EQ(test::controle<QTabWidget>(p, "pgcPlano")->currentWidget(), test::controle<QWidget>(p, "tabPlano"));
        EXPECT_EQ(colunaFocada(), u(k.campo));
        // Discards the refused level. If it stayed in insert, the next row of the table would not
        // begin with a new one.
        talvane::test::aperta(p, test::controle<QAction>(p, "actCancelarPlano"));
    }
    // Counts again after all the rows. Five of the table's levels are accepted, so with the three
    // initial ones the total is 8; a refused level that had slipped into the database would show
    // here.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreira WHERE TituloID = :t"), {{u("t"), cargo}}), salvos);

    // A level left without its order; then a refused level keeps the page when another page is asked for.
    escolhe(niveis(), "Titulo", u("Júnior"));
    digitaCelula(u("Ordem"), QString());
    msgs.clear();
    talvane::test::aperta(p, test::controle<QAction>(p, "actSalvarPlano"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário informar uma ordem.")});
    EXPECT_EQ(colunaFocada(), u("Ordem"));
    // Puts back the order this level was given, 4, as it was the first saved after the initial
    // three. The maximum time of 0 is then the only broken rule, so the next message can come from
    // nothing else.
    digitaCelula(u("Ordem"), u("4"));
    digitaCelula(u("MesFim"), u("0"));
    msgs.clear();
    // Nobody presses save this time. Asking for another page of the position is what triggers the
    // attempt to save, and the refusal has to undo the change of page.
    clicaAba(test::controle<QTabWidget>(frm, "pgcCargos"),
             test::controle<QTabWidget>(frm, "pgcCargos")->indexOf(test::controle<QWidget>(frm, "tabProcesso")));
    EXPECT_EQ(msgs.texts(), QStringList{u("Necessário informar um tempo de cargo máximo maior que zero.")});
    EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcCargos")->currentWidget(),
              test::controle<QWidget>(frm, "tabPlanoCarreira"));
    EXPECT_EQ(test::controle<QTabWidget>(p, "pgcPlano")->currentWidget(), test::controle<QWidget>(p, "tabPlano"));
    // Edit and not insert, because this level already exists in the database. The cancel that
    // follows drops both the emptied order and the zero time.
    EXPECT_EQ(niveis()->state(), DataSetState::Edit);
    talvane::test::aperta(p, test::controle<QAction>(p, "actCancelarPlano"));
    // The positions list now knows the position has a plan.
    escolhe(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsTitulo, "TituloID", cargo);
    EXPECT_TRUE(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")
                    ->cdsTitulo->fieldByName(u("calcPlanoConfigurado"))
                    .asBoolean());
}

// ---- deletion -------------------------------------------------------------------------------------------

TEST_P(PlanoCarreiraJanela, LevelDeletionRefusalsAndWhatGoesWithALevel) {
    // Each level has a single reason to be kept or not: the first has a linked function, the
    // second a person placed on it, the third only requirements. That way each result points to
    // one rule.
    const qint64 funcao = testdata::funcao(c(), empresa, familia).nome(u("Vendas")).cria();
    const qint64 comFuncao = nivel(cargo, 1, u("Com função"));
    vinculo(cargo, funcao, comFuncao);
    const qint64 comPessoa = nivel(cargo, 2, u("Com pessoa"));
    testdata::pessoa(c(), empresa).nome(u("Ana")).cargo(cargo).com(u("TituloPlanoCarreiraID"), comPessoa).cria();
    const qint64 requisitos = nivel(cargo, 3, u("Com requisitos"));
    const qint64 treino = testdata::treinamento(c(), empresa).titulo(u("NR-10")).cria();
    // The third level receives one requirement of each kind, a training, a degree of education and
    // an experience, so that the check at the end covers all three tables.
    testdata::linha(c(), u("TituloPlanoCarreiraTreinamento")).com(u("TituloPlanoCarreiraID"), requisitos).com(u("TreinamentoID"), treino).cria();
    const qint64 cat = testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Superior")).com(u("Tipo"), u("C")).cria();
    testdata::linha(c(), u("TituloPlanoCarreiraInstrucao")).com(u("TituloPlanoCarreiraID"), requisitos).com(u("CategoriaID"), cat)
        .com(u("Status"), u("Completo")).cria();
    const qint64 exp = testdata::linha(c(), u("BaseExperiencia")).com(u("EmpresaID"), empresa).com(u("Experiencia"), u("Vendas")).cria();
    testdata::linha(c(), u("TituloPlanoCarreiraBE")).com(u("TituloPlanoCarreiraID"), requisitos).com(u("BaseExperienciaID"), exp).cria();
    auto* p = abre();

    const struct {
        const char* caso;
        qint64 nivel;
        // The reply queued for a confirmation. The two refused levels have "yes" ready, yet the
        // expected texts hold only the refusal: the question must not be asked when the level
        // cannot be deleted.
        bool sim;
        QStringList textos;
        const char* pagina; // the page in front after the refusal
        bool excluido;
    } casos[] = {
        {"functions keep the level",
         comFuncao,
         true,
         {u("Remova o vínculo de funções do Plano de Carreira antes de excluir.")},
         "tabFuncaoCHR",
         false},
        {"people at the level keep it",
         comPessoa,
         true,
         {u("Existem colaboradores neste Plano de Carreira. Altere o Plano de Carreira deles antes de excluir.")},
         "tabPlano",
         false},
        {"No keeps it", requisitos, false, {u("Tem certeza que deseja excluir?")}, "tabPlano", false},
        {"requirements do not keep it", requisitos, true, {u("Tem certeza que deseja excluir?")}, "tabPlano", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        {
            // The previous case may have left another page in front, as the refusal for functions
            // does. The page is put back with the signals of pgcPlano blocked, so nothing
            // connected to its change of tab runs; the block ends with this scope, before the real
            // steps.
            const QSignalBlocker b(test::controle<QTabWidget>(p, "pgcPlano"));
            clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), test::controle<QWidget>(p, "tabPlano"));
        }
        // Called by hand to bring the page to its entry state, since the silent change of tab
        // above did not run its usual handling.
        p->entra();
        escolhe(niveis(), "TituloPlanoCarreiraID", k.nivel);
        msgs.clear();
        // A refused case never consumes its reply. Without this, the leftover "yes" would answer
        // the next question, and the case that says "no" would delete the level.
        msgs.answers.clear();
        msgs.answers.enqueue(k.sim);
        talvane::test::aperta(p, test::controle<QAction>(p, "actExcluirPlano"));
        EXPECT_EQ(msgs.texts(), k.textos);
        EXPECT_EQ(test::controle<QTabWidget>(p, "pgcPlano")->currentWidget(), test::controle<QWidget>(p, k.pagina));
        // Looks for this one level by id, so every case checks the database as well as the
        // message: 1 row while it is kept, 0 once it is deleted.
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :p"), {{u("p"), k.nivel}}),
                  k.excluido ? 0 : 1);
    }
    // Deleting a level has to take its requirement rows along. The queries use the id of the
    // deleted level, so rows left behind in any of the three tables are found.
    for (const char* t : {"TituloPlanoCarreiraTreinamento", "TituloPlanoCarreiraInstrucao", "TituloPlanoCarreiraBE"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1 WHERE TituloPlanoCarreiraID = :p").arg(u(t)), {{u("p"), requisitos}}), 0) << t;
    EXPECT_EQ(coluna(niveis(), "Titulo"), (QStringList{u("Com função"), u("Com pessoa")}));
}

// ---- requirement pages -------------------------------------------------------------------------------

TEST_P(PlanoCarreiraJanela, PageLocksListsAndRemovingAFunctionFromEveryLevel) {
    auto* p = abre();
    // No level: the requirement pages stay shut.
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgFuncaoCHR);
    EXPECT_EQ(test::controle<QTabWidget>(p, "pgcPlano")->currentWidget(), test::controle<QWidget>(p, "tabPlano"));
    // The first window was needed only for a position with no levels. It is closed and deleted
    // before the data is written, and a second one then opens on the new rows; the pointer p is
    // taken again for the same reason.
    frm->close();
    delete frm.data();

    const qint64 vendas = testdata::funcao(c(), empresa, familia).nome(u("Vendas")).cria();
    const qint64 caixa = testdata::funcao(c(), empresa, familia).nome(u("Caixa")).cria();
    // Júnior has both functions, Pleno has only Vendas and the third level has none. Vendas is in
    // two levels so that the removal further down can be seen to reach beyond the level on screen.
    const qint64 n1 = nivel(cargo, 1, u("Júnior")), n2 = nivel(cargo, 2, u("Pleno")), vazio = nivel(cargo, 3, u("Sem funções"));
    const qint64 l1 = vinculo(cargo, vendas, n1);
    vinculo(cargo, vendas, n2);
    vinculo(cargo, caixa, n1);
    // The choices of the link (Vendas, Júnior).
    const qint64 a1 = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), vendas).com(u("Atividade"), u("Atender")).com(u("Ordem"), 1).cria();
    const qint64 a2 = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), vendas).com(u("Atividade"), u("Negociar")).com(u("Ordem"), 2).cria();
    // The link gives the two activities the opposite order of their own: Atender is 1 in the
    // function but 2 here, Negociar 2 but 1. The list checked later can only come out as Negociar,
    // Atender if it follows the link.
    testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), l1).com(u("AtividadeID"), a1).com(u("Ordem"), 2).cria();
    testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), l1).com(u("AtividadeID"), a2).com(u("Ordem"), 1).cria();
    const qint64 grupo = testdata::linha(c(), u("GrupoCHA")).com(u("EmpresaID"), empresa).com(u("Nome"), u("Geral")).cria();
    // Writes the three rows that put an item on the level's list: the item itself, its link to the
    // function Vendas, and the choice of that link for Vendas at Júnior. Returns the ids of the
    // item and of its link to the function, which the specialist entry needs. The type, "C" or
    // "H", decides which page shows it.
    auto generico = [&](const char* d, const char* tipo) {
        const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), grupo)
                             .com(u("Descricao"), u(d)).com(u("Tipo"), u(tipo)).cria();
        const qint64 l = testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), vendas).com(u("GenericoCHAID"), g).cria();
        testdata::linha(c(), u("TAAAACHAGenerico")).com(u("TituloAreaAtividadeID"), l1).com(u("AreaAtividadeCHAGenericoID"), l).cria();
        return std::pair{g, l};
    };
    const auto [excel, linkExcel] = generico("Excel", "C");
    generico("Inglês", "C");
    generico("Comunicação", "H");
    // Only Excel gets a specialist entry. Inglês stays without one, which gives both outcomes for
    // the specialist grid when the row changes.
    const qint64 esp = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), excel)
                           .com(u("Descricao"), u("Tabelas dinâmicas")).cria();
    const qint64 linkEsp = testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), linkExcel)
                               .com(u("EspecialistaCHAID"), esp).cria();
    c().execute(u("INSERT INTO TAAAACHAEspecialista (TituloAreaAtividadeID, AreaAtividadeCHAEspecialistaID) VALUES (:l, :e)"),
                {{u("l"), l1}, {u("e"), linkEsp}});

    p = abre();
    // A level without functions: only "Função".
    escolhe(niveis(), "TituloPlanoCarreiraID", vazio);
    // With no functions the page itself opens, but clicking its second tab leads nowhere: those
    // lists belong to a function, and there is none to choose. The removal command is disabled for
    // the same reason.
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgFuncaoCHR);
    ASSERT_EQ(test::controle<QTabWidget>(p, "pgcPlano")->currentWidget(), test::controle<QWidget>(p, "tabFuncaoCHR"));
    EXPECT_EQ(test::controle<QLabel>(p, "lblNivelFuncao")->text(), u("  Função e C.H.R do Plano de Carreira:  Sem funções"));
    clicaAba(test::controle<QTabWidget>(p, "pgcCHR"), 1);
    EXPECT_EQ(test::controle<QTabWidget>(p, "pgcCHR")->currentWidget(), test::controle<QWidget>(p, "tabFuncao"));
    EXPECT_FALSE(test::controle<QAction>(p, "actExcluirFuncaoTitulo")->isEnabled());

    // The level is chosen on the levels page, so the test goes back there before taking another
    // one.
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgPlano);
    escolhe(niveis(), "TituloPlanoCarreiraID", n1);
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgFuncaoCHR);
    EXPECT_EQ(test::controle<QTabWidget>(p, "pgcCHR")->currentWidget(), test::controle<QWidget>(p, "tabFuncao"))
        << "entering selects \"Função\"";
    // Vendas was created first, so this result also shows that the list is ordered by name. The
    // click on row 1 just after depends on it: that row is Vendas.
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsFuncao, "Area"),
              (QStringList{u("Caixa"), u("Vendas")}));
    clicaLinha(test::controle<talvane::ui::DBGrid>(p, "dbgFuncao"), 1);
    clicaAba(test::controle<QTabWidget>(p, "pgcCHR"), 1);
    ASSERT_EQ(test::controle<QTabWidget>(p, "pgcCHR")->currentWidget(), test::controle<QWidget>(p, "tabResponsabilidade"));
    EXPECT_EQ(test::controle<QLabel>(p, "lblFuncao1")->text(), u("  Função:  Vendas"));
    EXPECT_EQ(
        coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsResponsabilidade, "Atividade"),
        (QStringList{u("Negociar"), u("Atender")}))
        << "in the order the ordering dialog gave";
    EXPECT_TRUE(test::controle<QAction>(p, "actOrder")->isEnabled());
    clicaAba(test::controle<QTabWidget>(p, "pgcCHR"), 2);
    // The same dataset serves this page and the next one, and each page fills it with its own
    // type. Here it holds the two "C" items; on the last tab it must hold only Comunicação, the
    // "H" one.
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsGenerico, "Descricao"),
              (QStringList{u("Excel"), u("Inglês")}));
    clicaLinha(test::controle<talvane::ui::DBGrid>(p, "dbgConhecimento"), 0);
    EXPECT_EQ(
        coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsEspecialista, "Descricao"),
        QStringList{u("Tabelas dinâmicas")});
    // The title of the specialist column follows the row chosen above it: it quotes the item's
    // name when there are entries and changes to a notice when there are none.
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(p, "dbgEspecialista")->columns().value(0).title,
              u("Conhecimento Especialista de \"Excel\":"));
    retrato(frm, "plano-carreira-conhecimento");
    clicaLinha(test::controle<talvane::ui::DBGrid>(p, "dbgConhecimento"), 1);
    EXPECT_TRUE(
        coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsEspecialista, "Descricao")
            .isEmpty());
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(p, "dbgEspecialista")->columns().value(0).title,
              u("Nenhum Conhecimento Especialita Encontrado"));
    clicaAba(test::controle<QTabWidget>(p, "pgcCHR"), 3);
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsGenerico, "Descricao"),
              QStringList{u("Comunicação")});

    // Removing Vendas from the position: every level loses it, with the choices under it.
    clicaAba(test::controle<QTabWidget>(p, "pgcCHR"), 0);
    escolhe(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsFuncao, "Area", u("Vendas"));
    msgs.clear();
    // The first attempt is answered with "no" and must leave both Vendas links in place, one for
    // Júnior and one for Pleno. Only the second attempt, answered with "yes", removes them.
    msgs.answers.enqueue(false);
    talvane::test::aperta(p, test::controle<QAction>(p, "actExcluirFuncaoTitulo"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja remover o vínculo do Cargo com a Função selecionada?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloAreaAtividade WHERE AreaAtividadeID = :a"), {{u("a"), vendas}}), 2);
    msgs.answers.enqueue(true);
    talvane::test::aperta(p, test::controle<QAction>(p, "actExcluirFuncaoTitulo"));
    // Zero and not one: the window stands on Júnior, but the command removes the function from the
    // position, so the Pleno link goes too. Caixa, linked to the same level, must keep its row.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloAreaAtividade WHERE AreaAtividadeID = :a"), {{u("a"), vendas}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloAreaAtividade WHERE AreaAtividadeID = :a"), {{u("a"), caixa}}), 1);
    // The choices were all written under the link (Vendas, Júnior), so its id is enough to find
    // any that outlived it.
    for (const char* t : {"TituloAreaAtividadeAtividade", "TAAAACHAGenerico", "TAAAACHAEspecialista"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1 WHERE TituloAreaAtividadeID = :l").arg(u(t)), {{u("l"), l1}}), 0) << t;
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsFuncao, "Area"),
              QStringList{u("Caixa")});
}

// The requirement dialogs are opened through their constructors; the lists are read again afterwards.
TEST_P(PlanoCarreiraJanela, RequirementDialogsRefreshTheLevelsLists) {
    const qint64 vendas = testdata::funcao(c(), empresa, familia).nome(u("Vendas")).cria();
    const qint64 n1 = nivel(cargo, 1);
    auto* p = abre();
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgFuncaoCHR);
    // Filled by the first handler and read by the second, which hangs an activity on that link.
    // Both capture it by reference, so the dialogs must be opened in this order.
    qint64 link = 0;
    // The handler takes the place of the user in the dialog: it writes the row the dialog would
    // have left and reports acceptance. What is under test is the page, which must read its list
    // again once the dialog returns.
    msgs.dialogs[u("talvane::TfrmOcupacaoTituloAreaAtividadeAdd")] = [&](QDialog*) {
        link = vinculo(cargo, vendas, n1);
        return int(QDialog::Accepted);
    };
    talvane::test::aperta(p, test::controle<QAction>(p, "actNovoFuncaoTitulo"));
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsFuncao, "Area"),
              QStringList{u("Vendas")});
    clicaAba(test::controle<QTabWidget>(p, "pgcCHR"), 1);
    ASSERT_EQ(test::controle<QTabWidget>(p, "pgcCHR")->currentWidget(), test::controle<QWidget>(p, "tabResponsabilidade"));
    // Ordering needs at least one responsibility. The command is disabled on the empty list and
    // must become enabled when the next dialog adds one, without the page being left and entered
    // again.
    EXPECT_FALSE(test::controle<QAction>(p, "actOrder")->isEnabled());
    msgs.dialogs[u("talvane::TfrmOcupacaoTituloAreaAtividadeCHRAdd")] = [&](QDialog*) {
        const qint64 a = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), vendas).com(u("Atividade"), u("Atender")).cria();
        testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), link).com(u("AtividadeID"), a).com(u("Ordem"), 0).cria();
        return int(QDialog::Accepted);
    };
    talvane::test::aperta(p, test::controle<QAction>(p, "actGerenciarCHN"));
    EXPECT_EQ(
        coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsResponsabilidade, "Atividade"),
        QStringList{u("Atender")});
    EXPECT_TRUE(test::controle<QAction>(p, "actOrder")->isEnabled());
    // The ordering handler changes nothing, so a flag is the only evidence that the command opened
    // its dialog.
    bool ordenou = false;
    msgs.dialogs[u("talvane::TfrmOrderResp")] = [&](QDialog*) {
        ordenou = true;
        return int(QDialog::Accepted);
    };
    talvane::test::aperta(p, test::controle<QAction>(p, "actOrder"));
    EXPECT_TRUE(ordenou);

    // "Adicionar Critério de Experiência": the experience base in level mode.
    const qint64 exp = testdata::linha(c(), u("BaseExperiencia")).com(u("EmpresaID"), empresa).com(u("Experiencia"), u("Varejo")).cria();
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgExperiencia);
    EXPECT_EQ(test::controle<QLabel>(p, "lblNivelExperiencia")->text(), u("  Experiências do Plano de Carreira:  Nível 1"));
    // The promotion sheet lists experiences, so its command stays disabled while the level has
    // none and is enabled as soon as the first one is added.
    EXPECT_FALSE(test::controle<QAction>(p, "actRelPromocao")->isEnabled());
    msgs.dialogs[u("frmSelectBaseExperiencia")] = [&](QDialog*) {
        testdata::linha(c(), u("TituloPlanoCarreiraBE")).com(u("TituloPlanoCarreiraID"), n1).com(u("BaseExperienciaID"), exp).cria();
        return int(QDialog::Accepted);
    };
    talvane::test::aperta(p, test::controle<QAction>(p, "actNovoCriterio"));
    EXPECT_EQ(
        coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsExperiencia, "Experiencia"),
        QStringList{u("Varejo")});
    EXPECT_TRUE(test::controle<QAction>(p, "actRelPromocao")->isEnabled());
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(p, test::controle<QAction>(p, "actExcluirCriterio"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Tem certeza que deseja excluir o critério selecionado?")});
    // Removing the criterion drops only the tie between the level and the experience. The list
    // becomes empty while the company's experience base still has its one row.
    EXPECT_TRUE(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsExperiencia->isEmpty());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM BaseExperiencia")), 1) << "the experience stays in the base";
}

// ---- pickers ---------------------------------------------------------------------------------------------

TEST_P(PlanoCarreiraJanela, TrainingPickerOffersTrainingsWithoutValidityAndAddsTheTickedOnes) {
    // Five trainings, of which two may be offered. Oratória has no validity set and Atendimento
    // has a validity of 0, which counts as none. NR-35 is left out for its 12 months, Boas-vindas
    // because the level already has it, and the last one because it belongs to another company.
    const qint64 n1 = nivel(cargo, 1);
    testdata::treinamento(c(), empresa).titulo(u("Oratória")).codigo(u("T2")).cria();
    testdata::treinamento(c(), empresa).titulo(u("Atendimento")).codigo(u("T1")).validade(0).cria();
    testdata::treinamento(c(), empresa).titulo(u("NR-35")).codigo(u("T3")).validade(12, u("M")).cria();
    const qint64 ja = testdata::treinamento(c(), empresa).titulo(u("Boas-vindas")).codigo(u("T0")).cria();
    testdata::treinamento(c(), outra).titulo(u("De outra empresa")).cria();
    testdata::linha(c(), u("TituloPlanoCarreiraTreinamento")).com(u("TituloPlanoCarreiraID"), n1).com(u("TreinamentoID"), ja).cria();
    auto* p = abre();
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgTreinamento);
    EXPECT_EQ(test::controle<QLabel>(p, "lblNivelTreinamento")->text(), u("  Treinamentos do Plano de Carreira:  Nível 1"));
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsTreinamento, "Titulo"),
              QStringList{u("Boas-vindas")});

    // The training register is another command's window, opened through the registry.
    test::permiteComando(dm->sessao, "actTreinamento", "frmGestaoTreinamento");
    // Simulates a user who registers a training and then closes the register. It returns Rejected
    // on purpose: the picker has to read its list again whatever the register's result was.
    msgs.dialogs[u("frmGestaoTreinamento")] = [&](QDialog*) {
        testdata::treinamento(c(), empresa).titulo(u("Liderança")).cria();
        return int(QDialog::Rejected);
    };
    // Collected inside the handler, while the dialog exists, and compared after it has gone.
    QStringList oferecidos, depoisGerenciar;
    QString total;
    // This handler receives the real dialog and works its controls. It returns the dialog's own
    // result, so the page sees the outcome that the confirm button produced and not one made up by
    // the test.
    msgs.dialogs[u("frmAddTreinamentoPlano")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmAddTreinamentoPlano*>(d);
        oferecidos = coluna(test::controle<talvane::data::ClientDataSet>(f, "cdsTreinamento"), "Titulo");
        total = test::controle<QLabel>(f, "lblTotal")->text();
        // Confirming with nothing ticked is refused with a message.
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        // Each click on a row switches its tick. Oratória is clicked once and Atendimento twice,
        // which leaves one tick, on row 1.
        clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgTreinamento"), 1); // Oratória
        clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgTreinamento"), 0); // Atendimento
        clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgTreinamento"), 0); // Atendimento again: no tick
        EXPECT_EQ(f->marcados().size(), 1);
        // "Gerenciar Treinamentos": the register opens and the list is read again, ticks kept.
        QTest::mouseClick(test::controle<QPushButton>(f, "btnGerenciar"), Qt::LeftButton);
        depoisGerenciar = coluna(test::controle<talvane::data::ClientDataSet>(f, "cdsTreinamento"), "Titulo");
        // The new training sorts between the other two, so Oratória moves from row 1 to row 2. The
        // tick has to follow the training and not the row number: otherwise Liderança would be the
        // one added, and the check of the level's list below would fail.
        EXPECT_EQ(f->marcados().size(), 1);
        EXPECT_EQ(test::controle<QLabel>(f, "lblTotal")->text(), u("Total de treinamentos: 3"));
        QTest::mouseClick(test::controle<QPushButton>(f, "btnConfirmar"), Qt::LeftButton);
        return f->result();
    };
    talvane::test::aperta(p, test::controle<QAction>(p, "actNovoTreinamento"));
    EXPECT_EQ(oferecidos, (QStringList{u("Atendimento"), u("Oratória")}));
    EXPECT_EQ(total, u("Total de treinamentos: 2"));
    EXPECT_EQ(depoisGerenciar, (QStringList{u("Atendimento"), u("Liderança"), u("Oratória")}));
    EXPECT_TRUE(msgs.saw(u("Selecione ao menos um treinamento.")));
    EXPECT_TRUE(msgs.saw(u("Treinamento(s) adicionado(s) com sucesso.")));
    // Only the ticked training joins the one the level already had. Atendimento, whose tick was
    // taken off, and Liderança, which never had one, stay out.
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsTreinamento, "Titulo"),
              (QStringList{u("Boas-vindas"), u("Oratória")}));

    escolhe(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsTreinamento, "Titulo",
            u("Oratória"));
    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(p, test::controle<QAction>(p, "actExcluirTreinamento"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja mesmo remover esse treinamento?")});
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsTreinamento, "Titulo"),
              QStringList{u("Boas-vindas")});
    // Five trainings were created at the start and the sixth came from the register. Removing one
    // from the level takes away the requirement and leaves the register as it was.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Treinamento")), 6) << "the training itself stays";
}

TEST_P(PlanoCarreiraJanela, EducationPickerNeedsACategoryAndKeepsTheStatus) {
    // This level receives the degree of education; its id is used at the end to confirm that the
    // row was saved under it.
    const qint64 n1 = nivel(cargo, 1);
    auto* p = abre();
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgInstrucao);
    EXPECT_EQ(test::controle<QLabel>(p, "lblNivelInstrucao")->text(),
              u("  Grau de Instrução do Plano de Carreira:  Nível 1"));
    // No course category yet: nothing to save.
    bool salvarHabilitado = true;
    msgs.dialogs[u("frmAddGrauInstrucao")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmAddGrauInstrucao*>(d);
        salvarHabilitado = test::controle<QPushButton>(f, "btnSalvar")->isEnabled();
        EXPECT_TRUE(test::controle<QRadioButton>(f, "rbCompleto")->isChecked());
        return int(QDialog::Rejected);
    };
    talvane::test::aperta(p, test::controle<QAction>(p, "actAddGrauInstrucao"));
    EXPECT_FALSE(salvarHabilitado);

    // Four categories to tell the filter apart: two of type "C" in this company, one of type "B",
    // and one of type "C" in another company. Only the first two may be offered, sorted by title,
    // which puts Superior on row 1.
    testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Superior")).com(u("Tipo"), u("C")).cria();
    testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Médio")).com(u("Tipo"), u("C")).cria();
    testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Orçamento")).com(u("Tipo"), u("B")).cria();
    testdata::linha(c(), u("Categoria")).com(u("EmpresaID"), outra).com(u("Titulo"), u("Alheia")).com(u("Tipo"), u("C")).cria();
    QStringList oferecidas;
    msgs.dialogs[u("frmAddGrauInstrucao")] = [&](QDialog* d) {
        auto* f = static_cast<TfrmAddGrauInstrucao*>(d);
        oferecidas = coluna(test::controle<talvane::data::ClientDataSet>(f, "cdsCategoria"), "Titulo");
        EXPECT_TRUE(test::controle<QPushButton>(f, "btnSalvar")->isEnabled());
        clicaLinha(test::controle<talvane::ui::DBGrid>(f, "dbgCategoria"), 1); // Superior
        // Changes the choice from the default seen in the first opening, rbCompleto. If the dialog
        // ignored the radio buttons and saved the default, the status checked below would give it
        // away.
        QTest::mouseClick(test::controle<QRadioButton>(f, "rbIncompleto"), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(f, "btnSalvar"), Qt::LeftButton);
        return f->result();
    };
    msgs.clear();
    talvane::test::aperta(p, test::controle<QAction>(p, "actAddGrauInstrucao"));
    EXPECT_EQ(oferecidas, (QStringList{u("Médio"), u("Superior")}));
    EXPECT_EQ(msgs.texts(), QStringList{u("Salvo com sucesso.")});
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsInstrucao, "Titulo"),
              QStringList{u("Superior")});
    EXPECT_EQ(coluna(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsInstrucao, "Status"),
              QStringList{u("Incompleto")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloPlanoCarreiraInstrucao WHERE TituloPlanoCarreiraID = :p"), {{u("p"), n1}}), 1);

    msgs.clear();
    msgs.answers.enqueue(true);
    talvane::test::aperta(p, test::controle<QAction>(p, "actDeleteGrauInstrucao"));
    EXPECT_EQ(msgs.texts(), QStringList{u("Deseja mesmo excluir o Grau de instrução selecionado?")});
    // The dataset is checked right after the command, without leaving the page, so the list has to
    // reflect the deletion at once.
    EXPECT_TRUE(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsInstrucao->isEmpty());
}

// ---- promotion sheet -----------------------------------------------------------------------------------

TEST_P(PlanoCarreiraJanela, PromotionSheetListsTheLevelsExperiencesAndPrintsWithoutALogo) {
    const qint64 n1 = nivel(cargo, 1, u("Pleno"));
    // Created in reverse alphabetical order. The sheet must print them as the list shows them,
    // sorted by name, so following the order of creation would be noticed.
    for (const char* e : {"Negociação com grandes contas", "Atendimento ao cliente", "Abertura de mercado"}) {
        const qint64 id = testdata::linha(c(), u("BaseExperiencia")).com(u("EmpresaID"), empresa).com(u("Experiencia"), u(e)).cria();
        testdata::linha(c(), u("TituloPlanoCarreiraBE")).com(u("TituloPlanoCarreiraID"), n1).com(u("BaseExperienciaID"), id).cria();
    }
    auto* p = abre();
    clicaAba(test::controle<QTabWidget>(p, "pgcPlano"), pgExperiencia);
    // Chooses the second experience, not the first. Printing goes through the whole list, and the
    // last check of this test expects the cursor to be back on this row; recNo() counts from 1,
    // hence the 2 there.
    clicaLinha(test::controle<talvane::ui::DBGrid>(p, "dbgExperiencia"), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u("promocao.pdf"));
    // Takes the place of the options dialog, sending the report to a PDF file. The file name asked
    // for next comes from the queue filled just below, so both must be ready before the command is
    // pressed.
    msgs.dialogs[u("frmOpcoesRelatorio")] = [](QDialog* d) {
        static_cast<TfrmOpcoesRelatorio*>(d)->defineDestino(TfrmOpcoesRelatorio::ArquivoPdf);
        return int(QDialog::Accepted);
    };
    msgs.files.enqueue(pdf);
    talvane::test::aperta(p, test::controle<QAction>(p, "actRelPromocao"));
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_TRUE(msgs.texts().first().startsWith(u("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.")));
    // A reference to the document held by the page, so the contents are checked as text without
    // reading the PDF. It can be used only while the page exists.
    const report::Document& d = p->promocao();
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.pageTexts(0);
    for (const char* e : {"Avaliação de Promoção", "Cargo:", "Vendedor", "Plano de Carreira:", "Pleno", "Cargo Atual:",
                          "Plano de Carreira Atual:", "Colaborador:", "Data:", "Avaliador:", "Critérios", "Página 1 / 1"})
        EXPECT_TRUE(t.contains(u(e))) << e;
    // indexOf() gives -1 for a text that is not found. Requiring the first to be at least 0 and
    // the other two to increase therefore proves at once that all three are printed and in which
    // order.
    const int a = t.indexOf(u("Abertura de mercado")), b = t.indexOf(u("Atendimento ao cliente")),
              n = t.indexOf(u("Negociação com grandes contas"));
    EXPECT_TRUE(a >= 0 && a < b && b < n) << "one line per experience, in the list's order";
    EXPECT_TRUE(QFile::exists(pdf));
    guardaArquivo(pdf, u("promocao"));
    EXPECT_EQ(test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsExperiencia->recNo(), 2)
        << "the row chosen before stays chosen";
}

// ---- salary survey --------------------------------------------------------------------------------------

TEST_P(PlanoCarreiraJanela, SurveyCommandsFollowTheFamilysTemplate) {
    // The two commands depend on the family's parent id and not always together: with 404 the
    // result can be consulted but not printed, with 405 and 406 both are possible, and with 407 or
    // no parent at all neither is shown.
    const struct {
        QVariant pai;
        bool consulta, imprime;
    } casos[] = {{404, true, false}, {405, true, true}, {406, true, true}, {407, false, false}, {QVariant(), false, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pai.toString().toStdString());
        // The parent is changed in the database before the window opens, so each case needs a
        // window of its own, closed and deleted at the end of the pass.
        c().execute(u("UPDATE Familia SET FamiliaIDPai = :p WHERE FamiliaID = :f"), {{u("p"), k.pai}, {u("f"), familia}});
        auto* p = abre();
        EXPECT_EQ(test::controle<QAction>(p, "actResultPesq")->isVisible(), k.consulta);
        EXPECT_EQ(test::controle<QAction>(p, "actRelatorioPesquisaSalario")->isVisible(), k.imprime);
        frm->close();
        delete frm.data();
    }
}

TEST_P(PlanoCarreiraJanela, SurveyConsultationShowsThePeersLevels) {
    // The template position and two peers in a survey group with the company.
    c().execute(u("UPDATE Familia SET FamiliaIDPai = 405 WHERE FamiliaID = :f"), {{u("f"), familia}});
    // The template family and position belong to no company. The company's position and those of
    // its peers all point to the same template position, and that shared parent is what lets their
    // levels be compared.
    const qint64 modelo = testdata::familia(c(), QVariant()).nome(u("Modelo")).cria();
    const qint64 analista = testdata::cargo(c(), QVariant(), modelo).nome(u("Vendedor")).cria();
    c().execute(u("UPDATE Titulo SET TituloIDPai = :m WHERE TituloID = :t"), {{u("m"), analista}, {u("t"), cargo}});
    // Its parent, 999, is shared by no peer, so the consultation of this position must find
    // nothing.
    const qint64 semResultado = testdata::cargo(c(), empresa, familia).nome(u("Gerente")).com(u("TituloIDPai"), 999).cria();
    const qint64 pesquisa = testdata::linha(c(), u("PesquisaSalario")).com(u("Referente"), u("Março/2026")).cria();
    testdata::linha(c(), u("PesquisaSalarioGrupo")).com(u("PesquisaSalarioGrupoID"), 1).cria();
    auto membro = [&](qint64 e) {
        testdata::linha(c(), u("PesquisaSalarioGrupoEmpresa")).com(u("PesquisaSalarioGrupoID"), 1).com(u("EmpresaID"), e).cria();
    };
    membro(empresa);
    // Creates a peer company with everything the consultation is given here: the survey it
    // answered, its registration row, its place in the group, and a visible position under the
    // template with the levels listed. Each level gives its order, both salaries and the type of
    // the amounts, "M" or "H".
    auto par = [&](const char* nome, std::initializer_list<std::tuple<int, double, double, const char*>> niveis) {
        const qint64 e = testdata::empresa(c()).nome(u(nome)).com(u("TipoPesquisaSalario"), u("P")).com(u("PesquisaSalarioID"), pesquisa).cria();
        testdata::linha(c(), u("UsuarioPCWeb")).com(u("EmpresaID"), e).com(u("Etapa"), 4).cria();
        membro(e);
        const qint64 f = testdata::familia(c(), e).cria();
        const qint64 t = testdata::cargo(c(), e, f).com(u("TituloIDPai"), analista).com(u("Visible"), 1).cria();
        for (const auto& [ordem, inicio, fim, tipo] : niveis)
            testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), t).com(u("Titulo"), u("x")).com(u("Ordem"), ordem)
                .com(u("SalarioInicio"), inicio).com(u("SalarioFim"), fim).com(u("Tipo"), u(tipo)).cria();
    };
    // Level 1 averages the two peers: (2000 + 2500) / 2 = 2250 and (3000 + 3500) / 2 = 3250. Level
    // 2 exists only in Alfa and is of type "H", so its 10 and 15 are multiplied by 220 hours,
    // giving 2200 and 3300. Mixing both types shows that they are brought to the same unit.
    par("Alfa", {{1, 2000, 3000, "M"}, {2, 10, 15, "H"}});
    par("Beta", {{1, 2500, 3500, "M"}});
    nivel(cargo, 1, u("Júnior"));
    nivel(cargo, 2, u("Pleno"));

    auto* p = abre();
    EXPECT_FALSE(test::controle<QGroupBox>(p, "pnlPesquisa")->isVisible());
    ASSERT_TRUE(test::controle<QAction>(p, "actResultPesq")->isVisible());
    talvane::test::aperta(p, test::controle<QAction>(p, "actResultPesq"));
    ASSERT_TRUE(test::controle<QGroupBox>(p, "pnlPesquisa")->isVisible());
    EXPECT_EQ(test::controle<QGroupBox>(p, "pnlPesquisa")->title(), u("Resultado da pesquisa salarial"));
    EXPECT_EQ(test::controle<QLabel>(p, "lblReferencia")->text(), u("(Pesquisa realizada em Março/2026)"));
    EXPECT_FALSE(test::controle<QLabel>(p, "lblNenhumResultado")->isVisible());
    EXPECT_TRUE(test::controle<talvane::ui::DBGrid>(p, "dbgPesquisa")->isVisible());
    ClientDataSet* r = test::controle<talvane::profiles::TdmPlanoCarreira>(p, "dmPlanoCarreira")->cdsPesquisa;
    EXPECT_EQ(coluna(r, "Titulo"), (QStringList{u("Nivel 1"), u("Nivel 2")}));
    EXPECT_EQ(valores(r, "SalarioInicio"), (QList<double>{2250, 2200}));
    EXPECT_EQ(valores(r, "SalarioFim"), (QList<double>{3250, 3300}));
    EXPECT_EQ(r->recNo(), 1);
    // The hourly labels divide the row's amounts by the same 220: 2250 / 220 = 10.227, shown as
    // 10,23, and 3250 / 220 = 14.773, shown as 14,77.
    EXPECT_EQ(test::controle<QLabel>(p, "lblHoraInicio")->text(), u("  Salário Início (Hora): R$ 10,23"));
    EXPECT_EQ(test::controle<QLabel>(p, "lblHoraFim")->text(), u("Salário Final (Hora): R$ 14,77  "));
    // Choosing the second level has to update both labels. 2200 and 3300 divided by 220 return
    // exactly the 10 and 15 that the peer reported.
    clicaLinha(test::controle<talvane::ui::DBGrid>(p, "dbgPesquisa"), 1);
    EXPECT_EQ(test::controle<QLabel>(p, "lblHoraInicio")->text(), u("  Salário Início (Hora): R$ 10,00"));
    EXPECT_EQ(test::controle<QLabel>(p, "lblHoraFim")->text(), u("Salário Final (Hora): R$ 15,00  "));
    retrato(frm, "plano-carreira-pesquisa");

    // "Esconder", and entering the page again, hide the result.
    QCoreApplication::processEvents();   // the panel is laid out once shown
    QTest::mouseClick(test::controle<QPushButton>(p, "btnEsconder"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<QGroupBox>(p, "pnlPesquisa")->isVisible());
    // The result is shown again first, so that what follows proves a second way of hiding it:
    // leaving for the positions page and coming back with another position.
    talvane::test::aperta(p, test::controle<QAction>(p, "actResultPesq"));
    EXPECT_TRUE(test::controle<QGroupBox>(p, "pnlPesquisa")->isVisible());
    clicaAba(test::controle<QTabWidget>(frm, "pgcCargos"),
             test::controle<QTabWidget>(frm, "pgcCargos")->indexOf(test::controle<QWidget>(frm, "tabCargos")));
    escolhe(test::controle<talvane::profiles::TdmOcupacao>(frm, "dmOcupacao")->cdsTitulo, "TituloID", semResultado);
    clicaAba(test::controle<QTabWidget>(frm, "pgcCargos"),
             test::controle<QTabWidget>(frm, "pgcCargos")->indexOf(test::controle<QWidget>(frm, "tabPlanoCarreira")));
    EXPECT_FALSE(test::controle<QGroupBox>(p, "pnlPesquisa")->isVisible());
    // A position nobody reported.
    talvane::test::aperta(p, test::controle<QAction>(p, "actResultPesq"));
    // With no peers the panel still opens, but a notice takes the place of the grid and of the
    // hourly amounts, so the user does not see the figures of the position consulted before.
    EXPECT_TRUE(test::controle<QGroupBox>(p, "pnlPesquisa")->isVisible());
    EXPECT_TRUE(test::controle<QLabel>(p, "lblNenhumResultado")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(p, "lblNenhumResultado")->text(), u("Nenhum resultado encontrado para este cargo."));
    EXPECT_FALSE(test::controle<talvane::ui::DBGrid>(p, "dbgPesquisa")->isVisible());
    EXPECT_FALSE(test::controle<QLabel>(p, "lblHoraInicio")->isVisible());
}

// A level typed in the grid and saved, that another user changed meanwhile,
// stays pending after "Revisar" in the conflict box; closing the window tries
// it again and, while it cannot be written, keeps the window and the typed name.
TEST_P(PlanoCarreiraJanela, ClosingKeepsALevelLeftPendingByAConflict) {
    const qint64 n1 = nivel(cargo, 1, u("Júnior"));
    auto* p = abre();
    escolhe(niveis(), "TituloPlanoCarreiraID", n1);
    // Written behind the window's back, after it read the level. The dataset still holds "Júnior"
    // as the original title, so saving finds a different value in the database and opens the
    // conflict box.
    c().execute(u("UPDATE TituloPlanoCarreira SET Titulo = 'Júnior A' WHERE TituloPlanoCarreiraID = :n"), {{u("n"), n1}});
    // Counts how often the conflict box opens: once for the save button and once more for the
    // attempt to close.
    int conflitos = 0;
    msgs.dialogs[u("UpdateErrorDialog")] = [&](QDialog*) {
        ++conflitos;   // "Revisar", the choice the box starts on
        return int(QDialog::Accepted);
    };
    digitaCelula(u("Titulo"), u("Júnior I"));
    QTest::mouseClick(p->findChild<QToolButton*>(u("spdSalvarPlano")), Qt::LeftButton);
    EXPECT_EQ(conflitos, 1);
    // The save did not reach the database, so the change must still be counted as pending. The
    // rest of the test has no meaning without it, hence the fatal assertion.
    ASSERT_GT(niveis()->changeCount(), 0);
    msgs.clear();
    // close() returns false when the window refuses to close. The handler still answers with the
    // same choice, so the level cannot be written and the window has to stay, with the typed title
    // in it.
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(conflitos, 2) << "closing tries the pending level again";
    EXPECT_EQ(campoNivel("Titulo"), u("Júnior I"));
    // Reads the title straight from the database, past the dataset, to tell what was written from
    // what is only on screen.
    auto gravado = [&] {
        return c().scalar(u("SELECT Titulo FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :n"), {{u("n"), n1}}).toString();
    };
    EXPECT_EQ(gravado(), u("Júnior A"));
    // The second handler settles the conflict with a merge. The pending title is then written over
    // the other user's, nothing is left pending and the same close() now succeeds.
    msgs.dialogs[u("UpdateErrorDialog")] = [&](QDialog* d) {
        static_cast<ui::UpdateErrorDialog*>(d)->setAction(ReconcileAction::Merge);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(frm->close());
    EXPECT_EQ(gravado(), u("Júnior I"));
}

// Runs every test of the fixture once for each database engine that testEngines() gives, with the
// engine in the test's name. The SQL written in these tests therefore has to be accepted by all of
// them.
INSTANTIATE_TEST_SUITE_P(Engines, PlanoCarreiraJanela, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
