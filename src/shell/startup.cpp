/*
 * Runs the client from splash screen to shutdown. executaCliente drives the sequence: it paints
 * the splash, sets the look, has criaModulos build the data module, main window and offline
 * module, reports passwords that could not leave the settings file, then runs the event loop and
 * calls liberaModulos. The two file-level pointers link these steps: criaModulos fills them,
 * executaCliente shows the window through one, and liberaModulos deletes and clears both. A
 * database failure during creation becomes a message box and exit status 2.
 */
#include "shell/startup.h"

#include "core/data/explicafalha.h"
#include "core/settings.h"
#include "shell/ufrmPrincipal.h"
#include "shell/ufrmSplash.h"
#include "shell/offlineconfig.h"
#include "session/senhasservico.h"
#include "shell/udmOff.h"
#include "shell/janelas_all.h"
#include "shell/schema_all.h"
#include "session/udm.h"
#include "core/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>

namespace talvane {

namespace {

// The main data module and the application's main window while the client
// runs; start-up owns both and hands the module to the window.
Tdm* moduloPrincipal = nullptr;
// Null until criaModulos has run and again after liberaModulos, so it may be used only between the
// two calls.
TfrmPrincipal* frmPrincipal = nullptr;

} // namespace

bool aplicaEstiloVisual(QApplication& app) {
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!style) return false;
    // The application takes ownership of the style object, so nothing here deletes it.
    app.setStyle(style);
    QPalette p;
    const QColor quartz(214, 208, 212);
    const QColor smoke(88, 80, 92);
    p.setColor(QPalette::Window, quartz);
    p.setColor(QPalette::WindowText, QColor(32, 28, 36));
    p.setColor(QPalette::Base, QColor(250, 248, 250));
    p.setColor(QPalette::AlternateBase, QColor(233, 233, 233));
    p.setColor(QPalette::Text, QColor(32, 28, 36));
    p.setColor(QPalette::Button, QColor(200, 193, 199));
    p.setColor(QPalette::ButtonText, QColor(32, 28, 36));
    p.setColor(QPalette::Highlight, smoke);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // The calls above name no colour group and so set a role for every group. These three
    // overrides for disabled widgets must come after them, or the general colours would replace
    // the grey.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 134, 140));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 134, 140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 134, 140));
    app.setPalette(p);
    return true;
}

// `web` counts only together with `central`: without `central` the module is built from the
// application object alone. With `central` but no `web`, the web settings carry just the MySQL
// engine.
Tdm* criaModulos(QApplication& app, QStringList* ordem, const std::optional<data::ConnectionSettings>& central,
                 const std::optional<data::ConnectionSettings>& web) {
    // Every window before the schema: the access catalogue it seeds is theirs.
    registerAllJanelas();
    registerAllSchema();
    // The main data module first: every later module and window works through its connection.
    Tdm* modulo = central ? new Tdm(*central, web.value_or(data::ConnectionSettings{data::Engine::MySQL}), &app)
                          : new Tdm(&app);
    // Stored only once the constructor has returned. If it throws, the pointer keeps its earlier
    // value and no window is built.
    moduloPrincipal = modulo;
    if (ordem) *ordem << modulo->objectName();
    // The first window created: the application's main window.
    frmPrincipal = new TfrmPrincipal(*modulo);
    // Closing the window must not destroy it: liberaModulos deletes it through the pointer, and a
    // deletion on close would make that a second one.
    frmPrincipal->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::setDialogParent(frmPrincipal);
    if (ordem) *ordem << frmPrincipal->objectName();
    // The offline copy the wizard works through, kept by the session.
    auto* off = new TdmOff(modulo->sessao, &app);
    // liberaModulos finds the offline module again through this registration, by its type.
    modulo->sessao.modulos.guarda(off);
    if (ordem) *ordem << off->objectName();
    return modulo;
}

// The failure's kind, worked out from the error text, picks the wording. The three listed kinds
// show the explained message and its details; the rest show the original text and point to the
// settings file.
QString mensagemBancoNaoAbriu(const QString& erro, const QString& arquivoConfig) {
    const data::FalhaExplicada f = data::explicaFalha(erro);
    switch (f.tipo) {
    case data::TipoFalha::DiscoCheio:
    case data::TipoFalha::SomenteLeitura:
    case data::TipoFalha::SemPermissao:
        // The connection worked: its settings are not what to check.
        return QStringLiteral("Não foi possível abrir o banco de dados central.\n\n%1\n\n%2").arg(f.mensagem, f.detalhes);
    default:
        // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
        // inside the error text is not mistaken for a placeholder.
        return QStringLiteral("Não foi possível abrir o banco de dados central.\n\n%1\n\n"
                              "Verifique as configurações de conexão em %2.")
            .arg(erro, arquivoConfig);
    }
}

namespace {
// "Web/FtpSenha" as the file shows it: "[Web] FtpSenha".
QString nomeNoArquivo(const QString& chave) {
    // The key needs a slash. For "Web/FtpSenha" barra is 3, which gives "Web" and "FtpSenha"; with
    // no slash, the whole key would appear in both places.
    const qsizetype barra = chave.indexOf(QLatin1Char('/'));
    return QStringLiteral("[%1] %2").arg(chave.left(barra), chave.mid(barra + 1));
}
} // namespace

void retiraSenhasDoArquivo() {
    QString falhaGravacao;
    QStringList semCofre;
    QStringList ficaram;
    // A password without a keyring goes into both lists, hence the fallthrough: ficaram decides
    // what is reported, semCofre which reason is given. A failed rewrite goes into ficaram alone.
    switch (offline::retiraSenhaDoArquivo(&falhaGravacao)) {
    case offline::SenhaDoArquivo::FicaSemCofre: semCofre << QStringLiteral("Offline/Senha"); [[fallthrough]];
    case offline::SenhaDoArquivo::FicaSemGravacao: ficaram << QStringLiteral("Offline/Senha"); break;
    case offline::SenhaDoArquivo::Nenhuma:
    case offline::SenhaDoArquivo::Retirada: break;
    }
    // The service passwords add to the same lists and the same failure text, so one box covers
    // both sources.
    ficaram << retiraSenhasServicoDoArquivo(&falhaGravacao, &semCofre);
    if (ficaram.isEmpty()) return;
    const QString arquivo = QDir::toNativeSeparators(AppSettings::configFile());
    QStringList linhas;
    for (const QString& chave : ficaram) {
        qWarning("%s stays in %s.", qPrintable(chave), qPrintable(arquivo));
        linhas << nomeNoArquivo(chave) +
                      (semCofre.contains(chave)
                           ? QStringLiteral(": nenhum chaveiro de senhas da área de trabalho respondeu para guardá-la.")
                           : QStringLiteral(": o arquivo não pôde ser regravado sem ela."));
    }
    QString texto = QStringLiteral("Estas senhas continuam no arquivo de configuração %1:\n\n%2")
                        .arg(arquivo, linhas.join(QLatin1Char('\n')));
    // Present only when a step reported why the file could not be written.
    if (!falhaGravacao.isEmpty()) texto += QStringLiteral("\n\n") + falhaGravacao;
    texto += QStringLiteral("\n\nElas saem do arquivo e passam ao chaveiro no próximo início em que isso for possível.");
    ui::showWarning(texto);
}

// Order matters: the offline module goes first, while the session that holds it still exists, then
// the window, which was built on the main module, and the main module last. A second call does
// nothing, because both pointers are null by then.
void liberaModulos() {
    if (moduloPrincipal) delete moduloPrincipal->sessao.modulos.modulo<TdmOff>();
    delete frmPrincipal;
    frmPrincipal = nullptr;
    // criaModulos made the window the parent of dialogs; it has just been deleted, so the
    // reference must go too.
    ui::setDialogParent(nullptr);
    delete moduloPrincipal;
    moduloPrincipal = nullptr;
}

int executaCliente(QApplication& app) {
    app.setApplicationName(QStringLiteral("Talvane"));
    app.setOrganizationName(QStringLiteral("Talvane"));
    // Splash, painted once before the slow steps.
    auto* splash = new TfrmSplash();
    splash->show();
    // The event loop is not running yet, so without this call the splash would not be painted
    // before the slow work below.
    QApplication::processEvents();

    // A missing style is reported but does not stop start-up.
    if (!aplicaEstiloVisual(app))
        ui::showError(QStringLiteral("O estilo visual \"Fusion\" não foi encontrado; o visual padrão será usado."));

    // Only DatabaseError is handled here; an exception of another type leaves this function.
    try {
        criaModulos(app);
    } catch (const data::DatabaseError& e) {
        splash->hide();
        ui::showError(mensagemBancoNaoAbriu(e.message(), AppSettings::configFile()), QStringLiteral("Erro"));
        delete splash;
        return 2;
    }
    splash->hide();
    delete splash;
    retiraSenhasDoArquivo();

    // Closing the main window ends the process.
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    frmPrincipal->showMaximized();
    const int rc = app.exec();
    // The window and modules go while the QApplication still exists, since widgets cannot outlive
    // it.
    liberaModulos();
    return rc;
}

} // namespace talvane
