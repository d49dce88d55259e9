#include "people/imagemjpeg.h"

#include <QBuffer>
#include <QImageReader>
#include <QtGlobal>

namespace talvane::people {

namespace {

// The JPEG decoder reports damaged data (a premature end, corrupt entropy
// data) as warnings and goes on with grey rows; they are counted while one
// picture is read.
int gAvisosDecodificacao = 0;
QtMessageHandler gTratadorAnterior = nullptr;

void contaAvisos(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtWarningMsg) ++gAvisosDecodificacao;
    if (gTratadorAnterior) gTratadorAnterior(tipo, contexto, texto);
}

bool terminaComFimDeImagem(const QByteArray& bytes) {
    qsizetype fim = bytes.size();
    while (fim > 0 && bytes.at(fim - 1) == '\0') --fim;
    return fim >= 4 && uchar(bytes.at(fim - 2)) == 0xFF && uchar(bytes.at(fim - 1)) == 0xD9;
}

} // namespace

QImage decodificaJpegCompleto(const QByteArray& bytes) {
    if (bytes.size() < 4 || uchar(bytes.at(0)) != 0xFF || uchar(bytes.at(1)) != 0xD8) return QImage();
    if (!terminaComFimDeImagem(bytes)) return QImage();
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader leitor(&buf, "jpeg");
    leitor.setDecideFormatFromContent(false);
    gAvisosDecodificacao = 0;
    gTratadorAnterior = qInstallMessageHandler(contaAvisos);
    QImage img = leitor.read();
    qInstallMessageHandler(gTratadorAnterior);
    gTratadorAnterior = nullptr;
    if (img.isNull() || gAvisosDecodificacao > 0) return QImage();
    return img;
}

} // namespace talvane::people
