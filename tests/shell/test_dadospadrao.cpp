// Default data written at each sign-in: occurrence types, exam types and the
// example payroll items, never twice, only for the signed-in company.

#include "core/data/sqlquery.h"
#include "schemacheck.h"
#include "shell/DadosPadrao.h"
#include "testdata.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::count;
using talvane::test::insertRow;

namespace {

// Runs the default-data routines against a real database, once per engine, and judges them by the
// rows they leave behind. Each test creates its own companies, calls a routine repeatedly and
// reads the tables back with SQL. The routines decide what to add from existing rows or from a
// per-company flag, so the order of calls, deletions and flag changes within a test is part of
// what it checks. The helpers insert the starting rows and return their ids, or read back the
// types a company owns and the type an occurrence points to.
class DadosPadrao : public talvane::test::DatabaseTest<talvane::test::EngineTest> {
protected:
    qint64 empresa() { return testdata::empresa(c()).nome("Empresa").razaoSocial("Empresa").cria(); }
    // A null emp makes a type shared by all companies. Padrao is set to false so that a later
    // count of Padrao = TRUE finds only rows the seeding added.
    qint64 tipo(const QVariant& emp, const QString& nome) {
        return testdata::tipoOcorrencia(c(), emp).nome(nome).padrao(false).cria();
    }
    qint64 ocorrencia(qint64 emp, qint64 tipoId) {
        return testdata::ocorrencia(c(), testdata::pessoa(c(), emp).cria(), tipoId).cria();
    }
    // Ordering by id lists the types in the order they were created, so a company's earlier types
    // come before the seeded ones.
    QStringList tipos(qint64 emp) {
        QStringList r;
        SqlQuery q(&c(), "SELECT Tipo FROM ColaboradorOcorrenciaTipo WHERE EmpresaID = :E ORDER BY ColaboradorOcorrenciaTipoID");
        q.bind("E", emp);
        q.open();
        for (const auto& row : q.rows()) r << row[0].toString();
        return r;
    }
    // count hands back the selected number, here a type id and not a number of rows.
    qint64 tipoDe(qint64 ocorrenciaId) {
        return count(c(), "SELECT ColaboradorOcorrenciaTipoID FROM ColaboradorOcorrencia WHERE ColaboradorOcorrenciaID = :O",
                     {{"O", ocorrenciaId}});
    }
};

TEST_P(DadosPadrao, OccurrenceTypesAreSeededOnceAndOccurrencesLeaveSharedTypes) {
    const qint64 e = empresa();
    // Two of the five default names exist beforehand, so seeding must add just the other three: 5
    // - 2 = 3, the number expected below with Padrao = TRUE.
    tipo(e, "Transporte");
    tipo(e, "Outras");
    // The three shared types cover the three outcomes: the same name as a default, a name equal
    // except for letter case, and a name with no default.
    const qint64 saudeComum = tipo(QVariant(), "Saúde");
    const qint64 caixaDiferente = tipo(QVariant(), "carga horária");
    const qint64 semPar = tipo(QVariant(), "Jurídico");
    const qint64 naSaude = ocorrencia(e, saudeComum);
    const qint64 naCaixa = ocorrencia(e, caixaDiferente);
    const qint64 noSemPar = ocorrencia(e, semPar);
    const qint64 outraEmpresa = empresa();
    // Uses the same shared type as naSaude, so only the company differs between an occurrence that
    // moves and one that stays.
    const qint64 deOutra = ocorrencia(outraEmpresa, saudeComum);

    // No control row: the seeding runs at every start and adds nothing the second time.
    for (int inicio = 0; inicio < 2; ++inicio) {
        CriarTiposOcorrenciaPadrao(c(), int(e));
        EXPECT_EQ(tipos(e), (QStringList{"Transporte", "Outras", "Saúde", "Carga Horária", "Financeiro"}));
    }
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorOcorrenciaTipo WHERE EmpresaID = :E AND Padrao = TRUE", {{"E", e}}), 3);
    const qint64 saudeEmpresa = count(c(), "SELECT ColaboradorOcorrenciaTipoID FROM ColaboradorOcorrenciaTipo "
                                           "WHERE EmpresaID = :E AND Tipo = 'Saúde'", {{"E", e}});
    // The occurrence has moved from the shared type to the company's own type of the same name.
    EXPECT_EQ(tipoDe(naSaude), saudeEmpresa);
    EXPECT_EQ(tipoDe(naCaixa), caixaDiferente);    // names differ in letter case
    EXPECT_EQ(tipoDe(noSemPar), semPar);           // the company has no such type
    EXPECT_EQ(tipoDe(deOutra), saudeComum);        // another company's occurrence
    EXPECT_TRUE(tipos(outraEmpresa).isEmpty());

    // With a control row the first run marks it, and later runs skip the types.
    const qint64 marcada = empresa();
    // The flag starts as FALSE, so the first run still seeds this company and then sets it.
    c().execute("INSERT INTO ColaboradorOcorrenciaTipoControl (EmpresaID, JaInserido) VALUES (:E, FALSE)", {{"E", marcada}});
    CriarTiposOcorrenciaPadrao(c(), int(marcada));
    EXPECT_TRUE(c().scalar("SELECT JaInserido FROM ColaboradorOcorrenciaTipoControl WHERE EmpresaID = :E", {{"E", marcada}}).toBool());
    c().execute("DELETE FROM ColaboradorOcorrenciaTipo WHERE EmpresaID = :E AND Tipo = 'Outras'", {{"E", marcada}});
    CriarTiposOcorrenciaPadrao(c(), int(marcada));
    // Five types were seeded and one deleted. A run that ignored the flag would bring it back and
    // give 5.
    EXPECT_EQ(tipos(marcada).size(), 4);
}

TEST_P(DadosPadrao, ExamTypesAreEnsuredAndScheduledExamsKept) {
    const qint64 e = empresa();
    const qint64 outra = empresa();
    // The company's periodic exam was renamed; it has an exam not yet performed.
    const qint64 renomeado = insertRow(c(), "INSERT INTO MedicinaOcupacional (EmpresaID, Titulo, DiasValidade) "
                                            "VALUES (:E, 'Periódico anual', 365)", {{"E", e}});
    const qint64 p = talvane::test::insertPerson(c(), e);
    const qint64 agendado = insertRow(c(), "INSERT INTO MedicinaOcupacionalExam (MedicinaOcupacionalID, ColaboradorID) "
                                           "VALUES (:T, :P)", {{"T", renomeado}, {"P", p}});

    // The occurrence-type routine ends with the exam routine.
    CriarTiposOcorrenciaPadrao(c(), int(e));
    // The exam types already exist from the call above, so this second pass must add no
    // duplicates.
    GarantirExamesPadrao(c(), int(e));

    // The renamed exam is left out by its title. It does not stand in for the default, so Exame
    // Periódico is added beside it.
    SqlQuery q(&c(), "SELECT Titulo, DiasValidade, MudaCargo FROM MedicinaOcupacional WHERE EmpresaID = :E "
                     "AND Titulo <> 'Periódico anual' ORDER BY MedicinaOcupacionalID");
    q.bind("E", e);
    q.open();
    // Stops the test here if rows are missing, because the loop below indexes three of them.
    ASSERT_EQ(q.recordCount(), 3);
    const struct { const char* titulo; int dias; bool muda; } esperado[] = {
        {"Exame Admissional", 0, true}, {"Exame Demissional", 0, false}, {"Exame Periódico", 365, false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(q.rows()[i][0].toString(), QString::fromUtf8(esperado[i].titulo));
        EXPECT_EQ(q.rows()[i][1].toInt(), esperado[i].dias);
        EXPECT_EQ(q.rows()[i][2].toBool(), esperado[i].muda);
    }
    // A scheduled exam survives every start.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM MedicinaOcupacionalExam WHERE MedicinaOcupacionalExamID = :X", {{"X", agendado}}), 1);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM MedicinaOcupacional WHERE EmpresaID = :E", {{"E", outra}}), 0);

    // A deleted default type comes back.
    c().execute("DELETE FROM MedicinaOcupacional WHERE EmpresaID = :E AND Titulo = 'Exame Demissional'", {{"E", e}});
    GarantirExamesPadrao(c(), int(e));
    // The renamed type plus the three defaults, with the deleted one restored, make 4.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM MedicinaOcupacional WHERE EmpresaID = :E", {{"E", e}}), 4);
}

TEST_P(DadosPadrao, ExamplePayrollItemsGoToTheSignedInCompanyOnce) {
    const qint64 e = empresa();
    const qint64 outra = empresa();
    EXPECT_TRUE(CriarItensFolhaExemplo(c(), int(e)));
    // A repeated call with nothing left to add still reports success; three rows in total show
    // that it inserted none.
    EXPECT_TRUE(CriarItensFolhaExemplo(c(), int(e)));

    SqlQuery q(&c(), "SELECT Descricao, TipoValor, ValorReferencia, Codigo, Bonificacao, Padrao, TipoDesconto "
                     "FROM FolhaPagamentoItem WHERE EmpresaID = :E ORDER BY FolhaPagamentoItemID");
    q.bind("E", e);
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    const struct { const char* descricao; const char* tipo; double valor; int codigo; } esperado[] = {
        {"Exemplo CONTRIBUIÇÃO SINDICAL", "N", 50, 2},
        {"Exemplo RETRIBUITIVA", "P", 2.5, 3},
        {"Exemplo CONTRIBUIÇÃO ASSISTENCIAL", "N", 15, 1}};
    for (int i = 0; i < 3; ++i) {
        const auto& row = q.rows()[i];
        EXPECT_EQ(row[0].toString(), QString::fromUtf8(esperado[i].descricao));
        EXPECT_EQ(row[1].toString(), QString::fromLatin1(esperado[i].tipo));
        EXPECT_DOUBLE_EQ(row[2].toDouble(), esperado[i].valor);
        EXPECT_EQ(row[3].toInt(), esperado[i].codigo);
        EXPECT_FALSE(row[4].toBool());
        EXPECT_FALSE(row[5].toBool());
        EXPECT_EQ(row[6].toString(), QStringLiteral("D"));
    }
    // Reads the value of the company's flag, not a number of rows.
    EXPECT_EQ(count(c(), "SELECT FolhaPagamentoItemExemplo FROM Empresa WHERE EmpresaID = :E", {{"E", e}}), 1);
    // Nothing lands in another company; deleted examples do not come back.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM FolhaPagamentoItem WHERE EmpresaID <> :E", {{"E", e}}), 0);
    // A company that was never processed keeps a null flag, not 0.
    EXPECT_TRUE(c().scalar("SELECT FolhaPagamentoItemExemplo FROM Empresa WHERE EmpresaID = :E", {{"E", outra}}).isNull());
    c().execute("DELETE FROM FolhaPagamentoItem WHERE EmpresaID = :E", {{"E", e}});
    CriarItensFolhaExemplo(c(), int(e));
    // The flag outlives the deleted rows, so an empty table does not trigger the examples again,
    // unlike the exam types.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM FolhaPagamentoItem WHERE EmpresaID = :E", {{"E", e}}), 0);

    // A failure writes nothing (not even the flag), so the next start tries again.
    const qint64 falha = empresa();
    // Hiding the table under another name makes the routine fail without touching any data.
    c().execute("ALTER TABLE FolhaPagamentoItem RENAME TO FolhaPagamentoItemFora");
    // EXPECT rather than ASSERT lets the test go on after a failed check, so the table gets its
    // name back.
    EXPECT_FALSE(CriarItensFolhaExemplo(c(), int(falha)));
    c().execute("ALTER TABLE FolhaPagamentoItemFora RENAME TO FolhaPagamentoItem");
    EXPECT_TRUE(c().scalar("SELECT FolhaPagamentoItemExemplo FROM Empresa WHERE EmpresaID = :E", {{"E", falha}}).isNull());
    EXPECT_TRUE(CriarItensFolhaExemplo(c(), int(falha)));
    // Exactly three rows after the retry: the failed run left no partial set behind.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM FolhaPagamentoItem WHERE EmpresaID = :E", {{"E", falha}}), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, DadosPadrao, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
