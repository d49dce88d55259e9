// Tables of recruitment on a fresh database: definitions, defaults and the
// referential rules the criteria and selection windows rely on.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"

#include <gtest/gtest.h>

using talvane::data::ColType;
using talvane::data::DatabaseError;
using talvane::data::SchemaRegistry;
using talvane::data::SqlQuery;
using talvane::test::ColumnCase;
using talvane::test::count;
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

    // A criterion named by a selection process stays until the process goes.
    const qint64 ps = processo(cr);
    EXPECT_THROW(c().execute("DELETE FROM CriterioAvaliacao WHERE CriterioAvaliacaoID = :C", {{"C", cr}}),
                 DatabaseError);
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
        EXPECT_EQ(count(c(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0) << t;
}

} // namespace
