#pragma once
// Text files written by other programs: the Windows-1252 code page (the
// ANSI code page of the workstations that write them), UTF-8 told apart from
// it, and the size bound an import checks before it reads a file.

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

// "1 GB", "256 MB", "900 KB", "12 bytes" (powers of 1024, whole units when exact, else one decimal).
QString textoTamanho(qint64 bytes);

// Refuses, before reading it, a file of more than `limite` bytes: returns the
// message naming the file, its size and the bound ("O arquivo … tem 1 GB e
// não foi lido: o limite para <oQue> é 256 MB."); empty when the file fits.
// `oQue` names what the file holds ("um arquivo de pontos").
QString arquivoGrandeDemais(const QString& caminho, qint64 tamanho, qint64 limite, const QString& oQue);

// Reads the whole of a file of at most `limite` bytes into `conteudo`: never
// more than `limite` + 1 bytes are read, so a file that reports a small size
// and yields more (one that grows, or a device such as /dev/zero, which
// reports 0) is refused all the same; anything that is not a regular file
// (a device, a pipe, a folder) is refused before a byte is read, and opening
// it never waits for a writer. Returns the message for the user (too large:
// arquivoGrandeDemais's), or empty when `conteudo` holds the file.
QString leArquivoLimitado(const QString& caminho, qint64 limite, const QString& oQue, QByteArray* conteudo);

// Opens for reading, with the refusals of leArquivoLimitado (not a regular
// file, more than `limite` bytes, without waiting for a writer), a file to be
// read as a stream: `arquivo` is open on it when the result is empty. The
// reader still bounds what it reads (the file may grow after the check):
// leLinhasTexto does.
QString abreArquivoLimitado(const QString& caminho, qint64 limite, const QString& oQue, QFile* arquivo);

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
