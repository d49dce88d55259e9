// The data grid over a client dataset: what the model shows, the grid's
// selection and the dataset's current record following each other, sorting by
// a title click, the Delete key, in-cell editing and the saved column layout.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/ui/dbgrid.h"
#include "core/utils/utils_dataset.h"
#include "core/ui/utils_grade.h"
#include "core/ui/scriptedmessages.h"
#include "teclado.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace talvane::data;
using namespace talvane::ui;

namespace {

struct Pessoa {
    int id;
    const char* nome;
    QVariant ativo;
    double salario;
    QDate nascimento;
};

// An in-memory list of people with a hidden field and a calculated one; its
// rows count as read from the server (no pending changes).
std::unique_ptr<ClientDataSet> makePessoas(const std::vector<Pessoa>& rows) {
    auto ds = std::make_unique<ClientDataSet>(nullptr, QStringLiteral("cdsPessoas"));
    ds->addField(QStringLiteral("PessoaID"), FieldType::Integer);
    ds->addField(QStringLiteral("Nome"), FieldType::String, 40)->displayLabel = QStringLiteral("Nome completo");
    ds->addField(QStringLiteral("Ativo"), FieldType::Boolean);
    ds->addField(QStringLiteral("Salario"), FieldType::Currency);
    ds->addField(QStringLiteral("Nascimento"), FieldType::Date);
    ds->addField(QStringLiteral("Interno"), FieldType::String, 10)->visible = false;
    ds->addCalculatedField(QStringLiteral("calcSigla"), FieldType::String, 3);
    ds->onCalcFields.liga(ds.get(), [](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("calcSigla")).setValue(d.fieldByName(QStringLiteral("Nome")).asString().left(3).toUpper());
    });
    ds->createDataSet();
    for (const Pessoa& p : rows) {
        ds->append();
        ds->fieldByName(QStringLiteral("PessoaID")).setValue(p.id);
        ds->fieldByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(p.nome));
        ds->fieldByName(QStringLiteral("Ativo")).setValue(p.ativo);
        ds->fieldByName(QStringLiteral("Salario")).setValue(p.salario);
        ds->fieldByName(QStringLiteral("Nascimento")).setAsDate(p.nascimento);
        ds->post();
    }
    ds->mergeChangeLog();
    ds->first();
    return ds;
}

std::vector<Pessoa> tresPessoas() {
    return {{1, "Carla", true, 1234.5, QDate(1999, 12, 31)},
            {2, "Ana", false, 2000, QDate(1985, 3, 1)},
            {3, "Bruno", QVariant(), 0, QDate()}};
}

QStringList namesInOrder(const DataSetTableModel& m) {
    QStringList out;
    const int col = m.columnOfField(QStringLiteral("Nome"));
    for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, col).data().toString();
    return out;
}

// A grid shown off-screen over a data source.
struct GridFixture {
    explicit GridFixture(std::vector<Pessoa> rows = tresPessoas()) : ds(makePessoas(rows)), source(ds.get()) {
        grid.setDataSource(&source);
        grid.resize(700, 300);
        grid.show();
    }
    QPoint cellCenter(int row, int column) const {
        return grid.visualRect(grid.model()->index(row, column)).center();
    }
    void clickTitle(int column) {
        QHeaderView* h = grid.horizontalHeader();
        const QPoint p(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    int col(const char* field) const { return grid.columnOfField(QString::fromLatin1(field)); }

    std::unique_ptr<ClientDataSet> ds;
    DataSource source;
    DBGrid grid;
};

} // namespace

TEST(DataSetTableModel, ShowsVisibleFieldsDisplayTextsTickBoxesAndShadesEvenRows) {
    auto ds = makePessoas(tresPessoas());
    DataSetTableModel m(ds.get());

    ASSERT_EQ(m.rowCount(), 3);
    QStringList titles;
    for (int c = 0; c < m.columnCount(); ++c) titles << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"PessoaID", "Nome completo", "Ativo", "Salario", "Nascimento", "calcSigla"}));
    EXPECT_EQ(m.columnOfField(QStringLiteral("Interno")), -1); // hidden field, no column

    const int nome = m.columnOfField("nome"), ativo = m.columnOfField("Ativo"), sal = m.columnOfField("Salario"),
              nasc = m.columnOfField("Nascimento"), sigla = m.columnOfField("calcSigla");
    EXPECT_EQ(m.index(0, nome).data().toString(), QStringLiteral("Carla"));
    EXPECT_EQ(m.index(0, sal).data().toString(), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(m.index(0, nasc).data().toString(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(m.index(2, nasc).data().toString(), QString());
    EXPECT_EQ(m.index(1, sigla).data().toString(), QStringLiteral("ANA"));
    EXPECT_EQ(m.index(0, sal).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));

    // Boolean cells: a tick box, never a text; null shows an empty box.
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(m.index(r, ativo).data().toString().isEmpty()) << r;
    EXPECT_EQ(m.index(0, ativo).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m.index(1, ativo).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(m.index(2, ativo).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(m.index(0, nome).data(Qt::CheckStateRole).isValid());

    // Record numbers 2, 4, ... are shaded with red, green and blue 233, in every column.
    ds->append();
    ds->fieldByName("Nome").setValue(QStringLiteral("Diego"));
    ds->post();
    ASSERT_EQ(m.rowCount(), 4);
    for (int c = 0; c < m.columnCount(); ++c) {
        EXPECT_FALSE(m.index(0, c).data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(m.index(1, c).data(Qt::BackgroundRole).value<QColor>(), QColor(233, 233, 233));
        EXPECT_FALSE(m.index(2, c).data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(m.index(3, c).data(Qt::BackgroundRole).value<QColor>(), QColor(233, 233, 233));
    }
}

TEST(DataSetTableModel, FollowsTheDataSetWithoutResetting) {
    auto ds = makePessoas(tresPessoas());
    DataSetTableModel m(ds.get());
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    // An edit of the current record repaints its row and shows the edit buffer.
    ds->setRecNo(2);
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Ana Maria"));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(m.index(1, m.columnOfField("Nome")).data().toString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(m.index(1, m.columnOfField("calcSigla")).data().toString(), QStringLiteral("ANA"));
    ds->post();

    // Filter, delete, sort and close change the rows the model reports.
    ds->setFilter(QStringLiteral("Nome like '%r%'"));
    ds->setFiltered(true);
    EXPECT_EQ(namesInOrder(m), (QStringList{"Carla", "Ana Maria", "Bruno"}));
    ds->setFilter(QStringLiteral("Nome like 'B%'"));
    EXPECT_EQ(namesInOrder(m), QStringList{"Bruno"});
    ds->setFiltered(false);
    ds->first();
    ds->remove();
    EXPECT_EQ(namesInOrder(m), (QStringList{"Ana Maria", "Bruno"}));
    ds->setIndexFieldNames(QStringLiteral("Nome"));
    EXPECT_EQ(namesInOrder(m), (QStringList{"Ana Maria", "Bruno"}));
    ds->close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.index(0, 0).data(), QVariant());
    EXPECT_EQ(resets.count(), 0); // widths and column order of a view survive all of it

    // Reopened with other fields, the default columns follow the fields.
    ClientDataSet other;
    other.addField(QStringLiteral("Codigo"), FieldType::Integer);
    other.createDataSet();
    m.setDataSet(&other);
    ASSERT_EQ(m.columnCount(), 1);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
}

TEST(DBGrid, SelectionAndCurrentRecordFollowEachOther) {
    GridFixture f;
    const int nome = f.col("Nome");
    EXPECT_EQ(f.grid.currentIndex().row(), 0);
    EXPECT_EQ(f.grid.selectionBehavior(), QAbstractItemView::SelectRows);

    // The dataset moves: the whole row is selected.
    f.ds->setRecNo(3);
    EXPECT_EQ(f.grid.currentIndex().row(), 2);
    EXPECT_TRUE(f.grid.selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_EQ(f.grid.selectionModel()->selectedRows().size(), 1);

    // The user clicks a row, or moves with the keyboard: the dataset follows.
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(1, nome));
    EXPECT_EQ(f.ds->recNo(), 2);
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Ana"));
    QTest::keyClick(&f.grid, Qt::Key_Up);
    EXPECT_EQ(f.ds->recNo(), 1);

    // A record that cannot be posted keeps the dataset, and then the selection, where it is.
    ScriptedMessages msgs;
    f.ds->fieldByName("Nome").required = true;
    f.ds->append();
    const int newRow = f.ds->recNo() - 1;
    EXPECT_EQ(f.grid.currentIndex().row(), newRow);
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(0, nome));
    QApplication::processEvents();
    EXPECT_TRUE(msgs.saw(QStringLiteral("deve ser preenchido")));
    EXPECT_EQ(f.ds->state(), DataSetState::Insert);
    EXPECT_EQ(f.grid.currentIndex().row(), newRow);
    EXPECT_TRUE(f.grid.selectionModel()->isRowSelected(newRow, QModelIndex()));
}

// A grid of several selectable rows: Ctrl+click adds a row and Shift+click a
// run of rows to the selection, the dataset on the row clicked; a plain click
// or the dataset's own move selects one row again.
TEST(DBGrid, CtrlAndShiftClicksSelectSeveralRowsAndTheDataSetFollowsTheLast) {
    GridFixture f({{1, "Carla", true, 1, QDate()},
                   {2, "Ana", true, 2, QDate()},
                   {3, "Bruno", true, 3, QDate()},
                   {4, "Duda", true, 4, QDate()}});
    f.grid.setReadOnly(true);
    f.grid.setRowSelect(true);
    f.grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    const int nome = f.col("Nome");
    auto linhas = [&f] {
        QList<int> r;
        for (const QModelIndex& i : f.grid.selectionModel()->selectedRows()) r << i.row();
        std::sort(r.begin(), r.end());
        return r;
    };
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(0, nome));
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::ControlModifier, f.cellCenter(2, nome));
    EXPECT_EQ(linhas(), (QList<int>{0, 2}));
    EXPECT_EQ(f.ds->recNo(), 3);
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, f.cellCenter(3, nome));
    EXPECT_EQ(linhas(), (QList<int>{0, 2, 3}));
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Duda"));

    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(1, nome));
    EXPECT_EQ(linhas(), QList<int>{1});
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::ControlModifier, f.cellCenter(3, nome));
    f.ds->first();
    EXPECT_EQ(linhas(), QList<int>{0});
}

TEST(DBGrid, TitleClickSortsAscendingThenDescendingAndKeepsPendingChanges) {
    GridFixture f;
    QSignalSpy titles(&f.grid, &DBGrid::titleClicked);
    const int nome = f.col("Nome");

    // A pending change and the current record survive the sorting.
    f.ds->locate(QStringLiteral("Nome"), QStringLiteral("Bruno"));
    f.ds->edit();
    f.ds->fieldByName("Salario").setValue(50.0);
    f.ds->post();
    ASSERT_EQ(f.ds->changeCount(), 1);

    f.clickTitle(nome);
    EXPECT_EQ(namesInOrder(*f.grid.dataModel()), (QStringList{"Ana", "Bruno", "Carla"}));
    f.clickTitle(nome);
    EXPECT_EQ(namesInOrder(*f.grid.dataModel()), (QStringList{"Carla", "Bruno", "Ana"}));
    f.clickTitle(nome);
    EXPECT_EQ(namesInOrder(*f.grid.dataModel()), (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(f.ds->indexName(), QStringLiteral("Nome"));
    EXPECT_EQ(f.ds->changeCount(), 1);
    EXPECT_DOUBLE_EQ(f.ds->fieldByName("Salario").asFloat(), 50.0);
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Bruno"));
    EXPECT_EQ(f.grid.currentIndex().row(), 1);

    // Another column sorts by its own index; the calculated column sorts nothing.
    f.clickTitle(f.col("Salario"));
    EXPECT_EQ(namesInOrder(*f.grid.dataModel()), (QStringList{"Bruno", "Carla", "Ana"}));
    f.clickTitle(f.col("calcSigla"));
    EXPECT_EQ(namesInOrder(*f.grid.dataModel()), (QStringList{"Bruno", "Carla", "Ana"}));
    EXPECT_EQ(f.ds->indexName(), QStringLiteral("Salario"));
    ASSERT_EQ(titles.count(), 5);
    EXPECT_EQ(titles.last().at(1).toString(), QStringLiteral("calcSigla"));

    // Without sorting on click, the click is only reported.
    f.grid.setSortOnTitleClick(false);
    f.clickTitle(nome);
    EXPECT_EQ(f.ds->indexName(), QStringLiteral("Salario"));
    EXPECT_EQ(titles.count(), 6);
}

TEST(DBGrid, DeleteKeyAsksTheGridsConfirmationAndCtrlDeleteDoesNothing) {
    GridFixture f;
    ScriptedMessages msgs;
    f.ds->setRecNo(2);

    struct Case {
        const char* what;
        Qt::KeyboardModifiers mods;
        bool answer;
        bool asked;
        int countAfter;
    };
    const Case cases[] = {
        {"Ctrl+Delete", Qt::ControlModifier, true, false, 3},
        {"Delete answered No", Qt::NoModifier, false, true, 3},
        {"Delete answered Yes", Qt::NoModifier, true, true, 2},
    };
    for (const Case& c : cases) {
        msgs.clear();
        msgs.answers.clear();
        msgs.answers.enqueue(c.answer);
        QTest::keyClick(&f.grid, Qt::Key_Delete, c.mods);
        EXPECT_EQ(msgs.saw(QStringLiteral("Excluir registro?")), c.asked) << c.what;
        EXPECT_EQ(f.ds->recordCount(), c.countAfter) << c.what;
    }
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Atenção"));
    EXPECT_FALSE(f.ds->locate(QStringLiteral("Nome"), QStringLiteral("Ana"))); // the row that was current

    // A deletion the dataset's handler aborts is silent; a read-only dataset is not touched.
    msgs.clear();
    msgs.answers.enqueue(true);
    f.ds->beforeDelete.liga(f.ds.get(), [](ClientDataSet&) { throw Abort(); });
    QTest::keyClick(&f.grid, Qt::Key_Delete);
    EXPECT_EQ(f.ds->recordCount(), 2);
    EXPECT_EQ(msgs.recorded.size(), 1);
    f.ds->beforeDelete.desligaTodos();
    f.ds->setReadOnly(true);
    msgs.clear();
    QTest::keyClick(&f.grid, Qt::Key_Delete);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_EQ(f.ds->recordCount(), 2);
}

TEST(DBGrid, PaintsEvenRowsGreyExceptTheSelectedOneAndBooleansAsTickBoxes) {
    GridFixture f({{1, "A", false, 0, QDate()}, {2, "B", false, 0, QDate()}, {3, "C", true, 0, QDate()}, {4, "D", true, 0, QDate()}});
    f.ds->setRecNo(4);
    const int nome = f.col("Nome"), ativo = f.col("Ativo");
    QImage img = f.grid.viewport()->grab().toImage();
    auto pixel = [&](int row, int column) {
        const QRect r = f.grid.visualRect(f.grid.model()->index(row, column));
        return img.pixelColor(r.right() - 4, r.center().y());
    };
    const QColor grey(233, 233, 233);
    EXPECT_NE(pixel(0, nome), grey);
    EXPECT_EQ(pixel(1, nome), grey);
    EXPECT_NE(pixel(2, nome), grey);
    EXPECT_NE(pixel(3, nome), grey); // record 4 is selected: the highlight, not the shade
    EXPECT_EQ(pixel(3, nome), f.grid.palette().color(QPalette::Active, QPalette::Highlight));

    // A tick box in the middle of Boolean cells (rows 1 and 3: same background), ticked or not.
    auto around = [&](int row, QPoint offset) {
        const QRect r = f.grid.visualRect(f.grid.model()->index(row, ativo));
        return img.copy(QRect(r.center() + offset - QPoint(6, 6), QSize(13, 13)));
    };
    const QImage empty = around(0, {}), ticked = around(2, {});
    const QImage plain = around(2, QPoint(f.grid.columnWidth(ativo) / 2 - 8, 0));
    EXPECT_NE(empty, plain);
    EXPECT_NE(ticked, plain);
    EXPECT_NE(ticked, empty);

    f.ds->setRecNo(1);
    img = f.grid.viewport()->grab().toImage();
    EXPECT_EQ(pixel(3, nome), grey);
}

TEST(DBGrid, DoubleClickReportsTheRecord) {
    GridFixture f;
    QSignalSpy spy(&f.grid, &DBGrid::recordDoubleClicked);
    QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(2, f.col("Nome")));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(f.ds->recNo(), 3);
}

TEST(DBGrid, LayoutKeepsWidthsOrderVisibilityAndTitles) {
    GridFixture f;
    QHeaderView* h = f.grid.horizontalHeader();
    f.grid.setColumnWidth(f.col("Nome"), 211);
    f.grid.setColumnWidth(f.col("Salario"), 97);
    h->moveSection(h->visualIndex(f.col("Salario")), 0);  // the user drags Salario to the front
    f.grid.setColumnHidden(f.col("PessoaID"), true);

    // The user's widths survive posts and sorts of the dataset.
    f.ds->edit();
    f.ds->fieldByName("Nome").setValue(QStringLiteral("Carla Dias"));
    f.ds->post();
    f.clickTitle(f.col("Nome"));
    EXPECT_EQ(f.grid.columnWidth(f.col("Nome")), 211);

    const QList<GridColumn> before = f.grid.columns();
    ASSERT_EQ(before.size(), 6);
    EXPECT_EQ(before[0].fieldName, QStringLiteral("Salario"));
    EXPECT_EQ(before[0].width, 97);
    EXPECT_EQ(before[2].fieldName, QStringLiteral("Nome"));
    EXPECT_EQ(before[2].title, QStringLiteral("Nome completo"));
    EXPECT_FALSE(before[1].visible);
    const QByteArray layout = f.grid.saveLayout();

    // Another grid on the same data gets the same layout.
    DBGrid other;
    other.setDataSource(&f.source);
    ASSERT_TRUE(other.restoreLayout(layout));
    EXPECT_EQ(other.columns(), before);
    EXPECT_TRUE(other.isColumnHidden(other.columnOfField("PessoaID")));
    EXPECT_EQ(other.columnOfField("Salario"), 0);

    // Bytes that are not a layout change nothing; a field gone from the query is dropped.
    EXPECT_FALSE(other.restoreLayout(QByteArray("not a layout")));
    EXPECT_FALSE(other.restoreLayout(QByteArray("{\"layout\":\"grid\",\"columns\":[{\"title\":\"x\"}]}")));
    EXPECT_EQ(other.columns(), before);
    QByteArray stale = layout;
    stale.replace("\"Salario\"", "\"SalarioAntigo\"");
    ASSERT_TRUE(other.restoreLayout(stale));
    EXPECT_EQ(other.columns().size(), 5);
    EXPECT_EQ(other.columnOfField("SalarioAntigo"), -1);
}

TEST(DBGrid, LayoutIsBoundedByTheGridsOwnColumnsAndSaneWidths) {
    GridFixture f;
    const QList<GridColumn> before = f.grid.columns();
    ASSERT_EQ(before.size(), 6);
    auto layout = [](int n, const std::function<QString(int)>& campo, const std::function<qint64(int)>& largura) {
        QByteArray out = "{\"layout\":\"grid\",\"version\":1,\"columns\":[";
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            out += "{\"field\":\"" + campo(i).toUtf8() + "\",\"title\":\"t\",\"width\":" +
                   QByteArray::number(largura(i)) + ",\"visible\":true}";
        }
        return out + "]}";
    };
    const QStringList campos = [&] {
        QStringList l;
        for (const GridColumn& c : before) l << c.fieldName;
        return l;
    }();

    // A huge file (300,000 columns) is refused at once and changes nothing.
    {
        EXPECT_FALSE(f.grid.restoreLayout(layout(300000, [&](int i) { return campos[i % 6]; }, [](int) { return 100; })));
        EXPECT_EQ(f.grid.columns(), before);
    }
    // Entries beyond the grid's columns are ignored: repeated fields show once.
    {
        ASSERT_TRUE(f.grid.restoreLayout(layout(5000, [&](int i) { return campos[(i + 1) % 6]; }, [](int) { return 90; })));
        const QList<GridColumn> cols = f.grid.columns();
        ASSERT_EQ(cols.size(), 6);
        EXPECT_EQ(cols[0].fieldName, campos[1]);
        EXPECT_EQ(cols[5].fieldName, campos[0]);
    }
    // Widths are clamped: negative gives the column's own width, huge a few screens at most.
    {
        ASSERT_TRUE(f.grid.restoreLayout(layout(6, [&](int i) { return campos[i]; },
                                                [](int i) { return i % 2 ? qint64(-50) : qint64(1000000000); })));
        for (int i = 0; i < 6; ++i) {
            const int w = f.grid.columnWidth(f.grid.columnOfField(campos[i]));
            EXPECT_GT(w, 0) << i;
            EXPECT_LE(w, 4000) << i;
        }
    }
}

TEST(DBGrid, ColumnFittingMeasuresEveryRowAndCanKeepTheFirst) {
    std::vector<Pessoa> rows = tresPessoas();
    rows.push_back({4, "Maria Aparecida de Souza Albuquerque", true, 1, QDate()});
    GridFixture f(rows);
    f.grid.setColumnWidth(0, 300);
    AjustaColunasGridSemPrimeira(&f.grid);
    EXPECT_EQ(f.grid.columnWidth(0), 300);
    const QFontMetrics fm(f.grid.font());
    EXPECT_EQ(f.grid.columnWidth(f.col("Nome")),
              fm.horizontalAdvance(QStringLiteral("Maria Aparecida de Souza Albuquerque")) + 10);
    EXPECT_EQ(f.ds->recNo(), 1); // measured without moving the dataset
    AjustaColunasGrid(&f.grid);
    EXPECT_EQ(f.grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("PessoaID")) + 10);
}

TEST(DBGrid, CellEditingWritesThroughTheFieldAndRefusesBadValues) {
    GridFixture f;
    ScriptedMessages msgs;
    DataSetTableModel* m = f.grid.dataModel();
    const QModelIndex nome = m->index(1, f.col("Nome"));
    EXPECT_FALSE(m->flags(nome) & Qt::ItemIsEditable); // whole-row selection: no cell editing
    f.grid.setRowSelect(false);
    ASSERT_TRUE(m->flags(nome) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(1, f.col("calcSigla"))) & Qt::ItemIsEditable);

    EXPECT_TRUE(m->setData(nome, QStringLiteral("Ana Paula")));
    EXPECT_EQ(f.ds->recNo(), 2);
    EXPECT_EQ(f.ds->state(), DataSetState::Edit);
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Ana Paula"));

    const QModelIndex nasc = m->index(1, f.col("Nascimento"));
    EXPECT_FALSE(m->setData(nasc, QStringLiteral("31/02/2024")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("'31/02/2024' não é uma data válida.")));
    EXPECT_EQ(f.ds->fieldByName("Nascimento").asDate(), QDate(1985, 3, 1));
    EXPECT_TRUE(m->setData(nasc, QStringLiteral("02/03/1985")));
    EXPECT_EQ(f.ds->fieldByName("Nascimento").asDate(), QDate(1985, 3, 2));
    EXPECT_TRUE(m->setData(m->index(1, f.col("Salario")), QStringLiteral("2.500,75")));
    EXPECT_DOUBLE_EQ(f.ds->fieldByName("Salario").asFloat(), 2500.75);

    // Boolean cells toggle as tick boxes.
    const QModelIndex ativo = m->index(1, f.col("Ativo"));
    ASSERT_TRUE(m->flags(ativo) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->setData(ativo, int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(f.ds->fieldByName("Ativo").asBoolean());
    f.ds->post();

    // Without autoEdit a browsing dataset is not put in edit by the grid.
    f.source.setAutoEdit(false);
    EXPECT_FALSE(m->setData(nome, QStringLiteral("Outra")));
    EXPECT_EQ(f.ds->state(), DataSetState::Browse);
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Ana Paula"));
}

// A date cell typed as the user types it (F2, the figures, then Enter, Tab, a
// click on another cell or on another field of the window) ends as a bound
// date field does: nothing typed is an empty date, a date typed in part or one
// that does not exist is refused with a message; Enter and Tab keep it in the
// editor for correction.
TEST(DBGrid, DateCellsTakeAnEmptyDateAndRefusePartialOrImpossibleOnes) {
    enum class Fim { Enter, Tab, OutraCelula, OutroCampo };
    struct Caso {
        const char* nome;
        const char* digitos;   // typed after the date is erased
        Fim fim;
        bool grava;            // the cell is written (the editor closes)
        const char* mensagem;  // refused with it (nullptr: nothing said)
    };
    const Caso casos[] = {
        {"apagada com Enter", "", Fim::Enter, true, nullptr},
        {"apagada com Tab", "", Fim::Tab, true, nullptr},
        {"apagada ao clicar outra celula", "", Fim::OutraCelula, true, nullptr},
        {"apagada ao clicar outro campo", "", Fim::OutroCampo, true, nullptr},
        {"em parte com Enter", "1203", Fim::Enter, false, "'12/03/____' não é uma data válida."},
        {"em parte com Tab", "120319", Fim::Tab, false, "'12/03/19__' não é uma data válida."},
        {"inexistente com Enter", "31022024", Fim::Enter, false, "'31/02/2024' não é uma data válida."},
        {"em parte ao clicar outra celula", "1203", Fim::OutraCelula, false, "'12/03/____' não é uma data válida."},
        {"em parte ao clicar outro campo", "1203", Fim::OutroCampo, false, "'12/03/____' não é uma data válida."},
        {"completa com Enter", "02031985", Fim::Enter, true, nullptr},
    };
    // One case in a window of its own, the grid and a field beside it: its
    // assertions end it alone.
    auto prova = [](const Caso& c) {
        auto ds = makePessoas(tresPessoas());
        DataSource source(ds.get());
        QWidget janela;
        auto* grid = new DBGrid(&janela);
        auto* campo = new QLineEdit(&janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(grid);
        layout->addWidget(campo);
        grid->setDataSource(&source);
        grid->setRowSelect(false);
        janela.resize(700, 340);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        ScriptedMessages msgs;
        const QModelIndex celula = grid->model()->index(1, grid->columnOfField(QStringLiteral("Nascimento")));
        QLineEdit* ed = talvane::test::abreEditorDaCelula(grid, celula);
        ASSERT_NE(ed, nullptr);
        ASSERT_TRUE(ed->hasFocus());
        ASSERT_EQ(ed->displayText(), QStringLiteral("01/03/1985"));
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Backspace);
        QTest::keyClicks(ed, QString::fromLatin1(c.digitos));
        const QString digitado = ed->displayText();
        switch (c.fim) {
        case Fim::Enter: QTest::keyClick(ed, Qt::Key_Return); break;
        case Fim::Tab: QTest::keyClick(ed, Qt::Key_Tab); break;
        case Fim::OutraCelula: {
            const QPoint p = grid->visualRect(grid->model()->index(0, grid->columnOfField(QStringLiteral("Nome")))).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            break;
        }
        case Fim::OutroCampo:
            QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(4, campo->height() / 2));
            EXPECT_TRUE(campo->hasFocus());
            break;
        }
        QApplication::processEvents();

        if (c.mensagem) {
            EXPECT_TRUE(msgs.saw(QString::fromUtf8(c.mensagem))) << msgs.texts().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        }
        const QDate esperada = !c.grava ? QDate(1985, 3, 1) : *c.digitos ? QDate(1985, 3, 2) : QDate();
        EXPECT_EQ(ds->valueAt(1, ds->fieldByName("Nascimento").index()).toDate(), esperada);
        ds->setRecNo(2);
        EXPECT_EQ(ds->fieldByName("Nascimento").asDate(), esperada);
        EXPECT_EQ(ds->fieldByName("Nascimento").isNull(), esperada.isNull());
        if (!c.grava && (c.fim == Fim::Enter || c.fim == Fim::Tab)) {
            // Still open on the cell with the text typed, selected, to be corrected.
            ASSERT_TRUE(grid->isEditingCell());
            EXPECT_EQ(grid->currentIndex(), celula);
            EXPECT_EQ(ed->displayText(), digitado);
            EXPECT_EQ(ed->selectedText(), ed->displayText());
            ed->selectAll();
            QTest::keyClick(ed, Qt::Key_Backspace);
            QTest::keyClicks(ed, QStringLiteral("02031985"));
            msgs.clear();
            QTest::keyClick(ed, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_TRUE(msgs.recorded.isEmpty());
            EXPECT_FALSE(grid->isEditingCell());
            EXPECT_EQ(ds->fieldByName("Nascimento").asDate(), QDate(1985, 3, 2));
        } else {
            EXPECT_FALSE(grid->isEditingCell());
        }
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prova(c);
    }
}

// Rows a rule keeps from editing show read-only cells: F2 or a key opens no
// editor on them and a click does not toggle their tick box; the other rows
// edit as before.
TEST(DBGrid, RowsTheRuleRefusesOpenNoEditor) {
    GridFixture f;
    ScriptedMessages msgs;
    f.grid.setRowSelect(false);
    f.grid.dataModel()->setRowEditable([&f](int row) { return f.ds->valueAt(row, f.ds->fieldByName("PessoaID").index()).toInt() != 2; });
    const int nome = f.col("Nome"), ativo = f.col("Ativo");
    const QModelIndex ana = f.grid.model()->index(1, nome);
    EXPECT_EQ(talvane::test::abreEditorDaCelula(&f.grid, ana), nullptr);
    EXPECT_FALSE(f.grid.isEditingCell());
    // (No name begins with these letters: the grid's search by the first
    // letters keeps the cell current.)
    QTest::keyClicks(&f.grid, QStringLiteral("xyz"));
    EXPECT_FALSE(f.grid.isEditingCell());
    EXPECT_EQ(f.grid.currentIndex(), ana);
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(1, ativo));
    EXPECT_EQ(f.ds->recNo(), 2);
    EXPECT_FALSE(f.ds->fieldByName("Ativo").asBoolean());
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Ana"));
    EXPECT_EQ(f.ds->state(), DataSetState::Browse);
    EXPECT_TRUE(msgs.recorded.isEmpty());

    ASSERT_TRUE(talvane::test::digitaNaCelula(&f.grid, f.grid.model()->index(0, nome), QStringLiteral("Carla Maria")));
    EXPECT_EQ(f.ds->recNo(), 1);
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), QStringLiteral("Carla Maria"));
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, Qt::NoModifier, f.cellCenter(2, ativo));
    EXPECT_EQ(f.ds->recNo(), 3);
    EXPECT_TRUE(f.ds->fieldByName("Ativo").asBoolean());
}

// A cell takes at most its column's length: a longer text typed into it is
// refused, naming the column and its length, and the field keeps its value;
// the editor cuts nothing without a word.
TEST(DBGrid, ACellRefusesATextLongerThanItsColumn) {
    GridFixture f;
    ScriptedMessages msgs;
    f.grid.setRowSelect(false);
    const QModelIndex ana = f.grid.model()->index(1, f.col("Nome"));
    const QString antes = f.ds->valueAt(1, f.ds->fieldByName("Nome").index()).toString();
    const QString longo = QStringLiteral("Maria Aparecida da Conceição Albuquerque e Silva"); // 48 letters
    ASSERT_TRUE(talvane::test::digitaNaCelula(&f.grid, ana, longo));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Campo Nome completo: o texto tem 48 caracteres e o campo guarda no máximo 40; "
                                        "o campo ficou como estava.")))
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), antes);
    msgs.clear();
    if (f.grid.isEditingCell()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(talvane::test::digitaNaCelula(&f.grid, ana, longo.left(40)));
    EXPECT_EQ(f.ds->fieldByName("Nome").asString(), longo.left(40));
    EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}
