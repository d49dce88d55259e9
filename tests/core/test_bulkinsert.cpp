// Many rows of one table through the bulk writer, on every engine: values of
// each kind read back as written (texts with quotes, tabs, line breaks and
// backslashes stay data), a failing row leaves nothing written, and inside a
// caller's transaction the rows go or stay with it.

#include "core/data/bulkinsert.h"
#include "core/data/sqlquery.h"
#include "schemacheck.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::CompanyTest;
using talvane::test::EngineTest;

namespace {

// Writes rows through BulkInsert on each test engine and reads them back with ordinary queries. A
// writer is built for a table and a column list, takes rows through add() in the order of those
// columns, and hands over its result in finish(). The tests differ in how that path ends:
// completed, broken by a bad row, rolled back by the caller, or abandoned before finish().
class BulkInsertTest : public CompanyTest<EngineTest> {};

} // namespace

TEST_P(BulkInsertTest, ValuesOfEveryKindReadBackAsWritten) {
    const QStringList textos = {QStringLiteral("Falta"), QStringLiteral("O'B'; DROP TABLE x; --"),
                                QStringLiteral("tab\there"), QStringLiteral("linha\nnova\r\nfim"),
                                QStringLiteral("barra \\N \\ fim\\"), QStringLiteral("Férias ção ü")};
    {
        // The inner block destroys the writer before the rows are read back.
        BulkInsert b(c(), QStringLiteral("MotivoRelogioPonto"), {QStringLiteral("Titulo"), QStringLiteral("Acao"), QStringLiteral("EmpresaID")});
        for (const QString& t : textos) b.add({t, QVariant(), int(empresa)});
        // finish() returns the number of rows written.
        EXPECT_EQ(b.finish(), textos.size());
    }
    // Ordering by the generated key brings the rows back in the order they were added, so the
    // lists compare directly.
    SqlQuery q(&c(), QStringLiteral("SELECT Titulo, Acao FROM MotivoRelogioPonto WHERE EmpresaID = :E ORDER BY MotivoRelogioPontoID"));
    q.bind(QStringLiteral("E"), int(empresa));
    q.open();
    QStringList lidos;
    for (; !q.eof(); q.next()) {
        lidos << q.value(0).toString();
        EXPECT_TRUE(q.value(1).isNull());
    }
    EXPECT_EQ(lidos, textos);

    const qint64 pessoa = person();
    {
        BulkInsert b(c(), QStringLiteral("ColaboradorPonto"),
                     {QStringLiteral("ColaboradorID"), QStringLiteral("Data"), QStringLiteral("Horario"), QStringLiteral("MotivoRelogioPontoID")});
        // 2024 has 366 days, so the dates run through the whole year and start again; the times
        // advance a minute per row and wrap after 1440. Row 1 is therefore 2 January at 00:01, as
        // checked below.
        for (int i = 0; i < 5000; ++i)
            b.add({pessoa, QDate(2024, 1, 1).addDays(i % 366), QTime(0, 0).addSecs(60 * (i % 1440)), QVariant()});
        EXPECT_EQ(b.finish(), 5000);
    }
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM ColaboradorPonto")), 5000);
    SqlQuery p(&c(), QStringLiteral("SELECT Data, Horario, MotivoRelogioPontoID FROM ColaboradorPonto ORDER BY ColaboradorPontoID"));
    p.open();
    p.next();   // row 1
    // Both values are converted to the field's type first, so the comparison does not hang on the
    // type an engine's driver returns.
    EXPECT_EQ(coerceToFieldType(p.value(0), FieldType::Date).toDate(), QDate(2024, 1, 2));
    EXPECT_EQ(coerceToFieldType(p.value(1), FieldType::Time).toTime(), QTime(0, 1));
    EXPECT_TRUE(p.value(2).isNull());
}

TEST_P(BulkInsertTest, AFailingRowLeavesNothingWritten) {
    // Both add() and finish() are inside the try: the test accepts the error from either of them.
    try {
        BulkInsert b(c(), QStringLiteral("MotivoRelogioPonto"), {QStringLiteral("Titulo"), QStringLiteral("EmpresaID")});
        for (int i = 0; i < 3000; ++i) b.add({QStringLiteral("M%1").arg(i), int(empresa)});
        b.add({QStringLiteral("sem empresa"), QVariant()});   // EmpresaID is required
        b.add({QStringLiteral("depois"), int(empresa)});
        b.finish();
        FAIL() << "the row without a company was written";
    } catch (const DatabaseError&) {
    }
    // The 3000 good rows that came before the bad one must be gone too.
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);
    // The connection is usable afterwards.
    BulkInsert b(c(), QStringLiteral("MotivoRelogioPonto"), {QStringLiteral("Titulo"), QStringLiteral("EmpresaID")});
    b.add({QStringLiteral("ok"), int(empresa)});
    b.finish();
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 1);
}

TEST_P(BulkInsertTest, RowsFollowTheCallersTransaction) {
    {
        Transaction t(c());
        BulkInsert b(c(), QStringLiteral("MotivoRelogioPonto"), {QStringLiteral("Titulo"), QStringLiteral("EmpresaID")});
        b.add({QStringLiteral("desfeito"), int(empresa)});
        b.finish();
        // no commit: the caller gives up
    }
    // The finished rows went with the transaction, which left its scope without a commit.
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 0);
    {
        Transaction t(c());
        { BulkInsert b(c(), QStringLiteral("MotivoRelogioPonto"), {QStringLiteral("Titulo"), QStringLiteral("EmpresaID")});
          // The inner braces destroy the writer without finish(); its row must not reach the table
          // although the caller commits afterwards.
          b.add({QStringLiteral("abandonado"), int(empresa)}); }   // never finished
        c().execute(QStringLiteral("INSERT INTO MotivoRelogioPonto (Titulo, EmpresaID) VALUES (:T, :E)"),
                    {{QStringLiteral("T"), QStringLiteral("mantido")}, {QStringLiteral("E"), int(empresa)}});
        t.commit();
    }
    // Only the row inserted directly stays: the commit keeps the caller's own work and adds
    // nothing from the abandoned writer.
    EXPECT_EQ(talvane::test::count(c(), QStringLiteral("SELECT COUNT(*) FROM MotivoRelogioPonto")), 1);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Titulo FROM MotivoRelogioPonto")).toString(), QStringLiteral("mantido"));
}

// Runs each test once for each engine that testEngines() returns, with the engine in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, BulkInsertTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);
