#pragma once
// The date picker of the windows' filters and dialogs (dates not bound to a
// field; bound dates use campoData of core/ui/formkit.h): dd/mm/yyyy with
// the calendar pop-up, in Portuguese, and typed digits always reach it.
//
// Qt's own date edit refuses a digit typed into a part of the date that is
// already full, so a click into "15/12/2026" followed by "15032024" changed
// nothing and only the arrows and the calendar worked; and it checks a typed
// day against the month shown, so "31" over a February date went astray.
// Here digits are typed over the date as over the masked date fields: a run
// of digits starts at the first digit of the part the cursor is in (the day,
// the month or the year; the day from the end of the text) and replaces the
// date's digits one by one; the date changes as soon as the digits typed so
// far make a valid date. A complete run that makes no date ("31022024") is
// refused with the masked fields' message and the date stays as it was.

#include <QDate>
#include <QDateEdit>
#include <QString>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace talvane::ui {

class SeletorData : public QDateEdit {
    Q_OBJECT
public:
    explicit SeletorData(QWidget* pai = nullptr);
    SeletorData(const QDate& data, QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void configura();
    void digitaDigito(QChar digito);

    // The run of digits being typed: the date's text when it started, the
    // index (0-7) of the first digit it replaces, the digits so far and where
    // the cursor was left after the last one.
    QString modelo_;
    int inicio_ = -1;
    QString digitos_;
    int cursorEsperado_ = -1;
};

// A picker named `nome` showing `data` (1 January 2000, Qt's default, when
// the date is invalid: the windows set their own dates when shown).
SeletorData* seletorData(QWidget* pai, const QString& nome, const QDate& data = QDate());

} // namespace talvane::ui
