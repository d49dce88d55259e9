#pragma once
// The language of the programs: Brazilian Portuguese whatever the machine's
// own settings (a desktop started with LANG=C would otherwise show Qt's own
// dialogs, pop-ups and menus in English and write day and month names in
// English).

class QLocale;

namespace talvane::ui {

// pt-BR: the locale of the programs' texts, dates and numbers.
QLocale localeBrasil();

// Makes pt-BR the default locale (widgets created afterwards write day and
// month names, decimal commas and dates in Portuguese) and installs Qt's own
// Portuguese texts (standard buttons, the file, print and page set-up
// dialogs, context menus, the calendar pop-up). Call once the application
// object exists and before the first window; a second call changes nothing.
// False when Qt's Portuguese translations are not installed: the locale is
// set all the same and Qt's own texts stay in English.
bool aplicaIdiomaPortugues();

} // namespace talvane::ui
