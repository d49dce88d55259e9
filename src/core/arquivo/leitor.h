#pragma once
// The bounded reader of every file the programs read whole or as a stream:
// a regular file only (a device, a pipe, a folder is refused before a byte is
// read, and opening it never waits for a writer), of at most a given size,
// never read past that size even when it grows. It sits below every other
// folder, beside the writer, so that the data layer (the settings file) reads
// through the same code as the imports; the client's code names it through
// core/utils/utils_codificacao.h.

#include <QByteArray>
#include <QString>

class QFile;

namespace talvane::arquivo {

// "1 GB", "256 MB", "900 KB", "12 bytes" (powers of 1024, whole units when exact, else one decimal).
QString textoTamanho(qint64 bytes);

// Refuses, before reading it, a file of more than `limite` bytes: returns the
// message naming the file, its size and the bound ("O arquivo … tem 1 GB e
// não foi lido: o limite para <oQue> é 256 MB."); empty when the file fits.
// `oQue` names what the file holds ("um arquivo de pontos").
QString arquivoGrandeDemais(const QString& caminho, qint64 tamanho, qint64 limite, const QString& oQue);

// The message for a file found longer than its bound `limite` while it was read.
QString passouDoLimite(const QString& caminho, qint64 limite, const QString& oQue);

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
// reader still bounds what it reads (the file may grow after the check).
QString abreArquivoLimitado(const QString& caminho, qint64 limite, const QString& oQue, QFile* arquivo);

} // namespace talvane::arquivo
