#pragma once
// What a window calls one of its fields: the label that names the widget as
// its buddy, the label of its form row, or the label right before it in a row
// of controls ("Data do Pagamento"); empty when none does.

class QString;
class QWidget;

namespace talvane::ui {

QString nomeDoCampo(const QWidget* campo);

} // namespace talvane::ui
