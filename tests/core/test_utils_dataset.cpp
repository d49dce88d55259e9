// Dataset, grid and SQL helpers of Utils: opening for the signed-in company
// and with a parameter, saving, master/detail and search filters, SQL
// literals, title-click sorting, column fitting and the connectivity gate.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/sqlquery.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/dbgrid.h"
#include "core/ui/Utils.h"
#include "texto.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

// People in memory: ID, Nome, DepartamentoID, and a calculated Rotulo.
void fillPeople(ClientDataSet& ds, const QList<QPair<int, QString>>& rows, bool withCalculated = false) {
    // The order of these calls fixes the column numbers: ID is 0, Nome 1, DepartamentoID 2 and
    // Rotulo, when asked for, 3. The grid tests address columns 0 and 1 by number, so a field
    // inserted in front would break them.
    ds.addField("ID", FieldType::Integer);
    ds.addField("Nome", FieldType::String, 60);
    ds.addField("DepartamentoID", FieldType::Integer);
    if (withCalculated) {
        ds.addCalculatedField("Rotulo", FieldType::String, 80);
        // The handler must be linked before the rows are appended and works on the record it is
        // handed, so "Ana" gives "#Ana".
        ds.onCalcFields.liga(&ds,
                             [](ClientDataSet& d) { d["Rotulo"].setAsString(QStringLiteral("#") + d["Nome"].asString()); });
    }
    ds.createDataSet();
    int id = 0;
    for (const auto& r : rows) {
        ds.append();
        ds["ID"].setAsInteger(++id);
        ds["Nome"].setAsString(r.second);
        // A zero leaves the field unassigned instead of storing 0, which gives a test a person who
        // belongs to no department.
        if (r.first) ds["DepartamentoID"].setAsInteger(r.first);
        ds.post();
    }
    // The appends leave the cursor on the last row. Tests that call edit() straight after filling
    // rely on being on the first one.
    ds.first();
}

// Reads by row number, so the cursor does not move. Row count and order are those the dataset
// shows at the moment, which lets the same helper check filters and sorting.
QStringList names(ClientDataSet& ds) {
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r) out << ds.displayTextAt(r, ds.fieldByName("Nome").index());
    return out;
}

// A database with two companies and the main data module signed in to the second.
class UtilsDataSetDb : public ::testing::Test {
protected:
    // The companies are created through the database's own connection, which is closed before the
    // module is built from the same settings. Signing in to the second company makes a wrong
    // fallback to the first one visible.
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        first = db->createCompany(u("Primeira"));
        second = db->createCompany(u("Segunda"));
        db->conn().forceClose();
        ConnectionSettings web;
        web.engine = Engine::MySQL;   // no web database
        module = test::novoModulo(db->settings(), web);
        // Tests change module->EmpresaID but pass dm->EmpresaID to the helpers, so both must be
        // the same object. A failure here ends SetUp and the test body does not run.
        ASSERT_EQ(dm, module.get());
        module->EmpresaID = second;
    }
    // The module holds connections to the database that db owns, so it goes first. The member
    // order below keeps the same rule, because members are destroyed in reverse.
    void TearDown() override { module.reset(); }

    // Returns a closed dataset whose parameter has no value yet; opening it is left to the helper
    // under test. It borrows the module's connection, so it must not outlive the test body. The
    // name matters too: an error message is searched for "cdsTeste".
    std::unique_ptr<ClientDataSet> companyDataSet(const QString& sql = QStringLiteral(
                                                      "SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :EmpresaID")) {
        auto ds = std::make_unique<ClientDataSet>(nullptr, QStringLiteral("cdsTeste"));
        ds->setObjectName(QStringLiteral("cdsTeste"));
        ds->setConnection(module->sqlConnMSSQL);
        ds->setCommandText(sql);
        return ds;
    }
    // Asks the table through db's connection and not through the dataset or the module, so an edit
    // held only in memory cannot pass for a saved one.
    QString nameOnServer(int id) {
        return db->conn().scalar(QStringLiteral("SELECT NomeFantasia FROM Empresa WHERE EmpresaID = :k"), {{"k", id}}).toString();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Tdm> module;
    int first = 0, second = 0;
};

} // namespace

// ---- opening ---------------------------------------------------------------------

TEST_F(UtilsDataSetDb, AbreDataSetEmpresaOpensForTheSignedInCompanyAndReopensOnChange) {
    auto ds = companyDataSet();
    AbreDataSetEmpresa(ds.get(), talvane::test::dm->EmpresaID);
    ASSERT_TRUE(ds->active());
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->fieldByName("NomeFantasia").asString(), u("Segunda"));

    // An open dataset is closed and read again for the company signed in now.
    module->EmpresaID = first;
    AbreDataSetEmpresa(ds.get(), talvane::test::dm->EmpresaID);
    EXPECT_EQ(ds->param("EmpresaID").toInt(), first);
    EXPECT_EQ(ds->fieldByName("NomeFantasia").asString(), u("Primeira"));
}

TEST_F(UtilsDataSetDb, AbreDataSetEmpresaWithoutTheParameterNamesItAndLeavesTheDataSetOpen) {
    // The only parameter is called ID, so the helper has no EmpresaID to fill. The dataset is
    // opened beforehand to show what the error does to an open one.
    auto ds = companyDataSet(QStringLiteral("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :ID"));
    ds->setParam("ID", first);
    ds->open();
    try {
        AbreDataSetEmpresa(ds.get(), talvane::test::dm->EmpresaID);
        // FAIL returns from the test, so the checks after the try block run only when the
        // exception was really thrown.
        FAIL() << "no error for a dataset without EmpresaID";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("EmpresaID")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("cdsTeste")) << e.message().toStdString();
    }
    // Still active with its one row: a missing parameter has to be noticed before the dataset is
    // closed, or the user would lose what was on screen.
    EXPECT_TRUE(ds->active());
    EXPECT_EQ(ds->recordCount(), 1);
}

TEST_F(UtilsDataSetDb, AbreDataSetComParametroOnTheQueryOrElseOnTheDataSet) {
    const QString sql = QStringLiteral("SELECT NomeFantasia FROM Empresa WHERE EmpresaID = :Chave");
    // Without a query the client dataset is reopened.
    auto ds = companyDataSet(sql);
    AbreDataSetComParametro("Chave", first, nullptr, ds.get());
    EXPECT_EQ(ds->fieldByName("NomeFantasia").asString(), u("Primeira"));
    AbreDataSetComParametro("chave", second, nullptr, ds.get());   // names ignore case
    EXPECT_EQ(ds->fieldByName("NomeFantasia").asString(), u("Segunda"));

    // With a query only the query is reopened.
    SqlQuery q(module->sqlConnMSSQL, sql);
    // Both targets are passed, with a different company from the one the dataset holds. The query
    // must read "Primeira" while the dataset stays on "Segunda", which proves that only one of
    // them was reopened.
    AbreDataSetComParametro("Chave", first, &q, ds.get());
    ASSERT_TRUE(q.active());
    EXPECT_EQ(q.value("NomeFantasia").toString(), u("Primeira"));
    EXPECT_EQ(ds->fieldByName("NomeFantasia").asString(), u("Segunda"));

    EXPECT_THROW(AbreDataSetComParametro("Outro", 1, nullptr, ds.get()), DatabaseError);
}

TEST_F(UtilsDataSetDb, AbreDataSetNovaConexaoFetchesAndLeavesBothConnectionsClosed) {
    // Opened first, so that the closed state checked below is the work of the helper and not
    // simply the starting state.
    module->sqlConnMSSQL->ensureOpen();
    auto ds = companyDataSet(QStringLiteral("SELECT EmpresaID FROM Empresa ORDER BY EmpresaID"));
    AbreDataSetNovaConexao(ds.get(), talvane::test::dm->sqlConnMSSQL, talvane::test::dm->sqlConnMySQL);
    // Both rows can be counted although the connections are closed afterwards: the client dataset
    // keeps its records in memory.
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_FALSE(module->sqlConnMSSQL->isOpen());
    EXPECT_FALSE(module->sqlConnMySQL->isOpen());

    // Work in progress on the central connection (a transaction) is not cut off.
    module->sqlConnMSSQL->begin();
    // This update is not committed yet. If the helper closed the connection now, the change would
    // be lost with the transaction, and the name read at the end would still be "Primeira".
    module->sqlConnMSSQL->execute(QStringLiteral("UPDATE Empresa SET NomeFantasia = 'Em curso' WHERE EmpresaID = :k"),
                                  {{"k", first}});
    AbreDataSetNovaConexao(ds.get(), talvane::test::dm->sqlConnMSSQL, talvane::test::dm->sqlConnMySQL);
    EXPECT_TRUE(module->sqlConnMSSQL->isOpen());
    module->sqlConnMSSQL->commit();
    // The test closes the connection itself, since the helper had to leave it open, and then reads
    // the committed name through the other connection.
    module->sqlConnMSSQL->close();
    EXPECT_EQ(nameOnServer(first), u("Em curso"));
}

// ---- saving ------------------------------------------------------------------------

TEST(UtilsDataSet, GravaSeEditandoPostsOnlyWhatIsBeingEdited) {
    // Start is the situation the dataset is brought into before the call. In a Case, withSource
    // says whether the data source is passed as well, and posts is how often afterPost has to
    // fire.
    enum class Start { Closed, Browse, Edit, Insert, EditWithDisabledSource };
    struct Case { Start start; bool withSource; int posts; };
    const Case cases[] = {
        {Start::Closed, true, 0},
        {Start::Browse, true, 0},
        {Start::Edit, true, 1},
        {Start::Insert, true, 1},
        {Start::Edit, false, 1},                    // without a data source the dataset's own state counts
        {Start::Insert, false, 1},
        {Start::EditWithDisabledSource, true, 0},   // the source sees no editing
    };
    for (const Case& c : cases) {
        ClientDataSet ds;
        fillPeople(ds, {{1, "Ana"}});
        // The source is attached to the dataset in each case, even where nullptr is passed, so
        // only the argument differs between the paired cases.
        DataSource src(&ds);
        int posts = 0;
        // Linked after fillPeople, whose own posts would otherwise be counted.
        ds.afterPost.liga(&ds, [&posts](ClientDataSet&) { ++posts; });
        switch (c.start) {
        case Start::Closed: ds.close(); break;
        case Start::Browse: break;
        case Start::Edit: ds.edit(); ds["Nome"].setAsString("Bia"); break;
        case Start::Insert: ds.append(); ds["Nome"].setAsString("Caio"); break;
        // The dataset itself is in Edit here, but the source was switched off. Zero posts shows
        // that a source, when given, decides, and that the dataset's state is not asked as a
        // second opinion.
        case Start::EditWithDisabledSource: ds.edit(); src.setEnabled(false); break;
        }
        GravaSeEditando(&ds, c.withSource ? &src : nullptr);
        EXPECT_EQ(posts, c.posts) << int(c.start) << " source " << c.withSource;
        // The state is checked only after a post; a closed dataset, for one, has no Browse state
        // to come back to.
        if (c.posts) {
            EXPECT_EQ(ds.state(), DataSetState::Browse);
        }
    }
}

TEST(UtilsDataSet, GravaSeEditandoLetsARefusedOrFailedPostReachTheCaller) {
    ClientDataSet ds;
    fillPeople(ds, {{1, "Ana"}});
    DataSource src(&ds);
    // Abort stands for a handler that refuses the post without a message of its own, DatabaseError
    // further down for one that explains why. Neither may be swallowed, or the caller would go on
    // as if the record were saved.
    ds.beforePost.liga(&ds, [](ClientDataSet&) { throw Abort(); });
    ds.edit();
    EXPECT_THROW(GravaSeEditando(&ds, &src), Abort);
    EXPECT_EQ(ds.state(), DataSetState::Edit);   // the edit is still there to be corrected

    // Handlers add up, so the first has to be unlinked, or its Abort could still be thrown in
    // place of the new error. No new edit() is needed, because the refused post left the record in
    // Edit.
    ds.beforePost.desligaTodos();
    ds.beforePost.liga(&ds, [](ClientDataSet&) { throw DatabaseError(u("Informe o nome.")); });
    EXPECT_THROW(GravaSeEditando(&ds, &src), DatabaseError);
}

TEST_F(UtilsDataSetDb, GravaEAplicaAlteracoesSavesToTheServerAndPassesFailuresOn) {
    auto ds = companyDataSet();
    DataSource src(ds.get());
    AbreDataSetEmpresa(ds.get(), talvane::test::dm->EmpresaID);
    ds->edit();
    ds->fieldByName("NomeFantasia").setAsString(u("Segunda Alterada"));
    // One call has to do two steps: post the open edit, then apply the change log. Browse proves
    // the first, a change count of zero the second, and the server read confirms that the value
    // arrived.
    EXPECT_TRUE(GravaEAplicaAlteracoes(ds.get(), &src));
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(nameOnServer(second), u("Segunda Alterada"));

    // Nothing pending: nothing to do, and a closed dataset is no failure either.
    EXPECT_TRUE(GravaEAplicaAlteracoes(ds.get(), &src));
    // Never opened and passed without a source, so the helper must cope with both at once and
    // still report success.
    ClientDataSet closed;
    EXPECT_TRUE(GravaEAplicaAlteracoes(&closed, nullptr));

    // A failed post reaches the caller (whose command path shows it, not a
    // log line), and nothing is saved.
    ds->beforePost.liga(ds.get(), [](ClientDataSet&) { throw DatabaseError(u("Recusado.")); });
    ds->edit();
    ds->fieldByName("NomeFantasia").setAsString(u("Nunca"));
    EXPECT_THROW(GravaEAplicaAlteracoes(ds.get(), &src), DatabaseError);
    EXPECT_EQ(nameOnServer(second), u("Segunda Alterada"));
    // Unlinking and cancelling clear the refused edit, so that the next failure can come only from
    // applying the change.
    ds->beforePost.desligaTodos();
    ds->cancel();

    // A record that cannot be applied (deleted meanwhile on the server).
    db->conn().execute(QStringLiteral("DELETE FROM Empresa WHERE EmpresaID = :k"), {{"k", second}});
    db->conn().forceClose();
    // The row is gone from the table but still in the dataset's memory. Editing and posting
    // therefore succeed locally, and the conflict appears only when the update finds no record on
    // the server.
    ds->edit();
    ds->fieldByName("NomeFantasia").setAsString(u("Perdida"));
    EXPECT_THROW(GravaEAplicaAlteracoes(ds.get(), &src), DatabaseError);
}

// ---- filters -----------------------------------------------------------------------

TEST(UtilsDataSet, FiltraDetalheFollowsTheMasterKey) {
    // key is what the master record holds, filter the exact text the detail must end up with, and
    // details the names still visible under it. key is a QVariant so that it can also be null.
    struct Case { QVariant key; QString filter; QStringList details; };
    const Case cases[] = {
        {2, "DepartamentoID=2", {"Bia", "Caio"}},
        {1, "DepartamentoID=1", {"Ana"}},
        {0, "DepartamentoID=-1", {}},          // a master without a key shows no details
        {-5, "DepartamentoID=-1", {}},
        {QVariant(), "DepartamentoID=-1", {}}, // null key
    };
    for (const Case& c : cases) {
        ClientDataSet master;
        master.addField("DepartamentoID", FieldType::Integer);
        master.createDataSet();
        master.append();
        master["DepartamentoID"].setValue(c.key);
        master.post();
        ClientDataSet detail;
        // Davi has no department. He must stay hidden for the keys 0, -5 and null too, which is
        // why those turn into -1, a value none of these rows has, and not into a search for an
        // empty key.
        fillPeople(detail, {{1, "Ana"}, {2, "Bia"}, {2, "Caio"}, {0, "Davi"}});
        detail.setFilter("Nome='Ana'");   // any earlier filter is replaced

        FiltraDetalhe("DepartamentoID", &master, &detail);
        // The test sets a filter text but never switches filtering on, so it must be the helper
        // that does.
        EXPECT_TRUE(detail.filtered());
        EXPECT_EQ(detail.filter(), c.filter);
        EXPECT_EQ(names(detail), c.details) << c.filter.toStdString();
    }
}

TEST(UtilsDataSet, FiltraDetalheDoesNothingWhenEitherDataSetIsClosed) {
    ClientDataSet master, detail;
    fillPeople(master, {{1, "Ana"}});
    fillPeople(detail, {{1, "Ana"}, {2, "Bia"}});
    master.close();
    FiltraDetalhe("DepartamentoID", &master, &detail);
    EXPECT_FALSE(detail.filtered());
    EXPECT_EQ(detail.recordCount(), 2);

    // Now the roles are swapped: the master is open and only the detail is closed. Each half
    // leaves one side closed, so a check of just one of them would fail here.
    master.open();
    ClientDataSet closedDetail;
    fillPeople(closedDetail, {});
    closedDetail.close();
    FiltraDetalhe("DepartamentoID", &master, &closedDetail);
    EXPECT_FALSE(closedDetail.filtered());
}

TEST(UtilsDataSet, ParaCadaLinhaSemFiltroReadsEveryRowAndKeepsTheFilter) {
    ClientDataSet ds;
    fillPeople(ds, {{1, "Ana"}, {2, "Bia"}, {2, "Caio"}});
    EXPECT_EQ(IndiceCampo(&ds, "Nome"), ds.fieldByName("Nome").index());
    EXPECT_EQ(IndiceCampo(&ds, "Inexistente"), -1);

    ds.setFilter("DepartamentoID=2");
    ds.setFiltered(true);
    QStringList lidos;
    // The row number passed to the callback counts unfiltered rows: 0, 1 and 2 give Ana, Bia and
    // Caio, although the filter shows only two. It is valid only during the callback, because
    // afterwards row 0 is Bia again.
    ParaCadaLinhaSemFiltro(&ds, [&](int r) { lidos << ds.displayTextAt(r, IndiceCampo(&ds, "Nome")); });
    EXPECT_EQ(lidos, QStringList({"Ana", "Bia", "Caio"}));
    EXPECT_TRUE(ds.filtered());
    EXPECT_EQ(names(ds), QStringList({"Bia", "Caio"}));

    ds.close();
    int chamadas = 0;
    // A closed dataset has no rows to visit, so the callback must not run even once.
    ParaCadaLinhaSemFiltro(&ds, [&](int) { ++chamadas; });
    EXPECT_EQ(chamadas, 0);
}

TEST(UtilsDataSet, FiltraPorTextoSearchesWhatIsTyped) {
    struct Case { const char* typed; bool filtered; QStringList shown; };
    // The blanks around " da " tell a word from a part of one: "Pedro Dantas" contains "da" but
    // has an "n" behind it, so he is found by "da" and not by " da ". Text made only of blanks
    // counts as nothing typed and removes the filter, while a search that finds nothing leaves
    // filtering on with an empty list.
    const Case cases[] = {
        {"", false, {"Ana Souza", "Maria da Silva", "Joana D'Ávila", "Pedro Dantas", "Ana dA Luz"}},
        {"   ", false, {"Ana Souza", "Maria da Silva", "Joana D'Ávila", "Pedro Dantas", "Ana dA Luz"}},
        {"ana", true, {"Ana Souza", "Joana D'Ávila", "Ana dA Luz"}},           // the dataset ignores case
        {" da ", true, {"Maria da Silva", "Ana dA Luz"}},                      // blanks inside kept
        {"da", true, {"Maria da Silva", "Pedro Dantas", "Ana dA Luz"}},
        {"D'Á", true, {"Joana D'Ávila"}},                                      // a quote is a quote
        {"' or Nome like '", true, {}},                                        // and adds no condition
        {"xyz", true, {}},
    };
    for (const Case& c : cases) {
        ClientDataSet ds;
        fillPeople(ds, {{0, "Ana Souza"}, {0, "Maria da Silva"}, {0, u("Joana D'Ávila")}, {0, "Pedro Dantas"},
                        {0, "Ana dA Luz"}});
        ds.setFilterCaseInsensitive(true);
        ds.setFilter("Nome='Pedro Dantas'");   // an earlier filter is dropped
        // Filtering is on at the start, so the two blank cases have to switch it off and not
        // merely leave it alone.
        ds.setFiltered(true);
        QLineEdit edit;
        edit.setText(u(c.typed));
        FiltraPorTexto(&ds, &edit, "Nome");
        EXPECT_EQ(ds.filtered(), c.filtered) << c.typed;
        QStringList expected;
        for (const QString& s : c.shown) expected << s;
        EXPECT_EQ(names(ds), expected) << c.typed;
        // The helper may pause the controls while it changes the filter, but must resume them as
        // often, or bound grids would stop updating.
        EXPECT_FALSE(ds.controlsDisabled());
    }
}

TEST(UtilsDataSet, FiltraPorTextoKeepsTheDataSetsCaseOptionAndResumesControlsOnError) {
    ClientDataSet ds;
    fillPeople(ds, {{0, "Ana"}, {0, "ANA"}, {0, "Bia"}});
    QLineEdit edit;
    edit.setText("ana");
    FiltraPorTexto(&ds, &edit, "Nome");   // case-sensitive dataset
    EXPECT_EQ(names(ds), QStringList{});
    // "An" matches "Ana" but not "ANA", whose second letter is a capital. The helper therefore
    // adds no case folding of its own and leaves that to the dataset's option.
    edit.setText("An");
    FiltraPorTexto(&ds, &edit, "Nome");
    EXPECT_EQ(names(ds), QStringList{"Ana"});

    edit.setText("x");
    // The unknown field makes the filter fail halfway. The exception must get out, and the
    // controls must be resumed on this path too.
    EXPECT_THROW(FiltraPorTexto(&ds, &edit, "CampoInexistente"), DatabaseError);
    EXPECT_FALSE(ds.controlsDisabled());
}

// ---- SQL literals --------------------------------------------------------------------

TEST(UtilsDataSet, FormataValorSQLWritesAPointDecimalWhateverTheLocale) {
    struct Case { double value; const char* literal; };
    // The sum 0.1 + 0.2 is 0.30000000000000004 as a double, and rounding to 15 significant digits
    // brings back 0.3. A general format with 15 digits would write 1e15 and 0.000015 with an
    // exponent, so those two check that plain digits are written. Negative zero loses its sign.
    const Case cases[] = {
        {1234.5, "'1234.5'"},
        {1234, "'1234'"},
        {-1234.5, "'-1234.5'"},
        {-0.75, "'-0.75'"},
        {0, "'0'"},
        {-0.0, "'0'"},
        {1234567.89, "'1234567.89'"},
        {0.1 + 0.2, "'0.3'"},                 // 15 significant digits
        {1.0 / 3.0, "'0.333333333333333'"},
        {0.000015, "'0.000015'"},             // never in exponent form
        {1e15, "'1000000000000000'"},
        {99999999.99, "'99999999.99'"},
    };
    // A default-constructed QLocale is a copy of the current default. That default is shared by
    // the whole process, so it has to be put back, or later tests would format numbers in the last
    // locale tried.
    const QLocale saved;
    // In pt_BR the decimal sign is a comma and the point groups thousands, so locale formatting
    // would turn 1234.5 into "1.234,5" and break the literal.
    for (const char* locale : {"pt_BR", "en_US", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) EXPECT_EQ(FormataValorSQL(c.value), QString::fromLatin1(c.literal)) << locale << " " << c.value;
    }
    QLocale::setDefault(saved);
    // Neither NaN nor infinity can be written as a decimal number, so the helper must throw and
    // not put a word like "nan" into the SQL.
    EXPECT_THROW(FormataValorSQL(std::numeric_limits<double>::quiet_NaN()), talvane::utils::UtilsError);
    EXPECT_THROW(FormataValorSQL(std::numeric_limits<double>::infinity()), talvane::utils::UtilsError);
}

// ---- grids ---------------------------------------------------------------------------

namespace {

// Member order matters: src is initialised with the address of ds, and destruction runs backwards,
// so the grid goes first, then the source, then the data.
struct GridFixture {
    ClientDataSet ds;
    DataSource src{&ds};
    ui::DBGrid grid;
    explicit GridFixture(const QList<QPair<int, QString>>& rows, bool withCalculated = false) {
        fillPeople(ds, rows, withCalculated);
        grid.setDataSource(&src);
        // The grid's own sorting on title clicks is off, so that a new order can come only from
        // the helper the test calls.
        grid.setSortOnTitleClick(false);
        grid.resize(600, 300);
    }
    int column(const char* field) { return grid.columnOfField(QString::fromLatin1(field)); }
};

// The width a fitted column gets: the text's width plus 10, no narrower than
// the header allows a section to be.
int fitted(const ui::DBGrid& grid, const QString& widest) {
    // For a text 80 pixels wide the result is 90, unless the header's minimum is larger, in which
    // case that minimum wins. The grid's own font is measured, as another font would give other
    // widths.
    return qMax(grid.horizontalHeader()->minimumSectionSize(), QFontMetrics(grid.font()).horizontalAdvance(widest) + 10);
}

} // namespace

TEST(UtilsDataSet, OrdenaGridPeloTituloTogglesAscendingAndDescendingInMemory) {
    GridFixture f({{0, "Carla"}, {0, "Ana"}, {0, "Bruno"}, {0, "Davi"}}, true);
    // A change not yet applied and the current record survive the sorting.
    ASSERT_TRUE(f.ds.locate("Nome", "Bruno"));
    f.ds.edit();
    f.ds["Nome"].setAsString("Bruno Alterado");
    f.ds.post();
    // Counted after the edit, so it includes the pending change. Sorting must neither apply nor
    // discard it, nor log a change of its own.
    const int changes = f.ds.changeCount();

    OrdenaGridPeloTitulo(&f.grid, f.column("Nome"));
    EXPECT_EQ(names(f.ds), (QStringList{"Ana", "Bruno Alterado", "Carla", "Davi"}));
    EXPECT_EQ(f.ds.indexName(), QStringLiteral("Nome"));
    // The same title again reverses the order, and a third click returns to ascending, so the
    // direction alternates and does not stay descending.
    OrdenaGridPeloTitulo(&f.grid, f.column("Nome"));
    EXPECT_EQ(names(f.ds), (QStringList{"Davi", "Carla", "Bruno Alterado", "Ana"}));
    OrdenaGridPeloTitulo(&f.grid, f.column("Nome"));
    EXPECT_EQ(names(f.ds), (QStringList{"Ana", "Bruno Alterado", "Carla", "Davi"}));
    EXPECT_EQ(f.ds.changeCount(), changes);
    // The cursor was on Bruno before the first sort and must still be on that record, wherever the
    // record now stands in the list.
    EXPECT_EQ(f.ds["Nome"].asString(), QStringLiteral("Bruno Alterado"));
    // The override cursor is application-wide. If the sort sets a busy cursor, it must take it off
    // again, or the whole program would go on showing it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The title of a calculated column does nothing; nor does a column that is not there.
    OrdenaGridPeloTitulo(&f.grid, f.column("Rotulo"));
    OrdenaGridPeloTitulo(&f.grid, 99);
    // No index may be created for the calculated field, and the one on Nome stays in force, so an
    // ignored click leaves the order as it was.
    EXPECT_EQ(f.ds.findIndex("Rotulo"), nullptr);
    EXPECT_EQ(f.ds.indexName(), QStringLiteral("Nome"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(UtilsDataSet, OrdenaGridPeloTituloSwallowsErrors) {
    GridFixture f({{0, "Ana"}, {0, "Bia"}});
    // The record is left in Edit with a handler that refuses the post, so a sort that has to post
    // first will fail. The error must stay inside the helper, and the cursor must be restored all
    // the same.
    f.ds.edit();
    f.ds.beforePost.liga(&f.ds, [](ClientDataSet&) { throw DatabaseError(u("Recusado.")); });
    EXPECT_NO_THROW(OrdenaGridPeloTitulo(&f.grid, f.column("Nome")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(UtilsDataSet, AjustaColunasGridFitsFieldNamesAndTextsAndReturnsToTheFirstRow) {
    GridFixture f({{1, "Ana"}, {22, "Maria Aparecida da Silva Santos"}, {3, "  Bia  "}});
    // Starting on the last row makes the later check for record 1 meaningful.
    f.ds.last();
    const QFontMetrics fm(f.grid.font());
    AjustaColunasGrid(&f.grid);
    // The ID column: its field name is wider than the digits.
    ASSERT_GT(fm.horizontalAdvance("ID"), fm.horizontalAdvance("3"));
    EXPECT_EQ(f.grid.columnWidth(f.column("ID")), fitted(f.grid, "ID"));
    EXPECT_EQ(f.grid.columnWidth(f.column("Nome")), fitted(f.grid, "Maria Aparecida da Silva Santos"));
    // The values 1, 22 and 3 are all narrower than the field name, so here the title decides; for
    // Nome it is the longest value.
    EXPECT_EQ(f.grid.columnWidth(f.column("DepartamentoID")), fitted(f.grid, "DepartamentoID"));
    EXPECT_EQ(f.ds.recNo(), 1);

    // Without the first column: it keeps its width, the others are fitted.
    GridFixture g({{1, "Maria Aparecida da Silva Santos"}});
    // 333 is a width no fitting would produce here, so finding it unchanged proves that the column
    // was skipped. The 5 given to Nome has to be replaced.
    g.grid.setColumnWidth(0, 333);
    g.grid.setColumnWidth(1, 5);
    AjustaColunasGridSemPrimeira(&g.grid);
    EXPECT_EQ(g.grid.columnWidth(0), 333);
    EXPECT_EQ(g.grid.columnWidth(1), fitted(g.grid, "Maria Aparecida da Silva Santos"));
    // In the order shown: after moving "Nome" to the front, it is the one kept.
    g.grid.horizontalHeader()->moveSection(1, 0);
    // The numbers passed to columnWidth do not change when a section is moved: 0 is still ID, now
    // shown second, and 1 is still Nome, now shown first. The helper must therefore skip by
    // position on screen and not by column number.
    g.grid.setColumnWidth(0, 7);
    g.grid.setColumnWidth(1, 444);
    AjustaColunasGridSemPrimeira(&g.grid);
    EXPECT_EQ(g.grid.columnWidth(1), 444);
    EXPECT_EQ(g.grid.columnWidth(0), fitted(g.grid, "ID"));
}

TEST(UtilsDataSet, AjustaColunasGridOnOneColumnAnEmptyDataSetAndManyColumns) {
    // One column: only the variant that keeps the first one leaves it alone.
    ClientDataSet one;
    one.addField("Descricao", FieldType::String, 80);
    one.createDataSet();
    DataSource src(&one);
    ui::DBGrid grid;
    grid.setDataSource(&src);
    grid.setColumnWidth(0, 250);
    // This variant has to be called first, because the full one below replaces the 250.
    AjustaColunasGridSemPrimeira(&grid);
    EXPECT_EQ(grid.columnWidth(0), 250);
    AjustaColunasGrid(&grid);   // no rows: the field name decides
    EXPECT_EQ(grid.columnWidth(0), fitted(grid, "Descricao"));

    // Forty columns are all fitted.
    ClientDataSet wide;
    for (int i = 0; i < 40; ++i) wide.addField(QStringLiteral("C%1").arg(i), FieldType::String, 40);
    wide.createDataSet();
    wide.append();
    // Column i gets i + 1 letters, so each has its own width. The last one gets 40, exactly the
    // declared field size.
    for (int i = 0; i < 40; ++i) wide.field(i)->setAsString(QString(i + 1, QLatin1Char('W')));
    wide.post();
    DataSource wsrc(&wide);
    ui::DBGrid wgrid;
    wgrid.setDataSource(&wsrc);
    AjustaColunasGrid(&wgrid);
    const QFontMetrics fm(wgrid.font());
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("C%1").arg(i), text(i + 1, QLatin1Char('W'));
        // Names and texts are compared in pixels, not by length: in column 0 it is "C0" against a
        // single "W", while further on the growing text wins.
        EXPECT_EQ(wgrid.columnWidth(i), fitted(wgrid, fm.horizontalAdvance(name) > fm.horizontalAdvance(text) ? name : text)) << i;
    }
}

// ---- connectivity gate ----------------------------------------------------------------

TEST(UtilsDataSet, TheConnectivityGateAlwaysLetsTheCallerGoOn) {
    EXPECT_TRUE(InternetDisponivel());
    EXPECT_TRUE(ConexaoDisponivel());
    // An empty name, two form names and a text that names no form must all give true, so the
    // answer does not depend on the argument.
    for (const char* form : {"", "frmColaboradores", "frmFolhaPagamento", "qualquer coisa"})
        EXPECT_TRUE(VerificaConexaoInternet(QString::fromLatin1(form))) << form;
}
