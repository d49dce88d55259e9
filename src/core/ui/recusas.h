#pragma once
// The boxes that refuse what was typed into a field (a date that is no date,
// an incomplete telephone): boxes that leave the keyboard to the field the user
// is in (showErrorNotice), one per field. The same refusal again while its box
// is still open shows no second box; another refusal of the field replaces it;
// once the value was corrected, saved or dropped, retiraRecusa closes it, so no
// box on screen speaks of a value that is no longer there.
//
// A refusal shown while a mouse button is down (the focus left the field for a
// button or a list box) also stops what that press would do: a button's click
// runs no command, a list box does not drop its list down over the box.

class QObject;
class QString;

namespace talvane::ui {

void mostraRecusa(QObject* campo, const QString& texto);
void retiraRecusa(QObject* campo);
// Whether a refusal of `campo` is still on screen (the box was neither closed
// by the user nor taken away).
bool recusaAberta(const QObject* campo);

} // namespace talvane::ui
