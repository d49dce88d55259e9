// Tables of recruitment on a fresh database: definitions, defaults and the
// referential rules the criteria and selection windows rely on.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/schemamanager.h"
#include "core/data/sqlquery.h"
#include "evaluation/schema_evaluation.h"
#include "install/schema_install.h"
#include "leave/schema_leave.h"
#include "payroll/schema_payroll.h"
#include "people/schema_people.h"
#include "profiles/schema_profiles.h"
#include "recruitment/criterios/criterios.h"
#include "recruitment/schema_recruitment.h"
#include "shell/schema_shell.h"
#include "teams/schema_teams.h"

#include <gtest/gtest.h>

using talvane::data::ColType;
using talvane::data::ColumnDef;
using talvane::data::DatabaseError;
using talvane::data::Engine;
using talvane::data::SchemaManager;
using talvane::data::SchemaRegistry;
using talvane::data::SqlConnection;
using talvane::data::SqlQuery;
using talvane::test::ColumnCase;
using talvane::test::count;
using talvane::test::countRows;
using talvane::test::insertRow;

namespace testdata = talvane::testdata;

namespace {

class SchemaRecruitment : public talvane::test::CompanyTest<> {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        const qint64 familia = testdata::familia(c(), empresa).codigo("C").nome("Comercial").cria();
        funcao_ = testdata::funcao(c(), empresa, familia).nome("Vendedor").cria();
    }

    qint64 pessoa() { return person(QStringLiteral("Candidato")); }
    qint64 criterio() {
        return insertRow(c(), "INSERT INTO CriterioAvaliacao (EmpresaID, Titulo, AreaAtividadeID) VALUES (:E, 'Vendas', :A)",
                         {{"E", empresa}, {"A", funcao_}});
    }
    qint64 processo(qint64 criterio) {
        return insertRow(c(),
                         "INSERT INTO ProcessoSelecao (EmpresaID, Titulo, Status, Salario, Periodo, AreaAtividadeID, "
                         "CriterioAvaliacaoID) VALUES (:E, 'Vaga', 'A', 3500.5, 'Comercial', :A, :C)",
                         {{"E", empresa}, {"A", funcao_}, {"C", criterio}});
    }

    qint64 funcao_ = 0;
};

const ColumnCase kColumns[] = {
    {"CriterioAvaliacao", "Titulo", ColType::Text, 200},
    {"CriterioAvaliacao", "Habilidades", ColType::Integer, 0},
    {"CriterioAvaliacao", "TituloPlanoCarreiraID", ColType::Integer, 0},
    {"CriterioAvaliacaoCH", "Peso", ColType::Integer, 0},
    {"CriterioAvaliacaoBE", "BaseExperienciaID", ColType::Integer, 0},
    {"CriterioAvaliacaoItem", "Criterio", ColType::Text, 100},
    {"CriterioAvaliacaoColaborador", "PontuacaoRanking", ColType::Float, 0},
    {"CriterioAvaliacaoColaborador", "DataAtualizacao", ColType::DateTime, 0},
    {"CriterioAvaliacaoColaborador", "Validado", ColType::Boolean, 0},
    {"CriterioAvaliacaoColaborador", "token", ColType::Text, 30},
    {"CriterioAvaliacaoColaboradorItem", "Ativo", ColType::Boolean, 0},
    {"ProcessoSelecao", "Status", ColType::Text, 1},
    {"ProcessoSelecao", "Salario", ColType::Money, 0},
    {"ProcessoSelecao", "Periodo", ColType::Text, 50},
    {"ProcessoSelecao", "DataTermino", ColType::Date, 0},
    {"ProcessoSelecaoRequisitos", "Requisito", ColType::Text, 300},
    {"ProcessoSelecaoColaborador", "ColaboradorID", ColType::Integer, 0},
    {"ColaboradorEntrevista", "Participantes", ColType::Text, 100},
    {"ColaboradorEntrevista", "Discritivo", ColType::Text, 100},
    {"ColaboradorEntrevista", "Observacoes", ColType::Memo, 0},
    {"PreMapeamento", "A", ColType::Integer, 0},
    {"PreMapeamento", "DataHora", ColType::DateTime, 0},
};

TEST_F(SchemaRecruitment, SampleColumnsAreDefinedAndPresent) {
    const SchemaRegistry& reg = SchemaRegistry::instance();
    talvane::test::checkColumns(reg, kColumns, QStringLiteral("recruitment"), &c());
    // The web CV site's tables are not central tables (its "usuario" is not
    // the central Usuario of system users, which the registry finds whatever
    // the case).
    for (const char* web : {"objetivoprofissional", "trajetoriaprofissional", "apr", "apr_arquivo"})
        EXPECT_EQ(reg.find(QString::fromLatin1(web)), nullptr) << web;
}

TEST_F(SchemaRecruitment, CriterionDefaultsAndDeletionRules) {
    const qint64 cr = criterio();
    SqlQuery q(&c(), "SELECT Habilidades, Experiencias FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C");
    q.bind("C", cr);
    q.open();
    EXPECT_EQ(q.value("Habilidades").toInt(), 40);
    EXPECT_EQ(q.value("Experiencias").toInt(), 60);

    const qint64 grupo = insertRow(c(), "INSERT INTO GrupoCHA (EmpresaID, Nome) VALUES (:E, 'G')", {{"E", empresa}});
    const qint64 item = insertRow(c(), "INSERT INTO GenericoCHA (EmpresaID, GrupoCHAID, Descricao, Tipo) "
                                       "VALUES (:E, :G, 'CRM', 'C')",
                                  {{"E", empresa}, {"G", grupo}});
    const qint64 exp = insertRow(c(), "INSERT INTO BaseExperiencia (EmpresaID, Experiencia) VALUES (:E, 'Varejo')",
                                 {{"E", empresa}});
    const qint64 ch = insertRow(c(), "INSERT INTO CriterioAvaliacaoCH (CriterioAvaliacaoID, GenericoCHAID, Peso) "
                                     "VALUES (:C, :G, 3)",
                                {{"C", cr}, {"G", item}});
    c().execute("INSERT INTO CriterioAvaliacaoBE (CriterioAvaliacaoID, BaseExperienciaID, Peso) VALUES (:C, :X, 2)",
                {{"C", cr}, {"X", exp}});
    // Weighted experiences and items, and the criterion's function, stay.
    EXPECT_THROW(c().execute("DELETE FROM BaseExperiencia WHERE BaseExperienciaID = :X", {{"X", exp}}), DatabaseError);
    EXPECT_THROW(c().execute("DELETE FROM GenericoCHA WHERE GenericoCHAID = :G", {{"G", item}}), DatabaseError);
    EXPECT_THROW(c().execute("DELETE FROM AreaAtividade WHERE AreaAtividadeID = :A", {{"A", funcao_}}), DatabaseError);

    // An applied criterion cannot be deleted; the application's items go
    // with the application, and with the weighted item.
    const qint64 p = pessoa();
    const qint64 aplic = insertRow(c(),
                                   "INSERT INTO CriterioAvaliacaoColaborador (CriterioAvaliacaoID, ColaboradorID, "
                                   "DataCadastro, token) VALUES (:C, :P, :D, '20250102030405')",
                                   {{"C", cr}, {"P", p}, {"D", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))}});
    EXPECT_FALSE(c().scalar("SELECT Validado FROM CriterioAvaliacaoColaborador").toBool());
    c().execute("INSERT INTO CriterioAvaliacaoColaboradorItem (CriterioAvaliacaoColaboradorID, CriterioAvaliacaoCHID, "
                "Ativo) VALUES (:A, :H, :T)",
                {{"A", aplic}, {"H", ch}, {"T", true}});
    EXPECT_THROW(c().execute("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C", {{"C", cr}}),
                 DatabaseError);
    c().execute("DELETE FROM CriterioAvaliacaoCH WHERE CriterioAvaliacaoCHID = :H", {{"H", ch}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM CriterioAvaliacaoColaboradorItem"), 0);
    c().execute("DELETE FROM CriterioAvaliacaoColaborador WHERE CriterioAvaliacaoColaboradorID = :A", {{"A", aplic}});

    // A criterion named by a selection process is not deleted behind its
    // back: only with the link cleared (as the criteria window does). A
    // process may stand without criterion.
    const qint64 ps = processo(cr);
    EXPECT_THROW(c().execute("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C", {{"C", cr}}),
                 DatabaseError);
    c().execute("UPDATE ProcessoSelecao SET CriterioAvaliacaoID = NULL WHERE ProcessoSelecaoID = :S", {{"S", ps}});
    EXPECT_TRUE(c().scalar("SELECT CriterioAvaliacaoID FROM ProcessoSelecao").isNull());
    c().execute("DELETE FROM ProcessoSelecao WHERE ProcessoSelecaoID = :S", {{"S", ps}});

    // Deleted criterion: its weighted items go with it.
    c().execute("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C", {{"C", cr}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM CriterioAvaliacaoBE"), 0);
    EXPECT_NO_THROW(c().execute("DELETE FROM BaseExperiencia WHERE BaseExperienciaID = :X", {{"X", exp}}));
}

TEST_F(SchemaRecruitment, ProcessAndPersonDeletionRules) {
    const qint64 cr = criterio();
    const qint64 ps = processo(cr);
    const qint64 p = pessoa();
    EXPECT_DOUBLE_EQ(c().scalar("SELECT Salario FROM ProcessoSelecao").toDouble(), 3500.5);
    c().execute("INSERT INTO ProcessoSelecaoRequisitos (ProcessoSelecaoID, Requisito) VALUES (:S, 'CNH B')", {{"S", ps}});
    c().execute("INSERT INTO ProcessoSelecaoColaborador (ProcessoSelecaoID, ColaboradorID) VALUES (:S, :P)",
                {{"S", ps}, {"P", p}});
    const QString entrevista = QStringLiteral("INSERT INTO ColaboradorEntrevista (ColaboradorID, Data, Participantes, "
                                              "Discritivo, ProcessoSelecaoID) VALUES (:P, :D, 'RH', 'Primeira', :S)");
    c().execute(entrevista, {{"P", p}, {"D", QDate(2025, 2, 3)}, {"S", ps}});

    // A deleted process takes its requirements and candidates; the interview
    // stays, without process.
    c().execute("DELETE FROM ProcessoSelecao WHERE ProcessoSelecaoID = :S", {{"S", ps}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ProcessoSelecaoRequisitos"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ProcessoSelecaoColaborador"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM ColaboradorEntrevista"), 1);
    EXPECT_TRUE(c().scalar("SELECT ProcessoSelecaoID FROM ColaboradorEntrevista").isNull());

    // One pre-mapping per company, person and user.
    const QString premap = QStringLiteral("INSERT INTO PreMapeamento (EmpresaID, ColaboradorID, UsuarioID, A, C, E, R, "
                                          "DataHora) VALUES (:E, :P, :U, 5, -5, 5, -5, :D)");
    const QDateTime agora(QDate(2025, 3, 4), QTime(10, 0));
    c().execute(premap, {{"E", empresa}, {"P", p}, {"U", 1}, {"D", agora}});
    c().execute(premap, {{"E", empresa}, {"P", p}, {"U", 2}, {"D", agora}});
    EXPECT_THROW(c().execute(premap, {{"E", empresa}, {"P", p}, {"U", 1}, {"D", agora}}), DatabaseError);

    // A deleted person takes interviews, applications and pre-mappings along.
    c().execute("INSERT INTO CriterioAvaliacaoColaborador (CriterioAvaliacaoID, ColaboradorID) VALUES (:C, :P)",
                {{"C", cr}, {"P", p}});
    c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :P", {{"P", p}});
    for (const char* t : {"ColaboradorEntrevista", "PreMapeamento", "CriterioAvaliacaoColaborador"})
        EXPECT_EQ(countRows(c(), QString::fromLatin1(t)), 0) << t;
}

// Every folder's tables, as the client defines them, in a registry of the test's own.
void registraTudo(SchemaRegistry& r) {
    talvane::shell::registerSchema(r);
    talvane::people::registerSchema(r);
    talvane::profiles::registerSchema(r);
    talvane::teams::registerSchema(r);
    talvane::recruitment::registerSchema(r);
    talvane::evaluation::registerSchema(r);
    talvane::payroll::registerSchema(r);
    talvane::leave::registerSchema(r);
    talvane::install::registerSchema(r);
}

class SchemaRecruitmentUpgrade : public ::testing::TestWithParam<Engine> {};

// A database made while a selection process required its criterion (stamped
// with the baseline version) is brought to processes without criterion in
// place: its processes, their candidates and needs (which cascade from the
// process) and the criterion's guard all stay.
TEST_P(SchemaRecruitmentUpgrade, ProcessesOfAnOlderDatabaseTakeNoCriterionAndKeepTheirRows) {
    talvane::test::TestDatabase db(GetParam(), /*withSchema=*/false);
    SqlConnection& c = db.conn();
    {
        SchemaRegistry antigo;
        registraTudo(antigo);
        auto& colunas = const_cast<QList<ColumnDef>&>(antigo.find(QStringLiteral("ProcessoSelecao"))->columns());
        int marcadas = 0;
        for (ColumnDef& col : colunas)
            if (col.name == QLatin1String("CriterioAvaliacaoID")) {
                col.notNull = true;
                ++marcadas;
            }
        ASSERT_EQ(marcadas, 1);
        SchemaManager(antigo).ensure(c);
        c.execute("UPDATE SchemaVersao SET Versao = 1");
    }
    const qint64 empresa = db.createCompany();
    const qint64 familia = testdata::familia(c, empresa).codigo("C").nome("Comercial").cria();
    const qint64 funcao = testdata::funcao(c, empresa, familia).nome("Vendedor").cria();
    const qint64 cr = insertRow(c, "INSERT INTO CriterioAvaliacao (EmpresaID, Titulo, AreaAtividadeID) VALUES (:E, 'Vendas', :A)",
                                {{"E", empresa}, {"A", funcao}});
    const QString processo = QStringLiteral("INSERT INTO ProcessoSelecao (EmpresaID, Titulo, Status, Salario, Periodo, "
                                            "AreaAtividadeID, CriterioAvaliacaoID) VALUES (:E, :T, 'A', 3500.5, 'Comercial', :A, :C)");
    const qint64 ps = insertRow(c, processo, {{"E", empresa}, {"T", QStringLiteral("Vaga")}, {"A", funcao}, {"C", cr}});
    c.execute("INSERT INTO ProcessoSelecaoRequisitos (ProcessoSelecaoID, Requisito) VALUES (:S, 'CNH B')", {{"S", ps}});
    c.execute("INSERT INTO ProcessoSelecaoColaborador (ProcessoSelecaoID, ColaboradorID) VALUES (:S, :P)",
              {{"S", ps}, {"P", talvane::test::insertPerson(c, empresa, QStringLiteral("Ana"))}});
    // The old definition refuses a process without criterion.
    EXPECT_THROW(c.execute(processo, {{"E", empresa}, {"T", QStringLiteral("Sem")}, {"A", funcao}, {"C", QVariant()}}), DatabaseError);

    SchemaManager(SchemaRegistry::instance()).ensure(c);
    EXPECT_EQ(c.scalar("SELECT Versao FROM SchemaVersao").toInt(), SchemaManager(SchemaRegistry::instance()).targetVersion());

    const qint64 sem = insertRow(c, processo, {{"E", empresa}, {"T", QStringLiteral("Sem")}, {"A", funcao}, {"C", QVariant()}});
    EXPECT_TRUE(c.scalar("SELECT CriterioAvaliacaoID FROM ProcessoSelecao WHERE ProcessoSelecaoID = :S", {{"S", sem}}).isNull());
    EXPECT_EQ(c.scalar("SELECT CriterioAvaliacaoID FROM ProcessoSelecao WHERE ProcessoSelecaoID = :S", {{"S", ps}}).toLongLong(), cr);
    EXPECT_DOUBLE_EQ(c.scalar("SELECT Salario FROM ProcessoSelecao WHERE ProcessoSelecaoID = :S", {{"S", ps}}).toDouble(), 3500.5);
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM ProcessoSelecaoRequisitos"), 1);
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM ProcessoSelecaoColaborador"), 1);
    // The other constraints of the table hold as before.
    EXPECT_THROW(c.execute(processo, {{"E", empresa}, {"T", QStringLiteral("Sem função")}, {"A", QVariant()}, {"C", cr}}), DatabaseError);
    EXPECT_THROW(c.execute(processo, {{"E", empresa}, {"T", QStringLiteral("Critério perdido")}, {"A", funcao}, {"C", 999999}}), DatabaseError);
    EXPECT_THROW(c.execute("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C", {{"C", cr}}), DatabaseError);

    // The criterion goes, the process stays without it, with its people.
    talvane::recruitment::excluiCriterio(c, int(cr));
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM CriterioAvaliacao"), 0);
    EXPECT_TRUE(c.scalar("SELECT CriterioAvaliacaoID FROM ProcessoSelecao WHERE ProcessoSelecaoID = :S", {{"S", ps}}).isNull());
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM ProcessoSelecaoColaborador"), 1);

    // A current database is left alone.
    SchemaManager(SchemaRegistry::instance()).ensure(c);
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM ProcessoSelecao"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaRecruitmentUpgrade, ::testing::ValuesIn(talvane::test::testEngines()),
                         [](const auto& caso) { return talvane::test::engineTestName(caso.param).toStdString(); });

} // namespace
