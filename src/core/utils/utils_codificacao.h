#pragma once
// Text files written by other programs: the Windows-1252 code page (the
// ANSI code page of the workstations that write them), UTF-8 told apart from
// it, and the size bound an import checks before it reads a file.

#include "core/arquivo/leitor.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;
class QIODevice;

namespace talvane::utils {

// Windows-1252 to text; the five bytes the code page leaves undefined keep
// their C1 code (0x81 -> U+0081).
QString decodificaWindows1252(const QByteArray& bytes);
// The text in Windows-1252; a character the code page lacks becomes '?'.
QByteArray codificaWindows1252(const QString& texto);
// UTF-8 (a byte-order mark dropped) when the bytes are valid UTF-8, else Windows-1252.
QString decodificaTextoImportado(const QByteArray& bytes);

// The bounded reader (core/arquivo/leitor.h), under the names the client's
// code has always used: textoTamanho, arquivoGrandeDemais, leArquivoLimitado
// (a whole regular file of a bounded size), abreArquivoLimitado (the same,
// open as a stream; leLinhasTexto below still bounds what it reads).
using arquivo::abreArquivoLimitado;
using arquivo::arquivoGrandeDemais;
using arquivo::leArquivoLimitado;
using arquivo::textoTamanho;

// Bounds of a text read line by line: the whole file and one line, in bytes.
struct LimitesTexto {
    qint64 total = 0;
    qint64 linha = 0;
};

// Reads a text file line by line without holding it whole: calls
// linha(number from 1, text without its line break) for every line, the last
// one too (with or without a line break after it); "\r\n" and "\n" end lines.
// Decodes as decodificaTextoImportado does: the lines are read as UTF-8 and,
// when a line is not valid UTF-8, `reinicio` is called and the file is read
// again from its start as Windows-1252. `progresso(bytes read, size)` is
// called every few thousand lines. Never holds more than one line of
// `limites.linha` bytes nor reads more than `limites.total` bytes: a longer
// line or a longer file (one that grows, a device that never ends) stops the
// read with the message naming the bound; `oQue` names what the file holds,
// as for leArquivoLimitado. Returns that message, the error text of the
// device, or empty.
QString leLinhasTexto(QIODevice& arquivo, const LimitesTexto& limites, const QString& oQue,
                      const std::function<void(int, const QString&)>& linha, const std::function<void()>& reinicio,
                      const std::function<void(qint64, qint64)>& progresso = {});

} // namespace talvane::utils
