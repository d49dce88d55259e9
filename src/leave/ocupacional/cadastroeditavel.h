#pragma once
// The "&Editar" command the occupational registers add to the simple register:
// it sits beside "Novo", puts the current record into edit and shows the detail.

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace talvane {

class TfrmCadSimples;

namespace leave {

// Makes the command (tag 5, hint `dica`) and its tool button after "Novo".
// It is enabled only while a record is shown and none is being edited; once
// the record is in edit the detail tab comes up with `foco()` focused. The
// detail tab is reached only when there is a record to show.
QAction* acaoEditar(TfrmCadSimples& janela, const QString& dica, std::function<QWidget*()> foco);

// After a delete: the delete reaches the database at once and the list is read again.
void gravaExclusao(TfrmCadSimples& janela);

} // namespace leave
} // namespace talvane
