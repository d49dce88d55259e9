#include "AtualizacaoCliente.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/edicao.h"
#include "core/ui/messages.h"
#include "core/access/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryFile>

#include <climits>
#include <unistd.h>

namespace talvane {

namespace {

const QString kUpdateFiles = QStringLiteral("UpdateFiles");
const QString kMarcadorOK = QStringLiteral("ConfigNoviraOK.pll");
const QString kMarcadorFalha = QStringLiteral("ConfigNoviraFail.pll");
const QString kPacote = QStringLiteral("SUITE-DRUV_NEW.APL");

QString lerArquivoProc(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll());
}

QString nomeBase(const QString& caminho) {
    const int barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? caminho : caminho.mid(barra + 1);
}

// Executable names a process is known by: the file its exe link points to,
// the first argument it was started with and its command name.
QStringList nomesDoProcesso(const QString& pid) {
    QStringList nomes;
    // A process that ended and was not yet collected by its parent keeps its
    // name but runs no longer.
    const QString stat = lerArquivoProc(QStringLiteral("/proc/%1/stat").arg(pid));
    const int fimNome = stat.lastIndexOf(QLatin1Char(')'));
    if (fimNome < 0 || stat.mid(fimNome + 1).trimmed().startsWith(QLatin1Char('Z'))) return nomes;
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
    char alvo[PATH_MAX];
    const ssize_t n = ::readlink(link.constData(), alvo, sizeof(alvo) - 1);
    if (n > 0) {
        QString exe = QFile::decodeName(QByteArray(alvo, int(n)));
        // A running program whose file was replaced shows this suffix.
        const QString apagado = QStringLiteral(" (deleted)");
        if (exe.endsWith(apagado)) exe.chop(apagado.size());
        nomes << nomeBase(exe);
    }
    const QString cmdline = lerArquivoProc(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.isEmpty()) {
        const QString argv0 = cmdline.section(QChar(0), 0, 0).trimmed();
        if (!argv0.isEmpty()) nomes << nomeBase(argv0);
    }
    const QString comm = lerArquivoProc(QStringLiteral("/proc/%1/comm").arg(pid)).section(QChar(0), 0, 0).trimmed();
    if (!comm.isEmpty()) nomes << comm;
    return nomes;
}

bool pastaGravavel(const QString& pasta) {
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".talvane-gravacao-XXXXXX")));
    return teste.open();
}

void avisarPastaSomenteLeitura(const QString& pasta) {
    ui::showError(QStringLiteral("A pasta do sistema não permite gravação:\n%1\n\n"
                                 "A atualização do sistema precisa gravar nessa pasta. Peça ao administrador "
                                 "do computador a permissão de gravação nela.")
                      .arg(QDir::toNativeSeparators(pasta)));
}

// Closes the central connection when the check ends, however it ends.
struct FechaConexaoAoSair {
    data::SqlConnection& c;
    ~FechaConexaoAoSair() { c.close(); }
};

} // namespace

ModuloAtualizacao moduloAtualizacao(const QString& edicao) {
    if (edicao == QLatin1String("CV"))
        return {QStringLiteral("Vozevavuzeru"), QStringLiteral("R"), VersaoUpdateEdicaoCV};
    return {QStringLiteral("Dururodi"), QStringLiteral("T"), VersaoUpdateEdicaoT};
}

ModuloAtualizacao moduloAtualizacao() { return moduloAtualizacao(EdicaoSistema); }

LocalAtualizacao& localAtualizacao() {
    static LocalAtualizacao local;
    return local;
}

QString pastaClienteAtualizacao() {
    const QString& p = localAtualizacao().pastaCliente;
    return p.isEmpty() ? QCoreApplication::applicationDirPath() : p;
}

QString executavelClienteAtualizacao() {
    const QString& e = localAtualizacao().executavelCliente;
    return e.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : e;
}

QString caminhoProgramaAtualizacao() {
    return QDir(QFileInfo(pastaClienteAtualizacao()).absoluteFilePath()).filePath(localAtualizacao().programa);
}

QString pastaDownloadAtualizacao(const QString& palavra) {
    return QDir(pastaClienteAtualizacao()).filePath(kUpdateFiles + QLatin1Char('/') + palavra);
}

QString arquivoMarcadorDownloadOK(const QString& palavra) {
    return QDir(pastaDownloadAtualizacao(palavra)).filePath(kMarcadorOK);
}

QString arquivoMarcadorDownloadFalha(const QString& palavra) {
    return QDir(pastaDownloadAtualizacao(palavra)).filePath(kMarcadorFalha);
}

QString arquivoPacoteAtualizacao(const QString& palavra) {
    return QDir(pastaDownloadAtualizacao(palavra)).filePath(kPacote);
}

int UltimaVersaoPublicada(data::SqlConnection& conn, const QString& codigo) {
    data::SqlQuery q(&conn, QStringLiteral("SELECT MAX(Versao) AS Versao FROM Atualizacao "
                                           "WHERE modulo = :modulo AND Atualizar = :Atualizar"));
    q.bind(QStringLiteral("modulo"), codigo);
    q.bind(QStringLiteral("Atualizar"), true);
    q.open();
    if (q.eof()) return 0;
    const QVariant v = q.value(0);
    return v.isNull() ? 0 : v.toInt();
}

bool VerficarSeAplicaticoEstarRodandoPeloNomeDoExecutavel(const QString& Nome) {
    const QLocale locale;
    const QString procurado = locale.toUpper(Nome.trimmed());
    if (procurado.isEmpty()) return false;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numero = false;
        pid.toLongLong(&numero);
        if (!numero) continue;
        // Processes that end or cannot be read while we look are skipped.
        for (const QString& nome : nomesDoProcesso(pid))
            if (locale.toUpper(nome) == procurado) return true;
    }
    return false;
}

QStringList argumentosAtualizacao(const QString& modo, const QString& executavel, int usuarioID, int empresaID,
                                  const QString& palavra) {
    return {modo, executavel, QString::number(usuarioID), QString::number(empresaID), palavra};
}

ResultadoInicioAtualizacao IniciarProgramaAtualizacao(const QString& modo, int usuarioID, int empresaID,
                                                       const QString& palavra) {
    const QStringList argumentos =
        argumentosAtualizacao(modo, executavelClienteAtualizacao(), usuarioID, empresaID, palavra);
    if (ProcessoEmExecucao(localAtualizacao().programa)) return ResultadoInicioAtualizacao::JaRodando;

    const QString pasta = pastaClienteAtualizacao();
    if (!QFileInfo(pasta).isDir()) {
        ui::showError(QStringLiteral("A pasta do sistema não foi encontrada:\n%1\n\n"
                                     "A atualização do sistema não pôde ser iniciada.")
                          .arg(QDir::toNativeSeparators(pasta)));
        return ResultadoInicioAtualizacao::Impedido;
    }
    if (!pastaGravavel(pasta)) {
        avisarPastaSomenteLeitura(pasta);
        return ResultadoInicioAtualizacao::Impedido;
    }
    const QString programa = caminhoProgramaAtualizacao();
    const QFileInfo info(programa);
    if (!info.isFile() || !info.isExecutable()) {
        ui::showError(QStringLiteral("O programa de atualização não foi encontrado:\n%1\n\n"
                                     "A atualização do sistema não pôde ser iniciada.")
                          .arg(QDir::toNativeSeparators(programa)));
        return ResultadoInicioAtualizacao::Impedido;
    }
    if (!QProcess::startDetached(programa, argumentos, pasta)) {
        ui::showError(QStringLiteral("O programa de atualização não pôde ser iniciado:\n%1")
                          .arg(QDir::toNativeSeparators(programa)));
        return ResultadoInicioAtualizacao::Impedido;
    }
    return ResultadoInicioAtualizacao::Iniciado;
}

void VerificarAtualizacao(const Sessao& sessao) {
    if (!sessao.conexao) return;
    FechaConexaoAoSair fecha{*sessao.conexao};

    const ModuloAtualizacao modulo = moduloAtualizacao();
    const int publicada = UltimaVersaoPublicada(*sessao.conexao, modulo.codigo);
    if (modulo.versaoLocal >= publicada) return;

    if (!QFile::exists(arquivoMarcadorDownloadOK(modulo.palavra))) {
        IniciarProgramaAtualizacao(QStringLiteral("d"), sessao.UsuarioID, sessao.EmpresaID, modulo.palavra);
        return;
    }

    // A download finished. Its build is applied when it can be read and is not
    // empty; otherwise build and marker are discarded (and the failure logged)
    // so that the next sign-in downloads it again instead of waiting forever.
    const QString pacote = arquivoPacoteAtualizacao(modulo.palavra);
    QFile arquivo(pacote);
    if (arquivo.open(QIODevice::ReadOnly) && arquivo.size() > 0) {
        arquivo.close();
        IniciarProgramaAtualizacao(QStringLiteral("a"), sessao.UsuarioID, sessao.EmpresaID, modulo.palavra);
        return;
    }
    arquivo.close();
    if (arquivo.exists()) arquivo.remove();
    const QString marcador = arquivoMarcadorDownloadOK(modulo.palavra);
    if (!QFile::remove(marcador) && QFile::exists(marcador)) {
        avisarPastaSomenteLeitura(pastaDownloadAtualizacao(modulo.palavra));
        return;
    }
    try {
        data::SqlConnection& c = *sessao.conexao;
        data::SqlQuery q(&c, QStringLiteral("INSERT INTO AtualizacaoErroLog (Validado, EmpresaID, UsuarioID, Modulo, DataHora) "
                                            "VALUES (:Validado, :EmpresaID, :UsuarioID, :Modulo, %1)")
                                 .arg(c.dialect().nowExpression()));
        q.bind(QStringLiteral("Validado"), 0);
        q.bind(QStringLiteral("EmpresaID"), sessao.EmpresaID);
        q.bind(QStringLiteral("UsuarioID"), sessao.UsuarioID);
        q.bind(QStringLiteral("Modulo"), QStringLiteral("P"));
        q.exec();
    } catch (const data::DatabaseError&) {
        // The log is only a record of the failure; the check goes on silently.
    }
}

} // namespace talvane
