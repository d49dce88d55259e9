#include "core/ui/dbcontrols.h"

#include "core/data/connection.h"
#include "core/data/recusa.h"
#include "core/data/textocoluna.h"
#include "core/format/brformat.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/messages.h"
#include "core/ui/nomecampo.h"
#include "core/ui/recusas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <cmath>

namespace talvane::ui {

using data::ClientDataSet;
using data::DataSource;
using data::Field;
using data::FieldType;

// ---- typed text ------------------------------------------------------------------

QString fieldEditText(const Field& f, const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    switch (f.dataType()) {
    case FieldType::Date: return fmt::date(data::coerceToFieldType(v, FieldType::Date).toDate());
    case FieldType::DateTime: {
        const QDateTime dt = data::coerceToFieldType(v, FieldType::DateTime).toDateTime();
        if (dt.time() == QTime(0, 0)) return fmt::date(dt.date());
        return dt.time().second() == 0 ? fmt::date(dt.date()) + QLatin1Char(' ') + fmt::time(dt.time()) : fmt::dateTime(dt);
    }
    case FieldType::Time: {
        const QTime t = data::coerceToFieldType(v, FieldType::Time).toTime();
        return t.second() == 0 ? fmt::time(t) : t.toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::Float: return fmt::decimal(v.toDouble());
    case FieldType::Currency: return fmt::number(v.toDouble(), 2);
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case FieldType::Blob: return QString();
    default: return v.toString();
    }
}

static bool hasDigit(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// A time as typed: with the colon ("9:00", "09:00", "09:00:30") or as digits
// alone, the way a date is typed into its mask: "900" and "0900" (hour and
// minutes), "090030" (and seconds).
static QTime horaDigitada(const QString& t) {
    bool soDigitos = !t.isEmpty();
    for (const QChar c : t) soDigitos = soDigitos && c.unicode() >= '0' && c.unicode() <= '9';
    if (!soDigitos) return fmt::parseTime(t);
    switch (t.size()) {
    case 3: return QTime(t.left(1).toInt(), t.mid(1).toInt());
    case 4: return QTime(t.left(2).toInt(), t.mid(2).toInt());
    case 6: return QTime(t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4).toInt());
    default: return QTime();
    }
}

QString mensagemDataInvalida(const QString& texto) { return QStringLiteral("'%1' não é uma data válida.").arg(texto); }

// The refusal of a text longer than its column, naming the field and its
// length: a text is never cut without a word.
static QString mensagemTextoLongo(const QString& campo, qsizetype tamanho, int limite) {
    return data::textoMaiorQueCampo(campo, tamanho, limite) + QStringLiteral("; o campo ficou como estava.");
}

bool parseFieldText(const Field& f, const QString& text, QVariant* value, QString* error) {
    const QString t = text.trimmed();
    auto fail = [&](const QString& msg) {
        if (error) *error = msg;
        return false;
    };
    QVariant v;
    const FieldType type = f.dataType();
    const bool temporal = type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time;
    // Blank text, or a date/time mask with nothing typed, is null.
    if (t.isEmpty() || (temporal && !hasDigit(t))) {
        if (value) *value = QVariant();
        return true;
    }
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        const qint64 i = t.toLongLong(&ok);
        if (!ok || (type == FieldType::Integer && (i < INT_MIN || i > INT_MAX)))
            return fail(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
        v = type == FieldType::Integer ? QVariant(int(i)) : QVariant(i);
        break;
    }
    case FieldType::Float:
    case FieldType::Currency: {
        double d = 0;
        if (!fmt::parseNumber(t, &d) || !std::isfinite(d)) return fail(QStringLiteral("'%1' não é um valor numérico válido.").arg(t));
        v = d;
        break;
    }
    case FieldType::Date: {
        const QDate d = fmt::parseDate(t);
        if (!d.isValid()) return fail(mensagemDataInvalida(t));
        v = d;
        break;
    }
    case FieldType::DateTime: {
        const int sp = int(t.indexOf(QLatin1Char(' ')));
        const QDate d = fmt::parseDate(sp < 0 ? t : t.left(sp));
        QTime tm(0, 0);
        if (sp >= 0) tm = horaDigitada(t.mid(sp + 1).trimmed());
        if (!d.isValid() || !tm.isValid()) return fail(QStringLiteral("'%1' não é uma data e hora válida.").arg(t));
        v = QDateTime(d, tm);
        break;
    }
    case FieldType::Time: {
        const QTime tm = horaDigitada(t);
        if (!tm.isValid()) return fail(QStringLiteral("'%1' não é uma hora válida.").arg(t));
        v = tm;
        break;
    }
    case FieldType::Boolean: {
        const QString s = t.toLower();
        if (s == QLatin1String("sim") || s == QLatin1String("s") || s == QLatin1String("true") || s == QLatin1String("1") ||
            s == QLatin1String("verdadeiro"))
            v = true;
        else if (s == QStringLiteral("não") || s == QLatin1String("nao") || s == QLatin1String("n") ||
                 s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("falso"))
            v = false;
        else
            return fail(QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(t, f.fieldName()));
        break;
    }
    default:
        if (type == FieldType::String && f.size() > 0 && text.size() > f.size())
            return fail(
                mensagemTextoLongo(f.displayLabel.isEmpty() ? f.fieldName() : f.displayLabel, text.size(), f.size()));
        v = text; // texts as typed, blanks included
        break;
    }
    if (value) *value = v;
    return true;
}

// Two values of a field are the same (nulls equal only to nulls).
static bool sameValue(const Field& f, const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn) return an == bn;
    const QVariant ca = f.coerce(a), cb = f.coerce(b);
    if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Currency)
        return qFuzzyCompare(ca.toDouble() + 1.0, cb.toDouble() + 1.0);
    return ca == cb;
}

// Keys compare by their text, so an int key matches a 64-bit or text one.
static bool sameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return false;
    return a.toString() == b.toString();
}

// ---- base binding ---------------------------------------------------------------------

FieldBinding::FieldBinding(QWidget* widget, DataSource* source, const QString& fieldName)
    : QObject(widget), widget_(widget), source_(source), fieldName_(fieldName) {
    if (FieldBinding* old = bindingOf(widget); old && old != this) delete old;
    setObjectName(QStringLiteral("binding:") + fieldName);
    if (source) {
        auto r = [this] { refresh(); };
        connect(source, &DataSource::stateChanged, this, r);
        connect(source, &DataSource::scrolled, this, r);
        connect(source, &DataSource::recordChanged, this, r);
        connect(source, &DataSource::dataReset, this, r);
        // A dataset or source that goes away empties the widget on the next
        // pass of the event loop, not at once: it goes away as often as not
        // while its window deletes its children (the module, made first, goes
        // first), and a widget touched then reaches siblings already freed.
        // When the widget goes in the same teardown, this binding goes with it
        // and the call with them.
        auto rLogo = [this] {
            QMetaObject::invokeMethod(
                this, [this] { refresh(); }, Qt::QueuedConnection);
        };
        connect(source, &DataSource::dataSetChanged, this, [this, r, rLogo] {
            vigiaGravacao();
            if (source_ && source_->dataSet()) r();
            else rLogo();
        });
        vigiaGravacao();
        connect(source, &QObject::destroyed, this, [this, rLogo] {
            source_ = nullptr;
            rLogo();
        });
    }
}

FieldBinding::~FieldBinding() = default;

void devolveAoCampo(QWidget* campo) {
    for (QWidget* w = campo; w && !w->isWindow(); w = w->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!pilha || pilha->currentWidget() == w) continue;
        if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
            const QSignalBlocker quieto(abas);
            abas->setCurrentWidget(w);
        } else {
            const QSignalBlocker quieto(pilha);
            pilha->setCurrentWidget(w);
        }
    }
    if (campo->isVisible() && campo->isEnabled() && !campo->hasFocus()) campo->setFocus(Qt::OtherFocusReason);
}

QWidget* editorDoCampo(QWidget* janela, const QString& campo) {
    if (!janela || campo.isEmpty()) return nullptr;
    QWidget* escondido = nullptr;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        const FieldBinding* b = bindingOf(w);
        if (!b || b->fieldName().compare(campo, Qt::CaseInsensitive) != 0) continue;
        if (w->isVisibleTo(janela)) return w;
        if (!escondido) escondido = w;
    }
    return escondido;
}

void mostraRecusa(const data::Recusa& r, QWidget* janela) {
    messages().show(r.titulo, r.texto, r.alerta ? Icon::Warning : Icon::Information);
    if (QWidget* e = editorDoCampo(janela, r.campo)) devolveAoCampo(e);
}

void FieldBinding::vigiaGravacao() {
    vigia_.desliga();
    ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (ds) vigia_ = ds->pendingRefusal.liga(this, [this](ClientDataSet& d) { barraGravacao(d); });
}

void FieldBinding::barraGravacao(ClientDataSet& ds) {
    if (updating_ || !source_ || source_->activeDataSet() != &ds || (!holdsRefusal() && !typingPending())) return;
    // The typing is read as a command reads it: refused again (no second box
    // while its box is open), or a value after all, written before the post.
    if (confirmaCampo(this)) return;
    devolveAoCampo(widget_);
    throw data::Abort();
}

Field* FieldBinding::field() const {
    DataSource* s = source_.data();
    ClientDataSet* ds = s ? s->activeDataSet() : nullptr;
    return ds ? ds->findField(fieldName_) : nullptr;
}

bool FieldBinding::computeReadOnly(const Field* f) const {
    if (ownReadOnly_ || !f) return true;
    DataSource* s = source_.data();
    ClientDataSet* ds = f->dataSet();
    if (!s || !ds->active() || ds->readOnly()) return true;
    if (!f->isData() || f->readOnly) return true;
    return !s->autoEdit() && !ds->isEditing();
}

bool FieldBinding::acceptsInput() const { return !computeReadOnly(field()); }

void FieldBinding::setReadOnly(bool on) {
    ownReadOnly_ = on;
    refresh();
}

void FieldBinding::refresh() {
    if (updating_) return;
    QScopedValueRollback<bool> guard(updating_, true);
    Field* f = field();
    setWidgetReadOnly(computeReadOnly(f));
    showValue(f && f->dataSet()->active() ? f : nullptr);
}

bool FieldBinding::beginUserEdit() {
    Field* f = field();
    if (computeReadOnly(f)) {
        refresh();
        return false;
    }
    ClientDataSet* ds = f->dataSet();
    if (ds->isEditing()) return true;
    bool ok = false;
    {
        QScopedValueRollback<bool> guard(updating_, true);
        try {
            ds->edit();
            ok = ds->isEditing();
        } catch (const data::Abort&) {
        } catch (const data::DatabaseError& e) {
            updating_ = false;
            showError(e.message());
        }
    }
    if (!ok) refresh();
    return ok;
}

bool FieldBinding::writeValue(const QVariant& value) {
    Field* f = field();
    if (computeReadOnly(f)) {
        refresh();
        return false;
    }
    ClientDataSet* ds = f->dataSet();
    // Choosing the value already there changes nothing and starts no edit.
    if (!ds->isEditing() && sameValue(*f, f->value(), value)) return true;
    QString error;
    bool ok = false;
    {
        QScopedValueRollback<bool> guard(updating_, true);
        try {
            if (!ds->isEditing()) ds->edit();
            if (Field* ef = field()) {
                ef->setValue(value);
                ok = true;
            }
        } catch (const data::Abort&) {
        } catch (const data::DatabaseError& e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) showError(error);
    if (!ok) refresh();
    return ok;
}

void FieldBinding::reject(const QString& message) {
    announceRefusal(message);
    refresh();
}

void FieldBinding::announceRefusal(const QString& message) {
    // A box that leaves the keyboard alone: the refusal comes as the user
    // moves on, and his next keystrokes belong to the field he moved to. Refused
    // while the focus left for a button, that button's click runs nothing.
    mostraRecusa(widget_, message);
}

namespace {

QString semAtalho(QString t) {
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

bool layoutContem(const QLayout* l, const QWidget* w) {
    if (!l) return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (!it) continue;
        if (it->widget() == w || layoutContem(it->layout(), w)) return true;
    }
    return false;
}

// The label a layout shows for `w`: its form row's label, or the label
// standing right before it in a row of controls.
QString rotuloNoLayout(const QLayout* l, const QWidget* w) {
    if (!l) return QString();
    if (auto* f = qobject_cast<const QFormLayout*>(l)) {
        for (int r = 0; r < f->rowCount(); ++r) {
            QLayoutItem* campo = f->itemAt(r, QFormLayout::FieldRole);
            if (!campo || (campo->widget() != w && !layoutContem(campo->layout(), w))) continue;
            QLayoutItem* rotulo = f->itemAt(r, QFormLayout::LabelRole);
            if (auto* lb = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr) {
                if (!semAtalho(lb->text()).isEmpty()) return semAtalho(lb->text());
            }
            break;
        }
    }
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (!it) continue;
        if (it->widget() == w && i > 0 && qobject_cast<const QBoxLayout*>(l)) {
            QLayoutItem* antes = l->itemAt(i - 1);
            if (auto* lb = antes ? qobject_cast<QLabel*>(antes->widget()) : nullptr)
                if (!semAtalho(lb->text()).isEmpty()) return semAtalho(lb->text());
        }
        const QString r = rotuloNoLayout(it->layout(), w);
        if (!r.isEmpty()) return r;
    }
    return QString();
}

} // namespace

QString nomeDoCampo(const QWidget* campo) {
    if (!campo) return QString();
    if (QWidget* janela = campo->window())
        for (QLabel* lb : janela->findChildren<QLabel*>())
            if (lb->buddy() == campo && !semAtalho(lb->text()).isEmpty()) return semAtalho(lb->text());
    if (campo->isWindow()) return QString();
    for (QWidget* p = campo->parentWidget(); p; p = p->parentWidget()) {
        const QString r = rotuloNoLayout(p->layout(), campo);
        if (!r.isEmpty()) return r;
        if (p->isWindow()) break;
    }
    return QString();
}

QString FieldBinding::caption() const {
    // A label that names the widget as its buddy, the label of its form row
    // or the label before it; else the field's own title, else its name.
    if (const QString r = nomeDoCampo(widget_); !r.isEmpty()) return r;
    if (const Field* f = field(); f && !f->displayLabel.isEmpty()) return f->displayLabel;
    return fieldName_;
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event) {
    if (blockInput_ && watched == widget_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int k = static_cast<QKeyEvent*>(event)->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

FieldBinding* bindingOf(const QWidget* widget) {
    if (!widget) return nullptr;
    return widget->findChild<FieldBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

// ---- line edits: text, number, date, telephone ------------------------------------------

QString phoneDigits(const QString& text) {
    QString d;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) d += c;
    return d;
}

class LineEditBinding : public FieldBinding {
public:
    enum Kind { Text, Number, Date, Phone };

    LineEditBinding(QLineEdit* e, DataSource* s, const QString& f, Kind kind, const QString& mask)
        : FieldBinding(e, s, f), edit_(e), kind_(kind) {
        QString m = mask;
        if (kind == Date) m = QStringLiteral("99/99/9999");
        if (!m.isEmpty()) {
            if (!m.contains(QLatin1Char(';'))) m += QStringLiteral(";_");
            e->setInputMask(m);
            e->clear();
            emptyText_ = e->text(); // the literals alone: what a blank mask reads as
            emptyShown_ = e->displayText();
            const int sep = int(m.lastIndexOf(QLatin1Char(';')));
            if (sep >= 0 && sep + 1 < m.size()) blank_ = m.at(sep + 1);
        } else {
            e->setInputMask(QString());
        }
        // A number takes whatever is typed: a letter ("32OO") is refused with
        // a message when the typing ends, never dropped on the way.
        if (kind == Number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (updating()) return;
            if (edit_->inputMask().isEmpty() && (!cabeNaColuna() || !oneLine())) return;
            if (kind_ == Phone) reformatPhone();
            onEdited();
        });
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!foraDaJanela_) finish();
        });
        e->installEventFilter(this);
        refresh();
    }

protected:
    void showValue(Field* f) override {
        if (keepsRefused(f)) return;
        // The value refused is gone (corrected, saved or dropped): so is its box.
        retiraRecusa(edit_);
        refused_ = false;
        pending_ = false;
        sessionActive_ = false;
        written_ = false;
        if (!f) {
            edit_->clear();
            shown_ = edit_->text();
            return;
        }
        // No length set on the editor, which would cut a pasted text without
        // a word: a text longer than the column is refused (cabeNaColuna).
        const QVariant v = f->value();
        // Leave the text being typed alone when it already reads as the field's value.
        if (edit_->hasFocus()) {
            QVariant typed;
            if (read(f, &typed, nullptr) && sameValue(*f, typed, v)) {
                shown_ = edit_->text();
                return;
            }
        }
        QString text = fieldEditText(*f, v);
        if (kind_ == Phone) text = phoneShown(text);
        if (edit_->text() != text || (!edit_->inputMask().isEmpty() && text.isEmpty())) {
            edit_->setText(text);
            // A new value in the field the user is in (a new record): the keys go to its first blank.
            if (edit_->hasFocus()) cursorOnFirstBlank();
        }
        shown_ = edit_->text();
    }

    void setWidgetReadOnly(bool ro) override { edit_->setReadOnly(ro); }
    bool typingPending() const override { return pending_; }
    bool holdsRefusal() const override { return refused_ && pending_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An incomplete mask gets no editingFinished on leaving: check on focus out.
        // The focus leaves once more in QWidget's destructor, when the edit is no
        // longer a line edit: nothing is read from it then.
        // The window losing the keyboard (a box over it, another program) is
        // no end of the typing: the user comes back to the field as he left it.
        if (watched == edit_ && event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) {
            foraDaJanela_ = static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
            if (!foraDaJanela_) finish();
        }
        if (watched == edit_ && event->type() == QEvent::FocusIn) foraDaJanela_ = false;
        // A masked field given the focus by the window (a new record, a
        // refusal) or clicked beyond what is typed in it takes the keys at its
        // first blank: Qt leaves the cursor where it was, after the mask,
        // where every key is refused. Tab puts it at the start already.
        // A modal box (a refusal) that closes hands the field its window's
        // focus back with Qt::ActiveWindowFocusReason, the window having been
        // inactive when the refusal put the focus there: keys beyond the
        // first blank go to it; a cursor the user left inside stays.
        if (watched == edit_ && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            if (motivo == Qt::OtherFocusReason) cursorOnFirstBlank();
            else if (motivo == Qt::ActiveWindowFocusReason) cursorNoMaximoNoPrimeiroBranco();
        }
        if (watched == edit_ && event->type() == QEvent::MouseButtonRelease) cursorNoMaximoNoPrimeiroBranco();
        return FieldBinding::eventFilter(watched, event);
    }

private:
    // The typed text as a value of the field.
    bool read(Field* f, QVariant* value, QString* error) const {
        const QString text = edit_->text();
        if (kind_ == Phone) {
            const QString d = phoneDigits(text);
            if (d.isEmpty() && text.trimmed().isEmpty()) {
                *value = QVariant();
                return true;
            }
            if (d.size() != 10 && d.size() != 11) {
                if (error) *error = phoneIncomplete(text);
                return false;
            }
            *value = formatPhone(d);
            return true;
        }
        if (!edit_->inputMask().isEmpty()) {
            if (text == emptyText_) {
                *value = QVariant();
                return true;
            }
            if (!edit_->hasAcceptableInput()) {
                if (error)
                    *error = kind_ == Date ? mensagemDataInvalida(edit_->displayText())
                                           : QStringLiteral("o valor '%1' está incompleto.").arg(edit_->displayText());
                return false;
            }
        }
        if (kind_ == Number && f->dataType() != FieldType::Integer && f->dataType() != FieldType::LargeInt &&
            f->dataType() != FieldType::Float && f->dataType() != FieldType::Currency) {
            // A number kept in a field of another type.
            double d = 0;
            if (text.trimmed().isEmpty()) { *value = QVariant(); return true; }
            if (!fmt::parseNumber(text, &d)) {
                if (error) *error = QStringLiteral("'%1' não é um valor numérico válido.").arg(text.trimmed());
                return false;
            }
            *value = d;
            return true;
        }
        if (kind_ == Date && f->dataType() != FieldType::Date && f->dataType() != FieldType::DateTime) {
            const QDate d = fmt::parseDate(text);
            if (!d.isValid()) {
                if (error) *error = mensagemDataInvalida(text);
                return false;
            }
            *value = d;
            return true;
        }
        return parseFieldText(*f, text, value, error);
    }

    // A telephone: the area code in brackets and the number, with 8 digits
    // (landline, "(11) 3333-4444") or 9 (mobile, "(11) 98765-4321").
    static QString formatPhone(const QString& d) {
        if (d.isEmpty()) return QString();
        if (d.size() <= 2) return QLatin1Char('(') + d;
        const QString ddd = QLatin1Char('(') + d.left(2) + QStringLiteral(") ");
        const QString n = d.mid(2);
        if (n.size() <= 4) return ddd + n;
        const int split = n.size() == 9 ? 5 : 4;
        return ddd + n.left(split) + QLatin1Char('-') + n.mid(split);
    }

    // A stored telephone as shown: 10 or 11 digits with at most the usual
    // punctuation are laid out; any other text is shown as it is.
    static QString phoneShown(const QString& stored) {
        static const QRegularExpression usual(QStringLiteral("^[0-9()\\s.-]*$"));
        const QString d = phoneDigits(stored);
        if ((d.size() == 10 || d.size() == 11) && usual.match(stored).hasMatch()) return formatPhone(d);
        return stored;
    }

    static QString phoneIncomplete(const QString& text) {
        return QStringLiteral("O telefone '%1' está incompleto: informe o DDD e o número, com 8 dígitos (fixo) ou 9 "
                              "(celular).")
            .arg(text.trimmed());
    }

    // The typed digits laid out again as a telephone (at most 11), the cursor
    // kept after the same digit.
    void reformatPhone() {
        const QString text = edit_->text();
        int before = 0;
        for (int i = 0; i < edit_->cursorPosition() && i < text.size(); ++i)
            if (text[i].isDigit()) ++before;
        QString d = phoneDigits(text);
        if (d.size() > 11) d.truncate(11);
        before = std::min(before, int(d.size()));
        const QString shown = formatPhone(d);
        if (shown == text) return;
        int pos = 0;
        for (int seen = 0; pos < shown.size() && seen < before; ++pos)
            if (shown[pos].isDigit()) ++seen;
        edit_->setText(shown);
        edit_->setCursorPosition(pos);
    }

    // The first position of the mask not typed yet; -1 when all are.
    int firstBlank() const {
        const QString t = edit_->displayText();
        for (int i = 0; i < emptyShown_.size() && i < t.size(); ++i)
            if (emptyShown_.at(i) == blank_ && t.at(i) == blank_) return i;
        return -1;
    }

    // The cursor on the mask's first blank (at its start when all is typed),
    // unless text is selected to be typed over.
    void cursorOnFirstBlank() {
        if (emptyShown_.isEmpty() || edit_->hasSelectedText()) return;
        const int blank = firstBlank();
        edit_->setCursorPosition(blank >= 0 ? blank : 0);
    }

    // A cursor beyond the mask's first blank, where every key is refused, on
    // that blank; one inside what is typed stays (nor is a selection touched).
    void cursorNoMaximoNoPrimeiroBranco() {
        if (emptyShown_.isEmpty() || edit_->hasSelectedText()) return;
        const int blank = firstBlank();
        if (blank >= 0 && edit_->cursorPosition() > blank) edit_->setCursorPosition(blank);
    }

    // Typing: the first keystroke starts the edit and remembers the field's
    // value; every complete, valid text goes to the field at once, so a save
    // pressed without leaving the widget keeps what is shown. Partial input
    // waits for the end of the typing.
    void onEdited() {
        if (updating()) return;
        // New typing: a refusal before is over, and its box with it.
        if (refused_) retiraRecusa(edit_);
        refused_ = false;
        toldNow_ = false;
        if (!sessionActive_) {
            if (!beginUserEdit()) return;
            Field* f = field();
            if (!f) return;
            sessionOriginal_ = f->value();
            sessionActive_ = true;
            written_ = false;
        }
        Field* f = field();
        if (!f) return;
        QVariant v;
        if (read(f, &v, nullptr)) {
            pending_ = false;
            if (!sameValue(*f, f->value(), v) && writeValue(v)) written_ = true;
        } else {
            pending_ = true;
        }
    }

    // Return, leaving the widget or a command: text that is still not a value
    // is refused. False when refused.
    bool finish() {
        if (updating()) return true;
        bool ok = true;
        // Leaving the widget may end the typing twice (the focus leaving, then
        // Qt's end of editing): the same text is refused once.
        if (pending_ && refused_ && toldNow_ && edit_->text() == shown_) return false;
        if (pending_) {
            pending_ = false;
            Field* f = field();
            QVariant v;
            QString error;
            if (f && !read(f, &v, &error)) {
                refuse(error);
                return false;
            }
            if (f) ok = writeValue(v);
        }
        sessionActive_ = false;
        written_ = false;
        if (!edit_->hasFocus()) refresh(); // shows the value formatted
        return ok;
    }

public:
    bool confirma() { return finish(); }

private:

    // The field gets back the value it had before the typing began (complete
    // texts on the way, such as 30/01 before 31/02, may have reached it); the
    // text typed stays in the widget, selected, for the user to correct, and
    // is refused again by the next command while it is not a value.
    void refuse(const QString& message) {
        const QString typed = edit_->text();
        if (written_) writeValue(sessionOriginal_);
        sessionActive_ = false;
        written_ = false;
        Field* f = field();
        announceRefusal(namesField(f) ? QStringLiteral("Campo %1: %2").arg(caption(), message) : message);
        f = field();
        if (!f || computeReadOnlyNow()) {
            refresh();
            return;
        }
        refused_ = true;
        pending_ = true;
        refusedRecord_ = f->dataSet()->bookmark();
        refusedValue_ = f->value();
        if (edit_->text() != typed) edit_->setText(typed);
        shown_ = typed;
        edit_->selectAll();
        toldNow_ = true;
        QTimer::singleShot(0, this, [this] { toldNow_ = false; });
    }

    // Text refused a moment ago stays while the record, its edit and the
    // field's value are still those it was refused on.
    bool keepsRefused(Field* f) {
        if (!refused_ || !f) return false;
        ClientDataSet* ds = f->dataSet();
        if (!ds->active() || !ds->isEditing() || ds->bookmark() != refusedRecord_ ||
            !sameValue(*f, f->value(), refusedValue_))
            return false;
        pending_ = true;
        return true;
    }

    bool computeReadOnlyNow() const { return !acceptsInput(); }

    // Numbers, money, dates and times name their field in a refusal, and so
    // does a text typed into a mask (a CEP, a CPF) left incomplete.
    bool namesField(const Field* f) const {
        if (kind_ == Number || kind_ == Date) return true;
        if (kind_ == Text && !edit_->inputMask().isEmpty()) return true;
        if (!f) return false;
        switch (f->dataType()) {
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            return true;
        default:
            return false;
        }
    }

    // A text longer than its column is refused, naming the field and its
    // length, and the text goes back to what it was (a telephone is laid out
    // by the binding itself). False when refused.
    bool cabeNaColuna() {
        const Field* f = field();
        const QString t = edit_->text();
        if (kind_ != Text || !f || f->dataType() != FieldType::String || f->size() <= 0 || t.size() <= f->size())
            return true;
        const int pos = std::min(int(shown_.size()), std::max(0, edit_->cursorPosition() - int(t.size() - shown_.size())));
        edit_->setText(shown_);
        edit_->setCursorPosition(pos);
        announceRefusal(mensagemTextoLongo(caption(), t.size(), f->size()));
        return false;
    }

    // A field of one line stores what it shows: line breaks and tabs (pasted,
    // since they cannot be typed) become one space; any other control
    // character is refused and the text goes back to what it was. False when
    // the edit was refused.
    bool oneLine() {
        const QString t = edit_->text();
        auto quebra = [](QChar c) {
            return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QLatin1Char('\v') ||
                   c == QLatin1Char('\f') || c == QChar(0x85) || c == QChar(QChar::LineSeparator) ||
                   c == QChar(QChar::ParagraphSeparator);
        };
        bool tem = false;
        for (const QChar c : t)
            if (quebra(c) || c.category() == QChar::Other_Control) {
                tem = true;
                break;
            }
        if (!tem) {
            shown_ = t;
            return true;
        }
        const int cursor = edit_->cursorPosition();
        QString limpo;
        limpo.reserve(t.size());
        int novoCursor = 0;
        for (int i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (quebra(c)) {
                if (i == 0 || !quebra(t.at(i - 1))) limpo += QLatin1Char(' ');
            } else if (c.category() == QChar::Other_Control) {
                const int pos = std::min(int(shown_.size()), std::max(0, cursor - int(t.size() - shown_.size())));
                edit_->setText(shown_);
                edit_->setCursorPosition(pos);
                announceRefusal(QStringLiteral("Campo %1: o texto tem um caractere de controle (código %2) que um campo de "
                                               "uma linha não guarda; o campo ficou como estava.")
                                    .arg(caption())
                                    .arg(QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper()));
                return false;
            } else {
                limpo += c;
            }
            if (i + 1 == cursor) novoCursor = int(limpo.size());
        }
        edit_->setText(limpo);
        edit_->setCursorPosition(novoCursor);
        shown_ = limpo;
        return true;
    }

    QLineEdit* edit_;
    Kind kind_;
    QString emptyText_;
    QString emptyShown_; // a masked field with nothing typed, as shown ("__/__/____")
    QChar blank_ = QLatin1Char('_');
    QVariant sessionOriginal_;
    QString shown_;              // the text before the last edit
    bool refused_ = false;       // the text shown was refused and is kept for correction
    bool foraDaJanela_ = false;  // the focus left with the window (a box over it), not the user
    bool toldNow_ = false;       // ... and the user was told so in the event being handled
    quint64 refusedRecord_ = 0;
    QVariant refusedValue_;
    bool sessionActive_ = false; // the user is typing; sessionOriginal_ holds the value before
    bool written_ = false;       // some of that typing reached the field
    bool pending_ = false;       // the text shown is not (yet) a value of the field
};

// ---- memo -------------------------------------------------------------------------------

class MemoBinding : public FieldBinding {
public:
    MemoBinding(QPlainTextEdit* e, DataSource* s, const QString& f) : FieldBinding(e, s, f), edit_(e) {
        connect(e, &QPlainTextEdit::textChanged, this, [this] {
            if (updating() || repondo_) return;
            if (!cabeNaColuna()) return; // the text put back comes through here
            if (!beginUserEdit()) return;
            const QString t = edit_->toPlainText();
            writeValue(t.isEmpty() ? QVariant() : QVariant(t));
        });
        refresh();
    }

protected:
    void showValue(Field* f) override {
        const QString t = f ? f->asString() : QString();
        if (edit_->toPlainText() != t) edit_->setPlainText(t);
    }
    void setWidgetReadOnly(bool ro) override { edit_->setReadOnly(ro); }

private:
    // A text column of a set length takes at most that many characters: a
    // text typed or pasted beyond it is refused, naming the field and its
    // length, and the editor goes back to the field's text (never cut without
    // a word). False when refused.
    bool cabeNaColuna() {
        Field* f = field();
        if (!f || f->dataType() != FieldType::String || f->size() <= 0) return true;
        const QString t = edit_->toPlainText();
        if (t.size() <= f->size()) return true;
        const QString antes = f->asString();
        const int cursor = std::min(edit_->textCursor().position() - int(t.size() - antes.size()), int(antes.size()));
        {
            QScopedValueRollback<bool> guarda(repondo_, true);
            edit_->setPlainText(antes);
        }
        QTextCursor c = edit_->textCursor();
        c.setPosition(std::max(0, cursor));
        edit_->setTextCursor(c);
        announceRefusal(mensagemTextoLongo(caption(), t.size(), f->size()));
        return false;
    }

    QPlainTextEdit* edit_;
    bool repondo_ = false; // the editor's text is being put back after a refusal
};

// ---- check box --------------------------------------------------------------------------

class CheckBoxBinding : public FieldBinding {
public:
    CheckBoxBinding(QCheckBox* b, DataSource* s, const QString& f, const QVariant& on, const QVariant& off)
        : FieldBinding(b, s, f), box_(b), on_(on), off_(off) {
        b->setTristate(false);
        b->installEventFilter(this);
        connect(b, &QCheckBox::clicked, this, [this](bool checked) {
            if (updating()) return;
            QVariant v = checked ? (on_.isValid() ? on_ : QVariant(true)) : (off_.isValid() ? off_ : QVariant(false));
            writeValue(v);
            refresh();
        });
        refresh();
    }

protected:
    void showValue(Field* f) override {
        bool checked = false;
        if (f) {
            const QVariant v = f->value();
            if (!v.isNull()) {
                if (on_.isValid())
                    checked = v.toString().compare(on_.toString(), Qt::CaseInsensitive) == 0;
                else
                    checked = f->asBoolean();
            }
        }
        box_->setChecked(checked);
    }
    void setWidgetReadOnly(bool ro) override { blockInput_ = ro; }

private:
    QCheckBox* box_;
    QVariant on_, off_;
};

// ---- combo of fixed items -----------------------------------------------------------------

class ItemsComboBinding : public FieldBinding {
public:
    ItemsComboBinding(QComboBox* c, DataSource* s, const QString& f, const QStringList& items, ComboStore store)
        : FieldBinding(c, s, f), combo_(c), store_(store) {
        {
            QSignalBlocker block(c);
            c->clear();
            c->addItems(items);
        }
        c->installEventFilter(this);
        connect(c, &QComboBox::activated, this, [this](int i) {
            if (updating() || i < 0) return;
            writeValue(store_ == ComboStore::Index ? QVariant(i) : QVariant(combo_->itemText(i)));
            refresh();
        });
        if (c->isEditable() && store == ComboStore::Text && c->lineEdit()) {
            c->lineEdit()->installEventFilter(this);
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
                if (updating() || !beginUserEdit()) return;
                writeValue(t.isEmpty() ? QVariant() : QVariant(t));
            });
        }
        refresh();
    }

protected:
    void showValue(Field* f) override {
        QSignalBlocker block(combo_);
        const QVariant v = f ? f->value() : QVariant();
        if (v.isNull()) {
            combo_->setCurrentIndex(-1);
            if (combo_->isEditable()) combo_->setEditText(QString());
            return;
        }
        if (store_ == ComboStore::Index) {
            const int i = v.toInt();
            combo_->setCurrentIndex(i >= 0 && i < combo_->count() ? i : -1);
            return;
        }
        const QString text = v.toString();
        combo_->setCurrentIndex(combo_->findText(text, Qt::MatchFixedString));
        if (combo_->isEditable() && combo_->currentText() != text) combo_->setEditText(text);
    }
    void setWidgetReadOnly(bool ro) override {
        blockInput_ = ro;
        if (combo_->isEditable() && combo_->lineEdit()) combo_->lineEdit()->setReadOnly(ro);
    }

private:
    QComboBox* combo_;
    ComboStore store_;
};

// ---- lookup combo ---------------------------------------------------------------------------

class LookupComboBinding : public FieldBinding {
public:
    LookupComboBinding(QComboBox* c, DataSource* s, const QString& f, ClientDataSet* list, const QString& key,
                       const QString& display)
        : FieldBinding(c, s, f), combo_(c), list_(list), key_(key), display_(display) {
        c->installEventFilter(this);
        if (list) {
            // A list that opens, closes or inserts tells of its new rows and
            // then, at once, of its new state: the box is filled once for
            // both. Any other news in between, or a state other than the one
            // filled from, fills it again.
            connect(list, &ClientDataSet::dataReset, this, [this] {
                fill();
                refresh();
                estadoPreenchido_ = list_ ? std::optional(list_->state()) : std::nullopt;
            });
            connect(list, &ClientDataSet::stateChanged, this, [this] {
                const bool mesmaLeva = estadoPreenchido_ && list_ && list_->state() == *estadoPreenchido_;
                estadoPreenchido_.reset();
                if (mesmaLeva) return;
                fill();
                refresh();
            });
            for (auto sinal : {&ClientDataSet::scrolled, &ClientDataSet::recordChanged})
                connect(list, sinal, this, [this] { estadoPreenchido_.reset(); });
            connect(list, &QObject::destroyed, this, [this] {
                list_ = nullptr;
                fill();
                refresh();
            });
        }
        connect(c, &QComboBox::activated, this, [this](int i) {
            if (updating() || i < 0) return;
            writeValue(combo_->itemData(i));
            refresh();
        });
        fill();
        refresh();
    }

protected:
    void showValue(Field* f) override {
        QSignalBlocker block(combo_);
        const QVariant v = f ? f->value() : QVariant();
        int found = -1;
        if (!v.isNull())
            for (int i = 0; i < combo_->count(); ++i)
                if (sameKey(combo_->itemData(i), v)) {
                    found = i;
                    break;
                }
        combo_->setCurrentIndex(found);
        // The list stands on the row shown, as its own scroll handlers expect
        // (a list of states narrowing a list of cities, for one).
        ClientDataSet* list = list_.data();
        if (found >= 0 && list && list->active() && !list->isEditing()) {
            try {
                Field* kf = list->findField(key_);
                if (kf && !sameKey(kf->value(), v)) list->locate(key_, v);
            } catch (const std::exception&) {
            }
        }
    }
    void setWidgetReadOnly(bool ro) override { blockInput_ = ro; }

private:
    void fill() {
        QSignalBlocker block(combo_);
        combo_->clear();
        ClientDataSet* list = list_.data();
        if (!list || !list->active()) return;
        const Field* kf = list->findField(key_);
        const Field* df = list->findField(display_);
        if (!kf || !df) return;
        const int n = list->recordCount();
        QStringList texts;
        texts.reserve(n);
        for (int r = 0; r < n; ++r) texts << list->displayTextAt(r, df->index());
        combo_->addItems(texts);
        for (int r = 0; r < n; ++r) combo_->setItemData(r, list->valueAt(r, kf->index()));
        ajustaLargura(texts);
    }

    // The box is as wide as its widest text, as a box sized to its contents is,
    // but a long list (every city of the country) is not laid out item by item
    // each time a window opens: each text is estimated from its letters' widths,
    // only the widest few are measured, and the box keeps that width as a
    // minimum number of characters.
    void ajustaLargura(const QStringList& texts) {
        constexpr int medidosSempre = 48;
        if (!iconeOriginal_.isValid()) iconeOriginal_ = combo_->iconSize();
        if (texts.size() <= medidosSempre) {
            combo_->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
            combo_->setMinimumContentsLength(0);
            combo_->setIconSize(iconeOriginal_);
            return;
        }
        const QFontMetrics fm = combo_->fontMetrics();
        QHash<QChar, int> letra;
        std::vector<std::pair<int, int>> estimadas;   // (estimated width, index)
        estimadas.reserve(size_t(texts.size()));
        for (int i = 0; i < texts.size(); ++i) {
            int w = 0;
            for (const QChar ch : texts.at(i)) {
                auto it = letra.constFind(ch);
                if (it == letra.cend()) it = letra.insert(ch, fm.horizontalAdvance(ch));
                w += *it;
            }
            estimadas.emplace_back(w, i);
        }
        constexpr size_t maisLargos = 16;
        std::nth_element(estimadas.begin(), estimadas.begin() + (maisLargos - 1), estimadas.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        int largura = 0;
        for (size_t i = 0; i < maisLargos; ++i)
            largura = std::max(largura, fm.boundingRect(texts.at(estimadas[i].second)).width());
        // The policy left for this reserves room for an icon, which these
        // texts have not: an empty icon keeps the box's height, and its margin
        // comes off the width.
        combo_->setIconSize(QSize(0, 0));
        largura = std::max(1, largura - 4);
        const int x = std::max(1, fm.horizontalAdvance(QLatin1Char('X')));
        combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo_->setMinimumContentsLength((largura + x - 1) / x);
    }

    QComboBox* combo_;
    QPointer<ClientDataSet> list_;
    QString key_, display_;
    QSize iconeOriginal_;
    std::optional<data::DataSetState> estadoPreenchido_;   // filled by a reset, its state not yet told
};

// ---- picture and label ------------------------------------------------------------------------

class PictureBinding : public FieldBinding {
public:
    PictureBinding(QLabel* l, DataSource* s, const QString& f) : FieldBinding(l, s, f), label_(l) { refresh(); }

protected:
    void showValue(Field* f) override {
        const QByteArray bytes = f ? f->asBytes() : QByteArray();
        if (bytes == shown_ && !bytes.isEmpty()) return;
        shown_ = bytes;
        QPixmap pm;
        if (!bytes.isEmpty() && pm.loadFromData(bytes)) label_->setPixmap(pm);
        else label_->clear();
    }
    void setWidgetReadOnly(bool) override {}

private:
    QLabel* label_;
    QByteArray shown_;
};

class LabelBinding : public FieldBinding {
public:
    // The field's text is shown as stored, never read as markup.
    LabelBinding(QLabel* l, DataSource* s, const QString& f) : FieldBinding(l, s, f), label_(l) {
        label_->setTextFormat(Qt::PlainText);
        refresh();
    }

protected:
    void showValue(Field* f) override { label_->setText(f ? f->displayText() : QString()); }
    void setWidgetReadOnly(bool) override {}

private:
    QLabel* label_;
};

// ---- a list narrowed by a field of the record ------------------------------------------------

class ListNarrowing : public QObject {
public:
    ListNarrowing(DataSource* source, const QString& field, ClientDataSet* list, const QString& listField,
                  const QString& dependentField, const QString& listKeyField)
        : QObject(list), source_(source), list_(list), field_(field), dependentField_(dependentField),
          listKeyField_(listKeyField.isEmpty() ? dependentField : listKeyField) {
        setObjectName(QStringLiteral("narrowList"));
        auto valor = value_;
        list->setFiltered(false);
        list->setFilterPredicate([valor, listField](ClientDataSet& ds) {
            if (valor->isNull()) return false;
            const Field* f = ds.findField(listField);
            return f && sameKey(f->value(), *valor);
        });
        list->setFiltered(true);
        auto r = [this] { apply(); };
        connect(source, &DataSource::scrolled, this, r);
        connect(source, &DataSource::recordChanged, this, r);
        connect(source, &DataSource::dataReset, this, r);
        connect(source, &DataSource::dataSetChanged, this, r);
        connect(source, &DataSource::stateChanged, this, r);
        apply();
    }

private:
    void apply() {
        if (busy_ || !source_ || !list_) return;
        QScopedValueRollback<bool> guard(busy_, true);
        ClientDataSet* ds = source_->activeDataSet();
        Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(field_) : nullptr;
        const QVariant v = f && !f->isNull() ? f->value() : QVariant();
        const quint64 record = f ? ds->bookmark() : 0;
        const bool same = v.isNull() ? value_->isNull() : sameKey(v, *value_);
        if (same) {
            record_ = record;
            return;
        }
        // The same record being edited with another value: the user (or the window) changed the field.
        const bool changedHere = f && ds->isEditing() && record == record_;
        *value_ = v;
        record_ = record;
        if (list_->active()) {
            list_->setFiltered(false);
            list_->setFiltered(true);
        }
        if (!changedHere || dependentField_.isEmpty()) return;
        Field* dep = ds->findField(dependentField_);
        const Field* key = list_->active() ? list_->findField(listKeyField_) : nullptr;
        if (!dep || dep->isNull() || !key || dep->readOnly) return;
        for (int r = 0; r < list_->recordCount(); ++r)
            if (sameKey(list_->valueAt(r, key->index()), dep->value())) return;
        dep->setValue(QVariant());
    }

    QPointer<DataSource> source_;
    QPointer<ClientDataSet> list_;
    QString field_, dependentField_, listKeyField_;
    std::shared_ptr<QVariant> value_ = std::make_shared<QVariant>();
    quint64 record_ = 0;
    bool busy_ = false;
};

} // namespace

void narrowList(DataSource* source, const QString& field, ClientDataSet* list, const QString& listField,
                const QString& dependentField, const QString& listKeyField) {
    if (!source || !list) return;
    // A list has one filter: a new narrowing replaces the one before.
    delete list->findChild<QObject*>(QStringLiteral("narrowList"), Qt::FindDirectChildrenOnly);
    new ListNarrowing(source, field, list, listField, dependentField, listKeyField);
}

FieldBinding* bindLineEdit(QLineEdit* edit, DataSource* source, const QString& field, const QString& mask) {
    return new LineEditBinding(edit, source, field, LineEditBinding::Text, mask);
}

FieldBinding* bindNumberEdit(QLineEdit* edit, DataSource* source, const QString& field) {
    return new LineEditBinding(edit, source, field, LineEditBinding::Number, QString());
}

FieldBinding* bindDateEdit(QLineEdit* edit, DataSource* source, const QString& field) {
    return new LineEditBinding(edit, source, field, LineEditBinding::Date, QString());
}

FieldBinding* bindPhoneEdit(QLineEdit* edit, DataSource* source, const QString& field) {
    return new LineEditBinding(edit, source, field, LineEditBinding::Phone, QString());
}

FieldBinding* bindLookupCombo(QComboBox* combo, DataSource* source, const QString& field, ClientDataSet* list,
                              const QString& keyField, const QString& displayField) {
    return new LookupComboBinding(combo, source, field, list, keyField, displayField);
}

FieldBinding* bindItemsCombo(QComboBox* combo, DataSource* source, const QString& field, const QStringList& items,
                             ComboStore store) {
    return new ItemsComboBinding(combo, source, field, items, store);
}

FieldBinding* bindCheckBox(QCheckBox* box, DataSource* source, const QString& field, const QVariant& checkedValue,
                           const QVariant& uncheckedValue) {
    return new CheckBoxBinding(box, source, field, checkedValue, uncheckedValue);
}

FieldBinding* bindMemo(QPlainTextEdit* edit, DataSource* source, const QString& field) {
    return new MemoBinding(edit, source, field);
}

FieldBinding* bindPicture(QLabel* label, DataSource* source, const QString& field) {
    return new PictureBinding(label, source, field);
}

FieldBinding* bindLabel(QLabel* label, DataSource* source, const QString& field) {
    return new LabelBinding(label, source, field);
}

bool confirmaCampo(FieldBinding* campo) {
    // Only a line edit holds typing that has not reached its field: the other
    // editors write every change at once.
    if (auto* linha = dynamic_cast<LineEditBinding*>(campo)) return linha->confirma();
    return true;
}

} // namespace talvane::ui
