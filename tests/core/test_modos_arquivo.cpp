// File modes of what holds HR data or secrets: the embedded database with its
// -wal and -shm files and its folder, the settings files and their folder, all
// private from their creation; Excel exports follow the user's umask. A
// settings file that cannot be written is said, and stays as it was.

#include "core/data/arquivoprivado.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/export/excelexport.h"
#include "core/settings.h"
#include "core/ui/scriptedmessages.h"
#include "discopequeno.h"
#include "pastasomenteleitura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

using namespace talvane;
using namespace talvane::data;

namespace {

int modo(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// A umask for the test's duration (0: whatever is not asked for explicitly is open to all).
class Umask {
public:
    explicit Umask(mode_t m) : anterior_(::umask(m)) {}
    ~Umask() { ::umask(anterior_); }
private:
    mode_t anterior_;
};

// An environment variable for the test's duration.
class Ambiente {
public:
    Ambiente(const char* nome, const QString& valor) : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), anterior_(qgetenv(nome)) {
        qputenv(nome, QFile::encodeName(valor));
    }
    ~Ambiente() {
        if (tinha_) qputenv(nome_, anterior_);
        else qunsetenv(nome_);
    }
private:
    const char* nome_;
    bool tinha_;
    QByteArray anterior_;
};

TEST(ModosDeArquivo, TheEmbeddedDatabaseAndItsFolderArePrivate) {
    Umask aberta(0);
    QTemporaryDir tmp;
    Ambiente dados("TALVANE_DATA_DIR", tmp.filePath(QStringLiteral("novo/Talvane")));
    Ambiente config("TALVANE_CONFIG_DIR", tmp.filePath(QStringLiteral("sem-config")));
    const ConnectionSettings s = AppSettings::central();   // no settings file: the embedded database
    EXPECT_EQ(s.database, tmp.filePath(QStringLiteral("novo/Talvane/talvane.db")));
    EXPECT_EQ(modo(tmp.filePath(QStringLiteral("novo"))), 0700);
    EXPECT_EQ(modo(tmp.filePath(QStringLiteral("novo/Talvane"))), 0700);
    {
        SqlConnection c(QStringLiteral("modos"));
        c.setSettings(s);
        c.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
        c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        for (const char* sufixo : {"", "-wal", "-shm"}) {
            const QString f = s.database + QLatin1String(sufixo);
            EXPECT_EQ(modo(f), 0600) << f.toStdString();
        }
        c.forceClose();
    }
    // An existing folder is left as it is; a file keeps its mode when opened again.
    EXPECT_TRUE(criaPastaPrivada(tmp.path()));
    EXPECT_EQ(modo(s.database), 0600);
}

TEST(ModosDeArquivo, TheSettingsFileIsPrivateFromItsCreation) {
    Umask aberta(0);
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("cfg/Talvane"));
    Ambiente config("TALVANE_CONFIG_DIR", pasta);
    // Each kind of write creates the folder and the file private, and a rewrite keeps them so.
    AppSettings::setValue(QStringLiteral("Servicos/CepUrl"), QStringLiteral("https://cep.example/"));
    EXPECT_EQ(modo(tmp.filePath(QStringLiteral("cfg"))), 0700);
    EXPECT_EQ(modo(pasta), 0700);
    EXPECT_EQ(modo(AppSettings::configFile()), 0600);
    ConnectionSettings central(Engine::PostgreSQL);
    central.database = QStringLiteral("talvane");
    central.password = QStringLiteral("x");
    AppSettings::writeConnection(QStringLiteral("Central"), central);
    AppSettings::remove(QStringLiteral("Servicos"));
    EXPECT_EQ(modo(AppSettings::configFile()), 0600);
    EXPECT_EQ(AppSettings::central().database, QStringLiteral("talvane"));

    // A file an older version left open to others is closed before it is read.
    QFile::remove(AppSettings::configFile());
    {
        QFile f(AppSettings::configFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Central]\nEngine=sqlite\n");
    }
    ::chmod(QFile::encodeName(AppSettings::configFile()).constData(), 0644);
    AppSettings::central();
    EXPECT_EQ(modo(AppSettings::configFile()), 0600);
}

QByteArray conteudoDe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reason a settings write gave, empty when it did not fail.
QString falhaAoGravar(const std::function<void()>& grava) {
    try {
        grava();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return {};
}

// Under the usual umask every way of writing a settings file leaves it the
// user's alone, a file another version left open to others included; what
// the file held stays, and values that INI text must escape come back as
// they were written.
TEST(ModosDeArquivo, SettingsFilesAre0600UnderTheUsualUmask) {
    Umask usual(022);
    QTemporaryDir tmp;
    Ambiente config("TALVANE_CONFIG_DIR", tmp.filePath(QStringLiteral("cfg")));
    const QString outro = tmp.filePath(QStringLiteral("programa/talvane.ini"));
    const QString dificil = QStringLiteral("a;b=c, \"d\" \\ é ç % [x]");
    const struct {
        const char* como;
        QString arquivo;
        std::function<void()> grava;
    } casos[] = {
        {"setValue", AppSettings::configFile(), [&] { AppSettings::setValue(QStringLiteral("Servicos/CepUrl"), dificil); }},
        {"writeConnection", AppSettings::configFile(),
         [] {
             ConnectionSettings c(Engine::PostgreSQL);
             c.database = QStringLiteral("talvane");
             c.password = QStringLiteral("s;e=n\"ha");
             AppSettings::writeConnection(QStringLiteral("Central"), c);
         }},
        {"remove", AppSettings::configFile(), [] { AppSettings::remove(QStringLiteral("Servicos/Nada")); }},
        {"setValueIn", outro, [&] { AppSettings::setValueIn(outro, QStringLiteral("Login/Email"), dificil); }},
    };
    for (const auto& c : casos) {
        // Left open to others by an older version.
        if (QFile::exists(c.arquivo)) ::chmod(QFile::encodeName(c.arquivo).constData(), 0644);
        c.grava();
        EXPECT_EQ(modo(c.arquivo), 0600) << c.como;
        EXPECT_EQ(modo(QFileInfo(c.arquivo).absolutePath()), 0700) << c.como;
    }
    EXPECT_EQ(AppSettings::value(QStringLiteral("Servicos/CepUrl")).toString(), dificil);
    EXPECT_EQ(AppSettings::central().password, QStringLiteral("s;e=n\"ha"));
    EXPECT_EQ(AppSettings::valueIn(outro, QStringLiteral("Login/Email")).toString(), dificil);
    // Nothing left beside the files but the files.
    EXPECT_EQ(QDir(AppSettings::configDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("talvane.conf")});
}

// A settings write the system refuses (a read-only folder) or that runs out
// of disk is said with the reason, and the file keeps what it held.
TEST(ModosDeArquivo, AFailedSettingsWriteIsSaidAndKeepsTheFile) {
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath(QStringLiteral("cfg"));
    Ambiente config("TALVANE_CONFIG_DIR", pasta);
    AppSettings::setValue(QStringLiteral("Servicos/CepUrl"), QStringLiteral("https://antes/"));
    const QByteArray antes = conteudoDe(AppSettings::configFile());
    {
        test::PastaSomenteLeitura somenteLeitura(pasta);
        if (!somenteLeitura.pronta()) GTEST_SKIP() << "the folder could not be made read-only";
        for (const auto& grava : std::initializer_list<std::function<void()>>{
                 [] { AppSettings::setValue(QStringLiteral("Servicos/CepUrl"), QStringLiteral("https://depois/")); },
                 [] { AppSettings::remove(QStringLiteral("Servicos")); },
                 [] { AppSettings::writeConnection(QStringLiteral("Central"), ConnectionSettings(Engine::SQLite)); }}) {
            const QString erro = falhaAoGravar(grava);
            EXPECT_TRUE(erro.contains(QStringLiteral("não foram gravadas")) && erro.contains(QStringLiteral("talvane.conf")))
                << erro.toStdString();
            EXPECT_EQ(AppSettings::value(QStringLiteral("Servicos/CepUrl")).toString(), QStringLiteral("https://antes/"));
        }
    }
    EXPECT_EQ(conteudoDe(AppSettings::configFile()), antes);

    // A file far past any settings file's size is not rewritten from a part of it.
    const QString grande = tmp.filePath(QStringLiteral("grande.ini"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Login]\nEmail=ana@empresa.com.br\n");
        f.write(QByteArray(2 << 20, ';'));
    }
    const QByteArray grandeAntes = conteudoDe(grande);
    const QString recusa = falhaAoGravar(
        [&] { AppSettings::setValueIn(grande, QStringLiteral("Login/Email"), QStringLiteral("bia@empresa.com.br")); });
    EXPECT_TRUE(recusa.contains(QStringLiteral("não foi alterado"))) << recusa.toStdString();
    EXPECT_EQ(conteudoDe(grande), grandeAntes);

    // A full disk: the old file stays whole.
    const QString pequena = tmp.filePath(QStringLiteral("pequena"));
    test::DiscoPequeno disco(pequena, 64 * 1024);
    if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
    const QString arquivo = disco.arquivo(QStringLiteral("talvane.ini"));
    AppSettings::setValueIn(arquivo, QStringLiteral("Login/Email"), QStringLiteral("ana@empresa.com.br"));
    disco.enche();
    const QString erro = falhaAoGravar(
        [&] { AppSettings::setValueIn(arquivo, QStringLiteral("Login/Email"), QString(200 * 1024, QLatin1Char('x'))); });
    EXPECT_TRUE(erro.contains(QStringLiteral("O disco está cheio"))) << erro.toStdString();
    EXPECT_EQ(AppSettings::valueIn(arquivo, QStringLiteral("Login/Email")).toString(), QStringLiteral("ana@empresa.com.br"));
}

// The sheets hold salaries: a workbook is the user's alone whatever the umask,
// and a workbook written over another one is made private too.
TEST(ModosDeArquivo, ExcelExportsArePrivateWhateverTheUmask) {
    QTemporaryDir tmp;
    ClientDataSet ds;
    ds.addField(QStringLiteral("Nome"), FieldType::String, 40);
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ana"));
    ds.post();
    const QList<excel::GridColumn> colunas{{QStringLiteral("Nome"), QStringLiteral("Nome")}};
    for (const mode_t umask : {mode_t(077), mode_t(027), mode_t(022), mode_t(0)}) {
        Umask u(umask);
        const QString arquivo = tmp.filePath(QStringLiteral("export%1.xlsx").arg(umask, 0, 8));
        ui::ScriptedMessages msgs;
        msgs.files << arquivo;
        ASSERT_TRUE(ExportarGridParaExcel(colunas, &ds));
        EXPECT_EQ(modo(arquivo), 0600) << std::oct << umask;
    }
    const QString existente = tmp.filePath(QStringLiteral("export77.xlsx"));
    ::chmod(QFile::encodeName(existente).constData(), 0644);
    Umask u(022);
    ui::ScriptedMessages msgs;
    msgs.files << existente;
    ASSERT_TRUE(ExportarGridParaExcel(colunas, &ds));
    EXPECT_EQ(modo(existente), 0600);
}

} // namespace
