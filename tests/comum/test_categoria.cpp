// The category register: the kinds chosen by the radio group (also preset and
// locked by callers), the title check, the refusal to delete a category that
// any table still names, and the occurrence-type view with its default types
// and the two confirmations before a type's occurrences go with it.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "comum/ufrmCadastroCategoria.h"
#include "moduletest.h"
#include "schemacheck.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "teclado.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using namespace talvane::ui;
using talvane::test::TestDatabase;
using talvane::test::countAndClose;
using talvane::test::dm;
using talvane::test::clicaCelula;
using talvane::test::clicaNoCampo;

namespace {

const QString kTitulo = QStringLiteral("Necessário preencher um título.");

// Holds what the tests share: one employee, the scripted messages and the current window. The
// helpers reach the dataset through dataSetAtual(), so the same steps serve the category views and
// the occurrence-type view.
class CategoriaTest : public talvane::test::SignedInCompanyTest {
protected:
    void beforeModule() override {
        // Occurrences and course rows both carry a ColaboradorID, so the tests that insert them
        // need this employee to exist.
        colaborador = insere(QStringLiteral("Colaborador"), {{"EmpresaID", empresa}, {"Nome", QStringLiteral("Ana")}});
    }
    void TearDown() override {
        // A failed ASSERT can leave a test with its window still open. The window goes before the
        // base class tears down; when it was already destroyed the QPointer is null and nothing is
        // deleted twice.
        if (frm) delete frm.data();
        SignedInCompanyTest::TearDown();
    }

    // Inserts a row with bound values and returns its generated key.
    int insere(const QString& tabela, const QVariantMap& valores) {
        // Names and placeholders are collected in the same pass, so they stay paired. QVariantMap
        // iterates in key order: Nome and EmpresaID give "EmpresaID, Nome" and ":EmpresaID,
        // :Nome", whatever order the caller wrote them in.
        QStringList colunas, marcas;
        for (auto it = valores.begin(); it != valores.end(); ++it) {
            colunas << it.key();
            marcas << QStringLiteral(":") + it.key();
        }
        // Table and column names go straight into the SQL text and only the values are bound, so
        // callers must pass names that are valid identifiers.
        SqlQuery q(&db->conn(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (auto it = valores.begin(); it != valores.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
        // The generated key is read before the connection is forced closed on the next line; keep
        // this order.
        const int id = int(q.lastInsertId());
        db->conn().forceClose();
        return id;
    }
    // Leaving emp at 0 means the signed-in company; a test passes `outra` to place the row in the
    // other one. The title is not checked here, so duplicates are possible and the caller must
    // avoid them where it later picks a row by its text.
    int categoria(const QString& titulo, const QString& tipo, int emp = 0) {
        return insere(QStringLiteral("Categoria"),
                      {{"EmpresaID", emp ? emp : empresa}, {"Titulo", titulo}, {"Tipo", tipo}});
    }
    // Follows the same rule as categoria() for emp. `padrao` marks the type as a default one,
    // which the window refuses to edit but agrees to delete.
    int tipoOcorrencia(const QString& nome, bool padrao, int emp = 0) {
        return insere(QStringLiteral("ColaboradorOcorrenciaTipo"),
                      {{"EmpresaID", emp ? emp : empresa}, {"Tipo", nome}, {"Padrao", padrao}});
    }
    // Adds n occurrences of one type, all for the fixture's employee, with texts numbered from 0:
    // n = 3 gives "Ocorrência 0" to "Ocorrência 2". With n = 0 nothing is inserted.
    void ocorrencias(int tipo, int n) {
        for (int i = 0; i < n; ++i)
            insere(QStringLiteral("ColaboradorOcorrencia"), {{"ColaboradorID", colaborador},
                                                             {"Ocorrencia", QStringLiteral("Ocorrência %1").arg(i)},
                                                             {"ColaboradorOcorrenciaTipoID", tipo}});
    }
    // Looks the row up by key in the database, so the answer does not depend on what the window's
    // list currently shows.
    bool existeCategoria(int id) {
        return countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Categoria WHERE CategoriaID = :id"),
                             {{QStringLiteral("id"), id}}) == 1;
    }

    // Opens the window on dm's session. View 0 is a real option, so -1 is the value that leaves
    // the radio group at its own initial choice. `frm` is overwritten here, so an earlier window
    // has to be closed and its deletion processed first, or the fixture loses track of it.
    TfrmCadastroCategoria* abre(int visao = -1, bool travada = false) {
        frm = new TfrmCadastroCategoria(dm->sessao);
        // The view is chosen, and locked if asked, before show(), the way a caller presets it.
        if (visao >= 0) test::controle<talvane::TRadioGroupTipoCategoria>(frm, "rdgTipo")->setItemIndex(visao);
        if (travada) test::controle<talvane::TRadioGroupTipoCategoria>(frm, "rdgTipo")->setEnabled(false);
        frm->show();
        return frm.data();
    }
    // The texts of the list's first column, as shown.
    QStringList lista() const {
        QStringList r;
        // Reads the grid's model rather than the dataset, so the order compared in the tests is
        // the one on screen.
        auto* m = test::controle<talvane::ui::DBGrid>(frm, "dbgCategoria")->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->data(m->index(i, 0)).toString();
        return r;
    }
    // The row showing `texto` chosen with a click.
    void escolhe(const QString& texto) {
        // Takes the first row with that text, so the title should be unique in the list. indexOf()
        // gives -1 when it is absent, and the assertion stops before a click on a row that does
        // not exist. An ASSERT inside a helper returns from the helper alone; the calling test
        // carries on.
        const int r = int(lista().indexOf(texto));
        ASSERT_GE(r, 0) << texto.toStdString();
        clicaCelula(test::controle<talvane::ui::DBGrid>(frm, "dbgCategoria"),
                    test::controle<talvane::ui::DBGrid>(frm, "dbgCategoria")->model()->index(r, 0));
        // Model rows count from 0 and recNo() from 1, so a click on row 2 must leave the dataset
        // on record 3. This proves the click moved the dataset and not just the highlight.
        ASSERT_EQ(frm->dataSetAtual()->recNo(), r + 1);
    }
    // A click on the tool button of the window's command.
    void aperta(QAction* a) {
        // Pressing the button instead of triggering the action makes the test depend on the
        // command really being reachable in the window.
        QToolButton* b = talvane::test::botaoDaAcao(frm, a);
        ASSERT_NE(b, nullptr) << a->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // "&Novo": a new row, its cell's editor open.
    void novo() {
        aperta(test::controle<QAction>(frm, "actNovo"));
        // Both conditions matter to what follows: digitaTitulo() writes to the current record, and
        // one test types directly into the editor that is open here.
        ASSERT_EQ(frm->dataSetAtual()->state(), DataSetState::Insert);
        ASSERT_TRUE(test::controle<talvane::ui::DBGrid>(frm, "dbgCategoria")->isEditingCell());
    }
    // The title typed over in the current row's cell of the list.
    void digitaTitulo(const QString& texto) {
        QAbstractItemView* g = test::controle<talvane::ui::DBGrid>(frm, "dbgCategoria");
        // The current record's number, counted from 1, becomes the grid row, counted from 0. The
        // row typed into is therefore the one last chosen or just inserted.
        const int linha = frm->dataSetAtual()->recNo() - 1;
        ASSERT_TRUE(talvane::test::digitaNaCelula(g, g->model()->index(linha, 0), texto));
    }
    // "&Salvar" pressed; true when nothing was left unsaved.
    bool salva() {
        aperta(test::controle<QAction>(frm, "actSalvar"));
        // Two conditions are needed. A refused save leaves the dataset in Insert or Edit, while a
        // change accepted by the dataset but not yet sent to the database would show Browse with a
        // change count above zero.
        ClientDataSet* ds = frm->dataSetAtual();
        return ds->state() == DataSetState::Browse && ds->changeCount() == 0;
    }
    // "&Excluir" pressed; true when the row went.
    bool exclui() {
        // Success is judged by the record count before and after, which speaks for the dataset
        // only; tests check the tables separately. Answers to the confirmations must be queued
        // before the call, since the questions are asked during the click.
        const int antes = frm->dataSetAtual()->recordCount();
        aperta(test::controle<QAction>(frm, "actExcluir"));
        return frm->dataSetAtual()->recordCount() < antes;
    }
    // The view chosen with a click on its option.
    void visao(int i) {
        // Uses the option's id in the button group as the view number, so the click goes through
        // the radio button itself, unlike the preset made in abre().
        talvane::test::clicaCaixa(
            test::controle<talvane::TRadioGroupTipoCategoria>(frm, "rdgTipo")->buttonGroup()->button(i));
    }

    // Key of the employee created in beforeModule(), the owner of the occurrences and courses
    // inserted by the tests.
    int colaborador = 0;
    // Records each message shown and takes the replies from `answers`. A question asked with no
    // reply queued counts as No, which the deletion tests rely on.
    ScriptedMessages msgs;
    // Clears itself when the window is destroyed, whether by a deferred deletion after close() or
    // by TearDown().
    QPointer<TfrmCadastroCategoria> frm;
};

// The seeds differ in kind and in company, so a list that ignored either filter would show an
// extra row. The two course titles are inserted out of alphabetical order to show that the list
// sorts them.
TEST_P(CategoriaTest, EachViewListsItsKindAndNewRowsTakeIt) {
    categoria(QStringLiteral("Informática"), QStringLiteral("C"));
    categoria(QStringLiteral("Idiomas"), QStringLiteral("C"));
    categoria(QStringLiteral("Viagens"), QStringLiteral("B"));
    categoria(QStringLiteral("Uniformes"), QStringLiteral("E"));
    categoria(QStringLiteral("Graduação"), QStringLiteral("C"), outra);
    tipoOcorrencia(QStringLiteral("Advertência"), true);

    struct Caso {
        int visao;
        bool travada;       // preset by the caller and locked
        QStringList esperados;
        // The letter stored in the Tipo column. It also makes the new row's title distinct in each
        // case, as in "Nova B".
        const char* tipo;
    };
    // The first case passes -1, so it also proves that the window starts on the course view when
    // no caller chooses one.
    const Caso casos[] = {
        {-1, false, {QStringLiteral("Idiomas"), QStringLiteral("Informática")}, "C"},   // main window: courses
        {TfrmCadastroCategoria::Budget, true, {QStringLiteral("Viagens")}, "B"},        // budget window
        {TfrmCadastroCategoria::Estoque, true, {QStringLiteral("Uniformes")}, "E"},     // stock item dialog
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        auto* f = abre(c.visao, c.travada);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Categorias"));
        EXPECT_EQ(test::controle<talvane::TRadioGroupTipoCategoria>(f, "rdgTipo")->objectName(), QStringLiteral("rdgTipo"));
        EXPECT_EQ(test::controle<talvane::TRadioGroupTipoCategoria>(f, "rdgTipo")->isEnabled(), !c.travada);
        EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgCategoria")->model()->headerData(0, Qt::Horizontal).toString(),
                  QStringLiteral("Título"));
        EXPECT_EQ(lista(), c.esperados);
        // isVisibleTo() asks whether the field would show within the window, so the result does
        // not depend on the window itself being visible on screen.
        EXPECT_TRUE(test::controle<QPlainTextEdit>(f, "mmoObs")->isVisibleTo(f));

        novo();
        digitaTitulo(QStringLiteral("Nova %1").arg(c.tipo));
        ASSERT_TRUE(salva());
        // A save that succeeds is silent; the recorded texts are printed on failure to show which
        // refusal came up.
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
        // The list stands on the new row, still showing only its kind.
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCategoria")
                      ->fieldByName(QStringLiteral("Titulo"))
                      .asString(),
                  QStringLiteral("Nova %1").arg(c.tipo));
        EXPECT_EQ(lista().size(), c.esperados.size() + 1);
        // The label quotes the title of the current record, so this also shows that it was
        // refreshed after the save.
        EXPECT_EQ(test::controle<QLabel>(f, "lblObs")->text(),
                  QStringLiteral("Observação da Categoria \"Nova %1\":").arg(c.tipo));
        // Neither the kind nor the company is typed by the user: the kind has to come from the
        // chosen view and the company from the session, so both are read back from the table.
        SqlQuery q(&db->conn(), QStringLiteral("SELECT Tipo, EmpresaID FROM Categoria WHERE Titulo = :t"));
        q.bind(QStringLiteral("t"), QStringLiteral("Nova %1").arg(c.tipo)).open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.value(QStringLiteral("Tipo")).toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(q.value(QStringLiteral("EmpresaID")).toInt(), empresa);
        db->conn().forceClose();
        f->close();
        // Processes a deletion scheduled by close() at once. Otherwise the old window could still
        // be alive when the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Switching the view in the window itself.
    auto* f = abre();
    visao(TfrmCadastroCategoria::Budget);
    // "Nova B" was saved by the budget case in the loop above, and sorts before "Viagens".
    EXPECT_EQ(lista(), QStringList({QStringLiteral("Nova B"), QStringLiteral("Viagens")}));
    visao(TfrmCadastroCategoria::Ocorrencias);
    EXPECT_EQ(lista(), QStringList({QStringLiteral("Advertência")}));
    EXPECT_EQ(test::controle<talvane::ui::DBGrid>(f, "dbgCategoria")->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Tipo"));
    // The occurrence-type view works without the observation field, so the field and its label are
    // both hidden there.
    EXPECT_FALSE(test::controle<QPlainTextEdit>(f, "mmoObs")->isVisibleTo(f));
    EXPECT_FALSE(test::controle<QLabel>(f, "lblObs")->isVisibleTo(f));
}

// Follows one window through a refused save, a refused close, a cancel, a save from an open cell
// editor and finally a close with edits pending. Each stage starts from the state the previous one
// left.
TEST_P(CategoriaTest, TitlesAreRequiredAndPendingEditsAreSavedOnClose) {
    const int id = categoria(QStringLiteral("Informática"), QStringLiteral("C"));
    auto* f = abre();
    novo();
    // A title of spaces alone is refused like an empty one. The refused row stays in Insert, so
    // the second round types over the same row without calling novo() again.
    for (const QString& vazio : {QString(), QStringLiteral("   ")}) {
        digitaTitulo(vazio);
        msgs.clear();
        EXPECT_FALSE(salva());
        // An ASSERT, because the lines below read the first recorded message and would go out of
        // range if there were none.
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].text, kTitulo);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs.recorded[0].icon, Icon::Information);
        EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCategoria")->state(), DataSetState::Insert);
    }
    // The one row counted is the seeded "Informática"; neither refused attempt reached the table.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Categoria WHERE EmpresaID = :id"),
                            {{QStringLiteral("id"), empresa}}),
              1);
    // Closing with the blank title keeps the window and the new row.
    msgs.clear();
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(msgs.saw(kTitulo));
    // Drops the blank row, which would otherwise keep blocking the saves and closes that follow.
    aperta(test::controle<QAction>(f, "actCancelar"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsCategoria")->state(), DataSetState::Browse);

    // A title typed in the list and saved with the command, the cell editor still open.
    novo();
    // The grid's cell editors are children of its viewport, and one that is closing may still be
    // among them, so only a visible one is taken.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : test::controle<talvane::ui::DBGrid>(f, "dbgCategoria")->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    // No Enter or Tab follows the text, so it is still in the editor when the button is pressed;
    // the save has to commit the cell first.
    QTest::keyClicks(editor, QStringLiteral("Idiomas"));
    msgs.clear();
    aperta(test::controle<QAction>(f, "actSalvar"));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join('\n').toStdString();
    EXPECT_EQ(
        countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Categoria WHERE Titulo = 'Idiomas' AND EmpresaID = :id"),
                      {{QStringLiteral("id"), empresa}}),
        1);
    EXPECT_EQ(lista(), QStringList({QStringLiteral("Idiomas"), QStringLiteral("Informática")}));

    // An edit left pending is saved when the window closes.
    escolhe(QStringLiteral("Informática"));
    digitaTitulo(QStringLiteral("Tecnologia"));
    // Moving to the memo takes the focus out of the list, so the pending edit covers both fields
    // of the same record.
    clicaNoCampo(test::controle<QPlainTextEdit>(f, "mmoObs"));
    talvane::test::digita(test::controle<QPlainTextEdit>(f, "mmoObs"), QStringLiteral("Cursos técnicos"));
    // Confirms that the record is still unsaved. Without this the checks below would pass even if
    // an earlier step had saved it and closing did nothing.
    ASSERT_TRUE(test::controle<talvane::data::ClientDataSet>(f, "cdsCategoria")->isEditing());
    f->close();
    EXPECT_FALSE(f->isVisible());
    // Searches by key because the title has just been changed.
    SqlQuery q(&db->conn(), QStringLiteral("SELECT Titulo, Obs FROM Categoria WHERE CategoriaID = :id"));
    q.bind(QStringLiteral("id"), id).open();
    EXPECT_EQ(q.value(QStringLiteral("Titulo")).toString(), QStringLiteral("Tecnologia"));
    EXPECT_EQ(q.value(QStringLiteral("Obs")).toString(), QStringLiteral("Cursos técnicos"));
    db->conn().forceClose();
}

// Each refusal case creates a category, adds one row that names it and tries to delete it. The
// second half covers unused categories, and a stock category in use by an item, whose use does not
// block the deletion.
TEST_P(CategoriaTest, CategoryNamedByAnyTableIsNotDeleted) {
    const int budget = insere(QStringLiteral("Budget"), {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("2024")}});
    // The career plan row needs a job title, and the job title a family, so the three are inserted
    // from parent to child.
    const int familia = insere(QStringLiteral("Familia"), {{"EmpresaID", empresa}, {"Familia", QStringLiteral("Adm")}});
    const int titulo = insere(QStringLiteral("Titulo"), {{"EmpresaID", empresa}, {"FamiliaID", familia},
                                                         {"Titulo", QStringLiteral("Analista")}});
    const int plano = insere(QStringLiteral("TituloPlanoCarreira"), {{"TituloID", titulo},
                                                                     {"Titulo", QStringLiteral("Júnior")}, {"Ordem", 1}});
    struct Caso {
        int visao;
        const char* tipo;
        // Inserts the row that makes the category "used", given the category's key. The lambdas
        // capture the test's locals by reference, so they must run while the test is still in
        // scope.
        std::function<void(int)> usa;
        QString mensagem;
    };
    const QString inicio = QStringLiteral("Impossível excluir categoria, pois ela está sendo usado ");
    // One case for each table that blocks a deletion, with the message that names it. In the last
    // one the copy belongs to the other company, so a use outside the signed-in company blocks the
    // deletion too.
    const std::vector<Caso> casos = {
        {TfrmCadastroCategoria::CursosFormacao, "C",
         [&](int c) { insere(QStringLiteral("ColaboradorCursos"), {{"ColaboradorID", colaborador},
                                                                   {"Titulo", QStringLiteral("Excel")}, {"CategoriaID", c}}); },
         inicio + QStringLiteral("em curso/formação do colaborador.")},
        {TfrmCadastroCategoria::CursosFormacao, "C",
         [&](int c) { insere(QStringLiteral("TituloPlanoCarreiraInstrucao"), {{"TituloPlanoCarreiraID", plano},
                                                                              {"CategoriaID", c}}); },
         inicio + QStringLiteral("em formação exigida de um plano de carreira.")},
        {TfrmCadastroCategoria::Budget, "B",
         [&](int c) { insere(QStringLiteral("BudgetCategoria"), {{"BudgetID", budget}, {"CategoriaID", c}}); },
         inicio + QStringLiteral("em orçamento de um budget.")},
        {TfrmCadastroCategoria::Budget, "B",
         [&](int c) { insere(QStringLiteral("BudgetOperacao"), {{"BudgetID", budget}, {"CategoriaID", c},
                                                                {"Titulo", QStringLiteral("Passagens")}}); },
         inicio + QStringLiteral("em lançamento de um budget.")},
        {TfrmCadastroCategoria::Estoque, "E",
         [&](int c) { insere(QStringLiteral("Categoria"), {{"EmpresaID", outra}, {"Titulo", QStringLiteral("Cópia")},
                                                           {"Tipo", QStringLiteral("E")}, {"CategoriaIDPai", c}}); },
         inicio + QStringLiteral("como modelo de outra categoria.")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // The number keeps the titles apart. A refused category stays in the list, and two cases
        // share the kind C, so a repeated name would make escolhe() pick the earlier row.
        const QString nome = QStringLiteral("Usada %1").arg(++n);
        const int id = categoria(nome, QString::fromLatin1(c.tipo));
        c.usa(id);
        auto* f = abre(c.visao, true);
        escolhe(nome);
        msgs.clear();
        msgs.answers.enqueue(true);   // would confirm, if asked
        EXPECT_FALSE(exclui());
        ASSERT_EQ(msgs.recorded.size(), 1);
        // "show" is a plain notice and "ask" a question. With a single "show" recorded, the
        // refusal came before any confirmation was offered.
        EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("show"));
        EXPECT_EQ(msgs.recorded[0].text, c.mensagem);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(existeCategoria(id));
        EXPECT_TRUE(lista().contains(nome));
        // The queued Yes was not used; left in place, it could answer a question in a later case.
        msgs.answers.clear();
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An unused category of any kind is deleted after the question; No keeps it.
    for (const char* tipo : {"C", "B", "E"}) {
        SCOPED_TRACE(tipo);
        const int id = categoria(QStringLiteral("Livre"), QString::fromLatin1(tipo));
        // Turns the letter into the view's number through letraTipo(), so the test does not assume
        // which of the first two views holds which letter. A letter matching neither is taken as
        // view 2.
        auto* f = abre(TfrmCadastroCategoria::letraTipo(0) == QLatin1String(tipo)   ? 0
                       : TfrmCadastroCategoria::letraTipo(1) == QLatin1String(tipo) ? 1
                                                                                     : 2);
        escolhe(QStringLiteral("Livre"));
        msgs.clear();
        // No answer is queued for this first attempt, which stands for No. The row stays selected,
        // so the second attempt below needs no new click.
        EXPECT_FALSE(exclui());
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_EQ(msgs.recorded[0].kind, QStringLiteral("ask"));
        EXPECT_EQ(msgs.recorded[0].text, QStringLiteral("Tem certeza que deseja excluir a categoria selecionada?"));
        EXPECT_TRUE(existeCategoria(id));
        msgs.answers.enqueue(true);
        EXPECT_TRUE(exclui());
        EXPECT_FALSE(existeCategoria(id));
        EXPECT_FALSE(lista().contains(QStringLiteral("Livre")));
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A stock category is deleted even while items use it: they keep no category.
    const int estoque = categoria(QStringLiteral("EPI"), QStringLiteral("E"));
    // The item names the category through CategoriaID, yet this table is not among those that
    // refuse the deletion.
    const int luva = insere(QStringLiteral("EstoqueItem"), {{"EmpresaID", empresa}, {"Titulo", QStringLiteral("Luva")},
                                                            {"EstoqueMinimo", 10}, {"Unidade", QStringLiteral("PAR")},
                                                            {"CategoriaID", estoque}});
    auto* f = abre(TfrmCadastroCategoria::Estoque);
    escolhe(QStringLiteral("EPI"));
    msgs.clear();
    msgs.answers.enqueue(true);
    EXPECT_TRUE(exclui());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Tem certeza que deseja excluir a categoria selecionada?")});
    EXPECT_FALSE(existeCategoria(estoque));
    // A count of 1 proves two things together: the item still exists, and its reference to the
    // deleted category was emptied.
    EXPECT_EQ(countAndClose(db->conn(),
                            QStringLiteral("SELECT COUNT(*) FROM EstoqueItem WHERE EstoqueItemID = :id AND CategoriaID IS NULL"),
                            {{QStringLiteral("id"), luva}}),
              1);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs in one window: list, insert, refused edit, cancel and deletion. The type of the other
// company is seeded to show that it stays out of the list.
TEST_P(CategoriaTest, DefaultOccurrenceTypesCannotBeChangedButCanBeDeleted) {
    const int padrao = tipoOcorrencia(QStringLiteral("Advertência"), true);
    tipoOcorrencia(QStringLiteral("Elogio"), false);
    tipoOcorrencia(QStringLiteral("Outra empresa"), false, outra);
    auto* f = abre(TfrmCadastroCategoria::Ocorrencias);
    test::controle<talvane::TRadioGroupTipoCategoria>(f, "rdgTipo")->hide(); // how the occurrence window opens it
    EXPECT_EQ(lista(), QStringList({QStringLiteral("Advertência"), QStringLiteral("Elogio")}));

    // A new type belongs to the company and is not a default one.
    novo();
    // Nothing has been typed yet, so this save meets an empty title; the same new row then
    // receives "Atestado" and is saved.
    msgs.clear();
    EXPECT_FALSE(salva());
    EXPECT_EQ(msgs.texts(), QStringList({kTitulo}));
    digitaTitulo(QStringLiteral("Atestado"));
    ASSERT_TRUE(salva());
    // Read back from the table because the list shows neither the company nor the default mark.
    SqlQuery q(&db->conn(), QStringLiteral("SELECT EmpresaID, Padrao FROM ColaboradorOcorrenciaTipo WHERE Tipo = :t"));
    q.bind(QStringLiteral("t"), QStringLiteral("Atestado")).open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("EmpresaID")).toInt(), empresa);
    EXPECT_FALSE(q.value(QStringLiteral("Padrao")).toBool());
    db->conn().forceClose();

    // Editing the default type is refused on save.
    escolhe(QStringLiteral("Advertência"));
    digitaTitulo(QStringLiteral("Aviso"));
    msgs.clear();
    EXPECT_FALSE(salva());
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("Impossível alterar um categória padrão.")}));
    // The refused edit is still pending after the message. Cancelling restores the old text and
    // leaves "Advertência" as the current record, the one the deletion below acts on.
    aperta(test::controle<QAction>(f, "actCancelar"));
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(f, "cdsOcorrenciaTipo")->state(), DataSetState::Browse);
    EXPECT_EQ(
        test::controle<talvane::data::ClientDataSet>(f, "cdsOcorrenciaTipo")->fieldByName(QStringLiteral("Tipo")).asString(),
        QStringLiteral("Advertência"));

    // Deleting it is allowed: one question without occurrences.
    msgs.clear();
    msgs.answers.enqueue(true);
    EXPECT_TRUE(exclui());
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("Tem certeza que deseja excluir o registro selecionado?")}));
    EXPECT_EQ(
        countAndClose(db->conn(),
                      QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrenciaTipo WHERE ColaboradorOcorrenciaTipoID = :id"),
                      {{QStringLiteral("id"), padrao}}),
        0);
}

// Checks the wording and number of the questions, then that the type and its occurrences are
// deleted together or kept together.
TEST_P(CategoriaTest, TypeWithOccurrencesIsDeletedOnlyAfterTwoYes) {
    // Singular wording, for exactly one occurrence. The comparison is exact, so spacing, line
    // breaks and punctuation have to match the window's text.
    const QString umaPergunta = QStringLiteral(
        "Foi encontrado uma ocorrência cadastrada com a categoria \"Falta.\"\n\nSe você confirmar a exclusão, essa "
        "ocorrência será excluída do colaborador.\n\nDeseja realmente continuar  a exclusão?");
    // Plural wording, in which the count appears twice.
    const QString tresPergunta = QStringLiteral(
        "Foi encontrado 3 ocorrências cadastradas com a categoria \"Falta.\"\n\nSe você confirmar a exclusão, todas "
        "as 3 ocorrências serão excluídas dos colaboradores.\n\nDeseja continuar a exclusão?");
    struct Caso {
        int ocorrencias;
        QList<bool> respostas;
        bool exclui;
        QString pergunta;
        int perguntas;   // questions asked
    };
    // A No to the first question ends the dialogue, so those cases expect one question. A Yes
    // followed by No expects two and still deletes nothing.
    const Caso casos[] = {
        {3, {true, true}, true, tresPergunta, 2},
        {3, {true, false}, false, tresPergunta, 2},
        {3, {false}, false, tresPergunta, 1},
        {1, {true, true}, true, umaPergunta, 2},
        {1, {false}, false, umaPergunta, 1},
    };
    // A second type with two occurrences of its own acts as the control that must come through
    // every case unchanged.
    const int outroTipo = tipoOcorrencia(QStringLiteral("Elogio"), false);
    ocorrencias(outroTipo, 2);
    for (const Caso& c : casos) {
        // Gives each case its own trace number: 3 occurrences, two answers and a deletion make 30
        // + 2 + 100 = 132, and the same with a No at the end makes 32.
        SCOPED_TRACE(c.ocorrencias * 10 + int(c.respostas.size()) + (c.exclui ? 100 : 0));
        const int tipo = tipoOcorrencia(QStringLiteral("Falta"), false);
        ocorrencias(tipo, c.ocorrencias);
        auto* f = abre(TfrmCadastroCategoria::Ocorrencias);
        escolhe(QStringLiteral("Falta"));
        msgs.clear();
        // Queued in the order the questions are asked, before the click that asks them.
        for (bool r : c.respostas) msgs.answers.enqueue(r);
        EXPECT_EQ(exclui(), c.exclui);
        ASSERT_EQ(msgs.recorded.size(), c.perguntas);
        EXPECT_EQ(msgs.recorded[0].text, c.pergunta);
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
        // The second recorded message is read only in the cases that reach it.
        if (c.perguntas > 1) {
            EXPECT_EQ(msgs.recorded[1].text, QStringLiteral("Tem realmente certeza?"));
            EXPECT_EQ(msgs.recorded[1].icon, Icon::Warning);
        }
        const qint64 restantes = countAndClose(
            db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaTipoID = :id"),
            {{QStringLiteral("id"), tipo}});
        const qint64 tipos = countAndClose(
            db->conn(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrenciaTipo WHERE ColaboradorOcorrenciaTipoID = :id"),
            {{QStringLiteral("id"), tipo}});
        EXPECT_EQ(restantes, c.exclui ? 0 : c.ocorrencias);
        EXPECT_EQ(tipos, c.exclui ? 0 : 1);
        EXPECT_EQ(lista().contains(QStringLiteral("Falta")), !c.exclui);
        // Another type's occurrences are never touched.
        EXPECT_EQ(
            countAndClose(db->conn(),
                          QStringLiteral("SELECT COUNT(*) FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaTipoID = :id"),
                          {{QStringLiteral("id"), outroTipo}}),
            2);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A case that ends in No leaves its "Falta" type behind. The next case inserts another
        // with the same name and picks it by text, so the old one has to go first.
        if (!c.exclui) db->conn().execute(QStringLiteral("DELETE FROM ColaboradorOcorrenciaTipo WHERE ColaboradorOcorrenciaTipoID = :id"),
                                          {{QStringLiteral("id"), tipo}});
        db->conn().forceClose();
    }
}

// The access level comes from database rows here, read through dm. Level 3 on the window's item
// leaves insertion available but withholds deletion.
TEST_P(CategoriaTest, AccessLevelWithholdsCommandsWhenShown) {
    categoria(QStringLiteral("Informática"), QStringLiteral("C"));
    const int grupo = insere(QStringLiteral("GrupoAcesso"), {{"Grupo", QStringLiteral("Consulta")}, {"EmpresaID", empresa}});
    // The right is tied to the window by the pair of action name and form name, so both have to
    // match the ones the window looks up.
    db->conn().execute(QStringLiteral("INSERT INTO Item (ItemID, Nome, FormularioPai, CampoLogico, TipoSys) "
                                      "VALUES (99001, 'actCategoria', 'frmCadastroCategoria', FALSE, 'T')"));
    db->conn().execute(QStringLiteral("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) VALUES (:g, 99001, 3)"),
                       {{QStringLiteral("g"), grupo}});
    db->conn().forceClose();
    // The group is set and its rights loaded before abre(), which hands dm's session to the
    // window.
    dm->GrupoAcessoID = grupo;
    dm->CarregaDireitos();   // as the sign-in does
    auto* f = abre();
    EXPECT_FALSE(test::controle<QAction>(f, "actExcluir")->isVisible());
    EXPECT_FALSE(test::controle<QAction>(f, "actExcluir")->isEnabled());
    EXPECT_TRUE(test::controle<QAction>(f, "actNovo")->isEnabled());
    // Moving through the record cycle does not bring the command back.
    novo();
    digitaTitulo(QStringLiteral("Idiomas"));
    ASSERT_TRUE(salva());
    // Changing the view switches to another dataset, a further occasion on which the commands'
    // state could be recomputed.
    visao(TfrmCadastroCategoria::Ocorrencias);
    EXPECT_FALSE(test::controle<QAction>(f, "actExcluir")->isEnabled());
}

// The window gets a session that differs from dm's in company and rights. Listing, inserting and
// withholding commands must all follow that session.
TEST_P(CategoriaTest, WorksForTheSessionItIsGivenWhateverDmHolds) {
    categoria(QStringLiteral("Informática"), QStringLiteral("C"));
    categoria(QStringLiteral("Graduação"), QStringLiteral("C"), outra);
    // A session the caller filled: the other company, consultation only.
    Sessao sessao;
    // Just the connection is shared with dm; the company and the rights are set separately.
    sessao.conexao = dm->sqlConnMSSQL;
    sessao.EmpresaID = outra;
    // The right is built in memory, so this test needs no access rows in the database.
    access::DireitoItem janela;
    janela.ItemID = 99002;
    janela.Nome = QStringLiteral("actCategoria");
    janela.FormularioPai = QStringLiteral("frmCadastroCategoria");
    janela.TipoSys = QStringLiteral("T");
    janela.NivelAcesso = 2;   // inclusion: no deletion
    sessao.direitos = access::DireitosAcesso({janela});

    // Created directly because abre() would pass dm's session. It is still stored in `frm`, so the
    // helpers and TearDown() work as usual.
    frm = new TfrmCadastroCategoria(sessao);
    frm->show();
    EXPECT_EQ(lista(), QStringList{QStringLiteral("Graduação")});
    EXPECT_FALSE(test::controle<QAction>(frm, "actExcluir")->isVisible());
    novo();
    digitaTitulo(QStringLiteral("Pós-graduação"));
    ASSERT_TRUE(salva());
    // The seeded "Graduação" and the new "Pós-graduação" make 2 for the other company, while the
    // count below stays at 1 for the signed-in one: the new row went to the session's company.
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Categoria WHERE EmpresaID = :id"),
                            {{QStringLiteral("id"), outra}}),
              2);
    EXPECT_EQ(countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM Categoria WHERE EmpresaID = :id"),
                            {{QStringLiteral("id"), empresa}}),
              1);
    // Working for another company must not change the one dm is signed in to.
    EXPECT_EQ(dm->EmpresaID, empresa);
    frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs each test once per engine returned by testEngines(), with the engine's name in the test's
// name so that a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, CategoriaTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
