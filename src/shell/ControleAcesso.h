#pragma once
// Applies the signed-in user's access group to an open window. The rights are
// rows of dm->cdsControleAcesso (levels of the group's items) and
// dm->cdsGrupoAcessoItemVerificacao (items of the other module); the window's
// components are found by their objectName.
//
// Window level (item whose FormularioPai is the window's objectName and
// CampoLogico false): 1 consultation, 2 inclusion, 3 change, 4 deletion; the
// "Tag" property of actions and buttons says which operations a level takes
// away (1 create, 2 save, 3 cancel, 4 delete/import/export, 5 other record
// operations, 0 none). Child items (NomeFormPai the window's name, CampoLogico
// true) of level 0 hide the action, tab, speed button or group box they name.

#include <QString>

class QWidget;

namespace talvane {

class Tdm;

// Called first in the show handler of every secured window. `modulo` defaults
// to the process-wide dm. Errors opening the rights, and a child item naming a
// component of another kind than its Tipo, throw after every other row has
// been applied.
void AplicaControleAcesso(QWidget* form, Tdm* modulo = nullptr);

// Grants or withholds one component (normally an action) of the window by the
// group's items of module "P" named NomeItem: visible and enabled exactly when
// the level is above 0.
void AplicaControleAcessoItem(QWidget* form, const QString& NomeItem, Tdm* modulo = nullptr);

} // namespace talvane
