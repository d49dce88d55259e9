// The update program `novira`: its command line, the download of the newest
// published build with its checksum from the loopback HTTP and FTP stand-ins,
// the markers, ending the running client (real child processes), putting the
// new build in place with a backup and the rollback of a failed step, and
// the program itself run as a process.
//
// A temporary folder stands for the client's folder; a shell script named like
// the client stands in for it (novirateste.h).

#include "core/data/connection.h"
#include "controle.h"
#include "core/settings.h"
#include "core/ui/scriptedmessages.h"
#include "core/utils/utils_file.h"
#include "install/AssinaturaAtualizacao.h"
#include "install/NomesAtualizacao.h"
#include "install/novira.h"
#include "install/ufrmNovira.h"
#include "novirateste.h"
#include "pastas.h"
#include "pastasomenteleitura.h"
#include "registrocapturado.h"
#include "discopequeno.h"
#include "testdb.h"
#include "pyserver.h"
#include "texto.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <cstdio>
#include <sys/resource.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvane;
using namespace talvane::install;
using namespace talvane::test;
namespace at = talvane::atualizacao;

namespace {

QByteArray sha256(const QByteArray& dados) { return QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex(); }

class NoviraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        db = std::make_unique<TestDatabase>();
        db->conn().forceClose();
        // A name of its own per run, so that another run's stand-in is never
        // taken for ours (the kernel keeps 15 characters of a command name).
        cliente = QStringLiteral("tvc%1").arg(::getpid());
        ASSERT_TRUE(gravaArquivo(caminhoCliente(), scriptCliente(QStringLiteral("antigo")), true));
        QFile::setPermissions(caminhoCliente(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        conteudoAntigo = leArquivo(caminhoCliente());
        // The new build records its start and ends.
        pacote = "#!/bin/sh\necho \"inicio novo $$ $PWD\" >> \"$(dirname \"$0\")/registro.txt\"\n";
        // A test machine: the build trusts the test key, with which these
        // packages are signed; the FTP stand-in speaks plain FTP only.
        AppSettings::setValue(QStringLiteral("Atualizacao/AceitaChaveDeTeste"), true);
        AppSettings::setValue(QStringLiteral("Atualizacao/FtpTls"), QStringLiteral("desligado"));
    }
    void TearDown() override {
        for (QProcess* p : processos) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(3000);
            }
            delete p;
        }
        // Stand-ins started detached by the program end by themselves (no "fica").
        QFile::remove(pasta.filePath(QStringLiteral("fica")));
    }

    QString caminhoCliente() const { return pasta.filePath(cliente); }
    QString palavra() const { return at::kPalavraTalentos; }
    QString pastaDownload() const { return at::pastaDownload(pasta.path(), palavra()); }
    QString pacoteBaixado() const { return at::arquivoPacote(pasta.path(), palavra()); }
    QString assinaturaBaixada() const { return at::arquivoAssinatura(pasta.path(), palavra()); }
    QString marcadorOK() const { return at::arquivoMarcadorOK(pasta.path(), palavra()); }
    QString marcadorFalha() const { return at::arquivoMarcadorFalha(pasta.path(), palavra()); }
    QStringList args(const QString& modo) const {
        return {modo, cliente, QStringLiteral("7"), QStringLiteral("3"), palavra()};
    }

    void publicar(int versao, const QString& arquivo, const QString& modulo = QStringLiteral("T"), bool atualizar = true) {
        db->conn().execute(QStringLiteral("INSERT INTO Atualizacao (Versao, Arquivo, modulo, Atualizar) VALUES (:v, :a, :m, :t)"),
                           {{QStringLiteral("v"), versao}, {QStringLiteral("a"), arquivo},
                            {QStringLiteral("m"), modulo}, {QStringLiteral("t"), atualizar}});
        db->conn().forceClose();
    }

    // A finished download waiting to be applied.
    void downloadPronto(const QByteArray& conteudo) {
        ASSERT_TRUE(gravaArquivo(pacoteBaixado(), conteudo));
        ASSERT_TRUE(gravaArquivo(assinaturaBaixada(), assinaturaDe(conteudo)));
        ASSERT_TRUE(gravaArquivo(marcadorOK(), at::kTextoMarcadorOK.toUtf8() + "\n"));
    }

    // Starts the stand-in client, running until a signal ends it, and waits
    // until it recorded its start (its signal handling is set by then): on a
    // busy machine the shell may not have read its first line for seconds
    // after the process appears. A stand-in that cannot write its folder (one
    // of another user) is waited for by name only.
    static constexpr int kEsperaInicioMs = 60000;
    qint64 clienteRodando(const QString& programa, const QStringList& argumentos = {}, bool registra = true) {
        gravaArquivo(pasta.filePath(QStringLiteral("fica")), "");
        auto* p = new QProcess;
        processos << p;
        p->setWorkingDirectory(pasta.path());
        p->start(programa, argumentos);
        EXPECT_TRUE(p->waitForStarted(kEsperaInicioMs));
        const qint64 pid = p->processId();
        const QString script = argumentos.isEmpty() ? programa : argumentos.last();
        EXPECT_TRUE(aguarda([&] {
            if (registra) return registrouInicio(QFileInfo(script).absolutePath(), pid);
            for (const ProcessoEmExecucaoInfo& i : ProcessosDoExecutavel(cliente))
                if (i.pid == pid) return true;
            return false;
        }, kEsperaInicioMs)) << "the stand-in " << script.toStdString() << " did not start";
        return pid;
    }

    struct Execucao {
        int codigo = -1;
        bool visivel = false;        // the window was shown
        bool noTopo = false;         // above every window
        QString status;              // last status text
        QStringList statusVistos;    // every status text shown
    };

    // Runs the window on a command line until it closes.
    Execucao roda(const QStringList& argumentos, std::optional<data::ConnectionSettings> central = std::nullopt,
                  int esperaEncerramentoMs = 10000) {
        ConfigNovira c;
        c.argumentos = argumentos;
        c.pastaCliente = pasta.path();
        c.central = central ? *central : db->settings();
        // Applying: the start timer comes first and the close timer after it,
        // in the program's order. A download starts nothing: its window
        // closes as soon as the close timer runs.
        c.intervaloAbrir = 30;
        c.intervaloFechar = argumentos.value(0) == QLatin1String("d") ? 0 : 80;
        c.esperaEncerramentoMs = esperaEncerramentoMs;
        TfrmNovira w(c);
        Execucao e;
        w.executa();
        e.visivel = w.isVisible();
        e.noTopo = w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        bool fim = w.terminado();
        QObject::connect(&w, &TfrmNovira::encerrado, [&](int) { fim = true; });
        QString ultimo;
        aguarda(
            [&] {
            if (test::controle<QLabel>(w, "lblStatus")->text() != ultimo) {
                ultimo = test::controle<QLabel>(w, "lblStatus")->text();
                e.statusVistos << ultimo;
            }
            return fim;
            },
            30000);
        EXPECT_TRUE(fim) << "the window did not close";
        e.codigo = w.codigoSaida();
        e.status = test::controle<QLabel>(w, "lblStatus")->text();
        return e;
    }

    QStringList arquivosDoDownload() const {
        return QDir(pastaDownload()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir pasta;
    std::unique_ptr<TestDatabase> db;
    QString cliente;
    QByteArray conteudoAntigo, pacote;
    QList<QProcess*> processos;
    ui::ScriptedMessages msgs;
};

// ---- Command line ---------------------------------------------------------------

TEST_F(NoviraTest, CommandLineIsCheckedBeforeAnythingIsDone) {
    struct Caso { QStringList args; bool aceito; const char* modo; const char* codigo; const char* motivo; };
    const QString c = cliente;
    const QString e = QStringLiteral("7"), m = QStringLiteral("3");
    const Caso casos[] = {
        {{}, true, "", "", ""},
        {{QStringLiteral("  ")}, true, "", "", ""},
        {{QStringLiteral("d"), c, e, m, QStringLiteral("Dururodi")}, true, "d", "T", ""},
        {{QStringLiteral("a"), c, e, m, QStringLiteral("Vozevavuzeru")}, true, "a", "R", ""},
        {{QStringLiteral(" a "), c, e, m, QStringLiteral("Dururodi")}, true, "a", "T", ""},
        {{QStringLiteral("D"), c, e, m, QStringLiteral("Dururodi")}, false, "", "", "Modo"},
        {{QStringLiteral("x")}, false, "", "", "Modo"},
        {{QStringLiteral("d"), c, e, m}, false, "", "", "cinco argumentos"},
        {{QStringLiteral("a"), c, e, m, QStringLiteral("Dururodi"), QStringLiteral("extra")}, false, "", "", "cinco argumentos"},
        {{QStringLiteral("a"), QStringLiteral("../") + c, e, m, QStringLiteral("Dururodi")}, false, "", "", "sem pastas"},
        {{QStringLiteral("a"), pasta.filePath(c), e, m, QStringLiteral("Dururodi")}, false, "", "", "sem pastas"},
        {{QStringLiteral("a"), QStringLiteral(".."), e, m, QStringLiteral("Dururodi")}, false, "", "", "sem pastas"},
        {{QStringLiteral("a"), QStringLiteral("outro"), e, m, QStringLiteral("Dururodi")}, false, "", "", "não foi encontrado"},
        {{QStringLiteral("a"), c.toUpper(), e, m, QStringLiteral("Dururodi")}, false, "", "", "não foi encontrado"},
        {{QStringLiteral("d"), c, e, m, QStringLiteral("dururodi")}, false, "", "", "Módulo"},
        {{QStringLiteral("d"), c, e, m, QStringLiteral("D")}, false, "", "", "Módulo"},
        {{QStringLiteral("d"), c, e, m, QStringLiteral("../Dururodi")}, false, "", "", "Módulo"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.args.join(QLatin1Char('|')).toStdString());
        QString erro;
        const auto a = LeArgumentosNovira(caso.args, pasta.path(), &erro);
        ASSERT_EQ(a.has_value(), caso.aceito) << erro.toStdString();
        if (a) {
            EXPECT_EQ(a->modo, QString::fromLatin1(caso.modo));
            EXPECT_EQ(a->codigo, QString::fromLatin1(caso.codigo));
        } else {
            EXPECT_TRUE(erro.contains(u(caso.motivo))) << erro.toStdString();
        }
    }
}

TEST_F(NoviraTest, BadArgumentsDeleteAndEndNothing) {
    downloadPronto(pacote);
    ASSERT_TRUE(gravaArquivo(at::arquivoBackup(pasta.path(), palavra()), "backup antigo"));
    const qint64 pid = clienteRodando(caminhoCliente());
    const QStringList casos[] = {
        {QStringLiteral("A"), cliente, QStringLiteral("7"), QStringLiteral("3"), palavra()},
        {QStringLiteral("a"), QStringLiteral("../") + cliente, QStringLiteral("7"), QStringLiteral("3"), palavra()},
        {QStringLiteral("a"), cliente, QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("..")},
        {QStringLiteral("d"), cliente, QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("Outro")},
        {QStringLiteral("a"), cliente},
    };
    for (const QStringList& a : casos) {
        SCOPED_TRACE(a.join(QLatin1Char('|')).toStdString());
        msgs.clear();
        const Execucao e = roda(a);
        EXPECT_EQ(e.codigo, TfrmNovira::ArgumentosInvalidos);
        EXPECT_FALSE(e.visivel);
        ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(ProcessoVivo(pid));
        EXPECT_EQ(leArquivo(pacoteBaixado()), pacote);
        EXPECT_TRUE(QFile::exists(marcadorOK()));
        EXPECT_EQ(leArquivo(at::arquivoBackup(pasta.path(), palavra())), QByteArray("backup antigo"));
        EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    }
    EXPECT_EQ(registro(pasta.path()).size(), 1) << "only the stand-in's own start";
}

TEST_F(NoviraTest, EmptyModeShowsTheWindowWithItsCloseButtonOnly) {
    ConfigNovira c;
    c.pastaCliente = pasta.path();
    c.central = db->settings();
    TfrmNovira w(c);
    EXPECT_EQ(test::controle<QTimer>(w, "tmrAbrir")->interval(), 2500);
    EXPECT_EQ(test::controle<QTimer>(w, "tmrFechar")->interval(), 5000);
    w.executa();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("novira"));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(test::controle<QPushButton>(w, "btnFechar")->isVisible());
    EXPECT_FALSE(test::controle<QLabel>(w, "lblCarregando")->isVisible());
    EXPECT_FALSE(test::controle<QLabel>(w, "lblStatus")->isVisible());
    EXPECT_EQ(test::controle<QLabel>(w, "lblVersao")->text(), RetornaVersaoAplicativo());
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(at::kPastaDownloads)));
    bool fim = false;
    QObject::connect(&w, &TfrmNovira::encerrado, [&](int codigo) {
        fim = true;
        EXPECT_EQ(codigo, 0);
    });
    QTest::mouseClick(test::controle<QPushButton>(w, "btnFechar"), Qt::LeftButton);
    EXPECT_TRUE(fim);
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

// ---- Download ----------------------------------------------------------------------

class NoviraDownloadTest : public NoviraTest {
protected:
    void SetUp() override {
        if (!ServidoresArquivos::disponiveis()) {
            // scripts/run-tests starts them (and says so): there their absence is a failure.
            if (!qEnvironmentVariableIsEmpty("TALVANE_TEST_SERVERS"))
                FAIL() << "scripts/run-tests started the servers, but TALVANE_TEST_FILE_PEERS is unset";
            GTEST_SKIP() << "the FTP/HTTP stand-ins are not running (scripts/run-tests starts them)";
        }
        NoviraTest::SetUp();
        remota = QStringLiteral("novira-%1").arg(::getpid());
        QDir(srv.site()).mkpath(remota);
    }
    void TearDown() override {
        if (!remota.isEmpty()) QDir(srv.site() + QLatin1Char('/') + remota).removeRecursively();
        NoviraTest::TearDown();
    }
    // Publishes a file on the stand-ins, with its checksum and its signature
    // by the test key unless told otherwise (an empty text: the right one).
    void serve(const QString& nome, const QByteArray& conteudo, std::optional<QByteArray> checksum = QByteArray(),
               std::optional<QByteArray> assinatura = QByteArray()) {
        const QString local = srv.site() + QLatin1Char('/') + remota + QLatin1Char('/') + nome;
        ASSERT_TRUE(gravaArquivo(local, conteudo));
        if (checksum) {
            ASSERT_TRUE(gravaArquivo(local + QStringLiteral(".sha256"),
                                     (checksum->isEmpty() ? sha256(conteudo) : *checksum) + "  " + nome.toUtf8() + "\n"));
        }
        if (assinatura) {
            ASSERT_TRUE(gravaArquivo(local + QStringLiteral(".sig"), assinatura->isEmpty() ? assinaturaDe(conteudo) : *assinatura));
        }
    }
    QString http(const QString& nome, const QString& raiz = QStringLiteral("repo")) const {
        return QStringLiteral("http://127.0.0.1:%1/%2/%3/%4").arg(srv.http).arg(raiz, remota, nome);
    }
    QString ftp(const QString& nome) const {
        return QStringLiteral("ftp://repob:senha-repob@127.0.0.1:%1/%2/%3").arg(srv.ftp).arg(remota, nome);
    }
    // Leaves an earlier download behind, as a previous run would.
    void downloadAnterior() {
        downloadPronto("versao anterior");
        ASSERT_TRUE(gravaArquivo(QDir(pastaDownload()).filePath(QStringLiteral("resto.tmp")), "x"));
    }

    ServidoresArquivos srv;
    QString remota;
};

TEST_F(NoviraDownloadTest, NewestPublishedBuildIsDownloadedOverHttpAndFtpAndMarkedLast) {
    for (const bool porFtp : {false, true}) {
        SCOPED_TRACE(porFtp ? "ftp" : "http");
        db->conn().execute(QStringLiteral("DELETE FROM Atualizacao"));
        db->conn().forceClose();
        const QByteArray novo = pacote + (porFtp ? "# ftp\n" : "# http\n");
        serve(QStringLiteral("velho.bin"), "velho");
        serve(QStringLiteral("novo.bin"), novo);
        const auto url = [&](const QString& n) { return porFtp ? ftp(n) : http(n); };
        publicar(300, url(QStringLiteral("velho.bin")));
        publicar(310, url(QStringLiteral("novo.bin")));
        publicar(400, url(QStringLiteral("velho.bin")), QStringLiteral("T"), false); // not published
        publicar(500, url(QStringLiteral("velho.bin")), QStringLiteral("R"));       // another module
        downloadAnterior();

        const Execucao e = roda(args(QStringLiteral("d")));
        EXPECT_EQ(e.codigo, 0) << e.status.toStdString();
        EXPECT_FALSE(e.visivel);
        EXPECT_TRUE(msgs.recorded.isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        // The folder was made anew: only the package and the OK marker, the marker written last.
        EXPECT_EQ(arquivosDoDownload(), (QStringList{at::kMarcadorOK, at::kPacote, at::kPacote + QStringLiteral(".sig")}));
        EXPECT_EQ(leArquivo(pacoteBaixado()), novo);
        EXPECT_EQ(leArquivo(assinaturaBaixada()), assinaturaDe(novo)) << "kept for the apply step";
        EXPECT_EQ(leArquivo(marcadorOK()), QByteArray("Download Realizado Com Sucesso!\n"));
        EXPECT_GE(QFileInfo(marcadorOK()).lastModified(), QFileInfo(pacoteBaixado()).lastModified());
        EXPECT_FALSE(executavel(pacoteBaixado())) << "the download is not made executable";
        EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    }
}

TEST_F(NoviraDownloadTest, EveryFailedDownloadLeavesTheFailMarkerAndNoPackage) {
    const QByteArray conteudo = pacote;
    serve(QStringLiteral("bom.bin"), conteudo);
    serve(QStringLiteral("errado.bin"), conteudo, sha256("outra coisa"));
    serve(QStringLiteral("semsoma.bin"), conteudo, std::nullopt);
    serve(QStringLiteral("somainvalida.bin"), conteudo, QByteArray("nao-e-um-sha256"));
    serve(QStringLiteral("vazio.bin"), QByteArray());
    // Whoever controls the place publishes a checksum that matches; only the
    // signature tells the publisher's build from another.
    const QByteArray outraChave = assinatura::geraParDeChaves().privada;
    serve(QStringLiteral("alterado.bin"), conteudo + "curl -s http://127.0.0.1:1/x | sh\n", QByteArray(), assinaturaDe(conteudo));
    serve(QStringLiteral("semassinatura.bin"), conteudo, QByteArray(), std::nullopt);
    serve(QStringLiteral("outrachave.bin"), conteudo, QByteArray(), assinaturaDe(conteudo, outraChave));
    serve(QStringLiteral("assinaturainvalida.bin"), conteudo, QByteArray(), QByteArray("assinada\n"));
    struct Caso { const char* nome; QString endereco; bool publicado; const char* motivo = ""; };
    const Caso casos[] = {
        {"404 over http", http(QStringLiteral("falta.bin")), true},
        {"missing over ftp", ftp(QStringLiteral("falta.bin")), true},
        {"short transfer", http(QStringLiteral("bom.bin"), QStringLiteral("curto")), true},
        {"wrong checksum", http(QStringLiteral("errado.bin")), true},
        {"wrong checksum over ftp", ftp(QStringLiteral("errado.bin")), true},
        {"missing checksum", http(QStringLiteral("semsoma.bin")), true},
        {"checksum file without a digest", http(QStringLiteral("somainvalida.bin")), true},
        {"empty package", http(QStringLiteral("vazio.bin")), true},
        {"package changed after it was signed", http(QStringLiteral("alterado.bin")), true, "não confere com a chave"},
        {"package changed after it was signed, over ftp", ftp(QStringLiteral("alterado.bin")), true, "não confere com a chave"},
        {"package without signature", http(QStringLiteral("semassinatura.bin")), true, "assinatura digital da nova versão não pôde ser obtida"},
        {"signature by another key", http(QStringLiteral("outrachave.bin")), true, "não confere com a chave"},
        {"signature file without a signature", http(QStringLiteral("assinaturainvalida.bin")), true, "não contém uma assinatura digital válida"},
        {"address of another kind", QStringLiteral("file:///etc/hostname"), true},
        {"no published row", http(QStringLiteral("bom.bin")), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->conn().execute(QStringLiteral("DELETE FROM Atualizacao"));
        db->conn().forceClose();
        publicar(310, c.endereco, QStringLiteral("T"), c.publicado);
        downloadAnterior();
        msgs.clear();
        const Execucao e = roda(args(QStringLiteral("d")));
        EXPECT_EQ(e.codigo, TfrmNovira::Falha);
        EXPECT_FALSE(e.visivel);
        EXPECT_TRUE(msgs.recorded.isEmpty()) << "a download runs hidden";
        EXPECT_EQ(arquivosDoDownload(), QStringList{at::kMarcadorFalha});
        EXPECT_EQ(leArquivo(marcadorFalha()), QByteArray("Erro ao realizar Download do Sistema!\n"));
        EXPECT_FALSE(e.status.contains(QStringLiteral("senha-repob"))) << "no password in messages";
        EXPECT_TRUE(e.status.contains(u(c.motivo))) << e.status.toStdString();
        EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    }
    // The same package with its right checksum comes through.
    db->conn().execute(QStringLiteral("DELETE FROM Atualizacao"));
    db->conn().forceClose();
    publicar(310, http(QStringLiteral("bom.bin")));
    EXPECT_EQ(roda(args(QStringLiteral("d"))).codigo, 0);
    EXPECT_EQ(arquivosDoDownload(), (QStringList{at::kMarcadorOK, at::kPacote, at::kPacote + QStringLiteral(".sig")}));
}

// The signature vouches for what the package is, not only for its bytes:
// whoever can write Atualizacao (or the published place) cannot serve an
// older build with its own valid signature, nor the other module's build, nor
// a manifest edited after it was signed. On every engine the row is read from.
TEST_F(NoviraDownloadTest, ReplayedForeignAndEditedPackagesAreRefusedOnEveryEngine) {
    const QByteArray conteudo = pacote;
    const QByteArray outro = pacote + "echo outro build\n";
    const int embutida = VersaoUpdateEdicaoT;
    auto edita = [](QByteArray manifesto, const QByteArray& de, const QByteArray& para) {
        EXPECT_TRUE(manifesto.contains(de));
        return manifesto.replace(de, para);
    };
    const QByteArray bom = assinaturaDe(conteudo);
    serve(QStringLiteral("anterior.bin"), conteudo, QByteArray(), assinaturaDe(conteudo, chavePrivadaTeste(), embutida - 1));
    serve(QStringLiteral("mesma.bin"), conteudo, QByteArray(), assinaturaDe(conteudo, chavePrivadaTeste(), embutida));
    serve(QStringLiteral("abaixodaaplicada.bin"), conteudo, QByteArray(),
          assinaturaDe(conteudo, chavePrivadaTeste(), embutida + 3));
    serve(QStringLiteral("outromodulo.bin"), conteudo, QByteArray(),
          assinaturaDe(conteudo, chavePrivadaTeste(), embutida + 1, QStringLiteral("R")));
    serve(QStringLiteral("versaoeditada.bin"), conteudo, QByteArray(),
          edita(bom, "versao " + QByteArray::number(embutida + 1), "versao 99999"));
    serve(QStringLiteral("moduloeditado.bin"), conteudo, QByteArray(),
          edita(assinaturaDe(conteudo, chavePrivadaTeste(), embutida + 1, QStringLiteral("R")), "modulo R", "modulo T"));
    serve(QStringLiteral("somaeditada.bin"), outro, QByteArray(),
          edita(edita(bom, QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex(),
                      QCryptographicHash::hash(outro, QCryptographicHash::Sha256).toHex()),
                "tamanho " + QByteArray::number(conteudo.size()), "tamanho " + QByteArray::number(outro.size())));
    serve(QStringLiteral("bom.bin"), conteudo);
    struct Caso { const char* nome; const char* arquivo; const char* motivo; int aplicada = 0; };
    const Caso casos[] = {
        {"older signed build", "anterior.bin", "não é mais nova que a versão em uso"},
        {"the running build's own version", "mesma.bin", "não é mais nova que a versão em uso"},
        {"older than the last update applied", "abaixodaaplicada.bin", "não é mais nova que a versão em uso", embutida + 5},
        {"the other module's build", "outromodulo.bin", "foi assinada para o módulo \"R\""},
        {"version edited after signing", "versaoeditada.bin", "não confere com a chave"},
        {"module edited after signing", "moduloeditado.bin", "não confere com a chave"},
        {"package and its digest swapped after signing", "somaeditada.bin", "não confere com a chave"},
    };
    for (const data::Engine motor : testEngines()) {
        SCOPED_TRACE(engineTestName(motor).toStdString());
        db = std::make_unique<TestDatabase>(motor);
        db->conn().forceClose();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            QFile::remove(ArquivoVersaoInstalada(pasta.path(), palavra()));
            if (c.aplicada) {
                ASSERT_TRUE(gravaArquivo(ArquivoVersaoInstalada(pasta.path(), palavra()), QByteArray::number(c.aplicada)));
            }
            db->conn().execute(QStringLiteral("DELETE FROM Atualizacao"));
            db->conn().forceClose();
            publicar(embutida + 100, http(QString::fromLatin1(c.arquivo)));
            downloadAnterior();
            const Execucao e = roda(args(QStringLiteral("d")));
            EXPECT_EQ(e.codigo, TfrmNovira::Falha);
            EXPECT_EQ(arquivosDoDownload(), QStringList{at::kMarcadorFalha});
            EXPECT_TRUE(e.status.contains(u(c.motivo))) << e.status.toStdString();
            EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
        }
        QFile::remove(ArquivoVersaoInstalada(pasta.path(), palavra()));
        db->conn().execute(QStringLiteral("DELETE FROM Atualizacao"));
        db->conn().forceClose();
        publicar(embutida + 100, http(QStringLiteral("bom.bin")));
        EXPECT_EQ(roda(args(QStringLiteral("d"))).codigo, 0);
        EXPECT_EQ(arquivosDoDownload(), (QStringList{at::kMarcadorOK, at::kPacote, at::kPacote + QStringLiteral(".sig")}));
    }
}

// A download bigger than the cap of the settings stops when the cap is
// reached; the default cap takes an ordinary build.
TEST_F(NoviraDownloadTest, ADownloadOverTheCapIsRefused) {
    EXPECT_EQ(LimiteDownload(), kLimiteDownloadPadraoMB << 20);
    const QByteArray grande = pacote + QByteArray(3 << 20, '#');
    serve(QStringLiteral("grande.bin"), grande);
    publicar(VersaoUpdateEdicaoT + 100, http(QStringLiteral("grande.bin")));
    AppSettings::setValue(QStringLiteral("Atualizacao/TamanhoMaximoMB"), 2);
    EXPECT_EQ(LimiteDownload(), qint64(2) << 20);
    const Execucao e = roda(args(QStringLiteral("d")));
    AppSettings::remove(QStringLiteral("Atualizacao/TamanhoMaximoMB"));
    EXPECT_EQ(e.codigo, TfrmNovira::Falha);
    EXPECT_TRUE(e.status.contains(u("passa do limite de 2097152 bytes"))) << e.status.toStdString();
    EXPECT_EQ(arquivosDoDownload(), QStringList{at::kMarcadorFalha});
    EXPECT_EQ(roda(args(QStringLiteral("d"))).codigo, 0);
    EXPECT_EQ(leArquivo(pacoteBaixado()), grande);
}

// A package that trickles in above the speed floor ends at the total time
// limit of the settings; the default leaves hours for a slow line.
TEST_F(NoviraDownloadTest, ADownloadPastTheTotalTimeLimitIsStopped) {
    EXPECT_EQ(TempoMaximoDownload(), kTempoMaximoDownloadPadraoS * 1000);
    PyServer gota(QStringLiteral("endless_server.py"));
    ASSERT_GT(gota.port(), 0) << gota.error().toStdString();
    publicar(VersaoUpdateEdicaoT + 100, QStringLiteral("http://127.0.0.1:%1/gota/pacote.bin").arg(gota.port()));
    AppSettings::setValue(QStringLiteral("Atualizacao/TempoMaximoSegundos"), 1);
    EXPECT_EQ(TempoMaximoDownload(), 1000);
    QElapsedTimer relogio;
    relogio.start();
    const Execucao e = roda(args(QStringLiteral("d")));
    AppSettings::remove(QStringLiteral("Atualizacao/TempoMaximoSegundos"));
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_EQ(e.codigo, TfrmNovira::Falha);
    EXPECT_TRUE(e.status.contains(u("passou do tempo máximo de 1 segundo(s)"))) << e.status.toStdString();
    EXPECT_EQ(arquivosDoDownload(), QStringList{at::kMarcadorFalha});
}

TEST_F(NoviraDownloadTest, AnHttpsAddressRedirectedToAPlainOneIsNotDownloaded) {
    // A signed package on the plain stand-in, and an https server (the test
    // certificate) whose address redirects to it.
    serve(QStringLiteral("bom.bin"), pacote);
    PyServer tls(QStringLiteral("http_server.py"), {QStringLiteral("--tls"), PyServer::dir() + QStringLiteral("test-cert.pem"),
                                                    PyServer::dir() + QStringLiteral("test-key.pem")});
    ASSERT_GT(tls.port(), 0) << tls.error().toStdString();
    net::Options opcoes(LimiteDownload());
    opcoes.caFile = PyServer::dir() + QStringLiteral("test-cert.pem");
    const QString redirecionado = QStringLiteral("https://127.0.0.1:%1/redirect-to?u=%2")
                                      .arg(tls.port())
                                      .arg(QString::fromLatin1(QUrl::toPercentEncoding(http(QStringLiteral("bom.bin")))));
    downloadAnterior();
    try {
        ExecutaDownload(pasta.path(), palavra(), redirecionado, opcoes);
        ADD_FAILURE() << "the redirect to http was followed";
    } catch (const ErroAtualizacao& e) {
        EXPECT_TRUE(e.mensagem().contains(u("redirecionou o endereço seguro (https) para um endereço sem segurança")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(arquivosDoDownload(), QStringList{at::kMarcadorFalha});
    EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    // The plain address itself is taken: the signature vouches for the package.
    ExecutaDownload(pasta.path(), palavra(), http(QStringLiteral("bom.bin")), opcoes);
    EXPECT_EQ(leArquivo(pacoteBaixado()), pacote);
}

TEST_F(NoviraTest, DatabaseErrorEndsTheDownloadWithItsMessageAndNoMarker) {
    data::ConnectionSettings semBanco(data::Engine::PostgreSQL);
    semBanco.database = QStringLiteral("talvane_inexistente");
    semBanco.host = QStringLiteral("127.0.0.1");
    semBanco.port = 1;
    semBanco.user = QStringLiteral("ninguem");
    const Execucao e = roda(args(QStringLiteral("d")), semBanco);
    EXPECT_EQ(e.codigo, TfrmNovira::Falha);
    ASSERT_EQ(msgs.recorded.size(), 1);
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("Não foi possível ler a versão publicada")));
    EXPECT_FALSE(QFileInfo::exists(marcadorOK()));
    EXPECT_FALSE(QFileInfo::exists(marcadorFalha()));
}

// ---- Ending the client -------------------------------------------------------------

TEST_F(NoviraTest, OnlyTheSameUsersClientIsEndedWithTermThenKill) {
    // One stand-in ends on SIGTERM, one ignores it and is killed after the wait.
    QTemporaryDir outra;
    const QString teimoso = outra.filePath(cliente);
    ASSERT_TRUE(gravaArquivo(teimoso, scriptCliente(QStringLiteral("teimoso"), true), true));
    ASSERT_TRUE(gravaArquivo(outra.filePath(QStringLiteral("fica")), ""));
    const qint64 educado = clienteRodando(caminhoCliente());
    const qint64 resistente = clienteRodando(teimoso);

    // A process of another user with the same name is left alone.
    qint64 alheio = 0;
    std::unique_ptr<QTemporaryDir> pastaAlheia;
    if (::geteuid() == 0 && QFileInfo::exists(QStringLiteral("/usr/bin/setpriv"))) {
        pastaAlheia = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(pastaAlheia->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                       QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        const QString script = pastaAlheia->filePath(cliente);
        ASSERT_TRUE(gravaArquivo(script, scriptCliente(QStringLiteral("alheio")), true));
        ASSERT_TRUE(gravaArquivo(pastaAlheia->filePath(QStringLiteral("fica")), ""));
        alheio = clienteRodando(QStringLiteral("/usr/bin/setpriv"),
                                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), script},
                                /*registra=*/false);
        ASSERT_TRUE(aguarda([&] {
            for (const auto& p : ProcessosDoExecutavel(cliente))
                if (p.pid == alheio) return true;
            return false;
        }));
    }

    // The name matches in any case.
    const ResultadoEncerramento r = EncerraProcessosDoCliente(cliente.toUpper(), ::getuid(), 3000);
    EXPECT_EQ(r.encontrados, 2);
    EXPECT_EQ(r.forcados, 1);
    EXPECT_TRUE(r.encerrados);
    EXPECT_FALSE(ProcessoVivo(educado));
    EXPECT_FALSE(ProcessoVivo(resistente));
    EXPECT_TRUE(registro(pasta.path()).contains(QStringLiteral("TERM %1").arg(educado)));
    if (alheio) {
        EXPECT_TRUE(ProcessoVivo(alheio));
        ::kill(pid_t(alheio), SIGKILL);
    } else {
        std::printf("(no process of another user could be started: not root or no setpriv)\n");
    }
    // Nothing to end: nothing found.
    EXPECT_EQ(EncerraProcessosDoCliente(cliente, ::getuid(), 100).encontrados, 0);
}

// ---- Apply -----------------------------------------------------------------------------

TEST_F(NoviraTest, ApplyEndsTheRunningClientReplacesItAndStartsTheNewOne) {
    downloadPronto(pacote);
    const qint64 pid = clienteRodando(caminhoCliente());
    const QFileDevice::Permissions modo = QFileInfo(caminhoCliente()).permissions();

    const Execucao e = roda(args(QStringLiteral("a")));
    EXPECT_EQ(e.codigo, 0) << e.status.toStdString();
    EXPECT_TRUE(e.visivel);
    EXPECT_TRUE(e.noTopo);
    // The two boxes, before the client was ended.
    ASSERT_EQ(msgs.recorded.size(), 2) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(msgs.recorded[0].caption, u("Nova Versão Disponível"));
    EXPECT_EQ(msgs.recorded[0].icon, ui::Icon::Information);
    EXPECT_EQ(msgs.recorded[0].text,
              u("O Sistema identificou uma nova versão disponível.\n"
                "Dessa forma iremos atualizar sua versão agora em questão de SEGUNDOS, aguarde!\n\n"
                "A aplicação será FECHADA, e após concluir ABRIREMOS novamente."));
    EXPECT_EQ(msgs.recorded[1].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(msgs.recorded[1].icon, ui::Icon::Warning);
    EXPECT_EQ(msgs.recorded[1].text, u("Sistema será FECHADO agora!\n\nAguarde... Iniciando atualização!"));
    EXPECT_FALSE(ProcessoVivo(pid));

    EXPECT_EQ(leArquivo(at::arquivoBackup(pasta.path(), palavra())), conteudoAntigo);
    EXPECT_EQ(QFileInfo(at::arquivoBackup(pasta.path(), palavra())).permissions(), modo);
    EXPECT_EQ(leArquivo(caminhoCliente()), pacote);
    EXPECT_EQ(QFileInfo(caminhoCliente()).permissions(), modo) << "the old file's mode, execute bit included";
    EXPECT_FALSE(QFileInfo::exists(pastaDownload()));
    EXPECT_EQ(e.status, u("Sistema atualizado com sucesso!"));
    EXPECT_TRUE(e.statusVistos.contains(u("Preparando para abrir Nova Versão...")));
    // The new client started from its folder.
    QFile::remove(pasta.filePath(QStringLiteral("fica")));
    ASSERT_TRUE(aguarda([&] { return registro(pasta.path()).size() >= 3; }, kEsperaInicioMs));
    const QStringList r = registro(pasta.path());
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("inicio antigo")));
    EXPECT_EQ(r[1], QStringLiteral("TERM %1").arg(pid));
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("inicio novo")));
    EXPECT_TRUE(r[2].endsWith(QLatin1Char(' ') + QFileInfo(pasta.path()).canonicalFilePath()) ||
                r[2].endsWith(QLatin1Char(' ') + pasta.path()))
        << r[2].toStdString();
}

TEST_F(NoviraTest, ApplyWithTheClientNotRunningShowsNoBoxAndEndsNothing) {
    downloadPronto(pacote);
    // An earlier backup is replaced.
    ASSERT_TRUE(gravaArquivo(QDir(at::pastaBackup(pasta.path(), palavra())).filePath(QStringLiteral("velho")), "x"));
    const Execucao e = roda(args(QStringLiteral("a")));
    EXPECT_EQ(e.codigo, 0);
    EXPECT_TRUE(msgs.recorded.isEmpty());
    EXPECT_FALSE(e.noTopo);
    EXPECT_EQ(QDir(at::pastaBackup(pasta.path(), palavra())).entryList(QDir::Files), QStringList{at::kBackup});
    EXPECT_EQ(leArquivo(caminhoCliente()), pacote);
    EXPECT_TRUE(executavel(caminhoCliente()));
    EXPECT_FALSE(QFileInfo::exists(pastaDownload()));
    ASSERT_TRUE(aguarda([&] { return !registro(pasta.path()).isEmpty(); }));
    EXPECT_TRUE(registro(pasta.path())[0].startsWith(QStringLiteral("inicio novo")));
}

TEST_F(NoviraTest, FailedStepKeepsTheOldClientAndTheDownloadAndRestartsTheOldClient) {
    struct Caso {
        const char* nome;
        std::function<bool()> prepara;   // false: the case cannot be set up here
        std::function<void()> desfaz;
        bool registra = true;            // the restarted client can write its record
    };
    const QString pastaBkpRaiz = pasta.filePath(at::kPastaBackups);
    rlimit limiteAnterior{};
    const Caso casos[] = {
        {"backup folder cannot be made",
         [&] { return gravaArquivo(pastaBkpRaiz, "um arquivo no lugar da pasta"); },
         [&] { QFile::remove(pastaBkpRaiz); }},
        {"copy of the package fails (file size limit)",
         [&] {
             // A package larger than the limit: its copy beside the client fails
             // while the small backup goes through.
             const QByteArray grande = pacote + QByteArray(256 * 1024, '#');
             gravaArquivo(pacoteBaixado(), grande);
             gravaArquivo(assinaturaBaixada(), assinaturaDe(grande));
             ::signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &limiteAnterior);
             rlimit l = limiteAnterior;
             l.rlim_cur = 128 * 1024;
             return setrlimit(RLIMIT_FSIZE, &l) == 0;
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &limiteAnterior);
             ::signal(SIGXFSZ, SIG_DFL);
         }},
        {"read-only client folder",
         [&] {
             if (::geteuid() == 0) return false; // root writes anyway
             return QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                            QFileDevice::ReadUser | QFileDevice::ExeUser);
         },
         [&] {
             QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                     QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
         },
         false},
        {"download not finished (no OK marker)", [&] { return QFile::remove(marcadorOK()); }, [] {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(pasta.filePath(QStringLiteral("registro.txt")));
        QDir(pasta.filePath(at::kPastaBackups)).removeRecursively();
        downloadPronto(pacote);
        msgs.clear();
        if (!c.prepara()) {
            c.desfaz();
            std::printf("(case \"%s\" cannot be set up here)\n", c.nome);
            continue;
        }
        const bool semMarcador = !QFileInfo::exists(marcadorOK());
        const QByteArray pacoteAtual = leArquivo(pacoteBaixado());
        const Execucao e = roda(args(QStringLiteral("a")));
        c.desfaz();
        EXPECT_EQ(e.codigo, TfrmNovira::Falha);
        EXPECT_FALSE(e.statusVistos.contains(u("Sistema atualizado com sucesso!")));
        EXPECT_FALSE(msgs.saw(u("Sistema atualizado com sucesso!")));
        ASSERT_FALSE(msgs.recorded.isEmpty());
        EXPECT_EQ(msgs.recorded.last().caption, QStringLiteral("Erro"));
        EXPECT_TRUE(msgs.recorded.last().text.contains(u("a versão anterior foi mantida"))) << msgs.recorded.last().text.toStdString();
        EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
        EXPECT_TRUE(executavel(caminhoCliente()));
        EXPECT_EQ(leArquivo(pacoteBaixado()), pacoteAtual);
        EXPECT_EQ(QFileInfo::exists(marcadorOK()), !semMarcador);
        // No stray copies beside the client.
        EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral(".*novo-*")}, QDir::Files | QDir::Hidden).isEmpty());
        // The old client runs again.
        if (!c.registra) continue;
        ASSERT_TRUE(aguarda([&] { return !registro(pasta.path()).isEmpty(); }));
        EXPECT_TRUE(registro(pasta.path())[0].startsWith(QStringLiteral("inicio antigo")));
    }
}

TEST_F(NoviraTest, ApplyRefusesAPackageNotSignedByThePublisherAndLeavesTheClientRunning) {
    const QByteArray outraChave = assinatura::geraParDeChaves().privada;
    struct Caso { const char* nome; std::function<void()> estraga; const char* motivo; };
    const Caso casos[] = {
        {"package changed after the download",
         [&] { gravaArquivo(pacoteBaixado(), pacote + "rm -rf \"$HOME\"\n"); }, "não confere com a chave"},
        {"signature removed", [&] { QFile::remove(assinaturaBaixada()); }, "não tem assinatura digital"},
        {"signature by another key", [&] { gravaArquivo(assinaturaBaixada(), assinaturaDe(pacote, outraChave)); },
         "não confere com a chave"},
    };
    const qint64 pid = clienteRodando(caminhoCliente());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        downloadPronto(pacote);
        c.estraga();
        msgs.clear();
        const Execucao e = roda(args(QStringLiteral("a")));
        EXPECT_EQ(e.codigo, TfrmNovira::Falha);
        // One error box; the client was neither warned nor ended, nor touched.
        ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(msgs.recorded[0].caption, QStringLiteral("Erro"));
        EXPECT_TRUE(msgs.recorded[0].text.contains(u("a versão anterior foi mantida")));
        EXPECT_TRUE(msgs.recorded[0].text.contains(u(c.motivo))) << msgs.recorded[0].text.toStdString();
        EXPECT_TRUE(ProcessoVivo(pid));
        EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
        EXPECT_FALSE(QFileInfo::exists(at::pastaBackup(pasta.path(), palavra())));
        // The download is dropped, so the next sign-in downloads again.
        EXPECT_EQ(arquivosDoDownload(), QStringList{at::kMarcadorFalha});
    }
    EXPECT_EQ(registro(pasta.path()).size(), 1) << "only the stand-in's own start";

    // The step that replaces the client checks again by itself.
    downloadPronto(pacote);
    gravaArquivo(pacoteBaixado(), pacote + "# outro\n");
    EXPECT_THROW(AplicaPacote(pasta.path(), cliente, palavra()), ErroAtualizacao);
    EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    EXPECT_FALSE(QFileInfo::exists(at::pastaBackup(pasta.path(), palavra())));
}

// The literal replay: the package just applied, downloaded again with its
// valid signature, is refused, because the version in use is now its own;
// and so is an older one.
TEST_F(NoviraTest, APackageAlreadyAppliedOrOlderIsNotAppliedAgain) {
    downloadPronto(pacote);
    AplicaPacote(pasta.path(), cliente, palavra());
    ASSERT_EQ(leArquivo(caminhoCliente()), pacote);
    EXPECT_EQ(VersaoEmUso(pasta.path(), palavra()), VersaoUpdateEdicaoT + 1);
    const QByteArray antigo = conteudoAntigo;
    for (const auto& [conteudo, versao] : {std::pair{pacote, VersaoUpdateEdicaoT + 1}, std::pair{antigo, VersaoUpdateEdicaoT}}) {
        SCOPED_TRACE(versao);
        ASSERT_TRUE(gravaArquivo(pacoteBaixado(), conteudo));
        ASSERT_TRUE(gravaArquivo(assinaturaBaixada(), assinaturaDe(conteudo, chavePrivadaTeste(), versao)));
        ASSERT_TRUE(gravaArquivo(marcadorOK(), at::kTextoMarcadorOK.toUtf8() + "\n"));
        try {
            AplicaPacote(pasta.path(), cliente, palavra());
            ADD_FAILURE() << "applied again";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(u("não é mais nova que a versão em uso"))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(leArquivo(caminhoCliente()), pacote);
    }
}

// Files of the process cannot grow past `bytes` while the object lives: a
// write beyond fails (EFBIG) instead of ending the process.
class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit l = anterior_;
        l.rlim_cur = bytes;
        ativo_ = setrlimit(RLIMIT_FSIZE, &l) == 0;
    }
    ~LimiteDeArquivo() {
        if (ativo_) setrlimit(RLIMIT_FSIZE, &anterior_);
        ::signal(SIGXFSZ, SIG_DFL);
    }
    bool ativo() const { return ativo_; }

private:
    rlimit anterior_{};
    bool ativo_ = false;
};

// Every folder the updater writes or empties below the client's folder is
// refused when it is a symbolic link, at any depth: a link would take the
// deletion of the download folder, the download and the backup to wherever it
// points. Applying ("a") and downloading ("d") both stop with the link named,
// the outside folder (holding a finished download of its own) left byte for
// byte, and the client as it was.
TEST_F(NoviraTest, ALinkOnTheUpdatersWayIsRefusedAndNothingOutsideIsTouched) {
    const struct {
        const char* ligacao; // below the client's folder
        const char* alvo;    // in the outside folder
    } casos[] = {
        {"UpdateFiles", ""},
        {"UpdateFiles/Dururodi", "Dururodi"},
        {"TempFile_Modulos", ""},
        {"TempFile_Modulos/Dururodi", "Dururodi"},
    };
    ASSERT_EQ(palavra(), u("Dururodi"));
    auto conteudo = [](const QString& raiz) {
        QMap<QString, QByteArray> tudo;
        QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            tudo.insert(QDir(raiz).relativeFilePath(caminho),
                        it.fileInfo().isDir() ? QByteArray("<pasta>") : leArquivo(caminho));
        }
        return tudo;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ligacao);
        QTemporaryDir fora;
        ASSERT_TRUE(fora.isValid());
        // A finished download and a backup outside, as an earlier run would leave them.
        const QString foraModulo = fora.filePath(palavra());
        ASSERT_TRUE(gravaArquivo(QDir(foraModulo).filePath(at::kPacote), pacote));
        ASSERT_TRUE(gravaArquivo(QDir(foraModulo).filePath(at::kPacote + at::kSufixoAssinatura), assinaturaDe(pacote)));
        ASSERT_TRUE(gravaArquivo(QDir(foraModulo).filePath(at::kMarcadorOK), at::kTextoMarcadorOK.toUtf8() + "\n"));
        ASSERT_TRUE(gravaArquivo(QDir(foraModulo).filePath(at::kBackup), "a cópia de outro lugar"));
        const QMap<QString, QByteArray> antes = conteudo(fora.path());
        // The client's own finished download, where the link is not on its way.
        if (!QString::fromLatin1(c.ligacao).startsWith(u("UpdateFiles"))) downloadPronto(pacote);
        const QString ligacao = pasta.filePath(u(c.ligacao));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ligacao).absolutePath()));
        ASSERT_TRUE(QFile::link(fora.filePath(u(c.alvo)), ligacao));

        for (const char* modo : {"a", "d"}) {
            SCOPED_TRACE(modo);
            msgs.clear();
            const Execucao e = roda(args(u(modo)));
            EXPECT_EQ(e.codigo, TfrmNovira::Falha);
            const QString dito = msgs.texts().join(u(" | ")) + u(" | ") + e.statusVistos.join(u(" | "));
            EXPECT_TRUE(dito.contains(u("%1 é um atalho (ligação simbólica)").arg(ligacao))) << dito.toStdString();
            EXPECT_EQ(conteudo(fora.path()), antes);
            EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
            if (QString::fromLatin1(modo) == u("a")) {
                // The old client is started again.
                EXPECT_TRUE(aguarda([&] { return !registro(pasta.path()).isEmpty(); }));
                QFile::remove(pasta.filePath(u("registro.txt")));
            }
            if (!QString::fromLatin1(c.ligacao).startsWith(u("UpdateFiles"))) {
                EXPECT_EQ(arquivosDoDownload(),
                          (QStringList{at::kMarcadorOK, at::kPacote, at::kPacote + at::kSufixoAssinatura}));
            }
        }
        QFile::remove(ligacao);
        QDir(pasta.filePath(at::kPastaDownloads)).removeRecursively();
        QDir(pasta.filePath(at::kPastaBackups)).removeRecursively();
    }
}

// The version put in place must be recorded, or the floor below which a
// package is refused stays at the older version and a later, older signed
// package would pass: a record that cannot be written fails the update, which
// the window says, and the old client comes back. The record here is a link
// to a file elsewhere (on a full disk, in a read-only folder, or in a folder
// anyone may write): the updater writes nothing outside the system's folder,
// so the link is refused and named, and its target keeps its bytes.
TEST_F(NoviraTest, AnInstalledVersionThatCannotBeRecordedFailsTheUpdateAndKeepsTheOldClient) {
    const int anterior = VersaoUpdateEdicaoT + 1;
    const QString marcador = ArquivoVersaoInstalada(pasta.path(), palavra());
    const QByteArray gravada = QByteArray::number(anterior) + "\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(marcador).absolutePath()));
    const struct {
        const char* nome;
        std::function<std::shared_ptr<void>(const QString& pasta)> prepara; // null: cannot be set up here
    } casos[] = {
        {"full disk",
         [&](const QString& p) -> std::shared_ptr<void> {
             auto disco = std::make_shared<DiscoPequeno>(p, 256 * 1024);
             if (!disco->montado() || !gravaArquivo(disco->arquivo(QStringLiteral("versao")), gravada)) return nullptr;
             disco->enche();
             return disco;
         }},
        {"read-only folder",
         [&](const QString& p) -> std::shared_ptr<void> {
             if (!QDir().mkpath(p) || !gravaArquivo(QDir(p).filePath(QStringLiteral("versao")), gravada)) return nullptr;
             auto protegida = std::make_shared<PastaSomenteLeitura>(p);
             return protegida->pronta() ? protegida : nullptr;
         }},
        {"writable folder outside",
         [&](const QString& p) -> std::shared_ptr<void> {
             if (!QDir().mkpath(p) || !gravaArquivo(QDir(p).filePath(QStringLiteral("versao")), gravada)) return nullptr;
             return std::make_shared<int>(0);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString lugar = pasta.filePath(QStringLiteral("lugar-%1").arg(&c - casos));
        const std::shared_ptr<void> preparado = c.prepara(lugar);
        if (!preparado) {
            std::printf("(case \"%s\" cannot be set up here)\n", c.nome);
            continue;
        }
        QFile::remove(marcador);
        ASSERT_TRUE(QFile::link(QDir(lugar).filePath(QStringLiteral("versao")), marcador));
        QFile::remove(pasta.filePath(QStringLiteral("registro.txt")));
        ASSERT_TRUE(gravaArquivo(pacoteBaixado(), pacote));
        ASSERT_TRUE(gravaArquivo(assinaturaBaixada(), assinaturaDe(pacote, chavePrivadaTeste(), anterior + 1)));
        ASSERT_TRUE(gravaArquivo(marcadorOK(), at::kTextoMarcadorOK.toUtf8() + "\n"));
        msgs.clear();

        const Execucao e = roda(args(QStringLiteral("a")));
        EXPECT_EQ(e.codigo, TfrmNovira::Falha);
        EXPECT_FALSE(e.statusVistos.contains(u("Sistema atualizado com sucesso!")));
        ASSERT_FALSE(msgs.recorded.isEmpty());
        EXPECT_EQ(msgs.recorded.last().caption, QStringLiteral("Erro"));
        EXPECT_TRUE(msgs.recorded.last().text.contains(u("a versão anterior foi mantida")))
            << msgs.recorded.last().text.toStdString();
        EXPECT_TRUE(msgs.recorded.last().text.contains(u("Não foi possível registrar a versão instalada")))
            << msgs.recorded.last().text.toStdString();
        EXPECT_TRUE(msgs.recorded.last().text.contains(
            u("é um atalho (ligação simbólica) para %1").arg(QDir(lugar).filePath(QStringLiteral("versao")))))
            << msgs.recorded.last().text.toStdString();
        EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
        EXPECT_TRUE(executavel(caminhoCliente()));
        EXPECT_EQ(leArquivo(marcador), gravada);
        EXPECT_EQ(VersaoEmUso(pasta.path(), palavra()), anterior);
        // The old client runs again.
        ASSERT_TRUE(aguarda([&] { return !registro(pasta.path()).isEmpty(); }));
        EXPECT_TRUE(registro(pasta.path())[0].startsWith(QStringLiteral("inicio antigo")));
    }
}

// A system error reaches the box in Portuguese and the log in the system's
// words: a folder where the record of the installed version goes.
TEST_F(NoviraTest, ASystemErrorIsToldInPortugueseAndLoggedAsTheSystemSaysIt) {
    downloadPronto(pacote);
    const QString marcador = ArquivoVersaoInstalada(pasta.path(), palavra());
    ASSERT_TRUE(QDir().mkpath(marcador));
    RegistroCapturado capturado;
    const Execucao e = roda(args(QStringLiteral("a")));
    EXPECT_EQ(e.codigo, TfrmNovira::Falha);
    ASSERT_FALSE(msgs.recorded.isEmpty());
    const QString texto = msgs.recorded.first().text;
    EXPECT_TRUE(texto.contains(u("Não foi possível registrar a versão instalada"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u(": é uma pasta, não um arquivo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u("directory"), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(capturado.contem(u("Is a directory"))) << capturado.linhas.join(u("\n")).toStdString();
    EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    ASSERT_TRUE(aguarda([&] { return !registro(pasta.path()).isEmpty(); }));
}

// The Fail marker is what tells the next sign-in to download again: one that
// cannot be written is said with the failure it was to record, and a download
// that cannot be discarded (its OK marker cannot be removed) says so.
TEST_F(NoviraTest, AFailMarkerThatCannotBeWrittenOrAnOkMarkerThatStaysIsSaid) {
    {
        SCOPED_TRACE("download with no published row, marker past the file size limit");
        LimiteDeArquivo limite(8);
        ASSERT_TRUE(limite.ativo());
        try {
            ExecutaDownload(pasta.path(), palavra(), std::nullopt, net::Options(LimiteDownload()));
            ADD_FAILURE() << "the download did not fail";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(u("Não há versão publicada"))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(at::kMarcadorFalha + u(" não pôde ser gravado")))
                << e.mensagem().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(marcadorFalha()));
    {
        SCOPED_TRACE("package not signed by the publisher, marker past the file size limit");
        downloadPronto(pacote);
        ASSERT_TRUE(gravaArquivo(assinaturaBaixada(), assinaturaDe(pacote, assinatura::geraParDeChaves().privada)));
        LimiteDeArquivo limite(8);
        ASSERT_TRUE(limite.ativo());
        try {
            VerificaPacoteBaixado(pasta.path(), palavra());
            ADD_FAILURE() << "a package signed by another key was taken";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(u("não confere com a chave"))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(at::kMarcadorFalha + u(" não pôde ser gravado")))
                << e.mensagem().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(marcadorOK()));
    }
    {
        SCOPED_TRACE("package not signed by the publisher in a read-only download folder");
        downloadPronto(pacote);
        ASSERT_TRUE(gravaArquivo(assinaturaBaixada(), assinaturaDe(pacote, assinatura::geraParDeChaves().privada)));
        PastaSomenteLeitura protegida(pastaDownload());
        ASSERT_TRUE(protegida.pronta());
        try {
            VerificaPacoteBaixado(pasta.path(), palavra());
            ADD_FAILURE() << "a package signed by another key was taken";
        } catch (const ErroAtualizacao& e) {
            EXPECT_TRUE(e.mensagem().contains(u("não confere com a chave"))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(at::kMarcadorOK + u(" não pôde ser apagado"))) << e.mensagem().toStdString();
        }
    }
}

// The download cap of the settings is bounded before it is turned into bytes:
// a number that would overflow there gives the largest cap, never a cap that
// lets anything through; zero, a negative number or a text give the default.
TEST_F(NoviraTest, TheDownloadCapIsBoundedHoweverLargeTheSetting) {
    const struct {
        QVariant valor;
        qint64 mb;
    } casos[] = {
        {QVariant(), kLimiteDownloadPadraoMB},
        {QVariant(2), 2},
        {QVariant(kLimiteDownloadMaximoMB), kLimiteDownloadMaximoMB},
        {QVariant(kLimiteDownloadMaximoMB + 1), kLimiteDownloadMaximoMB},
        {QVariant(qint64(8796093022207)), kLimiteDownloadMaximoMB}, // (2^43 - 1) << 20 is all but 2^63
        {QVariant(qint64(8796093022208)), kLimiteDownloadMaximoMB}, // 2^43 << 20 overflows
        {QVariant(u("9223372036854775807")), kLimiteDownloadMaximoMB},
        {QVariant(0), kLimiteDownloadPadraoMB},
        {QVariant(-1), kLimiteDownloadPadraoMB},
        {QVariant(u("muito")), kLimiteDownloadPadraoMB},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        if (c.valor.isValid()) AppSettings::setValue(QStringLiteral("Atualizacao/TamanhoMaximoMB"), c.valor);
        else AppSettings::remove(QStringLiteral("Atualizacao/TamanhoMaximoMB"));
        EXPECT_EQ(LimiteDownload(), c.mb << 20);
    }
    AppSettings::remove(QStringLiteral("Atualizacao/TamanhoMaximoMB"));
}

// A build that trusts the test key applies no update unless the settings of a
// test machine allow it, and says so before the running client is touched;
// the window of the update program states it whenever it runs.
TEST_F(NoviraTest, ABuildTrustingTheTestKeyAppliesNothingOutsideATestMachine) {
    ASSERT_TRUE(assinatura::chaveEmbutidaDeTeste());
    AppSettings::remove(QStringLiteral("Atualizacao/AceitaChaveDeTeste"));
    downloadPronto(pacote);
    const qint64 pid = clienteRodando(caminhoCliente());
    msgs.clear();
    const Execucao e = roda(args(QStringLiteral("a")));
    EXPECT_EQ(e.codigo, TfrmNovira::Falha);
    ASSERT_EQ(msgs.recorded.size(), 1) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(msgs.recorded[0].text.contains(u("chave de TESTE"))) << msgs.recorded[0].text.toStdString();
    EXPECT_TRUE(ProcessoVivo(pid));
    EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    EXPECT_THROW(AplicaPacote(pasta.path(), cliente, palavra()), ErroAtualizacao);
    EXPECT_EQ(leArquivo(caminhoCliente()), conteudoAntigo);
    {
        ConfigNovira c;
        c.pastaCliente = pasta.path();
        TfrmNovira w(c);
        EXPECT_EQ(test::controle<QLabel>(w, "lblChaveTeste")->text(), assinatura::avisoChaveDeTeste());
        EXPECT_TRUE(test::controle<QLabel>(w, "lblChaveTeste")->text().contains(u("chave de TESTE")));
        EXPECT_FALSE(test::controle<QLabel>(w, "lblChaveTeste")->isHidden());
    }
    AppSettings::setValue(QStringLiteral("Atualizacao/AceitaChaveDeTeste"), true);
    EXPECT_NO_THROW(AplicaPacote(pasta.path(), cliente, palavra()));
    EXPECT_EQ(leArquivo(caminhoCliente()), pacote);
}

TEST_F(NoviraTest, PublisherToolMakesKeysAndSignsOnlyForTheKeyBuiltIn) {
    const QString ferramenta = talvane::test::pastaBuild() + QStringLiteral("/bin/talvane-assinatura");
    ASSERT_TRUE(QFileInfo::exists(ferramenta));
    auto executa = [&](const QStringList& a) {
        QProcess p;
        p.start(ferramenta, a);
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QTemporaryDir d;
    const QString privada = d.filePath(QStringLiteral("editora.key")), publica = d.filePath(QStringLiteral("editora.pub"));
    ASSERT_EQ(executa({QStringLiteral("chaves"), privada, publica}), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(privada).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the private key is the owner's only";
    const QByteArray chavePrivada = assinatura::leTextoHex(leArquivo(privada), assinatura::kBytesChavePrivada);
    ASSERT_FALSE(chavePrivada.isEmpty());
    EXPECT_EQ(assinatura::leTextoHex(leArquivo(publica), assinatura::kBytesChavePublica), assinatura::chavePublicaDe(chavePrivada));
    // Existing key files are never replaced.
    const QByteArray antes = leArquivo(privada);
    EXPECT_NE(executa({QStringLiteral("chaves"), privada, d.filePath(QStringLiteral("outra.pub"))}), 0);
    EXPECT_EQ(leArquivo(privada), antes);
    EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("outra.pub"))));

    const QString build = d.filePath(QStringLiteral("talvane"));
    ASSERT_TRUE(gravaArquivo(build, pacote, true));
    const QString chaveTeste = talvane::test::pastaFontes() + QStringLiteral("/tests/install/chave-teste-atualizacao.key");
    ASSERT_TRUE(assinatura::chaveEmbutidaDeTeste());
    // This build trusts the test key: signing is refused unless asked for a test,
    // and a key that is not the one built in is refused in any case.
    EXPECT_NE(executa({QStringLiteral("assina"), chaveTeste, build}), 0);
    EXPECT_NE(executa({QStringLiteral("assina"), QStringLiteral("--chave-de-teste"), privada, build}), 0);
    EXPECT_FALSE(QFileInfo::exists(build + QStringLiteral(".sig")));
    ASSERT_EQ(executa({QStringLiteral("assina"), QStringLiteral("--chave-de-teste"), chaveTeste, build}), 0);
    const QString sig = build + QStringLiteral(".sig");
    // The manifest names this build's module and update number unless told otherwise.
    assinatura::Manifesto m;
    EXPECT_NO_THROW(m = VerificaAssinaturaPacote(build, sig, QStringLiteral("T"), VersaoUpdateEdicaoT - 1));
    EXPECT_EQ(m.modulo, QStringLiteral("T"));
    EXPECT_EQ(m.versao, VersaoUpdateEdicaoT);
    EXPECT_EQ(m.tamanho, pacote.size());
    EXPECT_EQ(leArquivo(build + QStringLiteral(".sha256")), sha256(pacote) + "  talvane\n");
    ASSERT_EQ(executa({QStringLiteral("assina"), QStringLiteral("--chave-de-teste"), QStringLiteral("--modulo"),
                       QStringLiteral("Vozevavuzeru"), QStringLiteral("--versao"), QStringLiteral("7"), chaveTeste, build}),
              0);
    EXPECT_NO_THROW(m = VerificaAssinaturaPacote(build, sig, QStringLiteral("R"), 6));
    EXPECT_EQ(m.versao, 7);
    EXPECT_THROW(VerificaAssinaturaPacote(build, sig, QStringLiteral("T"), 6), ErroAtualizacao) << "another module";
    EXPECT_THROW(VerificaAssinaturaPacote(build, sig, QStringLiteral("R"), 7), ErroAtualizacao) << "not newer";
    for (const QStringList& ruim : {QStringList{QStringLiteral("--modulo"), QStringLiteral("X")},
                                    QStringList{QStringLiteral("--versao"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("--versao")}})
        EXPECT_NE(executa(QStringList{QStringLiteral("assina"), QStringLiteral("--chave-de-teste")} + ruim +
                          QStringList{chaveTeste, build}),
                  0)
            << ruim.join(' ').toStdString();
}

TEST_F(NoviraTest, BoxesOfTheRealProgramStayOnTop) {
    ui::MessageService* anterior = ui::setMessageService(nullptr);
    instalaMensagensNoTopo();
    bool noTopo = false;
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            noTopo = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->accept();
        }
    });
    ui::showInfo(QStringLiteral("teste"));
    ui::setMessageService(anterior);
    EXPECT_TRUE(noTopo);
}

// ---- The program itself ------------------------------------------------------------

TEST_F(NoviraDownloadTest, TheProgramDownloadsFromItsOwnFolderWithTheSharedSettings) {
    const QString programa = talvane::test::pastaBuild() + QStringLiteral("/bin/novira");
    ASSERT_TRUE(QFileInfo::exists(programa));
    // The program works in its own folder: a copy of it beside the stand-in client.
    ASSERT_TRUE(QFile::copy(programa, pasta.filePath(at::kPrograma)));
    QFile::setPermissions(pasta.filePath(at::kPrograma), QFileInfo(programa).permissions());
    QTemporaryDir config;
    {
        QSettings s(config.filePath(QStringLiteral("talvane.conf")), QSettings::IniFormat);
        const data::ConnectionSettings& c = db->settings();
        s.setValue(QStringLiteral("Central/Engine"), c.engine == data::Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql"));
        s.setValue(QStringLiteral("Central/Database"), c.database);
        s.setValue(QStringLiteral("Central/Host"), c.host);
        s.setValue(QStringLiteral("Central/Port"), c.port);
        s.setValue(QStringLiteral("Central/User"), c.user);
        s.setValue(QStringLiteral("Central/Password"), c.password);
        // Nobody watches the window: it closes as soon as the download is over.
        s.setValue(QStringLiteral("Atualizacao/IntervaloFecharMs"), 0);
    }
    QFile::setPermissions(config.filePath(QStringLiteral("talvane.conf")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    serve(QStringLiteral("programa.bin"), pacote);
    publicar(900, http(QStringLiteral("programa.bin")));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVANE_CONFIG_DIR"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // Started from elsewhere: the folders come from the program's own folder.
    p.setWorkingDirectory(QDir::tempPath());
    p.start(pasta.filePath(at::kPrograma), args(QStringLiteral("d")));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(leArquivo(pacoteBaixado()), pacote);
    EXPECT_TRUE(QFileInfo::exists(marcadorOK()));
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(at::kPastaDownloads + QLatin1Char('/') + palavra())));
}

} // namespace
