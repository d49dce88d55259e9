#pragma once
// Test double of the message service: answers from a script, records all.
// A box, a question, a text asked for and a file chooser take the keyboard
// from the window the user is in and give it back as a real modal box does
// (scriptedmessages.cpp, comoCaixaModal).

#include "core/ui/messages.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QString>

namespace talvane::ui {

struct RecordedMessage {
    QString kind;     // "show", "notice", "ask", "askYesNoCancel", "input", "open", "save", "dir", "dialog"
    QString caption;
    QString text;
    Icon icon = Icon::None;
};

class ScriptedMessages : public MessageService {
public:
    ScriptedMessages();                     // installs itself
    ~ScriptedMessages() override;           // restores the previous service

    void show(const QString& caption, const QString& text, Icon icon) override;
    void notice(const QString& caption, const QString& text, Icon icon) override;
    bool ask(const QString& caption, const QString& text, Icon icon, bool defaultYes) override;
    int askYesNoCancel(const QString& caption, const QString& text, Icon icon) override;
    bool inputText(const QString& caption, const QString& prompt, QString* value, bool password) override;
    QString openFileName(const QString& caption, const QString& filter, const QString& dir) override;
    // Takes one entry of `files`; several files are separated by line breaks.
    QStringList openFileNames(const QString& caption, const QString& filter, const QString& dir) override;
    // Takes one entry of `files` and gives it `defaultSuffix` as the dialog
    // does (when its file name has no dot).
    QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                   const QString& defaultSuffix) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    int execDialog(QDialog* dialog) override;
    // Hands the box to `progresso` when a test set one (the box not shown
    // yet: the handler shows it, presses "Cancelar" or leaves it up); else
    // shows it, where a test may find it on the screen.
    void showProgress(QProgressDialog* box) override;
    std::function<void(QProgressDialog*)> progresso;

    // Script: answers are taken in order; when a queue is empty a question is
    // answered No, an input is cancelled, a file chooser is cancelled.
    QQueue<bool> answers;
    QQueue<int> answers3;
    QQueue<QString> inputs;
    QQueue<QString> files;
    // Modal windows: a handler per object name or class name, called with the
    // window shown (not blocking); it returns the window's result code. Without
    // a handler the window is rejected. The run ends as QDialog::exec() ends
    // (executaComoExec).
    QMap<QString, std::function<int(QDialog*)>> dialogs;

    // Runs `dialog` as QDialog::exec() does, with `resposta` in the place of
    // the user: the window is shown modal and `resposta` acts on it; unless it
    // ended the window itself (a button's accept(), done(), close(), a hide),
    // the window is ended with done() and the code `resposta` returned (no
    // `resposta`: rejected, as Esc at once). The result is the window's own,
    // as exec() returns it; a window that set Qt::WA_DeleteOnClose is deleted
    // before the call returns (a QPointer tells the caller), and one deleted
    // while `resposta` ran gives QDialog::Rejected.
    static int executaComoExec(QDialog* dialog, const std::function<int(QDialog*)>& resposta);

    QList<RecordedMessage> recorded;
    QStringList texts() const;               // texts of every recorded box and question
    bool saw(const QString& textPart) const; // some recorded text contains it
    void clear() { recorded.clear(); }

private:
    MessageService* previous_ = nullptr;
};

} // namespace talvane::ui
