/*
 * Builds the paths shared by the client and the update program, reads the published rows of
 * Atualizacao, and finds running processes by name or path. The path functions build on each
 * other, from folder to file to signature, and touch no disk; only pastaLigadaNoCaminho looks at
 * the folders. The process look-up takes a list from /proc through processos and filters it in
 * ProcessosDoExecutavel. That list is a snapshot: a process may start or end right after it was
 * read.
 */
#include "install/NomesAtualizacao.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <climits>
#include <unistd.h>

namespace talvane {

namespace atualizacao {

QString codigoDoModulo(const QString& palavra) {
    if (palavra == kPalavraTalentos) return QStringLiteral("T");
    if (palavra == kPalavraRecrutamento) return QStringLiteral("R");
    return {};
}

QString pastaDownload(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaCliente).filePath(kPastaDownloads + QLatin1Char('/') + palavra);
}

QString pastaBackup(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaCliente).filePath(kPastaBackups + QLatin1Char('/') + palavra);
}

QString arquivoPacote(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaDownload(pastaCliente, palavra)).filePath(kPacote);
}

QString arquivoAssinatura(const QString& pastaCliente, const QString& palavra) {
    // The suffix is added to the package's full path, so the signature lies in the same folder as
    // the package and follows any change of its name.
    return arquivoPacote(pastaCliente, palavra) + kSufixoAssinatura;
}

QString arquivoMarcadorOK(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaDownload(pastaCliente, palavra)).filePath(kMarcadorOK);
}

QString arquivoMarcadorFalha(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaDownload(pastaCliente, palavra)).filePath(kMarcadorFalha);
}

QString arquivoBackup(const QString& pastaCliente, const QString& palavra) {
    return QDir(pastaBackup(pastaCliente, palavra)).filePath(kBackup);
}

// Checks the download folder first, then the backup folder, one level at a time. For the client
// folder /opt/cli and the word Dururodi it looks at /opt/cli/UpdateFiles, then
// /opt/cli/UpdateFiles/Dururodi, and then at the two levels below TempFile_Modulos. Looking at the
// last folder alone would miss a link higher up. A folder that does not exist yet is no link, but
// a link whose target is gone still counts as one.
QString pastaLigadaNoCaminho(const QString& pastaCliente, const QString& palavra) {
    const QDir raiz(pastaCliente);
    for (const QString& pasta : {pastaDownload(pastaCliente, palavra), pastaBackup(pastaCliente, palavra)}) {
        QString caminho = raiz.absolutePath();
        for (const QString& parte : raiz.relativeFilePath(pasta).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            caminho += QLatin1Char('/') + parte;
            if (QFileInfo(caminho).isSymLink()) return caminho;
        }
    }
    return {};
}

int UltimaVersaoPublicada(data::SqlConnection& conn, const QString& codigo) {
    data::SqlQuery q(&conn, QStringLiteral("SELECT MAX(Versao) AS Versao FROM Atualizacao "
                                           "WHERE modulo = :modulo AND Atualizar = :Atualizar"));
    q.bind(QStringLiteral("modulo"), codigo);
    q.bind(QStringLiteral("Atualizar"), true);
    q.open();
    // MAX without GROUP BY gives one row even when nothing matches, with NULL in it, so the NULL
    // test below is what yields 0 for a module without published rows.
    if (q.eof()) return 0;
    const QVariant v = q.value(0);
    return v.isNull() ? 0 : v.toInt();
}

// Only the first row is read, so the order decides: of two rows with the same Versao the one with
// the higher AtualizacaoID wins. A row with an empty Arquivo gives an empty text, not nullopt, so
// the caller can tell it from a module with no row.
std::optional<QString> ArquivoPublicado(data::SqlConnection& conn, const QString& codigo) {
    data::SqlQuery q(&conn, QStringLiteral("SELECT Arquivo FROM Atualizacao WHERE Atualizar = :Atualizar "
                                           "AND modulo = :modulo ORDER BY Versao DESC, AtualizacaoID DESC"));
    q.bind(QStringLiteral("Atualizar"), true);
    q.bind(QStringLiteral("modulo"), codigo);
    q.open();
    if (q.eof()) return std::nullopt;
    return q.value(0).toString();
}

} // namespace atualizacao

namespace {

// An empty result stands for a file that could not be opened as well as for an empty one; the
// callers treat both as nothing to read. Files in /proc report size 0, so the content is read to
// its end without asking for the size.
QString lerArquivoProc(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll());
}

QString nomeBase(const QString& caminho) {
    const int barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? caminho : caminho.mid(barra + 1);
}

// State letter and real user id of a process; false when it is gone.
bool estadoDoProcesso(const QString& pid, QChar* estado, uid_t* uid) {
    const QString stat = lerArquivoProc(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name in parentheses may hold blanks and parentheses itself.
    const int fimNome = stat.lastIndexOf(QLatin1Char(')'));
    // For "812 (a (b) c) S 1 ..." the last parenthesis is the one after c, so the rest starts with
    // "S", the state. Searching for the first one would give a piece of the name.
    if (fimNome < 0) return false;
    const QString resto = stat.mid(fimNome + 1).trimmed();
    if (resto.isEmpty()) return false;
    *estado = resto.at(0);
    if (uid) {
        const QString status = lerArquivoProc(QStringLiteral("/proc/%1/status").arg(pid));
        bool achou = false;
        for (const QString& linha : status.split(QLatin1Char('\n'))) {
            if (!linha.startsWith(QLatin1String("Uid:"))) continue;
            bool ok = false;
            // The line reads like "Uid: 1000 1000 1000 1000", separated by tabs: real, effective,
            // saved and file system id. simplified turns the tabs into blanks, and the first field
            // is the real id.
            const uint real = linha.mid(4).simplified().section(QLatin1Char(' '), 0, 0).toUInt(&ok);
            if (!ok) return false;
            *uid = uid_t(real);
            achou = true;
            break;
        }
        if (!achou) return false;
    }
    return true;
}

// The processes as they run now, with the names each is known by.
QList<ProcessoEmExecucaoInfo> processos(bool comUsuario) {
    QList<ProcessoEmExecucaoInfo> lista;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numero = false;
        const qint64 n = pid.toLongLong(&numero);
        if (!numero) continue;
        // Processes that end or cannot be read while we look are skipped; a
        // process that ended and was not yet collected by its parent keeps its
        // name but runs no longer.
        QChar estado;
        ProcessoEmExecucaoInfo p;
        p.pid = n;
        if (!estadoDoProcesso(pid, &estado, comUsuario ? &p.uid : nullptr) || estado == QLatin1Char('Z')) continue;
        const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
        char alvo[PATH_MAX];
        // readlink writes no closing zero, so the name is built from the returned length. It fails
        // for kernel threads and for processes the user may not inspect; those keep an empty exe
        // and can still be found by the names below.
        const ssize_t len = ::readlink(link.constData(), alvo, sizeof(alvo) - 1);
        if (len > 0) {
            QString exe = QFile::decodeName(QByteArray(alvo, int(len)));
            // A running program whose file was replaced shows this suffix.
            const QString apagado = QStringLiteral(" (deleted)");
            if (exe.endsWith(apagado)) exe.chop(apagado.size());
            p.exe = exe;
            p.nomes << nomeBase(exe);
        }
        const QString cmdline = lerArquivoProc(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.isEmpty()) {
            // The arguments in cmdline are separated by zero bytes, so the first section is
            // argument 0, which the program itself can set to something else than its file name.
            const QString argv0 = cmdline.section(QChar(0), 0, 0).trimmed();
            if (!argv0.isEmpty()) p.nomes << nomeBase(argv0);
        }
        // The kernel cuts comm to 15 characters, so a longer name is matched through exe or
        // argument 0 instead.
        const QString comm = lerArquivoProc(QStringLiteral("/proc/%1/comm").arg(pid)).section(QChar(0), 0, 0).trimmed();
        if (!comm.isEmpty()) p.nomes << comm;
        if (!p.nomes.isEmpty()) lista << p;
    }
    return lista;
}

} // namespace

// A text with a "/" is compared with the full executable path only, so two copies in different
// folders can be told apart; other text is compared with the names. A process with an unreadable
// exe therefore cannot match a path. An empty name finds nothing.
QList<ProcessoEmExecucaoInfo> ProcessosDoExecutavel(const QString& Nome, std::optional<uid_t> usuario) {
    QList<ProcessoEmExecucaoInfo> achados;
    const QLocale locale;
    const QString procurado = locale.toUpper(Nome.trimmed());
    if (procurado.isEmpty()) return achados;
    const bool caminho = procurado.contains(QLatin1Char('/'));
    for (const ProcessoEmExecucaoInfo& p : processos(usuario.has_value())) {
        if (usuario && p.uid != *usuario) continue;
        bool igual = false;
        if (caminho) {
            igual = !p.exe.isEmpty() && locale.toUpper(p.exe) == procurado;
        } else {
            for (const QString& nome : p.nomes)
                if (locale.toUpper(nome) == procurado) igual = true;
        }
        if (igual) achados << p;
    }
    return achados;
}

bool VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(const QString& Nome) {
    // No user is given, so processes of other users count as well, and so does the calling process
    // if it bears that name.
    return !ProcessosDoExecutavel(Nome).isEmpty();
}

bool ProcessoVivo(qint64 pid) {
    QChar estado;
    // A process that has ended has no stat file left and gives false. The number alone is
    // compared, so a pid the system has given to a new process counts as alive.
    return estadoDoProcesso(QString::number(pid), &estado, nullptr) && estado != QLatin1Char('Z');
}

} // namespace talvane
