#pragma once
// Small pieces the profile windows build themselves from.

class QAction;
class QObject;
class QWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}

namespace talvane::profiles {

// An action of `janela` (object name, caption and hint in UTF-8, tag), added to
// the window so that its shortcut works anywhere in it.
QAction* acaoDaJanela(QWidget* janela, const char* nome, const char* texto, const char* dica, int tag);
// A data source of `ds`, owned by `dono` and named `nome`.
data::DataSource* fonteNomeada(QObject* dono, data::ClientDataSet* ds, const char* nome);

} // namespace talvane::profiles
