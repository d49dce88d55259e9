// Tables of the people records on a fresh database: definitions and the
// referential rules the windows rely on when they delete rows.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "people/schema_people.h"

#include <gtest/gtest.h>

using talvane::data::ColType;
using talvane::data::DatabaseError;
using talvane::data::SchemaRegistry;
using talvane::data::SqlQuery;
using talvane::test::ColumnCase;
using talvane::test::count;
using talvane::test::countRows;
using talvane::test::insertRow;

namespace testdata = talvane::testdata;

namespace {

class SchemaPeople : public talvane::test::DatabaseTest<talvane::test::EngineTest> {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa = novaEmpresa(QVariant());
    }

    qint64 novaEmpresa(const QVariant& matriz) {
        return testdata::empresa(c()).nome("Fantasia").razaoSocial("Empresa").matriz(matriz).cria();
    }
    qint64 novoColaborador(const QVariant& filial = QVariant()) { return testdata::pessoa(c(), empresa).filial(filial).cria(); }
    qint64 novaAdmissao(qint64 pessoa) {
        return testdata::vinculo(c(), empresa, pessoa).salario(2500.75).admissao(QDate(2025, 3, 1)).cria();
    }

    qint64 empresa = 0;
};

// Sample columns, with the types and sizes the windows and reports rely on,
// including those that other subsystems read or write.
const ColumnCase kColumns[] = {
    {"Empresa", "CNPJ", ColType::Text, 30},
    {"Empresa", "Logotipo", ColType::Blob, 0},
    {"Empresa", "Missao", ColType::Memo, 0},
    {"Empresa", "LimiteHorasExtraFalta", ColType::Time, 0},
    {"Empresa", "Telefone1", ColType::Text, 15},
    {"Empresa", "EmpresaIDPai", ColType::Integer, 0},
    {"Empresa", "TipoPesquisaSalario", ColType::Text, 1},
    {"Empresa", "PrimeiroAcesso", ColType::Boolean, 0},
    {"EmpresaBanco", "ContaCorrente", ColType::Text, 15},
    {"Banco", "Numero", ColType::Text, 5},
    {"Colaborador", "Nome", ColType::Text, 250},
    {"Colaborador", "Foto", ColType::Blob, 0},
    {"Colaborador", "Curriculo", ColType::Text, 500},
    {"Colaborador", "CodigoPonto", ColType::Text, 15},
    {"Colaborador", "Altura", ColType::Float, 0},
    {"Colaborador", "CargaHorariaInterFim", ColType::Time, 0},
    {"Colaborador", "Rejeitado", ColType::Boolean, 0},
    {"Colaborador", "DataRejeitado", ColType::DateTime, 0},
    {"ColaboradorDocumento", "CPF", ColType::Text, 15},
    {"ColaboradorDocumento", "CNHValidade", ColType::Date, 0},
    {"ColaboradorDocumento", "ReservistaMotivoDispensa", ColType::Text, 700},
    {"ColaboradorDocumento", "CTPSDigito", ColType::Text, 20},
    {"ColaboradorDependente", "ValorPensao", ColType::Money, 0},
    {"ColaboradorEmprego", "RazaoSocial", ColType::Text, 700},
    {"ColaboradorCursos", "TreinamentoID", ColType::Integer, 0},
    {"ColaboradorCursos", "CargaHoraria", ColType::Float, 0},
    {"ColaboradorHorario", "Segunda", ColType::Time, 0},
    {"ColaboradorAdmissaoRescisao", "Salario", ColType::Money, 0},
    {"ColaboradorAdmissaoRescisao", "DataInicioFeriasOld", ColType::Date, 0},
    {"ColaboradorAdmissaoRescisao", "DataHoraRegistro", ColType::DateTime, 0},
    {"ColaboradorAdmissaoRescisaoExp", "CARExperienciaID", ColType::Integer, 0},
    {"ColaboradorOcorrencia", "Ocorrencia", ColType::Text, 400},
    {"ColaboradorOcorrencia", "EmailAviso", ColType::Text, 300},
    {"ColaboradorOcorrenciaTipo", "Padrao", ColType::Boolean, 0},
    {"ColaboradorOcorrenciaTipoControl", "JaInserido", ColType::Boolean, 0},
    {"ColaboradorArea", "ColaboradorAreaID", ColType::Integer, 0},
    {"ColaboradorCHAEspecialista", "EspecialistaCHAID", ColType::Integer, 0},
    {"TituloOrganograma", "TituloIDFilho", ColType::Integer, 0},
};

TEST_P(SchemaPeople, SampleColumnsAreDefinedAndPresent) {
    talvane::test::checkColumns(SchemaRegistry::instance(), kColumns, QStringLiteral("people"), &c());
}

TEST_P(SchemaPeople, ValuesOfEachKindRoundTrip) {
    const qint64 p = novoColaborador();
    const QByteArray foto = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9");
    c().execute("UPDATE Colaborador SET Foto = :F, Altura = :A, CargaHorariaInicio = :H, DataNascimento = :N, "
                "Rejeitado = :R WHERE ColaboradorID = :C",
                {{"F", foto}, {"A", 1.75}, {"H", QTime(8, 48)}, {"N", QDate(1990, 2, 28)}, {"R", false}, {"C", p}});
    SqlQuery q(&c(), "SELECT Foto, Altura, CargaHorariaInicio, DataNascimento, Rejeitado FROM Colaborador "
                     "WHERE ColaboradorID = :C");
    q.bind("C", p);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value("Foto").toByteArray(), foto);
    EXPECT_DOUBLE_EQ(q.value("Altura").toDouble(), 1.75);
    EXPECT_EQ(q.value("CargaHorariaInicio").toTime(), QTime(8, 48));
    EXPECT_EQ(q.value("DataNascimento").toDate(), QDate(1990, 2, 28));
    EXPECT_FALSE(q.value("Rejeitado").toBool());

    novaAdmissao(p);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT Salario FROM ColaboradorAdmissaoRescisao").toDouble(), 2500.75);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT ValorDemissao FROM ColaboradorAdmissaoRescisao").toDouble(), 0.0);
}

TEST_P(SchemaPeople, PersonWithEmploymentRecordsCannotBeDeleted) {
    const qint64 p = novoColaborador();
    const qint64 car = novaAdmissao(p);
    EXPECT_THROW(c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :C", {{"C", p}}), DatabaseError);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Colaborador"), 1);

    // Deleting the employment row takes its probation periods along.
    const QString periodo = QStringLiteral("INSERT INTO ColaboradorAdmissaoRescisaoExp "
                                           "(ColaboradorAdmissaoRescisaoID, DataInicio, DataTermino) "
                                           "VALUES (:R, :I, :T)");
    c().execute(periodo, {{"R", car}, {"I", QDate(2025, 3, 1)}, {"T", QDate(2025, 3, 30)}});
    c().execute(periodo, {{"R", car}, {"I", QDate(2025, 3, 31)}, {"T", QDate(2025, 4, 29)}});
    c().execute("DELETE FROM ColaboradorAdmissaoRescisao WHERE ColaboradorAdmissaoRescisaoID = :R", {{"R", car}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorAdmissaoRescisaoExp"), 0);
    EXPECT_NO_THROW(c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :C", {{"C", p}}));
}

TEST_P(SchemaPeople, DeletingAPersonDeletesTheirDetails) {
    const qint64 p = novoColaborador();
    const qint64 outro = novoColaborador();
    const QVariantMap pessoa{{"C", p}};
    c().execute("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:C, '123.456.789-00')", pessoa);
    c().execute("INSERT INTO ColaboradorDependente (ColaboradorID, Nome) VALUES (:C, 'Filho')", pessoa);
    c().execute("INSERT INTO ColaboradorEmprego (ColaboradorID, RazaoSocial) VALUES (:C, 'Anterior')", pessoa);
    c().execute("INSERT INTO ColaboradorCursos (ColaboradorID, Titulo) VALUES (:C, 'Curso')", pessoa);
    c().execute("INSERT INTO ColaboradorHorario (ColaboradorID) VALUES (:C)", pessoa);
    c().execute("INSERT INTO ColaboradorArea (ColaboradorID, AreaAtividadeID) VALUES (:C, 7)", pessoa);
    c().execute("INSERT INTO ColaboradorAtividade (ColaboradorID, AreaAtividadeID, AtividadeID) VALUES (:C, 7, 9)",
                pessoa);
    c().execute("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:C, '999.999.999-99')", {{"C", outro}});

    c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :C", pessoa);
    for (const char* t : {"ColaboradorDependente", "ColaboradorEmprego", "ColaboradorCursos", "ColaboradorHorario",
                          "ColaboradorArea", "ColaboradorAtividade"})
        EXPECT_EQ(countRows(c(), QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorDocumento"), 1);
}

TEST_P(SchemaPeople, DeletingABranchClearsItsPeopleAndDropsItsAccounts) {
    const qint64 filial = novaEmpresa(empresa);
    const qint64 p = novoColaborador(filial);
    const qint64 banco = insertRow(c(), "INSERT INTO Banco (Numero, Nome) VALUES ('001', 'Banco do Brasil')");
    c().execute("INSERT INTO EmpresaBanco (BancoID, EmpresaID, Agencia, ContaCorrente) VALUES (:B, :E, '1', '2')",
                {{"B", banco}, {"E", filial}});

    c().execute("DELETE FROM Empresa WHERE EmpresaID = :E", {{"E", filial}});
    EXPECT_TRUE(c().scalar("SELECT EmpresaIDFilial FROM Colaborador WHERE ColaboradorID = :C", {{"C", p}}).isNull());
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EmpresaBanco"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Banco WHERE BancoID = :B", {{"B", banco}}), 1);
}

// A new database offers every bank of the payment system, each once by its
// COMPE number; an older one gains the banks it lacks while its own rows keep
// their key and name, and seeding again adds nothing.
TEST_P(SchemaPeople, BanksAreSeededOnceByTheirNumber) {
    const QList<talvane::people::BancoLista> lista = talvane::people::bancosLista();
    EXPECT_GT(lista.size(), 400);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Banco"), lista.size());
    EXPECT_EQ(count(c(), "SELECT COUNT(DISTINCT Numero) FROM Banco"), lista.size());
    struct Caso {
        const char* numero;
        const char* nome;
    };
    for (const Caso& k : {Caso{"001", "Banco do Brasil S.A."}, Caso{"104", "Caixa Econômica Federal"},
                          Caso{"237", "Banco Bradesco S.A."}, Caso{"341", "ITAÚ UNIBANCO S.A."}}) {
        SqlQuery q(&c(), "SELECT Nome FROM Banco WHERE Numero = :N");
        q.bind("N", QString::fromLatin1(k.numero));
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << k.numero;
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(k.nome));
    }

    // An older database: a bank the customer typed, pointed at by an account,
    // and most of the list missing.
    c().execute("DELETE FROM Banco WHERE Numero <> '341'");
    c().execute("UPDATE Banco SET Nome = 'Itaú (conta da folha)' WHERE Numero = '341'");
    const qint64 itau = c().scalar("SELECT BancoID FROM Banco WHERE Numero = '341'").toLongLong();
    c().execute("INSERT INTO EmpresaBanco (BancoID, EmpresaID, Agencia, ContaCorrente) VALUES (:B, :E, '1', '2')",
                {{"B", itau}, {"E", empresa}});
    for (int vez = 0; vez < 2; ++vez) {
        c().begin();
        talvane::people::seedBancos(c());
        c().commit();
        EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Banco"), lista.size()) << vez;
        EXPECT_EQ(c().scalar("SELECT Nome FROM Banco WHERE BancoID = :B", {{"B", itau}}).toString(),
                  QString::fromUtf8("Itaú (conta da folha)"));
        EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Banco WHERE Numero = '341'"), 1);
    }
}

TEST_P(SchemaPeople, DeletingATypeDeletesItsOccurrences) {
    const qint64 p = novoColaborador();
    const qint64 tipo = insertRow(c(), "INSERT INTO ColaboradorOcorrenciaTipo (Tipo, EmpresaID) VALUES ('Saúde', :E)",
                                  {{"E", empresa}});
    const qint64 outro = insertRow(c(), "INSERT INTO ColaboradorOcorrenciaTipo (Tipo, EmpresaID, Padrao) "
                                        "VALUES ('Outras', NULL, :T)",
                                   {{"T", true}});
    const QString ocorrencia = QStringLiteral("INSERT INTO ColaboradorOcorrencia "
                                              "(ColaboradorID, Ocorrencia, ColaboradorOcorrenciaTipoID) "
                                              "VALUES (:C, 'Atestado', :T)");
    c().execute(ocorrencia, {{"C", p}, {"T", tipo}});
    c().execute(ocorrencia, {{"C", p}, {"T", tipo}});
    c().execute(ocorrencia, {{"C", p}, {"T", outro}});
    // A new type is not a default one.
    EXPECT_FALSE(c().scalar("SELECT Padrao FROM ColaboradorOcorrenciaTipo WHERE ColaboradorOcorrenciaTipoID = :T",
                            {{"T", tipo}})
                     .toBool());

    c().execute("DELETE FROM ColaboradorOcorrenciaTipo WHERE ColaboradorOcorrenciaTipoID = :T", {{"T", tipo}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorOcorrencia"), 1);
}

TEST_P(SchemaPeople, RemovingAHeldGenericItemRemovesItsSpecialistItems) {
    const qint64 p = novoColaborador();
    const qint64 g = insertRow(c(), "INSERT INTO ColaboradorCHAGenerico (ColaboradorID, GenericoCHAID) VALUES (:C, 3)",
                               {{"C", p}});
    c().execute("INSERT INTO ColaboradorCHAEspecialista (ColaboradorCHAGenericoID, EspecialistaCHAID) VALUES (:G, 4)",
                {{"G", g}});
    c().execute("DELETE FROM ColaboradorCHAGenerico WHERE ColaboradorID = :C AND GenericoCHAID = 3", {{"C", p}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorCHAEspecialista"), 0);
}

TEST_P(SchemaPeople, WorkLocationInUseCannotBeDeleted) {
    const qint64 p = novoColaborador();
    const qint64 local = insertRow(c(), "INSERT INTO LocalTrabalho (EmpresaID, Titulo) VALUES (:E, 'Fábrica')",
                                   {{"E", empresa}});
    c().execute("INSERT INTO ColaboradorLocalTrabalho (LocalTrabalhoID, ColaboradorID, DataInicio) VALUES (:L, :C, :D)",
                {{"L", local}, {"C", p}, {"D", QDate(2024, 1, 2)}});
    EXPECT_THROW(c().execute("DELETE FROM LocalTrabalho WHERE LocalTrabalhoID = :L", {{"L", local}}), DatabaseError);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorLocalTrabalho"), 1);
}

TEST_P(SchemaPeople, PositionStandsOnceInTheOrgChart) {
    const QString aresta = QStringLiteral("INSERT INTO TituloOrganograma (TituloIDPai, TituloIDFilho, EmpresaID) "
                                          "VALUES (:P, :F, :E)");
    c().execute(aresta, {{"P", 10}, {"F", 10}, {"E", empresa}}); // root
    c().execute(aresta, {{"P", 10}, {"F", 11}, {"E", empresa}});
    c().execute(aresta, {{"P", 10}, {"F", 12}, {"E", empresa}});
    EXPECT_THROW(c().execute(aresta, {{"P", 12}, {"F", 11}, {"E", empresa}}), DatabaseError);

    // Another company may use the same position ids in its own chart.
    const qint64 outra = novaEmpresa(QVariant());
    EXPECT_NO_THROW(c().execute(aresta, {{"P", 10}, {"F", 11}, {"E", outra}}));
}

TEST_P(SchemaPeople, SeedingControlRowIsOnePerCompany) {
    const QString sql = QStringLiteral("INSERT INTO ColaboradorOcorrenciaTipoControl (EmpresaID, JaInserido) "
                                       "VALUES (:E, :J)");
    c().execute(sql, {{"E", empresa}, {"J", false}});
    EXPECT_THROW(c().execute(sql, {{"E", empresa}, {"J", true}}), DatabaseError);
    c().execute("DELETE FROM Empresa WHERE EmpresaID = :E", {{"E", empresa}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorOcorrenciaTipoControl"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaPeople, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
