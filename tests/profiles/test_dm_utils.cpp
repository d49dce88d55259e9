// dmUtils: the Windows-1252 decoding of import files (the bytes where it
// differs from Latin-1), the lines an import takes, and the occupation log's
// sentence and ids for every kind of change of every kind of record, written
// with the signed-in user and the server's time.

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "moduletest.h"
#include "profiles/udmUtils.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using talvane::test::dm;

namespace {

TEST(Windows1252, BytesOfTheCodePageBecomeTheirCharacters) {
    struct Caso {
        QByteArray bytes;
        QString texto;
    };
    // The literal for the quotes is split after \x93 because a hex escape takes every hex digit
    // that follows, and the "a" of "aspas" is one. The last row holds the five bytes without a
    // character in the code page: they are passed through as the code points of the same value,
    // 0x81 as U+0081, instead of being dropped or replaced.
    const Caso casos[] = {
        {"Gest\xe3o", u("Gestão")},                 // Latin-1 range
        {"\xc1rea \xe7\xea", u("Área çê")},
        {"\x80", u("€")},                            // 0x80-0x9F: the code page's own characters
        {"\x93" "aspas\x94", u("“aspas”")},
        {"\x96\x97\x85\x99", u("–—…™")},
        {"\x8a\x9a\x8e\x9e\x9f\x8c\x9c", u("ŠšŽžŸŒœ")},
        {"\x81\x8d\x8f\x90\x9d", QString(QChar(0x81)) + QChar(0x8d) + QChar(0x8f) + QChar(0x90) + QChar(0x9d)}, // undefined
    };
    for (const Caso& c : casos) EXPECT_EQ(decodificaWindows1252(c.bytes), c.texto) << c.bytes.toHex().toStdString();
}

TEST(Windows1252, ImportLinesAreTrimmedWithoutBlankOnesAndKeepTheirNumbers) {
    // Mixes the three line endings. Split, it reads: 1 "  um ", 2 empty, 3 blanks, 4 "dois", ended
    // by a lone CR, 5 "três", 6 empty. CR LF counts as one ending, and skipped lines still use up
    // a number, hence 1, 4 and 5.
    const QList<LinhaImportacao> l = linhasImportacao(QByteArray("  um \r\n\r\n \t \ndois\rtr\xeas\r\n\r\n"));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].texto, u("um"));
    EXPECT_EQ(l[0].numero, 1);
    EXPECT_EQ(l[1].texto, u("dois"));
    EXPECT_EQ(l[1].numero, 4);
    EXPECT_EQ(l[2].texto, u("três"));
    EXPECT_EQ(l[2].numero, 5);
    EXPECT_TRUE(linhasImportacao(QByteArray()).isEmpty());
}

// Every TipoCUD x TipoOperacao: the ids taken from ListaParam and the sentence.
TEST(LogOcupacao, SentencesAndIdsOfEveryOperation) {
    // Digits and words are mixed so that every value names its position: "a1" in a sentence can
    // come from index 1 alone, and a word taken as an id must end up null.
    const QStringList L{u("10"), u("a1"), u("a2"), u("30"), u("40"), u("50"), u("a6")};
    struct Caso {
        // cud is the kind of change: 1 created, 2 altered, 3 deleted. op is the kind of record: 1
        // family, 2 position, 3 function, 4 responsibility.
        int cud, op;
        QVariant familia, titulo, area, atividade;
        const char* acao;
    };
    // A null variant, standing for an id that the operation does not fill.
    const QVariant n;
    const Caso casos[] = {
        {1, 1, 10, n, n, n, "Família criada com o Código \"a1\", Título \"a2\" e Descrição \"30\" pelo Usuário \"Ana\"."},
        {1, 2, 30, 10, n, n, "Cargo criado com o Código \"a1\" e Título \"a2\" pelo Usuário \"Ana\"."},
        {1, 3, n, n, 10, n, "Função criada com o Título \"a1\" pelo Usuário \"Ana\"."},
        {1, 4, n, n, 30, 10, "Responsabilidade criada com o Título \"a1\" pelo Usuário \"Ana\"."},
        {2, 1, 10, n, n, n,
         "A Família com o Código \"a1\", Título \"a2\" e Descrição \"30\" foi alterada para Código \"40\", Título \"50\" "
         "e Descrição \"a6\" pelo Usuário \"Ana\"."},
        {2, 2, 50, 10, n, n,
         "O Cargo com o Código \"a1\" e Título \"a2\" foi alterado para Código \"30\" e Título \"40\" pelo Usuário \"Ana\"."},
        {2, 3, 30, n, 10, n, "A Função com o Título \"a1\" foi alterada para Título \"a2\" pelo Usuário \"Ana\"."},
        {2, 4, 30, n, 40, 10, "A Responsabilidade com o Título \"a1\" foi alterada para Título \"a2\" pelo Usuário \"Ana\"."},
        {3, 1, 10, n, n, n, "A Família com o Código \"a1\", Título \"a2\" e Descrição \"30\" foi excluída pelo Usuário \"Ana\"."},
        {3, 2, 30, 10, n, n, "O Cargo com o Código \"a1\" e Título \"a2\" foi excluído pelo Usuário \"Ana\"."},
        {3, 3, n, n, 10, n, "A Função com o Título \"a1\" foi excluído pelo Usuário \"Ana\"."},
        {3, 4, n, n, 30, 10, "A Responsabilidade com o Título \"a1\" foi excluído pelo Usuário \"Ana\"."},
        {3, 9, n, n, 30, 10, "A Responsabilidade com o Título \"a1\" foi excluído pelo Usuário \"Ana\"."},  // any other: 4
        {3, 0, n, n, 30, 10, "A Responsabilidade com o Título \"a1\" foi excluído pelo Usuário \"Ana\"."},
        {1, 9, n, n, n, n, ""},                                                                              // unknown
        {4, 1, n, n, n, n, ""},
    };
    for (const Caso& c : casos) {
        // Adds the pair to each failure inside the loop, since all cases share the same lines.
        SCOPED_TRACE(testing::Message() << c.cud << "," << c.op);
        const LinhaLogOcupacao l = SentencaLogOcupacao(L, c.cud, c.op, u("Ana"));
        EXPECT_EQ(l.Acao, u(c.acao));
        // "a2" as an id (1,3 and 1,4 take L2 as the family) is not a number: null.
        EXPECT_EQ(l.FamiliaID, c.familia);
        EXPECT_EQ(l.TituloID, c.titulo);
        EXPECT_EQ(l.AreaAtividadeID, c.area);
        EXPECT_EQ(l.AtividadeID, c.atividade);
    }
    // Missing positions give empty quotes, not a failure.
    EXPECT_EQ(SentencaLogOcupacao({u("7")}, 1, 3, u("Ana")).Acao, u("Função criada com o Título \"\" pelo Usuário \"Ana\"."));
}

class LogOcupacaoEscrita : public talvane::test::SignedInCompanyTest {};

TEST_P(LogOcupacaoEscrita, OneRowWithUserServerTimeAndKind) {
    // The user is set by hand because both the row's user id and the name inside the sentence are
    // checked below.
    dm->sessao.UsuarioID = 77;
    dm->sessao.NomeColaborador = u("Ana");
    TdmUtils utils(dm->sessao);
    // Created, responsibility: index 0 is the activity, 1 the title, 2 the family and 3 the
    // function. So 5, 8 and 9 must land in AtividadeID, FamiliaID and AreaAtividadeID, and
    // TituloID stays null.
    utils.CriarLogOcuapacao({u("5"), u("Analista"), u("8"), u("9")}, 1, 4);
    // Neither the kind nor the empty list stops the write: a second row is expected, without a
    // sentence.
    utils.CriarLogOcuapacao({}, 7, 1);
    data::SqlQuery q(dm->sqlConnMSSQL, u("SELECT FamiliaID, TituloID, AreaAtividadeID, AtividadeID, Tipo, UsuarioID, DataHora, "
                                         "Acao, TipoCHA, GenericoCHAID FROM LogOcupacao ORDER BY LogOcupacaoID"));
    q.open();
    ASSERT_EQ(q.rows().size(), 2u);
    const auto& r = q.rows()[0];
    EXPECT_EQ(r[0].toInt(), 8);
    EXPECT_TRUE(r[1].isNull());
    EXPECT_EQ(r[2].toInt(), 9);
    EXPECT_EQ(r[3].toInt(), 5);
    EXPECT_EQ(r[4].toString(), u("1"));
    EXPECT_EQ(r[5].toInt(), 77);
    // The row's time and this second reading of the server clock are taken at different moments,
    // so up to two minutes either way are accepted.
    EXPECT_LT(std::llabs(r[6].toDateTime().secsTo(dm->DataHoraServidor())), 120);
    EXPECT_EQ(r[7].toString(), u("Responsabilidade criada com o Título \"Analista\" pelo Usuário \"Ana\"."));
    EXPECT_TRUE(r[8].isNull());
    EXPECT_TRUE(r[9].isNull());
    // An unknown kind keeps only user, time and kind.
    const auto& o = q.rows()[1];
    EXPECT_EQ(o[4].toString(), u("7"));
    EXPECT_EQ(o[5].toInt(), 77);
    EXPECT_TRUE(o[7].isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, LogOcupacaoEscrita, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);

} // namespace
