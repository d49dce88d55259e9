// Files, folders and the version text.

#include "core/ui/Utils.h"
#include "texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the scope of a test.
class EnvGuard {
public:
    // The old value and the fact that it was set are both read before the body overwrites the
    // variable. qgetenv gives an empty array for an unset variable as well as for an empty one, so
    // had_ is what tells them apart. Only the name's pointer is kept, so it must outlive the
    // guard, as string literals do.
    EnvGuard(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A failed open is fatal only for this helper: ASSERT_TRUE returns from writeFile and the calling
// test goes on. The file is closed when f goes out of scope, so the data is on disk by the time
// the caller looks at it.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(UtilsFile, PastaTemporariaIsPrivateToTheUser)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Declared after base, so it is destroyed first: TMPDIR is back to its old value before the
    // folder it names is removed.
    EnvGuard tmp("TMPDIR", base.path().toUtf8());

    const QString pasta = PastaTemporaria();
    EXPECT_EQ(pasta, base.path() + u("/talvane-") + QString::number(getuid()) + u("/"));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type, so the folder must open for
    // its owner and for nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(PastaTemporaria(), pasta);   // the second call finds it
}

TEST(UtilsFile, PastaTemporariaRefusesAFolderPlantedAsALink)
{
    QTemporaryDir base;
    QTemporaryDir other;
    QTemporaryDir cache;
    ASSERT_TRUE(base.isValid() && other.isValid() && cache.isValid());
    const QString planted = base.path() + u("/talvane-") + QString::number(getuid());
    // The link takes exactly the name the function would build for this user, and it points to a
    // real folder. A check that followed the link would therefore accept it.
    ASSERT_TRUE(QFile::link(other.path(), planted));
    EnvGuard tmp("TMPDIR", base.path().toUtf8());
    EnvGuard xdg("XDG_CACHE_HOME", cache.path().toUtf8());

    const QString pasta = PastaTemporaria();
    // With the shared name refused, the folder comes from XDG_CACHE_HOME instead.
    EXPECT_EQ(pasta, cache.path() + u("/talvane/tmp/"));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
}

TEST(UtilsFile, PastaTemporariaFailsWithAMessageWhenNoFolderCanBeUsed)
{
    // The shared name is taken by a link, and the cache folder is a file.
    QTemporaryDir base;
    QTemporaryDir other;
    ASSERT_TRUE(base.isValid() && other.isValid());
    ASSERT_TRUE(QFile::link(other.path(), base.path() + u("/talvane-") + QString::number(getuid())));
    const QString cache = base.filePath(u("cache"));
    // A plain file here means that no folder can be created below it, so the second choice fails
    // too.
    writeFile(cache, "um arquivo");
    EnvGuard tmp("TMPDIR", base.path().toUtf8());
    EnvGuard xdg("XDG_CACHE_HOME", cache.toUtf8());

    // Never an empty text that a file name would follow into "/".
    try {
        const QString pasta = PastaTemporaria();
        ADD_FAILURE() << "no error; folder \"" << pasta.toStdString() << "\"";
    } catch (const talvane::utils::UtilsError& e) {
        EXPECT_TRUE(e.message().startsWith(u("Não há uma pasta temporária disponível"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(cache + u("/talvane/tmp"))) << e.message().toStdString();
    }
    // Callers that do without one get an empty text and the reason.
    QString motivo;
    // Given a pointer, the function reports through it instead of throwing. A null pointer selects
    // the same behaviour with the reason dropped.
    EXPECT_EQ(PastaTemporaria(&motivo), QString());
    EXPECT_TRUE(motivo.startsWith(u("Não há uma pasta temporária disponível")));
    EXPECT_EQ(PastaTemporaria(nullptr), QString());
}

TEST(UtilsFile, FileSizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString five = dir.filePath(u("cinco.txt"));
    const QString empty = dir.filePath(u("vazio.txt"));
    writeFile(five, "12345");
    writeFile(empty, "");
    const QString missing = dir.filePath(u("nao-existe.txt"));

    EXPECT_EQ(TamanhoArquivo(five), 5);
    // An empty file gives 0, which must stay distinct from the -1 for a missing file or a folder.
    EXPECT_EQ(TamanhoArquivo(empty), 0);
    EXPECT_EQ(TamanhoArquivo(missing), -1);
    EXPECT_EQ(TamanhoArquivo(dir.path()), -1);

    EXPECT_EQ(TamanhoArquivoStream(five), 5);
    // The stream variant has no -1 result for a missing file: it throws, and the message names the
    // path.
    try {
        TamanhoArquivoStream(missing);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const talvane::utils::UtilsError& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
}

TEST(UtilsFile, NamesAndExtensions)
{
    struct Case { const char* caminho; const char* nome; };
    const Case nomes[] = {
        {"/home/rh/curriculo.pdf", "curriculo.pdf"},
        {"C:\\Dados\\foto.jpg", "foto.jpg"},
        {"http://servidor/pasta/arquivo.doc", "arquivo.doc"},
        {"pasta/sub\\misto.txt", "misto.txt"},
        {"semcaminho.txt", "semcaminho.txt"},
        {"pasta/", ""},
        {"", ""},
    };
    for (const Case& c : nomes) EXPECT_EQ(ExtraiNomeArquivo(u(c.caminho)), u(c.nome)) << c.caminho;

    // Case is reused with nome as the expected extension. Without a dot the whole name comes back,
    // a final dot gives an empty text, and letter case is kept.
    const Case extensoes[] = {
        {"relatorio.PDF", "PDF"}, {"copia.tar.gz", "gz"}, {"semponto", "semponto"}, {".config", "config"}, {"fim.", ""},
    };
    for (const Case& c : extensoes) EXPECT_EQ(ExtraiExtensao(u(c.caminho)), u(c.nome)) << c.caminho;
}

TEST(UtilsFile, VersionText)
{
    // The third and fourth parts are cut to their first two digits and a missing fourth part
    // becomes 0: 202 turns into 20, 123 into 12 and 4567 into 45.
    EXPECT_EQ(talvane::utils::formataVersao(u("2.0.202")), u("2.0.20.0"));
    EXPECT_EQ(talvane::utils::formataVersao(u("1.2.3.4")), u("1.2.3.4"));
    EXPECT_EQ(talvane::utils::formataVersao(u("10.11.123.4567")), u("10.11.12.45"));
    EXPECT_EQ(RetornaVersaoAplicativo(), talvane::utils::formataVersao(QStringLiteral(TALVANE_VERSION)));
}
