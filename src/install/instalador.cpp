/*
 * Carries out the installation: it prepares and tests the database, copies the programs into the
 * client folder, writes the icon and shortcuts, and starts the client. The steps report failure by
 * throwing ErroInstalacao with the step's name and a message, and turn database and copy errors
 * into it. The functions from falhaDaEtapa on turn exceptions into a text or a bool for the
 * caller. CopiaProduto has to come before IniciaClienteMaximizado unless the programs are already
 * in place. The steps keep nothing in memory for each other; their results are in the folder and
 * the database.
 */
#include "install/instalador.h"

#include "core/data/gravador.h"
#include "core/data/sqlquery.h"
#include "install/NomesAtualizacao.h"
#include "install/novira.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

namespace talvane::install {

namespace {

// A value of a desktop entry's string key: backslash and control characters escaped.
QString valorDesktop(const QString& texto) {
    QString s;
    // The text is walked once and the result built apart, so the backslashes added here are not
    // escaped a second time. A real line break would end the key and start a new line of the
    // entry.
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\')) s += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) s += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t')) s += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r')) s += QStringLiteral("\\r");
        else s += c;
    }
    return s;
}

// The program of an Exec key, quoted as the desktop entry rules ask.
QString execDesktop(const QString& programa) {
    // Two layers of escaping apply: first the quoting of Exec, then the escaping of string values,
    // which doubles the backslashes of the first. A folder a$b becomes a\$b and then a\\$b in the
    // file; a backslash in the path ends up as four. "%" is doubled because a single one starts a
    // field code such as %f.
    QString q;
    for (const QChar c : programa) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\');
        if (c == QLatin1Char('%')) q += QLatin1Char('%');
        q += c;
    }
    return valorDesktop(QLatin1Char('"') + q + QLatin1Char('"'));
}

void gravaTexto(const QString& arquivo, const QByteArray& conteudo, QFileDevice::Permissions permissoes,
                const QString& passo) {
    // The folder comes first, as it may be missing in a new account, and the permissions last, as
    // the file has to exist for them. `passo` goes into the error, so the user sees which step
    // failed.
    if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
        throw ErroInstalacao(passo, QStringLiteral("A pasta %1 não pôde ser criada.").arg(nativo(QFileInfo(arquivo).absolutePath())));
    QString erro;
    if (!data::gravaArquivo(arquivo, conteudo, &erro)) throw ErroInstalacao(passo, erro);
    if (!QFile::setPermissions(arquivo, permissoes))
        throw ErroInstalacao(passo, QStringLiteral("As permissões de %1 não puderam ser definidas.").arg(nativo(arquivo)));
}

// Mode 0755. The shortcuts use it because several desktops start an entry from the desktop folder
// only when it is executable. The User flags stand for the same bits as the Owner flags when set
// on Unix.
const QFileDevice::Permissions kModoExecutavel = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser | QFileDevice::ExeUser;
// Mode 0644, for files that are read but not started.
const QFileDevice::Permissions kModoArquivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Draws the icon in code, so no image file has to be delivered: a rounded square of 120 pixels
// with a margin of 4 on a transparent 128 pixel image, and a white letter on it. Drawing text
// needs a running QGuiApplication.
QByteArray iconePng() {
    QImage img(128, 128, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(88, 80, 92));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    QFont f;
    f.setBold(true);
    f.setPixelSize(84);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 128, 128), Qt::AlignCenter, QStringLiteral("T"));
    // The painter is ended before the image is saved, so that the drawing is complete and the
    // image is no longer in use.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

} // namespace

// Matches known names only, so a 64-bit architecture that is not listed counts as not 64-bit and
// TextoPlataforma shows "32 Bits" for it.
bool Plataforma64Bits(const QString& arquitetura) {
    const QString a = arquitetura.trimmed().toLower();
    return a == QLatin1String("x86_64") || a == QLatin1String("arm64") || a == QLatin1String("aarch64");
}

QString TextoPlataforma(const QString& arquitetura) {
    // An empty argument means the computer the program runs on; a given one is judged instead of
    // it.
    const QString a = arquitetura.isEmpty() ? QSysInfo::currentCpuArchitecture() : arquitetura;
    return Plataforma64Bits(a) ? QStringLiteral("64 Bits") : QStringLiteral("32 Bits");
}

void InstalaBanco(const data::ConnectionSettings& central, const PreparaBanco& prepara) {
    const QString passo = QStringLiteral("instalar o banco de dados");
    const bool sqlite = central.engine == data::Engine::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    // Checked before connecting, so that a missing Qt driver is reported with the package to
    // install. Any engine other than SQLite is treated as PostgreSQL here.
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw ErroInstalacao(passo, QStringLiteral("O acesso ao banco de dados %1 não está instalado neste computador "
                                                   "(pacote %2).")
                                        .arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                             sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")));
    data::SqlConnection conexao(QStringLiteral("instalador"));
    try {
        conexao.setSettings(central);
        conexao.open();
        // `prepara` gets the open connection and does the work on the database; without it this
        // step only proves that a connection can be opened. It must not keep the connection, which
        // is closed right after and ends with this function.
        if (prepara) prepara(conexao);
    } catch (const data::DatabaseError& e) {
        conexao.forceClose();
        throw ErroInstalacao(passo, e.message());
    }
    conexao.forceClose();
}

// Opening the connection shows that the server and login work, and the query that the table
// Atualizacao is there and may be read. The row itself need not exist: an empty result passes too.
void TestaConexao(const data::ConnectionSettings& central) {
    data::SqlConnection conexao(QStringLiteral("instalador-teste"));
    try {
        conexao.setSettings(central);
        conexao.open();
        // The query lives inside the try block, so it is destroyed before forceClose runs, on
        // success as well as on failure.
        data::SqlQuery q(&conexao, QStringLiteral("select * from Atualizacao where AtualizacaoID = :AtualizacaoID"));
        q.bind(QStringLiteral("AtualizacaoID"), 1);
        q.open();
    } catch (const data::DatabaseError& e) {
        conexao.forceClose();
        throw ErroInstalacao(QStringLiteral("conectar ao banco de dados"), e.message());
    }
    conexao.forceClose();
}

QStringList ProgramasDoProduto() { return {kProduto, QStringLiteral("novira"), QStringLiteral("install")}; }

QStringList ArquivosDeDadosDoProduto() { return {kArquivoLicenca, kArquivoTabelasImpostos}; }

QString PastaClientePadrao(const QString& pastaInstalador) {
    // CriaAtalhos leaves this file in the client folder, so finding it beside the installer means
    // the installer was started from an installed folder. That folder is then offered again, and
    // CopiaProduto finds source and target equal and copies nothing. Otherwise the folder is below
    // the user's own data folder, usually ~/.local/share.
    if (!pastaInstalador.isEmpty() && QFileInfo(QDir(pastaInstalador).filePath(kArquivoPrimeiraExecucao)).isFile())
        return QFileInfo(pastaInstalador).absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Talvane/programa");
}

// Prepares the target, copies the programs and data files, then removes the version records. An
// error stops at the file concerned, and files copied before it stay in place.
void CopiaProduto(const QString& origem, const QString& destino) {
    const QString passoPasta = QStringLiteral("preparar a pasta do sistema");
    if (destino.trimmed().isEmpty()) throw ErroInstalacao(passoPasta, QStringLiteral("Nenhuma pasta foi informada."));
    if (!QDir().mkpath(destino))
        throw ErroInstalacao(passoPasta, QStringLiteral("A pasta %1 não pôde ser criada.").arg(nativo(destino)));
    {
        // The update program replaces the client in this folder later on.
        QTemporaryFile teste(QDir(destino).filePath(QStringLiteral(".talvane-gravacao-XXXXXX")));
        // Creating a real file tests what permission bits may not show, such as a read-only file
        // system. The block ends its life at once, which removes it from the folder.
        if (!teste.open())
            throw ErroInstalacao(passoPasta, QStringLiteral("A pasta %1 não permite gravação.").arg(nativo(destino)));
    }
    // canonicalFilePath resolves links, so one folder reached by two paths is recognised and no
    // file is copied onto itself. It is empty for a missing path, so the comparison has to follow
    // mkpath. This return also leaves the version records alone, as no program was replaced.
    if (QFileInfo(origem).canonicalFilePath() == QFileInfo(destino).canonicalFilePath()) return;
    const QString passo = QStringLiteral("copiar os programas");
    for (const QString& nome : ProgramasDoProduto()) {
        const QFileInfo arquivo(QDir(origem).filePath(nome));
        if (!arquivo.isFile())
            throw ErroInstalacao(passo, QStringLiteral("O programa %1 não está na pasta do instalador.").arg(nativo(arquivo.filePath())));
        try {
            CopiaArquivoSeguro(arquivo.filePath(), QDir(destino).filePath(nome), arquivo.permissions(),
                               QStringLiteral("copiar %1").arg(nome));
        } catch (const ErroAtualizacao& e) {
            throw ErroInstalacao(passo, e.mensagem());
        }
    }
    for (const QString& nome : ArquivosDeDadosDoProduto()) {
        const QFileInfo arquivo(QDir(origem).filePath(nome));
        // Data files are optional: a missing one is passed over, while a missing program above
        // stops the installation.
        if (!arquivo.isFile()) continue;
        try {
            CopiaArquivoSeguro(arquivo.filePath(), QDir(destino).filePath(nome), arquivo.permissions(),
                               QStringLiteral("copiar %1").arg(nome));
        } catch (const ErroAtualizacao& e) {
            throw ErroInstalacao(QStringLiteral("copiar os arquivos do sistema"), e.mensagem());
        }
    }
    // The programs in place are this installer's: the version an earlier
    // update recorded no longer describes them.
    for (const QString& palavra : {atualizacao::kPalavraTalentos, atualizacao::kPalavraRecrutamento}) {
        // This follows the copies, so a copy that fails leaves the record untouched. A record that
        // cannot be deleted is an error, because it would go on naming a version that is no longer
        // there.
        const QString registro = ArquivoVersaoInstalada(destino, palavra);
        if (QFileInfo::exists(registro) && !QFile::remove(registro))
            throw ErroInstalacao(passo, QStringLiteral("O arquivo %1 não pôde ser apagado.").arg(nativo(registro)));
    }
}

QString TextoAtalho(const QString& pastaCliente) {
    // The paths are made absolute because the entry is started from the desktop or menu, where a
    // relative one would lead elsewhere.
    const QString pasta = QFileInfo(pastaCliente).absoluteFilePath();
    const QDir d(pasta);
    QString t;
    t += QStringLiteral("[Desktop Entry]\n");
    t += QStringLiteral("Type=Application\n");
    t += QStringLiteral("Version=1.0\n");
    t += QStringLiteral("Name=%1\n").arg(kProduto);
    t += QStringLiteral("Comment=%1\n").arg(kProduto);
    // Only Exec has the quoting rules, so Path and Icon go through valorDesktop alone. Each text
    // takes a single arg call, so a "%1" in a folder name is not replaced by a later one.
    t += QStringLiteral("Exec=%1\n").arg(execDesktop(d.filePath(kProduto)));
    t += QStringLiteral("Path=%1\n").arg(valorDesktop(pasta));
    t += QStringLiteral("Icon=%1\n").arg(valorDesktop(d.filePath(kArquivoIcone)));
    t += QStringLiteral("Terminal=false\n");
    t += QStringLiteral("Categories=Office;\n");
    return t;
}

QString PastaAreaDeTrabalho() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

QString PastaAplicativos() { return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation); }

// The icon comes first because the entries point to it. The file PastaClientePadrao looks for
// comes last, so on a first installation it appears only after both shortcuts were written. It
// holds the same text but is not executable.
void CriaAtalhos(const QString& pastaCliente) {
    const QDir d(pastaCliente);
    gravaTexto(d.filePath(kArquivoIcone), iconePng(), kModoArquivo, QStringLiteral("gravar o ícone do sistema"));
    const QByteArray texto = TextoAtalho(pastaCliente).toUtf8();
    gravaTexto(QDir(PastaAreaDeTrabalho()).filePath(kArquivoAtalho), texto, kModoExecutavel,
               QStringLiteral("criar o atalho na área de trabalho"));
    gravaTexto(QDir(PastaAplicativos()).filePath(kArquivoAtalho), texto, kModoExecutavel,
               QStringLiteral("criar o atalho no menu de aplicativos"));
    gravaTexto(d.filePath(kArquivoPrimeiraExecucao), texto, kModoArquivo,
               QStringLiteral("gravar o arquivo %1").arg(kArquivoPrimeiraExecucao));
}

void IniciaClienteMaximizado(const QString& pastaCliente) {
    // The client shows its main window maximised by itself.
    const QString pasta = QFileInfo(pastaCliente).absoluteFilePath();
    const QString programa = QDir(pasta).filePath(kProduto);
    // Started detached, so the client goes on running after the installer closes, with its own
    // folder as working directory. The error covers a failed start only, not a client that ends
    // soon afterwards.
    if (!QProcess::startDetached(programa, {}, pasta))
        throw ErroInstalacao(QStringLiteral("iniciar o %1").arg(kProduto), nativo(programa));
}

// nullopt means the step succeeded. Only ErroInstalacao becomes a message; other exceptions pass
// through to the caller, which is why falhaAoInstalarBanco has a catch of its own.
std::optional<QString> falhaDaEtapa(const std::function<void()>& etapa) {
    try {
        etapa();
    } catch (const ErroInstalacao& e) {
        return e.mensagem();
    }
    return std::nullopt;
}

std::optional<QString> falhaAoInstalarBanco(const data::ConnectionSettings& central, const PreparaBanco& prepara) {
    try {
        return falhaDaEtapa([&] { InstalaBanco(central, prepara); });
    } catch (const data::DatabaseError& e) {
        return QStringLiteral("Não foi possível instalar o banco de dados.\n\n") + e.message();
    }
}

bool conectaBanco(const data::ConnectionSettings& central) {
    try {
        TestaConexao(central);
        return true;
    } catch (const ErroInstalacao&) {
    } catch (const data::DatabaseError&) {
    }
    return false;
}

// Takes a function instead of finished settings, so that a database error raised while they are
// being read is caught here and shown in place of the description.
QString descricaoBanco(const std::function<data::ConnectionSettings()>& banco) {
    try {
        return QStringLiteral("Banco de dados: ") + banco().describe();
    } catch (const data::DatabaseError& e) {
        return e.message();
    }
}

} // namespace talvane::install
