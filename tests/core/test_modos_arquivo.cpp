// File modes of what holds HR data or secrets: the embedded database with its
// -wal and -shm files and its folder, the settings file and its folder, all
// private from their creation; Excel exports follow the user's umask.

#include "core/data/arquivoprivado.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/export/excelexport.h"
#include "core/settings.h"
#include "core/ui/scriptedmessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
