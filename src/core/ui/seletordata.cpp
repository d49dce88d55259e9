#include "core/ui/seletordata.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"

#include "core/ui/comando.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/idioma.h"
#include "core/ui/messages.h"
#include "core/ui/nomecampo.h"
#include "core/ui/recusas.h"

#include <QFocusEvent>
#include <algorithm>
#include <memory>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace talvane::ui {

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");
const QString kFormatoHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Where a format made only of fixed-width numbers (dd, MM, yyyy, HH, mm, ss)
// puts its digits in the text, and where each of its parts starts and ends.
struct Digitos {
    bool numerico = false;
    QList<int> posicoes;     // text position of each digit
    QList<int> inicioParte;  // index of the first digit of each part
    QList<int> fimParte;     // text position just after each part
};

Digitos analisa(const QString& formato) {
    Digitos d;
    int texto = 0;
    for (int i = 0; i < formato.size();) {
        const QChar ch = formato.at(i);
        if (ch == QLatin1Char('\'')) return {};
        if (!ch.isLetter()) {
            ++texto;
            ++i;
            continue;
        }
        int n = 1;
        while (i + n < formato.size() && formato.at(i + n) == ch) ++n;
        const bool largura = ch == QLatin1Char('y') ? n == 4 : n == 2;
        if (!QStringLiteral("dMyHhms").contains(ch) || !largura) return {};
        d.inicioParte << int(d.posicoes.size());
        for (int k = 0; k < n; ++k) d.posicoes << texto + k;
        texto += n;
        d.fimParte << texto;
        i += n;
    }
    d.numerico = !d.posicoes.isEmpty();
    return d;
}

// The first digit of the part that holds text position `p`.
int inicioDaParte(const Digitos& d, int p) {
    for (int i = 0; i < d.fimParte.size(); ++i)
        if (p <= d.fimParte.at(i)) return d.inicioParte.at(i);
    return 0;
}

bool soData(const QDateTimeEdit* editor) {
    return !(editor->displayedSections() & QDateTimeEdit::TimeSections_Mask);
}

} // namespace

// ---- typing digits ------------------------------------------------------------------------------

void DigitacaoData::digita(QDateTimeEdit* editor, QChar digito) {
    const QString formato = editor->displayFormat();
    const Digitos partes = analisa(formato);
    QLineEdit* e = editor->findChild<QLineEdit*>();
    if (inicio_ < 0 || e->hasSelectedText() || e->cursorPosition() != cursorEsperado_) {
        // Digits of another run left unfinished are refused before this one starts.
        if (inicio_ >= 0 && !termina(editor)) return;
        const bool selecao = e->hasSelectedText();
        const int cursor = selecao ? e->selectionStart() : e->cursorPosition();
        valorAntes_ = soData(editor) ? QDateTime(editor->date(), QTime(0, 0)) : editor->dateTime();
        modelo_ = soData(editor) ? editor->date().toString(formato) : editor->dateTime().toString(formato);
        // From the end of the text the whole value is typed again.
        inicio_ = cursor >= int(modelo_.size()) ? 0 : inicioDaParte(partes, cursor);
        if (selecao) {
            // What is typed over a selection replaces it whole: its digits are blanks until typed.
            const int fim = e->selectionStart() + int(e->selectedText().size());
            for (const int p : partes.posicoes)
                if (p >= e->selectionStart() && p < fim) modelo_[p] = QLatin1Char('_');
            e->deselect();
        }
        digitos_.clear();
    }
    digitos_ += digito;
    aplica(editor);
}

void DigitacaoData::aplica(QDateTimeEdit* editor) {
    const QString formato = editor->displayFormat();
    const Digitos partes = analisa(formato);
    QLineEdit* e = editor->findChild<QLineEdit*>();
    QString texto = modelo_;
    for (int i = 0; i < digitos_.size(); ++i) texto[partes.posicoes.at(inicio_ + i)] = digitos_.at(i);
    const int proximo = inicio_ + int(digitos_.size());
    const bool completo = proximo >= int(partes.posicoes.size());
    bool valido = false;
    if (soData(editor)) {
        // A date alone: no clock time, so no day is lost to a change of summer time.
        const QDate nova = QDate::fromString(texto, formato);
        valido = nova.isValid() && nova >= editor->minimumDate() && nova <= editor->maximumDate();
        if (valido) editor->setDate(nova);
    } else {
        const QDateTime nova = QDateTime::fromString(texto, formato);
        valido = nova.isValid() && nova >= editor->minimumDateTime() && nova <= editor->maximumDateTime();
        if (valido) editor->setDateTime(nova);
    }
    feito_ = valido;
    if (valido) {
        retiraRecusa(editor);
        e->deselect();
        e->setCursorPosition(completo ? int(texto.size()) : partes.posicoes.at(proximo));
    } else if (completo) {
        // The whole value was typed and is no date: refused, the value as before the run.
        recusa(editor, texto);
        return;
    }
    // After the last digit the next digit starts a new run.
    if (completo) inicio_ = -1;
    // Digits that make no date yet ("3" over the day of "15/02/2026" reads
    // 35/02) wait for the next ones: "31032026" ends on 31/03/2026.
    cursorEsperado_ = e->cursorPosition();
}

void DigitacaoData::recusa(QDateTimeEdit* editor, const QString& texto) {
    inicio_ = -1;
    feito_ = true;
    if (soData(editor)) editor->setDate(valorAntes_.date());
    else editor->setDateTime(valorAntes_);
    // The date shown selected: what is typed next replaces it whole.
    if (QLineEdit* e = editor->findChild<QLineEdit*>(); e && editor->hasFocus()) e->selectAll();
    const QString campo = nomeDoCampo(editor);
    const QString msg = mensagemDataInvalida(texto);
    mostraRecusa(editor, campo.isEmpty() ? msg : QStringLiteral("Campo %1: %2").arg(campo, msg));
}

bool DigitacaoData::separador(QDateTimeEdit* editor) {
    // Not within a run (the cursor placed by a click): Qt's own step to the next part.
    if (inicio_ < 0) return false;
    const Digitos partes = analisa(editor->displayFormat());
    const int proximo = inicio_ + int(digitos_.size());
    int parte = 0;
    while (parte + 1 < partes.inicioParte.size() && partes.inicioParte.at(parte + 1) <= proximo) ++parte;
    const int inicioParte = partes.inicioParte.at(parte);
    // At the start of a part (the one before typed whole): the separator the
    // clerk types between the parts, nothing more to do.
    if (proximo == inicioParte || proximo >= int(partes.posicoes.size())) return true;
    const int fimParte = parte + 1 < partes.inicioParte.size() ? partes.inicioParte.at(parte + 1)
                                                               : int(partes.posicoes.size());
    const int tamanho = fimParte - inicioParte;
    // A day, month, hour... typed with one digit ("4/" is April): the digit
    // becomes the part's last, after a zero. A year cut short is no date:
    // refused, as any digits that make none.
    if (tamanho != 2) {
        termina(editor);
        return true;
    }
    digitos_.insert(inicioParte - inicio_, QLatin1Char('0'));
    aplica(editor);
    return true;
}

bool DigitacaoData::termina(QDateTimeEdit* editor) {
    if (inicio_ < 0) return true;
    if (feito_) {
        inicio_ = -1;
        return true;
    }
    QString texto = modelo_;
    const Digitos partes = analisa(editor->displayFormat());
    for (int i = 0; i < digitos_.size(); ++i) texto[partes.posicoes.at(inicio_ + i)] = digitos_.at(i);
    recusa(editor, texto);
    return false;
}

bool DigitacaoData::tecla(QDateTimeEdit* editor, QKeyEvent* evento) {
    const QString texto = evento->text();
    const bool simples = texto.size() == 1 &&
                         !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digito = simples && texto.at(0).isDigit();
    const bool numerico = !editor->isReadOnly() && analisa(editor->displayFormat()).numerico;
    // The separator between the parts ("28/02/2027" typed with its slashes).
    if (simples && numerico && !texto.at(0).isLetterOrNumber() && !texto.at(0).isSpace() &&
        editor->displayFormat().contains(texto.at(0)) && separador(editor)) {
        evento->accept();
        return true;
    }
    if (!digito || !numerico) {
        // Any other key but a modifier ends the run: digits that made no date are refused.
        switch (evento->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta: break;
        default: termina(editor);
        }
        return false;
    }
    digita(editor, texto.at(0));
    evento->accept();
    return true;
}

void DigitacaoData::entrou(QDateTimeEdit* editor, QFocusEvent*) {
    inicio_ = -1;
    feito_ = true;
    if (!formatoPalavras_.isEmpty() || editor->isReadOnly() || analisa(editor->displayFormat()).numerico) return;
    // Edited in digits; kept as wide as it was, so the window does not move.
    formatoPalavras_ = editor->displayFormat();
    larguraMinima_ = editor->minimumWidth();
    editor->setMinimumWidth(std::max(larguraMinima_, editor->width()));
    editor->setDisplayFormat(formatoDigitos_);
}

void DigitacaoData::saiu(QDateTimeEdit* editor, QFocusEvent* evento) {
    // The calendar pop-up takes the keyboard for a while: still editing.
    if (evento->reason() == Qt::PopupFocusReason) return;
    termina(editor);
    if (formatoPalavras_.isEmpty()) return;
    editor->setDisplayFormat(formatoPalavras_);
    editor->setMinimumWidth(larguraMinima_);
    formatoPalavras_.clear();
}

// ---- the date picker ---------------------------------------------------------------------------

SeletorData::SeletorData(QWidget* pai) : QDateEdit(pai), digitacao_(kFormato) { configura(); }

SeletorData::SeletorData(const QDate& data, QWidget* pai) : QDateEdit(data, pai), digitacao_(kFormato) { configura(); }

void SeletorData::configura() {
    // A click into the text places the cursor: the next digit starts a run there.
    lineEdit()->installEventFilter(this);
    // The names of days and months (long formats, the calendar pop-up) are
    // Portuguese even where the default locale was not set.
    setLocale(localeBrasil());
    setDisplayFormat(kFormato);
    setCalendarPopup(true);
    vista_ = date();
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Enter reads the text again and tells the same date: nothing changed,
        // a refusal of typed digits still stands.
        if (d == vista_) return;
        vista_ = d;
        if (digitando_) {
            pendente_ = true;
            return;
        }
        pendente_ = false;
        // A date chosen otherwise (the calendar, the arrows): a refusal of typed digits is over.
        retiraRecusa(this);
        emit dataTerminada(d);
    });
    connect(this, &QAbstractSpinBox::editingFinished, this, &SeletorData::terminaDigitacao);
}

bool SeletorData::terminaDigitacao() {
    bool ok = true;
    {
        // A refused run puts the date back: that is no date finished.
        const QScopedValueRollback<bool> digito(digitando_, true);
        if (!pendente_) antes_ = date();
        ok = digitacao_.termina(this);
    }
    if (!pendente_) return ok;
    pendente_ = false;
    if (date() != antes_) emit dataTerminada(date());
    return ok;
}

void SeletorData::keyPressEvent(QKeyEvent* evento) {
    {
        const QScopedValueRollback<bool> digito(digitando_, true);
        if (!pendente_) antes_ = date();
        if (digitacao_.tecla(this, evento)) return;
    }
    QDateEdit::keyPressEvent(evento);
}

void SeletorData::focusInEvent(QFocusEvent* evento) {
    digitacao_.entrou(this, evento);
    QDateEdit::focusInEvent(evento);
}

void SeletorData::focusOutEvent(QFocusEvent* evento) {
    // Leaving ends the digits (the calendar pop-up is no leaving): a date they finished runs its
    // rules now; digits that made no date are refused and the date before them comes back.
    if (evento->reason() != Qt::PopupFocusReason) terminaDigitacao();
    digitacao_.saiu(this, evento);
    QDateEdit::focusOutEvent(evento);
}

void SeletorData::mousePressEvent(QMouseEvent* evento) {
    terminaDigitacao();
    QDateEdit::mousePressEvent(evento);
}

bool SeletorData::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonPress) terminaDigitacao();
    return QDateEdit::eventFilter(objeto, evento);
}

// ---- the date and time picker ------------------------------------------------------------------

SeletorDataHora::SeletorDataHora(QWidget* pai) : QDateTimeEdit(pai), digitacao_(kFormatoHora) {
    lineEdit()->installEventFilter(this);
    setLocale(localeBrasil());
    setDisplayFormat(kFormatoHora);
    setCalendarPopup(true);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { digitacao_.termina(this); });
}

void SeletorDataHora::keyPressEvent(QKeyEvent* evento) {
    if (!digitacao_.tecla(this, evento)) QDateTimeEdit::keyPressEvent(evento);
}

void SeletorDataHora::focusInEvent(QFocusEvent* evento) {
    digitacao_.entrou(this, evento);
    QDateTimeEdit::focusInEvent(evento);
}

void SeletorDataHora::focusOutEvent(QFocusEvent* evento) {
    digitacao_.saiu(this, evento);
    QDateTimeEdit::focusOutEvent(evento);
}

void SeletorDataHora::mousePressEvent(QMouseEvent* evento) {
    digitacao_.termina(this);
    QDateTimeEdit::mousePressEvent(evento);
}

bool SeletorDataHora::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lineEdit() && evento->type() == QEvent::MouseButtonPress) digitacao_.termina(this);
    return QDateTimeEdit::eventFilter(objeto, evento);
}

SeletorData* seletorData(QWidget* pai, const QString& nome, const QDate& data) {
    auto* d = data.isValid() ? new SeletorData(data, pai) : new SeletorData(pai);
    d->setObjectName(nome);
    return d;
}

void aoTerminarData(QDateEdit* data, std::function<void(const QDate&)> regra) {
    auto roda = [data, regra = std::move(regra)](const QDate& d) {
        if (data->hasFocus()) rodaComando(data, {access::Tag::Nenhuma, Ampulheta::Nao, true, false}, [&] { regra(d); });
        else executa([&] { regra(d); });
    };
    if (auto* seletor = qobject_cast<SeletorData*>(data)) {
        QObject::connect(seletor, &SeletorData::dataTerminada, seletor, roda);
        return;
    }
    // A plain date edit: what is typed into it waits for its editing to end.
    auto pendente = std::make_shared<bool>(false);
    QObject::connect(data, &QDateEdit::dateChanged, data, [data, pendente, roda](const QDate& d) {
        if (data->hasFocus()) {
            *pendente = true;
            return;
        }
        *pendente = false;
        roda(d);
    });
    QObject::connect(data, &QAbstractSpinBox::editingFinished, data, [data, pendente, roda] {
        if (!*pendente) return;
        *pendente = false;
        roda(data->date());
    });
}

void recusaImpedeGravacao(QDateTimeEdit* seletor, data::ClientDataSet* ds) {
    ds->pendingRefusal.liga(seletor, [seletor](data::ClientDataSet&) {
        if (!recusaAberta(seletor)) return;
        devolveAoCampo(seletor);
        trazRecusaAFrente(seletor);
        throw data::Abort();
    });
}

} // namespace talvane::ui
