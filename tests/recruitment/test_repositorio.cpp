// Repository operations against the loopback FTP and HTTP stand-ins: CV
// attach, remove and download, the web user's photo and the mapping PDFs.

#include "pyserver.h"
#include "cancelaespera.h"
#include "moduletest.h"
#include "testdata.h"
#include "webpeers.h"

#include "core/ui/scriptedmessages.h"
#include "core/net/network.h"
#include "core/settings.h"
#include "recruitment/repositorio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace testdata = talvane::testdata;
using talvane::recruitment::Repositorio;
using talvane::test::RepositorioTeste;

using talvane::test::dm;

namespace {

class RepositorioTest : public talvane::test::SignedInCompanyTest {
protected:
    void SetUp() override {
        TALVANE_PRECISA_REPOSITORIO();
        SignedInCompanyTest::SetUp();
        peers = std::make_unique<RepositorioTeste>();
        repo = std::make_unique<Repositorio>(dm->sessao, peers->config());
    }
    qint64 pessoa(int n) {
        const int id = RepositorioTeste::chaveUnica(n);
        QDir(peers->pastaCurriculo(id)).removeRecursively();
        return testdata::pessoa(c(), empresa).chave(id).nome(QStringLiteral("Pessoa %1").arg(n)).cria();
    }
    QString curriculo(qint64 id) {
        return c().scalar(QStringLiteral("SELECT Curriculo FROM Colaborador WHERE ColaboradorID = :id"),
                          {{QStringLiteral("id"), id}}).toString();
    }
    talvane::ui::ScriptedMessages msgs;
    std::unique_ptr<RepositorioTeste> peers;
    std::unique_ptr<Repositorio> repo;
};

TEST_P(RepositorioTest, AttachStoresTheSpaceFreeNameAndRefusesOneAlreadyThere) {
    const qint64 p = pessoa(1);
    const QString local = peers->arquivoLocal(QStringLiteral("meu curriculo 2024.pdf"), "%PDF-1.4 conteudo");
    msgs.files.enqueue(local);
    ASSERT_TRUE(repo->anexarCurriculo(int(p)));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Curriculum vitae anexado com sucesso!")));
    const QString esperado = QStringLiteral("quelmarinto/RepositorioCurriculoCandidato/%1/meucurriculo2024.pdf").arg(p);
    EXPECT_EQ(curriculo(p), esperado);
    QFile enviado(peers->siteRoot() + QLatin1Char('/') + esperado);
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_EQ(enviado.readAll(), QByteArray("%PDF-1.4 conteudo"));
    EXPECT_TRUE(QFile::exists(peers->pastaCurriculo(int(p)) + QStringLiteral("/index.php")));

    // The same space-free name again: nothing uploaded, the column unchanged.
    c().execute(QStringLiteral("UPDATE Colaborador SET Curriculo = 'antes' WHERE ColaboradorID = :id"),
                {{QStringLiteral("id"), p}});
    msgs.clear();
    EXPECT_FALSE(repo->anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("meucurriculo 2024.pdf"), "outro")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("O candidato já possui curriculum vitae anexado.")));
    EXPECT_EQ(curriculo(p), QStringLiteral("antes"));
    enviado.seek(0);
    EXPECT_EQ(enviado.readAll(), QByteArray("%PDF-1.4 conteudo"));
}

TEST_P(RepositorioTest, CancelledChooserAndUnsafeNamesStopBeforeAnyTransfer) {
    const qint64 p = pessoa(2);
    EXPECT_FALSE(repo->anexarCurriculo(int(p)));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Necessário selecionar um arquivo.")));
    for (const char* nome : {"a..b.pdf", "x\x01y.pdf"}) {
        SCOPED_TRACE(nome);
        msgs.clear();
        EXPECT_FALSE(repo->anexarCurriculo(int(p), peers->arquivoLocal(QString::fromLatin1(nome), "x")));
        EXPECT_FALSE(QDir(peers->pastaCurriculo(int(p))).exists());
    }
    EXPECT_TRUE(curriculo(p).isEmpty());
}

TEST_P(RepositorioTest, MissingIndexTemplateFailsWithNothingStored) {
    const qint64 p = pessoa(3);
    // An account whose site has no template: the 404 is not stored as index.php.
    auto cfg = peers->config();
    cfg.urlRepositorio += QStringLiteral("naoexiste/");
    Repositorio r(dm->sessao, cfg);
    EXPECT_FALSE(r.anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv.pdf"), "x")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("[2]")));
    EXPECT_FALSE(QDir(peers->pastaCurriculo(int(p))).exists());
    EXPECT_TRUE(curriculo(p).isEmpty());
}

TEST_P(RepositorioTest, ConnectionFailureChangesNothing) {
    const qint64 p = pessoa(4);
    auto cfg = peers->config();
    cfg.ftp.port = 1;  // nothing listens there
    Repositorio r(dm->sessao, cfg);
    EXPECT_FALSE(r.anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv.pdf"), "x")));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Ocorreu um problema ao conectar ao servidor de dados. [1]")));
    EXPECT_TRUE(curriculo(p).isEmpty());
}

// With "oferecido" or "desligado" the password may go in clear: the first use
// of the repository in a run says so, once; "exigido" says nothing.
TEST_P(RepositorioTest, APasswordThatMayGoInClearIsToldOnceARun) {
    using talvane::net::FtpTls;
    const struct { FtpTls modo; const char* palavra; int avisos; } casos[] = {
        {FtpTls::WhenOffered, "oferecido", 1}, {FtpTls::Off, "desligado", 1}, {FtpTls::Required, "exigido", 0}};
    const qint64 p = pessoa(20);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.palavra);
        auto cfg = peers->config();
        cfg.ftp.port = 1;   // nothing listens there: each use ends in "[1]"
        cfg.ftp.tls = k.modo;
        cfg.ftp.user = QStringLiteral("aviso-%1-%2").arg(QString::fromUtf8(k.palavra),
                                                         talvane::test::engineTestName(GetParam()));
        Repositorio r(dm->sessao, cfg);
        msgs.clear();
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_FALSE(r.anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv.pdf"), "x")));
        Repositorio(dm->sessao, cfg).anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv.pdf"), "x"));
        QStringList avisos;
        for (const QString& t : msgs.texts())
            if (t.contains(QStringLiteral("sem criptografia"))) avisos << t;
        ASSERT_EQ(avisos.size(), k.avisos) << msgs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(msgs.texts().count(QStringLiteral("Ocorreu um problema ao conectar ao servidor de dados. [1]")), 3);
        if (k.avisos) {
            EXPECT_TRUE(avisos[0].contains(QStringLiteral("[Web] FtpTls"))) << avisos[0].toStdString();
            EXPECT_TRUE(avisos[0].contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(k.palavra))));
            EXPECT_EQ(msgs.texts().indexOf(avisos[0]), 0) << "said before the connection is tried";
        }
    }
}

TEST(RepositorioTls, SettingNamesTheMode) {
    using talvane::net::FtpTls;
    using talvane::recruitment::modoTlsFtp;
    const std::pair<const char*, FtpTls> casos[] = {
        {"exigido", FtpTls::Required}, {" Exigido ", FtpTls::Required}, {"desligado", FtpTls::Off},
        {"oferecido", FtpTls::WhenOffered}, {"", FtpTls::Required}, {"talvez", FtpTls::Required}};
    for (const auto& [valor, modo] : casos) EXPECT_EQ(modoTlsFtp(QString::fromUtf8(valor)), modo) << valor;
}

// The stand-in speaks plain FTP only (every other test here chooses
// "desligado" explicitly). Without a setting, as with "exigido", the password
// is never sent in clear: the upload stops before the login and stores
// nothing.
TEST_P(RepositorioTest, RequiredTlsAgainstAPlainServerSendsNothing) {
    int n = 8;
    for (const char* valor : {"", "exigido"}) {
        SCOPED_TRACE(valor);
        const QString antes = talvane::AppSettings::value(QStringLiteral("Web/FtpTls")).toString();
        if (*valor) talvane::AppSettings::setValue(QStringLiteral("Web/FtpTls"), QString::fromUtf8(valor));
        else talvane::AppSettings::remove(QStringLiteral("Web/FtpTls"));
        const auto cfg = talvane::recruitment::ConfigRepositorio::lida();
        talvane::AppSettings::setValue(QStringLiteral("Web/FtpTls"), antes);
        ASSERT_EQ(cfg.ftp.tls, talvane::net::FtpTls::Required);
        ASSERT_EQ(cfg.ftp.effectiveTls(), talvane::net::FtpTls::Required);
        const qint64 p = pessoa(n);
        Repositorio r(dm->sessao, cfg);
        msgs.clear();
        EXPECT_FALSE(r.anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv.pdf"), "x")));
        EXPECT_FALSE(msgs.texts().isEmpty());
        EXPECT_TRUE(curriculo(p).isEmpty());
        EXPECT_FALSE(QDir(peers->pastaCurriculo(RepositorioTeste::chaveUnica(n))).exists());
        ++n;
    }
}

TEST_P(RepositorioTest, RemoveDeletesTheFolderAndClearsTheColumnEvenWhenTheFolderIsGone) {
    const qint64 p = pessoa(5);
    ASSERT_TRUE(repo->anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv.doc"), "doc")));
    msgs.answers.enqueue(true);
    ASSERT_TRUE(repo->excluirCurriculo(int(p)));
    EXPECT_FALSE(QDir(peers->pastaCurriculo(int(p))).exists());
    EXPECT_TRUE(curriculo(p).isEmpty());
    EXPECT_TRUE(msgs.saw(QStringLiteral("Curriculum Vitae removido com sucesso.")));

    c().execute(QStringLiteral("UPDATE Colaborador SET Curriculo = 'quelmarinto/x/cv.doc' WHERE ColaboradorID = :id"),
                {{QStringLiteral("id"), p}});
    msgs.answers.enqueue(true);
    ASSERT_TRUE(repo->excluirCurriculo(int(p)));
    EXPECT_TRUE(curriculo(p).isEmpty());

    // "No" keeps everything.
    c().execute(QStringLiteral("UPDATE Colaborador SET Curriculo = 'x' WHERE ColaboradorID = :id"), {{QStringLiteral("id"), p}});
    EXPECT_FALSE(repo->excluirCurriculo(int(p)));
    EXPECT_EQ(curriculo(p), QStringLiteral("x"));
}

TEST_P(RepositorioTest, OpeningAFileOutsideTheViewerDownloadsItAfterAskingAndNeverAsExecutable) {
    // The viewer's extensions are compared exactly: "PDF" in capitals is downloaded.
    for (const auto& [nome, viewer] : {std::pair{"a.pdf", true}, std::pair{"a.jpe", true}, std::pair{"x.y.png", true},
                                       std::pair{"a.PDF", false}, std::pair{"a.docx", false}, std::pair{"pdf", false}})
        EXPECT_EQ(talvane::recruitment::extensaoVisualizavel(QString::fromLatin1(nome)), viewer) << nome;
    const qint64 p = pessoa(6);
    ASSERT_TRUE(repo->anexarCurriculo(int(p), peers->arquivoLocal(QStringLiteral("cv final#1.doc"), "conteudo")));
    EXPECT_EQ(repo->baixaCurriculo(curriculo(p)), QString());  // the question answered No
    msgs.answers.enqueue(true);
    const QString local = repo->baixaCurriculo(curriculo(p));
    ASSERT_FALSE(local.isEmpty());
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteudo"));
    EXPECT_FALSE(f.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    // A file gone from the site: the error page is not opened.
    msgs.answers.enqueue(true);
    EXPECT_EQ(repo->baixaCurriculo(QStringLiteral("quelmarinto/RepositorioCurriculoCandidato/0/sumiu.doc")), QString());
    EXPECT_TRUE(msgs.saw(QStringLiteral("Ocorreu um erro ao fazer download do arquivo.")));
}

TEST_P(RepositorioTest, PhotoOfAWebUser) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(peers->fotos() + QStringLiteral("/ana@exemplo.com.jpg"), "JPG"));
    EXPECT_FALSE(repo->fotoUsuario(1, QStringLiteral("sim"), QStringLiteral("ana@exemplo.com")).isNull());
    // No photo: no connection at all (a broken account would otherwise fail).
    auto cfg = peers->config();
    cfg.fotos.port = 1;
    Repositorio semConta(dm->sessao, cfg);
    EXPECT_TRUE(semConta.fotoUsuario(1, QVariant(), QStringLiteral("ana@exemplo.com")).isNull());
    // A missing file gives no picture and no message.
    EXPECT_TRUE(repo->fotoUsuario(2, QStringLiteral("sim"), QStringLiteral("nao@exemplo.com")).isNull());
    // An e-mail that would be a path is refused.
    EXPECT_TRUE(repo->fotoUsuario(3, QStringLiteral("sim"), QStringLiteral("../../x")).isNull());
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

TEST_P(RepositorioTest, PublishAndRemoveAMappingPdf) {
    EXPECT_EQ(Repositorio::nomeArquivoMapeamento(QStringLiteral("RC - Resumo Comportamental"),
                                                 QDateTime(QDate(2013, 5, 2), QTime(14, 30, 5))),
              QStringLiteral("RC2013_05_02_14_30_05.pdf"));
    const qint64 p = pessoa(7);
    const qint64 h = testdata::linha(c(), QStringLiteral("HistoricoAPR")).com(QStringLiteral("ColaboradorID"), p).cria();
    const QString pdf = peers->arquivoLocal(QStringLiteral("m.pdf"), "%PDF-1.4 mapa");
    const QString tipo = Repositorio::tiposMapeamento().at(1);
    const QString pastaAnalise = peers->siteRoot() + QStringLiteral("/quelmarinto/RepositorioPF/%1/%2").arg(p).arg(h);
    // Without the folder index beside the program nothing is published: the
    // PDF sent is taken back and no row is written.
    QDir(pastaAnalise).removeRecursively();   // the site root outlives one engine's run
    auto cfg = peers->config();
    cfg.indiceMapeamento = peers->arquivoLocal(QStringLiteral("ausente"), "") + QStringLiteral(".nada");
    Repositorio semIndice(dm->sessao, cfg);
    EXPECT_FALSE(semIndice.publicarMapeamento(int(p), int(h), pdf, tipo, true));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Ocorreu um problema inesperado no sistema.")));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM HistoricoAprArquivo")).toInt(), 0);
    EXPECT_TRUE(QDir(pastaAnalise).entryList(QDir::Files).isEmpty()) << QDir(pastaAnalise).entryList(QDir::Files).join(u' ').toStdString();

    // With it, the PDF and a copy of the index named "index.php".
    cfg.indiceMapeamento = peers->arquivoLocal(QStringLiteral("indice_local.php"), "<?php // indice ?>");
    Repositorio comIndice(dm->sessao, cfg);
    ASSERT_TRUE(comIndice.publicarMapeamento(int(p), int(h), pdf, tipo, true));
    const QString arquivo = c().scalar(QStringLiteral("SELECT Arquivo FROM HistoricoAprArquivo WHERE HistoricoAPRID = :h"),
                                       {{QStringLiteral("h"), h}}).toString();
    ASSERT_TRUE(arquivo.startsWith(QStringLiteral("/quelmarinto/RepositorioPF/%1/%2/TC").arg(p).arg(h)));
    EXPECT_TRUE(QFile::exists(peers->siteRoot() + arquivo));
    QFile indice(pastaAnalise + QStringLiteral("/index.php"));
    ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
    EXPECT_EQ(indice.readAll(), QByteArray("<?php // indice ?>"));

    // A second file of the same type is refused before any connection.
    cfg.ftp.port = 1;
    Repositorio semConta(dm->sessao, cfg);
    EXPECT_FALSE(semConta.publicarMapeamento(int(p), int(h), pdf, tipo, true));
    EXPECT_TRUE(msgs.saw(QStringLiteral("Já existe um arquivo com este tipo publicado.")));
    EXPECT_FALSE(msgs.saw(QStringLiteral("[1]")));

    const qint64 id = c().scalar(QStringLiteral("SELECT HistoricoAprArquivoID FROM HistoricoAprArquivo")).toLongLong();
    repo->removerMapeamento(int(id));
    EXPECT_FALSE(QFile::exists(peers->siteRoot() + arquivo));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM HistoricoAprArquivo")).toInt(), 0);
}

// Against a server that never answers and one that answers a byte at a time,
// every operation that reaches the servers waits in the box, and its
// "Cancelar" ends the wait at once with nothing changed. The waits are the
// network's: one engine is enough.
class RepositorioEspera : public RepositorioTest {};

TEST_P(RepositorioEspera, EveryTransferWaitsInABoxWhoseCancelarEndsItAtOnce) {
    const qint64 p = pessoa(30);
    const QString guardado = QStringLiteral("quelmarinto/RepositorioCurriculoCandidato/%1/cv.pdf").arg(p);
    c().execute(QStringLiteral("UPDATE Colaborador SET Curriculo = :c WHERE ColaboradorID = :id"),
                {{QStringLiteral("c"), guardado}, {QStringLiteral("id"), p}});
    const QString local = peers->arquivoLocal(QStringLiteral("novo.pdf"), "%PDF-1.4 novo");
    const auto mapeamentos = [&] { return conta(QStringLiteral("SELECT COUNT(*) FROM HistoricoAprArquivo")); };
    for (const char* modo : {"mudo", "gota"}) {
        PyServer servidor(QStringLiteral("gotejador.py"), {QString::fromLatin1(modo)});
        ASSERT_GT(servidor.port(), 0) << servidor.error().toStdString();
        auto cfg = peers->config();
        for (talvane::net::FtpAccount* conta : {&cfg.ftp, &cfg.fotos}) {
            conta->host = QStringLiteral("127.0.0.1");
            conta->port = servidor.port();
        }
        cfg.urlRepositorio = cfg.urlSiteCurriculo = QStringLiteral("http://127.0.0.1:%1/").arg(servidor.port());
        Repositorio r(dm->sessao, cfg);
        const struct {
            const char* operacao;
            std::function<void()> faz;
            bool dizCancelada;
        } casos[] =
            {
                {"anexar", [&] { EXPECT_FALSE(r.anexarCurriculo(int(p), local)); }, true},
                {"excluir",
                 [&] {
            msgs.answers.enqueue(true);
            EXPECT_FALSE(r.excluirCurriculo(int(p)));
                 },
                 true},
                {"baixar",
                 [&] {
            msgs.answers.enqueue(true);
            EXPECT_TRUE(r.baixaCurriculo(guardado).isEmpty());
                 },
                 true},
          {"foto", [&] { EXPECT_TRUE(r.fotoUsuario(7, 1, QStringLiteral("a@b.com")).isNull()); }, false},
          {"publicar",
           [&] { EXPECT_FALSE(r.publicarMapeamento(int(p), 99, local, Repositorio::tiposMapeamento().first(), true)); },
           true},
          {"remover publicado",
           [&] {
            try {
                r.removeArquivoPublicado(QStringLiteral("/quelmarinto/RepositorioPF/1/2/RC.pdf"));
                ADD_FAILURE() << "no error";
            } catch (const talvane::net::NetError& e) {
                EXPECT_EQ(e.kind(), talvane::net::NetError::Kind::Cancelled);
            }
           },
           false},
            };
        for (const auto& k : casos) {
            SCOPED_TRACE(std::string(modo) + ": " + k.operacao);
            msgs.clear();
            talvane::test::CancelaEspera cancela;
            k.faz();
            EXPECT_TRUE(cancela.vista());
            EXPECT_LT(cancela.desdeOClique(), 2000);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            if (k.dizCancelada) {
                EXPECT_TRUE(msgs.saw(QStringLiteral("A transferência foi cancelada.")))
                    << msgs.texts().join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_FALSE(msgs.saw(QStringLiteral("[1]")));
            EXPECT_EQ(curriculo(p), guardado);
            EXPECT_EQ(mapeamentos(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RepositorioTest, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engine, RepositorioEspera, ::testing::Values(talvane::test::TestDatabase::defaultEngine()),
                         talvane::test::engineParamName);

} // namespace
