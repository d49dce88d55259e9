// The rows tests and benchmarks write: defaults that make valid rows, batches
// that split by table and columns, rows written after the rows they refer to,
// and reserved keys that later rows of the table never reuse.

#include "core/data/sqlquery.h"
#include "schemacheck.h"
#include "testdata.h"

#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::count;

namespace {

class TestData : public talvane::test::DatabaseTest<talvane::test::EngineTest> {};

TEST_P(TestData, BuildersWriteValidRowsWithTheirDefaults) {
    const qint64 e = testdata::empresa(c()).nome(QStringLiteral("Acme")).cria();
    const qint64 razaoDada = testdata::empresa(c()).razaoSocial(QStringLiteral("Beta SA")).nome(QStringLiteral("Beta")).cria();
    EXPECT_EQ(c().scalar("SELECT RazaoSocial FROM Empresa WHERE EmpresaID = :E", {{"E", e}}).toString(), QStringLiteral("Acme Ltda"));
    EXPECT_EQ(c().scalar("SELECT RazaoSocial FROM Empresa WHERE EmpresaID = :E", {{"E", razaoDada}}).toString(),
              QStringLiteral("Beta SA"));

    const qint64 p = testdata::pessoa(c(), e).cria();
    // The vacation count follows the admission unless given.
    testdata::vinculo(c(), e, p).admissao(QDate(2021, 5, 3)).cria();
    testdata::vinculo(c(), e, p).inicioFerias(QDate(2019, 1, 1)).admissao(QDate(2018, 7, 1)).rescisao(QDate(2020, 1, 1)).cria();
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE DataInicioFerias = DataAdmissao"), 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE DataRescisao IS NULL AND Tipo = 'M'"), 1);

    // A period given by its due date ends the day before, even after 29 February.
    const qint64 f = testdata::periodoFerias(c(), p).vencimento(QDate(2024, 2, 29)).cria();
    const qint64 g = testdata::gozo(c(), f).dias(10).cria();
    data::SqlQuery q(&c(), "SELECT PeriodoAquisitivoInicio, PeriodoAquisitivoFim, DataSistema FROM ColaboradorFerias");
    q.open();
    EXPECT_EQ(q.value(0).toDate(), QDate(2023, 2, 28));
    EXPECT_EQ(q.value(1).toDate(), QDate(2024, 2, 28));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(count(c(), "SELECT DiasConceder FROM ColaboradorFeriasGozo WHERE ColaboradorFeriasGozoID = :G", {{"G", g}}), 10);

    const qint64 grupo = testdata::grupoAcesso(c(), e).cria();
    testdata::usuario(c(), e, p, grupo).cria();
    const qint64 fam = testdata::familia(c(), e).cria();
    testdata::pessoa(c(), e).cargo(testdata::cargo(c(), e, fam).cria()).cria();
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Colaborador WHERE TituloID IS NOT NULL"), 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Usuario"), 1);
}

TEST_P(TestData, BatchesSplitByTableAndColumnsAndWriteChildrenAfterParents) {
    const qint64 e = testdata::empresa(c()).cria();
    data::Transaction t(c());
    const int n = 7;
    const qint64 primeira = testdata::reservaChaves(c(), QStringLiteral("Colaborador"), n);
    testdata::Lote pessoas(c(), 3), vinculos(c(), 2);
    vinculos.depoisDe(pessoas);
    for (int i = 0; i < n; ++i) {
        auto p = testdata::pessoa(c(), e).chave(primeira + i).nome(QStringLiteral("P%1").arg(i));
        if (i % 3 == 0) p.nascimento(QDate(1990, 1, 1 + i));   // other columns: another statement
        pessoas.add(p);
        vinculos.add(testdata::vinculo(c(), e, primeira + i));
        if (i == 4) vinculos.add(testdata::equipe(c(), e));   // another table in the same batch object
    }
    pessoas.fecha();
    vinculos.fecha();
    t.commit();
    EXPECT_EQ(pessoas.total(), n);
    EXPECT_EQ(vinculos.total(), n + 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Colaborador WHERE DataNascimento IS NOT NULL"), 3);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao"), n);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Equipe"), 1);
    EXPECT_EQ(count(c(), "SELECT MIN(ColaboradorID) FROM Colaborador"), primeira);

    // A key generated later comes after the reserved ones, and so does the next reservation.
    EXPECT_EQ(testdata::pessoa(c(), e).cria(), primeira + n);
    EXPECT_GT(testdata::reservaChaves(c(), QStringLiteral("Colaborador"), 2), primeira + n);
    EXPECT_THROW(testdata::reservaChaves(c(), QStringLiteral("EquipeMembro"), 2), data::DatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Engines, TestData, ::testing::ValuesIn(talvane::test::testEngines()), talvane::test::engineParamName);

} // namespace
