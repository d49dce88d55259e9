#pragma once
// Files, folders, downloads and the client's version text.

#include <QString>

namespace talvane::net {
struct Options;
}

// The user's own temporary folder, ending with "/": a folder "talvane-<uid>"
// inside the system's temporary folder (TMPDIR or /tmp), created on first use,
// readable only by the user; when that cannot be had, "talvane/tmp" in the
// user's cache folder. When neither can be used it raises
// talvane::utils::UtilsError with a message for the user (never an empty text).
QString PastaTemporaria();
// The same folder for callers that do without one (a picture they may skip):
// an empty text, with the reason in `motivo` when given, instead of the error.
QString PastaTemporaria(QString* motivo);

// The file's size in bytes, or -1 when there is no such file.
qint64 TamanhoArquivo(const QString& arquivo);
// The file's size in bytes, read from the file opened for reading; raises
// UtilsError when it cannot be opened.
qint64 TamanhoArquivoStream(const QString& arquivo);

// The characters after the last "/" or "\" (the whole text when there is none).
QString ExtraiNomeArquivo(const QString& caminho);
// The characters after the last "." (the whole text when there is none).
QString ExtraiExtensao(const QString& arquivo);

// Downloads the address (HTTP or HTTPS, following redirects) into the local
// file, created or replaced, with the caller's time-outs and cap (`opcoes`:
// a larger file is stopped as it arrives). True when the whole resource
// arrived with a success status; false when the address could not be
// reached, answered with an error status, passed the cap or the transfer
// broke off: then the local file is left as it was before the call (no
// partial file), and `erro`, when given, receives the reason. A local file
// that cannot be written raises talvane::net::NetError.
[[nodiscard]] bool BaixaArquivoInternet(const QString& endereco, const QString& arquivoLocal,
                                        const talvane::net::Options& opcoes, QString* erro = nullptr);

// The client's version: major, minor, release and build joined by "." (a part
// of three or more digits cut to its first two digits).
QString RetornaVersaoAplicativo();

namespace talvane::utils {

// The version text of RetornaVersaoAplicativo for a "major.minor.release[.build]" text.
QString formataVersao(const QString& versao);

} // namespace talvane::utils
