/*
 * Finds the user's temporary folder, reads file sizes, cuts names and extensions out of paths,
 * downloads files and formats the client's version. The temporary folder is tried first under the
 * system's shared folder and then in the user's cache. Depending on the function, a failure
 * reaches the caller as an exception or as a plain result: an empty text, -1 or false.
 */
#include "core/utils/utils_file.h"
#include "core/utils/utils_error.h"
#include "core/arquivo/errosistema.h"
#include "core/net/network.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TALVANE_VERSION
#define TALVANE_VERSION "0.0.0"
#endif

namespace {

// A folder of our own under a shared temporary folder: created with mode 0700,
// and used only when it is a real directory (not a link) owned by this user.
QString pastaPropria(const QString& base)
{
    if (base.isEmpty()) return {};
    const QString dir = QDir::cleanPath(base) + QStringLiteral("/talvane-") + QString::number(::getuid());
    const QByteArray nome = QFile::encodeName(dir);
    if (::mkdir(nome.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // lstat() looks at the name itself, where stat() would follow a link and report the folder
    // behind it. The test also runs after a successful mkdir(), so both paths meet the same
    // conditions.
    if (::lstat(nome.constData(), &st) != 0) return {};
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    // An existing folder with mode 0755 has group and other bits set, so it is narrowed to 0700;
    // if that fails, the folder is not used.
    if ((st.st_mode & 077) != 0 && ::chmod(nome.constData(), 0700) != 0) return {};
    return dir + QLatin1Char('/');
}

} // namespace

namespace talvane::utils {

QString formataVersao(const QString& versao)
{
    QStringList partes = versao.trimmed().split(QLatin1Char('.'));
    while (partes.size() < 4) partes << QStringLiteral("0");
    QStringList r;
    for (int i = 0; i < 4; ++i) {
        const QString numero = QString::number(partes[i].toLongLong());
        r << numero.left(2);
    }
    return r.join(QLatin1Char('.'));
}

} // namespace talvane::utils

QString PastaTemporaria()
{
    QString pasta = pastaPropria(QDir::tempPath());
    if (!pasta.isEmpty()) return pasta;
    // The shared folder is unusable (another user holds the name): fall
    // back to the user's cache folder, which is private by nature.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString dir = cache.isEmpty() ? QString() : cache + QStringLiteral("/talvane/tmp");
    // mkpath() also succeeds when the folder already exists, so write access is tested separately.
    if (!dir.isEmpty() && QDir().mkpath(dir) && QFileInfo(dir).isDir() && QFileInfo(dir).isWritable())
        return dir + QLatin1Char('/');
    // Never an empty text: callers put a file name after it, which would
    // land in the root folder or the current one.
    throw talvane::utils::UtilsError(
        QStringLiteral("Não há uma pasta temporária disponível para o sistema: nem %1 nem %2 puderam ser usadas. "
                       "Verifique as permissões dessas pastas.")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/talvane-") +
                                          QString::number(::getuid())),
                 dir.isEmpty() ? QStringLiteral("a pasta de cache do usuário") : QDir::toNativeSeparators(dir)));
}

QString PastaTemporaria(QString* motivo)
{
    try {
        return PastaTemporaria();
    } catch (const talvane::utils::UtilsError& e) {
        // motivo is written only on failure; after a success it keeps whatever the caller had in
        // it.
        if (motivo) *motivo = e.message();
        return {};
    }
}

qint64 TamanhoArquivo(const QString& arquivo)
{
    const QFileInfo fi(arquivo);
    // A folder also gives -1, while an empty file gives 0, so test for a negative result and not
    // for zero.
    if (!fi.exists() || !fi.isFile()) return -1;
    return fi.size();
}

qint64 TamanhoArquivoStream(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw talvane::utils::UtilsError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                             .arg(arquivo, talvane::arquivo::textoErroArquivo(f)));
    return f.size();
}

QString ExtraiNomeArquivo(const QString& caminho)
{
    // lastIndexOf() gives -1 for a separator that is absent, so the larger position is the last
    // separator of either kind. A path that ends with one gives an empty text.
    const qsizetype p = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return p < 0 ? caminho : caminho.mid(p + 1);
}

QString ExtraiExtensao(const QString& arquivo)
{
    // "notas.tar.gz" gives "gz". A name without a point comes back whole, so an empty result means
    // only that the text was empty or ended with a point.
    const qsizetype p = arquivo.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? arquivo : arquivo.mid(p + 1);
}

bool BaixaArquivoInternet(const QString& endereco, const QString& arquivoLocal, const talvane::net::Options& opcoes,
                          QString* erro)
{
    try {
        talvane::net::httpGetToFile(endereco, arquivoLocal, opcoes);
        if (erro) erro->clear();
        return true;
    } catch (const talvane::net::NetError& e) {
        // A local file that cannot be written is passed on unchanged as an exception; the other
        // kinds of NetError become false with the reason in erro. A success clears erro, so no old
        // message stays behind.
        if (e.kind() == talvane::net::NetError::Kind::LocalFile) throw;
        if (erro) *erro = e.message();
        return false;
    }
}

QString RetornaVersaoAplicativo()
{
    return talvane::utils::formataVersao(QStringLiteral(TALVANE_VERSION));
}
