// The offline database wizard: field checks, the settings file (no password in
// it, digest check), connecting with the status light, building the local
// tables from the script tables in one transaction, and the copy with its lists.

#include "arquivoshostis.h"
#include "controle.h"
#include "cofreteste.h"
#include "core/access/controle.h"
#include "core/access/direitos.h"
#include "core/data/sqlquery.h"
#include "core/settings.h"
#include "shell/offlineconfig.h"
#include "shell/offlinetables.h"
#include "shell/udmOff.h"
#include "shell/ufrmConfigurarBancoOffline.h"
#include "testdb.h"
#include "session/udm.h"
#include "moduletest.h"
#include "core/ui/scriptedmessages.h"
#include "dialogosalvar.h"
#include "botoes.h"
#include "teclado.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::clicaAba;
using talvane::test::escolheNaLista;
using talvane::test::dm;

namespace {

// Every file below `pasta` that holds `segredo`.
QStringList arquivosCom(const QString& pasta, const QByteArray& segredo) {
    QStringList out;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(segredo)) out << f.fileName();
    }
    return out;
}

class Assistente : public ::testing::Test {
protected:
    void SetUp() override {
        central = std::make_unique<TestDatabase>();
        empresa = central->createCompany();
        central->conn().execute("INSERT INTO Colaborador (EmpresaID, Nome) VALUES (:E, 'Ana')", {{"E", empresa}});
        central->conn().forceClose();
        modulo = std::make_unique<Tdm>(central->settings(), ConnectionSettings{Engine::MySQL});
        dm = modulo.get();
        dm->EmpresaID = empresa;
        off = std::make_unique<TdmOff>(dm->sessao);
        dm->sessao.modulos.guarda(off.get());
        w = new TfrmConfigurarBancoOffline(dm->sessao);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
    }
    void TearDown() override {
        delete w;
        off.reset();
        modulo.reset();
    }

    QString arquivo(const QString& nome) const { return dir.path() + QLatin1Char('/') + nome; }

    // A field's text typed over as the user types it.
    static void digitaEm(QLineEdit* campo, const QString& texto) { talvane::test::substituiNoCampo(campo, texto); }
    // A command of the window pressed with a click on its button.
    void pressiona(QAction* acao) { talvane::test::clicaComando(w, acao); }

    // Fills the script tables: `n` scripts in each table; BancoDadosOutro
    // starts with the local tables of the copy.
    void scripts(int n, const QString& ultimoRuim = QString()) {
        SqlConnection& c = *dm->sqlConnMSSQL;
        int ordem = 1;
        const QStringList tabelas = offline::scriptsTabelasLocais(Engine::SQLite);
        for (const QString& t : tabelas)
            c.execute("INSERT INTO BancoDadosOutro (Ordem, Script) VALUES (:O, :S)", {{"O", ordem++}, {"S", t}});
        for (const char* tabela : {"BancoDadosOutro", "BancoDadosProjetos", "BancoDadosRelacionamento"})
            for (int i = 0; i < n; ++i)
                c.execute(QStringLiteral("INSERT INTO %1 (Ordem, Script) VALUES (:O, :S)").arg(tabela),
                          {{"O", ordem++}, {"S", QStringLiteral("CREATE TABLE extra%1 (x INTEGER); INSERT INTO extra%1 VALUES (1)").arg(ordem)}});
        if (!ultimoRuim.isEmpty())
            c.execute("INSERT INTO BancoDadosRelacionamento (Ordem, Script) VALUES (:O, :S)", {{"O", ordem++}, {"S", ultimoRuim}});
    }

    // Connects to a new SQLite file of the test folder.
    void conecta() {
        escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"), "SQLite");
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), arquivo("local.db"));
        ui::ScriptedMessages m;
        pressiona(test::controle<QAction>(w, "actTestarConexao"));
        ASSERT_TRUE(m.saw("Conexão realizada com sucesso!"));
    }

    QTemporaryDir dir;
    talvane::test::CofreTeste cofre;
    std::unique_ptr<TestDatabase> central;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmOff> off;
    TfrmConfigurarBancoOffline* w = nullptr;
    int empresa = 0;
};

TEST_F(Assistente, FieldChecksStopAtTheFirstFailureAndFocusItsField) {
    escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"), "PostgreSQL"); // server, login and password are typed
    struct Caso { const char* servidor; const char* banco; int tipo; const char* login; const char* senha; const char* msg; QLineEdit* campo; };
    const Caso casos[] = {
        {"  ", "b", 0, "l", "s", "Necessário preencher o nome do servidor.",
         test::controle<QLineEdit>(w, "edtNomeServidor")},
        {"srv", " ", 0, "l", "s", "Necessário preencher o nome do banco de dados.",
         test::controle<QLineEdit>(w, "edtNomeBanco")},
        {"srv", "b", 0, "", "s", "Necessário preencher o login do servidor.", test::controle<QLineEdit>(w, "edtLogin")},
        {"srv", "b", 0, "l", " ", "Necessário preencher o senha do servidor.", test::controle<QLineEdit>(w, "edtSenha")},
        {"serviço", "b", 0, "l", "s", "O nome do servidor não pode ter acento.",
         test::controle<QLineEdit>(w, "edtNomeServidor")},
        {"srv", "balanço", 0, "l", "s", "O nome do banco de dados não pode ter acento.",
         test::controle<QLineEdit>(w, "edtNomeBanco")},
        {"srv", "b", 0, "joão", "s", "O login não pode ter acento.", test::controle<QLineEdit>(w, "edtLogin")},
        {"srv", "b", 0, "l", "pão", "A senha não pode ter acento.", test::controle<QLineEdit>(w, "edtSenha")},
        {"srv", "b", 1, "", "", nullptr, nullptr}, // the system account: no login nor password
        {"srv", "b", 0, "l", "s", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        ui::ScriptedMessages m;
        escolheNaLista(test::controle<QComboBox>(w, "cmbTipoAut"),
                       test::controle<QComboBox>(w, "cmbTipoAut")->itemText(c.tipo));
        digitaEm(test::controle<QLineEdit>(w, "edtNomeServidor"), QString::fromUtf8(c.servidor));
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), QString::fromUtf8(c.banco));
        if (c.tipo == 0) { // the system account takes no login nor password
            digitaEm(test::controle<QLineEdit>(w, "edtLogin"), QString::fromUtf8(c.login));
            digitaEm(test::controle<QLineEdit>(w, "edtSenha"), QString::fromUtf8(c.senha));
        }
        // "Criar .txt" checks the fields before it asks where to save.
        pressiona(test::controle<QAction>(w, "actNovoTxt"));
        const bool ok = !m.recorded.isEmpty() && m.recorded.constLast().kind == QStringLiteral("save");
        EXPECT_EQ(ok, c.msg == nullptr) << c.servidor << " " << c.banco;
        if (!c.msg) continue;
        ASSERT_EQ(m.recorded.size(), 1);
        EXPECT_EQ(m.recorded[0].text, QString::fromUtf8(c.msg));
        EXPECT_EQ(m.recorded[0].caption, "Atenção");
        EXPECT_EQ(m.recorded[0].icon, ui::Icon::Information);
        EXPECT_EQ(w->focusWidget(), c.campo) << c.msg;
    }
    // Choosing the system account empties and disables login and password.
    escolheNaLista(test::controle<QComboBox>(w, "cmbTipoAut"), "SQL Server", talvane::test::Escolha::Teclas);
    digitaEm(test::controle<QLineEdit>(w, "edtLogin"), "x");
    escolheNaLista(test::controle<QComboBox>(w, "cmbTipoAut"), "Windows", talvane::test::Escolha::Teclas);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtLogin")->text().isEmpty());
    EXPECT_FALSE(test::controle<QLineEdit>(w, "edtLogin")->isEnabled());
    EXPECT_FALSE(test::controle<QLineEdit>(w, "edtSenha")->isEnabled());
}

TEST_F(Assistente, SettingsFileKeepsItsLinesButNoPassword) {
    // The file names the server and the login: the user's alone, under the usual umask too.
    struct Umask {
        mode_t anterior = ::umask(022);
        ~Umask() { ::umask(anterior); }
    } usual;
    struct Caso { int motor; int tipo; int linhas; };
    for (const Caso c : {Caso{1, 0, 7}, Caso{1, 1, 5}, Caso{0, 1, 5}}) {
        ui::ScriptedMessages m;
        escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"),
                       test::controle<QComboBox>(w, "cmbMotor")->itemText(c.motor));
        if (c.motor == 1) digitaEm(test::controle<QLineEdit>(w, "edtNomeServidor"), "servidor-local");
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), "talvane_offline");
        escolheNaLista(test::controle<QComboBox>(w, "cmbTipoAut"),
                       test::controle<QComboBox>(w, "cmbTipoAut")->itemText(c.tipo));
        if (c.tipo == 0) {
            digitaEm(test::controle<QLineEdit>(w, "edtLogin"), "projetos");
            digitaEm(test::controle<QLineEdit>(w, "edtSenha"), "Segredo-123");
        }
        const QString f = arquivo(QStringLiteral("config%1%2.txt").arg(c.motor).arg(c.tipo));
        m.files << f;
        pressiona(test::controle<QAction>(w, "actNovoTxt"));
        ASSERT_TRUE(m.saw("Arquivo criado com sucesso!"));
        EXPECT_EQ(QFileInfo(f).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
        const QByteArray bytes = arq.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        const QList<QByteArray> linhas = bytes.split('\n');
        EXPECT_EQ(linhas.size() - 1, c.linhas);
        EXPECT_FALSE(bytes.contains(offline::criptografaConfig("Segredo-123").toUtf8()));
        if (c.linhas == 7) {
            EXPECT_EQ(linhas[6], "\r");   // the password line is empty
        }

        // Empty the fields and load the file back: no message, no connection.
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actLimpar"));
        EXPECT_TRUE(test::controle<QLineEdit>(w, "edtNomeBanco")->text().isEmpty());
        m.clear();
        m.files << f;
        pressiona(test::controle<QAction>(w, "actUsarTxt"));
        for (const auto& r : m.recorded) EXPECT_EQ(r.kind, "open") << r.text.toStdString();
        EXPECT_FALSE(off->sqlConOffline->isOpen());
        EXPECT_EQ(test::controle<QComboBox>(w, "cmbMotor")->currentIndex(), c.motor);
        EXPECT_EQ(test::controle<QComboBox>(w, "cmbTipoAut")->currentIndex(), c.tipo);
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtNomeBanco")->text(), "talvane_offline");
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtNomeServidor")->text(), c.motor == 1 ? "servidor-local" : "SQLite");
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtLogin")->text(), c.tipo == 0 ? "projetos" : "");
        // The password comes from the keyring, and is in no file.
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtSenha")->text(), c.tipo == 0 ? "Segredo-123" : "");
        EXPECT_EQ(arquivosCom(dir.path(), "Segredo-123"), QStringList());
        EXPECT_EQ(arquivosCom(AppSettings::configDir(), "Segredo-123"), QStringList());
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtLogin")->isEnabled(), c.tipo == 0);
    }
}

// Without a keyring the password of a server login is asked for when the copy
// connects, used, and kept nowhere: not in the settings file, not in
// config.txt. A password an older version left in the settings file leaves it.
TEST_F(Assistente, WithoutAKeyringThePasswordIsAskedForAndKeptInNoFile) {
    cofre.responde = false;
    const QByteArray segredo = "Senha-Do-Servidor-Offline-47";
    // The target: a PostgreSQL database of the test server, or a server that does not answer.
    std::unique_ptr<TestDatabase> alvo;
    ConnectionSettings s(Engine::PostgreSQL);
    s.host = "127.0.0.1";
    s.port = 1;
    s.database = "nada";
    s.user = "projetos";
    s.password = QString::fromLatin1(segredo);
    if (TestDatabase::postgresAvailable()) {
        alvo = std::make_unique<TestDatabase>(Engine::PostgreSQL, false);
        s = alvo->settings();
    }
    offline::ConfigOffline c;
    c.empresaId = empresa;
    c.tipoAut = "0";
    c.banco = s.database;
    c.servidor = s.port > 0 ? QStringLiteral("%1:%2").arg(s.host).arg(s.port) : s.host;
    c.login = s.user;
    offline::gravaConfig(arquivo("config.txt"), c);

    ui::ScriptedMessages m;
    m.files << arquivo("config.txt");
    pressiona(test::controle<QAction>(w, "actUsarTxt"));
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtLogin")->text(), s.user);
    EXPECT_TRUE(test::controle<QLineEdit>(w, "edtSenha")->text().isEmpty()); // no keyring: nothing to fill in

    // Cancelling the question connects nothing.
    m.clear();
    pressiona(test::controle<QAction>(w, "actTestarConexao"));
    ASSERT_EQ(m.recorded.size(), 1);
    EXPECT_EQ(m.recorded[0].kind, "input");
    EXPECT_FALSE(off->sqlConOffline->isOpen());

    m.clear();
    m.inputs << s.password;
    pressiona(test::controle<QAction>(w, "actTestarConexao"));
    ASSERT_FALSE(m.recorded.isEmpty());
    EXPECT_EQ(m.recorded[0].kind, "input");
    EXPECT_TRUE(m.recorded[0].text.contains(s.user));
    EXPECT_EQ(off->sqlConOffline->settings().password, s.password);
    if (alvo) {
        EXPECT_TRUE(m.saw("Conexão realizada com sucesso!"));
        EXPECT_TRUE(off->sqlConOffline->isOpen());
    } else {
        EXPECT_TRUE(m.saw("Conexão não realizada"));
    }
    m.files << arquivo("config2.txt");
    pressiona(test::controle<QAction>(w, "actNovoTxt")); // config.txt written again with the password typed
    EXPECT_TRUE(QFile::exists(arquivo("config2.txt")));
    EXPECT_TRUE(cofre.senhas.isEmpty());
    const QByteArray usado = s.password.toUtf8();
    EXPECT_EQ(arquivosCom(dir.path(), usado), QStringList());
    EXPECT_EQ(arquivosCom(AppSettings::configDir(), usado), QStringList());

    // An older version's [Offline] Senha moves to the keyring and leaves the file.
    cofre.responde = true;
    AppSettings::setValue("Offline/Servidor", "srv");
    AppSettings::setValue("Offline/Banco", "b");
    AppSettings::setValue("Offline/Login", "l");
    AppSettings::setValue("Offline/Senha", QString::fromLatin1(segredo));
    offline::retiraSenhaDoArquivo();
    EXPECT_EQ(offline::senhaOfflineGuardada("srv", "b", "l"), QString::fromLatin1(segredo));
    EXPECT_EQ(arquivosCom(AppSettings::configDir(), segredo), QStringList());
    EXPECT_FALSE(AppSettings::value("Offline/Senha").isValid());
}

// The desktop's save dialog: a name typed without ".txt" is asked about as
// the file it will be, once.
TEST_F(Assistente, NameWithoutExtensionAsksBeforeReplacingTheTxtFile) {
    escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"), "SQLite");
    digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), "talvane_offline");
    const QString existente = arquivo("config.txt");
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outro programa\r\n");
    }
    for (const QMessageBox::StandardButton resposta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(resposta == QMessageBox::No ? "No" : "Yes");
        test::DialogoSalvarReal m;
        test::UsuarioDoDialogo usuario;
        usuario.nome = arquivo("config");
        usuario.resposta = resposta;
        usuario.comeca();
        pressiona(test::controle<QAction>(w, "actNovoTxt"));
        test::fechaDialogosAbertos();
        EXPECT_TRUE(usuario.pergunta.contains("config.txt")) << usuario.pergunta.toStdString();
        EXPECT_FALSE(m.saw("já existe"));   // asked once, by the dialog
        if (resposta == QMessageBox::No) {
            // The existing file stays as it was and nothing is reported as written.
            EXPECT_FALSE(m.saw("Arquivo criado com sucesso!"));
            QFile f(existente);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "outro programa\r\n");
        } else {
            EXPECT_TRUE(m.saw("Arquivo criado com sucesso!"));
            offline::ConfigOffline c;
            EXPECT_EQ(offline::leConfig(existente, &c), offline::LeituraConfig::Ok);
            EXPECT_EQ(c.banco, "talvane_offline");
        }
    }
    EXPECT_FALSE(QFile::exists(arquivo("config")));
}

TEST_F(Assistente, LoadingAFileAsksNothingAndLoadsIt) {
    // A settings file whose name has no extension, beside a ".txt" of the same
    // name: loading reads the chosen file without any question about replacing.
    offline::ConfigOffline c;
    c.empresaId = empresa;
    c.tipoAut = "1";
    c.banco = "carregado";
    c.servidor = "SQLite";
    offline::gravaConfig(arquivo("config"), c);
    {
        QFile outro(arquivo("config.txt"));
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
        outro.write("outro programa\r\n");
    }
    ui::ScriptedMessages m;
    m.files << arquivo("config");
    pressiona(test::controle<QAction>(w, "actUsarTxt"));
    ASSERT_EQ(m.recorded.size(), 1);
    EXPECT_EQ(m.recorded[0].kind, "open");
    EXPECT_EQ(test::controle<QLineEdit>(w, "edtNomeBanco")->text(), "carregado");
    EXPECT_EQ(test::controle<QComboBox>(w, "cmbTipoAut")->currentIndex(), 1);
    QFile outro(arquivo("config.txt"));
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), "outro programa\r\n");
}

TEST_F(Assistente, ChangedOrMalformedSettingsFilesAreRefused) {
    offline::ConfigOffline c;
    c.empresaId = 1234;
    c.tipoAut = "0";
    c.banco = "offline";
    c.servidor = "srv";
    c.login = "u";
    const QString bom = arquivo("bom.txt");
    offline::gravaConfig(bom, c);
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();

    auto grava = [&](const QString& nome, QList<QByteArray> l) {
        QFile g(arquivo(nome));
        g.open(QIODevice::WriteOnly);
        g.write(l.join('\n'));
        return arquivo(nome);
    };
    auto carrega = [&](const QString& nome) {
        ui::ScriptedMessages m;
        m.files << nome;
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), "antes");
        pressiona(test::controle<QAction>(w, "actUsarTxt"));
        EXPECT_EQ(test::controle<QLineEdit>(w, "edtNomeBanco")->text(), "antes");
        return m.texts().join('|');
    };
    // One digit changed in any line fails the digest test.
    for (int i = 1; i < 6; ++i) {
        QList<QByteArray> l = linhas;
        QByteArray& linha = l[i];
        char& digito = linha[linha.size() - 2];   // the last digit, before the CR
        digito = digito == '9' ? '8' : char(digito + 1);
        EXPECT_EQ(carrega(grava(QStringLiteral("alterado%1.txt").arg(i), l)),
                  "Impossível utilizar arquivo!\n\nO arquivo de configuração foi alterado e está corrompido.") << i;
    }
    {   // The digest line itself.
        QList<QByteArray> l = linhas;
        l[0][3] = l[0][3] == '0' ? '1' : '0';
        EXPECT_TRUE(carrega(grava("digesto.txt", l)).contains("foi alterado"));
    }
    {   // Six lines.
        QList<QByteArray> l = linhas;
        l.removeAt(6);
        EXPECT_EQ(carrega(grava("seis.txt", l)),
                  "Impossível utilizar arquivo!\n\nSelecione um arquivo de configuração válido.");
    }
    {   // A piece that is not a number: the error box.
        QList<QByteArray> l = linhas;
        l[3] = ".abc\r";
        EXPECT_TRUE(carrega(grava("letras.txt", l)).contains("não é um valor válido"));
    }
    // Far larger than any settings file, with or without a size to read first:
    // refused at once as an invalid file.
    const QString grande = arquivo("grande.txt");
    {
        QFile g(grande);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        ASSERT_TRUE(g.write(linhas.join('\n')) > 0);
        ASSERT_TRUE(g.resize(qint64(300) * 1024 * 1024));
    }
    talvane::test::ArquivosHostis hostis(QStringLiteral(".txt"));
    ASSERT_TRUE(hostis.ok());
    QStringList enormes{grande};
    for (const auto& h : hostis.todos()) enormes << h.caminho;
    for (const QString& nome : enormes) {
        QElapsedTimer relogio;
        relogio.start();
        QString dito;
        // A pipe is not waited on (opening it would wait for a writer).
        EXPECT_TRUE(talvane::test::semEsperarFila(hostis.fila(), [&] { dito = carrega(nome); })) << nome.toStdString();
        EXPECT_EQ(dito, "Impossível utilizar arquivo!\n\nSelecione um arquivo de configuração válido.")
            << nome.toStdString();
        // Refused without reading the file (reading it all took over a minute).
        EXPECT_LT(relogio.elapsed(), 20000) << nome.toStdString();
    }
}

TEST_F(Assistente, ConnectingTurnsTheLightAndAllowsThePages) {
    {
        ui::ScriptedMessages m;
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 2);
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 0);
        EXPECT_TRUE(m.saw("Necessário conectar-se ao banco de dados."));
    }
    {   // A server that does not answer.
        ui::ScriptedMessages m;
        escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"), "PostgreSQL", talvane::test::Escolha::Teclas);
        digitaEm(test::controle<QLineEdit>(w, "edtNomeServidor"), "127.0.0.1:1");
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), "nada");
        escolheNaLista(test::controle<QComboBox>(w, "cmbTipoAut"), "SQL Server", talvane::test::Escolha::Teclas);
        digitaEm(test::controle<QLineEdit>(w, "edtLogin"), "x");
        digitaEm(test::controle<QLineEdit>(w, "edtSenha"), "y");
        pressiona(test::controle<QAction>(w, "actTestarConexao"));
        EXPECT_EQ(m.texts(), QStringList{"Conexão não realizada, verifique os parametros."});
        EXPECT_EQ(test::controle<talvane::LuzConexao>(w, "shape")->estado(), LuzConexao::Vermelho);
        EXPECT_EQ(test::controle<QAction>(w, "actTestarConexao")->text(), "&Conectar");
    }
    conecta();
    EXPECT_EQ(test::controle<talvane::LuzConexao>(w, "shape")->estado(), LuzConexao::Verde);
    EXPECT_EQ(test::controle<QAction>(w, "actTestarConexao")->text(), "Des&conectar");
    EXPECT_EQ(test::controle<QAction>(w, "actTestarConexao")->toolTip(), "Desconectar Banco de Dados");
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 2);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 2);
    EXPECT_EQ(test::controle<QListWidget>(w, "lstLista")->count(), 21);
    pressiona(test::controle<QAction>(w, "actTestarConexao"));
    EXPECT_FALSE(off->sqlConOffline->isOpen());
    EXPECT_EQ(test::controle<talvane::LuzConexao>(w, "shape")->estado(), LuzConexao::Vermelho);
}

// The central database's own file is refused when connecting: the copy could
// only ever write into the central data.
TEST_F(Assistente, TheCentralDatabaseCannotBeConnectedAsTheOfflineCopy) {
    const ConnectionSettings c = central->settings();
    if (c.engine == Engine::SQLite) {
        escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"), "SQLite");
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), c.database);
    } else {
        escolheNaLista(test::controle<QComboBox>(w, "cmbMotor"), "PostgreSQL");
        digitaEm(test::controle<QLineEdit>(w, "edtNomeServidor"),
                 c.port > 0 ? QStringLiteral("%1:%2").arg(c.host).arg(c.port) : c.host);
        digitaEm(test::controle<QLineEdit>(w, "edtNomeBanco"), c.database);
        escolheNaLista(test::controle<QComboBox>(w, "cmbTipoAut"), "SQL Server");
        digitaEm(test::controle<QLineEdit>(w, "edtLogin"), c.user);
        digitaEm(test::controle<QLineEdit>(w, "edtSenha"), c.password);
    }
    ui::ScriptedMessages m;
    pressiona(test::controle<QAction>(w, "actTestarConexao"));
    EXPECT_EQ(m.texts(), QStringList{offline::DestinoCentral().message()});
    EXPECT_EQ(m.recorded[0].caption, "Atenção");
    EXPECT_FALSE(off->sqlConOffline->isOpen());
    EXPECT_EQ(test::controle<talvane::LuzConexao>(w, "shape")->estado(), LuzConexao::Vermelho);
    EXPECT_EQ(test::controle<QAction>(w, "actTestarConexao")->text(), "&Conectar");
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 2);
    EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 0);
}

TEST_F(Assistente, TablesAreBuiltFromTheScriptTablesInOneTransaction) {
    { // The copy's connection lost while the tables' page is in front: back to page 1.
        conecta();
        clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 1);
        ASSERT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 1);
        off->sqlConOffline->close();
        ui::ScriptedMessages m;
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actCriarEsquema"));
        EXPECT_TRUE(m.saw("Banco de dados não conectado."));
        EXPECT_EQ(test::controle<QTabWidget>(w, "pgcPadrao")->currentIndex(), 0);
    }
    scripts(10, "CREATE TABLE quebrada (");  // a failing last script
    conecta();
    std::vector<int> posicoes;
    QObject::connect(test::controle<QProgressBar>(w, "ProgressBar"), &QProgressBar::valueChanged,
                     [&](int v) { posicoes.push_back(v); });
    {
        ui::ScriptedMessages m;
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actCriarEsquema"));
        ASSERT_EQ(m.recorded.size(), 2);
        EXPECT_EQ(m.recorded[1].caption, "Aviso");
        EXPECT_EQ(m.recorded[1].icon, ui::Icon::Error);
        EXPECT_EQ(offline::contaTabelasLocais(*off->sqlConOffline), 0);   // nothing stayed
        EXPECT_EQ(test::controle<QLabel>(w, "lblAcao")->text(), TfrmConfigurarBancoOffline::textoOcioso());
    }
    // Up to 33 scripts per table leave the bar at 0.
    EXPECT_TRUE(posicoes.empty() || *std::max_element(posicoes.begin(), posicoes.end()) == 0);
    dm->sqlConnMSSQL->execute("DELETE FROM BancoDadosRelacionamento WHERE Script LIKE 'CREATE TABLE quebrada%'");
    dm->sqlConnMSSQL->execute("INSERT INTO BancoDadosProjetos (Ordem, Script) SELECT Ordem + 1000, 'SELECT 1' FROM BancoDadosOutro");
    {
        ui::ScriptedMessages m;
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actCriarEsquema"));
        EXPECT_EQ(m.texts().last(), "Tabelas Criadas com Sucesso!");
        EXPECT_EQ(offline::contaTabelasLocais(*off->sqlConOffline), 22 + 30);
        EXPECT_EQ(test::controle<QProgressBar>(w, "ProgressBar")->value(), 0);
    }
    // BancoDadosProjetos now holds 32 + 10 rows: step 1, the bar moved.
    EXPECT_GT(*std::max_element(posicoes.begin(), posicoes.end()), 0);
    {   // A database that already has tables is left alone.
        ui::ScriptedMessages m;
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actCriarEsquema"));
        EXPECT_TRUE(m.saw("Impossível criar tabelas, pois o banco de dados selecionado já possui tabelas criadas."));
    }
}

TEST_F(Assistente, CopyRunsEveryTableWithActionsHeldAndRefillsTheLists) {
    scripts(0);
    conecta();
    {
        ui::ScriptedMessages m;
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actCriarEsquema"));
    }
    clicaAba(test::controle<QTabWidget>(w, "pgcPadrao"), 2);
    bool livreDurante = false;
    QObject::connect(test::controle<QProgressBar>(w, "pgbCopia"), &QProgressBar::valueChanged, [&] {
        livreDurante = livreDurante || test::controle<QAction>(w, "actAtualizar")->isEnabled() ||
                       test::controle<QAction>(w, "actCriarEsquema")->isEnabled() ||
                       test::controle<QAction>(w, "actFechar")->isEnabled();
    });
    {
        ui::ScriptedMessages m;
        m.answers << true;
        pressiona(test::controle<QAction>(w, "actAtualizar"));
        EXPECT_EQ(m.texts().last(), "Tabelas atualizadas com sucesso!");
    }
    EXPECT_FALSE(livreDurante);
    EXPECT_TRUE(test::controle<QAction>(w, "actAtualizar")->isEnabled());
    EXPECT_EQ(test::controle<QListWidget>(w, "lstLista")->count(), 21);
    EXPECT_EQ(test::controle<QListWidget>(w, "lstAtualizada")->count(), 0);
    EXPECT_EQ(off->sqlConOffline->scalar("SELECT Nome FROM Colaborador").toString(), "Ana");

    // A missing table: the copier's message, then the copy ends in the error box.
    off->sqlConOffline->execute("DROP TABLE EquipeMembro");
    ui::ScriptedMessages m;
    m.answers << true;
    pressiona(test::controle<QAction>(w, "actAtualizar"));
    ASSERT_EQ(m.recorded.size(), 3);
    EXPECT_EQ(m.recorded[1].text, "Impossível atualizar tabelas, poís a tabela \"EquipeMembro\" não foi encontrada.");
    EXPECT_EQ(m.recorded[1].caption, "Atenção");
    EXPECT_EQ(m.recorded[1].icon, ui::Icon::Information);
    EXPECT_EQ(m.recorded[2].caption, "Aviso");
    EXPECT_EQ(m.recorded[2].icon, ui::Icon::Error);
    EXPECT_FALSE(m.recorded[2].text.isEmpty());
    EXPECT_FALSE(m.saw("Tabelas atualizadas com sucesso!"));
    EXPECT_EQ(test::controle<QListWidget>(w, "lstLista")->count(), 21);
    EXPECT_EQ(test::controle<QListWidget>(w, "lstAtualizada")->count(), 0);
}

// The wizard writes a settings file and the local database: where the user
// may only consult none of that runs, and each level takes away its tags
// (creating 1, copying 5, deleting the tables 4).
TEST_F(Assistente, WhatWritesIsWithheldByTheLevel) {
    struct Caso { int nivel; bool cria, copia, exclui; };
    const Caso casos[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, false}, {4, true, true, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nivel);
        dm->sessao.direitos = access::DireitosAcesso(
            {{41, QStringLiteral("actDataBaseConfig"), QStringLiteral("frmConfigurarBancoOffline"), {}, {}, QStringLiteral("T"), false, k.nivel}});
        auto* j = new TfrmConfigurarBancoOffline(dm->sessao);
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        EXPECT_EQ(test::controle<QAction>(j, "actNovoTxt")->isEnabled(), k.cria);
        EXPECT_EQ(test::controle<QAction>(j, "actCriarEsquema")->isEnabled(), k.cria);
        EXPECT_EQ(test::controle<QAction>(j, "actAtualizar")->isEnabled(), k.copia);
        EXPECT_EQ(test::controle<QAction>(j, "actResetarDataBase")->isEnabled(), k.exclui);
        EXPECT_TRUE(test::controle<QAction>(j, "actTestarConexao")->isEnabled());
        ui::ScriptedMessages m;
        // "Criar .txt" pressed with empty fields: the field check answers where it runs.
        // A level that hides it leaves nothing to press.
        if (auto* b = j->findChild<QToolButton*>(QStringLiteral("btnNovoTxt")); test::alcancavel(b))
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(!m.recorded.isEmpty(), k.cria) << m.texts().join(" | ").toStdString();
        // "Excluir Tabelas" is offered by no control of the window: only its
        // state by level is seen here.
        delete j;
    }
    dm->sessao.direitos = access::DireitosAcesso();
}

} // namespace
