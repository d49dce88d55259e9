#pragma once
// "Relatório de Férias": four lists of planned vacations (past their planned
// day, planned for the rest of this month, for later months, left this month)
// for the whole company, or for the people given (a list, or a team: its
// leader and members).

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QStringList>

class QButtonGroup;
class QPushButton;

namespace talvane {

class TfrmRelatorioFerias : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRelatorioFerias(Sessao& sessao, QWidget* AOwner, const QStringList& ListaColaborador, int EquipeID);

    // "&Gerar Relatório": true when a list was laid out and previewed.
    bool Gerar();
    const report::Document& documento() const { return doc_; }

    QStringList vListaColaborador;

private:
    QButtonGroup* rdgOpcoes = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnFechar = nullptr;

private:
    report::Document doc_;
};

} // namespace talvane
