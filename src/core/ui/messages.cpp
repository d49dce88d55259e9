#include "core/ui/messages.h"
#include "core/ui/recusas.h"

#include "core/ui/avisosnatela.h"
#include "core/ui/confirmaedicao.h"

#include <QApplication>
#include <QHash>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QWindow>

namespace talvane::ui {
namespace {

QMessageBox::Icon toQt(Icon i) {
    switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QPointer<QWidget> g_parent;
// The box the desktop's last notice opened.
QPointer<QWidget> g_ultimoAviso;

// The window a refusal being shown refuses in: its box belongs to it.
QPointer<QWidget> g_janelaDaRecusa;

// A box that leaves the keyboard to its window stays above that window while
// the clerk is in it. A window manager may restack a window over its own
// boxes (openbox puts a modal window above its non-modal box when the window
// behind it is clicked); above the others, the box is above its window
// whatever the manager restacks. While the clerk is elsewhere (a question
// over the window, another program) it is stacked as any other window.
void sobreSuaJanela(QWidget* box) {
    const QPointer<QWidget> janela = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    if (!janela) return;
    auto ajusta = [box, janela] {
        QWindow* w = box->windowHandle();
        if (!w || !janela) return;
        const bool naJanela = QGuiApplication::focusWindow() == janela->windowHandle();
        w->setFlag(Qt::WindowStaysOnTopHint, naJanela);
        // Leaving the layer above, the box comes first among the others: a
        // question asked over its window goes back above it, or the box would
        // take the clicks meant for the question's buttons.
        if (!naJanela)
            if (QWidget* questao = QApplication::activeModalWidget(); questao && questao != janela && questao != box)
                questao->raise();
    };
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, box, ajusta);
    ajusta();
}

// Messages carry names and other typed or received text: a box shows them as
// typed, never as markup (no pictures loaded, no links to follow).
void textoSimples(QMessageBox& box) { box.setTextFormat(Qt::PlainText); }

class DesktopMessages : public MessageService {
public:
    void show(const QString& caption, const QString& text, Icon icon) override {
        QMessageBox box(toQt(icon), caption, QString(), QMessageBox::Ok, dialogParent());
        textoSimples(box);
        box.setText(text);
        box.exec();
    }
    void notice(const QString& caption, const QString& text, Icon icon) override {
        auto* box = new QMessageBox(toQt(icon), caption, QString(), QMessageBox::Ok, dialogParent());
        textoSimples(*box);
        box->setText(text);
        box->setObjectName(QStringLiteral("boxAviso"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        box->setWindowModality(Qt::NonModal);
        box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        box->show();
        sobreSuaJanela(box);
        // Enter in the window's field is no answer to the box: its OK is no
        // default button the window's Enter would press.
        for (QAbstractButton* b : box->buttons())
            if (auto* p = qobject_cast<QPushButton*>(b)) {
                p->setAutoDefault(false);
                p->setDefault(false);
            }
        g_ultimoAviso = box;
    }
    bool ask(const QString& caption, const QString& text, Icon icon, bool defaultYes) override {
        QMessageBox box(toQt(icon), caption, QString(), QMessageBox::Yes | QMessageBox::No, dialogParent());
        textoSimples(box);
        box.setText(text);
        box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        return box.exec() == QMessageBox::Yes;
    }
    int askYesNoCancel(const QString& caption, const QString& text, Icon icon) override {
        QMessageBox box(toQt(icon), caption, QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                        dialogParent());
        textoSimples(box);
        box.setText(text);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        const int r = box.exec();
        return r == QMessageBox::Yes ? 1 : r == QMessageBox::No ? 0 : -1;
    }
    bool inputText(const QString& caption, const QString& prompt, QString* value, bool password) override {
        QInputDialog dlg(dialogParent());
        dlg.setWindowTitle(caption);
        dlg.setInputMode(QInputDialog::TextInput);
        dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        dlg.setLabelText(QString());
        for (QLabel* l : dlg.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
        dlg.setLabelText(prompt);
        dlg.setTextValue(value ? *value : QString());
        const bool ok = dlg.exec() == QDialog::Accepted;
        if (ok && value) *value = dlg.textValue();
        return ok;
    }
    QString openFileName(const QString& caption, const QString& filter, const QString& dir) override {
        return QFileDialog::getOpenFileName(dialogParent(), caption, dir, filter);
    }
    QStringList openFileNames(const QString& caption, const QString& filter, const QString& dir) override {
        return QFileDialog::getOpenFileNames(dialogParent(), caption, dir, filter);
    }
    QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                   const QString& defaultSuffix) override {
        QFileDialog dialog(dialogParent(), caption, suggested, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.selectedFiles().value(0);
    }
    QString existingDirectory(const QString& caption, const QString& dir) override {
        return QFileDialog::getExistingDirectory(dialogParent(), caption, dir);
    }
    int execDialog(QDialog* dialog) override { return dialog->exec(); }
};

DesktopMessages& desktop() {
    static DesktopMessages d;
    return d;
}
MessageService* g_service = nullptr;

} // namespace

void MessageService::showProgress(QProgressDialog* box) { box->show(); }

MessageService& messages() { return g_service ? *g_service : desktop(); }
MessageService& desktopMessages() { return desktop(); }

MessageService* setMessageService(MessageService* service) {
    MessageService* prev = g_service;
    g_service = service;
    return prev;
}

void showInfo(const QString& text, const QString& caption) { messages().show(caption, text, Icon::Information); }
void showWarning(const QString& text, const QString& caption) { messages().show(caption, text, Icon::Warning); }
void showError(const QString& text, const QString& caption) { messages().show(caption, text, Icon::Error); }
void showErrorNotice(const QString& text, const QString& caption) { messages().notice(caption, text, Icon::Error); }
bool confirm(const QString& text, const QString& caption) { return messages().ask(caption, text, Icon::Question, false); }
int execModal(QDialog* dialog) { return messages().execDialog(dialog); }

// ---- refusals of typed input ---------------------------------------------------------------

namespace {

struct RecusaAberta {
    QString texto;
    QPointer<QWidget> caixa; // the box on the desktop; none under another service
    bool comCaixa = false;
    QMetaObject::Connection fim;
};

QHash<const QObject*, RecusaAberta>& recusasAbertas() {
    static QHash<const QObject*, RecusaAberta> r;
    return r;
}

} // namespace

bool recusaAberta(const QObject* campo) {
    const auto it = recusasAbertas().constFind(campo);
    if (it == recusasAbertas().cend()) return false;
    return !it->comCaixa || (it->caixa && it->caixa->isVisible());
}

void mostraRecusa(QObject* campo, const QString& texto) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) marcaRecusaNoClique();
    if (recusaAberta(campo) && recusasAbertas().value(campo).texto == texto) {
        trazRecusaAFrente(campo); // that box is still there
        return;
    }
    retiraRecusa(campo);
    g_ultimoAviso = nullptr;
    // The box belongs to the field's window, whichever window is active.
    const auto* w = qobject_cast<QWidget*>(campo);
    g_janelaDaRecusa = w ? w->window() : nullptr;
    showErrorNotice(texto);
    g_janelaDaRecusa = nullptr;
    RecusaAberta r{texto, g_ultimoAviso, !g_ultimoAviso.isNull(), {}};
    g_ultimoAviso = nullptr;
    // The field gone, its refusal goes with it.
    if (campo) r.fim = QObject::connect(campo, &QObject::destroyed, qApp, [campo] { retiraRecusa(campo); });
    recusasAbertas().insert(campo, r);
}

void trazRecusaAFrente(QObject* campo) {
    const auto it = recusasAbertas().constFind(campo);
    if (it == recusasAbertas().cend() || !it->caixa || !it->caixa->isVisible()) return;
    it->caixa->raise();
}

void retiraRecusa(QObject* campo) {
    const auto it = recusasAbertas().find(campo);
    if (it == recusasAbertas().end()) return;
    const QPointer<QWidget> caixa = it->caixa;
    QObject::disconnect(it->fim);
    recusasAbertas().erase(it);
    if (caixa) caixa->close();
}

QWidget* dialogParent() {
    // The window the user is in raised it: the box is its own, centred on it,
    // also when a rule of its data raised it. A modal window open but not
    // active yet (the window system gives it back after a box that closed)
    // is still the one the user is in.
    if (g_janelaDaRecusa && g_janelaDaRecusa->isVisible()) return g_janelaDaRecusa;
    QWidget* janela = QApplication::activeWindow();
    if (janela && (janela->windowType() == Qt::Popup || janela->windowType() == Qt::ToolTip)) janela = nullptr;
    if (!janela) janela = QApplication::activeModalWidget();
    if (janela) return janela;
    return g_parent;
}
void setDialogParent(QWidget* w) { g_parent = w; }

} // namespace talvane::ui
