#include "core/ui/scriptedmessages.h"

#include "core/ui/avisosnatela.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

namespace talvane::ui {

namespace {
bool g_avisosNaTela = false;
}

void defineAvisosNaTela(bool naTela) { g_avisosNaTela = naTela; }
bool avisosNaTela() { return g_avisosNaTela; }

ScriptedMessages::ScriptedMessages() { previous_ = setMessageService(this); }
ScriptedMessages::~ScriptedMessages() { setMessageService(previous_); }

namespace {

// The window a modal box took the keyboard from, made active again as the
// window system does once the box is closed: when the event loop next runs,
// or at the latest when the user's next key or click arrives (he types only
// after the window is back).
class DevolveTeclado : public QObject {
public:
    static DevolveTeclado& instancia() {
        static auto* d = [] {
            auto* novo = new DevolveTeclado(qApp);
            qApp->installEventFilter(novo);
            return novo;
        }();
        return *d;
    }

    void agenda(QWidget* janela) {
        janela_ = janela;
        QMetaObject::invokeMethod(this, &DevolveTeclado::devolve, Qt::QueuedConnection);
    }

    void devolve() {
        const QPointer<QWidget> janela = janela_;
        janela_ = nullptr;
        if (janela && janela->isVisible() && !QApplication::activeWindow()) QApplication::setActiveWindow(janela);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (!janela_) return false;
        const QEvent::Type t = e->type();
        const bool entrada = t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                             t == QEvent::Wheel;
        if (t == QEvent::ShortcutOverride || (e->spontaneous() && entrada)) devolve();
        return false;
    }

private:
    using QObject::QObject;
    QPointer<QWidget> janela_;
};

// What a real modal box does to the window the user is in, the box itself
// left out. A box, a question, a text asked for and a file chooser are such
// boxes; a notice leaves the keyboard where it is. While the box is up the
// window is not the active one; once it is answered, the window system makes
// the window active again when the event loop next runs (a test's click or
// access key runs it, as does QCoreApplication::processEvents()), so a focus
// the code after the box set is given with Qt::ActiveWindowFocusReason.
void comoCaixaModal() {
    QWidget* ativa = QApplication::activeWindow();
    // A box over a box: the window behind the first one gets the keyboard back.
    if (!ativa) return;
    // Up: the window is no longer the active one, its focused field loses the
    // keyboard (Qt::ActiveWindowFocusReason).
    QApplication::setActiveWindow(nullptr);
    // Closed: the window system makes the window behind active again after
    // the code that raised the box has gone on; the field the window's focus
    // was left on gets it then, with the same reason.
    DevolveTeclado::instancia().agenda(ativa);
}

} // namespace

void ScriptedMessages::show(const QString& caption, const QString& text, Icon icon) {
    recorded.append({QStringLiteral("show"), caption, text, icon});
    comoCaixaModal();
}

void ScriptedMessages::notice(const QString& caption, const QString& text, Icon icon) {
    recorded.append({QStringLiteral("notice"), caption, text, icon});
    if (avisosNaTela()) desktopMessages().notice(caption, text, icon);
}

bool ScriptedMessages::ask(const QString& caption, const QString& text, Icon icon, bool) {
    recorded.append({QStringLiteral("ask"), caption, text, icon});
    comoCaixaModal();
    return answers.isEmpty() ? false : answers.dequeue();
}

int ScriptedMessages::askYesNoCancel(const QString& caption, const QString& text, Icon icon) {
    recorded.append({QStringLiteral("askYesNoCancel"), caption, text, icon});
    comoCaixaModal();
    return answers3.isEmpty() ? -1 : answers3.dequeue();
}

bool ScriptedMessages::inputText(const QString& caption, const QString& prompt, QString* value, bool) {
    recorded.append({QStringLiteral("input"), caption, prompt, Icon::None});
    comoCaixaModal();
    if (inputs.isEmpty()) return false;
    const QString v = inputs.dequeue();
    if (value) *value = v;
    return true;
}

QString ScriptedMessages::openFileName(const QString& caption, const QString&, const QString&) {
    recorded.append({QStringLiteral("open"), caption, QString(), Icon::None});
    comoCaixaModal();
    return files.isEmpty() ? QString() : files.dequeue();
}

QStringList ScriptedMessages::openFileNames(const QString& caption, const QString&, const QString&) {
    recorded.append({QStringLiteral("open"), caption, QString(), Icon::None});
    comoCaixaModal();
    if (files.isEmpty()) return {};
    return files.dequeue().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ScriptedMessages::saveFileNameWithSuffix(const QString& caption, const QString&, const QString&,
                                                 const QString& defaultSuffix) {
    recorded.append({QStringLiteral("save"), caption, QString(), Icon::None});
    comoCaixaModal();
    if (files.isEmpty()) return QString();
    QString nome = files.dequeue();
    if (!nome.isEmpty() && !defaultSuffix.isEmpty() && !QFileInfo(nome).fileName().contains(QLatin1Char('.')))
        nome += QLatin1Char('.') + defaultSuffix;
    return nome;
}

QString ScriptedMessages::existingDirectory(const QString& caption, const QString&) {
    recorded.append({QStringLiteral("dir"), caption, QString(), Icon::None});
    comoCaixaModal();
    return files.isEmpty() ? QString() : files.dequeue();
}

void ScriptedMessages::showProgress(QProgressDialog* box) {
    if (progresso) progresso(box);
    else MessageService::showProgress(box);
}

int ScriptedMessages::execDialog(QDialog* dialog) {
    recorded.append({QStringLiteral("dialog"), dialog->windowTitle(), dialog->objectName(), Icon::None});
    auto it = dialogs.find(dialog->objectName());
    if (it == dialogs.end()) it = dialogs.find(QString::fromLatin1(dialog->metaObject()->className()));
    if (it == dialogs.end()) return executaComoExec(dialog, nullptr);
    // A copy: the handler may replace itself in the script.
    const std::function<int(QDialog*)> resposta = it.value();
    return executaComoExec(dialog, resposta);
}

int ScriptedMessages::executaComoExec(QDialog* dialog, const std::function<int(QDialog*)>& resposta) {
    // What exec() does before its event loop: the window stays alive while it
    // runs (closing it only ends it) and is shown modal with no result yet.
    const bool apagaAoFechar = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool eraModal = dialog->testAttribute(Qt::WA_ShowModal);
    dialog->setAttribute(Qt::WA_ShowModal, true);
    dialog->setResult(0);
    QPointer<QDialog> d = dialog;
    // The window the user was in: the desktop gives it the keyboard back once
    // the modal one is gone. The tests' offscreen platform does not, and its
    // notice that the closed window lost the keyboard is still queued: it is
    // delivered first, then the window behind is made active again.
    const QPointer<QWidget> ativa = QApplication::activeWindow();
    const auto devolveTeclado = qScopeGuard([&ativa, d] {
        if (!ativa || ativa.data() == d.data()) return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (ativa && ativa->isVisible() && QApplication::activeWindow() != ativa) QApplication::setActiveWindow(ativa);
    });
    dialog->show();
    const int codigo = resposta && d ? resposta(d) : int(QDialog::Rejected);
    if (!d) return QDialog::Rejected;
    // exec() returns once the window is hidden, however that happened; one the
    // answer left open is ended as a button ends it.
    if (d->isVisible()) d->done(codigo);
    if (!d) return QDialog::Rejected;
    if (d->isVisible()) {
        // The window's own done() kept it open (a question answered Cancel):
        // the user would go on in it, the script has nothing more to say.
        d->QDialog::done(codigo);
    }
    d->setAttribute(Qt::WA_ShowModal, eraModal);
    const int resultado = d->result();
    if (apagaAoFechar) delete d.data();
    return resultado;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const auto& m : recorded)
        if (m.kind == QLatin1String("show") || m.kind == QLatin1String("notice") || m.kind.startsWith(QLatin1String("ask")))
            out << m.text;
    return out;
}

bool ScriptedMessages::saw(const QString& textPart) const {
    for (const auto& m : recorded)
        if (m.text.contains(textPart)) return true;
    return false;
}

} // namespace talvane::ui
