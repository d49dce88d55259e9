// The org chart: one root, each position once (by the rules and by the
// database), a subtree removed in one go, and the window's candidates and
// tree; the mission, vision and values window.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "empresa_fixture.h"
#include "people/empresa/ufrmMVV.h"
#include "people/empresa/ufrmOrganograma.h"
#include "fechamento.h"
#include "texto.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using talvane::test::clicaCelula;
using talvane::test::clicaAba;
using namespace talvane;
using namespace talvane::data;
using talvane::people::NoOrganograma;
using talvane::test::countAndRelease;
using talvane::test::EmpresaBase;
using talvane::test::EmpresaEngineTest;
using talvane::test::EmpresaTest;
using talvane::test::dm;

namespace {

// Positions of a shown family, a hidden position and a position of a hidden family.
struct Cargos {
    // Maps the Portuguese title to the TituloID of the five positions that may be offered.
    // QMap::value gives 0 for a title not in the map, and 0 is also how the chart calls say "no
    // parent", so a misspelled parent title would ask for a root.
    QMap<QString, int> id;
    // The caller hands in its own insert, so the engine fixture and the window fixture fill the
    // same rows through their own connections. The insert must return the new key: the family keys
    // feed the FamiliaID of the positions below.
    void cria(EmpresaBase& b, int empresa, const std::function<qint64(const QString&, const QVariantMap&)>& insere) {
        const qint64 fam = insere(QStringLiteral("INSERT INTO Familia (EmpresaID, Codigo, Familia, flag_Exibir) "
                                                 "VALUES (:E, 'ADM', 'Administrativo', TRUE)"),
                                  {{"E", empresa}});
        const qint64 oculta = insere(QStringLiteral("INSERT INTO Familia (EmpresaID, Codigo, Familia, flag_Exibir) "
                                                    "VALUES (:E, 'OCU', 'Oculta', FALSE)"),
                                     {{"E", empresa}});
        Q_UNUSED(b);
        int n = 0;
        // The running number gives the codes C1 for "Diretor" to C5 for "Estagiário". The titles
        // go through fromUtf8 because the last one has an accent, and lookups in the map must
        // decode them the same way.
        for (const char* t : {"Diretor", "Gerente", "Analista", "Assistente", "Estagiário"})
            id[QString::fromUtf8(t)] = int(insere(QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Codigo, Titulo) "
                                                                 "VALUES (:E, :F, :C, :T)"),
                                                  {{"E", empresa}, {"F", fam}, {"C", QStringLiteral("C%1").arg(++n)},
                                                   {"T", QString::fromUtf8(t)}}));
        // This position and the next are left out of the map on purpose. Here the position's own
        // Ocultar flag hides it; the next is a plain position whose family has flag_Exibir FALSE.
        // A candidate query that checks just one of the two flags would let the other row through.
        insere(QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Titulo, Ocultar) VALUES (:E, :F, 'Escondido', TRUE)"),
               {{"E", empresa}, {"F", fam}});
        insere(QStringLiteral("INSERT INTO Titulo (EmpresaID, FamiliaID, Titulo) VALUES (:E, :F, 'De família oculta')"),
               {{"E", empresa}, {"F", oculta}});
    }
};

// Flattens the tree depth first, parent before children, with two spaces per level, so a whole
// chart compares as one string list. Diretor over Gerente over Analista gives "Diretor", "
// Gerente", "    Analista". Sibling order is kept as it was read.
QStringList desenho(const NoOrganograma& no, int nivel = 0) {
    QStringList out;
    // An empty chart is read as a node with tituloID 0, which yields an empty list rather than one
    // blank line.
    if (no.tituloID == 0) return out;
    out << QString(nivel * 2, QLatin1Char(' ')) + no.titulo;
    for (const NoOrganograma& f : no.filhos) out << desenho(f, nivel + 1);
    return out;
}

// Runs the chart rules straight on the connection, once per database engine, with no window
// involved.
class Organograma : public EmpresaEngineTest {
protected:
    // The base must run first: the rows below need the company key and the connection it prepares.
    void SetUp() override {
        EmpresaEngineTest::SetUp();
        cargos.cria(*this, empresa, [this](const QString& s, const QVariantMap& p) { return insere(s, p); });
    }
    int id(const char* t) { return cargos.id.value(QString::fromUtf8(t)); }
    QStringList arvore() {
        // The tree is turned into strings before the connection is closed, so the result no longer
        // depends on it.
        const QStringList d = desenho(people::leOrganograma(c(), empresa));
        c().close();
        return d;
    }
    // A null parent becomes 0, the request for a root. When the rule refuses the change it throws
    // before the close below, so a test that expects a refusal has to close the connection itself.
    void adiciona(const char* pai, const char* filho) {
        people::adicionaCargoOrganograma(c(), empresa, pai ? id(pai) : 0, id(filho));
        c().close();
    }
    Cargos cargos;
};

TEST_P(Organograma, OneRootAndEachPositionOnce) {
    EXPECT_TRUE(arvore().isEmpty());
    adiciona(nullptr, "Diretor");
    adiciona("Diretor", "Gerente");
    adiciona("Gerente", "Analista");
    adiciona("Diretor", "Assistente");
    // Siblings are not in alphabetical order here: Gerente comes before Assistente, which matches
    // both the order of adding and the order of the keys.
    EXPECT_EQ(arvore(), (QStringList{u("Diretor"), u("  Gerente"), u("    Analista"), u("  Assistente")}));

    struct Recusa {
        const char* pai;
        const char* filho;
    } recusas[] = {
        {nullptr, "Estagiário"},   // a second root
        {"Analista", "Gerente"},   // already in the chart
        {"Gerente", "Diretor"},    // the root again
        {"Estagiário", "Estagiário"},
    };
    // The cases run against the same four-position chart, so a refusal that still stored something
    // would disturb the later cases and the count further down.
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.filho);
        EXPECT_THROW(adiciona(r.pai, r.filho), DatabaseError);
        c().close();
    }
    // A parent that is not in the chart.
    EXPECT_THROW(people::adicionaCargoOrganograma(c(), empresa, id("Estagiário"), id("Estagiário")), DatabaseError);
    c().close();
    // Four positions make four rows, because the root has a row of its own too. The count also
    // proves that none of the refused attempts left anything behind.
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM TituloOrganograma")), 4);

    // The database holds the same rules against any other writer.
    const QString aresta = QStringLiteral("INSERT INTO TituloOrganograma (TituloIDPai, TituloIDFilho, EmpresaID) "
                                          "VALUES (:P, :F, :E)");
    // A root is stored as a row whose parent and child are the same position. The company already
    // has Diretor as its root, so this second self-pointing row must fail even though the insert
    // bypasses the chart functions.
    EXPECT_THROW(insere(aresta, {{"P", id("Estagiário")}, {"F", id("Estagiário")}, {"E", empresa}}), DatabaseError);
    c().close();
    // Analista already hangs under Gerente. A second row with it as the child would give it two
    // parents, so the table must reject it.
    EXPECT_THROW(insere(aresta, {{"P", id("Assistente")}, {"F", id("Analista")}, {"E", empresa}}), DatabaseError);
    c().close();
    // Another company has its own root.
    const int outra = int(insere(QStringLiteral("INSERT INTO Empresa (NomeFantasia) VALUES ('Outra')")));
    // The same kind of self-pointing row passes once EmpresaID differs, which shows that the
    // single root is counted per company and not over the whole table.
    EXPECT_NO_THROW(insere(aresta, {{"P", 99}, {"F", 99}, {"E", outra}}));
    c().close();
}

// Builds Diretor over Gerente and Assistente, with Analista under Gerente and Estagiário under
// Analista, so removing Gerente has to reach two levels further down and leave the sibling branch
// alone.
TEST_P(Organograma, RemovingAPositionRemovesItsSubtree) {
    adiciona(nullptr, "Diretor");
    adiciona("Diretor", "Gerente");
    adiciona("Gerente", "Analista");
    adiciona("Analista", "Estagiário");
    adiciona("Diretor", "Assistente");
    // The call returns the keys of the removed positions, the chosen one included. Their order is
    // no part of what is tested, so both lists are sorted before they are compared.
    QList<int> removidos = people::removeCargoOrganograma(c(), empresa, id("Gerente"));
    c().close();
    std::sort(removidos.begin(), removidos.end());
    QList<int> esperados{id("Gerente"), id("Analista"), id("Estagiário")};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(removidos, esperados);
    EXPECT_EQ(arvore(), (QStringList{u("Diretor"), u("  Assistente")}));
    // Removing a position that is no longer in the chart is not an error: it returns an empty
    // list.
    EXPECT_TRUE(people::removeCargoOrganograma(c(), empresa, id("Gerente")).isEmpty());
    c().close();
    // Taking out the root takes Assistente with it, so the table ends empty instead of holding
    // positions without a root.
    people::removeCargoOrganograma(c(), empresa, id("Diretor"));
    c().close();
    EXPECT_EQ(countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM TituloOrganograma")), 0);
    // With the chart empty a new root may be set.
    adiciona(nullptr, "Analista");
    EXPECT_EQ(arvore(), QStringList{u("Analista")});
}

// The window's data module: the candidates are the shown positions outside
// the chart, and its changes go through the chart rules.
TEST_P(Organograma, ModuleListsCandidatesOutsideTheChart) {
    TdmOrganograma d(dm->sessao);
    // Walks the dataset to its end, so the cursor is lost afterwards. Checks on the current
    // candidate therefore have to come before a call to this helper.
    auto candidatos = [&d] {
        QStringList out;
        for (d.cdsCargo->first(); !d.cdsCargo->eof(); d.cdsCargo->next())
            out << d.cdsCargo->fieldByName(QStringLiteral("Titulo")).asString();
        return out;
    };
    // The argument is the TituloID the cursor should land on after opening; 0 asks for no
    // particular one.
    d.abreCandidatos(0);
    EXPECT_EQ(candidatos(), (QStringList{u("Analista"), u("Assistente"), u("Diretor"), u("Estagiário"), u("Gerente")}));
    // Parent 0 creates the root, as in the chart functions, and the module must be able to add
    // under it right away.
    d.adiciona(0, id("Diretor"));
    d.adiciona(id("Diretor"), id("Gerente"));
    // Opens the list again with the cursor wanted on Estagiário, which is third by title. Landing
    // there shows that the key was looked up and that the cursor did not just stay on the first
    // row.
    d.abreCandidatos(id("Estagiário"));
    EXPECT_EQ(d.cdsCargo->fieldByName(QStringLiteral("Titulo")).asString(), u("Estagiário"));
    EXPECT_EQ(candidatos(), (QStringList{u("Analista"), u("Assistente"), u("Estagiário")}));
    EXPECT_EQ(desenho(d.organograma()), (QStringList{u("Diretor"), u("  Gerente")}));
    // A leaf has no subtree, so the returned list holds its own key alone. The position is then a
    // candidate again, and the next opening can place the cursor on it.
    EXPECT_EQ(d.remove(id("Gerente")), QList<int>{id("Gerente")});
    d.abreCandidatos(id("Gerente"));
    EXPECT_EQ(d.cdsCargo->fieldByName(QStringLiteral("Titulo")).asString(), u("Gerente"));
    c().close();
}

// Repeats the tests of this fixture for each engine that testEngines returns, so the rules and the
// table constraints are proved on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, Organograma, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const ::testing::TestParamInfo<Engine>& i) {
                             // GoogleTest puts this text into the test name, where it must be
                             // unique and made of letters, digits or underscores.
                             return talvane::test::engineTestName(i.param).toStdString();
                         });

// ---- the window -------------------------------------------------------------------------

class OrganogramaJanela : public EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        cargos.cria(*this, empresa, [this](const QString& s, const QVariantMap& p) { return insere(s, p); });
    }
    void TearDown() override {
        // The window works on the session of dm, so it goes before the base tears that down. The
        // pointer is already null if the window was deleted earlier, and then nothing is deleted
        // twice.
        if (frm) delete frm.data();
        EmpresaTest::TearDown();
    }
    TfrmOrganograma* abre() {
        // Calling this again closes the old window and builds a new one, which forces the chart
        // and the candidates to be read from the database.
        if (frm) delete frm.data();
        frm = new TfrmOrganograma(dm->sessao);
        frm->show();
        return frm.data();
    }
    QStringList candidatos() {
        QStringList out;
        // Remembers the current candidate, because the walk below moves the very cursor that the
        // window uses to decide what is added. The locate at the end puts it back, so tests may
        // list the candidates between two clicks.
        const QVariant atual =
            test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->fieldValue(QStringLiteral("TituloID"));
        for (test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->first();
             !test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->eof();
             test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->next())
            out << test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")
                       ->fieldByName(QStringLiteral("Titulo"))
                       .asString();
        test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->locate(QStringLiteral("TituloID"), atual);
        return out;
    }
    QString candidatoAtual() {
        return test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")
            ->fieldByName(QStringLiteral("Titulo"))
            .asString();
    }
    // The candidate's row clicked in the list of positions.
    void escolhe(const char* titulo) {
        // Finds the row by its visible text and clicks the cell as a user would, then checks that
        // the dataset cursor followed. A failed ASSERT here leaves just this helper, and the
        // calling test goes on.
        ui::DBGrid* g = test::controle<talvane::ui::DBGrid>(frm, "dbgCargo");
        const int col = g->columnOfField(QStringLiteral("Titulo"));
        ASSERT_GE(col, 0);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, col).data().toString() == QString::fromUtf8(titulo)) {
                clicaCelula(g, g->model()->index(r, col));
                ASSERT_EQ(candidatoAtual(), QString::fromUtf8(titulo));
                return;
            }
        ADD_FAILURE() << "no candidate " << titulo;
    }
    // ">>" and "<<" clicked.
    void adiciona() { QTest::mouseClick(test::controle<QToolButton>(frm, "spdAdicionar"), Qt::LeftButton); }
    void remove() { QTest::mouseClick(test::controle<QToolButton>(frm, "spdRemover"), Qt::LeftButton); }
    void seleciona(const char* titulo) {
        // The tree item is found by TituloID and not by its text; the click then makes it the
        // current parent for adding or the target for removing.
        QTreeWidgetItem* it = frm->itemDoCargo(cargos.id.value(QString::fromUtf8(titulo)));
        ASSERT_NE(it, nullptr);
        clicaCelula(test::controle<QTreeWidget>(frm, "tvOrganograma"),
                    test::controle<QTreeWidget>(frm, "tvOrganograma")->indexFromItem(it));
    }
    QStringList arvore() {
        // Reads the chart from the database and not from the tree widget, so the tests compare
        // what was stored with what the window shows.
        const QStringList d = desenho(people::leOrganograma(c(), empresa));
        c().close();
        return d;
    }
    Cargos cargos;
    // A QPointer turns null by itself when the window is destroyed, which abre and TearDown rely
    // on before they delete.
    QPointer<TfrmOrganograma> frm;
};

TEST_F(OrganogramaJanela, BuildsTheChartFromTheCandidates) {
    abre();
    EXPECT_EQ(test::controle<QTreeWidget>(frm, "tvOrganograma")->topLevelItemCount(), 0);
    // Hidden positions and positions of hidden families are not offered.
    EXPECT_EQ(candidatos(), (QStringList{u("Analista"), u("Assistente"), u("Diretor"), u("Estagiário"), u("Gerente")}));

    escolhe("Diretor");
    adiciona(); // the first becomes the root
    // The added position becomes the current item, so the next one can be placed under it without
    // another click in the tree.
    EXPECT_EQ(test::controle<QTreeWidget>(frm, "tvOrganograma")->currentItem()->text(0), u("Diretor"));
    // The list was Analista, Assistente, Diretor, Estagiário, Gerente; with Diretor gone the
    // cursor moves to the one that followed it.
    EXPECT_EQ(candidatoAtual(), u("Estagiário"));   // the one after the added one
    escolhe("Gerente");
    adiciona();
    EXPECT_EQ(candidatoAtual(), u("Analista"));     // the last was added: the first
    seleciona("Gerente");
    // No candidate is chosen here: the cursor went back to Analista after the last addition, so
    // that is the position placed under Gerente.
    adiciona(); // under a leaf
    EXPECT_EQ(arvore(), (QStringList{u("Diretor"), u("  Gerente"), u("    Analista")}));
    EXPECT_EQ(candidatos(), (QStringList{u("Assistente"), u("Estagiário")}));

    // After reopening, a position goes under the leaf chosen.
    abre();
    // A freshly opened window starts with the root as the current item.
    EXPECT_EQ(test::controle<QTreeWidget>(frm, "tvOrganograma")->currentItem()->text(0), u("Diretor"));
    seleciona("Analista");
    escolhe("Estagiário");
    adiciona();
    EXPECT_EQ(arvore(), (QStringList{u("Diretor"), u("  Gerente"), u("    Analista"), u("      Estagiário")}));

    // Removing a middle node, after the question, offers its whole subtree again.
    seleciona("Gerente");
    msgs.clear();
    // The first answer declines, and all four positions must still be stored. The second answer
    // further down accepts and lets the removal happen.
    msgs.answers.enqueue(false);
    remove();
    EXPECT_EQ(msgs.recorded.last().text, u("Se remover o cargo \"Gerente\" do organograma,\n"
                                           " todos os seus filhos serão excluidos também.\n\nDeseja mesmo remove-lo?"));
    EXPECT_EQ(arvore().size(), 4);
    // Assistente is the single candidate left at this point. Choosing it first gives the cursor a
    // known place while the list grows from one row to four, where it becomes the second.
    escolhe("Assistente");
    seleciona("Gerente");
    msgs.answers.enqueue(true);
    remove();
    EXPECT_EQ(arvore(), QStringList{u("Diretor")});
    EXPECT_EQ(candidatos(), (QStringList{u("Analista"), u("Assistente"), u("Estagiário"), u("Gerente")}));
    EXPECT_EQ(candidatoAtual(), u("Assistente"));   // the cursor stays
}

// Another user placed a position while it was offered here: adding it is told
// as failed and the chart and the candidates are read again as stored.
TEST_F(OrganogramaJanela, APositionPlacedMeanwhileIsToldAndTheChartIsReadAgain) {
    abre();
    escolhe("Diretor");
    adiciona();
    // Writes through the chart function behind the window's back, so the window's own candidate
    // list is out of date.
    people::adicionaCargoOrganograma(c(), empresa, cargos.id.value(u("Diretor")), cargos.id.value(u("Gerente")));
    c().close();
    // Checks the starting point: if the list had already been refreshed, the click below would not
    // reach the conflict at all.
    ASSERT_TRUE(candidatos().contains(u("Gerente")));

    seleciona("Diretor");
    escolhe("Gerente");
    msgs.clear();
    QTest::mouseClick(test::controle<QToolButton>(frm, "spdAdicionar"), Qt::LeftButton);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].text, u("O cargo escolhido já está no organograma."));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Error);
    // The window did not place Gerente itself, so finding it in the tree under Diretor shows that
    // the chart was read again after the error.
    ASSERT_NE(frm->itemDoCargo(cargos.id.value(u("Gerente"))), nullptr);
    EXPECT_EQ(frm->itemDoCargo(cargos.id.value(u("Gerente")))->parent(), frm->itemDoCargo(cargos.id.value(u("Diretor"))));
    EXPECT_FALSE(candidatos().contains(u("Gerente")));
    EXPECT_EQ(arvore(), (QStringList{u("Diretor"), u("  Gerente")}));
}

TEST_F(OrganogramaJanela, MessagesWithoutASelectionOrACandidate) {
    abre();
    msgs.clear();
    // With no position in the chart, the answer differs from the one given when positions exist
    // but none is selected, which is tested below.
    remove();
    EXPECT_EQ(msgs.recorded.last().text, u("Nenhum cargo para ser removido."));

    escolhe("Diretor");
    adiciona();
    // No chart position current (a state the chart leaves once it has one:
    // set here, to reach the window's own check).
    test::controle<QTreeWidget>(frm, "tvOrganograma")->setCurrentItem(nullptr);
    // Candidates are still available here, so the lack of a parent is the one thing that stops the
    // addition.
    adiciona();
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar o cargo pai no organogrma."));
    remove();
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário selecionar um cargo do organograma para ser excluido."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Aviso"));

    // The filter narrows the candidates; an empty list says so.
    seleciona("Diretor");
    test::clicaNoCampo(test::controle<QLineEdit>(frm, "edtBuscar"));
    test::substitui(test::controle<QLineEdit>(frm, "edtBuscar"), u("  nada "));
    EXPECT_TRUE(test::controle<QLabel>(frm, "lblNenhumCargo")->isVisible());
    EXPECT_TRUE(test::controle<QPushButton>(frm, "btnLimparFiltro")->isEnabled());
    adiciona();
    EXPECT_EQ(msgs.recorded.last().text, u("Nenhum cargo para ser adicionado."));
    // Capital letters still find "Gerente", and no other remaining title contains these letters,
    // hence one row.
    test::substitui(test::controle<QLineEdit>(frm, "edtBuscar"), u("GER"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->recordCount(), 1);
    EXPECT_FALSE(test::controle<QLabel>(frm, "lblNenhumCargo")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(frm, "lblFamilia")->text(), u("Administrativo"));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnLimparFiltro"), Qt::LeftButton);
    EXPECT_FALSE(test::controle<QPushButton>(frm, "btnLimparFiltro")->isEnabled());
    // Five positions were offered at first and Diretor is in the chart, which leaves four once the
    // filter is cleared.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsCargo")->recordCount(), 4);
}

// ---- mission, vision and values ----------------------------------------------------------

TEST_F(EmpresaTest, MissionVisionAndValuesAreSavedOnlyWithSalvar) {
    auto gravado = [this](const char* campo) {
        // A column name cannot be a bound parameter, so it is put into the SQL text; the names are
        // literals of this test. The value comes from the table itself, whatever the window still
        // shows.
        return valor(QStringLiteral("SELECT %1 FROM Empresa WHERE EmpresaID = :E").arg(QString::fromLatin1(campo)),
                     {{"E", empresa}})
            .toString();
    };
    auto digitaNaAba = [](TfrmMVV* f, int aba, QPlainTextEdit* memo, const QString& texto) {
        // The tab has to come to the front first, because a text box on a hidden page cannot take
        // the click or the keys.
        clicaAba(test::controle<QTabWidget>(f, "pgcMVV"), aba);
        test::clicaNoCampo(memo);
        QTest::keyClicks(memo, texto);
    };
    // "&Cancelar" and the title bar's button drop the texts without asking.
    for (const bool pelaBarra : {false, true}) {
        SCOPED_TRACE(pelaBarra ? "title bar" : "btnCancelar");
        // Hides the fixture's member of the same name, so each way of closing starts with its own
        // queued answers and an empty record.
        ui::ScriptedMessages msgs;
        msgs.answers3 << 1;   // were anything asked, Yes would save
        msgs.answers << true;
        QPointer<TfrmMVV> frm = new TfrmMVV(dm->sessao);
        frm->show();
        EXPECT_EQ(test::controle<QTabWidget>(frm, "pgcMVV")->currentIndex(), 0);
        digitaNaAba(frm, 0, test::controle<QPlainTextEdit>(frm, "memoMissao"), u("Cuidar das pessoas"));
        ASSERT_EQ(test::controle<QPlainTextEdit>(frm, "memoMissao")->toPlainText(), u("Cuidar das pessoas"));
        if (pelaBarra)
            frm->close();
        else QTest::mouseClick(test::controle<QPushButton>(frm, "btnCancelar"), Qt::LeftButton);
        // A window that frees itself through deleteLater is destroyed when its DeferredDelete
        // event is handled. No event loop is running here, so the event is delivered by hand
        // before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(test::fechadaELiberada(frm));
        EXPECT_TRUE(msgs.recorded.isEmpty());
        EXPECT_TRUE(gravado("Missao").isEmpty());
    }

    // Starts from a new window and fills all three tabs, so one click on the save button has to
    // store the texts of the pages that are not in front as well.
    QPointer<TfrmMVV> frm = new TfrmMVV(dm->sessao);
    frm->show();
    digitaNaAba(frm, 0, test::controle<QPlainTextEdit>(frm, "memoMissao"), u("Cuidar das pessoas"));
    digitaNaAba(frm, 1, test::controle<QPlainTextEdit>(frm, "memoVisao"), u("Ser referencia"));
    digitaNaAba(frm, 2, test::controle<QPlainTextEdit>(frm, "memoValores"), u("Respeito"));
    QTest::mouseClick(test::controle<QPushButton>(frm, "btnSalvar"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(test::fechadaELiberada(frm));
    EXPECT_EQ(gravado("Missao"), u("Cuidar das pessoas"));
    EXPECT_EQ(gravado("Visao"), u("Ser referencia"));
    EXPECT_EQ(gravado("Valores"), u("Respeito"));
    // The texts live in the same row as the company name, so this shows that saving left another
    // column of the row alone.
    EXPECT_EQ(gravado("NomeFantasia"), u("Matriz Exemplo"));
}

} // namespace
