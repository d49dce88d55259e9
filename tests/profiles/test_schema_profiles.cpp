// Tables of behavioural profiles, occupations and competences on a fresh
// database: definitions, the factor-side seed rows and the referential rules
// the occupations and catalogue windows rely on when they delete rows.

#include "schemacheck.h"
#include "testdb.h"
#include "testdata.h"

#include "core/data/connection.h"
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "profiles/schema_profiles.h"

#include <gtest/gtest.h>

#include <cmath>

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

class SchemaProfiles : public talvane::test::CompanyTest<> {
protected:
    qint64 familia() { return testdata::familia(c(), empresa).codigo("ADM").nome("Administrativo").cria(); }
    qint64 cargo(qint64 familia, const QString& titulo = QStringLiteral("Analista")) {
        return testdata::cargo(c(), empresa, familia).codigo("A1").nome(titulo).cria();
    }
    qint64 nivel(qint64 cargo, int ordem) {
        return insertRow(c(), "INSERT INTO TituloPlanoCarreira (TituloID, Titulo, Ordem, SalarioInicio, SalarioFim) "
                              "VALUES (:T, 'Júnior', :O, 2000, 3000)",
                         {{"T", cargo}, {"O", ordem}});
    }
    qint64 funcao(qint64 familia) { return testdata::funcao(c(), empresa, familia).nome("Compras").cria(); }
};

// Sample columns with the types and sizes the windows, the scorer and the
// readers of other subsystems rely on (sizes where two statements differ
// follow the table's own definition: Titulo.Codigo 15, level Titulo 300).
const ColumnCase kColumns[] = {
    {"HistoricoAPR", "A", ColType::Text, 3},
    {"HistoricoAPR", "IF_R", ColType::Float, 0},
    {"HistoricoAPR", "EDMIN", ColType::Integer, 0},
    {"HistoricoAPR", "RealizadoEm", ColType::DateTime, 0},
    {"HistoricoAprArquivo", "Tipo", ColType::Text, 80},
    {"HistoricoAprArquivo", "Liberado", ColType::Boolean, 0},
    {"AnalistaVorstico", "Nome", ColType::Text, 120},
    {"EquipeVorstica", "TCReferencia", ColType::Text, 150},
    {"EquipeVorstica", "AC", ColType::Text, 10},
    {"EquipeVorstica", "Desmotivadores", ColType::Memo, 0},
    {"FatorPIF", "Fator", ColType::Text, 2},
    {"FatorPIF", "Risco", ColType::Memo, 0},
    {"PalavraChavePerfil", "Fator", ColType::Text, 250},
    {"PalavraChavePerfil", "F_31_40", ColType::Memo, 0},
    {"TratativaComportamental", "InovacaoAltoR", ColType::Memo, 0},
    {"TratativaComportamental", "FollowUpPreocupado", ColType::Memo, 0},
    {"Parametros", "Porta", ColType::Integer, 0},
    {"Parametros", "Senha", ColType::Text, 50},
    {"Parametros", "EnviarHora", ColType::Time, 0},
    {"AreaAtividadePerfilIdeal", "ATipoNeg", ColType::Text, 50},
    {"AreaAtividadePerfilIdeal", "ValidadoNaData", ColType::DateTime, 0},
    {"AreaAtividadePerfilIdeal", "AprovadoCliente", ColType::Boolean, 0},
    {"AreaAtividadePerfilIdeal", "AAPIIDPai", ColType::Integer, 0},
    {"PerfilIdealCargo", "RelatorioPerfil", ColType::Memo, 0},
    {"PerfilIdealCargo", "PerfilIdealCargoIDPai", ColType::Integer, 0},
    {"Familia", "Codigo", ColType::Text, 6},
    {"Familia", "flag_Exibir", ColType::Boolean, 0},
    {"Familia", "UltimaAtualizacaoCliente", ColType::DateTime, 0},
    {"Titulo", "Codigo", ColType::Text, 15},
    {"Titulo", "Revisao", ColType::Text, 10},
    {"Titulo", "Ocultar", ColType::Boolean, 0},
    {"Titulo", "Visible", ColType::Integer, 0},
    {"TituloPlanoCarreira", "Titulo", ColType::Text, 300},
    {"TituloPlanoCarreira", "SalarioFim", ColType::Money, 0},
    {"TituloPlanoCarreira", "ReajusteMax", ColType::Float, 0},
    {"TituloPlanoCarreira", "MesFim", ColType::Integer, 0},
    {"TituloPlanoCarreira", "Tipo", ColType::Text, 1},
    {"TituloPlanoCarreiraInstrucao", "Status", ColType::Text, 15},
    {"AreaAtividade", "Objetivo", ColType::Text, 500},
    {"Atividade", "Atividade", ColType::Text, 1000},
    {"AreaAtividadeContato", "ContatoExigido", ColType::Text, 350},
    {"TituloAreaAtividadeAtividade", "TAAAtividadeID", ColType::Integer, 0},
    {"TAAAACHAEspecialista", "AreaAtividadeCHAEspecialistaID", ColType::Integer, 0},
    {"TituloReporte", "TituloIDReporte", ColType::Integer, 0},
    {"EquipeTitulo", "EquipeID", ColType::Integer, 0},
    {"PlanoCarreiraAjuste", "Percentual", ColType::Float, 0},
    {"PlanoCarreiraAjuste", "SalarioFimAtualizado", ColType::Money, 0},
    {"PlanoCarreiraAjuste", "Motivo", ColType::Text, 700},
    {"PlanoCarreiraAjuste", "Gerado", ColType::Boolean, 0},
    {"PesquisaSalario", "Referente", ColType::Text, 30},
    {"UsuarioPCWeb", "md5config", ColType::Integer, 0},
    {"PesquisaSalarioBeneficio", "BeneficioAcento", ColType::Text, 250},
    {"GrupoCHA", "Nome", ColType::Text, 50},
    {"GenericoCHA", "Descricao", ColType::Text, 500},
    {"GenericoCHA", "Tipo", ColType::Text, 1},
    {"EspecialistaCHA", "EspecialistaCHAIDPai", ColType::Integer, 0},
    {"AreaAtividadeCHAEspecialista", "AreaAtividadeCHAEspecialistaIDPai", ColType::Integer, 0},
    {"LogOcupacao", "Acao", ColType::Text, 1000},
    {"BaseExperiencia", "Experiencia", ColType::Text, 200},
};

TEST_F(SchemaProfiles, SampleColumnsAreDefinedAndPresent) {
    talvane::test::checkColumns(SchemaRegistry::instance(), kColumns, QStringLiteral("profiles"), &c());
}

TEST_F(SchemaProfiles, FactorSidesAreSeededOnceWithoutTexts) {
    // The database was created with its seeders; running them again must not
    // duplicate anything.
    for (int i = 0; i < 2; ++i) {
        talvane::profiles::seedFatorPIF(c());
        talvane::profiles::seedPalavraChavePerfil(c());
    }
    const struct {
        const char* table;
        QStringList sides;
    } kCases[] = {
        {"FatorPIF", {"+A", "-A", "+C", "-C", "+E", "-E", "+R", "-R"}},
        {"PalavraChavePerfil", {"A+", "A-", "C+", "C-", "E+", "E-", "R+", "R-"}},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.table);
        const QString t = QString::fromLatin1(k.table);
        EXPECT_EQ(countRows(c(), t), 8);
        for (const QString& lado : k.sides)
            EXPECT_EQ(countRows(c(), t, QStringLiteral("Fator = :F"), {{"F", lado}}), 1) << lado.toStdString();
    }
    // Texts are reference content not delivered here; nothing is invented.
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM FatorPIF WHERE Risco IS NOT NULL OR NomeFator IS NOT NULL"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeVorstica"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM TratativaComportamental"), 0);

    // A side edited by the reference-content maintainers is left alone.
    c().execute("UPDATE FatorPIF SET NomeFator = 'Ação', Risco = 'Texto' WHERE Fator = '+A'");
    talvane::profiles::seedFatorPIF(c());
    EXPECT_EQ(c().scalar("SELECT Risco FROM FatorPIF WHERE Fator = '+A'").toString(), QStringLiteral("Texto"));
    EXPECT_THROW(c().execute("INSERT INTO FatorPIF (Fator) VALUES ('+A')"), DatabaseError);
}

TEST_F(SchemaProfiles, AnalysisValuesRoundTrip) {
    const qint64 p = person();
    const QDateTime quando(QDate(2024, 5, 17), QTime(14, 30, 5, 250));
    const qint64 apr = insertRow(c(),
                                 "INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID, A, C, E, R, IF_A, ECP, RealizadoEm) "
                                 "VALUES (:E, :P, '-12', '7', '0', '-40', 12.5, 31, :Q)",
                                 {{"E", empresa}, {"P", p}, {"Q", quando}});
    SqlQuery q(&c(), "SELECT A, R, IF_A, ECP, RealizadoEm FROM HistoricoAPR WHERE HistoricoAPRID = :H");
    q.bind("H", apr);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.value("A").toString(), QStringLiteral("-12"));
    EXPECT_EQ(q.value("R").toString(), QStringLiteral("-40"));
    EXPECT_DOUBLE_EQ(q.value("IF_A").toDouble(), 12.5);
    EXPECT_EQ(q.value("ECP").toInt(), 31);
    EXPECT_EQ(q.value("RealizadoEm").toDateTime(), quando);
}

TEST_F(SchemaProfiles, AnalysesAndReviewsProtectPeopleAndUsers) {
    const qint64 p = person();
    const qint64 apr = insertRow(c(), "INSERT INTO HistoricoAPR (EmpresaID, ColaboradorID, A, C, E, R) "
                                      "VALUES (:E, :P, '1', '2', '3', '4')",
                                 {{"E", empresa}, {"P", p}});
    c().execute("INSERT INTO HistoricoAprArquivo (HistoricoAPRID, Arquivo, Tipo, Liberado) "
                "VALUES (:H, '/x.pdf', 'RC - Resumo Comportamental', :L)",
                {{"H", apr}, {"L", true}});
    // A person with analyses cannot be deleted (the employee record refuses too).
    EXPECT_THROW(c().execute("DELETE FROM Colaborador WHERE ColaboradorID = :P", {{"P", p}}), DatabaseError);
    // Published files go with their analysis.
    c().execute("DELETE FROM HistoricoAPR WHERE HistoricoAPRID = :H", {{"H", apr}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM HistoricoAprArquivo"), 0);

    // A user who reviewed an ideal profile cannot be deleted.
    const qint64 grupo = insertRow(c(), "INSERT INTO GrupoAcesso (Grupo, EmpresaID) VALUES ('RH', :E)",
                                   {{"E", empresa}});
    const qint64 usuario = insertRow(c(),
                                     "INSERT INTO Usuario (EmpresaID, ColaboradorID, GrupoAcessoID, Nome, Email, Senha) "
                                     "VALUES (:E, :P, :G, 'Ana', 'ana@x.com', 'h')",
                                     {{"E", empresa}, {"P", p}, {"G", grupo}});
    const qint64 f = familia();
    const qint64 fn = funcao(f);
    const qint64 perfil = insertRow(c(),
                                    "INSERT INTO AreaAtividadePerfilIdeal (EmpresaID, FamiliaID, AreaAtividadeID, "
                                    "PermitirValidar, ValidadoCliente, UsuarioIDValidado, AprovadoCliente) "
                                    "VALUES (:E, :F, :A, :T, :T, :U, :T)",
                                    {{"E", empresa}, {"F", f}, {"A", fn}, {"T", true}, {"U", usuario}});
    EXPECT_THROW(c().execute("DELETE FROM Usuario WHERE UsuarioID = :U", {{"U", usuario}}), DatabaseError);
    // A function or family with an ideal profile cannot be deleted.
    EXPECT_THROW(c().execute("DELETE FROM AreaAtividade WHERE AreaAtividadeID = :A", {{"A", fn}}), DatabaseError);

    // Options go with their profile.
    for (int opcao = 1; opcao <= 2; ++opcao)
        c().execute("INSERT INTO PerfilIdealCargo (AreaAtividadePerfilIdealID, Opcao, A, C, E, R) "
                    "VALUES (:P, :O, 12, -4, -6, 0)",
                    {{"P", perfil}, {"O", opcao}});
    c().execute("DELETE FROM AreaAtividadePerfilIdeal WHERE AreaAtividadePerfilIdealID = :P", {{"P", perfil}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM PerfilIdealCargo"), 0);
    EXPECT_NO_THROW(c().execute("DELETE FROM Usuario WHERE UsuarioID = :U", {{"U", usuario}}));
}

TEST_F(SchemaProfiles, OccupationDeletionRules) {
    const qint64 f = familia();
    const qint64 t = cargo(f);
    const qint64 chefe = cargo(f, QStringLiteral("Gerente"));
    const qint64 lv = nivel(t, 1);
    const qint64 fn = funcao(f);

    // A family with positions or functions is in use.
    EXPECT_THROW(c().execute("DELETE FROM Familia WHERE FamiliaID = :F", {{"F", f}}), DatabaseError);
    // A position with career-plan levels is refused.
    EXPECT_THROW(c().execute("DELETE FROM Titulo WHERE TituloID = :T", {{"T", t}}), DatabaseError);

    // A function used at a level cannot be deleted; the level with the link
    // cannot be deleted either; removing the link drops its choices.
    const qint64 resp = insertRow(c(), "INSERT INTO Atividade (AreaAtividadeID, Atividade) VALUES (:A, 'Cotar')",
                                  {{"A", fn}});
    const qint64 taa = insertRow(c(),
                                 "INSERT INTO TituloAreaAtividade (TituloID, AreaAtividadeID, TituloPlanoCarreiraID) "
                                 "VALUES (:T, :A, :L)",
                                 {{"T", t}, {"A", fn}, {"L", lv}});
    c().execute("INSERT INTO TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID, Ordem) "
                "VALUES (:K, :R, 0)",
                {{"K", taa}, {"R", resp}});
    EXPECT_THROW(c().execute("DELETE FROM AreaAtividade WHERE AreaAtividadeID = :A", {{"A", fn}}), DatabaseError);
    EXPECT_THROW(c().execute("DELETE FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :L", {{"L", lv}}),
                 DatabaseError);
    c().execute("DELETE FROM TituloAreaAtividade WHERE TituloAreaAtividadeID = :K", {{"K", taa}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM TituloAreaAtividadeAtividade WHERE TituloAreaAtividadeID = :K", {{"K", taa}}), 0);

    // A function's own descriptions go with it.
    c().execute("INSERT INTO AreaAtividadeContato (AreaAtividadeID, ContatoExigido, Tipo) VALUES (:A, 'Fornecedor', 'E')",
                {{"A", fn}});
    c().execute("INSERT INTO AreaAtividadeRecurso (AreaAtividadeID, RecursoNecessario) VALUES (:A, 'ERP')", {{"A", fn}});
    c().execute("DELETE FROM AreaAtividade WHERE AreaAtividadeID = :A", {{"A", fn}});
    for (const char* tabela : {"Atividade", "AreaAtividadeContato", "AreaAtividadeRecurso"})
        EXPECT_EQ(countRows(c(), QString::fromLatin1(tabela), QStringLiteral("AreaAtividadeID = :A"), {{"A", fn}}), 0) << tabela;

    // A level's requirements and pending simulations go with it.
    const qint64 exp = insertRow(c(), "INSERT INTO BaseExperiencia (EmpresaID, Experiencia) VALUES (:E, 'Vendas')",
                                 {{"E", empresa}});
    c().execute("INSERT INTO TituloPlanoCarreiraBE (TituloPlanoCarreiraID, BaseExperienciaID) VALUES (:L, :X)",
                {{"L", lv}, {"X", exp}});
    c().execute("INSERT INTO TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID, CategoriaID, Status) "
                "VALUES (:L, 3, 'Completo')",
                {{"L", lv}});
    c().execute("INSERT INTO PlanoCarreiraAjuste (EmpresaID, TituloID, TituloPlanoCarreiraID, Percentual, Gerado) "
                "VALUES (:E, :T, :L, 5.5, :G)",
                {{"E", empresa}, {"T", t}, {"L", lv}, {"G", false}});
    c().execute("DELETE FROM TituloPlanoCarreira WHERE TituloPlanoCarreiraID = :L", {{"L", lv}});
    for (const char* tabela : {"TituloPlanoCarreiraBE", "TituloPlanoCarreiraInstrucao", "PlanoCarreiraAjuste"})
        EXPECT_EQ(countRows(c(), QString::fromLatin1(tabela)), 0) << tabela;
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM BaseExperiencia"), 1);

    // Reporting lines exist once per pair and go with either position; the
    // departments of a deleted position go too.
    const QString reporte = QStringLiteral("INSERT INTO TituloReporte (TituloID, TituloIDReporte) VALUES (:T, :R)");
    c().execute(reporte, {{"T", t}, {"R", chefe}});
    EXPECT_THROW(c().execute(reporte, {{"T", t}, {"R", chefe}}), DatabaseError);
    const qint64 equipe = insertRow(c(), "INSERT INTO Equipe (EmpresaID, Nome) VALUES (:E, 'Financeiro')",
                                    {{"E", empresa}});
    c().execute("INSERT INTO EquipeTitulo (EquipeID, TituloID) VALUES (:Q, :T)", {{"Q", equipe}, {"T", t}});
    c().execute("DELETE FROM Titulo WHERE TituloID = :T", {{"T", chefe}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM TituloReporte"), 0);
    c().execute("DELETE FROM Titulo WHERE TituloID = :T", {{"T", t}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EquipeTitulo"), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM Equipe"), 1);
    EXPECT_NO_THROW(c().execute("DELETE FROM Familia WHERE FamiliaID = :F", {{"F", f}}));
}

TEST_F(SchemaProfiles, CatalogueDeletionRules) {
    const qint64 grupo = insertRow(c(), "INSERT INTO GrupoCHA (EmpresaID, Nome) VALUES (:E, 'Gestão')", {{"E", empresa}});
    const QString item = QStringLiteral("INSERT INTO GenericoCHA (EmpresaID, GrupoCHAID, Descricao, Tipo) "
                                        "VALUES (:E, :G, :D, :T)");
    const qint64 conhecimento = insertRow(c(), item, {{"E", empresa}, {"G", grupo}, {"D", "Contabilidade"}, {"T", "C"}});
    const qint64 habilidade = insertRow(c(), item, {{"E", empresa}, {"G", grupo}, {"D", "Negociação"}, {"T", "H"}});
    const qint64 esp = insertRow(c(), "INSERT INTO EspecialistaCHA (EmpresaID, GenericoCHAID, Descricao) "
                                      "VALUES (:E, :G, 'IFRS')",
                                 {{"E", empresa}, {"G", conhecimento}});

    // An item required by a function cannot be deleted.
    const qint64 fn = funcao(familia());
    const qint64 link = insertRow(c(), "INSERT INTO AreaAtividadeCHAGenerico (AreaAtividadeID, GenericoCHAID) "
                                       "VALUES (:A, :G)",
                                  {{"A", fn}, {"G", conhecimento}});
    c().execute("INSERT INTO AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID) "
                "VALUES (:L, :S)",
                {{"L", link}, {"S", esp}});
    EXPECT_THROW(c().execute("DELETE FROM GenericoCHA WHERE GenericoCHAID = :G", {{"G", conhecimento}}),
                 DatabaseError);
    EXPECT_THROW(c().execute("DELETE FROM EspecialistaCHA WHERE EspecialistaCHAID = :S", {{"S", esp}}),
                 DatabaseError);

    // Removing the function's knowledge link removes the specialist choices
    // stored under it.
    c().execute("DELETE FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeCHAGenericoID = :L", {{"L", link}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM AreaAtividadeCHAEspecialista WHERE AreaAtividadeCHAGenericoID = :L", {{"L", link}}), 0);

    // An item no longer linked goes with its specialist items; a group with
    // its items.
    c().execute("DELETE FROM GenericoCHA WHERE GenericoCHAID = :G", {{"G", conhecimento}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM EspecialistaCHA WHERE EspecialistaCHAID = :S", {{"S", esp}}), 0);
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GenericoCHA WHERE GenericoCHAID = :G", {{"G", habilidade}}), 1);
    c().execute("DELETE FROM GrupoCHA WHERE GrupoCHAID = :G", {{"G", grupo}});
    EXPECT_EQ(count(c(), "SELECT COUNT(*) FROM GenericoCHA WHERE GrupoCHAID = :G", {{"G", grupo}}), 0);
}

// The template positions' career levels carry their raise within the level
// and the months in it, as a level saved in the window does; an older
// database's template levels, and its companies' untouched copies of them, get
// them when seeded again, while a level a user saved keeps its own values.
TEST_F(SchemaProfiles, TemplateLevelsCarryTheirRaiseAndMonths) {
    const QString niveisModelo = QStringLiteral(
        "SELECT p.TituloPlanoCarreiraID, p.SalarioInicio, p.SalarioFim, p.ReajusteMax, p.Mes, p.MesFim, p.Titulo "
        "FROM TituloPlanoCarreira p JOIN Titulo t ON t.TituloID = p.TituloID JOIN Familia f ON f.FamiliaID = t.FamiliaID "
        "WHERE f.EmpresaID IS NULL AND f.FamiliaID IN (405, 406, 560, 791) ORDER BY p.TituloPlanoCarreiraID");
    auto confere = [&](const QString& quando) {
        SqlQuery q(&c(), niveisModelo);
        q.open();
        int n = 0;
        for (; !q.eof(); q.next(), ++n) {
            SCOPED_TRACE((quando + QLatin1Char(' ') + q.value(6).toString()).toStdString());
            const double inicio = q.value(1).toDouble(), fim = q.value(2).toDouble();
            ASSERT_FALSE(q.value(3).isNull());
            EXPECT_NEAR(q.value(3).toDouble(), std::round(fim * 100.0 / inicio * 100.0) / 100.0 - 100.0, 1e-9);
            ASSERT_FALSE(q.value(4).isNull());
            ASSERT_FALSE(q.value(5).isNull());
            EXPECT_GE(q.value(4).toInt(), 0);
            EXPECT_GE(q.value(5).toInt(), 1);
            EXPECT_GT(q.value(5).toInt(), q.value(4).toInt());
        }
        EXPECT_EQ(n, 9) << quando.toStdString();
    };
    confere(QStringLiteral("new database"));

    // A company's copy of the first template, made before, without the values.
    const qint64 copia = insertRow(c(),
                                   "INSERT INTO Familia (EmpresaID, Codigo, Familia, FamiliaIDPai) "
                                   "SELECT :E, Codigo, Familia, FamiliaID FROM Familia WHERE FamiliaID = 405",
                                   {{"E", empresa}});
    const qint64 cargoCopia = insertRow(c(),
                                        "INSERT INTO Titulo (FamiliaID, EmpresaID, Codigo, Titulo) "
                                        "VALUES (:F, :E, 'EXP01', 'Exemplo: Operador de produção')",
                                        {{"F", copia}, {"E", empresa}});
    const qint64 nivelCopia = insertRow(
        c(),
        "INSERT INTO TituloPlanoCarreira (TituloID, Titulo, Ordem, SalarioInicio, SalarioFim) "
        "VALUES (:T, 'Exemplo: Operador de produção I', 2, 1800, 2200)",
        {{"T", cargoCopia}});
    // An older database: the template's levels without them, one a user saved.
    c().execute(
        QStringLiteral("UPDATE TituloPlanoCarreira SET ReajusteMax = NULL, Mes = NULL, MesFim = NULL WHERE TituloID IN "
                       "(SELECT t.TituloID FROM Titulo t JOIN Familia f ON f.FamiliaID = t.FamiliaID "
                       "WHERE f.EmpresaID IS NULL AND f.FamiliaID IN (405, 406, 560, 791))"));
    const qint64 salvo = insertRow(
        c(),
        "INSERT INTO TituloPlanoCarreira (TituloID, Titulo, Ordem, SalarioInicio, SalarioFim, Mes) "
        "VALUES (:T, 'Exemplo: Operador de produção I', 3, 1800, 2200, 5)",
        {{"T", cargoCopia}});
    c().begin();
    talvane::profiles::seedModelosCargosFuncoes(c());
    c().commit();
    confere(QStringLiteral("seeded again"));
    SqlQuery q(&c(), "SELECT TituloPlanoCarreiraID, ReajusteMax, Mes, MesFim FROM TituloPlanoCarreira "
                     "WHERE TituloPlanoCarreiraID IN (:A, :B) ORDER BY TituloPlanoCarreiraID");
    q.bind("A", nivelCopia);
    q.bind("B", salvo);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_NEAR(q.value(1).toDouble(), 22.22, 1e-9); // the copy: 2200 x 100 / 1800 = 122,22
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toInt(), 24);
    q.next();
    EXPECT_TRUE(q.value(1).isNull()); // the user's level: as saved
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_TRUE(q.value(3).isNull());
}

TEST_F(SchemaProfiles, TemplateRowsNeedNoCompany) {
    // Template families and catalogue groups carry no company.
    const qint64 f = insertRow(c(), "INSERT INTO Familia (EmpresaID, Codigo, Familia, Matriz) VALUES (NULL, 'T', 'Modelo', :M)",
                               {{"M", true}});
    const qint64 copia = insertRow(c(), "INSERT INTO Familia (EmpresaID, Codigo, Familia, FamiliaIDPai) "
                                        "VALUES (:E, 'T', 'Modelo', :P)",
                                   {{"E", empresa}, {"P", f}});
    EXPECT_NO_THROW(c().execute("INSERT INTO GrupoCHA (EmpresaID, Nome) VALUES (NULL, 'Modelo')"));
    // The copy outlives its template.
    c().execute("DELETE FROM Familia WHERE FamiliaID = :F", {{"F", f}});
    EXPECT_EQ(count(c(), "SELECT FamiliaIDPai FROM Familia WHERE FamiliaID = :F", {{"F", copia}}), f);
}

} // namespace
