#pragma once
// The desktop's own save dialog in a test: the boxes stay scripted, the save
// dialog is the real (non-native) QFileDialog the client shows, driven as a
// user drives it: a name typed into its name field, "Save" clicked, the
// question about replacing a file answered with a click. Header only.

#include "core/ui/scriptedmessages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace talvane::test {

// Boxes scripted, the save dialog the desktop's.
class DialogoSalvarReal : public ui::ScriptedMessages {
public:
    QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                   const QString& defaultSuffix) override {
        recorded.append({QStringLiteral("save"), caption, QString(), ui::Icon::None});
        ui::MessageService* eu = ui::setMessageService(nullptr);
        const QString r = ui::messages().saveFileNameWithSuffix(caption, filter, suggested, defaultSuffix);
        ui::setMessageService(eu);
        return r;
    }
};

// What the user does in the dialog: types `nome` (a whole path: the dialog
// opens where the last one was left) and clicks "Save"; a
// question about replacing a file is answered `resposta`; a dialog still
// open after that is cancelled with Esc. Call comeca() before the command
// that opens the dialog.
struct UsuarioDoDialogo {
    QString nome;
    QMessageBox::StandardButton resposta = QMessageBox::No;
    QString pergunta;       // the question's text, when one was asked
    bool digitou = false;
    bool respondeu = false;
    int passos = 0;

    // The steps are timers of this object: none outlives it.
    QObject contexto;
    void comeca() { QTimer::singleShot(20, &contexto, [this] { passo(); }); }
    // The save dialog on the screen, and the question it asks (a box of its
    // own), found among the windows rather than as the active modal one: a
    // box another test left open does not get in the way.
    static QFileDialog* dialogo() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fd = qobject_cast<QFileDialog*>(w); fd && fd->isVisible()) return fd;
        return nullptr;
    }
    static QMessageBox* perguntaDe(QFileDialog* fd) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->parentWidget() == fd) return box;
        return nullptr;
    }
    void passo() {
        QFileDialog* fd = dialogo();
        // Thirty seconds, a bound for a loaded machine. Then leave the dialog;
        // the test fails on what it finds.
        if (++passos > 1500) {
            if (fd) fd->reject();
            return;
        }
        if (QMessageBox* box = fd ? perguntaDe(fd) : nullptr) {
            // The question's text, however the box lays it out.
            pergunta = box->text();
            for (QLabel* l : box->findChildren<QLabel*>()) pergunta += QLatin1Char('\n') + l->text();
            pergunta = pergunta.trimmed();
            respondeu = true;
            QAbstractButton* b = box->button(resposta);
            comeca();
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        if (fd) {
            auto* campo = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!digitou && campo && campo->isVisible()) {
                // A user types where the caret is. The window is made active a
                // moment after it shows (later still on a busy machine); keys
                // sent before that reach a field without the focus, and the
                // dialog, selecting in its list the file the name leads to,
                // writes that file's bare name over them.
                if (!fd->isActiveWindow()) {
                    comeca();
                    return;
                }
                if (!campo->hasFocus()) QTest::mouseClick(campo, Qt::LeftButton);
                digitou = true;
                campo->clear();
                QTest::keyClicks(campo, nome);
                // The name as typed, not a completion the popup offers.
                if (QCompleter* c = campo->completer())
                    if (c->popup()) c->popup()->hide();
                comeca();   // the question comes up while the click is being handled
                QPushButton* salvar = nullptr;
                for (QDialogButtonBox* caixa : fd->findChildren<QDialogButtonBox*>())
                    if (QPushButton* b = caixa->button(QDialogButtonBox::Save)) salvar = b;
                if (salvar) QTest::mouseClick(salvar, Qt::LeftButton);
                return;
            }
            if (respondeu) {
                fd->reject();
                return;
            }
        }
        if (!digitou || fd) comeca();
    }
};

// Rejects the modal dialogs a test left open.
inline void fechaDialogosAbertos() {
    while (QWidget* m = QApplication::activeModalWidget()) {
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else break;
    }
}

} // namespace talvane::test
