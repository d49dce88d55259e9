// Names and texts, validations, identifiers, random texts, colours, digests and passwords.

#include "core/ui/Utils.h"
#include "texto.h"

#include <QColor>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

// The two functions split differently. In the tab row UltimoNome finds "Silva", while PrimeiroNome
// gives back the whole text, so the expected first name is not simply the other end of one common
// split. A quoted part keeps its inner space but loses its quotes.
TEST(UtilsText, FirstAndLastNames)
{
    struct Case { const char* texto; const char* primeiro; const char* ultimo; };
    const Case cases[] = {
        {"Maria da Silva", "Maria", "Silva"},
        {"Maria", "Maria", ""},                  // a single name has no last name
        {"Ana Ana", "Ana", ""},                  // last equal to first
        {"", "", ""},
        {" Maria Silva", " Maria Silva", "Silva"},
        {"Maria  Silva  ", "Maria", "Silva"},
        {"Maria\tSilva", "Maria\tSilva", "Silva"},   // control characters separate words
        {"José Santos\r\n", "José", "Santos"},
        {"Maria \"de Souza\"", "Maria", "de Souza"},  // a quoted part is one word
        {"João Pedro Álvares Cabral", "João", "Cabral"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrimeiroNome(u(c.texto)), u(c.primeiro)) << c.texto;
        EXPECT_EQ(UltimoNome(u(c.texto)), u(c.ultimo)) << c.texto;
    }
}

TEST(UtilsText, SpacesDigitsAndAccents)
{
    // The plain space goes, at the ends and inside, but the tab on the next line stays.
    EXPECT_EQ(RemoveEspacos(u(" a b  c ")), u("abc"));
    EXPECT_EQ(RemoveEspacos(u("a\tb")), u("a\tb"));
    EXPECT_EQ(SomenteNumeros(u("12.345.678/0001-95")), u("12345678000195"));
    EXPECT_EQ(SomenteNumeros(u("sem números")), QString());

    // The expected text pairs with this one by position, 28 letters to 28, so a letter added here
    // needs its plain form at the same place below.
    const QString todas = u("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    EXPECT_EQ(RemoveAcentos(todas), u("aaeouaoaeioucuAAEOUAOAEIOUCU"));
    EXPECT_EQ(RemoveAcentos(u("São João, Ação!")), u("Sao Joao, Acao!"));
    EXPECT_EQ(RemoveAcentos(u("èñÈÑ")), u("èñÈÑ"));   // not in the table
    // Letters are tried one at a time, because a check on the whole string would pass as soon as a
    // single one of them was recognised.
    for (QChar c : todas) EXPECT_TRUE(PossuiAcento(QString(c))) << QString(c).toStdString();
    EXPECT_FALSE(PossuiAcento(u("acao")));
    EXPECT_FALSE(PossuiAcento(u("èñ")));
    EXPECT_FALSE(PossuiAcento(QString()));
}

TEST(UtilsText, HtmlEntitiesOfAccentedLetters)
{
    // Both lists hold the same 26 letters in the same order, so one pair of strings checks the two
    // directions. A new letter must enter both at the same position.
    const QString letras = u("áÁãÃâÂàÀéÉêÊíÍóÓõÕôÔúÚüÜçÇ");
    const QString entidades = u("&aacute;&Aacute;&atilde;&Atilde;&acirc;&Acirc;&agrave;&Agrave;&eacute;&Eacute;"
                                "&ecirc;&Ecirc;&iacute;&Iacute;&oacute;&Oacute;&otilde;&Otilde;&ocirc;&Ocirc;"
                                "&uacute;&Uacute;&uuml;&Uuml;&ccedil;&Ccedil;");
    EXPECT_EQ(CodificaHTML(letras), entidades);
    EXPECT_EQ(DecodificaHTML(entidades), letras);
    // The tag comes through unchanged: the function encodes accented letters and does not escape
    // markup.
    EXPECT_EQ(CodificaHTML(u("Ação <b>")), u("A&ccedil;&atilde;o <b>"));
    // Other references and letters outside the table are left alone.
    EXPECT_EQ(DecodificaHTML(u("&amp; &nbsp; &egrave; &AACUTE;")), u("&amp; &nbsp; &egrave; &AACUTE;"));
    EXPECT_EQ(CodificaHTML(u("èñ")), u("èñ"));
}

TEST(UtilsText, EmailInvalido)
{
    struct Case { const char* email; bool invalido; };
    const Case cases[] = {
        {"joao@empresa.com.br", false}, {"a@b.c", false}, {"maria.silva@rh.org", false},
        {"@empresa.com", true},   // starts with "@"
        {"joao@empresa", true},   // no "." after the "@"
        {"joao@empresa.", true},  // the "." is the last character
        {"joao@.com", true},      // the "." right after the "@"
        {"joao.empresa.com", true}, {"", true}, {"joao@", true},
    };
    // The function answers true for a bad address, so the table's flag means "rejected", not
    // "accepted".
    for (const Case& c : cases) EXPECT_EQ(EmailInvalido(u(c.email)), c.invalido) << c.email;
}

// The rows around 11222333000181 break one thing at a time. Its first twelve digits, weighted
// 5,4,3,2,9,8,7,6,5,4,3,2, sum to 102; 102 mod 11 is 3, and 11 - 3 gives the check digit 8. With
// that 8 included and the weights starting at 6, the sum is 120, the remainder 10 and the second
// digit 1.
TEST(UtilsText, ValidaCNPJ)
{
    struct Case { const char* cnpj; bool valido; };
    const Case cases[] = {
        {"11222333000181", true}, {"00000000000191", true}, {"11444777000161", true},
        {"60746948000112", true}, {"33000167000101", true},
        {"11222333000182", false},  // second check digit wrong
        {"11222333000171", false},  // first check digit wrong
        {"1122233300018", false},   // 13 digits
        {"112223330001810", false}, // 15 digits
        {"11.222.333/0001-81", false},
        {"1122233300018A", false},  // not digits: not a CNPJ
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidaCNPJ(u(c.cnpj)), c.valido) << c.cnpj;
    // The formatted number is refused in the table above, so callers holding one must strip it to
    // digits first, as here.
    EXPECT_TRUE(ValidaCNPJ(SomenteNumeros(u("11.222.333/0001-81"))));
}

TEST(UtilsText, GeraIDUnicoIsTimeBasedAndIncreasing)
{
    // 15/06/2024 12:00 is day 45458 and a half since 30/12/1899.
    const QDateTime momento(QDate(2024, 6, 15), QTime(12, 0));
    // The number is the day count times 100,000,000: 45458.5 becomes 4545850000000. The next line
    // is the same number in hexadecimal, padded with zeros to 14 digits.
    EXPECT_EQ(talvane::utils::idUnicoDe(momento, false), u("4545850000000"));
    EXPECT_EQ(talvane::utils::idUnicoDe(momento, true), u("00042269C64280"));

    const QString a = GeraIDUnico(true);
    // Taken straight after the first, so the strict comparison below also covers two calls that
    // fall very close together in time.
    const QString b = GeraIDUnico(true);
    static const QRegularExpression hex14(QStringLiteral("^[0-9A-F]{14}$"));
    EXPECT_TRUE(hex14.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(hex14.match(b).hasMatch()) << b.toStdString();
    EXPECT_GT(b.toLongLong(nullptr, 16), a.toLongLong(nullptr, 16));
    const QString d = GeraIDUnico(false);
    bool ok = false;
    // The decimal form is compared with the hexadecimal one by value, which works because both
    // write the same kind of number and differ in base alone.
    EXPECT_GT(d.toLongLong(&ok), b.toLongLong(nullptr, 16));
    EXPECT_TRUE(ok);
}

TEST(UtilsText, GeraTextoAleatorioUsesOnlyTheChosenAlphabets)
{
    struct Case { bool lower, upper, digits; const char* pattern; };
    const Case cases[] = {
        {true, false, false, "^[a-y]{200}$"},
        {false, true, false, "^[A-Y]{200}$"},
        {false, false, true, "^[0-9]{200}$"},
        {true, true, true, "^[a-yA-Y0-9]{200}$"},
    };
    for (const Case& c : cases) {
        const QString t = GeraTextoAleatorio(200, c.lower, c.upper, c.digits);
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(t).hasMatch()) << t.toStdString();
    }
    // Every letter of the alphabets turns up (z never does), and texts differ.
    QSet<QChar> seen;
    // With 60 possible characters, 5000 even draws give about 83 of each, so a missing one points
    // to the alphabet and not to chance.
    for (QChar ch : GeraTextoAleatorio(5000, true, true, true)) seen.insert(ch);
    EXPECT_EQ(seen.size(), 25 + 25 + 10);
    EXPECT_NE(GeraTextoAleatorio(120, true, true, true), GeraTextoAleatorio(120, true, true, true));
    // With no alphabet chosen there is nothing to draw from, and the result is empty whatever
    // length was asked for.
    EXPECT_EQ(GeraTextoAleatorio(10, false, false, false), QString());
    EXPECT_EQ(GeraTextoAleatorio(0, true, true, true), QString());
}

TEST(UtilsText, Colours)
{
    // The text is in red, green, blue order, while the number keeps red in its lowest byte:
    // "33FF99" becomes 0x99FF33.
    EXPECT_EQ(HexParaCor(u("33FF99")), 0x99FF33);
    EXPECT_EQ(HexParaCor(u("FA7883")), 0x8378FA);
    EXPECT_EQ(HexParaCor(u("ffffff")), 0xFFFFFF);
    EXPECT_EQ(HexParaCor(u("000000")), 0);
    EXPECT_EQ(talvane::utils::corParaQColor(HexParaCor(u("33FF99"))), QColor(0x33, 0xFF, 0x99));
    // 15329769 is 0xE9E9E9, three equal bytes of 233. A grey cannot show a swapped byte order,
    // which is what the line above is for.
    EXPECT_EQ(talvane::utils::corParaQColor(15329769), QColor(233, 233, 233));
    for (const char* bad : {"GG0000", "33FF9Z", "1234", ""}) {
        try {
            HexParaCor(u(bad));
            // Reached when the call returns normally, so a bad text that is quietly accepted fails
            // the test too.
            ADD_FAILURE() << "no error for " << bad;
        } catch (const talvane::utils::UtilsError& e) {
            EXPECT_TRUE(e.message().contains(u("hexadecimal"))) << e.message().toStdString();
        }
    }
    for (int i = 0; i < 200; ++i) {
        const int c = CorAleatoria();
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 16777215);
    }
}

TEST(UtilsText, GeraMD5)
{
    // Empty text still has a digest, and the digits A to F are in upper case; stored digests
    // compared as text depend on that case.
    EXPECT_EQ(GeraMD5(QString()), u("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(GeraMD5(u("abc")), u("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(GeraMD5(u("ação")), GeraMD5(u("a??o")));   // characters above 127 become "?"
}

TEST(UtilsText, PasswordHashes)
{
    // The programs' cost, not the minimum every other test hashes at.
    DefineCustoSenha(CustoSenha::Interativo);
    const QString senha = u("Coração@2024");
    const QString hash = HashSenha(senha);
    // The prefix pins the algorithm, its version, 65536 KiB of memory and two passes. A change to
    // the cost setting has to be matched here.
    EXPECT_TRUE(hash.startsWith(u("$argon2id$v=19$m=65536,t=2,"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(senha));
    EXPECT_TRUE(VerificaSenha(senha, hash));
    EXPECT_FALSE(VerificaSenha(u("coração@2024"), hash));
    EXPECT_NE(HashSenha(senha), hash);   // salted
    EXPECT_FALSE(VerificaSenha(u("x"), QString()));
    EXPECT_FALSE(VerificaSenha(u("x"), u("x")));   // a stored text that is no hash never matches
    // A hash made at the tests' minimum cost still verifies at either setting.
    DefineCustoSenha(CustoSenha::MinimoDeTeste);
    const QString barato = HashSenha(senha);
    EXPECT_TRUE(barato.startsWith(u("$argon2id$v=19$m=8,t=1,"))) << barato.toStdString();
    DefineCustoSenha(CustoSenha::Interativo);
    // The cost is written inside the hash, so checking a password does not depend on the setting
    // in force. Hashes made before a change of cost keep working.
    EXPECT_TRUE(VerificaSenha(senha, barato));
    EXPECT_FALSE(VerificaSenha(u("x"), barato));
    // The cost outlives this test, so it goes back to the minimum for those that follow. The
    // checks above are EXPECTs, which carry on after a failure; an ASSERT would leave early and
    // skip this line.
    DefineCustoSenha(CustoSenha::MinimoDeTeste);
}
