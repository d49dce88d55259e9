// Every file the client writes for the user goes through the one writer: a
// report PDF (whole or streamed), a report printed to a file, a chart
// picture, any other file. On a full disk the write fails with "O disco está
// cheio...", the old file stays as it was and no temporary file is left; a
// file written is the user's alone (0600) whatever the umask.

#include "core/chart/chart.h"
#include "core/data/gravador.h"
#include "core/report/output.h"
#include "core/report/reportwriter.h"
#include "discopequeno.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace talvane;
using namespace talvane::report;

namespace {

// Some pages of text: more than a full disk takes.
void corpo(ReportWriter& r) {
    for (int p = 0; p < 3; ++p) {
        if (p) r.newPage();
        for (int i = 0; i < 40; ++i)
            r.printAt(QStringLiteral("Linha %1 da página %2 — salário R$ 1.234,56").arg(i).arg(p + 1), 2, 2 + i * 0.6,
                      Align::Left, FontSpec("Arial", 10));
    }
}

Document documento() {
    ReportWriter w;
    EXPECT_TRUE(w.generate(corpo));
    return w.takeDocument();
}

chart::ChartSpec grafico() {
    chart::ChartSpec s;
    s.kind = chart::ChartKind::Bar;
    s.title = QStringLiteral("Admitidos");
    s.categories = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};
    s.series = {chart::Series{QStringLiteral("Admitidos"), {3, 7, 5}, QColor(200, 40, 40), std::nullopt, {}}};
    return s;
}

// One way of writing a file for the user; `confere` tells whether a file it
// wrote is whole.
struct Escritor {
    const char* nome;
    const char* arquivo;
    std::function<bool(const QString& arquivo, QString* erro)> grava;
    std::function<bool(const QString& arquivo)> confere;
};

int paginasDoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? -1 : info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

const std::vector<Escritor>& escritores() {
    static const std::vector<Escritor> lista = {
        {"PDF", "relatorio.pdf",
         [](const QString& a, QString* e) { return writePdf(documento(), a, e); },
         [](const QString& a) { return paginasDoPdf(a) == 3; }},
        {"PDF streamed", "fluxo.pdf",
         [](const QString& a, QString* e) {
             ReportWriter w;
             return writePdf(w, corpo, a, e);
         },
         [](const QString& a) { return paginasDoPdf(a) == 3; }},
        {"printed to a file", "impresso.pdf",
         [](const QString& a, QString* e) {
             QPrinter impressora(QPrinter::HighResolution);
             impressora.setOutputFormat(QPrinter::PdfFormat);
             impressora.setOutputFileName(a);
             const bool ok = printDocument(documento(), impressora, e);
             EXPECT_EQ(impressora.outputFileName(), a);   // the printer is left as it was
             return ok;
         },
         [](const QString& a) { return paginasDoPdf(a) == 3; }},
        {"chart", "grafico.png",
         [](const QString& a, QString* e) { return chart::saveChart(grafico(), QSize(800, 400), a, e); },
         [](const QString& a) { return QImage(a).size() == QSize(800, 400); }},
        {"any file", "lista.txt",
         [](const QString& a, QString* e) { return data::gravaArquivo(a, QByteArray(100 * 1024, 'x'), e); },
         [](const QString& a) { return QFileInfo(a).size() == 100 * 1024; }},
    };
    return lista;
}

int modo(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Umask {
public:
    explicit Umask(mode_t m) : anterior_(::umask(m)) {}
    ~Umask() { ::umask(anterior_); }
private:
    mode_t anterior_;
};

} // namespace

// A file saved again on a disk that filled up since: the old file stays, the
// user reads that the disk is full, nothing else is left in the folder.
TEST(GravacaoDoUsuario, AFullDiskKeepsTheOldFileAndSaysSo) {
    QTemporaryDir dir;
    int i = 0;
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nome);
        test::DiscoPequeno disco(dir.filePath(QStringLiteral("disco%1").arg(i++)), 256 * 1024);
        if (!disco.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
        const QString arquivo = disco.arquivo(QString::fromLatin1(e.arquivo));
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("conteúdo anterior");
        }
        disco.enche();
        QString erro;
        EXPECT_FALSE(e.grava(arquivo, &erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("O disco está cheio"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromLatin1(e.arquivo))) << erro.toStdString();
        EXPECT_EQ(conteudo(arquivo), QByteArray("conteúdo anterior"));
        QStringList esperados{QString::fromLatin1(e.arquivo), QStringLiteral("enchimento")};
        esperados.sort();
        QStringList nomes = disco.nomes();
        nomes.sort();
        EXPECT_EQ(nomes, esperados);
    }
}

// Under the usual umask 022 a new file and a file written over a readable
// one are both the user's alone, and whole.
TEST(GravacaoDoUsuario, FilesAreTheUsersAloneWhateverTheUmask) {
    QTemporaryDir dir;
    Umask usual(022);
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nome);
        const QString arquivo = dir.filePath(QString::fromLatin1(e.arquivo));
        QString erro;
        ASSERT_TRUE(e.grava(arquivo, &erro)) << erro.toStdString();
        EXPECT_EQ(modo(arquivo), 0600);
        EXPECT_TRUE(e.confere(arquivo));
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0644), 0);
        ASSERT_TRUE(e.grava(arquivo, &erro)) << erro.toStdString();
        EXPECT_EQ(modo(arquivo), 0600);
        EXPECT_TRUE(e.confere(arquivo));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), int(escritores().size()));
}

// Where a file cannot be written the reason is said and nothing is left:
// a missing folder, a folder under the name.
TEST(GravacaoDoUsuario, AnUnwritableTargetIsSaidAndNothingLeft) {
    QTemporaryDir dir;
    for (const QString& alvo : {dir.filePath(QStringLiteral("nao/existe/x.pdf")), dir.path()}) {
        SCOPED_TRACE(alvo.toStdString());
        QString erro;
        EXPECT_FALSE(writePdf(documento(), alvo, &erro));
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(alvo))) << erro.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A name that is a symbolic link: a file the user chose is written where the
// link points; a writer told to stay in its folder refuses the link, names
// it and its target, and leaves the target as it was. A link put under the
// name while such a writer writes is replaced itself, never followed.
TEST(GravacaoDoUsuario, ALinkUnderTheNameIsFollowedOrRefusedAsTheCallerAsks) {
    QTemporaryDir dir, fora;
    const QString alvo = fora.filePath(QStringLiteral("alvo.txt"));
    const QString nome = dir.filePath(QStringLiteral("nome.txt"));
    const struct {
        arquivo::LigacaoFinal ligacao;
        bool ligadaAntes; // the link is there before abre(); otherwise it comes between abre() and conclui()
        bool grava;
        QByteArray alvoDepois;
    } casos[] = {
        {arquivo::LigacaoFinal::Segue, true, true, "novo"},
        {arquivo::LigacaoFinal::Recusa, true, false, "antigo"},
        {arquivo::LigacaoFinal::Recusa, false, true, "antigo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(&c - casos));
        QFile::remove(nome);
        ASSERT_TRUE(data::gravaArquivo(alvo, "antigo"));
        if (c.ligadaAntes) {
            ASSERT_TRUE(QFile::link(alvo, nome));
        }
        data::Gravador g(nome, c.ligacao);
        const bool aberto = g.abre();
        if (!c.ligadaAntes) {
            ASSERT_TRUE(QFile::link(alvo, nome));
        }
        bool gravou = false;
        if (aberto) {
            g.dispositivo().write("novo");
            gravou = g.conclui();
        }
        EXPECT_EQ(gravou, c.grava) << g.erro().toStdString();
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.alvoDepois);
        if (!c.grava) {
            EXPECT_EQ(g.erro(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": ele é um atalho (ligação "
                                               "simbólica) para %2, que não é seguido")
                                    .arg(nome, alvo));
            EXPECT_TRUE(QFileInfo(nome).isSymLink());
        } else if (c.ligacao == arquivo::LigacaoFinal::Recusa) {
            EXPECT_FALSE(QFileInfo(nome).isSymLink());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    }
}

// The preview draws through the same function with the printer's file name
// set (left by an earlier print to a file): it draws its pages and writes
// no file.
TEST(GravacaoDoUsuario, ThePreviewWritesNoFile) {
    QTemporaryDir dir;
    const Document doc = documento();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("anterior.pdf")));
    QPrintPreviewWidget previa(&impressora);
    bool desenhou = false;
    QObject::connect(&previa, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
        QString erro;
        desenhou = printDocument(doc, *p, &erro);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    });
    previa.updatePreview();
    EXPECT_TRUE(desenhou);
    EXPECT_EQ(previa.pageCount(), 3);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
