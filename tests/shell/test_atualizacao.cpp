// Client side of updating: the module per edition, the newest offered version,
// when the update program is started and with which command line, the marker
// files of a finished download, the process test, the update-watch window and
// the clear messages when the client's folder cannot take an update.
//
// A temporary folder stands for the client's folder; in it a small shell
// script stands in for the update program and writes the command line it
// received into a file.

#include "core/data/connection.h"
#include "controle.h"
#include "core/data/sqlquery.h"
#include "moduletest.h"
#include "install/NomesAtualizacao.h"
#include "shell/AtualizacaoCliente.h"
#include "shell/ufrmAtualizacao.h"
#include "shell/ufrmPrincipal.h"
#include "core/ui/janelaaberta.h"
#include "testdb.h"
#include "session/udm.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace talvane;
using namespace talvane::data;
using talvane::test::TestDatabase;
using talvane::test::dm;

namespace {

bool writeFile(const QString& path, const QByteArray& content, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(content);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return true;
}

class AtualizacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TestDatabase>();
        empresaID = db->createCompany();
        db->conn().forceClose();
        module = std::make_unique<talvane::test::InstalledModule>(db->settings());
        dm->EmpresaID = empresaID;
        dm->UsuarioID = 7;

        ASSERT_TRUE(pasta.isValid());
        previousLocal = localAtualizacao();
        // A name of its own per run, so that another test run's stand-in is
        // never taken for ours by the process test (the kernel keeps 15 characters).
        programa = QStringLiteral("nvt%1").arg(::getpid());
        localAtualizacao().pastaCliente = pasta.path();
        localAtualizacao().executavelCliente = QStringLiteral("talvane");
        localAtualizacao().programa = programa;
        // Writes its arguments atomically so a poll never sees half a line.
        ASSERT_TRUE(writeFile(pasta.filePath(programa),
                              "#!/bin/sh\nprintf '%s' \"$*\" > \"$PWD/argumentos.tmp\" && mv \"$PWD/argumentos.tmp\" \"$PWD/argumentos.txt\"\n",
                              true));
    }
    void TearDown() override {
        if (corredor.state() != QProcess::NotRunning) {
            corredor.kill();
            corredor.waitForFinished(3000);
        }
        localAtualizacao() = previousLocal;
        module.reset();
    }

    void publicar(int versao, const QString& modulo, bool atualizar) {
        db->conn().execute(QStringLiteral("INSERT INTO Atualizacao (Versao, Arquivo, modulo, Atualizar) "
                                          "VALUES (:v, :a, :m, :t)"),
                           {{QStringLiteral("v"), versao},
                            {QStringLiteral("a"), QStringLiteral("http://127.0.0.1/pacote")},
                            {QStringLiteral("m"), modulo},
                            {QStringLiteral("t"), atualizar}});
        db->conn().forceClose();
    }

    QString argumentosArquivo() const { return pasta.filePath(QStringLiteral("argumentos.txt")); }

    // The command line the stand-in received; empty when it was not started
    // within the wait.
    QString argumentosRecebidos(int esperaMs = 5000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < esperaMs) {
            QFile f(argumentosArquivo());
            if (f.open(QIODevice::ReadOnly)) {
                const QString s = QString::fromUtf8(f.readAll());
                f.close();
                QFile::remove(argumentosArquivo());
                // Let the stand-in end, or the next start would find it still running.
                QElapsedTimer fim;
                fim.start();
                while (ProcessoEmExecucao(programa) && fim.elapsed() < 3000) QThread::msleep(10);
                return s;
            }
            QThread::msleep(20);
        }
        return {};
    }
    // The stand-in was not started. The client starts it detached, a call
    // that returns once the program runs: a stand-in it started runs by now
    // (known by its name; one the test runs itself aside) or has already
    // written its line, so nothing needs to be waited for.
    bool naoIniciado() {
        for (const ProcessoEmExecucaoInfo& p : ProcessosDoExecutavel(programa))
            if (p.pid != corredor.processId()) return false;
        return !QFile::exists(argumentosArquivo()) && !QFile::exists(pasta.filePath(QStringLiteral("argumentos.tmp")));
    }

    QString linhaDownload() const { return QStringLiteral("d talvane 7 %1 Dururodi").arg(empresaID); }
    QString linhaAplicar() const { return QStringLiteral("a talvane 7 %1 Dururodi").arg(empresaID); }

    // Runs a process known by the update program's name until the test ends.
    void simularProgramaRodando() {
        QTemporaryDir* outra = new QTemporaryDir;
        outraPasta.reset(outra);
        const QString script = outra->filePath(programa);
        ASSERT_TRUE(writeFile(script, "#!/bin/sh\nwhile :; do sleep 0.2; done\n", true));
        corredor.start(script, {});
        ASSERT_TRUE(corredor.waitForStarted(3000));
        QElapsedTimer t;
        t.start();
        while (!ProcessoEmExecucao(programa) && t.elapsed() < 3000) QThread::msleep(20);
        ASSERT_TRUE(ProcessoEmExecucao(programa));
    }

    int linhasErroLog() {
        return int(test::countAndClose(db->conn(), QStringLiteral("SELECT COUNT(*) FROM AtualizacaoErroLog")));
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<talvane::test::InstalledModule> module;
    int empresaID = 0;
    QTemporaryDir pasta;
    std::unique_ptr<QTemporaryDir> outraPasta;
    QProcess corredor;
    LocalAtualizacao previousLocal;
    QString programa;
    ui::ScriptedMessages msgs;
};

TEST(AtualizacaoModulo, WordCodeAndLocalNumberPerEdition) {
    struct Caso { const char* edicao; const char* palavra; const char* codigo; int versao; };
    const Caso casos[] = {
        {"T", "Dururodi", "T", 202},
        {"CV", "Vozevavuzeru", "R", 2},
        {"A", "Dururodi", "T", 202},
        {"cv", "Dururodi", "T", 202}, // the edition is compared exactly
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edicao);
        const ModuloAtualizacao m = moduloAtualizacao(QString::fromLatin1(c.edicao));
        EXPECT_EQ(m.palavra, QString::fromLatin1(c.palavra));
        EXPECT_EQ(m.codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(m.versaoLocal, c.versao);
    }
}

TEST(AtualizacaoModulo, UpdateProgramIsFoundByAbsolutePathBesideTheClient) {
    const LocalAtualizacao anterior = localAtualizacao();
    localAtualizacao() = LocalAtualizacao{};
    EXPECT_EQ(caminhoProgramaAtualizacao(), QCoreApplication::applicationDirPath() + QStringLiteral("/novira"));
    EXPECT_TRUE(QFileInfo(caminhoProgramaAtualizacao()).isAbsolute());
    EXPECT_EQ(executavelClienteAtualizacao(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(arquivoMarcadorDownloadOK(QStringLiteral("Dururodi")),
              QCoreApplication::applicationDirPath() + QStringLiteral("/UpdateFiles/Dururodi/ConfigNoviraOK.pll"));
    localAtualizacao() = anterior;
}

TEST(AtualizacaoProcesso, FindsRunningProgramsByNameInAnyCase) {
    const QString proprio = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(proprio));
    EXPECT_TRUE(ProcessoEmExecucao(proprio.toUpper()));
    EXPECT_TRUE(ProcessoEmExecucao(QStringLiteral("  ") + proprio + QStringLiteral(" ")));
    EXPECT_FALSE(ProcessoEmExecucao(proprio + QStringLiteral("x")));
    EXPECT_FALSE(ProcessoEmExecucao(proprio.left(proprio.size() - 1)));
    EXPECT_FALSE(ProcessoEmExecucao(QString()));
}

TEST_F(AtualizacaoTest, NewestOfferedVersionOfTheModuleCountsOnlyRowsToUpdate) {
    EXPECT_EQ(UltimaVersaoPublicada(*dm->sqlConnMSSQL, QStringLiteral("T")), 0);
    publicar(300, QStringLiteral("T"), false);
    EXPECT_EQ(UltimaVersaoPublicada(*dm->sqlConnMSSQL, QStringLiteral("T")), 0);
    publicar(150, QStringLiteral("T"), true);
    publicar(250, QStringLiteral("T"), true);
    publicar(5, QStringLiteral("R"), true);
    EXPECT_EQ(UltimaVersaoPublicada(*dm->sqlConnMSSQL, QStringLiteral("T")), 250);
    EXPECT_EQ(UltimaVersaoPublicada(*dm->sqlConnMSSQL, QStringLiteral("R")), 5);
    // A text made to look like SQL is only a value.
    EXPECT_EQ(UltimaVersaoPublicada(*dm->sqlConnMSSQL, QStringLiteral("T' OR '1'='1")), 0);
}

TEST_F(AtualizacaoTest, SignInStartsTheDownloadOnlyWhenANewerVersionIsOffered) {
    // No row, an equal and an older version: up to date.
    VerificarAtualizacao(dm->sessao);
    EXPECT_TRUE(naoIniciado());
    publicar(202, QStringLiteral("T"), true);
    publicar(500, QStringLiteral("T"), false);
    publicar(900, QStringLiteral("R"), true);
    VerificarAtualizacao(dm->sessao);
    EXPECT_TRUE(naoIniciado());
    EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());

    publicar(203, QStringLiteral("T"), true);
    VerificarAtualizacao(dm->sessao);
    EXPECT_FALSE(naoIniciado()) << "a stand-in just started is seen at once";
    EXPECT_EQ(argumentosRecebidos(), linhaDownload());
    EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());
    EXPECT_TRUE(msgs.recorded.isEmpty());

    // A failed download is not read: without the success marker it starts again.
    ASSERT_TRUE(writeFile(arquivoMarcadorDownloadFalha(QStringLiteral("Dururodi")), "Erro ao realizar Download do Sistema!"));
    VerificarAtualizacao(dm->sessao);
    EXPECT_EQ(argumentosRecebidos(), linhaDownload());
}

TEST_F(AtualizacaoTest, NothingIsStartedWhileTheUpdateProgramRuns) {
    publicar(203, QStringLiteral("T"), true);
    simularProgramaRodando();
    EXPECT_TRUE(ProcessoEmExecucao(programa.toUpper()));
    VerificarAtualizacao(dm->sessao);
    EXPECT_TRUE(naoIniciado());
    EXPECT_EQ(IniciarProgramaAtualizacao(QStringLiteral("d"), 7, empresaID, QStringLiteral("Dururodi")),
              ResultadoInicioAtualizacao::JaRodando);
    ASSERT_TRUE(writeFile(arquivoMarcadorDownloadOK(QStringLiteral("Dururodi")), "Download Realizado Com Sucesso!"));
    ASSERT_TRUE(writeFile(arquivoPacoteAtualizacao(QStringLiteral("Dururodi")), "nova versao"));
    VerificarAtualizacao(dm->sessao);
    EXPECT_TRUE(naoIniciado());
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST_F(AtualizacaoTest, FinishedDownloadIsAppliedWhenItsBuildHoldsData) {
    publicar(203, QStringLiteral("T"), true);
    ASSERT_TRUE(writeFile(arquivoMarcadorDownloadOK(QStringLiteral("Dururodi")), "Download Realizado Com Sucesso!"));
    ASSERT_TRUE(writeFile(arquivoPacoteAtualizacao(QStringLiteral("Dururodi")), "nova versao"));
    VerificarAtualizacao(dm->sessao);
    EXPECT_EQ(argumentosRecebidos(), linhaAplicar());
    EXPECT_TRUE(QFile::exists(arquivoMarcadorDownloadOK(QStringLiteral("Dururodi"))));
    EXPECT_EQ(linhasErroLog(), 0);
}

TEST_F(AtualizacaoTest, EmptyOrMissingBuildIsDiscardedLoggedAndDownloadedAgain) {
    publicar(203, QStringLiteral("T"), true);
    const QString marcador = arquivoMarcadorDownloadOK(QStringLiteral("Dururodi"));
    const QString pacote = arquivoPacoteAtualizacao(QStringLiteral("Dururodi"));
    for (const bool pacoteExiste : {true, false}) {
        SCOPED_TRACE(pacoteExiste ? "empty build" : "missing build");
        const int antes = linhasErroLog();
        ASSERT_TRUE(writeFile(marcador, "Download Realizado Com Sucesso!"));
        if (pacoteExiste) {
            ASSERT_TRUE(writeFile(pacote, QByteArray()));
        }
        VerificarAtualizacao(dm->sessao);
        EXPECT_TRUE(naoIniciado());
        EXPECT_FALSE(QFile::exists(marcador));
        EXPECT_FALSE(QFile::exists(pacote));
        EXPECT_EQ(linhasErroLog(), antes + 1);
        EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());
        // The next sign-in downloads again.
        VerificarAtualizacao(dm->sessao);
        EXPECT_EQ(argumentosRecebidos(), linhaDownload());
    }
    SqlQuery q(&db->conn(), QStringLiteral("SELECT Validado, EmpresaID, UsuarioID, Modulo, DataHora FROM AtualizacaoErroLog"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(QStringLiteral("Validado")).toInt(), 0);
    EXPECT_EQ(q.value(QStringLiteral("EmpresaID")).toInt(), empresaID);
    EXPECT_EQ(q.value(QStringLiteral("UsuarioID")).toInt(), 7);
    EXPECT_EQ(q.value(QStringLiteral("Modulo")).toString(), QStringLiteral("P"));
    EXPECT_FALSE(q.value(QStringLiteral("DataHora")).isNull());
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

// A download folder reached through a symbolic link is never discarded
// through it: the update program, which refuses it in a box, is started
// instead, and the folder it points to keeps what it holds.
TEST_F(AtualizacaoTest, ADownloadFolderBehindALinkIsNotDiscardedThroughIt) {
    publicar(203, QStringLiteral("T"), true);
    QTemporaryDir fora;
    ASSERT_TRUE(fora.isValid());
    const QString marcadorFora = QDir(fora.filePath(QStringLiteral("Dururodi"))).filePath(atualizacao::kMarcadorOK);
    const QString pacoteFora = QDir(fora.filePath(QStringLiteral("Dururodi"))).filePath(atualizacao::kPacote);
    ASSERT_TRUE(writeFile(marcadorFora, "Download Realizado Com Sucesso!"));
    ASSERT_TRUE(writeFile(pacoteFora, QByteArray()));
    ASSERT_TRUE(QFile::link(fora.path(), pasta.filePath(atualizacao::kPastaDownloads)));
    VerificarAtualizacao(dm->sessao);
    EXPECT_EQ(argumentosRecebidos(), linhaAplicar());
    EXPECT_TRUE(QFile::exists(marcadorFora));
    EXPECT_TRUE(QFile::exists(pacoteFora));
    EXPECT_EQ(linhasErroLog(), 0);
}

TEST_F(AtualizacaoTest, FolderThatCannotTakeTheUpdateGivesAClearMessage) {
    publicar(203, QStringLiteral("T"), true);
    struct Caso { QString pasta; QString programa; const char* mensagem; };
    const Caso casos[] = {
        {pasta.filePath(QStringLiteral("nao-existe")), programa, "não foi encontrada"},
        // Nobody can create files in /proc, not even the superuser.
        {QStringLiteral("/proc"), programa, "não permite gravação"},
        {pasta.path(), programa + QStringLiteral("x"), "programa de atualização não foi encontrado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        msgs.clear();
        localAtualizacao().pastaCliente = c.pasta;
        localAtualizacao().programa = c.programa;
        VerificarAtualizacao(dm->sessao);
        ASSERT_EQ(msgs.recorded.size(), 1);
        EXPECT_TRUE(msgs.recorded[0].text.contains(u(c.mensagem))) << msgs.recorded[0].text.toStdString();
        EXPECT_TRUE(msgs.recorded[0].text.contains(QDir::toNativeSeparators(c.pasta)));
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
        EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());
    }
    EXPECT_TRUE(naoIniciado());
}

TEST_F(AtualizacaoTest, WatchWindowSaysWhenTheClientIsUpToDate) {
    TfrmPrincipal principal(*dm);
    publicar(202, QStringLiteral("T"), true);
    TfrmVerificaAtualizacao janela(dm->sessao, &principal);
    EXPECT_EQ(msgs.texts(), QStringList{u("O seu computador esta com a versão mais atual do sistema.")});
    EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Information);
    EXPECT_FALSE(test::controle<QTimer>(janela, "Timer")->isActive());
    EXPECT_EQ(test::controle<QTimer>(janela, "Timer")->interval(), 30000);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(principal.sttPrincipalPanel(2)->text().isEmpty());
    EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());
    EXPECT_TRUE(naoIniciado());
}

TEST_F(AtualizacaoTest, WatchWindowDownloadsPollsAndGoesAwayWhenTheDownloadIsComplete) {
    const QString publicada = u("Uma nova versão foi publicada.\n\n"
                                "Continue trabalhando, assim que terminar o download você será avisado(a).");
    const QString completo = u("Download Completo.\n\n"
                               "Para completar a atualização é necessário fechar o sistema e abri-lo novamente.");
    TfrmPrincipal principal(*dm);
    QLabel* status = principal.sttPrincipalPanel(2);
    publicar(203, QStringLiteral("T"), true);

    QPointer<TfrmVerificaAtualizacao> janela = new TfrmVerificaAtualizacao(dm->sessao, &principal);
    EXPECT_EQ(msgs.texts(), QStringList{publicada});
    EXPECT_TRUE(test::controle<QTimer>(janela, "Timer")->isActive());
    EXPECT_EQ(test::controle<QTimer>(janela, "Timer")->interval(), 30000);
    EXPECT_EQ(status->text(), u("Atualização: Baixando..."));
    EXPECT_EQ(argumentosRecebidos(), linhaDownload());
    EXPECT_FALSE(dm->sqlConnMSSQL->isOpen());

    // A tick without the marker starts the download again with the same command line.
    status->clear();
    janela->TimerTimer();
    EXPECT_EQ(status->text(), u("Atualização: Baixando..."));
    EXPECT_EQ(argumentosRecebidos(), linhaDownload());
    EXPECT_TRUE(test::controle<QTimer>(janela, "Timer")->isActive());

    // The first tick after the marker appears tells the user and releases the window.
    ASSERT_TRUE(writeFile(arquivoMarcadorDownloadOK(QStringLiteral("Dururodi")), "Download Realizado Com Sucesso!"));
    msgs.clear();
    janela->TimerTimer();
    EXPECT_EQ(msgs.texts(), QStringList{completo});
    EXPECT_FALSE(test::controle<QTimer>(janela, "Timer")->isActive());
    EXPECT_EQ(status->text(), u("Atualização: Download Concluido."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(ui::janelaAberta<TfrmVerificaAtualizacao>(), nullptr);
    EXPECT_TRUE(naoIniciado());

    // A new use of the command after the download finished: no timer, no start.
    msgs.clear();
    TfrmVerificaAtualizacao outra(dm->sessao, &principal);
    EXPECT_EQ(msgs.texts(), (QStringList{publicada, completo}));
    EXPECT_FALSE(test::controle<QTimer>(outra, "Timer")->isActive());
    EXPECT_EQ(status->text(), u("Atualização: Download Concluido."));
    EXPECT_TRUE(naoIniciado());
}

TEST_F(AtualizacaoTest, WatchWindowStopsPollingWhenTheFolderCannotTakeTheUpdate) {
    TfrmPrincipal principal(*dm);
    publicar(203, QStringLiteral("T"), true);
    localAtualizacao().pastaCliente = QStringLiteral("/proc");
    TfrmVerificaAtualizacao janela(dm->sessao, &principal);
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_TRUE(msgs.recorded[1].text.contains(u("não permite gravação")));
    EXPECT_FALSE(test::controle<QTimer>(janela, "Timer")->isActive());
    EXPECT_TRUE(principal.sttPrincipalPanel(2)->text().isEmpty());
}

} // namespace
