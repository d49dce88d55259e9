#pragma once
// The signature of the update packages: each published build carries a
// detached Ed25519 signature (libsodium) made with the publisher's private
// key; the update program accepts a package only when that signature checks
// against the public key built into the programs. The key is named at build
// time (CMake setting TALVANE_UPDATE_PUBLIC_KEY, a key file); by default it is
// the test key pair of tests/install, whose private key is no secret.
//
// Key and signature files are text: lines starting with "#" and blank lines
// are comments, and one line holds the bytes in hexadecimal (a public key 32
// bytes, a private key 64, a signature 64).

#include <QByteArray>
#include <QString>

namespace talvane::assinatura {

inline constexpr int kBytesChavePublica = 32;
inline constexpr int kBytesChavePrivada = 64;
inline constexpr int kBytesAssinatura = 64;

// The public key built into the programs.
QByteArray chavePublicaEmbutida();
// Whether that key is the test key of the repository.
bool chaveEmbutidaDeTeste();
// The warning the programs show while they trust the test key (the update
// program, the installer and the client's "Sobre"); empty otherwise.
QString avisoChaveDeTeste();

// The bytes of a key or signature file holding `bytes` bytes; empty when the
// text holds none, more than one, or one of another length.
QByteArray leTextoHex(const QByteArray& conteudo, int bytes);
// The text of a key or signature file: the comment lines, then the bytes in
// hexadecimal on a line of their own.
QByteArray textoHex(const QByteArray& bytes, const QString& comentario = {});

struct ParDeChaves {
    QByteArray publica;  // 32 bytes
    QByteArray privada;  // 64 bytes (libsodium's form: seed and public key)
};
ParDeChaves geraParDeChaves();
// The public key that belongs to a private key.
QByteArray chavePublicaDe(const QByteArray& privada);

// The detached signature of `dados`; empty when the key is not a private key.
QByteArray assina(const QByteArray& dados, const QByteArray& privada);
// Whether `assinatura` is a signature of `dados` by the private key of `publica`.
bool assinaturaConfere(const QByteArray& dados, const QByteArray& assinatura, const QByteArray& publica);

// ---- Signed manifest ----------------------------------------------------------
// What the publisher signs for a package: not its bytes alone but what they
// are, so that an older build, or the other module's, cannot be served again
// with its own valid signature. The file published at the package's address
// + ".sig" holds the manifest's lines, then its signature:
//   talvane-atualizacao 1
//   modulo T                   (the module's code in Atualizacao.modulo)
//   versao 203                 (the package's built-in update number)
//   tamanho 123456             (bytes)
//   sha256 <64 hexadecimal digits>
//   assinatura <128 hexadecimal digits>
// The signature covers every byte before the "assinatura" line.
struct Manifesto {
    QString modulo;
    int versao = 0;
    qint64 tamanho = 0;
    QByteArray sha256;  // 32 bytes
};

// The signed manifest's text; empty when the key is not a private key.
QByteArray manifestoAssinado(const Manifesto& m, const QByteArray& privada);

// Reads a signed manifest and checks its signature against `publica`.
// Returns false with the reason in `erro` (a text, a malformed manifest or a
// signature that does not check); `m` is filled only when it checks.
bool leManifestoAssinado(const QByteArray& conteudo, const QByteArray& publica, Manifesto* m, QString* erro);

} // namespace talvane::assinatura
