/*
 * Checks the evaluation and training tables twice: first as definitions in a registry, then as
 * tables of a real database. The first half fills reg through registerSchema and compares columns,
 * keys, references and indexes with literal lists, without any rows. The second half runs once per
 * database engine and proves the deletion, uniqueness and size rules by inserting, repeating and
 * deleting rows. A deletion rule that changes therefore has to change in the reference list and in
 * the delete tests. In the database tests parents are inserted first, because a child row carries
 * the id returned for its parent.
 */
#include "core/data/schema.h"
#include "core/data/sqlquery.h"
#include "evaluation/schema_evaluation.h"
#include "schemacheck.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace talvane::data;
using talvane::test::ColumnCase;
using talvane::test::KeyCase;
using talvane::test::ReferenceCase;

namespace {

// Definition checks that need no connection. googletest builds a new fixture object and runs SetUp
// for each TEST_F, so registerSchema runs again before each check.
class EvaluationSchema : public talvane::test::SchemaDefinitionTest {
protected:
    // No base SetUp is called from here, so work placed in SchemaDefinitionTest::SetUp would not
    // run for these tests unless this override calls it.
    void SetUp() override { talvane::evaluation::registerSchema(reg); }
};

TEST_F(EvaluationSchema, ColumnsHaveTheTypesAndSizesTheWindowsAndTheWebSiteUse) {
    // The last value is the length in characters for Text; the other types carry no length and are
    // listed with 0. The list is a selection of columns, so a column missing here is not an error,
    // but changing the type or length of a listed one has to be done in both places.
    const ColumnCase cases[] = {
        {"Avaliacao", "Titulo", ColType::Text, 150},
        {"Avaliacao", "Tipo", ColType::Text, 1},
        {"Avaliacao", "AutoAvaliar", ColType::Boolean, 0},
        {"Avaliacao", "Iniciado", ColType::Boolean, 0},
        {"Avaliacao", "DataHora", ColType::DateTime, 0},
        {"Avaliacao", "DataIniciado", ColType::Date, 0},
        {"Avaliacao", "TextoIniciar", ColType::Memo, 0},
        {"Avaliacao", "AvaliacaoIDPai", ColType::Integer, 0},
        {"AvaliacaoQuestaoTitulo", "Titulo", ColType::Memo, 0},
        {"AvaliacaoQuestaoTitulo", "Ordem", ColType::Integer, 0},
        {"AvaliacaoQuestao", "Questao", ColType::Text, 300},
        {"AvaliacaoQuestao", "TipoResposta", ColType::Text, 1},
        {"AvaliacaoQuestao", "CalcularAceitacao", ColType::Boolean, 0},
        {"FormatoResposta", "Titulo", ColType::Text, 150},
        {"FormatoResposta", "Observacao", ColType::Memo, 0},
        {"FormatoRespostaResposta", "Titulo", ColType::Text, 500},
        {"FormatoRespostaResposta", "Ordem", ColType::Integer, 0},
        {"AvaliacaoQuestaoResposta", "TextoSimples", ColType::Text, 300},
        {"AvaliacaoQuestaoResposta", "TextoLongo", ColType::Memo, 0},
        {"AvaliacaoCampanha", "Titulo", ColType::Text, 200},
        {"AvaliacaoCampanha", "DataInicio", ColType::Date, 0},
        {"AvaliacaoCampanha", "Iniciada", ColType::Boolean, 0},
        {"AvaliacaoAvaliadores", "Nome", ColType::Text, 100},
        {"AvaliacaoAvaliadores", "Email", ColType::Text, 100},
        {"AvaliacaoAvaliadoresLogin", "Login", ColType::Text, 15},
        {"AvaliacaoAvaliadoresLogin", "Senha", ColType::Text, 15},
        {"AvaliacaoAvaliadoresLogin", "Bloqueado", ColType::Boolean, 0},
        {"AvaliacaoAvaliadoresLogin", "Contador", ColType::Integer, 0},
        {"AvaliacaoAvaliadoresLogin", "Enviado", ColType::Boolean, 0},
        {"AvaliacaoAvaliadoresLogin", "DataRespondido", ColType::DateTime, 0},
        {"AvaliacaoAvaliadoresLogin", "IDUnico", ColType::Text, 120},
        {"Treinamento", "Codigo", ColType::Text, 40},
        {"Treinamento", "Titulo", ColType::Text, 300},
        {"Treinamento", "Local", ColType::Text, 300},
        {"Treinamento", "Validade", ColType::Integer, 0},
        {"Treinamento", "TipoValidade", ColType::Text, 1},
        {"Treinamento", "EmpresaIDFilial", ColType::Integer, 0},
        {"TreinamentoData", "Data", ColType::Date, 0},
        {"TreinamentoData", "Inicio", ColType::Time, 0},
        {"TreinamentoData", "Intervalo", ColType::Time, 0},
        {"TreinamentoTurma", "DataCadastro", ColType::Date, 0},
        {"TreinamentoTurma", "DataConclusao", ColType::DateTime, 0},
        {"TreinamentoEmail", "Hora", ColType::Time, 0},
        {"TreinamentoEmail", "Assunto", ColType::Text, 200},
        {"TreinamentoEmail", "CCO", ColType::Memo, 0},
        {"TreinamentoEmail", "DataEnvio", ColType::DateTime, 0},
        {"Arquivos", "NomeArquivo", ColType::Text, 100},
        {"Arquivos", "Bytes", ColType::BigInt, 0},
        {"Arquivos", "Arquivo", ColType::Blob, 0},
    };
    talvane::test::checkColumns(reg, cases);
}

TEST_F(EvaluationSchema, EveryTableHasTheKeyItIsLookedUpBy) {
    // A key is the table name followed by ID, with one exception: TreinamentoEmailColaborador is
    // keyed by a column of exactly its own name. Don't complete that name to fit the pattern, or
    // the lookup looks for a column the schema does not have.
    const KeyCase cases[] = {
        {"Avaliacao", "AvaliacaoID"},
        {"AvaliacaoQuestaoTitulo", "AvaliacaoQuestaoTituloID"},
        {"AvaliacaoQuestao", "AvaliacaoQuestaoID"},
        {"FormatoResposta", "FormatoRespostaID"},
        {"FormatoRespostaResposta", "FormatoRespostaRespostaID"},
        {"AvaliacaoQuestaoResposta", "AvaliacaoQuestaoRespostaID"},
        {"AvaliacaoCampanha", "AvaliacaoCampanhaID"},
        {"AvaliacaoAvaliados", "AvaliacaoAvaliadosID"},
        {"AvaliacaoAvaliadores", "AvaliacaoAvaliadoresID"},
        {"AvaliacaoAvaliadoresLogin", "AvaliacaoAvaliadoresLoginID"},
        {"Treinamento", "TreinamentoID"},
        {"TreinamentoData", "TreinamentoDataID"},
        {"TreinamentoColaborador", "TreinamentoColaboradorID"},
        {"TreinamentoTurma", "TreinamentoTurmaID"},
        {"TreinamentoTurmaColaborador", "TreinamentoTurmaColaboradorID"},
        {"TreinamentoEmail", "TreinamentoEmailID"},
        {"TreinamentoEmailColaborador", "TreinamentoEmailColaborador"},
        {"Arquivos", "ArquivosID"},
    };
    // Ties the list to the registry in size: the 18 rows above must equal the number of registered
    // tables. A table added to the schema without a key row here fails on the count, even if its
    // key is right. The cast is needed because std::size is unsigned and qsizetype is signed.
    EXPECT_EQ(reg.tables().size(), static_cast<qsizetype>(std::size(cases)));
    talvane::test::checkKeys(reg, cases, true);
}

// Answers are the one thing that must never disappear as a side effect: a
// frozen questionnaire, a campaign or an evaluator with answers cannot be
// deleted, while unanswered structure goes with its parent.
TEST_F(EvaluationSchema, DeletionRulesKeepAnswersAndRemoveDependentStructure) {
    // Each row reads child table, child column, parent table, rule. The cascades form chains, such
    // as Avaliacao to AvaliacaoCampanha to AvaliacaoAvaliadores to AvaliacaoAvaliadoresLogin, and
    // AvaliacaoQuestaoResposta stops them with Restrict on its question, its login and its chosen
    // option. Turning one of those three into Cascade would let a delete further up take answers
    // along. Arquivos does the same for a training. Empresa is not among the tables counted in the
    // key test, so that reference leads out of this module.
    const ReferenceCase cases[] = {
        {"AvaliacaoQuestaoTitulo", "AvaliacaoID", "Avaliacao", OnDelete::Cascade},
        {"AvaliacaoQuestao", "AvaliacaoQuestaoTituloID", "AvaliacaoQuestaoTitulo", OnDelete::Cascade},
        {"FormatoRespostaResposta", "FormatoRespostaID", "FormatoResposta", OnDelete::Cascade},
        {"AvaliacaoCampanha", "AvaliacaoID", "Avaliacao", OnDelete::Cascade},
        {"AvaliacaoAvaliados", "AvaliacaoCampanhaID", "AvaliacaoCampanha", OnDelete::Cascade},
        {"AvaliacaoAvaliadores", "AvaliacaoCampanhaID", "AvaliacaoCampanha", OnDelete::Cascade},
        {"AvaliacaoAvaliadoresLogin", "AvaliacaoAvaliadoresID", "AvaliacaoAvaliadores", OnDelete::Cascade},
        {"AvaliacaoQuestaoResposta", "AvaliacaoQuestaoID", "AvaliacaoQuestao", OnDelete::Restrict},
        {"AvaliacaoQuestaoResposta", "AvaliacaoAvaliadoresLoginID", "AvaliacaoAvaliadoresLogin", OnDelete::Restrict},
        {"AvaliacaoQuestaoResposta", "FormatoRespostaRespostaID", "FormatoRespostaResposta", OnDelete::Restrict},
        {"TreinamentoData", "TreinamentoID", "Treinamento", OnDelete::Cascade},
        {"TreinamentoColaborador", "TreinamentoID", "Treinamento", OnDelete::Cascade},
        {"TreinamentoTurma", "TreinamentoID", "Treinamento", OnDelete::Cascade},
        {"TreinamentoTurmaColaborador", "TreinamentoTurmaID", "TreinamentoTurma", OnDelete::Cascade},
        {"TreinamentoEmail", "TreinamentoID", "Treinamento", OnDelete::Cascade},
        {"TreinamentoEmailColaborador", "TreinamentoEmailID", "TreinamentoEmail", OnDelete::Cascade},
        {"Arquivos", "TreinamentoID", "Treinamento", OnDelete::Restrict},
        {"Treinamento", "EmpresaID", "Empresa", OnDelete::Cascade},
    };
    talvane::test::checkReferences(reg, cases);
}

// Master models are exported into companies; a company's copy must survive
// whatever happens to its master, and master rows have no company.
TEST_F(EvaluationSchema, MasterRowsHaveNoCompanyAndCopiesNoForeignKeyToTheirMaster) {
    // The two tables that hold a model's top row must accept a NULL EmpresaID, since a master row
    // has no company to name. Making the column NOT NULL would refuse masters.
    for (const char* t : {"Avaliacao", "FormatoResposta"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(table(t).findColumn("EmpresaID")->notNull);
    }
    // Pairs of a table and the column in which a copy keeps the id of the master row it came from.
    // Questions, groups and options have such a column too, so a copy can be traced at each level.
    const std::pair<const char*, const char*> parents[] = {
        {"Avaliacao", "AvaliacaoIDPai"},
        {"AvaliacaoQuestaoTitulo", "AvaliacaoQuestaoTituloIDPai"},
        {"AvaliacaoQuestao", "AvaliacaoQuestaoIDPai"},
        {"FormatoResposta", "FormatoRespostaIDPai"},
        {"FormatoRespostaResposta", "FormatoRespostaRespostaIDPai"},
    };
    // The master's id is a plain number, not a reference: a foreign key would either block
    // deleting the master or reach into the copy. Since no constraint covers the column, the index
    // is asked for separately, and the column must come first in it for a search by master id to
    // use it.
    for (const auto& [t, column] : parents) {
        SCOPED_TRACE(column);
        EXPECT_EQ(foreignKey(t, column), nullptr);
        EXPECT_NE(indexStartingWith(t, {QLatin1String(column)}), nullptr);
    }
}

// The HTML-encoded copies replace an accented letter by an entity of up to
// eight characters ("&aacute;"), so they must hold eight times the text.
TEST_F(EvaluationSchema, EncodedCopiesHoldTheWholeEncodedText) {
    // Each row names the table, the column with the typed text and the column with its encoded
    // copy. AvaliacaoQuestaoTitulo.Titulo is a Memo, so its pair is compared by type, although the
    // column has the same name as the Text ones.
    const std::tuple<const char*, const char*, const char*> pairs[] = {
        {"Avaliacao", "Titulo", "TituloPHP"},
        {"AvaliacaoQuestao", "Questao", "QuestaoPHP"},
        {"FormatoRespostaResposta", "Titulo", "TituloPHP"},
        {"AvaliacaoQuestaoTitulo", "Titulo", "TituloPHP"},
        {"Avaliacao", "TextoIniciar", "TextoIniciarPHP"},
        {"Avaliacao", "TextoFinalizar", "TextoFinalizarPHP"},
    };
    for (const auto& [t, typed, encoded] : pairs) {
        SCOPED_TRACE(std::string(t) + "." + encoded);
        const ColumnDef* src = table(t).findColumn(QLatin1String(typed));
        const ColumnDef* php = table(t).findColumn(QLatin1String(encoded));
        // Both lookups are asserted before use: a misspelt or removed column ends the test here
        // with its name in the trace instead of dereferencing a null pointer below.
        ASSERT_NE(src, nullptr);
        ASSERT_NE(php, nullptr);
        // An unlimited source needs an unlimited copy. For a Text source of 150 the Text copy
        // needs at least 8 * 150 = 1200, for one of 300 at least 2400. A Text source may also have
        // a Memo copy; that one is not measured, because a Memo is declared with size 0 and would
        // fail the comparison although it holds the text.
        if (src->type == ColType::Memo) {
            EXPECT_EQ(php->type, ColType::Memo);
        } else if (php->type == ColType::Text) {
            EXPECT_GE(php->size, 8 * src->size);
        }
    }
}

// The web site's mailer sends an invitation for every open login whose
// Enviado is 0; a login is created without asking for one.
TEST_F(EvaluationSchema, WebLoginsAreUniqueAndCreatedWithoutAnInvitationRequest) {
    // Uniqueness lies on the pair, not on Login alone: two rows may share a login as long as the
    // passwords differ. The database test further down inserts exactly that case.
    const IndexDef* pair = indexStartingWith("AvaliacaoAvaliadoresLogin", {"Login", "Senha"});
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->unique);
    const IndexDef* token = indexStartingWith("AvaliacaoAvaliadoresLogin", {"IDUnico"});
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->unique);

    const TableDef& login = table("AvaliacaoAvaliadoresLogin");
    // An empty default means the column is declared without one, so an INSERT that leaves Enviado
    // out stores NULL and not 0. Giving it a default of FALSE would turn each new login into an
    // invitation request.
    EXPECT_TRUE(login.findColumn("Enviado")->defaultValue.isEmpty());
    // Defaults are compared as the SQL text written in the schema, hence the quoted FALSE, 0 and
    // TRUE.
    EXPECT_EQ(login.findColumn("Bloqueado")->defaultValue, "FALSE");
    EXPECT_EQ(login.findColumn("Contador")->defaultValue, "0");
    EXPECT_EQ(table("Avaliacao").findColumn("AutoAvaliar")->defaultValue, "TRUE");
}

TEST_F(EvaluationSchema, PerCompanyPerPersonAndPerDayLookupsAreIndexed) {
    // Column order matters: an index on TreinamentoID and Data serves a search by training, or by
    // training and day, but not by day alone, which is why Data is listed a second time by itself.
    // The same table may appear more than once when it is searched from two sides, as
    // AvaliacaoQuestaoResposta is by question and by login.
    const std::pair<const char*, QStringList> cases[] = {
        {"Avaliacao", {"EmpresaID"}},
        {"FormatoResposta", {"EmpresaID"}},
        {"AvaliacaoCampanha", {"AvaliacaoID"}},
        {"AvaliacaoAvaliados", {"AvaliacaoCampanhaID", "ColaboradorID"}},
        {"AvaliacaoAvaliadores", {"AvaliacaoCampanhaID", "ColaboradorID"}},
        {"AvaliacaoAvaliadoresLogin", {"AvaliacaoAvaliadoresID"}},
        {"AvaliacaoQuestaoResposta", {"AvaliacaoQuestaoID"}},
        {"AvaliacaoQuestaoResposta", {"AvaliacaoAvaliadoresLoginID"}},
        {"Treinamento", {"EmpresaID"}},
        {"TreinamentoData", {"TreinamentoID", "Data"}},
        {"TreinamentoData", {"Data"}},
        {"TreinamentoColaborador", {"TreinamentoID", "ColaboradorID"}},
        {"TreinamentoEmailColaborador", {"TreinamentoEmailID", "ColaboradorID"}},
        {"Arquivos", {"TreinamentoID"}},
    };
    talvane::test::checkIndexed(reg, cases);
}

// ---- On a fresh database -----------------------------------------------------

class EvaluationDatabase : public talvane::test::CompanyRowsTest {};

// Runs each TEST_P of the suite once for each engine testEngines() returns, and engineParamName
// puts the engine into the test name. The SQL in these tests must therefore be accepted by all
// those engines.
INSTANTIATE_TEST_SUITE_P(Engines, EvaluationDatabase, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

TEST_P(EvaluationDatabase, EveryColumnExistsUnderItsOwnName) {
    talvane::test::checkEveryColumnSelectable(c(), QStringLiteral("evaluation"));
}

// Builds one complete chain from questionnaire to answer, shows that no link of it can be deleted
// while the answer exists, then removes the answer and shows that the chain goes.
TEST_P(EvaluationDatabase, AnswersAreNeverLostThroughWhatTheyBelongTo) {
    // Each insert hands back the id of the new row, which the following statements bind as their
    // foreign key. The order is fixed by that: format before option, evaluation before group and
    // campaign, evaluator row before login, and the answer last.
    const qint64 evaluator = person(QStringLiteral("Ana"));
    const qint64 format = insert(QStringLiteral("INSERT INTO FormatoResposta (EmpresaID, Titulo) VALUES (:e, 'Escala')"),
                                 {{"e", empresa}});
    const qint64 option = insert(QStringLiteral("INSERT INTO FormatoRespostaResposta (FormatoRespostaID, Ordem, Titulo) "
                                                "VALUES (:f, 1, 'Bom')"),
                                 {{"f", format}});
    const qint64 evaluation = insert(QStringLiteral("INSERT INTO Avaliacao (EmpresaID, Titulo, Tipo) VALUES (:e, 'Clima', 'S')"),
                                     {{"e", empresa}});
    const qint64 group = insert(QStringLiteral("INSERT INTO AvaliacaoQuestaoTitulo (AvaliacaoID, Ordem, Titulo) "
                                               "VALUES (:a, 1, 'Geral')"),
                                {{"a", evaluation}});
    // The question refers to the format as well as to its group, so the format is held both by
    // this row and, through its option, by the answer.
    const qint64 question = insert(QStringLiteral("INSERT INTO AvaliacaoQuestao (AvaliacaoQuestaoTituloID, Ordem, Questao, "
                                                  "TipoResposta, FormatoRespostaID) VALUES (:g, 1, 'Como está?', 'U', :f)"),
                                   {{"g", group}, {"f", format}});
    const qint64 campaign = insert(QStringLiteral("INSERT INTO AvaliacaoCampanha (AvaliacaoID, Titulo) VALUES (:a, '2024')"),
                                   {{"a", evaluation}});
    const qint64 evaluatorRow = insert(QStringLiteral("INSERT INTO AvaliacaoAvaliadores (AvaliacaoID, AvaliacaoCampanhaID, "
                                                      "ColaboradorID) VALUES (:a, :c, :p)"),
                                       {{"a", evaluation}, {"c", campaign}, {"p", evaluator}});
    const qint64 login = insert(QStringLiteral("INSERT INTO AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresID, Login, Senha) "
                                               "VALUES (:v, 'abcdefghij', 'ABCD1234')"),
                                {{"v", evaluatorRow}});
    // The answer points at three parents at once: question, login and option. These are the three
    // Restrict references of the definition test, and this single row is what makes the nine
    // deletes below fail.
    insert(QStringLiteral("INSERT INTO AvaliacaoQuestaoResposta (AvaliacaoQuestaoID, AvaliacaoAvaliadoresLoginID, "
                          "FormatoRespostaRespostaID) VALUES (:q, :l, :o)"),
           {{"q", question}, {"l", login}, {"o", option}});

    // Some targets are held directly by the answer, such as the question, and others only through
    // a cascade: deleting the campaign would take the evaluator row, then the login, and fails
    // there. The person is tied to the answer through the ColaboradorID of the evaluator row.
    const std::pair<const char*, qint64> refused[] = {
        {"DELETE FROM AvaliacaoQuestao WHERE AvaliacaoQuestaoID = :id", question},
        {"DELETE FROM AvaliacaoQuestaoTitulo WHERE AvaliacaoQuestaoTituloID = :id", group},
        {"DELETE FROM Avaliacao WHERE AvaliacaoID = :id", evaluation},
        {"DELETE FROM AvaliacaoCampanha WHERE AvaliacaoCampanhaID = :id", campaign},
        {"DELETE FROM AvaliacaoAvaliadores WHERE AvaliacaoAvaliadoresID = :id", evaluatorRow},
        {"DELETE FROM AvaliacaoAvaliadoresLogin WHERE AvaliacaoAvaliadoresLoginID = :id", login},
        {"DELETE FROM FormatoRespostaResposta WHERE FormatoRespostaRespostaID = :id", option},
        {"DELETE FROM FormatoResposta WHERE FormatoRespostaID = :id", format},
        {"DELETE FROM Colaborador WHERE ColaboradorID = :id", evaluator},
    };
    for (const auto& [sql, id] : refused) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(c().execute(QString::fromLatin1(sql), {{"id", id}}), DatabaseError);
    }
    // A refused delete must leave nothing half done. If a cascade had removed rows before it met
    // the answer and not put them back, these counts would drop below 1.
    EXPECT_EQ(count(QStringLiteral("AvaliacaoQuestaoResposta")), 1);
    EXPECT_EQ(count(QStringLiteral("AvaliacaoAvaliadoresLogin")), 1);

    // Without answers the questionnaire goes with its groups, questions,
    // campaigns, evaluators and logins; its answer format is not part of it.
    c().execute(QStringLiteral("DELETE FROM AvaliacaoQuestaoResposta"));
    c().execute(QStringLiteral("DELETE FROM Avaliacao WHERE AvaliacaoID = :id"), {{"id", evaluation}});
    for (const char* t : {"AvaliacaoQuestaoTitulo", "AvaliacaoQuestao", "AvaliacaoCampanha", "AvaliacaoAvaliadores",
                          "AvaliacaoAvaliadoresLogin"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(count(QString::fromLatin1(t)), 0);
    }
    // The option survives because FormatoResposta hangs on the company and not on the
    // questionnaire, so other questionnaires can use the same scale.
    EXPECT_EQ(count(QStringLiteral("FormatoRespostaResposta")), 1);
}

TEST_P(EvaluationDatabase, WebLoginsAreUniqueAndStartOpenWithoutAnInvitationRequest) {
    const qint64 evaluation = insert(QStringLiteral("INSERT INTO Avaliacao (EmpresaID, Titulo) VALUES (:e, 'Desempenho')"),
                                     {{"e", empresa}});
    const qint64 campaign = insert(QStringLiteral("INSERT INTO AvaliacaoCampanha (AvaliacaoID, Titulo) VALUES (:a, 'C1')"),
                                   {{"a", evaluation}});
    // An evaluator from outside the company: no ColaboradorID, just a name and an address, which
    // the table must accept.
    const qint64 external = insert(QStringLiteral("INSERT INTO AvaliacaoAvaliadores (AvaliacaoID, AvaliacaoCampanhaID, Nome, "
                                                  "Email) VALUES (:a, :c, 'Consultor', 'c@exemplo.com.br')"),
                                   {{"a", evaluation}, {"c", campaign}});
    const QString sql = QStringLiteral("INSERT INTO AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresID, Login, Senha) "
                                       "VALUES (:v, :l, :s)");
    insert(sql, {{"v", external}, {"l", "login00001"}, {"s", "senha001"}});
    // The same login and password again is refused, then the same login with another password is
    // accepted. The accepted row is also the second login that the checks below rely on.
    EXPECT_THROW(insert(sql, {{"v", external}, {"l", "login00001"}, {"s", "senha001"}}), DatabaseError);
    EXPECT_NO_THROW(insert(sql, {{"v", external}, {"l", "login00001"}, {"s", "senha002"}}));

    // Logins without an identifier yet may coexist; an identifier is unique.
    c().execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET IDUnico = 'X1' WHERE Senha = 'senha001'"));
    // Both rows start with a NULL IDUnico, which the unique index tolerates. The first takes X1,
    // so giving X1 to the second must fail.
    EXPECT_THROW(c().execute(QStringLiteral("UPDATE AvaliacaoAvaliadoresLogin SET IDUnico = 'X1' WHERE Senha = 'senha002'")),
                 DatabaseError);

    // Two rows, not three: the refused duplicate left nothing behind. The INSERT named neither
    // Bloqueado, Contador nor Enviado, so these values come from the column defaults, and from the
    // lack of one for Enviado.
    EXPECT_EQ(count(QStringLiteral("AvaliacaoAvaliadoresLogin"), QStringLiteral("Bloqueado = FALSE AND Contador = 0")), 2);
    EXPECT_EQ(count(QStringLiteral("AvaliacaoAvaliadoresLogin"), QStringLiteral("Enviado IS NULL")), 2);
}

// A title of 150 accented letters becomes 1200 characters once encoded.
TEST_P(EvaluationDatabase, EncodedTextOfAFullyAccentedTitleIsStored) {
    const QString title(150, QChar(0x00E1));
    // Each letter grows from one character to the eight of its entity, so 150 * 8 = 1200, the
    // smallest length the definition test allows for TituloPHP.
    const QString encoded = QString(title).replace(QChar(0x00E1), QStringLiteral("&aacute;"));
    ASSERT_EQ(encoded.size(), 1200);
    insert(QStringLiteral("INSERT INTO Avaliacao (EmpresaID, Titulo, TituloPHP) VALUES (:e, :t, :p)"),
           {{"e", empresa}, {"t", title}, {"p", encoded}});
    // Compares the whole text and not just its length, so a value cut or converted on the way
    // fails. No WHERE is needed because the test inserted a single evaluation.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT TituloPHP FROM Avaliacao")).toString(), encoded);
}

TEST_P(EvaluationDatabase, ATrainingWithFilesStaysOtherwiseItsDetailsGoWithIt) {
    const qint64 participant = person(QStringLiteral("Bruno"));
    const qint64 training = insert(QStringLiteral("INSERT INTO Treinamento (EmpresaID, Titulo) VALUES (:e, 'NR-35')"),
                                   {{"e", empresa}});
    // Bindings shared by the statements whose sole parameter is :t, the delete at the end
    // included.
    const QVariantMap t{{"t", training}};
    insert(QStringLiteral("INSERT INTO TreinamentoData (TreinamentoID, Data, Inicio, Termino, Intervalo) "
                          "VALUES (:t, :d, :i, :f, :b)"),
           {{"t", training}, {"d", QDate(2024, 3, 4)}, {"i", QTime(7, 0)}, {"f", QTime(12, 0)}, {"b", QTime(0, 30)}});
    insert(QStringLiteral("INSERT INTO TreinamentoColaborador (TreinamentoID, ColaboradorID) VALUES (:t, :p)"),
           {{"t", training}, {"p", participant}});
    const qint64 turma = insert(QStringLiteral("INSERT INTO TreinamentoTurma (TreinamentoID, Titulo) VALUES (:t, 'Turma A')"), t);
    insert(QStringLiteral("INSERT INTO TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID) VALUES (:c, :p)"),
           {{"c", turma}, {"p", participant}});
    const qint64 notice = insert(QStringLiteral("INSERT INTO TreinamentoEmail (TreinamentoID, Assunto, Mensagem) "
                                                "VALUES (:t, 'Aviso', 'Amanhã')"),
                                 t);
    insert(QStringLiteral("INSERT INTO TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) VALUES (:n, :p)"),
           {{"n", notice}, {"p", participant}});
    insert(QStringLiteral("INSERT INTO Arquivos (EmpresaID, TreinamentoID, Titulo, NomeArquivo, Bytes, Arquivo) "
                          "VALUES (:e, :t, 'apostila', 'apostila.pdf', 3, :a)"),
           {{"e", empresa}, {"t", training}, {"a", QByteArray("pdf")}});

    const QString deleteTraining = QStringLiteral("DELETE FROM Treinamento WHERE TreinamentoID = :t");
    // Arquivos refers to the training with Restrict, so one attached file is enough to refuse the
    // delete. The count after it shows that the dates were not taken by a cascade that then
    // failed.
    EXPECT_THROW(c().execute(deleteTraining, t), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("TreinamentoData")), 1);

    c().execute(QStringLiteral("DELETE FROM Arquivos"));
    c().execute(deleteTraining, t);
    // TreinamentoTurmaColaborador and TreinamentoEmailColaborador do not refer to the training
    // themselves; they go in a second step, with their class or their notice.
    for (const char* table : {"TreinamentoData", "TreinamentoColaborador", "TreinamentoTurma",
                              "TreinamentoTurmaColaborador", "TreinamentoEmail", "TreinamentoEmailColaborador"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QString::fromLatin1(table)), 0);
    }
}

// Any person of the company may be enrolled or receive a notice; deleting a
// candidate takes those rows along instead of failing.
TEST_P(EvaluationDatabase, DeletingACandidateRemovesOnlyTheirEnrolments) {
    const qint64 candidate = person(QStringLiteral("Carla"));
    const qint64 other = person(QStringLiteral("Davi"));
    const qint64 training = insert(QStringLiteral("INSERT INTO Treinamento (EmpresaID, Titulo) VALUES (:e, 'Boas-vindas')"),
                                   {{"e", empresa}});
    for (qint64 p : {candidate, other})
        insert(QStringLiteral("INSERT INTO TreinamentoColaborador (TreinamentoID, ColaboradorID) VALUES (:t, :p)"),
               {{"t", training}, {"p", p}});

    c().execute(QStringLiteral("DELETE FROM Colaborador WHERE ColaboradorID = :p"), {{"p", candidate}});
    // One of the two enrolments is left, that of the other person, and the training itself is
    // untouched: the cascade runs from the person to the enrolment and not on to its training.
    EXPECT_EQ(count(QStringLiteral("TreinamentoColaborador")), 1);
    EXPECT_EQ(count(QStringLiteral("Treinamento")), 1);
}

} // namespace

