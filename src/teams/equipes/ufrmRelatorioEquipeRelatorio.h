#pragma once
// The team report of the chosen teams (TfrmRelatorioEquipeRelatorio::gera),
// read and sent where the user chooses.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace talvane {

namespace TfrmRelatorioEquipeRelatorio {

struct Resultado {
    report::Document documento;
};

Resultado gera(Sessao& sessao, QWidget* AOwner, const QList<int>& ListaEqupes, bool SemEquipe);

} // namespace TfrmRelatorioEquipeRelatorio

} // namespace talvane
