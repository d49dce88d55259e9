#pragma once
// The team report of the chosen teams, read and sent where the user chooses
// while it is created.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;

namespace talvane {

class TfrmRelatorioEquipeRelatorio {
public:
    TfrmRelatorioEquipeRelatorio(Sessao& sessao, QWidget* AOwner, const QList<int>& ListaEqupes, bool SemEquipe);
    const report::Document& documento() const { return doc_; }

private:
    report::Document doc_;
};

} // namespace talvane
