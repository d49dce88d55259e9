#pragma once
// Text lists of functions and responsibilities: plain text in the
// workstation's ANSI code page (Windows-1252), one item per line ended by
// CR LF, closed by a line "Fim". A list is read as UTF-8 (with or without a
// byte-order mark) when its bytes are valid UTF-8, else as Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/utils/utils_codificacao.h"

namespace talvane::profiles {

// The text in Windows-1252; a character the code page lacks becomes '?'.
using utils::codificaWindows1252;

// The bytes of a list file: every item, then "Fim", each followed by CR LF.
QByteArray conteudoListaTexto(const QStringList& itens);
// Writes the list file (through the one file writer: 0600, an old file kept
// on failure); throws std::runtime_error with the reason when the file
// cannot be written.
void gravaListaTexto(const QString& arquivo, const QStringList& itens);

// The largest list file read: 8 MB (some 16,000 items of 500 characters).
constexpr qint64 kLimiteListaTexto = qint64(8) << 20;

// The lines of a list file, decoded, as read (not trimmed): lines end at
// CR LF, LF or CR; a last line "Fim" is the end mark and is left out; any
// other last line is an item (a file written without the mark loses nothing).
QStringList linhasListaTexto(const QByteArray& conteudo);

// A proposed file name with the characters a path cannot hold removed
// (/ \ : * ? " < > | and control characters).
QString nomeArquivoSeguro(const QString& nome);

} // namespace talvane::profiles
