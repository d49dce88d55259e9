#pragma once
// The desktop's own save dialog in a test: the boxes stay scripted, the save
// dialog is the real (non-native) QFileDialog the client shows, driven as a
// user drives it: a name typed into its name field, "Save" clicked, the
// question about replacing a file answered with a click. Header only.

#include "core/ui/scriptedmessages.h"

#include <QAbstractButton>
#include <QApplication>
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

// What the user does in the dialog: types `nome` and clicks "Save"; a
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
    void passo() {
        if (++passos > 500) {   // ten seconds: leave the dialogs, the test fails on what it finds
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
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
        if (auto* fd = qobject_cast<QFileDialog*>(m)) {
            auto* campo = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!digitou && campo && campo->isVisible()) {
                digitou = true;
                campo->clear();
                QTest::keyClicks(campo, nome);
                comeca();   // the question comes up while the click is being handled
                QPushButton* salvar = nullptr;
                for (QDialogButtonBox* caixa : fd->findChildren<QDialogButtonBox*>())
                    if (QPushButton* b = caixa->button(QDialogButtonBox::Save)) salvar = b;
                if (salvar) QTest::mouseClick(salvar, Qt::LeftButton);
                return;
            }
            if (respondeu) {
                QTest::keyClick(fd, Qt::Key_Escape);
                return;
            }
        }
        if (!digitou || m) comeca();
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
