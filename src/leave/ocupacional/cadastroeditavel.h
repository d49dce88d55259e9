#pragma once
// The "&Editar" command the occupational registers add to the simple register:
// it sits beside "Novo", puts the current record into edit and shows the detail.

#include <QString>

#include <functional>

class QAction;
class QTabWidget;
class QToolButton;
class QWidget;

namespace talvane {

class TfrmCadSimples;

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data

namespace leave {

// What of a simple register the command works on: the register hands its own
// parts over from its constructor (they stay its own otherwise).
struct PartesCadastro {
    TfrmCadSimples& janela;
    data::ClientDataSet* cds; // the register's records
    data::DataSource* dts;    // their source, whose state the command follows
    QTabWidget* abas;         // the pages "Lista" and "Detalhe"
    QWidget* tabLista;
    QWidget* tabDetalhe;
    QToolButton* spdNovo; // the command's button goes right after it
};

// Makes the command (tag 5, hint `dica`) and its tool button after "Novo".
// It is enabled only while a record is shown and none is being edited; once
// the record is in edit the detail tab comes up with `foco()` focused. The
// detail tab is reached only when there is a record to show.
QAction* acaoEditar(const PartesCadastro& cadastro, const QString& dica, std::function<QWidget*()> foco);

// After a delete of `cds`, the register's records: the delete reaches the
// database at once and the list is read again.
void gravaExclusao(TfrmCadSimples& janela, data::ClientDataSet& cds);

} // namespace leave
} // namespace talvane
