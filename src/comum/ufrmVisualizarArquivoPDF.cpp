/*
 * Shows one file, local or downloaded from the repository, as a PDF, a text, a picture or a
 * message explaining why it cannot be shown. The first showing schedules Carrega, which clears the
 * previous content, finds or downloads the file and passes its path to mostraArquivo. That method
 * reads the bytes once, picks the kind and switches the stacked widget to the matching page.
 * conteudo_ records which page holds the result, and failures end in mostraMensagem. A downloaded
 * copy lives in the temporary folder until the next load or the window's destruction.
 */
#include "comum/ufrmVisualizarArquivoPDF.h"

#include "comum/baixaArquivo.h"
#include "core/net/network.h"
#include "core/settings.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "core/ui/esperarede.h"
#include "core/ui/Utils.h"
#include "core/utils/utils_codificacao.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace talvane {

namespace {

// Picture formats shown (by the file's content, not its name).
const QList<QByteArray> kFormatosImagem{"jpeg", "jpg", "png", "bmp", "gif", "webp", "tiff", "tif"};

const QString kNaoSuportado = QStringLiteral(
    "Este arquivo não pode ser visualizado: somente arquivos PDF, imagens (JPEG, PNG, BMP, GIF, TIFF, WebP) "
    "e textos (.txt) são exibidos.");

// first() must not be asked for more bytes than there are, hence the minimum: a 300-byte file is
// searched whole, a larger one in its first 1024 bytes. An empty file is not a PDF.
bool ehPdf(const QByteArray& bytes) {
    // The header may follow a few stray bytes; readers look in the first kilobyte.
    return bytes.first(qMin<qsizetype>(bytes.size(), 1024)).contains("%PDF-");
}

} // namespace

// Only builds the pages and shows the loading message; no file is touched until the window is
// shown or Carrega is called.
TfrmVisualizarArquivoPDF::TfrmVisualizarArquivoPDF(Sessao& sessao, QWidget* AOwner, const QString& Url,
                                                   bool ArquivoLocal)
    : ui::TfrmBase(sessao, AOwner), fUrl(Url), vArquivoLocal(ArquivoLocal) {
    setObjectName(QStringLiteral("frmVisualizarArquivoPDF"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    const QString nome = ExtraiNomeArquivo(Url);
    setWindowTitle(nome.isEmpty() ? QStringLiteral("Visualizar Arquivo")
                                  : QStringLiteral("Visualizar Arquivo - ") + nome);
    resize(800, 600);

    pgcConteudo = new QStackedWidget(this);
    pgcConteudo->setObjectName(QStringLiteral("pgcConteudo"));

    lblMensagem = new QLabel(pgcConteudo);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblMensagem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMensagem->setMargin(24);
    pgcConteudo->addWidget(lblMensagem);

    documento = new QPdfDocument(this);
    // The document reads from this buffer for as long as it is open, so the buffer is a member and
    // not a local of mostraArquivo.
    pdf_ = new QBuffer(this);
    documento->setObjectName(QStringLiteral("documento"));
    pdfVisualizador = new QPdfView(pgcConteudo);
    pdfVisualizador->setObjectName(QStringLiteral("pdfVisualizador"));
    pdfVisualizador->setPageMode(QPdfView::PageMode::MultiPage);
    pdfVisualizador->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    pgcConteudo->addWidget(pdfVisualizador);

    scrImagem = new QScrollArea(pgcConteudo);
    scrImagem->setObjectName(QStringLiteral("scrImagem"));
    scrImagem->setAlignment(Qt::AlignCenter);
    // The label fills the viewport, which lets its own alignment centre a picture smaller than the
    // window.
    scrImagem->setWidgetResizable(true);
    imgImagem = new QLabel;
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->setAlignment(Qt::AlignCenter);
    scrImagem->setWidget(imgImagem);
    pgcConteudo->addWidget(scrImagem);
    txtTexto = new QPlainTextEdit(pgcConteudo);
    txtTexto->setObjectName(QStringLiteral("txtTexto"));
    txtTexto->setReadOnly(true);
    pgcConteudo->addWidget(txtTexto);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pgcConteudo);
    lblMensagem->setText(QStringLiteral("Carregando arquivo..."));
}

TfrmVisualizarArquivoPDF::~TfrmVisualizarArquivoPDF() {
    // The view lets go of the document before it is closed, the same order as in Carrega, so it
    // never draws from a closed one.
    pdfVisualizador->setDocument(nullptr);
    documento->close();
    descartaBaixado();
}

// baixado_ is set only by baixa, so a local file opened by the user is not deleted here. Clearing
// the name keeps a second call from removing anything.
void TfrmVisualizarArquivoPDF::descartaBaixado() {
    if (!baixado_.isEmpty()) QFile::remove(baixado_);
    baixado_.clear();
}

// The loading and progress texts are written to the same label without setting conteudo_, so they
// do not count as a message in themselves.
QString TfrmVisualizarArquivoPDF::mensagem() const {
    return conteudo_ == Conteudo::Mensagem ? lblMensagem->text() : QString();
}

void TfrmVisualizarArquivoPDF::showEvent(QShowEvent* event) {
    ui::TfrmBase::showEvent(event);
    // Hiding and showing the window again neither moves it nor loads the file a second time.
    if (carregou_) return;
    carregou_ = true;
    // Centred on the screen as a window; laid out by its host when embedded.
    if (isWindow())
        if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    // Loads once the window is on the screen, so the user sees it working.
    QPointer<TfrmVisualizarArquivoPDF> self(this);
    // The zero timer fires once control is back in the event loop. The content is checked again
    // then, because a direct call to Carrega may already have produced a result.
    QTimer::singleShot(0, this, [self] {
        if (self && self->conteudo_ == Conteudo::Nenhum) self->Carrega();
    });
}

// Joins the repository's base and a stored path into one address. A base ending in "/arquivos"
// with the path "docs\conta 1.pdf" gives "/arquivos/docs/conta%201.pdf" at its end. An empty
// result means failure, with the reason in erro when the caller passed one.
QString TfrmVisualizarArquivoPDF::EnderecoRepositorio(const QString& base, const QString& caminho, QString* erro) {
    const auto falha = [erro](const QString& m) {
        if (erro) *erro = m;
        return QString();
    };
    // Strict mode rejects a malformed base, where the tolerant mode would try to correct it.
    const QUrl b(base.trimmed(), QUrl::StrictMode);
    if (base.trimmed().isEmpty())
        return falha(QStringLiteral("O endereço do repositório de arquivos não está configurado "
                                    "([Servicos] RepositorioUrl em %1).")
                         .arg(AppSettings::configFile()));
    if (!b.isValid() || (b.scheme() != QLatin1String("http") && b.scheme() != QLatin1String("https")) ||
        b.host().isEmpty())
        return falha(QStringLiteral("O endereço do repositório de arquivos não é um endereço http ou https válido: %1")
                         .arg(base));
    QStringList partes;
    // Both kinds of slash separate parts, and empty parts from leading, trailing or doubled
    // slashes are dropped.
    for (const QString& parte : caminho.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
        // A "." or ".." part would let the path climb out of the base folder, so the whole path is
        // refused.
        if (parte == QLatin1String(".") || parte == QLatin1String("..") || parte.trimmed().isEmpty())
            return falha(QStringLiteral("Caminho de arquivo inválido: %1").arg(caminho));
        // Each part is encoded on its own so that the slashes between them stay separators. A
        // percent sign is encoded too: a part stored as "%2e%2e" becomes "%252e%252e" and remains
        // an ordinary name.
        partes << QString::fromLatin1(QUrl::toPercentEncoding(parte));
    }
    if (partes.isEmpty()) return falha(QStringLiteral("Nenhum arquivo informado."));
    QString inicio = base.trimmed();
    // Without the closing slash the base's last folder and the first part would run together.
    if (!inicio.endsWith(QLatin1Char('/'))) inicio += QLatin1Char('/');
    return inicio + partes.join(QLatin1Char('/'));
}

// Downloads the remote file into a new file of the temporary folder; its name
// keeps the stored file's extension. Empty, with the reason, on failure.
QString TfrmVisualizarArquivoPDF::baixa(QString* erro) {
    // erro must not be null, because the failures further down write through it directly.
    endereco_ = EnderecoRepositorio(AppSettings::repositorioUrl(), fUrl, erro);
    if (endereco_.isEmpty()) return QString();
    const QString pasta = PastaTemporaria(erro);
    if (pasta.isEmpty()) return QString();
    QString extensao = QFileInfo(ExtraiNomeArquivo(fUrl)).suffix();
    // The extension comes from the stored name, so only a short one of ASCII letters and digits
    // goes into the temporary name: "pdf" is kept, while "backup" (six letters) is dropped.
    if (extensao.size() > 5 || extensao.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))))
        extensao.clear();
    QTemporaryFile tmp(pasta + QStringLiteral("visualizar-XXXXXX") +
                       (extensao.isEmpty() ? QString() : QStringLiteral(".") + extensao));
    // The file must outlive this local object, which would otherwise delete it on return;
    // descartaBaixado removes it later.
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
        *erro = QStringLiteral("Não foi possível criar o arquivo temporário em %1.").arg(pasta);
        return QString();
    }
    const QString destino = tmp.fileName();
    tmp.close();
    // Recorded before the download starts, so that the partial file of a failed download is
    // removed as well.
    baixado_ = destino;

    net::Options opcoes(kLimiteArquivoVisualizado);
    // The window tells how far the download went; the user's input waits.
    opcoes.progress = [this](qint64 feito, qint64 total) {
        // 1500 of 6000 bytes shows 25%. When the server does not tell the size, total is not
        // positive and the kilobytes received are shown, which also avoids a division by zero.
        lblMensagem->setText(total > 0 ? QStringLiteral("Baixando arquivo... %1%").arg(feito * 100 / total)
                                       : QStringLiteral("Baixando arquivo... %1 KB").arg(feito / 1024));
        // Lets the label repaint during the transfer. User input is held back so that a click
        // cannot start another action in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    // A long download may be cancelled from the wait's box.
    ui::EsperaRede espera(QStringLiteral("Baixando o arquivo %1...").arg(ExtraiNomeArquivo(fUrl)), this);
    if (const std::optional<QString> falha = comum::baixaArquivo(endereco_, destino, espera.opcoes(opcoes))) {
        *erro = QStringLiteral("Não foi possível baixar o arquivo.\n%1").arg(*falha);
        return QString();
    }
    return destino;
}

// May be called again to reload: it first puts the window back in its loading state. The document
// is detached and closed, the picture and text are cleared, and the earlier download is deleted
// before a new one takes its place in baixado_.
void TfrmVisualizarArquivoPDF::Carrega() {
    ui::WaitCursor espera;
    pdfVisualizador->setDocument(nullptr);
    documento->close();
    imagem = QImage();
    imgImagem->clear();
    txtTexto->clear();
    descartaBaixado();
    endereco_.clear();
    arquivo_.clear();
    pgcConteudo->setCurrentWidget(lblMensagem);
    lblMensagem->setText(QStringLiteral("Carregando arquivo..."));

    QString arquivo;
    if (vArquivoLocal) {
        // Accepts a file URL as well as a plain path, and turns the URL into a path for the checks
        // below.
        arquivo = fUrl.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(fUrl).toLocalFile() : fUrl;
        if (arquivo.trimmed().isEmpty()) return mostraMensagem(QStringLiteral("Nenhum arquivo informado."));
        const QFileInfo info(arquivo);
        if (!info.exists() || !info.isFile())
            return mostraMensagem(QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
    } else {
        QString erro;
        arquivo = baixa(&erro);
        // An empty path is how baixa reports failure; erro then holds the text to show.
        if (arquivo.isEmpty()) return mostraMensagem(erro);
    }
    mostraArquivo(arquivo);
}

// The order of the tests decides the kind: PDF by content, then text by the stored name, then
// pictures by content. A PDF named "a.txt" is therefore shown as a PDF, but a PNG named "a.txt" is
// shown as text.
void TfrmVisualizarArquivoPDF::mostraArquivo(const QString& arquivo) {
    arquivo_ = arquivo;
    // The file is read once, within the bound, and shown from memory: a
    // device, a pipe or a file larger than the bound is refused unread.
    QByteArray bytes;
    const QString recusa =
        utils::leArquivoLimitado(arquivo, kLimiteArquivoVisualizado, QStringLiteral("um arquivo visualizado"), &bytes);
    if (!recusa.isEmpty()) return mostraMensagem(recusa);
    if (ehPdf(bytes)) {
        // QBuffer does not accept new data while it is open, so it is closed first.
        pdf_->close();
        pdf_->setData(bytes);
        pdf_->open(QIODevice::ReadOnly);
        documento->load(pdf_);
        // The outcome is taken before the document is closed, so the message describes the load. A
        // document that loads without error but has no pages gets the same message as a damaged
        // one.
        const QPdfDocument::Error e = documento->error();
        if (e != QPdfDocument::Error::None || documento->pageCount() < 1) {
            documento->close();
            return mostraMensagem(e == QPdfDocument::Error::IncorrectPassword
                                      ? QStringLiteral("O arquivo PDF é protegido por senha e não pode ser exibido.")
                                      : QStringLiteral("O arquivo PDF está danificado e não pode ser exibido."));
        }
        // Attached only after a successful load; on failure the view stays without a document.
        pdfVisualizador->setDocument(documento);
        pgcConteudo->setCurrentWidget(pdfVisualizador);
        conteudo_ = Conteudo::Pdf;
        return;
    }
    // A text file (by the stored name: its content has no mark of its own),
    // as a browser shows it.
    if (QFileInfo(ExtraiNomeArquivo(fUrl)).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        // The bytes are tried as UTF-8 first. A lone byte E9, for example, is invalid there, and
        // the whole text is then read as Latin-1, where it is "é". The fallback cannot fail, since
        // every byte has a Latin-1 character.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString texto = utf8(bytes);
        if (utf8.hasError()) texto = QString::fromLatin1(bytes);
        txtTexto->setPlainText(texto);
        pgcConteudo->setCurrentWidget(txtTexto);
        conteudo_ = Conteudo::Texto;
        return;
    }
    QBuffer origem(&bytes);
    origem.open(QIODevice::ReadOnly);
    QImageReader leitor(&origem);
    // The buffer has no file name to go by, and a PNG stored under a ".jpg" name is still read as
    // a PNG.
    leitor.setDecideFormatFromContent(true);
    // Applies the orientation stored in the picture, so that a photo taken sideways appears
    // upright.
    leitor.setAutoTransform(true);
    const QByteArray formato = leitor.format().toLower();
    // The format is checked before decoding, which separates an unsupported file from a picture of
    // a known format that fails to decode.
    if (!kFormatosImagem.contains(formato)) return mostraMensagem(kNaoSuportado);
    const QImage lida = leitor.read();
    if (lida.isNull())
        return mostraMensagem(QStringLiteral("A imagem está danificada e não pode ser exibida."));
    // Kept at full size, so that each resize scales from the original and not from an already
    // reduced copy.
    imagem = lida;
    pgcConteudo->setCurrentWidget(scrImagem);
    conteudo_ = Conteudo::Imagem;
    ajustaImagem();
}

// Setting conteudo_ here is what makes mensagem() return the text.
void TfrmVisualizarArquivoPDF::mostraMensagem(const QString& texto) {
    conteudo_ = Conteudo::Mensagem;
    lblMensagem->setText(texto);
    pgcConteudo->setCurrentWidget(lblMensagem);
}

// A picture larger than the window is shown reduced to fit, keeping its proportions.
void TfrmVisualizarArquivoPDF::ajustaImagem() {
    // Resizes also arrive while a PDF, a text or a message is shown; imagem is null then and
    // nothing is done.
    if (imagem.isNull()) return;
    const QSize area = scrImagem->viewport()->size() - QSize(4, 4);
    QPixmap p = QPixmap::fromImage(imagem);
    // With a viewport of 784 by 560 the area is 780 by 556, and a picture of 1560 by 1000 is
    // halved to 780 by 500. A picture that fits in both directions is not enlarged.
    if (area.isValid() && (p.width() > area.width() || p.height() > area.height()))
        p = p.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgImagem->setPixmap(p);
}

void TfrmVisualizarArquivoPDF::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ajustaImagem();
}

} // namespace talvane
