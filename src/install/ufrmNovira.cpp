/*
 * Carries out one run of the update program: the command line selects a hidden download, the
 * replacement of the installed client, or a plain window with a close button. executa() comes
 * after construction and stores the module and the executable in members that the mode routines
 * then read. Steps that may fail run inside falhaDoPasso, and a text coming back from it is
 * handled as the failure of that step. The runs end in fecharAgora(), which emits encerrado with
 * codigo_, so the code has to be set before that call. executaNovira installs the style and the
 * message service before it builds the window and turns the signal into the exit status.
 */
#include "install/ufrmNovira.h"

#include "core/settings.h"
#include "core/ui/comando.h"
#include "core/ui/messages.h"
#include "core/utils/utils_file.h"
#include "install/NomesAtualizacao.h"
#include "install/novira.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

namespace talvane::install {

using namespace talvane::atualizacao;

// The custom hint together with the title hint leaves out the close box, so closing is left to the
// timers and btnFechar. Both timers are only configured here; the mode routines start them.
TfrmNovira::TfrmNovira(ConfigNovira config, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), config_(std::move(config)) {
    setObjectName(QStringLiteral("frmNovira"));
    setWindowTitle(QStringLiteral("novira"));
    // The folder chosen here is the base for the argument check, the downloads, the replacement
    // and the start of the client. The fallback needs the application object to exist already.
    pasta_ = config_.pastaCliente.isEmpty() ? QCoreApplication::applicationDirPath() : config_.pastaCliente;

    auto* titulo = new QLabel(QStringLiteral("Aplicativo para atualização automática do Software DRUV"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    titulo->setFont(f);
    auto* marca = new QLabel(AppSettings::value(QStringLiteral("Rodape/Fabricante"), QStringLiteral("Grupo MORV")).toString(), this);
    marca->setObjectName(QStringLiteral("lblMarca"));
    auto* rotuloVersao = new QLabel(QStringLiteral("Versão:"), this);
    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblCarregando = new QLabel(QStringLiteral("Aguarde, carregando Sistema..."), this);
    lblCarregando->setObjectName(QStringLiteral("lblCarregando"));
    // Stays hidden until modoAplicar() has put the new build in place.
    lblCarregando->setVisible(false);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setVisible(false);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setVisible(false);
    ui::aoClicar(btnFechar, ui::OpcoesComando{access::Tag::Nenhuma, ui::Ampulheta::Nao, false}, [this] { fecharAgora(); });

    auto* versao = new QHBoxLayout;
    versao->addWidget(rotuloVersao);
    versao->addWidget(lblVersao);
    versao->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addWidget(titulo);
    layout->addWidget(marca);
    layout->addLayout(versao);
    layout->addSpacing(8);
    layout->addWidget(lblCarregando);
    layout->addWidget(lblStatus);
    // A build that trusts the test key says so whenever it runs.
    lblChaveTeste = new QLabel(assinatura::avisoChaveDeTeste(), this);
    lblChaveTeste->setObjectName(QStringLiteral("lblChaveTeste"));
    lblChaveTeste->setTextFormat(Qt::PlainText);
    lblChaveTeste->setWordWrap(true);
    lblChaveTeste->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
    lblChaveTeste->setVisible(assinatura::chaveEmbutidaDeTeste());
    layout->addWidget(lblChaveTeste);
    layout->addStretch();
    layout->addLayout(botoes);
    setMinimumWidth(460);

    tmrAbrir = new QTimer(this);
    tmrAbrir->setObjectName(QStringLiteral("tmrAbrir"));
    // A QTimer repeats by default, so each handler stops its own timer before it does anything
    // else.
    tmrAbrir->setInterval(config_.intervaloAbrir);
    connect(tmrAbrir, &QTimer::timeout, this, &TfrmNovira::abreCliente);
    tmrFechar = new QTimer(this);
    tmrFechar->setObjectName(QStringLiteral("tmrFechar"));
    tmrFechar->setInterval(config_.intervaloFechar);
    connect(tmrFechar, &QTimer::timeout, this, [this] {
        tmrFechar->stop();
        fecharAgora();
    });
}

TfrmNovira::~TfrmNovira() = default;

// Writes to stderr as well as to the label, because the download mode never shows the window and
// the text would otherwise be lost. The work runs on the window's own thread, so a visible window
// is repainted here by processing its events; that may also deliver timers and close requests, and
// callers must be ready for it.
void TfrmNovira::status(const QString& texto) {
    lblStatus->setText(texto);
    lblStatus->setVisible(true);
    QTextStream(stderr) << "novira: " << texto << Qt::endl;
    if (isVisible()) QCoreApplication::processEvents();
}

// Sizes the window first, because the offset is half of its final size. On a free area of 1920 x
// 1040 at the origin the centre is (959, 519), so a window of 460 x 200 goes to (729, 419).
// Without a screen the window is left where it is.
void TfrmNovira::centraliza() {
    adjustSize();
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// Reads and checks the arguments before anything else happens, then branches on the mode. The
// empty mode returns with only the window open; the two working modes first make sure that the
// download folder exists.
void TfrmNovira::executa() {
    lblVersao->setText(RetornaVersaoAplicativo());
    QString erro;
    const std::optional<ArgumentosNovira> args = LeArgumentosNovira(config_.argumentos, pasta_, &erro);
    if (!args) {
        // Nothing was deleted, ended or started.
        status(erro);
        ui::showError(erro, QStringLiteral("Erro"));
        codigo_ = ArgumentosInvalidos;
        // The close is queued, so executa() returns first and encerrado is normally emitted inside
        // app.exec(), where app.exit() has a loop to end.
        QTimer::singleShot(0, this, &TfrmNovira::fecharAgora);
        return;
    }
    modulo_ = args->palavra;
    codigoModulo_ = args->codigo;
    executavel_ = args->executavel;
    // closeEvent() reads this button's visibility to decide whether a close request from the
    // desktop is accepted.
    btnFechar->setVisible(args->modo.isEmpty());
    if (args->modo.isEmpty()) {
        centraliza();
        show();
        return;
    }
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // repeated runs pass.
    if (!QDir().mkpath(QDir(pasta_).filePath(kPastaDownloads))) {
        falha(QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(QDir(pasta_).filePath(kPastaDownloads))),
              Falha);
        return;
    }
    // The empty mode has returned by now, so whatever is not the download is applied. A further
    // mode accepted by LeArgumentosNovira would need its own branch here.
    if (args->modo == kModoDownload) modoDownload();
    else modoAplicar();
}

// Reports the error, records the exit code and queues the close. It does not leave the caller, so
// callers return right after it.
void TfrmNovira::falha(const QString& mensagem, int codigo) {
    status(mensagem);
    ui::showError(mensagem, QStringLiteral("Erro"));
    codigo_ = codigo;
    QTimer::singleShot(0, this, &TfrmNovira::fecharAgora);
}

void TfrmNovira::modoDownload() {
    // The window stays hidden: the download runs behind the client.
    std::optional<QString> erroBanco;
    // Only erroBanco stops the run here. An absent address is no error at this point and is handed
    // to ExecutaDownload as it is.
    const std::optional<QString> endereco =
        lePublicado(config_.central ? *config_.central : AppSettings::central(), codigoModulo_, &erroBanco);
    if (erroBanco) {
        falha(QStringLiteral("Não foi possível ler a versão publicada no banco de dados.\n\n%1").arg(*erroBanco), Falha);
        return;
    }
    // The success marker is written inside the step, so it is reached only when ExecutaDownload
    // comes back normally.
    const std::optional<QString> erro = falhaDoPasso([&] {
        status(QStringLiteral("Realizando download..."));
        ExecutaDownload(pasta_, modulo_, endereco, net::Options(LimiteDownload()));
        status(kTextoMarcadorOK);
    });
    if (erro) {
        // Unlike falha(), no box is shown, since the window is hidden behind the client; the text
        // goes to stderr and the exit code carries the result. The close timer below ends both
        // outcomes.
        status(kTextoMarcadorFalha + QStringLiteral("\n") + *erro);
        codigo_ = Falha;
    }
    tmrFechar->start();
}

// The order matters: list the running clients, check the package, end the clients, replace the
// files, start the new build. The list is taken once and serves both the refused package and the
// ending of the clients.
void TfrmNovira::modoAplicar() {
    const QList<ProcessoEmExecucaoInfo> rodando = ProcessosDoExecutavel(executavel_, ::getuid());
    // A package that is not complete or not signed by the publisher never
    // gets as far as ending the client: the running client is left alone.
    if (const std::optional<QString> erro = falhaDoPasso([&] {
            VerificaChaveDeTeste();
            VerificaPacoteBaixado(pasta_, modulo_);
        })) {
        status(QStringLiteral("A atualização do sistema não foi concluída."));
        ui::showError(QStringLiteral("A atualização do sistema não foi concluída; a versão anterior foi mantida.\n\n") +
                          *erro,
                      QStringLiteral("Erro"));
        codigo_ = Falha;
        // With no client running, the installed one is started so that the user still gets a
        // program. If one is running it is left as it is, and a second one is not opened.
        if (rodando.isEmpty()) {
            if (const std::optional<QString> inicio = falhaDoPasso([&] { IniciaCliente(pasta_, executavel_); }))
                ui::showError(*inicio, QStringLiteral("Erro"));
        }
        QTimer::singleShot(0, this, &TfrmNovira::fecharAgora);
        return;
    }
    if (!rodando.isEmpty()) {
        // The boxes come above every window, the client's included.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Placed first, so the boxes come up in the middle of the screen too.
        centraliza();
        // MensagensNoTopo asks for this parent each time it builds a box, so the two boxes below
        // belong to this window.
        ui::setDialogParent(this);
        ui::showInfo(QStringLiteral("O Sistema identificou uma nova versão disponível.\n"
                                    "Dessa forma iremos atualizar sua versão agora em questão de SEGUNDOS, aguarde!\n"
                                    "\n"
                                    "A aplicação será FECHADA, e após concluir ABRIREMOS novamente."),
                     QStringLiteral("Nova Versão Disponível"));
        ui::showWarning(QStringLiteral("Sistema será FECHADO agora!\n\nAguarde... Iniciando atualização!"),
                        QStringLiteral("Aviso"));
        // The callback keeps events flowing during the wait, so the window still repaints while
        // the client is shutting down.
        const ResultadoEncerramento r =
            EncerraProcessosDoCliente(executavel_, ::getuid(), config_.esperaEncerramentoMs,
                                      [] { QCoreApplication::processEvents(); });
        // No file has been replaced yet, so giving up here leaves the installation as it was.
        if (!r.encerrados) {
            falha(QStringLiteral("O sistema não pôde ser fechado para a atualização; ela será feita na próxima "
                                 "entrada no sistema."),
                  Falha);
            return;
        }
    }
    status(QStringLiteral("Iniciando atualização do Sistema..."));
    centraliza();
    show();
    raise();
    // Lets the window paint before AplicaPacote occupies the thread; later repaints come from the
    // status() calls it makes through the callback.
    QCoreApplication::processEvents();
    if (const std::optional<QString> erro = falhaDoPasso(
            [&] { AplicaPacote(pasta_, executavel_, modulo_, [this](const QString& t) { status(t); }); })) {
        // The client is the one that ran before; it starts again.
        QString texto = QStringLiteral("A atualização do sistema não foi concluída; a versão anterior foi mantida.\n\n") +
                        *erro;
        status(QStringLiteral("A atualização do sistema não foi concluída."));
        ui::showError(texto, QStringLiteral("Erro"));
        codigo_ = Falha;
        // Whether a client was ended above or none was running, one has to be started now. Only
        // the close timer follows, as tmrAbrir would start it a second time.
        if (const std::optional<QString> inicio = falhaDoPasso([&] { IniciaCliente(pasta_, executavel_); }))
            ui::showError(*inicio, QStringLiteral("Erro"));
        tmrFechar->start();
        return;
    }
    lblCarregando->setVisible(true);
    status(QStringLiteral("Preparando para abrir Nova Versão..."));
    // Both timers count from here: with the defaults of 2500 and 5000 ms the client starts after
    // about 2.5 s and the window closes about 2.5 s later. The opening interval must stay the
    // shorter one, because fecharAgora() stops tmrAbrir.
    tmrAbrir->start();
    tmrFechar->start();
}

void TfrmNovira::abreCliente() {
    // Stopped first, since the error box below runs its own event loop and a second tick there
    // would start the client again.
    tmrAbrir->stop();
    status(QStringLiteral("Preparando para abrir Nova Versão... PRONTO!"));
    if (const std::optional<QString> erro = falhaDoPasso([&] { IniciaCliente(pasta_, executavel_); })) {
        codigo_ = Falha;
        status(*erro);
        ui::showError(QStringLiteral("A nova versão foi instalada, mas não pôde ser aberta.\n\n") + *erro,
                      QStringLiteral("Erro"));
        // The new build stays installed and only its start failed; tmrFechar is still running and
        // closes the window.
        return;
    }
    status(QStringLiteral("Sistema atualizado com sucesso!"));
}

// The button, the timers and closeEvent() can all lead here, so the flag lets only the first call
// through and encerrado is emitted once.
void TfrmNovira::fecharAgora() {
    if (terminado_) return;
    terminado_ = true;
    tmrAbrir->stop();
    tmrFechar->stop();
    hide();
    Q_EMIT encerrado(codigo_);
}

void TfrmNovira::closeEvent(QCloseEvent* event) {
    // The window has no close box: the timers close it. A close asked by the
    // desktop is taken only where "Fechar" is offered (the empty mode).
    if (!terminado_ && !btnFechar->isVisible()) {
        event->ignore();
        return;
    }
    event->accept();
    // After a close that has already been carried out this call returns at once, thanks to
    // terminado_.
    fecharAgora();
}

namespace {

// Wraps the message service that was in place before: show() is replaced by a box that stays on
// top, and the remaining requests are passed on unchanged. The earlier service is not owned and
// has to outlive this object.
class MensagensNoTopo : public ui::MessageService {
public:
    explicit MensagensNoTopo(ui::MessageService* anterior) : anterior_(anterior) {}
    void show(const QString& caption, const QString& text, ui::Icon icon) override {
        QMessageBox box(icone(icon), caption, text, QMessageBox::Ok, ui::dialogParent());
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.exec();
    }
    bool ask(const QString& caption, const QString& text, ui::Icon icon, bool defaultYes) override {
        return anterior_->ask(caption, text, icon, defaultYes);
    }
    int askYesNoCancel(const QString& caption, const QString& text, ui::Icon icon) override {
        return anterior_->askYesNoCancel(caption, text, icon);
    }
    bool inputText(const QString& caption, const QString& prompt, QString* value, bool password) override {
        return anterior_->inputText(caption, prompt, value, password);
    }
    QString openFileName(const QString& caption, const QString& filter, const QString& dir) override {
        return anterior_->openFileName(caption, filter, dir);
    }
    QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                   const QString& defaultSuffix) override {
        return anterior_->saveFileNameWithSuffix(caption, filter, suggested, defaultSuffix);
    }
    QString existingDirectory(const QString& caption, const QString& dir) override {
        return anterior_->existingDirectory(caption, dir);
    }
    int execDialog(QDialog* dialog) override { return anterior_->execDialog(dialog); }

private:
    // There is no default label, so a compiler that checks switches can point out a newly added
    // icon; None ends up as NoIcon.
    static QMessageBox::Icon icone(ui::Icon i) {
        switch (i) {
        case ui::Icon::Information: return QMessageBox::Information;
        case ui::Icon::Warning: return QMessageBox::Warning;
        case ui::Icon::Error: return QMessageBox::Critical;
        case ui::Icon::Question: return QMessageBox::Question;
        case ui::Icon::None: break;
        }
        return QMessageBox::NoIcon;
    }
    ui::MessageService* anterior_;
};

} // namespace

void aplicaEstiloNovira() {
    // create() gives null when the style is not available; the current style then stays and only
    // the palette changes.
    if (QStyle* estilo = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(estilo);
    QPalette p;
    p.setColor(QPalette::Window, QColor(222, 226, 231));
    p.setColor(QPalette::WindowText, QColor(30, 36, 44));
    p.setColor(QPalette::Base, QColor(248, 249, 251));
    p.setColor(QPalette::Text, QColor(30, 36, 44));
    p.setColor(QPalette::Button, QColor(196, 203, 212));
    p.setColor(QPalette::ButtonText, QColor(30, 36, 44));
    p.setColor(QPalette::Highlight, QColor(72, 86, 104));
    p.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(p);
}

void instalaMensagensNoTopo() {
    // The static object is built on the first call, around the service current at that moment, and
    // lives until the program ends, so the pointer registered below stays valid. A further call
    // reuses it and does not wrap it around itself.
    static MensagensNoTopo servico(&ui::messages());
    ui::setMessageService(&servico);
}

int executaNovira(QApplication& app) {
    app.setApplicationName(QStringLiteral("Talvane"));
    app.setOrganizationName(QStringLiteral("Talvane"));
    aplicaEstiloNovira();
    instalaMensagensNoTopo();
    ConfigNovira config;
    // Drops the program's name, the first entry of the list.
    config.argumentos = app.arguments().mid(1);
    config.intervaloFechar = IntervaloFechar(config.intervaloFechar);
    TfrmNovira janela(config);
    int codigo = TfrmNovira::Sucesso;
    QObject::connect(&janela, &TfrmNovira::encerrado, &app, [&](int c) {
        codigo = c;
        app.exit(c);
    });
    // Closing a message box while the window is hidden would otherwise count as closing the last
    // window and could end the loop before the close timer fires.
    QApplication::setQuitOnLastWindowClosed(false);
    janela.executa();
    // If the run ended during executa(), app.exit() was called before the main loop existed, and
    // exec() would then wait for a signal that has already been sent.
    if (janela.terminado()) return janela.codigoSaida();
    app.exec();
    return codigo;
}

} // namespace talvane::install
