#pragma once
// Applies the signed-in user's rights to an open window; the window's
// components are found by their objectName.
//
// Window level (item whose FormularioPai is the window's objectName and
// CampoLogico false): 1 consultation, 2 inclusion, 3 change, 4 deletion; the
// "Tag" property of actions and buttons says which operations a level takes
// away (1 create, 2 save, 3 cancel, 4 delete/import/export, 5 other record
// operations, 0 none). Child items (NomeFormPai the window's name, CampoLogico
// true) of level 0 hide the action, tab, speed button or group box they name.
// Whatever a level withholds is hidden and disabled, so neither its shortcut
// nor a programmatic trigger runs it, and it stays so: an action or widget
// withheld is disabled again whenever later code enables it, and a dataset of
// a window at level 1 stays read-only whatever later code sets.
//
// Each window keeps one "this user may write here" state: false at level 1
// (consultation). A window with no rights of its own that is opened from a
// window at level 1 (a dialog of the employee record, say) gets level 1 too.
// Code that enables a write later asks podeEscrever() first.

#include "core/access/tag.h"

#include <QString>

class QObject;
class QWidget;

namespace talvane::access {

class DireitosAcesso;

// Access control classifies actions and buttons by their "Tag" property,
// the kind of command (Tag).
void setTag(QObject* component, Tag tag);
Tag tagOf(const QObject* component);

// True when the component was withheld by access control (it stays hidden
// and disabled whatever the record cycle would enable).
bool retido(const QObject* component);

// Whether the user may write in the window `w` belongs to: false when access
// control gave that window level 1 (consultation); true before rights were
// applied and for windows without rights.
bool podeEscrever(const QWidget* w);

// The level access control gave the window `w` belongs to (the nearest
// window up its owners that has one; a window that applies no levels of its
// own has none): 0-4, or -1 when none applies.
int nivelDaJanela(const QWidget* w);

// Whether the level of `w`'s window takes away a command of tag `tag`; the
// command itself (`comando`, when given) may follow the rule of the Part's
// bit-map buttons (usaRegraDeBotao).
bool nivelRetem(const QWidget* w, Tag tag, const QObject* comando = nullptr);

// A command that follows the rule of the bit-map buttons that change data
// outside the command set: with tag 1 it is withheld below level 3 (the team
// members' add and remove buttons).
void usaRegraDeBotao(QObject* comando);
bool segueRegraDeBotao(const QObject* comando);

} // namespace talvane::access

namespace talvane {

// The base windows call this when first shown. A child item naming a
// component of another kind than its Tipo throws after every other row has
// been applied.
void AplicaControleAcesso(QWidget* form, const access::DireitosAcesso& direitos);

// Grants or withholds one component (normally an action) of the window by the
// group's item of module "P" named NomeItem: visible and enabled exactly when
// the level is above 0. Without such an item nothing changes.
void AplicaControleAcessoItem(QWidget* form, const QString& NomeItem, const access::DireitosAcesso& direitos);

} // namespace talvane
