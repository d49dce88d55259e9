#pragma once
// Small pieces the profile windows build themselves from.

class QAction;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QObject;
class QWidget;

#include "core/access/tag.h"
#include "core/ui/dbgrid.h"

#include <QList>

namespace talvane::data {
class ClientDataSet;
class DataSource;
}

namespace talvane::profiles {

// A data source of `ds`, owned by `dono` and named `nome`.
data::DataSource* fonteNomeada(QObject* dono, data::ClientDataSet* ds, const char* nome);
// A read-only grid of `ds` named `nome` (no delete key, no sort on the titles,
// the last column stretched) over a data source of its own.
ui::DBGrid* gradeLeitura(QWidget* pai, const QString& nome, data::ClientDataSet* ds, const QList<ui::GridColumn>& colunas);

// A read-only grid over `fonte` named `nome`, with the given columns (no
// delete key, no sort on the titles, the last column stretched).
ui::DBGrid* grade(QWidget* pai, const QString& nome, data::DataSource* fonte, const QList<ui::GridColumn>& colunas);
// Runs `janela` modally, deletes it (unless it already went) and gives its result.
int modal(QDialog* janela);
// A report window's "Gerar Relatório" and "Fechar" buttons, on the right of a row.
QHBoxLayout* botoes(QWidget* pai, QPushButton*& gerar, QPushButton*& fechar);

} // namespace talvane::profiles
