// The publisher's tool for the update packages (run through
// scripts/publisher-keygen and scripts/sign-update):
//   talvane-assinatura chaves PRIVATE_KEY_FILE PUBLIC_KEY_FILE
//       makes a key pair; the private key file gets mode 0600; existing files
//       are never overwritten.
//   talvane-assinatura assina [--chave-de-teste] [--modulo M] [--versao N] PRIVATE_KEY_FILE PACKAGE...
//       writes PACKAGE.sig (the signed manifest: module, version, size and
//       SHA-256 of the package) and PACKAGE.sha256 beside each package. The
//       module (its word or code) and the version default to this build's
//       edition and its update number. The private key must belong to the
//       public key built into this build's programs; signing for a build that
//       trusts the test key is refused unless --chave-de-teste is given.

#include "core/edicao.h"
#include "install/AssinaturaAtualizacao.h"
#include "install/NomesAtualizacao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace as = talvane::assinatura;

// The tool's own steps, named so that the checks' allowances name them alone.
namespace talvane::publicacao {

// One stream on stderr, built at the first call and shared by the later ones.
QTextStream& erro() {
    static QTextStream s(stderr);
    return s;
}

// Returns 1, so a caller can print its reason and end with the failing exit code in a single
// `return falha(...)`.
int falha(const QString& texto) {
    erro() << "talvane-assinatura: " << texto << Qt::endl;
    return 1;
}

// Creates `arquivo` with `modo`, refusing one that exists (a link included).
bool criaNovo(const QString& arquivo, const QByteArray& conteudo, mode_t modo, QString* motivo) {
    // The name is encoded once, because open() and the unlink() of a failed write must act on the
    // same bytes.
    const QByteArray nome = QFile::encodeName(arquivo);
    // O_CREAT with O_EXCL makes the existence test and the creation one step: a file that appears
    // after the check in geraChaves is still refused here, not overwritten.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0) {
        *motivo = errno == EEXIST ? QStringLiteral("%1 já existe; ele não será substituído.").arg(arquivo)
                                  : QStringLiteral("%1 não pôde ser criado: %2").arg(arquivo, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The umask may have cut the mode given to open(), so fchmod sets the exact bits before any
    // content goes in. A short write counts as a failure, and fsync has to succeed before the file
    // is reported as created.
    const bool ok = ::fchmod(fd, modo) == 0 && ::write(fd, conteudo.constData(), size_t(conteudo.size())) == conteudo.size() &&
                    ::fsync(fd) == 0;
    // Kept before close() and unlink(), which may change errno, so that the message gives the
    // cause of the failed write.
    const int erroEscrita = errno;
    ::close(fd);
    // This call created the file, so removing it loses nothing older, and a second attempt is not
    // stopped by a half-written key.
    if (!ok) {
        ::unlink(nome.constData());
        *motivo = QStringLiteral("%1 não pôde ser gravado: %2").arg(arquivo, QString::fromLocal8Bit(std::strerror(erroEscrita)));
    }
    return ok;
}

// Replaces an existing file, unlike criaNovo, so a package can be signed again.
bool grava(const QString& arquivo, const QByteArray& conteudo, QString* motivo) {
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and commit() renames it over the target. If a step
    // fails, the temporary file is dropped and an older `arquivo` stays whole.
    if (f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit()) return true;
    *motivo = QStringLiteral("%1 não pôde ser gravado: %2").arg(arquivo, f.errorString());
    return false;
}

// The refusals come first, then the key pair, the private file and the public file, so a refused
// call has neither made a key nor touched the disk.
int geraChaves(const QStringList& args) {
    if (args.size() != 2) return falha(QStringLiteral("uso: chaves ARQUIVO_CHAVE_PRIVADA ARQUIVO_CHAVE_PUBLICA"));
    const QString privada = args[0], publica = args[1];
    // Absolute paths are compared, so `k` and the full path of the same `k` count as one file.
    // Links in the folders are not resolved; there the O_EXCL of the second criaNovo refuses.
    if (QFileInfo(privada).absoluteFilePath() == QFileInfo(publica).absoluteFilePath())
        return falha(QStringLiteral("as duas chaves precisam de arquivos diferentes."));
    // exists() follows links and is false for one that points nowhere; isSymLink() catches that
    // case. Both names are checked before the first file is written.
    for (const QString& a : args)
        if (QFileInfo(a).exists() || QFileInfo(a).isSymLink())
            return falha(QStringLiteral("%1 já existe; ele não será substituído.").arg(a));
    // An empty private key is how a failure of the cryptography library shows itself here.
    const as::ParDeChaves par = as::geraParDeChaves();
    if (par.privada.isEmpty()) return falha(QStringLiteral("a biblioteca de criptografia não pôde ser iniciada."));
    QString motivo;
    if (!criaNovo(privada,
                  as::textoHex(par.privada, QStringLiteral("Private key of the update packages (Ed25519). Keep it secret:\n"
                                                           "whoever holds it can publish a build to every workstation.")),
                  0600, &motivo))
        return falha(motivo);
    if (!criaNovo(publica,
                  as::textoHex(par.publica, QStringLiteral("Public key of the update packages (Ed25519): name this file\n"
                                                           "in TALVANE_UPDATE_PUBLIC_KEY when building the programs.")),
                  0644, &motivo)) {
        // A private key without its public file would be of no use and would make the next run
        // stop at the existence check, so it goes too.
        QFile::remove(privada);
        return falha(motivo);
    }
    QTextStream(stdout) << "Chave privada: " << privada << " (somente o dono lê)\n"
                        << "Chave pública: " << publica << "\n"
                        << "Configure o build com -DTALVANE_UPDATE_PUBLIC_KEY=" << QFileInfo(publica).absoluteFilePath()
                        << Qt::endl;
    return 0;
}

// The value after option `nome`, both removed from `args`; `padrao` when absent.
QString opcao(QStringList& args, const QString& nome, const QString& padrao, bool* faltou) {
    // Only the exact word matches, and only its first occurrence is taken: `--versao=7` stays in
    // `args` and is then read as a file name.
    const int i = int(args.indexOf(nome));
    if (i < 0) return padrao;
    // An option at the end has no value. The flag is set and never cleared here, so the caller can
    // share one flag among several calls and test it once.
    if (i + 1 >= args.size()) {
        *faltou = true;
        return {};
    }
    // The value is copied before the two entries go: {--versao, 7, K, P} returns 7 and leaves {K,
    // P}.
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

// Takes its own copy of the list, because the options are removed from it wherever they stand;
// what remains is the key file at 0 and the packages after it. The first package that fails ends
// the run, and the packages before it keep their files.
int assinaPacotes(QStringList args) {
    const bool teste = args.removeAll(QStringLiteral("--chave-de-teste")) > 0;
    namespace at = talvane::atualizacao;
    // The edition of this build picks both defaults, the module and the update number, so that
    // they agree with each other.
    const bool cv = talvane::EdicaoSistema() == QLatin1String("CV");
    bool faltou = false;
    const QString modulo = opcao(args, QStringLiteral("--modulo"),
                                 at::codigoDoModulo(cv ? at::kPalavraRecrutamento : at::kPalavraTalentos), &faltou);
    const QString textoVersao = opcao(args, QStringLiteral("--versao"),
                                      QString::number(cv ? talvane::VersaoUpdateEdicaoCV : talvane::VersaoUpdateEdicaoT),
                                      &faltou);
    // Tested after all options are out, so the count covers the key file and at least one package.
    if (faltou || args.size() < 2)
        return falha(QStringLiteral("uso: assina [--chave-de-teste] [--modulo M] [--versao N] ARQUIVO_CHAVE_PRIVADA PACOTE..."));
    // A word becomes its code; a text without a code is kept, since it may be a code already. The
    // next test then admits only the codes of the two modules.
    const QString codigo = at::codigoDoModulo(modulo).isEmpty() ? modulo : at::codigoDoModulo(modulo);
    if (codigo != at::codigoDoModulo(at::kPalavraTalentos) && codigo != at::codigoDoModulo(at::kPalavraRecrutamento))
        return falha(QStringLiteral("módulo desconhecido: \"%1\".").arg(modulo));
    bool versaoOk = false;
    // toInt also reports failure for a number beyond the range of int, so such a version is
    // refused and not wrapped.
    const int versao = textoVersao.toInt(&versaoOk);
    if (!versaoOk || versao <= 0) return falha(QStringLiteral("versão inválida: \"%1\".").arg(textoVersao));
    // --chave-de-teste lifts this refusal alone; the private key must still match the embedded
    // public key below.
    if (as::chaveEmbutidaDeTeste() && !teste)
        return falha(QStringLiteral("este build confia na chave de TESTE do repositório; um pacote para as estações "
                                    "precisa de um build configurado com -DTALVANE_UPDATE_PUBLIC_KEY=<chave pública do "
                                    "fornecedor>."));
    QFile arquivoChave(args[0]);
    if (!arquivoChave.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("%1 não pôde ser lido: %2").arg(args[0], arquivoChave.errorString()));
    // The read is capped at 64 KiB, so a package named by mistake in the key's place is not loaded
    // whole. An empty result means that no key of the expected length was found.
    const QByteArray privada = as::leTextoHex(arquivoChave.read(64 * 1024), as::kBytesChavePrivada);
    if (privada.isEmpty()) return falha(QStringLiteral("%1 não é um arquivo de chave privada.").arg(args[0]));
    // The public key is derived from the private one and compared before the loop, so a wrong key
    // leaves no signature files behind.
    if (as::chavePublicaDe(privada) != as::chavePublicaEmbutida())
        return falha(QStringLiteral("a chave privada %1 não corresponde à chave pública embutida neste build; os "
                                    "programas recusariam o pacote.")
                         .arg(args[0]));
    for (const QString& pacote : args.mid(1)) {
        QFile f(pacote);
        if (!f.open(QIODevice::ReadOnly)) return falha(QStringLiteral("%1 não pôde ser lido: %2").arg(pacote, f.errorString()));
        // The digest reads the open file as a stream, so a large package does not have to fit in
        // memory.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&f)) return falha(QStringLiteral("%1 não pôde ser lido: %2").arg(pacote, f.errorString()));
        as::Manifesto m;
        m.modulo = codigo;
        m.versao = versao;
        m.tamanho = f.size();
        m.sha256 = hash.result();
        // An empty package, or one whose size is not known, is refused before its two files are
        // written.
        if (m.tamanho <= 0) return falha(QStringLiteral("%1 está vazio.").arg(pacote));
        const QByteArray manifesto = as::manifestoAssinado(m, privada);
        // The new manifest is read back with the embedded public key before it is saved, so a
        // signature that this build would not accept never reaches the disk.
        as::Manifesto conferido;
        if (manifesto.isEmpty() || !as::leManifestoAssinado(manifesto, as::chavePublicaEmbutida(), &conferido, nullptr))
            return falha(QStringLiteral("%1 não pôde ser assinado.").arg(pacote));
        const QByteArray soma = m.sha256.toHex();
        QString motivo;
        // The .sig is written first; if the .sha256 then fails, the .sig stays. The sum line has
        // the form `sha256sum -c` reads, two spaces and the bare file name, so it is checked from
        // the package's own folder.
        if (!grava(pacote + QStringLiteral(".sig"), manifesto, &motivo) ||
            !grava(pacote + QStringLiteral(".sha256"), soma + "  " + QFileInfo(pacote).fileName().toUtf8() + '\n', &motivo))
            return falha(motivo);
        QTextStream(stdout) << "Assinado: " << pacote << " (módulo " << codigo << ", versão " << versao << "; " << pacote
                            << ".sig, " << pacote << ".sha256)" << Qt::endl;
    }
    return 0;
}

} // namespace talvane::publicacao

int main(int argc, char** argv) {
    using namespace talvane::publicacao;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // takeFirst() needs a non-empty list; without arguments the command stays empty and falls
    // through to the usage text.
    const QString comando = args.isEmpty() ? QString() : args.takeFirst();
    if (comando == QLatin1String("chaves")) return geraChaves(args);
    if (comando == QLatin1String("assina")) return assinaPacotes(args);
    return falha(QStringLiteral("uso: talvane-assinatura chaves PRIVADA PUBLICA | assina [--chave-de-teste] [--modulo M] "
                                "[--versao N] PRIVADA PACOTE..."));
}
