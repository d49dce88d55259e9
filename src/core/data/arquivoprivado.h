#pragma once
// Folders and files that hold personal data or secrets (the embedded database,
// the settings file) are created private to the user from the start: folders
// 0700, files 0600 before anything is written into them.

#include <QString>

namespace talvane::data {

// Creates the folder with the parents it lacks, each folder created with mode
// 0700; folders that exist are left as they are. True when the folder exists.
bool criaPastaPrivada(const QString& pasta);

// Creates an empty file with mode 0600 when it does not exist; an existing
// file keeps its content and loses any access of others. True when the file
// exists afterwards.
bool criaArquivoPrivado(const QString& arquivo);

} // namespace talvane::data
