// What a position requires at one career-plan level, through its three
// windows: the functions linked at the level (double click, search, the
// company's rows only, the choices going with a removed link), the
// responsibilities, knowledge, skill and specialist choices of one link
// (toggle buttons, double clicks, a specialist item bringing its knowledge
// item, a knowledge item taking its specialist choices, whole-list choices
// in one transaction, the status of use, the grid layouts) and the order of
// the chosen responsibilities (unnumbered rows, gaps, one transaction).

#include "core/data/clientdataset.h"
#include "controle.h"
#include "colunas.h"
#include "core/data/connection.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_file.h"
#include "moduletest.h"
#include "profiles/requisitos/udmOcupacaoTituloAreaAtividadeAdd.h"
#include "profiles/requisitos/udmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "profiles/requisitos/udmOrderResp.h"
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeAdd.h"
#include "profiles/requisitos/ufrmOcupacaoTituloAreaAtividadeCHRAdd.h"
#include "profiles/requisitos/ufrmOrderResp.h"
#include "testdata.h"
#include "imagens.h"
#include "teclado.h"
#include "texto.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd;
using talvane::profiles::UsoPlano;

using talvane::test::retrato;

namespace {

using talvane::test::digita;

using talvane::test::valoresDaColuna;
using talvane::test::dm;

// Clicks through the viewport, so the row goes through the grid's own hit testing. The target is
// the dataset's current row, so a test must first choose a row with vaiPara. A negative current
// row is raised to 0; with no rows the index is invalid and its rectangle empty, and
// EnablingFollowsTheRows relies on that click changing nothing.
void duploClique(DBGrid* g) {
    const int linha = std::max(0, g->dataModel()->currentRow());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 1)).center());
}

// A position with three levels in a family with two functions of the company
// ("Analista" with responsibilities, knowledge, specialist and skill items;
// "Gerente"), a function of another family and a family of the other company.
class RequisitosNivelTest : public talvane::test::SignedInCompanyTest {
protected:
    // The base SetUp has to come first: c(), empresa and outra are used by the lines below. The
    // rows are then made parents first, as each one needs the id returned for the one above it.
    void SetUp() override {
        SignedInCompanyTest::SetUp();
        // The windows keep grid layouts in the temporary folder: one of the
        // test's own, so that tests running at once never share them. Set
        // once the database stands, whose schema copy is kept in the shared
        // temporary folder and made once, not for every test.
        tmpdirAntes = qgetenv("TMPDIR");
        // Qt takes its temporary folder from TMPDIR on Unix, so from here on whatever asks for
        // that folder gets this test's own. TearDown puts the former value back, since the
        // variable belongs to the whole process and would outlive the test.
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        familia = testdata::familia(c(), empresa).cria();
        cargo = testdata::cargo(c(), empresa, familia).nome(u("Contador")).cria();
        // The Ordem values run against the order of creation and are not alphabetical either, so a
        // list of levels that sorts in one of these ways can be told from the others.
        junior = nivel(cargo, u("Júnior"), 3);
        pleno = nivel(cargo, u("Pleno"), 2);
        senior = nivel(cargo, u("Sênior"), 1);
        analista = testdata::funcao(c(), empresa, familia).nome(u("Analista")).cria();
        gerente = testdata::funcao(c(), empresa, familia).nome(u("Gerente")).cria();
        // Same company, other family: must stay out of the list of functions.
        testdata::funcao(c(), empresa, testdata::familia(c(), empresa).nome(u("Outra")).cria()).nome(u("Fora da família")).cria();
        const qint64 familiaOutra = testdata::familia(c(), outra).cria();
        // The other company's function is given this family's id on purpose. A list that filtered
        // by family alone would show it; the expected two names hold only if the company is
        // checked too.
        testdata::funcao(c(), outra, familiaOutra).nome(u("Da outra empresa")).com(u("FamiliaID"), familia).cria();

        // Inserted out of alphabetical order, so the sorted lists expected later cannot come from
        // the order of the ids. "Conciliar contas" gets the first id, which is why
        // EnablingFollowsTheRows, deleting the lowest id first, loses that one first and
        // "Balancete" last.
        for (const char* t : {"Conciliar contas", "Apurar impostos", "Balancete"})
            resp[QString::fromUtf8(t)] = testdata::linha(c(), u("Atividade")).com(u("AreaAtividadeID"), analista).com(u("Atividade"), u(t)).cria();
        const qint64 grupo = testdata::linha(c(), u("GrupoCHA")).com(u("Nome"), u("Geral")).com(u("EmpresaID"), empresa).cria();
        // Makes the company's item and its row under "Analista", and returns the id of the second.
        // The choices of a link refer to that row, not to the item itself. Tipo "C" puts the item
        // on the knowledge tab and "H" on the skill tab.
        auto item = [&](const char* d, const char* tipo) {
            const qint64 g = testdata::linha(c(), u("GenericoCHA")).com(u("EmpresaID"), empresa).com(u("GrupoCHAID"), grupo)
                                 .com(u("Descricao"), u(d)).com(u("Tipo"), QString::fromLatin1(tipo)).cria();
            return testdata::linha(c(), u("AreaAtividadeCHAGenerico")).com(u("AreaAtividadeID"), analista).com(u("GenericoCHAID"), g).cria();
        };
        // A specialist item hangs from the knowledge item, while its row under the function hangs
        // from the function's knowledge row. Only the latter is passed in, so the item's id is
        // looked up first. The id returned is again that of the function's row, the one the
        // choices refer to.
        auto especialista = [&](qint64 link, const char* d) {
            const qint64 generico = c().scalar(u("SELECT GenericoCHAID FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeCHAGenericoID = :l"),
                                               {{u("l"), link}}).toLongLong();
            const qint64 e = testdata::linha(c(), u("EspecialistaCHA")).com(u("EmpresaID"), empresa).com(u("GenericoCHAID"), generico)
                                 .com(u("Descricao"), u(d)).cria();
            return testdata::linha(c(), u("AreaAtividadeCHAEspecialista")).com(u("AreaAtividadeCHAGenericoID"), link)
                .com(u("EspecialistaCHAID"), e).cria();
        };
        contabilidade = item("Contabilidade", "C");
        direito = item("Direito", "C");
        excel = item("Excel", "H");
        word = item("Word", "H");
        custos = especialista(contabilidade, "Custos");
        tributos = especialista(contabilidade, "Tributos");
        // The link that the helpers below fall back on when they are given no link id: "Analista"
        // at "Pleno".
        link = vincula(analista, pleno);
    }
    // The windows go first, while the session and the database they were built on still stand; the
    // base TearDown comes after them. A test that failed half-way may leave a window open, and a
    // QPointer of a window already deleted is null and skipped.
    void TearDown() override {
        for (QPointer<QDialog> w : {QPointer<QDialog>(frmAdd), QPointer<QDialog>(frmCHR), QPointer<QDialog>(frmOrdem)})
            if (w) {
                // With the attribute cleared, close() leaves the deletion to the line below
                // instead of scheduling one of its own.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->close();
                delete w.data();
            }
        // The loop above reaches just the latest window of each kind. Earlier ones that closed
        // themselves may still wait for their deferred deletion, which needs this explicit call
        // because no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedInCompanyTest::TearDown();
        // qgetenv gives an empty array for a variable that was not set, so empty means unset here.
        // A TMPDIR that had been set to an empty text is unset as well.
        if (tmpdirAntes.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmpdirAntes);
    }

    // Ordem is the level's place in the career plan of the position.
    qint64 nivel(qint64 titulo, const QString& nome, int ordem) {
        return testdata::linha(c(), u("TituloPlanoCarreira")).com(u("TituloID"), titulo).com(u("Titulo"), nome).com(u("Ordem"), ordem).cria();
    }
    // A titulo of 0 stands for the fixture's position. Another one is passed just to build a link
    // outside the company.
    qint64 vincula(qint64 funcao, qint64 plano, qint64 titulo = 0) {
        return testdata::linha(c(), u("TituloAreaAtividade")).com(u("TituloID"), titulo ? titulo : cargo).com(u("AreaAtividadeID"), funcao)
            .com(u("TituloPlanoCarreiraID"), plano).cria();
    }
    // Writes the choice straight to the database, as another workstation would, so a window
    // already open does not know of it. Ordem is a QVariant so that a null can be stored. The text
    // must be one of the three made by SetUp: resp[] answers an unknown text with 0 and adds it to
    // the map.
    void escolheResp(qint64 l, const QString& r, const QVariant& ordem = 0) {
        testdata::linha(c(), u("TituloAreaAtividadeAtividade")).com(u("TituloAreaAtividadeID"), l).com(u("AtividadeID"), resp[r])
            .com(u("Ordem"), ordem).cria();
    }
    // Takes the id of the function's row (contabilidade, excel and so on), not that of the
    // company's item.
    void escolheGenerico(qint64 l, qint64 g) {
        testdata::linha(c(), u("TAAAACHAGenerico")).com(u("TituloAreaAtividadeID"), l).com(u("AreaAtividadeCHAGenericoID"), g).cria();
    }
    // Writes the specialist choice alone. The knowledge item above it is not ticked along with it,
    // as it would be through the window.
    void escolheEspecialista(qint64 l, qint64 e) {
        testdata::linha(c(), u("TAAAACHAEspecialista")).com(u("TituloAreaAtividadeID"), l).com(u("AreaAtividadeCHAEspecialistaID"), e).cria();
    }
    // Counts instead of answering yes or no, so that a link written twice shows as 2. Only links
    // of the fixture's position are counted.
    qint64 links(qint64 funcao, qint64 plano) {
        return conta(u("SELECT COUNT(*) FROM TituloAreaAtividade WHERE TituloID = :t AND AreaAtividadeID = :a AND TituloPlanoCarreiraID = :p"),
                     {{u("t"), cargo}, {u("a"), funcao}, {u("p"), plano}});
    }
    // The link's choices: responsibilities, knowledge/skill items, specialist items.
    qint64 respEscolhidas(qint64 l = 0) {
        // Counts the rows of one link, so the same responsibility chosen at another level does not
        // enter the number.
        return conta(u("SELECT COUNT(*) FROM TituloAreaAtividadeAtividade WHERE TituloAreaAtividadeID = :l"), {{u("l"), l ? l : link}});
    }
    // Looks at the fixture's link alone and reads the database, not the ticks of a window; the
    // tests compare the two separately.
    bool genericoEscolhido(qint64 g) {
        return conta(u("SELECT COUNT(*) FROM TAAAACHAGenerico WHERE TituloAreaAtividadeID = :l AND AreaAtividadeCHAGenericoID = :g"),
                     {{u("l"), link}, {u("g"), g}}) > 0;
    }
    // As above for the specialist choices. The two are stored in tables of their own, so one can
    // be there without the other.
    bool especialistaEscolhido(qint64 e) {
        return conta(u("SELECT COUNT(*) FROM TAAAACHAEspecialista WHERE TituloAreaAtividadeID = :l AND AreaAtividadeCHAEspecialistaID = :e"),
                     {{u("l"), link}, {u("e"), e}}) > 0;
    }
    // Makes the database refuse a statement on a table from now on.
    void recusa(const char* quando, const char* tabela) {
        // PostgreSQL wants the trigger's body in a function; the other branch is SQLite, which
        // takes it in line. Both fire per row, so a statement that touches no row still passes.
        // The names are fixed: a second call in the same database would fail on the duplicate. In
        // PostgreSQL the error also spoils the open transaction, so the code under test has to
        // roll back before anything else can be read.
        if (c().engine() == Engine::PostgreSQL) {
            c().execute(u("CREATE FUNCTION falha_simulada() RETURNS trigger LANGUAGE plpgsql AS "
                          "$f$ BEGIN RAISE EXCEPTION 'falha simulada'; END $f$"));
            c().execute(u("CREATE TRIGGER falha_simulada BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION falha_simulada()")
                            .arg(QString::fromLatin1(quando), QString::fromLatin1(tabela)));
        } else {
            c().execute(u("CREATE TRIGGER falha_simulada BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")
                            .arg(QString::fromLatin1(quando), QString::fromLatin1(tabela)));
        }
    }

    // show() returns at once, so the test goes on driving the window. The window has no parent,
    // and frmAdd keeps only the latest one, for TearDown. The pointer returned is a plain one and
    // must not be used after the window was closed and its deferred deletion has run.
    TfrmOcupacaoTituloAreaAtividadeAdd* abreVinculos(qint64 plano) {
        frmAdd = new TfrmOcupacaoTituloAreaAtividadeAdd(dm->sessao, nullptr, int(plano), int(familia), int(cargo), empresa);
        frmAdd->show();
        return frmAdd.data();
    }
    // pagina is the tab shown first: 0 responsibilities, 1 knowledge, 2 skill. A 0 for l or plano
    // means the fixture's link and level. If l is another link, plano has to be the level of that
    // link, as the constructor checks the ids against each other and throws when they do not fit.
    TfrmOcupacaoTituloAreaAtividadeCHRAdd* abreCHR(int pagina, qint64 l = 0, qint64 plano = 0) {
        frmCHR = new TfrmOcupacaoTituloAreaAtividadeCHRAdd(dm->sessao, nullptr, empresa, int(cargo), int(analista), int(familia),
                                                           int(plano ? plano : pleno), int(l ? l : link), pagina);
        frmCHR->show();
        return frmCHR.data();
    }
    // Opened here without a modal loop, unlike the way the choices window reaches it, so that the
    // buttons can be clicked from the test.
    TfrmOrderResp* abreOrdem(qint64 l = 0) {
        frmOrdem = new TfrmOrderResp(dm->sessao, nullptr, int(l ? l : link));
        frmOrdem->show();
        return frmOrdem.data();
    }
    // TAAAtividadeID's Ordem by responsibility text.
    QMap<QString, int> ordens(qint64 l = 0) {
        // Reads what was saved, not what a window shows. A null Ordem comes out as 0, and a
        // responsibility that is not chosen has no entry, so comparing the whole map also proves
        // that no row was added or lost.
        SqlQuery q(&c(), u("SELECT a.Atividade, x.Ordem FROM TituloAreaAtividadeAtividade x JOIN Atividade a ON a.AtividadeID = x.AtividadeID "
                           "WHERE x.TituloAreaAtividadeID = :l"));
        q.bind(u("l"), l ? l : link);
        q.open();
        QMap<QString, int> r;
        for (const auto& row : q.rows()) r[row[0].toString()] = row[1].toInt();
        return r;
    }
    // The row of `ds` whose `campo` shows `valor` chosen by a click on it, in
    // the grid shown that shows `ds`.
    static void vaiPara(ClientDataSet* ds, const char* campo, const QString& valor) {
        talvane::test::escolheRegistro<talvane::ui::DBGrid>(nullptr, ds, u(campo), valor, u(campo));
    }

    // Deleted with its contents when the fixture is destroyed, which comes after TearDown has
    // given TMPDIR its former value back.
    QTemporaryDir tmp;
    QByteArray tmpdirAntes;
    // Stands in for the message boxes: what would be shown is collected in recorded, and a
    // question takes its reply from answers. With nothing queued the reply is No.
    ScriptedMessages msgs;
    // QPointers, because a window may delete itself after closing; they turn null then and
    // TearDown has nothing left to do.
    QPointer<TfrmOcupacaoTituloAreaAtividadeAdd> frmAdd;
    QPointer<TfrmOcupacaoTituloAreaAtividadeCHRAdd> frmCHR;
    QPointer<TfrmOrderResp> frmOrdem;
    qint64 familia = 0, cargo = 0, junior = 0, pleno = 0, senior = 0, analista = 0, gerente = 0, link = 0;
    // Ids of the rows under "Analista", as returned by the two lambdas of SetUp, not ids of the
    // company's items.
    qint64 contabilidade = 0, direito = 0, excel = 0, word = 0, custos = 0, tributos = 0;
    QMap<QString, qint64> resp;
};

// ---- the functions of a level ------------------------------------------------------------------

TEST_P(RequisitosNivelTest, LevelFunctionsToggleByDoubleClickAndStayOnTheRow) {
    vincula(gerente, junior);                 // another level: not ticked at "Pleno"
    auto* f = abreVinculos(pleno);
    // The dataset outlives its own refreshes, so this pointer stays good through the toggles below
    // as long as the window stands.
    ClientDataSet* ds = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeAdd>(
                            f, "dmOcupacaoTituloAreaAtividadeAdd")
                            ->cdsAreaAtividade;
    EXPECT_EQ(f->windowTitle(), u("Víncular Area de Atividade ao Plano de Carreira:"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblListagem")->text(), u("  Listagem de Funções Mapeadas na Família Atual:"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblDica")->text(), u("Duplo Clique para Selecionar/Remover uma Função"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade")->model()->headerData(0, Qt::Horizontal).toString(),
              u("Função Vínculada?"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade")->model()->headerData(1, Qt::Horizontal).toString(),
              u("Função"));
    // The family's functions of the company, by name, ticked at this level.
    EXPECT_EQ(valoresDaColuna(ds, "Area"), (QStringList{u("Analista"), u("Gerente")}));
    // "Analista" is ticked by the link of SetUp. "Gerente" is linked at "Júnior", and that must
    // not count here.
    EXPECT_EQ(valoresDaColuna(ds, "calcAdicionado"), (QStringList{u("true"), u("false")}));
    retrato(f, "nivel-funcoes");

    // The double click goes to the current row, which is "Analista" until this click moves it.
    vaiPara(ds, "Area", u("Gerente"));
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade"));
    EXPECT_EQ(links(gerente, pleno), 1);
    // The link at the other level is checked after both toggles: an insertion or a removal that
    // looked at position and function without the level would show here.
    EXPECT_EQ(links(gerente, junior), 1);
    // The toggle must leave the cursor on the function clicked. The next double click depends on
    // it, as it would otherwise toggle another row.
    EXPECT_EQ(ds->fieldByName(u("Area")).asString(), u("Gerente"));
    EXPECT_TRUE(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeAdd>(f, "dmOcupacaoTituloAreaAtividadeAdd")
                    ->adicionado());
    // Twice leaves the level as it was, the other level untouched.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade"));
    EXPECT_EQ(links(gerente, pleno), 0);
    EXPECT_EQ(links(gerente, junior), 1);
    EXPECT_EQ(ds->fieldByName(u("Area")).asString(), u("Gerente"));
    EXPECT_FALSE(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeAdd>(f, "dmOcupacaoTituloAreaAtividadeAdd")
                     ->adicionado());
    // A link written meanwhile by another workstation is not written twice.
    vincula(gerente, pleno);
    // The window still shows the function without a tick, so this double click asks for a link
    // that is already there. It must end with one row, not with two, and not with the link
    // removed.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade"));
    EXPECT_EQ(links(gerente, pleno), 1);
    // Covers the whole test: neither a toggle nor the link found already in place brings up a
    // question or an error.
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

// One choice of each of the three kinds is stored, as each kind has a table of its own that must
// be emptied for the link.
TEST_P(RequisitosNivelTest, RemovingALinkTakesItsChoicesWithIt) {
    escolheResp(link, u("Balancete"));
    escolheGenerico(link, contabilidade);
    escolheEspecialista(link, custos);
    // The same function and responsibility at another level. The removal must go by the link's id;
    // going by function it would take this choice too.
    const qint64 outroNivel = vincula(analista, senior);
    escolheResp(outroNivel, u("Balancete"));
    auto* f = abreVinculos(pleno);
    vaiPara(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeAdd>(f, "dmOcupacaoTituloAreaAtividadeAdd")
                ->cdsAreaAtividade,
            "Area", u("Analista"));
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade"));
    EXPECT_EQ(links(analista, pleno), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TituloAreaAtividadeAtividade WHERE TituloAreaAtividadeID = :l"), {{u("l"), link}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TAAAACHAGenerico WHERE TituloAreaAtividadeID = :l"), {{u("l"), link}}), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TAAAACHAEspecialista WHERE TituloAreaAtividadeID = :l"), {{u("l"), link}}), 0);
    // The choice of the other level is still there.
    EXPECT_EQ(respEscolhidas(outroNivel), 1);
}

TEST_P(RequisitosNivelTest, LevelFunctionsSearchAndErrors) {
    // A third function, so an unfiltered list has 3 rows below. Its accented letter is there for
    // the search.
    testdata::funcao(c(), empresa, familia).nome(u("Analista de Águas")).cria();
    auto* f = abreVinculos(pleno);
    ClientDataSet* ds = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeAdd>(
                            f, "dmOcupacaoTituloAreaAtividadeAdd")
                            ->cdsAreaAtividade;
    EXPECT_EQ(test::controle<QLabel>(f, "lblBusca")->text(), u("Busca Função:"));
    EXPECT_EQ(test::controle<QLineEdit>(f, "edtBusca")->toolTip(), u("Busca por : Nome"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnLimparFiltro")->text(), u("Limpar Filtro"));
    // Upper case against "Águas", in the middle of the name. The accented letter matters: SQLite's
    // own LIKE and LOWER fold ASCII letters only, so a search left to them would not find "Á" from
    // "á" or the other way round on that engine.
    digita(test::controle<QLineEdit>(f, "edtBusca"), u("ÁGUA"));
    EXPECT_EQ(valoresDaColuna(ds, "Area"), QStringList{u("Analista de Águas")});
    // Blanks alone count as no search at all, so the three functions come back instead of the
    // names that hold two blanks.
    talvane::test::substitui(test::controle<QLineEdit>(f, "edtBusca"), u("  "));
    EXPECT_EQ(ds->recordCount(), 3);
    talvane::test::substitui(test::controle<QLineEdit>(f, "edtBusca"), u("ger"));
    EXPECT_EQ(valoresDaColuna(ds, "Area"), QStringList{u("Gerente")});
    // Moves the focus away first. The search field had it from the typing, and the check that
    // clearing gives it back would pass without the button doing anything.
    test::controle<QPushButton>(f, "btnFechar")->setFocus();
    QTest::mouseClick(test::controle<QPushButton>(f, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_TRUE(test::controle<QLineEdit>(f, "edtBusca")->text().isEmpty());
    EXPECT_EQ(ds->recordCount(), 3);
    // Asks the window for its focus child, which is known even when the window is not the active
    // one on the desktop.
    EXPECT_EQ(f->focusWidget(), test::controle<QLineEdit>(f, "edtBusca"));

    // A function deleted by another workstation: the error is told, the lists stay.
    vaiPara(ds, "Area", u("Gerente"));
    // Only the database changes; the grid still shows "Gerente" and the double click tries to link
    // a function that no longer exists.
    c().execute(u("DELETE FROM AreaAtividade WHERE AreaAtividadeID = :a"), {{u("a"), gerente}});
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgAreaAtividade"));
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
    // Still 3, with the deleted function among them: the failed command leaves the list as it was.
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(links(gerente, pleno), 0);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnFechar"), Qt::LeftButton);
    // Closing may hide the window or delete it, and either one is accepted.
    EXPECT_TRUE(frmAdd.isNull() || !frmAdd->isVisible());
}

// ---- choices of a link ---------------------------------------------------------------------------

TEST_P(RequisitosNivelTest, ChoicesWindowHeaderTabsAndCompanyRows) {
    // A choice on the function made through another company's position is not this company's.
    const qint64 cargoFora = testdata::cargo(c(), outra, testdata::familia(c(), outra).cria()).cria();
    // Together with the next line this makes a choice of "Balancete" under the same function but
    // through a position of the other company. It must add neither a tick nor a level to the
    // status of use.
    const qint64 nivelFora = nivel(cargoFora, u("Nível de fora"), 1);
    escolheResp(vincula(analista, nivelFora, cargoFora), u("Balancete"));

    auto* f = abreCHR(2);
    EXPECT_EQ(f->windowTitle(), u("Adicionar C.H.R ao Plano de Carreira"));
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(test::controle<QLabel>(f, "lblTitulo")->text(), u("Configuração C.H.R vínculado à Plano de Carreira"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblCargo")->text(), u("Contador"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblPlano")->text(), u("Pleno"));
    EXPECT_EQ(test::controle<QLabel>(f, "lblFuncao")->text(), u("Analista"));
    // PageIndex 2: the skill tab with the skill items only.
    EXPECT_EQ(f->aba(), 2);
    EXPECT_EQ(test::controle<QTabWidget>(f, "pgcCHR")->tabText(2), u("Habilidade"));
    // Knowledge and skill share the dataset cdsGenerico; the tab in front decides which kind it
    // holds. A test must therefore switch tabs before reading it, and a row chosen on one tab does
    // not carry over to the other.
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsGenerico,
                              "Descricao"),
              (QStringList{u("Excel"), u("Word")}));
    QStringList titulos;
    for (int i = 0; i < 3; ++i)
        titulos
            << test::controle<talvane::ui::DBGrid>(f, "dbgHabilidade")->model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{u("Está no Plano de Carreira Atual?"), u("Habilidade"), u("Status de Uso da Habilidade")}));
    // The actions are shared in the same way: the tooltip speaks of the skill here and of the
    // knowledge items once that tab is in front.
    EXPECT_EQ(test::controle<QAction>(f, "actSelecionarGenerico")->toolTip(),
              u("Víncular o Habilidade Selecionada  ao Plano de Carreira"));
    EXPECT_EQ(test::controle<QAction>(f, "actRemoverTodosGenerico")->toolTip(),
              u("Remover o vínculo de todas as Habilidades"));
    retrato(f, "chr-habilidade");

    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 1);
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsGenerico,
                              "Descricao"),
              (QStringList{u("Contabilidade"), u("Direito")}));
    EXPECT_EQ(test::controle<QAction>(f, "actSelecionarTodosGenerico")->toolTip(),
              u("Víncular todos os Conhecimentos Genéricos"));
    EXPECT_EQ(test::controle<QCheckBox>(f, "chkStatusConhecimento")->text(),
              u("Carregar Status de Uso (Ajuda a saber aonde está sendo usado o Conhecimento Generico)"));

    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 0);
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsAtividade,
                              "Atividade"),
              (QStringList{u("Apurar impostos"), u("Balancete"), u("Conciliar contas")}));
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsAtividade,
                              "calcTemAgora"),
              (QStringList{u("false"), u("false"), u("false")}));
    // The status has to be asked for, as usos is read next.
    talvane::test::clicaCaixa(test::controle<QCheckBox>(f, "chkStatusResp"));
    // "Balancete" is chosen once in the database, through the other company's position, and so the
    // count for this company is 0.
    EXPECT_EQ(
        test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
            ->usos(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade, int(resp[u("Balancete")]))
            .size(),
        0);

    // A link that is not this company's position with this function is refused.
    EXPECT_THROW(TfrmOcupacaoTituloAreaAtividadeCHRAdd(dm->sessao, nullptr, empresa, int(cargo), int(gerente), int(familia), int(pleno),
                                                       int(link), 0),
                 DatabaseError);
    // The ids fit together this time, but the company asked for does not own the position. The
    // constructor throws, so there is no window to close.
    EXPECT_THROW(TfrmOcupacaoTituloAreaAtividadeCHRAdd(dm->sessao, nullptr, outra, int(cargo), int(analista), int(familia), int(pleno),
                                                       int(link), 0),
                 DatabaseError);
}

TEST_P(RequisitosNivelTest, ChoosingAndRemovingThroughButtonsAndDoubleClicks) {
    escolheResp(vincula(analista, senior), u("Balancete"));   // another level's choice: no tick here
    auto* f = abreCHR(0);
    ClientDataSet* atividades = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                    f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                    ->cdsAtividade;
    // The selected row is the one the button, its text and its tooltip are about.
    vaiPara(atividades, "Atividade", u("Balancete"));
    EXPECT_FALSE(
        test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
            ->escolhido(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->text(), u("Víncular"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->toolTip(),
              u("Víncular Responsabilidade Selecionada ao Plano de Carreira"));
    // One button serves both ways. It chooses now and, since its text follows the state of the
    // row, offers the removal right after.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnResp"), Qt::LeftButton);
    EXPECT_EQ(respEscolhidas(), 1);
    // The row stays selected after the command, so the button speaks of the same responsibility
    // and the double click below undoes this very choice.
    EXPECT_EQ(atividades->fieldByName(u("Atividade")).asString(), u("Balancete"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->text(), u("Remover Vínculo"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->toolTip(),
              u("Remover Vínculo da Responsabilidade Selecionada ao Plano de Carreira"));
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgResponsabilidade"));
    EXPECT_EQ(respEscolhidas(), 0);
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->text(), u("Víncular"));

    // A specialist item under a knowledge item not chosen: both ticked.
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 1);
    ClientDataSet* genericos = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                   f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                   ->cdsGenerico;
    ClientDataSet* especialistas = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                       f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                       ->cdsEspecialista;
    // This knowledge item has no specialist item. The message stands in the header of the
    // specialist grid, and with no row to act on the button is off.
    vaiPara(genericos, "Descricao", u("Direito"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgEspecialista")->model()->headerData(1, Qt::Horizontal).toString(),
              u("Nenhum Conhecimento Especialita Encontrado"));
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnEspecialista")->isEnabled());
    // The specialist list follows the selected knowledge item, and so does its header. The
    // knowledge row has to be chosen before the specialist row.
    vaiPara(genericos, "Descricao", u("Contabilidade"));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgEspecialista")->model()->headerData(1, Qt::Horizontal).toString(),
              u("Conhecimento Especialista de \"Contabilidade\":"));
    EXPECT_EQ(valoresDaColuna(especialistas, "Descricao"), (QStringList{u("Custos"), u("Tributos")}));
    vaiPara(especialistas, "Descricao", u("Tributos"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnEspecialista")->toolTip(),
              u("Víncular o Conhecimento Especialita Selecionado  ao Plano de Carreira"));
    // One double click has to write two rows here, first the knowledge item and then the
    // specialist item under it, as "Contabilidade" is not chosen yet.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgEspecialista"));
    EXPECT_TRUE(genericoEscolhido(contabilidade));
    EXPECT_TRUE(especialistaEscolhido(tributos));
    // The values stand in the order of the descriptions: "Contabilidade" ticked and "Direito" not;
    // below, "Custos" not and "Tributos" ticked.
    EXPECT_EQ(valoresDaColuna(genericos, "calcTemAgora"), (QStringList{u("true"), u("false")}));
    EXPECT_EQ(valoresDaColuna(especialistas, "calcTemAgora"), (QStringList{u("false"), u("true")}));
    EXPECT_EQ(especialistas->fieldByName(u("Descricao")).asString(), u("Tributos"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnEspecialista")->toolTip(),
              u("Remover Vínculo do Conhecmento Especialista Selecionado"));
    retrato(f, "chr-conhecimento");
    // The second one goes under the chosen knowledge item.
    vaiPara(especialistas, "Descricao", u("Custos"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnEspecialista"), Qt::LeftButton);
    EXPECT_TRUE(especialistaEscolhido(custos));
    // Still one knowledge row for the link: the second specialist item uses the choice already
    // there instead of adding another.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM TAAAACHAGenerico WHERE TituloAreaAtividadeID = :l"), {{u("l"), link}}), 1);

    // Removing a skill leaves every specialist tick as it was.
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 2);
    // The same pointer as before, now holding the skills because the tab was changed.
    vaiPara(genericos, "Descricao", u("Excel"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnHabilidade"), Qt::LeftButton);
    EXPECT_TRUE(genericoEscolhido(excel));
    // Removing a skill goes through the same kind of choice as removing a knowledge item, the one
    // that takes specialist choices along. The two checks below show that it clears those under
    // the removed item, not those of the link.
    duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgHabilidade"));
    EXPECT_FALSE(genericoEscolhido(excel));
    EXPECT_TRUE(especialistaEscolhido(custos));
    EXPECT_TRUE(especialistaEscolhido(tributos));

    // Removing the knowledge item clears the ticks of its specialist items.
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 1);
    // The row has to be chosen again, since the dataset held the skills in between.
    vaiPara(genericos, "Descricao", u("Contabilidade"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnConhecimento")->toolTip(),
              u("Remover Vínculo do Conhecimento Selecionado ao Plano de Carreira"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnConhecimento"), Qt::LeftButton);
    EXPECT_FALSE(genericoEscolhido(contabilidade));
    EXPECT_FALSE(especialistaEscolhido(custos));
    EXPECT_FALSE(especialistaEscolhido(tributos));
    // Checked in the grid as well as in the tables: the specialist list has to be refreshed even
    // though the button belongs to the knowledge list.
    EXPECT_EQ(valoresDaColuna(especialistas, "calcTemAgora"), (QStringList{u("false"), u("false")}));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

TEST_P(RequisitosNivelTest, SingleChoiceErrorsAreToldAndChangeNothing) {
    // Opened on the knowledge tab, with nothing chosen for the link, so choosing a specialist item
    // has to write both rows and the failure can fall between them.
    auto* f = abreCHR(1);
    vaiPara(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                ->cdsGenerico,
            "Descricao", u("Contabilidade"));
    vaiPara(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                ->cdsEspecialista,
            "Descricao", u("Custos"));
    // Another workstation removed the specialist item from the function: neither row is written.
    c().execute(u("DELETE FROM AreaAtividadeCHAEspecialista WHERE AreaAtividadeCHAEspecialistaID = :e"), {{u("e"), custos}});
    // The knowledge item could still be written; it is the specialist row that refers to something
    // gone.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnEspecialista"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, Icon::Error);
    // The knowledge item by itself was valid, so its absence shows that the two rows are written
    // together or not at all.
    EXPECT_FALSE(genericoEscolhido(contabilidade));
    EXPECT_EQ(
        test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
            ->cdsEspecialista->recordCount(),
        2); // the list as it was
}

TEST_P(RequisitosNivelTest, EnablingFollowsTheRows) {
    // (rows, toggle enabled, select-all and remove-all enabled)
    struct Caso {
        // The number of responsibilities the function is left with, and also the trace shown when
        // a case fails.
        int linhas;
        // todas is false for a single row, where the toggle button does the same as choosing or
        // removing the whole list.
        bool alterna, todas;
    };
    // The cases must go from more rows to fewer: the loop below only deletes, so a case with more
    // rows than the one before could not be reached.
    for (const Caso& caso : {Caso{3, true, true}, Caso{1, true, false}, Caso{0, false, false}}) {
        SCOPED_TRACE(caso.linhas);
        // Deletes the lowest id, one at a time, until the count fits: from 3 rows to 1 it runs
        // twice and leaves "Balancete", and from 1 to 0 once more.
        while (conta(u("SELECT COUNT(*) FROM Atividade WHERE AreaAtividadeID = :a"), {{u("a"), analista}}) > caso.linhas)
            c().execute(u("DELETE FROM Atividade WHERE AtividadeID = (SELECT MIN(AtividadeID) FROM Atividade WHERE AreaAtividadeID = :a)"),
                        {{u("a"), analista}});
        // A new window for each case, as the rows were deleted behind the back of the former one.
        auto* f = abreCHR(0);
        EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->isEnabled(), caso.alterna);
        EXPECT_EQ(test::controle<QAction>(f, "actSelecionarResp")->isEnabled(), caso.alterna);
        EXPECT_EQ(test::controle<QAction>(f, "actRemoverResp")->isEnabled(), caso.alterna);
        EXPECT_EQ(test::controle<QPushButton>(f, "btnTodasResp")->isEnabled(), caso.todas);
        EXPECT_EQ(test::controle<QPushButton>(f, "btnRemoverTodasResp")->isEnabled(), caso.todas);
        // The double click does not pass through the button, so it needs its own guard: with no
        // rows it must write nothing.
        duploClique(test::controle<talvane::ui::DBGrid>(f, "dbgResponsabilidade"));
        EXPECT_EQ(respEscolhidas(), caso.alterna ? 1 : 0);
        // The next case has to start from no choices, and the responsibilities it deletes must not
        // be in use by one.
        c().execute(u("DELETE FROM TituloAreaAtividadeAtividade"));
        // The window is deleted by hand before the next one opens. Clearing the attribute keeps
        // close() from scheduling a second deletion, and frmCHR turns null by itself.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->close();
        delete f;
    }
}

// ---- whole lists -----------------------------------------------------------------------------------

TEST_P(RequisitosNivelTest, ChoosingAndRemovingAWholeListAsks) {
    auto* f = abreCHR(0);
    ClientDataSet* atividades = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                    f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                    ->cdsAtividade;
    vaiPara(atividades, "Atividade", u("Balancete"));
    QTest::mouseClick(test::controle<QPushButton>(f, "btnTodasResp"), Qt::LeftButton); // No
    // The question was recorded though it was refused; the count of 6 at the end includes it.
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[0].text, u("Tem certeza que deseja víncular todas as Responsabilidades?\nEsse processo pode levar um tempo."));
    EXPECT_EQ(respEscolhidas(), 0);
    // Each question takes one answer from the queue, so the answer has to be there before the
    // click that asks.
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnTodasResp"), Qt::LeftButton);
    EXPECT_EQ(respEscolhidas(), 3);
    // Reading the list again after the command must not send the user back to the first row.
    EXPECT_EQ(atividades->fieldByName(u("Atividade")).asString(), u("Balancete"));
    EXPECT_EQ(valoresDaColuna(atividades, "calcTemAgora"), (QStringList{u("true"), u("true"), u("true")}));
    EXPECT_FALSE(test::controle<QProgressBar>(f, "pbProgresso")->isVisible());
    // One step for each responsibility, so the bar ends on 3. It is hidden afterwards but keeps
    // the value it reached.
    EXPECT_EQ(test::controle<QProgressBar>(f, "pbProgresso")->value(), 3);

    // Knowledge: select-all chooses the knowledge items only, remove-all takes the specialist choices too.
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 1);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnTodosConhecimento"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text,
              u("Tem certeza que deseja selecionar todos os Conhecimentos Genéricos?\nEsse processo pode levar um tempo."));
    EXPECT_TRUE(genericoEscolhido(contabilidade));
    EXPECT_TRUE(genericoEscolhido(direito));
    // "Excel" shares its table with the knowledge items, so choosing the whole list must be
    // limited to the kind of the tab.
    EXPECT_FALSE(genericoEscolhido(excel));
    EXPECT_FALSE(especialistaEscolhido(custos));
    // Written past the window, which still shows no tick for it. The removal below must clear it
    // all the same, so it cannot go by the ticks on screen.
    escolheEspecialista(link, custos);
    // A skill choice that removing the whole knowledge list must leave alone.
    escolheGenerico(link, excel);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverTodosConhecimento"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text,
              u("Tem certeza que deseja remover o vínculo de todos os Conhecimentos Genéricos?\nEsse processo pode levar um tempo."));
    EXPECT_FALSE(genericoEscolhido(contabilidade));
    EXPECT_FALSE(genericoEscolhido(direito));
    EXPECT_FALSE(especialistaEscolhido(custos));
    // The counterpart of the check on choosing: the removal keeps to knowledge items as well.
    EXPECT_TRUE(genericoEscolhido(excel));

    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 2);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverTodasHabilidade"), Qt::LeftButton);
    EXPECT_EQ(msgs.recorded.last().text,
              u("Tem certeza que deseja remover o vínculo de todas as Habilidades?\nEsse processo pode levar um tempo."));
    // This choice was also written past the window, so here too the database decides what there is
    // to remove.
    EXPECT_FALSE(genericoEscolhido(excel));
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 0);
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverTodasResp"), Qt::LeftButton);
    EXPECT_EQ(respEscolhidas(), 0);
    // One question refused and five accepted: twice choosing the responsibilities, then choosing
    // and removing the knowledge items, removing the skills, removing the responsibilities. A
    // seventh entry would be an error message.
    EXPECT_EQ(msgs.recorded.size(), 6);
}

TEST_P(RequisitosNivelTest, AFailedWholeListChangesNothing) {
    auto* f = abreCHR(0);
    // Select-all: another workstation deleted the last responsibility meanwhile.
    c().execute(u("DELETE FROM Atividade WHERE AtividadeID = :a"), {{u("a"), resp[u("Conciliar contas")]}});
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnTodasResp"), Qt::LeftButton);
    // The first entry is the question and the second the error.
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[1].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[1].text, u("Ocorreu um erro, tente novamente."));
    // Whole-list commands report a failure with their own general text and the information icon,
    // while a failed single choice shows "Aviso" with the error icon.
    EXPECT_EQ(msgs.recorded[1].icon, Icon::Information);
    // "Conciliar contas" is last in the list, so the two rows before it could be written when the
    // failure came. Finding none shows that they were rolled back.
    EXPECT_EQ(respEscolhidas(), 0);
    // No transaction may be left open by the failure, or later commands would run inside it and be
    // lost with it.
    EXPECT_EQ(c().transactionDepth(), 0);
    EXPECT_FALSE(test::controle<QProgressBar>(f, "pbProgresso")->isVisible());
    // The grid is detached from the dataset while a whole list is worked on. Were that not undone
    // on the way out of an error, the grid would stop following the dataset.
    EXPECT_FALSE(
        test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
            ->cdsAtividade->controlsDisabled());
    // The list was read again: the deleted row is gone.
    EXPECT_EQ(
        test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
            ->cdsAtividade->recordCount(),
        2);

    // Remove-all on knowledge: the database refuses a removal half-way.
    escolheGenerico(link, contabilidade);
    // Both knowledge items and one specialist choice are stored before the tab is opened, so the
    // window shows them ticked.
    escolheGenerico(link, direito);
    escolheEspecialista(link, tributos);
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 1);
    // Only the knowledge choices are protected. Removing the specialist choice is still allowed,
    // so the test can tell a removal that was rolled back from one that stopped without undoing
    // its first part.
    recusa("DELETE", "TAAAACHAGenerico");
    // Drops the two messages of the first half, so that last() below speaks of this command.
    msgs.clear();
    msgs.answers.enqueue(true);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnRemoverTodosConhecimento"), Qt::LeftButton);
    EXPECT_EQ(msgs.texts().last(), u("Ocorreu um erro, tente novamente."));
    EXPECT_TRUE(genericoEscolhido(contabilidade));
    EXPECT_TRUE(genericoEscolhido(direito));
    // Comes back with the rollback, if it had been removed before the refusal.
    EXPECT_TRUE(especialistaEscolhido(tributos));
    // The ticks agree with the tables after the error, with nothing shown as removed.
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsGenerico,
                              "calcTemAgora"),
              (QStringList{u("true"), u("true")}));
}

// A command that fails still leaves the buttons as the choices are: the
// responsibility is written, reading the list again fails (a table of it out
// of reach, as when the connection drops), the error is shown, and the toggle
// button offers to remove the choice, not to make it a second time.
TEST_P(RequisitosNivelTest, AFailedChoiceStillLeavesTheButtonsAsTheChoicesAre) {
    auto* f = abreCHR(0);
    // The row is chosen while the list can still be read; after the renaming a refresh would fail.
    vaiPara(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                ->cdsAtividade,
            "Atividade", u("Balancete"));
    ASSERT_EQ(test::controle<QPushButton>(f, "btnResp")->text(), u("Víncular"));
    // Reading the list needs this table, while writing the choice does not name it. So the choice
    // goes through and the refresh after it fails.
    c().execute(u("ALTER TABLE AreaAtividade RENAME TO AreaAtividadeFora"));
    // ASSERT_EQ leaves the function at once when it fails, and the guard gives the table its name
    // back in that case too, before TearDown runs.
    const auto devolve = qScopeGuard([this] { c().execute(u("ALTER TABLE AreaAtividadeFora RENAME TO AreaAtividade")); });
    QTest::mouseClick(test::controle<QPushButton>(f, "btnResp"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    // The choice stays written: the failure came after it and is not a reason to undo it.
    EXPECT_EQ(respEscolhidas(), 1);
    // The list could not be read again, yet the data module has to report the new state, as the
    // button's text and the next toggle are decided by it.
    EXPECT_TRUE(
        test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
            ->escolhido(TdmOcupacaoTituloAreaAtividadeCHRAdd::Responsabilidade));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->text(), u("Remover Vínculo"));
    EXPECT_EQ(test::controle<QPushButton>(f, "btnResp")->toolTip(),
              u("Remover Vínculo da Responsabilidade Selecionada ao Plano de Carreira"));
    EXPECT_TRUE(f->isVisible());
}

// ---- status of use ------------------------------------------------------------------------------------

TEST(StatusUso, Texts) {
    // An id and a name for each level. Id 7 is the level of the window, the value passed to
    // textoStatusUso at the end.
    const UsoPlano aqui{7, u("Pleno")}, a{1, u("Júnior")}, b{2, u("Sênior")}, c{3, u("Trainee")};
    struct Caso {
        QList<UsoPlano> usos;
        QString texto;
    };
    // The short text for "only here" needs a single use that is the current level. Two entries are
    // joined by " e " even when both are the current one, and from three on commas come before it.
    // The order given is kept: {aqui, a, b} becomes "Pleno", "Júnior" e "Sênior". A level without
    // a name still shows as a pair of quotes.
    const QList<Caso> casos{
        {{}, u("Nenhum Plano de Carreira")},
        {{aqui}, u("Somente neste Plano de Carreira")},
        {{a}, u("\"Júnior\"")},
        {{aqui, aqui}, u("\"Pleno\" e \"Pleno\"")},
        {{a, aqui}, u("\"Júnior\" e \"Pleno\"")},
        {{aqui, a, b}, u("\"Pleno\", \"Júnior\" e \"Sênior\"")},
        {{a, b, c, aqui}, u("\"Júnior\", \"Sênior\", \"Trainee\" e \"Pleno\"")},
        {{UsoPlano{4, QString()}}, u("\"\"")},
    };
    for (const Caso& caso : casos) EXPECT_EQ(profiles::textoStatusUso(caso.usos, 7), caso.texto);
}

TEST_P(RequisitosNivelTest, StatusOfUseIsShownWhileTicked) {
    // Three links of the same function, one for each level, so a choice can be in use at none, one
    // or several of them.
    const qint64 noJunior = vincula(analista, junior), noSenior = vincula(analista, senior);
    escolheResp(link, u("Balancete"));
    escolheResp(noJunior, u("Apurar impostos"));
    // The choices are written in the order Sênior, Júnior, Pleno, and the text expected below
    // lists them so. That is neither the order of the names, nor of Ordem (Sênior, Pleno, Júnior),
    // nor of the links, where Pleno came first.
    for (qint64 l : {noSenior, noJunior, link}) escolheResp(l, u("Conciliar contas"));
    escolheGenerico(noSenior, excel);
    escolheGenerico(noJunior, excel);
    // Stored without its knowledge item, so the status of the specialist item has to come from its
    // own table.
    escolheEspecialista(noSenior, custos);
    auto* f = abreCHR(0);
    ClientDataSet* atividades = test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                    f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                    ->cdsAtividade;
    // Until the box is ticked the column stays empty instead of showing that there is no use.
    EXPECT_EQ(valoresDaColuna(atividades, "calcEstaEm"), (QStringList{QString(), QString(), QString()}));
    talvane::test::clicaCaixa(test::controle<QCheckBox>(f, "chkStatusResp"));
    // One case of each: "Apurar impostos" at another level only, "Balancete" just here, "Conciliar
    // contas" at all three.
    EXPECT_EQ(valoresDaColuna(atividades, "calcEstaEm"),
              (QStringList{u("\"Júnior\""), u("Somente neste Plano de Carreira"), u("\"Sênior\", \"Júnior\" e \"Pleno\"")}));
    // Taking the tick off empties the column again, so no old text stays behind.
    talvane::test::clicaCaixa(test::controle<QCheckBox>(f, "chkStatusResp"));
    EXPECT_EQ(valoresDaColuna(atividades, "calcEstaEm"), (QStringList{QString(), QString(), QString()}));

    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 2);
    // Each list has a box of its own; the one ticked and cleared before belongs to the
    // responsibilities.
    talvane::test::clicaCaixa(test::controle<QCheckBox>(f, "chkStatusHabilidade"));
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsGenerico,
                              "calcEstaEm"),
              (QStringList{u("\"Sênior\" e \"Júnior\""), u("Nenhum Plano de Carreira")}));
    clicaAba(test::controle<QTabWidget>(f, "pgcCHR"), 1);
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsGenerico,
                              "calcEstaEm"),
              (QStringList{QString(), QString()})); // knowledge not asked
    // On the same tab as the knowledge items, but with a box for the specialist list alone.
    talvane::test::clicaCaixa(test::controle<QCheckBox>(f, "chkStatusEspecialista"));
    vaiPara(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                ->cdsGenerico,
            "Descricao", u("Contabilidade"));
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsEspecialista,
                              "calcEstaEm"),
              (QStringList{u("\"Sênior\""), u("Nenhum Plano de Carreira")}));
    // A choice made here shows at once.
    vaiPara(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                ->cdsEspecialista,
            "Descricao", u("Tributos"));
    // The box stays ticked, so the refresh after the choice has to bring the status along.
    // "Tributos" goes from no level to this one only.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnEspecialista"), Qt::LeftButton);
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOcupacaoTituloAreaAtividadeCHRAdd>(
                                  f, "dmOcupacaoTituloAreaAtividadeCHRAdd")
                                  ->cdsEspecialista,
                              "calcEstaEm"),
              (QStringList{u("\"Sênior\""), u("Somente neste Plano de Carreira")}));
    retrato(f, "chr-status");
}

// ---- grid layouts ---------------------------------------------------------------------------------

TEST_P(RequisitosNivelTest, GridLayoutsAreKeptBetweenOpenings) {
    auto* f = abreCHR(0);
    // Widths that a default is unlikely to have, so finding them again means that they were read
    // from the file. The two grids sit on different tabs, and only the first is in front.
    test::controle<talvane::ui::DBGrid>(f, "dbgResponsabilidade")->horizontalHeader()->resizeSection(1, 333);
    test::controle<talvane::ui::DBGrid>(f, "dbgEspecialista")->horizontalHeader()->resizeSection(0, 222);
    // The layouts are written on closing, so the files are looked for after this click.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnFechar"), Qt::LeftButton);
    // The grids that were not touched are saved too.
    for (const char* g : {"dbgResponsabilidade", "dbgConhecimento", "dbgHabilidade", "dbgEspecialista"})
        EXPECT_TRUE(QFile::exists(Tdm::arquivoGridConfig(u("frmOcupacaoTituloAreaAtividadeCHRAdd"), u(g), 0))) << g;
    // Shows that the files go to the test's own folder and not to a shared one. The canonical path
    // is compared because the temporary folder may be reached through a symbolic link.
    EXPECT_TRUE(Tdm::arquivoGridConfig(u("frmOcupacaoTituloAreaAtividadeCHRAdd"), u("dbgEspecialista"), 0).startsWith(QDir(tmp.path()).canonicalPath()));
    // Opened on another tab than before, so the layout of the responsibilities has to be restored
    // for a grid that is not in front.
    auto* segunda = abreCHR(1);
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(segunda, "dbgResponsabilidade")->horizontalHeader()->sectionSize(1), 333);
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(segunda, "dbgEspecialista")->horizontalHeader()->sectionSize(0), 222);
}

// ---- the order of the chosen responsibilities ------------------------------------------------------

TEST_P(RequisitosNivelTest, OrderingNumbersMovesAndSavesInOneGo) {
    // (stored Ordem of Apurar, Balancete, Conciliar; the moves; the saved Ordem)
    struct Caso {
        // Shown by SCOPED_TRACE, to tell which case failed.
        const char* nome;
        QList<QVariant> antes;        // Apurar impostos, Balancete, Conciliar contas
        QString aSelecionar;
        QList<bool> subidas;          // true up, false down
        // The saved numbers in the order of the texts, as in antes, not in the order the window
        // shows: {2, 3, 1} means that "Conciliar contas" came first.
        QList<int> depois;
        QString selecionadaDepois;
    };
    // Rows are sorted by Ordem, then by name, and numbered anew before a move. In "repetidos", {3,
    // 3, 1} gives Conciliar 1, Apurar 2, Balancete 3, and Apurar moved down ends on 3. In "sem
    // valor" the result is the same whether the engine sorts the null first or last: two steps up
    // bring Apurar to the top either way. In "no fim" and "até o topo" the step beyond the edge
    // does nothing.
    const QList<Caso> casos{
        // Unnumbered A, B, C are numbered 1, 2, 3; C moved up gives B = 3 and C = 2.
        {"sem ordem", {0, 0, 0}, u("Conciliar contas"), {true}, {1, 3, 2}, u("Conciliar contas")},
        // Gaps left by a removed choice (1, 2, 4): the third one up makes no duplicate.
        {"com lacuna", {1, 2, 4}, u("Conciliar contas"), {true}, {1, 3, 2}, u("Conciliar contas")},
        {"repetidos", {3, 3, 1}, u("Apurar impostos"), {false}, {3, 2, 1}, u("Apurar impostos")},
        {"sem valor", {QVariant(), 2, 1}, u("Apurar impostos"), {true, true}, {1, 3, 2}, u("Apurar impostos")},
        {"no fim", {1, 2, 3}, u("Conciliar contas"), {false, false}, {1, 2, 3}, u("Conciliar contas")},
        {"até o topo", {1, 2, 3}, u("Conciliar contas"), {true, true, true}, {2, 3, 1}, u("Conciliar contas")},
    };
    // Index i of this list goes with index i of antes and of depois.
    const QStringList textos{u("Apurar impostos"), u("Balancete"), u("Conciliar contas")};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Takes away the rows of the case before; the rows below would otherwise come on top of
        // them.
        c().execute(u("DELETE FROM TituloAreaAtividadeAtividade"));
        for (int i = 0; i < 3; ++i) escolheResp(link, textos[i], caso.antes[i]);
        auto* f = abreOrdem();
        vaiPara(test::controle<talvane::profiles::TdmOrderResp>(f, "dmOrderResp")->cdsOrdem, "Atividade", caso.aSelecionar);
        for (bool sobe : caso.subidas)
            QTest::mouseClick(sobe ? test::controle<QPushButton>(f, "btnSubir")
                                   : test::controle<QPushButton>(f, "btnDescer"),
                              Qt::LeftButton);
        // The selection must follow the row that moved, not stay at its place in the list: the
        // cases with several clicks move the same responsibility each time.
        EXPECT_EQ(test::controle<talvane::profiles::TdmOrderResp>(f, "dmOrderResp")
                      ->cdsOrdem->fieldByName(u("Atividade"))
                      .asString(),
                  caso.selecionadaDepois);
        QTest::mouseClick(test::controle<QPushButton>(f, "btnSalvar"), Qt::LeftButton);
        EXPECT_TRUE(frmOrdem.isNull() || !frmOrdem->isVisible());
        // Read from the database after the window closed, so it is the saving that is checked and
        // not the list on screen.
        const QMap<QString, int> o = ordens();
        EXPECT_EQ((QList<int>{o[textos[0]], o[textos[1]], o[textos[2]]}), caso.depois);
        // Lets a window that deletes itself go before the next case opens one; no event loop does
        // it between the cases.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
}

TEST_P(RequisitosNivelTest, OrderingCancelEmptyAndFailure) {
    // Stored with the second one first, so the list cannot be right merely by the order of
    // insertion.
    escolheResp(link, u("Balancete"), 2);
    escolheResp(link, u("Apurar impostos"), 1);
    auto* f = abreOrdem();
    EXPECT_EQ(f->windowTitle(), u("Organizar prioridades das responsábilidades"));
    EXPECT_EQ(valoresDaColuna(test::controle<talvane::profiles::TdmOrderResp>(f, "dmOrderResp")->cdsOrdem, "Atividade"),
              (QStringList{u("Apurar impostos"), u("Balancete")}));
    EXPECT_FALSE(test::controle<QLabel>(f, "lblNenhuma")->isVisible());
    retrato(f, "ordem-responsabilidades");
    // A move changes the window's list only. Cancelling right after it must leave the stored 1 and
    // 2 as they are.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnDescer"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnCancelar"), Qt::LeftButton);
    EXPECT_EQ(ordens(), (QMap<QString, int>{{u("Apurar impostos"), 1}, {u("Balancete"), 2}}));
    // The window just closed has to be gone before f and frmOrdem are given a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The database refuses the writing: nothing changes and the window stays.
    recusa("UPDATE", "TituloAreaAtividadeAtividade");
    // The trigger refuses updates and not reading, so the window opens as usual and fails on
    // saving.
    f = abreOrdem();
    // Without a move there might be nothing to write, and the refusal would not be reached.
    QTest::mouseClick(test::controle<QPushButton>(f, "btnDescer"), Qt::LeftButton);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnSalvar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, u("Aviso"));
    // The window stays open with the user's order in it, so that saving can be tried again or
    // given up.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(ordens(), (QMap<QString, int>{{u("Apurar impostos"), 1}, {u("Balancete"), 2}}));
    // The failed saving has closed its transaction, which the reading above and the cancelling
    // below depend on.
    EXPECT_EQ(c().transactionDepth(), 0);
    QTest::mouseClick(test::controle<QPushButton>(f, "btnCancelar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No chosen responsibility: said so, nothing to save or move.
    f = abreOrdem(vincula(gerente, pleno));
    // This link has a function but no responsibility chosen for it, so the label takes the place
    // of the list.
    EXPECT_TRUE(test::controle<QLabel>(f, "lblNenhuma")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(f, "lblNenhuma")->text(), u("Nenhuma responsabilidade encontrada."));
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnSalvar")->isVisible());
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnSubir")->isEnabled());
    EXPECT_FALSE(test::controle<QPushButton>(f, "btnDescer")->isEnabled());
}

TEST_P(RequisitosNivelTest, TheChoicesWindowOpensTheOrdering) {
    // Both choices keep the default Ordem of 0, so the window has to put them in order by name,
    // against the order in which they are written here.
    escolheResp(link, u("Balancete"));
    escolheResp(link, u("Apurar impostos"));
    auto* f = abreCHR(0);
    EXPECT_EQ(test::controle<QPushButton>(f, "btnOrdenar")->toolTip(), u("Ordenar Responsabilidades"));
    EXPECT_EQ(test::controle<QAction>(f, "actOrdenar")->statusTip(), u("Para o Gestor que gosta de organizar."));
    QStringList vistas;
    // The button opens the window modally, so a test that just clicked it could not go on to the
    // buttons inside. The handler is registered under the window's object name before the click
    // and drives the dialog when it is opened. It captures by reference, which holds because the
    // click returns before these locals go.
    msgs.dialogs[u("frmOrderResp")] = [&](QDialog* d) {
        auto* o = qobject_cast<TfrmOrderResp*>(d);
        vistas = valoresDaColuna(test::controle<talvane::profiles::TdmOrderResp>(o, "dmOrderResp")->cdsOrdem, "Atividade");
        // The first row, "Apurar impostos", is the current one and goes down; saving then stores
        // Balancete 1 and Apurar impostos 2.
        QTest::mouseClick(test::controle<QPushButton>(o, "btnDescer"), Qt::LeftButton);
        QTest::mouseClick(test::controle<QPushButton>(o, "btnSalvar"), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(test::controle<QPushButton>(f, "btnOrdenar"), Qt::LeftButton);
    // Filled by the handler, so an empty list here would mean that the button never opened the
    // ordering window.
    EXPECT_EQ(vistas, (QStringList{u("Apurar impostos"), u("Balancete")}));
    EXPECT_EQ(ordens(), (QMap<QString, int>{{u("Apurar impostos"), 2}, {u("Balancete"), 1}}));
}

// Runs each TEST_P above once for every engine that testEngines() returns, which is why recusa
// knows two ways to write a trigger. StatusUso is a plain TEST, needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, RequisitosNivelTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
