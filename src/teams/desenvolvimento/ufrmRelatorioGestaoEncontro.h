#pragma once
// The meeting report of a package, which reads and prints while it is
// created; its meetings are picked in TfrmRelatorioGestaoEncontroSelEncontro.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QList>

class QPushButton;
class QTableWidget;

namespace talvane {

class TfrmRelatorioGestaoEncontro {
public:
    // Reads the package and the chosen meetings, lays the report out and sends
    // it where the user chooses ("Opções").
    TfrmRelatorioGestaoEncontro(Sessao& sessao, QWidget* AOwner, int GestaoEncontroID, const QList<int>& GestaoEncontroEncontroID);
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

} // namespace talvane
