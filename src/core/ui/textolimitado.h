#pragma once
// A line edit bound to no field whose text goes to a column of a set length
// (a name asked in a dialog, a password): a text typed or pasted beyond
// `maximo` characters is refused, naming the field, and the edit goes back to
// what it showed. QLineEdit::setMaxLength would cut a pasted text without a
// word; a bound edit needs neither, its binding refuses by the field's column.

class QLineEdit;

namespace talvane::ui {

void limitaTexto(QLineEdit* campo, int maximo);

} // namespace talvane::ui
