#include "install/AssinaturaAtualizacao.h"

#include "chave_atualizacao.h"

#include <QList>
#include <QRegularExpression>

#include <sodium.h>

namespace talvane::assinatura {

static_assert(kBytesChavePublica == crypto_sign_PUBLICKEYBYTES);
static_assert(kBytesChavePrivada == crypto_sign_SECRETKEYBYTES);
static_assert(kBytesAssinatura == crypto_sign_BYTES);
static_assert(sizeof kChavePublicaAtualizacao == crypto_sign_PUBLICKEYBYTES);

namespace {

bool iniciaSodium() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

} // namespace

QByteArray chavePublicaEmbutida() {
    return QByteArray(reinterpret_cast<const char*>(kChavePublicaAtualizacao), int(sizeof kChavePublicaAtualizacao));
}

bool chaveEmbutidaDeTeste() { return kChaveAtualizacaoDeTeste; }

QByteArray leTextoHex(const QByteArray& conteudo, int tamanho) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    QByteArray achado;
    int linhas = 0;
    for (const QByteArray& bruta : conteudo.split('\n')) {
        const QByteArray linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith('#')) continue;
        ++linhas;
        achado = linha;
    }
    if (linhas != 1 || achado.size() != 2 * tamanho || !hex.match(QString::fromLatin1(achado)).hasMatch()) return {};
    return QByteArray::fromHex(achado);
}

QByteArray textoHex(const QByteArray& b, const QString& comentario) {
    QByteArray texto;
    if (!comentario.isEmpty())
        for (const QString& linha : comentario.split(QLatin1Char('\n'))) texto += "# " + linha.toUtf8() + '\n';
    return texto + b.toHex() + '\n';
}

ParDeChaves geraParDeChaves() {
    ParDeChaves par;
    if (!iniciaSodium()) return par;
    par.publica.resize(crypto_sign_PUBLICKEYBYTES);
    par.privada.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(par.publica.data()),
                        reinterpret_cast<unsigned char*>(par.privada.data()));
    return par;
}

QByteArray chavePublicaDe(const QByteArray& privada) {
    if (privada.size() != crypto_sign_SECRETKEYBYTES || !iniciaSodium()) return {};
    QByteArray publica(crypto_sign_PUBLICKEYBYTES, '\0');
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publica.data()), bytes(privada));
    return publica;
}

QByteArray assina(const QByteArray& dados, const QByteArray& privada) {
    if (privada.size() != crypto_sign_SECRETKEYBYTES || !iniciaSodium()) return {};
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    unsigned long long tamanho = 0;
    if (crypto_sign_detached(reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho, bytes(dados),
                             static_cast<unsigned long long>(dados.size()), bytes(privada)) != 0)
        return {};
    assinatura.resize(int(tamanho));
    return assinatura;
}

bool assinaturaConfere(const QByteArray& dados, const QByteArray& assinatura, const QByteArray& publica) {
    if (assinatura.size() != crypto_sign_BYTES || publica.size() != crypto_sign_PUBLICKEYBYTES || !iniciaSodium())
        return false;
    return crypto_sign_verify_detached(bytes(assinatura), bytes(dados), static_cast<unsigned long long>(dados.size()),
                                       bytes(publica)) == 0;
}

} // namespace talvane::assinatura
