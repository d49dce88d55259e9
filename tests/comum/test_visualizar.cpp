// The file viewer: PDF pages and pictures from a local file and from the file
// repository over HTTP, a ".txt" file as text, the repository address built
// from encoded path parts, the refusal of anything else, and the window's
// life shown modally or not.

#include "pyserver.h"
#include "controle.h"
#include "arquivoshostis.h"
#include "core/settings.h"
#include "comum/ufrmVisualizarArquivoPDF.h"
#include "core/ui/abrejanela.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/Utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace talvane;
using Conteudo = talvane::TfrmVisualizarArquivoPDF::Conteudo;

namespace {

// Opens the viewer on generated files and compares the kind of content it reports with the page it
// puts in front. The fixture fills a repository folder with good, mislabelled and broken files;
// abre() shows a window and waits until conteudo() leaves Nenhum; confere() then inspects the
// controls. One table of cases runs from disk and again through a local HTTP server, so both
// routes must end alike. The configuration folder is redirected before a repository address is
// stored, and TearDown() deletes the windows before the temporary folders go.
const QString kNaoSuportado = QStringLiteral("somente arquivos PDF, imagens");

// Creates the parent folders first, then reports success only if the whole byte count was
// accepted, so callers can assert on it.
bool escreve(const QString& caminho, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A real two-page PDF.
void criaPdf(const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QPdfWriter w(caminho);
    w.setTitle(QStringLiteral("Perfil comportamental"));
    // Declared after the writer and therefore destroyed before it: painting ends while the writer
    // still exists.
    QPainter p(&w);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    p.drawText(QRect(0, 0, w.width(), 2000), Qt::AlignCenter, QStringLiteral("Página 1"));
    // Gives the second page that confere() counts.
    w.newPage();
    p.drawText(QRect(0, 0, w.width(), 2000), Qt::AlignCenter, QStringLiteral("Página 2"));
}

// Draws a yellow block on a blue ground at the given size. The assertion at the end leaves only
// this helper: a failed save is recorded, but SetUp() goes on.
void criaJpeg(const QString& caminho, QSize tamanho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(QColor(40, 90, 160));
    QPainter p(&img);
    p.fillRect(20, 20, tamanho.width() / 2, tamanho.height() / 2, Qt::yellow);
    // Painting has to end before the image is saved.
    p.end();
    ASSERT_TRUE(img.save(caminho, "JPEG"));
}

class VisualizarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        configAnterior = qgetenv("TALVANE_CONFIG_DIR");
        // Points the configuration at a temporary folder before a test stores a repository
        // address.
        qputenv("TALVANE_CONFIG_DIR", config.path().toUtf8());
        repo = pasta.filePath(QStringLiteral("repo"));
        criaPdf(repo + QStringLiteral("/documento.pdf"));
        criaJpeg(repo + QStringLiteral("/fotos/foto.jpg"), QSize(640, 480));
        QDir().mkpath(repo + QStringLiteral("/pasta com espaço"));
        // The name holds a space, an accent and "#", the characters an address must encode.
        ASSERT_TRUE(QFile::copy(repo + QStringLiteral("/documento.pdf"),
                                repo + QStringLiteral("/pasta com espaço/relatório #1.pdf")));
        ASSERT_TRUE(escreve(repo + QStringLiteral("/nota.txt"), "apenas texto\n"));
        // HTML under a PDF name: the refusal has to come from the content, since the extension
        // looks right.
        ASSERT_TRUE(escreve(repo + QStringLiteral("/falso.pdf"), "<html><body>Erro 500</body></html>"));
        // Has the PDF header but no structure, so the expected answer is "damaged" and not
        // "unsupported".
        ASSERT_TRUE(escreve(repo + QStringLiteral("/quebrado.pdf"), "%PDF-1.4\nlixo sem estrutura\n"));
        // The test server is started on the parent folder, so "../segredo.pdf" names a file that
        // really exists there; the refusal has to come from the viewer and not from a failed
        // download.
        criaPdf(pasta.filePath(QStringLiteral("segredo.pdf")));   // outside the repository
    }
    void TearDown() override {
        // Entries turn null when a test deletes its window itself, so no window is deleted twice.
        for (auto& f : janelas)
            if (f) delete f.data();
        // Runs deletions still waiting in the event queue, as no event loop is running here to do
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A null value means the variable was not set, which differs from set but empty; it is
        // then removed instead of being restored as empty.
        if (configAnterior.isNull()) qunsetenv("TALVANE_CONFIG_DIR");
        else qputenv("TALVANE_CONFIG_DIR", configAnterior);
    }

    // Shows the window without waiting and lets it load itself.
    TfrmVisualizarArquivoPDF* abre(const QString& url, bool local) {
        auto* f = new TfrmVisualizarArquivoPDF(sessao, nullptr, url, local);
        // Recorded before the window is shown, so TearDown() frees it even if loading fails.
        janelas << f;
        f->show();
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After 15
        // seconds the window is returned as it is and the caller's checks fail on its content.
        EXPECT_TRUE(QTest::qWaitFor([f] { return f->conteudo() != Conteudo::Nenhum; }, 15000));
        return f;
    }

    QTemporaryDir pasta;
    QTemporaryDir config;
    QByteArray configAnterior;
    QString repo;
    QList<QPointer<TfrmVisualizarArquivoPDF>> janelas;
    ui::ScriptedMessages msgs;
    // The viewer reads no database: a session of no one serves.
    Sessao sessao;
};

// One file of the repository with the outcome expected on both routes. The message is null where
// the file itself is shown, and confere() reads it only in its default branch.
struct CasoArquivo {
    const char* caminho;     // below the repository folder
    Conteudo conteudo;
    const char* mensagem;    // part of the text shown instead of the file
};

const CasoArquivo kCasos[] = {
    {"documento.pdf", Conteudo::Pdf, nullptr},
    {"fotos/foto.jpg", Conteudo::Imagem, nullptr},
    {"nota.txt", Conteudo::Texto, nullptr},
    {"falso.pdf", Conteudo::Mensagem, "somente arquivos PDF, imagens"},   // an error page under a PDF name
    {"quebrado.pdf", Conteudo::Mensagem, "danificado"},
};

// Compares the kind first and stops there on a mismatch, printing the window's message; the
// controls checked afterwards depend on that kind. Each branch also requires the matching page to
// be the current one of the stack.
void confere(TfrmVisualizarArquivoPDF* f, const CasoArquivo& c) {
    ASSERT_EQ(f->conteudo(), c.conteudo) << f->mensagem().toStdString();
    switch (c.conteudo) {
    case Conteudo::Pdf:
        EXPECT_EQ(test::controle<QPdfDocument>(f, "documento")->status(), QPdfDocument::Status::Ready);
        EXPECT_EQ(test::controle<QPdfDocument>(f, "documento")->pageCount(), 2);
        EXPECT_EQ(test::controle<QStackedWidget>(f, "pgcConteudo")->currentWidget(),
                  test::controle<QPdfView>(f, "pdfVisualizador"));
        // The view must hold the very document whose status and pages were checked above.
        EXPECT_EQ(test::controle<QPdfView>(f, "pdfVisualizador")->document(), test::controle<QPdfDocument>(f, "documento"));
        break;
    case Conteudo::Imagem:
        // The size given to criaJpeg() in SetUp(): the picture is kept at full size.
        EXPECT_EQ(f->imagem.size(), QSize(640, 480));
        EXPECT_EQ(test::controle<QStackedWidget>(f, "pgcConteudo")->currentWidget(),
                  test::controle<QScrollArea>(f, "scrImagem"));
        EXPECT_FALSE(test::controle<QLabel>(f, "imgImagem")->pixmap().isNull());
        break;
    case Conteudo::Texto:
        EXPECT_EQ(test::controle<QPlainTextEdit>(f, "txtTexto")->toPlainText(), QStringLiteral("apenas texto\n"));
        EXPECT_EQ(test::controle<QStackedWidget>(f, "pgcConteudo")->currentWidget(),
                  test::controle<QPlainTextEdit>(f, "txtTexto"));
        EXPECT_TRUE(test::controle<QPlainTextEdit>(f, "txtTexto")->isReadOnly());
        break;
    default:
        EXPECT_TRUE(f->mensagem().contains(QString::fromUtf8(c.mensagem))) << f->mensagem().toStdString();
        EXPECT_EQ(test::controle<QStackedWidget>(f, "pgcConteudo")->currentWidget(),
                  test::controle<QLabel>(f, "lblMensagem"));
        // With a message on display no document stays attached to the PDF view.
        EXPECT_EQ(test::controle<QPdfView>(f, "pdfVisualizador")->document(), nullptr);
    }
}

// Each case gets its own window, and the windows stay open side by side until TearDown().
TEST_F(VisualizarTest, LocalFilesShowPdfPagesPicturesAndText) {
    for (const CasoArquivo& c : kCasos) {
        SCOPED_TRACE(c.caminho);
        auto* f = abre(repo + QLatin1Char('/') + QString::fromUtf8(c.caminho), true);
        EXPECT_EQ(f->size(), QSize(800, 600));
        confere(f, c);
        // An empty download address shows that the local route asked no server.
        EXPECT_TRUE(f->enderecoBaixado().isEmpty());
    }
    auto* f = abre(repo + QStringLiteral("/nao-existe.pdf"), true);
    EXPECT_TRUE(f->mensagem().startsWith(QStringLiteral("Arquivo não encontrado"))) << f->mensagem().toStdString();
    // The viewer tells in its own window; no box pops up.
    EXPECT_TRUE(msgs.recorded.isEmpty());
}

// A local file is read within the viewer's bound: a device or a pipe is
// refused unread (never waited on), a sparse 1 GiB file by its size.
TEST_F(VisualizarTest, DevicesPipesAndHugeLocalFilesAreRefusedUnread) {
    talvane::test::ArquivosHostis hostis(QStringLiteral(".txt"));
    ASSERT_TRUE(hostis.ok());
    for (const auto& h : hostis.todos()) {
        SCOPED_TRACE(h.nome);
        QElapsedTimer relogio;
        relogio.start();
        TfrmVisualizarArquivoPDF* f = nullptr;
        EXPECT_TRUE(talvane::test::semEsperarFila(hostis.fila(), [&] { f = abre(h.caminho, true); }));
        // Far below the 15 seconds abre() would wait, so an opening that hangs on a pipe or reads
        // a device at length fails here.
        EXPECT_LT(relogio.elapsed(), 3000);
        EXPECT_EQ(f->conteudo(), TfrmVisualizarArquivoPDF::Conteudo::Mensagem);
        // The hostile files carry a ".txt" name, so content that had been read would show up in
        // the text control.
        EXPECT_TRUE(test::controle<QPlainTextEdit>(f, "txtTexto")->toPlainText().isEmpty());
        EXPECT_FALSE(f->mensagem().isEmpty());
    }
    // Relies on the sparse file being the last entry; the message names it with its size of 1 GB
    // against the limit of 64 MB.
    auto* f = abre(hostis.todos().back().caminho, true);
    EXPECT_EQ(f->mensagem(), QStringLiteral("O arquivo esparso.txt tem 1 GB e não foi lido: o limite para um arquivo "
                                            "visualizado é 64 MB."));
}

TEST_F(VisualizarTest, RemoteFilesAreDownloadedFromTheRepository) {
    // The server gets the whole temporary folder, while the base address below points at its
    // "repo" subfolder.
    PyServer servidor(QStringLiteral("../../comum/servers/arquivos_server.py"), {pasta.path()});
    ASSERT_EQ(servidor.error(), QString());
    const QString base = QStringLiteral("http://127.0.0.1:%1/repo").arg(servidor.port());
    AppSettings::setRepositorioUrl(base);
    // The setting reads back with a slash added: ".../repo" becomes ".../repo/".
    ASSERT_EQ(AppSettings::repositorioUrl(), base + QLatin1Char('/'));

    for (const CasoArquivo& c : kCasos) {
        SCOPED_TRACE(c.caminho);
        auto* f = abre(QString::fromUtf8(c.caminho), false);
        confere(f, c);
        // The paths in the table need no encoding, so the address is simply base, slash and path.
        EXPECT_EQ(f->enderecoBaixado(), base + QLatin1Char('/') + QString::fromUtf8(c.caminho));
        // The copy lives in the user's temporary folder until the window goes.
        const QString copia = f->arquivoExibido();
        EXPECT_TRUE(copia.startsWith(PastaTemporaria()));
        EXPECT_TRUE(QFile::exists(copia));
        // The window is deleted inside the loop to see its copy vanish with it; the list of
        // windows then holds a null entry.
        delete f;
        EXPECT_FALSE(QFile::exists(copia));
    }

    // Stored paths with Windows separators, spaces, accents and "#" reach the
    // right file: each part is encoded, nothing is spliced.
    auto* f = abre(QStringLiteral("\\pasta com espaço\\relatório #1.pdf"), false);
    EXPECT_EQ(f->conteudo(), Conteudo::Pdf) << f->mensagem().toStdString();
    // The leading backslash yields an empty part, which is dropped. In the others the space
    // becomes %20, "ç" %C3%A7, "ó" %C3%B3 and "#" %23, while the separators turn into plain
    // slashes.
    EXPECT_EQ(f->enderecoBaixado(), base + QStringLiteral("/pasta%20com%20espa%C3%A7o/relat%C3%B3rio%20%231.pdf"));

    // The server's error and a path stepping out of the repository.
    f = abre(QStringLiteral("fotos/nao-existe.jpg"), false);
    // A failed download ends in a message in the window, like a refused file.
    EXPECT_TRUE(f->mensagem().startsWith(QStringLiteral("Não foi possível baixar o arquivo."))) << f->mensagem().toStdString();
    f = abre(QStringLiteral("../segredo.pdf"), false);
    EXPECT_EQ(f->conteudo(), Conteudo::Mensagem);
    EXPECT_TRUE(f->mensagem().startsWith(QStringLiteral("Caminho de arquivo inválido"))) << f->mensagem().toStdString();
    // No address is recorded, so the path was refused before a download began.
    EXPECT_TRUE(f->enderecoBaixado().isEmpty());
    // The same text with the local flag is a local path.
    f = abre(QDir(repo).filePath(QStringLiteral("fotos/foto.jpg")), true);
    EXPECT_EQ(f->conteudo(), Conteudo::Imagem);
    EXPECT_TRUE(f->enderecoBaixado().isEmpty());
}

// Calls the static address builder directly, without a window or a server, until the last step,
// which opens a window with no address stored.
TEST_F(VisualizarTest, RepositoryAddressIsBuiltFromEncodedParts) {
    struct Caso {
        const char* base;
        const char* caminho;
        const char* endereco;   // empty: refused
        const char* erro;
    };
    // Paths are cut at both kinds of slash and empty parts dropped: "/perfis//12\\analise.pdf"
    // gives three parts. A full address given as a path keeps the base's host, since its "http:"
    // becomes the folder "http%3A". "//" leaves no part at all and is reported as no file, whereas
    // " / " leaves blank parts and is an invalid path.
    const Caso casos[] = {
        {"http://h.example/arquivos", "perfis/12/analise.pdf", "http://h.example/arquivos/perfis/12/analise.pdf", ""},
        {"https://h.example/", "/perfis//12\\analise.pdf", "https://h.example/perfis/12/analise.pdf", ""},
        {"http://h.example/", "a b/c?d=1&e#f.pdf", "http://h.example/a%20b/c%3Fd%3D1%26e%23f.pdf", ""},
        {"http://h.example/", "http://outro.example/x.pdf", "http://h.example/http%3A/outro.example/x.pdf", ""},
        {"http://h.example/", "perfis/../../etc/passwd", "", "Caminho de arquivo inválido"},
        {"http://h.example/", "./x.pdf", "", "Caminho de arquivo inválido"},
        {"http://h.example/", " / ", "", "Caminho de arquivo inválido"},
        {"http://h.example/", "//", "", "Nenhum arquivo informado"},
        {"", "x.pdf", "", "RepositorioUrl"},
        {"ftp://h.example/", "x.pdf", "", "não é um endereço http ou https"},
        {"file:///etc/", "passwd", "", "não é um endereço http ou https"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        QString erro;
        const QString r = TfrmVisualizarArquivoPDF::EnderecoRepositorio(QString::fromUtf8(c.base),
                                                                        QString::fromUtf8(c.caminho), &erro);
        EXPECT_EQ(r, QString::fromUtf8(c.endereco));
        // An empty address stands for a refusal, which must come with a reason.
        if (*c.endereco == 0) {
            EXPECT_FALSE(erro.isEmpty());
        }
        // For accepted paths the expected text is empty, which any string contains, so this line
        // tests something only for refusals.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
    // Without the setting the window says where to configure it.
    auto* f = abre(QStringLiteral("perfis/analise.pdf"), false);
    EXPECT_TRUE(f->mensagem().contains(QStringLiteral("[Servicos] RepositorioUrl"))) << f->mensagem().toStdString();
}

TEST_F(VisualizarTest, WorksModalOrLeftOpenAndIsFreedOnce) {
    // Left open: the caller goes on while the window shows the file; the
    // window frees itself when the user closes it.
    QPointer<TfrmVisualizarArquivoPDF> solta = ui::abreJanela(
        new TfrmVisualizarArquivoPDF(sessao, nullptr, repo + QStringLiteral("/documento.pdf"), true));
    // Control is back here while the window is still open and, as the wait below shows, may still
    // be loading.
    EXPECT_TRUE(solta->isVisible());
    EXPECT_FALSE(solta->isModal());
    ASSERT_TRUE(QTest::qWaitFor([&] { return solta->conteudo() == Conteudo::Pdf; }, 5000));
    solta->close();
    // The close only schedules the deletion; delivering the posted event carries it out, and the
    // pointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(solta.isNull());

    // Modal: loaded while it runs; closing it ends the run and its opener,
    // not the window, frees it afterwards.
    Conteudo visto = Conteudo::Nenhum;
    // Stands in for the user while the modal window runs. It is found by the window's object name
    // and must be registered before execModal().
    msgs.dialogs[QStringLiteral("frmVisualizarArquivoPDF")] = [&visto](QDialog* d) {
        auto* f = static_cast<TfrmVisualizarArquivoPDF*>(d);
        EXPECT_TRUE(QTest::qWaitFor([f] { return f->conteudo() != Conteudo::Nenhum; }, 5000));
        visto = f->conteudo();
        f->close();
        // This value does not decide the result: execModal() is expected to return Rejected below,
        // because the close inside the handler has already ended the run.
        return int(QDialog::Accepted);
    };
    QPointer<TfrmVisualizarArquivoPDF> modal;
    {
        // Lives on the stack, so a window that deleted itself on closing would be destroyed twice.
        TfrmVisualizarArquivoPDF janela(sessao, nullptr, repo + QStringLiteral("/fotos/foto.jpg"), true);
        modal = &janela;
        EXPECT_EQ(ui::execModal(&janela), QDialog::Rejected) << "closed by the user";
        // Delivers any scheduled deletion now; the pointer still being set afterwards shows that
        // none was waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(modal.isNull()) << "a modal window does not free itself";
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(visto, Conteudo::Imagem);
    }
    EXPECT_TRUE(modal.isNull());
}

} // namespace
