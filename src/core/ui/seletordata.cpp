#include "core/ui/seletordata.h"

#include "core/ui/idioma.h"
#include "core/ui/messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <array>

namespace talvane::ui {

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");
// Where the eight digits of "dd/MM/yyyy" sit in the text.
constexpr std::array<int, 8> kPosicoes = {0, 1, 3, 4, 6, 7, 8, 9};

// The first digit of the part (day, month, year) that holds text position `p`.
int inicioDaParte(int p) {
    if (p <= 2) return 0;
    if (p <= 5) return 2;
    return 4;
}

} // namespace

SeletorData::SeletorData(QWidget* pai) : QDateEdit(pai) { configura(); }

SeletorData::SeletorData(const QDate& data, QWidget* pai) : QDateEdit(data, pai) { configura(); }

void SeletorData::configura() {
    // A click into the text places the cursor: the next digit starts a run there.
    lineEdit()->installEventFilter(this);
    // The names of days and months (long formats, the calendar pop-up) are
    // Portuguese even where the default locale was not set.
    setLocale(localeBrasil());
    setDisplayFormat(kFormato);
    setCalendarPopup(true);
}

void SeletorData::digitaDigito(QChar digito) {
    QLineEdit* e = lineEdit();
    if (inicio_ < 0 || e->hasSelectedText() || e->cursorPosition() != cursorEsperado_) {
        const int cursor = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        modelo_ = date().toString(kFormato);
        // From the end of the text the whole date is typed again.
        inicio_ = cursor >= int(modelo_.size()) ? 0 : inicioDaParte(cursor);
        digitos_.clear();
    }
    digitos_ += digito;
    QString texto = modelo_;
    for (int i = 0; i < digitos_.size(); ++i) texto[kPosicoes[inicio_ + i]] = digitos_.at(i);
    const int proximo = inicio_ + digitos_.size();
    const bool completo = proximo >= int(kPosicoes.size());
    const QDate nova = QDate::fromString(texto, kFormato);
    if (nova.isValid() && nova >= minimumDate() && nova <= maximumDate()) {
        setDate(nova);
        e->deselect();
        e->setCursorPosition(completo ? int(texto.size()) : kPosicoes[proximo]);
    } else if (completo) {
        // The whole date was typed and is no date: refused, the date kept.
        showError(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    }
    // After the year's last digit the next digit starts a new run.
    if (completo) inicio_ = -1;
    // Digits that make no date yet ("3" over the day of "15/02/2026" reads
    // 35/02) wait for the next ones: "31032026" ends on 31/03/2026.
    cursorEsperado_ = e->cursorPosition();
}

void SeletorData::keyPressEvent(QKeyEvent* evento) {
    const QString texto = evento->text();
    const bool digito = texto.size() == 1 && texto.at(0).isDigit() &&
                        !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!digito || isReadOnly() || displayFormat() != kFormato) {
        inicio_ = -1;
        QDateEdit::keyPressEvent(evento);
        return;
    }
    digitaDigito(texto.at(0));
    evento->accept();
}

void SeletorData::focusOutEvent(QFocusEvent* evento) {
    inicio_ = -1;
    QDateEdit::focusOutEvent(evento);
}

void SeletorData::mousePressEvent(QMouseEvent* evento) {
    inicio_ = -1;
    QDateEdit::mousePressEvent(evento);
}

bool SeletorData::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonPress) inicio_ = -1;
    return QDateEdit::eventFilter(objeto, evento);
}

SeletorData* seletorData(QWidget* pai, const QString& nome, const QDate& data) {
    auto* d = data.isValid() ? new SeletorData(data, pai) : new SeletorData(pai);
    d->setObjectName(nome);
    return d;
}

} // namespace talvane::ui
