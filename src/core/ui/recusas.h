#pragma once
// The boxes that refuse what was typed into a field (a date that is no date,
// an incomplete telephone): boxes that leave the keyboard to the field the user
// is in (showErrorNotice), one per field. The same refusal again while its box
// is still open shows no second box; another refusal of the field replaces it;
// once the value was corrected, saved or dropped, retiraRecusa closes it, so no
// box on screen speaks of a value that is no longer there.
//
// The box belongs to the window of the field it refuses in and the clerk
// always sees it there: while the clerk is in that window it stays above it
// (a window manager restacking the window cannot put it under), and every
// command the refusal stops brings it in front again (trazRecusaAFrente).
//
// A refusal shown while a mouse button is down (the focus left the field for a
// button or a list box) also stops what that press would do: a button's click
// runs no command, a list box does not drop its list down over the box.

class QObject;
class QString;
class QWidget;

namespace talvane::data {
struct Recusa;
}

namespace talvane::ui {

void mostraRecusa(QObject* campo, const QString& texto);
void retiraRecusa(QObject* campo);
// The box of `campo`'s refusal in front again: a command the refusal stops
// shows it to the clerk (the keys go back to the field, confirmaedicao.h).
void trazRecusaAFrente(QObject* campo);
// Whether a refusal of `campo` is still on screen (the box was neither closed
// by the user nor taken away).
bool recusaAberta(const QObject* campo);
// The keys back in `campo`: the pages that hold it shown (a tab widget's,
// a stack's), without running the work a change of page runs (the change
// that hid it is being undone), and the focus given to it.
void devolveAoCampo(QWidget* campo);

// Shows what a rule refused (its box: a warning when `r.alerta`, else an
// information), then gives the keys to `janela`'s editor bound to `r.campo`
// (its pages shown), when the window has one: the one way a window shows a
// data module's refusal (data/recusa.h).
void mostraRecusa(const data::Recusa& r, QWidget* janela);
// The editor of `janela` bound to `campo` (case aside): a visible one first;
// nullptr when none is.
QWidget* editorDoCampo(QWidget* janela, const QString& campo);

} // namespace talvane::ui
