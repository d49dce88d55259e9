#include "shell/offlineconfig.h"

#include "session/cofresenha.h"
#include "core/data/gravador.h"
#include "core/settings.h"
#include "core/ui/Utils.h"
#include "core/utils/utils_codificacao.h"
#include "core/utils/utils_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace talvane::offline {

using utils::UtilsError;

namespace {
// The fixed one-to-one map between a character and its number.
constexpr qint64 kDesvio = 1301;
// A settings file holds a few short names; each character takes at most eight
// bytes scrambled, so anything larger than this is not a settings file.
constexpr qint64 kTamanhoMaximo = 64 * 1024;
} // namespace

QString criptografaConfig(const QString& texto) {
    QString out;
    for (char32_t c : texto.toUcs4()) out += QLatin1Char('.') + QString::number(qint64(c) + kDesvio);
    return out;
}

QString desCriptografaConfig(const QString& texto) {
    QList<uint> codigos;
    for (const QString& peca : texto.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = peca.trimmed().toLongLong(&ok);
        if (!ok || n <= kDesvio || n - kDesvio > 0x10FFFF)
            throw UtilsError(QStringLiteral("'%1' não é um valor válido do arquivo de configuração.").arg(peca));
        codigos << uint(n - kDesvio);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codigos.constData()), codigos.size());
}

static QStringList valores(const ConfigOffline& c) {
    QStringList v{QString::number(c.empresaId), c.tipoAut, c.banco, c.servidor};
    if (c.tipoAut == QLatin1String("0")) v << c.login << QString();  // no password in the file
    return v;
}

void gravaConfig(const QString& arquivo, const ConfigOffline& c) {
    const QStringList v = valores(c);
    QByteArray conteudo = GeraMD5(v.join(QString())).toUtf8() + "\r\n";
    for (const QString& s : v) conteudo += criptografaConfig(s).toUtf8() + "\r\n";
    QString erro;
    if (!data::gravaArquivo(arquivo, conteudo, &erro)) throw UtilsError(erro);
}

LeituraConfig leConfig(const QString& arquivo, ConfigOffline* c) {
    // Only a regular file within the bound is read: a larger one, a device
    // without end or a pipe (never waited on) is no settings file.
    QByteArray bytes;
    const QString recusa =
        utils::leArquivoLimitado(arquivo, kTamanhoMaximo, QStringLiteral("um arquivo de configuração"), &bytes);
    if (!recusa.isEmpty()) {
        const QFileInfo info(arquivo);
        if (!info.exists() || !info.isReadable()) throw UtilsError(recusa);
        return LeituraConfig::LinhasInvalidas;
    }
    QString texto = QString::fromUtf8(bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast(); // the last line's terminator
    if (linhas.size() != 5 && linhas.size() != 7) return LeituraConfig::LinhasInvalidas;
    QStringList claros;
    for (int i = 1; i < linhas.size(); ++i) claros << desCriptografaConfig(linhas[i]);
    if (GeraMD5(claros.join(QString())) != linhas[0]) return LeituraConfig::Alterado;
    c->empresaId = claros[0].toInt();
    c->tipoAut = claros[1];
    c->banco = claros[2];
    c->servidor = claros[3];
    c->login = claros.value(4);
    return LeituraConfig::Ok;
}

static QString chaveSenha(const QString& servidor, const QString& banco, const QString& login) {
    return QStringLiteral("offline/%1/%2/%3").arg(servidor.trimmed(), banco.trimmed(), login.trimmed());
}

bool guardaSenhaOffline(const QString& servidor, const QString& banco, const QString& login, const QString& senha) {
    return cofreSenhas().guarda(chaveSenha(servidor, banco, login), senha);
}

QString senhaOfflineGuardada(const QString& servidor, const QString& banco, const QString& login) {
    if (const std::optional<QString> guardada = cofreSenhas().le(chaveSenha(servidor, banco, login))) return *guardada;
    // A password the keyring would not take stays in [Offline] of the settings
    // file: it is still the one of that server, database and login.
    const QVariant noArquivo = AppSettings::value(QStringLiteral("Offline/Senha"));
    if (!noArquivo.isValid() ||
        chaveSenha(AppSettings::value(QStringLiteral("Offline/Servidor")).toString(),
                   AppSettings::value(QStringLiteral("Offline/Banco")).toString(),
                   AppSettings::value(QStringLiteral("Offline/Login")).toString()) != chaveSenha(servidor, banco, login))
        return {};
    return noArquivo.toString();
}

SenhaDoArquivo retiraSenhaDoArquivo(QString* falhaGravacao) {
    const QVariant senha = AppSettings::value(QStringLiteral("Offline/Senha"));
    if (!senha.isValid()) return SenhaDoArquivo::Nenhuma;
    // Nothing else could give the password back: it leaves the file only once the keyring took it.
    if (!senha.toString().isEmpty() &&
        !guardaSenhaOffline(AppSettings::value(QStringLiteral("Offline/Servidor")).toString(),
                            AppSettings::value(QStringLiteral("Offline/Banco")).toString(),
                            AppSettings::value(QStringLiteral("Offline/Login")).toString(), senha.toString()))
        return SenhaDoArquivo::FicaSemCofre;
    try {
        AppSettings::remove(QStringLiteral("Offline"));
    } catch (const data::DatabaseError& e) {
        if (falhaGravacao) *falhaGravacao = e.message();
        return SenhaDoArquivo::FicaSemGravacao;
    }
    return SenhaDoArquivo::Retirada;
}

} // namespace talvane::offline
