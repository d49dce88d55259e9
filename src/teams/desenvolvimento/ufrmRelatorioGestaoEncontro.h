#pragma once
// The meeting report of a package (TfrmRelatorioGestaoEncontro::gera); its
// meetings are picked in TfrmRelatorioGestaoEncontroSelEncontro.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QList>

class QPushButton;
class QTableWidget;

namespace talvane {

namespace TfrmRelatorioGestaoEncontro {

struct Resultado {
    report::Document documento;
};

// Reads the package and the chosen meetings, lays the report out and sends
// it where the user chooses ("Opções").
Resultado gera(Sessao& sessao, QWidget* AOwner, int GestaoEncontroID, const QList<int>& GestaoEncontroEncontroID);

} // namespace TfrmRelatorioGestaoEncontro

} // namespace talvane
