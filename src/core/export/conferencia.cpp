#include "core/export/conferencia.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zlib.h>

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace talvane::excel::conferencia {

namespace {

quint16 le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 le32(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24); }

struct Parte {
    quint16 metodo = 0;
    quint32 crc = 0;
    quint32 tamanhoCompactado = 0;
    quint32 tamanho = 0;
    quint32 posicaoLocal = 0;
};

// The parts of a zip file, from its central directory; false when the file
// does not end with one.
bool leDiretorio(QFile& f, QHash<QString, Parte>* partes) {
    const qint64 total = f.size();
    if (total < 22) return false;
    const qint64 inicio = std::max<qint64>(0, total - (22 + 65535));
    if (!f.seek(inicio)) return false;
    const QByteArray cauda = f.read(total - inicio);
    if (cauda.size() != total - inicio) return false;
    const uchar* c = reinterpret_cast<const uchar*>(cauda.constData());
    qsizetype fim = -1;
    for (qsizetype i = cauda.size() - 22; i >= 0; --i)
        if (le32(c + i) == 0x06054b50u) {
            fim = i;
            break;
        }
    if (fim < 0) return false;
    const quint16 entradas = le16(c + fim + 10);
    const quint32 tamanhoDir = le32(c + fim + 12);
    const quint32 posicaoDir = le32(c + fim + 16);
    if (qint64(posicaoDir) + tamanhoDir > total || !f.seek(posicaoDir)) return false;
    const QByteArray dir = f.read(tamanhoDir);
    if (dir.size() != qsizetype(tamanhoDir)) return false;
    const uchar* d = reinterpret_cast<const uchar*>(dir.constData());
    qsizetype p = 0;
    for (int i = 0; i < entradas; ++i) {
        if (p + 46 > dir.size() || le32(d + p) != 0x02014b50u) return false;
        Parte parte;
        parte.metodo = le16(d + p + 10);
        parte.crc = le32(d + p + 16);
        parte.tamanhoCompactado = le32(d + p + 20);
        parte.tamanho = le32(d + p + 24);
        const quint16 nome = le16(d + p + 28), extra = le16(d + p + 30), comentario = le16(d + p + 32);
        parte.posicaoLocal = le32(d + p + 42);
        if (p + 46 + nome > dir.size()) return false;
        partes->insert(QString::fromUtf8(dir.constData() + p + 46, nome), parte);
        p += 46 + nome + extra + comentario;
    }
    return true;
}

// Reads one part through `consome` in pieces (inflated when deflated) and
// checks its size and checksum. Returns the reason of a failure.
template <typename Consome>
QString lePartes(QFile& f, const Parte& parte, Consome&& consome) {
    if (!f.seek(parte.posicaoLocal)) return QStringLiteral("parte fora do arquivo");
    const QByteArray local = f.read(30);
    const uchar* l = reinterpret_cast<const uchar*>(local.constData());
    if (local.size() != 30 || le32(l) != 0x04034b50u) return QStringLiteral("cabeçalho de parte inválido");
    if (!f.seek(parte.posicaoLocal + 30 + le16(l + 26) + le16(l + 28))) return QStringLiteral("parte fora do arquivo");
    if (parte.metodo != 0 && parte.metodo != 8) return QStringLiteral("compressão desconhecida");

    z_stream z{};
    if (parte.metodo == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK) return QStringLiteral("sem memória");
    struct Fim {
        z_stream* z;
        bool ativo;
        ~Fim() {
            if (ativo) inflateEnd(z);
        }
    } fim{&z, parte.metodo == 8};

    uLong crc = crc32(0, nullptr, 0);
    quint64 lidos = 0, gerados = 0;
    QByteArray entrada(64 * 1024, Qt::Uninitialized), saida(256 * 1024, Qt::Uninitialized);
    bool terminou = false;
    while (!terminou) {
        const qint64 falta = qint64(parte.tamanhoCompactado) - qint64(lidos);
        if (falta <= 0 && parte.metodo == 0) break;
        const qint64 n = falta > 0 ? f.read(entrada.data(), std::min<qint64>(falta, entrada.size())) : 0;
        if (n < 0) return QStringLiteral("erro de leitura");
        if (n == 0 && falta > 0) return QStringLiteral("arquivo truncado");
        lidos += quint64(n);
        if (parte.metodo == 0) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(entrada.constData()), uInt(n));
            gerados += quint64(n);
            consome(entrada.constData(), n);
            continue;
        }
        z.next_in = reinterpret_cast<Bytef*>(entrada.data());
        z.avail_in = uInt(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = uInt(saida.size());
            const int r = inflate(&z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && !(r == Z_BUF_ERROR && n == 0))
                return QStringLiteral("dados compactados inválidos");
            const qint64 m = saida.size() - qint64(z.avail_out);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(saida.constData()), uInt(m));
            gerados += quint64(m);
            if (m > 0) consome(saida.constData(), m);
            if (r == Z_STREAM_END) terminou = true;
            if (r == Z_BUF_ERROR) return QStringLiteral("dados compactados incompletos");
        } while (!terminou && z.avail_out == 0);
    }
    if (gerados != parte.tamanho || crc != parte.crc) return QStringLiteral("soma de verificação não confere");
    return {};
}

} // namespace

bool arquivoTemporarioFalhou(lxw_worksheet* aba, int* erro) {
    if (!aba || !aba->optimize_tmpfile) return false;
    errno = 0;
    const bool falhou = std::fflush(aba->optimize_tmpfile) != 0 || std::ferror(aba->optimize_tmpfile) != 0;
    if (erro) *erro = falhou ? errno : 0;
    return falhou;
}

QString confereArquivo(const QString& arquivo, const QList<ContagemAba>& abas) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("o arquivo gravado não pôde ser aberto: %1").arg(f.errorString());
    QHash<QString, Parte> partes;
    if (!leDiretorio(f, &partes)) return QStringLiteral("o arquivo gravado não é uma pasta de trabalho completa");
    for (const QString& essencial : {QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/workbook.xml")})
        if (!partes.contains(essencial)) return QStringLiteral("falta a parte %1 no arquivo gravado").arg(essencial);

    for (int i = 0; i < abas.size(); ++i) {
        const QString nome = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        if (!partes.contains(nome)) return QStringLiteral("falta a planilha %1 no arquivo gravado").arg(i + 1);
        QXmlStreamReader xml;
        qint64 linhas = 0, celulas = 0;
        bool linhaComCelula = false, fimDoDocumento = false;
        QString erroXml;
        auto le = [&] {
            while (!xml.atEnd()) {
                const auto t = xml.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("row")) linhaComCelula = false;
                    else if (xml.name() == QLatin1String("c")) {
                        ++celulas;
                        if (!linhaComCelula) ++linhas;
                        linhaComCelula = true;
                    }
                } else if (t == QXmlStreamReader::EndDocument ||
                           (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("worksheet"))) {
                    fimDoDocumento = true;
                }
            }
            if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError && erroXml.isEmpty())
                erroXml = xml.errorString();
        };
        const QString falha = lePartes(f, partes.value(nome), [&](const char* dados, qint64 n) {
            if (!erroXml.isEmpty()) return;
            xml.addData(QByteArray(dados, n));
            le();
        });
        if (!falha.isEmpty()) return QStringLiteral("a planilha %1 do arquivo gravado está danificada (%2)").arg(i + 1).arg(falha);
        if (!erroXml.isEmpty() || !fimDoDocumento)
            return QStringLiteral("a planilha %1 do arquivo gravado está incompleta").arg(i + 1);
        const ContagemAba& esperado = abas[i];
        if ((esperado.linhas >= 0 && linhas != esperado.linhas) || (esperado.celulas >= 0 && celulas != esperado.celulas))
            return QStringLiteral("a planilha %1 do arquivo gravado tem %2 de %3 linhas")
                .arg(i + 1)
                .arg(linhas)
                .arg(esperado.linhas >= 0 ? esperado.linhas : linhas);
    }
    return {};
}

} // namespace talvane::excel::conferencia
