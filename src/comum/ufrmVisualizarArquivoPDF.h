#pragma once
// The file viewer, shared by every subsystem: shows a PDF document (its pages, rendered in the window) or
// a picture, from a local file or from the file repository on the web.
//
//     // a local file (a download the caller already made), shown modally
//     TfrmVisualizarArquivoPDF visor(sessao, this, caminhoLocal, true);
//     ui::execModal(&visor);
//     // a stored path below the repository's address ([Servicos] RepositorioUrl),
//     // left open beside its owner
//     ui::abreJanela(new TfrmVisualizarArquivoPDF(sessao, this, QStringLiteral("perfis/12/analise.pdf"), false));
//
// A remote file is downloaded into the user's temporary folder first, afresh
// each time (nothing is cached), and removed when the window goes. The stored
// path is split at "/" and "\" and each part is URL-encoded, so a path can
// only name a file below the repository's address. PDF files and pictures are
// shown by their content, whatever the file's name says, and a file named
// ".txt" as its text; anything else, a missing file or a failed download is
// told in the window itself. The window works shown modally (its opener frees
// it), left open (ui::abreJanela: it frees itself when closed) or embedded in
// another window as a plain widget.

#include "core/ui/ufrmBase.h"

#include <QImage>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;

namespace talvane {

class TfrmVisualizarArquivoPDF : public ui::TfrmBase {
    Q_OBJECT
public: // interface
    enum class Conteudo { Nenhum, Pdf, Imagem, Texto, Mensagem };
    // The largest file shown, downloaded or local (a larger download is
    // stopped as soon as it passes the bound).
    static constexpr qint64 kLimiteArquivoVisualizado = qint64(64) << 20;

    TfrmVisualizarArquivoPDF(Sessao& sessao, QWidget* AOwner, const QString& Url, bool ArquivoLocal);
    ~TfrmVisualizarArquivoPDF() override;

    // Loads and shows the file. Runs once by itself right after the window is
    // first shown; callable directly (a second call loads again).
    void Carrega();

    Conteudo conteudo() const { return conteudo_; }
    QString mensagem() const;                  // the text shown instead of a file
    QString enderecoBaixado() const { return endereco_; }   // the address of the last download
    QString arquivoExibido() const { return arquivo_; }      // the local file shown

    // The repository address followed by the stored path, each part of the
    // path URL-encoded. Empty, with the reason in `erro`, when the base is not
    // an http(s) address or the path is empty or steps out with "." or "..".
    static QString EnderecoRepositorio(const QString& base, const QString& caminho, QString* erro = nullptr);

public:
    QString fUrl;              // a local path, or a path below the repository's address
    bool vArquivoLocal;

private:
    QStackedWidget* pgcConteudo;
    QPdfDocument* documento;
    QPdfView* pdfVisualizador;
    QScrollArea* scrImagem;
    QLabel* imgImagem;
    QLabel* lblMensagem;
    QPlainTextEdit* txtTexto;                  // a ".txt" file, read only
public:
    QImage imagem;                             // the picture shown, at its own size

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void mostraMensagem(const QString& texto);
    void mostraArquivo(const QString& arquivo);
    QString baixa(QString* erro);
    void ajustaImagem();
    void descartaBaixado();

    Conteudo conteudo_ = Conteudo::Nenhum;
    QString endereco_;
    QString arquivo_;
    QString baixado_;                          // temporary file to remove
    QBuffer* pdf_;                             // the shown PDF's bytes, read by the document as it draws
    bool carregou_ = false;
};

} // namespace talvane
