// Text files of other programs: Windows-1252 both ways, UTF-8 told apart from
// it (whole text and line by line, where a late non-UTF-8 line makes the
// reader start again), and the size bound refused before reading.

#include "core/utils/utils_codificacao.h"
#include "arquivoshostis.h"
#include "texto.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace talvane::utils;

namespace {

struct Lido {
    QStringList linhas;
    int reinicios = 0;
    qint64 ultimoProgresso = -1;
};

Lido leTudo(const QByteArray& bytes) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    Lido r;
    const QString erro = leLinhasTexto(
        b, {qint64(1) << 20, 4096}, u("um teste"),
        [&](int numero, const QString& l) {
            EXPECT_EQ(numero, r.linhas.size() + 1);
            r.linhas << l;
        },
        [&] {
            ++r.reinicios;
            r.linhas.clear();
        },
        [&](qint64 lidos, qint64) { r.ultimoProgresso = lidos; });
    EXPECT_TRUE(erro.isEmpty());
    return r;
}

} // namespace

TEST(Codificacao, Windows1252BothWays) {
    EXPECT_EQ(decodificaWindows1252("Gest\xe3o \x80 \x93x\x94 \x96\x97\x85\x99 \x8a\x9f"), u("Gestão € “x” –—…™ ŠŸ"));
    EXPECT_EQ(decodificaWindows1252("\x81\x8d\x8f\x90\x9d"),
              QString(QChar(0x81)) + QChar(0x8d) + QChar(0x8f) + QChar(0x90) + QChar(0x9d));
    EXPECT_EQ(codificaWindows1252(u("Gestão € “x” –")), QByteArray("Gest\xe3o \x80 \x93x\x94 \x96"));
    // Characters the code page lacks, one of them outside the basic plane, become one '?' each.
    EXPECT_EQ(codificaWindows1252(u("a→b😀c")), QByteArray("a?b?c"));
    EXPECT_EQ(codificaWindows1252(QString()), QByteArray());
}

TEST(Codificacao, ImportedTextIsUtf8WhenValidElseWindows1252) {
    struct Caso {
        QByteArray bytes;
        QString texto;
    } casos[] = {
        {"Compet\xc3\xaancia", u("Competência")},                // UTF-8 without a byte-order mark
        {"\xef\xbb\xbf" "Compet\xc3\xaancia\r\n", u("Competência\r\n")},   // with one: dropped
        {"Compet\xeancia \x80", u("Competência €")},             // not UTF-8: Windows-1252
        {"\xef\xbb\xbf" "Jos\xe9", u("José")},                    // a mark before Windows-1252 bytes is dropped too
        {"", QString()},
    };
    for (const Caso& c : casos) EXPECT_EQ(decodificaTextoImportado(c.bytes), c.texto) << c.bytes.toHex().toStdString();
}

TEST(Codificacao, LinesReadOneAtATime) {
    const Lido utf8 = leTudo("\xef\xbb\xbf" "um\r\nJos\xc3\xa9\n\nfim");
    EXPECT_EQ(utf8.linhas, (QStringList{u("um"), u("José"), QString(), u("fim")}));
    EXPECT_EQ(utf8.reinicios, 0);
    EXPECT_EQ(utf8.ultimoProgresso, 17);   // the whole file at the end

    // A Windows-1252 byte on the third line: the reader starts again and every line is Windows-1252.
    const Lido ansi = leTudo("\xc3\xa9\nb\nJos\xe9\r\n");
    EXPECT_EQ(ansi.linhas, (QStringList{u("Ã©"), u("b"), u("José")}));
    EXPECT_EQ(ansi.reinicios, 1);

    EXPECT_EQ(leTudo("a\n").linhas, QStringList{u("a")});
    EXPECT_EQ(leTudo("a\rb\n").linhas, QStringList{u("a\rb")});   // a lone CR does not end a line
    EXPECT_TRUE(leTudo("").linhas.isEmpty());
}

// A bounded read takes a regular file of at most the bound, and refuses,
// without waiting and without reading more than the bound + 1 bytes, a bigger
// one, a device that reports no size and never ends, a pipe with no writer and
// a folder.
TEST(Codificacao, BoundedReadTakesOnlyRegularFilesWithinTheBound) {
    QTemporaryDir dir;
    auto grava = [&](const char* nome, const QByteArray& bytes) {
        QFile f(dir.filePath(u(nome)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString fila = dir.filePath(u("fila"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString esparso = dir.filePath(u("esparso"));
    {
        QFile f(esparso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30));
    }
    const struct {
        QString arquivo;
        const char* recusa;  // nullptr: read
        QByteArray conteudo;
    } casos[] = {
        {grava("cabe.txt", QByteArray(100, 'a')), nullptr, QByteArray(100, 'a')},
        {grava("vazio.txt", QByteArray()), nullptr, QByteArray()},
        {grava("grande.txt", QByteArray(101, 'a')), "O arquivo grande.txt tem 101 bytes e não foi lido", {}},
        {u("/dev/zero"), "zero não é um arquivo comum e não foi lido.", {}},
        {fila, "fila não é um arquivo comum e não foi lido.", {}},
        {dir.path(), "não é um arquivo comum e não foi lido.", {}},
        {dir.filePath(u("falta.txt")), "Não foi possível ler o arquivo falta.txt: o arquivo ou a pasta não existe", {}},
        {esparso, "O arquivo esparso tem 1 GB e não foi lido", {}},
    };
    for (const auto& c : casos) {
        QByteArray lido("resto");
        QElapsedTimer t;
        t.start();
        QString msg;
        EXPECT_TRUE(talvane::test::semEsperarFila(fila, [&] { msg = leArquivoLimitado(c.arquivo, 100, u("um teste"), &lido); }))
            << "waited on " << c.arquivo.toStdString();
        EXPECT_LT(t.elapsed(), 2000) << c.arquivo.toStdString();
        if (c.recusa) {
            EXPECT_TRUE(msg.contains(u(c.recusa))) << msg.toStdString();
            EXPECT_TRUE(lido.isEmpty());
        } else {
            EXPECT_EQ(msg, QString()) << c.arquivo.toStdString();
            EXPECT_EQ(lido, c.conteudo);
        }
    }
}

TEST(Codificacao, SizeBoundNamedInTheMessage) {
    EXPECT_EQ(textoTamanho(12), u("12 bytes"));
    EXPECT_EQ(textoTamanho(qint64(256) << 20), u("256 MB"));
    EXPECT_EQ(textoTamanho(qint64(1) << 30), u("1 GB"));
    EXPECT_EQ(textoTamanho(1536), u("1,5 KB"));
    EXPECT_TRUE(arquivoGrandeDemais(u("/tmp/a.txt"), 100, 100, u("um arquivo")).isEmpty());
    EXPECT_EQ(arquivoGrandeDemais(u("/tmp/a.txt"), qint64(1) << 30, qint64(8) << 20, u("uma lista")),
              u("O arquivo a.txt tem 1 GB e não foi lido: o limite para uma lista é 8 MB."));
}

// The streaming sibling: the punch import opens its file with
// abreArquivoLimitado (the same refusals, a pipe never waited on) and reads it
// with leLinhasTexto, which bounds one line and the whole read, so that a
// device opened all the same (it reports no size) is refused, never taken for
// an empty file, and a line without end is not held.
TEST(Codificacao, StreamedReadOpensOnlyRegularFilesAndBoundsLinesAndTotal) {
    talvane::test::ArquivosHostis hostis(u(".txt"));
    ASSERT_TRUE(hostis.ok());
    for (const auto& h : hostis.todos()) {
        QFile f;
        QString msg;
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(talvane::test::semEsperarFila(
            hostis.fila(), [&] { msg = abreArquivoLimitado(h.caminho, qint64(256) << 20, u("um arquivo de pontos"), &f); }))
            << h.nome;
        EXPECT_LT(t.elapsed(), 2000) << h.nome;
        EXPECT_FALSE(msg.isEmpty()) << h.nome;
        EXPECT_FALSE(f.isOpen()) << h.nome;
    }
    QTemporaryDir dir;
    QFile bom(dir.filePath(u("bom.txt")));
    ASSERT_TRUE(bom.open(QIODevice::WriteOnly));
    bom.write("7;01/03/2024;08:00\n7;01/03/2024;12:00\n");
    bom.close();
    QFile f;
    ASSERT_EQ(abreArquivoLimitado(bom.fileName(), 1000, u("um teste"), &f), QString());
    QStringList linhas;
    EXPECT_EQ(leLinhasTexto(f, {1000, 100}, u("um teste"), [&](int, const QString& l) { linhas << l; }, {}), QString());
    EXPECT_EQ(linhas, (QStringList{u("7;01/03/2024;08:00"), u("7;01/03/2024;12:00")}));

    // The bounds of leLinhasTexto itself, whatever the device.
    struct Caso {
        const char* nome;
        QByteArray bytes;
        LimitesTexto limites;
        const char* recusa;   // nullptr: read
    } casos[] = {
        {"line at the bound", QByteArray(10, 'a') + "\r\n" + QByteArray(10, 'b'), {100, 10}, nullptr},
        {"line past the bound", QByteArray(11, 'a') + "\n", {100, 10}, "A linha 1 tem mais de 10 bytes"},
        {"line without end", QByteArray(5000, 'a'), {100000, 64}, "A linha 1 tem mais de 64 bytes"},
        {"file past the bound", QByteArray("abc\n").repeated(30), {100, 10}, "tem mais de 100 bytes e não foi lido"},
    };
    for (const Caso& c : casos) {
        QBuffer b;
        b.setData(c.bytes);
        b.open(QIODevice::ReadOnly);
        int n = 0;
        const QString msg = leLinhasTexto(b, c.limites, u("um teste"), [&](int, const QString&) { ++n; }, {});
        if (c.recusa) EXPECT_TRUE(msg.contains(u(c.recusa))) << c.nome << ": " << msg.toStdString();
        else EXPECT_EQ(msg, QString()) << c.nome;
    }

    // /dev/zero opened directly: refused by the line bound, not read as empty.
    QFile zero(u("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    int linhasZero = 0;
    const QString msg = leLinhasTexto(zero, {qint64(256) << 20, 4096}, u("um arquivo de pontos"),
                                      [&](int, const QString&) { ++linhasZero; }, {});
    EXPECT_TRUE(msg.contains(u("A linha 1 do arquivo zero tem mais de 4 KB"))) << msg.toStdString();
    EXPECT_EQ(linhasZero, 0);
}
