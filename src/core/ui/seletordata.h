#pragma once
// The date pickers of the windows' filters and dialogs (dates not bound to a
// field; bound dates use campoData of core/ui/formkit.h): dd/mm/yyyy with
// the calendar pop-up, in Portuguese, and typed digits always reach them.
//
// Qt's own date edit refuses a digit typed into a part of the date that is
// already full, so a click into "15/12/2026" followed by "15032024" changed
// nothing and only the arrows and the calendar worked; and it checks a typed
// day against the month shown, so "31" over a February date went astray.
// Here digits are typed over the date as over the masked date fields: a run
// of digits starts at the first digit of the part the cursor is in (the day,
// the month, the year, and for a date and time the hours, minutes and
// seconds; the day from the end of the text) and replaces the digits one by
// one; the value changes as soon as the digits typed so far make a valid
// one. The format's separators may be typed between the parts ("28/02/2027"):
// a day or month of one digit before its separator is read with a zero
// before it ("15/4/2027" is 15/04/2027). Digits typed over a selected text replace it whole: its digits count as
// blanks until typed, so a date typed over a selected date passes through no
// other date on the way. A run that makes no date ("31022024", or digits left
// unfinished when the typing ends) is refused with the masked fields' message,
// naming the picker by its label, and the value goes back to what it was
// before the run: no value the digits passed through stays.
//
// A picker shown in words ("terça-feira, 15 de dezembro de 2026") is edited
// as dd/mm/yyyy while it has the keyboard and shown in words again when it
// loses it, so digits reach it like any other.
//
// While digits are typed the date passes through values the clerk never
// meant ("0" over 17/12/2026 is already 07/12/2026). A rule that belongs to
// the date (a message, a refusal, moving another date to keep a period in
// order) waits for the date to be finished: ui::aoTerminarData runs it when
// the date is set by the program, chosen in the calendar or stepped by the
// arrows, and after typed digits only once the typing ends (Enter, the focus
// leaving, or a command, which commits the focused picker first).

#include <QDate>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QString>

#include <functional>
#include <utility>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::ui {

// The typing of digits shared by both pickers: the run being typed and the
// format shown in words while the picker is edited in digits.
class DigitacaoData {
public:
    explicit DigitacaoData(QString formatoDigitos) : formatoDigitos_(std::move(formatoDigitos)) {}
    // True when the key was a digit and was taken.
    bool tecla(QDateTimeEdit* editor, QKeyEvent* evento);
    void entrou(QDateTimeEdit* editor, QFocusEvent* evento);
    void saiu(QDateTimeEdit* editor, QFocusEvent* evento);
    // Ends the run being typed (Enter, the focus leaving, a click, a command):
    // digits that have not made a date are refused and the value goes back to
    // what it was before them. False when refused.
    bool termina(QDateTimeEdit* editor);

private:
    void digita(QDateTimeEdit* editor, QChar digito);
    // The digits typed so far shown as the value when they make one.
    void aplica(QDateTimeEdit* editor);
    // A separator of the format typed within a run; true when taken.
    bool separador(QDateTimeEdit* editor);
    void recusa(QDateTimeEdit* editor, const QString& texto);

    QString formatoDigitos_;     // the digits' format used while the picker is shown in words
    QString formatoPalavras_;    // the words' format put aside while editing; empty when none
    int larguraMinima_ = 0;      // the picker's own minimum width, put back with the words
    // The run of digits being typed: the text when it started (the digits of
    // a selection typed over as blanks), the value then, the index of the
    // first digit it replaces, the digits so far, where the cursor was left
    // after the last one, and whether those digits made the value shown.
    QString modelo_;
    QDateTime valorAntes_;
    int inicio_ = -1;
    QString digitos_;
    int cursorEsperado_ = -1;
    bool feito_ = true;
};

class SeletorData : public QDateEdit {
    Q_OBJECT
public:
    explicit SeletorData(QWidget* pai = nullptr);
    SeletorData(const QDate& data, QWidget* pai = nullptr);

    // Ends the typing of digits: a date they changed is finished now; digits
    // that made no date are refused (false), the date as it was before them.
    bool terminaDigitacao();

signals:
    // The date once finished (see above); after typed digits, only when
    // they changed it.
    void dataTerminada(const QDate& data);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void configura();
    DigitacaoData digitacao_;
    bool digitando_ = false;   // a typed digit is being applied
    bool pendente_ = false;    // typed digits changed the date, not finished yet
    QDate antes_;              // the date finished last, before the digits
    QDate vista_;              // the date last told by dateChanged
};

// A date and time (dd/MM/yyyy HH:mm:ss) typed the same way.
class SeletorDataHora : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit SeletorDataHora(QWidget* pai = nullptr);

    // As SeletorData::terminaDigitacao.
    bool terminaDigitacao() { return digitacao_.termina(this); }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    DigitacaoData digitacao_;
};

// Runs `regra` with the finished date of `data` (SeletorData::dataTerminada;
// a plain date edit: a change while it has the keyboard waits for its editing
// to finish), under the error guard; a date the user finished runs as a
// command of the picker's window (the level, the focused editor committed).
void aoTerminarData(QDateEdit* data, std::function<void(const QDate&)> regra);

// For a picker whose date its window writes into a record of `ds`: while
// a refusal of digits typed into `seletor` stands (recusaAberta), `ds` posts
// nothing, whatever asks for the post, as with a bound field's refusal
// (ClientDataSet::pendingRefusal): the keys go back to the picker, its box
// comes in front and the post stops (data::Abort), the record in edit.
void recusaImpedeGravacao(QDateTimeEdit* seletor, data::ClientDataSet* ds);

// A picker named `nome` showing `data` (1 January 2000, Qt's default, when
// the date is invalid: the windows set their own dates when shown).
SeletorData* seletorData(QWidget* pai, const QString& nome, const QDate& data = QDate());

} // namespace talvane::ui
