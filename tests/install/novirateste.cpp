/*
 * Writes and reads small files, signs update manifests, generates shell scripts that act as the
 * client, and waits for conditions while Qt events are processed. A generated script logs to
 * registro.txt in its own folder, and registro and registrouInicio read that log back, so a test
 * starts a script, waits with aguarda and then looks at the lines. Folder and ports of the file
 * servers come from one environment variable of three parts.
 */
#include "novirateste.h"

#include "install/AssinaturaAtualizacao.h"
#include "pastas.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace talvane::test {

QByteArray chavePrivadaTeste() {
    const QByteArray texto = leArquivo(pastaFontes() + QStringLiteral("/tests/install/chave-teste-atualizacao.key"));
    return assinatura::leTextoHex(texto, assinatura::kBytesChavePrivada);
}

QByteArray assinaturaDe(const QByteArray& dados, const QByteArray& privada, int versao, const QString& modulo) {
    assinatura::Manifesto m;
    m.modulo = modulo;
    m.versao = versao;
    m.tamanho = dados.size();
    m.sha256 = QCryptographicHash::hash(dados, QCryptographicHash::Sha256);
    return assinatura::manifestoAssinado(m, privada);
}

bool gravaArquivo(const QString& caminho, const QByteArray& conteudo, bool exec) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(conteudo);
    f.close();
    if (exec) return f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return true;
}

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool executavel(const QString& caminho) { return QFileInfo(caminho).isExecutable(); }

// The condition is tested before the clock, so one that already holds returns true at once. A
// condition that stays false turns the call into a plain wait with the event loop running.
bool aguarda(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

QByteArray scriptCliente(const QString& tag, bool ignoraTerm) {
    // The signal handling is in place before the start is recorded, so a test
    // that waited for the record may signal the stand-in at once.
    QByteArray s = "#!/bin/sh\n"
                   "dir=$(dirname \"$0\")\n";
    if (ignoraTerm) s += "trap '' TERM\n";
    else s += "trap 'echo \"TERM $$\" >> \"$dir/registro.txt\"; exit 0' TERM\n";
    // The short sleeps matter: a shell runs a trap only after its foreground command ends.
    s += "echo \"inicio " + tag.toUtf8() + " $$ $PWD\" >> \"$dir/registro.txt\"\n"
         "[ -f \"$dir/fica\" ] || exit 0\n"
         "while :; do sleep 0.05; done\n";
    return s;
}

bool registrouInicio(const QString& pasta, qint64 pid) {
    // In "inicio cliente 4242 /tmp/x" field 2 is the pid, which holds as long as the tag has no
    // space.
    for (const QString& l : registro(pasta))
        if (l.startsWith(QLatin1String("inicio ")) && l.section(QLatin1Char(' '), 2, 2) == QString::number(pid))
            return true;
    return false;
}

QStringList registro(const QString& pasta) {
    return QString::fromUtf8(leArquivo(QDir(pasta).filePath(QStringLiteral("registro.txt"))))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ServidoresArquivos::disponiveis() {
    return qEnvironmentVariable("TALVANE_TEST_FILE_PEERS").split(QLatin1Char(' '), Qt::SkipEmptyParts).size() == 3;
}

ServidoresArquivos::ServidoresArquivos() {
    const QStringList p = qEnvironmentVariable("TALVANE_TEST_FILE_PEERS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With any other number of parts the folder stays empty and both ports 0.
    if (p.size() != 3) return;
    pasta = p[0];
    ftp = p[1].toInt();
    http = p[2].toInt();
}

} // namespace talvane::test
