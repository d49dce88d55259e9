#pragma once
// Every message box, confirmation, text input, file dialog and modal window of
// the client goes through this service. The desktop implementation shows Qt
// dialogs; tests install ScriptedMessages, which answers from a script and
// records what was shown, so no test ever blocks on a modal box.

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QProgressDialog;
class QWidget;

namespace talvane::ui {

enum class Icon { None, Information, Warning, Error, Question };

class MessageService {
public:
    virtual ~MessageService() = default;
    // A box with an OK button.
    virtual void show(const QString& caption, const QString& text, Icon icon) = 0;
    // A box that does not take the keyboard: what the user types next still
    // reaches the field he moved to, and the box stays until he closes it.
    // For refusals of typed input noticed on leaving a field.
    virtual void notice(const QString& caption, const QString& text, Icon icon) { show(caption, text, icon); }
    // A Yes/No question; `defaultYes` false preselects No. True means Yes.
    virtual bool ask(const QString& caption, const QString& text, Icon icon, bool defaultYes) = 0;
    // A Yes/No/Cancel question: 1 yes, 0 no, -1 cancel.
    virtual int askYesNoCancel(const QString& caption, const QString& text, Icon icon) = 0;
    // A line of text; false when cancelled.
    virtual bool inputText(const QString& caption, const QString& prompt, QString* value, bool password) = 0;
    // File and folder choosers; empty when cancelled.
    virtual QString openFileName(const QString& caption, const QString& filter, const QString& dir) = 0;
    // Several files at once; the default asks for one.
    virtual QStringList openFileNames(const QString& caption, const QString& filter, const QString& dir) {
        const QString f = openFileName(caption, filter, dir);
        return f.isEmpty() ? QStringList() : QStringList{f};
    }
    // The client's one save dialog. It gives a name typed without an
    // extension `defaultSuffix` ("xlsx", "pdf") before it checks the name, so
    // its question about replacing an existing file is asked about the file
    // that will be written, once; the caller adds nothing to the name it
    // returns (scripts/verifica-sql-janelas refuses a suffix added after it).
    virtual QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                           const QString& defaultSuffix) = 0;
    virtual QString existingDirectory(const QString& caption, const QString& dir) = 0;
    // Runs a window modally and returns its result code (QDialog::Accepted...).
    virtual int execDialog(QDialog* dialog) = 0;
    // The box of work under way that the user may stop with its "Cancelar"
    // (ui::EsperaRede's): shown, not run; the work goes on while it is up and
    // reads the cancel from the box. The desktop shows it; a test's service
    // answers it as the user would.
    virtual void showProgress(QProgressDialog* box);
};

MessageService& messages();
// Installs a service (not owned) and returns the previous one; nullptr restores the desktop one.
MessageService* setMessageService(MessageService* service);

// The system's usual boxes.
void showInfo(const QString& text, const QString& caption = QStringLiteral("Aviso"));
void showWarning(const QString& text, const QString& caption = QStringLiteral("Atenção"));
void showError(const QString& text, const QString& caption = QStringLiteral("Aviso"));
// The windows' usual notice: the text in an information box titled "Atenção".
inline void atencao(const QString& text) { showInfo(text, QStringLiteral("Atenção")); }
// An error as a box that leaves the keyboard where it is (MessageService::notice).
void showErrorNotice(const QString& text, const QString& caption = QStringLiteral("Aviso"));
// "Atenção", question icon, Yes/No with No preselected.
bool confirm(const QString& text, const QString& caption = QStringLiteral("Atenção"));
int execModal(QDialog* dialog);

// Parent for top-level dialogs: the window the user is in (the active one,
// else the modal window open), which a box is centred on, also when a rule of
// a dataset raised it; without one, the window set with setDialogParent (the
// main window once it exists).
QWidget* dialogParent();
void setDialogParent(QWidget* w);

} // namespace talvane::ui
