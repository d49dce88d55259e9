// The data-access layer on both engines: bound parameters, types that read
// back as written, the client dataset's record cycle and apply by key,
// filters, indexes, events, reconcile and transactions.

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "shell/schema_all.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace talvane::data;
using talvane::test::TestDatabase;

namespace {

// A table with one column of each type, defined only in this test binary.
const bool kTypesTable = [] {
    talvane::registerAllSchema();
    SchemaRegistry::instance()
        .table("TesteTipos", "tests")
        .id("TesteTiposID")
        .integer("EmpresaID")
        .text("Nome", 60).notNull()
        .bigint("Grande")
        .floating("Fator")
        .money("Valor")
        .memo("Obs")
        .boolean("Ativo").defaultValue("TRUE")
        .date("Dia")
        .dateTime("Momento")
        .time("Hora")
        .blob("Foto")
        .index({"EmpresaID"});
    return true;
}();

class DataLayer : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        c = &db->conn();
    }
    ClientDataSet* openTipos(const QString& where = QString()) {
        auto* ds = new ClientDataSet(nullptr, QStringLiteral("cdsTipos"));
        owned.emplace_back(ds);
        ds->setConnection(c);
        ds->setCommandText(QStringLiteral("SELECT * FROM TesteTipos %1 ORDER BY TesteTiposID").arg(where));
        return ds;
    }
    void insertNames(const QStringList& names) {
        for (const auto& n : names) c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"), {{"n", n}});
    }
    std::unique_ptr<TestDatabase> db;
    SqlConnection* c = nullptr;
    std::vector<std::unique_ptr<ClientDataSet>> owned;
};

TEST_P(DataLayer, ParametersAreBoundNeverSpliced) {
    const QString hostile = QStringLiteral("x'); DELETE FROM TesteTipos; --");
    insertNames({QStringLiteral("Ana"), hostile});
    SqlQuery q(c, QStringLiteral("SELECT COUNT(*) AS N FROM TesteTipos WHERE Nome = :nome OR Nome = :NOME "
                                 "OR Nome = ':nome' -- :ignored\n"));
    EXPECT_EQ(q.params().names(), QStringList{QStringLiteral("nome")}); // one name, any case
    q.bind(QStringLiteral("Nome"), hostile);
    q.open();
    EXPECT_EQ(q.value(QStringLiteral("n")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 2);

    SqlQuery bad(c, QStringLiteral("SELECT * FROM TesteTipos WHERE Nome = :nome"));
    try {
        bad.bind(QStringLiteral("EmpresaID"), 1);
        FAIL() << "unknown parameter accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("EmpresaID")));
    }
}

TEST_P(DataLayer, EveryTypeReadsBackAsWritten) {
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->append();
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 45, 10, 250));
    const QByteArray photo("\xff\xd8\x00\x01binary\x00tail", 16);
    ds->fieldByName("Nome").setValue(QStringLiteral("Conceição"));
    ds->fieldByName("Grande").setValue(qint64(9000000000LL));
    ds->fieldByName("Fator").setValue(0.125);
    ds->fieldByName("Valor").setValue(1234.56);
    ds->fieldByName("Obs").setValue(QString(5000, QLatin1Char('m')));
    ds->fieldByName("Ativo").setValue(false);
    ds->fieldByName("Dia").setValue(QDate(1999, 12, 31));
    ds->fieldByName("Momento").setValue(moment);
    ds->fieldByName("Hora").setValue(QTime(8, 48));
    ds->fieldByName("Foto").setValue(photo);
    ds->post();
    ASSERT_EQ(ds->applyUpdates(), 0);
    const int key = ds->fieldByName("TesteTiposID").asInteger();
    EXPECT_GT(key, 0);

    ClientDataSet* back = openTipos();
    back->open();
    ASSERT_EQ(back->recordCount(), 1);
    EXPECT_EQ(back->fieldByName("testetiposid").asInteger(), key);
    EXPECT_EQ(back->fieldByName("NOME").asString(), QStringLiteral("Conceição"));
    EXPECT_EQ(back->fieldByName("Grande").asLargeInt(), 9000000000LL);
    EXPECT_DOUBLE_EQ(back->fieldByName("Fator").asFloat(), 0.125);
    EXPECT_DOUBLE_EQ(back->fieldByName("Valor").asFloat(), 1234.56);
    EXPECT_EQ(back->fieldByName("Obs").asString().size(), 5000);
    EXPECT_FALSE(back->fieldByName("Ativo").asBoolean());
    EXPECT_FALSE(back->fieldByName("Ativo").isNull());
    EXPECT_EQ(back->fieldByName("Dia").asDate(), QDate(1999, 12, 31));
    EXPECT_EQ(back->fieldByName("Momento").asDateTime(), moment);
    EXPECT_EQ(back->fieldByName("Hora").asTime(), QTime(8, 48));
    EXPECT_EQ(back->fieldByName("Foto").asBytes(), photo);
    // Types as the dataset reports them, the same on both engines.
    EXPECT_EQ(back->fieldByName("Ativo").dataType(), FieldType::Boolean);
    EXPECT_EQ(back->fieldByName("Dia").dataType(), FieldType::Date);
    EXPECT_EQ(back->fieldByName("Momento").dataType(), FieldType::DateTime);
    EXPECT_EQ(back->fieldByName("Hora").dataType(), FieldType::Time);
    EXPECT_EQ(back->fieldByName("Valor").dataType(), FieldType::Currency);
    EXPECT_EQ(back->fieldByName("Nome").dataType(), FieldType::String);
    EXPECT_EQ(back->fieldByName("Nome").size(), 60);
    EXPECT_EQ(back->fieldByName("Nome").fieldName(), QStringLiteral("Nome")); // defined casing on PostgreSQL too
    EXPECT_EQ(back->fieldByName("Valor").displayText(), QStringLiteral("R$ 1.234,56"));
    EXPECT_EQ(back->fieldByName("Dia").displayText(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(back->fieldByName("Hora").displayText(), QStringLiteral("08:48"));
    // An invalid date is an empty value, not an error.
    back->edit();
    back->fieldByName("Dia").setValue(QVariant(QDate()));
    EXPECT_TRUE(back->fieldByName("Dia").isNull());
    back->cancel();
    // Database defaults apply to columns the insert left empty.
    c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('b')"));
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT Ativo FROM TesteTipos WHERE Nome = 'b'")).toBool());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos WHERE Ativo = TRUE")).toInt(), 1);
}

TEST_P(DataLayer, RecordCycleAppliesByKey) {
    insertNames({QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")});
    ClientDataSet* ds = openTipos();
    ds->open();
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->recNo(), 1);

    // Edit only the name of Bruno; the other row stays as the server has it.
    ASSERT_TRUE(ds->locate(QStringLiteral("Nome"), QStringLiteral("Bruno")));
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno Reis"));
    ds->post();
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_EQ(ds->fieldByName("Nome").oldValue().toString(), QStringLiteral("Bruno"));

    // Delete Ana, append Diego, cancel an insert.
    ds->first();
    ds->remove();
    ds->append();
    ds->fieldByName("Nome").setValue(QStringLiteral("Diego"));
    ds->post();
    ds->append();
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->changeCount(), 3);
    EXPECT_EQ(ds->applyUpdates(-1), 0);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_GT(ds->fieldByName("TesteTiposID").asInteger(), 3); // key handed back to the new row
    EXPECT_EQ(c->lastInsertedKey(QStringLiteral("TesteTipos")), ds->fieldByName("TesteTiposID").asInteger());

    SqlQuery q(c, QStringLiteral("SELECT Nome FROM TesteTipos ORDER BY Nome"));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) names << q.value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bruno Reis"), QStringLiteral("Carla"), QStringLiteral("Diego")}));

    // Refresh keeps the current record by key.
    ds->locate(QStringLiteral("Nome"), QStringLiteral("Carla"));
    ds->refresh();
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("Carla"));
}

TEST_P(DataLayer, RequiredFieldsAndAbortedEventsKeepTheRecord) {
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->fieldByName("Nome").required = true;
    ds->fieldByName("Nome").displayLabel = QStringLiteral("Nome do teste");
    ds->append();
    try {
        ds->post();
        FAIL() << "empty required field accepted";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nome do teste")));
    }
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->fieldByName("Nome").setValue(QStringLiteral("ok"));
    ds->beforePost = [](ClientDataSet&) { throw Abort(); };
    EXPECT_THROW(ds->post(), Abort);
    EXPECT_EQ(ds->state(), DataSetState::Insert);
    ds->beforePost = nullptr;
    ds->post();
    ds->beforeDelete = [](ClientDataSet&) { throw Abort(); };
    EXPECT_THROW(ds->remove(), Abort);
    EXPECT_EQ(ds->recordCount(), 1);
}

TEST_P(DataLayer, EventsFireInTheOriginalOrder) {
    ClientDataSet* ds = openTipos();
    QStringList log;
    auto rec = [&log](const char* n) { return [&log, n](ClientDataSet&) { log << QString::fromLatin1(n); }; };
    ds->afterOpen = rec("afterOpen");
    ds->beforeInsert = rec("beforeInsert");
    ds->onNewRecord = [&log](ClientDataSet& d) {
        log << QStringLiteral("onNewRecord");
        d.fieldByName("Nome").setValue(QStringLiteral("padrão"));
    };
    ds->afterInsert = rec("afterInsert");
    ds->afterScroll = rec("afterScroll");
    ds->beforePost = rec("beforePost");
    ds->afterPost = rec("afterPost");
    ds->open();
    ds->append();
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("padrão"));
    ds->post();
    EXPECT_EQ(log, (QStringList{"afterOpen", "afterScroll", "beforeInsert", "onNewRecord", "afterInsert", "afterScroll",
                                "beforePost", "afterPost"}));
}

TEST_P(DataLayer, ApplyErrorsGoToReconcileOrRaiseAfterKeepingSuccesses) {
    insertNames({QStringLiteral("Ana"), QStringLiteral("Bruno")});
    ClientDataSet* ds = openTipos();
    ds->open();
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Ana 2"));
    ds->post();
    ds->next();
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno 2"));
    ds->post();
    // Someone else deletes Bruno meanwhile.
    c->execute(QStringLiteral("DELETE FROM TesteTipos WHERE Nome = 'Bruno'"));

    QStringList seen;
    ds->onReconcileError = [&seen](ClientDataSet&, const UpdateError& e) {
        seen << e.values.value(QStringLiteral("Nome")).toString() + QStringLiteral(": ") + e.message;
        return ReconcileAction::Skip;
    };
    EXPECT_EQ(ds->applyUpdates(-1), 1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Bruno 2: Registro não encontrado")));
    EXPECT_EQ(ds->changeCount(), 1); // the failed record stays pending
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Nome FROM TesteTipos")).toString(), QStringLiteral("Ana 2"));

    // Cancel reverts the record's changes.
    ds->onReconcileError = [](ClientDataSet&, const UpdateError&) { return ReconcileAction::Cancel; };
    EXPECT_EQ(ds->applyUpdates(-1), 1);
    EXPECT_EQ(ds->changeCount(), 0);
    ds->last();
    EXPECT_EQ(ds->fieldByName("Nome").asString(), QStringLiteral("Bruno"));

    // Without a reconcile handler the failure is raised, never swallowed.
    ds->onReconcileError = nullptr;
    ds->edit();
    ds->fieldByName("Nome").setValue(QStringLiteral("Bruno 3"));
    ds->post();
    EXPECT_THROW(ds->applyUpdates(-1), DatabaseError);
}

TEST_P(DataLayer, EachConnectionGetsTheKeyOfItsOwnInsert) {
    SqlConnection other(QStringLiteral("other"));
    other.setSettings(db->settings());
    other.open();
    SqlQuery a(c, QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"));
    a.bind(QStringLiteral("n"), QStringLiteral("mine"));
    a.exec();
    SqlQuery b(&other, QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (:n)"));
    b.bind(QStringLiteral("n"), QStringLiteral("theirs"));
    b.exec();
    const qint64 mine = c->lastInsertedKey(QStringLiteral("testetipos"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT Nome FROM TesteTipos WHERE TesteTiposID = :k"), {{"k", mine}}).toString(),
              QStringLiteral("mine"));
    EXPECT_NE(mine, other.lastInsertedKey(QStringLiteral("TesteTipos")));
}

TEST_P(DataLayer, TransactionsNestAndConnectionsInUseStayOpen) {
    c->begin();
    c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('outer')"));
    EXPECT_FALSE(c->close()); // a transaction is in use
    c->begin();
    c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('inner')"));
    c->rollback();
    c->commit();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);
    {
        ConnectionPin pin(*c);
        EXPECT_FALSE(c->close());
    }
    EXPECT_TRUE(c->close());
    EXPECT_FALSE(c->isOpen());
    // Opens again on demand.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);

    // A failing statement in a transaction leaves nothing half-written.
    try {
        Transaction tx(*c);
        c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES ('half')"));
        c->execute(QStringLiteral("INSERT INTO TesteTipos (Nome) VALUES (NULL)")); // Nome is NOT NULL
        tx.commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM TesteTipos")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataLayer, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& info) { return talvane::test::engineTestName(info.param).toStdString(); });

} // namespace
