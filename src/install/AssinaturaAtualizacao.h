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

} // namespace talvane::assinatura
