// The pictures kept for a look: where they land with TALVANE_TEST_IMAGENS
// set, that they are real files of what was asked, and that nothing is
// written without it.

#include "core/report/document.h"
#include "imagens.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::test;

namespace {

// Sets TALVANE_TEST_IMAGENS for one test and puts back what was there.
class PastaImagens {
public:
    explicit PastaImagens(const QString& valor) : tinha_(qEnvironmentVariableIsSet(kNome)), antes_(qgetenv(kNome)) {
        qputenv(kNome, valor.toLocal8Bit());
    }
    ~PastaImagens() {
        if (tinha_) qputenv(kNome, antes_);
        else qunsetenv(kNome);
    }

private:
    static constexpr const char* kNome = "TALVANE_TEST_IMAGENS";
    bool tinha_;
    QByteArray antes_;
};

QStringList arquivos(const QString& raiz) {
    QStringList r;
    QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(raiz).relativeFilePath(it.next());
    r.sort();
    return r;
}

report::Document umaPagina() {
    report::Document d;
    d.addPage();
    return d;
}

TEST(Imagens, EachKindLandsInTheBinarysOwnFolderAsARealFile) {
    QTemporaryDir raiz;
    PastaImagens var(raiz.path() + QStringLiteral("/ainda/nao/existe"));
    const QString binario = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString pasta = raiz.path() + QStringLiteral("/ainda/nao/existe/") + binario;

    QLabel janela(QStringLiteral("Uma janela"));
    janela.resize(200, 80);
    EXPECT_TRUE(retrato(&janela, QStringLiteral("janela"), QSize(320, 60)));   // at least that big
    const QImage lida(pasta + QStringLiteral("/janela.png"));
    EXPECT_EQ(lida.size(), QSize(320, 80));

    QImage figura(30, 20, QImage::Format_RGB32);
    figura.fill(Qt::red);
    EXPECT_TRUE(guardaImagem(figura, QStringLiteral("figura")));
    EXPECT_EQ(QImage(pasta + QStringLiteral("/figura.png")).pixel(5, 5), QColor(Qt::red).rgb());

    EXPECT_TRUE(guardaPdf(umaPagina(), QStringLiteral("relatorio")));
    QFile pdf(pasta + QStringLiteral("/relatorio.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    EXPECT_EQ(arquivos(raiz.path()),
              (QStringList{QStringLiteral("ainda/nao/existe/%1/figura.png").arg(binario),
                           QStringLiteral("ainda/nao/existe/%1/janela.png").arg(binario),
                           QStringLiteral("ainda/nao/existe/%1/relatorio.pdf").arg(binario)}));
}

// A file the program wrote keeps its suffix, and a second run replaces the
// first copy instead of leaving it (a plain copy does not overwrite).
TEST(Imagens, AKeptFileTakesItsSuffixAndReplacesAnEarlierCopy) {
    QTemporaryDir raiz, origem;
    PastaImagens var(raiz.path());
    const QString escrito = origem.filePath(QStringLiteral("saida.pdf"));
    for (const QByteArray& conteudo : {QByteArray("primeiro"), QByteArray("segundo")}) {
        QFile f(escrito);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        EXPECT_TRUE(guardaArquivo(escrito, QStringLiteral("relatorio-x")));
    }
    const QStringList achados = arquivos(raiz.path());
    ASSERT_EQ(achados.size(), 1);
    EXPECT_TRUE(achados[0].endsWith(QStringLiteral("/relatorio-x.pdf"))) << achados[0].toStdString();
    QFile copia(raiz.filePath(achados[0]));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("segundo"));
}

// Unset or empty: every call answers "nothing due" and no file appears, not
// even in the working folder.
TEST(Imagens, WithoutTheVariableNothingIsWritten) {
    QTemporaryDir trabalho;
    const QString antes = QDir::currentPath();
    QDir::setCurrent(trabalho.path());
    for (const bool vazia : {true, false}) {
        SCOPED_TRACE(vazia ? "empty" : "unset");
        PastaImagens var{QString()};
        if (!vazia) qunsetenv("TALVANE_TEST_IMAGENS");
        EXPECT_FALSE(imagensLigadas());
        QLabel janela(QStringLiteral("x"));
        const QSize tamanho = janela.size();
        EXPECT_TRUE(retrato(&janela, QStringLiteral("janela"), QSize(5000, 5000)));
        EXPECT_EQ(janela.size(), tamanho) << "not resized for a picture that is not taken";
        EXPECT_TRUE(guardaImagem(QImage(4, 4, QImage::Format_RGB32), QStringLiteral("figura")));
        EXPECT_TRUE(guardaPdf(umaPagina(), QStringLiteral("relatorio")));
        EXPECT_TRUE(guardaArquivo(QStringLiteral("/nao/existe.pdf"), QStringLiteral("copia")));
        EXPECT_TRUE(caminhoImagem(QStringLiteral("a.png")).isEmpty());
    }
    EXPECT_TRUE(arquivos(trabalho.path()).isEmpty());
    QDir::setCurrent(antes);
}

} // namespace
