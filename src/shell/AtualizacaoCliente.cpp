/*
 * Compares the client's update number with the newest published one and, when it is behind,
 * launches a separate program to download the new build or to put it in place.
 * VerificarAtualizacao drives this: the module gives the word, the code and the local number, the
 * database gives the published number, and the marker and package files choose between mode "d"
 * and mode "a". Nothing waits for the launched program, so its result is read from those files at
 * a later check. Paths and names come from one shared LocalAtualizacao, read anew on each call.
 */
#include "shell/AtualizacaoCliente.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/edicao.h"
#include "core/ui/messages.h"
#include "core/access/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace talvane {

namespace {

// Tries a real write instead of reading permission flags. open() creates a file with a unique name
// in place of XXXXXX, and the destructor of QTemporaryFile deletes it on return.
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

// The comparison is exact: "CV" selects kPalavraRecrutamento with VersaoUpdateEdicaoCV, while "cv"
// or an empty string falls to the other pair. The code is derived from the word, so those two stay
// in step.
ModuloAtualizacao moduloAtualizacao(const QString& edicao) {
    const QString& palavra = edicao == QLatin1String("CV") ? atualizacao::kPalavraRecrutamento
                                                           : atualizacao::kPalavraTalentos;
    const int versao = edicao == QLatin1String("CV") ? VersaoUpdateEdicaoCV : VersaoUpdateEdicaoT;
    return {palavra, atualizacao::codigoDoModulo(palavra), versao};
}

ModuloAtualizacao moduloAtualizacao() { return moduloAtualizacao(EdicaoSistema()); }

// Built on the first call and returned as a modifiable reference, so a change made here moves the
// path functions below together.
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
    // The folder is made absolute first because the program is started with another working
    // folder, where a relative path could point elsewhere.
    return QDir(QFileInfo(pastaClienteAtualizacao()).absoluteFilePath()).filePath(localAtualizacao().programa);
}

QString pastaDownloadAtualizacao(const QString& palavra) {
    return atualizacao::pastaDownload(pastaClienteAtualizacao(), palavra);
}

QString arquivoMarcadorDownloadOK(const QString& palavra) {
    return atualizacao::arquivoMarcadorOK(pastaClienteAtualizacao(), palavra);
}

QString arquivoMarcadorDownloadFalha(const QString& palavra) {
    return atualizacao::arquivoMarcadorFalha(pastaClienteAtualizacao(), palavra);
}

QString arquivoPacoteAtualizacao(const QString& palavra) {
    return atualizacao::arquivoPacote(pastaClienteAtualizacao(), palavra);
}

QStringList argumentosAtualizacao(const QString& modo, const QString& executavel, int usuarioID, int empresaID,
                                  const QString& palavra) {
    // The arguments are told apart by position alone, so their order must stay. Mode "d", user 7
    // and company 3 give: d, executable name, 7, 3, module word.
    return {modo, executavel, QString::number(usuarioID), QString::number(empresaID), palavra};
}

ResultadoInicioAtualizacao IniciarProgramaAtualizacao(const QString& modo, int usuarioID, int empresaID,
                                                       const QString& palavra) {
    const QStringList argumentos =
        argumentosAtualizacao(modo, executavelClienteAtualizacao(), usuarioID, empresaID, palavra);
    // Comes before the folder checks, so a repeated call during a running update shows no message
    // and writes no test file.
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
    // True means that the process was launched, not that the update succeeded.
    if (!QProcess::startDetached(programa, argumentos, pasta)) {
        ui::showError(QStringLiteral("O programa de atualização não pôde ser iniciado:\n%1")
                          .arg(QDir::toNativeSeparators(programa)));
        return ResultadoInicioAtualizacao::Impedido;
    }
    return ResultadoInicioAtualizacao::Iniciado;
}

void VerificarAtualizacao(const Sessao& sessao) {
    if (!sessao.conexao) return;
    // Needs the null check above, since it binds a reference to the connection. From here on the
    // early returns and a thrown database error also close it.
    FechaConexaoAoSair fecha{*sessao.conexao};

    const ModuloAtualizacao modulo = moduloAtualizacao();
    const int publicada = UltimaVersaoPublicada(*sessao.conexao, modulo.codigo);
    // Equal numbers count as up to date: 42 against 42 returns, 41 against 42 goes on. Without a
    // published row the number is 0, so a local number of 0 or more returns as well.
    if (modulo.versaoLocal >= publicada) return;

    // A missing marker covers both a download never started and one still running; in the second
    // case the start below finds the process and does nothing.
    if (!QFile::exists(arquivoMarcadorDownloadOK(modulo.palavra))) {
        IniciarProgramaAtualizacao(QStringLiteral("d"), sessao.UsuarioID, sessao.EmpresaID, modulo.palavra);
        return;
    }

    // A download finished. Its build is applied when it can be read and is not
    // empty; otherwise build and marker are discarded (and the failure logged)
    // so that the next sign-in downloads it again instead of waiting forever.
    // A folder on the way that is a symbolic link: nothing is discarded through
    // it; the update program refuses it and says so.
    const bool ligada = !atualizacao::pastaLigadaNoCaminho(pastaClienteAtualizacao(), modulo.palavra).isEmpty();
    const QString pacote = arquivoPacoteAtualizacao(modulo.palavra);
    QFile arquivo(pacote);
    if (ligada || (arquivo.open(QIODevice::ReadOnly) && arquivo.size() > 0)) {
        // Releases the package before the update program starts working on it. Closing is harmless
        // when the linked-folder case skipped open().
        arquivo.close();
        IniciarProgramaAtualizacao(QStringLiteral("a"), sessao.UsuarioID, sessao.EmpresaID, modulo.palavra);
        return;
    }
    arquivo.close();
    // The package goes before the marker. If the work stops in between, the next check finds the
    // marker without a readable package and comes back to this cleanup.
    if (arquivo.exists()) arquivo.remove();
    const QString marcador = arquivoMarcadorDownloadOK(modulo.palavra);
    // remove() also returns false for a file that is already gone, so only a marker still present
    // counts as a failure. Left in place, it would keep later checks from downloading again.
    if (!QFile::remove(marcador) && QFile::exists(marcador)) {
        avisarPastaSomenteLeitura(pastaDownloadAtualizacao(modulo.palavra));
        return;
    }
    try {
        data::SqlConnection& c = *sessao.conexao;
        // The current time is an SQL expression of the dialect, so it is inserted into the
        // statement text; bound as a value it would arrive as plain text.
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

std::optional<int> ultimaVersaoPublicada(const Sessao& sessao, const QString& codigo) {
    // Keeps "no connection" apart from 0, which means that no row is published. Unlike
    // VerificarAtualizacao, this does not close the connection.
    if (!sessao.conexao) return std::nullopt;
    return UltimaVersaoPublicada(*sessao.conexao, codigo);
}

} // namespace talvane
