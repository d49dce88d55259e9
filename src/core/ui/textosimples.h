#pragma once
// The form kit's plain-text default (built in formkit.cpp).
//
// Plain text is the default of every label and tool tip of the programs, so
// that data shown in one (a name, a title, anything typed or imported) is
// never read as markup: never a picture of any size, never a file loaded. A
// label left at Qt::AutoText becomes Qt::PlainText when it is first polished
// (before it is measured or shown); a tool tip, of a widget or of a cell of a
// list, is shown as the text it holds. A label whose own caption uses markup
// says so with setTextFormat(Qt::RichText) (escaping any data it carries); a
// widget whose own tool tip does, with dicaRica(w).

class QEvent;
class QObject;
class QWidget;

namespace talvane::ui {

// Called by ui::Aplicacao for every event before it is delivered; true when
// it handled the event itself (a tool tip shown as text).
bool textoSimplesPorPadrao(QObject* receptor, QEvent* evento);

// `w`'s own tool tip uses markup on purpose (its data escaped).
void dicaRica(QWidget* w, bool rica = true);

} // namespace talvane::ui
