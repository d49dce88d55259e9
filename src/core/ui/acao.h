#pragma once
// An action of a window as the windows write it: its object name a literal,
// its text and hint in UTF-8 (the hint, when given, is its tool tip and status
// tip), its access tag (0, not subject to the level, unless given). Built by
// ui::makeAction (core/ui/formkit.h), so access control finds it by its name.

#include "core/access/tag.h"

#include <QString>

class QAction;
class QObject;
class QWidget;

namespace talvane::ui {

QAction* acao(QObject* dono, const char* nome, const QString& texto, const QString& dica = QString(),
              access::Tag tag = access::Tag::Nenhuma);

// The same, added to the window `janela`, so that its shortcut works wherever
// the focus is in that window.
QAction* acaoNaJanela(QWidget* janela, const char* nome, const QString& texto, const QString& dica = QString(),
                      access::Tag tag = access::Tag::Nenhuma);

} // namespace talvane::ui
