/*
 * Brings a new version of a client module in and puts it in the old one's place, in two phases
 * that meet only through files kept under the client folder. ExecutaDownload fetches package,
 * checksum and signed manifest under working names, checks them, and writes the OK marker last.
 * AplicaPacote checks the downloaded files again, backs up the client, replaces it, removes the
 * marker and records the version, restoring the backup if a step after the replacement fails. The
 * recorded version feeds VersaoEmUso, which sets the floor for later packages. Failures travel as
 * ErroAtualizacao carrying text for the user, which falhaDoPasso turns into a plain value.
 */
#include "install/novira.h"

#include "core/arquivo/errosistema.h"
#include "core/data/gravador.h"
#include "core/edicao.h"
#include "core/net/network.h"
#include "core/settings.h"
#include "install/AssinaturaAtualizacao.h"
#include "install/NomesAtualizacao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace talvane::install {

using namespace talvane::atualizacao;

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

namespace {

// An address as messages show it: without the password an ftp address may carry.
QString semSenha(const QString& endereco) {
    const QUrl url(endereco.trimmed());
    return url.isValid() ? url.toDisplayString(QUrl::RemovePassword) : endereco;
}

// Accepts a name only when joining it to the client folder stays directly inside that folder. Both
// kinds of separator and control characters are refused, and so is ".." anywhere: "talvane"
// passes, "../talvane" and "a..b" do not.
bool nomeSimples(const QString& nome) {
    if (nome.isEmpty() || nome == QLatin1String(".") || nome.contains(QLatin1String(".."))) return false;
    for (const QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return false;
    return true;
}

// Writes a marker file of one line, replacing it whole or not at all (a
// full disk keeps the old marker and answers false, the reason in `erro`).
// A marker that is a symbolic link is refused: the updater writes nothing
// outside the system's folder.
bool gravaMarcador(const QString& arquivo, const QString& texto, QString* erro = nullptr) {
    // The line break is added here, so callers hand in bare text; VersaoEmUso trims it off when it
    // reads a version back.
    return data::gravaArquivo(arquivo, texto.toUtf8() + '\n', erro, talvane::arquivo::LigacaoFinal::Recusa);
}

// A file that is not there counts as removed; false means the removal was tried and failed.
bool removeSeExiste(const QString& arquivo) { return !QFileInfo::exists(arquivo) || QFile::remove(arquivo); }

// Deletes a folder with all its content; a symbolic link is removed as such,
// never followed.
bool removePasta(const QString& pasta) {
    const QFileInfo info(pasta);
    // Links are tested first because isDir() follows them, and a link to a folder would otherwise
    // have its target emptied. A link whose target is gone reports exists() as false, so it has to
    // be caught before the next test. A plain file standing in the folder's place is removed here
    // too.
    if (info.isSymLink() || (info.exists() && !info.isDir())) return QFile::remove(pasta);
    if (!info.exists()) return true;
    return QDir(pasta).removeRecursively();
}

// The SHA-256 of an open file, read in blocks (never whole in memory); empty
// on a read error.
QByteArray sha256DoArquivo(QFile& f) {
    // Hashing starts at the file's current position, so the caller must hand in a file that was
    // just opened or not yet read from.
    QCryptographicHash h(QCryptographicHash::Sha256);
    char bloco[65536];
    for (;;) {
        const qint64 n = f.read(bloco, sizeof bloco);
        if (n < 0) return {};
        if (n == 0) break;
        h.addData(QByteArrayView(bloco, n));
    }
    return h.result();
}

// A file that cannot be opened gives the same empty result as a read error. ExecutaDownload
// compares it with a 64-digit text, so both cases end as a mismatch.
QByteArray sha256DoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return sha256DoArquivo(f);
}

// Most bytes of the signed manifest and of the checksum file.
constexpr qint64 kLimiteAssinatura = 64 * 1024;

// The result of kill is not looked at: EncerraProcessosDoCliente judges success by checking the
// processes again.
void enviaSinal(qint64 pid, int sinal) { ::kill(pid_t(pid), sinal); }

// The address of a file published beside the package: its address + `sufixo`.
QString enderecoAoLado(const QString& endereco, const QString& sufixo) {
    QUrl url(endereco.trimmed());
    url.setPath(url.path(QUrl::FullyDecoded) + sufixo, QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

// The Fail marker of a module's download written; the reason when it was not
// (nothing said so: the update is not told a success).
QString gravaMarcadorFalha(const QString& pastaCliente, const QString& palavra) {
    const QString marcador = arquivoMarcadorFalha(pastaCliente, palavra);
    QString erro;
    // An empty answer means the marker is on disk, and comFalha then leaves the original error as
    // it was.
    if (gravaMarcador(marcador, kTextoMarcadorFalha, &erro)) return {};
    return QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(nativo(marcador), erro);
}

// A signature that does not check discards the download: the next sign-in
// downloads again instead of offering the same package at every start. The
// reason when the download could not be discarded whole.
QString descartaDownload(const QString& pastaCliente, const QString& palavra) {
    const QString marcadorOK = arquivoMarcadorOK(pastaCliente, palavra);
    // Without the OK marker the client never applies what is left.
    if (!removeSeExiste(marcadorOK))
        return QStringLiteral("O arquivo %1 não pôde ser apagado; a versão baixada continua à espera de ser aplicada.")
            .arg(nativo(marcadorOK));
    // These two results are not looked at, because VerificaPacoteBaixado stops at the missing OK
    // marker before it looks at the package or the signature.
    QFile::remove(arquivoPacote(pastaCliente, palavra));
    QFile::remove(arquivoAssinatura(pastaCliente, palavra));
    return gravaMarcadorFalha(pastaCliente, palavra);
}

// `e` with what went wrong on the way out, when something did.
ErroAtualizacao comFalha(const ErroAtualizacao& e, const QString& falha) {
    return falha.isEmpty() ? e : ErroAtualizacao(e.mensagem() + QStringLiteral("\n\n") + falha);
}

} // namespace

// Copies into a hidden temporary file in destino's own folder and renames it over destino once
// content and mode are complete. The shared folder matters: rename replaces in one step only
// within one file system. Until that rename destino is untouched, and on an exception the
// temporary file is deleted by its destructor. `passo` completes the sentence "Não foi possível
// ...", so it must be an infinitive phrase.
void CopiaArquivoSeguro(const QString& origem, const QString& destino, QFileDevice::Permissions permissoes,
                 const QString& passo) {
    // Always throws; the code after each call relies on not being reached.
    auto falha = [&](const QString& motivo) {
        throw ErroAtualizacao(QStringLiteral("Não foi possível %1.\n\n%2").arg(passo, motivo));
    };
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        falha(QStringLiteral("O arquivo %1 não pôde ser lido: %2").arg(nativo(origem), arquivo::textoErroArquivo(entrada)));
    const QFileInfo info(destino);
    // For a destino "/c/app" the template is "/c/.app.novo-XXXXXX", whose X's QTemporaryFile
    // replaces to get an unused name.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".novo-XXXXXX"));
    if (!temp.open())
        falha(QStringLiteral("Não foi possível criar um arquivo na pasta %1: %2")
                  .arg(nativo(info.absolutePath()), arquivo::textoErroArquivo(temp)));
    char bloco[65536];
    qint64 copiados = 0;
    for (;;) {
        const qint64 n = entrada.read(bloco, sizeof bloco);
        if (n < 0) falha(QStringLiteral("Erro ao ler %1: %2").arg(nativo(origem), arquivo::textoErroArquivo(entrada)));
        if (n == 0) break;
        if (temp.write(bloco, n) != n)
            falha(QStringLiteral("Erro ao gravar na pasta %1: %2")
                      .arg(nativo(info.absolutePath()), arquivo::textoErroArquivo(temp)));
        copiados += n;
    }
    // The size is compared after the last read: 1000 bytes copied from a file that now holds 1200
    // stop here, before destino is replaced.
    if (copiados != entrada.size())
        falha(QStringLiteral("O arquivo %1 mudou durante a cópia.").arg(nativo(origem)));
    // flush hands Qt's buffer to the system and fsync sends it to the disk. Both come before the
    // rename, otherwise a power cut could leave destino's name on a file whose content never
    // arrived.
    if (!temp.flush() || ::fsync(temp.handle()) != 0)
        falha(QStringLiteral("Erro ao gravar na pasta %1: %2")
                  .arg(nativo(info.absolutePath()), arquivo::textoErroArquivo(temp)));
    // QTemporaryFile creates its file for the owner only and not executable, so the mode is set
    // before the rename; set afterwards, the program would for a moment be in place without being
    // able to run.
    if (!temp.setPermissions(permissoes))
        falha(QStringLiteral("As permissões de %1 não puderam ser dadas à cópia.").arg(nativo(destino)));
    temp.close();
    // The system call is used because QFile::rename refuses to replace an existing file. A process
    // still running the old program keeps the old content open and is not disturbed.
    if (::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
        falha(QStringLiteral("O arquivo %1 não pôde ser substituído: %2")
                  .arg(nativo(destino), arquivo::textoErroSistema(errno)));
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // delete it.
    temp.setAutoRemove(false);
}

// There are two good results: with no mode given, an otherwise empty structure; with a mode, one
// whose fields have all been checked. The caller must therefore look at `modo` before using the
// rest. A refusal returns nothing and leaves the reason in `erro`, if given.
std::optional<ArgumentosNovira> LeArgumentosNovira(const QStringList& argumentos, const QString& pastaCliente,
                                                   QString* erro) {
    auto recusa = [&](const QString& motivo) -> std::optional<ArgumentosNovira> {
        if (erro) *erro = motivo;
        return std::nullopt;
    };
    ArgumentosNovira a;
    a.modo = argumentos.value(0).trimmed();
    // value(0) is an empty text for an empty list, so no arguments at all and a blank first
    // argument are treated alike.
    if (a.modo.isEmpty()) return a;
    if (a.modo != kModoDownload && a.modo != kModoAplicar)
        return recusa(QStringLiteral("Modo de atualização desconhecido: \"%1\". Use \"d\" (download) ou \"a\" (aplicar).")
                          .arg(a.modo));
    // The mode is judged before the count, so "x" alone is reported as an unknown mode, while "d"
    // alone is reported as one argument out of five.
    if (argumentos.size() != 5)
        return recusa(QStringLiteral("A linha de comando da atualização deve ter cinco argumentos: modo, programa, "
                                     "usuário, empresa e módulo (recebidos: %1).")
                          .arg(argumentos.size()));
    a.executavel = argumentos.at(1);
    a.usuario = argumentos.at(2);
    a.empresa = argumentos.at(3);
    a.palavra = argumentos.at(4);
    // Must come before the name is joined to the client folder just below, since the joined path
    // is looked up on disk.
    if (!nomeSimples(a.executavel))
        return recusa(QStringLiteral("O programa a atualizar deve ser um nome de arquivo da pasta do sistema, "
                                     "sem pastas: \"%1\".")
                          .arg(a.executavel));
    const QFileInfo cliente(QDir(pastaCliente).filePath(a.executavel));
    if (!cliente.isFile())
        return recusa(QStringLiteral("O programa a atualizar não foi encontrado: %1").arg(nativo(cliente.filePath())));
    // The word later becomes part of file names, as in ArquivoVersaoInstalada, so only words that
    // codigoDoModulo knows go on.
    a.codigo = codigoDoModulo(a.palavra);
    if (a.codigo.isEmpty())
        return recusa(QStringLiteral("Módulo de atualização desconhecido: \"%1\". Use \"%2\" ou \"%3\".")
                          .arg(a.palavra, kPalavraTalentos, kPalavraRecrutamento));
    return a;
}

// Takes the first word of the content, so both a bare digest and the usual "digest  filename" line
// are read. simplified() turns line breaks and runs of blanks into single spaces before the cut.
// The result is lower case because toHex(), which it is compared with, gives lower case; anything
// but exactly 64 hexadecimal digits gives an empty text.
QString LeChecksumSha256(const QByteArray& conteudo) {
    const QString primeira = QString::fromLatin1(conteudo).simplified().section(QLatin1Char(' '), 0, 0);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex.match(primeira).hasMatch() ? primeira.toLower() : QString();
}

// Chooses the transport by the address's scheme and turns network errors into ErroAtualizacao,
// with the password removed from the address shown. An ftp address without a host falls into the
// unsupported case along with unknown schemes.
void BaixaArquivo(const QString& endereco, const QString& arquivo, const net::Options& opcoes) {
    // With strict parsing a malformed address becomes an invalid URL with an empty scheme, and so
    // ends in the unsupported-address error.
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    try {
        if (esquema == QLatin1String("http") || esquema == QLatin1String("https")) {
            net::httpGetToFile(url.toString(QUrl::FullyEncoded), arquivo, opcoes);
        } else if (esquema == QLatin1String("ftp") && !url.host().isEmpty()) {
            net::FtpAccount conta;
            conta.host = url.host();
            conta.port = url.port(21);
            // User and password are decoded because the FTP login takes them as they are: "p%40ss"
            // in the address is the password "p@ss".
            conta.user = url.userName(QUrl::FullyDecoded);
            conta.password = url.password(QUrl::FullyDecoded);
            // With a password in the address, TLS is required unless the
            // settings choose otherwise ([Atualizacao] FtpTls).
            conta.tls = net::ftpTlsDaConfiguracao(AppSettings::value(QStringLiteral("Atualizacao/FtpTls")).toString());
            // The download runs behind the client with its window hidden:
            // the warning goes to its log, as its steps do.
            const QString aviso = net::avisoSenhaSemTls(conta, QStringLiteral("[Atualizacao] FtpTls"));
            if (!aviso.isEmpty()) QTextStream(stderr) << "novira: " << aviso << Qt::endl;
            // An ftp address's path is taken from the login folder.
            QString caminho = url.path(QUrl::FullyDecoded);
            while (caminho.startsWith(QLatin1Char('/'))) caminho.remove(0, 1);
            if (caminho.isEmpty()) throw ErroAtualizacao(QStringLiteral("O endereço %1 não indica um arquivo.").arg(semSenha(endereco)));
            net::ftpDownload(conta, caminho, arquivo, opcoes);
        } else {
            throw ErroAtualizacao(QStringLiteral("Endereço de download não suportado: \"%1\". Use http, https ou ftp.")
                                      .arg(semSenha(endereco)));
        }
    } catch (const net::NetError& e) {
        throw ErroAtualizacao(QStringLiteral("Falha ao baixar %1.\n\n%2").arg(semSenha(endereco), e.message()));
    }
}

// The byte limit for a package, from a setting in megabytes. A missing, non-numeric, zero or
// negative setting takes the default, and a larger one is cut to the maximum. The shift by 20
// multiplies by 1048576: 200 becomes 209715200 bytes.
qint64 LimiteDownload() {
    bool ok = false;
    const qint64 mb = AppSettings::value(QStringLiteral("Atualizacao/TamanhoMaximoMB")).toLongLong(&ok);
    // Bounded before it is turned into bytes, which a larger number would overflow.
    return qBound<qint64>(1, ok && mb > 0 ? mb : kLimiteDownloadPadraoMB, kLimiteDownloadMaximoMB) << 20;
}

// The whole download's time limit in milliseconds, from a setting in seconds with the same
// fallback as LimiteDownload. The cap gives 2073600 seconds, or 2073600000 ms, below the int
// maximum of 2147483647; 25 days would already pass it.
int TempoMaximoDownload() {
    bool ok = false;
    const qint64 s = AppSettings::value(QStringLiteral("Atualizacao/TempoMaximoSegundos")).toLongLong(&ok);
    // At most 24 days: the milliseconds fit an int.
    return int(qBound<qint64>(1, ok && s > 0 ? s : kTempoMaximoDownloadPadraoS, 24LL * 24 * 3600) * 1000);
}

// Unlike the two limits above, zero is kept as a valid setting; only a missing, non-numeric or
// negative value takes `padrao`.
int IntervaloFechar(int padrao) {
    bool ok = false;
    const int ms = AppSettings::value(QStringLiteral("Atualizacao/IntervaloFecharMs")).toInt(&ok);
    return ok && ms >= 0 ? ms : padrao;
}

// An unknown code gives 0, which leaves the version recorded on disk to decide in VersaoEmUso.
int VersaoEmbutida(const QString& codigo) {
    if (codigo == codigoDoModulo(kPalavraRecrutamento)) return VersaoUpdateEdicaoCV;
    if (codigo == codigoDoModulo(kPalavraTalentos)) return VersaoUpdateEdicaoT;
    return 0;
}

QString ArquivoVersaoInstalada(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaCliente).filePath(QStringLiteral("TempFile_Modulos/") + palavra + QStringLiteral(".versao"));
}

// The higher of the number built into this program and the one AplicaPacote recorded: with 10
// built in, a file holding 12 gives 12 and one holding 8 gives 10. A missing file or one without a
// number leaves the built-in value, so a damaged record can never lower the floor below it.
int VersaoEmUso(const QString& pastaCliente, const QString& palavra) {
    int versao = VersaoEmbutida(codigoDoModulo(palavra));
    QFile f(ArquivoVersaoInstalada(pastaCliente, palavra));
    if (f.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int gravada = f.read(64).trimmed().toInt(&ok);
        if (ok) versao = std::max(versao, gravada);
    }
    return versao;
}

// Judges the key built into this program, not the package. It returns silently when that key is
// not the test key or when the setting accepts it; AplicaPacote calls it before anything is
// changed.
void VerificaChaveDeTeste() {
    if (!assinatura::chaveEmbutidaDeTeste()) return;
    if (AppSettings::value(QStringLiteral("Atualizacao/AceitaChaveDeTeste")).toBool()) return;
    throw ErroAtualizacao(QStringLiteral("Este programa confia na chave de TESTE do repositório, cuja chave privada "
                                         "é pública: qualquer um poderia assinar uma versão para ele. A atualização "
                                         "não será aplicada.\n\nInstale um programa gerado com a chave do fornecedor; "
                                         "só numa máquina de testes ligue [Atualizacao] AceitaChaveDeTeste."));
}

// The order matters: module, version, size and digest are only compared once the signature over
// the manifest has been accepted, and the package's bytes come last because hashing them costs the
// most. The first mismatch throws. The manifest is returned so that AplicaPacote can record its
// version.
assinatura::Manifesto VerificaAssinaturaPacote(const QString& pacote, const QString& arquivoAssinatura,
                                               const QString& codigoModulo, int versaoEmUso) {
    QFile arquivo(arquivoAssinatura);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroAtualizacao(QStringLiteral("A nova versão não tem assinatura digital (%1); ela não será usada.")
                                  .arg(nativo(arquivoAssinatura)));
    // One byte more than the limit is asked for: 65537 bytes read tell that the file is too large
    // without reading the rest, while exactly 65536 are still accepted.
    const QByteArray texto = arquivo.read(kLimiteAssinatura + 1);
    assinatura::Manifesto m;
    QString motivo;
    if (texto.size() > kLimiteAssinatura ||
        !assinatura::leManifestoAssinado(texto, assinatura::chavePublicaEmbutida(), &m, &motivo)) {
        // The two refusals are told apart by words in `motivo`, so the wording in
        // leManifestoAssinado and this search must change together. A manifest over the size limit
        // leaves `motivo` empty and takes the second message.
        if (motivo.contains(QStringLiteral("não confere")))
            throw ErroAtualizacao(QStringLiteral("A assinatura digital da nova versão não confere com a chave do "
                                                 "fornecedor do sistema; ela não será usada."));
        throw ErroAtualizacao(QStringLiteral("O arquivo %1 não contém uma assinatura digital válida; a nova versão "
                                             "não será usada.")
                                  .arg(nativo(arquivoAssinatura)));
    }
    // A valid signature is not enough: a package signed for one module would otherwise pass as
    // another's.
    if (m.modulo != codigoModulo)
        throw ErroAtualizacao(QStringLiteral("A versão baixada foi assinada para o módulo \"%1\", não para este (\"%2\"); "
                                             "ela não será usada.")
                                  .arg(m.modulo, codigoModulo));
    // An equal version is refused as well: with 12 in use, 11 and 12 stop here and 13 goes on.
    if (m.versao <= versaoEmUso)
        throw ErroAtualizacao(QStringLiteral("A versão baixada (%1) não é mais nova que a versão em uso (%2); ela não "
                                             "será usada.")
                                  .arg(m.versao)
                                  .arg(versaoEmUso));
    // The bytes against the signed size and digest, read in blocks.
    QFile f(pacote);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroAtualizacao(
            QStringLiteral("O arquivo %1 não pôde ser lido: %2").arg(nativo(pacote), arquivo::textoErroArquivo(f)));
    // The size is compared first, so a file of the wrong length is refused without being hashed.
    if (f.size() != m.tamanho || sha256DoArquivo(f) != m.sha256)
        throw ErroAtualizacao(QStringLiteral("A versão baixada não confere com a chave do fornecedor do sistema: o "
                                             "arquivo não é o que foi assinado. Ela não será usada."));
    return m;
}

// Must run before anything is created or deleted in the update folders, since a link on the way
// would lead those operations elsewhere. An empty answer from pastaLigadaNoCaminho means no link
// was found; otherwise it is the link itself, which the message names together with its target.
void VerificaPastasAtualizacao(const QString& pastaCliente, const QString& palavra) {
    const QString ligada = pastaLigadaNoCaminho(pastaCliente, palavra);
    if (!ligada.isEmpty())
        throw ErroAtualizacao(QStringLiteral("A pasta %1 é um atalho (ligação simbólica) para %2; a atualização não "
                                             "grava nem apaga fora da pasta do sistema e não foi feita.\n\n"
                                             "Apague o atalho; a pasta é criada de novo na próxima atualização.")
                                  .arg(nativo(ligada), nativo(QFileInfo(ligada).symLinkTarget())));
}

// Treats its two failures differently: an incomplete download is only reported and its files stay,
// while a package that fails the check is discarded and gets the Fail marker, so it is not offered
// again.
assinatura::Manifesto VerificaPacoteBaixado(const QString& pastaCliente, const QString& palavra) {
    VerificaPastasAtualizacao(pastaCliente, palavra);
    const QString pacote = arquivoPacote(pastaCliente, palavra);
    // QFileInfo gives size 0 for a missing file, so this also covers a marker left without its
    // package.
    if (!QFileInfo(arquivoMarcadorOK(pastaCliente, palavra)).isFile() || QFileInfo(pacote).size() <= 0)
        throw ErroAtualizacao(QStringLiteral("O download da nova versão não está completo (%1).\n\n"
                                             "Ele será feito de novo na próxima entrada no sistema.")
                                  .arg(nativo(pastaDownload(pastaCliente, palavra))));
    try {
        return VerificaAssinaturaPacote(pacote, arquivoAssinatura(pastaCliente, palavra), codigoDoModulo(palavra),
                                        VersaoEmUso(pastaCliente, palavra));
    } catch (const ErroAtualizacao& e) {
        throw comFalha(e, descartaDownload(pastaCliente, palavra));
    }
}

// Nothing gets its final name before all checks have passed, and the OK marker is written after
// that. A failure inside the try removes the files and leaves the Fail marker; one before it, over
// a linked folder or one that cannot be deleted or created, throws without writing a marker.
void ExecutaDownload(const QString& pastaCliente, const QString& palavra, const std::optional<QString>& endereco,
                     const net::Options& opcoes) {
    VerificaPastasAtualizacao(pastaCliente, palavra);
    const QString pasta = pastaDownload(pastaCliente, palavra);
    // Starting from a new folder keeps partial files of an interrupted attempt from mixing with
    // this one.
    if (!removePasta(pasta))
        throw ErroAtualizacao(QStringLiteral("A pasta de download %1 não pôde ser apagada.").arg(nativo(pasta)));
    if (!QDir().mkpath(pasta))
        throw ErroAtualizacao(QStringLiteral("A pasta de download %1 não pôde ser criada.").arg(nativo(pasta)));

    const QString pacote = arquivoPacote(pastaCliente, palavra);
    const QString assinatura = arquivoAssinatura(pastaCliente, palavra);
    const QString marcadorOK = arquivoMarcadorOK(pastaCliente, palavra);
    const QString parcial = QDir(pasta).filePath(QStringLiteral(".") + kPacote + QStringLiteral(".parcial"));
    const QString assinaturaParcial =
        QDir(pasta).filePath(QStringLiteral(".") + kPacote + kSufixoAssinatura + QStringLiteral(".parcial"));
    const QString checksum = QDir(pasta).filePath(QStringLiteral(".") + kPacote + kSufixoChecksum);
    try {
        // Thrown inside the try on purpose of the cleanup below: a module with nothing published
        // leaves the Fail marker too.
        if (!endereco || endereco->trimmed().isEmpty())
            throw ErroAtualizacao(QStringLiteral("Não há versão publicada para o módulo %1.").arg(palavra));
        // The package gets the configured size limit, the two small files below only 64 KiB. A
        // total time already set by the caller is kept; zero or less takes the configured one.
        net::Options opcoesPacote = opcoes;
        opcoesPacote.maxBytes = LimiteDownload();
        if (opcoesPacote.totalTimeoutMs <= 0) opcoesPacote.totalTimeoutMs = TempoMaximoDownload();
        BaixaArquivo(*endereco, parcial, opcoesPacote);
        const qint64 tamanho = QFileInfo(parcial).size();
        if (tamanho <= 0) throw ErroAtualizacao(QStringLiteral("O arquivo baixado de %1 está vazio.").arg(semSenha(*endereco)));

        const QString urlChecksum = enderecoAoLado(*endereco, kSufixoChecksum);
        // The inner catch only adds which file was missing; the outer one still does the cleanup
        // and writes the marker.
        try {
            net::Options pequeno = opcoes;
            pequeno.maxBytes = kLimiteAssinatura;
            if (pequeno.totalTimeoutMs <= 0) pequeno.totalTimeoutMs = TempoMaximoDownload();
            BaixaArquivo(urlChecksum, checksum, pequeno);
        } catch (const ErroAtualizacao& e) {
            throw ErroAtualizacao(QStringLiteral("A soma de verificação (SHA-256) da nova versão não pôde ser obtida; "
                                                 "a versão baixada não será usada.\n\n%1")
                                      .arg(e.mensagem()));
        }
        QFile f(checksum);
        // The digest is the first word, so 4096 bytes are enough. A file that cannot be opened
        // gives an empty text and is reported as holding no checksum.
        const QString esperado = f.open(QIODevice::ReadOnly) ? LeChecksumSha256(f.read(4096)) : QString();
        f.close();
        if (esperado.isEmpty())
            throw ErroAtualizacao(QStringLiteral("O arquivo %1 não contém uma soma SHA-256.").arg(semSenha(urlChecksum)));
        if (QString::fromLatin1(sha256DoArquivo(parcial).toHex()) != esperado)
            throw ErroAtualizacao(QStringLiteral("A versão baixada de %1 não confere com a sua soma de verificação "
                                                 "(SHA-256); ela não será usada.")
                                      .arg(semSenha(*endereco)));
        QFile::remove(checksum);

        // The checksum only tells a broken transfer; the trust comes from the
        // publisher's signature, whatever the place or the transport.
        const QString urlAssinatura = enderecoAoLado(*endereco, kSufixoAssinatura);
        try {
            net::Options pequeno = opcoes;
            pequeno.maxBytes = kLimiteAssinatura;
            if (pequeno.totalTimeoutMs <= 0) pequeno.totalTimeoutMs = TempoMaximoDownload();
            BaixaArquivo(urlAssinatura, assinaturaParcial, pequeno);
        } catch (const ErroAtualizacao& e) {
            throw ErroAtualizacao(QStringLiteral("A assinatura digital da nova versão não pôde ser obtida; a versão "
                                                 "baixada não será usada.\n\n%1")
                                      .arg(e.mensagem()));
        }
        // Checked while the files still have their working names. The version test applies here as
        // well, so a published package no newer than the one in use already fails at the download.
        VerificaAssinaturaPacote(parcial, assinaturaParcial, codigoDoModulo(palavra), VersaoEmUso(pastaCliente, palavra));

        // The signature is renamed first, so the package does not get its final name before its
        // signature is in place.
        if (!QFile::rename(assinaturaParcial, assinatura) || !QFile::rename(parcial, pacote))
            throw ErroAtualizacao(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(nativo(pacote)));
        QString erro;
        // Written last, because VerificaPacoteBaixado takes this marker as the sign of a complete
        // download.
        if (!gravaMarcador(marcadorOK, kTextoMarcadorOK, &erro)) throw ErroAtualizacao(erro);
    } catch (const ErroAtualizacao& e) {
        // Any step may have failed, so working and final names are both removed; removing a file
        // that does not exist merely returns false.
        QFile::remove(parcial);
        QFile::remove(assinaturaParcial);
        QFile::remove(checksum);
        QFile::remove(marcadorOK);
        QFile::remove(pacote);
        QFile::remove(assinatura);
        throw comFalha(e, gravaMarcadorFalha(pastaCliente, palavra));
    }
}

// Asks the processes to end with SIGTERM, waits, forces the rest with SIGKILL and waits again.
// Each wait lasts up to esperaMs, so 5000 can take about ten seconds in all. `forcados` counts
// those still alive after the first wait, and `encerrados` tells whether none was left at the end.
ResultadoEncerramento EncerraProcessosDoCliente(const QString& executavel, uid_t usuario, int esperaMs,
                                                const std::function<void()>& aguardando) {
    ResultadoEncerramento r;
    // This process is left out, or it would signal itself when it runs from the same executable.
    const qint64 proprio = ::getpid();
    QList<qint64> pids;
    for (const ProcessoEmExecucaoInfo& p : ProcessosDoExecutavel(executavel, usuario))
        if (p.pid != proprio) pids << p.pid;
    r.encontrados = int(pids.size());
    if (pids.isEmpty()) return r;

    // Asks again about the pids collected at the start; the list of processes is not read a second
    // time.
    auto vivos = [&] {
        QList<qint64> v;
        for (qint64 pid : pids)
            if (ProcessoVivo(pid)) v << pid;
        return v;
    };
    // Ends early once no process is left. `aguardando` runs about every 50 ms, which lets the
    // caller keep a window alive; with ms = 0 there is no wait at all and SIGKILL follows at once.
    auto espera = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (!vivos().isEmpty() && t.elapsed() < ms) {
            if (aguardando) aguardando();
            QThread::msleep(50);
        }
    };
    for (qint64 pid : pids) enviaSinal(pid, SIGTERM);
    espera(esperaMs);
    const QList<qint64> restantes = vivos();
    r.forcados = int(restantes.size());
    for (qint64 pid : restantes) enviaSinal(pid, SIGKILL);
    if (!restantes.isEmpty()) espera(esperaMs);
    r.encerrados = vivos().isEmpty();
    return r;
}

// Everything up to the backup leaves the client as it was, so errors there need no undoing. It
// does not end running clients itself; EncerraProcessosDoCliente is a separate call.
void AplicaPacote(const QString& pastaCliente, const QString& executavel, const QString& palavra,
                  const std::function<void(const QString&)>& status) {
    auto mostra = [&](const QString& texto) {
        if (status) status(texto);
    };
    const QString cliente = QDir(pastaCliente).filePath(executavel);
    const QString pacote = arquivoPacote(pastaCliente, palavra);
    const QString marcadorOK = arquivoMarcadorOK(pastaCliente, palavra);
    const QFileInfo infoCliente(cliente);
    if (!infoCliente.isFile())
        throw ErroAtualizacao(QStringLiteral("O programa a atualizar não foi encontrado: %1").arg(nativo(cliente)));
    VerificaPastasAtualizacao(pastaCliente, palavra);
    VerificaChaveDeTeste();
    // Checked again here, right before the client is touched.
    const int versaoNova = VerificaPacoteBaixado(pastaCliente, palavra).versao;
    // The old client's mode is used for the backup, the new program and a restored one, since the
    // downloaded file has no execute permission of its own to rely on.
    const QFileDevice::Permissions permissoes = infoCliente.permissions();

    // The backup of the client as it is now.
    const QString pastaBkp = pastaBackup(pastaCliente, palavra);
    const QString backup = arquivoBackup(pastaCliente, palavra);
    // The previous backup is deleted only after the package has passed its checks, so a refused
    // package does not cost it.
    if (!removePasta(pastaBkp))
        throw ErroAtualizacao(QStringLiteral("Não foi possível apagar a cópia de segurança anterior (%1).").arg(nativo(pastaBkp)));
    mostra(QStringLiteral("Realizando download..."));
    if (!QDir().mkpath(pastaBkp))
        throw ErroAtualizacao(QStringLiteral("Não foi possível criar a pasta da cópia de segurança %1.").arg(nativo(pastaBkp)));
    CopiaArquivoSeguro(cliente, backup, permissoes, QStringLiteral("fazer a cópia de segurança do sistema"));

    mostra(QStringLiteral("Analisando nova versão..."));
    // Tells the catch below whether the new program is already in place. If the copy itself fails,
    // the rename never took effect and the old client needs no restoring.
    bool substituido = false;
    try {
        CopiaArquivoSeguro(pacote, cliente, permissoes, QStringLiteral("instalar a nova versão do sistema"));
        substituido = true;
        // The marker goes first: without it the client never applies this
        // download again, whatever is left of the folder.
        if (!removeSeExiste(marcadorOK))
            throw ErroAtualizacao(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(nativo(marcadorOK)));
        // The version now in place: an older package is refused from now on,
        // whatever update number this program was built with. Not recorded,
        // that floor would stay at the older version: the update fails and
        // the old client comes back (the next sign-in downloads again).
        const QString versao = ArquivoVersaoInstalada(pastaCliente, palavra);
        QString erro;
        if (!gravaMarcador(versao, QString::number(versaoNova), &erro))
            throw ErroAtualizacao(
                QStringLiteral("Não foi possível registrar a versão instalada em %1: %2").arg(nativo(versao), erro));
    } catch (const ErroAtualizacao& e) {
        if (substituido) {
            try {
                // When restoring fails as well, the user gets both reasons and the path of the
                // backup, which is then the remaining copy of the old version.
                CopiaArquivoSeguro(backup, cliente, permissoes, QStringLiteral("restaurar a versão anterior do sistema"));
            } catch (const ErroAtualizacao& restauracao) {
                throw ErroAtualizacao(e.mensagem() + QStringLiteral("\n\n") + restauracao.mensagem() +
                                      QStringLiteral("\n\nA versão anterior está em %1.").arg(nativo(backup)));
            }
        }
        // After a successful restore the first error goes on, so the caller still learns that the
        // update failed.
        throw;
    }
    mostra(QStringLiteral("Analisando nova versão... Pronto!"));
    // The result is not looked at: the marker is already gone, so leftovers are not applied again.
    removePasta(pastaDownload(pastaCliente, palavra));
}

void IniciaCliente(const QString& pastaCliente, const QString& executavel) {
    // Made absolute because the client is started with this folder as its working folder, against
    // which a relative program path could be resolved a second time.
    const QString pasta = QFileInfo(pastaCliente).absoluteFilePath();
    const QString programa = QDir(pasta).filePath(executavel);
    if (!QProcess::startDetached(programa, {}, pasta))
        throw ErroAtualizacao(QStringLiteral("O sistema não pôde ser iniciado: %1").arg(nativo(programa)));
}

// Nothing means the step went through. Only ErroAtualizacao becomes text; other exceptions pass on
// to the caller.
std::optional<QString> falhaDoPasso(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const ErroAtualizacao& e) {
        return e.mensagem();
    }
    return std::nullopt;
}

// An empty return has two meanings, nothing published or a database error, and only `falha` tells
// them apart. It is cleared at the start so that an old message cannot be taken for a new one.
std::optional<QString> lePublicado(const data::ConnectionSettings& central, const QString& codigo,
                                   std::optional<QString>* falha) {
    if (falha) falha->reset();
    data::SqlConnection banco(QStringLiteral("novira"));
    try {
        banco.setSettings(central);
        banco.open();
        // Kept in a variable so that the connection is closed before the answer goes back; the
        // catch closes it on the failing path.
        const std::optional<QString> endereco = ArquivoPublicado(banco, codigo);
        banco.forceClose();
        return endereco;
    } catch (const data::DatabaseError& e) {
        banco.forceClose();
        if (falha) *falha = e.message();
        return std::nullopt;
    }
}

} // namespace talvane::install
