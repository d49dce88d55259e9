// Work locations: the title check, changes applied when the window closes,
// a location in the employees' history kept, a failed apply shown; the
// report selection lists and the two reports.

#include "core/data/clientdataset.h"
#include "controle.h"
#include "empresa_fixture.h"
#include "people/localtrabalho/ufrmLocalTrabalho.h"
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorio.h"
#include "people/localtrabalho/ufrmLocalTrabalhoRelatorioSeleciona.h"
#include "core/report/output.h"
#include "core/ui/dbgrid.h"
#include "fechamento.h"
#include "texto.h"
#include "teclado.h"
#include "moduletest.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using talvane::test::marca;
using namespace talvane;
using namespace talvane::data;
using talvane::test::countAndRelease;
using talvane::test::EmpresaTest;
using talvane::test::dm;

namespace {

// Shared ground for the window tests: the helpers put rows in the database, open the window, act
// on its controls by object name and read the table back. What the window holds in its dataset and
// what the table holds are checked separately, since a deletion reaches the table later than the
// dataset.
class LocalTrabalho : public EmpresaTest {
protected:
    void TearDown() override {
        // The pointer reads null once the window has been destroyed, so nothing is deleted twice.
        // A test that stops at a failed ASSERT leaves the window open, and it goes here, before
        // the base class takes down what it set up.
        if (frm) delete frm.data();
        EmpresaTest::TearDown();
    }
    // Inserts a location for the fixture's own empresa without using the window, and returns its
    // id. The tests call it before abre(), so the row already exists when the window opens.
    int local(const QString& titulo) {
        const int id = int(testdata::localTrabalho(c(), empresa).titulo(titulo).cria());
        c().close();
        return id;
    }
    // Records a stay of an employee at a location. Without termino the end date is bound as a null
    // value, which stands for a stay that has not ended. The employee comes first here but the
    // location comes first in the SQL; both are int, so swapped arguments would compile without a
    // warning.
    void historico(int colaborador, int localID, const QDate& inicio, const QVariant& termino = QVariant(),
                   const QString& obs = QString()) {
        insere(QStringLiteral("INSERT INTO ColaboradorLocalTrabalho (LocalTrabalhoID, ColaboradorID, DataInicio, DataTermino, Obs) "
                              "VALUES (:L, :C, :I, :T, :O)"),
               {{"L", localID}, {"C", colaborador}, {"I", inicio}, {"T", termino}, {"O", obs}});
    }
    // Counts the rows in the table, not in the window's dataset, so the result shows only what has
    // really been written.
    int locais() {
        return int(
            countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE EmpresaID = :E"), {{"E", empresa}}));
    }
    TfrmLocalTrabalho* abre() {
        frm = new TfrmLocalTrabalho(dm->sessao);
        frm->show();
        return frm.data();
    }
    // Closes the window as the user does; true when it closed (the test, as
    // the code that opened it, then frees it).
    bool fecha() {
        // close() lets the window refuse, and a refused close leaves it open. A deleteLater()
        // would wait for an event loop that does not run here, so the deferred deletions are
        // delivered by hand before the outcome is judged.
        frm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return test::fechadaELiberada(frm);
    }
    // The tool-bar button named `nome` clicked.
    void clica(const char* nome) {
        // A real click is sent, so a disabled button would not react. The ASSERT leaves only this
        // helper when the name is not found; the calling test goes on.
        auto* b = frm->findChild<QAbstractButton*>(QLatin1String(nome));
        ASSERT_NE(b, nullptr) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The current location's title typed into its cell.
    void digitaTitulo(const QString& titulo) {
        ui::DBGrid* grade = test::controle<talvane::ui::DBGrid>(frm, "dbgLocalTrabalho");
        // recNo() counts from 1 and model rows from 0, so record 1 is row 0. The column is looked
        // up by field name, which keeps the helper working if the grid's columns are reordered.
        ASSERT_TRUE(test::digitaNaCelula(
            grade,
            grade->model()->index(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->recNo() - 1,
                                  grade->columnOfField(QStringLiteral("Titulo"))),
            titulo));
    }
    QPointer<TfrmLocalTrabalho> frm;
};

TEST_F(LocalTrabalho, BlankTitleIsRefusedAlsoWhenClosing) {
    local(u("Almoxarifado"));
    abre();
    EXPECT_EQ(test::controle<QLabel>(frm, "lblObs")->text(), u("Observação do local \"Almoxarifado\":"));
    clica("spdNovo");
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->state(), DataSetState::Insert);
    // The new record already carries its company before anything is typed; locais() filters on
    // that same column.
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")
                  ->fieldByName(QStringLiteral("EmpresaID"))
                  .asInteger(),
              empresa);
    // Three spaces rather than an empty text: the title check has to treat blanks alone as no
    // title.
    digitaTitulo(u("   "));
    clica("spdSalvar");
    EXPECT_EQ(msgs.recorded.last().text, u("Necessário informar um título ao local de trabalho."));
    EXPECT_EQ(msgs.recorded.last().caption, u("Atenção"));

    // Closing posts first: the same message, and the window stays with its changes.
    msgs.clear();
    EXPECT_FALSE(fecha());
    // Exactly one message: the refusal at closing is not followed by a second question or error.
    EXPECT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->isEditing());

    // The refused record is still being edited, so the new title goes into that same record and
    // the count ends at 2, not 3.
    digitaTitulo(u("Fábrica"));
    msgs.clear();
    clica("spdSalvar");
    // Joining the texts makes a failure print the unexpected messages instead of just a number.
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->isEditing());
    EXPECT_FALSE(frm->PrecisaDarApplyUpdate);
    EXPECT_EQ(test::controle<QLabel>(frm, "lblObs")->text(), u("Observação do local \"Fábrica\":"));
    EXPECT_EQ(locais(), 2);   // written by the save
    EXPECT_TRUE(fecha());
    // Closing after a save adds nothing: the count stays at 2.
    EXPECT_EQ(locais(), 2);
}

TEST_F(LocalTrabalho, DeletionIsAskedAndAppliedWhenClosing) {
    local(u("Depósito"));
    abre();
    // Answers are queued before the click, because the question is asked and answered while the
    // click is being handled. False declines, and the record must stay.
    msgs.answers.enqueue(false);
    clica("spdExcluir");
    EXPECT_EQ(msgs.recorded.last().text, u("Tem certeza que deseja excluir o local selecionado?"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->recordCount(), 1);
    msgs.answers.enqueue(true);
    clica("spdExcluir");
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->recordCount(), 0);
    // The dataset is already empty while the table still has its row: the deletion is held in the
    // window until it closes.
    EXPECT_EQ(locais(), 1);
    EXPECT_TRUE(fecha());
    EXPECT_EQ(locais(), 0);
}

TEST_F(LocalTrabalho, ALocationInTheEmployeesHistoryIsNotDeleted) {
    const int fabrica = local(u("Fábrica"));
    // The stay ended in January 2023, so even a finished period is enough to keep the location
    // from being deleted.
    historico(pessoa(u("Ana")), fabrica, QDate(2022, 2, 1), QDate(2023, 1, 31));
    abre();
    clica("spdExcluir");
    ASSERT_EQ(msgs.recorded.size(), 1);   // told why, not asked
    // No answer was queued: the window must refuse with a plain message and must not get as far as
    // asking for confirmation.
    EXPECT_EQ(msgs.recorded[0].kind, u("show"));
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("\"Fábrica\" não pode ser excluído")));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->recordCount(), 1);
    // The refused deletion leaves no pending change, so the close that follows has nothing to
    // apply.
    EXPECT_FALSE(frm->PrecisaDarApplyUpdate);
    EXPECT_TRUE(fecha());
    EXPECT_EQ(locais(), 1);
}

TEST_F(LocalTrabalho, AFailedApplyAtClosingIsShownAndNotLost) {
    // The order of steps makes the case: the deletion is accepted while the location has no
    // history, and the history row is added afterwards, so the conflict appears only when the
    // window applies its changes at closing.
    const int deposito = local(u("Depósito"));
    abre();
    msgs.answers.enqueue(true);
    clica("spdExcluir");
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->recordCount(), 0);
    // Meanwhile another user records an employee at that location.
    historico(pessoa(u("Bruno")), deposito, QDate(2024, 3, 1));

    msgs.clear();
    msgs.answers.enqueue(false);   // stay
    EXPECT_FALSE(fecha());
    ASSERT_FALSE(msgs.recorded.isEmpty());
    EXPECT_TRUE(msgs.recorded.last().text.startsWith(u("Não foi possível gravar as alterações abaixo:")));
    EXPECT_TRUE(msgs.recorded.last().text.contains(u("Depósito")));
    // Staying keeps the deletion pending, so the next close tries it again and asks again.
    EXPECT_TRUE(frm->PrecisaDarApplyUpdate);

    msgs.answers.enqueue(true);    // leave without the deletion
    EXPECT_TRUE(fecha());
    // Leaving drops the pending deletion, and the location is still in the table.
    EXPECT_EQ(locais(), 1);
}

// A title typed in the list's cell and "Salvar" pressed at once (the cell's
// editor still open): the title is committed and written to the database then,
// not when the window closes.
TEST_F(LocalTrabalho, TituloDigitadoNaGradeEhGravadoPeloSalvar) {
    local(u("Almoxarifado"));
    abre();
    // focusWidget() answers only for the active window, and the keystrokes below are sent to
    // whatever widget it returns.
    QApplication::setActiveWindow(frm);
    auto* spdNovo = frm->findChild<QToolButton*>(QStringLiteral("spdNovo"));
    auto* spdSalvar = frm->findChild<QToolButton*>(QStringLiteral("spdSalvar"));
    ASSERT_TRUE(spdNovo && spdSalvar);
    EXPECT_EQ(spdSalvar->text(), u("&Salvar"));
    QTest::mouseClick(spdNovo, Qt::LeftButton);
    ASSERT_EQ(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->state(), DataSetState::Insert);
    auto* grade = test::controle<talvane::ui::DBGrid>(frm, "dbgLocalTrabalho");
    grade->edit(grade->currentIndex());
    ASSERT_TRUE(grade->isEditingCell());
    // The text goes to the open cell editor and no Enter follows, so the click on the button has
    // to commit it.
    QTest::keyClicks(QApplication::focusWidget(), u("Loja Centro"));
    QTest::mouseClick(spdSalvar, Qt::LeftButton);
    EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString());
    EXPECT_FALSE(test::controle<talvane::data::ClientDataSet>(frm, "cdsLocalTrabalho")->isEditing());
    EXPECT_EQ(
        countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE Titulo = :T"), {{"T", u("Loja Centro")}}),
        1);
    EXPECT_FALSE(frm->PrecisaDarApplyUpdate);

    // A title changed in its cell and saved by Alt+S.
    grade->edit(grade->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Selecting the old title first makes the typed text replace it; otherwise the keys could be
    // added to "Loja Centro".
    editor->selectAll();
    QTest::keyClicks(editor, u("Loja Sul"));
    QTest::keyClick(frm, Qt::Key_S, Qt::AltModifier);
    // The button is pressed by its access key after a short animation.
    const QString sul = u("Loja Sul");
    (void)QTest::qWaitFor(
        [&] {
            // The table is polled for up to two seconds. The result of the wait is dropped because
            // the same count is checked just below, where a failure shows the value found.
            return countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE Titulo = :T"), {{"T", sul}}) ==
                   1;
        },
        2000);
    EXPECT_EQ(
        countAndRelease(c(), QStringLiteral("SELECT COUNT(*) FROM LocalTrabalho WHERE Titulo = :T"), {{"T", u("Loja Sul")}}), 1);
    // The second save changed the existing row: "Almoxarifado" and "Loja Sul" make 2.
    EXPECT_EQ(locais(), 2);
}

// ---- reports ------------------------------------------------------------------------------

class LocalTrabalhoRelatorio : public LocalTrabalho {
protected:
    // Ana has a finished stay at Escritório and a current one at Fábrica, Bruno has only a current
    // one at Fábrica, and Carla, who left, is the only one ever at Galpão Antigo. The expected
    // lists, totals and dates in the report tests all come from these four rows.
    void SetUp() override {
        LocalTrabalho::SetUp();
        fabrica = local(u("Fábrica"));
        escritorio = local(u("Escritório"));
        antigo = local(u("Galpão Antigo"));
        norte = filial(u("Filial Norte"));
        ana = pessoa(u("Ana Lima"), norte);
        bruno = pessoa(u("Bruno Reis"));
        const int carla = pessoa(u("Carla Dias"), QVariant(), false);   // left the company
        historico(ana, escritorio, QDate(2020, 1, 6), QDate(2021, 12, 31), u("Início no escritório"));
        historico(ana, fabrica, QDate(2022, 1, 3));
        historico(bruno, fabrica, QDate(2021, 5, 10), QVariant(), u("Turno da noite"));
        historico(carla, antigo, QDate(2019, 1, 2), QDate(2023, 5, 31));
    }
    int fabrica = 0, escritorio = 0, antigo = 0, norte = 0, ana = 0, bruno = 0;
};

// Reads one field from every record in the dataset's own order, so comparing the result checks
// sorting as well as content. It moves the cursor and leaves it at the end; an empty dataset gives
// an empty list.
QStringList coluna(ClientDataSet* ds, const char* campo) {
    QStringList out;
    for (ds->first(); !ds->eof(); ds->next()) out << ds->fieldByName(QString::fromLatin1(campo)).asString();
    return out;
}

TEST_F(LocalTrabalhoRelatorio, SelectionListsActiveEmployeesAndTheLocationsTheyUse) {
    auto* sel = new TfrmLocalTrabalhoRelatorioSeleciona(dm->sessao);
    sel->show();
    EXPECT_TRUE(test::controle<QRadioButton>(sel, "rbLocalPorColaborador")->isChecked());
    // Ana has two stays but appears once, and Carla is left out.
    EXPECT_EQ(coluna(test::controle<talvane::data::ClientDataSet>(sel, "cdsLista"), "Nome"),
              (QStringList{u("Ana Lima"), u("Bruno Reis")}));
    EXPECT_EQ(test::controle<QLabel>(sel, "lblTitulo")->text(), u("   Colaboradores encontados:"));
    EXPECT_TRUE(test::controle<QPushButton>(sel, "btnGerarRelatorio")->isEnabled());

    // The same dataset is filled again with locations, so it is now read by Titulo instead of
    // Nome.
    marca(test::controle<QRadioButton>(sel, "rbColaboradorPorLocal"));
    // A location used only by people who have left is not listed.
    EXPECT_EQ(coluna(test::controle<talvane::data::ClientDataSet>(sel, "cdsLista"), "Titulo"),
              (QStringList{u("Escritório"), u("Fábrica")}));
    EXPECT_EQ(test::controle<QLabel>(sel, "lblTitulo")->text(), u("   Locais de trabalho encontados:"));

    // Everybody has left: the window opened again lists no location.
    delete sel;
    // There is no WHERE, so the dismissal date is set on every admission row.
    insere(QStringLiteral("UPDATE ColaboradorAdmissaoRescisao SET DataRescisao = :D"), {{"D", QDate(2024, 1, 31)}});
    sel = new TfrmLocalTrabalhoRelatorioSeleciona(dm->sessao);
    sel->show();
    marca(test::controle<QRadioButton>(sel, "rbColaboradorPorLocal"));
    EXPECT_EQ(test::controle<talvane::data::ClientDataSet>(sel, "cdsLista")->recordCount(), 0);
    EXPECT_EQ(test::controle<QLabel>(sel, "lblTitulo")->text(), u("   Nenhum local de trabalho encontado:"));
    EXPECT_FALSE(test::controle<QPushButton>(sel, "btnGerarRelatorio")->isEnabled());
    delete sel;
}

TEST_F(LocalTrabalhoRelatorio, EmployeesOfALocationWithTotalAndTheLogoNoticeOnce) {
    // The third argument picks the report: 1 lists the employees of the location given last, 0 the
    // locations of the employee given fourth. The id that does not apply is passed as 0.
    const auto r = TfrmLocalTrabalhoRelatorio::gera(dm->sessao, nullptr, 1, 0, fabrica);
    ASSERT_TRUE(r.gerado);
    // Ana and Bruno are at Fábrica, hence 2.
    EXPECT_EQ(r.Total, 2);
    int avisos = 0;
    // The notices are counted, not merely looked for, so a repeated one would fail the test.
    for (const auto& m : msgs.recorded)
        if (m.text.startsWith(u("Adicione um logotipo à empresa"))) ++avisos;
    EXPECT_EQ(avisos, 1);
    const report::Document& doc = r.documento;
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pictureCount(0), 0);
    const QStringList t = doc.pageTexts(0);
    for (const char* s : {"Colaboradores por Local de Trabalho", "Fábrica", "Ana Lima", "Filial Norte", "03/01/2022",
                          "Bruno Reis", "10/05/2021", "Turno da noite", "Total de colaboradores: 2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // Newest start first.
    EXPECT_LT(t.indexOf(u("Ana Lima")), t.indexOf(u("Bruno Reis")));

    QTemporaryDir pastaPdf;   // a file of this run only: the engines' runs go side by side

    const QString pdf = pastaPdf.filePath(QStringLiteral("talvane_colaborador_por_local.pdf"));
    ASSERT_TRUE(report::writePdf(doc, pdf));
    QProcess p;
    // The written file is read back with the external pdftotext, which must be installed; the
    // final "-" sends the text to standard output. If the program cannot start or takes over 20
    // seconds, the wait returns false and the test stops.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Here the search is for a substring of the whole output, while the check on the page texts
    // above needs a list entry equal to the expected text.
    for (const char* s : {"Colaboradores por Local de Trabalho", "Ana Lima", "Total de colaboradores: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

TEST_F(LocalTrabalhoRelatorio, LocationsOfAnEmployeeWithPhotoBranchAndLogo) {
    // Logo and photo are stored before the report is generated, so it can pick them up; with a
    // logo present the notice must not appear.
    insere(QStringLiteral("UPDATE Empresa SET Logotipo = :L WHERE EmpresaID = :E"), {{"L", jpeg(250, 60)}, {"E", empresa}});
    insere(QStringLiteral("UPDATE Colaborador SET Foto = :F WHERE ColaboradorID = :C"),
           {{"F", jpeg(120, 160, QColor(90, 140, 90))}, {"C", ana}});
    const auto r = TfrmLocalTrabalhoRelatorio::gera(dm->sessao, nullptr, 0, ana, 0);
    ASSERT_TRUE(r.gerado);
    EXPECT_FALSE(msgs.saw(u("Adicione um logotipo")));
    const report::Document& doc = r.documento;
    EXPECT_EQ(doc.pictureCount(0), 2);   // logo and photo
    const QStringList t = doc.pageTexts(0);
    for (const char* s : {"Locais de Trabalho do Colaborador", "Ana Lima", "Filial Norte", "Fábrica", "Escritório",
                          "06/01/2020", "31/12/2021", "Início no escritório"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // The stay at Fábrica began on 03/01/2022 and the one at Escritório on 06/01/2020, so the
    // later start is printed first.
    EXPECT_LT(t.indexOf(u("Fábrica")), t.indexOf(u("Escritório")));
    QTemporaryDir pastaPdf;
    ASSERT_TRUE(report::writePdf(doc, pastaPdf.filePath(QStringLiteral("talvane_local_por_colaborador.pdf"))));
}

} // namespace
