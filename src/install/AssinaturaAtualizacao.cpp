/*
 * Signs and checks update data with libsodium's Ed25519 functions and turns keys and signatures
 * into hexadecimal text and back. manifestoAssinado builds a text and has assina sign it;
 * leManifestoAssinado goes the other way and passes the signed part to assinaturaConfere before it
 * parses a field. Functions that are given a key for libsodium check its length first, as the
 * library reads a fixed number of bytes from the pointers it gets. Failure comes back as an empty
 * array or false, not as an exception.
 */
#include "install/AssinaturaAtualizacao.h"

#include "chave_atualizacao.h"

#include <QList>
#include <QRegularExpression>

#include <sodium.h>

namespace talvane::assinatura {

// The header states these lengths as plain numbers, without sodium.h. A difference from the
// library has to stop the build, since buffers are sized by one set of constants and checked
// against the other.
static_assert(kBytesChavePublica == crypto_sign_PUBLICKEYBYTES);
static_assert(kBytesChavePrivada == crypto_sign_SECRETKEYBYTES);
static_assert(kBytesAssinatura == crypto_sign_BYTES);
static_assert(sizeof kChavePublicaAtualizacao == crypto_sign_PUBLICKEYBYTES);

namespace {

// sodium_init gives 0 on the first success, 1 when the library was already started and -1 on
// failure, hence >= 0. The static runs it once, even with several threads, and a failure is
// remembered for the life of the process.
bool iniciaSodium() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

} // namespace

QByteArray chavePublicaEmbutida() {
    // The length is passed because the key is binary: a zero byte in it would end a plain C string
    // early.
    return QByteArray(reinterpret_cast<const char*>(kChavePublicaAtualizacao), int(sizeof kChavePublicaAtualizacao));
}

bool chaveEmbutidaDeTeste() { return kChaveAtualizacaoDeTeste; }

QString avisoChaveDeTeste() {
    if (!chaveEmbutidaDeTeste()) return {};
    return QStringLiteral("ATENÇÃO: esta versão foi gerada com a chave de TESTE das atualizações, cuja chave privada "
                          "é pública. Ela não serve para as estações de trabalho: qualquer um poderia assinar uma "
                          "atualização para ela.");
}

// Trimming also removes the "\r" of files with Windows line ends. A second data line makes the
// whole text invalid instead of one of the two being picked. With tamanho 32 the line must have 64
// digits.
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
    // The digits are checked here because QByteArray::fromHex skips characters that are not
    // hexadecimal instead of reporting them.
    if (linhas != 1 || achado.size() != 2 * tamanho || !hex.match(QString::fromLatin1(achado)).hasMatch()) return {};
    return QByteArray::fromHex(achado);
}

QByteArray textoHex(const QByteArray& b, const QString& comentario) {
    QByteArray texto;
    // Every line of the comment gets its own "# ", otherwise leTextoHex would count the second one
    // as data and refuse the file.
    if (!comentario.isEmpty())
        for (const QString& linha : comentario.split(QLatin1Char('\n'))) texto += "# " + linha.toUtf8() + '\n';
    return texto + b.toHex() + '\n';
}

ParDeChaves geraParDeChaves() {
    ParDeChaves par;
    // When the library does not start, both keys stay empty, which is how the caller recognises
    // the failure.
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
    // The private key already contains its public half, so this takes it out without a new key
    // computation.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publica.data()), bytes(privada));
    return publica;
}

QByteArray assina(const QByteArray& dados, const QByteArray& privada) {
    if (privada.size() != crypto_sign_SECRETKEYBYTES || !iniciaSodium()) return {};
    QByteArray assinatura(crypto_sign_BYTES, '\0');
    // libsodium reports the signature's length through this variable, and the array is cut to it
    // below.
    unsigned long long tamanho = 0;
    if (crypto_sign_detached(reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho, bytes(dados),
                             static_cast<unsigned long long>(dados.size()), bytes(privada)) != 0)
        return {};
    assinatura.resize(int(tamanho));
    return assinatura;
}

bool assinaturaConfere(const QByteArray& dados, const QByteArray& assinatura, const QByteArray& publica) {
    // The lengths come before the call because libsodium gets bare pointers and would read past
    // the end of a shorter array. A wrong length counts as a signature that does not check.
    if (assinatura.size() != crypto_sign_BYTES || publica.size() != crypto_sign_PUBLICKEYBYTES || !iniciaSodium())
        return false;
    return crypto_sign_verify_detached(bytes(assinatura), bytes(dados), static_cast<unsigned long long>(dados.size()),
                                       bytes(publica)) == 0;
}

namespace {
const QByteArray kCabecalhoManifesto = "talvane-atualizacao 1\n";
const QByteArray kLinhaAssinatura = "assinatura ";
} // namespace

QByteArray manifestoAssinado(const Manifesto& m, const QByteArray& privada) {
    // The bytes built here are the bytes that are signed, so field order, single blanks and "\n"
    // line ends are part of the signature. The text ends in a line break, which
    // leManifestoAssinado keeps when it cuts the signature off.
    const QByteArray texto = kCabecalhoManifesto + "modulo " + m.modulo.toUtf8() + "\nversao " +
                             QByteArray::number(m.versao) + "\ntamanho " + QByteArray::number(m.tamanho) +
                             "\nsha256 " + m.sha256.toHex() + "\n";
    const QByteArray assinatura = assina(texto, privada);
    if (assinatura.isEmpty()) return {};
    return texto + kLinhaAssinatura + assinatura.toHex() + "\n";
}

// `erro` may be null, but `m` must point to a Manifesto; it is written once, after the last check,
// so a refusal leaves it as it was.
bool leManifestoAssinado(const QByteArray& conteudo, const QByteArray& publica, Manifesto* m, QString* erro) {
    auto recusa = [&](const QString& motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    const QString semManifesto = QStringLiteral("O arquivo não contém um manifesto assinado da atualização.");
    if (!conteudo.startsWith(kCabecalhoManifesto)) return recusa(semManifesto);
    // The leading line break makes the word match at the start of a line only. left(pos + 1) keeps
    // that break and so restores the text that was signed; one byte less and the signature would
    // not check.
    const qsizetype pos = conteudo.indexOf("\n" + kLinhaAssinatura);
    if (pos < 0) return recusa(semManifesto);
    const QByteArray assinado = conteudo.left(pos + 1);
    QByteArray linhaAssinatura = conteudo.mid(pos + 1 + kLinhaAssinatura.size());
    if (linhaAssinatura.endsWith('\n')) linhaAssinatura.chop(1);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]+$"));
    // The pattern takes lower case only, as toHex writes it. Anything after the signature line
    // makes the rest longer than 128 characters and is refused here.
    if (linhaAssinatura.size() != 2 * kBytesAssinatura || !hex.match(QString::fromLatin1(linhaAssinatura)).hasMatch())
        return recusa(semManifesto);
    // The signature first: nothing of an unsigned text is believed.
    if (!assinaturaConfere(assinado, QByteArray::fromHex(linhaAssinatura), publica))
        return recusa(QStringLiteral("A assinatura do manifesto não confere com a chave do fornecedor."));

    Manifesto lido;
    QList<QByteArray> linhas = assinado.split('\n');
    linhas.removeFirst();   // the header
    linhas.removeLast();    // after the last line break
    QList<QByteArray> vistas;
    for (const QByteArray& linha : linhas) {
        // The value starts after the first blank and may hold more: "modulo A B" gives "A B". A
        // line without a blank, or starting with one, is refused, and so is a repeated key, so
        // that no later line can override an earlier one.
        const qsizetype espaco = linha.indexOf(' ');
        const QByteArray chave = linha.left(espaco), valor = espaco < 0 ? QByteArray() : linha.mid(espaco + 1);
        if (espaco <= 0 || vistas.contains(chave)) return recusa(semManifesto);
        vistas << chave;
        bool ok = true;
        if (chave == "modulo") lido.modulo = QString::fromUtf8(valor);
        else if (chave == "versao") lido.versao = valor.toInt(&ok);
        else if (chave == "tamanho") lido.tamanho = valor.toLongLong(&ok);
        else if (chave == "sha256") {
            ok = valor.size() == 64 && hex.match(QString::fromLatin1(valor)).hasMatch();
            lido.sha256 = QByteArray::fromHex(valor);
        } else
            ok = false;
        if (!ok) return recusa(semManifesto);
    }
    // Repeated and unknown keys were refused above, so four keys seen means all four fields are
    // present, in whatever order. Zero or negative numbers are refused too.
    if (vistas.size() != 4 || lido.modulo.isEmpty() || lido.versao <= 0 || lido.tamanho <= 0) return recusa(semManifesto);
    *m = lido;
    return true;
}

} // namespace talvane::assinatura
